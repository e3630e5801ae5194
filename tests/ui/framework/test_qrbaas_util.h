#pragma once

// Helpers of the print-layout report tests: golden page listings beside the
// tests (golden/qrbaas_*.pages, *.pdftext; ZQ_UPDATE_GOLDEN=1 rewrites them
// after a deliberate change), the text pdftotext finds in a PDF, and pixel
// positions of elements.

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
    QString out;
    for (int i = 0; i < pages.pageCount(); ++i)
        out += zq::report::dumpPage(*pages.page(i), pages.totalPages());
    return maskPrintTime(out + QStringLiteral("fonts\n") + zq::report::dumpFonts(pages.fonts()));
}

inline void expectGolden(const QString& file, const QString& actual) {
    const QString path = goldenPath(file);
    QFile f(path);
    if (qEnvironmentVariableIsSet("ZQ_UPDATE_GOLDEN")) {
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
        f.write(actual.toUtf8());
        return;
    }
    ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << "missing golden file " << path.toStdString();
    EXPECT_EQ(QString::fromUtf8(f.readAll()).toStdString(), actual.toStdString())
        << "golden file " << path.toStdString();
}

// The text of a PDF as pdftotext -layout gives it, blanks at line ends dropped.
inline QString pdfText(const QString& pdfFile) {
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), QStringLiteral("-enc"),
                                          QStringLiteral("UTF-8"), pdfFile, QStringLiteral("-")});
    if (!p.waitForFinished(60000) || p.exitCode() != 0) {
        ADD_FAILURE() << "pdftotext failed on " << pdfFile.toStdString();
        return {};
    }
    QString text = QString::fromUtf8(p.readAllStandardOutput());
    text.replace(QRegularExpression(QStringLiteral("[ \\t]+\\n")), QStringLiteral("\n"));
    return text;
}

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
