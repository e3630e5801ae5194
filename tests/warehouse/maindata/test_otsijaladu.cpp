// The warehouse lookup broker on the demo company: the kinds it answers by
// code and by name (found, ambiguous, not found), the kinds waiting for
// their registers, reference numbers and stock-document versions.
#include "core/db/memdataset.h"
#include "posting/docdesc/dokdescsets.h"
#include "tests/ledger/ladumaindata/ladumaindata_fixture.h"
#include "ui/framework/lookup_request.h"
#include "warehouse/maindata/otsijaladu.h"
#include "warehouse/stockdocs/dmldokdesktop.h"

#include <gtest/gtest.h>

namespace zq::test {
namespace {

using zq::ui::LookupRequest;
using zq::warehouse::TArtikkelPickArgs;
using zq::warehouse::TArtikkelPickResult;
using zq::warehouse::TdmOtsijaLadu;

class OtsijaLaduTest : public LaduMainDataTest {
protected:
    void SetUp() override {
        LaduMainDataTest::SetUp();
        openLadu();
        otsija = std::make_unique<TdmOtsijaLadu>(zq(), *ladu);
        // The item list as a chooser: it records what it was asked and
        // answers as the test says.
        otsija->ArtikkelPicker = [this](const TArtikkelPickArgs& args, TArtikkelPickResult& result) {
            pickerCalls << args.text + (args.codeSearch ? QStringLiteral(":kood") : QString()) +
                               (args.lookupList ? QStringLiteral(":eraldi") : QString());
            result = pickerAnswer;
            return pickerAnswer.artId;
        };
        otsija->SimplePickList = [this](const zq::lookup::TSimplePickRequest& request, QString& chosenKey,
                                        QString& name) {
            simpleCalls << request.caption + u'|' + request.locateValue;
            zq::db::DataSet& ds = *request.dataSet;
            if (!request.locateValue.isEmpty() && !ds.locate(request.keyField, request.locateValue))
                return false;
            if (ds.isEmpty())
                return false;
            chosenKey = ds.value(request.keyField).toString();
            name = request.nameField.isEmpty() ? QString() : ds.value(request.nameField).toString();
            return true;
        };
    }
    void TearDown() override {
        otsija.reset();
        LaduMainDataTest::TearDown();
    }
    LookupRequest lookup(int kind, const QString& text, bool forceList = false) {
        LookupRequest r;
        r.kind = kind;
        r.searchText = text;
        r.forceList = forceList;
        otsija->LookupByKind(r);
        return r;
    }

