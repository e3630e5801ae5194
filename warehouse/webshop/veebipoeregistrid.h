#pragma once

#include <memory>

namespace zq::db {
class QueryDataSet;
class Transaction;
} // namespace zq::db
namespace zq::ledger {
class TdmLaduMainData;
}

namespace zq::webshop {

// The web shop's three registers: payment methods, transport methods and
// order types, each a dataset over its one table with the names of the keys
// it refers to. They run on the transaction given (the shared base-data
// transaction in the program). Typed keys of banks' accounts, payment and
// delivery terms, items and transaction types are resolved through the
// warehouse main data's lookup check.
class TdmVeebiPoeRegistrid {
public:
    TdmVeebiPoeRegistrid(zq::ledger::TdmLaduMainData& ladu, zq::db::Transaction& tr);
    ~TdmVeebiPoeRegistrid();

    zq::db::QueryDataSet& quVeebiPoeMakseViisid() const { return *m_makseViisid; }
    zq::db::QueryDataSet& quVeebiPoeTranspordiViisid() const { return *m_transpViisid; }
    zq::db::QueryDataSet& quVeebiPoeTehinguLiigid() const { return *m_tehLiigid; }

    zq::ledger::TdmLaduMainData& Ladu() const { return m_ladu; }

private:
    void createMakseViisid(zq::db::Transaction& tr);
    void createTranspordiViisid(zq::db::Transaction& tr);
    void createTehinguLiigid(zq::db::Transaction& tr);

    zq::ledger::TdmLaduMainData& m_ladu;
    std::unique_ptr<zq::db::QueryDataSet> m_makseViisid, m_transpViisid, m_tehLiigid;
};

} // namespace zq::webshop
