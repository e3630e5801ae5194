#pragma once

#include <QObject>
#include <QString>

#include <map>
#include <memory>
#include <vector>

namespace zq::db {
class DataSet;
class DataSource;
class QueryDataSet;
class Transaction;
} // namespace zq::db

namespace zq::ledger {
class TdmZQMainData;
}

namespace zq::payroll {

// The payroll classifiers every payroll data module works with: vacation
// kinds, work units, pay types, their settings kinds and suspension kinds.
// The base only declares them; a derived module binds them to its
// transaction and adds the events of its own.
class TdmTooPalk : public QObject {
    Q_OBJECT
public:
    explicit TdmTooPalk(zq::ledger::TdmZQMainData& dmZQMainData, QObject* owner = nullptr);
    ~TdmTooPalk() override;
    TdmTooPalk(const TdmTooPalk&) = delete;
    TdmTooPalk& operator=(const TdmTooPalk&) = delete;

    zq::ledger::TdmZQMainData& MainData() const { return m_dm; }

    zq::db::QueryDataSet& quPuhkuseLiigid() { return dataSet("quPuhkuseLiigid"); }
    zq::db::QueryDataSet& quTooYhikud() { return dataSet("quTooYhikud"); }
    zq::db::QueryDataSet& quTTLSise() { return dataSet("quTTLSise"); }
    zq::db::QueryDataSet& quTTLPSead() { return dataSet("quTTLPSead"); }
    zq::db::QueryDataSet& quTLPeatumLiigid() { return dataSet("quTLPeatumLiigid"); }

    // A dataset of the module by its name; EZQError for an unknown name.
    zq::db::QueryDataSet& dataSet(const char* name);
    bool hasDataSet(const QString& name) const { return m_byName.count(name) > 0; }
    QStringList dataSetNames() const;

protected:
    // A dataset over one table: the select, the table's update statements
    // made from the columns the select returns, and the key generator.
    struct TTableDesc {
        const char* name;
        QString sql;
        QString table; // empty: read-only
        QString keys;  // "A;B"
        QString generator;
        QString columns = {}; // "A;B": the written columns; empty: every column of the table
    };
    zq::db::QueryDataSet& addDataSet(const TTableDesc& desc);
    // Every dataset gets the transaction (nullptr detaches them).
    void bindTransaction(zq::db::Transaction* tr);
    void closeAll();
    // The detail follows the master's current row (parameters of the same
    // names) and opens and closes with it.
    void linkDetail(zq::db::QueryDataSet& detail, zq::db::QueryDataSet& master);

private:
    zq::ledger::TdmZQMainData& m_dm;
    std::vector<std::unique_ptr<zq::db::QueryDataSet>> m_dataSets;
    std::map<QString, zq::db::QueryDataSet*> m_byName;
    std::vector<std::unique_ptr<zq::db::DataSource>> m_sources;
};

} // namespace zq::payroll
