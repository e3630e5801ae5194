// The working-time totals of a period's persons computed from the demo
// schedules and stored, and one person's working time as the report shows it.

#include "core/db/decimal.h"
#include "core/util/error.h"
#include "tests/payroll/calc/toopalkfirma_fixture.h"

#include <gtest/gtest.h>

#include <string>

using namespace zq::test;
using zq::payroll::TPalgaPerArvutParams;

namespace {

class WorkingTimeTotalsTest : public TooPalkFirmaTest {
protected:
    // December 2026 of the demo, its shifts generated and copied into
    // working time for persons 1 (office hours) and 19 (nights).
    TPalgaPerArvutParams detsember() {
        TPalgaPerArvutParams p;
        p.PPerId = 2;
        p.PerAlgus = QDate(2026, 12, 1);
        p.PerLopp = QDate(2026, 12, 31);
        return p;
    }
    void generate(int iKId) {
        TPalgaPerArvutParams p = detsember();
        p.IsikuValik = 1;
        p.IsikId = iKId;
        ASSERT_TRUE(palk->GenereeriTooGraafikud(p, palk->GetTransaction()));
        palk->GetTransaction().commitRetaining();
        palk->KopeeriGraafikTooajaks(p, palk->GetTransaction());
    }
    // The stored totals of the person in December, in hours.
    QStringList totals(int iKId) {
        QStringList out;
        for (const char* c :
             {"TG_NORM_TUNDE", "TG_KOKKU_TUNDE", "TA_KOKKU_TUNDE", "TA_YLE_TUNDE", "TA_PYHAD_TUNDE",
              "TA_PUHKEP_TUNDE", "TA_OO_TUNDE", "TA_OHTU_TUNDE", "TA_PAEV_TUNDE", "TA_YLE_TUNDE_TASUDA"}) {
            const QString column = QString::fromLatin1(c);
            const std::optional<zq::Decimal> d = zq::Decimal::fromVariant(value(
                QStringLiteral("SELECT %1 FROM TOOAEG_KOKKU WHERE I_K_ID = :I AND P_PER_ID = 2").arg(column),
                {{QStringLiteral("I"), iKId}}));
            if (d)
                out << column + u'=' + d->toString();
        }
        return out;
    }
};

// Office hours: 21 days of 8 hours, the 23rd and the 31st three hours
// shorter before the holidays.
TEST_F(WorkingTimeTotalsTest, TotalsOfThePeriodAreComputedFromTheCopiedSchedules) {
    openPalk();
    generate(1);
    generate(19);
    TPalgaPerArvutParams p = detsember();
    QString isikud;
    EXPECT_FALSE(palk->KontrolliTooajad(p, isikud, false, true, false));
    EXPECT_TRUE(isikud.isEmpty());
    EXPECT_EQ(totals(1),
              (QStringList{"TG_NORM_TUNDE=162.0000", "TG_KOKKU_TUNDE=162.0000", "TA_KOKKU_TUNDE=162.0000",
                           "TA_YLE_TUNDE=0.0000", "TA_PYHAD_TUNDE=0.0000", "TA_PUHKEP_TUNDE=0.0000",
                           "TA_OO_TUNDE=0.0000", "TA_OHTU_TUNDE=0.0000", "TA_PAEV_TUNDE=162.0000",
                           "TA_YLE_TUNDE_TASUDA=0.0000"}));
    // The nights lie wholly in night time.
    EXPECT_EQ(totals(19),
              (QStringList{"TG_NORM_TUNDE=69.5000", "TG_KOKKU_TUNDE=69.5000", "TA_KOKKU_TUNDE=69.5000",
                           "TA_YLE_TUNDE=0.0000", "TA_PYHAD_TUNDE=0.0000", "TA_PUHKEP_TUNDE=0.0000",
                           "TA_OO_TUNDE=69.5000", "TA_OHTU_TUNDE=0.0000", "TA_PAEV_TUNDE=0.0000",
                           "TA_YLE_TUNDE_TASUDA=0.0000"}));
}

// A person whose time is entered by hand and not verified is listed; the
// totals are stored for everyone of the filter all the same.
TEST_F(WorkingTimeTotalsTest, HandEnteredTimeThatIsNotVerifiedIsListed) {
    exec({QStringLiteral("UPDATE ISIKU_KAARDID SET TOOAEG_KASITSI = 1 WHERE I_K_ID = 2")});
    openPalk();
    QString isikud;
    EXPECT_TRUE(palk->KontrolliTooajad(detsember(), isikud, false, true, false));
    EXPECT_TRUE(isikud.contains(QStringLiteral("2: "))) << isikud.toStdString();
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TOOAEG_KOKKU WHERE P_PER_ID = 2 AND I_K_ID = 2")),
              1);
}

