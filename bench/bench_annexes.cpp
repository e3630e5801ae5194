// The annual-report annexes over a large journal: the demo company with a
// million generated journal rows over two years (sales to fifteen countries
// under several activities and EMTAK codes, each sale against a customer's
// receivable sub-account) and 300 partners with those sub-accounts.
//
//   bench_annexes [rows] [rounds]   (default 1,000,000 journal rows and 3
//                                   rounds after a warm-up)
//
// Ours: the sales-revenue annex of 2026 with 2025 to compare, computed by
// its module (TdmMyygiTuluAru::Compute: the three statements of each period,
// the membership of every country, the folding and the totals). The bare
// side runs and fetches the same statements the module generates, with the
// values it binds put in as literals, on the Firebird API. Goal: at most
// 1.2 times the bare execution.
//
// The related-parties annex over the same volume is measured by
// bench_annexes_related.

#include "bench/bench_support.h"
#include "bench/bench_support_window.h"
#include "core/db/memdataset.h"
#include "core/db/query.h"
#include "core/db/transaction.h"
#include "core/util/error.h"
#include "core/util/user_dialogs.h"
#include "finance/statements/kujuarucache.h"
#include "finance/tax/myygituluaru.h"
#include "ledger/maindata/zqmaindata.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

constexpr int kPartners = 300;
constexpr int kFirstPartner = 91001;

// Partners with receivable sub-accounts, then sales of two rows each (the
// sales account credited, the partner's receivable debited) spread over
// 2025 and 2026, fifteen countries, four accounts, activities and EMTAK codes
// of the demo (or none, so the defaults apply).
void fill(zq::db::Database& db, int rows) {
    zq::bench::executeCommitted(
        db, QStringLiteral(
                "EXECUTE BLOCK AS DECLARE I INTEGER = 0; BEGIN WHILE (I < %1) DO BEGIN "
                "INSERT INTO PARTNER (PART_ID, TYYP_KOOD, ISIKU_TYYP, NIMI, KLIENT) VALUES (%2 + :I, 1, 0, "
                "'Klient ' || :I, 1); "
                "INSERT INTO ALLKONTOD (KONTO_NR, ALLKONTO_NR, ALLKONTO_NIMI) VALUES ('1200', %2 + :I, "
                "'Klient ' || :I); "
                "INSERT INTO PART_AK_VAST (PART_ID, AKG_ID, ALLKONTO_NR) VALUES (%2 + :I, 1, %2 + :I); "
                "I = I + 1; END END")
                .arg(kPartners)
                .arg(kFirstPartner));
    zq::bench::executeCommitted(
        db, QStringLiteral("INSERT INTO KONTOPLAAN (KONTO_NR, KONTO_NIMI, KT_KOOD, KL_KOOD) "
                           "SELECT '4090', 'Müük (mõõtmiseks)', 'PAS', 'TU' FROM RDB$DATABASE "
                           "WHERE NOT EXISTS (SELECT 1 FROM KONTOPLAAN WHERE KONTO_NR = '4090')"));
    // Batches keep one transaction's undo log small.
    const int entries = rows / 2;
    constexpr int kBatch = 50000;
    for (int from = 0; from < entries; from += kBatch)
        zq::bench::executeCommitted(
            db,
            QStringLiteral(
                "EXECUTE BLOCK AS DECLARE I INTEGER = %1; DECLARE H INTEGER; DECLARE K DATE; "
                "DECLARE R VARCHAR(10); DECLARE S NUMERIC(18,2); BEGIN WHILE (I < %2) DO BEGIN "
                "H = GEN_ID(KAN_HEAD_ID_GEN, 1); "
                "K = DATEADD(MOD(I, 730) DAY TO DATE '2025-01-01'); "
                "R = DECODE(MOD(I, 15), 0, 'EE', 1, 'FI', 2, 'LV', 3, 'LT', 4, 'SE', 5, 'DE', 6, 'PL', 7, "
                "'FR', "
                "8, 'DK', 9, 'NL', 10, 'NO', 11, 'GB', 12, 'US', 13, 'CH', 'UA'); "
                "S = 10 + MOD(I * 7, 990) + MOD(I, 100) / 100.0; "
                "INSERT INTO KANDE_HEAD (HEAD_ID, KANDE_NR, VERSIOON, STATE, KANDE_KUUP, DOK_KUUP, "
                "KANDE_SELGITUS, "
                "VAL_KOOD, PVAL_KOOD, PARITOLU) VALUES (:H, GEN_ID(KANDE_NR_GEN, 1), 1, 0, :K, :K, 'Müük', "
                "'EUR', "
                "'EUR', 1); "
                "INSERT INTO KANDE_READ (HEAD_ID, KONTO_NR, ALLKONTO_NR, D_SUM, K_SUM, VAL_KOOD, PVAL_KOOD) "
                "VALUES (:H, '1200', %3 + MOD(:I, %4), :S, 0, 'EUR', 'EUR'); "
                "INSERT INTO KANDE_READ (HEAD_ID, KONTO_NR, D_SUM, K_SUM, VAL_KOOD, PVAL_KOOD, RIIGI_KOOD, "
                "TEGEVUSALA_KOOD, EMTAK_KOOD) VALUES (:H, DECODE(MOD(:I, 4), 0, '4000', 1, '4010', 2, "
                "'4020', "
                "'4090'), 0, :S, 'EUR', 'EUR', NULLIF(:R, 'EE'), DECODE(MOD(:I, 3), 0, 'HULGI', 1, 'TEENUS', "
                "NULL), DECODE(MOD(:I, 5), 0, '46731', NULL)); "
                "I = I + 1; END END")
                .arg(from)
                .arg(std::min(from + kBatch, entries))
                .arg(kFirstPartner)
                .arg(kPartners));
}

