#pragma once

#include "posting/desktop/dmkannedesktop.h"

#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <functional>
#include <memory>

namespace zq::db {
class DataSet;
class Field;
class Query;
class QueryDataSet;
} // namespace zq::db

namespace zq::docengine {

// The states of a document version (STATE of the head) are those of the
// entries.
using DokState = zq::journal::KandeState;

// Result codes of an engine's own making (the procedures' codes pass on).
enum class DokResult {
    Ok = 0,
    NotFound = -1,
    OpenFailed = -2,
    CloseFailed = -3,
    CreateFailed = -4,
    NoPrevious = -11,
    EditOpenFailed = -100,
};

using zq::journal::editableState;

// Where a posting problem is written. OwnTransaction: at once, in a
// transaction of its own, so it stays whatever becomes of the document's.
// EngineTransaction: in trKanne, with the document's own commit.
enum class ProblemRecording { OwnTransaction, EngineTransaction };

// What tells one document kind from another in the shared parts.
struct DocumentKind {
    // KONTER_PROB.DOK_KLASS: 1 cash documents, 2 stock documents.
    int dokKlass = 0;
    // The head's id column, also the id parameter of the edit and cancel
    // procedures.
    QString headIdColumn;
    ProblemRecording problems = ProblemRecording::OwnTransaction;
};

// An id column's value, 0 when null.
int idOf(const zq::db::DataSet& ds, const char* name);

// What the journal module asks the document it posts: the document's own
// answers in place of a journal entry's. The journal holding a document
// engine calls these; an answer the engine does not give is the journal's
// own.
class PostingHost {
public:
    using TReskDataStruct = zq::ledger::TReskDataStruct;

    virtual ~PostingHost() = default;

    virtual QString GetTehLiikKood() = 0;
    virtual QDate GetDateOrToday(const QDate& date) = 0;
    virtual void ReportProblem(const QString& message, int okFlag) = 0;
    virtual bool ReadResData(TReskDataStruct& data) = 0;
    virtual void SetResRowIds(int volgId, int laekId) = 0;
    virtual int GetTehingId() = 0;
    virtual zq::Decimal GetDokSumma() = 0;
    virtual void CheckDocPeriodLock() = 0;
    virtual bool DefersCommit() = 0;
    virtual void StampRecalculated() = 0;
    virtual void ShowInventuurisTeade(const QString& artId, qint64 laduId) = 0;
    virtual QString GetResultText(int code) = 0;
    virtual void BeginEdit() = 0;
    virtual void EndEdit() = 0;
    virtual int StartEdit() = 0;
    virtual void Save() = 0;
    virtual void Cancel() = 0;
    virtual void ShowWarning(const QString& text) = 0;
    virtual int GetRowLepingId() = 0;
    virtual zq::db::DataSet* GetDataSetByName(const QString& tableName) = 0;
    virtual bool FirstInGroup(zq::autopost::ContVarGroup& group) = 0;
    virtual bool NextInGroup(zq::autopost::ContVarGroup& group) = 0;
    virtual void GetContVar(zq::autopost::ContInpVar& var) = 0;
    virtual double GetTotalsVar(const QString& name, bool& found, void* extra) = 0;
    virtual bool UsesSummaMuutuja(const QString& formula, const QString& field) = 0;
    virtual zq::util::VarData EvalExpression(const QString& text, int type) = 0;
    virtual QString GetSnNum() = 0;
    virtual QDate GetMaksustamisKuup(const QDate& date) = 0;
    virtual zq::db::Field* GetAlusdokIdField() = 0;
    virtual zq::db::Field* GetAlusdokKlassField() = 0;
    virtual void SetKandeHeadId(int headId, int kandeNr) = 0;
};

// The journal module a document engine posts through; it lives in the
// engine's unit.
class EngineJournal;

// The engine of one version of one document whose state changes go through
// the company's procedures (UUS_, EDIT_, CANCEL_, POST_, KUSTUTA_ of its
// kind), with the journal entry linked to it, both in the one transaction
// trKanne.
//
// A derived engine gives: its kind (constructor); its head dataset
// (headDataSet: STATE, VERSIOON, DOK_NR, DOK_TYYP_KOOD, TEH_LIIK_KOOD,
// KANDE_HEAD_ID, DOK_KUUP and the head id column); applyPending,
// dropPending and closeDocumentDatasets over its datasets; OpenDok, which
// opens them and calls openLinkedEntry (and openFailed on an error); the
// procedures' statements it calls the shared steps with; where it needs
// them, the hooks around closing and before the entry is rebuilt.
//
// It gets: the type's codes, posting description and post-at-once flag;
// the open id, the linked entry's state and the last posting error;
// CloseDok; the procedure steps (new number, new version, cancel, delete);
// the linked entry found, opened, made at once and posted; the problems
// recorded in KONTER_PROB; warnings into a mass posting's problem list;
// the typed currency and partner rules and the helpers above.
//
// Error model: each failure reaches the caller once, by one path. What the
// engine catches itself while opening, creating or closing a document (an
// open or a close that fails, a new number the database refuses) it shows
// where it catches it, with the database's reason, and answers the code
// (-2, -3, -4, -100); the caller acts on the code and shows nothing more for
// it. A step that opens or closes on its way (edit, cancel, delete) answers
// that failure as its own and goes no further. The procedures' refusals are
// answered unchanged for the caller to show. Database errors of the
// procedures, and a linked entry whose cancel or deletion fails, are thrown
// with nothing shown (the entry's failure with trKanne rolled back and the
// document open again as stored). A posting problem is a record in
// KONTER_PROB beside the report, not a report of its own; how a confirm
// reports is each engine's (its PostDok).
//
// The engine holds its journal module (journal()) rather than being one:
// the journal asks the engine what it asks of a document (PostingHost)
// while the engine lives, and nothing once the engine is being destroyed.
class DocumentEngine : public QObject, public PostingHost {
    Q_OBJECT
public:
    DocumentEngine(const DocumentKind& kind, zq::ledger::TdmZQMainData& dmZQMainData,
                   zq::lookup::TdmOtsija& dmOtsija, QObject* owner = nullptr);
    ~DocumentEngine() override;

