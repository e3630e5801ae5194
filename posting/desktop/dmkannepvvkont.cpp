/*
 * Supplies the posting engine with data from the current row of Mass.source and from the payment
 * orders it pays. LoadSourceRecord reopens the breakdown query for each row loaded, FirstInGroup
 * and NextInGroup then move its cursor, and GetContVar answers from the source row first and from
 * the breakdown row under the cursor second. After posting, SetSourceKanne stores the entry in the
 * source row and marks the orders paid. SourcePaymentOrder yields the pair of keys for both the
 * query and that update, so they address the same orders.
 */
#include "posting/desktop/dmkannepvvkont.h"

#include "core/db/database.h"
#include "core/db/dataset.h"
#include "core/db/field.h"
#include "core/db/query.h"
#include "core/db/querydataset.h"
#include "core/db/transaction.h"
#include "core/db/transaction_scope.h"
#include "core/util/error.h"
#include "ledger/autopost/continpvar.h"
#include "ledger/autopost/contvargroup.h"
#include "ledger/maindata/zqmaindata.h"

using namespace zq::db;

namespace zq::posting {

namespace {

const QString kGroup = QStringLiteral("MAKSED_EXP");
const QString kPrefix = QStringLiteral("MAKSED_EXP_");

// One row per breakdown row of each paid document of the payment orders
// that carry the statement row's end-to-end id and pay-out number; a
// document without a breakdown still gives its own row.
const char* const kMaksedExpSql =
    "SELECT M.MAKSED_EXP_ID, M.PART_ID, D.ARVE_ID, D.VAL_KOOD, DD.KONTO_NR, DD.KM_KOOD, DD.RIIGI_KOOD, "
    "DD.LEPING_ID, DD.PROJEKT_ID, DD.OBJKL_KOOD, DD.OBJKL_KOOD_2, DD.OBJKL_KOOD_3, DD.DIM_FUNCTION_CODE, "
    "COALESCE(DD.DOK_TASUDA, D.DOK_TASUDA) AS DOK_TASUDA "
    "FROM MAKSED_EXP M JOIN MAKSED_EXP_DET D ON D.MAKSED_EXP_ID = M.MAKSED_EXP_ID "
    "LEFT JOIN MAKSED_EXP_DET_DET DD ON DD.MAKSED_EXP_DET_ID = D.MAKSED_EXP_DET_ID "
    "WHERE M.END_TO_END_ID = :END_TO_END_ID AND M.VM_DOK_NR = :VM_DOK_NR";

} // namespace

TdmKannePvvKont::TdmKannePvvKont(zq::ledger::TdmZQMainData& dmZQMainData, zq::lookup::TdmOtsija& dmOtsija,
                                 QObject* owner, TKanneDesktopAknad* aknad)
    : TdmKanneDesktop(dmZQMainData, dmOtsija, owner, nullptr, aknad)
    , m_quMaksedExpDet(std::make_unique<QueryDataSet>(trKanne(), QString::fromLatin1(kMaksedExpSql))) {}

// Defined here, where QueryDataSet is a complete type; the header only declares it, and the
// unique_ptr needs the full type to delete it.
TdmKannePvvKont::~TdmKannePvvKont() = default;

bool TdmKannePvvKont::SourcePaymentOrder(QString& endToEndId, int& vmDokNr) const {
    endToEndId.clear();
    vmDokNr = 0;
    DataSet* src = Mass.source;
    if (!src || !src->isActive() || src->isEmpty())
        return false;
    Field* e2e = src->findField(QStringLiteral("END_TO_END_ID"));
    Field* dokNr = src->findField(QStringLiteral("DOK_NR"));
    if (!e2e || !dokNr)
        return false;
    endToEndId = e2e->isNull() ? QString() : e2e->asString().trimmed();
    bool ok = false;
    // The whole text must be a number: "0123" gives 123, while "12A" fails and gives 0, which
    // makes the row name no payment order.
    const int nr = dokNr->isNull() ? 0 : dokNr->asString().trimmed().toInt(&ok);
    vmDokNr = ok ? nr : 0;
    return !endToEndId.isEmpty() && vmDokNr > 0;
}

void TdmKannePvvKont::OpenMaksedExp() {
    // Closed before the keys are checked, so a row without a payment order does not show the
    // breakdown of the row before it.
    m_quMaksedExpDet->close();
    QString endToEndId;
    int vmDokNr = 0;
    if (!SourcePaymentOrder(endToEndId, vmDokNr))
        return;
    trKanne().ensureStarted();
    m_quMaksedExpDet->setParam(QStringLiteral("END_TO_END_ID"), endToEndId);
    m_quMaksedExpDet->setParam(QStringLiteral("VM_DOK_NR"), vmDokNr);
    m_quMaksedExpDet->open();
    // An empty result is closed again, so an active data set means that there are rows;
    // FirstInGroup and GetContVar rely on this.
    if (m_quMaksedExpDet->isEmpty())
        m_quMaksedExpDet->close();
}

int TdmKannePvvKont::LoadSourceRecord() {
    // The base class goes first, because the keys are read from the record it makes current.
    const int loaded = TdmKanneDesktop::LoadSourceRecord();
    if (loaded > 0)
        OpenMaksedExp();
    return loaded;
}

// Any other group gets exactly one pass: true here, then false from NextInGroup. The payment group
// gets one pass per breakdown row, and none when the query is closed.
bool TdmKannePvvKont::FirstInGroup(zq::autopost::ContVarGroup& group) {
    if (group.Name.trimmed().compare(kGroup, Qt::CaseInsensitive) != 0)
        return true;
    if (!m_quMaksedExpDet->isActive())
        return false;
    m_quMaksedExpDet->first();
    return !m_quMaksedExpDet->eof();
}

bool TdmKannePvvKont::NextInGroup(zq::autopost::ContVarGroup& group) {
    if (group.Name.trimmed().compare(kGroup, Qt::CaseInsensitive) != 0 || !m_quMaksedExpDet->isActive())
        return false;
    m_quMaksedExpDet->next();
    return !m_quMaksedExpDet->eof();
}

void TdmKannePvvKont::GetContVar(zq::autopost::ContInpVar& var) {
    const QString name = var.name();
    // A column of the source row wins even when it is null, which gives an empty string and ends
    // the search.
    if (DataSet* src = Mass.source; src && src->isActive())
        if (Field* f = src->findField(name)) {
            var.SetAsString(f->isNull() ? QString() : f->asString());
            return;
        }
    if (!name.startsWith(kPrefix))
        return;
    // The rest is the column name in the breakdown query: MAKSED_EXP_KONTO_NR reads KONTO_NR. A
    // name that the query lacks leaves the variable untouched.
    const QString rest = name.mid(kPrefix.size());
    // Answered before the test for an open query, so a description can ask whether there is a
    // breakdown and get 0 when there is none.
    if (rest == QLatin1String("ON_ANDMEID")) {
        var.SetAsInt(m_quMaksedExpDet->isActive() && !m_quMaksedExpDet->isEmpty() ? 1 : 0);
        return;
    }
    if (!m_quMaksedExpDet->isActive())
        return;
    if (Field* f = m_quMaksedExpDet->findField(rest))
        var.SetAsString(f->isNull() ? QString() : f->asString());
}

void TdmKannePvvKont::SetSourceKanne(int headId, int kandeNr) {
    DataSet* src = Mass.source;
    if (!src || !src->isActive() || src->isEmpty())
        return;
    src->edit();
    src->setValue(QStringLiteral("KANDE_NR"), kandeNr);
    src->setValue(QStringLiteral("KANDE_HEAD_ID"), headId);
    src->post();
    // Commits the written-back entry number at once but retains the transaction, as the run still
    // has further rows of this data set to walk.
    if (auto* q = dynamic_cast<QueryDataSet*>(src))
        if (Transaction* tr = q->transaction(); tr && tr->isActive())
            tr->commitRetaining();

    QString endToEndId;
    int vmDokNr = 0;
    if (!SourcePaymentOrder(endToEndId, vmDokNr))
        return;
    // The payment is seen on the bank's statement: its orders are paid. A
    // failure here leaves the entry and the row as they are.
    try {
        // A transaction of its own, begun after the row's commit, so a failed update cannot undo
        // the link between row and entry.
        Transaction tr(dmZQMainData().GetFirmaBaas());
        TransactionScope scope(tr);
        Query q(tr, QStringLiteral("UPDATE MAKSED_EXP SET MAKSE_SEISUND = 2, KINNITATUD_AUTO_AEG = "
                                   "CURRENT_TIMESTAMP WHERE END_TO_END_ID = :E AND VM_DOK_NR = :N"));
        q.setParam(QStringLiteral("E"), endToEndId);
        q.setParam(QStringLiteral("N"), vmDokNr);
        q.execute();
        scope.commit();
    } catch (const zq::util::EZQError&) {
    }
}

} // namespace zq::posting
