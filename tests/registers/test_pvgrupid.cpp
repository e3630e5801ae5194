/*
 * Drives the fixed-asset group list, its entry form and the asset list through their widgets, then
 * compares what the lists show, what lands in the database and what a lookup broker hands back.
 * One fixture opens the group list over the data of the base fixture; the other first inserts
 * three assets whose end dates hang on today's date. A modal window holds up the call that opens
 * it, so its steps are queued with whenModal before the click or the LookupByKind that brings it
 * up. Dialog texts gather in dialogs, where the tests look for expected or stray messages.
 */
#include "core/db/querydataset.h"
#include "registers/fmotsipohivaramod.h"
#include "registers/fmpohivaragrupid.h"
#include "registers/register_list.h"
#include "registers/register_pickers_activity.h"
#include "tests/registers/registers_fixture.h"
#include "tests/support/child_widget.h"
#include "tests/support/mouse_events.h"
#include "ui/lookup/otsija.h"

#include <QCheckBox>
#include <QRadioButton>

#include <gtest/gtest.h>

namespace zq::test {
namespace {

using zq::registers::TfmOtsiPohiVaraMod;
using zq::registers::TfmPohivaraGrupid;
using zq::registers::TfmPohivaraGrupp;

// The tests count on the base data holding exactly the groups ARVUTID and SOIDUK; a further group
// there would break the expectation for the unfiltered list.
class FixedAssetGroups : public RegisterTest {
protected:
    // Shows the list and runs its query, so a test starts with filled rows. The list reads through
    // dm's transaction; the test's unique_ptr destroys it at the end of the test body, before
    // TearDown.
    std::unique_ptr<TfmPohivaraGrupid> showGroups() {
        auto list = std::make_unique<TfmPohivaraGrupid>(set.services, zq(), nullptr, &dm->trBaasAndmed(),
                                                        zq::registers::kModeEditable);
        showWindow(*list);
        list->RunQuery(false);
        return list;
    }
};

TEST_F(FixedAssetGroups, TheListSearchesTheExactCodeAndANamePart) {
    auto list = showGroups();
    EXPECT_EQ(column(*list, QStringLiteral("PV_GR_KOOD")),
              (QStringList{QStringLiteral("ARVUTID"), QStringLiteral("SOIDUK")}));
    struct Case {
        const char* kood;
        const char* nimi;
        QStringList codes;
    };
    // Code and name must both match: ARVUTID with "sõid" finds nothing, though each would find a
    // group alone. The name is matched in any case, so "ARVUTI" finds "Arvutid ja
    // arvutisüsteemid". The lone quote in "o'" has to be an ordinary text that matches no name.
    const Case cases[] = {
        {"SOIDUK", "", {QStringLiteral("SOIDUK")}},
        {"SOID", "", {}}, // the code is compared whole
        {"", "sõiduk", {QStringLiteral("SOIDUK")}},
        {"", "ARVUTI", {QStringLiteral("ARVUTID")}},
        {"ARVUTID", "sõid", {}},
        {"", "o'", {}},
    };
    for (const Case& c : cases) {
        // The code is set without starting a search; Enter in the name field then searches with
        // both. Both fields are written in each round, so nothing is left over from the case
        // before. The names hold "õ" and need fromUtf8.
        zq::test::child<QLineEdit>(*list, QStringLiteral("edKood"))->setText(QString::fromLatin1(c.kood));
        typeAndEnter(zq::test::child<QLineEdit>(*list, QStringLiteral("edNimi")), QString::fromUtf8(c.nimi));
        EXPECT_EQ(column(*list, QStringLiteral("PV_GR_KOOD")), c.codes) << c.kood << " / " << c.nimi;
    }
    // Covers the whole loop: a database error shown for the quote case would turn up here.
    EXPECT_TRUE(dialogs.Messages().isEmpty()) << dialogs.Messages().join(u'\n').toStdString();
}

TEST_F(FixedAssetGroups, TheFormStoresEveryFieldOfANewGroup) {
    auto list = showGroups();
    // Queued first, because the click on btLias below returns only after the form has closed.
    // Capturing by reference works for the same reason: the test's locals are still alive when the
    // steps run.
    whenModal([&](QWidget* w) {
        auto* form = qobject_cast<TfmPohivaraGrupp*>(w);
        ASSERT_NE(form, nullptr);
        EXPECT_FALSE(zq::test::child<QPushButton>(*form, QStringLiteral("btAMORDI_KULUKONTO"))
                         ->isEnabled()); // no broker
        typeText(zq::test::child<QLineEdit>(*form, QStringLiteral("edPV_GR_KOOD")), QStringLiteral("MASIN"));
        typeText(zq::test::child<QLineEdit>(*form, QStringLiteral("edPV_GR_NIMI")),
                 QStringLiteral("Masinad ja seadmed"));
        typeText(zq::test::child<QLineEdit>(*form, QStringLiteral("edAMORDI_KULUKONTO")),
                 QStringLiteral("5000"));
        typeText(zq::test::child<QLineEdit>(*form, QStringLiteral("edAP_KOOD")), QStringLiteral("LIN"));
        // Typed with a decimal comma; the query below reads it back as 7.5000.
        typeText(zq::test::child<QLineEdit>(*form, QStringLiteral("edYLDINE_KASULIK_ELUIGA")),
                 QStringLiteral("7,5"));
        // Takes the first radio button of the group; the 2 that ends the expected text is the
        // value stored for it. A change in the order of the buttons changes what this click
        // stores.
        QTest::mouseClick(zq::test::child<QWidget>(*form, QStringLiteral("rgHindamiseMeetod"))
                              ->findChildren<QRadioButton*>()
                              .front(),
                          Qt::LeftButton);
        QTest::mouseClick(zq::test::child<QPushButton>(*form, QStringLiteral("btOk")), Qt::LeftButton);
    });
    QTest::mouseClick(zq::test::child<QPushButton>(*list, QStringLiteral("btLias")), Qt::LeftButton);
    EXPECT_TRUE(dialogs.Messages().isEmpty()) << dialogs.Messages().join(u'\n').toStdString();
    // Joins the stored fields into one text. In SQL a NULL makes the whole concatenation NULL, so
    // COALESCE puts '-' or -1 in its place and a failure shows which field was lost: without
    // AP_KOOD the text would be "Masinad ja seadmed|5000|-|7.5000|2".
    EXPECT_EQ(selectAsOwner(sysFirma,
                            QStringLiteral("SELECT COALESCE(PV_GR_NIMI, '-') || '|' || "
                                           "COALESCE(AMORDI_KULUKONTO, '-') || '|' || COALESCE(AP_KOOD, '-') "
                                           "|| '|' || COALESCE(YLDINE_KASULIK_ELUIGA, -1) || '|' || "
                                           "COALESCE(HINDAMISE_MEETOD, -1) FROM POHIVARA_GRUPP "
                                           "WHERE PV_GR_KOOD = 'MASIN'"))
                  .toString()
                  .toStdString(),
              "Masinad ja seadmed|5000|LIN|7.5000|2");
}

TEST_F(FixedAssetGroups, TheBrokersKindHandsBackTheGroupWithItsPrinciple) {
    zq::lookup::TdmOtsija broker(zq(), zq::lookup::TdmOtsija::Program::Warehouse);
    zq::registers::installActivityPickers(broker, set.services);
    whenModal([&](QWidget* w) {
        auto* list = qobject_cast<TfmPohivaraGrupid*>(w);
        ASSERT_NE(list, nullptr);
        EXPECT_EQ(column(*list, QStringLiteral("PV_GR_KOOD")), QStringList{QStringLiteral("SOIDUK")});
        QTest::mouseClick(zq::test::child<QPushButton>(*list, QStringLiteral("btOk")), Qt::LeftButton);
    });
    // "sõidu" is part of the name Sõidukid and not of the code SOIDUK, so the group is found by
    // name. For this kind extra1 carries the group's AP_KOOD.
    zq::ui::LookupRequest request;
    request.kind = 65;
    request.searchText = QStringLiteral("sõidu");
    EXPECT_EQ(broker.LookupByKind(request), QStringLiteral("SOIDUK"));
    EXPECT_EQ(request.name, QStringLiteral("Sõidukid"));
    EXPECT_EQ(request.extra1, QStringLiteral("LIN"));
    // The finance program has no fixed-asset kinds.
    zq::lookup::TdmOtsija finance(zq());
    // Same installer and same kind as above; the broker's program is what differs. No window steps
    // are queued, as the lookup has to come back empty without a list.
    zq::registers::installActivityPickers(finance, set.services);
    zq::ui::LookupRequest none;
    none.kind = 65;
    none.searchText = QStringLiteral("SOIDUK");
    EXPECT_TRUE(finance.LookupByKind(none).isEmpty());
}

class FixedAssets : public RegisterTest {
protected:
    // Three assets around the cut-off: 10 left the books yesterday, 11 leaves today and 12 has no
    // end date. "printer" occurs in the first name of 10 and 12 but only in the second name of 11.
    // Asset 12 has no group either, so a list that demanded one would lose it.
    void SetUp() override {
        RegisterTest::SetUp();
        const QDate today = QDate::currentDate();
        execAsOwner(
            sysFirma,
            {QStringLiteral("INSERT INTO POHIVARA (PV_ID, PV_NIMI, PV_NIMI_2, PV_GR_KOOD, "
                            "ESMANE_ARVEL_ALATES, ARVEL_KUNI, RESURSI_YHIK) VALUES (10, 'Laserprinter', "
                            "NULL, 'ARVUTID', DATE '2023-01-01', :EILE, 'KUU')"),
             QStringLiteral("INSERT INTO POHIVARA (PV_ID, PV_NIMI, PV_NIMI_2, PV_GR_KOOD, "
                            "ESMANE_ARVEL_ALATES, ARVEL_KUNI, RESURSI_YHIK) VALUES (11, 'Paljundusmasin', "
                            "'Copier and printer', 'ARVUTID', DATE '2023-01-01', :TANA, 'KM')"),
             QStringLiteral("INSERT INTO POHIVARA (PV_ID, PV_NIMI, VALINE_VARA) VALUES (12, "
                            "'Renditud printer', 1)")},
            {{QStringLiteral("EILE"), today.addDays(-1)}, {QStringLiteral("TANA"), today}});
    }
    // Runs no query itself; the tests start their searches with Enter.
    std::unique_ptr<TfmOtsiPohiVaraMod> showAssets() {
        auto list = std::make_unique<TfmOtsiPohiVaraMod>(set.services, zq(), nullptr, &dm->trBaasAndmed(),
                                                         zq::registers::kModeReadOnly);
        showWindow(*list);
        return list;
    }
};

TEST_F(FixedAssets, OnlyActiveLeavesOutAssetsOffTheBooksBeforeToday) {
    auto list = showAssets();
    EXPECT_TRUE(zq::test::child<QCheckBox>(*list, QStringLiteral("cbAinultKehtivad"))->isChecked());
    typeAndEnter(zq::test::child<QLineEdit>(*list, QStringLiteral("edNimi")), QStringLiteral("printer"));
    // An end date of today still counts as active, and so does a missing one; 10, which ended
    // yesterday, is left out. Finding 11 shows that PV_NIMI_2 is searched as well.
    EXPECT_EQ(column(*list, QStringLiteral("PV_ID")),
              (QStringList{QStringLiteral("11"), QStringLiteral("12")}));
    QTest::mouseClick(zq::test::child<QCheckBox>(*list, QStringLiteral("cbAinultKehtivad")), Qt::LeftButton);
    // Searched again after the click, so the result doesn't depend on the check box starting a
    // search by itself.
    typeAndEnter(zq::test::child<QLineEdit>(*list, QStringLiteral("edNimi")), QStringLiteral("printer"));
    EXPECT_EQ(column(*list, QStringLiteral("PV_ID")),
              (QStringList{QStringLiteral("10"), QStringLiteral("11"), QStringLiteral("12")}));
    // "&Puhasta" empties the texts and keeps the check box.
    QTest::mouseClick(zq::test::child<QPushButton>(*list, QStringLiteral("btPuhasta")), Qt::LeftButton);
    EXPECT_TRUE(zq::test::child<QLineEdit>(*list, QStringLiteral("edNimi"))->text().isEmpty());
    EXPECT_FALSE(zq::test::child<QCheckBox>(*list, QStringLiteral("cbAinultKehtivad"))->isChecked());
    EXPECT_TRUE(dialogs.Messages().isEmpty()) << dialogs.Messages().join(u'\n').toStdString();
}

TEST_F(FixedAssets, TheListShowsTheGroupAndTheBookValuesAndFindsAnId) {
    auto list = showAssets();
    typeAndEnter(zq::test::child<QLineEdit>(*list, QStringLiteral("edKood")), QStringLiteral("11"));
    ASSERT_EQ(column(*list, QStringLiteral("PV_ID")), QStringList{QStringLiteral("11")});
    zq::db::DataSet* ds = list->GetDataSet();
    // The asset row stores just the group code ARVUTID; this name comes from the group.
    EXPECT_EQ(ds->value(QStringLiteral("PV_GR_NIMI")).toString(),
              QStringLiteral("Arvutid ja arvutisüsteemid"));
    EXPECT_EQ(ds->value(QStringLiteral("AP_KOOD")).toString().trimmed(),
              QStringLiteral("LIN")); // the group's
    // SetUp filled ESMANE_ARVEL_ALATES alone, so this date has to be derived from it.
    EXPECT_EQ(ds->value(QStringLiteral("ARVEL_ALATES")).toDate(), QDate(2023, 1, 1));
    // The id field takes a whole number. Other text must end in exactly one message saying so, and
    // the size is asserted first because front() needs an element.
    typeAndEnter(zq::test::child<QLineEdit>(*list, QStringLiteral("edKood")), QStringLiteral("1 OR 1=1"));
    ASSERT_EQ(dialogs.Messages().size(), 1);
    EXPECT_TRUE(dialogs.Messages().front().contains(QStringLiteral("täisarv")))
        << dialogs.Messages().front().toStdString();
}

TEST_F(FixedAssets, TheBrokersKindHandsBackTheAssetWithItsUnit) {
    zq::lookup::TdmOtsija broker(zq(), zq::lookup::TdmOtsija::Program::FixedAssets);
    zq::registers::installActivityPickers(broker, set.services);
    whenModal([&](QWidget* w) {
        auto* list = qobject_cast<TfmOtsiPohiVaraMod*>(w);
        ASSERT_NE(list, nullptr);
        EXPECT_EQ(column(*list, QStringLiteral("PV_ID")), QStringList{QStringLiteral("11")});
        EXPECT_TRUE(zq::test::child<QPushButton>(*list, QStringLiteral("btLias"))->isHidden());
        QTest::mouseClick(zq::test::child<QPushButton>(*list, QStringLiteral("btOk")), Qt::LeftButton);
    });
    // The typed text is the asset's id. Here extra1 carries RESURSI_YHIK, KM for asset 11, where
    // the group kind puts the principle.
    zq::ui::LookupRequest request;
    request.kind = 67;
    request.searchText = QStringLiteral("11");
    EXPECT_EQ(broker.LookupByKind(request), QStringLiteral("11"));
    EXPECT_EQ(request.name, QStringLiteral("Paljundusmasin"));
    EXPECT_EQ(request.extra1, QStringLiteral("KM"));
}

} // namespace
} // namespace zq::test
