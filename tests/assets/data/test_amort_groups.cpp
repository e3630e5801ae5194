// The depreciation run commits its acts in groups: each act is saved whole
// with its rows and posted entry or not at all, the acts around a failing
// one stay, an asset's components share their act of a date, and what the
// run says it computed has its acts committed.

#include "tests/assets/data/amort_fixture.h"

#include <gtest/gtest.h>

using namespace zq::assets;

namespace zq::test {
namespace {

class AmortGroupTest : public AmortTest {
protected:
    QString runTo(const QDate& kuni) {
        TAmordiArvutParams p;
        p.kuniKuup = kuni;
        QString messages;
        run->ArvutaMenust(p, messages);
        return messages;
    }
    // The database refuses the entry rows of the asset while its name is in
    // the list (the statements that insert them stay prepared meanwhile).
    void refusePosting(const QString& pvNimi) {
        exec(
            {QStringLiteral("CREATE TABLE TEST_KEELATUD (SELGITUS VARCHAR(100))"),
             QStringLiteral("CREATE EXCEPTION TEST_KANNE_KEELATUD 'Kanne keelatud'"),
             QStringLiteral("CREATE TRIGGER TEST_KANNE_KEELATUD_BI FOR KANDE_READ BEFORE INSERT AS BEGIN IF "
                            "(EXISTS (SELECT 1 FROM TEST_KEELATUD WHERE SELGITUS = NEW.REA_SELGITUS)) THEN "
                            "EXCEPTION TEST_KANNE_KEELATUD; END"),
             QStringLiteral("GRANT USAGE ON EXCEPTION TEST_KANNE_KEELATUD TO TRIGGER TEST_KANNE_KEELATUD_BI"),
             QStringLiteral("GRANT SELECT ON TEST_KEELATUD TO TRIGGER TEST_KANNE_KEELATUD_BI")});
        exec({QStringLiteral("INSERT INTO TEST_KEELATUD VALUES (:S)")},
             {{QStringLiteral("S"), QVariant(QStringLiteral("Kulum ") + pvNimi)}});
    }
    void allowPosting() { exec({QStringLiteral("DELETE FROM TEST_KEELATUD")}); }
    // The asset's depreciation acts and their posted entries' rows.
    int acts(int pvId) {
        return count(
            QStringLiteral("SELECT COUNT(*) FROM PV_AKT_HEAD WHERE PV_ID = :P AND PV_AKTI_LIIK = 4 AND "
                           "DELETED IS NULL"),
            {{QStringLiteral("P"), pvId}});
    }
    int entryRows(int pvId) {
        return count(
            QStringLiteral("SELECT COUNT(*) FROM PV_AKT_HEAD H JOIN KANDE_HEAD K ON K.HEAD_ID = "
                           "H.KANDE_HEAD_ID AND K.STATE = 0 JOIN KANDE_READ R ON R.HEAD_ID = K.HEAD_ID "
                           "WHERE H.PV_ID = :P AND H.PV_AKTI_LIIK = 4 AND H.DELETED IS NULL"),
            {{QStringLiteral("P"), pvId}});
    }
};

// More assets than one group holds, the middle one refused: every other
// asset has its act with both entry rows, the refused one has nothing, not
// even an act head, and the next run computes only that one.
TEST_F(AmortGroupTest, AnActThatFailsLeavesTheActsOfItsGroup) {
    open(0);
    exec({QStringLiteral("UPDATE POHIVARA SET VALINE_VARA = 1")});
    std::vector<int> ids;
    for (int i = 0; i < 130; ++i)
        ids.push_back(newAsset(QDate(2026, 1, 1), "1200"));
    refusePosting(QStringLiteral("Vara 60"));
    const QString messages = runTo(QDate(2026, 1, 31));
    EXPECT_TRUE(messages.contains(QStringLiteral(": Vara 60: Viga:"))) << messages.toStdString();
    for (size_t i = 0; i < ids.size(); ++i) {
        const bool refused = i == 59;
        EXPECT_EQ(acts(ids[i]), refused ? 0 : 1) << "asset " << i + 1;
        EXPECT_EQ(entryRows(ids[i]), refused ? 0 : 2) << "asset " << i + 1;
    }
    EXPECT_EQ(amortActs(ids[58]), QStringList{QStringLiteral("31.01 12.2301")});
    EXPECT_EQ(
        count(QStringLiteral("SELECT COUNT(*) FROM PV_AKT_HEAD H WHERE H.PV_AKTI_LIIK = 4 AND NOT EXISTS "
                             "(SELECT 1 FROM PV_AKT_READ R WHERE R.PV_AKT_HEAD_ID = H.PV_AKT_HEAD_ID)")),
        0);

    allowPosting();
    EXPECT_EQ(runTo(QDate(2026, 1, 31)).toStdString(), "");
    for (size_t i = 0; i < ids.size(); ++i)
        EXPECT_EQ(acts(ids[i]), 1) << "asset " << i + 1;
    EXPECT_EQ(amortActs(ids[59]), QStringList{QStringLiteral("31.01 12.2301")});
}

// Two components of one asset: the second finds the act the first made for
// the month and adds its row, whether or not the first act's group has been
// committed by then; two months in one run see each other's amounts.
TEST_F(AmortGroupTest, TheComponentsOfAnAssetShareTheirActOfAMonth) {
    open(0);
    exec({QStringLiteral("UPDATE POHIVARA SET VALINE_VARA = 1")});
    TdmPvAkt akt(*pv);
    akt.New(PvAktiLiik::Arvele);
    akt.head().dokKuup = QDate(2026, 1, 1);
    akt.head().tehLiikKood = QStringLiteral("PVSOET");
    akt.head().pvNimi = QStringLiteral("Kahe osaga vara");
    akt.head().apKood = QStringLiteral("LIN");
    for (const char* cost : {"1200", "2400"}) {
        TPvAktRida& r = akt.addRow();
        r.pvkNimi = QStringLiteral("Osa %1").arg(QString::fromLatin1(cost));
        for (const char* field : {"SOETUSMAKSUMUS", "JAAKVAARTUS"})
            r.values[QString::fromLatin1(field)] = dec(cost);
        r.values[QStringLiteral("AMORT")] = dec("0");
        r.values[QStringLiteral("EELDATAV_JAAK_VAARTUS")] = dec("0");
        r.values[QStringLiteral("AMORDI_MAAR")] = dec("12");
    }
    akt.Save();
    const int pvId = akt.head().pvId;
    const QString messages = runTo(QDate(2026, 2, 28));
    EXPECT_EQ(messages.toStdString(), "");
    EXPECT_EQ(acts(pvId), 2);
    EXPECT_EQ(amortActs(pvId),
              (QStringList{QStringLiteral("31.01 12.2301"), QStringLiteral("31.01 24.4603"),
                           QStringLiteral("28.02 11.0466"), QStringLiteral("28.02 22.0932")}));
    EXPECT_EQ(entryRows(pvId), 8);
    // Each component posts its own cents to date less its earlier acts'
    // cents: 12.23 + 24.46 in January, (23.28 - 12.23) + (46.55 - 24.46) in
    // February.
    for (const auto& [day, debit] :
         {std::pair{QDate(2026, 1, 31), "36.69"}, std::pair{QDate(2026, 2, 28), "33.14"}})
        EXPECT_EQ(
            zq::Decimal::fromVariant(
                selectAsOwner(sysFirma,
                              QStringLiteral("SELECT SUM(R.D_SUM) FROM PV_AKT_HEAD H JOIN KANDE_HEAD K ON "
                                             "K.HEAD_ID = H.KANDE_HEAD_ID AND K.STATE = 0 JOIN KANDE_READ R "
                                             "ON R.HEAD_ID = K.HEAD_ID WHERE H.PV_ID = :P AND H.DOK_KUUP = "
                                             ":D AND H.PV_AKTI_LIIK = 4 AND H.DELETED IS NULL"),
                              {{QStringLiteral("P"), pvId}, {QStringLiteral("D"), day}}))
                ->rescaled(2)
                .toString(),
            QLatin1String(debit))
            << day.toString(Qt::ISODate).toStdString();
}

} // namespace
} // namespace zq::test
