// The payroll classifier lists (pay types, contract-suspension and
// termination kinds) and the vacation-kind form, offscreen with real keys on
// the demo company.

#include "core/db/querydataset.h"
#include "core/maindata/maindata.h"
#include "payroll/calc/palgaklassifikaatorid.h"
#include "payroll/calc/toopalkfirma.h"
#include "payroll/registers_ui/fmpuhkuseliik.h"
#include "payroll/registers_ui/fmtlpeatumliigid.h"
#include "payroll/registers_ui/fmtootasuliigid.h"
#include "tests/payroll/calc/toopalkfirma_fixture.h"
#include "tests/support/child_widget.h"
#include "tests/support/window_services.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace zq::test {
namespace {

using zq::payroll::TfmPuhkuseLiigid;
using zq::payroll::TfmPuhkuseLiik;
using zq::payroll::TfmTLLopetamLiigid;
using zq::payroll::TfmTLPeatumLiigid;
using zq::payroll::TfmTooTasuLiigid;

// Checks the classifier windows at two levels. The statement lines behind two of the lists are
// compared as plain text, and then the windows themselves are shown and driven with keys and
// clicks over an opened payroll module. The windows search into the module's datasets, so a test
// reads the outcome from the dataset and not from the grid. In the list tests ava shows a window
// and keeps it in the fixture, typeAndEnter runs a search from an edit, koodid reads the rows the
// search left, and SetResult takes over the row under the cursor. Each window test ends with no
// problem reported through the dialogs.
TEST(TooTasuLiigidSearch, TheExtraConditionIsAFlagConditionOrABoundCode) {
    const QString order = QStringLiteral("order by TOOTASU_LIIGID_KOOD");
    // The typed code never shows up in the lines: "ab" only makes this condition appear, and its
    // value travels in the KOOD parameter. STARTING WITH makes it a prefix search.
    const QString code =
        QStringLiteral("WHERE UPPER(TOOTASU_LIIGID_KOOD) STARTING WITH CAST(:KOOD AS VARCHAR(8000))");
    // One parameter is compared with three columns, and a match in any of them keeps the row. The
    // outer brackets hold the ORs together when another condition is joined to them with AND.
    const QString byCode = QStringLiteral(
        "(PUHKUSE_TASULIIK=CAST(:LISA_KOOD AS VARCHAR(8000)) OR PUHKUSEKOMP_TASULIIK=CAST(:LISA_KOOD AS "
        "VARCHAR(8000)) OR HAIGUSHYV_TASULIIK=CAST(:LISA_KOOD AS VARCHAR(8000)))");
    // tingimused holds the condition lines expected between the select and the order by. The first
    // condition present opens with WHERE and the next with AND, so the flag condition reads WHERE
    // when alone and AND after a code.
    struct Case {
        const char* kood;
        const char* lisa;
        QStringList tingimused;
    } cases[] = {
        {"", "", {}},
        {"ab", "", {code}},
        {"", "TTLPS.SISALDUB_PUHKUSES=1", {QStringLiteral("WHERE TTLPS.SISALDUB_PUHKUSES=1")}},
        {"ab", "TTLPS.SISALDUB_PUHKUSES=1", {code, QStringLiteral("AND TTLPS.SISALDUB_PUHKUSES=1")}},
        {"", "PUHK", {QStringLiteral("WHERE ") + byCode}},
        // Anything but the flag condition is a code, never statement text.
        {"", "TTLPS.SISALDUB_PUHKUSES=1 OR 1=1", {QStringLiteral("WHERE ") + byCode}},
    };
    for (const Case& c : cases) {
        const QStringList lines = zq::payroll::tooTasuLiigidSelectLines(QString::fromLatin1(c.kood), {}, {},
                                                                        QString::fromLatin1(c.lisa));
        // With no condition the select and the order by still remain, so two lines is the least.
        // The test has to stop here on fewer, as first() below needs a list that isn't empty.
        ASSERT_GE(lines.size(), 2);
        EXPECT_TRUE(
            lines.first().startsWith(QLatin1String("select TOOTASU_LIIGID_KOOD, TOOTASU_LIIGID_NIMI, ")));
        EXPECT_TRUE(lines.first().endsWith(
            QLatin1String("left join TOOTASU_LIIGID_PSEAD TTLPS on "
                          "TTLPS.TOOTASU_LIIGID_PSEAD_KOOD=TTLS.TOOTASU_LIIGID_PSEAD_KOOD")));
        // The list is copied because << appends in place and the case is const. For "ab" with the
        // flag condition three lines are compared: WHERE, AND and the order by.
        EXPECT_EQ(lines.mid(1), QStringList(c.tingimused) << order) << c.kood << " / " << c.lisa;
    }
    // No code is given here, so the name condition takes over the WHERE. The country condition is
    // there although the caller passed only a name.
    EXPECT_EQ(zq::payroll::tlLopetamLiigidSelectLines({}, QStringLiteral("x"), {}),
              (QStringList{QStringLiteral("select * from TL_LOPETAM_LIIGID"),
                           QStringLiteral("WHERE TL_LOPET_LIIK_NIMI CONTAINING CAST(:NIMI AS VARCHAR(8000))"),
                           QStringLiteral("AND RIIGI_KOOD=CAST(:RIIGI_KOOD AS VARCHAR(8000))"),
                           QStringLiteral("order by TL_LOPET_LIIK_KOOD")}));
}

// Holds at most one open list at a time, under the base class the list windows share, so that one
// ava and one TearDown serve them all.
class TasuLiigidTest : public TooPalkFirmaTest {
protected:
    // The window was built on the payroll module, so it goes first, while what the base fixture
    // set up still stands.
    void TearDown() override {
        list.reset();
        TooPalkFirmaTest::TearDown();
    }
    // Takes over the window and returns a reference that is good until list is reset or given
    // another window. AfterConstruction runs before show, on the finished object.
    template <class T> T& ava(std::unique_ptr<T> made) {
        made->AfterConstruction();
        made->show();
        // An ASSERT can't be used here, because it returns without a value and this function
        // returns a reference.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(made.get()));
        made->activateWindow();
        // Taken before the move, after which made is null. The window itself stays at the same
        // address, so the reference holds.
        T& ref = *made;
        list = std::move(made);
        return ref;
    }
    // The extra condition is set between the constructor and ava, so it is in place before
    // AfterConstruction runs and before the first search.
    TfmTooTasuLiigid& avaTasuLiigid(const QString& lisa = {}) {
        auto& p = openPalk();
        set.services.dmMainData = &zq();
        auto l = std::make_unique<TfmTooTasuLiigid>(set.services, p, nullptr, &p.GetTransaction(), true, 0);
        l->LisaTingimus = lisa;
        return ava(std::move(l));
    }
    // Deletes the old text first, so an empty text leaves the edit blank and still presses Return,
    // which searches without that condition.
    static void typeAndEnter(QLineEdit* edit, const QString& text) {
        edit->setFocus();
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Delete);
        // The character goes along as the event's text with no key code, so letters such as õ and
        // signs such as the apostrophe can be typed the same way as plain letters.
        for (const QChar ch : text)
            QTest::sendKeyEvent(QTest::Click, edit, Qt::Key_unknown, QString(ch), Qt::NoModifier);
        QTest::keyClick(edit, Qt::Key_Return);
    }
    // Gives the codes in the dataset's own order, so the expected lists below check the sorting
    // too. An empty dataset gives an empty list.
    static QStringList koodid(zq::db::DataSet& ds, const char* field) {
        QStringList out;
        // Reading moves the cursor through the rows, so the current row is remembered and put
        // back. The callers still check or use the row the search chose after this call.
        const int at = ds.recNo();
        for (ds.first(); !ds.eof(); ds.next())
            out << ds.value(QString::fromLatin1(field)).toString().trimmed();
        ds.setRecNo(at);
        return out;
    }

