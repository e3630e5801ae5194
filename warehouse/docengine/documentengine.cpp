/*
 * Joins a document and its ledger entry into one unit of work. The engine owns an EngineJournal
 * and both use the journal's transaction, so a commit or rollback takes document and entry
 * together. What the journal asks goes through EngineJournal to the engine, where a concrete
 * document may answer by an override; the engine's own versions lead back to the TdmKanneDesktop
 * code. The later methods close, create, edit, cancel and delete a document through stored
 * procedures and keep m_openId and m_entryOpen in step with what is open. Refusals come back as
 * codes or recorded problems, while a failure that undoes a whole step is thrown.
 */
#include "warehouse/docengine/documentengine.h"

#include "core/db/field.h"
#include "core/db/query.h"
#include "core/db/querydataset.h"
#include "core/db/transaction.h"
#include "core/db/transaction_scope.h"
#include "core/util/error.h"
#include "core/util/exception_report.h"
#include "core/util/user_dialogs.h"
#include "ledger/autopost/contdescloader.h"
#include "ledger/journal/kanne_reskanne.h"
#include "ledger/maindata/zqmaindata.h"
#include "ui/framework/lookup_request.h"
#include "ui/lookup/otsija.h"

#include <QScopedValueRollback>

#include <optional>

using zq::db::Query;
using zq::util::EZQError;

namespace zq::docengine {

// The journal module of one document engine: what the journal asks the
// document goes to the engine while the engine lives, and to the journal's
// own answers once the engine lets go of it.
class EngineJournal final : public zq::posting::TdmKanneDesktop {
public:
    // DocumentEngine passes itself in while it is still being constructed, so only the address is
    // stored here and nothing is asked of the host yet.
    EngineJournal(PostingHost& host, zq::ledger::TdmZQMainData& dmZQMainData, zq::lookup::TdmOtsija& dmOtsija)
        : TdmKanneDesktop(dmZQMainData, dmOtsija)
        , m_host(&host) {}

    // The engine is going: nothing more is asked of it.
    void release() { m_host = nullptr; }

    // A document's entry never asks whether to keep an unbalanced entry:
    // the confirm refuses it.
    int ConfirmUnbalanced() override { return -15; }
    // The cash flow has a code of its own, -17 against -15, so the two refusals can be told apart.
    int ConfirmCashFlowUnbalanced() override { return -17; }

