// What "Tellimus ühele" does with a purchase order confirmed at once: saved
// as a PDF and mailed to the supplier's invoice address through the user's
// SMTP server (aiosmtpd on 127.0.0.1); with "mail only" and a supplier
// without an address, no file and no mail, the order still made.

#include "core/net/smtp.h"
#include "posting/print/ldokprint.h"
#include "tests/core/net/smtp_server_fixture.h"
#include "tests/support/child_widget.h"
#include "tests/warehouse/orders_ui/volastellimused_fixture.h"
#include "warehouse/orders/arvevaljund.h"
#include "warehouse/orders_ui/fmvajaostutell.h"

#include <QDir>
#include <QTemporaryDir>

using namespace zq::test;
using zq::orders::TfmKoondArveGenParams;
using zq::orders::TfmVajaOstuTell;

namespace {

// A test writes the mail settings, opens the proposal window with openOwn(), lets answer() fill in
// the parameters dialog and waits for the summary message. The window runs on OwnHost, so the PDF
// goes to pdfFolder and the mail to the test's server.
class VajaOstuTellOutputTest : public VolasTellimusedWindowTest {
protected:
    // The main window's document types; the output saves into the test's
    // folder; nothing else is asked of the host.
    class OwnHost : public zq::orders::TVolasTellimusedHost {
    public:
        OwnHost(VajaOstuTellOutputTest& test, TfmMainLadu& main)
            : m_test(test)
            , m_main(main) {}
        zq::posting::TDokDescSets* DokTypes() override { return m_main.DokTypes(); }
        // No document window is opened for the run; the tests confirm at once and need none.
        zq::stockdocs::TfmLDokMDI* ShowLDok(std::unique_ptr<zq::stockdocs::TdmLDokDesktop>) override {
            return nullptr;
        }
        void OpenLDok(int, int) override {}
        QString DefaultLadu() override { return {}; }
        void ShowArtLaojaagid(const QString&, zq::db::Transaction&, int) override {}
        std::unique_ptr<zq::orders::TArveValjund> MakeValjund() override {
            zq::net::SmtpOptions options;
            // Well below the 20 seconds of waitForOrders(), so a stalled read can time out before
            // the wait gives up.
            options.readTimeoutMs = 5000;
            // The lambdas capture through this reference and so refer to the fixture itself, which
            // stays valid after MakeValjund() has returned.
            VajaOstuTellOutputTest& t = m_test;
            return std::make_unique<zq::orders::TArveValjund>(
                *t.dokKirjad, *m_main.DokTypes(), t.login, options,
                [&t](zq::posting::print::LDokPrintServices& p) {
                    // Stands in for the question about the folder: returning true means that one
                    // was chosen.
                    p.chooseFolder = [&t](const QString&, const QString&, QString& chosen) {
                        chosen = t.pdfFolder.path();
                        return true;
                    };
                });
        }

    private:
        VajaOstuTellOutputTest& m_test;
        TfmMainLadu& m_main;
    };

    void TearDown() override {
        // The window holds a reference to the host, and both use objects of the base fixture, so
        // the order is window, host, base.
        own.reset();
        host.reset();
        VolasTellimusedWindowTest::TearDown();
    }
    // Called before openOwn(), so the company is opened with these settings already in place.
    void mailSettings(const QString& server, const QString& address) {
        execAsOwner(
            sysCentral,
            {QStringLiteral("UPDATE KASUTAJAD SET SMTP_SERVER = :S, E_POST = 'mari@demo.ee', SMTP_AUTH = 0, "
                            "EESNIMI = 'Mari', PERENIMI = 'Maasikas' WHERE KASUTAJA = 'DEMO'"),
             QStringLiteral("UPDATE FIRMAD SET PDF_EMAIL_LUBATUD = 1")},
            {{QStringLiteral("S"), server}});
        // An empty address is bound as NULL, not as an empty string. E_POST is cleared too, so
        // that ARVE_EPOST is the one address this row can give.
        execAsOwner(sysFirma,
                    {QStringLiteral("UPDATE PARTNER SET ARVE_EPOST = :A, E_POST = NULL WHERE PART_ID = 4")},
                    {{QStringLiteral("A"), address.isEmpty() ? QVariant() : QVariant(address)}});
    }
    // The proposal window on the main window's company, searched over all
    // warehouses and standing on the demo supplier.
    TfmVajaOstuTell& openOwn() {
        TfmMainLadu& w = companyOpen();
        w.setWindowServices(&set.services);
        zq::orders::TVolasTellimusedServices s;
        s.dm = zq.get();
        s.otsija = otsija.get();
        s.ladu = ladu.get();
        // The window takes the host by reference, so the host has to exist first.
        host = std::make_unique<OwnHost>(*this, w);
        own = std::make_unique<TfmVajaOstuTell>(set.services, std::move(s), *host, nullptr);
        own->AfterConstruction();
        own->show();
        // Ticked before the search below, which would otherwise not cover all warehouses.
        child<QCheckBox>(*own, QStringLiteral("cbKoikLaod"))->setChecked(true);
        own->KoostaParing();
        auto* grid = child<QTableView>(*own, QStringLiteral("DBGrid1"));
        // Column 0 holds the partner's number. Without a row for partner 4 the current row stays
        // as it was, and orders() at the end of the test tells the difference.
        for (int r = 0; r < grid->model()->rowCount(); ++r)
            if (grid->model()->index(r, 0).data().toInt() == 4)
                grid->setCurrentIndex(grid->model()->index(r, 0));
        return *own;
    }
    // The driver must live until the run has ended, which is why the tests keep it in a block
    // together with the wait. Other modal windows are left alone.
    std::unique_ptr<ModalDriver> answer(int lisaks) {
        return std::make_unique<ModalDriver>([lisaks](QWidget* w) {
            auto* params = qobject_cast<TfmKoondArveGenParams*>(w);
            if (!params)
                return;
            // This click comes first because the group with the extra actions is disabled until
            // confirming at once is chosen.
            clickRadio(child<QGroupBox>(params, QStringLiteral("rgrKinnitaArved"))
                           ->findChildren<QRadioButton*>()
                           .value(1));
            clickRadio(child<QGroupBox>(params, QStringLiteral("rgrPrintPdfEMail"))
                           ->findChildren<QRadioButton*>()
                           .value(lisaks));
            QTest::mouseClick(child<QPushButton>(params, QStringLiteral("btOk")), Qt::LeftButton);
        });
    }
    // Processes events while it waits, so the run can go on. It searches all messages from the
    // beginning and therefore suits one run per test; a second would match the first summary.
    bool waitForOrders() {
        return QTest::qWaitFor(
            [&] {
                for (const QString& m : dialogs.Messages())
                    if (m.startsWith(QStringLiteral("Koostatud tellimusi")))
                        return true;
                return false;
            },
            20000);
    }
    // The count is absolute, so expecting 1 rests on the demo company starting without such an
    // order for this supplier.
    int orders() {
        return selectAsOwner(sysFirma,
                             QStringLiteral("SELECT COUNT(*) FROM L_DOK_HEAD WHERE TEH_LIIK_KOOD = 'OST' "
                                            "AND STATE = 0 AND PART_ID = 4"))
            .toInt();
    }

