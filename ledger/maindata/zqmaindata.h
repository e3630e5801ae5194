#pragma once

#include "ledger/maindata/reskwriter.h"

#include "core/maindata/maindata.h"
#include "core/util/dyn_mas.h"
#include "core/util/speed_dyn_mas.h"
#include "ledger/maindata/allkmassoper.h"
#include "ledger/maindata/allkonto_partner_picker.h"
#include "ledger/maindata/firlink.h"
#include "ledger/maindata/master_record_caches.h"
#include "ledger/maindata/zqmaindata_lookup.h"
#include "ledger/maindata/zqmaindata_preferences.h"

#include <QDateTime>
#include <QList>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>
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

// Which program the module serves; the programs differ in the roles their
// login tries and the user columns it keeps.
enum class TZQProgram { Finance, Warehouse, Payroll, FixedAssets };

// A currency of the currency cache.
struct TValInfo {
    QString Nimi;    // trimmed
    QString ValKood; // as asked
    zq::Decimal YmardusTapsus;
};

// A document type of the document-type cache.
class DokTyypData {
public:
    virtual ~DokTyypData() = default;
    // Fills both fields from the dataset's current row; without a dataset
    // nothing changes.
    virtual void Load(zq::db::DataSet* ds);
    QString DokTyypKood;
    int TEKITAB_TASU = 0;
};

// The filters that narrow the kroon-to-euro changeover; an empty text is
// no filter. Numbers (sub-account, invoice reference, contract, project)
// as text.
struct TChangeoverFilters {
    QString Konto, Allkonto, Arve, KmKood, Riik, Leping, Projekt, TehPartner, Tegevusala, Allikas, Rahavoog;
};

// A row of the central PROBLEEMI_KONTOD (problem-debt settings of a chart).
struct TProbleemiKontoInfo {
    QString ALGNE_KONTO, PROBLEEMI_KONTO, LISASTR, NIMI;
    int SUUND = 0;
    QString VIIVISE_TULUKONTO, VIIVISE_NOUDEKONTO, VIIVISE_TASAKAALUKONTO, VIIVISE_TK_SELGITUS,
        VIIVISE_NK_SELGITUS, VIIVISE_TKK_SELGITUS, SISSENOUDEKULU_TULUKONTO, SISSENOUDEKULU_NOUDEKONTO,
        SISSENOUDEKULU_TASAKAALUKONTO, SISSENOUDEKULU_TK_SELGITUS, SISSENOUDEKULU_NK_SELGITUS,
        SISSENOUDEKULU_TKK_SELGITUS;
    // The field searched by FindProbleemiKonto: 0 ALGNE_KONTO, 1
    // PROBLEEMI_KONTO, 2-4 the penalty accounts, 5-7 the collection-cost
    // accounts, 8 NIMI, 9 LISASTR, 10-12 the penalty texts, 13-15 the
    // collection-cost texts; any other index has an empty key.
    QString Key(int keyField) const;
};

// The text field of that number (0..15 as Key), empty for another number.
inline QString ProbleemiKontoVali(const TProbleemiKontoInfo& info, int fieldNo) {
    return info.Key(fieldNo);
}
// The record's key for a search on keyField in direction suund: the field's
// text when suund is -1 or the record's own direction, else empty (so a
// record of another direction never matches).
inline QString ProbleemiKontoVoti(const TProbleemiKontoInfo& info, int keyField, int suund) {
    return suund == -1 || suund == info.SUUND ? ProbleemiKontoVali(info, keyField) : QString();
}

struct MyUserName {
    QString KasKood;
    QString Nimi;
};

// The finance main data module that every program creates once, before the
// login dialog: the login under a database role, the company's plug-in
// binding around the company open and close, and the caches and settings
// getters that documents and reports ask many times.
class TdmZQMainData : public zq::maindata::TdmMainData {
    Q_OBJECT
public:
    // host and partnerPicker: the program's sides the module asks (null:
    // none, see TMainDataHost and FindFirDataDb).
    explicit TdmZQMainData(QObject* owner = nullptr, TZQProgram program = TZQProgram::Finance,
                           zq::maindata::TMainDataHost* host = nullptr,
                           TAllkontoPartnerPicker* partnerPicker = nullptr);
    ~TdmZQMainData() override;

