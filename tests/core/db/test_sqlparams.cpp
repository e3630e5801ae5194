/*
 * Runs parseNamedParams over a table of statements and compares the rewritten SQL and the
 * collected names with the expected ones. Names come back in upper case, one per replaced
 * placeholder and in order of appearance. Colons in string literals, quoted identifiers and
 * comments stay as they are, and so do those in procedure, trigger and execute block bodies.
 */
#include "core/db/sqlparams.h"

#include <gtest/gtest.h>

using zq::db::parseNamedParams;

namespace {

struct Case {
    const char* sql;
    const char* expected;
    // Compared with the joined list, so order and repeats count: two uses of :a must give A,A.
    const char* names; // comma separated
};

class NamedParams : public ::testing::TestWithParam<Case> {};

TEST_P(NamedParams, Parses) {
    const Case& c = GetParam();
    auto p = parseNamedParams(QString::fromUtf8(c.sql));
    EXPECT_EQ(p.sql, QString::fromUtf8(c.expected));
    EXPECT_EQ(p.names.join(u','), QString::fromUtf8(c.names));
}

// In the execute block case only the :p before "as" becomes a marker; the :p after "begin" stays,
// so P is listed once.
INSTANTIATE_TEST_SUITE_P(
    Statements, NamedParams,
    ::testing::Values(
        Case{"select * from t where a = :a and b = :B_2", "select * from t where a = ? and b = ?", "A,B_2"},
        Case{"update t set x = :x where id = :old_id", "update t set x = ? where id = ?", "X,OLD_ID"},
        Case{"select ':no' from t where s = 'it''s :no' and a=:a",
             "select ':no' from t where s = 'it''s :no' and a=?", "A"},
        Case{"select \"A:B\" from t -- :comment\n where a=:a /* :block */",
             "select \"A:B\" from t -- :comment\n where a=? /* :block */", "A"},
        Case{"select * from t where a = :a or b = :a", "select * from t where a = ? or b = ?", "A,A"},
        Case{"select cast('12:30' as time) from rdb$database",
             "select cast('12:30' as time) from rdb$database", ""},
        Case{"create or alter procedure p (x int) returns (y int) as begin y = :x; suspend; end",
             "create or alter procedure p (x int) returns (y int) as begin y = :x; suspend; end", ""},
        Case{"CREATE TRIGGER t FOR x BEFORE INSERT AS BEGIN new.id = :v; END",
             "CREATE TRIGGER t FOR x BEFORE INSERT AS BEGIN new.id = :v; END", ""},
        Case{
            "execute block (p int = :p) returns (r int) as declare v int; begin v = :p; r = :v; suspend; end",
            "execute block (p int = ?) returns (r int) as declare v int; begin v = :p; r = :v; suspend; end",
            "P"},
        Case{"select a||':'||b from t", "select a||':'||b from t", ""}));

} // namespace
