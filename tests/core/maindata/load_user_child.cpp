// One user of the load test of the private test server
// (RunLockServerTest.TenUsersAtOnceDoubleNothingAndLoseNothing), a process of
// its own as a user on another computer, since the runs use the program's
// dialogs and services of the whole process.
//
//   zq_test_load_user USER PASSWORD INDEX ROUNDS palk PERIOD_ID
//   zq_test_load_user USER PASSWORD INDEX ROUNDS amort DATE,DATE,...
//
// It logs in to the installation ZQ_INI names, opens the demo company and
// makes, round by round, a stock document and a cash document held open for
// a moment as a user fills them in, and a balanced journal entry, through
// the engines' database procedures; every third round it runs its program's
// own run: the payroll run of the period, or the depreciation run up to the
// next date (yyyy-MM-dd). The stock document is a shop's sale: rows on three
// of the five items all users sell (LOAD1 ... LOAD5, warehouse 1), confirmed
// in the transaction the stock engine confirms in, the confirm made again
// from its savepoint when it met another user's commit, as the engine does.
// A run another user holds is told, and the user waits a moment and repeats
// it. An operation the database refuses is told and repeated once. What it
// did goes to standard output, a line each:
//   done N, refused N, waited N, stock N, cash N, entries N, runs N,
//   stockrefused N (refused stock confirms), moved ITEM QUANTITY (what the
//   confirmed documents took out of the warehouse, summed per item),
//   refusal TEXT and problem TEXT (percent-encoded).

#include "assets/data/dmpohivarad.h"
#include "assets/data/pvaktkanne.h"
#include "assets/data/pvamordiarvutus.h"
#include "core/db/query.h"
#include "core/db/transaction.h"
#include "core/util/error.h"
#include "core/util/scripted_user_dialogs.h"
#include "ledger/maindata/zqmaindata.h"
#include "payroll/calc/palgaperarvutparams.h"
#include "payroll/calc/toopalkfirma.h"
#include "tests/support/shop_sales.h"

#include <QCoreApplication>
#include <QDate>
#include <QStringList>
#include <QThread>
#include <QUrl>

#include <cstdio>
#include <functional>
#include <map>
#include <memory>

