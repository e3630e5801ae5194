#pragma once

#include "core/db/search_select.h"

#include <QDate>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <optional>

namespace zq::registers {

// The search statements of the register lists over one table of codes and
// names (and of the few lists that search a little more). Each gives the
// statement with its parameters; the window sets the text on its dataset
// and binds the parameters (zq::db::bindSearchParams).

// How a typed code is compared with the code column.
enum class CodeMatch {
    Prefix,    // UPPER(code) STARTING WITH the upper-cased text
    AsTyped,   // code = the text
    UpperText, // code = the upper-cased text
    UpperBoth, // UPPER(code) = the upper-cased text
};
// How a typed name is compared with the name columns.
enum class NameMatch {
    Containing, // CONTAINING with the collation, any of the columns
    Pattern,    // UPPER(name) LIKE '%text%', the first column only
};

struct CodeNameSearch {
    QString table;
    // The select list; empty: every column.
    QString columns;
    QString codeField;
    CodeMatch codeMatch = CodeMatch::AsTyped;
    QStringList nameFields;
    NameMatch nameMatch = NameMatch::Containing;
    // The database's collation clause (may be empty).
    QString collate;
    // Columns that must equal a value of the program's own (the chart's id,
    // the group of the subgroups), each bound.
    QList<QPair<QString, QVariant>> equals;
    // Conditions of the program's own making that carry no typed text.
    QStringList fixedConditions;
    // What the user typed.
    QString kood, nimi;
    // The ORDER BY list; empty: by the code.
    QString orderBy;
};
zq::db::SearchSelect codeNameSelect(const CodeNameSearch& search);

// The cash-flow classifiers: the chart's (kplaanId, or every chart when
// empty), the id equal to and the name containing the texts as typed
// (stored ids may carry blanks of their own), by id.
zq::db::SearchSelect rvKlassSelect(const std::optional<QString>& kplaanId, const QString& id,
                                   const QString& nimi, const QString& collate);

// The banks: the name in either name column, the id or the bank code equal
// to the typed code (the id compared as text), the IBAN (given without
// blanks, upper-cased) matching the bank's IBAN mask; by name.
zq::db::SearchSelect pangadSelect(const QString& kood, const QString& nimi, const QString& iban);

// The invoice references: the id, the name or customer reference holding the
// name, the customer or purchase reference equal to the typed reference.
zq::db::SearchSelect arvedSelect(const std::optional<int>& id, const QString& nimi, const QString& viide,
                                 const QString& collate);

// The VAT rates: the code's beginning and the country (upper-cased), the
// name containing the text; without a country the company's own country's
// rates come first, then by kind and rate, highest first.
zq::db::SearchSelect kmMaaradSelect(const QString& kood, const QString& riigiKood, const QString& nimi,
                                    const QString& firmaRiigiKood, const QString& collate);

// The contact persons: the name in the first, last or either full name or
// the e-mail, the personal code equal; by first and last name.
zq::db::SearchSelect kontaktIsikudSelect(const QString& nimi, const QString& isikuKood,
                                         const QString& collate);

// The related partners: the partner's name through FIRNIMICONTAINS, the
// kind of relation as a whole number (a text that is none is refused).
zq::db::SearchSelect seotudPartneridSelect(const QString& partnerNimi, const QString& seotuseLiik);

// What the payment-term list searches: a name part, the days as a criteria
// expression ("14", "10..30", "0;14"), the payment method (-1 any), and the
// partner whose own default sales and purchase terms come first (0 none).
struct TMakseTingimusSearch {
    QString nimi, makseAeg;
    int makseViis = -1;
    int partId = 0;
    QString collate;
};
// The list's statement; the name enters only as a bound parameter, the days
// only through the criteria conversion (checked whole numbers).
zq::db::SearchSelect makseTingimusedSelect(const TMakseTingimusSearch& search);

// The fixed-asset search: the id as a whole number (a text that is none is
// refused), the name in either name column, and with a date only the assets
// still on the books then; by id.
zq::db::SearchSelect pohivaradSelect(const QString& kood, const QString& nimi, const QString& collate,
                                     const QDate& kehtivadSeisuga);

// A partner's bank accounts with their bank and account kind: of the given
// partner, or (0) of the master's current partner (:PART_ID); active and
// main accounts first.
zq::db::SearchSelect partneriPangaKontodSelect(int partnerId);

// The partner's places, contacts and all places with their partners: the
// statement's head (its select and the partner's condition, from the
// partner module) with the name condition and the order of the list. For
// the places the name is in the address, postal address or name; for all
// places also in the partner's; for the contacts in the position or the
// person's full name.
zq::db::SearchSelect partneriKohadSelect(const QStringList& head, bool headHasWhere, const QString& nimi);
zq::db::SearchSelect partnerKohtKoondSelect(const QStringList& head, const QString& nimi);
zq::db::SearchSelect partneriKontaktidSelect(const QStringList& head, const QString& nimi);

} // namespace zq::registers
