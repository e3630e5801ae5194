// Posting generated sales documents: our journal-entry engine turning each
// document into an entry by one posting description (Konteeri, with the
// posting and its checks) against the bare Firebird insert of the same
// KANDE_HEAD and KANDE_READ rows through one prepared statement, the limit
// any posting code can reach on this database; beside them ledger and
// hledger with an automated transaction on the same documents, when they
// are installed.
//
//   bench_posting [documents] [rounds]   (default 2,000 and 5; the full run
//                                         is 100,000)
//
// Documents: nets in whole euros, 24 % or 9 % VAT, 1,000 partners. Both
// Firebird sides work on their own copy of the demo company in one folder
// with forced writes off. A round is that many documents on each side, each
// side committing once: the engine posts the round as one batch
// (BeginBatch, EndBatch), the bare side in one transaction. A warm-up round
// of a tenth of the documents runs on both sides first (statements
// prepared, procedures and triggers loaded, pages cached), then the rounds
// alternate which side goes first; within a round the engine and the bare
// insert take turns in ten slices, so that other work on the machine falls
// on both alike; every round gets new documents. The
// account totals each side wrote in every round, the warm-up too, are
// checked to the cent against the round's documents, so a side that skips
// work fails instead of looking fast. Ratios are our processor time over
// the peer's, the rounds' median: lower is better.

#include "bench/bench_support.h"
#include "core/db/database.h"
#include "core/db/decimal.h"
#include "core/db/fbapi.h"
#include "core/db/fbref.h"
#include "core/db/query.h"
#include "core/db/transaction.h"
#include "core/maindata/demo_setup.h"
#include "core/util/error.h"
#include "core/util/scripted_user_dialogs.h"
#include "ledger/autopost/contdesc.h"
#include "ledger/journal/kanne.h"
#include "ledger/maindata/zqmaindata.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <initializer_list>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <vector>

using zq::autopost::ContDesc;
using zq::autopost::ContInpVar;
using zq::autopost::ContVarGroup;
using zq::autopost::ContVariableDesc;
using zq::autopost::TRowDesc;
using zq::util::EZQError;
using zq::util::VarData;
namespace fb = zq::db::fb;

