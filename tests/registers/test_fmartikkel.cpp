// The item card offscreen over the demo company's items: the duplicate
// code and barcode dialog with and without the items list, the copy under
// the first free code with its details, the price with VAT, the minimum
// stock per warehouse, the EAN button and the picture role's pages.
#include "core/util/ee_codes.h"
#include "registers/fmartiklidlist.h"
#include "registers/register_list.h"
#include "tests/registers/fmartikkel_fixture.h"
#include "tests/support/master_record_log.h"
#include "ui/framework/card_window_states.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QTabWidget>
#include <QToolButton>

#include <gtest/gtest.h>

namespace zq::test {
namespace {

using zq::registers::TArtikkelCardMemory;
using zq::registers::TfmArtiklidList;
using zq::util::DialogAnswer;

// The warehouse program's side of the card as the tests see it: what the
// card asked for, the quantities window closing with OK and a total of 5.
class TRecordingCardHooks : public zq::registers::TArtikkelCardHooks {
public:
    // Notes the call as one string, item and warehouse joined by a bar, so a test can compare the
    // whole list of calls at once. The transaction is not looked at.
    void ShowArtLaojaagid(const QString& artId, zq::db::Transaction*, int laduId) override {
        shown << artId + u'|' + QString::number(laduId);
    }
    // The stock test expects this value back in its recorded call, MARKER|-1, since it names no
    // warehouse itself.
    int DefaultLaduId() override { return -1; }
    bool ArtLaduKogusedOpen() override { return false; }
    // Stands in for a window closed with OK: the total goes back through the reference and the
    // true result tells the card to take it. The item code, name and unit are recorded for
    // comparison.
    bool EditArtLaduKogused(const QString& artId, const QString& nimi, const QString& yhik,
                            zq::Decimal& total) override {
        opened << artId + u'|' + nimi + u'|' + yhik;
        total = zq::Decimal::fromDouble(5, 4);
        return true;
    }
    QString DefaultLadu() override { return {}; }

