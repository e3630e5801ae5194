// The item import: TdmArtImp's run over a text file against the same
// writes done by bare prepared statements.
//
//   bench_item_import [lines]   (default 50,000)
//
// The demo company gets a file of new items, one a line: ten columns (code,
// two names, unit, base price and its currency, description, own note, net
// and gross weight), two web links (a picture and a video) and two property
// values (the demo's colour, a choice, and length, a number). Ours imports
// the file through the module as the dialog runs it: once into a register
// without those items (each added with its VAT row, its two property values
// and its two link rows) and once more with new names (each updated). The
// peer writes the same rows for items of its own codes with prepared
// INSERT statements, then UPDATE statements, one commit per item. After each
// run both sides must hold the same number of items, property values and
// links. Ratios are our processor time over the peer's (the embedded engine
// counts for both): lower is better, the goal is at most 3 each way.

#include "bench/bench_support.h"
#include "core/db/database.h"
#include "core/db/decimal.h"
#include "core/db/query.h"
#include "core/db/transaction.h"
#include "core/maindata/demo_setup.h"
#include "core/util/error.h"
#include "ledger/ladumaindata/ladumaindata.h"
#include "ledger/maindata/zqmaindata.h"
#include "ledger/partners/partnerdata.h"
#include "warehouse/items/dmartimp.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>
#include <memory>

using zq::util::EZQError;

