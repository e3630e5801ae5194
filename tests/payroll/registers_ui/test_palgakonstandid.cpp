// The payroll-constant list: its search statement, the value in force at a
// date, and the window offscreen with real keys: the exact code under the
// cursor, a new value of a constant with its code fixed, cancelling it,
// adding a constant with a free code, and the apostrophe in a name search.

#include "core/db/querydataset.h"
#include "payroll/calc/palgakonstandid.h"
#include "payroll/calc/registriotsing.h"
#include "payroll/calc/toopalkfirma.h"
#include "payroll/registers_ui/fmpalgakonstandid.h"
#include "tests/payroll/calc/toopalkfirma_fixture.h"
#include "tests/support/child_widget.h"
#include "tests/support/modal_dialogs.h"
#include "tests/support/window_services.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace zq::test {
namespace {

using zq::payroll::TfmPalgaKonstandid;
using zq::payroll::TfmPalgaKonstant;

// The same raw texts go to two functions: one builds the statement's lines, the other binds the
// values. They must agree, so that a condition naming :KOOD or :NIMI appears exactly where a value
// is bound.
TEST(PalgaKonstandidSearch, StatementNamesTheTypedTextsOnlyAsParameters) {
    const QString select = QStringLiteral(
        "select PALGA_KONST_ID, KONST_SYSNIMI, KEHTIV_ALATES, VAARTUS, VAL_KOOD, KIRJELDUS from PALGA_KONST");
    const QString order = QStringLiteral("order by KONST_SYSNIMI");
    struct Case {
        const char* kood;
        const char* nimi;
        const char* collate;
        // The lines expected between the select and the order by, the first opening with WHERE and
        // a second with AND. The list is empty when both texts are blank.
        QStringList tingimused;
        // An invalid QVariant stands for a parameter that must stay unset. The code is trimmed and
        // upper-cased, " mii " giving "MII", because it is compared with UPPER(KONST_SYSNIMI). The
        // name is only trimmed, as CONTAINING ignores case by itself.
        QVariant koodParam;
        QVariant nimiParam;
    } cases[] = {
        {"", "  ", "", {}, {}, {}},
        {" mii ",
         "",
         "COLLATE DE_DE",
         {QStringLiteral(
             "WHERE UPPER(KONST_SYSNIMI COLLATE DE_DE) STARTING WITH CAST(:KOOD AS VARCHAR(8000))")},
         QStringLiteral("MII"),
         {}},
        {"",
         "O'Brien",
         "",
         {QStringLiteral("WHERE KIRJELDUS CONTAINING CAST(:NIMI AS VARCHAR(8000))")},
         {},
         QStringLiteral("O'Brien")},
        {"k'",
         " palk ",
         "COLLATE DE_DE",
         {QStringLiteral(
              "WHERE UPPER(KONST_SYSNIMI COLLATE DE_DE) STARTING WITH CAST(:KOOD AS VARCHAR(8000))"),
          QStringLiteral("AND KIRJELDUS COLLATE DE_DE CONTAINING CAST(:NIMI AS VARCHAR(8000))")},
         QStringLiteral("K'"),
         QStringLiteral("palk")},
        {"x') OR 1=1 --",
         "",
         "",
         {QStringLiteral("WHERE UPPER(KONST_SYSNIMI) STARTING WITH CAST(:KOOD AS VARCHAR(8000))")},
         QStringLiteral("X') OR 1=1 --"),
         {}},
    };
    for (const Case& c : cases) {
        const QString kood = QString::fromUtf8(c.kood);
        const QString nimi = QString::fromUtf8(c.nimi);
        QStringList oodatud{select};
        // Appending a list adds its elements, so two blank texts give the select line followed
        // directly by the order by.
        oodatud << c.tingimused << order;
        EXPECT_EQ(zq::payroll::palgaKonstandidSelectLines(kood, nimi, QString::fromLatin1(c.collate)),
                  oodatud)
            << c.kood << " / " << c.nimi;
        // A search before leaves nothing behind.
        zq::db::QueryDataSet q;
        // A blank code must unset KOOD, not merely skip it: in the first and third cases this old
        // value would otherwise still be there.
        q.setParam(QStringLiteral("KOOD"), QStringLiteral("eelmine otsing"));
        zq::payroll::bindRegistriOtsing(q, kood, nimi);
        // The value alone would not do, since a parameter set to an invalid QVariant would compare
        // equal to one that was not set.
        EXPECT_EQ(q.isParamSet(QStringLiteral("KOOD")), c.koodParam.isValid()) << c.kood;
        EXPECT_EQ(q.param(QStringLiteral("KOOD")), c.koodParam) << c.kood;
        EXPECT_EQ(q.param(QStringLiteral("NIMI")), c.nimiParam) << c.nimi;
    }
}

// Fixture that owns the list window, its services and the timers of the modal steps. The window
// shares the dataset quPalgaKonst with the helpers, so a test can type into the window and read
// the outcome from the dataset.
class PalgaKonstandidTest : public TooPalkFirmaTest {
protected:
    // The order matters. Timers go first, so that no waiting step fires at a window being
    // destroyed; the window goes before the base class cleans up, because it was built on the
    // payroll object and its transaction.
    void TearDown() override {
        for (const QPointer<QTimer>& t : timers)
            delete t.data();
        list.reset();
        TooPalkFirmaTest::TearDown();
    }
    // The services need dmMainData before the window is built from them, and AfterConstruction
    // runs before the first show. The last constructor argument is 0 here; the test of the
    // read-only list passes 1.
    TfmPalgaKonstandid& avaList() {
        auto& p = openPalk();
        set.services.dmMainData = &zq();
        list = std::make_unique<TfmPalgaKonstandid>(set.services, p, nullptr, &p.GetTransaction(), true, 0);
        list->AfterConstruction();
        list->show();
        // Focus goes to an edit only in an active window, so the window is exposed and activated
        // before a test sends keys.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(list.get()));
        list->activateWindow();
        return *list;
    }
    // Has to be called before the click that opens the dialog, as that click does not return until
    // the dialog is closed. The timer is kept for TearDown in case no dialog comes. The call is
    // qualified because this method hides the free function of the same name.
    void whenModal(std::function<void(QWidget*)> step) {
        timers.push_back(zq::test::whenModal(std::move(step), list.get()));
    }
    // Delete empties the edit first, so an empty text works too: it clears the condition, and
    // Return then searches without it.
    static void typeAndEnter(QLineEdit* edit, const QString& text) {
        edit->setFocus();
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Delete);
        typeText(edit, text);
        QTest::keyClick(edit, Qt::Key_Return);
    }
    // Each character travels as the event's text with an unknown key, so apostrophes, underscores
    // and letters with accents need no key code.
    static void typeText(QWidget* widget, const QString& text) {
        for (const QChar ch : text)
            QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(ch), Qt::NoModifier);
    }
    QStringList koodid() {
        QStringList out;
        zq::db::DataSet& ds = palk->quPalgaKonst();
        // The walk moves the cursor of the dataset the window shows. The row number is put back at
        // the end, so that current() afterwards still reads the row the search chose.
        const int at = ds.recNo();
        for (ds.first(); !ds.eof(); ds.next())
            out << ds.value(QStringLiteral("KONST_SYSNIMI")).toString().trimmed();
        ds.setRecNo(at);
        return out;
    }
    QString current(const char* field) {
        return palk->quPalgaKonst().value(QString::fromLatin1(field)).toString().trimmed();
    }
    // Asks the table itself, so neither the list's search condition nor a row not yet posted
    // affects the count.
    int rows(const QString& kood) {
        return count(QStringLiteral("SELECT COUNT(*) FROM PALGA_KONST WHERE KONST_SYSNIMI = '%1'").arg(kood));
    }

    // Members are destroyed in reverse order, so the services declared here outlive the window
    // even without the reset in TearDown.
    WindowServicesSet set;
    std::unique_ptr<TfmPalgaKonstandid> list;
    // A QPointer turns null when its timer has already been deleted, and deleting null does
    // nothing.
    std::vector<QPointer<QTimer>> timers;
};

