// The seller's bank through the programs' own look-ups over the lookup
// broker: a known BIC finds the bank in the bank register, an unknown one
// asks the bank picker with the bank's name.
#include "core/db/querydataset.h"
#include "posting/einvoice/e_invoice_xml_binding.h"
#include "posting/einvoice_imp/dmearveimp.h"
#include "posting/einvoice_imp/earveimp_lookups.h"
#include "tests/ledger/partners/partnerdata_fixture.h"
#include "ui/framework/lookup_request.h"
#include "ui/lookup/otsija.h"

#include <gtest/gtest.h>

using namespace zq::einvoice_imp;

namespace zq::test {
namespace {

class SellerLookupsTest : public PartnerDataTest {
protected:
    void SetUp() override {
        PartnerDataTest::SetUp();
        openPartners();
        otsija = std::make_unique<zq::lookup::TdmOtsija>(zq());
        // The user picks partner 1 in the partner picker, and in the bank
        // picker what the case answers.
        for (const char* op : {"PickPartner", "PickPartnerFin"})
            otsija->setPicker(QString::fromLatin1(op),
                              [](zq::ui::LookupRequest&, const QString&) { return QStringLiteral("1"); });
        otsija->setPicker(QStringLiteral("PickPank"), [this](zq::ui::LookupRequest& r, const QString&) {
            askedBank << r.searchText;
            return bankAnswer;
        });
        TEArveImpServices s;
        s.partners = partners.get();
        lookups = MakeSellerLookups(otsija.get());
        s.sellerLookups = lookups.get();
        imp = std::make_unique<TdmEArveImp>(zq(), s);
        exec({QStringLiteral("UPDATE PARTNER SET REGNR = NULL WHERE PART_ID = 1")});
    }
    void TearDown() override {
        imp.reset();
        otsija.reset();
        PartnerDataTest::TearDown();
    }
    zq::einvoice::IXMLInvoice invoice(const QString& accountInfo) {
        const QString xml =
            QStringLiteral("<Invoice invoiceId=\"1\"><InvoiceParties><SellerParty><Name>Tarnija OÜ</Name>"
                           "<RegNumber>70000009</RegNumber>%1</SellerParty></InvoiceParties></Invoice>")
                .arg(accountInfo);
        doc = zq::einvoice::TXMLDocument::LoadFromXml(xml.toUtf8());
        doc->SetReadView(true);
        return doc->handle(doc->objectFor<zq::einvoice::TXMLInvoice>(doc->rootElement()));
    }

    std::unique_ptr<zq::lookup::TdmOtsija> otsija;
    std::unique_ptr<TEArveSellerLookups> lookups;
    std::unique_ptr<TdmEArveImp> imp;
    zq::einvoice::IXMLDocument doc;
    QString bankAnswer;
    QStringList askedBank;
};

TEST_F(SellerLookupsTest, TheAccountGetsTheBankOfItsBicOrThePickedOne) {
    struct Case {
        const char* name;
        const char* bic;
        const char* bankName;
        const char* answer; // the bank picker's answer
        int bank;           // 0: no account added
        bool asked;
    };
    const Case cases[] = {
        {"known BIC", "LHVBEE22", "LHV", "", 3, false},
        {"head-office form of a stored BIC", "HABAEE2XXXX", "", "", 1, false},
        {"unknown BIC, bank picked", "ZZZZEE22", "Coop Pank", "5", 5, true},
        {"unknown BIC, picker cancelled", "ZZZZEE22", "Coop Pank", "", 0, true},
        {"unknown BIC, no bank name", "ZZZZEE22", "", "5", 0, false},
    };
    // Valid domestic account numbers, one for each case.
    const QStringList numbers{QStringLiteral("7700000015"), QStringLiteral("7700000028"),
                              QStringLiteral("7700000031"), QStringLiteral("7700000044"),
                              QStringLiteral("7700000057")};
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString number = numbers.at(n++);
        bankAnswer = QString::fromLatin1(c.answer);
        askedBank.clear();
        const QString name =
            *c.bankName ? QStringLiteral("<BankName>%1</BankName>").arg(QString::fromUtf8(c.bankName))
                        : QString();
        EXPECT_EQ(
            imp->FindSellerPartner(invoice(QStringLiteral("<AccountInfo><AccountNumber>%1</AccountNumber>"
                                                          "<BIC>%2</BIC>%3</AccountInfo>")
                                               .arg(number, QString::fromLatin1(c.bic), name))),
            1);
        // The accounts are the partner transaction's owner's to commit.
        partners->quPartner().transaction()->commitRetaining();
        EXPECT_EQ(askedBank, c.asked ? QStringList{QString::fromUtf8(c.bankName)} : QStringList{});
        EXPECT_EQ(value(QStringLiteral("SELECT COALESCE(MAX(PANK_ID), 0) FROM PART_PANGAKONTOD "
                                       "WHERE PART_ID = 1 AND PKONTO_NR = :N"),
                        {{QStringLiteral("N"), number}})
                      .toInt(),
                  c.bank);
        // Partner 1 is picked again in the next case: it loses the code
        // the seller gave it.
        zq::db::QueryDataSet& partner = editPartner(1);
        partner.setValue(QStringLiteral("REGNR"), QVariant());
        partner.post();
        partner.transaction()->commitRetaining();
    }
}

} // namespace
} // namespace zq::test