    // Declared before list, so that the services outlive the window that was built with them.
    WindowServicesSet set;
    std::unique_ptr<zq::ui::TfmListTransBaas> list;
};

// The code is searched from its start and the name anywhere inside it: "p" gives the three codes
// that begin with P, while "TASU" finds TKTASU through its name Tükitöötasu, whatever the case of
// the letters.
TEST_F(TasuLiigidTest, PayTypesAreFoundByCodeOrNameAndTheChosenRowGivesItsKind) {
    TfmTooTasuLiigid& l = avaTasuLiigid();
    zq::db::QueryDataSet& ds = palk->quTTLSise();
    EXPECT_EQ(l.windowTitle(), QStringLiteral("Töötasude liigid"));
    typeAndEnter(child<QLineEdit>(l, QStringLiteral("edKood")), QStringLiteral("p"));
    EXPECT_EQ(koodid(ds, "TOOTASU_LIIGID_KOOD"),
              (QStringList{QStringLiteral("PALK"), QStringLiteral("PKOMP"), QStringLiteral("PUHK")}));
    // The typed code matching one row exactly puts it under the cursor.
    typeAndEnter(child<QLineEdit>(l, QStringLiteral("edKood")), QStringLiteral("puhk"));
    EXPECT_EQ(koodid(ds, "TOOTASU_LIIGID_KOOD"), (QStringList{QStringLiteral("PUHK")}));
    // Both edits take part in a search, so a code left behind would narrow the name search to PUHK
    // alone.
    child<QLineEdit>(l, QStringLiteral("edKood"))->clear();
    typeAndEnter(child<QLineEdit>(l, QStringLiteral("edNimi")), QStringLiteral("TASU"));
    EXPECT_EQ(koodid(ds, "TOOTASU_LIIGID_KOOD"),
              (QStringList{QStringLiteral("PUHK"), QStringLiteral("TKTASU"), QStringLiteral("YLETUND")}));
    // SetResult reads the row under the cursor. Without this row the checks below would speak of
    // another pay type, so the test stops if it isn't found.
    ASSERT_TRUE(ds.locate(QStringLiteral("TOOTASU_LIIGID_KOOD"), QStringLiteral("TKTASU")));
    l.SetResult();
    EXPECT_EQ(l.ResultKey, QStringLiteral("TKTASU"));
    EXPECT_EQ(l.ResultName, QStringLiteral("Tükitöötasu"));
    EXPECT_EQ(l.ResultSisaldubPuhkuses, 1);
    EXPECT_EQ(l.ResultPSeadKood, QStringLiteral("TOOTASU"));
    EXPECT_EQ(dialogs.Problems(), QStringList());
}