    std::unique_ptr<OwnHost> host;
    std::unique_ptr<TfmVajaOstuTell> own;
    zq::net::SmtpLogin login;
    QTemporaryDir pdfFolder;
};

TEST_F(VajaOstuTellOutputTest, TheOrderIsSavedAndMailedToTheSupplier) {
    // Started first, since its address goes into the user's settings.
    SmtpTestServer server;
    mailSettings(server.server(), QStringLiteral("tellimused@kontoriabi.ee"));
    TfmVajaOstuTell& list = openOwn();
    {
        // Answer 3 asks for both the file and the mail, as the two counts in the summary show.
        const auto driver = answer(3);
        QTest::mouseClick(child<QPushButton>(list, QStringLiteral("btArvePartnerile")), Qt::LeftButton);
        ASSERT_TRUE(waitForOrders()) << dialogs.Messages().join(u'\n').toStdString();
    }
    const QString summary = dialogs.Messages().last();
    EXPECT_TRUE(summary.startsWith(QStringLiteral("Koostatud tellimusi: 1\r\nDok nr: ")))
        << summary.toStdString();
    EXPECT_TRUE(summary.endsWith(QStringLiteral("\r\nSalvestatud PDF-failina: 1\r\nSaadetud e-postiga: 1")))
        << summary.toStdString();
    EXPECT_EQ(QDir(pdfFolder.path()).entryList({QStringLiteral("*.pdf")}, QDir::Files).size(), 1);
    // Fatal, because the mail read next, counted from 1, must exist.
    ASSERT_EQ(server.mailCount(), 1);
    const QByteArray mail = server.mail(1);
    EXPECT_TRUE(mail.contains("To: tellimused@kontoriabi.ee")) << mail.left(600).toStdString();
    EXPECT_TRUE(mail.contains("Content-Type: application/pdf"));
    EXPECT_EQ(orders(), 1);
}

TEST_F(VajaOstuTellOutputTest, MailOnlyForASupplierWithoutAnAddressMakesNoFile) {
    SmtpTestServer server;
    mailSettings(server.server(), QString());
    TfmVajaOstuTell& list = openOwn();
    // Temporary files of the run are led into this empty folder, so a PDF written only for mailing
    // would be found there too.
    QTemporaryDir temp;
    const QByteArray oldTemp = qgetenv("TMPDIR");
    qputenv("TMPDIR", temp.path().toLocal8Bit());
    {
        const auto driver = answer(4);
        QTest::mouseClick(child<QPushButton>(list, QStringLiteral("btArvePartnerile")), Qt::LeftButton);
        // The result is kept and checked only after TMPDIR is put back, as a failing ASSERT leaves
        // the test at once.
        const bool done = waitForOrders();
        qputenv("TMPDIR", oldTemp);
        ASSERT_TRUE(done) << dialogs.Messages().join(u'\n').toStdString();
    }
    const QString summary = dialogs.Messages().last();
    EXPECT_TRUE(summary.startsWith(QStringLiteral("Koostatud tellimusi: 1\r\nDok nr: ")))
        << summary.toStdString();
    // With nothing saved or sent, the summary leaves these lines out instead of giving a count of
    // 0.
    EXPECT_FALSE(summary.contains(QStringLiteral("PDF"))) << summary.toStdString();
    EXPECT_FALSE(summary.contains(QStringLiteral("e-postiga"))) << summary.toStdString();
    EXPECT_EQ(server.mailCount(), 0);
    EXPECT_TRUE(QDir(temp.path()).entryList(QDir::Files).isEmpty());
    EXPECT_EQ(orders(), 1);
}

} // namespace
