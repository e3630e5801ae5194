// The payroll program's base-data commands open the register lists of the
// open company, and the payroll broker picks from the same lists: the main
// window offscreen, the lists driven with real keys.

#include "core/ipc/linkchannel.h"
#include "ledger/maindata/zqmaindata.h"
#include "payroll/calc/otsijapalk.h"
#include "payroll/calc/toopalkfirma.h"
#include "payroll/registers_ui/fmisikutetoograafikukirjeldused.h"
#include "payroll/registers_ui/fmpalgakonstandid.h"
#include "payroll/registers_ui/fmpuhkuseliik.h"
#include "payroll/registers_ui/fmtlpeatumliigid.h"
#include "payroll/registers_ui/fmtoograafikukirjeldused.h"
#include "payroll/registers_ui/fmtootasuliigid.h"
#include "payroll/registers_ui/fmtooteyhikud.h"
#include "payroll/registers_ui/fmtooyhikud.h"
#include "payroll/registers_ui/fmvtpkorr.h"
#include "payroll/shell_ui/fmmainpalk.h"
#include "payroll/shell_ui/tasuro_program.h"
#include "shell/common/fzqpasword.h"
#include "tests/payroll/shell_ui/payroll_shell_fixture.h"
#include "tests/support/child_widget.h"
#include "tests/support/grid_headers.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTest>
#include <QUuid>

#include <gtest/gtest.h>

using namespace zq::payroll;

namespace {

// Runs the payroll main window offscreen with the demo company open and opens its register lists
// two ways: through menu commands and through the payroll broker's LookupByKind. Each test first
// calls withDemoCompany, which builds the modules, logs in and keeps them all in the modules
// member. A list opened modally holds up the call that opened it, so a ModalDriver is set up
// beforehand and its lambda works the list with keys or clicks. Results go out through captured
// locals and are compared once the call has returned. TearDown drops the modules before the base
// fixture is taken down.
class PalkRegistridMenuTest : public zq::test::PayrollShellTest {
protected:
    // The windows and data modules go first, while what the base fixture set up still stands; the
    // other order would leave them alive past it.
    void TearDown() override {
        modules.reset();
        PayrollShellTest::TearDown();
    }
    // The modules as the start-up makes them, the demo company open.
    TfmMainPalk& withDemoCompany() {
        modules = std::make_unique<TTasuroModules>();
        TTasuroModules& m = *modules;
        // Eight hex digits of a fresh UUID end the name, so two test runs side by side practically
        // never get the same one.
        m.MessageSender = std::make_unique<zq::ipc::TMessageSenderMrlTs>(
            QStringLiteral("/x/ZQR") + QUuid::createUuid().toString(QUuid::Id128).left(8));
        // The window is built with the message sender alone. The data module, login dialog and
        // window services do not exist for it yet and are put in through services() further down,
        // all before Login is called.
        m.fmMainPalk =
            std::make_unique<TfmMainPalk>(TfmMainPalk::Services{nullptr, m.MessageSender.get()}, &m);
        m.dmZQMainData =
            std::make_unique<zq::ledger::TdmZQMainData>(nullptr, zq::ledger::TZQProgram::Payroll);
        m.windows.dmMainData = m.dmZQMainData.get();
        m.fZQPasword = std::make_unique<zq::shell::TfZQPasword>();
        TfmMainPalk& w = *m.fmMainPalk;
        w.services().mainData = m.dmZQMainData.get();
        w.services().loginDialog = m.fZQPasword.get();
        w.services().windows = &m.windows;
        {
            // The driver must exist before Login, which does not return until its dialog is
            // answered. The inner scope ends it again, so these login answers cannot reach a
            // dialog that a test opens later.
            zq::test::ModalDriver driver(
                zq::test::loginAnswers({{QStringLiteral("demo"), QStringLiteral("x")}}));
            // EXPECT and not ASSERT, because a fatal assertion returns without a value and this
            // helper returns a reference. A failed login is recorded and the helper runs on.
            EXPECT_TRUE(w.Login(nullptr));
        }
        w.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&w));
        // The idle step is run directly, so the tests do not wait for the event loop to come round
        // to it.
        w.AppIdle();
        return w;
    }
    // Empties the field, types the text one character at a time and finishes with Return. Each
    // character is sent as the text of an unknown key, so letters with no key code of their own in
    // the test, such as "ö", still arrive as typed text.
    static void typeAndEnter(QLineEdit* edit, const QString& text) {
        edit->setFocus();
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Delete);
        for (const QChar ch : text)
            QTest::sendKeyEvent(QTest::Click, edit, Qt::Key_unknown, QString(ch), Qt::NoModifier);
        QTest::keyClick(edit, Qt::Key_Return);
    }
    // Collects one column over all the rows now in the data set. It moves the cursor and leaves it
    // at the end, so a caller that needs a certain row must find it again. Values are trimmed, so
    // padding blanks do not spoil a comparison.
    static QStringList codes(zq::db::DataSet& ds, const char* field) {
        QStringList out;
        for (ds.first(); !ds.eof(); ds.next())
            out << ds.value(QString::fromLatin1(field)).toString().trimmed();
        return out;
    }
    std::unique_ptr<TTasuroModules> modules;
};

