#pragma once

#include "core/db/decimal.h"
#include "core/db/transaction_scope.h"
#include "core/util/dyn_mas.h"
#include "core/util/speed_dyn_mas.h"

#include <QDate>
#include <QHashFunctions>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

namespace zq::db {
class Query;
class Transaction;
} // namespace zq::db

namespace zq::journal {

// The current row of a query as the records read it: texts trimmed, a
// column the statement does not have reads as empty or 0.
class TRecordRow {
public:
    explicit TRecordRow(zq::db::Query& q)
        : m_q(q) {}
    bool has(const QString& column) const;
    QString text(const QString& column) const;
    int integer(const QString& column) const;
    QDate date(const QString& column) const;
    zq::Decimal decimal(const QString& column) const;
    bool isNull(const QString& column) const;

private:
    QVariant value(const QString& column) const;
    zq::db::Query& m_q;
};

// Records keyed by an integer id or by a code, each with a display name.
class IntStrData {
public:
    virtual ~IntStrData() = default;
    virtual void Load(const TRecordRow& row) = 0;
    int GetKey() const { return Id; }
    int Id = 0;
    QString Nimi;
};

class StrStrData {
public:
    virtual ~StrStrData() = default;
    virtual void Load(const TRecordRow& row) = 0;
    QString GetKey() const { return Kood; }
    QString Kood;
    QString Nimi;
};

// The key of a sub-account: both parts compare.
struct AllkontoID {
    QString KONTO_NR;
    int ALLKONTO_NR = 0;
    bool operator==(const AllkontoID& o) const = default;
};

class KontoAndmedBuff {
public:
    void Load(const TRecordRow& row, bool stateAccounting);
    QString GetKey() const { return KONTO_NR; }
    QString KONTO_NR, KONTO_NIMI;
    int AKG_ID = 0;
    bool ON_RAHA_KONTO = false, ON_CN8_KONTO = false;
    QString DEF_RVK_ID_D, DEF_RVK_ID_K;
    QString LUBATUD_RVK_D_LIST, LUBATUD_RVK_K_LIST; // without blanks
    QDate KASUTUSEL_ALATES, KASUTUSEL_KUNI;
    int ISIK_K = 0, LEPING_K = 0, ARVE_K = 0, PROJEKT_K = 0, AK_K = 0, KM_KOOD_K = 0, RIIGI_KOOD_K = 0,
        PVK_KOOD_K = 0, OMAKAPIT_K = 0, OBJKL_K = 0, TEGEVUSALA_K = 0, EMTAK_K = 0;
    // 0 unless the company's chart is of the state-accounting kind.
    int R_TEH_PART_K = 0, R_ALLIKAS_K = 0, R_TEGEVUSALA_K = 0, R_RAHAVOOG_K = 0;
};

class AllkontoInfoBuff {
public:
    void Load(const TRecordRow& row);
    AllkontoID GetKey() const { return Key; }
    AllkontoID Key;
    QString ALLKONTO_NIMI;
    QString RIIGI_KOOD; // of the linked partner
    int PART_ID = 0;
};

class LepValBuf {
public:
    int GetKey() const { return LEPING_ID; }
    int LEPING_ID = 0;
    QString GRAAF_VAL, ARV_VAL, VIITE_NR;
    int ON_TARBIJAKREDIIT = 0, ON_KREDIIDILIIN = 0;
};

// A price list with its replacement and the list it replaced.
struct THinnakiri {
    int HK_ID = 0, ASENDUS_HK_ID = 0, EELM_HK_ID = 0;
    QDate ASENDUS_HK_ALATES, EELM_ASENDUS_HK_ALATES;
    // The list in force at the date; 0 without a list.
    int kehtivAt(const QDate& date) const;
};

class LepingData : public IntStrData {
public:
    void Load(const TRecordRow& row) override;
    QString VIITE_NR;
    int TARNE_T_ID = 0, MAKSE_T_ID = 0, PART_ID = 0;
    zq::Decimal ARVE_YLEMPIIR;
    THinnakiri HK;
};

class ProjektData : public IntStrData {
public:
    void Load(const TRecordRow& row) override;
};

class ArveData : public IntStrData {
public:
    void Load(const TRecordRow& row) override;
    QString KLIENDI_VIIDE, OSTU_VIIDE;
};

// The code classifiers: code and name from their own columns.
class RVKalssData : public StrStrData {
public:
    void Load(const TRecordRow& row) override;
};
class PVKlassData : public StrStrData {
public:
    void Load(const TRecordRow& row) override;
};
class OmaKapitaliKlassData : public StrStrData {
public:
    void Load(const TRecordRow& row) override;
};
class ObjKlassData : public StrStrData {
public:
    void Load(const TRecordRow& row) override;
};
class FirTegevusAlaData : public StrStrData {
public:
    void Load(const TRecordRow& row) override;
};
class FirEMTAKData : public StrStrData {
public:
    void Load(const TRecordRow& row) override;
};
class MyygiMaksuData : public StrStrData {
public:
    void Load(const TRecordRow& row) override;
};
class RRmtpAllikaData : public StrStrData {
public:
    void Load(const TRecordRow& row) override;
};
class RRmtpRvKoodData : public StrStrData {
public:
    void Load(const TRecordRow& row) override;
};
class RRmtpTegAlaData : public StrStrData {
public:
    void Load(const TRecordRow& row) override;
};
class RmtpTehPartData : public StrStrData {
public:
    void Load(const TRecordRow& row) override;
    QString R_TEH_PART_REGNR;
    QDate R_TEH_PART_ALATES, R_TEH_PART_KUNI;
};

class PartKontoAllkData {
public:
    QString GetKey() const { return KONTO_NR; }
    QString KONTO_NR;
    int ALLKONTO_NR = 0;
};

// A VAT registration valid between two dates (the until date excluded).
struct TKmRegistreering {
    QString KMREGNR;
    QDate KMREG_KUUP, KMREG_KUSTUT_KUUP;
    // The number when it is valid at the date, else empty.
    QString validAt(const QDate& date) const;
};

class PartnerData : public IntStrData {
public:
    PartnerData();
    void Load(const TRecordRow& row) override;
    QString KOOD, RIIGI_KOOD;
    int KASUTA_TEIST_KEELT = 0;
    TKmRegistreering KmReg;
    int KM_VABASTUS_TOEND = 0;
    QString PART_G_KOOD, PART_SUB_KOOD;
    zq::Decimal DEF_SOODUSTUS;
    int DEF_TARNE_T_ID = 0, DEF_MAKSE_T_ID = 0, DEF_O_TARNE_T_ID = 0, DEF_O_MAKSE_T_ID = 0;
    THinnakiri DefHK;
    int AGENT_ID = 0;
    bool JAEKLIENT = false;
    QString GEO_PIIRKOND_KOOD, GEO_PIIRKOND_NIMI, LOG_RING_KOOD;
    int ISIKU_TYYP = 0;
    QString AADR, TEL;
    zq::Decimal KRED_LIM;
    bool KredLimSet = false;
    int EDI_CHANNEL = 0, EDI_TARNESKEEM = 0, MAKSJA_PART_ID = 0, AADR_VAT_SUBREGION_ID = 0;
    // The last discount asked for a contract at a date.
    zq::Decimal SoodustusValue;
    QDate SoodustusKuup;
    int SoodustusLepingId = -1;
    std::unique_ptr<zq::util::TSpeedDynMas<PartKontoAllkData*, QString>> KontoAllkontod;
};

class PartKohtData : public IntStrData {
public:
    void Load(const TRecordRow& row) override;
    int PART_ID = 0;
    QString RIIGI_KOOD;
    TKmRegistreering KmReg;
    int TOLLITSOONIS = 0, ON_AKTSIISILADU = 0, AGENT_ID = 0;
    QString GEO_PIIRKOND_KOOD, GEO_PIIRKOND_NIMI, LOG_RING_KOOD, AADR, TEL;
    int VAT_SUBREGION_ID = 0;
};

class OmaLaduData : public IntStrData {
public:
    void Load(const TRecordRow& row) override;
    QString TEL, AADR, RIIGI_KOOD;
    TKmRegistreering KmReg;
    int TOLLITSOONIS = 0, ON_AKTSIISILADU = 0, ON_NOUDMISENI_LADU = 0;
    QString MM_KOOD;
    QDate MM_ALATES_KUUP, MM_KUNI_KUUP;
    zq::Decimal MM_MAAR;
    bool MM_ISIKUTYYP_JUR = false, MM_ISIKUTYYP_FIE = false, MM_ISIKUTYYP_TARBIJA = false;
};

class AgentData : public IntStrData {
public:
    void Load(const TRecordRow& row) override;
    QString KOOD;
    int I_K_ID = 0, ALLKONTO_NR = 0;
    QString OBJKL_KOOD, OBJKL_KOOD_2, OBJKL_KOOD_3;
};

class IsikuKaartData : public IntStrData {
public:
    void Load(const TRecordRow& row) override;
    int ALLKONTO_NR = 0;
    QString OBJKL_KOOD, OBJKL_KOOD_2, OBJKL_KOOD_3;
};

class KontaktIsikData : public IntStrData {
public:
    void Load(const TRecordRow& row) override;
};

class ArtPartiiData {
public:
    QString GetKey() const { return SN_NUM; }
    QString SN_NUM, PARTII_LISAINFO, PARTII_EAN, SERIAL_NUMBER, ADDITIONAL_CODE;
    QDate PARTII_TOOTM_AEG, KOLBLIK_KUNI;
    QDate LoetudKuup; // the working date it was read for
};

class ArtKmMaarRiikData {
public:
    int GetKey() const { return ART_KM_MAARAD_ID; }
    QString RIIGI_KOOD;
    int KM_ID = 0, VAT_SUBREGION_ID = 0, ART_KM_MAARAD_ID = 0;
    QList<int> KinnitatudAlampiirkonnad;
    QDate KehtibAlates, KehtibKuni;
};

class ArtData : public StrStrData {
public:
    ArtData();
    void Load(const TRecordRow& row) override;
    QString NIMI_2, NIMI_3;
    zq::Decimal YHIKU_NETOKAAL, YHIKU_BRUTOKAAL, BAASHIND;
    bool LADUSTATUD = false, PARTII_KOHUSTUSLIK = false, VALI_ALATI_PARTII = false;
    bool SERIAL_NUMBER_MANDATORY = false, ADDITIONAL_CODE_MANDATORY = false;
    QString ADDITIONAL_CODE_NAME, LISAKULU_KONTO;
    // The item's expense account; empty where the item data carries none.
    QString KULU_KONTO;
    int LISAKULU_OPT = 0, LISAKULU_POOL = 0, ART_KONT_KLASS_ID = 0, ARVESTUS_MEETOD = 0;
    QDate VIIMANE_KOLBLIK_KUNI;
    QString VAL_KOOD, RIIGI_KOOD_P, JOON_KOOD;
    int ART_G_ID = 0, ART_SUB_ID = 0, ART_G_ID_2 = 0, ART_G_ID_3 = 0;
    QString ART_G_NIMI, ART_SUB_NIMI, ART_G_NIMI_2, ART_G_NIMI_3, PARITOLU_PIIRKOND;
    int ART_KMS_ERI = 0, ON_AKTSIISIKAUP = 0, ART_SAILIVUSAEG = 0;
    QString TEGEVUSALA_KOOD, EMTAK_KOOD, OBJKL_KOOD, OBJKL_KOOD_2, OBJKL_KOOD_3;
    int PART_ID = 0, PROJEKT_ID = 0, LEPING_ID = 0;
    int ART_MM_VABAST_ARV = -1;
    QString VABAST1_MM_KOOD;
    QStringList VabastusKoodid;
    std::unique_ptr<zq::util::TSpeedDynMas<ArtPartiiData*, QString>> Partiid;
    std::unique_ptr<zq::util::TIdDyn_mas<ArtKmMaarRiikData*, int>> KmMaarad;
};

// The readers of the records that the engine takes from the look-up broker.
// Each fills the record whose key is set and answers whether it was found.
// The engine's own reader (TKanneDbReader) reads the company database; a
// program whose broker knows more installs its own.
class TKanneMasterReader {
public:
    virtual ~TKanneMasterReader() = default;
    virtual bool GetPartnerAndmed(zq::db::Transaction& tr, PartnerData& rec) = 0;
    virtual bool GetPartneriKohtAndmed(zq::db::Transaction& tr, PartKohtData& rec) = 0;
    virtual bool GetOmaLaduAndmed(zq::db::Transaction& tr, OmaLaduData& rec) = 0;
    virtual bool GetAgentAndmed(zq::db::Transaction& tr, AgentData& rec) = 0;
    virtual bool GetIsikuAllkonto(zq::db::Transaction& tr, IsikuKaartData& rec) = 0;
    virtual bool GetKontaktisikNimi(zq::db::Transaction& tr, KontaktIsikData& rec) = 0;
    virtual bool GetArtikkelAndmed(zq::db::Transaction& tr, ArtData& rec) = 0;
    // The items of the codes at once, each as GetArtikkelAndmed reads one;
    // an item not found is left out. This one reads them one by one.
    virtual std::vector<std::unique_ptr<ArtData>> GetArtikkelAndmedMany(zq::db::Transaction& tr,
                                                                        const QStringList& codes);
    virtual bool GetRAllikasNimi(zq::db::Transaction& tr, RRmtpAllikaData& rec) = 0;
    virtual bool GetRRahavooNimi(zq::db::Transaction& tr, RRmtpRvKoodData& rec) = 0;
    virtual bool GetRTegevusalaNimi(zq::db::Transaction& tr, RRmtpTegAlaData& rec) = 0;
    virtual bool GetRTehPartner(zq::db::Transaction& tr, RmtpTehPartData& rec) = 0;
};

// Reads the records from the company database's own tables. A record kind
// whose table this company database does not have is never found.
struct QStringHash {
    size_t operator()(const QString& s) const noexcept { return qHash(s); }
};

class TKanneDbReader : public TKanneMasterReader {
public:
    TKanneDbReader();
    ~TKanneDbReader() override;
    bool GetPartnerAndmed(zq::db::Transaction& tr, PartnerData& rec) override;
    bool GetPartneriKohtAndmed(zq::db::Transaction& tr, PartKohtData& rec) override;
    bool GetOmaLaduAndmed(zq::db::Transaction& tr, OmaLaduData& rec) override;
    bool GetAgentAndmed(zq::db::Transaction& tr, AgentData& rec) override;
    bool GetIsikuAllkonto(zq::db::Transaction& tr, IsikuKaartData& rec) override;
    bool GetKontaktisikNimi(zq::db::Transaction& tr, KontaktIsikData& rec) override;
    bool GetArtikkelAndmed(zq::db::Transaction& tr, ArtData& rec) override;
    // A statement a hundred items, in place of one each.
    std::vector<std::unique_ptr<ArtData>> GetArtikkelAndmedMany(zq::db::Transaction& tr,
                                                                const QStringList& codes) override;
    bool GetRAllikasNimi(zq::db::Transaction& tr, RRmtpAllikaData& rec) override;
    bool GetRRahavooNimi(zq::db::Transaction& tr, RRmtpRvKoodData& rec) override;
    bool GetRTegevusalaNimi(zq::db::Transaction& tr, RRmtpTegAlaData& rec) override;
    bool GetRTehPartner(zq::db::Transaction& tr, RmtpTehPartData& rec) override;

private:
    // Reads one row of the statement (key parameter :K) into rec.
    template <typename R>
    bool readOne(zq::db::Transaction& tr, const QString& table, const QString& sql, const QVariant& key,
                 R& rec);
    QHash<QString, bool> m_tables;
    // The statements prepared once for the first transaction read in (the
    // engine's own, which outlives the reader): a document of many items
    // reads each of them.
    zq::db::Transaction* m_preparedFor = nullptr;
    std::unordered_map<QString, std::unique_ptr<zq::db::Query>, QStringHash> m_prepared;
};

template <typename R, typename K> using TKanneCache = zq::util::TSpeedDynMas<R*, K>;

// Where the caches take the values of the current entry row: a row field's
// value (null when the row has none) and its display text.
class TKanneRowAccess {
public:
    virtual QVariant value(const QString& field) const = 0;
    virtual QString displayText(const QString& field) const = 0;

protected:
    ~TKanneRowAccess() = default;
};

// The engine's master-data caches: loaders that read one record, finders
// that answer from the cache and load on a miss, and the names for display.
// Every operation runs in the engine's transaction.
class TKanneCaches {
public:
    // row (not owned) is the current entry row; none: no row, whose
    // defaults are empty.
    TKanneCaches(zq::db::Transaction& tr, const TKanneRowAccess* row, TKanneMasterReader* reader = nullptr);
    ~TKanneCaches();
    TKanneCaches(const TKanneCaches&) = delete;
    TKanneCaches& operator=(const TKanneCaches&) = delete;

