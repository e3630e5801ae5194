#include "core/db/transaction_scope.h"
#include "core/util/scripted_user_dialogs.h"
#include "finance/statements/calcarurida.h"
#include "finance/statements/calcvariables.h"
#include "finance/statements/kujuarucache.h"
#include "tests/finance/statements/calc_fixture.h"

#include <gtest/gtest.h>

namespace zq::test {
namespace {

using namespace zq::statements;

// The main data figures of a test company: VAT 22 % until 30.6.2025,
// then 24 %; capitalisation limit 5000; 160 norm hours a month.
class TestMainData : public CalcMainData {
public:
    // Each request is logged before the code is looked at, so refused codes are in the log too,
    // and the tax constant test can compare the exact codes and dates asked for. 30.6.2025 itself
    // still gives 22.
    double GetMaksuKonstant(const QString& code, bool& found, const QString&, const QDate& date) override {
        asked << code + u'@' + date.toString(Qt::ISODate);
        found = code == QStringLiteral("KM");
        return found ? (date <= QDate(2025, 6, 30) ? 22.0 : 24.0) : 0.0;
    }
    double GetPvArveleAlampiirSumma(const QString&, const QDate&) override { return 5000.0; }
    // Counts calendar months with both ends included and ignores the days: 1.1.2026 to 31.12.2026
    // is 0 * 12 + 12 - 1 + 1 = 12 months, so 1920 hours.
    double GetNormTunnid(const QDate& from, const QDate& to) override {
        return 160.0 * ((to.year() - from.year()) * 12 + to.month() - from.month() + 1);
    }
    // Any code but EE gives an empty name, which is how the caption test gets a country that the
    // register lacks.
    QString GetRiigiNimi(const QString& riigiKood) override {
        return riigiKood == QStringLiteral("EE") ? QStringLiteral("Eesti") : QString();
    }
    QStringList asked;
};

class CalcVariables : public ::testing::Test {
protected:
    // The three cars differ in purpose and validity so that each count has its own answer. In 2026
    // cars 1 and 3 count for purpose 1 and none for purpose 2, as car 2 ended on 31.12.2025. In
    // 2025 car 3 counts for purpose 1 and car 2 for purpose 2, as car 1 starts only in March 2026.
    void SetUp() override {
        execAsOwner(journal.db,
                    {QStringLiteral("INSERT INTO SOIDUAUTOD (SOIDUAUTOD_ID, REGISTRIMARK, KASUTUSOTSTARVE, "
                                    "ALATES_KUUP) VALUES (1, '123ABC', 1, '2026-03-01')"),
                     QStringLiteral("INSERT INTO SOIDUAUTOD (SOIDUAUTOD_ID, REGISTRIMARK, KASUTUSOTSTARVE, "
                                    "KUNI_KUUP) VALUES (2, '456DEF', 2, '2025-12-31')"),
                     QStringLiteral("INSERT INTO SOIDUAUTOD (SOIDUAUTOD_ID, REGISTRIMARK, KASUTUSOTSTARVE) "
                                    "VALUES (3, '789GHI', 1)")});
        addLines(calc, {{3, "Kolm", {{2, "100"}, {3, "-5"}}, {}},
                        {4, "Tühi", {{1, "R3:Sum4"}, {2, "'tekst"}}, {}},
                        {5, "Pealkiri", {{1, "7"}}, {}}});
        // calcLine takes a position, not a line number: position 2 is the line numbered 5. With
        // the flag on, R5:Sum1 is found but reads as 0 instead of 7.
        calc.calcLine(2)->OnVeerutiitel = true;
        calc.setMainData(&mainData);
        CalcRunParams p;
        p.algus = QDate(2026, 1, 1);
        p.lopp = QDate(2026, 12, 31);
        p.vAlgus = QDate(2025, 1, 1);
        p.vLopp = QDate(2025, 12, 31);
        p.vordlus = true;
        p.tapsus = 1;
        zq::db::TransactionScope scope(*journal.tr);
        query = std::make_unique<zq::db::Query>(*journal.tr);
        EXPECT_TRUE(calc.Calculate(*query, p)) << dialogs.Messages().join(u'\n').toStdString();
        scope.commit();
    }

    double value(const QString& name, bool& found) { return ExEvalVariable(name, found, &calc); }

