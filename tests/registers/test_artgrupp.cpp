// The item classification registers over the demo company: groups with
// their subgroups and code proposals, the two extra groupings, storage
// temperatures and bulk packages, each through its list window.
#include "core/db/field.h"
#include "core/db/querydataset.h"
#include "ledger/artdetails/artdetails.h"
#include "ledger/artvar/artvar.h"
#include "ledger/ladumaindata/ladumaindata.h"
#include "ledger/pakmat/pakendimaterjalid.h"
#include "ledger/partners/partnerdata.h"
#include "registers/artikkel_page.h"
#include "registers/fmartgrup.h"
#include "registers/fmhulgipakendid.h"
#include "registers/fmsailitustemp.h"
#include "registers/item_group_registers.h"
#include "registers/register_list.h"
#include "registers/register_pickers_itemgroups.h"
#include "tests/registers/registers_fixture.h"
#include "tests/support/child_widget.h"
#include "tests/support/error_of.h"
#include "ui/framework/lookup_request.h"
#include "warehouse/maindata/otsijaladu.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace zq::test {
namespace {

using namespace zq::registers;

// Runs the item classification lists and their edit windows against the demo company's database.
// The fixture builds the data modules on top of RegisterTest and publishes them through
// set.services, which the windows are made from, while tr() gives windows and datasets one shared
// transaction. A modal window is scripted by passing whenModal a callback before the call that
// opens it; the callback acts on the window, copies out what is to be checked and closes it. What
// reached the database is read through stored() and not from the window's own rows, so two of the
// tests commit tr() first.
class ItemGroupRegisters : public RegisterTest {
protected:
    // The order follows the constructors: partners comes first because ladu takes a reference to
    // it, and the later modules take references to both. The base SetUp has to run before them
    // all, since every module is made over zq().
    void SetUp() override {
        RegisterTest::SetUp();
        partners = std::make_unique<zq::partners::TdmPartnerData>(zq());
        ladu = std::make_unique<zq::ledger::TdmLaduMainData>(zq(), *partners);
        set.services.dmPartnerData = partners.get();
        set.services.dmLaduMainData = ladu.get();
        artVar = std::make_unique<zq::ledger::artvar::TdmArtVar>(zq(), *partners, *ladu);
        set.services.dmArtVar = artVar.get();
        // Made before artDetails, whose constructor takes a reference to this module.
        pakendiMaterjalid =
            std::make_unique<zq::ledger::pakmat::TdmPakendiMaterjalid>(zq(), *partners, *ladu);
        artDetails = std::make_unique<zq::ledger::artdetails::TdmArtDetails>(zq(), *partners, *ladu,
                                                                             *pakendiMaterjalid);
        set.services.dmArtDetails = artDetails.get();
        set.services.dmPakendiMaterjalid = pakendiMaterjalid.get();
    }
    // Runs SetUp backwards. The service pointers to artDetails, pakendiMaterjalid and artVar are
    // cleared before their objects go, artDetails goes before the pakendiMaterjalid it was given,
    // and the base is torn down last because the modules were built over its zq().
    void TearDown() override {
        set.services.dmArtDetails = nullptr;
        set.services.dmPakendiMaterjalid = nullptr;
        artDetails.reset();
        pakendiMaterjalid.reset();
        set.services.dmArtVar = nullptr;
        artVar.reset();
        ladu.reset();
        partners.reset();
        RegisterTest::TearDown();
    }
    // Reads a value from the company database by a query of its own, so a check on it does not
    // depend on what a list window holds in memory.
    QVariant stored(const QString& sql) { return selectAsOwner(sysFirma, sql); }
    zq::db::Transaction& tr() { return dm->trBaasAndmed(); }
    // The groups and the subgroups, read in the base data's transaction.
    void openGroups() {
        // The transaction is assigned before open() because the query is to run in it.
        for (zq::db::QueryDataSet* q : {&ladu->quArtGrupp(), &ladu->quArtAllGrupp()}) {
            q->setTransaction(&tr());
            q->open();
        }
    }

