/*
 * Checks the JSON and Base64 helpers by comparing their results, and the exact wording of many of
 * their errors, with fixed expectations. The writing tests call functions that return finished
 * JSON text, while the parsing tests load text into a wrapper and read its node tree through
 * dotted paths. Conversions of single nodes are tested on hand-built nodes, without a parser.
 * Tests that depend on the local time zone share a fixture which changes the process-wide TZ
 * variable and puts it back afterwards. Failures are expected as EZQError, and their messages are
 * compared as UTF-8 strings.
 */
#include "core/util/base64.h"
#include "core/util/error.h"
#include "core/util/json.h"
#include "core/util/utc.h"

#include <QBuffer>
#include <QTimeZone>

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <functional>
#include <limits>

using namespace zq::util;

namespace {

// The message as UTF-8, so that a failing comparison prints readable text.
std::string MessageOf(const std::function<void()>& f) {
    // Only EZQError is turned into text here; an exception of another type passes through and
    // fails the test. A call that does not throw yields the marker below, so a missing error shows
    // up as an ordinary mismatch.
    try {
        f();
    } catch (const EZQError& e) {
        return e.message().toStdString();
    }
    return "(no error)";
}

// ------------------------------------------------------------------ writing

struct QuoteCase {
    // Becomes the last part of the gtest name, so it must be unique within the suite and consist
    // of letters, digits or underscores.
    const char* name;
    QString in;
    QString out;
};

class JsonQuote : public ::testing::TestWithParam<QuoteCase> {};

TEST_P(JsonQuote, EscapesAsTheServicesExpect) {
    EXPECT_EQ(JsonQuoteString(GetParam().in), GetParam().out);
}

// The expected texts include the surrounding quotes. The slash is escaped as well as the quote and
// the backslash, hex digits are upper case, and U+007F passes through although it is a control
// character. A character beyond U+FFFF goes out as its two UTF-16 units: U+1F600 minus 0x10000 is
// 0xF600, whose upper ten bits 0x3D give D83D and whose lower ten bits 0x200 give DE00.
INSTANTIATE_TEST_SUITE_P(
    Cases, JsonQuote,
    ::testing::Values(
        QuoteCase{"empty", QString(), QStringLiteral("\"\"")},
        QuoteCase{"plain", QStringLiteral("Arve 12"), QStringLiteral("\"Arve 12\"")},
        QuoteCase{"quoteSlashBackslash", QStringLiteral("a\"b/c\\d"), QStringLiteral("\"a\\\"b\\/c\\\\d\"")},
        QuoteCase{"shortEscapes", QStringLiteral("\b\t\n\f\r"), QStringLiteral("\"\\b\\t\\n\\f\\r\"")},
        QuoteCase{"otherControl", QString(QChar(1)) + QChar(31), QStringLiteral("\"\\u0001\\u001F\"")},
        QuoteCase{"delIsKept", QString(QChar(127)), QString(u'"') + QChar(127) + u'"'},
        QuoteCase{"estonianUpperHex", QStringLiteral("õäöüšž"),
                  QStringLiteral("\"\\u00F5\\u00E4\\u00F6\\u00FC\\u0161\\u017E\"")},
        QuoteCase{"euro", QStringLiteral("5 €"), QStringLiteral("\"5 \\u20AC\"")},
        QuoteCase{"surrogatePair", QString::fromUtf8("\xF0\x9F\x98\x80"),
                  QStringLiteral("\"\\uD83D\\uDE00\"")}),
    [](const auto& p) { return std::string(p.param.name); });

TEST(JsonPairs, BuildMemberLines) {
    // The value is inserted as ready JSON text, so "{}" and "1" stay unquoted. The first argument
    // is the indent, and the last one decides whether a comma follows.
    EXPECT_EQ(JsonPairText(QStringLiteral("  "), QStringLiteral("a"), QStringLiteral("{}"), true),
              QStringLiteral("  \"a\": {},"));
    EXPECT_EQ(JsonPairText(QString(), QStringLiteral("a"), QStringLiteral("1"), false),
              QStringLiteral("\"a\": 1"));
    // The member name is written as given, not escaped.
    EXPECT_EQ(JsonPairText(QString(), QStringLiteral("x\"y"), QStringLiteral("1"), false),
              QStringLiteral("\"x\"y\": 1"));
    EXPECT_EQ(JsonIntPair(QStringLiteral("\t"), QStringLiteral("n"), -42, true),
              QStringLiteral("\t\"n\": -42,"));
    EXPECT_EQ(JsonBoolPair(QString(), QStringLiteral("b"), true, false), QStringLiteral("\"b\": true"));
    EXPECT_EQ(JsonBoolPair(QString(), QStringLiteral("b"), false, true), QStringLiteral("\"b\": false,"));
    EXPECT_EQ(JsonStringPair(QString(), QStringLiteral("nimi"), QStringLiteral("Õun/Pirn"), false),
              QStringLiteral("\"nimi\": \"\\u00D5un\\/Pirn\""));
}

// The time-zone tests run in Tallinn time: UTC+2 in winter, UTC+3 in summer.
class TallinnTime : public ::testing::Test {
protected:
    // Both reads of the old state must come before qputenv, or TearDown would restore Tallinn time
    // instead of the earlier setting.
    void SetUp() override {
        m_saved = qgetenv("TZ");
        // qgetenv returns an empty array both for an unset and for an empty variable; this flag
        // keeps the two apart for TearDown.
        m_had = qEnvironmentVariableIsSet("TZ");
        qputenv("TZ", "Europe/Tallinn");
        // Makes the C library take over the changed TZ at once.
        tzset();
    }
    void TearDown() override {
        if (m_had)
            qputenv("TZ", m_saved);
        else
            qunsetenv("TZ");
        // Needed again after the restore, because later tests in the same process share the C
        // library's zone state.
        tzset();
    }

private:
    QByteArray m_saved;
    bool m_had = false;
};

TEST_F(TallinnTime, XmlSchemaDatesAndTimes) {
    EXPECT_EQ(DateToJsonXSDate(QDate(2024, 2, 29)), QStringLiteral("\"2024-02-29\""));
    // An invalid date is written as an empty JSON string, not as null.
    EXPECT_EQ(DateToJsonXSDate(QDate()), QStringLiteral("\"\""));
    EXPECT_EQ(TimeToJsonXSTime(QTime(9, 5, 7)), QStringLiteral("\"09:05:07\""));
    // Milliseconds are written as three digits when present; the case above, with zero
    // milliseconds, has no fraction at all.
    EXPECT_EQ(TimeToJsonXSTime(QTime(23, 59, 59, 120)), QStringLiteral("\"23:59:59.120\""));
    // Local time goes out as UTC.
    EXPECT_EQ(DateTimeToJsonXSDateTime(QDateTime(QDate(2024, 1, 15), QTime(12, 0))),
              QStringLiteral("\"2024-01-15T10:00:00Z\""));
    // Summer time can move the date too: 00:30 on 15 July minus three hours is 21:30 on 14 July.
    EXPECT_EQ(DateTimeToJsonXSDateTime(QDateTime(QDate(2024, 7, 15), QTime(0, 30))),
              QStringLiteral("\"2024-07-14T21:30:00Z\""));
}

TEST_F(TallinnTime, LocalToUtcFollowsSummerTime) {
    // The same noon gives 10:00 UTC in January and 9:00 in July, so the offset has to come from
    // the date being converted and not from today's.
    EXPECT_EQ(LocalToUtc(QDateTime(QDate(2024, 1, 15), QTime(12, 0))),
              QDateTime(QDate(2024, 1, 15), QTime(10, 0), QTimeZone::utc()));
    EXPECT_EQ(LocalToUtc(QDateTime(QDate(2024, 7, 15), QTime(12, 0))).time(), QTime(9, 0));
    // A default-constructed QDateTime is invalid, and it has to come back invalid instead of as
    // some real moment.
    const QDateTime invalid;
    EXPECT_FALSE(LocalToUtc(invalid).isValid());
}

struct XsCase {
    const char* name;
    const char* text;
    QDateTime local; // expected, in Tallinn time
};

// TallinnTime already derives from ::testing::Test, so the parameter comes in through
// WithParamInterface; TestWithParam would bring in a second Test base.
class XsDateTime : public TallinnTime, public ::testing::WithParamInterface<XsCase> {};

TEST_P(XsDateTime, ReadsAsUtcAndGivesLocal) {
    const QDateTime got = XSDateTimeToLocal(QString::fromLatin1(GetParam().text));
    // gtest builds the expected QDateTime values when it registers the cases, before SetUp has set
    // TZ. Comparing the wall-clock text, milliseconds included, keeps the zone in force at that
    // moment out of the result.
    EXPECT_EQ(got.toString(Qt::ISODateWithMs), GetParam().local.toString(Qt::ISODateWithMs));
    EXPECT_EQ(got.timeSpec(), Qt::LocalTime);
}

// Each text is brought to UTC first and then to Tallinn time. With "offset", 11:00+02:00 is 09:00
// UTC and 12:00 in summer; with "negativeOffset", 05:00-05:00 is 10:00 UTC and 12:00 in winter.
// Seven fraction digits come down to the 123 milliseconds QTime can hold. 24:00:00 on 31 December
// means midnight of 1 January, hence 02:00 local time.
INSTANTIATE_TEST_SUITE_P(
    Cases, XsDateTime,
    ::testing::Values(
        XsCase{"zulu", "2024-07-15T09:00:00Z", QDateTime(QDate(2024, 7, 15), QTime(12, 0))},
        XsCase{"noZoneIsUtc", "2024-01-15T10:00:00", QDateTime(QDate(2024, 1, 15), QTime(12, 0))},
        XsCase{"offset", "2024-07-15T11:00:00+02:00", QDateTime(QDate(2024, 7, 15), QTime(12, 0))},
        XsCase{"negativeOffset", "2024-01-15T05:00:00-05:00", QDateTime(QDate(2024, 1, 15), QTime(12, 0))},
        XsCase{"fraction", "2024-01-15T10:00:00.5Z", QDateTime(QDate(2024, 1, 15), QTime(12, 0, 0, 500))},
        XsCase{"longFraction", "2024-01-15T10:00:00.1234567Z",
               QDateTime(QDate(2024, 1, 15), QTime(12, 0, 0, 123))},
        XsCase{"endOfDay", "2023-12-31T24:00:00Z", QDateTime(QDate(2024, 1, 1), QTime(2, 0))}),
    [](const auto& p) { return std::string(p.param.name); });

// Covers an empty text, a month and a day that do not exist, a date without a time, and a
// different notation. Hour 25 fails although 24:00:00 is accepted, and +15:00 lies beyond the 14
// hours XML Schema allows for an offset.
TEST_F(TallinnTime, XsDateTimeRejectsOtherTexts) {
    for (const char* bad : {"", "2024-13-01T00:00:00", "2024-02-30T00:00:00", "2024-01-01", "1.1.2024 10:00",
                            "2024-01-01T25:00:00", "2024-01-01T10:00:00+15:00"}) {
        EXPECT_THROW(XSDateTimeToLocal(QString::fromLatin1(bad)), EZQError) << bad;
    }
}

// ------------------------------------------------------------------ parsing

const char* kDoc = R"({
  "Arve": {"Number": "A-17", "Summa": 125.5, "Ridu": 3, "Makstud": false,
           "Märkus": null, "Read": [1, 2], "Klient": {"Nimi": "Õunapuu OÜ"}},
  "a.b": {"c": 7},
  "Tühi": "",
  "Tekst": " 42 ",
  "Kõrge": 3000000000
})";

