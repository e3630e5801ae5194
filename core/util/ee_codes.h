#pragma once

#include <QString>

namespace zq::util {

// Check digits of the Estonian identifiers that documents and registers carry.
// Each check takes the text as it is stored: no blanks, no separators.

// "EE" and 9 digits; the digits weighted 3, 7, 1, 3, 7, 1, 3, 7, 1 sum to a
// multiple of 10.
bool IsValidEeVatNumber(const QString& text);

// The business register's code of a legal person: 8 digits, the first 1, 7, 8
// or 9, the last the modulo-11 check digit of the personal code.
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

} // namespace zq::util
