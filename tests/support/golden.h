#pragma once

// Golden files of the report tests: expected outputs kept beside the tests
// and compared as text; ZQ_UPDATE_GOLDEN=1 rewrites them after a deliberate
// change. Also the readings of a report's outputs the golden files hold.

#include "ui/report/page.h"
#include "ui/report/prepared.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QString>

#include <gtest/gtest.h>

namespace zq::test {

// Compares actual with the golden file at path (with ZQ_UPDATE_GOLDEN set,
// writes it there instead).
inline void expectGolden(const QString& path, const QString& actual) {
    QFile f(path);
    if (qEnvironmentVariableIsSet("ZQ_UPDATE_GOLDEN")) {
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            << "cannot write " << path.toStdString();
        f.write(actual.toUtf8());
        return;
    }
    ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << "missing golden file " << path.toStdString();
    EXPECT_EQ(QString::fromUtf8(f.readAll()).toStdString(), actual.toStdString())
        << "golden file " << path.toStdString();
}

// The prepared pages as the page listing of the golden files shows them,
// followed by the fonts they use.
inline QString pageListing(const zq::report::PreparedReport& pages) {
    QString out;
    for (int i = 0; i < pages.pageCount(); ++i)
        out += zq::report::dumpPage(*pages.page(i), pages.totalPages());
    return out + QStringLiteral("fonts\n") + zq::report::dumpFonts(pages.fonts());
}

// The text of a PDF as pdftotext -layout gives it; blanks at line ends carry
// no meaning and are dropped. A failing pdftotext fails the test.
inline QString pdfText(const QString& pdfFile) {
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), QStringLiteral("-enc"),
                                          QStringLiteral("UTF-8"), pdfFile, QStringLiteral("-")});
    if (!p.waitForFinished(60000) || p.exitCode() != 0) {
        ADD_FAILURE() << "pdftotext failed on " << pdfFile.toStdString() << ": "
                      << p.readAllStandardError().toStdString();
        return {};
    }
    QString text = QString::fromUtf8(p.readAllStandardOutput());
    text.replace(QRegularExpression(QStringLiteral("[ \\t]+\\n")), QStringLiteral("\n"));
    return text;
}

} // namespace zq::test
