#pragma once

#include "core/maindata/company_datasets.h"
#include "ledger/partners/partnerdata_host.h"

#include <QDate>
#include <QObject>
#include <QString>

#include <functional>
#include <memory>
#include <vector>

namespace zq::db {
class DataSet;
class DataSource;
class Field;
class Query;
class QueryDataSet;
class Transaction;
struct UpdateSql;
} // namespace zq::db

namespace zq::ledger {
class TdmZQMainData;
}

namespace zq::partners {

// The partner register's data module over the open company: partners and
// their save and typed-input rules, locations, contacts, persons, bank
// accounts, groups, notes and relations, deletion with replacement and the
// web-login digest. Every program that shows partners makes one after the
// login, before the modules that build on it, and hands it to the windows,
// the lookup broker and the warehouse main data module. Its datasets open
// only when a window or an operation needs them, on the main data module's
// base-data transaction of the open company. What it asks of the program
// comes as a TPartnerDataHost and the register check's TPartnerAriregLookup
// (partnerdata_host.h), each null when the program offers none.
class TdmPartnerData : public QObject {
    Q_OBJECT
public:
    explicit TdmPartnerData(zq::ledger::TdmZQMainData& dmZQMainData, TPartnerDataHost* host = nullptr,
                            TPartnerAriregLookup* arireg = nullptr, QObject* owner = nullptr);
    ~TdmPartnerData() override;
    TdmPartnerData(const TdmPartnerData&) = delete;
    TdmPartnerData& operator=(const TdmPartnerData&) = delete;

    zq::ledger::TdmZQMainData& MainData() const { return m_dm; }

    // --- shared field handlers -------------------------------------------
    // The main data module's handlers, for the fields of this module's
    // datasets and of other modules that bind them.
    void OnBoolJahEiGetText(zq::db::Field& field, QString& text, bool displayText);
    void MyBoolFieldSetText(zq::db::Field& field, const QString& text);
    void OnDateFieldSetText(zq::db::Field& field, const QString& text);
    void OnNumericFieldSetText(zq::db::Field& field, const QString& text);
    // Empty text clears the field (and its companions); other text is
    // resolved through the lookup broker.
    void OnSetInputTextCheck(zq::db::Field& field, const QString& text);
    // Trimmed, every inner run of whitespace one blank; empty clears.
    void OnAsjaNimiSetText(zq::db::Field& field, const QString& text);
    void OnKoodiVeergSetText(zq::db::Field& field, const QString& text);
    // Posts the master of a detail dataset that is being edited, so that a
    // detail row never refers to an unsaved master.
    void PostMasterBeforeDetailChange(zq::db::DataSet& detail);
    // The charge bearer: 1 "Maksja", 2 "Saaja", 3 "Kahasse".
    void OnMAKSE_PANGAKULUDFieldGetText(zq::db::Field& field, QString& text, bool displayText);
    void OnMAKSE_PANGAKULUDFieldSetText(zq::db::Field& field, const QString& text);
    static int MaksePangakuludKood(const QString& name);
    static QString MaksePangakuludNimi(int code);

    // Binds the handlers to a field.
    void bindBoolJahEi(zq::db::Field& field);
    void bindAsjaNimi(zq::db::Field& field);
    void bindInputTextCheck(zq::db::Field& field);

    // --- the field picker ----------------------------------------------
    // The picker of a field with the typed text as the search text; 1 when a
    // row was chosen and written into the record (the host's
    // LookupForField; without a host nothing is chosen).
    int LookupField(zq::db::Field& field, const QString& text);

    // --- settings read when a company opens -------------------------------
    // The logged-in user's own sales agent (a partner of kind 2 whose
    // SYSNIMI is the login name); reopen reads the agents again.
    void LoadKasutajaAgent(bool reopen);
    // The company parameter PART_EMTAK_KOHUSTUSLIK.
    void LoadPartEmtakKohustuslik();
    // What the finance program does after a company was opened.
    void AfterFinanceFirmaOpened();

