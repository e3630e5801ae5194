#pragma once

#include "shell/common/program_main_window.h"

#include <QList>

namespace zq::payroll {

class TfmMainPalk;

// The payroll program's two main menus: mnAlgMenu while no company is open,
// mnFirManu while one is.
enum class TPalkMenu { AlgMenu, FirManu };

// The placeholder top is "&Dokument" (which a child window's menu takes
// over). Each operation adds its block of commands to the table when its
// window or computation exists.
using TPalkMenuTop = zq::shell::TProgramMenuTop<TPalkMenu>;
using TPalkMenuItem = zq::shell::TProgramMenuItem<TfmMainPalk, TPalkMenu>;

const QList<TPalkMenuTop>& palkMenuTops();
const QList<TPalkMenuItem>& palkMenuItems();

} // namespace zq::payroll
