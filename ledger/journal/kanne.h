#pragma once

#include "ledger/maindata/reskwriter.h"

#include "core/db/decimal.h"
#include "core/util/user_dialogs.h"
#include "ledger/journal/kanne_broker.h"
#include "ledger/journal/kanne_caches.h"
#include "ledger/journal/kanne_konteeri.h"
#include "ledger/journal/kanne_lookups.h"
#include "ledger/journal/kanne_preferences.h"
#include "ledger/journal/kanne_varsource.h"
#include "ledger/journal/kanne_viide.h"
#include "ledger/journal/kanne_window.h"
#include "ledger/maindata/master_record_caches.h"

#include <QDate>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace zq::db {
class DataSet;
class DataSource;
class Field;
class Query;
class QueryDataSet;
class Transaction;
} // namespace zq::db

namespace zq::ledger {
class TdmZQMainData;
}

namespace zq::maindata {
class TdmMainData;
}

namespace zq::autopost {
class ContDesc;
class ContDescLoader;
class ContVarGroup;
class TRowDesc;
class TransHeaderDesc;
} // namespace zq::autopost

namespace zq::journal {

// Whether the entry window shows an entry row's column for the company: some
// it never shows, some only when the company's settings use them (dm null:
// none is used). A row is fetched without the columns the window does not
// show and reads them in when asked for.
bool RowColumnShown(const zq::maindata::TdmMainData* dm, const QString& column);

class TdmKanne;
namespace checks {
class TKanneChecks;
}
namespace expr {
class TKanneExprNames;
}
namespace pvv {
class TPvvLearning;
}
namespace resk {
class TKanneResk;
}
namespace sums {
class TKanneSums;
}
namespace valkorr {
class TKanneValKorr;
}
namespace viide {
class TKanneViide;
}

// The states of a header version (KANDE_HEAD.STATE).
enum class KandeState {
    Kehtiv = 0,         // valid: the posted, current version
    Parandatud = 1,     // superseded by a later posted version
    Kustutatud = 2,     // deleted
    Redigeerimisel = 3, // a new version open for editing
    Parandamisel = 4,   // the valid version while a new one is edited
    Uus = 5,            // new, not posted yet
};

// A version a user may still change: being edited, or new. Documents that
// post through the journal keep their states in the same numbers.
constexpr bool editableState(int state) {
    return state == int(KandeState::Redigeerimisel) || state == int(KandeState::Uus);
}
constexpr bool editableState(KandeState state) {
    return editableState(int(state));
}

// Result codes of the entry procedures and the life-cycle operations.
enum class KanneResult {
    Ok = 0,
    NotFound = -1,   // open: no such entry; restore: the entry could not be closed
    OpenFailed = -2, // also: an existing entry may not be edited; the user declined a warning
    CloseFailed = -3,
    NewFailed = -4, // also: someone else is editing the entry
    Unknown = -5,   // the procedures: no such entry
    Deleted = -6,
    Corrected = -7,
    Reversed = -8,
    NothingToReturn = -11,    // cancel of a new entry
    NoAmount = -12,           // a row has neither debit nor credit
    NoAccount = -13,          // a row has no account
    NoRows = -14,             // the entry has no rows
    Unbalanced = -15,         // debit and credit differ
    NoNextPrev = -16,         // no next or previous entry
    CashFlowUnbalanced = -17, // the cash flow does not balance
    RowCheckFailed = -18,     // the row validity check refused
    EditOpenFailed = -100,    // the new version could not be opened
};

// A cancel that left nothing of the entry half made: 0, or -11 for a new
// entry, which has no earlier version to return to.
inline bool cancelDone(int answer) {
    return answer == int(KanneResult::Ok) || answer == int(KanneResult::NothingToReturn);
}

// The differences the balance rules tolerate: up to this much in absolute
// value counts as balanced.
inline const zq::Decimal& kanneBalanceTolerance() {
    static const zq::Decimal tolerance = zq::Decimal::fromString(u"0.0099");
    return tolerance;
}

// The variable input dialog of a typical entry as the engine drives it: one
// edit per asked variable, named "edEdit" and the variable's list position.
class TContInputDialog {
public:
    virtual ~TContInputDialog() = default;
    virtual void SetCaption(const QString& caption) = 0;
    // The list positions that have an edit, in list order.
    virtual QList<int> EditPositions() const = 0;
    // The edit's text; its hint (the name a look-up gave) is emptied.
    virtual void SetEditText(int position, const QString& text) = 0;
    // Mode 0 the first input of an entry (its number shown when not 0), any
    // other mode the correction after failed checks; a TContInputResult.
    virtual int Execute(int mode, int kandeNr) = 0;
};

// What the input dialog's buttons answer.
enum class TContInputResult {
    SaveAndFinish = 1, // "Salvesta ja &lõpeta"; in correction: "Salvesta selline"
    Finish = 2,        // "Lõpeta"; in correction: "Loobu"
    SaveAndNew = 4,    // "&Salvesta ja uus"
    Show = 5,          // "&Näita": generated, not posted
};

// The windows a typical-entry run opens, which the program that has them
// installs on its engine (TdmKanne::InteractiveUi). Without them the run does
// nothing.
class TKanneInteractiveUi {
public:
    virtual ~TKanneInteractiveUi() = default;
    // The dialog over the header variables; the run keeps it to its end.
    virtual std::unique_ptr<TContInputDialog> CreateInputDialog(ContInpVarList& vars,
                                                                zq::db::Transaction& transaction) = 0;
    // The error and warning window with the check lines, shown beside the
    // correction dialog, and hidden again.
    virtual void ShowCheckMessages(const QStringList& lines) = 0;
    virtual void HideCheckMessages() = 0;
    // "&Näita": an entry window over the engine, which from now on owns it.
    virtual void ShowInKanneWindow(TdmKanne& engine) = 0;
    // A refused posting: the modal entry window (made once per run) with the
    // reason in its information strip, shown modally.
    virtual void ShowModalKanne(TdmKanne& engine, const QString& reason) = 0;
    // The run ended: the modal window and the message window go.
    virtual void EndInteractiveRun() = 0;
};

// The journal-entry module: one entry at a time, its header version and rows,
// the procedures that move it through its states, the running totals and the
// checks before posting. Descendants answer the questions (rates, consent to
// an unbalanced entry, errors) through the virtual operations; the base asks
// nobody and refuses what needs consent.
//
// Everything runs on the company database through trKanne, which OpenKanne
// starts and leaves open; CloseKanne with commit ends it.
//
// Error model: each failure reaches the caller once, by one of two paths.
// An operation with an int answer reports through it what it catches itself
// (a refusal of a procedure or a check, an open that fails: -2, a close that
// fails: -3, LastErrorText telling why) and then throws nothing for it; an
// operation that calls OpenKanne or CloseKanne passes their failure on as its
// own answer instead of going on. Database errors of the procedures and
// statements it does not catch (posting, deleting, restoring, cancelling,
// copying) are thrown and reach the caller with the entry still open in
// trKanne; a copy the procedure refuses throws EZQError.
class TdmKanne : public QObject, private zq::ledger::TMasterRecordCache {
    Q_OBJECT
    friend class TKonteeriVarScope;
    friend class TKanneBatchPickerScope;
    friend class valkorr::TKanneValKorr;

public:
    // preferences (not owned, may be null) are the user's, as the desktop
    // reads them; none: no row is committed on its own. broker (not owned,
    // may be null) is the look-up broker and the user the engine asks; none:
    // nothing is looked up or chosen, and what must be answered raises.
    explicit TdmKanne(zq::ledger::TdmZQMainData& dmZQMainData, QObject* owner = nullptr,
                      const TKannePreferences* preferences = nullptr, TKanneBroker* broker = nullptr);
    ~TdmKanne() override;