    // --- base operations ------------------------------------------------
    bool IsRiikSepa(const QString& riigiKood) override;
    bool IsRiikIban(const QString& riigiKood) override;
    QString GetRiikIsoKood3(const QString& riigiKood) override;
    void OpenKeskbaasAndmed() override;
    void OpenFirma(const QString& firKood, const QString& userName, const QString& password,
                   const QString& roleName, int flag1 = 0, int flag2 = 0) override;
    void CloseFirma() override;
    // Connects as the user's own database user under the first role of
    // LoginRoles that can read the user's row. 0 ok, 2 refused user or
    // password, 3 no database set, 1 nothing connected; any other failure
    // of the last role raises.
    zq::maindata::LoginResult Login(const QString& userName, const QString& password,
                                    const QString& third) override;
    zq::Decimal GetYmardusTapsus(const QString& valKood) override;
    QString NormalizeDateText(const QString& text) override;
    void SetFieldInputText(zq::db::Field& field, const QString& text) override;

    // Makes the company list hold only the open company.
    void OpenAktiivneFirma();

    TZQProgram Program() const { return m_program; }
    bool isAccountantRoleLogin() const { return m_accountantRole; }
    bool isTechnicalRoleLogin() const { return m_technicalRole; }
    int lubatudFirmasid() const { return m_lubatudFirmasid; }

    // --- plug-in binding ------------------------------------------------
    // Exists only while a company is open.
    FirLink* getFirLink() const { return m_firLink.get(); }

    // The journal-entry modules that exist now, told when a master record
    // they may have cached was saved.
    TMasterRecordCaches& masterRecordCaches() { return m_masterRecordCaches; }
    // Where the plug-in libraries are taken from: the program folder.
    QString PluginDir;
    // The database look-up of partner data the binding falls back on.
    TFirLinkFallback* FirLinkFallback = nullptr;

    // --- installed services ---------------------------------------------
    // Not owned; null: typed text is stored as typed and countries are read
    // by the module's own look-up.
    void setLookupBroker(TZQLookupBroker* broker) { m_lookupBroker = broker; }
    // Null restores the ini file's preferences.
    void setPreferences(std::shared_ptr<TZQPreferences> preferences);
    const TZQPreferences& Preferences() const { return *m_preferences; }

    // --- currencies -----------------------------------------------------
    TValInfo* GetValInfo(const QString& valKood);
    QString GetValuutaNimi(const QString& valKood);

    // --- countries ------------------------------------------------------
    // By code (exact) or, with an empty code, by any of the four names.
    TRiikInfo* GetRiikInfo(const QString& riigiKood, const QString& riigiNimi = {});
    // keel 1: the English name when it is filled.
    QString GetRiigiNimi(const QString& riigiKood, int keel = 0);
    QString FindRiigiKood(const QString& riigiNimi);
    // Whether the country is an EU member on the date: its flag in the
    // country table ("GB" up to 31.12.2020); false for a code not there.
    bool IsEuRiik(const QString& riigiKood, const QDate& date);
    bool IsRiikEL(const QString& riigiKood, const QDateTime& date) {
        return IsEuRiik(riigiKood, date.date());
    }
    QString GetKmRegNrRiik(const QString& kmRegNr);

    // --- document types -------------------------------------------------
    DokTyypData* GetDokTyypData(const QString& dokTyypKood);
    int GetDokTyypTekitabTasu(const QString& dokTyypKood);

    // --- problem accounts -----------------------------------------------
    void LoadProbleemiKontod();
    // suund -1 admits every record, another value only records of that SUUND.
    TProbleemiKontoInfo* FindProbleemiKonto(const QString& konto, int keyField, int suund);
    // The loaded records from the first, in the order they were read.
    std::vector<const TProbleemiKontoInfo*> ProbleemiKontodList();

    // --- users and constants --------------------------------------------
    QString GetKasutajaNimi(const QString& kasKood);
    double GetMaksuKonst(const QString& kood, bool* found, const QString& valKood, const QDate& date);

    // --- sub-ledger in-order-until dates (nothing without the sub-ledger) --
    void OpenReskKorras();
    void CloseReskKorras();
    QDateTime GetReskKorrasKuni(int resOpt);
    QDateTime GetOstuReskKorrasKuni() { return GetReskKorrasKuni(1); }
    QDateTime GetMyygiReskKorrasKuni() { return GetReskKorrasKuni(2); }
    void SetReskKorrasKuni(int resOpt, const QDateTime& date);
    // The warehouse sub-ledger's writer, given by the program that files
    // documents into it; empty: documents file nothing.
    void SetReskWriterFactory(ReskWriterFactory factory) { m_reskWriterFactory = std::move(factory); }
    std::unique_ptr<ReskWriter> MakeReskWriter() const {
        return m_reskWriterFactory ? m_reskWriterFactory() : nullptr;
    }