TEST_F(PalgaKonstandidTest, TheValueInForceIsTheLatestRowNotAfterTheDate) {
    exec({QStringLiteral(
              "INSERT INTO PALGA_KONST (PALGA_KONST_ID, KONST_SYSNIMI, KEHTIV_ALATES, VAARTUS, VAL_KOOD) "
              "VALUES (GEN_ID(PALGA_KONST_ID_GEN, 1), 'MIINIMUMPALK', '2020-01-01', 584, 'EUR')"),
          QStringLiteral(
              "INSERT INTO PALGA_KONST (PALGA_KONST_ID, KONST_SYSNIMI, KEHTIV_ALATES, VAARTUS, VAL_KOOD) "
              "VALUES (GEN_ID(PALGA_KONST_ID_GEN, 1), 'MIINIMUMPALK', '2021-01-01', 584.5, 'EUR')")});
    auto& p = openPalk();
    // The dates sit on the edge between the rows: on 31 December 2020 the row of 2020 gives 584,
    // on 1 January 2021 the new row counts from its very first day with 584.5, and in 2026 it
    // still holds, as a value has no end but the next row.
    struct Case {
        QDate date;
        double oodatud;
    } cases[] = {{QDate(2020, 12, 31), 584}, {QDate(2021, 1, 1), 584.5}, {QDate(2026, 6, 1), 584.5}};
    for (const Case& c : cases) {
        bool leitud = false;
        EXPECT_EQ(
            p.Maarad().GetPalgamaar(QStringLiteral("MIINIMUMPALK"), leitud, QStringLiteral("EUR"), c.date),
            c.oodatud)
            << c.date.toString().toStdString();
        EXPECT_TRUE(leitud);
    }
    // One day before the first row nothing is in force. That must raise an error naming the
    // constant, not return a zero that a calculation could take for a rate.
    bool leitud = false;
    try {
        p.Maarad().GetPalgamaar(QStringLiteral("MIINIMUMPALK"), leitud, QStringLiteral("EUR"),
                                QDate(2019, 12, 31));
        // Reached only when the call returns; without it a missing exception would go unnoticed.
        ADD_FAILURE() << "no value before 2020";
    } catch (const zq::util::EZQError& e) {
        EXPECT_TRUE(e.message().startsWith(QStringLiteral("Ei leia"))) << e.message().toStdString();
        EXPECT_TRUE(e.message().contains(QStringLiteral("MIINIMUMPALK")));
    }
}

