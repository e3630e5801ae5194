// The contract suspensions' list and edit form offscreen against the demo
// company: the filter bar, the form on a new and on a derived row, the
// register flag and the shifts a typed suspension takes.

#include "core/db/dataset.h"
#include "core/db/field.h"
#include "core/db/querydataset.h"
#include "core/db/ui/editbtn.h"
#include "payroll/calc/toopalkfirma.h"
#include "payroll/registers_ui/fmtlpeatumised.h"
#include "tests/payroll/calc/toopalkfirma_fixture.h"
#include "tests/support/child_widget.h"
#include "tests/support/modal_dialogs.h"
#include "tests/support/window_services.h"
#include "ui/framework/mysqldatasetfilter.h"

#include <QCheckBox>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace zq::test {
namespace {

using zq::payroll::TfmTLPeatumineEdit;
using zq::payroll::TfmTLPeatumised;

class TLPeatumisedTest : public TooPalkFirmaTest {
protected:
    // The sick leave 9461 gets no end date and so stays open. The vacation runs from 1 to 5 March,
    // and the number of its suspension isn't known here, so the tests find that row by the
    // vacation's number 9462. The shift starts without a suspension.
    void SetUp() override {
        TooPalkFirmaTest::SetUp();
        // Mari (card 1): an open sick leave from the 10th, a vacation that
        // writes its own suspension, and a shift on the 21st.
        exec({QStringLiteral("INSERT INTO TL_PEATUMISED (TL_PEATUMINE_ID, I_K_ID, TL_PEAT_LIIK_KOOD, "
                             "TL_PEAT_ALGUS) VALUES (9461, 1, 'HAIGUS', '2027-02-10')"),
              QStringLiteral("INSERT INTO TEGELIK_PUHKUS (TEG_PUHKUS_ID, ISIK_ID, I_K_ID, PUHKUSE_LIIK_KOOD, "
                             "TP_ALGUS, TP_LOPP) SELECT 9462, ISIK_ID, I_K_ID, 'LISA', '2027-03-01', "
                             "'2027-03-05' FROM ISIKUTE_POHI WHERE I_K_ID = 1"),
              QStringLiteral("INSERT INTO TOOGRAAFIK (TOOGRAFFIK_ID, I_K_ID, TG_ALGUS, TG_LOPP) VALUES "
                             "(9463, 1, '2027-04-21 08:00', '2027-04-21 16:00')")});
    }
    // The window holds a callback that writes to torRows, so it has to go while the fixture's
    // members still stand.
    void TearDown() override {
        list.reset();
        TooPalkFirmaTest::TearDown();
    }
    void openList() {
        if (!palk)
            openPalk();
        set.services.dmMainData = &zq();
        set.services.DataSetFilters = &filters;
        // The callback takes the place of the real export: it adds the number of the row it gets
        // to torRows and returns a file name as if the entry had been made.
        list = std::make_unique<TfmTLPeatumised>(
            set.services, *palk, [this](zq::db::DataSet& ds, const QString&) {
                torRows << ds.value(QStringLiteral("TL_PEATUMINE_ID")).toInt();
                return QStringLiteral("kanne.xml");
            });
        list->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(list.get()));
    }
    // Sets the dates first, so that Return in the person edit searches with all three values.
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
    std::unique_ptr<TfmTLPeatumised> list;
    QList<int> torRows;
};

TEST_F(TLPeatumisedTest, TheFilterTakesAnOpenEndAsOpen) {
    openList();
    EXPECT_EQ(list->windowTitle(), QStringLiteral("Töölepingu peatumised"));
    zq::db::QueryDataSet& ds = palk->quTLPeatumised();
    // open is the expectation for the sick leave 9461, and vacation for the suspension that
    // belongs to vacation 9462.
    struct Case {
        const char* person;
        const char* from;
        const char* to;
        bool open;
        bool vacation;
    } cases[] = {
        {"", "01.06.2027", "", true, false},
        {"", "01.02.2027", "09.02.2027", false, false},
        {"1", "02.03.2027", "02.03.2027", true, true},
        {"12..15", "", "", false, false},
        {"O'Brien", "", "", false, false},
        {"maasik", "", "", true, true},
    };
    // A suspension is shown if it shares a day with the filter. From 1 June only the sick leave is
    // still running, as the vacation ended on 5 March. A filter ending on 9 February stops a day
    // short of the sick leave's start. 2 March lies inside both.
    for (const Case& c : cases) {
        filter(c.person, c.from, c.to);
        EXPECT_EQ(ds.locate(QStringLiteral("TL_PEATUMINE_ID"), 9461), c.open) << c.person << " " << c.from;
        EXPECT_EQ(ds.locate(QStringLiteral("TEGELIK_PUHKUS_ID"), 9462), c.vacation)
            << c.person << " " << c.from;
    }
    EXPECT_EQ(dialogs.Problems(), QStringList());
}

