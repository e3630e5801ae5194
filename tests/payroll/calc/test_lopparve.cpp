// The final settlement of an ending employment on real demo data: the
// compensation rows, the correction of the earned vacation, the working
// time stored, the person card marked, and the refusals that write nothing.
#include "tests/payroll/calc/puhkus_fixture.h"

#include "core/db/query.h"
#include "payroll/calc/toopalkfirma.h"
#include "tests/payroll/calc/toopalkfirma_laenud.h"

#include <gtest/gtest.h>

namespace zq::test {
namespace {

using zq::payroll::TTooLepLopetamParams;
using zq::util::DialogAnswer;

class LopparveTest : public PuhkusTest {
protected:
    // The person's pay package is left out: the card's own computation is
    // shown elsewhere, here only what the settlement adds to it.
    void SetUp() override {
        PuhkusTest::SetUp();
        exec({QStringLiteral("UPDATE ISIKUTE_POHI SET PALGA_PAKETID_ID = NULL WHERE I_K_ID = 6"),
              QStringLiteral("DELETE FROM ISIKU_PALGAPAKETT WHERE I_K_ID = 6")});
    }
    TTooLepLopetamParams params(const QDate& lopetam, int kompPaevi, int alusPaevi) {
        TTooLepLopetamParams p;
        p.IsikId = isik;
        p.IsikuNimi = QStringLiteral("Peeter Pärn");
        p.LopetamKuup = lopetam;
        p.MakseKuup = lopetam;
        p.AlusKood = QStringLiteral("KOONDAMINE");
        p.AlusNimi = QStringLiteral("Koondamine");
        p.KompPaevi = kompPaevi;
        p.AlusPaevi = alusPaevi;
        p.ValKood = QStringLiteral("EUR");
        return p;
    }
    // The vacation base of one pay type as the vacation status leaves it.
    void alus(const char* tasuLiik, double puhkus, const char* komp = "PKOMP", const char* objkl = "") {
        palk->LisaAlustasuLiik(QString::fromLatin1(tasuLiik), QStringLiteral("PUHK"), false, 0, 0, {}, {},
                               QString::fromLatin1(objkl), 1, 1, {}, {}, QStringLiteral("HAIG"),
                               QString::fromLatin1(komp), puhkus, puhkus);
    }
    void koosta(TTooLepLopetamParams& p) {
        const TTestKaardiAknad kaardiAknad(*palk, [this](int id) { m_avatud << id; });
        palk->KoostaLopparve(p, palk->GetTransaction());
    }
    // The compensation rows of the person's valid cards.
    QStringList kompRead() {
        zq::db::Transaction tr(sysFirma, {zq::db::Isolation::ReadCommitted, true});
        zq::db::Query q(tr, QStringLiteral("SELECT R.TOOTASU_LIIGID_KOOD, R.SUMMA, R.TOOTASU_LIIK_ALUS, "
                                           "R.OBJKL_KOOD, R.SELGITUS, R.MASINA_TEHTUD, H.LISAKAART, "
                                           "H.P_PER_LOPP_ERI FROM PALGA_AK_READ R JOIN PALGA_AK_HEAD H ON "
                                           "H.PALGA_AK_HEAD_ID = R.PALGA_AK_HEAD_ID WHERE H.I_K_ID = 6 AND "
                                           "H.STATE = 0 AND R.TOOTASU_LIIGID_KOOD = 'PKOMP' "
                                           "ORDER BY R.PALGA_AK_READ_ID"));
        q.open();
        QStringList out;
        while (q.next())
            out << QStringLiteral("%1 %2 %3 %4 '%5' %6 %7 %8")
                       .arg(q.value(0).toString().trimmed(), zq::Decimal::fromVariant(q.value(1))->toString(),
                            q.value(2).toString().trimmed(), q.value(3).toString(), q.value(4).toString(),
                            q.value(5).toString(), q.value(6).toString(),
                            q.value(7).toDate().toString(QStringLiteral("dd.MM")));
        return out;
    }
    QStringList korrektsioonid() {
        zq::db::Transaction tr(sysFirma, {zq::db::Isolation::ReadCommitted, true});
        zq::db::Query q(tr, QStringLiteral("SELECT K.VTP_KORR_KUUP, K.VTP_KORR_PAEVI, K.VTP_KORR_ALUS, "
                                           "K.VTP_KORR_KOMMENT, IIF(K.PALGA_AK_NR = H.PALGA_AK_NR, 'kaart', "
                                           "'muu') FROM VTP_KORR K LEFT JOIN PALGA_AK_HEAD H ON "
                                           "H.PALGA_AK_NR = K.PALGA_AK_NR AND H.STATE = 0 WHERE K.I_K_ID = 6 "
                                           "ORDER BY K.VTP_KORR_ID"));
        q.open();
        QStringList out;
        while (q.next())
            out << QStringLiteral("%1 %2 %3 %4 %5")
                       .arg(q.value(0).toDate().toString(QStringLiteral("dd.MM.yyyy")),
                            zq::Decimal::fromVariant(q.value(1))->toString(), q.value(2).toString(),
                            q.value(3).toString(), q.value(4).toString());
        return out;
    }
    int kaarte() {
        return count(
            QStringLiteral("SELECT COUNT(*) FROM PALGA_AK_HEAD WHERE I_K_ID = 6 AND STATE IN (0, 3, 5)"));
    }
    int kokkuvotteid() { return count(QStringLiteral("SELECT COUNT(*) FROM TOOAEG_KOKKU WHERE I_K_ID = 6")); }
    QString isikukaart() {
        return value(QStringLiteral(
                         "SELECT COALESCE(CAST(TOOSUHTE_LOPP AS VARCHAR(10)), '-') || ' ' || "
                         "COALESCE(TRIM(TL_LOPET_LIIK_KOOD), '-') FROM ISIKU_KAARDID WHERE I_K_ID = 6 "
                         "ORDER BY VERSIOON DESC ROWS 1"))
            .toString();
    }
    void isikukaardil(const QDate& lopp, const char* liik) {
        exec({QStringLiteral(
                 "UPDATE ISIKU_KAARDID SET TOOSUHTE_LOPP = :L, TL_LOPET_LIIK_KOOD = :K WHERE I_K_ID = 6")},
             {{QStringLiteral("L"), lopp.isValid() ? QVariant(lopp) : QVariant()},
              {QStringLiteral("K"), liik ? QVariant(QString::fromLatin1(liik)) : QVariant()}});
    }
    void tooaeg(const QDateTime& algus, const QDateTime& lopp) {
        exec({QStringLiteral("INSERT INTO TOOAEG (I_K_ID, TA_ALGUS, TA_LOPP) VALUES (6, :A, :L)")},
             {{QStringLiteral("A"), algus}, {QStringLiteral("L"), lopp}});
    }

