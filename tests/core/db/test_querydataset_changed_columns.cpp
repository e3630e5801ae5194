// The query dataset's modify of only the columns an edit changed
// (UpdateSql::modifySqlFor), against a real embedded database: what is
// written, what another transaction's committed change to another column
// keeps, which values count as changed, and writes after a reopen with
// other columns.

#include "core/db/database.h"
#include "core/db/query.h"
#include "core/db/querydataset.h"
#include "core/db/transaction.h"
#include "tests/support/db_fixture.h"

#include <gtest/gtest.h>

using namespace zq::db;
using zq::Decimal;

namespace {

class QueryDataSetChangedColumns : public ::testing::Test {
protected:
    void SetUp() override {
        db = zq::test::createEmbedded(folder);
        exec("CREATE TABLE HEAD_T (ID INTEGER NOT NULL PRIMARY KEY, NIMI VARCHAR(40), "
             "SUMMA NUMERIC(18,2), MARKUS VARCHAR(40))");
        exec("INSERT INTO HEAD_T (ID, NIMI, SUMMA, MARKUS) VALUES (1, 'Alfa', 10, 'algne')");
    }
    void exec(const char* sql) { zq::test::execCommitted(db, sql); }
    static QString modifyOf(const QStringList& columns) {
        QStringList sets;
        for (const QString& c : columns)
            sets << c + QStringLiteral(" = :") + c;
        return QStringLiteral("UPDATE HEAD_T SET %1 WHERE ID = :OLD_ID RETURNING %2")
            .arg(sets.join(QStringLiteral(", ")), columns.join(QStringLiteral(", ")));
    }
    // written: the column sets the dataset asked statements for.
    void setUp(QueryDataSet& ds, QStringList* written) {
        ds.setSql(QStringLiteral("SELECT ID, NIMI, SUMMA, MARKUS FROM HEAD_T WHERE ID = 1"));
        UpdateSql u;
        u.modifySql = modifyOf({QStringLiteral("NIMI"), QStringLiteral("SUMMA"), QStringLiteral("MARKUS")});
        u.writesReturnRow = true;
        u.modifySqlFor = [written](const QStringList& changed) {
            written->append(changed.join(QLatin1Char(',')));
            return modifyOf(changed);
        };
        ds.setUpdateSql(u);
    }
    QVariant stored(const char* column) {
        Transaction tr(db, TransactionOptions::readCommittedReadOnly());
        return selectValue(tr,
                           QStringLiteral("SELECT %1 FROM HEAD_T WHERE ID = 1").arg(QLatin1String(column)));
    }

