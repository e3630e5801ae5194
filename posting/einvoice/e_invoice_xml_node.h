#pragma once

#include "core/util/xml_loader.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <memory>
#include <string>
#include <utility>
#include <vector>

struct _xmlDoc;
struct _xmlNode;

// The node layer under the e-invoice binding: a libxml2 document with one
// typed object per element, made the first time the element is reached.
// Callers hold node objects through shared pointers that keep the whole
// document alive (the root keeps its document, and so does any node), so a
// node never outlives its tree.
//
// Reading goes through the binding, which creates what it does not find: an
// absent element is appended empty as the parent's last child, an absent
// attribute is added empty. So a writer that touches each child in the
// format's order writes the elements in that order, and a writer must never
// read what it did not mean to write.
namespace zq::einvoice {

class TXMLNode;
class TXMLDocument;
using IXMLNode = std::shared_ptr<TXMLNode>;
using IXMLDocument = std::shared_ptr<TXMLDocument>;

// Makes the object of one element; each node class has one.
using NodeFactory = TXMLNode* (*)(TXMLDocument& doc, _xmlNode* element);
// Whether an object already made for an element is of the wanted class.
using NodeClassCheck = bool (*)(const TXMLNode* node);

template <class T> TXMLNode* makeNode(TXMLDocument& doc, _xmlNode* element) {
    return new T(doc, element);
}
template <class T> bool isNodeOf(const TXMLNode* node) {
    return dynamic_cast<const T*>(node) != nullptr;
}

class TXMLDocument : public std::enable_shared_from_this<TXMLDocument> {
public:
    // An empty document with an XML declaration of version 1.0.
    static IXMLDocument Create();
    // Parsed through the one XML loader of outside documents: no DTD, no
    // entities, no network (EXmlLoadError otherwise).
    static IXMLDocument LoadFromXml(const QByteArray& bytes);
    // EZQError when the file cannot be read, EXmlLoadError when it is no XML.
    static IXMLDocument LoadFromFile(const QString& fileName);

    ~TXMLDocument();
    TXMLDocument(const TXMLDocument&) = delete;
    TXMLDocument& operator=(const TXMLDocument&) = delete;

    _xmlDoc* nativeDocument() const;
    // The root element, or nullptr for a document that has none yet.
    _xmlNode* rootElement() const;
    // The document as UTF-8 with its declaration, unindented unless the
    // document is set to indent.
    QByteArray SaveToXml() const;
    void setIndented(bool indented) { m_indented = indented; }
    // A read view never changes the tree: an absent element is read as an
    // empty stand-in outside the document (the same one each time), an
    // absent attribute or text as empty. A received invoice is read through
    // one, so that what is kept of it is what was received.
    void SetReadView(bool readView) { m_readView = readView; }
    bool IsReadView() const { return m_readView; }
    // The stand-in of an absent child element of a read view.
    _xmlNode* standIn(_xmlNode* parent, const char* name);
    // Writes the whole file or nothing: a failed write leaves no file.
    void SaveToFile(const QString& fileName) const;

    // The object of an element, made with the factory the first time; an
    // object made earlier of another class is replaced (it stays, unused,
    // until the document goes). The element's _private points at its object.
    TXMLNode* objectFor(_xmlNode* element, NodeFactory factory, NodeClassCheck check);
    template <class T> T* objectFor(_xmlNode* element) {
        return static_cast<T*>(objectFor(element, &makeNode<T>, &isNodeOf<T>));
    }
    // A pointer into the document that keeps the document alive.
    template <class T> std::shared_ptr<T> handle(T* object) {
        return object ? std::shared_ptr<T>(shared_from_this(), object) : nullptr;
    }
    // Takes an element out of the tree. The element and its objects stay
    // until the document goes, so handles of removed nodes stay valid.
    void detach(_xmlNode* element);

private:
    TXMLDocument() = default;
    struct DocFree {
        void operator()(_xmlDoc* doc) const;
    };
    zq::util::XmlDocument m_loaded;
    std::unique_ptr<_xmlDoc, DocFree> m_own;
    std::vector<_xmlNode*> m_detached;
    // Every object made, the replaced ones too.
    std::vector<std::unique_ptr<TXMLNode>> m_objects;
    bool m_indented = false;
    bool m_readView = false;
    // The stand-ins made so far by parent and name; each is freed with the
    // document (they are in m_detached).
    std::vector<std::pair<std::pair<_xmlNode*, std::string>, _xmlNode*>> m_standIns;
};

// An element of the document. The typed classes of the binding derive from
// it; an element without a class of its own is a plain TXMLNode.
class TXMLNode {
public:
    TXMLNode(TXMLDocument& doc, _xmlNode* element);
    virtual ~TXMLNode();
    TXMLNode(const TXMLNode&) = delete;
    TXMLNode& operator=(const TXMLNode&) = delete;

