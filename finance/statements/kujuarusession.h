#pragma once

#include "core/db/transaction.h"
#include "finance/statements/kujuarucache.h"
#include "finance/statements/zqcalcmaindata.h"

#include <memory>

namespace zq::ledger {
class TdmZQMainData;
}

namespace zq::statements {

// What the statement runs of one open company share: the value cache with
// its launcher for the statements a formula refers to, the transactions the
// statement modules read through (the company's and the central
// database's, for the general statements) and the formulas' figures of the
// main data module. The finance main window keeps one per open company; a
// result window keeps the one its module was calculated in, so the module
// never outlives the transaction it reads through.
class TKujuAruSession {
public:
    explicit TKujuAruSession(zq::ledger::TdmZQMainData& mainData);
    // Ends a running cache first: its modules read through the transactions.
    ~TKujuAruSession();
    TKujuAruSession(const TKujuAruSession&) = delete;
    TKujuAruSession& operator=(const TKujuAruSession&) = delete;

    zq::db::Database& companyDb() const { return m_companyDb; }
    // False once the company database it was made on has been closed (also
    // when the same company opened again since): a new session is needed.
    bool isCurrent() const;
    zq::db::Transaction& company() { return m_company; }
    // Null when the central database is not connected.
    zq::db::Transaction* central() { return m_central.get(); }
    CalcMainData& calcMainData() { return m_calcMainData; }
    KujuAruCacheHost& host() { return m_host; }

private:
    zq::db::Database& m_companyDb;
    ZQCalcMainData m_calcMainData;
    zq::db::Transaction m_company;
    std::unique_ptr<zq::db::Transaction> m_central;
    KujuAruCacheHost m_host;
};

} // namespace zq::statements
