// The seller of a received invoice as a partner: found by its registry
// code, picked or added in the partner register's datasets and completed
// from the invoice, its bank accounts never doubled.
#include "core/db/querydataset.h"
#include "posting/einvoice/e_invoice_xml_binding.h"
#include "posting/einvoice_imp/dmearveimp.h"
#include "tests/ledger/partners/partnerdata_fixture.h"
#include "tests/posting/echannels_operators/operators_test_support.h"

#include <gtest/gtest.h>

using namespace zq::einvoice_imp;

namespace zq::test {
namespace {

// Checks how FindSellerPartner turns the seller of an invoice into a partner id. A known registry
// code gives the partner directly; otherwise the picker is asked, and the picked or newly added
// partner is completed from the invoice. The fixture passes the import module the real partner
// datasets together with scripted look-ups, whose partner picker runs the pick function of the
// test. Results are then read back from the database.
class SellerTest : public PartnerDataTest {
protected:
    // The partner module has to be open before its pointer goes into the services, and the
    // services must be filled before the import module is built from them.
    void SetUp() override {
        PartnerDataTest::SetUp();
        openPartners();
        TEArveImpServices s;
        s.partners = partners.get();
        s.sellerLookups = &lookups;
        imp = std::make_unique<TdmEArveImp>(zq(), s);
    }
    // The import module works on the partner datasets, so it is released before the base class
    // tears them down.
    void TearDown() override {
        imp.reset();
        PartnerDataTest::TearDown();
    }
    // Builds an invoice whose seller differs from case to case only in registry code and accounts.
    // The accounts text is inserted as ready XML, so it has to be well formed.
    zq::einvoice::IXMLInvoice invoice(const QString& regNr, const QString& accounts = {}) {
        const QString xml =
            QStringLiteral(
                "<Invoice invoiceId=\"1\"><InvoiceParties><SellerParty><Name>Uus Tarnija OÜ</Name>"
                "<RegNumber>%1</RegNumber><VATRegNumber>EE100000001</VATRegNumber><ContactData>"
                "<PhoneNumber>+372 5000 0001</PhoneNumber><E-mailAddress>arved@tarnija.example"
                "</E-mailAddress><LegalAddress><PostalAddress1>Pikk 1</PostalAddress1><City>Tallinn"
                "</City><PostalCode>10123</PostalCode><Country>Eesti</Country></LegalAddress>"
                "</ContactData>%2</SellerParty></InvoiceParties></Invoice>")
                .arg(regNr, accounts);
        // The document is kept in a member, so it is still there when the test uses the returned
        // invoice handle.
        doc = zq::einvoice::TXMLDocument::LoadFromXml(xml.toUtf8());
        doc->SetReadView(true);
        return doc->handle(doc->objectFor<zq::einvoice::TXMLInvoice>(doc->rootElement()));
    }
    // Without a number the AccountNumber element is present but empty, which leaves the IBAN as
    // the source of the account.
    static QString account(const char* iban, const char* bic, const char* number = "") {
        return QStringLiteral("<AccountInfo><AccountNumber>%1</AccountNumber><IBAN>%2</IBAN><BIC>%3</BIC>"
                              "</AccountInfo>")
            .arg(QLatin1String(number), QLatin1String(iban), QLatin1String(bic));
    }
    // Counts the stored accounts of a partner, so a test can show that none was added twice.
    int accountsOf(int partId) {
        return count(QStringLiteral("SELECT COUNT(*) FROM PART_PANGAKONTOD WHERE PART_ID = :P"),
                     {{QStringLiteral("P"), partId}});
    }

