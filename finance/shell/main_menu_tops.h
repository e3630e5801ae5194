#pragma once

#include "finance/shell/main_menu.h"

namespace zq::finance {

// The commands of each top menu of the main window, in the order the menu
// shows them; each table lives in main_menu_top_<menu>.cpp and mainMenuItems
// joins them.
extern const QList<TMainMenuItem> kAlgSysteemMenuItems;
extern const QList<TMainMenuItem> kSysteemMenuItems;
extern const QList<TMainMenuItem> kBaasAndmedMenuItems;
extern const QList<TMainMenuItem> kLBaasAndmedMenuItems;
extern const QList<TMainMenuItem> kKandedMenuItems;
extern const QList<TMainMenuItem> kAruandedMenuItems;
extern const QList<TMainMenuItem> kLAruandedMenuItems;
extern const QList<TMainMenuItem> kLisadMenuItems;
extern const QList<TMainMenuItem> kTeabesysteemMenuItems;
extern const QList<TMainMenuItem> kAknadMenuItems;

} // namespace zq::finance