namespace {

// Item i takes kColours[i % 3] on both sides: item 1 gets "Sinine", item 3 "Punane". BareSide
// looks each name up among the demo's choices and throws if one is missing, so a new entry must
// exist there, and the 3 in the modulos and in m_choices must follow the array's length.
const char* const kColours[] = {"Punane", "Sinine", "Must"};

// Ours are QA..., the peer's QB... (their warm-up QC... and QD...): no
// demo item starts so.
QString code(char side, int i) {
    // The number is padded with zeros to six digits, so code('A', 42) is QA000042. A number above
    // 999999 only makes the code longer. The two leading letters are what compare counts by.
    return QStringLiteral("Q") + QLatin1Char(side) + QStringLiteral("%1").arg(i, 6, 10, QLatin1Char('0'));
}

// The file of the module's items (codes of the side given); names carries
// the run's word.
QString writeFile(const QString& path, int lines, const QString& names, char side = 'A') {
    // f is a local, so it is closed when the function returns and the import opens a finished
    // file.
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw EZQError(QStringLiteral("no file ") + path);
    // Fields are separated by @ and lines end in CR LF; the data lines below must keep the order
    // of these fourteen headings. The text goes out as UTF-8 because of the ä in Värv and Märkus.
    QByteArray out = QString::fromUtf8("ART_ID@NIMI@NIMI_2@YHIK@BAASHIND@VAL_KOOD@KIRJELDUS@SELGITUS_OMALE@"
                                       "YHIKU_NETOKAAL@YHIKU_BRUTOKAAL@IMAGE_1@YOUTUBE_1@Värv@Pikkus\r\n")
                         .toUtf8();
    for (int i = 1; i <= lines; ++i) {
        const QString c = code(side, i);
        out += QStringLiteral(
                   "%1@%2 %3@Item %3@tk@%4@EUR@Kirjeldus %3@Märkus@%5@%6@https://pildid.example/%1.jpg@"
                   "https://youtu.be/%1@%7@%8\r\n")
                   .arg(c, names)
                   .arg(i)
                   .arg(i % 500 + 1)
                   .arg(i % 7 + 1)
                   .arg(i % 7 + 2)
                   .arg(QString::fromLatin1(kColours[i % 3]))
                   .arg(i % 90 + 10)
                   .toUtf8();
        // The buffer goes to disk whenever it passes 1 MiB (1048576 bytes), which keeps memory
        // flat however many lines are asked for.
        if (out.size() > (1 << 20)) {
            f.write(out);
            out.clear();
        }
    }
    // What is left below the 1 MiB mark, including the heading in a short file, is written here.
    f.write(out);
    return path;
}

// Both figures are in seconds: wall is elapsed clock time, cpu is processor time. The goal is
// judged on cpu; wall is only printed beside it.
struct Timing {
    double wall = 0;
    double cpu = 0;
};

// Ours: the module as the import dialog runs it.
class ModuleSide {
public:
    // The company is opened before the two data modules are built over m_dm, and m_partners comes
    // before m_ladu, which takes a reference to it. A failed login throws, so no half-ready
    // ModuleSide can reach run.
    ModuleSide()
        : m_dm(nullptr, zq::ledger::TZQProgram::Warehouse) {
        if (m_dm.Login(QStringLiteral("demo"), QString(), QString()) != zq::maindata::LoginResult::Ok)
            throw EZQError(QStringLiteral("no login to the demo company"));
        m_dm.OpenFirma(QStringLiteral("DEMO"), QString(), QString(), QString());
        m_partners = std::make_unique<zq::partners::TdmPartnerData>(m_dm);
        m_ladu = std::make_unique<zq::ledger::TdmLaduMainData>(m_dm, *m_partners);
    }
    // The code of the default VAT rate, used twice: run hands it to the import as its default, and
    // main hands it to BareSide for the peer's VAT rows, so both sides write the same code.
    QString kmKood() { return m_ladu->GetKMKood(m_ladu->GetDefaultKMId()).trimmed(); }
    // Each call sets up a fresh TdmArtImp, and that setup, including the query for the VAT code,
    // stays outside the measured time. Any listed error or unexpected count throws, so a partial
    // import never yields a timing.
    Timing run(const QString& file, int expectAdded, int expectUpdated) {
        zq::warehouse::TdmArtImp imp(*m_ladu);
        // The chooser ignores its argument and returns the given path, which stands in for the
        // user's choice in the dialog. The path is captured by value, so the callback doesn't
        // depend on the caller's string.
        imp.setFileChooser([file](const QString&) { return file; });
        zq::warehouse::TArtImportDefaults d;
        d.Valuuta = QStringLiteral("EUR");
        d.VaikimisiKmKood = kmKood();
        imp.SetImportDefaults(d);
        QStringList errors;
        int added = 0, updated = 0;
        QElapsedTimer t;
        t.start();
        const double cpu0 = zq::bench::cpuSeconds();
        imp.ImportItems(errors, added, updated);
        // Both clocks are read right after ImportItems, before the checks below can add to them.
        const Timing timing{t.nsecsElapsed() / 1e9, zq::bench::cpuSeconds() - cpu0};
        if (!errors.isEmpty())
            throw EZQError(QStringLiteral("the import listed errors: ") +
                           errors.mid(0, 3).join(QStringLiteral("; ")));
        // The first run expects (lines, 0) and the second (0, lines). Without this check, a second
        // run that added items instead of updating them would be timed as an update.
        if (added != expectAdded || updated != expectUpdated)
            throw EZQError(QStringLiteral("the import added %1 and updated %2").arg(added).arg(updated));
        return timing;
    }

private:
    // Members are destroyed in reverse order: m_ladu, then m_partners, then m_dm. Each one refers
    // to those above it, so this order of declaration must stay.
    zq::ledger::TdmZQMainData m_dm;
    std::unique_ptr<zq::partners::TdmPartnerData> m_partners;
    std::unique_ptr<zq::ledger::TdmLaduMainData> m_ladu;
};

// The peer: the rows themselves, one commit per item.
class BareSide {
public:
    // Looks up the ids the statements need, once and in a transaction of its own, so that none of
    // these reads count in the timed loops.
    BareSide(zq::db::Database& db, const QString& kmKood)
        : m_tr(db)
        , m_kmKood(kmKood) {
        m_tr.start();
        zq::db::Query types(m_tr,
                            QStringLiteral("SELECT ART_VAR_TYYP_ID, ART_VAR_TYYP_NIMI FROM ART_VAR_TYYBID "
                                           "WHERE ART_VAR_TYYP_NIMI IN ('Värv', 'Pikkus')"));
        types.open();
        // The conditional picks the member to assign to: Pikkus fills m_pikkus, and the other row,
        // which the WHERE clause limits to Värv, fills m_varv.
        while (types.next())
            (types.value(1).toString().trimmed() == QStringLiteral("Pikkus") ? m_pikkus : m_varv) =
                types.value(0).toInt();
        // m_choices keeps the order of kColours, so m_choices[i % 3] is the id of the colour that
        // writeFile puts on line i.
        for (int i = 0; i < 3; ++i) {
            zq::db::Query choice(m_tr, QStringLiteral("SELECT ART_VAR_VAR_ID FROM ART_VAR_VAR WHERE "
                                                      "ART_VAR_TYYP_ID = :T AND ART_VAR_VAR_VALUE_0 = :V"));
            choice.setParam(QStringLiteral("T"), m_varv);
            choice.setParam(QStringLiteral("V"), QString::fromLatin1(kColours[i]));
            choice.open();
            if (!choice.next())
                throw EZQError(QStringLiteral("no colour ") + QString::fromLatin1(kColours[i]));
            m_choices[i] = choice.value(0).toInt();
        }
        // Ends the lookup transaction, because timed starts m_tr anew for each item.
        m_tr.commit();
        // Both ids begin at 0, so a 0 here is taken to mean that the query returned no row for
        // that property.
        if (m_varv == 0 || m_pikkus == 0)
            throw EZQError(QStringLiteral("the demo has no colour or length property"));
    }