// The totals of the filter are saved together: when one person's save fails,
// the persons saved before it are undone as well, so that the module's next
// commit keeps none of them.
TEST_F(WorkingTimeTotalsTest, AFailingPersonLeavesNoTotalsOfTheCheck) {
    exec({QStringLiteral("CREATE EXCEPTION E_KOKKU_TEST 'katse'"),
          QStringLiteral("CREATE TRIGGER KOKKU_TEST FOR TOOAEG_KOKKU BEFORE INSERT OR UPDATE AS BEGIN IF "
                         "(NEW.I_K_ID = 2) THEN EXCEPTION E_KOKKU_TEST; END"),
          QStringLiteral("GRANT USAGE ON EXCEPTION E_KOKKU_TEST TO TRIGGER KOKKU_TEST")});
    openPalk();
    // The period's totals as the database holds them, each row whole.
    const auto kokkuvotted = [this] {
        return value(
                   QStringLiteral("SELECT LIST(R, ' ') FROM (SELECT I_K_ID || ':' || COALESCE(TG_NORM_TUNDE, "
                                  "-1) || ':' || COALESCE(TA_KOKKU_TUNDE, -1) AS R FROM TOOAEG_KOKKU WHERE "
                                  "P_PER_ID = 2 ORDER BY I_K_ID, TOOAEG_KOKKU_ID)"))
            .toString()
            .toStdString();
    };
    const std::string enne = kokkuvotted();
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TOOAEG_KOKKU WHERE P_PER_ID = 2 AND I_K_ID = 1")),
              0);
    QString isikud;
    try {
        palk->KontrolliTooajad(detsember(), isikud, false, true, false);
        ADD_FAILURE() << "no failure";
    } catch (const zq::util::EZQError& e) {
        EXPECT_NE(e.message().indexOf(QStringLiteral("katse")), -1) << e.message().toStdString();
    }
    palk->GetTransaction().commitRetaining();
    EXPECT_EQ(kokkuvotted(), enne);
    // Without the failing person the same check saves the first person's totals.
    exec({QStringLiteral("DROP TRIGGER KOKKU_TEST")});
    EXPECT_FALSE(palk->KontrolliTooajad(detsember(), isikud, false, true, false));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TOOAEG_KOKKU WHERE P_PER_ID = 2 AND I_K_ID = 1")),
              1);
}

// The report of one person over a date range: every line in hours, the
// overtime balance only when there is one.
TEST_F(WorkingTimeTotalsTest, OnePersonsWorkingTimeOverARange) {
    openPalk();
    generate(1);
    const QString text = palk->IsikuTooaegKokkuTekst(1, QStringLiteral("Mari Maasikas"), QDate(2026, 12, 1),
                                                     QDate(2026, 12, 11));
    EXPECT_EQ(text.split(QStringLiteral("\r\n")),
              (QStringList{"Isik ID=1 Mari Maasikas", "Periood: 01.12.2026...11.12.2026",
                           "Normtööaeg graafikust: 72, graafikuliikidest: 72", "Planeeritud tööaeg: 72",
                           "Teg.tööaeg: 72", "Ületunnid perioodil: 0", "Riigipühade aeg: 0",
                           "Puhkepäevade aeg: 0", "Öine aeg: 0", "Õhtune aeg: 0", "Päevane aeg: 72"}));
    // A balance brought forward from an earlier period.
    exec(
        {QStringLiteral("INSERT INTO PALGA_PERIOODID (P_PER_ID, P_PER_ALGUS, P_PER_LOPP, P_PER_NIMI, "
                        "P_PER_LOPETATUD) VALUES (9, '2026-10-01', '2026-10-31', 'Oktoober 2026', 0)"),
         QStringLiteral("INSERT INTO TOOAEG_KOKKU (TOOAEG_KOKKU_ID, P_PER_ID, ISIK_ID, I_K_ID, P_PER_ALGUS, "
                        "P_PER_LOPP, TA_YLE_TUNDE) SELECT 9001, 9, ISIK_ID, 1, '2026-10-01', '2026-10-31', 6 "
                        "FROM ISIKUTE_POHI WHERE I_K_ID = 1")});
    const QString withBalance = palk->IsikuTooaegKokkuTekst(1, QStringLiteral("Mari Maasikas"),
                                                            QDate(2026, 12, 1), QDate(2026, 12, 11));
    EXPECT_EQ(withBalance.split(QStringLiteral("\r\n")).at(5),
              QStringLiteral("Ületunnid : algsaldo: 6 perioodil: 0"));
}

} // namespace
