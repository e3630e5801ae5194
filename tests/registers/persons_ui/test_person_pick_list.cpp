// The person pick list on the demo company: typed ID and name searches,
// the state filters, choosing one or several persons with the keyboard,
// the payroll's filters and the finance program's list without them.

#include "core/db/dataset.h"
#include "registers/persons/isikukaardid.h"
#include "registers/persons_ui/fmisikukaardidlist.h"
#include "tests/registers/persons/isikukaardid_fixture.h"
#include "tests/support/child_widget.h"
#include "tests/support/modal_dialogs.h"
#include "tests/support/window_services.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>

#include <gtest/gtest.h>

using namespace zq::test;
using zq::persons::TfmIsikuKaardidList;

namespace {

// Gives each test the demo company's person cards and the services a list window needs. The tests
// build their lists as locals, so a list is gone before the fixture's set and kaardid are torn
// down.
class PersonPickListTest : public IsikuKaardidTest {
protected:
    // The order counts: the base sets up the company first, openKaardid then opens the person
    // module that every list is built on, and the services get their main data last.
    void SetUp() override {
        IsikuKaardidTest::SetUp();
        openKaardid();
        set.services.dmMainData = &zq();
    }
    // Returns a list that is built but neither shown nor queried. AfterConstruction runs before
    // the search fields are cleared, so a saved search restored by it can't narrow a test's rows.
    std::unique_ptr<TfmIsikuKaardidList> list() {
        auto l = std::make_unique<TfmIsikuKaardidList>(set.services, nullptr, *kaardid, 0, false,
                                                       &kaardid->trIsikuKaardid());
        l->AfterConstruction();
        // What an earlier test left in the saved search.
        child<QLineEdit>(*l, QStringLiteral("edNr"))->clear();
        child<QLineEdit>(*l, QStringLiteral("edNimi"))->clear();
        return l;
    }
    // Sends real key events instead of setText, so the field reacts as it does to a user. With an
    // empty text only the Backspace is sent, which makes the call a way to clear the field.
    static void typeInto(QLineEdit* edit, const QString& text) {
        edit->setFocus();
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Backspace);
        QTest::keyClicks(edit, text);
    }
    static QStringList ids(TfmIsikuKaardidList& l) {
        QStringList out;
        zq::db::DataSet* ds = l.GetDataSet();
        for (ds->first(); !ds->eof(); ds->next())
            out << ds->value(QStringLiteral("I_K_ID")).toString();
        // Returns to the first row, because the list's choice depends on the current row and the
        // loop leaves the data set at its end.
        ds->first();
        return out;
    }

    WindowServicesSet set;
};

TEST_F(PersonPickListTest, TypedIdAndNameSearchAndEnterChooses) {
    auto l = list();
    l->show();
    // The window has to be on screen before focus and keys are tested. It also gives the isVisible
    // check below its meaning, since a child of an unshown window is never visible.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(l.get()));
    EXPECT_EQ(l->windowTitle(), QStringLiteral("Isikukaardid"));
    EXPECT_EQ(zq::test::child<QPushButton>(*l, QStringLiteral("btOk"))->text(), QStringLiteral("&Ava"));
    EXPECT_FALSE(zq::test::child<QPushButton>(*l, QStringLiteral("btLias"))->isVisible());

    // ID criteria: a range and an alternative.
    typeInto(child<QLineEdit>(*l, QStringLiteral("edNr")), QStringLiteral("2..4;19"));
    QTest::keyClick(child<QLineEdit>(*l, QStringLiteral("edNr")), Qt::Key_Return);
    ASSERT_TRUE(l->GetDataSet()->isActive()) << dialogs.Messages().join(u'\n').toStdString();
    // "2..4" gives 2, 3 and 4, and ";19" adds one more, so four rows are expected.
    EXPECT_EQ(ids(*l).size(), 4);
    EXPECT_TRUE(ids(*l).contains(QStringLiteral("19")));

    // Part of a name, as typed with a quote: bound, so it only finds nothing.
    typeInto(child<QLineEdit>(*l, QStringLiteral("edNr")), QString());
    typeInto(child<QLineEdit>(*l, QStringLiteral("edNimi")), QStringLiteral("x' OR '1'='1"));
    QTest::keyClick(child<QLineEdit>(*l, QStringLiteral("edNimi")), Qt::Key_Return);
    ASSERT_TRUE(l->GetDataSet()->isActive()) << dialogs.Messages().join(u'\n').toStdString();
    EXPECT_TRUE(ids(*l).isEmpty());
    // The last name comes first and in small letters, yet the search finds card 1, whose result
    // name is "Mari Maasikas".
    typeInto(child<QLineEdit>(*l, QStringLiteral("edNimi")), QStringLiteral("maasikas mari"));
    QTest::keyClick(child<QLineEdit>(*l, QStringLiteral("edNimi")), Qt::Key_Return);
    ASSERT_EQ(ids(*l), QStringList{QStringLiteral("1")});
    // The rows are current: Enter chooses.
    QTest::keyClick(child<QLineEdit>(*l, QStringLiteral("edNimi")), Qt::Key_Return);
    // The first Enter ran the search and the second, with the text unchanged, accepted the dialog.
    // The results come from the current row, which ids() left on the first one.
    EXPECT_EQ(l->result(), QDialog::Accepted);
    EXPECT_EQ(l->ResultKey, QStringLiteral("1"));
    EXPECT_EQ(l->ResultName, QStringLiteral("Mari Maasikas"));
    EXPECT_EQ(l->ResultKeys, QStringList{QStringLiteral("1")});
    EXPECT_EQ(l->ResultVersioon, 1);
    EXPECT_EQ(l->ResultToosuheAlates, QDate(2024, 2, 1));
}

