// The asset import from a text file: rows in the dated layout read,
// checked against the groups and each saved as an asset with one component
// by its own acquisition act, against bare prepared inserts of the same
// assets, components, act heads and act rows (one commit per asset on both
// sides, as the import commits each act). Each new component takes a new
// sub-account on the account of sub-account group 10 on both sides: its
// number from GET_NEXT_AK committed at once, the sub-account by
// LISA_ALLKONTO with the act.
//
//   bench_asset_import [rows] [rounds]     (default 10,000 and 3)
//
// Data: two copies of the demo company, one for each side. Each round
// imports the rows once on each side, alternating which goes first; the
// counts of assets made are checked against each other. Goal (the rounds'
// median of the ratios): at most 3x the bare inserts. Times are processor
// time (the embedded engine runs in the process).

#include "assets/data/dmpohivarad.h"
#include "assets/data/pohivaradimp.h"
#include "bench/bench_support.h"
#include "bench/bench_support_window.h"
#include "core/db/query.h"
#include "core/db/transaction.h"
#include "core/util/error.h"
#include "core/util/scripted_user_dialogs.h"
#include "ledger/maindata/zqmaindata.h"
#include "ui/framework/ehtextfileimp.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>

using zq::util::EZQError;

namespace {

// Builds three heading lines and then one seven-field row per asset. The round number in the name
// keeps the rows of different rounds apart, and the prefix "Vara " is what main counts by.
QString importText(int rows, int round) {
    QString text =
        QStringLiteral("Põhivarad\nPõhivara grupp;Põhivara nimi;Soetusmaksumus;Amordimäär;"
                       "Esmane arvelevõtt;Müügiaeg;jääkväärtus\n;nimetus;31.12.2025;;;;31.12.2025\n");
    // The bare "%" after 20 has no digit behind it, so arg() leaves it alone. Cost less residual
    // is 500 or 1000: row 300 gives 1300 and 800, row 700 gives 1700 and 700.
    for (int i = 0; i < rows; ++i)
        text += QStringLiteral("ARVUTID;Vara %1-%2;%3;20%;15.03.2024;;%4\n")
                    .arg(round)
                    .arg(i)
                    .arg(1000 + i % 1000)
                    .arg(500 + i % 500);
    return text;
}

// The generated file as a ";"-separated one with day-first dates, taken on
// by the acquisition type PVSOET.
class GeneratedFile final : public zq::assets::TPvImportChoices {
public:
    explicit GeneratedFile(const QString& path)
        : m_path(path) {}
    // Answers in place of a user: every format setting is fixed here, so the import gets the same
    // reading of the file each round.
    bool chooseFile(zq::ui::TEHTextFileImp& reader, const QString&) override {
        reader.SetAutoAnalyse(false);
        reader.SetFieldSeparator(u';');
        // importText ends its lines with a bare "\n", on any platform; the two must change
        // together.
        reader.SetLFO(zq::ui::TLineEndTypes::LineEndN);
        reader.SetHasHeaderRow(true);
        reader.SetStartFromRow(1);
        // Fits dates such as 15.03.2024 in the rows and 31.12.2025 in the third heading line.
        reader.SetDateFormat(zq::ui::TDateFormats::DateFormatDMY);
        reader.SetFileName(m_path);
        return true;
    }
    // The same code that bareInserts writes into TEH_LIIK_KOOD, so both sides make the same type
    // of act.
    QString pickTehLiik() override { return QStringLiteral("PVSOET"); }

private:
    QString m_path;
};

// Returns the processor seconds of Import alone; making the import object and queuing the answer
// stay outside the clock. The file object is declared before imp, which holds its address, and so
// outlives it.
double oursImport(zq::assets::TdmPohiVarad& pv, zq::util::ScriptedUserDialogs& dialogs, const QString& path) {
    GeneratedFile file(path);
    zq::assets::TdmPohivaradImp1 imp(pv, &file);
    // Queued before Import runs, one answer for each call. It is the same day as kuup in
    // bareInserts.
    dialogs.answerInput(QStringLiteral("01.01.2026"));
    QStringList errors;
    const double t = zq::bench::cpuSeconds();
    // A failed import throws with its collected messages, so no time from a partial run reaches
    // the ratios.
    if (!imp.Import(&errors))
        throw EZQError(QStringLiteral("the import failed: ") + errors.join(u'\n'));
    return zq::bench::cpuSeconds() - t;
}

// Writes the same chain for each asset: asset, sub-account, component, act head, act row. The
// clock starts before the statements are set up, so that cost counts here, spread over all the
// rows.
double bareInserts(zq::db::Database& db, int rows, int round) {
    const double t = zq::bench::cpuSeconds();
    zq::db::Transaction tr(db);
    tr.start();
    // One value of :N fills both the name and the description.
    zq::db::Query asset(
        tr, QStringLiteral("INSERT INTO POHIVARA (PV_ID, PV_NIMI, PV_KIRJELDUS, PV_GR_KOOD, "
                           "ESMANE_ARVEL_ALATES, VALINE_VARA) VALUES (GEN_ID(POHIVARA_ID_GEN, 1), "
                           ":N, :N, 'ARVUTID', :E, 0) RETURNING PV_ID"));
    zq::db::Query comp(
        tr, QStringLiteral("INSERT INTO POHIVARA_KOMPONENT (PV_KOMP_ID, PV_ID, PVK_NIMI, "
                           "AMORT_ALATES, ALLKONTO_NUMBER) VALUES (GEN_ID(POHIVARA_KOMPONENT_ID_GEN, "
                           "1), :P, :N, :K, :A) RETURNING PV_KOMP_ID"));
    // A transaction of its own lets each number be committed at once without committing a
    // half-written asset in tr.
    zq::db::Transaction numbers(db);
    numbers.start();
    zq::db::Query next(numbers, QStringLiteral("SELECT ALLKONTO_NR FROM GET_NEXT_AK('1700')"));
    // A selectable procedure does its work as its row is fetched, so the loop must open it and
    // call next() even though the result is not used.
    zq::db::Query lisa(tr, QStringLiteral("SELECT TULEMUS FROM LISA_ALLKONTO('1700', :A, :N)"));
    zq::db::Query head(tr, QStringLiteral("INSERT INTO PV_AKT_HEAD (PV_AKT_HEAD_ID, DOK_KUUP, PV_AKTI_LIIK, "
                                          "PV_ID, SELGITUS, TEH_LIIK_KOOD, PV_ARVELE_MAHA) VALUES "
                                          "(GEN_ID(GEN_PV_AKT_HEAD_ID, 1), :K, 1, :P, 'PVSOET', 'PVSOET', 1) "
                                          "RETURNING PV_AKT_HEAD_ID"));
    // :J goes into both the residual and the market value column; :A is the depreciation so far,
    // cost less residual.
    zq::db::Query row(tr,
                      QStringLiteral("INSERT INTO PV_AKT_READ (PV_AKT_READ_ID, PV_AKT_HEAD_ID, PV_KOMP_ID, "
                                     "SOETUSMAKSUMUS, AMORDI_MAAR, JAAKVAARTUS, AMORT, TURUVAARTUS, "
                                     "KASULIK_ELUIGA) VALUES (GEN_ID(GEN_PV_AKT_READ_ID, 1), :H, :C, :S, 20, "
                                     ":J, :A, :J, 5)"));
    const QDate kuup(2026, 1, 1);
    for (int i = 0; i < rows; ++i) {
        const QString name = QStringLiteral("Paljas %1-%2").arg(round).arg(i);
        // The same formulas as importText, so row i carries equal amounts on both sides. For i =
        // 1234 the cost is 1234, the residual 734 and the depreciation 500.
        const int cost = 1000 + i % 1000, residual = 500 + i % 500;
        asset.setParam(QStringLiteral("N"), name);
        asset.setParam(QStringLiteral("E"), QDate(2024, 3, 15));
        asset.execute();
        const int pvId = asset.value(0).toInt();
        next.open();
        next.next();
        const int allkonto = next.value(0).toInt();
        next.close();
        // Retaining keeps the transaction usable for the next asset's number.
        numbers.commitRetaining();
        lisa.setParam(QStringLiteral("A"), allkonto);
        lisa.setParam(QStringLiteral("N"), name);
        lisa.open();
        lisa.next();
        lisa.close();
        // The sub-account has been added by now, so the component names one that exists.
        comp.setParam(QStringLiteral("A"), allkonto);
        comp.setParam(QStringLiteral("P"), pvId);
        comp.setParam(QStringLiteral("N"), name);
        comp.setParam(QStringLiteral("K"), kuup);
        comp.execute();
        const int kompId = comp.value(0).toInt();
        head.setParam(QStringLiteral("K"), kuup);
        head.setParam(QStringLiteral("P"), pvId);
        head.execute();
        const int headId = head.value(0).toInt();
        row.setParam(QStringLiteral("H"), headId);
        row.setParam(QStringLiteral("C"), kompId);
        row.setParam(QStringLiteral("S"), cost);
        row.setParam(QStringLiteral("J"), residual);
        row.setParam(QStringLiteral("A"), cost - residual);
        row.execute();
        // The one commit per asset; retaining keeps the transaction and its prepared statements
        // for the next row.
        tr.commitRetaining();
    }
    tr.commit();
    numbers.commit();
    return zq::bench::cpuSeconds() - t;
}

// Takes a statement that gives exactly one row, such as a COUNT(*), which is why the result of
// next() is not looked at. A new transaction for each call sees what the import and the inserts
// have committed.
int count(zq::db::Database& db, const char* sql) {
    zq::db::Transaction tr(db);
    tr.start();
    zq::db::Query q(tr, QString::fromLatin1(sql));
    q.open();
    q.next();
    const int n = q.value(0).toInt();
    tr.commit();
    return n;
}

} // namespace

