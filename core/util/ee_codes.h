#pragma once

#include <QString>

namespace zq::util {

// Check digits of the Estonian identifiers that documents and registers carry.
// The personal code and the payment reference are checked as they are
// stored: no blanks, no separators.

// The stored form of a typed VAT number: blanks around it dropped, and a
// number that starts with "EE" in any case gets the capital prefix with no
// blank after it ("ee 100931558" is "EE100931558"). Other texts are only
// trimmed.
QString NormalizeVatNumber(const QString& text);

// After NormalizeVatNumber: "EE" and 9 digits; the digits weighted 3, 7, 1,
// 3, 7, 1, 3, 7, 1 sum to a multiple of 10.
bool IsValidEeVatNumber(const QString& text);

// The business register's code of a legal person, blanks around it dropped:
// 8 digits, the first 1, 7, 8 or 9, the last the modulo-11 check digit of
// the personal code.
bool IsValidEeRegistryCode(const QString& text);

// A personal code: 11 digits, the first 1 to 6 (century and sex), then a
// valid birth date YYMMDD, a serial number and the modulo-11 check digit
// (weights 1 ... 9, 1; when the remainder is 10 again with 3 ... 9, 1, 2;
// a second 10 gives 0).
bool IsValidIsikukood(const QString& text);

// A payment reference number: 2 to 20 digits, the last the check digit by the
// weights 7, 3, 1 from the right over the others (10 minus the sum's last
// digit, 0 for a multiple of 10).
bool IsValidViitenumber(const QString& text);

// The personal code's birth date for callers that read it (country "EE"):
// 0 for an empty code or another country; -1 when the code is not 11
// characters, its first digit is not 3 to 8 (1900 ... 2199) or the date is
// invalid or after today; 1 with year, month and day filled. The check digit
// is not tested. A non-digit where the date is read raises the integer
// conversion error.
int DecodeIsikukood(const QString& code, int& year, int& month, int& day, const QString& countryCode);

// The digits 0-9 of the text (with dropLeadingZeros, from the first other
// digit on) followed by their payment reference check digit (weights 7, 3, 1
// from the right); "" when no digit or 20 or more remain.
QString AppendViiteKontrollnumber(const QString& text, bool dropLeadingZeros);

// The trimmed digits followed by their GTIN check digit (weights 3, 1 from
// the right); "" for an empty text. A non-digit raises the integer
// conversion error.
QString AppendGtinCheckDigit(const QString& digits);

} // namespace zq::util
