// Posting a fixed-asset act to the journal by its transaction type.

#include "tests/assets/data/amort_fixture.h"

#include <gtest/gtest.h>

using namespace zq::assets;

namespace zq::test {
namespace {

// Works on acts that carry one depreciation amount and reads the result back from PV_AKT_HEAD,
// KANDE_HEAD and KANDE_READ, so those checks see what reached the database and not what the act
// object remembers. The tests that open with (0, 1) expect Save() to post the act; those that open
// with (0, 0) post on request or leave the act unposted.
class KonteeriAktTest : public AmortTest {
protected:
    // A depreciation act of the asset's component with one amount.
    std::unique_ptr<TdmPvAkt> amortAct(int pvId, int kompId, const QDate& date, const char* amount) {
        // The act works on *pv and gets a plain pointer to kanne, so open() has to come before
        // this call.
        auto akt = std::make_unique<TdmPvAkt>(*pv);
        akt->SetKanne(kanne.get());
        akt->New(PvAktiLiik::Amort, pvId);
        akt->head().dokKuup = date;
        akt->head().tehLiikKood = QStringLiteral("AMORT");
        akt->head().selgitus = QStringLiteral("Arvutatud amort");
        const auto a = zq::Decimal::fromString(QString::fromLatin1(amount));
        akt->SetAmortRow(kompId, 0, 0, zq::Decimal(), zq::Decimal(), a);
        return akt;
    }
    // Gives 0 when the act has no entry, because a null KANDE_HEAD_ID turns into 0 through
    // toInt(); a real id is above 0.
    int entryOf(int aktId) {
        return value(QStringLiteral("SELECT KANDE_HEAD_ID FROM PV_AKT_HEAD WHERE PV_AKT_HEAD_ID = :A"),
                     {{QStringLiteral("A"), aktId}})
            .toInt();
    }
    // A column name cannot be a bound parameter, so it is pasted into the statement; pass a
    // literal, and leave values such as headId to binding.
    QVariant entry(int headId, const QString& column) {
        return value(QStringLiteral("SELECT %1 FROM KANDE_HEAD WHERE HEAD_ID = :H").arg(column),
                     {{QStringLiteral("H"), headId}});
    }
    // The entry's rows as "account D/K amount".
    QStringList entryRows(int headId) {
        QStringList out;
        zq::db::Transaction tr(sysFirma, zq::db::TransactionOptions::readCommittedReadOnly());
        tr.start();
        zq::db::Query q(tr, QStringLiteral("SELECT KONTO_NR, D_SUM, K_SUM FROM KANDE_READ WHERE HEAD_ID = :H "
                                           "ORDER BY REA_ID"));
        q.setParam(QStringLiteral("H"), headId);
        q.open();
        while (q.next()) {
            const auto d = zq::Decimal::fromVariant(q.value(1));
            const auto k = zq::Decimal::fromVariant(q.value(2));
            // A D_SUM that is null or zero makes the row a credit, and then K_SUM must hold a
            // value because it is dereferenced. With D_SUM 12.5 on account 5300 the text is "5300
            // D 12.5000": the amounts carry four decimals.
            out << q.value(0).toString().trimmed() + (d && !d->isZero()
                                                          ? QStringLiteral(" D ") + d->toString()
                                                          : QStringLiteral(" K ") + k->toString());
        }
        tr.commit();
        return out;
    }
};

TEST_F(KonteeriAktTest, ASaveOfATypeThatPostsAtOnceWritesTheActAndItsEntryOfOrigin71) {
    open(0, 1);
    const int pvId = newAsset(QDate(2026, 1, 1), "1200");
    auto akt = amortAct(pvId, lastComponent, QDate(2026, 1, 31), "12.5");
    const int aktId = akt->Save();
    const int headId = entryOf(aktId);
    ASSERT_GT(headId, 0);
    EXPECT_EQ(akt->head().kandeHeadId, headId);
    EXPECT_EQ(entry(headId, QStringLiteral("PARITOLU")).toInt(), 71);
    // STATE 0 is the entry in force; a replaced or deleted one has another value in the tests
    // below.
    EXPECT_EQ(entry(headId, QStringLiteral("STATE")).toInt(), 0);
    EXPECT_EQ(entry(headId, QStringLiteral("KANDE_KUUP")).toDate(), QDate(2026, 1, 31));
    EXPECT_EQ(entryRows(headId),
              (QStringList{QStringLiteral("5300 D 12.5000"), QStringLiteral("1790 K 12.5000")}));
}

TEST_F(KonteeriAktTest, NotPostedUntilAskedThenRepostedKeepingTheEntryNumber) {
    open(0, 0);
    const int pvId = newAsset(QDate(2026, 1, 1), "1200");
    auto akt = amortAct(pvId, lastComponent, QDate(2026, 1, 31), "10");
    const int aktId = akt->Save();
    EXPECT_EQ(entryOf(aktId), 0);

    QString error;
    ASSERT_TRUE(kanne->KonteeriAkt(*akt, &error)) << error.toStdString();
    const int first = entryOf(aktId);
    ASSERT_GT(first, 0);
    const int kandeNr = entry(first, QStringLiteral("KANDE_NR")).toInt();

    // The next save re-posts by itself: a new version of the same entry.
    akt->Edit();
    // Sets the component's row anew instead of adding to it: after 10 and then 11 the entry shows
    // 11.0000, not 21.0000.
    akt->SetAmortRow(lastComponent, 0, 0, zq::Decimal(), zq::Decimal(), zq::Decimal::fromString(u"11"));
    akt->Save();
    const int second = entryOf(aktId);
    // Re-posting moves the act to a new HEAD_ID while KANDE_NR stays, so the id must be read again
    // after a save. The former version remains in KANDE_HEAD with a STATE other than 0.
    EXPECT_NE(second, first);
    EXPECT_EQ(entry(second, QStringLiteral("KANDE_NR")).toInt(), kandeNr);
    EXPECT_EQ(entry(second, QStringLiteral("STATE")).toInt(), 0);
    EXPECT_NE(entry(first, QStringLiteral("STATE")).toInt(), 0);
    EXPECT_EQ(entryRows(second),
              (QStringList{QStringLiteral("5300 D 11.0000"), QStringLiteral("1790 K 11.0000")}));
}

TEST_F(KonteeriAktTest, AnEntryDeletedInTheJournalGivesANewEntryWithANewNumber) {
    open(0, 1);
    const int pvId = newAsset(QDate(2026, 1, 1), "1200");
    auto akt = amortAct(pvId, lastComponent, QDate(2026, 1, 31), "10");
    const int aktId = akt->Save();
    const int first = entryOf(aktId);
    const int kandeNr = entry(first, QStringLiteral("KANDE_NR")).toInt();
    exec({QStringLiteral("SELECT DELETE_RESULT FROM KUSTUTA_KANNE(:H)")}, {{QStringLiteral("H"), first}});
    // A removed row would read as 0 here, so this also shows that the entry stays in the table
    // with its state changed.
    ASSERT_NE(entry(first, QStringLiteral("STATE")).toInt(), 0);

    QString error;
    ASSERT_TRUE(kanne->KonteeriAkt(*akt, &error)) << error.toStdString();
    const int second = entryOf(aktId);
    EXPECT_NE(second, first);
    // Unlike a re-posted entry in force, a deleted one does not hand its number on.
    EXPECT_NE(entry(second, QStringLiteral("KANDE_NR")).toInt(), kandeNr);
}

TEST_F(KonteeriAktTest, ADeletedActIsRefusedAndItsEntryIsDeleted) {
    open(0, 1);
    const int pvId = newAsset(QDate(2026, 1, 1), "1200");
    auto akt = amortAct(pvId, lastComponent, QDate(2026, 1, 31), "10");
    const int aktId = akt->Save();
    const int headId = entryOf(aktId);
    akt->Delete();
    EXPECT_NE(entry(headId, QStringLiteral("STATE")).toInt(), 0);
    QString error;
    EXPECT_FALSE(kanne->KonteeriAkt(*akt, &error));
    EXPECT_EQ(error, QStringLiteral("Sobimatu akti seisund!"));
    // Shown when no error text is asked for.
    EXPECT_FALSE(kanne->KonteeriAkt(*akt));
    EXPECT_EQ(dialogs.Messages().value(0), QStringLiteral("Sobimatu akti seisund!"));
}

TEST_F(KonteeriAktTest, APostingThatFailsLeavesNeitherTheActNorAnEntry) {
    open(0, 1);
    const int pvId = newAsset(QDate(2026, 1, 1), "1200");
    // The type names a description that is not there: no entry can be made.
    exec({QStringLiteral("DELETE FROM TEH_LIIK WHERE TEH_LIIK_KOOD = 'AMORT'"),
          QStringLiteral(
              "INSERT INTO TEH_LIIK (DOK_TYYP_KOOD, TEH_LIIK_KOOD, KONT_ID, KONT_OMA, KONTEERI_KOHE) "
              "VALUES ('MO', 'AMORT', 7999, 2, 1)")});
    // Counted after the type is swapped and just before Save(), so equal counts afterwards mean
    // that the failed save left no rows behind.
    const int heads = count(QStringLiteral("SELECT COUNT(*) FROM PV_AKT_HEAD"));
    const int entries = count(QStringLiteral("SELECT COUNT(*) FROM KANDE_HEAD"));
    auto akt = amortAct(pvId, lastComponent, QDate(2026, 1, 31), "10");
    EXPECT_THROW(akt->Save(), zq::util::EZQError);
    // An act that took on a saved state here would claim a row that is not in the table.
    EXPECT_EQ(akt->GetState(), TPvAktState::New);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM PV_AKT_HEAD")), heads);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM KANDE_HEAD")), entries);
}

