// The posting-language functions evaluated for an engine that answers from
// a table of input variables, with the formula evaluator for expressions.

#include "core/util/evaluator.h"
#include "ledger/autopost/postingfunctions.h"
#include "tests/support/error_of.h"

#include <QMap>

#include <gtest/gtest.h>

using namespace zq::autopost;
using zq::util::VarData;

namespace {

// Checks the posting-language functions by passing call texts to EvalFunction and comparing the
// answer, or the error text, with what is expected. TableHost stands behind the calls: it answers
// from small tables and fixed rules, and logs the expressions, rates and detail steps requested so
// that tests can also check which calls were made. Expressions go from the host to the evaluator,
// whose dollar calls come back through EvalFunction to the same host. Its detail position, logs
// and switches survive between calls, so order matters wherever a test reuses one host.
VarData value(int type, const QString& text) {
    VarData v(type);
    v.SetAsString(text);
    return v;
}

// An engine in a posting run: input variables, special variables, items of
// one group "READ", and the calls it was asked for.
class TableHost : public PostingFunctionHost {
public:
    // The switch is only reported here. FindSpecialVar answers whatever its value, so ignoring
    // special variables outside posting is up to the function library, and that is what the DOK_NR
    // check with posting off proves.
    bool IsPosting() const override { return posting; }
    bool FindInputVariable(const QString& name, VarData& v) override {
        // Names are matched exactly as written. On a miss v stays untouched and the false result
        // is the only signal, which ends in the "Tundmatu muutuja" error for a plain name.
        if (!variables.contains(name))
            return false;
        v = variables.value(name);
        return true;
    }
    bool FindSpecialVar(const QString& name, QString& v) override {
        if (!special.contains(name))
            return false;
        v = special.value(name);
        return true;
    }
    bool HasLeasingModule() override { return leasing; }
    // May be empty even while leasing is on. The tests rely on that state to get an
    // unknown-variable error instead of an empty text.
    QString LeasingScheduleCurrency() override { return leasingCurrency; }
    // Logs the text exactly as received, evaluates it as a double, and stores the number in a
    // value of the requested type. SUMMA*2 is therefore computed as 12.5 * 2 and reads as "25"
    // when a text is wanted.
    VarData EvalExpression(const QString& text, int type) override {
        expressions << text;
        // The host's variables, and its dollar calls back through the functions.
        struct HostNames final : zq::util::EvalCallbacks {
            explicit HostNames(TableHost& owner)
                : EvalCallbacks(Variable | Dollar)
                , host(owner) {}
            // The found flag separates an unknown name from a real zero: NULL_SUMMA and a missing
            // name both return 0.0, but only the first sets found.
            double variable(const QString& name, bool& found) const override {
                found = host.variables.contains(name);
                return found ? host.variables.value(name).GetAsDouble() : 0.0;
            }
            // Closes the loop from evaluator to library: a call inside an expression is evaluated
            // as a double on the same host, so its lookups land in the same logs.
            VarData dollar(const QString& call) const override {
                return EvalFunction(host, call, VarData::Double);
            }
            // Held by reference, so the const callbacks can still drive the host's non-const
            // lookups and logging. The callbacks object lives only for one EvalExpression call and
            // cannot outlast the host.
            TableHost& host;
        } callbacks(*this);
        VarData result(type);
        result.SetAsDouble(zq::util::EvalExpression(text, callbacks));
        return result;
    }
    // A missing date becomes the fixed entry date, not the real today, which keeps results
    // repeatable. An invalid QDate sorts before every valid one, so handing it straight to
    // GetPohiVal would give EEK; the EUR expected from $POHI_VAL() depends on this replacement.
    QDate GetDateOrToday(const QDate& date) override { return date.isValid() ? date : entryDate; }
    QString GetPohiVal(const QDate& date) override {
        return date < QDate(2011, 1, 1) ? QStringLiteral("EEK") : QStringLiteral("EUR");
    }
    // Only EEK is replaced, and only from 1 January 2011: on 31.12.2010 it stays EEK, a day later
    // it becomes EUR, while USD passes through on any date.
    QString GetAsendusVal(const QString& val, const QDate& date) override {
        return val == QLatin1String("EEK") && date >= QDate(2011, 1, 1) ? QStringLiteral("EUR") : val;
    }
    // Each request is logged as from>to@date before answering, so a test can see calls whose
    // result was not used. An omitted target currency leaves the middle empty, as in
    // "USD>@2010-12-24". Only USD has a rate; other currencies give 0.
    double GetKurss(const QString& from, const QString& to, const QDate& date) override {
        rateAsked << QStringLiteral("%1>%2@%3").arg(from, to, date.toString(Qt::ISODate));
        return from == QLatin1String("USD") ? 0.9 : 0.0;
    }
    double GetValPrec(const QString& val) override { return val == QLatin1String("EUR") ? 0.01 : 0.0; }
    // Option 1 is the one with a date. The two KORRAS_KUNI functions are told apart by this: the
    // OSTURESK one gets 31.03.2024, the MYYGIRESK one an invalid date.
    QDate GetResKorrasKuni(int resOpt) override { return resOpt == 1 ? QDate(2024, 3, 31) : QDate(); }
    QDate StrToDate(const QString& text) override {
        return QDate::fromString(text, QStringLiteral("dd.MM.yyyy"));
    }
    // Details of this group are not walked through the host: $FIRSTDETAIL('READ') answers 1
    // without leaving an entry in walked. Only other group names reach FirstInGroup and
    // NextInGroup.
    QString PostedGroupName() override { return QStringLiteral("READ"); }
    bool FirstInGroup(const QString& group) override {
        walked << QStringLiteral("first ") + group;
        // The position is reset for whatever group is asked, even one that then answers false.
        item = 0;
        return group == QLatin1String("MUU") && item < items;
    }
    bool NextInGroup(const QString& group) override {
        walked << QStringLiteral("next ") + group;
        // The name is tested first, so asking for another group does not move the position. With
        // two items, the first step goes to 1 and succeeds; the second goes to 2 and fails,
        // leaving the position past the end.
        return group == QLatin1String("MUU") && ++item < items;
    }
    bool DetailValue(const QString& name, VarData& v) override {
        if (name != QLatin1String("HIND"))
            return false;
        // The value depends on the position, so it reveals where the walk stands: 10 on the first
        // item, 11 on the second, 12 after the walk has run out.
        v = value(VarData::Double, QString::number(10 + item));
        return true;
    }