    zq::test::TempFolder folder;
    Database db;
};

TEST_F(QueryDataSetChangedColumns, AnEditWritesOnlyWhatItChangedAndKeepsOtherWritersColumns) {
    Transaction tr(db, TransactionOptions::readCommittedNoWait());
    QueryDataSet ds(tr, QString());
    QStringList written;
    setUp(ds, &written);
    ds.open();
    // Another user changes the remark after our row was read.
    exec("UPDATE HEAD_T SET MARKUS = 'teine kasutaja' WHERE ID = 1");
    ds.edit();
    ds.setValue(QStringLiteral("SUMMA"), Decimal(1250, 2).toVariant());
    ds.post();
    tr.commit();
    EXPECT_EQ(written, QStringList{QStringLiteral("SUMMA")});
    EXPECT_EQ(stored("SUMMA").value<Decimal>(), Decimal(1250, 2));
    EXPECT_EQ(stored("MARKUS").toString(), QStringLiteral("teine kasutaja"));
    EXPECT_EQ(stored("NIMI").toString(), QStringLiteral("Alfa"));
}

TEST_F(QueryDataSetChangedColumns, TheSameShapeOfEditReusesItsStatement) {
    Transaction tr(db);
    QueryDataSet ds(tr, QString());
    QStringList written;
    setUp(ds, &written);
    ds.open();
    for (const char* nimi : {"Beeta", "Gamma", "Delta"}) {
        ds.edit();
        ds.setValue(QStringLiteral("NIMI"), QString::fromUtf8(nimi));
        ds.post();
    }
    ds.edit();
    ds.setValue(QStringLiteral("NIMI"), QStringLiteral("Eta"));
    ds.setValue(QStringLiteral("MARKUS"), QStringLiteral("uus"));
    ds.post();
    tr.commit();
    EXPECT_EQ(written, (QStringList{QStringLiteral("NIMI"), QStringLiteral("NIMI,MARKUS")}));
    EXPECT_EQ(stored("NIMI").toString(), QStringLiteral("Eta"));
    EXPECT_EQ(stored("MARKUS").toString(), QStringLiteral("uus"));
}

TEST_F(QueryDataSetChangedColumns, ANullAndAnEmptyTextDifferAndAnUnchangedPostRunsTheFullStatement) {
    Transaction tr(db);
    QueryDataSet ds(tr, QString());
    QStringList written;
    setUp(ds, &written);
    ds.open();
    ds.edit();
    ds.setValue(QStringLiteral("MARKUS"), QVariant());
    ds.post();
    EXPECT_TRUE(selectValue(tr, QStringLiteral("SELECT MARKUS FROM HEAD_T WHERE ID = 1")).isNull());
    ds.edit();
    ds.setValue(QStringLiteral("MARKUS"), QString(QLatin1String("")));
    ds.post();
    EXPECT_EQ(selectValue(tr, QStringLiteral("SELECT MARKUS FROM HEAD_T WHERE ID = 1")).toString(),
              QString());
    EXPECT_FALSE(selectValue(tr, QStringLiteral("SELECT MARKUS FROM HEAD_T WHERE ID = 1")).isNull());
    // The second edit wrote the same column: its statement was kept. Nothing
    // changed: the full statement runs, asking for none of its own.
    ds.edit();
    ds.post();
    EXPECT_EQ(written, QStringList{QStringLiteral("MARKUS")});
    tr.commit();
    EXPECT_EQ(stored("NIMI").toString(), QStringLiteral("Alfa"));
}

// The fields a write statement is bound to are found again when a reopen
// brings other columns: the values written and taken back are the new
// fields', never a former layout's.
TEST_F(QueryDataSetChangedColumns, WritesAfterAReopenWithOtherColumnsBindTheNewFields) {
    Transaction tr(db);
    QueryDataSet ds(tr, QString());
    UpdateSql u;
    u.modifySql = QStringLiteral("UPDATE HEAD_T SET NIMI = :NIMI WHERE ID = :OLD_ID RETURNING NIMI");
    u.writesReturnRow = true;
    ds.setUpdateSql(u);
    const char* const selects[] = {"SELECT ID, NIMI FROM HEAD_T",
                                   "SELECT MARKUS, SUMMA, ID, NIMI FROM HEAD_T",
                                   "SELECT NIMI, ID FROM HEAD_T"};
    int round = 0;
    for (const char* sql : selects) {
        ds.close();
        ds.setSql(QString::fromUtf8(sql));
        ds.open();
        const QString nimi = QStringLiteral("Nimi %1").arg(++round);
        ds.edit();
        ds.setValue(QStringLiteral("NIMI"), nimi);
        ds.post();
        EXPECT_EQ(ds.value(QStringLiteral("NIMI")).toString(), nimi) << sql;
        EXPECT_EQ(selectValue(tr, QStringLiteral("SELECT NIMI FROM HEAD_T WHERE ID = 1")).toString(), nimi)
            << sql;
        if (ds.findField(QStringLiteral("MARKUS"))) {
            EXPECT_EQ(ds.value(QStringLiteral("MARKUS")).toString(), QStringLiteral("algne")) << sql;
        }
    }
}

} // namespace
