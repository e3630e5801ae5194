// The work-unit list: its search statement, the active-only view with the
// typed code's row under the cursor, a new unit active, and a unit copied
// from the general register refused for change, offscreen with real keys.

#include "core/db/querydataset.h"
#include "payroll/calc/toopalkfirma.h"
#include "payroll/calc/tooyhikud.h"
#include "payroll/registers_ui/fmtooteyhikud.h"
#include "payroll/registers_ui/fmtooyhikud.h"
#include "tests/payroll/calc/toopalkfirma_fixture.h"
#include "tests/support/child_widget.h"
#include "tests/support/modal_dialogs.h"
#include "tests/support/window_services.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace zq::test {
namespace {

using zq::payroll::TfmTooteYhik;
using zq::payroll::TfmTooteYhikud;
using zq::payroll::TfmTooYhik;
using zq::payroll::TfmTooYhikud;

// Covers the search and entry windows of two registers, work units and product units. The builders
// of the search statements are compared line by line without a database; the windows are driven by
// keys and clicks, and the outcome is read from palk's dataset or from the tables. The entry
// windows are modal, so what is to happen inside them is handed to whenModal before the click that
// opens them, and the checks after that click see its effects. The timers behind those steps are
// kept by the fixture, which removes them before the window.
TEST(TooYhikudSearch, StatementFromTheSearchEdits) {
    struct Case {
        const char* kood;
        const char* nimi;
        const char* collate;
        // Just the lines between the select and the order by. The first condition begins with
        // WHERE and a second one with AND, so a name alone gets WHERE, as the case with the blank
        // code shows.
        QStringList tingimused;
    } cases[] = {
        {"", "", "", {}},
        {"tu",
         "",
         "",
         {QStringLiteral("WHERE UPPER(TOO_YHIK_KOOD) STARTING WITH CAST(:KOOD AS VARCHAR(8000))")}},
        {" ",
         "d'tail",
         "COLLATE DE_DE",
         {QStringLiteral("WHERE TOO_YHIK_NIMI COLLATE DE_DE CONTAINING CAST(:NIMI AS VARCHAR(8000))")}},
        {"a",
         "b",
         "",
         {QStringLiteral("WHERE UPPER(TOO_YHIK_KOOD) STARTING WITH CAST(:KOOD AS VARCHAR(8000))"),
          QStringLiteral("AND TOO_YHIK_NIMI CONTAINING CAST(:NIMI AS VARCHAR(8000))")}},
    };
    for (const Case& c : cases) {
        // With nothing typed only this frame is left, so an empty search lists the whole table by
        // code.
        QStringList oodatud{QStringLiteral("select * from TOO_YHIKUD")};
        oodatud << c.tingimused << QStringLiteral("order by TOO_YHIK_KOOD");
        // The typed text does not appear in the lines, only :KOOD and :NIMI, so whoever runs the
        // statement has to bind both where they occur.
        EXPECT_EQ(zq::payroll::tooYhikudSelectLines(QString::fromUtf8(c.kood), QString::fromUtf8(c.nimi),
                                                    QString::fromLatin1(c.collate)),
                  oodatud)
            << c.kood << " / " << c.nimi;
    }
}

// Adds no data of its own in a SetUp. The tests count on units the base already provides, such as
// DETAIL, TUND and KAPP, and insert the special ones themselves.
class TooYhikudTest : public TooPalkFirmaTest {
protected:
    void TearDown() override {
        // Before the window, so that a step whose modal window never came cannot run while the
        // list is taken down. A timer already gone reads as null here, and deleting null does
        // nothing.
        for (const QPointer<QTimer>& t : timers)
            delete t.data();
        list.reset();
        TooPalkFirmaTest::TearDown();
    }
    // For one call per test, as openPalk runs without a check. It also has to come before
    // whenModal, which passes on list.
    TfmTooYhikud& avaList() {
        auto& p = openPalk();
        set.services.dmMainData = &zq();
        list = std::make_unique<TfmTooYhikud>(set.services, p, nullptr, &p.GetTransaction(), true, 0);
        list->AfterConstruction();
        list->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(list.get()));
        // Focus set on an edit takes effect only in the active window, and the tests rely on it
        // for their keys.
        list->activateWindow();
        return *list;
    }
    void whenModal(std::function<void(QWidget*)> step) {
        // The qualified name is needed: inside the class the bare one would find this method and
        // not the free function.
        timers.push_back(zq::test::whenModal(std::move(step), list.get()));
    }
    // Clears what the edit holds before typing, so a search does not depend on the one before it;
    // Return then starts it.
    static void typeAndEnter(QLineEdit* edit, const QString& text) {
        edit->setFocus();
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Delete);
        for (const QChar ch : text)
            QTest::sendKeyEvent(QTest::Click, edit, Qt::Key_unknown, QString(ch), Qt::NoModifier);
        QTest::keyClick(edit, Qt::Key_Return);
    }
    QStringList koodid() {
        QStringList out;
        zq::db::DataSet& ds = palk->quTooYhikud();
        // The record number is kept and restored, because the tests ask for CurrentKood after this
        // call and must still find the row that the search chose.
        const int at = ds.recNo();
        for (ds.first(); !ds.eof(); ds.next())
            out << ds.value(QStringLiteral("TOO_YHIK_KOOD")).toString().trimmed();
        ds.setRecNo(at);
        return out;
    }

    WindowServicesSet set;
    std::unique_ptr<TfmTooYhikud> list;
    // Guarded pointers, as a timer may be deleted before TearDown gets to it.
    std::vector<QPointer<QTimer>> timers;
};

