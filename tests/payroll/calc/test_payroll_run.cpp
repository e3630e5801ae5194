// The period calculation run over the demo company: pay dates, the package
// and working-time questions, cards computed from the demo packages with the
// values worked out by hand, confirmed cards passed over, and a card that
// fails given up while the others are made.

#include "core/db/query.h"
#include "core/db/transaction.h"
#include "core/maindata/run_lock.h"
#include "core/util/error.h"
#include "payroll/calc/palgaarvestkaart.h"
#include "tests/payroll/calc/toopalkfirma_fixture.h"
#include "tests/payroll/calc/toopalkfirma_laenud.h"

#include <gtest/gtest.h>

namespace zq::test {
namespace {

using zq::payroll::TdmTooPalkFirma;
using zq::payroll::TPalgaPerArvutParams;
using zq::util::DialogAnswer;

class PayrollRunTest : public TooPalkFirmaTest {
protected:
    // The open December period of the demo.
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
    int kaart(int iKId) {
        return value(QStringLiteral(
                         "SELECT PALGA_AK_HEAD_ID FROM PALGA_AK_HEAD WHERE I_K_ID = :I AND P_PER_ID = 2 "
                         "AND STATE = 0"),
                     {{QStringLiteral("I"), iKId}})
            .toInt();
    }
    int kaarte() { return count(QStringLiteral("SELECT COUNT(*) FROM PALGA_AK_HEAD WHERE P_PER_ID = 2")); }
    // Pay type and amount of each row, in the order they were made.
    QStringList read(int headId) {
        zq::db::Transaction tr(sysFirma, {zq::db::Isolation::ReadCommitted, true});
        tr.start();
        zq::db::Query q(tr, QStringLiteral("SELECT TRIM(TOOTASU_LIIGID_KOOD), SUMMA FROM PALGA_AK_READ WHERE "
                                           "PALGA_AK_HEAD_ID = :H ORDER BY PALGA_AK_READ_ID"));
        q.setParam(QStringLiteral("H"), headId);
        q.open();
        QStringList out;
        while (q.next())
            out << q.value(0).toString() + u'=' + zq::Decimal::fromVariant(q.value(1))->toString();
        return out;
    }
    QString kokku(int headId) {
        zq::db::Transaction tr(sysFirma, {zq::db::Isolation::ReadCommitted, true});
        tr.start();
        zq::db::Query q(
            tr, QStringLiteral("SELECT BRUTO, KINNI, NETO FROM PALGA_AK_KOKKU WHERE PALGA_AK_HEAD_ID = "
                               ":H AND VAL_KOOD = 'EUR'"));
        q.setParam(QStringLiteral("H"), headId);
        q.open();
        if (!q.next())
            return {};
        return zq::Decimal::fromVariant(q.value(0))->toString() + u'/' +
               zq::Decimal::fromVariant(q.value(1))->toString() + u'/' +
               zq::Decimal::fromVariant(q.value(2))->toString();
    }
    // The working-time question of every demo run (most persons have no
    // totals yet) answered with going on.
    void jatkaTooajaKysimusest() {
        dialogs.Answer(DialogAnswer::No, QStringLiteral("Katkestame arvutuse ?"));
    }
};

TEST(PayrollPayDate, DayOfMonthAfterTheReferenceDate) {
    struct Case {
        int paev;
        QDate viide;
        QDate oodatud;
    } cases[] = {
        {31, QDate(2026, 4, 30), QDate(2026, 5, 31)}, {31, QDate(2026, 2, 15), QDate(2026, 2, 28)},
        {31, QDate(2028, 2, 15), QDate(2028, 2, 29)}, {10, QDate(2026, 1, 31), QDate(2026, 2, 10)},
        {20, QDate(2026, 3, 15), QDate(2026, 3, 20)}, {15, QDate(2026, 3, 15), QDate(2026, 4, 15)},
        {31, QDate(2026, 1, 31), QDate(2026, 2, 28)}, {10, QDate(2026, 12, 31), QDate(2027, 1, 10)},
        {5, QDate(2026, 2, 28), QDate(2026, 3, 5)},   {0, QDate(2026, 2, 28), QDate()},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TdmTooPalkFirma::MakstaKuupaev(c.paev, c.viide), c.oodatud)
            << c.paev << " " << c.viide.toString().toStdString();
}

TEST_F(PayrollRunTest, PayDayOfThePersonCardOverridesTheCompanySetting) {
    TdmTooPalkFirma& firma = openPalk();
    EXPECT_EQ(firma.GetMakstaKuupaev(1, true, QDate(2026, 12, 31)), QDate(2027, 1, 10));
    exec({QStringLiteral("UPDATE ISIKU_KAARDID SET MAKSE_PAEV_ERI = 31 WHERE I_K_ID = 1")});
    EXPECT_EQ(firma.GetMakstaKuupaev(1, true, QDate(2026, 4, 30)), QDate(2026, 5, 31));
    EXPECT_EQ(firma.GetMakstaKuupaev(0, true, QDate(2026, 4, 30)), QDate(2026, 5, 10));
    EXPECT_TRUE(dialogs.Messages().isEmpty());
}

TEST_F(PayrollRunTest, WithoutAnyPayDayTheRunStopsAtTheFirstPerson) {
    exec({QStringLiteral("DELETE FROM SETUP_PARAMS WHERE PARAM_NAME = 'PALGA_MAKSEAEG_PAEVI'")});
    TdmTooPalkFirma& firma = openPalk();
    EXPECT_FALSE(firma.GetMakstaKuupaev(1, true, QDate(2026, 12, 31)).isValid());
    ASSERT_EQ(dialogs.Messages().size(), 1);
    EXPECT_EQ(dialogs.Messages().first(),
              QStringLiteral("VIGA: Parameeter 'PALGA_MAKSEAEG_PAEVI' väärtustamata!"));

    jatkaTooajaKysimusest();
    EXPECT_TRUE(firma.ArvutaPerioodiKaardid(detsember()));
    EXPECT_EQ(dialogs.Messages().last(), QStringLiteral("Maksepäev väärtustamata, arvutus katkestatakse!"));
    EXPECT_EQ(kaarte(), 0);
    EXPECT_EQ(dialogs.Problems(), QStringList());
}

// Another user's run of December holds the period: this run is told who
// computes it and makes no card; once the other run has ended it makes one
// valid main card per person, and running again doubles none.
TEST_F(PayrollRunTest, ARunOfAPeriodAnotherRunHoldsIsRefusedAndDoublesNothing) {
    TdmTooPalkFirma& firma = openPalk();
    const QString teade = QStringLiteral("Palgaperioodi 01.12.2026 - 31.12.2026 arvutab praegu kasutaja ");
    {
        const zq::maindata::RunLock teine(sysFirma, zq::maindata::RunLock::payrollKey(2),
                                          QStringLiteral("x"));
        try {
            firma.ArvutaPerioodiKaardid(detsember());
            FAIL() << "the run went on beside the other one";
        } catch (const zq::util::EZQError& e) {
            EXPECT_TRUE(e.message().startsWith(teade)) << e.message().toStdString();
            EXPECT_TRUE(e.message().endsWith(QStringLiteral("Oota, kuni arvutus lõpeb, ja proovi uuesti.")))
                << e.message().toStdString();
        }
        EXPECT_EQ(kaarte(), 0);
        // Another period is not held.
        EXPECT_NO_THROW(zq::maindata::RunLock(sysFirma, zq::maindata::RunLock::payrollKey(1), QString()));
    }
    const QString kahekordsed = QStringLiteral(
        "SELECT COUNT(*) FROM (SELECT I_K_ID FROM PALGA_AK_HEAD WHERE P_PER_ID = 2 AND STATE = 0 AND "
        "COALESCE(LISAKAART, 0) = 0 GROUP BY I_K_ID HAVING COUNT(*) > 1)");
    jatkaTooajaKysimusest();
    ASSERT_TRUE(firma.ArvutaPerioodiKaardid(detsember()));
    const int kehtivaid =
        count(QStringLiteral("SELECT COUNT(*) FROM PALGA_AK_HEAD WHERE P_PER_ID = 2 AND STATE = 0"));
    EXPECT_GT(kehtivaid, 0);
    EXPECT_EQ(count(kahekordsed), 0);
    jatkaTooajaKysimusest();
    ASSERT_TRUE(firma.ArvutaPerioodiKaardid(detsember()));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM PALGA_AK_HEAD WHERE P_PER_ID = 2 AND STATE = 0")),
              kehtivaid);
    EXPECT_EQ(count(kahekordsed), 0);
}

TEST_F(PayrollRunTest, OnePersonsCardHoldsTheHandComputedRows) {
    TdmTooPalkFirma& firma = openPalk();
    QList<int> avatud;
    const TTestKaardiAknad kaardiAknad(firma, [&avatud](int id) { avatud << id; });
    jatkaTooajaKysimusest();
    ASSERT_TRUE(firma.KontrolliPalgapaketid(detsember(1)));
    ASSERT_TRUE(firma.ArvutaPerioodiKaardid(detsember(1)));
    EXPECT_EQ(dialogs.Problems(), QStringList());
    EXPECT_TRUE(dialogs.Messages().isEmpty()) << dialogs.Messages().join(u'|').toStdString();

    // Mari: 1850 wage, no overtime; unemployment 1.6 %, funded pension 2 %,
    // income tax 22 % of (1850 * 0.964 - 700) = 238.348.
    const int id = kaart(1);
    ASSERT_GT(id, 0);
    EXPECT_EQ(avatud, QList<int>{id});
    EXPECT_EQ(read(id), (QStringList{QStringLiteral("PALK=1850.00"), QStringLiteral("TM=-238.35"),
                                     QStringLiteral("TK=-29.60"), QStringLiteral("KP=-37.00")}));
    EXPECT_EQ(kokku(id), QStringLiteral("1850.00/304.95/1545.05"));
    EXPECT_EQ(value(QStringLiteral("SELECT MAKSTA_KUUP FROM PALGA_AK_HEAD WHERE PALGA_AK_HEAD_ID = :H"),
                    {{QStringLiteral("H"), id}})
                  .toDate(),
              QDate(2027, 1, 10));
    EXPECT_EQ(kaarte(), 1);

    // Jüri has 4 overtime hours to pay and no funded pension since 2020; the
    // hour rate is the wage over December's 162 norm hours: 4 * 1850 / 162 *
    // 1.5 = 68.5185; the taxes on 1918.5185: unemployment insurance 1.6 % =
    // 30.6963. His application for the tax-free income ended with 2026, so
    // the pay of 10 January 2027 has none: 22 % of 1918.5185 * 0.984 =
    // 415.3209. His totals are there, so nothing is asked.
    ASSERT_TRUE(firma.ArvutaPerioodiKaardid(detsember(2)));
    EXPECT_EQ(read(kaart(2)), (QStringList{QStringLiteral("PALK=1850.00"), QStringLiteral("TM=-415.32"),
                                           QStringLiteral("YLETUND=68.52"), QStringLiteral("TK=-30.70")}));

    // Computing again recomputes the same card in place.
    jatkaTooajaKysimusest();
    ASSERT_TRUE(firma.ArvutaPerioodiKaardid(detsember(1)));
    EXPECT_EQ(kaart(1), id);
    EXPECT_EQ(read(id).size(), 4);
    EXPECT_EQ(kaarte(), 2);
    EXPECT_EQ(dialogs.Problems(), QStringList());
}

TEST_F(PayrollRunTest, PieceworkCountsTheWorkUnitsOfTheProductsMade) {
    exec({QStringLiteral(
        "INSERT INTO TEHTUD_TOOTEID (TT_ID, P_PER_ID, ISIK_ID, TOOTE_YHIK_KOOD, TT_KOGUS, TT_SELGITUS) "
        "SELECT 1, 2, ISIK_ID, 'KAPP', 10, 'Kapid' FROM ISIKUTE_POHI WHERE I_K_ID = 3")});
    TdmTooPalkFirma& firma = openPalk();
    jatkaTooajaKysimusest();
    ASSERT_TRUE(firma.ArvutaPerioodiKaardid(detsember(3)));
    // Ten cabinets of twelve parts and the 96 parts she typed in for
    // December: 216 parts at 4.50 = 972, of which the unemployment insurance
    // 1.6 % = 15.552 is withheld (no funded pension); income tax 22 % of
    // 972 - 15.552 - 700 (the tax-free income of the application) = 256.448,
    // 56.41856. (The demo's chairs of December count in an assembly unit of
    // their own.)
    EXPECT_EQ(read(kaart(3)), (QStringList{QStringLiteral("TKTASU=972.00"), QStringLiteral("TM=-56.42"),
                                           QStringLiteral("TK=-15.55")}));
    EXPECT_EQ(count(QStringLiteral("SELECT CAST(SUM(TTY_KOGUS) AS INTEGER) FROM TEHTUD_TOOYHIKUID WHERE "
                                   "P_PER_ID = 2 AND TOOTEST = 1 AND TOO_YHIK_KOOD = 'DETAIL'")),
              120);
    EXPECT_EQ(count(QStringLiteral("SELECT CAST(SUM(TTY_KOGUS) AS INTEGER) FROM TEHTUD_TOOYHIKUID WHERE "
                                   "P_PER_ID = 2 AND TOOTEST = 1 AND TOO_YHIK_KOOD = 'KOOST'")),
              (15 + 4) * 3);
}

// A pieceworker who pays the funded pension at 4 %: the piecework package
// withholds it beside the unemployment insurance and taxes the pay less both
// and the tax-free income of the application.
TEST_F(PayrollRunTest, PieceworkWithholdsTheFundedPensionAndTaxesThePayLessIt) {
    exec({QStringLiteral(
              "INSERT INTO TEHTUD_TOOTEID (TT_ID, P_PER_ID, ISIK_ID, TOOTE_YHIK_KOOD, TT_KOGUS, TT_SELGITUS) "
              "SELECT 1, 2, ISIK_ID, 'KAPP', 20, 'Kapid' FROM ISIKUTE_POHI WHERE I_K_ID = 3"),
          QStringLiteral("UPDATE ISIKU_KAARDID SET KOG_PENS_ALATES = '2020-01-01', KOG_PENS_KUNI = NULL, "
                         "KOG_PENS_MAAR = 4 WHERE I_K_ID = 3")});
    TdmTooPalkFirma& firma = openPalk();
    jatkaTooajaKysimusest();
    ASSERT_TRUE(firma.ArvutaPerioodiKaardid(detsember(3)));
    // 20 cabinets of twelve parts and her 96 typed parts: 336 at 4.50 =
    // 1512; 1.6 % = 24.192; 4 % = 60.48; income tax 22 % of
    // 1512 * (1 - 0.016 - 0.04) - 700 = 727.328, 160.01216.
    EXPECT_EQ(read(kaart(3)), (QStringList{QStringLiteral("TKTASU=1512.00"), QStringLiteral("TM=-160.01"),
                                           QStringLiteral("TK=-24.19"), QStringLiteral("KP=-60.48")}));
}

TEST_F(PayrollRunTest, PersonsWithoutAPackageAreListedAndCanBeLeftOut) {
    exec({QStringLiteral("DELETE FROM ISIKU_PALGAPAKETT WHERE I_K_ID IN (5, 6)")});
    TdmTooPalkFirma& firma = openPalk();
    dialogs.Answer(DialogAnswer::Cancel, QStringLiteral("Isikutel palgapaketid määramata:"));
    EXPECT_FALSE(firma.KontrolliPalgapaketid(detsember()));
    const zq::util::RecordedDialog& q = dialogs.Recorded().last();
    EXPECT_EQ(q.caption, QStringLiteral("Hoiatus"));
    EXPECT_EQ(q.defaultAnswer, DialogAnswer::Cancel);
    EXPECT_TRUE(q.text.contains(QStringLiteral("  5: ")));
    EXPECT_TRUE(q.text.endsWith(QStringLiteral("Jätame need isikud vahele?")));

    dialogs.Answer(DialogAnswer::Ok, QStringLiteral("Isikutel palgapaketid määramata:"));
    ASSERT_TRUE(firma.KontrolliPalgapaketid(detsember()));
    jatkaTooajaKysimusest();
    ASSERT_TRUE(firma.ArvutaPerioodiKaardid(detsember()));
    EXPECT_EQ(kaart(5), 0);
    EXPECT_EQ(kaart(6), 0);
    EXPECT_GT(kaart(7), 0);

    // One person without a package cannot be computed at all.
    EXPECT_FALSE(firma.KontrolliPalgapaketid(detsember(5)));
    EXPECT_TRUE(dialogs.Messages().last().endsWith(
        QStringLiteral(": isikul palgapakett määramata, ei saa arvutada!")));
    EXPECT_EQ(dialogs.Problems(), QStringList());
}

TEST_F(PayrollRunTest, StoppingAtTheWorkingTimeQuestionWritesNoCards) {
    TdmTooPalkFirma& firma = openPalk();
    dialogs.Answer(DialogAnswer::Yes, QStringLiteral("Katkestame arvutuse ?"));
    EXPECT_FALSE(firma.ArvutaPerioodiKaardid(detsember()));
    const zq::util::RecordedDialog& q = dialogs.Recorded().last();
    EXPECT_EQ(q.caption, QStringLiteral("Kinnita"));
    EXPECT_TRUE(q.text.startsWith(QStringLiteral(
        "Osadel isikutel on tööajad sisestamata / kontrollimata-kinnitamata / kokku arvutamata:")));
    // Jüri has totals for December, Mari has none.
    EXPECT_FALSE(q.text.contains(QStringLiteral("2: Jüri")));
    EXPECT_TRUE(q.text.contains(QStringLiteral("1: Mari Maasikas")));
    EXPECT_EQ(kaarte(), 0);

    // A person with totals passes the question without being asked.
    EXPECT_TRUE(firma.ArvutaPerioodiKaardid(detsember(2)));
    EXPECT_GT(kaart(2), 0);
    EXPECT_EQ(dialogs.Problems(), QStringList());
}

TEST_F(PayrollRunTest, ConfirmedCardsArePassedOverAndListed) {
    TdmTooPalkFirma& firma = openPalk();
    jatkaTooajaKysimusest();
    ASSERT_TRUE(firma.ArvutaPerioodiKaardid(detsember()));
    const int kaardid = kaarte();
    EXPECT_EQ(kaardid, 19);
    exec({QStringLiteral("UPDATE PALGA_AK_HEAD SET KINNITATUD = CURRENT_TIMESTAMP WHERE P_PER_ID = 2 AND "
                         "I_K_ID IN (1, 2)")});
    const QStringList mariEnne = read(kaart(1));
    exec({QStringLiteral("UPDATE PALGA_KONST SET VAARTUS = 2000 WHERE KONST_SYSNIMI = 'KUUPALK'")});

    jatkaTooajaKysimusest();
    ASSERT_TRUE(firma.ArvutaPerioodiKaardid(detsember()));
    EXPECT_EQ(kaarte(), kaardid);
    EXPECT_EQ(read(kaart(1)), mariEnne);
    EXPECT_EQ(read(kaart(4)).first(), QStringLiteral("PALK=2000.00"));
    EXPECT_EQ(dialogs.Messages().last(),
              QStringLiteral("Järgmiste isikute palgaarvestuskaardid on juba kinnitatud, neid ei saanud üle "
                             "arvutada!\r\n\r\n* Mari Maasikas\r\n* Jüri Õunapuu"));

    // One person: no list, the card is offered to be opened.
    QList<int> avatud;
    const TTestKaardiAknad kaardiAknad(firma, [&avatud](int id) { avatud << id; });
    const qsizetype teateid = dialogs.Messages().size();
    dialogs.Answer(DialogAnswer::Yes, QStringLiteral("Avame kaardi?"));
    ASSERT_TRUE(firma.ArvutaPerioodiKaardid(detsember(2)));
    EXPECT_EQ(avatud, QList<int>{kaart(2)});
    EXPECT_EQ(dialogs.Messages().size(), teateid);
    EXPECT_EQ(dialogs.Problems(), QStringList());
}

TEST_F(PayrollRunTest, AFailingCardIsGivenUpAndTheRunGoesOn) {
    // The piecework formula has lost its currency: its row cannot be stored.
    // Person 3 alone has parts in December.
    ilmaDemoDetsembriDetailideta({8, 14, 19});
    exec({QStringLiteral("UPDATE PALGA_VALEMID SET VAL_KOOD = NULL WHERE PALGA_VALEMID_ID = 3"),
          QStringLiteral("INSERT INTO TEHTUD_TOOTEID (TT_ID, P_PER_ID, ISIK_ID, TOOTE_YHIK_KOOD, TT_KOGUS) "
                         "SELECT 1, 2, ISIK_ID, 'KAPP', 10 FROM ISIKUTE_POHI WHERE I_K_ID = 3")});
    TdmTooPalkFirma& firma = openPalk();
    jatkaTooajaKysimusest();
    ASSERT_TRUE(firma.ArvutaPerioodiKaardid(detsember()));
    EXPECT_EQ(kaart(3), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM PALGA_AK_HEAD WHERE I_K_ID = 3")), 0);
    EXPECT_EQ(kaarte(), 18);
    EXPECT_GT(kaart(4), 0);
    EXPECT_EQ(dialogs.Messages().size(), 1);
    EXPECT_EQ(dialogs.Problems(), QStringList());
}

TEST_F(PayrollRunTest, EmploymentInsideThePeriodGivesTheCardItsOwnDates) {
    exec({QStringLiteral("UPDATE ISIKU_KAARDID SET TOOSUHE_ALATES = '2026-12-10' WHERE I_K_ID = 4"),
          QStringLiteral("UPDATE ISIKU_PALGAPAKETT SET KEHTIB_ALATES = '2026-12-10' WHERE I_K_ID = 4"),
          QStringLiteral("UPDATE ISIKU_KAARDID SET TOOSUHTE_LOPP = '2026-12-20' WHERE I_K_ID = 5")});
    TdmTooPalkFirma& firma = openPalk();
    jatkaTooajaKysimusest();
    ASSERT_TRUE(firma.ArvutaPerioodiKaardid(detsember()));
    const auto eri = [this](int iKId, const char* col) {
        return value(QStringLiteral("SELECT %1 FROM PALGA_AK_HEAD WHERE PALGA_AK_HEAD_ID = :H").arg(col),
                     {{QStringLiteral("H"), kaart(iKId)}})
            .toDate();
    };
    EXPECT_EQ(eri(4, "P_PER_ALGUS_ERI"), QDate(2026, 12, 10));
    EXPECT_FALSE(eri(4, "P_PER_LOPP_ERI").isValid());
    EXPECT_FALSE(eri(5, "P_PER_ALGUS_ERI").isValid());
    EXPECT_EQ(eri(5, "P_PER_LOPP_ERI"), QDate(2026, 12, 20));
    EXPECT_FALSE(eri(1, "P_PER_ALGUS_ERI").isValid());
}

TEST_F(PayrollRunTest, AnExtraCardNeitherBlocksNorReceivesTheComputation) {
    exec({QStringLiteral("INSERT INTO PALGA_AK_HEAD (PALGA_AK_HEAD_ID, PALGA_AK_NR, P_PER_ID, I_K_ID, STATE, "
                         "LISAKAART, MAKSTA_KUUP) VALUES (900, 900, 2, 1, 0, 1, '2027-01-10')")});
    TdmTooPalkFirma& firma = openPalk();
    jatkaTooajaKysimusest();
    ASSERT_TRUE(firma.ArvutaPerioodiKaardid(detsember(1)));
    EXPECT_TRUE(read(900).isEmpty());
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM PALGA_AK_HEAD WHERE I_K_ID = 1 AND P_PER_ID = 2 AND "
                                   "LISAKAART = 0 AND STATE = 0")),
              1);
}

TEST(PayrollPersonList, ThreeEntriesOnTheFirstLineAndFourOnTheNext) {
    QString list;
    int n = 0;
    for (int i = 1; i <= 8; ++i)
        TdmTooPalkFirma::LisaIsikNimekirja(list, n, i, QStringLiteral("N%1").arg(i));
    EXPECT_EQ(list, QStringLiteral("  1: N1  2: N2  3: N3\r\n4: N4  5: N5  6: N6  7: N7\r\n8: N8"));
}

} // namespace
} // namespace zq::test