    zq::ledger::TdmZQMainData& dmZQMainData() const { return m_dm; }

    // --- transactions ------------------------------------------------------
    zq::db::Transaction& trKanne() const { return *m_trKanne; }
    zq::db::Transaction& trTehLiikLugeja() const { return *m_trTehLiikLugeja; }
    zq::db::Transaction& trKonteeringuLugeja() const { return *m_trKonteeringuLugeja; }

    // --- datasets and statements ------------------------------------------------
    zq::db::QueryDataSet& quKandeHead() const { return *m_quKandeHead; }
    zq::db::QueryDataSet& quKandeRead() const { return *m_quKandeRead; }
    zq::db::DataSource& dsKandeHead() const { return *m_dsKandeHead; }
    zq::db::DataSource& dsKandeRead() const { return *m_dsKandeRead; }
    zq::db::QueryDataSet& quDokTyyp() const { return *m_quDokTyyp; }
    zq::db::QueryDataSet& quValuuta() const { return *m_quValuuta; }
    zq::db::QueryDataSet& quProjekt() const { return *m_quProjekt; }
    zq::db::QueryDataSet& quAttdKanne() const { return *m_quAttdKanne; }
    zq::db::QueryDataSet& quKontoNimi() const { return *m_quKontoNimi; }
    zq::db::QueryDataSet& quAKNimi() const { return *m_quAKNimi; }
    zq::db::QueryDataSet& quAKPartData() const { return *m_quAKPartData; }
    zq::db::Query& quUusKanneID() const { return *m_quUusKanneID; }
    zq::db::Query& quEditKanneID() const { return *m_quEditKanneID; }
    zq::db::Query& quEditKanneEmptyID() const { return *m_quEditKanneEmptyID; }
    zq::db::Query& quCancelKanneID() const { return *m_quCancelKanneID; }
    zq::db::Query& quUusKoopiaID() const { return *m_quUusKoopiaID; }
    zq::db::Query& quKustutaKanne() const { return *m_quKustutaKanne; }
    zq::db::Query& quTaastaKanne() const { return *m_quTaastaKanne; }
    zq::db::Query& sqlPostKanne() const { return *m_sqlPostKanne; }
    zq::db::Query& spKopeeri() const { return *m_spKopeeri; }
    zq::db::Query& quNextPrev() const { return *m_quNextPrev; }
    zq::db::Query& sqlNewKandeHeadID() const { return *m_sqlNewKandeHeadID; }
    zq::db::Query& sqlNewKandeReaID() const { return *m_sqlNewKandeReaID; }
    zq::db::Query& quDokNr() const { return *m_quDokNr; }
    zq::db::Query& quLisaKontrolliAllkonto() const { return *m_quLisaKontrolliAllkonto; }
    zq::db::Query& sqlKontrolliKandePartner() const { return *m_sqlKontrolliKandePartner; }
    zq::db::Query& sqlKandeManusToKanne() const { return *m_sqlKandeManusToKanne; }

