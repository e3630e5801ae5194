// The query dataset's insert of only the columns whose values differ from
// what the table stores without them (UpdateSql::insertSqlFor), against a
// real embedded database: a row inserted that way is stored exactly as the
// full insert stores it, its insert trigger sees the same values, and the
// columns left out are only those holding null without a default or the
// number their default gives.

#include "core/db/database.h"
#include "core/db/query.h"
#include "core/db/querydataset.h"
#include "core/db/transaction.h"
#include "core/util/error.h"
#include "tests/support/db_fixture.h"

#include <gtest/gtest.h>

#include <functional>

using namespace zq::db;
using zq::Decimal;

namespace {

// Every kind of column: no default, numeric defaults of each type, a
// default from the domain, a text and a date default (always written) and
// an explicit DEFAULT NULL over a domain's default.
const char* const kColumns[] = {"ID",  "NIMI",     "SUMMA", "KOGUS", "LIPP", "KAAL",
                                "DOM", "DOM_NULL", "MARK",  "PAEV",  "TYHI"};

class QueryDataSetInsertColumns : public ::testing::Test {
protected:
    void SetUp() override {
        db = zq::test::createEmbedded(folder);
        exec("CREATE DOMAIN D_UKS AS INTEGER DEFAULT 1");
        exec("CREATE TABLE ROW_T (ID INTEGER NOT NULL PRIMARY KEY, NIMI VARCHAR(40), "
             "SUMMA NUMERIC(18,4) DEFAULT 0, KOGUS NUMERIC(18,4) DEFAULT 1.5, LIPP SMALLINT DEFAULT 0, "
             "KAAL DOUBLE PRECISION DEFAULT 0, DOM D_UKS, DOM_NULL D_UKS DEFAULT NULL, "
             "MARK VARCHAR(10) DEFAULT 'X', PAEV DATE DEFAULT CURRENT_DATE, TYHI INTEGER DEFAULT NULL)");
        exec("CREATE TABLE SEEN_T (ID INTEGER, SEEN VARCHAR(400))");
        // What an insert trigger sees of every column.
        exec("CREATE TRIGGER ROW_T_SEEN FOR ROW_T ACTIVE BEFORE INSERT AS BEGIN "
             "INSERT INTO SEEN_T (ID, SEEN) VALUES (NEW.ID, COALESCE(NEW.NIMI, '-') || '|' || "
             "COALESCE(NEW.SUMMA, -1) || '|' || COALESCE(NEW.KOGUS, -1) || '|' || COALESCE(NEW.LIPP, -1) || "
             "'|' || COALESCE(NEW.KAAL, -1) || '|' || COALESCE(NEW.DOM, -1) || '|' || "
             "COALESCE(NEW.DOM_NULL, -1) || '|' || COALESCE(NEW.MARK, '-') || '|' || "
             "COALESCE(NEW.TYHI, -1)); END");
    }
    void exec(const char* sql) { zq::test::execCommitted(db, sql); }
    static QString insertOf(const QStringList& columns) {
        QStringList values;
        for (const QString& c : columns)
            values << QStringLiteral(":") + c;
        return QStringLiteral("INSERT INTO ROW_T (%1) VALUES (%2)")
            .arg(columns.join(QStringLiteral(", ")), values.join(QStringLiteral(", ")));
    }
    // asked: the column lists the dataset asked inserts for; null for the
    // full insert of every column.
    void setUp(QueryDataSet& ds, QStringList* asked, const QString& table = QStringLiteral("ROW_T")) {
        // EXTRA is not a column of the table: the statement leaves it out.
        ds.setSql(QStringLiteral("SELECT R.*, CAST(NULL AS INTEGER) AS EXTRA FROM ROW_T R WHERE 1 = 0"));
        QStringList all;
        for (const char* c : kColumns)
            all << QLatin1String(c);
        UpdateSql u;
        u.insertSql = insertOf(all);
        if (asked) {
            u.insertTable = table;
            u.insertAlways = QStringList{QStringLiteral("TYHI")};
            u.insertSqlFor = [asked, all](const QStringList& columns) {
                asked->append(columns.join(QLatin1Char(',')));
                QStringList written;
                for (const QString& c : columns)
                    if (all.contains(c))
                        written << c;
                return insertOf(written);
            };
        }
        ds.setUpdateSql(u);
    }
    QString stored(int id) {
        Transaction tr(db, TransactionOptions::readCommittedReadOnly());
        Query q(tr, QStringLiteral(
                        "SELECT R.*, S.SEEN FROM ROW_T R JOIN SEEN_T S ON S.ID = R.ID WHERE R.ID = :ID"));
        q.setParam(QStringLiteral("ID"), id);
        q.open();
        if (!q.next())
            return QStringLiteral("(none)");
        QStringList parts;
        for (int i = 1; i < q.fieldCount(); ++i)
            parts << (q.isNull(i) ? QStringLiteral("null") : q.value(i).toString());
        return parts.join(QLatin1Char(';'));
    }

