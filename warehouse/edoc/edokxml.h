#pragma once

#include <QByteArray>
#include <QString>

#include <memory>

struct _xmlDoc;
struct _xmlNode;

// The e-document's XML tree as the writer builds it: a libxml2 document and
// thin element handles that only append. No namespace is used.
namespace zq::edoc {

class EDokElement {
public:
    EDokElement() = default;
    explicit EDokElement(_xmlNode* node)
        : m_node(node) {}

    bool isNull() const { return m_node == nullptr; }
    _xmlNode* native() const { return m_node; }
    QString name() const;

    // A new empty element as the last child.
    EDokElement append(const char* name) const;
    // A new element with the text as the last child.
    EDokElement appendText(const char* name, const QString& text) const;
    void setAttribute(const char* name, const QString& value) const;

private:
    _xmlNode* m_node = nullptr;
};

class TEDokDocument {
public:
    // Version "1.0", encoding "UTF-8", no root yet.
    TEDokDocument();
    ~TEDokDocument();
    TEDokDocument(const TEDokDocument&) = delete;
    TEDokDocument& operator=(const TEDokDocument&) = delete;

    // Makes the document element (replacing none: called once).
    EDokElement createRoot(const char* name);
    EDokElement root() const;
    _xmlDoc* native() const { return m_doc.get(); }

    // UTF-8 with the declaration naming the encoding, indented.
    QByteArray toXml() const;

private:
    struct Free {
        void operator()(_xmlDoc* doc) const;
    };
    std::unique_ptr<_xmlDoc, Free> m_doc;
};

} // namespace zq::edoc