    // --- life cycle ----------------------------------------------------------------
    // 0 opened, -1 not found, -2 failed (LastErrorText tells why).
    int OpenKanne(int headId);
    // 0, or -3 (the entry stays current).
    int CloseKanne(bool commit);
    // The new HEAD_ID, or -4. Callers pass 0: the database numbers the entry.
    int NewKanne(int kandeNr);
    // The new version's HEAD_ID above 0, or a result code (the old version
    // stays open, read-only).
    int EditKanne();
    int EditKanneEmpty();
    int RunEditProc(zq::db::Query& query);
    // 0, -11 when there was no version to return to, -3 when the cancelled
    // version could not be closed (it stays current), or -2 when the
    // previous version could not be opened.
    int CancelKanne(bool commit);
    // 0 posted, or a check code (-2, -12 to -18).
    int PostKanne(bool commit);
    // 0; the new entry is open (HeadId()). -3 when the open entry could not
    // be closed (the copy is not committed, the old entry stays current), -2
    // when the committed copy could not be opened.
    int CopyKanneEx(int sourceHeadId, bool storno, bool copyLinks);
    int CopyCurrent(bool copyLinks);
    int CopyKanne(int sourceHeadId, bool copyLinks);
    int StornoKanne(int sourceHeadId, bool copyLinks);
    // 0, or -16 when there is none.
    int NextKanne();
    int PrevKanne();
    // The procedure's result (0 deleted and closed).
    int DeleteKanne();
    // The procedure's result (0 restored and open), or -1.
    int RestoreKanne();
    int DeleteCurrentRow();
    void CopyRowsFrom(int sourceHeadId);
    // STATE and VERSIOON of the header; -1 when it is closed.
    int GetState() const;
    int GetVersioon() const;
    // The state's text; -1 is the header's state ("STORNEERITUD" for a
    // reversed valid entry).
    QString GetStateText(int state = -1) const;
    // The text of a state, given the version's PARANDATUD_KANDEGA.
    static QString stateText(int state, int parandatudKandega);
    // kind: 1 manual entries, 2 stock documents, 3 cash documents.
    void AutoCommitRow(int kind);
    // Copies the attachment links of the source entry that the open one
    // lacks; the number of links added.
    int CopyKanneAttachments(int sourceHeadId);
    // The next system number of the document type (MAKE_DOK_ID).
    int MakeDokNr(const QString& dokTyyp);
    // The double-entry rule (see the definition).
    int CheckBalance();

    // --- currency revaluation (kanne_valkorr.h) -----------------------------------
    // The revaluation runs into this module's open entry.
    valkorr::TKanneValKorr& ValKorr() { return *m_valKorr; }

    // --- batch posting -------------------------------------------------------------
    // Many documents posted in one run (mass posting, imports): from
    // BeginBatch on the life cycle commits nothing by itself (new entries,
    // closing, posting, cancelling), so the run is one transaction; EndBatch
    // closes the open entry and commits the whole batch, or with commit false
    // rolls all of it back. Inside the batch an entry that fails is reverted
    // as outside it, only without a commit. 0, or CloseKanne's -3.
    void BeginBatch();
    int EndBatch(bool commit);
    bool InBatch() const { return m_batch; }
    // Drops the open entry's pending edits and closes it without a commit or
    // rollback: the caller has undone what it wrote (a savepoint rolled
    // back) and keeps the transaction with the rest of its batch.
    void DiscardKanne();

    // --- state -------------------------------------------------------------------
    int HeadId() const { return m_headId; }
    QString DokTyypAtOpen() const { return m_dokTyypAtOpen; }
    int DokNrAtOpen() const { return m_dokNrAtOpen; }
    QString LastErrorText() const { return m_lastErrorText; }
    // Why a step that opens or closes the entry on its way failed, for a
    // message or a log: the caught reason of a failed open (-2) or close
    // (-3), any other answer by its code.
    QString FailureText(int answer);
    QObject* AttachedForm() const { return m_form; }
    // A window is attached and shown.
    bool IsFormVisible() const;
    bool IsPosting = false;
    // A posting run begins: IsPosting is set, and what the posting functions
    // keep for one run (the stocktaking preference) is read again. Every run
    // starts here, so that none uses what an earlier run read.
    void BeginPostingRun();
    bool RowTextGuard = false;
    bool DokKuupFollows = false;
    QString DateSeparatorText;
    int DateWarningDays = 0;
    int DokKind = -1;
    int InvPaisId = 0;