    // Calls in the order they came, one list for each of the two windows.
    QStringList shown, opened;
};

TEST_F(ArtikkelCard, ADuplicateCodeIsNeverTakenAndADuplicateBarcodeOnlyWhenTheUserSaysSo) {
    const QString vihikEan = QStringLiteral("4740000000024");
    // With the list, Yes gives up the new row for either field. No and Cancel differ by field: a
    // duplicate code falls back to UUS both times, while a duplicate barcode is kept after No and
    // emptied after Cancel. Without the list there is just a message, after which the code falls
    // back and the barcode stays.
    struct Case {
        const char* field;
        const char* typed;
        bool withList;
        DialogAnswer answer; // for the question with the list
        const char* kept;    // the field's value afterwards; null: the new row was given up
    } cases[] = {
        {"ART_ID", "VIHIK", true, DialogAnswer::Yes, nullptr},
        {"ART_ID", "VIHIK", true, DialogAnswer::No, "UUS"},
        {"ART_ID", "VIHIK", true, DialogAnswer::Cancel, "UUS"},
        {"ART_ID", "VIHIK", false, DialogAnswer::Ok, "UUS"},
        {"JOON_KOOD", "4740000000024", true, DialogAnswer::Yes, nullptr},
        {"JOON_KOOD", "4740000000024", true, DialogAnswer::No, "4740000000024"},
        {"JOON_KOOD", "4740000000024", true, DialogAnswer::Cancel, ""},
        {"JOON_KOOD", "4740000000024", false, DialogAnswer::Ok, "4740000000024"},
    };
    // The list and the memory live outside the loop, so they are shared by the cases and outlive
    // each card that is given them.
    TfmArtiklidList list(set.services, nullptr, &dm->trBaasAndmed(), false, zq::registers::kModeReadOnly);
    list.AfterConstruction();
    TArtikkelCardMemory memory;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.field) + " " + std::to_string(int(c.answer)) +
                     (c.withList ? " list" : ""));
        const bool isCode = QByteArray(c.field) == "ART_ID";
        TfmArtikkel& form = open("");
        if (c.withList)
            form.SetArtiklidList(&list, &memory);
        zq::db::DataSet& ds = items();
        // A free code goes in first, so that there is a known value to fall back to. The dialogs
        // are counted after it, which leaves the duplicate typed next as the sole cause of the one
        // more dialog expected.
        type(ds, "ART_ID", QStringLiteral("UUS"));
        const int asked = int(dialogs.Recorded().size());
        if (c.withList)
            dialogs.Answer(c.answer, QStringLiteral("Tühistame muudatused ja avame olemasoleva artikli?"));
        type(ds, c.field, QString::fromLatin1(c.typed));
        // Asserted rather than expected, because back() on the next line needs at least one record
        // and must be looking at the new one.
        ASSERT_EQ(dialogs.Recorded().size(), asked + 1);
        const zq::util::RecordedDialog& shown = dialogs.Recorded().back();
        EXPECT_EQ(shown.caption, isCode ? QStringLiteral("Viga") : QStringLiteral("Hoiatus"));
        EXPECT_EQ(shown.icon, isCode ? zq::util::MessageKind::Error : zq::util::MessageKind::Warning);
        // Just the beginning is compared: with the list the text goes on to the question about
        // opening the existing item, without it there is no such question.
        EXPECT_TRUE(shown.text.startsWith(isCode ? QStringLiteral("Artikkel koodiga 'VIHIK' on juba olemas!")
                                                 : QStringLiteral("Artikkel joonkoodiga '%1' on juba olemas "
                                                                  "(artiklikood 'VIHIK')!")
                                                       .arg(vihikEan)))
            << shown.text.toStdString();
        if (!c.kept) {
            // The new row is given up and the list looks for the existing item.
            EXPECT_NE(ds.state(), zq::db::DataSetState::Insert);
            // The search goes by the field that clashed, and the other search edit must be empty
            // so that it does not narrow the result.
            EXPECT_EQ(list.searchCodeEdit()->text(), isCode ? QStringLiteral("VIHIK") : QString());
            EXPECT_EQ(list.searchJoonKoodEdit()->text(), isCode ? QString() : vihikEan);
        } else {
            EXPECT_EQ(ds.state(), zq::db::DataSetState::Insert);
            EXPECT_EQ(ds.value(QString::fromLatin1(c.field)).toString(), QString::fromLatin1(c.kept));
            // The row is still being inserted here, so it is dropped before the next case opens
            // its own card on the same dataset.
            ds.cancel();
        }
        delete card.data();
        // The handler sits on the shared ladu object, which outlives the card. Left in place, it
        // would call into a deleted form at the next duplicate.
        EXPECT_FALSE(ladu->OnArtKoodExists) << "the card's handler goes with it";
    }
    EXPECT_TRUE(dialogs.Problems().isEmpty()) << dialogs.Problems().join(u'\n').toStdString();
}