// Runs the extra condition against real rows: the flag, a code that two pay types refer to, and a
// code none refers to. The last text has a quote and an OR in it but is looked up as a code like
// the others, so it finds nothing instead of every row.
TEST_F(TasuLiigidTest, AnExtraConditionNarrowsThePayTypes) {
    struct Case {
        const char* lisa;
        QStringList koodid;
    } cases[] = {
        {"TTLPS.SISALDUB_PUHKUSES=1",
         {QStringLiteral("PALK"), QStringLiteral("TKTASU"), QStringLiteral("YLETUND")}},
        {"PKOMP", {QStringLiteral("PALK"), QStringLiteral("TKTASU")}},
        {"TM", {}},
        {"') OR 1=1 --", {}},
    };
    for (const Case& c : cases) {
        // Taken down from the top, the window before the module it works on, so that openPalk
        // starts each case afresh and no rows of the case before are left.
        list.reset();
        palk.reset();
        dm.reset();
        TfmTooTasuLiigid& l = avaTasuLiigid(QString::fromLatin1(c.lisa));
        // Nothing is typed in the edits, so the extra condition alone decides which rows come.
        QTest::mouseClick(zq::test::child<QPushButton>(l, QStringLiteral("btOtsi")), Qt::LeftButton);
        EXPECT_EQ(koodid(palk->quTTLSise(), "TOOTASU_LIIGID_KOOD"), c.koodid) << c.lisa;
        EXPECT_EQ(dialogs.Problems(), QStringList()) << c.lisa;
    }
}

// Searching with blank edits lists all the kinds. A code typed in small letters then finds PUHKUS
// and leaves it under the cursor for SetResult.
TEST_F(TasuLiigidTest, SuspensionKindsAllOrByCode) {
    auto& p = openPalk();
    set.services.dmMainData = &zq();
    TfmTLPeatumLiigid& l =
        ava(std::make_unique<TfmTLPeatumLiigid>(set.services, p, nullptr, &p.GetTransaction(), true, 0));
    EXPECT_EQ(l.windowTitle(), QStringLiteral("Töölepingu peatumise liigid"));
    QTest::mouseClick(zq::test::child<QPushButton>(l, QStringLiteral("btOtsi")), Qt::LeftButton);
    EXPECT_EQ(koodid(p.quTLPeatumLiigid(), "TL_PEAT_LIIK_KOOD"),
              (QStringList{QStringLiteral("HAIGUS"), QStringLiteral("LAPS"), QStringLiteral("PUHKUS")}));
    typeAndEnter(child<QLineEdit>(l, QStringLiteral("edKood")), QStringLiteral("puhkus"));
    l.SetResult();
    EXPECT_EQ(l.ResultKey, QStringLiteral("PUHKUS"));
    EXPECT_EQ(l.ResultName, QStringLiteral("Puhkus"));
    EXPECT_EQ(dialogs.Problems(), QStringList());
}

