#pragma once

#include "shell/common/program_main_window.h"

#include <QList>

namespace zq::assets {

class TfmMainPV;

// The fixed-assets program's two main menus: the start menu while no
// company is open and the company menu while one is.
enum class TPvMenu { AlgMenu, FirManu };

// The placeholder top is "&Dokument".
using TPvMenuTop = zq::shell::TProgramMenuTop<TPvMenu>;
using TPvMenuItem = zq::shell::TProgramMenuItem<TfmMainPV, TPvMenu>;

const QList<TPvMenuTop>& pvMenuTops();
const QList<TPvMenuItem>& pvMenuItems();

} // namespace zq::assets