class JsonDoc : public ::testing::Test {
protected:
    // Runs before each test, so every test reads a freshly parsed tree. The literal holds UTF-8
    // bytes, which is why it goes through fromUtf8.
    void SetUp() override { json.ParseText(QString::fromUtf8(kDoc)); }
    TEJsonWrapper json;
};

TEST_F(JsonDoc, BuildsTheTree) {
    const TEJsonNode* top = json.Top();
    // ASSERT leaves the test here, so the lines below do not dereference a null pointer; the later
    // ASSERT_NE checks serve the same purpose.
    ASSERT_NE(top, nullptr);
    EXPECT_EQ(top->Kind, TEJsonKind::Object);
    const TEJsonNode* read = TEJsonWrapper::FindPath(top, QStringLiteral("Arve.Read"));
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->Kind, TEJsonKind::Array);
    // Children form a singly linked list: FirstChild leads to the first element, NextSibling to
    // the next one, and a null pointer ends the list. Array elements keep their order from the
    // text.
    ASSERT_NE(read->FirstChild, nullptr);
    EXPECT_EQ(read->FirstChild->Int, 1);
    ASSERT_NE(read->FirstChild->NextSibling, nullptr);
    EXPECT_EQ(read->FirstChild->NextSibling->Int, 2);
    EXPECT_EQ(read->FirstChild->NextSibling->NextSibling, nullptr);
    EXPECT_EQ(json.Text(), QString::fromUtf8(kDoc));
}

