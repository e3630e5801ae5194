// The entry search over a journal of 1,000,000 entry rows (500,000 entries
// of two rows, ten accounts, amounts of 0.01 to 1,000.00, every 40th entry's
// explanation holding "Kala"): the search by account and amount and the
// search by explanation, each time typed into the offscreen search window,
// run, and its first screen of rows fetched and shown, against the bare
// Firebird select of the same statement with the same parameters through a
// core/db query, fetching the same first screen. The window's rows are
// checked against the bare select's (the same head ids in the same order),
// so a short-cutting side fails instead of looking fast.
//
//   bench_entry_search [entry rows] [rounds] [account|explanation]   (default 1,000,000, 5, both)
//
// Ratios are our processor time over the peer's, the rounds' median: lower
// is better; the goal is at most 1.3.

#include "bench/bench_support.h"
#include "bench/bench_support_window.h"
#include "core/db/database.h"
#include "core/db/dataset.h"
#include "core/db/query.h"
#include "core/db/querydataset.h"
#include "core/db/transaction.h"
#include "core/util/error.h"
#include "core/util/scripted_user_dialogs.h"
#include "finance/desktop_ui/fmotsikannelist.h"
#include "ledger/maindata/zqmaindata.h"
#include "posting/desktop/kanneotsing.h"
#include "tests/support/child_widget.h"
#include "tests/support/window_services.h"
#include "ui/framework/cached_scrollbar_style.h"
#include "ui/lookup/otsija.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>
#include <vector>

using zq::util::EZQError;

