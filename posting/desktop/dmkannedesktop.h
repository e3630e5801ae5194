#pragma once

#include "ledger/journal/kanne.h"
#include "posting/desktop/kanne_desktop_aknad.h"
#include "posting/desktop/paevakurssdialog.h"

#include <QSet>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

namespace zq::lookup {
class TdmOtsija;
}

namespace zq::util {
class EvalCallbacks;
}

namespace zq::ui {
class TEHTextFileImp;
}

namespace zq::posting {

class TKanneImportRun;
struct TKanneTextImportLine;

// Moves a mass posting run over its records in the caller's own way (the
// e-invoice import skips the rows it does not post).
class TMassKonteeriLiikumine {
public:
    virtual ~TMassKonteeriLiikumine() = default;
    // To the run's first record.
    virtual void firstRecord(zq::db::DataSet& source) = 0;
    // To the record after the current one.
    virtual void nextRecord(zq::db::DataSet& source) = 0;
};

// The settings and state of a mass posting run (MassKonteeri); the defaults
// are those of a new desktop.
struct TMassKonteeriSettings {
    // The records to post; set by the first call of a run.
    zq::db::DataSet* source = nullptr;
    // Post only the current record, then stop.
    bool single = false;
    // Hand each new or regenerated entry to the user in an entry window.
    bool showEntries = true;
    // When saving fails, hand the entry to the user in an entry window.
    bool openOnFailure = true;
    // Regenerate the entries of records that have one.
    bool repost = false;
    // Make entries for records that have none.
    bool createNew = true;
    // When set, every record is posted with this transaction type.
    QString fixedTehLiik;
    // The type loaded for the previous record.
    QString lastTehLiik;
    // The entry the run waits to see posted.
    int awaitedHeadId = 0;
    int awaitedKandeNr = 0;
    // The caller's list of collected errors; none: errors stop the run.
    QStringList* errors = nullptr;
    // Replaces moving to the first and the next record; none: the records'
    // own first and next. Lent by its caller for the run.
    TMassKonteeriLiikumine* liikumine = nullptr;
    // The desktop frees itself (deleteLater) when the run has ended: one
    // that outlives the window that started it.
    bool freeWhenEnded = false;
};
class TdmPvvImport;
struct TImpMapping;

// What the revaluation parameter dialog hands over: the five texts as the
// user left them (dates cleaned, the currency in capitals).
struct TValKorrParams {
    QString KursiKuup, LopuKuup, Konto, AllKonto, Valuuta;
};

// The parts an automatic entry explanation is made of: the document type's
// label, the document number, the document name and the partner name.
struct TSelgituseOsad {
    QString tyyp, nr, nimi, partner;
};

// The interactive journal-entry module: the engine of one entry with the
// user behind it. It asks the questions the engine leaves open (consent to
// an unbalanced entry, a missing currency rate, errors), keeps the entry's
// explanation in step with its document data, gives a new document number
// when the document type changes, resolves typed dimension codes of the rows
// through the lookup broker's pickers and pre-fills the amount that balances
// a new row. Questions go through the installed UserDialogs; the rate dialog
// comes from PaevaKurssDialog. Every entry window works on one instance.
// The user's preferences as the preferences window keeps them in the main
// data, read when asked.
class TKanneDesktopPreferences final : public zq::journal::TKannePreferences {
public:
    explicit TKanneDesktopPreferences(zq::ledger::TdmZQMainData& dm)
        : m_dm(dm) {}
    bool CommitAfterEachRow(int kind) const override;

private:
    zq::ledger::TdmZQMainData& m_dm;
};

// The desktop engine's look-ups, picks and questions: the look-up broker's
// dialogs and lists over the entry transaction, and the user's answers
// through the installed dialogs. An item without a VAT rate for the tax
// country is asked about, and a rate chosen in the broker's picker is kept
// for the item; a partner's missing sub-account is made through the broker.
class TKanneDesktopBroker : public zq::journal::TKanneBroker {
public:
    explicit TKanneDesktopBroker(zq::lookup::TdmOtsija& otsija)
        : m_otsija(otsija) {}
    std::optional<QString> PickViideForEntry(zq::journal::TViideOtsing& request) override;
    int FindPartnerByKood(const QString& text, zq::db::Transaction& tr, bool byExtId) override;
    std::optional<bool> AskKMMaar(const QString& teade) override;
    bool PickKMMaar(const QString& riigiKood, zq::db::Transaction& tr,
                    zq::journal::TKMMaarValik& valik) override;
    int LisaAllkonto(int partId, const QString& kontoNr, zq::db::Transaction& tr) override;
    bool GetPangaAndmed(const QString& pankId, zq::db::Transaction& tr, QString* nimi, int* akNr,
                        QString* riigiKood) override;
    int FindPankByBIC(const QString& bic, zq::db::Transaction& tr) override;
    QString PickAllkonto(const QString& text, zq::db::Transaction& tr, const QString& kontoNr) override;
    int FindPvvPartner(const QString& maksja, zq::db::Transaction& tr, int& allkontoNr, QString& allkontoNimi,
                       int& kasutatud, int akgId) override;
    std::optional<zq::util::DialogAnswer> AskPvv(const zq::util::DialogQuestion& question) override;
    std::optional<QString> PickPvvAllkonto(const QString& text, zq::db::Transaction& tr,
                                           const QString& kontoNr, int& allkontoNr) override;

private:
    zq::lookup::TdmOtsija& m_otsija;
};

class TdmKanneDesktop : public zq::journal::TdmKanne {
    Q_OBJECT
public:
    // broker (not owned) answers in place of the desktop's own look-ups and
    // questions; none: the desktop's (TKanneDesktopBroker over dmOtsija).
    // aknad (not owned): the program's windows; none: no window is shown.
    TdmKanneDesktop(zq::ledger::TdmZQMainData& dmZQMainData, zq::lookup::TdmOtsija& dmOtsija,
                    QObject* owner = nullptr, zq::journal::TKanneBroker* broker = nullptr,
                    TKanneDesktopAknad* aknad = nullptr);
    ~TdmKanneDesktop() override;

