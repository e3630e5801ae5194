/*
 * Builds e-invoice files from short descriptions, imports them and counts what lands in the
 * company database. A test lists its invoices as TestInvoice values, turns them into bytes with
 * document(), saves these with writeFile() and passes the path to importFile(), which works on the
 * single module() of the test. SetUp empties the register beforehand, so rows() counts only what
 * the test brings in. The module reaches the channels through the nested Program, and the scripted
 * dialogs stand in for the user.
 */
#pragma once

#include "tests/posting/einvoice_imp/demo_invoices_aside.h"

#include "core/util/scripted_user_dialogs.h"
#include "posting/desktop/dmkannedesktop.h"
#include "posting/einvoice_imp/dmearveimp.h"
#include "tests/posting/echannels/registry_fixture.h"
#include "tests/posting/einvoice_imp/test_aken.h"

#include <QFile>

namespace zq::test {

// One invoice of a test e-invoice file.
struct TestInvoice {
    // Two invoices left at their defaults share both id and number, so a test that needs distinct
    // ones has to set them.
    QString id = QStringLiteral("A1");
    QString number = QStringLiteral("1001");
    QString sellerRegNr = QStringLiteral("12345678");
    QString buyerRegNr; // empty: the demo company's
    QString documentName = QStringLiteral("ARVE");
    QString type = QStringLiteral("DEB");
    QString attachmentName; // with attachmentBase64: an AttachmentFile
    QString attachmentBase64;
    QString sumCurrency; // empty: no Currency in the sum group
};

// The demo company with the registry fixture's channels and the import
// module under test; the tests answer its questions.
class EArveImpTest : public RegistryTest {
protected:
    // The base comes first because the steps after it use its company database and data module.
    void SetUp() override {
        RegistryTest::SetUp();
        execAsOwner(sysFirma, demoReceivedInvoicesAside());
        scope = std::make_unique<zq::util::UserDialogsScope>(dialogs);
        regNr = dm->GetFirRegNr();
    }
    // The module holds references to the base's data module, so it goes before the base takes that
    // down, and while the scripted dialogs are still in force.
    void TearDown() override {
        imp.reset();
        scope.reset();
        RegistryTest::TearDown();
    }
    // Made on the first call and kept until TearDown, so parameters set before that call are
    // already stored when the module is constructed.
    zq::einvoice_imp::TdmEArveImp& module() {
        if (!imp) {
            zq::einvoice_imp::TEArveImpServices s;
            s.program = &program;
            s.portalAddress = QStringLiteral("https://portaal.test");
            imp = std::make_unique<zq::einvoice_imp::TdmEArveImp>(*dm, s);
        }
        return *imp;
    }
    // MATCHING makes a second write of the same name replace the value instead of adding a row.
    void setCompanyParam(const QString& name, const QString& value) {
        execAsOwner(sysFirma,
                    {QStringLiteral("UPDATE OR INSERT INTO SETUP_PARAMS (PARAM_NAME, PARAM_STR_VALUE) VALUES "
                                    "(:N, :V) MATCHING (PARAM_NAME)")},
                    {{QStringLiteral("N"), name}, {QStringLiteral("V"), value}});
    }

