/*
 * Checks what the user sees and what the log keeps when an exception is reported from inside a
 * catch block. Each table row throws one exception; the parameterized test reports it with
 * scripted dialogs and a log capture in place, then compares the returned text, the recorded
 * dialog and the log. Both must be set up before the throw, because the report uses them while the
 * exception is still being handled. The last test makes the dialog itself throw.
 */
#include "core/util/exception_report.h"

#include "core/util/error.h"
#include "core/util/scripted_user_dialogs.h"
#include "tests/support/log_capture.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

using namespace zq::util;

namespace {

struct ReportCase {
    const char* name;
    std::function<void()> raise;
    QString shown;        // the one message the user sees; empty: none
    QStringList logged;   // texts the log must hold
    QStringList notShown; // texts the message must not hold
};

QString generic() {
    return zq::util::unexpectedErrorText();
}

class ExceptionReport : public ::testing::TestWithParam<ReportCase> {};

TEST_P(ExceptionReport, ShowsOursLogsTheRest) {
    const ReportCase& c = GetParam();
    ScriptedUserDialogs dialogs;
    UserDialogsScope scope(dialogs);
    zq::test::LogCapture log;
    QString returned;
    try {
        c.raise();
        // FAIL returns from the test instead of throwing, so a row that raises nothing does not
        // fall into the handler below.
        FAIL() << "the case raises nothing";
    } catch (...) {
        // The report takes no argument and works on the exception being handled, so it has to be
        // called inside the handler. Catching everything is needed because one row throws a plain
        // int.
        returned = zq::util::reportCurrentException();
    }
    EXPECT_EQ(returned, c.shown);
    if (c.shown.isEmpty()) {
        EXPECT_TRUE(dialogs.Recorded().isEmpty());
    } else {
        // Comparing whole lists also proves there was exactly one message. It is an ASSERT because
        // first() on the next line needs a non-empty list.
        ASSERT_EQ(dialogs.Messages(), QStringList{c.shown});
        EXPECT_EQ(dialogs.Recorded().first().icon, MessageKind::Error);
    }
    for (const QString& text : c.logged)
        EXPECT_TRUE(log.text().contains(text))
            << text.toStdString() << " not in " << log.text().toStdString();
    // Rows that expect generic() would match even if that text itself held the detail, so the
    // forbidden texts are looked for separately.
    for (const QString& text : c.notShown)
        EXPECT_FALSE(returned.contains(text)) << text.toStdString();
}

// The row names become part of the test names, so they must be unique and hold no blanks or
// punctuation.
INSTANTIATE_TEST_SUITE_P(
    Cases, ExceptionReport,
    ::testing::Values(
        ReportCase{"OurMessage",
                   [] { throw EZQError(QStringLiteral("Kuupäev ei sobi")); },
                   QStringLiteral("Kuupäev ei sobi"),
                   {},
                   {}},
        ReportCase{
            "DetailGoesToTheLogOnly",
            [] {
                throw EZQError(QStringLiteral("Kirjet ei saa salvestada"),
                               QStringLiteral("violation of PRIMARY or UNIQUE KEY constraint"));
            },
            QStringLiteral("Kirjet ei saa salvestada"),
            {QStringLiteral("zq.errors"), QStringLiteral("violation of PRIMARY or UNIQUE KEY constraint")},
            {QStringLiteral("violation")}},
        ReportCase{"SilentAbortShowsNothing", [] { throw EZQError(QString()); }, QString(), {}, {}},
        ReportCase{"DefectShowsTheGenericTextAndLogsItsDetail",
                   [] { throw std::out_of_range("vector::_M_range_check: __n (which is 5)"); },
                   generic(),
                   {QStringLiteral("std::out_of_range"), QStringLiteral("__n (which is 5)")},
                   {QStringLiteral("range_check")}},
        ReportCase{"UnknownThrowShowsTheGenericText",
                   [] { throw 42; },
                   generic(),
                   {QStringLiteral("unknown type")},
                   {}}),
    [](const ::testing::TestParamInfo<ReportCase>& param) { return std::string(param.param.name); });

TEST(ExceptionReportText, GenericTextSaysWhatHappenedAndWhereTheDetailIs) {
    const QString text = zq::util::unexpectedErrorText();
    EXPECT_TRUE(text.startsWith(QStringLiteral("Ootamatu viga"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("logisse"))) << text.toStdString();
}

// Dialogs that cannot show: the report must still end quietly, because its
// caller is the last handler before the event loop.
class RefusingDialogs : public ScriptedUserDialogs {
public:
    void ShowMessage(MessageKind, const QString&, const QString&) override {
        throw std::runtime_error("no screen");
    }
};

TEST(ExceptionReportFailure, ShowingThatFailsIsLoggedNotThrown) {
    RefusingDialogs dialogs;
    UserDialogsScope scope(dialogs);
    zq::test::LogCapture log;
    try {
        throw EZQError(QStringLiteral("Arve on juba kinnitatud"));
    } catch (...) {
        // A second exception starts here while the first is still being handled; the log must hold
        // the text of the second.
        EXPECT_NO_THROW(zq::util::reportCurrentException());
    }
    EXPECT_TRUE(log.text().contains(QStringLiteral("no screen"))) << log.text().toStdString();
}

} // namespace
