// Unpaid supplier invoices on a small payables journal: partners with their
// balance, prepayment and debt, the open references of a partner, the old
// kroon rows read as euros, and a single partner refreshed after its balance
// changed sign.

#include "posting/statements/dmtasumataarved.h"
#include "tests/finance/statements/payables_journal.h"

#include "core/db/decimal.h"
#include "core/db/field.h"
#include "core/db/querydataset.h"

#include <gtest/gtest.h>

namespace zq::test {
namespace {

using zq::statements::ArveVolaInfo;
using zq::statements::TdmTasumataArvedAru;

// A null field gives "-" before asDecimal is reached, so an expected line tells "no prepayment"
// apart from a zero amount. Other values go through the decimal type, which keeps the cents: 120
// prints as "120.00".
QString dec(const zq::db::DataSet& ds, const char* field) {
    const QVariant v = ds.value(QString::fromLatin1(field));
    return v.isNull() ? QStringLiteral("-")
                      : ds.fieldByName(QString::fromLatin1(field)).asDecimal().toString();
}

class UnpaidInvoicesData : public ::testing::Test {
protected:
    // The folder is declared before the journal because the journal is built from it. Members are
    // destroyed in reverse order, so the journal goes before the folder it was made in.
    TempFolder folder;
    PayablesJournal journal{folder};

    // Partners carry two numbers: the first (1, 2, 3) is what UuendaPartneriPais takes, the second
    // (201, 202, 203) is the sub-account the other tests locate by. A false flag in addEntry adds
    // to the debt and true takes from it, so 201 ends at 60 + 40 + 30 - 10 = 120. Changing an
    // amount here shifts the expected lines of several tests.
    void SetUp() override {
        journal.addPartner(1, 201, QStringLiteral("Tarnija Üks"));
        journal.addPartner(2, 202, QStringLiteral("Kroonitarnija"));
        journal.addPartner(3, 203, QStringLiteral("Ettemaksja"));
        journal.addReference(11, 201, QStringLiteral("Leping 11"));
        journal.addReference(12, 201, QStringLiteral("Arve 12"));
        // Reference 11: two invoices; reference 12: one invoice partly paid.
        journal.addEntry(1, QDate(2026, 1, 5), 201, QStringLiteral("60"), false, QStringLiteral("EUR"), 11);
        journal.addEntry(2, QDate(2026, 1, 6), 201, QStringLiteral("40"), false, QStringLiteral("EUR"), 11);
        journal.addEntry(3, QDate(2026, 1, 7), 201, QStringLiteral("30"), false, QStringLiteral("EUR"), 12);
        journal.addEntry(4, QDate(2026, 1, 8), 201, QStringLiteral("10"), true, QStringLiteral("EUR"), 12);
        // Kroon rows left from before the changeover, and one in euros.
        journal.addEntry(5, QDate(2010, 6, 1), 202, QStringLiteral("156.466"), false, QStringLiteral("EEK"));
        // At 15.6466 kroons to the euro, 156.466 is 10.00 euros. Together with these 5 the partner
        // must come out as one EUR line of 15.00, not as two currency lines.
        journal.addEntry(6, QDate(2026, 1, 2), 202, QStringLiteral("5"), false);
        // Only a prepayment.
        journal.addEntry(7, QDate(2026, 1, 3), 203, QStringLiteral("30"), true);
    }

