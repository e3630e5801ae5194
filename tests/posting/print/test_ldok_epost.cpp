// A stock document's PDF mailed through the user's SMTP server (aiosmtpd on
// 127.0.0.1): the subject and text of the demo's form "Arve" in the
// partner's language with its placeholders filled, the sender and blind copy
// of the company's settings, failures returned or raised, the settings check
// with the stored password, and a mail of given texts with a list of files.
#include "core/net/smtp.h"
#include "ledger/doklog/dokkirjad.h"
#include "ledger/ladumaindata/ladumaindata.h"
#include "ledger/partners/partnerdata.h"
#include "posting/print/ldokepost.h"
#include "tests/core/net/smtp_server_fixture.h"
#include "tests/posting/print/ldok_print_fixture.h"
#include "warehouse/stockdocs/ldokekiridoktypes.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QTcpServer>

namespace zq::test {
namespace {

using zq::posting::print::TLDokEpost;

class LDokEpostTest : public LDokPrintTest {
protected:
    void SetUp() override {
        LDokPrintTest::SetUp();
        options.connectTimeoutMs = 5000;
        options.readTimeoutMs = 5000;
        QFile pdf(folder.file(QStringLiteral("arve.pdf")));
        ASSERT_TRUE(pdf.open(QIODevice::WriteOnly));
        pdf.write("%PDF-1.4 arve\n");
        pdfPath = pdf.fileName();
    }
    void TearDown() override {
        dropModules();
        LDokPrintTest::TearDown();
    }
    void dropModules() {
        row.reset();
        rowTr.reset();
        epost.reset();
        dokKirjad.reset();
        ladu.reset();
        partners.reset();
        types.reset();
    }
    // The user's mail settings (password: stored scrambled with the
    // address, as the user window keeps it), read at a new login.
    void mailUser(const QString& server, int auth = 0, const QString& password = {}) {
        dropModules();
        const QByteArray key = QByteArrayLiteral("mari@demo.ee");
        QByteArray scrambled = password.toUtf8();
        for (qsizetype i = 0; i < scrambled.size(); ++i)
            scrambled[i] = char(scrambled[i] ^ key[i % key.size()]);
        execAsOwner(sysCentral,
                    {QStringLiteral("UPDATE KASUTAJAD SET SMTP_SERVER = :S, E_POST = 'mari@demo.ee', "
                                    "SMTP_AUTH = :A, SMTP_AUTH_PW_HASH = :H WHERE KASUTAJA = 'DEMO'")},
                    {{QStringLiteral("S"), server},
                     {QStringLiteral("A"), auth},
                     {QStringLiteral("H"),
                      password.isEmpty() ? QVariant() : QVariant(QString::fromLatin1(scrambled.toHex()))}});
        ASSERT_EQ(dm->Login(QStringLiteral("demo"), QString(), QString()), zq::maindata::LoginResult::Ok);
        dm->OpenFirma(QStringLiteral("DEMO"), QString(), QString(), QString());
        auto& zqDm = static_cast<zq::ledger::TdmZQMainData&>(*dm);
        partners = std::make_unique<zq::partners::TdmPartnerData>(zqDm);
        ladu = std::make_unique<zq::ledger::TdmLaduMainData>(zqDm, *partners);
        dokKirjad = std::make_unique<zq::ledger::doklog::TdmDokKirjad>(
            zqDm, *partners, [this]() -> zq::db::Transaction& { return ladu->trOtsiLDok(); });
        types = std::make_unique<zq::stockdocs::TLDokEKiriDokTypes>(*sets);
        dokKirjad->SetEKiriDokTypes(types.get());
        epost = std::make_unique<TLDokEpost>(*dokKirjad, login, options);
    }
    void setting(const char* name, const QVariant& value) {
        const bool text = value.typeId() == QMetaType::QString;
        execAsOwner(sysFirma,
                    {QStringLiteral("UPDATE OR INSERT INTO SETUP_PARAMS (PARAM_NAME, %1) VALUES (:N, :V) "
                                    "MATCHING (PARAM_NAME)")
                         .arg(text ? QStringLiteral("PARAM_STR_VALUE") : QStringLiteral("PARAM_INT_VALUE"))},
                    {{QStringLiteral("N"), QString::fromLatin1(name)}, {QStringLiteral("V"), value}});
    }
    // The invoice's row as the output reads it.
    zq::db::QueryDataSet& invoiceRow(int id) {
        row.reset();
        rowTr = std::make_unique<zq::db::Transaction>(dm->GetFirmaBaas(),
                                                      zq::db::TransactionOptions::readCommittedReadOnly());
        row = std::make_unique<zq::db::QueryDataSet>(
            *rowTr,
            zq::posting::print::ldokPrintSelect(QStringLiteral("WHERE H.L_DOK_HEAD_ID = %1").arg(id)));
        row->open();
        return *row;
    }
    static QStringList list(const QJsonValue& v) {
        QStringList out;
        for (const QJsonValue& e : v.toArray())
            out << (e.isArray() ? e.toArray().at(1).toString() : e.toString());
        return out;
    }
    // The mail's text as a reader shows it, line ends as "\n".
    static std::string text(const QJsonObject& headers) {
        return headers[u"text"].toString().replace(QLatin1String("\r\n"), QLatin1String("\n")).toStdString();
    }
    static QString envelopeTo(const QByteArray& mail) {
        const qsizetype at = mail.indexOf("X-Envelope-To: ") + 15;
        return QString::fromUtf8(mail.mid(at, mail.indexOf("\r\n", at) - at));
    }

