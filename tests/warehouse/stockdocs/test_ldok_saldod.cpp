// The partner's ledger on a sales document: balances per definition from
// the journal rows of the partner's sub-account, the credit limit against
// the sub-ledger's open debts and free receipts, and the contract's upper
// limit, on a small journal of their own.

#include "core/util/error.h"
#include "tests/warehouse/stockdocs/ldok_fixture.h"

#include <QObject>

namespace zq::test {
namespace {

using zq::util::DialogAnswer;

// Tests here mostly follow one path: seed the journal with smallJournal or entry, make a sale with
// newSale, run CalcDokSaldod, and compare the rows that saldod reads back. The limit tests set the
// amounts with toPay instead and call the check methods. Optional seed data hangs on two flags
// that derived fixtures set in their constructors, since prepareDatabases reads them before a test
// body runs.
class LDokSaldod : public LDokTest {
protected:
    void prepareDatabases() override {
        // These two switches sit on the company's row in the central database, while everything
        // below goes into the company's own database, hence the separate call.
        execAsOwner(sysCentral,
                    {QStringLiteral("UPDATE FIRMAD SET KASUTAB_ARVEL_SALDOSID = 1, KASUTA_RESK = 1 "
                                    "WHERE FIR_KOOD = 'DEMO'")});
        // Partner 195 reaches its journal rows through sub-account 95: PART_AK_VAST ties the
        // partner to 95 in account group 1, and both new accounts belong to that group. LDSA_D_K
        // sets the sign: with 0 debits count as positive, with 3 a credit of 80 comes out as 80.
        // The second definition has no LDSA_NIMI_2, which covers the null name in saldod.
        QStringList sql{
            // The company's own definitions give way to the two of this journal.
            QStringLiteral("DELETE FROM LDOK_SALDO_ARVUTUS"),
            QStringLiteral("INSERT INTO KONTOPLAAN (KONTO_NR, KONTO_NIMI, KT_KOOD, KL_KOOD, AKG_ID) "
                           "VALUES ('1211', 'Nõuded klientidele', 'AKT', 'KV', 1)"),
            QStringLiteral("INSERT INTO KONTOPLAAN (KONTO_NR, KONTO_NIMI, KT_KOOD, KL_KOOD, AKG_ID) "
                           "VALUES ('2310', 'Saadud ettemaksed', 'PAS', 'LK', 1)"),
            QStringLiteral(
                "INSERT INTO PARTNER (PART_ID, TYYP_KOOD, ISIKU_TYYP, NIMI, KOOD, RIIGI_KOOD, KRED_LIM) "
                "VALUES (195, 1, 0, 'Saldo Klient', 'SKLIENT', 'EE', 1000)"),
            QStringLiteral("INSERT INTO PART_AK_VAST (PART_ID, AKG_ID, ALLKONTO_NR) VALUES (195, 1, 95)"),
            QStringLiteral(
                "INSERT INTO ALLKONTOD (KONTO_NR, ALLKONTO_NR, ALLKONTO_NIMI) VALUES ('1211', 95, 'Saldo')"),
            QStringLiteral(
                "INSERT INTO ALLKONTOD (KONTO_NR, ALLKONTO_NR, ALLKONTO_NIMI) VALUES ('2310', 95, 'Saldo')"),
            QStringLiteral(
                "INSERT INTO LDOK_SALDO_ARVUTUS (LDSA_ID, LDSA_NIMI, LDSA_NIMI_2, LDSA_KONTOD, LDSA_D_K) "
                "VALUES (1, 'Võlg', 'Debt', '1211', 0)"),
            QStringLiteral("INSERT INTO LDOK_SALDO_ARVUTUS (LDSA_ID, LDSA_NIMI, LDSA_KONTOD, LDSA_D_K) "
                           "VALUES (2, 'Ettemaks', '2310', 3)"),
        };
        // Its LDSA_ID of 0 sorts before definitions 1 and 2, so the failure comes before anything
        // good has been computed.
        if (m_badDefinition) {
            sql << QStringLiteral(
                "INSERT INTO LDOK_SALDO_ARVUTUS (LDSA_ID, LDSA_NIMI, LDSA_KONTOD, LDSA_D_K) "
                "VALUES (0, 'Vigane', '12..', 0)");
        }
        // The table is created by the owner, so other database users need the grant before they
        // can read it.
        if (m_withLepingIse) {
            sql << QStringLiteral(
                       "CREATE TABLE LEPING_ISE (LEPING_ID INTEGER NOT NULL, STATE SMALLINT DEFAULT 0, "
                       "VIITE_NR VARCHAR(20))")
                << QStringLiteral("GRANT SELECT ON LEPING_ISE TO PUBLIC");
        }
        execAsOwner(sysFirma, sql);
        // The rows go in with a second call, after the one that creates LEPING_ISE, because
        // Firebird cannot use a new table before its creation is committed. The contract's upper
        // limit is 500, well below the partner's credit limit of 1000, so the contract's check can
        // be tripped alone.
        if (m_withLepingIse)
            execAsOwner(sysFirma,
                        {QStringLiteral("INSERT INTO LEPING (LEPING_ID, NIMI, PART_ID, ARVE_YLEMPIIR) "
                                        "VALUES (195, 'Raamleping', 195, 500)"),
                         QStringLiteral("INSERT INTO LEPING_ISE (LEPING_ID, STATE) VALUES (195, 0)")});
    }
    // One posted entry with one row on the partner's sub-account; its number
    // leaves room for the entries the documents make.
    void entry(int headId, const QDate& kuup, const char* konto, const char* d, const char* k) {
        // Amounts arrive as text and are spliced into the SQL, so no binary rounding gets in.
        // After the first arg call has filled %1, the three-argument call fills %2, %3 and %4
        // together; %3 and %4 appear twice, which gives the entry the same sum in both pairs of
        // amount columns.
        execAsOwner(sysFirma,
                    {QStringLiteral(
                         "INSERT INTO KANDE_HEAD (HEAD_ID, KANDE_NR, STATE, KANDE_KUUP, DOK_KUUP, RES_KUUP, "
                         "VAL_KOOD, PVAL_KOOD) VALUES (%1, %2, 0, :KUUP, :KUUP, :KUUP, 'EUR', 'EUR')")
                         .arg(headId)
                         .arg(headId * 10),
                     QStringLiteral(
                         "INSERT INTO KANDE_READ (HEAD_ID, KONTO_NR, ALLKONTO_NR, D_SUM, K_SUM, D_SUM_VAL, "
                         "K_SUM_VAL, VAL_KOOD, PVAL_KOOD) VALUES (%1, '%2', 95, %3, %4, %3, %4, 'EUR', "
                         "'EUR')")
                         .arg(headId)
                         .arg(QLatin1String(konto), QLatin1String(d), QLatin1String(k))},
                    {{QStringLiteral("KUUP"), kuup}});
    }
    // For a document dated 15 March, account 1211 gives 500 - 120 + 30 = 410 when entry 9006 is
    // the document's own, and 410 + 777 = 1187 when it is not. Entry 9004 falls on the document's
    // date and must stay out of both. The amounts are chosen so that a wrongly counted row shows
    // in the sum.
    void smallJournal() {
        entry(9001, QDate(2026, 3, 1), "1211", "500", "0");
        entry(9002, QDate(2026, 3, 10), "1211", "0", "120");
        entry(9003, QDate(2026, 3, 14), "1211", "30", "0");
        entry(9004, QDate(2026, 3, 15), "1211", "999", "0"); // on the document's own date
        entry(9005, QDate(2026, 3, 5), "2310", "0", "80");
        entry(9006, QDate(2026, 3, 2), "1211", "777", "0"); // the document's own entry
    }
    // The head is posted here, so the partner and the date are stored before balances or limits
    // are asked for. The date of 15 March makes 14 March the last day that counts. Tests that set
    // further head fields post or cancel the head again before they call CancelEdit.
    int newSale(int partId) {
        selectType("MYA");
        const int id = newDok("LAHTE_LADU");
        setHead("PART_ID", partId);
        setHead("DOK_KUUP", QDate(2026, 3, 15));
        engine->quLDokHead().post();
        return id;
    }
    // The balance rows as "name|name 2|sum|currency|until".
    QStringList saldod() {
        // An open data set would still show the rows of its last read, so it is queried again;
        // this lets a test compare the balances before and after a second CalcDokSaldod.
        zq::db::QueryDataSet& s = engine->quLDokSaldod();
        if (s.isActive())
            s.requery();
        else
            s.open();
        QStringList out;
        for (s.first(); !s.eof(); s.next()) {
            // A null becomes "-", which keeps it apart from an empty text in the joined row.
            auto text = [&](const char* name) {
                const zq::db::Field& f = s.fieldByName(QLatin1String(name));
                return f.isNull() ? QStringLiteral("-") : f.asString().trimmed();
            };
            out << QStringList{text("SALDO_SELGITUS"), text("SALDO_SELGITUS_2"),
                               s.fieldByName(QStringLiteral("SALDO_SUM_VAL")).asDecimal().toString(),
                               text("SALDO_VAL_KOOD"),
                               s.fieldByName(QStringLiteral("ALUS_ARVUTATUD_KUNI"))
                                   .asDate()
                                   .toString(Qt::ISODate)}
                       .join(u'|');
        }
        return out;
    }
    // The other two amounts get a default Decimal, so the limit checks see just the amount passed
    // in. Nothing is posted: the values stay in the head's edit buffer, and a later call
    // overwrites them.
    void toPay(const char* amount) {
        setHead("KOIK_KOKKU_VAL", zq::Decimal::fromString(QString::fromLatin1(amount)).toVariant());
        setHead("KLIENT_MAKSIS_VAL", zq::Decimal().toVariant());
        setHead("ETTEMAKS_LAEKUNUD_VAL", zq::Decimal().toVariant());
    }
    bool m_badDefinition = false;
    bool m_withLepingIse = false;
};

// A null side counts as zero, so a row with just a credit of 4 gives -4 and two nulls give 0
// rather than null.
TEST_F(LDokSaldod, TheRowBalanceFunctionOfTheCompany) {
    const struct {
        const char* args;
        const char* result;
    } cases[] = {{"10, 4", "6.0000"},
                 {"4, 10", "-6.0000"},
                 {"NULL, 4", "-4.0000"},
                 {"10, NULL", "10.0000"},
                 {"NULL, NULL", "0.0000"}};
    // The arguments are put into the SQL as text because NULL has to stand there as a literal. The
    // cast to text makes the comparison cover the four decimals too.
    for (const auto& c : cases)
        EXPECT_EQ(value(QStringLiteral("SELECT CAST(KANDEREA_SALDO(%1) AS VARCHAR(20)) FROM RDB$DATABASE")
                            .arg(QLatin1String(c.args)))
                      .toString(),
                  QLatin1String(c.result))
            << c.args;
}

// Covers the choice of rows, the sign per definition and the date shown beside the sum, then the
// rule that a second calculation leaves existing balances alone.
TEST_F(LDokSaldod, BalancesPerDefinitionUpToTheDayBefore) {
    smallJournal();
    // Interest calculated until 10 March on 1211 moves the date shown for that account to 10
    // March, but not the sum: the 30 of 14 March is still in the 410. Account 2310 has no such row
    // and shows 14 March, the day before the document.
    execAsOwner(sysFirma,
                {QStringLiteral("INSERT INTO VIIVIS_ARVUTATUD (VIIVIS_ARVUTATUD_ID, ALLKONTO_NR, KONTO_NR, "
                                "VIIVIS_ARVUTATUD_KUNI) VALUES (1, 95, '1211', DATE '2026-03-10')")});
    newSale(195);
    // Naming 9006 as the document's own entry takes its 777 out of the balance; without this the
    // first row would be 1187.
    setHead("KANDE_HEAD_ID", 9006);
    engine->quLDokHead().post();
    engine->CalcDokSaldod(QString());
    EXPECT_EQ(saldod(), (QStringList{QStringLiteral("Võlg|Debt|410.0000|EUR|2026-03-10"),
                                     QStringLiteral("Ettemaks|-|80.0000|EUR|2026-03-14")}));
    EXPECT_TRUE(dialogs.Messages().isEmpty()) << dialogs.Messages().join(u'\n').toStdString();

    // Outside a window a first version gets its balances once.
    const QStringList first = saldod();
    // This row lies inside the period, so a new calculation would give 411. Getting the same list
    // back shows that nothing was computed again.
    entry(9007, QDate(2026, 3, 12), "1211", "1", "0");
    engine->CalcDokSaldod(QString());
    EXPECT_EQ(saldod(), first);
    EXPECT_EQ(engine->CancelEdit(), -11);
}

// CalcDokSaldod is not called before posting, so the first check shows that a posted document has
// its balances without a separate request. The second half edits the document again in a window.
TEST_F(LDokSaldod, APostedDocumentCarriesItsBalancesAndAskedBeforeTheyAreReplaced) {
    smallJournal();
    const int id = newSale(195);
    addRow(QStringLiteral("TRANSPORT"), QStringLiteral("1"), QStringLiteral("10"));
    ASSERT_EQ(engine->PostDok(), 0) << engine->LastPostError().toStdString();
    engine->CloseDok();
    // Read straight from the table, because the document has been closed. 1187 is 500 - 120 + 30 +
    // 777: KANDE_HEAD_ID was not set here, so entry 9006 counts like any other.
    EXPECT_EQ(value(QStringLiteral("SELECT LIST(CAST(SALDO_SUM_VAL AS VARCHAR(20)), ';') FROM (SELECT * FROM "
                                   "L_DOK_SALDOD WHERE L_DOK_HEAD_ID = :ID ORDER BY L_DOK_SALDO_ID)"),
                    {{QStringLiteral("ID"), id}})
                  .toString(),
              QStringLiteral("1187.0000;80.0000"))
        << "without an entry of its own every row up to the day before counts";

    // The second version starts with the first one's balances: in a window
    // the user is asked before they are computed again.
    entry(9007, QDate(2026, 3, 12), "1211", "13", "0");
    // The window has to be bound before the calculation, since without one the user is not asked.
    // The new entry of 13 makes the two answers tell apart: No keeps 1187, Yes gives 1187 + 13 =
    // 1200.
    engine->BindWindow();
    ASSERT_EQ(engine->OpenDok(id), 0);
    ASSERT_GT(engine->EditDok(false, false), 0);
    // The answer is queued before the call that raises the question, together with the text
    // expected in it.
    dialogs.Answer(DialogAnswer::No, QStringLiteral("Arvutame dokumendi rmtp-saldod üle?"));
    engine->CalcDokSaldod(QStringLiteral("Müügiarve"));
    EXPECT_EQ(saldod().value(0), QStringLiteral("Võlg|Debt|1187.0000|EUR|2026-03-14"));
    dialogs.Answer(DialogAnswer::Yes, QStringLiteral("Arvutame dokumendi rmtp-saldod üle?"));
    engine->CalcDokSaldod(QStringLiteral("Müügiarve"));
    EXPECT_EQ(saldod().value(0), QStringLiteral("Võlg|Debt|1200.0000|EUR|2026-03-14"));
    EXPECT_EQ(dialogs.Problems(), QStringList());
    // An assert rather than an expect, because back() on an empty list would be undefined. The
    // caption checked next is the text that was handed to CalcDokSaldod.
    ASSERT_GE(dialogs.Recorded().size(), 2);
    EXPECT_EQ(dialogs.Recorded().back().caption, QStringLiteral("Müügiarve"));
    engine->CancelEdit();
    engine->UnbindWindow();
}

// Two separate reasons for having no balances: the first ends without rows because of a head
// field, the second because the partner has no PART_AK_VAST row, and that one is reported to the
// user.
TEST_F(LDokSaldod, NoBalancesForAPurchaseOrAPartnerWithoutSubAccount) {
    smallJournal();
    newSale(195);
    setHead("TAHAB_TASUMIST", 1);
    engine->CalcDokSaldod(QString());
    // Drops the unposted TAHAB_TASUMIST, so the stored head stays as newSale left it.
    engine->quLDokHead().cancel();
    EXPECT_TRUE(saldod().isEmpty());
    EXPECT_EQ(engine->CancelEdit(), -11);

    execAsOwner(sysFirma, {QStringLiteral(
                              "INSERT INTO PARTNER (PART_ID, TYYP_KOOD, ISIKU_TYYP, NIMI, KOOD, RIIGI_KOOD) "
                              "VALUES (196, 1, 0, 'Uus Klient', 'UKLIENT', 'EE')")});
    newSale(196);
    engine->CalcDokSaldod(QString());
    EXPECT_TRUE(saldod().isEmpty());
    // The whole list is compared, so the missing sub-account must be reported exactly once and
    // nothing else may be said.
    EXPECT_EQ(dialogs.Messages(), QStringList{QStringLiteral("Ei leia partneri '196' allkontot")});
    EXPECT_EQ(engine->CancelEdit(), -11);
}

class LDokSaldodBadDefinition : public LDokSaldod {
protected:
    LDokSaldodBadDefinition() { m_badDefinition = true; }
};

// Definitions 1 and 2 would both find rows in this journal, so an empty result shows that the
// calculation stopped at the failure instead of skipping it.
TEST_F(LDokSaldodBadDefinition, AFailingDefinitionStopsTheRest) {
    smallJournal();
    newSale(195);
    engine->CalcDokSaldod(QString());
    EXPECT_TRUE(saldod().isEmpty()) << "the failing definition comes first";
    // Must hold before front() is used below. Just the start of the message is compared, since the
    // error text itself follows it.
    ASSERT_EQ(dialogs.Messages().size(), 1);
    EXPECT_TRUE(
        dialogs.Messages().front().startsWith(QStringLiteral("Rmtp-saldode arvutus: Vigane\n\nViga:\n")))
        << dialogs.Messages().front().toStdString();
    EXPECT_EQ(engine->CancelEdit(), -11);
}

// The 1000 / 900 / 50 example: what is left of the limit is 150.
TEST_F(LDokSaldod, TheCreditLimitAgainstOpenDebtsAndFreeReceipts) {
    // The document comes first because debt 5 below is tied to it by its id.
    const int id = newSale(195);
    // Debts 600 and 300 count, the second although it is dated on the document's own day; the
    // receipt of 50 gives room back, so 1000 - 900 + 50 = 150. The three rows that must not count
    // are 5000 each, so a single one let in would already fail the case of exactly 150.00.
    execAsOwner(
        sysFirma,
        {QStringLiteral("INSERT INTO RES_VOLAD (RES_V_ID, PART_ID, RES_OPT, DOK_KUUP, VAL_KOOD, DOK_SUMMA) "
                        "VALUES (1, 195, 2, DATE '2026-03-01', 'EUR', 600)"),
         QStringLiteral("INSERT INTO RES_VOLAD (RES_V_ID, PART_ID, RES_OPT, DOK_KUUP, VAL_KOOD, DOK_SUMMA) "
                        "VALUES (2, 195, 2, DATE '2026-03-15', 'EUR', 300)"),
         // Neither later, nor payable, nor this document's own debt count.
         QStringLiteral("INSERT INTO RES_VOLAD (RES_V_ID, PART_ID, RES_OPT, DOK_KUUP, VAL_KOOD, DOK_SUMMA) "
                        "VALUES (3, 195, 2, DATE '2026-03-16', 'EUR', 5000)"),
         QStringLiteral("INSERT INTO RES_VOLAD (RES_V_ID, PART_ID, RES_OPT, DOK_KUUP, VAL_KOOD, DOK_SUMMA) "
                        "VALUES (4, 195, 1, DATE '2026-03-01', 'EUR', 5000)"),
         QStringLiteral("INSERT INTO RES_VOLAD (RES_V_ID, PART_ID, RES_OPT, DOK_KUUP, VAL_KOOD, DOK_SUMMA, "
                        "ALUSDOK_ID, ALUSDOK_LIIK) VALUES (5, 195, 2, DATE '2026-03-01', 'EUR', 5000, %1, 2)")
             .arg(id),
         QStringLiteral("INSERT INTO RES_LAEK (RES_LAEK_ID, PART_ID, RES_OPT, DOK_KUUP, VAL_KOOD, DOK_SUMMA) "
                        "VALUES (1, 195, 4, DATE '2026-03-02', 'EUR', 50)")});
    const struct {
        const char* name;
        const char* amount;
        QVariant makseTId;
        bool ok;
    } cases[] = {
        {"exactly the rest of the limit", "150.00", QVariant(), true},
        {"a cent over", "150.01", QVariant(), false},
        {"a prepayment term", "150.01", 2, true},
        {"a term with a due date", "150.01", 1, false},
        {"a credit note", "-2000.00", QVariant(), true},
        {"nothing to pay", "0", QVariant(), true},
    };
    // The cases share one unposted head. MAKSE_T_ID is written every time, also as null, so that
    // the term of one case does not reach the next.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        toPay(c.amount);
        setHead("MAKSE_T_ID", c.makseTId);
        EXPECT_EQ(engine->CheckKrediidiLimiit(), c.ok);
    }

