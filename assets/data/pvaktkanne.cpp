/*
 * Posts fixed asset acts to the journal by running the posting description of the act's type over
 * variables read from the act's head and rows. SaveWithEntry writes the act and posts it, while
 * KonteeriAkt posts an act already saved; both go through postWritten inside a journal batch.
 * Between BeginGroup and EndGroup one batch stays open over many saves, each guarded by a
 * savepoint, and CommitGroup makes them lasting on the way. Reading, posting and storing the entry
 * id share the transaction of one journal module, so they see each other's uncommitted changes.
 */
#include "assets/data/pvaktkanne.h"

#include "assets/data/dmpvakt.h"
#include "core/db/decimal.h"
#include "core/db/query.h"
#include "core/db/savepoint_scope.h"
#include "core/db/transaction.h"
#include "core/util/error.h"
#include "core/util/translation.h"
#include "core/util/user_dialogs.h"
#include "ledger/autopost/continpvar.h"
#include "ledger/autopost/contvargroup.h"
#include "ledger/journal/kanne.h"
#include "ledger/maindata/zqmaindata.h"

namespace zq::assets {

using zq::util::_;
using zq::util::EZQError;

namespace {

// The group names that ActVarSource answers to. The row group's name is also the prefix of row
// variables: AKTI_READ_AMORT is the AMORT of the current row.
const QString kHeader = QStringLiteral("HEADER_GROUP");
const QString kRows = QStringLiteral("AKTI_READ");

// A field's text as a posting variable: trimmed; empty means no value.
QString fieldText(const QVariant& v) {
    if (v.isNull())
        return {};
    // The type check limits this branch to true Decimals; text that could merely be converted to
    // one stays as it was written.
    if (const auto d = zq::Decimal::fromVariant(v); d && v.userType() == qMetaTypeId<zq::Decimal>())
        return d->toString();
    return v.toString().trimmed();
}

// Keys are upper case, and a later column replaces an earlier one with the same alias. The row
// query in readVars counts on this: its COALESCE columns come after R.* and so override the row's
// own PROJEKT_ID and LEPING_ID.
void readRow(zq::db::Query& q, QVariantMap& out) {
    for (int i = 0; i < q.fieldCount(); ++i)
        out.insert(q.fieldInfo(i).alias.toUpper(), q.value(i));
}

} // namespace

TPvAktKanne::TPvAktKanne(zq::ledger::TdmZQMainData& zqMainData)
    : m_zq(zqMainData) {}

// The statements go before the journal module whose transaction they use.
TPvAktKanne::~TPvAktKanne() {
    m_prepared.clear();
    m_quValid.reset();
    m_quHead.reset();
    m_quRows.reset();
    m_quStore.reset();
    m_quAttach.reset();
    m_quCurrent.reset();
}

// The SQL is used only when the slot is empty, so a slot must be given the same text at each call.
// The query is bound to the journal module's transaction for as long as the bridge lives.
zq::db::Query& TPvAktKanne::statement(std::unique_ptr<zq::db::Query>& slot, const QString& sql) {
    if (!slot)
        slot = std::make_unique<zq::db::Query>(kanne().trKanne(), sql);
    return *slot;
}

// Gives a kept statement only for the journal module's own transaction. For another one, or before
// that module exists, the answer is null and the caller needs a statement of its own. The bridge
// owns what it returns.
zq::db::Query* TPvAktKanne::prepared(zq::db::Transaction& tr, const QString& sql) {
    if (!m_kanne || &tr != &m_kanne->trKanne())
        return nullptr;
    std::shared_ptr<zq::db::Query>& q = m_prepared[sql];
    if (!q)
        q = std::make_shared<zq::db::Query>(tr, sql);
    return q.get();
}

zq::journal::TdmKanne& TPvAktKanne::kanne() {
    if (!m_kanne)
        m_kanne = std::make_unique<zq::journal::TdmKanne>(m_zq);
    return *m_kanne;
}

// Answers are kept for the bridge's life, also the one for a code that was not found, so a later
// change in TEH_LIIK is not noticed by the same bridge.
TTehLiikFlags TPvAktKanne::GetTehLiikFlags(const QString& tehLiikKood) {
    if (const auto it = m_flags.constFind(tehLiikKood.trimmed()); it != m_flags.cend())
        return *it;
    TTehLiikFlags flags;
    zq::journal::TdmKanne& k = kanne();
    zq::db::Transaction& tr = k.trTehLiikLugeja();
    // The transaction is ended here only if it was started here; one already running belongs to
    // the caller.
    const bool own = !tr.isActive();
    tr.ensureStarted();
    zq::db::Query q(tr, QStringLiteral("SELECT KONT_ID, KONT_OMA, KONTEERI_KOHE FROM TEH_LIIK WHERE "
                                       "TEH_LIIK_KOOD = :TEH_LIIK_KOOD"));
    q.setParam(QStringLiteral("TEH_LIIK_KOOD"), tehLiikKood.trimmed());
    q.open();
    if (q.next()) {
        flags.found = true;
        // A null KONT_ID becomes 0, which PostsOnSave reads as having no posting description.
        flags.kontId = q.value(0).toInt();
        flags.kontOma = q.value(1).toInt();
        flags.konteeriKohe = q.value(2).toInt();
    }
    q.close();
    if (own)
        tr.commit();
    m_flags.insert(tehLiikKood.trimmed(), flags);
    return flags;
}

// A type that is not posted at once (KONTEERI_KOHE 0) leaves a new act unposted on saving. Once
// the act has an entry, saving posts again whatever that flag says, so that the entry follows the
// act.
bool TPvAktKanne::PostsOnSave(const TdmPvAkt& akt) {
    const TTehLiikFlags flags = GetTehLiikFlags(akt.head().tehLiikKood);
    return flags.found && flags.kontId != 0 && (akt.head().kandeHeadId != 0 || flags.konteeriKohe > 0);
}

// The act may hold the id of an older version, so the search goes through the entry number. If the
// act holds 100 and the number also has version 130 with STATE 0, the answer is 130. With no valid
// version the result stays as it was initialised.
TPvAktKanne::EntryVersion TPvAktKanne::findValidEntry(int kandeHeadId) {
    EntryVersion v;
    if (kandeHeadId <= 0)
        return v;
    zq::db::Query& q = statement(
        m_quValid, QStringLiteral("SELECT V.HEAD_ID, V.DOK_KUUP, V.KANDE_KUUP FROM KANDE_HEAD H JOIN "
                                  "KANDE_HEAD V ON V.KANDE_NR = H.KANDE_NR AND V.STATE = 0 WHERE "
                                  "H.HEAD_ID = :HEAD_ID ORDER BY V.HEAD_ID DESC"));
    // A kept statement may still be open from a call that ended in an exception, so it is closed
    // before its parameters are set.
    q.close();
    q.setParam(QStringLiteral("HEAD_ID"), kandeHeadId);
    q.open();
    if (q.next()) {
        v.headId = q.value(0).toInt();
        v.dokKuup = q.value(1).toDate();
        v.kandeKuup = q.value(2).toDate();
    }
    q.close();
    return v;
}

// Reads the act from the database and not from the module's memory. Changes must therefore have
// been written in this same transaction first, as SaveWithEntry does with writeAll.
void TPvAktKanne::readVars(TdmPvAkt& akt, Vars& vars) {
    vars = {};
    {
        zq::db::Query& q = statement(
            m_quHead, QStringLiteral("SELECT H.*, P.PV_NIMI, P.PV_GR_KOOD, P.PV_KIRJELDUS, P.LEPING_ID, "
                                     "P.PROJEKT_ID, P.OBJKL_KOOD, P.ALLKONTO_NUMBER, P.AMORDI_KULUKONTO, "
                                     "P.YH_KULUKONTO, P.YH_TULUKONTO, P.PV_AKTIVAKONTO, "
                                     "P.PV_KONTRAAKTIVAKONTO FROM PV_AKT_HEAD H LEFT JOIN POHIVARA P ON "
                                     "P.PV_ID = H.PV_ID WHERE H.PV_AKT_HEAD_ID = :ID"));
        q.close();
        q.setParam(QStringLiteral("ID"), akt.AktId());
        q.open();
        // The asset is joined with LEFT JOIN, so an act without one still gives a row; no row
        // means the act itself is not there.
        if (!q.next())
            throw EZQError(_("Ei leia põhivara akti %1").arg(akt.AktId()));
        readRow(q, vars.head);
        q.close();
    }
    // A row without its own project, contract or sub-account takes the
    // component's.
    zq::db::Query& r = statement(
        m_quRows, QStringLiteral("SELECT R.*, COALESCE(R.PROJEKT_ID, K.PROJEKT_ID) AS PROJEKT_ID, "
                                 "COALESCE(R.LEPING_ID, K.LEPING_ID) AS LEPING_ID, K.ALLKONTO_NUMBER, "
                                 "K.OBJKL_KOOD, K.PVK_NIMI FROM PV_AKT_READ R LEFT JOIN POHIVARA_KOMPONENT "
                                 "K ON K.PV_KOMP_ID = R.PV_KOMP_ID WHERE R.PV_AKT_HEAD_ID = :ID AND "
                                 "R.DELETED IS NULL ORDER BY R.PV_AKT_READ_ID"));
    r.close();
    r.setParam(QStringLiteral("ID"), akt.AktId());
    r.open();
    while (r.next()) {
        QVariantMap row;
        readRow(r, row);
        vars.rows.push_back(std::move(row));
    }
    r.close();
    // Depreciation rows get their amounts rounded, revaluation and write-off rows get the
    // component's values added, and the other kinds are posted as stored.
    const int liik = vars.head.value(QStringLiteral("PV_AKTI_LIIK")).toInt();
    if (liik == int(PvAktiLiik::Amort))
        postedAmounts(vars);
    else if (liik == int(PvAktiLiik::Umberhindlus) || liik == int(PvAktiLiik::ArveltMaha))
        currentValues(akt.AktId(), liik, vars);
}

// Adds each column the procedure returns for a row's component under its name with _A appended,
// beside the act's own value, so a description can use both. The rows change only in memory.
void TPvAktKanne::currentValues(int aktId, int liik, Vars& vars) {
    zq::db::Query& q =
        statement(m_quCurrent, QStringLiteral("SELECT * FROM PV_KOMP_SUMMAD(:K, NULL, :A, NULL)"));
    const QStringList& revalued = TdmPvAkt::writtenColumns(PvAktiLiik::Umberhindlus);
    for (QVariantMap& row : vars.rows) {
        q.close();
        q.setParam(QStringLiteral("K"), row.value(QStringLiteral("PV_KOMP_ID")));
        q.setParam(QStringLiteral("A"), aktId);
        q.open();
        // Such a row gets no _A names, and setVariable then reports them as unknown.
        if (!q.next())
            continue;
        QVariantMap current;
        readRow(q, current);
        for (auto it = current.cbegin(); it != current.cend(); ++it)
            row.insert(it.key() + QStringLiteral("_A"), it.value());
        // A revaluation may leave some of its columns null. They take the current value here, so
        // they read as unchanged and not as missing.
        if (liik == int(PvAktiLiik::Umberhindlus))
            for (const QString& c : revalued)
                if (row.value(c).isNull())
                    row.insert(c, current.value(c));
    }
    q.close();
}

// A depreciation act keeps its amounts to four places and the journal takes
// cents: each row posts its own AMORT rounded half away from zero to the
// cent, so that every entry equals its act to the cent whatever the acts
// before it left (an act of 50.9589 posts 50.96; the cents of a running
// total may give 50.95). The description then reads whole cents, which its
// own rounding of the double keeps as they are.
void TPvAktKanne::postedAmounts(Vars& vars) {
    const QString amort = QStringLiteral("AMORT");
    for (QVariantMap& row : vars.rows) {
        // A null AMORT, or one that is no number, counts as zero.
        const zq::Decimal act = zq::Decimal::fromVariant(row.value(amort)).value_or(zq::Decimal());
        row.insert(amort, QVariant::fromValue(act.rescaled(2)));
    }
}

// Looks for the name in the head, then in the head without a leading underscore, then in the
// current row, so a head column wins over a row variable of the same name. True means the name is
// known, not that it has a value: for an empty one var is left untouched, which is why the callers
// also ask IsDefined.
bool TPvAktKanne::setVariable(Vars& vars, zq::autopost::ContInpVar& var) {
    const QString& name = var.name();
    auto assign = [&](const QVariant& v) {
        const QString text = fieldText(v);
        if (text.isEmpty())
            return;
        // The stored type decides, not the look of the text: an account number 0123 held as text
        // keeps its leading zero. A date without a time becomes midnight.
        if (v.userType() == QMetaType::QDate)
            var.SetAsDateTime(QDateTime(v.toDate(), QTime()));
        else if (v.userType() == QMetaType::QDateTime)
            var.SetAsDateTime(v.toDateTime());
        else if (const auto d = zq::Decimal::fromVariant(v); d && v.userType() == qMetaTypeId<zq::Decimal>())
            var.SetAsDouble(d->toDouble());
        else if (v.userType() == QMetaType::Int || v.userType() == QMetaType::LongLong)
            var.SetAsInt(v.toLongLong());
        else
            var.SetAsString(text);
    };
    if (vars.head.contains(name)) {
        assign(vars.head.value(name));
        return true;
    }
    if (name.startsWith(u'_') && name.size() > 1 && vars.head.contains(name.mid(1))) {
        assign(vars.head.value(name.mid(1)));
        return true;
    }
    const QString rowPrefix = kRows + u'_';
    // The check on current refuses row names once the row group has run out, and also when there
    // are no rows, as GetNumVar arranges with headOnly.
    if (name.startsWith(rowPrefix) && name.size() > rowPrefix.size() && vars.current < vars.rows.size()) {
        const QVariantMap& row = vars.rows[vars.current];
        const QString field = name.mid(rowPrefix.size());
        if (row.contains(field)) {
            assign(row.value(field));
            return true;
        }
    }
    return false;
}

// Lets the journal module walk the act's rows and ask for variables. It moves vars.current, which
// setVariable reads, and holds only references, so it must not outlive the posting it was made
// for.
class TPvAktKanne::ActVarSource final : public zq::journal::TKonteeriVarSource {
public:
    ActVarSource(TPvAktKanne& owner, Vars& vars)
        : m_owner(owner)
        , m_vars(vars) {}

