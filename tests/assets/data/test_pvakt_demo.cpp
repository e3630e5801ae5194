// The demo's revaluation and write-off acts: the script holds the
// descriptions the code builds, and the acts post by them.

#include "assets/data/demo/pvakt_demo_konteering.h"
#include "assets/data/dmpvaktymberh.h"
#include "tests/assets/data/amort_fixture.h"

#include <gtest/gtest.h>

using namespace zq::assets;

namespace zq::test {
namespace {

// The tests call open() before they use pv and kanne from the base fixture. The ids 4530, 4531 and
// 4532 are fixed by the demo data, so a change in that script has to be followed here.
class PvAktDemoTest : public AmortTest {
protected:
    // Returns the entry rows that posting made for the act, ordered by REA_ID, as texts such as
    // "5300 D 1000.0000". The join goes through KANDE_HEAD_ID, so an act that is not posted gives
    // an empty list.
    QStringList entryRows(int aktId) {
        QStringList out;
        // A separate read committed transaction sees what the posting has committed, not what is
        // still open in another transaction.
        zq::db::Transaction tr(sysFirma, zq::db::TransactionOptions::readCommittedReadOnly());
        tr.start();
        zq::db::Query q(
            tr, QStringLiteral("SELECT R.KONTO_NR, R.D_SUM, R.K_SUM FROM PV_AKT_HEAD H JOIN KANDE_READ "
                               "R ON R.HEAD_ID = H.KANDE_HEAD_ID WHERE H.PV_AKT_HEAD_ID = :A ORDER "
                               "BY R.REA_ID"));
        q.setParam(QStringLiteral("A"), aktId);
        q.open();
        while (q.next()) {
            const auto d = zq::Decimal::fromVariant(q.value(1));
            const auto k = zq::Decimal::fromVariant(q.value(2));
            // A debit that is null or zero makes the row a credit, so K_SUM must hold a value in
            // such rows.
            out << q.value(0).toString().trimmed() + (d && !d->isZero()
                                                          ? QStringLiteral(" D ") + d->toString()
                                                          : QStringLiteral(" K ") + k->toString());
        }
        tr.commit();
        return out;
    }
};

// The streams differ at most in the one time stamp the writer puts in.
TEST_F(PvAktDemoTest, TheDemoScriptHoldsTheDescriptionsTheCodeBuilds) {
    for (const auto& [kontId, built] :
         {std::pair{zq::assets::demo::kYmberhindlusKontId, zq::assets::demo::ymberhindluseKonteeringBytes()},
          std::pair{zq::assets::demo::kMahakandmineKontId,
                    zq::assets::demo::mahakandmiseKonteeringBytes()}}) {
        const QByteArray stored =
            selectAsOwner(sysFirma, QStringLiteral("SELECT KONT_SISU FROM KONTEERINGUD WHERE KONT_ID = :K"),
                          {{QStringLiteral("K"), kontId}})
                .toByteArray();
        // Equal size is asserted first because the loop below uses the same index for both arrays.
        ASSERT_EQ(stored.size(), built.size())
            << "run pvakt_demo_gen --sql schema/demo/company/data/demo_4530_fixed_assets_acts.sql";
        qsizetype first = -1, last = -1;
        for (qsizetype i = 0; i < built.size(); ++i)
            if (stored[i] != built[i]) {
                if (first < 0)
                    first = i;
                last = i;
            }
        // first stays -1 when the streams are identical. Otherwise the differing bytes must lie
        // within eight in a row: differences from 100 to 107 give 7 and pass, from 100 to 108 give
        // 8 and fail.
        EXPECT_TRUE(first < 0 || last - first < 8)
            << "run pvakt_demo_gen --sql schema/demo/company/data/demo_4530_fixed_assets_acts.sql";
    }
    EXPECT_EQ(
        selectAsOwner(sysFirma, QStringLiteral("SELECT PARAM_STR_VALUE FROM SETUP_PARAMS WHERE PARAM_NAME = "
                                               "'PV_YH_DEFAULT_TEH_LIIK'"))
            .toString(),
        QStringLiteral("PVYH"));
}

// The forklift's battery is off the books, its frame revalued; both acts
// wait to be posted and post by their descriptions.
TEST_F(PvAktDemoTest, TheForkliftsActsPostByTheirDescriptions) {
    open(0, 0);
    EXPECT_EQ(
        selectAsOwner(sysFirma, QStringLiteral("SELECT COUNT(*) FROM POHIVARA_KOMPONENT WHERE PV_ID = 4530"))
            .toInt(),
        2);
    // Component 4531 has an end date and 4530 has none, which tells the written-off part from the
    // one still in use.
    EXPECT_EQ(selectAsOwner(sysFirma, QStringLiteral("SELECT S.ARVEL_KUNI FROM PV_KOMP_SUMMAD(4531, NULL, 0, "
                                                     "NULL) S"))
                  .toDate(),
              QDate(2025, 10, 31));
    EXPECT_TRUE(
        selectAsOwner(sysFirma, QStringLiteral("SELECT S.ARVEL_KUNI FROM PV_KOMP_SUMMAD(4530, NULL, 0, "
                                               "NULL) S"))
            .isNull());
    // An empty KANDE_HEAD_ID marks an act as unposted. Both must be waiting here, or the entries
    // read later would not come from the postings made in this test.
    EXPECT_EQ(
        selectAsOwner(sysFirma, QStringLiteral("SELECT COUNT(*) FROM PV_AKT_HEAD WHERE PV_ID = 4530 AND "
                                               "KANDE_HEAD_ID IS NULL AND PV_AKTI_LIIK IN (2, 3)"))
            .toInt(),
        2);

    TdmPvAktYmberH ymberh(*pv);
    ymberh.Open(4532);
    ASSERT_EQ(ymberh.rows().size(), 1u);
    const TPvAktRida& row = ymberh.rows().front();
    // JAAKVAARTUS differs from the component's current value and is marked; KASULIK_ELUIGA was
    // left as it was and gets no mark.
    EXPECT_EQ(TdmPvAktYmberH::Mark(row, QStringLiteral("JAAKVAARTUS")), QStringLiteral("!"));
    EXPECT_EQ(TdmPvAktYmberH::Mark(row, QStringLiteral("KASULIK_ELUIGA")), QString());
    QString error;
    ASSERT_TRUE(kanne->KonteeriAkt(ymberh, &error)) << error.toStdString();
    // The entry balances: 1000 in debit on 5300 against 1000 in credit on 1790. The write-off
    // below does the same with 1200 on 5300 and 1700.
    EXPECT_EQ(entryRows(4532),
              (QStringList{QStringLiteral("5300 D 1000.0000"), QStringLiteral("1790 K 1000.0000")}));

    TdmPvAkt maha(*pv);
    maha.Open(4531);
    ASSERT_TRUE(kanne->KonteeriAkt(maha, &error)) << error.toStdString();
    EXPECT_EQ(entryRows(4531),
              (QStringList{QStringLiteral("5300 D 1200.0000"), QStringLiteral("1700 K 1200.0000")}));
}

// Locks that cannot be read refuse the posting: the act stays unposted.
TEST_F(PvAktDemoTest, AnUnreadableLockRefusesThePosting) {
    // The role loses both the procedure and the table behind it, so the lock date cannot be had by
    // either way.
    execAsOwner(sysCentral,
                {QStringLiteral("REVOKE EXECUTE ON PROCEDURE FIR_MOODUL_LUKUS_KUNI FROM ROLE REZUZO"),
                 QStringLiteral("REVOKE SELECT ON FIR_LUKK FROM ROLE REZUZO")});
    open(0, 0);
    TdmPvAktYmberH ymberh(*pv);
    ymberh.Open(4532);
    QString error;
    EXPECT_FALSE(kanne->KonteeriAkt(ymberh, &error));
    // The expected text ends in a colon, and what follows it is left open, so the test looks for
    // the text inside the message.
    EXPECT_TRUE(error.contains(QStringLiteral("Perioodi lukustuse kuupäeva ei õnnestunud lugeda:")))
        << error.toStdString();
    EXPECT_TRUE(
        selectAsOwner(sysFirma,
                      QStringLiteral("SELECT KANDE_HEAD_ID FROM PV_AKT_HEAD WHERE PV_AKT_HEAD_ID = 4532"))
            .isNull());
}

} // namespace
} // namespace zq::test