    // A valid e-invoice 1.2 document; footerCount < 0: the invoices' count.
    QByteArray document(const std::vector<TestInvoice>& invoices, int footerCount = -1,
                        bool withFooter = true, const QString& version = QStringLiteral("1.2")) const {
        QString xml = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<E_Invoice "
                                     "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
                                     "xsi:noNamespaceSchemaLocation=\"e-invoice_ver1.2.xsd\">\n<Header><Date>"
                                     "2026-03-01</Date><FileId>1</FileId><Version>%1</Version></Header>\n")
                          .arg(version);
        // Field values go into the text unescaped, so they must already be valid XML content.
        for (const TestInvoice& t : invoices) {
            xml +=
                QStringLiteral("<Invoice invoiceId=\"%1\" regNumber=\"%2\" sellerRegnumber=\"%3\">"
                               "<InvoiceParties><SellerParty><Name>Müüja OÜ</Name><RegNumber>%3</RegNumber>"
                               "</SellerParty><BuyerParty><Name>Ostja</Name></BuyerParty></InvoiceParties>"
                               "<InvoiceInformation><Type type=\"%4\"/><DocumentName>%5</DocumentName>"
                               "<InvoiceNumber>%6</InvoiceNumber><InvoiceDate>2026-03-02</InvoiceDate>"
                               "</InvoiceInformation><InvoiceSumGroup><TotalSum>12.50</TotalSum>%7"
                               "</InvoiceSumGroup><InvoiceItem><InvoiceItemGroup><ItemEntry><Description>"
                               "Teenus</Description></ItemEntry></InvoiceItemGroup></InvoiceItem>")
                    .arg(t.id, t.buyerRegNr.isEmpty() ? regNr : t.buyerRegNr, t.sellerRegNr, t.type,
                         t.documentName, t.number,
                         t.sumCurrency.isEmpty()
                             ? QString()
                             : QStringLiteral("<Currency>%1</Currency>").arg(t.sumCurrency));
            // The test is for null, not empty: an empty but non-null string still writes an
            // AttachmentFile, while a name alone writes none. FileSize stays 1 whatever the
            // content.
            if (!t.attachmentBase64.isNull())
                xml += QStringLiteral("<AttachmentFile><FileName>%1</FileName><FileBase64>%2</FileBase64>"
                                      "<FileSize>1</FileSize></AttachmentFile>")
                           .arg(t.attachmentName, t.attachmentBase64);
            // The payment currency is EUR even when sumCurrency names another or is left empty.
            xml += QStringLiteral(
                       "<PaymentInfo><Currency>EUR</Currency><PaymentDescription>Arve</PaymentDescription>"
                       "<Payable>NO</Payable><PaymentTotalSum>12.50</PaymentTotalSum><PayerName>Ostja"
                       "</PayerName><PaymentId>%1</PaymentId><PayToAccount>EE909900123456789012"
                       "</PayToAccount><PayToName>Müüja OÜ</PayToName></PaymentInfo></Invoice>\n")
                       .arg(t.number);
        }
        // For two invoices, -1 writes 2, while 0 and 3 are written as given and so contradict the
        // content.
        if (withFooter)
            xml += QStringLiteral("<Footer><TotalNumberInvoices>%1</TotalNumberInvoices><TotalAmount>0"
                                  "</TotalAmount></Footer>\n")
                       .arg(footerCount < 0 ? int(invoices.size()) : footerCount);
        xml += QStringLiteral("</E_Invoice>\n");
        return xml.toUtf8();
    }
    // An existing file of that name is overwritten. The file closes on return, so the bytes are on
    // disk before the path is used.
    QString writeFile(const QString& name, const QByteArray& bytes) {
        const QString path = folder.file(name);
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return path;
    }
    // Takes a file in as the user picks it from the menu.
    void importFile(const QString& path) {
        QString name = path;
        module().ImportEInvoices(1, name);
    }
    QVariant value(const QString& sql, const QVariantMap& params = {}) {
        return selectAsOwner(sysFirma, sql, params);
    }
    int rows() { return value(QStringLiteral("SELECT COUNT(*) FROM E_ARVE_IMP")).toInt(); }
    // Sessions of other types are left out of the count.
    int sessions() {
        return value(QStringLiteral("SELECT COUNT(*) FROM IMP_SESS WHERE IMP_TYYP IN (1, 3, 4)")).toInt();
    }

    // The program's side: the fixture's registry, made on the first call;
    // no journal posting.
    struct Program : zq::einvoice_imp::TEArveImpProgram {
        // Only stores the reference, as the fixture is still being constructed at this point.
        explicit Program(EArveImpTest& t)
            : test(t) {}
        zq::echannels::TdmEArveldajaBase* channelRegistry() override { return &test.reg(); }
        std::unique_ptr<zq::posting::TdmKanneDesktop> newJournalDesktop() override { return nullptr; }
        EArveImpTest& test;
    };

    zq::util::ScriptedUserDialogs dialogs;
    // Declared after dialogs, which it refers to, so that it is destroyed first.
    std::unique_ptr<zq::util::UserDialogsScope> scope;
    Program program{*this};
    std::unique_ptr<zq::einvoice_imp::TdmEArveImp> imp;
    // Filled in SetUp; document() uses it for invoices that name no buyer.
    QString regNr;
};

} // namespace zq::test
