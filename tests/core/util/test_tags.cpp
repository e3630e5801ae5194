/*
 * Checks the expansion of tags inside a text and the splitting of function-call text into a name
 * and arguments. The template tests run through a fixture whose callback answers from a small map
 * and records the names it was asked for, so they can check both the result and the lookups behind
 * it. Failures are compared by message. The call tests cover how nested parentheses and quotes
 * hide delimiters and closing parentheses.
 */
#include "core/util/tags.h"

#include "core/util/error.h"

#include <QHash>

#include <gtest/gtest.h>

using namespace zq::util;

namespace {

QString Str(const char* s) {
    return QString::fromUtf8(s);
}

class TagTemplate : public ::testing::Test {
protected:
    // One value looks like a tag itself and one name has blanks around it; both are there to show
    // that neither is processed further.
    QHash<QString, QString> values{
        {Str("DOK_NR"), Str("A-17")}, {Str("NIMI"), Str("Õun <#X#>")}, {Str(" B "), Str("b")}};
    QStringList asked;
    TagCallback lookup = [this](const QString& name, bool& evaluated) {
        asked.append(name);
        // The flag, not the returned text, tells the expansion whether the name is known: a
        // missing name also returns a string, just an empty one.
        evaluated = values.contains(name);
        return values.value(name);
    };

    QString expand(const char* text) { return ExpandTagTemplate(Str(text), Str("<#"), Str("#>"), lookup); }
    // Returns the message of the error, or a fixed text when nothing is thrown, so that a missing
    // error shows up as a mismatch.
    QString errorOf(const char* text) {
        try {
            expand(text);
        } catch (const EZQError& e) {
            return e.message();
        }
        return Str("no error");
    }
};

TEST_F(TagTemplate, ReplacesEveryTag) {
    EXPECT_EQ(expand("Arve <#DOK_NR#>, <#DOK_NR#>."), Str("Arve A-17, A-17."));
    EXPECT_EQ(expand("<#DOK_NR#>"), Str("A-17"));
    EXPECT_EQ(expand("no tags"), Str("no tags"));
    EXPECT_EQ(expand(""), QString());
}

TEST_F(TagTemplate, InsertsValuesUnchangedAndNamesAsTheyStand) {
    EXPECT_EQ(expand("[<#NIMI#>]"), Str("[Õun <#X#>]")); // the value is not expanded again
    EXPECT_EQ(expand("<# B #>"), Str("b"));
    // X is absent from the list, so the inserted value was not searched for tags, and the blanks
    // around B reached the callback.
    EXPECT_EQ(asked, (QStringList{Str("NIMI"), Str(" B ")}));
}

TEST_F(TagTemplate, NameRunsToTheNextEndTag) {
    values.insert(Str("A<#B"), Str("ab"));
    // The name is everything up to the first end tag, here "A<#B"; the second end tag has no start
    // and stays as plain text.
    EXPECT_EQ(expand("<#A<#B#>#>"), Str("ab#>"));
}

TEST_F(TagTemplate, Errors) {
    EXPECT_EQ(errorOf("x <#DOK_NR"), Str("Tag end expected"));
    EXPECT_EQ(errorOf("<#DOK_NR#> and <#"), Str("Tag end expected"));
    EXPECT_EQ(errorOf("a <#TUNDMATU#> b"), Str("Invalid tag: TUNDMATU"));
    // Without a callback the error comes only when a tag is met, so a text without tags still
    // expands.
    lookup = nullptr;
    EXPECT_EQ(errorOf("<#DOK_NR#>"), Str("Tag evaluation function not found"));
    EXPECT_EQ(expand("no tag needs no function"), Str("no tag needs no function"));
}

TEST(TagTemplateOwner, PassesTheOwnerAndTakesOtherTags) {
    int owner = 41;
    const TagEvalFunction fn = [](const QString& name, bool& evaluated, void* o) -> QString {
        evaluated = true;
        // The owner pointer must arrive unchanged: 41 + 1 is appended to each name.
        return name + QString::number(*static_cast<int*>(o) + 1);
    };
    EXPECT_EQ(ExpandTagTemplate(Str("x[A]y[B]"), fn, &owner, Str("["), Str("]")), Str("xA42yB42"));
    EXPECT_EQ(ExpandTagTemplate(Str("left alone"), fn, &owner, QString(), Str("]")), Str("left alone"));
    try {
        ExpandTagTemplate(Str("[A]"), TagEvalFunction(), &owner, Str("["), Str("]"));
        FAIL();
    } catch (const EZQError& e) {
        EXPECT_EQ(e.message(), Str("Tag evaluation function not found"));
    }
}

struct SplitCase {
    const char* text;
    const char* delimiters;
    bool ok;
    const char* name;
    QStringList args;
};

// Delimiters split only at the outer level and outside quotes; quotes stay in the argument, and
// blanks around it go. A trailing delimiter adds an empty argument, and text after the closing
// parenthesis is ignored. In the last row the open quote hides the parenthesis, so the call never
// closes.
const SplitCase kSplitCases[] = {
    {"$NOW_DATE()", ";", true, "$NOW_DATE", {}},
    {"NAME", ";", true, "NAME", {}},
    {"  $F (x) ", ";", true, "$F", {Str("x")}},
    {"$F(a; b ;c)", ";", true, "$F", {Str("a"), Str("b"), Str("c")}},
    {"$F(G(1;2);3)", ";", true, "$F", {Str("G(1;2)"), Str("3")}},
    {"$F('a;b)';c)", ";", true, "$F", {Str("'a;b)'"), Str("c")}},
    {"$F(')')", ";", true, "$F", {Str("')'")}},
    {"$F(( ';' );1)", ";", true, "$F", {Str("( ';' )"), Str("1")}},
    {"$F(a;)", ";", true, "$F", {Str("a"), QString()}},
    {"$F(;)", ";", true, "$F", {QString(), QString()}},
    {"$F(a,b;c)", ",;", true, "$F", {Str("a"), Str("b"), Str("c")}},
    {"$F(a) tail", ";", true, "$F", {Str("a")}},
    {"$F(a", ";", false, "$F", {}},
    {"$F(G(a)", ";", false, "$F", {}},
    {"$F('a)", ";", false, "$F", {}},
};

class SplitFunctionCallTable : public ::testing::TestWithParam<SplitCase> {};

TEST_P(SplitFunctionCallTable, SplitsNameAndArguments) {
    const SplitCase& c = GetParam();
    QString name;
    QStringList args{Str("stale")};
    EXPECT_EQ(SplitFunctionCall(Str(c.text), name, args, Str(c.delimiters)), c.ok) << c.text;
    // The name is set even when the call is incomplete; the arguments are compared only on
    // success.
    EXPECT_EQ(name, Str(c.name)) << c.text;
    if (c.ok) {
        EXPECT_EQ(args, c.args) << c.text;
    }
}

INSTANTIATE_TEST_SUITE_P(Tags, SplitFunctionCallTable, ::testing::ValuesIn(kSplitCases));

TEST(FindCallEnd, FindsTheMatchingParenthesis) {
    const QString text = Str("$F(G(1);')';2)+1");
    // Position 2 is the opening parenthesis. The one at 6 closes G and the one at 9 is quoted, so
    // 13 matches.
    EXPECT_EQ(FindCallEnd(text, 2, static_cast<int>(text.size())), 13);
    // The end is exclusive: with 13 the match lies just outside the range.
    EXPECT_EQ(FindCallEnd(text, 2, 13), -1);
}

} // namespace