TEST_F(JsonDoc, FindPathIgnoresCaseAndHonoursQuotedParts) {
    // Case is ignored for letters outside ASCII too, as MÄRKUS for Märkus shows in the next lines.
    EXPECT_EQ(json.GetStr(QStringLiteral("arve.KLIENT.nimi")), QStringLiteral("Õunapuu OÜ"));
    EXPECT_EQ(json.GetStrDef(QStringLiteral("ARVE.MÄRKUS"), QStringLiteral("-")), QStringLiteral("-"));
    // The node does exist, so the default returned above comes from its null value and not from a
    // failed lookup.
    EXPECT_NE(TEJsonWrapper::FindPath(json.Top(), QStringLiteral("ARVE.MÄRKUS")), nullptr);
    EXPECT_EQ(json.GetInt(QStringLiteral("\"a.b\".c")), 7);
    EXPECT_EQ(json.GetInt(QStringLiteral("\"a\\u002Eb\".c")), 7);
    EXPECT_EQ(json.GetInt(QStringLiteral("\"A.B\".\"c\"")), 7);
    // Without quotes the path splits into a, b and c, and the document has no member "a".
    EXPECT_EQ(TEJsonWrapper::FindPath(json.Top(), QStringLiteral("a.b.c")), nullptr);
    // A part below a value that has no members, and an unterminated quote.
    EXPECT_EQ(TEJsonWrapper::FindPath(json.Top(), QStringLiteral("Arve.Number.x")), nullptr);
    // Elements of an array are not reachable by number in a path.
    EXPECT_EQ(TEJsonWrapper::FindPath(json.Top(), QStringLiteral("Arve.Read.0")), nullptr);
    EXPECT_EQ(TEJsonWrapper::FindPath(json.Top(), QStringLiteral("\"a.b")), nullptr);
    EXPECT_EQ(TEJsonWrapper::FindPath(nullptr, QStringLiteral("Arve")), nullptr);
}

