// The demo company's own stock documents as the stock-document engine
// computes them: no document with rows shows empty totals, and each
// confirmed invoice holds the rates and totals an identical document typed
// into the engine gets.

#include "core/db/querydataset.h"
#include "core/db/transaction.h"
#include "tests/warehouse/stockdocs/ldok_demo_fixture.h"

#include <gtest/gtest.h>

#include <map>

namespace zq::test {
namespace {

class LDokDemoTotals : public LDokDemoTest {
protected:
    // Goods, VAT and total of a stored head.
    QString storedTotals(int id) {
        return text(
            QStringLiteral("SELECT CAST(KOKKU_KM_TA_VAL AS NUMERIC(18,2)) || ' ' || CAST(KAIBEMAKS_VAL AS "
                           "NUMERIC(18,2)) || ' ' || CAST(KOIK_KOKKU_VAL AS NUMERIC(18,2)) FROM L_DOK_HEAD "
                           "WHERE L_DOK_HEAD_ID = :ID"),
            id);
    }
    // The goods, VAT and total the engine computes for a new document of
    // the same type, date, partner, warehouses and delivery term with the
    // same rows (item, quantity, price; the rate the engine gives the row),
    // and the rates it gave the rows; the document is deleted again.
    QString engineTotals(int id, QString& rates) {
        const auto headValue = [&](const char* column) {
            return value(QStringLiteral("SELECT %1 FROM L_DOK_HEAD WHERE L_DOK_HEAD_ID = :ID")
                             .arg(QLatin1String(column)),
                         {{QStringLiteral("ID"), id}});
        };
        sets->LoadDokTypes(false);
        zq::posting::LDokFullDesc* desc = sets->findStock(headValue("DOK_TYYP_KOOD").toString().trimmed(),
                                                          headValue("TEH_LIIK_KOOD").toString().trimmed());
        EXPECT_NE(desc, nullptr);
        if (!desc)
            return {};
        engine->SelectTehLiik(*desc);
        const int copy = engine->CreateDok(0, QString());
        EXPECT_GT(copy, 0);
        for (const char* column :
             {"DOK_KUUP", "LAHTE_LADU", "SIHT_LADU", "PART_ID", "TARNE_T_ID", "VAL_KOOD"}) {
            const QVariant v = headValue(column);
            if (!v.isNull())
                setHead(column, v);
        }
        engine->quLDokHead().post();
        const QStringList rows =
            text(QStringLiteral(
                     "SELECT LIST(TRIM(ART_ID) || '|' || KOGUS || '|' || HIND_VAL, ';') FROM (SELECT * "
                     "FROM L_DOK_READ WHERE L_DOK_HEAD_ID = :ID ORDER BY REA_NR)"),
                 id)
                .split(u';');
        for (const QString& row : rows) {
            const QStringList f = row.split(u'|');
            addRow(f[0], f[1], f[2]);
        }
        zq::db::QueryDataSet& head = engine->quLDokHead();
        const auto cents = [&](const char* name) {
            return head.fieldByName(QLatin1String(name)).asDecimal().rescaled(2).toString();
        };
        const QString totals =
            cents("KOKKU_KM_TA_VAL") + u' ' + cents("KAIBEMAKS_VAL") + u' ' + cents("KOIK_KOKKU_VAL");
        QStringList kmIds;
        zq::db::QueryDataSet& ds = engine->quLDokRead();
        for (ds.first(); !ds.eof(); ds.next())
            kmIds << ds.value(QStringLiteral("KM_ID")).toString();
        rates = kmIds.join(u' ');
        EXPECT_EQ(engine->DeleteDok(), 0);
        engine->CloseDok();
        return totals;
    }
    QString storedRates(int id) {
        return text(
            QStringLiteral("SELECT LIST(KM_ID, ' ') FROM (SELECT KM_ID FROM L_DOK_READ WHERE L_DOK_HEAD_ID = "
                           ":ID ORDER BY REA_NR)"),
            id);
    }
};

// The demo's invoices of each kind with what their rows make of them by the
// rules: the goods, 24 % of them rounded to the cent (an intra-Community
// supply at 0 %) and the total.
struct Invoice {
    const char* type;
    int nr;
    const char* totals;
};

const Invoice kInvoices[] = {
    // 20 + 30 felt-tip pens at 0,80 into stock: 40,00 + 9,60.
    {"OSA", 42301, "40.00 9.60 49.60"},
    // 40 yoghurts at 0,50 (2025): 20,00 + 4,80.
    {"OAR", 42101, "20.00 4.80 24.80"},
    // 15 + 2 pens at 1,90: 32,30 + 7,752 -> 7,75.
    {"MYA", 42302, "32.30 7.75 40.05"},
    // Pencils and exercise books of February: 22,00 + 5,28.
    {"MYA", 1001, "22.00 5.28 27.28"},
    // 30 boxes of nails at 4,50 to a VAT-registered buyer in Latvia with
    // the goods leaving for there: zero-rated, 135,00.
    {"MYAEL", 41500, "135.00 0.00 135.00"},
};

TEST_F(LDokDemoTotals, EachInvoiceHoldsWhatTheEngineComputesForItsRows) {
    // The demo's March 2025 is locked; a document can be made there only
    // once the period is open.
    execAsOwner(sysCentral, {QStringLiteral("DELETE FROM FIR_LUKK WHERE FIR_KOOD = 'DEMO'")});
    ASSERT_TRUE(zq().periodLocks().LoadModuleLocks());
    for (const Invoice& inv : kInvoices) {
        SCOPED_TRACE(std::string(inv.type) + " " + std::to_string(inv.nr));
        const int id = documentNumbered(inv.type, inv.nr);
        ASSERT_GT(id, 0);
        EXPECT_EQ(storedTotals(id), QLatin1String(inv.totals));
        QString rates;
        EXPECT_EQ(engineTotals(id, rates), QLatin1String(inv.totals));
        EXPECT_EQ(storedRates(id), rates);
    }
}

// No document with rows shows empty totals: each head holds the sum of its
// rows (quantity times price where a row has no sum of its own), its VAT by
// rate and its total with VAT, computed here from the rows.
TEST_F(LDokDemoTotals, EveryDocumentWithRowsShowsTheTotalsOfItsRows) {
    zq::db::Transaction tr(sysFirma, zq::db::TransactionOptions::readCommittedReadOnly());
    tr.start();
    zq::db::QueryDataSet rows(
        tr,
        QStringLiteral("SELECT R.L_DOK_HEAD_ID, R.KOGUS, R.HIND_VAL, R.KOKKU_VAL, R.KOKKU_SOOD_VAL, R.KM_ID, "
                       "M.MAAR FROM L_DOK_READ R JOIN L_DOK_HEAD H ON H.L_DOK_HEAD_ID = R.L_DOK_HEAD_ID LEFT "
                       "JOIN KM_MAARAD M ON M.KM_ID = R.KM_ID WHERE COALESCE(H.VAL_KOOD, 'EUR') = 'EUR' "
                       "ORDER BY R.L_DOK_HEAD_ID"));
    rows.open();
    struct Sums {
        zq::Decimal goods;
        std::map<int, std::pair<zq::Decimal, zq::Decimal>> byRate; // taxable, rate
    };
    std::map<int, Sums> docs;
    const zq::Decimal hundred = zq::Decimal::fromInt(100);
    const zq::Decimal one = zq::Decimal::fromInt(1);
    for (rows.first(); !rows.eof(); rows.next()) {
        const auto amount = [&](const char* name) {
            return rows.fieldByName(QLatin1String(name)).asDecimal();
        };
        zq::Decimal sum = amount("KOKKU_SOOD_VAL");
        if (sum.isZero())
            sum = amount("KOKKU_VAL");
        if (sum.isZero())
            sum = (amount("KOGUS") * amount("HIND_VAL")).divided(one, 2);
        Sums& d = docs[rows.value(QStringLiteral("L_DOK_HEAD_ID")).toInt()];
        d.goods = d.goods + sum;
        if (!rows.fieldByName(QStringLiteral("KM_ID")).isNull()) {
            auto& rate = d.byRate[rows.value(QStringLiteral("KM_ID")).toInt()];
            rate.first = rate.first + sum;
            rate.second = amount("MAAR");
        }
    }
    EXPECT_GE(docs.size(), 20u);
    for (const auto& [id, d] : docs) {
        SCOPED_TRACE(id);
        zq::Decimal vat;
        for (const auto& [kmId, rate] : d.byRate)
            vat = vat + (rate.first * rate.second).divided(one, 2).divided(hundred, 2);
        const auto head = [&](const char* column) {
            return zq::Decimal::fromVariant(
                       value(QStringLiteral("SELECT %1 FROM L_DOK_HEAD WHERE L_DOK_HEAD_ID = :ID")
                                 .arg(QLatin1String(column)),
                             {{QStringLiteral("ID"), id}}))
                .value_or(zq::Decimal())
                .rescaled(2)
                .toString();
        };
        if (!d.goods.isZero())
            EXPECT_NE(head("KOIK_KOKKU_VAL"), QStringLiteral("0.00"));
        EXPECT_EQ(head("KAUBAD_KOKKU_VAL"), d.goods.rescaled(2).toString());
        EXPECT_EQ(head("KOKKU_KM_TA_VAL"), d.goods.rescaled(2).toString());
        EXPECT_EQ(head("KAIBEMAKS_VAL"), vat.rescaled(2).toString());
        EXPECT_EQ(head("KOIK_KOKKU_VAL"), (d.goods + vat).rescaled(2).toString());
    }
}

} // namespace
} // namespace zq::test