    // The company's chart is of the state-accounting kind (set at open).
    void setStateAccounting(bool on) { m_stateAccounting = on; }
    void setReader(TKanneMasterReader* reader) { m_reader = reader ? reader : &m_dbReader; }
    zq::db::Transaction& transaction() const { return m_tr; }

    // --- accounts and sub-accounts (empty account / -1: the row's) ---
    KontoAndmedBuff* LoadKontoAndmed(bool noLookup, const QString& kontoNr = {});
    KontoAndmedBuff* GetKontoAndmed(const QString& kontoNr = {});
    KontoAndmedBuff* FindKontoAndmed(const QString& kontoNr);
    AllkontoInfoBuff* LoadAllkontoInfo(bool noLookup, int allkontoNr = -1, const QString& kontoNr = {});
    AllkontoInfoBuff* GetAllkontoInfo(const QString& kontoNr = {}, int allkontoNr = 0);
    AllkontoInfoBuff* FindAllkontoInfo(const QString& kontoNr, int allkontoNr);

    // --- contracts, projects, invoices (-1: the row's) ---
    LepingData* LoadLepingData(bool noLookup, int lepingId = -1);
    LepingData* GetLepingData(int lepingId = -1);
    ProjektData* LoadProjektData(bool noLookup, int projektId = -1);
    ArveData* LoadArveData(bool noLookup, int arveId = -1);

