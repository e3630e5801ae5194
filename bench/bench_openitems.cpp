// The sales ledger's partner level over a large journal: opening it with
// its currency totals (and the first partner's rows), against the bare
// Firebird GROUP BY of the same sums, and against the ledger command-line
// program (and hledger, when installed) balancing the same journal, written
// as a plain-text journal, by partner.
//
//   bench_openitems [rows]     (default 1,000,000 rows over 10,000 partners)
//
// Data: invoices and part payments on the receivables account 1200 of the
// demo company, every partner with its own sub-account, each invoice on an
// invoice reference of its own and every fourth partner with a second
// currency. In the plain-text journal each partner is the account
// Assets:1200:<sub-account>, ten rows a transaction as in the database.
// Every side must give the same partner rows (the tools the same balance of
// every partner in every currency), so a side that skips work fails instead
// of looking fast. Goals: the ledger within 1.5 times the bare GROUP BY, and
// at least 5 times faster than ledger. The multi-account sub-ledger's
// balancing by partner is printed beside them for information.

#include "bench/bench_support.h"
#include "bench/bench_support_window.h"
#include "core/db/query.h"
#include "core/db/transaction.h"
#include "core/util/error.h"
#include "core/util/scripted_user_dialogs.h"
#include "finance/subledger/myyres.h"
#include "finance/subledger/omreskmitukontot.h"
#include "ledger/maindata/zqmaindata.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <map>

using zq::util::EZQError;