TEST_F(TooYhikudTest, AnInactiveUnitIsHiddenWhileOnlyActiveOnesAreShown) {
    // DETAIL2 shares its beginning with the active DETAIL, so one search text can match both and
    // the check box alone decides whether the second is shown.
    exec({QStringLiteral("INSERT INTO TOO_YHIKUD (TOO_YHIK_KOOD, TOO_YHIK_NIMI, TOO_YHIK_AKTIIVNE) VALUES "
                         "('DETAIL2', 'Vana detail', 0)")});
    TfmTooYhikud& l = avaList();
    EXPECT_EQ(l.windowTitle(), QStringLiteral("Tööühikud"));
    EXPECT_TRUE(child<QCheckBox>(l, QStringLiteral("cbAinultAktiivsed"))->isChecked());
    typeAndEnter(child<QLineEdit>(l, QStringLiteral("edKood")), QStringLiteral("detail2"));
    // The only match for detail2 is inactive, and the box starts ticked, so the search finds
    // nothing.
    EXPECT_TRUE(koodid().isEmpty());

    // Cleared: the inactive unit comes back under the cursor.
    QTest::mouseClick(child<QCheckBox>(l, QStringLiteral("cbAinultAktiivsed")), Qt::LeftButton);
    EXPECT_FALSE(l.AinultAktiivsed());
    // There was no new Enter: the click on the box alone has to read the rows again for the text
    // already typed.
    EXPECT_EQ(koodid(), QStringList{QStringLiteral("DETAIL2")});
    EXPECT_EQ(l.CurrentKood(), QStringLiteral("DETAIL2"));

    // By its beginning with everything shown: the exact code is current.
    typeAndEnter(child<QLineEdit>(l, QStringLiteral("edKood")), QStringLiteral("det"));
    EXPECT_EQ(koodid(), (QStringList{QStringLiteral("DETAIL"), QStringLiteral("DETAIL2")}));
    typeAndEnter(child<QLineEdit>(l, QStringLiteral("edKood")), QStringLiteral("detail"));
    EXPECT_EQ(l.CurrentKood(), QStringLiteral("DETAIL"));

    // Ticked again, the next search reads the rows as the box shows.
    l.SetAinultAktiivsed(true);
    // Here the setting is changed in code and the box has to follow; above, the box was clicked
    // and AinultAktiivsed had to follow.
    EXPECT_TRUE(child<QCheckBox>(l, QStringLiteral("cbAinultAktiivsed"))->isChecked());
    typeAndEnter(child<QLineEdit>(l, QStringLiteral("edKood")), QStringLiteral("det"));
    EXPECT_EQ(koodid(), QStringList{QStringLiteral("DETAIL")});
    EXPECT_EQ(dialogs.Problems(), QStringList());
}

