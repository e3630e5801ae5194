// The posted document's sub-ledger rows, filed through the warehouse
// program's writer; the document keeps the ids it hands back.

#include "ledger/journal/kanne_reskanne.h"

#include "core/db/query.h"
#include "core/db/transaction.h"
#include "core/maindata/maindata.h"
#include "ledger/journal/kanne.h"
#include "ledger/maindata/reskwriter.h"
#include "ledger/maindata/zqmaindata.h"

namespace zq::journal {

// With false here readRecord fails, so WriteResData, WriteResDataWithDocument and DeleteResData
// all return before they ask for a writer.
bool TdmKanne::ReadResData(TReskDataStruct&) {
    return false;
}

void TdmKanne::SetResRowIds(int, int) {}

} // namespace zq::journal

namespace zq::journal::resk {

using zq::db::Query;
using zq::ledger::TReskDataStruct;

TKanneResk::TKanneResk(TdmKanne& kanne)
    : m_kanne(kanne) {}

TKanneResk::~TKanneResk() = default;

// Without a replaced version the answer is alusdokId and no query runs. Otherwise one row in
// either RES_VOLAD or RES_LAEK is enough: with ids 120 and replaced 95, a row under 120 gives 120,
// none gives 95.
int TKanneResk::ResFiledUnder(int alusdokId, int replacedId, int alusdokLiik) {
    if (replacedId == 0)
        return alusdokId;
    if (!m_quFiledUnder)
        m_quFiledUnder = std::make_unique<Query>(
            m_kanne.trKanne(),
            QStringLiteral(
                "SELECT FIRST 1 1 FROM RES_VOLAD WHERE ALUSDOK_ID = :ID AND ALUSDOK_LIIK = :LIIK UNION "
                "SELECT FIRST 1 1 FROM RES_LAEK WHERE ALUSDOK_ID = :ID AND ALUSDOK_LIIK = :LIIK"));
    Query& q = *m_quFiledUnder;
    q.setParam(QStringLiteral("ID"), alusdokId);
    q.setParam(QStringLiteral("LIIK"), alusdokLiik);
    q.open();
    const bool own = q.next();
    q.close();
    return own ? alusdokId : replacedId;
}

// The company setting is tested first, so the record is read only where a sub-ledger is kept.
// Option 0 or document id 0 also means there is nothing to file.
bool TKanneResk::readRecord(TReskDataStruct& data) {
    if (!m_kanne.dmZQMainData().KasutaResk())
        return false;
    return m_kanne.ReadResData(data) && data.resOpt != 0 && data.alusdokId != 0;
}

// Made on first need and owned here; callers get a plain pointer and must test it. A null result
// is not remembered, so the next call asks again.
zq::ledger::ReskWriter* TKanneResk::writer() {
    if (!m_writer)
        m_writer = m_kanne.dmZQMainData().MakeReskWriter();
    return m_writer.get();
}

void TKanneResk::WriteResData(bool show) {
    TReskDataStruct data;
    if (!readRecord(data))
        return;
    if (zq::ledger::ReskWriter* w = writer()) {
        w->KannaReskontrasse(data, show);
        // The ids are read from data only after the writer has run, since they come back in that
        // record.
        m_kanne.SetResRowIds(data.resVId, data.resLaekId);
    }
}

void TKanneResk::WriteResDataWithDocument() {
    TReskDataStruct data;
    if (!readRecord(data))
        return;
    if (zq::ledger::ReskWriter* w = writer()) {
        w->KannaReskontrasseIn(m_kanne.trKanne(), data);
        m_kanne.SetResRowIds(data.resVId, data.resLaekId);
    }
}

// Needs the record too: its option, kind and id choose the rows to remove.
void TKanneResk::DeleteResData() {
    TReskDataStruct data;
    if (!readRecord(data))
        return;
    if (zq::ledger::ReskWriter* w = writer())
        w->DeleteAlusdokRows(data.resOpt, data.alusdokLiik, data.alusdokId);
}

} // namespace zq::journal::resk
