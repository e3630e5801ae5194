// A calculation card confirmed into its journal entry by the demo payroll
// transaction type: the entry's rows carry the card's amounts (the pay as
// labour cost, what is withheld as tax liabilities on the person's
// sub-accounts), a posting
// that fails leaves the card unconfirmed and writes nothing, taking the
// confirmation back deletes the entry, and posting a confirmed card again
// keeps the entry's number.

#include "core/db/query.h"
#include "core/db/transaction.h"
#include "core/util/error.h"
#include "payroll/calc/demo/palgaarvestkaart_demo_konteering.h"
#include "payroll/calc/palgaarvestkaart.h"
#include "tests/payroll/calc/toopalkfirma_fixture.h"

#include <QBuffer>

#include <functional>

#include <gtest/gtest.h>

namespace zq::test {
namespace {

using zq::payroll::TdmPalgaArvestKaart;

// Each test drives one card object and then reads the result back by SQL, so what SetKinnitatud
// leaves in memory and what it stores are checked apart. The amount helpers return text joined by
// spaces, which lets one comparison cover the amounts, their number and their order.
class PayrollCardPostTest : public TooPalkFirmaTest {
protected:
    // The person's December card computed by the run and opened; its id.
    int arvutatudKaart(int iKId = 1) {
        openPalk();
        // Queued before the run, which may ask whether to break off; No lets it carry on to the
        // end.
        dialogs.Answer(zq::util::DialogAnswer::No, QStringLiteral("Katkestame arvutuse ?"));
        zq::payroll::TPalgaPerArvutParams p;
        p.PPerId = 2;
        p.PerAlgus = QDate(2026, 12, 1);
        p.PerLopp = QDate(2026, 12, 31);
        p.IsikuValik = 1;
        p.IsikId = iKId;
        EXPECT_TRUE(palk->ArvutaPerioodiKaardid(p));
        // The run reports only success, so the card is looked up by person and period. Without a
        // match the id should come out as 0, hence the callers' ASSERT_GT on it.
        const int id =
            value(QStringLiteral("SELECT PALGA_AK_HEAD_ID FROM PALGA_AK_HEAD WHERE I_K_ID = :I AND "
                                 "P_PER_ID = 2 AND STATE = 0 AND LISAKAART = 0"),
                  {{QStringLiteral("I"), iKId}})
                .toInt();
        // ASSERT_TRUE needs a void function, so this can only be an EXPECT and the test goes on
        // with the id.
        kaart = palk->LooPalgaArvestKaart(iKId, 2, {}, {}, {}, {}, {}, id, 0);
        EXPECT_TRUE(kaart);
        return id;
    }
    // A card without an entry has NULL here, folded to 0, so a positive result means the card is
    // linked to an entry.
    int kandeHeadId(int kaardiId) {
        return value(QStringLiteral("SELECT COALESCE(KANDE_HEAD_ID, 0) FROM PALGA_AK_HEAD WHERE "
                                    "PALGA_AK_HEAD_ID = :H"),
                     {{QStringLiteral("H"), kaardiId}})
            .toInt();
    }
    // Column names can't be bound as parameters, so cols is pasted into the SQL and must be a
    // literal from the test. Values of every type come back as text, a date as 2026-12-31, and
    // trimming removes the padding of fixed-width columns.
    QString kanne(int headId, const char* cols) {
        return value(QStringLiteral("SELECT %1 FROM KANDE_HEAD WHERE HEAD_ID = :H").arg(QLatin1String(cols)),
                     {{QStringLiteral("H"), headId}})
            .toString()
            .trimmed();
    }
    // Debit minus credit per account of the entry.
    QString saldod(int headId) {
        // A side left NULL would make the whole difference NULL and drop the row from the sum,
        // hence both COALESCE calls. For account 2291 a credit of 1850.00 and debits of 238.35,
        // 29.60 and 37.00 give -1545.05. The sorted inner select sets the order of the list.
        return value(
                   QStringLiteral("SELECT LIST(X, ' ') FROM (SELECT TRIM(KONTO_NR) || ':' || "
                                  "CAST(SUM(COALESCE(D_SUM, 0) - COALESCE(K_SUM, 0)) AS NUMERIC(18,2)) AS X "
                                  "FROM KANDE_READ WHERE HEAD_ID = :H GROUP BY KONTO_NR ORDER BY KONTO_NR)"),
                   {{QStringLiteral("H"), headId}})
            .toString();
    }
    // Withheld amounts are negative rows, so the plain sum is the net pay. The cast to text keeps
    // both decimals.
    QString kaardiSumma(int kaardiId) {
        return value(QStringLiteral("SELECT CAST(CAST(SUM(SUMMA) AS NUMERIC(18,2)) AS VARCHAR(30)) FROM "
                                    "PALGA_AK_READ WHERE "
                                    "PALGA_AK_HEAD_ID = :H"),
                     {{QStringLiteral("H"), kaardiId}})
            .toString();
    }
    // Rows of zero are left out, and the others follow in the order of their ids, the wage first
    // on the demo card.
    QString kaardiRead(int kaardiId) {
        return value(QStringLiteral("SELECT LIST(X, ' ') FROM (SELECT CAST(SUMMA AS NUMERIC(18,2)) AS X FROM "
                                    "PALGA_AK_READ WHERE PALGA_AK_HEAD_ID = :H AND SUMMA <> 0 ORDER BY "
                                    "PALGA_AK_READ_ID)"),
                     {{QStringLiteral("H"), kaardiId}})
            .toString();
    }
    // Adding both sides gives the bare amount of each row whichever side it stands on; saldod is
    // what tells debit from credit.
    QString kandeRead(int headId, const char* konto) {
        return value(QStringLiteral(
                         "SELECT LIST(X, ' ') FROM (SELECT CAST(COALESCE(D_SUM, 0) + COALESCE(K_SUM, "
                         "0) AS NUMERIC(18,2)) AS X FROM KANDE_READ WHERE HEAD_ID = :H AND "
                         "KONTO_NR = :K ORDER BY REA_ID)"),
                     {{QStringLiteral("H"), headId}, {QStringLiteral("K"), QString::fromLatin1(konto)}})
            .toString();
    }
    // Counts entries in every STATE, so a replaced or deleted one that is still stored is
    // included.
    int kanneteArv() { return value(QStringLiteral("SELECT COUNT(*) FROM KANDE_HEAD")).toInt(); }
    // The demo description with the entry date read from another head field.
    void kuupaevaltValjast(const char* muutuja) {
        // Only the date variable is changed in an otherwise complete description, so a posting
        // that fails afterwards can fail for the date alone.
        auto desc = zq::payroll::demo::palgaKaardiKonteering();
        desc->Header.KandeKuupVar = QString::fromLatin1(muutuja);
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        desc->SaveToStream(buffer);
        // The stream goes in as a binary literal. Hex digits hold neither a quote nor a percent
        // sign, so they disturb neither the SQL nor the second arg call.
        exec({QStringLiteral("UPDATE KONTEERINGUD SET KONT_SISU = X'%1' WHERE KONT_ID = %2")
                  .arg(QString::fromLatin1(bytes.toHex()))
                  .arg(zq::payroll::demo::kPalgaKaardiKontId)});
    }