    // The running totals of the open entry and their view (kanne_sums.h).
    sums::TKanneSums& Sums() { return *m_sums; }
    const sums::TKanneSums& Sums() const { return *m_sums; }

    // --- hook properties ---------------------------------------------------------
    // Posting asks for consent when the entry does not balance.
    bool CheckBalanceOn = true;
    // Posting refuses an entry without rows.
    bool RowsRequired = true;
    // Posting runs the entry checks (Checks()) while a window is visible.
    bool RowChecks = true;
    // The user's preference to commit after every row of the kind (1 manual
    // entries "KPAP", 2 stock documents "LdPAP", 3 cash documents "RdPAP");
    // the desktop answers it from the preferences window, none given: never.
    bool CommitAfterEachRow(int kind) const {
        return m_preferences && m_preferences->CommitAfterEachRow(kind);
    }

    // --- row dimensions and checks (kanne_caches*.cpp, kanne_checks*.cpp) ----------
    KontoAndmedBuff* GetKontoAndmed(const QString& kontoNr = {});
    // The account's sub-account group, -1 for an empty or unknown account.
    int GetKontoAKGId(const QString& kontoNr = {});
    // Whether the account is a cash account (ON_RAHA_KONTO).
    bool GetKontoOnRahaKonto(const QString& kontoNr);
    // The entry checks before posting and the repair of a failed row write
    // (kanne_checks.h).
    checks::TKanneChecks& Checks() { return *m_checks; }

    // --- master-data caches, row editing, entry checks, look-ups ---------------------
    // (kanne_caches*.cpp, kanne_rows*.cpp, kanne_checks*.cpp, kanne_lookups*.cpp)
    TKanneCaches& Caches();
    TKanneLookups& Lookups();
    // Sets a row field from typed or generated text and refreshes the record
    // of its dimension in the caches.
    void SetRowFieldText(const QString& fieldName, const QString& text);
    // A non-empty text sets the field, an empty one clears it.
    void SetFieldText(zq::db::Field& field, const QString& text);
    zq::Decimal GetRowKurss();
    zq::Decimal GetKurss(const QString& fromVal, const QString& toVal, const QDate& date);
    void RecalcBaseAmount(const QString& valField, const QString& baseField);
    void SetAmountText(const QString& field, const QString& oppositeField, const QString& text);
    void SetDateFieldText(const QString& field, const QString& text);
    QString GetDokTyypName(const QString& dokTyyp = {});
    void UpdateDocKind();
    void RefreshProjektName();
    zq::Decimal GetYmardusTapsus(const QString& valKood);
    void CheckPeriodLock();
    void SetDefaultCashFlowClass(bool clearWhenNotNeeded);
    void SetSumLabels();
    // The trimmed account the current row had before its last account change.
    QString PrevKontoNr;
    // --- end of the caches, row editing, checks and look-ups block ---------------------

    // --- virtual operations ------------------------------------------------------
    // A rate the database does not have; -1: none.
    virtual double AskKurss(int source, const QString& fromVal, const QString& toVal, const QDate& date);
    // Consent to post an entry that does not balance: 0 or -15.
    virtual int ConfirmUnbalanced();
    // Consent to post an entry whose cash flow does not balance: 0 or -17.
    virtual int ConfirmCashFlowUnbalanced();
    virtual void ShowError(const QString& text);
    virtual void AfterPost(int headId, int kandeNr);
    virtual QString GetCheckErrorText(int code);
    // Remembers the entry window (not owned; nullptr detaches).
    virtual void AttachForm(QObject* form);
    virtual int GetRowLepingId();
    virtual QString GetRowKontoNr();
    virtual void ShowInventuurisTeade(const QString& artId, qint64 laduId);
    virtual QString GetSnNum();
    virtual QString GetPohiVal(const QDate& date);
    virtual QString GetResultText(int code);
    virtual void SetPartnerName(const QString& name);
    virtual void ShowWarning(const QString& text);
    virtual bool UsesSummaMuutuja(const QString& formula, const QString& field);
    virtual void BeginEdit();
    virtual void EndEdit();
    virtual int StartEdit();
    virtual void Save();
    virtual void Cancel();
    // The posted document's sub-ledger rows, filed with the record the
    // document gives (kanne_reskanne.h).
    resk::TKanneResk& Resk() { return *m_resk; }
    using TReskDataStruct = zq::ledger::TReskDataStruct;
    // The open document's record for the sub-ledger; false when the engine
    // has no document.
    virtual bool ReadResData(TReskDataStruct& data);
    // The sub-ledger row ids the writer handed back, kept by the document.
    virtual void SetResRowIds(int volgId, int laekId);
    virtual int GetTehingId();
    virtual QDate GetDateOrToday(const QDate& date);
    virtual QDate GetMaksustamisKuup(const QDate& date);
    virtual void CheckDocPeriodLock();