    // This and the overrides below share one pattern: ask the host if there is one, else the base
    // class. The base call is written with its class name because a plain call would be virtual
    // and come back to this override without end.
    QString GetTehLiikKood() override {
        if (m_host)
            return m_host->GetTehLiikKood();
        return TdmKanneDesktop::GetTehLiikKood();
    }
    QDate GetDateOrToday(const QDate& date) override {
        if (m_host)
            return m_host->GetDateOrToday(date);
        return TdmKanneDesktop::GetDateOrToday(date);
    }
    void ReportProblem(const QString& message, int okFlag) override {
        if (m_host)
            m_host->ReportProblem(message, okFlag);
        else
            TdmKanneDesktop::ReportProblem(message, okFlag);
    }
    // Shows the full round: the journal's virtual call arrives here, goes to the host, and
    // DocumentEngine::ReadResData calls the TdmKanneDesktop version by name. A document that
    // overrides the engine's method steps in at the middle of that path.
    bool ReadResData(TReskDataStruct& data) override {
        if (m_host)
            return m_host->ReadResData(data);
        return TdmKanneDesktop::ReadResData(data);
    }
    void SetResRowIds(int volgId, int laekId) override {
        if (m_host)
            m_host->SetResRowIds(volgId, laekId);
        else
            TdmKanneDesktop::SetResRowIds(volgId, laekId);
    }
    int GetTehingId() override {
        if (m_host)
            return m_host->GetTehingId();
        return TdmKanneDesktop::GetTehingId();
    }
    zq::Decimal GetDokSumma() override {
        if (m_host)
            return m_host->GetDokSumma();
        return TdmKanneDesktop::GetDokSumma();
    }
    void CheckDocPeriodLock() override {
        if (m_host)
            m_host->CheckDocPeriodLock();
        else
            TdmKanneDesktop::CheckDocPeriodLock();
    }
    bool DefersCommit() override {
        if (m_host)
            return m_host->DefersCommit();
        return TdmKanneDesktop::DefersCommit();
    }
    void StampRecalculated() override {
        if (m_host)
            m_host->StampRecalculated();
        else
            TdmKanneDesktop::StampRecalculated();
    }
    void ShowInventuurisTeade(const QString& artId, qint64 laduId) override {
        if (m_host)
            m_host->ShowInventuurisTeade(artId, laduId);
        else
            TdmKanneDesktop::ShowInventuurisTeade(artId, laduId);
    }
    QString GetResultText(int code) override {
        if (m_host)
            return m_host->GetResultText(code);
        return TdmKanneDesktop::GetResultText(code);
    }
    void BeginEdit() override {
        if (m_host)
            m_host->BeginEdit();
        else
            TdmKanneDesktop::BeginEdit();
    }
    void EndEdit() override {
        if (m_host)
            m_host->EndEdit();
        else
            TdmKanneDesktop::EndEdit();
    }
    int StartEdit() override {
        if (m_host)
            return m_host->StartEdit();
        return TdmKanneDesktop::StartEdit();
    }
    void Save() override {
        if (m_host)
            m_host->Save();
        else
            TdmKanneDesktop::Save();
    }
    void Cancel() override {
        if (m_host)
            m_host->Cancel();
        else
            TdmKanneDesktop::Cancel();
    }
    void ShowWarning(const QString& text) override {
        if (m_host)
            m_host->ShowWarning(text);
        else
            TdmKanneDesktop::ShowWarning(text);
    }
    int GetRowLepingId() override {
        if (m_host)
            return m_host->GetRowLepingId();
        return TdmKanneDesktop::GetRowLepingId();
    }
    zq::db::DataSet* GetDataSetByName(const QString& tableName) override {
        if (m_host)
            return m_host->GetDataSetByName(tableName);
        return TdmKanneDesktop::GetDataSetByName(tableName);
    }
    bool FirstInGroup(zq::autopost::ContVarGroup& group) override {
        if (m_host)
            return m_host->FirstInGroup(group);
        return TdmKanneDesktop::FirstInGroup(group);
    }
    bool NextInGroup(zq::autopost::ContVarGroup& group) override {
        if (m_host)
            return m_host->NextInGroup(group);
        return TdmKanneDesktop::NextInGroup(group);
    }
    void GetContVar(zq::autopost::ContInpVar& var) override {
        if (m_host)
            m_host->GetContVar(var);
        else
            TdmKanneDesktop::GetContVar(var);
    }
    // The found flag and extra are handed on as they came, so whoever answers, host or base,
    // writes straight into the caller's variable.
    double GetTotalsVar(const QString& name, bool& found, void* extra) override {
        if (m_host)
            return m_host->GetTotalsVar(name, found, extra);
        return TdmKanneDesktop::GetTotalsVar(name, found, extra);
    }
    bool UsesSummaMuutuja(const QString& formula, const QString& field) override {
        if (m_host)
            return m_host->UsesSummaMuutuja(formula, field);
        return TdmKanneDesktop::UsesSummaMuutuja(formula, field);
    }
    zq::util::VarData EvalExpression(const QString& text, int type) override {
        if (m_host)
            return m_host->EvalExpression(text, type);
        return TdmKanneDesktop::EvalExpression(text, type);
    }
    QString GetSnNum() override {
        if (m_host)
            return m_host->GetSnNum();
        return TdmKanneDesktop::GetSnNum();
    }
    QDate GetMaksustamisKuup(const QDate& date) override {
        if (m_host)
            return m_host->GetMaksustamisKuup(date);
        return TdmKanneDesktop::GetMaksustamisKuup(date);
    }
    zq::db::Field* GetAlusdokIdField() override {
        if (m_host)
            return m_host->GetAlusdokIdField();
        return TdmKanneDesktop::GetAlusdokIdField();
    }
    zq::db::Field* GetAlusdokKlassField() override {
        if (m_host)
            return m_host->GetAlusdokKlassField();
        return TdmKanneDesktop::GetAlusdokKlassField();
    }
    void SetKandeHeadId(int headId, int kandeNr) override {
        if (m_host)
            m_host->SetKandeHeadId(headId, kandeNr);
        else
            TdmKanneDesktop::SetKandeHeadId(headId, kandeNr);
    }

