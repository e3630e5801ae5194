// The shared paths of a run over many persons: cards made on one
// transaction with statements and inputs shared by the run agree with cards
// computed one at a time and with a card that computes itself alone; a card
// that fails inside the run is given up without touching the others; the
// card's rows in memory are the stored ones; formulas read their names once
// and still fail only on a name they reach.

#include "core/db/database.h"
#include "core/db/query.h"
#include "core/db/transaction.h"
#include "payroll/calc/palgaarvestkaart.h"
#include "payroll/calc/palgaarvutusekontekst.h"
#include "tests/payroll/calc/toopalkfirma_fixture.h"

#include <gtest/gtest.h>

#include <map>
#include <utility>

namespace zq::test {
namespace {

using zq::payroll::TdmPalgaArvestKaart;
using zq::payroll::TPalgaPerArvutParams;
using zq::util::DialogAnswer;

class PayrollRunPathsTest : public TooPalkFirmaTest {
protected:
    TPalgaPerArvutParams detsember(int iKId = 0) {
        TPalgaPerArvutParams p;
        p.PPerId = 2;
        p.PerAlgus = QDate(2026, 12, 1);
        p.PerLopp = QDate(2026, 12, 31);
        if (iKId) {
            p.IsikuValik = 1;
            p.IsikId = iKId;
        }
        return p;
    }
    void jatka() { dialogs.Answer(DialogAnswer::No, QStringLiteral("Katkestame arvutuse ?")); }
    // Every person's main card of December: its rows (pay type, formula,
    // quantity, amount, in the order made) and its totals.
    std::map<int, QStringList> kaardid() {
        zq::db::Transaction tr(sysFirma, {zq::db::Isolation::ReadCommitted, true});
        tr.start();
        std::map<int, QStringList> out;
        zq::db::Query q(
            tr, QStringLiteral("SELECT H.I_K_ID, TRIM(R.TOOTASU_LIIGID_KOOD), R.PALGA_VALEMID_ID, R.KOGUS, "
                               "R.SUMMA, R.SELGITUS FROM PALGA_AK_HEAD H JOIN PALGA_AK_READ R ON "
                               "R.PALGA_AK_HEAD_ID = H.PALGA_AK_HEAD_ID WHERE H.P_PER_ID = 2 AND H.STATE = 0 "
                               "AND H.LISAKAART = 0 ORDER BY H.I_K_ID, R.PALGA_AK_READ_ID"));
        q.open();
        while (q.next())
            out[q.value(0).toInt()] << QStringLiteral("%1/%2/%3/%4/%5")
                                           .arg(q.value(1).toString(), q.value(2).toString(),
                                                q.isNull(3) ? QString() : q.value(3).toString(),
                                                zq::Decimal::fromVariant(q.value(4))->toString(),
                                                q.value(5).toString());
        zq::db::Query k(tr, QStringLiteral("SELECT H.I_K_ID, K.VAL_KOOD, K.BRUTO, K.KINNI, K.NETO FROM "
                                           "PALGA_AK_HEAD H JOIN PALGA_AK_KOKKU K ON K.PALGA_AK_HEAD_ID = "
                                           "H.PALGA_AK_HEAD_ID WHERE H.P_PER_ID = 2 AND H.STATE = 0 AND "
                                           "H.LISAKAART = 0"));
        k.open();
        while (k.next())
            out[k.value(0).toInt()] << QStringLiteral("= %1 %2/%3/%4")
                                           .arg(k.value(1).toString(),
                                                zq::Decimal::fromVariant(k.value(2))->toString(),
                                                zq::Decimal::fromVariant(k.value(3))->toString(),
                                                zq::Decimal::fromVariant(k.value(4))->toString());
        return out;
    }
    int kaart(int iKId) {
        return value(QStringLiteral("SELECT PALGA_AK_HEAD_ID FROM PALGA_AK_HEAD WHERE I_K_ID = :I AND "
                                    "P_PER_ID = 2 AND STATE = 0 AND LISAKAART = 0"),
                     {{QStringLiteral("I"), iKId}})
            .toInt();
    }
    // Inputs beyond the plain monthly wage: products for piecework, a person
    // whose employment starts inside the period, a second package and a
    // changed constant from the middle of the month.
    void mitmekesine() {
        exec({QStringLiteral(
                  "INSERT INTO TEHTUD_TOOTEID (TT_ID, P_PER_ID, ISIK_ID, TOOTE_YHIK_KOOD, TT_KOGUS, "
                  "TT_SELGITUS) SELECT 1, 2, ISIK_ID, 'KAPP', 10, 'Kapid' FROM ISIKUTE_POHI WHERE "
                  "I_K_ID = 3"),
              QStringLiteral("UPDATE ISIKU_KAARDID SET TOOSUHE_ALATES = '2026-12-10' WHERE I_K_ID = 4"),
              QStringLiteral("UPDATE ISIKU_PALGAPAKETT SET KEHTIB_ALATES = '2026-12-10' WHERE I_K_ID = 4"),
              QStringLiteral(
                  "INSERT INTO PALGA_KONST (PALGA_KONST_ID, KONST_SYSNIMI, KEHTIV_ALATES, VAARTUS) "
                  "SELECT GEN_ID(PALGA_KONST_ID_GEN, 1), KONST_SYSNIMI, '2026-12-05', VAARTUS + 100 "
                  "FROM PALGA_KONST WHERE KONST_SYSNIMI = 'KUUPALK' AND KEHTIV_ALATES = (SELECT "
                  "MAX(K.KEHTIV_ALATES) FROM PALGA_KONST K WHERE K.KONST_SYSNIMI = 'KUUPALK')")});
    }
};

TEST_F(PayrollRunPathsTest, ARunOverAllPersonsMakesTheCardsOfOnePersonRunsAndOfACardAlone) {
    mitmekesine();
    auto& firma = openPalk();
    jatka();
    ASSERT_TRUE(firma.ArvutaPerioodiKaardid(detsember()));
    const std::map<int, QStringList> koos = kaardid();
    // The cards with rows: some demo persons earn nothing in December.
    ASSERT_GE(koos.size(), 15u);
    EXPECT_EQ(dialogs.Problems(), QStringList());

    // Each person on its own: the same rows and totals, recomputed in place.
    for (const auto& [iKId, read] : koos) {
        QString puudu;
        if (firma.KontrolliTooajad(detsember(iKId), puudu, true, true, true))
            jatka();
        ASSERT_TRUE(firma.ArvutaPerioodiKaardid(detsember(iKId)));
    }
    EXPECT_EQ(kaardid(), koos);

    // The employment start inside the period moves the constant's date: the
    // card of person 4 reads the value in force from the 10th.
    EXPECT_TRUE(koos.at(4).first().startsWith(QStringLiteral("PALK/")));

    // A card computing itself on its own transaction, outside any run.
    for (const auto& [iKId, read] : koos) {
        const int id = kaart(iKId);
        ASSERT_EQ(firma.ArvutaIsikuKaart(iKId, 2, QDate(2026, 12, 1), QDate(2026, 12, 31),
                                         iKId == 4 ? QDate(2026, 12, 10) : QDate(), QDate(),
                                         QDate(2027, 1, 10), id),
                  id);
    }
    EXPECT_EQ(kaardid(), koos);
    EXPECT_EQ(dialogs.Problems(), QStringList());
    EXPECT_TRUE(dialogs.Messages().isEmpty()) << dialogs.Messages().join(u'|').toStdString();
}

TEST_F(PayrollRunPathsTest, ACardFailingInsideTheRunKeepsItsSavedVersionAndTheOthersGoOn) {
    // Of the piece workers only person 3 has parts in December.
    ilmaDemoDetsembriDetailideta({8, 14, 19});
    auto& firma = openPalk();
    jatka();
    ASSERT_TRUE(firma.ArvutaPerioodiKaardid(detsember()));
    std::map<int, QStringList> enne = kaardid();
    const int kolmas = kaart(3);
    ASSERT_GT(kolmas, 0);

    // Person 3's piecework row cannot be stored any more; the wage rises.
    exec({QStringLiteral("UPDATE PALGA_VALEMID SET VAL_KOOD = NULL WHERE PALGA_VALEMID_ID = 3"),
          QStringLiteral("INSERT INTO TEHTUD_TOOTEID (TT_ID, P_PER_ID, ISIK_ID, TOOTE_YHIK_KOOD, TT_KOGUS) "
                         "SELECT 1, 2, ISIK_ID, 'KAPP', 10 FROM ISIKUTE_POHI WHERE I_K_ID = 3"),
          QStringLiteral("UPDATE PALGA_KONST SET VAARTUS = 2000 WHERE KONST_SYSNIMI = 'KUUPALK'")});
    jatka();
    ASSERT_TRUE(firma.ArvutaPerioodiKaardid(detsember()));
    std::map<int, QStringList> parast = kaardid();

    // The failed recomputation went with its rollback: the card as saved.
    EXPECT_EQ(kaart(3), kolmas);
    EXPECT_EQ(parast[3], enne[3]);
    ASSERT_EQ(dialogs.Messages().size(), 1);
    // Persons before and after it are recomputed with the new wage.
    ASSERT_FALSE(parast[2].isEmpty());
    ASSERT_FALSE(parast[4].isEmpty());
    EXPECT_TRUE(parast[2].first().startsWith(QStringLiteral("PALK/")));
    EXPECT_TRUE(parast[2].first().contains(QStringLiteral("/2000.00/")));
    EXPECT_TRUE(parast[4].first().contains(QStringLiteral("/2000.00/")));
    EXPECT_EQ(parast.size(), enne.size());
    EXPECT_EQ(dialogs.Problems(), QStringList());
}

TEST_F(PayrollRunPathsTest, TheRowsInMemoryAfterComputingAreTheStoredOnesWithTheTypedRowsFirst) {
    auto& firma = openPalk();
    jatka();
    ASSERT_TRUE(firma.ArvutaPerioodiKaardid(detsember(1)));
    const int id = kaart(1);
    ASSERT_GT(id, 0);
    exec(
        {QStringLiteral("INSERT INTO PALGA_AK_READ (PALGA_AK_READ_ID, PALGA_AK_HEAD_ID, TOOTASU_LIIGID_KOOD, "
                        "SELGITUS, SUMMA, VAL_KOOD, MASINA_TEHTUD) VALUES (GEN_ID(PALGA_AK_READ_ID_GEN, 1), "
                        ":H, 'PALK', 'Preemia', 100, 'EUR', 0)")},
        {{QStringLiteral("H"), id}});

    TdmPalgaArvestKaart k(zq());
    k.PalgaAkHeadId = id;
    k.Open();
    k.ArvutaKaart();
    k.Save();
    QStringList malus;
    for (const auto& r : k.Read())
        malus << QStringLiteral("%1/%2/%3").arg(r.palgaAkReadId).arg(r.tasuLiik, r.summa.toString());
    QStringList salvestatud;
    zq::db::Transaction tr(sysFirma, {zq::db::Isolation::ReadCommitted, true});
    tr.start();
    zq::db::Query q(tr,
                    QStringLiteral("SELECT PALGA_AK_READ_ID, TRIM(TOOTASU_LIIGID_KOOD), SUMMA FROM "
                                   "PALGA_AK_READ WHERE PALGA_AK_HEAD_ID = :H ORDER BY PALGA_AK_READ_ID"));
    q.setParam(QStringLiteral("H"), id);
    q.open();
    while (q.next())
        salvestatud << QStringLiteral("%1/%2/%3")
                           .arg(q.value(0).toInt())
                           .arg(q.value(1).toString(), zq::Decimal::fromVariant(q.value(2))->toString());
    EXPECT_EQ(malus, salvestatud);
    ASSERT_EQ(malus.size(), 5);
    EXPECT_TRUE(malus.first().endsWith(QStringLiteral("/PALK/100.00")));
    EXPECT_EQ(dialogs.Problems(), QStringList());
}

TEST_F(PayrollRunPathsTest, FormulasFailOnlyOnTheNamesTheyReach) {
    auto& firma = openPalk();
    jatka();
    ASSERT_TRUE(firma.ArvutaPerioodiKaardid(detsember(1)));
    TdmPalgaArvestKaart k(zq());
    k.PalgaAkHeadId = kaart(1);
    k.Open();
    struct Case {
        const char* valem;
        double oodatud;
        bool viga;
    } cases[] = {
        {"ISIK_ON_RESIDENT = 1 ? 5 : TUNDMATU_NIMI", 5, false},
        {"ISIK_ON_RESIDENT = 0 ? TUNDMATU_NIMI : 7", 7, false},
        {"ISIK_ON_RESIDENT = 1 ? TUNDMATU_NIMI : 7", 0, true},
        {"ISIK_ON_RESIDENT = 1 ? 2 : PALGA_MAAR_POLE_OLEMAS", 2, false},
        {"PALGA_MAAR_POLE_OLEMAS + 1", 0, true},
        {"ISIKU_VANUS_A > 0 ? 3 : 4", 3, false},
        {"1 +", 0, true},
        // Mari has no working-time totals: every column reads 0.
        {"TOOAEG_KOKKU_TA_TUNDE + 1", 1, false},
        {"TOOAEG_KOKKU_POLE_SELLIST + 1", 0, true},
    };
    for (const Case& c : cases) {
        const qsizetype teateid = dialogs.Messages().size();
        EXPECT_EQ(k.ArvutaValem(QString::fromLatin1(c.valem)), c.oodatud) << c.valem;
        EXPECT_EQ(dialogs.Messages().size(), teateid + (c.viga ? 1 : 0)) << c.valem;
        if (c.viga) {
            EXPECT_TRUE(dialogs.Messages().last().endsWith(QString::fromLatin1(c.valem))) << c.valem;
        }
    }
    EXPECT_TRUE(k.ArvutaTingimus(QStringLiteral("ISIK_ON_RESIDENT = 1")));
    EXPECT_FALSE(k.ArvutaTingimus(QStringLiteral("ISIKU_VANUS_A < 0")));
}

// The inserts and updates of card heads the module's own attachment has
// made so far, as the engine counts them.
std::pair<qint64, qint64> paisteKirjutised(zq::db::Database& db) {
    zq::db::Transaction tr(db, zq::db::TransactionOptions::readCommittedReadOnly());
    tr.start();
    zq::db::Query q(tr, QStringLiteral("SELECT COALESCE(SUM(R.MON$RECORD_INSERTS), 0), "
                                       "COALESCE(SUM(R.MON$RECORD_UPDATES), 0) FROM MON$ATTACHMENTS A JOIN "
                                       "MON$TABLE_STATS T ON T.MON$STAT_ID = A.MON$STAT_ID JOIN "
                                       "MON$RECORD_STATS R ON R.MON$STAT_ID = T.MON$RECORD_STAT_ID WHERE "
                                       "A.MON$ATTACHMENT_ID = CURRENT_CONNECTION AND T.MON$TABLE_NAME = "
                                       "'PALGA_AK_HEAD'"));
    q.open();
    EXPECT_TRUE(q.next());
    const std::pair<qint64, qint64> out{q.value(0).toLongLong(), q.value(1).toLongLong()};
    tr.commit();
    return out;
}

// A card the run makes is computed and saved in one step: its head goes in
// valid once, and a second run recomputes the cards without writing their
// heads again; the cards are still the valid main cards with their totals.
TEST_F(PayrollRunPathsTest, ARunWritesTheHeadOfEachNewCardOnceAndAgainNever) {
    const auto kehtivaid = [this] {
        return value(QStringLiteral("SELECT COUNT(*) FROM PALGA_AK_HEAD WHERE P_PER_ID = 2 AND STATE = 0 AND "
                                    "LISAKAART = 0"))
            .toInt();
    };
    const int enne = kehtivaid();
    auto& firma = openPalk();
    zq::db::Database& db = zq().GetFirmaBaas();
    const auto algul = paisteKirjutised(db);
    jatka();
    ASSERT_TRUE(firma.ArvutaPerioodiKaardid(detsember()));
    const auto parast = paisteKirjutised(db);
    const int uusi = kehtivaid() - enne;
    ASSERT_GE(uusi, 15);
    EXPECT_EQ(parast.first - algul.first, uusi);
    EXPECT_EQ(parast.second - algul.second, 0);
    const std::map<int, QStringList> koos = kaardid();
    for (const auto& [iKId, read] : koos)
        EXPECT_TRUE(read.last().startsWith(QStringLiteral("= EUR "))) << iKId;

    jatka();
    ASSERT_TRUE(firma.ArvutaPerioodiKaardid(detsember()));
    const auto teisel = paisteKirjutised(db);
    EXPECT_EQ(teisel, parast);
    EXPECT_EQ(kehtivaid() - enne, uusi);
    EXPECT_EQ(kaardid(), koos);
    EXPECT_EQ(dialogs.Problems(), QStringList());
}

} // namespace
} // namespace zq::test
