#pragma once

#include "core/db/decimal.h"
#include "ledger/maindata/zqmaindata_lookup.h"
#include "ui/framework/lookup_request.h"
#include "ui/lookup/otsija_viide.h"

#include <QDate>
#include <QObject>
#include <QString>

#include <functional>
#include <map>
#include <memory>

namespace zq::ledger {
class TdmZQMainData;
}

namespace zq::db {
class DataSet;
class Field;
class Query;
class QueryDataSet;
class Transaction;
} // namespace zq::db

namespace zq::partners {
class TdmPartnerData;
}

namespace zq::lookup {

// What the field lookup table tells about a dataset column: which kind of
// record it refers to and which other columns of the dataset belong to it.
struct TFieldLookup {
    int kind = 0;
    QString keyField;
    QString nameField;
    QString extraFields[3];
    QString contextField;
    QString contextNameField;
    QString contextValue; // in: the caller's default; kept unless the entry sets one
    QString altContextField;
    QString detailField; // in: the caller's; kept unless the entry sets one
    bool isNameField = false;
};

// A picker or resolver of one kind: it finds the record for the request's
// search text (opening its list window where it has one) and answers the
// chosen key, empty when nothing was chosen; it may also set the request's
// name, extra values and context id. The argument is what the kind hands on
// beyond the request (the account number of the sub-account kind, the group
// of the partner-subgroup kind).
using TLookupPicker = std::function<QString(zq::ui::LookupRequest& request, const QString& argument)>;

// A run of the program's simple pick list over a dataset the caller has.
struct TSimplePickRequest {
    zq::db::DataSet* dataSet = nullptr;
    QString caption, keyField, nameField, locateValue;
    bool doLocate = false;
    QString saveSection;
};
// True when the user confirmed a row; key and name are its key and name field.
using TSimplePickList = std::function<bool(const TSimplePickRequest& request, QString& key, QString& name)>;
// The business register's companies whose name matches, with the columns
// "nimi" and "ariregistri_kood"; null or empty when none. Raises when the
// register cannot be asked.
using TAriregNameSearch = std::function<std::unique_ptr<zq::db::DataSet>(const QString& name)>;

// The outputs GetTehLiikAndmed fills: only those given are read.
struct TTehLiikAndmed {
    int* kontId = nullptr;
    int* kontOma = nullptr;
    bool* konteeriKohe = nullptr;
    bool* aktiivne = nullptr;
    QString* nimi = nullptr;
    QString* dokTyypKood = nullptr;
};

// The outputs of the entry-head finders: only those given are filled, and
// only when an entry is found.
struct TKandeHeadOut {
    int* versioon = nullptr;
    int* state = nullptr;
    QString* dokTyyp = nullptr; // trimmed
    int* dokNr = nullptr;
    int* kandeNr = nullptr;
    QDate* kandeKuup = nullptr;
    QDate* dokKuup = nullptr;
    int* impSessId = nullptr;
};

// The entry history window the journal desktop's windows install in the
// broker (the window lives above it).
class TKandeAjaluguAken {
public:
    virtual ~TKandeAjaluguAken() = default;
    // The versions of an entry number: the chosen version's HEAD_ID (its
    // VERSIOON into versioon), -1 when the window was cancelled.
    virtual int KandeAjaluguWindow(int kandeNr, zq::db::Transaction& tr, int* versioon) = 0;
};

// The program's lookup broker. It turns what a user types into a lookup
// column (a code, a number, part of a name, or nothing) into a master-data
// record and writes the record's key, name and companion values back: the
// field protocol (GetFieldLookup, LookupForField, CheckFieldText) over the
// dispatch of LookupByKind to the picker or resolver of each kind.
//
// The pickers are the list windows of the registers; each names itself with
// setPicker under the operation's name (for example "PickKonto"). A kind
// whose operation has no picker in this program behaves as a cancelled
// picker. The broker reads through the finance main data module's
// connection, installs itself there for typed lookup texts and country
// look-ups, and removes itself when it goes. It never commits a company
// transaction.
class TdmOtsija : public QObject, public zq::ledger::TZQLookupBroker, public zq::ui::KindLookup {
    Q_OBJECT
public:
    // The program whose kinds the base broker answers (the letters of the
    // kinds table: warehouse, finance, payroll, fixed assets).
    enum class Program { Warehouse, Finance, Payroll, FixedAssets };

