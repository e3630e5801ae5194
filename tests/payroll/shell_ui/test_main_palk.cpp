/*
 * Drives the payroll main window on the demo company: login, opening of the company, menu
 * commands, link requests and closing. Most tests start from withDemoCompany, which logs in, shows
 * the window and runs one idle step, because the company is opened there and not at login. Rows
 * that decide how the company opens are therefore changed before that call. A command with a modal
 * dialog returns only when the dialog is closed, so answers and dialog handlers are set up before
 * the trigger. Results are read from the window, from the recorded dialogs and straight from the
 * databases.
 */
#include "core/db/ui/editbtn.h"
#include "core/ipc/linkchannel.h"
#include "ledger/maindata/zqmaindata.h"
#include "payroll/calc/toopalkfirma.h"
#include "payroll/calc_ui/dlgpalksetupparams.h"
#include "payroll/calc_ui/dlgpperarvutparams.h"
#include "payroll/calc_ui/dlguuspalgaperiood.h"
#include "payroll/registers_ui/fmkinnipidamised.h"
#include "payroll/shell_ui/fmmainpalk.h"
#include "payroll/shell_ui/tasuro_program.h"
#include "shell/common/fzqpasword.h"
#include "tests/payroll/shell_ui/payroll_shell_fixture.h"
#include "tests/support/child_widget.h"

#include <QAction>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QUuid>

#include <gtest/gtest.h>

using namespace zq::payroll;
using zq::test::execAsOwner;
using zq::test::MainPalkTest;
using zq::test::selectAsOwner;
using zq::util::DialogAnswer;

