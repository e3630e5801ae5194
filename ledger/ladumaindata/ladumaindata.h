#pragma once

#include "core/db/decimal.h"
#include "core/maindata/company_datasets.h"
#include "ledger/ladumaindata/basedata_lists.h"
#include "ledger/ladumaindata/inventuuristeade.h"

#include <QByteArray>
#include <QDate>
#include <QHash>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace zq::db {
class DataSet;
enum class DataAction;
class DataSource;
class Field;
class Query;
class QueryDataSet;
class Transaction;
struct UpdateSql;
struct SearchSelect;
} // namespace zq::db

namespace zq::ledger {
class TdmZQMainData;
}
namespace zq::util {
class EZQError;
}
namespace zq::maindata {
class TAttdFileOpener;
}
namespace zq::partners {
class TdmPartnerData;
}

namespace zq::ledger {

// The warehouse domain's data module over the open company: the datasets of
// the registers it serves, the settings and caches they read, and the
// business rules of those registers in the events of their datasets and
// fields. The partners themselves are the partner module's, which the
// start-up makes first and hands on. Every program of the suite makes one after the login
// and hands it to the windows that need it (the shared registers' partner
// card, contract form and VAT rates among them); the datasets open only when
// a window or an operation needs them, on the main data module's base-data
// transaction of the open company. The documents' e-mail forms, their
// placeholders and the stock documents' action log are a module of their own
// (zq::ledger::doklog::TdmDokKirjad), which the start-up makes beside this
// one and hands to the windows that mail, print or log documents.
// The price lists and a partner's special prices are the price-list
// module's (zq::ledger::pricelists::TdmHinnakirjad), which the start-up
// makes after this one and which reads this one's VAT-rate cache. The terms'
// registers (payment and delivery terms, extra-cost kinds) and a partner's
// discounts by contract are the terms module's
// (zq::ledger::terms::TdmTingimused, ledger/terms), made after this one,
// and so are the terms' pick lists, which a refresh here reopens; the
// payment-term cache stays here. The
// distance-sale VAT registrations are the distance-sale module's
// (zq::ledger::kaugmyyk::TdmKaugMyykKmReg, ledger/kaugmyyk).
class TdmLaduMainData : public QObject {
    Q_OBJECT
public:
    TdmLaduMainData(zq::ledger::TdmZQMainData& dmZQMainData, zq::partners::TdmPartnerData& dmPartnerData,
                    QObject* owner = nullptr);
    ~TdmLaduMainData() override;
    TdmLaduMainData(const TdmLaduMainData&) = delete;
    TdmLaduMainData& operator=(const TdmLaduMainData&) = delete;

    zq::ledger::TdmZQMainData& MainData() const { return m_dm; }
    zq::partners::TdmPartnerData& Partners() const { return m_partners; }

    // --- shared field handlers -------------------------------------------
    // The partner module's handlers (which are mostly the main data
    // module's), for the fields of this module's datasets and of the
    // warehouse windows that bind them.
    void OnDateFieldSetText(zq::db::Field& field, const QString& text);
    void OnNumericFieldSetText(zq::db::Field& field, const QString& text);
    // Empty text clears the field (and its companions); other text is
    // resolved through the lookup broker.
    void OnSetInputTextCheck(zq::db::Field& field, const QString& text);
    // Posts the master of a detail dataset that is being edited, so that a
    // detail row never refers to an unsaved master.
    void PostMasterBeforeDetailChange(zq::db::DataSet& detail);

    // --- general operations ----------------------------------------------
    // The partner module's field picker.
    int LookupField(zq::db::Field& field, const QString& text);
    double EvalNumberText(const QString& text);
    QString NormalizeNumberText(const QString& text);
    QString NormalizeDateFilter(const QString& text);
    // Closes and opens the dataset with its controls disabled; the controls
    // are enabled again also when opening fails.
    void ReopenDataSet(zq::db::DataSet& ds);

    // --- settings read when a company opens -------------------------------
    int KMLookupUsers = 0;
    // The change counters as the last refresh saw them.
    qint64 BaseDataGen = 0, SetupParamsVer = 0;
    int ArtLadustatudDefault = 0, ArtAktsiisikaupDefault = 0;
    bool EANGeneratorInUse = false;
    // The options of the windows of orders in debt and of needed purchase
    // orders.
    bool VolgTellimusedOption = false, VajaTellimusedOption = true;

    // --- the VAT-rate cache ----------------------------------------------
    // Declared in this block, kept in ladumaindata_kmcache.cpp.
    // <vat-rate cache>
    // One cached VAT rate of the company.
    struct TKMInfo {
        int KM_ID = 0;
        int secondId = 0; // always 0 in the cache
        QString KOOD, NIMI, RIIGI_KOOD;
        zq::Decimal MAAR;
        int KASUTA_VAIKIMISI = 0;
        int KM_LIIK = 0;
    };
    // Reads every rate of the company into the cache again.
    void ReloadKMInfo();
    // The cached rate with the id refreshed from the dataset's current row,
    // or a new one made from it (ids of 0 or less are always added).
    const TKMInfo& UpdateKmInfo(int kmId, zq::db::DataSet& ds);
    const TKMInfo& StoreKMInfo(int kmId, zq::db::DataSet& ds) { return UpdateKmInfo(kmId, ds); }
    // The cached rate with the id (read on first use), nullptr when none.
    const TKMInfo* FindKMInfo(int kmId);
    QString GetKMKood(int kmId);
    QString GetKMNimi(int kmId, QString* riigiKood = nullptr);
    zq::Decimal GetKMMaar(int kmId);
    QString GetKMRiigiKood(int kmId);
    // The company's default rate of its own country, 0 when none is marked.
    int GetDefaultKMId();

private:
    // Forgets the cache (the company closes).
    void dropKMInfo() {
        m_kmInfoList.clear();
        m_kmInfoLoaded = false;
    }
    std::vector<TKMInfo> m_kmInfoList;
    bool m_kmInfoLoaded = false;

public:
    // </vat-rate cache>

