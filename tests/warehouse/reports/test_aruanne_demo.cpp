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

    kassad->StartDateText = QStringLiteral("01.01.2026");
    kassad->EndDateText = QStringLiteral("31.12.2026");
    kassad->prepareGroupQueries(std::make_unique<TdmLaruData>(db));
    kassad->openGroupChain();
    EXPECT_EQ(kassad->Queries.size(), 2);
}

namespace {

// One row of a LAOSEIS level: its key, then "Laoseis", "Sisse" and "Välja".
using LaoseisRows = QStringList;

QString sumText(zq::db::QueryDataSet& q, int sum) {
    return zq::Decimal::fromVariant(q.value(QStringLiteral("SUM") + QString::number(sum)))
        .value_or(zq::Decimal())
        .rescaled(0)
        .toString();
}

LaoseisRows laoseisRows(zq::db::QueryDataSet& q) {
    LaoseisRows out;
    for (q.first(); !q.eof(); q.next())
        out << q.fieldByName(QStringLiteral("KOOD")).displayText().trimmed() + QLatin1Char(' ') +
                   sumText(q, 0) + QLatin1Char('/') + sumText(q, 1) + QLatin1Char('/') + sumText(q, 2);
    q.first();
    return out;
}

// The stock that the item picker and the confirm's stock check read.
QStringList pickerStock(zq::db::Database& db) {
    zq::db::Transaction tr(db, zq::db::TransactionOptions::readCommittedReadOnly());
    tr.start();
    zq::db::QueryDataSet q(tr, QStringLiteral("SELECT ART_ID, KOGUS FROM L_LAOSEIS WHERE LADU_ID = 1 "
                                              "AND KOGUS <> 0 ORDER BY ART_ID"));
    q.open();
    QStringList out;
    for (q.first(); !q.eof(); q.next())
        out << q.fieldByName(QStringLiteral("ART_ID")).displayText().trimmed() + QLatin1Char(' ') +
                   zq::Decimal::fromVariant(q.value(QStringLiteral("KOGUS")))
                       .value_or(zq::Decimal())
                       .rescaled(0)
                       .toString();
    return out;
}

} // namespace

// The demo's stock report over the demo company as a new user meets it: the
// opening stock (100 pencils, 40 exercise books) and, as the user adds them,
// a receipt of 8 books and a sale of 30 pencils. The documents leave the
// side without a warehouse empty, as the demo's opening stock does; every
// row then counts in or out of its warehouse once, and the item rows agree
// with the stock the item picker shows.
TEST(AruanneDemo, LaoseisGivesTheStockInAndOutPerWarehouseGroupAndItem) {
    zq::test::TempFolder folder;
    zq::db::Database db =
        zq::test::databaseFromSchema(folder, {QStringLiteral("company"), QStringLiteral("demo/company")});
    zq::db::Transaction w(db);
    w.start();
    for (const char* sql :
         {"INSERT INTO L_DOK_HEAD (L_DOK_HEAD_ID, DOK_NR, DOK_TYYP_KOOD, VERSIOON, STATE, DOK_KUUP, "
          "SIHT_LADU, "
          "MUUDAB_LADU) VALUES (901, 901, 'OSA', 1, 5, '2026-03-02', 1, 1)",
          "INSERT INTO L_DOK_READ (L_DOK_READ_ID, L_DOK_HEAD_ID, REA_NR, ART_ID, KOGUS, STATE, MUUDAB_LADU, "
          "DOK_KUUP, SIHT_LADU) VALUES (901, 901, 1, 'RAAMAT', 8, 5, 1, '2026-03-02', 1)",
          "INSERT INTO L_DOK_HEAD (L_DOK_HEAD_ID, DOK_NR, DOK_TYYP_KOOD, VERSIOON, STATE, DOK_KUUP, "
          "LAHTE_LADU, "
          "MUUDAB_LADU) VALUES (902, 902, 'MYA', 1, 5, '2026-05-04', 1, 1)",
          "INSERT INTO L_DOK_READ (L_DOK_READ_ID, L_DOK_HEAD_ID, REA_NR, ART_ID, KOGUS, STATE, MUUDAB_LADU, "
          "DOK_KUUP, LAHTE_LADU) VALUES (902, 902, 1, 'PLIIATS', 30, 5, 1, '2026-05-04', 1)",
          "UPDATE L_DOK_READ SET STATE = 0 WHERE L_DOK_HEAD_ID IN (901, 902)",
          "UPDATE L_DOK_HEAD SET STATE = 0 WHERE L_DOK_HEAD_ID IN (901, 902)"}) {
        zq::db::Query q(w, QString::fromUtf8(sql));
        q.execute();
    }
    w.commit();
    EXPECT_EQ(pickerStock(db), (QStringList{"PLIIATS 70", "RAAMAT 8", "VIHIK 40", "VILTPLIIATS 6"}));

    zq::db::Transaction tr(db, zq::db::TransactionOptions::readCommittedReadOnly());
    tr.start();
    std::unique_ptr<AruanneCore> laoseis = loadAruanne(tr, 1601);
    tr.commit();
    laoseis->StartDateText = QStringLiteral("01.01.2026");
    laoseis->EndDateText = QStringLiteral("31.12.2026");
    laoseis->prepareGroupQueries(std::make_unique<TdmLaruData>(db));
    ASSERT_EQ(laoseis->Queries.size(), 3);
    laoseis->openGroupChain();
    // The demo's felt pens (no item group) are in both warehouses.
    EXPECT_EQ(laoseisRows(*laoseis->Queries[0]), (LaoseisRows{"1 124/169/45", "20 28/30/2"}));
    EXPECT_EQ(laoseisRows(*laoseis->Queries[1]),
              (LaoseisRows{"(määramata) 6/21/15", "1 110/140/30", "2 8/8/0"}));
    EXPECT_EQ(laoseisRows(*laoseis->Queries[2]), (LaoseisRows{"VILTPLIIATS 6/21/15"}));
    laoseis->Queries[1]->next();
    EXPECT_EQ(laoseisRows(*laoseis->Queries[2]), (LaoseisRows{"PLIIATS 70/100/30", "VIHIK 40/40/0"}));
    laoseis->Queries[1]->next();
    EXPECT_EQ(laoseisRows(*laoseis->Queries[2]), (LaoseisRows{"RAAMAT 8/8/0"}));

    // A period after the opening stock: what came before is in the stock,
    // not in the period's moves.
    laoseis->StartDateText = QStringLiteral("01.04.2026");
    laoseis->prepareGroupQueries(std::make_unique<TdmLaruData>(db));
    laoseis->openGroupChain();
    laoseis->Queries[1]->next();
    EXPECT_EQ(laoseisRows(*laoseis->Queries[2]), (LaoseisRows{"PLIIATS 70/0/30", "VIHIK 40/0/0"}));
}
