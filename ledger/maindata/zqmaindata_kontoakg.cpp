/*
 * Posts an account whose sub-account group has changed and moves its existing sub-accounts along,
 * in the chart dataset's own transaction and only after the user agrees. Both steps end in one
 * commit, or in one rollback that also brings the shown record back to its stored state.
 */
#include "ledger/maindata/zqmaindata.h"

#include "core/db/querydataset.h"
#include "core/db/transaction.h"
#include "core/util/exception_report.h"
#include "core/util/translation.h"
#include "core/util/user_dialogs.h"

using namespace zq::util;

namespace zq::ledger {

// The account dialog's group change: the account and its sub-accounts move
// together or not at all.

zq::db::Transaction& TdmZQMainData::trValiKonto() {
    // CopyKontoFromKeskbaas creates this same member too; whichever runs first fixes the options,
    // so the two places must stay alike.
    if (!m_trValiKonto)
        m_trValiKonto = std::make_unique<zq::db::Transaction>(
            dbMainData, zq::db::TransactionOptions{zq::db::Isolation::Snapshot, false});
    return *m_trValiKonto;
}

bool TdmZQMainData::PostKontoWithGroupChange(int oldGroup) {
    zq::db::QueryDataSet& chart = *m_quFKontoplaan;
    zq::db::Transaction* tr = chart.transaction();
    if (!tr)
        throw EZQError(_("Andmestikul puudub transaktsioon"), chart.objectName());
    const QVariant group = chart.value(QStringLiteral("AKG_ID"));
    const int newGroup = group.isNull() ? 0 : group.toInt();
    const QString konto = chart.value(QStringLiteral("KONTO_NR")).toString().trimmed();
    const QString question = _("NB!") + QLatin1Char(' ') +
                             _("Olemasolevad allkontod tõstetakse ümber uude gruppi!") + QLatin1Char('\n') +
                             _("Jätkame?");
    if (!getUserDialogs().askYesNo(question, _("Allkontogrupi muutmine")))
        return false;
    try {
        if (chart.isEditing())
            chart.post();
        // A false result aborts into the catch below, so the account posted just above is undone
        // together with the move.
        if (!MoveAllkontodToGroup(konto, oldGroup, newGroup, nullptr, true, *tr, AllkontoPickList))
            zq::db::abortAction();
        tr->commitRetaining();
        return true;
    } catch (...) {
        reportCurrentException();
        if (tr->isActive())
            tr->rollbackRetaining();
        // After the rollback the dataset may still show the posted values, so the row is read
        // again; a record still being edited keeps the user's input.
        if (chart.isActive() && !chart.isEditing())
            chart.refreshRecord();
        return false;
    }
}

} // namespace zq::ledger
