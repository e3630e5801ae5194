#pragma once

#include "warehouse/orders/openorderqueries.h"

#include <QAbstractTableModel>
#include <QStringList>

#include <vector>

namespace zq::orders {

// The two lists of the open-orders window built from one summary: partner
// rows (a partner, with locations apart a partner and location, with orders
// apart one order) and item rows. Grouped by partner the item rows belong to
// a partner row; grouped by item the partner rows belong to an item row and
// carry that item's quantities.
struct TVolasTellimusedListid {
    std::vector<OpenOrderLine> partnerid;
    std::vector<OpenOrderLine> artiklid;
    bool groupByItem = false;

    const std::vector<OpenOrderLine>& upper() const { return groupByItem ? artiklid : partnerid; }
    // The lower rows that belong to the upper row, in list order.
    std::vector<int> lowerOf(int upper, const OpenOrderFilter& f) const;
    const std::vector<OpenOrderLine>& lower() const { return groupByItem ? partnerid : artiklid; }
};

// Lines of one partner row (the same partner, and as the filter asks the
// same location and order).
bool samePartnerKey(const OpenOrderLine& a, const OpenOrderLine& b, const OpenOrderFilter& f);

// Both lists, each sorted by its oldest open order (the oldest first).
TVolasTellimusedListid buildVolasTellimusedListid(const std::vector<OpenOrderLine>& lines,
                                                  const OpenOrderFilter& f);

// One column of a list: the field name it stands for and its caption.
struct TVolasVeerg {
    QString field, caption;
};

// A read-only table over rows of the open-order lists; the columns are the
// fields of the rows as the window chooses them. Rows whose open quantity is
// below zero are red; in the sales window also the stock and open quantity
// of an item whose stock does not cover what is open.
class TVolasTellimusedModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit TVolasTellimusedModel(QObject* parent = nullptr);
    void setColumns(std::vector<TVolasVeerg> columns);
    void setRows(std::vector<OpenOrderLine> rows, bool salesColours);
    const std::vector<OpenOrderLine>& rows() const { return m_rows; }
    const std::vector<TVolasVeerg>& columns() const { return m_columns; }
    int fieldColumn(const QString& field) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    // The text a field of a row shows.
    static QString fieldText(const OpenOrderLine& row, const QString& field);

private:
    std::vector<TVolasVeerg> m_columns;
    std::vector<OpenOrderLine> m_rows;
    bool m_salesColours = false;
};

// The open order rows behind one lower row.
class TTellimusteReadModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit TTellimusteReadModel(QObject* parent = nullptr);
    void setRows(std::vector<OpenOrderRow> rows, bool sales);
    const std::vector<OpenOrderRow>& rows() const { return m_rows; }
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    std::vector<OpenOrderRow> m_rows;
    QStringList m_captions;
};

} // namespace zq::orders
