// The done work units' and done products' lists offscreen against the demo
// company: the person, period and unit filters and the rules of a row.

#include "core/db/dataset.h"
#include "core/db/querydataset.h"
#include "core/db/ui/editbtn.h"
#include "core/util/error.h"
#include "payroll/calc/toopalkfirma.h"
#include "payroll/registers_ui/fmtehtudtood.h"
#include "tests/payroll/calc/toopalkfirma_fixture.h"
#include "tests/support/child_widget.h"
#include "tests/support/window_services.h"
#include "ui/framework/mysqldatasetfilter.h"

#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace zq::test {
namespace {

using zq::payroll::TfmTehtudTooted;
using zq::payroll::TfmTehtudTooYhikud;

// Tests the lists of done work units and done products over rows that SetUp writes with fixed
// numbers, 9481 to 9484. openList shows either window on the same payroll module, filter fills its
// filter bar and starts the search, and locate on a number tells whether the row came through. The
// rules of a row are tested on the dataset's own post, because they live there and not in the
// window. Only the confirmed period is tried through the save button.
class TehtudToodTest : public TooPalkFirmaTest {
protected:
    // The March period is written first because row 9481 belongs to it. The other three rows are
    // in period 2, December 2026, and 9483 is the imported one, known by its IMP_SESS_ID.
    void SetUp() override {
        TooPalkFirmaTest::SetUp();
        // Mari (card 1): hours in March 2030 and December, details in
        // December (imported), a cupboard in December.
        exec(
            {QStringLiteral("INSERT INTO PALGA_PERIOODID (P_PER_ID, P_PER_ALGUS, P_PER_LOPP, P_PER_NIMI, "
                            "P_PER_LOPETATUD) VALUES (9480, '2030-03-01', '2030-03-31', 'Märts 2030', 0)"),
             QStringLiteral(
                 "INSERT INTO TEHTUD_TOOYHIKUID (TTY_ID, I_K_ID, P_PER_ID, TOO_YHIK_KOOD, TTY_KOGUS) "
                 "VALUES (9481, 1, 9480, 'TUND', 10)"),
             QStringLiteral(
                 "INSERT INTO TEHTUD_TOOYHIKUID (TTY_ID, I_K_ID, P_PER_ID, TOO_YHIK_KOOD, TTY_KOGUS) "
                 "VALUES (9482, 1, 2, 'TUND', 20)"),
             QStringLiteral(
                 "INSERT INTO TEHTUD_TOOYHIKUID (TTY_ID, I_K_ID, P_PER_ID, TOO_YHIK_KOOD, TTY_KOGUS, "
                 "IMP_SESS_ID) VALUES (9483, 1, 2, 'DETAIL', 5, 1)"),
             QStringLiteral("INSERT INTO TEHTUD_TOOTEID (TT_ID, I_K_ID, P_PER_ID, TOOTE_YHIK_KOOD, TT_KOGUS, "
                            "TT_SELGITUS) VALUES (9484, 1, 2, 'KAPP', 2, 'Köök')")});
    }
    // Both windows work on the payroll module, so both go before the base fixture is taken down.
    // Resetting one that was never opened does nothing.
    void TearDown() override {
        yhikud.reset();
        tooted.reset();
        TooPalkFirmaTest::TearDown();
    }
    // The type of the pointer decides which window is made. A failed ASSERT here leaves only this
    // function and not the test that called it.
    template <class T> void openList(std::unique_ptr<T>& list) {
        // The module is opened once. The first test opens the products while the units' window
        // still works on the same module, which therefore must not be replaced.
        if (!palk)
            openPalk();
        set.services.dmMainData = &zq();
        set.services.DataSetFilters = &filters;
        list = std::make_unique<T>(set.services, *palk);
        list->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(list.get()));
    }
    // The unit edit is passed by name because the two windows call it differently. The period and
    // unit are set first, and Return in the person edit then searches with all three.
    static void filter(QWidget& list, const char* person, const char* period, const char* unitEdit,
                       const char* unit) {
        child<zq::db::TEditBtn>(list, QStringLiteral("edPalgaPerFilt"))->setText(QString::fromLatin1(period));
        child<zq::db::TEditBtn>(list, QString::fromLatin1(unitEdit))->setText(QString::fromLatin1(unit));
        auto* edit = child<zq::db::TEditBtn>(list, QStringLiteral("edIsikKlassifFilt"));
        edit->setText(QString::fromUtf8(person));
        edit->setFocus();
        QTest::keyClick(edit, Qt::Key_Return);
    }
    WindowServicesSet set;
    // The services point to this, and it is declared before the windows so that it outlives them.
    zq::ui::TMySQLDataSetFilters filters;
    std::unique_ptr<TfmTehtudTooYhikud> yhikud;
    std::unique_ptr<TfmTehtudTooted> tooted;
};