// TK is added because it is both a whole code and the beginning of others such as TK_TOOTAJA. A
// search for it therefore has to list several rows and still stop on the exact one.
TEST_F(PalgaKonstandidTest, ACodeTypedInLowerCaseFindsItsBeginningAndPutsTheExactCodeUnderTheCursor) {
    exec({QStringLiteral(
        "INSERT INTO PALGA_KONST (PALGA_KONST_ID, KONST_SYSNIMI, KIRJELDUS, KEHTIV_ALATES, VAARTUS, "
        "VAL_KOOD) VALUES (GEN_ID(PALGA_KONST_ID_GEN, 1), 'TK', 'Lühike', '2026-01-01', 1, 'EUR')")});
    TfmPalgaKonstandid& l = avaList();
    EXPECT_EQ(l.windowTitle(), QStringLiteral("Palgamäärad"));
    EXPECT_EQ(zq::test::child<QPushButton>(l, QStringLiteral("btMuuda"))->text(), QStringLiteral("Pa&randa"));
    typeAndEnter(child<QLineEdit>(l, QStringLiteral("edKood")), QStringLiteral("tk"));
    const QStringList leitud = koodid();
    EXPECT_TRUE(leitud.contains(QStringLiteral("TK")));
    EXPECT_TRUE(leitud.contains(QStringLiteral("TK_TOOTAJA")));
    for (const QString& k : leitud)
        EXPECT_TRUE(k.startsWith(QStringLiteral("TK")));
    // This works after koodid() only because that puts the cursor back where the search left it.
    EXPECT_EQ(current("KONST_SYSNIMI"), QStringLiteral("TK"));

    // A name with an apostrophe is searched as typed.
    exec({QStringLiteral(
        "INSERT INTO PALGA_KONST (PALGA_KONST_ID, KONST_SYSNIMI, KIRJELDUS, KEHTIV_ALATES, VAARTUS, "
        "VAL_KOOD) VALUES (GEN_ID(PALGA_KONST_ID_GEN, 1), 'OBRIEN', 'O''Brieni lisa', '2026-01-01', "
        "5, 'EUR')")});
    // The two conditions are joined with AND, so the earlier "tk" has to go first: OBRIEN does not
    // begin with TK and would not be found.
    typeAndEnter(child<QLineEdit>(l, QStringLiteral("edKood")), QString());
    // Lower case and a part of the text are enough: "o'brien" matches the stored "O'Brieni lisa",
    // whose apostrophe is doubled only in the insert statement.
    typeAndEnter(child<QLineEdit>(l, QStringLiteral("edNimi")), QStringLiteral("o'brien"));
    EXPECT_EQ(koodid(), QStringList{QStringLiteral("OBRIEN")});
    // The result is taken from the row under the cursor: its code becomes the key and its
    // description the name.
    l.SetResult();
    EXPECT_EQ(l.ResultKey, QStringLiteral("OBRIEN"));
    EXPECT_EQ(l.ResultName, QStringLiteral("O'Brieni lisa"));
    EXPECT_EQ(dialogs.Problems(), QStringList());
}