    // --- accounts -------------------------------------------------------
    QString GetKontoNimi(const QString& kontoNr);
    QString GetKontoNimi(const QString& kontoNr, zq::db::Transaction& tr);
    QString GetAllkontoNimi(const QString& kontoNr, int allkontoNr, zq::db::Transaction& tr);

    // --- sub-accounts ---------------------------------------------------
    // Adds a sub-account under the account's next free number (taken and
    // committed in the module's own numbering transaction, so that two users
    // never get the same number); allkontoNr gets the number. TULEMUS of
    // LISA_ALLKONTO: 0 added, -1 no such account, 2 a duplicate.
    int LisaAllkonto(int& allkontoNr, const QString& kontoNr, zq::db::Transaction& tr, const QString& nimi);
    int LisaAllkontoNr(int allkontoNr, const QString& kontoNr, zq::db::Transaction& tr, const QString& nimi);
    // AKG_ID of the account (0 without a group), -1 when it is not in the chart.
    int GetKontoAkg(const QString& kontoNr, zq::db::Transaction& tr);
    void MuudaAllkonto(const QString& kontoNr, int allkontoNr, zq::db::Transaction& tr, const QString& nimi);
    // Makes sure the sub-account exists under the account (SALVESTA_PUUDUV_ALLKONTO):
    // a number chosen from another account of the group is stored here too.
    void KontrolliSalvestaAllkonto(const QString& kontoNr, int allkontoNr, const QString& nimi,
                                   zq::db::Transaction& tr);
    // Deletes the sub-account, moving its use to asendavNr (-1: none). With a
    // positive lepingId (and a replacement) the entry rows of the
    // sub-account without a contract first get that contract. tr null: the
    // module's own no-wait transaction, committed here. Errors are shown and
    // answer false.
    bool ReplaceAllkonto(const QString& kontoNr, int allkontoNr, zq::db::Transaction* tr, int lepingId,
                         int asendavNr, const QString& asendavNimi);
    // The built-in partner data of a customer sub-account, in the plug-in's
    // record layout (slots of slotLength characters). Interactive: an
    // unlinked sub-account asks the module's TAllkontoPartnerPicker for the
    // partner (none: nobody is asked).
    bool FindFirDataDb(int allkontoNr, bool interactive, int slotLength, char16_t* record,
                       const QString& nimi);
    // Finds the partner data of a customer sub-account through the binding
    // (plug-in or database), keeping the outside partner code of the
    // sub-account in IMP_AK_VAST when the plug-in asks for it for the report
    // kind. True when partner data was found (it is in the binding's record).
    bool SaveImpAkVaste(int allkontoNr, bool ask, const QString& nimi, int aruTyyp);
    // The pick list of the sub-account move (where a name match is unclear).
    zq::ledger::TAllkontoPickList AllkontoPickList;

    // --- invoice references and reference numbers ------------------------
    // A reference number of the company's length not yet in use; empty after
    // the error message when the length is not 4 to 20.
    QString NewViitenumber();
    int FindAddViide(const QString& viide, int allkontoNr, bool add, const QString& nimi,
                     zq::db::Transaction& tr, const QString& dokNr, int partId);
    int FindAddOstuViide(const QString& viide, int allkontoNr, bool add, const QString& nimi,
                         zq::db::Transaction& tr, const QString& dokNr, int partId);
    int FindArveViide(const QString& ostuViide, const QString& kliendiViide, bool add, const QString& nimi,
                      zq::db::Transaction& tr, const QString& dokNr, int partId, int allkontoNr);
    void quArveBeforePost(zq::db::DataSet& ds);