// Shift and the arrow keys choose several persons at once.
TEST_F(PersonPickListTest, SeveralPersonsAreChosenWithShiftAndTheArrows) {
    auto l = list();
    l->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(l.get()));
    typeInto(child<QLineEdit>(*l, QStringLiteral("edNr")), QStringLiteral("1;2;3"));
    QTest::keyClick(child<QLineEdit>(*l, QStringLiteral("edNr")), Qt::Key_Return);
    ASSERT_EQ(ids(*l).size(), 3);
    zq::test::child<QTableView>(*l, QStringLiteral("DBGrid1"))->setFocus();
    // Starts the selection at the first row; each Shift+Down then extends it by one, so two
    // presses cover all three rows.
    zq::test::child<QTableView>(*l, QStringLiteral("DBGrid1"))
        ->setCurrentIndex(zq::test::child<QTableView>(*l, QStringLiteral("DBGrid1"))->model()->index(0, 0));
    QTest::keyClick(zq::test::child<QTableView>(*l, QStringLiteral("DBGrid1")), Qt::Key_Down,
                    Qt::ShiftModifier);
    QTest::keyClick(zq::test::child<QTableView>(*l, QStringLiteral("DBGrid1")), Qt::Key_Down,
                    Qt::ShiftModifier);
    QTest::mouseClick(zq::test::child<QPushButton>(*l, QStringLiteral("btOk")), Qt::LeftButton);
    EXPECT_EQ(l->result(), QDialog::Accepted);
    QStringList chosen = l->ResultKeys;
    // Sorted because the order in which the chosen keys are returned is not what is tested.
    chosen.sort();
    EXPECT_EQ(chosen, (QStringList{"1", "2", "3"}));
}