    zq::lookup::TdmOtsija& dmOtsija() const { return m_otsija; }

    // --- the engine's questions answered -------------------------------------
    // Asks the rate of the currency for the date in the rate dialog, checks it
    // (KORSS_OK), stores it in the central rate table and answers the rate
    // the main data module now gives; -1 when cancelled, when nobody can be
    // asked or when storing failed.
    double AskKurss(int source, const QString& fromVal, const QString& toVal, const QDate& date) override;
    // "Kanne ei ole tasakaalus, kas loobume salvestamisest?": No 0, Yes -15.
    int ConfirmUnbalanced() override;
    // "Kandel ei ole rahavood tasakaalus, kas loobume salvestamisest?": No 0,
    // Yes -17.
    int ConfirmCashFlowUnbalanced() override;
    // The text in an error box captioned "Viga".
    void ShowError(const QString& text) override;
    void AfterPost(int headId, int kandeNr) override;
    void AttachForm(QObject* form) override;
    // Stores PART_NIMI, rewriting the explanation for the new partner; while
    // the module sets fields itself or posts in batch only the name.
    void SetPartnerName(const QString& name) override;

    // --- operations the document engines override --------------------------
    // A posting problem of a document; the journal desktop records none.
    virtual void ReportProblem(const QString& message, int okFlag);
    // Whether a posting leaves the commit to a document save: false here.
    virtual bool DefersCommit();
    virtual void StampRecalculated();
    // Posts the row being inserted or edited; true.
    virtual bool PostPendingRow();
    // Where a document engine keeps the posted entry; nothing here.
    virtual void SetKandeHeadId(int headId, int kandeNr);
    // A line of a mass posting run worth keeping (a failed regeneration or
    // save); the journal desktop keeps none.
    virtual void LogMessage(const QString& text);

    // --- the desktop's own behaviour ------------------------------------------
    // The currency revaluation of the dialog's texts (MakeValKorrKanne in the
    // order rate date, end date, currency, sub-account, account); its result
    // unchanged, 0 with the new entry open in this module.
    int MakeValKorrFromParams(const TValKorrParams& params, QStringList& messages);
    // Pre-fills the current new row with the row-currency amount that
    // balances the entry (in cents, half to even); nothing when the rows use
    // several currencies, the entry balances or the row has an amount.
    void FillBalancingAmount();
    // Rewrites KANDE_SELGITUS from the old parts to the new ones while the
    // automatic explanation is on and no batch runs; stored only in states 3
    // and 5.
    void UpdateAutoSelgitus(const TSelgituseOsad& vana, const TSelgituseOsad& uus);
    // The current parts of the open entry (type label of DOK_TYYP).
    TSelgituseOsad currentSelgituseOsad();
    // The label of the parts: the name, else the type label; then " nr." and
    // " partner." when they are not blank.
    static QString selgituseSilt(const TSelgituseOsad& osad);
    // The explanation with every occurrence of the old label replaced by the
    // new one (ignoring case) and the new label put in front when it is not
    // blank and the explanation does not hold it.
    static QString uusSelgitus(const QString& selgitus, const QString& vanaSilt, const QString& uusSilt);
    // What PARITOLU shows: nothing for an empty origin; for display nothing
    // up to 1, else "Päritolu:" and the origin's name; for editing the number.
    static QString paritoluText(const zq::db::Field& field, bool displayText);
    // Whether the automatic explanation applies now (preference on, no batch).
    bool autoSelgitusOn() const;
    // The batch-posting flag of the engine.
    bool isBatch() const { return IsPosting; }

