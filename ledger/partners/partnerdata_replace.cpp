/*
 * Deletes a partner, with or without another partner taking its place. DeletePartner asks the
 * user, has the new partner picked and checks that the sub-accounts can follow; ReplacePartner
 * then runs the database procedure on the same transaction. Since that transaction is already
 * open, the partner and sub-account changes stay pending together until DeletePartner commits or
 * rolls back both.
 */
#include "ledger/partners/partnerdata.h"

#include "core/db/dataset.h"
#include "core/db/field.h"
#include "core/db/query.h"
#include "core/db/transaction.h"
#include "core/db/transaction_scope.h"
#include "core/util/error.h"
#include "core/util/translation.h"
#include "core/util/user_dialogs.h"
#include "ledger/maindata/zqmaindata.h"

using namespace zq::util;

namespace zq::partners {

namespace {

// The partner's sub-account by its links of the partner groups (no name
// matching); 0 when it has none.
int linkedAllkonto(int partId, zq::db::Transaction& tr) {
    zq::db::Query q(tr, QStringLiteral("select ALLKONTO_NR from PART_AK_VAST where PART_ID = :PART_ID "
                                       "and AKG_ID between 1 and 3"));
    q.setParam(QStringLiteral("PART_ID"), partId);
    q.open();
    return q.next() && !q.isNull(0) ? q.value(0).toInt() : 0;
}

} // namespace

// True also when there is nothing to replace. A failure is shown to the user here and returned as
// false, so a caller has only to undo its transaction.
bool TdmPartnerData::ReplacePartner(int oldId, int newId, zq::db::Transaction& tr) {
    if (oldId == 0 || oldId == newId)
        return true;
    try {
        // Committed when this call started the transaction; a caller's keeps
        // the replacement pending for the caller to end.
        zq::db::TransactionScope scope(tr);
        zq::db::Query q(tr, QStringLiteral("EXECUTE PROCEDURE ASENDA_PARTNER_LADU(:OLD_ID, :NEW_ID)"));
        q.setParam(QStringLiteral("OLD_ID"), oldId);
        q.setParam(QStringLiteral("NEW_ID"), newId);
        q.execute();
        scope.commit();
        return true;
    } catch (const std::exception& e) {
        QString message = QString::fromUtf8(e.what());
        if (const auto* z = dynamic_cast<const EZQError*>(&e))
            message = z->message();
        if (message.isEmpty())
            message = _("Tundmatu viga");
        getUserDialogs().Error(_("Tekkis viga:") + QLatin1Char('\n') + message,
                               newId < 1 ? _("Partneri kustutamine") : _("Partneri asendamine"));
        return false;
    }
}

// Gives the id of the deleted partner, or 0 when nothing was deleted. replacementId is set only
// after the last commit, so each early return leaves it 0.
int TdmPartnerData::DeletePartner(zq::db::DataSet& ds, zq::db::Transaction& tr, bool contactMode,
                                  int& replacementId, const TReplacementPicker& pickReplacement) {
    replacementId = 0;
    const zq::db::Field& idField = ds.fieldByName(QStringLiteral("PART_ID"));
    if (idField.isNull())
        return 0;
    const int oldId = idField.asInteger();
    const QString oldName = ds.fieldByName(QStringLiteral("FULL_NAME")).asString().trimmed();
    UserDialogs& ui = getUserDialogs();
    if (!ui.askYesNo(_("Kas soovite partnerit '%s' kustutada?").replace(QStringLiteral("%s"), oldName),
                     _("Kinnita"), DialogAnswer::No))
        return 0;
    const DialogAnswer replace =
        ui.askYesNoCancel(_("Kas soovite valida asendava partneri (asendab kustutatava partneri igal pool)?"),
                          _("Partneri kustutamine"), DialogAnswer::Cancel);
    if (replace == DialogAnswer::Cancel)
        return 0;
    if (replace == DialogAnswer::No) {
        try {
            ds.deleteRecord();
        } catch (...) {
            tr.commitRetaining();
            throw;
        }
        tr.commitRetaining();
        return oldId;
    }
    int newAllkonto = 0;
    QString newName;
    const int newId = pickReplacement ? pickReplacement(contactMode, newAllkonto, newName) : 0;
    if (newId <= 0)
        return 0;
    if (newId == oldId) {
        ui.Error(_("Partnerit ei saa iseendaga asendada!"));
        return 0;
    }
    // When the old partner has a sub-account, the new one must have one too: the picker's number
    // comes first, then the new partner's own link. Old 120 and still 0 for the new one stops with
    // the error; an old partner without a sub-account passes.
    const int oldAllkonto = linkedAllkonto(oldId, tr);
    if (oldAllkonto > 0 && newAllkonto <= 0)
        newAllkonto = linkedAllkonto(newId, tr);
    if (oldAllkonto > 0 && newAllkonto <= 0) {
        ui.Error(_("Proovige asendada teistpidi!"));
        return 0;
    }
    TMyHourGlass cursor;
    // Commits what was pending before the replacement starts, so that the rollbacks below undo the
    // replacement and nothing earlier.
    tr.commitRetaining();
    // The two "%s" are told apart by the words next to them, so a change of this sentence must
    // keep "'%s' ja" and "partneriga '%s'".
    const QString question =
        _("Kustutame partneri '%s' ja asendame igal pool seostes partneriga '%s'?")
            .replace(QStringLiteral("'%s' ja"), QLatin1Char('\'') + oldName + QStringLiteral("' ja"))
            .replace(QStringLiteral("partneriga '%s'"),
                     QStringLiteral("partneriga '") + newName + QLatin1Char('\'')) +
        QStringLiteral("\n\n") + _("NB!") + QLatin1Char(' ') + _("Kustutamine ei ole tagasi pööratav!");
    if (!ui.askOkCancel(question, _("Partneri kustutamine"), DialogAnswer::Cancel, MessageKind::Warning))
        return 0;
    if (!ReplacePartner(oldId, newId, tr)) {
        tr.rollbackRetaining();
        return 0;
    }
    // The sub-account is replaced only when both partners have one and they differ: 120 to 305 is
    // replaced, 120 to 120 isn't. A failure rolls back the partner's replacement as well, so the
    // two are never saved apart.
    if (oldAllkonto > 0 && newAllkonto > 0 && oldAllkonto != newAllkonto) {
        QString konto;
        m_dm.GetKontoAllkontoGrupiJargi(1, tr, konto);
        const QString nimi = m_dm.GetAllkontoNimi(konto, newAllkonto, tr);
        if (!m_dm.ReplaceAllkonto(konto, oldAllkonto, &tr, 0, newAllkonto, nimi)) {
            tr.rollbackRetaining();
            return 0;
        }
    }
    tr.commitRetaining();
    replacementId = newId;
    return oldId;
}

} // namespace zq::partners
