#pragma once

#include "ledger/autopost/continpvar.h"
#include "warehouse/reports/aruanne.h"

#include <QString>

#include <span>

namespace zq::reports {

// The run-time parameters a report family offers, in the order the
// parameter form shows them: the stock reports' 26 and the cash reports' 5.
std::span<const zq::autopost::AruParamDef> laoAruParamDefs();
std::span<const zq::autopost::AruParamDef> kassaAruParamDefs();
std::span<const zq::autopost::AruParamDef> aruParamDefs(AruTyyp type);

// Empties the list and fills it with one parameter per definition row.
void FillAruParams(AruParamList& list, std::span<const zq::autopost::AruParamDef> defs);
void FillAruParams(AruParamList& list, AruTyyp type);

// "LAOARUANNE" or "KASSAARUANNE": the command that runs a family, the name of
// its saved values and of its parameter sets.
QString aruCommandName(AruTyyp type);

// The statement that lists the stored descriptions of a type, in the central
// and in the company database alike.
QString lAruListSql(AruTyyp type);

} // namespace zq::reports
