// The finance program's link commands: which links the channel takes, a
// subsystem's command added with one call, the entry opened by its number,
// and a report link copied from a window opening the same report again.

#include "tests/finance/shell/finance_shell_fixture.h"

#include "core/db/query.h"
#include "finance/desktop_ui/kanne_windows.h"
#include "finance/shell/link_commands.h"
#include "finance/shell/main_client_area.h"
#include "finance/statements_ui/fmkaibmik.h"
#include "finance/statements_ui/fmpeafil.h"
#include "tests/support/child_widget.h"
#include "ui/lookup/otsija.h"

#include <QAction>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

using namespace zq::finance;
using namespace zq::posting;
using namespace zq::ledger;
using namespace zq::test;

namespace {

TEST(FinanceLinkCommands, TheChannelTakesRegisteredObjectsWithTypedParametersOnly) {
    struct Case {
        const char* link;
        bool taken;
    } cases[] = {
        {"KONTIVA2/DEMO/KANNE?KANDE_NR=5", true},
        {"KONTIVA2/DEMO/KANNE?KANDE_NR=5)OR(1=1", false},
        {"KONTIVA2/DEMO/KANNE?KANDE_NR=5&MUU=1", false},
        {"KONTIVA2/DEMO/PAEVARAAMAT?KUUP_ALG=01.01.2026&KONTO_ALG=1000&", true},
        {"KONTIVA2/DEMO/KAIBEANDMIK?VAL_ERALDI=1&!LINK_TIITEL=Käibeandmik", true},
        {"KONTIVA2/DEMO/KAIBEANDMIK?BAD NAME=1", false},
        {"KONTIVA2/DEMO/KUSTUTA", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TfmMain::isKnownLink(QString::fromUtf8(c.link)), c.taken) << c.link;
}

// A subsystem registers its command where it stands; a second registration
// of the object takes the place of the first.
TEST(FinanceLinkCommands, ACommandIsRegisteredWithOneCallAndReplacedByItsObject) {
    const QString link = QStringLiteral("KONTIVA2/DEMO/PROOVIARUANNE?NR=3");
    EXPECT_FALSE(TfmMain::isKnownLink(link));
    QStringList ran;
    // What runs is seen by the test with a window.
    EXPECT_TRUE(RegisterLinkCommand(QStringLiteral("PROOVIARUANNE"),
                                    [&](TfmMain&, const QStringList&) { ran << QStringLiteral("esimene"); },
                                    {{QStringLiteral("NR"), zq::ipc::TLinkParamType::Integer}}));
    EXPECT_TRUE(TfmMain::isKnownLink(link));
    EXPECT_FALSE(TfmMain::isKnownLink(QStringLiteral("KONTIVA2/DEMO/PROOVIARUANNE?NR=x")));
    EXPECT_TRUE(RegisterReportLinkCommand(QStringLiteral("PROOVIARUANNE"),
                                          [&](TfmMain&, const QStringList* p) { ran << p->join(u','); }));
    EXPECT_TRUE(TfmMain::isKnownLink(QStringLiteral("KONTIVA2/DEMO/PROOVIARUANNE?KUUP_ALG=01.01.2026")));
    EXPECT_EQ(RegisteredLinkObjects().count(QStringLiteral("PROOVIARUANNE")), 1);
    for (const char* object : {"KANNE", "PAEVARAAMAT", "KAIBEANDMIK"})
        EXPECT_TRUE(RegisteredLinkObjects().contains(QString::fromLatin1(object))) << object;
    EXPECT_TRUE(ran.isEmpty());
}

class LinkCommandTest : public FinanceMenuTest {
protected:
    // The link arrives as from the channel and runs at the next idle step.
    void receive(const QString& link) {
        window->OnLinkMessage(QStringLiteral("ZQINFO"), QString(), link);
        window->AppIdle();
    }
};

// A registered report command gets the link's parameter lines, after the
// program came to the front.
TEST_F(LinkCommandTest, ARegisteredReportCommandGetsTheLinksLines) {
    QStringList ran;
    RegisterReportLinkCommand(QStringLiteral("PROOVIARUANNE"), [&](TfmMain& main, const QStringList* p) {
        EXPECT_EQ(&main, window.get());
        ran << p->join(u',');
    });
    receive(QStringLiteral("KONTIVA2/DEMO/PROOVIARUANNE?A=1&B=kaks&!LINK_TIITEL=Proov&"));
    EXPECT_EQ(ran, QStringList{QStringLiteral("A=1,B=kaks")});
    EXPECT_TRUE(dialogs.Messages().isEmpty());
}

TEST_F(LinkCommandTest, AnEntryLinkOpensTheEntryByItsNumberOrSaysItIsMissing) {
    zq::lookup::TdmOtsija broker(*static_cast<TdmZQMainData*>(dm.get()));
    windows.services.dmOtsija = &broker;
    const QVariant nr =
        zq::db::selectValue(static_cast<TdmZQMainData*>(dm.get())->trBaasAndmed(),
                            QStringLiteral("SELECT MIN(KANDE_NR) FROM KANDE_HEAD WHERE KANDE_NR > 0"));
    ASSERT_GT(nr.toInt(), 0);
    // No number, none above 0: nothing at all.
    receive(QStringLiteral("KONTIVA2/DEMO/KANNE"));
    receive(QStringLiteral("KONTIVA2/DEMO/KANNE?KANDE_NR=0"));
    EXPECT_TRUE(dialogs.Messages().isEmpty());
    EXPECT_TRUE(window->ClientArea()->subWindowList().isEmpty());
    receive(QStringLiteral("KONTIVA2/DEMO/KANNE?KANDE_NR=987654"));
    EXPECT_EQ(dialogs.Messages(), QStringList{QStringLiteral("Viga: ei leia kannet nr 987654")});
    receive(QStringLiteral("KONTIVA2/DEMO/KANNE?KANDE_NR=%1").arg(nr.toInt()));
    EXPECT_EQ(dialogs.Messages().size(), 1);
    EXPECT_EQ(window->ClientArea()->subWindowList().size(), 1);
    window->ClientArea()->closeAllSubWindows();
    windows.services.dmOtsija = nullptr;
}

// The window's own link (its object and the conditions it was made with)
// opens the same report: the dialog shows the link's values, not the stored
// ones, and the new window carries the same link.
TEST_F(LinkCommandTest, AReportLinkOpensTheReportWithTheLinksConditions) {
    auto runWith = [&](const QString& start, const std::function<void()>& trigger) {
        QString shownStart;
        auto timer = whenModal([&](QWidget* w) {
            auto* filter = qobject_cast<zq::statements::TfmBaasFil*>(w);
            ASSERT_NE(filter, nullptr);
            auto* edit = child<QLineEdit>(filter, QStringLiteral("edP_KUUP_ALG"));
            shownStart = edit->text();
            if (!start.isEmpty()) {
                edit->setFocus();
                edit->selectAll();
                QTest::keyClicks(edit, start);
            }
            QTest::mouseClick(child<QPushButton>(filter, QStringLiteral("btOk")), Qt::LeftButton);
        });
        trigger();
        delete timer.data();
        return shownStart;
    };
    runWith(QStringLiteral("01.01.2000"),
            [&] { window->findMenuAction(QStringLiteral("Käibeandmik"))->trigger(); });
    auto* first = childWindow<zq::statements::TfmKaibmik>();
    ASSERT_NE(first, nullptr) << dialogs.Messages().join(u'\n').toStdString();
    ASSERT_TRUE(first->TSParams);
    const QStringList conditions = *first->TSParams;
    ASSERT_TRUE(conditions.join(u'&').contains(QStringLiteral("01.01.2000")));
    const QString link = zq::ipc::BuildLink(QStringLiteral("kontiva2"), QStringLiteral("demo"),
                                            first->TSActionId, zq::ipc::ParamsToLinkText(conditions), true);
    window->ClientArea()->closeAllSubWindows();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    // Another start date is stored meanwhile; the link still brings its own.
    runWith(QStringLiteral("01.02.2000"),
            [&] { window->findMenuAction(QStringLiteral("Käibeandmik"))->trigger(); });
    window->ClientArea()->closeAllSubWindows();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    ASSERT_TRUE(TfmMain::isKnownLink(link)) << link.toStdString();
    const QString shown = runWith(QString(), [&] { receive(link); });
    EXPECT_EQ(shown, QStringLiteral("01.01.2000"));
    auto* again = childWindow<zq::statements::TfmKaibmik>();
    ASSERT_NE(again, nullptr) << dialogs.Messages().join(u'\n').toStdString();
    EXPECT_EQ(*again->TSParams, conditions);
    window->ClientArea()->closeAllSubWindows();
}

} // namespace