struct GetterCase {
    const char* path;
    const char* strict;    // message of GetInt/GetBool/GetStr
    const char* defaulted; // message of the *Def forms, "" when they give the default
};

class JsonGetterFailures : public JsonDoc, public ::testing::WithParamInterface<GetterCase> {};

// The strict getters throw for a missing value, a null and a container. The Def forms answer the
// first two with the default but still throw for an object or array, so a default does not hide a
// value of the wrong shape.
TEST_P(JsonGetterFailures, NameThePath) {
    const QString path = QString::fromUtf8(GetParam().path);
    const std::string strict = GetParam().strict;
    EXPECT_EQ(MessageOf([&] { json.GetInt(path); }), strict);
    EXPECT_EQ(MessageOf([&] { json.GetBool(path); }), strict);
    EXPECT_EQ(MessageOf([&] { json.GetStr(path); }), strict);
    const std::string defaulted = GetParam().defaulted;
    // An empty string in the table stands for "gives the default", since an expected error message
    // is not empty.
    if (defaulted.empty()) {
        EXPECT_EQ(json.GetIntDef(path, -5), -5);
        EXPECT_TRUE(json.GetBoolDef(path, true));
        EXPECT_EQ(json.GetStrDef(path, QStringLiteral("vaikimisi")), QStringLiteral("vaikimisi"));
    } else {
        EXPECT_EQ(MessageOf([&] { json.GetIntDef(path, -5); }), defaulted);
        EXPECT_EQ(MessageOf([&] { json.GetBoolDef(path, true); }), defaulted);
        EXPECT_EQ(MessageOf([&] { json.GetStrDef(path, QString()); }), defaulted);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, JsonGetterFailures,
                         ::testing::Values(GetterCase{"Arve.Puudub", "Arve.Puudub not found!", ""},
                                           GetterCase{"Arve.Märkus", "Arve.Märkus is NULL!", ""},
                                           GetterCase{"Arve.Klient", "Arve.Klient is of wrong type!",
                                                      "Arve.Klient is of wrong type!"},
                                           GetterCase{"Arve.Read", "Arve.Read is of wrong type!",
                                                      "Arve.Read is of wrong type!"}));

TEST_F(JsonDoc, GettersConvertTheValue) {
    EXPECT_EQ(json.GetInt(QStringLiteral("Arve.Ridu")), 3);
    // The fraction is dropped: 125.5 gives 125.
    EXPECT_EQ(json.GetInt(QStringLiteral("Arve.Summa")), 125);
    // A string holding a number converts after trimming, and the empty string in the next case
    // counts as 0.
    EXPECT_EQ(json.GetInt(QStringLiteral("Tekst")), 42);
    EXPECT_EQ(json.GetInt(QStringLiteral("Tühi")), 0);
    EXPECT_EQ(json.GetIntDef(QStringLiteral("Arve.Ridu"), 9), 3);
    EXPECT_FALSE(json.GetBool(QStringLiteral("Arve.Makstud")));
    // The default is the opposite of the expected answer, so the result can only come from the
    // value: 125.5 is not zero and reads as true.
    EXPECT_TRUE(json.GetBoolDef(QStringLiteral("Arve.Summa"), false));
    EXPECT_EQ(json.GetStr(QStringLiteral("Arve.Summa")), QStringLiteral("125.5"));
    EXPECT_EQ(json.GetStrDef(QStringLiteral("Arve.Number"), QString()), QStringLiteral("A-17"));
    // Text has no boolean reading, and GetBool reports this with the same message as the integer
    // conversion.
    EXPECT_EQ(MessageOf([&] { json.GetBool(QStringLiteral("Arve.Number")); }), "Wrong JSON type in GetInt");
    // A whole number beyond 32 bits is refused, not wrapped.
    EXPECT_EQ(MessageOf([&] { json.GetInt(QStringLiteral("Kõrge")); }),
              "'3000000000' is not a valid integer value");
    // The 32-bit limit belongs to the conversion to int; the node itself keeps the whole number,
    // so it can still be read as text.
    EXPECT_EQ(json.GetStr(QStringLiteral("Kõrge")), QStringLiteral("3000000000"));
}

TEST(JsonParse, SyntaxErrorNamesLineDescriptionAndRest) {
    TEJsonWrapper json;
    const QStringList lines{QString(), QStringLiteral("  {"), QStringLiteral("  \"õäö\": 1,"),
                            QStringLiteral("  \"b\" 2"), QStringLiteral("}")};
    // The joined text is trimmed first, so the leading empty line does not count.
    const std::string message = MessageOf([&] { json.ParseStrings(lines); });
    const std::string head = "Error at line :3\nmissing name separator\n";
    // Must be an ASSERT: with a message shorter than head, the substr call below would throw
    // std::out_of_range.
    ASSERT_EQ(message.substr(0, head.size()), head);
    // Then the text from where the parser stopped, up to the end.
    const std::string rest = message.substr(head.size());
    const std::string text = lines.join(u'\n').trimmed().toStdString();
    // The rest is shorter than the text counted from "b", so the parser had already passed the
    // start of that name when it stopped.
    EXPECT_LT(rest.size(), text.size() - text.find("\"b\""));
    EXPECT_EQ(text.substr(text.size() - rest.size()), rest);
    // A failed parse leaves no partial tree behind.
    EXPECT_EQ(json.Top(), nullptr);
}

TEST(JsonParse, ReplacesTheEarlierTreeAndRejectsNonJson) {
    TEJsonWrapper json;
    json.ParseStrings({QStringLiteral("{\"a\": 1}")});
    json.ParseStrings({QStringLiteral("["), QStringLiteral("  {\"b\": 2}"), QStringLiteral("]")});
    EXPECT_EQ(json.Top()->Kind, TEJsonKind::Array);
    // The static form starts at a given node, here the array's first element, instead of at the
    // top.
    EXPECT_EQ(TEJsonWrapper::GetInt(json.Top()->FirstChild, QStringLiteral("b")), 2);
    // The earlier object is gone, so "a" is not found and the default comes back.
    EXPECT_EQ(json.GetIntDef(QStringLiteral("a"), 0), 0);
    EXPECT_THROW(json.ParseText(QStringLiteral("<html>Server error</html>")), EZQError);
    EXPECT_THROW(json.ParseText(QString()), EZQError);
    // A complete value followed by further text is refused as a whole.
    EXPECT_THROW(json.ParseText(QStringLiteral("{\"a\": 1} x")), EZQError);
}

// ------------------------------------------------------------------ node values

TEJsonNode Node(TEJsonKind kind) {
    // Builds a detached node without children. The helpers below fill the one value field that
    // belongs to their Kind and leave the others as constructed.
    TEJsonNode n;
    n.Kind = kind;
    return n;
}
TEJsonNode Str(const char* s) {
    TEJsonNode n = Node(TEJsonKind::String);
    n.Str = QString::fromUtf8(s);
    return n;
}
TEJsonNode Int(qint64 v) {
    TEJsonNode n = Node(TEJsonKind::Integer);
    n.Int = v;
    return n;
}
TEJsonNode Real(double v) {
    TEJsonNode n = Node(TEJsonKind::Real);
    n.Real = v;
    return n;
}
TEJsonNode Bool(bool v) {
    TEJsonNode n = Node(TEJsonKind::Boolean);
    n.Bool = v;
    return n;
}

TEST(JsonNodeValues, AsInt) {
    // Strings are trimmed and blank ones give 0. Reals are cut towards zero, so -2.9 gives -2 and
    // not -3. The smallest 32-bit number is still accepted.
    const std::pair<TEJsonNode, int> ok[] = {
        {Str(" 42 "), 42}, {Str(""), 0},
        {Str("   "), 0},   {Str("-7"), -7},
        {Int(7), 7},       {Bool(true), 1},
        {Bool(false), 0},  {Real(2.9), 2},
        {Real(-2.9), -2},  {Int(-2147483648LL), std::numeric_limits<int>::min()}};
    for (const auto& [node, value] : ok)
        EXPECT_EQ(JsonNodeAsInt(node), value) << JsonNodeToText(node).toStdString();
    // The whole string has to be an integer; neither a numeric prefix nor a fraction is taken.
    EXPECT_EQ(MessageOf([] { JsonNodeAsInt(Str("4x")); }), "'4x' is not a valid integer value");
    EXPECT_EQ(MessageOf([] { JsonNodeAsInt(Str("1.5")); }), "'1.5' is not a valid integer value");
    // One more than the largest int, 2147483647.
    EXPECT_EQ(MessageOf([] { JsonNodeAsInt(Int(2147483648LL)); }),
              "'2147483648' is not a valid integer value");
    EXPECT_EQ(MessageOf([] { JsonNodeAsInt(Real(1e12)); }), "'1000000000000' is not a valid integer value");
    for (TEJsonKind kind : {TEJsonKind::Object, TEJsonKind::Array})
        EXPECT_EQ(MessageOf([&] { JsonNodeAsInt(Node(kind)); }), "Wrong JSON type in GetInt");
}

TEST(JsonNodeValues, AsBool) {
    EXPECT_FALSE(JsonNodeAsBool(Int(0)));
    EXPECT_TRUE(JsonNodeAsBool(Int(-3)));
    EXPECT_TRUE(JsonNodeAsBool(Bool(true)));
    // A real within a small tolerance of zero counts as false, whatever its sign. The limit lies
    // between 1e-8 and 1e-6.
    EXPECT_FALSE(JsonNodeAsBool(Real(1e-8)));
    EXPECT_FALSE(JsonNodeAsBool(Real(-1e-8)));
    EXPECT_TRUE(JsonNodeAsBool(Real(1e-6)));
    EXPECT_TRUE(JsonNodeAsBool(Real(-1e-6)));
    // Even the string "true" is refused; text is not interpreted as a boolean.
    for (const TEJsonNode& n : {Str("true"), Node(TEJsonKind::Object), Node(TEJsonKind::Array)})
        EXPECT_EQ(MessageOf([&] { JsonNodeAsBool(n); }), "Wrong JSON type in GetInt");
}

TEST(JsonNodeValues, ToText) {
    EXPECT_EQ(JsonNodeToText(Node(TEJsonKind::Null)), QStringLiteral("null"));
    // Containers give a fixed placeholder, not their contents, and do not throw as GetStr does.
    EXPECT_EQ(JsonNodeToText(Node(TEJsonKind::Object)), QStringLiteral("{object}"));
    EXPECT_EQ(JsonNodeToText(Node(TEJsonKind::Array)), QStringLiteral("[array]"));
    // A string comes back without quotes or escapes, so this is text for display and not JSON.
    EXPECT_EQ(JsonNodeToText(Str("Tänav 5")), QStringLiteral("Tänav 5"));
    EXPECT_EQ(JsonNodeToText(Int(-12)), QStringLiteral("-12"));
    EXPECT_EQ(JsonNodeToText(Real(0.1)), QStringLiteral("0.1"));
    EXPECT_EQ(JsonNodeToText(Real(-12.25)), QStringLiteral("-12.25"));
    // Large whole reals are written out in full up to some size; 1e20 already takes the exponent
    // form.
    EXPECT_EQ(JsonNodeToText(Real(1e12)), QStringLiteral("1000000000000"));
    EXPECT_EQ(JsonNodeToText(Real(1e20)), QStringLiteral("1e+20"));
    EXPECT_EQ(JsonNodeToText(Bool(true)), QStringLiteral("true"));
    EXPECT_EQ(JsonNodeToText(Bool(false)), QStringLiteral("false"));
}

// ------------------------------------------------------------------ Base64

TEST(StreamToBase64, ReadsFromTheStartAsOneLine) {
    // One or two leftover bytes are padded with "=" to four characters. The explicit length 3
    // keeps the trailing zero byte, at which a plain C string would end.
    const std::pair<QByteArray, QString> cases[] = {
        {QByteArray(), QString()},
        {QByteArray("a"), QStringLiteral("YQ==")},
        {QByteArray("ab"), QStringLiteral("YWI=")},
        {QByteArray("abc"), QStringLiteral("YWJj")},
        {QByteArray("\xFF\xFE\x00", 3), QStringLiteral("//4A")},
        {QStringLiteral("Mõisa tee 5").toUtf8(), QStringLiteral("TcO1aXNhIHRlZSA1")},
    };
    for (const auto& [bytes, expected] : cases) {
        // QBuffer needs an array it may modify, and the table entry is const.
        QByteArray data = bytes;
        QBuffer buffer(&data);
        buffer.open(QIODevice::ReadWrite);
        // Starts the call at the end of the data, so a full result proves that the function goes
        // back to the start by itself. Afterwards the position is at the end again.
        buffer.seek(buffer.size());
        EXPECT_EQ(StreamToBase64(buffer), expected);
        EXPECT_EQ(buffer.pos(), buffer.size());
    }
    QByteArray big(3000, 'x');
    QBuffer buffer(&big);
    buffer.open(QIODevice::ReadOnly);
    const QString text = StreamToBase64(buffer);
    // 3000 bytes are 1000 groups of three, each giving four characters, so there is no padding and
    // no room for line breaks.
    EXPECT_EQ(text.size(), 4000);
    EXPECT_FALSE(text.contains(u'\n'));
    EXPECT_EQ(QByteArray::fromBase64(text.toLatin1()), big);
}

} // namespace
