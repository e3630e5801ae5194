// A posting run that writes its new entry's rows valid once.
//
// A row copies its header's state (KANDE_READ_HEAD_COPY), and a header
// whose state changes has every row rewritten (KANDE_HEAD_ROWS_FOLLOW): the
// row record, the keys of the indexes on the state, the monthly turnover
// adding the now-valid row. An entry written new and then posted pays that
// rewrite for every row, about as much again as writing the row. A run of a
// batch without a window therefore makes its new entry valid before the
// first row: POST_KANNE runs then, with its refusals, on an entry that has no
// rows yet, and each row is written as the post would leave it. The checks
// of the post still run at its end, over the same rows and totals, while
// the entry answers as new (GetState). When the run does not end in the
// post (a check refuses, a row or an expression fails, a commit comes
// between), the entry is first put back to new, its rows following it, so
// that everything after sees what the run without this would have left.

#include "core/db/dberror.h"
#include "core/db/query.h"
#include "core/db/querydataset.h"
#include "core/db/transaction.h"
#include "ledger/autopost/contdesc.h"
#include "ledger/journal/kanne.h"

using namespace zq::db;

namespace zq::journal {

namespace {

// The picks of open items by balance read the journal's valid rows and the
// entry's saved ones: there the entry's own rows must not count as valid yet.
bool picksOpenItems(const zq::autopost::ContDesc& desc) {
    for (int g = 0; g < desc.Groups.Count(); ++g) {
        const zq::autopost::ContVarGroup& group = *desc.Groups.Get(g);
        for (int r = 0; r < group.Rows.Count(); ++r) {
            const int mode = group.Rows.Get(r)->ViiteOtsing;
            if (mode >= int(zq::autopost::TViiteOtsing::Free) &&
                mode <= int(zq::autopost::TViiteOtsing::CreditBalance))
                return true;
        }
    }
    return false;
}

} // namespace

bool TdmKanne::canWriteRowsAfterPost(const zq::autopost::ContDesc& desc) {
    // In a batch nothing commits between the rows and the post; a window
    // shows the rows and asks about them as they are saved.
    if (m_rowsAfterPost || !m_batch || IsFormVisible() || m_headId <= 0 || !m_trKanne->isActive())
        return false;
    if (GetState() != int(KandeState::Uus))
        return false;
    DataSet& head = *m_quKandeHead;
    DataSet& rows = *m_quKandeRead;
    if (head.isEditing() || !rows.isActive() || rows.isEditing() || !rows.isEmpty())
        return false;
    // A reversal's post marks its source too; it keeps the usual order.
    if (head.value(QStringLiteral("PARANDUS_KANDELE")).toInt() > 0)
        return false;
    return !picksOpenItems(desc);
}

void TdmKanne::beginRowsAfterPost() {
    Query& post = *m_sqlPostKanne;
    post.setParam(QStringLiteral("HEAD_ID"), m_headId);
    try {
        post.execute();
    } catch (const DbError&) {
        // The procedure changed nothing; the post at the end of the run meets
        // the same refusal where the run would meet it.
        return;
    }
    m_stateBeforePost = int(KandeState::Uus);
    m_rowsAfterPost = true;
}

void TdmKanne::keepRowsAfterPost() {
    m_rowsAfterPost = false;
}

void TdmKanne::dropRowsAfterPost() {
    if (!m_rowsAfterPost)
        return;
    m_rowsAfterPost = false;
    Query& back = preparedQuery(
        QStringLiteral("UPDATE KANDE_HEAD SET STATE = :STATE WHERE HEAD_ID = :HEAD_ID AND STATE = 0"));
    back.setParam(QStringLiteral("STATE"), m_stateBeforePost);
    back.setParam(QStringLiteral("HEAD_ID"), m_headId);
    back.execute();
    // A write of the header meanwhile returned the valid state into its row.
    DataSet& head = *m_quKandeHead;
    if (head.isActive() && !head.isEditing() && head.fetchedCount() > 0 &&
        head.value(QStringLiteral("STATE")).toInt() != m_stateBeforePost) {
        Query& state =
            preparedQuery(QStringLiteral("SELECT HEAD_ID, STATE FROM KANDE_HEAD WHERE HEAD_ID = :HEAD_ID"));
        state.close();
        state.setParam(QStringLiteral("HEAD_ID"), m_headId);
        state.open();
        head.applyFetched(QStringLiteral("HEAD_ID"), state, {QStringLiteral("STATE")});
        state.close();
    }
}

} // namespace zq::journal