TEST_F(ArtikkelCard, ACopyTakesTheFirstFreeCodeWithoutBarcodesOrSupplierCodes) {
    const int partId = selectAsOwner(sysFirma, QStringLiteral("SELECT MIN(PART_ID) FROM PARTNER")).toInt();
    // VIHIK_0 and VIHIK_1 are taken beforehand, so the first free code for the copy is VIHIK_2.
    // The source also gets a second barcode, a supplier with its own codes, a dated package and a
    // location, to show which of these travel with the copy.
    execAsOwner(
        sysFirma,
        {QStringLiteral("UPDATE ARTIKKEL SET JOON_KOOD_2 = 'V2', SELGITUS_OMALE = 'märkus' "
                        "WHERE ART_ID = 'VIHIK'"),
         QStringLiteral("INSERT INTO ARTIKKEL (ART_ID, NIMI, LADUSTATUD) VALUES ('VIHIK_0', 'x', 1)"),
         QStringLiteral("INSERT INTO ARTIKKEL (ART_ID, NIMI, LADUSTATUD) VALUES ('VIHIK_1', 'x', 1)"),
         QStringLiteral("INSERT INTO ART_HANKIJAD (ART_HANKIJAD_ID, ART_ID, PART_ID, POHIHANKIJA, "
                        "PART_ART_ID, PART_ART_EAN, MIN_TELLIMUS) VALUES (NEXT VALUE FOR "
                        "GEN_ART_HANKIJAD_ID, 'VIHIK', :P, 1, 'H-77', '123', 10)"),
         QStringLiteral("INSERT INTO MYYGI_PAKENDID (MY_P_ID, ART_ID, PAK_MAT_ID, MY_P_KOGUS, "
                        "MY_P_ALATES_KUUP, MY_P_KUNI_KUUP) VALUES (NEXT VALUE FOR "
                        "GEN_MYYGI_PAKENDID_ID, 'VIHIK', 1, 0.02, '2024-01-01', '2030-12-31')"),
         QStringLiteral("INSERT INTO ART_LAOKOHAD (ART_LAOKOHAD_ID, ART_ID, OMA_LADU_ID, LAOKOHT_KOOD, "
                        "POHIKOHT) VALUES (NEXT VALUE FOR GEN_ART_LAOKOHAD_ID, 'VIHIK', 1, 'R1', 1)")},
        {{QStringLiteral("P"), partId}});
    TfmArtikkel& form = open("VIHIK");
    QPushButton* copy = child<QPushButton>(form, QStringLiteral("btUusKoopia"));
    ASSERT_TRUE(copy->isEnabled());
    copy->click();
    // Checked before the code, so that a refused save shows its message in the test output and not
    // just a wrong ART_ID.
    EXPECT_TRUE(dialogs.Messages().isEmpty()) << dialogs.Messages().join(u'\n').toStdString();
    ASSERT_EQ(text("ART_ID"), QStringLiteral("VIHIK_2"));
    // Browse means that the copy has been posted already and the user is not left in an unfinished
    // insert.
    EXPECT_EQ(items().state(), zq::db::DataSetState::Browse);
    const auto of = [this](const char* sql) { return mine(QString::fromUtf8(sql)).toString(); };
    // In SQL a NULL makes the whole joined text NULL. The fields that must be empty are therefore
    // turned into '-', and the name and the note are left bare: were either missing from the copy,
    // the comparison would get an empty string.
    EXPECT_EQ(of("SELECT NIMI || '|' || COALESCE(JOON_KOOD, '-') || '|' || COALESCE(JOON_KOOD_2, '-') || '|' "
                 "|| COALESCE(SYS_ART, 0) || '|' || SELGITUS_OMALE FROM ARTIKKEL WHERE ART_ID = 'VIHIK_2'"),
              QStringLiteral("Ruuduline vihik|-|-|0|märkus"));
    // The supplier without its own codes, the package without its dates,
    // the location, the property value and every VAT row.
    EXPECT_EQ(of("SELECT PART_ID || '|' || POHIHANKIJA || '|' || COALESCE(PART_ART_ID, '-') || '|' || "
                 "COALESCE(PART_ART_EAN, '-') || '|' || CAST(MIN_TELLIMUS AS INTEGER) FROM ART_HANKIJAD "
                 "WHERE ART_ID = 'VIHIK_2'"),
              QString::number(partId) + QStringLiteral("|1|-|-|10"));
    // COALESCE takes the first date that is set, so '-' proves both the start and the end date
    // empty.
    EXPECT_EQ(
        of("SELECT PAK_MAT_ID || '|' || MY_P_KOGUS || '|' || COALESCE(MY_P_ALATES_KUUP, MY_P_KUNI_KUUP, "
           "'-') FROM MYYGI_PAKENDID WHERE ART_ID = 'VIHIK_2'"),
        QStringLiteral("1|0.020000|-"));
    // The expected text is the location code R1 followed by the main location flag 1, joined
    // without a separator.
    EXPECT_EQ(of("SELECT LAOKOHT_KOOD || POHIKOHT FROM ART_LAOKOHAD WHERE ART_ID = 'VIHIK_2'"),
              QStringLiteral("R11"));
    EXPECT_EQ(of("SELECT COUNT(*) FROM ART_VAR_VALUES WHERE ART_ID = 'VIHIK_2'"), QStringLiteral("1"));
    // The codes are sorted before they are joined, so the two items compare equal whatever order
    // their rows were written in.
    EXPECT_EQ(of("SELECT LIST(KM_KOOD, ',') FROM (SELECT KM_KOOD FROM ART_KM_MAARAD WHERE ART_ID = "
                 "'VIHIK_2' ORDER BY KM_KOOD)"),
              of("SELECT LIST(KM_KOOD, ',') FROM (SELECT KM_KOOD FROM ART_KM_MAARAD WHERE ART_ID = "
                 "'VIHIK' ORDER BY KM_KOOD)"));
    // The source keeps its own rows.
    EXPECT_EQ(of("SELECT COUNT(*) FROM ART_HANKIJAD WHERE ART_ID = 'VIHIK' AND PART_ART_ID = 'H-77'"),
              QStringLiteral("1"));
}

