// "Kanded" › "Impordid" › "E-arvete vastuvõtmine" in the finance program on
// the demo company: one window with the finance program's commands, whose
// row's entry opens in the program's entry window; a reader has no such
// command.
#include "core/db/querydataset.h"
#include "core/db/schema.h"
#include "finance/desktop_ui/fmkanne.h"
#include "finance/desktop_ui/kanne_attd_actions.h"
#include "finance/desktop_ui/kanne_windows.h"
#include "ledger/partners/partnerdata.h"
#include "posting/echannels_setup/earve_channels.h"
#include "posting/einvoice_imp_ui/fmearveimplist.h"
#include "shell/common/cmdhandler.h"
#include "shell/common/fzqpasword.h"
#include "tests/finance/shell/finance_shell_fixture.h"

#include <QAction>
#include <QCheckBox>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPushButton>
#include <QScopeGuard>

namespace zq::test {
namespace {

using zq::einvoice_imp::TfmEArveImpList;

// "Kanded" › "Impordid" › "E-arvete vastuvõtmine" of the current menu.
QAction* importItem(const zq::finance::TfmMain& main) {
    // A missing submenu and a missing item both give nullptr, so a caller can read nullptr as
    // "this user has no such command". The caption must match exactly.
    QAction* imports = main.findMenuAction(QStringLiteral("Impordid"));
    if (!imports || !imports->menu())
        return nullptr;
    for (QAction* a : imports->menu()->actions())
        if (a->text() == QStringLiteral("E-arvete vastuvõtmine"))
            return a;
    return nullptr;
}

// Adds to the menu fixture a lookup broker that the test owns and a view of the open e-invoice
// lists. Each test makes the broker itself and hands its address to the window services before it
// opens the list.
class EArveImpMenuTest : public FinanceMenuTest {
protected:
    // The order matters: windows close first, their deferred deletion is carried out while the
    // broker still lives, then the services forget the broker, and only then is it destroyed. The
    // base fixture goes last.
    void TearDown() override {
        if (window)
            window->ClientArea()->closeAllSubWindows();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        windows.services.dmOtsija = nullptr;
        broker.reset();
        FinanceMenuTest::TearDown();
    }
    // Goes by the class of the widget inside each subwindow, so entry windows and other registers
    // open at the same time are not counted.
    QList<TfmEArveImpList*> lists() const {
        QList<TfmEArveImpList*> out;
        for (QMdiSubWindow* sub : window->ClientArea()->subWindowList())
            if (auto* w = qobject_cast<TfmEArveImpList*>(sub->widget()))
                out << w;
        return out;
    }
    // Owned here, while windows.services.dmOtsija holds only a plain pointer to it; TearDown
    // clears that pointer before the object goes.
    std::unique_ptr<zq::lookup::TdmOtsija> broker;
};

TEST_F(EArveImpMenuTest, TheMenuOpensOneWindowWhoseRowOpensItsEntry) {
    broker = std::make_unique<zq::lookup::TdmOtsija>(*static_cast<zq::ledger::TdmZQMainData*>(dm.get()));
    windows.services.dmOtsija = broker.get();
    // A received invoice linked to a valid entry of the demo company.
    const QVariantList entry{
        selectAsOwner(sysFirma, QStringLiteral("SELECT MIN(HEAD_ID) FROM KANDE_HEAD WHERE STATE = 0")), {}};
    // MIN over no rows gives NULL, which toInt turns into 0, so this stops the test when the demo
    // company has no valid entry.
    ASSERT_GT(entry[0].toInt(), 0);
    const int kandeNr =
        selectAsOwner(sysFirma, QStringLiteral("SELECT KANDE_NR FROM KANDE_HEAD WHERE HEAD_ID = :H"),
                      {{QStringLiteral("H"), entry[0]}})
            .toInt();
    // The session row goes in first because the invoice row refers to it by IMP_SESS_ID 4601. The
    // invoice gets only the entry's HEAD_ID, not its number.
    execAsOwner(sysFirma,
                {QStringLiteral("INSERT INTO IMP_SESS (IMP_SESS_ID, NIMI) VALUES (4601, 'test')"),
                 QStringLiteral(
                     "INSERT INTO E_ARVE_IMP (E_ARVE_IMP_ID, INVOICE_ID, DOCUMENT_NAME, INVOICE_DATE, "
                     "INVOICE_NUMBER, INVOICE_TYPE, SELLER_NAME, SELLER_REGNUMBER, TOTAL_SUM, SRC_TYPE_ID, "
                     "IMPORTED, IMP_SESS_ID, TEE_DOK_KANNE, KANDE_HEAD_ID) VALUES (4601, 'T-1', 'Arve', "
                     "'2026-03-15', 'T-1', 'DEB', 'Kontoriabi OÜ', '14603274', 10, 1, "
                     "'2026-01-02 10:00:00', 4601, 1, :H)")},
                {{QStringLiteral("H"), entry[0]}});
    QAction* item = importItem(*window);
    ASSERT_NE(item, nullptr);
    EXPECT_TRUE(item->isVisible());
    // Triggered twice on purpose: the second call has to come back to the open window, so the list
    // count stays at 1.
    item->trigger();
    item->trigger();
    ASSERT_EQ(lists().size(), 1) << dialogs.Messages().join(u'\n').toStdString();
    TfmEArveImpList& list = *lists().first();
    EXPECT_EQ(window->EArveImpListWindow(), &list);
    for (const char* name : {"mnuSeoKandega", "mnusEemaldaSeosKandega", "mnuEArveImpVasted"})
        EXPECT_TRUE(list.findChild<QAction*>(QLatin1String(name))->isVisible()) << name;
    // The ampersand is Qt's mark for the shortcut letter and is part of the text that text()
    // returns.
    EXPECT_EQ(child<QPushButton>(list, QStringLiteral("btKonteeri"))->text(), QStringLiteral("Kont&eeri"));
    // The inserted invoice already has its entry, so the filter is applied with this box cleared
    // before the row is looked for.
    child<QCheckBox>(list, QStringLiteral("cbVajaKonteerida"))->setChecked(false);
    ASSERT_TRUE(list.ApplyFilter());
    zq::db::DataSet* rows = list.MasterDataSet();
    // locate also makes the row current, and the open command further down works on the current
    // row.
    ASSERT_TRUE(rows->locate(QStringLiteral("E_ARVE_IMP_ID"), 4601));
    // The insert gave no KANDE_NR, so a right number here shows that the list reads it through the
    // linked entry.
    EXPECT_EQ(rows->value(QStringLiteral("KANDE_NR")).toInt(), kandeNr);
    list.findChild<QAction*>(QStringLiteral("mnuAvaDokument"))->trigger();
    EXPECT_NE(window->KanneWindows().FindKanneWindow(entry[0].toInt(), 0), nullptr)
        << dialogs.Messages().join(u'\n').toStdString();
    // The mapping rules open once, beside the list.
    list.findChild<QAction*>(QStringLiteral("mnuEArveImpVasted"))->trigger();
    list.findChild<QAction*>(QStringLiteral("mnuEArveImpVasted"))->trigger();
    // Counts by class name through the meta-object, which needs no header of that window; each
    // match adds 1, so two triggers that opened two windows would give 2.
    int rules = 0;
    for (QMdiSubWindow* sub : window->ClientArea()->subWindowList())
        rules += sub->widget() && sub->widget()->inherits("zq::registers::TfmEArveImpVasted");
    EXPECT_EQ(rules, 1);
}

// "Tõmba" › "Failist" takes in the demo company's sample invoice and
// "Konteeri" with the entries shown opens the entry of the invoice with the
// invoice's line above it, the list waiting meanwhile; closing the entry
// unsaved ends the run, and the list takes commands again with its line.
TEST_F(EArveImpMenuTest, KonteeriShowsTheEntryWithTheInvoiceAbove) {
    auto* zq = static_cast<zq::ledger::TdmZQMainData*>(dm.get());
    broker = std::make_unique<zq::lookup::TdmOtsija>(*zq);
    windows.services.dmOtsija = broker.get();
    zq::partners::TdmPartnerData partners(*zq);
    windows.services.dmPartnerData = &partners;
    // Locals go in reverse order, so the guard clears the pointer before partners is destroyed,
    // also when an ASSERT leaves the test early.
    const auto forget = qScopeGuard([this] { windows.services.dmPartnerData = nullptr; });
    ASSERT_NE(importItem(*window), nullptr);
    importItem(*window)->trigger();
    ASSERT_EQ(lists().size(), 1);
    TfmEArveImpList& list = *lists().first();
    const QString file = zq::db::schemaRoot() + QStringLiteral("/demo/samples/kontoriabi_e_arve.xml");
    // Must be armed before the trigger below, because the file dialog runs its own event loop and
    // the trigger does not return until the dialog is answered. An ASSERT inside the lambda leaves
    // only the lambda.
    auto step = whenModal([&](QWidget* dlg) {
        auto* files = qobject_cast<QFileDialog*>(dlg);
        ASSERT_NE(files, nullptr) << dlg->metaObject()->className();
        chooseFile(files, file);
        // accept() is protected in QFileDialog but public in QDialog; the call through the base is
        // virtual and still runs the file dialog's own version.
        static_cast<QDialog*>(files)->accept();
    });
    list.findChild<QAction*>(QStringLiteral("mnuEArveteImportFailist"))->trigger();
    // Beside the demo's own invoice of January 2027 that waits for its entry.
    ASSERT_EQ(list.MasterDataSet()->recordCount(), 2) << dialogs.Messages().join(u'\n').toStdString();
    // Makes the imported invoice current, so that btKonteeri works on it and not on the demo's
    // other invoice.
    ASSERT_TRUE(
        list.MasterDataSet()->locate(QStringLiteral("INVOICE_NUMBER"), QStringLiteral("KA-2026-0315")));
    dialogs.Answer(zq::util::DialogAnswer::Yes, QStringLiteral("Näitame kandeid"));
    child<QPushButton>(list, QStringLiteral("btKonteeri"))->click();
    QCoreApplication::processEvents();
    // The entry has no id known to the test yet, so its window is found by class among the open
    // subwindows.
    zq::finance::TfmKanne* entry = nullptr;
    for (QMdiSubWindow* sub : window->ClientArea()->subWindowList())
        if (auto* k = qobject_cast<zq::finance::TfmKanne*>(sub->widget()))
            entry = k;
    ASSERT_NE(entry, nullptr) << dialogs.Messages().join(u'\n').toStdString();
    EXPECT_FALSE(list.isEnabled()) << "the list waits for the run";
    // The same object name is looked up in the entry now and in the list after the run, so
    // findChild tells which window holds the invoice's line at the time.
    auto* panel = entry->findChild<QLabel*>(QStringLiteral("panEArveInfo"));
    ASSERT_NE(panel, nullptr) << "the invoice's line is in the entry window";
    EXPECT_TRUE(panel->text().contains(QStringLiteral("KA-2026-0315"))) << panel->text().toStdString();
    // isVisibleTo asks only about the label inside its entry, so the result does not depend on
    // whether the main window is on the screen.
    EXPECT_TRUE(panel->isVisibleTo(entry));

    // "No" to the question about changed data closes the entry without saving, which the NULL link
    // checked at the end relies on.
    dialogs.Answer(zq::util::DialogAnswer::No, QStringLiteral("Andmeid on muudetud"));
    // The entry sits inside a QMdiSubWindow, and it is that frame which is closed.
    qobject_cast<QMdiSubWindow*>(entry->parentWidget())->close();
    QCoreApplication::processEvents();
    // The run ends when the closed window has gone.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // A second round of events lets whatever the deletion of the window has queued run before the
    // list is checked.
    QCoreApplication::processEvents();
    EXPECT_TRUE(list.isEnabled()) << dialogs.Messages().join(u'\n').toStdString();
    ASSERT_NE(list.findChild<QLabel*>(QStringLiteral("panEArveInfo")), nullptr) << "the line came back";
    EXPECT_TRUE(selectAsOwner(sysFirma, QStringLiteral("SELECT KANDE_HEAD_ID FROM E_ARVE_IMP WHERE "
                                                       "INVOICE_NUMBER = 'KA-2026-0315'"))
                    .isNull())
        << "an entry not saved links nothing";
    EXPECT_EQ(dialogs.Problems(), QStringList());
}

// A document of the attachments list that came from a received e-invoice is
// posted by the invoice's run: the program's attachment actions ask whether
// to show the entries and open the invoice's entry, also while the received
// e-invoices window is not open; an id that is not in the register is
// refused with its reason.
TEST_F(EArveImpMenuTest, AnAttachedDocumentOfAnEInvoiceIsPostedByItsRun) {
    auto* zq = static_cast<zq::ledger::TdmZQMainData*>(dm.get());
    broker = std::make_unique<zq::lookup::TdmOtsija>(*zq);
    windows.services.dmOtsija = broker.get();
    zq::partners::TdmPartnerData partners(*zq);
    windows.services.dmPartnerData = &partners;
    const auto forget = qScopeGuard([this] { windows.services.dmPartnerData = nullptr; });
    importItem(*window)->trigger();
    ASSERT_EQ(lists().size(), 1);
    const QString file = zq::db::schemaRoot() + QStringLiteral("/demo/samples/kontoriabi_e_arve.xml");
    auto step = whenModal([&](QWidget* dlg) {
        auto* files = qobject_cast<QFileDialog*>(dlg);
        ASSERT_NE(files, nullptr) << dlg->metaObject()->className();
        chooseFile(files, file);
        static_cast<QDialog*>(files)->accept();
    });
    lists().first()->findChild<QAction*>(QStringLiteral("mnuEArveteImportFailist"))->trigger();
    // The invoice just taken in is the one with the highest id.
    const int id =
        selectAsOwner(sysFirma, QStringLiteral("SELECT MAX(E_ARVE_IMP_ID) FROM E_ARVE_IMP")).toInt();
    ASSERT_GT(id, 0) << dialogs.Messages().join(u'\n').toStdString();
    window->ClientArea()->closeAllSubWindows();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // Makes sure the list is really gone, since the rest of the test is about posting without it.
    ASSERT_EQ(window->EArveImpListWindow(), nullptr);

    zq::ui::TAttdProgramActions& actions = window->KanneWindows().AttdActions();
    // id is the highest in the register, so id + 1000 cannot be there: with id 5 the call asks for
    // 1005. It runs before the answer is set up, as a refusal has no question to ask.
    EXPECT_THROW(actions.processEArve(id + 1000, false), zq::util::EZQError);
    dialogs.Answer(zq::util::DialogAnswer::Yes, QStringLiteral("Näitame kandeid"));
    actions.processEArve(id, false);
    QCoreApplication::processEvents();
    zq::finance::TfmKanne* entry = nullptr;
    for (QMdiSubWindow* sub : window->ClientArea()->subWindowList())
        if (auto* k = qobject_cast<zq::finance::TfmKanne*>(sub->widget()))
            entry = k;
    ASSERT_NE(entry, nullptr) << dialogs.Messages().join(u'\n').toStdString();
    EXPECT_TRUE(dialogs.Questions().join(u'\n').contains(QStringLiteral("Näitame kandeid")));
    // The entry is closed here without saving, so that no question about changed data is left for
    // TearDown.
    dialogs.Answer(zq::util::DialogAnswer::No, QStringLiteral("Andmeid on muudetud"));
    qobject_cast<QMdiSubWindow*>(entry->parentWidget())->close();
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
    EXPECT_EQ(dialogs.Problems(), QStringList());
}

// The window fetches through the channel registry the start-up hands the
// main window: a company set up for the REST operator without a contract
// there is offered the contract with that operator; without a registry
// only the state service's. A new registry takes the old window away.
class EArveImpChannelTest : public EArveImpMenuTest {
protected:
    // MATCHING (PARAM_NAME) makes Firebird change the parameter when the company has it and add it
    // otherwise, so the result is the same for either state of the demo data.
    void prepareCompany() override {
        execAsOwner(sysFirma,
                    {QStringLiteral("UPDATE OR INSERT INTO SETUP_PARAMS (PARAM_NAME, PARAM_STR_VALUE) "
                                    "VALUES ('BILLBERRY_PROVIDER_CODE', 'BB1') MATCHING (PARAM_NAME)")});
    }
};

TEST_F(EArveImpChannelTest, TheImportGoesThroughTheProgramsChannelRegistry) {
    broker = std::make_unique<zq::lookup::TdmOtsija>(*static_cast<zq::ledger::TdmZQMainData*>(dm.get()));
    windows.services.dmOtsija = broker.get();
    // Opens the list through the menu and returns the number its ERP import command carries as
    // data, or -1 when the list, the command or its visibility is missing. The checks are EXPECT
    // because ASSERT cannot be used in a lambda that returns a value.
    auto importKind = [this] {
        importItem(*window)->trigger();
        EXPECT_EQ(lists().size(), 1);
        QAction* erp = lists().value(0)
                           ? lists().first()->findChild<QAction*>(QStringLiteral("mnuEArveteImportERP"))
                           : nullptr;
        return erp && erp->isVisible() ? erp->data().toInt() : -1;
    };
    // No registry has been set yet, so this is the kind offered without one; the same call gives 8
    // once the registry is there.
    EXPECT_EQ(importKind(), 7);
    const auto channels = zq::echannels::makeEArveChannels(*dm, iniPath);
    window->setEInvoiceChannels(channels->dmEArveldajaBase.get());
    // Replacing the registry only schedules the old window's deletion; delivering it here lets the
    // next trigger build a new list.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(window->EArveImpListWindow(), nullptr) << "the window made over no registry went";
    EXPECT_EQ(importKind(), 8) << dialogs.Messages().join(u'\n').toStdString();
    window->ClientArea()->closeAllSubWindows();
    // channels is destroyed at the end of this body, before TearDown runs, so the window must let
    // go of the registry here.
    window->setEInvoiceChannels(nullptr);
}

// A reader's menus have no intake of received e-invoices, and the command
// itself opens nothing for one.
TEST_F(FinanceShellTest, AReaderHasNoReceivedEInvoicesWindow) {
    addUser(QStringLiteral("LUGEJA1"), QStringLiteral("ACCOUNTANT"), QStringLiteral("ACCOUNTANT"), 1);
    dm = std::make_unique<zq::ledger::TdmZQMainData>(nullptr, zq::ledger::TZQProgram::Finance);
    zq::banking::TdmZT5Com hub;
    // Id128 gives plain hex digits, and the first eight make the channel name differ from run to
    // run, so parallel tests do not meet on one channel.
    zq::ipc::TMessageSenderMrlTs channel(QStringLiteral("/x/ZQE") +
                                         QUuid::createUuid().toString(QUuid::Id128).left(8));
    zq::shell::TfZQPasword loginDialog;
    // Everything the window is given by address is declared before it and therefore outlives it.
    WindowServicesSet services;
    zq::finance::TfmMain w(zq::finance::TfmMain::Services{static_cast<zq::ledger::TdmZQMainData*>(dm.get()),
                                                          &hub, &channel, &loginDialog, &services.services});
    {
        // The driver lives only in this block and answers only the login. The name is typed in
        // small letters although the user was added as LUGEJA1.
        ModalDriver driver([](QWidget* dlg) {
            if (auto* login = qobject_cast<zq::shell::TfZQPasword*>(dlg)) {
                child<QLineEdit>(login, QStringLiteral("edNimi"))->setText(QStringLiteral("lugeja1"));
                child<QLineEdit>(login, QStringLiteral("edPassword"))->setText(QStringLiteral("x"));
                child<QPushButton>(login, QStringLiteral("BitBtn1"))->click();
            }
        });
        zq::shell::TCMDComandHandler handler({programFile}, programFile);
        ASSERT_TRUE(w.Login(handler));
    }
    ASSERT_TRUE(w.OpenFirma(QStringLiteral("DEMO"), true, false));
    // Confirms that the user is a reader; without it the missing menu item below would prove
    // nothing about readers.
    ASSERT_EQ(w.Lugeja, 1);
    EXPECT_EQ(importItem(w), nullptr);
    // Calls the command directly, past the menu, so the command itself has to refuse.
    w.mnuEArveteImportClick();
    EXPECT_EQ(w.EArveImpListWindow(), nullptr);
    EXPECT_TRUE(w.ClientArea()->subWindowList().isEmpty());
}

} // namespace
} // namespace zq::test