namespace {

const char* const kReceivable = "1200";
const char* const kRevenue = "4000";
const char* const kVat = "2260";
const QDate kDay(2026, 7, 10);
// The slices of a round in which the engine and the bare insert take turns.
constexpr size_t kSlices = 10;

struct Document {
    int nr;
    int partner;                                   // 1 ... 1000
    qint64 net;                                    // whole euros
    int rate;                                      // 24 or 9
    qint64 vatCents() const { return net * rate; } // whole euros × percent = cents, exactly
    qint64 grossCents() const { return net * 100 + vatCents(); }
};

// The documents of the whole run, numbered from 1; the rounds take slices.
std::vector<Document> makeDocuments(int count) {
    std::vector<Document> docs;
    docs.reserve(size_t(count));
    quint32 seed = 12345;
    for (int i = 0; i < count; ++i) {
        seed = seed * 1103515245u + 12345u;
        docs.push_back({i + 1, i % 1000 + 1, qint64(seed >> 16) % 5000 + 1, (i % 3 == 2) ? 9 : 24});
    }
    return docs;
}

QString partnerName(int partner) {
    return QStringLiteral("Partner %1").arg(partner, 4, 10, QLatin1Char('0'));
}

// Cents per account.
using Totals = std::map<QString, qint64>;

Totals expectedTotals(std::span<const Document> docs) {
    Totals t;
    for (const Document& d : docs) {
        t[QLatin1String(kReceivable)] += d.grossCents();
        t[QLatin1String(kRevenue)] -= d.net * 100;
        t[QLatin1String(kVat)] -= d.vatCents();
    }
    return t;
}

QString totalsText(const Totals& t) {
    QStringList parts;
    for (const auto& [account, cents] : t)
        parts << account + QLatin1Char(' ') + zq::Decimal(cents, 2).toString();
    return parts.join(QStringLiteral(", "));
}

// Debit minus credit per account of the rows of entries above firstHead.
Totals readTotals(zq::db::Database& db, int afterHead) {
    zq::db::Transaction tr(db, zq::db::TransactionOptions::readCommittedReadOnly());
    zq::db::Query q(
        tr, QStringLiteral(
                "SELECT R.KONTO_NR, COALESCE(SUM(R.D_SUM), 0) - COALESCE(SUM(R.K_SUM), 0) FROM KANDE_READ R "
                "JOIN KANDE_HEAD H ON H.HEAD_ID = R.HEAD_ID "
                "WHERE R.HEAD_ID > :H AND H.STATE = 0 GROUP BY R.KONTO_NR"));
    q.setParam(QStringLiteral("H"), afterHead);
    q.open();
    Totals t;
    while (q.next()) {
        const zq::Decimal sum = q.value(1).value<zq::Decimal>();
        t[q.value(0).toString().trimmed()] = sum.rescaled(2).mantissa();
    }
    return t;
}

int maxHeadId(zq::db::Database& db) {
    zq::db::Transaction tr(db, zq::db::TransactionOptions::readCommittedReadOnly());
    return zq::db::selectValue(tr, QStringLiteral("SELECT COALESCE(MAX(HEAD_ID), 0) FROM KANDE_HEAD"))
        .toInt();
}

// Firebird's own memory of one database in this process, in MB used and
// allocated (the database's row of MON$MEMORY_USAGE: its page cache and the
// metadata and statements of all its attachments), and the database's pages:
// it tells whether the process grows in Firebird or in our code.
QString firebirdMemory(zq::db::Database& db) {
    zq::db::Transaction tr(db, zq::db::TransactionOptions::readCommittedReadOnly());
    const QString usage = QStringLiteral("SELECT U.%1 FROM MON$DATABASE D JOIN MON$MEMORY_USAGE U "
                                         "ON U.MON$STAT_ID = D.MON$STAT_ID");
    const double used = zq::db::selectValue(tr, usage.arg(QLatin1String("MON$MEMORY_USED"))).toDouble();
    const double allocated =
        zq::db::selectValue(tr, usage.arg(QLatin1String("MON$MEMORY_ALLOCATED"))).toDouble();
    const qint64 pages =
        zq::db::selectValue(tr, QStringLiteral("SELECT MON$PAGES FROM MON$DATABASE")).toLongLong();
    return QStringLiteral("%1/%2 MB, %3 pages")
        .arg(used / (1024 * 1024), 0, 'f', 1)
        .arg(allocated / (1024 * 1024), 0, 'f', 1)
        .arg(pages);
}

// A database's page cache as the engine gives it to this process: its
// buffers, its page size and the pages the database has; the cache becomes
// resident as its buffers take pages, so it holds at most the smaller of
// the buffers and the pages.
struct PageCache {
    qint64 buffers = 0;
    qint64 pageSize = 0;
    qint64 pages = 0;
    double sizeMb() const { return double(buffers * pageSize) / (1024 * 1024); }
    double filledMb() const { return double(std::min(buffers, pages) * pageSize) / (1024 * 1024); }
};

PageCache pageCache(zq::db::Database& db) {
    zq::db::Transaction tr(db, zq::db::TransactionOptions::readCommittedReadOnly());
    const auto value = [&tr](const char* column) {
        return zq::db::selectValue(tr,
                                   QStringLiteral("SELECT %1 FROM MON$DATABASE").arg(QLatin1String(column)))
            .toLongLong();
    };
    return {value("MON$PAGE_BUFFERS"), value("MON$PAGE_SIZE"), value("MON$PAGES")};
}

// The databases' caches together: their size and what they hold.
struct Caches {
    double sizeMb = 0;
    double filledMb = 0;
    QString pages;
};

Caches caches(std::initializer_list<zq::db::Database*> dbs) {
    Caches c;
    QStringList pages;
    for (zq::db::Database* db : dbs) {
        const PageCache p = pageCache(*db);
        c.sizeMb += p.sizeMb();
        c.filledMb += p.filledMb();
        pages << QStringLiteral("%1 of %2").arg(p.pages).arg(p.buffers);
    }
    c.pages = pages.join(QStringLiteral(", "));
    return c;
}

// How a series of rounds moves: the median of the slopes between every two
// rounds (a single slow round, as other work on the machine makes, moves it
// little), as a share of the series' median a round.
double trendPerRound(const std::vector<double>& values) {
    std::vector<double> slopes;
    for (size_t i = 0; i < values.size(); ++i)
        for (size_t j = i + 1; j < values.size(); ++j)
            slopes.push_back((values[j] - values[i]) / double(j - i));
    const double middle = zq::bench::median(values);
    return slopes.empty() || middle == 0 ? 0 : zq::bench::median(slopes) / middle;
}

void addVar(ContVarGroup& g, const QString& name, int type, const QString& hiddenDefault = {}) {
    auto* v = new ContVariableDesc;
    v->VarName = name;
    v->DataType = type;
    if (!hiddenDefault.isEmpty()) {
        v->Hidden = true;
        v->DefaultValue = hiddenDefault;
    }
    g.Variables.Add(v);
}

// The sales description every document goes through: the gross to the
// receivable, the net to revenue, the VAT split off by the document's rate.
void fillSalesDescription(ContDesc& desc) {
    desc.Clear();
    desc.Name = QStringLiteral("Müügiarve (võrdlus)");
    desc.Name2 = QStringLiteral("MA");
    desc.Name3 = QStringLiteral("MYYK24");
    auto* g = new ContVarGroup(QStringLiteral("HEADER_GROUP"));
    desc.Groups.Add(g);
    addVar(*g, QStringLiteral("KUUP"), VarData::Date);
    addVar(*g, QStringLiteral("DOK_NR"), VarData::String);
    addVar(*g, QStringLiteral("PARTNER"), VarData::String);
    addVar(*g, QStringLiteral("NETO"), VarData::Double);
    addVar(*g, QStringLiteral("KM_PROTSENT"), VarData::Double);
    addVar(*g, QStringLiteral("KM"), VarData::Double, QStringLiteral("ROUNDCENT(NETO*KM_PROTSENT/100)"));
    addVar(*g, QStringLiteral("BRUTO"), VarData::Double, QStringLiteral("NETO+KM"));
    auto row = [g](const char* name, const char* konto) -> TRowDesc& {
        TRowDesc& r = *g->Rows.Get(g->NewRow(-1));
        r.ReaNimi = QLatin1String(name);
        r.Konto = QLatin1String(konto);
        r.ReaString = QStringLiteral("Arve <#DOK_NR#>");
        return r;
    };
    row("NOUE", kReceivable).DSumma = QStringLiteral("BRUTO");
    row("TULU", kRevenue).KSumma = QStringLiteral("NETO");
    row("KM", kVat).KSumma = QStringLiteral("KM");
    desc.Header.KandeKuupVar = QStringLiteral("KUUP");
    desc.Header.DokKuupVar = QStringLiteral("KUUP");
    desc.Header.KandeSelgitus = QStringLiteral("Müügiarve <#DOK_NR#>");
    desc.Header.DefVal = QStringLiteral("EUR");
    desc.Header.DokTegNrVar = QStringLiteral("DOK_NR");
    desc.Header.PartNimiVar = QStringLiteral("PARTNER");
}

// Times of one side's round: the clock, the process's processor time and
// that of the thread that ran the side (the rest is the process's other
// threads, such as the engine's background work on the databases).
struct Timing {
    double wall = 0;
    double cpu = 0;
    double thread = 0;
};

using zq::bench::threadSeconds;

Timing& operator+=(Timing& a, const Timing& b) {
    a.wall += b.wall;
    a.cpu += b.cpu;
    a.thread += b.thread;
    return a;
}

// Times a piece of a side's work from its making to done().
class Stopwatch {
public:
    Stopwatch()
        : m_cpu(zq::bench::cpuSeconds())
        , m_thread(threadSeconds()) {
        m_clock.start();
    }
    Timing done() const {
        return {m_clock.nsecsElapsed() / 1e9, zq::bench::cpuSeconds() - m_cpu, threadSeconds() - m_thread};
    }

private:
    QElapsedTimer m_clock;
    double m_cpu, m_thread;
};

// Ours: one posting run per document through the engine. The engine stays
// logged in between rounds, as a user's program does.
class EngineSide final : private zq::journal::TKonteeriVarSource {
public:
    EngineSide()
        : m_scope(m_dialogs)
        , m_dm(nullptr, zq::ledger::TZQProgram::Finance) {
        if (m_dm.Login(QStringLiteral("demo"), QString(), QString()) != zq::maindata::LoginResult::Ok)
            throw EZQError(QStringLiteral("login failed"));
        m_dm.OpenFirma(QStringLiteral("DEMO"), QString(), QString(), QString());
        m_kanne = std::make_unique<zq::journal::TdmKanne>(m_dm);
        if (!m_kanne->LoadTehLiik(QStringLiteral("MYYK24")))
            throw EZQError(QStringLiteral("MYYK24 has no description"));
        fillSalesDescription(*m_kanne->LoadedContDesc());
        m_reading = std::make_unique<zq::journal::TKonteeriVarScope>(
            *m_kanne, static_cast<zq::journal::TKonteeriVarSource&>(*this));
    }