    // --- chart copy from the central template -----------------------------
    // The template select in sql; prefix: the word a caller continues the
    // condition with. The chart and account are parameters (:KPLAAN_ID,
    // :KONTO_NR) of the select, never spliced into it.
    static void BuildKeskKontoplaanSql(QStringList& sql, const QString& kplaanId, QString& prefix,
                                       const QString& kontoNr);
    bool CopyKontoFromKeskbaas(const QString& kontoNr, zq::db::Transaction& tr, const QString& kinnitus,
                               bool overwrite, bool withSeotud);
    bool CopyKontoWithSeotud(zq::db::DataSet& template_, zq::db::Transaction& tr, bool overwrite,
                             bool withSeotud);
    void SaveKontoFromKeskbaas(zq::db::DataSet& template_, zq::db::Transaction& tr, bool overwrite);
    // The central transaction of the template chart (quValiKonto); made on
    // first use, started by whoever searches the template.
    zq::db::Transaction& trValiKonto();
    // Posts the chart dataset's edited account whose sub-account group
    // changed from oldGroup, after the user agreed, and moves the account's
    // sub-accounts into the new group; commits-retaining the dataset's
    // transaction on success, rolls it back-retaining otherwise (shown).
    // False when the user declined or the move failed.
    bool PostKontoWithGroupChange(int oldGroup);

    // The company's default activity and EMTAK codes (KASUTA_VAIKIMISI 1),
    // trimmed; empty without one.
    QString GetDefTegevusalaKood();
    QString GetDefEmtakKood();
    QString getFirDefTegevusala() { return GetDefTegevusalaKood(); }
    QString getFirDefEmtak() { return GetDefEmtakKood(); }

    // --- accounting services: changeover, interest, presentation sums ------
    // Every changeover step refuses any pair but EEK->EUR and any date but
    // 1.1.2011 before anything is read or written.
    static void CheckEurChangeoverArgs(const QString& fromVal, const QString& toVal, const QDate& date);
    // TEE_SALDO_VAL_KORR_KANDED with the chart's rounding and cash accounts.
    void MakeChangeoverBalanceEntries(const QString& fromVal, const QString& toVal, bool computeNew,
                                      bool deleteEarlier, const TChangeoverFilters& filters,
                                      const QDate& date);
    // TULEVIKU_KANDED_VAL_YLEMINEK with the same accounts.
    void ConvertFutureEntries(const QString& fromVal, const QString& toVal, const TChangeoverFilters& filters,
                              const QDate& date);
    // Marks the open company's changeover as done (central FIRMAD).
    void MarkEurChangeoverDone(const QString& fromVal, const QString& toVal, const QDate& date);
    // The "first=second[=third]" items of a calculation-account setting (the
    // company's, else the chart's); none when it is empty. A malformed text
    // raises naming the setting.
    std::optional<QStringList> ReadCalcAccountPairs(const QString& paramName);
    static QStringList SplitCalcAccountPairs(const QString& text);
    // The interest entries at the date for one contract (lepingId >= 1) or
    // all valid ones (0), in a transaction of its own.
    void MakeInterestEntries(int lepingId, bool requireAccounts, bool withoutRunRecord, const QDate& date);
    static QString EsitusSumSql(const QString& dateExpr, const QString& valColumn, const QString& target,
                                const QString& amountColumn, bool round);
    static QString RoundCentSql(const QString& expression);
    static QString EsitusSaldoSql(const QString& dateExpr, const QString& valColumn, const QString& target,
                                  const QString& debitColumn, const QString& creditColumn);
    // The company's lower limit for taking an asset on the books at the date,
    // in the currency; 0 without one.
    zq::Decimal GetAssetThresholdSum(const QString& valKood, const QDate& date);
    void quAvaKanneAfterOpen(zq::db::DataSet& ds);

    // --- field texts --------------------------------------------------------
    static QString GetKandeParitoluNimi(int paritolu);
    void OnDokLogToimingGetText(zq::db::Field& field, QString& text, bool displayText);
    void OnDokStateFieldGetText(zq::db::Field& field, QString& text, bool displayText);
    void quImpSessErrERR_TEXTGetText(zq::db::Field& field, QString& text, bool displayText);
    void quKonteerProblemsDOK_KLASSGetText(zq::db::Field& field, QString& text, bool displayText);
    void quSoiduAutodKASUTUSOTSTARVEGetText(zq::db::Field& field, QString& text, bool displayText);
    void quSoiduAutodREGISTRIMARKSetText(zq::db::Field& field, const QString& text);
    // A car needs a plate no other car has, a use, and an end not before its start.
    void quSoiduAutodBeforePost(zq::db::DataSet& ds);
    // The first account of a sub-account group (its numbers are the group's);
    // empty when no account has the group.
    QString GetAkgEsimeneKonto(int akgId);
    void quHaigedKandedAfterOpen(zq::db::DataSet& ds);
    // For a post that failed on a company EMTAK code the central classifier
    // has: adds the code to the company's EMTAKID and answers true, so that
    // the caller posts again. Any other failure answers false.
    bool AddMissingEmtak(zq::db::DataSet& ds, const zq::util::EZQError& error);

