// A confirmed sales invoice of the demo company becomes one Invoice of an
// e-invoice: parties, addresses, sums, VAT, rows, discounts, credit
// invoices, attachment and payment; every result validates.
#include "core/db/dataset.h"
#include "tests/posting/einvoice/earve_fixture.h"
#include "ui/framework/xml_values.h"

namespace zq::test {
namespace {

using zq::einvoice::EInvoiceOptions;
using zq::einvoice::EInvoiceSendMode;

// The tests of this file write one invoice per document, so their paths start at Invoice without
// an index.
const QString kInv = QStringLiteral("Invoice/");

// Paths are relative to the invoice: a name after @ is an attribute, and [n] picks one of several
// equal elements, counted from 0. A path may hold %1 for a later arg(). The text is read as
// Latin-1, which is enough for the ASCII element names.
QString inv(const char* path) {
    return kInv + QLatin1String(path);
}

TEST_F(EArveTest, AnInvoiceOf100With20VatBecomesAValidEInvoice) {
    // The default document is one row of 10 x 10 = 100 with 20 % VAT, so 120 in total; the other
    // tests change single fields of it.
    const int id = makeDoc();
    const WrittenEInvoice x = generate(id);
    // Built from the seller's registration number and the document id, so two documents of one
    // company get different ids.
    EXPECT_EQ(x.at(inv("@invoiceId")), QStringLiteral("12345678_%1_1").arg(id));
    EXPECT_EQ(x.at(inv("@regNumber")), QStringLiteral("10345125"));
    EXPECT_EQ(x.at(inv("@sellerRegnumber")), QStringLiteral("12345678"));
    // Attributes without a value are left out altogether and not written empty.
    EXPECT_FALSE(x.has(inv("@serviceId")));
    EXPECT_FALSE(x.has(inv("@languageId")));
    // The seller with its VAT number, the author and the split own address.
    EXPECT_EQ(x.at(inv("InvoiceParties/SellerParty/Name")), QStringLiteral("Demo OÜ"));
    EXPECT_EQ(x.at(inv("InvoiceParties/SellerParty/VATRegNumber")), QStringLiteral("EE101234568"));
    EXPECT_EQ(x.at(inv("InvoiceParties/SellerParty/ContactData/ContactName")),
              QStringLiteral("Mari Maasikas"));
    EXPECT_EQ(x.at(inv("InvoiceParties/SellerParty/ContactData/E-mailAddress")),
              QStringLiteral("info@demo.example"));
    EXPECT_EQ(x.at(inv("InvoiceParties/SellerParty/ContactData/LegalAddress/PostalAddress1")),
              QStringLiteral("Narva mnt 5"));
    // In this address the code stands in front of the town, and the two stay together as the city.
    // An address with the code as its own third part is split further, as
    // OwnAddressesInPartsOrRefused shows.
    EXPECT_EQ(x.at(inv("InvoiceParties/SellerParty/ContactData/LegalAddress/City")),
              QStringLiteral("10117 Tallinn"));
    // Both own accounts of the document's currency, IBAN as account number.
    EXPECT_EQ(x.at(inv("InvoiceParties/SellerParty/AccountInfo[0]/AccountNumber")),
              QStringLiteral("EE382200221020145685"));
    EXPECT_EQ(x.at(inv("InvoiceParties/SellerParty/AccountInfo[1]/BIC")), QStringLiteral("LHVBEE22"));
    // The buyer and its address in parts.
    EXPECT_EQ(x.at(inv("InvoiceParties/BuyerParty/UniqueCode")), QStringLiteral("1"));
    EXPECT_EQ(x.at(inv("InvoiceParties/BuyerParty/Name")), QStringLiteral("Põhjala Puit OÜ"));
    EXPECT_EQ(x.at(inv("InvoiceParties/BuyerParty/VATRegNumber")), QStringLiteral("EE100823459"));
    EXPECT_EQ(x.at(inv("InvoiceParties/BuyerParty/ContactData/E-mailAddress")),
              QStringLiteral("arved@pohjalapuit.example"));
    EXPECT_EQ(x.at(inv("InvoiceParties/BuyerParty/ContactData/LegalAddress/PostalAddress1")),
              QStringLiteral("Tööstuse 48"));
    EXPECT_EQ(x.at(inv("InvoiceParties/BuyerParty/ContactData/MailAddress/City")),
              QStringLiteral("10416 Tallinn"));
    // A delivery party appears only for a document that names a place of business, and this one
    // names none.
    EXPECT_FALSE(x.has(inv("InvoiceParties/DeliveryParty")));
    // Invoice information, sums, the row and the payment.
    EXPECT_EQ(x.at(inv("InvoiceInformation/Type/@type")), QStringLiteral("DEB"));
    EXPECT_EQ(x.at(inv("InvoiceInformation/DocumentName")), QStringLiteral("Arve"));
    EXPECT_EQ(x.at(inv("InvoiceInformation/InvoiceNumber")), QStringLiteral("A-100"));
    EXPECT_EQ(x.at(inv("InvoiceInformation/InvoiceDate")), QStringLiteral("2021-03-05"));
    EXPECT_EQ(x.at(inv("InvoiceInformation/DueDate")), QStringLiteral("2021-03-19"));
    EXPECT_FALSE(x.has(inv("InvoiceInformation/Extension")));
    EXPECT_EQ(x.at(inv("InvoiceSumGroup/InvoiceSum")), QStringLiteral("100"));
    // Nothing was rounded on this document, so the element is absent rather than 0.
    EXPECT_FALSE(x.has(inv("InvoiceSumGroup/Rounding")));
    EXPECT_EQ(x.at(inv("InvoiceSumGroup/VAT/@vatId")), QStringLiteral("TAX"));
    EXPECT_EQ(x.at(inv("InvoiceSumGroup/VAT/VATRate")), QStringLiteral("20"));
    EXPECT_EQ(x.at(inv("InvoiceSumGroup/TotalVATSum")), QStringLiteral("20"));
    EXPECT_EQ(x.at(inv("InvoiceSumGroup/TotalSum")), QStringLiteral("120"));
    EXPECT_EQ(x.at(inv("InvoiceSumGroup/TotalToPay")), QStringLiteral("120"));
    EXPECT_EQ(x.at(inv("InvoiceSumGroup/Currency")), QStringLiteral("EUR"));
    const QString row = inv("InvoiceItem/InvoiceItemGroup/ItemEntry/");
    EXPECT_EQ(x.at(row + QStringLiteral("SellerProductId")), QStringLiteral("VIHIK"));
    EXPECT_EQ(x.at(row + QStringLiteral("EAN")), QStringLiteral("4740000000024"));
    // The VAT rate is repeated in a reserve record of the row. It comes first, which is why the
    // serial number's record is found at index 1 in the row tests.
    EXPECT_EQ(x.at(row + QStringLiteral("ItemReserve/@extensionId")), QStringLiteral("eakVatCode"));
    EXPECT_EQ(x.at(row + QStringLiteral("ItemReserve/InformationContent")), QStringLiteral("20"));
    EXPECT_EQ(x.at(row + QStringLiteral("ItemDetailInfo/ItemUnit")), QStringLiteral("tk"));
    EXPECT_EQ(x.at(row + QStringLiteral("ItemSum")), QStringLiteral("100"));
    EXPECT_FALSE(x.has(row + QStringLiteral("Addition")));
    EXPECT_EQ(x.at(row + QStringLiteral("VAT/VATSum")), QStringLiteral("20"));
    EXPECT_EQ(x.at(row + QStringLiteral("ItemTotal")), QStringLiteral("120"));
    EXPECT_FALSE(x.has(inv("AttachmentFile")));
    EXPECT_EQ(x.at(inv("PaymentInfo/PaymentDescription")), QStringLiteral("Arve A-100"));
    // The document has no reference number, so the payment is identified by its description alone.
    EXPECT_FALSE(x.has(inv("PaymentInfo/PaymentRefId")));
    EXPECT_EQ(x.at(inv("PaymentInfo/Payable")), QStringLiteral("YES"));
    EXPECT_EQ(x.at(inv("PaymentInfo/PayDueDate")), QStringLiteral("2021-03-19"));
    EXPECT_EQ(x.at(inv("PaymentInfo/PaymentTotalSum")), QStringLiteral("120"));
    // The account paid to is the first of the two listed for the seller, as generate is called
    // here without options of the test's own.
    EXPECT_EQ(x.at(inv("PaymentInfo/PayToAccount")), QStringLiteral("EE382200221020145685"));
    EXPECT_EQ(x.at(inv("PaymentInfo/PayToBIC")), QStringLiteral("HABAEE2X"));
    // The amount that a run would add to its footer, handed back through generate as a number and
    // not read from the XML.
    EXPECT_EQ(lastToPay, zq::Decimal::fromInt(120));
}

TEST_F(EArveTest, TheChosenOwnAccountIsPaidTo) {
    EInvoiceOptions options;
    // The second own account. Its bank code is the one listed under AccountInfo[1] in the first
    // test, so both the number and the bank must change with the choice.
    options.ownAccountId = 2;
    const WrittenEInvoice x = generate(makeDoc(), options);
    EXPECT_EQ(x.at(inv("PaymentInfo/PayToAccount")), QStringLiteral("EE887700770000123453"));
    EXPECT_EQ(x.at(inv("PaymentInfo/PayToBIC")), QStringLiteral("LHVBEE22"));
}

TEST_F(EArveTest, TheAmountDueOfTheHeadIsPaid) {
    EArveDoc d;
    // Only the amount due differs from the total, for instance after a part payment: the invoice
    // still sums to 120 while 70 is to be paid, and 70 is also what the caller gets back.
    d.toPay = QStringLiteral("70");
    const WrittenEInvoice x = generate(makeDoc(d));
    EXPECT_EQ(x.at(inv("InvoiceSumGroup/TotalSum")), QStringLiteral("120"));
    EXPECT_EQ(x.at(inv("InvoiceSumGroup/TotalToPay")), QStringLiteral("70"));
    EXPECT_EQ(lastToPay, zq::Decimal::fromInt(70));
}

TEST_F(EArveTest, ACreditInvoiceCarriesNegativeAmountsAndItsSourceInvoice) {
    EArveDoc sale;
    sale.number = QStringLiteral("A-7");
    const int saleId = makeDoc(sale);
    EArveDoc other = sale;
    other.number = QStringLiteral("B-8");
    // Same content as the first sale but for another partner, to serve below as a basis that must
    // not be quoted.
    other.partId = 3;
    const int otherId = makeDoc(other);
    EArveDoc credit;
    credit.number = QStringLiteral("K-1");
    credit.credit = true;
    credit.basisId = saleId;
    EInvoiceOptions options;
    // The option is separate from the credit field of the document, and a credit invoice needs
    // both set.
    options.credit = true;
    const WrittenEInvoice x = generate(makeDoc(credit), options);
    EXPECT_EQ(x.at(inv("InvoiceInformation/Type/@type")), QStringLiteral("CRE"));
    EXPECT_EQ(x.at(inv("InvoiceInformation/Type/SourceInvoice")), QStringLiteral("A-7"));
    EXPECT_EQ(x.at(inv("InvoiceSumGroup/InvoiceSum")), QStringLiteral("-100"));
    EXPECT_EQ(x.at(inv("InvoiceSumGroup/VAT/SumBeforeVAT")), QStringLiteral("-100"));
    // The rate stays positive although base and tax are negative: -20 of -100 is still 20 %.
    EXPECT_EQ(x.at(inv("InvoiceSumGroup/VAT/VATRate")), QStringLiteral("20"));
    EXPECT_EQ(x.at(inv("InvoiceSumGroup/TotalVATSum")), QStringLiteral("-20"));
    EXPECT_EQ(x.at(inv("InvoiceSumGroup/TotalSum")), QStringLiteral("-120"));
    // The total is -120 but nothing is to be paid, so the amount due is 0 and the payment is
    // marked as not payable.
    EXPECT_EQ(x.at(inv("InvoiceSumGroup/TotalToPay")), QStringLiteral("0"));
    const QString row = inv("InvoiceItem/InvoiceItemGroup/ItemEntry/");
    EXPECT_EQ(x.at(row + QStringLiteral("ItemDetailInfo/ItemAmount")), QStringLiteral("-10"));
    // The sign goes to the quantity and not to the price: -10 x 10 = -100.
    EXPECT_EQ(x.at(row + QStringLiteral("ItemDetailInfo/ItemPrice")), QStringLiteral("10"));
    EXPECT_EQ(x.at(row + QStringLiteral("ItemTotal")), QStringLiteral("-120"));
    EXPECT_EQ(x.at(inv("PaymentInfo/Payable")), QStringLiteral("NO"));
    EXPECT_EQ(x.at(inv("PaymentInfo/PaymentTotalSum")), QStringLiteral("0"));
    EXPECT_EQ(lastToPay, zq::Decimal());
    // Based on a document of another partner: no source invoice.
    credit.basisId = otherId;
    credit.number = QStringLiteral("K-2");
    const WrittenEInvoice y = generate(makeDoc(credit), options);
    EXPECT_FALSE(y.has(inv("InvoiceInformation/Type/SourceInvoice")));
}

// One row put into a document of its own, with the texts expected of it. Paths that are not listed
// are not checked.
struct RowCase {
    const char* name;
    EArveRow row;
    std::vector<std::pair<const char*, const char*>> expected; // path under ItemEntry, text; null: absent
};

// Takes the sum before the discount, the sum after it and the taxable sum apart, because the cases
// vary them independently. The default quantity and price give 10 x 10 = 100.
EArveRow rowOf(const char* sum, const char* after, const char* taxable, const char* amount = "10",
               const char* price = "10") {
    EArveRow r;
    r.sum = QLatin1String(sum);
    r.sumAfter = QLatin1String(after);
    r.taxable = QLatin1String(taxable);
    r.amount = QLatin1String(amount);
    r.price = QLatin1String(price);
    return r;
}

TEST_F(EArveTest, RowsWithDiscountsMarkupsAndTexts) {
    EArveRow textOnly = rowOf("0", "0", "0", "0", "0");
    // An invalid QVariant stands for NULL here: the row has no article, only its text.
    textOnly.artId = QVariant();
    textOnly.text = QStringLiteral("Tarnitakse kahes osas");
    EArveRow serial = rowOf("2.5", "2.5", "2.5", "1", "2.50");
    // The blanks are deliberate: SerialNumber keeps them, while the LotNumber record holds the
    // trimmed text.
    serial.serial = QStringLiteral(" P-77 ");
    // From 100 to 90 the addition is -10 with a rate of -10 %; VAT is 20 % of 90 = 18, and 90 + 18
    // = 108. From 0 no rate can be computed: a rise to 5 becomes the row's own sum without an
    // addition, and 5 + 1 = 6, while a fall to -5 is written as a discount without a rate, and -5
    // - 1 = -6. The last case has a taxable sum of 0, so its VAT is 0 whatever the row's sum.
    const RowCase cases[] = {
        {"10 % discount",
         rowOf("100", "90", "90"),
         {{"ItemSum", "100"},
          {"Addition/@addCode", "DSC"},
          {"Addition/AddContent", "Soodustus"},
          {"Addition/AddRate", "-10"},
          {"Addition/AddSum", "-10"},
          {"VAT/SumBeforeVAT", "90"},
          {"VAT/VATRate", "20"},
          {"VAT/VATSum", "18"},
          {"ItemTotal", "108"}}},
        {"from 0 to 5", rowOf("0", "5", "5"), {{"ItemSum", "5"}, {"Addition", nullptr}, {"ItemTotal", "6"}}},
        {"from 0 to -5",
         rowOf("0", "-5", "-5"),
         {{"ItemSum", "0"},
          {"Addition/@addCode", "DSC"},
          {"Addition/AddRate", nullptr},
          {"Addition/AddSum", "-5"},
          {"ItemTotal", "-6"}}},
        {"a markup",
         rowOf("100", "110", "110"),
         {{"Addition/@addCode", "CHR"},
          {"Addition/AddContent", "Juurdehindlus"},
          {"Addition/AddRate", "10"},
          {"Addition/AddSum", "10"}}},
        {"a text-only row",
         textOnly,
         {{"SellerProductId", ""},
          {"Description", "Tarnitakse kahes osas"},
          {"EAN", nullptr},
          {"ItemSum", "0"},
          {"ItemTotal", "0"}}},
        {"amounts in the format's form and the serial number",
         serial,
         {{"SerialNumber", " P-77 "},
          {"ItemReserve[1]/@extensionId", "LotNumber"},
          {"ItemReserve[1]/InformationContent", "P-77"},
          {"ItemDetailInfo/ItemPrice", "2.5"},
          {"ItemSum", "2.5"},
          {"VAT/VATSum", "0.5"},
          {"ItemTotal", "3"}}},
        {"1234.567 rounds to 1234.57",
         rowOf("1234.567", "1234.567", "0", "1", "1234.567"),
         {{"ItemDetailInfo/ItemPrice", "1234.57"}, {"ItemSum", "1234.57"}, {"VAT/VATSum", "0"}}},
    };
    for (const RowCase& c : cases) {
        SCOPED_TRACE(c.name);
        EArveDoc d;
        // Only the rows are replaced; the head keeps the default sums, which need not fit the row.
        // For this reason the cases look at paths below ItemEntry and not at the invoice's totals.
        d.rows = {c.row};
        const WrittenEInvoice x = generate(makeDoc(d));
        for (const auto& [path, text] : c.expected) {
            const QString full = inv("InvoiceItem/InvoiceItemGroup/ItemEntry/") + QLatin1String(path);
            // Tests the pointer and not the text: "" expects an element that is present but empty,
            // as SellerProductId of the text-only row, and null expects no element.
            if (text)
                EXPECT_EQ(x.at(full), QString::fromUtf8(text)) << path;
            else
                EXPECT_FALSE(x.has(full)) << path;
        }
    }
}

// An invoice's VAT is the rate's total rounded to the cent (the document's
// VAT lines); its rows carry their VAT unrounded, to the four places the
// format gives row amounts, so the rows of a rate add up to the rate's VAT
// and the row totals to the invoice's total, also where each row rounded on
// its own would give another cent.
struct RoundingCase {
    const char* name;
    bool credit;
    std::vector<EArveRow> rows;
    std::vector<std::tuple<int, QString, QString>> vatLines; // rate id, base, tax
    const char* net;
    const char* vat;
    const char* total;
};

// A row of quantity 1 without discount, so the sum, the taxable sum and the price are the same
// figure. Rate id 920 is the 20 % rate.
EArveRow atRate(const char* sum, int kmId = 920) {
    EArveRow r = rowOf(sum, sum, sum, "1", sum);
    r.kmId = kmId;
    return r;
}

TEST_F(EArveTest, RowVatAddsUpToTheVatOfItsRate) {
    // Adds a 9 % rate under the id 931 that the third case uses. It has to exist before makeDoc
    // stores rows and VAT lines with that id.
    execAsOwner(sysFirma,
                {QStringLiteral("INSERT INTO KM_MAARAD (KM_ID, KOOD, KM_NIMI, RIIGI_KOOD, KM_LIIK, "
                                "MAAR, KASUTUSEL_ALATES) VALUES (931, '9T', 'Käibemaks 9%', 'EE', 0, "
                                "9, '2009-01-01')")});
    // Two rows of 1.02 have 0.204 VAT each: rounded singly 0.20 + 0.20 = 0.40, together 0.408,
    // which rounds to 0.41. Three rows of 0.03 have 0.006 each: singly 0.01 x 3 = 0.03, together
    // 0.018, which rounds to 0.02. At 9 % a row of 0.05 has 0.0045: singly nothing, but three make
    // 0.0135 and so 0.01.
    const RoundingCase cases[] = {
        {"rows 0.20 + 0.20, the rate 0.41",
         false,
         {atRate("1.02"), atRate("1.02")},
         {{920, QStringLiteral("2.04"), QStringLiteral("0.41")}},
         "2.04",
         "0.41",
         "2.45"},
        {"rows 0.01 each, the rate 0.02",
         false,
         {atRate("0.03"), atRate("0.03"), atRate("0.03")},
         {{920, QStringLiteral("0.09"), QStringLiteral("0.02")}},
         "0.09",
         "0.02",
         "0.11"},
        {"two rates, rows of 9 % rounding to nothing",
         false,
         {atRate("1.02"), atRate("0.05", 931), atRate("1.02"), atRate("0.05", 931), atRate("0.05", 931)},
         {{920, QStringLiteral("2.04"), QStringLiteral("0.41")},
          {931, QStringLiteral("0.15"), QStringLiteral("0.01")}},
         "2.19",
         "0.42",
         "2.61"},
        {"a credit invoice",
         true,
         {atRate("1.02"), atRate("1.02")},
         {{920, QStringLiteral("2.04"), QStringLiteral("0.41")}},
         "2.04",
         "0.41",
         "2.45"},
    };
    for (const RoundingCase& c : cases) {
        SCOPED_TRACE(c.name);
        EArveDoc d;
        d.credit = c.credit;
        d.rows = c.rows;
        d.vatLines = c.vatLines;
        // The head's sums and the VAT lines are given and not computed, so the expected figures do
        // not come from the code under test.
        d.net = QLatin1String(c.net);
        d.vat = QLatin1String(c.vat);
        d.total = QLatin1String(c.total);
        EInvoiceOptions options;
        options.credit = c.credit;
        const WrittenEInvoice x = generate(makeDoc(d), options);
        // Turns an element's text into a number, so the sums below are exact decimals and do not
        // depend on how many places were written.
        const auto amount = [&x](const QString& path) { return zq::ui::XmlStrToDecimal(x.at(path)); };
        // Keyed by the text of the rate, so a row and its VAT line must write the rate alike. A
        // rate with no rows would read as zero here and fail the comparison.
        std::map<QString, zq::Decimal> rowVat;
        zq::Decimal rowTotals;
        for (size_t i = 0; i < c.rows.size(); ++i) {
            const QString row = inv("InvoiceItem/InvoiceItemGroup/ItemEntry[%1]/").arg(i);
            // Adds to the entry of the row's own rate; in the third case the rows of 20 % and 9 %
            // alternate, and each must land with its own.
            rowVat[x.at(row + QStringLiteral("VAT/VATRate"))] =
                rowVat[x.at(row + QStringLiteral("VAT/VATRate"))] +
                amount(row + QStringLiteral("VAT/VATSum"));
            rowTotals = rowTotals + amount(row + QStringLiteral("ItemTotal"));
        }
        zq::Decimal rates;
        for (size_t i = 0; i < c.vatLines.size(); ++i) {
            const QString line = inv("InvoiceSumGroup/VAT[%1]/").arg(i);
            const QString rate = x.at(line + QStringLiteral("VATRate"));
            const zq::Decimal vat = amount(line + QStringLiteral("VATSum"));
            // Only the finished sum is rounded. Rounding each row before adding would bring back
            // the very difference the cases are chosen for.
            EXPECT_EQ(rowVat[rate].rescaled(2).toString().toStdString(),
                      vat.rescaled(2).toString().toStdString())
                << "the rows of " << rate.toStdString() << " %";
            rates = rates + vat;
        }
        // Across the rates, the lines must add up to the invoice's VAT, in the third case 0.41 +
        // 0.01 = 0.42.
        EXPECT_EQ(rates.rescaled(2).toString().toStdString(),
                  amount(inv("InvoiceSumGroup/TotalVATSum")).rescaled(2).toString().toStdString());
        // The first case gives 1.224 + 1.224 = 2.448, which rounds to the invoice's 2.45. A credit
        // invoice must agree in the same way, with the minus sign on both sides.
        EXPECT_EQ(rowTotals.rescaled(2).toString().toStdString(),
                  amount(inv("InvoiceSumGroup/TotalSum")).rescaled(2).toString().toStdString());
    }
}

TEST_F(EArveTest, ARowWithoutTextStopsAndAnEmptyRowIsLeftOut) {
    // Without article, text, quantity and sums a row says nothing, and it is dropped without a
    // message.
    EArveRow empty = rowOf("0", "0", "0", "0", "0");
    empty.artId = QVariant();
    empty.text = QVariant();
    EArveDoc d;
    d.rows = {EArveRow(), empty};
    const WrittenEInvoice x = generate(makeDoc(d));
    EXPECT_TRUE(x.has(inv("InvoiceItem/InvoiceItemGroup/ItemEntry[0]")));
    EXPECT_FALSE(x.has(inv("InvoiceItem/InvoiceItemGroup/ItemEntry[1]")));
    // This row keeps its default article and amounts and lacks just the text. It cannot be dropped
    // without changing the invoice's sums, so the build stops with a message.
    EArveRow noText;
    noText.text = QVariant();
    d.rows = {noText};
    EXPECT_EQ(failure(makeDoc(d)), QStringLiteral("Arverea selgitus on e-arve juures kohustuslik"));
}

TEST_F(EArveTest, ASellerWithoutVatNumberWritesNoVat) {
    // The own company's data is in the central database and not in the company's own, hence
    // sysCentral. Its VAT number alone decides whether VAT is written.
    execAsOwner(sysCentral, {QStringLiteral("UPDATE FIRMAD SET KMREGNR = NULL WHERE FIR_KOOD = 'DEMO'")});
    EArveDoc d;
    // A discounted row, to tell the sums apart: the total must be 90, the sum after the discount,
    // and neither 100 nor the 108 it would be with VAT.
    d.rows = {rowOf("100", "90", "90")};
    const WrittenEInvoice x = generate(makeDoc(d));
    EXPECT_FALSE(x.has(inv("InvoiceParties/SellerParty/VATRegNumber")));
    EXPECT_FALSE(x.has(inv("InvoiceSumGroup/VAT")));
    EXPECT_FALSE(x.has(inv("InvoiceSumGroup/TotalVATSum")));
    const QString row = inv("InvoiceItem/InvoiceItemGroup/ItemEntry/");
    // The reserve record held nothing but the VAT rate here, so it disappears together with the
    // VAT element.
    EXPECT_FALSE(x.has(row + QStringLiteral("ItemReserve")));
    EXPECT_FALSE(x.has(row + QStringLiteral("VAT")));
    EXPECT_EQ(x.at(row + QStringLiteral("ItemTotal")), QStringLiteral("90"));
}

TEST_F(EArveTest, UnderTheSpecialSchemeARowOfTheSchemeLeavesItsVatOutOfItsTotal) {
    EArveDoc d;
    EArveRow schemeRow;
    schemeRow.schemeRow = 3;
    d.rows = {schemeRow, EArveRow()};
    // The head names the same scheme number as one of the rows, so that one invoice holds a row of
    // the scheme and a row outside it.
    d.scheme = 3;
    const WrittenEInvoice x = generate(makeDoc(d));
    const QString group = inv("InvoiceItem/InvoiceItemGroup/");
    EXPECT_EQ(x.at(group + QStringLiteral("ItemEntry[1]/VAT/VATSum")), QStringLiteral("20"));
    EXPECT_EQ(x.at(group + QStringLiteral("ItemEntry[1]/ItemTotal")), QStringLiteral("100"));
    EXPECT_EQ(x.at(group + QStringLiteral("ItemEntry[0]/ItemTotal")), QStringLiteral("120"));
}

TEST_F(EArveTest, OwnAddressesInPartsOrRefused) {
    // Sets both addresses on every call, so nothing is left over from the step before. An invalid
    // QVariant stores NULL.
    auto setOwn = [this](const QVariant& aadr, const QVariant& post) {
        execAsOwner(sysCentral,
                    {QStringLiteral("UPDATE FIRMAD SET AADR = :A, POSTAADR = :P WHERE FIR_KOOD = 'DEMO'")},
                    {{QStringLiteral("A"), aadr}, {QStringLiteral("P"), post}});
    };
    // Three parts separated by commas become street, city and postal code. With no postal address
    // stored, MailAddress is left out and not filled from the legal one.
    setOwn(QStringLiteral("Pikk 1, Tartu, 51003"), QVariant());
    WrittenEInvoice x = generate(makeDoc());
    const QString legal = inv("InvoiceParties/SellerParty/ContactData/LegalAddress/");
    EXPECT_EQ(x.at(legal + QStringLiteral("PostalAddress1")), QStringLiteral("Pikk 1"));
    EXPECT_FALSE(x.has(legal + QStringLiteral("PostalAddress2")));
    EXPECT_EQ(x.at(legal + QStringLiteral("City")), QStringLiteral("Tartu"));
    EXPECT_EQ(x.at(legal + QStringLiteral("PostalCode")), QStringLiteral("51003"));
    EXPECT_FALSE(x.has(inv("InvoiceParties/SellerParty/ContactData/MailAddress")));

    setOwn(QStringLiteral("Pikk 1"), QVariant());
    x = generate(makeDoc());
    EXPECT_EQ(x.at(legal + QStringLiteral("PostalAddress1")), QStringLiteral("Pikk 1"));
    // An address that cannot be split goes into the first line whole, and the city becomes a
    // single blank, so the element is there with a text. The comparison is exact: an empty city
    // would fail.
    EXPECT_EQ(x.at(legal + QStringLiteral("City")), QStringLiteral(" "));
    EInvoiceOptions parts;
    // The same address is now refused, so the option alone decides between the blank city and the
    // message.
    parts.addressPartsRequired = true;
    EXPECT_EQ(failure(makeDoc(), parts),
              QStringLiteral(
                  "Oma firma aadress 'Pikk 1' ei ole e-arve jaoks sobival kujul (aadressiosad ei eristu)"));

    // No address at all is refused even with the default options, unlike one that merely cannot be
    // split.
    setOwn(QVariant(), QVariant());
    EXPECT_EQ(failure(makeDoc()), QStringLiteral("Kohustuslik täita: oma firma aadress"));
}

TEST_F(EArveTest, PartnerAddressesRequiredOrLeftOut) {
    // All three address columns are cleared, since any one left over could be used in place of
    // another.
    execAsOwner(sysFirma,
                {QStringLiteral("UPDATE PARTNER SET AADR = NULL, POSTAADR = NULL, ARVE_POSTAADR = NULL "
                                "WHERE PART_ID = 1")});
    EInvoiceOptions required;
    required.partnerAddressRequired = true;
    EXPECT_EQ(failure(makeDoc(), required), QStringLiteral("Kohustuslik täita: partneri aadress"));
    // Without the option the same partner gives a valid invoice that simply has neither address.
    const WrittenEInvoice x = generate(makeDoc());
    EXPECT_FALSE(x.has(inv("InvoiceParties/BuyerParty/ContactData/LegalAddress")));
    EXPECT_FALSE(x.has(inv("InvoiceParties/BuyerParty/ContactData/MailAddress")));
    // An invoice postal address that is not parsed wins over a parsed
    // general postal address.
    execAsOwner(sysFirma,
                {QStringLiteral(
                    "UPDATE PARTNER SET POSTAADR = 'x', POSTAADR_PARSED_OK = 1, POSTAADR_1 = 'Parsitud 1', "
                    "POSTAADR_CITY = 'Narva', ARVE_POSTAADR = 'Arvete 2, Pärnu, 80010', "
                    "ARVE_POSTAADR_PARSED_OK = 0 WHERE PART_ID = 1")});
    // The text is split at its commas although it is marked as not parsed, and the parsed general
    // address is passed over. The legal address is still NULL here, so a postal address alone
    // satisfies partnerAddressRequired.
    const WrittenEInvoice y = generate(makeDoc(), required);
    const QString mail = inv("InvoiceParties/BuyerParty/ContactData/MailAddress/");
    EXPECT_EQ(y.at(mail + QStringLiteral("PostalAddress1")), QStringLiteral("Arvete 2"));
    EXPECT_EQ(y.at(mail + QStringLiteral("City")), QStringLiteral("Pärnu"));
    EXPECT_EQ(y.at(mail + QStringLiteral("PostalCode")), QStringLiteral("80010"));
    // A parsed address takes the county as city and the city into the
    // second line.
    execAsOwner(
        sysFirma,
        {QStringLiteral("UPDATE PARTNER SET ARVE_POSTAADR = NULL, POSTAADR_COUNTY = 'Ida-Viru maakond', "
                        "POSTAADR_2 = 'Korter 3', POSTAADR_POSTALCODE = '20308' WHERE PART_ID = 1")});
    // With the invoice address cleared the general postal address is used, from its parsed columns
    // and not from its text 'x'. Narva moves behind 'Korter 3' in the second line because the
    // county takes the place of the city.
    const WrittenEInvoice z = generate(makeDoc(), required);
    EXPECT_EQ(z.at(mail + QStringLiteral("PostalAddress1")), QStringLiteral("Parsitud 1"));
    EXPECT_EQ(z.at(mail + QStringLiteral("PostalAddress2")), QStringLiteral("Korter 3, Narva"));
    EXPECT_EQ(z.at(mail + QStringLiteral("City")), QStringLiteral("Ida-Viru maakond"));
    EXPECT_EQ(z.at(mail + QStringLiteral("PostalCode")), QStringLiteral("20308"));
}

TEST_F(EArveTest, ThePlaceOfBusinessIsTheDeliveryPartyWithTheDocumentsContact) {
    // The contact row refers to the place and the person by their ids and so comes last.
    execAsOwner(sysFirma,
                {QStringLiteral("INSERT INTO PARTNER_KOHT (PART_KOHT_ID, PART_ID, NIMI, AADR, TEL) "
                                "VALUES (801, 1, 'Tartu pood', 'Riia 10, Tartu, 51010', '+372 7 111 222')"),
                 QStringLiteral("INSERT INTO ISIK (ISIK_ID, EESNIMI, PERENIMI, E_POST) "
                                "VALUES (802, 'Kati', 'Karu', 'kati@example.ee')"),
                 QStringLiteral("INSERT INTO PART_KONT (PART_KONT_ID, PART_ID, ISIK_ID, PART_KOHT_ID, TEL) "
                                "VALUES (803, 1, 802, 801, '+372 5 333 444')")});
    EArveDoc d;
    d.placeId = 801;
    // The contact is put together from two tables: the name and the e-mail address belong to the
    // person, the telephone number to the person's contact row at this place.
    d.personId = 802;
    const WrittenEInvoice x = generate(makeDoc(d));
    // The name of the place is used twice, as the buyer's department and as the name of the
    // delivery party, whose unique code is the id of the place and not of the partner.
    EXPECT_EQ(x.at(inv("InvoiceParties/BuyerParty/DepId")), QStringLiteral("Tartu pood"));
    EXPECT_EQ(x.at(inv("InvoiceParties/BuyerParty/ContactData/ContactName")), QStringLiteral("Kati Karu"));
    EXPECT_EQ(x.at(inv("InvoiceParties/BuyerParty/ContactData/PhoneNumber")),
              QStringLiteral("+372 5 333 444"));
    const QString delivery = inv("InvoiceParties/DeliveryParty/");
    EXPECT_EQ(x.at(delivery + QStringLiteral("UniqueCode")), QStringLiteral("801"));
    EXPECT_EQ(x.at(delivery + QStringLiteral("Name")), QStringLiteral("Tartu pood"));
    EXPECT_EQ(x.at(delivery + QStringLiteral("ContactData/E-mailAddress")),
              QStringLiteral("kati@example.ee"));
    EXPECT_EQ(x.at(delivery + QStringLiteral("ContactData/LegalAddress/City")), QStringLiteral("Tartu"));
}

// Country closes each written address of the buyer and the delivery party:
// the partner's country, for the place of business its own when it names
// one; no country writes none.
TEST_F(EArveTest, TheBuyersAndThePlacesAddressesEndWithTheirCountry) {
    // Each address has three parts, so a postal code is always written and the cases differ in the
    // country alone.
    execAsOwner(
        sysFirma,
        {QStringLiteral("UPDATE PARTNER SET AADR = 'Pikk 5, Tallinn, 10123', "
                        "POSTAADR = 'Postkast 7, Tartu, 51003', ARVE_POSTAADR = NULL WHERE PART_ID = 1"),
         QStringLiteral("INSERT INTO PARTNER_KOHT (PART_KOHT_ID, PART_ID, NIMI, AADR) "
                        "VALUES (811, 1, 'Riia ladu', 'Brivibas 1, Riga, 10101')")});
    // In the third case the place has a country and the partner none: LV must appear in the
    // delivery address and must not reach the buyer's addresses.
    const struct {
        const char* partnerCountry; // null: NULL
        const char* placeCountry;
        const char* buyer; // expected, null: no element
        const char* delivery;
    } cases[] = {
        {"EE", nullptr, "EE", "EE"},
        {"EE", "LV", "EE", "LV"},
        {nullptr, "LV", nullptr, "LV"},
        {nullptr, nullptr, nullptr, nullptr},
    };
    const QString buyer = inv("InvoiceParties/BuyerParty/ContactData/");
    const QString delivery = inv("InvoiceParties/DeliveryParty/ContactData/LegalAddress/");
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.partnerCountry ? c.partnerCountry : "-") + "/" +
                     (c.placeCountry ? c.placeCountry : "-"));
        // Null becomes an invalid QVariant and is stored as NULL, so a country from the case
        // before is cleared and not kept.
        auto text = [](const char* v) { return v ? QVariant(QString::fromLatin1(v)) : QVariant(); };
        execAsOwner(sysFirma, {QStringLiteral("UPDATE PARTNER SET RIIGI_KOOD = :P WHERE PART_ID = 1")},
                    {{QStringLiteral("P"), text(c.partnerCountry)}});
        execAsOwner(sysFirma,
                    {QStringLiteral("UPDATE PARTNER_KOHT SET RIIGI_KOOD = :K WHERE PART_KOHT_ID = 811")},
                    {{QStringLiteral("K"), text(c.placeCountry)}});
        EArveDoc d;
        d.placeId = 811;
        const WrittenEInvoice x = generate(makeDoc(d)); // validated against the schema
        // The explicit QString makes all elements one type, which the braced list needs, as
        // joining strings with + may yield a builder object instead.
        for (const QString& address : {QString(buyer + QStringLiteral("LegalAddress/")),
                                       QString(buyer + QStringLiteral("MailAddress/")), delivery}) {
            const char* expected = address == delivery ? c.delivery : c.buyer;
            // Presence is compared first, so an unexpected country is reported as well as a
            // missing one.
            EXPECT_EQ(x.has(address + QStringLiteral("Country")), expected != nullptr)
                << address.toStdString();
            if (expected) {
                EXPECT_EQ(x.at(address + QStringLiteral("Country")), QString::fromLatin1(expected));
            }
            // Shows that the address itself was written, so a missing Country is not just the
            // result of a missing address.
            EXPECT_TRUE(x.has(address + QStringLiteral("PostalCode")));
        }
    }
    // The own company's addresses carry no country.
    const WrittenEInvoice own = generate(makeDoc());
    EXPECT_FALSE(own.has(inv("InvoiceParties/SellerParty/ContactData/LegalAddress/Country")));
}

