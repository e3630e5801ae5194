/*
 * Gives typed access to the upper part of an e-invoice tree: root, invoices, parties, invoice
 * information and extension records. A caller enters through GetE_Invoice, directly or by way of
 * the load and create functions, and walks down from node to node. Single children are looked up
 * by element name on each call, while repeated ones go through list objects that the parent node
 * builds in its constructor and owns. Walking down can therefore change the document, since a
 * missing single child is appended on the way. Extension records choose the class of their content
 * at run time, from extensionId.
 */
#include "posting/einvoice/e_invoice_xml_binding.h"

#include <libxml/tree.h>

namespace zq::einvoice {

// A node row: the child element's object, the element appended when absent.
#define ZQ_EINV_NODE(Class, Name, Type)                                                                      \
    std::shared_ptr<Type> Class::Name() {                                                                    \
        return nodeOf<Type>(#Name);                                                                          \
    }

// Passes a null document through as null, so callers have one result to test for both cases.
IXMLE_Invoice GetE_Invoice(const IXMLDocument& document) {
    if (!document)
        return nullptr;
    xmlNode* root = document->rootElement();
    if (!root) {
        // The new node belongs to no tree until xmlDocSetRootElement links it; from then on it is
        // freed together with the document. It is created without a namespace.
        root = xmlNewDocNode(document->nativeDocument(), nullptr,
                             reinterpret_cast<const xmlChar*>("E_Invoice"), nullptr);
        xmlDocSetRootElement(document->nativeDocument(), root);
    }
    // The root's own name, qualified or local; a root of another name is no
    // e-invoice.
    const QString qualified = root->ns && root->ns->prefix
                                  ? QString::fromUtf8(reinterpret_cast<const char*>(root->ns->prefix)) +
                                        u':' + QString::fromUtf8(reinterpret_cast<const char*>(root->name))
                                  : QString::fromUtf8(reinterpret_cast<const char*>(root->name));
    // For "inv:E_Invoice" the colon is at 3, so mid(4) gives "E_Invoice". Without a colon
    // lastIndexOf returns -1 and mid(0) keeps the whole name.
    const QString local = qualified.mid(qualified.lastIndexOf(u':') + 1);
    // The comparison is case-sensitive and accepts any prefix; the namespace URI plays no part in
    // it.
    if (qualified != QLatin1String("E_Invoice") && local != QLatin1String("E_Invoice"))
        return nullptr;
    return document->handle(document->objectFor<TXMLE_Invoice>(root));
}

// Read and parse failures leave as exceptions before GetE_Invoice runs, so a null result points to
// a root of another name, not to a broken file.
IXMLE_Invoice LoadE_Invoice(const QString& fileName) {
    return GetE_Invoice(TXMLDocument::LoadFromFile(fileName));
}

IXMLE_Invoice LoadE_InvoiceFromXml(const QByteArray& bytes) {
    return GetE_Invoice(TXMLDocument::LoadFromXml(bytes));
}

IXMLE_Invoice NewE_Invoice() {
    return GetE_Invoice(TXMLDocument::Create());
}

// --- E_Invoice -------------------------------------------------------------

TXMLE_Invoice::TXMLE_Invoice(TXMLDocument& doc, _xmlNode* element)
    : TXMLNode(doc, element)
    , m_invoice(std::make_unique<TXMLInvoiceList>(*this)) {}

// Defined here because unique_ptr needs the complete list type to delete it, and the header only
// forward-declares that type ahead of this class.
TXMLE_Invoice::~TXMLE_Invoice() = default;

ZQ_EINV_NODE(TXMLE_Invoice, Header, TXMLHeader)
ZQ_EINV_NODE(TXMLE_Invoice, Footer, TXMLFooter)

IXMLInvoiceList TXMLE_Invoice::Invoice() {
    // Hands out the one list made in the constructor, so repeated calls reach the same object; the
    // unique_ptr member remains its owner.
    return handle(m_invoice.get());
}

TXMLInvoiceList::TXMLInvoiceList(TXMLNode& owner)
    : TXMLNodeList(owner, "Invoice") {}

// --- Invoice ---------------------------------------------------------------

TXMLInvoice::TXMLInvoice(TXMLDocument& doc, _xmlNode* element)
    : TXMLNode(doc, element)
    , m_sumGroup(std::make_unique<TXMLInvoiceSumGroupList>(*this))
    , m_additional(std::make_unique<TXMLExtensionRecordList>(*this, "AdditionalInformation")) {}

TXMLInvoice::~TXMLInvoice() = default;

// The macro turns the accessor name into the element name, so renaming one of these methods would
// also change which XML element it reads and appends.
ZQ_EINV_NODE(TXMLInvoice, InvoiceParties, TXMLInvoiceParties)
ZQ_EINV_NODE(TXMLInvoice, InvoiceInformation, TXMLInvoiceInformation)
ZQ_EINV_NODE(TXMLInvoice, InvoiceItem, TXMLInvoiceItem)
ZQ_EINV_NODE(TXMLInvoice, AttachmentFile, TXMLAttachmentRecord)
ZQ_EINV_NODE(TXMLInvoice, PaymentInfo, TXMLPaymentInfo)

IXMLInvoiceSumGroupList TXMLInvoice::InvoiceSumGroup() {
    return handle(m_sumGroup.get());
}

// Same list class as Extension elsewhere; only the tag given in the constructor differs.
IXMLExtensionRecordList TXMLInvoice::AdditionalInformation() {
    return handle(m_additional.get());
}

// Asking for a party merely to see whether it exists leaves an empty element behind, FactorParty
// for instance. Only the seller has a record class of its own; the other five share one and differ
// by element name.
ZQ_EINV_NODE(TXMLInvoiceParties, SellerParty, TXMLSellerPartyRecord)
ZQ_EINV_NODE(TXMLInvoiceParties, BuyerParty, TXMLBillPartyRecord)
ZQ_EINV_NODE(TXMLInvoiceParties, RecipientParty, TXMLBillPartyRecord)
ZQ_EINV_NODE(TXMLInvoiceParties, DeliveryParty, TXMLBillPartyRecord)
ZQ_EINV_NODE(TXMLInvoiceParties, PayerParty, TXMLBillPartyRecord)
ZQ_EINV_NODE(TXMLInvoiceParties, FactorParty, TXMLBillPartyRecord)

// --- parties and their records --------------------------------------------

TXMLPartyRecordBase::TXMLPartyRecordBase(TXMLDocument& doc, _xmlNode* element)
    : TXMLNode(doc, element)
    , m_accountInfo(std::make_unique<TXMLAccountDataRecordList>(*this))
    , m_extension(std::make_unique<TXMLExtensionRecordList>(*this, "Extension")) {}

TXMLPartyRecordBase::~TXMLPartyRecordBase() = default;

ZQ_EINV_NODE(TXMLPartyRecordBase, ContactData, TXMLContactDataRecord)

IXMLAccountDataRecordList TXMLPartyRecordBase::AccountInfo() {
    return handle(m_accountInfo.get());
}

IXMLExtensionRecordList TXMLPartyRecordBase::Extension() {
    return handle(m_extension.get());
}

TXMLContactDataRecord::TXMLContactDataRecord(TXMLDocument& doc, _xmlNode* element)
    : TXMLNode(doc, element)
    , m_contactInformation(std::make_unique<TXMLExtensionRecordList>(*this, "ContactInformation")) {}

TXMLContactDataRecord::~TXMLContactDataRecord() = default;

// Both addresses use one class and are told apart by element name alone.
ZQ_EINV_NODE(TXMLContactDataRecord, LegalAddress, TXMLAddressRecord)
ZQ_EINV_NODE(TXMLContactDataRecord, MailAddress, TXMLAddressRecord)

IXMLExtensionRecordList TXMLContactDataRecord::ContactInformation() {
    return handle(m_contactInformation.get());
}

TXMLAddressRecord::TXMLAddressRecord(TXMLDocument& doc, _xmlNode* element)
    : TXMLNode(doc, element)
    , m_extension(std::make_unique<TXMLExtensionRecordList>(*this, "Extension")) {}

TXMLAddressRecord::~TXMLAddressRecord() = default;

IXMLExtensionRecordList TXMLAddressRecord::Extension() {
    return handle(m_extension.get());
}

// The element is called AccountInfo, unlike the record class, so the tag has to be spelled out
// here.
TXMLAccountDataRecordList::TXMLAccountDataRecordList(TXMLNode& owner)
    : TXMLNodeList(owner, "AccountInfo") {}

// --- invoice information ---------------------------------------------------

TXMLInvoiceInformation::TXMLInvoiceInformation(TXMLDocument& doc, _xmlNode* element)
    : TXMLNode(doc, element)
    , m_extension(std::make_unique<TXMLExtensionRecordList>(*this, "Extension")) {}

TXMLInvoiceInformation::~TXMLInvoiceInformation() = default;

ZQ_EINV_NODE(TXMLInvoiceInformation, Type, TXMLInvoiceInformation_Type)
ZQ_EINV_NODE(TXMLInvoiceInformation, Period, TXMLInvoiceInformation_Period)
ZQ_EINV_NODE(TXMLInvoiceInformation, InvoiceDeliverer, TXMLContactDataRecord)

IXMLExtensionRecordList TXMLInvoiceInformation::Extension() {
    return handle(m_extension.get());
}

// --- extension records -----------------------------------------------------

TXMLExtensionRecord::TXMLExtensionRecord(TXMLDocument& doc, _xmlNode* element)
    : TXMLNode(doc, element)
    , m_saldoContent(extensionId() == SaldoInfoExtensionId) {}

// Set extensionId before the first call. A record made without the attribute starts with the flag
// false; after Set_extensionId("SaldoInfo") the first call finds no content, sets the flag and
// creates a TXMLClientSaldo. If the call comes first, a plain content element is created and a
// later change of extensionId no longer affects this object.
IXMLExtensionRecord_CustomContent TXMLExtensionRecord::CustomContent() {
    // A record without its content yet takes the class from extensionId as
    // it is now; an existing content element keeps the class it has.
    if (!findChild("CustomContent"))
        m_saldoContent = extensionId() == SaldoInfoExtensionId;
    TXMLNode* made =
        m_saldoContent
            ? static_cast<TXMLNode*>(document().objectFor<TXMLClientSaldo>(findOrAppend("CustomContent")))
            : document().objectFor<TXMLExtensionRecord_CustomContent>(findOrAppend("CustomContent"));
    // The downcast is unchecked and relies on both classes above being
    // TXMLExtensionRecord_CustomContent or derived from it. A further content class must derive
    // from it too.
    return handle(static_cast<TXMLExtensionRecord_CustomContent*>(made));
}

TXMLExtensionRecordList::TXMLExtensionRecordList(TXMLNode& owner, const char* itemTag)
    : TXMLNodeList(owner, itemTag) {}

// The plain content's answer; TXMLClientSaldo overrides it to return itself, so callers need no
// cast of their own.
IXMLClientSaldo TXMLExtensionRecord_CustomContent::AsClientSaldo() {
    return nullptr;
}

} // namespace zq::einvoice