    // The round's documents are posted as one batch, committed once at its
    // end, in slices that take turns with the bare insert's (see main).
    [[gnu::noinline]] Timing postBegin() {
        const Stopwatch w;
        m_kanne->BeginBatch();
        return w.done();
    }

    [[gnu::noinline]] Timing postSlice(std::span<const Document> docs) {
        const Stopwatch w;
        for (const Document& d : docs) {
            m_doc = &d;
            if (m_kanne->NewKanne(0) <= 0)
                throw EZQError(QStringLiteral("NewKanne failed: ") + m_kanne->LastErrorText());
            m_kanne->Konteeri(true);
            if (m_kanne->GetState() != 0)
                throw EZQError(QStringLiteral("document %1 was not posted").arg(m_doc->nr));
        }
        return w.done();
    }

    [[gnu::noinline]] Timing postEnd() {
        const Stopwatch w;
        if (m_kanne->EndBatch(true) != 0)
            throw EZQError(QStringLiteral("the batch was not committed: ") + m_kanne->LastErrorText());
        return w.done();
    }

private:
    // The document's header; the description has no groups of rows.
    bool FirstInGroup(ContVarGroup&) override {
        throw EZQError(QStringLiteral("TdmKanne::FirstInGroup direct call"));
    }
    bool NextInGroup(ContVarGroup&) override {
        throw EZQError(QStringLiteral("TdmKanne::NextInGroup direct call"));
    }
    void GetContVar(ContInpVar& v) override {
        const QString& n = v.name();
        if (n == QLatin1String("KUUP"))
            v.SetAsDateTime(m_day);
        else if (n == QLatin1String("DOK_NR"))
            v.SetAsString(QString::number(m_doc->nr));
        else if (n == QLatin1String("PARTNER"))
            v.SetAsString(partnerName(m_doc->partner));
        else if (n == QLatin1String("NETO"))
            v.SetAsDouble(double(m_doc->net));
        else if (n == QLatin1String("KM_PROTSENT"))
            v.SetAsDouble(m_doc->rate);
    }

private:
    zq::util::ScriptedUserDialogs m_dialogs;
    zq::util::UserDialogsScope m_scope;
    zq::ledger::TdmZQMainData m_dm;
    std::unique_ptr<zq::journal::TdmKanne> m_kanne;
    std::unique_ptr<zq::journal::TKonteeriVarScope> m_reading;
    const Document* m_doc = nullptr;
    // Built once: a local date-time made anew asks the C library for the
    // time zone, which stats /etc/localtime every time.
    const QDateTime m_day{kDay, QTime()};
};

// The peer: the same header and rows through one prepared statement, the
// values written straight into its message buffer.
const char* const kBareBlock =
    "EXECUTE BLOCK (NR INTEGER = ?, KUUP DATE = ?, DOKNR VARCHAR(25) = ?, PART VARCHAR(70) = ?, "
    "SELGITUS VARCHAR(250) = ?, NETO NUMERIC(18,2) = ?, KM NUMERIC(18,2) = ?, BRUTO NUMERIC(18,2) = ?) "
    "AS DECLARE H INTEGER; BEGIN "
    "INSERT INTO KANDE_HEAD (KANDE_NR, VERSIOON, STATE, KANDE_KUUP, DOK_KUUP, DOK_TYYP, TEH_LIIK, VAL_KOOD, "
    "PVAL_KOOD, KANDE_SELGITUS, DOK_TEG_NR, PART_NIMI) VALUES (:NR, 1, 0, :KUUP, :KUUP, 'MA', 'MYYK24', "
    "'EUR', "
    "'EUR', :SELGITUS, :DOKNR, :PART) RETURNING HEAD_ID INTO :H; "
    "INSERT INTO KANDE_READ (HEAD_ID, STATE, KONTO_NR, D_SUM, D_SUM_VAL, VAL_KOOD, PVAL_KOOD, REA_SELGITUS) "
    "VALUES (:H, 0, '1200', :BRUTO, :BRUTO, 'EUR', 'EUR', :SELGITUS); "
    "INSERT INTO KANDE_READ (HEAD_ID, STATE, KONTO_NR, K_SUM, K_SUM_VAL, VAL_KOOD, PVAL_KOOD, REA_SELGITUS) "
    "VALUES (:H, 0, '4000', :NETO, :NETO, 'EUR', 'EUR', :SELGITUS); "
    "INSERT INTO KANDE_READ (HEAD_ID, STATE, KONTO_NR, K_SUM, K_SUM_VAL, VAL_KOOD, PVAL_KOOD, REA_SELGITUS) "
    "VALUES (:H, 0, '2260', :KM, :KM, 'EUR', 'EUR', :SELGITUS); END";

// What the database does for one entry of the engine, with no client code:
// the same statements the journal's life cycle runs in a batch (the new
// version by its procedure, the header's values written, the posting
// procedure while the entry has no rows, the rows inserted valid), in one
// block per document. Not a peer with a goal: it shows how much of our time
// the database's own work on that life cycle takes, and so how far below it
// no client code can go.
const char* const kLifeCycleBlock =
    "EXECUTE BLOCK (NR INTEGER = ?, KUUP DATE = ?, DOKNR VARCHAR(25) = ?, PART VARCHAR(70) = ?, "
    "SELGITUS VARCHAR(250) = ?, NETO NUMERIC(18,2) = ?, KM NUMERIC(18,2) = ?, BRUTO NUMERIC(18,2) = ?) "
    "AS DECLARE H INTEGER; BEGIN "
    "SELECT HEAD_ID FROM UUS_KANNE(0) INTO :H; "
    "UPDATE KANDE_HEAD SET KANDE_KUUP = :KUUP, DOK_KUUP = :KUUP, DOK_TYYP = 'MA', TEH_LIIK = 'MYYK24', "
    "VAL_KOOD = 'EUR', PVAL_KOOD = 'EUR', KANDE_SELGITUS = :SELGITUS, DOK_TEG_NR = :DOKNR, PART_NIMI = :PART "
    "WHERE HEAD_ID = :H; "
    "EXECUTE PROCEDURE POST_KANNE(:H); "
    "INSERT INTO KANDE_READ (HEAD_ID, KONTO_NR, D_SUM, D_SUM_VAL, VAL_KOOD, PVAL_KOOD, REA_SELGITUS) "
    "VALUES (:H, '1200', :BRUTO, :BRUTO, 'EUR', 'EUR', :SELGITUS); "
    "INSERT INTO KANDE_READ (HEAD_ID, KONTO_NR, K_SUM, K_SUM_VAL, VAL_KOOD, PVAL_KOOD, REA_SELGITUS) "
    "VALUES (:H, '4000', :NETO, :NETO, 'EUR', 'EUR', :SELGITUS); "
    "INSERT INTO KANDE_READ (HEAD_ID, KONTO_NR, K_SUM, K_SUM_VAL, VAL_KOOD, PVAL_KOOD, REA_SELGITUS) "
    "VALUES (:H, '2260', :KM, :KM, 'EUR', 'EUR', :SELGITUS); END";

void putText(unsigned char* b, unsigned off, const QByteArray& text) {
    *reinterpret_cast<unsigned short*>(b + off) = static_cast<unsigned short>(text.size());
    std::memcpy(b + off + 2, text.constData(), size_t(text.size()));
}

// A round of one bare side: its transaction and its one statement, prepared
// at the round's start, the documents inserted in slices, one commit at the
// end; each step gives its time.
class BareRound {
public:
    BareRound(zq::db::Database& db, const char* block, int firstNr)
        : m_db(db)
        , m_block(block)
        , m_firstNr(firstNr) {}