namespace {

using zq::util::DialogAnswer;
using zq::util::DialogQuestion;

// The engine's own transaction settings of a document window.
constexpr zq::db::TransactionOptions kEngine{
    .isolation = zq::db::Isolation::ReadCommitted, .readOnly = false, .wait = false};

// The user goes on past the payroll run's working-time question, as the
// demo's persons have no totals for these periods; an error shown is a
// problem of the run.
class LoadDialogs : public zq::util::ScriptedUserDialogs {
public:
    DialogAnswer Ask(const DialogQuestion&) override { return DialogAnswer::No; }
    void ShowMessage(zq::util::MessageKind kind, const QString& text, const QString& caption) override {
        ScriptedUserDialogs::ShowMessage(kind, text, caption);
        if (kind == zq::util::MessageKind::Error)
            errors << text;
    }
    QStringList errors;
};

QVariant one(zq::db::Transaction& tr, const QString& sql) {
    zq::db::Query q(tr, sql);
    q.open();
    return q.next() ? q.value(0) : QVariant();
}

void put(const char* key, const QString& text) {
    std::printf("%s %s\n", key, QUrl::toPercentEncoding(text).constData());
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 7) {
        std::fprintf(stderr, "usage: %s USER PASSWORD INDEX ROUNDS palk|amort PERIOD|DATES\n", argv[0]);
        return 2;
    }
    const QString user = args[1], password = args[2];
    const int index = args[3].toInt(), rounds = args[4].toInt();
    const bool assets = args[5] == QLatin1String("amort");
    const QStringList dates = args[6].split(u',');
    LoadDialogs dialogs;
    zq::util::UserDialogsScope scope(dialogs);
    int done = 0, refused = 0, waited = 0, stock = 0, cash = 0, entries = 0, runs = 0, stockRefused = 0;
    std::map<int, int> moved;
    QStringList refusals, problems;
    try {
        zq::ledger::TdmZQMainData main(nullptr, assets ? zq::ledger::TZQProgram::FixedAssets
                                                       : zq::ledger::TZQProgram::Payroll);
        if (main.Login(user, password, QString()) != zq::maindata::LoginResult::Ok)
            throw zq::util::EZQError(QStringLiteral("login of %1 failed").arg(user));
        main.OpenFirma(QStringLiteral("DEMO"), QString(), QString(), QString());
        zq::db::Database& db = main.GetFirmaBaas();
        std::unique_ptr<zq::payroll::TdmTooPalkFirma> palk;
        std::unique_ptr<zq::assets::TdmPohiVarad> pv;
        std::unique_ptr<zq::assets::TPvAktKanne> kanne;
        std::unique_ptr<zq::assets::TPvAmordiArvutus> amort;
        zq::payroll::TPalgaPerArvutParams period;
        if (assets) {
            pv = std::make_unique<zq::assets::TdmPohiVarad>(main);
            kanne = std::make_unique<zq::assets::TPvAktKanne>(main);
            amort = std::make_unique<zq::assets::TPvAmordiArvutus>(*pv, kanne.get());
        } else {
            palk = std::make_unique<zq::payroll::TdmTooPalkFirma>(main);
            period.PPerId = args[6].toInt();
            zq::db::Transaction tr(db, zq::db::TransactionOptions::readCommittedReadOnly());
            zq::db::Query q(tr, QStringLiteral("SELECT P_PER_ALGUS, P_PER_LOPP FROM PALGA_PERIOODID WHERE "
                                               "P_PER_ID = %1")
                                    .arg(period.PPerId));
            q.open();
            if (!q.next())
                throw zq::util::EZQError(QStringLiteral("no period %1").arg(period.PPerId));
            period.PerAlgus = q.value(0).toDate();
            period.PerLopp = q.value(1).toDate();
        }
        auto attempt = [&](const std::function<void()>& op) {
            for (int i = 0; i < 2; ++i) {
                try {
                    op();
                    ++done;
                    return;
                } catch (const zq::util::EZQError& e) {
                    ++refused;
                    refusals << e.message();
                }
            }
        };
        for (int r = 0; r < rounds; ++r) {
            attempt([&] {
                zq::db::Transaction tr(db, zq::test::kShopConfirm);
                const auto rows = zq::test::shopSaleRows(index, r);
                try {
                    zq::test::makeShopSale(tr, rows, [] { QThread::msleep(5); }); // the user fills it in
                    tr.commit();
                } catch (const zq::util::EZQError&) {
                    ++stockRefused;
                    throw;
                }
                ++stock;
                for (const auto& [item, quantity] : rows)
                    moved[item] += quantity;
            });
            attempt([&] {
                zq::db::Transaction tr(db, kEngine);
                const int id =
                    one(tr, QStringLiteral("SELECT R_DOK_HEAD_ID FROM UUS_R_DOK(0, 'RK', NULL, NULL)"))
                        .toInt();
                QThread::msleep(5);
                zq::db::Query(tr, QStringLiteral("EXECUTE PROCEDURE POST_R_DOK(%1)").arg(id)).execute();
                tr.commit();
                ++cash;
            });
            attempt([&] {
                zq::db::Transaction tr(db, kEngine);
                const int id = one(tr, QStringLiteral("SELECT HEAD_ID FROM UUS_KANNE(0)")).toInt();
                const QString row = QStringLiteral(
                    "INSERT INTO KANDE_READ (HEAD_ID, KONTO_NR, D_SUM, D_SUM_VAL, K_SUM, K_SUM_VAL) "
                    "VALUES (%1, '%2', %3, %3, %4, %4)");
                const QString amount =
                    QString::number(10 + index) + QStringLiteral(".") + QString::number(r % 100);
                zq::db::Query(tr, row.arg(id).arg(QStringLiteral("1200"), amount, QStringLiteral("0")))
                    .execute();
                zq::db::Query(tr, row.arg(id).arg(QStringLiteral("4000"), QStringLiteral("0"), amount))
                    .execute();
                zq::db::Query(tr, QStringLiteral("EXECUTE PROCEDURE POST_KANNE(%1)").arg(id)).execute();
                tr.commit();
                ++entries;
            });
            if (r % 3 != 1)
                continue;
            // The run: told who computes it, the user waits and repeats.
            const QDate until =
                assets ? QDate::fromString(dates.value(runs % dates.size()), Qt::ISODate) : QDate();
            for (int i = 0;; ++i) {
                try {
                    if (assets) {
                        zq::assets::TAmordiArvutParams p;
                        p.kuniKuup = until;
                        QString messages;
                        amort->ArvutaMenust(p, messages);
                        if (messages.contains(QStringLiteral("Viga")))
                            problems << messages;
                    } else if (!palk->ArvutaPerioodiKaardid(period)) {
                        problems << QStringLiteral("the payroll run of %1 stopped").arg(period.PPerId);
                    }
                    ++done;
                    ++runs;
                    break;
                } catch (const zq::util::EZQError& e) {
                    if (!e.message().contains(QStringLiteral(" arvutab praegu ")) || i == 600) {
                        problems << e.message();
                        break;
                    }
                    ++waited;
                    refusals << e.message();
                    QThread::msleep(50);
                }
            }
        }
    } catch (const std::exception& e) {
        problems << QString::fromUtf8(e.what());
    }
    problems << dialogs.errors;
    std::printf("done %d\nrefused %d\nwaited %d\nstock %d\ncash %d\nentries %d\nruns %d\nstockrefused %d\n",
                done, refused, waited, stock, cash, entries, runs, stockRefused);
    for (const auto& [item, quantity] : moved)
        std::printf("moved LOAD%d %d\n", item, quantity);
    for (const QString& t : refusals)
        put("refusal", t);
    for (const QString& t : problems)
        put("problem", t);
    std::fflush(stdout);
    return 0;
}
