/*
 * Gives the order tests a company database in which sales and purchase orders are stored by plain
 * SQL, without the posting engine, and read back through the queries under test. SetUp clears the
 * demo's sales orders, defines the order types and makes a read-only transaction; a test then
 * writes its documents with storeDoc, starts tr and reads through it. The row ids that storeDoc
 * returns tie documents together: an order's row id goes into tellReaNum of the delivery row that
 * fulfils it. Headers and rows are numbered from 90001, and tests use that range to tell these
 * documents from the engine's own.
 */
#pragma once

#include "core/db/transaction.h"
#include "tests/warehouse/stockdocs/ldok_fixture.h"
#include "warehouse/orders/openorderqueries.h"

#include <memory>
#include <vector>

namespace zq::test {

// The demo company with order and delivery transaction types: "MTE" sales
// orders (option 1), "MYA" the sales invoice as delivery (2), "OTE"
// purchase orders (3) and "OSA" the purchase invoice as delivery (4).
// Documents written here are stored confirmed, as the engine leaves them.
class OrdersTest : public LDokTest {
protected:
    // Quantity and price are text, so they become decimals without passing through a double. A
    // tellReaNum of 0 means that the row names no order row, and it is stored as NULL.
    struct Row {
        const char* art;
        const char* kogus;
        const char* hind;
        int tellReaNum = 0;
    };
    void SetUp() override {
        LDokTest::SetUp();
        // A fatal assertion in the base SetUp returns from that function alone, so without this
        // check the SQL below would run on a half-built fixture.
        if (HasFatalFailure())
            return;
        // The demo's own orders and their stock make way for each test's.
        execAsOwner(sysFirma, {QStringLiteral("DELETE FROM L_DOK_HEAD WHERE DOK_TYYP_KOOD IN ('MTE', 'ALG')"),
                               QStringLiteral("DELETE FROM TEH_LIIK WHERE DOK_TYYP_KOOD = 'MTE'"),
                               QStringLiteral("DELETE FROM DOK_TYYP WHERE DOK_TYYP_KOOD = 'MTE'")});
        execAsOwner(
            sysFirma,
            {QStringLiteral("INSERT INTO DOK_TYYP (DOK_TYYP_KOOD, DOK_TYYP_NIMI, TEKITAB_TASU, DOK_KLASS) "
                            "VALUES ('MTE', 'Müügitellimus', 0, 2)"),
             QStringLiteral("INSERT INTO DOK_TYYP (DOK_TYYP_KOOD, DOK_TYYP_NIMI, TEKITAB_TASU, DOK_KLASS) "
                            "VALUES ('OTE', 'Ostutellimus', 0, 2)"),
             QStringLiteral(
                 "INSERT INTO TEH_LIIK (DOK_TYYP_KOOD, TEH_LIIK_KOOD, TEH_LIIK_NIMI, RES_OPT, AKTIIVNE, "
                 "KONTEERI_KOHE, TELL_OPT) VALUES ('MTE', 'MTE', 'Müügitellimus', 0, 1, 0, 1)"),
             QStringLiteral(
                 "INSERT INTO TEH_LIIK (DOK_TYYP_KOOD, TEH_LIIK_KOOD, TEH_LIIK_NIMI, RES_OPT, AKTIIVNE, "
                 "KONTEERI_KOHE, TELL_OPT) VALUES ('OTE', 'OTE', 'Ostutellimus', 0, 1, 0, 3)"),
             QStringLiteral("UPDATE TEH_LIIK SET TELL_OPT = 2 WHERE TEH_LIIK_KOOD = 'MYA'"),
             QStringLiteral("UPDATE TEH_LIIK SET TELL_OPT = 4 WHERE TEH_LIIK_KOOD = 'OSA'")});
        // Made but not started: a test writes its documents first and calls start() when it is
        // ready to read.
        tr = std::make_unique<zq::db::Transaction>(zq().GetFirmaBaas(),
                                                   zq::db::TransactionOptions::readCommittedReadOnly());
    }
    void TearDown() override {
        // The transaction was made on the base fixture's database, so it goes before the base is
        // torn down.
        tr.reset();
        LDokTest::TearDown();
    }