    zq::net::SmtpLogin login;
    zq::net::SmtpOptions options;
    QString pdfPath;
    std::unique_ptr<zq::partners::TdmPartnerData> partners;
    std::unique_ptr<zq::ledger::TdmLaduMainData> ladu;
    std::unique_ptr<zq::ledger::doklog::TdmDokKirjad> dokKirjad;
    std::unique_ptr<zq::stockdocs::TLDokEKiriDokTypes> types;
    std::unique_ptr<TLDokEpost> epost;
    std::unique_ptr<zq::db::Transaction> rowTr;
    std::unique_ptr<zq::db::QueryDataSet> row;
};

// The demo's "Arve" is bound to the sales invoice: its texts in the
// partner's language or for a private person, every placeholder filled; the
// file's name only in the text, never in the subject.
TEST_F(LDokEpostTest, TheFormsSubjectAndTextInThePartnersLanguage) {
    struct Case {
        const char* what;
        int keel, isikuTyyp;
        const char* pealkiri; // the form's subject and text, nullptr: the demo's
        const char* tekst;
        const char* subject;
        const char* text;
    };
    const Case cases[] = {
        {"Estonian", 0, 0, nullptr, nullptr, "Demo OÜ arve nr A-1",
         "Tere!\n\nSaadame arve nr A-1 (15.01.2026): Arve_A-1.pdf.\n\nTervitades,\nMari Maasikas\nDemo OÜ"},
        {"English, the second language", 1, 0, nullptr, nullptr, "Invoice no A-1 from Demo OÜ",
         "Dear representative of Põhjala Puit OÜ,\n\nPlease find invoice no A-1 of 15.01.2026 enclosed: "
         "Arve_A-1.pdf.\n\nBest regards,\nMari Maasikas\nDemo OÜ"},
        {"a private person", 0, 1, nullptr, nullptr, "Teie arve Demo OÜ poolt",
         "Tere, Põhjala Puit OÜ!\n\nTäname ostu eest. Arve nr A-1 on lisatud: Arve_A-1.pdf.\n\nTervitades,\n"
         "Demo OÜ"},
        {"the file's name in the subject", 0, 0, "<#DOK_FAILI_NIMI#>Arve <#DOK_TEG_NR#> <#DOK_FAILI_NIMI#>",
         "Fail: <#DOK_FAILI_NIMI#>, <#dok_nr#>", "Arve A-1", "Fail: Arve_A-1.pdf, <#dok_nr#>"},
    };
    SmtpTestServer server;
    mailUser(server.server());
    const int id = makeInvoice(QStringLiteral("A-1"));
    int n = 0;
    for (const Case& c : cases) {
        execAsOwner(sysFirma, {QStringLiteral("UPDATE PARTNER SET KASUTA_TEIST_KEELT = %1, ISIKU_TYYP = %2 "
                                              "WHERE PART_ID = 1")
                                   .arg(c.keel)
                                   .arg(c.isikuTyyp)});
        if (c.pealkiri)
            execAsOwner(sysFirma,
                        {QStringLiteral("UPDATE E_KIRJA_VORMID SET KIRJA_PEALKIRI = :P, TEKST_KIRJAL = :T "
                                        "WHERE E_KIRJA_VORM_ID = 1")},
                        {{QStringLiteral("P"), QString::fromUtf8(c.pealkiri)},
                         {QStringLiteral("T"), QString::fromUtf8(c.tekst)}});
        epost->SaadaLDokEpostiga(QStringLiteral("arved@pohjala.ee"), QStringLiteral("Põhjala Puit OÜ"),
                                 pdfPath, invoiceRow(id), QStringLiteral("Arve_A-1.pdf"));
        ASSERT_EQ(server.mailCount(), ++n) << c.what;
        const QJsonObject h = server.headers(n);
        EXPECT_EQ(h[u"subject"].toString(), QString::fromUtf8(c.subject)) << c.what;
        EXPECT_EQ(text(h), c.text) << c.what;
        EXPECT_EQ(list(h[u"attachments"]), QStringList{QStringLiteral("Arve_A-1.pdf")}) << c.what;
        EXPECT_TRUE(server.mail(n).contains(QByteArray("%PDF-1.4 arve\n").toBase64())) << c.what;
    }
}

// The sender is the company's invoice sender when set (with its name or
// the company's), else the user; the blind copy goes to that sender unless
// the company turned it off.
TEST_F(LDokEpostTest, TheSenderAndTheBlindCopyFollowTheCompanysSettings) {
    struct Case {
        const char* what;
        QVariant koopia;                  // invalid: no setting (default 1)
        QString saatja, saatjaNimi;       // the company's sender setting
        QString from, fromName, envelope; // what the server saw
    };
    const Case cases[] = {
        {"the default",
         {},
         {},
         {},
         QStringLiteral("mari@demo.ee"),
         QStringLiteral("Mari Maasikas"),
         QStringLiteral("arved@pohjala.ee,mari@demo.ee")},
        {"no blind copy",
         0,
         {},
         {},
         QStringLiteral("mari@demo.ee"),
         QStringLiteral("Mari Maasikas"),
         QStringLiteral("arved@pohjala.ee")},
        {"a blind copy to the company's sender",
         1,
         QStringLiteral(" arved@demo.example "),
         {},
         QStringLiteral("arved@demo.example"),
         QStringLiteral("Demo OÜ"),
         QStringLiteral("arved@pohjala.ee,arved@demo.example")},
        {"the company's sender with its name", 0, QStringLiteral("arved@demo.example"),
         QStringLiteral("Demo arved"), QStringLiteral("arved@demo.example"), QStringLiteral("Demo arved"),
         QStringLiteral("arved@pohjala.ee")},
    };
    SmtpTestServer server;
    mailUser(server.server());
    const int id = makeInvoice(QStringLiteral("A-2"));
    int n = 0;
    for (const Case& c : cases) {
        execAsOwner(sysFirma, {QStringLiteral("DELETE FROM SETUP_PARAMS WHERE PARAM_NAME STARTING WITH "
                                              "'ARVED_E_POSTIGA_'")});
        if (c.koopia.isValid())
            setting("ARVED_E_POSTIGA_KOOPIA_SAATJALE", c.koopia);
        if (!c.saatja.isEmpty())
            setting("ARVED_E_POSTIGA_SAATJA_E_MAIL", c.saatja);
        if (!c.saatjaNimi.isEmpty())
            setting("ARVED_E_POSTIGA_SAATJA_NIMI", c.saatjaNimi);
        mailUser(server.server());
        epost->SaadaLDokEpostiga(QStringLiteral("arved@pohjala.ee"), QStringLiteral("Põhjala Puit OÜ"),
                                 pdfPath, invoiceRow(id), QStringLiteral("Arve_A-2.pdf"));
        ASSERT_EQ(server.mailCount(), ++n) << c.what;
        const QJsonArray from = server.headers(n)[u"from"].toArray().at(0).toArray();
        EXPECT_EQ(from.at(1).toString(), c.from) << c.what;
        EXPECT_EQ(from.at(0).toString(), c.fromName) << c.what;
        EXPECT_EQ(envelopeTo(server.mail(n)), c.envelope) << c.what;
        EXPECT_EQ(list(server.headers(n)[u"to"]), QStringList{QStringLiteral("arved@pohjala.ee")}) << c.what;
    }
}

// The capturing sender gives the failure back, flagging the connection's
// ones; the raising one raises the same failure.
TEST_F(LDokEpostTest, AFailedMailIsReturnedWithTheConnectionFlagOrRaised) {
    QTcpServer closed;
    ASSERT_TRUE(closed.listen(QHostAddress::LocalHost));
    const QString closedServer = QStringLiteral("127.0.0.1:%1").arg(closed.serverPort());
    closed.close();
    SmtpTestServer server;
    SmtpTestServer refusing({QStringLiteral("--reject-rcpt"), QStringLiteral("arved@pohjala.ee")});
    struct Case {
        const char* what;
        QString server;
        bool sent, connection;
        QString error; // what the text begins with
    };
    const Case cases[] = {
        {"sent", server.server(), true, false, {}},
        {"nobody listening", closedServer, false, true,
         QStringLiteral("SMTP-serveriga 127.0.0.1 ei saa ühendust")},
        {"the recipient refused", refusing.server(), false, false,
         QStringLiteral("Mailbox unavailable: arved@pohjala.ee (veakood 550 5.1.1)")},
    };
    const int id = makeInvoice(QStringLiteral("A-3"));
    for (const Case& c : cases) {
        mailUser(c.server);
        bool connection = !c.connection;
        QString error = QStringLiteral("eelmine");
        EXPECT_EQ(epost->ProoviSaadaLDokEpostiga(QStringLiteral("arved@pohjala.ee"), QString(), pdfPath,
                                                 connection, error, invoiceRow(id),
                                                 QStringLiteral("A-3.pdf")),
                  c.sent)
            << c.what;
        EXPECT_EQ(connection, c.connection) << c.what;
        EXPECT_TRUE(c.error.isEmpty() ? error.isEmpty() : error.startsWith(c.error))
            << c.what << ": " << error.toStdString();
        if (c.sent)
            continue;
        try {
            epost->SaadaLDokEpostiga(QStringLiteral("arved@pohjala.ee"), QString(), pdfPath, invoiceRow(id),
                                     QStringLiteral("A-3.pdf"));
            ADD_FAILURE() << c.what << ": sent";
        } catch (const zq::net::SmtpError& e) {
            EXPECT_EQ(e.message(), error) << c.what;
            EXPECT_EQ(e.isConnectionError(), c.connection) << c.what;
        }
    }
    EXPECT_EQ(server.mailCount(), 1);
    EXPECT_EQ(refusing.mailCount(), 0);
}

// The check before a run: server and sender address, and when asked the
// stored password of a server that needs a login (its absence only
// returned, never shown: a run without a password would stop at a prompt).
TEST_F(LDokEpostTest, TheSettingsCheckWithThePassword) {
    struct Case {
        const char* what;
        QString server;
        int auth;
        QString password;
        bool kontrolliParool;
        QString teade; // empty: sending can be tried (teade left as it was)
        bool shown;
    };
    const QString parool = QStringLiteral("Kasutaja SMTP-serveri parool puudu !");
    const QString server = QStringLiteral("mail.demo.example:587");
    const Case cases[] = {
        {"no login needed", server, 0, {}, true, {}, false},
        {"a login without a password, not checked", server, 1, {}, false, {}, false},
        {"a login without a password", server, 1, {}, true, parool, false},
        {"a login with a stored password", server, 1, QStringLiteral("salaSõna1"), true, {}, false},
        {"no server comes first",
         {},
         1,
         {},
         true,
         QStringLiteral("Kasutaja: SMTP-serveri nimi puudu !"),
         true},
    };
    for (const Case& c : cases) {
        mailUser(c.server, c.auth, c.password);
        EXPECT_EQ(epost->GetKasutajaSmtpParool(), c.password) << c.what;
        EXPECT_EQ(epost->KasutajaSmtpAuth(), c.auth > 0) << c.what;
        const qsizetype shownBefore = dialogs.Messages().size();
        QString teade = QStringLiteral("eelmine");
        EXPECT_EQ(epost->KontrolliKasutajaSmtp(&teade, true, c.kontrolliParool), c.teade.isEmpty()) << c.what;
        EXPECT_EQ(teade, c.teade.isEmpty() ? QStringLiteral("eelmine") : c.teade) << c.what;
        EXPECT_EQ(dialogs.Messages().size() - shownBefore, c.shown ? 1 : 0) << c.what;
    }
}

// Given texts go as they are (no form, no placeholders) with the priority,
// the read receipt and every file of the list, each under a name that
// cannot lead into another folder.
TEST_F(LDokEpostTest, AMailOfGivenTextsWithAListOfFiles) {
    SmtpTestServer server;
    mailUser(server.server());
    setting("ARVED_E_POSTIGA_KOOPIA_SAATJALE", 0);
    QFile second(folder.file(QStringLiteral("saateleht.txt")));
    ASSERT_TRUE(second.open(QIODevice::WriteOnly));
    second.write("saateleht\n");
    second.close();
    const QStringList manused{pdfPath + QStringLiteral("=..\\..\\Windows\\Arve 7.PDF"), QString(),
                              second.fileName() + QStringLiteral("=C:saateleht.txt"), second.fileName()};
    epost->SaadaEpostManustega(QStringLiteral("a@pohjala.ee, b@pohjala.ee"),
                               QStringLiteral("Põhjala Puit OÜ"), pdfPath, 1, true, manused,
                               QStringLiteral("Meeldetuletus <#DOK_NR#>\r\nTere!"),
                               QStringLiteral("Võlg <#DOK_NR#>"), QStringLiteral("../meeldetuletus.pdf"));
    ASSERT_EQ(server.mailCount(), 1);
    const QJsonObject h = server.headers(1);
    EXPECT_EQ(h[u"subject"].toString(), QStringLiteral("Võlg <#DOK_NR#>"));
    EXPECT_EQ(text(h), "Meeldetuletus <#DOK_NR#>\nTere!");
    EXPECT_EQ(list(h[u"attachments"]),
              (QStringList{QStringLiteral("meeldetuletus.pdf"), QStringLiteral("Arve 7.PDF"),
                           QStringLiteral("C_saateleht.txt"), QStringLiteral("saateleht.txt")}));
    EXPECT_EQ(list(h[u"to"]), (QStringList{QStringLiteral("a@pohjala.ee"), QStringLiteral("b@pohjala.ee")}));
    const QByteArray mail = server.mail(1);
    EXPECT_EQ(envelopeTo(mail), QStringLiteral("a@pohjala.ee,b@pohjala.ee"));
    EXPECT_TRUE(mail.contains("X-Priority: 1\r\n")) << mail.left(800).toStdString();
    EXPECT_TRUE(mail.contains("Disposition-Notification-To: <mari@demo.ee>\r\n"));
    EXPECT_EQ(mail.count("Content-Type: application/pdf"), 2);
    EXPECT_TRUE(mail.contains(QByteArray("saateleht\n").toBase64()));
}

} // namespace
} // namespace zq::test