    explicit TdmOtsija(zq::ledger::TdmZQMainData& mainData, Program program = Program::Finance,
                       QObject* owner = nullptr);
    ~TdmOtsija() override;

    // --- the three operations a program's broker overrides ---------------
    // name is upper case already; a lower-case name is not found.
    virtual bool GetFieldLookup(const QString& name, TFieldLookup& lookup);
    QString LookupByKind(zq::ui::LookupRequest& request) override;
    // Whether a record already uses the reference number; the finance,
    // payroll and fixed-assets broker knows none.
    bool FindByViitenumber(const QString& viitenumber) override;
    bool IsViideKasutusel(const QString& viitenumber) { return FindByViitenumber(viitenumber); }

    // --- the field protocol ---------------------------------------------
    // Runs the lookup of the column's kind with the text (or the column's
    // current key, else its name) and writes the chosen record back; true
    // when one was chosen and written.
    bool LookupForField(zq::db::Field* field, const QString& text, bool forceList, zq::db::Transaction* tr,
                        bool noWriteBack = false);
    void CheckFieldText(zq::db::Field& field, const QString& text, zq::db::Transaction* tr) override;

    // The one record a code typed into a document row names, by its key or
    // its whole name, of the kinds 1 (accounts), 2 (the sub-accounts of the
    // account context), 6 (contracts), 7 (projects) and 38 (cash-flow
    // classes); empty when the text names none or several of them (the
    // kind's list then decides). The record's name goes to name when given.
    QString FindTypedRecord(int kind, const QString& text, zq::db::Transaction& tr,
                            const QString& context = {}, QString* name = nullptr);

    // --- pickers ----------------------------------------------------------
    void setPicker(const QString& operation, TLookupPicker picker);
    bool hasPicker(const QString& operation) const;
    // Calls the operation's picker; an operation without one answers empty.
    QString Pick(const QString& operation, zq::ui::LookupRequest& request, const QString& argument = {});

    // --- fixed assets: asset sub-accounts, transaction types ----------------
    // The sub-account of the account carrying sub-account group 10 (the one
    // with the most sub-accounts), chosen in that account's list through the
    // partner route; empty when cancelled or when no account carries the
    // group (the main data module has said so). The chosen name goes to name
    // when given. The proposed name is what a new sub-account would be
    // called.
    QString PickPvAllkonto(const QString& text, zq::db::Transaction* tr, const QString& proposedName,
                           QString* name = nullptr);
    // Picks the sub-account for the field (the search text: the typed one,
    // else the record's PVK_NIMI or PV_NIMI while the field is empty, else
    // the field's value) and writes its number into the field, putting the
    // dataset into edit; true when one was written.
    bool LookupPvAllkontoField(zq::db::Field& field, const QString& text, zq::db::Transaction* tr);
    // The asset's ALLKONTO_NUMBER typed: an empty text clears the field,
    // any other is looked up.
    void CheckPvAllkontoFieldText(zq::db::Field& field, const QString& text, zq::db::Transaction* tr);
    // A transaction type's columns, read by the trimmed code (bound); only
    // the outputs given are read. False when there is no such type.
    bool GetTehLiikAndmed(const QString& tehLiik, zq::db::Transaction& tr, const TTehLiikAndmed& out = {});
    // Whether the sub-account exists under the account (OTSI_ALLKONTO), on
    // the transaction given, else the base-data one.
    bool IsAllkontoOlemas(const QString& kontoNr, int allkontoNr, zq::db::Transaction* tr);

