/*
 * Checks the annex on related parties against a small seeded journal: balances, income and
 * expenses per relation kind and partner, and the names and countries of the parent company and
 * the group. SetUp writes the settings, partners, relations and entries 201 to 205; make() then
 * builds a module without computing it, so a test can still change data or options before
 * Compute(). Results are read from the two datasets, by value names such as AP_TULUD_3, or through
 * the host's value cache as a statement formula does. The tests share the entries, so changing one
 * shifts the totals of several.
 */
#include "core/db/querydataset.h"
#include "core/util/error.h"
#include "finance/statements/kujuaru.h"
#include "finance/tax/dmseotudosapooledaru.h"
#include "tests/finance/statements/calc_fixture.h"
#include "tests/finance/tax/related_fixture.h"

#include <gtest/gtest.h>

namespace zq::test {
namespace {

using zq::tax::TdmSeotudOsaPooledAru;

// Related parties of 2025 (comparison 2024): the parent company abroad, the
// group, two associates, one of them also a subsidiary.
class SeotudOsaPooledAruTest : public RelatedAnnexTest {
protected:
    void SetUp() override {
        RelatedAnnexTest::SetUp();
        // Accounts are listed one by one (1200;2010) or as a range (4000..4999). Account 1020, the
        // counter side of several entries, stands in none of these settings, so such an entry
        // reaches the annex through its income row alone.
        setParam(QStringLiteral("XBRL_LISA_43_NOUDED_KOHUSTUSED"), QStringLiteral("1200;2010"));
        setParam(QStringLiteral("XBRL_LISA_43_MYYGID"), QStringLiteral("1200"));
        setParam(QStringLiteral("XBRL_LISA_43_TULUD"), QStringLiteral("4000..4999"));
        setParam(QStringLiteral("XBRL_LISA_43_KULUD"), QStringLiteral("5000..5999"));
        setParam(QStringLiteral("XBRL_LISA_43_SAADUD_LAENUD"), QStringLiteral("2010"));
        addPartner(9101, QStringLiteral("Ema Holding"), QStringLiteral("FI"));
        addPartner(9102, QStringLiteral("Grupp"));
        addPartner(9103, QStringLiteral("Sidus Üks"));
        addPartner(9104, QStringLiteral("Sidus Kaks"));
        // The third argument is the relation kind: 4 and 7 feed the EMAFIRMA and KONTSERNI texts,
        // 3 and 2 give the balance rows. The empty end date leaves a relation open.
        addRelation(11, 9101, 4, QDate(2015, 1, 1), {}, QStringLiteral("100"));
        addRelation(12, 9102, 7, QDate(2015, 1, 1), {});
        addRelation(13, 9103, 3, QDate(2018, 1, 1), {}, QStringLiteral("30"));
        addRelation(14, 9104, 3, QDate(2018, 1, 1), {}, QStringLiteral("40"));
        // 9104 holds kinds 3 and 2 at once and is counted in full under both, so adding the totals
        // of the two kinds would count it twice.
        addRelation(15, 9104, 2, QDate(2018, 1, 1), {}, QStringLiteral("40"));
        mapSubAccount(9103, 9103, {QStringLiteral("1200"), QStringLiteral("2010")});
        mapSubAccount(9104, 9104, {QStringLiteral("1200")});
        // A receivable of 2024 with its income (the entry's one partner).
        addEntry(201, QDate(2024, 6, 1), {}, {{"1200", "500", {}, {}, {}, 9103}, {"4000", {}, "500"}});
        // A loan received in 2025 on a liability account of the same
        // sub-account, spent on an expense.
        addEntry(202, QDate(2025, 2, 1), {}, {{"5000", "300", {}}, {"2010", {}, "300", {}, {}, 9103}});
        // Income without a sub-account: the head partner's name, any case.
        addEntry(203, QDate(2025, 3, 1), QStringLiteral("sidus kaks"),
                 {{"1020", "200", {}}, {"4000", {}, "200"}});
        // Two partners' sub-accounts in one entry: the head's name decides.
        addEntry(204, QDate(2025, 4, 1), QStringLiteral("Sidus Üks"),
                 {{"1200", "100", {}, {}, {}, 9103}, {"1200", "50", {}, {}, {}, 9104}, {"4000", {}, "150"}});
        // A name no partner carries: counted nowhere.
        addEntry(205, QDate(2025, 5, 1), QStringLiteral("Tundmatu"),
                 {{"1020", "70", {}}, {"4000", {}, "70"}});
    }