    // --- code classifiers (empty: the row's) ---
    RVKalssData* LoadRVKlassData(bool noLookup, const QString& kood = {});
    PVKlassData* LoadPVKlassData(bool noLookup, const QString& kood = {});
    OmaKapitaliKlassData* LoadOmaKapitaliKlassData(bool noLookup, const QString& kood = {});
    ObjKlassData* LoadObjKlassData(bool noLookup, const QString& kood = {});
    FirTegevusAlaData* LoadFirTegevusAlaData(bool noLookup, const QString& kood = {});
    FirEMTAKData* LoadFirEMTAKData(bool noLookup, const QString& kood = {});
    MyygiMaksuData* LoadMyygiMaksuData(bool noLookup, const QString& kood = {});

    // --- records of the look-up broker ---
    PartnerData* GetPartnerData(int partId, bool load = true);
    PartnerData* LoadPartnerData(int partId);
    PartKohtData* GetPartKohtData(int partKohtId, int partId, bool load = true);
    PartKohtData* LoadPartKohtData(int partKohtId, int partId);
    OmaLaduData* GetOmaLaduData(int omaLaduId, bool load = true);
    AgentData* GetAgentData(int agentId);
    IsikuKaartData* GetIsikuKaartData(int ikId);
    KontaktIsikData* GetKontaktIsikData(int isikId);
    ArtData* GetArtData(const QString& artId, bool load = true);
    ArtData* LoadArtData(const QString& artId);
    // Reads the items of the codes (trimmed) that are not cached in a few
    // statements, as GetArtData would read each: the lines of a document
    // of thousands of items. A code the database gives back otherwise
    // spelt, or not at all, is left for GetArtData.
    void PreloadArtData(const QStringList& codes);
    // While one lives, the item cache keeps every item it reads, so that a
    // run over more items than the cache holds reads each of them once;
    // the items beyond its limit are dropped when the last one ends, and
    // an item changed since is read afresh by the next run. Runs nest.
    class TItemRun {
    public:
        explicit TItemRun(TKanneCaches& caches);
        ~TItemRun();
        TItemRun(const TItemRun&) = delete;
        TItemRun& operator=(const TItemRun&) = delete;