    // --- datasets of the finance registers (bound while a company is open) -
    zq::db::QueryDataSet& quArve() { return *m_quArve; }
    zq::db::QueryDataSet& quLeping() { return *m_quLeping; }
    zq::db::QueryDataSet& quProjekt() { return *m_quProjekt; }
    zq::db::QueryDataSet& quIsik() { return *m_quIsik; }
    zq::db::QueryDataSet& quAllkontoGrupp() { return *m_quAllkontoGrupp; }
    zq::db::QueryDataSet& quFKontoplaan() { return *m_quFKontoplaan; }
    zq::db::QueryDataSet& quFLubatRvkDeb() { return *m_quFLubatRvkDeb; }
    zq::db::QueryDataSet& quFLubatRvkKre() { return *m_quFLubatRvkKre; }
    zq::db::QueryDataSet& quSoiduAutod() { return *m_quSoiduAutod; }
    zq::db::QueryDataSet& quFirTegevusalad() { return *m_quFirTegevusalad; }
    zq::db::QueryDataSet& quFirEMTAKID() { return *m_quFirEMTAKID; }
    zq::db::QueryDataSet& quObjKl() { return *m_quObjKl; }
    zq::db::QueryDataSet& quKonteerProblems() { return *m_quKonteerProblems; }
    zq::db::QueryDataSet& quImpSess() { return *m_quImpSess; }
    zq::db::QueryDataSet& quImpSessErr() { return *m_quImpSessErr; }
    zq::db::QueryDataSet& quVolaGrupid() { return *m_quVolaGrupid; }
    zq::db::QueryDataSet& quVolaGrKontod() { return *m_quVolaGrKontod; }
    zq::db::QueryDataSet& quPvvPartVast() { return *m_quPvvPartVast; }
    zq::db::QueryDataSet& quHaigedKanded() { return *m_quHaigedKanded; }
    zq::db::QueryDataSet& quKandeAjalugu() { return *m_quKandeAjalugu; }
    zq::db::QueryDataSet& spKustutaSessiooniKanded() { return *m_spKustutaSessiooniKanded; }
    zq::db::QueryDataSet& quFirmaImpDefs() { return *m_quFirmaImpDefs; }
    zq::db::QueryDataSet& quFirmaImpDef() { return *m_quFirmaImpDef; }
    zq::db::QueryDataSet& quFirmaImpTehingud() { return *m_quFirmaImpTehingud; }
    zq::db::QueryDataSet& quTyypLausendidMan() { return *m_quTyypLausendidMan; }
    zq::db::QueryDataSet& quAutoRef() { return *m_quAutoRef; }
    zq::db::QueryDataSet& quAllkonto() { return *m_quAllkonto; }
    zq::db::QueryDataSet& quAllkontoAsendamiseks() { return *m_quAllkontoAsendamiseks; }
    zq::db::QueryDataSet& quAllkontoKontota() { return *m_quAllkontoKontota; }
    zq::db::QueryDataSet& quHaigedAllkontod() { return *m_quHaigedAllkontod; }
    zq::db::QueryDataSet& quSeostamataNimed() { return *m_quSeostamataNimed; }
    // The unlinked customer sub-accounts with a balance: pluginLinks, none
    // has an outside code through the plug-in; otherwise none is linked to
    // a partner. Closes the dataset.
    void SetSeostamataNimedSql(bool pluginLinks);
    zq::db::QueryDataSet& quNameLinkLookup() { return *m_quNameLinkLookup; }
    zq::db::QueryDataSet& quAvaKanne() { return *m_quAvaKanne; }
    zq::db::QueryDataSet& quDokTypes() { return *m_quDokTypes; }
    zq::db::QueryDataSet& quFRVKlass() { return *m_quFRVKlass; }
    zq::db::QueryDataSet& quKontoTyybid() { return *m_quKontoTyybid; }
    zq::db::QueryDataSet& quKontoKlass() { return *m_quKontoKlass; }
    zq::db::QueryDataSet& quKMMaarad() { return *m_quKMMaarad; }
    zq::db::QueryDataSet& quPVKlassFir() { return *m_quPVKlassFir; }
    zq::db::QueryDataSet& quCN8Koodid() { return *m_quCN8Koodid; }
    zq::db::QueryDataSet& quRRmtpAllikadFir() { return *m_quRRmtpAllikadFir; }
    zq::db::QueryDataSet& quRRmtpRVKoodidFir() { return *m_quRRmtpRVKoodidFir; }
    zq::db::QueryDataSet& quRRmtpTegAladFir() { return *m_quRRmtpTegAladFir; }
    zq::db::QueryDataSet& quRRmtpTehPartneridFir() { return *m_quRRmtpTehPartneridFir; }
    // Central statement descriptions of the company's chart and of none.
    zq::db::QueryDataSet& quYldAru() { return *m_quYldAru; }
    // Central template rows (Part of the chart copy); own transaction.
    zq::db::QueryDataSet& quValiKonto() { return *m_quValiKonto; }
    // The module's own company transactions (exist while a company is
    // open): the import sessions with their errors, read committed and
    // without waiting, so that a session another user holds fails at once;
    // the deletion of a session's entries in one stable view; the open
    // entries, read committed.
    zq::db::Transaction& trImpSess();
    zq::db::Transaction& trSessiooniKustutamine();
    zq::db::Transaction& trAvaKanne();
    // The plug-in name links' own transaction (read committed, no wait):
    // SaveImpAkVaste stores the links in it.
    zq::db::Transaction& trNameLookup() { return ownFirmaTransaction(m_trNameLookup, false); }
    zq::db::DataSource& dsArve() { return *m_dsArve; }
    zq::db::DataSource& dsLeping() { return *m_dsLeping; }
    zq::db::DataSource& dsProjekt() { return *m_dsProjekt; }
    zq::db::DataSource& dsFKontoplaan() { return *m_dsFKontoplaan; }
    zq::db::DataSource& dsVolaGrupid() { return *m_dsVolaGrupid; }
    zq::db::DataSource& dsImpSess() { return *m_dsImpSess; }
    zq::db::DataSource& dsFirmaImpDef() { return *m_dsFirmaImpDef; }