    zq::test::TempFolder folder;
    Database db;
};

struct Case {
    const char* name;
    std::function<void(QueryDataSet&)> fill;
    const char* asked; // the data columns the dataset passes
};

TEST_F(QueryDataSetInsertColumns, ARowIsStoredAndSeenAsTheFullInsertStoresIt) {
    const Case cases[] = {
        // Nulls where a number is the default are sent: the table stores null then.
        {"all null", [](QueryDataSet&) {}, "ID,SUMMA,KOGUS,LIPP,KAAL,DOM,MARK,PAEV,TYHI,EXTRA"},
        {"the defaults' numbers",
         [](QueryDataSet& ds) {
             ds.setValue(QStringLiteral("SUMMA"), Decimal(0, 2).toVariant());
             ds.setValue(QStringLiteral("KOGUS"), Decimal(150, 2).toVariant());
             ds.setValue(QStringLiteral("LIPP"), 0);
             ds.setValue(QStringLiteral("KAAL"), 0.0);
             ds.setValue(QStringLiteral("DOM"), 1);
             ds.setValue(QStringLiteral("MARK"), QStringLiteral("X"));
         },
         "ID,MARK,PAEV,TYHI,EXTRA"},
        {"other values",
         [](QueryDataSet& ds) {
             ds.setValue(QStringLiteral("NIMI"), QStringLiteral("Alfa"));
             ds.setValue(QStringLiteral("SUMMA"), Decimal(1, 4).toVariant());
             ds.setValue(QStringLiteral("KOGUS"), Decimal(15, 0).toVariant());
             ds.setValue(QStringLiteral("LIPP"), 1);
             ds.setValue(QStringLiteral("KAAL"), 1e-9);
             ds.setValue(QStringLiteral("DOM"), 0);
             ds.setValue(QStringLiteral("DOM_NULL"), 1);
             ds.setValue(QStringLiteral("TYHI"), 7);
         },
         "ID,NIMI,SUMMA,KOGUS,LIPP,KAAL,DOM,DOM_NULL,MARK,PAEV,TYHI,EXTRA"},
        {"an empty text is not null",
         [](QueryDataSet& ds) {
             ds.setValue(QStringLiteral("NIMI"), QString(QLatin1String("")));
             ds.setValue(QStringLiteral("SUMMA"), Decimal(0, 4).toVariant());
         },
         "ID,NIMI,KOGUS,LIPP,KAAL,DOM,MARK,PAEV,TYHI,EXTRA"},
    };
    int id = 0;
    for (const Case& c : cases) {
        QStringList asked;
        Transaction tr(db);
        QueryDataSet narrow(tr, QString()), full(tr, QString());
        setUp(narrow, &asked);
        setUp(full, nullptr);
        narrow.open();
        full.open();
        const int narrowId = ++id, fullId = ++id;
        for (auto [ds, rowId] : {std::pair{&narrow, narrowId}, std::pair{&full, fullId}}) {
            ds->append();
            ds->setValue(QStringLiteral("ID"), rowId);
            c.fill(*ds);
            ds->post();
        }
        tr.commit();
        EXPECT_EQ(asked.join(QLatin1Char('/')).toStdString(), c.asked) << c.name;
        EXPECT_EQ(stored(narrowId).toStdString(), stored(fullId).toStdString()) << c.name;
        EXPECT_NE(stored(narrowId), QStringLiteral("(none)")) << c.name;
    }
}

TEST_F(QueryDataSetInsertColumns, RowsOfOneShapeShareAStatementAndAnUnknownTableIsRefused) {
    QStringList asked;
    {
        Transaction tr(db);
        QueryDataSet ds(tr, QString());
        setUp(ds, &asked);
        ds.open();
        for (int id = 1; id <= 3; ++id) {
            ds.append();
            ds.setValue(QStringLiteral("ID"), id);
            ds.setValue(QStringLiteral("NIMI"), QStringLiteral("Rida %1").arg(id));
            ds.post();
        }
        tr.commit();
    }
    EXPECT_EQ(asked.size(), 1);

    Transaction tr(db);
    QueryDataSet ds(tr, QString());
    setUp(ds, &asked, QStringLiteral("POLE_TABELIT"));
    ds.open();
    ds.append();
    ds.setValue(QStringLiteral("ID"), 9);
    EXPECT_THROW(ds.post(), zq::util::EZQError);
    EXPECT_TRUE(ds.isEditing());
}

// A module attaches its statements again for every document: the texts are
// asked of the object attached now, so a new object's statements are used.
TEST_F(QueryDataSetInsertColumns, AnUpdateObjectAttachedAgainGivesTheStatementsOfThatObject) {
    Transaction tr(db);
    QueryDataSet ds(tr, QString());
    QStringList asked;
    setUp(ds, &asked);
    ds.open();
    const auto insertRow = [&ds](int id) {
        ds.append();
        ds.setValue(QStringLiteral("ID"), id);
        ds.setValue(QStringLiteral("NIMI"), QStringLiteral("Rida"));
        ds.post();
    };
    insertRow(1);
    UpdateSql marked = ds.updateSql();
    marked.insertSqlFor = [](const QStringList&) {
        return QStringLiteral("INSERT INTO ROW_T (ID, NIMI) VALUES (:ID, 'teine')");
    };
    ds.setUpdateSql(UpdateSql{});
    ds.setUpdateSql(marked);
    insertRow(2);
    setUp(ds, &asked);
    insertRow(3);
    tr.commit();
    EXPECT_EQ(asked.size(), 2);
    EXPECT_EQ(stored(1).section(QLatin1Char(';'), 0, 0), QStringLiteral("Rida"));
    EXPECT_EQ(stored(2).section(QLatin1Char(';'), 0, 0), QStringLiteral("teine"));
    EXPECT_EQ(stored(3).section(QLatin1Char(';'), 0, 0), QStringLiteral("Rida"));
}

} // namespace
