#pragma once

#include "core/db/decimal.h"

#include <QDate>
#include <QString>
#include <QVariantMap>

#include <optional>
#include <vector>

namespace zq::maindata {
class TdmMainData;
}

namespace zq::tax {

// The local sales tax: the turnover of the accounts the chart names in
// MYYGIMAKSU_KAIBE_KONTOD, by sales-tax class and its administrator.

// The accounts of the open company's chart; an empty setting raises
// "Parameeter MYYGIMAKSU_KAIBE_KONTOD väärtustamata".
QString MyygiMaksuKaibeKontod(zq::maindata::TdmMainData& mainData);

// One row per administrator and class with the turnover (credit minus debit)
// in the presentation currency at the period's end. The accounts are a
// search-criteria text; its values, the dates and the currency are named
// parameters.
struct TMyygiMaksudSql {
    QString text;
    QVariantMap params;
};
TMyygiMaksudSql BuildMyygiMaksudSql(const QString& kontod, const QDate& perAlgus, const QDate& perLopp,
                                    const QString& esitusValuuta);

// The tax of a class's turnover: none without a rate; otherwise turnover
// times rate rounded to four places, divided by 100 with the places below
// the fourth dropped.
std::optional<zq::Decimal> MyygiMaksuSumma(const zq::Decimal& kaive, const std::optional<zq::Decimal>& maar);

// A row of the report query.
struct TMyygiMaksuRida {
    std::optional<int> haldurId; // none: no class, or a class without administrator
    QString haldurNimi;
    zq::Decimal kaive;
    std::optional<zq::Decimal> maar;
};

// An administrator's line of the declaration. Every line carries the
// turnover of all rows; the non-taxable part is what the administrator's
// own classes do not cover.
struct TMyygiMaksuHaldur {
    int haldurId = 0;
    QString haldurNimi;
    zq::Decimal kaiveKokku;
    zq::Decimal mittemaksustKaive;
    zq::Decimal maksustKaive;
    zq::Decimal maksuSumma;
};
// The administrators in the order their first row comes.
std::vector<TMyygiMaksuHaldur> MyygiMaksuHaldurid(const std::vector<TMyygiMaksuRida>& read);

} // namespace zq::tax
