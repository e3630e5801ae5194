#pragma once

#include <QString>

namespace zq::util {

// International (ISO 13616) and Estonian domestic bank account numbers.

// The form an IBAN is compared and stored in: every blank (also a tab or a
// no-break space from a pasted text) removed, letters upper case.
QString NormalizeIban(const QString& text);

// The text in its normalised form (NormalizeIban) is a country of the IBAN
// registry, two check digits and the account part in that country's
// registered format (its length, and digits or letters at each place); the
// first four moved to the end, letters as numbers (A = 10 ... Z = 35),
// remainder mod 97 = 1. A country code the registry does not know is no IBAN.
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
// leading zeros; "" for any other text, and for an IBAN whose bank code is
// not the domestic number's first two digits.
QString IbanToBban(const QString& iban);

} // namespace zq::util
