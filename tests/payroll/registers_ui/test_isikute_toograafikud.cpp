// The persons' schedule assignments list offscreen against the demo
// company: the person, description and date filters as one case table (an
// id range, a name fragment, an apostrophe, an open end, a start date only,
// a refused id text), and the filter kept for the list opened again.

#include "core/db/querydataset.h"
#include "core/db/ui/editbtn.h"
#include "payroll/calc/toopalkfirma.h"
#include "payroll/registers_ui/fmisikutetoograafikukirjeldused.h"
#include "tests/payroll/calc/toopalkfirma_fixture.h"
#include "tests/support/child_widget.h"
#include "tests/support/window_services.h"
#include "ui/framework/mysqldatasetfilter.h"

#include <QComboBox>
#include <QTest>

#include <gtest/gtest.h>

namespace zq::test {
namespace {

using zq::payroll::TfmIsikuteTooGraafikuKirjeldused;

// Checks which schedule assignments the list window shows for a given filter, by filling its
// filter fields and reading the keys left in palk's dataset. SetUp adds two schedules and three
// assignments with keys above 9400, and rows() ignores everything below that, so the demo
// company's own data does not matter. avaList() builds the window on palk and on the fixture's
// filter store. Both outlive the window, which lets the second test destroy the list and find the
// same filter in a new one.
class IsikuteTooGraafikudTest : public TooPalkFirmaTest {
protected:
    void SetUp() override {
        TooPalkFirmaTest::SetUp();
        // Mari (card 1) by "Päevavahetus" for 2027 and by "Öövahetus" from
        // March with no end; Jüri (2) by "Öövahetus" in February.
        exec(
            {QStringLiteral("INSERT INTO TOOGRAAFIKU_KIRJELDUS (TG_KIRJELDUS_ID, TG_KIRJELDUS_NIMI, "
                            "TG_KIRJELDUSE_LIIK) VALUES (9401, 'Päevavahetus', 1)"),
             QStringLiteral("INSERT INTO TOOGRAAFIKU_KIRJELDUS (TG_KIRJELDUS_ID, TG_KIRJELDUS_NIMI, "
                            "TG_KIRJELDUSE_LIIK) VALUES (9402, 'Öövahetus', 2)"),
             QStringLiteral("INSERT INTO ISIKU_TOOGRAAFIKUD (ISIKU_TG_ID, I_K_ID, TG_KIRJELDUS_ID, "
                            "KEHTIV_ALATES, KEHTIV_KUNI) VALUES (9411, 1, 9401, '2027-01-01', '2027-12-31')"),
             QStringLiteral("INSERT INTO ISIKU_TOOGRAAFIKUD (ISIKU_TG_ID, I_K_ID, TG_KIRJELDUS_ID, "
                            "KEHTIV_ALATES, KEHTIV_KUNI) VALUES (9412, 1, 9402, '2027-03-01', NULL)"),
             QStringLiteral(
                 "INSERT INTO ISIKU_TOOGRAAFIKUD (ISIKU_TG_ID, I_K_ID, TG_KIRJELDUS_ID, "
                 "KEHTIV_ALATES, KEHTIV_KUNI) VALUES (9413, 2, 9402, '2027-02-01', '2027-02-28')")});
    }
    void TearDown() override {
        // The list refers to palk, the services and the filter store, so it is destroyed before
        // the base fixture cleans up.
        list.reset();
        TooPalkFirmaTest::TearDown();
    }
    TfmIsikuteTooGraafikuKirjeldused& avaList() {
        // A second call in the same test keeps the palk already open; only the window is new.
        if (!palk)
            openPalk();
        set.services.dmMainData = &zq();
        set.services.DataSetFilters = &filters;
        list = std::make_unique<TfmIsikuteTooGraafikuKirjeldused>(set.services, *palk);
        list->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(list.get()));
        return *list;
    }
    // Replaces the field's text by key events and presses Return, which applies the filter. Each
    // character is sent as text without a key code, so a letter such as the ü in "jüri" needs no
    // key mapping. With empty text the field is just cleared before Return.
    static void typeAndEnter(QLineEdit* edit, const QString& text) {
        edit->setFocus();
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Delete);
        for (const QChar ch : text)
            QTest::sendKeyEvent(QTest::Click, edit, Qt::Key_unknown, QString(ch), Qt::NoModifier);
        QTest::keyClick(edit, Qt::Key_Return);
    }
    // The keys of this test's assignments shown, in the list's order (the
    // demo company has assignments of its own).
    QStringList rows() {
        QStringList out;
        // Walks the dataset behind the list, so it sees the filtered rows in their real order. The
        // cursor ends up past the last row, and callers that need a current row must locate it
        // again.
        zq::db::DataSet& ds = palk->quIsikuTooGraafikud();
        for (ds.first(); !ds.eof(); ds.next())
            if (ds.value(QStringLiteral("ISIKU_TG_ID")).toInt() > 9400)
                out << ds.value(QStringLiteral("ISIKU_TG_ID")).toString();
        return out;
    }
    // Looks in the current list window, so it may be called only after avaList().
    zq::db::TEditBtn* edit(const char* name) {
        return child<zq::db::TEditBtn>(*list, QString::fromLatin1(name));
    }

