// The standing deductions' list: its validity filter over the three kinds
// of period (both days, a start only, an end only) against deductions
// closed and open-ended, and the deduction window adding a row.

#include "core/db/dataset.h"
#include "core/db/querydataset.h"
#include "core/db/ui/editbtn.h"
#include "payroll/calc/toopalkfirma.h"
#include "payroll/registers_ui/fmkinnipidamised.h"
#include "tests/payroll/calc/toopalkfirma_fixture.h"
#include "tests/support/child_widget.h"
#include "tests/support/modal_dialogs.h"
#include "tests/support/window_services.h"
#include "ui/framework/mysqldatasetfilter.h"

#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

using namespace zq::test;
using zq::payroll::TfmKinniPidamine;
using zq::payroll::TfmKinniPidamised;

namespace {

// Tests the deductions' list and the deduction window opened from it, against three rows with
// known periods and formulas. The filter test sets the two date fields, calls ApplyFilter() and
// compares the keys that rows() finds in palk's dataset. The two window tests locate a row,
// register a callback for the modal window and then call OpenDocument(), which runs that callback
// while the window is up. The filter store belongs to the fixture, so the last span outlives a
// list window.
class KinniPidamisedTest : public TooPalkFirmaTest {
protected:
    void SetUp() override {
        TooPalkFirmaTest::SetUp();
        // 901: January to March; 902: open-ended from June; 903: May only.
        exec(
            {QStringLiteral("INSERT INTO KINNIPIDAMISED (KINNIPIDAMISED_ID, I_K_ID, KP_KIRJELDUS, KP_ALATES, "
                            "KP_KUNI, KP_VALEM) VALUES (901, 1, 'Laen', '2027-01-01', '2027-03-31', '50')"),
             QStringLiteral("INSERT INTO KINNIPIDAMISED (KINNIPIDAMISED_ID, I_K_ID, KP_KIRJELDUS, KP_ALATES, "
                            "KP_VALEM) VALUES (902, 2, 'Ametiühing', '2027-06-01', 'BRUTO_SUMMA*0.01')"),
             QStringLiteral("INSERT INTO KINNIPIDAMISED (KINNIPIDAMISED_ID, I_K_ID, KP_KIRJELDUS, KP_ALATES, "
                            "KP_KUNI, KP_VALEM) VALUES (903, 1, 'Arestimine', '2027-05-01', '2027-05-31', "
                            "'100')")});
    }
    void TearDown() override {
        // The list holds on to palk and the filter store, so it has to go before the base
        // fixture's teardown.
        list.reset();
        TooPalkFirmaTest::TearDown();
    }
    // Shows a new list on the palk already open, or opens palk on the first call. To reopen, reset
    // list beforehand: the assignment alone would build the new window before destroying the old
    // one.
    TfmKinniPidamised& avaList() {
        if (!palk)
            openPalk();
        set.services.dmMainData = &zq();
        set.services.DataSetFilters = &filters;
        list = std::make_unique<TfmKinniPidamised>(set.services, *palk);
        list->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(list.get()));
        return *list;
    }
    // Collects the test's own keys from the filtered dataset, leaving the demo company's
    // deductions out. The keys are sorted as text, which matches their numeric order because all
    // have three digits, so the list's own order is not checked here. The dataset's cursor is left
    // at the end.
    QStringList rows() {
        QStringList out;
        zq::db::DataSet& ds = palk->quKinniPidamised();
        for (ds.first(); !ds.eof(); ds.next()) {
            const int id = ds.value(QStringLiteral("KINNIPIDAMISED_ID")).toInt();
            if (id >= 901 && id <= 903)
                out << QString::number(id);
        }
        out.sort();
        return out;
    }
    WindowServicesSet set;
    zq::ui::TMySQLDataSetFilters filters;
    std::unique_ptr<TfmKinniPidamised> list;
};

