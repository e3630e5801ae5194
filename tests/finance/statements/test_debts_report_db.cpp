// The debts report's open items read from a company database made from the
// schema: items per reference, the side's accounts or a chosen list, the
// date limit, contracts, the amounts in payment orders and the report log.

#include "finance/statements/dmdebkredvolg.h"

#include "core/db/database.h"
#include "core/db/transaction.h"
#include "tests/support/db_fixture.h"
#include "tests/support/maindata_fixture.h"

#include <gtest/gtest.h>

#include <map>

using namespace zq;
using namespace zq::finance;
using namespace zq::test;

namespace {

// Fixed report day that all posted dates are offset from, so the expected open amounts do not
// depend on the day the tests run.
const QDate kDay(2026, 3, 10);

// Each test gets its own database with the same six entries. Expected amounts elsewhere are worked
// out from those entries, so changing one here changes the results of several tests.
class DebtsReportDb : public ::testing::Test {
protected:
    // Building the database needs the folder, so the folder member has to be initialised first.
    DebtsReportDb()
        : db(databaseFromSchema(folder, {QStringLiteral("company")}, QStringLiteral("debts.fdb"))) {
        // Accounts 2000 and 2010 share partner group 2, where sub-account 11 stands for partner 1
        // and 12 for partner 2. The doubled apostrophe in the partner's name is SQL for a single
        // one, which a later test expects back.
        execAsOwner(
            db,
            {QStringLiteral("INSERT INTO KONTOPLAAN (KONTO_NR, KONTO_NIMI, KT_KOOD, AKG_ID) "
                            "VALUES ('1200', 'Nõuded', 'AKT', 1)"),
             QStringLiteral("INSERT INTO KONTOPLAAN (KONTO_NR, KONTO_NIMI, KT_KOOD, AKG_ID) "
                            "VALUES ('2000', 'Võlad tarnijatele', 'PAS', 2)"),
             QStringLiteral("INSERT INTO KONTOPLAAN (KONTO_NR, KONTO_NIMI, KT_KOOD, AKG_ID) "
                            "VALUES ('2010', 'Muud võlad', 'PAS', 2)"),
             QStringLiteral("INSERT INTO KONTOPLAAN (KONTO_NR, KONTO_NIMI, KT_KOOD) "
                            "VALUES ('4000', 'Tulu', 'PAS')"),
             QStringLiteral("INSERT INTO PARTNER (PART_ID, TYYP_KOOD, ISIKU_TYYP, NIMI, KOOD, RIIGI_KOOD) "
                            "VALUES (1, 1, 0, 'Tarnija O''Brien', 'T1', 'EE')"),
             QStringLiteral("INSERT INTO PARTNER (PART_ID, TYYP_KOOD, ISIKU_TYYP, NIMI, KOOD, RIIGI_KOOD) "
                            "VALUES (2, 1, 0, 'Teine Tarnija', 'T2', 'EE')"),
             QStringLiteral("INSERT INTO PART_AK_VAST (PART_ID, AKG_ID, ALLKONTO_NR) VALUES (1, 2, 11)"),
             QStringLiteral("INSERT INTO PART_AK_VAST (PART_ID, AKG_ID, ALLKONTO_NR) VALUES (2, 2, 12)"),
             QStringLiteral("INSERT INTO ALLKONTOD (KONTO_NR, ALLKONTO_NR) VALUES ('2000', 11)"),
             QStringLiteral("INSERT INTO ALLKONTOD (KONTO_NR, ALLKONTO_NR) VALUES ('2000', 12)"),
             QStringLiteral("INSERT INTO ALLKONTOD (KONTO_NR, ALLKONTO_NR) VALUES ('2010', 12)"),
             QStringLiteral("INSERT INTO ALLKONTOD (KONTO_NR, ALLKONTO_NR) VALUES ('1200', 11)"),
             QStringLiteral("INSERT INTO LEPING (LEPING_ID, NIMI) VALUES (7, 'Leping 7')"),
             QStringLiteral("INSERT INTO ARVE (ARVE_ID, NIMI, ALLKONTO_NR, PART_ID, OSTU_VIIDE) "
                            "VALUES (1, 'A-1', 11, 1, '777')"),
             QStringLiteral(
                 "INSERT INTO ARVE (ARVE_ID, NIMI, ALLKONTO_NR, PART_ID) VALUES (2, 'E-2', 11, 1)"),
             QStringLiteral(
                 "INSERT INTO ARVE (ARVE_ID, NIMI, ALLKONTO_NR, PART_ID) VALUES (3, 'A-3', 12, 2)")});
        // Invoice A-1 100 due in 2 days, paid 40 later; a prepayment of 30;
        // A-3 50 on contract 7; 20 without a reference; a receivable.
        row(1, kDay.addDays(-20), kDay.addDays(2), QStringLiteral("2000"), 11, 1, QStringLiteral("0"),
            QStringLiteral("100"));
        // The payment carries the reference of invoice A-1, so it reduces that item instead of
        // opening its own: 100 - 40 = 60 under D-1. Its date, one day before the report day, is
        // what the date limit case depends on.
        row(2, kDay.addDays(-1), {}, QStringLiteral("2000"), 11, 1, QStringLiteral("40"),
            QStringLiteral("0"));
        // A debit with no credit on the payables side gives a negative open amount, -30.
        row(3, kDay.addDays(-10), {}, QStringLiteral("2000"), 11, 2, QStringLiteral("30"),
            QStringLiteral("0"));
        // The one entry on a contract, and also the one on account 2010; both the contract test
        // and the account list cases single it out.
        row(4, kDay.addDays(-40), kDay.addDays(-5), QStringLiteral("2010"), 12, 3, QStringLiteral("0"),
            QStringLiteral("50"), 7);
        // Zero as the invoice stores a null reference, so this item stands on its own under D-5.
        row(5, kDay.addDays(-3), kDay, QStringLiteral("2000"), 12, 0, QStringLiteral("0"),
            QStringLiteral("20"));
        // A debit of 15 on the receivables account reads as +15 in receivables mode, while debits
        // on the payables side count as negative.
        row(6, kDay.addDays(-3), kDay, QStringLiteral("1200"), 11, 0, QStringLiteral("15"),
            QStringLiteral("0"));
    }

