// The programs' side of the main data module: the calendar of the date
// buttons, and which addresses from the settings reach the desktop's browser.
#include "core/db/ui/monthcalendarfix.h"
#include "shell/common/program_maindata_host.h"
#include "tests/support/child_widget.h"
#include "tests/support/modal_dialogs.h"
#include "tests/support/url_catcher.h"
#include "ui/framework/dlgcalendar.h"

#include <QAbstractItemView>
#include <QDesktopServices>
#include <QList>
#include <QObject>
#include <QPushButton>
#include <QTest>
#include <QUrl>

#include <gtest/gtest.h>

namespace {

TEST(ProgramMainDataHost, OnlyWebAddressesWithAHostAreWebAddresses) {
    struct Case {
        const char* text;
        bool web;
    };
    const Case cases[] = {
        {"https://ariregister.example/otsing?q=Demo%20O%C3%9C", true},
        {"http://krediidiinfo.example/?kood=10000017", true},
        {"HTTPS://INFO.EXAMPLE/", true},
        {"file:///usr/bin/xterm", false},
        {"/usr/bin/xterm", false},
        {"javascript:alert(1)", false},
        {"ftp://info.example/", false},
        {"https:///ilma-hostita", false},
        {"mailto:info@demo.example", false},
        {"", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(zq::shell::isWebAddress(QString::fromUtf8(c.text)), c.web) << c.text;
}

TEST(ProgramMainDataHost, AWebAddressGoesToTheBrowserAndNothingElseDoes) {
    // Addresses that must not be opened get a catcher too. If one slipped through, it would be
    // recorded there and not start a program on the desktop.
    zq::test::UrlCatcher web, other;
    for (const char* scheme : {"https", "http"})
        QDesktopServices::setUrlHandler(QString::fromLatin1(scheme), &web, "open");
    for (const char* scheme : {"file", "ftp", "mailto"})
        QDesktopServices::setUrlHandler(QString::fromLatin1(scheme), &other, "open");
    zq::shell::TProgramMainDataHost host;
    host.OpenUrl(QStringLiteral("https://ariregister.example/otsing?q=Demo"));
    // The refused addresses stand between two accepted ones, so the list below also shows that a
    // refusal doesn't stop later addresses.
    host.OpenUrl(QStringLiteral("file:///usr/bin/xterm"));
    host.OpenUrl(QStringLiteral("ftp://info.example/"));
    host.OpenUrl(QStringLiteral("mailto:info@demo.example"));
    host.OpenUrl(QStringLiteral("http://krediidiinfo.example/?kood=1"));
    // The handlers are global to the process and point to the local catchers, so they must be
    // removed before the catchers go out of scope.
    for (const char* scheme : {"https", "http", "file", "ftp", "mailto"})
        QDesktopServices::unsetUrlHandler(QString::fromLatin1(scheme));
    EXPECT_EQ(web.urls, (QList<QUrl>{QUrl(QStringLiteral("https://ariregister.example/otsing?q=Demo")),
                                     QUrl(QStringLiteral("http://krediidiinfo.example/?kood=1"))}));
    EXPECT_TRUE(other.urls.isEmpty());
}

// Every program's date buttons open the month calendar (only the finance
// program's did): OK gives the chosen day, a cancel leaves the date.
TEST(ProgramMainDataHost, TheDateButtonsPickOnTheCalendarInEveryProgram) {
    zq::shell::TProgramMainDataHost host;
    // Set up before ShowCalendar(), which blocks until the dialog is closed. The calendar must
    // open on the date passed in.
    auto timer = zq::test::whenModal([](QWidget* w) {
        auto* dlg = qobject_cast<zq::ui::TdlgCalendar*>(w);
        ASSERT_NE(dlg, nullptr);
        EXPECT_EQ(dlg->date(), QDate(2026, 5, 29));
        auto* days = zq::test::child<zq::db::TMonthCalendarFix>(*dlg, QStringLiteral("MonthCalendar1"))
                         ->findChild<QAbstractItemView*>();
        ASSERT_NE(days, nullptr);
        // One row down is seven days: 29 May plus 7 passes the month's end at 31 and gives 5 June,
        // so the change of month is covered too.
        QTest::keyClick(days, Qt::Key_Down); // a week on
        EXPECT_EQ(dlg->date(), QDate(2026, 6, 5));
        QTest::mouseClick(zq::test::child<QPushButton>(*dlg, QStringLiteral("bOK")), Qt::LeftButton);
    });
    QDate date(2026, 5, 29);
    EXPECT_TRUE(host.ShowCalendar(date));
    EXPECT_EQ(date, QDate(2026, 6, 5));

    // Replaces the first handler. The date is now 5 June from the accepted choice, and a rejected
    // dialog must return false and leave exactly that value.
    timer = zq::test::whenModal([](QWidget* w) { static_cast<QDialog*>(w)->reject(); });
    EXPECT_FALSE(host.ShowCalendar(date));
    EXPECT_EQ(date, QDate(2026, 6, 5));
}

} // namespace
