// The module's own transactions of import sessions, session deletion and
// open entries, the company's own currencies, and the learnt payer names of
// a company made before they had their present columns.

#include "core/db/database.h"
#include "core/db/query.h"
#include "core/db/querydataset.h"
#include "core/db/schema_upgrade.h"
#include "core/db/transaction.h"
#include "tests/ledger/maindata/test_zqmaindata_finance_fixture.h"
#include "tests/support/earlier_schema.h"

#include <gtest/gtest.h>

using namespace zq::test;
using zq::ledger::TdmZQMainData;

namespace {

class EntryTransactionsTest : public ZQFinanceTest {};

TEST_F(EntryTransactionsTest, SessionsDeletionAndOpenEntriesHaveTransactionsOfTheirOwn) {
    TdmZQMainData& m = open();
    const struct {
        const char* what;
        zq::db::QueryDataSet* ds;
        zq::db::Transaction* tr;
    } cases[] = {
        {"sessions", &m.quImpSess(), &m.trImpSess()},
        {"session errors", &m.quImpSessErr(), &m.trImpSess()},
        {"session deletion", &m.spKustutaSessiooniKanded(), &m.trSessiooniKustutamine()},
        {"open entries", &m.quAvaKanne(), &m.trAvaKanne()},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.ds->transaction(), c.tr) << c.what;
        EXPECT_NE(c.tr, &m.trBaasAndmed()) << c.what;
    }
    // A session row another user holds is refused at once, not waited for.
    exec({QStringLiteral("INSERT INTO IMP_SESS (IMP_SESS_ID, NIMI) VALUES (7, 'Pank')")});
    zq::db::Transaction other(sysFirma);
    zq::db::Query(other, QStringLiteral("UPDATE IMP_SESS SET NIMI = 'Teine' WHERE IMP_SESS_ID = 7"))
        .execute();
    m.trImpSess().start();
    zq::db::Query mine(m.trImpSess(),
                       QStringLiteral("UPDATE IMP_SESS SET NIMI = 'Mina' WHERE IMP_SESS_ID = 7"));
    EXPECT_THROW(mine.execute(), zq::util::EZQError);
    m.trImpSess().rollback();
    other.rollback();
    // Committing the registers' transaction leaves an open session list open.
    m.quImpSess().open();
    m.trBaasAndmed().ensureStarted();
    m.trBaasAndmed().commit();
    EXPECT_TRUE(m.quImpSess().isActive());
    // A company closed and opened again binds them anew.
    m.CloseFirma();
    EXPECT_EQ(m.quImpSess().transaction(), nullptr);
    TdmZQMainData& again = open();
    EXPECT_EQ(again.quAvaKanne().transaction(), &again.trAvaKanne());
}

// The lists read the company's currencies, those STORE_VAL stored.
TEST_F(EntryTransactionsTest, CurrencyListsAreTheCompanys) {
    TdmZQMainData& m = open();
    exec({QStringLiteral("EXECUTE PROCEDURE STORE_VAL('XAU', 'Kuld', NULL, 0.01, NULL)")});
    for (zq::db::QueryDataSet* ds : {&m.quValuuta(), &m.quValNimi()}) {
        EXPECT_EQ(ds->transaction(), &m.trBaasAndmed());
        ds->open();
        EXPECT_TRUE(ds->locate(QStringLiteral("VAL_KOOD"), QStringLiteral("XAU"))) << ds->sql().toStdString();
        EXPECT_EQ(ds->value(QStringLiteral("NIMI")).toString(), QStringLiteral("Kuld"));
        ds->close();
    }
}