    // --- payment terms and the refresh by change counters -----------------
    // Declared in this block, kept in ladumaindata_terms.cpp.
    // <terms and refresh>
    // One cached payment term of the company.
    struct TMakTInfo {
        int MAKSE_T_ID = 0;
        QString NIMI;
        int AEG = 0; // payment period in days
        zq::Decimal VIIVIS, ALE_ETTE;
        QString TRYKI_DOKUMENDIL;
        int KASUTA_VAIKIMISI = 0;
        zq::Decimal ETTEMAKSU_PROTSENT;
        int MAKSE_VIIS = 0; // 0 other, 1 cash, 2 card, 3 bank link, 4 cash on delivery
        int PANK_ID = 0;
        QString ESIMENE_TEH_LIIK;
    };
    // Reads every payment term into the cache again, in AEG order.
    void ReloadMakTInfo();
    // nullptr when the term is not cached (or the cache not made yet).
    const TMakTInfo* FindMakTInfo(int makseTId) const;
    // Look-ups answered from the cache only; the misses give 0, 0, -1, 0.
    int GetMakseTAeg(int makseTId) const;
    zq::Decimal GetMakseTEttemaksuProtsent(int makseTId) const;
    int GetMakseViis(int makseTId) const;
    int GetMakseTPankId(int makseTId) const;
    // The first default term in AEG order, 0 when none.
    int GetDefaultMakseTId() const;
    bool hasMakTInfo() const { return m_makTInfoList.has_value(); }

    // The terms module's pick lists of the payment and delivery terms and of
    // the price lists (zq::ledger::terms::TdmTingimused) follow the base
    // data: the module lends itself here for its lifetime (the one made last
    // counts), and a refresh that reads the base data again reopens its
    // lists after the VAT-rate cache and before the payment-term cache.
    void LendBaseDataLists(TBaseDataLists& lists) { m_baseDataLists = &lists; }
    void ReturnBaseDataLists(TBaseDataLists& lists) {
        if (m_baseDataLists == &lists)
            m_baseDataLists = nullptr;
    }

    // Brings the caches, the lent pick lists and settings up to date with
    // the company database's two change counters: the base data (VAT rates,
    // payment and delivery terms) and the company parameters are read again
    // only when their counter moved since the last refresh; full forgets the
    // counters first, so that everything is read.
    void RefreshBaseData(bool full);
    // ArtLadustatudDefault and ArtAktsiisikaupDefault from the company
    // parameters.
    void LoadArtikkelDefaults();
    // The item list offers its variant filter (set by a full refresh of a
    // company that uses the web shop).
    bool ItemVariantFilterShown = false;
    // The item barcode generator's value (advanced by one first when asked),
    // read outside every other transaction; 0 when the company database
    // has no such generator.
    qint64 GetEANGenerator(bool advance = false);

private:
    std::optional<std::vector<TMakTInfo>> m_makTInfoList;
    TBaseDataLists* m_baseDataLists = nullptr;

public:
    // </terms and refresh>

    // --- the item register ------------------------------------------------
    // Declared in this block, made in ladumaindata_items.cpp (the items and
    // their rules) and ladumaindata_items_km.cpp (VAT rows, exemptions,
    // account classes, replacement and group codes).
    // <items>
    // The items (ARTIKKEL) in code order with the names of their group,
    // subgroup, supplier and agent, MIN_KOGUS_ALK (the sum of the
    // per-warehouse minimums), VIIMANE_OSTU_SOETUS (the last purchase cost)
    // and the rate that applies in the company's country today (KM_ID,
    // ART_KM_MAARAD_ID, BAASHIND_KM): none of these is written back. While
    // filtered, inactive items are hidden except ShownInactiveArtId.
    zq::db::QueryDataSet& quArtiklid() { return *m_quArtiklid; }
    zq::db::DataSource& dsArtiklid() { return *m_dsArtiklid; }
    // The item's dated VAT rows (detail of quArtiklid): the company's own
    // country first, then by country, sub-region and newest first. Only the
    // newest row of a country (or sub-region) may be deleted.
    zq::db::QueryDataSet& quArtKMMaarad() { return *m_quArtKMMaarad; }
    // The item's exemptions from sales taxes (detail of quArtiklid).
    zq::db::QueryDataSet& quArtMMVabast() { return *m_quArtMMVabast; }
    // Item groups and the subgroups of the current group.
    zq::db::QueryDataSet& quArtGrupp() { return *m_quArtGrupp; }
    zq::db::DataSource& dsArtGrupp() { return *m_dsArtGrupp; }
    zq::db::QueryDataSet& quArtAllGrupp() { return *m_quArtAllGrupp; }

    // Called when a typed code (isError true) or barcode (false) is taken
    // by another item: the dataset, that item's code, isError, the barcode.
    // For a barcode true stores it and ends the input silently, false
    // stores nothing; for a code the answer is not used. Installed by the
    // item card for its lifetime; empty: the module's own message.
    using ArtKoodExistsHandler =
        std::function<bool(zq::db::DataSet& ds, const QString& artId, bool isError, const QString& joonKood)>;
    ArtKoodExistsHandler OnArtKoodExists;
    // The item number a scanned GS1 barcode carries (empty when it carries
    // none): the warehouse program installs its decoder while its preference
    // "Artikli joonkoodi sisestamine: dekodeeri GS1" is on; unset, barcodes
    // are stored as typed.
    std::function<QString(const QString& scanned)> DecodeGS1Gtin;
    // The item a new copy takes its details from (until its save or cancel).
    QString CopyFromArtId;
    // The one inactive item the filter still shows.
    QString ShownInactiveArtId;
    // The item's code when the current edit began; empty for a new item.
    QString EditArtOrigId;
    // The rate and its row, remembered by a save for its after-save step.
    int SavedKMId = 0, SavedArtKMMaaradId = 0;

