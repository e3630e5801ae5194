// The working-time list and its filter bar: the person and class conditions
// as a case table, and the window offscreen against the demo company with
// real keys: an id range, a name fragment in another letter case, an
// apostrophe, a start date only, the class combo, and the filter kept for
// the list opened again.

#include "core/db/querydataset.h"
#include "core/db/ui/editbtn.h"
#include "payroll/calc/palgalistifilter.h"
#include "payroll/calc/toopalkfirma.h"
#include "payroll/registers_ui/fmtooajad.h"
#include "tests/payroll/calc/toopalkfirma_fixture.h"
#include "tests/support/child_widget.h"
#include "tests/support/window_services.h"
#include "ui/framework/mysqldatasetfilter.h"

#include <QComboBox>
#include <QTest>

#include <gtest/gtest.h>

namespace zq::test {
namespace {

using zq::payroll::TfmTooAjad;

// Checks first the builder of the person and class condition, without a database, and then the
// working-time window over rows that the fixture inserts. A window test fills the filter bar,
// presses Enter and reads the outcome from palk's dataset, not from the grid. Rows are compared as
// card/start day, so their order counts too. The window is rebuilt within one test while palk and
// the filter store stay, and that is how a kept filter can be told from a freshly typed one.
TEST(PalgaListiFilter, PersonAndClassConditions) {
    struct Case {
        const char* text;
        // False reads the text as a person, true as a class: with true, the digit 7 is matched
        // against I_K_KLASS_ID instead of the card id.
        bool klass;
        // Put into the person name comparison as given; empty leaves a plain CONTAINING.
        const char* collate;
        // A range such as 12..15 becomes one BETWEEN, and a list such as 3;5 becomes equalities
        // joined by OR. The outer brackets hold that OR together if the condition is combined with
        // others by AND. Blank text gives an empty condition.
        const char* condition;
        // Empty for blanks and id lists, whose numbers stand in the condition itself. Any other
        // text has to arrive here as typed, less its outer blanks, so a quote in it stays data and
        // does not become SQL.
        QVariantMap params;
    } cases[] = {
        {"  ", false, "", "", {}},
        {"12..15", false, "", "(TOOAEG.I_K_ID BETWEEN 12 AND 15)", {}},
        {"3;5", false, "", "(TOOAEG.I_K_ID = 3 OR TOOAEG.I_K_ID = 5)", {}},
        {" o'brien ",
         false,
         "COLLATE ET_EE",
         "EXISTS (SELECT 1 FROM ISIKUTE_POHI FKP JOIN ISIKUD_VIEW FIV ON FIV.ISIK_ID = FKP.ISIK_ID WHERE "
         "FKP.I_K_ID = TOOAEG.I_K_ID AND FIV.KOGUNIMI COLLATE ET_EE CONTAINING CAST(:FILT_ISIK_NIMI AS "
         "VARCHAR(8000)))",
         {{QStringLiteral("FILT_ISIK_NIMI"), QStringLiteral("o'brien")}}},
        {"7",
         true,
         "",
         "EXISTS (SELECT I_K_KLASS_ID FROM ISIKU_K_KLASS WHERE ISIKU_K_KLASS.I_K_ID = TOOAEG.I_K_ID AND "
         "(ISIKU_K_KLASS.I_K_KLASS_ID = 7))",
         {}},
        {"x') OR 1=1 --",
         true,
         "",
         "EXISTS (SELECT 1 FROM ISIKU_K_KLASS FKK JOIN I_K_KLASSID FKL ON FKL.I_K_KLASS_ID = "
         "FKK.I_K_KLASS_ID "
         "WHERE FKK.I_K_ID = TOOAEG.I_K_ID AND FKL.I_K_KLASS_NIMI CONTAINING CAST(:FILT_KLASSI_NIMI AS "
         "VARCHAR(8000)))",
         {{QStringLiteral("FILT_KLASSI_NIMI"), QStringLiteral("x') OR 1=1 --")}}},
    };
    for (const Case& c : cases) {
        const zq::payroll::TListiTingimus t = zq::payroll::isikKlassFilter(
            QStringLiteral("TOOAEG"), QString::fromUtf8(c.text), c.klass, QString::fromLatin1(c.collate));
        // The SQL is compared character by character, so even a change of spacing in the builder
        // fails here.
        EXPECT_EQ(t.condition, QString::fromUtf8(c.condition)) << c.text;
        EXPECT_EQ(t.params, c.params) << c.text;
    }
}

class TooAjadTest : public TooPalkFirmaTest {
protected:
    // The rows are told apart by card and start day, so generated ids will do. The third one runs
    // past midnight, from 3 February 22:00 to 4 February 06:00, and the date cases depend on that.
    void SetUp() override {
        TooPalkFirmaTest::SetUp();
        // Mari (card 1) in January and February, Jüri (2) in February, and
        // Šarlotte (3) in March; Šarlotte is in class 1.
        exec({QStringLiteral(
                  "INSERT INTO TOOAEG (TOOAEG_ID, I_K_ID, TA_ALGUS, TA_LOPP) VALUES (GEN_ID(GEN_TOOAEG_ID, "
                  "1), 1, '2027-01-05 08:00', '2027-01-05 16:00')"),
              QStringLiteral(
                  "INSERT INTO TOOAEG (TOOAEG_ID, I_K_ID, TA_ALGUS, TA_LOPP) VALUES (GEN_ID(GEN_TOOAEG_ID, "
                  "1), 1, '2027-02-02 08:00', '2027-02-02 16:00')"),
              QStringLiteral(
                  "INSERT INTO TOOAEG (TOOAEG_ID, I_K_ID, TA_ALGUS, TA_LOPP) VALUES (GEN_ID(GEN_TOOAEG_ID, "
                  "1), 2, '2027-02-03 22:00', '2027-02-04 06:00')"),
              QStringLiteral(
                  "INSERT INTO TOOAEG (TOOAEG_ID, I_K_ID, TA_ALGUS, TA_LOPP) VALUES (GEN_ID(GEN_TOOAEG_ID, "
                  "1), 3, '2027-03-02 08:00', '2027-03-02 12:00')"),
              QStringLiteral(
                  "INSERT INTO I_K_KLASSID (I_K_KLASS_ID, I_K_KLASS_NIMI) VALUES (901, 'Tislerid')"),
              QStringLiteral("INSERT INTO ISIKU_K_KLASS (I_K_ID, I_K_KLASS_ID) VALUES (3, 901)")});
    }
    // The window was built on palk and the services, so it has to go while they still exist.
    void TearDown() override {
        list.reset();
        TooPalkFirmaTest::TearDown();
    }
    // May be called twice in a test: palk is opened only when missing, so the second window works
    // on the same data module and the same stored filters as the first.
    TfmTooAjad& avaList() {
        if (!palk)
            openPalk();
        set.services.dmMainData = &zq();
        set.services.DataSetFilters = &filters;
        list = std::make_unique<TfmTooAjad>(set.services, *palk);
        list->show();
        // EXPECT and not ASSERT, because ASSERT can only be used in a function returning void.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(list.get()));
        return *list;
    }
    static void typeAndEnter(QLineEdit* edit, const QString& text) {
        edit->setFocus();
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Delete);
        // The character travels as the event's text under Key_unknown, so a letter without an
        // ASCII key, such as the ü of jüri, can be typed as well.
        for (const QChar ch : text)
            QTest::sendKeyEvent(QTest::Click, edit, Qt::Key_unknown, QString(ch), Qt::NoModifier);
        QTest::keyClick(edit, Qt::Key_Return);
    }
    // The cards and start days of the rows shown.
    QStringList rows() {
        QStringList out;
        zq::db::DataSet& ds = palk->quTooAeg();
        // The walk leaves the cursor at the end of the dataset; whoever needs a current row
        // afterwards has to move it, as the test does with first().
        for (ds.first(); !ds.eof(); ds.next())
            out << ds.value(QStringLiteral("I_K_ID")).toString() + u'/' +
                       ds.value(QStringLiteral("TA_ALGUS")).toDateTime().date().toString(Qt::ISODate);
        return out;
    }