    // The confirm asks, No preselected; only Yes confirms.
    toPay("150.01");
    // The last case left nothing to pay, so the amount was set over the limit again; the term is
    // cleared as well, because term 2 would let 150.01 through.
    setHead("MAKSE_T_ID", QVariant());
    // The two queued answers name different parts of the same dialog: its text holds both the
    // warning and the question, as the full comparison below shows.
    dialogs.Answer(DialogAnswer::No, QStringLiteral("HOIATUS: Kliendi krediidilimiit on ületatud!"));
    EXPECT_FALSE(engine->ConfirmLimitWarnings());
    dialogs.Answer(DialogAnswer::Yes, QStringLiteral("Kas ikka soovite dokumenti kinnitada?"));
    EXPECT_TRUE(engine->ConfirmLimitWarnings());
    EXPECT_EQ(dialogs.Problems(), QStringList());
    EXPECT_EQ(dialogs.Recorded().back().defaultAnswer, DialogAnswer::No);
    EXPECT_EQ(dialogs.Recorded().back().text,
              QStringLiteral(
                  "HOIATUS: Kliendi krediidilimiit on ületatud!\n\nKas ikka soovite dokumenti kinnitada?"));

    // A partner without a limit is never warned.
    setHead("PART_ID", 1);
    // The amount is still 150.01 without a term, so the partner alone makes the difference.
    EXPECT_TRUE(engine->CheckKrediidiLimiit());
    engine->quLDokHead().cancel();
    EXPECT_EQ(engine->CancelEdit(), -11);
}

// CheckLepinguYlempiir answers the other way round from CheckKrediidiLimiit: true means that the
// limit is exceeded. This fixture does not create LEPING_ISE, so even 900 gives false and leaves
// the text empty.
TEST_F(LDokSaldod, NoContractLimitWithoutContractProperties) {
    newSale(195);
    setHead("LEPING_ID", 195);
    toPay("900.00");
    QString text;
    EXPECT_FALSE(engine->CheckLepinguYlempiir(&text, false));
    EXPECT_TRUE(text.isEmpty());
    engine->quLDokHead().cancel();
    EXPECT_EQ(engine->CancelEdit(), -11);
}

class LDokSaldodLeping : public LDokSaldod {
protected:
    LDokSaldodLeping() { m_withLepingIse = true; }
};

// The limit is 500 and inclusive. The flag passed as the second argument chooses between the short
// text and the one that names the document's number, which is why DOK_NR is set to 77.
TEST_F(LDokSaldodLeping, TheContractsUpperLimit) {
    newSale(195);
    setHead("DOK_NR", 77);
    setHead("LEPING_ID", 195);
    QString text;
    toPay("500.00");
    EXPECT_FALSE(engine->CheckLepinguYlempiir(&text, false)) << "the limit itself is allowed";
    toPay("500.01");
    ASSERT_TRUE(engine->CheckLepinguYlempiir(&text, false));
    EXPECT_EQ(text, QStringLiteral("Arvesumma 500,01 ületab lepinguga etteantud ülempiiri 500,00"));
    ASSERT_TRUE(engine->CheckLepinguYlempiir(&text, true));
    EXPECT_EQ(text, QStringLiteral("Arve nr 77 summa 500,01 ületab lepinguga etteantud ülempiiri 500,00"));
    // The text is optional; a caller that needs just the answer passes null.
    EXPECT_TRUE(engine->CheckLepinguYlempiir(nullptr, false));

    // 500.01 is within the partner's credit limit of 1000, so the question comes from the
    // contract's limit alone.
    dialogs.Answer(DialogAnswer::No, QStringLiteral("HOIATUS: Arvesumma 500,01 ületab"));
    EXPECT_FALSE(engine->ConfirmLimitWarnings());
    EXPECT_EQ(dialogs.Problems(), QStringList());

    // The amount stays at 500.01, so the false result comes from this field and not from the sum.
    setHead("TAHAB_LAEKUMIST", 0);
    EXPECT_FALSE(engine->CheckLepinguYlempiir(&text, false)) << "only a document that expects a receipt";
    engine->quLDokHead().cancel();
    EXPECT_EQ(engine->CancelEdit(), -11);
}

} // namespace
} // namespace zq::test