    private:
        TKanneCaches& m_caches;
    };
    LepValBuf* GetLepValBuf(int lepingId);

    // Drops one cached record after its master record was saved: kind 14
    // partner, 18 partner location, 9 item, 8 own warehouse.
    void ForgetCachedRecord(int kind, const QString& key);

    // --- names for display (empty / -1: the row's) ---
    QString GetKontoNimi(const QString& kontoNr = {});
    int GetKontoAKGId(const QString& kontoNr = {});
    QString GetAllkontoNimi(const QString& kontoNr = {}, int allkontoNr = 0);
    QString GetAllkontoRiik(const QString& kontoNr = {}, int allkontoNr = 0);
    QString GetViiteNimi(int arveId = -1);
    QString GetProjektNimi(int projektId = -1);
    QString GetLepingNimi(int lepingId = -1);
    QString GetRVKlassNimi(const QString& kood = {});
    QString GetPVKlassNimi(const QString& kood = {});
    QString GetOmaKapitaliKlassNimi(const QString& kood = {});
    QString GetObjKlassNimi(const QString& kood = {});
    QString GetFirTegevusAlaNimi(const QString& kood = {});
    QString GetFirEMTAKNimi(const QString& kood = {});
    QString GetMyygiMaksuNimi(const QString& kood = {});
    QString GetRAllikasNimi(const QString& kood = {});
    QString GetRRahavooNimi(const QString& kood = {});
    QString GetRTegevusalaNimi(const QString& kood = {});
    QString GetRTehPartnerNimi(const QString& kood = {});
    QString GetDimFunctionNimi(const QString& kood = {});