// Counts top-level windows of class T, hidden ones too, so 0 means the window was destroyed and
// not merely closed out of sight. A list inside the MDI area has a parent and is not counted here.
template <class T> int openWindowsOf() {
    int n = 0;
    for (QWidget* top : QApplication::topLevelWidgets())
        n += qobject_cast<T*>(top) ? 1 : 0;
    return n;
}

TEST_F(PalkRegistridMenuTest, TheBaseDataCommandsOpenTheirListsOnThePayrollTransaction) {
    TfmMainPalk& w = withDemoCompany();
    ASSERT_EQ(w.currentMenu(), TPalkMenu::FirManu);
    EXPECT_TRUE(w.topMenuCaptions().contains(QStringLiteral("Baasandmed")));
    // Taken only after withDemoCompany has returned: the helper does not fill dmTooPalkFirma
    // itself.
    TdmTooPalkFirma& palk = *modules->dmTooPalkFirma;

    // Work units: the code typed finds its unit; Escape closes the list.
    QAction* yhikud = w.findMenuAction(QStringLiteral("Tööühikute liigid"));
    ASSERT_NE(yhikud, nullptr);
    QStringList seen;
    {
        // An ASSERT in this lambda leaves the lambda only, not the test. In that case seen stays
        // empty, and the comparison with TUND below the block fails as well.
        zq::test::ModalDriver driver([&](QWidget* modal) {
            auto* list = qobject_cast<TfmTooYhikud*>(modal);
            ASSERT_NE(list, nullptr);
            EXPECT_EQ(list->windowTitle(), QStringLiteral("Tööühikud"));
            // Compares addresses: the list must work in the very transaction of the payroll data
            // module, not in another one of its own.
            EXPECT_EQ(list->GetTransaction(), &palk.GetTransaction());
            EXPECT_TRUE(palk.quTooYhikud().isActive());
            typeAndEnter(zq::test::child<QLineEdit>(list, QStringLiteral("edKood")), QStringLiteral("tu"));
            // Read while the list is still open. Lower-case "tu" has to bring up the upper-case
            // code TUND and no other row.
            seen = codes(palk.quTooYhikud(), "TOO_YHIK_KOOD");
            QTest::keyClick(list, Qt::Key_Escape);
        });
        yhikud->trigger();
    }
    EXPECT_EQ(seen, QStringList{QStringLiteral("TUND")});
    EXPECT_EQ(openWindowsOf<TfmTooYhikud>(), 0);

    // Product units and the constants open the same way, each freed after.
    struct Case {
        const char* caption;
        const char* title;
    } cases[] = {{"Tooteühikud", "Tooteühikud"}, {"Palgamäärad", "Palgamäärad"}};
    for (const Case& c : cases) {
        // The captions are UTF-8 literals. Read as Latin-1, the two bytes of "ü" would become two
        // characters and no menu line would match.
        QAction* action = w.findMenuAction(QString::fromUtf8(c.caption));
        ASSERT_NE(action, nullptr) << c.caption;
        // Empty at the start of each round, so a command that opens no dialog fails the title
        // check instead of passing on the last round's title.
        QString title;
        {
            zq::test::ModalDriver driver([&](QWidget* modal) {
                title = modal->windowTitle();
                QTest::keyClick(modal, Qt::Key_Escape);
            });
            action->trigger();
        }
        EXPECT_EQ(title, QString::fromUtf8(c.title));
    }
    // Neither count can be negative, so a sum of 0 proves that both are 0.
    EXPECT_EQ(openWindowsOf<TfmTooteYhikud>() + openWindowsOf<TfmPalgaKonstandid>(), 0);
    EXPECT_TRUE(dialogs.Problems().isEmpty()) << dialogs.Problems().join(u'\n').toStdString();
}