namespace {

constexpr int kPartners = 10000;
constexpr int kFirstAllkonto = 100001;
const QDate kStart(2026, 1, 1);

// The i-th generated journal row; one header per ten rows, the rows
// copying its date and state.
struct GenRow {
    int head;
    QDate date;
    int allkonto;
    int arve;
    zq::Decimal debit, credit; // in the row's currency
    QString currency;
};

GenRow genRow(int i) {
    const int p = i % kPartners;
    const int n = i / kPartners; // the partner's n-th row
    // Even rows invoice, odd rows pay 60 % of the invoice before them.
    const bool invoice = n % 2 == 0;
    const zq::Decimal amount(100000 + (i % 977) * 100, 4);
    const zq::Decimal paid = invoice ? zq::Decimal() : zq::Decimal(amount.mantissa() * 6 / 10, 4);
    return {3000000 + i / 10,
            kStart.addDays((i / 10) % 360),
            kFirstAllkonto + p,
            1000000 + (i - (invoice ? 0 : kPartners)),
            invoice ? amount : zq::Decimal(),
            paid,
            p % 4 == 0 && n % 3 == 0 ? QStringLiteral("USD") : QStringLiteral("EUR")};
}

void fill(zq::db::Database& db, int rows) {
    zq::db::Transaction tr(db);
    tr.start();
    zq::db::Query ak(tr, QStringLiteral("INSERT INTO ALLKONTOD (KONTO_NR, ALLKONTO_NR, ALLKONTO_NIMI) VALUES "
                                        "('1200', :A, :N)"));
    for (int p = 0; p < kPartners; ++p) {
        ak.setParam(QStringLiteral("A"), kFirstAllkonto + p);
        ak.setParam(QStringLiteral("N"), QStringLiteral("Klient %1").arg(p, 5, 10, QLatin1Char('0')));
        ak.execute();
    }
    zq::db::Query head(
        tr, QStringLiteral("INSERT INTO KANDE_HEAD (HEAD_ID, KANDE_NR, VERSIOON, STATE, KANDE_KUUP, "
                           "DOK_KUUP, RES_KUUP, DOK_TYYP, VAL_KOOD, PVAL_KOOD, PARITOLU) VALUES (:H, "
                           ":H, 1, 0, :K, :K, :R, 'MA', 'EUR', 'EUR', 1)"));
    zq::db::Query row(
        tr, QStringLiteral("INSERT INTO KANDE_READ (REA_ID, HEAD_ID, KONTO_NR, ALLKONTO_NR, ARVE_ID, "
                           "D_SUM, K_SUM, D_SUM_VAL, K_SUM_VAL, VAL_KOOD, PVAL_KOOD) VALUES (:R, :H, "
                           "'1200', :A, :ARVE, :D, :KS, :DV, :KV, :V, 'EUR')"));
    for (int i = 0; i < rows; ++i) {
        const GenRow g = genRow(i);
        if (i % 10 == 0) {
            head.setParam(QStringLiteral("H"), g.head);
            head.setParam(QStringLiteral("K"), g.date);
            head.setParam(QStringLiteral("R"), g.date.addDays(14));
            head.execute();
        }
        row.setParam(QStringLiteral("R"), 3000000 + i);
        row.setParam(QStringLiteral("H"), g.head);
        row.setParam(QStringLiteral("A"), g.allkonto);
        row.setParam(QStringLiteral("ARVE"), g.arve);
        row.setParam(QStringLiteral("D"), g.debit.toVariant());
        row.setParam(QStringLiteral("KS"), g.credit.toVariant());
        row.setParam(QStringLiteral("DV"), g.debit.toVariant());
        row.setParam(QStringLiteral("KV"), g.credit.toVariant());
        row.setParam(QStringLiteral("V"), g.currency);
        row.execute();
    }
    tr.commit();
}

// The plan is given, so that the peer never walks an account index row by
// row for its grouping (a page read per row on a large journal): the rows
// found through the account index and sorted, whatever the optimizer would
// choose on the day.
const char* const kBare = "SELECT KANDE_READ.KONTO_NR, KANDE_READ.ALLKONTO_NR, KANDE_READ.VAL_KOOD, "
                          "SUM(KANDE_READ.K_SUM_VAL), SUM(KANDE_READ.D_SUM_VAL) FROM KANDE_READ "
                          "WHERE KANDE_READ.STATE = 0 AND KANDE_READ.KONTO_NR = '1200' GROUP BY 1, 2, 3 "
                          "PLAN SORT (KANDE_READ INDEX (IX_KANDE_READ_KONTO))";
// The partner level shows every partner's sub-account name, so the peer
// reads them too, the cheapest way the engine gives them: the account's
// names in one select.
const char* const kBareNames = "SELECT ALLKONTO_NR, ALLKONTO_NIMI FROM ALLKONTOD WHERE KONTO_NR = '1200'";

// The engine's own statements of one open of the ledger, on the bare API:
// its partner statement as it was built, the names' read of the account's
// span of sub-accounts, and the first partner's rows through the ledger's
// row procedure with the parameters it was read with. Gives the partner
// rows' count.
qint64 runLedgerStatements(zq::db::Database& db, zq::db::Transaction& tr,
                           const zq::subledger::TdmMyyRes& ledger, const QVariantMap& names) {
    const qint64 rows = zq::bench::bareRowCount(
        db, tr, zq::bench::withLiterals(ledger.PaisSql().join(QLatin1Char('\n')), ledger.PaisParams()));
    zq::bench::bareRowCount(
        db, tr,
        zq::bench::withLiterals(QStringLiteral("SELECT ALLKONTO_NR, ALLKONTO_NIMI FROM ALLKONTOD WHERE "
                                               "KONTO_NR = :KONTO AND ALLKONTO_NR BETWEEN :AK_ALG AND "
                                               ":AK_LOPP"),
                                names));
    zq::bench::bareRowCount(
        db, tr,
        zq::bench::withLiterals(
            QStringLiteral("SELECT KUUP, KANDE_NR, DOK_TYYP, DOK_NR, DOK_TEG_NR, DOK_SUMMA, KATTEKS, "
                           "ARVE_SALDO, MAKSE_SALDO, ARVE_ID, PROJEKT_ID, REA_SELGITUS, HEAD_ID, REA_TYYP, "
                           "MAKSE_KUUP, RES_KUUP, REA_ID FROM MYYGIRES_READ_2(:P_KUUP_ALG, :P_KUUP_LOPP, "
                           ":P_KONTO_NR, :P_ALLKONTO_NR, :P_REF_ID, :P_VAL_KOOD, :VOLA_VALIK, "
                           ":P_REF_ALATES, :P_REF_KUNI, :P_VAL_ALATES, :P_VAL_KUNI, :P_REF_ERALDI, "
                           ":P_VAL_ERALDI, :P_LEPING_ID, :P_LEPING_ERALDI)"),
            ledger.ReadParams()));
    return rows;
}

// Partner (sub-account) -> currency -> balance (debit minus credit).
using Balances = std::map<int, std::map<QString, zq::Decimal>>;

// The same rows as a plain-text journal: a transaction per header, its
// rows on the partners' accounts and the counter-posting left for the tool
// to balance in every currency.
void writeJournal(const QString& path, int rows) {
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        throw EZQError(QStringLiteral("cannot write ") + path);
    QByteArray text;
    for (int i = 0; i < rows; ++i) {
        const GenRow g = genRow(i);
        if (i % 10 == 0)
            text += (g.date.toString(Qt::ISODate) + QStringLiteral(" Kanne %1\n").arg(g.head)).toLatin1();
        text += QStringLiteral("    Assets:1200:%1  %2 %3\n")
                    .arg(g.allkonto)
                    .arg((g.debit - g.credit).toString(), g.currency)
                    .toLatin1();
        if (i % 10 == 9 || i + 1 == rows)
            text += "    Equity:Counter\n\n";
        if (text.size() > (1 << 22)) {
            f.write(text);
            text.clear();
        }
    }
    if (f.write(text) != text.size() || !f.flush())
        throw EZQError(QStringLiteral("cannot write ") + path);
}

// Times one run of the tool balancing the partners' accounts of the
// journal; -1 when it is not installed. Throws when it fails or gives other
// balances than ours.
double runPeer(const QString& tool, const QString& journal, const Balances& ours) {
    const QStringList args = {QStringLiteral("-f"),     journal,
                              QStringLiteral("bal"),    QStringLiteral("^Assets:1200:"),
                              QStringLiteral("--flat"), QStringLiteral("--no-total")};
    const std::optional<zq::bench::ToolRun> run = zq::bench::runTool(tool, args);
    if (!run) {
        std::printf("%s: not installed (Debian package %s), not compared\n", qPrintable(tool),
                    qPrintable(tool));
        return -1;
    }
    Balances got;
    for (const auto& [account, amounts] : zq::bench::readToolBalances(run->output))
        for (const auto& [currency, amount] : amounts)
            if (!amount.isZero())
                got[account.section(u':', -1).toInt()][currency] = amount;
    if (got != ours) {
        int differ = 0;
        for (const auto& [partner, amounts] : ours)
            if (auto it = got.find(partner); it == got.end() || it->second != amounts)
                ++differ;
        throw EZQError(QStringLiteral("%1 gave %2 partners, ours %3; %4 of ours differ")
                           .arg(tool)
                           .arg(got.size())
                           .arg(ours.size())
                           .arg(differ));
    }
    return run->seconds;
}

// The generated partners' balances as the sales ledger opens them (zero
// balances left out, as the tools leave them out); the demo company's own
// partners on 1200 are not in the journal.
Balances ledgerBalances(zq::subledger::TdmMyyRes& ledger) {
    ledger.BuildSql();
    if (!ledger.OpenData(false))
        throw EZQError(QStringLiteral("the ledger is empty"));
    Balances b;
    for (const zq::subledger::OMResPaisRida& r : ledger.Pais())
        if (r.P_ALLKONTO_NR && *r.P_ALLKONTO_NR >= kFirstAllkonto &&
            *r.P_ALLKONTO_NR < kFirstAllkonto + kPartners && r.VOLG && !r.VOLG->isZero())
            b[*r.P_ALLKONTO_NR][r.P_VAL_KOOD] = *r.VOLG;
    ledger.CloseData();
    if (b.size() != size_t(kPartners))
        throw EZQError(
            QStringLiteral("the ledger gave balances of %1 partners, not %2").arg(b.size()).arg(kPartners));
    return b;
}

// ledger three times (the goal's peer), hledger once for information, each
// when it is installed; prints each one's median against ours.
void compareWithTools(const QString& journal, const Balances& ours, double oursSeconds,
                      double engineSeconds) {
    for (const QString& tool : {QStringLiteral("ledger"), QStringLiteral("hledger")}) {
        const bool goal = tool == QLatin1String("ledger");
        std::vector<double> runs;
        for (int round = 0; round < (goal ? 3 : 1); ++round) {
            const double s = runPeer(tool, journal, ours);
            if (s < 0)
                break;
            runs.push_back(s);
        }
        // A missing peer leaves the goal unmeasured, which the run says; it is
        // no failed check (the smoke run goes without the peers' packages).
        if (runs.empty() && goal)
            std::printf("the goal's peer ledger is not installed (scripts/bench.sh installs it): the "
                        "goal \u2265 5 is not measured\n");
        if (runs.empty())
            continue;
        const double peer = zq::bench::median(runs);
        std::printf("%s: %.3f s; ours %.3f s; %.1f times faster %s\n", qPrintable(tool), peer, oursSeconds,
                    peer / oursSeconds, goal ? "(goal \u2265 5)" : "(for information)");
        // No open of the level is faster than the engine's own statements
        // of it: their time bounds the factor.
        if (goal)
            std::printf("bound: %s takes %.1f x the ledger's own statements on the bare API (%.3f s), so no "
                        "open reaches more; goal \u2265 5 %s\n",
                        qPrintable(tool), peer / engineSeconds, engineSeconds,
                        peer / oursSeconds >= 5 ? "met"
                                                : (peer / engineSeconds < 5 ? "missed: bounded by the engine"
                                                                            : "missed by client work"));
    }
    std::printf("the balances of all %zu partners agree with every tool that ran\n", ours.size());
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const int rows = argc > 1 ? std::max(kPartners, std::atoi(argv[1])) : 1000000;
    QTemporaryDir dir(QDir::currentPath() + QStringLiteral("/bench-openitems-XXXXXX"));
    if (!dir.isValid()) {
        std::fprintf(stderr, "cannot make a folder here\n");
        return 2;
    }
    try {
        zq::bench::useScratchFolder(dir.path());
        QString centralPath;
        const QString ini = zq::bench::makeDemoCompany(dir.filePath(QStringLiteral("co")), &centralPath);
        qputenv("ZQ_INI", QFile::encodeName(ini));
        zq::db::Database central = zq::db::Database::attach(zq::db::embeddedOwnerParams(centralPath));
        zq::db::Database company = zq::db::Database::attach(
            zq::db::embeddedOwnerParams(dir.filePath(QStringLiteral("co/data/demo.fdb"))));
        std::printf("bench_openitems: %d journal rows on 1200 over %d partners\n", rows, kPartners);
        QElapsedTimer fillTime;
        fillTime.start();
        fill(company, rows);
        std::printf("filled in %.1f s\n", zq::bench::seconds(fillTime));

        zq::util::ScriptedUserDialogs dialogs;
        zq::util::UserDialogsScope scope(dialogs);
        zq::ledger::TdmZQMainData dm(nullptr, zq::ledger::TZQProgram::Finance);
        if (dm.Login(QStringLiteral("demo"), QString(), QString()) != zq::maindata::LoginResult::Ok)
            throw EZQError(QStringLiteral("login failed"));
        dm.OpenFirma(QStringLiteral("DEMO"), QString(), QString(), QString());

        zq::subledger::TdmMyyRes ledger(dm);
        ledger.KontoAlg = QStringLiteral("1200");
        ledger.ValEraldi = true;
        ledger.Sorteeri = 1;
        qint64 bareRows = 0, bareNames = 0;
        size_t oursRows = 0;
        // The span of sub-account numbers the partner level shows: the
        // ledger reads its names over it.
        QVariantMap nameSpan{{QStringLiteral("KONTO"), QStringLiteral("1200")}};
        std::vector<double> groupByOnly;
        // The peer: the GROUP BY, then the names; the GROUP BY's own time
        // goes to groupTimes where one is given.
        const auto peer = [&](std::vector<double>* groupTimes) {
            zq::db::Transaction tr(company, zq::db::TransactionOptions::readCommittedReadOnly());
            tr.start();
            QElapsedTimer t;
            t.start();
            bareRows = zq::bench::bareRowCount(company, tr, kBare);
            if (groupTimes)
                groupTimes->push_back(zq::bench::seconds(t));
            bareNames = zq::bench::bareRowCount(company, tr, kBareNames);
            const double s = zq::bench::seconds(t);
            tr.commit();
            return s;
        };
        const zq::bench::RoundMedians m = zq::bench::alternateRounds(
            3, [&] { return peer(&groupByOnly); },
            [&] {
                QElapsedTimer t;
                t.start();
                ledger.BuildSql();
                if (!ledger.OpenData(false))
                    throw EZQError(QStringLiteral("the ledger is empty"));
                oursRows = ledger.Pais().size();
                const double s = zq::bench::seconds(t);
                int low = INT_MAX, high = INT_MIN;
                for (const zq::subledger::OMResPaisRida& r : ledger.Pais())
                    if (r.P_ALLKONTO_NR) {
                        low = std::min(low, *r.P_ALLKONTO_NR);
                        high = std::max(high, *r.P_ALLKONTO_NR);
                    }
                nameSpan.insert(QStringLiteral("AK_ALG"), low);
                nameSpan.insert(QStringLiteral("AK_LOPP"), high);
                ledger.CloseData();
                return s;
            },
            [&] {
                if (qint64(oursRows) != bareRows)
                    throw EZQError(QStringLiteral("the ledger gave %1 partner rows, the baseline %2")
                                       .arg(oursRows)
                                       .arg(bareRows));
                if (bareNames < kPartners)
                    throw EZQError(QStringLiteral("the bare names' read gave %1 names").arg(bareNames));
            });
        groupByOnly.erase(groupByOnly.begin()); // the warm-up
        const double groupBy = zq::bench::median(groupByOnly);
        std::printf(
            "sales ledger partner level with totals (%zu rows): %.3f s; bare GROUP BY and the names: %.3f s; "
            "ratio %.2f (goal 1.5)\n",
            oursRows, m.ours, m.bare, m.ours / m.bare);
        std::printf("  the bare GROUP BY alone (the names left out): %.3f s; ratio %.2f (for information)\n",
                    groupBy, m.ours / groupBy);

        // The bound: the ledger's own statements on the bare API against the
        // same peer.
        qint64 engineRows = 0;
        const zq::bench::RoundMedians e = zq::bench::alternateRounds(
            3, [&] { return peer(nullptr); },
            [&] {
                zq::db::Transaction tr(company, zq::db::TransactionOptions::readCommittedReadOnly());
                tr.start();
                QElapsedTimer t;
                t.start();
                engineRows = runLedgerStatements(company, tr, ledger, nameSpan);
                const double s = zq::bench::seconds(t);
                tr.commit();
                return s;
            },
            [&] {
                if (engineRows != bareRows)
                    throw EZQError(
                        QStringLiteral("the ledger's statements gave %1 partner rows, the baseline %2")
                            .arg(engineRows)
                            .arg(bareRows));
            });
        std::printf("the ledger's own statements on the bare API (partner rows, names, the first partner's "
                    "rows): %.3f s against the peer's %.3f s\n",
                    e.ours, e.bare);
        std::printf("bound: the engine's own statements take %.2f x the peer; goal <= 1.5 %s, client work "
                    "%.2f x\n",
                    e.ours / e.bare, m.ours / m.bare <= 1.5 ? "met" : "missed",
                    m.ours / m.bare - e.ours / e.bare);

        // The goal's peer: ledger (and hledger) balancing the same journal
        // by partner, each run timed from its process's start to its end.
        const Balances ours = ledgerBalances(ledger);
        const QString journal = dir.filePath(QStringLiteral("openitems.journal"));
        writeJournal(journal, rows);
        compareWithTools(journal, ours, m.ours, e.ours);

        // For information: the multi-account sub-ledger's balancing by partner.
        std::vector<double> landed;
        size_t landedRows = 0;
        for (int round = 0; round < 2; ++round) {
            zq::subledger::TdmOMReskMitukontot mk(company, &central, QStringLiteral("EE"));
            mk.SetParams(QStringLiteral("1200"), QString(), QString(), QString(), QString(),
                         QStringLiteral("31.12.2026"), 1, 1, 0, 0, QStringLiteral("15,39"), QString(), false);
            QElapsedTimer t;
            t.start();
            mk.BuildPaisSql();
            landed.push_back(zq::bench::seconds(t));
            landedRows = mk.Pais().size();
        }
        if (landedRows != oursRows) {
            std::fprintf(stderr, "the multi-account sub-ledger gave %zu rows, the ledger %zu\n", landedRows,
                         oursRows);
            return 1;
        }
        std::printf(
            "multi-account sub-ledger by partner (%zu rows): %.3f s; %.1f times ours (for information)\n",
            landedRows, zq::bench::median(landed), zq::bench::median(landed) / m.ours);
    } catch (const EZQError& e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.message()));
        return 1;
    }
    return 0;
}
