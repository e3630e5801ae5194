#pragma once

#include "ledger/autopost/contdesc.h"

#include <QString>

#include <memory>

namespace zq::assets::demo {

// The demo company's posting description of depreciation acts, built in
// code: each valid act row's depreciation as an expense against the
// accumulated depreciation, dated at the act date.
std::unique_ptr<zq::autopost::ContDesc> amordiKonteering();
// KONT_ID of the description and the transaction type that uses it (the
// type the demo principles name for their depreciation).
inline constexpr int kAmordiKontId = 2071;
inline constexpr const char* kAmordiTehLiik = "AMORT";
// The description's stream as the demo script stores it.
QByteArray amordiKonteeringBytes();
// The demo script: the description and its transaction type, which posts
// an act as soon as it is saved.
QString demoSql();

} // namespace zq::assets::demo
