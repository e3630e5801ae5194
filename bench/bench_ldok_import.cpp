// Rows of a stock document imported from a text file: 5,000 rows of the demo
// items read from a file and written through the rows' typed path (the item
// by its code, quantity and price as typed, each row posted with the
// engine's row rules), against the same values appended to the engine's
// rows as values, the same engine rules running at every post.
//
//   bench_ldok_import [rows] [rounds]     (default 5,000 rows, 5 rounds)
//
// Each side fills a new sales invoice of its own (made before the clock
// starts and cancelled after it stops); both sides' rows are counted and
// their quantity and price sums and last item compared, so a side that skips rows fails
// instead of looking fast. Goal: the import within 1.5x of the plain
// appends. Ratio: our time over the appends' time, lower is better.

#include "bench/bench_support.h"
#include "bench/bench_support_window.h"
#include "core/db/decimal.h"
#include "core/db/field.h"
#include "core/db/querydataset.h"
#include "core/util/error.h"
#include "core/util/scripted_user_dialogs.h"
#include "ledger/ladumaindata/ladumaindata.h"
#include "ledger/maindata/zqmaindata.h"
#include "ledger/partners/partnerdata.h"
#include "posting/docdesc/dokdescsets.h"
#include "ui/framework/ehtextfileimp.h"
#include "ui/lookup/otsija.h"
#include "warehouse/stockdocs/dmldokdesktop.h"
#include "warehouse/stockdocs/ldokrowsio.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>
#include <vector>

using zq::Decimal;
using zq::util::EZQError;

