#pragma once

#include "core/db/datasource.h"
#include "core/db/querydataset.h"
#include "core/db/transaction.h"
#include "warehouse/reports/aruanne.h"

#include <memory>

namespace zq::db {
class Database;
}

namespace zq::reports {

// The stored descriptions of one report type that the chooser offers: the
// general ones of the central database and the company's own, each ordered
// by name in a read-only transaction of its own.
class TLAruLists {
public:
    // central may be null (then the general list stays closed and empty).
    TLAruLists(zq::db::Database* central, zq::db::Database& company, AruTyyp type);
    ~TLAruLists();
    TLAruLists(const TLAruLists&) = delete;
    TLAruLists& operator=(const TLAruLists&) = delete;

    AruTyyp type() const { return m_type; }
    zq::db::DataSource* yldSource() { return m_yldSource.get(); }
    zq::db::DataSource* firmaSource() { return m_firSource.get(); }
    zq::db::QueryDataSet* quYldLAru() { return m_yld.get(); }
    zq::db::QueryDataSet* quFirLAru() { return m_fir.get(); }

    // The description on the current row of the list (0 general, 1 the
    // company's), read from its ARU_BIN. A newer or broken stream raises its
    // error and leaves nothing behind.
    std::unique_ptr<AruanneCore> readCurrent(int listIndex) const;

private:
    AruTyyp m_type;
    std::unique_ptr<zq::db::Transaction> m_yldTr;
    zq::db::Transaction m_firTr;
    std::unique_ptr<zq::db::QueryDataSet> m_yld;
    std::unique_ptr<zq::db::QueryDataSet> m_fir;
    std::unique_ptr<zq::db::DataSource> m_yldSource;
    std::unique_ptr<zq::db::DataSource> m_firSource;
};

} // namespace zq::reports
