#pragma once

// The open demo company with its EDI account, the client binding over the
// test's client module and the EDI import, for the import and client tests.
#include "core/db/querydataset.h"
#include "core/util/automation.h"
#include "core/util/scripted_user_dialogs.h"
#include "tests/support/maindata_fixture.h"
#include "tests/warehouse/edoc/fake_telema_channel.h"
#include "warehouse/edoc/dmtelemaclient.h"
#include "warehouse/edoc/dmtelemaimp.h"
#include "warehouse/edoc/edikontodata.h"

namespace zq::test {

// The demo company's EDI account row (channel 10), the secrets given in
// clear and protected with the protector.
inline void storeTelemaAccount(zq::db::Database& central, const zq::util::TEdiSecretProtector& p,
                               const QString& pw = QStringLiteral("salajane"),
                               const QByteArray& cert = "CERT", const QString& certFile = {},
                               bool protect = true) {
    // In place of the demo's own account.
    execAsOwner(central,
                {QStringLiteral("DELETE FROM FIR_EDI_KONTOD WHERE FIR_KOOD = 'DEMO' AND EDI_CHANNEL = 10"),
                 QStringLiteral("INSERT INTO FIR_EDI_KONTOD (FIR_KOOD, EDI_CHANNEL, EDI_USER_AUTH, EDI_PW, "
                                "EDI_CERT_BIN, EDI_CERT_FILENAME, EDI_CERT_PW, EDI_URL) VALUES ('DEMO', 10, "
                                "'kasutaja', :PW, :BIN, :FN, :CPW, 'https://edi.example.test/ws')")},
                {{QStringLiteral("PW"), protect ? p.Protect(pw) : pw},
                 {QStringLiteral("BIN"), cert.isNull() ? QVariant() : QVariant(cert)},
                 {QStringLiteral("FN"), certFile},
                 {QStringLiteral("CPW"),
                  protect ? p.Protect(QStringLiteral("sert-pw")) : QStringLiteral("sert-pw")}});
}

class TelemaTest : public MainDataTest, public zq::edoc::TTelemaImpFirma, public zq::edoc::TEdiKontoAken {
protected:
    void SetUp() override {
        MainDataTest::SetUp();
        openDemo();
        // The import starts from an empty EDI_IMP, without the demo's rows.
        execAsOwner(sysFirma, {QStringLiteral("DELETE FROM EDI_IMP")});
        fakeTelemaMailbox() = TFakeTelemaMailbox();
        zq::util::TAutomationRegistry::Instance().registerFactory(zq::edoc::kTelemaProgId,
                                                                  [] { return makeFakeTelemaChannel(); });
        konto = std::make_unique<zq::edoc::TEdiKontoData>(
            dm->GetKeskbaas(), [this] { return dm->GetFirKood(); },
            zq::util::TEdiSecretProtector(folder.file(QStringLiteral("zq_secret.key"))));
        binding = std::make_unique<zq::edoc::TTelemaClientBinding>(
            *konto, [this] { return dm->GetFirKood(); }, folder.path(), this);
    }
    void TearDown() override {
        imp.reset();
        binding.reset();
        konto.reset();
        zq::util::TAutomationRegistry::Instance().Unregister(zq::edoc::kTelemaProgId);
        MainDataTest::TearDown();
    }

    // The account row as stored, the secrets given in clear and protected here.
    void storeAccount(const QString& pw = QStringLiteral("salajane"), const QByteArray& cert = "CERT",
                      const QString& certFile = {}, bool protect = true) {
        storeTelemaAccount(sysCentral, konto->protector(), pw, cert, certFile, protect);
    }

    zq::edoc::TdmTelemaImp& makeImp(const QString& smtp = QStringLiteral("smtp.example.test:587")) {
        zq::edoc::TTelemaImpServices s;
        s.userName = dm->Kasutaja().UserName;
        s.firma = this;
        s.smtpServer = smtp;
        s.userEmail = QStringLiteral("kasutaja@example.test");
        imp = std::make_unique<zq::edoc::TdmTelemaImp>(dm->GetFirmaBaas(), *binding, s);
        return *imp;
    }

    QVariant firma(const QString& sql, const QVariantMap& params = {}) {
        return selectAsOwner(sysFirma, sql, params);
    }

    // The company's side of the import: no stock documents are made here.
    QString firRegNr() override { return dm->GetFirRegNr(); }
    QString setupParam(const QString& name) override { return setupParams.value(name); }
    std::unique_ptr<zq::stockdocs::TdmLDokDesktop> newEngine() override { return nullptr; }
    // The account window: saved when the test says so.
    bool editWindow(zq::edoc::TEdiKontoData&) override { return accountSaved; }

    bool accountSaved = false;
    QMap<QString, QString> setupParams;
    std::unique_ptr<zq::edoc::TEdiKontoData> konto;
    std::unique_ptr<zq::edoc::TTelemaClientBinding> binding;
    std::unique_ptr<zq::edoc::TdmTelemaImp> imp;
};

// An e-document as the operator delivers it; empty parts are left out.
struct EDokText {
    QString type = QStringLiteral("invoice");
    QString number = QStringLiteral("A-1");
    QString name;                                                       // DocumentName, none when empty
    QString dateInfo = QStringLiteral("<DueDate>2026-04-30</DueDate>"); // inside DateInfo
    bool withDateInfo = true;
    QString sumGroup = QStringLiteral("<DocumentSumGroup><DocumentSum>1,234.50</DocumentSum>"
                                      "<Currency>EUR</Currency></DocumentSumGroup>");
    QString contact;

    QString xml() const {
        QString info = QStringLiteral("<DocumentNum>%1</DocumentNum>").arg(number);
        if (!name.isEmpty())
            info += QStringLiteral("<DocumentName>%1</DocumentName>").arg(name);
        if (withDateInfo)
            info += QStringLiteral("<DateInfo>%1</DateInfo>").arg(dateInfo);
        info += contact;
        return QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?><E-Document><Header>"
                              "<DateIssued>2026-04-01T10:00:00</DateIssued></Header><Document>"
                              "<DocumentType>%1</DocumentType><DocumentParties>"
                              "<BuyerParty><Name>Ostja OÜ</Name><RegNum>10000001</RegNum></BuyerParty>"
                              "<SellerParty><Name>Müüja AS</Name><RegNum>10000002</RegNum></SellerParty>"
                              "</DocumentParties><DocumentInfo>%2</DocumentInfo>%3</Document></E-Document>")
            .arg(type, info, sumGroup);
    }
};

} // namespace zq::test
