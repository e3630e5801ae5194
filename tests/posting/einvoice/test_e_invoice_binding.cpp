// The e-invoice binding: loading, reading, absent nodes, collections, the
// two counts and the client balance; what it writes validates against the
// format's schema.
#include "core/util/error.h"
#include "core/util/xml_loader.h"
#include "posting/einvoice/e_invoice_xml_binding.h"
#include "tests/posting/einvoice/xsd_check.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

namespace zq::test {
namespace {

using namespace zq::einvoice;

// Gives null when the root is another element and raises when the text does not parse.
IXMLE_Invoice fromText(const char* xml) {
    return LoadE_InvoiceFromXml(QByteArray(xml));
}

// The whole document as saved, with the XML declaration and the final line break.
QString written(const IXMLE_Invoice& root) {
    return QString::fromUtf8(root->OwnerDocument()->SaveToXml());
}

TEST(EInvoiceBinding, TheMandatorySampleReadsAndWritesBackValid) {
    const IXMLE_Invoice root = LoadE_Invoice(einvoiceDataFile("EARVE_1.2_mandatory_fields.xml"));
    ASSERT_TRUE(root);
    EXPECT_EQ(root->Header()->Version(), QStringLiteral("1.2"));
    // Items raises for an index outside the list, so the count is asserted before the first item
    // is taken.
    ASSERT_EQ(root->Invoice()->Count(), 1);
    const IXMLInvoice inv = root->Invoice()->Items(0);
    EXPECT_EQ(inv->sellerRegnumber(), QStringLiteral("12345678"));
    EXPECT_EQ(inv->InvoiceParties()->SellerParty()->Name(), QStringLiteral("TESTMÜÜJA AS"));
    EXPECT_EQ(inv->InvoiceInformation()->Type()->type(), QStringLiteral("DEB"));
    // Amounts come back as the text in the file, 1.20 here and 1.2 in the footer, neither rounded
    // nor padded.
    EXPECT_EQ(inv->InvoiceSumGroup()->Items(0)->TotalSum(), QStringLiteral("1.20"));
    const IXMLItemEntry row = inv->InvoiceItem()->InvoiceItemGroup()->Items(0)->ItemEntry()->Items(0);
    EXPECT_EQ(row->Description(), QStringLiteral("Ostetud teenus"));
    EXPECT_EQ(inv->PaymentInfo()->PayToAccount(), QStringLiteral("EE909900123456789012"));
    EXPECT_EQ(root->Footer()->TotalNumberInvoices(), 1u);
    EXPECT_EQ(root->Footer()->TotalAmount(), QStringLiteral("1.2"));
    // Only what the schema requires was read: the document stays valid.
    const QByteArray bytes = root->OwnerDocument()->SaveToXml();
    EXPECT_EQ(einvoiceSchemaErrors(bytes), QString());
    // Written back to a file and loaded again, it reads the same.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("tagasi.xml"));
    root->OwnerDocument()->SaveToFile(path);
    const IXMLE_Invoice again = LoadE_Invoice(path);
    ASSERT_TRUE(again);
    EXPECT_EQ(again->Invoice()->Items(0)->PaymentInfo()->PayToName(), QStringLiteral("TESTMÜÜJA AS"));
    // Equal bytes show that another round of loading and saving changes nothing.
    EXPECT_EQ(again->OwnerDocument()->SaveToXml(), bytes);
}

TEST(EInvoiceBinding, EntryOperations) {
    const IXMLE_Invoice fresh = NewE_Invoice();
    ASSERT_TRUE(fresh);
    // bodyOf depends on this exact declaration, because it removes it by literal comparison.
    EXPECT_EQ(written(fresh), QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<E_Invoice/>\n"));
    // A wrong root gives a null handle and no exception, so callers have to test the result. The
    // E_Invoice nested inside is not searched for.
    EXPECT_FALSE(fromText("<Invoice><E_Invoice/></Invoice>"));
    // The root is recognised by its local name, so a prefix bound to a foreign namespace does not
    // matter here.
    EXPECT_TRUE(fromText("<e:E_Invoice xmlns:e=\"urn:x\"/>"));
    // Header is not closed. Malformed text raises, unlike the wrong root above.
    EXPECT_THROW(fromText("<E_Invoice><Header></E_Invoice>"), zq::util::EXmlLoadError);
    // A document type that declares an entity is refused at load instead of having the entity
    // expanded.
    EXPECT_THROW(fromText("<!DOCTYPE E_Invoice [<!ENTITY x \"y\">]><E_Invoice>&x;</E_Invoice>"),
                 zq::util::EXmlLoadError);
    EXPECT_THROW(LoadE_Invoice(QStringLiteral("/nonexistent/arve.xml")), zq::util::EZQError);
}

// One row of the EdgeCases table: input is loaded, act works on the tree and returns what it read
// or caught, result is compared with that return value, and documentAfter with the tree as act
// left it.
struct BindingCase {
    const char* name;
    const char* input;
    std::function<QString(const IXMLE_Invoice&)> act;
    const char* result;
    // Null when the row does not compare the document.
    const char* documentAfter; // the written root, declaration left out
};

// Takes off the declaration and the final line break, so that the table needs to state the
// elements alone.
QString bodyOf(const IXMLE_Invoice& root) {
    QString text = written(root);
    text.remove(QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"));
    return text.trimmed();
}

// The input must hold an Invoice with an AdditionalInformation, because an index outside a list
// raises.
IXMLExtensionRecord firstInfo(const IXMLE_Invoice& r) {
    return r->Invoice()->Items(0)->AdditionalInformation()->Items(0);
}

// Outside a read view, reading can change the document: an absent element or attribute is created
// on the way, and the rows pin down what is added and where. extensionId is an exception and adds
// nothing. A text element created by a read is written as an opening and a closing tag, an element
// without content in the short form.
TEST(EInvoiceBinding, EdgeCases) {
    const BindingCase cases[] = {
        {"an absent Test reads empty and is appended last",
         "<E_Invoice><Header><Date>d</Date></Header></E_Invoice>",
         [](const IXMLE_Invoice& r) { return r->Header()->Test(); }, "",
         "<E_Invoice><Header><Date>d</Date><Test></Test></Header></E_Invoice>"},
        {"an absent attribute is added empty", "<E_Invoice><Invoice/></E_Invoice>",
         [](const IXMLE_Invoice& r) { return r->Invoice()->Items(0)->invoiceId(); }, "",
         "<E_Invoice><Invoice invoiceId=\"\"/></E_Invoice>"},
        {"extensionId is read without adding it",
         "<E_Invoice><Invoice><AdditionalInformation/></Invoice></E_Invoice>",
         [](const IXMLE_Invoice& r) { return firstInfo(r)->extensionId(); }, "",
         "<E_Invoice><Invoice><AdditionalInformation/></Invoice></E_Invoice>"},
        {"a chain of absent nodes is created", "<E_Invoice><Invoice/></E_Invoice>",
         [](const IXMLE_Invoice& r) {
             // One read creates three levels: InvoiceParties, SellerParty and Name, each below the
             // one before.
             return r->Invoice()->Items(0)->InvoiceParties()->SellerParty()->Name();
         },
         "",
         "<E_Invoice><Invoice><InvoiceParties><SellerParty><Name></Name></SellerParty></InvoiceParties></"
         "Invoice>"
         "</E_Invoice>"},
        {"items in document order, a small letter is no item",
         "<E_Invoice><Invoice invoiceId=\"1\"/><invoice invoiceId=\"x\"/><Invoice "
         "invoiceId=\"2\"/></E_Invoice>",
         [](const IXMLE_Invoice& r) {
             // The outer QString makes a plain string; with Qt's string builder the concatenation
             // would otherwise have a proxy type, which the lambda would return. Of the three
             // children only the two named Invoice count, hence 2 1 2.
             return QString(QString::number(r->Invoice()->Count()) + u' ' +
                            r->Invoice()->Items(0)->invoiceId() + u' ' + r->Invoice()->Items(1)->invoiceId());
         },
         "2 1 2", nullptr},
        {"Add after a Footer appends after it", "<E_Invoice><Header/><Footer/></E_Invoice>",
         [](const IXMLE_Invoice& r) {
             // Add puts the item after the last child of the root and does not look for its place
             // in the schema's order. Code that writes a document therefore has to add the
             // invoices before it touches the footer.
             r->Invoice()->Add()->Set_invoiceId(QStringLiteral("n"));
             return QString();
         },
         "", "<E_Invoice><Header/><Footer/><Invoice invoiceId=\"n\"/></E_Invoice>"},
        {"Insert counts every child node", "<E_Invoice><Header/><Footer/></E_Invoice>",
         [](const IXMLE_Invoice& r) {
             // The index is a position among all children of the root: Header is 0 and Footer is
             // 1, so Insert(1) lands between them. Count still sees the invoices alone and gives
             // 1.
             r->Invoice()->Insert(1);
             return QString::number(r->Invoice()->Count());
         },
         "1", "<E_Invoice><Header/><Invoice/><Footer/></E_Invoice>"},
        {"a prefixed Header is found",
         "<E_Invoice xmlns:x=\"urn:other\"><x:Header><x:Date>p</x:Date></x:Header></E_Invoice>",
         [](const IXMLE_Invoice& r) { return r->Header()->NodeName(); }, "x:Header", nullptr},
        {"text keeps its blanks and line breaks",
         "<E_Invoice><Header><FileId>  a\n b  </FileId></Header></E_Invoice>",
         [](const IXMLE_Invoice& r) { return r->Header()->FileId(); }, "  a\n b  ", nullptr},
        {"an element holding an element is no text",
         "<E_Invoice><Header><FileId><b/></FileId></Header></E_Invoice>",
         [](const IXMLE_Invoice& r) {
             QString out;
             // Reading and writing must both fail. The loop goes on after a caught error and joins
             // the messages, so a call that passes leaves its message out and the comparison
             // fails.
             for (const auto& f : std::initializer_list<std::function<void()>>{
                      [&] { (void)r->Header()->FileId(); },
                      [&] { r->Header()->Set_FileId(QStringLiteral("x")); }})
                 try {
                     f();
                 } catch (const zq::util::EZQError& e) {
                     out += e.message() + u';';
                 }
             return out;
         },
         "Element \"FileId\" does not contain a single text node;Element \"FileId\" does not contain a "
         "single text "
         "node;",
         nullptr},
        {"E-mailAddress keeps its hyphen", "<E_Invoice/>",
         [](const IXMLE_Invoice& r) {
             // The accessor has an underscore because a hyphen cannot stand in a C++ identifier;
             // the element written must still carry the hyphen. The setter's chain also creates
             // the missing parents.
             r->Invoice()->Add()->InvoiceParties()->BuyerParty()->ContactData()->Set_E_mailAddress(
                 QStringLiteral("a@b.ee"));
             return QString();
         },
         "",
         "<E_Invoice><Invoice><InvoiceParties><BuyerParty><ContactData><E-mailAddress>a@b.ee</E-mailAddress>"
         "</ContactData></BuyerParty></InvoiceParties></Invoice></E_Invoice>"},
        {"VatSum is not VATSum",
         "<E_Invoice><Invoice><InvoiceSumGroup><Accounting><JournalEntry><VATSum>5</VATSum></JournalEntry>"
         "</Accounting></InvoiceSumGroup></Invoice></E_Invoice>",
         [](const IXMLE_Invoice& r) {
             // Names are matched by case. The stored VATSum with 5 is not taken; the read gives
             // empty and appends a new VatSum beside it.
             return r->Invoice()
                 ->Items(0)
                 ->InvoiceSumGroup()
                 ->Items(0)
                 ->Accounting()
                 ->JournalEntry()
                 ->Items(0)
                 ->VatSum();
         },
         "",
         "<E_Invoice><Invoice><InvoiceSumGroup><Accounting><JournalEntry><VATSum>5</VATSum><VatSum></VatSum>"
         "</JournalEntry></Accounting></InvoiceSumGroup></Invoice></E_Invoice>"},
        {"an index outside the list fails", "<E_Invoice/>",
         [](const IXMLE_Invoice& r) {
             // If nothing is raised, the lambda returns an empty string, which does not match the
             // expected message. The number in parentheses is the index asked for.
             try {
                 (void)r->Invoice()->Items(0);
             } catch (const zq::util::EZQError& e) {
                 return e.message();
             }
             return QString();
         },
         "Loendi indeks on piiridest väljas (0)", nullptr},
    };
    for (const BindingCase& c : cases) {
        SCOPED_TRACE(c.name);
        const IXMLE_Invoice root = fromText(c.input);
        ASSERT_TRUE(root);
        // act has to run before the document is compared, because its reads may themselves change
        // the tree.
        EXPECT_EQ(c.act(root), QString::fromUtf8(c.result));
        if (c.documentAfter) {
            EXPECT_EQ(bodyOf(root), QString::fromUtf8(c.documentAfter));
        }
    }
}

// The limit lies at 4294967295, the largest 32-bit value, which is read; 4294967296 raises and
// does not wrap to 0. Blanks around the digits and a plus sign are accepted, while an empty text,
// a minus sign, a fraction and letters raise.
TEST(EInvoiceBinding, CountsAreUnsigned32BitNumbers) {
    const struct {
        const char* text;
        // A signed 64-bit number holds the whole unsigned 32-bit range and the marker as well.
        qint64 expected; // -1: the read fails
    } cases[] = {{"3", 3},   {"0", 0},  {"4294967295", 4294967295LL},
                 {" 7 ", 7}, {"+8", 8}, {"4294967296", -1},
                 {"-1", -1}, {"", -1},  {"3.5", -1},
                 {"abc", -1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const IXMLE_Invoice root = LoadE_InvoiceFromXml(
            QByteArray("<E_Invoice><Footer><TotalNumberInvoices>") + c.text +
            "</TotalNumberInvoices><TotalAmount>150.00</TotalAmount></Footer></E_Invoice>");
        if (c.expected < 0)
            EXPECT_THROW(root->Footer()->TotalNumberInvoices(), zq::util::EZQError);
        else
            EXPECT_EQ(root->Footer()->TotalNumberInvoices(), quint32(c.expected));
        // The amount stays text, so its trailing zeros survive, and it remains readable after the
        // count beside it has failed.
        EXPECT_EQ(root->Footer()->TotalAmount(), QStringLiteral("150.00"));
    }
    const IXMLE_Invoice root = fromText("<E_Invoice><Invoice><AttachmentFile/></Invoice></E_Invoice>");
    const IXMLAttachmentRecord file = root->Invoice()->Items(0)->AttachmentFile();
    // An absent size raises and is not taken for 0. A zero has to be written before it can be
    // read, as the next two lines do.
    EXPECT_THROW(file->FileSize(), zq::util::EZQError);
    file->Set_FileSize(0);
    EXPECT_EQ(file->FileSize(), 0u);
    file->Set_FileSize(2048);
    EXPECT_EQ(file->FileSize(), 2048u);
}

TEST(EInvoiceBinding, SumsVatRowsAndBalances) {
    const IXMLE_Invoice root = fromText(
        "<E_Invoice><Invoice><InvoiceSumGroup><Balance><Inbound>1</Inbound><Inbound>2.5</Inbound></Balance>"
        "<VAT vatId=\"TAX\"/><VAT/><VAT/></InvoiceSumGroup>"
        "<InvoiceItem><InvoiceTotalGroup><ItemEntry><VAT><VATSum>1</VATSum></VAT></ItemEntry></"
        "InvoiceTotalGroup>"
        "<InvoiceItemGroup groupId=\"a\"/><InvoiceItemGroup groupId=\"b\"><ItemEntry/></InvoiceItemGroup>"
        "</InvoiceItem></Invoice></E_Invoice>");
    const IXMLInvoice inv = root->Invoice()->Items(0);
    const IXMLInvoiceSumGroup sums = inv->InvoiceSumGroup()->Items(0);
    // Counts the VAT rows directly under this sum group; the VAT inside ItemEntry has another
    // parent and is left out.
    EXPECT_EQ(sums->VAT()->Count(), 3);
    EXPECT_EQ(sums->VAT()->Items(0)->vatId(), QStringLiteral("TAX"));
    const IXMLInvoiceSumGroup_Balance balance = sums->Balance();
    ASSERT_EQ(balance->Inbound()->Count(), 2);
    // Inbound is a list of plain texts, so Items gives the string itself and not a node.
    EXPECT_EQ(balance->Inbound()->Items(1), QStringLiteral("2.5"));
    EXPECT_EQ(balance->Outbound()->Count(), 0);
    // The text goes into the shared tree, so the next Outbound call finds it although the call
    // before gave an empty list.
    balance->Outbound()->Add(QStringLiteral("12.50"));
    ASSERT_EQ(balance->Outbound()->Count(), 1);
    EXPECT_EQ(balance->Outbound()->Items(0), QStringLiteral("12.50"));
    const IXMLInvoiceItem item = inv->InvoiceItem();
    // ItemEntry is a list under InvoiceTotalGroup too, while the VAT inside an entry is a single
    // node.
    EXPECT_EQ(item->InvoiceTotalGroup()->ItemEntry()->Items(0)->VAT()->VATSum(), QStringLiteral("1"));
    ASSERT_EQ(item->InvoiceItemGroup()->Count(), 2);
    // Items follow document order, so index 1 is group b, the one that holds an entry.
    EXPECT_EQ(item->InvoiceItemGroup()->Items(1)->groupId(), QStringLiteral("b"));
    EXPECT_EQ(item->InvoiceItemGroup()->Items(1)->ItemEntry()->Count(), 1);
    // An empty amount item fails to read.
    const IXMLE_Invoice empty = fromText("<E_Invoice><Invoice><InvoiceSumGroup><Balance><Inbound/></Balance>"
                                         "</InvoiceSumGroup></Invoice></E_Invoice>");
    // A list item without text raises, whereas an absent single element, such as Test in
    // EdgeCases, reads as empty.
    EXPECT_THROW(empty->Invoice()->Items(0)->InvoiceSumGroup()->Items(0)->Balance()->Inbound()->Items(0),
                 zq::util::EZQError);
}

TEST(EInvoiceBinding, TheClientBalanceFollowsExtensionId) {
    // The match is exact: a difference in case or a trailing blank leaves the content plain.
    const char* const stored[] = {"SaldoInfo", "saldoinfo", "SaldoInfo "};
    for (const char* id : stored) {
        SCOPED_TRACE(id);
        const IXMLE_Invoice root = LoadE_InvoiceFromXml(
            QByteArray("<E_Invoice><Invoice><AdditionalInformation extensionId=\"") + id +
            "\"><CustomContent><SaldoTotal><Description>Kokku</Description><Sum>5</Sum></SaldoTotal>"
            "</CustomContent></AdditionalInformation></Invoice></E_Invoice>");
        const IXMLClientSaldo saldo = firstInfo(root)->CustomContent()->AsClientSaldo();
        // Wrapped in QByteArray to compare the characters; two char pointers would compare
        // addresses.
        EXPECT_EQ(bool(saldo), QByteArray(id) == "SaldoInfo");
        if (saldo) {
            EXPECT_EQ(saldo->SaldoDetail()->Count(), 0);
            EXPECT_EQ(saldo->SaldoTotal()->Description(), QStringLiteral("Kokku"));
            EXPECT_EQ(saldo->SaldoTotal()->Sum(), QStringLiteral("5"));
        }
    }
    // Written: the id first gives a balance; the content read first stays
    // plain even when the id follows.
    const IXMLE_Invoice root = NewE_Invoice();
    const IXMLInvoice inv = root->Invoice()->Add();
    const IXMLExtensionRecord before = inv->AdditionalInformation()->Add();
    // Has to come before the first CustomContent call, which is where the kind of content is
    // decided.
    before->Set_extensionId(SaldoInfoExtensionId);
    const IXMLClientSaldo saldo = before->CustomContent()->AsClientSaldo();
    ASSERT_TRUE(saldo);
    const IXMLSaldoDetail row = saldo->SaldoDetail()->Add();
    row->Set_Description(QStringLiteral("Arve 1"));
    row->Set_Date(QStringLiteral("2021-03-05"));
    row->Set_Sum(QStringLiteral("10"));
    const IXMLExtensionRecord after = inv->AdditionalInformation()->Add();
    // This first access settles the content as plain. The id set on the next line comes too late,
    // and a later call returns the same object, as the comparison below shows.
    const IXMLExtensionRecord_CustomContent plain = after->CustomContent();
    after->Set_extensionId(SaldoInfoExtensionId);
    EXPECT_FALSE(after->CustomContent()->AsClientSaldo());
    EXPECT_EQ(plain, after->CustomContent());
    EXPECT_TRUE(written(root).contains(QStringLiteral(
        "<SaldoDetail><Description>Arve 1</Description><Date>2021-03-05</Date><Sum>10</Sum></SaldoDetail>")));
}

TEST(EInvoiceBinding, NodesKeepTheirDocumentAlive) {
    // Declared outside the block so that it outlives the root and the handles in between. When the
    // block ends, this node is the one handle left to keep the document for the write that
    // follows.
    IXMLPaymentInfo payment;
    {
        const IXMLE_Invoice root = NewE_Invoice();
        payment = root->Invoice()->Add()->PaymentInfo();
    }
    payment->Set_Currency(QStringLiteral("EUR"));
    EXPECT_EQ(payment->Currency(), QStringLiteral("EUR"));
    // A removed item stays usable; the document no longer holds it.
    const IXMLE_Invoice root =
        fromText("<E_Invoice><Invoice invoiceId=\"1\"/><Invoice invoiceId=\"2\"/></E_Invoice>");
    const IXMLInvoice first = root->Invoice()->Items(0);
    // Remove returns the position the item had, and -1 once it is no longer in the list, so a
    // second removal does not raise.
    EXPECT_EQ(root->Invoice()->Remove(first), 0);
    EXPECT_EQ(root->Invoice()->Remove(first), -1);
    EXPECT_EQ(first->invoiceId(), QStringLiteral("1"));
    // With the first invoice gone, the one with id 2 has moved to index 0.
    root->Invoice()->Delete(0);
    EXPECT_EQ(root->Invoice()->Count(), 0);
}

} // namespace
} // namespace zq::test

namespace zq::test {
namespace {

using namespace zq::einvoice;

// A received invoice is read through a read view: every read of an absent
// element, text or attribute gives empty and the document stays byte for
// byte what was received, so it still validates.
TEST(EInvoiceBindingReadView, ReadingAbsentNodesLeavesTheReceivedDocumentUnchanged) {
    QFile f(einvoiceDataFile("EARVE_1.2_mandatory_fields.xml"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    const IXMLE_Invoice root = LoadE_InvoiceFromXml(bytes);
    // Has to be switched on before the first read, since an ordinary read adds an absent node at
    // once.
    root->OwnerDocument()->SetReadView(true);
    // The later comparison is between two saves, so differences between the file's formatting and
    // the writer's do not enter into it.
    const QByteArray before = root->OwnerDocument()->SaveToXml();
    const IXMLInvoice inv = root->Invoice()->Items(0);
    const QString invoiceXml = inv->XML();
    // Absent element, element under an absent element, absent attribute,
    // absent list, and an element read twice.
    EXPECT_EQ(inv->InvoiceSumGroup()->Items(0)->Currency(), QString());
    // The chain passes through a node that is not in the tree and must still end in an empty value
    // instead of an error.
    EXPECT_EQ(inv->InvoiceParties()->SellerParty()->ContactData()->E_mailAddress(), QString());
    EXPECT_EQ(inv->InvoiceInformation()->Type()->SourceInvoice(), QString());
    EXPECT_EQ(inv->AttachmentFile()->FileName(), QString());
    // The repeat would expose a first read that had left a node or some other state behind.
    EXPECT_EQ(inv->AttachmentFile()->FileName(), QString());
    EXPECT_EQ(inv->presentment(), QString());
    EXPECT_EQ(inv->InvoiceParties()->SellerParty()->AccountInfo()->Count(), 0);
    // Values that are present still read as usual in a read view.
    EXPECT_EQ(inv->InvoiceSumGroup()->Items(0)->TotalSum(), QStringLiteral("1.20"));
    // Compares the whole document, while XML() on the next line narrows the check to this invoice.
    EXPECT_EQ(root->OwnerDocument()->SaveToXml(), before);
    EXPECT_EQ(inv->XML(), invoiceXml);
    EXPECT_EQ(einvoiceSchemaErrors(root->OwnerDocument()->SaveToXml()), QString());
    EXPECT_FALSE(invoiceXml.contains(QLatin1String("<Currency/>")));
}

} // namespace
} // namespace zq::test