TEST_F(TooYhikudTest, AnApostropheOrAnInjectionAttemptIsSearchedAsTypedText) {
    // A doubled quote in an SQL literal stands for one, so the code stored is D'X and the name
    // Ülemise's rida.
    exec({QStringLiteral("INSERT INTO TOO_YHIKUD (TOO_YHIK_KOOD, TOO_YHIK_NIMI, TOO_YHIK_AKTIIVNE) VALUES "
                         "('D''X', 'Ülemise''s rida', 1)")});
    TfmTooYhikud& l = avaList();
    const struct {
        QLineEdit* edit;
        // Both searches ignore letter case, so d'x finds D'X and ülemise's finds its name. The
        // texts that look like SQL must find nothing; run as part of the statement, an OR 1=1
        // would return the whole register.
        const char* text;
        QStringList koodid;
    } cases[] = {
        {child<QLineEdit>(l, QStringLiteral("edKood")), "d'x", {QStringLiteral("D'X")}},
        {child<QLineEdit>(l, QStringLiteral("edKood")), "x' OR 'a'='a", {}},
        {child<QLineEdit>(l, QStringLiteral("edKood")), "') OR 1=1 --", {}},
        {child<QLineEdit>(l, QStringLiteral("edNimi")), "ülemise's", {QStringLiteral("D'X")}},
        {child<QLineEdit>(l, QStringLiteral("edNimi")), "' OR ''='", {}},
    };
    // Both edits are emptied first, since the cases change from one to the other and a code left
    // behind would narrow the search by name.
    for (const auto& c : cases) {
        child<QLineEdit>(l, QStringLiteral("edKood"))->clear();
        child<QLineEdit>(l, QStringLiteral("edNimi"))->clear();
        typeAndEnter(c.edit, QString::fromUtf8(c.text));
        // ASSERT stops at the text that caused an error, before rows possibly left from an earlier
        // search are compared.
        ASSERT_EQ(dialogs.Problems(), QStringList()) << c.text;
        EXPECT_EQ(koodid(), c.koodid) << c.text;
    }
    EXPECT_EQ(dialogs.Problems(), QStringList());
}

