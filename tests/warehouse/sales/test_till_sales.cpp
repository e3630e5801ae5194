// The tills' sales into stock documents over the demo company: one new
// sales document per cash box, warehouse and day with a row per item, the
// amounts as the tills charged them; a second run makes nothing; a made
// document confirms as any sales invoice and takes the goods out of its
// warehouse; a till set up wrong stops the run with nothing made.

#include "tests/warehouse/stockdocs/ldok_fixture.h"

#include "core/db/decimal.h"
#include "core/db/query.h"
#include "core/util/error.h"
#include "warehouse/sales/kassaaparaadid.h"

#include <gtest/gtest.h>

#include <map>
#include <tuple>

namespace zq::test {
namespace {

using zq::Decimal;

class TillSales : public LDokTest {
protected:
    zq::db::Database& firma() { return zq().GetFirmaBaas(); }
    // The felt pens in the Viru shop's warehouse.
    Decimal viruStock() {
        return dec(
            QStringLiteral("SELECT KOGUS FROM L_LAOSEIS WHERE ART_ID = 'VILTPLIIATS' AND LADU_ID = 20"));
    }
    // Runs the conversion and opens the Viru shop's new day document.
    int openViruDay() {
        zq::sales::TeeKassatehinguteDokumendid(firma());
        const int id =
            value(QStringLiteral("SELECT MIN(L_DOK_HEAD_ID) FROM L_DOK_HEAD WHERE LAHTE_LADU = 20 AND "
                                 "STATE = 5 AND L_DOK_HEAD_ID IN (SELECT L_DOK_HEAD_ID FROM KASSA_MYYGID)"))
                .toInt();
        EXPECT_GT(id, 0);
        selectType("MYA");
        EXPECT_EQ(engine->OpenDok(id), 0);
        return id;
    }
    int count(const QString& sql) { return value(sql).toInt(); }
    Decimal dec(const QString& sql, const QVariantMap& params = {}) {
        return Decimal::fromVariant(value(sql, params)).value_or(Decimal());
    }

