#include "posting/einvoice/e_invoice_xml_node.h"

#include "core/util/error.h"
#include "core/util/file_writer.h"

#include <QFile>

#include <libxml/tree.h>
#include <libxml/xmlsave.h>

#include <algorithm>
#include <cstring>

namespace zq::einvoice {

using zq::util::EZQError;

namespace {

const xmlChar* xc(const char* text) {
    return reinterpret_cast<const xmlChar*>(text);
}

// A null pointer gives a null QString, so callers can pass on node content without a test.
QString fromXml(const xmlChar* text) {
    return text ? QString::fromUtf8(reinterpret_cast<const char*>(text)) : QString();
}

const xmlChar* nsHref(const xmlNode* node) {
    return node->ns ? node->ns->href : nullptr;
}

// Gives "x:Header" for a declared prefix x. With an undeclared prefix there is no ns, but the name
// itself still contains "x:", so the result is the same.
QByteArray qualifiedName(const xmlNode* node) {
    const QByteArray local(reinterpret_cast<const char*>(node->name));
    if (node->ns && node->ns->prefix)
        return QByteArray(reinterpret_cast<const char*>(node->ns->prefix)) + ':' + local;
    return local;
}

// The local part of a name libxml2 kept whole because its prefix was never
// declared ("x:Header" without xmlns:x).
const char* localPart(const char* name) {
    const char* colon = std::strrchr(name, ':');
    return colon ? colon + 1 : name;
}

// An empty element passes. A comment inside the text does not: "1", a comment and "2" make three
// child nodes, and reading only the first would lose part of the value.
bool hasSingleTextOrNone(const xmlNode* element) {
    const xmlNode* first = element->children;
    if (!first)
        return true;
    return first->next == nullptr && (first->type == XML_TEXT_NODE || first->type == XML_CDATA_SECTION_NODE);
}

void requireSingleText(const xmlNode* element) {
    if (!hasSingleTextOrNone(element))
        throw EZQError(QStringLiteral("Element \"%1\" does not contain a single text node")
                           .arg(QString::fromUtf8(qualifiedName(element))));
}

// Never returns null: an empty element is given an empty text node first. This changes the tree,
// which is why reads in a read view do not come through here.
xmlNode* singleTextNode(xmlNode* element) {
    requireSingleText(element);
    if (!element->children)
        xmlAddChild(element, xmlNewDocText(element->doc, xc("")));
    return element->children;
}

// A text as UTF-8 up to its first NUL, as libxml2 takes it: a short ASCII
// text (most of an invoice: numbers, dates, codes) is copied into a buffer
// on the stack, any other converted once.
class Utf8Text {
public:
    // The object must not be copied, since m_data may point into its own m_inline, and data() is
    // valid only while the object lives.
    explicit Utf8Text(const QString& text) {
        const QChar* chars = text.constData();
        const qsizetype n = text.size();
        // Strictly less, which leaves a byte for the terminator: 127 characters fit, 128 go to the
        // heap.
        if (n < qsizetype(sizeof(m_inline))) {
            qsizetype i = 0;
            for (; i < n && chars[i].unicode() < 0x80; ++i) {
                if (chars[i].unicode() == 0)
                    break;
                m_inline[i] = char(chars[i].unicode());
            }
            // The loop stops at the end, at a NUL or at the first non-ASCII character. The first
            // two give a finished result; "Tööd" stops at index 1 and is converted again as a
            // whole below.
            if (i == n || chars[i].unicode() == 0) {
                m_inline[i] = 0;
                m_data = m_inline;
                m_size = int(i);
                return;
            }
        }
        m_heap = text.toUtf8();
        m_data = m_heap.constData();
        // Measured to the first NUL instead of taken from m_heap.size(), so both ways cut the text
        // at the same place.
        m_size = int(qstrlen(m_data));
    }
    const xmlChar* data() const { return xc(m_data); }
    int size() const { return m_size; }

private:
    char m_inline[128];
    QByteArray m_heap;
    const char* m_data = nullptr;
    int m_size = 0;
};

// The element's single text set: a new text node made with its content at
// once for an empty element (what a writer meets), the text node's content
// replaced otherwise.
void setSingleText(xmlNode* element, const QString& text) {
    // Checked before any change, so an element with child elements is left as it was when this
    // throws.
    requireSingleText(element);
    const Utf8Text utf8(text);
    if (!element->children) {
        xmlNode* node = xmlNewDocTextLen(element->doc, utf8.data(), utf8.size());
        if (!node)
            throw EZQError(QStringLiteral("XML-elemendi loomiseks ei jätku mälu"));
        xmlAddChild(element, node);
        return;
    }
    // Called on the text node, not on the element: for an element libxml2 would parse entity
    // references in the content, while a text node takes "A & B" as it stands and the escaping is
    // done on saving.
    xmlNodeSetContent(element->children, utf8.data());
}

// Matches the bare name or prefix:name, so both "type" and "xsi:type" find xsi:type. The first
// match in document order wins.
xmlAttr* findAttribute(const xmlNode* element, const char* name) {
    for (xmlAttr* a = element->properties; a; a = a->next) {
        const char* attrName = reinterpret_cast<const char*>(a->name);
        if (std::strcmp(attrName, name) == 0)
            return a;
        if (a->ns && a->ns->prefix) {
            const QByteArray q = QByteArray(reinterpret_cast<const char*>(a->ns->prefix)) + ':' + attrName;
            if (q == name)
                return a;
        }
    }
    return nullptr;
}

// xmlNodeGetContent returns a newly allocated string that belongs to the caller, hence the copy
// and then xmlFree.
QString attributeValue(xmlAttr* a) {
    xmlChar* value = xmlNodeGetContent(reinterpret_cast<xmlNode*>(a));
    const QString result = fromXml(value);
    xmlFree(value);
    return result;
}

// The child takes over the parent's namespace; without it isNamedChild would not find the new
// element under a parent that has one. It is not linked yet: the caller has to attach it or hand
// it to m_detached, or it leaks.
xmlNode* newChildElement(xmlNode* parent, const char* name) {
    xmlNode* child = xmlNewDocNode(parent->doc, parent->ns, xc(name), nullptr);
    if (!child)
        throw EZQError(QStringLiteral("XML-elemendi loomiseks ei jätku mälu"));
    return child;
}

} // namespace

// The name may match in three ways: the local name, prefix:name, or the local part of a name whose
// prefix was never declared. Then the namespace decides: a parent without one accepts any child,
// while a parent with one requires the same URI and refuses a child that has none.
bool isNamedChild(const xmlNode* parent, const xmlNode* child, const char* name) {
    if (child->type != XML_ELEMENT_NODE)
        return false;
    const char* childName = reinterpret_cast<const char*>(child->name);
    bool named = std::strcmp(childName, name) == 0;
    if (!named && child->ns && child->ns->prefix) {
        // prefix:name, compared in place.
        const char* prefix = reinterpret_cast<const char*>(child->ns->prefix);
        const std::size_t length = std::strlen(prefix);
        // Reading name[length] stays within the string, because the comparison before it has shown
        // that name has at least that many characters.
        named = std::strncmp(name, prefix, length) == 0 && name[length] == ':' &&
                std::strcmp(name + length + 1, childName) == 0;
    }
    if (!named && !child->ns)
        named = std::strcmp(localPart(childName), name) == 0;
    if (!named)
        return false;
    const xmlChar* parentNs = nsHref(parent);
    return !parentNs || xmlStrEqual(parentNs, nsHref(child));
}

// --- the document --------------------------------------------------------

void TXMLDocument::DocFree::operator()(_xmlDoc* doc) const {
    xmlFreeDoc(doc);
}

// The new document has no root yet, so rootElement() returns null until one is added.
IXMLDocument TXMLDocument::Create() {
    IXMLDocument doc(new TXMLDocument());
    doc->m_own.reset(xmlNewDoc(xc("1.0")));
    if (!doc->m_own)
        throw EZQError(QStringLiteral("XML-dokumendi loomiseks ei jätku mälu"));
    return doc;
}

IXMLDocument TXMLDocument::LoadFromXml(const QByteArray& bytes) {
    IXMLDocument doc(new TXMLDocument());
    doc->m_loaded = zq::util::loadXmlDocument(bytes);
    return doc;
}

IXMLDocument TXMLDocument::LoadFromFile(const QString& fileName) {
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        throw EZQError(QStringLiteral("Faili '%1' ei saa lugeda: %2").arg(fileName, file.errorString()));
    return LoadFromXml(file.readAll());
}

// The order matters. Wrappers go first, as they point to elements; then the detached elements,
// which xmlFreeDoc would not reach because they hang outside the tree. The xmlDoc itself is a
// member and is released after this body, so it is still there while xmlFreeNode looks up the
// document's name dictionary.
TXMLDocument::~TXMLDocument() {
    m_objects.clear();
    for (xmlNode* n : m_detached)
        xmlFreeNode(n);
}

xmlDoc* TXMLDocument::nativeDocument() const {
    return m_own ? m_own.get() : m_loaded.nativeDocument();
}

xmlNode* TXMLDocument::rootElement() const {
    return xmlDocGetRootElement(nativeDocument());
}

// Builds the whole text in memory. The buffer comes from libxml2 and has to be released with
// xmlFree once it is copied.
QByteArray TXMLDocument::SaveToXml() const {
    xmlChar* buffer = nullptr;
    int size = 0;
    xmlDocDumpFormatMemoryEnc(nativeDocument(), &buffer, &size, "UTF-8", m_indented ? 1 : 0);
    if (!buffer)
        throw EZQError(QStringLiteral("E-arve dokumenti ei saa kirjutada"));
    QByteArray result(reinterpret_cast<const char*>(buffer), size);
    xmlFree(buffer);
    return result;
}

namespace {

// A short write is reported as -1, which makes libxml2 record an error instead of going on with a
// gap in the file.
int writeToSaveFile(void* context, const char* buffer, int length) {
    auto* file = static_cast<zq::util::AtomicFileWriter*>(context);
    return file->write(buffer, length) == length ? length : -1;
}

// Does nothing on purpose: xmlSaveClose calls it, but the writer belongs to SaveToFile and is
// still needed for the commit.
int keepSaveFileOpen(void*) {
    return 0;
}

} // namespace

// Streamed into the file as libxml2 writes it (the same bytes as
// SaveToXml), not built whole in memory first: a file of a few thousand
// invoices is tens of megabytes.
void TXMLDocument::SaveToFile(const QString& fileName) const {
    zq::util::AtomicFileWriter file(fileName);
    xmlSaveCtxt* save =
        xmlSaveToIO(&writeToSaveFile, &keepSaveFileOpen, &file, "UTF-8", m_indented ? XML_SAVE_FORMAT : 0);
    if (!save)
        throw EZQError(QStringLiteral("E-arve dokumenti ei saa kirjutada"));
    const long written = xmlSaveDoc(save, nativeDocument());
    // Called even if xmlSaveDoc failed, as it frees the context. It also flushes what libxml2
    // still holds, so it must come before the commit or the end of the document would be missing.
    const int closed = xmlSaveClose(save);
    // A refused write fails the commit with the system's reason; a failure
    // of libxml2's own is said as such.
    if ((written < 0 || closed < 0) && !file.writeFailed())
        throw EZQError(QStringLiteral("E-arve dokumenti ei saa kirjutada"));
    file.commit();
}

// Returns the remembered wrapper if its class suits the caller, otherwise makes a new one and
// points _private to it. The earlier wrapper stays in m_objects, so pointers to it remain valid
// and both work on the same element.
TXMLNode* TXMLDocument::objectFor(xmlNode* element, NodeFactory factory, NodeClassCheck check) {
    if (auto* existing = static_cast<TXMLNode*>(element->_private); existing && check(existing))
        return existing;
    std::unique_ptr<TXMLNode> made(factory(*this, element));
    TXMLNode* raw = made.get();
    m_objects.push_back(std::move(made));
    element->_private = raw;
    return raw;
}

xmlNode* TXMLDocument::standIn(xmlNode* parent, const char* name) {
    for (const auto& [key, node] : m_standIns)
        if (key.first == parent && key.second == name)
            return node;
    xmlNode* made = newChildElement(parent, name);
    m_detached.push_back(made);
    m_standIns.push_back({{parent, std::string(name)}, made});
    return made;
}

// Unlinked but not freed: a wrapper may still point to the element, which stays readable until the
// document goes.
void TXMLDocument::detach(xmlNode* element) {
    xmlUnlinkNode(element);
    m_detached.push_back(element);
}

// --- nodes ---------------------------------------------------------------

TXMLNode::TXMLNode(TXMLDocument& doc, xmlNode* element)
    : m_doc(doc)
    , m_element(element) {}

TXMLNode::~TXMLNode() = default;

QString TXMLNode::NodeName() const {
    return QString::fromUtf8(qualifiedName(m_element));
}

QString TXMLNode::LocalName() const {
    return QString::fromUtf8(localPart(reinterpret_cast<const char*>(m_element->name)));
}

// In a read view an empty element is left untouched; otherwise it gets an empty text node.
QString TXMLNode::Text() {
    if (m_doc.IsReadView()) {
        requireSingleText(m_element);
        return m_element->children ? fromXml(m_element->children->content) : QString();
    }
    return fromXml(singleTextNode(m_element)->content);
}

void TXMLNode::SetText(const QString& text) {
    setSingleText(m_element, text);
}

IXMLNode TXMLNode::ChildNode(const QString& name) {
    return nodeOf<TXMLNode>(name.toUtf8().constData());
}

// Adds a child even when one of that name exists, unlike findOrAppend.
IXMLNode TXMLNode::AddChild(const QString& name) {
    xmlNode* child = newChildElement(m_element, name.toUtf8().constData());
    xmlAddChild(m_element, child);
    return m_doc.handle(m_doc.objectFor<TXMLNode>(child));
}

bool TXMLNode::HasChildNode(const QString& name) const {
    return findChild(name.toUtf8().constData()) != nullptr;
}

bool TXMLNode::HasAttribute(const QString& name) const {
    return findAttribute(m_element, name.toUtf8().constData()) != nullptr;
}

// The prefix counts only when the URI has no declaration in scope. If one is found it is used with
// its own prefix, so the attribute may be written under another prefix than the one passed.
void TXMLNode::SetAttributeNS(const QString& prefix, const QString& namespaceUri, const QString& localName,
                              const QString& value) {
    const QByteArray uri = namespaceUri.toUtf8();
    xmlNs* ns = xmlSearchNsByHref(m_element->doc, m_element, xc(uri.constData()));
    if (!ns)
        ns = xmlNewNs(m_element, xc(uri.constData()), xc(prefix.toUtf8().constData()));
    xmlSetNsProp(m_element, ns, xc(localName.toUtf8().constData()), xc(value.toUtf8().constData()));
}

// The check accepts any class, so an element that already has a typed wrapper keeps it. Only
// elements without a wrapper get a plain TXMLNode.
QList<IXMLNode> TXMLNode::ChildElements() {
    QList<IXMLNode> result;
    for (xmlNode* n = m_element->children; n; n = n->next)
        if (n->type == XML_ELEMENT_NODE)
            result.append(
                m_doc.handle(m_doc.objectFor(n, &makeNode<TXMLNode>, [](const TXMLNode*) { return true; })));
    return result;
}

QString TXMLNode::XML() const {
    xmlBuffer* buffer = xmlBufferCreate();
    xmlNodeDump(buffer, m_element->doc, m_element, 0, 0);
    // The content belongs to the buffer, so it is copied before the buffer is freed.
    const QString result = fromXml(xmlBufferContent(buffer));
    xmlBufferFree(buffer);
    return result;
}

xmlNode* TXMLNode::findChild(const char* name) const {
    for (xmlNode* n = m_element->children; n; n = n->next)
        if (isNamedChild(m_element, n, name))
            return n;
    return nullptr;
}

// A new child goes to the end, so in a document being written the order of first access becomes
// the order of the elements. Where a schema fixes that order, the fields have to be touched in it.
xmlNode* TXMLNode::findOrAppend(const char* name) {
    if (xmlNode* found = findChild(name))
        return found;
    if (m_doc.IsReadView())
        return m_doc.standIn(m_element, name);
    xmlNode* child = newChildElement(m_element, name);
    xmlAddChild(m_element, child);
    return child;
}

// Outside a read view even a read creates the missing element with an empty text; use HasChildNode
// to test for presence without a change.
QString TXMLNode::textOf(const char* name) {
    if (m_doc.IsReadView()) {
        xmlNode* element = findChild(name);
        if (!element)
            return {};
        requireSingleText(element);
        return element->children ? fromXml(element->children->content) : QString();
    }
    return fromXml(singleTextNode(findOrAppend(name))->content);
}

void TXMLNode::setTextOf(const char* name, const QString& text) {
    setSingleText(findOrAppend(name), text);
}

// Accepts surrounding spaces and one leading plus: " +42 " gives 42. Empty text, "-1" and "4.0"
// throw, and so does a missing element, whose text is empty.
quint32 TXMLNode::uintOf(const char* name) {
    const QString text = textOf(name);
    QString digits = text.trimmed();
    if (digits.startsWith(u'+'))
        digits.remove(0, 1);
    // The digits are tested first because toULongLong ignores leading spaces and would accept "+
    // 5" once the plus is removed.
    bool ok = !digits.isEmpty() &&
              std::all_of(digits.cbegin(), digits.cend(), [](QChar c) { return c >= u'0' && c <= u'9'; });
    const qulonglong value = ok ? digits.toULongLong(&ok) : 0;
    // Converted in 64 bits so that 4294967296 is seen as too large instead of wrapping to 0. A
    // text too long even for 64 bits has cleared ok.
    if (!ok || value > 4294967295ULL)
        throw EZQError(
            QStringLiteral("'%1' ei ole sobiv täisarv (elemendis %2)").arg(text, QLatin1String(name)));
    return quint32(value);
}

void TXMLNode::setUintOf(const char* name, quint32 value) {
    setTextOf(name, QString::number(value));
}

// Like textOf, leaves an empty attribute behind when it is missing and the document is not a read
// view. attributeWithoutCreating reads without that effect.
QString TXMLNode::attributeOf(const char* name) {
    if (xmlAttr* a = findAttribute(m_element, name))
        return attributeValue(a);
    if (m_doc.IsReadView())
        return {};
    xmlSetProp(m_element, xc(name), xc(""));
    return {};
}

QString TXMLNode::attributeWithoutCreating(const char* name) const {
    xmlAttr* a = findAttribute(m_element, name);
    return a ? attributeValue(a) : QString();
}

void TXMLNode::setAttributeOf(const char* name, const QString& value) {
    // The found attribute is changed in place, since it may carry a namespace prefix; xmlSetProp
    // with the bare name would add a second attribute beside it. The new text node needs its
    // parent set by hand because it is linked without xmlAddChild.
    if (xmlAttr* a = findAttribute(m_element, name)) {
        xmlNode* text = xmlNewDocText(m_element->doc, xc(value.toUtf8().constData()));
        xmlFreeNodeList(a->children);
        a->children = text;
        a->last = text;
        text->parent = reinterpret_cast<xmlNode*>(a);
        return;
    }
    xmlSetProp(m_element, xc(name), xc(value.toUtf8().constData()));
}

// --- collections ---------------------------------------------------------

TXMLNodeCollection::TXMLNodeCollection(TXMLNode& owner, const char* itemTag, NodeFactory factory,
                                       NodeClassCheck check)
    : m_owner(owner)
    , m_itemTag(itemTag)
    , m_factory(factory)
    , m_check(check) {}

TXMLNodeCollection::~TXMLNodeCollection() = default;

// Collects the matching children anew on each call, so a list cannot get out of step with the
// tree. The price is a full walk for every Count and every indexed access: a loop over 1000 items
// visits at least a million nodes. As isNamedChild is given the child's own name, only its
// namespace test has an effect here.
std::vector<xmlNode*> TXMLNodeCollection::items() const {
    std::vector<xmlNode*> result;
    xmlNode* owner = m_owner.nativeNode();
    for (xmlNode* n = owner->children; n; n = n->next)
        if (n->type == XML_ELEMENT_NODE &&
            std::strcmp(localPart(reinterpret_cast<const char*>(n->name)), m_itemTag) == 0 &&
            isNamedChild(owner, n, reinterpret_cast<const char*>(n->name)))
            result.push_back(n);
    return result;
}

TXMLNode* TXMLNodeCollection::objectOf(xmlNode* element) const {
    return m_owner.document().objectFor(element, m_factory, m_check);
}

int TXMLNodeCollection::Count() const {
    return int(items().size());
}

TXMLNode* TXMLNodeCollection::itemObject(int index) const {
    const std::vector<xmlNode*> all = items();
    if (index < 0 || index >= int(all.size()))
        throw EZQError(QStringLiteral("Loendi indeks on piiridest väljas (%1)").arg(index));
    return objectOf(all[size_t(index)]);
}

IXMLNode TXMLNodeCollection::Nodes(int index) const {
    return m_owner.document().handle(itemObject(index));
}

TXMLNode* TXMLNodeCollection::appendItem() {
    xmlNode* owner = m_owner.nativeNode();
    xmlNode* child = newChildElement(owner, m_itemTag);
    xmlAddChild(owner, child);
    return objectOf(child);
}

// The index counts child nodes of any kind, text and other elements included, not items as in
// itemObject. With a blank text before the only item, index 1 inserts in front of that item. A
// negative index, or one past the last child, appends.
TXMLNode* TXMLNodeCollection::insertItem(int index) {
    if (index < 0)
        return appendItem();
    xmlNode* owner = m_owner.nativeNode();
    xmlNode* at = owner->children;
    for (int i = 0; at && i < index; ++i)
        at = at->next;
    if (!at)
        return appendItem();
    xmlNode* child = newChildElement(owner, m_itemTag);
    xmlAddPrevSibling(at, child);
    return objectOf(child);
}

// Works on the vector from items(), because unlinking an element clears its next pointer and a
// walk along the live children would stop after the first.
void TXMLNodeCollection::Clear() {
    for (xmlNode* n : items())
        m_owner.document().detach(n);
}

void TXMLNodeCollection::Delete(int index) {
    const std::vector<xmlNode*> all = items();
    if (index < 0 || index >= int(all.size()))
        throw EZQError(QStringLiteral("Loendi indeks on piiridest väljas (%1)").arg(index));
    m_owner.document().detach(all[size_t(index)]);
}

// Returns the index the item had, or -1 for a null handle or an element outside this list.
// Elements are compared, not wrappers, so a handle of another class for the same element also
// works.
int TXMLNodeCollection::Remove(const IXMLNode& item) {
    if (!item)
        return -1;
    const std::vector<xmlNode*> all = items();
    const auto it = std::find(all.begin(), all.end(), item->nativeNode());
    if (it == all.end())
        return -1;
    m_owner.document().detach(*it);
    return int(it - all.begin());
}

} // namespace zq::einvoice
