#pragma once

#include <QString>

namespace zq::util {

// International (ISO 13616) and Estonian domestic bank account numbers.

// Blanks are removed first. Then only digits and capital letters, more than
// four characters, at most 68, the first two capitals (the country) and the
// next two digits (the check digits); the first four moved to the end,
// letters as numbers (A = 10 ... Z = 35), remainder mod 97 = 1. A country of
// the IBAN registry needs its registered length (Estonia 20, Latvia 21,
// Finland 18, Germany 22, ...); other countries any length up to 68.
bool IsValidIban(const QString& text);

// An Estonian domestic number: digits and blanks only, 4 to 14 digits, the
// last one the check digit by the weights 7, 3, 1 from the right over the
// others. With withBankCode the first two digits must also be a known bank
// code whose numbers have that length.
bool IsValidBban(const QString& text, bool withBankCode);

// "EE", two check digits, the two-digit bank code and the number padded with
// zeros to 14 digits; "" when the number is not a valid domestic number of a
// known bank.
QString BbanToIban(const QString& bban);

// The domestic number inside a valid 20-character Estonian IBAN without its
// leading zeros; "" for any other text.
QString IbanToBban(const QString& iban);

} // namespace zq::util
