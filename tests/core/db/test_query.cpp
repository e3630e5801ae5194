/*
 * Runs the database layer against a real Firebird engine and checks what comes back, so values
 * pass from setParam() through Firebird's own storage and out through value() or selectValue().
 * The QueryTest cases start from a new embedded database holding one empty table. The ServerTest
 * cases need a private server and are skipped without one, while the plain Database tests attach,
 * create and drop databases themselves. Statements belong to a Transaction, and ending that
 * transaction closes the cursors opened in it. Errors are part of the contract: the tests tell
 * Firebird's refusals, caught as DbError, from the wider EZQError, and check that statements and
 * transactions can be used afterwards.
 */
#include "core/db/database.h"
#include "core/db/dberror.h"
#include "core/db/decimal.h"
#include "core/db/query.h"
#include "core/db/transaction.h"
#include "tests/support/db_fixture.h"

#include <QCoreApplication>
#include <QDate>
#include <QDateTime>
#include <QFile>
#include <QStringEncoder>
#include <QTcpServer>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <limits>
#include <map>
#include <thread>

using namespace zq::util;

using namespace zq::db;
using zq::Decimal;

namespace {

// GoogleTest builds a new fixture object for each test, so rows, extra tables and generator steps
// from one test are not seen by another. That is why tests can reuse ID 1 and expect GEN_T_ID to
// begin at its first value.
class QueryTest : public ::testing::Test {
protected:
    // Apart from ID the columns of T accept null, so a test can insert just the columns it is
    // about.
    void SetUp() override {
        db = zq::test::createEmbedded(folder);
        exec("CREATE TABLE T (ID INTEGER NOT NULL PRIMARY KEY, S VARCHAR(10), C CHAR(5), "
             "N NUMERIC(18,4), N2 NUMERIC(9,2), D DATE, TM TIME, TS TIMESTAMP, F DOUBLE PRECISION, "
             "BI BIGINT, B BOOLEAN, BT BLOB SUB_TYPE TEXT, BB BLOB SUB_TYPE BINARY)");
        exec("CREATE GENERATOR GEN_T_ID");
    }

    // Runs in a transaction of its own and commits it, so the result is visible to a transaction
    // the test starts later, and does not disappear when the test rolls its own back.
    void exec(const char* sql) { zq::test::execCommitted(db, sql); }

