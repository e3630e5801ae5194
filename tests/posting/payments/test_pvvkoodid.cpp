// The transaction codes of statement imports: the code forms, the pattern
// match, the default types, the classification of a run and its warning.

#include "posting/payments/pvvkoodid.h"

#include <gtest/gtest.h>

namespace zq::test {
namespace {

using zq::posting::TImpMapping;
using zq::posting::TPvvKoodiKontroll;
using zq::posting::TPvvTehingKoodid;

// Each row gives the expected results of both form checks. "!/!/!" is a direction-only pattern
// that reports neither side, and so is "!/!/!/D2", because just a plain D or C as the fourth part
// sets a flag.
TEST(PvvKoodid, CodeForms) {
    const struct {
        // "operation" is the result expected from IsProprietaryPattern, "isDefault" the one
        // expected from IsDirectionOnlyPattern. The empty code has neither form.
        const char* code;
        bool operation, isDefault, debit, credit;
    } cases[] = {
        {"MK_1", true, false, false, false},       {"_X", false, false, false, false},
        {"PMNT/RCDT", false, false, false, false}, {"!/!/!", false, true, false, false},
        {"!/!/!/D", false, true, true, false},     {"!/!/!/C", false, true, false, true},
        {"!/!/!/D2", false, true, false, false},   {"", false, false, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        const QString code = QString::fromLatin1(c.code);
        // Both flags start as true so that a row expecting false proves the call writes them, even
        // when it returns false as for "PMNT/RCDT".
        bool debit = true, credit = true;
        EXPECT_EQ(zq::posting::IsProprietaryPattern(code), c.operation);
        EXPECT_EQ(zq::posting::IsDirectionOnlyPattern(code, debit, credit), c.isDefault);
        EXPECT_EQ(debit, c.debit);
        EXPECT_EQ(credit, c.credit);
    }
}

// A structured code is compared part by part with domain, family, subfamily and direction. Missing
// trailing parts and "*" take anything, blanks are dropped even inside a part, and case counts.
// Parts after the fourth are ignored: "a/b/c/d/e" matches direction "d" and not "e".
TEST(PvvKoodid, PatternMatch) {
    const struct {
        const char* code;
        // A code of the proprietary form is compared with this value, so "MK_1" matches with all
        // bank code parts empty. "_X" is not of that form and is looked for in the domain instead.
        const char* tehinguTyyp;
        const char* domain;
        const char* family;
        const char* sub;
        const char* debKre;
        // The lenient flag decides whether a direction-only code such as "!/!/!" counts as a
        // match. The strict form refuses it, so that default rows don't pass as real codes.
        bool lenient, matches;
    } cases[] = {
        {"PMNT/RCDT/*/C", "", "PMNT", "RCDT", "ESCT", "C", false, true},
        {"PMNT/RCDT/*/C", "", "PMNT", "RCDT", "ESCT", "D", false, false},
        {"PMNT", "", "PMNT", "ICDT", "XBCT", "D", false, true},
        {"PMNT/ RCDT", "", "PMNT", "RCDT", "ESCT", "C", false, true},
        {" P MNT / RCDT ", "", "PMNT", "RCDT", "ESCT", "C", false, true},
        {"a/b/c/d/e", "", "a", "b", "c", "d", false, true},
        {"a/b/c/d/e", "", "a", "b", "c", "e", false, false},
        {"pmnt/rcdt", "", "PMNT", "RCDT", "ESCT", "C", false, false},
        {"PMNT", "", "pmnt", "RCDT", "ESCT", "C", false, false},
        {"_X", "_X", "PMNT", "RCDT", "ESCT", "C", false, false},
        {"_X", "", "_X", "RCDT", "ESCT", "C", false, true},
        {"MK_1", "MK_1", "", "", "", "C", false, true},
        {"MK_1", "mk_1", "", "", "", "C", false, false},
        {"!/!/!", "", "PMNT", "RCDT", "ESCT", "C", false, false},
        {"!/!/!", "", "PMNT", "RCDT", "ESCT", "C", true, true},
        {"", "", "", "", "", "", false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.code) + " / " + c.domain + "/" + c.family + "/" + c.sub + "/" + c.debKre);
        EXPECT_EQ(zq::posting::MatchBankTxCode(
                      QString::fromLatin1(c.code), QString::fromLatin1(c.tehinguTyyp),
                      QString::fromLatin1(c.domain), QString::fromLatin1(c.family),
                      QString::fromLatin1(c.sub), QString::fromLatin1(c.debKre), c.lenient),
                  c.matches);
    }
}

// The rule patterns as the import rules are written: a received SEPA
// credit transfer of either direction, its credit lines only, a whole
// domain, blanks around the slashes, a proprietary code and the direction
// rules; the strict match is the one the rules use.
TEST(PvvKoodid, RulePatternsSelectStatementLines) {
    // The bank code is fixed at PMNT/RCDT/ESCT in the call below, so a row varies just the
    // pattern, the proprietary code and the direction. "P_1" against "P_10" shows that proprietary
    // codes must be equal as a whole, not by prefix.
    const struct {
        const char* pattern;
        const char* proprietary;
        const char* debKre;
        bool matches;
    } cases[] = {
        {"PMNT/RCDT/ESCT", "", "C", true}, {"PMNT/RCDT/ESCT", "", "D", true},
        {"PMNT/RCDT/*/C", "", "C", true},  {"PMNT/RCDT/*/C", "", "D", false},
        {"PMNT", "", "D", true},           {"PMNT / RCDT / ESCT", "", "C", true},
        {"P_1", "P_1", "C", true},         {"P_1", "P_10", "C", false},
        {"P_1", "", "C", false},           {"", "", "D", true},
        {"!/!/!/D", "", "D", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.pattern) + " " + c.proprietary + " " + c.debKre);
        // The lenient argument is left out on purpose: the row "!/!/!/D" with direction "D"
        // expects no match and so pins the default to strict.
        EXPECT_EQ(zq::posting::MatchBankTxCode(QString::fromLatin1(c.pattern),
                                               QString::fromLatin1(c.proprietary), QStringLiteral("PMNT"),
                                               QStringLiteral("RCDT"), QStringLiteral("ESCT"),
                                               QString::fromLatin1(c.debKre)),
                  c.matches);
    }
    // "_" first and nowhere else is a structured pattern: its domain part
    // is "_X"; with "_" second it is a proprietary code.
    EXPECT_FALSE(zq::posting::IsProprietaryPattern(QStringLiteral("_X")));
    EXPECT_TRUE(zq::posting::IsProprietaryPattern(QStringLiteral("X_")));
    // The proprietary code passed here is empty, so the match can only come from the domain "_X"
    // and the family; the pattern has no third part, so the empty subfamily doesn't matter.
    EXPECT_TRUE(zq::posting::MatchBankTxCode(QStringLiteral("_X/RCDT"), QString(), QStringLiteral("_X"),
                                             QStringLiteral("RCDT"), QString(), QStringLiteral("C")));
}

// Default rows are read in order until both sides have a type. With D giving OST24 and then D2
// giving YLD, the first row sets debit only; credit is still unset, so the second row is read, and
// as it names no single side it fills both with YLD.
TEST(PvvKoodid, DefaultTypesInMappingOrder) {
    const struct {
        const char* name;
        // A mapping row holds the code, the transaction type and the resOpt value that is returned
        // along with that type.
        std::vector<TImpMapping> mapping;
        const char* debit;
        const char* credit;
    } cases[] = {
        {"both from one row", {{"!/!/!", "YLD", 0}}, "YLD", "YLD"},
        {"one each", {{"!/!/!/D", "OST24", 1}, {"!/!/!/C", "MYYK24", 2}}, "OST24", "MYYK24"},
        {"a later row overwrites while a side is unset",
         {{"!/!/!/D", "OST24", 1}, {"!/!/!/D2", "YLD", 0}},
         "YLD",
         "YLD"},
        {"reading stops when both are set", {{"!/!/!", "YLD", 0}, {"!/!/!/D", "OST24", 1}}, "YLD", "YLD"},
        {"no default rows", {{"PMNT", "MYYK24", 2}}, "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const TPvvKoodiKontroll check(c.mapping);
        // With no default row the type is empty. QString equality treats null and empty alike, so
        // this doesn't tell the two apart.
        EXPECT_EQ(check.debitDefault().tehLiikKood, QString::fromLatin1(c.debit));
        EXPECT_EQ(check.creditDefault().tehLiikKood, QString::fromLatin1(c.credit));
    }
    const TPvvKoodiKontroll check({{"!/!/!/D", "OST24", 1}, {"!/!/!/C", "MYYK24", 2}});
    EXPECT_EQ(check.defaultFor(QStringLiteral("D")).resOpt, 1);
    EXPECT_EQ(check.defaultFor(QStringLiteral("C")).resOpt, 2);
    // Only an exact "D" picks the debit default; the lower-case "d" falls through to the credit
    // one.
    EXPECT_EQ(check.defaultFor(QStringLiteral("d")).tehLiikKood, QStringLiteral("MYYK24"));
}

// The values of a transaction are its name, its proprietary code, the domain, family and
// subfamily, and the direction mark. A transaction that isn't recognised is counted as incomplete
// if its direction has a default type, otherwise as skipped.
TEST(PvvKoodid, RunClassifiesCountsAndWarns) {
    const TPvvTehingKoodid pmntC{"MK", "", "PMNT", "RCDT", "ESCT", "C"};
    const TPvvTehingKoodid pmntD{"MK", "", "PMNT", "ICDT", "ESCT", "D"};
    const TPvvTehingKoodid lower{"MK", "", "pmnt", "rcdt", "esct", "C"};
    const TPvvTehingKoodid other{"X", "", "XTND", "NTAV", "NTAV", "X"};

    // Only default rows: every transaction is unrecognised and becomes an
    // incomplete entry or is skipped by its mark.
    TPvvKoodiKontroll onlyDefaults({{"!/!/!/D", "OST24", 1}});
    // Default rows count as codes here, although they recognise no transaction.
    EXPECT_TRUE(onlyDefaults.codesExist());
    int position = 0;
    // Only debit has a default, so position 2 (mark D) becomes incomplete, while position 1 (mark
    // C) and position 3 (mark X) are skipped. That gives the counts 1 and 2 and the position list
    // {2}.
    for (const auto& t : {pmntC, pmntD, other}) {
        ++position;
        ASSERT_FALSE(onlyDefaults.isRecognised(t));
        onlyDefaults.addUnrecognised(t, position);
    }
    EXPECT_EQ(onlyDefaults.incompleteCount(), 1);
    EXPECT_EQ(onlyDefaults.skippedCount(), 2);
    EXPECT_EQ(onlyDefaults.incompletePositions(), QList<int>{2});
    // The codes stand in the order they were added, and the closing sentence is the form used when
    // both counts are above zero.
    EXPECT_EQ(
        onlyDefaults.message(),
        QStringLiteral("Tundmatu pangaoperatsiooni tähis (tehinguliik):\nPMNT/RCDT/ESCT\nPMNT/ICDT/ESCT\n"
                       "XTND/NTAV/NTAV\nOsade sellise tähisega ridade (1 tk) kohta tehakse mittetäielik "
                       "kanne, ülejäänuid (2 tk) ei impordita ja need tuleb sisestada käsitsi!\n"
                       "Probleemi lahendamiseks võtke ühendust Morlan OÜ kasutajatoega."));

    // Upper-case patterns do not take lower-case codes; an empty code takes all.
    TPvvKoodiKontroll patterns({{"PMNT/ RCDT", "MYYK24", 2}, {"!/!/!/C", "MYYK24", 2}});
    EXPECT_TRUE(patterns.isRecognised(pmntC));
    // The "!/!/!/C" row has the right direction but doesn't make the transaction recognised. It
    // only supplies the default type, which is why both additions below are incomplete and not
    // skipped.
    EXPECT_FALSE(patterns.isRecognised(lower));
    patterns.addUnrecognised(lower, 1);
    patterns.addUnrecognised(lower, 2);
    // The same code added twice is listed once, while both positions are kept.
    EXPECT_EQ(patterns.codeTexts(), QStringList{QStringLiteral("pmnt/rcdt/esct")});
    EXPECT_EQ(patterns.incompletePositions(), (QList<int>{1, 2}));
    TPvvKoodiKontroll anything({{"", "", 0}});
    // A mapping with nothing but an empty code has no codes to check, yet it recognises every
    // transaction.
    EXPECT_FALSE(anything.codesExist());
    EXPECT_TRUE(anything.isRecognised(other));
    TPvvKoodiKontroll emptyToo({{"MK_1", "MYYK24", 2}, {"", "", 0}});
    EXPECT_TRUE(emptyToo.isRecognised(other));

    // Only operation codes: one line per code, with the name of its last
    // transaction; with patterns too the bank code carries the code.
    TPvvKoodiKontroll operations({{"MK_1", "MYYK24", 2}});
    operations.addUnrecognised({"Makse", "MK_2", "", "", "", "C"}, 1);
    // The second transaction has the same code, so its name "Tasu" replaces "Makse" in the single
    // line. The mapping has no default row, so both are skipped whatever their direction.
    operations.addUnrecognised({"Tasu", "MK_2", "", "", "", "D"}, 2);
    EXPECT_EQ(operations.codeTexts(), QStringList{QStringLiteral("Tasu (MK_2)")});
    EXPECT_EQ(operations.skippedCount(), 2);
    TPvvKoodiKontroll both({{"MK_1", "MYYK24", 2}, {"PMNT", "MYYK24", 2}});
    // Once the mapping holds a structured pattern, the text is the bank code with the proprietary
    // code in brackets, and the name is left out. The next transaction has no proprietary code and
    // therefore gets a line of its own.
    both.addUnrecognised({"Tasu", "MK_2", "XTND", "NTAV", "NTAV", "D"}, 1);
    both.addUnrecognised({"Tasu", "", "XTND", "NTAV", "NTAV", "D"}, 2);
    EXPECT_EQ(both.codeTexts(),
              (QStringList{QStringLiteral("XTND/NTAV/NTAV (MK_2)"), QStringLiteral("XTND/NTAV/NTAV")}));
}

// The first argument is the number of incomplete entries, the second the number of skipped lines.
// A zero count drops its part of the sentence, and two zeros give an empty text.
TEST(PvvKoodid, CountLines) {
    EXPECT_EQ(TPvvKoodiKontroll::countLine(0, 3),
              QStringLiteral("Sellise tähisega ridu (3 tk) ei impordita ja need tuleb sisestada käsitsi!"));
    EXPECT_EQ(TPvvKoodiKontroll::countLine(2, 0),
              QStringLiteral("Sellise tähisega ridade (2 tk) kohta tehakse mittetäielik kanne!"));
    EXPECT_EQ(TPvvKoodiKontroll::countLine(0, 0), QString());
}

} // namespace
} // namespace zq::test