void login(zq::ledger::TdmZQMainData& dm) {
    if (dm.Login(QStringLiteral("demo"), QString(), QString()) != zq::maindata::LoginResult::Ok)
        throw zq::util::EZQError(QStringLiteral("login failed"));
    dm.OpenFirma(QStringLiteral("DEMO"), QString(), QString(), QString());
}

void setPeriods(zq::tax::TdmMyygiTuluAru& m) {
    m.PerAlgus = QDate(2026, 1, 1);
    m.PerLopp = QDate(2026, 12, 31);
    m.VordlusPeriood = true;
    m.VPAlgus = QDate(2025, 1, 1);
    m.VPLopp = QDate(2025, 12, 31);
    m.EsitusValuuta = QStringLiteral("EUR");
}

// The module's six statements with the values it binds as literals.
QList<QByteArray> builtStatements(zq::tax::TdmMyygiTuluAru& m, zq::ledger::TdmZQMainData& dm) {
    const QString sise = zq::tax::TdmMyygiTuluAru::AccountCondition(
        m.GetYldParam(QStringLiteral("XBRL_LISA_32_MYYK_EL_SISE"), true));
    const QString valja = zq::tax::TdmMyygiTuluAru::AccountCondition(
        m.GetYldParam(QStringLiteral("XBRL_LISA_32_MYYK_EL_VALJA"), true));
    const QString takl = zq::tax::TdmMyygiTuluAru::AccountCondition(
        m.GetYldParam(QStringLiteral("XBRL_LISA_32_MYYK_TAKL"), true));
    const auto literal = [](const QString& v) {
        return v.isEmpty() ? QStringLiteral("NULL") : u'\'' + v + u'\'';
    };
    QList<QByteArray> out;
    for (const auto& [from, to] : {std::pair{m.PerAlgus, m.PerLopp}, std::pair{m.VPAlgus, m.VPLopp}})
        for (QString sql : {m.CountrySql(sise), m.CountrySql(valja), m.ActivitySql(takl)}) {
            sql.replace(QStringLiteral(":FIR_RIIK"), literal(dm.GetFirRiigiKood()));
            sql.replace(QStringLiteral(":DEF_TEGEVUSALA"), literal(dm.GetDefTegevusalaKood()));
            sql.replace(QStringLiteral(":DEF_EMTAK"), literal(dm.GetDefEmtakKood()));
            sql.replace(QStringLiteral(":ESITUS_VAL"), QStringLiteral("'EUR'"));
            sql.replace(QStringLiteral(":PER_ALGUS"), u'\'' + from.toString(Qt::ISODate) + u'\'');
            sql.replace(QStringLiteral(":PER_LOPP"), u'\'' + to.toString(Qt::ISODate) + u'\'');
            out << sql.toUtf8();
        }
    return out;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const int rows = argc > 1 ? std::max(1000, std::atoi(argv[1])) : 1000000;
    const int rounds = argc > 2 ? std::max(1, std::atoi(argv[2])) : 3;
    QTemporaryDir dir(QDir::currentPath() + QStringLiteral("/bench-annexes-XXXXXX"));
    if (!dir.isValid()) {
        std::fprintf(stderr, "cannot make a folder here\n");
        return 2;
    }
    try {
        zq::db::Database company = zq::bench::openDemoCompany(dir.path());
        std::printf("bench_annexes: %d journal rows, %d partners, %d rounds\n", rows, kPartners, rounds);
        QElapsedTimer fillTime;
        fillTime.start();
        fill(company, rows);
        std::printf("filled in %.1f s\n", zq::bench::seconds(fillTime));

        zq::util::HeadlessUserDialogs dialogs;
        zq::util::UserDialogsScope scope(dialogs);
        zq::ledger::TdmZQMainData dm(nullptr, zq::ledger::TZQProgram::Finance);
        login(dm);
        zq::statements::KujuAruCacheHost host;
        zq::tax::TdmMyygiTuluAru annex(host, dm);
        setPeriods(annex);
        const QList<QByteArray> statements = builtStatements(annex, dm);
        // What the activity statement's rows sum to: the annex's activity
        // total of the report period must be the same.
        std::vector<zq::Decimal> expected;
        {
            zq::db::Transaction tr(company, zq::db::TransactionOptions::readCommittedReadOnly());
            tr.start();
            expected = zq::bench::bareCentSums(
                company, tr,
                QByteArrayLiteral(
                    "SELECT CAST(SUM(K_SUM - D_SUM) * 100 AS BIGINT) FROM KANDE_READ WHERE STATE = 0 "
                    "AND KANDE_KUUP BETWEEN '2026-01-01' AND '2026-12-31' AND KONTO_NR BETWEEN 4000 "
                    "AND 4099"));
            tr.commit();
        }

        qint64 bareRows = 0;
        const auto ours = [&] {
            QElapsedTimer t;
            t.start();
            annex.Compute();
            return zq::bench::seconds(t);
        };
        const auto bare = [&] {
            QElapsedTimer t;
            t.start();
            zq::db::Transaction tr(company, zq::db::TransactionOptions::readCommittedReadOnly());
            tr.start();
            bareRows = 0;
            for (const QByteArray& sql : statements)
                bareRows += zq::bench::bareRowCount(company, tr, sql);
            tr.commit();
            return zq::bench::seconds(t);
        };
        const zq::bench::RoundMedians m = zq::bench::alternateRounds(rounds, bare, ours, [&] {
            const double want = expected.empty() ? 0.0 : expected.front().toDouble();
            if (std::abs(annex.Myyk_Takl_AP_Kokku - want) > 0.005)
                throw zq::util::EZQError(QStringLiteral("the activity total is %1, the journal's %2")
                                             .arg(annex.Myyk_Takl_AP_Kokku, 0, 'f', 2)
                                             .arg(want, 0, 'f', 2));
            if (bareRows == 0 || annex.Myyk_EL_Sise().recordCount() == 0 ||
                annex.Myyk_EL_Valja().recordCount() == 0)
                throw zq::util::EZQError(QStringLiteral("the statements found no sales"));
        });
        const double ratio = m.ours / m.bare;
        std::printf(
            "sales-revenue annex 2026 with 2025: ours %.3f s, bare %.3f s, ratio %.2f (goal <= 1.20), "
            "%lld bare rows\n",
            m.ours, m.bare, ratio, static_cast<long long>(bareRows));
        zq::bench::reportGoal(ratio <= 1.2, "at most 1.2x the bare statements");
        return 0;
    } catch (const zq::util::EZQError& e) {
        std::fprintf(stderr, "bench_annexes: %s\n", qPrintable(e.message()));
        return 2;
    }
}