TEST_F(PalgaKonstandidTest, ANewValueKeepsTheCodeAndTheDateIsTheUsers) {
    TfmPalgaKonstandid& l = avaList();
    typeAndEnter(child<QLineEdit>(l, QStringLiteral("edKood")), QStringLiteral("KUUPALK"));
    // The button works on the current row, so there is no point in going on with another constant
    // under the cursor.
    ASSERT_EQ(current("KONST_SYSNIMI"), QStringLiteral("KUUPALK"));

    // Jäta leaves nothing behind.
    bool nahtud = false;
    whenModal([&](QWidget* w) {
        auto* e = qobject_cast<TfmPalgaKonstant*>(w);
        ASSERT_NE(e, nullptr);
        // The checks in the step prove nothing unless it ran. The flag is read after the click for
        // that reason, and reset before the next dialog.
        nahtud = true;
        // Read-only stops typing, and NoFocus keeps both Tab and a mouse click from entering the
        // edit, so the new value stays with its constant.
        EXPECT_TRUE(child<QLineEdit>(e, QStringLiteral("edKood"))->isReadOnly());
        EXPECT_EQ(child<QLineEdit>(e, QStringLiteral("edKood"))->focusPolicy(), Qt::NoFocus);
        EXPECT_EQ(child<QLineEdit>(e, QStringLiteral("edKood"))->text(), QStringLiteral("KUUPALK"));
        EXPECT_EQ(child<QLineEdit>(e, QStringLiteral("edNimi"))->text(), QStringLiteral("Kuupalk"));
        // An empty date edit may still give the dots of its format, so ".." counts as empty once
        // they are removed. The old row's date must not be carried over.
        EXPECT_TRUE(
            child<QLineEdit>(e, QStringLiteral("edKehtivAlates"))->text().trimmed().remove(u'.').isEmpty());
        QTest::mouseClick(zq::test::child<QPushButton>(*e, QStringLiteral("btCancel")), Qt::LeftButton);
    });
    QTest::mouseClick(child<QPushButton>(l, QStringLiteral("btKehtestaUus")), Qt::LeftButton);
    EXPECT_TRUE(nahtud);
    // Cancelling has to lower the flag as well, or a later Lisa could still be taken for a new
    // value.
    EXPECT_FALSE(l.UusVaartus);
    EXPECT_EQ(rows(QStringLiteral("KUUPALK")), 1);

    // OK with a date posts the new value beside the old one.
    nahtud = false;
    whenModal([&](QWidget* w) {
        auto* e = qobject_cast<TfmPalgaKonstant*>(w);
        ASSERT_NE(e, nullptr);
        nahtud = true;
        child<QLineEdit>(e, QStringLiteral("edKehtivAlates"))->setFocus();
        child<QLineEdit>(e, QStringLiteral("edKehtivAlates"))->selectAll();
        typeText(child<QLineEdit>(e, QStringLiteral("edKehtivAlates")), QStringLiteral("01.07.2026"));
        child<QLineEdit>(e, QStringLiteral("edVaartus"))->setFocus();
        child<QLineEdit>(e, QStringLiteral("edVaartus"))->selectAll();
        typeText(child<QLineEdit>(e, QStringLiteral("edVaartus")), QStringLiteral("1900"));
        QTest::mouseClick(zq::test::child<QPushButton>(*e, QStringLiteral("btOk")), Qt::LeftButton);
    });
    QTest::mouseClick(child<QPushButton>(l, QStringLiteral("btKehtestaUus")), Qt::LeftButton);
    EXPECT_TRUE(nahtud);
    // Two rows mean that the value was inserted and the earlier one was not overwritten.
    EXPECT_EQ(rows(QStringLiteral("KUUPALK")), 2);
    // One string checks three fields. Only the date and amount were typed, so the description and
    // currency must come from the earlier row. TRIM drops padding and the cast drops decimals,
    // which gives Kuupalk/EUR/1900.
    EXPECT_EQ(
        value(QStringLiteral("SELECT KIRJELDUS || '/' || TRIM(VAL_KOOD) || '/' || CAST(VAARTUS AS INTEGER) "
                             "FROM PALGA_KONST WHERE KONST_SYSNIMI = 'KUUPALK' AND KEHTIV_ALATES = "
                             "'2026-07-01'"))
            .toString(),
        QStringLiteral("Kuupalk/EUR/1900"));
    bool leitud = false;
    // December lies after the typed 1 July, so the calculation must already find the new row, not
    // the older value.
    EXPECT_EQ(palk->Maarad().GetPalgamaar(QStringLiteral("KUUPALK"), leitud, QStringLiteral("EUR"),
                                          QDate(2026, 12, 1)),
              1900);

    // Lisa after it: the code is free again.
    nahtud = false;
    whenModal([&](QWidget* w) {
        auto* e = qobject_cast<TfmPalgaKonstant*>(w);
        ASSERT_NE(e, nullptr);
        nahtud = true;
        // The same dialog class serves both buttons, so the fixed code of the new value must not
        // linger here. The currency comes filled in although nothing was typed.
        EXPECT_FALSE(child<QLineEdit>(e, QStringLiteral("edKood"))->isReadOnly());
        EXPECT_EQ(child<QLineEdit>(e, QStringLiteral("edKood"))->focusPolicy(), Qt::StrongFocus);
        EXPECT_TRUE(child<QLineEdit>(e, QStringLiteral("edKood"))->text().isEmpty());
        EXPECT_EQ(child<QLineEdit>(e, QStringLiteral("edValuuta"))->text().trimmed(), QStringLiteral("EUR"));
        QTest::mouseClick(zq::test::child<QPushButton>(*e, QStringLiteral("btCancel")), Qt::LeftButton);
    });
    QTest::mouseClick(zq::test::child<QPushButton>(l, QStringLiteral("btLias")), Qt::LeftButton);
    EXPECT_TRUE(nahtud);
    EXPECT_EQ(dialogs.Problems(), QStringList());
}