    // The five statements are built once, before timed starts its clock, and reused for every
    // item. An item takes six executions: one for itself, one for VAT, two for properties and two
    // for links, so 50,000 lines make 300,000.
    Timing insert(int lines, char side = 'B') {
        zq::db::Query item(
            m_tr, QStringLiteral("INSERT INTO ARTIKKEL (ART_ID, NIMI, NIMI_2, YHIK, BAASHIND, VAL_KOOD, "
                                 "KIRJELDUS, SELGITUS_OMALE, YHIKU_NETOKAAL, YHIKU_BRUTOKAAL, LADUSTATUD, "
                                 "ON_AKTIIVNE, ART_AVALIK, IMPORTED) VALUES (:ART_ID, :NIMI, :NIMI_2, :YHIK, "
                                 ":BAASHIND, :VAL_KOOD, :KIRJELDUS, :SELGITUS, :NETO, :BRUTO, 1, 1, 1, "
                                 "CURRENT_TIMESTAMP)"));
        zq::db::Query vat(m_tr,
                          QStringLiteral("INSERT INTO ART_KM_MAARAD (ART_KM_MAARAD_ID, ART_ID, KM_KOOD) "
                                         "VALUES (NEXT VALUE FOR GEN_ART_KM_MAARAD_ID, :ART_ID, :KM)"));
        // A choice is stored as a reference to its row in ART_VAR_VAR, while the number statement
        // below stores the value itself in ART_VAR_VALUE_1. That is why the two properties need
        // separate statements.
        zq::db::Query choice(m_tr,
                             QStringLiteral("INSERT INTO ART_VAR_VALUES (ART_VAR_VALUE_ID, ART_ID, "
                                            "ART_VAR_TYYP_ID, ART_VAR_VALUE_TYPE, ART_VAR_VAR_ID) VALUES "
                                            "(NEXT VALUE FOR GEN_ART_VAR_VALUES_ID, :ART_ID, :T, 3, :V)"));
        zq::db::Query number(m_tr,
                             QStringLiteral("INSERT INTO ART_VAR_VALUES (ART_VAR_VALUE_ID, ART_ID, "
                                            "ART_VAR_TYYP_ID, ART_VAR_VALUE_TYPE, ART_VAR_VALUE_1) VALUES "
                                            "(NEXT VALUE FOR GEN_ART_VAR_VALUES_ID, :ART_ID, :T, 1, :V)"));
        zq::db::Query link(m_tr,
                           QStringLiteral("INSERT INTO ITEM_INFO_FILES (ITEM_INFO_FILES_ID, ART_ID, "
                                          "FILE_NAME, FILE_PURPOSE, FILE_TYPE, IMPORTED) VALUES (NEXT "
                                          "VALUE FOR GEN_ITEM_INFO_FILES_ID, :ART_ID, :FILE_NAME, :PURPOSE, "
                                          "1, CURRENT_TIMESTAMP)"));
        // The item goes in first, since the other five rows carry its code. The lambda captures
        // the statements by reference, which is fine because timed finishes before they go out of
        // scope.
        return timed(lines, side, [&](int i, const QString& c) {
            setItem(item, i, c, QStringLiteral("Uus"));
            item.execute();
            vat.setParam(QStringLiteral("ART_ID"), c);
            vat.setParam(QStringLiteral("KM"), m_kmKood);
            vat.execute();
            properties(choice, number, i, c);
            links(link, c);
        });
    }

