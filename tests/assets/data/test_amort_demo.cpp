// The depreciation run on the demo company as it ships: its assets'
// acquisition acts leave amounts to depreciate, its transaction type AMORT
// posts each act as it is written, and its 2025, locked since the year was
// closed, is depreciated already, so a run starts in January 2026.

#include "assets/data/demo/pvamort_demo_konteering.h"
#include "tests/assets/data/amort_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace zq::test {
namespace {

class AmortDemoTest : public AmortTest {
protected:
    // The demo's own finance lock, which the fixture moves back for the
    // cases that depreciate 2025 themselves.
    void SetUp() override {
        AmortTest::SetUp();
        execAsOwner(sysCentral, {QStringLiteral("UPDATE FIR_LUKK SET LUKUS_KUNI = '2025-12-31' "
                                                "WHERE FIR_KOOD = 'DEMO' AND MOODULI_ID = 0")});
    }
    // The demo company opened without replacing its posting description.
    void openDemo() {
        dm = std::make_unique<zq::ledger::TdmZQMainData>(nullptr, zq::ledger::TZQProgram::FixedAssets);
        ASSERT_EQ(dm->Login(QStringLiteral("demo"), QString(), QString()), zq::maindata::LoginResult::Ok);
        dm->OpenFirma(QStringLiteral("DEMO"), QString(), QString(), QString());
        pv = std::make_unique<zq::assets::TdmPohiVarad>(*dm);
        kanne = std::make_unique<zq::assets::TPvAktKanne>(zq());
        run = std::make_unique<zq::assets::TPvAmordiArvutus>(*pv, kanne.get());
    }
    // The entry rows of the asset's act of the date as "account D|K amount".
    QStringList entryRows(int pvId, const QDate& date) {
        QStringList out;
        zq::db::Transaction tr(sysFirma, zq::db::TransactionOptions::readCommittedReadOnly());
        tr.start();
        zq::db::Query q(
            tr, QStringLiteral("SELECT R.KONTO_NR, R.D_SUM, R.K_SUM FROM PV_AKT_HEAD H JOIN KANDE_HEAD "
                               "K ON K.HEAD_ID = H.KANDE_HEAD_ID AND K.STATE = 0 AND K.PARITOLU = 71 "
                               "JOIN KANDE_READ R ON R.HEAD_ID = K.HEAD_ID WHERE H.PV_ID = :P AND "
                               "H.DOK_KUUP = :D AND H.PV_AKTI_LIIK = 4 AND H.DELETED IS NULL ORDER "
                               "BY R.D_SUM DESC"));
        q.setParam(QStringLiteral("P"), pvId);
        q.setParam(QStringLiteral("D"), date);
        q.open();
        while (q.next()) {
            const auto d = zq::Decimal::fromVariant(q.value(1));
            const auto k = zq::Decimal::fromVariant(q.value(2));
            out << q.value(0).toString().trimmed() +
                       (d && !d->isZero() ? QStringLiteral(" D ") + d->rescaled(2).toString()
                                          : QStringLiteral(" K ") + k->rescaled(2).toString());
        }
        tr.commit();
        return out;
    }
    // Every valid depreciation act with its valid rows' amounts and its
    // posted entry, as "asset date amount | account D|K amount ..." lines
    // by asset and date.
    QStringList actsAndEntries() {
        std::vector<std::pair<int, QDate>> acts;
        QStringList amounts;
        {
            zq::db::Transaction tr(sysFirma, zq::db::TransactionOptions::readCommittedReadOnly());
            tr.start();
            zq::db::Query q(tr,
                            QStringLiteral("SELECT H.PV_ID, H.DOK_KUUP, (SELECT LIST(R.AMORT, ' ') FROM "
                                           "PV_AKT_READ R WHERE R.PV_AKT_HEAD_ID = H.PV_AKT_HEAD_ID AND "
                                           "R.DELETED IS NULL) FROM PV_AKT_HEAD H WHERE H.PV_AKTI_LIIK = 4 "
                                           "AND H.DELETED IS NULL ORDER BY H.PV_ID, H.DOK_KUUP"));
            q.open();
            while (q.next()) {
                acts.emplace_back(q.value(0).toInt(), q.value(1).toDate());
                amounts << q.value(2).toString();
            }
            tr.commit();
        }
        QStringList out;
        for (size_t i = 0; i < acts.size(); ++i)
            out << QStringLiteral("%1 %2 %3 | ")
                           .arg(acts[i].first)
                           .arg(acts[i].second.toString(Qt::ISODate), amounts[int(i)]) +
                       entryRows(acts[i].first, acts[i].second).join(u' ');
        return out;
    }
    // The sum of the posted depreciation of the asset's acts in the year.
    QString postedInYear(int pvId, int year) {
        return zq::Decimal::fromVariant(
                   value(
                       QStringLiteral("SELECT SUM(R.D_SUM) FROM KANDE_READ R JOIN PV_AKT_HEAD H ON "
                                      "H.KANDE_HEAD_ID = R.HEAD_ID WHERE H.PV_ID = :P AND H.PV_AKTI_LIIK = 4 "
                                      "AND H.DELETED IS NULL AND R.STATE = 0 AND EXTRACT(YEAR FROM "
                                      "R.KANDE_KUUP) = :Y"),
                       {{QStringLiteral("P"), pvId}, {QStringLiteral("Y"), year}}))
            ->rescaled(2)
            .toString();
    }
};

// The stream stamps the time it was written: the stored description and the
// code's may differ only in those eight bytes.
TEST_F(AmortDemoTest, TheDemoScriptHoldsTheDescriptionTheCodeBuilds) {
    const QByteArray stored =
        selectAsOwner(sysFirma, QStringLiteral("SELECT KONT_SISU FROM KONTEERINGUD WHERE KONT_ID = :K"),
                      {{QStringLiteral("K"), zq::assets::demo::kAmordiKontId}})
            .toByteArray();
    const QByteArray built = zq::assets::demo::amordiKonteeringBytes();
    ASSERT_EQ(stored.size(), built.size())
        << "run pvamort_demo_gen --sql schema/demo/company/data/demo_2071_depreciation_posting.sql";
    qsizetype first = -1, last = -1;
    for (qsizetype i = 0; i < built.size(); ++i)
        if (stored[i] != built[i]) {
            if (first < 0)
                first = i;
            last = i;
        }
    EXPECT_TRUE(first < 0 || last - first < 8)
        << "run pvamort_demo_gen --sql schema/demo/company/data/demo_2071_depreciation_posting.sql";
    EXPECT_EQ(
        count(QStringLiteral("SELECT COUNT(*) FROM TEH_LIIK WHERE TEH_LIIK_KOOD = 'AMORT' AND KONT_ID = 2071 "
                             "AND KONTEERI_KOHE = 1")),
        1);
}

// The year the demo closed holds the run's acts of 2025, each posted in
// 2025, and both components are computed to its end.
TEST_F(AmortDemoTest, TheDemosYear2025IsDepreciatedAndPosted) {
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM POHIVARA_KOMPONENT WHERE PV_KOMP_ID IN (1, 2) AND "
                                   "ARVUTATUD_KUNI = '2025-12-31'")),
              2);
    const QStringList demo = actsAndEntries();
    ASSERT_EQ(demo.size(), 15) << demo.join(u'\n').toStdString();
    EXPECT_EQ(demo.front(), QStringLiteral("1 2025-01-31 27.9452 | 5300 D 27.95 1790 K 27.95"));
    EXPECT_EQ(demo[11], QStringLiteral("1 2025-12-31 50.9589 | 5300 D 50.96 1790 K 50.96"));
    EXPECT_EQ(demo.back(), QStringLiteral("2 2025-11-30 251.6400 | 5300 D 251.64 1790 K 251.64"));
    // The laptop's year of straight line from 15 January: 1800 at 33.3333 %
    // for 351 of 365 days; the van's 7160 km of 200000 of 21600.
    EXPECT_EQ(postedInYear(1, 2025), QStringLiteral("576.99"));
    EXPECT_EQ(postedInYear(2, 2025), QStringLiteral("773.28"));
    EXPECT_EQ(
        count(QStringLiteral("SELECT COUNT(*) FROM PV_AKT_HEAD H JOIN KANDE_HEAD K ON K.HEAD_ID = "
                             "H.KANDE_HEAD_ID WHERE H.PV_AKTI_LIIK = 4 AND K.STATE = 0 AND K.PARITOLU = "
                             "71 AND K.TEH_LIIK = 'AMORT' AND K.KANDE_KUUP = H.DOK_KUUP AND "
                             "EXTRACT(YEAR FROM K.KANDE_KUUP) = 2025")),
        15);
    // Their entry numbers are their own, above the demo's other entries.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM KANDE_HEAD K JOIN KANDE_HEAD O ON O.KANDE_NR = "
                                   "K.KANDE_NR AND O.HEAD_ID <> K.HEAD_ID WHERE K.PARITOLU = 71")),
              0);
}