    // --- journal-entry heads (otsija_kanne.cpp) ----------------------------
    // The HEAD_ID of the entry's newest version (0 when none, or when the
    // value is not positive): value is the entry number (byNumber) or the
    // head id of any of its versions. onlyValid: the newest valid version,
    // and none when the newest version in that range is not valid. The
    // wider columns are read only when an output asks for them.
    int FindKandeHead(int value, bool byNumber, bool onlyValid, const TKandeHeadOut& out = {});
    // By number the entry-number output is never filled (it is the input).
    int FindKandeHeadByNr(int kandeNr, const TKandeHeadOut& out = {}, bool onlyValid = false);
    int FindKandeHeadByID(int headId, const TKandeHeadOut& out = {}, bool onlyValid = false);
    // The valid entry (STATE 0) imported with the outside document id in a
    // session of the import definition; 0 when none or the id is empty.
    int FindKandeHeadByExtDok(const QString& extDokId, int impDefId);
    // The faulty-entry finder of the kind (1-6) over the transaction, shown
    // by the picker the journal desktop installs as "FindHaigedKanded": the
    // chosen entry number, -1 when none was chosen or no finder is there.
    int FindHaigedKanded(zq::db::Transaction& tr, int kind);

    // --- bank statements: learnt payer names, import definitions ----------
    // The learnt mapping of the payer name in the sub-account group
    // (PVV_PART_VAST, names compared by FIRNIMICOMPARE_OMV mode 2): its
    // PVV_PART_V_ID, 0 when none (the outputs then stay as given). Its
    // sub-account goes to allkontoNr, 0 when the sub-account is no longer in
    // the group (a stale mapping); its name and KASUTATUD with it.
    int FindPvvPartner(const QString& maksja, zq::db::Transaction& tr, int& allkontoNr, QString& allkontoNimi,
                       int& kasutatud, int akgId);
    // The import definition the user chooses in the simple pick list (bank
    // statement definitions or the others), placed on currentId; its
    // IMP_DEF_ID, 0 when cancelled.
    int PickImportDef(bool pangavaljavote, const QString& currentId);
    zq::db::QueryDataSet& quValiImport();

    // --- partners: sub-account links, business register, history ----------
    // Links the partner to the sub-account in the group (committing is the
    // caller's).
    void SetPartnerAllkonto(int partId, int akgId, int allkontoNr, zq::db::Transaction& tr);
    // The business register's companies by a typed name in a pick list;
    // true with the chosen company's name and registry code.
    bool OtsiAriregistrist(const QString& nimi, QString* valitudNimi = nullptr, QString* regKood = nullptr);
    // The partner's history in a pick list: the chosen PART_HIST_ID, 0 when
    // cancelled (or without the partner module).
    int ShowPartnerAjalugu(int partId, zq::db::Transaction& tr);
    // The versions of an entry number in the entry history window: the
    // chosen version's HEAD_ID (its VERSIOON into versioon), -1 when the
    // window was cancelled or none is installed.
    int ShowKandeAjalugu(int kandeNr, zq::db::Transaction& tr, int* versioon = nullptr);
    // Installed by the journal desktop's windows, which keep it while the
    // broker lives; null: none.
    void setKandeAjaluguWindow(TKandeAjaluguAken* window) { m_kandeAjalugu = window; }
    bool hasKandeAjaluguWindow() const { return m_kandeAjalugu != nullptr; }
    // Installed by the program: the pick list window, the register's name
    // search (its autocompleter) and the module that holds partner history.
    TSimplePickList SimplePickList;
    TAriregNameSearch AriregNameSearch;
    void setPartnerData(zq::partners::TdmPartnerData* partners) { m_partners = partners; }

