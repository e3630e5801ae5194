// The payables report "Tarnijatele võlad ja ettemaksud" over a large
// journal: grouped by sub-account, ageing break days -3,0,7,21, with the
// amounts in payment orders, from the window's RunReport to its totals,
// against the bare report statement fetched whole plus the same grouping and
// ageing in plain C++.
//
//   bench_debts_report [rows] [rounds]   (default 1,000,000 rows over 10,000
//                                        partners, 3 rounds after a warm-up)
//
// Data: invoices (credit) and part payments (debit) on the payables account
// 2000 of the demo company, every partner on its own sub-account and each
// invoice on a reference of its own, every seventh reference overpaid (a
// prepayment), due dates spread over the year so that every ageing column
// gets amounts. Both sides must give the same totals per currency and
// column. Goal: the report within 1.5 times the bare side.

#include "bench/bench_support.h"
#include "bench/bench_support_window.h"
#include "core/db/memdataset.h"
#include "core/db/query.h"
#include "core/db/transaction.h"
#include "core/util/error.h"
#include "finance/statements/dmdebkredvolg.h"
#include "finance/statements_ui/fmdebkredvolgetteearu.h"
#include "ui/framework/window_services.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <array>
#include <cstdio>
#include <map>

using zq::Decimal;
using zq::util::EZQError;

