/*
 * Reads numbers, dates, times, lists and partner names as users type them, and holds the format
 * settings used for it. Number and date readers first normalise the text and then check it
 * strictly; the inner parsers return an optional, which the public functions pass on or turn into
 * a bool or an EZQError. Settings() is one object shared by the whole process, so
 * setFormatSettings changes what later calls accept. Legal forms come from a table prepared on
 * first use and are tried at the end of a name, then at its front.
 */
#include "core/util/text_parse.h"

#include "core/util/error.h"
#include "core/util/translation.h"
#include "core/util/user_dialogs.h"

#include <QLocale>
#include <QRegularExpression>

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace zq::util {

namespace {

// A function-local static is built on first use, so it is ready even when another file's static
// initialisation asks for it.
FormatSettings& Settings() {
    static FormatSettings settings;
    return settings;
}

// Includes the no-break space and the narrow no-break space, which formatted numbers often carry
// between digit groups.
bool isBlankLike(QChar c) {
    return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n' || c == QChar(0x00A0) || c == QChar(0x202F);
}

bool isApostrophe(QChar c) {
    return c == u'\'' || c == QChar(0x2019);
}

// Drops what users type between digits: blanks of every kind, apostrophes and,
// when asked, the thousand separator.
QString stripNumberNoise(const QString& text, bool dropThousandSeparator) {
    const QChar thousand = Settings().thousandSeparator;
    QString out;
    out.reserve(text.size());
    // Noise is dropped wherever it stands, not only between digits: " 1 234 " becomes "1234".
    for (QChar c : text) {
        if (isBlankLike(c) || isApostrophe(c))
            continue;
        if (dropThousandSeparator && c == thousand)
            continue;
        out.append(c);
    }
    return out;
}

bool isAsciiDigits(QStringView s) {
    if (s.isEmpty())
        return false;
    for (QChar c : s)
        if (c < u'0' || c > u'9')
            return false;
    return true;
}

std::optional<double> parseFloat(const QString& text) {
    const QChar thousand = Settings().thousandSeparator;
    // A comma or point is kept even when it is the thousand separator, because either may be the
    // decimal sign. "1,234" therefore reads as 1.234, and "1.234,56" is refused because it ends up
    // with two points.
    const bool dropThousand = thousand != u',' && thousand != u'.';
    QString s = stripNumberNoise(text, dropThousand);
    s.replace(u',', u'.');
    // "5." and ".5" pass, a lone "." does not.
    static const QRegularExpression re(
        QRegularExpression::anchoredPattern(QStringLiteral("[+-]?(\\d+\\.?\\d*|\\.\\d+)([eE][+-]?\\d+)?")));
    if (!re.match(s).hasMatch())
        return std::nullopt;
    bool ok = false;
    const double v = QLocale::c().toDouble(s, &ok);
    // A number too large for a double, such as 1e999, is refused instead of becoming infinity.
    if (!ok || !std::isfinite(v))
        return std::nullopt;
    return v;
}

// Any of the typed separators becomes sep.
QString normalizeSeparators(QString text, QChar sep) {
    // With "." as sep, "1/5-2024" becomes "1.5.2024", so users may mix separators freely.
    for (QChar& c : text)
        if (c == u'.' || c == u':' || c == u'/' || c == u',' || c == u'-')
            c = sep;
    return text;
}

// The order of day, month and year in the short date format, as indexes
// 0 = day, 1 = month, 2 = year.
std::array<int, 3> dateFieldOrder() {
    // Sorting the fields by their first letter's position gives the order: "dd.MM.yyyy" has 0, 3
    // and 6 and gives {0, 1, 2}; "yyyy-MM-dd" gives {2, 1, 0}. The search minds letter case, so a
    // small "m" is not the month.
    const QString& f = Settings().shortDateFormat;
    std::array<std::pair<qsizetype, int>, 3> pos = {
        {{f.indexOf(u'd'), 0}, {f.indexOf(u'M'), 1}, {f.indexOf(u'y'), 2}}};
    for (auto& p : pos)
        if (p.first < 0)
            p.first = 100 + p.second; // a format without the field: keep d, M, y order
    std::sort(pos.begin(), pos.end());
    return {pos[0].second, pos[1].second, pos[2].second};
}

// digits is the typed length, so "05" is expanded but "0005" stays year 5.
int expandYear(int year, qsizetype digits) {
    if (digits > 2)
        return year;
    // The result lies in the hundred years that start at base. In 2024 with a window of 50, base
    // is 1974: 80 becomes 1980, while 30 first becomes 1930 and is then moved to 2030.
    const int base = QDate::currentDate().year() - Settings().twoDigitYearWindow;
    int full = year + base / 100 * 100;
    if (full < base)
        full += 100;
    return full;
}

std::optional<QDate> parseDateParts(const QStringList& parts) {
    if (parts.size() < 2 || parts.size() > 3)
        return std::nullopt;
    // Indexed like dateFieldOrder(): day, month, year. The current year stands when only two parts
    // were typed.
    int value[3] = {0, 0, QDate::currentDate().year()};
    int filled = 0;
    for (int field : dateFieldOrder()) {
        if (field == 2 && parts.size() == 2)
            continue; // the year left out
        // filled counts the parts used, apart from the field index, so a skipped year uses up no
        // part: under "yyyy-MM-dd" the text "3-5" is the 5th of March.
        const QString& part = parts[filled++];
        // An empty part fails the digit test, so "1..2024" is refused, and the length limit keeps
        // toInt() within range.
        if (!isAsciiDigits(part) || part.size() > (field == 2 ? 4 : 2))
            return std::nullopt;
        value[field] = part.toInt();
        if (field == 2)
            value[field] = expandYear(value[field], part.size());
    }
    // QDate checks the calendar, so the 31st of February ends here.
    const QDate d(value[2], value[1], value[0]);
    if (!d.isValid())
        return std::nullopt;
    return d;
}

// Month names as numbers, blanks as separators, runs of separators as one.
QString prepareMonthNameDate(const QString& text) {
    const QChar sep = Settings().dateSeparator;
    // Names are replaced before the separators are unified, since a short name containing a point
    // might no longer match afterwards. With "May" as the fifth name and "." as separator, "1. May
    // 2024" becomes "1. 5 2024" and, after the loop, "1.5.2024".
    QString s = normalizeSeparators(ReplaceMonthNames(text.trimmed()), sep);
    QString out;
    for (QChar c : s) {
        if (isBlankLike(c))
            c = sep;
        // Drops separators at the start and repeated ones, which would otherwise give empty parts
        // when the date is split.
        if (c == sep && (out.isEmpty() || out.back() == sep))
            continue;
        out.append(c);
    }
    if (out.endsWith(sep))
        out.chop(1);
    return out;
}

[[noreturn]] void throwBadDate(const QString& text) {
    throw EZQError(FormatMessage(_("'%s' ei ole sobiv %s"), {text, _("kuupäeva formaat")}));
}

} // namespace

// The reference is to the shared object, so it shows later setFormatSettings calls too.
const FormatSettings& getFormatSettings() {
    return Settings();
}

void setFormatSettings(const FormatSettings& settings) {
    Settings() = settings;
}

// Fills each "%s" in turn. Inserted texts are not searched again, surplus arguments are ignored,
// and a placeholder without an argument stays: "%s-%s" with one argument "a" gives "a-%s".
QString FormatMessage(const QString& format, std::initializer_list<QString> args) {
    QString out;
    auto arg = args.begin();
    qsizetype from = 0;
    for (;;) {
        const qsizetype at = format.indexOf(QStringLiteral("%s"), from);
        if (at < 0 || arg == args.end())
            break;
        out += QStringView(format).mid(from, at - from);
        out += *arg++;
        from = at + 2;
    }
    out += QStringView(format).mid(from);
    return out;
}

int TextToInt(const QString& text) {
    const QString s = stripNumberNoise(text, true);
    // Text that is blank, or holds nothing but noise, counts as 0 rather than as an error.
    if (s.isEmpty())
        return 0;
    static const QRegularExpression re(QRegularExpression::anchoredPattern(QStringLiteral("[+-]?[0-9]+")));
    bool ok = false;
    // ok stays false when the pattern fails and also when the value does not fit an int, such as
    // 3000000000, so one test covers both.
    const int v = re.match(s).hasMatch() ? s.toInt(&ok) : 0;
    if (!ok)
        throw EZQError(_("Sobimatu väärtus täisarvule:") + u' ' + text);
    return v;
}

// Accepts digits only: "-5" gives false although TextToInt reads it. Blank text gives true, and
// the range is not checked.
bool IsIntegerText(const QString& text) {
    QString s = stripNumberNoise(text, true);
    if (s.isEmpty())
        return true;
    return isAsciiDigits(s);
}

double TextToFloat(const QString& text) {
    // Tested first because parseFloat refuses an empty text.
    if (stripNumberNoise(text, false).isEmpty())
        return 0.0;
    const std::optional<double> v = parseFloat(text);
    if (!v)
        throw EZQError(_("Sobimatu väärtus float arvule:") + u' ' + text);
    return *v;
}

// Unlike TextToFloat, which reads blank text as 0, this answers false for it.
bool IsFloatText(const QString& text) {
    return !text.trimmed().isEmpty() && parseFloat(text).has_value();
}

std::optional<QDate> TryParseDateText(const QString& text) {
    const QChar sep = Settings().dateSeparator;
    // Only the outer blanks go: "1. 5.2024" is refused because " 5" is not all digits.
    // ParseDateWithMonthNames accepts it.
    const QString s = normalizeSeparators(text.trimmed(), sep);
    return parseDateParts(s.split(sep));
}

std::optional<QTime> tryParseTimeText(const QString& text) {
    const QChar sep = Settings().timeSeparator;
    const QStringList parts = normalizeSeparators(text.trimmed(), sep).split(sep);
    // A lone hour is refused here; NormalizeTimeText can complete it first.
    if (parts.size() < 2 || parts.size() > 3)
        return std::nullopt;
    // Seconds that were not typed stay 0, so "9:5" is 09:05:00.
    int v[3] = {0, 0, 0};
    for (qsizetype i = 0; i < parts.size(); ++i) {
        if (!isAsciiDigits(parts[i]) || parts[i].size() > 2)
            return std::nullopt;
        v[i] = parts[i].toInt();
    }
    const QTime t(v[0], v[1], v[2]);
    if (!t.isValid())
        return std::nullopt;
    return t;
}

std::optional<QDateTime> tryParseDateTimeText(const QString& text) {
    // Blanks separate the date from the time, so neither may contain one; a third piece is
    // refused.
    static const QRegularExpression blanks(QStringLiteral("[ \\t\\x{00A0}]+"));
    const QStringList parts = text.trimmed().split(blanks, Qt::SkipEmptyParts);
    if (parts.isEmpty() || parts.size() > 2)
        return std::nullopt;
    const std::optional<QDate> d = TryParseDateText(parts[0]);
    if (!d)
        return std::nullopt;
    // A date without a time means midnight.
    QTime t(0, 0);
    if (parts.size() == 2) {
        const std::optional<QTime> pt = tryParseTimeText(parts[1]);
        if (!pt)
            return std::nullopt;
        t = *pt;
    }
    return QDateTime(*d, t);
}

bool IsDateText(const QString& text) {
    return TryParseDateText(text).has_value();
}
bool IsTimeText(const QString& text) {
    return tryParseTimeText(text).has_value();
}
bool IsDateTimeText(const QString& text) {
    return tryParseDateTimeText(text).has_value();
}

QDate ParseDateText(const QString& text) {
    // Blank text gives a null QDate without an error, so callers must be ready for an invalid
    // date. IsDateText is false for the same text.
    if (text.trimmed().isEmpty())
        return QDate();
    const std::optional<QDate> d = TryParseDateText(text);
    if (!d)
        throwBadDate(text);
    return *d;
}

QDate ParseDateWithMonthNames(const QString& text) {
    if (text.trimmed().isEmpty())
        return QDate();
    const QChar sep = Settings().dateSeparator;
    // Blanks have become separators by now, so dates typed with spaces, such as "1 5 2024", are
    // read too.
    const std::optional<QDate> d = parseDateParts(prepareMonthNameDate(text).split(sep));
    if (!d)
        throwBadDate(text);
    return *d;
}

QString ReplaceMonthNames(const QString& text) {
    QString out = text;
    const QStringList& names = Settings().shortMonthNames;
    for (qsizetype m = 0; m < names.size() && m < 12; ++m) {
        if (names[m].isEmpty())
            continue;
        // Only the first occurrence of each name is replaced, in any letter case. The entry's
        // place in the list gives the month number, so "may" in fifth place becomes "5".
        const qsizetype at = out.indexOf(names[m], 0, Qt::CaseInsensitive);
        if (at >= 0)
            out.replace(at, names[m].size(), QString::number(m + 1));
    }
    return out;
}

QString NormalizeTimeText(const QString& text) {
    const QChar sep = Settings().timeSeparator;
    QString out = normalizeSeparators(text, sep);
    // Only bare digits get minutes: with ":" as separator "9" becomes "9:00", while "9.30" becomes
    // "9:30". Nothing is trimmed or checked here; that is left to tryParseTimeText.
    if (isAsciiDigits(out))
        out += sep + QStringLiteral("00");
    return out;
}

void SplitToStrings(const QString& text, QStringList& list, const QString& delimiters, bool upperCase,
                    int startPos) {
    list.clear();
    QString part;
    // Empty parts are dropped, so "a;;b" gives "a" and "b". Parts are not trimmed.
    auto flush = [&] {
        if (!part.isEmpty())
            list.append(upperCase ? part.toUpper() : part);
        part.clear();
    };
    // startPos counts from 1, and smaller values mean the start of the text. With startPos 3,
    // "ab;cd" gives only "cd".
    for (qsizetype i = qMax(startPos, 1) - 1; i < text.size(); ++i) {
        if (delimiters.contains(text[i]))
            flush();
        else
            part.append(text[i]);
    }
    flush();
}

// The types of the last two arguments pick the overload, so pass a real int and a real bool. The
// call below has them the other way round and so reaches the function above, not itself.
void SplitToStrings(const QString& text, QStringList& list, const QString& delimiters, int startPos,
                    bool upperCase) {
    SplitToStrings(text, list, delimiters, upperCase, startPos);
}

// --- legal forms of partner names ---

namespace {

struct LegalForm {
    const char* text; // UTF-8
    int personType;
    // An abbreviation matches as written or in capitals ("Oy", "OY"); a
    // written-out form matches in any letter case ("Osaühing", "osaühing").
    bool abbreviation;
};

// Estonian forms (Commercial Code, Non-profit Associations Act, Foundations
// Act, Commercial Associations Act, Apartment Associations Act) and the
// foreign ones most often seen on Estonian invoices.
constexpr LegalForm kLegalForms[] = {
    {"OÜ", itJuriidiline, true},
    {"osaühing", itJuriidiline, false},
    {"AS", itJuriidiline, true},
    {"aktsiaselts", itJuriidiline, false},
    {"TÜ", itJuriidiline, true},
    {"täisühing", itJuriidiline, false},
    {"UÜ", itJuriidiline, true},
    {"usaldusühing", itJuriidiline, false},
    {"MTÜ", itJuriidiline, true},
    {"mittetulundusühing", itJuriidiline, false},
    {"SA", itJuriidiline, true},
    {"sihtasutus", itJuriidiline, false},
    {"tulundusühistu", itJuriidiline, false},
    {"KÜ", itJuriidiline, true},
    {"korteriühistu", itJuriidiline, false},
    {"SE", itJuriidiline, true},
    {"Euroopa äriühing", itJuriidiline, false},
    {"FIE", itFie, true},
    {"füüsilisest isikust ettevõtja", itFie, false},
    // Finland, Sweden, Norway, Denmark
    {"Oy", itJuriidiline, true},
    {"Oyj", itJuriidiline, true},
    {"Ky", itJuriidiline, true},
    {"osakeyhtiö", itJuriidiline, false},
    {"AB", itJuriidiline, true},
    {"HB", itJuriidiline, true},
    {"aktiebolag", itJuriidiline, false},
    {"ASA", itJuriidiline, true},
    {"A/S", itJuriidiline, true},
    {"ApS", itJuriidiline, true},
    // Latvia, Lithuania, Poland
    {"SIA", itJuriidiline, true},
    {"UAB", itJuriidiline, true},
    {"Sp. z o.o.", itJuriidiline, true},
    {"S.A.", itJuriidiline, true},
    // Germany, Austria, Switzerland, the Netherlands, Belgium
    {"GmbH", itJuriidiline, true},
    {"GmbH & Co. KG", itJuriidiline, true},
    {"AG", itJuriidiline, true},
    {"KG", itJuriidiline, true},
    {"B.V.", itJuriidiline, true},
    {"BV", itJuriidiline, true},
    {"N.V.", itJuriidiline, true},
    {"NV", itJuriidiline, true},
    // English-speaking countries
    {"Ltd", itJuriidiline, true},
    {"Ltd.", itJuriidiline, true},
    {"Limited", itJuriidiline, false},
    {"LLC", itJuriidiline, true},
    {"LLP", itJuriidiline, true},
    {"PLC", itJuriidiline, true},
    {"Inc", itJuriidiline, true},
    {"Inc.", itJuriidiline, true},
    {"Corp.", itJuriidiline, true},
    // France, Spain, Italy
    {"SARL", itJuriidiline, true},
    {"SAS", itJuriidiline, true},
    {"S.L.", itJuriidiline, true},
    {"SRL", itJuriidiline, true},
    {"S.r.l.", itJuriidiline, true},
    {"S.p.A.", itJuriidiline, true},
    // Russia and the CIS, in Latin and Cyrillic letters
    {"OOO", itJuriidiline, true},
    {"ООО", itJuriidiline, true},
    {"AO", itJuriidiline, true},
    {"АО", itJuriidiline, true},
    {"ZAO", itJuriidiline, true},
    {"ЗАО", itJuriidiline, true},
    {"OAO", itJuriidiline, true},
    {"ОАО", itJuriidiline, true},
};

// A table row with its text as a QString, so that lengths count characters and fit positions in a
// name: "OÜ" is 3 bytes in UTF-8 but 2 characters here.
struct PreparedForm {
    QString text;
    int personType;
    bool abbreviation;
};

// Longest first, so that "GmbH & Co. KG" wins over "KG".
const std::vector<PreparedForm>& legalForms() {
    // Built once and not changed afterwards, so the row pointers that findSuffix and findPrefix
    // return stay valid.
    static const std::vector<PreparedForm> forms = [] {
        std::vector<PreparedForm> v;
        for (const LegalForm& f : kLegalForms)
            v.push_back({QString::fromUtf8(f.text), f.personType, f.abbreviation});
        std::stable_sort(v.begin(), v.end(), [](const PreparedForm& a, const PreparedForm& b) {
            return a.text.size() > b.text.size();
        });
        return v;
    }();
    return forms;
}

// Keeping letter case for abbreviations stops ordinary words from matching: "as" is not "AS", and
// "oy" matches neither "Oy" nor "OY".
bool formMatches(const PreparedForm& form, QStringView candidate) {
    if (!form.abbreviation)
        return candidate.compare(form.text, Qt::CaseInsensitive) == 0;
    return candidate == form.text || candidate == form.text.toUpper();
}

// The core left after cutting a form off: trimmed, without a comma that
// separated it from a trailing form ("Näide, AS").
QString cleanCore(QStringView core) {
    QString s = core.trimmed().toString();
    if (s.endsWith(u','))
        s.chop(1);
    return s.trimmed();
}

const PreparedForm* findSuffix(const QString& name, QString& form, QString& rest) {
    for (const PreparedForm& f : legalForms()) {
        const qsizetype start = name.size() - f.text.size();
        // Leaves room for at least one character of the name and a separator before the form. It
        // also keeps start - 1 inside the string.
        if (start < 2)
            continue;
        // Without a separator the letters belong to a word, so "KLAAS" does not end in the form
        // "AS". In "Näide OÜ" the form starts at 6 and the blank is at 5.
        const QChar before = name[start - 1];
        if (!isBlankLike(before) && before != u',')
            continue;
        if (!formMatches(f, QStringView(name).mid(start)))
            continue;
        const QString core = cleanCore(QStringView(name).left(start));
        // A name such as ", AS" has nothing left once the comma is gone, so it is not split. form
        // and rest are set only for a full match.
        if (core.isEmpty())
            continue;
        // The form is returned as it was typed, not as the table spells it.
        form = name.mid(start);
        rest = core;
        return &f;
    }
    return nullptr;
}

const PreparedForm* findPrefix(const QString& name, QString& form, QString& rest) {
    for (const PreparedForm& f : legalForms()) {
        const qsizetype len = f.text.size();
        // The length is tested first, so that name[len] exists. A form in front must be followed
        // by a blank; a comma does not count here.
        if (name.size() < len + 2 || !isBlankLike(name[len]))
            continue;
        if (!formMatches(f, QStringView(name).left(len)))
            continue;
        const QString core = name.mid(len).trimmed();
        if (core.isEmpty())
            continue;
        form = name.left(len);
        rest = core;
        return &f;
    }
    return nullptr;
}

} // namespace

bool SplitFirNimi(const QString& name, QString& prefix, QString& legalForm, int& personType,
                  QString& coreName) {
    prefix.clear();
    legalForm.clear();
    personType = -1;
    // When no form is found, this trimmed name is the result and personType stays -1.
    coreName = name.trimmed();
    QString rest;
    const PreparedForm* suffix = findSuffix(coreName, legalForm, rest);
    if (suffix)
        coreName = rest;
    // The front is searched in what the suffix left, so a name can lose both: "AS Näide OÜ" gives
    // prefix "AS", legalForm "OÜ" and coreName "Näide".
    const PreparedForm* front = findPrefix(coreName, prefix, rest);
    if (front)
        coreName = rest;
    // When both ends carry a form, the one at the end decides the person type.
    if (suffix)
        personType = suffix->personType;
    else if (front)
        personType = front->personType;
    return suffix || front;
}

// Gives -1 for a name without a known legal form.
int FirNimiIsikuTyyp(const QString& name) {
    QString prefix, legalForm, core;
    int personType = -1;
    SplitFirNimi(name, prefix, legalForm, personType, core);
    return personType;
}

// Checks and reports in one call: a text that is no date, blank text included, is shown to the
// user as an error, and the caller gets false instead of an exception.
bool CheckDateText(const QString& text, const QString& caption) {
    if (IsDateText(text))
        return true;
    // The caption, when given, goes before the text so that the user can tell which field is
    // meant.
    const QString subject = caption.isEmpty() ? text : caption + u' ' + text;
    getUserDialogs().ShowMessage(MessageKind::Error,
                                 FormatMessage(_("%s ei ole sobiv %s"), {subject, _("Kuupäev")}), _("Viga"));
    return false;
}

} // namespace zq::util