    // The qualified name (with a prefix when the element has one).
    QString NodeName() const;
    QString LocalName() const;
    // The element's single text; an element with children of its own fails.
    QString Text();
    void SetText(const QString& text);
    // The child element of that name, appended empty when absent.
    IXMLNode ChildNode(const QString& name);
    // A new empty child element at the end.
    IXMLNode AddChild(const QString& name);
    bool HasChildNode(const QString& name) const;
    bool HasAttribute(const QString& name) const;
    // An attribute in a namespace, its prefix declared on this element.
    void SetAttributeNS(const QString& prefix, const QString& namespaceUri, const QString& localName,
                        const QString& value);
    // The child elements in document order (text nodes are left out).
    QList<IXMLNode> ChildElements();
    // The element serialised, as the document would write it.
    QString XML() const;

    _xmlNode* nativeNode() const { return m_element; }
    TXMLDocument& document() const { return m_doc; }

protected:
    QString textOf(const char* name);
    void setTextOf(const char* name, const QString& text);
    // An unsigned 32-bit number; empty text or no number 0..4294967295
    // raises EZQError.
    quint32 uintOf(const char* name);
    void setUintOf(const char* name, quint32 value);
    QString attributeOf(const char* name);
    QString attributeWithoutCreating(const char* name) const;
    void setAttributeOf(const char* name, const QString& value);
    template <class T> std::shared_ptr<T> nodeOf(const char* name) {
        return m_doc.handle(m_doc.objectFor<T>(findOrAppend(name)));
    }
    template <class T> std::shared_ptr<T> handle(T* object) const { return m_doc.handle(object); }

    _xmlNode* findChild(const char* name) const;
    _xmlNode* findOrAppend(const char* name);

private:
    TXMLDocument& m_doc;
    _xmlNode* m_element;
};

// A view of an owner's child elements of one name (the item tag), in
// document order.
class TXMLNodeCollection {
public:
    TXMLNodeCollection(TXMLNode& owner, const char* itemTag, NodeFactory factory, NodeClassCheck check);
    virtual ~TXMLNodeCollection();

    int Count() const;
    // The item at a 0-based index as a node; an index outside the list
    // raises EZQError.
    IXMLNode Nodes(int index) const;
    void Clear();
    void Delete(int index);
    // The item's former index, -1 when it is no item of this list.
    int Remove(const IXMLNode& item);

protected:
    TXMLNode* itemObject(int index) const;
    TXMLNode* appendItem();
    // At a child position of the owner counting all its child nodes (text
    // included); -1 appends.
    TXMLNode* insertItem(int index);
    TXMLNode& owner() const { return m_owner; }

private:
    std::vector<_xmlNode*> items() const;
    TXMLNode* objectOf(_xmlNode* element) const;

    TXMLNode& m_owner;
    const char* m_itemTag; // a literal of the binding
    NodeFactory m_factory;
    NodeClassCheck m_check;
};

// A collection whose items are node objects of one class.
template <class T> class TXMLNodeList : public TXMLNodeCollection {
public:
    TXMLNodeList(TXMLNode& owner, const char* itemTag)
        : TXMLNodeCollection(owner, itemTag, &makeNode<T>, &isNodeOf<T>) {}
    std::shared_ptr<T> Add() { return owner().document().handle(static_cast<T*>(appendItem())); }
    std::shared_ptr<T> Insert(int index) {
        return owner().document().handle(static_cast<T*>(insertItem(index)));
    }
    std::shared_ptr<T> Items(int index) const {
        return owner().document().handle(static_cast<T*>(itemObject(index)));
    }
};

// Element matching of the binding: by qualified or local name, exactly,
// within the parent's namespace.
bool isNamedChild(const _xmlNode* parent, const _xmlNode* child, const char* name);

} // namespace zq::einvoice