    // --- transaction types and posting descriptions (kanne_tehliik.cpp) -----------
    // The code's transaction type and its description: true when a description
    // is loaded; raises when the type or its description is missing or damaged.
    // A description kept from an earlier load of the same KONT_ID and KONT_OMA
    // is reused.
    virtual bool LoadTehLiik(const QString& tehLiikKood);
    // Replaces the loaded description with the one of the id in the central (1)
    // or company (2) database; true, or raises.
    virtual bool LoadContDesc(int kontId, int kontOma);
    // RES_OPT of GetTehLiikKood's type; with adjust, a document amount below 0
    // turns the option into its counterpart.
    virtual int GetResOpt(bool adjust);
    // The document's transaction type; the base has no document: empty.
    virtual QString GetTehLiikKood();
    // The document's amount to pay. The base reads it from the posting's input
    // variables; without a posting run it has none and gives 0.
    virtual zq::Decimal GetDokSumma();
    // The loaded description (none before the first load) and its KONTO_NIMI.
    zq::autopost::ContDesc* LoadedContDesc();
    QString LoadedContDescName();
    // Forgets the loaded description, so that the next load reads afresh.
    void ForgetContDesc();
    zq::autopost::ContDescLoader& contDescLoader();
    // --- end of transaction types and posting descriptions ------------------------

    // --- posting-rule interpreter (kanne_konteeri*.cpp) ---------------------------
    // One posting run of the loaded description into the open entry: the
    // header group once, every item group per item of the document, the
    // summary group once; with post the entry is posted (or cancelled when
    // posting does not complete). Raises on failure, naming description and row.
    virtual void Konteeri(bool post);
    // Konteeri(true) answering the post: 0 posted, else PostKanne's code (the
    // entry was then cancelled, as Konteeri(true) cancels it).
    int KonteeriJaKinnita();
    virtual void GetContVarValues(ContInpVarList& list);
    virtual void FillKandeHead();
    virtual void MakeGroupRows(zq::autopost::ContVarGroup& group);
    // The document's items; the base asks its variable source and raises
    // without one.
    virtual bool FirstInGroup(zq::autopost::ContVarGroup& group);
    virtual bool NextInGroup(zq::autopost::ContVarGroup& group);
    virtual void GetContVar(zq::autopost::ContInpVar& var);
    // Text names (tags, header variables) and numeric names (expression
    // variables) of the posting language.
    virtual QString GetSpecialVar(const QString& name, bool& found, void* extra);
    virtual double GetTotalsVar(const QString& name, bool& found, void* extra);
    virtual double GetFunctionValue(const QString& name, const double* args, int count, bool& found);
    virtual bool GetBoolVar(const QString& name, bool& found);
    virtual zq::db::DataSet* GetDataSetByName(const QString& tableName);
    // The document the posted one is based on, as its engine names it: the
    // fields holding its id and its kind (1 a cash document, 2 a stock
    // document). The base has no document: none.
    virtual zq::db::Field* GetAlusdokIdField();
    virtual zq::db::Field* GetAlusdokKlassField();
    // A description's expression as a value of the type (VarData codes).
    virtual zq::util::VarData EvalExpression(const QString& text, int type);
    // One "$NAME(...)" call of the posting-language functions.
    virtual zq::util::VarData EvalFunction(const QString& callText, int type);
    // Binds a document's formula graph (built over the host DocDepHost
    // gives; none unbinds): its nodes answer posting expressions by name.
    virtual void SetDocForm(std::shared_ptr<zq::util::DepContainer> graph);
    // Recalculates every node of the bound graph in dependency order.
    virtual void RecalcDocForm();
    zq::util::IDocDepHost& DocDepHost();
    zq::util::DepContainer* DocForm() const { return m_docForm.get(); }
    // The current group's variable of the name, else the header's; none.
    zq::autopost::ContInpVar* FindContVar(const QString& name);
    void RebuildContVars(zq::autopost::ContVarGroup& group, std::shared_ptr<ContInpVarList>& slot);
    void SetDateFromVar(zq::db::Field& field, const QString& varName);
    zq::autopost::PostingFunctionHost& FunctionHost();
    const TKonteeriTotals& KonteeriTotals() const { return m_konteeriTotals; }
    // The group being posted; none outside a run.
    zq::autopost::ContVarGroup* CurrentGroup() const { return m_currentGroup; }
    // The document's variables when the document is not this module's own
    // (TKonteeriVarScope sets it); none: a group has no source and raises.
    TKonteeriVarSource* VarSource() const { return m_varSource; }
    // PARITOLU stamped on the header; 0 or less: none.
    int ParitoluKood = 0;
    // The last reference found by the reference-balance function.
    QString RefLookupName, RefLookupKontoNr, RefLookupAllkontoNr, RefLookupArveId;
    double RefLookupSum = 0;
    // --- end of the posting-rule interpreter -------------------------------------

