// Bank-statement partner matching: a payer known only by the name and the
// reference number a bank delivered gets its sub-account and the reference
// the payment settles. What the user decides about a name is learnt in
// PVV_PART_VAST (name -> sub-account, with a count of confirmations); a
// reference number stored on a reference short-cuts later statements.
//
// Every statement runs in trKanne with the name and the numbers bound, so
// what is learnt becomes permanent with the entry; a posting run that does
// not post undoes what it learnt (TPvvLearning).

#include "ledger/journal/kanne_pvv.h"
#include "core/db/dataset.h"
#include "core/db/field.h"
#include "core/db/query.h"
#include "core/db/querydataset.h"
#include "core/db/transaction.h"
#include "core/util/error.h"
#include "core/util/translation.h"

#include "ledger/journal/kanne.h"
#include "ledger/journal/kanne_reaviide.h"
#include "ledger/maindata/pvvpayermatch.h"
#include "ledger/maindata/zqmaindata.h"
#include "ledger/maindata/zqmaindata_preferences.h"

namespace zq::journal {

using zq::db::DataSet;
using zq::db::DataSetState;
using zq::db::Query;
using zq::util::_;
using zq::util::DialogAnswer;
using zq::util::DialogButtons;
using zq::util::DialogQuestion;
using zq::util::EZQError;

namespace {

// The customer group: these functions read and learn only there.
constexpr int kAkgId = 1;
// A null field reads as an empty string here, so a missing value and a blank one take the same
// path in the comparisons below.
QString trimmedText(const DataSet& ds, const char* field) {
    return ds.value(QLatin1String(field)).toString().trimmed();
}

} // namespace

// --- the function host's answers ---------------------------------------------------

std::optional<zq::autopost::PostingFunctionHost::PvvViide>
TKanneFunctionHost::FindPvvViide(const QString& viitenumber) {
    return m_kanne.FindPvvViide(viitenumber);
}

int TKanneFunctionHost::MatchPvvAllkonto(const QString& maksja, const QString& kontoNr) {
    return m_kanne.MatchPvvAllkonto(maksja, kontoNr);
}

QString TKanneFunctionHost::PickPvvArve(const PvvArveRequest& request) {
    return m_kanne.PickPvvArve(request);
}

// --- the module's operations ---------------------------------------------------------

std::optional<zq::autopost::PostingFunctionHost::PvvViide>
TdmKanne::FindPvvViide(const QString& viitenumber) {
    // Only a reference stored under the customer group matches, and both group and number are
    // bound. No match gives an empty optional; if several rows match, the first one fetched is
    // returned and the others are not looked at. A null ALLKONTO_NR arrives as 0.
    trKanne().ensureStarted();
    Query q(trKanne(), QStringLiteral("SELECT ARVE_ID, ALLKONTO_NR FROM ARVE WHERE KLIENDI_VIIDE = :VIIDE "
                                      "AND AKG_ID = :AKG_ID"));
    q.setParam(QStringLiteral("VIIDE"), viitenumber);
    q.setParam(QStringLiteral("AKG_ID"), kAkgId);
    q.open();
    std::optional<zq::autopost::PostingFunctionHost::PvvViide> found;
    if (q.next())
        found = zq::autopost::PostingFunctionHost::PvvViide{q.value(QStringLiteral("ARVE_ID")).toInt(),
                                                            q.value(QStringLiteral("ALLKONTO_NR")).toInt()};
    q.close();
    return found;
}

// The matching itself is the shared TPvvPayerMatch. This method supplies the broker that can
// answer, the texts for when nobody can, and a listener that passes each change to m_pvvLearning,
// so that the matching needs no knowledge of posting scopes.
int TdmKanne::MatchPvvAllkonto(const QString& maksja, const QString& kontoNr) {
    // What a posting run learnt is undone when the run does not post.
    struct Changes : zq::ledger::TPvvPayerChanges {
        TdmKanne& kanne;
        explicit Changes(TdmKanne& k)
            : kanne(k) {}
        // kasutatud has to be the count before the confirmation, since undo() writes this very
        // value back to the row.
        void Confirmed(int id, int kasutatud) override {
            kanne.m_pvvLearning->Log(
                {pvv::TPvvLearning::Change::Kind::Confirmed, id, {}, {}, {}, {}, kasutatud, {}});
        }
        // The row must still exist at this point: LogForget reads its columns from the table, and
        // after the delete there would be nothing left to restore.
        void BeforeForget(int id) override { kanne.m_pvvLearning->LogForget(id); }
        // The id alone is enough, because undoing a learnt name deletes the row by its key.
        void Learnt(int id) override {
            kanne.m_pvvLearning->Log({pvv::TPvvLearning::Change::Kind::Learnt, id, {}, {}, {}, {}, {}, {}});
        }
    } changes(*this);
    zq::ledger::TPvvPayerMatch match;
    // Unlike PickPvvArve, this does not stop on a missing broker: the pointer is handed on as it
    // is, together with the two texts below. In them %1 stands for the payer's name and %2 for the
    // sub-account.
    match.answers = m_broker;
    match.changes = &changes;
    match.noAskText = _("Pangaväljavõtte maksja '%1' vastavust allkontole %2 tuleb kinnitada, kuid "
                        "konteerimisel pole kedagi, kes vastaks");
    match.noPickText = _("Pangaväljavõtte maksjale '%1' pole allkontot teada, kuid konteerimisel pole "
                         "kedagi, kes selle valiks");
    return match.Match(trKanne(), maksja, kontoNr, dmZQMainData().Preferences().PvvPartnNimiKordus());
}

// Lets the user choose the reference a payment settles, fills the row being added from that choice
// and stores the bank's reference number on the chosen reference. An empty result means that the
// broker answered but no reference was chosen; having nobody to answer is an error instead.
QString TdmKanne::PickPvvArve(const zq::autopost::PostingFunctionHost::PvvArveRequest& request) {
    // Built on demand because two cases end in it: no broker at all, and a broker that returns no
    // value.
    const auto nobodyToPick = [&request] {
        return EZQError(_("Pangaväljavõtte makse arvet allkontol %1 tuleb valida, kuid konteerimisel pole "
                          "kedagi, kes selle valiks")
                            .arg(request.allkontoNr));
    };
    if (!m_broker)
        throw nobodyToPick();
    DataSet& rows = quKandeRead();
    TViideOtsing r;
    r.allkontoNr = request.allkontoNr;
    // The search starts from sub-account and number joined by a dash: sub-account 125 with the
    // number 7007 gives "125-7007". Without a number the search text stays empty.
    if (!request.viitenumber.isEmpty())
        r.searchText = QString::number(request.allkontoNr) + u'-' + request.viitenumber;
    r.kontoNr = request.kontoNr.trimmed();
    // The same lists as a row description's reference modes: 2 by debit
    // balance, 3 by credit balance.
    r.pool = request.listKind == 2 ? 1 : request.listKind == 3 ? 2 : 0;
    r.selgitusFilter = request.selgitus;
    r.headId = HeadId();
    r.kuupaev = GetDateOrToday(QDate());
    // The row's currency counts only while the row is being edited or inserted; otherwise, or when
    // it is blank, GetPohiVal supplies it.
    r.reaVal = rows.isEditing() ? trimmedText(rows, "VAL_KOOD") : QString();
    if (r.reaVal.isEmpty())
        r.reaVal = GetPohiVal(QDate());
    trKanne().ensureStarted();
    r.transaction = &trKanne();
    // The answer comes back in two parts: the return value is the reference, while r.volgVal,
    // r.kontoNr and r.dims are read again below for the row. An empty optional means nobody could
    // answer, which differs from an empty string.
    const std::optional<QString> picked = m_broker->PickViideForEntry(r);
    if (!picked)
        throw nobodyToPick();
    const QString arveId = picked->trimmed();
    // Leaving here keeps both the row and ARVE untouched, so the number is not tied to any
    // reference.
    if (arveId.isEmpty())
        return QString();

    // Only the row being added for the statement's account takes what the
    // reference knows; an edited row or another account's keeps its own.
    if (rows.state() == DataSetState::Insert && trimmedText(rows, "KONTO_NR") == request.kontoNr.trimmed()) {
        // A blank or equal currency is not written, so the row's own value is left alone.
        if (const QString val = r.volgVal.trimmed(); !val.isEmpty() && val != trimmedText(rows, "VAL_KOOD"))
            SetFieldText(rows.fieldByName(QStringLiteral("VAL_KOOD")), val);
        if (const QString konto = r.kontoNr.trimmed();
            !konto.isEmpty() && konto != trimmedText(rows, "KONTO_NR"))
            SetRowFieldText(QStringLiteral("KONTO_NR"), konto);
        Viide().SetRowDimensions(r.dims, true);
    }

    // Storing the number is what lets FindPvvViide answer for a later payment with the same
    // number. A payment without a number has nothing to store.
    if (!request.viitenumber.isEmpty()) {
        zq::db::Transaction& tr = trKanne();
        // The old values must be read before the UPDATE below overwrites them. They are kept as
        // variants, and undo() binds them back unchanged.
        Query before(
            tr, QStringLiteral("SELECT KLIENDI_VIIDE, ALLKONTO_NR, AKG_ID FROM ARVE WHERE ARVE_ID = :ID"));
        before.setParam(QStringLiteral("ID"), arveId.toInt());
        before.open();
        if (before.next())
            m_pvvLearning->Log({pvv::TPvvLearning::Change::Kind::ViideStored,
                                arveId.toInt(),
                                {},
                                before.value(QStringLiteral("ALLKONTO_NR")),
                                before.value(QStringLiteral("AKG_ID")),
                                {},
                                {},
                                before.value(QStringLiteral("KLIENDI_VIIDE"))});
        before.close();
        // The group is written along with the number because FindPvvViide filters on both; a
        // number stored under another group would not be found again.
        Query q(tr, QStringLiteral("UPDATE ARVE SET KLIENDI_VIIDE = :VIIDE, ALLKONTO_NR = :ALLKONTO_NR, "
                                   "AKG_ID = :AKG_ID WHERE ARVE_ID = :ID"));
        q.setParam(QStringLiteral("VIIDE"), request.viitenumber);
        q.setParam(QStringLiteral("ALLKONTO_NR"), request.allkontoNr);
        q.setParam(QStringLiteral("AKG_ID"), kAkgId);
        q.setParam(QStringLiteral("ID"), arveId.toInt());
        q.execute();
    }
    return arveId;
}

} // namespace zq::journal

