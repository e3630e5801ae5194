// The posted document's row in the warehouse sub-ledger: a debt the partner
// owes or is owed, or a payment. The writer (the sub-ledger module of the
// warehouse program) keeps, replaces or removes the row in its own
// transaction, after the posting was committed; the document keeps the ids
// it hands back.
#include "ledger/journal/kanne.h"
#include "core/db/query.h"
#include "core/db/transaction.h"
#include "core/maindata/maindata.h"
#include "ledger/maindata/zqmaindata.h"

namespace zq::journal {

using zq::db::Query;

bool TdmKanne::ReadResData(TReskDataStruct&) {
    return false;
}

void TdmKanne::SetResRowIds(int, int) {}

zq::db::Query& TdmKanne::preparedQuery(const QString& sql) {
    std::unique_ptr<Query>& query = m_preparedQueries[sql];
    if (!query)
        query = std::make_unique<Query>(trKanne(), sql);
    return *query;
}

int TdmKanne::ResFiledUnder(int alusdokId, int replacedId, int alusdokLiik) {
    if (replacedId == 0)
        return alusdokId;
    Query& q = preparedQuery(QStringLiteral(
        "SELECT FIRST 1 1 FROM RES_VOLAD WHERE ALUSDOK_ID = :ID AND ALUSDOK_LIIK = :LIIK UNION "
        "SELECT FIRST 1 1 FROM RES_LAEK WHERE ALUSDOK_ID = :ID AND ALUSDOK_LIIK = :LIIK"));
    q.setParam(QStringLiteral("ID"), alusdokId);
    q.setParam(QStringLiteral("LIIK"), alusdokLiik);
    q.open();
    const bool own = q.next();
    q.close();
    return own ? alusdokId : replacedId;
}

void TdmKanne::WriteResData(bool show) {
    fileResData([show](zq::ledger::ReskWriter& writer, TReskDataStruct& data) {
        writer.KannaReskontrasse(data, show);
    });
}

void TdmKanne::WriteResDataWithDocument() {
    fileResData([this](zq::ledger::ReskWriter& writer, TReskDataStruct& data) {
        writer.KannaReskontrasseIn(trKanne(), data);
    });
}

void TdmKanne::fileResData(const std::function<void(zq::ledger::ReskWriter&, TReskDataStruct&)>& write) {
    if (!dmZQMainData().KasutaResk())
        return;
    TReskDataStruct data;
    if (!ReadResData(data) || data.resOpt == 0 || data.alusdokId == 0)
        return;
    if (!m_reskWriter)
        m_reskWriter = dmZQMainData().MakeReskWriter();
    if (!m_reskWriter)
        return;
    write(*m_reskWriter, data);
    SetResRowIds(data.resVId, data.resLaekId);
}

void TdmKanne::DeleteResData() {
    if (!dmZQMainData().KasutaResk())
        return;
    TReskDataStruct data;
    if (!ReadResData(data) || data.resOpt == 0 || data.alusdokId == 0)
        return;
    if (!m_reskWriter)
        m_reskWriter = dmZQMainData().MakeReskWriter();
    if (m_reskWriter)
        m_reskWriter->DeleteAlusdokRows(data.resOpt, data.alusdokLiik, data.alusdokId);
}

} // namespace zq::journal
