#pragma once

#include "core/db/search_select.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace zq::registers {

// The search statements of the chart-of-accounts windows and the sub-account
// search. Typed text enters them only as bound parameters; the whole numbers a user types are read here and
// handed back for binding, so that text never reaches the statement as an
// integer.

// The company chart: every KONTOPLAAN column with the sub-account group's
// name and the allowed cash-flow lists; number, name and type conditions,
// ordered by number.
zq::db::SearchSelect kontoplaanSelect(const QString& nr, const QString& nimi, const QString& tyyp);

// The central template chart as the chooser searches it. The chart kind and
// the number are the parameters :KPLAAN_ID and :KONTO_NR of the statement,
// bound when they are not empty.
zq::db::SearchSelect keskKontoplaanSelect(const QString& kplaanId, const QString& nr, const QString& tyyp,
                                          const QString& nimi);

// A typed whole number for an integer key search: empty text gives
// std::nullopt; a text that is not a whole number raises an EZQError naming
// the field.
std::optional<int> typedWholeNumber(const QString& text, const QString& caption);

// The sub-account search across all accounts; the number is the bound
// parameter :ALLKONTO_NR when given.
zq::db::SearchSelect allkontoKontotaSelect(const std::optional<int>& nr, const QString& nimi);

// The summary search of sub-accounts with their accounts and groups:
// the number is the bound parameter :ALLKONTO_NR and the name the bound
// parameter :ALLKONTO_NIMI when given; collate is the database's collation
// clause (may be empty). The sixth column is the upper-cased name, the
// order's key for the name. No ORDER BY: the caller appends its own.
QStringList allkontoKoondotsingSelect(const QString& collate, bool withNr, bool withNimi);

// The classifier choosers of the chart.
zq::db::SearchSelect kontoKlassidSelect(const QString& kood, const QString& nimi);
zq::db::SearchSelect kontoLiigidSelect(const QString& kood, const QString& nimi);
// The group id is the bound parameter :AKG_ID when given.
zq::db::SearchSelect akGrupidSelect(const std::optional<int>& id, const QString& nimi);

} // namespace zq::registers

namespace zq::registers {

// The sub-accounts of one account through the database's search procedure;
// the account, number and name are the parameters :KONTO_NR, :ALLKONTO_NR
// and :ALLKONTO_NIMI (NULL for no condition).
QString allkontoListSelect();

} // namespace zq::registers
