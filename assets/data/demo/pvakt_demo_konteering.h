#pragma once

#include "ledger/autopost/contdesc.h"

#include <QString>

#include <memory>

namespace zq::assets::demo {

// The demo company's posting descriptions of revaluation and write-off
// acts, built in code like the depreciation one.
//
// A revaluation books the fall of a component's residual value as
// depreciation expense (a rise as its reversal); a write-off takes the
// component's cost off the asset account against its accumulated
// depreciation and writes the residual value off as expense.
std::unique_ptr<zq::autopost::ContDesc> ymberhindluseKonteering();
std::unique_ptr<zq::autopost::ContDesc> mahakandmiseKonteering();
inline constexpr int kYmberhindlusKontId = 4530;
inline constexpr int kMahakandmineKontId = 4531;
inline constexpr const char* kYmberhindlusTehLiik = "PVYH";
inline constexpr const char* kMahakandmineTehLiik = "PVMAHA";
QByteArray ymberhindluseKonteeringBytes();
QByteArray mahakandmiseKonteeringBytes();
// The demo script of the acts: the descriptions, their transaction types
// (acts wait to be posted), the default revaluation type, and a third asset
// with an acquisition, a write-off of one of its two components and a
// revaluation of the other.
QString aktiDemoSql();

} // namespace zq::assets::demo