    void quArtiklidNewRecord(zq::db::DataSet& ds);
    void quArtiklidBeforePost(zq::db::DataSet& ds);
    void quArtiklidAfterPost(zq::db::DataSet& ds);
    void quArtiklidBeforeEdit(zq::db::DataSet& ds);
    void quArtiklidFilterRecord(zq::db::DataSet& ds, bool& accept);
    void ArtIdSetText(zq::db::Field& field, const QString& text);
    void JoonKoodSetText(zq::db::Field& field, const QString& text);
    void BaasHindKmSetText(zq::db::Field& field, const QString& text);
    // Forgets ShownInactiveArtId; an inactive current item then leaves the
    // filtered list, the cursor keeping its place.
    void ClearShownInactiveArt();
    // Raises for a system item (SYS_ART 1).
    void CheckSysArt();
    // Replaces the old item by the new one everywhere (an empty new code
    // deletes the old item) in the transaction, started and committed here
    // when it was not active; false after the error was shown.
    bool ReplaceArtikkel(const QString& oldId, const QString& newId, zq::db::Transaction& tr);
    // Copies the source item's sales packages (material and weight, no
    // validity dates), VAT rows and sales-tax exemptions to the target; true
    // when any row was copied.
    bool CopyArtDetails(const QString& sourceId, const QString& targetId);
    // A new code of an item group (grupp 1) or subgroup (2): method 1
    // generates, 2 gives the highest plus one.
    int MakeArtGroupId(int grupp, int meetod, zq::db::Transaction& tr, int pohiGrupp);
    // Stores a chosen rate as the item's undated VAT row (committed); the
    // new row's id.
    int AddArtKMKood(const QString& artId, const QString& kmKood);

    // The account classes of the company's chart (the main data module's
    // quArtKontKlassid, opened when closed; left on the row used).
    int GetDefaultArtKontKlass(bool ladustatud);
    bool LocateArtKontKlass(int klassId);
    QString GetArtKontKlassNimi(int klassId);
    QString GetArtKuluKonto(int klassId);
    QString GetArtLaoKonto(int klassId);
    QString GetArtTuluKonto(int klassId);
    QString GetArtTuluKontoEksp(int klassId);
    QString GetArtTuluKontoEL(int klassId);
    QString GetArtTuluKontoEiKmkr(int klassId);

private:
    void createItemDatasets();
    void createItemDetailDatasets();
    void setupArtiklidFields(zq::db::DataSet& ds);
    void artKMMaaradBeforeDelete(zq::db::DataSet& ds);
    void artKMMaaradAfterPost(zq::db::DataSet& ds);
    void writeThroughKMId();
    void recalcBaasHindKm(zq::db::DataSet& ds);
    // The percentage of the item's current rate (0 without one).
    zq::Decimal artKMMaar(zq::db::DataSet& ds);
    QString artKontKlassColumn(int klassId, const char* column);
    // True while the module itself writes the rate field.
    bool m_settingKMId = false;
    // True while a save's own fix-ups rewrite the values: the price rules
    // stay out of them.
    bool m_artBeforePost = false;
    std::unique_ptr<zq::db::QueryDataSet> m_quArtiklid, m_quArtKMMaarad, m_quArtMMVabast, m_quArtGrupp,
        m_quArtAllGrupp;
    std::unique_ptr<zq::db::DataSource> m_dsArtiklid, m_dsArtGrupp;

public:
    // --- what the item card asks of the item register --------------------
    // Declared in this block, made in ladumaindata_itemcard.cpp.
    // <item card>
    // Drops a changed master record (kind 9 an item, 8 an own warehouse, 14
    // a partner ...) from the caches of the open document engines; an empty
    // key drops nothing.
    void ForgetCachedMasterData(int kind, const QString& key);
    // A sub-item takes its group and subgroup (with their names) from its
    // base item, cleared when the base item has none.
    void quArtiklidBaasArtIdChange(zq::db::Field& field);
    // The names the card shows beside the codes of the current item row:
    // the origin country, the CN unit, the CN8 code and the extra groups 2
    // and 3 (empty for an empty or unknown code).
    QString GetArtCardName(const QString& fieldName, const QVariant& code);
    // The EAN button may be offered: the company has the unique barcode
    // index and its generator stands above 0 (RefreshBaseData).
    bool EANGenerationAvailable() const { return EANGeneratorInUse; }

    // What "Uus koopia" takes of an item: the row's values and its own
    // detail rows (property values of its own from the property module's
    // values, a detail of quArtiklid; stock locations, suppliers, recipe
    // rows), each row as its written columns without keys.
    struct TArtCopy {
        QString sourceId;
        QVariantMap item;
        std::vector<QVariantMap> values, places, suppliers, recipe;
    };
    // The other modules' detail datasets of quArtiklid that a copy reads and
    // fills: the property module's values and the item-details module's
    // storage places, suppliers and recipe rows.
    struct TArtCopyDetails {
        zq::db::QueryDataSet& values;
        zq::db::QueryDataSet& places;
        zq::db::QueryDataSet& suppliers;
        zq::db::QueryDataSet& recipe;
    };
    TArtCopy ReadArtCopy(const TArtCopyDetails& details);
    // Inserts the copy under the first free code "source_0" ... "source_999"
    // (every post refused for any reason counts as a code taken); the data
    // module copies the packages, VAT rows and exemptions by its post rules,
    // then the remembered detail rows are inserted under the new code. Raises
    // "Liiga paljudel ..." when no code could be posted (the inserted row then
    // stays open) and any refusal of a detail row (that row cancelled).
    void StoreArtCopy(const TArtCopy& copy, const TArtCopyDetails& details);

    // A rate chosen for the item's VAT history.
    struct TKMMaarPick {
        QString kood, nimi, riigiKood, subregionName;
        QVariant subregionId;
    };
    // The history row of the rate's country and sub-region becomes current;
    // false when the item has none there.
    bool LocateArtKMMaarRegion(const QString& riigiKood, const QVariant& subregionId);
    // Appends a row (with the start date when given) or changes the current
    // one to the pick and posts it; then the item row is read again and the
    // history stands on the posted row. A refusal cancels the row: the
    // overlap exception of the database as "Artiklil saab olla igas riigis /
    // piirkonnas korraga ainult üks kehtiv käibemaksumäär!", any other as it
    // came.
    void PostArtKMMaar(bool adding, const TKMMaarPick& pick, const QDate& alates);

private:
    void copyDetailRows(zq::db::QueryDataSet& ds, const std::vector<QVariantMap>& rows);
    // </item card>

public:
    // </items>