    int KasutajaAgentId = 0;
    QString KasutajaAgentNimi;
    bool PartEmtakKohustuslik = false;

    // --- partners --------------------------------------------------------
    // The full partner card (partners of kind 1 ordered by name).
    zq::db::QueryDataSet& quPartner() { return *m_quPartner; }
    zq::db::DataSource& dsPartner() { return *m_dsPartner; }
    // Every partner with its group-1 sub-account, and the group-1
    // sub-accounts that have no partner yet.
    zq::db::QueryDataSet& quPartnFin() { return *m_quPartnFin; }
    zq::db::DataSource& dsPartnFin() { return *m_dsPartnFin; }
    // The sales agents (partners of kind 2) and their login names.
    zq::db::QueryDataSet& quAgentLU() { return *m_quAgentLU; }
    zq::db::QueryDataSet& quAgentLU2() { return *m_quAgentLU2; }
    // The change history of :PART_ID: the current row, then the older ones
    // newest first.
    zq::db::QueryDataSet& quPartHist() { return *m_quPartHist; }
    // The partner's name read in tr; empty for an unknown id.
    QString GetPartnerNimi(int partId, zq::db::Transaction& tr);

    // The pick lists of a partner card, opened with quPartner and closed
    // with it (the agents stay open while the finance list is).
    void OpenPartnerLookups();
    void ClosePartnerLookups();
    // A window that chooses from the agents list keeps it open while it
    // lives (the partner register's agent box), so that its searches do not
    // read the agents again each time the partner dataset reopens.
    void HoldAgentList(bool hold);
    // The agents open on the transaction of the dataset that shows them
    // (read again only when they are not open on it): the agents follow
    // their partner list onto a picker's transaction and never open on one
    // that has gone with its window.
    void OpenAgentList(zq::db::QueryDataSet& shownWith);

    // The partner rules (dataset events).
    void quPartnerNewRecord(zq::db::DataSet& ds);
    void quPartnerBeforePost(zq::db::DataSet& ds);
    void quPartnFinBeforePost(zq::db::DataSet& ds);
    void quPartnFinAfterPost(zq::db::DataSet& ds);
    void quPartnFinAfterCancel(zq::db::DataSet& ds);
    void quPartnerKLIENTChange(zq::db::Field& field);
    void quPartnerJAEKLIENTChange(zq::db::Field& field);
    void quPartnerPART_G_KOODChange(zq::db::Field& field);
    void quPartnerRAHAPESU_RISKIKLASSChange(zq::db::Field& field);
    void OnRAHAPESU_RISKIKLASSGetText(zq::db::Field& field, QString& text, bool displayText);
    void quPartHistBeforeOpen(zq::db::DataSet& ds);
    static QString GetRiskiKlassNimi(int klass);
    // A new web-login identifier for the current partner of ds.
    bool MakePartnerWebUid(zq::db::DataSet& ds);
    bool MakeWebUid(zq::db::DataSet& ds) { return MakePartnerWebUid(ds); }
    // The digest of a web login with the company's salts (the web shop's
    // defaults when the company has none set).
    QString MakeWebPwHash(const QString& userId, const QString& password);
    // The finance partner list sets the account of the sub-account a new
    // partner is made from before it edits such a row.
    QString PendingKontoNr;