// The consistency check of valid entries by kind: 2 out of balance, 5 a cash
// movement its cash-flow rows do not cover, 6 a cash-flow code where it
// does not belong; dates bound the entry date, a null date is open.
TEST_F(EntryTransactionsTest, ConsistencyProcedureListsTheEntriesOfItsKind) {
    const struct {
        int head, state;
        const char* date;
        const char* rows; // account:debit:credit:cash-flow code, ";" between rows
    } entries[] = {
        {901, 0, "2026-03-01", "1000:10:0:;1400:0:10:"},    // no cash flow given
        {902, 0, "2026-03-02", "1400:10:0:;1200:0:7:"},     // out of balance
        {903, 0, "2026-03-03", "1000:10:0:;1200:0:10:XX1"}, // a code the list lacks
        {904, 0, "2026-03-04", "1400:10:0:;1200:0:10:"},    // fine
        {905, 1, "2026-03-05", "1400:10:0:;1200:0:3:"},     // corrected: never listed
        {906, 0, "2025-03-05", "1400:10:0:;1200:0:3:"},     // out of balance, earlier
    };
    for (const auto& e : entries) {
        exec({QStringLiteral("INSERT INTO KANDE_HEAD (HEAD_ID, KANDE_NR, VERSIOON, STATE, KANDE_KUUP) "
                             "VALUES (:H, :H, 1, :S, :D)")},
             {{QStringLiteral("H"), e.head}, {QStringLiteral("S"), e.state}, {QStringLiteral("D"), e.date}});
        int rea = e.head * 10;
        for (const QString& row : QString::fromLatin1(e.rows).split(u';')) {
            const QStringList f = row.split(u':');
            exec({QStringLiteral("INSERT INTO KANDE_READ (REA_ID, HEAD_ID, KONTO_NR, D_SUM, K_SUM, STATE, "
                                 "R_RAHAVOO_KOOD) VALUES (:R, :H, :K, :D, :C, :S, :V)")},
                 {{QStringLiteral("R"), ++rea},
                  {QStringLiteral("H"), e.head},
                  {QStringLiteral("K"), f[0]},
                  {QStringLiteral("D"), f[1].toInt()},
                  {QStringLiteral("C"), f[2].toInt()},
                  {QStringLiteral("S"), e.state},
                  {QStringLiteral("V"), f[3].isEmpty() ? QVariant() : QVariant(f[3])}});
        }
    }
    const struct {
        const char* from;
        const char* to;
        int kind;
        const char* listed;
    } cases[] = {
        {nullptr, nullptr, 2, "902,906"},  {"2026-01-01", nullptr, 2, "902"},
        {nullptr, "2025-12-31", 2, "906"}, {nullptr, nullptr, 5, "901"},
        {nullptr, nullptr, 6, "903"},      {nullptr, nullptr, 3, ""},
    };
    for (const auto& c : cases) {
        QVariantMap params{{QStringLiteral("A"), c.from ? QVariant(QString::fromLatin1(c.from)) : QVariant()},
                           {QStringLiteral("L"), c.to ? QVariant(QString::fromLatin1(c.to)) : QVariant()},
                           {QStringLiteral("K"), c.kind}};
        const QString listed = value(QStringLiteral("SELECT LIST(KANDE_NR, ',') FROM (SELECT KANDE_NR FROM "
                                                    "TASAKAALUST_VALJAS(CAST(:A AS DATE), CAST(:L AS DATE), "
                                                    ":K) WHERE KANDE_NR BETWEEN 901 AND 906 "
                                                    "ORDER BY KANDE_NR)"),
                                     params)
                                   .toString();
        EXPECT_EQ(listed, QString::fromLatin1(c.listed)) << c.kind << " " << (c.from ? c.from : "-");
    }
}

// A company whose learnt payer names still had the earlier columns keeps
// its rows under the new ones.
TEST(PayerNameMatchesUpgrade, EarlierRowsKeepTheirNameAndCountAsLearntOnce) {
    TempFolder folder;
    makeEarlierDatabase(folder, QStringLiteral("old.fdb"), QStringLiteral("company"), QStringLiteral("3329"),
                        false);
    const zq::db::ConnectionParams params =
        zq::db::embeddedOwnerParams(folder.file(QStringLiteral("old.fdb")));
    {
        zq::db::Database db = zq::db::Database::attach(params);
        zq::db::Transaction tr(db);
        zq::db::Query(tr, QStringLiteral("INSERT INTO PVV_PART_VAST (PVV_PART_VAST_ID, PART_KOOD, AKG_ID, "
                                         "ALLKONTO_NR) VALUES (5, 'Mets ja Meri OÜ', 1, 41)"))
            .execute();
        tr.commit();
    }
    zq::db::upgradeSchema(currentScripts(QStringLiteral("company"), false), params);
    zq::db::Database db = zq::db::Database::attach(params);
    zq::db::Transaction tr(db, zq::db::TransactionOptions::readCommittedReadOnly());
    zq::db::Query q(
        tr, QStringLiteral("SELECT PVV_PART_V_ID, PVV_PARTNER, AKG_ID, ALLKONTO_NR, PART_ID, KASUTATUD, "
                           "FIRNIMICOMPARE_OMV(PVV_PARTNER, 'METS JA MERI OU', 2) FROM PVV_PART_VAST"));
    q.open();
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toInt(), 5);
    EXPECT_EQ(q.value(1).toString(), QStringLiteral("Mets ja Meri OÜ"));
    EXPECT_EQ(q.value(3).toInt(), 41);
    EXPECT_TRUE(q.value(4).isNull());
    EXPECT_EQ(q.value(5).toInt(), 1);
    EXPECT_EQ(q.value(6).toInt(), 1);
    q.close();
    tr.commit();
}

} // namespace
