// The demo company's stored descriptions: the bytes in L_ARU are what the
// model writes, and they run on the demo data.

#include "core/db/database.h"
#include "core/db/decimal.h"
#include "core/db/query.h"
#include "core/db/querydataset.h"
#include "core/db/transaction.h"
#include "tests/support/db_fixture.h"
#include "tests/warehouse/reports/demo_descriptions.h"
#include "warehouse/reports/aruannestore.h"
#include "warehouse/reports/dmlarudata.h"

#include <QFile>

#include <gtest/gtest.h>

using namespace zq::reports;

namespace {

QByteArray goldenOrUpdate(const QString& name, const QByteArray& actual) {
    const QString path = QStringLiteral(ZQ_REPORTS_GOLDEN_DIR "/") + name;
    QFile f(path);
    if (qEnvironmentVariableIsSet("ZQ_UPDATE_GOLDEN")) {
        f.open(QIODevice::WriteOnly | QIODevice::Truncate);
        f.write(actual);
        return actual;
    }
    f.open(QIODevice::ReadOnly);
    return f.readAll();
}

} // namespace

TEST(AruanneDemo, StoredBytesAreTheWritersBytes) {
    const QDate written(2026, 1, 2);
    const QByteArray lao = aruanneBytes(*zq::test::demoLaoseis(), written);
    const QByteArray kassa = aruanneBytes(*zq::test::demoKassad(), written);
    EXPECT_EQ(goldenOrUpdate(QStringLiteral("demo_laoseis.laf"), lao).toHex(), lao.toHex());
    EXPECT_EQ(goldenOrUpdate(QStringLiteral("demo_kassad.laf"), kassa).toHex(), kassa.toHex());

    zq::test::TempFolder folder;
    zq::db::Database db =
        zq::test::databaseFromSchema(folder, {QStringLiteral("company"), QStringLiteral("demo/company")});
    zq::db::Transaction tr(db, zq::db::TransactionOptions::readCommittedReadOnly());
    tr.start();
    std::unique_ptr<AruanneCore> laoseis = loadAruanne(tr, 1601);
    EXPECT_EQ(aruanneBytes(*laoseis, written).toHex(), lao.toHex());
    std::unique_ptr<AruanneCore> kassad = loadAruanne(tr, 1602);
    EXPECT_EQ(aruanneBytes(*kassad, written).toHex(), kassa.toHex());
    EXPECT_THROW(loadAruanne(tr, 999999), zq::util::EZQError);
    tr.commit();

    // The stock description runs over a year of documents put on top of
    // the demo: 100 pencils and 5 books into the main warehouse, 30 pencils
    // sold.
    zq::db::Transaction w(db);
    w.start();
    for (
        const char* sql :
        {"INSERT INTO L_DOK_HEAD (L_DOK_HEAD_ID, DOK_NR, DOK_TYYP_KOOD, VERSIOON, STATE, DOK_KUUP) "
         "VALUES (901, 901, 'OSA', 1, 5, '2026-02-01')",
         "INSERT INTO L_DOK_HEAD (L_DOK_HEAD_ID, DOK_NR, DOK_TYYP_KOOD, VERSIOON, STATE, DOK_KUUP) "
         "VALUES (902, 902, 'MYA', 1, 5, '2026-05-01')",
         "INSERT INTO L_DOK_READ (L_DOK_READ_ID, L_DOK_HEAD_ID, ART_ID, KOGUS, STATE, MUUDAB_LADU, DOK_KUUP, "
         "SIHT_LADU, LAHTE_LADU) VALUES (901, 901, 'PLIIATS', 100, 0, 1, '2026-02-01', 1, 0)",
         "INSERT INTO L_DOK_READ (L_DOK_READ_ID, L_DOK_HEAD_ID, ART_ID, KOGUS, STATE, MUUDAB_LADU, DOK_KUUP, "
         "SIHT_LADU, LAHTE_LADU) VALUES (902, 901, 'RAAMAT', 5, 0, 1, '2026-02-01', 1, 0)",
         "INSERT INTO L_DOK_READ (L_DOK_READ_ID, L_DOK_HEAD_ID, ART_ID, KOGUS, STATE, MUUDAB_LADU, DOK_KUUP, "
         "SIHT_LADU, LAHTE_LADU) VALUES (903, 902, 'PLIIATS', 30, 0, 1, '2026-05-01', 0, 1)"}) {
        zq::db::Query q(w, QString::fromUtf8(sql));
        q.execute();
    }
    w.commit();
    const auto sums = [](zq::db::QueryDataSet& q) {
        QStringList out;
        for (q.first(); !q.eof(); q.next())
            out << q.fieldByName(QStringLiteral("KOOD")).displayText().trimmed() + QLatin1Char('=') +
                       zq::Decimal::fromVariant(q.value(QStringLiteral("SUM0")))
                           .value_or(zq::Decimal())
                           .rescaled(0)
                           .toString();
        q.first();
        return out;
    };
    laoseis->StartDateText = QStringLiteral("01.01.2026");
    laoseis->EndDateText = QStringLiteral("31.12.2026");
    laoseis->prepareGroupQueries(std::make_unique<TdmLaruData>(db));
    ASSERT_EQ(laoseis->Queries.size(), 3);
    laoseis->openGroupChain();
    EXPECT_EQ(sums(*laoseis->Queries[0]), (QStringList{"1=75"}));
    EXPECT_EQ(sums(*laoseis->Queries[1]), (QStringList{"1=70", "2=5"}));
    // The demo's own exercise books are listed too.
    EXPECT_EQ(sums(*laoseis->Queries[2]), (QStringList{"PLIIATS=70", "VIHIK=0"}));
    laoseis->Queries[1]->next();
    EXPECT_EQ(sums(*laoseis->Queries[2]), (QStringList{"RAAMAT=5"}));
    kassad->StartDateText = QStringLiteral("01.01.2026");
    kassad->EndDateText = QStringLiteral("31.12.2026");
    kassad->prepareGroupQueries(std::make_unique<TdmLaruData>(db));
    kassad->openGroupChain();
    EXPECT_EQ(kassad->Queries.size(), 2);
}