    // The current row's field as shown (empty without a row).
    QString rowDisplayText(const QString& field) const {
        return m_row ? m_row->displayText(field) : QString();
    }

    // The caches, for the look-ups that walk them.
    TKanneCache<PartnerData, int>* partnerCache() const { return m_partnerid.get(); }
    TKanneCache<AllkontoInfoBuff, AllkontoID>* allkontoCache() const { return m_allkontod.get(); }
    TKanneCache<OmaLaduData, int>* omaLaduCache() const { return m_omaLaod.get(); }
    TKanneCache<AgentData, int>* agentCache() const { return m_agendid.get(); }

private:
    QString rowText(const QString& field) const;
    int rowInt(const QString& field) const;
    QString resolveCode(const QString& kood, const QString& field) const;
    int resolveId(int id, const QString& field) const;
    zq::db::Query& statement(std::unique_ptr<zq::db::Query>& q, const QString& sql);
    template <typename R>
    R* loadCoded(bool noLookup, std::unique_ptr<TKanneCache<R, QString>>& cache,
                 std::unique_ptr<zq::db::Query>& q, const QString& sql, const QString& param,
                 const QString& kood);
    template <typename R, typename K, typename Fn>
    R* readThroughBroker(std::unique_ptr<TKanneCache<R, K>>& cache, int limit, const K& key, bool load,
                         Fn&& read);
    QString lepNimiSql();