TEST_F(ArtikkelCard, ACopyOfASubItemTakesOnlyItsOwnPropertyValuesAndItsBaseItemsGroups) {
    // VIHIK becomes a base item and MARKER its sub-item before the card opens, since the card is
    // to show MARKER with its inherited values.
    execAsOwner(sysFirma,
                {QStringLiteral("UPDATE ARTIKKEL SET BAASARTIKKEL = 1 WHERE ART_ID = 'VIHIK'"),
                 QStringLiteral("UPDATE ARTIKKEL SET BAAS_ART_ID = 'VIHIK' WHERE ART_ID = 'MARKER'")});
    TfmArtikkel& form = open("MARKER");
    if (!artVar->quArtVarValues().isActive())
        artVar->quArtVarValues().open();
    // The dataset shows inherited values beside the item's own, two rows here. A copy that took
    // every row shown would give MARKER_0 two values, and the count below allows one.
    EXPECT_EQ(artVar->quArtVarValues().recordCount(), 2) << "its own value and its base item's";
    child<QPushButton>(form, QStringLiteral("btUusKoopia"))->click();
    ASSERT_EQ(text("ART_ID"), QStringLiteral("MARKER_0"));
    EXPECT_EQ(mine(QStringLiteral("SELECT COUNT(*) FROM ART_VAR_VALUES WHERE ART_ID = 'MARKER_0'")).toInt(),
              1);
    EXPECT_EQ(mine(QStringLiteral("SELECT BAAS_ART_ID FROM ARTIKKEL WHERE ART_ID = 'MARKER_0'")).toString(),
              QStringLiteral("VIHIK"));
    // A sub-item's groups are its base item's: its own edits are off.
    EXPECT_FALSE(child<QWidget>(form, QStringLiteral("edART_G_ID"))->isEnabled());
    execAsOwner(sysFirma,
                {QStringLiteral("UPDATE ARTIKKEL SET ART_G_ID = (SELECT MIN(ART_G_ID) FROM ART_GRUPP) "
                                "WHERE ART_ID = 'PLIIATS'")});
    const QVariant grupp = selectAsOwner(sysFirma, QStringLiteral("SELECT MIN(ART_G_ID) FROM ART_GRUPP"));
    // Without a group to compare with, a NULL would turn into 0 on both sides and the check below
    // would pass without proving anything.
    ASSERT_FALSE(grupp.isNull());
    items().edit();
    // Changing the base item in an unsaved edit brings in the new base's group at once, both its
    // id and its name. The edit is then cancelled, so MARKER_0 keeps VIHIK as its base.
    items().setValue(QStringLiteral("BAAS_ART_ID"), QStringLiteral("PLIIATS"));
    EXPECT_EQ(items().value(QStringLiteral("ART_G_ID")).toInt(), grupp.toInt());
    EXPECT_FALSE(items().value(QStringLiteral("ART_G_NIMI")).toString().isEmpty());
    items().cancel();
}

TEST_F(ArtikkelCard, ACopyThatCanNeverBeSavedStopsAfterTheThousandthCodeAndStaysOpen) {
    // An origin country that a save refuses: every code fails in turn.
    execAsOwner(sysFirma,
                {QStringLiteral("UPDATE ARTIKKEL SET RIIGI_KOOD_P = 'xx' WHERE ART_ID = 'RAAMAT'")});
    TfmArtikkel& form = open("RAAMAT");
    child<QPushButton>(form, QStringLiteral("btUusKoopia"))->click();
    // One message after all the attempts, not one for each refused code. The codes run from
    // RAAMAT_0 to RAAMAT_999, which makes a thousand.
    EXPECT_EQ(dialogs.Messages(), QStringList{QStringLiteral("Liiga paljudel selle artikli koopiatel on kood "
                                                             "muutmata kujul KOOD_####. Palun muuda.")});
    EXPECT_EQ(items().state(), zq::db::DataSetState::Insert);
    EXPECT_EQ(text("ART_ID"), QStringLiteral("RAAMAT_999"));
    // The mark of the source item must be cleared after a failed copy too, or a later save of an
    // ordinary new item could still be taken for a copy.
    EXPECT_TRUE(ladu->CopyFromArtId.isEmpty());
    items().cancel();
    // STARTING WITH takes the underscore as a plain character, where LIKE would read it as a
    // wildcard.
    EXPECT_EQ(
        mine(QStringLiteral("SELECT COUNT(*) FROM ARTIKKEL WHERE ART_ID STARTING WITH 'RAAMAT_'")).toInt(),
        0);
}

