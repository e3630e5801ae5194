// "Lisad" → "Aruandlus Saksa" of the demo company with the group export's
// scripts: the period dialog answered for November 2026 writes the fourteen
// files into the company documents folder; "Seadista" edits the settings.

#include "tests/finance/shell/finance_shell_fixture.h"

#include "core/db/schema.h"
#include "core/util/inifile.h"
#include "finance/tax_ui/fmvkzarusaksaparams.h"
#include "finance/tax_ui/fmvkzarusaksasetup.h"
#include "tests/support/child_widget.h"

#include <QAction>
#include <QDir>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTest>

#include <gtest/gtest.h>

using namespace zq::finance;
using namespace zq::posting;
using namespace zq::test;
using zq::util::DialogAnswer;

namespace {

// The tests need a company with the group export, so this fixture prepares its own in place of the
// base class's. One test runs the export and counts the files on disk, the other changes a setting
// in the dialog and reads it back from the database. Both reach their command through command()
// and answer the modal dialog from a ModalDriver callback, with a flag that shows the dialog
// really came up.
class VkzMenuTest : public FinanceMenuTest {
protected:
    // The demo company as the first start makes it: with the group export.
    void prepareCompany() override {
        const QString root = zq::db::schemaRoot() + u'/';
        // The plain company and its group export come before the demo folders, which hold the data
        // for each in the same order.
        zq::db::SchemaRunner::fromFolders(
            {root + QStringLiteral("company"), root + QStringLiteral("company_groupexport"),
             root + QStringLiteral("demo/company"), root + QStringLiteral("demo/company_groupexport")})
            .apply(sysFirma);
    }
    QString documents() const { return folder.file(QStringLiteral("dokumendid")); }
    // A command of the "Aruandlus Saksa" submenu.
    QAction* command(const QString& caption) const {
        QAction* sub = window->findMenuAction(QStringLiteral("Aruandlus Saksa"));
        // A hidden submenu counts as missing, so asserting the result also checks that the user is
        // offered the command.
        if (!sub || !sub->menu() || !sub->isVisible())
            return nullptr;
        for (QAction* a : sub->menu()->actions())
            if (a->text() == caption)
                return a;
        return nullptr;
    }
};

TEST_F(VkzMenuTest, GenerateWritesTheFourteenFilesOfTheDemo) {
    // Has to be set before the command runs, because the files are looked for under this folder.
    zq::util::TUTF8IniFile(dm->GetFirmaIniFileName())
        .WriteString(QStringLiteral("PREFERENCES"), QStringLiteral("Firmadok_kataloog"), documents());
    ASSERT_TRUE(dm->Flags().HasVkzSaKontoMap);
    QAction* action = command(QStringLiteral("Genereeri väljundfailid"));
    ASSERT_NE(action, nullptr);
    ASSERT_NE(command(QStringLiteral("Seadista")), nullptr);
    // This question goes through the scripted dialogs and not through a window the driver would
    // see, so its answer is laid down beforehand.
    dialogs.Answer(DialogAnswer::Ok, QStringLiteral("Aruandefailid salvestada:"));
    bool asked = false;
    ModalDriver driver([&](QWidget* w) {
        if (auto* par = qobject_cast<zq::tax::TfmVKZAruSaksaParams*>(w)) {
            asked = true;
            EXPECT_EQ(par->windowTitle(), QStringLiteral("Ekspordi parameetrid"));
            par->SetAasta(2026);
            par->SetKuu(11);
            child<QPushButton>(par, QStringLiteral("btOk"))->click();
        }
    });
    action->trigger();
    EXPECT_TRUE(asked);
    EXPECT_EQ(dialogs.Problems(), QStringList());
    const QDir run(QDir(documents()).filePath(QStringLiteral("ARU_SAKSA/2026_11_1")));
    // A folder that was not created lists as empty, so a run that wrote nothing shows up as 0
    // files against 14.
    const QStringList files = run.entryList(QDir::Files, QDir::Name);
    EXPECT_EQ(files.size(), 14) << files.join(u' ').toStdString();
    // Each name must carry the year, the month and the client id, DEMO01 here, which is the value
    // the setup dialog shows in edClientId.
    for (const QString& f : files)
        EXPECT_TRUE(f.contains(QStringLiteral("_2026_11_DEMO01_"))) << f.toStdString();
    // The log folder must hold as many files as the run's own folder.
    EXPECT_EQ(QDir(QDir(documents()).filePath(QStringLiteral("ARU_SAKSA/EXPORT_LOG")))
                  .entryList(QDir::Files)
                  .size(),
              14);
}

TEST_F(VkzMenuTest, SetupEditsTheSettingsAndShowsEveryAccount) {
    QAction* action = command(QStringLiteral("Seadista"));
    ASSERT_NE(action, nullptr);
    bool shown = false;
    ModalDriver driver([&](QWidget* w) {
        if (auto* setup = qobject_cast<zq::tax::TfmVKZAruSaksaSetup*>(w)) {
            shown = true;
            EXPECT_EQ(setup->windowTitle(), QStringLiteral("Ekspordi seadistused"));
            auto* pages = child<QTabWidget>(setup, QStringLiteral("pcPages"));
            // The pages are read by index below, so the count is asserted first. A failure leaves
            // only the callback.
            ASSERT_EQ(pages->count(), 3);
            EXPECT_EQ(pages->tabText(0), QStringLiteral("Kontoplaani mapping"));
            EXPECT_EQ(pages->tabText(2), QStringLiteral("Üldparameetrid"));
            auto* grid = child<QTableView>(setup, QStringLiteral("grKontoMap"));
            EXPECT_GE(grid->model()->rowCount(), 20);
            auto* client = child<QLineEdit>(setup, QStringLiteral("edClientId"));
            EXPECT_EQ(client->text(), QStringLiteral("DEMO01"));
            client->setFocus();
            // Without the selection the keys would be added to the old text, as in DEMO01DEMO02.
            // Typed keys also count as an edit by the user, which setText() does not.
            client->selectAll();
            QTest::keyClicks(client, QStringLiteral("DEMO02"));
            // No separate save is pressed: closing the dialog has to be enough to store the new
            // id.
            child<QPushButton>(setup, QStringLiteral("btSulge"))->click();
        }
    });
    action->trigger();
    EXPECT_TRUE(shown);
    EXPECT_EQ(dialogs.Problems(), QStringList());
    // Read from the table and not from the dialog, so the value must really have been stored.
    EXPECT_EQ(selectAsOwner(sysFirma, QStringLiteral("SELECT CLIENT_ID FROM VKZ_SA_PARAMS")).toString(),
              QStringLiteral("DEMO02"));
}

} // namespace