    zq::db::Transaction& m_tr;
    const TKanneRowAccess* m_row;
    TKanneDbReader m_dbReader;
    TKanneMasterReader* m_reader;
    bool m_stateAccounting = false;

    // In the order the module keeps them.
    std::unique_ptr<zq::util::TIdDyn_mas<LepValBuf*, int>> m_lepVal;
    std::unique_ptr<TKanneCache<KontoAndmedBuff, QString>> m_kontod;
    std::unique_ptr<TKanneCache<AllkontoInfoBuff, AllkontoID>> m_allkontod;
    std::unique_ptr<TKanneCache<RVKalssData, QString>> m_rvKlassid;
    std::unique_ptr<TKanneCache<LepingData, int>> m_lepingud;
    std::unique_ptr<TKanneCache<ProjektData, int>> m_projektid;
    std::unique_ptr<TKanneCache<ArveData, int>> m_arved;
    // Items by code. A document of tens of thousands of lines asks for each
    // of its items several times: found by hash, not by walking the entries.
    // A full cache drops the item it added last, so the items read first
    // stay as they did in the ordered caches.
    struct ArtCache {
        std::unordered_map<QString, std::unique_ptr<ArtData>, QStringHash> items;
        QString last;
        // Items kept beyond the limit while a TItemRun lives (runs: how
        // many live).
        std::vector<QString> beyondLimit;
        int runs = 0;
    } m_artiklid;
    ArtData* keepArtData(const QString& kood, std::unique_ptr<ArtData> rec);
    std::unique_ptr<TKanneCache<PartnerData, int>> m_partnerid;
    std::unique_ptr<TKanneCache<PartKohtData, int>> m_partKohad;
    std::unique_ptr<TKanneCache<AgentData, int>> m_agendid;
    std::unique_ptr<TKanneCache<IsikuKaartData, int>> m_isikuKaardid;
    std::unique_ptr<TKanneCache<KontaktIsikData, int>> m_kontaktIsikud;
    std::unique_ptr<TKanneCache<OmaLaduData, int>> m_omaLaod;
    std::unique_ptr<TKanneCache<PVKlassData, QString>> m_pvKlassid;
    std::unique_ptr<TKanneCache<OmaKapitaliKlassData, QString>> m_omaKapitaliKlassid;
    std::unique_ptr<TKanneCache<ObjKlassData, QString>> m_objKlassid;
    std::unique_ptr<TKanneCache<FirTegevusAlaData, QString>> m_tegevusalad;
    std::unique_ptr<TKanneCache<FirEMTAKData, QString>> m_emtakid;
    std::unique_ptr<TKanneCache<MyygiMaksuData, QString>> m_myygiMaksud;
    std::unique_ptr<TKanneCache<RRmtpAllikaData, QString>> m_rAllikad;
    std::unique_ptr<TKanneCache<RRmtpRvKoodData, QString>> m_rRahavood;
    std::unique_ptr<TKanneCache<RRmtpTegAlaData, QString>> m_rTegevusalad;
    std::unique_ptr<TKanneCache<RmtpTehPartData, QString>> m_rTehPartnerid;