    // Works on the QB codes, so insert must have run before with its default side and at least as
    // many lines; an UPDATE that matches no row changes nothing. The VAT row is left alone, which
    // makes five executions per item.
    Timing update(int lines) {
        zq::db::Query item(m_tr,
                           QStringLiteral("UPDATE ARTIKKEL SET NIMI = :NIMI, NIMI_2 = :NIMI_2, YHIK = "
                                          ":YHIK, BAASHIND = :BAASHIND, VAL_KOOD = :VAL_KOOD, KIRJELDUS = "
                                          ":KIRJELDUS, SELGITUS_OMALE = :SELGITUS, YHIKU_NETOKAAL = :NETO, "
                                          "YHIKU_BRUTOKAAL = :BRUTO, IMPORTED = CURRENT_TIMESTAMP WHERE "
                                          "ART_ID = :ART_ID"));
        // Parameter names match those of the INSERT statements, so setItem, properties and links
        // can bind either set. Renaming one means changing both statements and the helper.
        zq::db::Query choice(m_tr,
                             QStringLiteral("UPDATE ART_VAR_VALUES SET ART_VAR_VAR_ID = :V WHERE ART_ID = "
                                            ":ART_ID AND ART_VAR_TYYP_ID = :T"));
        zq::db::Query number(m_tr,
                             QStringLiteral("UPDATE ART_VAR_VALUES SET ART_VAR_VALUE_1 = :V WHERE ART_ID = "
                                            ":ART_ID AND ART_VAR_TYYP_ID = :T"));
        // The row is found by its file name, so links must build exactly the same address for the
        // update as it did for the insert.
        zq::db::Query link(m_tr,
                           QStringLiteral("UPDATE ITEM_INFO_FILES SET FILE_PURPOSE = :PURPOSE, IMPORTED = "
                                          "CURRENT_TIMESTAMP WHERE ART_ID = :ART_ID AND FILE_NAME = "
                                          ":FILE_NAME"));
        return timed(lines, 'B', [&](int i, const QString& c) {
            setItem(item, i, c, QStringLiteral("Teine"));
            item.execute();
            properties(choice, number, i, c);
            links(link, c);
        });
    }

private:
    // Runs one for items 1 to lines, each in its own transaction. The cost of the start and commit
    // pairs is therefore part of the peer's time, as is building the code.
    Timing timed(int lines, char side, const std::function<void(int, const QString&)>& one) {
        QElapsedTimer t;
        t.start();
        const double cpu0 = zq::bench::cpuSeconds();
        for (int i = 1; i <= lines; ++i) {
            m_tr.start();
            one(i, code(side, i));
            m_tr.commit();
        }
        return {t.nsecsElapsed() / 1e9, zq::bench::cpuSeconds() - cpu0};
    }
    // Binds the eleven parameters shared by the item INSERT and UPDATE. Between the two runs only
    // the word in names differs; the numbers depend on i alone and are written again unchanged.
    void setItem(zq::db::Query& q, int i, const QString& c, const QString& names) {
        q.setParam(QStringLiteral("ART_ID"), c);
        q.setParam(QStringLiteral("NIMI"), QString(c + QLatin1Char(' ') + names));
        q.setParam(QStringLiteral("NIMI_2"), QStringLiteral("Item %1").arg(i));
        q.setParam(QStringLiteral("YHIK"), QStringLiteral("tk"));
        // Prices run from 1 to 500 and repeat: item 499 costs 500, item 500 costs 1. The numbers
        // become decimals through their text, with no floating-point step.
        q.setParam(QStringLiteral("BAASHIND"),
                   zq::Decimal::fromString(QString::number(i % 500 + 1)).toVariant());
        q.setParam(QStringLiteral("VAL_KOOD"), QStringLiteral("EUR"));
        q.setParam(QStringLiteral("KIRJELDUS"), QStringLiteral("Kirjeldus %1").arg(i));
        q.setParam(QStringLiteral("SELGITUS"), QString::fromUtf8("Märkus"));
        q.setParam(QStringLiteral("NETO"), zq::Decimal::fromString(QString::number(i % 7 + 1)).toVariant());
        q.setParam(QStringLiteral("BRUTO"), zq::Decimal::fromString(QString::number(i % 7 + 2)).toVariant());
    }
    // Writes the colour and then the length, whichever statements it is given. Item 42 gets
    // m_choices[0] and 52; lengths stay between 10 and 99.
    void properties(zq::db::Query& choice, zq::db::Query& number, int i, const QString& c) {
        choice.setParam(QStringLiteral("ART_ID"), c);
        choice.setParam(QStringLiteral("T"), m_varv);
        choice.setParam(QStringLiteral("V"), m_choices[i % 3]);
        choice.execute();
        number.setParam(QStringLiteral("ART_ID"), c);
        number.setParam(QStringLiteral("T"), m_pikkus);
        number.setParam(QStringLiteral("V"),
                        zq::Decimal::fromString(QString::number(i % 90 + 10)).toVariant());
        number.execute();
    }
    // Executes the same statement twice, once per link. ART_ID is bound only before the first
    // execution and has to hold for the second.
    void links(zq::db::Query& q, const QString& c) {
        q.setParam(QStringLiteral("ART_ID"), c);
        q.setParam(QStringLiteral("FILE_NAME"),
                   QString(QStringLiteral("https://pildid.example/") + c + QStringLiteral(".jpg")));
        q.setParam(QStringLiteral("PURPOSE"), QStringLiteral("image"));
        q.execute();
        q.setParam(QStringLiteral("FILE_NAME"), QString(QStringLiteral("https://youtu.be/") + c));
        q.setParam(QStringLiteral("PURPOSE"), QStringLiteral("youtube"));
        q.execute();
    }