    // The partner picker answers what pick gives; the bank of a BIC is read
    // from the bank register; no bank is picked.
    struct Lookups : TEArveSellerLookups {
        // Stores just a reference to the test, which is why it can be built before pick and asked,
        // members declared after it.
        explicit Lookups(SellerTest& t)
            : test(t) {}
        // Records the search text before answering. With no pick function set it returns a null
        // string, which stands for a cancelled picker.
        QString pickPartner(const QString& text) override {
            test.asked << text;
            return test.pick ? test.pick() : QString();
        }
        int findBankByBic(const QString& bic) override {
            return test
                .value(QStringLiteral("SELECT PANK_ID FROM PANGAD WHERE BIC = :B"),
                       {{QStringLiteral("B"), bic}})
                .toInt();
        }
        QString pickBank(const QString&) override { return QString(); }
        SellerTest& test;
    } lookups{*this};
    std::unique_ptr<TdmEArveImp> imp;
    zq::einvoice::IXMLDocument doc;
    // Run inside FindSellerPartner, so it can also act as the user and change the partner datasets
    // while the picker is open.
    std::function<QString()> pick;
    QStringList asked;
};

// The invoice carries another phone number, +372 5000 0001, yet partner 1 keeps +372 600 1234: a
// partner found by its code is not completed, and the picker is not opened.
TEST_F(SellerTest, ASellerOfAKnownRegistryCodeIsThatPartnerUnchanged) {
    EXPECT_EQ(imp->FindSellerPartner(invoice(QStringLiteral("10345125"))), 1);
    EXPECT_TRUE(asked.isEmpty());
    EXPECT_EQ(value(QStringLiteral("SELECT TEL FROM PARTNER WHERE PART_ID = 1")).toString(),
              QStringLiteral("+372 600 1234"));
}

TEST_F(SellerTest, WithoutARegistryCodeNoPartnerIsLookedUpAndCancelGivesNone) {
    exec({QStringLiteral("UPDATE PARTNER SET REGNR = '' WHERE PART_ID = 3")});
    EXPECT_EQ(imp->FindSellerPartner(invoice(QString())), 0);
    // The picker is asked once, with the seller's name as the search text. As pick is not set,
    // nothing is chosen and the result is 0.
    EXPECT_EQ(asked, QStringList{QStringLiteral("Uus Tarnija OÜ")});
}

// Partner 1 already has the registry code 10345125, which differs from 99999999 on the invoice.
// Accepting the choice would book the invoice to another company, so the search ends with an
// error.
TEST_F(SellerTest, APickedPartnerOfAnotherRegistryCodeIsRefused) {
    pick = [] { return QStringLiteral("1"); };
    EXPECT_EQ(errorOf([&] { imp->FindSellerPartner(invoice(QStringLiteral("99999999"))); }),
              QStringLiteral("Vale partner, reg.number erineb"));
    // The dataset has its own handlers back: a partner added now is not
    // filled from the seller.
    zq::db::QueryDataSet& ds = partners->quPartner();
    // This append comes after the failed search, so it shows that the filling handlers are removed
    // on the error path too.
    ds.append();
    EXPECT_TRUE(ds.value(QStringLiteral("NIMI")).toString().isEmpty());
    ds.cancel();
}

TEST_F(SellerTest, APickedPartnerGetsOnlyWhatItLacksAndNoAccountTwice) {
    // Clearing both codes lets partner 1 be picked without a conflict and gives the invoice
    // something to fill. Account 2 loses its IBAN, so it can be recognised only by its domestic
    // number.
    exec({QStringLiteral("UPDATE PARTNER SET REGNR = NULL, KMREGNR = NULL WHERE PART_ID = 1"),
          QStringLiteral("UPDATE PART_PANGAKONTOD SET IBAN = NULL, IBAN_IMP = NULL WHERE PKONTO_ID = 2")});
    pick = [] { return QStringLiteral("1"); };
    const int before = accountsOf(1);
    // Both accounts already belong to the partner in another form. The first IBAN is written with
    // spaces; the second is matched to account 2 by the number 10220023459. Neither may add a row.
    EXPECT_EQ(imp->FindSellerPartner(invoice(QStringLiteral("70000001"),
                                             account("EE05 2200 0221 2345 6784", "HABAEE2X") +
                                                 account("EE861000010220023459", "EEUHEE2X", "10220023459"))),
              1);
    EXPECT_EQ(value(QStringLiteral("SELECT REGNR FROM PARTNER WHERE PART_ID = 1")).toString(),
              QStringLiteral("70000001"));
    EXPECT_EQ(value(QStringLiteral("SELECT KMREGNR FROM PARTNER WHERE PART_ID = 1")).toString(),
              QStringLiteral("EE100000001"));
    // The phone was already filled, so the invoice's number must not replace it.
    EXPECT_EQ(value(QStringLiteral("SELECT TEL FROM PARTNER WHERE PART_ID = 1")).toString(),
              QStringLiteral("+372 600 1234"));
    EXPECT_EQ(accountsOf(1), before);
    // The matched account is completed in place: it now has the IBAN from the invoice.
    EXPECT_EQ(value(QStringLiteral("SELECT IBAN FROM PART_PANGAKONTOD WHERE PKONTO_ID = 2")).toString(),
              QStringLiteral("EE861000010220023459"));
}

TEST_F(SellerTest, ANewPartnerIsFilledFromTheSellerAndGetsItsAccounts) {
    // Plays the user who adds a partner instead of picking one. The append happens during the
    // search, when the seller's data are filled into new records; the same append after a search
    // stays empty.
    pick = [this] {
        zq::db::QueryDataSet& ds = partners->quPartner();
        if (!ds.isActive())
            ds.open();
        ds.append();
        // What the user adds in the register's card before storing.
        ds.setValue(QStringLiteral("RIIGI_KOOD"), QStringLiteral("EE"));
        ds.post();
        // The new partner is committed before its id is returned, and the retaining form leaves
        // the dataset open on the record, so PART_ID can still be read.
        ds.transaction()->commitRetaining();
        return ds.value(QStringLiteral("PART_ID")).toString();
    };
    const int id = imp->FindSellerPartner(
        invoice(QStringLiteral("70000002"), account("EE052200022123456784", "HABAEE2X")));
    ASSERT_GT(id, 0);
    EXPECT_EQ(
        value(QStringLiteral("SELECT NIMI FROM PARTNER WHERE PART_ID = :P"), {{QStringLiteral("P"), id}})
            .toString(),
        QStringLiteral("Uus Tarnija OÜ"));
    // The address is joined from street, city, postal code and country, in that order and
    // separated by commas.
    EXPECT_EQ(
        value(QStringLiteral("SELECT AADR FROM PARTNER WHERE PART_ID = :P"), {{QStringLiteral("P"), id}})
            .toString(),
        QStringLiteral("Pikk 1, Tallinn, 10123, Eesti"));
    EXPECT_EQ(
        value(QStringLiteral("SELECT E_POST FROM PARTNER WHERE PART_ID = :P"), {{QStringLiteral("P"), id}})
            .toString(),
        QStringLiteral("arved@tarnija.example"));
    EXPECT_EQ(accountsOf(id), 1);
    // The invoice gives no domestic number, so it comes from the IBAN: EE052200022123456784
    // without its first eight characters is 022123456784, and without the leading zero
    // 22123456784.
    EXPECT_EQ(value(QStringLiteral("SELECT PKONTO_NR FROM PART_PANGAKONTOD WHERE PART_ID = :P"),
                    {{QStringLiteral("P"), id}})
                  .toString(),
              QStringLiteral("22123456784"));
}

} // namespace
} // namespace zq::test
