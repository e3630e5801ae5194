#pragma once

// The print forms of a library and the tests that render each with the
// longest values. The forms are found in the library's own headers, every
// class derived (at any depth) from the print base, so that a form added
// without a test that renders it fails its library's tests; a form whose
// layout is not measured yet says so in its entry.

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QMap>
#include <QRegularExpression>
#include <QSet>
#include <QStringList>

#include <gtest/gtest.h>

#include <vector>

namespace zq::test {

struct PrintFormEntry {
    const char* form;
    // "Suite.Name" of the test in this program that renders the form with
    // the longest values and checks its layout; null with `pending` set
    // when the form is not laid out from measured widths yet.
    const char* test;
    const char* pending = nullptr;
};

// The classes derived from zq::ui::TfmBaasQReport declared in the headers
// under the given folders of the source tree (through the print bases of
// ui/framework too).
inline QStringList printFormClasses(const QStringList& folders) {
    static const QRegularExpression decl(
        QStringLiteral("class\\s+(\\w+)\\s*(?:final\\s*)?:\\s*public\\s+(?:[\\w]+::)*(\\w+)"));
    QMap<QString, QString> baseOf;
    QSet<QString> declaredHere;
    QStringList scanned = folders;
    scanned << QStringLiteral("ui/framework");
    for (const QString& folder : scanned) {
        const bool own = folders.contains(folder);
        QDirIterator it(QStringLiteral(ZQ_TEST_SOURCE_DIR) + u'/' + folder, {QStringLiteral("*.h")},
                        QDir::Files);
        while (it.hasNext()) {
            QFile file(it.next());
            if (!file.open(QIODevice::ReadOnly))
                continue;
            const QString text = QString::fromUtf8(file.readAll());
            for (auto m = decl.globalMatch(text); m.hasNext();) {
                const auto found = m.next();
                baseOf.insert(found.captured(1), found.captured(2));
                if (own)
                    declaredHere.insert(found.captured(1));
            }
        }
    }
    QStringList out;
    for (auto it = baseOf.cbegin(); it != baseOf.cend(); ++it) {
        QString base = it.value();
        for (int depth = 0; depth < 10 && base != QLatin1String("TfmBaasQReport") && baseOf.contains(base);
             ++depth)
            base = baseOf.value(base);
        if (base == QLatin1String("TfmBaasQReport") && declaredHere.contains(it.key()))
            out << it.key();
    }
    out.sort();
    return out;
}

// Every form of the folders has an entry, and every entry's test is in
// this program.
inline void expectEveryFormRendered(const std::vector<PrintFormEntry>& entries, const QStringList& folders) {
    QSet<QString> tests;
    const ::testing::UnitTest& unit = *::testing::UnitTest::GetInstance();
    for (int i = 0; i < unit.total_test_suite_count(); ++i) {
        const ::testing::TestSuite& suite = *unit.GetTestSuite(i);
        for (int j = 0; j < suite.total_test_count(); ++j)
            tests.insert(QString::fromLatin1(suite.name()) + u'.' +
                         QString::fromLatin1(suite.GetTestInfo(j)->name()));
    }
    QMap<QString, const PrintFormEntry*> byForm;
    for (const PrintFormEntry& e : entries)
        byForm.insert(QString::fromLatin1(e.form), &e);
    const QStringList forms = printFormClasses(folders);
    EXPECT_FALSE(forms.isEmpty());
    for (const QString& form : forms) {
        const PrintFormEntry* e = byForm.value(form);
        if (!e) {
            ADD_FAILURE() << form.toStdString() << " has no test that renders it with the longest values";
            continue;
        }
        if (e->test)
            EXPECT_TRUE(tests.contains(QString::fromLatin1(e->test)))
                << form.toStdString() << ": no test " << e->test;
        else
            EXPECT_TRUE(e->pending) << form.toStdString();
    }
    for (const PrintFormEntry& e : entries)
        EXPECT_TRUE(forms.contains(QString::fromLatin1(e.form)))
            << e.form << " is no print form of the library";
}

} // namespace zq::test
