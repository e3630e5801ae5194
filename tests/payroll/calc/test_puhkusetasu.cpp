// Vacation pay on an extra card and the actual vacation recorded after it.
#include "tests/payroll/calc/puhkus_fixture.h"

#include "payroll/calc/toopalkfirma.h"

#include <gtest/gtest.h>

namespace zq::test {
namespace {

using zq::payroll::TIsikPuhkuseleParams;

// Fixture for sending person 6 on vacation. params() builds the request and alus() puts the
// vacation base straight into palk, so a test can reach ArvutaPuhkusetasu without computing a
// status first. cardRows() and vacations() read back what was stored. alus() works on the open
// palk, so openPalk() has to come before it.
class PuhkusetasuTest : public PuhkusTest {
protected:
    TIsikPuhkuseleParams params(const char* liik, const QDate& algus, const QDate& lopp, bool tasustatud) {
        TIsikPuhkuseleParams p;
        p.iKId = isik;
        p.isikuNimi = QStringLiteral("Peeter Pärn");
        p.puhkuseLiikKood = QString::fromLatin1(liik);
        p.algus = algus;
        p.lopp = lopp;
        // Both dates fall three days before the start. paevi and aluspaevi are not set here: a
        // test calling ArvutaPuhkusetasu directly fills them in, while SaadaIsikPuhkusele works
        // them out itself.
        p.arvutusKuup = algus.addDays(-3);
        p.makseKuup = algus.addDays(-3);
        p.tasustatud = tasustatud;
        p.valuuta = QStringLiteral("EUR");
        // The card row's explanation joins the two texts, selgitus first: "Suvepuhkus Avaldus 5".
        // The vacation keeps alus alone in T_P_ALUS.
        p.alus = QStringLiteral("Avaldus 5");
        p.selgitus = QStringLiteral("Suvepuhkus");
        return p;
    }
    // The vacation base per pay type as the status leaves it.
    void alus(const char* tasuLiik, double puhkus, const char* objkl = "") {
        // The base belongs to this palk object, so a test that resets and reopens palk must add it
        // again.
        palk->LisaAlustasuLiik(QString::fromLatin1(tasuLiik), QStringLiteral("PUHK"), false, 0, 0, {}, {},
                               QString::fromLatin1(objkl), 1, 1, {}, {}, QStringLiteral("HAIG"),
                               QStringLiteral("PKOMP"), puhkus, puhkus);
    }
    QStringList cardRows() {
        // A transaction of its own, reading committed data: a card written by palk shows up here
        // only after palk's transaction has committed it.
        zq::db::Transaction tr(sysFirma, {zq::db::Isolation::ReadCommitted, true});
        // Sorting by amount makes the row order predictable only while the amounts differ; a test
        // with two equal rows would need a further sort key.
        zq::db::Query q(
            tr, QStringLiteral("SELECT R.TOOTASU_LIIGID_KOOD, R.SUMMA, R.TOOTASU_LIIK_ALUS, R.OBJKL_KOOD, "
                               "R.SELGITUS, H.LISAKAART, H.P_PER_ALGUS_ERI, H.P_PER_LOPP_ERI "
                               "FROM PALGA_AK_READ R JOIN PALGA_AK_HEAD H ON "
                               "H.PALGA_AK_HEAD_ID = R.PALGA_AK_HEAD_ID WHERE H.I_K_ID = 6 AND "
                               "H.STATE = 0 ORDER BY R.SUMMA DESC"));
        q.open();
        // An empty dimension code still keeps its place in the text, hence the two spaces in
        // "TKTASU  Suvepuhkus". The 1 before the dates is LISAKAART, the extra-card flag.
        QStringList out;
        while (q.next())
            out << QStringLiteral("%1 %2 %3 %4 %5 %6 %7-%8")
                       .arg(q.value(0).toString().trimmed(), zq::Decimal::fromVariant(q.value(1))->toString(),
                            q.value(2).toString().trimmed(), q.value(3).toString(), q.value(4).toString(),
                            q.value(5).toString(), q.value(6).toDate().toString(QStringLiteral("dd.MM")),
                            q.value(7).toDate().toString(QStringLiteral("dd.MM")));
        return out;
    }
    // Counts the person's vacations of every kind, so a test that records several must expect a
    // running total.
    int vacations() { return count(QStringLiteral("SELECT COUNT(*) FROM TEGELIK_PUHKUS WHERE I_K_ID = 6")); }
};

// 10 days, 170 base days and a base of 5 100.00 split 4 080.00 / 1 020.00:
// rows of 240.00 and 60.00 in the vacation-pay type, each with its base pay
// type and dimensions, on an extra card of the vacation's dates.
TEST_F(PuhkusetasuTest, PaySplitByBasePayType) {
    periood(d(1, 7));
    openPalk();
    // Each row is base × days / base days: 4080 × 10 / 170 = 240 and 1020 × 10 / 170 = 60.
    alus("PALK", 4080, "OSAKOND1");
    alus("TKTASU", 1020);
    TIsikPuhkuseleParams p = params("POHI", d(7, 7), d(16, 7), true);
    p.paevi = 10;
    p.aluspaevi = 170;
    palk->ArvutaPuhkusetasu(p, palk->GetTransaction());
    EXPECT_EQ(cardRows(),
              (QStringList{QStringLiteral("PUHK 240.00 PALK OSAKOND1 Suvepuhkus Avaldus 5 1 07.07-16.07"),
                           QStringLiteral("PUHK 60.00 TKTASU  Suvepuhkus Avaldus 5 1 07.07-16.07")}));
    // The call writes the new card's number back into p, and the vacation row must carry the same
    // number, which links the two.
    ASSERT_GT(p.palgaAkNr, 0);
    EXPECT_EQ(value(QStringLiteral("SELECT PALGA_AK_NR FROM TEGELIK_PUHKUS WHERE I_K_ID = 6")).toInt(),
              p.palgaAkNr);
    EXPECT_EQ(value(QStringLiteral("SELECT T_P_ALUS FROM TEGELIK_PUHKUS WHERE I_K_ID = 6")).toString(),
              QStringLiteral("Avaldus 5"));
    EXPECT_TRUE(dialogs.Messages().isEmpty()) << dialogs.Messages().join(u'|').toStdString();
}

// Each refusal is shown and saves neither a card nor a vacation.
TEST_F(PuhkusetasuTest, RefusalsSaveNothing) {
    enum class Miks { Peatumine, PerioodPuudub, PerioodKinnitatud };
    struct Case {
        const char* nimi;
        const char* teade;
        Miks miks;
    } const cases[] = {
        {"overlapping suspension",
         "Isikul on perioodiga 07.07.2025...16.07.2025 kattuvaid töölepingu peatumisi:", Miks::Peatumine},
        {"no period", "Ei leia sobivat palgaperioodi kuupäevale 07.07.2025!", Miks::PerioodPuudub},
        {"confirmed period", "Palgaperiood 01.07.2025-31.07.2025 on kinnitatud!", Miks::PerioodKinnitatud},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nimi);
        // A fresh module for each case, closed before the tables change, so nothing loaded or
        // added for the previous case carries over.
        palk.reset();
        dm.reset();
        // The first case's open suspension would also refuse the later cases, and a July period
        // left behind would keep "no period" from occurring.
        exec({QStringLiteral("DELETE FROM TL_PEATUMISED WHERE I_K_ID = 6"),
              QStringLiteral("DELETE FROM PALGA_PERIOODID WHERE P_PER_ALGUS = '2025-07-01'")});
        // The dialog recorder keeps messages across the cases, so only those after this position
        // belong to the current one.
        const qsizetype alates = dialogs.Messages().size();
        if (c.miks == Miks::Peatumine) {
            periood(d(1, 7));
            // Open-ended from 15.07, so it overlaps just the last two days of the vacation
            // 07.07-16.07. The period exists, which leaves the suspension as the only ground for
            // refusal.
            peatumine("PUHKUS", d(15, 7), {});
        } else if (c.miks == Miks::PerioodKinnitatud) {
            // periood() creates the July row and returns its id while the arguments are built, so
            // the row is there when the UPDATE runs.
            exec({QStringLiteral("UPDATE PALGA_PERIOODID SET P_PER_LOPETATUD = 1 WHERE P_PER_ID = :P")},
                 {{QStringLiteral("P"), periood(d(1, 7))}});
        }
        openPalk();
        alus("PALK", 4080);
        TIsikPuhkuseleParams p = params("POHI", d(7, 7), d(16, 7), true);
        p.paevi = 10;
        p.aluspaevi = 170;
        palk->ArvutaPuhkusetasu(p, palk->GetTransaction());
        const QStringList teated = dialogs.Messages().mid(alates);
        ASSERT_EQ(teated.size(), 1);
        // Only the beginning is compared, because the suspension message continues after its
        // colon.
        EXPECT_TRUE(teated.first().startsWith(QString::fromUtf8(c.teade))) << teated.first().toStdString();
        EXPECT_EQ(vacations(), 0);
        EXPECT_TRUE(cardRows().isEmpty());
    }
}

// A base pay type that names no vacation-pay type stops the calculation; the message names the
// base type at fault.
TEST_F(PuhkusetasuTest, BasePayTypeWithoutVacationPayType) {
    periood(d(1, 7));
    openPalk();
    // Called directly because alus() always passes PUHK as the second argument, which is left
    // empty here.
    palk->LisaAlustasuLiik(QStringLiteral("TKTASU"), {}, false, 0, 0, {}, {}, {}, 1, 1, {}, {}, {}, {}, 100,
                           100);
    TIsikPuhkuseleParams p = params("POHI", d(7, 7), d(16, 7), true);
    p.paevi = 10;
    p.aluspaevi = 170;
    palk->ArvutaPuhkusetasu(p, palk->GetTransaction());
    EXPECT_EQ(dialogs.Messages(),
              QStringList{QStringLiteral("Puhkusetasu tasuliik väärtustamata (alustasuliik 'TKTASU')!")});
    EXPECT_EQ(vacations(), 0);
}

// Without base days the card is made with rows of 0.00 and the user told to
// compute the amounts by hand; an unpaid kind makes only the vacation.
TEST_F(PuhkusetasuTest, ZeroBaseDaysAndUnpaidVacation) {
    periood(d(1, 7));
    openPalk();
    alus("PALK", 4080);
    // aluspaevi keeps its default, which gives the case without base days.
    TIsikPuhkuseleParams p = params("POHI", d(7, 7), d(16, 7), true);
    p.paevi = 10;
    palk->ArvutaPuhkusetasu(p, palk->GetTransaction());
    // Unlike a refusal, this message accompanies a saved card and vacation.
    ASSERT_EQ(dialogs.Messages().size(), 1);
    EXPECT_TRUE(
        dialogs.Messages().first().contains(QStringLiteral("Puhkusetasu summad tuleb arvutada käsitsi.")));
    EXPECT_EQ(cardRows().size(), 1);
    EXPECT_TRUE(cardRows().first().startsWith(QStringLiteral("PUHK 0.00 PALK")));
    EXPECT_EQ(vacations(), 1);

    TIsikPuhkuseleParams tasuta = params("PALGATA", d(1, 8), d(5, 8), false);
    exec({QStringLiteral(
        "UPDATE OR INSERT INTO PUHKUSE_LIIGID (PUHKUSE_LIIK_KOOD, PUHKUSE_LIIK_NIMI, ON_TASUSTATUD) "
        "VALUES ('PALGATA', 'Palgata puhkus', 0) MATCHING (PUHKUSE_LIIK_KOOD)")});
    palk->ArvutaPuhkusetasu(tasuta, palk->GetTransaction());
    EXPECT_EQ(tasuta.palgaAkNr, 0);
    // The paid vacation above plus this one; the card count below stays at one.
    EXPECT_EQ(vacations(), 2);
    EXPECT_EQ(cardRows().size(), 1);
}

// The whole sending: the kind's flags, the status at the calculation date,
// the confirmation with the pay, the card and the vacation.
TEST_F(PuhkusetasuTest, SendingOnVacationFromTheStatus) {
    // Six months of 3620 make 21720; over the 181 days of January to June that is 120 a day, and
    // 1200 for 10 days. Counting the unconfirmed 500 would raise the daily pay above 120.
    kuupalgad(d(1, 1), d(1, 6), 3620);
    // Not yet confirmed: outside the base, named in the confirmation.
    kaart(d(1, 5), {{"PALK", 500}}, {}, {}, false);
    periood(d(1, 7));
    openPalk();
    // tasustatud goes in as false and must come back true, so the vacation kind decides it and not
    // the caller.
    TIsikPuhkuseleParams p = params("POHI", d(14, 7), d(23, 7), false);
    p.arvutusKuup = d(10, 7);
    // The answer is set beforehand because the question is asked inside the call.
    dialogs.Answer(zq::util::DialogAnswer::Yes);
    ASSERT_TRUE(palk->SaadaIsikPuhkusele(p));
    EXPECT_TRUE(p.tasustatud);
    EXPECT_EQ(p.paevi, 10);
    EXPECT_EQ(p.aluspaevi, 181);
    EXPECT_DOUBLE_EQ(p.paevaTasu.toDouble(), 120.0);
    EXPECT_DOUBLE_EQ(p.puhkuseTasu.toDouble(), 1200.0);
    ASSERT_EQ(dialogs.Questions().size(), 1);
    EXPECT_TRUE(
        dialogs.Questions().first().contains(QStringLiteral("Puhkusetasu=1200 (päevatasu=120, päevi=10)")))
        << dialogs.Questions().first().toStdString();
    EXPECT_EQ(cardRows(),
              QStringList{QStringLiteral("PUHK 1200.00 PALK  Suvepuhkus Avaldus 5 1 14.07-23.07")});
    EXPECT_EQ(vacations(), 1);
}

// An unpaid kind: the confirmation says so without amounts, nothing of the
// vacation status is asked, and No sends nobody.
TEST_F(PuhkusetasuTest, SendingOnAnUnpaidVacationShowsNoAmounts) {
    periood(d(1, 7));
    openPalk();
    exec({QStringLiteral(
        "UPDATE OR INSERT INTO PUHKUSE_LIIGID (PUHKUSE_LIIK_KOOD, PUHKUSE_LIIK_NIMI, ON_TASUSTATUD) "
        "VALUES ('PALGATA', 'Palgata puhkus', 0) MATCHING (PUHKUSE_LIIK_KOOD)")});
    // No comes first: it must leave the count at 0, so that the single vacation afterwards can
    // only come from Yes.
    for (const auto answer : {zq::util::DialogAnswer::No, zq::util::DialogAnswer::Yes}) {
        // The paid flag is deliberately wrong here too, this time true for an unpaid kind, and
        // must come back false.
        TIsikPuhkuseleParams p = params("PALGATA", d(14, 7), d(23, 7), true);
        dialogs.Answer(answer);
        EXPECT_EQ(palk->SaadaIsikPuhkusele(p), answer == zq::util::DialogAnswer::Yes);
        EXPECT_FALSE(p.tasustatud);
        const QString q = dialogs.Questions().last();
        EXPECT_TRUE(q.startsWith(QStringLiteral("Peeter Pärn, "))) << q.toStdString();
        // The kind's name is followed directly by the closing question, so no line of amounts can
        // stand between them.
        EXPECT_TRUE(q.contains(QStringLiteral("Palgata puhkus\r\nJätkame ?"))) << q.toStdString();
        EXPECT_FALSE(q.contains(QStringLiteral("Puhkusetasu="))) << q.toStdString();
        EXPECT_EQ(vacations(), answer == zq::util::DialogAnswer::Yes ? 1 : 0);
    }
    EXPECT_TRUE(cardRows().isEmpty());
    EXPECT_TRUE(dialogs.Messages().isEmpty()) << dialogs.Messages().join(u'\n').toStdString();
}

TEST_F(PuhkusetasuTest, DefaultPayDateIsTheSecondWorkingDayBefore) {
    pyha(d(4, 7)); // a Friday
    openPalk();
    EXPECT_EQ(palk->PuhkusetasuVaikeKuupaev(d(14, 7)), d(10, 7)); // Monday -> Thursday
    // Counting back from Monday 07.07, the weekend and the holiday on Friday 04.07 are skipped:
    // Thursday 03.07 is the first working day and Wednesday 02.07 the second.
    EXPECT_EQ(palk->PuhkusetasuVaikeKuupaev(d(7, 7)), d(2, 7)); // Monday after a holiday Friday -> Wednesday
}

} // namespace
} // namespace zq::test
