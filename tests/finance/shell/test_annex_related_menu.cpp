// The subsidiaries and related-parties annexes of the company menu on the
// demo company: annex 8 from a list whose comparison period is off, and
// annex 43 read by a statement formula through the statement session's
// value cache without a dialog or a window.

#include "tests/finance/shell/finance_shell_fixture.h"

#include "core/db/memdataset.h"
#include "core/db/querydataset.h"
#include "finance/shell/main_client_area.h"
#include "finance/shell/main_menu_annexes_related.h"
#include "finance/shell/main_menu_reports.h"
#include "finance/statements/kujuarucache.h"
#include "finance/statements/kujuarusession.h"
#include "finance/tax/dmseotudosapooledaru.h"
#include "finance/tax/dmtytarsidusaru.h"
#include "finance/tax_ui/fmseotudosapooledaru.h"
#include "finance/tax_ui/fmtytarsidusaru.h"
#include "finance/tax_ui/fmtytarsidusaruparams.h"
#include "tests/support/child_widget.h"

#include <QAction>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

using namespace zq::finance;
using namespace zq::posting;
using namespace zq::test;

namespace {

// Holds what the annex tests share: answer() fills in the parameter dialog while it is modal, and
// windows() collects the annex windows left in the client area. The two fields record what
// answer() saw, so a test reads them after its ModalDriver has gone.
class RelatedAnnexMenuTest : public FinanceMenuTest {
protected:
    // Closing a sub-window may only post its deletion, and no event loop runs here to carry that
    // out. The posted deletions are therefore delivered by hand before the base class takes its
    // own things down. The check on window covers a test that ends without one.
    void TearDown() override {
        if (window)
            window->ClientArea()->closeAllSubWindows();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        FinanceMenuTest::TearDown();
    }
    // Handles just the parameter dialog. Another widget is left untouched and uncounted, so
    // dialogRuns is the number of parameter dialogs met and not of modal windows in general.
    void answer(QWidget* w) {
        auto* params = qobject_cast<zq::tax::TfmTytarSidusAruParams*>(w);
        if (!params)
            return;
        ++dialogRuns;
        // Read before OK is clicked, while the dialog is surely still there. isHidden() looks at
        // the edit's own hidden state, so it does not depend on whether the dialog around it has
        // been painted yet.
        comparisonShown = !child<QLineEdit>(params, QStringLiteral("edVPAlg"))->isHidden();
        const std::pair<const char*, const char*> values[] = {{"edPerAlg", "01.01.2026"},
                                                              {"edPerLopp", "31.12.2026"},
                                                              {"edVPAlg", "01.01.2025"},
                                                              {"edVPLopp", "31.12.2025"}};
        for (const auto& [name, text] : values) {
            // A hidden edit cannot take the focus for typing. Without the comparison period just
            // the first two dates are entered.
            QLineEdit* edit = child<QLineEdit>(params, QLatin1String(name));
            if (edit->isHidden())
                continue;
            edit->setFocus();
            // Selecting the old text lets the typed date replace a proposed value instead of being
            // inserted into it. The Tab afterwards moves the focus away, which makes a QLineEdit
            // report that editing is finished, as it would for a user.
            edit->selectAll();
            QTest::keyClicks(edit, QLatin1String(text));
            QTest::keyClick(edit, Qt::Key_Tab);
        }
        QTest::mouseClick(child<QPushButton>(params, QStringLiteral("btOk")), Qt::LeftButton);
    }
    // Each sub-window only frames the annex, so the type is tested on the inner widget. Windows of
    // other types are passed over, and the result is empty when none fits.
    template <typename W> std::vector<W*> windows() const {
        std::vector<W*> found;
        for (QMdiSubWindow* sub : window->ClientArea()->subWindowList())
            if (auto* w = qobject_cast<W*>(sub->widget()))
                found.push_back(w);
        return found;
    }

