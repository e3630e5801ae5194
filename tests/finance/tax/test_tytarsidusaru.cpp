/*
 * Computes annexes of related companies from seeded relations and journal entries and compares the
 * rows with expected text. SetUp writes settings, partners, relations and entries; run() then
 * creates a module for one annex kind, sets its dates, rounding and currency, and only then
 * computes. Tests read the table through Aruanne(), some after changing a setting, an entry or a
 * cell. Where Compute is expected to throw, the module is built by hand, since run() would have
 * nothing to return. With a value cache running, a computed module passes to the cache, which
 * changes who frees it.
 */
#include "core/util/error.h"
#include "finance/tax/dmtytarsidusaru.h"
#include "tests/finance/tax/related_fixture.h"

#include <gtest/gtest.h>

namespace zq::test {
namespace {

using zq::tax::TdmTytarSidusAru;

// The order here is the order of the cells in the expected strings below, so moving or adding a
// field means changing each of those strings too.
const QStringList kFields{
    "PART_ID",          "REGNR",         "PART_NIMI",   "RIIGI_NIMI", "TEGEVUSALA", "OSALUSE_MAAR_APL",
    "OSALUSE_MAAR_VPL", "SEOTUD_ALATES", "SEOTUD_KUNI", "VP_LOPP",    "OMANDAMINE", "MYYK",
    "DIVIDENDID",       "KAKAKAOM",      "MUUD",        "AP_LOPP",    "ALLKONTO_NR"};

// Holdings of 2025 on account 1510, the movements told apart by the rows'
// fixed-asset class codes.
class TytarSidusAruTest : public RelatedAnnexTest {
protected:
    void SetUp() override {
        RelatedAnnexTest::SetUp();
        for (const QString& kind : {QStringLiteral("XBRL_LISA_8"), QStringLiteral("XBRL_LISA_9")}) {
            setParam(kind + QStringLiteral("_VP_LOPP"), QStringLiteral("1510"));
            const std::pair<const char*, const char*> columns[] = {{"OMANDAMINE", "10"},
                                                                   {"MYYK", "20"},
                                                                   {"DIVIDENDID", "30"},
                                                                   {"KAKAKAOM", "40"},
                                                                   {"MUUD", "50..99"}};
            // Each movement column gets two settings, the account and the class codes.
            // XBRL_LISA_8_MUUD is 1510 and XBRL_LISA_8_MUUD_PVK is 50..99, so a row on 1510 with
            // code 60 lands in MUUD. The opening column VP_LOPP has an account only.
            for (const auto& [column, pvk] : columns) {
                setParam(kind + u'_' + QLatin1String(column), QStringLiteral("1510"));
                setParam(kind + u'_' + QLatin1String(column) + QStringLiteral("_PVK"), QLatin1String(pvk));
            }
        }
        // Ended in the report period, begun in it, a change of share, an
        // associate, and one ended before the comparison end.
        addPartner(9001, QStringLiteral("Tütar Üks"), QStringLiteral("EE"), QStringLiteral("11111111"));
        addPartner(9002, QStringLiteral("Tütar Kaks"), QStringLiteral("FI"), QStringLiteral("22222222"));
        addPartner(9003, QStringLiteral("Tütar Kolm"));
        addPartner(9004, QStringLiteral("Sidus Üks"));
        addPartner(9005, QStringLiteral("Endine Tütar"));
        addRelation(1, 9001, 1, QDate(2020, 1, 1), QDate(2025, 6, 30), QStringLiteral("60"),
                    QStringLiteral("Ehitus"));
        addRelation(2, 9002, 1, QDate(2025, 3, 1), {}, QStringLiteral("100"), QStringLiteral("Kaubandus"));
        // Relations 3 and 4 of partner 9003 follow each other without a gap and give one row:
        // share 30 at the comparison end, 55.5 at the period end, the activity of the later
        // relation and the start date of the earlier one.
        addRelation(3, 9003, 1, QDate(2019, 1, 1), QDate(2024, 12, 31), QStringLiteral("30"),
                    QStringLiteral("Vana"));
        addRelation(4, 9003, 1, QDate(2025, 1, 1), {}, QStringLiteral("55.5"), QStringLiteral("Uus"));
        addRelation(5, 9004, 2, QDate(2018, 1, 1), {}, QStringLiteral("25"));
        addRelation(6, 9005, 1, QDate(2018, 1, 1), QDate(2024, 6, 30), QStringLiteral("70"));
        // Partner 9003 is left unmapped, so its row is expected with zero amounts and -1 as
        // ALLKONTO_NR.
        mapSubAccount(9001, 9001, {QStringLiteral("1510")});
        mapSubAccount(9002, 9002, {QStringLiteral("1510")});
        mapSubAccount(9004, 9004, {QStringLiteral("1510")});
        // 9001: bought in 2024, sold in 2025 with a dividend and a revaluation.
        addEntry(101, QDate(2024, 5, 1), {},
                 {{"1510", "1000.40", {}, {}, {}, 9001}, {"1020", {}, "1000.40"}});
        addEntry(102, QDate(2025, 7, 1), {},
                 {{"1020", "900", {}, {}, {}}, {"1510", {}, "900", {}, {}, 9001}});
        // Row numbers are the entry number times ten plus the row's place from zero: 1021 is the
        // second row of entry 102, the credit of 900 on 1510. The code therefore has to be set on
        // the 1510 side, after the entry is written.
        setPvk(1021, QStringLiteral("20"));
        addEntry(103, QDate(2025, 4, 1), {}, {{"1510", {}, "50.25", {}, {}, 9001}, {"1020", "50.25", {}}});
        setPvk(1030, QStringLiteral("30"));
        addEntry(104, QDate(2025, 6, 1), {}, {{"1510", "10.10", {}, {}, {}, 9001}, {"4100", {}, "10.10"}});
        setPvk(1040, QStringLiteral("60"));
        // 9002: acquired in 2025; a row after the period and a cancelled one do not count.
        addEntry(105, QDate(2025, 3, 1), {},
                 {{"1510", "2500.49", {}, {}, {}, 9002}, {"1020", {}, "2500.49"}});
        setPvk(1050, QStringLiteral("10"));
        addEntry(106, QDate(2026, 1, 5), {}, {{"1510", "7", {}, {}, {}, 9002}, {"1020", {}, "7"}});
        setPvk(1060, QStringLiteral("10"));
        writeKanne(sysFirma, {107, QDate(2025, 5, 5), QStringLiteral("Test"), {}, 2, {}, {}},
                   {{"1510", "99", {}, {}, {}, 9002}, {"1020", {}, "99"}});
        setPvk(1070, QStringLiteral("10"));
        // 9004 (annex 9): held since 2018, part of it sold in 2025.
        addEntry(108, QDate(2018, 2, 1), {}, {{"1510", "400", {}, {}, {}, 9004}, {"1020", {}, "400"}});
        addEntry(109, QDate(2025, 9, 1), {}, {{"1020", "100", {}}, {"1510", {}, "100", {}, {}, 9004}});
        setPvk(1091, QStringLiteral("20"));
    }

