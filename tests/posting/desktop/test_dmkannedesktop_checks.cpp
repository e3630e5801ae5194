// The input checks of a variable list that a plug-in filled: computed
// variables, mandatory and warning conditions with their messages, and
// conditions that do not evaluate.

#include "ledger/autopost/continpvar.h"
#include "tests/posting/desktop/desktop_fixture.h"

namespace zq::test {
namespace {

using zq::autopost::ContInpVar;
using zq::journal::ContInpVarList;
using zq::util::VarData;

// One run of the checks. `check` and `warn` go to NETO with their messages, and an empty string
// gives it no such condition or message. The counts and `messages` are what the run has to return,
// including whatever KM's own check adds.
struct CheckCase {
    const char* name;
    double neto;
    QString check, checkMess, warn, warnMess;
    int errors, warnings;
    QStringList messages;
};

class DesktopChecks : public DesktopTest {
protected:
    // NETO and DOK_NR as given; KM computed from NETO.
    std::unique_ptr<ContInpVarList> makeList(const CheckCase& c) {
        auto list = std::make_unique<ContInpVarList>();
        auto neto = std::make_unique<ContInpVar>(QStringLiteral("NETO"), int(VarData::Double));
        neto->SetAsDouble(c.neto);
        neto->CheckExpression = c.check;
        neto->CheckFailedMess = c.checkMess;
        neto->WarnExpression = c.warn;
        neto->WarnMess = c.warnMess;
        list->Add(std::move(neto));
        auto nr = std::make_unique<ContInpVar>(QStringLiteral("DOK_NR"), int(VarData::String));
        nr->SetAsString(QStringLiteral("MA-7"));
        list->Add(std::move(nr));
        auto km = std::make_unique<ContInpVar>(QStringLiteral("KM"), int(VarData::Double));
        km->Hidden = true;
        km->DataType = VarData::Double;
        // With NETO 5000 this gives 1200, over KM's limit of 1000, so KM adds an error; with 2000
        // it gives 480 and adds none. A new case with NETO above roughly 4166 has to count that
        // error too.
        km->DefaultValue = QStringLiteral("NETO*0.24");
        // A condition describes the fault, not the valid state: its message is due when it is
        // true.
        km->CheckExpression = QStringLiteral("KM>1000");
        km->CheckFailedMess = QStringLiteral("Käibemaks üle piiri");
        list->Add(std::move(km));
        return list;
    }
};

TEST_F(DesktopChecks, ConditionsThatHoldGiveTheirLines) {
    // The tag <#DOK_NR#> comes out as that variable's value, MA-7. A condition that holds without
    // a message still gives a line, marked VIGA for an error and HOIATUS for a warning.
    const CheckCase cases[] = {
        {"nothing holds", 100, QStringLiteral("NETO=0"), QStringLiteral("Summa puudub"), {}, {}, 0, 0, {}},
        {"a mandatory check with a tag",
         0,
         QStringLiteral("NETO=0"),
         QStringLiteral("Arve <#DOK_NR#> summa puudub"),
         {},
         {},
         1,
         0,
         {QStringLiteral("Arve MA-7 summa puudub")}},
        {"a warning without a message",
         2000,
         {},
         {},
         QStringLiteral("NETO>1500"),
         {},
         0,
         1,
         {QStringLiteral("HOIATUS: Puudub veateade")}},
        {"a computed variable's check",
         5000,
         {},
         {},
         QStringLiteral("NETO>1500"),
         QStringLiteral("Suur arve"),
         1,
         1,
         {QStringLiteral("Suur arve"), QStringLiteral("Käibemaks üle piiri")}},
        {"a mandatory check without a message",
         -5,
         QStringLiteral("NETO<0"),
         {},
         {},
         {},
         1,
         0,
         {QStringLiteral("VIGA: Puudub veateade")}},
    };
    for (const CheckCase& c : cases) {
        SCOPED_TRACE(c.name);
        auto list = makeList(c);
        // The counts start at -1 and the list with an old line, so a case passes only if
        // CheckInputVars sets all three outputs afresh instead of adding to them.
        int errors = -1, warnings = -1;
        QStringList messages{QStringLiteral("vana rida")};
        kanne->CheckInputVars(errors, warnings, messages, *list);
        EXPECT_EQ(errors, c.errors);
        EXPECT_EQ(warnings, c.warnings);
        EXPECT_EQ(messages, c.messages);
        // KM was given a formula and no value, so this shows that the call computed it, even where
        // NETO's check had failed.
        EXPECT_DOUBLE_EQ(list->Find(QStringLiteral("KM"))->AsDouble(), c.neto * 0.24);
    }
}

TEST_F(DesktopChecks, AConditionThatDoesNotEvaluateIsOneErrorAndEndsTheChecks) {
    // The comparison lacks its right side. KM would come to 2.4, under its limit, so the one error
    // stems from the broken condition.
    CheckCase c{"broken", 10, QStringLiteral("NETO>"), QStringLiteral("x"), {}, {}, 1, 0, {}};
    auto list = makeList(c);
    int errors = 0, warnings = 0;
    QStringList messages;
    kanne->CheckInputVars(errors, warnings, messages, *list);
    EXPECT_EQ(errors, 1);
    EXPECT_EQ(warnings, 0);
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages.front().startsWith(QStringLiteral("VIGA: "))) << messages.front().toStdString();
}

} // namespace
} // namespace zq::test
