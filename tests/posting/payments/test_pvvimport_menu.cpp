// "Kanded" → "Impordid" → "Pangaväljavõtete import vahetabeli kaudu" of the
// finance program's company menu: the staging view, whose import stages a
// statement through the signed test plug-in and whose posting posts Demo
// OÜ's staged statement; and the payer mappings of "Baasandmed".

#include "tests/finance/shell/finance_shell_fixture.h"
#include "tests/ledger/maindata/test_zqmaindata_fixture.h"
#include "tests/posting/payments/camt_writer.h"

#include "core/db/dataset.h"
#include "core/ipc/linkchannel.h"
#include "finance/desktop_ui/fmpvvimpordivahe.h"
#include "finance/desktop_ui/fmpvvpartvasted.h"
#include "finance/shell/main_client_area.h"
#include "finance/shell/main_menu_imports.h"
#include "posting/desktop/kanneimport_run.h"
#include "shell/common/fzqpasword.h"
#include "shell/common/program_modules.h"
#include "tests/support/child_widget.h"
#include "tests/support/modal_dialogs.h"
#include "tests/support/window_services.h"
#include "ui/lookup/otsija.h"

#include <QAction>
#include <QDir>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QUuid>

#include <gtest/gtest.h>

using namespace zq::finance;
using namespace zq::posting;
using namespace zq::ipc;
using zq::banking::TdmZT5Com;
using namespace zq::ledger;
using namespace zq::shell;