    // --- attachments of contracts and projects, small statements ----------
    // The current contract's (project's) attachments with their document
    // names; they open and close with the contract (project) list.
    zq::db::QueryDataSet& quLepingManus() { return *m_quLepingManus; }
    zq::db::QueryDataSet& quProjektiManused() { return *m_quProjektiManused; }
    // The company's currencies (the list and the names by preference) and
    // one central currency by :VAL_KOOD, to take a new one from.
    zq::db::QueryDataSet& quValuuta() { return *m_quValuuta; }
    zq::db::QueryDataSet& quValNimi() { return *m_quValNimi; }
    zq::db::QueryDataSet& quLeiaValuuta() { return *m_quLeiaValuuta; }
    // The central VAT rates a company adds to its own list from.
    zq::db::QueryDataSet& quKMMaarLisamiseks() { return *m_quKMMaarLisamiseks; }
    // The companies of :KASUTAJA with the role of each; its users may set
    // a select of their own.
    zq::db::QueryDataSet& quKasutajaFirma() { return *m_quKasutajaFirma; }
    // Insert one row on the company register transaction (the caller
    // commits); the new key comes back as value(0) after execute().
    zq::db::Query& sqLisaArve();
    zq::db::Query& sqLisaIsik();
    zq::db::Query& sqLisaLeping();
    zq::db::Query& sqLisaProjekt();
    // Stores a currency of the company (STORE_VAL: :VAL_KOOD, :NIMI,
    // :FIX_KURSS, :YMARDUSTAPSUS, :YMARDUSTAPSUSSULA) on the register
    // transaction; a caller may move it to its own transaction.
    zq::db::Query& spSalvestaValuuta();
    // Stores the current currency row of the dataset (VAL_KOOD, NIMI and the
    // three numbers) through spSalvestaValuuta in the given transaction;
    // the statement's own transaction is restored afterwards.
    void SalvestaValuuta(zq::db::Transaction& tr, zq::db::DataSet& valuuta);

    // --- preferences ----------------------------------------------------
    bool IsAadrJupitamineKohustuslik() const { return m_preferences->AadrJupitamineKohustuslik(); }
    bool IsAadrJupitaKohe() const { return m_preferences->AadrAnalyysiJupitaKohe(); }
    bool IsAadrJupitaKoheEE() const {
        return m_preferences->AadrAnalyysiJupitaKoheEE() || m_preferences->AadrAnalyysiJupitaKohe();
    }