namespace {

// The partner count is also the stride of the generated data: a payment lies this many rows after
// the invoice it refers to. It is the smallest row count main accepts as well, so every partner
// gets at least one invoice.
constexpr int kPartners = 10000;
constexpr int kFirstAllkonto = 200001;
const QDate kStart(2026, 1, 1);
// Ageing counts days back from this date. The report parameters, the bare statement's P_KUUP and
// the bare side's day count all take it from here, as the two sides would otherwise age the same
// debt differently.
const QDate kReportDate(2026, 12, 31);

// Writes the sub-accounts first, then one entry head with a single row for each i, all in one
// transaction. Everything is derived from i, so a given row count always produces the same
// journal.
void fill(zq::db::Database& db, int rows) {
    zq::db::Transaction tr(db);
    tr.start();
    zq::db::Query ak(tr, QStringLiteral("INSERT INTO ALLKONTOD (KONTO_NR, ALLKONTO_NR, ALLKONTO_NIMI) VALUES "
                                        "('2000', :A, :N)"));
    for (int p = 0; p < kPartners; ++p) {
        ak.setParam(QStringLiteral("A"), kFirstAllkonto + p);
        ak.setParam(QStringLiteral("N"), QStringLiteral("Tarnija %1").arg(p, 5, 10, QLatin1Char('0')));
        ak.execute();
    }
    zq::db::Query head(
        tr, QStringLiteral("INSERT INTO KANDE_HEAD (HEAD_ID, KANDE_NR, VERSIOON, STATE, KANDE_KUUP, "
                           "DOK_KUUP, RES_KUUP, DOK_TYYP, DOK_TEG_NR, VAL_KOOD, PVAL_KOOD, PARITOLU) "
                           "VALUES (:H, :H, 1, 0, :K, :K, :R, 'OA', :T, 'EUR', 'EUR', 1)"));
    zq::db::Query row(
        tr, QStringLiteral("INSERT INTO KANDE_READ (REA_ID, HEAD_ID, KONTO_NR, ALLKONTO_NR, ARVE_ID, "
                           "D_SUM, K_SUM, D_SUM_VAL, K_SUM_VAL, VAL_KOOD, PVAL_KOOD) VALUES (:R, :H, "
                           "'2000', :A, :ARVE, :D, :KS, :D, :KS, :V, 'EUR')"));
    for (int i = 0; i < rows; ++i) {
        // Rows come in blocks of one per partner, and the blocks alternate: even n holds invoices,
        // odd n payments. Row 10,003 has p = 3 and n = 1, so it is a payment of partner 3. A last
        // block of invoices with no block after it stays unpaid.
        const int p = i % kPartners;
        const int n = i / kPartners;
        const bool invoice = n % 2 == 0;
        const int headId = 5000000 + i;
        // Ten consecutive rows share a date, and the dates start again after 3,600 rows, running
        // from 1 January to 26 December 2026.
        const QDate date = kStart.addDays((i / 10) % 360);
        head.setParam(QStringLiteral("H"), headId);
        head.setParam(QStringLiteral("K"), date);
        // Invoices fall due 5 to 44 days after their date, so the latest ones are not yet due on
        // the report date and also reach the columns before the due date. A payment carries its
        // own date.
        head.setParam(QStringLiteral("R"), date.addDays(invoice ? 5 + i % 40 : 0));
        head.setParam(QStringLiteral("T"), QStringLiteral("OA-%1").arg(i));
        head.execute();
        // The mantissa has four decimal places, so amounts run from 10.0000 to 19.7600. It is a
        // multiple of 100, which keeps the divisions by 10 below exact.
        const Decimal amount(100000 + (i % 977) * 100, 4);
        // A payment steps back one block to take the reference of its partner's invoice: row
        // 10,003 gets 2000003, the same as invoice row 3. The partner is the same too, because the
        // step is exactly kPartners.
        const int arve = 2000000 + (i - (invoice ? 0 : kPartners));
        // Payments cover 60 %; every seventh reference is overpaid.
        const Decimal paid = invoice           ? Decimal()
                             : (arve % 7 == 0) ? Decimal(amount.mantissa() * 12 / 10, 4)
                                               : Decimal(amount.mantissa() * 6 / 10, 4);
        row.setParam(QStringLiteral("R"), 5000000 + i);
        row.setParam(QStringLiteral("H"), headId);
        row.setParam(QStringLiteral("A"), kFirstAllkonto + p);
        row.setParam(QStringLiteral("ARVE"), arve);
        row.setParam(QStringLiteral("D"), paid.toVariant());
        row.setParam(QStringLiteral("KS"), (invoice ? amount : Decimal()).toVariant());
        // The currency depends on the partner alone, so an invoice and its payment always share
        // it. Every fourth partner is in USD. D and KS each fill both the base and the currency
        // column, so amounts are equal in the two even there.
        row.setParam(QStringLiteral("V"), p % 4 == 0 ? QStringLiteral("USD") : QStringLiteral("EUR"));
        row.execute();
    }
    tr.commit();
}

// Per currency: balance, then the nine ageing columns.
using Totals = std::map<QString, std::array<Decimal, 10>>;

zq::finance::DebKredVolgParams reportParams() {
    zq::finance::DebKredVolgParams p;
    p.paramSetName = QStringLiteral("KRE_VOLG_ETTE_ARU");
    p.grupeeri = 1;
    p.lopuKuupaev = kReportDate;
    p.murdepaevad = QStringLiteral("-3,0,7,21");
    return p;
}

// The bare side: the report's own statement read with the plain query
// API, then heads, ageing and totals in plain C++ with cent integers.
Totals bare(zq::db::Database& db, const QString& sql, const zq::finance::AgeingLayout& layout) {
    zq::db::Transaction tr(db, zq::db::TransactionOptions::readCommittedNoWait());
    tr.start();
    zq::db::Query q(tr, sql);
    q.setParam(QStringLiteral("ALLKONTO_NR"), QVariant());
    q.setParam(QStringLiteral("VAL_KOOD"), QVariant());
    q.setParam(QStringLiteral("VOLAPOOL"), 2);
    q.setParam(QStringLiteral("P_SEO_ARVE_ID"), 1);
    q.setParam(QStringLiteral("P_SEO_LEPING_ID"), 0);
    q.setParam(QStringLiteral("P_KANDEREAD_ERALDI"), 0);
    q.setParam(QStringLiteral("P_LEPINGU_FILTER"), 0);
    q.setParam(QStringLiteral("P_LEPING_ID"), 0);
    q.setParam(QStringLiteral("P_KUUP"), kReportDate);
    q.open();
    // Column positions are looked up once here, so that the loop does not search by name for every
    // fetched row.
    const int cAk = q.fieldIndex(QStringLiteral("ALLKONTO_NR")),
              cVal = q.fieldIndex(QStringLiteral("VAL_KOOD")),
              cVolg = q.fieldIndex(QStringLiteral("DOK_VOLG")),
              cRk = q.fieldIndex(QStringLiteral("RES_KUUP")), cDk = q.fieldIndex(QStringLiteral("DOK_KUUP"));
    // Keyed by sub-account and currency, like the report's grouping. A new key starts with all ten
    // sums at zero; slot 0 is the balance and slots 1 to 9 are the ageing columns.
    std::map<std::pair<int, QString>, std::array<qint64, 10>> heads;
    while (q.next()) {
        // The integer counts ten-thousandths, so 10.03 becomes 100300 and the sums stay exact.
        // Bringing each value to four places first lets them be added whatever scale the statement
        // returns.
        const qint64 cents = Decimal::fromVariant(q.value(cVolg)).value_or(Decimal()).rescaled(4).mantissa();
        auto& h = heads[{q.value(cAk).toInt(), q.value(cVal).toString()}];
        h[0] += cents;
        // Prepayments and settled items count in the balance only. The ageing columns of a head
        // can therefore add up to more than its balance.
        if (cents <= 0)
            continue;
        // Without a due date the document date takes its place; if that is missing too, the item
        // counts as zero days past due.
        const QDate due = q.isNull(cRk) ? q.value(cDk).toDate() : q.value(cRk).toDate();
        // Positive means overdue, negative not yet due: a due date of 10 December 2026 gives 21,
        // and 3 January 2027 gives -3.
        const int past = due.isValid() ? int(due.daysTo(kReportDate)) : 0;
        // An amount for which the layout has no column stays in the balance alone.
        if (const auto b = layout.bucketFor(past))
            h[1 + *b] += cents;
    }
    tr.commit();
    Totals out;
    for (const auto& [key, sums] : heads) {
        // Folds the partners into one line per currency. Trimming keeps padding in the fetched
        // code from making a key of its own.
        auto& t = out[key.second.trimmed()];
        for (int i = 0; i < 10; ++i)
            t[i] += Decimal(sums[i], 4);
    }
    return out;
}

// Reads the window's totals into the same slots the bare side fills, so AgeingFieldName must
// number the columns as bucketFor does. Values are assigned, not added, which relies on one row
// per currency. The dataset's cursor is left at the end.
Totals windowTotals(zq::db::MemDataSet& kokku) {
    Totals out;
    for (kokku.first(); !kokku.eof(); kokku.next()) {
        auto& t = out[kokku.value(QStringLiteral("VAL_KOOD")).toString()];
        t[0] = Decimal::fromVariant(kokku.value(QStringLiteral("SALDO"))).value_or(Decimal());
        for (int f = 0; f < zq::finance::kAgeingFieldCount; ++f)
            t[1 + f] = Decimal::fromVariant(kokku.value(zq::finance::AgeingFieldName(f))).value_or(Decimal());
    }
    return out;
}

} // namespace

