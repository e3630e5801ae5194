#pragma once

#include "finance/tax/aruande_failivalik.h"

#include <QPointer>
#include <QStringList>

class QWidget;

namespace zq::tax {

// The program's save dialog for a return's file ("Aruande salvestamine",
// an ".xml" suffix, the proposed name in the proposed folder), over the
// window of parent.
class TAruandeFailiDialoog final : public TAruandeFailiValik {
public:
    TAruandeFailiDialoog(QWidget* parent, QStringList nameFilters);

    QString FileChooser(const QString& folder, const QString& proposedName) override;

    // "XML failid (*.xml)" and "Kõik failid (*)".
    static QStringList XmlFailid();

private:
    QPointer<QWidget> m_parent;
    QStringList m_nameFilters;
};

} // namespace zq::tax