    // --- warehouse program ----------------------------------------------
    // Appends the trimmed IBAN_IMP of each of the company's bank accounts.
    void GetImpIbanList(QStringList& list);
    void RunPuhastaDok();

    // Sizes of the caches (for the tests and the log).
    int valCacheCount() const { return m_valCache ? m_valCache->Count() : 0; }
    int riikCacheCount() const { return m_riikCache ? m_riikCache->Count() : 0; }
    bool hasDokTyypCache() const { return m_dokTyypCache != nullptr; }
    int dokTyypCacheCount() const { return m_dokTyypCache ? m_dokTyypCache->Count() : 0; }
    int userNameCount() const { return m_userNames ? int(m_userNames->size()) : 0; }

private:
    ReskWriterFactory m_reskWriterFactory;
    // The binding's database fallback is the module itself.
    class TDbFallback : public TFirLinkFallback {
    public:
        explicit TDbFallback(TdmZQMainData& dm)
            : m_dm(dm) {}
        bool FindFirDataDb(const QString& /*importCode*/, int allkontoNr, int /*lastKind*/, bool create,
                           int slotLength, char16_t* record, const QString& allkontoNimi) override {
            return m_dm.FindFirDataDb(allkontoNr, create, slotLength, record, allkontoNimi);
        }
        // Linking partners to sub-accounts needs the plug-in's partner codes.
        bool canLinkPartnersDb() override { return false; }

    private:
        TdmZQMainData& m_dm;
    };
    using TStatement = std::unique_ptr<zq::db::Query>;
    using TDataSetPtr = std::unique_ptr<zq::db::QueryDataSet>;
    zq::db::Transaction& ownFirmaTransaction(std::unique_ptr<zq::db::Transaction>& slot, bool wait);
    void createRegisterDatasets();
    // What the register table of createRegisterDatasets cannot say.
    void arveRules();
    void lepingRules();
    void createClassifierRegisterDatasets();
    void createDefaultFlagDatasets();
    void createDebtGroupDatasets();
    void createCodeListDatasets();
    void createClassifierCopyDatasets();
    void createImportDatasets();
    void createEntryImportDatasets();
    void createChartCopyDatasets();
    void createLedgerReadDatasets();
    void adjustBaseDatasets();
    void createSmallStatementDatasets();
    void createImportEditStatements();
    void createAttachmentDatasets(TDataSetPtr& member, zq::db::QueryDataSet& owner,
                                  zq::db::DataSource* master, const char* table, const char* key,
                                  const char* ownerKey, const char* generator);
    void resetSubAccountTransactions();
    void bindEntryTransactions();
    void resetEntryTransactions();
    void copyTemplateRow(zq::db::Transaction& central, const QString& kontoNr, zq::db::Transaction& tr,
                         bool overwrite);
    void ensureDefaultRvk(zq::db::QueryDataSet& detail, const QVariant& rvkId);
    void afterDefaultFlagPost(zq::db::DataSet& ds, const char* codeField, int& remembered);
    int findAddArve(bool ostu, const QString& viide, int allkontoNr, bool add, const QString& nimi,
                    zq::db::Transaction& tr, const QString& dokNr, int partId);
    bool isViitenumberInUse(const QString& viitenumber);
    int partnerAllkonto(int partId, zq::db::Transaction& tr);
    zq::db::Query& Statement(TStatement& slot, zq::db::Transaction& tr, const QString& sql);
    zq::db::Transaction& keskLugemine();
    zq::db::Transaction& firmaLugemine();
    void resetCentralStatements();
    void resetFirmaStatements();
    QByteArray publisherKey() const;
    zq::maindata::LoginResult loginUnderRoles(std::unique_ptr<zq::db::Query>& loginQuery);
    void readUserRow(zq::db::Query& q);
    void freeCaches();
    void readChangeoverAccounts(QString& tulu, QString& kulu, QString& sularaha);
    void runChangeoverProcedure(const QString& procedure, const TChangeoverFilters& filters,
                                const QList<QPair<QString, QVariant>>& flags);
    void runInterestItems(zq::db::Transaction& tr, const QStringList& items, int kind, int lepingId,
                          bool withoutRunRecord, int runNumber, const QDate& date);

