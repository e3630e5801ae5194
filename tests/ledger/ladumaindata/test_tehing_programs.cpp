// What each program of the suite does with the warehouse main data module:
// what it reads when a company opens and how the fixed-asset list answers
// an edit.
#include "core/db/dataset.h"
#include "core/db/querydataset.h"
#include "core/util/error.h"
#include "tests/ledger/ladumaindata/ladumaindata_fixture.h"

using namespace zq::test;
using zq::ledger::TdmLaduMainData;
using zq::ledger::TZQProgram;

namespace {

class LaduProgramsTest : public LaduMainDataTest {};

enum class Outcome { Allowed, Refused, Silent };

Outcome outcomeOf(const std::function<void()>& action) {
    try {
        action();
        return Outcome::Allowed;
    } catch (const zq::db::SilentAbort&) {
        return Outcome::Silent;
    } catch (const zq::util::EZQError& e) {
        EXPECT_EQ(e.message(), QStringLiteral("Ei saa siitkaudu muuta, kasutage põhivara moodulit"));
        return Outcome::Refused;
    }
}

TEST_F(LaduProgramsTest, EachProgramReadsItsOwnAndGuardsTheFixedAssetList) {
    const struct {
        TZQProgram program;
        int agentId; // the user's sales agent once the company is open
        Outcome editInRegister, editFree, insert;
    } cases[] = {
        {TZQProgram::Warehouse, 0, Outcome::Refused, Outcome::Allowed, Outcome::Allowed},
        {TZQProgram::Finance, 20, Outcome::Silent, Outcome::Silent, Outcome::Silent},
        {TZQProgram::Payroll, 0, Outcome::Silent, Outcome::Silent, Outcome::Silent},
        {TZQProgram::FixedAssets, 0, Outcome::Silent, Outcome::Silent, Outcome::Silent},
    };
    for (const auto& c : cases) {
        const int which = int(c.program);
        TdmLaduMainData& m = openLaduIn(c.program);
        m.AfterFirmaOpened();
        EXPECT_EQ(partners->KasutajaAgentId, c.agentId) << which;

        // An asset already in the register (ARVEL_ALATES set) and one not yet.
        zq::db::QueryDataSet assets(m.trBaasAndmed(),
                                    QStringLiteral("SELECT CAST('2026-01-01' AS DATE) AS ARVEL_ALATES FROM "
                                                   "RDB$DATABASE UNION ALL SELECT CAST(NULL AS DATE) FROM "
                                                   "RDB$DATABASE"));
        assets.open();
        assets.first();
        EXPECT_EQ(outcomeOf([&] { m.quOtsiPohiVaraModBeforeEdit(assets); }), c.editInRegister) << which;
        assets.next();
        EXPECT_EQ(outcomeOf([&] { m.quOtsiPohiVaraModBeforeEdit(assets); }), c.editFree) << which;
        EXPECT_EQ(outcomeOf([&] { m.quOtsiPohiVaraModBeforeInsert(assets); }), c.insert) << which;
        assets.close();
    }
}

} // namespace
