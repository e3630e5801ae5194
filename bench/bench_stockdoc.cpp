// Stock documents: sales invoices made, filled and confirmed through the
// stock-document engine (TdmLDokDesktop: the head and row rules, the running
// totals after every row, the company's procedures, and the entry made by
// the type's posting description), against the same heads, rows and entry
// rows written with bare prepared inserts in as many transactions: the
// limit any stock-document code can reach on this database. The bare rows
// are written as the confirm leaves them: valid, each showing the stock
// after its document, the stock moving through the table's own trigger.
//
//   bench_stockdoc [documents]     (default 1,000; the full run is 10,000)
//
// Documents: 10 rows each over the demo items (24 % and 9 % VAT), 5 demo
// partners, one transaction per document on both sides. Each side works on
// its own copy of the demo company with forced writes off, both with the
// same stock received; the sides take turns, 100 documents at a time, so
// that both meet the same machine. The entry totals per account of both
// sides are compared to the cent, and the stock with the rows' state and
// shown stock, so a side that skips work fails instead of looking fast. The
// ratio is our time over the bare side's: lower is better. Every round adds
// to the same items' history: when the last two rounds' ratio is more than
// 1.5 times the first two rounds' (four rounds at least), the confirm grows
// with the history and the run fails.
//
// Opening a 1,000-row document in its window is measured with the window
// library (the document window is not part of the engine).

#include "bench/bench_support.h"
#include "core/db/database.h"
#include "core/db/decimal.h"
#include "core/db/field.h"
#include "core/db/query.h"
#include "core/db/querydataset.h"
#include "core/db/transaction.h"
#include "core/maindata/demo_setup.h"
#include "core/util/error.h"
#include "core/util/scripted_user_dialogs.h"
#include "ledger/ladumaindata/ladumaindata.h"
#include "ledger/maindata/zqmaindata.h"
#include "ledger/partners/partnerdata.h"
#include "posting/docdesc/dokdescsets.h"
#include "ui/lookup/otsija.h"
#include "warehouse/stockdocs/dmldokdesktop.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <map>
#include <optional>
#include <span>
#include <vector>

using zq::util::EZQError;

