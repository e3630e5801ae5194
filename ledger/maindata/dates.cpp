/*
 * Turns relative date keywords, hand-typed dates and report parameter values into dates or caption
 * text. A keyword text is parsed to a number and a day offset, then one of the rule groups
 * computes its date from a given "today" and the offset is added last. A typed filter is tried as
 * a keyword first and otherwise cleaned, split at its operators and completed date by date.
 * Captions read parameters through a small reader function, so both query classes share the same
 * code. Date output follows the current format settings, and apart from the desktop font flag
 * nothing here keeps changing state between calls.
 */
#include "ledger/maindata/dates.h"

#include "core/db/decimal.h"
#include "core/db/query.h"
#include "core/db/querydataset.h"
#include "core/util/error.h"
#include "core/util/format_settings.h"
#include "core/util/text_parse.h"
#include "core/util/translation.h"
#include "core/util/user_dialogs.h"

#include <QTime>
#include <QVariant>

#include <array>
#include <functional>
#include <optional>

using namespace zq::util;

namespace zq::ledger {

namespace {

// Indexed by TRelativeDateKeyword.
const std::array<QString, RelativeDateKeywordCount>& keywordTable() {
    // The position in this list is the keyword number, so the order must follow the enum exactly.
    // One entry too many does not compile, but a missing one compiles and leaves an empty text at
    // the end. Being local, the table is built at the first call rather than at program start.
    static const std::array<QString, RelativeDateKeywordCount> table = {
        QString(),
        QStringLiteral("HOMME"),
        QStringLiteral("TANA"),
        QStringLiteral("EILE"),
        QStringLiteral("EILE-1"),
        QStringLiteral("NADALA_ALGUS"),
        QStringLiteral("NADALA_LOPP"),
        QStringLiteral("EELM_NADALA_ALGUS"),
        QStringLiteral("EELM_NADALA_LOPP"),
        QStringLiteral("EELM-1_NADALA_ALGUS"),
        QStringLiteral("EELM-1_NADALA_LOPP"),
        QStringLiteral("KUU_ALGUS"),
        QStringLiteral("KUU_LOPP"),
        QStringLiteral("EELM_KUU_ALGUS"),
        QStringLiteral("EELM_KUU_LOPP"),
        QStringLiteral("EELM-1_KUU_ALGUS"),
        QStringLiteral("EELM-1_KUU_LOPP"),
        QStringLiteral("AASTA_ALGUS"),
        QStringLiteral("AASTA_LOPP"),
        QStringLiteral("EELM_AASTA_ALGUS"),
        QStringLiteral("EELM_AASTA_LOPP"),
        QStringLiteral("EELM-1_AASTA_ALGUS"),
        QStringLiteral("EELM-1_AASTA_LOPP"),
        QStringLiteral("KVARTALI_ALGUS"),
        QStringLiteral("KVARTALI_LOPP"),
        QStringLiteral("EELM_KVARTALI_ALGUS"),
        QStringLiteral("EELM_KVARTALI_LOPP"),
        QStringLiteral("EELM-1_KVARTALI_ALGUS"),
        QStringLiteral("EELM-1_KVARTALI_LOPP"),
    };
    return table;
}

const QTime& endOfDayTime() {
    static const QTime t(23, 59, 59, 999);
    return t;
}

// Built in local time, like every date-time made here.
QDateTime atMidnight(const QDate& d) {
    return QDateTime(d, QTime(0, 0));
}

QDateTime atEndOfDay(const QDate& d) {
    return QDateTime(d, endOfDayTime());
}

QDate firstOfMonth(const QDate& d) {
    return QDate(d.year(), d.month(), 1);
}

// The month's own length is used, so February gives 28 or 29 by year.
QDate lastOfMonth(const QDate& d) {
    return QDate(d.year(), d.month(), d.daysInMonth());
}

// The format settings are read at each call, so a changed short date format applies at once. An
// invalid date gives an empty text.
QString shortDateText(const QDate& d) {
    return d.toString(getFormatSettings().shortDateFormat);
}

// Weeks: Monday of today's week and the rules that step from it.
std::optional<QDateTime> weekRule(int keyword, const QDate& today) {
    // dayOfWeek() runs from 1 for Monday to 7 for Sunday. A Wednesday steps back 1 - 3 = -2 days,
    // and a Sunday 1 - 7 = -6 days, so Sunday still belongs to the week that began six days
    // earlier.
    const QDate monday = today.addDays(1 - today.dayOfWeek());
    switch (keyword) {
    case rdkNadalaAlgus:
        return atMidnight(monday);
    case rdkNadalaLopp:
        return atEndOfDay(monday.addDays(6));
    case rdkEelmNadalaAlgus:
        return atMidnight(monday.addDays(-7));
    // The ends of earlier weeks are counted back from a Monday and stay at midnight, while the
    // current week's end carries 23:59:59.999.
    case rdkEelmNadalaLopp:
        return atMidnight(monday.addDays(-1));
    case rdkEelm1NadalaAlgus:
        return atMidnight(monday.addDays(-14));
    case rdkEelm1NadalaLopp:
        return atMidnight(monday.addDays(-1).addDays(-7));
    // No value means the keyword belongs to another rule group, and keywordDate then asks the next
    // one.
    default:
        return std::nullopt;
    }
}

// Months and years: the month is found by calendar arithmetic first (a month
// back from 31 March lands in February), then its first or last day taken.
std::optional<QDateTime> monthYearRule(int keyword, const QDate& today) {
    switch (keyword) {
    case rdkKuuAlgus:
        return atMidnight(firstOfMonth(today));
    case rdkKuuLopp:
        return atEndOfDay(lastOfMonth(today));
    case rdkEelmKuuAlgus:
        return atMidnight(firstOfMonth(today.addMonths(-1)));
    case rdkEelmKuuLopp:
        return atEndOfDay(lastOfMonth(today.addMonths(-1)));
    case rdkEelm1KuuAlgus:
        // Two months are taken off in one step. From 30 April this gives 28 or 29 February, and
        // only the month and year of that day matter afterwards.
        return atMidnight(firstOfMonth(today.addMonths(-2)));
    case rdkEelm1KuuLopp:
        return atEndOfDay(lastOfMonth(today.addMonths(-2)));
    case rdkAastaAlgus:
        // Years are set directly by number, so 29 February needs no special care.
        return atMidnight(QDate(today.year(), 1, 1));
    case rdkAastaLopp:
        return atEndOfDay(QDate(today.year(), 12, 31));
    case rdkEelmAastaAlgus:
        return atMidnight(QDate(today.year() - 1, 1, 1));
    case rdkEelmAastaLopp:
        return atEndOfDay(QDate(today.year() - 1, 12, 31));
    case rdkEelm1AastaAlgus:
        return atMidnight(QDate(today.year() - 2, 1, 1));
    case rdkEelm1AastaLopp:
        return atEndOfDay(QDate(today.year() - 2, 12, 31));
    default:
        return std::nullopt;
    }
}

std::optional<QDateTime> quarterRule(int keyword, const QDate& today) {
    // The other quarters are reached from this first day. For 15 August it is 1 July: the previous
    // quarter starts on 1 April and ends on 30 June, the one before starts on 1 January and ends
    // on 31 March. Those two ends are at midnight.
    const QDate start = StartOfQuarter(today);
    switch (keyword) {
    case rdkKvartaliAlgus:
        return atMidnight(start);
    case rdkKvartaliLopp:
        return EndOfQuarter(today);
    case rdkEelmKvartaliAlgus:
        return atMidnight(start.addMonths(-3));
    case rdkEelmKvartaliLopp:
        return atMidnight(start.addDays(-1));
    case rdkEelm1KvartaliAlgus:
        return atMidnight(start.addMonths(-6));
    case rdkEelm1KvartaliLopp:
        return atMidnight(start.addMonths(-3).addDays(-1));
    default:
        return std::nullopt;
    }
}

// Single-day keywords are answered here and the others go through the rule groups in turn. Each
// keyword is known to one group only, so the order of the groups does not affect the result.
QDateTime keywordDate(int keyword, const QDate& today) {
    switch (keyword) {
    case rdkHomme:
        return atMidnight(today.addDays(1));
    case rdkTana:
        return atMidnight(today);
    case rdkEile:
        return atMidnight(today.addDays(-1));
    case rdkEile1:
        return atMidnight(today.addDays(-2));
    default:
        break;
    }
    if (auto d = weekRule(keyword, today))
        return *d;
    if (auto d = monthYearRule(keyword, today))
        return *d;
    if (auto d = quarterRule(keyword, today))
        return *d;
    // A number that no group knows gives a null date-time.
    return {};
}

// The offset after the sign, when the rest of the text is a whole number that
// fits; anything else leaves the whole text as the keyword.
std::optional<int> offsetNumber(const QString& rest) {
    // The text form is checked before converting, so the exception below is left for numbers that
    // look right but do not fit.
    if (rest.isEmpty() || !IsIntegerText(rest))
        return std::nullopt;
    try {
        return TextToInt(rest);
    } catch (const EZQError&) {
        return std::nullopt; // beyond the 32-bit range
    }
}

// A character cannot be both a separator and an operator: ";" counts as an operator only while the
// caller does not use it as a separator. Cleaning and splitting both take their set from here and
// so agree on where a date ends.
QString operatorSet(const QString& listSeparators) {
    QString ops = QStringLiteral("<>=^");
    if (!listSeparators.contains(u';'))
        ops += u';';
    return ops;
}

// QChar::isDigit() would also accept the digits of other scripts, which the date completion does
// not expect.
bool isAsciiDigit(QChar c) {
    return c >= u'0' && c <= u'9';
}

// One date of a filter: digits alone are day and month, optionally followed by
// the year; a text that then reads as a date is written as a full short date.
QString completeOneDate(const QString& part) {
    // Operators at the start, at the end or side by side produce empty parts, which must stay
    // empty.
    if (part.isEmpty())
        return part;
    const QChar sep = getFormatSettings().dateSeparator;
    QString t = part;
    bool digitsOnly = true;
    for (QChar c : t)
        digitsOnly = digitsOnly && isAsciiDigit(c);
    // Only the lengths of ddmm, ddmmyy and ddmmyyyy are split. With "." as separator "0503"
    // becomes "05.03" and "050324" becomes "05.03.24"; five digits go to the parser unsplit.
    if (digitsOnly && (t.size() == 4 || t.size() == 6 || t.size() == 8))
        t = t.left(2) + sep + t.mid(2, 2) + (t.size() > 4 ? sep + t.mid(4) : QString());
    if (const auto d = zq::util::TryParseDateText(t))
        return shortDateText(*d);
    // The part is returned as it came in, without the separators inserted above, so a failed
    // completion does not alter what the user typed.
    return part;
}

// An empty text and no value mean different things to the caption code: empty is a filter left
// blank, no value is a parameter that cannot be shown and leads to the bad data caption.
std::optional<QString> variantText(const QVariant& v) {
    if (!v.isValid() || v.isNull())
        return QString();
    switch (v.typeId()) {
    case QMetaType::QDate:
        return shortDateText(v.toDate());
    case QMetaType::QDateTime: {
        const QDateTime dt = v.toDateTime();
        QString s = shortDateText(dt.date());
        // The time is shown only when it is not midnight, so a plain day held as a date-time reads
        // like a date. Milliseconds are dropped: an end of day shows as 23:59:59.
        if (dt.time() != QTime(0, 0))
            s += u' ' + dt.time().toString(QStringLiteral("hh:mm:ss"));
        return s;
    }
    case QMetaType::Double:
        // Fifteen significant digits hide binary rounding, so 0.1 + 0.2 reads as 0.3 and not
        // 0.30000000000000004. The number is written with "." first and then gets the configured
        // separator.
        return QString::number(v.toDouble(), 'g', 15).replace(u'.', getFormatSettings().decimalSeparator);
    default:
        break;
    }
    // The decimal type is registered at run time and has no constant for the switch, so its id is
    // compared here.
    if (v.userType() == qMetaTypeId<zq::Decimal>())
        return v.value<zq::Decimal>().toString(getFormatSettings().decimalSeparator);
    if (v.typeId() == QMetaType::QVariantList || v.typeId() == QMetaType::QVariantMap ||
        !v.canConvert<QString>())
        return std::nullopt;
    return v.toString();
}

// Reads a parameter as text: nullopt when the query has no such parameter
// or its value has no text form.
using ParamReader = std::function<std::optional<QString>(const QString& name)>;

// The reader holds a reference to the query and must not outlive it; the callers here use it
// within one expression.
ParamReader dataSetReader(const zq::db::QueryDataSet& query) {
    return [&query](const QString& name) -> std::optional<QString> {
        // The asked name is put in upper case before the look-up, so callers may write it in any
        // case. The test comes first so that a missing parameter is told apart from a null one.
        if (!query.paramNames().contains(name.toUpper()))
            return std::nullopt;
        return variantText(query.param(name));
    };
}

ParamReader queryReader(zq::db::Query& query) {
    return [&query](const QString& name) -> std::optional<QString> {
        if (!query.hasParam(name))
            return std::nullopt;
        return variantText(query.param(name));
    };
}

// There is no colon after the title here, unlike in a caption that carries a value.
QString badDataCaption(const QString& title) {
    return title + u' ' + _("VIGA ALGANDMETES");
}

// The caption setters run while a report is being built: whatever goes wrong
// with the parameters shows in the caption and does not stop the report.
QString captionOfParam(const ParamReader& read, const QString& title, const QString& name, bool all) {
    try {
        const std::optional<QString> value = read(name);
        return value ? MakeValueCaptionEx(title, *value, all) : badDataCaption(title);
    } catch (...) {
        return badDataCaption(title);
    }
}

QString captionOfParamRange(const ParamReader& read, const QString& title, const QString& fromName,
                            const QString& toName, bool all) {
    try {
        // Both bounds are read before anything is written. If either cannot be read the whole
        // caption becomes the bad data text, so a range is not shown with one bound silently left
        // out.
        const std::optional<QString> from = read(fromName);
        const std::optional<QString> to = read(toName);
        return from && to ? MakeRangeCaptionEx(title, *from, *to, all) : badDataCaption(title);
    } catch (...) {
        return badDataCaption(title);
    }
}

// Fills the "%d" placeholders of a translated format from left to right.
QString formatDays(const QString& format, std::initializer_list<int> values) {
    // The format is walked once and the numbers go to a separate output, so inserted text is not
    // searched again. A translation with fewer placeholders drops the surplus values, and one with
    // more keeps the extra "%d" as plain text.
    QString out;
    auto value = values.begin();
    qsizetype from = 0;
    for (;;) {
        const qsizetype at = format.indexOf(QStringLiteral("%d"), from);
        if (at < 0 || value == values.end())
            break;
        out += QStringView(format).mid(from, at - from);
        out += QString::number(*value++);
        from = at + 2;
    }
    out += QStringView(format).mid(from);
    return out;
}

// One flag for the whole program; nothing here saves it between runs.
bool g_desktopFont = true;

} // namespace

// --- relative dates -----------------------------------------------------

QString relativeDateKeyword(int keyword) {
    // The range test protects the array access, since keyword numbers can come from stored
    // parameter sets.
    if (keyword < 0 || keyword >= RelativeDateKeywordCount)
        return {};
    return keywordTable()[size_t(keyword)];
}

QDate StartOfQuarter(const QDate& date) {
    // The integer division must come before the multiplication. For August (8 - 1) / 3 is 2, and 2
    // * 3 + 1 gives 7, so 1 July; December gives 3 * 3 + 1 = 10.
    return QDate(date.year(), (date.month() - 1) / 3 * 3 + 1, 1);
}

QDateTime EndOfQuarter(const QDate& date) {
    // The same arithmetic with + 3 gives the quarter's last month: August leads to 9, and the last
    // day of September is then taken.
    const QDate lastMonth(date.year(), (date.month() - 1) / 3 * 3 + 3, 1);
    return atEndOfDay(lastOfMonth(lastMonth));
}

void ParseRelativeDate(TRelativeDate& rel, const QString& text) {
    // The caller's old values are cleared first, so a text without a known keyword cannot leave a
    // previous result standing.
    rel = TRelativeDate();
    QString keyword = text;
    int sign = 1;
    // "+" is searched first so that keywords holding "-" can take an offset: "EELM-1_KUU_ALGUS+3"
    // splits at the "+" into that keyword and 3. Searching "-" first would cut it after "EELM".
    qsizetype at = text.indexOf(u'+');
    if (at < 0) {
        at = text.indexOf(u'-');
        sign = -1;
    }
    if (at >= 0) {
        // The text is split only when a number follows the sign. In "EELM-1_KUU_ALGUS" the rest is
        // "1_KUU_ALGUS", which is no number, so the whole text is looked up.
        if (const std::optional<int> n = offsetNumber(text.mid(at + 1))) {
            rel.Offset = *n * sign;
            keyword = text.left(at);
        }
    }
    const auto& table = keywordTable();
    for (int i = 0; i < RelativeDateKeywordCount; ++i) {
        // An empty keyword, as left by "+5" or an empty text, matches the empty entry at 0 and
        // counts as no keyword. "EILE-1" arrives here already split as "EILE", so it yields number
        // 3 with offset -1 and resolves to the same day as number 4.
        if (QString::compare(keyword, table[size_t(i)], Qt::CaseInsensitive) == 0) {
            rel.Keyword = i;
            break;
        }
    }
    // An offset without a keyword is no relative date: nothing may write it
    // back as "+n" later.
    if (rel.Keyword == rdkNone)
        rel.Offset = 0;
}

QDateTime ResolveRelativeDate(const TRelativeDate& rel) {
    return ResolveRelativeDate(rel, QDate::currentDate());
}

QDateTime ResolveRelativeDate(const TRelativeDate& rel, const QDate& today) {
    // Numbers outside the enum are refused along with 0, because the fields are plain integers
    // that may hold anything. A null date-time is the answer, not an error.
    if (rel.Keyword <= rdkNone || rel.Keyword >= RelativeDateKeywordCount || !today.isValid())
        return {};
    // The offset is added after the keyword is resolved and keeps the time of day. On 15 March
    // "KUU_LOPP+3" goes to 31 March 23:59:59.999 and then to 3 April at the same time.
    return keywordDate(rel.Keyword, today).addDays(rel.Offset);
}

QString RelativeDateText(const TRelativeDate& rel, bool asDate) {
    return RelativeDateText(rel, asDate, QDate::currentDate());
}

QString RelativeDateText(const TRelativeDate& rel, bool asDate, const QDate& today) {
    // An empty keyword covers both 0 and numbers outside the table, so no separate range test is
    // needed.
    const QString keyword = relativeDateKeyword(rel.Keyword);
    if (keyword.isEmpty())
        return {};
    if (asDate)
        return shortDateText(ResolveRelativeDate(rel, today).date());
    if (rel.Offset > 0)
        return keyword + u'+' + QString::number(rel.Offset);
    // The minus sign comes with the number itself; only the plus has to be written by hand.
    // ParseRelativeDate reads both forms back.
    if (rel.Offset < 0)
        return keyword + QString::number(rel.Offset);
    return keyword;
}

// --- typed dates and date filters -----------------------------------------

QString CleanDateFilterText(const QString& text, const QString& listSeparators) {
    const QString ops = operatorSet(listSeparators);
    QString s = text;
    // The order matters. ".." must become one character before single dots are judged, so that
    // with "." as separator "01.03..05.03" turns into "01.03^05.03". Month names must be replaced
    // before the filter below drops all letters.
    s.replace(QStringLiteral(".."), QStringLiteral("^"));
    s = ReplaceMonthNames(s);
    const QChar dateSep = getFormatSettings().dateSeparator;
    QString out;
    out.reserve(s.size());
    for (QChar c : s)
        if (c == dateSep || listSeparators.contains(c) || isAsciiDigit(c) || ops.contains(c))
            out += c;
    return out;
}

QString normalizeDateTextWithSeparators(const QString& text, const QString& dateSeparators,
                                        const QDate& today) {
    const QString t = text.trimmed();
    if (t.isEmpty())
        return t;
    // Keywords are tried on the uncleaned text, since cleaning would remove their letters. The
    // given day is used only in this branch; the completion of typed dates does not receive it.
    TRelativeDate rel;
    ParseRelativeDate(rel, t);
    if (rel.Keyword != rdkNone)
        return RelativeDateText(rel, true, today.isValid() ? today : QDate::currentDate());

    const QChar dateSep = getFormatSettings().dateSeparator;
    QString cleaned = CleanDateFilterText(t, dateSeparators);
    // Unifying the separators comes before the split, because the completion and the parser expect
    // the system's separator.
    for (QChar& c : cleaned)
        if (dateSeparators.contains(c))
            c = dateSep;
    // Complete every date between the operators one by one.
    const QString ops = operatorSet(dateSeparators);
    QString out, part;
    for (QChar c : cleaned) {
        if (ops.contains(c)) {
            // Each operator closes the part before it and is copied unchanged. With dd.mm.yyyy as
            // short format, "01032024^05032024" becomes "01.03.2024^05.03.2024".
            out += completeOneDate(part) + c;
            part.clear();
        } else {
            part += c;
        }
    }
    // No operator follows the last part, so it is completed here; a text with a single date is
    // handled entirely by this line.
    return out + completeOneDate(part);
}

bool TryParseDateText(QDate& date, const QString& text, const QString& listSeparators) {
    // The namespace must be written out: the unqualified name would find the function being
    // defined, which takes three arguments, and not the parser.
    if (const auto d = zq::util::TryParseDateText(CleanDateFilterText(text, listSeparators))) {
        date = *d;
        return true;
    }
    getUserDialogs().ShowMessage(MessageKind::Error, FormatMessage(_("%s ei ole sobiv kuupäev"), {text}),
                                 _("Viga"));
    return false;
}

bool ValidateDateValue(const QString& text, const QString& caption, QString& error, bool required) {
    error.clear();
    const QString t = text.trimmed();
    if (!t.isEmpty()) {
        // The text is tested as typed apart from the trimming. It does not pass through
        // CleanDateFilterText, so stray characters are not removed before the test as they are in
        // TryParseDateText.
        if (IsDateText(t))
            return true;
        error = caption + QStringLiteral(": ") + FormatMessage(_("%s ei ole sobiv kuupäev"), {text});
        return false;
    }
    if (!required)
        return true;
    error = FormatMessage(_("%s väärtustamine on kohustuslik"), {caption});
    return false;
}

bool ValidateDateToList(const QString& text, const QString& caption, QStringList& errors, bool required) {
    // The message goes through a local text so that the list grows only on failure and keeps the
    // errors of earlier checks.
    QString error;
    if (ValidateDateValue(text, caption, error, required))
        return true;
    errors.append(error);
    return false;
}

// --- captions -------------------------------------------------------------

QString MakeRangeCaptionEx(const QString& title, const QString& from, const QString& to, bool allWhenEmpty) {
    const QString f = from.trimmed();
    const QString t = to.trimmed();
    QString out = title + QStringLiteral(": ");
    // Bounds made only of blanks count as empty because they were trimmed above. The title is
    // dropped too when the caller does not want the "all" wording.
    if (f.isEmpty() && t.isEmpty())
        return allWhenEmpty ? out + _("kõik") : QString();
    out += f;
    if (!t.isEmpty())
        out += u' ' + _("kuni") + u' ' + t;
    return out;
}

QString MakeRangeCaption(const QString& title, const QString& from, const QString& to) {
    return MakeRangeCaptionEx(title, from, to, false);
}

QString MakeRangeCaptionAll(const QString& title, const QString& from, const QString& to) {
    return MakeRangeCaptionEx(title, from, to, true);
}

QString MakeValueCaptionEx(const QString& title, const QString& value, bool allWhenEmpty) {
    const QString v = value.trimmed();
    if (v.isEmpty())
        return allWhenEmpty ? title + QStringLiteral(": ") + _("kõik") : QString();
    return title + QStringLiteral(": ") + v;
}

QString MakeValueCaption(const QString& title, const QString& value) {
    return MakeValueCaptionEx(title, value, false);
}

QString MakeValueCaptionAll(const QString& title, const QString& value) {
    return MakeValueCaptionEx(title, value, true);
}

QString ParamValueCaptionEx(const zq::db::QueryDataSet& query, const QString& title, const QString& paramName,
                            bool allWhenEmpty) {
    // The reader is the only part that differs between the two query classes; the wording and the
    // error handling are shared.
    return captionOfParam(dataSetReader(query), title, paramName, allWhenEmpty);
}

QString ParamValueCaptionEx(zq::db::Query& query, const QString& title, const QString& paramName,
                            bool allWhenEmpty) {
    return captionOfParam(queryReader(query), title, paramName, allWhenEmpty);
}

QString paramRangeCaptionEx(const zq::db::QueryDataSet& query, const QString& title, const QString& fromParam,
                            const QString& toParam, bool allWhenEmpty) {
    return captionOfParamRange(dataSetReader(query), title, fromParam, toParam, allWhenEmpty);
}

QString paramRangeCaptionEx(zq::db::Query& query, const QString& title, const QString& fromParam,
                            const QString& toParam, bool allWhenEmpty) {
    return captionOfParamRange(queryReader(query), title, fromParam, toParam, allWhenEmpty);
}

QString DateRangeCaption(const QString& title, const QDate& from, const QDate& to) {
    QString range;
    // Equal days collapse to one date, so a report for a single day does not read as a range.
    if (from.isValid() && to.isValid())
        range = from == to ? shortDateText(from)
                           : shortDateText(from) + u' ' + _("kuni") + u' ' + shortDateText(to);
    else if (from.isValid())
        range = _("alates") + u' ' + shortDateText(from);
    else if (to.isValid())
        range = _("kuni") + u' ' + shortDateText(to);
    // With neither bound the title is left out as well, so the label stays blank.
    if (range.isEmpty())
        return range;
    // The blank is put in front even when the title is empty.
    range = u' ' + range;
    return title.isEmpty() ? range : title + range;
}

QString AgingIntervalCaption(int fromDays, int toDays) {
    // This test comes first, so an interval without a positive start reads as "under" whatever its
    // end is. (0, 30) gives "Alla 30 päeva", (30, 60) gives "30 kuni 60 päeva" and (90, 0) gives
    // "90 ja enam päeva".
    if (fromDays <= 0)
        return formatDays(_("Alla %d päeva"), {toDays});
    if (toDays > 0)
        return formatDays(_("%d kuni %d päeva"), {fromDays, toDays});
    return formatDays(_("%d ja enam päeva"), {fromDays});
}

bool desktopFontFlag() {
    return g_desktopFont;
}

void setDesktopFontFlag(bool on) {
    g_desktopFont = on;
}

} // namespace zq::ledger