    // --- typed input of partner fields -----------------------------------
    void quPartnerNIMISetText(zq::db::Field& field, const QString& text);
    void quPartnerREGNRSetText(zq::db::Field& field, const QString& text);
    void quPartnerEESNIMISetText(zq::db::Field& field, const QString& text);
    void quPartnerPERENIMISetText(zq::db::Field& field, const QString& text);
    void quPartnerISIKUKOODSetText(zq::db::Field& field, const QString& text);
    void quPartnerRiigiKoodSetText(zq::db::Field& field, const QString& text);
    void quPartnerCalcFields(zq::db::DataSet& ds);
    void quPartnFinREGNRChange(zq::db::Field& field);
    // Writes a name, splitting off prefix and legal form; a person type
    // other than -1 (or the one the legal form implies) goes to ISIKU_TYYP.
    void SetPartnerName(zq::db::Field& field, const QString& name, int personType, bool force);
    // The business-register check of the row of the field's dataset: true
    // when the register returned the company and the row was filled.
    // Without the module's TPartnerAriregLookup the check answers that the
    // register is not available.
    bool CheckAriregKMKohustus(zq::db::Field& field, bool interactive);

    // --- datasets of the partner satellites (locations, contacts, bank ------
    // --- accounts, groups, notes, related partners) -----------------------
    // Their members and accessors are declared in this block; they are made
    // in partnerdata_*.cpp by createPartnerSatelliteDatasets().
    // Locations of the current partner (detail of dsPartner), every ordinary
    // partner with its locations (read-only, the location's value before the
    // partner's), and the additional contacts of the partner.
    zq::db::QueryDataSet& quPartneriKoht() { return *m_quPartneriKoht; }
    zq::db::DataSource& dsPartneriKoht() { return *m_dsPartneriKoht; }
    zq::db::QueryDataSet& quPartnerKohtKoond() { return *m_quPartnerKohtKoond; }
    zq::db::DataSource& dsPartnerKohtKoond() { return *m_dsPartnerKohtKoond; }
    zq::db::QueryDataSet& quPartLisakontaktid() { return *m_quPartLisakontaktid; }
    // Contact links of the master the opening window gives (the partner, a
    // location or the merged view), the person register and a person's
    // partners, and the grounds of representation.
    zq::db::QueryDataSet& quPartKont() { return *m_quPartKont; }
    zq::db::DataSource& dsPartKont() { return *m_dsPartKont; }
    zq::db::QueryDataSet& quKontIsikud() { return *m_quKontIsikud; }
    zq::db::DataSource& dsKontIsikud() { return *m_dsKontIsikud; }
    zq::db::QueryDataSet& quKontPart() { return *m_quKontPart; }
    zq::db::QueryDataSet& quEsinduseAlusedFir() { return *m_quEsinduseAlusedFir; }
    zq::db::DataSource& dsEsinduseAlusedFir() { return *m_dsEsinduseAlusedFir; }
    // The bank accounts of the current partner.
    zq::db::QueryDataSet& quPartnPangaKontod() { return *m_quPartnPangaKontod; }
    zq::db::DataSource& dsPartnPangaKontod() { return *m_dsPartnPangaKontod; }
    // Notes of the current partner, partners related to the own company,
    // partner groups and the subgroups of the current group.
    zq::db::QueryDataSet& quPartnerNotes() { return *m_quPartnerNotes; }
    zq::db::DataSource& dsPartnerNotes() { return *m_dsPartnerNotes; }
    zq::db::QueryDataSet& quSeotudPartnerid() { return *m_quSeotudPartnerid; }
    zq::db::DataSource& dsSeotudPartnerid() { return *m_dsSeotudPartnerid; }
    zq::db::QueryDataSet& quPartGrupp() { return *m_quPartGrupp; }
    zq::db::DataSource& dsPartGrupp() { return *m_dsPartGrupp; }
    zq::db::QueryDataSet& quPartAllGrupp() { return *m_quPartAllGrupp; }
    zq::db::DataSource& dsPartAllGrupp() { return *m_dsPartAllGrupp; }

    // The select texts the lists start their searches from.
    static QString PartneriKohtSelect();
    static QString PartnerKohtKoondSelect();
    static QString PartKontSelect();