namespace {

// Checks the window twice: after the login, when it has just the short start menu, and after one
// idle step, when the full company menu and the payroll modules are there.
TEST_F(MainPalkTest, TheOnlyCompanyOpensOnTheFirstIdleStepWithTheCompanyMenu) {
    TfmMainPalk& w = loggedIn();
    EXPECT_EQ(w.currentMenu(), TPalkMenu::AlgMenu);
    EXPECT_EQ(w.topMenuCaptions(), (QStringList{QStringLiteral("Süsteem"), QStringLiteral("Välju")}));
    EXPECT_EQ(w.panelText(0), QStringLiteral("Mari Maasikas"));
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    // Run by hand, so the test decides when the company is opened; up to this call the start menu
    // is still in place.
    w.AppIdle();
    ASSERT_EQ(w.currentMenu(), TPalkMenu::FirManu);
    EXPECT_TRUE(w.FirmaValitud);
    EXPECT_EQ(w.panelText(1), QStringLiteral("Demo OÜ"));
    EXPECT_EQ(w.windowTitle(), QStringLiteral("DEMO-Demo OÜ :: Orvantis Palk"));
    EXPECT_EQ(w.topMenuCaptions(), (QStringList{QStringLiteral("Süsteem"), QStringLiteral("Dokument"),
                                                QStringLiteral("Baasandmed"), QStringLiteral("Isikud"),
                                                QStringLiteral("Tööprotsess"), QStringLiteral("Aruanded"),
                                                QStringLiteral("Aknad"), QStringLiteral("Välju")}));
    EXPECT_FALSE(w.topMenuAction(QStringLiteral("miDokument"))->isEnabled());
    EXPECT_TRUE(w.topMenuAction(QStringLiteral("miTooprotsess"))->isEnabled());
    ASSERT_NE(modules->dmTooPalkFirma, nullptr);
    EXPECT_NE(modules->dmIsikuKaardid, nullptr);
    // The services carry a plain pointer to the object that modules owns, so the two have to
    // change together.
    EXPECT_EQ(w.services().tooPalkFirma, modules->dmTooPalkFirma.get());
    EXPECT_EQ(modules->MessageSender->CompanyCode, QStringLiteral("DEMO"));
    EXPECT_TRUE(dialogs.Messages().isEmpty()) << dialogs.Messages().join(u'\n').toStdString();
    EXPECT_EQ(w.PerioodiParams.FikseeritudValik, -1);
}

// A reader makes no period, also when the command is run directly.
TEST_F(MainPalkTest, AReaderMakesNoPeriod) {
    TfmMainPalk& w = withDemoCompany();
    ASSERT_EQ(w.currentMenu(), TPalkMenu::FirManu);
    w.Lugeja = 1;
    // The handler is called directly, so the refusal has to come from the command itself and not
    // from a disabled menu item.
    w.Uuspalgaperiood1Click();
    // The demo's 14 periods, none added.
    EXPECT_EQ(periodCount(), 14);
    // The refusal is silent: no question was asked and no message shown.
    EXPECT_TRUE(dialogs.Recorded().isEmpty());
}

// The user's right for the company is taken away before the start. The idle step then reports it
// and leaves the start menu in place, and no payroll module is made.
TEST_F(MainPalkTest, WithoutPayrollAccessNoCompanyIsOpened) {
    execAsOwner(
        sysCentral,
        {QStringLiteral("UPDATE KASUTAJA_FIRMAD SET PALGAMOODULI_KASUTUS = 0 WHERE KASUTAJA = 'DEMO'")});
    TfmMainPalk& w = withDemoCompany();
    EXPECT_EQ(w.currentMenu(), TPalkMenu::AlgMenu);
    EXPECT_EQ(dialogs.Messages(),
              QStringList{QStringLiteral("JUURDEPÄÄS KEELATUD: kasutajaõigused puuduvad")});
    EXPECT_EQ(modules->dmTooPalkFirma, nullptr);
}

// Unlike a missing user right, the company's own switch does not stop the opening: the company
// menu comes up and the one trace is the warning.
TEST_F(MainPalkTest, APayrollModuleSwitchedOffOnlyWarns) {
    execAsOwner(sysCentral, {QStringLiteral("UPDATE FIRMAD SET KASUTA_PALK = 0 WHERE FIR_KOOD = 'DEMO'")});
    TfmMainPalk& w = withDemoCompany();
    EXPECT_EQ(w.currentMenu(), TPalkMenu::FirManu);
    EXPECT_EQ(dialogs.Messages(),
              QStringList{QStringLiteral("HOIATUS: Firma 'DEMO' palgamoodul ei ole sisse lülitatud!")});
}

TEST_F(MainPalkTest, TheNewPeriodCommandProposesTheNextMonthAndMakesIt) {
    TfmMainPalk& w = withDemoCompany();
    QAction* command = w.findMenuAction(QStringLiteral("Uus palgaperiood"));
    ASSERT_NE(command, nullptr);
    QString proposed;
    // The proposed dates are copied out before the Return, since the dialog has closed by the time
    // trigger returns.
    zq::test::whenModal([&](QWidget* dlg) {
        auto* d = qobject_cast<TdlgUusPalgaPeriood*>(dlg);
        ASSERT_NE(d, nullptr);
        proposed = zq::test::child<zq::db::TEditBtn>(d, QStringLiteral("edPPerAlgus"))->text() + u'|' +
                   zq::test::child<zq::db::TEditBtn>(d, QStringLiteral("edPPerLopp"))->text();
        QTest::keyClick(zq::test::child<zq::db::TEditBtn>(d, QStringLiteral("edPPerLopp")), Qt::Key_Return);
    });
    command->trigger();
    // The newest of the demo's 14 periods ends on 31.12.2026, so January 2027 is proposed and the
    // count becomes 15.
    EXPECT_EQ(proposed, QStringLiteral("01.01.2027|31.01.2027"));
    EXPECT_EQ(periodCount(), 15);
    EXPECT_EQ(selectAsOwner(sysFirma, QStringLiteral("SELECT MAX(P_PER_LOPP) FROM PALGA_PERIOODID")).toDate(),
              QDate(2027, 1, 31));
    EXPECT_TRUE(dialogs.Messages().isEmpty()) << dialogs.Messages().join(u'\n').toStdString();
}

// "Seaded" opens the payroll settings; only the administrator role may
// change them.
TEST_F(MainPalkTest, TheSettingsCommandOpensTheSettingsForTheAdministrator) {
    TfmMainPalk& w = withDemoCompany();
    QAction* command = w.findMenuAction(QStringLiteral("Seaded"));
    ASSERT_NE(command, nullptr);
    const auto& md = w.services().tooPalkFirma->MainData();
    // shown proves that the dialog came up. Without it a dialog that did not open would leave
    // editable false and pass for a user without the role.
    bool shown = false, editable = false;
    zq::test::whenModal([&](QWidget* dlg) {
        auto* d = qobject_cast<TdlgPalkSetupParams*>(dlg);
        ASSERT_NE(d, nullptr);
        shown = true;
        editable = zq::test::child<QPushButton>(d, QStringLiteral("btOk"))->isEnabled();
        // Left without saving, so the settings stay as they were.
        d->reject();
    });
    command->trigger();
    EXPECT_TRUE(shown);
    // The administrator role is the program's setting, REZUZO by default.
    EXPECT_EQ(editable, md.RoleName() == QStringLiteral("REZUZO")) << md.RoleName().toStdString();
}

// The deductions list is one window: the command again brings it forward.
TEST_F(MainPalkTest, TheDeductionsCommandOpensOneList) {
    TfmMainPalk& w = withDemoCompany();
    QAction* command = w.findMenuAction(QStringLiteral("Isikute kinnipidamiste kirjeldused"));
    ASSERT_NE(command, nullptr);
    command->trigger();
    command->trigger();
    // The windows are counted as children of the main window, so a second list would be found even
    // if it were hidden.
    EXPECT_EQ(w.findChildren<TfmKinniPidamised*>().size(), 1);
    EXPECT_TRUE(dialogs.Messages().isEmpty()) << dialogs.Messages().join(u'\n').toStdString();
}

// Confirms December through the list and the question, then starts to withdraw the confirmation
// and cancels. The flag in the database is read after both steps.
TEST_F(MainPalkTest, ConfirmingPicksAnUnconfirmedPeriodAndAsks) {
    TfmMainPalk& w = withDemoCompany();
    // Return goes to whatever has the focus in the list, or to the list itself if nothing has, and
    // takes the current row.
    zq::test::whenModal([](QWidget* list) {
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : list, Qt::Key_Return);
    });
    dialogs.Answer(DialogAnswer::Ok, QStringLiteral("Kinnitame palgaperioodi 01.12.2026-31.12.2026?"));
    w.findMenuAction(QStringLiteral("Kinnita palgaperiood"))->trigger();
    EXPECT_TRUE(dialogs.Problems().isEmpty()) << dialogs.Problems().join(u'\n').toStdString();
    // Period 2 is December 2026, the one named in the question.
    EXPECT_EQ(selectAsOwner(sysFirma,
                            QStringLiteral("SELECT P_PER_LOPETATUD FROM PALGA_PERIOODID WHERE P_PER_ID = 2"))
                  .toInt(),
              1);
    // The periods dataset is shared by the whole company module; a filter left on it would hide
    // periods from its other users.
    EXPECT_FALSE(modules->dmTooPalkFirma->quPalgaPerioodid().isFiltered());

