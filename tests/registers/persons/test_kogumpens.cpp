/*
 * Asks a pension register over HTTPS on a local server, and also tests the reply reader, the
 * address builder and the comparison of two records on their own. A fixture test calls serve()
 * first, which starts the server, writes its certificate and points m_teenus at it. ask() then
 * runs the query, and the test looks both at the returned record and at the request targets the
 * server noted. The KogumPensReply tests pass bytes straight to LoeKogumPensVastus, so no
 * connection is involved there.
 */
#include "core/util/error.h"
#include "registers/persons/kogumpens.h"
#include "tests/support/server_tls.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace zq::persons;
using zq::test::LocalHttpsServer;

namespace {

// The element goes in as it is, so a caller can pass no child, one or two: answer("") gives an
// empty root.
QByteArray answer(const char* element) {
    return QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?><PAYMENT_DUTIES>") + element +
           "</PAYMENT_DUTIES>";
}

// A register on this machine whose certificate the query trusts.
class KogumPensTest : public ::testing::Test {
protected:
    // May be called again within a test, as the loop over the error codes does: the new server
    // starts with its own list of targets, and m_teenus is pointed at it.
    void serve(QByteArray reply) {
        m_reply = std::move(reply);
        // The handler reads m_reply when a request comes in, not when it is made, so the reply is
        // stored first.
        m_server = std::make_unique<LocalHttpsServer>([this](const std::string&) { return m_reply; });
        // m_teenus carries only the path of the certificate, so the file has to be on disk before
        // ask() runs.
        m_server->writeCertificate(caFile().toStdString());
        m_teenus.host = m_server->host();
        m_teenus.caFile = caFile();
    }
    QString caFile() const { return m_dir.filePath(QStringLiteral("register-ca.pem")); }
    TIKPInfo ask(const QString& code = QStringLiteral("38002290005")) {
        return KysiKogumPensInfo(code, m_teenus);
    }

