// A month computed and posted by the payroll engines, then declared: the
// January 2027 cards of the demo at a monthly wage of 600.00 computed,
// confirmed and posted, paid on 31 January by orders derived from them and
// confirmed into their entries, and the income and social tax
// declaration's annex 1 built from those entries. Each person's line is
// checked against the Estonian rules of 2027 worked out here in whole
// cents: unemployment insurance 1.6 %, the funded pension of those who
// joined (2 %), income tax 22 % of the rest less the tax-free income
// applied, the employer's social tax 33 % of at least the monthly base of
// 886.00 (of the wage itself for a pensioner) and unemployment insurance
// 0.8 %.

#include "finance/tax/tsdaru.h"
#include "payroll/orders/palgaorder.h"
#include "payroll/orders/palgaorderituletus.h"
#include "tests/payroll/calc/payroll_january_fixture.h"
#include "tests/payroll/orders/palgaorder_fixture.h"
#include "tests/payroll/orders/tsd_rules.h"

#include <gtest/gtest.h>

#include <map>

namespace zq::test {
namespace {

using tsd::reeglitega;
using tsd::tekst;

class PayrollJanuaryTsd : public PayrollJanuaryTest {
protected:
    // January's cards at the wage, confirmed, paid in full on 31 January by
    // orders that are paid and confirmed; the number of orders.
    int kuuTehtud(const char* kuupalk) {
        exec({QStringLiteral("UPDATE PALGA_KONST SET VAARTUS = %1 WHERE KONST_SYSNIMI = 'KUUPALK'")
                  .arg(QLatin1String(kuupalk))});
        // The payroll module reads the person cards as they are now.
        palk = std::make_unique<zq::payroll::TdmTooPalkFirma>(zq());
        uusPeriood();
        kaardid();
        kinnitaKoik();
        const int n = koikKaardidOrderiteks(*palk, m_perId,
                                            {QDate(2027, 1, 30), QDate(2027, 1, 31), QDate(2027, 1, 31)});
        const QStringList orderid = rows(QStringLiteral(
            "SELECT PALGAORDERI_HEAD_ID FROM PALGAORDERI_HEAD WHERE STATE = 0 AND MAKSE_KUUP = '2027-01-31' "
            "ORDER BY 1"));
        maksaJaKinnita(*palk, orderid, QDate(2027, 1, 31));
        return n;
    }
    std::map<QString, zq::tax::TsdLisa1Rida> deklaratsioon() {
        auto tsd = std::make_unique<zq::tax::TdmTsdAru>(zq());
        tsd->AruTyyp = 1;
        tsd->AruAasta = 2027;
        tsd->AruKuu = 1;
        tsd->EsitusValuuta = QStringLiteral("EUR");
        EXPECT_TRUE(tsd->Arvuta()) << dialogs.Messages().join(u'\n').toStdString();
        std::map<QString, zq::tax::TsdLisa1Rida> out;
        for (const zq::tax::TsdLisa1Rida& r : tsd->tamLisa1)
            out[r.Kood] = r;
        return out;
    }
    QString isikukood(int iKId) {
        return value(QStringLiteral("SELECT ISIKUKOOD FROM ISIKU_KAARDID WHERE I_K_ID = :I AND STATE = 0"),
                     {{QStringLiteral("I"), iKId}})
            .toString()
            .trimmed();
    }
};

// Three employees at 600.00: Jüri Õunapuu (left the funded pension, no
// tax-free income), whose social tax is raised to the monthly base; a person
// who applied for the 700 of tax-free income, of which the pay takes what is
// left after the withholdings; and an old-age pensioner who pays the funded
// pension and whose social tax is on the wage alone.
TEST_F(PayrollJanuaryTsd, TheDeclarationCarriesWhatThePayrollComputedAndPosted) {
    const int taotleja = 6, pensionar = 7;
    openPalk();
    exec({QStringLiteral(
              "INSERT INTO ISIKU_MV_TULU (I_K_ID, ALATES_KUUP, MAX_MV_TULU, I_MV_ALUS, I_MV_ALUS_KUUP) "
              "VALUES (%1, '2027-01-01', NULL, 'Avaldus', '2026-12-20')")
              .arg(taotleja),
          QStringLiteral("UPDATE ISIKU_KAARDID SET PENSIONAR_ALATES = '2020-01-01' WHERE I_K_ID = %1")
              .arg(pensionar)});
    ASSERT_TRUE(
        value(QStringLiteral("SELECT KOG_PENS_ALATES FROM ISIKU_KAARDID WHERE I_K_ID = %1 AND STATE = 0")
                  .arg(taotleja))
            .isNull());
    ASSERT_FALSE(
        value(QStringLiteral("SELECT KOG_PENS_ALATES FROM ISIKU_KAARDID WHERE I_K_ID = %1 AND STATE = 0")
                  .arg(pensionar))
            .isNull());
    ASSERT_GT(kuuTehtud("600"), 0);
    const std::map<QString, zq::tax::TsdLisa1Rida> read = deklaratsioon();
    const struct {
        int iKId;
        bool kogumispension;
        std::int64_t maksuvaba;
        bool pensionar;
    } juhud[] = {{2, false, 0, false}, {taotleja, false, 70000, false}, {pensionar, true, 0, true}};
    for (const auto& j : juhud) {
        SCOPED_TRACE(j.iKId);
        const QString kood = isikukood(j.iKId);
        ASSERT_TRUE(read.count(kood)) << kood.toStdString();
        EXPECT_EQ(tekst(read.at(kood)), tekst(reeglitega(60000, j.kogumispension, j.maksuvaba, j.pensionar)));
    }
}

} // namespace
} // namespace zq::test
