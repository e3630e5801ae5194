#pragma once

#include "tests/support/xsd_check.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <libxml/parser.h>
#include <libxml/tree.h>
#include <libxml/xpath.h>
#include <libxml/xpathInternals.h>

#include <memory>

namespace zq::test {

// The published credit-transfer schema, kept beside the tests.
inline QString painXsdPath() {
    return QString::fromLocal8Bit(qgetenv("ZQ_SOURCE_DIR")) +
           QStringLiteral("/tests/posting/payments/pain.001.001.03.xsd");
}

// The schema's complaints about the bytes; empty when they validate.
inline QStringList painSchemaErrors(const QByteArray& xml) {
    return xsdErrors(painXsdPath(), xml);
}

// XPath reads of a written file; the prefix "p" is the message namespace.
class PainDoc {
public:
    explicit PainDoc(const QByteArray& xml)
        : m_doc(xmlReadMemory(xml.constData(), int(xml.size()), "pain.xml", nullptr, XML_PARSE_NONET)) {}
    ~PainDoc() {
        if (m_doc)
            xmlFreeDoc(m_doc);
    }
    PainDoc(const PainDoc&) = delete;
    PainDoc& operator=(const PainDoc&) = delete;

    bool ok() const { return m_doc != nullptr; }

    // The texts of the matching nodes, in document order.
    QStringList texts(const QString& xpath) const {
        QStringList result;
        if (!m_doc)
            return result;
        xmlXPathContextPtr ctx = xmlXPathNewContext(m_doc);
        xmlXPathRegisterNs(ctx, BAD_CAST "p", BAD_CAST "urn:iso:std:iso:20022:tech:xsd:pain.001.001.03");
        const QByteArray expr = xpath.toUtf8();
        xmlXPathObjectPtr obj = xmlXPathEvalExpression(BAD_CAST expr.constData(), ctx);
        if (obj && obj->nodesetval)
            for (int i = 0; i < obj->nodesetval->nodeNr; ++i) {
                xmlChar* content = xmlNodeGetContent(obj->nodesetval->nodeTab[i]);
                result.append(QString::fromUtf8(reinterpret_cast<const char*>(content)));
                xmlFree(content);
            }
        xmlXPathFreeObject(obj);
        xmlXPathFreeContext(ctx);
        return result;
    }
    QString text(const QString& xpath) const {
        const QStringList all = texts(xpath);
        return all.isEmpty() ? QString() : all.front();
    }
    int count(const QString& xpath) const { return int(texts(xpath).size()); }

private:
    xmlDocPtr m_doc;
};

} // namespace zq::test
