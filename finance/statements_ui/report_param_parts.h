#pragma once

#include <QString>

class QGroupBox;
class QWidget;

namespace zq::ledger {
class TZQPreferences;
}
namespace zq::ui {
class TfrAruParamsMem;
struct TWindowServices;
} // namespace zq::ui

namespace zq::statements {

// What the parameter dialogs of the designed statements and of the reports
// run like them read from the preferences and build alike.

// "Salvesta kujundatud aruannete tingimused": whether the dialogs remember
// their values (null preferences: the preferences window's default).
bool kujuParamsRemembered(const zq::ledger::TZQPreferences* preferences);
// The separators a typed date may use (null preferences: the default).
QString preferenceDateSeparators(const zq::ledger::TZQPreferences* preferences);

// "Ümardamistäpsus" (rgYmardTapsus): 0,01, 1,00 and 1 000 in a row, the
// first chosen.
QGroupBox* makeRoundingGroup(QWidget* parent);

// The parameter-set frame (frAruParamsMem1) over the central database with
// the company settings, when the program's central database is attached;
// else null.
zq::ui::TfrAruParamsMem* makeParamSetFrame(QWidget* parent, zq::ui::TWindowServices& services);

} // namespace zq::statements
