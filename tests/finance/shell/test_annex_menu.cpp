// The annual-report annexes of the company menu on the demo company: the
// sales-revenue annex from "A&ruanded" -> "XBRL lisad" with its dialog
// answered by typing, from a list with and without the dialog, and read by a
// statement formula through the statement session's value cache.

#include "tests/finance/shell/finance_shell_fixture.h"

#include "core/db/memdataset.h"
#include "core/util/automation.h"
#include "finance/shell/main_client_area.h"
#include "finance/shell/main_menu_annexes.h"
#include "finance/shell/main_menu_reports.h"
#include "finance/statements/kujuarucache.h"
#include "finance/statements/kujuarusession.h"
#include "finance/tax/myygituluaru.h"
#include "finance/tax_ui/fmmyygituluaru.h"
#include "finance/tax_ui/fmtytarsidusaruparams.h"
#include "tests/support/child_widget.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPushButton>
#include <QTableView>
#include <QTest>

#include <gtest/gtest.h>

using namespace zq::finance;
using namespace zq::posting;
using namespace zq::test;

namespace {

// The hub's data-module and dataset objects as a test stands them in: every
// call is recorded, the events go to the sink the client gave.
class HubObject : public zq::util::IAutomationObject {
public:
    // Keeps the method name and its first argument as text, so a call with 1400 is noted as
    // "SetResultAsDouble(1400)" and one without arguments ends in "()". Further arguments are
    // dropped, and the caller gets an empty value back.
    QVariant Invoke(const QString& method, const QVariantList& args) override {
        calls << method + u'(' + (args.isEmpty() ? QString() : args.first().toString()) + u')';
        return {};
    }
    // DM_ID is the one property with a value; any other name reads as an invalid QVariant.
    QVariant getProperty(const QString& name) override {
        return name == QLatin1String("DM_ID") ? 7 : QVariant();
    }
    void SetProperty(const QString&, const QVariant&) override {}
    // Held weakly, so this object does not keep its listener alive, and raise() can tell when the
    // listener has been freed.
    void Advise(std::weak_ptr<zq::util::IAutomationEventSink> s) override { sink = std::move(s); }
    // Raises an event; false when nobody listens any more.
    bool raise(int event, const QString& arg) {
        // The locked pointer keeps the listener alive until the call returns, even if the event
        // makes its owner let go of it.
        auto listener = sink.lock();
        if (!listener)
            return false;
        listener->OnAutomationEvent(*this, event, {arg});
        return true;
    }
    QStringList calls;
    std::weak_ptr<zq::util::IAutomationEventSink> sink;
};

// Replaces the whole text by keys, as a user would. The closing Tab moves the focus away, so
// whatever the edit does on being left happens before the next field is filled.
void type(QLineEdit* edit, const QString& text) {
    edit->setFocus();
    edit->selectAll();
    QTest::keyClicks(edit, text);
    QTest::keyClick(edit, Qt::Key_Tab);
}

class AnnexMenuTest : public FinanceMenuTest {
protected:
    // Closing comes first because the base class then runs the deferred deletes while the services
    // the windows use still exist. The window is null if the set-up failed before making it.
    void TearDown() override {
        if (window)
            window->ClientArea()->closeAllSubWindows();
        FinanceMenuTest::TearDown();
    }
    // Answers the annex dialog with the year 2026 (and 2025 to compare
    // when it asks for it).
    void answer(QWidget* w) {
        // Other modal windows are passed over: they are neither answered nor counted.
        auto* params = qobject_cast<zq::tax::TfmTytarSidusAruParams*>(w);
        if (!params)
            return;
        ++dialogRuns;
        // isHidden() tells whether the edit itself was hidden, whereas isVisible() would also
        // depend on its parents being shown.
        comparisonShown = !child<QLineEdit>(params, QStringLiteral("edVPAlg"))->isHidden();
        type(child<QLineEdit>(params, QStringLiteral("edPerAlg")), QStringLiteral("01.01.2026"));
        type(child<QLineEdit>(params, QStringLiteral("edPerLopp")), QStringLiteral("31.12.2026"));
        if (comparisonShown) {
            type(child<QLineEdit>(params, QStringLiteral("edVPAlg")), QStringLiteral("01.01.2025"));
            type(child<QLineEdit>(params, QStringLiteral("edVPLopp")), QStringLiteral("31.12.2025"));
        }
        QTest::mouseClick(child<QPushButton>(params, QStringLiteral("btOk")), Qt::LeftButton);
    }
    // Collects all matching windows, not just the first as childWindow does, because the tests
    // check how many a run opened.
    std::vector<zq::tax::TfmMyygiTuluAru*> annexWindows() const {
        std::vector<zq::tax::TfmMyygiTuluAru*> found;
        for (QMdiSubWindow* sub : window->ClientArea()->subWindowList())
            if (auto* w = qobject_cast<zq::tax::TfmMyygiTuluAru*>(sub->widget()))
                found.push_back(w);
        return found;
    }
    // The first column's text from top to bottom, in the order the grid shows it.
    static QStringList codes(QTableView* grid) {
        QStringList out;
        for (int r = 0; r < grid->model()->rowCount(); ++r)
            out << grid->model()->index(r, 0).data().toString();
        return out;
    }

