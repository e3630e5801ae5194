// The warehouse program's modules give its windows the export and print
// modules from the start, so that a list's print and its preview have
// something to run.

#include "warehouse/shell/varuna_program.h"

#include "ui/framework/window_services.h"

#include <gtest/gtest.h>

namespace {

TEST(VarunaModules, GiveTheWindowsTheirExportAndPrintModules) {
    zq::warehouse::TVarunaModules modules;
    EXPECT_NE(modules.windows.getTxtPrint(true), nullptr);
    EXPECT_NE(modules.windows.getTxtExport(true), nullptr);
}

} // namespace