    // --- partner pickers, partner document data, partner sub-accounts -----
    // (the pickers run the list windows the registers install under
    // "PickPartner", "PickPartnerFin" and "PickPartnerFinAllkonto"; see
    // otsija_partnerpick*.cpp for how each one hands its inputs on)
    struct TPartnerPickArgs {
        QString text;
        zq::db::Transaction* transaction = nullptr;
        QString kontoNr;                           // the account for new sub-accounts; empty: the default
        bool askAllkonto = false, byRegNr = false; // PickPartner
        bool replacement = false, readOnly = false, contacts = false; // PickPartnerFin
    };
    struct TPartnerPickResult {
        QString partId; // empty when nothing was chosen
        QString nimi;
        int isikuTyyp = 0;
        int allkontoNr = 0;
    };
    TPartnerPickResult PickPartner(const TPartnerPickArgs& args);
    TPartnerPickResult PickPartnerFin(const TPartnerPickArgs& args);
    // The sub-account number as text (empty when none); result.partId the
    // chosen partner.
    QString PickPartnerFinAllkonto(const TPartnerPickArgs& args, TPartnerPickResult& result);
    // The sub-account of the account the user chooses, as text (empty when
    // none); with the partner route a partner-type group (1 to 3) is chosen
    // through the partner lists, any other group in the account's
    // sub-account list. The chosen name goes to name when given.
    QString PickAllkonto(const QString& text, zq::db::Transaction& tr, const QString& kontoNr,
                         bool partnerRoute, QString* name = nullptr);
    // The chosen partner's name (empty when none); allkontoNr its sub-account.
    QString PickPartnerAllkonto(const QString& text, zq::db::Transaction* tr, const QString& kontoNr,
                                int& allkontoNr);
    // The partner's sub-account number under the account, created and linked
    // when it has none; -1 when it has none and the account is no partner
    // account.
    int LisaAllkonto(int partId, const QString& kontoNr, zq::db::Transaction& tr);
    void AddPartnerAllkonto(int allkontoNr, int partId, zq::db::Transaction& tr, const QString& kontoNr);
    // The linked sub-account (groups 1 to 3), else (unless linkOnly) the one
    // group-1 sub-account whose name matches the partner's name and legal
    // form; -1 when none.
    int FindPartnerAllkonto(int partId, zq::db::Transaction& tr, bool linkOnly);
    int FindPartnerByAllkonto(int allkontoNr, zq::db::Transaction& tr);
    // The sub-account linked to the employee card (ISIKU_AK_SEOS); -1 when
    // it has none.
    int GetIsikuAllkonto(int ikId, zq::db::Transaction& tr);
    // PART_ID of the partner whose EXT_PART_ID (byExtId) or KOOD equals the
    // text; 0 when there is none. The text is a bound value.
    int FindPartnerByKood(const QString& text, zq::db::Transaction& tr, bool byExtId);
    // The partner picker for a sub-account of the finance main data module:
    // the partner chosen and linked to it in group 1, 0 when none.
    int PickPartnerForAllkonto(int allkontoNr, const QString& nimi, zq::db::Transaction& tr);
    // The name of the person, false when there is none.
    bool GetIsikuNimi(int isikId, QString& nimi, zq::db::Transaction& tr);
    // Where the partner's invoices are mailed: its invoice address
    // (ARVE_EPOST), else its e-mail address (E_POST), as a normalised list;
    // empty when it has neither or there is no such partner.
    QString GetArveEpost(int partId, zq::db::Transaction& tr);
    // --- end of the partner pickers -----------------------------------------