    bool posting = true;
    bool leasing = false;
    QString leasingCurrency;
    QDate entryDate = QDate(2024, 5, 15);
    // The padding of NIMI is deliberately uneven, two spaces before and one after, so that each
    // way of trimming gives a different length. SUMMA is written with a decimal comma and is read
    // as 12.5. NULL_SUMMA holds the number zero, not NULL, and serves as the false condition.
    QMap<QString, VarData> variables = {
        {QStringLiteral("NIMI"), value(VarData::String, QStringLiteral("  Mari Maasikas "))},
        {QStringLiteral("SUMMA"), value(VarData::Double, QStringLiteral("12,5"))},
        {QStringLiteral("NULL_SUMMA"), value(VarData::Double, QStringLiteral("0"))},
        {QStringLiteral("KUUP"), value(VarData::Date, QStringLiteral("24.12.2010"))},
        {QStringLiteral("VAL"), value(VarData::String, QStringLiteral("USD"))},
    };
    // The spaces around A-17 make the trimming of special variables visible in the results.
    QMap<QString, QString> special = {{QStringLiteral("DOK_NR"), QStringLiteral(" A-17 ")}};
    // Logs only grow; a test that compares a whole list on a reused host has to clear it first.
    QStringList expressions, rateAsked, walked;
    int item = 0;
    int items = 2;
};

struct TextCase {
    const char* call;
    const char* expected; // the result as text; "<null>" for NULL, "<none>" without a value
};

// Keeps three outcomes apart that would otherwise blur as text: no value, NULL, and a real value,
// which may itself be an empty string. The type is what the caller asks for, so numeric and date
// results are compared in their text form.
std::string outcome(TableHost& host, const char* call, int type = VarData::String) {
    const VarData result = EvalFunction(host, QString::fromUtf8(call), type);
    if (!result.IsDefined())
        return "<none>";
    if (result.IsNull())
        return "<null>";
    return result.GetAsString().toStdString();
}

// Positions count from 1. In 'Tallinn', $SUBSTRING with 2 and 3 takes three characters from
// position 2, while $SUBSTRINGP with 2 and 4 takes positions 2 to 4; both give "all". A length
// beyond the end is cut off. The third argument of $STRPOS is added to a hit (3 + 10 = 13) but not
// to a miss, which stays 0.
TEST(PostingFunctions, TextFamily) {
    // For $STRLEN(NIMI) the option 1 drops the leading spaces (16 - 2 = 14), 2 the trailing one
    // (15) and 3 both (13). In $SUBSTR_SEPAR an empty opening mark means the start of the text,
    // whereas a mark that is not found gives an empty result. A semicolon inside quotes does not
    // split arguments.
    const TextCase cases[] = {
        {"$STRCMP('abc'; 'abd')", "-1"},
        {"$STRCMP(' abc '; 'abc')", "0"},
        {"$STRCMP('b'; 'B')", "1"},
        {"$STRICMP('b'; 'B')", "0"},
        {"$STR_BETWEEN('m'; 'a'; 'z')", "1"},
        {"$STR_BETWEEN('M'; 'a'; 'l')", "0"},
        {"$TEXT_BETWEEN('M'; 'a'; 'z')", "1"},
        {"$SAMESTR(NIMI; 'Mari Maasikas')", "1"},
        {"$SAMESTR('mari'; 'Mari')", "0"},
        {"$SAMETEXT('mari'; 'MARI')", "1"},
        {"$STRSTR('Arve nr 5'; 'nr')", "1"},
        {"$STRSTR('Arve'; 'NR')", "0"},
        {"$STRISTR('Arve nr'; 'NR')", "1"},
        {"$STRLEN(NIMI)", "16"},
        {"$STRLEN(NIMI; (1))", "14"},
        {"$STRLEN(NIMI; (2))", "15"},
        {"$STRLEN(NIMI; (3))", "13"},
        {"$STRPOS('abc'; 'c'; (10))", "13"},
        {"$STRPOS('abc'; 'x'; (10))", "0"},
        {"$STRPOS('abc'; 'b')", "2"},
        {"$STRIPOS('abC'; 'c')", "3"},
        {"$SUBSTRING('Tallinn'; (2); (3))", "all"},
        {"$SUBSTRING('Tallinn'; (6); (10))", "nn"},
        {"$SUBSTRINGP('Tallinn'; (2); (4))", "all"},
        {"$SUBSTR_SEPAR('a[b]c'; '['; ']')", "b"},
        {"$SUBSTR_SEPAR('a]b[c'; '['; ']')", ""},
        {"$SUBSTR_SEPAR('a[b]c'; ''; ']')", "a[b"},
        {"$SUBSTR_SEPAR('a[b]c'; 'x'; ']')", ""},
        {"$REMOVE_SYMBOLS('EE-12 34'; '- ')", "EE1234"},
        {"$REPLACE_SYMBOLS('a-b-c'; '-'; '--')", "a--b--c"},
        {"$CONCATENATE('Arve '; <#DOK_NR#>; ''; '/'; 'x;y')", "Arve A-17/x;y"},
        {"$UPPERCASE('õun')", "ÕUN"},
        {"$LOWERCASE('ÄÖÜ')", "äöü"},
    };
    TableHost host;
    for (const TextCase& c : cases)
        EXPECT_EQ(outcome(host, c.call), c.expected) << c.call;
}

// Any nonzero number counts as true, so 12.5 does. $IF gives NULL when the condition is absent,
// when the chosen branch is missing or when it is an empty text; an absent condition does not fall
// to the else branch. $COALESCE skips blank texts as well as empty ones.
TEST(PostingFunctions, LogicFamily) {
    const TextCase cases[] = {
        {"$AND()", "0"},
        {"$AND((1); (0); (1))", "0"},
        {"$AND((1); SUMMA)", "1"},
        {"$OR()", "0"},
        {"$OR((0); NULL_SUMMA; (2))", "1"},
        {"$IF(SUMMA; 'jah'; 'ei')", "jah"},
        {"$IF(NULL_SUMMA; 'jah'; 'ei')", "ei"},
        {"$IF(NULL_SUMMA; 'jah')", "<null>"},
        {"$IF(SUMMA)", "<null>"},
        {"$IF(; 'a'; 'b')", "<null>"},
        {"$IF(SUMMA; ''; 'b')", "<null>"},
        {"$COALESCE(''; '  '; NIMI; 'x')", "Mari Maasikas"},
        {"$COALESCE(''; ' ')", "<null>"},
        {"$FIRSTDETAIL('READ')", "1"},
        {"$FIRSTDETAIL('MUU')", "1"},
        {"$NEXTDETAIL('MUU')", "1"},
        {"$NEXTDETAIL('MUU')", "0"},
        {"$DETAILVALUE('HIND')", "12"},
        {"$DETAILVALUE('POLE')", "<none>"},
    };
    // One host serves the whole table because the detail rows build on each other. After
    // $FIRSTDETAIL('MUU') and two $NEXTDETAIL calls the position is 2, so HIND reads 10 + 2 = 12;
    // reordering those rows changes the expected values.
    TableHost host;
    for (const TextCase& c : cases)
        EXPECT_EQ(outcome(host, c.call), c.expected) << c.call;
    // Exactly three steps reached the host; the 'READ' row is absent since that group is answered
    // without it.
    EXPECT_EQ(host.walked, (QStringList{QStringLiteral("first MUU"), QStringLiteral("next MUU"),
                                        QStringLiteral("next MUU")}));
}

TEST(PostingFunctions, OnlyTheChosenBranchOfIfIsEvaluated) {
    TableHost host;
    EXPECT_EQ(outcome(host, "$IF(SUMMA; $VAL_KURSS(VAL; KUUP); $VAL_KURSS('GBP'; KUUP))"), "0.9");
    // The result alone would not show whether the other branch ran. A second entry starting with
    // "GBP>" would.
    EXPECT_EQ(host.rateAsked, QStringList{QStringLiteral("USD>@2010-12-24")});
    host.rateAsked.clear();
    EXPECT_EQ(outcome(host, "$IF(NULL_SUMMA; $VAL_KURSS(VAL; KUUP); $VAL_KURSS('GBP'; KUUP; 'EUR'))"), "0");
    // The third argument of $VAL_KURSS appears as the target currency. The 0 above is the host's
    // rate for GBP, so the log is what proves the else branch was really computed.
    EXPECT_EQ(host.rateAsked, QStringList{QStringLiteral("GBP>EUR@2010-12-24")});
}

// The dates sit on both sides of the 2011 currency change in the host. $ENCODEDATE takes 1 for a
// missing month or day, so the year 2024 alone gives 01.01.2024, but without a year it gives NULL.
TEST(PostingFunctions, DateAndCurrencyFamily) {
    const TextCase cases[] = {
        {"$ASENDUS_VAL('EEK'; '31.12.2010')", "EEK"},
        {"$ASENDUS_VAL('EEK'; '01.01.2011')", "EUR"},
        {"$ASENDUS_VAL('USD'; '01.01.2011')", "USD"},
        {"$POHI_VAL(KUUP)", "EEK"},
        {"$POHI_VAL()", "EUR"},
        {"$VAL_KURSS(VAL; KUUP)", "0.9"},
        {"$VAL_KURSS('GBP'; KUUP)", "0"},
        {"$VAL_PREC('EUR')", "0.01"},
        {"$VAL_PREC('XXX')", "0"},
        {"$ENCODEDATE((2024); (2); (29))", "29.02.2024 00:00:00"},
        {"$ENCODEDATE((2024))", "01.01.2024 00:00:00"},
        {"$ENCODEDATE()", "<null>"},
        {"$STRTODATE(' 05.06.2024 ')", "05.06.2024 00:00:00"},
        {"$OSTURESK_KORRAS_KUNI()", "31.03.2024 00:00:00"},
    };
    TableHost host;
    for (const TextCase& c : cases)
        EXPECT_EQ(outcome(host, c.call), c.expected) << c.call;

    // A function without arguments may be written without parentheses.
    VarData now = EvalFunction(host, QStringLiteral("$NOW_DATE"), VarData::Date);
    EXPECT_EQ(now.GetAsDateTime().date(), QDate::currentDate());
    VarData time = EvalFunction(host, QStringLiteral("$NOW_TIME"), VarData::DateTime);
    // A time without a day carries 30 December 1899, day zero of the OLE automation date count, so
    // only the date part can be compared with a fixed value.
    EXPECT_EQ(time.GetAsDateTime().date(), QDate(1899, 12, 30));
    VarData none = EvalFunction(host, QStringLiteral("$MYYGIRESK_KORRAS_KUNI"), VarData::DateTime);
    EXPECT_FALSE(none.GetAsDateTime().isValid());
    // 29 February passes for 2024 in the table above and fails for 2023, which is no leap year. An
    // impossible date is an error naming all three parts, not a NULL.
    EXPECT_EQ(
        zq::test::ErrorOf([&] { EvalFunction(host, QStringLiteral("$ENCODEDATE((2023); (2); (29))"), 0); }),
        "Vigane kuupäev: aasta 2023, kuu 2, päev 29");
}

TEST(PostingFunctions, ArgumentsAreLiteralsVariablesNestedCallsOrExpressions) {
    TableHost host;
    // A bare number is no argument; in parentheses or quotes it is.
    EXPECT_EQ(zq::test::ErrorOf([&] { EvalFunction(host, QStringLiteral("$STRLEN(5)"), 4); }),
              "Tundmatu muutuja: 5");
    EXPECT_EQ(outcome(host, "$STRLEN((5))"), "1");
    EXPECT_EQ(outcome(host, "$STRLEN('5')"), "1");
    // Two apostrophes are an empty text, not an absent argument.
    EXPECT_EQ(outcome(host, "$COALESCE(''; 'b')"), "b");
    // An empty text counts as false here, so the whole $AND is 0 even though the other argument is
    // true.
    EXPECT_EQ(outcome(host, "$AND(''; (1))"), "0");
    EXPECT_EQ(outcome(host, "$CONCATENATE('it''s')"), "it's");
    // A nested call gives its trimmed text; an expression its real value.
    EXPECT_EQ(outcome(host, "$CONCATENATE($UPPERCASE(NIMI); '|')"), "MARI MAASIKAS|");
    // The list is compared as a whole below, so anything logged by the earlier calls has to go.
    host.expressions.clear();
    EXPECT_EQ(outcome(host, "$CONCATENATE(SUMMA*2)"), "25");
    EXPECT_EQ(host.expressions, QStringList{QStringLiteral("SUMMA*2")});
    // Special variables answer as trimmed texts, only while posting.
    EXPECT_EQ(outcome(host, "$CONCATENATE(DOK_NR)"), "A-17");
    // DOK_NR is still in the host's table; only the switch makes it unknown.
    host.posting = false;
    EXPECT_EQ(zq::test::ErrorOf([&] { EvalFunction(host, QStringLiteral("$CONCATENATE(DOK_NR)"), 4); }),
              "Tundmatu muutuja: DOK_NR");
    host.posting = true;
    // The leasing currency of the contract, where the company keeps leasing;
    // elsewhere the name is a nested call of no function, an empty text.
    EXPECT_EQ(outcome(host, "$CONCATENATE($Y$_LEP_VAL; '.')"), ".");
    host.leasing = true;
    // With leasing on, the name is treated as a variable, and having no currency is an error
    // instead of the empty text seen above. The message repeats the name in the letter case it was
    // written in.
    EXPECT_EQ(
        zq::test::ErrorOf([&] { EvalFunction(host, QStringLiteral("$CONCATENATE(<#$y$_lep_val#>)"), 4); }),
        "Tundmatu muutuja: $y$_lep_val");
    host.leasingCurrency = QStringLiteral(" USD ");
    EXPECT_EQ(outcome(host, "$CONCATENATE(<#$Y$_LEP_VAL#>)"), "USD");
}

TEST(PostingFunctions, CallsNestedTooDeepAreRefused) {
    TableHost host;
    QString call = QStringLiteral("'x'");
    // Wraps the text from the inside out, giving 64 calls around 'x'. That is the deepest nesting
    // accepted; the one added below makes 65 and must be refused with an error.
    for (int i = 0; i < 64; ++i)
        call = QStringLiteral("$UPPERCASE(%1)").arg(call);
    EXPECT_EQ(outcome(host, call.toUtf8().constData()), "X");
    call = QStringLiteral("$UPPERCASE(%1)").arg(call);
    EXPECT_EQ(zq::test::ErrorOf([&] { EvalFunction(host, call, 4); }),
              "Konteerimisfunktsioonid on liiga sügavalt üksteise sees");
}

// Enters from the evaluator's side: VAL and KUUP are resolved as arguments of the dollar call,
// which yields 0.9, and SUMMA is resolved by the evaluator itself. The exact comparison holds
// because both sides multiply the same two doubles.
TEST(PostingFunctions, TheEvaluatorsDollarCallsReachTheLibrary) {
    TableHost host;
    EXPECT_EQ(
        host.EvalExpression(QStringLiteral("SUMMA * $VAL_KURSS(VAL; KUUP)"), VarData::Double).GetAsDouble(),
        12.5 * 0.9);
}

TEST(PostingFunctions, NamesOutsideTheLibraryHaveNoValueAndEveryLibraryNameComputes) {
    TableHost host;
    // An unknown name is not an error but a result without a value. Names are case-sensitive, so
    // the lower-case spelling is unknown too, whereas a missing closing parenthesis does raise an
    // error quoting the call.
    EXPECT_EQ(outcome(host, "$POLE_OLEMAS('x')"), "<none>");
    EXPECT_EQ(outcome(host, "$uppercase('x')"), "<none>");
    EXPECT_EQ(zq::test::ErrorOf([&] { EvalFunction(host, QStringLiteral("$ART_NIMI('A1'"), 4); }),
              "Cannot calculate function '$ART_NIMI('A1''");

    // Every name the posting language has (as its users' descriptions write
    // them, in the order they are compared) is the library's and is
    // computed: called without arguments on a host that knows nothing, each
    // gives its neutral value or its own error, never the refusal of a
    // function not yet available.
    const char* const language[] = {
        "$NOW",
        "$NOW_DATE",
        "$NOW_TIME",
        "$OSTURESK_KORRAS_KUNI",
        "$MYYGIRESK_KORRAS_KUNI",
        "$POHI_VAL",
        "$ASENDUS_VAL",
        "$VAL_KURSS",
        "$VAL_PREC",
        "$ART_MYYGI_HIND",
        "$ART_NIMI",
        "$ART_NETOKAAL",
        "$ART_BRUTOKAAL",
        "$ART_LADUSTATUD",
        "$ART_KLASS",
        "$ART_KULUKONTO",
        "$ART_LAOKONTO",
        "$ART_TULUKONTO",
        "$ART_TULUKONTO_EKSP",
        "$ART_TULUKONTO_EL",
        "$ART_TULUKONTO_EIKMKR",
        "$ART_ARVESTUS_MEETOD",
        "$ART_KM_ID",
        "$ART_KMS_ERI",
        "$ART_ON_AKTSIISIKAUP",
        "$ART_KM_ID_TEHING",
        "$MYYGIMAKS",
        "$MM_MAAR",
        "$ART_PARITOLURIIK",
        "$ART_PARITOLU_PIIRKOND",
        "$ART_TEGEVUSALA",
        "$ART_EMTAK",
        "$ART_OBJKL",
        "$ART_OBJKL_2",
        "$ART_OBJKL_3",
        "$ART_PROJEKT",
        "$ART_LEPING",
        "$ART_SAILIVUSAEG",
        "$ART_PART_ID",
        "$DEF_TEGEVUSALA",
        "$DEF_EMTAK",
        "$DEF_KASSA",
        "$DEF_LADU",
        "$DEF_HOIULADU",
        "$DEF_HK",
        "$DEF_TARNE_T",
        "$DEF_MAKSE_T",
        "$DEF_TARNE_T_OST",
        "$DEF_MAKSE_T_OST",
        "$DEF_MAKSJA",
        "$REALIS_LADU",
        "$REALIS_PART_ID",
        "$REALIS_PART_KOHT_ID",
        "$HK_VAL",
        "$PART_ID",
        "$PART_EXT_ID",
        "$JAGATUD_SOETUS",
        "$ART_PARTII_KOHUSTUSLIK",
        "$VIIMANE_KOLBLIK_KUNI",
        "$PARTII_KOLBLIK_KUNI",
        "$PARTII_TOOTM_AEG",
        "$PARTII_LISAINFO",
        "$PARTII_ADDITIONAL_CODE",
        "$PARTII_KOLBLIK_KUNI_OSTUL",
        "$PARTII_EAN",
        "$PARTII_ART_EAN",
        "$ART_PARTII",
        "$LAO_SOETUS_SUMMA",
        "$LAO_SOETUS_S_RIDA",
        "$LAO_TAGASTUS_SUMMA",
        "$LAO_TAGASTUS_HIND",
        "$VIIMANE_OSTU_HIND",
        "$ART_LAO_JAAK",
        "$B_POLE_LISAKULU",
        "$B_LISAKULU_SOETUSELE",
        "$B_LISAKULU_EI_LISANDU",
        "$B_LISAKULU_D",
        "$B_LISAKULU_K",
        "$STRCMP",
        "$STRICMP",
        "$STR_BETWEEN",
        "$TEXT_BETWEEN",
        "$SAMESTR",
        "$SAMETEXT",
        "$STRSTR",
        "$STRISTR",
        "$STRLEN",
        "$STRPOS",
        "$STRIPOS",
        "$SUBSTRING",
        "$SUBSTRINGP",
        "$SUBSTR_SEPAR",
        "$REMOVE_SYMBOLS",
        "$REPLACE_SYMBOLS",
        "$STRTODATE",
        "$LEP_VAL",
        "$LEP_ARVE_VAL",
        "$LEP_ON_TARBIJAKREDIIT",
        "$LEP_ON_KREDIIDILIIN",
        "$LEP_PROJEKT",
        "$LEIA_VIITE_LEPING",
        "$LEIA_VIITE_LEP_ARVE_VAL",
        "$LEIA_VIITE_LEP_PROJ",
        "$PANGA_PARTNERITYYPI_ALLKONTO",
        "$BIC_PANGA_ID",
        "$ALLK_PVV",
        "$ARVE_PVV",
        "$ALLK_PART_ID",
        "$LEIA_VIITE_ARVE",
        "$LEIA_LISA_VIITE_ARVE",
        "$LEIA_OSTU_VIITE_ARVE",
        "$LEIA_LISA_OSTU_VIITE_ARVE",
        "$LEIA_OM_VIITE_ARVE",
        "$LEIA_LISA_OM_VIITE_ARVE",
        "$LEIA_LISA_EXT_ARVE",
        "$VIITENUMBER_AUTO",
        "$VIITENUMBER_PARTNER",
        "$VIITENUMBER_LEPING",
        "$VIITENUMBER_LEPING_PARTNER",
        "$KONTOLOETELU_VIITE_SALDO",
        "$RLL_KONTO_RV",
        "$KONTO_RV_D",
        "$KONTO_RV_K",
        "$AGENT_DEF",
        "$AGENT_PART",
        "$AGENT_TEGEVUSKOHT",
        "$AGENT_TK_PART_DEF",
        "$DEF_LOGISTIKA_RING",
        "$MAKSU_MAAR",
        "$RIIK_ON_EU",
        "$RIIGI_NIMI",
        "$OMA_RIIK",
        "$OMA_KMREGNR",
        "$OMA_KMKR",
        "$OMA_OSS",
        "$OMA_IOSS",
        "$OMA_TOLLITSOONIS",
        "$OMA_ON_AKTSIISILADU",
        "$OMA_ON_NOUDMISENI_LADU",
        "$PART_KOHT_RIIK",
        "$PART_KOHT_KMREGNR",
        "$PART_KOHT_KMKR",
        "$PART_KOHT_TOLLITSOONIS",
        "$PART_KOHT_ON_AKTSIISILADU",
        "$PART_SOODUSTUS",
        "$PART_SEOTUS",
        "$PROBLEEMI_KONTO",
        "$ART_BAAS_HIND",
        "$MAKSE_T_ETTEM_PROTS",
        "$MAKSE_VIIS",
        "$MAKSE_T_PANK_ID",
        "$MAKSE_T_PAEVI",
        "$KM_MAAR",
        "$KM_KOOD",
        "$KM_LIIK",
        "$KM_RIIGI_KOOD",
        "$KM_ID_NULL",
        "$KM_ID_VABA",
        "$KM_ID_EIOLE",
        "$LEIA_LISA_ALLKONTO",
        "$LEIA_LISA_PARTNER",
        "$DEF_INCOTERM",
        "$DEF_INCOTERM_KOHT",
        "$DEF_TRANSP_LIIK",
        "$TARNE_T_MTAMVV",
        "$TARNE_T_KSEOM",
        "$TARNE_T_KPKKMS",
        "$TARNE_T_KAUGMYYK",
        "$KAUGMYYK_KMREGNR",
        "$ISIKU_K_OBJKL",
        "$ISIKU_K_OBJKL_2",
        "$ISIKU_K_OBJKL_3",
        "$AGENDI_OBJKL",
        "$AGENDI_OBJKL_2",
        "$AGENDI_OBJKL_3",
        "$AGENDI_ALLKONTO",
        "$ENCODEDATE",
        "$CONCATENATE",
        "$UPPERCASE",
        "$LOWERCASE",
        "$AND",
        "$OR",
        "$IF",
        "$COALESCE",
        "$FIRSTDETAIL",
        "$NEXTDETAIL",
        "$DETAILVALUE",
        "$KARVL2020AP_BY_DOKTYYP",
        "$KARVL2020AP_BY_ARGS",
    };
    QStringList names;
    for (const char* n : language)
        names << QString::fromLatin1(n);
    // Compares content and order, so a function added to, removed from or moved within the
    // library's list needs the same change in the table above.
    EXPECT_EQ(postingFunctionNames(), names);
    // removeDuplicates returns how many entries it dropped, so 0 means the names are unique. It
    // edits the list in place and therefore comes after the comparison.
    EXPECT_EQ(names.removeDuplicates(), 0);
    for (const QString& name : std::as_const(names)) {
        EXPECT_TRUE(isPostingFunctionBuilt(name)) << name.toStdString();
        // Other errors are acceptable, since most of these functions lack arguments or data here.
        // Only the phrase tested below, Estonian for "cannot be used yet", counts as a failure.
        const std::string error =
            zq::test::ErrorOf([&] { EvalFunction(host, name + QStringLiteral("()"), 4); });
        EXPECT_EQ(error.find("ei saa veel kasutada"), std::string::npos)
            << name.toStdString() << ": " << error;
    }
}

} // namespace