    WindowServicesSet set;
    // Kept in the fixture and not in the window, so that a filter can survive from one list window
    // to the next.
    zq::ui::TMySQLDataSetFilters filters;
    std::unique_ptr<TfmIsikuteTooGraafikuKirjeldused> list;
};

TEST_F(IsikuteTooGraafikudTest, TheFilterBarFiltersByPersonDescriptionAndDates) {
    TfmIsikuteTooGraafikuKirjeldused& l = avaList();
    EXPECT_EQ(l.windowTitle(), QStringLiteral("Isikute töögraafiku kirjeldused"));
    EXPECT_EQ(edit("edTooGraafikuLiikFilt")->property("tag").toInt(), 52);
    // Ordered by the person, then the start.
    EXPECT_EQ(rows(), (QStringList{QStringLiteral("9411"), QStringLiteral("9412"), QStringLiteral("9413")}));
    // rows() has moved the cursor to the end, so the row is located before its fields are read.
    ASSERT_TRUE(palk->quIsikuTooGraafikud().locate(QStringLiteral("ISIKU_TG_ID"), 9411));
    EXPECT_EQ(palk->quIsikuTooGraafikud().value(QStringLiteral("ISIK_KOGUNIMI")).toString(),
              QStringLiteral("Mari Maasikas"));
    EXPECT_EQ(palk->quIsikuTooGraafikud().value(QStringLiteral("TG_KIRJELDUS_NIMI")).toString(),
              QStringLiteral("Päevavahetus"));

    // One filter setting and the keys it must leave. The first case, 2..3, is a range of person
    // ids and keeps only 9413, which belongs to person 2. In the last case nothing remains: of
    // person 1's rows, 9412 starts on 1 March, after the span's end on 28 February, and 9411 has
    // the other schedule.
    struct Case {
        const char* person;
        const char* schedule;
        const char* from;
        const char* to;
        QStringList expected;
    } cases[] = {
        {"2..3", "", "", "", {QStringLiteral("9413")}},
        {"maasik", "", "", "", {QStringLiteral("9411"), QStringLiteral("9412")}},
        {"o'brien", "", "", "", {}},
        {"", "9402", "", "", {QStringLiteral("9412"), QStringLiteral("9413")}},
        {"", "9401;9402", "", "", {QStringLiteral("9411"), QStringLiteral("9412"), QStringLiteral("9413")}},
        // A start date only: the ends on or after it and the open one.
        {"", "", "01.03.2027", "", {QStringLiteral("9411"), QStringLiteral("9412")}},
        {"", "", "01.01.2028", "", {QStringLiteral("9412")}},
        {"", "", "", "31.01.2027", {QStringLiteral("9411")}},
        {"1", "9402", "01.02.2027", "28.02.2027", {}},
    };
    // Every case sets all four fields, so nothing carries over from the one before. The person is
    // entered last because its Return applies the whole bar.
    for (const Case& c : cases) {
        edit("edKuupA")->setText(QString::fromLatin1(c.from));
        edit("edKuupL")->setText(QString::fromLatin1(c.to));
        edit("edTooGraafikuLiikFilt")->setText(QString::fromLatin1(c.schedule));
        typeAndEnter(edit("edIsikKlassifFilt"), QString::fromUtf8(c.person));
        EXPECT_EQ(rows(), c.expected) << c.person << " " << c.schedule << " " << c.from << " " << c.to;
    }
    // Checked after all cases, so the apostrophe in o'brien must give an empty list without any
    // reported problem.
    EXPECT_EQ(dialogs.Problems(), QStringList());

    // A description text that is no id expression is refused, and the
    // list keeps the filter applied before.
    edit("edKuupA")->clear();
    edit("edKuupL")->clear();
    // Puts a known filter in place first, schedule 9402 alone, so that a list left unchanged can
    // be told from one that was emptied or widened.
    edit("edTooGraafikuLiikFilt")->setText(QStringLiteral("9402"));
    typeAndEnter(edit("edIsikKlassifFilt"), QString());
    EXPECT_EQ(rows(), (QStringList{QStringLiteral("9412"), QStringLiteral("9413")}));
    // Pasted into a condition as it stands, this text would change the condition's meaning. It
    // must be refused as no integer format, with the two rows still shown.
    typeAndEnter(edit("edTooGraafikuLiikFilt"), QStringLiteral("1)OR(1=1"));
    ASSERT_FALSE(dialogs.Messages().isEmpty());
    EXPECT_EQ(dialogs.Messages().last(), QStringLiteral("VIGA: '1)OR(1=1' ei ole sobiv täisarvu formaat"));
    EXPECT_EQ(rows(), (QStringList{QStringLiteral("9412"), QStringLiteral("9413")}));
}

