#pragma once

#include "core/util/format_settings.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QTime>

#include <initializer_list>
#include <optional>

namespace zq::util {

// Typed numbers, dates and times, read the way users type them. The
// separators and month names come from getFormatSettings(). Conversions that
// the callers repeat input on raise EZQError with the translated message; the
// Is... tests never raise.

// Fills the "%s" placeholders of a (translated) format from left to right.
QString FormatMessage(const QString& format, std::initializer_list<QString> args);

// Blanks, no-break spaces, apostrophes and the thousand separator are dropped
// first; "" gives 0. Anything but an optional sign and digits, or a value
// outside the 32-bit range, raises "Sobimatu väärtus täisarvule: <text>".
int TextToInt(const QString& text);

// Digits only after dropping tabs, line breaks, blanks, no-break spaces,
// apostrophes and the thousand separator; "" counts as true. A sign or a
// decimal separator makes it false.
bool IsIntegerText(const QString& text);

// A comma or a point is the decimal separator; blanks, apostrophes and a
// thousand separator other than those two are dropped. TextToFloat gives 0
// for "" and raises "Sobimatu väärtus float arvule: <text>" for a bad text;
// IsFloatText is false for "".
double TextToFloat(const QString& text);
bool IsFloatText(const QString& text);

// Dates are typed in the order of the short date format with any of the
// separators . : / , - ; the year may be left out (this year) or given with
// two digits. Times are h:m or h:m:s with the same separators. A date-time
// is a date, optionally followed by blanks and a time.
std::optional<QDate> TryParseDateText(const QString& text);
std::optional<QTime> tryParseTimeText(const QString& text);
std::optional<QDateTime> tryParseDateTimeText(const QString& text);
bool IsDateText(const QString& text);
// true when the text is a date; otherwise shows the error "<caption> <text>
// ei ole sobiv Kuupäev" (captioned "Viga") through the installed UserDialogs
// and gives false, so that the caller can put the focus back.
bool CheckDateText(const QString& text, const QString& caption);
bool IsTimeText(const QString& text);
bool IsDateTimeText(const QString& text);

// "" (or blanks) gives the null date; a bad text raises the conversion error
// "'<text>' ei ole sobiv kuupäeva formaat".
QDate ParseDateText(const QString& text);

// As ParseDateText, with short month names (any letter case) in place of the
// month number; blanks may then separate the parts ("5. jaan 2024").
QDate ParseDateWithMonthNames(const QString& text);

// Replaces the first occurrence of each short month name, ignoring case, by
// its number 1..12.
QString ReplaceMonthNames(const QString& text);

// Every ":", ".", ",", "/" and "-" becomes the time separator; a non-empty
// text of digits only gets the separator and "00" appended ("14" -> "14:00").
QString NormalizeTimeText(const QString& text);

// Clears the list and appends every non-empty run between delimiter
// characters, starting at the 1-based position startPos (1 = the whole text),
// upper-cased on request. Both argument orders in use are accepted.
void SplitToStrings(const QString& text, QStringList& list, const QString& delimiters, bool upperCase,
                    int startPos);
void SplitToStrings(const QString& text, QStringList& list, const QString& delimiters, int startPos,
                    bool upperCase);

// Person types a legal form implies.
enum IsikuTyyp { itJuriidiline = 0, itFyysiline = 1, itFie = 2 };

// Splits a partner name by the legal-form table into the part before the name
// (a legal form written first, "AS Näide" -> prefix "AS"), the core name and
// the legal form written last ("Näide OÜ" -> legal form "OÜ"). The person type
// is the one the legal form implies (the trailing one when both are present).
// The forms are returned as they stand in the name. False, with the whole
// trimmed name as the core, the forms empty and the type -1, when the name
// holds no legal form.
bool SplitFirNimi(const QString& name, QString& prefix, QString& legalForm, int& personType,
                  QString& coreName);

// The person type a legal form in the name implies; -1 for an empty name or
// one without a legal form.
int FirNimiIsikuTyyp(const QString& name);

} // namespace zq::util
