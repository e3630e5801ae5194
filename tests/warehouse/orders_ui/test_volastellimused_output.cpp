// What the invoice run does with each document it confirms at once: prints
// it, saves it as a PDF file, mails the PDF to the customer's invoice
// address through the user's SMTP server (aiosmtpd on 127.0.0.1), each in
// the document's action log and the run's summary; missing mail settings
// keep the run from starting, a refused mail leaves the invoice confirmed.

#include "core/net/smtp.h"
#include "posting/print/ldokprint.h"
#include "tests/core/net/smtp_server_fixture.h"
#include "tests/support/child_widget.h"
#include "tests/warehouse/orders_ui/volastellimused_fixture.h"
#include "warehouse/orders/arvevaljund.h"

#include <QDir>
#include <QLineEdit>
#include <QTemporaryDir>

using namespace zq::test;
using zq::orders::TfmKoondArveGenParams;
using zq::orders::TfmVolasTellimused;

namespace {

class VolasTellimusedOutputTest : public VolasTellimusedWindowTest {
protected:
    // The main window's document types; the output prints to a counter and
    // saves into the test's folder; nothing else is asked of the host.
    class OwnHost : public zq::orders::TVolasTellimusedHost {
    public:
        OwnHost(VolasTellimusedOutputTest& test, TfmMainLadu& main)
            : m_test(test)
            , m_main(main) {}
        zq::posting::TDokDescSets* DokTypes() override { return m_main.DokTypes(); }
        zq::stockdocs::TfmLDokMDI* ShowLDok(std::unique_ptr<zq::stockdocs::TdmLDokDesktop>) override {
            return nullptr;
        }
        void OpenLDok(int, int) override {}
        QString DefaultLadu() override { return {}; }
        void ShowArtLaojaagid(const QString&, zq::db::Transaction&, int) override {}
        std::unique_ptr<zq::orders::TArveValjund> MakeValjund() override {
            zq::net::SmtpOptions options;
            options.readTimeoutMs = 5000;
            options.extraCaCertificates = m_test.trusted;
            VolasTellimusedOutputTest& t = m_test;
            return std::make_unique<zq::orders::TArveValjund>(
                *t.dokKirjad, *m_main.DokTypes(), t.login, options,
                [&t](zq::posting::print::LDokPrintServices& p) {
                    p.printCopy = [&t](zq::report::Report&, QPrinter*) { ++t.copies; };
                    p.chooseFolder = [&t](const QString&, const QString&, QString& chosen) {
                        ++t.foldersAsked;
                        chosen = t.pdfFolder.path();
                        return true;
                    };
                });
        }

    private:
        VolasTellimusedOutputTest& m_test;
        TfmMainLadu& m_main;
    };

    void TearDown() override {
        own.reset();
        host.reset();
        VolasTellimusedWindowTest::TearDown();
    }
    // The user's mail settings and the customers' invoice addresses, read
    // at the login.
    void mailSettings(const QString& server, int auth = 0) {
        execAsOwner(
            sysCentral,
            {QStringLiteral("UPDATE KASUTAJAD SET SMTP_SERVER = :S, E_POST = 'mari@demo.ee', SMTP_AUTH = :A, "
                            "EESNIMI = 'Mari', PERENIMI = 'Maasikas' WHERE KASUTAJA = 'DEMO'"),
             QStringLiteral("UPDATE FIRMAD SET PDF_EMAIL_LUBATUD = 1")},
            {{QStringLiteral("S"), server}, {QStringLiteral("A"), auth}});
        execAsOwner(sysFirma,
                    {QStringLiteral("UPDATE PARTNER SET ARVE_EPOST = 'arved@pohjala.ee; arved@pohjala.ee' "
                                    "WHERE PART_ID = 1")});
    }
    // The sales window as the main window makes it, its output printing to
    // a counter and saving into the test's folder.
    TfmVolasTellimused& openOwn() {
        TfmMainLadu& w = companyOpen();
        w.setWindowServices(&set.services);
        zq::orders::TVolasTellimusedServices s;
        s.dm = zq.get();
        s.otsija = otsija.get();
        s.ladu = ladu.get();
        host = std::make_unique<OwnHost>(*this, w);
        own = std::make_unique<TfmVolasTellimused>(set.services, std::move(s), *host, nullptr,
                                                   zq::orders::TellSuund::Myyk);
        own->AfterConstruction();
        own->show();
        search(*own);
        return *own;
    }
    // Confirmed at once with the extra action of "Lisaks" (and the copies).
    std::unique_ptr<ModalDriver> answer(int lisaks, const QString& eksemplare = {}) {
        return std::make_unique<ModalDriver>([lisaks, eksemplare](QWidget* w) {
            auto* params = qobject_cast<TfmKoondArveGenParams*>(w);
            if (!params)
                return;
            clickRadio(zq::test::child<QGroupBox>(params, QStringLiteral("rgrKinnitaArved"))
                           ->findChildren<QRadioButton*>()
                           .value(1));
            clickRadio(zq::test::child<QGroupBox>(params, QStringLiteral("rgrPrintPdfEMail"))
                           ->findChildren<QRadioButton*>()
                           .value(lisaks));
            if (!eksemplare.isEmpty()) {
                zq::test::child<QLineEdit>(params, QStringLiteral("edTrykiExArv"))->selectAll();
                QTest::keyClicks(zq::test::child<QLineEdit>(params, QStringLiteral("edTrykiExArv")),
                                 eksemplare);
            }
            QTest::mouseClick(zq::test::child<QPushButton>(params, QStringLiteral("btOk")), Qt::LeftButton);
        });
    }
    // The document's action log: "action:explanation" lines in order.
    QString dokLog() {
        return selectAsOwner(sysFirma,
                             QStringLiteral("SELECT LIST(TOIMING || ':' || COALESCE(SELGITUS, ''), ' ') "
                                            "FROM (SELECT G.TOIMING, G.SELGITUS FROM L_DOK_LOG G JOIN "
                                            "L_DOK_HEAD H ON H.L_DOK_HEAD_ID = G.L_DOK_HEAD_ID WHERE "
                                            "H.TEH_LIIK_KOOD = 'MYA' ORDER BY G.TOIMING DESC)"))
            .toString();
    }
    QStringList pdfFiles() const {
        return QDir(pdfFolder.path()).entryList({QStringLiteral("*.pdf")}, QDir::Files);
    }