namespace {

// makeRows picks from this list by row number modulo 4, so the divisor there has to follow the
// length of the list.
const char* const kItems[] = {"PLIIATS", "VIHIK", "RAAMAT", "TRANSPORT"};

// One row as plain values, the common source of both sides: writeFile turns it into text,
// runAppend into typed values. The price is kept as whole cents, so neither side starts from a
// rounded number.
struct Row {
    QString item;
    int kogus = 0;
    int hindCents = 0;
};

std::vector<Row> makeRows(int count) {
    std::vector<Row> rows;
    rows.reserve(size_t(count));
    // Quantities run from 1 to 9 and prices from 10 to 999 cents. Row 30, for example, is item 30
    // % 4 = 2 (RAAMAT), quantity 1 + 30 % 9 = 4, and price 10 + 1110 % 990 = 130 cents. The same
    // count gives the same rows in every run.
    for (int i = 0; i < count; ++i)
        rows.push_back({QString::fromLatin1(kItems[i % 4]), 1 + i % 9, 10 + (i * 37) % 990});
    return rows;
}

// The header names, the semicolon and the CRLF line ends written here must match the mapped pairs
// and the reader settings in runImport; change them together. The local QFile is flushed and
// closed when the function returns, so the file is complete before a round reads it.
QString writeFile(const QString& path, const std::vector<Row>& rows) {
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        throw EZQError(QStringLiteral("the import file cannot be written"));
    f.write("Kood;Kogus;Hind\r\n");
    for (const Row& r : rows)
        f.write(QStringLiteral("%1;%2;%3\r\n")
                    .arg(r.item)
                    .arg(r.kogus)
                    .arg(Decimal(r.hindCents, 2).toString())
                    .toUtf8());
    return path;
}

// A new sales invoice open for its rows.
void newDocument(zq::stockdocs::TdmLDokDesktop& engine) {
    // A document id above zero is success; zero or less ends the run.
    if (engine.CreateDok(0, QString()) <= 0)
        throw EZQError(QStringLiteral("the document could not be made"));
    zq::db::QueryDataSet& head = engine.quLDokHead();
    // The head is filled and posted before either side adds a row. The fixed date, warehouse and
    // currency give both sides, in every round, a document with the same head.
    head.edit();
    head.setValue(QStringLiteral("DOK_KUUP"), QDate(2026, 1, 15));
    head.setValue(QStringLiteral("LAHTE_LADU"), 1);
    head.setValue(QStringLiteral("VAL_KOOD"), QStringLiteral("EUR"));
    head.post();
}

// What one side left in its document, for the comparison in main. The time covers the filling
// alone, not the reading back that produces the other members.
struct Filled {
    double secs = 0;
    qint64 rows = 0;
    Decimal kogus, hind;
    QString lastItem;
};

// Reads the filled rows back from the engine's own dataset instead of trusting what the side meant
// to write, then gives the document up. Both sides end here, so they are counted and summed in the
// same way.
Filled summary(zq::stockdocs::TdmLDokDesktop& engine, double secs) {
    Filled out;
    out.secs = secs;
    zq::db::QueryDataSet& ds = engine.quLDokRead();
    out.kogus = Decimal(0, 0);
    out.hind = Decimal(0, 2);
    for (ds.first(); !ds.eof(); ds.next()) {
        ++out.rows;
        out.kogus += ds.fieldByName(QStringLiteral("KOGUS")).asDecimal();
        out.hind += ds.fieldByName(QStringLiteral("HIND_VAL")).asDecimal();
        // Overwritten at every row, so after the loop it holds the item of the last one. It shows
        // a different ending that equal sums would not reveal.
        out.lastItem = ds.value(QStringLiteral("ART_ID")).toString();
    }
    // Cancelled only after the loop, because the rows just read belong to the document being
    // edited. The same engine makes a new document in the next run.
    engine.CancelEdit();
    return out;
}

// The peer: the same values appended and posted.
Filled runAppend(zq::stockdocs::TdmLDokDesktop& engine, const std::vector<Row>& rows) {
    // Made before the timer exists, so creating and posting the head is not part of the measured
    // time.
    newDocument(engine);
    zq::db::QueryDataSet& ds = engine.quLDokRead();
    QElapsedTimer t;
    t.start();
    for (const Row& r : rows) {
        ds.append();
        ds.setValue(QStringLiteral("ART_ID"), r.item);
        // The second argument of Decimal is the number of decimals: quantity 4 goes in as
        // Decimal(4, 0), and 130 cents as Decimal(130, 2), which is 1.30.
        ds.setValue(QStringLiteral("KOGUS"), QVariant::fromValue(Decimal(r.kogus, 0)));
        ds.setValue(QStringLiteral("HIND_VAL"), QVariant::fromValue(Decimal(r.hindCents, 2)));
        ds.post();
    }
    // The elapsed time is an argument, so it is taken before summary starts to walk the rows and
    // cancel the document.
    return summary(engine, zq::bench::seconds(t));
}

// Ours: the file read and typed into the rows.
Filled runImport(zq::stockdocs::TdmLDokDesktop& engine, const QString& file, int expected) {
    newDocument(engine);
    // Each column joins a title to a dataset field. The titles are what the mapped pairs below
    // refer to, so a title changed here must change there too.
    const QList<zq::stockdocs::TLDokGridColumn> grid = {
        {QStringLiteral("Artikkel"), QStringLiteral("ART_ID"), true, false},
        {QStringLiteral("Kogus"), QStringLiteral("KOGUS"), true, false},
        {QStringLiteral("Hind"), QStringLiteral("HIND_VAL"), true, false},
    };
    const zq::stockdocs::TLDokImportTargets targets = zq::stockdocs::LDokImportTargets(grid);
    // Grid title on the left, file header on the right: Artikkel=Kood takes the file's Kood column
    // into the column titled Artikkel, whose field is ART_ID.
    const QStringList mapped = {QStringLiteral("Artikkel=Kood"), QStringLiteral("Kogus=Kogus"),
                                QStringLiteral("Hind=Hind")};
    QElapsedTimer t;
    t.start();
    // The reader is built and activated inside the clock, so opening and splitting the file counts
    // as part of the import.
    zq::ui::TEHTextFileImp reader;
    reader.SetFieldSeparator(QLatin1Char(';'));
    reader.SetLFO(zq::ui::TLineEndTypes::LineEndRN);
    reader.SetHasHeaderRow(true);
    reader.SetFileName(file);
    // Activated last, after the separator, line ends, header flag and file name are all set.
    reader.SetIsActive(true);
    const auto result =
        zq::stockdocs::ImportLDokRows(reader, engine.quLDokRead(), targets, mapped, QStringLiteral("Import"));
    // Stopped before the count check and the reading back, as on the append side.
    const double secs = zq::bench::seconds(t);
    if (result.posted != expected)
        throw EZQError(QStringLiteral("the import posted %1 of %2 rows").arg(result.posted).arg(expected));
    return summary(engine, secs);
}

} // namespace