    // --- references of the rows (kanne_reaviide.h) -------------------------------
    // The reference picks of the current row and the references a posting
    // run finds or adds.
    viide::TKanneViide& Viide() { return *m_viide; }
    // The look-up broker and user the engine asks (its constructor's);
    // nullptr when none.
    TKanneBroker* Broker() const { return m_broker; }
    // PART_ID of the partner whose EXT_PART_ID is the text, in the entry
    // transaction; 0 when none.
    int FindPartnerByExtId(const QString& extId) {
        trKanne().ensureStarted();
        return m_broker ? m_broker->FindPartnerByKood(extId, trKanne(), true) : 0;
    }
    // --- end of the references of the rows ---------------------------------------

    // --- interactive typical entries (kanne_interactive.cpp) ----------------------
    // The typical entry of the transaction type: its header variables asked
    // in the input dialog, checked, the entry generated and posted, once per
    // "&Salvesta ja uus" until the user finishes. freeModule is cleared when
    // an entry window took the engine over ("&Näita"). Nothing without
    // InteractiveUi.
    virtual void MakeKanneInteractive(const QString& tehLiikKood, bool& freeModule);
    // Every check of the list: the computed variables valued, then each
    // variable's mandatory ("VIGA: ") and warning ("HOIATUS: ") condition; for
    // the engine's own header list also the period lock of its dates. An
    // evaluation failure is one more error and ends the checks.
    void CheckInputVars(int& errors, int& warnings, QStringList& lines, ContInpVarList& list);
    // One condition: true (and a line, the message with its tags expanded)
    // when the expression is not empty and holds.
    bool RunInputCheck(const QString& expression, const QString& message, const QString& prefix,
                       QStringList& lines);
    // The header variables of the loaded description, built and valued once
    // per document (the posting run then takes them as they are), and the
    // period lock of the dates they give; raises for a locked period.
    void PrepareHeaderVars();
    // Each edit of the dialog gets its variable's default-value text.
    void FillInputDefaults(TContInputDialog& dialog, ContInpVarList& list);
    // The header variables a run asks (none outside a run).
    ContInpVarList* HeaderInputVars() const { return m_headerVars.get(); }
    // The program's windows of the interactive run (not owned).
    TKanneInteractiveUi* InteractiveUi = nullptr;
    // --- end of interactive typical entries ----------------------------------------

    // --- item batches (kanne_functionhost_stock.cpp) ---------------------------------
    // The item's batch record read for the engine's date, cached on the item
    // until the date changes; nullptr when the batch number is empty, the
    // item does not exist or no stock row ever had the batch.
    const ArtPartiiData* GetArtPartiiData(const QString& artId, const QString& snNum);
    // The batches of the item in the warehouse with their remaining stock on
    // the date (quPartiiOtsija), every value bound; true when it has rows.
    bool OpenBatchFinder(const QString& artId, int laduId, const QDate& date, double minKogus,
                         bool withSerial, bool withAdditional, const QString& snNum);
    // The batch to take: its number, a single blank for a batch without a
    // number, two blanks when none was found or chosen (an empty text when
    // the user gave up a list the choose flag did not demand).
    struct TBatchPick {
        QString artId;
        int laduId = 0;
        QDate date;
        double minKogus = 0;
        bool choose = true; // take a batch by itself where the item allows
        QString givenBatch; // the batch to show first
        bool onlyWithStock = false;
        QString* serialNumber = nullptr;   // in/out, may be absent
        QString* additionalCode = nullptr; // in/out, may be absent
        bool search = false;               // also search by the serial number or code passed
    };
    QString PickBatch(const TBatchPick& pick);
    // 1 when the user picked a row of the finder, 2 when the user gave up.
    // The base asks the batch picker (the warehouse program's batch list,
    // lent by TKanneBatchPickerScope); none: no list is shown and nothing is
    // chosen.
    virtual int ChooseBatch(bool confirmGiveUp, bool stockBox);
    zq::db::QueryDataSet* quPartiiOtsija() const { return m_quPartiiOtsija.get(); }
    using TBatchChoice = TKanneBatchChoice;
    // --- end of item batches -----------------------------------------------------------

protected:
    // The evaluator's variables, functions and $-calls over this entry;
    // the desktop's input checks evaluate with the same.
    class EvalResolver final : public zq::util::EvalCallbacks {
    public:
        explicit EvalResolver(TdmKanne& kanne)
            : EvalCallbacks(Variable | Function | BoolVariable | Dollar)
            , m_kanne(kanne) {}
        double variable(const QString& name, bool& found) const override;
        double function(const QString& name, std::span<const double> args, bool& handled) const override;
        bool boolVariable(const QString& name, bool& found) const override;
        zq::util::VarData dollar(const QString& callText) const override;

