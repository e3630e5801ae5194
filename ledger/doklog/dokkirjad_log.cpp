// The action log of stock documents: what was printed, saved, mailed or
// sent through an e-invoice or EDI channel, one row per action.
#include "core/db/transaction.h"
#include "ledger/doklog/dokkirjad.h"
#include "ledger/doklog/ldoklog.h"

namespace zq::ledger::doklog {

namespace {

// The document classes that keep a log here.
constexpr int kLDokKlass = 2;

} // namespace

// Logs an action without a status: staatusGiven goes in as false, so the row's STAATUS and
// ERR_TEXT are stored as NULL.
void TdmDokKirjad::AddDokLog(int dokKlass, int dokId, bool commit, int saajaRollId, int altSaajaPartId,
                             const QString& selgitus, int toiming) {
    AddDokLogEx(dokKlass, dokId, nullptr, nullptr, QString(), 0, false, commit, saajaRollId, altSaajaPartId,
                selgitus, toiming);
}

// The row only borrows pdf and xml; the insert reads them before this returns, so they need to
// live just for the call.
void TdmDokKirjad::AddDokLogEx(int dokKlass, int dokId, const QByteArray* pdf, const QByteArray* xml,
                               const QString& errText, int staatus, bool staatusGiven, bool commit,
                               int saajaRollId, int altSaajaPartId, const QString& selgitus, int toiming) {
    // Other classes leave before the transaction is touched, so even commit = true commits nothing
    // for them.
    if (dokKlass != kLDokKlass)
        return;
    TLDokLogRow row;
    row.dokId = dokId;
    row.toiming = toiming;
    row.selgitus = selgitus;
    row.errText = errText;
    row.staatus = staatus;
    row.staatusGiven = staatusGiven;
    row.pdf = pdf;
    row.xml = xml;
    row.altSaajaPartId = altSaajaPartId;
    row.altSaajaRollId = saajaRollId;
    zq::db::Transaction& tr = trOtsiLDok();
    insertLDokLog(tr, row);
    // Without commit the row stays pending on the trOtsiLDok transaction until that is committed
    // or rolled back, for instance by EndDokLog.
    if (commit)
        tr.commitRetaining();
}

// Passing true for staatusGiven keeps a staatus of 0 as a real 0 instead of NULL.
void TdmDokKirjad::AddDokLogStatus(int dokKlass, int dokId, const QByteArray* pdf, const QByteArray* xml,
                                   bool commit, const QString& tulemus, int staatus, const QString& selgitus,
                                   int toiming) {
    AddDokLogEx(dokKlass, dokId, pdf, xml, tulemus, staatus, true, commit, 0, 0, selgitus, toiming);
}

// Settles whatever is pending on the shared transaction, not just the log rows.
void TdmDokKirjad::EndDokLog(int dokKlass, bool commit) {
    if (dokKlass != kLDokKlass || !trOtsiLDok().isActive())
        return;
    if (commit)
        trOtsiLDok().commitRetaining();
    else
        trOtsiLDok().rollbackRetaining();
}

} // namespace zq::ledger::doklog
