/*
 * Parses a document with libxml2, validates it against a schema kept for the whole process, and
 * turns the validator's reports into text. An empty result is the sign of success, so a test can
 * expect an empty string and get the reasons printed otherwise.
 */
#pragma once

// Validation of written e-invoices against the published schema of the
// format (e-invoice_ver1.2.xsd beside the tests).
#include <QByteArray>
#include <QString>
#include <QStringList>

#include <libxml/parser.h>
#include <libxml/xmlschemas.h>

#include <memory>

namespace zq::test {

inline QString einvoiceDataFile(const char* name) {
    return QStringLiteral(ZQ_EINVOICE_DATA_DIR "/") + QLatin1String(name);
}

// The schema's complaints about the document, one per line; empty when it
// is valid.
inline QString einvoiceSchemaErrors(const QByteArray& xml) {
    struct SchemaFree {
        void operator()(xmlSchema* s) const { xmlSchemaFree(s); }
    };
    // Initialised on the first call only. A failed load is kept as null too, so later calls report
    // it again without retrying.
    static const std::shared_ptr<xmlSchema> schema = [] {
        const QByteArray path = einvoiceDataFile("e-invoice_ver1.2.xsd").toUtf8();
        xmlSchemaParserCtxt* parser = xmlSchemaNewParserCtxt(path.constData());
        std::shared_ptr<xmlSchema> made(xmlSchemaParse(parser), SchemaFree());
        xmlSchemaFreeParserCtxt(parser);
        return made;
    }();
    if (!schema)
        return QStringLiteral("the schema did not load");
    xmlDoc* doc = xmlReadMemory(xml.constData(), int(xml.size()), nullptr, nullptr, XML_PARSE_NONET);
    if (!doc)
        return QStringLiteral("not well-formed");
    QStringList errors;
    xmlSchemaValidCtxt* ctxt = xmlSchemaNewValidCtxt(schema.get());
    // libxml2 takes a plain C callback, so the lambda captures nothing and gets the list through
    // the user pointer.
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
    // A nonzero result without a report must not pass as valid, for instance -1 for an internal
    // error.
    if (rc != 0 && errors.isEmpty())
        errors.append(QStringLiteral("invalid (%1)").arg(rc));
    return errors.join(u'\n');
}

} // namespace zq::test

#include <ostream>

// googletest finds PrintTo by argument-dependent lookup, so it must stand in QString's own
// namespace.
QT_BEGIN_NAMESPACE
inline void PrintTo(const QString& s, std::ostream* os) {
    *os << '"' << s.toStdString() << '"';
}
QT_END_NAMESPACE