    // Filled by arvutatudKaart or by the test itself. It is made from palk, so it is let go before
    // palk is opened anew.
    std::unique_ptr<TdmPalgaArvestKaart> kaart;
};

// Follows the link from the card to the entry: first the header fields, then the rows per account,
// then the balances.
TEST_F(PayrollCardPostTest, ConfirmingPostsTheCardsRowsIntoOneEntry) {
    const int id = arvutatudKaart();
    ASSERT_GT(id, 0);
    // A card without rows would have nothing to post, and the checks on the entry would then fail
    // for the wrong reason.
    ASSERT_FALSE(kaardiRead(id).isEmpty());
    kaart->SetKinnitatud(true);
    EXPECT_TRUE(kaart->IsKinnitatud());
    const int head = kandeHeadId(id);
    ASSERT_GT(head, 0);
    // The open card must take over the new id as well, not just its row in the table.
    EXPECT_EQ(kaart->Head().kandeHeadId, head);
    EXPECT_EQ(kanne(head, "STATE"), QStringLiteral("0"));
    EXPECT_EQ(kanne(head, "PARITOLU"), QStringLiteral("51"));
    EXPECT_EQ(kanne(head, "TEH_LIIK"), QStringLiteral("PALGAAK"));
    EXPECT_EQ(kanne(head, "DOK_TYYP"), QStringLiteral("MO"));
    EXPECT_EQ(kanne(head, "KANDE_KUUP"), QStringLiteral("2026-12-31"));
    EXPECT_EQ(kanne(head, "KANDE_NR").toInt(), kaart->UusKandeNr());
    const QString nr = QString::number(kaart->Head().palgaAkNr);
    EXPECT_EQ(kanne(head, "KANDE_SELGITUS"),
              QStringLiteral("Palk ") + nr + u' ' + kaart->Head().isikuNimi.trimmed());
    // Mari's card: wage 1850.00 less income tax 238.35, unemployment
    // insurance 29.60 and funded pension 37.00. The wage is labour cost owed
    // to her on her sub-account (1) of 2291; what is withheld moves from what
    // she is owed to the liability account of its pay type on her
    // sub-account, so the pay owed is her net 1545.05 and the cost the gross.
    ASSERT_EQ(kaardiRead(id), QStringLiteral("1850.00 -238.35 -29.60 -37.00"));
    EXPECT_EQ(kandeRead(head, "5200"), QStringLiteral("1850.00"));
    // All four amounts look alike here, but the first is a credit and the other three are debits;
    // the balance of -1545.05 below proves the sides.
    EXPECT_EQ(kandeRead(head, "2291"), QStringLiteral("1850.00 238.35 29.60 37.00"));
    EXPECT_EQ(kandeRead(head, "2293"), QStringLiteral("238.35"));
    EXPECT_EQ(kandeRead(head, "2294"), QStringLiteral("29.60"));
    EXPECT_EQ(kandeRead(head, "2296"), QStringLiteral("37.00"));
    EXPECT_EQ(kaardiSumma(id), QStringLiteral("1545.05"));
    EXPECT_EQ(saldod(head).toStdString(), "2291:-1545.05 2293:-238.35 2294:-29.60 2296:-37.00 5200:1850.00");
    // LIST skips NULL, so a row without a sub-account would go unnoticed; turned into 0 it shows
    // up. The single value 1 therefore covers each row on 2291, 2293, 2294 and 2296.
    EXPECT_EQ(value(QStringLiteral("SELECT LIST(DISTINCT COALESCE(ALLKONTO_NR, 0)) FROM KANDE_READ WHERE "
                                   "HEAD_ID = :H AND KONTO_NR STARTING WITH '229'"),
                    {{QStringLiteral("H"), head}})
                  .toString(),
              QStringLiteral("1"));
    EXPECT_TRUE(dialogs.Messages().isEmpty()) << dialogs.Messages().join(u'\n').toStdString();
}

TEST_F(PayrollCardPostTest, APostingThatFailsLeavesTheCardUnconfirmedAndWritesNothing) {
    // seade breaks one part of the setup and teade is the exact message the posting must then
    // give.
    const struct {
        const char* name;
        std::function<void()> seade;
        const char* teade;
    } juhud[] = {
        {"no transaction type",
         [this] {
             exec({QStringLiteral("DELETE FROM SETUP_PARAMS WHERE PARAM_NAME = 'PALGA_AK_TEH_LIIK'")});
         },
         "Tehinguliik määramata, ei saa konteerida!"},
        {"a type without a description",
         [this] {
             // With the link set to NULL the message names description 0.
             exec({QStringLiteral("UPDATE TEH_LIIK SET KONT_ID = NULL WHERE TEH_LIIK_KOOD = 'PALGAAK'")});
         },
         "Kannet ei saa teha: Ei leia konteeringukirjeldust: 0"},
        {"no entry date", [this] { kuupaevaltValjast("P_PER_LOPP_ERI"); },
         "Kannet ei saa teha: Viga: Kande kuupäev puudub!"},
    };
    // Computed once and used in every round, which works because each round must leave the card
    // unconfirmed.
    const int id = arvutatudKaart();
    ASSERT_GT(id, 0);
    const int enne = kanneteArv();
    const QString rows = value(QStringLiteral("SELECT COUNT(*) FROM KANDE_READ")).toString();
    for (const auto& juht : juhud) {
        SCOPED_TRACE(juht.name);
        // Puts back what the earlier rounds broke. The parameter row is deleted and inserted
        // because it may be gone. The description's bytes are not restored, so the case that
        // overwrites them has to stay last.
        execAsOwner(sysFirma,
                    {QStringLiteral("DELETE FROM SETUP_PARAMS WHERE PARAM_NAME = 'PALGA_AK_TEH_LIIK'"),
                     QStringLiteral("INSERT INTO SETUP_PARAMS (PARAM_NAME, PARAM_STR_VALUE) VALUES "
                                    "('PALGA_AK_TEH_LIIK', 'PALGAAK')"),
                     QStringLiteral("UPDATE TEH_LIIK SET KONT_ID = 1311 WHERE TEH_LIIK_KOOD = 'PALGAAK'")});
        juht.seade();
        // Opened after the setup is broken, so that nothing loaded in the previous round is
        // carried into this one.
        openPalk();
        kaart = palk->LooPalgaArvestKaart(1, 2, {}, {}, {}, {}, {}, id, 0);
        ASSERT_TRUE(kaart);
        try {
            kaart->SetKinnitatud(true);
            // Reached only when nothing was thrown. It is not fatal, so the checks of the stored
            // state still run.
            ADD_FAILURE() << "confirmed";
        } catch (const zq::util::EZQError& e) {
            EXPECT_EQ(e.message().toStdString(), std::string(juht.teade));
        }
        EXPECT_FALSE(kaart->IsKinnitatud());
        // One expression covers both columns: neither the confirmation nor the link to an entry
        // may remain.
        EXPECT_EQ(
            value(QStringLiteral("SELECT KINNITATUD IS NULL AND KANDE_HEAD_ID IS NULL FROM PALGA_AK_HEAD "
                                 "WHERE PALGA_AK_HEAD_ID = :H"),
                  {{QStringLiteral("H"), id}})
                .toBool(),
            true);
        EXPECT_EQ(kanneteArv(), enne);
        // Rows are counted apart from headers, so rows left behind without a header would show
        // too.
        EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM KANDE_READ")).toString(), rows);
        kaart.reset();
    }
}

// Follows three entries of one card: the first is replaced by the second, the second is deleted by
// the withdrawal, and the third is made afresh. STATE 0 marks the live one.
TEST_F(PayrollCardPostTest, WithdrawingDeletesTheEntryAndPostingAgainKeepsItsNumber) {
    const int id = arvutatudKaart();
    ASSERT_GT(id, 0);
    kaart->SetKinnitatud(true);
    const int first = kandeHeadId(id);
    ASSERT_GT(first, 0);
    const int nr = kanne(first, "KANDE_NR").toInt();
    const QString saldo = saldod(first);

    // Confirmed again: a new version of the same entry, the card follows it.
    kaart->SetKinnitatud(true);
    const int second = kandeHeadId(id);
    EXPECT_NE(second, first);
    EXPECT_EQ(kaart->Head().kandeHeadId, second);
    EXPECT_EQ(kanne(second, "KANDE_NR").toInt(), nr);
    EXPECT_EQ(kanne(second, "STATE"), QStringLiteral("0"));
    EXPECT_NE(kanne(first, "STATE"), QStringLiteral("0"));
    EXPECT_EQ(saldod(second), saldo);
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM KANDE_HEAD WHERE KANDE_NR = :N AND STATE = 0"),
                    {{QStringLiteral("N"), nr}})
                  .toInt(),
              1);