// The broker opens the work units list on the row that fits the typed text. OK returns that row's
// key: "det" gives DETAIL, and "ötund", which is no beginning of the code, still gives TUND.
// Escape returns an empty string, even for "tu", which would fit TUND.
TEST_F(PalkRegistridMenuTest, TheBrokerPicksAWorkUnitByItsTypedCodeOrName) {
    withDemoCompany();
    TdmOtsijaPalk& broker = *modules->dmOtsijaPalk;
    struct Case {
        const char* typed;
        bool accept;
        const char* key;
    } cases[] = {{"det", true, "DETAIL"}, {"ötund", true, "TUND"}, {"tu", false, ""}};
    for (const Case& c : cases) {
        zq::ui::LookupRequest request;
        request.kind = int(TPalgaOtsinguLiik::TooYhik);
        request.searchText = QString::fromUtf8(c.typed);
        QString current;
        QString result;
        {
            zq::test::ModalDriver driver([&](QWidget* modal) {
                auto* list = qobject_cast<TfmTooYhikud*>(modal);
                ASSERT_NE(list, nullptr);
                // The current code is noted before the list is answered, as the pointer is of no
                // use after the lookup has returned.
                current = list->CurrentKood();
                if (c.accept)
                    QTest::mouseClick(zq::test::child<QPushButton>(*list, QStringLiteral("btOk")),
                                      Qt::LeftButton);
                else
                    QTest::keyClick(list, Qt::Key_Escape);
            });
            result = broker.LookupByKind(request);
        }
        EXPECT_EQ(result, QString::fromUtf8(c.key)) << c.typed;
        // Only an accepted pick compares the current row with the key. After Escape the expected
        // result is empty whatever row the list stood on.
        if (c.accept) {
            EXPECT_EQ(current, QString::fromUtf8(c.key)) << c.typed;
        }
    }
    EXPECT_TRUE(dialogs.Problems().isEmpty()) << dialogs.Problems().join(u'\n').toStdString();
}

