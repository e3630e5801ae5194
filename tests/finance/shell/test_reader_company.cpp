/*
 * Takes a user with the reader flag into the demo company in three ways and checks what it gets:
 * through the main data modules, through a background command, and through the main window with
 * its menus. The fixture adds the user before each test. Where a test drives the modules or the
 * window itself, the login comes first and the company is opened after it; only then is the role
 * read. The modules ask for ACCOUNTANT when opening and must still end up with LUGEJA.
 */
#include "tests/finance/shell/finance_shell_fixture.h"

#include "core/ipc/linkchannel.h"
#include "finance/banking/zt5com.h"
#include "ledger/ladumaindata/ladumaindata.h"
#include "ledger/partners/partnerdata.h"
#include "shell/common/cmdhandler.h"
#include "shell/common/fzqpasword.h"
#include "tests/support/child_widget.h"
#include "tests/support/modal_dialogs.h"

#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QUuid>

using namespace zq::finance;
using namespace zq::ipc;
using zq::banking::TdmZT5Com;
using namespace zq::ledger;
using namespace zq::maindata;
using namespace zq::shell;

namespace {

using zq::test::execAsOwner;
using zq::test::FinanceShellTest;

// A user with the reader flag on the demo company: the central and the
// company database let it in only under their read-only roles.
class ReaderCompanyTest : public FinanceShellTest {
protected:
    void SetUp() override {
        FinanceShellTest::SetUp();
        // The name is stored in capitals while the tests log in as "lugeja1", so a successful
        // login also shows that case does not matter.
        addUser(QStringLiteral("LUGEJA1"), QStringLiteral("LUGEJA"), QStringLiteral("ACCOUNTANT"), 1);
    }
};

// Separators and hidden actions are left out, because a hidden entry is still in the menu's action
// list although the user does not see it. A null menu gives an empty list, so a menu that is not
// found fails the checks for expected entries instead of crashing.
QStringList actionTexts(const QMenu* menu) {
    QStringList out;
    if (menu)
        for (const QAction* a : menu->actions())
            if (!a->isSeparator() && a->isVisible())
                out << a->text();
    return out;
}

TEST_F(ReaderCompanyTest, TheMainDataModulesOpenTheCompanyUnderTheReadOnlyRole) {
    {
        TdmMainData base;
        ASSERT_EQ(base.Login(QStringLiteral("lugeja1"), QString(), QString()), LoginResult::Ok);
        base.OpenFirma(QStringLiteral("DEMO"), {}, {}, QStringLiteral("ACCOUNTANT"));
        EXPECT_TRUE(base.isFirmaOpen());
        EXPECT_EQ(base.RoleName(), QStringLiteral("LUGEJA"));
    }
    for (const TZQProgram program : {TZQProgram::Finance, TZQProgram::Warehouse, TZQProgram::Payroll}) {
        // The trace adds the program's number to a failure, since the same checks run three times.
        SCOPED_TRACE(static_cast<int>(program));
        TdmZQMainData m(nullptr, program);
        ASSERT_EQ(m.Login(QStringLiteral("lugeja1"), QString(), QString()), LoginResult::Ok);
        m.OpenFirma(QStringLiteral("DEMO"), {}, {}, QStringLiteral("ACCOUNTANT"));
        ASSERT_TRUE(m.isFirmaOpen());
        EXPECT_EQ(m.RoleName(), QStringLiteral("LUGEJA"));
        // What the finance program reads right after the opening.
        zq::partners::TdmPartnerData partners(m);
        // Declared after the two objects it is built from, so it is destroyed before them.
        zq::ledger::TdmLaduMainData ladu(m, partners);
        EXPECT_NO_THROW(partners.AfterFinanceFirmaOpened());
    }
}

TEST_F(ReaderCompanyTest, TheFinanceProgramRunsACommandInTheCompanyOfAReader) {
    const QString command = QStringLiteral("KONTIVA2/DEMO/TEST_RETURN_VALUE?RETURN_VALUE=7");
    // The RETURN_VALUE of the command has to come back as the program's result: 7 here, and again
    // as RESULT=7 in the log.
    EXPECT_EQ(runProgram({QStringLiteral("-BACKGROUND"), QStringLiteral("-U:lugeja1"), "-C:" + command}), 7);
    EXPECT_EQ(logLines(),
              (QStringList{"COMMAND=" + command + " START", "COMMAND=" + command + " RESULT=7 Test Done"}));
}

// The reader's company gets the reader menus: reports and look-ups, no
// entries, no documents.
TEST_F(ReaderCompanyTest, AReaderSeesTheReaderMenus) {
    // The fixture's dm is replaced by a fresh finance module that nobody has logged in to. The
    // cast below is valid because this line has just created that type.
    dm = std::make_unique<TdmZQMainData>(nullptr, TZQProgram::Finance);
    auto* zq = static_cast<TdmZQMainData*>(dm.get());
    TdmZT5Com hub;
    // Eight hex digits of a new UUID make the channel name differ from run to run, so that tests
    // running side by side do not meet on it.
    TMessageSenderMrlTs channel(QStringLiteral("/x/ZQR") +
                                QUuid::createUuid().toString(QUuid::Id128).left(8));
    TfZQPasword loginDialog;
    TfmMain w(TfmMain::Services{zq, &hub, &channel, &loginDialog});
    {
        zq::test::ModalDriver driver([](QWidget* dlg) {
            if (auto* login = qobject_cast<TfZQPasword*>(dlg)) {
                zq::test::child<QLineEdit>(login, QStringLiteral("edNimi"))
                    ->setText(QStringLiteral("lugeja1"));
                zq::test::child<QLineEdit>(login, QStringLiteral("edPassword"))->setText(QStringLiteral("x"));
                zq::test::child<QPushButton>(login, QStringLiteral("BitBtn1"))->click();
            } else {
                // An unexpected dialog fails the test and is closed, because left open it would
                // keep Login() waiting.
                ADD_FAILURE() << "unexpected dialog " << dlg->metaObject()->className();
                dlg->close();
            }
        });
        TCMDComandHandler handler({programFile}, programFile);
        ASSERT_TRUE(w.Login(handler));
    }
    ASSERT_TRUE(w.OpenFirma(QStringLiteral("DEMO"), true, false));
    EXPECT_EQ(zq->RoleName(), QStringLiteral("LUGEJA"));
    EXPECT_EQ(w.Lugeja, 1);
    EXPECT_EQ(w.currentMenu(), TMainMenuSet::LugejaMenyy);
    const QStringList top = w.topMenuCaptions();
    EXPECT_FALSE(top.contains(QStringLiteral("Kanded"))) << top.join(u',').toStdString();
    const QStringList reports = actionTexts(w.findChild<QMenu*>(QStringLiteral("miLAruanded")));
    EXPECT_TRUE(reports.contains(QStringLiteral("Päevaraamat"))) << reports.join(u',').toStdString();
    EXPECT_TRUE(reports.contains(QStringLiteral("Käibeandmik")));
    // The payables report under the reader's own name, once.
    EXPECT_EQ(reports.count(QStringLiteral("Hankijatele võlad ja ettemaksud")), 1)
        << reports.join(u',').toStdString();
    EXPECT_FALSE(reports.contains(QStringLiteral("Tarnijatele võlad ja ettemaksud")));
    const QStringList baseData = actionTexts(w.findChild<QMenu*>(QStringLiteral("miLBaasAndmed")));
    EXPECT_TRUE(baseData.contains(QStringLiteral("Pangad"))) << baseData.join(u',').toStdString();
    // Nothing on the way from login to the menus may have shown the user a message.
    EXPECT_EQ(dialogs.Messages(), QStringList());
}

} // namespace
