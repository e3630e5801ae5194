#pragma once

#include "ui/framework/txtprintexport.h"
#include "ui/framework/window_services.h"

namespace zq::test {

// A window services set the way a program's start-up makes one: the export
// and text-print modules made on first use and freed with the set, no
// company, nothing else installed. A test sets what else it needs.
struct WindowServicesSet {
    zq::ui::TWindowServices services;
    zq::ui::TTxtOutputModules output{services};
};

} // namespace zq::test