namespace zq::test {
namespace {

// Serves as the callback of the modal driver while Login runs. For a widget of another class the
// cast gives null and nothing is done. The fields and the button are found by object name, so
// renaming them in the form stops the login of every test here.
void loginAsDemo(QWidget* w) {
    if (auto* dlg = qobject_cast<TfZQPasword*>(w)) {
        zq::test::child<QLineEdit>(dlg, QStringLiteral("edNimi"))->setText(QStringLiteral("demo"));
        zq::test::child<QLineEdit>(dlg, QStringLiteral("edPassword"))->setText(QStringLiteral("x"));
        zq::test::child<QPushButton>(dlg, QStringLiteral("BitBtn1"))->click();
    }
}

// Each test starts with the main window logged in and the company open, and with two import
// definitions: 50 stages statements, 51 posts at once. The tests reach the plug-in through
// statementFile, whose path travels in an environment variable.
class PvvImportMenuTest : public FinanceShellTest {
protected:
    // The key, the plug-in and the definitions are stored before the data module is rebuilt and
    // the user logs in, because the import menu is built from the definitions when a company
    // opens.
    void SetUp() override {
        FinanceShellTest::SetUp();
        const TestKeyPair key = makeEd25519Key();
        // An ini value takes one line while a PEM key has several, so each line break is stored as
        // the two characters backslash and n.
        zq::util::TUTF8IniFile(iniPath).WriteString(
            QStringLiteral("Main"), QStringLiteral("UpdatePublicKey"),
            QString::fromLatin1(key.publicPem).replace(u'\n', QStringLiteral("\\n")));
        const QByteArray content = ReadAll(QStringLiteral(ZQ_TEST_CAMT_PLUGIN));
        // The signed message covers the file name as well as the content. The name given here must
        // therefore equal the DLL_NAME inserted below, and the private key must belong to the
        // public key just written to the ini file.
        const QByteArray sig = zq::maindata::signContent(
            importPluginSignedMessage(QStringLiteral("zq_camt_import.so"), content), key.privatePem);
        // The plug-in goes into the central database, while the definitions that refer to it by
        // DLL_ID 7 go into the company's. The binary content and the signature are bound as
        // parameters and not spelled out in the SQL text.
        execAsOwner(
            sysCentral,
            {QStringLiteral("INSERT INTO IMP_DLL (DLL_ID, DLL_NAME, DLL_BIN, DLL_VERSION, DLL_SIGNATURE) "
                            "VALUES ('7', 'zq_camt_import.so', :BIN, 1, :SIG)")},
            QVariantMap{{QStringLiteral("BIN"), content}, {QStringLiteral("SIG"), sig}});
        // PVV_VAHETABEL decides the route: 1 sends definition 50 through the staging view, 0 gives
        // definition 51 its own menu item. Only 50 gets a mapping row in IMP_TEHINGUD; the menu
        // test needs 51 to have none.
        execAsOwner(
            sysFirma,
            {QStringLiteral("INSERT INTO IMP_DEFS (IMP_DEF_ID, IMP_DEF_NIMI, DLL_ID, PVV_VAHETABEL) VALUES "
                            "(50, 'Pangaväljavõte', 7, 1)"),
             QStringLiteral("INSERT INTO IMP_DEFS (IMP_DEF_ID, IMP_DEF_NIMI, DLL_ID, PVV_VAHETABEL) VALUES "
                            "(51, 'Müügiarvete import', 7, 0)"),
             QStringLiteral(
                 "INSERT INTO IMP_TEHINGUD (IMP_DEF_ID, IMP_TEH_ID, SYS_NIMI) VALUES (50, 1, '')")});
        // Only the path is settled here. A test that imports writes the file with writeCamt before
        // it starts the import.
        statementFile = folder.file(QStringLiteral("statement.xml"));
        qputenv("ZQ_TEST_CAMT_FILE", statementFile.toUtf8());

        // Eight hex digits of a fresh UUID give each fixture its own channel name, for example
        // ZQP3f2a91bc at the end, so that test runs side by side do not meet on one channel.
        channel = std::make_unique<TMessageSenderMrlTs>(QStringLiteral("/x/ZQP") +
                                                        QUuid::createUuid().toString(QUuid::Id128).left(8));
        // The old module is destroyed first. Assigning the new one directly would construct it
        // while the old one still lives.
        dm.reset();
        dm = std::make_unique<TdmZQMainData>(nullptr, TZQProgram::Finance);
        // The services keep a plain pointer, so it has to be renewed after the module is replaced
        // and before the window is built on it.
        windows.services.dmMainData = dm.get();
        window = std::make_unique<TfmMain>(TfmMain::Services{static_cast<TdmZQMainData*>(dm.get()), &hub,
                                                             channel.get(), &loginDialog, &windows.services});
        // The driver has to exist before Login is called, since Login waits in the modal dialog
        // that the driver fills in.
        ModalDriver driver(loginAsDemo);
        TCMDComandHandler handler({programFile}, programFile);
        // A failed assertion leaves SetUp at once and the test body is skipped, but TearDown still
        // runs. It must then cope with an otsija that was not created, which reset on an empty
        // unique_ptr does.
        ASSERT_TRUE(window->Login(handler));
        // No event loop is running here, so the idle work is called by hand; the company has to be
        // open after it.
        window->AppIdle();
        ASSERT_TRUE(dm->isFirmaOpen());
        const QString programDir = folder.file(QStringLiteral("program"));
        QDir().mkpath(programDir);
        static_cast<TdmZQMainData&>(*dm).PluginDir = programDir;
        // Created on the module that is now logged in. The window was given the address of the
        // services, so a pointer set after its construction still reaches it.
        otsija = std::make_unique<zq::lookup::TdmOtsija>(static_cast<TdmZQMainData&>(*dm));
        windows.services.dmOtsija = otsija.get();
    }
    // The window goes first because it and its views work with otsija; otsija goes before the base
    // fixture ends because it was built on the data module.
    void TearDown() override {
        window.reset();
        otsija.reset();
        qunsetenv("ZQ_TEST_CAMT_FILE");
        FinanceShellTest::TearDown();
    }

    // Gives null when the menu, its submenu or the item is missing, so callers assert on the
    // result before they trigger it. The caption must match exactly.
    QAction* importAction() {
        QAction* imports = window->findMenuAction(QStringLiteral("Impordid"));
        if (!imports || !imports->menu())
            return nullptr;
        for (QAction* a : imports->menu()->actions())
            if (a->text() == QStringLiteral("Pangaväljavõtete import vahetabeli kaudu"))
                return a;
        return nullptr;
    }
    // Adds the result of each comparison as 0 or 1, so entry windows and frames without a widget
    // count as nothing.
    int stagingViews() {
        int n = 0;
        for (QMdiSubWindow* frame : window->ClientArea()->subWindowList())
            n += qobject_cast<TfmPvvImpordiVahe*>(frame->widget()) != nullptr;
        return n;
    }
    // The pointer is borrowed from the window. It dangles once the view is closed and deleted, so
    // a test that reopens the view has to ask again.
    TfmPvvImpordiVahe* stagingView() {
        for (QMdiSubWindow* frame : window->ClientArea()->subWindowList())
            if (auto* v = qobject_cast<TfmPvvImpordiVahe*>(frame->widget()))
                return v;
        return nullptr;
    }
    // The bank references of the listed lines.
    static QStringList listed(TfmPvvImpordiVahe& view) {
        QStringList out;
        zq::db::DataSet* ds = view.GetDataSet();
        // Walks the view's own dataset and leaves it behind the last row. A closed dataset gives
        // an empty list. Trimming removes padding, so the references compare equal to plain
        // literals.
        for (ds->first(); ds->isActive() && !ds->eof(); ds->next())
            out << ds->value(QStringLiteral("PANGA_VIIDE")).toString().trimmed();
        return out;
    }

