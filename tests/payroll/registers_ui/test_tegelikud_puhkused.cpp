// The actual vacations' list offscreen against the demo company: the filter
// bar and the vacation days counted inside the filter's days.

#include "core/db/field.h"
#include "core/db/querydataset.h"
#include "core/db/ui/editbtn.h"
#include "core/util/error.h"
#include "payroll/calc/toopalkfirma.h"
#include "payroll/registers_ui/fmtegelikudpuhkused.h"
#include "tests/payroll/calc/toopalkfirma_fixture.h"
#include "tests/support/child_widget.h"
#include "tests/support/window_services.h"
#include "ui/framework/mysqldatasetfilter.h"

#include <QCheckBox>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace zq::test {
namespace {

using zq::payroll::TfmTegelikudPuhkused;

// Tests the actual vacations' list and what follows from a vacation, on one row, 9431, that
// crosses the year end. SetUp writes it with plain SQL before a test opens the payroll module, and
// the tests then find it by its number. Two tests go through the window, one for the filter bar
// and the counted days, one for saving in a confirmed period. The third needs no window: it works
// on the suspension that belongs to the same vacation, through the module's dataset.
class TegelikudPuhkusedTest : public TooPalkFirmaTest {
protected:
    // The base fixture comes first because the insert needs its company. ISIK_ID is taken from the
    // person's card, so the two keys of the row agree. With days on both sides of the New Year the
    // same row can give different counts for different filters.
    void SetUp() override {
        TooPalkFirmaTest::SetUp();
        // Mari (card 1) from 20 December to 5 January.
        exec({QStringLiteral("INSERT INTO TEGELIK_PUHKUS (TEG_PUHKUS_ID, ISIK_ID, I_K_ID, PUHKUSE_LIIK_KOOD, "
                             "TP_ALGUS, TP_LOPP) SELECT 9431, ISIK_ID, I_K_ID, 'LISA', '2026-12-20', "
                             "'2027-01-05' FROM ISIKUTE_POHI WHERE I_K_ID = 1")});
    }
    void TearDown() override {
        list.reset();
        TooPalkFirmaTest::TearDown();
    }
    // TEditBtn is a QLineEdit too, so the filter edits can be passed here. An empty text still
    // ends in Return, which is how a case without a person starts its search.
    static void typeAndEnter(QLineEdit* edit, const QString& text) {
        edit->setFocus();
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Delete);
        for (const QChar ch : text)
            QTest::sendKeyEvent(QTest::Click, edit, Qt::Key_unknown, QString(ch), Qt::NoModifier);
        QTest::keyClick(edit, Qt::Key_Return);
    }
    WindowServicesSet set;
    // The services hold only a pointer to this, so it is declared before list and outlives the
    // window.
    zq::ui::TMySQLDataSetFilters filters;
    std::unique_ptr<TfmTegelikudPuhkused> list;
};

// The count covers the days that lie both in the vacation and in the filter, less the public
// holidays. Weekends count: 20 to 31 December is 12 days, two of them Sundays, and taking off only
// the 24th, 25th and 26th gives 9. An empty end leaves the filter open, so from 1 January the
// vacation's own end on the 5th is the limit.
TEST_F(TegelikudPuhkusedTest, TheVacationDaysAreCountedInsideTheFilterDays) {
    openPalk();
    set.services.dmMainData = &zq();
    set.services.DataSetFilters = &filters;
    list = std::make_unique<TfmTegelikudPuhkused>(set.services, *palk);
    list->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(list.get()));
    EXPECT_EQ(list->windowTitle(), QStringLiteral("Tegelikud puhkused"));
    auto* naita = child<QCheckBox>(*list, QStringLiteral("cbNaitaPuhkusepaevi"));
    EXPECT_FALSE(naita->isChecked());
    zq::db::QueryDataSet& ds = palk->quTegelikPuhkus();

    struct Case {
        const char* person;
        const char* from;
        const char* to;
        bool naita;
        bool found;
        int days; // -1: the column hidden
    } cases[] = {
        // 12 days of December less Christmas Eve and the two Christmas days.
        {"", "01.12.2026", "31.12.2026", true, true, 9},
        // 1 to 5 January less New Year's Day.
        {"1", "01.01.2027", "", true, true, 4},
        {"maasik", "21.12.2026", "21.12.2026", true, true, 1},
        {"2..3", "01.12.2026", "31.12.2026", true, false, -1},
        {"", "01.12.2026", "31.12.2026", false, true, -1},
    };
    for (const Case& c : cases) {
        // The box and the dates are set first and the person is typed last, so the Return there
        // searches with all of them in place.
        naita->setChecked(c.naita);
        child<zq::db::TEditBtn>(*list, QStringLiteral("edKuupA"))->setText(QString::fromLatin1(c.from));
        child<zq::db::TEditBtn>(*list, QStringLiteral("edKuupL"))->setText(QString::fromLatin1(c.to));
        typeAndEnter(child<zq::db::TEditBtn>(*list, QStringLiteral("edIsikKlassifFilt")),
                     QString::fromLatin1(c.person));
        // The vacation belongs to card 1, so a filter for cards 2..3 must not show it, and locate
        // then returns false.
        const bool found = ds.locate(QStringLiteral("TEG_PUHKUS_ID"), 9431);
        EXPECT_EQ(found, c.found) << c.person << " " << c.from;
        // The column follows the tick box alone, also when the filter finds no such row.
        EXPECT_EQ(ds.fieldByName(QStringLiteral("PUHKUSEPAEVI")).isVisible(), c.naita) << c.from;
        // Without the row found the cursor would stand elsewhere or nowhere, and the count read
        // would not be this vacation's.
        if (found && c.days >= 0) {
            EXPECT_EQ(ds.value(QStringLiteral("PUHKUSEPAEVI")).toInt(), c.days) << c.from << " " << c.to;
        }
    }
    EXPECT_EQ(dialogs.Problems(), QStringList());
}