    // Members go in reverse order: the server ends before the reply its handler reads and before
    // the folder holding its certificate.
    QTemporaryDir m_dir;
    QByteArray m_reply;
    std::unique_ptr<LocalHttpsServer> m_server;
    TKogumPensTeenus m_teenus;
};

TEST_F(KogumPensTest, AJoinedPersonComesWithStartEndAndApplications) {
    // The N of Y_2014_2017 matters: a reader that took the mere presence of the attribute for a
    // yes would fail below at Avaldus2014_2017.
    serve(answer("<PERSON CONTRIBUTION_BEGIN_DATE=\"20090115\" CONTRIBUTION_END_DATE=\"20200901\" "
                 "Y_2010=\"Y\" Y_2014_2017=\"N\" Y_2020=\"Y\"/>"));
    const TIKPInfo info = ask();
    EXPECT_TRUE(info.Kehtiv);
    EXPECT_TRUE(info.Viga.isEmpty());
    EXPECT_TRUE(info.Liitunud);
    EXPECT_EQ(info.AlgusKuup, QDate(2009, 1, 15));
    EXPECT_TRUE(info.OnLopp);
    EXPECT_EQ(info.LoppKuup, QDate(2020, 9, 1));
    EXPECT_EQ(info.LopuLiik, TKogumPensLopuLiik::MaksedLopevad);
    EXPECT_TRUE(info.Avaldus2010);
    EXPECT_FALSE(info.Avaldus2014_2017);
    EXPECT_TRUE(info.Avaldus2020);
    const std::vector<std::string> targets = m_server->targets();
    // Stops the test here on a wrong count, since targets[0] on an empty list would be undefined.
    ASSERT_EQ(targets.size(), 1u);
    EXPECT_EQ(targets[0], "/ws/paymentduties-query?PERSON_CODE=38002290005");
    const QString text = KogumPensInfoTekst(info);
    EXPECT_TRUE(text.startsWith(
        QStringLiteral("Isikukood '38002290005'\r\n\r\nIsik on kogumispensioniga liitunud.")));
    // The reply's 20200901 has become QDate(2020, 9, 1) and is shown day first, as 01.09.2020.
    EXPECT_TRUE(text.contains(QStringLiteral("* maksete kinnipidamise lõpp: 01.09.2020")));
    EXPECT_TRUE(
        text.contains(QStringLiteral("Isik on esitanud kohustusliku kogumispensioni sissemaksete ajutise "
                                     "katkestamise avalduse 01.12.2020 - 31.08.2021")));
    // Avaldus2014_2017 is false, yet the text stays silent about it: an application that was not
    // made is not mentioned.
    EXPECT_FALSE(text.contains(QStringLiteral("Isik ei esitanud kohustusliku")));
}

// Characters of a typed code that mean something in an address stay part
// of the one value.
TEST_F(KogumPensTest, ThePersonalCodeIsPercentEncodedInTheQuery) {
    serve(answer("<PERSON ERROR_CODE=\"40521\"/>"));
    ask(QStringLiteral("3800229 0005&DEBUG=1#x"));
    const std::vector<std::string> targets = m_server->targets();
    ASSERT_EQ(targets.size(), 1u);
    // The space became %20, & %26, = %3D and # %23. Left as typed, & would begin a second
    // parameter DEBUG and # would cut off the rest as a fragment.
    EXPECT_EQ(targets[0], "/ws/paymentduties-query?PERSON_CODE=3800229%200005%26DEBUG%3D1%23x");
}

TEST_F(KogumPensTest, TheRegistersOwnErrorCodesBecomeTheirTexts) {
    struct Case {
        const char* code;
        bool valid;
        const char* error;
    };
    // 41132 is the one code here that is a valid answer: no error, just a person who has not
    // joined. 12345 has no text of its own and gets the general sentence with the code in it.
    const Case cases[] = {
        {"41132", true, ""},
        {"40520", false, "Isikukoodi pikkus on vale"},
        {"40521", false, "Isikukood ei ole korrektne"},
        {"40552", false, "Sisendparameetrid on puudulikud"},
        {"12345", false, "Tekkis viga: veakood 12345"},
    };
    for (const Case& c : cases) {
        // The joined string lives until the end of the whole statement, so c_str() stays valid
        // while answer() copies it into a QByteArray.
        serve(answer((std::string("<PERSON ERROR_CODE=\"") + c.code + "\"/>").c_str()));
        const TIKPInfo info = ask();
        EXPECT_EQ(info.Kehtiv, c.valid) << c.code;
        EXPECT_EQ(info.Viga, QString::fromUtf8(c.error)) << c.code;
        EXPECT_FALSE(info.Liitunud) << c.code;
    }
    // The same split in the text shown: 41132 gives a plain statement, a failing code a line
    // starting with VIGA.
    serve(answer("<PERSON ERROR_CODE=\"41132\"/>"));
    EXPECT_EQ(KogumPensInfoTekst(ask()),
              QStringLiteral("Isikukood '38002290005'\r\n\r\nIsik ei ole kogumispensioniga liitunud."));
    serve(answer("<PERSON ERROR_CODE=\"40520\"/>"));
    EXPECT_EQ(KogumPensInfoTekst(ask()),
              QStringLiteral("Isikukood '38002290005'\r\n\r\nVIGA: Isikukoodi pikkus on vale"));
}

// Where the end of withholding comes from when the reply names several.
TEST(KogumPensReply, TheEndComesFromTheFirstSourceThatIsThere) {
    struct Case {
        const char* reply;
        bool end;
        QDate date;
        TKogumPensLopuLiik kind;
    };
    // The contribution end date wins over the account's closing date, and that one over the D
    // entries. In the third case these run M, K, M, and the end is the start of the last M,
    // 2020-09-01, not of the M of 2015. A lone K gives no end.
    const Case cases[] = {
        {"<P CONTRIBUTION_BEGIN_DATE=\"20100101\" CONTRIBUTION_END_DATE=\"20200901\" "
         "PENSION_ACCOUNT_CLOSE_DATE=\"20210101\"/>",
         true, QDate(2020, 9, 1), TKogumPensLopuLiik::MaksedLopevad},
        {"<P CONTRIBUTION_BEGIN_DATE=\"20100101\" PENSION_ACCOUNT_CLOSE_DATE=\"20210101\"/>", true,
         QDate(2021, 1, 1), TKogumPensLopuLiik::KontoSuletud},
        {"<P CONTRIBUTION_BEGIN_DATE=\"20100101\"><D START_DATE=\"20150101\" DUTY=\"M\"/>"
         "<D START_DATE=\"20160101\" DUTY=\"K\"/><D START_DATE=\"20200901\" DUTY=\"M\"/></P>",
         true, QDate(2020, 9, 1), TKogumPensLopuLiik::KohustusLopetatud},
        {"<P CONTRIBUTION_BEGIN_DATE=\"20100101\"><D START_DATE=\"20150101\" DUTY=\"K\"/></P>", false,
         QDate(), TKogumPensLopuLiik::Puudub},
    };
    for (const Case& c : cases) {
        // The reader fills a record it is given, so each case starts from a fresh one and nothing
        // carries over from the case before.
        TIKPInfo info;
        LoeKogumPensVastus(answer(c.reply), info);
        EXPECT_TRUE(info.Kehtiv) << c.reply;
        EXPECT_EQ(info.OnLopp, c.end) << c.reply;
        // Without an end the expected QDate() is a null date, so the record's date must be null
        // too and not merely unused.
        EXPECT_EQ(info.LoppKuup, c.date) << c.reply;
        EXPECT_EQ(info.LopuLiik, c.kind) << c.reply;
        // The start is read the same way whichever source gave the end, or if none did.
        EXPECT_EQ(info.AlgusKuup, QDate(2010, 1, 1)) << c.reply;
    }
}

TEST(KogumPensReply, ARepliesThatIsNotOneAnswerIsUnexpected) {
    TIKPInfo two;
    // Two equal entries are refused as well: it is their number that counts, not whether they
    // disagree.
    LoeKogumPensVastus(answer("<P ERROR_CODE=\"41132\"/><P ERROR_CODE=\"41132\"/>"), two);
    EXPECT_EQ(two.Viga, QStringLiteral("Ootamatu päringuvastus"));
    EXPECT_FALSE(two.Kehtiv);
    TIKPInfo none;
    LoeKogumPensVastus(answer(""), none);
    EXPECT_EQ(none.Viga, QStringLiteral("Ootamatu päringuvastus"));
    // Letters inside, a 30 February of the right length, and a date cut short. Unlike a wrong
    // number of entries, which ends up in Viga, an unreadable date raises.
    for (const char* date : {"2009AB15", "20090230", "2009"}) {
        TIKPInfo bad;
        EXPECT_THROW(LoeKogumPensVastus(
                         answer((std::string("<P CONTRIBUTION_BEGIN_DATE=\"") + date + "\"/>").c_str()), bad),
                     zq::util::EZQError)
            << date;
    }
}

// The reply goes through the loader of outside documents: a document type
// declaration is refused before any entity is read.
TEST_F(KogumPensTest, AReplyWithADocumentTypeIsRefused) {
    serve("<?xml version=\"1.0\"?><!DOCTYPE R [<!ENTITY e SYSTEM \"file:///etc/passwd\">]>"
          "<R><P ERROR_CODE=\"&e;\"/></R>");
    // The refusal comes back in the record's Viga; ask() itself is not expected to raise.
    const TIKPInfo info = ask();
    EXPECT_FALSE(info.Kehtiv);
    EXPECT_FALSE(info.Viga.isEmpty());
    // Account files of Unix systems normally have a line starting with root:, so this shows that
    // the named file's content did not get into the error text.
    EXPECT_FALSE(info.Viga.contains(QStringLiteral("root:")));
}

TEST_F(KogumPensTest, ABlankCodeIsNotSent) {
    // A good reply is waiting, so a blank code that was sent after all would show up in the
    // targets and as a missing error.
    serve(answer("<P ERROR_CODE=\"41132\"/>"));
    const TIKPInfo info = ask(QStringLiteral("   "));
    EXPECT_EQ(info.Viga, QStringLiteral("Isikukood väärtustamata"));
    // The code comes back as it was typed, blanks included.
    EXPECT_EQ(info.IsikuKood, QStringLiteral("   "));
    EXPECT_TRUE(m_server->targets().empty());
}

// The certificate must be one the query trusts and must name the host.
TEST_F(KogumPensTest, AServerWithAnotherCertificateOrNameIsRefused) {
    serve(answer("<P ERROR_CODE=\"41132\"/>"));
    // Its certificate is not written anywhere, while caFile() holds that of m_server, so the query
    // has no reason to trust it.
    LocalHttpsServer stranger([](const std::string&) { return answer("<P ERROR_CODE=\"41132\"/>"); });
    TKogumPensTeenus untrusted{stranger.host(), caFile()};
    const TIKPInfo refused = KysiKogumPensInfo(QStringLiteral("38002290005"), untrusted);
    EXPECT_FALSE(refused.Kehtiv);
    EXPECT_FALSE(refused.Viga.isEmpty());
    // The personal code travels in the request line, so the refusal has to come before any request
    // is sent.
    EXPECT_TRUE(stranger.targets().empty());

    // This time the server's own certificate is handed over as trusted, which leaves the name in
    // it, register.example, as the only ground for refusal.
    LocalHttpsServer otherName([](const std::string&) { return answer("<P ERROR_CODE=\"41132\"/>"); },
                               "DNS:register.example");
    const QString otherCa = m_dir.filePath(QStringLiteral("other-ca.pem"));
    otherName.writeCertificate(otherCa.toStdString());
    const TIKPInfo wrongName =
        KysiKogumPensInfo(QStringLiteral("38002290005"), TKogumPensTeenus{otherName.host(), otherCa});
    EXPECT_FALSE(wrongName.Kehtiv);
    EXPECT_FALSE(wrongName.Viga.isEmpty());
    EXPECT_TRUE(otherName.targets().empty());

    // Without a certificate file the system's authorities decide, and they
    // do not know the test's.
    const TIKPInfo system =
        KysiKogumPensInfo(QStringLiteral("38002290005"), TKogumPensTeenus{m_server->host(), {}});
    EXPECT_FALSE(system.Kehtiv);
    // The two questions before went to other servers, so an empty list here speaks for the last
    // one alone.
    EXPECT_TRUE(m_server->targets().empty());
}

TEST(KogumPensAddress, OnlyHttpsIsTaken) {
    EXPECT_EQ(KogumPensParinguAadress(TKogumPensTeenus{QStringLiteral("register.example:8443/"), {}},
                                      QStringLiteral("1")),
              QStringLiteral("https://register.example:8443/ws/paymentduties-query?PERSON_CODE=1"));
    // Two wrong schemes, then https with a user name and https with a path.
    for (const char* host : {"http://127.0.0.1:8080", "ftp://register.example",
                             "https://user@register.example", "https://register.example/path"}) {
        const TIKPInfo info =
            KysiKogumPensInfo(QStringLiteral("38002290005"), TKogumPensTeenus{QString::fromLatin1(host), {}});
        EXPECT_FALSE(info.Kehtiv) << host;
        // The error has to speak of the address itself; one from a failed connection would mean
        // that the address had been accepted.
        EXPECT_TRUE(info.Viga.startsWith(QStringLiteral("Kogumispensioni registri aadress"))) << host;
    }
}

TEST(KogumPensCompare, RecordsSayTheSameRegardlessOfEndSourceAndTimeOfDay) {
    TIKPInfo a;
    a.IsikuKood = QStringLiteral("38002290005");
    a.Kehtiv = true;
    a.Liitunud = true;
    a.AlgusKuup = QDate(2009, 1, 15);
    a.OnLopp = true;
    a.LoppKuup = QDate(2020, 9, 1);
    a.LopuLiik = TKogumPensLopuLiik::MaksedLopevad;
    TIKPInfo b = a;
    // Same date, other source: the two records still count as equal.
    b.LopuLiik = TKogumPensLopuLiik::KohustusLopetatud;
    EXPECT_TRUE(VordleKogumPensInfo(a, b));
    // One day's difference in the end date is enough to make them differ.
    b.LoppKuup = QDate(2020, 9, 2);
    EXPECT_FALSE(VordleKogumPensInfo(a, b));
    b = a;
    b.Avaldus2020 = true;
    EXPECT_FALSE(VordleKogumPensInfo(a, b));
    // Not joined: the dates do not matter.
    TIKPInfo c = a, d = a;
    // Both copies keep the dates of a, so changing the start in d shows that dates are passed over
    // once Liitunud is false.
    c.Liitunud = d.Liitunud = false;
    d.AlgusKuup = QDate(2011, 1, 1);
    EXPECT_TRUE(VordleKogumPensInfo(c, d));
    // The personal code counts even for persons who have not joined.
    d.IsikuKood = QStringLiteral("38002290006");
    EXPECT_FALSE(VordleKogumPensInfo(c, d));
}

} // namespace