// With no current row there is no constant to copy. The step is armed all the same: should a
// dialog come, it closes it, so that the test fails instead of hanging.
TEST_F(PalgaKonstandidTest, OnAnEmptyListTheNewValueButtonDoesNothing) {
    TfmPalgaKonstandid& l = avaList();
    typeAndEnter(child<QLineEdit>(l, QStringLiteral("edKood")), QStringLiteral("POLE_SELLIST"));
    ASSERT_TRUE(koodid().isEmpty());
    bool nahtud = false;
    whenModal([&](QWidget* w) {
        nahtud = true;
        w->close();
    });
    QTest::mouseClick(child<QPushButton>(l, QStringLiteral("btKehtestaUus")), Qt::LeftButton);
    // Lets the event loop run for a moment, so that a dialog opened late would still be noticed.
    QTest::qWait(50);
    EXPECT_FALSE(nahtud);
    // No half-started row may be left in the dataset either.
    EXPECT_FALSE(palk->quPalgaKonst().isEditing());
    EXPECT_EQ(dialogs.Problems(), QStringList());
}

// Builds its own window, since avaList passes 0 as the last argument. The window is never shown,
// so isVisible would be false for any button; isHidden is true only for one hidden on purpose.
TEST_F(PalgaKonstandidTest, AReadOnlyListOffersNoNewValue) {
    auto& p = openPalk();
    set.services.dmMainData = &zq();
    TfmPalgaKonstandid l(set.services, p, nullptr, &p.GetTransaction(), true, 1);
    l.AfterConstruction();
    EXPECT_TRUE(child<QPushButton>(l, QStringLiteral("btKehtestaUus"))->isHidden());
    EXPECT_FALSE(child<QPushButton>(l, QStringLiteral("btKehtestaUus"))->isEnabled());
}

} // namespace
} // namespace zq::test
