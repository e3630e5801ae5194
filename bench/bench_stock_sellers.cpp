// Ten sellers at once: each confirms sales documents over the same five
// items of one warehouse, on a Firebird server, every document in its own
// transaction as the stock engine confirms it (read committed, waiting up to
// ten seconds for a locked row; the confirm's procedure made again from its
// savepoint when it met another seller's commit). The peer is the same
// confirms made one user at a time, where no confirm ever meets another:
// the ratio is the sellers' time over the peer's, and the refused share is
// printed beside its goal (under 1 %).
//
//   bench_stock_sellers [documents per seller] [rounds]   (default 60 and 3)
//
// The server is the private test server when ZQ_TEST_FB_* name one (run
// under scripts/with-fbserver.sh), else one this benchmark starts and stops
// itself with scripts/fbserver.sh. Each document has three rows on three of
// the five items, in an order of its own; the items were received once, so
// no sale falls short. The sides take turns, a round each. Checked after
// the rounds: no document number twice, and per item the stock is what was
// received less what the confirmed documents sold, counted here, and equal
// to the sum of the warehouse's valid rows. A wrong figure is exit code 1.

#include "bench/bench_support.h"
#include "core/db/database.h"
#include "core/db/query.h"
#include "core/db/schema.h"
#include "core/db/transaction.h"
#include "core/util/error.h"
#include "tests/support/db_fixture.h"
#include "tests/support/shop_sales.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QUuid>

#include <algorithm>
#include <array>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

using zq::util::EZQError;

