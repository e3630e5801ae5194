#include "ui/lookup/otsija.h"

#include "core/db/memdataset.h"
#include "core/db/query.h"
#include "core/db/querydataset.h"
#include "core/db/transaction.h"
#include "tests/ledger/maindata/test_zqmaindata_fixture.h"

#include <gtest/gtest.h>

using namespace zq::test;
using namespace zq::ledger;
using namespace zq::lookup;
using zq::ui::LookupRequest;

namespace {

// The field lookup table needs no database: a broker over a module that has
// logged nobody in.
class FieldTableTest : public ::testing::Test {
protected:
    TdmZQMainData mainData{nullptr, TZQProgram::Finance};
    TdmOtsija broker{mainData};
};

struct FieldCase {
    const char* name;
    bool found;
    int kind;
    const char* keyField;
    const char* nameField;
    bool isNameField;
    const char* contextValue; // as the table leaves it, the caller passing "7"
};

TEST_F(FieldTableTest, EachNameSelectsItsEntry) {
    const FieldCase cases[] = {
        {"YHIK", false, 0, "", "", false, "7"}, // only an extra field
        {"VAL_NIMI", true, 4, "VAL_KOOD", "VAL_NIMI", true, "7"},
        {"VAL_KOOD", true, 4, "VAL_KOOD", "VAL_NIMI", false, "7"},
        {"LISAKULU_KONTO", true, 1, "LISAKULU_KONTO", "", false, "7"},
        {"KM_KOOD", true, 12, "KM_ID", "KM_KOOD", true, "1"},
        {"KM_ID", true, 12, "KM_ID", "KM_KOOD", false, "0"},
        {"AMET_ID", true, 21, "AMET_KOOD", "AMET_NIMI", false, "7"},
        {"HULGI_PAK_KOOD", true, 110, "HULGI_PAK_KOOD", "HULGI_PAK_NIMI", false, "7"},
        {"PANGA_NIMI", true, 53, "PANK_ID", "PANGA_NIMI", true, "7"},
        {"AMORT_TEH_LIIK", true, 56, "AMORT_TEH_LIIK", "", false, "4"},
        {"val_nimi", false, 0, "", "", false, "7"}, // the caller upper-cases
    };
    for (const FieldCase& c : cases) {
        TFieldLookup lookup;
        lookup.contextValue = QStringLiteral("7");
        lookup.detailField = QStringLiteral("MINU_DETAIL");
        lookup.contextField = QStringLiteral("VANA"); // cleared on entry
        EXPECT_EQ(broker.GetFieldLookup(QString::fromLatin1(c.name), lookup), c.found) << c.name;
        EXPECT_EQ(lookup.kind, c.kind) << c.name;
        EXPECT_EQ(lookup.keyField, QString::fromLatin1(c.keyField)) << c.name;
        EXPECT_EQ(lookup.nameField, QString::fromLatin1(c.nameField)) << c.name;
        EXPECT_EQ(lookup.isNameField, c.isNameField) << c.name;
        EXPECT_EQ(lookup.contextValue, QString::fromLatin1(c.contextValue)) << c.name;
        EXPECT_EQ(lookup.detailField, QStringLiteral("MINU_DETAIL")) << c.name;
        if (!c.found) {
            EXPECT_TRUE(lookup.contextField.isEmpty()) << c.name;
        }
    }
    TFieldLookup item;
    ASSERT_TRUE(broker.GetFieldLookup(QStringLiteral("ART_NIMI"), item));
    EXPECT_EQ(item.extraFields[0], QStringLiteral("YHIK"));
    EXPECT_EQ(item.extraFields[1], QStringLiteral("HULGI_PAK_KOOD"));
    TFieldLookup payment;
    ASSERT_TRUE(broker.GetFieldLookup(QStringLiteral("MAKSE_T_ID"), payment));
    EXPECT_EQ(payment.detailField, QStringLiteral("PART_ID"));
    EXPECT_EQ(payment.contextField, QStringLiteral("MAKSE_T_ID"));
}

TEST_F(FieldTableTest, TheFixedAssetsProgramKnowsNoOwnCountryAndExtendsTransactionTypes) {
    TdmOtsija assets(mainData, TdmOtsija::Program::FixedAssets);
    TFieldLookup lookup;
    EXPECT_FALSE(assets.GetFieldLookup(QStringLiteral("OMA_RIIGI_KOOD"), lookup));
    ASSERT_TRUE(assets.GetFieldLookup(QStringLiteral("TEH_LIIK_KOOD"), lookup));
    EXPECT_EQ(lookup.extraFields[0], QStringLiteral("PVK_KOOD_GR"));
    EXPECT_EQ(lookup.contextField, QStringLiteral("PV_AKTI_LIIK"));
    // The last broker made is the one installed; the first stays usable.
    EXPECT_TRUE(broker.GetFieldLookup(QStringLiteral("OMA_RIIGI_KOOD"), lookup));
}

// A picker that records what it was asked and answers as told.
struct RecordedPick {
    QString operation, argument, searchText;
    int contextId = 0;
};

class BrokerTest : public ZQMainDataTest {
protected:
    TdmOtsija& broker(TdmOtsija::Program program = TdmOtsija::Program::Finance) {
        zqOpenDemo();
        otsija = std::make_unique<TdmOtsija>(zq(), program);
        return *otsija;
    }
    void record(TdmOtsija& b, const QString& operation, const QString& recordKey, const QString& name = {},
                int newContext = 0) {
        b.setPicker(operation,
                    [this, operation, recordKey, name, newContext](LookupRequest& r, const QString& arg) {
                        picks.push_back({operation, arg, r.searchText, r.contextId});
                        if (!name.isEmpty())
                            r.name = name;
                        if (newContext)
                            r.contextId = newContext;
                        return recordKey;
                    });
    }
    void TearDown() override {
        otsija.reset();
        ZQMainDataTest::TearDown();
    }
    std::unique_ptr<TdmOtsija> otsija;
    std::vector<RecordedPick> picks;
};

TEST_F(BrokerTest, KindsGoToTheirPickersInTheProgramsThatHaveThem) {
    TdmOtsija& b = broker();
    for (const char* op : {"PickKonto", "PickAllkonto", "PickAllkontoOtsing", "PickValuuta", "FindValuuta",
                           "PickAmet", "PickPartnerFin", "PickPartner", "PickKMMaar", "FindKMMaar",
                           "PickKontaktisik", "PickPartneriKontakt", "PickLaoKoht", "PickPohivara"})
        record(b, QString::fromLatin1(op), QStringLiteral(" K1 "));
    struct Case {
        int kind;
        int contextId;
        bool forceList;
        const char* operation; // nullptr: no picker runs, the key is empty
        const char* argument;
    };
    const Case cases[] = {
        {3, 0, false, nullptr, ""},
        {30, 0, false, nullptr, ""},
        {1, 0, false, "PickKonto", ""},
        {2, -1, false, "PickAllkontoOtsing", ""},
        {2, 4000, false, "PickAllkonto", "4000"},
        {4, 0, true, "PickValuuta", ""},
        {4, 0, false, "FindValuuta", ""},
        {12, 1, false, "FindKMMaar", "1"},
        {12, 0, true, "PickKMMaar", "0"},
        {14, 0, false, "PickPartnerFin", ""},
        {17, 0, false, "PickKontaktisik", ""},
        {17, 5, false, "PickPartneriKontakt", ""},
        {21, 0, false, "PickAmet", ""},
        {67, 0, false, nullptr, ""},  // fixed assets only
        {118, 0, false, nullptr, ""}, // warehouse and fixed assets only
        {5, 0, false, nullptr, ""},   // the reference list has no picker yet: as cancelled
    };
    for (const Case& c : cases) {
        picks.clear();
        LookupRequest r;
        r.kind = c.kind;
        r.searchText = QStringLiteral("otsi");
        r.contextId = c.contextId;
        r.forceList = c.forceList;
        const QString chosen = b.LookupByKind(r);
        if (!c.operation) {
            EXPECT_TRUE(picks.empty()) << c.kind;
            EXPECT_TRUE(chosen.isEmpty()) << c.kind;
            EXPECT_TRUE(r.name.isEmpty()) << c.kind;
            continue;
        }
        ASSERT_EQ(picks.size(), 1u) << c.kind;
        EXPECT_EQ(picks[0].operation, QString::fromLatin1(c.operation)) << c.kind;
        EXPECT_EQ(picks[0].argument, QString::fromLatin1(c.argument)) << c.kind;
        EXPECT_EQ(picks[0].searchText, QStringLiteral("otsi"));
        // The key is trimmed; a picker that gives no name names it by its key.
        EXPECT_EQ(chosen, QStringLiteral("K1")) << c.kind;
        EXPECT_EQ(r.result, QStringLiteral("K1"));
        EXPECT_EQ(r.name, QStringLiteral("K1"));
    }
}

TEST_F(BrokerTest, EachProgramAnswersItsOwnKinds) {
    TdmOtsija& warehouse = broker(TdmOtsija::Program::Warehouse);
    record(warehouse, QStringLiteral("PickAmet"), QStringLiteral("A"));
    record(warehouse, QStringLiteral("PickLaoKoht"), QStringLiteral("L"));
    LookupRequest occupation;
    occupation.kind = 21;
    EXPECT_TRUE(warehouse.LookupByKind(occupation).isEmpty());
    LookupRequest location;
    location.kind = 119;
    EXPECT_EQ(warehouse.LookupByKind(location), QStringLiteral("L"));
    ASSERT_EQ(picks.size(), 1u);
    EXPECT_EQ(picks[0].argument, QStringLiteral("119")); // told which of the two kinds
    TdmOtsija assets(zq(), TdmOtsija::Program::FixedAssets);
    record(assets, QStringLiteral("PickPartner"), QStringLiteral("P"));
    record(assets, QStringLiteral("PickPartnerFin"), QStringLiteral("F"));
    LookupRequest partner;
    partner.kind = 14;
    EXPECT_EQ(assets.LookupByKind(partner), QStringLiteral("P"));
}

// The item look-up goes to the item list in the fixed-assets program only;
// the warehouse program's broker answers its items itself, and the others
// have none.
TEST_F(BrokerTest, TheItemLookUpIsRoutedInTheFixedAssetsProgram) {
    const struct {
        TdmOtsija::Program program;
        const char* key;
    } cases[] = {{TdmOtsija::Program::Finance, ""},
                 {TdmOtsija::Program::Payroll, ""},
                 {TdmOtsija::Program::Warehouse, ""},
                 {TdmOtsija::Program::FixedAssets, "VIHIK"}};
    broker();
    for (const auto& c : cases) {
        picks.clear();
        TdmOtsija b(zq(), c.program);
        record(b, QStringLiteral("PickArtikkel"), QStringLiteral("VIHIK"), QStringLiteral("Ruuduline vihik"));
        LookupRequest r;
        r.kind = 9;
        EXPECT_EQ(b.LookupByKind(r), QString::fromLatin1(c.key)) << int(c.program);
        EXPECT_EQ(picks.size(), *c.key ? 1u : 0u) << int(c.program);
        if (*c.key) {
            EXPECT_EQ(r.name, QStringLiteral("Ruuduline vihik"));
        }
    }
}

TEST_F(BrokerTest, AContextTheUserChangedComesBackAsText) {
    TdmOtsija& b = broker();
    record(b, QStringLiteral("PickPartneriKontakt"), QStringLiteral("31"), QStringLiteral("Mari"), 2);
    LookupRequest r;
    r.kind = 17;
    r.contextText = QStringLiteral("1");
    EXPECT_EQ(b.LookupByKind(r), QStringLiteral("31"));
    ASSERT_EQ(picks.size(), 1u);
    EXPECT_EQ(picks[0].contextId, 1); // the text gave the id
    EXPECT_EQ(r.contextText, QStringLiteral("2"));
    EXPECT_EQ(r.name, QStringLiteral("Mari"));
    // A text that is no number gives context 0: all contact persons.
    record(b, QStringLiteral("PickKontaktisik"), QStringLiteral("8"));
    LookupRequest all;
    all.kind = 17;
    all.contextText = QStringLiteral("ei ole arv");
    EXPECT_EQ(b.LookupByKind(all), QStringLiteral("8"));
    EXPECT_EQ(picks.back().operation, QStringLiteral("PickKontaktisik"));
    EXPECT_EQ(all.contextText, QStringLiteral("ei ole arv")); // unchanged context keeps its text
}

// Countries come from the central database's rows through the main data
// module's cache; only what names no country opens the list.
TEST_F(BrokerTest, CountriesByCodeOrNameWithoutAWindow) {
    TdmOtsija& b = broker();
    record(b, QStringLiteral("PickRiik"), QStringLiteral("DE"));
    struct Case {
        const char* text;
        bool forceList;
        const char* key;
        const char* name;
        bool listOpened;
    };
    const Case cases[] = {
        {"ee", false, "EE", "Eesti", false},    {" Lv ", false, "LV", "Läti", false},
        {"SOOME", false, "FI", "Soome", false}, {"sweden", false, "SE", "Rootsi", false},
        {"Atlantis", false, "DE", "DE", true},  {"ee", true, "DE", "DE", true},
    };
    for (const Case& c : cases) {
        picks.clear();
        LookupRequest r;
        r.kind = 58;
        r.searchText = QString::fromUtf8(c.text);
        r.forceList = c.forceList;
        EXPECT_EQ(b.LookupByKind(r), QString::fromLatin1(c.key)) << c.text;
        EXPECT_EQ(r.name, QString::fromUtf8(c.name)) << c.text;
        EXPECT_EQ(!picks.empty(), c.listOpened) << c.text;
        if (c.listOpened) {
            EXPECT_EQ(picks[0].searchText, QString::fromUtf8(c.text));
        }
    }
    // The fixed-assets program takes the text as a code only.
    TdmOtsija assets(zq(), TdmOtsija::Program::FixedAssets);
    LookupRequest byName;
    byName.kind = 58;
    byName.searchText = QStringLiteral("Soome");
    EXPECT_TRUE(assets.LookupByKind(byName).isEmpty());
}

TEST_F(BrokerTest, TheFinanceBrokerFindsNoReferenceNumberInUse) {
    TdmOtsija& b = broker();
    execAsOwner(sysFirma, {QStringLiteral("UPDATE PARTNER SET VIITENUMBER = '1234561' WHERE PART_ID = 1")});
    ASSERT_EQ(
        selectAsOwner(sysFirma, QStringLiteral("SELECT COUNT(*) FROM PARTNER WHERE VIITENUMBER = '1234561'"))
            .toInt(),
        1);
    // The warehouse broker checks partners and stock documents; the finance one never does.
    EXPECT_FALSE(b.FindByViitenumber(QStringLiteral("1234561")));
    EXPECT_FALSE(b.IsViideKasutusel(QStringLiteral("999")));
}

// Typing into a partner row's country column of a query over the company's
// own rows: the broker installed in the main data module resolves it.
TEST_F(BrokerTest, TypedCountryTextIsResolvedIntoKeyAndName) {
    TdmOtsija& b = broker();
    zq::db::Transaction tr(zq().dbFirma);
    zq::db::QueryDataSet partners(tr, QStringLiteral("SELECT PART_ID, NIMI, RIIGI_KOOD, "
                                                     "CAST(NULL AS VARCHAR(50)) AS RIIGI_NIMI "
                                                     "FROM PARTNER WHERE PART_ID = 1"));
    partners.setUpdateSql(
        {QString(), QString(),
         QStringLiteral("UPDATE PARTNER SET RIIGI_KOOD = :RIIGI_KOOD WHERE PART_ID = :OLD_PART_ID"),
         QString()});
    partners.open();
    ASSERT_EQ(partners.value(QStringLiteral("RIIGI_KOOD")).toString(), QStringLiteral("EE"));
    zq::db::Field& name = partners.fieldByName(QStringLiteral("RIIGI_NIMI"));
    zq::db::Field& code = partners.fieldByName(QStringLiteral("RIIGI_KOOD"));
    partners.edit();
    zq().SetFieldInputText(name, QStringLiteral("finland")); // through the installed broker
    EXPECT_EQ(code.asString(), QStringLiteral("FI"));
    EXPECT_EQ(name.asString(), QStringLiteral("Soome"));
    // A text that names no country leaves both as they were (no list here).
    b.CheckFieldText(code, QStringLiteral("Atlantis"), nullptr);
    EXPECT_EQ(code.asString(), QStringLiteral("FI"));
    EXPECT_EQ(name.asString(), QStringLiteral("Soome"));
    // An empty text clears the key, the name and the column.
    b.CheckFieldText(name, QString(), nullptr);
    EXPECT_TRUE(code.isNull());
    EXPECT_TRUE(name.isNull());
    partners.cancel();
    // From browse state the row is put into edit before the key is written.
    ASSERT_EQ(partners.state(), zq::db::DataSetState::Browse);
    record(b, QStringLiteral("PickRiik"), QStringLiteral("LT"), QStringLiteral("Leedu"));
    EXPECT_TRUE(b.LookupForField(&code, QString(), true, nullptr));
    EXPECT_EQ(partners.state(), zq::db::DataSetState::Edit);
    EXPECT_EQ(code.asString(), QStringLiteral("LT"));
    EXPECT_EQ(name.asString(), QStringLiteral("Leedu"));
    ASSERT_EQ(picks.size(), 1u);
    EXPECT_EQ(picks[0].searchText, QStringLiteral("EE")); // the key's own text, with the button
    partners.cancel();
    // A column the table does not know changes nothing.
    EXPECT_FALSE(
        b.LookupForField(&partners.fieldByName(QStringLiteral("NIMI")), QStringLiteral("x"), false, nullptr));
    EXPECT_EQ(partners.state(), zq::db::DataSetState::Browse);
}

TEST_F(BrokerTest, ClearingKeepsTheContextColumnAndClearsFilledExtras) {
    TdmOtsija& b = broker();
    zq::db::MemDataSet ds;
    for (const char* f : {"ISIK_ID", "ISIK_NIMI", "PART_ID"})
        ds.addField(QString::fromLatin1(f), zq::db::FieldType::VarChar, 20);
    ds.addField(QStringLiteral("PANK_ID"), zq::db::FieldType::VarChar, 20);
    ds.addField(QStringLiteral("PANGA_NIMI"), zq::db::FieldType::VarChar, 20);
    ds.addField(QStringLiteral("RIIGI_KOOD"), zq::db::FieldType::VarChar, 2);
    ds.open();
    ds.append();
    ds.setValue(QStringLiteral("ISIK_ID"), QStringLiteral("4"));
    ds.setValue(QStringLiteral("ISIK_NIMI"), QStringLiteral("Mari"));
    ds.setValue(QStringLiteral("PART_ID"), QStringLiteral("1"));
    ds.setValue(QStringLiteral("PANK_ID"), QStringLiteral("9"));
    ds.setValue(QStringLiteral("PANGA_NIMI"), QStringLiteral("Pank"));
    ds.setValue(QStringLiteral("RIIGI_KOOD"), QStringLiteral("EE"));
    b.CheckFieldText(ds.fieldByName(QStringLiteral("ISIK_NIMI")), QString(), nullptr);
    EXPECT_TRUE(ds.fieldByName(QStringLiteral("ISIK_ID")).isNull());
    EXPECT_TRUE(ds.fieldByName(QStringLiteral("ISIK_NIMI")).isNull());
    EXPECT_EQ(ds.value(QStringLiteral("PART_ID")).toString(), QStringLiteral("1"));
    b.CheckFieldText(ds.fieldByName(QStringLiteral("PANK_ID")), QString(), nullptr);
    EXPECT_TRUE(ds.fieldByName(QStringLiteral("PANGA_NIMI")).isNull());
    EXPECT_TRUE(ds.fieldByName(QStringLiteral("RIIGI_KOOD")).isNull()); // the bank's companion column
    // A picker that gives a key but no name: the name column gets the key.
    record(b, QStringLiteral("PickPank"), QStringLiteral("12"), QString(), 0);
    EXPECT_TRUE(b.LookupForField(&ds.fieldByName(QStringLiteral("PANGA_NIMI")), QStringLiteral("Swed"), false,
                                 nullptr));
    EXPECT_EQ(ds.value(QStringLiteral("PANK_ID")).toString(), QStringLiteral("12"));
    EXPECT_EQ(ds.value(QStringLiteral("PANGA_NIMI")).toString(), QStringLiteral("12"));
    EXPECT_EQ(picks.back().searchText, QStringLiteral("Swed"));
}

// A record chosen in a picker goes in through its key column's typed rules,
// as typing the key would: the rules' own look-up of the key answers the
// chosen record without a second window, and the name goes only where code
// may write it (a calculated name is the record's own).
TEST_F(BrokerTest, AChosenRecordGoesInThroughTheKeyColumnsTypedRules) {
    TdmOtsija& b = broker();
    record(b, QStringLiteral("PickPartnerFin"), QStringLiteral("3"), QStringLiteral("Saare Kala"));
    enum class Rules { None, DocumentLookup, FieldCheck };
    struct Case {
        Rules rules;
        bool calculatedName;
        const char* name;     // the name column afterwards
        const char* currency; // what the partner rules leave
    };
    const Case cases[] = {
        {Rules::None, false, "Saare Kala", ""},
        {Rules::DocumentLookup, true, "nimi 3", "USD"},
        {Rules::DocumentLookup, false, "Saare Kala", "USD"},
        {Rules::FieldCheck, false, "Saare Kala", ""},
    };
    for (const Case& c : cases) {
        picks.clear();
        zq::db::MemDataSet ds;
        zq::db::Field& keyField = ds.addField(QStringLiteral("PART_ID"), zq::db::FieldType::VarChar, 20);
        ds.addField(QStringLiteral("PART_NIMI"), zq::db::FieldType::VarChar, 50,
                    c.calculatedName ? zq::db::FieldKind::Calculated : zq::db::FieldKind::Data);
        ds.addField(QStringLiteral("VAL_KOOD"), zq::db::FieldType::VarChar, 3);
        if (c.calculatedName)
            ds.onCalcFields = [](zq::db::DataSet& d) {
                d.fieldByName(QStringLiteral("PART_NIMI"))
                    .setAsString(QStringLiteral("nimi ") + d.value(QStringLiteral("PART_ID")).toString());
            };
        int typedRuns = 0;
        if (c.rules == Rules::DocumentLookup)
            keyField.onSetText = [&b, &typedRuns](zq::db::Field& f, const QString& text) {
                ++typedRuns;
                LookupRequest r;
                r.kind = 14;
                r.searchText = text;
                const QString id = b.LookupByKind(r);
                if (!id.isEmpty())
                    f.setAsString(id);
                f.dataSet()->fieldByName(QStringLiteral("VAL_KOOD")).setAsString(QStringLiteral("USD"));
            };
        else if (c.rules == Rules::FieldCheck)
            keyField.onSetText = [&b, &typedRuns](zq::db::Field& f, const QString& text) {
                ++typedRuns;
                b.CheckFieldText(f, text, nullptr);
            };
        ds.open();
        ds.append();
        ASSERT_TRUE(b.LookupForField(&keyField, QString(), true, nullptr)) << int(c.rules);
        EXPECT_EQ(picks.size(), 1u) << "one window: " << int(c.rules);
        EXPECT_EQ(typedRuns, c.rules == Rules::None ? 0 : 1);
        EXPECT_EQ(keyField.asString(), QStringLiteral("3"));
        EXPECT_EQ(ds.value(QStringLiteral("PART_NIMI")).toString(), QString::fromUtf8(c.name))
            << int(c.rules);
        EXPECT_EQ(ds.value(QStringLiteral("VAL_KOOD")).toString(), QString::fromLatin1(c.currency));
        // Typing the key afterwards still asks the picker: the chosen record
        // answers only while it goes in.
        if (c.rules == Rules::DocumentLookup) {
            keyField.setText(QStringLiteral("5"));
            EXPECT_EQ(picks.size(), 2u);
        }
    }
}

// Where a sub-account column comes from decides which account's
// sub-accounts are offered: the row's own account, else the account of the
// row's sub-account group (the group-1 account with most sub-accounts).
TEST_F(BrokerTest, SubAccountContextComesFromTheRowOrItsGroup) {
    TdmOtsija& b = broker();
    record(b, QStringLiteral("PickAllkonto"), QStringLiteral("2"), QStringLiteral("Teine"));
    zq::db::Transaction tr(zq().dbFirma);
    zq::db::QueryDataSet links(tr, QStringLiteral("SELECT PART_ID, AKG_ID, ALLKONTO_NR, "
                                                  "CAST(NULL AS VARCHAR(100)) AS ALLKONTO_NIMI "
                                                  "FROM PART_AK_VAST WHERE PART_ID = 1"));
    links.open();
    zq::db::Field& allkonto = links.fieldByName(QStringLiteral("ALLKONTO_NR"));
    EXPECT_EQ(allkonto.origin(), QStringLiteral("\"PART_AK_VAST\".\"ALLKONTO_NR\""));
    EXPECT_TRUE(links.fieldByName(QStringLiteral("ALLKONTO_NIMI")).origin().isEmpty()); // an expression
    QString groupAccount;
    zq().GetAkgKonto(1, tr, groupAccount);
    ASSERT_FALSE(groupAccount.isEmpty());
    // Without write-back nothing is written and the answer is false.
    EXPECT_FALSE(b.LookupForField(&allkonto, QStringLiteral("2"), false, &tr, true));
    ASSERT_EQ(picks.size(), 1u);
    EXPECT_EQ(picks[0].argument, groupAccount.trimmed());

    zq::db::QueryDataSet rows(tr,
                              QStringLiteral("SELECT CAST('4000' AS VARCHAR(20)) AS KONTO_NR, ALLKONTO_NR "
                                             "FROM PART_AK_VAST WHERE PART_ID = 1"));
    rows.open();
    picks.clear();
    b.LookupForField(&rows.fieldByName(QStringLiteral("ALLKONTO_NR")), QStringLiteral("2"), false, &tr, true);
    ASSERT_EQ(picks.size(), 1u);
    EXPECT_EQ(picks[0].argument, QStringLiteral("4000"));
}

TEST_F(BrokerTest, NewGenIdDrawsTheGeneratorsNextValues) {
    TdmOtsija& b = broker();
    const qint64 first = b.NewGenID(QStringLiteral("GEN_PANGAD_ID"), 1);
    EXPECT_EQ(b.NewGenID(QStringLiteral("GEN_PANGAD_ID"), 1), first + 1);
    EXPECT_EQ(b.NewGenID(QStringLiteral("GEN_PANGAD_ID"), 0), first + 1);
    EXPECT_ANY_THROW(b.NewGenID(QStringLiteral("GEN_X; DROP TABLE PARTNER"), 1));
}

} // namespace