    // --- the entry's attached documents (dmkannedesktop_attd.cpp) ---------------
    // The links of the open entry (quAttdKanne), opened again when they show
    // another entry or are closed; closed without an entry.
    void OpenAttdLinks() { OpenAttdLinks(*this); }
    static void OpenAttdLinks(zq::journal::TdmKanne& kanne);
    // A link row of the document appended to the entry's links and posted,
    // for any entry module (a new entry started from a document).
    static void AppendAttdLink(zq::journal::TdmKanne& kanne, int docId, const QString& documentName);
    // The document linked to the open entry: a row appended to the links and
    // posted (a link stays whatever becomes of the entry), the document marked
    // read by the user, both in the entry's transaction. False without an
    // entry or a document, or when the entry links the document already.
    bool LinkAttdDokument(int docId, const QString& documentName);
    // Removes the current link; the document itself stays. False without one.
    bool UnlinkCurrentAttd();
    // Each file of a kind the attachment store takes becomes a new document
    // named by the file's name without its folder, linked to the open entry
    // and marked read; other files are skipped without a word, and a file
    // that cannot be read makes nothing (the store reports it). The ids made.
    QList<int> AttachFiles(const QStringList& files);
    // The user has read the document (in a transaction of its own).
    void MarkAttdRead(int docId);

    // The rate dialog's maker; unset: no rate can be asked.
    TPaevaKurssDialogFactory PaevaKurssDialog;

    // --- mass posting (dmkannedesktop_mass.cpp) --------------------------------
    // Posts the source's records, one entry each by its own transaction type,
    // and regenerates existing entries when Mass.repost is on. source given:
    // a new run over it (single: only its current record); none: the run
    // goes on with the next record. False when the user stopped the run at a
    // question or at the progress display.
    bool MassKonteeri(zq::db::DataSet* source, bool fromFirst, bool single);
    // The closing callback of an entry window the run opened.
    void ContinueMassKonteeri();
    // The current record's entry (by KANDE_NR, else KANDE_HEAD_ID); 0: none.
    virtual int FindSourceDocKanne();
    // Where the source keeps a posted entry; nothing here.
    virtual void SetSourceKanne(int headId, int kandeNr);
    // 0: no (further) record, or one without a type; else the type's load.
    virtual int FirstSourceRecord();
    virtual int NextSourceRecord();
    virtual int LoadSourceRecord();
    virtual QString GetSourceTehLiik();

    // The run opens the program's entry windows (TKanneDesktopAknad) for
    // the entries it hands to the user; without them every entry is saved
    // directly. Its listener hears the awaited entries posted and its end.
    TMassKonteeriSettings Mass;

    // --- import plug-ins (dmkannedesktop_import*.cpp) --------------------------
    // One import run of an import definition through its plug-in library:
    // the definition read, the library bound from the program folder after
    // its publisher signature was checked, the session started (with the
    // question when the plug-in read a file imported before), the statement
    // transactions staged or posted at once, the session ended. True when the
    // run finished; a failed run leaves no staged rows and no half-posted
    // entry, only its session row with the logged errors.
    virtual bool ImportWithDll(int impDefId);
    bool LoadImpDef(int impDefId);
    bool LoadImportDll();
    bool BeginDllImport(int impDefId);
    // The free flag of the callers is not taken: the module's owner frees it.
    void EndDllImport(bool ok, int kandeNr);
    bool LogImportError(const QString& text, bool show, int seqNr, int kandeNr);
    // The code and own-account check before anything is staged; true to go
    // on. warning: the code part of the message for the session log.
    bool CheckPvvImport(QString& warning);
    void StagePvvRow(const QString& tehLiikKood, int resOpt, bool useDefault);
    // The transaction loop over the definition's mapping rows: staged in
    // statement staging mode, else posted through each row's transaction type.
    bool ImportTransactions();
    // A plug-in session is open.
    bool IsImportSessionOpen() const;
    QString ImportDefName() const;
    // The run's state; exists from the first import call on.
    TKanneImportRun& importRun();
    // The staging module a run writes into (not owned); unset: the run makes
    // its own on the company database.
    void setPvvImport(TdmPvvImport* module) { m_pvvImportShared = module; }
    // At the end of BeginDllImport: the partners the plug-in supplies
    // ("IDTT_EXT_PARTNER") written into PARTNER, each committed on its own.
    // False when no plug-in session is open.
    bool ImportDllPartners();
    // In EndDllImport of a run that ended well: the balances or receipts of
    // the plug-in's invoices on account 171 handed back to it. False when no
    // plug-in session is open; true also when nothing was handed back.
    bool ExportDllSaldod();

