// The warehouse lookup broker on the demo company: the kinds it answers by
// code and by name (found, ambiguous, not found), the kinds waiting for
// their registers, reference numbers and stock-document versions.
#include "tests/ledger/ladumaindata/ladumaindata_fixture.h"
#include "ui/framework/lookup_request.h"
#include "warehouse/maindata/otsijaladu.h"
#include "warehouse/stockdocs/dmldokdesktop.h"
#include "warehouse/stockdocs/dokdescsets.h"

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
    zq::stockdocs::TDokDescSets sets(sysCentral, sysFirma);
    sets.LoadDokTypes(false);
    zq::stockdocs::LDokFullDesc* desc = sets.findStock(QStringLiteral("SL"), QStringLiteral("SL"));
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

} // namespace
} // namespace zq::test
