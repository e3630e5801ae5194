// Pay formulas: the texts the formula-part menu inserts, the checks before
// a formula row is saved as a case table against the demo company, and the
// edit window offscreen: its menu per target, constant and work-unit picks.

#include "core/db/querydataset.h"
#include "payroll/calc/otsijapalk.h"
#include "payroll/calc/palgavalemid.h"
#include "payroll/calc/toopalkfirma.h"
#include "payroll/registers_ui/fmpalgakonstandid.h"
#include "payroll/registers_ui/fmpalgapvalem.h"
#include "payroll/registers_ui/fmtooyhikud.h"
#include "payroll/registers_ui/palgaregistrid_pickers.h"
#include "tests/payroll/calc/toopalkfirma_fixture.h"
#include "tests/support/child_widget.h"
#include "tests/support/modal_dialogs.h"
#include "tests/support/window_services.h"

#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace zq::test {
namespace {

using zq::payroll::TValemiSiht;

// A tag of 1 puts the parent's caption before the item's own, a tag of 0 inserts the item alone.
// The & that marks a shortcut key is dropped from both, so "TOOAEG_&KOKKU_" and "TG_&NORM_TUNDE"
// give TOOAEG_KOKKU_TG_NORM_TUNDE. With an empty parent the tag makes no difference.
TEST(PalgaValemiOsad, TheTextAMenuItemInserts) {
    struct Case {
        const char* caption;
        const char* parent;
        int tag;
        const char* text;
    } cases[] = {
        {"TA_OO_TUNDE", "TOOAEG_KOKKU_", 1, "TOOAEG_KOKKU_TA_OO_TUNDE"},
        {"ISIK_ON_RESIDENT", "Isiku omadused", 0, "ISIK_ON_RESIDENT"},
        {"&KOGUS", "", 0, "KOGUS"},
        {"TG_&NORM_TUNDE", "TOOAEG_&KOKKU_", 1, "TOOAEG_KOKKU_TG_NORM_TUNDE"},
        {"TOOYHIKUTE_KOGUS", "", 1, "TOOYHIKUTE_KOGUS"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(
            zq::payroll::valemiOsaTekst(QString::fromLatin1(c.caption), QString::fromLatin1(c.parent), c.tag),
            QString::fromLatin1(c.text))
            << c.caption;
}

// The selected text is trimmed and loses the prefix only if it is the one of the wanted kind:
// PALGA_MAAR_X stays whole when a tax rate is looked for. A text without a prefix, such as MIN, is
// searched as it is.
TEST(PalgaValemiOsad, TheSearchOfAConstantPickDropsItsPrefix) {
    struct Case {
        const char* selected;
        const QString& prefix;
        const char* search;
    } cases[] = {
        {" PALGA_MAAR_MIINIMUMPALK ", zq::payroll::kPalgaMaarPrefiks, "MIINIMUMPALK"},
        {"MAKSU_MAAR_TM", zq::payroll::kMaksuMaarPrefiks, "TM"},
        {"PALGA_MAAR_X", zq::payroll::kMaksuMaarPrefiks, "PALGA_MAAR_X"},
        {"", zq::payroll::kPalgaMaarPrefiks, ""},
        {"MIN", zq::payroll::kPalgaMaarPrefiks, "MIN"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(zq::payroll::valemiKonstOtsing(QString::fromLatin1(c.selected), c.prefix),
                  QString::fromLatin1(c.search))
            << c.selected;
}

TEST(PalgaValemiOsad, TheMenuOffersTheCalculationsNamesAndKogusNotToTheQuantity) {
    const QList<zq::payroll::TValemiOsa>& menu = zq::payroll::valemiMuutujad();
    // ASSERT, because the lines below index the list up to 4.
    ASSERT_EQ(menu.size(), 5);
    EXPECT_EQ(menu[0].caption, QStringLiteral("TOOYHIKUTE_KOGUS"));
    EXPECT_EQ(menu[1].caption, QStringLiteral("KOGUS"));
    EXPECT_EQ(menu[2].caption, QStringLiteral("TOOAEG_KOKKU_"));
    // With tag 1 the group's caption is part of the inserted name, so TA_OO_TUNDE becomes
    // TOOAEG_KOKKU_TA_OO_TUNDE. The group of personal properties has tag 0, and its caption is
    // only a heading.
    EXPECT_EQ(menu[2].tag, 1);
    EXPECT_EQ(menu[2].items.size(), 14); // 12 names and two separators
    EXPECT_EQ(menu[3].caption, QStringLiteral("Isiku omadused"));
    EXPECT_EQ(menu[3].tag, 0);
    EXPECT_EQ(menu[3].items.size(), 16); // with the tax-free income of the application
    EXPECT_EQ(menu[4].items.size(), 1);
    // The same rule shows in the edit window as an enabled or disabled mnuKOGUS, depending on the
    // button that opened the menu.
    EXPECT_TRUE(zq::payroll::kogusLubatud(TValemiSiht::Valem));
    EXPECT_TRUE(zq::payroll::kogusLubatud(TValemiSiht::RakendTing));
    EXPECT_FALSE(zq::payroll::kogusLubatud(TValemiSiht::KoguseValem));
}

// Fixture for the checks of a formula row and for its edit window. Both start from the same
// unsaved row in quPalgaValemid, which uusValem fills so that it could be saved as it stands.
class PalgaValemidTest : public TooPalkFirmaTest {
protected:
    // The window was built on the broker and the broker on the payroll object, so they are taken
    // down in that order before the base class.
    void TearDown() override {
        window.reset();
        broker.reset();
        TooPalkFirmaTest::TearDown();
    }
    // The first package's formulas, a new row filled as a complete formula.
    zq::db::QueryDataSet& uusValem() {
        // The case table calls this repeatedly within one test, so the payroll object and the
        // dataset are opened only if they are not yet open.
        if (!palk)
            openPalk();
        opened("quPalgaPaketid");
        zq::db::QueryDataSet& ds = palk->quPalgaValemid();
        if (!ds.isActive())
            ds.open();
        // The row stays in insert state on return. The caller has to post or cancel it.
        ds.append();
        // Enough to pass the checks on saving, so a case can spoil one field and be sure which
        // check refused the row. The currency is left out, because the dataset fills it in.
        const std::pair<const char*, QVariant> values[] = {
            {"PALGA_VALEMID_NIMI", QStringLiteral("Lisatasu")},
            {"VALEM", QStringLiteral("TOOYHIKUTE_KOGUS * PALGA_MAAR_MIN_PALK / 100")},
            {"TOOTASU_LIIGID_KOOD", QStringLiteral("PALK")},
            {"KEHTIV_ALATES", QDate(2026, 1, 1)},
            {"SOBIVAD_TOOYHIKUD", QStringLiteral("TUND;DETAIL")},
            {"SELGITUS_AK_REAL", QStringLiteral("Lisatasu tundidest")},
        };
        for (const auto& [name, v] : values)
            ds.setValue(QString::fromLatin1(name), v);
        return ds;
    }
    int valemeid(const char* nimi) {
        return value(QStringLiteral("SELECT COUNT(*) FROM PALGA_VALEMID WHERE PALGA_VALEMID_NIMI = :N"),
                     {{QStringLiteral("N"), QString::fromUtf8(nimi)}})
            .toInt();
    }
    // The row comes first, since uusValem also opens palk, which the broker needs. The pickers are
    // installed before the window that calls them. The window edits the unsaved row directly, so
    // its OK is what saves the formula.
    zq::payroll::TfmPalgaPValem& avaAken() {
        zq::db::QueryDataSet& ds = uusValem();
        set.services.dmMainData = &zq();
        broker = std::make_unique<zq::payroll::TdmOtsijaPalk>(zq(), *palk);
        zq::payroll::installPalgaRegistriPickers(*broker, set.services, *palk);
        window = std::make_unique<zq::payroll::TfmPalgaPValem>(*broker, ds, palk->GetTransaction(), nullptr);
        window->AfterConstruction();
        window->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        return *window;
    }
    // Clears nothing: the text goes in at the caret or replaces the selection, so a test has to
    // empty or select the edit itself if it wants to.
    static void typeText(QLineEdit* edit, const QString& text) {
        edit->setFocus();
        for (const QChar ch : text)
            QTest::sendKeyEvent(QTest::Click, edit, Qt::Key_unknown, QString(ch), Qt::NoModifier);
    }
    // The action is looked up inside the one popup menu that the buttons of the edits share.
    QAction* menuItem(const QString& name) {
        return child<QMenu>(*window, QStringLiteral("popValemiKonst"))->findChild<QAction*>(name);
    }

    // Destroyed in reverse order, the window goes first and the services last.
    WindowServicesSet set;
    std::unique_ptr<zq::payroll::TdmOtsijaPalk> broker;
    std::unique_ptr<zq::payroll::TfmPalgaPValem> window;
};

// Neither field is set by uusValem, so the values read here were given by the dataset when the row
// was appended.
TEST_F(PalgaValemidTest, ANewFormulaStartsWithTheBaseCurrencyAndWorkUnitsOnTheCardRow) {
    zq::db::QueryDataSet& ds = uusValem();
    EXPECT_EQ(ds.value(QStringLiteral("VAL_KOOD")).toString().trimmed(), QStringLiteral("EUR"));
    EXPECT_EQ(ds.value(QStringLiteral("TOOYHIKUD_AK_REALE")).toInt(), 1);
    ds.post();
    EXPECT_EQ(valemeid("Lisatasu"), 1);
}

TEST_F(PalgaValemidTest, AFormulaIsSavedOnlyWhenItsChecksPass) {
    struct Case {
        const char* field;
        QVariant value;
        const char* error; // empty: saved; "-": refused after the work-unit message
    } cases[] = {
        {"SOBIVAD_TOOYHIKUD", QStringLiteral("TUND"), ""},
        {"VALEMI_RAKEND_TING", QStringLiteral("ISIK_ON_RESIDENT = 1"), ""},
        {"KOGUSE_VALEM", QStringLiteral("TOOAEG_KOKKU_TA_OO_TUNDE * 2"), ""},
        {"SOBIVAD_TOOYHIKUD", QStringLiteral("  "), "-"},
        {"PALGA_VALEMID_NIMI", QString(), "Palga valemil on täitmata: Nimi"},
        {"SELGITUS_AK_REAL", QStringLiteral(" "),
         "Palga valemil on täitmata: Selgitus palgaarvestuskaardi real"},
        {"KEHTIV_KUNI", QDate(2025, 12, 31), "Valemi kehtivuse lõpp on enne selle algust!"},
        {"VALEM", QStringLiteral("TOOYHIKUTE_KOGUS * (2"), "Viga valemis:"},
        {"KOGUSE_VALEM", QStringLiteral("3 +"), "Viga koguse valemis:"},
        {"VALEMI_RAKEND_TING", QStringLiteral("ISIK_ON_RESIDENT = "), "Viga valemi rakendamise tingimuses:"},
        {"VAL_KOOD", QStringLiteral("XYZ"), "Tundmatu valuuta: XYZ"},
        {"TOOTASU_LIIGID_KOOD", QStringLiteral("EIOLE"), "Tundmatu töötasu liik: EIOLE"},
        {"SOBIVAD_TOOYHIKUD", QStringLiteral("TUND;PIKKVALEKOODIKENE"),
         "Tundmatu tööühik: PIKKVALEKOODIKENE"},
        {"SOBIVAD_TOOYHIKUD", QStringLiteral("TUND;O'X"), "Tundmatu tööühik: O'X"},
        {"SOBIVAD_TOOYHIKUD", QStringLiteral("A.."), "Sobivate tööühikute tingimus on vigane:"},
    };
    for (const Case& c : cases) {
        zq::db::QueryDataSet& ds = uusValem();
        // Overwrites one field of the complete row, so a refusal can only come from this value.
        ds.setValue(QString::fromLatin1(c.field), c.value);
        const QString expected = QString::fromUtf8(c.error);
        // Rows with an empty name are counted too, because one case clears the name and its row
        // would not be found under Lisatasu.
        const int before = valemeid("Lisatasu") + valemeid("");
        QString refused;
        bool silent = false;
        try {
            ds.post();
        } catch (const zq::db::SilentAbort&) {
            // This refusal brings no text of its own, as the message has already been shown to the
            // user. The text is therefore read from the recorded dialogs below.
            silent = true;
        } catch (const zq::util::EZQError& e) {
            refused = e.message();
        }
        const int after = valemeid("Lisatasu") + valemeid("");
        if (expected.isEmpty()) {
            EXPECT_TRUE(refused.isEmpty() && !silent) << c.field << ": " << refused.toStdString();
            // Saved rows stay in the table for the following cases, which is why the counts are
            // compared with those taken just before the post.
            EXPECT_EQ(after, before + 1) << c.field;
        } else {
            // A refused row must stay open for editing, so that the user can correct it and not
            // type it again.
            EXPECT_TRUE(ds.isEditing()) << c.field;
            EXPECT_EQ(after, before) << c.field;
            if (expected == QLatin1String("-")) {
                EXPECT_TRUE(silent) << c.field;
                // Messages pile up over the cases, so the last one is taken. If there were none,
                // value() would give an empty text for index -1 and the check would simply fail.
                EXPECT_EQ(dialogs.Messages().value(dialogs.Messages().size() - 1),
                          QStringLiteral("Valemis tööühikute koguse kasutamisel tuleb määrata ka sobiv(ad) "
                                         "tööühik(ud)!"));
            } else {
                EXPECT_TRUE(refused.startsWith(expected)) << c.field << ": " << refused.toStdString();
            }
            // The refused row is still being edited; it is dropped here so that the next case
            // appends to a dataset at rest.
            ds.cancel();
        }
    }
}

// One menu serves three edits, so the button pressed last decides where the text goes and whether
// KOGUS is offered. The test goes through the three buttons in turn and finally saves the row.
TEST_F(PalgaValemidTest, TheMenuInsertsIntoTheEditOfItsButton) {
    zq::payroll::TfmPalgaPValem& w = avaAken();
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Palga valem"));
    // The quantity formula's menu: KOGUS disabled, the night hours at the caret.
    typeText(child<QLineEdit>(w, QStringLiteral("dbedKOGUSE_VALEM")), QStringLiteral("2 * "));
    QTest::mouseClick(child<QToolButton>(w, QStringLiteral("btKoguseValemiOsaValik")), Qt::LeftButton);
    // The click has returned while the menu is open, so the menu does not block and no modal step
    // is needed here.
    ASSERT_TRUE(child<QMenu>(w, QStringLiteral("popValemiKonst"))->isVisible());
    EXPECT_FALSE(child<QAction>(w, QStringLiteral("mnuKOGUS"))->isEnabled());
    // Triggering the action in code does not close the popup as a click would, so it is hidden by
    // hand before the next button is used.
    menuItem(QStringLiteral("mnuTA_OO_TUNDE"))->trigger();
    child<QMenu>(w, QStringLiteral("popValemiKonst"))->hide();
    EXPECT_EQ(child<QLineEdit>(w, QStringLiteral("dbedKOGUSE_VALEM"))->text(),
              QStringLiteral("2 * TOOAEG_KOKKU_TA_OO_TUNDE"));
    // The caret must stand after the inserted name, so that the user can go on typing the formula.
    EXPECT_EQ(child<QLineEdit>(w, QStringLiteral("dbedKOGUSE_VALEM"))->cursorPosition(),
              child<QLineEdit>(w, QStringLiteral("dbedKOGUSE_VALEM"))->text().size());
    // The other edit must be untouched, although it shares the menu.
    EXPECT_EQ(child<QLineEdit>(w, QStringLiteral("dbedVALEM"))->text(),
              QStringLiteral("TOOYHIKUTE_KOGUS * PALGA_MAAR_MIN_PALK / 100"));

    // The amount formula's menu offers KOGUS; it replaces the selection.
    QTest::mouseClick(child<QToolButton>(w, QStringLiteral("btValemiOsaValik")), Qt::LeftButton);
    EXPECT_TRUE(child<QAction>(w, QStringLiteral("mnuKOGUS"))->isEnabled());
    // Selected after the menu was opened: the selection that counts is the one at the moment the
    // item is triggered. The first 16 characters are replaced, and the rest of the formula stays.
    child<QLineEdit>(w, QStringLiteral("dbedVALEM"))
        ->setSelection(0, int(QStringLiteral("TOOYHIKUTE_KOGUS").size()));
    child<QAction>(w, QStringLiteral("mnuKOGUS"))->trigger();
    child<QMenu>(w, QStringLiteral("popValemiKonst"))->hide();
    EXPECT_EQ(child<QLineEdit>(w, QStringLiteral("dbedVALEM"))->text(),
              QStringLiteral("KOGUS * PALGA_MAAR_MIN_PALK / 100"));
    QTest::mouseClick(child<QToolButton>(w, QStringLiteral("btValemiRakendTingOsaValik")), Qt::LeftButton);
    EXPECT_TRUE(child<QAction>(w, QStringLiteral("mnuKOGUS"))->isEnabled());
    menuItem(QStringLiteral("mnuISIK_ON_RESIDENT"))->trigger();
    child<QMenu>(w, QStringLiteral("popValemiKonst"))->hide();
    EXPECT_EQ(child<QLineEdit>(w, QStringLiteral("dbedVALEMI_RAKEND_TING"))->text(),
              QStringLiteral("ISIK_ON_RESIDENT"));

    // Saved through the window with OK.
    child<QLineEdit>(w, QStringLiteral("dbedSOBIVAD_TOOYHIKUD"))->clear();
    // Typed with keys as a user would, replacing the TUND;DETAIL the row was filled with.
    typeText(child<QLineEdit>(w, QStringLiteral("dbedSOBIVAD_TOOYHIKUD")), QStringLiteral("TUND"));
    QTest::mouseClick(zq::test::child<QPushButton>(w, QStringLiteral("btOk")), Qt::LeftButton);
    EXPECT_EQ(dialogs.Problems(), QStringList());
    // Reading the dataset shows that the texts inserted from the menu reached the fields, not just
    // the edits.
    zq::db::DataSet& ds = palk->quPalgaValemid();
    EXPECT_EQ(ds.value(QStringLiteral("KOGUSE_VALEM")).toString(),
              QStringLiteral("2 * TOOAEG_KOKKU_TA_OO_TUNDE"));
    EXPECT_EQ(ds.value(QStringLiteral("VALEM")).toString(),
              QStringLiteral("KOGUS * PALGA_MAAR_MIN_PALK / 100"));
    EXPECT_EQ(ds.value(QStringLiteral("VALEMI_RAKEND_TING")).toString(), QStringLiteral("ISIK_ON_RESIDENT"));
}

// The selected code travels to the list without its prefix, and the chosen constant comes back
// with the prefix put on again. Both halves are checked: first what the list searched for, then
// what the formula became.
TEST_F(PalgaValemidTest, AConstantPickedForTheSelectedCodeReplacesIt) {
    exec({QStringLiteral(
        "INSERT INTO PALGA_KONST (PALGA_KONST_ID, KONST_SYSNIMI, KEHTIV_ALATES, VAARTUS) VALUES "
        "(GEN_ID(PALGA_KONST_ID_GEN, 1), 'MIINIMUMPALK', '2026-01-01', 886)")});
    zq::payroll::TfmPalgaPValem& w = avaAken();
    // Typed over the whole formula, as a user does: in the focused edit.
    // (Emptied before it had the focus, the edit would show the stored
    // formula again when it got it.)
    child<QLineEdit>(w, QStringLiteral("dbedVALEM"))->setFocus();
    QTest::keyClick(child<QLineEdit>(w, QStringLiteral("dbedVALEM")), Qt::Key_A, Qt::ControlModifier);
    typeText(child<QLineEdit>(w, QStringLiteral("dbedVALEM")), QStringLiteral("PALGA_MAAR_MIINIMUMPALK * 2"));
    ASSERT_EQ(child<QLineEdit>(w, QStringLiteral("dbedVALEM"))->text(),
              QStringLiteral("PALGA_MAAR_MIINIMUMPALK * 2"));
    // Only the code is selected, so " * 2" must survive the replacement.
    child<QLineEdit>(w, QStringLiteral("dbedVALEM"))
        ->setSelection(0, int(QStringLiteral("PALGA_MAAR_MIINIMUMPALK").size()));
    QString searched;
    QStringList found;
    {
        // The driver has to exist before the menu item is triggered, as that call returns only
        // when the list is closed. Its block ends it before the driver of the cancelled pick is
        // made.
        ModalDriver driver([&](QWidget* modal) {
            auto* list = qobject_cast<zq::payroll::TfmPalgaKonstandid*>(modal);
            ASSERT_NE(list, nullptr);
            // Read, together with the rows found, before anything is typed, since the next search
            // replaces both.
            searched = child<QLineEdit>(list, QStringLiteral("edKood"))->text();
            zq::db::DataSet& ds = palk->quPalgaKonst();
            for (ds.first(); !ds.eof(); ds.next())
                found << ds.value(QStringLiteral("KONST_SYSNIMI")).toString().trimmed();
            // Another constant is chosen instead.
            child<QLineEdit>(list, QStringLiteral("edKood"))->selectAll();
            for (const QChar ch : QStringLiteral("tm_"))
                QTest::sendKeyEvent(QTest::Click, child<QLineEdit>(list, QStringLiteral("edKood")),
                                    Qt::Key_unknown, QString(ch), Qt::NoModifier);
            // The search puts TM_MAAR under the cursor, and OK returns that row.
            QTest::mouseClick(zq::test::child<QPushButton>(*list, QStringLiteral("btOtsi")), Qt::LeftButton);
            QTest::mouseClick(zq::test::child<QPushButton>(*list, QStringLiteral("btOk")), Qt::LeftButton);
        });
        QTest::mouseClick(child<QToolButton>(w, QStringLiteral("btValemiOsaValik")), Qt::LeftButton);
        menuItem(QStringLiteral("mnuPalgamaar"))->trigger();
        child<QMenu>(w, QStringLiteral("popValemiKonst"))->hide();
    }
    EXPECT_EQ(searched, QStringLiteral("MIINIMUMPALK"));
    EXPECT_EQ(found, QStringList{QStringLiteral("MIINIMUMPALK")});
    // PALGA_MAAR_ and the picked TM_MAAR take the place of the selected PALGA_MAAR_MIINIMUMPALK.
    EXPECT_EQ(child<QLineEdit>(w, QStringLiteral("dbedVALEM"))->text(),
              QStringLiteral("PALGA_MAAR_TM_MAAR * 2"));
    // A cancelled pick changes nothing.
    {
        // Escape leaves the list without a result, so the formula must keep the text of the first
        // pick.
        ModalDriver driver([](QWidget* modal) { QTest::keyClick(modal, Qt::Key_Escape); });
        QTest::mouseClick(child<QToolButton>(w, QStringLiteral("btValemiOsaValik")), Qt::LeftButton);
        menuItem(QStringLiteral("mnuPalgamaar"))->trigger();
        child<QMenu>(w, QStringLiteral("popValemiKonst"))->hide();
    }
    EXPECT_EQ(child<QLineEdit>(w, QStringLiteral("dbedVALEM"))->text(),
              QStringLiteral("PALGA_MAAR_TM_MAAR * 2"));
    EXPECT_EQ(dialogs.Problems(), QStringList());
}

TEST_F(PalgaValemidTest, TwoWorkUnitsPickedOneAfterTheOtherFormAList) {
    zq::payroll::TfmPalgaPValem& w = avaAken();
    // The new row already holds TUND;DETAIL, the very text expected at the end. Without emptying
    // it the test could pass although nothing was picked.
    child<QLineEdit>(w, QStringLiteral("dbedSOBIVAD_TOOYHIKUD"))->clear();
    for (const char* typed : {"tu", "det"}) {
        // A new driver for each round, since each click opens its own modal list and returns after
        // it is closed.
        ModalDriver driver([&](QWidget* modal) {
            auto* list = qobject_cast<zq::payroll::TfmTooYhikud*>(modal);
            ASSERT_NE(list, nullptr);
            child<QLineEdit>(list, QStringLiteral("edKood"))->selectAll();
            for (const QChar ch : QString::fromLatin1(typed))
                QTest::sendKeyEvent(QTest::Click, child<QLineEdit>(list, QStringLiteral("edKood")),
                                    Qt::Key_unknown, QString(ch), Qt::NoModifier);
            // The beginning of a code in lower case is enough: "tu" leads to TUND and "det" to
            // DETAIL, which OK then returns.
            QTest::mouseClick(zq::test::child<QPushButton>(*list, QStringLiteral("btOtsi")), Qt::LeftButton);
            QTest::mouseClick(zq::test::child<QPushButton>(*list, QStringLiteral("btOk")), Qt::LeftButton);
        });
        QTest::mouseClick(child<QToolButton>(w, QStringLiteral("btTooYhikuValik")), Qt::LeftButton);
    }
    // The first pick goes into the empty edit without a separator, and the second is added after a
    // semicolon instead of replacing it.
    EXPECT_EQ(child<QLineEdit>(w, QStringLiteral("dbedSOBIVAD_TOOYHIKUD"))->text(),
              QStringLiteral("TUND;DETAIL"));
    EXPECT_EQ(dialogs.Problems(), QStringList());
}

} // namespace
} // namespace zq::test