// Lisa on an empty list opens the form on a new row; the saved suspension
// takes the person's later shift. Muuda on an empty list opens nothing.
TEST_F(TLPeatumisedTest, ANewSuspensionTakesTheShiftsInsideIt) {
    openList();
    // No suspension prepared above is on cards 12 to 15, so the list comes out empty, as the next
    // steps need.
    filter("12..15", "", "");
    zq::db::QueryDataSet& ds = palk->quTLPeatumised();
    ASSERT_TRUE(ds.isEmpty());
    // Called before any steps are left for a modal form, so it must return at once, with false,
    // and open none.
    EXPECT_FALSE(list->OpenDocument(false));
    // Starts as true so that the check below fails if the form's steps never ran.
    bool boxOpen = true;
    // Has to be set up before OpenDocument, which doesn't return until the form is closed.
    whenModal([&](QWidget* dlg) {
        auto* fm = qobject_cast<TfmTLPeatumineEdit*>(dlg);
        ASSERT_NE(fm, nullptr);
        EXPECT_EQ(fm->windowTitle(), QStringLiteral("Töölepingu peatumine"));
        EXPECT_EQ(ds.state(), zq::db::DataSetState::Insert);
        ds.setValue(QStringLiteral("I_K_ID"), 1);
        ds.setValue(QStringLiteral("TL_PEAT_LIIK_KOOD"), QStringLiteral("LAPS"));
        // No end is given, so the suspension runs on from 20 April and takes in the shift of the
        // 21st.
        ds.setValue(QStringLiteral("TL_PEAT_ALGUS"), QDate(2027, 4, 20));
        // The kind without a register code keeps the box and the button shut.
        boxOpen = child<QCheckBox>(fm, QStringLiteral("cbTL_P_TOR_KANNE_OK"))->isEnabled() ||
                  child<QPushButton>(fm, QStringLiteral("btTorKandeExp"))->isEnabled();
        // Saves the row and closes the form, which lets OpenDocument return. It comes last, since
        // the form is gone after it.
        child<QPushButton>(fm, QStringLiteral("btOk"))->click();
    });
    EXPECT_TRUE(list->OpenDocument(true));
    EXPECT_FALSE(boxOpen);
    // The sick leave, open since 10 February, covers the day of the shift as well. The kind is
    // therefore read through the link, and LAPS shows that it was the new suspension that took the
    // shift.
    EXPECT_EQ(value(QStringLiteral("SELECT P.TL_PEAT_LIIK_KOOD FROM TOOGRAAFIK G JOIN TL_PEATUMISED P ON "
                                   "P.TL_PEATUMINE_ID = G.TL_PEATUMISE_ID WHERE G.TOOGRAFFIK_ID = 9463"))
                  .toString()
                  .trimmed(),
              QStringLiteral("LAPS"));
}

// A vacation's suspension opens in the form but stays browsing; its
// register flag can be ticked and its register entry made.
TEST_F(TLPeatumisedTest, AVacationsSuspensionTakesOnlyTheRegisterFlag) {
    openList();
    filter("1", "01.03.2027", "31.03.2027");
    zq::db::QueryDataSet& ds = palk->quTLPeatumised();
    ASSERT_TRUE(ds.locate(QStringLiteral("TEGELIK_PUHKUS_ID"), 9462));
    // Kept now, while the cursor is on the row, for the select and the export check after the form
    // has closed.
    const int id = ds.value(QStringLiteral("TL_PEATUMINE_ID")).toInt();
    whenModal([&](QWidget* dlg) {
        auto* fm = qobject_cast<TfmTLPeatumineEdit*>(dlg);
        ASSERT_NE(fm, nullptr);
        // The refused edit leaves the dataset browsing, yet the form is up. The box is enabled all
        // the same, unlike on the kind without a register code in the test before.
        EXPECT_EQ(ds.state(), zq::db::DataSetState::Browse);
        auto* box = child<QCheckBox>(fm, QStringLiteral("cbTL_P_TOR_KANNE_OK"));
        EXPECT_TRUE(box->isEnabled());
        EXPECT_FALSE(box->isChecked());
        box->click();
        EXPECT_TRUE(box->isChecked());
        // Calls the callback given in openList, which notes this row in torRows.
        child<QPushButton>(fm, QStringLiteral("btTorKandeExp"))->click();
        // The form is left with Cancel and the flag is still found in the database below, so
        // ticking the box writes it at once and doesn't wait for the form to be saved.
        child<QPushButton>(fm, QStringLiteral("btCancel"))->click();
    });
    list->OpenDocument(false);
    // The one message is the refusal to edit, and it names the vacations' window. Neither the flag
    // nor the export adds a message.
    ASSERT_EQ(dialogs.Messages().size(), 1);
    EXPECT_TRUE(dialogs.Messages().first().contains(QStringLiteral("Tegelikud puhkused")));
    EXPECT_EQ(value(QStringLiteral("SELECT TL_P_TOR_KANNE_OK FROM TL_PEATUMISED WHERE TL_PEATUMINE_ID = :I"),
                    {{QStringLiteral("I"), id}})
                  .toInt(),
              1);
    // Exactly one export, and for the row that was open in the form.
    EXPECT_EQ(torRows, QList<int>{id});
}

} // namespace
} // namespace zq::test