    QList<int> m_avatud;
};

// Bases of 1 000.00 and 500.00 in a vacation base of 90 days with 9 days to
// compensate: rows of 100.00 and 50.00 in the compensation pay type on the
// period's card cut at the termination date, the days taken off the earned
// vacation under the card's number, the card shown and, on Yes, the
// termination written on the person card.
TEST_F(LopparveTest, CompensationRowsCorrectionAndPersonCard) {
    periood(d(1, 7));
    openPalk();
    alus("PALK", 1000, "PKOMP", "OSAKOND1");
    alus("TKTASU", 500);
    dialogs.Answer(DialogAnswer::Ok, QStringLiteral("kinnitamiseks vajutage ok"))
        .Answer(DialogAnswer::Yes, QStringLiteral("Märgime isikukaardile"));
    TTooLepLopetamParams p = params(d(15, 7), 9, 90);
    koosta(p);
    EXPECT_EQ(dialogs.Problems(), QStringList());
    EXPECT_TRUE(dialogs.Messages().isEmpty()) << dialogs.Messages().join(u'|').toStdString();
    EXPECT_EQ(kompRead(),
              (QStringList{
                  QStringLiteral("PKOMP 100.00 PALK OSAKOND1 'Puhkusekompensatsioon 9 päeva eest' 0 0 15.07"),
                  QStringLiteral("PKOMP 50.00 TKTASU  'Puhkusekompensatsioon 9 päeva eest' 0 0 15.07")}));
    EXPECT_EQ(korrektsioonid(),
              QStringList{QStringLiteral("15.07.2025 -9.00 Lõpparve Puhkusekompensatsioon kaart")});
    ASSERT_EQ(m_avatud.size(), 1);
    EXPECT_EQ(kaarte(), 1);
    EXPECT_EQ(kokkuvotteid(), 1);
    EXPECT_EQ(isikukaart(), QStringLiteral("2025-07-15 KOONDAMINE"));
    const QStringList kysimused = dialogs.Questions();
    ASSERT_EQ(kysimused.size(), 2);
    // A date inside the period names the whole period on the norm line.
    EXPECT_TRUE(kysimused[0].contains(QStringLiteral("\r\nNormtööaeg (01.07.2025...31.07.2025):")))
        << kysimused[0].toStdString();
    EXPECT_TRUE(kysimused[0].startsWith(QStringLiteral("Isiku Peeter Pärn tööajad kokku perioodil "
                                                       "01.07.2025...15.07.2025:")));
    EXPECT_EQ(kysimused[1],
              QStringLiteral("Märgime isikukaardile töösuhte lõpetamise kuupäeva '15.07.2025' ja "
                             "lõpetamise aluse 'Koondamine'?"));
}

// More vacation used than earned: negative rows and explanation, and the
// correction gives the days back. A termination on the period's last day
// has no range on the norm line.
TEST_F(LopparveTest, NegativeCompensationOnThePeriodsLastDay) {
    periood(d(1, 7));
    openPalk();
    alus("PALK", 900);
    dialogs.Answer(DialogAnswer::Ok).Answer(DialogAnswer::No, QStringLiteral("Märgime isikukaardile"));
    TTooLepLopetamParams p = params(d(31, 7), -3, 90);
    koosta(p);
    EXPECT_EQ(dialogs.Problems(), QStringList());
    EXPECT_EQ(kompRead(),
              QStringList{QStringLiteral("PKOMP -30.00 PALK  'Puhkusekompensatsioon -3 päeva eest' 0 0 ")});
    EXPECT_EQ(korrektsioonid(),
              QStringList{QStringLiteral("31.07.2025 3.00 Lõpparve Puhkusekompensatsioon kaart")});
    EXPECT_TRUE(dialogs.Questions().first().contains(QStringLiteral("\r\nNormtööaeg:")))
        << dialogs.Questions().first().toStdString();
    // Answered No: the person card keeps its open employment.
    EXPECT_EQ(isikukaart(), QStringLiteral("- -"));
}

// No days to compensate: no base check, no rows, no correction, but the
// card and the working time all the same. Worked hours without a schedule
// are overtime: the input starts with the total and stores what is typed.
TEST_F(LopparveTest, NoCompensationAndOvertimeToPay) {
    periood(d(1, 7));
    tooaeg(QDateTime(d(7, 7), QTime(8, 0)), QDateTime(d(7, 7), QTime(16, 0)));
    openPalk();
    dialogs.answerInput(QStringLiteral("5,5"), QStringLiteral("määrake tasustamisele kuuluvad ületunnid"))
        .Answer(DialogAnswer::No);
    TTooLepLopetamParams p = params(d(15, 7), 0, 0);
    koosta(p);
    EXPECT_EQ(dialogs.Problems(), QStringList());
    ASSERT_FALSE(dialogs.Recorded().isEmpty());
    EXPECT_EQ(dialogs.Recorded().first().initialValue, QStringLiteral("8"));
    EXPECT_TRUE(
        dialogs.Questions().first().contains(QStringLiteral("Ületunnid kokku: 8 perioodil: 8 algsaldo: 0")))
        << dialogs.Questions().first().toStdString();
    EXPECT_TRUE(kompRead().isEmpty());
    EXPECT_TRUE(korrektsioonid().isEmpty());
    EXPECT_EQ(kaarte(), 1);
    EXPECT_EQ(kokkuvotteid(), 1);
    EXPECT_EQ(value(QStringLiteral("SELECT CAST(TA_YLE_TUNDE_TASUDA AS VARCHAR(20)) || ' ' || "
                                   "CAST(TA_YLE_TUNDE AS VARCHAR(20)) FROM TOOAEG_KOKKU WHERE I_K_ID = 6"))
                  .toString(),
              QStringLiteral("5.5000 8.0000"));
}

// Each refusal ends with its message or answer and writes nothing: no
// card, no working time, no correction, the person card unchanged.
TEST_F(LopparveTest, RefusalsWriteNothing) {
    enum class Miks { PerioodPuudub, PerioodKinnitatud, TooSuhtePole, EnneAlgust, TeineLopp, KompLiikPuudub };
    struct Case {
        const char* nimi;
        Miks miks;
        const char* teade; // the message shown, or null for a question answered No
    } const cases[] = {
        {"no period", Miks::PerioodPuudub, "Ei leia sobivat palgaperioodi kuupäevale 15.07.2025!"},
        {"confirmed period", Miks::PerioodKinnitatud, "Palgaperiood 01.07.2025-31.07.2025 on kinnitatud!"},
        {"no employment", Miks::TooSuhtePole,
         "Isikul 'Peeter Pärn' ei ole töösuhet: lõpparvet ei saa koostada!"},
        {"end before start", Miks::EnneAlgust,
         "Töösuhte lõpetamise kuupäev 15.07.2025 on enne töösuhte algust 01.08.2025!"},
        {"other end on the card", Miks::TeineLopp, nullptr},
        {"base pay type without compensation type", Miks::KompLiikPuudub,
         "Puhkusekompensatsiooni tasuliik väärtustamata (alustasuliik 'TKTASU')!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nimi);
        palk.reset();
        dm.reset();
        exec({QStringLiteral("DELETE FROM PALGA_PERIOODID WHERE P_PER_ALGUS = '2025-07-01'")});
        tooleAsumine(d(1, 3, 2019));
        isikukaardil({}, nullptr);
        const qsizetype alates = dialogs.Messages().size();
        if (c.miks != Miks::PerioodPuudub)
            periood(d(1, 7));
        if (c.miks == Miks::PerioodKinnitatud)
            exec({QStringLiteral(
                "UPDATE PALGA_PERIOODID SET P_PER_LOPETATUD = 1 WHERE P_PER_ALGUS = '2025-07-01'")});
        if (c.miks == Miks::TooSuhtePole)
            exec({QStringLiteral("UPDATE ISIKU_KAARDID SET TOOSUHE_ALATES = NULL WHERE I_K_ID = 6")});
        if (c.miks == Miks::EnneAlgust)
            tooleAsumine(d(1, 8));
        if (c.miks == Miks::TeineLopp) {
            isikukaardil(d(31, 8), "SURM");
            dialogs.Answer(DialogAnswer::No, QStringLiteral("Kas soovite siin arvutada erineva kuupäevaga "
                                                            "'15.07.2025'?"));
        }
        openPalk();
        alus("PALK", 1000);
        if (c.miks == Miks::KompLiikPuudub)
            alus("TKTASU", 500, "");
        TTooLepLopetamParams p = params(d(15, 7), 9, 90);
        koosta(p);
        EXPECT_EQ(dialogs.Problems(), QStringList());
        const QStringList teated = dialogs.Messages().mid(alates);
        if (c.teade)
            EXPECT_EQ(teated, QStringList{QString::fromUtf8(c.teade)});
        else
            EXPECT_TRUE(teated.isEmpty());
        EXPECT_EQ(kaarte(), 0);
        EXPECT_EQ(kokkuvotteid(), 0);
        EXPECT_TRUE(korrektsioonid().isEmpty());
        EXPECT_TRUE(m_avatud.isEmpty());
        EXPECT_EQ(isikukaart(),
                  c.miks == Miks::TeineLopp ? QStringLiteral("2025-08-31 SURM") : QStringLiteral("- -"));
    }
}

// A confirmed card of the period is not computed again: the question offers
// to open it, and Yes opens it without anything else.
TEST_F(LopparveTest, ConfirmedCardIsOfferedOnly) {
    const int kaartId = kaart(d(1, 7), {{"PALK", 1000}});
    openPalk();
    alus("PALK", 1000);
    dialogs.Answer(DialogAnswer::Yes, QStringLiteral("Avame kaardi?"));
    TTooLepLopetamParams p = params(d(15, 7), 9, 90);
    koosta(p);
    EXPECT_EQ(dialogs.Problems(), QStringList());
    EXPECT_EQ(m_avatud, QList<int>{kaartId});
    EXPECT_EQ(kokkuvotteid(), 0);
    EXPECT_TRUE(korrektsioonid().isEmpty());
}

// A card that cannot be saved (a compensation pay type the company does not
// have) is given up whole: no card, no correction, no card window, no
// person-card question; the failure is shown.
TEST_F(LopparveTest, FailingCardLeavesNoHalfWrittenSettlement) {
    periood(d(1, 7));
    openPalk();
    alus("PALK", 1000, "EIOLE");
    dialogs.Answer(DialogAnswer::Ok);
    TTooLepLopetamParams p = params(d(15, 7), 9, 90);
    koosta(p);
    EXPECT_EQ(dialogs.Problems(), QStringList());
    EXPECT_EQ(dialogs.Messages().size(), 1);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM PALGA_AK_HEAD WHERE I_K_ID = 6 AND STATE = 0")), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM PALGA_AK_READ R JOIN PALGA_AK_HEAD H ON "
                                   "H.PALGA_AK_HEAD_ID = R.PALGA_AK_HEAD_ID WHERE H.I_K_ID = 6")),
              0);
    EXPECT_TRUE(korrektsioonid().isEmpty());
    EXPECT_TRUE(m_avatud.isEmpty());
    EXPECT_EQ(isikukaart(), QStringLiteral("- -"));
}