TEST_F(ArtikkelCard, PriceWithVatTypedGivesTheBasePriceAndMinimumsPerWarehouseAreSummed) {
    TfmArtikkel& form = open("");
    zq::db::DataSet& ds = items();
    type(ds, "ART_ID", QStringLiteral("HIND"));
    ds.setValue(QStringLiteral("NIMI"), QStringLiteral("Hinnaga"));
    ds.setValue(QStringLiteral("KM_ID"), 2); // 22 %
    auto* km = child<QLineEdit>(form, QStringLiteral("dbedBAASHIND_KM"));
    // 122 with 22 % VAT is 122 / 1.22 = 100, and the base price holds it with four decimals. The
    // currency is filled in together with the price.
    typeAndEnter(km, QStringLiteral("122"));
    EXPECT_EQ(
        zq::Decimal::fromVariant(ds.value(QStringLiteral("BAASHIND"))).value_or(zq::Decimal()).toString(),
        QStringLiteral("100.0000"));
    EXPECT_FALSE(ds.value(QStringLiteral("VAL_KOOD")).toString().isEmpty());
    // Emptying the base price must take the currency and the price with VAT along, so that neither
    // is left standing without a price.
    typeAndEnter(child<QLineEdit>(form, QStringLiteral("dbedBAASHIND")), QString());
    EXPECT_TRUE(ds.value(QStringLiteral("VAL_KOOD")).isNull());
    EXPECT_TRUE(ds.value(QStringLiteral("BAASHIND_KM")).isNull());
    ds.cancel();
    delete card.data();

    // MARKER gets a minimum of 2 in the first warehouse and 3 in a second one, so the card should
    // show 2 + 3 = 5.
    execAsOwner(sysFirma,
                {QStringLiteral("INSERT INTO OMA_LADU (LADU_ID, LADU_NIMI) VALUES (2, 'Teine ladu')"),
                 QStringLiteral("INSERT INTO ART_LADU_KOGUS (ART_LADU_KOGUS_ID, ART_ID, LADU_ID, "
                                "MIN_KOGUS) VALUES (NEXT VALUE FOR GEN_ART_LADU_KOGUS_ID, 'MARKER', 1, 2)"),
                 QStringLiteral("INSERT INTO ART_LADU_KOGUS (ART_LADU_KOGUS_ID, ART_ID, LADU_ID, "
                                "MIN_KOGUS) VALUES (NEXT VALUE FOR GEN_ART_LADU_KOGUS_ID, 'MARKER', 2, 3)")});
    // The dataset was last read before these rows were added. Closed here, it is read again when
    // the next card opens.
    items().close();
    TRecordingCardHooks hooks;
    TfmArtikkel& marker = open("MARKER", &hooks);
    auto* min = child<QLineEdit>(marker, QStringLiteral("dbedMIN_KOGUS"));
    EXPECT_EQ(min->text().toDouble(), 5.0);
    // With minimums kept per warehouse the field shows a sum, so a typed 7 must not reach the
    // item's own MIN_KOGUS. The row is posted if the typing put it into edit, which gives a wrong
    // value the chance to be stored and found by the query.
    typeAndEnter(min, QStringLiteral("7"));
    if (items().isEditing())
        items().post();
    EXPECT_TRUE(mine(QStringLiteral("SELECT MIN_KOGUS FROM ARTIKKEL WHERE ART_ID = 'MARKER'")).isNull());
    // The button opens the quantities window of the warehouse program.
    marker.dbedMIN_KOGUSBtnClick();
    EXPECT_EQ(hooks.opened, QStringList{QStringLiteral("MARKER|Tahvlimarker|tk")});
}