    // Members are destroyed in reverse order. The hub, channel, login dialog and services stand
    // before the window because it holds their addresses and must not outlive them.
    TdmZT5Com hub;
    std::unique_ptr<TMessageSenderMrlTs> channel;
    TfZQPasword loginDialog;
    WindowServicesSet windows;
    std::unique_ptr<TfmMain> window;
    std::unique_ptr<zq::lookup::TdmOtsija> otsija;
    QString statementFile;
};

// The item opens the one staging view; its "&Impordi" stages the statement
// of the description the user picks, and the view lists it.
TEST_F(PvvImportMenuTest, TheItemOpensTheStagingViewWhoseImportStagesTheChosenDescription) {
    QAction* action = importAction();
    ASSERT_NE(action, nullptr);
    ASSERT_TRUE(action->isVisible());
    action->trigger();
    TfmPvvImpordiVahe* view = stagingView();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->windowTitle(), QStringLiteral("Pangaväljavõtete impordi vahetabel"));
    // A second click brings the same view forward.
    action->trigger();
    EXPECT_EQ(stagingViews(), 1);

    CamtEntry e;
    e.ref = QStringLiteral("M-1");
    e.amount = QStringLiteral("12.00");
    e.party = QStringLiteral("Ostja AS");
    // The file must be complete before btImpordi is clicked, as the whole import runs inside that
    // click.
    writeCamt(statementFile, {{QStringLiteral("EE382200221020145685"),
                               QStringLiteral("HABAEE2X"),
                               QStringLiteral("2026-03-03T08:15:00"),
                               {e}}});
    QString offered;
    // Stands in for the chooser dialog: returning true means a choice was made, and key carries
    // the IMP_DEF_ID as text. It captures a local variable, so it must not be called after the
    // test body ends.
    otsija->SimplePickList = [&offered](const zq::lookup::TSimplePickRequest& r, QString& key, QString&) {
        offered = r.caption;
        key = QStringLiteral("50");
        return true;
    };
    // Queued before the click, which would otherwise wait in the input dialog. The text ends up as
    // the comment of the import session.
    dialogs.answerInput(QStringLiteral("märtsi väljavõte"),
                        QStringLiteral("Sisestage imporditoimingu selgitus"));
    zq::test::child<QPushButton>(view, QStringLiteral("btImpordi"))->click();
    EXPECT_EQ(dialogs.Problems(), QStringList());
    EXPECT_EQ(offered, QStringLiteral("Pangaväljavõtte impordi valik"));
    EXPECT_EQ(
        selectAsOwner(sysFirma, QStringLiteral("SELECT COUNT(*) FROM PVV_READ WHERE PANGA_VIIDE = 'M-1'"))
            .toInt(),
        1);
    EXPECT_EQ(selectAsOwner(sysFirma, QStringLiteral("SELECT COMMENTS FROM IMP_SESS WHERE IMP_DEF_ID = 50"))
                  .toString(),
              QStringLiteral("märtsi väljavõte"));
    // Tests for containment and not equality, because the demo company has staged lines of its
    // own.
    EXPECT_TRUE(listed(*view).contains(QStringLiteral("M-1")));
}

// Demo OÜ's staged December statement in the view of the menu: "Tee &kanded"
// posts the pay-out and its payment order becomes "Makse teostatud"; the
// incoming payment has no transaction type and stays unposted.
TEST_F(PvvImportMenuTest, TheDemoStatementIsPostedAndItsPaymentOrderPaid) {
    ASSERT_NE(importAction(), nullptr);
    importAction()->trigger();
    TfmPvvImpordiVahe* view = stagingView();
    ASSERT_NE(view, nullptr);
    // The date is entered before the click, because the click is what applies the selection to the
    // list. Index 1 is the second choice.
    zq::test::child<QLineEdit>(view, QStringLiteral("edPvvKuup"))->setText(QStringLiteral("17.12.2026"));
    view->NaitaItems.at(1)->click();
    EXPECT_EQ(listed(*view),
              (QStringList{QStringLiteral("DEMO2026121600001"), QStringLiteral("DEMO2026121600002")}));
    const auto orderState = [this] {
        return selectAsOwner(sysFirma,
                             QStringLiteral("SELECT MAKSE_SEISUND FROM MAKSED_EXP WHERE MAKSED_EXP_ID = 5"))
            .toInt();
    };
    // Without this check a state of 2 after the posting could come from the demo data and prove
    // nothing.
    ASSERT_EQ(orderState(), 1);
    dialogs.Answer(zq::util::DialogAnswer::No, QStringLiteral("Näitame kandeid ?"))
        .Answer(zq::util::DialogAnswer::No, QStringLiteral("uuesti"));
    zq::test::child<QPushButton>(view, QStringLiteral("btKonteeriKoik"))->click();
    // Objects released with deleteLater are normally destroyed when control returns to the event
    // loop. None runs here, so their deletion is delivered explicitly.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
    EXPECT_EQ(dialogs.Problems(), QStringList());
    EXPECT_EQ(orderState(), 2);
    // A NULL number converts to 0, so a line that was not posted fails the check too.
    EXPECT_GT(selectAsOwner(sysFirma, QStringLiteral("SELECT KANDE_NR FROM PVV_READ WHERE PVV_REA_ID = 3830"))
                  .toInt(),
              0);
    EXPECT_FALSE(window->IsImportOrPostingRunning(false));
    EXPECT_TRUE(view->isEnabled());
    // The list shrinks from two lines to one: the posted pay-out has left it.
    EXPECT_EQ(listed(*view), QStringList{QStringLiteral("DEMO2026121600002")});
}

TEST_F(PvvImportMenuTest, ThePayerMappingsOpenFromTheBaseDataMenu) {
    QAction* action = window->findMenuAction(QStringLiteral("Pangaväljavõtte partnerid"));
    ASSERT_NE(action, nullptr);
    QString title;
    // Stays at -1 if the dialog is of another class, which tells that case apart from an empty
    // list with 0 rows.
    int rows = -1;
    // Registered before the trigger, which returns only when the dialog has closed. The callback
    // must therefore read what it needs and then reject the dialog, or the test would hang.
    whenModal([&](QWidget* w) {
        title = w->windowTitle();
        if (auto* list = qobject_cast<TfmPvvPartVasted*>(w))
            rows = list->GetDataSet()->recordCount();
        qobject_cast<QDialog*>(w)->reject();
    });
    action->trigger();
    EXPECT_EQ(title, QStringLiteral("Pangaväljavõtte partnerid"));
    EXPECT_EQ(rows, 1);
}

// Every definition that posts at once has its own item under "Impordid"; a
// statement staging definition has none. Building the items again (the next
// company opening) replaces them.
TEST_F(PvvImportMenuTest, EachPostingDefinitionHasItsOwnItem) {
    QAction* imports = window->findMenuAction(QStringLiteral("Impordid"));
    ASSERT_NE(imports, nullptr);
    ASSERT_NE(imports->menu(), nullptr);
    // Reads the menu anew at each call, so the same lambda serves before and after the rebuild.
    auto captions = [&] {
        QStringList out;
        for (QAction* a : imports->menu()->actions())
            out << a->text();
        return out;
    };
    // The text import is always the first item, the received e-invoices
    // the last of the fixed ones.
    const QStringList expected{QStringLiteral("ZQ1 stiilis import"),
                               QStringLiteral("Pangaväljavõtete import vahetabeli kaudu"),
                               QStringLiteral("E-arvete vastuvõtmine"), QStringLiteral("Müügiarvete import")};
    EXPECT_EQ(captions(), expected);
    // If the rebuild only added items, the caption of definition 51 would appear twice and the
    // list would have five entries.
    BuildImportMenu(*window);
    EXPECT_EQ(captions(), expected);

    // The item runs its own definition: it has no mapping rows yet.
    writeCamt(statementFile, {{QStringLiteral("EE382200221020145685"),
                               QStringLiteral("HABAEE2X"),
                               QStringLiteral("2026-03-03T08:15:00"),
                               {}}});
    // The action is fetched after the rebuild, since pointers taken earlier may belong to replaced
    // items. The last one is that of definition 51.
    imports->menu()->actions().last()->trigger();
    EXPECT_EQ(dialogs.Problems(), QStringList());
    // Calling back on an empty list is undefined, so the test stops here if no dialog was
    // recorded.
    ASSERT_FALSE(dialogs.Recorded().isEmpty());
    EXPECT_EQ(dialogs.Recorded().back().text, QStringLiteral("VIGA: Imporditehingud kirjeldamata !"));
    EXPECT_EQ(dialogs.Recorded().back().caption, QStringLiteral("Müügiarvete import"));
}

} // namespace
} // namespace zq::test

