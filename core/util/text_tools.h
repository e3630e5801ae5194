#pragma once

#include <QString>

// Small text routines every program shares. "Whitespace" is the blank, the
// no-break space, the tab, CR and LF.
namespace zq::util {

// Letters a-z, A-Z and digits 0-9 (letters only on request), drawn from
// Qt's system-seeded generator. Good for identifiers such as END_TO_END_ID,
// not for secrets.
QString RandomString(int length, bool lettersOnly);

bool isWhitespaceChar(QChar c);

// true when every character is 0-9; true for "".
bool IsAllDigits(const QString& text);
// A text that is not empty and has digits alone (any script's, as
// QChar::isDigit has them): what the pickers and look-ups take as a code or
// an id rather than a name.
bool isDigitsOnly(const QString& text);

// text + separator + addition when both are non-empty, else the one that is.
QString AppendWithSeparator(const QString& text, const QString& addition, const QString& separator);

// Pads with blanks to width (in front with padLeft) and cuts to width; a
// longer text with a non-empty errorMessage raises EZQError(errorMessage).
QString PadToWidth(const QString& text, int width, bool padLeft, const QString& errorMessage = {});

QString RemoveWhitespace(const QString& text);

// Drops whitespace at the end and/or the start; with collapse each inner run
// becomes its first character (a no-break space, tab, CR or LF as a blank).
QString TrimWhitespaceEx(const QString& text, bool collapse, bool trimRight, bool trimLeft);

// Splits at the last blank or no-break space; none (or only at the start)
// puts everything into the first names.
void SplitNameAtLastSpace(const QString& fullName, QString& firstNames, QString& surname);

// Items cut at ";", "," and blanks, each kept once (compared in upper case,
// the first form wins), joined with ", ".
QString NormalizeEmailList(const QString& list);

// Replaces every occurrence; the inserted replacement is never searched
// again. Nothing happens when search equals replacement (case-insensitively
// with ignoreCase) or search is empty.
void ReplaceAll(QString& text, const QString& search, const QString& replacement, bool ignoreCase);

// Splits a one-line address "street, city, county, postal code" (items at
// ","); the postal code is the last item of exactly five digits. Gives the
// street; each output may be null.
QString SplitAddressText(const QString& address, QString* city, QString* county, QString* postalCode);

// The font character set of a Windows ANSI code page (1257 gives 186); 1 for
// any other.
int CodePageToCharset(int codePage);

} // namespace zq::util
