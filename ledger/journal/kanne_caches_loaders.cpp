/*
 * Serves ledger entry code with master records (accounts, contracts, partners, items and the
 * like), reading each from the database on a miss and keeping it in a per-kind cache. Account,
 * contract and classifier loaders run their own kept statements on m_tr, while partner, item and
 * person data go through m_reader, which is the built-in database reader unless the constructor is
 * given another. Blank codes or missing ids are first filled from the current journal row in most
 * of the statement-based loaders. The pointers handed out belong to the caches, so they last only
 * until the record is evicted or forgotten.
 */
#include "core/db/query.h"
#include "core/db/transaction.h"
#include "core/db/transaction_scope.h"
#include "core/util/error.h"
#include "ledger/journal/kanne_caches.h"

#include <QSet>

namespace zq::journal {

using zq::db::Query;
using zq::db::TransactionScope;

namespace {

constexpr int kDefaultLimit = 100;
constexpr int kAgentLimit = 10;
constexpr int kKontaktIsikLimit = 10;
// Items are kept in a map of their own with this cap, applied by keepArtData, and not in a
// TKanneCache.
constexpr size_t kArtLimit = 10000;

template <typename R, typename K> std::unique_ptr<TKanneCache<R, K>> newCache(int limit = kDefaultLimit) {
    return std::make_unique<TKanneCache<R, K>>(limit, limit, true);
}

// Closes the statement on every way out, early returns and exceptions included. Statements are
// kept and opened again by later calls, so none may stay open. The isOpen test lets a function
// close its query earlier by hand.
struct QueryCloser {
    Query& q;
    ~QueryCloser() {
        if (q.isOpen())
            q.close();
    }
};

// Takes a record out of its cache and frees it, counting the look-up as a hit.
template <typename R, typename K> void forget(TKanneCache<R, K>* cache, const K& key) {
    if (!cache)
        return;
    // FindData yields the record but not its position, so the loop below searches for the same
    // pointer to get the index that Delete needs.
    R* rec = cache->FindData(key);
    if (!rec)
        return;
    for (int i = 0; i < cache->Count(); ++i)
        if (cache->GetData(i) == rec) {
            cache->Delete(i);
            return;
        }
}

// LUBATUD_RVK_LIST is a selectable procedure fed with the account number. The left join on 1=1
// keeps the account row, with null lists, when the procedure returns nothing.
const QString kKontoNimiSql = QStringLiteral(
    "select KONTO_NIMI, AKG_ID, KONTO_NR, ON_RAHA_KONTO, ISIK_K, LEPING_K, ARVE_K, PROJEKT_K, AK_K, "
    "KM_KOOD_K, "
    "RIIGI_KOOD_K, PVK_KOOD_K, R_TEH_PART_K, R_ALLIKAS_K, R_TEGEVUSALA_K, R_RAHAVOOG_K, KASUTUSEL_ALATES, "
    "KASUTUSEL_KUNI, DEF_RVK_ID_D, DEF_RVK_ID_K, LUBATUD_RVK_D_LIST, LUBATUD_RVK_K_LIST, OMAKAPIT_K, "
    "OBJKL_K, "
    "TEGEVUSALA_K, EMTAK_K, ON_CN8_KONTO from KONTOPLAAN left join LUBATUD_RVK_LIST(KONTO_NR) on 1=1 "
    "where KONTO_NR = :KONTO_NR");
const QString kAKNimiSql = QStringLiteral("select ALLKONTO_NR, KONTO_NR, ALLKONTO_NIMI from ALLKONTOD "
                                          "where ALLKONTO_NR = :ALLKONTO_NR and KONTO_NR = :KONTO_NR");
// The left join still gives the PART_ID when no PARTNER row matches; RIIGI_KOOD is then null. The
// fixed AKG_ID=1 goes with the group test in LoadAllkontoInfo, the one place that runs this.
const QString kAKPartDataSql =
    QStringLiteral("select PART_AK_VAST.PART_ID, PARTNER.RIIGI_KOOD from PART_AK_VAST left join PARTNER on "
                   "PARTNER.PART_ID=PART_AK_VAST.PART_ID where PART_AK_VAST.ALLKONTO_NR= :ALLKONTO_NR and "
                   "PART_AK_VAST.AKG_ID=1");
const QString kProjNimiSql =
    QStringLiteral("select PROJEKT_ID,NIMI from PROJEKT where PROJEKT_ID = :PROJEKT_ID");
const QString kViiteNimiSql =
    QStringLiteral("select ARVE_ID, NIMI, KLIENDI_VIIDE, OSTU_VIIDE from ARVE where ARVE_ID = :ARVE_ID");

// Asks the Firebird system tables. Unquoted names are stored there in upper case and the
// comparison is case-sensitive, so pass the name in upper case.
bool tableExists(zq::db::Transaction& tr, const QString& table) {
    return !zq::db::selectValue(tr,
                                QStringLiteral("SELECT 1 FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = :T"),
                                {{QStringLiteral("T"), table}})
                .isNull();
}

// Same upper-case rule as tableExists, for both names. A missing table gives false just as a
// missing column does.
bool columnExists(zq::db::Transaction& tr, const QString& table, const QString& column) {
    return !zq::db::selectValue(
                tr,
                QStringLiteral("SELECT 1 FROM RDB$RELATION_FIELDS WHERE RDB$RELATION_NAME = :T "
                               "AND RDB$FIELD_NAME = :C"),
                {{QStringLiteral("T"), table}, {QStringLiteral("C"), column}})
                .isNull();
}

} // namespace

// --- TKanneDbReader ----------------------------------------------------------

TKanneDbReader::TKanneDbReader() = default;
TKanneDbReader::~TKanneDbReader() = default;

template <typename R>
bool TKanneDbReader::readOne(zq::db::Transaction& tr, const QString& table, const QString& sql,
                             const QVariant& key, R& rec) {
    // The answer is remembered for the life of the reader, absence included, so a table created
    // later is not noticed. A table the database lacks means "not found", not an SQL error.
    auto known = m_tables.constFind(table);
    if (known == m_tables.constEnd())
        known = m_tables.insert(table, tableExists(tr, table));
    if (!*known)
        return false;
    // The first transaction seen becomes the one whose statements are kept. A statement is tied to
    // its transaction, so a call with another one gets a throwaway query and leaves the kept ones
    // alone.
    if (!m_preparedFor)
        m_preparedFor = &tr;
    std::unique_ptr<Query> once;
    Query* statement = nullptr;
    if (m_preparedFor == &tr) {
        // Keyed by the SQL text, so each getter has its own prepared statement, and a text put
        // together anew on every call still finds the same entry.
        std::unique_ptr<Query>& kept = m_prepared[sql];
        if (!kept)
            kept = std::make_unique<Query>(tr, sql);
        statement = kept.get();
    } else {
        // Held by a local declared before the closer, so the closer runs first on exit and the
        // query is still alive when it is closed.
        once = std::make_unique<Query>(tr, sql);
        statement = once.get();
    }
    Query& q = *statement;
    QueryCloser closer{q};
    // Every statement passed in must name its one parameter K.
    q.setParam(QStringLiteral("K"), key);
    q.open();
    // Without a row the record is left as the caller made it, with just its key set.
    if (!q.next())
        return false;
    rec.Load(TRecordRow(q));
    return true;
}

bool TKanneDbReader::GetPartnerAndmed(zq::db::Transaction& tr, PartnerData& rec) {
    // The area's name and delivery route are the area's own.
    return readOne(tr, QStringLiteral("PARTNER"),
                   QStringLiteral("SELECT P.*, G.GEO_PIIRKOND_NIMI, G.LOG_RING_KOOD FROM PARTNER P "
                                  "LEFT JOIN GEO_PIIRKOND G ON G.GEO_PIIRKOND_KOOD = P.GEO_PIIRKOND_KOOD "
                                  "WHERE P.PART_ID = :K"),
                   rec.Id, rec);
}
bool TKanneDbReader::GetPartneriKohtAndmed(zq::db::Transaction& tr, PartKohtData& rec) {
    return readOne(tr, QStringLiteral("PARTNER_KOHT"),
                   QStringLiteral("SELECT K.*, G.GEO_PIIRKOND_NIMI, G.LOG_RING_KOOD FROM PARTNER_KOHT K "
                                  "LEFT JOIN GEO_PIIRKOND G ON G.GEO_PIIRKOND_KOOD = K.GEO_PIIRKOND_KOOD "
                                  "WHERE K.PART_KOHT_ID = :K"),
                   rec.Id, rec);
}
// The sales-tax columns come from the rate that the warehouse's MM_KOOD points to and are null
// when it has none. MAAR is renamed so that Load can read it as MM_MAAR.
bool TKanneDbReader::GetOmaLaduAndmed(zq::db::Transaction& tr, OmaLaduData& rec) {
    return readOne(tr, QStringLiteral("OMA_LADU"),
                   QStringLiteral("SELECT L.*, M.MM_ALATES_KUUP, M.MM_KUNI_KUUP, M.MAAR AS MM_MAAR, "
                                  "M.MM_ISIKUTYYP_JUR, M.MM_ISIKUTYYP_FIE, M.MM_ISIKUTYYP_TARBIJA "
                                  "FROM OMA_LADU L LEFT JOIN MYYGIMAKSUD M ON M.MM_KOOD = L.MM_KOOD "
                                  "WHERE L.LADU_ID = :K"),
                   rec.Id, rec);
}
// The state test sits in the join and not in WHERE: an agent whose card is in a state other than 0
// or 4 is still returned, with null classifiers and sub-account.
bool TKanneDbReader::GetAgentAndmed(zq::db::Transaction& tr, AgentData& rec) {
    // The agent's classifiers and sub-account are those of its person card.
    return readOne(
        tr, QStringLiteral("PARTN_AGENDID"),
        QStringLiteral("SELECT A.PART_ID, A.NIMI, A.KOOD, A.I_K_ID, K.OBJKL_KOOD, S.ALLKONTO_NR, "
                       "K.OBJKL_KOOD_2, K.OBJKL_KOOD_3 FROM PARTN_AGENDID A LEFT JOIN ISIKU_KAARDID K "
                       "ON K.I_K_ID = A.I_K_ID AND K.STATE IN (0, 4) LEFT JOIN ISIKU_AK_SEOS S ON "
                       "S.I_K_ID = K.I_K_ID WHERE A.PART_ID = :K"),
        rec.Id, rec);
}
// Here the state test is in WHERE, so a card in another state counts as not found, unlike in
// GetAgentAndmed.
bool TKanneDbReader::GetIsikuAllkonto(zq::db::Transaction& tr, IsikuKaartData& rec) {
    return readOne(
        tr, QStringLiteral("ISIKU_KAARDID"),
        QStringLiteral("SELECT K.I_K_ID, K.ISIK_KOGUNIMI, S.ALLKONTO_NR, K.OBJKL_KOOD, K.OBJKL_KOOD_2, "
                       "K.OBJKL_KOOD_3 FROM ISIKU_KAARDID K LEFT JOIN ISIKU_AK_SEOS S ON S.I_K_ID = "
                       "K.I_K_ID WHERE K.I_K_ID = :K AND K.STATE IN (0, 4)"),
        rec.Id, rec);
}
// COALESCE is needed because joining null to a text gives null in SQL, and TRIM removes the
// separator left by an empty part: a null first name with the surname 'B' gives ' B', then 'B'.
bool TKanneDbReader::GetKontaktisikNimi(zq::db::Transaction& tr, KontaktIsikData& rec) {
    return readOne(
        tr, QStringLiteral("ISIK"),
        QStringLiteral("SELECT ISIK_ID, TRIM(COALESCE(EESNIMI, '') || ' ' || COALESCE(PERENIMI, '')) "
                       "AS NIMI FROM ISIK WHERE ISIK_ID = :K"),
        rec.Id, rec);
}
// With how many sales-tax exemptions the item has and the first of them:
// an item of one exemption is answered without reading them all. The
// item's partner is its main supplier (else its first one).
const QString kArtikkelSelect =
    QStringLiteral("SELECT A.*, (SELECT COUNT(*) FROM ART_MM_VABAST V WHERE V.ART_ID = A.ART_ID) "
                   "AS ART_MM_VABAST_ARV, (SELECT FIRST 1 V.MM_KOOD FROM ART_MM_VABAST V "
                   "WHERE V.ART_ID = A.ART_ID ORDER BY V.ART_MM_VABAST_ID) AS VABAST1_MM_KOOD, "
                   "(SELECT FIRST 1 H.PART_ID FROM ART_HANKIJAD H WHERE H.ART_ID = A.ART_ID "
                   "ORDER BY H.POHIHANKIJA DESC, H.ART_HANKIJAD_ID) AS PART_ID "
                   "FROM ARTIKKEL A WHERE ");

// The shared select ends at WHERE, and each reader adds its own condition, here a single code.
bool TKanneDbReader::GetArtikkelAndmed(zq::db::Transaction& tr, ArtData& rec) {
    return readOne(tr, QStringLiteral("ARTIKKEL"), kArtikkelSelect + QStringLiteral("A.ART_ID = :K"),
                   rec.Kood, rec);
}

// Fallback for readers without a batch read: one GetArtikkelAndmed per code. Codes not found are
// skipped, so the result can be shorter than the list and must not be matched to it by position.
std::vector<std::unique_ptr<ArtData>> TKanneMasterReader::GetArtikkelAndmedMany(zq::db::Transaction& tr,
                                                                                const QStringList& codes) {
    std::vector<std::unique_ptr<ArtData>> out;
    for (const QString& code : codes) {
        auto rec = std::make_unique<ArtData>();
        rec->Kood = code;
        if (GetArtikkelAndmed(tr, *rec))
            out.push_back(std::move(rec));
    }
    return out;
}

// Reads items in groups of 100. Rows come in whatever order the database gives, and unknown codes
// are simply absent, so callers match on the record's Kood.
std::vector<std::unique_ptr<ArtData>> TKanneDbReader::GetArtikkelAndmedMany(zq::db::Transaction& tr,
                                                                            const QStringList& codes) {
    std::vector<std::unique_ptr<ArtData>> out;
    auto known = m_tables.constFind(QStringLiteral("ARTIKKEL"));
    if (known == m_tables.constEnd())
        known = m_tables.insert(QStringLiteral("ARTIKKEL"), tableExists(tr, QStringLiteral("ARTIKKEL")));
    // Tested before the query is built, because preparing it against a missing ARTIKKEL table
    // would fail.
    if (!*known || codes.isEmpty())
        return out;
    // One statement of a fixed number of codes, the missing ones null, so
    // that it is prepared once.
    constexpr int kChunk = 100;
    QStringList names;
    // Gives :K0 to :K99, matching the parameter names set in the loop below.
    for (int i = 0; i < kChunk; ++i)
        names << QStringLiteral(":K%1").arg(i);
    Query q(tr, kArtikkelSelect + QStringLiteral("A.ART_ID IN (%1)").arg(names.join(QStringLiteral(", "))));
    for (qsizetype from = 0; from < codes.size(); from += kChunk) {
        // All 100 parameters are set each round, so none keeps a code from the round before. With
        // 250 codes there are three rounds, the last with 50 codes and 50 nulls; a null in an IN
        // list matches no row.
        for (int i = 0; i < kChunk; ++i)
            q.setParam(QStringLiteral("K%1").arg(i),
                       from + i < codes.size() ? QVariant(codes[from + i]) : QVariant());
        // Lives for one round, so the query is closed before the next round sets its parameters
        // and opens it again.
        QueryCloser closer{q};
        for (q.open(); q.next();) {
            auto rec = std::make_unique<ArtData>();
            // Kood is not set beforehand as in the single read, so the code that PreloadArtData
            // matches on has to come from the row through Load.
            rec->Load(TRecordRow(q));
            out.push_back(std::move(rec));
        }
    }
    return out;
}
bool TKanneDbReader::GetRAllikasNimi(zq::db::Transaction& tr, RRmtpAllikaData& rec) {
    return readOne(tr, QStringLiteral("R_ALLIKAD"),
                   QStringLiteral("SELECT R_ALLIKAS_KOOD, NIMI FROM R_ALLIKAD WHERE R_ALLIKAS_KOOD = :K"),
                   rec.Kood, rec);
}
bool TKanneDbReader::GetRRahavooNimi(zq::db::Transaction& tr, RRmtpRvKoodData& rec) {
    return readOne(
        tr, QStringLiteral("R_RAHAVOO_KOODID"),
        QStringLiteral("SELECT R_RAHAVOO_KOOD, NIMI FROM R_RAHAVOO_KOODID WHERE R_RAHAVOO_KOOD = :K"),
        rec.Kood, rec);
}
bool TKanneDbReader::GetRTegevusalaNimi(zq::db::Transaction& tr, RRmtpTegAlaData& rec) {
    return readOne(
        tr, QStringLiteral("R_TEGEVUSALAD"),
        QStringLiteral("SELECT R_TEGEVUSALA_KOOD, NIMI FROM R_TEGEVUSALAD WHERE R_TEGEVUSALA_KOOD = :K"),
        rec.Kood, rec);
}
bool TKanneDbReader::GetRTehPartner(zq::db::Transaction& tr, RmtpTehPartData& rec) {
    return readOne(tr, QStringLiteral("R_TEH_PARTNERID"),
                   QStringLiteral("SELECT * FROM R_TEH_PARTNERID WHERE R_TEH_PART_KOOD = :K"), rec.Kood, rec);
}

// --- TKanneCaches: set-up and row defaults ------------------------------------

TKanneCaches::TKanneCaches(zq::db::Transaction& tr, const TKanneRowAccess* row, TKanneMasterReader* reader)
    : m_tr(tr)
    , m_row(row)
    , m_reader(reader ? reader : &m_dbReader)
    , m_lepVal(std::make_unique<zq::util::TIdDyn_mas<LepValBuf*, int>>(true))
    , m_kontod(newCache<KontoAndmedBuff, QString>())
    , m_allkontod(newCache<AllkontoInfoBuff, AllkontoID>())
    , m_rvKlassid(newCache<RVKalssData, QString>())
    , m_lepingud(newCache<LepingData, int>())
    , m_projektid(newCache<ProjektData, int>())
    , m_arved(newCache<ArveData, int>()) {}

TKanneCaches::~TKanneCaches() = default;

// Without a row the answer is an empty text, which the loaders take as "no code" and answer with
// null.
QString TKanneCaches::rowText(const QString& field) const {
    return m_row ? m_row->value(field).toString().trimmed() : QString();
}

// -1 stands for "no value" and is returned both without a row and for a null field. Decimals are
// cut toward zero, so 12.7 gives 12.
int TKanneCaches::rowInt(const QString& field) const {
    if (!m_row)
        return -1;
    const QVariant v = m_row->value(field);
    if (v.isNull())
        return -1;
    if (auto d = zq::Decimal::fromVariant(v))
        return int(d->toDouble());
    return v.toInt();
}

// The caller's code wins once trimmed; a blank one falls back to the row. For example " 410 "
// gives "410", while "  " gives the row's field.
QString TKanneCaches::resolveCode(const QString& kood, const QString& field) const {
    const QString k = kood.trimmed();
    return k.isEmpty() ? rowText(field) : k;
}

// Only -1 asks for the row's value. An id of 0 is passed on as it is, and the caller decides what
// it means.
int TKanneCaches::resolveId(int id, const QString& field) const {
    return id == -1 ? rowInt(field) : id;
}

// Prepared on first use and kept for m_tr. Later calls ignore sql, so each slot must always be
// used with the same text.
Query& TKanneCaches::statement(std::unique_ptr<Query>& q, const QString& sql) {
    if (!q)
        q = std::make_unique<Query>(m_tr, sql);
    return *q;
}

// --- query loaders -----------------------------------------------------------

template <typename R>
R* TKanneCaches::loadCoded(bool noLookup, std::unique_ptr<TKanneCache<R, QString>>& cache,
                           std::unique_ptr<Query>& q, const QString& sql, const QString& param,
                           const QString& kood) {
    // The code arrives here already resolved, so empty means that neither the caller nor the row
    // had one.
    if (kood.isEmpty())
        return nullptr;
    // Declared before the closer, so on an early return the query is closed before the scope ends.
    TransactionScope scope(m_tr);
    Query& st = statement(q, sql);
    QueryCloser closer{st};
    st.setParam(param, kood);
    st.open();
    if (!st.next())
        return nullptr;
    // Most classifier caches are not made by the constructor but here, once a first row has been
    // found.
    if (!cache)
        cache = newCache<R, QString>();
    const TRecordRow row(st);
    // This always reads the database; the cache decides only where the row goes. A cached record
    // is reloaded in place, so pointers already handed out see the new values. With noLookup a new
    // record is added without looking, which suits callers that have just missed.
    R* rec = noLookup ? nullptr : cache->FindData(kood);
    if (rec) {
        rec->Load(row);
    } else {
        auto fresh = std::make_unique<R>();
        fresh->Load(row);
        rec = fresh.get();
        // Loaded before it is added, so an exception in Load frees the record and leaves the cache
        // as it was.
        cache->Add(fresh.release());
    }
    // Closed by hand because the closer would run only at return, after the commit.
    st.close();
    scope.commit();
    return rec;
}

// Follows the steps of loadCoded but stands apart because this record's Load also takes
// m_stateAccounting.
KontoAndmedBuff* TKanneCaches::LoadKontoAndmed(bool noLookup, const QString& kontoNr) {
    const QString konto = resolveCode(kontoNr, QStringLiteral("KONTO_NR"));
    if (konto.isEmpty())
        return nullptr;
    TransactionScope scope(m_tr);
    Query& st = statement(m_quKontoNimi, kKontoNimiSql);
    QueryCloser closer{st};
    st.setParam(QStringLiteral("KONTO_NR"), konto);
    st.open();
    if (!st.next())
        return nullptr;
    const TRecordRow row(st);
    KontoAndmedBuff* rec = noLookup ? nullptr : m_kontod->FindData(konto);
    if (rec) {
        rec->Load(row, m_stateAccounting);
    } else {
        auto fresh = std::make_unique<KontoAndmedBuff>();
        fresh->Load(row, m_stateAccounting);
        rec = fresh.get();
        m_kontod->Add(fresh.release());
    }
    st.close();
    scope.commit();
    return rec;
}

// Looks in the cache only and takes the number as given, without trimming or falling back to the
// row; GetKontoAndmed does that first.
KontoAndmedBuff* TKanneCaches::FindKontoAndmed(const QString& kontoNr) {
    return m_kontod->FindData(kontoNr);
}

KontoAndmedBuff* TKanneCaches::GetKontoAndmed(const QString& kontoNr) {
    const QString konto = resolveCode(kontoNr, QStringLiteral("KONTO_NR"));
    if (konto.isEmpty())
        return nullptr;
    if (KontoAndmedBuff* rec = FindKontoAndmed(konto))
        return rec;
    // The look-up has just missed, so true avoids a second one.
    return LoadKontoAndmed(true, konto);
}

// Here -1 asks for the row's sub-account, whereas GetAllkontoInfo uses 0 for that. Both account
// and sub-account are needed, as the same ALLKONTO_NR may occur under several accounts.
AllkontoInfoBuff* TKanneCaches::LoadAllkontoInfo(bool noLookup, int allkontoNr, const QString& kontoNr) {
    const QString konto = resolveCode(kontoNr, QStringLiteral("KONTO_NR"));
    const int allk = resolveId(allkontoNr, QStringLiteral("ALLKONTO_NR"));
    if (konto.isEmpty() || allk == -1)
        return nullptr;
    AllkontoInfoBuff* rec = nullptr;
    {
        TransactionScope scope(m_tr);
        Query& st = statement(m_quAKNimi, kAKNimiSql);
        QueryCloser closer{st};
        st.setParam(QStringLiteral("ALLKONTO_NR"), allk);
        st.setParam(QStringLiteral("KONTO_NR"), konto);
        st.open();
        if (!st.next())
            return nullptr;
        const AllkontoID key{konto, allk};
        rec = noLookup ? nullptr : m_allkontod->FindData(key);
        const bool fresh = rec == nullptr;
        // A new record is owned by made until everything has been read, so an exception before
        // that frees it and nothing half-filled enters the cache. When rec was found, made stays
        // null and target is the cached record itself.
        auto made = fresh ? std::make_unique<AllkontoInfoBuff>() : nullptr;
        AllkontoInfoBuff& target = fresh ? *made : *rec;
        target.Load(TRecordRow(st));
        target.Key = key;
        st.close();
        // Only accounts of group 1 have a partner looked up for the sub-account, in step with the
        // AKG_ID=1 condition in the SQL.
        if (GetKontoAKGId(konto) == 1) {
            Query& pd = statement(m_quAKPartData, kAKPartDataSql);
            QueryCloser pdCloser{pd};
            pd.setParam(QStringLiteral("ALLKONTO_NR"), allk);
            pd.open();
            if (pd.next()) {
                const TRecordRow pr(pd);
                target.RIIGI_KOOD = pr.text(QStringLiteral("RIIGI_KOOD"));
                target.PART_ID = pr.integer(QStringLiteral("PART_ID"));
            } else {
                // The target may be a cached record that still holds a partner from an earlier
                // load, so both fields are reset when no link is found.
                target.RIIGI_KOOD.clear();
                target.PART_ID = 0;
            }
            pd.close();
        }
        if (fresh) {
            rec = made.get();
            m_allkontod->Add(made.release());
        }
        scope.commit();
    }
    return rec;
}

AllkontoInfoBuff* TKanneCaches::FindAllkontoInfo(const QString& kontoNr, int allkontoNr) {
    return m_allkontod->FindData(AllkontoID{kontoNr, allkontoNr});
}

AllkontoInfoBuff* TKanneCaches::GetAllkontoInfo(const QString& kontoNr, int allkontoNr) {
    const QString konto = resolveCode(kontoNr, QStringLiteral("KONTO_NR"));
    // 0 means "take it from the row". If the row has none either, rowInt gives -1 or 0, and both
    // are refused below. A caller passing -1 gets null without the row being asked.
    const int allk = allkontoNr == 0 ? rowInt(QStringLiteral("ALLKONTO_NR")) : allkontoNr;
    if (konto.isEmpty() || allk == 0 || allk == -1)
        return nullptr;
    if (AllkontoInfoBuff* rec = FindAllkontoInfo(konto, allk))
        return rec;
    return LoadAllkontoInfo(true, allk, konto);
}

namespace {
// The by-id counterpart of loadCoded. It opens no transaction scope, so the caller must hold one;
// the closer runs on return and so ahead of the caller's commit.
template <typename R, typename Cache>
R* loadById(bool noLookup, Cache& cache, Query& st, const QString& param, int id) {
    QueryCloser closer{st};
    st.setParam(param, QString::number(id));
    st.open();
    if (!st.next())
        return nullptr;
    const TRecordRow row(st);
    // As in loadCoded, a cached record is refreshed in place and keeps its address, unless
    // noLookup skips the search.
    R* rec = noLookup ? nullptr : cache.FindData(id);
    if (rec) {
        rec->Load(row);
    } else {
        auto fresh = std::make_unique<R>();
        fresh->Load(row);
        rec = fresh.get();
        cache.Add(fresh.release());
    }
    return rec;
}
} // namespace

// The LEPING table differs between databases, so the column list is built from what the schema
// has. The text is kept after the first call, which spares the system-table queries and fits the
// statement prepared from it.
QString TKanneCaches::lepNimiSql() {
    if (!m_lepNimiSql.isEmpty())
        return m_lepNimiSql;
    const QString lep = QStringLiteral("LEPING");
    QStringList cols{QStringLiteral("LEPING_ID"), QStringLiteral("LEPING.NIMI")};
    // Either column reaches Load as VIITE_NR; if both exist, VIITE_NR is taken.
    if (columnExists(m_tr, lep, QStringLiteral("VIITE_NR")))
        cols << QStringLiteral("LEPING.VIITE_NR");
    else if (columnExists(m_tr, lep, QStringLiteral("VIITENUMBER")))
        cols << QStringLiteral("LEPING.VIITENUMBER AS VIITE_NR");
    for (const char* c : {"TARNE_T_ID", "MAKSE_T_ID", "ARVE_YLEMPIIR"})
        if (columnExists(m_tr, lep, QLatin1String(c)))
            cols << QStringLiteral("LEPING.") + QLatin1String(c);
    QString joins;
    if (columnExists(m_tr, lep, QStringLiteral("HK_ID"))) {
        cols << QStringLiteral("LEPING.HK_ID");
        // HK1 is the contract's own HK_PAIS row and HK2 the one that names it as its replacement.
        // Both joins are left joins, so a contract without either is still found.
        if (tableExists(m_tr, QStringLiteral("HK_PAIS"))) {
            cols << QStringLiteral("HK1.ASENDUS_HK_ID, HK1.ASENDUS_HK_ALATES, HK2.HK_ID AS EELM_HK_ID, "
                                   "HK2.ASENDUS_HK_ALATES AS EELM_ASENDUS_HK_ALATES");
            joins = QStringLiteral(" left join HK_PAIS HK1 on HK1.HK_ID = LEPING.HK_ID left join HK_PAIS HK2 "
                                   "on HK2.ASENDUS_HK_ID = HK1.HK_ID");
        }
    }
    cols << QStringLiteral("LEPING.PART_ID");
    m_lepNimiSql = QStringLiteral("select ") + cols.join(QStringLiteral(", ")) +
                   QStringLiteral(" from LEPING") + joins + QStringLiteral(" where LEPING_ID = :LEPING_ID");
    return m_lepNimiSql;
}

LepingData* TKanneCaches::LoadLepingData(bool noLookup, int lepingId) {
    const int id = resolveId(lepingId, QStringLiteral("LEPING_ID"));
    if (id <= 0)
        return nullptr;
    TransactionScope scope(m_tr);
    Query& st = statement(m_quLepNimi, lepNimiSql());
    // A contract that is not found gives null, yet the scope is still committed below, unlike in
    // loadCoded, which returns before its commit.
    LepingData* rec = loadById<LepingData>(noLookup, *m_lepingud, st, QStringLiteral("LEPING_ID"), id);
    scope.commit();
    return rec;
}

LepingData* TKanneCaches::GetLepingData(int lepingId) {
    const int id = resolveId(lepingId, QStringLiteral("LEPING_ID"));
    if (id <= 0)
        return nullptr;
    if (LepingData* rec = m_lepingud->FindData(id))
        return rec;
    return LoadLepingData(true, id);
}

ProjektData* TKanneCaches::LoadProjektData(bool noLookup, int projektId) {
    const int id = resolveId(projektId, QStringLiteral("PROJEKT_ID"));
    if (id <= 0)
        return nullptr;
    TransactionScope scope(m_tr);
    Query& st = statement(m_quProjNimi, kProjNimiSql);
    ProjektData* rec = loadById<ProjektData>(noLookup, *m_projektid, st, QStringLiteral("PROJEKT_ID"), id);
    scope.commit();
    return rec;
}

// Only -1 counts as no id here, so 0 goes to the query, unlike for contracts and projects.
ArveData* TKanneCaches::LoadArveData(bool noLookup, int arveId) {
    const int id = resolveId(arveId, QStringLiteral("ARVE_ID"));
    if (id == -1)
        return nullptr;
    TransactionScope scope(m_tr);
    Query& st = statement(m_quViiteNimi, kViiteNimiSql);
    ArveData* rec = loadById<ArveData>(noLookup, *m_arved, st, QStringLiteral("ARVE_ID"), id);
    scope.commit();
    return rec;
}

// Like the other classifier loaders below, this passes loadCoded its cache, statement slot and
// SQL. The code is resolved first, so a blank one means the row's own RVK_ID.
RVKalssData* TKanneCaches::LoadRVKlassData(bool noLookup, const QString& kood) {
    return loadCoded(noLookup, m_rvKlassid, m_quRVKlassNimi,
                     QStringLiteral("select NIMI, RVK_ID from RV_KLASS where RVK_ID = :RVK_ID"),
                     QStringLiteral("RVK_ID"), resolveCode(kood, QStringLiteral("RVK_ID")));
}
PVKlassData* TKanneCaches::LoadPVKlassData(bool noLookup, const QString& kood) {
    return loadCoded(noLookup, m_pvKlassid, m_quPVKlassNimi,
                     QStringLiteral("select PVK_KOOD, PVK_NIMI from PV_KLASS where PVK_KOOD = :PVK_KOOD"),
                     QStringLiteral("PVK_KOOD"), resolveCode(kood, QStringLiteral("PVK_KOOD")));
}
OmaKapitaliKlassData* TKanneCaches::LoadOmaKapitaliKlassData(bool noLookup, const QString& kood) {
    return loadCoded(noLookup, m_omaKapitaliKlassid, m_quOmaKapitaliKlassNimi,
                     QStringLiteral("SELECT OMAKAPIT_KOOD, OMAKAPIT_NIMI FROM OMAKAPIT_KLASS "
                                    "where OMAKAPIT_KOOD = :OMAKAPIT_KOOD"),
                     QStringLiteral("OMAKAPIT_KOOD"), resolveCode(kood, QStringLiteral("OMAKAPIT_KOOD")));
}
ObjKlassData* TKanneCaches::LoadObjKlassData(bool noLookup, const QString& kood) {
    return loadCoded(
        noLookup, m_objKlassid, m_quObjKlassNimi,
        QStringLiteral("SELECT OBJKL_KOOD, OBJKL_NIMI FROM OBJ_KLASS where OBJKL_KOOD = :OBJKL_KOOD"),
        QStringLiteral("OBJKL_KOOD"), resolveCode(kood, QStringLiteral("OBJKL_KOOD")));
}
FirTegevusAlaData* TKanneCaches::LoadFirTegevusAlaData(bool noLookup, const QString& kood) {
    return loadCoded(noLookup, m_tegevusalad, m_quFirTegevusAlaNimi,
                     QStringLiteral("SELECT TEGEVUSALA_KOOD, TEGEVUSALA_NIMI FROM TEGEVUSALAD "
                                    "where TEGEVUSALA_KOOD = :TEGEVUSALA_KOOD"),
                     QStringLiteral("TEGEVUSALA_KOOD"), resolveCode(kood, QStringLiteral("TEGEVUSALA_KOOD")));
}
FirEMTAKData* TKanneCaches::LoadFirEMTAKData(bool noLookup, const QString& kood) {
    return loadCoded(
        noLookup, m_emtakid, m_quFirEMTAKNimi,
        QStringLiteral("SELECT EMTAK_KOOD, EMTAK_NIMI FROM EMTAKID where EMTAK_KOOD = :EMTAK_KOOD"),
        QStringLiteral("EMTAK_KOOD"), resolveCode(kood, QStringLiteral("EMTAK_KOOD")));
}
MyygiMaksuData* TKanneCaches::LoadMyygiMaksuData(bool noLookup, const QString& kood) {
    return loadCoded(noLookup, m_myygiMaksud, m_quMyygiMaksuNimi,
                     QStringLiteral("select MM_KOOD, MM_NIMI from MYYGIMAKSUD where MM_KOOD = :MM_KOOD"),
                     QStringLiteral("MM_KOOD"), resolveCode(kood, QStringLiteral("MM_KOOD")));
}

// --- broker loaders ----------------------------------------------------------

PartnerData* TKanneCaches::GetPartnerData(int partId, bool load) {
    if (partId <= 0)
        return nullptr;
    // The id is put into the record before the read, because the reader takes its key from the
    // record and not from an argument. The other broker loaders do the same.
    return readThroughBroker(m_partnerid, kDefaultLimit, partId, load, [&](PartnerData& rec) {
        rec.Id = partId;
        return m_reader->GetPartnerAndmed(m_tr, rec);
    });
}

PartnerData* TKanneCaches::LoadPartnerData(int partId) {
    return GetPartnerData(partId, true);
}

PartKohtData* TKanneCaches::GetPartKohtData(int partKohtId, int partId, bool load) {
    if (partKohtId <= 0)
        return nullptr;
    PartKohtData* rec = readThroughBroker(m_partKohad, kDefaultLimit, partKohtId, load, [&](PartKohtData& r) {
        r.Id = partKohtId;
        return m_reader->GetPartneriKohtAndmed(m_tr, r);
    });
    // Places are fetched by their own id and checked against the partner afterwards. If place 7
    // belongs to partner 3, asking with partner 4 gives null, while a partId of 0 or less skips
    // the check.
    if (rec && partId > 0 && rec->PART_ID != partId)
        return nullptr;
    return rec;
}

PartKohtData* TKanneCaches::LoadPartKohtData(int partKohtId, int partId) {
    return GetPartKohtData(partKohtId, partId, true);
}

OmaLaduData* TKanneCaches::GetOmaLaduData(int omaLaduId, bool load) {
    if (omaLaduId <= 0)
        return nullptr;
    return readThroughBroker(m_omaLaod, kDefaultLimit, omaLaduId, load, [&](OmaLaduData& rec) {
        rec.Id = omaLaduId;
        return m_reader->GetOmaLaduAndmed(m_tr, rec);
    });
}

AgentData* TKanneCaches::GetAgentData(int agentId) {
    if (agentId <= 0)
        return nullptr;
    return readThroughBroker(m_agendid, kAgentLimit, agentId, true, [&](AgentData& rec) {
        rec.Id = agentId;
        return m_reader->GetAgentAndmed(m_tr, rec);
    });
}

IsikuKaartData* TKanneCaches::GetIsikuKaartData(int ikId) {
    if (ikId <= 0)
        return nullptr;
    return readThroughBroker(m_isikuKaardid, kDefaultLimit, ikId, true, [&](IsikuKaartData& rec) {
        rec.Id = ikId;
        return m_reader->GetIsikuAllkonto(m_tr, rec);
    });
}

KontaktIsikData* TKanneCaches::GetKontaktIsikData(int isikId) {
    if (isikId <= 0)
        return nullptr;
    return readThroughBroker(m_kontaktIsikud, kKontaktIsikLimit, isikId, true, [&](KontaktIsikData& rec) {
        rec.Id = isikId;
        return m_reader->GetKontaktisikNimi(m_tr, rec);
    });
}

ArtData* TKanneCaches::GetArtData(const QString& artId, bool load) {
    const QString kood = artId.trimmed();
    if (kood.isEmpty())
        return nullptr;
    // Trimmed codes are the map keys, so " A1" and "A1" share one record. With load false, this
    // look-up is all that happens.
    if (const auto it = m_artiklid.items.find(kood); it != m_artiklid.items.end())
        return it->second.get();
    if (!load)
        return nullptr;
    auto fresh = std::make_unique<ArtData>();
    fresh->Kood = kood;
    TransactionScope scope(m_tr);
    const bool found = m_reader->GetArtikkelAndmed(m_tr, *fresh);
    // Committed whether or not the item was found. A miss is not remembered, so the next request
    // for that code reads again.
    scope.commit();
    if (!found)
        return nullptr;
    return keepArtData(kood, std::move(fresh));
}

// Takes ownership and returns a pointer that stays valid until the item is evicted or forgotten,
// or its run ends.
ArtData* TKanneCaches::keepArtData(const QString& kood, std::unique_ptr<ArtData> rec) {
    ArtData* kept = rec.get();
    if (m_artiklid.items.size() >= kArtLimit) {
        // While a run is open nothing is evicted, so pointers taken during the run stay good.
        // Codes newly added above the cap are noted so that the end of the run can drop them.
        if (m_artiklid.runs > 0) {
            if (m_artiklid.items.insert_or_assign(kood, std::move(rec)).second)
                m_artiklid.beyondLimit.push_back(kood);
            return kept;
        }
        // A full cache gives up the item kept last, so the first 9999 stay and one slot changes
        // hands. That item may already have been removed by ForgetCachedRecord; then erase returns
        // 0 and the map's first entry goes instead.
        if (m_artiklid.items.erase(m_artiklid.last) == 0)
            m_artiklid.items.erase(m_artiklid.items.begin());
    }
    m_artiklid.items.insert_or_assign(kood, std::move(rec));
    m_artiklid.last = kood;
    return kept;
}

// Reads the missing items in one go, so that later GetArtData calls find them. Hold a TItemRun
// around it when the cache may be full: without one, each item kept at the cap pushes out the one
// before, and only the last of the batch remains.
void TKanneCaches::PreloadArtData(const QStringList& codes) {
    QStringList missing;
    QSet<QString> asked;
    for (const QString& code : codes) {
        const QString kood = code.trimmed();
        // Blanks, repeats and cached codes are dropped: {"A1 ", "A1", ""} with nothing cached asks
        // for "A1" once.
        if (!kood.isEmpty() && !m_artiklid.items.count(kood) && !asked.contains(kood)) {
            asked.insert(kood);
            missing << kood;
        }
    }
    if (missing.isEmpty())
        return;
    TransactionScope scope(m_tr);
    std::vector<std::unique_ptr<ArtData>> read = m_reader->GetArtikkelAndmedMany(m_tr, missing);
    scope.commit();
    for (std::unique_ptr<ArtData>& rec : read) {
        const QString kood = rec->Kood;
        // A record is kept only under a code that was asked for and is still absent. Replacing a
        // cached one would free a record that callers may still point to.
        if (asked.contains(kood) && !m_artiklid.items.count(kood))
            keepArtData(kood, std::move(rec));
    }
}

// Runs may nest; the counter keeps eviction off until the last one ends.
TKanneCaches::TItemRun::TItemRun(TKanneCaches& caches)
    : m_caches(caches) {
    ++m_caches.m_artiklid.runs;
}

TKanneCaches::TItemRun::~TItemRun() {
    ArtCache& cache = m_caches.m_artiklid;
    // An inner run leaves the extra items alone, as the outer run may still use them.
    if (--cache.runs > 0)
        return;
    // Frees what was added above the cap, so pointers to those items must not outlive the
    // outermost run. Codes forgotten in the meantime are simply not found by erase.
    for (const QString& kood : cache.beyondLimit)
        cache.items.erase(kood);
    cache.beyondLimit.clear();
}

// Returns the cached item if there is one and does not refresh it, unlike LoadKontoAndmed. To
// force a new read, call ForgetCachedRecord first.
ArtData* TKanneCaches::LoadArtData(const QString& artId) {
    return GetArtData(artId, true);
}

// Unlike the other loaders, a contract that is not found throws instead of giving null; only id 0
// gives null. Failures are not cached, so each call for such an id throws anew.
LepValBuf* TKanneCaches::GetLepValBuf(int lepingId) {
    if (lepingId == 0)
        return nullptr;
    if (LepValBuf* rec = m_lepVal->FindObject(lepingId))
        return rec;
    TransactionScope scope(m_tr);
    // Only the leasing companies keep contract currencies; elsewhere no
    // contract has them.
    if (!m_hasLepingIse.has_value())
        m_hasLepingIse = tableExists(m_tr, QStringLiteral("LEPING_ISE"));
    // The table check is made once per object and its answer kept, so without LEPING_ISE every
    // non-zero id not already cached ends here without a query.
    if (!*m_hasLepingIse)
        throw zq::util::EZQError(QStringLiteral("Ei leia lepingut, ID: ") + QString::number(lepingId));
    Query& st =
        statement(m_quLepVal, QStringLiteral("SELECT GRAAF_VAL, ARV_VAL, VIITE_NR, ON_TARBIJAKREDIIT, "
                                             "ON_KREDIIDILIIN FROM LEPING_ISE WHERE STATE IN (0, 4) "
                                             "AND LEPING_ID = :LEPING_ID"));
    QueryCloser closer{st};
    st.setParam(QStringLiteral("LEPING_ID"), lepingId);
    st.open();
    if (!st.next())
        throw zq::util::EZQError(QStringLiteral("Ei leia lepingut, ID: ") + QString::number(lepingId));
    const TRecordRow row(st);
    auto rec = std::make_unique<LepValBuf>();
    rec->LEPING_ID = lepingId;
    rec->GRAAF_VAL = row.text(QStringLiteral("GRAAF_VAL"));
    rec->ARV_VAL = row.text(QStringLiteral("ARV_VAL"));
    rec->VIITE_NR = row.text(QStringLiteral("VIITE_NR"));
    rec->ON_TARBIJAKREDIIT = row.integer(QStringLiteral("ON_TARBIJAKREDIIT"));
    rec->ON_KREDIIDILIIN = row.integer(QStringLiteral("ON_KREDIIDILIIN"));
    st.close();
    scope.commit();
    LepValBuf* p = rec.get();
    m_lepVal->Add(rec.release());
    return p;
}

// Drops one record so that the next request reads it afresh. Pointers to it handed out earlier are
// no longer valid. Unknown kinds are ignored.
void TKanneCaches::ForgetCachedRecord(int kind, const QString& key) {
    switch (kind) {
    case 14:
        // A key that is not a number becomes 0, and since GetPartnerData refuses ids of 0 or less,
        // nothing is found to remove.
        forget(m_partnerid.get(), key.trimmed().toInt());
        break;
    case 18:
        forget(m_partKohad.get(), key.trimmed().toInt());
        break;
    case 9:
        // Items are erased by trimmed code, the form GetArtData stores them under; an absent code
        // changes nothing.
        m_artiklid.items.erase(key.trimmed());
        break;
    case 8:
        forget(m_omaLaod.get(), key.trimmed().toInt());
        break;
    default:
        break;
    }
}

} // namespace zq::journal
