#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <QVariantMap>

#include <memory>

namespace zq::db {
class DataSet;
class QueryDataSet;
class Transaction;
} // namespace zq::db
namespace zq::maindata {
class TdmMainData;
}

namespace zq::assets {

// One period of the needs-entry view.
struct TPvResursiPeriood {
    QDate algus, lopp;
    bool operator==(const TPvResursiPeriood&) const = default;
};

// The range cut into periods: with daily periods every day; otherwise the
// first period runs from the start to its month's end (never cut), each
// next one is the next calendar month, and the month of the end date ends
// on it.
QList<TPvResursiPeriood> pvResursiPerioodid(const QDate& algus, const QDate& lopp, bool paevakaupa);

// What the resource-use list filters by. An invalid date is no date.
struct TPvResursiFilter {
    QDate algus, lopp;
    // "Perioodil sisestamist vajavad": counts only with both dates.
    bool sisestamata = false;
    // "Põhivara:": a numeric criteria text on the asset id, else a part of
    // the name.
    QString pohivara;
    // "Ressursiühik:": criteria text on the unit.
    QString resursiYhik;

    bool needsEntryMode() const { return sisestamata && algus.isValid() && lopp.isValid(); }
};

// The statement of the resource-use list and the values of its parameters
// (typed names only as :PV_NIMI; criteria through the guarded criteria
// builder). In needs-entry mode one UNION ALL block per period lists the
// assets on the books whose principle needs resource entry and that have no
// reading in the period, dated on the period's end.
struct TPvResursiSql {
    QString sql;
    QVariantMap params;
};
TPvResursiSql pvResursiKasutusSql(const TPvResursiFilter& filter, bool paevakaupa, const QString& collate);

// A typed filter date by the main data module's date-text rule; a text that
// is no date gives the invalid date.
QDate pvLoeKuupaev(zq::maindata::TdmMainData& mainData, const QString& text);

// The quantity of a reading: nothing without an end reading; else the end
// minus the start, or minus the previous end when the start is empty.
QVariant pvResursiKogus(const QVariant& loppseis, const QVariant& algseis, const QVariant& algseisEel);

// The dataset of the readings on the transaction, with its rules: written
// through PV_RESURSI_KASUTUS_INS_UPD (a new row takes its id from the
// generator; so does an edited needs-entry row that has none), deleted by
// marking DELETED, each change checked against the fixed-assets period lock
// before editing, deleting and posting and committed (retaining) after;
// the quantity computed, and a quantity typed moving the end reading from
// the start it counts from; typed contract, project and unit codes resolved
// by the lookup broker, dates and numbers by the main data module's parsers.
std::unique_ptr<zq::db::QueryDataSet> makePvResursiKasutus(zq::db::Transaction& tr,
                                                           zq::maindata::TdmMainData& mainData);

} // namespace zq::assets
