// The item card's detail pages over the demo company: the rows a page adds
// take the item and a key, the main location and the first supplier, the
// links through the database procedures, the recipe's own rule, the
// packages' drawing and the outside codes taken whole only.
#include "core/db/ui/hdbnavigator.h"
#include "core/util/error.h"
#include "registers/artikkel_page_laokohad.h"
#include "registers/artikkel_page_myygimaks.h"
#include "registers/artikkel_page_myygipakendid.h"
#include "registers/artikkel_page_retsept.h"
#include "registers/artikkel_page_seotus.h"
#include "registers/artikkel_page_tarnijad.h"
#include "registers/artikkel_page_vasted.h"
#include "registers/artiklid_search.h"
#include "tests/registers/test_artikkel_page_fixture.h"
#include "tests/support/child_widget.h"

#include <QComboBox>
#include <QDate>
#include <QTableView>

#include <functional>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace zq::test {
namespace {

using namespace zq::registers;
using zq::db::THDBNavigator;
using zq::db::TNavigateBtn;

// The program's side of the card a page test gives: the workstation's
// warehouse.
class TLocationHooks : public TArtikkelCardHooks {
public:
    void ShowArtLaojaagid(const QString&, zq::db::Transaction*, int) override {}
    // These answers are fixed, and the tests below set only defaultLadu.
    int DefaultLaduId() override { return -1; }
    bool ArtLaduKogusedOpen() override { return false; }
    bool EditArtLaduKogused(const QString&, const QString&, const QString&, zq::Decimal&) override {
        return false;
    }
    QString DefaultLadu() override { return defaultLadu; }