TEST_F(ArtikkelCard, TheEanButtonShowsOnlyWithTheGeneratorAndGivesAValidCode) {
    for (const bool available : {false, true}) {
        SCOPED_TRACE(available);
        // Zero means that there is no generator, and the button must then be hidden.
        ladu->SetEANGenerator(available ? 474000000009 : 0);
        EXPECT_EQ(ladu->EANGenerationAvailable(), available);
        TfmArtikkel& form = open("MARKER");
        auto* button = child<QToolButton>(form, QStringLiteral("btGenArtJoonKood"));
        // isVisibleTo() tells whether the button would be seen once the form is, so the result
        // does not depend on the form being on screen.
        EXPECT_EQ(button->isVisibleTo(&form), available);
        if (available) {
            // The demo's marker carries a barcode: start from an item without one.
            items().edit();
            items().setValue(QStringLiteral("JOON_KOOD"), QVariant());
            button->click();
            const QString code = text("JOON_KOOD");
            // The generator stood at 474000000009, so the next number is 474000000010. Weighted 1
            // and 3 in turn, its digits give 4 + 21 + 4 + 1 = 30, and the check digit is 0.
            EXPECT_EQ(code, QStringLiteral("4740000000100"));
            EXPECT_EQ(code.size(), 13);
            EXPECT_EQ(zq::util::AppendGtinCheckDigit(code.left(12)), code);
            // A code set already is overwritten only when the user agrees.
            dialogs.Answer(DialogAnswer::Cancel, QStringLiteral("Kas soovite seda üle kirjutada?"));
            button->click();
            EXPECT_EQ(text("JOON_KOOD"), code);
            dialogs.Answer(DialogAnswer::Ok, QStringLiteral("Kas soovite seda üle kirjutada?"));
            button->click();
            // The refused press did not use up a number: after 474000000010 comes 474000000011.
            // Its weighted sum is 33, which makes the check digit 7.
            EXPECT_EQ(text("JOON_KOOD"), QStringLiteral("4740000000117"));
            items().cancel();
        }
        delete card.data();
    }
    EXPECT_TRUE(dialogs.Problems().isEmpty()) << dialogs.Problems().join(u'\n').toStdString();
}

TEST_F(ArtikkelCard, ThePictureRoleOpensOnThePicturesWithoutTheStockAndTaxPages) {
    const char* const stockPages[] = {"tsRetsept", "tsMyygiPakendid", "tsMyygimaks", "tsLaokohad",
                                      "tsKMMaarad"};
    for (const bool pictureRole : {false, true}) {
        SCOPED_TRACE(pictureRole);
        // The card is in the picture role when the configured name equals the role of the
        // connection. An empty name switches it off.
        dm->PictureRoleName = pictureRole ? dm->RoleName() : QString();
        // With an empty role name both rounds of the loop would set the same thing and the picture
        // role would go untested.
        ASSERT_TRUE(!pictureRole || !dm->RoleName().isEmpty());
        TfmArtikkel& form = open("PLIIATS");
        for (const char* name : stockPages)
            EXPECT_EQ(pageVisible(name), !pictureRole) << name;
        EXPECT_TRUE(pageVisible("tsDokumendid"));
        EXPECT_FALSE(pageVisible("tsArtLisaomadused")); // not a base item
        EXPECT_FALSE(pageVisible("tsVasted"));          // no outside codes set up
        // The starting page is checked for the picture role alone, as the ordinary card makes no
        // promise here about where it opens.
        if (pictureRole) {
            EXPECT_EQ(child<QTabWidget>(form, QStringLiteral("PageControl1"))->currentWidget(),
                      page("tsDokumendid"));
        }
        delete card.data();
    }
    // A base item shows its variants' properties.
    dm->PictureRoleName.clear();
    TfmArtikkel& form = open("PLIIATS");
    items().edit();
    // The page has to appear as soon as the field changes, without a post. The base item's own
    // edit goes off at the same time, because a base item cannot be the sub-item of another.
    items().setValue(QStringLiteral("BAASARTIKKEL"), 1);
    EXPECT_TRUE(pageVisible("tsArtLisaomadused"));
    EXPECT_FALSE(child<QWidget>(form, QStringLiteral("edBAAS_ART_ID"))->isEnabled());
    items().cancel();
}