    // What the documents must hold, worked out from the stored sales alone:
    // per cash box, warehouse and day, per item the summed quantity and the
    // sum of each sale's quantity times price in cents.
    using Key = std::tuple<int, int, QDate>;
    struct Row {
        Decimal kogus, summa;
    };
    std::map<Key, std::map<QString, Row>> expectedDocuments() {
        std::map<Key, std::map<QString, Row>> docs;
        zq::db::Transaction tr(sysFirma, zq::db::TransactionOptions::readCommittedReadOnly());
        tr.start();
        zq::db::Query q(tr,
                        QStringLiteral("SELECT A.KASSA_ID, A.OMA_LADU_ID, M.MYYGI_AEG, M.ART_ID, M.KOGUS, "
                                       "M.HIND FROM KASSA_MYYGID M JOIN KASSAAPARAADID A ON "
                                       "A.KASSA_AP_KOOD = M.KASSA_AP_KOOD WHERE M.L_DOK_HEAD_ID IS NULL"));
        q.open();
        while (q.next()) {
            const Key key{q.value(0).toInt(), q.value(1).toInt(), q.value(2).toDateTime().date()};
            const Decimal kogus = Decimal::fromVariant(q.value(4)).value();
            const Decimal hind = Decimal::fromVariant(q.value(5)).value();
            Row& r = docs[key][q.value(3).toString().trimmed()];
            r.kogus = r.kogus + kogus;
            r.summa = r.summa + (kogus * hind).divided(Decimal::fromInt(1), 2);
        }
        return docs;
    }
};

TEST_F(TillSales, UnconvertedSalesBecomeOneNewSalesDocumentPerCashBoxWarehouseAndDay) {
    const auto expected = expectedDocuments();
    ASSERT_EQ(expected.size(), 3u) << "the demo's sales: the main till on two days, the Viru till on one";
    const int salesBefore =
        count(QStringLiteral("SELECT COUNT(*) FROM KASSA_MYYGID WHERE L_DOK_HEAD_ID IS NULL"));
    const int docsBefore = count(QStringLiteral("SELECT COUNT(*) FROM L_DOK_HEAD"));

    const zq::sales::KassaMyykideDokumendid made = zq::sales::TeeKassatehinguteDokumendid(firma());
    EXPECT_EQ(made.dokumente, 3);
    EXPECT_EQ(made.myyke, salesBefore);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM L_DOK_HEAD")), docsBefore + 3);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM KASSA_MYYGID WHERE L_DOK_HEAD_ID IS NULL")), 0);

    // Each document as the sales say, read back without the procedure.
    zq::db::Transaction tr(sysFirma, zq::db::TransactionOptions::readCommittedReadOnly());
    tr.start();
    zq::db::Query heads(
        tr, QStringLiteral(
                "SELECT DISTINCT H.L_DOK_HEAD_ID, A.KASSA_ID, H.LAHTE_LADU, H.DOK_KUUP, H.DOK_TYYP_KOOD, "
                "H.STATE, H.VAL_KOOD FROM KASSA_MYYGID M JOIN L_DOK_HEAD H ON H.L_DOK_HEAD_ID = "
                "M.L_DOK_HEAD_ID JOIN KASSAAPARAADID A ON A.KASSA_AP_KOOD = M.KASSA_AP_KOOD"));
    heads.open();
    int seen = 0;
    while (heads.next()) {
        ++seen;
        const Key key{heads.value(1).toInt(), heads.value(2).toInt(), heads.value(3).toDate()};
        SCOPED_TRACE(heads.value(3).toDate().toString(Qt::ISODate).toStdString() + " ladu " +
                     std::to_string(heads.value(2).toInt()));
        ASSERT_TRUE(expected.count(key)) << "a document of no cash box, warehouse and day of the sales";
        EXPECT_EQ(heads.value(4).toString().trimmed(), QStringLiteral("MYA"));
        EXPECT_EQ(heads.value(5).toInt(), 5) << "made new, for the clerk to confirm";
        EXPECT_EQ(heads.value(6).toString().trimmed(), QStringLiteral("EUR"));
        std::map<QString, Row> rows;
        zq::db::Query r(tr,
                        QStringLiteral("SELECT ART_ID, KOGUS, KOKKU_VAL, KOKKU, KM_MAKSUST_VAL, LAHTE_LADU, "
                                       "DOK_KUUP, STATE FROM L_DOK_READ WHERE L_DOK_HEAD_ID = :ID"));
        r.setParam(QStringLiteral("ID"), heads.value(0));
        r.open();
        while (r.next()) {
            const QString art = r.value(0).toString().trimmed();
            EXPECT_FALSE(rows.count(art)) << "two rows of " << art.toStdString();
            rows[art] = {Decimal::fromVariant(r.value(1)).value(), Decimal::fromVariant(r.value(2)).value()};
            EXPECT_EQ(Decimal::fromVariant(r.value(3)).value(), rows[art].summa) << "base amount";
            EXPECT_EQ(Decimal::fromVariant(r.value(4)).value(), rows[art].summa) << "taxable amount";
            EXPECT_EQ(r.value(5).toInt(), heads.value(2).toInt());
            EXPECT_EQ(r.value(6).toDate(), heads.value(3).toDate());
            EXPECT_EQ(r.value(7).toInt(), 5);
        }
        const auto& want = expected.at(key);
        ASSERT_EQ(rows.size(), want.size());
        for (const auto& [art, w] : want) {
            EXPECT_EQ(rows[art].kogus, w.kogus) << art.toStdString();
            EXPECT_EQ(rows[art].summa, w.summa) << art.toStdString();
        }
    }
    EXPECT_EQ(seen, 3);

    // Every sale is in a document now: a second run makes nothing.
    const zq::sales::KassaMyykideDokumendid again = zq::sales::TeeKassatehinguteDokumendid(firma());
    EXPECT_EQ(again.dokumente, 0);
    EXPECT_EQ(again.myyke, 0);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM L_DOK_HEAD")), docsBefore + 3);
}

// The Viru shop's day: 4 felt pens at 2,10 and one at 1,89 make 10,29
// without VAT; at 24 % the VAT is 2,47 (2,4696 in cents).
TEST_F(TillSales, AMadeDocumentConfirmsAndTakesTheGoodsOutOfItsWarehouse) {
    const Decimal before = viruStock();
    const int id = openViruDay();
    ASSERT_GT(id, 0);
    EXPECT_EQ(engine->quLDokHead().fieldByName(QStringLiteral("KOKKU_KM_TA_VAL")).asDecimal(),
              Decimal::fromString(QStringLiteral("10.29")));
    EXPECT_EQ(engine->quLDokHead().fieldByName(QStringLiteral("KAIBEMAKS_VAL")).asDecimal(),
              Decimal::fromString(QStringLiteral("2.47")));
    ASSERT_EQ(engine->PostDok(), 0) << engine->LastPostError().toStdString();
    engine->CloseDok();
    EXPECT_EQ(headState(id), 0);
    EXPECT_EQ(viruStock(), before - Decimal::fromInt(5));
}