TEST_F(KonteeriAktTest, PostingVariablesOfTheHeadAndTheRows) {
    open(0, 0);
    const int pvId = newAsset(QDate(2026, 1, 1), "1200");
    auto akt = amortAct(pvId, lastComponent, QDate(2026, 1, 31), "7.25");
    akt->Save();
    bool found = false;
    EXPECT_DOUBLE_EQ(kanne->GetNumVar(*akt, QStringLiteral("AKTI_READ_AMORT"), found, false), 7.25);
    EXPECT_TRUE(found);
    EXPECT_DOUBLE_EQ(kanne->GetNumVar(*akt, QStringLiteral("_PV_ID"), found, false), pvId);
    EXPECT_TRUE(found);
    // found is still true from the checks above, so GetNumVar must set it to false itself.
    // AKTI_READ and _ lack the field part that the names above have, and so name no variable.
    for (const char* name : {"AKTI_READ", "HEADER_GROUP", "_"}) {
        kanne->GetNumVar(*akt, QString::fromLatin1(name), found, false);
        EXPECT_FALSE(found) << name;
    }
    // Only the head answers while the depreciation formula asks.
    kanne->GetNumVar(*akt, QStringLiteral("AKTI_READ_AMORT"), found, true);
    EXPECT_FALSE(found);
}

} // namespace
} // namespace zq::test