TEST_F(TooYhikudTest, ANewUnitIsActiveAndSavedWithItsFields) {
    TfmTooYhikud& l = avaList();
    // Set inside the step, so that the test also fails when no entry window appears and the checks
    // in the step never run.
    bool nahtud = false;
    // Has to be in place before btLias is clicked: the window is modal, so the click returns only
    // when the step has closed it.
    whenModal([&](QWidget* w) {
        auto* e = qobject_cast<TfmTooYhik*>(w);
        ASSERT_NE(e, nullptr);
        nahtud = true;
        EXPECT_EQ(e->windowTitle(), QStringLiteral("Tööühik"));
        EXPECT_TRUE(child<QCheckBox>(e, QStringLiteral("cbAktiivne"))->isChecked());
        // Types without clearing or Return, as the fields of a new unit start empty and btOk does
        // the saving.
        const auto type = [](QLineEdit* edit, const QString& text) {
            edit->setFocus();
            for (const QChar ch : text)
                QTest::sendKeyEvent(QTest::Click, edit, Qt::Key_unknown, QString(ch), Qt::NoModifier);
        };
        type(child<QLineEdit>(e, QStringLiteral("edKood")), QStringLiteral("OOTUND"));
        type(child<QLineEdit>(e, QStringLiteral("edNimi")), QStringLiteral("Öötund"));
        type(child<QLineEdit>(e, QStringLiteral("edLyhend")), QStringLiteral("h"));
        type(child<QLineEdit>(e, QStringLiteral("edKoodRp")), QStringLiteral("TUND"));
        type(child<QLineEdit>(e, QStringLiteral("edValineKood")), QStringLiteral("N1"));
        QTest::mouseClick(zq::test::child<QPushButton>(*e, QStringLiteral("btOk")), Qt::LeftButton);
    });
    QTest::mouseClick(zq::test::child<QPushButton>(l, QStringLiteral("btLias")), Qt::LeftButton);
    EXPECT_TRUE(nahtud);
    // The fields are joined into one string, and a NULL in any of them would make the whole of it
    // NULL, so a field left unsaved cannot slip by. The 1 is TOO_YHIK_AKTIIVNE, which was not
    // typed and comes from the box being ticked at the start.
    EXPECT_EQ(value(QStringLiteral(
                        "SELECT TOO_YHIK_NIMI || '/' || TOO_YHIK_LYHEND || '/' || TOO_YHIK_AKTIIVNE || "
                        "'/' || TRIM(TOO_YHIK_KOOD_RP) || '/' || EXT_TOO_YHIK_KOOD FROM TOO_YHIKUD WHERE "
                        "TOO_YHIK_KOOD = 'OOTUND'"))
                  .toString(),
              QStringLiteral("Öötund/h/1/TUND/N1"));
    EXPECT_EQ(dialogs.Problems(), QStringList());
}

TEST_F(TooYhikudTest, AUnitCopiedFromTheGeneralRegisterCannotBeChanged) {
    TfmTooYhikud& l = avaList();
    typeAndEnter(child<QLineEdit>(l, QStringLiteral("edKood")), QStringLiteral("TUND"));
    ASSERT_EQ(l.CurrentKood(), QStringLiteral("TUND"));
    whenModal([](QWidget* w) {
        auto* e = qobject_cast<TfmTooYhik*>(w);
        ASSERT_NE(e, nullptr);
        child<QLineEdit>(e, QStringLiteral("edNimi"))->setFocus();
        // One letter is enough as an attempt to change the name.
        QTest::sendKeyEvent(QTest::Click, child<QLineEdit>(e, QStringLiteral("edNimi")), Qt::Key_unknown,
                            QStringLiteral("x"), Qt::NoModifier);
        // Cancel closes the modal window, without which the click on btMuuda below would not
        // return.
        QTest::mouseClick(zq::test::child<QPushButton>(*e, QStringLiteral("btCancel")), Qt::LeftButton);
    });
    QTest::mouseClick(zq::test::child<QPushButton>(l, QStringLiteral("btMuuda")), Qt::LeftButton);
    ASSERT_FALSE(dialogs.Messages().isEmpty());
    EXPECT_TRUE(dialogs.Messages().last().contains(QStringLiteral("Üldine omadus: ei saa siin muuta!")))
        << dialogs.Messages().last().toStdString();
    // The refusal must not leave the record in edit either, as a later post could then still write
    // the change.
    EXPECT_FALSE(palk->quTooYhikud().isEditing());
    EXPECT_EQ(
        value(QStringLiteral("SELECT TOO_YHIK_NIMI FROM TOO_YHIKUD WHERE TOO_YHIK_KOOD = 'TUND'")).toString(),
        QStringLiteral("Töötund"));
}

TEST(TooteYhikudSearch, StatementFromTheSearchEdits) {
    // The empty third argument means no collation, so the name is compared with a plain
    // CONTAINING. The quote in O' leaves no trace in the lines, because the text is to be bound as
    // :NIMI.
    EXPECT_EQ(zq::payroll::tooteYhikudSelectLines(QStringLiteral("ka"), QStringLiteral("O'"), {}),
              (QStringList{
                  QStringLiteral("select * from TOOTE_YHIKUD"),
                  QStringLiteral("WHERE UPPER(TOOTE_YHIK_KOOD) STARTING WITH CAST(:KOOD AS VARCHAR(8000))"),
                  QStringLiteral("AND TOOTE_YHIK_NIMI CONTAINING CAST(:NIMI AS VARCHAR(8000))"),
                  QStringLiteral("order by TOOTE_YHIK_KOOD")}));
}