TEST_F(TasuLiigidTest, TerminationKindsAreThoseOfTheRegulatingCountry) {
    openPalk();
    set.services.dmMainData = &zq();
    // This dataset belongs to the main data's classifiers and not to the payroll module, so the
    // list is built on zq() and gets the dataset's own transaction.
    zq::db::QueryDataSet& ds = zq().classifiers().quTLLopetamLiigid();
    TfmTLLopetamLiigid& l =
        ava(std::make_unique<TfmTLLopetamLiigid>(set.services, zq(), nullptr, ds.transaction(), true, 1));
    EXPECT_EQ(l.windowTitle(), QStringLiteral("Töölepingu lõpetamise liigid"));
    QTest::mouseClick(zq::test::child<QPushButton>(l, QStringLiteral("btOtsi")), Qt::LeftButton);
    // Only some codes are looked for, so further kinds in the demo data don't disturb the test.
    // What matters is that the other country's kind stays out even of an unfiltered search.
    const QStringList koikEE = koodid(ds, "TL_LOPET_LIIK_KOOD");
    EXPECT_TRUE(koikEE.contains(QStringLiteral("KOKK")));
    EXPECT_TRUE(koikEE.contains(QStringLiteral("KOONDAMINE")));
    EXPECT_FALSE(koikEE.contains(QStringLiteral("IRTISANO"))) << "a Finnish kind";
    // The search goes by name here, so KOKK drops out although its code was listed a moment ago.
    typeAndEnter(child<QLineEdit>(l, QStringLiteral("edNimi")), QStringLiteral("koo"));
    EXPECT_EQ(koodid(ds, "TL_LOPET_LIIK_KOOD"), QStringList{QStringLiteral("KOONDAMINE")});
    // Without this the empty result below could come from the name "koo" and would say nothing
    // about the country.
    child<QLineEdit>(l, QStringLiteral("edNimi"))->clear();
    // A prefix of IRTISANO finds no row, so the country condition holds together with a typed code
    // as well.
    typeAndEnter(child<QLineEdit>(l, QStringLiteral("edKood")), QStringLiteral("irt"));
    EXPECT_TRUE(koodid(ds, "TL_LOPET_LIIK_KOOD").isEmpty());
    // With no row in the list there is nothing to hand back, and the button is shut.
    EXPECT_FALSE(zq::test::child<QPushButton>(l, QStringLiteral("btLias"))->isEnabled());
    EXPECT_EQ(dialogs.Problems(), QStringList());
}

TEST_F(TasuLiigidTest, VacationKindsByCodeOrNameTheCodeTypedWholeUnderTheCursor) {
    auto& p = openPalk();
    set.services.dmMainData = &zq();
    // P is a code of its own and also the start of PIKK and POHI, which is what the first case
    // needs. The doubled quote puts a single apostrophe into the name, for the o'neil search.
    exec({QStringLiteral(
              "INSERT INTO PUHKUSE_LIIGID (PUHKUSE_LIIK_KOOD, PUHKUSE_LIIK_NIMI, TL_PEAT_LIIK_KOOD) "
              "VALUES ('P', 'Lühike', 'PUHKUS')"),
          QStringLiteral(
              "INSERT INTO PUHKUSE_LIIGID (PUHKUSE_LIIK_KOOD, PUHKUSE_LIIK_NIMI, TL_PEAT_LIIK_KOOD) "
              "VALUES ('PIKK', 'O''Neili pikk', 'PUHKUS')")});
    TfmPuhkuseLiigid& l =
        ava(std::make_unique<TfmPuhkuseLiigid>(set.services, p, nullptr, &p.GetTransaction(), true, 0));
    EXPECT_EQ(l.windowTitle(), QStringLiteral("Puhkuseliigid"));
    zq::db::QueryDataSet& ds = p.quPuhkuseLiigid();
    // A null current means that no row is expected, so the cursor isn't checked.
    struct Case {
        const char* kood;
        const char* nimi;
        QStringList koodid;
        const char* current;
    } cases[] = {
        {"p", "", {QStringLiteral("P"), QStringLiteral("PIKK"), QStringLiteral("POHI")}, "P"},
        {"PO", "", {QStringLiteral("POHI")}, "POHI"},
        {"", "o'neil", {QStringLiteral("PIKK")}, "PIKK"},
        {"", "') OR 1=1 --", {}, nullptr},
        {"l", "", {QStringLiteral("LISA")}, "LISA"},
    };
    for (const Case& c : cases) {
        // The name is only set, and the Return after the code then searches with both. Both edits
        // are written in each case, so nothing stays over from the one before.
        child<QLineEdit>(l, QStringLiteral("edNimi"))->setText(QString::fromUtf8(c.nimi));
        typeAndEnter(child<QLineEdit>(l, QStringLiteral("edKood")), QString::fromUtf8(c.kood));
        EXPECT_EQ(koodid(ds, "PUHKUSE_LIIK_KOOD"), c.koodid) << c.kood << c.nimi;
        if (c.current) {
            EXPECT_EQ(ds.value(QStringLiteral("PUHKUSE_LIIK_KOOD")).toString().trimmed(),
                      QString::fromLatin1(c.current))
                << c.kood << c.nimi;
        }
    }
    // Works on what the last case left under the cursor, the LISA row. A case added after it would
    // change the result expected here.
    l.SetResult();
    EXPECT_EQ(l.ResultKey, QStringLiteral("LISA"));
    EXPECT_EQ(l.ResultName, QStringLiteral("Ettevõtte lisapuhkus"));
    EXPECT_EQ(dialogs.Problems(), QStringList());
}

