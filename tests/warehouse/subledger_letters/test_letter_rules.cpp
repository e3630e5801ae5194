// The rules a letter's windows and output share: the output file's name,
// the texts and print form in the partner's language.
#include "core/util/error.h"
#include "warehouse/subledger_letters/dmlresmeeldetuletused.h"
#include "warehouse/subledger_letters/reminderletters.h"

#include <gtest/gtest.h>

namespace zq::test {
namespace {

using namespace zq::warehouse;

// Blanks around the type are dropped, its first character comes out upper case and the rest lower,
// so "kiri2   " with id 1204 gives "Kiri2-1204.pdf". The hyphen in "MK-7" starts no new capital,
// and the extension is lower-cased too.
TEST(LetterRules, FileNamesTrimTheTypeAndChangeItsCase) {
    const struct {
        const char* liik;
        int id;
        const char* ext;
        const char* name;
    } cases[] = {
        {"KIRI1", 57, ".pdf", "Kiri1-57.pdf"},
        {"kiri2   ", 1204, ".pdf", "Kiri2-1204.pdf"},
        {"MK-7", 3, ".pdf", "Mk-7-3.pdf"},
        {"  ÕIGUS", 8, ".PDF", "Õigus-8.pdf"},
    };
    // The table's bytes are UTF-8; read one byte per character, the Õ of "ÕIGUS" would become two
    // characters and the case rule would meet half a letter.
    for (const auto& c : cases)
        EXPECT_EQ(lResMkFailiNimi(QString::fromUtf8(c.liik), c.id, QString::fromLatin1(c.ext)),
                  QString::fromUtf8(c.name))
            << c.liik;
}

// The search runs down from the partner's language: 2 tries t3, t2, then t1, while 1 tries t2,
// then t1 and never looks at t3. A text of blanks counts as empty, which is why language 1 with "
// " and "Third" gives "Põhi".
TEST(LetterRules, TextsFallBackFromTheThirdLanguageToTheSecondAndTheMain) {
    const struct {
        int keel;
        const char *t1, *t2, *t3, *expected;
    } cases[] = {
        {0, "Põhi", "Second", "Third", "Põhi"},
        {1, "Põhi", "Second", "Third", "Second"},
        {2, "Põhi", "Second", "Third", "Third"},
        {2, "Põhi", "Second", "  ", "Second"},
        {2, "Põhi", "", "", "Põhi"},
        {1, "Põhi", " ", "Third", "Põhi"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(partnerKeeleTekst(c.keel, QString::fromUtf8(c.t1), QString::fromUtf8(c.t2),
                                    QString::fromUtf8(c.t3)),
                  QString::fromUtf8(c.expected))
            << c.keel << c.t2 << c.t3;
}

// An id of 0 means there is no form for that language. The oma flag must come from the same
// position as the chosen id: language 2 with ids 11, 12, 0 takes 12, and the omad value 2 beside
// it makes oma true, where a 1 gives false.
TEST(LetterRules, ThePrintFormFallsBackByLanguage) {
    const struct {
        int keel;
        int ids[3];
        int omad[3];
        int id;
        bool oma;
    } cases[] = {
        // Language 2 without a third form takes the second.
        {2, {11, 12, 0}, {1, 2, 0}, 12, true},
        {2, {11, 12, 13}, {1, 2, 1}, 13, false},
        // Language 1 without a second form takes the main one.
        {1, {11, 0, 13}, {2, 0, 1}, 11, true},
        {0, {11, 12, 13}, {1, 2, 2}, 11, false},
        // No form at all: nothing to print ("Trükivorm määramata").
        {2, {0, 0, 0}, {0, 0, 0}, 0, false},
    };
    for (const auto& c : cases) {
        const TMkTrykivorm v = chooseMkTrykivorm(c.keel, c.ids, c.omad);
        EXPECT_EQ(v.id, c.id) << c.keel;
        EXPECT_EQ(v.oma, c.oma) << c.keel;
    }
}

// The blank at the end of "ARVE " does not double the space before the number, and the date
// follows after a comma as dd.MM.yyyy.
TEST(LetterRules, TheFeeInvoiceShowsItsNumberOrItsBareId) {
    EXPECT_EQ(kuluarveTekst(1512, QStringLiteral("ARVE "), 1512, QDate(2021, 5, 3)),
              QStringLiteral("ARVE 1512, 03.05.2021"));
    // With name, number and date null, the id stands alone without a stray comma or space.
    EXPECT_EQ(kuluarveTekst(77, QVariant(), QVariant(), QVariant()), QStringLiteral("77"));
    EXPECT_EQ(kuluarveTekst(QVariant(), QVariant(), QVariant(), QVariant()), QString());
}

// The generation's parameters as typed: the first refusal in the dialog's
// order is the message shown.
TEST(LetterRules, GenerationParametersAreCheckedInOrder) {
    // A fixed day keeps the date limit exact whenever the test runs: 31.03.2026 equals it and is
    // accepted, 01.04.2026 is one day later and is refused.
    const QDate today(2026, 3, 31);
    // A refused row has one bad field and valid or blank ones around it, so the message identifies
    // the check that fired. Blank days, invoice count and invoice sum are accepted; a blank date
    // or balance threshold is not.
    const struct {
        const char *kuup, *paevi, *saldo, *arveid, *arveSaldo;
        const char* error; // null: accepted
    } cases[] = {
        {"31.03.2026", "", "1 234,50", "", "", nullptr},
        {"01.04.2026", "", "10", "", "", "Probleemisaldode arvutuse kuupäev ei saa olla suurem tänasest"},
        {"  ", "", "10", "", "", "Probleemisaldode arvutuse kuupäev on kohustuslik"},
        {"31.02.2026", "", "10", "", "", "31.02.2026 ei ole sobiv kuupäev"},
        {"30.03.2026", "0", "10", "", "", "Päevade arv ei saa olla negatiivne ega null"},
        {"30.03.2026", "30", "", "", "", "Saldolävi on kohustuslik"},
        {"30.03.2026", "30", "0,00", "", "", "Saldolävi peab olema suurem nullist"},
        {"30.03.2026", "30", "5", "-1", "", "Võlas olevate arvete arvu lävi ei saa olla negatiivne ega null"},
        {"30.03.2026", "30", "5", "3", "1234.50", nullptr},
    };
    for (const auto& c : cases) {
        try {
            const TMkGenParams p = checkMkGenParams(QString::fromUtf8(c.kuup), QString::fromUtf8(c.paevi),
                                                    QString::fromUtf8(c.saldo), QString::fromUtf8(c.arveid),
                                                    QString::fromUtf8(c.arveSaldo), today);
            // This point is reached only if nothing was thrown, so a row that names an error fails
            // here instead of passing unnoticed.
            EXPECT_EQ(c.error, nullptr) << c.kuup << " " << c.saldo;
            // A space between thousands and a decimal comma are read as typed, and the value keeps
            // its two decimals; the last row shows that a decimal point works as well.
            if (QByteArray(c.saldo) == "1 234,50") {
                EXPECT_EQ(p.saldoLavi.toString(), QStringLiteral("1234.50"));
            }
            if (QByteArray(c.arveSaldo) == "1234.50") {
                EXPECT_EQ(p.arveSaldoLavi.toString(), QStringLiteral("1234.50"));
                EXPECT_EQ(p.paevi, 30);
                EXPECT_EQ(p.arveidLavi, 3);
            }
        } catch (const zq::util::EZQError& e) {
            ASSERT_NE(c.error, nullptr) << e.message().toStdString();
            EXPECT_EQ(e.message(), QString::fromUtf8(c.error));
        }
    }
}

} // namespace
} // namespace zq::test
