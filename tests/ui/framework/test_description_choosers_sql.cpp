// The statements of the description choosers, without widgets.

#include "core/util/error.h"
#include "ui/framework/description_choosers_sql.h"
#include "ui/framework/list_select.h"

#include <gtest/gtest.h>

using namespace zq::ui;
using namespace zq::util;

namespace {

QString sql(const QStringList& lines) {
    return lines.join(u'\n');
}

TEST(DescriptionChoosersSql, TheChartFilterNeedsAChartKindAndQuotesIt) {
    EXPECT_EQ(sql(konteeringOmaYldSql(true, QString())),
              QStringLiteral("SELECT KONT_ID, KONTO_NIMI\n, KPLAAN_ID\nFROM KONTEERINGUD\norder by KONT_ID"));
    EXPECT_EQ(sql(konteeringOmaYldSql(true, QStringLiteral("E'1"))),
              QStringLiteral("SELECT KONT_ID, KONTO_NIMI\n, KPLAAN_ID\nFROM KONTEERINGUD\n"
                             "WHERE (KPLAAN_ID IS NULL OR KPLAAN_ID = 'E''1')\norder by KONT_ID"));
    EXPECT_EQ(sql(konteeringOmaYldSql(false, QStringLiteral("EE"))),
              QStringLiteral("SELECT KONT_ID, KONTO_NIMI\nFROM KONTEERINGUD\norder by KONT_ID"))
        << "the company list is never filtered";
    EXPECT_EQ(
        sql(trykkOmaYldSql(12)),
        QStringLiteral("SELECT VORM_ID, VORM_NIMI FROM TRYKIVORMID WHERE DOK_KLASS = 12 ORDER BY VORM_ID"));
}

TEST(DescriptionChoosersSql, PercentTextsGiveLikeOthersContainingOverNameAndTitle) {
    const ReportPickerSearch like{QStringLiteral("%Bilanss%"), QString(), QStringLiteral("COLLATE ZQ_ET")};
    EXPECT_EQ(
        sql(valiAruSql(like, false, false)),
        QStringLiteral("select ARU_BIN, ARU_ID, ARU_NIMI, ARU_TIITEL, KEHTIV_ALATES, KEHTIV_KUNI, LAST_MOD\n"
                       "from ARU_TIITEL\n"
                       "WHERE (") +
            BuildSearchCondition(QStringLiteral("ARU_NIMI COLLATE ZQ_ET"), like.name) +
            QStringLiteral(" OR ") +
            BuildSearchCondition(QStringLiteral("ARU_TIITEL COLLATE ZQ_ET"), like.name) +
            QStringLiteral(")\nORDER BY ARU_ID"));
    EXPECT_TRUE(BuildSearchCondition(QStringLiteral("X"), like.name).contains(QStringLiteral("LIKE")));
    const ReportPickerSearch plain{QStringLiteral("Bilanss"), QStringLiteral("KONTO"), QString()};
    const QString text = sql(valiAruSql(plain, true, true));
    EXPECT_TRUE(text.contains(QStringLiteral("CONTAINING"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("\n, KPLAAN_ID\n")));
    EXPECT_TRUE(text.contains(QStringLiteral("\nAND ") +
                              BuildSearchCondition(QStringLiteral("ARU_BIN"), plain.content)));
    EXPECT_TRUE(text.contains(QStringLiteral("\nAND (KPLAAN_ID IS NULL OR KPLAAN_ID = :KPLAAN_ID )\n")));
}

TEST(DescriptionChoosersSql, AWarehousePickerNeedsAReportType) {
    try {
        valiAruLSql({}, 0);
        FAIL() << "no error";
    } catch (const EZQError& e) {
        EXPECT_EQ(e.message(), QStringLiteral("Aruande tüüp määramata"));
    }
    EXPECT_EQ(sql(valiAruLSql({}, 3)),
              QStringLiteral("select ARU_BIN, ARU_NIMI, ARU_TIITEL, ARU_TYYP, L_ARU_ID, LAST_MOD from L_ARU\n"
                             "WHERE ARU_TYYP = 3\nORDER BY L_ARU_ID"));
}

TEST(DescriptionChoosersSql, AFormPickerSearchesTheNameAloneAndTheContent) {
    const QString text =
        sql(valiVormSql({QStringLiteral("Arve"), QStringLiteral("PARTNER"), QString()}, 5, true));
    EXPECT_EQ(text,
              QStringLiteral("select DOK_KLASS, VORM_ID, VORM_NIMI, VORM_SISU, LAST_MOD from TRYKIVORMID\n"
                             "WHERE DOK_KLASS = 5\nAND ") +
                  BuildSearchCondition(QStringLiteral("VORM_NIMI "), QStringLiteral("Arve")) +
                  QStringLiteral("\nAND ") +
                  BuildSearchCondition(QStringLiteral("VORM_SISU"), QStringLiteral("PARTNER")) +
                  QStringLiteral("\nORDER BY VORM_ID"));
}

} // namespace
