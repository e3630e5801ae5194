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

QString pageListing(const PreparedReport& pages) {
    QString out;
    for (int i = 0; i < pages.pageCount(); ++i)
        out += dumpPage(*pages.page(i), pages.totalPages());
    return out + QStringLiteral("fonts\n") + dumpFonts(pages.fonts());
}

void expectGolden(const QString& file, const QString& actual) {
    const QString path = goldenDir() + u'/' + file;
    if (qEnvironmentVariableIsSet("ZQ_UPDATE_GOLDEN")) {
        writeTextFile(path, actual);
        return;
    }
    const QString expected = readTextFile(path);
    EXPECT_EQ(expected.toStdString(), actual.toStdString()) << "golden file " << path.toStdString();
}

class GoldenReport : public ::testing::TestWithParam<const char*> {};

TEST_P(GoldenReport, PagesAndPdfTextMatch) {
    const QString name = QString::fromLatin1(GetParam());
    LoadedReport loaded = loadReport(goldenDir() + u'/' + name + QStringLiteral(".json"));
    std::shared_ptr<PreparedReport> pages = loaded.report->prepare();
    expectGolden(name + QStringLiteral(".pages"), pageListing(*pages));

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