    // --- partner document data (otsija_partnerdata.cpp) --------------------
    // What a document takes from its partner: texts trimmed, an unset value
    // 0, empty or a null date.
    struct TPartnerAndmed {
        int kasutaTeistKeelt = 0;
        QString riigiKood, partGKood, partSubKood;
        zq::Decimal defSoodustus;
        int defHkId = 0, defTarneTId = 0, defMakseTId = 0, agentId = 0;
        QString kmRegNr;
        QDate kmRegKuup, kmRegKustutKuup;
        QString tel, aadr;
        bool jaeklient = false;
        int isikuTyyp = 0;
        int asendusHkId = 0; // the price list that replaces the default one, from asendusHkAlates
        QDate asendusHkAlates;
        int eelmHkId = 0; // the price list the default one replaced, from eelmAsendusHkAlates
        QDate eelmAsendusHkAlates;
        int kmVabastusToend = 0;
        bool kredLimOlemas = false;
        zq::Decimal kredLim;
        int defOTarneTId = 0, defOMakseTId = 0, ediChannel = 0, ediTarneskeem = 0;
        QString geoPiirkondKood, geoPiirkondNimi, logRingKood;
        int maksjaPartId = 0, defOTehingTId = 0, defMTehingTId = 0, klient = 0, hankija = 0;
        int aadrVatSubregionId = 0; // only for a parsed address
        bool aadrParsedOk = false;
        QString aadrCity, aadrCounty, aadrPostalcode;
    };
    // The partner's name (FULL_NAME) and code, and when asked its document
    // data; false (everything cleared) when there is no such partner.
    bool GetPartnerAndmed(int partId, QString& nimi, QString& kood, zq::db::Transaction& tr,
                          TPartnerAndmed* andmed = nullptr);
    // Fills the name and code fields of the record from the partner of the
    // partner-id field (both cleared when it is null or names no partner),
    // read in the transaction of the field's dataset.
    void SetPartnerNimiKood(zq::db::Field& partIdField, zq::db::Field& nimiField, zq::db::Field& koodField);
    // A sales agent with its person card (only a card in state 0 or 4 gives
    // classifiers and a sub-account); name and code as stored.
    struct TAgentAndmed {
        QString nimi, kood;
        int iKId = 0;
        QString objklKood, objklKood2, objklKood3;
        int allkontoNr = 0;
    };
    bool GetAgentAndmed(int agentId, zq::db::Transaction& tr, TAgentAndmed& andmed);

    // The filters of the transaction-type lookup dataset.
    int TehLiikKasutusFilter = 0;
    int TehLiikDokKlassFilter = 0;
    bool TehLiikAinultAktiivsed = false;
    // The company's transaction types (code, document type, name, "code :
    // name" in LIST_FIELD), made on first use on the company base-data
    // transaction; its filter applies the three settings above while the
    // dataset's filtering is on.
    zq::db::QueryDataSet& quLUTehLiik();
    // The filter of quLUTehLiik for one row's values.
    bool AcceptTehLiik(int kasutus, int dokKlass, int aktiivne, int kasitsiKoostatav) const;

    // --- own bank accounts of bank files ---------------------------------
    // The own bank account whose imported number or imported IBAN is the
    // account text without blanks (0 when none). Interactively a text no
    // account carries opens the own accounts ("PickFirPangaKontoImp", given
    // the text as typed) until the user chooses or records an account that
    // carries it, or cancels. The bank's name goes to pangaNimi when given
    // and an account was found.
    int FindFirPangaKontoImp(const QString& kontoText, zq::db::Transaction& tr, bool interactive,
                             QString* pangaNimi = nullptr);
    // The sub-account of the account kontoNr that books the own bank
    // account of the text: the one stored link, else the sub-account the
    // user chooses ("PickAllkonto"), stored as the link for the next time.
    // Empty when no own account was found or nothing was chosen.
    QString FindPankAllkonto(const QString& kontoText, zq::db::Transaction& tr, const QString& kontoNr);

    // The next value of a database generator of the company, drawn in the
    // main data module's build transaction (started when inactive, left open).
    qint64 NewGenID(const QString& generator, qint64 step);

    // --- VAT rates -------------------------------------------------------
    // A typed VAT rate resolved without a window: a number as the rate's id
    // or percentage, any text as its code or name (case folded). One rate
    // found: its KM_ID, with its code in request.extra1. None or several:
    // the picker PickKMMaar with the text.
    QString FindKMMaar(zq::ui::LookupRequest& request, bool byCode);

    // --- the reference pick of journal-entry rows (otsija_viide.cpp) ------
    // The references list and the open items of the row's sub-account, the
    // user moving between them until a row is accepted or the pick is
    // cancelled; answers the chosen ARVE_ID (empty after a cancel, with the
    // side -1). The open-items list is offered only when it is installed and
    // the row has an account, a sub-account and a currency.
    QString PickViideForEntry(zq::ledger::TViideOtsing& request);
    // Installed by the registers: the list windows the pick shows.
    TViitedListFactory ViitedList;
    TAutoRefListFactory AutoRefList;
    // "Aseta &kogu võlasaldo": one state for the whole program, off at start.
    bool KoguVolaSaldo = false;

