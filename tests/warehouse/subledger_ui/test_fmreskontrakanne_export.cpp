// The many-partner sub-ledger on the demo company, offscreen: its export
// (the focused row grid and the partners, nothing with the focus elsewhere,
// the column choice made afresh at every run) and a double click on a debt
// or payment row opening the row's source document.
#include "core/util/scripted_user_dialogs.h"
#include "tests/support/child_widget.h"
#include "tests/support/db_fixture.h"
#include "tests/support/window_services.h"
#include "ui/framework/txtexport.h"
#include "warehouse/subledger_ui/fmreskontrakanne.h"
#include "warehouse/subledger_ui/frreskontravormisisu.h"

#include <QApplication>
#include <QLineEdit>
#include <QTableView>

#include <gtest/gtest.h>

using namespace zq::test;

// Drives the many-partner window through its widgets and checks what leaves it in two places: the
// entries it adds to an export module and the calls it makes to its host. Each test builds its own
// demo database and window, with a callback that answers 1.0 whatever text and date it gets. The
// export test moves the focus from widget to widget and gives each case a new module. The
// double-click test emits the grid's signal itself and compares the recorded call with the grid's
// dataset.
TEST(FmReskontraKanneExport, TheFocusedGridAndThePartnersAreExported) {
    TempFolder folder;
    zq::db::Database db =
        databaseFromSchema(folder, {QStringLiteral("company"), QStringLiteral("demo/company")});
    zq::util::ScriptedUserDialogs dialogs;
    zq::util::UserDialogsScope scope(dialogs);
    WindowServicesSet services;
    std::unique_ptr<zq::subledger::TfmReskontraKanneMitmele> w(zq::subledger::OpenReskontraKanneMitmele(
        services.services, db, 2, [](const QString&, const QDate&) { return 1.0; }));
    // Qt reports a focus widget only while one of the application's windows is active, so without
    // these two calls the focus assertion in the loop would fail.
    w->show();
    w->activateWindow();
    const struct {
        const char* focus;
        QStringList captions;
    } cases[] = {
        {"grVolad", {QStringLiteral("Võlad"), QStringLiteral("Firmad")}},
        {"grMaksed", {QStringLiteral("Maksed"), QStringLiteral("Firmad")}},
        {"grFirmad", {QStringLiteral("Firmad")}},
        {"edNimi", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.focus);
        QWidget* target = child<QWidget>(w.get(), QLatin1String(c.focus));
        target->setFocus();
        QApplication::processEvents();
        ASSERT_EQ(QApplication::focusWidget(), target);
        zq::ui::TdmBaasTxtExport module;
        // True is expected for edNimi as well, although no entry is added there: an empty export
        // shows in the entries, not in this result.
        EXPECT_TRUE(w->AddExportData(module));
        QStringList captions;
        for (int i = 0; i < module.Entries().count(); ++i)
            captions << module.Entries().at(i).caption;
        EXPECT_EQ(captions, c.captions);
        EXPECT_TRUE(module.ResetAfterExport());
    }
}

TEST(FmReskontraKanneExport, ADoubleClickOpensTheRowsSourceDocument) {
    TempFolder folder;
    zq::db::Database db =
        databaseFromSchema(folder, {QStringLiteral("company"), QStringLiteral("demo/company")});
    zq::util::ScriptedUserDialogs dialogs;
    zq::util::UserDialogsScope scope(dialogs);
    WindowServicesSet services;
    // The program's windows of a row's source document.
    struct Host : zq::subledger::TReskontraMitmeleHost {
        QList<QPair<int, int>> opened;
        void OpenDokByClass(int id, int liik) override { opened << qMakePair(id, liik); }
        void KoostaMeenutuskiri(int, const QString&) override {}
    } host;
    // The window gets a plain pointer to host; host is declared earlier and so is destroyed after
    // the window.
    std::unique_ptr<zq::subledger::TfmReskontraKanneMitmele> w(zq::subledger::OpenReskontraKanneMitmele(
        services.services, db, 2, [](const QString&, const QDate&) { return 1.0; }, &host));
    QList<QPair<int, int>>& opened = host.opened;
    zq::subledger::TdmReskontraKanne& dm = *w->GetReskontraKanne();
    const struct {
        const char* grid;
        zq::db::DataSet* rows;
    } cases[] = {{"grVolad", &dm.quResVolad()}, {"grMaksed", &dm.quResLaekumised()}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.grid);
        // Emptied for each grid, so that the size of 1 below counts this double click alone.
        opened.clear();
        auto* grid = child<QTableView>(w.get(), QLatin1String(c.grid));
        ASSERT_GT(grid->model()->rowCount(), 0);
        const int last = grid->model()->rowCount() - 1;
        Q_EMIT grid->doubleClicked(grid->model()->index(last, 0));
        ASSERT_EQ(opened.size(), 1);
        // The expected id and kind are read after the click, from the row the dataset then stands
        // on.
        EXPECT_EQ(opened.at(0).first, c.rows->value(QStringLiteral("ALUSDOK_ID")).toInt());
        EXPECT_EQ(opened.at(0).second, c.rows->value(QStringLiteral("ALUSDOK_LIIK")).toInt());
    }
    // The split list opens nothing.
    opened.clear();
    auto* splits = child<QTableView>(w.get(), QStringLiteral("grJagunemised"));
    // Without splits there is no row 0 to click; the list of opened documents must be empty either
    // way.
    if (splits->model()->rowCount() > 0)
        Q_EMIT splits->doubleClicked(splits->model()->index(0, 0));
    EXPECT_TRUE(opened.isEmpty());
}