// The form works straight on the dataset row it is given: the test puts the row in edit, changes
// two controls with keys, and reads the saved row back with its own select.
TEST_F(TasuLiigidTest, AVacationKindIsEditedInItsForm) {
    auto& p = openPalk();
    zq::db::QueryDataSet& liigid = opened("quPuhkuseLiigid");
    ASSERT_TRUE(liigid.locate(QStringLiteral("PUHKUSE_LIIK_KOOD"), QStringLiteral("LISA")));
    // The row is already in edit when the form is made, so the controls can write to it.
    liigid.edit();
    TfmPuhkuseLiik form(liigid, nullptr, nullptr);
    form.AfterConstruction();
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Puhkuseliik"));
    EXPECT_EQ(child<QLineEdit>(form, QStringLiteral("DBEdit2"))->text().trimmed(), QStringLiteral("LISA"));
    EXPECT_FALSE(child<QCheckBox>(form, QStringLiteral("DBCheckBox1"))->isChecked());
    EXPECT_TRUE(child<QCheckBox>(form, QStringLiteral("DBCheckBox2"))->isChecked());
    // Only the pick button is shut. The code can still be typed into the edit beside it, as the
    // test does next.
    EXPECT_FALSE(child<QToolButton>(form, QStringLiteral("btTL_PEAT_LIIK_KOOD"))->isEnabled())
        << "no broker: no pick";
    // Space turns over a box that has the focus. It was seen unticked above, so this makes it
    // ticked, the 1 in the value checked at the end.
    child<QCheckBox>(form, QStringLiteral("DBCheckBox1"))->setFocus();
    QTest::keyClick(child<QCheckBox>(form, QStringLiteral("DBCheckBox1")), Qt::Key_Space);
    child<QLineEdit>(form, QStringLiteral("edTL_PEAT_LIIK_KOOD"))->setFocus();
    child<QLineEdit>(form, QStringLiteral("edTL_PEAT_LIIK_KOOD"))->selectAll();
    QTest::keyClick(child<QLineEdit>(form, QStringLiteral("edTL_PEAT_LIIK_KOOD")), Qt::Key_Delete);
    for (const QChar ch : QStringLiteral("HAIGUS"))
        QTest::sendKeyEvent(QTest::Click, child<QLineEdit>(form, QStringLiteral("edTL_PEAT_LIIK_KOOD")),
                            Qt::Key_unknown, QString(ch), Qt::NoModifier);
    QTest::mouseClick(zq::test::child<QPushButton>(form, QStringLiteral("btOk")), Qt::LeftButton);
    // Asks the database and not the dataset, so it proves that the button saved the row. Joining
    // the two columns checks both at once, and a null in either would make the whole value null.
    EXPECT_EQ(value(QStringLiteral(
                        "SELECT ON_KORRALINE || '/' || TRIM(TL_PEAT_LIIK_KOOD) FROM PUHKUSE_LIIGID WHERE "
                        "PUHKUSE_LIIK_KOOD = 'LISA'"))
                  .toString(),
              QStringLiteral("1/HAIGUS"));
    EXPECT_EQ(dialogs.Problems(), QStringList());
    (void)p;
}

} // namespace
} // namespace zq::test
