/*
 * Checks three free functions behind the list windows, with no window or database involved. One
 * takes the current sort and a clicked title and gives the next sort, one turns a sort into an
 * ORDER BY clause, and one splits a failed query into a text for the user and a text for the log.
 * The first and the last run over tables of cases, and each failed check prints the clicked title
 * or the text it got.
 */
#include "ui/framework/list_select.h"

#include "core/util/error.h"

#include <gtest/gtest.h>

#include <stdexcept>

using namespace zq::util;
using namespace zq::ui;

namespace {

using zq::ui::ListSort;

// The clicked name is trimmed before it is compared, so " NIMI " after NIMI DESC still counts as
// the same field and gives ASC.
TEST(ListSort, TitleClicksToggleTheSameFieldAndStartAnotherAscending) {
    struct Case {
        ListSort current;
        const char* clicked;
        ListSort expected;
    };
    const Case cases[] = {
        {{}, "NIMI", {"NIMI", "ASC"}},
        {{"NIMI", "ASC"}, "NIMI", {"NIMI", "DESC"}},
        {{"NIMI", "DESC"}, " NIMI ", {"NIMI", "ASC"}},
        {{"NIMI", ""}, "NIMI", {"NIMI", "ASC"}}, // anything but ASC turns into ASC
        {{"NIMI", "DESC"}, "KOOD", {"KOOD", "ASC"}},
        {{"nimi", "ASC"}, "NIMI", {"NIMI", "ASC"}}, // the name compares exactly
    };
    for (const Case& c : cases) {
        const ListSort next = zq::ui::sortedBy(c.current, QString::fromLatin1(c.clicked));
        EXPECT_EQ(next.field, c.expected.field) << c.clicked;
        EXPECT_EQ(next.order, c.expected.order) << c.clicked;
    }
}

TEST(ListSort, OrderByClauseWithAndWithoutThePrefix) {
    using zq::ui::orderByClause;
    EXPECT_EQ(orderByClause(QStringLiteral(" r "), QStringLiteral("NIMI"), QStringLiteral("DESC")),
              QStringLiteral("ORDER BY r.NIMI DESC"));
    EXPECT_EQ(orderByClause(QString(), QStringLiteral("NIMI"), QStringLiteral("ASC")),
              QStringLiteral("ORDER BY NIMI ASC"));
    // A blank prefix adds no dot, just like a missing one. An empty order is not replaced by ASC,
    // so the clause ends in the space after KOOD.
    EXPECT_EQ(orderByClause(QStringLiteral("  "), QStringLiteral("KOOD"), QString()),
              QStringLiteral("ORDER BY KOOD "));
}

// The user reads why the list is empty in plain words; the statement and
// the technical detail are for the log.
TEST(ListQueryFailure, TheUserSeesTheCauseAndTheLogTheStatement) {
    const QString statement = QStringLiteral("SELECT KOOD, NIMI FROM RIIK\nORDER BY");
    const EZQError database(QStringLiteral("Token unknown - line 2, column 9"),
                            QStringLiteral("prepare: Dynamic SQL Error"));
    const std::runtime_error defect("vector index");
    struct Case {
        const std::exception* failure;
        QString cause;
        QString logged;
    };
    // The cases hold pointers to the two exceptions above, which must outlive the loop. Only the
    // EZQError lets its own message through to the user; another exception type and a null pointer
    // both show the general text, and the log tells them apart.
    const Case cases[] = {
        {&database, database.message(),
         QStringLiteral("EZQError: Token unknown - line 2, column 9 -- prepare: "
                        "Dynamic SQL Error")},
        {&defect, QStringLiteral("Ootamatu viga"), QStringLiteral("std::runtime_error: vector index")},
        {nullptr, QStringLiteral("Ootamatu viga"), QStringLiteral("unknown exception")},
    };
    for (const Case& c : cases) {
        const zq::ui::ListQueryFailure report = zq::ui::describeListQueryFailure(c.failure, statement);
        EXPECT_TRUE(report.shown.startsWith(QStringLiteral("Nimekirja andmeid ei saanud lugeda.\nViga:\n")))
            << report.shown.toStdString();
        EXPECT_TRUE(report.shown.contains(c.cause)) << report.shown.toStdString();
        EXPECT_FALSE(report.shown.contains(QStringLiteral("SELECT"))) << report.shown.toStdString();
        EXPECT_FALSE(report.shown.contains(QStringLiteral("Query:"))) << report.shown.toStdString();
        EXPECT_TRUE(report.logged.contains(c.logged)) << report.logged.toStdString();
        EXPECT_TRUE(report.logged.endsWith(QStringLiteral("\nQuery:\n") + statement))
            << report.logged.toStdString();
    }
}

} // namespace