    // Moves every reference to the old location to the new one (stock
    // documents, own warehouses, contacts, fixed assets, web-shop orders:
    // the tables of them that this database has), logs the pair and deletes
    // the old location, all in tr, uncommitted. A failure is shown
    // ("Tekkis viga:") and answers false; tr is left for the caller to roll
    // back.
    bool ReplacePartneriKoht(int partId, int oldKohtId, zq::db::Transaction& tr, int newKohtId);
    // The same as one unit of the locations list: the work before it is
    // kept first, then the replacement is kept when it succeeded and taken
    // back when not, all with tr staying open (commit and rollback retaining).
    bool replacePartneriKohtKept(int partId, int oldKohtId, zq::db::Transaction& tr, int newKohtId);

    // --- partner deletion and replacement ----------------------------------
    // Runs the company's partner replacement procedure (old by new; new 0
    // only deletes the old), committing only a transaction it started.
    // Failures are shown and answer false.
    bool ReplacePartner(int oldId, int newId, zq::db::Transaction& tr);
    // The replacing partner chosen by the user: its id (0 none), its
    // sub-account number (0 none) and name.
    using TReplacementPicker = std::function<int(bool contactMode, int& allkontoNr, QString& nimi)>;
    // Deletes the dataset's current partner, optionally replacing it
    // everywhere by one the picker gives; the deleted id (0 when nothing
    // was deleted) and in replacementId the replacing one (0 none).
    int DeletePartner(zq::db::DataSet& ds, zq::db::Transaction& tr, bool contactMode, int& replacementId,
                      const TReplacementPicker& pickReplacement);
    // --- end of partner deletion and replacement ---------------------------

    // --- partners of a person (ladumaindata_isikupartner.cpp) ---------------
    // The pick list the host's PickList shows (partnerdata_host.h).
    using TPickListRequest = zq::partners::TPickListRequest;
    using TPickListAnswer = zq::partners::TPickListAnswer;
    // The partners the person of the dataset's current row is a contact of
    // ("Isikuga seotud partnerid"): on one of them its PART_ID and the all
    // flag cleared; on "Ava kõik" (offered only with an all flag) the
    // person's own id and the flag set. False when nothing was chosen. The
    // person is ISIK_ID of the person list quKontIsikud, else PART_ID.
    bool ChooseIsikuPartner(zq::db::DataSet& dataSet, int* partId, bool* all);

    // Tells the program's journal-entry modules that a master record changed
    // (kind 14 a partner, 18 a partner's location, 9 an item, 8 an own
    // warehouse; key its id or code as text), so that their caches read it
    // again, and then the host. A key empty after trimming does nothing.
    void ForgetCachedMasterData(int kind, const QString& key);

    // Validity of a contact row today: 0 not valid, 1 valid, 2 not yet valid;
    // for each role whether the row has it and its state.
    struct TKontaktRoll {
        bool on = false;
        int state = 0;
    };
    struct TKontaktStaatus {
        int state = 0;
        TKontaktRoll kasusaaja, omanik, esindaja;
    };
    static TKontaktStaatus GetKontaktStaatus(const zq::db::DataSet& ds, const QDate& today);
    static QString GetKontrolliTeostamViisNimi(int value);
    static QString GetEsindusoiguseTaseNimi(int value);

