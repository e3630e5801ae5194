// Paths into a received invoice: the posting groups' items, the module's
// own variables and paths as variables, and the invoice's link.
#include "ledger/autopost/continpvar.h"
#include "tests/posting/einvoice_imp/earve_imp_fixture.h"

#include <gtest/gtest.h>

#include <libxml/tree.h>

#include <ostream>

using namespace zq::einvoice_imp;
using zq::test::EArveImpTest;
using zq::test::execAsOwner;

namespace {

// Each test calls load() first, which makes a parsed invoice the module's current one. After that
// items() walks a group path and variable() asks for a single value, both through the module's own
// state, so the order of calls within a test matters.
class PathTest : public EArveImpTest {
protected:
    void load(const QString& body) {
        // The body becomes the content of an Invoice whose invoiceId is 77, which is the value the
        // case "an attribute of the invoice" expects. A body is inserted as raw XML and must be
        // well-formed.
        doc = zq::einvoice::TXMLDocument::LoadFromXml(
            (QStringLiteral("<Invoice invoiceId=\"77\">") + body + QStringLiteral("</Invoice>")).toUtf8());
        doc->SetReadView(true);
        // The document is kept in a member rather than a local, so it is still there when the
        // module reads CurrentInvoice after load() has returned.
        module().CurrentInvoice = doc->handle(doc->objectFor<zq::einvoice::TXMLInvoice>(doc->rootElement()));
        // With no current row a path is looked up from the invoice. A row left over from an
        // earlier walk would belong to another document.
        module().CurrentGroupItem = nullptr;
    }
    // The texts of the group's items (their Description, else their name).
    QStringList items(const QString& group) {
        QStringList out;
        // First and Next get the same path, and each sets CurrentGroupItem when it returns true.
        // The item's text is therefore read inside the loop, before the next step moves on.
        for (bool more = module().EArveFirstInGroup(group); more; more = module().EArveNextInGroup(group))
            out << FindXmlPath(module().CurrentGroupItem, QStringLiteral("Description")).text();
        return out;
    }
    // The variable's value as text; "<none>" when not supplied, "<null>".
    QString variable(const QString& name) {
        zq::autopost::ContInpVar var(name, 0, QString(), 0, false, QString(), 0, false, 0, false);
        // False means that the name is neither a variable of the module nor a path that leads to
        // something in the invoice.
        if (!module().EArveGetContVar(var))
            return QStringLiteral("<none>");
        return var.IsNull() || !var.IsDefined() ? QStringLiteral("<null>") : var.AsString();
    }

public:
    // Public and static because the case tables below call it from outside the class, before any
    // fixture exists. The descriptions go into the XML unescaped, so they must not contain markup
    // characters.
    static QString entries(std::initializer_list<const char*> descriptions) {
        QString out;
        for (const char* d : descriptions)
            out += QStringLiteral("<ItemEntry><Description>%1</Description></ItemEntry>")
                       .arg(QString::fromUtf8(d));
        return out;
    }

protected:
    zq::einvoice::IXMLDocument doc;
};

// One walk: the body goes inside the Invoice element, group is the path handed to the module, and
// items holds the expected descriptions in walking order.
struct GroupCase {
    const char* name;
    QString body;
    QString group;
    QStringList items;
};

// GoogleTest finds this overload through the parameter's namespace and prints the case name in its
// messages instead of the object's raw bytes.
void PrintTo(const GroupCase& c, std::ostream* os) {
    *os << c.name;
}

// Must stay above the tables: objects at namespace scope in one source file are initialized in
// order of definition, and kGroupCases copies this string.
const QString kRows = QStringLiteral("InvoiceItem.InvoiceItemGroup.ItemEntry");

// The walk crosses from one InvoiceItemGroup into the next but stops at the first one without
// entries: a, b, then an empty group, then c gives only a and b. A filter applies to finding the
// first item alone, so [Description="b"] over a, b, c starts at b and still goes on to c.
const GroupCase kGroupCases[] = {
    {"two groups of two",
     QStringLiteral("<InvoiceItem><InvoiceItemGroup>%1</InvoiceItemGroup><InvoiceItemGroup>%2"
                    "</InvoiceItemGroup></InvoiceItem>")
         .arg(PathTest::entries({"a", "b"}), PathTest::entries({"c", "d"})),
     kRows,
     {"a", "b", "c", "d"}},
    {"an empty second group ends the walk",
     QStringLiteral(
         "<InvoiceItem><InvoiceItemGroup>%1</InvoiceItemGroup><InvoiceItemGroup/><InvoiceItemGroup>%2"
         "</InvoiceItemGroup></InvoiceItem>")
         .arg(PathTest::entries({"a", "b"}), PathTest::entries({"c"})),
     kRows,
     {"a", "b"}},
    {"an empty first group: no items",
     QStringLiteral("<InvoiceItem><InvoiceItemGroup/><InvoiceItemGroup>%1</InvoiceItemGroup></InvoiceItem>")
         .arg(PathTest::entries({"a"})),
     kRows,
     {}},
    {"a filter picks the first item only",
     QStringLiteral("<InvoiceItem><InvoiceItemGroup>%1</InvoiceItemGroup></InvoiceItem>")
         .arg(PathTest::entries({"a", "b", "c"})),
     QStringLiteral("InvoiceItem.InvoiceItemGroup.ItemEntry[Description=\"b\"]"),
     {"b", "c"}},
};

class GroupTable : public PathTest, public ::testing::WithParamInterface<GroupCase> {};

// The comparison covers order and count as well as the texts, so a skipped, repeated or misplaced
// item fails the case.
TEST_P(GroupTable, AGroupsItemsAreTheElementsItsPathReachesInOrder) {
    load(GetParam().body);
    EXPECT_EQ(items(GetParam().group), GetParam().items);
}

INSTANTIATE_TEST_SUITE_P(Cases, GroupTable, ::testing::ValuesIn(kGroupCases));

struct VariableCase {
    const char* name;
    QString body;
    QString variable;
    bool inFirstRow; // asked with the first row of the item group current
    QString value;
};

void PrintTo(const VariableCase& c, std::ostream* os) {
    *os << c.name;
}

// Reads the bytes as Latin-1, so the XML passed here has to be plain ASCII.
QString sums(const char* vats) {
    return QString::fromLatin1(vats);
}

// The VAT info is 2 when a rate comes with a vatId, even after a VAT without one; 1 when the last
// sum group has a rate without an id, even though an earlier group has one; and 0 without a rate.
// Row descriptions are joined by a space and not trimmed: "A", "  " and "B " give "A B ", the
// blank one being dropped.
const VariableCase kVariableCases[] = {
    {"VAT in the head: a rate with an id",
     sums("<InvoiceSumGroup><VAT><VATRate>20</VATRate></VAT><VAT vatId=\"TAX\">"
          "<VATRate>9</VATRate></VAT></InvoiceSumGroup>"),
     QStringLiteral("E_ARVE_KM_INFO_PAISES"), false, QStringLiteral("2")},
    {"VAT in the head: the last group gives rates only",
     sums("<InvoiceSumGroup><VAT "
          "vatId=\"TAX\"><VATRate>9</VATRate></VAT></InvoiceSumGroup><InvoiceSumGroup><VAT>"
          "<VATRate>20</VATRate></VAT></InvoiceSumGroup>"),
     QStringLiteral("E_ARVE_KM_INFO_PAISES"), false, QStringLiteral("1")},
    {"VAT in the head: none", sums("<InvoiceSumGroup><TotalSum>1</TotalSum></InvoiceSumGroup>"),
     QStringLiteral("E_ARVE_KM_INFO_PAISES"), false, QStringLiteral("0")},
    {"VAT on the rows: rates only",
     QStringLiteral("<InvoiceItem><InvoiceItemGroup><ItemEntry><VAT><VATRate>24</VATRate></VAT></ItemEntry>"
                    "</InvoiceItemGroup></InvoiceItem>"),
     QStringLiteral("E_ARVE_KM_INFO_RIDADEL"), false, QStringLiteral("1")},
    {"row descriptions, blank ones left out",
     QStringLiteral("<InvoiceItem><InvoiceItemGroup>%1</InvoiceItemGroup></InvoiceItem>")
         .arg(PathTest::entries({"A", "  ", "B "})),
     QStringLiteral("E_ARVE_RIDADE_SELGITUSED"), false, QStringLiteral("A B ")},
    {"no rows: no descriptions", QString(), QStringLiteral("E_ARVE_RIDADE_SELGITUSED"), false,
     QStringLiteral("<null>")},
    {"an attribute of the invoice", QString(), QStringLiteral("invoiceId"), false, QStringLiteral("77")},
    {"the row's description in a row group",
     QStringLiteral("<InvoiceInformation><InvoiceNumber>N-5</InvoiceNumber></InvoiceInformation><InvoiceItem>"
                    "<InvoiceItemGroup>%1</InvoiceItemGroup></InvoiceItem>")
         .arg(PathTest::entries({"Rida"})),
     QStringLiteral("Description"), true, QStringLiteral("Rida")},
    {"not under the row: from the invoice",
     QStringLiteral("<InvoiceInformation><InvoiceNumber>N-5</InvoiceNumber></InvoiceInformation><InvoiceItem>"
                    "<InvoiceItemGroup>%1</InvoiceItemGroup></InvoiceItem>")
         .arg(PathTest::entries({"Rida"})),
     QStringLiteral("InvoiceInformation.InvoiceNumber"), true, QStringLiteral("N-5")},
    {"an empty element: null", QStringLiteral("<InvoiceInformation><InvoiceNumber/></InvoiceInformation>"),
     QStringLiteral("InvoiceInformation.InvoiceNumber"), false, QStringLiteral("<null>")},
    {"nothing there: not supplied", QString(), QStringLiteral("InvoiceInformation.DueDate"), false,
     QStringLiteral("<none>")},
    {"names are case-sensitive", QString(), QStringLiteral("part_id"), false, QStringLiteral("<none>")},
    {"the seller partner", QString(), QStringLiteral("PART_ID"), false, QStringLiteral("4")},
};

class VariableTable : public PathTest, public ::testing::WithParamInterface<VariableCase> {};

TEST_P(VariableTable, AVariableIsTheModulesOwnOrThePathsText) {
    const VariableCase& c = GetParam();
    load(c.body);
    // The value that the PART_ID case expects back. It is set directly, as the invoices in this
    // table name no seller.
    module().SellerPartId = 4;
    if (c.inFirstRow) {
        // An assertion that stops the test: without a current row the path would be looked up from
        // the invoice, and the case would no longer check the row.
        ASSERT_TRUE(module().EArveFirstInGroup(kRows));
    }
    EXPECT_EQ(variable(c.variable), c.value);
}

INSTANTIATE_TEST_SUITE_P(Cases, VariableTable, ::testing::ValuesIn(kVariableCases));

// The rule's text 'Rent' matches the row "rent" despite the capital letter, while "vesi" matches
// nothing. The second row must therefore answer null and not repeat the account found for the
// first.
TEST_F(PathTest, TheRuleVariablesMatchOncePerRowAndAgainForTheNextRow) {
    // Partner and account are taken from the database, so the rule refers to records that exist.
    const int partnerId = value(QStringLiteral("SELECT MIN(PART_ID) FROM PARTNER")).toInt();
    const QString account =
        value(QStringLiteral("SELECT MIN(KONTO_NR) FROM KONTOPLAAN")).toString().trimmed();
    execAsOwner(
        sysFirma,
        {QStringLiteral("INSERT INTO E_ARVE_IMP_VASTED (E_ARVE_IMP_VASTED_ID, E_ARVE_IMP_VASTED_NIMI, "
                        "PART_ID, REA_SELGITUS_STR, REA_SELGITUS_OPT, KULUKONTO) VALUES (900, 'r', "
                        ":P, 'Rent', 2, :K)")},
        {{QStringLiteral("P"), partnerId}, {QStringLiteral("K"), account}});
    load(QStringLiteral("<InvoiceItem><InvoiceItemGroup>%1</InvoiceItemGroup></InvoiceItem>")
             .arg(entries({"rent", "vesi"})));
    // The rule was stored for this partner, so the seller has to be the same one for it to apply.
    module().SellerPartId = partnerId;
    ASSERT_TRUE(module().EArveFirstInGroup(kRows));
    EXPECT_EQ(variable(QStringLiteral("E_ARVE_IMP_VASTE_KULUKONTO")), account);
    // The matched rule was inserted without this column, so the variable is supplied but null.
    EXPECT_EQ(variable(QStringLiteral("E_ARVE_IMP_VASTE_ALLKONTO_NR")), QStringLiteral("<null>"));
    ASSERT_TRUE(module().EArveNextInGroup(kRows));
    EXPECT_EQ(variable(QStringLiteral("E_ARVE_IMP_VASTE_KULUKONTO")), QStringLiteral("<null>"));
}

struct UrlCase {
    const char* name;
    QString content;
    QString url;
};

void PrintTo(const UrlCase& c, std::ostream* os) {
    *os << c.name;
}

// Only the https address comes back unchanged. A file address, a network path
// (\\server\share\run.exe once the C++ escapes are read) and a javascript address all give no
// link.
const UrlCase kUrlCases[] = {
    {"a web address", QStringLiteral("https://e-arvekeskus.example/arve/1"),
     QStringLiteral("https://e-arvekeskus.example/arve/1")},
    {"a file", QStringLiteral("file:///etc/passwd"), QString()},
    {"a share", QStringLiteral("\\\\server\\share\\run.exe"), QString()},
    {"another protocol", QStringLiteral("javascript:alert(1)"), QString()},
};

class UrlTable : public PathTest, public ::testing::WithParamInterface<UrlCase> {};

// Works from a stored row and not from load(): GetInvoiceUrl gets just the row's id and has to
// find the XML itself.
TEST_P(UrlTable, OnlyAWebLinkOfTheInvoiceIsOpened) {
    const UrlCase& c = GetParam();
    // An extension with another id stands first, so taking the first InformationContent would
    // yield "x". Escaping keeps the XML well-formed should an address contain & or <.
    const QString xml =
        QStringLiteral(
            "<Invoice invoiceId=\"1\"><InvoiceInformation><Extension extensionId=\"other\">"
            "<InformationContent>x</InformationContent></Extension><Extension extensionId=\"eakInvoiceURL\">"
            "<InformationContent>%1</InformationContent></Extension></InvoiceInformation></Invoice>")
            .arg(c.content.toHtmlEscaped());
    execAsOwner(sysFirma,
                {QStringLiteral("INSERT INTO E_ARVE_IMP (E_ARVE_IMP_ID, INVOICE_ID, DOCUMENT_NAME, "
                                "INVOICE_NUMBER, INVOICE_TYPE, SELLER_NAME, SELLER_REGNUMBER, TOTAL_SUM, "
                                "SRC_TYPE_ID, E_ARVE_XML) VALUES (901, '1', 'Arve', '1', 'DEB', 'M', '1', 0, "
                                "3, :X)")},
                {{QStringLiteral("X"), xml}});
    EXPECT_EQ(module().GetInvoiceUrl(901), c.url);
}

INSTANTIATE_TEST_SUITE_P(Cases, UrlTable, ::testing::ValuesIn(kUrlCases));

} // namespace