// Two dots give a range with both ends in it: 2..9480 finds the rows of period 2 and of period
// 9480. A semicolon makes a list of units, so TUND;DETAIL finds all three rows. An apostrophe in a
// name or a unit is plain text and just finds nothing.
TEST_F(TehtudToodTest, TheFiltersTakePeriodRangesAndUnitLists) {
    openList(yhikud);
    EXPECT_EQ(yhikud->windowTitle(), QStringLiteral("Tehtud tööühikud"));
    zq::db::QueryDataSet& ds = palk->dataSet("quTehtudTooYhikuid");
    struct Case {
        const char* person;
        const char* period;
        const char* unit;
        // nov is the expectation for row 9481, whose period is March 2030. dec and imported stand
        // for 9482 and 9483, both in December.
        bool nov, dec, imported;
    } cases[] = {
        {"", "2..9480", "", true, true, true},        {"", "2", "TUND", false, true, false},
        {"", "", "TUND;DETAIL", true, true, true},    {"1", "12..15", "", false, false, false},
        {"maasik", "", "DETAIL", false, false, true}, {"O'Brien", "", "", false, false, false},
        {"", "", "O'X", false, false, false},
    };
    for (const Case& c : cases) {
        filter(*yhikud, c.person, c.period, "edTooYhikFilt", c.unit);
        EXPECT_EQ(ds.locate(QStringLiteral("TTY_ID"), 9481), c.nov) << c.person << c.period << c.unit;
        EXPECT_EQ(ds.locate(QStringLiteral("TTY_ID"), 9482), c.dec) << c.person << c.period << c.unit;
        EXPECT_EQ(ds.locate(QStringLiteral("TTY_ID"), 9483), c.imported) << c.person << c.period << c.unit;
    }
    // The first window stays open beside this one, each on its own dataset.
    openList(tooted);
    EXPECT_EQ(tooted->windowTitle(), QStringLiteral("Tehtud tooted"));
    zq::db::QueryDataSet& tt = palk->dataSet("quTehtudTooteid");
    // Card, period and unit all fit row 9484. The next search names the other period with
    // everything else blank, so the period alone leaves the row out.
    filter(*tooted, "1", "2", "edTooteYhikFilt", "KAPP");
    EXPECT_TRUE(tt.locate(QStringLiteral("TT_ID"), 9484));
    filter(*tooted, "", "9480", "edTooteYhikFilt", "");
    EXPECT_FALSE(tt.locate(QStringLiteral("TT_ID"), 9484));
    EXPECT_EQ(dialogs.Problems(), QStringList());
}

// Each rule of a row refuses with its message and leaves the row in edit;
// a confirmed period refuses through the database.
TEST_F(TehtudToodTest, ARowKeepsItsSpecialDaysInsideThePeriod) {
    openList(yhikud);
    zq::db::QueryDataSet& ds = palk->dataSet("quTehtudTooYhikuid");
    // Blank filters bring in all the rows, so both numbers used in the cases can be found.
    filter(*yhikud, "", "", "edTooYhikFilt", "");
    // An empty date is an invalid QDate and means that the field is written as null. Rows 9482 and
    // 9483 belong to December 2026, so 30 November and 1 January each miss the period by one day.
    struct Case {
        int id;
        QDate from, to;
        int repeats;
        const char* message; // null: saved
    } cases[] = {
        {9482, {2026, 11, 30}, {}, 0, "Eriperioodi alguskuupäev peab jääma palgaperioodi sisse"},
        {9482, {}, {2027, 1, 1}, 0, "Eriperioodi lõpukuupäev peab jääma palgaperioodi sisse"},
        {9482,
         {2026, 12, 10},
         {2026, 12, 5},
         0,
         "Eriperioodi alguskuupäev ei saa olla suurem eriperioodi lõpukuupäevast"},
        {9483, {}, {}, 1, "Eriperioodiga ja/või imporditud read ei saa olla 'kordub perioodides'"},
        {9482, {2026, 12, 5}, {}, 1, "Eriperioodiga ja/või imporditud read ei saa olla 'kordub perioodides'"},
        {9482, {}, {}, 1, nullptr},
        {9482, {2026, 12, 5}, {2026, 12, 10}, 0, nullptr},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(ds.locate(QStringLiteral("TTY_ID"), c.id));
        ds.edit();
        // The two dates and the repeat mark are written in each case, so a saved case doesn't
        // reach into the next. The sixth saves the row as repeating, and the seventh can have
        // special days only because it sets the mark back to 0.
        ds.setValue(QStringLiteral("P_PER_ALGUS_ERI"), c.from.isValid() ? QVariant(c.from) : QVariant());
        ds.setValue(QStringLiteral("P_PER_LOPP_ERI"), c.to.isValid() ? QVariant(c.to) : QVariant());
        ds.setValue(QStringLiteral("TTY_KORDUB_PERIOODIDES"), c.repeats);
        if (c.message) {
            try {
                // The failure line after this is reached only if the row was saved against its
                // rule.
                ds.post();
                ADD_FAILURE() << c.message;
            } catch (const zq::util::EZQError& e) {
                EXPECT_EQ(e.message(), QString::fromUtf8(c.message));
            }
            EXPECT_EQ(ds.state(), zq::db::DataSetState::Edit);
            // Drops the refused values, so the next case starts from the stored row and not from
            // one still in edit.
            ds.cancel();
        } else {
            ds.post();
            EXPECT_EQ(ds.state(), zq::db::DataSetState::Browse);
        }
    }
    // Confirmed only after the cases, two of which have to save a row in this same period.
    kinnita(2, true);
    ASSERT_TRUE(ds.locate(QStringLiteral("TTY_ID"), 9482));
    ds.edit();
    ds.setValue(QStringLiteral("TTY_KOGUS"), 21);
    // Saved with the button, so the refusal comes as a message and not as an exception, as it did
    // with post() above.
    QTest::mouseClick(child<QPushButton>(*yhikud, QStringLiteral("btSalvesta")), Qt::LeftButton);
    EXPECT_EQ(ds.state(), zq::db::DataSetState::Edit);
    EXPECT_EQ(dialogs.Messages(),
              QStringList{QStringLiteral("Viga: seotud palgaperiood(id) on kinnitatud!")});
    ds.cancel();
}

} // namespace
} // namespace zq::test