TEST_F(KinniPidamisedTest, TheValidityFilterTakesBothDaysAStartOnlyOrAnEndOnly) {
    TfmKinniPidamised& l = avaList();
    EXPECT_EQ(l.windowTitle(), QStringLiteral("Kinnipidamiste kirjeldused"));
    struct Case {
        const char* from;
        const char* to;
        QStringList ids;
    };
    // A row belongs to the span when it starts no later than the end day and ends no earlier than
    // the start day; an empty date sets no limit, and a missing end never falls short. For 15.03
    // to 15.05, 901 ends on 31.03 and 903 starts on 01.05, so both are in, while 902 starts on
    // 01.06 and is out. The one-day case shows that the limits are inclusive, as 902 starts on
    // that very day.
    const Case cases[] = {
        {"", "", {"901", "902", "903"}},
        // March to May: the closed loan ends in it, the garnishment lies in it.
        {"15.03.2027", "15.05.2027", {"901", "903"}},
        // From July on: only the open-ended fee.
        {"01.07.2027", "", {"902"}},
        // Until April: only what started by then.
        {"", "30.04.2027", {"901"}},
        // One day of June: the fee that is open from then.
        {"01.06.2027", "01.06.2027", {"902"}},
    };
    for (const Case& c : cases) {
        // Adds the span to any failure message, since all cases share the same checks.
        SCOPED_TRACE(std::string(c.from) + ".." + c.to);
        child<zq::db::TEditBtn>(l, QStringLiteral("edKuupA"))->setText(QString::fromLatin1(c.from));
        child<zq::db::TEditBtn>(l, QStringLiteral("edKuupL"))->setText(QString::fromLatin1(c.to));
        // Stops at a filter that was not applied, because the rows would then still be those of
        // the previous case.
        ASSERT_TRUE(l.ApplyFilter());
        EXPECT_EQ(rows(), c.ids);
    }
    // Opened again, the list shows and applies the last span.
    list.reset();
    // The span expected back is the one from the last case in the table, so adding a case at its
    // end changes these checks.
    TfmKinniPidamised& again = avaList();
    EXPECT_EQ(child<zq::db::TEditBtn>(again, QStringLiteral("edKuupA"))->text(),
              QStringLiteral("01.06.2027"));
    EXPECT_EQ(child<zq::db::TEditBtn>(again, QStringLiteral("edKuupL"))->text(),
              QStringLiteral("01.06.2027"));
    EXPECT_EQ(rows(), QStringList{QStringLiteral("902")});
}

// Muuda opens the deduction window on the current row and its Salvesta
// writes the change.
TEST_F(KinniPidamisedTest, TheDeductionWindowChangesTheCurrentRow) {
    TfmKinniPidamised& l = avaList();
    zq::db::QueryDataSet& ds = palk->quKinniPidamised();
    // The window edits the dataset's current row, so the row must be located before
    // OpenDocument().
    ASSERT_TRUE(ds.locate(QStringLiteral("KINNIPIDAMISED_ID"), 903));
    QString shown;
    // Registered before OpenDocument(), which does not return until the modal window closes. The
    // callback captures locals by reference, and these stay valid because the test is still
    // waiting inside that call.
    whenModal([&](QWidget* dlg) {
        auto* fm = qobject_cast<TfmKinniPidamine*>(dlg);
        ASSERT_NE(fm, nullptr);
        EXPECT_EQ(fm->windowTitle(), QStringLiteral("Kinnipidamise kirjeldus"));
        shown = child<QLineEdit>(fm, QStringLiteral("dbedKirjeldus"))->text();
        QLineEdit* valem = child<QLineEdit>(fm, QStringLiteral("dbedVALEM"));
        // Selects the old formula 100 so that typing replaces it instead of adding to it.
        valem->selectAll();
        QTest::keyClicks(valem, QStringLiteral("NETO_SUMMA*0.2"));
        // Ends the modal window, which lets OpenDocument() return to the test.
        child<QPushButton>(fm, QStringLiteral("btOk"))->click();
    });
    l.OpenDocument(false);
    EXPECT_EQ(shown, QStringLiteral("Arestimine"));
    // Checks the dataset's row first and then the table by a separate SELECT, so a change that
    // stayed in the dataset alone would be noticed.
    EXPECT_EQ(ds.value(QStringLiteral("KP_VALEM")).toString(), QStringLiteral("NETO_SUMMA*0.2"));
    EXPECT_EQ(
        value(QStringLiteral("SELECT KP_VALEM FROM KINNIPIDAMISED WHERE KINNIPIDAMISED_ID = 903")).toString(),
        QStringLiteral("NETO_SUMMA*0.2"));
    EXPECT_EQ(dialogs.Messages(), QStringList());
}

} // namespace