    // Posts one entry with a single ledger line. The head number doubles as entry number and as
    // document number "D-<head>", which is the key the tests look up. A zero invoice or contract
    // and an invalid due date are stored as null, and the currency amounts equal the base amounts.
    void row(int head, const QDate& date, const QDate& due, const QString& konto, int ak, int arve,
             const QString& d, const QString& k, int leping = 0) {
        // Both statements draw on one parameter map, each using only some of its names; the shared
        // H ties the line to its head.
        execAsOwner(db,
                    {QStringLiteral(
                         "INSERT INTO KANDE_HEAD (HEAD_ID, KANDE_NR, STATE, KANDE_KUUP, DOK_KUUP, RES_KUUP, "
                         "DOK_TYYP, DOK_TEG_NR) VALUES (:H, :H, 0, :D, :D, :R, 'ARVE', :T)"),
                     QStringLiteral(
                         "INSERT INTO KANDE_READ (HEAD_ID, KONTO_NR, ALLKONTO_NR, ARVE_ID, LEPING_ID, D_SUM, "
                         "K_SUM, D_SUM_VAL, K_SUM_VAL, VAL_KOOD) VALUES (:H, :K, :AK, :A, :L, :DS, :KS, "
                         ":DS, :KS, 'EUR')")},
                    {{QStringLiteral("H"), head},
                     {QStringLiteral("D"), date},
                     {QStringLiteral("R"), due.isValid() ? QVariant(due) : QVariant()},
                     {QStringLiteral("T"), QStringLiteral("D-%1").arg(head)},
                     {QStringLiteral("K"), konto},
                     {QStringLiteral("AK"), ak},
                     {QStringLiteral("A"), arve ? QVariant(arve) : QVariant()},
                     {QStringLiteral("L"), leping ? QVariant(leping) : QVariant()},
                     {QStringLiteral("DS"), d},
                     {QStringLiteral("KS"), k}});
    }

