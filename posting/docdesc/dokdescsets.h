#pragma once

#include "core/db/query.h"
#include "core/db/transaction.h"
#include "posting/docdesc/docdescset.h"

#include <map>
#include <memory>

namespace zq::db {
class Database;
}

namespace zq::posting {

// The cash-document and stock-document description sets of the open
// company, filled from TEH_LIIK with their parts read on first use through
// the supplier below. The warehouse program fills them when a company opens
// and refreshes them after a form, a posting description or the types were
// saved; the other programs leave them empty.
class TDokDescSets {
public:
    TDokDescSets(zq::db::Database& central, zq::db::Database& company);
    ~TDokDescSets();
    TDokDescSets(const TDokDescSets&) = delete;
    TDokDescSets& operator=(const TDokDescSets&) = delete;

    // Both sets: a full load, or (incremental) a refresh that re-reads only
    // the parts whose stored copy is newer and drops the types that are gone.
    void LoadDokTypes(bool incremental);
    // The stream supplier of the sets.
    std::unique_ptr<QIODevice> GetDescStream(DescPartKind kind, qint32 id, bool onlyIfNewer, QDateTime* stamp,
                                             qint32 source);

    RDokDescSet& cashSet() { return m_cash; }
    LDokDescSet& stockSet() { return m_stock; }
    // The stock description of a type pair, or none.
    LDokFullDesc* findStock(const QString& dokTyypKood, const QString& tehLiikKood) const;

    // How many stored parts the supplier has read from the databases.
    int streamsRead() const { return m_streamsRead; }

    zq::db::Transaction& trOmaTehingud() { return m_trOma; }
    zq::db::Transaction& trYldTehingud() { return m_trYld; }

private:
    void readExtraForms(const QString& tehLiikKood, std::vector<TTrykiVormData>& rows);

    zq::db::Transaction m_trOma;
    zq::db::Transaction m_trYld;
    zq::db::Query m_quTehingudList;
    zq::db::Query m_quLisaVormid;
    // One query per part kind and source, made on first use.
    std::map<std::pair<qint32, bool>, std::unique_ptr<zq::db::Query>> m_streamQueries;
    RDokDescSet m_cash{DokKlass::Cash};
    LDokDescSet m_stock{DokKlass::Stock};
    int m_streamsRead = 0;
};

} // namespace zq::posting