    // "sub-account partner currency: balance prepayment debt".
    static QStringList partners(TdmTasumataArvedAru& dm) {
        QStringList lines;
        // The loop moves the module's own cursor and leaves it past the last partner, so a test
        // that needs a certain partner afterwards has to locate it again.
        auto& q = *dm.quPartnerid;
        for (q.first(); !q.eof(); q.next())
            lines << QStringLiteral("%1 %2 %3: %4 %5 %6")
                         .arg(q.value(QStringLiteral("ALLKONTO_NR")).toString(),
                              q.value(QStringLiteral("PART_NIMI")).toString(),
                              q.value(QStringLiteral("VAL_KOOD")).toString(), dec(q, "SALDO"),
                              dec(q, "ETTEMAKS"), dec(q, "VOLG"));
        return lines;
    }
};

TEST_F(UnpaidInvoicesData, PartnersWithKroonRowsAsEuros) {
    struct Case {
        const char* name;
        int balanceFilter;
        QStringList lines;
    };
    // A filter of 0 keeps all three partners, 1 those with a positive balance and 3 those with a
    // negative one. The prepaying partner has a negative balance and no debt at all, hence "-" in
    // the last place and not 0.00.
    const Case cases[] = {
        {"all",
         0,
         {QStringLiteral("201 Tarnija Üks EUR: 120.00 - 120.00"),
          QStringLiteral("202 Kroonitarnija EUR: 15.00 - 15.00"),
          QStringLiteral("203 Ettemaksja EUR: -30.00 -30.00 -")}},
        {"positive",
         1,
         {QStringLiteral("201 Tarnija Üks EUR: 120.00 - 120.00"),
          QStringLiteral("202 Kroonitarnija EUR: 15.00 - 15.00")}},
        {"negative", 3, {QStringLiteral("203 Ettemaksja EUR: -30.00 -30.00 -")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TdmTasumataArvedAru dm(journal.db);
        // The filter has to be in place before Ava, which takes over the settings; a new module
        // per case keeps one filter from reaching the next.
        dm.NAITA_SALDOD = c.balanceFilter;
        dm.Ava();
        EXPECT_EQ(partners(dm), c.lines);
    }
}

TEST_F(UnpaidInvoicesData, AReferenceWithTwoDebtEntriesNamesBothDocuments) {
    TdmTasumataArvedAru dm(journal.db);
    dm.avaDetailid = true;
    dm.Ava();
    // The reference rows belong to the current partner, so 201 must be the current row before
    // quArveViited is read.
    ASSERT_TRUE(dm.quPartnerid->locate(QStringLiteral("ALLKONTO_NR"), 201));
    auto& refs = *dm.quArveViited;
    QStringList lines;
    for (refs.first(); !refs.eof(); refs.next())
        lines << QStringLiteral("%1 n=%2 nr=%3 head=%4 '%5' %6 %7")
                     .arg(refs.value(QStringLiteral("ARVE_ID")).toString(),
                          refs.value(QStringLiteral("VOLAKANNETE_ARV")).toString(),
                          refs.value(QStringLiteral("KANDE_NR")).toString(),
                          refs.value(QStringLiteral("KANDE_HEAD_ID")).toString(),
                          refs.value(QStringLiteral("SELGITUS")).toString(), dec(refs, "DOK_VOLG"),
                          dec(refs, "VEEL_MAKSTA"));
    // With two debt entries no single document can stand for the reference, so number and head
    // stay empty and the text lists both, 60 + 40 = 100.00. Reference 12 has one debt entry; its
    // payment is not counted in n but brings 30 down to 20.00.
    EXPECT_EQ(lines, (QStringList{QStringLiteral("11 n=2 nr= head= 'Arve(d) A-1,A-2' 100.00 100.00"),
                                  QStringLiteral("12 n=1 nr=3 head=3 'Arve' 20.00 20.00")}));
    // The loop above ended past the last row. Going back to the first makes reference 11 current
    // again, and the per-account balance checked below must follow it.
    refs.first();
    EXPECT_EQ(refs.value(QStringLiteral("KANDE_HEAD_ID_LIST")).toString(), QStringLiteral("1,2"));
    ASSERT_TRUE(dm.quVolaDetSaldod->isActive());
    EXPECT_EQ(dm.quVolaDetSaldod->value(QStringLiteral("KONTO_NR")).toString(), QStringLiteral("2110"));
    EXPECT_EQ(dec(*dm.quVolaDetSaldod, "DOK_VOLG"), QStringLiteral("100.00"));
}

// Filter 3 lets in negative balances only. An entry of 50 takes partner 203 from -30 to 20, which
// would no longer pass the filter, yet the row already on show must get its new figures and not
// vanish or keep the old ones.
TEST_F(UnpaidInvoicesData, APartnerWhoseBalanceChangedSignIsStillRefreshed) {
    TdmTasumataArvedAru dm(journal.db);
    dm.NAITA_SALDOD = 3;
    dm.Ava();
    ASSERT_EQ(partners(dm), QStringList{QStringLiteral("203 Ettemaksja EUR: -30.00 -30.00 -")});
    journal.addEntry(8, QDate(2026, 1, 9), 203, QStringLiteral("50"), false);
    // With false as the first argument the row keeps -30.00, although entry 8 is already in the
    // journal; the same call with true brings in the new balance.
    dm.UuendaPartneriPais(false, 3, QStringLiteral("EUR"));
    EXPECT_EQ(partners(dm), QStringList{QStringLiteral("203 Ettemaksja EUR: -30.00 -30.00 -")});
    dm.UuendaPartneriPais(true, 3, QStringLiteral("EUR"));
    EXPECT_EQ(partners(dm), QStringList{QStringLiteral("203 Ettemaksja EUR: 20.00 - 20.00")});
    // A partner with no row changes nothing.
    dm.UuendaPartneriPais(true, 99, QStringLiteral("EUR"));
    EXPECT_EQ(partners(dm), QStringList{QStringLiteral("203 Ettemaksja EUR: 20.00 - 20.00")});
}

TEST_F(UnpaidInvoicesData, InvoiceDebtForAPurchaseDocument) {
    struct Case {
        const char* name;
        int subAccount;
        int reference;
        int entries;
        int head;
        double debt;
    };
    // The head is filled only when exactly one entry makes up the debt: 3 for reference 12, but 0
    // for reference 11 with its two. Sub-account 203 has nothing on reference 12, which counts as
    // a valid answer of zero entries and zero debt, so LeiaArveVolg still returns true.
    const Case cases[] = {
        {"one debt entry", 201, 12, 1, 3, 20.0},
        {"two debt entries", 201, 11, 2, 0, 100.0},
        {"no debt on the reference", 203, 12, 0, 0, 0.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // No Ava comes before LeiaArveVolg: the sub-account and reference set in info are enough
        // for it to find the debt.
        TdmTasumataArvedAru dm(journal.db);
        ArveVolaInfo info;
        info.ALLKONTO_NR = c.subAccount;
        info.ARVE_ID = c.reference;
        ASSERT_TRUE(dm.LeiaArveVolg(info));
        EXPECT_EQ(info.VOLAKANNETE_ARV, c.entries);
        EXPECT_EQ(info.KANDE_HEAD_ID, c.head);
        EXPECT_DOUBLE_EQ(info.DOK_VOLG, c.debt);
        EXPECT_EQ(info.arveViited, dm.quArveViited);
    }
}

TEST_F(UnpaidInvoicesData, SettingsTakeEffectOnceAndTypedAccountsAreLiterals) {
    TdmTasumataArvedAru dm(journal.db);
    dm.ALLKONTO = 202;
    dm.Ava();
    // Clearing the setting after Ava must not widen the report. Varskenda repeats the query with
    // the value taken at Ava, so 202 remains the one partner shown.
    dm.ALLKONTO = 0;
    dm.Varskenda();
    EXPECT_EQ(partners(dm), QStringList{QStringLiteral("202 Kroonitarnija EUR: 15.00 - 15.00")});

    TdmTasumataArvedAru typed(journal.db);
    // The quote would end a text literal if the typed list were pasted into the SQL as it stands.
    // The expected set holds just NULL, which equals no account number, so the partner list comes
    // out empty and no SQL error is raised.
    typed.KONTOD = QStringLiteral("2110';1000");
    typed.Ava();
    EXPECT_EQ(typed.kontoHulk(), QStringLiteral("(NULL)"));
    EXPECT_TRUE(typed.quPartnerid->isEmpty());
}

TEST_F(UnpaidInvoicesData, FifoRowsLeaveTheLatestDocumentsOpen) {
    // 70 paid on reference 11 settles its first invoice of 60 and 10 of the 40.
    journal.addEntry(9, QDate(2026, 1, 20), 201, QStringLiteral("70"), true, QStringLiteral("EUR"), 11);
    struct Case {
        int reference;
        QStringList lines;
    };
    // Lines read as document, its sum and what is left of it. A-1 is fully settled and drops out,
    // while A-2 keeps 40 - 10 = 30. The payment on reference 11 does not touch reference 12, where
    // A-3 still has 30 - 10 = 20 from entry 4.
    const Case cases[] = {
        {11, {QStringLiteral("A-2: 40.00 30.00")}},
        {12, {QStringLiteral("A-3: 30.00 20.00")}},
    };
    // The side's default accounts, and the same account typed (its list in
    // the report's transaction); a second module's list beside it changes
    // nothing.
    for (const QString& accounts : {QString(), QStringLiteral("2110"), QStringLiteral("2110;1000")}) {
        SCOPED_TRACE(accounts.toStdString());
        // This second module stays alive through the whole pass, so its account list for 1000
        // exists beside the one dm makes. Were the two lists mixed up, the rows below would
        // change.
        TdmTasumataArvedAru other(journal.db);
        other.KONTOD = QStringLiteral("1000");
        other.Ava();
        TdmTasumataArvedAru dm(journal.db);
        dm.KONTOD = accounts;
        dm.Ava();
        ASSERT_TRUE(dm.quPartnerid->locate(QStringLiteral("ALLKONTO_NR"), 201));
        // One call is enough for both cases: once switched on, quAruRead follows the current
        // reference each time the loop locates another.
        dm.SeaFifoAktiivne(true);
        for (const Case& c : cases) {
            SCOPED_TRACE(c.reference);
            ASSERT_TRUE(dm.quArveViited->locate(QStringLiteral("ARVE_ID"), c.reference));
            ASSERT_TRUE(dm.quAruRead->isActive());
            QStringList lines;
            auto& q = *dm.quAruRead;
            for (q.first(); !q.eof(); q.next())
                lines << QStringLiteral("%1: %2 %3")
                             .arg(q.value(QStringLiteral("DOK_TEG_NR")).toString(), dec(q, "DOK_SUMMA"),
                                  dec(q, "DOK_VOLG"));
            EXPECT_EQ(lines, c.lines);
        }
        dm.SeaFifoAktiivne(false);
        EXPECT_FALSE(dm.quAruRead->isActive());
    }
}

} // namespace
} // namespace zq::test