    Program getProgram() const { return m_program; }
    zq::ledger::TdmZQMainData& MainData() const { return m_mainData; }

    // --- banks (otsija_pangad.cpp) ---------------------------------------
    // The bank of the id text (trimmed, read as an integer): its name,
    // partner-type sub-account number and country; false for a blank id,
    // a text that is no integer or a bank that is not there.
    bool GetPangaAndmed(const QString& pankId, zq::db::Transaction& tr, QString* nimi = nullptr,
                        int* partnerityypiAkNr = nullptr, QString* riigiKood = nullptr);
    // PANK_ID of the bank of the BIC as given; an 8-character BIC also
    // finds the bank stored with "XXX" after it, an 11-character one ending
    // in "XXX" the bank stored with its first 8. 0 when none.
    int FindPankByBIC(const QString& bic, zq::db::Transaction& tr);

protected:
    // The kind's picker or resolver (the base kinds table); empty key for a
    // kind the base does not answer in this program.
    virtual QString runKind(zq::ui::LookupRequest& request);

private:
    // The record a picker chose for a key column, while it is written back.
    struct TChosenRecord {
        zq::db::Field* keyColumn = nullptr;
        int kind = 0;
        QString key, name;
        QString extras[3];
    };
    void writeChosenRecord(const TChosenRecord& chosen, zq::db::Field* nameColumn,
                           const TFieldLookup& lookup);

    // A text typed into an account or partner column that names exactly
    // one record: its key and name are written into the columns and true
    // is answered. Any other text answers false (the column's list opens).
    bool resolveTypedText(zq::db::Field& field, const QString& text, zq::db::Transaction* tr);
    QString lookupCountry(zq::ui::LookupRequest& request);
    void applyOriginContext(TFieldLookup& lookup, zq::db::DataSet& ds, const zq::db::Field* keyColumn,
                            const zq::db::Field* nameColumn, QString& searchText, zq::db::Transaction* tr);

    // The entry-head statements, prepared once per company connection.
    struct TKandeFinders {
        const void* attachment = nullptr;
        std::unique_ptr<zq::db::Query> quLeiaMaxKandeHeadID, quLeiaMaxKandeIDHeadID, quLeiaMaxKandeHeadID2,
            quLeiaMaxKandeIDHeadID2, quLeiaExtDokKandeHeadID;
    };
    // 0/1 full by number/head id, 2/3 short, 4 by the outside document id;
    // closed, prepared and its transaction started.
    zq::db::Query& kandeFinder(int which);
    std::unique_ptr<TKandeFinders> m_kandeFinders;
    std::unique_ptr<zq::db::QueryDataSet> m_quValiImport;

    zq::ledger::TdmZQMainData& m_mainData;
    Program m_program;
    std::map<QString, TLookupPicker> m_pickers;
    std::unique_ptr<zq::db::Query> m_sqlNewGenID;
    std::unique_ptr<zq::db::QueryDataSet> m_quLUTehLiik;
    std::unique_ptr<zq::db::Query> m_quOtsiOmaPKontoNrImp;
    std::unique_ptr<zq::db::Query> m_quPKontoImpNumbrid;
    std::unique_ptr<zq::db::Query> m_quPkAllkontoOlemas;
    std::unique_ptr<zq::db::Query> m_sqlPkAllkontoLisa;
    zq::partners::TdmPartnerData* m_partners = nullptr;
    TKandeAjaluguAken* m_kandeAjalugu = nullptr;
    std::unique_ptr<zq::db::Query> m_quFindKMMaar;
    QString m_partAKNimiSql; // the partner name match, built on first use
    std::unique_ptr<zq::db::Query> m_quPartKoodNimi, m_quAgentAndmed;
    // The statements of resolveTypedText, prepared once per company
    // attachment.
    std::unique_ptr<zq::db::Query> m_quTypedKonto, m_quTypedPartnerKood, m_quTypedPartnerNimi;
    const void* m_typedAttachment = nullptr;
    // Set while a chosen record goes in through its key column's typed rules.
    const TChosenRecord* m_writingBack = nullptr;
};

} // namespace zq::lookup