namespace {

const QDate kDay(2026, 1, 15);
constexpr int kRows = 10;
// Documents a side writes before the other takes its turn.
constexpr size_t kRound = 100;
// How much slower the last rounds may be than the first (by their ratio to
// the bare side) before the run counts as growing with the history.
constexpr double kMaxGrowth = 1.5;

struct Item {
    const char* artId;
    qint64 priceCents;
    int kmId;
    int rate;
};
// The demo items with their sales prices and VAT rates.
const Item kItems[] = {
    {"PLIIATS", 50, 1, 24}, {"VIHIK", 120, 1, 24}, {"RAAMAT", 2500, 4, 9}, {"TRANSPORT", 80, 1, 24}};

struct Row {
    const Item* item;
    int kogus;
    qint64 cents() const { return item->priceCents * kogus; }
};
struct Document {
    int partner;
    std::vector<Row> rows;
    qint64 netCents() const {
        qint64 n = 0;
        for (const Row& r : rows)
            n += r.cents();
        return n;
    }
    // VAT per rate on the rate's taxable amount, half away from zero.
    qint64 vatCents() const {
        std::map<int, qint64> taxable;
        for (const Row& r : rows)
            taxable[r.item->rate] += r.cents();
        qint64 vat = 0;
        for (const auto& [rate, cents] : taxable)
            vat += (cents * rate + 50) / 100;
        return vat;
    }
};

std::vector<Document> makeDocuments(int count) {
    std::vector<Document> docs;
    docs.resize(size_t(count));
    quint32 seed = 4711;
    for (int i = 0; i < count; ++i) {
        docs[size_t(i)].partner = i % 5 + 1;
        for (int r = 0; r < kRows; ++r) {
            seed = seed * 1103515245u + 12345u;
            docs[size_t(i)].rows.push_back({&kItems[(seed >> 16) % 4], int((seed >> 8) % 5) + 1});
        }
    }
    return docs;
}

using Totals = std::map<QString, qint64>;

void run(zq::db::Query& q, const QVariantMap& params) {
    for (auto it = params.begin(); it != params.end(); ++it)
        q.setParam(it.key(), it.value());
    q.execute();
}

void run(zq::db::Transaction& tr, const QString& sql, const QVariantMap& params) {
    zq::db::Query q(tr, sql);
    run(q, params);
}

QString totalsText(const Totals& t) {
    QStringList parts;
    for (const auto& [account, cents] : t)
        parts << account + QLatin1Char(' ') + zq::Decimal(cents, 2).toString();
    return parts.join(QStringLiteral(", "));
}

// Debit minus credit per account of the valid entries of the sales
// documents above afterDok (the demo's own entries do not count, whatever
// their ids).
Totals readTotals(zq::db::Database& db, int afterDok) {
    zq::db::Transaction tr(db, zq::db::TransactionOptions::readCommittedReadOnly());
    zq::db::Query q(tr,
                    QStringLiteral("SELECT R.KONTO_NR, COALESCE(SUM(R.D_SUM), 0) - COALESCE(SUM(R.K_SUM), 0) "
                                   "FROM L_DOK_HEAD D JOIN KANDE_HEAD H ON H.HEAD_ID = D.KANDE_HEAD_ID "
                                   "JOIN KANDE_READ R ON R.HEAD_ID = H.HEAD_ID "
                                   "WHERE D.L_DOK_HEAD_ID > :D AND D.DOK_TYYP_KOOD = 'MYA' AND D.STATE = 0 "
                                   "AND H.STATE = 0 GROUP BY R.KONTO_NR"));
    q.setParam(QStringLiteral("D"), afterDok);
    q.open();
    Totals t;
    while (q.next())
        t[q.value(0).toString().trimmed()] = q.value(1).value<zq::Decimal>().rescaled(2).mantissa();
    return t;
}

// The stock of each item in the documents' warehouse.
std::map<QString, zq::Decimal> readStock(zq::db::Transaction& tr) {
    zq::db::Query q(tr, QStringLiteral("SELECT TRIM(ART_ID), KOGUS FROM L_LAOSEIS WHERE LADU_ID = 1"));
    q.open();
    std::map<QString, zq::Decimal> stock;
    while (q.next())
        stock[q.value(0).toString()] = q.value(1).value<zq::Decimal>();
    return stock;
}

// What the documents above afterDok leave in the warehouse: the stock per
// item, and over their rows the number of valid ones with the sum of the
// stock after the document that each row shows.
QString stockText(zq::db::Database& db, int afterDok) {
    zq::db::Transaction tr(db, zq::db::TransactionOptions::readCommittedReadOnly());
    QStringList parts;
    for (const auto& [art, kogus] : readStock(tr))
        parts << art + QLatin1Char(' ') + kogus.toString();
    zq::db::Query rows(tr, QStringLiteral("SELECT COUNT(*), SUM(R.LAOJAAK) FROM L_DOK_READ R "
                                          "JOIN L_DOK_HEAD D ON D.L_DOK_HEAD_ID = R.L_DOK_HEAD_ID "
                                          "WHERE D.L_DOK_HEAD_ID > :D AND D.DOK_TYYP_KOOD = 'MYA' "
                                          "AND D.STATE = 0 AND R.STATE = 0 AND R.MUUDAB_LADU = 1"));
    rows.setParam(QStringLiteral("D"), afterDok);
    rows.open();
    if (rows.next())
        parts << QStringLiteral("valid rows %1, stock after them %2")
                     .arg(rows.value(0).toInt())
                     .arg(rows.value(1).value<zq::Decimal>().toString());
    return parts.join(QStringLiteral(", "));
}

// The entry rows of the documents above afterDok per account: how many,
// and how many carry the document's explanation, the base currency and the
// company's country, so that a side writing fewer or barer rows fails.
QString entryRowsText(zq::db::Database& db, int afterDok) {
    zq::db::Transaction tr(db, zq::db::TransactionOptions::readCommittedReadOnly());
    zq::db::Query q(tr,
                    QStringLiteral("SELECT TRIM(R.KONTO_NR), COUNT(*), "
                                   "SUM(IIF(R.REA_SELGITUS = 'Müügiarve ' || D.DOK_NR, 1, 0)), "
                                   "COUNT(R.PVAL_KOOD), COUNT(R.OMA_RIIGI_KOOD) "
                                   "FROM L_DOK_HEAD D JOIN KANDE_READ R ON R.HEAD_ID = D.KANDE_HEAD_ID "
                                   "WHERE D.L_DOK_HEAD_ID > :D AND D.DOK_TYYP_KOOD = 'MYA' AND D.STATE = 0 "
                                   "GROUP BY 1 ORDER BY 1"));
    q.setParam(QStringLiteral("D"), afterDok);
    q.open();
    QStringList parts;
    while (q.next())
        parts << QStringLiteral("%1: %2 rows (explained %3, base currency %4, country %5)")
                     .arg(q.value(0).toString())
                     .arg(q.value(1).toInt())
                     .arg(q.value(2).toInt())
                     .arg(q.value(3).toInt())
                     .arg(q.value(4).toInt());
    return parts.join(QStringLiteral(", "));
}

int maxValue(zq::db::Database& db, const QString& sql) {
    zq::db::Transaction tr(db, zq::db::TransactionOptions::readCommittedReadOnly());
    return zq::db::selectValue(tr, sql).toInt();
}

// The ini of the new data folder; central gets the central database's path.
QString makeCompany(const QString& folder, QString* central = nullptr) {
    QDir().mkpath(folder);
    const zq::maindata::TDemoSetupResult r =
        zq::maindata::PrepareFirstStart(folder + QStringLiteral("/zqini.ini"));
    if (!r.created)
        throw EZQError(QStringLiteral("no demo company in ") + folder);
    zq::bench::switchForcedWritesOff(folder + QStringLiteral("/data/demo.fdb"));
    zq::bench::switchForcedWritesOff(r.centralPath);
    if (central)
        *central = r.centralPath;
    return folder + QStringLiteral("/zqini.ini");
}

// The entry generators past every entry and row the demo company holds: a
// demo row inserted with an id of its own above the generator would refuse
// a later new entry. Said when it happens, so that the demo gets fixed.
void moveEntryGeneratorsPastRows(zq::db::Database& company) {
    const std::pair<const char*, const char*> generators[] = {
        {"KAN_HEAD_ID_GEN", "SELECT MAX(HEAD_ID) FROM KANDE_HEAD"},
        {"REA_ID_GEN", "SELECT MAX(REA_ID) FROM KANDE_READ"}};
    for (const auto& [generator, maxSql] : generators) {
        const int current = maxValue(
            company, QStringLiteral("SELECT GEN_ID(%1, 0) FROM RDB$DATABASE").arg(QLatin1String(generator)));
        const int highest = maxValue(company, QLatin1String(maxSql));
        if (highest <= current)
            continue;
        std::printf("  note: the demo company's %s (%d) was behind its rows (%d): moved past them\n",
                    generator, current, highest);
        zq::db::Transaction tr(company);
        tr.start();
        zq::db::Query(tr, QStringLiteral("SET GENERATOR %1 TO %2").arg(QLatin1String(generator)).arg(highest))
            .execute();
        tr.commit();
    }
}

// Stock for every document, received once before the timed part.
void receiveStock(zq::db::Database& company, int count) {
    zq::db::Transaction tr(company);
    tr.start();
    const int id =
        zq::db::selectValue(tr, QStringLiteral("SELECT GEN_ID(L_DOK_HEAD_ID_GEN, 1) FROM RDB$DATABASE"))
            .toInt();
    run(tr,
        QStringLiteral("INSERT INTO L_DOK_HEAD (L_DOK_HEAD_ID, DOK_NR, DOK_TYYP_KOOD, VERSIOON, STATE, "
                       "TEH_LIIK_KOOD, DOK_KUUP, SIHT_LADU, MUUDAB_LADU, VAL_KOOD, PVAL_KOOD) VALUES "
                       "(:ID, 900000, 'SL', 1, 5, 'SL', '2026-01-02', 1, 1, 'EUR', 'EUR')"),
        {{QStringLiteral("ID"), id}});
    for (const Item& item : kItems) {
        run(tr,
            QStringLiteral("INSERT INTO L_DOK_READ (L_DOK_READ_ID, L_DOK_HEAD_ID, ART_ID, KOGUS, STATE, "
                           "MUUDAB_LADU, SIHT_LADU, DOK_KUUP) VALUES (GEN_ID(L_DOK_READ_ID, 1), :ID, "
                           ":ART, :KOGUS, 5, 1, 1, '2026-01-02')"),
            {{QStringLiteral("ID"), id},
             {QStringLiteral("ART"), QLatin1String(item.artId)},
             {QStringLiteral("KOGUS"), count * kRows * 5}});
    }
    const int result = zq::db::selectValue(tr, QStringLiteral("SELECT RESULT FROM POST_L_DOK(:ID)"),
                                           {{QStringLiteral("ID"), id}})
                           .toInt();
    if (result != 0)
        throw EZQError(QStringLiteral("the stock receipt was refused: %1").arg(result));
    tr.commit();
}

// Ours: every document through the engine, each confirmed into its entry.
// The side stays logged in between rounds, as a user's program does.
class EngineSide {
public:
    EngineSide(zq::db::Database& central, zq::db::Database& company)
        : m_scope(m_dialogs)
        , m_dm(nullptr, zq::ledger::TZQProgram::Finance) {
        if (m_dm.Login(QStringLiteral("demo"), QString(), QString()) != zq::maindata::LoginResult::Ok)
            throw EZQError(QStringLiteral("login failed"));
        m_dm.OpenFirma(QStringLiteral("DEMO"), QString(), QString(), QString());
        m_otsija.emplace(m_dm);
        m_sets.emplace(central, company);
        m_sets->LoadDokTypes(false);
        zq::posting::LDokFullDesc* desc = m_sets->findStock(QStringLiteral("MYA"), QStringLiteral("MYA"));
        if (!desc || !desc->postingDesc())
            throw EZQError(QStringLiteral("the demo sales type has no posting description"));
        m_engine.emplace(m_dm, *m_otsija);
        // As the program hands it over: the description's posting functions
        // read the items' account classes through it.
        m_partners.emplace(m_dm);
        m_ladu.emplace(m_dm, *m_partners);
        m_engine->SetLaduMainData(&*m_ladu);
        m_engine->SelectTehLiik(*desc);
    }
    zq::stockdocs::TdmLDokDesktop& engine() { return *m_engine; }

private:
    zq::util::ScriptedUserDialogs m_dialogs;
    zq::util::UserDialogsScope m_scope;
    zq::ledger::TdmZQMainData m_dm;
    std::optional<zq::lookup::TdmOtsija> m_otsija;
    std::optional<zq::posting::TDokDescSets> m_sets;
    std::optional<zq::partners::TdmPartnerData> m_partners;
    std::optional<zq::ledger::TdmLaduMainData> m_ladu;
    std::optional<zq::stockdocs::TdmLDokDesktop> m_engine;
};

// Both sides are kept out of line, so that a profiler (callgrind
// --toggle-collect) counts each by its name. Each gives its clock seconds
// and adds its processor time to cpuSeconds.
[[gnu::noinline]] double throughEngine(std::span<const Document> docs, EngineSide& side, double& cpuSeconds) {
    zq::stockdocs::TdmLDokDesktop& engine = side.engine();
    const double cpu0 = zq::bench::cpuSeconds();
    QElapsedTimer t;
    t.start();
    for (const Document& d : docs) {
        // The document is confirmed at once: its head is committed with the
        // confirm, which also closes it (one commit per document).
        if (engine.CreateDok(0, QString(), zq::stockdocs::LDokCreate::WithConfirm) <= 0)
            throw EZQError(QStringLiteral("no document was made"));
        zq::db::QueryDataSet& head = engine.quLDokHead();
        head.edit();
        head.setValue(QStringLiteral("DOK_KUUP"), kDay);
        head.setValue(QStringLiteral("LAHTE_LADU"), 1);
        head.setValue(QStringLiteral("PART_ID"), d.partner);
        head.setValue(QStringLiteral("VAL_KOOD"), QStringLiteral("EUR"));
        head.post();
        zq::db::QueryDataSet& rows = engine.quLDokRead();
        for (const Row& r : d.rows) {
            rows.append();
            rows.setValue(QStringLiteral("ART_ID"), QLatin1String(r.item->artId));
            rows.setValue(QStringLiteral("KOGUS"), r.kogus);
            rows.fieldByName(QStringLiteral("HIND_VAL")).setAsDecimal(zq::Decimal(r.item->priceCents, 2));
            rows.fieldByName(QStringLiteral("KOKKU_VAL")).setAsDecimal(zq::Decimal(r.cents(), 2));
            rows.post();
        }
        if (const int result = engine.PostDok(zq::stockdocs::LDokAfterPost::Close); result != 0)
            throw EZQError(
                QStringLiteral("confirm refused (%1): %2").arg(result).arg(engine.LastPostError()));
    }
    const double secs = t.nsecsElapsed() / 1e9;
    cpuSeconds += zq::bench::cpuSeconds() - cpu0;
    return secs;
}

// The limit: the same head, rows and entry rows of each document with
// statements prepared once, ids counted here, one transaction per document.
class BareSide {
public:
    explicit BareSide(zq::db::Database& company)
        : m_company(company)
        , m_headId(maxValue(company, QStringLiteral("SELECT GEN_ID(L_DOK_HEAD_ID_GEN, 0) FROM RDB$DATABASE")))
        , m_readId(maxValue(company, QStringLiteral("SELECT GEN_ID(L_DOK_READ_ID, 0) FROM RDB$DATABASE")))
        , m_dokNr(maxValue(company, QStringLiteral("SELECT COALESCE(MAX(DOK_NR), 0) FROM L_DOK_HEAD "
                                                   "WHERE DOK_TYYP_KOOD = 'MYA'")))
        , m_kandeId(maxValue(company, QStringLiteral("SELECT GEN_ID(KAN_HEAD_ID_GEN, 0) FROM RDB$DATABASE")))
        , m_kandeNr(maxValue(company, QStringLiteral("SELECT COALESCE(MAX(KANDE_NR), 0) FROM KANDE_HEAD")))
        , m_tr(company) {
        m_tr.start();
        m_insHead.emplace(m_tr,
                          QStringLiteral("INSERT INTO L_DOK_HEAD (L_DOK_HEAD_ID, DOK_NR, DOK_TYYP_KOOD, "
                                         "VERSIOON, STATE, TEH_LIIK_KOOD, DOK_KUUP, "
                                         "PART_ID, LAHTE_LADU, MUUDAB_LADU, TAHAB_LAEKUMIST, VAL_KOOD, "
                                         "PVAL_KOOD, KAUBAD_KOKKU, KAUBAD_KOKKU_VAL, "
                                         "KAIBEMAKS, KAIBEMAKS_VAL, KOIK_KOKKU, KOIK_KOKKU_VAL) VALUES "
                                         "(:ID, :NR, 'MYA', 1, 5, 'MYA', :KUUP, :PART, 1, "
                                         "1, 1, 'EUR', 'EUR', :NETO, :NETO, :KM, :KM, :KOKKU, :KOKKU)"));
        m_insRow.emplace(m_tr,
                         QStringLiteral("INSERT INTO L_DOK_READ (L_DOK_READ_ID, L_DOK_HEAD_ID, REA_NR, "
                                        "ART_ID, KOGUS, HIND, HIND_VAL, KOKKU, KOKKU_VAL, "
                                        "KOKKU_SOOD, KOKKU_SOOD_VAL, KM_ID, KM_MAKSUST, KM_MAKSUST_VAL, "
                                        "STATE, MUUDAB_LADU, TAHAB_LAEKUMIST, "
                                        "DOK_KUUP, PART_ID, LAHTE_LADU, LAOJAAK) VALUES (:ID, :HEAD, :NR, "
                                        ":ART, :KOGUS, :HIND, :HIND, :SUMMA, :SUMMA, :SUMMA, "
                                        ":SUMMA, :KM_ID, :SUMMA, :SUMMA, 0, 1, 1, :KUUP, :PART, 1, :JAAK)"));
        m_insKanne.emplace(m_tr, QStringLiteral("INSERT INTO KANDE_HEAD (HEAD_ID, KANDE_NR, VERSIOON, STATE, "
                                                "KANDE_KUUP, DOK_NR, KANDE_SELGITUS) "
                                                "VALUES (:ID, :NR, 1, 0, :KUUP, :DOK_NR, :SELGITUS)"));
        m_insKandeRida.emplace(
            m_tr,
            QStringLiteral("INSERT INTO KANDE_READ (HEAD_ID, KONTO_NR, D_SUM, K_SUM, D_SUM_VAL, K_SUM_VAL, "
                           "VAL_KOOD, PVAL_KOOD, REA_SELGITUS, OMA_RIIGI_KOOD) "
                           "VALUES (:HEAD, :KONTO, :D, :K, :D, :K, 'EUR', 'EUR', :SELGITUS, 'EE')"));
        m_post.emplace(m_tr, QStringLiteral("UPDATE L_DOK_HEAD SET STATE = 0, KANDE_HEAD_ID = :KANNE "
                                            "WHERE L_DOK_HEAD_ID = :ID"));
        // The stock is counted here, as the ids are, so that each row can
        // show the stock after its document.
        m_stock = readStock(m_tr);
        m_tr.commit();
    }
    // The head generator past the heads written, as the engine leaves it.
    void finish() {
        m_tr.start();
        zq::db::Query(m_tr, QStringLiteral("SET GENERATOR L_DOK_HEAD_ID_GEN TO %1").arg(m_headId)).execute();
        m_tr.commit();
    }

private:
    friend double bareInserts(std::span<const Document> docs, BareSide& side, double& cpuSeconds);
    zq::db::Database& m_company;
    int m_headId, m_readId, m_dokNr, m_kandeId, m_kandeNr;
    std::map<QString, zq::Decimal> m_stock;
    zq::db::Transaction m_tr;
    std::optional<zq::db::Query> m_insHead, m_insRow, m_insKanne, m_insKandeRida, m_post;
};

[[gnu::noinline]] double bareInserts(std::span<const Document> docs, BareSide& side, double& cpuSeconds) {
    BareSide& b = side;
    const double cpu0 = zq::bench::cpuSeconds();
    QElapsedTimer t;
    t.start();
    for (const Document& d : docs) {
        b.m_tr.start();
        ++b.m_headId;
        ++b.m_dokNr;
        const zq::Decimal neto(d.netCents(), 2), km(d.vatCents(), 2), kokku(d.netCents() + d.vatCents(), 2);
        run(*b.m_insHead, QVariantMap{{QStringLiteral("ID"), b.m_headId},
                                      {QStringLiteral("NR"), b.m_dokNr},
                                      {QStringLiteral("KUUP"), kDay},
                                      {QStringLiteral("PART"), d.partner},
                                      {QStringLiteral("NETO"), neto.toVariant()},
                                      {QStringLiteral("KM"), km.toVariant()},
                                      {QStringLiteral("KOKKU"), kokku.toVariant()}});
        for (const Row& r : d.rows) {
            zq::Decimal& stock = b.m_stock[QLatin1String(r.item->artId)];
            stock = stock - zq::Decimal::fromInt(r.kogus);
        }
        int nr = 0;
        for (const Row& r : d.rows)
            run(*b.m_insRow,
                QVariantMap{{QStringLiteral("ID"), ++b.m_readId},
                            {QStringLiteral("HEAD"), b.m_headId},
                            {QStringLiteral("NR"), ++nr},
                            {QStringLiteral("ART"), QLatin1String(r.item->artId)},
                            {QStringLiteral("KOGUS"), r.kogus},
                            {QStringLiteral("HIND"), zq::Decimal(r.item->priceCents, 2).toVariant()},
                            {QStringLiteral("SUMMA"), zq::Decimal(r.cents(), 2).toVariant()},
                            {QStringLiteral("KM_ID"), r.item->kmId},
                            {QStringLiteral("KUUP"), kDay},
                            {QStringLiteral("PART"), d.partner},
                            {QStringLiteral("JAAK"), b.m_stock[QLatin1String(r.item->artId)].toVariant()}});
        ++b.m_kandeId;
        run(*b.m_insKanne,
            QVariantMap{{QStringLiteral("ID"), b.m_kandeId},
                        {QStringLiteral("NR"), ++b.m_kandeNr},
                        {QStringLiteral("KUUP"), kDay},
                        {QStringLiteral("DOK_NR"), b.m_dokNr},
                        {QStringLiteral("SELGITUS"), QStringLiteral("Müügiarve %1").arg(b.m_dokNr)}});
        // The entry as the type's posting description makes it: the claim
        // of the document, the sales income and the VAT of every row, and
        // the cents between the rows' VAT and the document's by rate.
        std::vector<std::pair<const char*, zq::Decimal>> entry{{"1200", kokku}};
        qint64 rowsVat = 0;
        for (const Row& r : d.rows) {
            entry.emplace_back("4000", -zq::Decimal(r.cents(), 2));
            const qint64 vat = (r.cents() * r.item->rate + 50) / 100;
            if (vat != 0)
                entry.emplace_back("2260", -zq::Decimal(vat, 2));
            rowsVat += vat;
        }
        if (d.vatCents() != rowsVat)
            entry.emplace_back("2260", -zq::Decimal(d.vatCents() - rowsVat, 2));
        const QString selgitus = QStringLiteral("Müügiarve %1").arg(b.m_dokNr);
        for (const auto& [konto, summa] : entry)
            run(*b.m_insKandeRida,
                QVariantMap{{QStringLiteral("HEAD"), b.m_kandeId},
                            {QStringLiteral("KONTO"), QLatin1String(konto)},
                            {QStringLiteral("D"), summa.isNegative() ? QVariant() : summa.toVariant()},
                            {QStringLiteral("K"), summa.isNegative() ? (-summa).toVariant() : QVariant()},
                            {QStringLiteral("SELGITUS"), selgitus}});
        run(*b.m_post,
            QVariantMap{{QStringLiteral("KANNE"), b.m_kandeId}, {QStringLiteral("ID"), b.m_headId}});
        b.m_tr.commit();
    }
    const double secs = t.nsecsElapsed() / 1e9;
    cpuSeconds += zq::bench::cpuSeconds() - cpu0;
    return secs;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const int count = argc > 1 ? std::max(1, std::atoi(argv[1])) : 1000;
    QTemporaryDir dir(QDir::currentPath() + QStringLiteral("/bench-stockdoc-XXXXXX"));
    if (!dir.isValid()) {
        std::fprintf(stderr, "cannot make a folder here\n");
        return 2;
    }
    zq::bench::useScratchFolder(dir.path());
    try {
        const std::vector<Document> docs = makeDocuments(count);
        Totals expected;
        for (const Document& d : docs) {
            expected[QStringLiteral("1200")] += d.netCents() + d.vatCents();
            expected[QStringLiteral("4000")] -= d.netCents();
            expected[QStringLiteral("2260")] -= d.vatCents();
        }
        std::printf("bench_stockdoc: %d sales documents of %d rows, expected %s\n", count, kRows,
                    qPrintable(totalsText(expected)));

        // Both companies are made first; the sides then take turns, a round
        // of documents each, so that a busy spell of the machine falls on
        // both sides alike instead of on whichever ran at the time.
        QString centralPath;
        const QString oursIni = makeCompany(dir.filePath(QStringLiteral("ours")), &centralPath);
        qputenv("ZQ_INI", QFile::encodeName(oursIni));
        makeCompany(dir.filePath(QStringLiteral("bare")));
        zq::db::Database central = zq::db::Database::attach(zq::db::embeddedOwnerParams(centralPath));
        zq::db::Database company = zq::db::Database::attach(
            zq::db::embeddedOwnerParams(dir.filePath(QStringLiteral("ours/data/demo.fdb"))));
        zq::db::Database bareDb = zq::db::Database::attach(
            zq::db::embeddedOwnerParams(dir.filePath(QStringLiteral("bare/data/demo.fdb"))));
        moveEntryGeneratorsPastRows(company);
        moveEntryGeneratorsPastRows(bareDb);
        receiveStock(company, count);
        receiveStock(bareDb, count);
        const QString maxHead = QStringLiteral("SELECT COALESCE(MAX(L_DOK_HEAD_ID), 0) FROM L_DOK_HEAD");
        const int before = maxValue(company, maxHead);
        const int bareBefore = maxValue(bareDb, maxHead);

        double ours = 0, bare = 0, oursCpu = 0, bareCpu = 0;
        std::vector<double> roundRatios;
        {
            EngineSide engine(central, company);
            BareSide bareSide(bareDb);
            const std::span<const Document> all(docs);
            for (size_t at = 0; at < all.size(); at += kRound) {
                const std::span<const Document> round = all.subspan(at, std::min(kRound, all.size() - at));
                const double o = throughEngine(round, engine, oursCpu);
                const double b = bareInserts(round, bareSide, bareCpu);
                ours += o;
                bare += b;
                roundRatios.push_back(o / b);
            }
            bareSide.finish();
        }
        std::printf("  engine processor time %.2f s\n", oursCpu);
        std::printf("  bare processor time %.2f s\n", bareCpu);
        if (const Totals got = readTotals(company, before); got != expected) {
            std::fprintf(stderr, "the engine wrote %s\n", qPrintable(totalsText(got)));
            return 1;
        }
        if (const Totals got = readTotals(bareDb, bareBefore); got != expected) {
            std::fprintf(stderr, "the bare inserts wrote %s\n", qPrintable(totalsText(got)));
            return 1;
        }
        const QString stock = stockText(company, before);
        if (const QString bareStock = stockText(bareDb, bareBefore); bareStock != stock) {
            std::fprintf(stderr, "the stock differs: the engine left %s, the bare inserts %s\n",
                         qPrintable(stock), qPrintable(bareStock));
            return 1;
        }
        const QString entryRows = entryRowsText(company, before);
        if (const QString bareRows = entryRowsText(bareDb, bareBefore); bareRows != entryRows) {
            std::fprintf(stderr, "the entry rows differ: the engine wrote %s, the bare inserts %s\n",
                         qPrintable(entryRows), qPrintable(bareRows));
            return 1;
        }
        std::printf("engine (rules, totals, procedures, posting): %.3f s, %.0f documents/s\n", ours,
                    count / ours);
        std::printf("bare prepared inserts: %.3f s, %.0f documents/s\n", bare, count / bare);
        std::printf("ratio ours / bare %.2f (goal at most 4)\n", ours / bare);
        std::printf("ratio per round of %zu documents: median %.2f, from %.2f to %.2f\n", kRound,
                    zq::bench::median(roundRatios), *std::min_element(roundRatios.begin(), roundRatios.end()),
                    *std::max_element(roundRatios.begin(), roundRatios.end()));
        // The engine runs embedded in this process: processor time is what a
        // busy machine disturbs least.
        std::printf("ratio by processor time %.2f\n", oursCpu / bareCpu);
        std::printf("totals agree to the cent: %s\n", qPrintable(totalsText(expected)));
        std::printf("stock agrees: %s\n", qPrintable(stock));
        std::printf("entry rows agree: %s\n", qPrintable(entryRows));
        // Every round confirms the same kind of documents on a longer
        // history of the same items: a confirm whose look-ups read the item's
        // whole history makes the later rounds slower than the first. The
        // ratio to the bare side, which does not grow, takes out a busy spell
        // of the machine; the first two and the last two rounds are averaged.
        if (roundRatios.size() >= 4) {
            const size_t n = roundRatios.size();
            const double first = (roundRatios[0] + roundRatios[1]) / 2;
            const double last = (roundRatios[n - 2] + roundRatios[n - 1]) / 2;
            std::printf("growth: the last rounds' ratio over the first rounds' %.2f (at most %.1f)\n",
                        last / first, kMaxGrowth);
            if (last / first > kMaxGrowth) {
                std::fprintf(stderr, "the confirm grows with the items' history: rounds from %.2f to %.2f\n",
                             first, last);
                return 1;
            }
        } else {
            std::printf("growth: not checked, fewer than 4 rounds of %zu documents\n", kRound);
        }
        return 0;
    } catch (const EZQError& e) {
        std::fprintf(stderr, "bench_stockdoc failed: %s\n", e.what());
        return 1;
    }
}
