#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>

#include <cstdint>

namespace zq::db {
class Query;
class QueryDataSet;
} // namespace zq::db

// Dates of the finance programs: typed dates and date filters, the relative
// date keywords that report parameters accept (TANA, EELM_KUU_LOPP+3, ...),
// quarter bounds and the captions that report windows and print layouts put
// above a report to say which filter values were used.
//
// Every user-visible word passes through _(), the Estonian text being the key.
// The functions that take "today" as an argument exist so that the date rules
// can be checked against fixed days; the others use the current date.

// --- relative dates -----------------------------------------------------

namespace zq::ledger {

// The keyword numbers. They are stored in report parameter sets and index the
// keyword table, so they never change.
enum TRelativeDateKeyword : std::int32_t {
    rdkNone = 0,
    rdkHomme = 1,
    rdkTana = 2,
    rdkEile = 3,
    rdkEile1 = 4,
    rdkNadalaAlgus = 5,
    rdkNadalaLopp = 6,
    rdkEelmNadalaAlgus = 7,
    rdkEelmNadalaLopp = 8,
    rdkEelm1NadalaAlgus = 9,
    rdkEelm1NadalaLopp = 10,
    rdkKuuAlgus = 11,
    rdkKuuLopp = 12,
    rdkEelmKuuAlgus = 13,
    rdkEelmKuuLopp = 14,
    rdkEelm1KuuAlgus = 15,
    rdkEelm1KuuLopp = 16,
    rdkAastaAlgus = 17,
    rdkAastaLopp = 18,
    rdkEelmAastaAlgus = 19,
    rdkEelmAastaLopp = 20,
    rdkEelm1AastaAlgus = 21,
    rdkEelm1AastaLopp = 22,
    rdkKvartaliAlgus = 23,
    rdkKvartaliLopp = 24,
    rdkEelmKvartaliAlgus = 25,
    rdkEelmKvartaliLopp = 26,
    rdkEelm1KvartaliAlgus = 27,
    rdkEelm1KvartaliLopp = 28,
};
inline constexpr int RelativeDateKeywordCount = 29;

// A keyword and a day offset; Keyword 0 is no relative date.
struct TRelativeDate {
    std::int32_t Keyword = rdkNone;
    std::int32_t Offset = 0;
    bool operator==(const TRelativeDate&) const = default;
};

// The keyword's text ("TANA", "EELM-1_KUU_ALGUS"); "" for 0 and for numbers
// outside the table.
QString relativeDateKeyword(int keyword);

// The first day of the quarter holding the date (1 January, 1 April, 1 July,
// 1 October) and the last moment of its last day (23:59:59.999).
QDate StartOfQuarter(const QDate& date);
QDateTime EndOfQuarter(const QDate& date);

// Reads a keyword, optionally followed by "+n" or "-n" days. The first "+" is
// looked for, and only when there is none the first "-"; the part after it must
// be a whole number, else the whole text is the keyword. The keyword is then
// compared with the table ignoring case; the text is not trimmed. So "EILE-1"
// is EILE with offset -1, "EELM-1_KUU_ALGUS" is the keyword itself, and a
// keyword that holds "-" takes a "+n" offset but no "-n" one. A text that names
// no keyword gives {0, 0}.
void ParseRelativeDate(TRelativeDate& rel, const QString& text);

// The date of the keyword plus the offset in days; the null date-time for
// keyword 0. The ends of a week, month, quarter or year are their last moment
// (23:59:59.999); "the day before a first day" is that day at midnight. Weeks
// start on Monday; month and year steps keep the day where the month has it.
QDateTime ResolveRelativeDate(const TRelativeDate& rel);
QDateTime ResolveRelativeDate(const TRelativeDate& rel, const QDate& today);

// With asDate the resolved date as short date text; without it the keyword
// followed by "+n" or "-n" ("TANA-2"), nothing for a zero offset. Keyword 0
// gives "" either way.
QString RelativeDateText(const TRelativeDate& rel, bool asDate);
QString RelativeDateText(const TRelativeDate& rel, bool asDate, const QDate& today);

// --- typed dates and date filters -----------------------------------------

// Cleans a typed date or date-range filter: every ".." becomes the range
// operator "^", short month names become month numbers, and then only the
// system date separator, the listSeparators, ASCII digits and the operators
// "<>=^" (and ";" when listSeparators do not hold it) stay.
QString CleanDateFilterText(const QString& text, const QString& listSeparators);

// The finance programs' completion of a typed date or date filter, with the
// date separators the user allows in the preferences (dateSeparators):
// a relative keyword becomes its date (today as given, the current date when
// null); otherwise the text is cleaned as above, each allowed separator
// becomes the system date separator, and each date of the filter is completed
// (digits alone read as ddmm, ddmmyy or ddmmyyyy, a missing year is this year)
// into a full short date. A part that is no date stays as cleaned; the result
// may then not convert, which the caller reports. Never raises.
QString normalizeDateTextWithSeparators(const QString& text, const QString& dateSeparators,
                                        const QDate& today = {});

// Cleans the text with CleanDateFilterText and converts it. A text that is no
// date shows "<text> ei ole sobiv kuupäev" (the text as typed) titled "Viga"
// through the installed UserDialogs and gives false, leaving date unchanged.
bool TryParseDateText(QDate& date, const QString& text, const QString& listSeparators);

// TryParseDateText on an edit's text(); on failure the edit gets the focus.
// Any control with text() and setFocus() will do.
template <class DateEdit> bool ReadDateEdit(QDate& date, DateEdit& edit, const QString& listSeparators) {
    if (TryParseDateText(date, edit.text(), listSeparators))
        return true;
    edit.setFocus();
    return false;
}

// Checks a typed date without showing anything. The trimmed text: a non-empty
// one that is no date gives "<caption>: <text> ei ole sobiv kuupäev" (the text
// untrimmed); an empty one, when required, "<caption> väärtustamine on
// kohustuslik". The error is cleared when the value is good.
bool ValidateDateValue(const QString& text, const QString& caption, QString& error, bool required);
// The same, appending the error to the list.
bool ValidateDateToList(const QString& text, const QString& caption, QStringList& errors, bool required);
template <class Edit>
bool ValidateDateEdit(const Edit& edit, const QString& caption, QStringList& errors, bool required) {
    return ValidateDateToList(edit.text(), caption, errors, required);
}

// --- captions -------------------------------------------------------------

// "<title>: <from> kuni <to>" from the trimmed bounds: without "from" the text
// reads "<title>:  kuni <to>" (two blanks), without "to" "<title>: <from>".
// Without both it is "<title>: kõik" with allWhenEmpty, else "".
QString MakeRangeCaptionEx(const QString& title, const QString& from, const QString& to, bool allWhenEmpty);
QString MakeRangeCaption(const QString& title, const QString& from, const QString& to);
QString MakeRangeCaptionAll(const QString& title, const QString& from, const QString& to);

// "<title>: <value>" with the value trimmed; an empty value as above.
QString MakeValueCaptionEx(const QString& title, const QString& value, bool allWhenEmpty);
QString MakeValueCaption(const QString& title, const QString& value);
QString MakeValueCaptionAll(const QString& title, const QString& value);

// Captions of a report query's parameters, read as text (dates as short
// dates, a null value as ""). When a parameter is missing or its value cannot
// be read as text the caption is "<title> VIGA ALGANDMETES"; nothing raises.
QString ParamValueCaptionEx(const zq::db::QueryDataSet& query, const QString& title, const QString& paramName,
                            bool allWhenEmpty);
QString ParamValueCaptionEx(zq::db::Query& query, const QString& title, const QString& paramName,
                            bool allWhenEmpty);
QString paramRangeCaptionEx(const zq::db::QueryDataSet& query, const QString& title, const QString& fromParam,
                            const QString& toParam, bool allWhenEmpty);
QString paramRangeCaptionEx(zq::db::Query& query, const QString& title, const QString& fromParam,
                            const QString& toParam, bool allWhenEmpty);
template <class QueryT>
QString ParamValueCaption(QueryT& query, const QString& title, const QString& paramName) {
    return ParamValueCaptionEx(query, title, paramName, false);
}

// Setters of window labels (anything with setText) and print-layout labels
// (anything with setCaption), so that this library needs no widgets.
template <class Label, class QueryT>
void SetLabelParamRangeEx(Label& label, QueryT& query, const QString& title, const QString& fromParam,
                          const QString& toParam, bool allWhenEmpty) {
    label.setText(paramRangeCaptionEx(query, title, fromParam, toParam, allWhenEmpty));
}
template <class Label, class QueryT>
void SetLabelParamRangeAll(Label& label, QueryT& query, const QString& title, const QString& fromParam,
                           const QString& toParam) {
    SetLabelParamRangeEx(label, query, title, fromParam, toParam, true);
}
template <class Label, class QueryT>
void SetLabelParamRange(Label& label, QueryT& query, const QString& title, const QString& fromParam,
                        const QString& toParam) {
    SetLabelParamRangeEx(label, query, title, fromParam, toParam, false);
}
template <class Label, class QueryT>
void SetLabelParamValueAll(Label& label, QueryT& query, const QString& title, const QString& paramName) {
    label.setText(ParamValueCaptionEx(query, title, paramName, true));
}
template <class Label, class QueryT>
void SetLabelParamValue(Label& label, QueryT& query, const QString& title, const QString& paramName) {
    label.setText(ParamValueCaptionEx(query, title, paramName, false));
}
template <class Label, class QueryT>
void SetQRLabelParamValueAll(Label& label, QueryT& query, const QString& title, const QString& paramName) {
    label.setCaption(ParamValueCaptionEx(query, title, paramName, true));
}
template <class Label, class QueryT>
void SetQRLabelParamValue(Label& label, QueryT& query, const QString& title, const QString& paramName) {
    label.setCaption(ParamValueCaptionEx(query, title, paramName, false));
}
template <class Label, class QueryT>
void SetQRLabelParamRangeAll(Label& label, QueryT& query, const QString& title, const QString& fromParam,
                             const QString& toParam) {
    label.setCaption(paramRangeCaptionEx(query, title, fromParam, toParam, true));
}
template <class Label, class QueryT>
void SetQRLabelParamRange(Label& label, QueryT& query, const QString& title, const QString& fromParam,
                          const QString& toParam) {
    label.setCaption(paramRangeCaptionEx(query, title, fromParam, toParam, false));
}
template <class Label> void SetQRLabelValueAll(Label& label, const QString& title, const QString& value) {
    label.setCaption(MakeValueCaptionAll(title, value));
}
template <class Label> void SetQRLabelValue(Label& label, const QString& title, const QString& value) {
    label.setCaption(MakeValueCaption(title, value));
}
template <class Label>
void SetQRLabelRangeAll(Label& label, const QString& title, const QString& from, const QString& to) {
    label.setCaption(MakeRangeCaptionAll(title, from, to));
}
template <class Label>
void SetQRLabelRange(Label& label, const QString& title, const QString& from, const QString& to) {
    label.setCaption(MakeRangeCaption(title, from, to));
}
template <class Label> void SetLabelValueAll(Label& label, const QString& title, const QString& value) {
    label.setText(MakeValueCaptionAll(title, value));
}
template <class Label> void SetLabelValue(Label& label, const QString& title, const QString& value) {
    label.setText(MakeValueCaption(title, value));
}
template <class Label>
void SetLabelRangeAll(Label& label, const QString& title, const QString& from, const QString& to) {
    label.setText(MakeRangeCaptionAll(title, from, to));
}
template <class Label>
void SetLabelRange(Label& label, const QString& title, const QString& from, const QString& to) {
    label.setText(MakeRangeCaption(title, from, to));
}

// The date range of the item history reports (null dates are absent):
// "alates <from>", "kuni <to>", "<from> kuni <to>", or the one date when both
// are the same day; the result gets a leading blank and the title in front
// when the title is not empty. Both absent give "".
QString DateRangeCaption(const QString& title, const QDate& from, const QDate& to);

// One debt-age interval: "Alla <to> päeva" when from <= 0, "<from> kuni <to>
// päeva" when both are positive, "<from> ja enam päeva" when to <= 0.
QString AgingIntervalCaption(int fromDays, int toDays);

// Whether windows use the system's desktop font: true at start, set by the
// preferences window; windows read it when they are created.
bool desktopFontFlag();
void setDesktopFontFlag(bool on);

} // namespace zq::ledger