TEST_F(ArtikkelCard, HoiaAvatudKeepsTheCardOpenAndCtrlJShowsTheStock) {
    TArtikkelCardMemory memory;
    // Set before the card gets the memory, so the ticked box below can be traced to it and not to
    // a click.
    memory.keepOpen = true;
    TRecordingCardHooks hooks;
    TfmArtikkel& form = open("TRANSPORT", &hooks);
    form.SetArtiklidList(nullptr, &memory);
    // Called by hand after the memory is handed over, since the check box takes its state from
    // that memory.
    form.FormShow();
    auto* keep = child<QCheckBox>(form, QStringLiteral("cbSalvestamiselEiSulge"));
    EXPECT_TRUE(keep->isChecked());
    MasterRecordLog log(zq().masterRecordCaches());
    QStringList& forgotten = log.forgotten;
    typeAndEnter(child<QLineEdit>(form, QStringLiteral("dbedNIMI")), QStringLiteral("Transport linnas"));
    child<QPushButton>(form, QStringLiteral("btOk"))->click();
    EXPECT_TRUE(form.isVisible());
    // Saving drops the cached record of this item exactly once, so other users of the cache do not
    // go on with the old name.
    EXPECT_EQ(forgotten, QStringList{QStringLiteral("9|TRANSPORT")});
    EXPECT_EQ(selectAsOwner(sysFirma, QStringLiteral("SELECT NIMI FROM ARTIKKEL WHERE ART_ID = 'TRANSPORT'"))
                  .toString(),
              QStringLiteral("Transport linnas")); // committed for the others
    keep->click();
    // The click goes straight into the memory, without waiting for the card to close.
    EXPECT_FALSE(memory.keepOpen);

    // A service has no stock; a stocked item shows it by warehouse.
    QTest::keyClick(&form, Qt::Key_J, Qt::ControlModifier);
    EXPECT_EQ(dialogs.Messages(), QStringList{QStringLiteral("Artikkel 'TRANSPORT' ei ole ladustatav")});
    // Moves the same open card from the service to a stocked item, so the second Ctrl+J must judge
    // the current row and not the one the card was opened on.
    ASSERT_TRUE(items().locate(QStringLiteral("ART_ID"), QStringLiteral("MARKER")));
    QTest::keyClick(&form, Qt::Key_J, Qt::ControlModifier);
    EXPECT_EQ(hooks.shown, QStringList{QStringLiteral("MARKER|-1")});
    // The card goes before the memory it was given.
    delete card.data();
}

// With the program's card states lent, a card starts on the page and at the
// size the last one of the run was left with; without them each starts as
// it is built.
TEST_F(ArtikkelCard, TheNextCardStartsOnThePageAndAtTheSizeTheLastOneWasLeftWith) {
    zq::ui::TCardWindowStates states;
    // A card left by a failed step goes before the states it writes into.
    const auto release = qScopeGuard([this] {
        delete card.data();
        set.services.cardStates = nullptr;
    });
    // The lent round comes first on purpose: in the second round the states still hold a page and
    // a size, and a card without the pointer must start as built all the same.
    for (const bool lent : {true, false}) {
        SCOPED_TRACE(lent);
        set.services.cardStates = lent ? &states : nullptr;
        TfmArtikkel& first = open("PLIIATS");
        auto* pages = child<QTabWidget>(first, QStringLiteral("PageControl1"));
        const int builtPage = pages->currentIndex();
        const QSize builtSize = first.size();
        int other = -1;
        // Searches from the last tab backwards for a visible page other than the starting one.
        // Hidden tabs are passed over, because a user could not have left the card on them.
        for (int i = pages->count() - 1; i >= 0 && other < 0; --i)
            if (i != builtPage && pages->isTabVisible(i))
                other = i;
        // When no other page is visible the index stays -1, and the test could not tell a
        // remembered page from the built one.
        ASSERT_GE(other, 0);
        pages->setCurrentIndex(other);
        // Hidden, the window takes its new size at once (shown offscreen,
        // the platform hands it back later).
        const QSize leftSize = builtSize + QSize(40, 30);
        first.hide();
        first.resize(leftSize);
        // A minimum or maximum size of the form could bend the resize. The comparison further down
        // needs exactly this size to have been left behind.
        ASSERT_EQ(first.size(), leftSize);
        // The page and the size are handed over as the card goes, so it has to be deleted before
        // the next one is made.
        delete card.data();

        // The next card as it is made, before its first show fits it into
        // the screen.
        card = new TfmArtikkel(set.services, nullptr, &items(), false);
        // The size is taken right after the constructor, while the page is read after
        // AfterConstruction().
        const QSize madeSize = card->size();
        card->AfterConstruction();
        EXPECT_EQ(child<QTabWidget>(*card, QStringLiteral("PageControl1"))->currentIndex(),
                  lent ? other : builtPage);
        if (lent)
            EXPECT_EQ(madeSize, leftSize);
        else
            EXPECT_NE(madeSize, leftSize);
        delete card.data();
    }
}

} // namespace
} // namespace zq::test
