#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <initializer_list>
#include <memory>

namespace zq::db {
class DataSet;
class QueryDataSet;
class Transaction;
struct UpdateSql;
} // namespace zq::db

namespace zq::maindata {

// The main data module's transactions a dataset of it runs on: the central
// ones while the central database is connected, the company ones (from
// kTrBuild on) while a company is open.
enum TrSlot {
    kTrDefault = 0,
    kTrMaksustamine,
    kTrFirmad,
    kTrIsikuKlassif,
    kTrTsd,
    kTrIsikuDok,
    kTrBuild = 10,
    kTrBaasAndmed,
    kTrFirmaDok,
    kTrSetupParams,
};

// Makes a dataset in member with its select, bound to the slot's
// transaction whenever that exists; the main data module hands this to the
// parts that keep datasets of their own.
using TNewDataSet = std::function<zq::db::QueryDataSet*(std::unique_ptr<zq::db::QueryDataSet>& member,
                                                        int slot, const QString& sql)>;

// The module's transaction of a slot; null while it does not exist.
using TSlotTransaction = std::function<zq::db::Transaction*(int slot)>;

// The company's tables of these parts are written without a refresh select.
zq::db::UpdateSql updateWithoutRefresh(const QString& table, const QStringList& cols,
                                       const QStringList& keys);

// The transaction; raises when it does not exist (no connection).
zq::db::Transaction& requireTransaction(zq::db::Transaction* tr);

// New rows of a detail dataset take the link columns (the select's
// parameters) from the master's current row.
void fillFromMaster(zq::db::DataSet& ds);

// The added setup runs before what was there (the datasets' own captions
// first, a caller's changes after).
void setupAfterOpen(zq::db::DataSet& ds, std::function<void(zq::db::DataSet&)> setup);
// Sets a field's caption and whether it must be filled, when the field exists.
void setFieldCaption(zq::db::DataSet& ds, const char* field, const QString& text, bool required = false);
void requireFields(zq::db::DataSet& ds, std::initializer_list<const char*> fields);

} // namespace zq::maindata
