/*
 * Gives typed access to the lower part of an e-invoice tree: sum groups with VAT and accounting,
 * invoice rows, and the client balance kept in an extension record. Nodes follow one pattern: the
 * constructor builds a list object for each repeated child, and the accessors either hand out that
 * list or look up a single child by name. Amounts under a balance are lists of plain text nodes
 * with their own add, insert and read methods, and reading one without content is an error. The
 * client balance is reached through the virtual AsClientSaldo of an extension record's content.
 */
#include "posting/einvoice/e_invoice_xml_binding.h"

#include "core/util/error.h"

#include <libxml/tree.h>

namespace zq::einvoice {

// The accessor name doubles as the element name: VAT becomes nodeOf with "VAT". A method name must
// therefore match the XML spelling exactly, case included.
#define ZQ_EINV_NODE(Class, Name, Type)                                                                      \
    std::shared_ptr<Type> Class::Name() {                                                                    \
        return nodeOf<Type>(#Name);                                                                          \
    }
// Here the name serves the method only. The element name was fixed when the member list was
// constructed, so the two have to be kept in step by hand.
#define ZQ_EINV_LIST(Class, Name, Type, Member)                                                              \
    std::shared_ptr<Type> Class::Name() {                                                                    \
        return handle(Member.get());                                                                         \
    }

// --- sums and VAT ----------------------------------------------------------

TXMLInvoiceSumGroup::TXMLInvoiceSumGroup(TXMLDocument& doc, _xmlNode* element)
    : TXMLNode(doc, element)
    , m_addition(std::make_unique<TXMLAdditionRecordList>(*this))
    , m_vat(std::make_unique<TXMLVATRecordList>(*this))
    , m_extension(std::make_unique<TXMLExtensionRecordList>(*this, "Extension")) {}

// Defined where the list types are complete, which unique_ptr needs in order to delete them; the
// same holds for the other destructors here.
TXMLInvoiceSumGroup::~TXMLInvoiceSumGroup() = default;

// VAT is repeated in a sum group and so returns a list, whereas the VAT of an item entry, group
// entry or item total is a single node.
ZQ_EINV_NODE(TXMLInvoiceSumGroup, Balance, TXMLInvoiceSumGroup_Balance)
ZQ_EINV_NODE(TXMLInvoiceSumGroup, Accounting, TXMLAccountingRecord)
ZQ_EINV_LIST(TXMLInvoiceSumGroup, Addition, TXMLAdditionRecordList, m_addition)
ZQ_EINV_LIST(TXMLInvoiceSumGroup, VAT, TXMLVATRecordList, m_vat)
ZQ_EINV_LIST(TXMLInvoiceSumGroup, Extension, TXMLExtensionRecordList, m_extension)

TXMLInvoiceSumGroupList::TXMLInvoiceSumGroupList(TXMLNode& owner)
    : TXMLNodeList(owner, "InvoiceSumGroup") {}

// Inbound and Outbound share one list class and are separated only by the tag. The TXMLNode base
// is built before the members, so the lists can take this node as their owner.
TXMLInvoiceSumGroup_Balance::TXMLInvoiceSumGroup_Balance(TXMLDocument& doc, _xmlNode* element)
    : TXMLNode(doc, element)
    , m_inbound(std::make_unique<TXMLDecimal2FractionDigitsTypeList>(*this, "Inbound"))
    , m_outbound(std::make_unique<TXMLDecimal2FractionDigitsTypeList>(*this, "Outbound")) {}

TXMLInvoiceSumGroup_Balance::~TXMLInvoiceSumGroup_Balance() = default;

ZQ_EINV_LIST(TXMLInvoiceSumGroup_Balance, Inbound, TXMLDecimal2FractionDigitsTypeList, m_inbound)
ZQ_EINV_LIST(TXMLInvoiceSumGroup_Balance, Outbound, TXMLDecimal2FractionDigitsTypeList, m_outbound)

TXMLDecimal2FractionDigitsTypeList::TXMLDecimal2FractionDigitsTypeList(TXMLNode& owner, const char* itemTag)
    : TXMLNodeCollection(owner, itemTag, &makeNode<TXMLNode>, &isNodeOf<TXMLNode>) {}

// The value is passed on as it comes: "12.5" is not padded to "12.50", whatever the type name
// suggests. Callers format amounts before adding them.
IXMLNode TXMLDecimal2FractionDigitsTypeList::Add(const QString& value) {
    TXMLNode* item = appendItem();
    item->SetText(value);
    return owner().document().handle(item);
}

// The index goes to insertItem unchanged, and the text is set once the element has its place in
// the list.
IXMLNode TXMLDecimal2FractionDigitsTypeList::Insert(int index, const QString& value) {
    TXMLNode* item = insertItem(index);
    item->SetText(value);
    return owner().document().handle(item);
}

// Unlike the ordinary text accessors, this read refuses an element without a value, so a missing
// amount is not taken for an empty string or zero.
QString TXMLDecimal2FractionDigitsTypeList::Items(int index) const {
    TXMLNode* item = itemObject(index);
    const xmlNode* element = item->nativeNode();
    // Tests for child nodes, not for a number. An Inbound element holding 10.00 returns "10.00",
    // an empty one throws with the element's name in the message, and one holding other text is
    // returned as it stands.
    if (!element->children)
        throw zq::util::EZQError(
            QStringLiteral("Summaelemendil \"%1\" puudub väärtus").arg(item->NodeName()));
    return item->Text();
}

// Shared by sum groups, item entries, group entries and item totals, which all use the same
// Addition tag.
TXMLAdditionRecordList::TXMLAdditionRecordList(TXMLNode& owner)
    : TXMLNodeList(owner, "Addition") {}

// A single extension record, not a list. Its CustomContent follows the same extensionId rule as
// records in lists.
ZQ_EINV_NODE(TXMLVATRecord, Reference, TXMLExtensionRecord)

TXMLVATRecordList::TXMLVATRecordList(TXMLNode& owner)
    : TXMLNodeList(owner, "VAT") {}

TXMLAccountingRecord::TXMLAccountingRecord(TXMLDocument& doc, _xmlNode* element)
    : TXMLNode(doc, element)
    , m_journalEntry(std::make_unique<TXMLAccountingRecord_JournalEntryList>(*this)) {}

TXMLAccountingRecord::~TXMLAccountingRecord() = default;

// Accounting is a single child wherever it occurs here; the repetition lies one level down, in its
// journal entries.
ZQ_EINV_LIST(TXMLAccountingRecord, JournalEntry, TXMLAccountingRecord_JournalEntryList, m_journalEntry)

TXMLAccountingRecord_JournalEntryList::TXMLAccountingRecord_JournalEntryList(TXMLNode& owner)
    : TXMLNodeList(owner, "JournalEntry") {}

// --- rows ------------------------------------------------------------------

TXMLInvoiceItem::TXMLInvoiceItem(TXMLDocument& doc, _xmlNode* element)
    : TXMLNode(doc, element)
    , m_itemGroup(std::make_unique<TXMLInvoiceItemGroupList>(*this)) {}

TXMLInvoiceItem::~TXMLInvoiceItem() = default;

// The names are close but the shapes differ: InvoiceTotalGroup and InvoiceItemTotalGroup are
// single elements, while InvoiceItemGroup repeats.
ZQ_EINV_NODE(TXMLInvoiceItem, InvoiceTotalGroup, TXMLInvoiceTotalGroup)
ZQ_EINV_NODE(TXMLInvoiceItem, InvoiceItemTotalGroup, TXMLInvoiceItemTotalGroup)
ZQ_EINV_LIST(TXMLInvoiceItem, InvoiceItemGroup, TXMLInvoiceItemGroupList, m_itemGroup)

TXMLItemGroupBase::TXMLItemGroupBase(TXMLDocument& doc, _xmlNode* element)
    : TXMLNode(doc, element)
    , m_itemEntry(std::make_unique<TXMLItemEntryList>(*this)) {}

TXMLItemGroupBase::~TXMLItemGroupBase() = default;

// Placed on the base so that group classes derived from it share the entries: many ItemEntry rows
// and one GroupEntry.
ZQ_EINV_LIST(TXMLItemGroupBase, ItemEntry, TXMLItemEntryList, m_itemEntry)
ZQ_EINV_NODE(TXMLItemGroupBase, GroupEntry, TXMLGroupEntry)

TXMLInvoiceItemGroupList::TXMLInvoiceItemGroupList(TXMLNode& owner)
    : TXMLNodeList(owner, "InvoiceItemGroup") {}

TXMLItemEntry::TXMLItemEntry(TXMLDocument& doc, _xmlNode* element)
    : TXMLNode(doc, element)
    , m_itemReserve(std::make_unique<TXMLExtensionRecordList>(*this, "ItemReserve"))
    , m_detailInfo(std::make_unique<TXMLItemEntry_ItemDetailInfoList>(*this))
    , m_addition(std::make_unique<TXMLAdditionRecordList>(*this)) {}

TXMLItemEntry::~TXMLItemEntry() = default;

// Reading Accounting or VAT on a row that lacks them appends an empty element to that row.
ZQ_EINV_NODE(TXMLItemEntry, Accounting, TXMLAccountingRecord)
ZQ_EINV_NODE(TXMLItemEntry, VAT, TXMLVATRecord)
ZQ_EINV_LIST(TXMLItemEntry, ItemReserve, TXMLExtensionRecordList, m_itemReserve)
ZQ_EINV_LIST(TXMLItemEntry, ItemDetailInfo, TXMLItemEntry_ItemDetailInfoList, m_detailInfo)
ZQ_EINV_LIST(TXMLItemEntry, Addition, TXMLAdditionRecordList, m_addition)

TXMLItemEntryList::TXMLItemEntryList(TXMLNode& owner)
    : TXMLNodeList(owner, "ItemEntry") {}

TXMLItemEntry_ItemDetailInfoList::TXMLItemEntry_ItemDetailInfoList(TXMLNode& owner)
    : TXMLNodeList(owner, "ItemDetailInfo") {}

// Derives from TXMLNode directly, as TXMLInvoiceItemTotalGroup does, so the four child accessors
// they have in common are written out twice. A change to one usually concerns the other.
TXMLGroupEntry::TXMLGroupEntry(TXMLDocument& doc, _xmlNode* element)
    : TXMLNode(doc, element)
    , m_extension(std::make_unique<TXMLExtensionRecordList>(*this, "Extension"))
    , m_addition(std::make_unique<TXMLAdditionRecordList>(*this)) {}

TXMLGroupEntry::~TXMLGroupEntry() = default;

ZQ_EINV_LIST(TXMLGroupEntry, Extension, TXMLExtensionRecordList, m_extension)
ZQ_EINV_NODE(TXMLGroupEntry, Accounting, TXMLAccountingRecord)
ZQ_EINV_LIST(TXMLGroupEntry, Addition, TXMLAdditionRecordList, m_addition)
ZQ_EINV_NODE(TXMLGroupEntry, VAT, TXMLVATRecord)

TXMLInvoiceItemTotalGroup::TXMLInvoiceItemTotalGroup(TXMLDocument& doc, _xmlNode* element)
    : TXMLNode(doc, element)
    , m_extension(std::make_unique<TXMLExtensionRecordList>(*this, "Extension"))
    , m_addition(std::make_unique<TXMLAdditionRecordList>(*this)) {}

TXMLInvoiceItemTotalGroup::~TXMLInvoiceItemTotalGroup() = default;

ZQ_EINV_LIST(TXMLInvoiceItemTotalGroup, Extension, TXMLExtensionRecordList, m_extension)
ZQ_EINV_NODE(TXMLInvoiceItemTotalGroup, Accounting, TXMLAccountingRecord)
ZQ_EINV_LIST(TXMLInvoiceItemTotalGroup, Addition, TXMLAdditionRecordList, m_addition)
ZQ_EINV_NODE(TXMLInvoiceItemTotalGroup, VAT, TXMLVATRecord)

// --- the client balance ----------------------------------------------------

TXMLClientSaldo::TXMLClientSaldo(TXMLDocument& doc, _xmlNode* element)
    : TXMLExtensionRecord_CustomContent(doc, element)
    , m_saldoDetail(std::make_unique<TXMLSaldoDetailList>(*this)) {}

TXMLClientSaldo::~TXMLClientSaldo() = default;

// Reached through the base pointer that CustomContent() returns. With extensionId "SaldoInfo" the
// path is CustomContent(), AsClientSaldo(), then SaldoDetail() or SaldoTotal(); for other records
// it ends in null at the second step.
IXMLClientSaldo TXMLClientSaldo::AsClientSaldo() {
    return handle(this);
}

// Detail rows come as a list, the total as one node that is appended when absent. Nothing here
// adds up the details, so the total is whatever the document or the caller puts there.
ZQ_EINV_LIST(TXMLClientSaldo, SaldoDetail, TXMLSaldoDetailList, m_saldoDetail)
ZQ_EINV_NODE(TXMLClientSaldo, SaldoTotal, TXMLSaldo)

TXMLSaldoDetailList::TXMLSaldoDetailList(TXMLNode& owner)
    : TXMLNodeList(owner, "SaldoDetail") {}

} // namespace zq::einvoice