// The goods a till sold have left the shop: a day that sells more than the
// books hold confirms all the same and leaves the stock below zero, also
// in a corrected version, while an ordinary sales invoice that would take
// more than is there is still refused.
TEST_F(TillSales, ADaySoldBeyondTheStockConfirmsAndLeavesTheStockBelowZero) {
    const Decimal before = viruStock();
    // Three more felt pens than the warehouse holds, on the Viru till's day.
    const Decimal extra = before + Decimal::fromInt(3);
    execAsOwner(
        sysFirma,
        {QStringLiteral("INSERT INTO KASSA_MYYGID (KASSA_MYYK_ID, KASSA_AP_KOOD, TSEKI_NR, MYYGI_AEG, "
                        "ART_ID, KOGUS, HIND, KM_ID) VALUES (NEXT VALUE FOR GEN_KASSA_MYYGID_ID, "
                        "'VIRU1', '2-0419', '2026-12-30 18:10:00', 'VILTPLIIATS', :K, 2.1, 1)")},
        {{QStringLiteral("K"), extra.toVariant()}});
    const int id = openViruDay();
    ASSERT_GT(id, 0);
    ASSERT_EQ(engine->PostDok(), 0) << engine->LastPostError().toStdString();
    engine->CloseDok();
    EXPECT_EQ(headState(id), 0);
    const Decimal sold = Decimal::fromInt(5) + extra;
    EXPECT_EQ(viruStock(), before - sold);
    EXPECT_EQ(viruStock(), Decimal::fromInt(-8));

    // A corrected version of the day confirms the same way.
    ASSERT_EQ(engine->OpenDok(id), 0);
    const int version = engine->EditDok(false, false);
    ASSERT_GT(version, 0);
    ASSERT_NE(version, id);
    ASSERT_EQ(engine->PostDok(), 0) << engine->LastPostError().toStdString();
    engine->CloseDok();
    EXPECT_EQ(headState(version), 0);
    EXPECT_EQ(viruStock(), Decimal::fromInt(-8)) << "the correction takes the same goods once";

    // An invoice of the same warehouse made by hand is held to the stock.
    newDok("LAHTE_LADU", 20);
    addRow(QStringLiteral("VILTPLIIATS"), QStringLiteral("1"), QStringLiteral("2.1"));
    EXPECT_EQ(engine->PostDok(), -20);
    EXPECT_TRUE(engine->LastPostError().startsWith(QStringLiteral("Laos ei ole piisavalt kaupa")))
        << engine->LastPostError().toStdString();
    engine->CloseDok();
    EXPECT_EQ(viruStock(), Decimal::fromInt(-8));
}

TEST_F(TillSales, ATillSetUpWrongStopsTheRunWithNothingMade) {
    const struct {
        const char* name;
        const char* update;
        const char* message;
    } cases[] = {
        {"a cash document's type as the sales type",
         "UPDATE KASSAAPARAADID SET TEHLIIK_MYYK = 'KSO' WHERE "
         "KASSA_AP_KOOD = 'VIRU1'",
         "Kassa VIRU1 müügi tehinguliik \"KSO\" ei ole müügiarve tehinguliik"},
        {"a till in another currency",
         "UPDATE KASSAAPARAADID SET VAL_KOOD = 'USD' WHERE KASSA_AP_KOOD = 'VIRU1'",
         "Kassa VIRU1 valuuta on USD"},
    };
    const int docsBefore = count(QStringLiteral("SELECT COUNT(*) FROM L_DOK_HEAD"));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        execAsOwner(sysFirma, {QString::fromUtf8(c.update)});
        try {
            zq::sales::TeeKassatehinguteDokumendid(firma());
            ADD_FAILURE() << "the run went on";
        } catch (const zq::util::EZQError& e) {
            EXPECT_TRUE(e.message().contains(QString::fromUtf8(c.message))) << e.message().toStdString();
        }
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM L_DOK_HEAD")), docsBefore);
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM KASSA_MYYGID WHERE L_DOK_HEAD_ID IS NOT NULL")),
                  0);
        execAsOwner(sysFirma,
                    {QStringLiteral("UPDATE KASSAAPARAADID SET TEHLIIK_MYYK = 'MYA', VAL_KOOD = 'EUR' "
                                    "WHERE KASSA_AP_KOOD = 'VIRU1'")});
    }
}

// A made document that is removed frees its sales: the next run makes them
// into a document again, and only them.
TEST_F(TillSales, TheSalesOfARemovedDocumentAreMadeAgain) {
    zq::sales::TeeKassatehinguteDokumendid(firma());
    const int id =
        value(QStringLiteral("SELECT MIN(L_DOK_HEAD_ID) FROM KASSA_MYYGID WHERE KASSA_AP_KOOD = 'VIRU1'"))
            .toInt();
    execAsOwner(sysFirma, {QStringLiteral("DELETE FROM L_DOK_HEAD WHERE L_DOK_HEAD_ID = %1").arg(id)});
    const zq::sales::KassaMyykideDokumendid made = zq::sales::TeeKassatehinguteDokumendid(firma());
    EXPECT_EQ(made.dokumente, 1);
    EXPECT_EQ(made.myyke, 2);
}

} // namespace
} // namespace zq::test