    std::unique_ptr<zq::db::Query> m_quKontoNimi, m_quAKNimi, m_quAKPartData, m_quLepNimi, m_quProjNimi,
        m_quViiteNimi, m_quRVKlassNimi, m_quPVKlassNimi, m_quOmaKapitaliKlassNimi, m_quObjKlassNimi,
        m_quFirTegevusAlaNimi, m_quFirEMTAKNimi, m_quMyygiMaksuNimi, m_quLepVal;
    QString m_lepNimiSql;
    std::optional<bool> m_hasLepingIse;
};

template <typename R, typename K, typename Fn>
inline R* TKanneCaches::readThroughBroker(std::unique_ptr<TKanneCache<R, K>>& cache, int limit, const K& key,
                                          bool load, Fn&& read) {
    if (!cache)
        cache = std::make_unique<TKanneCache<R, K>>(limit, limit, true);
    if (R* rec = cache->FindData(key))
        return rec;
    if (!load)
        return nullptr;
    auto fresh = std::make_unique<R>();
    zq::db::TransactionScope scope(m_tr);
    const bool found = read(*fresh);
    scope.commit();
    if (!found)
        return nullptr;
    R* rec = fresh.get();
    cache->Add(fresh.release());
    return rec;
}

} // namespace zq::journal
