// The statements of the description choosers, without widgets: what the
// user typed and the program's own values are parameters, never text.

#include "core/util/error.h"
#include "ui/framework/description_choosers_sql.h"

#include <gtest/gtest.h>

using namespace zq::ui;
using namespace zq::util;
using zq::db::SearchSelect;

namespace {

// Builds the expected parameter map from plain literals. A name given twice keeps the later value,
// as QVariantMap::insert() replaces.
QVariantMap params(std::initializer_list<std::pair<const char*, QVariant>> values) {
    QVariantMap map;
    for (const auto& [name, value] : values)
        map.insert(QString::fromLatin1(name), value);
    return map;
}

// One row of the table below: a label for the failure message, the statement as built, and the
// text and parameters it must have.
struct StatementCase {
    const char* what;
    SearchSelect select;
    const char* sql;
    QVariantMap params;
};

// Compares whole statements, so spaces, line breaks and the order of conditions all count.
// Parameters are numbered in order of appearance, and a value used twice gets two names: a report
// name is S1 for ARU_NIMI and S2 for ARU_TIITEL.
TEST(DescriptionChoosersSql, EveryStatementCarriesItsValuesAsParameters) {
    // A percent sign turns the search into LIKE, and the collation is used there alone; plain text
    // uses CONTAINING. The cast follows the length of the typed text: "%Bilanss%" has 9 characters
    // and gives VARCHAR(9), "Bilanss" has 7 and gives VARCHAR(7).
    const ReportPickerSearch like{QStringLiteral("%Bilanss%"), QString(), QStringLiteral("COLLATE ZQ_ET")};
    const ReportPickerSearch plain{QStringLiteral("Bilanss"), QStringLiteral("KONTO"), QString()};
    // The quote and the comment dashes must show up in the parameters alone. The name has 12
    // characters, the content 3, and these lengths are all that reaches the statement.
    const ReportPickerSearch hostile{QStringLiteral("x' OR 1=1 --"), QStringLiteral("%'%"), QString()};
    // The builders run while this array is being filled, so an exception from one of them ends the
    // test before any comparison. In the chart kind case :KPLAAN_ID stands in the SQL but not in
    // the expected map, because its value is set by the query's owner and not by the builder.
    const StatementCase cases[] = {
        {"central posting descriptions, no chart kind",
         konteeringOmaYldSql(true, QString()),
         "SELECT KONT_ID, KONTO_NIMI\n, KPLAAN_ID\nFROM KONTEERINGUD\norder by KONT_ID",
         {}},
        {"central posting descriptions of a chart kind", konteeringOmaYldSql(true, QStringLiteral("E'1")),
         "SELECT KONT_ID, KONTO_NIMI\n, KPLAAN_ID\nFROM KONTEERINGUD\n"
         "WHERE (KPLAAN_ID IS NULL OR KPLAAN_ID = CAST(:S1 AS VARCHAR(3)))\norder by KONT_ID",
         params({{"S1", QStringLiteral("E'1")}})},
        {"the company list is never filtered",
         konteeringOmaYldSql(false, QStringLiteral("EE")),
         "SELECT KONT_ID, KONTO_NIMI\nFROM KONTEERINGUD\norder by KONT_ID",
         {}},
        {"print forms of a class", trykkOmaYldSql(12),
         "SELECT VORM_ID, VORM_NIMI FROM TRYKIVORMID\nWHERE DOK_KLASS = :S1\nORDER BY VORM_ID",
         params({{"S1", 12}})},
        {"a percent text is a pattern over name and title", valiAruSql(like, false, false),
         "select ARU_BIN, ARU_ID, ARU_NIMI, ARU_TIITEL, KEHTIV_ALATES, KEHTIV_KUNI, LAST_MOD\nfrom "
         "ARU_TIITEL\n"
         "WHERE (ARU_NIMI COLLATE ZQ_ET LIKE CAST(:S1 AS VARCHAR(9)) OR ARU_TIITEL COLLATE ZQ_ET LIKE "
         "CAST(:S2 AS VARCHAR(9)))\nORDER BY ARU_ID",
         params({{"S1", like.name}, {"S2", like.name}})},
        {"plain texts are looked for, the chart kind is the owner's parameter", valiAruSql(plain, true, true),
         "select ARU_BIN, ARU_ID, ARU_NIMI, ARU_TIITEL, KEHTIV_ALATES, KEHTIV_KUNI, LAST_MOD\n, KPLAAN_ID\n"
         "from ARU_TIITEL\nWHERE (ARU_NIMI CONTAINING CAST(:S1 AS VARCHAR(7)) OR ARU_TIITEL CONTAINING "
         "CAST(:S2 AS VARCHAR(7)))\nAND ARU_BIN CONTAINING CAST(:S3 AS VARCHAR(5))\n"
         "AND (KPLAAN_ID IS NULL OR KPLAAN_ID = :KPLAAN_ID)\nORDER BY ARU_ID",
         params({{"S1", plain.name}, {"S2", plain.name}, {"S3", plain.content}})},
        {"warehouse report descriptions of a type", valiAruLSql({}, 3),
         "select ARU_BIN, ARU_NIMI, ARU_TIITEL, ARU_TYYP, L_ARU_ID, LAST_MOD from L_ARU\nWHERE ARU_TYYP = "
         ":S1\n"
         "ORDER BY L_ARU_ID",
         params({{"S1", 3}})},
        {"a form picker searches the name alone and the content",
         valiVormSql({QStringLiteral("Arve"), QStringLiteral("PARTNER"), QString()}, 5, true),
         "select DOK_KLASS, VORM_ID, VORM_NIMI, VORM_SISU, LAST_MOD from TRYKIVORMID\nWHERE DOK_KLASS = :S1\n"
         "AND VORM_NIMI CONTAINING CAST(:S2 AS VARCHAR(4))\nAND VORM_SISU CONTAINING CAST(:S3 AS "
         "VARCHAR(7))\n"
         "ORDER BY VORM_ID",
         params({{"S1", 5}, {"S2", QStringLiteral("Arve")}, {"S3", QStringLiteral("PARTNER")}})},
        {"posting descriptions: one WHERE, one AND", valiKontSql(like),
         "select KONT_ID, KONT_SISU, KONTO_NIMI, LAST_MOD\nfrom KONTEERINGUD\n"
         "WHERE KONTO_NIMI COLLATE ZQ_ET LIKE CAST(:S1 AS VARCHAR(9))\nORDER BY KONT_ID",
         params({{"S1", like.name}})},
        {"posting descriptions: quotes stay in the values", valiKontSql(hostile),
         "select KONT_ID, KONT_SISU, KONTO_NIMI, LAST_MOD\nfrom KONTEERINGUD\n"
         "WHERE KONTO_NIMI CONTAINING CAST(:S1 AS VARCHAR(12))\nAND KONT_SISU LIKE CAST(:S2 AS VARCHAR(3))\n"
         "ORDER BY KONT_ID",
         params({{"S1", hostile.name}, {"S2", hostile.content}})},
        {"posting descriptions: nothing typed",
         valiKontSql({}),
         "select KONT_ID, KONT_SISU, KONTO_NIMI, LAST_MOD\nfrom KONTEERINGUD\nORDER BY KONT_ID",
         {}},
    };
    // EXPECT and not ASSERT, so one wrong statement does not hide the others; the label names the
    // case. The SQL is compared as std::string to keep it readable in the output.
    for (const StatementCase& c : cases) {
        EXPECT_EQ(c.select.sql().toStdString(), std::string(c.sql)) << c.what;
        EXPECT_EQ(c.select.params, c.params) << c.what;
    }
}

// A missing type must stop the builder, not produce a list of all types. With type 3 the same call
// gives a condition on ARU_TYYP.
TEST(DescriptionChoosersSql, AWarehousePickerNeedsAReportType) {
    try {
        valiAruLSql({}, 0);
        // Reached when nothing was thrown. Without it the test would pass silently, since the
        // check on the message sits in the catch block.
        FAIL() << "no error";
    } catch (const EZQError& e) {
        // The picker test for warehouse reports expects this same text as a message to the user,
        // so the two have to change together.
        EXPECT_EQ(e.message(), QStringLiteral("Aruande tüüp määramata"));
    }
}

} // namespace