    // Withdrawing offers only the confirmed ones; Cancel changes nothing.
    zq::test::whenModal([](QWidget* list) {
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : list, Qt::Key_Return);
    });
    // December can be picked here because it was confirmed just above. The picking goes through,
    // and it is the question that is cancelled.
    dialogs.Answer(DialogAnswer::Cancel,
                   QStringLiteral("Võtame palgaperioodi 01.12.2026-31.12.2026 kinnitatuse maha?"));
    w.findMenuAction(QStringLiteral("Võta palgaperioodi kinnitus maha"))->trigger();
    EXPECT_TRUE(dialogs.Problems().isEmpty()) << dialogs.Problems().join(u'\n').toStdString();
    EXPECT_EQ(selectAsOwner(sysFirma,
                            QStringLiteral("SELECT P_PER_LOPETATUD FROM PALGA_PERIOODID WHERE P_PER_ID = 2"))
                  .toInt(),
              1);
}

// The calculation card's window only, installed when the test says.
struct PalgaArvestKaardiAken : zq::payroll::TPalkDokumendiAknad {
    // Empty until the test sets it, which stands for a program without this window.
    std::function<QWidget*(int id, int version)> ava;
    // Has to be asked before palgaArvestKaart: that method calls ava without a check, and calling
    // an empty std::function throws.
    bool avab(const QString& objekt) const override { return ava && objekt == QLatin1String("PALGA_AK"); }
    QWidget* palgaArvestKaart(int id, int version) override { return ava(id, version); }
    // This and the methods below just complete the interface; avab refuses their objects.
    QWidget* palgaOrder(int, int) override { return nullptr; }
    QWidget* isikuKaart(int, int) override { return nullptr; }
    int isikuKaardiVersioon(int, zq::db::Transaction&) override { return 0; }
};

