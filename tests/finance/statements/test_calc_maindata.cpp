/*
 * Runs a stored statement and a country lookup against an opened company, to check that tax
 * constants, the capitalisation limit and country names reach the statement code through
 * ZQCalcMainData. SetUp inserts the dated rows and the statement definition, then logs in and
 * opens DEMO; the tests wrap that data module in ZQCalcMainData. The stored formulas name the
 * constants, so the expected sums depend on the date each lookup uses.
 */
#include "core/util/scripted_user_dialogs.h"
#include "finance/statements/kujuaru.h"
#include "finance/statements/zqcalcmaindata.h"
#include "ledger/maindata/zqmaindata.h"
#include "tests/finance/statements/calc_fixture.h"

#include <gtest/gtest.h>

namespace zq::test {
namespace {

using namespace zq::statements;

// The demo company opened by the finance main data module: a statement's
// tax constant and capitalisation limit come from the central database.
class CalcWithMainData : public MainDataTest {
protected:
    void SetUp() override {
        MainDataTest::SetUp();
        // Two dated rows of one constant make the lookup date visible: 22 applies until 2025-06-30
        // and 24 from the next day.
        execAsOwner(
            sysCentral,
            {QStringLiteral("INSERT INTO MAKSU_KONSTANDID (MAKSU_KONST_ID, MAKSU_KONST_KOOD, KEHTIV_ALATES, "
                            "VAARTUS, VAL_KOOD) VALUES (901, 'KM_TEST', '2024-01-01', 22, NULL)"),
             QStringLiteral("INSERT INTO MAKSU_KONSTANDID (MAKSU_KONST_ID, MAKSU_KONST_KOOD, KEHTIV_ALATES, "
                            "VAARTUS, VAL_KOOD) VALUES (902, 'KM_TEST', '2025-07-01', 24, NULL)"),
             QStringLiteral("INSERT INTO PV_ARVELE_ALAMPIIR (PV_ARVELE_ALAMPIIR_ID, FIR_KOOD, KEHTIV_ALATES, "
                            "SUMMA, VAL_KOOD) VALUES (901, 'DEMO', '2026-06-01', 5000, 'EUR')")});
        execAsOwner(
            sysFirma,
            {QStringLiteral("INSERT INTO ARU_TIITEL (ARU_ID, ARU_NIMI, ARU_BIN) VALUES (970, 'Maksud', :B)")},
            {{QStringLiteral("B"),
              descriptionBytes(
                  QStringLiteral("Maksud"),
                  {{1,
                    "Käibemaks",
                    {{1, "MAKSU_MAAR_KM_TEST"}, {2, "MAKSU_MAAR_KM_TEST.Vpa"}, {3, "PvArveleAlampiirPer"}},
                    {}}})}});
        // The scripted dialogs must be in place before the data module is created and logs in.
        m_dialogsScope = std::make_unique<zq::util::UserDialogsScope>(dialogs);
        dm = std::make_unique<zq::ledger::TdmZQMainData>(nullptr, zq::ledger::TZQProgram::Finance);
        ASSERT_EQ(dm->Login(QStringLiteral("demo"), QString(), QString()), zq::maindata::LoginResult::Ok);
        dm->OpenFirma(QStringLiteral("DEMO"), QString(), QString(), QString());
    }
    void TearDown() override {
        // The data module goes first, while the dialogs and the base set-up it was created under
        // still exist.
        dm.reset();
        m_dialogsScope.reset();
        MainDataTest::TearDown();
    }

    zq::util::ScriptedUserDialogs dialogs;
    std::unique_ptr<zq::util::UserDialogsScope> m_dialogsScope;
    std::unique_ptr<zq::ledger::TdmZQMainData> dm;
};

TEST_F(CalcWithMainData, TaxConstantAndCapitalisationLimit) {
    auto& zq = static_cast<zq::ledger::TdmZQMainData&>(*dm);
    ZQCalcMainData figures(zq);
    zq::db::Transaction company(zq.GetFirmaBaas());
    zq::db::Transaction central(zq.GetKeskbaas());
    KujuAruCacheHost host;
    TdmKujuAru run(host, company, &central, &figures);
    run.params = {QStringLiteral("edPerAlg=01.01.2026"),   QStringLiteral("edPerLopp=31.12.2026"),
                  QStringLiteral("edVPAlg=01.01.2025"),    QStringLiteral("edVPLopp=31.12.2025"),
                  QStringLiteral("cbVordlusPeriood=true"), QStringLiteral("ESITUS_VAL=EUR")};
    ASSERT_TRUE(run.Run(970, 1, calcParamsFromList(run.params)))
        << dialogs.Messages().join(u'\n').toStdString();
    const TCalcMasterContainer& v = run.calc().calcLine(0)->values;
    // The whole of 2026 falls under the 24 row. The .Vpa form gives 22, so it looks at the start
    // of the comparison period: on 31.12.2025 the 24 row would already apply.
    EXPECT_DOUBLE_EQ(v.sum(1), 24.0);
    EXPECT_DOUBLE_EQ(v.sum(2), 22.0);
    // The inserted limit starts on 2026-06-01, inside the period, so a lookup on 01.01.2026 would
    // miss it.
    EXPECT_DOUBLE_EQ(v.sum(3), 5000.0);
}

// A statement's grouping by country names the countries as the company's
// register does, in the user's language; a code it lacks has no name.
TEST_F(CalcWithMainData, CountryNamesFromTheRegister) {
    auto& zq = static_cast<zq::ledger::TdmZQMainData&>(*dm);
    ZQCalcMainData figures(zq);
    const QString eesti = zq.GetRiigiNimi(QStringLiteral("EE"), 0);
    // Without this check two empty names would compare equal below.
    ASSERT_FALSE(eesti.isEmpty());
    EXPECT_EQ(figures.GetRiigiNimi(QStringLiteral("EE")), eesti);
    EXPECT_TRUE(figures.GetRiigiNimi(QStringLiteral("XX")).isEmpty());
}

} // namespace
} // namespace zq::test
