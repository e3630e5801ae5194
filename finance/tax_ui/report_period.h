#pragma once

class QComboBox;
class QSpinBox;
class QWidget;

namespace zq::tax {

// The period edits of the tax report parameter dialogs: the month list
// (empty, then 1 to 12, so that the index is the month; named cbKuu) and
// the year (0 to 9999 without a group separator; named edAasta).
QComboBox* makeMonthCombo(QWidget* parent);
QSpinBox* makeYearSpin(QWidget* parent);
// The chosen month, 0 when none.
int monthOf(const QComboBox& cbKuu);
// Chooses month kuu; a value outside 0 to 12 chooses none.
void selectMonth(QComboBox& cbKuu, int kuu);

} // namespace zq::tax