    // Declared in construction order: members are destroyed backwards, so a dependent module would
    // go before those it refers to even without the resets in TearDown.
    std::unique_ptr<zq::partners::TdmPartnerData> partners;
    std::unique_ptr<zq::ledger::TdmLaduMainData> ladu;
    std::unique_ptr<zq::ledger::artvar::TdmArtVar> artVar;
    std::unique_ptr<zq::ledger::pakmat::TdmPakendiMaterjalid> pakendiMaterjalid;
    std::unique_ptr<zq::ledger::artdetails::TdmArtDetails> artDetails;
};

TEST_F(ItemGroupRegisters, GroupListFindsEitherLanguageAndOpensTheGroupsSubgroups) {
    TfmArtGrupList list(set.services, nullptr, &tr(), true, kModeEditable);
    showWindow(list);
    EXPECT_EQ(list.windowTitle(), QStringLiteral("Artiklite grupid"));
    EXPECT_EQ(column(list, QStringLiteral("NIMI")),
              (QStringList{QStringLiteral("Kirjatarbed"), QStringLiteral("Raamatud")}));
    zq::db::DataSet& ds = *list.GetDataSet();
    EXPECT_EQ(ds.fieldByName(QStringLiteral("ART_G_ID")).displayLabel(), QStringLiteral("Grupi kood"));
    EXPECT_FALSE(ds.fieldByName(QStringLiteral("KIRJELDUS")).isVisible());

    // The second language's name finds the group too.
    typeAndEnter(child<QLineEdit>(list, QStringLiteral("edNimi")), QStringLiteral("book"));
    EXPECT_EQ(column(list, QStringLiteral("NIMI")), QStringList{QStringLiteral("Raamatud")});
    // SetResult takes the key and the name from the current row. The search left one row, so these
    // must be 2 and Raamatud, the first-language name, although the text typed was in the other
    // language.
    list.SetResult();
    EXPECT_EQ(list.ResultKey, QStringLiteral("2"));
    EXPECT_EQ(list.ResultName, QStringLiteral("Raamatud"));

    // An empty search brings group 1 back. With the filter for "book" still on, the list would
    // hold group 2 only and the locate below would fail.
    typeAndEnter(child<QLineEdit>(list, QStringLiteral("edNimi")), QString());
    ASSERT_TRUE(ds.locate(QStringLiteral("ART_G_ID"), 1));
    // The subgroup window is looked at only inside the callback, so its contents are copied into
    // these variables and compared after the click has returned.
    QStringList subgroups;
    QString pohigrupp;
    bool panelShown = false;
    // Registered before the click, because the click opens a modal window and comes back only when
    // that window is closed.
    whenModal([&](QWidget* w) {
        auto* sub = qobject_cast<TfmArtAllGrupList*>(w);
        // A fatal assertion in a lambda leaves the lambda only, not the test; here it guards the
        // uses of sub that follow.
        ASSERT_NE(sub, nullptr);
        EXPECT_EQ(sub->windowTitle(), QStringLiteral("Artiklite alamgrupid"));
        subgroups = column(*sub, QStringLiteral("NIMI"));
        pohigrupp = child<QLabel>(*sub, QStringLiteral("lbPohigrupp"))->text();
        // isVisibleTo asks whether the panel would show whenever its window does, so the answer
        // depends on the panel's own setting and not on the state of the window.
        panelShown = child<QFrame>(*sub, QStringLiteral("panPohigrupp"))->isVisibleTo(sub);
        // Ends the modal loop, which lets the click on BitBtn1 return.
        sub->reject();
    });
    child<QPushButton>(list, QStringLiteral("BitBtn1"))->click();
    EXPECT_EQ(subgroups, (QStringList{QStringLiteral("Kirjutusvahendid"), QStringLiteral("Paber")}));
    EXPECT_EQ(pohigrupp, QStringLiteral("Kirjatarbed"));
    EXPECT_TRUE(panelShown);
}

TEST_F(ItemGroupRegisters, SubgroupListFollowsItsGroupFilter) {
    // A filter of -1 lists the subgroups of all groups, a group's key only its own: 1 gives 101
    // and 102, 2 gives 201. The main group panel stays hidden in all three cases, unlike in the
    // window opened from the group list.
    const struct {
        int filter;
        QStringList codes;
        bool panel;
    } cases[] = {
        {-1, {QStringLiteral("101"), QStringLiteral("102"), QStringLiteral("201")}, false},
        {2, {QStringLiteral("201")}, false},
        {1, {QStringLiteral("101"), QStringLiteral("102")}, false},
    };
    for (const auto& c : cases) {
        // The filter is a constructor argument, so each case gets a list of its own.
        TfmArtAllGrupList list(set.services, nullptr, &tr(), true, kModeEditable, c.filter);
        showWindow(list);
        EXPECT_EQ(column(list, QStringLiteral("ART_SUB_ID")), c.codes) << c.filter;
        EXPECT_EQ(child<QFrame>(list, QStringLiteral("panPohigrupp"))->isVisibleTo(&list), c.panel)
            << c.filter;
        // last() and SetResult below need a current row, so an empty list stops the test here.
        ASSERT_FALSE(list.GetDataSet()->isEmpty());
        list.GetDataSet()->last();
        list.SetResult();
        // SetResult has to leave the filter equal to the group of the chosen row. With filter 1
        // the last row is 102 and both are 1; with filter -1 the last row is 201, so the filter
        // moves from -1 to that row's group.
        EXPECT_EQ(list.GroupFilter, list.ResultGrupp.toInt()) << c.filter;
    }
}

TEST_F(ItemGroupRegisters, SubgroupAddedUnderAGroupGetsThatGroupAndAGeneratedCode) {
    // The last argument filters the list to group 2; it is the only place where this test names
    // the group that the new subgroup must get.
    TfmArtAllGrupList list(set.services, nullptr, &tr(), true, kModeEditable, 2);
    showWindow(list);
    QString proposed;
    whenModal([&](QWidget* w) {
        auto* form = qobject_cast<TfmArtAllGrupp*>(w);
        ASSERT_NE(form, nullptr);
        EXPECT_EQ(form->windowTitle(), QStringLiteral("Artikli alamgrupp"));
        typeText(child<QLineEdit>(*form, QStringLiteral("dbedNIMI")), QStringLiteral("Luule"));
        child<QPushButton>(*form, QStringLiteral("btGenereeri"))->click();
        // The proposed code is read while the form is still open and before OK saves it.
        proposed = child<QLineEdit>(*form, QStringLiteral("dbedGRUPI_ID"))->text();
        child<QPushButton>(*form, QStringLiteral("btOk"))->click();
        // If OK is refused the form stays open. Rejecting it lets AddRecord return, so the test
        // fails on the comparisons below instead of waiting in the modal loop.
        if (form->isVisible())
            form->reject();
    });
    list.AddRecord();
    // 201 is taken in group 2's range, so the next one is proposed.
    EXPECT_EQ(proposed, QStringLiteral("202"));
    // Group and code are joined so that one comparison covers both. The test makes no commit of
    // its own, so the row must already be visible to another reader when AddRecord returns.
    EXPECT_EQ(
        stored(QStringLiteral("SELECT ART_G_ID || '/' || ART_SUB_ID FROM ART_ALAMGRUPP WHERE NIMI = 'Luule'"))
            .toString(),
        QStringLiteral("2/202"));
}

TEST_F(ItemGroupRegisters, GenerateAndMaxPlusOneProposeAFreeCode) {
    // The two buttons differ for subgroups. btGenereeri looks for a free code in the group's own
    // hundred: group 1 has 101 and 102, so 103. btMaxPlus1 takes the highest code of all groups,
    // 201, and adds one, so it gives 202 even for group 1.
    const struct {
        bool subgroup;
        int group;
        const char* button;
        int expected;
    } cases[] = {
        {false, 2, "btGenereeri", 3}, // the generator stands at 2
        {false, 2, "btMaxPlus1", 3},
        {true, 2, "btGenereeri", 202}, // 201 is taken
        {true, 2, "btMaxPlus1", 202},
        // A subgroup of group 1 gets a code of group 1's hundred, not the
        // next of group 2's.
        {true, 1, "btGenereeri", 103},
        {true, 1, "btMaxPlus1", 202},
    };
    // No list window is made in this test, so the two datasets have to be opened by hand.
    openGroups();
    zq::db::QueryDataSet& groups = ladu->quArtGrupp();
    zq::db::QueryDataSet& subs = ladu->quArtAllGrupp();
    for (const auto& c : cases) {
        // The form is not told a group. The current row of the groups dataset is all that
        // separates the group 1 cases from those of group 2.
        ASSERT_TRUE(groups.locate(QStringLiteral("ART_G_ID"), c.group));
        zq::db::DataSet& ds = c.subgroup ? static_cast<zq::db::DataSet&>(subs) : groups;
        // The row is appended before the form is made, because the buttons write the code into the
        // dataset's current row.
        ds.append();
        // The subgroup form derives from the group form, so one pointer type serves both cases.
        std::unique_ptr<TfmArtGrupp> form(c.subgroup ? new TfmArtAllGrupp(*ladu, nullptr, &ds)
                                                     : new TfmArtGrupp(*ladu, nullptr, &ds));
        child<QPushButton>(*form, QString::fromLatin1(c.button))->click();
        const char* code = c.subgroup ? "ART_SUB_ID" : "ART_G_ID";
        // The code is checked twice, here in the row and below in the edit, so a button that
        // filled only one of them would fail.
        EXPECT_EQ(ds.value(QString::fromLatin1(code)).toInt(), c.expected) << c.button << c.subgroup;
        EXPECT_EQ(child<QLineEdit>(*form, QStringLiteral("dbedGRUPI_ID"))->text(),
                  QString::number(c.expected));
        // Nothing is posted, so each case starts from the same stored codes: btMaxPlus1 gives 3
        // after btGenereeri has given 3, not 4.
        ds.cancel();
    }
}

TEST_F(ItemGroupRegisters, RefusedRowsKeepTheirReason) {
    auto lisa2 = makeArtLisaGruppDataSet(2, &tr());
    auto hulgi = makeHulgiPakendDataSet(&tr());
    auto temp = makeSailitusTempDataSet(&tr());
    zq::db::QueryDataSet& groups = ladu->quArtGrupp();
    // The other three datasets get the transaction from the function that makes them; this one
    // belongs to the ladu module and needs it set here.
    groups.setTransaction(&tr());
    // Two kinds of refusal are covered: a key that already exists, and a required field left
    // empty. The latter includes a description of spaces only, which counts as empty.
    const struct {
        zq::db::QueryDataSet* ds;
        QList<QPair<QString, QVariant>> values;
        std::string message;
    } cases[] = {
        {&groups,
         {{QStringLiteral("ART_G_ID"), 1}, {QStringLiteral("NIMI"), QStringLiteral("Teine")}},
         "Sellise võtmega kirje on juba olemas"},
        {lisa2.get(),
         {{QStringLiteral("ART_G_ID_2"), QStringLiteral("KODU")},
          {QStringLiteral("NIMI"), QStringLiteral("X")}},
         "Sellise võtmega kirje on juba olemas"},
        {lisa2.get(),
         {{QStringLiteral("NIMI"), QStringLiteral("Koodita")}},
         "Väli 'ArtLisaGrId2' peab olema täidetud"},
        {hulgi.get(),
         {{QStringLiteral("HULGI_PAK_KOOD"), QStringLiteral("KAST")}},
         "Sellise võtmega kirje on juba olemas"},
        {temp.get(),
         {{QStringLiteral("SAILITUS_TEMP_NIMI"), QStringLiteral("   ")}},
         "Väli 'Kirjeldus' peab olema täidetud"},
    };
    for (const auto& c : cases) {
        // lisa2 serves two cases and is already open when its second one comes.
        if (!c.ds->isActive())
            c.ds->open();
        c.ds->append();
        for (const auto& [field, value] : c.values)
            c.ds->setValue(field, value);
        // Only a part of the message is compared, so the text around the reason may vary.
        EXPECT_THAT(ErrorOf([&] { c.ds->post(); }), ::testing::HasSubstr(c.message))
            << c.ds->objectName().toStdString();
        // A refused post leaves the new row pending. It is dropped here so that the next case on
        // the same dataset starts with a fresh one.
        c.ds->cancel();
    }
}

TEST_F(ItemGroupRegisters, StorageTemperaturesAreSearchedAndStoredCleanly) {
    TfmSailitusTempList list(set.services, nullptr, &tr(), true, kModeEditable);
    showWindow(list);
    EXPECT_EQ(list.windowTitle(), QStringLiteral("Säilitustemperatuur"));
    // Always by description.
    EXPECT_EQ(
        column(list, QStringLiteral("SAILITUS_TEMP_NIMI")),
        (QStringList{QStringLiteral("Jahe"), QStringLiteral("Sügavkülm"), QStringLiteral("Toatemperatuur")}));
    // The collation ignores the case.
    typeAndEnter(child<QLineEdit>(list, QStringLiteral("edNimi")), QStringLiteral("KÜLM"));
    // The typed text matches at the end of the name, so the search finds it anywhere in the
    // description and not only at its start.
    EXPECT_EQ(column(list, QStringLiteral("SAILITUS_TEMP_NIMI")), QStringList{QStringLiteral("Sügavkülm")});
    list.SetResult();
    // The key shows that the list is not in key order: Sügavkülm stands second but has key 3.
    EXPECT_EQ(list.ResultKey, QStringLiteral("3"));

    zq::db::DataSet& ds = *list.GetDataSet();
    ds.append();
    // The outer spaces go and each inner run shrinks to one space, so this text is stored as "Külm
    // ja kuiv".
    ds.setValue(QStringLiteral("SAILITUS_TEMP_NIMI"), QStringLiteral("  Külm   ja  kuiv "));
    ds.setValue(QStringLiteral("SAILITUS_TEMP_MIN"), 10);
    ds.setValue(QStringLiteral("SAILITUS_TEMP_MAX"), 0); // the limits are not compared
    ds.post();
    // Makes the row visible to the separate read below while the transaction stays open for the
    // list.
    tr().commitRetaining();
    // The row is found by its minimum of 10, not by the name under test. The test never sets the
    // key; 4 is the next after the three rows there.
    EXPECT_EQ(stored(QStringLiteral("SELECT SAILITUS_TEMP_ID || '/' || SAILITUS_TEMP_NIMI FROM SAILITUS_TEMP "
                                    "WHERE SAILITUS_TEMP_MIN = 10"))
                  .toString(),
              QStringLiteral("4/Külm ja kuiv"));
}

TEST_F(ItemGroupRegisters, BulkPackageSearchAndRenameInPlace) {
    TfmHulgiPakendid list(set.services, nullptr, &tr(), true, kModeEditable);
    showWindow(list);
    EXPECT_EQ(list.windowTitle(), QStringLiteral("Hulgipakendid"));
    EXPECT_EQ(column(list, QStringLiteral("HULGI_PAK_KOOD")),
              (QStringList{QStringLiteral("ALUS"), QStringLiteral("KAST")}));
    // Both conditions must hold together. The code has to be equal, so KAS finds nothing, while
    // the name matches in part and in any case: "alus" finds Kaubaalus. KAST with "alus" finds
    // nothing, as that name belongs to another code.
    const struct {
        const char* kood;
        const char* nimi;
        QStringList found;
    } cases[] = {
        {"KAST", "", {QStringLiteral("KAST")}},
        {"KAS", "", {}}, // the code must be equal
        {"", "alus", {QStringLiteral("ALUS")}},
        {"KAST", "alus", {}},
    };
    for (const auto& c : cases) {
        // Setting this text does not press Enter; the Enter typed in edNimi below runs the search
        // with both fields.
        child<QLineEdit>(list, QStringLiteral("edKood"))->setText(QString::fromLatin1(c.kood));
        typeAndEnter(child<QLineEdit>(list, QStringLiteral("edNimi")), QString::fromLatin1(c.nimi));
        EXPECT_EQ(column(list, QStringLiteral("HULGI_PAK_KOOD")), c.found) << c.kood << c.nimi;
    }
    // The last case left the list empty. Searching for KAST again makes that row the current one
    // for the edit below.
    child<QLineEdit>(list, QStringLiteral("edKood"))->setText(QStringLiteral("KAST"));
    typeAndEnter(child<QLineEdit>(list, QStringLiteral("edNimi")), QString());
    zq::db::DataSet& ds = *list.GetDataSet();
    ds.edit();
    // The code being changed is the register's key itself, so the post has to update the existing
    // row under a new key.
    ds.setValue(QStringLiteral("HULGI_PAK_KOOD"), QStringLiteral("KARP"));
    ds.post();
    tr().commitRetaining();
    // The inner query fixes the order of the joined text. The result shows that KAST is gone, its
    // name was kept and the other package is untouched.
    EXPECT_EQ(stored(QStringLiteral("SELECT LIST(HULGI_PAK_KOOD || '=' || HULGI_PAK_NIMI) FROM "
                                    "(SELECT * FROM HULGIPAKEND ORDER BY HULGI_PAK_KOOD)"))
                  .toString(),
              QStringLiteral("ALUS=Kaubaalus,KARP=Kast"));
}

// Each register answers its lookup kind once it installed its picker.
TEST_F(ItemGroupRegisters, InstalledPickersAnswerTheirKinds) {
    zq::warehouse::TdmOtsijaLadu otsija(zq(), *ladu);
    // The services now point at a local object, so the pointer is cleared at the end of the test,
    // before otsija goes out of scope.
    set.services.dmOtsija = &otsija;
    const struct {
        int kind;
        const char* typed;
        int context;
        const char* key;
        const char* name;
    } cases[] = {
        {8, "Põhi", 0, "1", "Põhiladu"},       {10, "kirja", 0, "1", "Kirjatarbed"},
        {11, "", 2, "201", "Ilukirjandus"},    {19, "9609", 0, "96091010", "Pliiatsid grafiitsüdamikuga"},
        {94, "KODU", 0, "KODU", "Kodukaubad"}, {95, "IMPORT", 0, "IMPORT", "Imporditud"},
        {110, "ALUS", 0, "ALUS", "Kaubaalus"}, {117, "jahe", 0, "2", "Jahe"},
    };
    // Checked before the installation, to prove that the pickers come from installItemGroupPickers
    // and were not there already.
    for (const auto& c : cases) {
        if (c.kind != 8 && c.kind != 10) { // those two have simple lists of their own
            EXPECT_FALSE(otsija.KindAvailable(c.kind)) << c.kind;
        }
    }
    installItemGroupPickers(otsija, set.services, [] { return kModeReadOnly; });
    for (const auto& c : cases) {
        EXPECT_TRUE(otsija.KindAvailable(c.kind)) << c.kind;
        QString title;
        // OK accepts the row the list stands on. If the window stays open after that, Escape
        // closes it so that LookupByKind can return and the case fails on its key.
        whenModal([&](QWidget* w) {
            title = w->windowTitle();
            QTest::mouseClick(child<QPushButton>(*w, QStringLiteral("btOk")), Qt::LeftButton);
            if (w->isVisible())
                QTest::keyClick(w, Qt::Key_Escape);
        });
        zq::ui::LookupRequest r;
        r.kind = c.kind;
        r.searchText = QString::fromUtf8(c.typed);
        r.contextId = c.context;
        // Set for every case, also where the typed text is already a whole key such as KODU,
        // because the callback above needs a window to press OK in.
        r.forceList = true;
        // The key is the return value, while the name and the extra values come back in r, so r is
        // read only after this call.
        EXPECT_EQ(otsija.LookupByKind(r), QString::fromUtf8(c.key)) << c.kind << title.toStdString();
        EXPECT_EQ(r.name, QString::fromUtf8(c.name)) << c.kind;
        if (c.kind == 11) {
            // The group goes in as the context of a subgroup lookup and must still be there
            // afterwards.
            EXPECT_EQ(r.contextId, 2);
        }
        if (c.kind == 19) {
            EXPECT_EQ(r.extra1, QStringLiteral("2010"));
        }
    }
    set.services.dmOtsija = nullptr;
}

// The group and subgroup windows show the properties they give their items
// only when their list hands them the item pages' modules; a set without the
// property module keeps the window from opening and says what is missing.
TEST_F(ItemGroupRegisters, TheGroupWindowsPropertyPageComesWithThePagesModules) {
    const TArtikkelPageModules full = artikkelPageModulesOf(set.services);
    // A copy, so clearing its pointer leaves full and set.services as they were.
    TArtikkelPageModules withoutProperties = full;
    withoutProperties.dmArtVar = nullptr;
    const QStringList descriptionOnly{QStringLiteral("Kirjeldus")};
    const QStringList withProperties{QStringLiteral("Kirjeldus"), QStringLiteral("Artiklite lisaomadused")};
    // Without page modules a window has the description tab only. In the refused cases the tab
    // list is empty because no window comes to exist.
    const struct {
        bool subgroup;
        const TArtikkelPageModules* pages;
        QStringList tabs;
        std::string refusal;
    } cases[] = {
        {false, nullptr, descriptionOnly, "<no error>"},
        {true, nullptr, descriptionOnly, "<no error>"},
        {false, &full, withProperties, "<no error>"},
        {true, &full, withProperties, "<no error>"},
        {false, &withoutProperties, {}, "Laoandmete moodul puudub: artiklite lisaomadusi ei saa avada"},
        {true, &withoutProperties, {}, "Laoandmete moodul puudub: artiklite lisaomadusi ei saa avada"},
    };
    openGroups();
    zq::db::QueryDataSet& groups = ladu->quArtGrupp();
    zq::db::QueryDataSet& subs = ladu->quArtAllGrupp();
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "subgroup " << c.subgroup << ", refusal " << c.refusal);
        zq::db::DataSet& ds = c.subgroup ? static_cast<zq::db::DataSet&>(subs) : groups;
        std::unique_ptr<TfmArtGrupp> form;
        EXPECT_EQ(ErrorOf([&] {
                      // When the constructor throws, reset is not reached and form stays empty,
                      // which the check below relies on.
                      form.reset(c.subgroup ? new TfmArtAllGrupp(*ladu, nullptr, &ds, c.pages)
                                            : new TfmArtGrupp(*ladu, nullptr, &ds, c.pages));
                  }),
                  c.refusal);
        // A refused window has no tabs to look at; its message has been compared already.
        if (!form)
            continue;
        auto* tabs = child<QTabWidget>(*form, QStringLiteral("pcPages"));
        QStringList shown;
        for (int i = 0; i < tabs->count(); ++i)
            shown << tabs->tabText(i);
        EXPECT_EQ(shown, c.tabs);
    }
}

} // namespace
} // namespace zq::test
