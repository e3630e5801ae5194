// Fields in character cells: alignment, cutting, overlap, running totals.

#include "tests/ui/txreport/report_kit.h"

#include "core/db/displayformat.h"
#include "core/util/error.h"

#include <gtest/gtest.h>

using namespace zq::txreport;
using zq::test::TxReportKit;

// A text too long for its field loses its front under right alignment, so ABCDEFG in 5 cells
// prints CDEFG, and its end under left alignment. When centring leaves an odd number of spare
// cells, the extra blank goes to the left: AB in 5 has three spare cells, two before the text and
// one after.
TEST(TXFields, AlignmentFillsAndCutsToTheWidth) {
    struct Case {
        const char* text;
        int width;
        TTXAlignment alignment;
        const char* expected;
    };
    const Case cases[] = {
        {"ABCDEFG", 5, TTXAlignment::taLeftJustify, "ABCDE"},
        {"ABCDEFG", 5, TTXAlignment::taRightJustify, "CDEFG"},
        {"ABCDEFG", 5, TTXAlignment::taCenter, "ABCDE"},   // two too long: the last two go
        {"ABCDEFGHI", 5, TTXAlignment::taCenter, "BCDEF"}, // four too long: one at the front
        {"AB", 5, TTXAlignment::taCenter, "  AB "},
        {"ABC", 5, TTXAlignment::taCenter, " ABC "},
        {"AB", 5, TTXAlignment::taLeftJustify, "AB   "},
        {"AB", 5, TTXAlignment::taRightJustify, "   AB"},
        {"", 3, TTXAlignment::taCenter, "   "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.text) + " in " + std::to_string(c.width));
        TTXRBand band;
        // add takes the column, row and width in character cells and returns a reference to the
        // new field, which is set up after it stands in the band.
        auto& label = band.add<TTXLabel>(0, 0, c.width);
        label.Caption = c.text;
        label.Alignment = c.alignment;
        EXPECT_EQ(label.GetPadedPrintText(), c.expected);
    }
}

