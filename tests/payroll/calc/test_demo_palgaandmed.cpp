// What "Demo OÜ" shows a payroll clerk: every payroll setting the settings
// dialog reads, and the workshop's done products of December, none of them
// repeated into a later period.

#include "payroll/calc/palksetupparams.h"
#include "payroll/calc/toopalkfirma.h"
#include "tests/payroll/calc/toopalkfirma_fixture.h"

#include <gtest/gtest.h>

namespace zq::test {
namespace {

TEST_F(TooPalkFirmaTest, TheDemoCompanyHasEveryPayrollSetting) {
    zq::payroll::TdmTooPalkFirma& palgaMoodul = openPalk();
    const zq::payroll::TPalkSetupParams p = zq::payroll::LoePalkSetupParams(palgaMoodul, *palgaDokSeaded);
    const std::pair<const char*, QString> seaded[] = {
        {"TL_PEAT_LIIK_HAIGUSLEHT", p.PeatLiikHaigusleht},
        {"PALGA_AK_TEH_LIIK", p.PalgaAkTehLiik},
        {"PALGAORD_TEH_LIIK", p.PalgaOrdTehLiik},
        {"PUHK_TASU_ERALD_TEH_LIIK", p.PuhkTasuEraldTehLiik},
        {"PALGA_MAKSEAEG_PAEVI", p.MakseaegPaevi},
        {"MAKSEKORR_YLD_SELGITUS", p.YldSelgitus},
    };
    for (const auto& [nimi, vaartus] : seaded)
        EXPECT_FALSE(vaartus.trimmed().isEmpty()) << nimi;
    // The common explanation is there but each person's own goes to the bank.
    EXPECT_EQ(value(QStringLiteral("SELECT PARAM_INT_VALUE FROM SETUP_PARAMS WHERE PARAM_NAME = "
                                   "'KASUTA_MAKSEKORR_YLD_SELGITUS'"))
                  .toInt(),
              0);
    EXPECT_FALSE(p.KasutaYldSelgitus);
}

TEST_F(TooPalkFirmaTest, TheDemoDoneProductsAreOfDecemberOnly) {
    openPalk();
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM TEHTUD_TOOTEID T JOIN TOOTE_YHIKUD Y ON "
                                   "Y.TOOTE_YHIK_KOOD = T.TOOTE_YHIK_KOOD WHERE T.P_PER_ID = 2 AND "
                                   "T.I_K_ID IN (3, 4) AND Y.TOO_YHIK_KOOD = 'KOOST'"))
                  .toInt(),
              2);
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM TEHTUD_TOOTEID WHERE TT_KORDUB_PERIOODIDES <> 0 OR "
                                   "P_PER_ID <> 2"))
                  .toInt(),
              0);
    // The assembly unit is no formula's.
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM PALGA_VALEMID WHERE SOBIVAD_TOOYHIKUD CONTAINING "
                                   "'KOOST'"))
                  .toInt(),
              0);
}

} // namespace
} // namespace zq::test