    // The peer has this one transaction for its lookups and all its statements, so its work is
    // strictly one item after another.
    zq::db::Transaction m_tr;
    QString m_kmKood;
    int m_varv = 0, m_pikkus = 0;
    int m_choices[3] = {};
};

// Both sides' rows side by side: items, property values, links, VAT rows.
QString compare(zq::db::Database& db, int lines) {
    // Started only after both sides have finished their run, in a transaction of its own, so it
    // counts what they have committed.
    zq::db::Transaction tr(db, {zq::db::Isolation::ReadCommitted, true});
    tr.start();
    QStringList texts;
    // The number beside each table is its rows per item. For 50,000 lines that means 50,000 items,
    // 100,000 property values, 100,000 links and 50,000 VAT rows. The same totals hold after the
    // update, so a run that added links again instead of updating them would fail here.
    const std::pair<const char*, int> tables[] = {
        {"ARTIKKEL", 1}, {"ART_VAR_VALUES", 2}, {"ITEM_INFO_FILES", 2}, {"ART_KM_MAARAD", 1}};
    for (const auto& [table, perItem] : tables) {
        // RDB$DATABASE holds exactly one row in Firebird, so the outer SELECT gives one row with
        // both counts. The prefixes QA and QB must agree with the sides used in main.
        zq::db::Query q(tr,
                        QStringLiteral("SELECT (SELECT COUNT(*) FROM %1 WHERE ART_ID STARTING WITH 'QA'), "
                                       "(SELECT COUNT(*) FROM %1 WHERE ART_ID STARTING WITH 'QB') FROM "
                                       "RDB$DATABASE")
                            .arg(QString::fromLatin1(table)));
        q.open();
        q.next();
        const int ours = q.value(0).toInt(), bare = q.value(1).toInt();
        // Comparing the sides with each other isn't enough, since both could be short by the same
        // number; the expected total is checked too.
        if (ours != bare || ours != lines * perItem)
            throw EZQError(QStringLiteral("%1 differs: ours %2 rows, the peer's %3")
                               .arg(QString::fromLatin1(table))
                               .arg(ours)
                               .arg(bare));
        texts << QStringLiteral("%1 %2").arg(ours).arg(QString::fromLatin1(table));
    }
    return texts.join(QStringLiteral(", "));
}

} // namespace

