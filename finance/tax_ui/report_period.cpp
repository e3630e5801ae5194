/*
 * Creates the month and year edits and converts between list index and month, which are equal only
 * because the blank entry comes first.
 */
#include "finance/tax_ui/report_period.h"

#include <QComboBox>
#include <QSpinBox>

namespace zq::tax {

QComboBox* makeMonthCombo(QWidget* parent) {
    auto* cbKuu = new QComboBox(parent);
    cbKuu->setObjectName(QStringLiteral("cbKuu"));
    cbKuu->addItem(QString());
    for (int k = 1; k <= 12; ++k)
        cbKuu->addItem(QString::number(k));
    return cbKuu;
}

QSpinBox* makeYearSpin(QWidget* parent) {
    auto* edAasta = new QSpinBox(parent);
    edAasta->setObjectName(QStringLiteral("edAasta"));
    edAasta->setRange(0, 9999);
    edAasta->setGroupSeparatorShown(false);
    return edAasta;
}

int monthOf(const QComboBox& cbKuu) {
    // Qt gives -1 when nothing is selected; it becomes 0, like the blank entry.
    return cbKuu.currentIndex() < 0 ? 0 : cbKuu.currentIndex();
}

void selectMonth(QComboBox& cbKuu, int kuu) {
    cbKuu.setCurrentIndex(kuu >= 0 && kuu <= 12 ? kuu : 0);
}

} // namespace zq::tax
