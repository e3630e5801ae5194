// Bands placed on pages: page headers and footers, report footers, groups,
// the endless page and forced page breaks.

#include "tests/ui/txreport/report_kit.h"

#include "core/txprinter/txprinter.h"
#include "core/util/error.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace zq::txreport;
using zq::test::TxReportKit;

namespace {

// The build function gets the group list as well as the kit, because the kit owns bands but not
// groups, and the groups must outlive the call.
struct PaginationCase {
    const char* name;
    std::function<void(TxReportKit&, std::vector<std::unique_ptr<TTXGroup>>&)> build;
    QStringList expected;
};

class Pagination : public ::testing::TestWithParam<PaginationCase> {};

// Sets up one-row bands. With three records a 10-line page holds header, details and footer in
// five lines, leaving five blanks above the footer; 0 lines means an endless page without blanks.
void pageBands(TxReportKit& kit, int lines) {
    kit.report.SetLinesPerPage(lines);
    kit.report.SetPageHeader(kit.band("PH", {"PH"}));
    kit.report.SetPageFooter(kit.band("PF", {"PF"}));
    kit.report.SetDetailBand(kit.band("D", {"=NIMI"}));
}

// The detail band must be set before this is called, since the record counter is linked to
// whichever band the report has at that moment.
TTXGroup& groupOn(TxReportKit& kit, std::vector<std::unique_ptr<TTXGroup>>& groups) {
    // Each group lives on the heap, so the returned reference stays valid when the list grows.
    groups.push_back(std::make_unique<TTXGroup>("G"));
    TTXGroup& g = *groups.back();
    g.SetMaster(&kit.report);
    g.SetDataSource(&kit.source);
    g.FieldName = "GRUPP";
    g.SetGroupHeader(kit.band("GH", {"=GRUPP"}));
    TTXRBand* footer = kit.band("GF", {"F"});
    // The counter overlaps the label F, which is 20 cells wide. Being added later it overwrites
    // from column 2, and the label's padding in column 1 gives the blank in "F 2".
    auto& count = footer->add<TTXCalcLabel>(2, 0, 3);
    count.SetDataSource(&kit.source);
    count.FieldName = "SUMMA";
    count.CalcOperation = TTXCalcOperation::txCount;
    count.SetCalcBand(kit.report.DetailBand());
    // The counter starts again after each footer, so group A prints 2 and group B prints 1, not 3.
    count.SetResetBand(footer);
    g.SetGroupFooter(footer);
    return g;
}

const PaginationCase kCases[] = {
    {"a 10-line page",
     [](TxReportKit& kit, auto&) { pageBands(kit, 10); },
     {"PH", "a1", "a2", "b1", "", "", "", "", "", "PF"}},
    {"the report footer after the last line",
     [](TxReportKit& kit, auto&) {
         pageBands(kit, 10);
         kit.report.SetReportFooter(kit.band("RF", {"RF1", "RF2"}));
     },
     {"PH", "a1", "a2", "b1", "RF1", "RF2", "", "", "", "PF"}},
    {"FooterOnBottom",
     [](TxReportKit& kit, auto&) {
         pageBands(kit, 10);
         kit.report.SetReportFooter(kit.band("RF", {"RF1", "RF2"}));
         kit.report.SetFooterOnBottom(true);
     },
     {"PH", "a1", "a2", "b1", "", "", "", "RF1", "RF2", "PF"}},
    {"groups A, A, B",
     [](TxReportKit& kit, auto& groups) {
         kit.report.SetDetailBand(kit.band("D", {"=NIMI"}));
         groupOn(kit, groups);
     },
     {"A", "a1", "a2", "F 2", "B", "b1", "F 1"}},
    {"a group on the first letter",
     [](TxReportKit& kit, auto& groups) {
         kit.report.SetDetailBand(kit.band("D", {"=NIMI"}));
         TTXGroup& g = groupOn(kit, groups);
         // This replaces GRUPP as the field to group on, while the header band still prints GRUPP.
         // The hook cuts a1 and a2 to the same letter, so no break falls between them.
         g.FieldName = "NIMI";
         g.OnNewData = [](TTXGroup&, QString& v) { v = v.left(1); };
     },
     {"A", "a1", "a2", "F 2", "B", "b1", "F 1"}},
    {"LinesPerPage 0 adds no empty lines",
     [](TxReportKit& kit, auto&) { pageBands(kit, 0); },
     {"PH", "a1", "a2", "b1", "PF"}},
    {"ForceNewPage on the endless page",
     [](TxReportKit& kit, auto&) {
         pageBands(kit, 0);
         kit.report.SetPageHeader(kit.band("PH", {"#page"}));
         // The first record must not leave an empty page before it: page 1 already holds a1.
         kit.report.DetailBand()->ForceNewPage = true;
     },
     {"1", "a1", "PF", "2", "a2", "PF", "3", "b1", "PF"}},
    {"a group header that repeats on a continued page",
     [](TxReportKit& kit, auto& groups) {
         // Four lines leave room for the group header and one record, so a2 continues on a second
         // page where A is printed again.
         pageBands(kit, 4);
         TTXGroup& g = groupOn(kit, groups);
         // With its footer the group would need a fifth line.
         g.SetGroupFooter(nullptr);
         g.RepeateHeader = true;
     },
     {"PH", "A", "a1", "PF", "PH", "A", "a2", "PF", "PH", "B", "b1", "PF"}},
    {"a report without records prints its bands",
     [](TxReportKit& kit, auto&) {
         pageBands(kit, 0);
         kit.report.SetDataSource(nullptr);
         kit.report.SetReportHeader(kit.band("RH", {"RH"}));
     },
     {"PH", "RH", "PF"}},
};

} // namespace