    // Open amount per document number.
    std::map<QString, QString> read(const DebKredVolgParams& p, DebKredMode mode = DebKredMode::Payables) {
        // Every call reads in a new transaction, so a test can post or change parameters between
        // two reads.
        db::Transaction tr(db, db::TransactionOptions::readCommittedNoWait());
        // The module works on this transaction and therefore has to be declared after it, to be
        // destroyed before it.
        TdmDebKredVolg dm(tr, mode, p);
        std::map<QString, QString> out;
        // Two rows with the same document number would overwrite each other here, so the map shows
        // distinct documents and not the raw row count. Rescaling fixes the text at two decimals,
        // as in "60.00".
        for (const DebtRow& r : dm.ReadRows())
            out[r.dokTegNr] = r.dokVolg.rescaled(2).toString();
        return out;
    }

    // Declared before the database because the database is created inside it; destruction runs in
    // reverse, so the database goes before its folder.
    TempFolder folder;
    db::Database db;
};

TEST_F(DebtsReportDb, OpenItemsOfTheSide) {
    DebKredVolgParams p;
    p.lopuKuupaev = kDay;
    using M = std::map<QString, QString>;
    // Six entries give four payables items: the payment D-2 merges into D-1, and D-6 belongs to
    // the receivables.
    EXPECT_EQ(read(p), (M{{"D-1", "60.00"}, {"D-3", "-30.00"}, {"D-4", "50.00"}, {"D-5", "20.00"}}));
    // A day before the payment, the invoice is open in full.
    p.lopuKuupaev = kDay.addDays(-2);
    // With the limit at 8 March the payment of 9 March drops out and D-1 is back at 100. D-5,
    // dated 7 March, still counts.
    EXPECT_EQ(read(p), (M{{"D-1", "100.00"}, {"D-3", "-30.00"}, {"D-4", "50.00"}, {"D-5", "20.00"}}));
    p.lopuKuupaev = kDay;
    EXPECT_EQ(read(p, DebKredMode::Receivables), (M{{"D-6", "15.00"}}));
    // A chosen account list instead of the side's accounts; one that
    // matches no account gives nothing.
    p.kontod = QStringLiteral("2010");
    EXPECT_EQ(read(p), (M{{"D-4", "50.00"}}));
    p.kontod = QStringLiteral("2000;2010");
    // These two accounts are all the payables accounts that have entries, so the list finds the
    // same four items as no list.
    EXPECT_EQ(read(p).size(), 4u);
    p.kontod = QStringLiteral("9999");
    EXPECT_TRUE(read(p).empty());
    // A text that is no account condition cannot reach the statement.
    p.kontod = QStringLiteral("2000' OR 1=1 --");
    EXPECT_TRUE(read(p).empty());
}

TEST_F(DebtsReportDb, AContractLimitsAndSeparates) {
    DebKredVolgParams p;
    p.lopuKuupaev = kDay;
    // Contract 7 is on entry 4 alone.
    p.lepingId = 7;
    db::Transaction tr(db, db::TransactionOptions::readCommittedNoWait());
    TdmDebKredVolg dm(tr, DebKredMode::Payables, p);
    // Choosing a contract also separates the items by contract; the test does not set that flag
    // itself.
    EXPECT_TRUE(dm.params().lepingudEraldi);
    const QList<DebtRow> rows = dm.ReadRows();
    // Stops the test here on a wrong count, because the checks below index the first row.
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0].lepingId, 7);
    // The ledger line names no partner; 2 is the partner of both invoice A-3 and sub-account 12.
    EXPECT_EQ(rows[0].partId, 2);
    EXPECT_EQ(rows[0].kontoNr, QStringLiteral("2010"));
}

