// The mail component against a recording xdg-email first on PATH: the lists,
// the arguments it is started with, hostile addresses and attachment names,
// and the failure texts of the mail program's exit codes.
#include "ui/framework/hsimplemapi.h"

#include "core/util/error.h"
#include "tests/support/db_fixture.h"
#include "tests/ui/framework/test_mail_recorder.h"

#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

using namespace zq::util;
using namespace zq::ui;

using zq::ui::mapiErrorText;
using zq::ui::THSimpleMapi;

namespace {

// The file is closed when f goes out of scope on return, so the caller gets the path of a
// completely written file.
QString writeFile(const zq::test::TempFolder& folder, const QString& name, const QByteArray& bytes) {
    const QString path = folder.file(name);
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write(bytes);
    return path;
}

// Gives the text of the error Send raises, or an empty string when it raises none. What Send
// returns is dropped, so tests of success call it directly.
QString sendError(THSimpleMapi& mail) {
    try {
        mail.Send();
    } catch (const EZQError& e) {
        return e.message();
    }
    return {};
}

} // namespace

TEST(HSimpleMapi, ListsAreSortedAndHoldEachLineOnce) {
    THSimpleMapi mail;
    EXPECT_TRUE(mail.ShowDialog && mail.LogonUI && mail.NewSession);
    EXPECT_EQ(mail.AddressType, QStringLiteral("SMTP"));
    mail.AddRecipient(QStringLiteral("b@x.ee"), QString());
    mail.AddRecipient(QStringLiteral("a@x.ee"), QStringLiteral("Ants"));
    mail.AddRecipient(QStringLiteral("b@x.ee"), QString());
    // Without an address nothing is added, even if a name is given; the same holds below for an
    // attachment without a path.
    mail.AddRecipient(QString(), QStringLiteral("nobody"));
    mail.AddCC(QStringLiteral("c@x.ee"), QString());
    mail.AddAttachment(QString(), QStringLiteral("x.pdf"));
    EXPECT_EQ(mail.Recipients(), QStringList({QStringLiteral("a@x.ee=Ants"), QStringLiteral("b@x.ee=")}));
    EXPECT_EQ(mail.CC(), QStringList{QStringLiteral("c@x.ee=")});
    EXPECT_TRUE(mail.Attachments().isEmpty());
    mail.Subject = QStringLiteral("S");
    mail.OriginatorAddress = QStringLiteral("o@x.ee");
    mail.Clear();
    EXPECT_TRUE(mail.Recipients().isEmpty() && mail.CC().isEmpty() && mail.Subject.isEmpty() &&
                mail.OriginatorAddress.isEmpty());
}

TEST(HSimpleMapi, FailureTextsNameTheCode) {
    EXPECT_EQ(mapiErrorText(2), QStringLiteral("MAPI Error: FAILURE"));
    EXPECT_EQ(mapiErrorText(11), QStringLiteral("MAPI Error: ATTACHMENT_NOT_FOUND"));
    EXPECT_EQ(mapiErrorText(26), QStringLiteral("MAPI Error: NOT_SUPPORTED"));
    // Codes without a text of their own, here 7 and 99, are shown as the number.
    EXPECT_EQ(mapiErrorText(7), QStringLiteral("MAPI Error: 7"));
    EXPECT_EQ(mapiErrorText(99), QStringLiteral("MAPI Error: 99"));
}

TEST(HSimpleMapi, SendHandsEverythingOverAsSeparateArguments) {
    zq::mailtest::MailRecorder recorder;
    zq::test::TempFolder folder;
    // The name on disk differs from the name to be shown, so the check of the staged copy can tell
    // which one was used.
    const QString pdf = writeFile(folder, QStringLiteral("_zq1234.tmp"), "%PDF-1.4 test");
    THSimpleMapi mail;
    // The semicolon, the tilde and the backticks would mean something to a shell. The subject must
    // arrive letter for letter as one argument.
    mail.Subject = QStringLiteral("Arve 12; rm -rf ~ `id`");
    mail.Body = QString::fromUtf8("Tere!\nLisatud arve.");
    mail.AddRecipient(QStringLiteral("b@x.ee"), QStringLiteral("B"));
    // An address made to look like an option stays inside the mailto: text.
    mail.AddRecipient(QStringLiteral("--attach /etc/passwd"), QString());
    mail.AddCC(QStringLiteral("c@x.ee"), QString());
    mail.AddBCC(QStringLiteral("d@x.ee"), QString());
    // The shown name carries folder parts; its last part, "Arve 12.pdf", is what the copy may be
    // called.
    mail.AddAttachment(pdf, QStringLiteral("../../Arve 12.pdf"));
    ASSERT_TRUE(mail.Send());
    const QStringList args = recorder.arguments();
    ASSERT_FALSE(args.isEmpty());
    EXPECT_EQ(args.first(), QStringLiteral("--utf8"));
    EXPECT_EQ(recorder.option(QStringLiteral("--subject")), mail.Subject);
    EXPECT_EQ(recorder.option(QStringLiteral("--body")), mail.Body);
    EXPECT_EQ(recorder.option(QStringLiteral("--cc")), QStringLiteral("c@x.ee"));
    EXPECT_EQ(recorder.option(QStringLiteral("--bcc")), QStringLiteral("d@x.ee"));
    // Recipients are joined by commas in list order, and "-" sorts before "b". The blank becomes
    // %20 and the slash %2F while the @ stays, and the name B is left out.
    EXPECT_EQ(args.last(), QStringLiteral("mailto:--attach%20%2Fetc%2Fpasswd,b@x.ee"));
    for (const QString& a : args)
        EXPECT_FALSE(a.startsWith(QStringLiteral("--attach ")));
    // The attachment is a copy under the shown name's base name, in the
    // component's own folder; it stays for the mail program to read.
    const QString staged = recorder.option(QStringLiteral("--attach"));
    // The comparison with tmpDir below shows that "../.." did not lead the copy out of that
    // folder.
    EXPECT_EQ(QFileInfo(staged).fileName(), QStringLiteral("Arve 12.pdf"));
    EXPECT_TRUE(QFileInfo(staged).absolutePath().startsWith(QFileInfo(recorder.tmpDir()).absoluteFilePath()));
    QFile copy(staged);
    ASSERT_TRUE(copy.open(QIODevice::ReadOnly));
    EXPECT_EQ(copy.readAll(), QByteArray("%PDF-1.4 test"));
}