    // The rules of the satellite datasets (dataset and field events).
    void quPartKontNewRecord(zq::db::DataSet& ds);
    void quPartKontBeforePost(zq::db::DataSet& ds);
    void quPartKontON_ESINDUSOIGUSChange(zq::db::Field& field);
    void quPartKontREPRESENTATIVE_LEVELChange(zq::db::Field& field);
    void quPartKontE_POSTGetText(zq::db::Field& field, QString& text, bool displayText);
    void quKontIsikudAfterOpen(zq::db::DataSet& ds);
    void quKontIsikudNewRecord(zq::db::DataSet& ds);
    void quPartnPangaKontodNewRecord(zq::db::DataSet& ds);
    void quPartnPangaKontodBeforePost(zq::db::DataSet& ds);
    void quPartnPangaKontodPKONTO_NRSetText(zq::db::Field& field, const QString& text);
    void quPartnPangaKontodIBANSetText(zq::db::Field& field, const QString& text);
    void quPartneriKohtAfterOpen(zq::db::DataSet& ds);
    void quPartneriKohtAfterClose(zq::db::DataSet& ds);
    void KontrolliRiikBeforePost(zq::db::DataSet& ds);
    void quPartnerNotesNewRecord(zq::db::DataSet& ds);
    void quSeotudPartneridCalcFields(zq::db::DataSet& ds);
    // The bank whose IBAN mask matches the IBAN (blanks removed): id and
    // name, or 0 when none does.
    int FindPankByIban(const QString& iban, QString* pangaNimi);

    // The transaction of the datasets that run on the base data: the main
    // data module's base-data transaction of the open company.
    zq::db::Transaction& trBaasAndmed();

private:
    using TDataSetPtr = std::unique_ptr<zq::db::QueryDataSet>;
    using TSourcePtr = std::unique_ptr<zq::db::DataSource>;
    // Makes a dataset on the base-data transaction: it is put on that
    // transaction when a company opens and taken off (closed) before the
    // company closes.
    zq::db::QueryDataSet& newDataSet(TDataSetPtr& member, const QString& sql);
    zq::db::DataSource& newDataSource(TSourcePtr& member, zq::db::DataSet& ds);
    void firmaOpened();
    void firmaClosing();
    void createPartnerDatasets();
    void createPartnerFinDataset();
    void createPartnerSatelliteDatasets();
    void createPartnerKohtDatasets();
    void createPartnerKontaktDatasets();
    void createPartnerPangaKontoDatasets();
    void createPartnerMuudDatasets();
    void detailBeforeChange(zq::db::DataSet& ds);
    void bindPartnerFields(zq::db::DataSet& ds, bool fullCard);
    void checkPartnerCountries(zq::db::DataSet& ds);
    void checkPartnerName(zq::db::DataSet& ds);
    void checkPartnerPerson(zq::db::DataSet& ds);
    void checkPartnerIncomes(zq::db::DataSet& ds);
    void checkPartnerTehingT(zq::db::DataSet& ds);
    void linkPartnerAllkonto(zq::db::DataSet& ds);
    void applyAriregAndmed(zq::db::DataSet& ds, const TAriregAndmed& found);

    zq::ledger::TdmZQMainData& m_dm;
    TPartnerDataHost* m_host;
    TPartnerAriregLookup* m_arireg;
    zq::maindata::TCompanyDataSets m_companyDataSets;
    TDataSetPtr m_quPartner, m_quPartnFin, m_quAgentLU, m_quAgentLU2, m_quPartHist;
    TSourcePtr m_dsPartner, m_dsPartnFin;
    TDataSetPtr m_quPartneriKoht, m_quPartnerKohtKoond, m_quPartLisakontaktid, m_quPartKont, m_quKontIsikud,
        m_quKontPart, m_quEsinduseAlusedFir, m_quPartnPangaKontod, m_quPartnerNotes, m_quSeotudPartnerid,
        m_quPartGrupp, m_quPartAllGrupp;
    TSourcePtr m_dsPartneriKoht, m_dsPartnerKohtKoond, m_dsPartKont, m_dsKontIsikud, m_dsEsinduseAlusedFir,
        m_dsPartnPangaKontod, m_dsPartnerNotes, m_dsSeotudPartnerid, m_dsPartGrupp, m_dsPartAllGrupp;
    // The sub-account a partner is being made from, and the update
    // statement of the finance partner list while its insert replaces it.
    int m_pendingAllkontoNr = 0;
    int m_agentListHolders = 0;
    std::unique_ptr<zq::db::UpdateSql> m_savedPartnFinUpdate;
};

} // namespace zq::partners
