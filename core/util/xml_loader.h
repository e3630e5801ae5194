#pragma once

#include "core/util/error.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <memory>

struct _xmlDoc;
struct _xmlNode;

namespace zq::util {

// The one way this system reads XML that comes from outside (service
// replies, e-documents, files the user picks). A document that carries a
// document type declaration is refused before any of it is processed: no
// entity is declared, expanded or fetched, and the parser never opens a
// network connection or a file of its own. Replies of the services never need
// a DTD, so refusing one costs nothing and closes external entities, entity
// expansion bombs and DTD-driven fetches at once.

// A document that is not well-formed XML, or that carries a DTD. The message
// is the parser's own text, the detail adds the line.
class EXmlLoadError : public EZQError {
public:
    using EZQError::EZQError;
};

// One element of a loaded document (null when a search found nothing). It
// points into its document and is valid while the document lives.
class XmlElement {
public:
    XmlElement() = default;
    explicit XmlElement(_xmlNode* node)
        : m_node(node) {}

    bool isNull() const { return m_node == nullptr; }
    explicit operator bool() const { return m_node != nullptr; }

    // The name without its namespace prefix.
    QString localName() const;
    QString namespaceUri() const;
    // The text of the element and all its descendants, as the DOM's text.
    QString text() const;
    // An attribute's value by its local name; empty when absent.
    QString attribute(const QString& localName) const;
    // Whether the attribute is there at all, empty or not.
    bool hasAttribute(const QString& localName) const;
    bool hasChildElements() const;

    // The first child element, or the first with that local name.
    XmlElement firstChildElement(const QString& localName = {}) const;
    // The next sibling element, or the next with that local name.
    XmlElement nextSiblingElement(const QString& localName = {}) const;
    // The child elements in document order, all or those of one local name.
    QList<XmlElement> childElements(const QString& localName = {}) const;

    // For readers that pass the element on to libxml2 (schema validation,
    // signatures).
    _xmlNode* nativeNode() const { return m_node; }

private:
    _xmlNode* m_node = nullptr;
};

// A loaded document; it owns the parsed tree.
class XmlDocument {
public:
    XmlDocument();
    ~XmlDocument();
    XmlDocument(XmlDocument&&) noexcept;
    XmlDocument& operator=(XmlDocument&&) noexcept;

    bool isNull() const { return m_doc == nullptr; }
    XmlElement root() const;
    _xmlDoc* nativeDocument() const { return m_doc.get(); }

private:
    friend XmlDocument loadXmlDocument(const QByteArray& bytes);
    struct Free {
        void operator()(_xmlDoc* doc) const;
    };
    std::unique_ptr<_xmlDoc, Free> m_doc;
};

// Parses the bytes (the encoding from the XML declaration, UTF-8 without
// one). Throws EXmlLoadError for a document that is not well-formed, is empty
// or carries a DTD.
XmlDocument loadXmlDocument(const QByteArray& bytes);

} // namespace zq::util
