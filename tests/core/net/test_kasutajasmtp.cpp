// The user's mail settings as every sender reads them: trimmed server and
// address, the sender's name from the first and last name, and the check
// with its causes.

#include "core/maindata/maindata.h"
#include "core/net/kasutajasmtp.h"
#include "core/util/scripted_user_dialogs.h"

#include <gtest/gtest.h>

namespace zq::test {
namespace {

// The stray blanks sit on different sides of each value, so trimming one end only would be
// noticed.
TEST(KasutajaSmtp, ReadsTheUsersRowTrimmed) {
    zq::maindata::TKasutajaInfo k;
    k.SMTP_SERVER = QStringLiteral("  mail.demo.ee:587 ");
    k.SMTP_AUTH = true;
    k.E_POST = QStringLiteral(" mari@demo.ee ");
    k.EESNIMI = QStringLiteral(" Mari ");
    k.PERENIMI = QStringLiteral("Maasikas  ");
    k.SmtpPassword = QStringLiteral("salajane");
    const zq::net::TKasutajaSmtp s = zq::net::TKasutajaSmtp::fromKasutaja(k);
    EXPECT_EQ(s.server, QStringLiteral("mail.demo.ee:587"));
    EXPECT_TRUE(s.needsLogin);
    EXPECT_EQ(s.address, QStringLiteral("mari@demo.ee"));
    // Both names are trimmed before they are joined: " Mari " and "Maasikas  " give one blank
    // between them and none at the ends.
    EXPECT_EQ(s.senderName, QStringLiteral("Mari Maasikas"));
    EXPECT_EQ(s.savedPassword, QStringLiteral("salajane"));

    k.EESNIMI.clear();
    // Without a first name the joining blank has to go as well.
    EXPECT_EQ(zq::net::TKasutajaSmtp::fromKasutaja(k).senderName, QStringLiteral("Maasikas"));
}

// The second row lacks both settings and expects the server's message, so the server is checked
// first. In the last row the line break shows as a blank, which keeps the message on one line.
TEST(KasutajaSmtp, TheCheckNamesTheMissingSetting) {
    zq::util::ScriptedUserDialogs dialogs;
    zq::util::UserDialogsScope scope(dialogs);
    struct Case {
        const char* server;
        const char* sender;
        const char* message; // empty: the mail can be tried
    } cases[] = {
        {"", "mari@demo.ee", "Kasutaja: SMTP-serveri nimi puudu !"},
        {"  ", "", "Kasutaja: SMTP-serveri nimi puudu !"},
        {"mail.demo.ee", " ", "Kasutaja e-posti aadress puudu !"},
        {"mail.demo.ee", "mari@demo.ee", ""},
        {"mail.demo.ee", "mari@demo.ee\nBcc: kuri@kuri.ee",
         "Kasutaja e-post 'mari@demo.ee Bcc: kuri@kuri.ee' ei sobi: e-posti aadressis ei tohi olla "
         "reavahetust, "
         "märke '<' ja '>' ega juhtmärke"},
    };
    for (const Case& c : cases) {
        // The preset word shows whether the text was written: after a success it must still be
        // there.
        QString teade = QStringLiteral("enne");
        const bool ok = zq::net::KontrolliKasutajaSmtp(QString::fromUtf8(c.server),
                                                       QString::fromUtf8(c.sender), &teade, true);
        const QString expected = QString::fromUtf8(c.message);
        EXPECT_EQ(ok, expected.isEmpty()) << c.server << "/" << c.sender;
        EXPECT_EQ(teade, expected.isEmpty() ? QStringLiteral("enne") : expected);
        if (!expected.isEmpty()) {
            EXPECT_EQ(dialogs.Messages().last(), expected);
        }
    }
    // Four of the five rows fail and each shows one message. The next call fails too but passes
    // false, so the count stays at 4; it also gives no place for the text, which must be allowed.
    EXPECT_EQ(dialogs.Messages().size(), 4);
    EXPECT_FALSE(zq::net::KontrolliKasutajaSmtp(QString(), QString(), nullptr, false));
    EXPECT_EQ(dialogs.Messages().size(), 4) << "not shown without the flag";
    // A caller names where its sender address comes from.
    QString teade;
    EXPECT_FALSE(zq::net::KontrolliKasutajaSmtp(QStringLiteral("mail.demo.ee"),
                                                QStringLiteral("<mari@demo.ee>"), &teade, false,
                                                QStringLiteral("Arvete saatja e-post")));
    // The caller's caption takes the place of "Kasutaja e-post" at the start of the message.
    EXPECT_TRUE(teade.startsWith(QStringLiteral("Arvete saatja e-post '<mari@demo.ee>' ei sobi")))
        << teade.toStdString();
}

} // namespace
} // namespace zq::test
