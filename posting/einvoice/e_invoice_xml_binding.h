#pragma once

#include "posting/einvoice/e_invoice_xml_node.h"

// The typed view of an Estonian e-invoice (format 1.2, root E_Invoice): one
// node class per element type with a read accessor per child element or
// attribute (X()) and a write accessor per text (Set_X()), and one
// collection per repeated element. Every value is text as the document holds
// it; nothing is trimmed, checked or converted, except the two unsigned
// counts FileSize and TotalNumberInvoices. The binding declares no
// namespace: children are found by name within the parent's namespace.
//
// Reading an element or attribute that is absent creates it empty (see
// e_invoice_xml_node.h), so generated documents read back only what they
// wrote. extensionId is the one read that never adds anything.
namespace zq::einvoice {

inline const QString E_InvoiceVersion = QStringLiteral("1.2");
inline const QString E_InvoiceSchemaLocation = QStringLiteral("e-invoice_ver1.2.xsd");
inline const QString AttachmentFileTag = QStringLiteral("AttachmentFile");
inline const QString SaldoInfoExtensionId = QStringLiteral("SaldoInfo");

class TXMLE_Invoice;
class TXMLHeader;
class TXMLInvoice;
class TXMLInvoiceList;
class TXMLInvoiceParties;
class TXMLSellerPartyRecord;
class TXMLBillPartyRecord;
class TXMLContactDataRecord;
class TXMLAddressRecord;
class TXMLAccountDataRecord;
class TXMLAccountDataRecordList;
class TXMLInvoiceInformation;
class TXMLInvoiceInformation_Type;
class TXMLInvoiceInformation_Period;
class TXMLExtensionRecord;
class TXMLExtensionRecordList;
class TXMLExtensionRecord_CustomContent;
class TXMLInvoiceSumGroup;
class TXMLInvoiceSumGroupList;
class TXMLInvoiceItem;
class TXMLAttachmentRecord;
class TXMLPaymentInfo;
class TXMLFooter;
class TXMLClientSaldo;

using IXMLE_Invoice = std::shared_ptr<TXMLE_Invoice>;
using IXMLHeader = std::shared_ptr<TXMLHeader>;
using IXMLInvoice = std::shared_ptr<TXMLInvoice>;
using IXMLInvoiceList = std::shared_ptr<TXMLInvoiceList>;
using IXMLInvoiceParties = std::shared_ptr<TXMLInvoiceParties>;
using IXMLSellerPartyRecord = std::shared_ptr<TXMLSellerPartyRecord>;
using IXMLBillPartyRecord = std::shared_ptr<TXMLBillPartyRecord>;
using IXMLContactDataRecord = std::shared_ptr<TXMLContactDataRecord>;
using IXMLAddressRecord = std::shared_ptr<TXMLAddressRecord>;
using IXMLAccountDataRecord = std::shared_ptr<TXMLAccountDataRecord>;
using IXMLAccountDataRecordList = std::shared_ptr<TXMLAccountDataRecordList>;
using IXMLInvoiceInformation = std::shared_ptr<TXMLInvoiceInformation>;
using IXMLInvoiceInformation_Type = std::shared_ptr<TXMLInvoiceInformation_Type>;
using IXMLInvoiceInformation_Period = std::shared_ptr<TXMLInvoiceInformation_Period>;
using IXMLExtensionRecord = std::shared_ptr<TXMLExtensionRecord>;
using IXMLExtensionRecordList = std::shared_ptr<TXMLExtensionRecordList>;
using IXMLExtensionRecord_CustomContent = std::shared_ptr<TXMLExtensionRecord_CustomContent>;
using IXMLInvoiceSumGroup = std::shared_ptr<TXMLInvoiceSumGroup>;
using IXMLInvoiceSumGroupList = std::shared_ptr<TXMLInvoiceSumGroupList>;
using IXMLInvoiceItem = std::shared_ptr<TXMLInvoiceItem>;
using IXMLAttachmentRecord = std::shared_ptr<TXMLAttachmentRecord>;
using IXMLPaymentInfo = std::shared_ptr<TXMLPaymentInfo>;
using IXMLFooter = std::shared_ptr<TXMLFooter>;
using IXMLClientSaldo = std::shared_ptr<TXMLClientSaldo>;

// The document under a root: null when its root element is not E_Invoice.
// A document without a root gets an empty E_Invoice.
IXMLE_Invoice GetE_Invoice(const IXMLDocument& document);
// Reads and parses the file (EZQError when it cannot be read, EXmlLoadError
// when it is no XML or carries a DTD).
IXMLE_Invoice LoadE_Invoice(const QString& fileName);
// The same over bytes already read (a database column, a service reply).
IXMLE_Invoice LoadE_InvoiceFromXml(const QByteArray& bytes);
// A new document holding the XML declaration and an empty E_Invoice.
IXMLE_Invoice NewE_Invoice();

// A text row: read and write accessor.
#define ZQ_EINV_TEXT(Name)                                                                                   \
    QString Name() {                                                                                         \
        return textOf(#Name);                                                                                \
    }                                                                                                        \
    void Set_##Name(const QString& value) {                                                                  \
        setTextOf(#Name, value);                                                                             \
    }
// An attribute row; the read adds the attribute empty when it is absent.
#define ZQ_EINV_ATTR(Name)                                                                                   \
    QString Name() {                                                                                         \
        return attributeOf(#Name);                                                                           \
    }                                                                                                        \
    void Set_##Name(const QString& value) {                                                                  \
        setAttributeOf(#Name, value);                                                                        \
    }

class TXMLE_Invoice : public TXMLNode {
public:
    TXMLE_Invoice(TXMLDocument& doc, _xmlNode* element);
    ~TXMLE_Invoice() override;
    IXMLHeader Header();
    IXMLInvoiceList Invoice();
    IXMLFooter Footer();
    IXMLDocument OwnerDocument() { return document().shared_from_this(); }

private:
    std::unique_ptr<TXMLInvoiceList> m_invoice;
};

class TXMLHeader : public TXMLNode {
public:
    using TXMLNode::TXMLNode;
    ZQ_EINV_TEXT(Test)
    ZQ_EINV_TEXT(Date)
    ZQ_EINV_TEXT(FileId)
    ZQ_EINV_TEXT(AppId)
    ZQ_EINV_TEXT(Version)
    ZQ_EINV_TEXT(SenderId)
    ZQ_EINV_TEXT(ReceiverId)
    ZQ_EINV_TEXT(ContractId)
    ZQ_EINV_TEXT(PayeeAccountNumber)
};

class TXMLInvoice : public TXMLNode {
public:
    TXMLInvoice(TXMLDocument& doc, _xmlNode* element);
    ~TXMLInvoice() override;
    ZQ_EINV_ATTR(invoiceId)
    ZQ_EINV_ATTR(serviceId)
    ZQ_EINV_ATTR(regNumber)
    ZQ_EINV_ATTR(channelId)
    ZQ_EINV_ATTR(channelAddress)
    ZQ_EINV_ATTR(factoring)
    ZQ_EINV_ATTR(templateId)
    ZQ_EINV_ATTR(languageId)
    ZQ_EINV_ATTR(presentment)
    ZQ_EINV_ATTR(invoiceGlobUniqId)
    ZQ_EINV_ATTR(sellerContractId)
    ZQ_EINV_ATTR(sellerRegnumber)
    IXMLInvoiceParties InvoiceParties();
    IXMLInvoiceInformation InvoiceInformation();
    IXMLInvoiceSumGroupList InvoiceSumGroup();
    IXMLInvoiceItem InvoiceItem();
    IXMLExtensionRecordList AdditionalInformation();
    IXMLAttachmentRecord AttachmentFile();
    IXMLPaymentInfo PaymentInfo();

private:
    std::unique_ptr<TXMLInvoiceSumGroupList> m_sumGroup;
    std::unique_ptr<TXMLExtensionRecordList> m_additional;
};

class TXMLInvoiceList : public TXMLNodeList<TXMLInvoice> {
public:
    explicit TXMLInvoiceList(TXMLNode& owner);
};

class TXMLInvoiceParties : public TXMLNode {
public:
    using TXMLNode::TXMLNode;
    IXMLSellerPartyRecord SellerParty();
    IXMLBillPartyRecord BuyerParty();
    IXMLBillPartyRecord RecipientParty();
    IXMLBillPartyRecord DeliveryParty();
    IXMLBillPartyRecord PayerParty();
    IXMLBillPartyRecord FactorParty();
};

// What the seller and the other parties share.
class TXMLPartyRecordBase : public TXMLNode {
public:
    TXMLPartyRecordBase(TXMLDocument& doc, _xmlNode* element);
    ~TXMLPartyRecordBase() override;
    ZQ_EINV_TEXT(GLN)
    ZQ_EINV_TEXT(UniqueCode)
    ZQ_EINV_TEXT(Name)
    ZQ_EINV_TEXT(DepId)
    ZQ_EINV_TEXT(RegNumber)
    ZQ_EINV_TEXT(VATRegNumber)
    IXMLContactDataRecord ContactData();
    IXMLAccountDataRecordList AccountInfo();
    IXMLExtensionRecordList Extension();

private:
    std::unique_ptr<TXMLAccountDataRecordList> m_accountInfo;
    std::unique_ptr<TXMLExtensionRecordList> m_extension;
};

class TXMLSellerPartyRecord : public TXMLPartyRecordBase {
public:
    using TXMLPartyRecordBase::TXMLPartyRecordBase;
    ZQ_EINV_TEXT(TransactionPartnerCode)
};

class TXMLBillPartyRecord : public TXMLPartyRecordBase {
public:
    using TXMLPartyRecordBase::TXMLPartyRecordBase;
};

class TXMLContactDataRecord : public TXMLNode {
public:
    TXMLContactDataRecord(TXMLDocument& doc, _xmlNode* element);
    ~TXMLContactDataRecord() override;
    ZQ_EINV_TEXT(ContactName)
    ZQ_EINV_TEXT(ContactPersonCode)
    ZQ_EINV_TEXT(PhoneNumber)
    ZQ_EINV_TEXT(FaxNumber)
    ZQ_EINV_TEXT(URL)
    // The element "E-mailAddress", hyphen included.
    QString E_mailAddress() { return textOf("E-mailAddress"); }
    void Set_E_mailAddress(const QString& value) { setTextOf("E-mailAddress", value); }
    IXMLAddressRecord LegalAddress();
    IXMLAddressRecord MailAddress();
    IXMLExtensionRecordList ContactInformation();

private:
    std::unique_ptr<TXMLExtensionRecordList> m_contactInformation;
};

class TXMLAddressRecord : public TXMLNode {
public:
    TXMLAddressRecord(TXMLDocument& doc, _xmlNode* element);
    ~TXMLAddressRecord() override;
    ZQ_EINV_TEXT(PostalAddress1)
    ZQ_EINV_TEXT(PostalAddress2)
    ZQ_EINV_TEXT(City)
    ZQ_EINV_TEXT(PostalCode)
    ZQ_EINV_TEXT(Country)
    IXMLExtensionRecordList Extension();

private:
    std::unique_ptr<TXMLExtensionRecordList> m_extension;
};

class TXMLAccountDataRecord : public TXMLNode {
public:
    using TXMLNode::TXMLNode;
    ZQ_EINV_TEXT(AccountNumber)
    ZQ_EINV_TEXT(IBAN)
    ZQ_EINV_TEXT(BIC)
    ZQ_EINV_TEXT(BankName)
};

class TXMLAccountDataRecordList : public TXMLNodeList<TXMLAccountDataRecord> {
public:
    explicit TXMLAccountDataRecordList(TXMLNode& owner);
};

class TXMLInvoiceInformation : public TXMLNode {
public:
    TXMLInvoiceInformation(TXMLDocument& doc, _xmlNode* element);
    ~TXMLInvoiceInformation() override;
    IXMLInvoiceInformation_Type Type();
    ZQ_EINV_TEXT(FactorContractNumber)
    ZQ_EINV_TEXT(ContractNumber)
    ZQ_EINV_TEXT(DocumentName)
    ZQ_EINV_TEXT(InvoiceNumber)
    ZQ_EINV_TEXT(InvoiceContentCode)
    ZQ_EINV_TEXT(InvoiceContentText)
    ZQ_EINV_TEXT(PaymentReferenceNumber)
    ZQ_EINV_TEXT(PaymentMethod)
    ZQ_EINV_TEXT(InvoiceDate)
    ZQ_EINV_TEXT(DueDate)
    ZQ_EINV_TEXT(PaymentTerm)
    ZQ_EINV_TEXT(FineRatePerDay)
    IXMLInvoiceInformation_Period Period();
    IXMLContactDataRecord InvoiceDeliverer();
    IXMLExtensionRecordList Extension();

private:
    std::unique_ptr<TXMLExtensionRecordList> m_extension;
};

class TXMLInvoiceInformation_Type : public TXMLNode {
public:
    using TXMLNode::TXMLNode;
    ZQ_EINV_ATTR(type)
    ZQ_EINV_TEXT(SourceInvoice)
};

class TXMLInvoiceInformation_Period : public TXMLNode {
public:
    using TXMLNode::TXMLNode;
    ZQ_EINV_TEXT(PeriodName)
    ZQ_EINV_TEXT(StartDate)
    ZQ_EINV_TEXT(EndDate)
};

// Every extension record (Extension, AdditionalInformation,
// ContactInformation, ItemReserve, Reference). The class of its
// CustomContent follows extensionId: a client balance for "SaldoInfo"
// exactly. The choice is made when the record's object is made and again on
// a read while the record has no CustomContent element yet; an existing
// content keeps its class.
class TXMLExtensionRecord : public TXMLNode {
public:
    TXMLExtensionRecord(TXMLDocument& doc, _xmlNode* element);
    // Never adds the attribute: empty when it is absent.
    QString extensionId() const { return attributeWithoutCreating("extensionId"); }
    void Set_extensionId(const QString& value) { setAttributeOf("extensionId", value); }
    ZQ_EINV_TEXT(InformationName)
    ZQ_EINV_TEXT(InformationContent)
    IXMLExtensionRecord_CustomContent CustomContent();

private:
    bool m_saldoContent = false;
};

class TXMLExtensionRecordList : public TXMLNodeList<TXMLExtensionRecord> {
public:
    TXMLExtensionRecordList(TXMLNode& owner, const char* itemTag);
};

// The free content of an extension record; callers read and build its
// children through the node layer.
class TXMLExtensionRecord_CustomContent : public TXMLNode {
public:
    using TXMLNode::TXMLNode;
    // The client balance when this content is one, else null.
    virtual IXMLClientSaldo AsClientSaldo();
};

} // namespace zq::einvoice

#include "posting/einvoice/e_invoice_xml_binding_sums.h"
