#include "core/db/query.h"
#include "core/db/transaction.h"
#include "ledger/maindata/zqmaindata.h"
#include "ui/lookup/otsija.h"

namespace zq::lookup {

// The newest version of a journal entry, found by its number or by the head
// id of any of its versions, and a valid entry by the outside document id it
// was imported under. The five statements are prepared once per company
// connection on the main data module's base-data transaction, which they
// start when it is idle and never end; each call closes its statement
// before it returns.

namespace {

// STATE 0 to 10 are all states; a valid-only search narrows it to 0.
constexpr int kMaxState = 10;

const char* const kFullColumns =
    "HEAD_ID, VERSIOON, STATE, DOK_TYYP, DOK_NR, KANDE_KUUP, DOK_KUUP, IMP_SESS_ID";

} // namespace

zq::db::Query& TdmOtsija::kandeFinder(int which) {
    zq::db::Transaction& tr = m_mainData.trBaasAndmed();
    if (!m_kandeFinders)
        m_kandeFinders = std::make_unique<TKandeFinders>();
    TKandeFinders& f = *m_kandeFinders;
    if (f.attachment != tr.database().handle()) {
        // Another company (or the same one opened again) has a connection
        // of its own: the statements are prepared again on it.
        f = TKandeFinders();
        f.attachment = tr.database().handle();
    }
    const QString full = QString::fromLatin1(kFullColumns);
    const QString shortCols = QStringLiteral("HEAD_ID, VERSIOON, STATE");
    const QString byNr = QStringLiteral("SELECT %1 FROM KANDE_HEAD WHERE KANDE_NR = :KANDE_NR AND STATE "
                                        "BETWEEN :MIN_STATE AND :MAX_STATE ORDER BY VERSIOON DESC");
    const QString byId = QStringLiteral(
        "SELECT %1 FROM KANDE_HEAD WHERE KANDE_NR = (SELECT H.KANDE_NR FROM KANDE_HEAD H WHERE H.HEAD_ID = "
        ":HEAD_ID) AND STATE BETWEEN :MIN_STATE AND :MAX_STATE ORDER BY VERSIOON DESC");
    struct {
        std::unique_ptr<zq::db::Query>* slot;
        QString sql;
    } const statements[] = {
        {&f.quLeiaMaxKandeHeadID, byNr.arg(full)},
        {&f.quLeiaMaxKandeIDHeadID, byId.arg(QStringLiteral("KANDE_NR, ") + full)},
        {&f.quLeiaMaxKandeHeadID2, byNr.arg(shortCols)},
        {&f.quLeiaMaxKandeIDHeadID2, byId.arg(shortCols)},
        {&f.quLeiaExtDokKandeHeadID,
         QStringLiteral("SELECT KANDE_HEAD.HEAD_ID FROM KANDE_HEAD JOIN IMP_SESS ON IMP_SESS.IMP_SESS_ID = "
                        "KANDE_HEAD.IMP_SESS_ID WHERE KANDE_HEAD.EXT_DOK_ID = :EXT_DOK_ID AND "
                        "IMP_SESS.IMP_DEF_ID = :IMP_DEF_ID AND KANDE_HEAD.STATE = 0")},
    };
    auto& chosen = statements[which];
    if (!*chosen.slot)
        *chosen.slot = std::make_unique<zq::db::Query>(tr, chosen.sql);
    zq::db::Query& q = **chosen.slot;
    q.setTransaction(tr);
    tr.ensureStarted();
    q.close();
    if (!q.isPrepared())
        q.prepare();
    return q;
}

int TdmOtsija::FindKandeHead(int value, bool byNumber, bool onlyValid, const TKandeHeadOut& out) {
    if (value <= 0)
        return 0;
    const bool full = out.dokTyyp || out.dokNr || (out.kandeNr && !byNumber) || out.kandeKuup ||
                      out.dokKuup || out.impSessId;
    zq::db::Query& q = kandeFinder(full ? (byNumber ? 0 : 1) : (byNumber ? 2 : 3));
    q.setParam(byNumber ? QStringLiteral("KANDE_NR") : QStringLiteral("HEAD_ID"), value);
    q.setParam(QStringLiteral("MIN_STATE"), 0);
    q.setParam(QStringLiteral("MAX_STATE"), onlyValid ? 0 : kMaxState);
    q.open();
    struct CloseOnExit {
        zq::db::Query& q;
        ~CloseOnExit() { q.close(); }
    } closing{q};
    // The first row is the newest version within the range.
    if (!q.next())
        return 0;
    const int state = q.value(QStringLiteral("STATE")).toInt();
    if (onlyValid && state != 0)
        return 0;
    if (out.versioon)
        *out.versioon = q.value(QStringLiteral("VERSIOON")).toInt();
    if (out.state)
        *out.state = state;
    if (full) {
        if (out.dokTyyp)
            *out.dokTyyp = q.value(QStringLiteral("DOK_TYYP")).toString().trimmed();
        if (out.dokNr)
            *out.dokNr = q.value(QStringLiteral("DOK_NR")).toInt();
        if (out.kandeKuup)
            *out.kandeKuup = q.value(QStringLiteral("KANDE_KUUP")).toDate();
        if (out.dokKuup)
            *out.dokKuup = q.value(QStringLiteral("DOK_KUUP")).toDate();
        if (out.impSessId)
            *out.impSessId = q.value(QStringLiteral("IMP_SESS_ID")).toInt();
    }
    if (out.kandeNr)
        *out.kandeNr = byNumber ? value : q.value(QStringLiteral("KANDE_NR")).toInt();
    return q.value(QStringLiteral("HEAD_ID")).toInt();
}

int TdmOtsija::FindKandeHeadByNr(int kandeNr, const TKandeHeadOut& out, bool onlyValid) {
    // The entry number is the one given: it is never read back.
    TKandeHeadOut asked = out;
    asked.kandeNr = nullptr;
    return FindKandeHead(kandeNr, true, onlyValid, asked);
}

int TdmOtsija::FindKandeHeadByID(int headId, const TKandeHeadOut& out, bool onlyValid) {
    return FindKandeHead(headId, false, onlyValid, out);
}

int TdmOtsija::FindKandeHeadByExtDok(const QString& extDokId, int impDefId) {
    if (extDokId.isEmpty())
        return 0;
    zq::db::Query& q = kandeFinder(4);
    q.setParam(QStringLiteral("EXT_DOK_ID"), extDokId);
    q.setParam(QStringLiteral("IMP_DEF_ID"), impDefId);
    q.open();
    const int headId = q.next() ? q.value(0).toInt() : 0;
    q.close();
    return headId;
}

int TdmOtsija::FindHaigedKanded(zq::db::Transaction& tr, int kind) {
    zq::ui::LookupRequest request;
    request.transaction = &tr;
    bool ok = false;
    const int nr = Pick(QStringLiteral("FindHaigedKanded"), request, QString::number(kind)).toInt(&ok);
    return ok && nr > 0 ? nr : -1;
}

} // namespace zq::lookup