    // The transaction of the datasets that run on the base data: the main
    // data module's base-data transaction of the open company.
    zq::db::Transaction& trBaasAndmed();
    // The stock-document searches' transaction on the open company (made on
    // first use, gone with the company); the document log of the start-up's
    // TdmDokKirjad writes on it too.
    zq::db::Transaction& trOtsiLDok();

protected:
    using TDataSetPtr = std::unique_ptr<zq::db::QueryDataSet>;
    using TSourcePtr = std::unique_ptr<zq::db::DataSource>;
    // Makes a dataset on the base-data transaction: it is put on that
    // transaction when a company opens and taken off (closed) before the
    // company closes.
    zq::db::QueryDataSet& newDataSet(TDataSetPtr& member, const QString& sql);
    zq::db::DataSource& newDataSource(TSourcePtr& member, zq::db::DataSet& ds);

private:
    void firmaOpened();
    void firmaClosing();
    void detailBeforeChange(zq::db::DataSet& ds);

    zq::ledger::TdmZQMainData& m_dm;
    zq::partners::TdmPartnerData& m_partners;
    zq::maindata::TCompanyDataSets m_companyDataSets;
    std::unique_ptr<zq::db::Transaction> m_trOtsiLDok;

public:
    // --- fixed VAT kinds and delivery-term facts ----------------------------
    // Declared in this block, kept in ladumaindata_taxfacts.cpp. The static
    // readers serve an engine that has no warehouse main data of its own
    // with the same statements, on its transaction.
    // <vat kinds and delivery terms>
    // The kinds of a VAT rate (KM_LIIK).
    enum class TKMLiik { Maksustatav = 0, Maksuvaba = 1, EiOleKaive = 2 };
    // The id of the country's rate of the kind (for a taxable one also of
    // the percentage): from the cache, else from KM_MAARAD; with none the
    // user is shown "VIGA: Ei leia käibemaksumäära ..." and 0 is given. An
    // empty country is the company's.
    int FindKMId(const QString& riigiKood, TKMLiik liik, const zq::Decimal& maar = {});
    int GetKMIdNull(const QString& riigiKood) { return FindKMId(riigiKood, TKMLiik::Maksustatav); }
    int GetKMIdVaba(const QString& riigiKood) { return FindKMId(riigiKood, TKMLiik::Maksuvaba); }
    int GetKMIdEiole(const QString& riigiKood) { return FindKMId(riigiKood, TKMLiik::EiOleKaive); }
    // The kind of the cached rate; 0 when not found.
    int GetKMLiik(int kmId);
    // The lowest id of KM_MAARAD for the (upper-cased) country and kind
    // (kind 0 also by percentage); 0 when none.
    static int ReadKMId(zq::db::Transaction& tr, const QString& riigiKood, TKMLiik liik,
                        const zq::Decimal& maar);
    // One rate of KM_MAARAD by its id.
    static std::optional<TKMInfo> ReadKMInfo(zq::db::Transaction& tr, int kmId);
    // Tells the user that the country has no rate of the kind.
    static void ShowKMIdMissing(const QString& riigiKood, TKMLiik liik, const zq::Decimal& maar);

    // One delivery term's customs and VAT facts.
    struct TTarneTInfo {
        int TARNE_T_ID = 0;
        QString INCOTERM_KOOD, INCOTERM_KOHT;
        int TRANSP_LIIK_ID = 0;
        int MTAMVV = 0, KSEOM = 0, KPKKMS = 0, KAUGMYYK = 0;
    };
    static std::optional<TTarneTInfo> ReadTarneTInfo(zq::db::Transaction& tr, int tarneTId);
    // The cached delivery term (read on first use; forgotten when the base
    // data changed); nullptr when there is none.
    const TTarneTInfo* FindTarneTInfo(int tarneTId);
    // The trimmed distance-sale VAT registration number valid for the
    // country on the date (today when the date is null): the first row in
    // country order for the country (any case) whose registration began on
    // or before the date (or has no start) and was not deleted by then;
    // empty when there is none. The registrations themselves are the
    // distance-sale module's (zq::ledger::kaugmyyk::TdmKaugMyykKmReg,
    // ledger/kaugmyyk).
    QString GetKaugMyykKmRegNr(const QString& riigiKood, const QDate& date = {});
    // GetKaugMyykKmRegNr's statement on any transaction of the company.
    static QString ReadKaugMyykKmRegNr(zq::db::Transaction& tr, const QString& riigiKood, const QDate& day);

private:
    std::vector<TTarneTInfo> m_tarneTInfoList;
    // BaseDataGen when the list was read; a company closing forgets it.
    std::optional<qint64> m_tarneTInfoGen;

public:
    // </vat kinds and delivery terms>
    // --- the small registers ------------------------------------------------
    // Declared in this block, made in ladumaindata_registers.cpp
    // (warehouses, cash desks, users), ladumaindata_kmlookup.cpp (the
    // VAT-rate pick list),
    // ladumaindata_registers_leasing.cpp (the leasing application
    // classifiers) and ladumaindata_registers_search.cpp (document searches,
    // fixed assets).
    // <small registers>
    // KM_ID and LIST_FIELD ("code - name" and " - country") of the rates of
    // the company's country, by kind and then by percentage, highest first;
    // open while it has users.
    zq::db::QueryDataSet& quKMLookup() { return *m_quKMLookup; }
    void SetKMLookupUsers(int count);
    // "code - name" and " - country" of a cached rate; empty when none.
    QString KMLookupText(int kmId);
    // The registration number of GetKaugMyykKmRegNr is not empty.
    bool HasKaugmyykKMReg(const QString& riigiKood, const QDate& date = {});
    // 0 "(ei)", 1 "Tolliladu", 2 "Laev", 3 "Lennnuk"; empty for other codes.
    static QString GetTolliLaevLennukNimi(int kood);