    // --- text import of entries (dmkannedesktop_textimport.cpp) ----------------
    // One import of a tab-separated entry file as one import session: the
    // file asked (TKanneDesktopAknad::AskImportFileName; without the
    // program's windows nothing is imported), the reference question, then the lines
    // posted entry by entry. The entries posted before a failure stay and the
    // session then stays without FINISHED; errors go on to the caller.
    void ImportTextFile();
    int GetImportColIndex(const QString& name, bool required);
    // Posts the open imported entry; a refused one is cancelled or left
    // unfinished as the user says. continueAsked: ask whether to go on (the
    // answer), else tell what happened and answer false.
    bool PostImportedKanne(bool continueAsked);
    void tiImporterProgress(zq::ui::TEHTextFileImp& sender, double percent, bool& proceed);
    // The session the last text import wrote; 0: none.
    int LastTextImportSession() const { return m_textImportSession; }

private:
    enum class MassStep { Next, Wait, Stop, UserStopped };
    MassStep massPostRecord();
    bool massOpenNewVersion(int headId);
    MassStep massBuildAndSave();
    MassStep massFailed(const QString& error);
    MassStep massNoDescription();
    void checkMassPeriod(int headId);
    void openMassWindow();
    void endMassRun();

    TdmPvvImport& pvvImport();
    void loadImportMapping();
    bool confirmRepeatedFile();
    void showImportErrors(bool ok);
    // One mapping row's transactions staged (statement staging) or posted.
    bool stageMappingRow(const TImpMapping& row);
    bool postMappingRow(const TImpMapping& row);
    bool postTransaction(zq::journal::ContInpVarList& header, int rowNo);
    // The checks of an imported list: errors logged with the row number (or
    // handed back in logOut), warnings asked; true to go on with the entry.
    bool importVarsAccepted(zq::journal::ContInpVarList& list, int rowNo, QString* logOut = nullptr);
    void installDesktopRules();
    void bindDesktopHeadFields();
    void bindDesktopRowFields();
    void onNewDesktopRow();
    void onDokTyypChanged();
    // A typed DOK_TEG_NR or DOK_TEG_NIMI: the explanation follows it.
    void setDocumentText(zq::db::Field& field, const QString& text, bool isNumber);
    // One typed dimension code of a row resolved through the broker; the
    // reference, account, contract, project, currency, sub-account and
    // cash-flow class each through its picker, the person as typed.
    void setRowCodeText(const QString& fieldName, const QString& text);
    QString pickInEntry(const QString& operation, int kind, const QString& text,
                        const QString& argument = {});
    void importTextLine(const TKanneTextImportLine& line, bool references, int impSessId);
    void importTextRowAccount(const QString& konto);
    void importTextRowAllkonto(const QString& cell);
    void importTextRowReference(const TKanneTextImportLine& line);
    // Whether the engine's name look-up of a row dimension knows the code.
    bool importCodeKnown(const QString& field, const QString& code);
    bool confirmKurss(const QDate& kursiKuupaev, const QString& valKood, const zq::Decimal& k,
                      const zq::Decimal& j);

    zq::lookup::TdmOtsija& m_otsija;
    // Handed to the engine when it is made; asked only after.
    TKanneDesktopPreferences m_preferences;
    TKanneDesktopBroker m_desktopBroker;
    // The error texts the user was asked about in this mass posting run.
    QSet<QString> m_massAsked;
    std::unique_ptr<TKanneImportRun> m_import;
    TdmPvvImport* m_pvvImportShared = nullptr;
    TKanneDesktopAknad* m_aknad = nullptr;
    friend class TKanneDesktopKuulajaScope;
    // The listener lent; not owned.
    TKanneDesktopKuulaja* m_kuulaja = nullptr;
    std::unique_ptr<zq::ui::TEHTextFileImp> m_tiImporter;
    bool m_textImportEntryOpen = false;
    int m_textImportSession = 0;
    QString m_textImportDokTyyp, m_textImportDokNr;
};

// Lends a listener to a desktop for as long as it lives, and gives back the
// one lent before.
class TKanneDesktopKuulajaScope {
public:
    TKanneDesktopKuulajaScope(TdmKanneDesktop& desktop, TKanneDesktopKuulaja& kuulaja)
        : m_desktop(desktop)
        , m_before(desktop.m_kuulaja) {
        desktop.m_kuulaja = &kuulaja;
    }
    ~TKanneDesktopKuulajaScope() { m_desktop.m_kuulaja = m_before; }
    TKanneDesktopKuulajaScope(const TKanneDesktopKuulajaScope&) = delete;
    TKanneDesktopKuulajaScope& operator=(const TKanneDesktopKuulajaScope&) = delete;

private:
    TdmKanneDesktop& m_desktop;
    TKanneDesktopKuulaja* m_before;
};

} // namespace zq::posting