namespace zq::test {
namespace {

// The staging view after its import chooser was left with Escape: its
// "Sulge" closes it, and so does the program's end, with an entry made and
// closed in between.
TEST_F(PvvImportMenuTest, TheViewClosesAfterTheChooserWasLeftWithEscape) {
    // Uses the program's own chooser in place of a stub, so that a real modal window opens and can
    // receive Escape.
    otsija->SimplePickList = zq::shell::simplePickList(windows.services);
    ASSERT_NE(importAction(), nullptr);
    importAction()->trigger();
    TfmPvvImpordiVahe* view = stagingView();
    ASSERT_NE(view, nullptr);
    QString chooser;
    whenModal([&chooser](QWidget* w) {
        chooser = w->windowTitle();
        QTest::keyClick(w, Qt::Key_Escape);
    });
    zq::test::child<QPushButton>(view, QStringLiteral("btImpordi"))->click();
    QCoreApplication::processEvents();
    EXPECT_EQ(chooser, QStringLiteral("Pangaväljavõtte impordi valik"));
    EXPECT_EQ(dialogs.Problems(), QStringList());
    // Escape may close only the chooser; the view under it has to stay open.
    ASSERT_EQ(stagingViews(), 1);
    zq::test::child<QPushButton>(view, QStringLiteral("btCancel"))->click();
    // The closed view is gone from the window's list only after its deferred deletion has been
    // delivered. From here on the old view pointer must not be used.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
    EXPECT_EQ(stagingViews(), 0);

    // Again with no statement definition (an empty chooser), a new entry
    // opened with Ctrl+U and closed, and then the program's end with the
    // view open.
    execAsOwner(sysFirma, {QStringLiteral("DELETE FROM IMP_DEFS WHERE PVV_VAHETABEL = 1")});
    importAction()->trigger();
    view = stagingView();
    ASSERT_NE(view, nullptr);
    whenModal([](QWidget* w) {
        QWidget* focused = QApplication::focusWidget();
        // The key goes to the focused widget if it lies in the chooser, as a real key press would,
        // and otherwise to the chooser itself, since an empty list may leave nothing focused.
        QTest::keyClick(focused && focused->window() == w ? focused : w, Qt::Key_Escape);
    });
    zq::test::child<QPushButton>(view, QStringLiteral("btImpordi"))->click();
    QCoreApplication::processEvents();
    // A modal window left behind would block the menu and the windows used in the following steps.
    EXPECT_FALSE(QApplication::activeModalWidget());
    QAction* uus = window->findMenuAction(QStringLiteral("Uus"));
    ASSERT_NE(uus, nullptr);
    uus->trigger();
    QCoreApplication::processEvents();
    const int withEntry = int(window->ClientArea()->subWindowList().size());
    // Closing the entry may ask whether to save; No discards it. The answer has to be ready before
    // the frames are closed.
    dialogs.Answer(zq::util::DialogAnswer::No, QStringLiteral("Andmeid on muudetud, kas salvestame"));
    // The list is returned by value, so closing frames does not alter the sequence being walked.
    for (QMdiSubWindow* frame : window->ClientArea()->subWindowList())
        if (!qobject_cast<TfmPvvImpordiVahe*>(frame->widget()))
            frame->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
    EXPECT_EQ(stagingViews(), 1);
    EXPECT_LE(int(window->ClientArea()->subWindowList().size()), withEntry);
    dialogs.Answer(zq::util::DialogAnswer::Yes, QStringLiteral("Kas soovid töö lõpetada?"));
    // close returns true only if the window accepted the close event, so a view that refused to
    // close would show here.
    EXPECT_TRUE(window->close());
    EXPECT_EQ(dialogs.Problems(), QStringList());
    // No events are delivered between the close and this count, so the view must already be gone
    // when close returns.
    EXPECT_EQ(stagingViews(), 0);
}

} // namespace
} // namespace zq::test
