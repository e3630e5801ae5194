#pragma once

#include "payroll/shell_ui/palk_menu.h"

namespace zq::payroll {

// The commands of each top menu, in the order the menu shows them; each
// table lives in palk_menu_top_<menu>.cpp and palkMenuItems joins them.
extern const QList<TPalkMenuItem> kPalkAlgSysteemItems;
extern const QList<TPalkMenuItem> kPalkSysteemItems;
extern const QList<TPalkMenuItem> kPalkBaasandmedItems;
extern const QList<TPalkMenuItem> kPalkIsikudItems;
extern const QList<TPalkMenuItem> kPalkTooprotsessItems;
extern const QList<TPalkMenuItem> kPalkAruandedItems;
extern const QList<TPalkMenuItem> kPalkTeabesysteemItems;
extern const QList<TPalkMenuItem> kPalkAknadItems;

} // namespace zq::payroll