    std::unique_ptr<TdmOtsijaLadu> otsija;
    QStringList pickerCalls, simpleCalls;
    TArtikkelPickResult pickerAnswer;
};

// Kind 9: a barcode, the second barcode, a code or a name that names one
// item resolves without the list; a number that is one item's barcode and
// another item's code, or a text nobody has, opens the list with the text
// searched as a code.
TEST_F(OtsijaLaduTest, ItemsByBarcodeCodeAndName) {
    struct Case {
        const char* text;
        const char* key;
        const char* name;
        const char* unit;
        bool picker;
    } cases[] = {
        {"4740000000024", "VIHIK", "Ruuduline vihik", "tk", false},
        {"4740000000031", "VIHIK", "Ruuduline vihik", "tk", false},
        {"vihik", "VIHIK", "Ruuduline vihik", "tk", false},
        {"ruuduline VIHIK", "VIHIK", "Ruuduline vihik", "tk", false},
        {"4740000000017", "", "", "", true},
        {"kirjaklamber", "", "", "", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        pickerCalls.clear();
        const LookupRequest r = lookup(9, QString::fromUtf8(c.text));
        EXPECT_EQ(r.result, QLatin1String(c.key));
        if (!c.picker) {
            EXPECT_EQ(r.name.trimmed(), QString::fromUtf8(c.name));
            EXPECT_EQ(r.extra1.trimmed(), QLatin1String(c.unit));
            EXPECT_TRUE(pickerCalls.isEmpty());
        } else {
            EXPECT_EQ(pickerCalls, QStringList{QString::fromUtf8(c.text) + QStringLiteral(":kood")});
        }
    }
}

TEST_F(OtsijaLaduTest, ItemChosenInTheListComesBackWithItsUnitAndPackage) {
    pickerAnswer = {QStringLiteral("4740000000017"), QStringLiteral("Pliiatsikarp (12 tk)"),
                    QStringLiteral("karp"), QStringLiteral("KARP")};
    const LookupRequest ambiguous = lookup(9, QStringLiteral("4740000000017"));
    EXPECT_EQ(ambiguous.result, QStringLiteral("4740000000017"));
    EXPECT_EQ(ambiguous.extra1, QStringLiteral("karp"));
    EXPECT_EQ(ambiguous.extra2, QStringLiteral("KARP"));
    // The list asked for at once, and kind -9 with a list of its own.
    pickerCalls.clear();
    lookup(9, QStringLiteral("vihik"), true);
    lookup(-9, QStringLiteral("vihik"), true);
    EXPECT_EQ(pickerCalls, (QStringList{QStringLiteral("vihik"), QStringLiteral("vihik:eraldi")}));
}

TEST_F(OtsijaLaduTest, ItemMatchKeepsTheBaseItemMode) {
    exec({QStringLiteral("UPDATE ARTIKKEL SET BAASARTIKKEL = 1 WHERE ART_ID = 'MARKER'")});
    zq::db::Transaction& tr = zq().trBaasAndmed();
    EXPECT_EQ(otsija->MatchArtikkel(QStringLiteral("marker"), tr, nullptr, 0), QStringLiteral("MARKER"));
    EXPECT_EQ(otsija->MatchArtikkel(QStringLiteral("marker"), tr, nullptr, 2), QStringLiteral("MARKER"));
    EXPECT_EQ(otsija->MatchArtikkel(QStringLiteral("marker"), tr, nullptr, 1), QString());
    // A quote in the text is only a character of the searched name.
    EXPECT_EQ(otsija->MatchArtikkel(QStringLiteral("O'Brien"), tr, nullptr, 0), QString());
}

// Kind 14: a partner named exactly (or by its id) is taken without the
// list; anything else goes to the partner list.
TEST_F(OtsijaLaduTest, PartnersByNameAndId) {
    QStringList partnerPicks;
    otsija->setPicker(QStringLiteral("PickPartner"), [&](LookupRequest& r, const QString&) {
        partnerPicks << r.searchText;
        return QString();
    });
    const QString id =
        value(QStringLiteral("SELECT MIN(PART_ID) FROM PARTNER WHERE TYYP_KOOD = 1")).toString();
    const QString nimi =
        value(QStringLiteral("SELECT NIMI FROM PARTNER WHERE PART_ID = :ID"), {{QStringLiteral("ID"), id}})
            .toString()
            .trimmed();
    EXPECT_EQ(lookup(14, nimi.toLower()).result, id);
    EXPECT_EQ(lookup(14, id).result, id);
    EXPECT_TRUE(partnerPicks.isEmpty());
    // Two partners of one name are ambiguous; an unknown name finds none.
    exec({QStringLiteral("INSERT INTO PARTNER (PART_ID, TYYP_KOOD, NIMI) VALUES (9001, 1, 'Kaksik OÜ')"),
          QStringLiteral("INSERT INTO PARTNER (PART_ID, TYYP_KOOD, NIMI) VALUES (9002, 1, 'Kaksik OÜ')")});
    EXPECT_EQ(lookup(14, QStringLiteral("Kaksik OÜ")).result, QString());
    EXPECT_EQ(lookup(14, QStringLiteral("Keegi Teine")).result, QString());
    EXPECT_EQ(partnerPicks, (QStringList{QStringLiteral("Kaksik OÜ"), QStringLiteral("Keegi Teine")}));
}

// Kinds 8 and 20: the own warehouses and delivery terms in a pick list, a
// typed id located, a name narrowing the warehouses.
TEST_F(OtsijaLaduTest, OwnWarehousesAndDeliveryTerms) {
    LookupRequest r = lookup(8, QStringLiteral("1"));
    EXPECT_EQ(r.result, QStringLiteral("1"));
    EXPECT_EQ(r.name, QStringLiteral("Põhiladu"));
    r = lookup(8, QStringLiteral("põhi"));
    EXPECT_EQ(r.result, QStringLiteral("1"));
    EXPECT_EQ(lookup(8, QStringLiteral("Kõrvalladu")).result, QString());
    EXPECT_EQ(lookup(8, QStringLiteral("7")).result, QString());
    r = lookup(20, QStringLiteral("2"));
    EXPECT_EQ(r.result, QStringLiteral("2"));
    EXPECT_EQ(r.name, QStringLiteral("Tehasest"));
    EXPECT_EQ(simpleCalls.first(), QStringLiteral("Oma laod|1"));
}

// Kind 78 goes to the payment-term list with the partner and the current id.
TEST_F(OtsijaLaduTest, PaymentTermsGoToTheirList) {
    QString asked;
    otsija->setPicker(QStringLiteral("ChooseMakseTingimus"), [&](LookupRequest& r, const QString& partner) {
        asked = r.searchText + u'|' + partner + u'|' + QString::number(r.contextId);
        r.name = QStringLiteral("30 päeva");
        return QStringLiteral("3");
    });
    LookupRequest r;
    r.kind = 78;
    r.searchText = QStringLiteral("päeva");
    r.detail = QStringLiteral("21");
    r.contextId = 3;
    EXPECT_EQ(otsija->LookupByKind(r), QStringLiteral("3"));
    EXPECT_EQ(r.name, QStringLiteral("30 päeva"));
    EXPECT_EQ(asked, QStringLiteral("päeva|21|3"));
}

// The kinds whose registers come later answer as a cancelled picker until
// a register installs theirs.
TEST_F(OtsijaLaduTest, KindsWithoutTheirRegisterAnswerEmpty) {
    for (int kind : {11, 16, 19, 70, 92, 94, 95, 99, 100, 110, 111, 112, 113, 116, 117}) {
        SCOPED_TRACE(kind);
        EXPECT_FALSE(otsija->KindAvailable(kind));
        EXPECT_EQ(lookup(kind, QStringLiteral("1")).result, QString());
    }
    // The item groups have a simple list of their own; a picker the item
    // register installs takes their place.
    for (int kind : {8, 10, 13, 15, 20})
        EXPECT_TRUE(otsija->KindAvailable(kind));
    otsija->setPicker(QStringLiteral("ChooseArtGrupp"), [](LookupRequest& r, const QString&) {
        r.name = QStringLiteral("Kontor");
        return QStringLiteral("5");
    });
    EXPECT_TRUE(otsija->KindAvailable(10));
    EXPECT_EQ(lookup(10, QStringLiteral("kon")).result, QStringLiteral("5"));
    // A kind the warehouse broker does not know goes to the base.
    EXPECT_EQ(TdmOtsijaLadu::KindOperation(58), QString());
}

// Cash boxes and sales agents have their own pick lists: a cash box's id or
// whole name is taken without one, any other text opens it (digits located,
// other text narrowing the names); the operation the cash documents ask
// for answers too.
TEST_F(OtsijaLaduTest, CashBoxesAndAgentsArePickedFromTheirLists) {
    struct Case {
        int kind;
        const char* text;
        bool forceList;
        const char* key;
        const char* name;
        const char* list; // the simple list's caption and located value; nullptr: none
    };
    const Case cases[] = {
        {13, "1", false, "1", "Põhikassa", nullptr},
        {13, "Kaupluse kassa", false, "2", "Kaupluse kassa", nullptr},
        {13, "kassa", false, "2", "Kaupluse kassa", "Oma kassad|"},
        {13, "1", true, "1", "Põhikassa", "Oma kassad|1"},
        {15, "20", false, "20", "Demo Müügiagent", "Agendid|20"},
        {15, "müügi", false, "20", "Demo Müügiagent", "Agendid|"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        simpleCalls.clear();
        const LookupRequest r = lookup(c.kind, QString::fromUtf8(c.text), c.forceList);
        EXPECT_EQ(r.result, QString::fromLatin1(c.key));
        EXPECT_EQ(r.name.trimmed(), QString::fromUtf8(c.name));
        EXPECT_EQ(simpleCalls, c.list ? QStringList{QString::fromUtf8(c.list)} : QStringList());
    }
    LookupRequest cash;
    cash.searchText = QStringLiteral("2");
    EXPECT_EQ(otsija->Pick(QStringLiteral("ChooseOmaKassa"), cash), QStringLiteral("2"));
}

TEST_F(OtsijaLaduTest, ReferenceNumberInUse) {
    EXPECT_FALSE(otsija->FindByViitenumber(QStringLiteral("77001")));
    exec({QStringLiteral("UPDATE PARTNER SET VIITENUMBER = '77001' WHERE PART_ID = 21")});
    EXPECT_TRUE(otsija->FindByViitenumber(QStringLiteral("77001")));
    EXPECT_FALSE(otsija->FindByViitenumber(QStringLiteral("77002")));
}

// The newest version of a document by its number and type, its type codes
// by head id, and the history answered at once for the newest version.
TEST_F(OtsijaLaduTest, StockDocumentVersions) {
    zq::posting::TDokDescSets sets(sysCentral, sysFirma);
    sets.LoadDokTypes(false);
    zq::posting::LDokFullDesc* desc = sets.findStock(QStringLiteral("SL"), QStringLiteral("SL"));
    ASSERT_NE(desc, nullptr);
    zq::stockdocs::TdmLDokDesktop engine(zq(), *otsija);
    engine.SelectTehLiik(*desc);
    const int id = engine.CreateDok(0, QString());
    ASSERT_GT(id, 0);
    engine.CloseDok();
    const int dokNr = value(QStringLiteral("SELECT DOK_NR FROM L_DOK_HEAD WHERE L_DOK_HEAD_ID = :ID"),
                            {{QStringLiteral("ID"), id}})
                          .toInt();
    int versioon = -1, state = -1;
    EXPECT_EQ(otsija->FindLDokByNr(dokNr, QStringLiteral("SL"), &versioon, &state), id);
    EXPECT_EQ(versioon, 1);
    EXPECT_EQ(state, 5);
    EXPECT_EQ(otsija->FindLDokByNr(dokNr, QStringLiteral("MYA")), 0);
    EXPECT_EQ(otsija->FindLDokByNr(dokNr + 1000, QStringLiteral("SL")), 0);
    QString tyyp, liik;
    EXPECT_TRUE(otsija->GetLDokTyyp(id, tyyp, liik));
    EXPECT_EQ(tyyp + u'/' + liik, QStringLiteral("SL/SL"));
    EXPECT_FALSE(otsija->GetLDokTyyp(id + 1000, tyyp, liik));
    zq::db::Transaction tr(sysFirma, {zq::db::Isolation::ReadCommitted, true});
    EXPECT_EQ(otsija->ChooseLDokVersion(id, tr, true, &versioon), id);
    EXPECT_TRUE(simpleCalls.isEmpty());
    EXPECT_EQ(otsija->ChooseLDokVersion(id, tr, false), id);
    EXPECT_EQ(simpleCalls, QStringList{QStringLiteral("Laodokumendi ajalugu|") + QString::number(id)});
}

// Kind 16 goes to the price lists' window, always read-only: a current id is
// located, without one the text narrows the names; without the window
// nothing is chosen.
TEST_F(OtsijaLaduTest, PriceListsArePickedReadOnly) {
    EXPECT_EQ(lookup(16, QStringLiteral("Jae")).result, QString());
    QStringList asked;
    otsija->setPicker(QStringLiteral("ChooseHinnakiri"), [&asked](LookupRequest& r, const QString& argument) {
        asked << QStringLiteral("%1|%2|%3").arg(argument, r.searchText).arg(r.contextId);
        r.name = QStringLiteral("Jaehinnad - EUR");
        return QStringLiteral(" 1 ");
    });
    EXPECT_TRUE(otsija->KindAvailable(16));
    const struct {
        const char* text;
        int currentId;
        const char* asked;
    } cases[] = {
        {" Jae ", 0, "ReadOnly|Jae|0"},
        {"Jae", 2, "ReadOnly||2"},
        {"", 0, "ReadOnly||0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.asked);
        asked.clear();
        LookupRequest r;
        r.kind = 16;
        r.searchText = QString::fromLatin1(c.text);
        r.contextId = c.currentId;
        otsija->LookupByKind(r);
        EXPECT_EQ(r.result, QStringLiteral("1"));
        EXPECT_EQ(r.name, QStringLiteral("Jaehinnad - EUR"));
        EXPECT_EQ(asked, QStringList{QString::fromLatin1(c.asked)});
    }
}

// The prices of an item: its base price first (also without one), then
// the default list and the list replacing it, the discount list, another
// list, then the partners' special prices; lists ended before today, rows
// and special prices without a price and expired special prices are left out.
TEST_F(OtsijaLaduTest, TheItemsPricesByType) {
    exec(
        {QStringLiteral("INSERT INTO ARTIKKEL (ART_ID, NIMI, YHIK, MYYGI_HIND) VALUES ('HINNAD', 'Hinnatav', "
                        "'tk', 3)"),
         QStringLiteral("INSERT INTO HK_PAIS (HK_ID, NIMI, VAL_KOOD) VALUES (61, 'Üld uus', 'EUR')"),
         QStringLiteral("INSERT INTO HK_PAIS (HK_ID, NIMI, VAL_KOOD, KASUTA_VAIKIMISI, ASENDUS_HK_ID, "
                        "ASENDUS_HK_ALATES) VALUES (60, 'Üld', 'EUR', 1, 61, CURRENT_DATE + 30)"),
         QStringLiteral("INSERT INTO HK_PAIS (HK_ID, NIMI, VAL_KOOD, VAIKIMISI_SOODUS) VALUES (62, 'Soodus', "
                        "'EUR', 1)"),
         QStringLiteral(
             "INSERT INTO HK_PAIS (HK_ID, NIMI, VAL_KOOD, HK_KASUTUSEL_KUNI) VALUES (63, 'Lõppenud', "
             "'EUR', CURRENT_DATE - 1)"),
         QStringLiteral("INSERT INTO HK_PAIS (HK_ID, NIMI, VAL_KOOD) VALUES (64, 'Muu', 'EUR')"),
         QStringLiteral("INSERT INTO HK_PAIS (HK_ID, NIMI, VAL_KOOD) VALUES (65, 'Tühi', 'EUR')"),
         QStringLiteral("INSERT INTO HK_RIDA (HK_ID, ART_ID, HIND, HK_KIR_ID) SELECT HK_ID, 'HINNAD', "
                        "IIF(HK_ID = 65, NULL, HK_ID / 10.0), 1 FROM HK_PAIS WHERE HK_ID BETWEEN 60 AND 65"),
         QStringLiteral(
             "INSERT INTO PART_ART_ERIHIND (PA_AR_ER_ID, PART_ID, ART_ID, VAL_KOOD, HIND, SOODUSTUS, "
             "KEHTIV_KUNI) VALUES (801, 1, 'HINNAD', 'EUR', 5.5, NULL, NULL)"),
         QStringLiteral(
             "INSERT INTO PART_ART_ERIHIND (PA_AR_ER_ID, PART_ID, ART_ID, VAL_KOOD, HIND, SOODUSTUS, "
             "KEHTIV_KUNI) VALUES (802, 1, 'HINNAD', NULL, NULL, 10, NULL)"),
         QStringLiteral(
             "INSERT INTO PART_ART_ERIHIND (PA_AR_ER_ID, PART_ID, ART_ID, VAL_KOOD, HIND, SOODUSTUS, "
             "KEHTIV_KUNI) VALUES (803, 1, 'HINNAD', 'EUR', 4, NULL, CURRENT_DATE - 1)")});
    QStringList shown;
    otsija->SimplePickList = [&shown](const zq::lookup::TSimplePickRequest& request, QString&, QString&) {
        shown << request.caption + u'|' + request.keyField;
        zq::db::DataSet& ds = *request.dataSet;
        const auto price = [&ds](const char* name) {
            const zq::db::Field& f = ds.fieldByName(QLatin1String(name));
            return f.isNull() ? QString() : f.asDecimal().toString();
        };
        for (ds.first(); !ds.eof(); ds.next())
            shown << ds.fieldByName(QStringLiteral("TYYP")).displayText() + u'|' +
                         ds.value(QStringLiteral("NIMI")).toString().trimmed() + u'|' + price("HIND") + u'|' +
                         price("HIND_PVAL");
        return false;
    };
    otsija->ShowArtHinnad(QStringLiteral(" HINNAD "), nullptr);
    const QString partner =
        value(QStringLiteral("SELECT TRIM(FULL_NAME) FROM PARTNER WHERE PART_ID = 1")).toString();
    EXPECT_EQ(shown, (QStringList{
                         QStringLiteral("Artikli 'HINNAD' hinnad|"), QStringLiteral("Baashind|Baashind||"),
                         QStringLiteral("Vaikimisi hinnakiri|Üld|6.0000|6.0000"),
                         QStringLiteral("Vaikimisi hinnakiri|Üld uus|6.1000|6.1000"),
                         QStringLiteral("Soodushinnakiri|Soodus|6.2000|6.2000"),
                         QStringLiteral("Hinnakiri|Muu|6.4000|6.4000"),
                         QStringLiteral("Partneri erihind|") + partner + QStringLiteral("|5.5000|5.5000")}));
    EXPECT_EQ(otsija->HinnadArtId, QStringLiteral("HINNAD"));
    EXPECT_EQ(TdmOtsijaLadu::ArtHinnadTyyp(QVariant(7)), QStringLiteral("7"));
    EXPECT_EQ(TdmOtsijaLadu::ArtHinnadTyyp(QVariant()), QString());
}

// The replacing list from the first day of its replacement, one step, and
// nothing for a list without one.
TEST_F(OtsijaLaduTest, TheReplacingPriceList) {
    exec({QStringLiteral("INSERT INTO HK_PAIS (HK_ID, NIMI, VAL_KOOD) VALUES (72, 'C', 'EUR')"),
          QStringLiteral(
              "INSERT INTO HK_PAIS (HK_ID, NIMI, VAL_KOOD, ASENDUS_HK_ID, ASENDUS_HK_ALATES) VALUES "
              "(71, 'B', 'EUR', 72, DATE '2026-04-01')"),
          QStringLiteral(
              "INSERT INTO HK_PAIS (HK_ID, NIMI, VAL_KOOD, ASENDUS_HK_ID, ASENDUS_HK_ALATES) VALUES "
              "(70, 'A', 'EUR', 71, DATE '2026-03-01')")});
    const struct {
        int hk;
        QDate date;
        int asendus;
    } cases[] = {
        {70, {2026, 2, 28}, 0}, {70, {2026, 3, 1}, 71}, {70, {2026, 5, 1}, 71}, {71, {2026, 5, 1}, 72},
        {72, {2026, 5, 1}, 0},  {99, {2026, 5, 1}, 0},  {70, QDate(), 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(otsija->GetAsendusHinnakiri(c.hk, nullptr, c.date), c.asendus)
            << c.hk << " " << c.date.toString().toStdString();
}

// A row's document by its id and by its row number, the order a document
// was made from, the last sendings of a document, the partner's order flags
// and the cash desk's name; each answers 0, false or empty for a missing row.
TEST_F(OtsijaLaduTest, RowsOrdersSendingsAndFlags) {
    exec({QStringLiteral(
              "INSERT INTO L_DOK_HEAD (L_DOK_HEAD_ID, DOK_NR, DOK_TYYP_KOOD, VERSIOON, STATE, "
              "TEH_LIIK_KOOD, DOK_KUUP, PART_ID, VAL_KOOD, LAHTE_LADU, DOK_TEG_NR, DOK_TEG_NIMI) VALUES "
              "(9001, 9001, 'MTE', 1, 5, 'MTE', DATE '2026-02-01', 1, 'EUR', 1, ' T-1 ', ' Tellimus ')"),
          QStringLiteral(
              "INSERT INTO L_DOK_HEAD (L_DOK_HEAD_ID, DOK_NR, DOK_TYYP_KOOD, VERSIOON, STATE, "
              "TEH_LIIK_KOOD, DOK_KUUP, PART_ID, VAL_KOOD, LAHTE_LADU, ALUSDOK_ID, ALUSDOK_KLASS) VALUES "
              "(9002, 9002, 'MYA', 1, 5, 'MYA', DATE '2026-02-03', 1, 'EUR', 1, 9001, 2)"),
          QStringLiteral(
              "INSERT INTO L_DOK_HEAD (L_DOK_HEAD_ID, DOK_NR, DOK_TYYP_KOOD, VERSIOON, STATE, "
              "TEH_LIIK_KOOD, DOK_KUUP, PART_ID, VAL_KOOD, LAHTE_LADU, ALUSDOK_ID, ALUSDOK_KLASS) VALUES "
              "(9003, 9003, 'MYA', 1, 5, 'MYA', DATE '2026-02-03', 1, 'EUR', 1, 9001, 1)"),
          QStringLiteral(
              "INSERT INTO L_DOK_READ (L_DOK_READ_ID, L_DOK_HEAD_ID, REA_NR, ART_ID, KOGUS, HIND_VAL, "
              "STATE, MUUDAB_LADU, DOK_KUUP, PART_ID, LAHTE_LADU, L_DOK_REA_NUM) VALUES "
              "(9001, 9001, 1, 'PLIIATS', 1, 1, 5, 0, DATE '2026-02-01', 1, 1, 7001)"),
          QStringLiteral(
              "INSERT INTO L_DOK_READ (L_DOK_READ_ID, L_DOK_HEAD_ID, REA_NR, ART_ID, KOGUS, HIND_VAL, "
              "STATE, MUUDAB_LADU, DOK_KUUP, PART_ID, LAHTE_LADU, L_DOK_REA_NUM) VALUES "
              "(9002, 9002, 1, 'PLIIATS', 1, 1, 5, 0, DATE '2026-02-03', 1, 1, 7002)"),
          QStringLiteral("UPDATE L_DOK_READ SET STATE = 4 WHERE L_DOK_READ_ID = 9001"),
          QStringLiteral("INSERT INTO L_DOK_LOG (L_DOK_HEAD_ID, TOIMING, STAATUS, SELGITUS) VALUES "
                         "(9002, 1, 1, 'vana@demo.ee')"),
          QStringLiteral("INSERT INTO L_DOK_LOG (L_DOK_HEAD_ID, TOIMING, STAATUS, SELGITUS) VALUES "
                         "(9002, 1, NULL, 'uus@demo.ee')"),
          QStringLiteral("INSERT INTO L_DOK_LOG (L_DOK_HEAD_ID, TOIMING, STAATUS, SELGITUS) VALUES "
                         "(9002, 1, 0, 'nurjus@demo.ee')"),
          QStringLiteral("INSERT INTO L_DOK_LOG (L_DOK_HEAD_ID, TOIMING, STAATUS) VALUES (9002, 11, NULL)"),
          QStringLiteral("INSERT INTO L_DOK_LOG (L_DOK_HEAD_ID, TOIMING, STAATUS) VALUES (9001, 7, 0)"),
          QStringLiteral("INSERT INTO L_DOK_LOG (L_DOK_HEAD_ID, TOIMING, STAATUS) VALUES (9001, 2, 1)"),
          QStringLiteral(
              "UPDATE PARTNER SET TELL_TARNETAHTAEG_TAPNE = 1, EDI_ARVEKUUP_VVK_STL = 3 WHERE PART_ID = 1")});

    // Rows: by number (valid rows only) and by id.
    const struct {
        int reaNum;
        int dokNr, readId, headId;
    } byNum[] = {{7001, 9001, 9001, 9001}, {7002, 0, -1, -1}, {0, 0, -1, -1}};
    for (const auto& c : byNum) {
        int readId = -1, headId = -1;
        EXPECT_EQ(otsija->GetLDokReaNumInfo(c.reaNum, nullptr, &readId, &headId), c.dokNr) << c.reaNum;
        EXPECT_EQ(readId, c.readId) << c.reaNum;
        EXPECT_EQ(headId, c.headId) << c.reaNum;
    }
    TdmOtsijaLadu::TLDokReaPaiseInfo info;
    EXPECT_EQ(otsija->GetLDokReaPaiseInfo(9001, nullptr, &info), 9001);
    EXPECT_EQ(QStringLiteral("%1|%2|%3").arg(info.LDokHeadId).arg(info.DokTegNr, info.DokTegNimi),
              QStringLiteral("9001|T-1|Tellimus"));
    EXPECT_EQ(otsija->GetLDokReaPaiseInfo(0, nullptr), 0);
    EXPECT_EQ(otsija->GetLDokReaPaiseInfo(99999, nullptr), 0);
    EXPECT_EQ(otsija->GetLDokReaNum(9002, nullptr), 7002);
    EXPECT_EQ(otsija->GetLDokReaNum(99999, nullptr), 0);

    // The base order: only a stock document's.
    int tellOpt = -1;
    QDate kuup;
    EXPECT_EQ(otsija->GetAlusTellimus(9002, nullptr, &tellOpt, &kuup), 9001);
    EXPECT_EQ(tellOpt, 1);
    EXPECT_EQ(kuup, QDate(2026, 2, 1));
    tellOpt = -1;
    EXPECT_EQ(otsija->GetAlusTellimus(9003, nullptr, &tellOpt), 0);
    EXPECT_EQ(otsija->GetAlusTellimus(9001, nullptr, &tellOpt), 0);
    EXPECT_EQ(tellOpt, -1) << "outputs untouched";

    // Sendings: the newest successful e-mail; an e-invoice sending only
    // when it succeeded or has no status.
    QString selgitus;
    QDateTime aeg;
    EXPECT_TRUE(otsija->GetViimaneEmail(9002, nullptr, &selgitus, &aeg));
    EXPECT_EQ(selgitus, QStringLiteral("uus@demo.ee"));
    EXPECT_TRUE(aeg.isValid());
    EXPECT_FALSE(otsija->GetViimaneEmail(9001, nullptr));
    EXPECT_TRUE(otsija->GetViimaneEArveSaatmine(9002, nullptr));
    EXPECT_FALSE(otsija->GetViimaneEArveSaatmine(9001, nullptr));

    // The partner's flags.
    const struct {
        int part;
        bool tapne;
        int stl;
    } flags[] = {{1, true, 3}, {0, false, 0}, {99999, false, 0}};
    for (const auto& c : flags) {
        EXPECT_EQ(otsija->GetTellTarnetahtaegTapne(c.part, nullptr), c.tapne) << c.part;
        EXPECT_EQ(otsija->GetEdiArvekuupVvkStl(c.part, nullptr), c.stl) << c.part;
    }

    // The cash desk's name.
    QString nimi = QStringLiteral("x");
    EXPECT_TRUE(otsija->GetKassaNimi(1, nullptr, nimi));
    EXPECT_EQ(nimi, QStringLiteral("Põhikassa"));
    EXPECT_FALSE(otsija->GetKassaNimi(999, nullptr, nimi));
    EXPECT_EQ(nimi, QString());
    zq::db::MemDataSet ds;
    ds.addField(QStringLiteral("KASSA_ID"), zq::db::FieldType::Integer);
    ds.addField(QStringLiteral("KASSA_NIMI"), zq::db::FieldType::VarChar, 100);
    ds.open();
    ds.append();
    zq::db::Field& id = ds.fieldByName(QStringLiteral("KASSA_ID"));
    zq::db::Field& name = ds.fieldByName(QStringLiteral("KASSA_NIMI"));
    const struct {
        QVariant id;
        const char* name;
    } fills[] = {{1, "Põhikassa"}, {999, ""}, {QVariant(), ""}};
    for (const auto& c : fills) {
        name.setValue(QStringLiteral("vana"));
        id.setValue(c.id);
        otsija->FillKassaNimi(id, name);
        EXPECT_EQ(name.asString(), QString::fromUtf8(c.name)) << c.id.toString().toStdString();
    }
}

// The problem documents' list: nothing chosen without it (-1); the chosen
// head id and the document key from it.
TEST_F(OtsijaLaduTest, ProblemDocuments) {
    EXPECT_EQ(otsija->ChooseProbleemneDok(101), -1);
    QString asked;
    otsija->setPicker(QStringLiteral("ChooseProbleemneDok"),
                      [&asked](LookupRequest& r, const QString& argument) {
                          asked = argument;
                          r.name = QStringLiteral("MYA 12");
                          return QStringLiteral("12");
                      });
    QString dokKey;
    EXPECT_EQ(otsija->ChooseProbleemneDok(101, &dokKey), 12);
    EXPECT_EQ(asked, QStringLiteral("101"));
    EXPECT_EQ(dokKey, QStringLiteral("MYA 12"));
}

} // namespace
} // namespace zq::test