    private:
        TdmKanne& m_kanne;
    };
    EvalResolver evalCallbacks() { return EvalResolver(*this); }
    // A posting rule's condition (use, repeat, row) over this entry, without
    // the conditional and alternative operators.
    bool evalRowCondition(const QString& text);
    // A rule's text with its <#name#> tags replaced by the special variables.
    QString expandTags(const QString& text);
    // The entry's currency by a rule's header: the currency variable's value
    // when it names one, else the header's default, else the base currency
    // on date.
    QString headerCurrency(const zq::autopost::TransHeaderDesc& h, const QDate& date);
    // Update statements on the header and rows: only states 3 and 5 edit.
    void attachUpdateSql();
    void detachUpdateSql();
    bool updateSqlAttached() const { return m_updateAttached; }
    // The document type and system number a later type change compares with
    // (DokTyypAtOpen, DokNrAtOpen); an interactive module moves them on.
    void RememberDokTyyp(const QString& dokTyyp, int dokNr) {
        m_dokTyypAtOpen = dokTyyp;
        m_dokNrAtOpen = dokNr;
    }
    // A statement repeated for every document (the sub-ledger row, an
    // engine's own look-ups): prepared once on trKanne and kept.
    zq::db::Query& preparedQuery(const QString& sql);

private:
    // A saved master record drops out of the caches, if they were made
    // (kanne_rows.cpp); the main data module's list tells every module.
    void ForgetCachedRecord(int kind, const QString& key) override;
    // The field and dataset rules of the rows and the header (kanne_rows.cpp).
    void installRowRules();
    void bindRowFields();
    void bindHeadFields();
    void onKandeKuupChanged();
    void onKontoNrChanged();
    void onAllkontoNrChanged();
    void onNewRow();
    void createDatasets();
    void createStatements();
    int runIdQuery(zq::db::Query& q, int headId, const QString& resultField);
    // OpenKanne; a head just made by UUS_KANNE has no rows to select.
    int openKanne(int headId, bool justMade);
    void closeDataSets();
    int openNextPrev(bool next);
    // What the rows of a visible window's post tell the partner check.
    struct PostRowFacts {
        bool partnerCheckDue = false; // a domestic input-VAT row
        zq::Decimal sisendKm;         // the input VAT that counts
        int commonAllkonto = 0;       // of the partner-group rows; -1 when several
    };
    // The amount and account of every row (-12, -13) and the facts above.
    int checkRowsBeforePost(bool visible, PostRowFacts& facts);
    // The row the last row check refused, so that its message names it: its
    // place among the entry's rows (1 the first; 0 none), account and item.
    struct RefusedRow {
        int number = 0;
        QString konto;
        QString artId;
    };
    RefusedRow m_refusedRow;
    // The partner and input-VAT warnings of a visible window's post; 0 or -2.
    int confirmPartnerAndVat(const PostRowFacts& facts);
    bool askContinue(const QString& warning);

    zq::ledger::TdmZQMainData& m_dm;
    // This module in the main data module's list of master-record caches.
    zq::ledger::TMasterRecordCaches::Registration m_masterRecords;
    const TKannePreferences* m_preferences = nullptr;
    std::unique_ptr<zq::db::Transaction> m_trKanne, m_trTehLiikLugeja, m_trKonteeringuLugeja;
    std::unique_ptr<zq::db::QueryDataSet> m_quKandeHead, m_quKandeRead, m_quDokTyyp, m_quValuuta, m_quProjekt,
        m_quAttdKanne, m_quKontoNimi, m_quAKNimi, m_quAKPartData;
    std::unique_ptr<zq::db::DataSource> m_dsKandeHead, m_dsKandeRead;
    std::unique_ptr<zq::db::Query> m_quUusKanneID, m_quEditKanneID, m_quEditKanneEmptyID, m_quCancelKanneID,
        m_quUusKoopiaID, m_quKustutaKanne, m_quTaastaKanne, m_sqlPostKanne, m_spKopeeri, m_quNextPrev,
        m_sqlNewKandeHeadID, m_sqlNewKandeReaID, m_quDokNr, m_quLisaKontrolliAllkonto,
        m_sqlKontrolliKandePartner, m_sqlKandeManusToKanne;
    std::map<QString, std::unique_ptr<zq::db::Query>> m_preparedQueries;
    std::unique_ptr<resk::TKanneResk> m_resk;

    std::unique_ptr<valkorr::TKanneValKorr> m_valKorr;