    // Own warehouses (OMA_LADU) with the sales tax's, the selling partner's
    // and its location's names; a new one is no excise or pick-up warehouse
    // and is shown in the general stock. Its name is required and its
    // country must be a country code. A delete the database refuses (the
    // warehouse is used) shows the server's text once and keeps the row. A
    // saved or deleted warehouse reopens the open pick list quluSihtLadu.
    zq::db::QueryDataSet& quOmaLaod() { return *m_quOmaLaod; }
    zq::db::DataSource& dsOmaLaod() { return *m_dsOmaLaod; }
    // OMA_LADU_ID with LIST_FIELD "name - address": warehouses without a
    // selling partner first, then those with one, warehouse 0 last.
    zq::db::QueryDataSet& quluSihtLadu() { return *m_quluSihtLadu; }
    // Storage locations by warehouse and code; the code is cleaned of
    // surplus blanks.
    zq::db::QueryDataSet& quLaoKohad() { return *m_quLaoKohad; }
    void quOmaLaodDeleteError(zq::db::DataSet& ds, const zq::util::EZQError& error,
                              zq::db::DataAction& action);
    // The country check of a warehouse and a distance-sales registration.
    void KontrolliRiikBeforePost(zq::db::DataSet& ds);

    // Cash desks with the users of the company (central database), who
    // open and close with the desk list.
    zq::db::QueryDataSet& quOmaKassa() { return *m_quOmaKassa; }
    zq::db::DataSource& dsOmaKassa() { return *m_dsOmaKassa; }
    // KAS_KOOD, NIMI ("first  last") and TOOLT_LAHKUNUD of the users linked
    // to the open company; while filtered, users who left today or before
    // are hidden.
    zq::db::QueryDataSet& quKassaKasutajaLU() { return *m_quKassaKasutajaLU; }
    void quKassaKasutajaLUFilterRecord(zq::db::DataSet& ds, bool& accept);
    // The program's simple pick list over a dataset: the caption, the key and
    // name fields and the key to stand on; the chosen row's key, nullopt when
    // nothing was chosen. Installed by the program; unset, nothing is chosen.
    using TLihtValikHook = std::function<std::optional<QVariant>(
        zq::db::DataSet& ds, const QString& caption, const QString& keyField, const QString& nameField,
        const QVariant& current)>;
    TLihtValikHook LihtValikHook;
    // The user picker "Kasutajad": the chosen user's code (and name), empty
    // when nothing was chosen.
    QString ChooseKasutaja(const QString& kasKood, QString* nimi, bool ainultAktiivsed);
    // The transaction types of the given document types ("MYA", "KSO" ...)
    // in the simple pick list "Tehinguliigid", standing on current, read in
    // tr: the chosen type's code (trimmed), empty when nothing was chosen or
    // no type is given.
    QString ChooseTehLiikForTypes(const QStringList& dokTyybid, zq::db::Transaction& tr,
                                  const QString& current = QString());

    // The classifiers of leasing applications, on the main data module's
    // build transaction; each takes its new key from GEN_ + table + _ID
    // except the customer kinds. A new obligation kind is allowed for legal
    // and natural persons and needs no explanation.
    zq::db::QueryDataSet& quLiisKliendiLiikEp() { return *m_quLiisKliendiLiikEp; }
    zq::db::QueryDataSet& quLiisIsikuSissetulekuLiik() { return *m_quLiisIsikuSissetulekuLiik; }
    zq::db::QueryDataSet& quLiisIsikuKuuSissetulek() { return *m_quLiisIsikuKuuSissetulek; }
    zq::db::QueryDataSet& quLiisMyygiTuluAastas() { return *m_quLiisMyygiTuluAastas; }
    zq::db::QueryDataSet& quLiisIsikuTegevusAla() { return *m_quLiisIsikuTegevusAla; }
    zq::db::QueryDataSet& qLiisiElukohaLiik() { return *m_qLiisiElukohaLiik; }
    zq::db::QueryDataSet& qLiisiPerekonnaSeis() { return *m_qLiisiPerekonnaSeis; }
    zq::db::QueryDataSet& qLiisiIsikuRoll() { return *m_qLiisiIsikuRoll; }
    zq::db::QueryDataSet& qLiisiLepSolmimine() { return *m_qLiisiLepSolmimine; }
    zq::db::QueryDataSet& qLiisiStatus() { return *m_qLiisiStatus; }
    zq::db::QueryDataSet& qLiisiYlalpeetavateArv() { return *m_qLiisiYlalpeetavateArv; }
    // New kinds are allowed for legal and natural persons and want no
    // explanation.
    zq::db::QueryDataSet& quLiisKohustuseLiik() { return *m_quLiisKohustuseLiik; }
    zq::db::QueryDataSet& qLTaotluseManuseRollid() { return *m_qLTaotluseManuseRollid; }
    // The key is a text the user types.
    zq::db::QueryDataSet& quTaotlusteLisainfo() { return *m_quTaotlusteLisainfo; }
    // The function dimension of entry rows (DIM_FUNCTION), by code.
    zq::db::QueryDataSet& quDimFun() { return *m_quDimFun; }
    // The kinds of attached documents (ATTD_DOC_TYPES), by id, editable.
    zq::db::QueryDataSet& quAttdDocTypes() { return *m_quAttdDocTypes; }