    std::unique_ptr<OwnHost> host;
    std::unique_ptr<TfmVolasTellimused> own;
    zq::net::SmtpLogin login;
    QList<QSslCertificate> trusted; // beside the system's
    QTemporaryDir pdfFolder;
    int copies = 0, foldersAsked = 0;
};

} // namespace

TEST_F(VolasTellimusedOutputTest, EachConfirmedInvoiceIsPrintedSavedAndMailedAsChosen) {
    SmtpTestServer server;
    mailSettings(server.server());
    TfmVolasTellimused& list = openOwn();
    ASSERT_EQ(list.upperModel().rowCount(), 3);

    // "Salvesta PDF ja saada e-postiga" for the first customer's order.
    {
        const auto driver = answer(3);
        QTest::mouseClick(zq::test::child<QPushButton>(list, QStringLiteral("btArvePartnerile")),
                          Qt::LeftButton);
        ASSERT_TRUE(waitForSummary()) << dialogs.Messages().join(u'\n').toStdString();
    }
    const QString summary = dialogs.Messages().last();
    EXPECT_TRUE(summary.contains(QStringLiteral("\r\nSalvestatud PDF-failina: 1\r\nSaadetud e-postiga: 1")))
        << summary.toStdString();
    EXPECT_FALSE(summary.contains(QStringLiteral("Trükitud")));
    EXPECT_EQ(foldersAsked, 1);
    const QStringList files = pdfFiles();
    ASSERT_EQ(files.size(), 1);
    ASSERT_EQ(server.mailCount(), 1);
    const QByteArray mail = server.mail(1);
    EXPECT_TRUE(mail.contains("To: arved@pohjala.ee")) << mail.left(600).toStdString();
    EXPECT_TRUE(mail.contains("From: \"Mari Maasikas\" <mari@demo.ee>"));
    const QString path = QDir(pdfFolder.path()).filePath(files[0]);
    // The saved file is what was attached.
    QFile pdf(path);
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    EXPECT_TRUE(mail.contains("Content-Type: application/pdf"));
    EXPECT_TRUE(mail.contains(pdf.readAll().toBase64().left(60)));
    EXPECT_EQ(dokLog(), QStringLiteral("5:") + path + QStringLiteral(" 1:arved@pohjala.ee"));

    // "Trüki" with two copies, for the customer's other order (the second
    // customer's order exceeds the stock).
    execAsOwner(sysFirma, {QStringLiteral("DELETE FROM L_DOK_LOG")});
    ASSERT_EQ(list.upperModel().rowCount(), 2);
    zq::test::child<QTableView>(list, QStringLiteral("DBGrid1"))
        ->setCurrentIndex(list.upperModel().index(1, 0));
    const int before = int(dialogs.Messages().size());
    {
        const auto driver = answer(1, QStringLiteral("2"));
        QTest::mouseClick(zq::test::child<QPushButton>(list, QStringLiteral("btArvePartnerile")),
                          Qt::LeftButton);
        ASSERT_TRUE(waitForSummary(before)) << dialogs.Messages().join(u'\n').toStdString();
    }
    EXPECT_TRUE(dialogs.Messages().last().endsWith(QStringLiteral("\r\nTrükitud: 1")))
        << dialogs.Messages().last().toStdString();
    EXPECT_EQ(copies, 2);
    EXPECT_EQ(dokLog(), QStringLiteral("3:"));
    EXPECT_EQ(foldersAsked, 1);
    EXPECT_EQ(server.mailCount(), 1);
}

