// The subsidiaries and related-parties annex windows offscreen: the
// parameter lines, the link object, the partner grid following the chosen
// relation kind and what the export takes from the focused grid.
#include "core/db/memdataset.h"
#include "core/db/querydataset.h"
#include "core/util/date_text.h"
#include "finance/tax/dmseotudosapooledaru.h"
#include "finance/tax/dmtytarsidusaru.h"
#include "finance/tax_ui/fmseotudosapooledaru.h"
#include "finance/tax_ui/fmtytarsidusaru.h"
#include "tests/finance/tax/related_fixture.h"
#include "tests/support/child_widget.h"
#include "tests/support/window_services.h"
#include "ui/framework/txtexport.h"

#include <QCoreApplication>
#include <QListWidget>
#include <QTableView>

#include <gtest/gtest.h>

namespace zq::test {
namespace {

using zq::tax::TdmSeotudOsaPooledAru;
using zq::tax::TdmTytarSidusAru;

// Fills a small ledger with three related partners and checks the two annex windows over it. Each
// test sets the period and currency on a data module, computes it, and then moves it into the
// window, which owns it from there on. The checks read the grids' models and the parameter list,
// so they see what a user would. The second test also moves the current row and the keyboard
// focus, as these decide what the partner grid shows and what the export takes.
class RelatedAnnexWindows : public RelatedAnnexTest {
protected:
    void SetUp() override {
        RelatedAnnexTest::SetUp();
        set.services.dmMainData = dm.get();
        // The columns of annex 8 all read the same account, 1510. No entry below uses it, so the
        // subsidiary's row comes from the relation and not from a movement.
        for (const char* column : {"VP_LOPP", "OMANDAMINE", "MYYK", "DIVIDENDID", "KAKAKAOM", "MUUD"})
            setParam(QStringLiteral("XBRL_LISA_8_") + QLatin1String(column), QStringLiteral("1510"));
        setParam(QStringLiteral("XBRL_LISA_43_NOUDED_KOHUSTUSED"), QStringLiteral("1200"));
        setParam(QStringLiteral("XBRL_LISA_43_TULUD"), QStringLiteral("4000"));
        setParam(QStringLiteral("XBRL_LISA_43_KULUD"), QStringLiteral("5000"));
        addPartner(9201, QStringLiteral("Tütar"));
        addPartner(9202, QStringLiteral("Sidus"));
        addPartner(9203, QStringLiteral("Ema"));
        // Partner 9201 stands in two relations, of kinds 1 and 2, and therefore turns up under
        // both in the totals. 9203 has kind 4 and no entries, and the totals have no row for it.
        addRelation(21, 9201, 1, QDate(2020, 1, 1), {}, QStringLiteral("51"));
        addRelation(22, 9201, 2, QDate(2020, 1, 1), {});
        addRelation(23, 9202, 3, QDate(2020, 1, 1), {});
        addRelation(24, 9203, 4, QDate(2020, 1, 1), {});
        mapSubAccount(9201, 9201, {QStringLiteral("1200")});
        mapSubAccount(9202, 9202, {QStringLiteral("1200")});
        // Both entries fall in February 2025, inside the period of the related-parties test and
        // outside the 2021 period of the subsidiaries test.
        addEntry(301, QDate(2025, 2, 1), {}, {{"1200", "10", {}, {}, {}, 9201}, {"4000", {}, "10"}});
        addEntry(302, QDate(2025, 2, 2), {}, {{"1200", "20", {}, {}, {}, 9202}, {"4000", {}, "20"}});
    }
    // Deferred deletions are carried out before the base teardown, because no event loop runs here
    // to deliver them.
    void TearDown() override {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        RelatedAnnexTest::TearDown();
    }
    static QStringList lines(QListWidget& list) {
        QStringList out;
        for (int i = 0; i < list.count(); ++i)
            out << list.item(i)->text();
        return out;
    }
    static QStringList column(QTableView& grid, int c) {
        QStringList out;
        for (int r = 0; r < grid.model()->rowCount(); ++r)
            out << grid.model()->index(r, c).data().toString();
        return out;
    }