// Exit codes: 0 when both runs finish, 1 after an exception, 2 without a run folder. A missed goal
// is only printed and still ends with 0.
int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    // atoi gives 0 for text that isn't a number, and the lower bound turns that, like any value
    // under 100, into 100 lines.
    const int lines = argc > 1 ? std::max(100, std::atoi(argv[1])) : 50000;
    // Declared outside the try block so that the folder outlives the database connections opened
    // inside it.
    std::unique_ptr<QTemporaryDir> dir = zq::bench::makeRunFolder(QDir::currentPath(), "item-import");
    if (!dir)
        return 2;
    try {
        const QString folder = dir->filePath(QStringLiteral("demo"));
        QDir().mkpath(folder);
        const zq::maindata::TDemoSetupResult r =
            zq::maindata::PrepareFirstStart(folder + QStringLiteral("/zqini.ini"));
        if (!r.created)
            throw EZQError(QStringLiteral("no demo company in ") + folder);
        const QString fdb = folder + QStringLiteral("/data/demo.fdb");
        // Done before either side connects, so both work on the same setting and neither pays for
        // synchronous disk writes alone.
        zq::bench::switchForcedWritesOff(fdb);
        // Set before ModuleSide is built, so that anything reading ZQ_INI during its login gets
        // the ini made for this run.
        qputenv("ZQ_INI", QFile::encodeName(folder + QStringLiteral("/zqini.ini")));
        zq::db::Database db = zq::db::Database::attach(zq::db::embeddedOwnerParams(fdb));
        std::printf("bench_item_import: %d lines of ten columns, two links and two properties each, imported "
                    "as new items and then again as updates\n",
                    lines);
        ModuleSide ours;
        // Needs ours to be ready, because the VAT code comes from the module.
        BareSide bare(db, ours.kmKood());
        // Both files are written before any run is timed. They list the same QA codes and differ
        // only in the word in the name, which is what makes the second import an update.
        const QString first =
            writeFile(dir->filePath(QStringLiteral("uued.txt")), lines, QStringLiteral("Uus"));
        const QString second =
            writeFile(dir->filePath(QStringLiteral("muudetud.txt")), lines, QStringLiteral("Teine"));
        // The order matters: each update needs the rows left by the insert before it. The lambdas
        // hold references to the locals above and are called only within this block.
        const struct {
            const char* name;
            std::function<Timing()> ours, bare;
        } runs[] = {
            {"insert", [&] { return ours.run(first, lines, 0); }, [&] { return bare.insert(lines); }},
            {"update", [&] { return ours.run(second, 0, lines); }, [&] { return bare.update(lines); }},
        };
        bool met = true;
        for (const auto& run : runs) {
            const Timing b = run.bare();
            const Timing o = run.ours();
            const QString rows = compare(db, lines);
            // With 6.0 s for the module and 2.5 s for the peer the ratio is 2.40, which meets the
            // goal. Once a run misses it, met stays false for the closing line.
            const double ratio = o.cpu / b.cpu;
            met = met && ratio <= 3.0;
            std::printf("%s: module %.3f s, bare statements %.3f s processor time (clock %.3f / %.3f s): "
                        "ratio %.2f (clock %.2f; goal at most 3): %s; both hold %s\n",
                        run.name, o.cpu, b.cpu, o.wall, b.wall, ratio, o.wall / b.wall,
                        ratio <= 3.0 ? "met" : "NOT met", qPrintable(rows));
        }
        std::printf("goal at most 3x each way: %s\n", met ? "met" : "NOT met");
    } catch (const std::exception& e) {
        std::fprintf(stderr, "bench_item_import: %s\n", e.what());
        return 1;
    }
    return 0;
}