TEST_F(MainPalkTest, LinkRequestsAreTakenOnlyForInstalledWindowsWithIntegerKeys) {
    PalgaArvestKaardiAken aknad;
    // Set before the main window is made, because the window is given this pointer in its
    // constructor.
    dokumendiAknad = &aknad;
    TfmMainPalk& w = withDemoCompany();
    const auto link = [](const char* object, const char* params) {
        return zq::ipc::BuildLink(QStringLiteral("TASURO"), QStringLiteral("DEMO"),
                                  QString::fromLatin1(object), QString::fromLatin1(params), true);
    };
    // The same link is accepted further down. Here it is refused because ava is still empty, so
    // the window asks each time and does not remember the answer.
    EXPECT_FALSE(w.isKnownLink(link("PALGA_AK", "PALGA_AK_NR=1")));
    QList<std::pair<int, int>> opened;
    // Records the key and version asked for. The main window is returned merely as a widget that
    // exists.
    aknad.ava = [&](int id, int version) -> QWidget* {
        opened.append({id, version});
        return &w;
    };
    struct Case {
        const char* object;
        const char* params;
        bool taken;
    };
    // A link is taken when the object has a window and its own key parameter holds a positive
    // whole number. So "x1", 0 and a parameter of another name are refused, and so are the objects
    // that avab does not offer.
    const Case cases[] = {
        {"PALGA_AK", "PALGA_AK_NR=1", true},
        {"PALGA_AK", "PALGA_AK_NR=x1", false},
        {"PALGA_AK", "PALGA_AK_NR=0", false},
        {"PALGA_AK", "MUU=1", false},
        {"PALGAORDER", "PALGAORDERI_NR=1", false},
        {"ISIKU_KAART", "I_K_ID=1", false},
        {"LDOK", "DOK_NR=1", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(w.isKnownLink(link(c.object, c.params)), c.taken) << c.object << "?" << c.params;

    // A key of 0 is dropped without a word, while 99 is a valid key with no card behind it and
    // gets a message. Neither reaches the opener.
    w.AvaLingiObjekt(QStringLiteral("PALGA_AK"), {QStringLiteral("PALGA_AK_NR=0")});
    EXPECT_TRUE(dialogs.Messages().isEmpty());
    w.AvaLingiObjekt(QStringLiteral("PALGA_AK"), {QStringLiteral("PALGA_AK_NR=99")});
    EXPECT_EQ(dialogs.Messages(), QStringList{QStringLiteral("Viga: Ei leia palga arvestuskaarti nr 99")});
    EXPECT_TRUE(opened.isEmpty());
    // A request waits for the idle step, then opens the card's newest version.
    w.LinkReceived(QStringLiteral("KONTIVA2"), QStringLiteral("DEMO"), link("PALGA_AK", "PALGA_AK_NR=1"));
    // Receiving the link just stores it in OotelLink; nothing opens while the message is being
    // handled.
    EXPECT_TRUE(opened.isEmpty());
    w.AppIdle();
    EXPECT_EQ(opened, (QList<std::pair<int, int>>{{1, 1}}));
    // Emptied once served, or the next idle step would open the card again.
    EXPECT_TRUE(w.OotelLink.isEmpty());
    // A request for another company is dropped.
    w.LinkReceived(QStringLiteral("KONTIVA2"), QStringLiteral("X"),
                   zq::ipc::BuildLink(QStringLiteral("TASURO"), QStringLiteral("MUU"),
                                      QStringLiteral("PALGA_AK"), QStringLiteral("PALGA_AK_NR=1"), true));
    w.AppIdle();
    // Still the one card from before: the link names company MUU while DEMO is open.
    EXPECT_EQ(opened.size(), 1);
}

TEST_F(MainPalkTest, ClosingAsksAndChoosingAnotherCompanyFreesThePayrollModules) {
    TfmMainPalk& w = withDemoCompany();
    dialogs.Answer(DialogAnswer::No, QStringLiteral("Kas soovid töö lõpetada?"));
    // close() returns false when the question is answered No, and the window stays.
    EXPECT_FALSE(w.close());
    EXPECT_TRUE(w.isVisible());
    // The choice dialog is cancelled: no company is left open.
    zq::test::ModalDriver driver([](QWidget* dlg) { QTest::keyClick(dlg, Qt::Key_Escape); });
    // The open company is closed before the choice is made, so Escape in the dialog leads back to
    // the start menu and not to the demo company.
    w.findMenuAction(QStringLiteral("Vali firma"))->trigger();
    EXPECT_EQ(w.currentMenu(), TPalkMenu::AlgMenu);
    EXPECT_EQ(w.panelText(1), QStringLiteral("firma pole aktiivne"));
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Orvantis Palk"));
    EXPECT_EQ(modules->dmTooPalkFirma, nullptr);
    // Cleared together with the module; otherwise the services would point to a destroyed object.
    EXPECT_EQ(w.services().tooPalkFirma, nullptr);
    dialogs.Answer(DialogAnswer::Yes, QStringLiteral("Kas soovid töö lõpetada?"));
    EXPECT_TRUE(w.close());
    EXPECT_TRUE(dialogs.Problems().isEmpty()) << dialogs.Problems().join(u'\n').toStdString();
}

// The period's schedules are generated for the persons chosen in the
// parameters dialog; working time is copied from them after the question.
TEST_F(MainPalkTest, SchedulesAndWorkingTimeOfAPeriodFromTheMenu) {
    TfmMainPalk& w = withDemoCompany();
    QAction* generate = w.findMenuAction(QStringLiteral("Genereeri perioodi töögraafikud"));
    QAction* copy = w.findMenuAction(QStringLiteral("Kopeeri tööajad töögraafikust"));
    ASSERT_NE(generate, nullptr);
    ASSERT_NE(copy, nullptr);
    // The period dialog takes December, the unconfirmed period, and its OK.
    const auto pickAndConfirm = [](QWidget* modal) {
        // One handler serves both kinds of dialog in these commands: the parameters dialog gets
        // its period and a click on OK, and any other modal, such as a list of persons, gets a
        // Return.
        if (auto* params = qobject_cast<TdlgPPerArvutParams*>(modal)) {
            // The period is handed over directly, without going through the period list; its key
            // and dates are those of the demo's December.
            params->ValiPeriood(
                {2, QStringLiteral("01.12.2026-31.12.2026"), QDate(2026, 12, 1), QDate(2026, 12, 31), false});
            QTest::mouseClick(zq::test::child<QPushButton>(params, QStringLiteral("btOk")), Qt::LeftButton);
        } else {
            QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : modal,
                            Qt::Key_Return);
        }
    };
    {
        // The driver lives just for this command, so it cannot answer dialogs of the later steps.
        zq::test::ModalDriver driver(pickAndConfirm);
        generate->trigger();
    }
    EXPECT_TRUE(dialogs.Problems().isEmpty()) << dialogs.Problems().join(u'\n').toStdString();
    const auto countOf = [this](const char* sql) {
        return selectAsOwner(sysFirma, QString::fromLatin1(sql)).toInt();
    };
    // One row per working day: December 2026 has 23 weekdays, and the holidays of 24 and 25
    // December fall on a Thursday and a Friday, which leaves 21.
    EXPECT_EQ(countOf("SELECT COUNT(*) FROM TOOGRAAFIK WHERE I_K_ID = 1 AND TG_ALGUS >= '2026-12-01'"), 21);

    // No: nothing is copied.
    dialogs.Answer(DialogAnswer::No, QStringLiteral("Kopeerime isikute töögraafikud tegelikuks tööajaks?"));
    // No driver is active here, so the No has to end the command before the parameters dialog
    // opens.
    copy->trigger();
    EXPECT_EQ(countOf("SELECT COUNT(*) FROM TOOAEG"), 0);
    dialogs.Answer(DialogAnswer::Yes, QStringLiteral("Kopeerime isikute töögraafikud tegelikuks tööajaks?"));
    {
        zq::test::ModalDriver driver(pickAndConfirm);
        copy->trigger();
    }
    EXPECT_TRUE(dialogs.Problems().isEmpty()) << dialogs.Problems().join(u'\n').toStdString();
    // Two pieces a day around the lunch break.
    EXPECT_EQ(countOf("SELECT COUNT(*) FROM TOOAEG WHERE I_K_ID = 1"), 42);
}

} // namespace