    Timing begin() {
        const Stopwatch w;
        m_tr.emplace(m_db);
        m_tr->ensureStarted();
        m_stmt.reset(m_db.handle()->prepare(&m_st, m_tr->handle(), 0, m_block, 3,
                                            Firebird::IStatement::PREPARE_PREFETCH_METADATA));
        m_st.check("prepare");
        m_meta.reset(m_stmt->getInputMetadata(&m_st));
        m_st.check("metadata");
        m_buf.assign(m_meta->getMessageLength(&m_st), 0);
        for (unsigned i = 0; i < kParams; ++i) {
            m_off[i] = m_meta->getOffset(&m_st, i);
            *reinterpret_cast<short*>(m_buf.data() + m_meta->getNullOffset(&m_st, i)) = 0;
        }
        m_st.check("metadata");
        m_day = fb::util()->encodeDate(kDay.year(), kDay.month(), kDay.day());
        for (int p = 0; p < 1000; ++p)
            m_partners[p] = partnerName(p + 1).toUtf8();
        return w.done();
    }

    Timing insert(std::span<const Document> docs) {
        const Stopwatch w;
        Firebird::ITransaction* tra = m_tr->handle();
        for (const Document& d : docs) {
            unsigned char* b = m_buf.data();
            *reinterpret_cast<ISC_LONG*>(b + m_off[0]) = m_firstNr + d.nr;
            *reinterpret_cast<ISC_DATE*>(b + m_off[1]) = m_day;
            const QByteArray nr = QByteArray::number(d.nr);
            putText(b, m_off[2], nr);
            putText(b, m_off[3], m_partners[d.partner - 1]);
            putText(b, m_off[4], QByteArrayLiteral("Arve ") + nr);
            *reinterpret_cast<ISC_INT64*>(b + m_off[5]) = d.net * 100;
            *reinterpret_cast<ISC_INT64*>(b + m_off[6]) = d.vatCents();
            *reinterpret_cast<ISC_INT64*>(b + m_off[7]) = d.grossCents();
            m_stmt->execute(&m_st, tra, m_meta.get(), b, nullptr, nullptr);
            m_st.check("insert");
        }
        return w.done();
    }