TEST_F(TegelikudPuhkusedTest, AVacationInALockedPeriodStaysInEditWithTheMessage) {
    openPalk();
    set.services.dmMainData = &zq();
    set.services.DataSetFilters = &filters;
    list = std::make_unique<TfmTegelikudPuhkused>(set.services, *palk);
    list->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(list.get()));
    zq::db::QueryDataSet& ds = palk->quTegelikPuhkus();
    ASSERT_TRUE(ds.locate(QStringLiteral("TEG_PUHKUS_ID"), 9431));
    // Part of the vacation falls in this period. It is confirmed only after the row was found, and
    // before the save that has to be refused.
    kinnita(2, true); // December 2026
    ds.edit();
    // Only the comment changes, not the days, and the save is refused all the same.
    ds.setValue(QStringLiteral("T_P_KOMMENT"), QStringLiteral("Pikendatud"));
    QTest::mouseClick(child<QPushButton>(*list, QStringLiteral("btSalvesta")), Qt::LeftButton);
    // The refused row stays in edit, so what was typed isn't lost. The button turns the failure
    // into a message, so no exception reaches the test.
    EXPECT_EQ(ds.state(), zq::db::DataSetState::Edit);
    EXPECT_EQ(dialogs.Messages(),
              QStringList{QStringLiteral("Viga: seotud palgaperiood(id) on kinnitatud!")});
    // Leaves the edit state first. The select then asks the database itself, as the dataset would
    // show the old value after a cancel in any case.
    ds.cancel();
    EXPECT_EQ(
        value(QStringLiteral("SELECT COALESCE(T_P_KOMMENT, '') FROM TEGELIK_PUHKUS WHERE TEG_PUHKUS_ID = "
                             "9431"))
            .toString(),
        QString());
}

TEST_F(TegelikudPuhkusedTest, AVacationsSuspensionRefusesEditsButTakesTheRegisterMark) {
    openPalk();
    zq::db::QueryDataSet& peat = palk->quTLPeatumised();
    // The dataset may already be open by now, and opening is needed only if it isn't.
    if (!peat.isActive())
        peat.open();
    ASSERT_TRUE(peat.locate(QStringLiteral("TEGELIK_PUHKUS_ID"), 9431));
    // The kind without a register code needs no entry.
    exec({QStringLiteral("UPDATE TL_PEATUMISE_LIIGID SET TOR_TL_PEAT_KOOD = NULL WHERE TL_PEAT_LIIK_KOOD = "
                         "'PUHKUS'")});
    // The kind is changed in its own table and peat isn't reopened by the test, yet the call is
    // refused without a register code and goes through once PUH is set.
    EXPECT_THROW(palk->Peatumised().SeaToorKanneTehtud(1), zq::util::EZQError);
    exec({QStringLiteral("UPDATE TL_PEATUMISE_LIIGID SET TOR_TL_PEAT_KOOD = 'PUH' WHERE TL_PEAT_LIIK_KOOD = "
                         "'PUHKUS'")});
    // The reason is shown as a message and the exception carries none. There is exactly one
    // message, so the refusal of the mark above showed none of its own.
    EXPECT_THROW(peat.edit(), zq::db::SilentAbort);
    ASSERT_EQ(dialogs.Messages().size(), 1);
    EXPECT_TRUE(dialogs.Messages().first().contains(QStringLiteral("Tegelikud puhkused")));
    palk->Peatumised().SeaToorKanneTehtud(1);
    // The mark gets past the guard that stops edit(), and the row must not be left in edit
    // afterwards.
    EXPECT_EQ(peat.state(), zq::db::DataSetState::Browse);
    const QString mark =
        QStringLiteral("SELECT TL_P_TOR_KANNE_OK FROM TL_PEATUMISED WHERE TEGELIK_PUHKUS_ID = 9431");
    EXPECT_EQ(value(mark).toInt(), 1);
    // Zero takes the mark back, so the call works in both directions.
    palk->Peatumised().SeaToorKanneTehtud(0);
    EXPECT_EQ(value(mark).toInt(), 0);
    // The guard holds again afterwards.
    EXPECT_THROW(peat.edit(), zq::db::SilentAbort);
    EXPECT_EQ(dialogs.Problems(), QStringList());
}

} // namespace
} // namespace zq::test