// Exit code 0 means the rounds ran and the counts agreed, even when the goal is missed; 1 means
// the counts differ; 2 means a setup failure or an exception.
int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    // Text that is not a number becomes 0 and is raised to 10.
    const int rows = argc > 1 ? std::max(10, std::atoi(argv[1])) : 10000;
    const int rounds = argc > 2 ? std::clamp(std::atoi(argv[2]), 1, 11) : 3;
    // Declared outside the try block, so the databases opened inside it are closed before the
    // folder is removed.
    QTemporaryDir dir(QDir::currentPath() + QStringLiteral("/bench-asset-import-XXXXXX"));
    if (!dir.isValid()) {
        std::fprintf(stderr, "cannot make a folder here\n");
        return 2;
    }
    try {
        zq::bench::useScratchFolder(dir.path());
        const QString oursFolder = dir.filePath(QStringLiteral("co"));
        const QString bareFolder = dir.filePath(QStringLiteral("bare"));
        const QString ini = zq::bench::makeDemoCompany(oursFolder);
        zq::bench::makeDemoCompany(bareFolder);
        // Names the first company's settings, and must be set before the login below.
        qputenv("ZQ_INI", QFile::encodeName(ini));
        // This connection only counts the results; the import itself works through dm and pv.
        zq::db::Database ours = zq::db::Database::attach(
            zq::db::embeddedOwnerParams(oursFolder + QStringLiteral("/data/demo.fdb")));
        zq::db::Database bare = zq::db::Database::attach(
            zq::db::embeddedOwnerParams(bareFolder + QStringLiteral("/data/demo.fdb")));
        std::printf("bench_asset_import: %d rows a round, %d rounds after a warm-up\n", rows, rounds);

        zq::util::ScriptedUserDialogs dialogs;
        zq::util::UserDialogsScope scope(dialogs);
        zq::ledger::TdmZQMainData dm(nullptr, zq::ledger::TZQProgram::FixedAssets);
        if (dm.Login(QStringLiteral("demo"), QString(), QString()) != zq::maindata::LoginResult::Ok)
            throw EZQError(QStringLiteral("login failed"));
        dm.OpenFirma(QStringLiteral("DEMO"), QString(), QString(), QString());
        zq::assets::TdmPohiVarad pv(dm);

        std::vector<double> ratios;
        // Round 0 is the warm-up, so three rounds run both sides four times. Its assets stay in
        // the databases and are counted later.
        for (int round = 0; round <= rounds; ++round) {
            const QString path = dir.filePath(QStringLiteral("import-%1.txt").arg(round));
            QFile f(path);
            if (!f.open(QIODevice::WriteOnly))
                throw EZQError(QStringLiteral("cannot write ") + path);
            f.write(importText(rows, round).toUtf8());
            f.close();
            double o = 0, b = 0;
            // Odd rounds start with the import, even ones, the warm-up included, with the bare
            // inserts.
            if (round % 2 == 1) {
                o = oursImport(pv, dialogs, path);
                b = bareInserts(bare, rows, round);
            } else {
                b = bareInserts(bare, rows, round);
                o = oursImport(pv, dialogs, path);
            }
            // The counts run over all rounds so far; the name prefix leaves out the demo company's
            // own assets.
            const int oursAssets =
                count(ours, "SELECT COUNT(*) FROM POHIVARA WHERE PV_NIMI STARTING WITH 'Vara '");
            const int bareAssets =
                count(bare, "SELECT COUNT(*) FROM POHIVARA WHERE PV_NIMI STARTING WITH 'Paljas '");
            // The inner join drops a component whose number has no sub-account on account 1700, so
            // a shortfall against the assets shows it.
            const int oursAllkontod =
                count(ours, "SELECT COUNT(*) FROM POHIVARA_KOMPONENT K JOIN ALLKONTOD A ON "
                            "A.ALLKONTO_NR = K.ALLKONTO_NUMBER AND A.KONTO_NR = '1700' "
                            "WHERE K.PVK_NIMI STARTING WITH 'Vara '");
            if (oursAllkontod != oursAssets) {
                std::fprintf(stderr, "%d imported components have no sub-account\n",
                             oursAssets - oursAllkontod);
                return 1;
            }
            // The expected total catches the case where both sides fall short equally: with 10,000
            // rows, round 2 must find 30,000.
            if (oursAssets != bareAssets || oursAssets != rows * (round + 1)) {
                std::fprintf(stderr, "the sides made different assets: %d and %d\n", oursAssets, bareAssets);
                return 1;
            }
            std::printf("%s %d: import %.2f s, bare inserts %.2f s, ratio %.2f\n",
                        round == 0 ? "warm-up" : "round", round, o, b, o / b);
            if (round > 0)
                ratios.push_back(o / b);
        }
        const double median = zq::bench::median(ratios);
        std::printf("median ratio %.2f (goal at most 3x): %s\n", median, median <= 3 ? "met" : "NOT met");
        return 0;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "bench_asset_import: %s\n", e.what());
        return 2;
    }
}