    // A confirmed document written straight to the tables; the ids of its rows.
    std::vector<int> storeDoc(const char* tehLiik, int partId, const QDate& kuup,
                              const std::vector<Row>& rows, bool muudabLadu = false) {
        const int headId = ++m_nextHead;
        const QString t = QLatin1String(tehLiik);
        // The header goes in before its rows, which refer to it by id. With muudabLadu an 'MYA'
        // document takes its stock out of warehouse 1 and a document of another type brings it
        // into warehouse 1; without it both warehouses stay NULL.
        execAsOwner(
            sysFirma,
            {QStringLiteral("INSERT INTO L_DOK_HEAD (L_DOK_HEAD_ID, DOK_NR, DOK_TYYP_KOOD, VERSIOON, STATE, "
                            "TEH_LIIK_KOOD, DOK_KUUP, PART_ID, VAL_KOOD, LAHTE_LADU, SIHT_LADU, MUUDAB_LADU) "
                            "VALUES (:ID, :ID, :T, 1, 5, :T, :K, :P, 'EUR', :LL, :SL, :M)")},
            {{QStringLiteral("ID"), headId},
             {QStringLiteral("T"), t},
             {QStringLiteral("K"), kuup},
             {QStringLiteral("P"), partId},
             {QStringLiteral("LL"), muudabLadu && (t == QLatin1String("MYA")) ? QVariant(1) : QVariant()},
             {QStringLiteral("SL"), muudabLadu && (t != QLatin1String("MYA")) ? QVariant(1) : QVariant()},
             {QStringLiteral("M"), muudabLadu ? 1 : 0}});
        std::vector<int> ids;
        int nr = 0;
        for (const Row& r : rows) {
            const int rowId = ++m_nextRow;
            execAsOwner(
                sysFirma,
                {QStringLiteral(
                    "INSERT INTO L_DOK_READ (L_DOK_READ_ID, L_DOK_HEAD_ID, REA_NR, ART_ID, KOGUS, "
                    "HIND_VAL, STATE, MUUDAB_LADU, DOK_KUUP, PART_ID, TELL_REA_NUM, LAHTE_LADU, SIHT_LADU) "
                    "VALUES (:ID, :H, :NR, :ART, :KOGUS, :HIND, 5, :M, :K, :P, :TELL, :LL, :SL)")},
                {{QStringLiteral("ID"), rowId},
                 {QStringLiteral("H"), headId},
                 {QStringLiteral("NR"), ++nr},
                 {QStringLiteral("ART"), QString::fromLatin1(r.art)},
                 {QStringLiteral("KOGUS"),
                  QVariant::fromValue(zq::Decimal::fromString(QString::fromLatin1(r.kogus)))},
                 {QStringLiteral("HIND"),
                  QVariant::fromValue(zq::Decimal::fromString(QString::fromLatin1(r.hind)))},
                 {QStringLiteral("M"), muudabLadu ? 1 : 0},
                 {QStringLiteral("K"), kuup},
                 {QStringLiteral("P"), partId},
                 {QStringLiteral("TELL"), r.tellReaNum > 0 ? QVariant(r.tellReaNum) : QVariant()},
                 {QStringLiteral("LL"), muudabLadu && (t == QLatin1String("MYA")) ? QVariant(1) : QVariant()},
                 {QStringLiteral("SL"),
                  muudabLadu && (t != QLatin1String("MYA")) ? QVariant(1) : QVariant()}});
            ids.push_back(rowId);
        }
        // The document is written in state 5 and turned to 0 once its last row is in, the rows
        // first, so a header in state 0 already has its rows in that state.
        execAsOwner(sysFirma,
                    {QStringLiteral("UPDATE L_DOK_READ SET STATE = 0 WHERE L_DOK_HEAD_ID = :H"),
                     QStringLiteral("UPDATE L_DOK_HEAD SET STATE = 0 WHERE L_DOK_HEAD_ID = :H")},
                    {{QStringLiteral("H"), headId}});
        // In the order of the rows given, so front() is the id of the first row.
        return ids;
    }

    std::unique_ptr<zq::db::Transaction> tr;

private:
    // GoogleTest builds a new fixture for each test, so the numbers start again there, but they
    // keep rising through the cases of a single test.
    int m_nextHead = 90000;
    int m_nextRow = 90000;
};

} // namespace zq::test