namespace zq::journal::pvv {

using zq::db::Query;

// --- what a posting run learnt ---------------------------------------------------------

TPvvLearning::TPvvLearning(zq::db::Transaction& tr)
    : m_tr(tr) {}

// Copies the whole row into the log, as undoing a deletion means inserting it again. It has to be
// called before the delete. If the id is not found, nothing is logged.
void TPvvLearning::LogForget(int id) {
    zq::db::Transaction& tr = m_tr;
    Query row(tr, QStringLiteral("SELECT PVV_PARTNER, ALLKONTO_NR, AKG_ID, PART_ID, KASUTATUD FROM "
                                 "PVV_PART_VAST WHERE PVV_PART_V_ID = :ID"));
    row.setParam(QStringLiteral("ID"), id);
    row.open();
    if (row.next())
        Log({Change::Kind::Forgotten,
             id,
             row.value(QStringLiteral("PVV_PARTNER")).toString(),
             row.value(QStringLiteral("ALLKONTO_NR")),
             row.value(QStringLiteral("AKG_ID")),
             row.value(QStringLiteral("PART_ID")),
             row.value(QStringLiteral("KASUTATUD")),
             {}});
    row.close();
}

// A scope is only an index into the shared change list. With 3 changes logged so far, Begin stores
// 3, and whatever is logged from index 3 on belongs to the new scope.
void TPvvLearning::Begin() {
    m_scopes.push_back(m_changes.size());
}

// Cuts the list back to the scope's start without running any statement. Using End(false) after a
// savepoint rollback would apply the old values to rows that already have them, and insert a
// forgotten row that is already back. Without an open scope it does nothing.
void TPvvLearning::Discard() {
    if (m_scopes.empty())
        return;
    m_changes.resize(m_scopes.back());
    m_scopes.pop_back();
}

// Callers need not know whether a scope is open: outside one the change is dropped and stays in
// the database like any other change of the entry.
void TPvvLearning::Log(Change change) {
    if (!m_scopes.empty())
        m_changes.push_back(std::move(change));
}

// Each Begin needs one End or Discard, and they close the innermost scope first. A call with no
// open scope is ignored.
void TPvvLearning::End(bool keep) {
    if (m_scopes.empty())
        return;
    const size_t from = m_scopes.back();
    m_scopes.pop_back();
    // The scope is closed and its changes are taken off the list before any undo statement runs,
    // so an error thrown by one of them does not leave the scope open.
    std::vector<Change> changes(std::make_move_iterator(m_changes.begin() + std::ptrdiff_t(from)),
                                std::make_move_iterator(m_changes.end()));
    m_changes.resize(from);
    if (keep) {
        // The outer scope keeps or undoes them with its own.
        if (!m_scopes.empty())
            m_changes.insert(m_changes.end(), std::make_move_iterator(changes.begin()),
                             std::make_move_iterator(changes.end()));
        return;
    }
    // With nothing to undo, the transaction is not started needlessly.
    if (changes.empty())
        return;
    m_tr.ensureStarted();
    // The order matters when one row changed twice. Say row 40 goes from count 2 to 3 and is then
    // forgotten: going backwards, the row is inserted with count 3 and then set to 2. Going
    // forwards, the update would find no row and the count would end as 3.
    for (auto it = changes.rbegin(); it != changes.rend(); ++it)
        undo(*it);
}

// Each kind has one statement that reverses it, and all of them name the row by :ID, which is
// therefore bound once after the switch.
void TPvvLearning::undo(const Change& change) {
    Query q(m_tr);
    switch (change.kind) {
    case Change::Kind::Learnt:
        q.setSql(QStringLiteral("DELETE FROM PVV_PART_VAST WHERE PVV_PART_V_ID = :ID"));
        break;
    case Change::Kind::Confirmed:
        q.setSql(QStringLiteral("UPDATE PVV_PART_VAST SET KASUTATUD = :KASUTATUD WHERE PVV_PART_V_ID = :ID"));
        q.setParam(QStringLiteral("KASUTATUD"), change.kasutatud);
        break;
    case Change::Kind::Forgotten:
        // The row returns under its old key, so older changes logged for the same id still find it
        // when their turn comes.
        q.setSql(QStringLiteral("INSERT INTO PVV_PART_VAST (PVV_PART_V_ID, PVV_PARTNER, ALLKONTO_NR, AKG_ID, "
                                "PART_ID, KASUTATUD) VALUES (:ID, :PVV_PARTNER, :ALLKONTO_NR, :AKG_ID, "
                                ":PART_ID, :KASUTATUD)"));
        q.setParam(QStringLiteral("PVV_PARTNER"), change.pvvPartner);
        q.setParam(QStringLiteral("ALLKONTO_NR"), change.allkontoNr);
        q.setParam(QStringLiteral("AKG_ID"), change.akgId);
        q.setParam(QStringLiteral("PART_ID"), change.partId);
        q.setParam(QStringLiteral("KASUTATUD"), change.kasutatud);
        break;
    case Change::Kind::ViideStored:
        // All three columns go back, because PickPvvArve overwrites the sub-account and the group
        // together with the number.
        q.setSql(QStringLiteral("UPDATE ARVE SET KLIENDI_VIIDE = :VIIDE, ALLKONTO_NR = :ALLKONTO_NR, "
                                "AKG_ID = :AKG_ID WHERE ARVE_ID = :ID"));
        q.setParam(QStringLiteral("VIIDE"), change.kliendiViide);
        q.setParam(QStringLiteral("ALLKONTO_NR"), change.allkontoNr);
        q.setParam(QStringLiteral("AKG_ID"), change.akgId);
        break;
    }
    q.setParam(QStringLiteral("ID"), change.id);
    q.execute();
}

} // namespace zq::journal::pvv