// An unconfirmed card of the period is recomputed with its end moved to the
// termination date; rows of an earlier run stay, so a second run adds a
// second set and a second correction. The card's own end date equal to the
// termination with another kind: no first question, and the last one names
// what the card holds.
TEST_F(LopparveTest, SecondRunOnTheUnconfirmedCard) {
    periood(d(1, 7));
    isikukaardil(d(15, 7), "SURM");
    openPalk();
    alus("PALK", 1000);
    dialogs.Answer(DialogAnswer::Ok)
        .Answer(DialogAnswer::No)
        .Answer(DialogAnswer::Ok)
        .Answer(DialogAnswer::Yes);
    TTooLepLopetamParams p = params(d(15, 7), 9, 90);
    koosta(p);
    koosta(p);
    EXPECT_EQ(dialogs.Problems(), QStringList());
    EXPECT_EQ(kaarte(), 1);
    EXPECT_EQ(kompRead().size(), 2);
    EXPECT_EQ(korrektsioonid().size(), 2);
    EXPECT_EQ(
        dialogs.Questions().last(),
        QStringLiteral("Märgime isikukaardile töösuhte lõpetamise kuupäeva '15.07.2025' ja lõpetamise aluse "
                       "'Koondamine'?\r\n\r\n(isikukaardil juba kirjas '15.07.2025' ja 'SURM')"));
    EXPECT_EQ(isikukaart(), QStringLiteral("2025-07-15 KOONDAMINE"));
}