namespace {

// The formula-part menu offers the order's sums and the person attributes
// and inserts a name at the formula's caret.
TEST_F(KinniPidamisedTest, TheFormulaMenuInsertsTheOrdersNamesAtTheCaret) {
    TfmKinniPidamised& l = avaList();
    zq::db::QueryDataSet& ds = palk->quKinniPidamised();
    ASSERT_TRUE(ds.locate(QStringLiteral("KINNIPIDAMISED_ID"), 901));
    QStringList tops, sums, person;
    QString valem;
    whenModal([&](QWidget* dlg) {
        auto* fm = qobject_cast<TfmKinniPidamine*>(dlg);
        ASSERT_NE(fm, nullptr);
        // The menu is taken directly from the window and its actions are read and triggered in
        // code, so no popup has to be opened.
        QMenu* menu = fm->ValemiOsaMenyy();
        QAction* summad = nullptr;
        QAction* isik = nullptr;
        // Gathers the top-level texts in order; an entry without text is recorded as an empty
        // string, the third one expected below.
        for (QAction* a : menu->actions()) {
            tops << a->text();
            if (a->text() == QStringLiteral("Summad"))
                summad = a;
            if (a->text() == QStringLiteral("Isiku omadused"))
                isik = a;
        }
        // Both submenus are dereferenced next, so the callback must not go on without them.
        ASSERT_NE(summad, nullptr);
        ASSERT_NE(isik, nullptr);
        QAction* neto = nullptr;
        for (QAction* a : summad->menu()->actions()) {
            sums << a->text();
            if (a->text() == QStringLiteral("NETO_SUMMA"))
                neto = a;
        }
        for (QAction* a : isik->menu()->actions())
            person << a->text();
        auto* edit = child<QLineEdit>(fm, QStringLiteral("dbedVALEM"));
        edit->setFocus();
        // With the caret at 0 in the stored formula 50, the inserted name comes before the old
        // text and gives NETO_SUMMA50. Nothing is replaced, and no operator is put between the
        // two.
        edit->setCursorPosition(0);
        ASSERT_NE(neto, nullptr);
        // trigger() runs the connected handler directly, so the field can be read on the next
        // line.
        neto->trigger();
        valem = edit->text();
        child<QPushButton>(fm, QStringLiteral("btOk"))->click();
    });
    l.OpenDocument(false);
    EXPECT_EQ(tops, (QStringList{QStringLiteral("Palgamäär..."), QStringLiteral("Maksumäär..."), QString(),
                                 QStringLiteral("Summad"), QStringLiteral("Isiku omadused")}));
    // The number covers every entry of the submenu, Saldod included, so a new sum in the menu
    // changes it.
    EXPECT_EQ(sums.size(), 11);
    EXPECT_TRUE(sums.contains(QStringLiteral("Saldod")));
    EXPECT_EQ(person.size(), 14);
    EXPECT_FALSE(person.contains(QStringLiteral("ISIKU_PALGA_ASTE")));
    EXPECT_EQ(valem, QStringLiteral("NETO_SUMMA50"));
    // The inserted text must also reach the dataset through btOk, just as typed text does.
    EXPECT_EQ(ds.value(QStringLiteral("KP_VALEM")).toString(), QStringLiteral("NETO_SUMMA50"));
}

} // namespace