    // The stock-document search list (its statement is the search window's)
    // and the found document's due date, balances and contract end (detail).
    zq::db::QueryDataSet& quOtsiLDok() { return *m_quOtsiLDok; }
    zq::db::DataSource& dsOtsiLDokDetTagsMaster() { return *m_dsOtsiLDokDetTagsMaster; }
    zq::db::QueryDataSet& quOtsiLDokDetTags() { return *m_quOtsiLDokDetTags; }
    // The heads of stock documents with the partner's and the location's
    // names and the channels, project, payment term, the family's first
    // document, agent and totals; rows matching the bound conditions.
    static QString OtsiLDokSelect();
    // Cash documents with the partner's full name; STATE as its name.
    zq::db::QueryDataSet& quOtsiRDok() { return *m_quOtsiRDok; }
    static QString OtsiRDokSelect();
    // A statement given by its user.
    zq::db::QueryDataSet& quOtsiDokProp() { return *m_quOtsiDokProp; }
    // Stocktaking acts with the warehouse's name and the shortage and
    // surplus documents' type, number and state.
    zq::db::QueryDataSet& quOtsiInvAkt() { return *m_quOtsiInvAkt; }
    static QString OtsiInvAktSelect();
    // Every problem-credit memo with its partner's name and code and the
    // partner's client manager, by date, partner and time made; the memo
    // list puts its conditions in front of the order.
    zq::db::QueryDataSet& quOtsiProblMemoL() { return *m_quOtsiProblMemoL; }
    // Puts a search list's statement in place: the lines and their bound
    // values (a search window's conditions); the list is closed first.
    static void SetSearchStatement(zq::db::QueryDataSet& ds, const QString& sql, const QVariantMap& params);
    // The fixed assets as the warehouse program sees them, by id. The
    // program's rules for changes are quOtsiPohiVaraModBeforeEdit and
    // quOtsiPohiVaraModBeforeInsert (below); a new asset is an external one.
    zq::db::QueryDataSet& quOtsiPohiVaraMod() { return *m_quOtsiPohiVaraMod; }
    zq::db::DataSource& dsOtsiPohiVaraMod() { return *m_dsOtsiPohiVaraMod; }

    // The transactions of the search lists and of the users (the central
    // database), made on first use, dropped with the company.
    zq::db::Transaction& trOtsiRDok();
    zq::db::Transaction& trOtsiDokProp();
    zq::db::Transaction& trOtsiInvAkt();
    zq::db::Transaction& trOtsiProblMemoL();
    zq::db::Transaction& trKasutajad();

private:
    void createRegisterDatasets();
    // What the register table of createRegisterDatasets cannot say.
    void omaLaodRules();
    void laoKohadRules();
    void omaKassaRules();
    void createKMLookupDataset();
    void createLeasingDatasets();
    void createSearchDatasets();
    void createPohiVaraDataset();
    // A dataset of this block on a transaction other than the base data's:
    // put on it before it opens, taken off (closed) when the company closes.
    zq::db::QueryDataSet& newOwnDataSet(TDataSetPtr& member, const char* name, const QString& sql,
                                        std::function<zq::db::Transaction&()> tr);
    void registersFirmaClosing();
    std::vector<std::pair<zq::db::QueryDataSet*, std::function<zq::db::Transaction&()>>> m_ownDataSets;
    std::unique_ptr<zq::db::Transaction> m_trOtsiRDok, m_trOtsiDokProp, m_trOtsiInvAkt, m_trOtsiProblMemoL,
        m_trKasutajad;
    TDataSetPtr m_quKMLookup, m_quOmaLaod, m_quluSihtLadu, m_quLaoKohad, m_quOmaKassa, m_quKassaKasutajaLU,
        m_quLiisKliendiLiikEp, m_quLiisIsikuSissetulekuLiik, m_quLiisIsikuKuuSissetulek,
        m_quLiisMyygiTuluAastas, m_quLiisIsikuTegevusAla, m_qLiisiElukohaLiik, m_qLiisiPerekonnaSeis,
        m_qLiisiIsikuRoll, m_qLiisiLepSolmimine, m_qLiisiStatus, m_qLiisiYlalpeetavateArv,
        m_quLiisKohustuseLiik, m_qLTaotluseManuseRollid, m_quTaotlusteLisainfo, m_quDimFun, m_quAttdDocTypes,
        m_quOtsiLDok, m_quOtsiLDokDetTags, m_quOtsiRDok, m_quOtsiDokProp, m_quOtsiInvAkt, m_quOtsiPohiVaraMod,
        m_quOtsiProblMemoL;
    TSourcePtr m_dsOmaLaod, m_dsOmaKassa, m_dsOtsiLDokDetTagsMaster, m_dsOtsiPohiVaraMod;

public:
    // </small registers>
    // --- partners of imported data (ladumaindata_partners_import.cpp) ---
    struct TPartnerImportData {
        QString nimi, regNr, riigiKood, kmRegNr, extId, aadress, ePost;
        int isikuTyyp = 0;
        // -1: the column is not written; 0 or above: 0 or 1.
        int klient = -1, hankija = -1;
        // A name that matches two different partners then matches none.
        bool uniqueName = false;
    };
    // The partner of the data: by external id, registry code (with the
    // country or none), VAT number, then company name; found by another key
    // than the external id it gets the external id. Nothing found and a
    // name given: a new partner with its sub-account. 0 when nothing was
    // found and no name given. An unknown country fails before any
    // statement; the statements run in tr, which the caller commits
    // (the positional overload below does the work).
    int FindOrCreatePartner(const TPartnerImportData& data, zq::db::Transaction& tr, bool* created = nullptr);
    // --- transaction processes, program differences, partner import -------
    // Declared in this block, made in ladumaindata_tehing.cpp (process
    // templates, running transactions and the next step of a process) and
    // ladumaindata_programs.cpp (what each program does with the module,
    // finding or creating imported partners).
    // <transaction processes>
    // The process templates by id, their steps by number (detail, open only
    // while the company uses complex payment terms), the running
    // transactions and the payment-term states (with the steps' state names
    // when the parameter TEHING_T_READ_LUBATUD is 1; writes go to
    // MAKSE_T_SEISUNDID only).
    zq::db::QueryDataSet& quTehingT() { return *m_quTehingT; }
    zq::db::DataSource& dsTehingT() { return *m_dsTehingT; }
    zq::db::QueryDataSet& quTehingTRead() { return *m_quTehingTRead; }
    zq::db::QueryDataSet& quLaoTehing() { return *m_quLaoTehing; }
    zq::db::QueryDataSet& quMakseTSeisund() { return *m_quMakseTSeisund; }
    // The steps that follow a type in a template (TEH_LIIK_KOOD, TEH_LIIK_NIMI,
    // TEL_SEIS_NIMI, VASTU_DOK, TEHING_T_REA_NUM); the pick list of
    // ChooseNextTehLiik runs over it.
    zq::db::QueryDataSet& qTehingTJargmineTehLiik() { return *m_qTehingTJargmineTehLiik; }
    void quTehingTBeforeOpen(zq::db::DataSet& ds);
    void quTehingTAfterOpen(zq::db::DataSet& ds);
    void quTehingTBeforeClose(zq::db::DataSet& ds);
    void quTehingTNewRecord(zq::db::DataSet& ds);
    // The rules of a dataset over TEHING_T (write statements, key generator,
    // labels, new-row defaults) and of one over its steps as the detail of
    // term (the template posted first, the next number, the instalment
    // within 0 ... 100 %): the module's datasets and the register window's
    // own share them.
    static void SetupTehingT(zq::db::QueryDataSet& ds);
    void SetupTehingTRead(zq::db::QueryDataSet& ds, zq::db::DataSource& term);