    // Returns a module that is already computed. The ymardTapsus values are 0 for cents, 1 for
    // whole units and 2 for thousands.
    std::unique_ptr<TdmTytarSidusAru> run(const QString& kind, int ymardTapsus = 0) {
        auto m = std::make_unique<TdmTytarSidusAru>(*zqdm, host, kind);
        m->PerAlgus = QDate(2025, 1, 1);
        m->PerLopp = QDate(2025, 12, 31);
        // Without a comparison period both comparison dates are the day
        // before the period.
        m->VPAlgus = m->VPLopp = QDate(2024, 12, 31);
        m->YmardTapsus = ymardTapsus;
        m->EsitusValuuta = QStringLiteral("EUR");
        m->Compute();
        return m;
    }
};

TEST_F(TytarSidusAruTest, RelationsEndedAndBegunWithoutComparisonPeriod) {
    struct Case {
        const char* kind;
        int ymardTapsus;
        std::string rows;
    };
    // Credits on 1510 show as negative movements, and the end balance is the opening plus the
    // movements. For 9001: 1000.40 - 900.00 - 50.25 + 10.10 = 60.25. The share column of the
    // period end is empty for 9001, which ended in June, and that of the comparison end is empty
    // for 9002, which began in March.
    const Case cases[] = {
        {"XBRL_LISA_8", 0,
         "9001|11111111|Tütar Üks "
         "OÜ|Eesti|Ehitus||60.0000|2020-01-01|2025-06-30|1000.40|0.00|-900.00|-50.25|0.00|10."
         "10|60.25|9001\n"
         "9002|22222222|Tütar Kaks "
         "OÜ|Soome|Kaubandus|100.0000||2025-03-01||0.00|2500.49|0.00|0.00|0.00|0.00|2500.49|"
         "9002\n"
         "9003||Tütar Kolm OÜ|Eesti|Uus|55.5000|30.0000|2019-01-01||0.00|0.00|0.00|0.00|0.00|0.00|0.00|-1"},
        // Whole units: every column rounded before the end balance is summed.
        {"XBRL_LISA_8", 1,
         "9001|11111111|Tütar Üks "
         "OÜ|Eesti|Ehitus||60.0000|2020-01-01|2025-06-30|1000.00|0.00|-900.00|-50.00|0.00|10."
         "00|60.00|9001\n"
         "9002|22222222|Tütar Kaks "
         "OÜ|Soome|Kaubandus|100.0000||2025-03-01||0.00|2500.00|0.00|0.00|0.00|0.00|2500.00|"
         "9002\n"
         "9003||Tütar Kolm OÜ|Eesti|Uus|55.5000|30.0000|2019-01-01||0.00|0.00|0.00|0.00|0.00|0.00|0.00|-1"},
        {"XBRL_LISA_9", 2,
         "9004||Sidus Üks OÜ|Eesti||25.0000|25.0000|2018-01-01||0.00|0.00|0.00|0.00|0.00|0.00|0.00|9004"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.kind) + " " + std::to_string(c.ymardTapsus));
        auto m = run(QLatin1String(c.kind), c.ymardTapsus);
        EXPECT_EQ(m->SeotuseLiik, QLatin1String(c.kind) == QLatin1String("XBRL_LISA_9") ? 2 : 1);
        EXPECT_EQ(rows(m->Aruanne(), kFields), c.rows);
        EXPECT_EQ(m->Aruanne().fieldByName(QStringLiteral("AP_LOPP")).displayFormat(),
                  c.ymardTapsus == 0 ? QStringLiteral("#,##0.00") : QStringLiteral("#,##0"));
        // Starts as true so that the check below proves GetValue itself cleared it; the 0.0 alone
        // would not tell an unknown name from a zero balance.
        bool found = true;
        EXPECT_EQ(m->GetValue(QStringLiteral("AP_LOPP"), found), 0.0);
        EXPECT_FALSE(found);
    }
}

TEST_F(TytarSidusAruTest, ThousandsRoundTheBalanceOfAnAssociate) {
    // Dated before the comparison end, so it adds to the opening balance. The end balance comes
    // from the rounded columns, 2000 - 0 = 2000; rounding the exact 1500 - 100 = 1400 would give
    // 1000.
    addEntry(110, QDate(2024, 3, 1), {}, {{"1510", "1100", {}, {}, {}, 9004}, {"1020", {}, "1100"}});
    auto m = run(QStringLiteral("XBRL_LISA_9"), 2);
    // 400 + 1100 = 1500 is 2000 in thousands, half away from zero; the sale
    // of 100 is 0.
    EXPECT_EQ(rows(m->Aruanne(), {"VP_LOPP", "MYYK", "AP_LOPP"}), "2000.00|0.00|2000.00");
}

TEST_F(TytarSidusAruTest, TypedMovementRecomputesTheEndBalanceUntilRefreshed) {
    auto m = run(QStringLiteral("XBRL_LISA_8"));
    // The reference is used again after the second Compute, so the module has to refill this same
    // table and not replace it. Posting MUUD = -0.49 gives 2500.49 - 0.49 = 2500.00, and the next
    // Compute drops the typed value.
    zq::db::MemDataSet& t = m->Aruanne();
    ASSERT_TRUE(t.locate(QStringLiteral("PART_ID"), 9002));
    t.edit();
    t.fieldByName(QStringLiteral("MUUD")).setAsDecimal(zq::Decimal::fromString(u"-0.49"));
    t.post();
    EXPECT_EQ(cells(t, {"MUUD", "AP_LOPP"}), QStringLiteral("-0.49|2500.00"));
    m->Compute();
    ASSERT_TRUE(t.locate(QStringLiteral("PART_ID"), 9002));
    EXPECT_EQ(cells(t, {"MUUD", "AP_LOPP"}), QStringLiteral("0.00|2500.49"));
}

TEST_F(TytarSidusAruTest, MissingAccountSettingStopsAfterTheRowsWereListed) {
    setParam(QStringLiteral("XBRL_LISA_8_MUUD"), {});
    auto m = std::make_unique<TdmTytarSidusAru>(*zqdm, host, QStringLiteral("XBRL_LISA_8"));
    m->PerAlgus = QDate(2025, 1, 1);
    m->PerLopp = QDate(2025, 12, 31);
    m->VPAlgus = m->VPLopp = QDate(2024, 12, 31);
    m->EsitusValuuta = QStringLiteral("EUR");
    try {
        m->Compute();
        FAIL() << "no error";
    } catch (const zq::util::EZQError& e) {
        EXPECT_EQ(e.message(), QStringLiteral("Parameeter XBRL_LISA_8_MUUD väärtustamata"));
    }
    // Partners 9001, 9002 and 9003 are already in the table when the missing setting is met, so an
    // error does not mean an empty table.
    EXPECT_EQ(m->Aruanne().recordCount(), 3);
}

// A failed run inside a running value cache leaves it (its caller frees it
// once); a successful one stays in the cache under its kind.
TEST_F(TytarSidusAruTest, ValueCacheKeepsASuccessfulRunAndForgetsAFailedOne) {
    host.AlustaKujuAruCache({});
    // With the cache running, the module is held both by this pointer and by the cache, which is
    // why the pointer has to let go of it before the cache ends.
    auto ok = run(QStringLiteral("XBRL_LISA_8"));
    ASSERT_TRUE(host.running());
    EXPECT_TRUE(ok->InCache());
    bool found = true;
    EXPECT_EQ(host.GetKujuAruCacheValue(QStringLiteral("XBRL_LISA_8:AP_LOPP"), &found), 0.0);
    EXPECT_FALSE(found);

    setParam(QStringLiteral("XBRL_LISA_9_VP_LOPP"), {});
    auto failing = std::make_unique<TdmTytarSidusAru>(*zqdm, host, QStringLiteral("XBRL_LISA_9"));
    failing->PerLopp = QDate(2025, 12, 31);
    failing->VPLopp = QDate(2024, 12, 31);
    EXPECT_THROW(failing->Compute(), zq::util::EZQError);
    EXPECT_FALSE(failing->InCache());
    EXPECT_FALSE(
        host.running()->hasEntry(zq::statements::KujuAruCacheKey(QStringLiteral("XBRL_LISA_9"), 0, 0)));
    // The failed module is freed here by its only owner, before the cache ends. Had the cache kept
    // an entry for it, ending the cache would touch a module already freed.
    failing.reset();
    // The kept module belongs to the cache now.
    (void)ok.release();
    host.LopetaKujuAruCache();
    EXPECT_FALSE(host.running());
}

} // namespace
} // namespace zq::test
