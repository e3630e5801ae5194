/*
 * Checks the arithmetic and wording behind a payment: dividing one amount over several debts,
 * summing chosen documents into one payment, turning filter flags into SQL conditions, and
 * translating state and recipient codes. The checks call plain functions and compare returned
 * values, so no database or fixture is involved. The division runs from a table of cases. The
 * document tests build their input with dok() and vary a TSummeeriSisend to show when the caller's
 * own values win over the documents'.
 */
#include "posting/payments/dmmaksefail.h"
#include "posting/payments/makse_codes.h"
#include "posting/payments/makse_jaotus.h"

#include <gtest/gtest.h>

#include <vector>

namespace zq::test {
namespace {

using zq::Decimal;
using namespace zq::payments;

// Amounts are written as text and parsed, so that a value such as 33.34 is exact and does not pass
// through a binary floating-point number.
QList<Decimal> dec(const std::vector<const char*>& values) {
    QList<Decimal> list;
    for (const char* v : values)
        list.append(Decimal::fromString(QString::fromLatin1(v)));
    return list;
}

// One division: the amount, the debts that give the weights, and the expected parts in the same
// order as the debts.
struct JaotusJuhtum {
    const char* summa;
    std::vector<const char*> volad;
    std::vector<const char*> osad;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of the
// type. Without it a failing case would be printed as raw bytes.
void PrintTo(const JaotusJuhtum& c, std::ostream* os) {
    *os << c.summa;
}

class Jaotus : public ::testing::TestWithParam<JaotusJuhtum> {};

TEST_P(Jaotus, PartsAddUpToTheCent) {
    const JaotusJuhtum& c = GetParam();
    // Comparing whole lists also fixes the number of parts and their order, not just the values.
    const QList<Decimal> osad = jaotaOsad(Decimal::fromString(QString::fromLatin1(c.summa)), dec(c.volad));
    EXPECT_EQ(osad, dec(c.osad));
    // The sum is checked apart from the parts, so a table row whose own expected parts do not add
    // up fails too.
    Decimal kokku(0, 2);
    for (const Decimal& o : osad)
        kokku += o;
    EXPECT_EQ(kokku, Decimal::fromString(QString::fromLatin1(c.summa)));
}

INSTANTIATE_TEST_SUITE_P(Osad, Jaotus,
                         ::testing::Values(JaotusJuhtum{"100", {"100", "50", "50"}, {"50", "25", "25"}},
                                           JaotusJuhtum{"100", {"1", "1", "1"}, {"33.34", "33.33", "33.33"}},
                                           JaotusJuhtum{"0.02", {"1", "1", "1"}, {"0.01", "0.01", "0"}},
                                           JaotusJuhtum{"10", {"1", "2"}, {"3.33", "6.67"}},
                                           JaotusJuhtum{"-30", {"-20", "-10"}, {"-20", "-10"}},
                                           JaotusJuhtum{"-10", {"1", "2"}, {"-3.33", "-6.67"}},
                                           JaotusJuhtum{"99.99", {"0", "0"}, {"50", "49.99"}},
                                           JaotusJuhtum{"12.34", {"77"}, {"12.34"}}));

// A default QDate is invalid and stands for a document without a due date; the empty reference
// likewise means none.
TMakseDokument dok(const char* tasuda, const char* nr, QDate due = {}, const char* viide = "") {
    TMakseDokument d;
    d.tasuda = Decimal::fromString(QString::fromLatin1(tasuda));
    d.number = QString::fromLatin1(nr);
    d.tahtaeg = due;
    d.viitenumber = QString::fromLatin1(viide);
    return d;
}

TEST(SummeeriDokumendid, ExplanationFromNumbersAndUnnumberedDocuments) {
    const TSummeeriSisend sisend;
    EXPECT_EQ(summeeriDokumendid({dok("10", "1024")}, sisend).selgitus, QStringLiteral("Arve 1024"));
    // A number made of blanks counts as missing, so the last two documents end up in the "2 arvet"
    // part.
    EXPECT_EQ(summeeriDokumendid({dok("10", "1024"), dok("5", "1031"), dok("1", ""), dok("1", " ")}, sisend)
                  .selgitus,
              QStringLiteral("Arved 1024, 1031 ja veel 2 arvet"));
    EXPECT_EQ(summeeriDokumendid({dok("10", "")}, sisend).selgitus, QStringLiteral("1 arve"));
    // A repeated number is named once, and the document with nothing to pay is left out of the
    // text, which keeps the singular "Arve".
    EXPECT_EQ(summeeriDokumendid({dok("10", "7"), dok("10", "7"), dok("0", "8")}, sisend).selgitus,
              QStringLiteral("Arve 7"));
    // The negative document reduces the sum, 10.10 - 2.05 = 8.05, and the zero document still
    // counts in arv although the explanation would skip it.
    const TSummeeriTulemus r =
        summeeriDokumendid({dok("10.10", "1"), dok("-2.05", "2"), dok("0", "3")}, sisend);
    EXPECT_EQ(r.summa, Decimal::fromString(u"8.05"));
    EXPECT_EQ(r.arv, 3);
}

TEST(SummeeriDokumendid, ReferenceIsCommonOnlyWhenAllDocumentsShareIt) {
    TSummeeriSisend sisend;
    EXPECT_EQ(summeeriDokumendid({dok("1", "1", {}, "123"), dok("1", "2", {}, "123")}, sisend).viitenumber,
              QStringLiteral("123"));
    // Different references leave none. An empty and a null QString compare equal, so this accepts
    // either.
    EXPECT_EQ(summeeriDokumendid({dok("1", "1", {}, "123"), dok("1", "2", {}, "456")}, sisend).viitenumber,
              QString());
    // A reference typed by the user is never replaced.
    sisend.viitenumber = QStringLiteral("999");
    sisend.viiteAllikas = int(TViiteAllikas::Kasitsi);
    EXPECT_EQ(summeeriDokumendid({dok("1", "1", {}, "123")}, sisend).viitenumber, QStringLiteral("999"));
    // One handed in with the payment stays when a document carries it.
    sisend.viitenumber = QStringLiteral("456");
    // The documents disagree here as well, but the second one carries 456, so the given reference
    // survives where the case above without one came out empty.
    sisend.viiteAllikas = int(TViiteAllikas::Antud);
    EXPECT_EQ(summeeriDokumendid({dok("1", "1", {}, "123"), dok("1", "2", {}, "456")}, sisend).viitenumber,
              QStringLiteral("456"));
}

TEST(SummeeriDokumendid, DueDateAndDerivedValueDate) {
    TSummeeriSisend sisend;
    sisend.tuletaVaartusPaev = true;
    sisend.makseKuupaev = QDate(2027, 3, 10);
    const QDate m15(2027, 3, 15), m20(2027, 3, 20), m5(2027, 3, 5);
    // The document of -5 is due first, on the 5th, yet does not set the due date; the earliest
    // date among the positive ones, the 15th, does. It lies after the payment date of the 10th, so
    // it becomes the value date too.
    TSummeeriTulemus r =
        summeeriDokumendid({dok("1", "1", m20), dok("1", "2", m15), dok("-5", "3", m5)}, sisend);
    EXPECT_EQ(r.tahtaeg, m15);
    EXPECT_EQ(r.vaartusPaev, m15);
    // Now a positive document is due on the 5th, before the payment date. The due date is reported
    // as it is, while the value date is held at the payment date.
    r = summeeriDokumendid({dok("1", "1", m20), dok("1", "2", m5)}, sisend);
    EXPECT_EQ(r.tahtaeg, m5);
    EXPECT_EQ(r.vaartusPaev, sisend.makseKuupaev);
}

TEST(MakseFilter, StateConditionOnlyWhenAFlagIsOff) {
    TMakseFilter f;
    EXPECT_EQ(makseFiltriTingimused(f).grupid, QString());
    EXPECT_EQ(makseFiltriTingimused(f).maksed, QString());
    f.naitaMaksmata = false;
    // State 0 is the one missing from the list, as naitaMaksmata is the only flag off.
    EXPECT_EQ(makseFiltriTingimused(f).grupid, QStringLiteral("MAKSED_EXP.MAKSE_SEISUND in (2, 1, -1, -2)"));
    f.partId = 7;
    f.alates = QDate(2027, 1, 1);
    const TMakseFiltriTingimused t = makseFiltriTingimused(f);
    EXPECT_TRUE(
        t.maksed.startsWith(QStringLiteral("MAKSED_EXP.PART_ID=7 and coalesce(MAKSED_EXP.VAARTUSPAEV, "
                                           "MAKSED_EXP.MAKSETAHTAEG)")));
    // The group condition is the payment condition with the state test added at its end; the
    // payment condition itself carries no states.
    EXPECT_TRUE(t.grupid.startsWith(t.maksed + QStringLiteral(" and MAKSED_EXP.MAKSE_SEISUND in")));
    TMakseFilter none;
    none.naitaTehtud = none.naitaToos = none.naitaMaksmata = none.naitaOotel = none.naitaEiMaksa = false;
    // With no state left to show, the condition is one that matches no row, rather than an empty
    // "in ()" list, which is not valid SQL.
    EXPECT_EQ(makseFiltriTingimused(none).grupid, QStringLiteral("1=0"));
}

TEST(MakseKoodid, StateAndRecipientTexts) {
    EXPECT_EQ(GetMakseSeisundNimi(0), QStringLiteral("Maksmata"));
    EXPECT_EQ(GetMakseSeisundNimi(1), QStringLiteral("Makse töös"));
    EXPECT_EQ(GetMakseSeisundNimi(2), QStringLiteral("Makse teostatud"));
    EXPECT_EQ(GetMakseSeisundNimi(-1), QStringLiteral("OTSUS TEGEMATA"));
    EXPECT_EQ(GetMakseSeisundNimi(-2), QStringLiteral("Ei kuulu maksmisele"));
    // A state without a name is shown as its number.
    EXPECT_EQ(GetMakseSeisundNimi(7), QStringLiteral("7"));
    EXPECT_EQ(saajaTyypTekstist(QStringLiteral(" Töötaja ")), 2);
    EXPECT_EQ(saajaTyypTekstist(QStringLiteral("(määramata)")), 0);
    EXPECT_EQ(saajaTyypTekstist(QString()), 0);
    // An unknown text gives no value at all, which keeps it apart from 0, the answer for an empty
    // or undetermined type.
    EXPECT_EQ(saajaTyypTekstist(QStringLiteral("Keegi")), std::nullopt);
    EXPECT_EQ(saajaTyybiNimi(3), QStringLiteral("Muu"));
    EXPECT_EQ(saajaTyybiNimi(0), QStringLiteral("(määramata)"));
}

} // namespace
} // namespace zq::test
