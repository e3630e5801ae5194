// "Kanded" → "Impordid" → "Pangaväljavõtete import vahetabeli kaudu" of the
// finance program's company menu: the company's one statement import
// description is taken without asking and its statement is staged through
// the signed test plug-in.

#include "tests/finance/payments/camt_writer.h"
#include "tests/finance/shell/finance_shell_fixture.h"
#include "tests/ledger/maindata/test_zqmaindata_fixture.h"

#include "core/ipc/linkchannel.h"
#include "finance/desktop/kanneimport_run.h"
#include "finance/shell/main_menu_imports.h"
#include "shell/common/fzqpasword.h"
#include "tests/support/child_widget.h"
#include "tests/support/window_services.h"
#include "ui/lookup/otsija.h"

#include <QAction>
#include <QDir>
#include <QMenu>
#include <QUuid>

#include <gtest/gtest.h>

using namespace zq::finance;
using namespace zq::ipc;
using zq::banking::TdmZT5Com;
using namespace zq::ledger;
using namespace zq::shell;

namespace zq::test {
namespace {

// Handler for the modal login: it fills in the password dialog and accepts it. For a window of
// another class the cast gives null and nothing is done.
void loginAsDemo(QWidget* w) {
    if (auto* dlg = qobject_cast<TfZQPasword*>(w)) {
        zq::test::child<QLineEdit>(dlg, QStringLiteral("edNimi"))->setText(QStringLiteral("demo"));
        zq::test::child<QLineEdit>(dlg, QStringLiteral("edPassword"))->setText(QStringLiteral("x"));
        zq::test::child<QPushButton>(dlg, QStringLiteral("BitBtn1"))->click();
    }
}

// Prepares a company with two import definitions on one signed plug-in, then logs a real main
// window in to it. The order matters: the database rows and the public key are in place before the
// data module is created and the company opens, and the lookup module is built last on the new
// data module.
class PvvImportMenuTest : public FinanceShellTest {
protected:
    void SetUp() override {
        FinanceShellTest::SetUp();
        // A fresh key pair per test. The private half signs the plug-in below and the public half
        // goes into the program's ini file, so the two belong together.
        const TestKeyPair key = makeEd25519Key();
        // An ini value takes one line, so the line breaks of the PEM text are written as a
        // backslash and an n.
        zq::util::TUTF8IniFile(iniPath).WriteString(
            QStringLiteral("Main"), QStringLiteral("UpdatePublicKey"),
            QString::fromLatin1(key.publicPem).replace(u'\n', QStringLiteral("\\n")));
        const QByteArray content = ReadAll(QStringLiteral(ZQ_TEST_CAMT_PLUGIN));
        // The signature is made over a message that includes the file name as well as the content.
        // DLL_NAME in the row below must therefore be the same name.
        const QByteArray sig = zq::maindata::signContent(
            importPluginSignedMessage(QStringLiteral("zq_camt_import.so"), content), key.privatePem);
        execAsOwner(
            sysCentral,
            {QStringLiteral("INSERT INTO IMP_DLL (DLL_ID, DLL_NAME, DLL_BIN, DLL_VERSION, DLL_SIGNATURE) "
                            "VALUES ('7', 'zq_camt_import.so', :BIN, 1, :SIG)")},
            QVariantMap{{QStringLiteral("BIN"), content}, {QStringLiteral("SIG"), sig}});
        // Both definitions use plug-in 7 and differ in PVV_VAHETABEL: 50 stages statements, 51
        // posts at once. Just 50 gets a row in IMP_TEHINGUD, and the second test relies on 51
        // having none.
        execAsOwner(
            sysFirma,
            {QStringLiteral("INSERT INTO IMP_DEFS (IMP_DEF_ID, IMP_DEF_NIMI, DLL_ID, PVV_VAHETABEL) VALUES "
                            "(50, 'Pangaväljavõte', 7, 1)"),
             QStringLiteral("INSERT INTO IMP_DEFS (IMP_DEF_ID, IMP_DEF_NIMI, DLL_ID, PVV_VAHETABEL) VALUES "
                            "(51, 'Müügiarvete import', 7, 0)"),
             QStringLiteral(
                 "INSERT INTO IMP_TEHINGUD (IMP_DEF_ID, IMP_TEH_ID, SYS_NIMI) VALUES (50, 1, '')")});
        // Only the path is fixed here and passed on through the environment. The tests write the
        // file themselves before they trigger an import.
        statementFile = folder.file(QStringLiteral("statement.xml"));
        qputenv("ZQ_TEST_CAMT_FILE", statementFile.toUtf8());

        // Eight characters of a new UUID in the name keep test runs side by side from meeting on
        // one channel.
        channel = std::make_unique<TMessageSenderMrlTs>(QStringLiteral("/x/ZQP") +
                                                        QUuid::createUuid().toString(QUuid::Id128).left(8));
        // Frees the old data module first. With the assignment alone the new one would be
        // constructed while the old one still lived.
        dm.reset();
        dm = std::make_unique<TdmZQMainData>(nullptr, TZQProgram::Finance);
        // The shared services must point at the new module before the main window receives them.
        windows.services.dmMainData = dm.get();
        window = std::make_unique<TfmMain>(TfmMain::Services{static_cast<TdmZQMainData*>(dm.get()), &hub,
                                                             channel.get(), &loginDialog, &windows.services});
        // Has to exist before Login, which shows the password dialog modally and would otherwise
        // wait for a user.
        ModalDriver driver(loginAsDemo);
        TCMDComandHandler handler({programFile}, programFile);
        ASSERT_TRUE(window->Login(handler));
        // Called by hand in place of an idle event loop. The company must be open once it returns.
        window->AppIdle();
        ASSERT_TRUE(dm->isFirmaOpen());
        // Keeps the plug-in directory inside the test's own folder, away from that of a real
        // program.
        const QString programDir = folder.file(QStringLiteral("program"));
        QDir().mkpath(programDir);
        static_cast<TdmZQMainData&>(*dm).PluginDir = programDir;
        otsija = std::make_unique<zq::lookup::TdmOtsija>(static_cast<TdmZQMainData&>(*dm));
        windows.services.dmOtsija = otsija.get();
    }
    void TearDown() override {
        // The window was given pointers to the data module, the channel and the dialog, so it goes
        // before them.
        window.reset();
        otsija.reset();
        // The environment belongs to the whole process, so a value left behind would reach the
        // tests that run later.
        qunsetenv("ZQ_TEST_CAMT_FILE");
        FinanceShellTest::TearDown();
    }