    TZQProgram m_program;
    TAllkontoPartnerPicker* m_partnerPicker;
    // The caches, in the order the module keeps them.
    std::unique_ptr<zq::util::TIdDyn_mas<TValInfo*, QString>> m_valCache;
    std::unique_ptr<zq::util::TIdDyn_mas<TRiikInfo*, QString>> m_riikCache;
    std::unique_ptr<zq::util::TSpeedDynMas<DokTyypData*, QString>> m_dokTyypCache;
    bool m_accountantRole = false;
    bool m_technicalRole = false;
    int m_lubatudFirmasid = 0;
    std::unique_ptr<FirLink> m_firLink;
    TMasterRecordCaches m_masterRecordCaches;
    std::unique_ptr<zq::util::TIdDyn_mas<TProbleemiKontoInfo*, QString>> m_probleemiKontod;
    std::unique_ptr<std::vector<std::unique_ptr<MyUserName>>> m_userNames;
    MyUserName* m_lastUserName = nullptr;

    TZQLookupBroker* m_lookupBroker = nullptr;
    std::shared_ptr<TZQPreferences> m_preferences;

    // Read-only transactions of the getters and the statements prepared once
    // on them (central ones live with the login, company ones with the company).
    std::unique_ptr<zq::db::Transaction> m_trKesk, m_trFirma, m_trResk;
    QDateTime m_reskKorrasKuni[2];
    TStatement m_sqValInfo, m_quKasutajaNimi, m_quMaksuKonst;
    TStatement m_quDokTyyp, m_quKontoNimi, m_quAllkontoNimi, m_quResk1, m_quResk2;
    TStatement m_sqlGenViiteNr;
    TStatement m_quDefTegevusala, m_quDefEmtak;

    // The module's own company transactions of the sub-account services.
    std::unique_ptr<zq::db::Transaction> m_trAKNumber, m_trKustutaAllkonto, m_trNameLookup, m_trValiKonto;
    std::unique_ptr<zq::db::Transaction> m_trImpSess, m_trSessiooniKustutamine, m_trAvaKanne;
    std::unique_ptr<TDbFallback> m_dbFallback;
    TDataSetPtr m_quArve, m_quLeping, m_quProjekt, m_quIsik, m_quAllkontoGrupp, m_quFKontoplaan,
        m_quFLubatRvkDeb, m_quFLubatRvkKre, m_quSoiduAutod, m_quFirTegevusalad, m_quFirEMTAKID, m_quObjKl,
        m_quKonteerProblems, m_quImpSess, m_quImpSessErr, m_quVolaGrupid, m_quVolaGrKontod, m_quPvvPartVast,
        m_quHaigedKanded, m_quValiKonto;
    TDataSetPtr m_quAllkonto, m_quAllkontoAsendamiseks, m_quAllkontoKontota, m_quHaigedAllkontod,
        m_quSeostamataNimed, m_quNameLinkLookup, m_quAvaKanne, m_quDokTypes, m_quFRVKlass, m_quKontoTyybid,
        m_quKontoKlass, m_quYldAru;
    // The base's datasets come first in its list; the module's own follow.
    qsizetype m_baseDataSetCount = 0;
    TDataSetPtr m_quKMMaarad, m_quPVKlassFir, m_quCN8Koodid, m_quRRmtpAllikadFir, m_quRRmtpRVKoodidFir,
        m_quRRmtpTegAladFir, m_quRRmtpTehPartneridFir;
    TDataSetPtr m_quKandeAjalugu, m_spKustutaSessiooniKanded, m_quFirmaImpDefs, m_quFirmaImpDef,
        m_quFirmaImpTehingud, m_quTyypLausendidMan, m_quAutoRef;
    std::unique_ptr<zq::db::DataSource> m_dsArve, m_dsLeping, m_dsProjekt, m_dsFKontoplaan, m_dsVolaGrupid,
        m_dsImpSess, m_dsFirmaImpDef;
    TDataSetPtr m_quLepingManus, m_quProjektiManused, m_quValNimi, m_quLeiaValuuta, m_quKMMaarLisamiseks,
        m_quValuuta, m_quKasutajaFirma;
    TStatement m_sqLisaArve, m_sqLisaIsik, m_sqLisaLeping, m_sqLisaProjekt, m_spSalvestaValuuta;
    // The default flag of the activity and EMTAK lists before an edit.
    int m_tegevusalaVaikimisi = 0, m_emtakVaikimisi = 0;
};

} // namespace zq::ledger
