// The many-partner sub-ledger's export on the demo company, offscreen: the
// focused row grid and the partners, nothing with the focus elsewhere, and
// the column choice made afresh at every run.
#include "core/util/scripted_user_dialogs.h"
#include "tests/support/child_widget.h"
#include "tests/support/db_fixture.h"
#include "tests/support/window_services.h"
#include "ui/framework/txtexport.h"
#include "warehouse/subledger_ui/fmreskontrakanne.h"

#include <QApplication>
#include <QLineEdit>
#include <QTableView>

#include <gtest/gtest.h>

using namespace zq::test;

TEST(FmReskontraKanneExport, TheFocusedGridAndThePartnersAreExported) {
    TempFolder folder;
    zq::db::Database db =
        databaseFromSchema(folder, {QStringLiteral("company"), QStringLiteral("demo/company")});
    zq::util::ScriptedUserDialogs dialogs;
    zq::util::UserDialogsScope scope(dialogs);
    WindowServicesSet services;
    std::unique_ptr<zq::subledger::TfmReskontraKanneMitmele> w(zq::subledger::OpenReskontraKanneMitmele(
        services.services, db, 2, [](const QString&, const QDate&) { return 1.0; }));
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
        EXPECT_TRUE(w->AddExportData(module));
        QStringList captions;
        for (int i = 0; i < module.Entries().count(); ++i)
            captions << module.Entries().at(i).caption;
        EXPECT_EQ(captions, c.captions);
        EXPECT_TRUE(module.ResetAfterExport());
    }
}
