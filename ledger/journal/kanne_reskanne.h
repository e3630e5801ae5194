#pragma once

// The posted document's row in the warehouse sub-ledger: a debt the partner
// owes or is owed, or a payment. The document engine over the journal module
// gives the record (TdmKanne::ReadResData) and keeps the row ids that come
// back (TdmKanne::SetResRowIds); the writer (the sub-ledger module of the
// warehouse program) keeps, replaces or removes the row.

#include <memory>

namespace zq::db {
class Query;
}

namespace zq::ledger {
class ReskWriter;
struct TReskDataStruct;
} // namespace zq::ledger

namespace zq::journal {
class TdmKanne;
}

namespace zq::journal::resk {

class TKanneResk {
public:
    explicit TKanneResk(TdmKanne& kanne);
    ~TKanneResk();
    TKanneResk(const TKanneResk&) = delete;
    TKanneResk& operator=(const TKanneResk&) = delete;

    // The posted document's debt (options 1, 2, 5, 6) or payment (3, 4)
    // into the sub-ledger through its writer, in the writer's own
    // transaction, after the posting was committed: the row it had is kept,
    // replaced or removed there; both row ids go back to the document.
    // Nothing when the company keeps no sub-ledger, without a document, with
    // option 0 or without a writer (the finance program).
    void WriteResData(bool show = false);
    // The same write in the engine's own transaction (trKanne), uncommitted:
    // the row is committed with the document or rolled back with it.
    void WriteResDataWithDocument();
    // Removes the document's sub-ledger rows (by ALUSDOK_ID and ALUSDOK_LIIK).
    void DeleteResData();
    // Where the document's earlier row is filed: under this version when it
    // has one there already, else under the version it replaces.
    int ResFiledUnder(int alusdokId, int replacedId, int alusdokLiik);

private:
    // The document's record when there is one to file; false: nothing to do.
    bool readRecord(zq::ledger::TReskDataStruct& data);
    zq::ledger::ReskWriter* writer();

    TdmKanne& m_kanne;
    std::unique_ptr<zq::ledger::ReskWriter> m_writer;
    std::unique_ptr<zq::db::Query> m_quFiledUnder;
};

} // namespace zq::journal::resk