    // The journal module that holds the document's entry, and what the
    // engine's callers and its own steps use of it most.
    zq::posting::TdmKanneDesktop& journal() const;
    zq::db::Transaction& trKanne() const;
    zq::ledger::TdmZQMainData& dmZQMainData() const;
    zq::lookup::TdmOtsija& dmOtsija() const;
    zq::journal::TKanneCaches& Caches() const;
    zq::journal::TKanneLookups& Lookups() const;

    const QString& DokTyypKood() const { return m_dokTyypKood; }
    QString GetTehLiikKood() override { return m_tehLiikKood; }
    bool LinkedEntryOpen() const { return m_entryOpen; }
    bool EntryVersionDiffers() const { return m_entryDiffers; }
    const QString& LastPostError() const { return m_lastPostError; }

    // 0, -3 when a pending change could not be saved (the version stays
    // open), or CloseKanne's code; a failure is shown with its reason.
    virtual int CloseDok();
    virtual int OpenDok(int id) = 0;

    // The confirmed version's debt or receipt filed into the sub-ledger
    // again, the result shown in the partner's sub-ledger window; the ids it
    // gets back are committed with the document. Nothing for a version
    // being entered.
    void KannaReskontrasseNaita();

    // Where mass posting collects its warnings; none: they are shown.
    QStringList* ProblemList = nullptr;

    QDate GetDateOrToday(const QDate& date) override;
    // Recorded in KONTER_PROB with the open document (its kind's
    // recording); a problem that cannot be recorded is not passed on, the
    // posting goes on.
    void ReportProblem(const QString& message, int okFlag) override;

    // --- the journal's own answers, where an engine gives none ---
    // The editing the journal's windows start and end.
    void BeginEdit() override;
    void EndEdit() override;
    int StartEdit() override;
    void Save() override;
    void Cancel() override;
    bool DefersCommit() override;
    void StampRecalculated() override;
    void CheckDocPeriodLock() override;
    // The posting description's variables and groups.
    bool FirstInGroup(zq::autopost::ContVarGroup& group) override;
    bool NextInGroup(zq::autopost::ContVarGroup& group) override;
    void GetContVar(zq::autopost::ContInpVar& var) override;
    zq::db::DataSet* GetDataSetByName(const QString& tableName) override;
    double GetTotalsVar(const QString& name, bool& found, void* extra) override;
    zq::util::VarData EvalExpression(const QString& text, int type) override;
    bool UsesSummaMuutuja(const QString& formula, const QString& field) override;
    // The document's own figures and fields for the entry.
    QString GetSnNum() override;
    QDate GetMaksustamisKuup(const QDate& date) override;
    int GetRowLepingId() override;
    zq::db::Field* GetAlusdokKlassField() override;
    zq::db::Field* GetAlusdokIdField() override;
    int GetTehingId() override;
    zq::Decimal GetDokSumma() override;
    // The sub-ledger and the entry kept with the document.
    bool ReadResData(TReskDataStruct& data) override;
    void SetResRowIds(int volgId, int laekId) override;
    void SetKandeHeadId(int headId, int kandeNr) override;
    // What the user is told.
    QString GetResultText(int code) override;
    void ShowWarning(const QString& text) override;
    void ShowInventuurisTeade(const QString& artId, qint64 laduId) override;

protected:
    // --- what a derived engine gives ---
    virtual zq::db::QueryDataSet& headDataSet() const = 0;
    // Saves or drops what the user has typed and not saved.
    virtual void applyPending() = 0;
    virtual void dropPending() = 0;
    // Closes the document's datasets (not the entry's).
    virtual void closeDocumentDatasets() = 0;
    // Around CloseDok's closing of an open document: before anything is
    // saved, and after it is closed and committed.
    virtual void documentClosing() {}
    virtual void documentClosed() {}
    // Before the entry is built again from the posting description.
    virtual void beforeEntryRebuilt() {}