TEST_F(EArveTest, ExtensionRecordsOfTheInvoiceCentreAndTheBankChannel) {
    EInvoiceOptions centre;
    centre.mode = EInvoiceSendMode::InvoiceCentre;
    // The blank entry between the semicolons is skipped, so two channel records are written. The
    // status record and the program's own record follow them, four in all.
    centre.deliveryChannels = QStringLiteral("EMAIL; ;PORTAL");
    centre.statusSent = true;
    const WrittenEInvoice x = generate(makeDoc(), centre);
    const QString ext = inv("InvoiceInformation/Extension");
    EXPECT_EQ(x.at(ext + QStringLiteral("[0]/InformationContent")), QStringLiteral("EMAIL"));
    EXPECT_EQ(x.at(ext + QStringLiteral("[1]/InformationContent")), QStringLiteral("PORTAL"));
    EXPECT_EQ(x.at(ext + QStringLiteral("[2]/@extensionId")), QStringLiteral("eakStatusAfterImport"));
    EXPECT_EQ(x.at(ext + QStringLiteral("[3]/@extensionId")), QStringLiteral("SoftwareId"));
    EXPECT_EQ(x.at(ext + QStringLiteral("[3]/InformationContent")), QStringLiteral("ORV"));
    EXPECT_FALSE(x.has(ext + QStringLiteral("[4]")));

    // The options are used again with the delivery channels still set: a bank code replaces the
    // whole list by the one record INTERNET_BANK. Without statusSent the program's record moves up
    // to index 1.
    centre.buyerBankBic = QStringLiteral("HABAEE2X");
    centre.statusSent = false;
    const WrittenEInvoice y = generate(makeDoc(), centre);
    EXPECT_EQ(y.at(ext + QStringLiteral("[0]/InformationContent")), QStringLiteral("INTERNET_BANK"));
    EXPECT_EQ(y.at(ext + QStringLiteral("[1]/@extensionId")), QStringLiteral("SoftwareId"));
    EXPECT_FALSE(y.has(ext + QStringLiteral("[2]")));

    EInvoiceOptions bank;
    // Outside the centre mode the bank code goes to attributes of the invoice, with the buyer's
    // registration number as the address. No extension records are written then, not even the
    // program's own.
    bank.buyerBankBic = QStringLiteral("HABAEE2X");
    const WrittenEInvoice z = generate(makeDoc(), bank);
    EXPECT_EQ(z.at(inv("@channelId")), QStringLiteral("HABAEE2X"));
    EXPECT_EQ(z.at(inv("@channelAddress")), QStringLiteral("10345125"));
    EXPECT_EQ(z.at(inv("@serviceId")), QStringLiteral("1234561"));
    EXPECT_FALSE(z.has(ext));
}

