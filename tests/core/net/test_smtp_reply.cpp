#include "core/net/smtp_reply.h"
#include "core/util/error.h"

#include <gtest/gtest.h>

using zq::net::SmtpReply;
using zq::net::SmtpReplyReader;

namespace {

struct ReplyCase {
    const char* name;
    QByteArray bytes;
    int code;
    const char* enhanced;
    QStringList lines;
};

class SmtpReplyCases : public ::testing::TestWithParam<ReplyCase> {};

TEST_P(SmtpReplyCases, AreReadWhole) {
    const ReplyCase& c = GetParam();
    SmtpReplyReader r;
    r.add(c.bytes);
    const std::optional<SmtpReply> reply = r.next();
    ASSERT_TRUE(reply.has_value());
    EXPECT_EQ(reply->code, c.code);
    EXPECT_EQ(reply->enhancedCode, QString::fromLatin1(c.enhanced));
    EXPECT_EQ(reply->lines, c.lines);
    EXPECT_FALSE(r.hasPending());
}

INSTANTIATE_TEST_SUITE_P(
    Replies, SmtpReplyCases,
    ::testing::Values(
        ReplyCase{"greeting", "220 mail.example ESMTP\r\n", 220, "", {QStringLiteral("mail.example ESMTP")}},
        ReplyCase{
            "multiLine",
            "250-mail.example\r\n250-STARTTLS\r\n250 AUTH PLAIN LOGIN\r\n",
            250,
            "",
            {QStringLiteral("mail.example"), QStringLiteral("STARTTLS"), QStringLiteral("AUTH PLAIN LOGIN")}},
        ReplyCase{"enhanced",
                  "535 5.7.8 Authentication credentials invalid\r\n",
                  535,
                  "5.7.8",
                  {QStringLiteral("Authentication credentials invalid")}},
        ReplyCase{"bareLf",
                  "354 End data with <CR><LF>.<CR><LF>\n",
                  354,
                  "",
                  {QStringLiteral("End data with <CR><LF>.<CR><LF>")}},
        ReplyCase{"codeOnly", "250\r\n", 250, "", {QString()}},
        // An enhanced code of another class is plain text.
        ReplyCase{"enhancedOfOtherClass", "550 2.1.0 odd\r\n", 550, "", {QStringLiteral("2.1.0 odd")}}),
    [](const ::testing::TestParamInfo<ReplyCase>& p) { return std::string(p.param.name); });

TEST(SmtpReplyReader, WaitsForTheLastLineAcrossChunks) {
    SmtpReplyReader r;
    r.add("250-first\r\n25");
    EXPECT_FALSE(r.next().has_value());
    r.add("0 last\r\n220 next");
    const auto first = r.next();
    ASSERT_TRUE(first.has_value());
    EXPECT_EQ(first->lines, (QStringList{QStringLiteral("first"), QStringLiteral("last")}));
    EXPECT_FALSE(r.next().has_value());
    EXPECT_TRUE(r.hasPending());
}

TEST(SmtpReplyReader, RefusesWhatIsNoReply) {
    for (const QByteArray& bad : {QByteArray("hello\r\n"), QByteArray("25\r\n"), QByteArray("250x text\r\n"),
                                  QByteArray("650 six\r\n"), QByteArray("250-one\r\n550 two\r\n"),
                                  QByteArray(SmtpReplyReader::kMaxLine + 10, '2')}) {
        SmtpReplyReader r;
        r.add(bad);
        EXPECT_THROW(r.next(), zq::util::EZQError) << bad.left(40).toStdString();
    }
    SmtpReplyReader many;
    for (int i = 0; i <= SmtpReplyReader::kMaxLines; ++i)
        many.add("250-x\r\n");
    EXPECT_THROW(many.next(), zq::util::EZQError);
}

} // namespace