namespace {

constexpr int kSellers = 10;
constexpr int kReceived = 1000000;
constexpr double kGoalRefusedPercent = 1.0;

// A private server of this run, started with the project's script and
// stopped when the run ends.
class OwnServer {
public:
    explicit OwnServer(const QString& folder)
        : m_folder(folder) {
        if (run(QStringLiteral("start")) != 0)
            throw EZQError(QStringLiteral("the private Firebird server did not start"));
        QFile env(folder + QStringLiteral("/server.env"));
        if (!env.open(QIODevice::ReadOnly))
            throw EZQError(QStringLiteral("no server.env of the private server"));
        for (const QByteArray& line : env.readAll().split('\n')) {
            const qsizetype eq = line.indexOf('=');
            if (eq > 0 && line.startsWith("ZQ_TEST_FB_"))
                qputenv(line.left(eq).constData(), line.mid(eq + 1));
        }
    }
    ~OwnServer() { run(QStringLiteral("stop")); }
    OwnServer(const OwnServer&) = delete;
    OwnServer& operator=(const OwnServer&) = delete;

private:
    int run(const QString& what) {
        QProcess p;
        p.setProcessChannelMode(QProcess::ForwardedChannels);
        p.start(QStringLiteral(ZQ_BENCH_SOURCE_DIR "/scripts/fbserver.sh"), {what, m_folder});
        if (!p.waitForFinished(120000))
            return -1;
        return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    }
    QString m_folder;
};

zq::db::Database attach(const zq::test::TestServer& s, const QString& file, bool owner) {
    zq::db::ConnectionParams p;
    p.database = s.connectionString(file);
    p.user = owner ? s.user : s.user2;
    p.password = owner ? s.password : s.password2;
    if (!owner)
        p.role = QStringLiteral("ACCOUNTANT");
    return zq::db::Database::attach(p);
}

QVariant one(zq::db::Transaction& tr, const QString& sql) {
    zq::db::Query q(tr, sql);
    q.open();
    return q.next() ? q.value(0) : QVariant();
}

struct Tally {
    std::mutex mutex;
    int confirmed = 0;
    int refused = 0;
    std::array<qint64, zq::test::kShopItems + 1> sold{};
    QStringList refusals;
};

// One sale made and confirmed as the stock engine does it; false when the
// confirm was refused (its document is then not there).
bool sell(zq::db::Database& db, int seller, int document, Tally& tally) {
    const auto rows = zq::test::shopSaleRows(seller, document);
    try {
        zq::db::Transaction tr(db, zq::test::kShopConfirm);
        zq::test::makeShopSale(tr, rows);
        tr.commit();
    } catch (const EZQError& e) {
        std::lock_guard lock(tally.mutex);
        ++tally.refused;
        if (tally.refusals.size() < 5)
            tally.refusals << e.message() + QStringLiteral(" (") + e.detail().section(u'\n', 0, 0) + u')';
        return false;
    }
    std::lock_guard lock(tally.mutex);
    ++tally.confirmed;
    for (const auto& [item, quantity] : rows)
        tally.sold[size_t(item)] += quantity;
    return true;
}

// The sellers of a round: each on its own attachment and thread, the
// documents numbered from `first` on so that the rounds' rows differ.
double sellersAtOnce(const zq::test::TestServer& s, const QString& file, int documents, int first,
                     Tally& tally) {
    std::vector<zq::db::Database> attachments;
    for (int i = 0; i < kSellers; ++i)
        attachments.push_back(attach(s, file, false));
    std::atomic<bool> go{false};
    std::vector<std::thread> sellers;
    QElapsedTimer timer;
    for (int i = 0; i < kSellers; ++i)
        sellers.emplace_back([&, i] {
            while (!go)
                std::this_thread::yield();
            for (int d = 0; d < documents; ++d)
                sell(attachments[size_t(i)], i, first + d, tally);
        });
    timer.start();
    go = true;
    for (std::thread& t : sellers)
        t.join();
    return double(timer.nsecsElapsed()) / 1e9;
}

// The same confirms by one user, one after another.
double oneAtATime(const zq::test::TestServer& s, const QString& file, int documents, int first,
                  Tally& tally) {
    zq::db::Database db = attach(s, file, false);
    QElapsedTimer timer;
    timer.start();
    for (int i = 0; i < kSellers; ++i)
        for (int d = 0; d < documents; ++d)
            sell(db, i, first + d, tally);
    return double(timer.nsecsElapsed()) / 1e9;
}

void prepare(zq::db::Database& owner, const zq::test::TestServer& s) {
    zq::bench::executeCommitted(owner, QStringLiteral("GRANT ACCOUNTANT TO %1").arg(s.user2));
    for (const QString& statement : zq::test::shopItemsReceived(kReceived))
        zq::bench::executeCommitted(owner, statement);
}

// The figures the run must leave; false (after a message) when one is wrong.
bool check(zq::db::Database& owner, const Tally& sellers, const Tally& peer) {
    zq::db::Transaction tr(owner, zq::db::TransactionOptions::readCommittedReadOnly());
    bool ok = true;
    const int confirmed = sellers.confirmed + peer.confirmed;
    const QString numbers =
        one(tr, QStringLiteral("SELECT COUNT(*) || '/' || COUNT(DISTINCT DOK_NR) FROM L_DOK_HEAD WHERE "
                               "DOK_TYYP_KOOD = 'LK' AND STATE = 0"))
            .toString();
    if (numbers != QStringLiteral("%1/%1").arg(confirmed)) {
        std::printf("WRONG: %d documents confirmed, documents/numbers in the database %s\n", confirmed,
                    qPrintable(numbers));
        ok = false;
    }
    for (int i = 1; i <= zq::test::kShopItems; ++i) {
        const qint64 expected = kReceived - sellers.sold[size_t(i)] - peer.sold[size_t(i)];
        const qint64 stock =
            one(tr, QStringLiteral("SELECT CAST(KOGUS AS BIGINT) FROM L_LAOSEIS WHERE ART_ID = 'LOAD%1' AND "
                                   "LADU_ID = 1")
                        .arg(i))
                .toLongLong();
        const qint64 rows =
            one(tr, QStringLiteral(
                        "SELECT CAST(SUM(IIF(SIHT_LADU = 1, KOGUS, 0) - IIF(LAHTE_LADU = 1, KOGUS, 0)) AS "
                        "BIGINT) FROM L_DOK_READ WHERE ART_ID = 'LOAD%1' AND STATE = 0 AND MUUDAB_LADU = 1")
                        .arg(i))
                .toLongLong();
        if (stock != expected || rows != expected) {
            std::printf("WRONG: LOAD%d stock %lld, its valid rows %lld, received less sold %lld\n", i,
                        static_cast<long long>(stock), static_cast<long long>(rows),
                        static_cast<long long>(expected));
            ok = false;
        }
    }
    return ok;
}

int runBench(int documents, int rounds) {
    std::unique_ptr<QTemporaryDir> folder = zq::bench::makeRunFolder(QDir::tempPath(), "stock_sellers");
    if (!folder)
        return 1;
    std::unique_ptr<OwnServer> own;
    if (!zq::test::testServer()) {
        std::printf("starting a private Firebird server\n");
        own = std::make_unique<OwnServer>(folder->filePath(QStringLiteral("fbserver")));
    }
    const zq::test::TestServer s = *zq::test::testServer();
    const QString file =
        QStringLiteral("sellers_%1.fdb").arg(QUuid::createUuid().toString(QUuid::Id128).left(10));
    zq::db::ConnectionParams p;
    p.database = s.connectionString(file);
    p.user = s.user;
    p.password = s.password;
    zq::db::Database owner =
        zq::db::SchemaRunner::fromFolders({zq::db::schemaRoot() + QStringLiteral("/company")})
            .createDatabase(p);
    prepare(owner, s);
    std::printf("%d sellers at once against one user at a time, %d documents each a round, %d rounds\n",
                kSellers, documents, rounds);
    Tally sellers, peer;
    std::vector<double> ours, theirs;
    int first = 0;
    for (int r = 0; r < rounds; ++r) {
        ours.push_back(sellersAtOnce(s, file, documents, first, sellers));
        theirs.push_back(oneAtATime(s, file, documents, first + documents, peer));
        first += 2 * documents;
        std::printf("round %d: sellers at once %.2f s, one at a time %.2f s\n", r + 1, ours.back(),
                    theirs.back());
    }
    const bool ok = check(owner, sellers, peer);
    owner.drop();
    const int attempts = sellers.confirmed + sellers.refused;
    const double share = attempts ? 100.0 * sellers.refused / attempts : 0.0;
    std::printf(
        "refused: %d of %d confirms of the sellers at once (%.2f %%), goal under %.0f %%; one at a time: %d "
        "refused\n",
        sellers.refused, attempts, share, kGoalRefusedPercent, peer.refused);
    for (const QString& text : sellers.refusals)
        std::printf("  refusal: %s\n", qPrintable(text));
    zq::bench::reportGoal(share < kGoalRefusedPercent, "under 1 % of the sellers' confirms refused");
    const double at = zq::bench::median(ours), alone = zq::bench::median(theirs);
    std::printf("sellers at once: %.2f s (median), one user at a time: %.2f s, ratio %.2f\n", at, alone,
                alone > 0 ? at / alone : 0.0);
    return ok && peer.refused == 0 ? 0 : 1;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const int documents = argc > 1 ? std::max(1, std::atoi(argv[1])) : 60;
    const int rounds = argc > 2 ? std::max(1, std::atoi(argv[2])) : 3;
    try {
        return runBench(documents, rounds);
    } catch (const EZQError& e) {
        std::fprintf(stderr, "bench_stock_sellers: %s\n%s\n", qPrintable(e.message()),
                     qPrintable(e.detail()));
        return 1;
    }
}
