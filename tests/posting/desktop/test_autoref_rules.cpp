// The open-items list's rules as case tables: which procedure lists the
// items, when a payment explanation names a document, which items cover an
// amount and the running total of the selected items.
#include "posting/desktop/autoref_rules.h"

#include <gtest/gtest.h>

#include <map>

using namespace zq::posting;

namespace {

zq::Decimal dec(const char* text) {
    return zq::Decimal::fromString(QString::fromLatin1(text));
}

TEST(AutoRefRules, TheProcedureFollowsTheSideAndTheCompanysChoices) {
    struct Case {
        int kind;
        bool eraldi, leping;
        const char* name;
    };
    const Case cases[] = {
        {1, false, false, "D_VOLG_REF"},
        {1, false, true, "D_VOLG_REF2"},
        {1, true, false, "D_VOLG_REF4"},
        {1, true, true, "D_VOLG_REF4"},
        {2, false, false, "K_VOLG_REF"},
        {2, false, true, "K_VOLG_REF2"},
        {2, true, false, "K_VOLG_REF4"},
        {0, false, true, ""},
        {3, true, true, ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(autoRefProcedureName(c.kind, c.eraldi, c.leping), QString::fromLatin1(c.name))
            << c.kind << c.eraldi << c.leping;
        const QStringList sql = autoRefSelectSql(c.kind, c.eraldi, c.leping);
        EXPECT_EQ(sql.isEmpty(), !*c.name);
        if (!sql.isEmpty()) {
            EXPECT_EQ(sql.at(1), QString::fromLatin1(c.name));
            EXPECT_EQ(sql.join(u' ').contains(QLatin1String("GROUP BY")), c.eraldi || c.leping);
            EXPECT_FALSE(sql.join(u' ').contains(u'\'')) << "the values are bound, not spliced";
        }
    }
}

TEST(AutoRefRules, AnExplanationNamesADocumentNumberThatStandsFree) {
    struct Case {
        const char* text;
        const char* nr;
        bool named;
    };
    const Case cases[] = {
        {"ARVE 123/4", "123/4", true},    {"X1234", "123", false},  // an upper-case letter before it
        {"a1234b", "1234", true},                                   // lower-case letters are no barrier
        {"11234 ja 1234", "1234", false},                           // only the first occurrence counts
        {"1234", "1234", true},           {"12345", "1234", false}, // a digit after it
        {"arve 55.", "55", true},         {"anything", "", false},
        {"arve 9", "  9 ", true}, // the number is trimmed
    };
    for (const Case& c : cases)
        EXPECT_EQ(explanationNamesDocument(QString::fromLatin1(c.text), QString::fromLatin1(c.nr)), c.named)
            << c.text << " / " << c.nr;
}

TEST(AutoRefRules, ItemsInListOrderCoverTheAmountSought) {
    const auto items = [](std::initializer_list<const char*> amounts) {
        std::vector<TAutoRefAmount> v;
        for (const char* a : amounts)
            v.push_back({dec(a)});
        return v;
    };
    EXPECT_EQ(coverAmount(items({"60", "30", "50"}), dec("100")), (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(coverAmount(items({"60", "40", "50"}), dec("100")), (std::vector<int>{0, 1}));
    EXPECT_EQ(coverAmount(items({"60", "30", "50"}), dec("0")), std::vector<int>{}) << "nothing sought";
    // A negative amount sought takes negative items.
    EXPECT_EQ(coverAmount(items({"-20", "-50"}), dec("-30")), (std::vector<int>{0, 1}));
    // Items of the wrong sign are taken and raise what is missing.
    EXPECT_EQ(coverAmount(items({"-10", "50", "70"}), dec("100")), (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(coverAmount(items({"-10"}), dec("100")), std::vector<int>{}) << "nothing to cover with";
    // Items in another currency count at their factor.
    std::vector<TAutoRefAmount> usd{{dec("100"), dec("0.5")}, {dec("100"), dec("1")}};
    EXPECT_EQ(coverAmount(usd, dec("50")), std::vector<int>{0});
}

TEST(AutoRefRules, TheSelectedTotalStaysInOneCurrencyUntilASecondTurnsUp) {
    const std::map<QString, zq::Decimal> rates{{QStringLiteral("USD>EUR"), dec("0.9")}};
    const TAutoRefRate rate = [&](const QString& from, const QString& to) -> std::optional<zq::Decimal> {
        const auto it = rates.find(from + u'>' + to);
        if (it == rates.end())
            return std::nullopt;
        return it->second;
    };
    const QString eur = QStringLiteral("EUR"), usd = QStringLiteral("USD");
    // The row currency asked for.
    TSelectedSum s = selectedDebtSum({{dec("10"), eur}, {dec("10.005"), usd}}, eur, eur, rate);
    EXPECT_EQ(s.sum, dec("19.00"));
    EXPECT_EQ(s.valKood, eur);
    EXPECT_TRUE(s.known);
    // No currency asked: the first item's, while they share it.
    s = selectedDebtSum({{dec("10"), usd}, {dec("5"), usd}}, QString(), eur, rate);
    EXPECT_EQ(s.sum, dec("15"));
    EXPECT_EQ(s.valKood, usd);
    // ... and the target once a second currency turns up.
    s = selectedDebtSum({{dec("10"), usd}, {dec("5"), eur}}, QString(), eur, rate);
    EXPECT_EQ(s.sum, dec("14.00"));
    EXPECT_EQ(s.valKood, eur);
    // A missing rate counts 1 and marks the total unknown.
    s = selectedDebtSum({{dec("10"), eur}, {dec("3"), QStringLiteral("GBP")}}, eur, eur, rate);
    EXPECT_FALSE(s.known);
    EXPECT_EQ(s.valKood, eur);
    // Cents are rounded half to even.
    s = selectedDebtSum({{dec("0.125"), eur}}, eur, eur, rate);
    EXPECT_EQ(s.sum, dec("0.12"));
}

} // namespace