namespace {

// The rows a user sees first.
constexpr int kScreen = 30;
const char* const kAccounts[] = {"1000", "1200", "1400", "2000", "2310",
                                 "3000", "4000", "5000", "6000", "7000"};

// Entries 900000 ... of two rows each: a debit on one account and the credit
// on the next, the amount from the entry's number, dated over 2024.
void addEntries(const QString& path, int entries) {
    zq::db::Database db = zq::db::Database::attach(zq::db::embeddedOwnerParams(path));
    QStringList accounts;
    for (const char* a : kAccounts)
        accounts << QLatin1String(a);
    // The accounts the journal uses, in case the demo chart lacks one.
    for (const QString& a : accounts)
        zq::bench::executeCommitted(db,
                                    QStringLiteral("UPDATE OR INSERT INTO KONTOPLAAN (KONTO_NR, KONTO_NIMI, "
                                                   "KT_KOOD) VALUES ('%1', 'Konto %1', 'A') MATCHING "
                                                   "(KONTO_NR)")
                                        .arg(a));
    // The entry's account by the remainder of its number: DECODE(MOD(n, 10), 0, '1000', 1, '1200', ...).
    QStringList cases;
    for (int i = 0; i < accounts.size(); ++i)
        cases << QString::number(i) + QStringLiteral(", '") + accounts[i] + u'\'';
    const QString decode = cases.join(QStringLiteral(", "));
    constexpr int kStep = 50000;
    for (int first = 0; first < entries; first += kStep) {
        const int last = std::min(entries, first + kStep);
        zq::bench::executeCommitted(
            db,
            QStringLiteral(
                "EXECUTE BLOCK AS DECLARE I INTEGER = %1; DECLARE H INTEGER; DECLARE D DATE; "
                "DECLARE A NUMERIC(18,4); DECLARE K1 VARCHAR(10); DECLARE K2 VARCHAR(10); BEGIN "
                "WHILE (I < %2) DO BEGIN "
                "H = GEN_ID(KAN_HEAD_ID_GEN, 1); D = DATEADD(MOD(I * 7919, 366) DAY TO DATE '2024-01-01'); "
                "A = (MOD(I * 3761, 100000) + 1) / 100.00; "
                "K1 = DECODE(MOD(I, 10), %3); K2 = DECODE(MOD(I + 1, 10), %3); "
                "INSERT INTO KANDE_HEAD (HEAD_ID, KANDE_NR, STATE, KANDE_KUUP, DOK_KUUP, DOK_TYYP, "
                "KANDE_SELGITUS, VAL_KOOD, PVAL_KOOD) VALUES (:H, 900000 + :I, 0, :D, :D, 'MEMO', "
                "IIF(MOD(:I, 40) = 0, 'Saare Kala arve ', 'Kaup ') || :I, 'EUR', 'EUR'); "
                "INSERT INTO KANDE_READ (HEAD_ID, KONTO_NR, D_SUM, D_SUM_VAL, VAL_KOOD, PVAL_KOOD, "
                "REA_SELGITUS) VALUES (:H, :K1, :A, :A, 'EUR', 'EUR', 'Rida ' || :I); "
                "INSERT INTO KANDE_READ (HEAD_ID, KONTO_NR, K_SUM, K_SUM_VAL, VAL_KOOD, PVAL_KOOD, "
                "REA_SELGITUS) VALUES (:H, :K2, :A, :A, 'EUR', 'EUR', 'Rida ' || :I); "
                "I = I + 1; END END")
                .arg(first)
                .arg(last)
                .arg(decode));
    }
    // The selectivity the optimizer reads was taken on the demo's few rows.
    zq::db::Transaction stats(db);
    for (const char* index : {"IX_KANDE_READ_KONTO", "IX_KANDE_READ_STATE_KUUP", "IX_KANDE_HEAD_NR",
                              "IX_KANDE_HEAD_STATE_KUUP", "IX_KANDE_HEAD_NR_DESC", "FK_KANDE_READ_HEAD"})
        zq::db::Query(stats, QStringLiteral("SET STATISTICS INDEX ") + QString::fromLatin1(index)).execute();
    stats.commit();
}

struct Search {
    const char* what;
    std::vector<std::pair<const char*, QString>> typed;
};

// The window: the criteria typed, the search run and its first screen
// fetched and painted.
QList<int> runWindow(zq::finance::TfmOtsiKanneList& list, const Search& s) {
    for (const char* edit : {"edKonto", "edMoniSumma", "edSelgitus"})
        zq::test::child<QLineEdit>(list, QString::fromLatin1(edit))->clear();
    for (const auto& [edit, text] : s.typed)
        zq::test::child<QLineEdit>(list, QString::fromLatin1(edit))->setText(text);
    list.RunQuery(true);
    QApplication::processEvents();
    zq::db::DataSet* ds = list.GetDataSet();
    QList<int> ids;
    const int at = ds->recNo();
    ds->first();
    for (int i = 0; i < kScreen && !ds->eof(); ++i, ds->next())
        ids << ds->value(QStringLiteral("HEAD_ID")).toInt();
    ds->moveBy(at - ds->recNo());
    return ids;
}

// The peer: the same statement with the same parameters through a bare
// query, its first screen fetched.
QList<int> runBare(zq::db::Transaction& tr, const zq::posting::TKanneOtsing& typed) {
    const zq::posting::TKanneOtsingSelect sel = zq::posting::BuildKanneOtsingSelect(typed);
    zq::db::Query q(tr, sel.sql());
    for (auto it = sel.params.cbegin(); it != sel.params.cend(); ++it)
        q.setParam(it.key(), it.value());
    q.open();
    QList<int> ids;
    for (int i = 0; i < kScreen && q.next(); ++i)
        ids << q.value(0).toInt();
    q.close();
    return ids;
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // The application's style as the programs' start-up sets it.
    const zq::ui::TCachedScrollBarStyleScope scrollBars;
    const int rows = argc > 1 ? std::max(200, std::atoi(argv[1])) : 1000000;
    const int rounds = argc > 2 ? std::max(1, std::atoi(argv[2])) : 5;
    const QString only = argc > 3 ? QString::fromLocal8Bit(argv[3]) : QString();
    QTemporaryDir dir(QDir::currentPath() + QStringLiteral("/bench-entry-search-XXXXXX"));
    if (!dir.isValid()) {
        std::fprintf(stderr, "cannot make a folder here\n");
        return 2;
    }
    zq::bench::useScratchFolder(dir.path());
    zq::util::ScriptedUserDialogs dialogs;
    zq::util::UserDialogsScope scope(dialogs);
    try {
        qputenv("ZQ_INI",
                QFile::encodeName(zq::bench::makeDemoCompany(dir.filePath(QStringLiteral("company")))));
        const QString company = dir.filePath(QStringLiteral("company/data/demo.fdb"));
        addEntries(company, rows / 2);
        std::printf("bench_entry_search: %d entry rows, first screen %d rows, %d rounds\n", rows, kScreen,
                    rounds);

        zq::ledger::TdmZQMainData dm(nullptr, zq::ledger::TZQProgram::Finance);
        if (dm.Login(QStringLiteral("demo"), QString(), QString()) != zq::maindata::LoginResult::Ok)
            throw EZQError(QStringLiteral("login failed"));
        dm.OpenFirma(QStringLiteral("DEMO"), QString(), QString(), QString());
        zq::lookup::TdmOtsija otsija(dm);
        zq::test::WindowServicesSet set;
        set.services.dmMainData = &dm;
        set.services.dmOtsija = &otsija;
        zq::finance::TOtsiKanneServices services{set.services, dm, otsija, nullptr};
        zq::finance::TfmOtsiKanneList list(services, nullptr, 0, nullptr);
        list.AfterConstruction();
        list.resize(1000, 700);
        list.show();
        QApplication::processEvents();

        // An amount that a few hundred entries of the account carry.
        const std::vector<Search> searches = {
            {"account and amount",
             {{"edKonto", QStringLiteral("4000")}, {"edMoniSumma", QStringLiteral("<20")}}},
            {"explanation", {{"edSelgitus", QStringLiteral("kala")}}},
        };
        zq::db::Transaction bareTr(dm.dbFirma, zq::db::TransactionOptions::readCommittedReadOnly());
        for (const Search& s : searches) {
            if (!only.isEmpty() && !QString::fromLatin1(s.what).startsWith(only))
                continue;
            std::vector<double> ours, bare;
            for (int r = 0; r < rounds + 1; ++r) { // round 0 warms both sides up
                QList<int> a, b;
                const auto timeOurs = [&] {
                    const double t0 = zq::bench::cpuSeconds();
                    a = runWindow(list, s);
                    return zq::bench::cpuSeconds() - t0;
                };
                const auto timeBare = [&] {
                    // The same criteria as the window hands the builder.
                    const zq::posting::TKanneOtsing typed = list.CurrentSearch();
                    const double t0 = zq::bench::cpuSeconds();
                    b = runBare(bareTr, typed);
                    return zq::bench::cpuSeconds() - t0;
                };
                double o = 0, p = 0;
                if (r % 2 == 0) {
                    o = timeOurs();
                    p = timeBare();
                } else {
                    // The edits hold this search's criteria since round 0.
                    p = timeBare();
                    o = timeOurs();
                }
                if (a != b || a.size() != kScreen) {
                    std::fprintf(stderr,
                                 "%s: the window showed %lld rows, the bare select %lld (or not the same)\n",
                                 s.what, qlonglong(a.size()), qlonglong(b.size()));
                    return 1;
                }
                if (r > 0) {
                    ours.push_back(o);
                    bare.push_back(p);
                }
            }
            const double mo = zq::bench::median(ours), mb = zq::bench::median(bare);
            const double ratio = mb > 0 ? mo / mb : 0;
            std::printf("search by %s: window %.4f s, bare select %.4f s, ratio %.2f (goal at most 1.3)\n",
                        s.what, mo, mb, ratio);
            zq::bench::reportGoal(ratio <= 1.3, "at most 1.3x the bare select");
        }
        return 0;
    } catch (const EZQError& e) {
        std::fprintf(stderr, "bench_entry_search failed: %s\n%s\n", e.what(), qPrintable(e.detail()));
        return 1;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "bench_entry_search failed: %s\n", e.what());
        return 1;
    }
}