    int dialogRuns = 0;
    // Starts as true so that the expected false in the list test can come only from a dialog that
    // was really looked at.
    bool comparisonShown = true;
};

// Saare Kala's share grew from 60 to 80 on 1 April 2025: in 2026 only the
// second relation is valid at both ends.
TEST_F(RelatedAnnexMenuTest, SubsidiariesFromAListWithoutComparisonPeriod) {
    // The list is handed over by address and states that the dialog is not to be skipped; the run
    // count of 1 below confirms that it came up.
    QStringList list{QStringLiteral("_SKIP_PARAMS_DIALOG=0")};
    {
        ModalDriver driver([this](QWidget* w) { answer(w); });
        ShowTytarSidusAru(*window, QStringLiteral("XBRL_LISA_8"), &list);
    }
    EXPECT_EQ(dialogRuns, 1);
    EXPECT_FALSE(comparisonShown);
    const auto shown = windows<zq::tax::TfmTytarSidusAru>();
    // Has to be an ASSERT, because front() on an empty vector is undefined. The recorded messages
    // are printed since they may tell why no window was opened.
    ASSERT_EQ(shown.size(), 1u) << dialogs.Messages().join(u'\n').toStdString();
    zq::tax::TfmTytarSidusAru* w = shown.front();
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Tütarettevõtjate aktsiad ja osad"));
    EXPECT_EQ(w->TSActionId, QStringLiteral("XBRL_LISA_8"));
    const QListWidget* lines = child<QListWidget>(w, QStringLiteral("lbAruParams"));
    ASSERT_EQ(lines->count(), 4);
    // With no comparison dates entered, both ends are expected on the day before the period:
    // 01.01.2026 gives 31.12.2025 twice. The count of 4 asserted above makes index 3 the last
    // line.
    EXPECT_EQ(lines->item(3)->text(), QStringLiteral("Võrdlusperiood: 31.12.2025 ... 31.12.2025"));
    zq::db::MemDataSet& t = w->aruanne()->Aruanne();
    ASSERT_EQ(t.recordCount(), 1);
    t.first();
    EXPECT_EQ(t.value(QStringLiteral("PART_ID")).toInt(), 3);
    // Compared as text, so the scale is checked along with the value: a plain 80 without its four
    // decimals would fail.
    EXPECT_EQ(t.fieldByName(QStringLiteral("OSALUSE_MAAR_APL")).asDecimal().toString(),
              QStringLiteral("80.0000"));
    EXPECT_EQ(t.value(QStringLiteral("SEOTUD_ALATES")).toDate(), QDate(2025, 4, 1));
}

// "A&ruanded" -> "XBRL lisad" -> "Seotud osapooled (lisa 43)": the dialog
// with the comparison period, then the window of the parent and group, the
// kind totals and the partners, keeping the dialog's values as its link
// parameters.
TEST_F(RelatedAnnexMenuTest, RelatedPartiesFromTheMenu) {
    QAction* lisad = window->findMenuAction(QStringLiteral("XBRL lisad"));
    ASSERT_NE(lisad, nullptr);
    ASSERT_NE(lisad->menu(), nullptr);
    QStringList captions;
    QAction* action = nullptr;
    // Searches the actions of this one sub-menu, so an item of the same caption elsewhere in the
    // menu bar would not do. The captions are gathered on the way for the checks on annexes 8 and
    // 9.
    for (QAction* a : lisad->menu()->actions()) {
        captions << a->text();
        if (a->text() == QStringLiteral("Seotud osapooled (lisa 43)"))
            action = a;
    }
    EXPECT_TRUE(captions.contains(QStringLiteral("Tütarettevõtjate aktsiad ja osad (lisa 8)")));
    EXPECT_TRUE(captions.contains(QStringLiteral("Sidusettevõtjate aktsiad ja osad (lisa 9)")));
    ASSERT_NE(action, nullptr);
    {
        ModalDriver driver([this](QWidget* w) { answer(w); });
        action->trigger();
    }
    EXPECT_EQ(dialogRuns, 1);
    EXPECT_TRUE(comparisonShown) << "a menu run always offers the comparison period";
    const auto shown = windows<zq::tax::TfmSeotudOsaPooledAru>();
    ASSERT_EQ(shown.size(), 1u) << dialogs.Messages().join(u'\n').toStdString();
    zq::tax::TfmSeotudOsaPooledAru* w = shown.front();
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Seotud osapooled"));
    EXPECT_EQ(w->TSActionId, QStringLiteral("XBRL_LISA_43"));
    ASSERT_TRUE(w->TSParams);
    EXPECT_TRUE(w->TSParams->contains(QStringLiteral("edPerAlg=01.01.2026")));
    // Demo OÜ's parent company and group.
    zq::db::QueryDataSet& top = w->aruanne()->quEmaKontsern();
    EXPECT_EQ(top.recordCount(), 2);
    bool notFound = true;
    EXPECT_EQ(w->aruanne()->DMEsindajaWrap1GetFieldAsString(QStringLiteral("EMAFIRMA_NIMI"), notFound),
              QStringLiteral("Põhjala Puit OÜ"));
    EXPECT_EQ(w->aruanne()->DMEsindajaWrap1GetFieldAsString(QStringLiteral("KONTSERNI_NIMI"), notFound),
              QStringLiteral("Pärnu Ehitus AS"));
    EXPECT_TRUE(w->aruanne()->SaldodArvutatud);
}

// The formula's miss runs the related-parties annex through its launcher with
// the statement's parameters: no dialog, no window, and the totals are those
// of the annex computed for the same year.
TEST_F(RelatedAnnexMenuTest, StatementFormulaReadsTheRelatedPartiesAnnex) {
    // The host is a reference obtained from the session, so the shared pointer is kept for the
    // whole test.
    std::shared_ptr<zq::statements::TKujuAruSession> session = KujuAruSessionOf(*window);
    ASSERT_TRUE(session);
    zq::statements::KujuAruCacheHost& host = session->host();
    // Must come before the first value is read. The parameters are name=value lines that use the
    // names of the dialog's edits for the dates, and LopetaKujuAruCache closes the run below.
    host.AlustaKujuAruCache({QStringLiteral("edPerAlg=01.01.2026"), QStringLiteral("edPerLopp=31.12.2026"),
                             QStringLiteral("ESITUS_VAL=EUR")});
    bool found = false;
    double tulud = -1;
    {
        // No dialog is expected, yet the driver stays armed: a parameter dialog that did appear
        // would be answered and counted instead of holding up the test.
        ModalDriver driver([this](QWidget* w) { answer(w); });
        // The part before the colon is the annex's action id, the part after it the name of the
        // value within that annex.
        tulud = host.GetKujuAruCacheValue(QStringLiteral("XBRL_LISA_43:AP_TULUD_3"), &found);
    }
    EXPECT_TRUE(found) << dialogs.Messages().join(u'\n').toStdString();
    EXPECT_EQ(dialogRuns, 0);
    EXPECT_TRUE(windows<zq::tax::TfmSeotudOsaPooledAru>().empty());
    // Same annex, but a name it does not have. As found was true before this call, the false shows
    // that the flag is also written on a miss.
    host.GetKujuAruCacheValue(QStringLiteral("XBRL_LISA_43:AP_TULUD_x"), &found);
    EXPECT_FALSE(found);
    host.LopetaKujuAruCache();

    // A separate host keeps this calculation away from the values the session has gathered. It is
    // declared before the annex that is given it, so it is destroyed after it.
    zq::statements::KujuAruCacheHost own;
    zq::tax::TdmSeotudOsaPooledAru direct(*window->mainData(), own);
    // The dates and the currency have to match the text parameters given to the session above, or
    // the two totals would not be comparable.
    direct.PerAlgus = QDate(2026, 1, 1);
    direct.PerLopp = QDate(2026, 12, 31);
    direct.EsitusValuuta = QStringLiteral("EUR");
    direct.Compute();
    bool f = false;
    // Equal within a few units in the last place, which allows for rounding in the last bits but
    // not for a different sum.
    EXPECT_DOUBLE_EQ(tulud, direct.GetValue(QStringLiteral("AP_TULUD_3"), f));
}

} // namespace
