#pragma once

// Validation of written e-invoices against the published schema of the
// format (e-invoice_ver1.2.xsd beside the tests).
#include "tests/support/xsd_check.h"

#include <QByteArray>
#include <QString>

namespace zq::test {

inline QString einvoiceDataFile(const char* name) {
    return QStringLiteral(ZQ_EINVOICE_DATA_DIR "/") + QLatin1String(name);
}

// The schema's complaints about the document, one per line; empty when it
// is valid.
inline QString einvoiceSchemaErrors(const QByteArray& xml) {
    return xsdErrors(einvoiceDataFile("e-invoice_ver1.2.xsd"), xml).join(u'\n');
}

} // namespace zq::test

#include <ostream>

QT_BEGIN_NAMESPACE
inline void PrintTo(const QString& s, std::ostream* os) {
    *os << '"' << s.toStdString() << '"';
}
QT_END_NAMESPACE