    // --- what it gets ---
    // A document is open and its head holds it.
    bool documentOpen() const;
    // The type's posting description and post-at-once flag.
    void selectPostingDesc(zq::autopost::ContDesc* desc, bool konteeriKohe);
    // A procedure called with the parameters: the result column of its row,
    // -5 without a row.
    int runProc(zq::db::Query& query, const QVariantMap& params, const QString& result);
    // The newest version of the linked entry's number in the state range, 0 none.
    int findKandeHeadById(int headId, bool validOnly);
    // The linked entry of the version just opened (kandeId not 0), opened
    // beside it: 0, or the entry's open code when it cannot be opened (the
    // document is then closed and its transaction rolled back).
    int openLinkedEntry(int kandeId, int state);
    // Inside OpenDok's handler of an error: the error reported, the
    // document closed and its transaction rolled back; -2.
    int openFailed();
    // The new document's number and head from the new-document procedure
    // with the type's codes, in trKanne (started when not yet, own is then
    // true; committed retaining at once when commitWhenOwn). ok false: the
    // database refused (reported, rolled back).
    struct Created {
        bool ok = false;
        int id = 0;
        bool own = false;
    };
    Created createThroughProcedure(zq::db::Query& uus, int perekondId, bool commitWhenOwn);
    // The valid entry linked to the version about to be edited (0 none:
    // reported when the link is there); m_entryDiffers tells whether it is
    // a later version than the linked one.
    int entryToEdit(int kandeId);
    // The version closed, the edit procedure run and committed, the new
    // version opened for editing: its id, or the procedure's refusal (the
    // old version opened again), or -100.
    int editThroughProcedure(int oldId, zq::db::Query& edit, const QVariantMap& params);
    // The entry's head id written into the head's link.
    void writeEntryLink(int kandeHeadId);
    // With a posting description to post at once: a new entry linked to
    // the head; otherwise the document has no open entry.
    void linkEntryAtOnce();
    // The entry of the document from its posting description, posted
    // without a commit of its own; false with the reason in LastPostError.
    bool postEntry();
    // After a posting undone to a savepoint: the entry's head and rows read
    // again as they are stored, none left in an edit.
    void reloadEntryAsStored();
    // The cancel procedure run, the entry's edit dropped and the document
    // closed: the earlier version's id the procedure gave, or failure -3
    // when the close failed (shown, the version stays open). A linked
    // entry whose cancel fails is thrown, nothing of the cancel kept.
    struct Cancelled {
        int failure = 0;
        int prevId = 0;
    };
    Cancelled cancelThroughProcedure(zq::db::Query& cancel);
    // The document's debt or receipt out of the sub-ledger, the delete
    // procedure run and the linked entry deleted: 0 and the document
    // closed, the procedure's refusal, or -3 when the close failed (shown).
    // A linked entry that cannot be opened or whose deletion cannot be
    // committed is thrown, nothing of the deletion kept.
    int deleteThroughProcedure(zq::db::Query& kustuta, int kandeId);
    // The linked entry (found by entryToEdit) opened and copied for editing
    // beside the new version: the copy's id, with the entry open; 0 when it
    // cannot be opened or copied, recorded as a problem of the document (an
    // entry open but not copied stays linked, and the confirm fails on it).
    int editLinkedEntry(int found);
    // --- field rules ---
    // A currency typed into the field: nothing while guard is up (raised
    // while the rule runs); an empty text clears the field; else the code
    // when the company knows the currency, or the currency picker's choice,
    // written when it differs.
    void setCurrencyText(zq::db::Field& field, const QString& text, bool& guard);
    // A typed partner: the one partner whose code or id the text is, else
    // whose name it is (unique gives the one id a statement finds, empty
    // when none or several), else the partner picker's choice; empty when
    // none.
    using UniqueId = std::function<QString(const QString& sql, const QVariantMap& params)>;
    QString partnerIdOfText(const QString& typed, const UniqueId& unique);
    // With a problem list: the warning goes there after the open document's
    // type and number (label when none is open); false without a list.
    bool listWarning(const QString& text, const QString& label);
    // The journal's own helpers a document uses beside its entry: whether
    // the entry's rows are editable (states 3 and 5), the document type a
    // later type change compares with, a statement prepared once on trKanne.
    bool updateSqlAttached() const;
    void RememberDokTyyp(const QString& dokTyyp, int dokNr);
    zq::db::Query& preparedQuery(const QString& sql);

    QString m_dokTyypKood, m_tehLiikKood;
    zq::autopost::ContDesc* m_contDesc = nullptr;
    bool m_konteeriKohe = false;
    int m_openId = 0;
    bool m_entryOpen = false;
    bool m_entryDiffers = false;
    QString m_lastPostError;

private:
    // After a failed step of the linked entry: trKanne rolled back, the
    // document opened again as stored, the reason thrown.
    [[noreturn]] void undoAndThrow(const QString& why);

    const DocumentKind m_kind;
    // Made in the constructor; let go first in the destructor, so the
    // journal's own ending asks nothing of an engine being destroyed.
    std::unique_ptr<EngineJournal> m_journal;
};

} // namespace zq::docengine