TEST(HSimpleMapi, WithoutRecipientsOrTextsOnlyTheAttachmentGoes) {
    zq::mailtest::MailRecorder recorder;
    zq::test::TempFolder folder;
    const QString pdf = writeFile(folder, QStringLiteral("arve.pdf"), "x");
    THSimpleMapi mail;
    mail.AddAttachment(pdf, QString());
    ASSERT_TRUE(mail.Send());
    const QStringList args = recorder.arguments();
    // The three are --utf8, --attach and the path: no empty subject or body option and no mailto:
    // argument. With no shown name the copy keeps the file's own name.
    ASSERT_EQ(args.size(), 3) << args.join(u' ').toStdString();
    EXPECT_EQ(QFileInfo(args[2]).fileName(), QStringLiteral("arve.pdf"));
}

// An exit code of the mail program and the message Send must raise for it.
struct ExitCase {
    int exitCode;
    const char* message;
};

class HSimpleMapiExit : public ::testing::TestWithParam<ExitCase> {};

TEST_P(HSimpleMapiExit, ANonZeroExitRaisesTheFailureText) {
    zq::mailtest::MailRecorder recorder;
    recorder.setExitCode(GetParam().exitCode);
    THSimpleMapi mail;
    mail.AddRecipient(QStringLiteral("a@x.ee"), QString());
    EXPECT_EQ(sendError(mail), QString::fromLatin1(GetParam().message));
    // Shows that the program really ran, so the error comes from its exit code and not from a
    // check made before the start.
    EXPECT_TRUE(recorder.called());
}

// Exit codes are not the numbers mapiErrorText takes: exit 2 means ATTACHMENT_NOT_FOUND, which is
// code 11 there, while code 2 is FAILURE. An exit code with no meaning of its own, such as 77,
// ends as FAILURE.
INSTANTIATE_TEST_SUITE_P(Codes, HSimpleMapiExit,
                         ::testing::Values(ExitCase{1, "MAPI Error: INVALID_MESSAGE"},
                                           ExitCase{2, "MAPI Error: ATTACHMENT_NOT_FOUND"},
                                           ExitCase{3, "MAPI Error: NOT_SUPPORTED"},
                                           ExitCase{4, "MAPI Error: FAILURE"},
                                           ExitCase{5, "MAPI Error: ATTACHMENT_OPEN_FAILURE"},
                                           ExitCase{77, "MAPI Error: FAILURE"}));

TEST(HSimpleMapi, AMissingProgramOrAttachmentFailsBeforeAnythingIsSent) {
    zq::mailtest::MailRecorder recorder;
    THSimpleMapi mail;
    // A program that cannot be found gives the same text as exit code 3.
    mail.MailProgram = QStringLiteral("zq-no-such-mail-program");
    EXPECT_EQ(sendError(mail), QStringLiteral("MAPI Error: NOT_SUPPORTED"));
    // The program is valid again, so the missing file is the one thing left to fail on.
    mail.MailProgram = QStringLiteral("xdg-email");
    mail.AddAttachment(recorder.tmpDir() + QStringLiteral("/gone.pdf"), QString());
    EXPECT_EQ(sendError(mail), QStringLiteral("MAPI Error: ATTACHMENT_NOT_FOUND"));
    // Covers both attempts: the recorder was within reach on PATH for the second and still was not
    // started.
    EXPECT_FALSE(recorder.called());
}

TEST(HSimpleMapi, AComposerStillOpenWhenTheWaitEndsCountsAsHandedOver) {
    zq::mailtest::MailRecorder recorder;
    zq::test::TempFolder folder;
    const QString script = folder.file(QStringLiteral("slow-mail"));
    QFile f(script);
    f.open(QIODevice::WriteOnly);
    // The composer stays open (and would then fail) until the test ends and
    // its folder goes, ten seconds at most: the test waits for nobody.
    f.write("#!/bin/sh\nn=0\n"
            "while [ -e \"$0\" ] && [ $n -lt 500 ]; do sleep 0.02; n=$((n+1)); done\n"
            "exit 4\n");
    // Closing writes out the buffered text; Linux also refuses to run a file that is still open
    // for writing.
    f.close();
    f.setPermissions(QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    THSimpleMapi mail;
    mail.MailProgram = script;
    // The wait of 100 ms ends long before the script's loop of up to 500 rounds of 0.02 s. Send
    // then returns true and never sees the exit code 4, which would have raised FAILURE.
    mail.WaitMs = 100;
    EXPECT_TRUE(mail.Send());
}