// Mailing without a kept file: the PDF goes to a temporary file that is
// deleted afterwards; a refused recipient is shown, and the invoice stays
// confirmed and counted.
TEST_F(VolasTellimusedOutputTest, AMailOnlyRunKeepsNoFileAndARefusalLeavesTheInvoiceConfirmed) {
    SmtpTestServer server({QStringLiteral("--reject-rcpt"), QStringLiteral("arved@pohjala.ee")});
    mailSettings(server.server());
    TfmVolasTellimused& list = openOwn();
    // The temporary folder of this run alone.
    QTemporaryDir temp;
    const QByteArray oldTemp = qgetenv("TMPDIR");
    qputenv("TMPDIR", temp.path().toLocal8Bit());
    {
        const auto driver = answer(4);
        QTest::mouseClick(zq::test::child<QPushButton>(list, QStringLiteral("btArvePartnerile")),
                          Qt::LeftButton);
        const bool done = waitForSummary();
        qputenv("TMPDIR", oldTemp);
        ASSERT_TRUE(done) << dialogs.Messages().join(u'\n').toStdString();
    }
    const QStringList messages = dialogs.Messages();
    ASSERT_GE(messages.size(), 2);
    EXPECT_TRUE(messages[messages.size() - 2].startsWith(QStringLiteral("VIGA arve saatmisel e-postiga: ")))
        << messages.join(u'\n').toStdString();
    EXPECT_TRUE(messages.last().startsWith(QStringLiteral("Koostatud arveid: 1\r\nArved nr: ")));
    EXPECT_FALSE(messages.last().contains(QStringLiteral("e-postiga")));
    EXPECT_EQ(foldersAsked, 0);
    EXPECT_EQ(server.mailCount(), 0);
    EXPECT_EQ(deliveries(), QStringLiteral("1:PLIIATS=30 1:VIHIK=10"));
    EXPECT_EQ(dokLog(), QString());
    EXPECT_TRUE(QDir(temp.path()).entryList(QDir::Files).isEmpty());
}

// Without a mail server in the user's settings a mailing run does not start.
TEST_F(VolasTellimusedOutputTest, MissingMailSettingsKeepTheRunFromStarting) {
    mailSettings(QString());
    TfmVolasTellimused& list = openOwn();
    {
        const auto driver = answer(3);
        QTest::mouseClick(zq::test::child<QPushButton>(list, QStringLiteral("btArvePartnerile")),
                          Qt::LeftButton);
    }
    ASSERT_FALSE(dialogs.Messages().isEmpty());
    EXPECT_EQ(dialogs.Messages().last(), QStringLiteral("Kasutaja: SMTP-serveri nimi puudu !"));
    EXPECT_FALSE(list.Running());
    EXPECT_TRUE(list.isEnabled());
    EXPECT_EQ(foldersAsked, 0);
    EXPECT_EQ(deliveries(), QString());
}

// The password prompt cancelled ends the whole run quietly: the invoice made
// stays confirmed and counted, no error is shown, no other invoice is made
// and nothing more is asked.
TEST_F(VolasTellimusedOutputTest, ACancelledPasswordPromptEndsTheRunQuietly) {
    TestCertificate certificate;
    SmtpTestServer server({QStringLiteral("--auth"), QStringLiteral("mari@demo.ee:salas6na"),
                           QStringLiteral("--tls"), certificate.cert(), certificate.key()});
    trusted = certificate.trusted();
    mailSettings(server.server(), 1);
    TfmVolasTellimused& list = openOwn();
    dialogs.cancelPassword(QStringLiteral("Sisestage kasutaja mari@demo.ee parool:"));
    {
        const auto driver = answer(4);
        QTest::mouseClick(zq::test::child<QPushButton>(list, QStringLiteral("btArvedKoigile")),
                          Qt::LeftButton);
        ASSERT_TRUE(waitForSummary()) << dialogs.Messages().join(u'\n').toStdString();
    }
    for (const QString& m : dialogs.Messages())
        EXPECT_FALSE(m.contains(QStringLiteral("VIGA"))) << m.toStdString();
    const QString summary = dialogs.Messages().last();
    EXPECT_TRUE(summary.startsWith(QStringLiteral("Koostatud arveid: 1\r\n"))) << summary.toStdString();
    EXPECT_TRUE(summary.endsWith(QStringLiteral("Protsess katkestatud!"))) << summary.toStdString();
    EXPECT_EQ(dialogs.pendingAnswers(), 0);
    EXPECT_TRUE(dialogs.Problems().isEmpty()) << dialogs.Problems().join(u'|').toStdString();
    EXPECT_EQ(server.mailCount(), 0);
    EXPECT_EQ(dokLog(), QString());
}
