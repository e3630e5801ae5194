/*
 * Checks what TdmOtsija reads about a partner or a sales agent when a document needs it. The
 * fixture adds price lists that replace one another, VAT subregions with different matching rules,
 * and partners whose addresses hit or miss those rules. One test compares the full partner data
 * case by case, one drives the name and code through calculated fields of a query, and one follows
 * an agent to its person card. They read through the shared transaction of zq(), so rows changed
 * after a read need a commit before they are read again.
 */
#include "core/db/field.h"
#include "core/db/querydataset.h"
#include "core/db/transaction.h"
#include "tests/ledger/maindata/test_zqmaindata_finance_fixture.h"
#include "ui/lookup/otsija.h"

#include <gtest/gtest.h>

using namespace zq::test;
using namespace zq::lookup;

namespace {

// What a document reads of its partner and its sales agent, over the demo
// company (partner 1 "Põhjala Puit OÜ", the agent 20 "Demo Müügiagent").
class PartnerDocumentData : public ZQFinanceTest {
protected:
    void SetUp() override {
        ZQFinanceTest::SetUp();
        // The base SetUp has to run first, because open() works on the database it prepares.
        broker = std::make_unique<TdmOtsija>(open());
        // Price lists 11 and 12 are replaced by 10, and 10 by 13; a list is inserted after the one
        // it refers to. The subregions of ES differ in their rule: 900 has a postal code pattern,
        // 901 a city, 902 neither. Partner 53 has the same postal code as 50 but an address marked
        // as not parsed, so the two differ in whether the address may be used.
        exec({QStringLiteral("INSERT INTO HK_PAIS (HK_ID, NIMI, ASENDUS_HK_ID, ASENDUS_HK_ALATES) "
                             "VALUES (13, 'Tulevane', NULL, NULL)"),
              QStringLiteral("INSERT INTO HK_PAIS (HK_ID, NIMI, ASENDUS_HK_ID, ASENDUS_HK_ALATES) "
                             "VALUES (10, 'Kehtiv', 13, '2027-01-01')"),
              QStringLiteral("INSERT INTO HK_PAIS (HK_ID, NIMI, ASENDUS_HK_ID, ASENDUS_HK_ALATES) "
                             "VALUES (11, 'Vana 1', 10, '2026-01-01')"),
              QStringLiteral("INSERT INTO HK_PAIS (HK_ID, NIMI, ASENDUS_HK_ID, ASENDUS_HK_ALATES) "
                             "VALUES (12, 'Vana 2', 10, '2026-02-01')"),
              QStringLiteral("INSERT INTO VAT_SUBREGIONS (VAT_SUBREGION_ID, RIIGI_KOOD, VAT_SUBREGION_NAME, "
                             "VAT_SUBREGION_POSTALCODE) VALUES (900, 'ES', 'Las Palmas', '35*')"),
              QStringLiteral("INSERT INTO VAT_SUBREGIONS (VAT_SUBREGION_ID, RIIGI_KOOD, VAT_SUBREGION_NAME, "
                             "VAT_SUBREGION_CITY) VALUES (901, 'ES', 'Ceuta', 'Ceuta')"),
              QStringLiteral("INSERT INTO VAT_SUBREGIONS (VAT_SUBREGION_ID, RIIGI_KOOD, VAT_SUBREGION_NAME) "
                             "VALUES (902, 'ES', 'Muu')"),
              QStringLiteral(
                  "INSERT INTO PARTNER (PART_ID, TYYP_KOOD, NIMI, KOOD, RIIGI_KOOD, DEF_HK_ID, KRED_LIM, "
                  "DEF_SOODUSTUS, AADR_PARSED_OK, AADR_POSTALCODE, AADR_CITY, AADR_COUNTY) "
                  "VALUES (50, 1, 'Islas', ' ISL ', 'ES', 10, 1500.50, 2.5, 1, '35001', 'Telde', "
                  "'Las Palmas')"),
              QStringLiteral(
                  "INSERT INTO PARTNER (PART_ID, TYYP_KOOD, NIMI, RIIGI_KOOD, AADR_PARSED_OK, "
                  "AADR_POSTALCODE, AADR_CITY) VALUES (51, 1, 'Ceuta Pesca', 'ES', 1, '51001', 'CEUTA')"),
              QStringLiteral("INSERT INTO PARTNER (PART_ID, TYYP_KOOD, NIMI, RIIGI_KOOD, AADR_PARSED_OK, "
                             "AADR_POSTALCODE) VALUES (52, 1, 'Madrid Uno', 'ES', 1, '28001')"),
              QStringLiteral("INSERT INTO PARTNER (PART_ID, TYYP_KOOD, NIMI, RIIGI_KOOD, AADR_PARSED_OK, "
                             "AADR_POSTALCODE) VALUES (53, 1, 'Sin Parsear', 'ES', 0, '35001')")});
    }
    // The broker was built on what the base fixture opened, so it is released before that is taken
    // down.
    void TearDown() override {
        broker.reset();
        ZQFinanceTest::TearDown();
    }
    zq::db::Transaction& tr() { return zq().trBaasAndmed(); }
    std::unique_ptr<TdmOtsija> broker;
};

TEST_F(PartnerDocumentData, EachPartnerGivesItsDocumentData) {
    // Expected results for one partner id. A 0 means no subregion or price list; eelmHk is the
    // list that the partner's default list replaced, and asendusHk the list that will replace the
    // default.
    struct Case {
        int partId;
        bool found;
        const char* nimi;
        const char* kood;
        int vatSubregion, eelmHk, asendusHk;
        bool kredLim;
        const char* kredLimSumma;
    };
    // Partner 50 shows most of the rules. Its code ' ISL ' is trimmed, and 35001 fits the pattern
    // 35*, giving subregion 900. Its default list 10 took over from 11 on 2026-01-01 and from 12
    // on 2026-02-01, so the earlier one, 11, is reported, and 13 comes next. Partner 51 misses 35*
    // with 51001 but fits 901 by its city, CEUTA against Ceuta.
    const Case cases[] = {
        {1, true, "Põhjala Puit OÜ", "PPUIT", 0, 0, 0, false, "0"},
        {50, true, "Islas", "ISL", 900, 11, 13, true, "1500.50"}, // the first replaced price list
        {51, true, "Ceuta Pesca", "", 901, 0, 0, false, "0"},     // the city, either case
        {52, true, "Madrid Uno", "", 902, 0, 0, false, "0"},      // no pattern, county or city: any
        {53, true, "Sin Parsear", "", 0, 0, 0, false, "0"},       // an address not parsed: none
        {999, false, "", "", 0, 0, 0, false, "0"},
    };
    for (const Case& c : cases) {
        // The outputs start with values that no case expects, so a field the call fails to set or
        // clear is noticed, above all for the unknown id 999.
        QString nimi = QStringLiteral("vana"), kood = QStringLiteral("vana");
        TdmOtsija::TPartnerAndmed a;
        a.riigiKood = QStringLiteral("XX");
        a.kmRegKuup = QDate(2000, 1, 1);
        a.klient = 7;
        EXPECT_EQ(broker->GetPartnerAndmed(c.partId, nimi, kood, tr(), &a), c.found) << c.partId;
        EXPECT_EQ(nimi, QString::fromUtf8(c.nimi)) << c.partId;
        EXPECT_EQ(kood, QString::fromUtf8(c.kood)) << c.partId;
        EXPECT_EQ(a.aadrVatSubregionId, c.vatSubregion) << c.partId;
        EXPECT_EQ(a.eelmHkId, c.eelmHk) << c.partId;
        EXPECT_EQ(a.asendusHkId, c.asendusHk) << c.partId;
        // A separate flag tells a partner without a credit limit from one whose limit is 0, since
        // the amount reads 0 in both situations.
        EXPECT_EQ(a.kredLimOlemas, c.kredLim) << c.partId;
        // Comparing as text also checks the number of decimals: 1500.50 must not come back as
        // 1500.5.
        EXPECT_EQ(a.kredLim.toString(), QString::fromLatin1(c.kredLimSumma)) << c.partId;
        if (!c.found) {
            EXPECT_TRUE(a.riigiKood.isEmpty());
            EXPECT_TRUE(a.kmRegKuup.isNull()) << "the dates are cleared too";
            EXPECT_EQ(a.klient, 0);
        }
    }
    QString nimi, kood;
    TdmOtsija::TPartnerAndmed a;
    ASSERT_TRUE(broker->GetPartnerAndmed(1, nimi, kood, tr(), &a));
    EXPECT_EQ(a.kmRegNr, QStringLiteral("EE100823459"));
    EXPECT_EQ(a.kmRegKuup, QDate(2005, 3, 1));
    EXPECT_EQ(a.tel, QStringLiteral("+372 600 1234"));
    EXPECT_EQ(a.riigiKood, QStringLiteral("EE"));
    EXPECT_EQ(a.klient, 1);
    EXPECT_EQ(a.hankija, 0);
    // The struct still holds partner 1's data here, so this call must overwrite it.
    ASSERT_TRUE(broker->GetPartnerAndmed(50, nimi, kood, tr(), &a));
    EXPECT_EQ(a.defHkId, 10);
    EXPECT_EQ(a.asendusHkAlates, QDate(2027, 1, 1));
    // Two dates surround the default list 10: it replaced list 11 on this one, and list 13
    // replaces it on asendusHkAlates.
    EXPECT_EQ(a.eelmAsendusHkAlates, QDate(2026, 1, 1));
    EXPECT_EQ(a.defSoodustus.toString(), QStringLiteral("2.5000"));
    EXPECT_TRUE(a.aadrParsedOk);
    EXPECT_EQ(a.aadrCounty, QStringLiteral("Las Palmas"));
    EXPECT_TRUE(broker->GetPartnerAndmed(50, nimi, kood, tr())) << "name and code alone";
}

TEST_F(PartnerDocumentData, TheNameAndCodeFieldsFollowThePartnerId) {
    // Besides two known partners the query yields a NULL id and the unknown id 999. RDB$DATABASE
    // has exactly one row in Firebird, so both added SELECTs give one row, and the CAST gives the
    // NULL an integer type.
    zq::db::QueryDataSet ds(tr(), QStringLiteral("SELECT PART_ID FROM PARTNER WHERE PART_ID IN (1, 50) "
                                                 "UNION ALL SELECT CAST(NULL AS INTEGER) FROM RDB$DATABASE "
                                                 "UNION ALL SELECT 999 FROM RDB$DATABASE"));
    ds.addField(QStringLiteral("PARTNER_NIMI"), zq::db::FieldType::VarChar, 150,
                zq::db::FieldKind::Calculated);
    ds.addField(QStringLiteral("PARTNER_KOOD"), zq::db::FieldType::VarChar, 20,
                zq::db::FieldKind::Calculated);
    // The handler and the calculated fields are in place before open(), so the first row is
    // calculated as well.
    ds.onCalcFields = [this](zq::db::DataSet& d) {
        broker->SetPartnerNimiKood(d.fieldByName(QStringLiteral("PART_ID")),
                                   d.fieldByName(QStringLiteral("PARTNER_NIMI")),
                                   d.fieldByName(QStringLiteral("PARTNER_KOOD")));
    };
    ds.open();
    QStringList seen;
    for (ds.first(); !ds.eof(); ds.next())
        seen << ds.value(QStringLiteral("PART_ID")).toString() + QLatin1Char('=') +
                    ds.value(QStringLiteral("PARTNER_NIMI")).toString() + QLatin1Char('/') +
                    ds.value(QStringLiteral("PARTNER_KOOD")).toString();
    // A NULL or unknown id must give empty texts, not the name and code of the row before it.
    EXPECT_EQ(seen, (QStringList{QStringLiteral("1=Põhjala Puit OÜ/PPUIT"), QStringLiteral("50=Islas/ISL"),
                                 QStringLiteral("=/"), QStringLiteral("999=/")}));
}

// The card id is one the demo persons do not use.
TEST_F(PartnerDocumentData, AnAgentGivesItsPersonCardOnlyInAnActiveState) {
    // The trailing blank in 'AG ' is deliberate: a partner's code comes back trimmed, but an
    // agent's code is returned as stored.
    exec({QStringLiteral("UPDATE PARTNER SET I_K_ID = 70, KOOD = 'AG ' WHERE PART_ID = 20"),
          QStringLiteral("INSERT INTO ISIKU_KAARDID (I_K_ID, STATE, OBJKL_KOOD, OBJKL_KOOD_2, OBJKL_KOOD_3) "
                         "VALUES (70, 1, 'K1', 'K2', 'K3')"),
          QStringLiteral("INSERT INTO ISIKU_AK_SEOS (I_K_ID, ALLKONTO_NR) VALUES (70, 55)")});
    TdmOtsija::TAgentAndmed a;
    // The agent itself is found although its card is not active; the card's state affects just the
    // object codes and the sub-account number.
    ASSERT_TRUE(broker->GetAgentAndmed(20, tr(), a));
    EXPECT_EQ(a.nimi, QStringLiteral("Demo Müügiagent"));
    EXPECT_EQ(a.kood, QStringLiteral("AG ")) << "as stored";
    EXPECT_EQ(a.iKId, 70);
    EXPECT_TRUE(a.objklKood.isEmpty() && a.objklKood2.isEmpty() && a.objklKood3.isEmpty());
    EXPECT_EQ(a.allkontoNr, 0) << "a card in state 1 gives nothing";

    exec({QStringLiteral("UPDATE ISIKU_KAARDID SET STATE = 4 WHERE I_K_ID = 70")});
    // Ends the transaction that has already read the card in state 1, so that the next call reads
    // the updated row in a new one.
    tr().commit();
    ASSERT_TRUE(broker->GetAgentAndmed(20, tr(), a));
    EXPECT_EQ(a.objklKood, QStringLiteral("K1"));
    EXPECT_EQ(a.objklKood2, QStringLiteral("K2"));
    EXPECT_EQ(a.objklKood3, QStringLiteral("K3"));
    EXPECT_EQ(a.allkontoNr, 55);
    // The struct still holds the agent's data from the call above, so the empty name afterwards
    // proves that a failed lookup clears it.
    EXPECT_FALSE(broker->GetAgentAndmed(1, tr(), a)) << "a customer is no agent";
    EXPECT_TRUE(a.nimi.isEmpty());
}

} // namespace