// The command: the vacation status at the termination date gives the days
// to compensate and the base days; recorded corrections from a week before
// are shown first, and Cancel there stops before anything is written.
TEST_F(LopparveTest, CommandAsksAboutRecordedCorrections) {
    kuupalgad(d(1, 1), d(1, 6), 3000);
    periood(d(1, 7));
    exec({QStringLiteral(
        "INSERT INTO VTP_KORR (VTP_KORR_ID, I_K_ID, VTP_KORR_KUUP, VTP_KORR_PAEVI, VTP_KORR_ALUS) "
        "VALUES (GEN_ID(GEN_VTP_KORR_ID, 1), 6, '2025-07-12', 2, 'Käsitsi')")});
    openPalk();
    dialogs.Answer(DialogAnswer::Cancel, QStringLiteral("Isikul kirjas puhkuste korrektsioonid:"));
    TTooLepLopetamParams p = params(d(15, 7), 0, 0);
    EXPECT_FALSE(palk->TooLepinguLopetamine(p));
    EXPECT_EQ(dialogs.Problems(), QStringList());
    EXPECT_EQ(p.ValKood, QStringLiteral("EUR"));
    EXPECT_GT(p.AlusPaevi, 0);
    EXPECT_TRUE(dialogs.Questions().first().startsWith(
        QStringLiteral("Puhkusekompensatsiooni päevade arv %1\r\n\r\n").arg(p.KompPaevi)));
    EXPECT_EQ(kaarte(), 6);
    EXPECT_EQ(kokkuvotteid(), 0);
}

} // namespace
} // namespace zq::test