TEST_F(TooYhikudTest, AProductUnitNeedsItsWorkUnitAndQuantity) {
    auto& p = openPalk();
    set.services.dmMainData = &zq();
    // A local and not the fixture's list, which holds the other window type and stays empty in
    // this test.
    TfmTooteYhikud l(set.services, p, nullptr, &p.GetTransaction(), true, 0);
    l.AfterConstruction();
    l.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&l));
    EXPECT_EQ(l.windowTitle(), QStringLiteral("Tooteühikud"));
    typeAndEnter(child<QLineEdit>(l, QStringLiteral("edKood")), QStringLiteral("ka"));
    // Puts the key of the current row into ResultKey; the beginning ka has brought the cursor to
    // KAPP.
    l.SetResult();
    EXPECT_EQ(l.ResultKey, QStringLiteral("KAPP"));

    int kordi = 0;
    // The free function is called directly because the fixture's method would pass its empty list,
    // while the window that opens the form here is l.
    timers.push_back(zq::test::whenModal(
        [&](QWidget* w) {
            auto* e = qobject_cast<TfmTooteYhik*>(w);
            ASSERT_NE(e, nullptr);
            ++kordi;
            const auto type = [](QLineEdit* edit, const QString& text) {
                edit->setFocus();
                for (const QChar ch : text)
                    QTest::sendKeyEvent(QTest::Click, edit, Qt::Key_unknown, QString(ch), Qt::NoModifier);
            };
            type(child<QLineEdit>(e, QStringLiteral("edKood")), QStringLiteral("RIIUL"));
            type(child<QLineEdit>(e, QStringLiteral("edNimi")), QStringLiteral("Riiul"));
            type(child<QLineEdit>(e, QStringLiteral("edLyhend")), QStringLiteral("tk"));
            // Without the work unit the save is refused and the window stays.
            QTest::mouseClick(zq::test::child<QPushButton>(*e, QStringLiteral("btOk")), Qt::LeftButton);
            // The same window has to stay open with its three fields kept, since only the work
            // unit and the quantity are added before the second OK.
            EXPECT_TRUE(e->isVisible());
            type(child<QLineEdit>(e, QStringLiteral("edTooYhik")), QStringLiteral("DETAIL"));
            type(child<QLineEdit>(e, QStringLiteral("edKogus")), QStringLiteral("3"));
            QTest::mouseClick(zq::test::child<QPushButton>(*e, QStringLiteral("btOk")), Qt::LeftButton);
        },
        &l));
    QTest::mouseClick(zq::test::child<QPushButton>(l, QStringLiteral("btLias")), Qt::LeftButton);
    // Exactly one run: the refused save must not have closed the window and brought up another.
    EXPECT_EQ(kordi, 1);
    ASSERT_FALSE(dialogs.Messages().isEmpty());
    // The first message belongs to the refused OK and has to name the field that was missing.
    EXPECT_TRUE(dialogs.Messages().first().contains(QStringLiteral("TööÜhikKood")))
        << dialogs.Messages().first().toStdString();
    // The cast to INTEGER leaves out decimals, so the quantity reads as 3 whatever scale the
    // column has.
    EXPECT_EQ(
        value(QStringLiteral("SELECT TRIM(TOO_YHIK_KOOD) || '/' || CAST(TOO_YHIKU_KOGUS AS INTEGER) FROM "
                             "TOOTE_YHIKUD WHERE TOOTE_YHIK_KOOD = 'RIIUL'"))
            .toString(),
        QStringLiteral("DETAIL/3"));
}

} // namespace
} // namespace zq::test
