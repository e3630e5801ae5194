/*
 * Wraps the few libxml2 calls needed to build an XML tree and turn it into bytes. The document
 * object owns the whole tree, while element handles are bare pointers into it and must not be used
 * after the document is gone. A root is created first, children are appended through the handles,
 * and the tree is serialised at the end; failures to create a node, attribute or document are
 * raised as EZQError.
 */
#include "warehouse/edoc/edokxml.h"

#include "core/util/error.h"

#include <libxml/tree.h>

namespace zq::edoc {

namespace {

// Only reinterprets the pointer, so the text must already be zero-terminated UTF-8 and outlive the
// call.
const xmlChar* xc(const char* s) {
    return reinterpret_cast<const xmlChar*>(s);
}

// libxml2 reports a failed creation by a null pointer; raising here keeps null handles out of the
// append chain.
_xmlNode* checked(_xmlNode* node) {
    if (!node)
        throw zq::util::EZQError(QStringLiteral("XML-elemendi loomine ebaõnnestus"));
    return node;
}

} // namespace

QString EDokElement::name() const {
    return m_node ? QString::fromUtf8(reinterpret_cast<const char*>(m_node->name)) : QString();
}

EDokElement EDokElement::append(const char* name) const {
    return EDokElement(checked(xmlNewChild(m_node, nullptr, xc(name), nullptr)));
}

EDokElement EDokElement::appendText(const char* name, const QString& text) const {
    // xmlNewTextChild escapes the text itself.
    const QByteArray utf8 = text.toUtf8();
    // libxml2 copies the content, so the temporary UTF-8 buffer may end with this method.
    return EDokElement(checked(xmlNewTextChild(m_node, nullptr, xc(name), xc(utf8.constData()))));
}

void EDokElement::setAttribute(const char* name, const QString& value) const {
    const QByteArray utf8 = value.toUtf8();
    // Setting the same name again replaces the earlier value.
    if (!xmlSetProp(m_node, xc(name), xc(utf8.constData())))
        throw zq::util::EZQError(QStringLiteral("XML-atribuudi loomine ebaõnnestus"));
}

void TEDokDocument::Free::operator()(_xmlDoc* doc) const {
    xmlFreeDoc(doc);
}

TEDokDocument::TEDokDocument()
    : m_doc(xmlNewDoc(xc("1.0"))) {
    if (!m_doc)
        throw zq::util::EZQError(QStringLiteral("XML-dokumendi loomine ebaõnnestus"));
    // xmlFreeDoc releases this string with the document, so it must be a libxml2 allocation and
    // not a literal.
    m_doc->encoding = xmlStrdup(xc("UTF-8"));
}

TEDokDocument::~TEDokDocument() = default;

EDokElement TEDokDocument::createRoot(const char* name) {
    // The new node belongs to the document but is not in its tree until the next call links it as
    // root.
    _xmlNode* node = checked(xmlNewDocNode(m_doc.get(), nullptr, xc(name), nullptr));
    xmlDocSetRootElement(m_doc.get(), node);
    return EDokElement(node);
}

EDokElement TEDokDocument::root() const {
    return EDokElement(xmlDocGetRootElement(m_doc.get()));
}

QByteArray TEDokDocument::toXml() const {
    xmlChar* buffer = nullptr;
    int size = 0;
    xmlDocDumpFormatMemoryEnc(m_doc.get(), &buffer, &size, "UTF-8", 1);
    if (!buffer)
        throw zq::util::EZQError(QStringLiteral("XML-dokumendi salvestamine ebaõnnestus"));
    // The buffer is allocated by libxml2 and belongs to the caller, so it is copied before being
    // released with xmlFree.
    QByteArray out(reinterpret_cast<const char*>(buffer), size);
    xmlFree(buffer);
    return out;
}

} // namespace zq::edoc