    // What a transaction type's description in the document-type sets says:
    // the warehouse program installs the look-up over its sets (the other
    // programs never load them, so there every type is unknown).
    struct TTehLiikDesc {
        QString DOK_TYYP_KOOD;
        bool ON_INTRASTAT_TEHING = false;
        QString ISTAT_TEH_LIIK_KOOD;
    };
    // The description of the type (trimmed code, compared exactly) in the
    // set of the class (1 cash, 2 stock documents); nothing when none.
    using TTehLiikDescLookup =
        std::function<std::optional<TTehLiikDesc>(const QString& tehLiikKood, int dokKlass)>;
    TTehLiikDescLookup TehLiikDescLookup;
    // The stocktaking notice the warehouse program lends (null: the
    // stock-document engine shows a plain warning); it outlives its lending.
    TInventuurisTeade* InventuurisTeade() const { return m_inventuurisTeade; }
    void SetInventuurisTeade(TInventuurisTeade* teade) { m_inventuurisTeade = teade; }

    // The user picks the step that follows the current type in the template
    // ("Tehinguliigi valik"); the chosen type code, empty when cancelled.
    // The out values are written only on a choice and only when given: the
    // step's number, its reverse flag and its state name ("UUS" when empty).
    // When the type lies in several steps the lowest-numbered one counts.
    QString ChooseNextTehLiik(int tehingTId, const QString& tehLiikKood, int* reaNum = nullptr,
                              int* vastuDok = nullptr, QString* seisNimi = nullptr);
    // The document a new step of the transaction is based on: the latest
    // live document (state 0, 3 or 5) before the step, one of the same side
    // first. vastuDok goes in as the new step's reverse flag and comes back
    // as the found document's side (0 same, 1 other); the partner and its
    // location are the transaction's. Without one all four are 0.
    int FindViimaneSamaPooleDok(int tehingId, int& vastuDok, int reaNum, int* partId = nullptr,
                                int* partKohtId = nullptr);
    // True when the stock document leaves neither an uncovered debt nor an
    // uncovered prepayment expectation in the sub-ledger.
    bool IsDokMakstud(int lDokHeadId);
    // DOK_TYYP_KOOD of the type's description in the set of the class (2
    // stock, 1 cash); empty for other classes and unknown types.
    QString GetDokTyypKood(const QString& tehLiikKood, int dokKlass);
    // The Intrastat kind of a stock-document type that is an Intrastat
    // transaction; empty otherwise.
    QString GetIstatTehLiikKood(const QString& tehLiikKood, int dokKlass);
    // The first template for sales and/or purchases as the flags say; 0 when
    // none.
    int GetFirstTehingTId(bool myyk, bool ost);
    QString GetTehingTNimi(int tehingTId);
    // The allowed type of the lowest-numbered step that starts the process;
    // empty when none does.
    QString GetEsimeneTehLiik(int tehingTId);

    // What the program does with the module once a company is open: the
    // finance program reads the VAT-rate cache, the user's sales agent and
    // the partner settings; payroll and fixed assets read the VAT-rate cache
    // only (so their rate look-ups find the company's own rates); the
    // warehouse program's main window refreshes the module itself.
    void AfterFirmaOpened();
    // The fixed-asset list's edit/delete and insert rules: the warehouse
    // program refuses to touch an asset already in the register (ARVEL_ALATES
    // set); elsewhere the list never changes assets (the action ends
    // silently).
    void quOtsiPohiVaraModBeforeEdit(zq::db::DataSet& ds);
    void quOtsiPohiVaraModBeforeInsert(zq::db::DataSet& ds);

    // The partner an imported row names, found by external id, registry
    // code, VAT number or name (in that order), or else created with the
    // given values and its sub-account; created tells which. Works in the
    // caller's transaction and commits nothing. The flags take -1 (not
    // written), 0 or a positive value. 0 when nothing matched and the name
    // is empty. Raises "Tundmatu riigikood '…'" before touching the
    // database.
    int FindOrCreatePartner(const QString& nimi, const QString& regNr, bool* created, bool uniqueName,
                            zq::db::Transaction& tr, int hankija, int klient, const QString& ePost,
                            const QString& aadr, const QString& extPartId, const QString& kmRegNr,
                            int isikuTyyp, const QString& riigiKood);
    // The transaction of the partner import (made on first use).
    zq::db::Transaction& trPartImport();

private:
    void createTehingDatasets();
    std::unique_ptr<zq::db::QueryDataSet> m_quTehingT, m_quTehingTRead, m_quLaoTehing, m_quMakseTSeisund,
        m_qTehingTJargmineTehLiik;
    std::unique_ptr<zq::db::DataSource> m_dsTehingT;
    std::unique_ptr<zq::db::Transaction> m_trPartImport;
    // </transaction processes>

private:
    TInventuurisTeade* m_inventuurisTeade = nullptr;

public:
    // --- the item's barcodes and details -------------------------------------
    // Declared in this block, made in ladumaindata_ean.cpp (the company's
    // barcode generator) and ladumaindata_artdetails*.cpp (the detail
    // datasets of quArtiklid this module keeps: web-shop documents,
    // quantities per warehouse). The card pages' sales packaging, storage
    // places, suppliers, linked and replacement items, outside codes and
    // recipes are the item-details module's
    // (zq::ledger::artdetails::TdmArtDetails, ledger/artdetails), the
    // packaging materials the packaging module's
    // (zq::ledger::pakmat::TdmPakendiMaterjalid, ledger/pakmat).
    // <item details>
    // The generator holds the 12-digit base of the last code given (0: not
    // set up); setting it sets EANGeneratorInUse by value > 0.
    void SetEANGenerator(qint64 value);
    // The base after the generator's value followed by its check digit:
    // peek reads the value and adds 1 without moving the generator, so it
    // shows the code the next real call gives.
    QString MakeEANKood(bool peek);
    // Gives every item without a barcode a new code, where the company has
    // the unique barcode index (else nothing happens); an item that got one
    // meanwhile keeps it. Runs in trBaasAndmed (committed retaining when it
    // was active, else started and committed here); a failure rolls back.
    void GenerateMissingEANs();

