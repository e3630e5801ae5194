#pragma once

// Validation of a written XML document against a published schema, with
// libxml2 in-process: what the receiving side would check first.
#include <QByteArray>
#include <QString>
#include <QStringList>

#include <libxml/parser.h>
#include <libxml/xmlschemas.h>

namespace zq::test {

// The schema's complaints about the document, one per entry ("line N:
// message"); empty when it is valid.
inline QStringList xmlSchemaErrors(const QString& xsdPath, const QByteArray& xml) {
    const QByteArray path = xsdPath.toLocal8Bit();
    xmlSchemaParserCtxtPtr parser = xmlSchemaNewParserCtxt(path.constData());
    xmlSchemaPtr schema = xmlSchemaParse(parser);
    xmlSchemaFreeParserCtxt(parser);
    if (!schema)
        return {QStringLiteral("the schema %1 does not load").arg(xsdPath)};
    xmlDocPtr doc = xmlReadMemory(xml.constData(), int(xml.size()), "document.xml", nullptr, XML_PARSE_NONET);
    if (!doc) {
        xmlSchemaFree(schema);
        return {QStringLiteral("not well-formed XML")};
    }
    QStringList errors;
    xmlSchemaValidCtxtPtr valid = xmlSchemaNewValidCtxt(schema);
    xmlSchemaSetValidStructuredErrors(
        valid,
        [](void* user, auto* error) {
            static_cast<QStringList*>(user)->append(QStringLiteral("line %1: %2")
                                                        .arg(error->line)
                                                        .arg(QString::fromUtf8(error->message).trimmed()));
        },
        &errors);
    const int rc = xmlSchemaValidateDoc(valid, doc);
    xmlSchemaFreeValidCtxt(valid);
    xmlFreeDoc(doc);
    xmlSchemaFree(schema);
    if (rc != 0 && errors.isEmpty())
        errors.append(QStringLiteral("invalid (%1)").arg(rc));
    return errors;
}

} // namespace zq::test
