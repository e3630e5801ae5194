#pragma once

// The painted MDI client area is shared by every program's main window.
#include "shell/common/main_client_area.h"

namespace zq::finance {
using zq::shell::backgroundCenterPosition;
using zq::shell::backgroundStretchRect;
using zq::shell::backgroundTilePositions;
using zq::shell::TMainClientArea;
} // namespace zq::finance