// The demo's 2025 is what the run itself writes: computed again over the
// whole life, with the year opened, it comes to the same acts and entries.
TEST_F(AmortDemoTest, TheDemosDepreciationIsWhatTheRunWrites) {
    const QStringList demo = actsAndEntries();
    execAsOwner(sysCentral, {QStringLiteral("UPDATE FIR_LUKK SET LUKUS_KUNI = '2024-12-31' "
                                            "WHERE FIR_KOOD = 'DEMO' AND MOODULI_ID = 0")});
    openDemo();
    zq::assets::TAmordiArvutParams p;
    p.kuniKuup = QDate(2025, 12, 31);
    p.arvutaKoikYle = true;
    QString messages;
    ASSERT_TRUE(run->ArvutaMenust(p, messages)) << messages.toStdString();
    EXPECT_EQ(actsAndEntries().join(u'\n').toStdString(), demo.join(u'\n').toStdString());
}

// "Arvuta amortisatsioon" for a month of 2026 on the demo as it ships: each
// asset goes on from January 2026 and posts into the open year (the van has
// no readings of 2026 yet); the acts of 2025 stay as they are.
TEST_F(AmortDemoTest, TheRunOnTheDemoWritesAndPostsTheActsOfBothAssets) {
    const QStringList year2025 = actsAndEntries();
    openDemo();
    zq::assets::TAmordiArvutParams p;
    p.kuniKuup = QDate(2026, 3, 15);
    QString messages;
    ASSERT_TRUE(run->ArvutaMenust(p, messages)) << messages.toStdString();
    EXPECT_FALSE(messages.contains(QStringLiteral("Viga"))) << messages.toStdString();
    // The laptop, straight line: one act a month, the demo's twelve and
    // January to March.
    EXPECT_EQ(
        count(QStringLiteral("SELECT COUNT(*) FROM PV_AKT_HEAD WHERE PV_ID = 1 AND PV_AKTI_LIIK = 4 AND "
                             "DELETED IS NULL")),
        15);
    EXPECT_EQ(entryRows(1, QDate(2026, 1, 31)),
              (QStringList{QStringLiteral("5300 D 50.95"), QStringLiteral("1790 K 50.95")}));
    EXPECT_EQ(entryRows(1, QDate(2026, 3, 31)).size(), 2);
    // The van by its kilometres: 2026 has no readings yet.
    EXPECT_EQ(amortActs(2), (QStringList{QStringLiteral("30.09 245.1600"), QStringLiteral("31.10 276.4800"),
                                         QStringLiteral("30.11 251.6400")}));
    for (const char* month : {"01.01.2026-31.01.2026", "01.02.2026-28.02.2026", "01.03.2026-31.03.2026"})
        EXPECT_TRUE(messages.contains(QStringLiteral("Ressursiühikud sisestamata ") + QLatin1String(month)))
            << messages.toStdString();
    EXPECT_FALSE(messages.contains(QStringLiteral(".2025"))) << messages.toStdString();
    // 2025 is as the demo closed it.
    QStringList now = actsAndEntries();
    now.erase(std::remove_if(now.begin(), now.end(),
                             [](const QString& l) { return l.mid(2, 4) != QStringLiteral("2025"); }),
              now.end());
    EXPECT_EQ(now.join(u'\n').toStdString(), year2025.join(u'\n').toStdString());
    // Every act written is posted, with origin 71, the new ones in 2026.
    EXPECT_EQ(
        count(QStringLiteral("SELECT COUNT(*) FROM PV_AKT_HEAD H LEFT JOIN KANDE_HEAD K ON K.HEAD_ID = "
                             "H.KANDE_HEAD_ID WHERE H.PV_AKTI_LIIK = 4 AND H.DELETED IS NULL AND (K.STATE IS "
                             "DISTINCT FROM 0 OR K.PARITOLU IS DISTINCT FROM 71)")),
        0);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM KANDE_HEAD WHERE PARITOLU = 71 AND STATE = 0 AND "
                                   "KANDE_KUUP >= '2026-01-01'")),
              3);
    EXPECT_EQ(
        value(QStringLiteral("SELECT ARVUTATUD_KUNI FROM POHIVARA_KOMPONENT WHERE PV_KOMP_ID = 1")).toDate(),
        QDate(2026, 3, 31));
}

// A run over the whole life again would rewrite the closed year: the lock
// refuses each asset and nothing of 2025 changes.
TEST_F(AmortDemoTest, RecomputingTheClosedYearIsRefusedAndChangesNothing) {
    const QStringList year2025 = actsAndEntries();
    openDemo();
    zq::assets::TAmordiArvutParams p;
    p.kuniKuup = QDate(2026, 1, 31);
    p.arvutaKoikYle = true;
    QString messages;
    EXPECT_FALSE(run->ArvutaMenust(p, messages));
    for (const char* asset : {"1: Sülearvuti ThinkPad: Viga: ", "2: Pakiauto: Viga: "})
        EXPECT_TRUE(messages.contains(QString::fromUtf8(asset) + QStringLiteral("Periood kuni 31.12.2025 on "
                                                                                "lukustatud!")))
            << messages.toStdString();
    EXPECT_EQ(actsAndEntries().join(u'\n').toStdString(), year2025.join(u'\n').toStdString());
}

} // namespace
} // namespace zq::test