// Deleted cards and departed persons only when the filters let them in.
TEST_F(PersonPickListTest, TheStateFiltersNarrowTheCards) {
    // Person 3 becomes a card in state 2 and person 4 has an employment that ended on 31.01.2025,
    // so each filter has exactly one of the two to act on.
    exec({QStringLiteral("UPDATE ISIKU_KAARDID SET STATE = 2 WHERE I_K_ID = 3"),
          QStringLiteral("UPDATE ISIKU_KAARDID SET TOOSUHTE_LOPP = '2025-01-31' WHERE I_K_ID = 4")});
    auto l = list();
    l->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(l.get()));
    typeInto(child<QLineEdit>(*l, QStringLiteral("edNr")), QStringLiteral("3;4"));
    QTest::keyClick(child<QLineEdit>(*l, QStringLiteral("edNr")), Qt::Key_Return);
    // With the boxes at their defaults the departed person 4 is listed and card 3 is not.
    EXPECT_EQ(ids(*l), QStringList{QStringLiteral("4")}) << dialogs.Messages().join(u'\n').toStdString();
    child<QCheckBox>(*l, QStringLiteral("cbAinultKehtivad"))->setFocus();
    // Space toggles the box that cbAinultKehtivad stands for, and Enter in the ID field runs the
    // search again. With the box off, card 3 joins person 4.
    QTest::keyClick(child<QCheckBox>(*l, QStringLiteral("cbAinultKehtivad")), Qt::Key_Space);
    child<QLineEdit>(*l, QStringLiteral("edNr"))->setFocus();
    QTest::keyClick(child<QLineEdit>(*l, QStringLiteral("edNr")), Qt::Key_Return);
    EXPECT_EQ(ids(*l).size(), 2);
    child<QCheckBox>(*l, QStringLiteral("cbNaitaTooltLahkunud"))->setFocus();
    QTest::keyClick(child<QCheckBox>(*l, QStringLiteral("cbNaitaTooltLahkunud")), Qt::Key_Space);
    child<QLineEdit>(*l, QStringLiteral("edNr"))->setFocus();
    QTest::keyClick(child<QLineEdit>(*l, QStringLiteral("edNr")), Qt::Key_Return);
    // Turning off the departed persons removes 4 and leaves 3, which has no end date of that kind;
    // the two filters work independently.
    EXPECT_EQ(ids(*l), QStringList{QStringLiteral("3")});
    // The box is kept for the next list; the next tests start from its default.
    child<QCheckBox>(*l, QStringLiteral("cbNaitaTooltLahkunud"))->setChecked(true);
}

} // namespace

