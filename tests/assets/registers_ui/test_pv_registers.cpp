/*
 * Drives the register windows of depreciation principles and resource units through their widgets,
 * then checks the grid or reads the stored row back with SQL. The fixture shows a list window,
 * runs its query and hands it to the test, and it makes the fixed-assets module only when a test
 * needs it. The later tests reach the same lists through a lookup broker, which gets its pickers
 * installed and is then asked by kind: 64 for principles, 66 for units. Edit forms and picked
 * lists run as modal windows, so their handler is registered before the click or lookup that opens
 * them.
 */
#include "assets/data/dmpohivarad.h"
#include "assets/registers_ui/fmamordipohimlist.h"
#include "assets/registers_ui/fmpvresursiyhikud.h"
#include "assets/registers_ui/pv_pickers.h"
#include "core/db/querydataset.h"
#include "registers/register_list.h"
#include "registers/register_pickers_activity.h"
#include "registers/register_pickers_finance.h"
#include "tests/registers/registers_fixture.h"
#include "tests/support/child_widget.h"
#include "tests/support/grid_headers.h"
#include "ui/lookup/otsija.h"

#include <QCheckBox>
#include <QMenu>

#include <gtest/gtest.h>

namespace zq::test {
namespace {

using zq::assets::TfmAmordiPohimList;
using zq::assets::TfmAmordiPohimote;
using zq::assets::TfmPvResursiYhikEdit;
using zq::assets::TfmPvResursiYhikud;

// Adds to the register fixture the two list windows and the fixed-assets module behind the units.
class PvRegisterTest : public RegisterTest {
protected:
    // The module was built on the main data of the base fixture, so it has to go first.
    void TearDown() override {
        pv.reset();
        RegisterTest::TearDown();
    }
    // The list works in the main data's own transaction. It belongs to the caller, and as a local
    // variable it is gone before TearDown. The query runs after the window is shown, so the grid
    // is already filled on return.
    std::unique_ptr<TfmAmordiPohimList> showPrinciples(int mode = zq::registers::kModeEditable) {
        auto list = std::make_unique<TfmAmordiPohimList>(set.services, zq(), nullptr, &dm->trBaasAndmed(),
                                                         false, mode);
        showWindow(*list);
        list->RunQuery(false);
        return list;
    }
    // Made on the first call and then shared, so the units list and the pickers of one test work
    // on the same module. The reference is good until TearDown.
    zq::assets::TdmPohiVarad& pohiVarad() {
        if (!pv)
            pv = std::make_unique<zq::assets::TdmPohiVarad>(*dm);
        return *pv;
    }
    // Unlike the principles, the units are read in the transaction of the fixed-assets module, so
    // this call also creates the module if it is not there yet.
    std::unique_ptr<TfmPvResursiYhikud> showUnits(int mode = zq::registers::kModeEditable) {
        auto list = std::make_unique<TfmPvResursiYhikud>(set.services, pohiVarad(), nullptr,
                                                         &pohiVarad().trPohiVarad(), false, mode);
        showWindow(*list);
        list->RunQuery(false);
        return list;
    }
    QString stored(const QString& sql) { return selectAsOwner(sysFirma, sql).toString(); }
    std::unique_ptr<zq::assets::TdmPohiVarad> pv;
};

TEST_F(PvRegisterTest, PrinciplesAreFoundByTheTrimmedExactCodeAndANamePart) {
    auto list = showPrinciples();
    EXPECT_EQ(list->windowTitle(), QStringLiteral("Amordipõhimõtted"));
    // These two rows are the whole register at the start. The test of the refused principle relies
    // on the same count.
    EXPECT_EQ(column(*list, QStringLiteral("AP_KOOD")),
              (QStringList{QStringLiteral("LIN"), QStringLiteral("RES")}));
    struct Case {
        const char* kood;
        const char* nimi;
        QStringList codes;
    };
    // Code and name must both match: RES with "lineaar" finds nothing, though each finds a row
    // alone. The name is searched in any part and without regard to case, so "NEAA" finds
    // "Lineaarne". The text with quotes is looked for as it stands and matches no name. The empty
    // pair at the end brings all rows back.
    const Case cases[] = {
        {"  LIN ", "", {QStringLiteral("LIN")}},
        {"LI", "", {}}, // the code is compared whole
        {"", "ressursi", {QStringLiteral("RES")}},
        {"", "NEAA", {QStringLiteral("LIN")}},
        {"RES", "lineaar", {}},
        {"", "x' OR '1'='1", {}},
        {"", "", {QStringLiteral("LIN"), QStringLiteral("RES")}},
    };
    for (const Case& c : cases) {
        // The code is only set here. The Enter typed in the name field starts the search, which
        // then takes both fields together.
        zq::test::child<QLineEdit>(*list, QStringLiteral("edKood"))->setText(QString::fromLatin1(c.kood));
        typeAndEnter(zq::test::child<QLineEdit>(*list, QStringLiteral("edNimi")), QString::fromUtf8(c.nimi));
        EXPECT_EQ(column(*list, QStringLiteral("AP_KOOD")), c.codes) << c.kood << " / " << c.nimi;
    }
    EXPECT_EQ(zq().companyLists().quAmordiPohim().fieldByName(QStringLiteral("AP_VALEM")).displayLabel(),
              QStringLiteral("AmordiValem"));
    EXPECT_TRUE(dialogs.Messages().isEmpty()) << dialogs.Messages().join(u'\n').toStdString();
}

// The formula is typed and completed from the variable menu: with nothing
// selected the name goes in at the caret, a selection is replaced.
TEST_F(PvRegisterTest, ANewPrincipleIsTypedWithFormulaVariablesFromTheMenu) {
    auto list = showPrinciples();
    QStringList menu;
    // The handler runs inside the click on btLias further down, which returns only after the form
    // has closed. The menu texts are therefore collected here and compared afterwards.
    whenModal([&](QWidget* w) {
        auto* form = qobject_cast<TfmAmordiPohimote*>(w);
        ASSERT_NE(form, nullptr);
        EXPECT_EQ(form->windowTitle(), QStringLiteral("Amordipõhimote"));
        typeText(zq::test::child<QLineEdit>(form, QStringLiteral("edAP_KOOD")), QStringLiteral("DEGR"));
        typeText(zq::test::child<QLineEdit>(form, QStringLiteral("edAP_NIMI")),
                 QStringLiteral("Degressiivne"));
        typeText(zq::test::child<QLineEdit>(form, QStringLiteral("edAMORT_TEH_LIIK")),
                 QStringLiteral("AMORT"));
        typeText(zq::test::child<QLineEdit>(form, QStringLiteral("edAP_VALEM")),
                 QStringLiteral("JAAKVAARTUS*/100"));
        // Separators have no text of their own worth comparing, so each is noted as a dash and
        // keeps its place in the count.
        for (QAction* a : zq::test::child<QMenu>(form, QStringLiteral("pmValemiOsad"))->actions())
            menu << (a->isSeparator() ? QStringLiteral("-") : a->text());
        // The caret after "*": the rate goes in there.
        zq::test::child<QLineEdit>(form, QStringLiteral("edAP_VALEM"))->setCursorPosition(12);
        // The action is triggered directly, without opening the menu, so the caret set just before
        // stays where it is.
        zq::test::child<QMenu>(form, QStringLiteral("pmValemiOsad"))
            ->findChild<QAction*>(QStringLiteral("mnuAMORDI_MAAR"))
            ->trigger();
        // The name goes in bare, with no blanks or operators added around it.
        EXPECT_EQ(zq::test::child<QLineEdit>(form, QStringLiteral("edAP_VALEM"))->text(),
                  QStringLiteral("JAAKVAARTUS*AMORDI_MAAR/100"));
        // "JAAKVAARTUS" selected becomes the cost.
        zq::test::child<QLineEdit>(form, QStringLiteral("edAP_VALEM"))->setSelection(0, 11);
        // The selection covers 11 characters, exactly the length of JAAKVAARTUS, so the "*" after
        // it stays.
        zq::test::child<QMenu>(form, QStringLiteral("pmValemiOsad"))
            ->findChild<QAction*>(QStringLiteral("mnuSOETUSMAKSUMUS"))
            ->trigger();
        EXPECT_EQ(zq::test::child<QLineEdit>(form, QStringLiteral("edAP_VALEM"))->text(),
                  QStringLiteral("SOETUSMAKSUMUS*AMORDI_MAAR/100"));
        QTest::mouseClick(zq::test::child<QCheckBox>(form, QStringLiteral("cbRES_KULU_SISEST")),
                          Qt::LeftButton);
        QTest::mouseClick(zq::test::child<QPushButton>(*form, QStringLiteral("btOk")), Qt::LeftButton);
    });
    QTest::mouseClick(zq::test::child<QPushButton>(*list, QStringLiteral("btLias")), Qt::LeftButton);
    EXPECT_TRUE(dialogs.Messages().isEmpty()) << dialogs.Messages().join(u'\n').toStdString();
    // The columns are joined into one text so that a single comparison covers them. In SQL a NULL
    // in any of them makes the whole text NULL, so this also shows that all four were stored. The
    // 1 at the end comes from the click on the check box.
    EXPECT_EQ(stored(QStringLiteral("SELECT AP_NIMI || '|' || AP_VALEM || '|' || AMORT_TEH_LIIK || '|' || "
                                    "RES_KULU_SISEST FROM AMORDI_POHIMOTE WHERE AP_KOOD = 'DEGR'")),
              QStringLiteral("Degressiivne|SOETUSMAKSUMUS*AMORDI_MAAR/100|AMORT|1"));
    // Twelve entries, the separator at index 12 and four more names make 17. The size is asserted
    // first, so that at(12) cannot reach past the end.
    ASSERT_EQ(menu.size(), 17);
    EXPECT_EQ(menu.at(12), QStringLiteral("-"));
    EXPECT_EQ(menu.mid(13),
              (QStringList{QStringLiteral("RESURSI_KOGUS_PER"), QStringLiteral("PAEVI_AMORDI_PER"),
                           QStringLiteral("PAEVI_ARVUTUSES"), QStringLiteral("PAEVI_AASTAS")}));
}

TEST_F(PvRegisterTest, APrincipleWithoutFormulaIsRefused) {
    auto list = showPrinciples();
    // Stays -1 if the handler never runs or stops early, and then the comparison with 1 fails.
    int afterOk = -1;
    whenModal([&](QWidget* w) {
        auto* form = qobject_cast<TfmAmordiPohimote*>(w);
        ASSERT_NE(form, nullptr);
        typeText(zq::test::child<QLineEdit>(form, QStringLiteral("edAP_KOOD")), QStringLiteral("POOL"));
        typeText(zq::test::child<QLineEdit>(form, QStringLiteral("edAP_NIMI")), QStringLiteral("Pooleli"));
        typeText(zq::test::child<QLineEdit>(form, QStringLiteral("edAMORT_TEH_LIIK")),
                 QStringLiteral("AMORT"));
        QTest::mouseClick(zq::test::child<QPushButton>(*form, QStringLiteral("btOk")), Qt::LeftButton);
        // The refused Ok must leave the form open, with what was typed still in it.
        EXPECT_TRUE(form->isVisible());
        // Counted before Cancel, so that only the message raised by Ok is in the number.
        afterOk = dialogs.Messages().size();
        QTest::mouseClick(zq::test::child<QPushButton>(*form, QStringLiteral("btCancel")), Qt::LeftButton);
    });
    QTest::mouseClick(zq::test::child<QPushButton>(*list, QStringLiteral("btLias")), Qt::LeftButton);
    EXPECT_EQ(afterOk, 1);
    // Cancel on the half-filled form closes it without asking anything.
    EXPECT_TRUE(dialogs.Questions().isEmpty()) << dialogs.Questions().join(u'\n').toStdString();
    // The message names the field by its display label, the same "AmordiValem" that the first test
    // checks on the data set.
    EXPECT_EQ(dialogs.Messages().front(), QStringLiteral("Väli 'AmordiValem' peab olema täidetud"));
    EXPECT_EQ(selectAsOwner(sysFirma, QStringLiteral("SELECT COUNT(*) FROM AMORDI_POHIMOTE")).toInt(), 2);
}

// Family A of the broker: an all-digit text is tried as the code first; any
// other text, or a code that finds nothing, is searched in the names.
TEST_F(PvRegisterTest, ThePrinciplePickerRoutesTheTypedTextAndHandsBackTheResourceFlag) {
    // The pickers get two functions and not values, one for the module and one for a flag. The
    // flag is 0 here; the units test returns 1 and gets a list that cannot be added to.
    zq::lookup::TdmOtsija broker(zq(), zq::lookup::TdmOtsija::Program::FixedAssets);
    zq::assets::installPvRegistriPickers(
        broker, set.services, [this] { return &pohiVarad(); }, [] { return 0; });
    // A row made to tell the two searches apart: 12 is its code, while 77 occurs only in its name.
    // RES_KULU_SISEST is left out, and the flag expected back for this row is 0.
    execAsOwner(sysFirma,
                {QStringLiteral("INSERT INTO AMORDI_POHIMOTE (AP_KOOD, AP_NIMI, AP_VALEM, AMORT_TEH_LIIK) "
                                "VALUES ('12', 'Kaksteist 77', 'SOETUSMAKSUMUS', 'AMORT')")});
    struct Case {
        const char* text;
        const char* kood;
        const char* nimi;
        const char* key;
        const char* extra;
    };
    // Each case gives the typed text, what the list shows in its code and name fields, the key
    // handed back and the resource flag. For "77" the code search finds nothing, the text moves to
    // the name field, and "Kaksteist 77" leads to the key 12.
    const Case cases[] = {
        {"ress", "", "ress", "RES", "1"}, {"12", "12", "", "12", "0"},
        {"77", "", "77", "12", "0"},    // no code 77: the names
        {"LIN", "", "LIN", "LIN", "0"}, // letters go to the names: "Lineaarne"
        {"zzz", "", "zzz", "", ""},     // nothing found, nothing chosen
    };
    for (const Case& c : cases) {
        QString seen;
        whenModal([&](QWidget* w) {
            auto* list = qobject_cast<TfmAmordiPohimList*>(w);
            ASSERT_NE(list, nullptr);
            // Read before the list closes: the two fields show which way the text was sent.
            seen = zq::test::child<QLineEdit>(list, QStringLiteral("edKood"))->text() + u'|' +
                   zq::test::child<QLineEdit>(list, QStringLiteral("edNimi"))->text();
            // Ok is pressed only when there is a row to choose. An empty list is left with Escape,
            // and the lookup then gives back an empty key.
            if (list->GetDataSet() && !list->GetDataSet()->isEmpty())
                QTest::mouseClick(zq::test::child<QPushButton>(*list, QStringLiteral("btOk")),
                                  Qt::LeftButton);
            else
                QTest::keyClick(list, Qt::Key_Escape);
        });
        // A new request for each case, so that a flag from an earlier one cannot remain. For "zzz"
        // it has to stay empty.
        zq::ui::LookupRequest request;
        request.kind = 64;
        request.searchText = QString::fromLatin1(c.text);
        // The lookup returns after the handler has closed the list, so seen is already filled when
        // it is compared.
        EXPECT_EQ(broker.LookupByKind(request), QString::fromLatin1(c.key)) << c.text;
        EXPECT_EQ(seen, QString::fromLatin1(c.kood) + u'|' + QString::fromLatin1(c.nimi)) << c.text;
        EXPECT_EQ(request.extra1, QString::fromLatin1(c.extra)) << c.text;
    }
}

TEST_F(PvRegisterTest, ResourceUnitsAreSearchedAddedAndPicked) {
    auto list = showUnits();
    EXPECT_EQ(list->windowTitle(), QStringLiteral("Põhivara ressursi ühikud"));
    EXPECT_EQ(column(*list, QStringLiteral("RESURSI_YHIK")),
              (QStringList{QStringLiteral("H"), QStringLiteral("KM"), QStringLiteral("KUU")}));
    typeAndEnter(zq::test::child<QLineEdit>(*list, QStringLiteral("edNimi")), QStringLiteral("meeter"));
    EXPECT_EQ(column(*list, QStringLiteral("RESURSI_YHIK")), QStringList{QStringLiteral("KM")});
    // Cleared because both fields narrow the search: "meeter" together with KUU would find
    // nothing.
    zq::test::child<QLineEdit>(*list, QStringLiteral("edNimi"))->clear();
    typeAndEnter(zq::test::child<QLineEdit>(*list, QStringLiteral("edKood")), QStringLiteral(" KUU "));
    EXPECT_EQ(column(*list, QStringLiteral("RESURSI_YHIK")), QStringList{QStringLiteral("KUU")});

    whenModal([&](QWidget* w) {
        auto* form = qobject_cast<TfmPvResursiYhikEdit*>(w);
        ASSERT_NE(form, nullptr);
        EXPECT_EQ(form->windowTitle(), QStringLiteral("Põhivara ressursi ühik"));
        typeText(zq::test::child<QLineEdit>(form, QStringLiteral("edKood")), QStringLiteral("M3"));
        typeText(zq::test::child<QLineEdit>(form, QStringLiteral("edNimi")), QStringLiteral("Kuupmeeter"));
        QTest::mouseClick(zq::test::child<QPushButton>(*form, QStringLiteral("btOk")), Qt::LeftButton);
    });
    QTest::mouseClick(zq::test::child<QPushButton>(*list, QStringLiteral("btLias")), Qt::LeftButton);
    EXPECT_TRUE(dialogs.Messages().isEmpty()) << dialogs.Messages().join(u'\n').toStdString();
    // Read back with SQL and not from the grid, so the row must really have been stored.
    EXPECT_EQ(
        stored(QStringLiteral("SELECT RESURSI_YHIK_NIMI FROM PV_RESURSI_YHIKUD WHERE RESURSI_YHIK = 'M3'")),
        QStringLiteral("Kuupmeeter"));
    // The list is closed before the broker opens a window of the same type on the same module.
    list.reset();

    zq::lookup::TdmOtsija broker(zq(), zq::lookup::TdmOtsija::Program::FixedAssets);
    zq::assets::installPvRegistriPickers(
        broker, set.services, [this] { return &pohiVarad(); }, [] { return 1; });
    // Starts as false, so the test also fails when the picker never opens.
    bool readOnly = false;
    whenModal([&](QWidget* w) {
        auto* picker = qobject_cast<TfmPvResursiYhikud*>(w);
        ASSERT_NE(picker, nullptr);
        // The reader flag of the main window: nothing to add.
        readOnly = !zq::test::child<QPushButton>(*picker, QStringLiteral("btLias"))->isEnabled();
        // Picks the current row without selecting one first. The text "tund" must therefore
        // already have brought the list to the right unit, H.
        QTest::mouseClick(zq::test::child<QPushButton>(*picker, QStringLiteral("btOk")), Qt::LeftButton);
    });
    zq::ui::LookupRequest request;
    request.kind = 66;
    request.searchText = QStringLiteral("tund");
    EXPECT_EQ(broker.LookupByKind(request), QStringLiteral("H"));
    // The key is the return value; the name comes back in the request itself.
    EXPECT_EQ(request.name, QStringLiteral("Töötund"));
    EXPECT_TRUE(readOnly);
}

// Without an open company's fixed-assets module the unit picker opens
// nothing; the finance program has neither kind.
TEST_F(PvRegisterTest, PickersWithoutTheirModuleOrProgramAnswerEmpty) {
    zq::lookup::TdmOtsija broker(zq(), zq::lookup::TdmOtsija::Program::FixedAssets);
    // The function for the module answers with a null pointer, as when no company is open. No
    // modal handler is set up, because no window may appear.
    zq::assets::installPvRegistriPickers(
        broker, set.services, [] { return nullptr; }, [] { return 0; });
    zq::ui::LookupRequest units;
    units.kind = 66;
    units.searchText = QStringLiteral("KM");
    EXPECT_TRUE(broker.LookupByKind(units).isEmpty());
    zq::lookup::TdmOtsija finance(zq());
    // The module is available this time, so an empty answer must come from the program the broker
    // was made for.
    zq::assets::installPvRegistriPickers(
        finance, set.services, [this] { return &pohiVarad(); }, [] { return 0; });
    for (int kind : {64, 66}) {
        zq::ui::LookupRequest r;
        r.kind = kind;
        r.searchText = QStringLiteral("RES");
        EXPECT_TRUE(finance.LookupByKind(r).isEmpty()) << kind;
    }
}

// Every kind the fixed-assets program's broker can be asked for, with
// nothing typed: each list that opens shows captioned columns only, no key,
// STATE or blob column.
TEST_F(PvRegisterTest, EveryPickerShowsCaptionsAndNoInternalColumn) {
    zq::lookup::TdmOtsija broker(zq(), zq::lookup::TdmOtsija::Program::FixedAssets);
    // The services point to a broker that lives only in this test, so the pointer is taken back
    // below, before the broker goes out of scope.
    set.services.dmOtsija = &broker;
    // The three installers add to the same broker, and all of them must run before the kinds are
    // walked through.
    zq::registers::installFinanceRegisterPickers(broker, set.services);
    zq::registers::installActivityPickers(broker, set.services);
    zq::assets::installPvRegistriPickers(
        broker, set.services, [this] { return &pohiVarad(); }, [] { return 0; });
    const KindListsSeen seen = listsOfEveryKind([&](int kind) {
        zq::ui::LookupRequest request;
        request.kind = kind;
        // With no search text, the list is asked for explicitly, so that its columns can be looked
        // at.
        request.forceList = true;
        request.transaction = &dm->trBaasAndmed();
        broker.LookupByKind(request);
    });
    set.services.dmOtsija = nullptr;
    EXPECT_TRUE(seen.problems.isEmpty()) << seen.problems.join(u'\n').toStdString();
    // No problems would also be the result if no list had opened. These two titles prove that the
    // windows of this module were among those seen.
    for (const char* title : {"TfmAmordiPohimList", "TfmPvResursiYhikud"})
        EXPECT_FALSE(seen.windows.filter(QString::fromUtf8(title)).isEmpty()) << title << " did not open";
}

} // namespace
} // namespace zq::test