    Timing end() {
        const Stopwatch w;
        m_stmt->free(&m_st);
        m_st.check("free");
        m_stmt.forget();
        m_meta.reset();
        m_tr->commit();
        m_tr.reset();
        return w.done();
    }

private:
    static constexpr unsigned kParams = 8;
    zq::db::Database& m_db;
    const char* m_block;
    int m_firstNr;
    fb::Status m_st;
    std::optional<zq::db::Transaction> m_tr;
    zq::db::FbRef<Firebird::IStatement> m_stmt;
    zq::db::FbRef<Firebird::IMessageMetadata> m_meta;
    std::vector<unsigned char> m_buf;
    unsigned m_off[kParams] = {};
    ISC_DATE m_day = 0;
    QByteArray m_partners[1000];
};

Timing postBare(zq::db::Database& db, std::span<const Document> docs, int firstNr,
                const char* block = kBareBlock) {
    BareRound r(db, block, firstNr);
    Timing t = r.begin();
    t += r.insert(docs);
    t += r.end();
    return t;
}

// The bare sides, each step out of line so that a profiler (callgrind
// --toggle-collect) counts it by its name.
[[gnu::noinline]] Timing bareInsertBegin(BareRound& r) {
    return r.begin();
}
[[gnu::noinline]] Timing bareInsertSlice(BareRound& r, std::span<const Document> docs) {
    return r.insert(docs);
}
[[gnu::noinline]] Timing bareInsertEnd(BareRound& r) {
    return r.end();
}

[[gnu::noinline]] Timing lifeCycleStatements(zq::db::Database& db, std::span<const Document> docs) {
    return postBare(db, docs, 0, kLifeCycleBlock);
}

// The statements the engine sends for one document of a batch, one by one
// as it sends them, with no client code above the statement layer: the
// savepoint of the posting run, the new version by its procedure, the
// header read into its dataset, the header's values written (returning what
// the database set), the posting procedure while the entry has no rows, the
// three rows inserted valid (returning their ids and state), the state read
// back, the savepoint released. Each statement is prepared once a round and
// its values bound as the engine binds them; a fetch reads the one row and
// no column value is looked at. Not a peer with a goal: beside the block
// above (the same work in one statement a document) it shows what the
// engine's separate statements cost the database by themselves, which no
// client code can go below while it sends them one by one.
const char* const kHeadRead =
    "SELECT HEAD_ID, KANDE_NR, VERSIOON, STATE, MADE_BY, MADE, KANDE_KUUP, DOK_KUUP, MAKSE_KUUP, DOK_TYYP, "
    "TEH_LIIK, DELETED_BY, DELETED, KANDE_SELGITUS, DOK_NR, PROJEKT_ID, VAL_KOOD, PVAL_KOOD, DOK_TEG_NR, "
    "DOK_TEG_NIMI, PART_NIMI, IMP_SESS_ID, EXT_DOK_ID, PARANDUS_KANDELE, PARANDATUD_KANDEGA, PARITOLU, "
    "TEHING_ID FROM KANDE_HEAD WHERE HEAD_ID = :HEAD_ID";
const char* const kHeadWrite =
    "UPDATE KANDE_HEAD SET KANDE_KUUP = :KANDE_KUUP, DOK_KUUP = :DOK_KUUP, DOK_TYYP = :DOK_TYYP, TEH_LIIK = "
    ":TEH_LIIK, KANDE_SELGITUS = :KANDE_SELGITUS, VAL_KOOD = :VAL_KOOD, PVAL_KOOD = :PVAL_KOOD, DOK_TEG_NR = "
    ":DOK_TEG_NR, PART_NIMI = :PART_NIMI WHERE HEAD_ID = :OLD_HEAD_ID RETURNING HEAD_ID, STATE, MADE, "
    "MADE_BY, "
    "PARANDATUD_KANDEGA";
const char* const kRowWrite =
    "INSERT INTO KANDE_READ (HEAD_ID, KONTO_NR, D_SUM, K_SUM, D_SUM_VAL, K_SUM_VAL, VAL_KOOD, PVAL_KOOD, "
    "REA_SELGITUS, OMA_RIIGI_KOOD) VALUES (:HEAD_ID, :KONTO_NR, :D_SUM, :K_SUM, :D_SUM_VAL, :K_SUM_VAL, "
    ":VAL_KOOD, :PVAL_KOOD, :REA_SELGITUS, :OMA_RIIGI_KOOD) RETURNING REA_ID, STATE, (SELECT "
    "D.DIM_FUNCTION_NAME FROM DIM_FUNCTION D WHERE D.DIM_FUNCTION_CODE = KANDE_READ.DIM_FUNCTION_CODE) AS "
    "DIM_FUNCTION_NAME";

class EngineStatements {
public:
    explicit EngineStatements(zq::db::Transaction& tr)
        : m_savepoint(tr, QStringLiteral("SAVEPOINT ZQ_BENCH_RUN"))
        , m_release(tr, QStringLiteral("RELEASE SAVEPOINT ZQ_BENCH_RUN ONLY"))
        , m_new(tr, QStringLiteral("SELECT HEAD_ID FROM UUS_KANNE(:KANDE_NR)"))
        , m_headRead(tr, QLatin1String(kHeadRead))
        , m_headWrite(tr, QLatin1String(kHeadWrite))
        , m_post(tr, QStringLiteral("EXECUTE PROCEDURE POST_KANNE(:HEAD_ID)"))
        , m_rowWrite(tr, QLatin1String(kRowWrite))
        , m_state(tr, QStringLiteral("SELECT HEAD_ID, STATE FROM KANDE_HEAD WHERE HEAD_ID = :HEAD_ID")) {}

    void post(const Document& d, const QString& partner) {
        m_savepoint.execute();
        const QVariant head = readOne(m_new, QStringLiteral("KANDE_NR"), 0);
        readOne(m_headRead, QStringLiteral("HEAD_ID"), head);
        const QString nr = QString::number(d.nr);
        const QString text = QStringLiteral("Arve ") + nr;
        m_headWrite.setParam(QStringLiteral("KANDE_KUUP"), kDay);
        m_headWrite.setParam(QStringLiteral("DOK_KUUP"), kDay);
        m_headWrite.setParam(QStringLiteral("DOK_TYYP"), QStringLiteral("MA"));
        m_headWrite.setParam(QStringLiteral("TEH_LIIK"), QStringLiteral("MYYK24"));
        m_headWrite.setParam(QStringLiteral("KANDE_SELGITUS"), QString(QStringLiteral("Müügiarve ") + nr));
        m_headWrite.setParam(QStringLiteral("VAL_KOOD"), QStringLiteral("EUR"));
        m_headWrite.setParam(QStringLiteral("PVAL_KOOD"), QStringLiteral("EUR"));
        m_headWrite.setParam(QStringLiteral("DOK_TEG_NR"), nr);
        m_headWrite.setParam(QStringLiteral("PART_NIMI"), partner);
        m_headWrite.setParam(QStringLiteral("OLD_HEAD_ID"), head);
        m_headWrite.execute();
        m_post.setParam(QStringLiteral("HEAD_ID"), head);
        m_post.execute();
        writeRow(head, kReceivable, d.grossCents(), true, text);
        writeRow(head, kRevenue, d.net * 100, false, text);
        writeRow(head, kVat, d.vatCents(), false, text);
        readOne(m_state, QStringLiteral("HEAD_ID"), head);
        m_release.execute();
    }

private:
    // Opens the statement, fetches its one row and closes it; the first
    // column's value (the new entry's id) is what the next statements bind.
    static QVariant readOne(zq::db::Query& q, const QString& param, const QVariant& value) {
        q.setParam(param, value);
        q.open();
        if (!q.next())
            throw EZQError(QStringLiteral("no row: ") + q.sql());
        const QVariant first = q.value(0);
        q.close();
        return first;
    }

