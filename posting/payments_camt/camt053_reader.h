#pragma once

// The reader of a bank-to-customer statement in ISO 20022 camt.053.001.02,
// the format the Estonian banks give their statements in. It knows nothing
// of the program: it turns the file's statements into transactions, each a
// set of named values under the names the statement import asks for
// (TEHINGU_KUUP, SUMMA, DEB_KRE, OMA_PANGAKONTO ...), dates as "yyyy-MM-dd",
// amounts as the file's decimal text with "." (never through a binary
// floating point). An entry that lists several transactions (a batch)
// becomes one transaction per listed transaction with its own amount.
//
// The import plug-in and its fuzz target use it; it links only Qt Core and
// libxml2, so that it fits into the plug-in library.

#include <QByteArray>
#include <QHash>
#include <QString>

#include <vector>

namespace zq::posting::camt {

using CamtValues = QHash<QString, QString>;

struct CamtReadResult {
    std::vector<CamtValues> transactions;
    // Empty when the file was read; otherwise why it was refused (Estonian),
    // and no transaction is given.
    QString error;
    bool ok() const { return error.isEmpty(); }
};

// The namespace of the statements this reader accepts.
inline constexpr const char* kCamt053Namespace = "urn:iso:std:iso:20022:tech:xsd:camt.053.001.02";

// Reads the statements of the file's bytes. A document that is not
// well-formed, carries a document type declaration, is of another message
// kind or lacks what every transaction needs (booking date, amount, credit
// or debit mark, the own account) is refused whole.
CamtReadResult readCamt053(const QByteArray& bytes);

// An amount as the file may give it ("1234.5", at most 18 digits before and
// 5 after the point, no sign): the same digits, or empty when it is not one.
QString camtAmountText(const QString& text);

} // namespace zq::posting::camt
