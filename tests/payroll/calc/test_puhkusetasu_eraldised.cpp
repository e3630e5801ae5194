// The vacation-pay provisions run over the demo person of the vacation
// fixture: the provision rows per base pay type, what confirmed orders paid
// and confirmed cards accrued in the period, the refusals before the run and
// a run that fails half-way.
#include "tests/payroll/calc/eraldised_fixture.h"

#include "core/db/query.h"
#include "core/util/error.h"
#include "payroll/calc/toopalkfirma.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>

namespace zq::test {
namespace {

using zq::payroll::TdmTooPalkFirma;
using zq::payroll::TPalgaPerArvutParams;

// The Part's arithmetic: the provision of a base pay type and the share of a
// card that reaches outside the period.
TEST(PuhkusetasuEraldis, ProvisionAndShare) {
    struct SummaCase {
        double alus;
        int VMK, j;
        const char* oodatud;
    } const summad[] = {
        {4080.00, 12, 170, "288.00"},
        {1020.00, 12, 170, "72.00"},
        {4080.00, 12, 0, "0.00"}, // no base days: every row 0
        {1000.00, 0, 170, "0.00"},
    };
    for (const SummaCase& c : summad)
        EXPECT_EQ(zq::payroll::eraldised::TPuhkusetasuEraldised::PuhkusetasuEraldiseSumma(
                      zq::Decimal::fromDouble(c.alus, 2), c.VMK, c.j)
                      .toString(),
                  QString::fromLatin1(c.oodatud))
            << c.alus << " " << c.VMK << " " << c.j;

    struct OsaCase {
        const char* nimi;
        int kaardiPaevi, valised, sees, seesValised;
        bool valja;
        double osa;
        bool paevadeta;
    } const osad[] = {
        {"inside the period", 30, 0, 30, 0, false, 1.0, false},
        {"20.05-10.06 in June", 22, 0, 10, 0, true, 10.0 / 22.0, false},
        {"a holiday inside and one outside", 22, 1, 10, 1, true, 9.0 / 20.0, false},
        {"only holidays", 4, 2, 2, 2, true, 0.0, true},
    };
    for (const OsaCase& c : osad) {
        bool paevadeta = false;
        EXPECT_DOUBLE_EQ(zq::payroll::eraldised::TPuhkusetasuEraldised::PuhkusetasuEraldiseOsa(
                             c.kaardiPaevi, c.valised, c.sees, c.seesValised, c.valja, &paevadeta),
                         c.osa)
            << c.nimi;
        EXPECT_EQ(paevadeta, c.paevadeta) << c.nimi;
    }
}

// Six months of 2 400.00 base pay and 600.00 piece pay: the provision splits
// 80 / 20 as the vacation base does, each row the base pay type's share of
// the unused days' value; a second run replaces the rows.
TEST_F(EraldisedTest, ProvisionRowsPerBasePayType) {
    for (QDate m = d(1, 1); m <= d(1, 6); m = m.addMonths(1))
        kaart(m, {{"PALK", 2400}, {"TKTASU", 600}});
    openPalk();
    const zq::payroll::TPuhkuseSeis s = seis(d(30, 6), false, true, true);
    ASSERT_TRUE(s.ok) << s.vead.toStdString();
    ASSERT_GT(s.keskmine.j, 0);
    ASSERT_GT(s.paevad.VMK, 0);
    const double P = s.keskmine.puhkuseAlus.toDouble();
    const auto rida = [&](const char* kood, double osa) -> QString {
        return QString::fromLatin1(kood) + QStringLiteral(": ") +
               zq::payroll::eraldised::TPuhkusetasuEraldised::PuhkusetasuEraldiseSumma(
                   zq::Decimal::fromDouble(P * osa, 2), s.paevad.VMK, s.keskmine.j)
                   .toString() +
               QStringLiteral(" 0.00 0.00 0.00 0.00");
    };
    for (int kord = 0; kord < 2; ++kord) {
        ASSERT_TRUE(palk->Eraldised().ArvutaPuhkusetasuEraldised(juuni()))
            << dialogs.Messages().join(u'|').toStdString();
        EXPECT_EQ(read(), (QStringList{rida("PALK", 0.8), rida("TKTASU", 0.2)}));
        EXPECT_EQ(eraldisi(), 1);
    }
    EXPECT_EQ(paevi(), s.paevad.VMK);
    EXPECT_TRUE(dialogs.Messages().isEmpty()) << dialogs.Messages().join(u'|').toStdString();
}

// Without base pay types the one call clears the rows of an earlier run and
// keeps the unused days.
TEST_F(EraldisedTest, NoBasePayTypesClearsOldRows) {
    openPalk();
    const int perId = periood(d(1, 6));
    exec({QStringLiteral("INSERT INTO PUHK_TASU_ERALD (PUHK_TASU_ERALD_ID, I_K_ID, P_PER_ID, VAL_KOOD, "
                         "PUHK_KOMP_PAEVI) VALUES (GEN_ID(GEN_PUHK_TASU_ERALD_ID, 1), 6, :P, 'EUR', 3)"),
          QStringLiteral("INSERT INTO PUHK_TASU_ERALD_R (PUHK_TASU_ERALD_R_ID, PUHK_TASU_ERALD_ID, "
                         "TOOTASU_LIIGID_KOOD, PUHK_KOMP_SUMMA) SELECT GEN_ID(GEN_PUHK_TASU_ERALD_R_ID, 1), "
                         "PUHK_TASU_ERALD_ID, 'PALK', 99 FROM PUHK_TASU_ERALD WHERE I_K_ID = 6")},
         {{QStringLiteral("P"), perId}});
    ASSERT_TRUE(palk->Eraldised().ArvutaPuhkusetasuEraldised(juuni()));
    EXPECT_TRUE(read().isEmpty()) << read().join(u'|').toStdString();
    EXPECT_EQ(eraldisi(), 1);
    EXPECT_GT(paevi(), 3);
    EXPECT_TRUE(zq::Decimal::fromVariant(
                    value(QStringLiteral("SELECT PUHK_KOMP_SUMMA FROM PUHK_TASU_ERALD WHERE I_K_ID = 6")))
                    ->isZero());
}

// Paid by confirmed orders of the period and accrued by confirmed cards: a
// card of 20.05-10.06 counts 10 / 22 in June; an order's pay type that is as
// often a vacation-pay type as a compensation type is vacation pay; an
// unconfirmed order outside the period and a pay type of neither kind count
// nothing.
TEST_F(EraldisedTest, PaidAndAccruedInThePeriod) {
    struct Case {
        const char* nimi;
        std::function<void()> andmed;
        QStringList oodatud;
    } const cases[] = {
        {"vacation pay and compensation paid",
         [this] {
             order(d(15, 6), "PUHK", "PALK", 500);
             order(d(20, 6), "PKOMP", "PALK", 120.5);
             order(d(1, 7), "PUHK", "PALK", 1000); // paid after the period
             order(d(5, 6), "HAIG", "PALK", 77);   // neither kind
         },
         {QStringLiteral("PALK: 0.00 500.00 120.50 0.00 0.00")}},
        {"a card reaching into May",
         [this] {
             kaartAlusega(d(1, 6), "PUHK", "PALK", 220, d(20, 5), d(10, 6));
             kaartAlusega(d(1, 6), "PKOMP", "TKTASU", 30);
         },
         {QStringLiteral("PALK: 0.00 0.00 0.00 100.00 0.00"),
          QStringLiteral("TKTASU: 0.00 0.00 0.00 0.00 30.00")}},
        {"as often vacation pay as compensation",
         [this] {
             exec({QStringLiteral("UPDATE TOOTASU_LIIGID_SISE SET PUHKUSE_TASULIIK = 'PKOMP' WHERE "
                                  "TOOTASU_LIIGID_KOOD = 'PALK'"),
                   QStringLiteral("UPDATE TOOTASU_LIIGID_SISE SET PUHKUSEKOMP_TASULIIK = 'PUHK' WHERE "
                                  "TOOTASU_LIIGID_KOOD = 'TKTASU'")});
             order(d(15, 6), "PKOMP", "PALK", 40);
         },
         {QStringLiteral("PALK: 0.00 40.00 0.00 0.00 0.00")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nimi);
        palk.reset();
        exec({QStringLiteral("DELETE FROM PUHK_TASU_ERALD WHERE I_K_ID = 6"),
              QStringLiteral("DELETE FROM PALGAORDERI_HEAD WHERE I_K_ID = 6"),
              QStringLiteral("DELETE FROM PALGA_AK_HEAD WHERE I_K_ID = 6")});
        c.andmed();
        openPalk();
        ASSERT_TRUE(palk->Eraldised().ArvutaPuhkusetasuEraldised(juuni()))
            << dialogs.Messages().join(u'|').toStdString();
        EXPECT_EQ(read(), c.oodatud);
    }
}

// A card reaching outside the period whose days are all public holidays has
// no vacation day to share by: its share counts 0 and the run lists it.
TEST_F(EraldisedTest, CardWithoutVacationDaysListed) {
    for (const QDate& p : {d(29, 6), d(30, 6), d(1, 7), d(2, 7)})
        pyha(p);
    kaartAlusega(d(1, 6), "PUHK", "PALK", 400, d(29, 6), d(2, 7));
    openPalk();
    ASSERT_TRUE(palk->Eraldised().ArvutaPuhkusetasuEraldised(juuni()));
    EXPECT_EQ(read(), (QStringList{QStringLiteral("PALK: 0.00 0.00 0.00 0.00 0.00")}));
    ASSERT_EQ(dialogs.Messages().size(), 1);
    EXPECT_TRUE(dialogs.Messages().first().startsWith(QStringLiteral("TEKKISID VEAD:\r\n6: ")))
        << dialogs.Messages().first().toStdString();
    EXPECT_TRUE(dialogs.Messages().first().contains(QStringLiteral("29.06.2025 - 02.07.2025")));
}

// What stops the run before anything is written.
TEST_F(EraldisedTest, Refusals) {
    struct Case {
        const char* nimi;
        std::function<void()> andmed;
        std::optional<zq::util::DialogAnswer> vastus;
        const char* teade;
        bool tulemus;
    } const cases[] = {
        {"an unconfirmed card with rows",
         [this] {
             kaart(d(1, 6), {{"PALK", 100}}, {}, {}, false);
         },
         std::nullopt, "Osad perioodi palga arvestuskaardid on kinnitamata!", false},
        {"only empty unconfirmed cards, cancelled", [this] { kaart(d(1, 6), {}, {}, {}, false); },
         zq::util::DialogAnswer::Cancel,
         "Osad tühjad perioodi palga arvestuskaardid on kinnitamata!\r\nKas ikka soovite jätkata?", false},
        {"only empty unconfirmed cards, OK", [this] { kaart(d(1, 6), {}, {}, {}, false); },
         zq::util::DialogAnswer::Ok, "Osad tühjad perioodi palga arvestuskaardid on kinnitamata!", true},
        {"an unconfirmed order paid in the period", [this] { order(d(30, 6), "PUHK", "PALK", 10, false); },
         std::nullopt, "Osad perioodi sisse jääva maksetähtajaga palgaorderid on kinnitamata!", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nimi);
        palk.reset();
        exec({QStringLiteral("DELETE FROM PUHK_TASU_ERALD WHERE I_K_ID = 6"),
              QStringLiteral("DELETE FROM PALGAORDERI_HEAD WHERE I_K_ID = 6"),
              QStringLiteral("DELETE FROM PALGA_AK_HEAD WHERE I_K_ID = 6")});
        c.andmed();
        openPalk();
        const qsizetype enne = dialogs.Messages().size() + dialogs.Questions().size();
        if (c.vastus)
            dialogs.Answer(*c.vastus, QString::fromUtf8(c.teade));
        EXPECT_EQ(palk->Eraldised().ArvutaPuhkusetasuEraldised(juuni()), c.tulemus);
        EXPECT_EQ(eraldisi(), c.tulemus ? 1 : 0);
        QStringList koik = dialogs.Messages() + dialogs.Questions();
        EXPECT_EQ(koik.size() - enne, 1) << koik.join(u'|').toStdString();
        EXPECT_TRUE(
            (dialogs.Messages() + dialogs.Questions()).join(u'|').contains(QString::fromUtf8(c.teade)));
        EXPECT_TRUE(dialogs.Problems().isEmpty()) << dialogs.Problems().join(u'|').toStdString();
    }
}

// A database error half-way ends the run with the exception and leaves
// nothing of it behind, not even after the module's next commit.
TEST_F(EraldisedTest, FailedRunKeepsNothing) {
    // The base row is written by the first call; the paid amount, added to
    // it by a later call, fails.
    kaart(d(1, 6), {{"PALK", 2400}});
    order(d(15, 6), "PUHK", "PALK", 500);
    exec({QStringLiteral("CREATE EXCEPTION E_TEST_ERALDIS 'katkestus'")});
    exec({QStringLiteral("CREATE TRIGGER TEST_ERALDIS_KATKE FOR PUHK_TASU_ERALD_R ACTIVE AFTER UPDATE AS "
                         "BEGIN EXCEPTION E_TEST_ERALDIS; END")});
    openPalk();
    EXPECT_THROW(palk->Eraldised().ArvutaPuhkusetasuEraldised(juuni()), zq::util::EZQError);
    palk->GetTransaction().commitRetaining();
    EXPECT_EQ(eraldisi(), 0);
}

} // namespace
} // namespace zq::test

namespace zq::test {
namespace {

// The demo company's December 2026 for everybody: the employees with a
// year of cards get provisions; the run is refused by nothing.
TEST_F(TooPalkFirmaTest, DemoDecemberProvisions) {
    openPalk();
    zq::payroll::TPalgaPerArvutParams p;
    p.PPerId = 2;
    p.PerAlgus = QDate(2026, 12, 1);
    p.PerLopp = QDate(2026, 12, 31);
    ASSERT_TRUE(palk->Eraldised().ArvutaPuhkusetasuEraldised(p))
        << dialogs.Messages().join(u'|').toStdString();
    for (const int iKId : {1, 4, 5})
        EXPECT_GT(count(QStringLiteral("SELECT COUNT(*) FROM PUHK_TASU_ERALD_R R JOIN PUHK_TASU_ERALD E ON "
                                       "E.PUHK_TASU_ERALD_ID = R.PUHK_TASU_ERALD_ID WHERE E.I_K_ID = :I AND "
                                       "E.P_PER_ID = 2 AND R.PUHK_KOMP_SUMMA > 0"),
                        {{QStringLiteral("I"), iKId}}),
                  0)
            << iKId;
    zq::db::QueryDataSet& ds = opened("quPuhkTasuErald");
    ASSERT_TRUE(ds.locate(QStringLiteral("I_K_ID"), 4));
    EXPECT_FALSE(ds.value(QStringLiteral("ISIK_KOGUNIMI")).toString().isEmpty());
    opened("quPuhkTasuEraldRead");
    EXPECT_FALSE(palk->quPuhkTasuEraldRead().isEmpty());
    EXPECT_FALSE(
        palk->quPuhkTasuEraldRead().value(QStringLiteral("TOOTASU_LIIGID_NIMI")).toString().isEmpty());
}

} // namespace
} // namespace zq::test

namespace zq::test {
namespace {

// A run over every person that fails at the fifth employee takes back the
// provisions of the two computed before it too.
TEST_F(TooPalkFirmaTest, DemoRunFailingAtALaterPersonKeepsNothing) {
    exec({QStringLiteral("CREATE EXCEPTION E_TEST_ERALDIS 'katkestus'")});
    exec({QStringLiteral("CREATE TRIGGER TEST_ERALDIS_KATKE FOR PUHK_TASU_ERALD ACTIVE BEFORE INSERT AS "
                         "BEGIN IF (NEW.I_K_ID = 5) THEN EXCEPTION E_TEST_ERALDIS; END")});
    openPalk();
    zq::payroll::TPalgaPerArvutParams p;
    p.PPerId = 2;
    p.PerAlgus = QDate(2026, 12, 1);
    p.PerLopp = QDate(2026, 12, 31);
    EXPECT_THROW(palk->Eraldised().ArvutaPuhkusetasuEraldised(p), zq::util::EZQError);
    palk->GetTransaction().commitRetaining();
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM PUHK_TASU_ERALD")), 0);
}

} // namespace
} // namespace zq::test