    void writeRow(const QVariant& head, const char* account, qint64 cents, bool debit, const QString& text) {
        const QVariant amount = QVariant::fromValue(zq::Decimal(cents, 2));
        const QVariant none;
        m_rowWrite.setParam(QStringLiteral("HEAD_ID"), head);
        m_rowWrite.setParam(QStringLiteral("KONTO_NR"), QLatin1String(account));
        m_rowWrite.setParam(QStringLiteral("D_SUM"), debit ? amount : none);
        m_rowWrite.setParam(QStringLiteral("K_SUM"), debit ? none : amount);
        m_rowWrite.setParam(QStringLiteral("D_SUM_VAL"), debit ? amount : none);
        m_rowWrite.setParam(QStringLiteral("K_SUM_VAL"), debit ? none : amount);
        m_rowWrite.setParam(QStringLiteral("VAL_KOOD"), QStringLiteral("EUR"));
        m_rowWrite.setParam(QStringLiteral("PVAL_KOOD"), QStringLiteral("EUR"));
        m_rowWrite.setParam(QStringLiteral("REA_SELGITUS"), text);
        m_rowWrite.setParam(QStringLiteral("OMA_RIIGI_KOOD"), QStringLiteral("EE"));
        m_rowWrite.execute();
    }

    zq::db::Query m_savepoint, m_release, m_new, m_headRead, m_headWrite, m_post, m_rowWrite, m_state;
};

[[gnu::noinline]] Timing engineStatementsOneByOne(zq::db::Database& db, std::span<const Document> docs) {
    const double cpu0 = zq::bench::cpuSeconds();
    const double th0 = threadSeconds();
    QElapsedTimer t;
    t.start();
    zq::db::Transaction tr(db);
    tr.ensureStarted();
    {
        QString partners[1000];
        for (int p = 0; p < 1000; ++p)
            partners[p] = partnerName(p + 1);
        EngineStatements statements(tr);
        for (const Document& d : docs)
            statements.post(d, partners[d.partner - 1]);
    }
    tr.commit();
    return {t.nsecsElapsed() / 1e9, zq::bench::cpuSeconds() - cpu0, threadSeconds() - th0};
}

// Peer (a): the documents as a plain-text journal whose automated
// transaction splits the VAT off each sale; the tool's balance report is
// read back and checked like the databases.
QString journalText(std::span<const Document> docs, bool hledger) {
    QString text;
    const QString mult = hledger ? QStringLiteral("*") : QString();
    for (int rate : {24, 9}) {
        const QString r = QString::number(rate / 100.0, 'f', 2);
        text +=
            QStringLiteral("= ^Income:Sales%1\n    Liabilities:VAT  %2%3\n    Assets:Receivable  %2-%3\n\n")
                .arg(rate)
                .arg(mult, r);
    }
    for (const Document& d : docs)
        text += QStringLiteral(
                    "2026-07-10 %1\n    Assets:Receivable  %2.00 EUR\n    Income:Sales%3  -%2.00 EUR\n\n")
                    .arg(partnerName(d.partner))
                    .arg(d.net)
                    .arg(d.rate);
    return text;
}

bool runPeer(const QString& tool, const QString& journal, const Totals& expected, double ours) {
    QStringList args = {QStringLiteral("-f"), journal};
    if (tool == QLatin1String("hledger"))
        args << QStringLiteral("--auto");
    args << QStringLiteral("bal") << QStringLiteral("--flat") << QStringLiteral("--no-total");
    std::optional<zq::bench::ToolRun> run;
    try {
        run = zq::bench::runTool(tool, args);
    } catch (const EZQError& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return false;
    }
    if (!run) {
        std::printf("peer %s: not installed (Debian package %s), not compared\n", qPrintable(tool),
                    qPrintable(tool));
        return true;
    }
    const std::map<QString, QString> accounts = {
        {QStringLiteral("Assets:Receivable"), QLatin1String(kReceivable)},
        {QStringLiteral("Liabilities:VAT"), QLatin1String(kVat)}};
    Totals got;
    for (const auto& [account, amounts] : zq::bench::readToolBalances(run->output)) {
        for (const auto& [commodity, amount] : amounts) {
            const qint64 cents = amount.rescaled(2).mantissa();
            if (auto it = accounts.find(account); it != accounts.end())
                got[it->second] += cents;
            else if (account.startsWith(QLatin1String("Income:Sales")))
                got[QLatin1String(kRevenue)] += cents;
        }
    }
    if (got != expected) {
        std::fprintf(stderr, "%s totals %s, expected %s\n", qPrintable(tool), qPrintable(totalsText(got)),
                     qPrintable(totalsText(expected)));
        return false;
    }
    std::printf("peer %s --auto: %.3f s; ratio ours / %s %.2f (goal below 1)\n", qPrintable(tool),
                run->seconds, qPrintable(tool), ours / run->seconds);
    return true;
}

QString makeCompany(const QString& folder) {
    QDir().mkpath(folder);
    const zq::maindata::TDemoSetupResult r =
        zq::maindata::PrepareFirstStart(folder + QStringLiteral("/zqini.ini"));
    if (!r.created)
        throw EZQError(QStringLiteral("no demo company in ") + folder);
    const QString company = folder + QStringLiteral("/data/demo.fdb");
    zq::bench::switchForcedWritesOff(company);
    return folder + QStringLiteral("/zqini.ini");
}

// One side's totals of the entries it wrote after head id `after`, checked
// against the round's documents.
bool checkRound(zq::db::Database& db, int after, const Totals& expected, const char* side, int round) {
    if (const Totals got = readTotals(db, after); got != expected) {
        std::fprintf(stderr, "round %d: %s wrote %s, expected %s\n", round, side, qPrintable(totalsText(got)),
                     qPrintable(totalsText(expected)));
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const int count = argc > 1 ? std::max(1, std::atoi(argv[1])) : 2000;
    const int rounds = argc > 2 ? std::max(1, std::atoi(argv[2])) : 5;
    const int warmCount = std::max(1, count / 10);
    QTemporaryDir dir(QDir::currentPath() + QStringLiteral("/bench-posting-XXXXXX"));
    if (!dir.isValid()) {
        std::fprintf(stderr, "cannot make a folder here\n");
        return 2;
    }
    zq::bench::useScratchFolder(dir.path());
    try {
        const std::vector<Document> all = makeDocuments(warmCount + rounds * count);
        const std::span<const Document> allDocs(all);
        std::printf("bench_posting: %d rounds of %d sales documents (24 %% and 9 %% VAT, 1,000 partners) on "
                    "each side after a warm-up of %d\n",
                    rounds, count, warmCount);

        const QString oursIni = makeCompany(dir.filePath(QStringLiteral("ours")));
        qputenv("ZQ_INI", QFile::encodeName(oursIni));
        makeCompany(dir.filePath(QStringLiteral("bare")));
        makeCompany(dir.filePath(QStringLiteral("cycle")));
        makeCompany(dir.filePath(QStringLiteral("steps")));
        zq::db::Database oursDb = zq::db::Database::attach(
            zq::db::embeddedOwnerParams(dir.filePath(QStringLiteral("ours/data/demo.fdb"))));
        zq::db::Database bareDb = zq::db::Database::attach(
            zq::db::embeddedOwnerParams(dir.filePath(QStringLiteral("bare/data/demo.fdb"))));
        zq::db::Database cycleDb = zq::db::Database::attach(
            zq::db::embeddedOwnerParams(dir.filePath(QStringLiteral("cycle/data/demo.fdb"))));
        zq::db::Database stepsDb = zq::db::Database::attach(
            zq::db::embeddedOwnerParams(dir.filePath(QStringLiteral("steps/data/demo.fdb"))));
        EngineSide engine;

        // Round 0 is the warm-up, not counted.
        std::vector<double> cpuRatios, wallRatios, oursWall, oursCpu, bareCpu, cycleCpu, cycleRatios;
        std::vector<double> stepsCpu, stepsRatios;
        std::vector<double> resident;
        std::vector<Caches> cacheFill;
        std::vector<qint64> oursPages, barePages;
        double oursOthers = 0, bareOthers = 0;
        size_t at = 0;
        for (int round = 0; round <= rounds; ++round) {
            const std::span<const Document> docs =
                allDocs.subspan(at, size_t(round == 0 ? warmCount : count));
            at += docs.size();
            const Totals expected = expectedTotals(docs);
            const int oursBefore = maxHeadId(oursDb);
            const int bareBefore = maxHeadId(bareDb);
            const int cycleBefore = maxHeadId(cycleDb);
            const int stepsBefore = maxHeadId(stepsDb);
            const bool oursFirst = round % 2 == 1;
            // The engine and the bare insert take turns slice by slice
            // within the round, each in its one batch or transaction on its
            // own database, so that a burst of other work on the machine
            // falls on both alike instead of on the one side that ran then.
            QString memory;
            Timing o, b;
            BareRound bareRound(bareDb, kBareBlock, 1000000);
            zq::bench::resetPeakMb();
            if (oursFirst) {
                o += engine.postBegin();
                b += bareInsertBegin(bareRound);
            } else {
                b += bareInsertBegin(bareRound);
                o += engine.postBegin();
            }
            const size_t sliceCount = std::min<size_t>(kSlices, docs.size());
            for (size_t k = 0; k < sliceCount; ++k) {
                const size_t from = docs.size() * k / sliceCount;
                const std::span<const Document> slice =
                    docs.subspan(from, docs.size() * (k + 1) / sliceCount - from);
                if ((k % 2 == 0) == oursFirst) {
                    o += engine.postSlice(slice);
                    b += bareInsertSlice(bareRound, slice);
                } else {
                    b += bareInsertSlice(bareRound, slice);
                    o += engine.postSlice(slice);
                }
                // The peak resident memory at each quarter of the round.
                if ((k + 1) * 4 / sliceCount > k * 4 / sliceCount)
                    memory += QStringLiteral(" %1").arg(zq::bench::peakMb(), 0, 'f', 1);
            }
            if (oursFirst) {
                o += engine.postEnd();
                b += bareInsertEnd(bareRound);
            } else {
                b += bareInsertEnd(bareRound);
                o += engine.postEnd();
            }
            const Timing c = lifeCycleStatements(cycleDb, docs);
            const Timing e = engineStatementsOneByOne(stepsDb, docs);
            if (!checkRound(oursDb, oursBefore, expected, "the engine", round) ||
                !checkRound(bareDb, bareBefore, expected, "the bare insert", round) ||
                !checkRound(cycleDb, cycleBefore, expected, "the life cycle's statements", round) ||
                !checkRound(stepsDb, stepsBefore, expected, "the engine's statements one by one", round))
                return 1;
            if (round == 0) {
                std::printf(
                    "warm-up: %zu documents, engine %.3f s, bare insert %.3f s processor time; totals "
                    "agree\n",
                    docs.size(), o.cpu, b.cpu);
                continue;
            }
            oursWall.push_back(o.wall);
            oursCpu.push_back(o.cpu);
            bareCpu.push_back(b.cpu);
            cycleCpu.push_back(c.cpu);
            cycleRatios.push_back(c.cpu / b.cpu);
            stepsCpu.push_back(e.cpu);
            stepsRatios.push_back(e.cpu / b.cpu);
            cpuRatios.push_back(o.cpu / b.cpu);
            wallRatios.push_back(o.wall / b.wall);
            // Both clocks tick in steps: a difference below zero is none.
            oursOthers += std::max(0.0, o.cpu - o.thread);
            bareOthers += std::max(0.0, b.cpu - b.thread);
            oursPages.push_back(pageCache(oursDb).pages);
            barePages.push_back(pageCache(bareDb).pages);
            std::printf(
                "round %d (%s first): engine %.3f s, bare insert %.3f s processor time (clock %.3f / "
                "%.3f s): ratio %.2f; the life cycle's statements %.3f s (%.2fx the bare insert), one by one "
                "%.3f s (%.2fx); engine peak resident at each quarter (MB):%s\n",
                round, oursFirst ? "engine" : "bare insert", o.cpu, b.cpu, o.wall, b.wall, cpuRatios.back(),
                c.cpu, cycleRatios.back(), e.cpu, stepsRatios.back(), qPrintable(memory));
            resident.push_back(zq::bench::resetPeakMb());
            cacheFill.push_back(caches({&oursDb, &bareDb, &cycleDb, &stepsDb}));
            std::printf("  Firebird's memory used/allocated after the round: the engine's database %s, the "
                        "bare insert's %s, the life cycle's %s; the process %.1f MB resident; the page "
                        "caches hold %.1f MB\n",
                        qPrintable(firebirdMemory(oursDb)), qPrintable(firebirdMemory(bareDb)),
                        qPrintable(firebirdMemory(cycleDb)), resident.back(), cacheFill.back().filledMb);
        }
        const double oursMedian = zq::bench::median(oursCpu);
        const double bareMedian = zq::bench::median(bareCpu);
        const double ratio = zq::bench::median(cpuRatios);
        std::printf("engine (Konteeri, posted): median %.3f s processor time, %.0f documents/s\n", oursMedian,
                    count / oursMedian);
        std::printf("bare insert, one prepared statement: median %.3f s, %.0f documents/s\n", bareMedian,
                    count / bareMedian);
        std::printf("ratio ours / bare insert by the clock: median %.2f\n", zq::bench::median(wallRatios));
        std::printf("ratio ours / bare insert (processor time, the rounds' median) %.2f, from %.2f to %.2f "
                    "(goal at most 2, half the bare rate: %s)\n",
                    ratio, *std::min_element(cpuRatios.begin(), cpuRatios.end()),
                    *std::max_element(cpuRatios.begin(), cpuRatios.end()), ratio <= 2 ? "met" : "NOT met");
        // What moves the ratio over the rounds: every side writes the same
        // rows into a database of the same size, so a side whose time grows
        // faster than the others' with the database (or with anything it
        // keeps per document) shows here, apart from single slow rounds.
        std::printf("over the rounds (the median slope between every two rounds, per round): the engine "
                    "%+.1f %%, the bare insert %+.1f %%, the life cycle's statements %+.1f %%, one by one "
                    "%+.1f %%; the ratio %+.3f a round; the engine's and the bare insert's databases "
                    "%lld and %lld pages after round 1, %lld and %lld after round %d\n",
                    100 * trendPerRound(oursCpu), 100 * trendPerRound(bareCpu), 100 * trendPerRound(cycleCpu),
                    100 * trendPerRound(stepsCpu), trendPerRound(cpuRatios) * ratio, oursPages.front(),
                    barePages.front(), oursPages.back(), barePages.back(), rounds);
        std::printf("the process's other threads (the database engine's background work) took %.3f s of "
                    "processor time during the engine's rounds and %.3f s during the bare insert's, counted "
                    "in their processor time\n",
                    oursOthers, bareOthers);
        const double cycleRatio = zq::bench::median(cycleRatios);
        std::printf("the database's own work on the engine's life cycle (its statements in one block a "
                    "document, no client code): median %.3f s, %.2fx the bare insert; ours / it %.2f\n",
                    zq::bench::median(cycleCpu), cycleRatio, oursMedian / zq::bench::median(cycleCpu));
        const double stepsRatio = zq::bench::median(stepsRatios);
        std::printf("the same statements one by one as the engine sends them (prepared once, no client code "
                    "above the statement layer): median %.3f s, %.2fx the bare insert; ours / it %.2f; the "
                    "client work over them %.2fx the bare insert\n",
                    zq::bench::median(stepsCpu), stepsRatio, oursMedian / zq::bench::median(stepsCpu),
                    ratio - stepsRatio);
        if (ratio <= 2)
            std::printf("bound: the engine's own statements take %.2fx the bare insert; goal <= 2 met with "
                        "client work of %.2fx\n",
                        cycleRatio, ratio - cycleRatio);
        else
            std::printf(
                "bound: the engine's own statements take %.2fx the bare insert; goal <= 2 missed by "
                "client work of %.2fx (%s)\n",
                cycleRatio, ratio - cycleRatio,
                cycleRatio >= 2
                    ? "the statements alone miss it"
                    : qPrintable(QStringLiteral("at most %1x would meet it").arg(2 - cycleRatio, 0, 'f', 2)));
        // Memory: the resident growth over the rounds against what the
        // databases' page caches took in the same rounds; the caches stop
        // growing at their size.
        const double grew = resident.back() - resident.front();
        const double cacheGrew = cacheFill.back().filledMb - cacheFill.front().filledMb;
        std::printf("goal: memory flat over the run: %s (resident %.1f MB after round 1, %.1f MB after round "
                    "%d, %+.1f MB)\n",
                    grew <= 1.0 ? "met" : "MISSED", resident.front(), resident.back(), rounds, grew);
        std::printf("bound: the page caches of the four databases, %.1f MB (buffers x page size); the "
                    "pages they can hold (the smaller of a database's pages and its buffers) grew %+.1f MB "
                    "over the same rounds to %.1f MB (pages of buffers: %s); the growth beyond that %+.1f "
                    "MB; the caches stop growing at %.1f MB, %.1f MB more\n",
                    cacheFill.back().sizeMb, cacheGrew, cacheFill.back().filledMb,
                    qPrintable(cacheFill.back().pages), grew - cacheGrew, cacheFill.back().sizeMb,
                    cacheFill.back().sizeMb - cacheFill.back().filledMb);
        std::printf("totals agree to the cent in every round on all sides\n");

        // The tools read one round's documents; ours is the engine's median
        // round by the clock, as the tools are timed from start to end.
        const std::span<const Document> toolDocs = allDocs.subspan(size_t(warmCount), size_t(count));
        const Totals toolExpected = expectedTotals(toolDocs);
        bool ok = true;
        for (const QString& tool : {QStringLiteral("ledger"), QStringLiteral("hledger")}) {
            const QString path = dir.filePath(tool + QStringLiteral(".journal"));
            QFile f(path);
            if (!f.open(QIODevice::WriteOnly))
                return 2;
            f.write(journalText(toolDocs, tool == QLatin1String("hledger")).toUtf8());
            f.close();
            ok = runPeer(tool, path, toolExpected, zq::bench::median(oursWall)) && ok;
        }
        return ok ? 0 : 1;
    } catch (const EZQError& e) {
        std::fprintf(stderr, "bench_posting failed: %s\n", e.what());
        return 1;
    }
}