namespace zq::test {
namespace {

// The demo's ending employment: Tiina Tamm's card holds the end and basis
// (so no question about the person card), and her year of confirmed cards
// gives the compensation its base.
TEST_F(TooPalkFirmaTest, DemoSettlementOfTheEndingEmployment) {
    openPalk();
    zq::util::ScriptedUserDialogs& d = dialogs;
    d.Answer(DialogAnswer::Ok, QStringLiteral("kinnitamiseks vajutage ok"));
    TTooLepLopetamParams p;
    p.IsikId = 5;
    p.IsikuNimi = QStringLiteral("Tiina Tamm");
    p.LopetamKuup = QDate(2026, 12, 31);
    p.MakseKuup = QDate(2026, 12, 31);
    p.AlusKood = QStringLiteral("KOONDAMINE");
    p.AlusNimi = QStringLiteral("Koondamine");
    QList<int> avatud;
    const TTestKaardiAknad kaardiAknad(*palk, [&avatud](int id) { avatud << id; });
    EXPECT_TRUE(palk->TooLepinguLopetamine(p));
    EXPECT_EQ(d.Problems(), QStringList());
    EXPECT_TRUE(d.Messages().isEmpty()) << d.Messages().join(u'|').toStdString();
    EXPECT_GT(p.KompPaevi, 0);
    EXPECT_GT(p.AlusPaevi, 0);
    ASSERT_EQ(avatud.size(), 1);
    const QString read =
        value(QStringLiteral(
                  "SELECT LIST(TRIM(TOOTASU_LIIK_ALUS) || '=' || CAST(SUMMA AS VARCHAR(20)), ' ') FROM "
                  "PALGA_AK_READ WHERE PALGA_AK_HEAD_ID = :H AND TOOTASU_LIIGID_KOOD = 'PKOMP'"),
              {{QStringLiteral("H"), avatud.first()}})
            .toString();
    // 5 days of the opening balance and 28 of 2026; the base of June to
    // September (the months with confirmed cards) over 180 days.
    EXPECT_EQ(p.KompPaevi, 33);
    EXPECT_EQ(p.AlusPaevi, 180);
    EXPECT_EQ(read, QStringLiteral("PALK=1591.33 TKTASU=354.75")); // 8 680.00 and 1 935.00 × 33 / 180
    EXPECT_EQ(
        value(QStringLiteral("SELECT CAST(VTP_KORR_PAEVI AS VARCHAR(20)) FROM VTP_KORR WHERE I_K_ID = 5"))
            .toString(),
        QStringLiteral("-33.00"));
}

} // namespace
} // namespace zq::test
