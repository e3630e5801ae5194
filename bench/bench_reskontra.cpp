// The warehouse sub-ledger's report "Kõik klientidelt laekumata arved" over
// a large sub-ledger: from the report's statement opened as the report's
// dataset to both summaries built (per partner and per manager), against
// the bare statement fetched whole plus the prepayment query of every
// partner and currency.
//
//   bench_reskontra [debts]   (default 200,000 debts over 2,000 partners)
//
// Data: 2,000 partners under 20 managers; sales debts spread over the year
// with due dates 14 days later; three receipts of four debts, each split
// onto its debt for 60 % of it, every fifth receipt leaving a free amount (a
// prepayment). Both sides must give the same open total and partner rows.
// Goal: the report within 1.3 times the bare side.

#include "bench/bench_support.h"
#include "bench/bench_support_window.h"
#include "core/db/memdataset.h"
#include "core/db/query.h"
#include "core/db/querydataset.h"
#include "core/db/transaction.h"
#include "core/util/error.h"
#include "warehouse/subledger_letters/resaru.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <cstdio>
#include <set>

using zq::Decimal;
using zq::util::EZQError;

namespace {

// Fills an emptied sub-ledger by fixed rules, then times two ways of getting the same three
// figures from it: open debt, prepayments and the number of partner rows. The SQL text for the
// debts is built once and handed to both sides; the bare side adds the amounts itself and asks for
// prepayments as new partners turn up, while the other side has the summaries built and reads its
// totals from the partner table. Both give back a Result, and comparing the two guards the timing.
// The data must be committed before the first round, since each side works in a transaction of its
// own.
constexpr int kPartners = 2000;
constexpr int kFirstPartner = 900000;
const QDate kStart(2026, 1, 1);

void fill(zq::db::Database& db, int debts) {
    zq::db::Transaction tr(db);
    tr.start();
    zq::db::Query part(
        tr, QStringLiteral("INSERT INTO PARTNER (PART_ID, NIMI, KOOD, AGENT_ID) VALUES (:P, :N, :K, :A)"));
    for (int p = 0; p < kPartners; ++p) {
        part.setParam(QStringLiteral("P"), kFirstPartner + p);
        part.setParam(QStringLiteral("N"), QStringLiteral("Klient %1").arg(p, 5, 10, QLatin1Char('0')));
        part.setParam(QStringLiteral("K"), QStringLiteral("K%1").arg(p));
        // The first 20 partners serve as the managers and have none themselves; partner 25, for
        // one, gets manager 900005.
        part.setParam(QStringLiteral("A"), p < 20 ? QVariant() : QVariant(kFirstPartner + p % 20));
        part.execute();
    }
    zq::db::Query volg(
        tr, QStringLiteral("INSERT INTO RES_VOLAD (RES_V_ID, PART_ID, RES_OPT, DOK_KUUP, RES_KUUP, "
                           "VAL_KOOD, DOK_SUMMA, ALUSDOK_LIIK, ALUSDOK_ID, DOK_TEG_NR, DOK_TEG_NIMI) "
                           "VALUES (:V, :P, 2, :D, :R, 'EUR', :S, 2, :V, :V, 'Arve')"));
    zq::db::Query laek(
        tr, QStringLiteral("INSERT INTO RES_LAEK (RES_LAEK_ID, PART_ID, RES_OPT, DOK_KUUP, RES_KUUP, "
                           "VAL_KOOD, DOK_SUMMA, ALUSDOK_LIIK, ALUSDOK_ID) VALUES (:L, :P, 4, :D, :D, "
                           "'EUR', :S, 7, :L)"));
    zq::db::Query jag(tr, QStringLiteral("INSERT INTO RES_JAGUNEMINE (RES_V_ID, RES_LAEK_ID, KATTEKS_SUMMA, "
                                         "KASUTATUD_SUMMA) VALUES (:V, :L, :S, :S)"));
    for (int i = 0; i < debts; ++i) {
        const int v = 1 + i;
        // Because 2,000 divides by both 4 and 5, the remainders tested below follow the partner as
        // well as the debt: partners with p % 4 == 3 get no receipt at all, and prepayments fall
        // on those where p % 20 is 0, 5 or 10. Another partner count could spread them
        // differently.
        const int p = kFirstPartner + i % kPartners;
        // A hundred debts in a row share a day, and the dates start again after 36,000 debts; the
        // latest is 26 December 2026.
        const QDate d = kStart.addDays((i / 100) % 360);
        // The arguments are mantissa and scale: i = 0 gives 10,000,000 at four places, that is
        // 1000.0000, and the largest remainder, 976, gives 1097.6000.
        const Decimal amount(qint64(10000 + i % 977) * 1000, 4);
        volg.setParam(QStringLiteral("V"), v);
        volg.setParam(QStringLiteral("P"), p);
        volg.setParam(QStringLiteral("D"), d);
        volg.setParam(QStringLiteral("R"), d.addDays(14));
        volg.setParam(QStringLiteral("S"), amount.toVariant());
        volg.execute();
        if (i % 4 == 3)
            continue;
        // The mantissa is a multiple of 1,000, so the integer division drops nothing: 1000.10 is
        // covered with 600.06. For i = 0 the receipt is the full 1000.00 while the split still
        // takes 600.00, which leaves 400.00 free.
        const Decimal covered(amount.mantissa() * 6 / 10, 4);
        const Decimal paid = i % 5 == 0 ? Decimal(amount.mantissa(), 4) : covered;
        laek.setParam(QStringLiteral("L"), v);
        laek.setParam(QStringLiteral("P"), p);
        laek.setParam(QStringLiteral("D"), d.addDays(20));
        laek.setParam(QStringLiteral("S"), paid.toVariant());
        laek.execute();
        // A receipt carries the number of its debt, so one value fills both keys of the split.
        jag.setParam(QStringLiteral("V"), v);
        jag.setParam(QStringLiteral("L"), v);
        jag.setParam(QStringLiteral("S"), covered.toVariant());
        jag.execute();
    }
    tr.commit();
}

struct Result {
    Decimal volg, ettemaks;
    int partners = 0;
    // There is no tolerance here; this works because the filled amounts come out in whole cents on
    // both sides.
    bool operator==(const Result& o) const {
        return volg == o.volg && ettemaks == o.ettemaks && partners == o.partners;
    }
};

// The partner count is the number of different partner and currency pairs. It can be compared with
// the report's partner rows because the filled debts are all in EUR, which gives one pair a
// partner.
Result bare(zq::db::Database& db, const QString& sql, const QString& ettemaksSql) {
    zq::db::Transaction tr(db, zq::db::TransactionOptions::readCommittedNoWait());
    tr.start();
    zq::db::Query q(tr, sql);
    zq::db::Query e(tr, ettemaksSql);
    q.open();
    const int cP = q.fieldIndex(QStringLiteral("PART_ID")), cV = q.fieldIndex(QStringLiteral("VAL_KOOD")),
              cS = q.fieldIndex(QStringLiteral("DOK_SUMMA")),
              cK = q.fieldIndex(QStringLiteral("KATTEKS_SUMMA"));
    Result r;
    std::set<std::pair<int, QString>> seen;
    while (q.next()) {
        // A field that yields no decimal counts as zero, so a debt without a covered sum stays
        // open in full.
        r.volg += Decimal::fromVariant(q.value(cS)).value_or(Decimal()) -
                  Decimal::fromVariant(q.value(cK)).value_or(Decimal());
        const std::pair<int, QString> key{q.value(cP).toInt(), q.value(cV).toString().trimmed()};
        // The prepayment belongs to the pair and not to the debt, so it is asked for at the pair's
        // first row; adding it at each row would count it once a debt. The set makes this hold
        // whatever order the rows come in.
        if (seen.insert(key).second) {
            e.setParam(QStringLiteral("RES_OPT"), 2);
            e.setParam(QStringLiteral("PART_ID"), key.first);
            e.setParam(QStringLiteral("VAL_KOOD"), key.second);
            e.open();
            if (e.next() && !e.isNull(0))
                r.ettemaks += Decimal::fromVariant(e.value(0)).value_or(Decimal());
            e.close();
        }
    }
    r.partners = int(seen.size());
    tr.commit();
    return r;
}

Result ours(zq::db::Database& db, const QString& sql, const zq::warehouse::TResAruParams& p) {
    zq::db::Transaction tr(db, zq::db::TransactionOptions::readCommittedNoWait());
    tr.start();
    zq::db::QueryDataSet q(tr, sql);
    q.open();
    zq::warehouse::TResAruKokkuvote k;
    k.Build(q, tr, p, QDate::currentDate());
    Result r;
    // The table belongs to k, so k has to live until the loop below has ended.
    zq::db::MemDataSet& t = k.tamAruPaisPartner();
    for (t.first(); !t.eof(); t.next()) {
        // Fixing a partner's sum at two places before adding it keeps the binary fractions of the
        // double out of the total.
        r.volg += Decimal::fromDouble(t.value(QStringLiteral("VOLA_SUMMA")).toDouble(), 2);
        r.ettemaks += Decimal::fromDouble(t.value(QStringLiteral("ETTEMAKS")).toDouble(), 2);
        ++r.partners;
    }
    // The manager table has no part in Result, so this is the one test that it was filled.
    if (k.tamAruPaisAgent().recordCount() == 0)
        throw EZQError(QStringLiteral("no manager summary"));
    q.close();
    tr.commit();
    return r;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    // Text that is not a number reads as 0 and so gives 2,000 debts, the fewest with which every
    // partner has one.
    const int debts = argc > 1 ? std::max(kPartners, std::atoi(argv[1])) : 200000;
    QTemporaryDir dir(QDir::currentPath() + QStringLiteral("/bench-reskontra-XXXXXX"));
    if (!dir.isValid()) {
        std::fprintf(stderr, "cannot make a folder here\n");
        return 2;
    }
    try {
        // Opened inside the block while the folder is declared outside it, so the database object
        // is gone before the folder is removed.
        zq::db::Database company = zq::bench::openDemoCompany(dir.path());
        // The filled keys start at 1, so debts and receipts already in the demo company could
        // clash with them and would distort the totals.
        zq::bench::executeCommitted(company, QStringLiteral("DELETE FROM RES_VOLAD"));
        zq::bench::executeCommitted(company, QStringLiteral("DELETE FROM RES_LAEK"));
        std::printf("bench_reskontra: %d debts, %d receipts and splits over %d partners\n", debts,
                    debts * 3 / 4, kPartners);
        QElapsedTimer fillTime;
        fillTime.start();
        fill(company, debts);
        std::printf("filled in %.1f s\n", zq::bench::seconds(fillTime));

        zq::warehouse::TResAruParams p;
        // Has to be set before the statements are built from p; the same p later goes to Build.
        p.byManager = true;
        const QString sql = zq::warehouse::resAruSql(p, QString(), QDate::currentDate());
        const QString ettemaksSql = zq::warehouse::resAruEttemaksSql(p, QDate::currentDate());
        Result b, o;
        const zq::bench::RoundMedians m = zq::bench::alternateRounds(
            3,
            [&] {
                QElapsedTimer t;
                t.start();
                b = bare(company, sql, ettemaksSql);
                return zq::bench::seconds(t);
            },
            [&] {
                QElapsedTimer t;
                t.start();
                o = ours(company, sql, p);
                return zq::bench::seconds(t);
            },
            [&] {
                // Two empty results would compare equal, hence the separate test for no partner
                // rows. The goal is just printed: a ratio above 1.3 still ends with 0.
                if (!(o == b) || o.partners == 0)
                    throw EZQError(QStringLiteral("the report's summaries differ from the bare side's"));
            });
        std::printf(
            "\"Kõik klientidelt laekumata arved\" by manager (%d partner rows): %.3f s; bare statement + "
            "prepayment queries: %.3f s; ratio %.2f (goal 1.3)\n",
            o.partners, m.ours, m.bare, m.ours / m.bare);
    } catch (const EZQError& e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.message()));
        return 1;
    }
    return 0;
}
