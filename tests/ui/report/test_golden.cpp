// Golden tests: a report definition and its data (golden/<case>.json and
// CSV files) against the expected page model (golden/<case>.pages) and the
// text pdftotext finds in the PDF (golden/<case>.pdftext). Run with
// ZQ_UPDATE_GOLDEN=1 to rewrite the expected files after a deliberate change.
#include "report_loader.h"

#include "ui/report/outputs.h"
#include "ui/report/pdffilter.h"
#include "ui/report/prepared.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace zq::report;

namespace {

void expectGolden(const QString& file, const QString& actual) {
    zq::test::expectGolden(goldenDir() + u'/' + file, actual);
}

class GoldenReport : public ::testing::TestWithParam<const char*> {};

TEST_P(GoldenReport, PagesAndPdfTextMatch) {
    const QString name = QString::fromLatin1(GetParam());
    LoadedReport loaded = loadReport(goldenDir() + u'/' + name + QStringLiteral(".json"));
    std::shared_ptr<PreparedReport> pages = loaded.report->prepare();
    expectGolden(name + QStringLiteral(".pages"), zq::test::pageListing(*pages));

    QTemporaryDir dir;
    const QString prepared = dir.filePath(QStringLiteral("prepared.pdf"));
    TMyQrPdfExportFilter(prepared).Export(*pages);
    const QString text = pdfText(prepared);
    expectGolden(name + QStringLiteral(".pdftext"), text);
    EXPECT_EQ(pdfPageCount(prepared), pages->pageCount());

    // Streaming straight from the report (counting the pages first when
    // they are printed) gives the same document.
    const QString streamed = dir.filePath(QStringLiteral("streamed.pdf"));
    TMyQrPdfExportFilter(streamed).Export(*loaded.report);
    EXPECT_EQ(pdfText(streamed).toStdString(), text.toStdString());
}

INSTANTIATE_TEST_SUITE_P(Cases, GoldenReport,
                         ::testing::Values("list_basic", "groups", "ledger", "stretch", "estonian_shapes"));

} // namespace
