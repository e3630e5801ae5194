#pragma once

#include "core/db/datasource.h"
#include "core/db/querydataset.h"
#include "core/db/transaction.h"

namespace zq::db {
class Database;
}

namespace zq::statements {

class TAruanne;

// The descriptions (ARU_TIITEL) of one database as the designer and the main
// window's commands use them: a transaction of their own, the list the
// description choosers show (which can add an empty row), and the reads and
// writes of one description. Made for one operation, on the database as it
// is attached then; the central store carries the chart kind.
class TAruStore {
public:
    TAruStore(zq::db::Database& db, bool central);
    ~TAruStore();
    TAruStore(const TAruStore&) = delete;
    TAruStore& operator=(const TAruStore&) = delete;

    bool central() const { return m_central; }
    zq::db::Transaction& transaction() { return m_tr; }
    zq::db::QueryDataSet& list() { return m_list; }
    zq::db::DataSource& source() { return m_source; }

    // LoadFromDb / SaveToDb of the description in this database.
    bool load(TAruanne& aru, int aruId, int historyId);
    bool save(TAruanne& aru, int aruId);

private:
    bool m_central;
    zq::db::Transaction m_tr;
    zq::db::QueryDataSet m_list;
    zq::db::DataSource m_source;
};

} // namespace zq::statements