    // The window receives addresses of the members declared above it. As members are destroyed in
    // reverse order, these outlive it even if TearDown has not released it.
    TdmZT5Com hub;
    std::unique_ptr<TMessageSenderMrlTs> channel;
    TfZQPasword loginDialog;
    WindowServicesSet windows;
    std::unique_ptr<TfmMain> window;
    std::unique_ptr<zq::lookup::TdmOtsija> otsija;
    QString statementFile;
};

TEST_F(PvvImportMenuTest, TheOnlyStatementDescriptionIsStaged) {
    QAction* imports = window->findMenuAction(QStringLiteral("Impordid"));
    ASSERT_NE(imports, nullptr);
    ASSERT_NE(imports->menu(), nullptr);
    // Stays null if no item has the caption, and the assertion below then stops the test before
    // the pointer is used.
    QAction* action = nullptr;
    for (QAction* a : imports->menu()->actions())
        if (a->text() == QStringLiteral("Pangaväljavõtete import vahetabeli kaudu"))
            action = a;
    ASSERT_NE(action, nullptr);
    ASSERT_TRUE(action->isVisible());
    CamtEntry e;
    // The mark by which the staged row is found in PVV_READ afterwards.
    e.ref = QStringLiteral("M-1");
    e.amount = QStringLiteral("12.00");
    e.party = QStringLiteral("Ostja AS");
    writeCamt(statementFile, {{QStringLiteral("EE382200221020145685"),
                               QStringLiteral("HABAEE2X"),
                               QStringLiteral("2026-03-03T08:15:00"),
                               {e}}});
    // The one answer prepared is the comment of the import session. As 50 is the only staging
    // definition, no choice between descriptions is expected, and an unplanned question would have
    // no answer here.
    dialogs.answerInput(QStringLiteral("märtsi väljavõte"),
                        QStringLiteral("Sisestage imporditoimingu selgitus"));
    action->trigger();
    EXPECT_EQ(dialogs.Problems(), QStringList());
    EXPECT_EQ(
        selectAsOwner(sysFirma, QStringLiteral("SELECT COUNT(*) FROM PVV_READ WHERE PANGA_VIIDE = 'M-1'"))
            .toInt(),
        1);
    // The typed comment must have been stored with the session of definition 50.
    EXPECT_EQ(selectAsOwner(sysFirma, QStringLiteral("SELECT COMMENTS FROM IMP_SESS WHERE IMP_DEF_ID = 50"))
                  .toString(),
              QStringLiteral("märtsi väljavõte"));
}

// Every definition that posts at once has its own item under "Impordid"; a
// statement staging definition has none. Building the items again (the next
// company opening) replaces them.
TEST_F(PvvImportMenuTest, EachPostingDefinitionHasItsOwnItem) {
    QAction* imports = window->findMenuAction(QStringLiteral("Impordid"));
    ASSERT_NE(imports, nullptr);
    ASSERT_NE(imports->menu(), nullptr);
    // Reads the menu afresh on each call, so it can compare the items before and after they are
    // rebuilt.
    auto captions = [&] {
        QStringList out;
        for (QAction* a : imports->menu()->actions())
            out << a->text();
        return out;
    };
    // The text import is always the first item.
    const QStringList expected{QStringLiteral("ZQ1 stiilis import"),
                               QStringLiteral("Pangaväljavõtete import vahetabeli kaudu"),
                               QStringLiteral("Müügiarvete import")};
    EXPECT_EQ(captions(), expected);
    // Building onto a filled menu must not append. Were the old items kept, the definition's item
    // would appear twice.
    BuildImportMenu(*window);
    EXPECT_EQ(captions(), expected);

    // The item runs its own definition: it has no mapping rows yet.
    writeCamt(statementFile, {{QStringLiteral("EE382200221020145685"),
                               QStringLiteral("HABAEE2X"),
                               QStringLiteral("2026-03-03T08:15:00"),
                               {}}});
    // By the order checked above, the last item is the one of definition 51.
    imports->menu()->actions().last()->trigger();
    EXPECT_EQ(dialogs.Problems(), QStringList());
    // Asserted because back() on an empty list is undefined.
    ASSERT_FALSE(dialogs.Recorded().isEmpty());
    EXPECT_EQ(dialogs.Recorded().back().text, QStringLiteral("VIGA: Imporditehingud kirjeldamata !"));
    // The caption is the definition's own name, which shows that the item ran definition 51 and
    // not 50.
    EXPECT_EQ(dialogs.Recorded().back().caption, QStringLiteral("Müügiarvete import"));
}

} // namespace
} // namespace zq::test