// The classifier commands open their lists, the termination kinds only to
// look at; the corrections list is one window however often it is asked
// for; the broker picks a pay type from its list.
TEST_F(PalkRegistridMenuTest, TheClassifierAndCorrectionCommandsOpenTheirWindows) {
    TfmMainPalk& w = withDemoCompany();
    struct Case {
        const char* caption;
        const char* title;
        // Whether the list's btLias button is expected to be enabled; of the five lists only the
        // termination kinds have it off.
        bool addable;
    } cases[] = {{"Töölepingu peatumise liigid", "Töölepingu peatumise liigid", true},
                 {"Töölepingu lõpetamise liigid", "Töölepingu lõpetamise liigid", false},
                 {"Töötasu liigid", "Töötasude liigid", true},
                 {"Puhkuse liigid", "Puhkuseliigid", true},
                 {"Töögraafiku kirjeldused", "Töögraafiku kirjeldused", true}};
    for (const Case& c : cases) {
        QAction* action = w.findMenuAction(QString::fromUtf8(c.caption));
        ASSERT_NE(action, nullptr) << c.caption;
        QString title;
        // Stays false unless the window is a TfmListTransBaas with an enabled btLias, so the rows
        // expecting true check the window's base class too.
        bool addable = false;
        {
            zq::test::ModalDriver driver([&](QWidget* modal) {
                title = modal->windowTitle();
                if (auto* list = qobject_cast<zq::ui::TfmListTransBaas*>(modal))
                    addable = zq::test::child<QPushButton>(*list, QStringLiteral("btLias"))->isEnabled();
                QTest::keyClick(modal, Qt::Key_Escape);
            });
            action->trigger();
        }
        EXPECT_EQ(title, QString::fromUtf8(c.title));
        EXPECT_EQ(addable, c.addable) << c.caption;
    }
    EXPECT_EQ(openWindowsOf<TfmTooTasuLiigid>() + openWindowsOf<TfmTLPeatumLiigid>() +
                  openWindowsOf<TfmTLLopetamLiigid>() + openWindowsOf<TfmPuhkuseLiigid>() +
                  openWindowsOf<TfmTooGraafikuKirjeldused>(),
              0);

    QAction* korr = w.findMenuAction(QStringLiteral("Väljateenitud puhkuste korrektsioonid"));
    ASSERT_NE(korr, nullptr);
    // No ModalDriver here: the list opens inside the MDI area and trigger() returns at once. The
    // second call must lead to the window that is already there.
    korr->trigger();
    korr->trigger();
    int lists = 0;
    // The list is the inner widget of its subwindow, so the cast is made on sub->widget() and not
    // on sub.
    for (QMdiSubWindow* sub : w.findChild<QMdiArea*>()->subWindowList())
        lists += qobject_cast<TfmVtpKorr*>(sub->widget()) ? 1 : 0;
    EXPECT_EQ(lists, 1);
    w.findChild<QMdiArea*>()->closeAllSubWindows();

    // The assignments' list is one window however often it is asked for.
    QAction* graafikud = w.findMenuAction(QStringLiteral("Isikute töögraafiku kirjeldused"));
    ASSERT_NE(graafikud, nullptr);
    graafikud->trigger();
    graafikud->trigger();
    lists = 0;
    for (QMdiSubWindow* sub : w.findChild<QMdiArea*>()->subWindowList())
        lists += qobject_cast<TfmIsikuteTooGraafikuKirjeldused*>(sub->widget()) ? 1 : 0;
    EXPECT_EQ(lists, 1);
    w.findChild<QMdiArea*>()->closeAllSubWindows();

    zq::ui::LookupRequest request;
    request.kind = int(TPalgaOtsinguLiik::TooTasuLiik);
    // The beginning "pal" is enough to put the list on PALK, which OK then returns.
    request.searchText = QStringLiteral("pal");
    QString result;
    {
        zq::test::ModalDriver driver([&](QWidget* modal) {
            auto* list = qobject_cast<TfmTooTasuLiigid*>(modal);
            ASSERT_NE(list, nullptr);
            QTest::mouseClick(zq::test::child<QPushButton>(*list, QStringLiteral("btOk")), Qt::LeftButton);
        });
        result = modules->dmOtsijaPalk->LookupByKind(request);
    }
    EXPECT_EQ(result, QStringLiteral("PALK"));
    EXPECT_TRUE(dialogs.Problems().isEmpty()) << dialogs.Problems().join(u'\n').toStdString();
}

// Every kind the payroll broker can be asked for, with nothing typed: each
// list that opens shows captioned columns only, no key, STATE or blob column.
TEST_F(PalkRegistridMenuTest, EveryPickerShowsCaptionsAndNoInternalColumn) {
    withDemoCompany();
    TdmOtsijaPalk& broker = *modules->dmOtsijaPalk;
    // The helper calls the lambda with one kind after another and gathers the windows seen and
    // their problems. The key returned by the lookup is dropped, since only the look of the lists
    // matters.
    const zq::test::KindListsSeen seen = zq::test::listsOfEveryKind([&](int kind) {
        zq::ui::LookupRequest request;
        request.kind = kind;
        // With no search text, this asks for the list itself to be shown, so there is a window to
        // inspect.
        request.forceList = true;
        broker.LookupByKind(request);
    });
    EXPECT_TRUE(seen.problems.isEmpty()) << seen.problems.join(u'\n').toStdString();
    // An empty problem list would also result if nothing had opened, so three known titles must be
    // among the windows seen.
    for (const char* title : {"Palgaperioodid", "Töötasude liigid", "Tööühikud"})
        EXPECT_FALSE(seen.windows.filter(QString::fromUtf8(title)).isEmpty()) << title << " did not open";
}

} // namespace