    // Members are destroyed in reverse order, so the order here matters: the query goes before the
    // journal whose transaction it uses, calc goes before the main data it points to, and the
    // dialogs scope ends before the dialogs object.
    StatementJournal journal{QStringLiteral("variables.fdb")};
    zq::util::ScriptedUserDialogs dialogs;
    zq::util::UserDialogsScope dialogsScope{dialogs};
    TestMainData mainData;
    TCalcAruanne calc;
    std::unique_ptr<zq::db::Query> query;
};

TEST_F(CalcVariables, ComparisonsKeepOrZeroTheValue) {
    struct Case {
        const char* name;
        bool found;
        double value;
    };
    const Case cases[] = {
        {"R3:Sum2>0", true, 100},
        {"R3:Sum3>0", true, 0},
        {"R3:Sum3<=0", true, -5},
        {"R3:Sum2>=100", true, 100},
        {"R3:Sum2>=100.5", true, 0},
        {"R3:Sum2=100", true, 100},
        {"R3:Sum2==100", true, 100},
        {"R3:Sum2!100", true, 0},
        {"R3:Sum2!=99", true, 100},
        {"R3:Sum2 > 99,5", true, 100},
        {"R3:Sum2<>0", false, 0},
        {"R3:Sum2=<0", false, 0},
        {"R99:Sum1", false, 0},
        {"R4:Sum1", true, 0},
        {"R4:Sum2", true, 0},
        {"R5:Sum1", true, 0},
        {"Yld12:R5:Sum1", false, 0},
        {"TAPSUS", true, 1},
        {"AutodeArv100ePer", true, 2},
        {"AutodeArvEmePer", true, 0},
        {"AutodeArvEmeVPer", true, 1},
        {"AutodeArv100eVPer", true, 1},
        {"PvArveleAlampiirVPer", true, 5000},
    };
    for (const Case& c : cases) {
        // Starts as the opposite of what is expected, so an evaluation that leaves the flag
        // untouched fails.
        bool found = !c.found;
        EXPECT_DOUBLE_EQ(value(QLatin1String(c.name), found), c.value) << c.name;
        EXPECT_EQ(found, c.found) << c.name;
    }
    bool found = false;
    // Outside a run a bare name has no line to belong to.
    value(QStringLiteral("r3:Sum2"), found);
    EXPECT_FALSE(found);
    // Without a statement even TAPSUS, which is found above, raises an error instead of reporting
    // not found.
    EXPECT_THROW(ExEvalVariable(QStringLiteral("TAPSUS"), found, nullptr), zq::util::EZQError);
}

TEST_F(CalcVariables, TaxConstantsChooseTheirDate) {
    bool found = false;
    // The suffix picks the date: .Vpa asks for the start of the comparison period, 1.1.2025, when
    // the rate was 22. An unknown suffix or none falls back to the end of the main period,
    // 31.12.2026, giving 24.
    EXPECT_EQ(value(QStringLiteral("MAKSU_MAAR_KM.Vpa"), found), 22.0);
    EXPECT_TRUE(found);
    EXPECT_EQ(value(QStringLiteral("MAKSU_MAAR_KM.Xyz"), found), 24.0);
    EXPECT_EQ(value(QStringLiteral("MAKSU_MAAR_KM"), found), 24.0);
    // With no code before the dot the suffix is not split off: the main data is asked for the code
    // .Apl, and refuses it.
    value(QStringLiteral("MAKSU_MAAR_.Apl"), found);
    EXPECT_FALSE(found);
    EXPECT_EQ(mainData.asked,
              (QStringList{QStringLiteral("KM@2025-01-01"), QStringLiteral("KM@2026-12-31"),
                           QStringLiteral("KM@2026-12-31"), QStringLiteral(".Apl@2026-12-31")}));
}

TEST_F(CalcVariables, FailingHideExpressionShowsItsMessageAndTheLine) {
    const auto hide = [&](const char* expression) {
        // Filter numbers start at one and the array at zero. The expression is evaluated when
        // IsVisible is called, so it can be replaced after the run without calculating again.
        calc.calcLine(0)->Filter[static_cast<size_t>(kHideFilter - 1)] = QString::fromUtf8(expression);
        return calc.IsVisible(0);
    };
    // A hide expression that cannot be evaluated leaves the line visible, so a mistake in it does
    // not make figures disappear.
    EXPECT_TRUE(hide("Sum2 >"));
    EXPECT_TRUE(hide("Tundmatu > 1"));
    const QStringList messages = dialogs.Messages();
    ASSERT_EQ(messages.size(), 2);
    // A syntax error has its own text appended, so only the beginning is compared; an unknown name
    // gives a fixed message that is compared whole.
    EXPECT_TRUE(messages[0].startsWith(QStringLiteral(
        "Rea: 3\tKolm peitmisvajaduse hindamisel avaldise:\" \nSum2 >\" \nalusel tekkis viga:\n")))
        << messages[0].toStdString();
    EXPECT_EQ(messages[1],
              QStringLiteral("Rea: 3\tKolm peitmisvajaduse hindamisel avaldise:\" \nTundmatu > 1\" \n"
                             "alusel tekkis tundmatu viga"));
    // The bare names of a hide expression are the line's own.
    EXPECT_FALSE(hide("Sum2 > 99 & Sum3 < 0"));
}

// With a value cache whose currency check found no differing rate, the
// comparison close that equals the period opening is not fetched again.
TEST(CalcCurrencyCheck, AdjacentComparisonSkipsTheClosingBlock) {
    StatementJournal journal(QStringLiteral("currency.fdb"));
    zq::util::ScriptedUserDialogs dialogs;
    zq::util::UserDialogsScope dialogsScope(dialogs);
    KujuAruCacheHost host;
    host.AlustaKujuAruCache({});
    TCalcAruanne calc;
    calc.setCacheHost(&host);
    addLines(calc, {{1, "Rida", {{1, "VPLoppSaldoBPK"}, {2, "AlgsaldoBPK"}}, {{1, "1200"}}}});
    CalcRunParams p;
    p.algus = QDate(2026, 1, 1);
    p.lopp = QDate(2026, 12, 31);
    // The comparison period ends on 31.12.2025, the day before the main period opens. That
    // adjacency is what makes its closing balance equal the opening balance; a gap between the
    // periods would break the equality.
    p.vAlgus = QDate(2025, 1, 1);
    p.vLopp = QDate(2025, 12, 31);
    p.vordlus = true;
    p.esitusValuuta = QStringLiteral("EUR");
    zq::db::TransactionScope scope(*journal.tr);
    zq::db::Query q(*journal.tr);
    ASSERT_TRUE(calc.Calculate(q, p)) << dialogs.Messages().join(u'\n').toStdString();
    scope.commit();
    // These are read while the cache is still running, before LopetaKujuAruCache. Rows in other
    // currencies do exist, so it is the equal rates, not a lack of such rows, that allow the block
    // to be left out.
    EXPECT_TRUE(host.running()->currencyCheckDone);
    EXPECT_TRUE(host.running()->otherCurrencyRows);
    EXPECT_FALSE(host.running()->ratesDiffer);
    EXPECT_FALSE(q.sql().contains(QStringLiteral("_VPLS")));
    // Both sums must still be 1000: the closing balance has to be filled from the opening one, not
    // left at zero, when its block is absent from the SQL.
    EXPECT_DOUBLE_EQ(calc.calcLine(0)->values.sum(1), 1000.0);
    EXPECT_DOUBLE_EQ(calc.calcLine(0)->values.sum(2), 1000.0);
    host.LopetaKujuAruCache();
}

TEST(CalcCaptions, KeysWithoutRegisterRows) {
    StatementJournal journal(QStringLiteral("captions.fdb"));
    execAsOwner(
        journal.db,
        {QStringLiteral("INSERT INTO KANDE_HEAD (HEAD_ID, KANDE_NR, STATE, KANDE_KUUP) "
                        "VALUES (2001, 90, 0, '2026-05-05')"),
         QStringLiteral("INSERT INTO ALLKONTOD (KONTO_NR, ALLKONTO_NR) VALUES ('1210', 5)"),
         QStringLiteral("INSERT INTO KANDE_READ (REA_ID, HEAD_ID, KONTO_NR, ALLKONTO_NR, D_SUM, D_SUM_VAL, "
                        "VAL_KOOD, PVAL_KOOD) VALUES (2001, 2001, '1210', 5, 10, 10, 'EUR', 'EUR')")});
    zq::util::ScriptedUserDialogs dialogs;
    zq::util::UserDialogsScope dialogsScope(dialogs);
    TCalcAruanne calc;
    addLines(calc, {{1, "Konto + Allkonto", {{1, "LoppsaldoBPK"}}, {{1, "1210"}}, Grouping::KontoAllkonto},
                    {2, "Isik", {{1, "LoppsaldoBPK"}}, {{1, "1210"}}, Grouping::Isik}});
    CalcRunParams p;
    p.algus = QDate(2026, 1, 1);
    p.lopp = QDate(2026, 12, 31);
    zq::db::TransactionScope scope(*journal.tr);
    zq::db::Query q(*journal.tr);
    ASSERT_TRUE(calc.Calculate(q, p)) << dialogs.Messages().join(u'\n').toStdString();
    // Captions are loaded after the run has made the detail rows and before the commit, while the
    // transaction is still open for the query.
    for (int i = 0; i < 2; ++i)
        calc.calcLine(i)->LoadGroupCaptions(q);
    scope.commit();
    QStringList captions;
    for (int i = 0; i < calc.calcLine(0)->Count(); ++i)
        captions << calc.calcLine(0)->detailRow(i)->values.caption;
    // Postings without a sub-account form their own group with nothing after the colon, and the
    // inserted posting's group shows the sub-account's number, 5.
    EXPECT_EQ(captions, (QStringList{QStringLiteral("1210 : "), QStringLiteral("1210 : 5")}));
    // No posting here carries a person, so they all fall into one group with an empty caption.
    ASSERT_EQ(calc.calcLine(1)->Count(), 1);
    EXPECT_EQ(calc.calcLine(1)->detailRow(0)->values.caption, QString());
}

// A grouping by country names each country from the company's register,
// through the statement's main data; a code the register lacks keeps its
// code, and rows without a country have no caption.
TEST(CalcCaptions, CountriesByTheirRegisterName) {
    StatementJournal journal(QStringLiteral("countries.fdb"));
    execAsOwner(
        journal.db,
        {QStringLiteral("INSERT INTO KANDE_HEAD (HEAD_ID, KANDE_NR, STATE, KANDE_KUUP) "
                        "VALUES (2101, 91, 0, '2026-05-05')"),
         QStringLiteral(
             "INSERT INTO KANDE_READ (REA_ID, HEAD_ID, KONTO_NR, D_SUM, D_SUM_VAL, VAL_KOOD, PVAL_KOOD, "
             "RIIGI_KOOD) VALUES (2101, 2101, '1210', 10, 10, 'EUR', 'EUR', 'EE')"),
         QStringLiteral(
             "INSERT INTO KANDE_READ (REA_ID, HEAD_ID, KONTO_NR, D_SUM, D_SUM_VAL, VAL_KOOD, PVAL_KOOD, "
             "RIIGI_KOOD) VALUES (2102, 2101, '1210', 20, 20, 'EUR', 'EUR', 'FI')")});
    zq::util::ScriptedUserDialogs dialogs;
    zq::util::UserDialogsScope dialogsScope(dialogs);
    TestMainData mainData;
    TCalcAruanne calc;
    calc.setMainData(&mainData);
    addLines(calc, {{1, "Riigid", {{1, "MuutBPK"}}, {{1, "1210"}}, Grouping::Riik}});
    CalcRunParams p;
    p.algus = QDate(2026, 1, 1);
    p.lopp = QDate(2026, 12, 31);
    zq::db::TransactionScope scope(*journal.tr);
    zq::db::Query q(*journal.tr);
    ASSERT_TRUE(calc.Calculate(q, p)) << dialogs.Messages().join(u'\n').toStdString();
    calc.calcLine(0)->LoadGroupCaptions(q);
    scope.commit();
    QStringList captions;
    for (int i = 0; i < calc.calcLine(0)->Count(); ++i)
        captions << calc.calcLine(0)->detailRow(i)->values.caption;
    // Sorted so that the check does not depend on the order of the groups; the empty caption comes
    // first.
    captions.sort();
    // The fixture's other rows of the account have no country.
    EXPECT_EQ(captions, (QStringList{QString(), QStringLiteral("EE : Eesti"), QStringLiteral("FI : ")}));
}

} // namespace
} // namespace zq::test
