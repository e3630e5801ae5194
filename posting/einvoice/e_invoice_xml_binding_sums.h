/*
 * Gives typed access to the money side of an invoice tree. Node classes each stand for one XML
 * element: plain values pass through the ZQ_EINV_ macros, and nested elements come back as handles
 * typed by class. A repeated child is reached through a list object held in a unique_ptr member of
 * its owner, while a single child such as Accounting has no member here. A reader descends from
 * TXMLInvoiceItem through its groups to the item rows and their details; TXMLInvoiceSumGroup is
 * the separate entry to the totals. No class here calculates or compares amounts, so sums that
 * must agree are the caller's concern.
 */
#pragma once

// The second half of the e-invoice binding: sums and VAT, rows, attachment,
// payment information, the footer and the client balance ("SaldoInfo").
// Included by e_invoice_xml_binding.h; the mechanics are described there.
#include "posting/einvoice/e_invoice_xml_binding.h"

namespace zq::einvoice {

// Declared ahead because aliases and accessor return types accept an incomplete class. The
// definitions may then refer to each other freely; only a base class has to stand before the
// classes derived from it, as TXMLSaldo does before TXMLSaldoDetail.
class TXMLInvoiceSumGroup_Balance;
class TXMLDecimal2FractionDigitsTypeList;
class TXMLAdditionRecord;
class TXMLAdditionRecordList;
class TXMLVATRecord;
class TXMLVATRecordList;
class TXMLAccountingRecord;
class TXMLAccountingRecord_JournalEntry;
class TXMLAccountingRecord_JournalEntryList;
class TXMLInvoiceTotalGroup;
class TXMLInvoiceItemGroup;
class TXMLInvoiceItemGroupList;
class TXMLInvoiceItemTotalGroup;
class TXMLItemEntry;
class TXMLItemEntryList;
class TXMLItemEntry_ItemDetailInfo;
class TXMLItemEntry_ItemDetailInfoList;
class TXMLGroupEntry;
class TXMLSaldo;
class TXMLSaldoDetail;
class TXMLSaldoDetailList;

using IXMLInvoiceSumGroup_Balance = std::shared_ptr<TXMLInvoiceSumGroup_Balance>;
using IXMLDecimal2FractionDigitsTypeList = std::shared_ptr<TXMLDecimal2FractionDigitsTypeList>;
using IXMLAdditionRecord = std::shared_ptr<TXMLAdditionRecord>;
using IXMLAdditionRecordList = std::shared_ptr<TXMLAdditionRecordList>;
using IXMLVATRecord = std::shared_ptr<TXMLVATRecord>;
using IXMLVATRecordList = std::shared_ptr<TXMLVATRecordList>;
using IXMLAccountingRecord = std::shared_ptr<TXMLAccountingRecord>;
using IXMLAccountingRecord_JournalEntry = std::shared_ptr<TXMLAccountingRecord_JournalEntry>;
using IXMLAccountingRecord_JournalEntryList = std::shared_ptr<TXMLAccountingRecord_JournalEntryList>;
using IXMLInvoiceTotalGroup = std::shared_ptr<TXMLInvoiceTotalGroup>;
using IXMLInvoiceItemGroup = std::shared_ptr<TXMLInvoiceItemGroup>;
using IXMLInvoiceItemGroupList = std::shared_ptr<TXMLInvoiceItemGroupList>;
using IXMLInvoiceItemTotalGroup = std::shared_ptr<TXMLInvoiceItemTotalGroup>;
using IXMLItemEntry = std::shared_ptr<TXMLItemEntry>;
using IXMLItemEntryList = std::shared_ptr<TXMLItemEntryList>;
using IXMLItemEntry_ItemDetailInfo = std::shared_ptr<TXMLItemEntry_ItemDetailInfo>;
using IXMLItemEntry_ItemDetailInfoList = std::shared_ptr<TXMLItemEntry_ItemDetailInfoList>;
using IXMLGroupEntry = std::shared_ptr<TXMLGroupEntry>;
using IXMLSaldo = std::shared_ptr<TXMLSaldo>;
using IXMLSaldoDetail = std::shared_ptr<TXMLSaldoDetail>;
using IXMLSaldoDetailList = std::shared_ptr<TXMLSaldoDetailList>;

// An unsigned 32-bit row: the read fails (EZQError) on empty text or text
// that is no number 0..4294967295.
#define ZQ_EINV_UINT(Name)                                                                                   \
    quint32 Name() {                                                                                         \
        return uintOf(#Name);                                                                                \
    }                                                                                                        \
    void Set_##Name(quint32 value) {                                                                         \
        setUintOf(#Name, value);                                                                             \
    }

// The totals are separate values and none is derived from another: with InvoiceSum 100.00 and
// TotalVATSum 22.00 it is the caller who has to set TotalSum.
class TXMLInvoiceSumGroup : public TXMLNode {
public:
    // Defined outside the class, like the destructor, because both may have to destroy the
    // unique_ptr members and the deleter needs the complete list classes, which follow only
    // further down. The other owners of lists declare the pair for the same reason.
    TXMLInvoiceSumGroup(TXMLDocument& doc, _xmlNode* element);
    ~TXMLInvoiceSumGroup() override;
    // A single child, so no list object is kept for it, unlike Addition, VAT and Extension.
    IXMLInvoiceSumGroup_Balance Balance();
    ZQ_EINV_TEXT(InvoiceSum)
    ZQ_EINV_TEXT(PenaltySum)
    IXMLAdditionRecordList Addition();
    ZQ_EINV_TEXT(Rounding)
    IXMLVATRecordList VAT();
    ZQ_EINV_TEXT(TotalVATSum)
    ZQ_EINV_TEXT(TotalSum)
    ZQ_EINV_TEXT(TotalToPay)
    ZQ_EINV_TEXT(Currency)
    IXMLAccountingRecord Accounting();
    IXMLExtensionRecordList Extension();

private:
    // These members own the list objects, although the accessors return shared_ptr. A handle made
    // from one of them must not delete its target, or the list would be destroyed twice.
    std::unique_ptr<TXMLAdditionRecordList> m_addition;
    std::unique_ptr<TXMLVATRecordList> m_vat;
    std::unique_ptr<TXMLExtensionRecordList> m_extension;
};

class TXMLInvoiceSumGroupList : public TXMLNodeList<TXMLInvoiceSumGroup> {
public:
    // Takes only the owner, since this item type goes with one element name, which the
    // constructor's definition has to pass on to the collection.
    explicit TXMLInvoiceSumGroupList(TXMLNode& owner);
};

// Inbound and Outbound are two lists of the same class under one owner and differ only in the
// element name their items carry.
class TXMLInvoiceSumGroup_Balance : public TXMLNode {
public:
    TXMLInvoiceSumGroup_Balance(TXMLDocument& doc, _xmlNode* element);
    ~TXMLInvoiceSumGroup_Balance() override;
    ZQ_EINV_TEXT(BalanceDate)
    ZQ_EINV_TEXT(BalanceBegin)
    IXMLDecimal2FractionDigitsTypeList Inbound();
    IXMLDecimal2FractionDigitsTypeList Outbound();
    ZQ_EINV_TEXT(BalanceEnd)

private:
    std::unique_ptr<TXMLDecimal2FractionDigitsTypeList> m_inbound;
    std::unique_ptr<TXMLDecimal2FractionDigitsTypeList> m_outbound;
};

// A list of plain amounts, one element each: items are their texts.
class TXMLDecimal2FractionDigitsTypeList : public TXMLNodeCollection {
public:
    // The tag is a parameter because the class serves more than one element name. It decides which
    // children of the owner belong to the list, so two lists on one owner need different tags to
    // stay apart.
    TXMLDecimal2FractionDigitsTypeList(TXMLNode& owner, const char* itemTag);
    IXMLNode Add(const QString& value);
    IXMLNode Insert(int index, const QString& value);
    // Fails (EZQError) for an item without text.
    QString Items(int index) const;
};

// Shared by the sum group, the item row, the group entry and the item total group, so a change to
// its fields reaches all four levels.
class TXMLAdditionRecord : public TXMLNode {
public:
    using TXMLNode::TXMLNode;
    ZQ_EINV_ATTR(addCode)
    ZQ_EINV_TEXT(AddContent)
    ZQ_EINV_TEXT(AddRate)
    ZQ_EINV_TEXT(AddSum)
};

class TXMLAdditionRecordList : public TXMLNodeList<TXMLAdditionRecord> {
public:
    explicit TXMLAdditionRecordList(TXMLNode& owner);
};

// The sum group keeps a list of these records; a row, a group entry and the item total group have
// one each. A record with SumBeforeVAT 100.00 and VATSum 22.00 does not fill in SumAfterVAT by
// itself.
class TXMLVATRecord : public TXMLNode {
public:
    using TXMLNode::TXMLNode;
    ZQ_EINV_ATTR(vatId)
    ZQ_EINV_TEXT(SumBeforeVAT)
    ZQ_EINV_TEXT(VATRate)
    ZQ_EINV_TEXT(VATSum)
    ZQ_EINV_TEXT(Currency)
    ZQ_EINV_TEXT(SumAfterVAT)
    IXMLExtensionRecord Reference();
};

class TXMLVATRecordList : public TXMLNodeList<TXMLVATRecord> {
public:
    explicit TXMLVATRecordList(TXMLNode& owner);
};

// Reached from the whole invoice, a row, a group entry or the item total group. The codes apply
// once per record, while the ledger amounts repeat in the JournalEntry list.
class TXMLAccountingRecord : public TXMLNode {
public:
    TXMLAccountingRecord(TXMLDocument& doc, _xmlNode* element);
    ~TXMLAccountingRecord() override;
    ZQ_EINV_TEXT(Description)
    IXMLAccountingRecord_JournalEntryList JournalEntry();
    ZQ_EINV_TEXT(PartnerCode)
    ZQ_EINV_TEXT(BusinessCode)
    ZQ_EINV_TEXT(SourceCode)
    ZQ_EINV_TEXT(CashFlowCode)
    ZQ_EINV_TEXT(ClassificatorCode)

private:
    std::unique_ptr<TXMLAccountingRecord_JournalEntryList> m_journalEntry;
};

// VatSum and VatRate here, unlike VATSum and VATRate of a VAT record.
class TXMLAccountingRecord_JournalEntry : public TXMLNode {
public:
    using TXMLNode::TXMLNode;
    ZQ_EINV_TEXT(GeneralLedger)
    ZQ_EINV_TEXT(GeneralLedgerDetail)
    ZQ_EINV_TEXT(CostObjective)
    ZQ_EINV_TEXT(Sum)
    ZQ_EINV_TEXT(VatSum)
    ZQ_EINV_TEXT(VatRate)
};

class TXMLAccountingRecord_JournalEntryList : public TXMLNodeList<TXMLAccountingRecord_JournalEntry> {
public:
    explicit TXMLAccountingRecord_JournalEntryList(TXMLNode& owner);
};

// The way to the rows: one InvoiceTotalGroup, any number of InvoiceItemGroup elements and one
// InvoiceItemTotalGroup. Only the repeated one needs a list member.
class TXMLInvoiceItem : public TXMLNode {
public:
    TXMLInvoiceItem(TXMLDocument& doc, _xmlNode* element);
    ~TXMLInvoiceItem() override;
    IXMLInvoiceTotalGroup InvoiceTotalGroup();
    IXMLInvoiceItemGroupList InvoiceItemGroup();
    IXMLInvoiceItemTotalGroup InvoiceItemTotalGroup();

private:
    std::unique_ptr<TXMLInvoiceItemGroupList> m_itemGroup;
};

// The shared content of InvoiceTotalGroup and InvoiceItemGroup.
class TXMLItemGroupBase : public TXMLNode {
public:
    TXMLItemGroupBase(TXMLDocument& doc, _xmlNode* element);
    ~TXMLItemGroupBase() override;
    ZQ_EINV_ATTR(groupId)
    IXMLItemEntryList ItemEntry();
    // One per group, beside the rows of ItemEntry; it carries the description and sums of the
    // group as a whole.
    IXMLGroupEntry GroupEntry();

private:
    std::unique_ptr<TXMLItemEntryList> m_itemEntry;
};

// A class of its own rather than an alias of the base, so the compiler keeps handles of a total
// group and of an item group from being mixed up.
class TXMLInvoiceTotalGroup : public TXMLItemGroupBase {
public:
    using TXMLItemGroupBase::TXMLItemGroupBase;
};

// Occurs repeatedly through TXMLInvoiceItemGroupList, where TXMLInvoiceTotalGroup is a single
// child.
class TXMLInvoiceItemGroup : public TXMLItemGroupBase {
public:
    using TXMLItemGroupBase::TXMLItemGroupBase;
};

class TXMLInvoiceItemGroupList : public TXMLNodeList<TXMLInvoiceItemGroup> {
public:
    explicit TXMLInvoiceItemGroupList(TXMLNode& owner);
};

// RowNo and the two readings are declared with ZQ_EINV_TEXT, not ZQ_EINV_UINT, so they do not get
// the 0..4294967295 check. Code that needs them as numbers has to convert them itself.
class TXMLItemEntry : public TXMLNode {
public:
    TXMLItemEntry(TXMLDocument& doc, _xmlNode* element);
    ~TXMLItemEntry() override;
    ZQ_EINV_TEXT(RowNo)
    ZQ_EINV_TEXT(SerialNumber)
    ZQ_EINV_TEXT(SellerProductId)
    ZQ_EINV_TEXT(BuyerProductId)
    ZQ_EINV_TEXT(TaricCode)
    IXMLAccountingRecord Accounting();
    ZQ_EINV_TEXT(CustomerRef)
    ZQ_EINV_TEXT(Description)
    ZQ_EINV_TEXT(EAN)
    ZQ_EINV_TEXT(InitialReading)
    ZQ_EINV_TEXT(FinalReading)
    IXMLExtensionRecordList ItemReserve();
    // A list, so one row can hold several sets of unit, amount and price: 2 at 5.00 and 3 at 4.00
    // may stand beside a single ItemSum of 22.00, which the caller has to work out.
    IXMLItemEntry_ItemDetailInfoList ItemDetailInfo();
    ZQ_EINV_TEXT(ItemSum)
    IXMLAdditionRecordList Addition();
    // One record for the row, where the sum group has a list.
    IXMLVATRecord VAT();
    ZQ_EINV_TEXT(ItemTotal)

private:
    std::unique_ptr<TXMLExtensionRecordList> m_itemReserve;
    std::unique_ptr<TXMLItemEntry_ItemDetailInfoList> m_detailInfo;
    std::unique_ptr<TXMLAdditionRecordList> m_addition;
};

class TXMLItemEntryList : public TXMLNodeList<TXMLItemEntry> {
public:
    explicit TXMLItemEntryList(TXMLNode& owner);
};

class TXMLItemEntry_ItemDetailInfo : public TXMLNode {
public:
    using TXMLNode::TXMLNode;
    ZQ_EINV_TEXT(ItemUnit)
    ZQ_EINV_TEXT(ItemAmount)
    ZQ_EINV_TEXT(ItemPrice)
};

class TXMLItemEntry_ItemDetailInfoList : public TXMLNodeList<TXMLItemEntry_ItemDetailInfo> {
public:
    explicit TXMLItemEntry_ItemDetailInfoList(TXMLNode& owner);
};

// Nearly the same shape as TXMLInvoiceItemTotalGroup, but with other element names for the
// description, amount, sum and total. The two have no common base, so a change meant for both has
// to be made twice.
class TXMLGroupEntry : public TXMLNode {
public:
    TXMLGroupEntry(TXMLDocument& doc, _xmlNode* element);
    ~TXMLGroupEntry() override;
    ZQ_EINV_TEXT(GroupDescription)
    IXMLExtensionRecordList Extension();
    IXMLAccountingRecord Accounting();
    ZQ_EINV_TEXT(GroupAmount)
    ZQ_EINV_TEXT(GroupSum)
    IXMLAdditionRecordList Addition();
    IXMLVATRecord VAT();
    ZQ_EINV_TEXT(GroupTotal)

private:
    std::unique_ptr<TXMLExtensionRecordList> m_extension;
    std::unique_ptr<TXMLAdditionRecordList> m_addition;
};

// Closes the rows of a whole TXMLInvoiceItem, as TXMLGroupEntry does for a single group.
class TXMLInvoiceItemTotalGroup : public TXMLNode {
public:
    TXMLInvoiceItemTotalGroup(TXMLDocument& doc, _xmlNode* element);
    ~TXMLInvoiceItemTotalGroup() override;
    ZQ_EINV_TEXT(InvoiceItemTotalDescription)
    IXMLExtensionRecordList Extension();
    IXMLAccountingRecord Accounting();
    ZQ_EINV_TEXT(InvoiceItemTotalAmount)
    ZQ_EINV_TEXT(InvoiceItemTotalSum)
    IXMLAdditionRecordList Addition();
    IXMLVATRecord VAT();
    ZQ_EINV_TEXT(InvoiceItemTotal)

private:
    std::unique_ptr<TXMLExtensionRecordList> m_extension;
    std::unique_ptr<TXMLAdditionRecordList> m_addition;
};

// FileBase64 is the attached file's Base64 text, stored and read unchanged.
class TXMLAttachmentRecord : public TXMLNode {
public:
    using TXMLNode::TXMLNode;
    ZQ_EINV_TEXT(FileName)
    ZQ_EINV_TEXT(FileBase64)
    ZQ_EINV_UINT(FileSize)
};

// Dates and sums are declared as texts like the names and account numbers, so parsing PayDueDate
// or PaymentTotalSum is left to the caller.
class TXMLPaymentInfo : public TXMLNode {
public:
    using TXMLNode::TXMLNode;
    ZQ_EINV_TEXT(Currency)
    ZQ_EINV_TEXT(PaymentDescription)
    ZQ_EINV_TEXT(PaymentRefId)
    ZQ_EINV_TEXT(Payable)
    ZQ_EINV_TEXT(PayDueDate)
    ZQ_EINV_TEXT(PaymentTotalSum)
    ZQ_EINV_TEXT(PayerName)
    ZQ_EINV_TEXT(PaymentId)
    ZQ_EINV_TEXT(PayToAccount)
    ZQ_EINV_TEXT(PayToName)
    ZQ_EINV_TEXT(PayToBIC)
    ZQ_EINV_TEXT(DirectDebitPayeeContractNumber)
    ZQ_EINV_TEXT(DirectDebitPayerNumber)
};

class TXMLFooter : public TXMLNode {
public:
    using TXMLNode::TXMLNode;
    // A number, unlike TotalAmount. Reading it from a footer that lacks the element throws, and in
    // a document that is not a read view an empty element has by then been appended.
    ZQ_EINV_UINT(TotalNumberInvoices)
    ZQ_EINV_TEXT(TotalAmount)
};

// The client balance: SaldoDetail rows (Description, Date, Sum) and one
// SaldoTotal (Description, Sum).
class TXMLClientSaldo : public TXMLExtensionRecord_CustomContent {
public:
    TXMLClientSaldo(TXMLDocument& doc, _xmlNode* element);
    ~TXMLClientSaldo() override;
    // Overrides a virtual of the custom content base, so code that holds only the base can get at
    // the balance without a cast.
    IXMLClientSaldo AsClientSaldo() override;
    IXMLSaldoDetailList SaldoDetail();
    IXMLSaldo SaldoTotal();

private:
    std::unique_ptr<TXMLSaldoDetailList> m_saldoDetail;
};

// Used as it is for SaldoTotal and as the base of the detail rows.
class TXMLSaldo : public TXMLNode {
public:
    using TXMLNode::TXMLNode;
    ZQ_EINV_TEXT(Description)
    ZQ_EINV_TEXT(Sum)
};

// Inherits Description and Sum and adds the date. A detail handle therefore converts to IXMLSaldo,
// and a change to TXMLSaldo affects the rows as well as the total.
class TXMLSaldoDetail : public TXMLSaldo {
public:
    using TXMLSaldo::TXMLSaldo;
    ZQ_EINV_TEXT(Date)
};

class TXMLSaldoDetailList : public TXMLNodeList<TXMLSaldoDetail> {
public:
    explicit TXMLSaldoDetailList(TXMLNode& owner);
};

} // namespace zq::einvoice
