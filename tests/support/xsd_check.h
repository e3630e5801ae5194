#pragma once

// Validation of a written document against a published schema kept beside
// the tests (libxml2's XML Schema validator). Each schema is parsed once per
// test program.
#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>

#include <libxml/parser.h>
#include <libxml/xmlschemas.h>

#include <memory>

namespace zq::test {

// The schema's complaints about the document, one an entry with its line;
// empty when the document is valid.
inline QStringList xsdErrors(const QString& xsdPath, const QByteArray& xml) {
    struct SchemaFree {
        void operator()(xmlSchema* s) const { xmlSchemaFree(s); }
    };
    static QHash<QString, std::shared_ptr<xmlSchema>> schemas;
    std::shared_ptr<xmlSchema>& schema = schemas[xsdPath];
    if (!schema) {
        const QByteArray path = xsdPath.toLocal8Bit();
        xmlSchemaParserCtxt* parser = xmlSchemaNewParserCtxt(path.constData());
        schema.reset(xmlSchemaParse(parser), SchemaFree());
        xmlSchemaFreeParserCtxt(parser);
    }
    if (!schema)
        return {QStringLiteral("the schema %1 does not load").arg(xsdPath)};
    xmlDoc* doc = xmlReadMemory(xml.constData(), int(xml.size()), nullptr, nullptr, XML_PARSE_NONET);
    if (!doc)
        return {QStringLiteral("not well-formed XML")};
    QStringList errors;
    xmlSchemaValidCtxt* ctxt = xmlSchemaNewValidCtxt(schema.get());
    xmlSchemaSetValidStructuredErrors(
        ctxt,
        [](void* user, auto* error) {
            static_cast<QStringList*>(user)->append(QStringLiteral("line %1: %2")
                                                        .arg(error->line)
                                                        .arg(QString::fromUtf8(error->message).trimmed()));
        },
        &errors);
    const int rc = xmlSchemaValidateDoc(ctxt, doc);
    xmlSchemaFreeValidCtxt(ctxt);
    xmlFreeDoc(doc);
    if (rc != 0 && errors.isEmpty())
        errors.append(QStringLiteral("invalid (%1)").arg(rc));
    return errors;
}

} // namespace zq::test