    // Commits the entry transaction unless a batch is running.
    void commitKanne(bool retaining);
    bool m_batch = false;
    int m_headId = 0;
    QString m_dokTyypAtOpen;
    int m_dokNrAtOpen = 0;
    QObject* m_form = nullptr;
    QString m_lastErrorText;
    bool m_updateAttached = false;
    // The entry's current row as the caches read it: empty while the rows
    // have none and none is being edited.
    class TRowAccess final : public TKanneRowAccess {
    public:
        explicit TRowAccess(const TdmKanne& kanne)
            : m_kanne(kanne) {}
        QVariant value(const QString& field) const override;
        QString displayText(const QString& field) const override;

    private:
        const zq::db::Field* field(const QString& name) const;
        const TdmKanne& m_kanne;
    };
    TRowAccess m_rowAccess{*this};
    std::unique_ptr<TKanneCaches> m_caches;
    std::unique_ptr<TKanneLookups> m_lookups;
    std::unique_ptr<sums::TKanneSums> m_sums;
    // Made on first use (kanne_tehliik.cpp); shared_ptr so that the module's
    // destructor needs no complete type.
    std::shared_ptr<zq::autopost::ContDescLoader> m_contDescLoader;
    // The posting run (kanne_konteeri*.cpp).
    // The post's answer (0 without post).
    int runGroups(zq::autopost::ContDesc& desc, bool post);
    int runPosting(bool post);
    void makeRow(const zq::autopost::TRowDesc& desc);
    void writeRowFields(const zq::autopost::TRowDesc& desc);
    void writeRowReference(const zq::autopost::TRowDesc& desc);
    std::unique_ptr<viide::TKanneViide> m_viide;
    void addPostedRowToTotals();
    // The period-lock test of the header list's dates (PrepareHeaderVars).
    void checkHeaderPeriodLock();
    // The list whose values the input checks' messages read.
    const ContInpVarList* m_checkedList = nullptr;
    // PrepareHeaderVars valued the header list for the next run.
    bool m_headerPrepared = false;
    zq::autopost::ContVarGroup* m_headerGroup = nullptr;
    zq::autopost::ContVarGroup* m_currentGroup = nullptr;
    std::shared_ptr<ContInpVarList> m_headerVars, m_groupVars;
    TKonteeriTotals m_konteeriTotals;
    std::shared_ptr<TKanneFunctionHost> m_functionHost;
    std::shared_ptr<TKanneDocDepHost> m_docDepHost;
    std::shared_ptr<zq::util::DepContainer> m_docForm;
    // The names the posting language reads from this entry (kanne_exprnames.h).
    std::unique_ptr<expr::TKanneExprNames> m_exprNames;
    std::unique_ptr<checks::TKanneChecks> m_checks;
    // A posting run of a batch without a window makes its new entry valid
    // before the first row, so that the rows are written valid once instead
    // of new and then rewritten by the post (kanne_rows_after_post.cpp).
    // While that holds GetState answers the state the entry had before;
    // keeping it is the post's, and anything else first puts the entry back
    // to new with its rows, as the run would have left it.
    bool canWriteRowsAfterPost(const zq::autopost::ContDesc& desc);
    void beginRowsAfterPost();
    void keepRowsAfterPost();
    void dropRowsAfterPost();
    bool m_rowsAfterPost = false;
    int m_stateBeforePost = -1;
    // The batch finder (kanne_functionhost_stock.cpp) and its extra columns.
    std::unique_ptr<zq::db::QueryDataSet> m_quPartiiOtsija;
    bool m_partiiOtsijaSerial = false, m_partiiOtsijaAdditional = false;
    QString m_partiiOtsijaAdditionalLabel;

    // --- bank-statement partner matching (kanne_pvv.cpp) --------------------------
public:
    // The group-1 reference whose KLIENDI_VIIDE is the reference number.
    std::optional<zq::autopost::PostingFunctionHost::PvvViide> FindPvvViide(const QString& viitenumber);
    // The payer name's sub-account in group 1: the learnt match, confirmed by
    // the user until it was confirmed more often than the workstation's
    // threshold; a stale match is dropped; with none the user picks one,
    // which is learnt. 0 when none. Raises when a question or a pick is due
    // and the engine has nobody to ask.
    int MatchPvvAllkonto(const QString& maksja, const QString& kontoNr);
    // The reference the user picks for the payment; the row being added for
    // the account takes the reference's dimensions, and the reference keeps
    // the statement's reference number. Empty when none was chosen.
    QString PickPvvArve(const zq::autopost::PostingFunctionHost::PvvArveRequest& request);

protected:
    // What a posting learnt about payer names, undone when it does not post
    // (kanne_pvv.h).
    pvv::TPvvLearning& PvvLearning() { return *m_pvvLearning; }

private:
    std::unique_ptr<pvv::TPvvLearning> m_pvvLearning;
    // --- end of bank-statement partner matching -------------------------------------

    TKonteeriVarSource* m_varSource = nullptr;
    TKanneBroker* m_broker;
    // The window that chooses batches (its scope sets it); none: no batch
    // list shows.
    TKanneBatchPicker* m_batchPicker = nullptr;
};

} // namespace zq::journal