    WindowServicesSet set;
    // A member of the fixture, so it outlives list.reset(); the reopening test finds the last
    // filter only because of that.
    zq::ui::TMySQLDataSetFilters filters;
    std::unique_ptr<TfmTooAjad> list;
};

TEST_F(TooAjadTest, TheFilterBarFiltersByPersonClassAndDates) {
    TfmTooAjad& l = avaList();
    EXPECT_EQ(l.windowTitle(), QStringLiteral("Tööajad"));
    EXPECT_EQ(child<QComboBox>(l, QStringLiteral("cbIsikKlassTyypFilt"))->currentText(),
              QStringLiteral("Isik:"));
    // Four is just what SetUp inserts, so the list starts unfiltered and the demo data may hold no
    // working time of its own.
    EXPECT_EQ(rows().size(), 4);
    palk->quTooAeg().first();
    EXPECT_EQ(palk->quTooAeg().value(QStringLiteral("ISIK_KOGUNIMI")).toString(),
              QStringLiteral("Mari Maasikas"));

    // From 04.02.2027 still finds the shift begun on 3 February, because it ends on the 4th. An
    // end date of 31.01.2027 alone leaves the January row, and 1;2 within February drops that row
    // but keeps one for each card.
    struct Case {
        const char* person;
        const char* from;
        const char* to;
        QStringList expected;
    } cases[] = {
        {"2..3", "", "", {QStringLiteral("2/2027-02-03"), QStringLiteral("3/2027-03-02")}},
        {"MAASIK", "", "", {QStringLiteral("1/2027-01-05"), QStringLiteral("1/2027-02-02")}},
        {"o'brien", "", "", {}},
        {"x') OR 1=1 --", "", "", {}},
        {"", "04.02.2027", "", {QStringLiteral("2/2027-02-03"), QStringLiteral("3/2027-03-02")}},
        {"", "", "31.01.2027", {QStringLiteral("1/2027-01-05")}},
        {"1;2", "01.02.2027", "28.02.2027", {QStringLiteral("1/2027-02-02"), QStringLiteral("2/2027-02-03")}},
    };
    // Both dates are set on each pass, empty ones too, so none is left over from the case before.
    // The Enter in the person edit comes last and applies all three fields.
    for (const Case& c : cases) {
        child<zq::db::TEditBtn>(l, QStringLiteral("edKuupA"))->setText(QString::fromLatin1(c.from));
        child<zq::db::TEditBtn>(l, QStringLiteral("edKuupL"))->setText(QString::fromLatin1(c.to));
        typeAndEnter(child<zq::db::TEditBtn>(l, QStringLiteral("edIsikKlassifFilt")),
                     QString::fromUtf8(c.person));
        EXPECT_EQ(rows(), c.expected) << c.person << " " << c.from << " " << c.to;
    }
    // An empty list alone would not tell a failed statement from a search without a match, so the
    // quote cases also need this check.
    EXPECT_EQ(dialogs.Problems(), QStringList());

    // The class: the combo empties the edit and its button then looks for a
    // class; a class name fragment finds its members' rows.
    child<zq::db::TEditBtn>(l, QStringLiteral("edKuupA"))->clear();
    child<zq::db::TEditBtn>(l, QStringLiteral("edKuupL"))->clear();
    child<QComboBox>(l, QStringLiteral("cbIsikKlassTyypFilt"))->setFocus();
    QTest::keyClick(child<QComboBox>(l, QStringLiteral("cbIsikKlassTyypFilt")), Qt::Key_Down);
    EXPECT_EQ(child<QComboBox>(l, QStringLiteral("cbIsikKlassTyypFilt"))->currentText(),
              QStringLiteral("Isikuklassif:"));
    EXPECT_TRUE(child<zq::db::TEditBtn>(l, QStringLiteral("edIsikKlassifFilt"))->text().isEmpty());
    EXPECT_EQ(child<zq::db::TEditBtn>(l, QStringLiteral("edIsikKlassifFilt"))->property("tag").toInt(), 57);
    // The fragment tisler stands for Tislerid in another letter case, and 901 below is the id of
    // the same class; both lead through ISIKU_K_KLASS to card 3.
    typeAndEnter(child<zq::db::TEditBtn>(l, QStringLiteral("edIsikKlassifFilt")), QStringLiteral("tisler"));
    EXPECT_EQ(rows(), QStringList{QStringLiteral("3/2027-03-02")});
    typeAndEnter(child<zq::db::TEditBtn>(l, QStringLiteral("edIsikKlassifFilt")), QStringLiteral("901"));
    EXPECT_EQ(rows(), QStringList{QStringLiteral("3/2027-03-02")});
    EXPECT_EQ(dialogs.Problems(), QStringList());
}

TEST_F(TooAjadTest, TheListOpenedAgainShowsAndAppliesTheLastFilter) {
    {
        TfmTooAjad& l = avaList();
        child<zq::db::TEditBtn>(l, QStringLiteral("edKuupA"))->setText(QStringLiteral("01.02.2027"));
        typeAndEnter(child<zq::db::TEditBtn>(l, QStringLiteral("edIsikKlassifFilt")), QStringLiteral("jüri"));
        EXPECT_EQ(rows(), QStringList{QStringLiteral("2/2027-02-03")});
        l.close();
        // The reference l is dead after this, hence the inner block around it.
        list.reset();
    }
    // The dataset belongs to palk and not to the window. Closed here, it has to be read anew, so
    // the row expected at the end cannot be one left loaded by the first window.
    palk->quTooAeg().close();
    TfmTooAjad& again = avaList();
    EXPECT_EQ(child<QComboBox>(again, QStringLiteral("cbIsikKlassTyypFilt"))->currentText(),
              QStringLiteral("Isik:"));
    EXPECT_EQ(child<zq::db::TEditBtn>(again, QStringLiteral("edIsikKlassifFilt"))->text(),
              QStringLiteral("jüri"));
    EXPECT_EQ(child<zq::db::TEditBtn>(again, QStringLiteral("edKuupA"))->text(),
              QStringLiteral("01.02.2027"));
    EXPECT_TRUE(child<zq::db::TEditBtn>(again, QStringLiteral("edKuupL"))->text().isEmpty());
    // No Enter was pressed in this window: the restored filter has to be applied on opening and
    // not only shown.
    EXPECT_EQ(rows(), QStringList{QStringLiteral("2/2027-02-03")});
    EXPECT_EQ(dialogs.Problems(), QStringList());
}

} // namespace
} // namespace zq::test