    using TdmKanneDesktop::preparedQuery;
    using TdmKanneDesktop::RememberDokTyyp;
    using TdmKanneDesktop::updateSqlAttached;

private:
    // Not owned, as the engine owns this object. Null after release(), which is why every
    // forwarder tests it.
    PostingHost* m_host;
};

// A NULL field reads as 0, the value that entryToEdit and deleteThroughProcedure take to mean that
// no entry is linked.
int idOf(const zq::db::DataSet& ds, const char* name) {
    const zq::db::Field& f = ds.fieldByName(QLatin1String(name));
    return f.isNull() ? 0 : f.asInteger();
}

DocumentEngine::DocumentEngine(const DocumentKind& kind, zq::ledger::TdmZQMainData& dmZQMainData,
                               zq::lookup::TdmOtsija& dmOtsija, QObject* owner)
    : QObject(owner)
    , m_kind(kind)
    , m_journal(std::make_unique<EngineJournal>(*this, dmZQMainData, dmOtsija)) {}

// The parts of a derived document are already destroyed when this runs. Letting go of the host
// first means that whatever the journal still asks while it closes is answered by TdmKanneDesktop
// and not by a half-destroyed engine.
DocumentEngine::~DocumentEngine() {
    m_journal->release();
    m_journal.reset();
}

zq::posting::TdmKanneDesktop& DocumentEngine::journal() const {
    return *m_journal;
}

// The one transaction of the document and its entry. A rollback made for the entry therefore takes
// the document's uncommitted changes with it, which openLinkedEntry, cancelThroughProcedure and
// deleteThroughProcedure all have to reckon with.
zq::db::Transaction& DocumentEngine::trKanne() const {
    return m_journal->trKanne();
}

zq::ledger::TdmZQMainData& DocumentEngine::dmZQMainData() const {
    return m_journal->dmZQMainData();
}

zq::lookup::TdmOtsija& DocumentEngine::dmOtsija() const {
    return m_journal->dmOtsija();
}

zq::journal::TKanneCaches& DocumentEngine::Caches() const {
    return m_journal->Caches();
}

zq::journal::TKanneLookups& DocumentEngine::Lookups() const {
    return m_journal->Lookups();
}

bool DocumentEngine::updateSqlAttached() const {
    return m_journal->updateSqlAttached();
}

void DocumentEngine::RememberDokTyyp(const QString& dokTyyp, int dokNr) {
    m_journal->RememberDokTyyp(dokTyyp, dokNr);
}

zq::db::Query& DocumentEngine::preparedQuery(const QString& sql) {
    return m_journal->preparedQuery(sql);
}

// The engine's default answer, like those that follow. Naming TdmKanneDesktop skips the virtual
// override in EngineJournal, which would send the call back here and recurse without end.
bool DocumentEngine::ReadResData(TReskDataStruct& data) {
    return m_journal->TdmKanneDesktop::ReadResData(data);
}

void DocumentEngine::SetResRowIds(int volgId, int laekId) {
    m_journal->TdmKanneDesktop::SetResRowIds(volgId, laekId);
}

int DocumentEngine::GetTehingId() {
    return m_journal->TdmKanneDesktop::GetTehingId();
}

zq::Decimal DocumentEngine::GetDokSumma() {
    return m_journal->TdmKanneDesktop::GetDokSumma();
}

void DocumentEngine::CheckDocPeriodLock() {
    m_journal->TdmKanneDesktop::CheckDocPeriodLock();
}

bool DocumentEngine::DefersCommit() {
    return m_journal->TdmKanneDesktop::DefersCommit();
}

void DocumentEngine::StampRecalculated() {
    m_journal->TdmKanneDesktop::StampRecalculated();
}

void DocumentEngine::ShowInventuurisTeade(const QString& artId, qint64 laduId) {
    m_journal->TdmKanneDesktop::ShowInventuurisTeade(artId, laduId);
}

QString DocumentEngine::GetResultText(int code) {
    return m_journal->TdmKanneDesktop::GetResultText(code);
}

void DocumentEngine::BeginEdit() {
    m_journal->TdmKanneDesktop::BeginEdit();
}

void DocumentEngine::EndEdit() {
    m_journal->TdmKanneDesktop::EndEdit();
}

int DocumentEngine::StartEdit() {
    return m_journal->TdmKanneDesktop::StartEdit();
}

void DocumentEngine::Save() {
    m_journal->TdmKanneDesktop::Save();
}

void DocumentEngine::Cancel() {
    m_journal->TdmKanneDesktop::Cancel();
}

void DocumentEngine::ShowWarning(const QString& text) {
    m_journal->TdmKanneDesktop::ShowWarning(text);
}

int DocumentEngine::GetRowLepingId() {
    return m_journal->TdmKanneDesktop::GetRowLepingId();
}

zq::db::DataSet* DocumentEngine::GetDataSetByName(const QString& tableName) {
    return m_journal->TdmKanneDesktop::GetDataSetByName(tableName);
}

bool DocumentEngine::FirstInGroup(zq::autopost::ContVarGroup& group) {
    return m_journal->TdmKanneDesktop::FirstInGroup(group);
}

bool DocumentEngine::NextInGroup(zq::autopost::ContVarGroup& group) {
    return m_journal->TdmKanneDesktop::NextInGroup(group);
}

void DocumentEngine::GetContVar(zq::autopost::ContInpVar& var) {
    m_journal->TdmKanneDesktop::GetContVar(var);
}

double DocumentEngine::GetTotalsVar(const QString& name, bool& found, void* extra) {
    return m_journal->TdmKanneDesktop::GetTotalsVar(name, found, extra);
}

bool DocumentEngine::UsesSummaMuutuja(const QString& formula, const QString& field) {
    return m_journal->TdmKanneDesktop::UsesSummaMuutuja(formula, field);
}

zq::util::VarData DocumentEngine::EvalExpression(const QString& text, int type) {
    return m_journal->TdmKanneDesktop::EvalExpression(text, type);
}

QString DocumentEngine::GetSnNum() {
    return m_journal->TdmKanneDesktop::GetSnNum();
}

QDate DocumentEngine::GetMaksustamisKuup(const QDate& date) {
    return m_journal->TdmKanneDesktop::GetMaksustamisKuup(date);
}

zq::db::Field* DocumentEngine::GetAlusdokIdField() {
    return m_journal->TdmKanneDesktop::GetAlusdokIdField();
}

zq::db::Field* DocumentEngine::GetAlusdokKlassField() {
    return m_journal->TdmKanneDesktop::GetAlusdokKlassField();
}

void DocumentEngine::SetKandeHeadId(int headId, int kandeNr) {
    m_journal->TdmKanneDesktop::SetKandeHeadId(headId, kandeNr);
}

// Needs all three: an id alone is not enough, since the head dataset can be closed or have no row
// while m_openId is still set. Code that reads head fields asks this first.
bool DocumentEngine::documentOpen() const {
    zq::db::QueryDataSet& head = headDataSet();
    return m_openId != 0 && head.isActive() && !head.isEmpty();
}

// Acts only on an open document whose STATE is 0; otherwise it returns without touching the
// transaction. The retaining commit stores the sub-ledger row and keeps the transaction going, so
// the open datasets stay usable.
void DocumentEngine::KannaReskontrasseNaita() {
    if (!documentOpen() || headDataSet().value(QStringLiteral("STATE")).toInt() != 0)
        return;
    zq::db::Transaction& tr = trKanne();
    tr.ensureStarted();
    m_journal->Resk().WriteResData(true);
    tr.commitRetaining();
}

// A null desc makes the journal forget its description. The pointer itself is kept in m_contDesc,
// so the description has to live as long as it is selected. konteeriKohe is stored in either case,
// but linkEntryAtOnce acts on it only together with a description.
void DocumentEngine::selectPostingDesc(zq::autopost::ContDesc* desc, bool konteeriKohe) {
    m_contDesc = desc;
    if (m_contDesc)
        m_journal->contDescLoader().SetDescription(m_contDesc, false);
    else
        m_journal->ForgetContDesc();
    m_konteeriKohe = konteeriKohe;
}

// Runs a procedure that answers with a row and returns the named column of the first one. No row
// gives -5, so callers that test for a negative or non-zero value treat it as a refusal; a NULL
// column gives 0. The query is closed before the parameters are set and again after reading, so
// the same prepared query can be used for the next call.
int DocumentEngine::runProc(Query& query, const QVariantMap& params, const QString& result) {
    query.close();
    for (auto it = params.begin(); it != params.end(); ++it)
        query.setParam(it.key(), it.value());
    query.open();
    const int value = query.next() ? query.value(result).toInt() : -5;
    query.close();
    return value;
}

int DocumentEngine::findKandeHeadById(int headId, bool validOnly) {
    return dmOtsija().FindKandeHeadByID(headId, {}, validOnly);
}

// Returns 0 also when no entry is found: the document then opens without one, and the gap is
// reported only in a state that can be edited. A valid document looks for a valid entry only. Any
// other return value means that the entry could not be opened and the document has been closed
// with it.
int DocumentEngine::openLinkedEntry(int kandeId, int state) {
    const int found = findKandeHeadById(kandeId, state == int(DokState::Kehtiv));
    if (found <= 0) {
        if (editableState(state))
            ReportProblem(QStringLiteral("Seotud kanne puudu"), 0);
        m_entryOpen = false;
        m_entryDiffers = false;
        return 0;
    }
    // The search may answer with another id than the stored link. With a link to 120 and 134
    // found, 134 is opened and the flag records the difference.
    m_entryDiffers = found != kandeId;
    const int opened = m_journal->OpenKanne(found);
    if (opened != 0) {
        // Reported before the datasets are closed, because ReportProblem takes the document's id,
        // number and types from the open head row.
        ReportProblem(QStringLiteral("Ei saanud kannet avada"), 0);
        closeDocumentDatasets();
        trKanne().rollback();
        m_openId = 0;
        m_entryOpen = false;
        return opened;
    }
    m_entryOpen = true;
    return 0;
}

// Belongs in a catch block, as it reports the exception being handled. It leaves nothing half
// open: datasets closed, transaction rolled back, m_openId at 0, and the code returned for the
// caller to pass on.
int DocumentEngine::openFailed() {
    zq::util::reportCurrentException();
    closeDocumentDatasets();
    zq::db::Transaction& tr = trKanne();
    if (tr.isActive())
        tr.rollback();
    m_openId = 0;
    return int(DokResult::OpenFailed);
}

// Closes the document first and its entry second. If the document's part throws, m_openId and
// m_entryOpen stay as they were and the entry is not touched, so callers must not go on to open
// another document after a non-zero result.
int DocumentEngine::CloseDok() {
    if (m_openId != 0) {
        documentClosing();
        try {
            // Pending edits are applied while the datasets are still open, and the commit comes
            // last so that it includes them.
            applyPending();
            closeDocumentDatasets();
            if (trKanne().isActive())
                trKanne().commit();
        } catch (...) {
            zq::util::reportCurrentException();
            return int(DokResult::CloseFailed);
        }
        m_openId = 0;
        documentClosed();
    }
    // The flag is cleared before the close, so it is down even when CloseKanne fails.
    const bool entry = m_entryOpen;
    m_entryOpen = false;
    // The journal can hold an entry the engine does not count as linked, for instance after
    // linkEntryAtOnce has cleared the flag. HeadId other than 0 gets that one closed as well.
    if (!entry && m_journal->HeadId() == 0)
        return 0;
    // The entry's close catches its failure itself: shown here like the
    // document's own.
    const int closed = m_journal->CloseKanne(true);
    if (closed != 0)
        zq::util::getUserDialogs().Error(m_journal->FailureText(closed), QStringLiteral("Viga"));
    return closed;
}

// Creates the head through the given procedure and tells the caller whether the transaction was
// started here. With commitWhenOwn false, or with a transaction that was already running, the
// commit is left to the caller.
DocumentEngine::Created DocumentEngine::createThroughProcedure(Query& uus, int perekondId,
                                                               bool commitWhenOwn) {
    zq::db::Transaction& tr = trKanne();
    Created created;
    // Has to be read before ensureStarted, after which the transaction is active in every case.
    created.own = !tr.isActive();
    tr.ensureStarted();
    try {
        // The procedure gives the document its number (DOK_NR 0: the next
        // one of the type).
        created.id =
            runProc(uus,
                    {{QStringLiteral("DOK_NR"), 0},
                     {QStringLiteral("DOK_TYYP_KOOD"), m_dokTyypKood},
                     {QStringLiteral("DOK_PEREKOND_ID"), perekondId > 0 ? QVariant(perekondId) : QVariant()},
                     {QStringLiteral("TEH_LIIK_KOOD"), m_tehLiikKood}},
                    m_kind.headIdColumn);
        if (created.own && commitWhenOwn)
            tr.commitRetaining();
    } catch (...) {
        // A reader has no right to the procedure: the database refuses.
        zq::util::reportCurrentException();
        // The rollback covers the whole transaction, also one the caller had started, so earlier
        // uncommitted work in it is gone too.
        if (tr.isActive())
            tr.rollback();
        return Created{};
    }
    // Says only that the call went through. The id still has to be checked, as a procedure that
    // returned no row leaves -5 in it.
    created.ok = true;
    return created;
}

// Finds the valid entry to edit for a link. A link below 1 means there is none and gives 0 without
// a report; a link whose entry is missing or not valid is reported, and the search's result of 0
// or less is returned.
int DocumentEngine::entryToEdit(int kandeId) {
    m_entryDiffers = false;
    if (kandeId < 1)
        return 0;
    const int found = findKandeHeadById(kandeId, true);
    if (found > 0)
        m_entryDiffers = found != kandeId;
    else
        ReportProblem(QStringLiteral("Seotud kanne puudu / vales seisus"), 0);
    return found;
}

// Lets the procedure make the version to edit, then opens that one in edit mode. If NEW_ID is 812,
// document 812 is opened and 812 returned. If it is negative, or -5 for no row, the old document
// is opened again and the negative code returned.
int DocumentEngine::editThroughProcedure(int oldId, Query& edit, const QVariantMap& params) {
    if (CloseDok() != 0)
        return int(DokResult::EditOpenFailed);
    trKanne().ensureStarted();
    const int newId = runProc(edit, params, QStringLiteral("NEW_ID"));
    // Committed for a refusal too, so that either way the document is opened after the procedure's
    // transaction has ended.
    trKanne().commit();
    if (newId < 0) {
        // The refusal is the answer; an old version that cannot be opened
        // again has been shown by the opening and does not replace it.
        OpenDok(oldId);
        return newId;
    }
    if (OpenDok(newId) != 0)
        return int(DokResult::EditOpenFailed);
    BeginEdit();
    return newId;
}

// Returns the id of the editable copy, or 0 after reporting why there is none. The entry is opened
// only if the journal does not hold it already.
int DocumentEngine::editLinkedEntry(int found) {
    if (m_journal->HeadId() != found && m_journal->OpenKanne(found) != 0) {
        m_entryOpen = false;
        ReportProblem(QStringLiteral("Ei saanud kannet avada"), 0);
        return 0;
    }
    // An entry open but not copied stays linked: the confirm then fails on
    // it and says so.
    m_entryOpen = true;
    const int copy = m_journal->EditKanneEmpty();
    if (copy > 0)
        return copy;
    ReportProblem(QStringLiteral("Seotud kannet ei saanud muuta: ") + m_journal->FailureText(copy), 0);
    return 0;
}

// Makes a new entry for the document only when a posting description is selected and immediate
// posting was asked for. Without both, the document counts as having no open entry. The link is
// written to the head as soon as NewKanne gives an id above 0.
void DocumentEngine::linkEntryAtOnce() {
    if (!m_contDesc || !m_konteeriKohe) {
        m_entryOpen = false;
        return;
    }
    const int kanne = m_journal->NewKanne(0);
    if (kanne > 0) {
        writeEntryLink(kanne);
        m_entryOpen = true;
    }
}

// Stores the link through the head dataset without a commit, so it stands or falls with the
// document's transaction.
void DocumentEngine::writeEntryLink(int kandeHeadId) {
    zq::db::QueryDataSet& head = headDataSet();
    head.edit();
    head.setValue(QStringLiteral("KANDE_HEAD_ID"), kandeHeadId);
    head.post();
}

// Rebuilds the entry from the document and then posts it, in that order, so the check sees the
// current rows. It returns false with the reason in m_lastPostError for a refusal and for an
// exception alike, so no exception leaves this method. The catch for EZQError comes first to use
// its own message text.
bool DocumentEngine::postEntry() {
    try {
        beforeEntryRebuilt();
        m_journal->Konteeri(false);
        const int result = m_journal->PostKanne(false);
        if (result != 0) {
            m_lastPostError = m_journal->GetCheckErrorText(result);
            return false;
        }
        return true;
    } catch (const EZQError& e) {
        m_lastPostError = e.message();
    } catch (const std::exception& e) {
        m_lastPostError = QString::fromUtf8(e.what());
    } catch (...) {
        m_lastPostError = QStringLiteral("Tundmatu viga");
    }
    return false;
}

// Drops unposted edits and reads the entry from the database again. The rows are cancelled before
// the head they belong to. The head is refreshed in place, while the rows are closed and reopened
// because rows may have been added or removed, not just changed.
void DocumentEngine::reloadEntryAsStored() {
    zq::db::QueryDataSet& head = m_journal->quKandeHead();
    zq::db::QueryDataSet& rows = m_journal->quKandeRead();
    if (rows.isEditing())
        rows.cancel();
    if (head.isEditing())
        head.cancel();
    if (head.isActive() && !head.isEmpty())
        head.refresh();
    if (rows.isActive()) {
        rows.close();
        rows.open();
    }
}

DocumentEngine::Cancelled DocumentEngine::cancelThroughProcedure(Query& cancel) {
    // Must come first: CloseDok applies pending edits, and without this the edits being abandoned
    // would be written at the end.
    dropPending();
    trKanne().ensureStarted();
    Cancelled done;
    // The answer is the version before this one, handed back for the caller to open; nothing is
    // opened here. Nothing is committed yet either, so a failure with the entry below can still
    // undo it.
    done.prevId = runProc(cancel, {{m_kind.headIdColumn, m_openId}}, QStringLiteral("PREV_ID"));
    if (m_entryOpen) {
        // A linked entry whose cancel failed (its opening of the earlier
        // version rolls trKanne back, the document's cancel with it) is
        // thrown like an error of the procedure, the document as it was.
        const int entry = m_journal->CancelKanne(false);
        if (!zq::journal::cancelDone(entry))
            undoAndThrow(QStringLiteral("Seotud kannet ei saanud tühistada: ") +
                         m_journal->FailureText(entry));
        m_entryOpen = false;
    }
    // A close that failed has been shown; the earlier version is not opened
    // over the one that stays.
    if (CloseDok() != 0)
        done.failure = int(DokResult::CloseFailed);
    return done;
}

// Takes document and entry back to what is stored and always ends by throwing, so the code after a
// call to it does not run. The order matters: the entry is discarded before the rollback, and the
// document is opened again only after it, when it reads stored data.
void DocumentEngine::undoAndThrow(const QString& why) {
    m_journal->DiscardKanne();
    if (trKanne().isActive())
        trKanne().rollback();
    m_entryOpen = false;
    // The document is shown as it is stored; an opening that fails has
    // been shown by itself.
    if (m_openId != 0)
        OpenDok(m_openId);
    throw EZQError(why);
}

// Returns 0 when the document is gone, the procedure's own code when it refuses, and CloseFailed
// when the closing commit fails. A refusal, or -5 for no row, returns before the sub-ledger and
// the entry are touched and leaves the document open.
int DocumentEngine::deleteThroughProcedure(Query& kustuta, int kandeId) {
    trKanne().ensureStarted();
    const int result =
        runProc(kustuta, {{QStringLiteral("HEAD_ID"), m_openId}}, QStringLiteral("DELETE_RESULT"));
    if (result != 0)
        return result;
    // The document's debt or payment leaves the sub-ledger once the document
    // may go: a refused deletion keeps its row.
    m_journal->Resk().DeleteResData();
    if (kandeId != 0) {
        // The search is not limited to valid entries, so one in another state is found and deleted
        // as well.
        const int current = findKandeHeadById(kandeId, false);
        // An entry that cannot be opened (the opening rolls trKanne back,
        // the document's deletion with it) or whose deletion cannot be
        // committed is thrown like an error of the delete procedure, with
        // nothing of the deletion kept and the document open as it was. A
        // refusal of the entry procedure (an entry deleted or reversed
        // already) leaves that entry as it is, and the document goes.
        if (current > 0) {
            // An entry the journal already holds is not opened a second time. When the opening
            // fails, deleted stays 0, and the message below uses the opening's code.
            const int opened = m_journal->HeadId() == current ? 0 : m_journal->OpenKanne(current);
            const int deleted = opened == 0 ? m_journal->DeleteKanne() : 0;
            if (opened != 0 || deleted == int(zq::journal::KanneResult::CloseFailed))
                undoAndThrow(QStringLiteral("Seotud kannet ei saanud kustutada: ") +
                             m_journal->FailureText(opened != 0 ? opened : deleted));
        }
    }
    m_entryOpen = false;
    // The deletion is committed by the close; a close that failed has been
    // shown and is the answer.
    return CloseDok() == 0 ? 0 : int(DokResult::CloseFailed);
}

// Takes the first valid date of three: the one given, the open document's DOK_KUUP, today. An
// invalid date with a document dated 5 March gives 5 March; with no document open it gives the
// current day.
QDate DocumentEngine::GetDateOrToday(const QDate& date) {
    if (date.isValid())
        return date;
    if (documentOpen()) {
        const QDate dok = headDataSet().fieldByName(QStringLiteral("DOK_KUUP")).asDate();
        if (dok.isValid())
            return dok;
    }
    return QDate::currentDate();
}

// Turns typed text into a currency code. Typing "eur " gives EUR, which is set if it has a name; a
// code without one opens the lookup with the text as typed. Empty text clears the field, and an
// empty answer from the lookup leaves it as it was.
void DocumentEngine::setCurrencyText(zq::db::Field& field, const QString& text, bool& guard) {
    if (guard)
        return;
    const QString typed = text.trimmed();
    if (typed.isEmpty()) {
        field.clear();
        return;
    }
    // The lookup and the field's own change can lead back here for the same field. The guard makes
    // such a call return at once, and the rollback object resets it on every way out, an exception
    // included.
    const QScopedValueRollback<bool> scope(guard, true);
    QString kood = typed.toUpper();
    if (dmZQMainData().GetValuutaNimi(kood).isEmpty()) {
        zq::ui::LookupRequest request;
        request.kind = 4;
        request.searchText = typed;
        request.transaction = &trKanne();
        kood = dmOtsija().LookupByKind(request).trimmed();
    }
    // An unchanged code is not written again, which would mark the record as modified for nothing.
    if (!kood.isEmpty() && kood != field.asString().trimmed())
        field.setAsString(kood);
}

// Tries the typed text as code or id, then as full name, then in the lookup; the first step with a
// non-empty answer ends the search. The lookup's answer may be empty, so the caller has to expect
// an empty id.
QString DocumentEngine::partnerIdOfText(const QString& typed, const UniqueId& unique) {
    bool isNumber = false;
    const int asId = typed.toInt(&isNumber);
    // Text that is not a number binds ID as NULL, and comparing PART_ID with NULL matches nothing.
    // UNION removes duplicates, so a partner whose code and id are both 12 counts once. The text
    // is cut to 50 characters to fit the CAST.
    QString id = unique(QStringLiteral("SELECT PART_ID FROM PARTNER WHERE UPPER(KOOD) = UPPER(CAST(:KOOD AS "
                                       "VARCHAR(50))) UNION SELECT PART_ID FROM PARTNER WHERE PART_ID = :ID"),
                        {{QStringLiteral("KOOD"), typed.left(50)},
                         {QStringLiteral("ID"), isNumber ? QVariant(asId) : QVariant()}});
    if (id.isEmpty())
        id = unique(QStringLiteral("SELECT PART_ID FROM PARTNER WHERE UPPER(FULL_NAME) = UPPER(CAST(:NIMI AS "
                                   "VARCHAR(250)))"),
                    {{QStringLiteral("NIMI"), typed.left(250)}});
    if (id.isEmpty()) {
        zq::ui::LookupRequest request;
        request.kind = 14;
        request.searchText = typed;
        request.transaction = &trKanne();
        id = dmOtsija().LookupByKind(request).trimmed();
    }
    return id;
}

// Returns false when no list is being collected, so the caller knows the warning still has to be
// shown. An open document names itself by type and number, as in "A 17: text"; otherwise the label
// is used.
bool DocumentEngine::listWarning(const QString& text, const QString& label) {
    if (!ProblemList)
        return false;
    zq::db::QueryDataSet& head = headDataSet();
    const QString named = documentOpen() ? head.value(QStringLiteral("DOK_TYYP_KOOD")).toString().trimmed() +
                                               u' ' + head.value(QStringLiteral("DOK_NR")).toString()
                                         : label;
    ProblemList->append(named + QStringLiteral(": ") + text);
    return true;
}

// Records a problem with the document's identity. With no document open, the id, number and entry
// link stay empty and the types come from m_tehLiikKood and m_dokTyypKood. An EZQError while
// writing is dropped, so a problem that cannot be recorded does not stop the work that reported
// it.
void DocumentEngine::ReportProblem(const QString& message, int okFlag) {
    zq::db::QueryDataSet& head = headDataSet();
    const bool open = documentOpen();
    try {
        const bool own = m_kind.problems == ProblemRecording::OwnTransaction;
        // Declared before ownWrite, so the scope is destroyed first, while its transaction still
        // exists.
        std::optional<zq::db::Transaction> ownTr;
        if (own)
            ownTr.emplace(trKanne().database());
        zq::db::Transaction& tr = own ? *ownTr : trKanne();
        // A problem of its own transaction is kept at once; on the
        // document's it is kept with the document.
        std::optional<zq::db::TransactionScope> ownWrite;
        if (own)
            ownWrite.emplace(tr);
        Query q(tr, QStringLiteral(
                        "INSERT INTO KONTER_PROB (KONTER_PROB_ID, DOK_KLASS, DOK_ID, DOK_NR, PROBLEEM, "
                        "ERR_DESC, IS_OK, TEH_LIIK_KOOD, DOK_TYYP_KOOD, KANNE_ID) VALUES "
                        "(GEN_ID(GEN_KONTER_PROB_ID, 1), :DOK_KLASS, :DOK_ID, :DOK_NR, :PROBLEEM, "
                        ":ERR_DESC, :IS_OK, :TEH_LIIK_KOOD, :DOK_TYYP_KOOD, :KANNE_ID)"));
        q.setParam(QStringLiteral("DOK_KLASS"), m_kind.dokKlass);
        q.setParam(QStringLiteral("DOK_ID"), open ? head.value(m_kind.headIdColumn) : QVariant());
        q.setParam(QStringLiteral("DOK_NR"),
                   open ? head.value(QStringLiteral("DOK_NR")).toString() : QString());
        // The same message fills both columns, cut to each one's length: of 1500 characters,
        // PROBLEEM gets the first 1000 and ERR_DESC the first 200.
        q.setParam(QStringLiteral("PROBLEEM"), message.left(1000));
        q.setParam(QStringLiteral("ERR_DESC"), message.left(200));
        // Only 1 counts as fine; every other flag value is stored as 0.
        q.setParam(QStringLiteral("IS_OK"), okFlag == 1 ? 1 : 0);
        q.setParam(QStringLiteral("TEH_LIIK_KOOD"),
                   open ? head.value(QStringLiteral("TEH_LIIK_KOOD")).toString().trimmed() : m_tehLiikKood);
        q.setParam(QStringLiteral("DOK_TYYP_KOOD"),
                   open ? head.value(QStringLiteral("DOK_TYYP_KOOD")).toString().trimmed() : m_dokTyypKood);
        q.setParam(QStringLiteral("KANNE_ID"),
                   open ? head.value(QStringLiteral("KANDE_HEAD_ID")) : QVariant());
        q.execute();
        if (ownWrite)
            ownWrite->commit();
    } catch (const EZQError&) {
    }
}

} // namespace zq::docengine
