#pragma once

#include "core/db/datasetmodel.h"

#include <QSet>
#include <QString>

namespace zq::stocktaking {

// The act rows as the act windows show them: only the columns the user
// types into are editable (the others stay writable for the window's own
// code), those others are drawn in the button-face colour, removed rows
// are struck out and the duplicate mark is red and bold.
class InvReadModel : public zq::db::DataSetModel {
    Q_OBJECT
public:
    using zq::db::DataSetModel::DataSetModel;

    void setTypedColumns(const QSet<QString>& fieldNames) { m_typed = fieldNames; }
    const QSet<QString>& typedColumns() const { return m_typed; }

    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

private:
    QSet<QString> m_typed;
};

} // namespace zq::stocktaking