    // Declared before db on purpose: members are destroyed in reverse order, so the database is
    // closed before the folder holding its file goes away.
    zq::test::TempFolder folder;
    Database db;
};

TEST_F(QueryTest, EveryTypeRoundTrips) {
    Transaction tr(db);
    Query ins(tr, QStringLiteral("INSERT INTO T (ID, S, C, N, N2, D, TM, TS, F, BI, B, BT, BB) VALUES "
                                 "(:ID, :S, :C, :N, :N2, :D, :TM, :TS, :F, :BI, :B, :BT, :BB)"));
    // The length is passed because the first byte is zero; without it QByteArray would stop there
    // and hold nothing. The bytes 0xff 0xfe are not valid UTF-8 either, so the value survives only
    // if a binary blob is left out of text conversion.
    const QByteArray binary("\x00\x01\xff\xfe", 4);
    // Each õ takes two bytes in UTF-8, so this is 200000 bytes, more than the 65535 a single blob
    // segment can carry. Writing and reading it back therefore needs several segments.
    const QString longText = QString(100000, u'õ');
    // The statement says :ID; the lower-case name must find it.
    ins.setParam(QStringLiteral("id"), 1);
    ins.setParam(QStringLiteral("S"), QStringLiteral("Šõäöü"));
    ins.setParam(QStringLiteral("C"), QStringLiteral("ab"));
    // A Decimal is given as mantissa and scale: -12345678 with scale 4 is -1234.5678, which has
    // exactly the four decimals of column N.
    ins.setParam(QStringLiteral("N"), Decimal(-12345678, 4).toVariant());
    // Text with a decimal comma is accepted for a numeric column. N2 has scale 2, so 10,5 is
    // stored as 10.50 and reads back with both decimals.
    ins.setParam(QStringLiteral("N2"), QStringLiteral("10,5"));
    ins.setParam(QStringLiteral("D"), QDate(2026, 12, 21));
    ins.setParam(QStringLiteral("TM"), QTime(13, 45, 6, 789));
    ins.setParam(QStringLiteral("TS"), QDateTime(QDate(1999, 1, 2), QTime(3, 4, 5)));
    ins.setParam(QStringLiteral("F"), 0.25);
    // 2 to the power of 40 does not fit in 32 bits, so a value narrowed anywhere on the way would
    // show.
    ins.setParam(QStringLiteral("BI"), qlonglong(1) << 40);
    ins.setParam(QStringLiteral("B"), true);
    ins.setParam(QStringLiteral("BT"), longText);
    ins.setParam(QStringLiteral("BB"), binary);
    ins.execute();
    EXPECT_EQ(ins.rowsAffected(), 1u);

    Query sel(tr, QStringLiteral("SELECT ID, S, C, N, N2, D, TM, TS, F, BI, B, BT, BB FROM T"));
    sel.open();
    ASSERT_TRUE(sel.next());
    EXPECT_EQ(sel.value(0).toInt(), 1);
    EXPECT_EQ(sel.value(1).toString(), QStringLiteral("Šõäöü"));
    EXPECT_EQ(sel.value(2).toString(), QStringLiteral("ab")); // CHAR padding dropped
    EXPECT_EQ(sel.value(3).value<Decimal>(), Decimal(-12345678, 4));
    EXPECT_EQ(sel.value(4).value<Decimal>().toString(), QStringLiteral("10.50"));
    EXPECT_EQ(sel.value(5).toDate(), QDate(2026, 12, 21));
    EXPECT_EQ(sel.value(6).toTime(), QTime(13, 45, 6, 789));
    EXPECT_EQ(sel.value(7).toDateTime(), QDateTime(QDate(1999, 1, 2), QTime(3, 4, 5)));
    EXPECT_DOUBLE_EQ(sel.value(8).toDouble(), 0.25);
    EXPECT_EQ(sel.value(9).toLongLong(), qlonglong(1) << 40);
    EXPECT_TRUE(sel.value(10).toBool());
    EXPECT_EQ(sel.value(11).toString(), longText);
    EXPECT_EQ(sel.value(12).toByteArray(), binary);
    EXPECT_FALSE(sel.next());
    EXPECT_TRUE(sel.eof());

    // Field descriptions belong to the statement and not to a row, so they can still be read after
    // the last row has been passed.
    EXPECT_EQ(sel.fieldInfo(3).type, FieldType::Numeric);
    EXPECT_EQ(sel.fieldInfo(3).scale, 4);
    // The length is in characters. A UTF-8 column reserves up to four bytes for each, so a byte
    // length would not be 10 here.
    EXPECT_EQ(sel.fieldInfo(1).charLength(), 10);
    EXPECT_EQ(sel.fieldInfo(1).relation, QStringLiteral("T"));
    // Column names are found regardless of case, and an unknown one gives -1 here instead of an
    // exception.
    EXPECT_EQ(sel.fieldIndex(QStringLiteral("bt")), 11);
    EXPECT_EQ(sel.fieldIndex(QStringLiteral("nope")), -1);
}

TEST_F(QueryTest, NullsAndReuseOfAPreparedStatement) {
    Transaction tr(db);
    Query ins(tr, QStringLiteral("INSERT INTO T (ID, S, N) VALUES (:ID, :S, :N)"));
    // The rows become (1, "1", 1.5), (2, null, 3.0) and (3, "3", null). One prepared statement
    // writes them all, so a null must not stick to the next run, and an earlier value must not
    // show through where null was set.
    for (int i = 1; i <= 3; ++i) {
        ins.setParam(QStringLiteral("ID"), i);
        ins.setParam(QStringLiteral("S"), i == 2 ? QVariant() : QVariant(QString::number(i)));
        ins.setParam(QStringLiteral("N"), i == 3 ? QVariant() : QVariant(i * 1.5));
        ins.execute();
    }
    // One setParam() has to fill both positions of :S. With null the first condition holds for the
    // whole table and all three rows come back; with "1" only the comparison can hold, which
    // leaves row 1.
    Query sel(tr, QStringLiteral("SELECT ID, S, N FROM T WHERE :S IS NULL OR S = :S ORDER BY ID"));
    sel.setParam(QStringLiteral("S"), QVariant());
    sel.open();
    int rows = 0;
    while (sel.next()) {
        ++rows;
        if (sel.value(0).toInt() == 2) {
            EXPECT_TRUE(sel.value(1).isNull());
        }
        if (sel.value(0).toInt() == 3) {
            EXPECT_TRUE(sel.isNull(2));
        }
    }
    EXPECT_EQ(rows, 3);
    // The query is opened again without close() and with another value, so open() has to start
    // over from the new parameters.
    sel.setParam(QStringLiteral("S"), QStringLiteral("1"));
    sel.open();
    ASSERT_TRUE(sel.next());
    // Row 1 was written as the double 1.5; in a column of scale 4 that is mantissa 15000.
    EXPECT_EQ(sel.value(QStringLiteral("N")).value<Decimal>(), Decimal(15000, 4));
    EXPECT_FALSE(sel.next());
}

// Binding by name looks the name up without copying it and starts where the
// last lookup ended; any order, any case and a name used twice must still land
// on every one of its positions.
TEST_F(QueryTest, NamesBindInAnyOrderAndCaseToEveryPosition) {
    Transaction tr(db);
    Query ins(tr, QStringLiteral("INSERT INTO T (ID, S, N, N2) VALUES (:ID, :S, :N, :N)"));
    // A repeated name is listed once, at its first appearance, while positions are counted one by
    // one: three names here, four positions, because :N feeds both N and N2.
    EXPECT_EQ(ins.paramNames(),
              (QStringList{QStringLiteral("ID"), QStringLiteral("S"), QStringLiteral("N")}));
    EXPECT_EQ(ins.paramPositionCount(), 4);
    EXPECT_TRUE(ins.hasParam(QStringLiteral("s")));
    // SS begins with the whole of the name S, so a lookup that compared only a prefix would
    // wrongly find it. An empty name must match nothing as well.
    EXPECT_FALSE(ins.hasParam(QStringLiteral("SS")));
    EXPECT_FALSE(ins.hasParam(QString()));
    // The orders cover the ways a lookup that continues from its last position could miss: row 1
    // follows the statement, rows 2 and 3 jump about in mixed case, and row 4 sets N twice running
    // and S in both cases.
    const struct {
        int id;
        const char* order; // which names, in which case, in the order they are set
    } rows[] = {{1, "ID S N"}, {2, "n s id"}, {3, "S n Id"}, {4, "N N ID S s"}};
    for (const auto& r : rows) {
        for (const QString& name : QString::fromLatin1(r.order).split(u' ')) {
            const QString upper = name.toUpper();
            // The value follows from the name and the row, so a value bound to the wrong place is
            // noticed on reading. Row 2 gets ID 2, S "s2" and 20 in both N and N2.
            ins.setParam(name, upper == u"ID"  ? QVariant(r.id)
                               : upper == u"S" ? QVariant(QStringLiteral("s%1").arg(r.id))
                                               : QVariant(r.id * 10));
        }
        EXPECT_EQ(ins.param(QStringLiteral("id")).toInt(), r.id);
        ins.execute();
    }
    // IDX only starts like ID. The unknown name is refused by setParam() itself, and the
    // transaction goes on to run the SELECT below.
    EXPECT_THROW(ins.setParam(QStringLiteral("IDX"), 1), EZQError);
    Query sel(tr, QStringLiteral("SELECT ID, S, N, N2 FROM T ORDER BY ID"));
    sel.open();
    for (const auto& r : rows) {
        ASSERT_TRUE(sel.next());
        EXPECT_EQ(sel.value(0).toInt(), r.id);
        EXPECT_EQ(sel.value(1).toString(), QStringLiteral("s%1").arg(r.id));
        // N is stored with scale 4 and N2 with scale 2, yet both must equal a Decimal of scale 0,
        // so the comparison is by numeric value: 20.0000 and 20.00 both equal 20.
        EXPECT_EQ(sel.value(2).value<Decimal>(), Decimal(r.id * 10, 0));
        EXPECT_EQ(sel.value(3).value<Decimal>(), Decimal(r.id * 10, 0));
    }
    EXPECT_FALSE(sel.next());
}

// A name is found again by the text the caller passed last time. One string
// object whose characters change in place between calls (same length, same
// object) must still bind by what it says now, and a name built afresh for
// every call by its text.
TEST_F(QueryTest, ANameChangedInPlaceBindsByItsCurrentText) {
    Transaction tr(db);
    Query ins(tr, QStringLiteral("INSERT INTO T (ID, S, N) VALUES (:ID, :SS, :NN)"));
    QString reused = QStringLiteral("SS");
    for (int id = 1; id <= 3; ++id) {
        ins.setParam(QStringLiteral("ID"), id);
        // From the second pass on the string still says "NN" from the pass before, so it has to be
        // set back first.
        reused[0] = u'S';
        reused[1] = u'S';
        ins.setParam(reused, QStringLiteral("s%1").arg(id));
        reused[0] = u'N'; // the same object and length, now "NN"
        reused[1] = u'N';
        ins.setParam(reused, id * 10);
        // Replaces the text set through the reused string, so the row must read "t1" and not "s1".
        // Had the "NN" call above been taken for SS, its number would be overwritten here and N
        // would not hold id * 10, which the reading loop checks.
        ins.setParam(QString::fromLatin1("ss"), QStringLiteral("t%1").arg(id));
        ins.execute();
    }
    Query sel(tr, QStringLiteral("SELECT ID, S, N FROM T ORDER BY ID"));
    sel.open();
    for (int id = 1; id <= 3; ++id) {
        ASSERT_TRUE(sel.next());
        EXPECT_EQ(sel.value(0).toInt(), id);
        EXPECT_EQ(sel.value(1).toString(), QStringLiteral("t%1").arg(id));
        EXPECT_EQ(sel.value(2).value<Decimal>(), Decimal(id * 10, 0));
    }
    EXPECT_FALSE(sel.next());
}

// Texts go in a slot of the length Firebird describes. A longer one must be
// refused by Firebird itself, with its own codes, as with a wide slot, and the
// statement must keep working after it.
TEST_F(QueryTest, TextLongerThanItsColumnIsRefusedByFirebird) {
    // Ten ü fill VARCHAR(10) exactly, in characters, though they take twenty bytes. This is the
    // row the cases below look for.
    exec("INSERT INTO T (ID, S) VALUES (1, 'üüüüüüüüüü')");
    Transaction tr(db);
    Query sel(tr, QStringLiteral("SELECT COUNT(*) FROM T WHERE S = :S OR S STARTING WITH :P"));
    // Both parameters take their length from column S. Ten ü equal the stored text and give 1,
    // eleven are refused; "üü" is a prefix of it and gives 1, a lone ü compared for equality gives
    // 0. The accepted cases after the refused ones show that a refusal leaves the statement
    // usable.
    const struct {
        QString s, p;
        int count; // -1: refused
    } cases[] = {{QString(10, u'ü'), QStringLiteral("x"), 1},
                 {QString(11, u'ü'), QStringLiteral("x"), -1},
                 {QStringLiteral("x"), QStringLiteral("ü, aga pikem kui veerg"), -1},
                 {QStringLiteral("x"), QString(40, u'ü'), -1},
                 {QStringLiteral("x"), QStringLiteral("üü"), 1},
                 {QStringLiteral("ü"), QStringLiteral("x"), 0}};
    for (const auto& c : cases) {
        sel.setParam(QStringLiteral("S"), c.s);
        sel.setParam(QStringLiteral("P"), c.p);
        if (c.count < 0) {
            try {
                sel.open();
                // ADD_FAILURE records the failure and lets the loop continue with the remaining
                // cases, where FAIL would leave the test.
                ADD_FAILURE() << "no error for " << c.p.toStdString();
            } catch (const DbError& e) {
                EXPECT_NE(e.primaryCode(), 0);
            }
            continue;
        }
        sel.open();
        ASSERT_TRUE(sel.next());
        EXPECT_EQ(sel.value(0).toInt(), c.count) << c.s.toStdString() << " / " << c.p.toStdString();
        sel.close();
    }
}

// Parameters go described as the statement's own metadata while the value
// fits (an integer of its own size and scale, a text of the described
// length) and widened after one that does not. Every value must read back as
// written, and one out of the column's range must be refused by Firebird with
// the codes it gives the same value written into the statement, whichever
// way the statement was described before it; the statement keeps working
// after a refusal.
TEST_F(QueryTest, EveryParameterTypeReadsBackAndOutOfRangeIsRefusedByFirebird) {
    // Firebird keeps NUMERIC(4,1) in 16 bits, NUMERIC(9,2) in 32 and NUMERIC(18,4) in 64, and the
    // limit met here is that of the storage, not of the declared precision. N1 therefore takes
    // 3276.7, mantissa 32767, and refuses 3276.8, although four digits would end at 999.9.
    exec("CREATE TABLE P (K INTEGER NOT NULL PRIMARY KEY, SM SMALLINT, IN4 INTEGER, BI BIGINT, "
         "N1 NUMERIC(4,1), N2 NUMERIC(9,2), N4 NUMERIC(18,4), V VARCHAR(5), C CHAR(3), D DATE, TM TIME, "
         "TS TIMESTAMP, F DOUBLE PRECISION, BT BLOB SUB_TYPE TEXT, BB BLOB SUB_TYPE BINARY)");
    // A high surrogate without its partner has no UTF-8 form, so this text cannot read back
    // unchanged. The expected text is what a stateless Qt encoder makes of it.
    const QString lone = QString(QChar(0xD800)) + QStringLiteral("ab");
    const QString loneAsSent =
        QString::fromUtf8(QStringEncoder(QStringEncoder::Utf8, QStringEncoder::Flag::Stateless).encode(lone));
    const QByteArray binary("\x00\x01\xff\xfe", 4);
    const QString longText = QString(40000, u'ä');
    // A marker that is compared with `expected`, so no case may use this same text as a value it
    // really expects to read.
    const QVariant refused(QStringLiteral("refused"));
    struct Case {
        const char* column;
        QVariant value;
        QVariant expected;             // `refused`: Firebird refuses it
        // Required whenever `expected` is `refused`. It goes into the SQL as it stands, so a text
        // carries its own quotes, as in 'abcdef'.
        const char* literal = nullptr; // the value written into the statement, for a refusal
    };
    // Order matters: the cases of one column share a prepared statement, so SM takes 7 right after
    // refusing 32768 and must store it correctly from the widened description. Other cases cover
    // conversion: a QDateTime put in a DATE loses its time, a QDate put in a TIMESTAMP gets
    // midnight, and "01.02.0100" is read as day, month, year, with year 100 kept as it is.
    const Case cases[] = {
        {"SM", 0, 0},
        {"SM", 32767, 32767},
        {"SM", -32768, -32768},
        {"SM", QVariant(), QVariant()},
        {"SM", QStringLiteral("123"), 123},
        {"SM", Decimal(15, 1).toVariant(), int(Decimal(15, 1).rescaled(0).mantissa())},
        {"SM", 32768, refused, "32768"},
        {"SM", 7, 7},
        {"SM", -32769, refused, "-32769"},
        {"IN4", 2147483647, 2147483647},
        {"IN4", qlonglong(-2147483648LL), int(-2147483647 - 1)},
        {"IN4", qlonglong(2147483648LL), refused, "2147483648"},
        {"IN4", qlonglong(5), 5},
        {"IN4", QVariant(), QVariant()},
        {"BI", std::numeric_limits<qlonglong>::max(), std::numeric_limits<qlonglong>::max()},
        {"BI", std::numeric_limits<qlonglong>::min(), std::numeric_limits<qlonglong>::min()},
        {"BI", 42, qlonglong(42)},
        {"N1", Decimal(9999, 1).toVariant(), Decimal(9999, 1).toVariant()},
        {"N1", Decimal(32767, 1).toVariant(), Decimal(32767, 1).toVariant()},
        {"N1", Decimal(-32768, 1).toVariant(), Decimal(-32768, 1).toVariant()},
        {"N1", Decimal(125, 2).toVariant(), Decimal(125, 2).rescaled(1).toVariant()},
        {"N1", 12, Decimal(120, 1).toVariant()},
        {"N1", Decimal(32768, 1).toVariant(), refused, "3276.8"},
        {"N1", Decimal(-5, 1).toVariant(), Decimal(-5, 1).toVariant()},
        {"N2", QStringLiteral("10,5"), Decimal(1050, 2).toVariant()},
        {"N2", Decimal(2147483647, 2).toVariant(), Decimal(2147483647, 2).toVariant()},
        {"N2", 0.1, Decimal(10, 2).toVariant()},
        {"N2", Decimal(2147483648LL, 2).toVariant(), refused, "21474836.48"},
        {"N2", Decimal(-2147483648LL, 2).toVariant(), Decimal(-2147483648LL, 2).toVariant()},
        {"N2", QVariant(), QVariant()},
        {"N4", Decimal(-12345678, 4).toVariant(), Decimal(-12345678, 4).toVariant()},
        {"N4", Decimal(5, 1).toVariant(), Decimal(5000, 4).toVariant()},
        {"V", QStringLiteral("ääääõ"), QStringLiteral("ääääõ")},
        {"V", QStringLiteral(""), QStringLiteral("")},
        {"V", QString::fromUtf8("\xF0\x9F\x98\x80x"), QString::fromUtf8("\xF0\x9F\x98\x80x")},
        {"V", lone, loneAsSent},
        {"V", QStringLiteral("abcdef"), refused, "'abcdef'"},
        {"V", QStringLiteral("abc"), QStringLiteral("abc")},
        {"V", QVariant(), QVariant()},
        {"C", QStringLiteral("ab"), QStringLiteral("ab")},
        {"C", QStringLiteral("õüä"), QStringLiteral("õüä")},
        {"C", QStringLiteral("abcd"), refused, "'abcd'"},
        {"C", QStringLiteral("x"), QStringLiteral("x")},
        {"D", QDate(2026, 12, 21), QDate(2026, 12, 21)},
        {"D", QDateTime(QDate(1858, 11, 17), QTime(23, 59)), QDate(1858, 11, 17)},
        {"D", QStringLiteral("01.02.0100"), QDate(100, 2, 1)},
        {"D", QVariant(), QVariant()},
        {"TM", QTime(13, 45, 6, 789), QTime(13, 45, 6, 789)},
        {"TM", QTime(0, 0), QTime(0, 0)},
        {"TM", QStringLiteral("23:59:59.999"), QTime(23, 59, 59, 999)},
        {"TS", QDateTime(QDate(1999, 1, 2), QTime(3, 4, 5, 6)),
         QDateTime(QDate(1999, 1, 2), QTime(3, 4, 5, 6))},
        {"TS", QDate(2027, 1, 1), QDateTime(QDate(2027, 1, 1), QTime(0, 0))},
        {"TS", QVariant(), QVariant()},
        {"F", 0.25, 0.25},
        {"F", Decimal(15, 1).toVariant(), 1.5},
        {"BT", longText, longText},
        {"BT", QStringLiteral("ü"), QStringLiteral("ü")},
        {"BB", binary, binary},
        {"BB", QVariant(), QVariant()},
    };
    Transaction tr(db);
    // Holds one Query per column for the whole run, so each case meets the description its
    // predecessor left behind. The map is declared after the transaction and so is destroyed
    // before it.
    std::map<QString, Query> inserts;
    int key = 0;
    for (const Case& c : cases) {
        const QString column = QString::fromLatin1(c.column);
        auto it = inserts.find(column);
        if (it == inserts.end())
            it = inserts
                     .emplace(column,
                              Query(tr, QStringLiteral("INSERT INTO P (K, %1) VALUES (:K, :X)").arg(column)))
                     .first;
        Query& ins = it->second;
        // Counts refused cases too. A refused insert stores nothing, so the two attempts and the
        // literal can share one key without a primary key violation hiding the error being tested.
        ++key;
        ins.setParam(QStringLiteral("K"), key);
        ins.setParam(QStringLiteral("X"), c.value);
        const QString label = column + u' ' + c.value.toString().left(20);
        if (c.expected == refused) {
            // Twice: the second time the statement is already described
            // widened, as every statement's integers were before.
            std::vector<std::intptr_t> codes[2], literalCodes;
            for (auto& attempt : codes)
                try {
                    ins.execute();
                    ADD_FAILURE() << "no refusal of " << label.toStdString();
                } catch (const DbError& e) {
                    attempt = e.gdsCodes();
                }
            try {
                // Firebird's own verdict on the value, with no parameter involved, serves as the
                // reference for the error codes.
                Query(tr, QStringLiteral("INSERT INTO P (K, %1) VALUES (%2, %3)")
                              .arg(column)
                              .arg(key)
                              .arg(QString::fromLatin1(c.literal)))
                    .execute();
                ADD_FAILURE() << "no refusal of the literal for " << label.toStdString();
            } catch (const DbError& e) {
                literalCodes = e.gdsCodes();
            }
            // The first attempt may go out in the column's own description and the second goes out
            // widened; the caller must not be able to tell them apart by the error.
            EXPECT_EQ(codes[0], codes[1]) << label.toStdString();
            // The parameter's refusal is the literal's, reported as an error
            // of the statement's input.
            ASSERT_FALSE(literalCodes.empty()) << label.toStdString();
            // The parameter's error has extra codes in front, so its list must be strictly longer.
            // The check also has to stop the test here, because the comparison below counts back
            // from the end and would step before the beginning of a shorter list. With two literal
            // codes, the last two of the parameter's are compared.
            ASSERT_GT(codes[0].size(), literalCodes.size()) << label.toStdString();
            EXPECT_TRUE(std::equal(literalCodes.begin(), literalCodes.end(),
                                   codes[0].end() - std::ptrdiff_t(literalCodes.size())))
                << label.toStdString();
            continue;
        }
        ins.execute();
        // Reads through a separate statement in the same transaction, which sees its own
        // uncommitted insert.
        const QVariant got = selectValue(tr, QStringLiteral("SELECT %1 FROM P WHERE K = :K").arg(column),
                                         {{QStringLiteral("K"), key}});
        EXPECT_EQ(got.isNull(), c.expected.isNull()) << label.toStdString();
        // The expected type picks the comparison: Decimals by their own equality, doubles with
        // GoogleTest's small tolerance, the rest as QVariants. A null is settled by the isNull()
        // check above and needs no further comparison.
        if (c.expected.metaType() == QMetaType::fromType<Decimal>()) {
            EXPECT_EQ(got.value<Decimal>(), c.expected.value<Decimal>()) << label.toStdString();
        } else if (c.expected.metaType().id() == QMetaType::Double) {
            EXPECT_DOUBLE_EQ(got.toDouble(), c.expected.toDouble()) << label.toStdString();
        } else if (!c.expected.isNull()) {
            EXPECT_EQ(got, c.expected)
                << label.toStdString() << " read " << got.toString().left(20).toStdString();
        }
    }
}

TEST_F(QueryTest, ReturningProceduresAndGenerators) {
    // DOUBLE_IT has no SUSPEND and is run with EXECUTE PROCEDURE, returning one set of values.
    // COUNT_TO yields a row at each SUSPEND, so it is read with SELECT like a table.
    exec("CREATE PROCEDURE DOUBLE_IT (X INTEGER) RETURNS (Y INTEGER) AS BEGIN Y = :X * 2; END");
    exec("CREATE PROCEDURE COUNT_TO (N INTEGER) RETURNS (I INTEGER) AS BEGIN I = 1; "
         "WHILE (I <= N) DO BEGIN SUSPEND; I = I + 1; END END");
    Transaction tr(db);
    // The generator starts at 0: a step of 1, the default, gives 1, and a step of 10 gives 11. The
    // refused call below must not advance it, since the INSERT then expects 12.
    EXPECT_EQ(generatorValue(tr, QStringLiteral("GEN_T_ID")), 1);
    EXPECT_EQ(generatorValue(tr, QStringLiteral("GEN_T_ID"), 10), 11);
    // A generator's name cannot be a parameter and becomes part of the SQL text, so anything but a
    // plain identifier is refused.
    EXPECT_THROW(generatorValue(tr, QStringLiteral("GEN_T_ID, 1) FROM RDB$DATABASE --")), EZQError);

    Query ins(tr, QStringLiteral("INSERT INTO T (ID, S) VALUES (GEN_ID(GEN_T_ID, 1), :S) RETURNING ID"));
    ins.setParam(QStringLiteral("S"), QStringLiteral("x"));
    ins.execute();
    // The RETURNING values are available right after execute(), without open() or next().
    EXPECT_EQ(ins.value(0).toInt(), 12);

    Query proc(tr, QStringLiteral("EXECUTE PROCEDURE DOUBLE_IT(:X)"));
    // The type is known before the first execute() and before X has a value.
    EXPECT_EQ(proc.statementType(), StatementType::ExecProcedure);
    proc.setParam(QStringLiteral("X"), 21);
    proc.execute();
    EXPECT_EQ(proc.value(QStringLiteral("Y")).toInt(), 42);

    Query sp(tr, QStringLiteral("SELECT I FROM COUNT_TO(:N)"));
    sp.setParam(QStringLiteral("N"), 4);
    sp.open();
    int sum = 0;
    while (sp.next())
        sum += sp.value(0).toInt();
    // With N = 4 the procedure yields 1, 2, 3 and 4, which add up to 10.
    EXPECT_EQ(sum, 10);
    EXPECT_EQ(selectValue(tr, QStringLiteral("SELECT COUNT(*) FROM T WHERE S = :S"),
                          {{QStringLiteral("S"), QStringLiteral("x")}})
                  .toInt(),
              1);
}

// A name written into a statement is a plain identifier as a whole: nothing
// after it, not even a final line break.
TEST(PlainIdentifier, IsTheWholeText) {
    // The line break cases matter because in a regular expression `$` also matches just before a
    // final line break, so a check written that way would accept "GEN_T_ID\n". The dollar sign
    // inside a name has to pass, as Firebird's system names contain it.
    struct Case {
        const char* name;
        bool plain;
    } const cases[] = {
        {"GEN_T_ID", true}, {"RDB$DATABASE", true}, {"GEN_T_ID\n", false}, {"\nGEN_T_ID", false},
        {"GEN T", false},   {"1GEN", false},        {"", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(isPlainIdentifier(QString::fromUtf8(c.name)), c.plain) << c.name;
}

TEST_F(QueryTest, CommitAndRollbackAndCursorsEndWithTheirTransaction) {
    {
        Transaction tr(db);
        Query ins(tr, QStringLiteral("INSERT INTO T (ID) VALUES (1)"));
        ins.execute();
        tr.rollback();
    }
    {
        Transaction tr(db);
        Query ins(tr, QStringLiteral("INSERT INTO T (ID) VALUES (2)"));
        ins.execute();
        // destroyed without commit: rolled back
    }
    Transaction tr(db);
    // Neither the row rolled back explicitly nor the one whose transaction was simply destroyed
    // may be left.
    EXPECT_EQ(selectValue(tr, QStringLiteral("SELECT COUNT(*) FROM T")).toInt(), 0);
    Query ins(tr, QStringLiteral("INSERT INTO T (ID) VALUES (3)"));
    ins.execute();
    Query sel(tr, QStringLiteral("SELECT ID FROM T"));
    sel.open();
    // Commits the inserted row but keeps the transaction running, so the open cursor survives and
    // can still fetch. The plain commit() below ends the transaction and closes the cursor with
    // it.
    tr.commitRetaining();
    EXPECT_TRUE(sel.isOpen());
    EXPECT_TRUE(sel.next());
    tr.commit();
    EXPECT_FALSE(sel.isOpen());
    // the transaction object can run again
    tr.start();
    EXPECT_EQ(selectValue(tr, QStringLiteral("SELECT COUNT(*) FROM T")).toInt(), 1);
}

TEST_F(QueryTest, UpdateConflictBetweenTwoTransactionsIsRecognised) {
    exec("INSERT INTO T (ID, S) VALUES (1, 'a')");
    // Both transactions live in this one thread, so the second update must fail at once: if it
    // waited for the first to end, the test would hang, as nothing else could commit t1.
    Transaction t1(db, TransactionOptions::readCommittedNoWait());
    Transaction t2(db, TransactionOptions::readCommittedNoWait());
    Query u1(t1, QStringLiteral("UPDATE T SET S = 'b' WHERE ID = 1"));
    Query u2(t2, QStringLiteral("UPDATE T SET S = 'c' WHERE ID = 1"));
    u1.execute();
    try {
        u2.execute();
        FAIL() << "expected a conflict";
    } catch (const DbError& e) {
        // Either classification is accepted, as Firebird can report the clash as an update
        // conflict or as a lock conflict.
        EXPECT_TRUE(e.isUpdateConflict() || e.isLockConflict()) << e.detail().toStdString();
        EXPECT_FALSE(e.message().isEmpty());
    }
    t1.commit();
    t2.rollback();
    Transaction tr(db);
    EXPECT_EQ(selectValue(tr, QStringLiteral("SELECT S FROM T")).toString(), QStringLiteral("b"));
}

TEST_F(QueryTest, SnapshotSeesOneStableView) {
    exec("INSERT INTO T (ID) VALUES (1)");
    Transaction snap(db, {Isolation::Snapshot});
    // Counting before the second insert makes certain that the snapshot already exists by then.
    // The same count must come out afterwards, while a transaction begun later sees both rows.
    EXPECT_EQ(selectValue(snap, QStringLiteral("SELECT COUNT(*) FROM T")).toInt(), 1);
    exec("INSERT INTO T (ID) VALUES (2)");
    EXPECT_EQ(selectValue(snap, QStringLiteral("SELECT COUNT(*) FROM T")).toInt(), 1);
    Transaction rc(db);
    EXPECT_EQ(selectValue(rc, QStringLiteral("SELECT COUNT(*) FROM T")).toInt(), 2);
}

// The cases share one transaction, so each also shows that the failure before it did not stop the
// transaction from running further statements.
TEST_F(QueryTest, BadInputGivesClearErrorsAndWritesNothing) {
    Transaction tr(db);
    struct Bad {
        const char* what;
        std::function<void()> run;
    };
    const Bad cases[] = {
        {"sql error", [&] { Query(tr, QStringLiteral("SELEC nothing")).execute(); }},
        {"unknown table", [&] { Query(tr, QStringLiteral("SELECT * FROM NO_SUCH")).open(); }},
        {"numeric overflow",
         [&] {
             // N2 keeps its mantissa in 32 bits; 12345678901.25 would need 1234567890125, far
             // beyond 2147483647.
             Query q(tr, QStringLiteral("INSERT INTO T (ID, N2) VALUES (1, :N)"));
             q.setParam(QStringLiteral("N"), Decimal::fromString(u"12345678901.25").toVariant());
             q.execute();
         }},
        {"text too long",
         [&] {
             Query q(tr, QStringLiteral("INSERT INTO T (ID, S) VALUES (1, :S)"));
             q.setParam(QStringLiteral("S"), QStringLiteral("üüüüüüüüüüü"));
             q.execute();
         }},
        {"a bad value after the texts were widened",
         [&] {
             // S comes first and is too long for its slot, so the texts are already being widened
             // when ID turns out not to be a number. That error still has to reach the caller.
             Query q(tr, QStringLiteral("INSERT INTO T (S, ID) VALUES (:S, :ID)"));
             q.setParam(QStringLiteral("S"), QString(20, u'x'));
             q.setParam(QStringLiteral("ID"), QStringLiteral("x"));
             q.execute();
         }},
        {"invalid utf-8 in a text blob",
         [&] {
             Query q(tr, QStringLiteral("INSERT INTO T (ID, BT) VALUES (1, :B)"));
             // 0xc3 opens a two-byte UTF-8 sequence, and 0x28 cannot continue it. The value is
             // passed as bytes because a QString could not carry the broken sequence.
             q.setParam(QStringLiteral("B"), QByteArray("ok \xc3\x28 bad"));
             q.execute();
         }},
        {"not a number",
         [&] {
             Query q(tr, QStringLiteral("INSERT INTO T (ID) VALUES (:ID)"));
             // The text is handled as a value for an integer column, not as SQL, so it fails as a
             // number and T stays in place.
             q.setParam(QStringLiteral("ID"), QStringLiteral("1; DROP TABLE T"));
             q.execute();
         }},
        {"unknown parameter",
         [&] {
             Query q(tr, QStringLiteral("INSERT INTO T (ID) VALUES (:ID)"));
             // Fails in setParam() already; nothing is executed.
             q.setParam(QStringLiteral("NOPE"), 1);
         }},
        {"duplicate key",
         [&] {
             Query q(tr, QStringLiteral("INSERT INTO T (ID) VALUES (7)"));
             // The first run succeeds and does store row 7; the second, with the same key, is the
             // one that fails.
             q.execute();
             q.execute();
         }},
    };
    for (const Bad& c : cases) {
        try {
            c.run();
            ADD_FAILURE() << c.what << ": no error";
        } catch (const EZQError& e) {
            EXPECT_FALSE(e.message().isEmpty()) << c.what;
        }
    }
    // Needed for the count of 0 below to mean anything: the duplicate key case left a row in this
    // transaction.
    tr.rollback();
    Transaction check(db);
    EXPECT_EQ(selectValue(check, QStringLiteral("SELECT COUNT(*) FROM T")).toInt(), 0);
}

// A statement that fails after Firebird prepared it (here: a bare '?' that no
// name binds) is not kept half prepared: every attempt fails the same way.
TEST_F(QueryTest, AStatementWhoseDescriptionFailsStaysUnprepared) {
    Transaction tr(db);
    // Firebird sees one parameter here while the query knows no names, so the two counts disagree
    // after the prepare has succeeded.
    Query q(tr, QStringLiteral("SELECT COUNT(*) FROM T WHERE ID = ?"));
    for (int attempt = 0; attempt < 2; ++attempt) {
        try {
            q.open();
            ADD_FAILURE() << "no error on attempt " << attempt;
        } catch (const EZQError& e) {
            // The second attempt must give the same message. If the statement had been kept as
            // prepared, the check would be passed over and some other error, or none, would
            // follow.
            EXPECT_EQ(e.message(), QStringLiteral("Päringu parameetrid ei klapi")) << attempt;
        }
        EXPECT_FALSE(q.isPrepared()) << attempt;
    }
}

TEST_F(QueryTest, DuplicateKeyIsRecognised) {
    exec("INSERT INTO T (ID) VALUES (1)");
    Transaction tr(db);
    try {
        Query(tr, QStringLiteral("INSERT INTO T (ID) VALUES (1)")).execute();
        FAIL();
    } catch (const DbError& e) {
        EXPECT_TRUE(e.isUniqueViolation());
        EXPECT_EQ(e.sqlState(), QStringLiteral("23000"));
        // The detail carries the text of the failed statement, which lets a log entry be traced to
        // its query.
        EXPECT_TRUE(e.detail().contains(QStringLiteral("SQL: INSERT INTO T")));
    }
}

TEST(Database, WrongPathIsAClearError) {
    zq::db::ConnectionParams p;
    p.database = QStringLiteral("/nonexistent/folder/x.fdb");
    try {
        Database::attach(p);
        FAIL();
    } catch (const DbError& e) {
        EXPECT_FALSE(e.message().isEmpty());
        // A wrong path is a mistake in the settings, not a broken connection, and callers must be
        // able to tell the two apart; compare ServerThatIsDownIsAConnectionError.
        EXPECT_FALSE(e.isConnectionLost());
    }
}

// Firebird's option buffers have a size limit; an option beyond it must stop
// the attach, not be left out of it.
TEST(Database, AnOptionThatDoesNotFitIsRefusedInsteadOfLeftOut) {
    zq::test::TempFolder folder;
    // Only the file is wanted; the returned Database is destroyed at once, which closes it.
    zq::test::createEmbedded(folder);
    const QString hugeRole(2 * 1024 * 1024, u'R');
    ConnectionParams existing = zq::test::embeddedParams(folder);
    existing.role = hugeRole;
    EXPECT_THROW(Database::attach(existing), DbError);
    ConnectionParams fresh = zq::test::embeddedParams(folder, QStringLiteral("new.fdb"));
    fresh.role = hugeRole;
    EXPECT_THROW(Database::create(fresh), DbError);
    // The refusal has to come before anything is created, or a database made without the requested
    // role would be left on disk.
    EXPECT_FALSE(QFile::exists(folder.file(QStringLiteral("new.fdb"))));
    // With ordinary options the same file still attaches, so the failure above came from the
    // oversized role alone.
    EXPECT_TRUE(Database::attach(zq::test::embeddedParams(folder)).isAttached());
}

TEST(Database, CreateRefusesAnExistingFileAndDropRemovesIt) {
    zq::test::TempFolder folder;
    Database db = zq::test::createEmbedded(folder);
    EXPECT_THROW(zq::test::createEmbedded(folder), EZQError);
    EXPECT_TRUE(db.isEmbedded());
    EXPECT_TRUE(db.engineVersion().startsWith(QStringLiteral("3.")));
    // The transaction is created after the move and must refer to the new object, whose address is
    // checked below.
    Database moved = std::move(db);
    Transaction tr(moved);
    EXPECT_EQ(&tr.database(), &moved);
    tr.start();
    // Dropping while a transaction is running must end that transaction as well as delete the
    // file.
    moved.drop();
    EXPECT_FALSE(tr.isActive());
    EXPECT_FALSE(QFile::exists(folder.file(QStringLiteral("test.fdb"))));
}

// A database opened embedded gets the program's larger page cache; the
// engine's own default is a quarter of it.
TEST(Database, AnEmbeddedAttachmentHasTheLargerPageCache) {
    zq::test::TempFolder folder;
    {
        Database created = zq::test::createEmbedded(folder);
        Transaction tr(created, TransactionOptions::readCommittedReadOnly());
        EXPECT_EQ(selectValue(tr, QStringLiteral("SELECT MON$PAGE_BUFFERS FROM MON$DATABASE")).toInt(), 8192);
    }
    // The creating attachment was closed at the end of the block above. Attachments to an open
    // database share its cache, so only a fresh one shows that attach() asks for the larger size
    // as create() does.
    Database db = Database::attach(zq::test::embeddedParams(folder));
    Transaction tr(db, TransactionOptions::readCommittedReadOnly());
    EXPECT_EQ(selectValue(tr, QStringLiteral("SELECT MON$PAGE_BUFFERS FROM MON$DATABASE")).toInt(), 8192);
}

TEST(Database, ConnectionStringsAreClassified) {
    EXPECT_FALSE(isRemoteConnectionString(QStringLiteral("/var/data/a.fdb")));
    EXPECT_FALSE(isRemoteConnectionString(QStringLiteral("C:\\data\\a.fdb")));
    EXPECT_FALSE(isRemoteConnectionString(QStringLiteral("./a:b.fdb")));
    EXPECT_TRUE(isRemoteConnectionString(QStringLiteral("server:/var/data/a.fdb")));
    EXPECT_TRUE(isRemoteConnectionString(QStringLiteral("127.0.0.1/3051:/var/data/a.fdb")));
    EXPECT_TRUE(isRemoteConnectionString(QStringLiteral("inet://host/a.fdb")));
}

class ServerTest : public ::testing::Test {
protected:
    // Skipping in SetUp() keeps the test body from running, so the tests below use `server`
    // without checking it.
    void SetUp() override {
        server = zq::test::testServer();
        if (!server)
            GTEST_SKIP() << "no private test server (run through ./test.sh)";
    }
    std::optional<zq::test::TestServer> server;
};

TEST_F(ServerTest, CreateAttachAndWrongPassword) {
    // The process number keeps runs that share a server from colliding over the same file.
    const QString name = QStringLiteral("srv-%1.fdb").arg(QCoreApplication::applicationPid());
    ConnectionParams p;
    p.database = server->connectionString(name);
    p.user = server->user;
    p.password = server->password;
    {
        Database db = Database::create(p);
        EXPECT_FALSE(db.isEmbedded());
        Transaction tr(db);
        Query(tr, QStringLiteral("CREATE TABLE X (A VARCHAR(5))")).execute();
        // Firebird makes a new table usable once its creation is committed, so the INSERT has to
        // be prepared in the next transaction.
        tr.commit();
        tr.start();
        Query ins(tr, QStringLiteral("INSERT INTO X VALUES (:A)"));
        ins.setParam(QStringLiteral("A"), QStringLiteral("õun"));
        ins.execute();
        tr.commit();
    }
    // A copy, because the right password is needed again for the attach below.
    ConnectionParams wrong = p;
    wrong.password = QStringLiteral("not-the-password");
    try {
        Database::attach(wrong);
        FAIL() << "wrong password accepted";
    } catch (const DbError& e) {
        EXPECT_TRUE(e.isLoginFailed()) << e.detail().toStdString();
    }
    Database db = Database::attach(p);
    Transaction tr(db);
    EXPECT_EQ(selectValue(tr, QStringLiteral("SELECT A FROM X")).toString(), QStringLiteral("õun"));
    // The server's cache is its own configuration's (its default here).
    EXPECT_EQ(selectValue(tr, QStringLiteral("SELECT MON$PAGE_BUFFERS FROM MON$DATABASE")).toInt(), 2048);
    tr.commit();
    // The file lies with the server and no TempFolder removes it, so the test drops it itself.
    db.drop();
}

TEST_F(ServerTest, ServerThatIsDownIsAConnectionError) {
    // Port 0 lets the system choose a free port. Closing the listener again leaves a port number
    // where a connection is refused at once, with no fixed number to clash with something already
    // running.
    QTcpServer probe;
    ASSERT_TRUE(probe.listen(QHostAddress::LocalHost, 0));
    const quint16 freePort = probe.serverPort();
    probe.close(); // nothing listens there now
    ConnectionParams p;
    p.database = QStringLiteral("127.0.0.1/%1:/tmp/none.fdb").arg(freePort);
    p.user = server->user;
    p.password = server->password;
    try {
        Database::attach(p);
        FAIL();
    } catch (const DbError& e) {
        EXPECT_TRUE(e.isConnectionLost()) << e.detail().toStdString();
    }
}

// Firebird unloads ICU's i18n library once no database has needed a
// collation for about a minute, and the next use of a locale collation then
// killed a server process that did not keep the library loaded (the tests'
// server preloads it, as the README tells administrators to). Our programs
// have ICU through Qt, so their embedded engine keeps it: the same sequence
// in this process must work as well. The Estonian order (z before t) shows
// the locale is in effect.
TEST_F(ServerTest, TheEstonianCollationStillWorksAfterAMinuteWithoutAnyDatabase) {
    zq::test::TempFolder folder;
    // Builds the collation and a small table in the given database and returns the texts in the
    // order Firebird sorts them. It commits before returning, so the caller can drop the database.
    const auto useCollation = [](Database& db) {
        zq::test::execCommitted(
            db, "CREATE COLLATION ET_EE_CI FOR UTF8 FROM UNICODE CASE INSENSITIVE 'LOCALE=et_EE'");
        zq::test::execCommitted(db, "CREATE TABLE N (S VARCHAR(10) COLLATE ET_EE_CI)");
        zq::test::execCommitted(db, "INSERT INTO N VALUES ('ta')");
        zq::test::execCommitted(db, "INSERT INTO N VALUES ('za')");
        zq::test::execCommitted(db, "INSERT INTO N VALUES ('Ša')");
        zq::test::execCommitted(db, "INSERT INTO N VALUES ('sa')");
        Transaction tr(db);
        QStringList order;
        Query q(tr, QStringLiteral("SELECT S FROM N ORDER BY S"));
        q.open();
        while (q.next())
            order << q.value(0).toString().trimmed();
        q.close();
        tr.commit();
        return order;
    };
    // Š follows s, and z comes before t. In a plain alphabetical order "ta" would stand before
    // "za", so the last two show whether the Estonian rules are applied.
    const QStringList estonian{QStringLiteral("sa"), QStringLiteral("Ša"), QStringLiteral("za"),
                               QStringLiteral("ta")};
    // The first round loads the collation support in the server and in this process; the second
    // needs it again after the pause, in new databases with names of their own.
    for (int round = 0; round < 2; ++round) {
        ConnectionParams p;
        p.database = server->connectionString(
            QStringLiteral("collation-%1-%2.fdb").arg(QCoreApplication::applicationPid()).arg(round));
        p.user = server->user;
        p.password = server->password;
        Database remote = Database::create(p);
        EXPECT_EQ(useCollation(remote), estonian) << "server, round " << round;
        remote.drop();
        Database local = zq::test::createEmbedded(folder, QStringLiteral("local-%1.fdb").arg(round));
        EXPECT_EQ(useCollation(local), estonian) << "embedded, round " << round;
        local.drop();
        // Both databases are dropped by now, so nothing holds the library during the pause, and 75
        // seconds exceeds the minute or so after which it is unloaded. There is nothing to wait
        // for after the second round.
        if (round == 0)
            std::this_thread::sleep_for(std::chrono::seconds(75));
    }
}

} // namespace

namespace {

// A transaction closes the cursors of its queries when it ends, so it has to know which are open,
// and a query destroyed while open must be forgotten by it. The cursor is closed by commit, opened
// again and then destroyed, which would expose a leftover entry at the next commit.
TEST_F(QueryTest, ACursorOpenAtCommitDoesNotOutliveItsQuery) {
    exec("INSERT INTO T (ID) VALUES (1)");
    Transaction tr(db);
    {
        Query sel(tr, QStringLiteral("SELECT ID FROM T"));
        sel.open();
        tr.commit(); // closes the cursor
        EXPECT_FALSE(sel.isOpen());
        tr.start();
        sel.open(); // open again on the restarted transaction, then destroyed open
    }
    tr.commit(); // must not call into the destroyed query
    tr.start();
    Query again(tr, QStringLiteral("SELECT ID FROM T"));
    again.open();
    EXPECT_TRUE(again.next());
    // Rolling back closes an open cursor just as committing does.
    tr.rollback();
    EXPECT_FALSE(again.isOpen());
}

} // namespace