    // Empty until a test sets it. The locations page passes it on as the search text of its
    // warehouse choice.
    QString defaultLadu;
};

// Finds the navigator by its object name and calls its button handler directly, so the page does
// not have to be on screen.
void press(QWidget& page, const char* navigator, TNavigateBtn button) {
    child<THDBNavigator>(page, QString::fromLatin1(navigator))->btnClick(button);
}

// The navigator shows a refusal itself: the messages the press showed.
QString pressShown(zq::util::ScriptedUserDialogs& dialogs, QWidget& page, const char* navigator,
                   TNavigateBtn button) {
    // The scripted dialogs keep the messages of the whole test, so those already there are counted
    // and cut off. With two messages before and one from the press, only the third is returned; a
    // press that shows nothing gives an empty string.
    const qsizetype before = dialogs.Messages().size();
    press(page, navigator, button);
    return dialogs.Messages().mid(before).join(u'|');
}

// A page is made over the modules its set names: one the program has not
// made keeps the page from opening, and the user is told what cannot be
// opened.
TEST_F(ArtikkelPageTest, APageWhoseModuleIsMissingIsNotMade) {
    // Turns a refusal into its text and success into an empty string. Only EZQError is caught, so
    // any other exception still fails the test.
    const auto refusal = [](const std::function<void()>& make) {
        try {
            make();
        } catch (const zq::util::EZQError& e) {
            return e.message();
        }
        return QString();
    };
    const QString noDetails = QStringLiteral("Laoandmete moodul puudub: artikli andmeid ei saa avada");
    // Each set is a separate copy with one pointer cleared, so set.services stays complete for the
    // checks at the end.
    TArtikkelPageModules withoutDetails = artikkelPageModulesOf(set.services);
    withoutDetails.dmArtDetails = nullptr;
    TArtikkelPageModules withoutMaterials = artikkelPageModulesOf(set.services);
    withoutMaterials.dmPakendiMaterjalid = nullptr;
    EXPECT_EQ(refusal([&] { TArtikkelTarnijadPage page(withoutDetails, *ladu, nullptr); }), noDetails);
    // The packages page gives the same text as the suppliers page, although the module it lacks
    // here is the material one.
    EXPECT_EQ(refusal([&] { TArtikkelMyygiPakendidPage page(withoutMaterials, *ladu, nullptr); }), noDetails);
    EXPECT_EQ(refusal([&] { TArtikkelKokkusobivadPage page(withoutDetails, *ladu, nullptr); }),
              QStringLiteral("Laoandmete moodul puudub: artikli seoseid ei saa avada"));
    // The set made from the window services has them all: the pages open.
    EXPECT_EQ(
        refusal([&] { TArtikkelTarnijadPage page(artikkelPageModulesOf(set.services), *ladu, nullptr); }),
        QString());
    // The packages page is tried with the full set too, since above it was refused for another
    // module than the other two pages.
    EXPECT_EQ(refusal([&] {
                  TArtikkelMyygiPakendidPage page(artikkelPageModulesOf(set.services), *ladu, nullptr);
              }),
              QString());
}

// Follows an item's storage places through adding and deleting: the first place in a warehouse
// becomes the main one, later ones do not, and the main one cannot go while others remain.
TEST_F(ArtikkelPageTest, LocationsAddedByWarehouseKeepOneMainPlaceThere) {
    // The item is opened before the page is made; the rows added later take their ART_ID from it.
    openItem("MARKER");
    TLocationHooks hooks;
    hooks.defaultLadu = QStringLiteral("1");
    TArtikkelLaokohadPage page(artikkelPageModulesOf(set.services), *ladu, &hooks);
    // There is no card around the page to switch tabs, so the test itself tells the page that it
    // is shown. The dataset has to be open after this.
    page.pageShown();
    zq::db::QueryDataSet& ds = artDetails->quArtLaoKohad();
    ASSERT_TRUE(ds.isActive());
    // The answer stays in force until it is replaced, so both calls of add below get warehouse 1.
    answer("ChooseOmaLadu", QStringLiteral("1"), QStringLiteral("Põhiladu"));

    // Adds one place the way a user would. The code goes in through setText, as typed text does,
    // so the field's own clean-up runs: " A  1 " is kept as "A 1".
    const auto add = [&](const char* kood) {
        press(page, "dbnArtLaoKohad1", TNavigateBtn::nbInsert);
        // The navigator inserts a row only after a warehouse has been chosen, so this state shows
        // that the choice was accepted.
        EXPECT_EQ(ds.state(), zq::db::DataSetState::Insert);
        ds.fieldByName(QStringLiteral("LAOKOHT_KOOD")).setText(QString::fromUtf8(kood));
        ds.post();
    };
    add(" A  1 ");
    // The search text was the workstation's default warehouse.
    EXPECT_EQ(asked, QStringList{QStringLiteral("ChooseOmaLadu|1|0")});
    EXPECT_EQ(text(ds, "ART_ID"), QStringLiteral("MARKER"));
    // The test never sets the key, so a positive value shows that the dataset supplied it.
    EXPECT_GT(ds.value(QStringLiteral("ART_LAOKOHAD_ID")).toInt(), 0);
    EXPECT_EQ(text(ds, "LAOKOHT_KOOD"), QStringLiteral("A 1"));
    EXPECT_EQ(ds.value(QStringLiteral("POHIKOHT")).toInt(), 1);
    EXPECT_EQ(ds.fieldByName(QStringLiteral("POHIKOHT")).displayText(), QStringLiteral("Jah"));
    // Kept because the next add moves the current row away from the main place.
    const QVariant mainId = ds.value(QStringLiteral("ART_LAOKOHAD_ID"));
    add("A-2");
    EXPECT_EQ(ds.value(QStringLiteral("POHIKOHT")).toInt(), 0); // the warehouse has its main place
    EXPECT_EQ(ds.fieldByName(QStringLiteral("POHIKOHT")).displayText(), QStringLiteral("Ei"));
    // The rule is checked in the database too, not only in the rows that the page holds.
    EXPECT_EQ(
        mine(QStringLiteral("SELECT COUNT(*) FROM ART_LAOKOHAD WHERE ART_ID = 'MARKER' AND POHIKOHT = 1"))
            .toInt(),
        1);

    // The dataset stands on A-2 after the second add, so the main place has to be made current
    // before the delete.
    ASSERT_TRUE(ds.locate(QStringLiteral("ART_LAOKOHAD_ID"), mainId));
    EXPECT_EQ(pressShown(dialogs, page, "dbnArtLaoKohad1", TNavigateBtn::nbDelete),
              QStringLiteral("Enne artikli põhikoha kustutamist tuleb kustutada lisakohad"));
    // Both places are still stored, so the refusal came before anything was deleted.
    EXPECT_EQ(mine(QStringLiteral("SELECT COUNT(*) FROM ART_LAOKOHAD WHERE ART_ID = 'MARKER'")).toInt(), 2);

    // A cancelled warehouse choice adds nothing.
    answer("ChooseOmaLadu", QString());
    // An empty key stands for a cancelled choice. The dataset must be back in browse with no
    // pending row.
    press(page, "dbnArtLaoKohad1", TNavigateBtn::nbInsert);
    EXPECT_EQ(ds.state(), zq::db::DataSetState::Browse);
}

TEST_F(ArtikkelPageTest, ThePlaceIsPickedFromTheLocationRegisterOnlyWhereTheProgramHasIt) {
    openItem("MARKER");
    // The place the picker will return: its key 901 and code R-07 are the ones scripted as the
    // answer further down.
    execAsOwner(sysFirma, {QStringLiteral("INSERT INTO LAOKOHAD (LAOKOHT_ID, LADU_ID, LAOKOHT_KOOD) "
                                          "VALUES (901, 1, 'R-07')")});
    // Made without card hooks, so the page has to manage without a default warehouse as well.
    TArtikkelLaokohadPage page(artikkelPageModulesOf(set.services), *ladu, nullptr);
    page.pageShown();
    zq::db::QueryDataSet& ds = artDetails->quArtLaoKohad();
    answer("ChooseOmaLadu", QStringLiteral("1"), QStringLiteral("Põhiladu"));
    press(page, "dbnArtLaoKohad1", TNavigateBtn::nbInsert);
    // This text has two uses: it must survive when there is no picker, and later it is the
    // picker's search text.
    ds.fieldByName(QStringLiteral("LAOKOHT_KOOD")).setText(QStringLiteral("R"));

    // No location register in this program: said so, the typed text stays.
    page.ArtLaoKohadGridEditButtonClick(QStringLiteral("LAOKOHT_KOOD"));
    EXPECT_THAT(dialogs.Messages().join(u'|').toStdString(),
                ::testing::HasSubstr(TArtikkelLaokohadPage::noPickerMessage().toStdString()));
    EXPECT_EQ(text(ds, "LAOKOHT_KOOD"), QStringLiteral("R"));

    // The register's picker: asked in the row's warehouse with the typed
    // text; its place goes into the row.
    answer("PickLaoKoht", QStringLiteral("901"), QStringLiteral("R-07"));
    page.ArtLaoKohadGridEditButtonClick(QStringLiteral("LAOKOHT_KOOD"));
    // The recorded request holds the picker's name, the search text and the context, here the
    // warehouse 1 chosen for the row.
    EXPECT_EQ(asked.last(), QStringLiteral("PickLaoKoht|R|1"));
    ds.post();
    // Both the register's key and its code must be stored; a place typed by hand would have only
    // the code.
    EXPECT_EQ(mine(QStringLiteral("SELECT LAOKOHT_ID || ':' || LAOKOHT_KOOD FROM ART_LAOKOHAD "
                                  "WHERE ART_ID = 'MARKER'"))
                  .toString(),
              QStringLiteral("901:R-07"));
}

TEST_F(ArtikkelPageTest, TheFirstSupplierIsTheMainOneAndANewMainOneGoesFirst) {
    openItem("MARKER");
    // Takes two partners from the demo data instead of fixed keys. They are sorted, so ids[0] is
    // the smaller one.
    const QList<int> ids = [&] {
        QList<int> out;
        zq::db::Query q(
            ladu->trBaasAndmed(),
            QStringLiteral("SELECT FIRST 2 PART_ID FROM PARTNER WHERE TYYP_KOOD = 1 ORDER BY PART_ID"));
        q.open();
        while (q.next())
            out << q.value(0).toInt();
        return out;
    }();
    // Both elements are indexed below, so a company with fewer than two such partners stops the
    // test here.
    ASSERT_EQ(ids.size(), 2);
    TArtikkelTarnijadPage page(artikkelPageModulesOf(set.services), *ladu, nullptr);
    page.pageShown();
    zq::db::QueryDataSet& ds = artDetails->quArtHankijad();
    for (const int id : ids) {
        // The answer is replaced on each pass, so the second row gets another supplier than the
        // first.
        answer("PickPartner", QString::number(id), QStringLiteral("Tarnija %1").arg(id));
        press(page, "dbnArtHankijad1", TNavigateBtn::nbInsert);
        page.ArtHankijadGridEditButtonClick(QStringLiteral("PART_NIMI"));
        // The supplier's item code is cleaned like a location code: for partner 5 the text "  K  5
        // " becomes "K 5".
        ds.fieldByName(QStringLiteral("PART_ART_ID")).setText(QStringLiteral("  K  %1 ").arg(id));
        ds.post();
        EXPECT_EQ(text(ds, "ART_ID"), QStringLiteral("MARKER"));
        EXPECT_EQ(text(ds, "PART_ART_ID"), QStringLiteral("K %1").arg(id));
    }
    // The flags are listed by row key, so the first one belongs to the supplier added first. "1,0"
    // therefore means that ids[0] is the main one, and "0,1" that the flag has moved to ids[1].
    const QString flags = QStringLiteral("SELECT LIST(POHIHANKIJA, ',') FROM (SELECT POHIHANKIJA FROM "
                                         "ART_HANKIJAD WHERE ART_ID = 'MARKER' ORDER BY ART_HANKIJAD_ID)");
    EXPECT_EQ(mine(flags).toString(), QStringLiteral("1,0"));

    // The second one made main: the database drops the first one's flag and
    // the list is re-read with the saved row first and current.
    ASSERT_TRUE(ds.locate(QStringLiteral("PART_ID"), ids[1]));
    ds.edit();
    // Only this row's flag is set. The test leaves the former main supplier alone, so its change
    // to 0 has to come from the save.
    ds.setValue(QStringLiteral("POHIHANKIJA"), 1);
    ds.post();
    EXPECT_EQ(ds.value(QStringLiteral("PART_ID")).toInt(), ids[1]);
    EXPECT_EQ(rows(ds, "PART_ID"), (QStringList{QString::number(ids[1]), QString::number(ids[0])}));
    EXPECT_EQ(rows(ds, "POHIHANKIJA"), (QStringList{QStringLiteral("1"), QStringLiteral("0")}));
    // In the database the order by key is unchanged, so the flags read "0,1" here while the
    // re-read list shows 1 first.
    EXPECT_EQ(mine(flags).toString(), QStringLiteral("0,1"));
}

// Runs the same steps on the related items and on the substitutes. Both are rows of ART_SEOTUS
// told apart by SEOTUSELIIK, and each page has its own dataset.
TEST_F(ArtikkelPageTest, LinksAreAddedAndRemovedThroughTheDatabaseProcedures) {
    openItem("MARKER");
    TArtikkelKokkusobivadPage kokku(artikkelPageModulesOf(set.services), *ladu, nullptr);
    TArtikkelAsendusedPage asendus(artikkelPageModulesOf(set.services), *ladu, nullptr);
    // The shared base class lets one loop drive both pages; what differs is the navigator, the
    // dataset, the kind stored and the text that refuses a link to the item itself.
    struct Case {
        TArtikkelSeotusPageBase* page;
        const char* navigator;
        zq::db::QueryDataSet* links;
        int kind;
        const char* selfRefusal;
    } cases[] = {
        {&kokku, "dbnArtSeotus1", &artDetails->quArtSeotus(), 1, "Artikkel ei saa olla iseendaga seotud!"},
        {&asendus, "dbnArtAsendus1", &artDetails->quArtAsendus(), 2, "Artikkel ei saa olla iseenda asendus!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        c.page->pageShown();
        zq::db::QueryDataSet& ds = *c.links;
        ASSERT_TRUE(ds.isActive());
        // Counts this kind only, so a link stored under the other page's kind would not pass for
        // this one.
        const QString linked = QStringLiteral("SELECT COUNT(*) FROM ART_SEOTUS WHERE ART_ID = 'MARKER' AND "
                                              "SEOTUD_ART_ID = 'RAAMAT' AND SEOTUSELIIK = %1")
                                   .arg(c.kind);

        // A cancelled choice leaves no row.
        answerItem(QString());
        // The empty answer cancels the item choice, and no pending row may be left behind.
        press(*c.page, c.navigator, TNavigateBtn::nbInsert);
        EXPECT_EQ(ds.state(), zq::db::DataSetState::Browse);
        EXPECT_TRUE(ds.isEmpty());

        // The item itself: refused, and no half-made row stays.
        answerItem(QStringLiteral("MARKER"));
        EXPECT_EQ(pressShown(dialogs, *c.page, c.navigator, TNavigateBtn::nbInsert),
                  QString::fromUtf8(c.selfRefusal));
        // Unlike a recipe row, which waits for correction, a refused link is dropped at once and
        // the dataset is back in browse.
        EXPECT_EQ(ds.state(), zq::db::DataSetState::Browse);
        EXPECT_TRUE(ds.isEmpty());

        answerItem(QStringLiteral("RAAMAT"));
        press(*c.page, c.navigator, TNavigateBtn::nbInsert);
        // The press alone stores the link; the test neither posts nor commits.
        EXPECT_EQ(mine(linked).toInt(), 1);
        EXPECT_EQ(text(ds, "SEOTUD_ART_ID"), QStringLiteral("RAAMAT"));
        EXPECT_EQ(text(ds, "SEOTUD_NIMI"), QStringLiteral("Raamatupidamise käsiraamat")); // re-read
        EXPECT_GT(ds.value(QStringLiteral("ART_SEOTUS_ID")).toInt(), 0);
        // The same item again: refused, not a second row the database lacks.
        EXPECT_EQ(pressShown(dialogs, *c.page, c.navigator, TNavigateBtn::nbInsert),
                  QStringLiteral("Artikkel 'RAAMAT' on siin juba olemas"));
        // RAAMAT is still the scripted answer, so the second press asked for the same link. The
        // count is checked in the list and then in the database, since a row could appear in one
        // of them only.
        EXPECT_EQ(ds.recordCount(), 1);
        EXPECT_EQ(mine(linked).toInt(), 1);

        // The new link is the current row, so this deletes it, and the next case starts without
        // links.
        press(*c.page, c.navigator, TNavigateBtn::nbDelete);
        EXPECT_EQ(mine(linked).toInt(), 0);
    }
}

TEST_F(ArtikkelPageTest, ARecipeRowNamingTheProductIsRefusedAndStaysInEdit) {
    openItem("MARKER");
    TArtikkelRetseptPage page(artikkelPageModulesOf(set.services), *ladu, nullptr);
    page.pageShown();
    zq::db::QueryDataSet& ds = artDetails->quArtRetsept();
    // The order matters. MARKER is refused and its row stays pending, then the second pass puts
    // RAAMAT into that same row.
    for (const char* component : {"MARKER", "RAAMAT"}) {
        SCOPED_TRACE(component);
        answerItem(QString::fromLatin1(component));
        // True on the first pass only. On the second the refused row is still in insert state and
        // is used again.
        if (ds.state() == zq::db::DataSetState::Browse)
            press(page, "dbnArtRetsept1", TNavigateBtn::nbInsert);
        page.ArtRetseptGridEditButtonClick(QStringLiteral("ART_ID_RETSEPT"));
        ds.fieldByName(QStringLiteral("KOGUS")).setText(QStringLiteral("2"));
        if (QString::fromLatin1(component) == QLatin1String("MARKER")) {
            // The row is added with the first navigator and posted with the second.
            EXPECT_EQ(pressShown(dialogs, page, "dbnArtRetsept2", TNavigateBtn::nbPost),
                      QStringLiteral("Artikkel ei saa olla iseenda koostisosa!"));
            // The row is kept so that the component can be corrected without typing the quantity
            // again.
            EXPECT_EQ(ds.state(), zq::db::DataSetState::Insert);
        } else {
            press(page, "dbnArtRetsept2", TNavigateBtn::nbPost);
        }
    }
    // One row is expected: the refused MARKER never reached the table. The test does not set
    // ON_VALJUND, so its 0 comes from the program or the database.
    EXPECT_EQ(mine(QStringLiteral("SELECT ART_ID_RETSEPT || ':' || ON_VALJUND FROM ART_RETSEPT "
                                  "WHERE ART_ID = 'MARKER'"))
                  .toString(),
              QStringLiteral("RAAMAT:0"));
}

TEST_F(ArtikkelPageTest, SalesTaxExemptionIsSavedOnAChoiceOnly) {
    openItem("MARKER");
    execAsOwner(sysFirma, {QStringLiteral("INSERT INTO MYYGIMAKSUD (MM_KOOD, MM_NIMI) VALUES ('PAKEND', "
                                          "'Pakendiaktsiis')")});
    TArtikkelMyygiMaksPage page(artikkelPageModulesOf(set.services), *ladu, nullptr);
    page.pageShown();
    // This dataset belongs to the ladu module, unlike those of the other pages here, which are in
    // artDetails.
    zq::db::QueryDataSet& ds = ladu->quArtMMVabast();
    // First a cancelled choice, which must leave neither a pending row nor a stored one.
    answer("PickMyygiMaks", QString());
    press(page, "DBNavigator4", TNavigateBtn::nbInsert);
    EXPECT_EQ(ds.state(), zq::db::DataSetState::Browse);
    EXPECT_TRUE(ds.isEmpty());
    answer("PickMyygiMaks", QStringLiteral("PAKEND"), QStringLiteral("Pakendiaktsiis"));
    press(page, "DBNavigator4", TNavigateBtn::nbInsert);
    // Browse right after the press means that the choice was posted at once; the test does not
    // post it.
    EXPECT_EQ(ds.state(), zq::db::DataSetState::Browse);
    // Trimmed because a fixed-length column would pad the code with spaces.
    EXPECT_EQ(mine(QStringLiteral("SELECT MM_KOOD FROM ART_MM_VABAST WHERE ART_ID = 'MARKER'"))
                  .toString()
                  .trimmed(),
              QStringLiteral("PAKEND"));
}

TEST_F(ArtikkelPageTest, EndedPackagesAreStruckOutAndOpenOnesListedFirst) {
    // The dates are counted from the day of the run, so package 81 has always ended and 82 has
    // not.
    const QDate today = QDate::currentDate();
    // Three packages that differ in their end date: 81 ended yesterday, 82 ends tomorrow and 83
    // has no end. EILE and HOMME are bound by name from the list after the statements.
    execAsOwner(sysFirma,
                {QStringLiteral("INSERT INTO PAK_MAT (PAK_MAT_ID, PAK_MAT_NIMI) VALUES (71, 'Papp')"),
                 QStringLiteral("INSERT INTO MYYGI_PAKENDID (MY_P_ID, ART_ID, PAK_MAT_ID, MY_P_KOGUS, "
                                "MY_P_KUNI_KUUP) VALUES (81, 'MARKER', 71, 0.01, :EILE)"),
                 QStringLiteral("INSERT INTO MYYGI_PAKENDID (MY_P_ID, ART_ID, PAK_MAT_ID, MY_P_KOGUS, "
                                "MY_P_KUNI_KUUP) VALUES (82, 'MARKER', 71, 0.02, :HOMME)"),
                 QStringLiteral("INSERT INTO MYYGI_PAKENDID (MY_P_ID, ART_ID, PAK_MAT_ID, MY_P_KOGUS) "
                                "VALUES (83, 'MARKER', 71, 0.03)")},
                {{QStringLiteral("EILE"), today.addDays(-1)}, {QStringLiteral("HOMME"), today.addDays(1)}});
    openItem("MARKER");
    TArtikkelMyygiPakendidPage page(artikkelPageModulesOf(set.services), *ladu, nullptr);
    page.pageShown();
    zq::db::QueryDataSet& ds = artDetails->quArtMyygiPakend();
    // The package without an end comes first, then the later end, then the ended one, which is the
    // reverse of the order they were inserted in.
    EXPECT_EQ(rows(ds, "MY_P_ID"),
              (QStringList{QStringLiteral("83"), QStringLiteral("82"), QStringLiteral("81")}));
    QStringList struck;
    for (int row = 0; row < 3; ++row) {
        // A new font for each row, so a strike-out set for one row cannot carry over to the next.
        QFont font;
        page.MyygiPakendidGridDrawColumnCell(row, font);
        struck << (font.strikeOut() ? QStringLiteral("x") : QStringLiteral("-"));
    }
    EXPECT_EQ(struck, (QStringList{QStringLiteral("-"), QStringLiteral("-"), QStringLiteral("x")}));

    // The material list above the grid fills the new package; a start after
    // the end is refused and the row stays in edit.
    press(page, "dbnMyygiPakendid", TNavigateBtn::nbInsert);
    // The handler takes an index in the list, so the material is looked up by its name and its
    // position does not matter.
    page.cbPakendiMaterjalChange(
        child<QComboBox>(page, QStringLiteral("cbPakendiMaterjal"))->findText(QStringLiteral("Papp")));
    EXPECT_EQ(ds.value(QStringLiteral("PAK_MAT_ID")).toInt(), 71);
    ds.fieldByName(QStringLiteral("MY_P_KOGUS")).setText(QStringLiteral("0,5"));
    ds.setValue(QStringLiteral("MY_P_ALATES_KUUP"), today);
    // Three days before the start date set above, so the period would end before it begins.
    ds.setValue(QStringLiteral("MY_P_KUNI_KUUP"), today.addDays(-3));
    // The post is called on the dataset and not through the navigator, so the refusal arrives as
    // an exception whose text message() returns.
    EXPECT_EQ(message([&] { ds.post(); }),
              QStringLiteral("Kehtivuse lõpukuupäev ei saa olla väiksem alguskuupäevast"));
    EXPECT_EQ(ds.state(), zq::db::DataSetState::Insert);
    // An empty end date makes the package open-ended, so the same row can now be posted.
    ds.setValue(QStringLiteral("MY_P_KUNI_KUUP"), QVariant());
    ds.post();
    EXPECT_EQ(text(ds, "ART_ID"), QStringLiteral("MARKER"));
    EXPECT_GT(ds.value(QStringLiteral("MY_P_ID")).toInt(), 0);
    // The three packages inserted at the start and the one added on the page.
    EXPECT_EQ(mine(QStringLiteral("SELECT COUNT(*) FROM MYYGI_PAKENDID WHERE ART_ID = 'MARKER'")).toInt(), 4);
}

TEST_F(ArtikkelPageTest, OutsideCodesTakeAWholeConfiguredSystemOnly) {
    openItem("MARKER");
    TArtikkelVastedPage page(artikkelPageModulesOf(set.services), *ladu, nullptr);
    EXPECT_FALSE(page.pageAvailable()); // no systems configured: the page is hidden
    // The codes are separated by semicolons. The space before SAP and the semicolon at the end
    // must not become part of a code or make an extra one.
    execAsOwner(sysFirma, {QStringLiteral("INSERT INTO SETUP_PARAMS (PARAM_NAME, PARAM_STR_VALUE) "
                                          "VALUES ('EXT_SYS_ID_CODES', 'NAVISION; SAP;')")});
    // The parameter was written straight to the database, so the base data has to be read again
    // before the page can see it.
    ladu->RefreshBaseData(true);
    EXPECT_TRUE(page.pageAvailable());
    page.pageShown();
    zq::db::QueryDataSet& ds = artDetails->quArtExtVast();
    press(page, "dbnArtExtVast1", TNavigateBtn::nbInsert);
    EXPECT_EQ(text(ds, "EXT_SYS_ID"), QStringLiteral("NAVISION")); // the first configured code
    // All cases type into the same new row. Outer spaces are removed and the rest must equal one
    // whole code; otherwise the field is emptied. AP is refused although SAP contains it, and two
    // codes on two lines are not one. The last case shows that a good code is taken after refused
    // ones.
    const struct {
        const char* typed;
        const char* kept;
    } cases[] = {
        {"  SAP ", "SAP"},
        {"NAVI", ""}, // a part of a configured code names no system
        {"AP", ""},
        {"NAVISION\nSAP", ""},
        {"navision", ""}, // codes are compared as configured
        {"NAVISION", "NAVISION"},
    };
    for (const auto& c : cases) {
        ds.fieldByName(QStringLiteral("EXT_SYS_ID")).setText(QString::fromLatin1(c.typed));
        EXPECT_EQ(text(ds, "EXT_SYS_ID"), QString::fromLatin1(c.kept)) << c.typed;
    }
    // NAV is only the start of a code, so the field is emptied and the post below meets a missing
    // required value.
    ds.fieldByName(QStringLiteral("EXT_SYS_ID")).setText(QStringLiteral("NAV"));
    ds.fieldByName(QStringLiteral("EXT_ART_ID")).setText(QStringLiteral("M-1"));
    // Only the fact that a message was shown is checked, not its wording.
    EXPECT_FALSE(pressShown(dialogs, page, "dbnArtExtVast2", TNavigateBtn::nbPost).isEmpty());
    EXPECT_EQ(ds.state(), zq::db::DataSetState::Insert); // refused by the required check, still in edit
    // The pending row is corrected in place; the outside item code typed before the refusal is
    // still in it and is saved with SAP.
    ds.fieldByName(QStringLiteral("EXT_SYS_ID")).setText(QStringLiteral("SAP"));
    press(page, "dbnArtExtVast2", TNavigateBtn::nbPost);
    EXPECT_EQ(mine(QStringLiteral(
                       "SELECT EXT_SYS_ID || ':' || EXT_ART_ID FROM ART_EXT_VAST WHERE ART_ID = 'MARKER'"))
                  .toString(),
              QStringLiteral("SAP:M-1"));
}

} // namespace
} // namespace zq::test
