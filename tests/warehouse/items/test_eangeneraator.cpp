// The EAN-13 generator as the user sets it up and fills missing barcodes.
#include "core/util/error.h"
#include "tests/ledger/ladumaindata/ladumaindata_fixture.h"
#include "warehouse/items/eangeneraator.h"

#include <optional>

using namespace zq::test;
using zq::util::DialogAnswer;
using zq::util::EZQError;

namespace {

// Adds nothing to the base fixture; TEST_F takes the suite name from the fixture class, so the
// subclass gives these tests a suite of their own.
class EanGeneraatorTest : public LaduMainDataTest {};

// The rows run in order against one open company, so each starts from the number the row before it
// left. That is why the second row, the same number with blanks around it, counts as unchanged.
TEST_F(EanGeneraatorTest, SetupTakesTwelveDigitsOrZeroAndWritesOnlyAChange) {
    zq::ledger::TdmLaduMainData& m = openLadu();
    m.SetEANGenerator(474000000009);
    struct Case {
        const char* typed; // nullptr: Cancel
        // Empty means the row must leave the number alone, which keeps that apart from a real
        // stored 0 in the last row.
        std::optional<qint64> stored;
        const char* error;
        bool changed;
    };
    // The length is judged on the number, not on the typed characters: 047400000010 has twelve
    // characters but is the eleven-digit 47400000010, so it is refused. The minus sign gets its
    // own message although twelve digits follow it.
    const Case cases[] = {
        {"474000000100", 474000000100, nullptr, true},
        {" 474000000100 ", 474000000100, nullptr, false}, // unchanged: nothing written
        {"047400000010", std::nullopt, "Kogupikkus peab olema 12 numbrit", false},
        {"47400000010", std::nullopt, "Kogupikkus peab olema 12 numbrit", false},
        {"4740000001000", std::nullopt, "Kogupikkus peab olema 12 numbrit", false},
        {"-474000000100", std::nullopt, "Negatiivne väärtus ei ole lubatud", false},
        {"47400000010x", std::nullopt, "ei ole korrektne täisarv", false},
        {nullptr, std::nullopt, nullptr, false},
        {"0", 0, nullptr, true}, // switches the generator off
    };
    qint64 expected = 474000000009;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed ? c.typed : "Cancel");
        // Taken before the call, because expected may move on below while the dialog must have
        // shown the old number.
        const QString current = expected > 0 ? QString::number(expected) : QString();
        if (c.typed)
            dialogs.answerInput(QString::fromUtf8(c.typed), QStringLiteral("kokku 12 numbrit"));
        else
            dialogs.cancelInput();
        try {
            EXPECT_EQ(zq::warehouse::SeadistaEANGeneraator(m), c.changed);
            // Reached only when nothing was thrown, so a row that expects an error fails here if
            // the input was accepted.
            EXPECT_EQ(c.error, nullptr);
        } catch (const EZQError& e) {
            ASSERT_NE(c.error, nullptr) << e.message().toStdString();
            EXPECT_TRUE(e.message().contains(QString::fromUtf8(c.error))) << e.message().toStdString();
        }
        if (c.stored)
            expected = *c.stored;
        EXPECT_EQ(m.GetEANGenerator(), expected);
        EXPECT_EQ(m.EANGeneratorInUse, expected > 0);
        // An assertion that stops the test, since back() on an empty list is undefined.
        ASSERT_FALSE(dialogs.Recorded().isEmpty());
        EXPECT_EQ(dialogs.Recorded().back().initialValue, current)
            << "the preset answer is the current value";
    }
    // Switched off, generating refuses before it asks.
    try {
        zq::warehouse::GenereeriEANKoodid(m, QStringLiteral("Varuna"));
        ADD_FAILURE() << "generated";
    } catch (const EZQError& e) {
        EXPECT_EQ(e.message(), QStringLiteral("Artikli EAN-koodi generaator seadistamata"));
    }
    EXPECT_EQ(dialogs.Problems(), QStringList());
}

TEST_F(EanGeneraatorTest, GenerationNamesTheFirstCodeAndCancelChangesNothing) {
    // The demo company keeps its barcodes unique and has its generator set
    // up; generating starts from there.
    ASSERT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM RDB$INDICES WHERE RDB$INDEX_NAME = "
                                   "'UNQ_ARTIKKEL_JOON_KOOD' AND RDB$UNIQUE_FLAG = 1")),
              1);
    zq::ledger::TdmLaduMainData& m = openLadu();
    ASSERT_EQ(m.GetEANGenerator(), 474000000009);
    // NULL, empty and blank barcodes all count as missing.
    const QString empty =
        QStringLiteral("SELECT COUNT(*) FROM ARTIKKEL WHERE COALESCE(TRIM(JOON_KOOD), '') = ''");
    const int missing = count(empty);
    // With no item missing a barcode, the checks on cancelling and filling below would prove
    // nothing.
    ASSERT_GE(missing, 1);
    // The first code uses the stored number plus one: 474000000010. Its weighted digit sum is 4 +
    // 3*7 + 4 + 1 = 30, so the check digit is 0 and the barcode is 4740000000100.
    dialogs.Answer(DialogAnswer::Cancel, QStringLiteral("Esimene joonkood tuleb '4740000000100'"));
    EXPECT_FALSE(zq::warehouse::GenereeriEANKoodid(m, QStringLiteral("Varuna")));
    EXPECT_EQ(count(empty), missing);
    EXPECT_EQ(m.GetEANGenerator(), 474000000009);
    dialogs.Answer(DialogAnswer::Ok, QStringLiteral("Kas alustame genereerimist?"));
    EXPECT_TRUE(zq::warehouse::GenereeriEANKoodid(m, QStringLiteral("Varuna")));
    EXPECT_EQ(count(empty), 0);
    // Each filled item uses up one number; three missing barcodes would leave the generator at
    // 474000000012.
    EXPECT_EQ(m.GetEANGenerator(), 474000000009 + missing);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM ARTIKKEL WHERE JOON_KOOD = '4740000000100'")), 1);
    // The question had Cancel as its default button.
    EXPECT_EQ(dialogs.Recorded().back().defaultAnswer, DialogAnswer::Cancel);
    // Nothing left without a barcode: the generator stays where it was.
    dialogs.Answer(DialogAnswer::Ok);
    EXPECT_TRUE(zq::warehouse::GenereeriEANKoodid(m, QStringLiteral("Varuna")));
    EXPECT_EQ(m.GetEANGenerator(), 474000000009 + missing);
    EXPECT_EQ(dialogs.Problems(), QStringList());
}

} // namespace