    // The caller owns the module and calls Compute() itself; options such as YmardTapsus,
    // releaseWithHub and params have to be set between the two calls.
    std::unique_ptr<TdmSeotudOsaPooledAru> make(bool vordlus) {
        auto m = std::make_unique<TdmSeotudOsaPooledAru>(*zqdm, host);
        m->PerAlgus = QDate(2025, 1, 1);
        m->PerLopp = QDate(2025, 12, 31);
        m->VordlusPeriood = vordlus;
        if (vordlus) {
            m->VPAlgus = QDate(2024, 1, 1);
            m->VPLopp = QDate(2024, 12, 31);
        }
        m->EsitusValuuta = QStringLiteral("EUR");
        return m;
    }

    // Per kind its total, then its partners (the partner grid's filter).
    static std::string table(TdmSeotudOsaPooledAru& m, const QStringList& fields) {
        QStringList out;
        // The walk moves the cursors of the module's own datasets and leaves Saldod at its end, so
        // a test that needs a certain kind afterwards has to position it again.
        zq::db::MemDataSet& s = m.Saldod();
        zq::db::MemDataSet& p = m.Partnerid();
        for (s.first(); !s.eof(); s.next()) {
            out << QStringLiteral("%1 %2|").arg(s.value(QStringLiteral("SEOTUSELIIK_ID")).toString(),
                                                s.value(QStringLiteral("SEOTUSELIIK_NIMI")).toString()) +
                       cells(s, fields);
            // The partner rows follow the kind on which Saldod stands, so they are read anew from
            // first() for each kind; 9104 therefore appears under both of its kinds.
            for (p.first(); !p.eof(); p.next())
                out << QStringLiteral("  ") + p.value(QStringLiteral("PART_NIMI")).toString() + u'|' +
                           cells(p, fields);
        }
        return out.join(u'\n').toStdString();
    }
};

// VP_ columns belong to the comparison period and AP_ columns to the reporting period. The
// expected tables list their amounts in exactly this order.
const QStringList kSplit{"VP_LOPP_NOUDED", "AP_LOPP_NOUDED", "AP_LOPP_KOHUSTUSED",
                         "VP_TULUD",       "AP_TULUD",       "AP_KULUD",
                         "AP_MYYGID",      "VP_MYYGID",      "AP_SAADUD_LAENUD"};

TEST_F(SeotudOsaPooledAruTest, TwoKindsSplitBalancesAndHeadPartnerIncome) {
    auto m = make(true);
    m->Compute();
    EXPECT_TRUE(m->SaldodArvutatud);
    // For kind 3, AP_TULUD is 150 of entry 204 plus 200 of entry 203, so 350. Entry 204 splits its
    // receivable by sub-account, 100 and 50, but its income goes whole to the head partner. The
    // closing receivable of Sidus Üks is the 500 left from 2024 plus 100, so 600. The 70 of entry
    // 205 is in no row.
    EXPECT_EQ(table(*m, kSplit),
              "3 Sidusettevõte|500.00|650.00|300.00|500.00|350.00|300.00|150.00|500.00|300.00\n"
              "  Sidus Üks OÜ|500.00|600.00|300.00|500.00|150.00|300.00|100.00|500.00|300.00\n"
              "  Sidus Kaks OÜ|0.00|50.00|0.00|0.00|200.00|0.00|50.00|0.00|0.00\n"
              "2 Tütarettevõte|0.00|50.00|0.00|0.00|200.00|0.00|50.00|0.00|0.00\n"
              "  Sidus Kaks OÜ|0.00|50.00|0.00|0.00|200.00|0.00|50.00|0.00|0.00");
}

TEST_F(SeotudOsaPooledAruTest, ValueNamesByFieldAndRelationKind) {
    auto m = make(true);
    m->Compute();
    struct Case {
        const char* name;
        bool found;
        double value;
    };
    // The number at the end of a name is the relation kind. Kind 9 has no partners here but is
    // still found, with 0, while 0, a letter or no suffix is not found. Names are case-sensitive,
    // and a text column is found but reads as 0.
    const Case cases[] = {
        {"AP_TULUD_3", true, 350.0},
        {"AP_TULUD_0", false, 0.0},
        {"AP_TULUD_x", false, 0.0},
        {"AP_TULUD", false, 0.0},
        {"AP_TULUD_9", true, 0.0},
        {"ap_tulud_3", false, 0.0},
        {"AP_LOPP_KOHUSTUSED_3", true, 300.0},
        {"VP_LOPP_NOUDED_3", true, 500.0},
        {"AP_TULUD_2", true, 200.0},
        {"AP_ANTUD_LAENUDE_TAGASIMAKSED_3", true, 0.0},
        {"SEOTUSELIIK_NIMI_3", true, 0.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The flag starts at the opposite of the expected result, so a call that leaves it
        // untouched fails the check.
        bool found = !c.found;
        EXPECT_DOUBLE_EQ(m->GetValue(QLatin1String(c.name), found), c.value);
        EXPECT_EQ(found, c.found);
        bool notFound = c.found;
        // This reader gives the same value as GetValue but reports the reverse flag: true means
        // the name was not found.
        EXPECT_DOUBLE_EQ(m->DMEsindajaWrap1GetFieldAsDouble(QLatin1String(c.name), notFound), c.value);
        EXPECT_EQ(notFound, !c.found);
    }
}

TEST_F(SeotudOsaPooledAruTest, ParentAndGroupTextsAreEmptyWhenNotValidAtThePeriodEnd) {
    struct Case {
        const char* name;
        const char* whileValid;
        const char* afterEnd;
        bool notFound;
    };
    // Read as text, a total has no decimals (350), and a kind without partners gives an empty
    // string instead of 0, yet still counts as found.
    const Case cases[] = {
        {"EMAFIRMA_NIMI", "Ema Holding OÜ", "", false},
        {"EMAFIRMA_RIIK", "Soome", "", false},
        {"KONTSERNI_NIMI", "Grupp OÜ", "", false},
        {"KONTSERNI_RIIK", "Eesti", "", false},
        {"AP_TULUD_3", "350", "350", false},
        {"AP_TULUD_9", "", "", false},
        {"emafirma_nimi", "", "", true},
    };
    // The valid case has to run first, because the update stays in the database. Ending the
    // relations on 30 June puts them before the period's end of 31 December; the associates of
    // kind 3 are not touched, so their 350 stays.
    for (bool ended : {false, true}) {
        if (ended)
            execAsOwner(sysFirma,
                        {QStringLiteral("UPDATE PART_SEOTUS SET SEOTUD_KUNI = '2025-06-30' "
                                        "WHERE SEOTUSELIIK_ID IN (4, 7)")},
                        {});
        auto m = make(false);
        m->Compute();
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (ended ? " ended" : ""));
            bool notFound = !c.notFound;
            EXPECT_EQ(m->DMEsindajaWrap1GetFieldAsString(QLatin1String(c.name), notFound).toStdString(),
                      ended ? c.afterEnd : c.whileValid);
            EXPECT_EQ(notFound, c.notFound);
        }
        EXPECT_EQ(m->quEmaKontsern().recordCount(), ended ? 0 : 2);
    }
}

TEST_F(SeotudOsaPooledAruTest, WithoutComparisonPeriodTheComparisonColumnsStayZero) {
    auto m = make(false);
    // Rounding to whole units also takes the decimals out of the column's display format, which is
    // checked last; cells() still prints two.
    m->YmardTapsus = 1;
    m->Compute();
    EXPECT_EQ(table(*m, {"VP_LOPP_NOUDED", "VP_TULUD", "VP_MYYGID", "AP_TULUD"}),
              "3 Sidusettevõte|0.00|0.00|0.00|350.00\n"
              "  Sidus Üks OÜ|0.00|0.00|0.00|150.00\n"
              "  Sidus Kaks OÜ|0.00|0.00|0.00|200.00\n"
              "2 Tütarettevõte|0.00|0.00|0.00|200.00\n"
              "  Sidus Kaks OÜ|0.00|0.00|0.00|200.00");
    EXPECT_EQ(m->Saldod().fieldByName(QStringLiteral("AP_TULUD")).displayFormat(), QStringLiteral("#,##0"));
}

TEST_F(SeotudOsaPooledAruTest, TotalsAreSumsOfAmountsRoundedPerPartner) {
    // 0.4 each, both rounded to 0 before the kind's total is summed.
    addEntry(206, QDate(2025, 6, 1), QStringLiteral("Sidus Üks"),
             {{"1020", "0.40", {}}, {"4100", {}, "0.40"}});
    addEntry(207, QDate(2025, 6, 2), QStringLiteral("Sidus Kaks"),
             {{"1020", "0.40", {}}, {"4100", {}, "0.40"}});
    auto m = make(false);
    m->YmardTapsus = 1;
    m->Compute();
    bool found = false;
    // The partners have 150.40 and 200.40, which round to 150 and 200. Summing first would give
    // 350.80, rounded to 351, so exactly 350 proves the order.
    EXPECT_DOUBLE_EQ(m->GetValue(QStringLiteral("AP_TULUD_3"), found), 350.0);
}

// An entry without a partner sub-account goes by its partner name to every
// customer carrying it, and never to a partner of another type.
TEST_F(SeotudOsaPooledAruTest, HeadPartnerNameGoesToEveryCustomerOfThatName) {
    addPartner(9105, QStringLiteral("Sidus Kaks"));
    addPartner(9106, QStringLiteral("Sidus Kaks"), QStringLiteral("EE"), {}, 2);
    addRelation(16, 9105, 3, QDate(2018, 1, 1), {});
    // 9106 gets the same relation as 9105, so the partner type, 2, is the one difference that can
    // keep it out of the list.
    addRelation(17, 9106, 3, QDate(2018, 1, 1), {});
    auto m = make(false);
    m->Compute();
    zq::db::MemDataSet& p = m->Partnerid();
    QStringList tulud;
    m->Saldod().first(); // kind 3 comes first
    for (p.first(); !p.eof(); p.next())
        tulud << p.value(QStringLiteral("PART_ID")).toString() + u'=' +
                     p.fieldByName(QStringLiteral("AP_TULUD")).asDecimal().toString();
    // The 200 of entry 203 is not shared out: 9104 and 9105 each get all of it, which makes the
    // kind's total 150 + 200 + 200 = 550.
    EXPECT_EQ(tulud, (QStringList{QStringLiteral("9103=150.00"), QStringLiteral("9104=200.00"),
                                  QStringLiteral("9105=200.00")}));
    bool found = false;
    EXPECT_DOUBLE_EQ(m->GetValue(QStringLiteral("AP_TULUD_3"), found), 550.0);
}

// A run for the automation hub while no value cache runs waits for the
// first request; a missing setting stops it and the next request tries again.
TEST_F(SeotudOsaPooledAruTest, WindowlessRunComputesOnTheFirstRequest) {
    setParam(QStringLiteral("XBRL_LISA_43_KULUD"), {});
    auto m = make(true);
    m->releaseWithHub = true;
    m->Compute();
    // Compute() returns without an error although a setting is empty, because the balances are put
    // off; the query for the parent and the group is already open.
    EXPECT_FALSE(m->SaldodArvutatud);
    EXPECT_TRUE(m->quEmaKontsern().isActive());
    bool found = false;
    try {
        m->GetValue(QStringLiteral("AP_TULUD_3"), found);
        FAIL() << "no error";
    } catch (const zq::util::EZQError& e) {
        EXPECT_EQ(e.message(), QStringLiteral("Parameeter XBRL_LISA_43_KULUD väärtustamata"));
    }
    EXPECT_FALSE(m->SaldodArvutatud);
    setParam(QStringLiteral("XBRL_LISA_43_KULUD"), QStringLiteral("5000..5999"));
    // Asking for a dataset starts the postponed computation just as asking for a value does.
    m->DMEsindajaWrap1LeiaDataSet(QStringLiteral("Saldod"));
    EXPECT_TRUE(m->SaldodArvutatud);
    EXPECT_DOUBLE_EQ(m->GetValue(QStringLiteral("AP_KULUD_3"), found), 300.0);

    // The hub's release notice frees a module computed without a window.
    EXPECT_TRUE(m.release()->DMEsindajaWrap1Vabasta());
}

// A statement's value cache that meets XBRL_LISA_43 runs the annex through
// the launcher and reads its total; the module stays in the cache.
TEST_F(SeotudOsaPooledAruTest, ValueCacheRunsTheAnnexForAFormula) {
    int runs = 0;
    host.setLauncher([&](const QString& kind, const QStringList& params) {
        ASSERT_EQ(kind, QStringLiteral("XBRL_LISA_43"));
        EXPECT_EQ(zq::statements::paramValue(params, zq::statements::kSkipParamsDialog), QStringLiteral("1"));
        ++runs;
        // The pointer is released at once because the module has to outlive the launcher: the
        // cache reads its values after this function returns.
        auto* m = make(true).release();
        m->releaseWithHub = true;
        m->Compute();
    });
    host.AlustaKujuAruCache({});
    bool found = false;
    // The part before the colon names the statement kind to launch, the rest is the value name
    // passed to the annex. The second request finds the module in the cache, so the launcher runs
    // once.
    EXPECT_DOUBLE_EQ(host.GetKujuAruCacheValue(QStringLiteral("XBRL_LISA_43:AP_TULUD_3"), &found), 350.0);
    EXPECT_TRUE(found);
    EXPECT_DOUBLE_EQ(host.GetKujuAruCacheValue(QStringLiteral("XBRL_LISA_43:VP_TULUD_3"), &found), 500.0);
    EXPECT_EQ(runs, 1);
    host.LopetaKujuAruCache();
    EXPECT_FALSE(host.running());
}

// An own statement whose line reads the annex's total: the statement run
// starts the value cache, the formula's miss runs the annex through its
// kind's launcher without a dialog, and the line gets the value.
TEST_F(SeotudOsaPooledAruTest, StatementFormulaReadsTheAnnexTotal) {
    execAsOwner(
        sysFirma,
        {QStringLiteral("INSERT INTO ARU_TIITEL (ARU_ID, ARU_NIMI, ARU_BIN) VALUES (9901, 'Lisa', :B)")},
        {{QStringLiteral("B"),
          descriptionBytes(QStringLiteral("Lisa"),
                           {{1, "Seotud tulud", {{1, "XBRL_LISA_43:AP_TULUD_3"}}, {}},
                            {2, "Laenud", {{1, "XBRL_LISA_43:AP_SAADUD_LAENUD_3*2"}}, {}}})}});
    int runs = 0;
    host.setKindLauncher(QStringLiteral("XBRL_LISA_43"), [&](const QString&, const QStringList& params) {
        EXPECT_EQ(zq::statements::paramValue(params, zq::statements::kSkipParamsDialog), QStringLiteral("1"));
        ++runs;
        auto m = make(false);
        m->params = params;
        m->Compute();
        // If the module did not enter the cache, the assertion returns while the unique_ptr still
        // owns it, so it is freed. Ownership is let go only after this check and the cacheOwned
        // mark.
        ASSERT_TRUE(m->InCache());
        m->cacheOwned = true;
        (void)m.release();
    });
    // Declared before the statement that uses it, so the transaction is destroyed after the
    // statement.
    zq::db::Transaction company(zqdm->GetFirmaBaas());
    zq::statements::TdmKujuAru statement(host, company, nullptr);
    statement.params = {QStringLiteral("edPerAlg=01.01.2025"), QStringLiteral("edPerLopp=31.12.2025")};
    ASSERT_TRUE(statement.Run(9901, 1, zq::statements::calcParamsFromList(statement.params)))
        << dialogs.Messages().join(u'\n').toStdString();
    // Lines are counted from 0, the value column from 1. The second line shows that a formula can
    // calculate with an annex value: the loan of 300 times 2 is 600.
    EXPECT_DOUBLE_EQ(statement.calc().calcLine(0)->values.sum(1), 350.0);
    EXPECT_DOUBLE_EQ(statement.calc().calcLine(1)->values.sum(1), 600.0);
    EXPECT_EQ(runs, 1);
    // Nothing here stops the cache by hand, so this checks that the statement run ends the cache
    // it started.
    EXPECT_FALSE(host.running());
}

} // namespace
} // namespace zq::test
