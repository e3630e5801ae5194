#pragma once

// Helpers of the print-layout report tests: golden page listings beside the
// tests (golden/qrbaas_*.pages, *.pdftext; ZQ_UPDATE_GOLDEN=1 rewrites them
// after a deliberate change), the text pdftotext finds in a PDF, and pixel
// positions of elements.

#include "tests/support/golden.h"
#include "ui/report/page.h"
#include "ui/report/pdffilter.h"
#include "ui/report/prepared.h"
#include "ui/report/units.h"

#include <QDateTime>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>

namespace zq::qrtest {

inline QString goldenPath(const QString& file) {
    return qEnvironmentVariable("ZQ_SOURCE_DIR") + QStringLiteral("/tests/ui/framework/golden/") + file;
}

// The print time changes with every run: listings show it as <aeg>.
inline QString maskPrintTime(QString text) {
    static const QRegularExpression time(QStringLiteral("\\d\\d\\.\\d\\d\\.\\d{4} \\d\\d:\\d\\d:\\d\\d"));
    return text.replace(time, QStringLiteral("<aeg>"));
}

inline QString pageListing(const zq::report::PreparedReport& pages) {
    return maskPrintTime(zq::test::pageListing(pages));
}

inline void expectGolden(const QString& file, const QString& actual) {
    zq::test::expectGolden(goldenPath(file), actual);
}

using zq::test::pdfText;

// The pages written to a PDF and read back as text (print time masked).
inline QString pdfTextOf(zq::report::PreparedReport& pages) {
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("report.pdf"));
    zq::report::TMyQrPdfExportFilter(file).Export(pages);
    return maskPrintTime(pdfText(file));
}

// A length of the model in whole pixels at 96 dpi (as the layouts give them).
inline int px(double mm) {
    return int(std::lround(zq::report::fromMm(mm, zq::report::Unit::Pixel)));
}

inline QStringList texts(const zq::report::PreparedReport& pages, int index) {
    return pages.page(index)->texts(pages.totalPages());
}

} // namespace zq::qrtest
