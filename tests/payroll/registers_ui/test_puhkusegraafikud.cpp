// The vacation plan's list offscreen against the demo company: the filter
// bar, the "Isik puhkusele" button and what it hands the sending.

#include "core/db/dataset.h"
#include "core/db/querydataset.h"
#include "core/db/ui/editbtn.h"
#include "payroll/calc/puhkuseseis.h"
#include "payroll/calc/toopalkfirma.h"
#include "payroll/registers_ui/fmpuhkusegraafikud.h"
#include "tests/payroll/calc/toopalkfirma_fixture.h"
#include "tests/support/child_widget.h"
#include "tests/support/window_services.h"
#include "ui/framework/mysqldatasetfilter.h"

#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace zq::test {
namespace {

using zq::payroll::TfmPuhkuseGraafikud;
using zq::payroll::TIsikPuhkuseleParams;

// Shows the vacation plan's list with one known plan, number 9471 of person 1, and checks which
// filters find it and what its button sends. SetUp stores the plan, and each test calls openList
// before anything else. filter() fills the bar and applies it; the tests then look for the plan in
// palk's data set, which the list shows. In place of the real sending the list gets a callback
// that copies the parameters into sent, where they can be read after the click.
class PuhkuseGraafikudTest : public TooPalkFirmaTest {
protected:
    void SetUp() override {
        TooPalkFirmaTest::SetUp();
        // Mari (card 1) plans 20 December to 5 January.
        exec({QStringLiteral("INSERT INTO PUHKUSE_GRAAFIK (PUHKUSE_GRAAFIK_ID, I_K_ID, PUHKUSE_LIIK_KOOD, "
                             "P_G_ALGUS, P_G_LOPP, P_G_KOMMENT) VALUES (9471, 1, 'LISA', '2026-12-20', "
                             "'2027-01-05', 'Talvel')")});
    }
    // The list refers to palk and to the callback's fixture, so it is destroyed first.
    void TearDown() override {
        list.reset();
        TooPalkFirmaTest::TearDown();
    }
    void openList() {
        openPalk();
        set.services.dmMainData = &zq();
        set.services.DataSetFilters = &filters;
        list = std::make_unique<TfmPuhkuseGraafikud>(set.services, *palk,
                                                     [this](TIsikPuhkuseleParams& p) { sent.push_back(p); });
        list->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(list.get()));
    }
    // Sets the two dates first and the person last, because Return in the person field is what
    // applies all three. An empty string leaves that bound open.
    void filter(const char* person, const char* from, const char* to) {
        child<zq::db::TEditBtn>(*list, QStringLiteral("edKuupA"))->setText(QString::fromLatin1(from));
        child<zq::db::TEditBtn>(*list, QStringLiteral("edKuupL"))->setText(QString::fromLatin1(to));
        auto* edit = child<zq::db::TEditBtn>(*list, QStringLiteral("edIsikKlassifFilt"));
        edit->setText(QString::fromUtf8(person));
        edit->setFocus();
        QTest::keyClick(edit, Qt::Key_Return);
    }
    WindowServicesSet set;
    zq::ui::TMySQLDataSetFilters filters;
    std::unique_ptr<TfmPuhkuseGraafikud> list;
    std::vector<TIsikPuhkuseleParams> sent;
};

TEST_F(PuhkuseGraafikudTest, ThePlanIsFoundByTheDaysItOverlaps) {
    openList();
    EXPECT_EQ(list->windowTitle(), QStringLiteral("Puhkusegraafikud"));
    // The plan runs from 20.12.2026 to 05.01.2027 and both ends count: 05.01 to 05.01 finds it,
    // while a start of 06.01 or an end of 19.12 misses it by one day. "12..15" is a range of
    // persons without 1, and the quote in "O'Brien" must go through as plain text and find nobody.
    zq::db::QueryDataSet& ds = palk->quPuhkuseGraafik();
    struct Case {
        const char* person;
        const char* from;
        const char* to;
        bool found;
    } cases[] = {
        {"", "01.12.2026", "31.12.2026", true}, // 20.12-05.01 in December
        {"", "06.01.2027", "", false},          // a start date only, after its end
        {"", "", "19.12.2026", false},
        {"1", "05.01.2027", "05.01.2027", true},
        {"12..15", "", "", false},
        {"O'Brien", "", "", false},
    };
    for (const Case& c : cases) {
        filter(c.person, c.from, c.to);
        EXPECT_EQ(ds.locate(QStringLiteral("PUHKUSE_GRAAFIK_ID"), 9471), c.found)
            << c.person << " " << c.from;
    }
    // Covers all the rounds: none of the filters may have raised an unexpected dialog.
    EXPECT_EQ(dialogs.Problems(), QStringList());
}

// The button works on a browsing row only; the sending gets the plan's
// person, kind and days, not its comment, and the plan row stays.
TEST_F(PuhkuseGraafikudTest, APlanRowSendsItsPersonOnVacation) {
    openList();
    auto* bt = child<QPushButton>(*list, QStringLiteral("btIsikPuhkusele"));
    zq::db::QueryDataSet& ds = palk->quPuhkuseGraafik();
    // A range without person 1 leaves no plan row, so there is nobody to send and the button is
    // off.
    filter("12..15", "", "");
    EXPECT_FALSE(bt->isEnabled());
    filter("1", "", "");
    ASSERT_TRUE(ds.locate(QStringLiteral("PUHKUSE_GRAAFIK_ID"), 9471));
    EXPECT_TRUE(bt->isEnabled());
    // Editing switches the button off and cancel switches it on again, with the cursor on the same
    // row throughout.
    ds.edit();
    EXPECT_FALSE(bt->isEnabled());
    ds.cancel();
    EXPECT_TRUE(bt->isEnabled());
    bt->click();
    // One click makes exactly one call; front() below relies on that.
    ASSERT_EQ(sent.size(), 1u);
    const TIsikPuhkuseleParams& p = sent.front();
    EXPECT_EQ(p.iKId, 1);
    // Person and kind come fixed from the plan, so neither may be changed in the sending.
    EXPECT_FALSE(p.isikMuudetav);
    EXPECT_FALSE(p.liikMuudetav);
    EXPECT_EQ(p.puhkuseLiikKood, QStringLiteral("LISA"));
    EXPECT_FALSE(p.puhkuseLiikNimi.isEmpty());
    EXPECT_EQ(p.algus, QDate(2026, 12, 20));
    EXPECT_EQ(p.lopp, QDate(2027, 1, 5));
    // What the plan does not know stays unset: the calculation date is invalid, and basis and
    // explanation are empty, though the plan has the comment "Talvel".
    EXPECT_FALSE(p.arvutusKuup.isValid());
    EXPECT_TRUE(p.alus.isEmpty());
    EXPECT_TRUE(p.selgitus.isEmpty());
    EXPECT_FALSE(p.isikuNimi.isEmpty());
    // The plan is read back with its comment, so a row deleted or rewritten by the sending would
    // give 0.
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM PUHKUSE_GRAAFIK WHERE PUHKUSE_GRAAFIK_ID = 9471 AND "
                                   "P_G_KOMMENT = 'Talvel'"))
                  .toInt(),
              1);
}

} // namespace
} // namespace zq::test