    WindowServicesSet set;
};

TEST_F(RelatedAnnexWindows, SubsidiariesWindowShowsTheDayBeforeThePeriodAsComparison) {
    auto m = std::make_unique<TdmTytarSidusAru>(*zqdm, host, QStringLiteral("XBRL_LISA_8"));
    m->PerAlgus = QDate(2021, 1, 1);
    m->PerLopp = QDate(2021, 12, 31);
    // The comparison is a single day, the last one before the period, so both ends are 31.12.2020
    // and the parameter line prints that date twice.
    m->VPAlgus = m->VPLopp = QDate(2020, 12, 31);
    m->YmardTapsus = 1;
    m->EsitusValuuta = QStringLiteral("EUR");
    m->Compute();
    zq::tax::TfmTytarSidusAru w(set.services, QStringLiteral("XBRL_LISA_8"),
                                QStringLiteral("Tütarettevõtjate aktsiad ja osad"));
    // The module is computed before it is handed over; after the move m is empty and must not be
    // used.
    w.SetAruanne(std::move(m));
    w.show();
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Tütarettevõtjate aktsiad ja osad"));
    EXPECT_EQ(w.TSActionId, QStringLiteral("XBRL_LISA_8"));
    EXPECT_EQ(lines(*child<QListWidget>(w, QStringLiteral("lbAruParams"))),
              (QStringList{QStringLiteral("Esitusvaluuta: EUR"), QStringLiteral("Ümardustäpsus: 1.0"),
                           QStringLiteral("Aruandeperiood: 01.01.2021 ... 31.12.2021"),
                           QStringLiteral("Võrdlusperiood: 31.12.2020 ... 31.12.2020")}));
    auto* grid = child<QTableView>(w, QStringLiteral("DBGrid1"));
    // The column is looked up by its heading, so the test doesn't depend on the column order. If
    // the heading is missing, -1 gives invalid indexes and empty texts, and the comparison below
    // fails.
    int nimi = -1;
    for (int c = 0; c < grid->model()->columnCount(); ++c)
        if (grid->model()->headerData(c, Qt::Horizontal).toString() == QStringLiteral("Part nimi"))
            nimi = c;
    // One row is expected: of the four relations, the one of kind 1 makes Tütar a subsidiary, and
    // its second relation adds no second row.
    EXPECT_EQ(column(*grid, nimi), QStringList{QStringLiteral("Tütar OÜ")});
    EXPECT_NE(grid->editTriggers(), QAbstractItemView::NoEditTriggers) << "movements may be typed in";
}

TEST_F(RelatedAnnexWindows, RelatedPartiesPartnerGridFollowsTheKindAndTheExportFollowsTheFocus) {
    // The comparison dates are left unset here. The last parameter line must then show two empty
    // dates as DateText() writes them.
    auto m = std::make_unique<TdmSeotudOsaPooledAru>(*zqdm, host);
    m->PerAlgus = QDate(2025, 1, 1);
    m->PerLopp = QDate(2025, 12, 31);
    m->EsitusValuuta = QStringLiteral("EUR");
    m->Compute();
    // Kept from before the move, to check at the end that the window still holds this very module.
    TdmSeotudOsaPooledAru* module = m.get();
    zq::tax::TfmSeotudOsaPooledAru w(set.services, QStringLiteral("XBRL_LISA_43"),
                                     QStringLiteral("Seotud osapooled"));
    w.SetAruanne(std::move(m));
    w.show();
    EXPECT_EQ(lines(*child<QListWidget>(w, QStringLiteral("lbAruParams"))).last(),
              QStringLiteral("Võrdlusperiood: ") + zq::util::DateText(QDate()) + QStringLiteral(" ... ") +
                  zq::util::DateText(QDate()));
    auto* totals = child<QTableView>(w, QStringLiteral("DBGrid2"));
    auto* partners = child<QTableView>(w, QStringLiteral("DBGrid3"));
    auto* top = child<QTableView>(w, QStringLiteral("DBGrid1"));
    EXPECT_EQ(top->model()->rowCount(), 1);
    // Kinds in the order met: 1 and 2 for Tütar, 3 for Sidus.
    ASSERT_EQ(totals->model()->rowCount(), 3);
    const QStringList expected[] = {
        {QStringLiteral("Tütar OÜ")}, {QStringLiteral("Tütar OÜ")}, {QStringLiteral("Sidus OÜ")}};
    // Making a row current is enough to refilter the partner grid. Rows 0 and 1 both give Tütar
    // OÜ, once for each of its kinds, and row 2 gives Sidus OÜ.
    for (int row = 0; row < 3; ++row) {
        totals->setCurrentIndex(totals->model()->index(row, 1));
        EXPECT_EQ(column(*partners, 0), expected[row]) << row;
    }

    struct Case {
        QWidget* focus;
        QStringList datasets;
    };
    // The totals and partner grids belong together, so focus in either one exports both datasets
    // in the same order; focus in the top grid exports its own dataset alone.
    const Case cases[] = {
        {partners, {QStringLiteral("Partnerid"), QStringLiteral("Saldod")}},
        {totals, {QStringLiteral("Partnerid"), QStringLiteral("Saldod")}},
        {top, {QStringLiteral("quEmaKontsern")}},
    };
    for (const Case& c : cases) {
        c.focus->setFocus();
        // Lets pending focus events arrive before AddExportData() picks the grid by focus.
        QCoreApplication::processEvents();
        // A new exporter for each case, so that the entries counted come from this focus alone.
        zq::ui::TdmBaasTxtExport exporter;
        ASSERT_TRUE(w.AddExportData(exporter));
        QStringList names;
        for (int i = 0; i < exporter.Entries().count(); ++i)
            names << exporter.Entries().at(i).dataSet->objectName();
        EXPECT_EQ(names, c.datasets) << c.focus->objectName().toStdString();
        EXPECT_TRUE(exporter.ResetAfterExport());
    }
    EXPECT_EQ(w.aruanne(), module);
}

} // namespace
} // namespace zq::test