    // Withdrawn: the entry is gone from the live journal.
    kaart->SetKinnitatud(false);
    EXPECT_FALSE(kaart->IsKinnitatud());
    // The header row stays in the table with STATE 2, so deleting is a change of state, and counts
    // of live entries must filter on STATE = 0.
    EXPECT_EQ(kanne(second, "STATE"), QStringLiteral("2"));
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM KANDE_HEAD WHERE KANDE_NR = :N AND STATE = 0"),
                    {{QStringLiteral("N"), nr}})
                  .toInt(),
              0);

    // Confirmed once more: the deleted entry gives way to a new one.
    kaart->SetKinnitatud(true);
    const int third = kandeHeadId(id);
    EXPECT_NE(third, second);
    EXPECT_EQ(kanne(third, "STATE"), QStringLiteral("0"));
    EXPECT_EQ(saldod(third), saldo);
    EXPECT_TRUE(dialogs.Messages().isEmpty()) << dialogs.Messages().join(u'\n').toStdString();
}

TEST_F(PayrollCardPostTest, AnEntryInALockedFinancePeriodKeepsTheCardAsItIs) {
    const int id = arvutatudKaart();
    ASSERT_GT(id, 0);
    kaart->SetKinnitatud(true);
    const int head = kandeHeadId(id);
    ASSERT_GT(head, 0);
    // The demo's finance period is locked up to 31.12.2025.
    exec({QStringLiteral("UPDATE KANDE_HEAD SET KANDE_KUUP = '2025-06-30' WHERE HEAD_ID = :H")},
         {{QStringLiteral("H"), head}});
    const int enne = kanneteArv();
    // Withdrawing would delete the entry and confirming again would replace it, so both must be
    // refused. As the first refusal changes nothing, the second round starts from the same state.
    for (const bool kinnita : {false, true}) {
        SCOPED_TRACE(kinnita ? "confirm again" : "withdraw");
        try {
            kaart->SetKinnitatud(kinnita);
            ADD_FAILURE() << "changed";
        } catch (const zq::util::EZQError& e) {
            // The date in the message is the end of the lock, not the entry's own 30.06.2025.
            EXPECT_EQ(e.message().toStdString(), std::string("Periood kuni 31.12.2025 on lukustatud!"));
        }
        EXPECT_TRUE(kaart->IsKinnitatud());
        EXPECT_EQ(kandeHeadId(id), head);
        EXPECT_EQ(kanne(head, "STATE"), QStringLiteral("0"));
        EXPECT_EQ(kanneteArv(), enne);
    }
}

} // namespace
} // namespace zq::test