namespace {

// The payroll filters: the person's classes by ids or by a part of a
// class name, and the persons missing a pay package or a work schedule
// today; the ID filter refuses statement text.
TEST_F(PersonPickListTest, ClassAndMissingRegisterFiltersNarrowThePersons) {
    // Leaves person 3 as the only one of 1..4 without a pay package, which the cases with
    // ilmaPaketita rely on.
    exec({QStringLiteral("DELETE FROM ISIKU_PALGAPAKETT WHERE I_K_ID = 3")});
    auto l = list();
    auto* nr = child<QLineEdit>(*l, QStringLiteral("edNr"));
    auto* klass = child<QLineEdit>(*l, QStringLiteral("edIsikuKlassFilt"));
    auto* pakett = child<QCheckBox>(*l, QStringLiteral("cbPalgaPakettPuudub"));
    // Sets all three filters on every call, so nothing carries over from the case before. A query
    // that did not open gives "viga", which keeps a refused filter apart from one that simply
    // finds nobody.
    const auto found = [&](const char* id, const char* k, bool ilmaPaketita) {
        nr->setText(QString::fromUtf8(id));
        klass->setText(QString::fromUtf8(k));
        pakett->setChecked(ilmaPaketita);
        l->RunQuery(false);
        return l->GetDataSet()->isActive() ? ids(*l) : QStringList{QStringLiteral("viga")};
    };
    // Class ids are alternatives: "3;4" finds persons 3 and 4, and "3;5" finds person 2 as well.
    // Other text is looked up as part of a class name, so "1)OR(1=1" finds nobody there, while the
    // same text as an ID is refused. Filters combine: class 3 without a package leaves only person
    // 3.
    const struct {
        const char* id;
        const char* klass;
        bool ilmaPaketita;
        QStringList ids;
    } cases[] = {
        {"1..4", "1", false, {QStringLiteral("1")}},
        {"1..4", "3;4", false, {QStringLiteral("3"), QStringLiteral("4")}},
        {"1..4", "3;5", false, {QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4")}},
        {"1..4", "O'Brien", false, {QStringLiteral("2")}},
        {"1..4", "tootmine", false, {QStringLiteral("3"), QStringLiteral("4")}},
        {"1..4", "1)OR(1=1", false, {}},
        {"1..4", "", true, {QStringLiteral("3")}},
        {"1..4", "3", true, {QStringLiteral("3")}},
        {"1)OR(1=1", "", false, {QStringLiteral("viga")}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.id) + " | " + c.klass);
        QStringList got = found(c.id, c.klass, c.ilmaPaketita);
        // Sorted as text to match the expected lists, which is enough here because all the ids
        // have one digit.
        got.sort();
        EXPECT_EQ(got, c.ids);
    }
}

// The chosen person's results: the dimensions, and a termination kind only
// for an employment that ended; "Puhasta" keeps the departed box; "Lisa"
// starts a card with the typed name.
TEST_F(PersonPickListTest, ResultsClearingAndANewCard) {
    // Card 1 gets a termination kind borrowed from a card that has one, but no end date. The row
    // thus holds a kind that the results must leave out.
    exec({QStringLiteral(
        "UPDATE ISIKU_KAARDID SET TL_LOPET_LIIK_KOOD = (SELECT FIRST 1 TL_LOPET_LIIK_KOOD FROM "
        "ISIKU_KAARDID WHERE TL_LOPET_LIIK_KOOD IS NOT NULL), TOOSUHTE_LOPP = NULL WHERE I_K_ID = 1")});
    // "Lisa" of the program: the first name a new card starts with.
    struct Lisa : zq::persons::TUusIsikuKaart {
        QString eesnimi;
        void UusKaart(const QString& nimi) override { eesnimi = nimi; }
    } uusKaart;
    const QString& uus = uusKaart.eesnimi;
    // Built directly because list() passes no receiver for new cards. uusKaart is declared before
    // the list, so it is still alive whenever the list calls it.
    auto l = std::make_unique<TfmIsikuKaardidList>(set.services, nullptr, *kaardid, 0, false,
                                                   &kaardid->trIsikuKaardid(), true, &uusKaart);
    l->AfterConstruction();
    child<QLineEdit>(*l, QStringLiteral("edNr"))->setText(QStringLiteral("1"));
    child<QLineEdit>(*l, QStringLiteral("edNimi"))->clear();
    l->RunQuery(false);
    ASSERT_EQ(ids(*l), QStringList{QStringLiteral("1")});
    // Fills the results from the current row without closing the window, so the same list can be
    // used for the rest of the test.
    l->SetResult();
    EXPECT_EQ(l->ResultKey, QStringLiteral("1"));
    EXPECT_FALSE(l->ResultToosuhteLopp.isValid());
    EXPECT_TRUE(l->ResultTlLopetLiikKood.isEmpty());
    EXPECT_TRUE(l->ResultTlLopetLiikNimi.isEmpty());

    auto* lahkunud = child<QCheckBox>(*l, QStringLiteral("cbNaitaTooltLahkunud"));
    // Both boxes are moved off their defaults first, so that a cleared box and a kept one can be
    // told apart after "Puhasta".
    lahkunud->setChecked(false);
    child<QCheckBox>(*l, QStringLiteral("cbPalgaPakettPuudub"))->setChecked(true);
    child<QPushButton>(*l, QStringLiteral("btPuhasta"))->click();
    EXPECT_FALSE(lahkunud->isChecked());
    EXPECT_FALSE(child<QCheckBox>(*l, QStringLiteral("cbPalgaPakettPuudub"))->isChecked());
    EXPECT_TRUE(child<QLineEdit>(*l, QStringLiteral("edNr"))->text().isEmpty());
    // Puts the departed box back to its default, because its state is kept for lists opened later.
    lahkunud->setChecked(true);

    auto* lisa = child<QPushButton>(*l, QStringLiteral("btLias"));
    // The window is never shown in this test, so isHidden is asked: it is true only for a widget
    // that is itself hidden.
    EXPECT_FALSE(lisa->isHidden());
    // The blanks around the name must be gone when it reaches UusKaart, while the apostrophe
    // stays: " O'Neil " becomes "O'Neil".
    child<QLineEdit>(*l, QStringLiteral("edNimi"))->setText(QStringLiteral(" O'Neil "));
    lisa->click();
    EXPECT_EQ(uus, QStringLiteral("O'Neil"));
    child<QLineEdit>(*l, QStringLiteral("edNimi"))->clear();
}

// The finance program's list has no payroll filters.
TEST_F(PersonPickListTest, TheFinanceListHasNoPayrollFilters) {
    // The last argument, false, turns the payroll filters off; the list otherwise gets the same
    // arguments as in list().
    TfmIsikuKaardidList l(set.services, nullptr, *kaardid, 0, false, &kaardid->trIsikuKaardid(), false);
    l.AfterConstruction();
    // The filter widgets still exist and can be found by name, but each must be both hidden and
    // disabled.
    for (const char* name : {"cbPalgaPakettPuudub", "cbTooGraafikPuudub", "edIsikuKlassFilt"}) {
        auto* w = child<QWidget>(l, QString::fromLatin1(name));
        EXPECT_TRUE(w->isHidden()) << name;
        EXPECT_FALSE(w->isEnabled()) << name;
    }
}

} // namespace