// The groups are declared after the kit and so are destroyed first, while the report and bands
// they point to still exist.
TEST_P(Pagination, Lines) {
    const PaginationCase& c = GetParam();
    TxReportKit kit({{"A", "a1", 1}, {"A", "a2", 2}, {"B", "b1", 3}});
    std::vector<std::unique_ptr<TTXGroup>> groups;
    c.build(kit, groups);
    EXPECT_EQ(kit.prepare(), c.expected);
}

INSTANTIATE_TEST_SUITE_P(TXReport, Pagination, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<PaginationCase>& param) {
                             std::string n = param.param.name;
                             // GoogleTest accepts only letters, digits and underscores here, and
                             // names must stay distinct after the change: "groups A, A, B" becomes
                             // groups_A__A__B.
                             for (char& ch : n)
                                 if (!std::isalnum(uchar(ch)))
                                     ch = '_';
                             return n;
                         });

// Header and footer leave one line of the three, so a three-row detail fits on no page, however
// many are started. The message names the band by its role in the report, not by its own name D.
TEST(TXReport, ABandTallerThanThePageIsAnError) {
    TxReportKit kit({{"A", "a1", 1}});
    pageBands(kit, 3);
    kit.report.SetDetailBand(kit.band("D", {"1", "2", "3"}));
    try {
        kit.report.Prepare();
        FAIL() << "prepared";
    } catch (const zq::util::EZQError& e) {
        EXPECT_EQ(e.message(), "ERROR: TXReport1>DetailBand: InsertLines failed");
    }
}

TEST(TXReport, PrintsThroughItsPrinter) {
    TxReportKit kit({{"A", "a1", 1}});
    pageBands(kit, 0);
    EXPECT_THROW(kit.report.Print(), zq::util::EZQError); // "Missing Printer property for TXReport1"
    QTemporaryDir dir;
    const QString port = dir.filePath("lp0");
    QFile(port).open(QIODevice::WriteOnly);
    zq::txprinter::TTXPrinter printer("TXPrinter1", "fm", dir.filePath("txtprn.ini"));
    printer.SetPortName(port);
    // Two columns are just enough for the two-letter texts of this report.
    printer.SetColsPerPage(2); // handed to the report and its bands
    kit.report.SetPrinter(&printer);
    EXPECT_EQ(kit.report.ColsPerPage(), 2);
    kit.report.Print();
    EXPECT_FALSE(kit.report.Prepared());
    QFile out(port);
    out.open(QIODevice::ReadOnly);
    // Each line is followed by CR, LF and a zero byte, five bytes in all. The length 15 is given
    // because the text would otherwise end at the first zero.
    EXPECT_EQ(out.readAll(), QByteArray("PH\r\n\0a1\r\n\0PF\r\n\0", 15));

    // Prepared before: printed as prepared and left so.
    kit.report.Prepare();
    // Preparing again would replace this line, so its survival shows that Print used the prepared
    // lines.
    kit.report.ReportStrings = QStringList{"X"};
    kit.report.Print();
    EXPECT_TRUE(kit.report.Prepared());
    EXPECT_EQ(kit.report.ReportStrings, QStringList{"X"});
}