    // The web-shop documents of the item and of its base item; a row of the
    // base item may not be changed here. A web link stores no content.
    zq::db::QueryDataSet& quArtWShopDoc() { return *m_quArtWShopDoc; }
    // The content type of a file name by its extension.
    QString GetMimeType(const QString& fileName);
    // The company documents folder (not checked or made); empty without one.
    QString GetArtWShopDocFolder();
    // The stored name of a typed document: a web link as it is; a file by
    // its bare name, or with keepPath relative to the documents folder when
    // it lies in it.
    QString NormalizeArtWShopDocName(const QString& name, int fileType, bool keepPath);
    // Where a stored document file lies: always inside the documents folder
    // (a name that climbs out of it or names a drive is taken by its base
    // name only); a web link or an absolute name as it is.
    QString GetArtWShopDocPath(const QString& name, int fileType);
    // The part of that path inside the folder, "/" between its elements.
    static QString ArtWShopDocInsideName(const QString& name);
    // The configured purposes of web-shop files and outside-system codes,
    // one a line.
    QString GetWShopFilePurposes();
    QString GetExtSysCodes();
    // Whether the cleaned code is one of the configured outside-system codes
    // (a whole code, never a part of one).
    bool IsExtSysCode(const QString& code);

    // Minimum and purchase quantities of all items per own warehouse, on
    // their own transaction.
    zq::db::QueryDataSet& quArtLaduKogused() { return *m_quArtLaduKogused; }
    zq::db::Transaction& trArtLaduKogused();
    // The quantity table's and the location register's list rules
    // (ladumaindata_stockloc.cpp).
    void createStockLocDatasets();

    // The item's detail rows (VAT, exemptions, documents, and the card
    // pages' lists of the item-details module) are read only for someone who
    // shows them: a list that only browses items does not query them at
    // every row. OpenArtDetails opens this module's closed ones now; while a
    // retainer holds them (an item card), they open again with every opening
    // of quArtiklid.
    void OpenArtDetails();
    void RetainArtDetails() { ++m_artDetailUsers; }
    void ReleaseArtDetails() {
        if (m_artDetailUsers > 0)
            --m_artDetailUsers;
    }
    bool ArtDetailsRetained() const { return m_artDetailUsers > 0; }

private:
    int m_artDetailUsers = 0;
    void createArtDetailDatasets();
    // What the detail table of createArtDetailDatasets cannot say.
    void itemDetailOf(zq::db::QueryDataSet& ds);
    void createArtLaduKogusDataset();
    void createArtDocDataset();
    // The web-shop documents' property name, kind and choice text.
    void propertyColumns(zq::db::DataSet& d);
    void chainArtDetails();
    // The item's own code, the one new detail rows take.
    QString currentArtId();
    std::vector<zq::db::QueryDataSet*> artDetailDatasets() const;
    std::unique_ptr<QHash<QString, QString>> m_mimeTypes;
    TDataSetPtr m_quArtWShopDoc, m_quArtLaduKogused;
    std::unique_ptr<zq::db::Transaction> m_trArtLaduKogused;

public:
    // </item details>

    // --- the item card's document page and document window ---------------
    // Declared in this block, made in ladumaindata_cardpages.cpp: reading a
    // chosen file into a document row, writing a stored one out and opening
    // it, on the current row of quArtWShopDoc.
    // <item card documents>
    // Whether the current document row belongs to the item itself (a base
    // item's row is shown but not changed here).
    bool IsOwnArtWShopDoc();
    // The current row's path to open (GetArtWShopDocPath of its name and kind).
    QString ArtWShopDocOpenPath();
    // Whether the stored content must be written out before it is opened: a
    // document file with content, and no file at the path or one whose
    // modification time is not the row's.
    bool ArtWShopDocNeedsWrite(const QString& path);
    // Writes the row's content into the folder of the chosen path under a
    // safe name (SafeAttachmentFileName of the chosen name: a name that climbs
    // out lands inside the folder), sets the file's time to FILE_TIMESTAMP
    // when the row has one; the path written. Nothing half-written stays.
    QString WriteArtWShopDoc(const QString& chosenPath);
    // Opens a path: a web link only when it is http or https (else refused);
    // a file at once when isKnownDocumentKind, else after the user agreed
    // (false when not). A failed open raises the card's message.
    bool OpenArtWShopDocPath(const QString& path, int fileType, zq::maindata::TAttdFileOpener& opener);
    // The chosen file into the current row (put into edit when browsed): a
    // document file with the file's name, time and content; not posted. The
    // row is unchanged when the file cannot be read.
    void LoadArtWShopDocFile(const QString& filePath);
    // "Lisa mitu": appends and posts a row for every file whose stored name
    // is not listed yet; the number of rows added.
    int AddArtWShopDocFiles(const QStringList& filePaths);
    // Whether a link may be handed to the desktop: http and https only.
    static bool IsOpenableWebLink(const QString& url);

public:
    // </item card documents>
    // --- the own-warehouse register's list (ladumaindata_registers.cpp) ---
    // The statement head of quOmaLaod (all its columns with the joined
    // names, no condition): the list adds its conditions and order.
    static QString OmaLaodSelect();
};

} // namespace zq::ledger