    int dialogRuns = 0;
    bool comparisonShown = false;
};

TEST_F(AnnexMenuTest, SalesRevenueFromTheMenuShowsFourTables) {
    QAction* lisad = window->findMenuAction(QStringLiteral("XBRL lisad"));
    ASSERT_NE(lisad, nullptr);
    ASSERT_NE(lisad->menu(), nullptr);
    QAction* action = nullptr;
    for (QAction* a : lisad->menu()->actions())
        if (a->text() == QStringLiteral("Müügitulu (lisa 32)"))
            action = a;
    ASSERT_NE(action, nullptr);
    {
        // The driver lives only for this block, so it answers nothing after the run.
        ModalDriver driver([this](QWidget* w) { answer(w); });
        action->trigger();
    }
    EXPECT_EQ(dialogRuns, 1);
    EXPECT_TRUE(comparisonShown) << "a menu run always offers the comparison period";
    // Must hold before front() is called on the list; on failure the program's own messages are
    // printed as the likely reason.
    ASSERT_EQ(annexWindows().size(), 1u) << dialogs.Messages().join(u'\n').toStdString();
    zq::tax::TfmMyygiTuluAru* w = annexWindows().front();
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Müügitulu"));
    EXPECT_EQ(w->TSActionId, QStringLiteral("XBRL_LISA_32"));
    ASSERT_TRUE(w->TSParams);
    // The window keeps the typed values as "name=value" entries.
    EXPECT_TRUE(w->TSParams->contains(QStringLiteral("edPerAlg=01.01.2026")));

    QStringList eu = codes(child<QTableView>(w, QStringLiteral("DBGrid1")));
    // Sorted first, so the order of the rows in this grid is not tested; the next grid is compared
    // in the order shown.
    eu.sort();
    EXPECT_EQ(eu, (QStringList{QStringLiteral("EE"), QStringLiteral("FI"), QStringLiteral("LV")}));
    EXPECT_EQ(codes(child<QTableView>(w, QStringLiteral("DBGrid2"))),
              (QStringList{QStringLiteral("US"), QStringLiteral("NO")}));
    EXPECT_GE(child<QTableView>(w, QStringLiteral("DBGrid3"))->model()->rowCount(), 2);
    EXPECT_GE(child<QTableView>(w, QStringLiteral("DBGrid4"))->model()->rowCount(), 1);
    EXPECT_EQ(child<QLabel>(w, QStringLiteral("lbElValjaKokkuAP"))->text(),
              QStringLiteral("kokku AP: 1 400,00"));
    // The comparison year 2025 was typed into the dialog, but the demo has no such sales in it, so
    // the total is a printed zero.
    EXPECT_EQ(child<QLabel>(w, QStringLiteral("lbElValjaKokkuVP"))->text(), QStringLiteral("kokku VP: 0,00"));
    const QListWidget* lines = child<QListWidget>(w, QStringLiteral("lbAruParams"));
    ASSERT_EQ(lines->count(), 4);
    EXPECT_EQ(lines->item(0)->text(), QStringLiteral("Esitusvaluuta: EUR"));
    EXPECT_EQ(lines->item(1)->text(), QStringLiteral("Ümardustäpsus: 0.01"));
    EXPECT_TRUE(lines->item(2)->text().startsWith(QStringLiteral("Aruandeperiood: ")));

    // "Värskenda" computes again from the same values.
    w->RefreshData();
    EXPECT_EQ(child<QLabel>(w, QStringLiteral("lbElValjaKokkuAP"))->text(),
              QStringLiteral("kokku AP: 1 400,00"));
    // The grid is filled afresh: rows added to the old ones would read US, NO, US, NO.
    EXPECT_EQ(codes(child<QTableView>(w, QStringLiteral("DBGrid2"))),
              (QStringList{QStringLiteral("US"), QStringLiteral("NO")}));
}

// A list's "_SKIP_PARAMS_DIALOG" decides about the dialog and leaves the
// list; without "cbVordlusPeriood" the comparison period is not offered. A
// skipped run opens no window.
TEST_F(AnnexMenuTest, ListsSkipOrShowTheDialog) {
    const QStringList year{QStringLiteral("edPerAlg=01.01.2026"), QStringLiteral("edPerLopp=31.12.2026")};
    // Only "1" skips the dialog; "0" and a value that is no number both show it.
    const struct {
        const char* skip;
        int dialogs;
        size_t windows;
    } cases[] = {{"0", 1, 1}, {"x", 1, 1}, {"1", 0, 0}};
    for (const auto& c : cases) {
        // A fresh copy for each case, since the call changes the list it is given.
        QStringList list = year;
        list << QStringLiteral("_SKIP_PARAMS_DIALOG=") + QLatin1String(c.skip);
        dialogRuns = 0;
        {
            ModalDriver driver([this](QWidget* w) { answer(w); });
            ShowMyygiTulu(*window, &list);
        }
        EXPECT_EQ(dialogRuns, c.dialogs) << c.skip;
        // Equal to the starting values again, so the skip entry was taken out and nothing else was
        // added or changed.
        EXPECT_EQ(list, year) << c.skip;
        EXPECT_EQ(annexWindows().size(), c.windows) << c.skip;
        // Without a dialog the flag still holds the previous case's value and says nothing about
        // this one.
        if (c.dialogs) {
            EXPECT_FALSE(comparisonShown) << c.skip;
        }
        // Closing alone leaves the windows waiting for deletion. Freeing them here lets the next
        // case count its windows from zero.
        window->ClientArea()->closeAllSubWindows();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// A statement formula of the open company reads the annex: the session's
// value cache runs it without a dialog with the statement's parameters.
TEST_F(AnnexMenuTest, StatementFormulaReadsTheSalesRevenueAnnex) {
    // The host below is a reference obtained from the session, so this pointer is held to the end
    // of the test.
    std::shared_ptr<zq::statements::TKujuAruSession> session = KujuAruSessionOf(*window);
    ASSERT_TRUE(session);
    zq::statements::KujuAruCacheHost& host = session->host();
    host.AlustaKujuAruCache({QStringLiteral("edPerAlg=01.01.2026"), QStringLiteral("edPerLopp=31.12.2026"),
                             QStringLiteral("ESITUS_VAL=EUR")});
    bool found = false;
    dialogRuns = 0;
    {
        // The driver is here to notice a dialog that should not come: it would be answered and
        // counted, and the check for zero runs would fail.
        ModalDriver driver([this](QWidget* w) { answer(w); });
        // The key joins the annex's id and the value's name with a colon. The id is the TSActionId
        // of the annex window, and 1400 is the total its label shows for the same year.
        EXPECT_DOUBLE_EQ(
            host.GetKujuAruCacheValue(QStringLiteral("XBRL_LISA_32:Myyk_EL_Valja_AP_Kokku"), &found), 1400.0);
    }
    EXPECT_TRUE(found) << dialogs.Messages().join(u'\n').toStdString();
    EXPECT_EQ(dialogRuns, 0);
    EXPECT_TRUE(annexWindows().empty());
    // Zero is the real total here; found is checked as well, because the number alone does not
    // show that the name was known.
    EXPECT_DOUBLE_EQ(host.GetKujuAruCacheValue(QStringLiteral("XBRL_LISA_32:Myyk_EL_Sise_VP_Kokku"), &found),
                     0.0);
    EXPECT_TRUE(found);
    host.LopetaKujuAruCache();
}

// A run without a dialog and without a value cache is left to the hub:
// it answers the hub's value requests until the hub lets it go.
TEST_F(AnnexMenuTest, SkippedRunIsLeftToTheHubUntilItIsReleased) {
    std::vector<std::shared_ptr<HubObject>> made;
    auto& registry = zq::util::TAutomationRegistry::Instance();
    for (const char* id : {"ZT5Com.DMEsindaja", "ZT5Com.DSEsindaja"})
        registry.registerFactory(QLatin1String(id), [&made] {
            made.push_back(std::make_shared<HubObject>());
            return made.back();
        });
    QStringList list{QStringLiteral("edPerAlg=01.01.2026"), QStringLiteral("edPerLopp=31.12.2026"),
                     QStringLiteral("_SKIP_PARAMS_DIALOG=1")};
    ShowMyygiTulu(*window, &list);
    // The registry is shared by the whole process and the factories refer to a local list, so they
    // are taken out as soon as the run has made its objects.
    for (const char* id : {"ZT5Com.DMEsindaja", "ZT5Com.DSEsindaja"})
        registry.Unregister(QLatin1String(id));
    EXPECT_TRUE(annexWindows().empty());
    // The module's representative and its three datasets.
    ASSERT_EQ(made.size(), 4u);
    HubObject& hubDm = *made.front();
    constexpr int kVabasta = 1, kGetFieldAsDouble = 4;
    ASSERT_TRUE(hubDm.raise(kGetFieldAsDouble, QStringLiteral("Myyk_EL_Valja_AP_Kokku")));
    ASSERT_TRUE(hubDm.raise(kGetFieldAsDouble, QStringLiteral("Myyk_EMTAK_AP_Kokku")));
    // The first request is answered with two calls, the value 1400 and code 0. The second gets
    // code 1 and no value, which makes three calls in all at the end of the record.
    EXPECT_EQ(hubDm.calls.mid(hubDm.calls.size() - 3),
              (QStringList{QStringLiteral("SetResultAsDouble(1400)"), QStringLiteral("SetResultCode(0)"),
                           QStringLiteral("SetResultCode(1)")}));
    // True here, because the listener still exists while it is being told to go.
    ASSERT_TRUE(hubDm.raise(kVabasta, QString()));
    // Lets work queued by the release run before the check that nobody listens.
    QCoreApplication::processEvents();
    EXPECT_FALSE(hubDm.raise(kGetFieldAsDouble, QStringLiteral("Myyk_EL_Valja_AP_Kokku")))
        << "the released module no longer listens";
}

} // namespace
