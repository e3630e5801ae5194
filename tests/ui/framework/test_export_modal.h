#pragma once

// The export tests' data helpers together with the step that answers a modal
// dialog, for the tests that drive the export windows and dialogs. The
// widget-free export tests include test_export_data.h alone.

#include "tests/support/modal_dialogs.h"
#include "tests/ui/framework/test_export_data.h"

namespace zq::exporttest {

using zq::test::whenModal;

} // namespace zq::exporttest
