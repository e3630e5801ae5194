// The programs' side of the main data module: which addresses from the
// settings reach the desktop's browser.
#include "shell/common/program_maindata_host.h"
#include "tests/support/url_catcher.h"

#include <QDesktopServices>
#include <QList>
#include <QObject>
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
    zq::test::UrlCatcher web, other;
    for (const char* scheme : {"https", "http"})
        QDesktopServices::setUrlHandler(QString::fromLatin1(scheme), &web, "open");
    for (const char* scheme : {"file", "ftp", "mailto"})
        QDesktopServices::setUrlHandler(QString::fromLatin1(scheme), &other, "open");
    zq::shell::TProgramMainDataHost host;
    host.OpenUrl(QStringLiteral("https://ariregister.example/otsing?q=Demo"));
    host.OpenUrl(QStringLiteral("file:///usr/bin/xterm"));
    host.OpenUrl(QStringLiteral("ftp://info.example/"));
    host.OpenUrl(QStringLiteral("mailto:info@demo.example"));
    host.OpenUrl(QStringLiteral("http://krediidiinfo.example/?kood=1"));
    for (const char* scheme : {"https", "http", "file", "ftp", "mailto"})
        QDesktopServices::unsetUrlHandler(QString::fromLatin1(scheme));
    EXPECT_EQ(web.urls, (QList<QUrl>{QUrl(QStringLiteral("https://ariregister.example/otsing?q=Demo")),
                                     QUrl(QStringLiteral("http://krediidiinfo.example/?kood=1"))}));
    EXPECT_TRUE(other.urls.isEmpty());
}

} // namespace