// GiveStrings paints the fields in the order they were added, each over its full width with its
// padding. In the case past the line's end, BB in a 3-cell field at column 3 replaces the fourth A
// and its padding makes the line six cells long, hence the blank at the end of the expected text.
TEST(TXFields, ARowIsBuiltFromItsFieldsInOrder) {
    struct Field {
        int col, row, width;
        const char* text;
        bool hidden;
    };
    struct Case {
        const char* name;
        int rows;
        int colsPerPage;
        std::vector<Field> fields;
        QStringList expected;
    };
    const Case cases[] = {
        {"a later field overwrites, text right of it stays",
         1,
         80,
         {{0, 0, 10, "AAAAAAAAAA", false}, {5, 0, 3, "BBB", false}},
         {"AAAAABBBAA"}},
        {"a gap is filled with blanks", 1, 80, {{2, 0, 2, "X", false}, {6, 0, 1, "Y", false}}, {"  X   Y"}},
        {"a field reaching past the line's end",
         1,
         80,
         {{0, 0, 4, "AAAA", false}, {3, 0, 3, "BB", false}},
         {"AAABB "}},
        {"a row without fields is empty", 2, 80, {{0, 1, 2, "X", false}}, {"", "X "}},
        {"a field below the band never prints", 1, 80, {{0, 1, 2, "X", false}}, {""}},
        {"hidden fields do not print", 1, 80, {{0, 0, 3, "ABC", true}, {4, 0, 1, "D", false}}, {"    D"}},
        {"the line is cut to the page",
         1,
         20,
         {{0, 0, 25, "1234567890123456789012345", false}},
         {"12345678901234567890"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TTXRBand band;
        // The row count alone decides how many lines come out: a field in row 1 of a one-row band
        // is dropped and does not add a line.
        band.SetRowCount(c.rows);
        band.ColsPerPage = c.colsPerPage;
        for (const Field& f : c.fields) {
            auto& l = band.add<TTXLabel>(f.col, f.row, f.width);
            l.Caption = f.text;
            l.Hidden = f.hidden;
        }
        // The list starts with a foreign line to prove that GiveStrings replaces its content and
        // does not append to it.
        QStringList lines{"old"};
        band.GiveStrings(lines);
        EXPECT_EQ(lines, c.expected);
    }
}

// The header over a column reads the field's caption as the grids show it:
// its own label, else its column written out; also before the data opens,
// and for a name no field has.
TEST(TXFields, ACaptionFieldPrintsTheCaptionNotTheColumnName) {
    TxReportKit kit({{"A", "Pliiats", 5}});
    // Just this field gets a label of its own. GRUPP has to fall back on its name, and KANDE_NR is
    // no field of the dataset at all, yet its name is still written out as Kande nr.
    kit.data.fieldByName(QStringLiteral("SUMMA")).setDisplayLabel(QStringLiteral("Summa kokku"));
    TTXRBand* header = kit.band(QStringLiteral("Pais"), {"^GRUPP", "^SUMMA", "^KANDE_NR", "=NIMI"});
    QStringList lines;
    header->GiveStrings(lines);
    // Labels are padded to their 20 cells, so the blanks must go before the texts are compared.
    for (QString& l : lines)
        l = l.trimmed();
    EXPECT_EQ(lines, (QStringList{QStringLiteral("Grupp"), QStringLiteral("Summa kokku"),
                                  QStringLiteral("Kande nr"), QStringLiteral("Pliiats")}));
    kit.data.close();
    // The list is refilled from the start, so indexes 1 and 3 are again the SUMMA caption and the
    // NIMI value.
    header->GiveStrings(lines);
    EXPECT_EQ(lines.at(1).trimmed(), QStringLiteral("Summa kokku")) << "the dataset closed";
    EXPECT_EQ(lines.at(3).trimmed(), QString()) << "a data field has no value then";
}

// A field's place is kept as pixel geometry, and its column is worked out from that and the cell
// width TXWUnit.
TEST(TXFields, CellsAreReadFromPixels) {
    TTXRBand band;
    auto& l = band.add<TTXLabel>(3, 0, 7);
    // With a unit of 0 the next comparison would hold as 0 = 0 and prove nothing.
    ASSERT_GT(l.TXWUnit(), 0);
    EXPECT_EQ(l.geometry.left(), 3 * l.TXWUnit());
    // With a unit of u pixels the left edge moves from 3u to 4u - 1, the last pixel before column
    // 4.
    l.geometry.moveLeft(l.geometry.left() + l.TXWUnit() - 1); // inside the same cell
    EXPECT_EQ(l.ColStart(), 3);
    l.SetRowCount(4); // a field stays one row high
    EXPECT_EQ(l.RowCount(), 1);
    // The hook changes the text before it is padded: x becomes [x], and four blanks then fill the
    // 7 cells.
    l.OnGetText = [](TTXCustomLabel&, QString& text) { text = "[" + text + "]"; };
    l.Caption = "x";
    EXPECT_EQ(l.GetPadedPrintText(), "[x]    ");
}

// A total is fed when its calc band is made and cleared once its reset band has been made. Both
// links are plain band pointers, so the label can stand in the footer while it counts the detail
// band.
TEST(TXRunningTotals, AccumulateAndReset) {
    struct Case {
        const char* name;
        TTXCalcOperation op;
        std::vector<int> values;
        bool suppressed; // BeforePrint of the accumulating band clears DoPrint
        bool printedOnly;
        const char* expected;
    };
    // Integer averages round a half to the even neighbour: (2 + 3) / 2 = 2.5 gives 2, but (3 + 4)
    // / 2 = 3.5 gives 4. A total that took in no value prints an empty text, not 0, as the last
    // case shows.
    const Case cases[] = {
        {"sum", TTXCalcOperation::txSum, {5, 3, 7}, false, false, "15"},
        {"minimum", TTXCalcOperation::txMin, {5, 3, 7}, false, false, "3"},
        {"maximum", TTXCalcOperation::txMax, {5, 3, 7}, false, false, "7"},
        {"count", TTXCalcOperation::txCount, {5, 3, 7}, false, false, "3"},
        {"average of nothing", TTXCalcOperation::txAve, {}, false, false, ""},
        {"integer average 2.5 to even", TTXCalcOperation::txAve, {2, 3}, false, false, "2"},
        {"integer average 3.5 to even", TTXCalcOperation::txAve, {3, 4}, false, false, "4"},
        {"a suppressed band still adds", TTXCalcOperation::txSum, {5, 3}, true, false, "8"},
        {"unless printed only", TTXCalcOperation::txSum, {5, 3}, true, true, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TxReportKit kit;
        for (int v : c.values) {
            kit.data.append();
            kit.data.setValue("SUMMA", v);
            kit.data.post();
        }
        TTXRBand detail;
        TTXRBand footer;
        // The flag is passed by reference, so clearing it here suppresses the band while MakeBand
        // still runs for the record.
        detail.BeforePrint = [&](TTXRBand&, bool& doPrint) { doPrint = !c.suppressed; };
        auto& total = footer.add<TTXCalcLabel>(0, 0, 6);
        total.SetDataSource(&kit.source);
        total.FieldName = "SUMMA";
        total.CalcOperation = c.op;
        total.CalcPrintedOnly = c.printedOnly;
        total.SetCalcBand(&detail);
        total.SetResetBand(&footer);
        TTXReport report("R");
        // The total reads the dataset's current record, so the band must be made once at each
        // position. With no records the body never runs and the average stays empty.
        for (kit.data.first(); !kit.data.eof(); kit.data.next()) {
            QStringList lines;
            report.MakeBand(lines, &detail);
        }
        // This has to be read before the footer is made, because making the footer clears the
        // total.
        EXPECT_EQ(total.GetPrintText(), c.expected);
        QStringList lines;
        report.MakeBand(lines, &footer); // printing the reset band starts again
        EXPECT_EQ(total.GetPrintText(), "");
        EXPECT_EQ(total.Count(), 0);
    }
}

TEST(TXRunningTotals, FormatsAndUnsupportedTypes) {
    TxReportKit kit({{"A", "x", 1234}});
    kit.data.first();
    TTXRBand detail;
    // This label stands in no band; the link to its calc band is enough for it to accumulate.
    TTXCalcLabel total;
    total.SetDataSource(&kit.source);
    total.FieldName = "SUMMA";
    total.SetCalcBand(&detail);
    total.FormatString = "#,##0.00";
    // Finishing the band by hand adds the current record's 1234 without a report having to make
    // it.
    detail.DoAfterPrint(true);
    EXPECT_EQ(total.GetPrintText(), zq::db::formatNumber("#,##0.00", 1234.0));
    EXPECT_EQ(total.AsInteger(), 1234);
    // The new name is accepted as it is; the text type of NIMI is refused when the total is asked
    // for its text.
    total.FieldName = "NIMI";
    EXPECT_THROW(total.GetPrintText(), zq::util::EZQError);
    // A band destroyed first leaves no link behind.
    {
        // The band dies at the end of this block, and the label must then hold null and not a
        // pointer to a destroyed band.
        TTXRBand gone;
        total.SetResetBand(&gone);
    }
    EXPECT_EQ(total.ResetBand(), nullptr);
}