TEST_F(EArveTest, ThePdfIsAttachedWhenItHasBytes) {
    EInvoiceOptions options;
    // A file name without bytes attaches nothing, so the bytes decide and not the name.
    options.pdf = QByteArray();
    options.pdfName = QStringLiteral("arve.pdf");
    EXPECT_FALSE(generate(makeDoc(), options).has(inv("AttachmentFile")));
    options.pdf = QByteArray("%PDF-1.4 test");
    // The reverse case: bytes without a name are attached, and FileName is left out rather than
    // written empty.
    options.pdfName.clear();
    const WrittenEInvoice x = generate(makeDoc(), options);
    EXPECT_FALSE(x.has(inv("AttachmentFile/FileName")));
    EXPECT_EQ(x.at(inv("AttachmentFile/FileBase64")), QString::fromLatin1(options.pdf.toBase64()));
    // Blanks and the letter õ must come through unchanged.
    options.pdfName = QStringLiteral("Arve A-100 Põhjala.pdf");
    const WrittenEInvoice y = generate(makeDoc(), options);
    EXPECT_EQ(y.at(inv("AttachmentFile/FileName")), QStringLiteral("Arve A-100 Põhjala.pdf"));
}

TEST_F(EArveTest, AZeroInvoiceIsPutToTheUser) {
    EArveDoc d;
    // Only the head's total is set to zero; the default row keeps its sums, so the question
    // depends on the total and not on the rows.
    d.total = QStringLiteral("0");
    const int id = makeDoc(d);
    // GetArveSummad reads from opened data. Here the test opens the document itself instead of
    // going through generate, and so has to close it at the end.
    ASSERT_TRUE(data->Open(id));
    zq::Decimal total, toPay;
    const QString nr = QStringLiteral("A-100");
    // Each answer is prepared just before the call that asks. No gives false, Yes goes on with the
    // zero invoice, and Cancel ends the run with SilentAbort.
    dialogs.Answer(zq::util::DialogAnswer::No, QStringLiteral("Arve nr A-100 kokku-summa on null!"));
    EXPECT_FALSE(zq::einvoice::GetArveSummad(*data, false, total, toPay, true, true, nr));
    dialogs.Answer(zq::util::DialogAnswer::Yes);
    EXPECT_TRUE(zq::einvoice::GetArveSummad(*data, false, total, toPay, true, true, nr));
    dialogs.Answer(zq::util::DialogAnswer::Cancel);
    EXPECT_THROW(zq::einvoice::GetArveSummad(*data, false, total, toPay, true, true, nr),
                 zq::db::SilentAbort);
    // With the fifth argument false, No is not a way to pass over one invoice: it aborts just as
    // Cancel does.
    dialogs.Answer(zq::util::DialogAnswer::No);
    EXPECT_THROW(zq::einvoice::GetArveSummad(*data, false, total, toPay, false, true, nr),
                 zq::db::SilentAbort);
    // Without the question, or with an amount to pay, nothing is asked.
    EXPECT_TRUE(zq::einvoice::GetArveSummad(*data, false, total, toPay, true, false, nr));
    // The sums are filled in on this path as well, so the caller gets the zero total even though
    // no question was put.
    EXPECT_TRUE(total.isZero());
    data->CloseData();
}

} // namespace
} // namespace zq::test