int main(int argc, char** argv) {
    // Has to be set before QApplication is constructed, since Qt picks its platform plugin there;
    // offscreen lets the window run without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // Text that is not a number reads as 0 and is raised to the minimum.
    const int rows = argc > 1 ? std::max(kPartners, std::atoi(argv[1])) : 1000000;
    const int rounds = argc > 2 ? std::max(1, std::atoi(argv[2])) : 3;
    // The folder is made under the current directory, so the caller chooses the disk. It is
    // declared outside the try block and so outlives the database opened in it.
    QTemporaryDir dir(QDir::currentPath() + QStringLiteral("/bench-debts-XXXXXX"));
    if (!dir.isValid()) {
        std::fprintf(stderr, "cannot make a folder here\n");
        return 2;
    }
    try {
        zq::db::Database company = zq::bench::openDemoCompany(dir.path());
        std::printf("bench_debts_report: %d journal rows on 2000 over %d partners, %d rounds\n", rows,
                    kPartners, rounds);
        QElapsedTimer fillTime;
        fillTime.start();
        fill(company, rows);
        std::printf("filled in %.1f s\n", zq::bench::seconds(fillTime));

        // Both sides work from these parameters: the bare side through the statement and layout
        // built from them, the window directly.
        const zq::finance::DebKredVolgParams params = reportParams();
        const zq::finance::AgeingLayout layout = zq::finance::SeaMurdepaevad(params.murdepaevad);
        const QString sql = zq::finance::BuildReportSQL(params, zq::finance::DebKredMode::Payables, 0);
        zq::ui::TWindowServices services;
        Totals bareTotals, oursTotals;
        const zq::bench::RoundMedians m = zq::bench::alternateRounds(
            rounds,
            [&] {
                QElapsedTimer t;
                t.start();
                bareTotals = bare(company, sql, layout);
                return zq::bench::seconds(t);
            },
            [&] {
                // Each round gets a new window, so no result is carried over. Building it and
                // setting its parameters happen before the timer starts; the time covers the
                // report and reading its totals.
                zq::statements::TfmDebKredVolgEtteAru window(
                    services, company, zq::finance::DebKredMode::Payables,
                    QStringLiteral("Tarnijatele võlad ja ettemaksud"));
                window.SetParams(params);
                window.SeaMurdepaevad(params.murdepaevad);
                QElapsedTimer t;
                t.start();
                window.RunReport();
                auto* kokku = window.findChild<zq::db::MemDataSet*>(QStringLiteral("tamKokku"));
                if (!kokku)
                    throw EZQError(QStringLiteral("the window has no totals"));
                oursTotals = windowTotals(*kokku);
                return zq::bench::seconds(t);
            },
            [&] {
                // Two empty results would be equal, so an empty one is refused as well. The
                // exception ends the benchmark with exit code 1 before a ratio is printed.
                if (oursTotals != bareTotals || oursTotals.empty())
                    throw EZQError(QStringLiteral("the report's totals differ from the bare side's"));
            });
        std::printf("payables report grouped by sub-account, ageing -3,0,7,21, in payment (%zu currencies): "
                    "%.3f s; bare statement + plain C++ ageing: %.3f s; ratio %.2f (goal 1.5)\n",
                    oursTotals.size(), m.ours, m.bare, m.ours / m.bare);
    } catch (const EZQError& e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.message()));
        return 1;
    }
    return 0;
}