    // The header group and the unnamed group run exactly once: true here, then false from
    // NextInGroup. The row group is skipped when the act has no rows, and an unknown group does
    // not run.
    bool FirstInGroup(zq::autopost::ContVarGroup& g) override {
        if (g.Name == kRows) {
            m_vars.current = 0;
            return !m_vars.rows.empty();
        }
        return g.Name.isEmpty() || g.Name == kHeader;
    }
    bool NextInGroup(zq::autopost::ContVarGroup& g) override {
        if (g.Name == kRows)
            return ++m_vars.current < m_vars.rows.size();
        return false;
    }
    void GetContVar(zq::autopost::ContInpVar& v) override { m_owner.setVariable(m_vars, v); }
    // A known name without a value is reported as not found, so a total can tell it from a real
    // zero.
    double GetTotalsVar(const QString& name, bool& found, void*) override {
        zq::autopost::ContInpVar v(name, zq::util::VarData::Double);
        found = m_owner.setVariable(m_vars, v) && v.IsDefined() && !v.IsNull();
        return found ? v.AsDouble() : 0.0;
    }

private:
    TPvAktKanne& m_owner;
    Vars& m_vars;
};

// The common core of posting. The caller must have opened a batch and written the act; any failure
// leaves as an exception, and the caller then undoes the batch or savepoint.
int TPvAktKanne::postWritten(TdmPvAkt& akt, Vars& vars) {
    zq::journal::TdmKanne& k = kanne();
    // A valid entry is emptied and filled again under its number. An act whose entry has no valid
    // version left gets a new entry, just like one never posted. The period check uses the old
    // entry's dates, before anything in it changes.
    const EntryVersion entry = findValidEntry(akt.head().kandeHeadId);
    if (entry.headId > 0)
        m_zq.periodLocks().CheckFinPeriodOpen(entry.dokKuup, entry.kandeKuup);
    // A run posts many acts of one type: its description is read once.
    const QString tehLiik = akt.head().tehLiikKood.trimmed();
    if (tehLiik != m_loadedTehLiik || !k.LoadedContDesc()) {
        // Cleared before loading, so that a load that throws does not leave a name the next act
        // would match, which would post that act by the wrong description.
        m_loadedTehLiik.clear();
        k.LoadTehLiik(tehLiik);
        m_loadedTehLiik = tehLiik;
    }
    k.ParitoluKood = kParitolu;
    readVars(akt, vars);
    ActVarSource source(*this, vars);
    // Declared after source, so it is gone before the object it refers to.
    const zq::journal::TKonteeriVarScope reading(k, source);
    int headId = 0;
    if (entry.headId > 0) {
        if (k.OpenKanne(entry.headId) != 0)
            throw EZQError(k.LastErrorText());
        headId = k.EditKanneEmpty();
    } else {
        headId = k.NewKanne(0);
    }
    // Both calls above return either a head id or, at zero and below, a result code that
    // GetResultText puts into words.
    if (headId <= 0)
        throw EZQError(_("Kannet ei saanud koostada: %1").arg(k.GetResultText(headId)));
    // Run and posted in one: a new entry's rows are then written valid once
    // (the run is always in a batch, so the post commits nothing itself).
    const int posted = k.KonteeriJaKinnita();
    if (posted != 0)
        throw EZQError(k.GetCheckErrorText(posted));
    // This must come before the assignment below: storeKandeHeadId compares the new id with the
    // one in the head and would otherwise find them equal and store nothing.
    storeKandeHeadId(akt, headId);
    akt.head().kandeHeadId = headId;
    return headId;
}

void TPvAktKanne::storeKandeHeadId(TdmPvAkt& akt, int headId) {
    if (headId == akt.head().kandeHeadId)
        return;
    zq::db::Query& u = statement(
        m_quStore, QStringLiteral("UPDATE PV_AKT_HEAD SET KANDE_HEAD_ID = :HEAD_ID WHERE PV_AKT_HEAD_ID = "
                                  ":PV_AKT_HEAD_ID"));
    u.setParam(QStringLiteral("HEAD_ID"), headId);
    u.setParam(QStringLiteral("PV_AKT_HEAD_ID"), akt.AktId());
    u.execute();
    // The act's attachments go with the new version, once each.
    zq::db::Query& a = statement(
        m_quAttach, QStringLiteral("INSERT INTO ATTD_KANNE (ATTD_KANNE_ID, ATTD_DOCUMENT_ID, HEAD_ID) SELECT "
                                   "GEN_ID(GEN_ATTD_KANNE_ID, 1), A.ATTD_DOCUMENT_ID, :HEAD_ID FROM "
                                   "ATTD_PV_AKT A WHERE A.PV_AKT_HEAD_ID = "
                                   ":PV_AKT_HEAD_ID AND NOT EXISTS (SELECT 1 FROM ATTD_KANNE X WHERE "
                                   "X.ATTD_DOCUMENT_ID = A.ATTD_DOCUMENT_ID AND X.HEAD_ID = :HEAD_ID)"));
    a.setParam(QStringLiteral("HEAD_ID"), headId);
    a.setParam(QStringLiteral("PV_AKT_HEAD_ID"), akt.AktId());
    a.execute();
}

// Outside a group the act and its entry get a batch of their own. An exception undoes both and is
// passed on.
void TPvAktKanne::SaveWithEntry(TdmPvAkt& akt) {
    if (m_group) {
        saveInGroup(akt);
        return;
    }
    zq::journal::TdmKanne& k = kanne();
    k.BeginBatch();
    try {
        k.trKanne().ensureStarted();
        akt.writeAll(k.trKanne());
        Vars vars;
        postWritten(akt, vars);
        k.EndBatch(true);
    } catch (...) {
        k.EndBatch(false);
        throw;
    }
    // Runs after the batch has ended and outside the try, so an exception from it cannot end the
    // batch a second time.
    akt.afterSave(akt.AktId());
}

void TPvAktKanne::saveInGroup(TdmPvAkt& akt) {
    zq::journal::TdmKanne& k = kanne();
    zq::db::Transaction& tr = k.trKanne();
    // The act and its entry stand or fall together; the group's earlier acts stay.
    zq::db::SavepointScope savepoint(tr);
    try {
        akt.writeAll(tr);
        Vars vars;
        postWritten(akt, vars);
        // Closing the entry while the savepoint still holds lets a failed close undo this act
        // alone, and leaves no entry open for the next one.
        if (k.CloseKanne(false) != 0)
            throw EZQError(k.LastErrorText());
        savepoint.release();
    } catch (...) {
        // The savepoint was made outside the try, so the journal module drops its open entry first
        // and the savepoint ends after that.
        k.DiscardKanne();
        throw;
    }
    // Counts acts saved but not yet committed; CommitGroup does nothing while it is zero.
    ++m_pending;
    akt.afterSave(akt.AktId());
}

// Groups do not nest: a second call changes nothing, and a single EndGroup ends the group.
void TPvAktKanne::BeginGroup() {
    if (m_group)
        return;
    kanne().BeginBatch();
    m_group = true;
    m_pending = 0;
}

void TPvAktKanne::CommitGroup() {
    if (!m_group || m_pending == 0)
        return;
    zq::journal::TdmKanne& k = kanne();
    // The batch's end closes the open entry and commits; the group goes on.
    m_pending = 0;
    // The result is kept until a new batch has begun, so the group is still open when the error is
    // thrown.
    const int closed = k.EndBatch(true);
    k.BeginBatch();
    if (closed != 0)
        throw EZQError(k.LastErrorText());
}

void TPvAktKanne::EndGroup() {
    if (!m_group)
        return;
    // Cleared before the batch ends, so even a failed ending leaves the bridge outside a group.
    m_group = false;
    m_pending = 0;
    if (kanne().EndBatch(true) != 0)
        throw EZQError(kanne().LastErrorText());
}

// Errors of the posting come back as false, with the text in errorText or, when that is null, in a
// message box. The prefix is added only in the message box.
bool TPvAktKanne::KonteeriAkt(TdmPvAkt& akt, QString* errorText) {
    auto fail = [&](const QString& text, bool prefix) {
        if (errorText)
            *errorText = text;
        else
            zq::util::getUserDialogs().ShowMessage(zq::util::MessageKind::Error,
                                                   prefix ? _("Viga: ") + text : text, _("Viga"));
        return false;
    };
    // Posting reads the stored act, so changes not yet saved would be missing from the entry.
    if (akt.GetState() != TPvAktState::Saved)
        return fail(_("Sobimatu akti seisund!"), false);
    // A failed posting rolls its transaction back: the acts of an open group
    // are committed before.
    const bool group = m_group;
    if (group)
        EndGroup();
    // Reopens the caller's group on each way out, after a failed posting as well as a good one.
    struct Regroup {
        TPvAktKanne& bridge;
        bool on;
        ~Regroup() {
            if (on)
                bridge.BeginGroup();
        }
    } regroup{*this, group};
    zq::journal::TdmKanne& k = kanne();
    k.BeginBatch();
    try {
        k.trKanne().ensureStarted();
        Vars vars;
        postWritten(akt, vars);
        k.EndBatch(true);
    } catch (const EZQError& e) {
        k.EndBatch(false);
        return fail(e.message(), true);
    } catch (const std::exception& e) {
        k.EndBatch(false);
        return fail(QString::fromUtf8(e.what()), true);
    }
    akt.afterSave(akt.AktId());
    return true;
}

// True means that no valid newest version remains. Unlike findValidEntry it looks at the newest
// version of any state: with 100 at STATE 0 and 130 at STATE 1 nothing is deleted and the answer
// is true. The act's own KANDE_HEAD_ID is not changed here.
bool TPvAktKanne::KustutaKanne(TdmPvAkt& akt) {
    const int kandeHeadId = akt.head().kandeHeadId;
    if (kandeHeadId <= 0)
        return true;
    zq::db::Transaction& tr = kanne().trKanne();
    const bool own = !tr.isActive();
    tr.ensureStarted();
    try {
        // The newest version of the entry number over all states.
        zq::db::Query q(tr, QStringLiteral("SELECT V.HEAD_ID, V.STATE FROM KANDE_HEAD H JOIN KANDE_HEAD V ON "
                                           "V.KANDE_NR = H.KANDE_NR WHERE H.HEAD_ID = :HEAD_ID ORDER BY "
                                           "V.HEAD_ID DESC"));
        q.setParam(QStringLiteral("HEAD_ID"), kandeHeadId);
        q.open();
        if (!q.next() || q.value(1).toInt() != 0) {
            q.close();
            if (own)
                tr.commit();
            return true;
        }
        const int newest = q.value(0).toInt();
        q.close();
        zq::db::Query d(tr, QStringLiteral("SELECT DELETE_RESULT FROM KUSTUTA_KANNE(:HEAD_ID)"));
        d.setParam(QStringLiteral("HEAD_ID"), newest);
        d.open();
        // No row from the procedure counts as a failure, as does any result other than 0.
        const int result = d.next() ? d.value(0).toInt() : -1;
        d.close();
        if (own)
            tr.commit();
        return result == 0;
    } catch (...) {
        // In a transaction started by the caller, rolling back is left to the caller, who learns
        // of the failure only from the false.
        if (own && tr.isActive())
            tr.rollback();
        return false;
    }
}

// Reads the act anew for a single variable. A row name gives the value of the first row, or is not
// found when headOnly has cleared the rows; found tells a missing value from a zero.
double TPvAktKanne::GetNumVar(TdmPvAkt& akt, const QString& name, bool& found, bool headOnly) {
    found = false;
    Vars vars;
    zq::db::Transaction& tr = kanne().trKanne();
    const bool own = !tr.isActive();
    tr.ensureStarted();
    readVars(akt, vars);
    if (headOnly)
        vars.rows.clear();
    zq::autopost::ContInpVar v(name, zq::util::VarData::Double);
    found = setVariable(vars, v) && v.IsDefined() && !v.IsNull();
    if (own)
        tr.commit();
    return found ? v.AsDouble() : 0.0;
}

} // namespace zq::assets