TEST_F(DebtsReportDb, RowsCarryPartnerReferenceAndOrdersInPayment) {
    // Two payment orders cover invoice D-1: 25 in state 0 and 60 in state 2. Only the first may
    // count as in payment; with both, the sum would be 85.
    execAsOwner(db,
                {QStringLiteral("INSERT INTO MAKSED_EXP (MAKSED_EXP_ID, MAKSE_SEISUND, PART_ID, VAL_KOOD) "
                                "VALUES (1, 0, 1, 'EUR')"),
                 QStringLiteral("INSERT INTO MAKSED_EXP (MAKSED_EXP_ID, MAKSE_SEISUND, PART_ID, VAL_KOOD) "
                                "VALUES (2, 2, 1, 'EUR')"),
                 QStringLiteral("INSERT INTO MAKSED_EXP_DET (MAKSED_EXP_DET_ID, MAKSED_EXP_ID, ARVE_ID, "
                                "DOK_TEG_NR, DOK_TASUDA) VALUES (1, 1, 1, 'D-1', 25)"),
                 QStringLiteral("INSERT INTO MAKSED_EXP_DET (MAKSED_EXP_DET_ID, MAKSED_EXP_ID, ARVE_ID, "
                                "DOK_TEG_NR, DOK_TASUDA) VALUES (2, 2, 1, 'D-1', 60)")});
    DebKredVolgParams p;
    p.lopuKuupaev = kDay;
    db::Transaction tr(db, db::TransactionOptions::readCommittedNoWait());
    TdmDebKredVolg dm(tr, DebKredMode::Payables, p);
    const QList<DebtRow> rows = dm.ReadRows();
    // Searched by document number so that the test does not depend on the order of the rows.
    const auto it =
        std::find_if(rows.begin(), rows.end(), [](const DebtRow& r) { return r.dokTegNr == "D-1"; });
    ASSERT_NE(it, rows.end());
    EXPECT_EQ(it->partNimi, QStringLiteral("Tarnija O'Brien"));
    // Comes from the OSTU_VIIDE of invoice 1, not from the ledger entry.
    EXPECT_EQ(it->viitenumber, QStringLiteral("777"));
    EXPECT_EQ(it->maksedExpSum, Decimal::fromInt(25));
    // Open amount less the amount in payment orders: 60 - 25 = 35.
    EXPECT_EQ(it->veelMaksta(), Decimal::fromInt(35));
    EXPECT_EQ(dm.ArveMaksedExpSum(*it), Decimal::fromInt(25));
    EXPECT_EQ(dm.PartMaksedExpSum(1, QStringLiteral("EUR")), Decimal::fromInt(25));
    // A partner without payment orders gives no value at all, which callers must tell apart from a
    // sum of zero.
    EXPECT_FALSE(dm.PartMaksedExpSum(2, QStringLiteral("EUR")).has_value());
}

TEST_F(DebtsReportDb, TheReportLogKeepsApostrophesAsTyped) {
    // The apostrophe ends the name, where a wrongly quoted text would break the statement or lose
    // the character.
    const QString name = QStringLiteral("KRE_VOLG_ETTE_ARU'");
    const QStringList lines{QStringLiteral("KONTOD=20'00"), QStringLiteral("MURDEPAEVAD=-3,0,7,21")};
    ASSERT_TRUE(WriteAruReg(db, name, lines));
    // No condition is needed because the call above wrote the only row of the log.
    EXPECT_EQ(selectAsOwner(db, QStringLiteral("SELECT ARU_NIM FROM ARU_REG")).toString(), name);
    // All parameter lines go into one field, joined by CR LF.
    EXPECT_EQ(selectAsOwner(db, QStringLiteral("SELECT LISAPARAMEETRID FROM ARU_REG")).toString(),
              lines.join(QStringLiteral("\r\n")));
    // A name too long for the log fails quietly; the report goes on.
    EXPECT_FALSE(WriteAruReg(db, QString(200, u'x'), lines));
}

} // namespace
