/*
 * Parses XML bytes with libxml2 into an owned tree and offers read-only lookups on it in Qt types.
 * Loading sets up a fresh parser context with handlers that stop at a document type declaration,
 * then either returns the tree or throws with the parser's message. XmlElement holds a bare node
 * pointer into that tree, so the XmlDocument must outlive the elements taken from it. Lookups on a
 * null element give empty or null results, so searches can be chained and tested once at the end.
 */
#include "core/util/xml_loader.h"

#include <libxml/parser.h>
#include <libxml/tree.h>
#include <libxml/xmlerror.h>

#include <limits>
#include <mutex>

namespace zq::util {

namespace {

QString fromXml(const xmlChar* text) {
    return text ? QString::fromUtf8(reinterpret_cast<const char*>(text)) : QString();
}

// For strings that libxml2 allocated for the caller: the text is copied into the QString first,
// then the buffer is freed. Names and namespace URIs belong to the tree and must go through
// fromXml instead.
QString takeXml(xmlChar* text) {
    const QString result = fromXml(text);
    if (text)
        xmlFree(text);
    return result;
}

// An empty name matches every element. Text, comments and other node types are passed over, so the
// whitespace between tags does not count as a child.
bool hasLocalName(const xmlNode* node, const QByteArray& name) {
    return node->type == XML_ELEMENT_NODE &&
           (name.isEmpty() || xmlStrEqual(node->name, reinterpret_cast<const xmlChar*>(name.constData())));
}

// The search tests from itself first. To move on, pass the next pointer of the last hit, as
// childElements does; passing the hit again would return it forever.
xmlNode* nextElement(xmlNode* from, const QByteArray& name) {
    for (xmlNode* n = from; n; n = n->next)
        if (hasLocalName(n, name))
            return n;
    return nullptr;
}

// What the parse saw that this loader refuses.
struct LoadState {
    bool dtdSeen = false;
};

// The first sign of a document type declaration stops the parser before any
// declaration in it is read.
void refuseSubset(void* ctx, const xmlChar*, const xmlChar*, const xmlChar*) {
    auto* ctxt = static_cast<xmlParserCtxtPtr>(ctx);
    // _private carries the LoadState of the running load, so it has to be set before parsing
    // starts.
    static_cast<LoadState*>(ctxt->_private)->dtdSeen = true;
    xmlStopParser(ctxt);
}

void refuseEntity(void* ctx, const xmlChar*, int, const xmlChar*, const xmlChar*, xmlChar*) {
    refuseSubset(ctx, nullptr, nullptr, nullptr);
}

struct CtxtFree {
    void operator()(xmlParserCtxt* ctxt) const { xmlFreeParserCtxt(ctxt); }
};

} // namespace

QString XmlElement::localName() const {
    return m_node ? fromXml(m_node->name) : QString();
}

QString XmlElement::namespaceUri() const {
    return m_node && m_node->ns ? fromXml(m_node->ns->href) : QString();
}

QString XmlElement::text() const {
    return m_node ? takeXml(xmlNodeGetContent(m_node)) : QString();
}

QString XmlElement::attribute(const QString& localName) const {
    if (!m_node)
        return {};
    const QByteArray name = localName.toUtf8();
    // The first match in document order wins: with a:id="1" b:id="2", asking for id gives "1". An
    // xmlAttr begins with the same fields as an xmlNode, which is what lets the cast work.
    for (xmlAttr* a = m_node->properties; a; a = a->next)
        if (xmlStrEqual(a->name, reinterpret_cast<const xmlChar*>(name.constData())))
            return takeXml(xmlNodeGetContent(reinterpret_cast<xmlNode*>(a)));
    return {};
}

// Needed beside attribute(), which gives an empty string both for x="" and for no x at all.
bool XmlElement::hasAttribute(const QString& localName) const {
    if (!m_node)
        return false;
    const QByteArray name = localName.toUtf8();
    for (xmlAttr* a = m_node->properties; a; a = a->next)
        if (xmlStrEqual(a->name, reinterpret_cast<const xmlChar*>(name.constData())))
            return true;
    return false;
}

bool XmlElement::hasChildElements() const {
    return m_node && nextElement(m_node->children, {}) != nullptr;
}

XmlElement XmlElement::firstChildElement(const QString& localName) const {
    return XmlElement(m_node ? nextElement(m_node->children, localName.toUtf8()) : nullptr);
}

XmlElement XmlElement::nextSiblingElement(const QString& localName) const {
    return XmlElement(m_node ? nextElement(m_node->next, localName.toUtf8()) : nullptr);
}

QList<XmlElement> XmlElement::childElements(const QString& localName) const {
    QList<XmlElement> result;
    if (!m_node)
        return result;
    const QByteArray name = localName.toUtf8();
    for (xmlNode* n = nextElement(m_node->children, name); n; n = nextElement(n->next, name))
        result.append(XmlElement(n));
    return result;
}

void XmlDocument::Free::operator()(_xmlDoc* doc) const {
    xmlFreeDoc(doc);
}

XmlDocument::XmlDocument() = default;
XmlDocument::~XmlDocument() = default;
XmlDocument::XmlDocument(XmlDocument&&) noexcept = default;
// The move passes on the tree pointer, so elements of the moved document stay valid, while those
// of the tree formerly held here dangle.
XmlDocument& XmlDocument::operator=(XmlDocument&&) noexcept = default;

XmlElement XmlDocument::root() const {
    return XmlElement(m_doc ? xmlDocGetRootElement(m_doc.get()) : nullptr);
}

XmlDocument loadXmlDocument(const QByteArray& bytes) {
    static std::once_flag init;
    std::call_once(init, [] { xmlInitParser(); });
    // The parser takes the length as an int; 2147483648 bytes would no longer fit the cast below.
    if (bytes.size() > std::numeric_limits<int>::max())
        throw EXmlLoadError(QStringLiteral("XML-dokument on liiga suur"));

    std::unique_ptr<xmlParserCtxt, CtxtFree> ctxt(xmlNewParserCtxt());
    if (!ctxt)
        throw EXmlLoadError(QStringLiteral("XML-i lugemiseks ei jätku mälu"));
    LoadState state;
    ctxt->_private = &state;
    ctxt->sax->internalSubset = &refuseSubset;
    ctxt->sax->externalSubset = &refuseSubset;
    ctxt->sax->entityDecl = &refuseEntity;
    // The parser reports into the context's last error; nothing goes to
    // stderr. (The handler's error argument lost its const in older libxml2.)
    ctxt->sax->serror = [](void*, auto*) {};
    // No DTD loading, no entity substitution, no default attributes from a
    // DTD, no XInclude, no network; the size limits of the parser stay on.
    const int options = XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING;
    xmlDoc* doc =
        xmlCtxtReadMemory(ctxt.get(), bytes.constData(), int(bytes.size()), nullptr, nullptr, options);
    XmlDocument result;
    // Ownership is taken at once, so that no later throw can leak the tree.
    result.m_doc.reset(doc);
    // Tested before the general failure, so that a stopped parse reports the DOCTYPE whatever tree
    // or error the parser left behind.
    if (state.dtdSeen) {
        result.m_doc.reset();
        throw EXmlLoadError(
            QStringLiteral("XML-dokumendis on dokumenditüübi kirjeldus (DOCTYPE), mida ei lubata"));
    }
    if (!doc || !ctxt->wellFormed) {
        result.m_doc.reset();
        const xmlError* err = xmlCtxtGetLastError(ctxt.get());
        QString text = err && err->message ? QString::fromUtf8(err->message).trimmed() : QString();
        if (text.isEmpty())
            text = QStringLiteral("XML-dokument ei ole loetav");
        throw EXmlLoadError(text, err ? QStringLiteral("XML: %1 (rida %2)").arg(text).arg(err->line) : text);
    }
    return result;
}

} // namespace zq::util