// Returns 2 when no scratch folder can be made and 1 when an EZQError ends the run.
int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    // atoi gives 0 for text that is not a number, and the lower bound turns that into 1, so there
    // is at least one row and one round.
    const int count = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5000;
    const int rounds = argc > 2 ? std::max(1, std::atoi(argv[2])) : 5;
    // Declared outside the try block, so the folder is removed only after the databases and the
    // engine inside the block are gone.
    QTemporaryDir dir(QDir::currentPath() + QStringLiteral("/bench-ldok-import-XXXXXX"));
    if (!dir.isValid())
        return 2;
    zq::bench::useScratchFolder(dir.path());
    zq::util::ScriptedUserDialogs dialogs;
    zq::util::UserDialogsScope scope(dialogs);
    try {
        QString centralPath;
        // The variable is set before the main data module is constructed. The same call also fills
        // centralPath, which is needed for the attachment below.
        qputenv("ZQ_INI", QFile::encodeName(zq::bench::makeDemoCompany(
                              dir.filePath(QStringLiteral("company")), &centralPath)));
        zq::ledger::TdmZQMainData dm(nullptr, zq::ledger::TZQProgram::Finance);
        if (dm.Login(QStringLiteral("demo"), QString(), QString()) != zq::maindata::LoginResult::Ok)
            throw EZQError(QStringLiteral("no login"));
        dm.OpenFirma(QStringLiteral("DEMO"), QString(), QString(), QString());
        zq::lookup::TdmOtsija broker(dm);
        zq::partners::TdmPartnerData partners(dm);
        zq::ledger::TdmLaduMainData ladu(dm, partners);
        zq::db::Database central = zq::db::Database::attach(zq::db::embeddedOwnerParams(centralPath));
        zq::db::Database company = zq::db::Database::attach(
            zq::db::embeddedOwnerParams(dir.filePath(QStringLiteral("company/data/demo.fdb"))));
        zq::posting::TDokDescSets sets(central, company);
        sets.LoadDokTypes(false);
        zq::posting::LDokFullDesc* desc = sets.findStock(QStringLiteral("MYA"), QStringLiteral("MYA"));
        if (!desc)
            throw EZQError(QStringLiteral("the demo has no sales invoice type"));
        zq::stockdocs::TdmLDokDesktop engine(dm, broker);
        engine.SetLaduMainData(&ladu);
        // newDocument names no document type, so the one selected here, once, serves every round
        // of both sides.
        engine.SelectTehLiik(*desc);

        // Rows and file are made once, outside the clock, from one vector; all rounds of both
        // sides work on the same values.
        const std::vector<Row> rows = makeRows(count);
        const QString file = writeFile(dir.filePath(QStringLiteral("read.csv")), rows);
        // Kept outside the lambdas, so the check can compare the results of the latest run of each
        // side.
        Filled a, o;
        const zq::bench::RoundMedians m = zq::bench::alternateRounds(
            rounds, [&] { return (a = runAppend(engine, rows)).secs; },
            [&] { return (o = runImport(engine, file, count)).secs; },
            [&] {
                // Both counts are held against the requested number and not only against each
                // other, so two sides that skipped the same rows would still fail.
                if (a.rows != count || o.rows != count)
                    throw EZQError(QStringLiteral("rows: appended %1, imported %2 of %3")
                                       .arg(a.rows)
                                       .arg(o.rows)
                                       .arg(count));
                // Equal counts could still hide wrong values, so the sums of quantities and prices
                // and the last item must agree as well.
                if (!(a.kogus == o.kogus) || !(a.hind == o.hind) || a.lastItem != o.lastItem)
                    throw EZQError(
                        QStringLiteral("the quantities %1 and %2, the prices %3 and %4, the last items "
                                       "%5 and %6")
                            .arg(a.kogus.toString(), o.kogus.toString(), a.hind.toString(), o.hind.toString(),
                                 a.lastItem, o.lastItem));
            });
        std::printf("bench_ldok_import: %d rows into a stock document\n", count);
        std::printf("rows imported from a file through the typed path: %.3f s median of %d rounds\n", m.ours,
                    rounds);
        std::printf("the same values appended to the engine's rows: %.3f s\n", m.bare);
        const double ratio = m.ours / m.bare;
        std::printf("ratio ours / appended %.2f (goal at most 1.5)\n", ratio);
        zq::bench::reportGoal(ratio <= 1.5, "at most 1.5x the appended values");
        return 0;
    } catch (const EZQError& e) {
        std::fprintf(stderr, "bench_ldok_import failed: %s\n", e.what());
        return 1;
    }
}
