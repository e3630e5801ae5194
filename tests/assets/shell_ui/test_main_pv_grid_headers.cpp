// Every list the fixed-assets program's menus open, on the demo company:
// each grid over a dataset shows captions, never a bare column name, and no
// internal column (keys, STATE, blobs).
#include "shell/common/main_client_area.h"
#include "tests/assets/shell_ui/kestra_shell_fixture.h"
#include "tests/support/grid_headers.h"

#include <QMenuBar>

#include <gtest/gtest.h>

namespace {

class MainPVGridHeaders : public zq::test::MainPVTest {};

TEST_F(MainPVGridHeaders, EveryListTheMenusOpenShowsCaptionsOnly) {
    zq::assets::TfmMainPV& w = withDemoCompany();
    // The depreciation run changes the company's data and is tested with its
    // own window; choosing a company and arranging windows open no list.
    const auto skip = [](const QString& path) {
        return path == QStringLiteral("Põhivarad/Arvuta amortisatsioon") ||
               path == QStringLiteral("Süsteem/Vali firma") || path.startsWith(QStringLiteral("Aknad/"));
    };
    const zq::test::MenuListsSeen seen = zq::test::listsOfEveryMenuCommand(w.menuBar(), w.ClientArea(), skip);
    EXPECT_TRUE(seen.problems.isEmpty()) << seen.problems.join(u'\n').toStdString();
    for (const char* list : {"TfmAmordiPohimList", "TfmPohivaraGrupid", "TfmPvResursiKasutused"})
        EXPECT_FALSE(seen.windows.filter(QString::fromLatin1(list)).isEmpty()) << list << " did not open";
}

} // namespace
