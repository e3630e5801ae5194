// The depreciation run on the demo company as it ships: its assets'
// acquisition acts leave amounts to depreciate and its transaction type
// AMORT posts each act as it is written.

#include "assets/data/demo/pvamort_demo_konteering.h"
#include "tests/assets/data/amort_fixture.h"

#include <gtest/gtest.h>

namespace zq::test {
namespace {

class AmortDemoTest : public AmortTest {
protected:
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

TEST_F(AmortDemoTest, TheRunOnTheDemoWritesAndPostsTheActsOfBothAssets) {
    openDemo();
    zq::assets::TAmordiArvutParams p;
    p.kuniKuup = QDate(2026, 3, 15);
    QString messages;
    ASSERT_TRUE(run->ArvutaMenust(p, messages));
    // The laptop, straight line from 15 January 2025: one act a month.
    EXPECT_EQ(
        count(QStringLiteral("SELECT COUNT(*) FROM PV_AKT_HEAD WHERE PV_ID = 1 AND PV_AKTI_LIIK = 4 AND "
                             "DELETED IS NULL")),
        15);
    EXPECT_EQ(entryRows(1, QDate(2025, 1, 31)),
              (QStringList{QStringLiteral("5300 D 27.95"), QStringLiteral("1790 K 27.95")}));
    // The van by its kilometres: only the autumn months have readings.
    EXPECT_EQ(amortActs(2), (QStringList{QStringLiteral("30.09 245.1600"), QStringLiteral("31.10 276.4800"),
                                         QStringLiteral("30.11 251.6400")}));
    EXPECT_EQ(entryRows(2, QDate(2025, 10, 31)),
              (QStringList{QStringLiteral("5300 D 276.48"), QStringLiteral("1790 K 276.48")}));
    EXPECT_TRUE(messages.contains(QStringLiteral("Ressursiühikud sisestamata 01.12.2025-31.12.2025")))
        << messages.toStdString();
    EXPECT_FALSE(messages.contains(QStringLiteral("Viga"))) << messages.toStdString();
    // Every act written is posted, with origin 71.
    EXPECT_EQ(
        count(QStringLiteral("SELECT COUNT(*) FROM PV_AKT_HEAD H LEFT JOIN KANDE_HEAD K ON K.HEAD_ID = "
                             "H.KANDE_HEAD_ID WHERE H.PV_AKTI_LIIK = 4 AND H.DELETED IS NULL AND (K.STATE IS "
                             "DISTINCT FROM 0 OR K.PARITOLU IS DISTINCT FROM 71)")),
        0);
}

} // namespace
} // namespace zq::test