TEST_F(IsikuteTooGraafikudTest, TheListOpenedAgainShowsAndAppliesTheLastFilter) {
    {
        TfmIsikuteTooGraafikuKirjeldused& l = avaList();
        edit("edKuupA")->setText(QStringLiteral("01.02.2027"));
        edit("edTooGraafikuLiikFilt")->setText(QStringLiteral("9402"));
        // Only 9413 meets all three conditions: 9412 has the same schedule and is still valid in
        // February, but it belongs to Mari.
        typeAndEnter(edit("edIsikKlassifFilt"), QStringLiteral("jüri"));
        EXPECT_EQ(rows(), QStringList{QStringLiteral("9413")});
        l.close();
        list.reset();
    }
    // Closes the dataset left from the first window, so the rows checked below come from the
    // second window opening it with the remembered filter.
    palk->quIsikuTooGraafikud().close();
    avaList();
    EXPECT_EQ(child<QComboBox>(*list, QStringLiteral("cbIsikKlassTyypFilt"))->currentText(),
              QStringLiteral("Isik:"));
    EXPECT_EQ(edit("edIsikKlassifFilt")->text(), QStringLiteral("jüri"));
    EXPECT_EQ(edit("edTooGraafikuLiikFilt")->text(), QStringLiteral("9402"));
    EXPECT_EQ(edit("edKuupA")->text(), QStringLiteral("01.02.2027"));
    // The end date was never filled in, so it must come back empty and not as some default day.
    EXPECT_TRUE(edit("edKuupL")->text().isEmpty());
    EXPECT_EQ(rows(), QStringList{QStringLiteral("9413")});
    EXPECT_EQ(dialogs.Problems(), QStringList());
}

} // namespace
} // namespace zq::test
