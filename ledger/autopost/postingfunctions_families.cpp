// The date, currency, text and logic functions of the posting language.

#include "core/util/error.h"
#include "core/util/translation.h"
#include "ledger/autopost/postingfunctions_impl.h"

using zq::util::EZQError;
using zq::util::VarData;

namespace zq::autopost::functions_detail {

namespace {

// Fills the function table with callables that read numbered arguments from a Call and write its
// result. The text helpers share one convention: positions count from 1, and 0 means not found.
// Truth values come in two types: text comparisons and searches give a real 1.0 or 0.0, while
// $AND, $OR and the detail walk give an integer 1 or 0. Currency, rate and detail data come from
// the host; the text and logic functions otherwise depend on their arguments alone.
QDateTime dayStart(const QDate& date) {
    return date.isValid() ? QDateTime(date, QTime(0, 0)) : QDateTime();
}

void setReal(Call& c, double value) {
    c.result.SetAsDouble(value);
}

void setFlag(Call& c, bool value) {
    c.result.SetAsDouble(value ? 1.0 : 0.0);
}

// The run-time's Copy: characters from the 1-based start, a start below 1
// reads as 1, a count below 1 gives nothing.
QString copyOf(const QString& text, qint64 start, qint64 count) {
    // Moving the start does not shorten the count: start -2 with count 3 still gives the first
    // three characters.
    if (start < 1)
        start = 1;
    if (count < 1 || start > text.size())
        return QString();
    // The count is cut to the text's length before the cast, so a huge one cannot be spoiled by
    // narrowing. For "abc", start 2 and count 100, mid gets 1 and 3 and gives "bc".
    return text.mid(qsizetype(start - 1), qsizetype(std::min<qint64>(count, text.size())));
}

// The 1-based position of part in text, 0 when it is not there; an empty
// part is never found.
qint64 positionOf(const QString& part, const QString& text) {
    // indexOf finds an empty part at index 0, which would come out as position 1 without this
    // test.
    if (part.isEmpty())
        return 0;
    // indexOf gives -1 for no match, so adding 1 yields both the 0 for not found and the 1-based
    // position.
    return text.indexOf(part) + 1;
}

// Only the sign of a QString comparison has a meaning, so it is reduced to exactly -1, 0 or 1
// before a posting rule sees it.
int sign(int compared) {
    return compared < 0 ? -1 : (compared > 0 ? 1 : 0);
}

// A zero or absent year gives NULL, while a zero or absent month or day reads as 1: 2024 alone
// becomes 1 January 2024.
void encodeDate(Call& c) {
    const qint64 year = c.integer(1);
    if (year == 0) {
        c.result.SetNull();
        return;
    }
    const qint64 month = c.integer(2) == 0 ? 1 : c.integer(2);
    const qint64 day = c.integer(3) == 0 ? 1 : c.integer(3);
    const QDate date(static_cast<int>(year), static_cast<int>(month), static_cast<int>(day));
    // QDate takes years outside 1 to 9999, hence the separate range test. An impossible day such
    // as 30 February raises the error; it does not roll over into March.
    if (year < 1 || year > 9999 || !date.isValid())
        throw EZQError(
            zq::util::_("Vigane kuupäev: aasta %1, kuu %2, päev %3").arg(year).arg(month).arg(day));
    c.result.SetAsDateTime(dayStart(date));
}

// Gives the text between two separators; an empty separator stands for the beginning or the end of
// the text. For "A-12/7" with "-" and "/", start is 3 and end is 4, so two characters, "12", are
// copied. A separator that is given but not found sets its bound to 0, which makes the result
// empty.
void subStrSepar(Call& c) {
    const QString text = c.text(1);
    const QString startSep = c.text(2);
    const QString endSep = c.text(3);
    qint64 start = 1;
    if (!startSep.isEmpty()) {
        const qint64 at = positionOf(startSep, text);
        // Adding the separator's whole length steps past separators of several characters.
        start = at > 0 ? at + startSep.size() : 0;
    }
    qint64 end = text.size();
    if (!endSep.isEmpty()) {
        const qint64 at = positionOf(endSep, text);
        end = at > 0 ? at - 1 : 0;
    }
    c.result.SetAsString(start > 0 && end > 0 ? copyOf(text, start, end - start + 1) : QString());
}

// Argument 2 is a set of single characters, not a phrase, and the replacement may be longer than
// one character. "a.b,c" with the symbols ".," and the replacement "--" becomes "a--b--c".
// Inserted text is not searched again.
void replaceSymbols(Call& c, bool remove) {
    const QString symbols = c.text(2);
    const QString replacement = remove ? QString() : c.text(3);
    QString out;
    for (QChar ch : c.text(1)) {
        if (symbols.contains(ch))
            out += replacement;
        else
            out += ch;
    }
    c.result.SetAsString(out);
}

// Both bounds are inclusive and compared in the locale's order. Only the value is trimmed; spaces
// in the bounds take part in the comparison.
void between(Call& c, bool ignoreCase) {
    QString value = c.trimmed(1), low = c.text(2), high = c.text(3);
    if (ignoreCase) {
        value = value.toUpper();
        low = low.toUpper();
        high = high.toUpper();
    }
    setFlag(c, QString::localeAwareCompare(value, low) >= 0 && QString::localeAwareCompare(value, high) <= 0);
}

void strPos(Call& c, bool ignoreCase) {
    QString text = c.text(1), part = c.text(2);
    if (ignoreCase) {
        text = text.toUpper();
        part = part.toUpper();
    }
    qint64 at = positionOf(part, text);
    // Argument 3 shifts a position that was found, while 0 stays 0 so that not found remains
    // recognisable. Finding "CD" in "ABCDEF" with argument 3 as 2 gives 3 + 2 = 5.
    if (at > 0 && c.present(3))
        at += c.integer(3);
    c.result.SetAsInt(at);
}

void walkDetail(Call& c, bool first) {
    const QString group = c.trimmed(1);
    // The group being posted counts as found for both functions, and the host is not asked to
    // move.
    if (group == c.host.PostedGroupName()) {
        c.result.SetAsInt(1);
        return;
    }
    const bool found = first ? c.host.FirstInGroup(group) : c.host.NextInGroup(group);
    c.result.SetAsInt(found ? 1 : 0);
}

} // namespace

void addGeneralFunctions(FunctionTable& t) {
    t[QStringLiteral("$NOW")] = [](Call& c) { c.result.SetAsDateTime(QDateTime::currentDateTime()); };
    t[QStringLiteral("$NOW_DATE")] = [](Call& c) { c.result.SetAsDateTime(dayStart(QDate::currentDate())); };
    t[QStringLiteral("$NOW_TIME")] = [](Call& c) {
        // A time alone is placed on the zero day of OLE-style date numbers, so as such a number it
        // is only the fraction of a day.
        c.result.SetAsDateTime(QDateTime(QDate(1899, 12, 30), QTime::currentTime()));
    };
    t[QStringLiteral("$OSTURESK_KORRAS_KUNI")] = [](Call& c) {
        c.result.SetAsDateTime(dayStart(c.host.GetResKorrasKuni(1)));
    };
    t[QStringLiteral("$MYYGIRESK_KORRAS_KUNI")] = [](Call& c) {
        c.result.SetAsDateTime(dayStart(c.host.GetResKorrasKuni(2)));
    };
    t[QStringLiteral("$POHI_VAL")] = [](Call& c) { c.result.SetAsString(c.host.GetPohiVal(c.dateOf(1))); };
    t[QStringLiteral("$ASENDUS_VAL")] = [](Call& c) {
        c.result.SetAsString(c.host.GetAsendusVal(c.text(1), c.dateOf(2)));
    };
    t[QStringLiteral("$VAL_KURSS")] = [](Call& c) {
        // The posting language passes the date as argument 2, between the two texts; the host
        // takes it last.
        const double rate = c.host.GetKurss(c.text(1), c.text(3), c.dateOf(2));
        if (rate > 0)
            c.result.SetAsDouble(rate);
        else
            c.result.SetAsInt(0);
    };
    t[QStringLiteral("$VAL_PREC")] = [](Call& c) { setReal(c, c.host.GetValPrec(c.text(1))); };
    t[QStringLiteral("$ENCODEDATE")] = encodeDate;
    t[QStringLiteral("$STRTODATE")] = [](Call& c) {
        c.result.SetAsDateTime(dayStart(c.host.StrToDate(c.trimmed(1))));
    };
}

void addTextFunctions(FunctionTable& t) {
    t[QStringLiteral("$STRCMP")] = [](Call& c) {
        setReal(c, sign(QString::compare(c.trimmed(1), c.trimmed(2))));
    };
    t[QStringLiteral("$STRICMP")] = [](Call& c) {
        setReal(c, sign(QString::compare(c.trimmed(1).toUpper(), c.trimmed(2).toUpper())));
    };
    t[QStringLiteral("$STR_BETWEEN")] = [](Call& c) { between(c, false); };
    t[QStringLiteral("$TEXT_BETWEEN")] = [](Call& c) { between(c, true); };
    t[QStringLiteral("$SAMESTR")] = [](Call& c) {
        setFlag(c, QString::localeAwareCompare(c.trimmed(1), c.trimmed(2)) == 0);
    };
    t[QStringLiteral("$SAMETEXT")] = [](Call& c) {
        setFlag(c, QString::localeAwareCompare(c.trimmed(1).toUpper(), c.trimmed(2).toUpper()) == 0);
    };
    t[QStringLiteral("$STRSTR")] = [](Call& c) { setFlag(c, positionOf(c.text(2), c.text(1)) > 0); };
    t[QStringLiteral("$STRISTR")] = [](Call& c) {
        setFlag(c, positionOf(c.text(2).toUpper(), c.text(1).toUpper()) > 0);
    };
    t[QStringLiteral("$STRLEN")] = [](Call& c) {
        const QString text = c.text(1);
        qsizetype from = 0, to = text.size();
        // Mode 1 leaves out leading spaces, 2 trailing ones, 3 both, and other values count
        // everything. Two spaces, "ab" and one space give 3, 4, 2 and 5 in that order. The from <
        // to tests end the loops on a text of spaces only, which gives 0.
        const qint64 mode = c.integer(2);
        if (mode == 1 || mode == 3)
            while (from < to && text[from].isSpace())
                ++from;
        if (mode == 2 || mode == 3)
            while (to > from && text[to - 1].isSpace())
                --to;
        c.result.SetAsInt(to - from);
    };
    t[QStringLiteral("$STRPOS")] = [](Call& c) { strPos(c, false); };
    t[QStringLiteral("$STRIPOS")] = [](Call& c) { strPos(c, true); };
    t[QStringLiteral("$SUBSTRING")] = [](Call& c) {
        c.result.SetAsString(copyOf(c.text(1), c.integer(2), c.integer(3)));
    };
    t[QStringLiteral("$SUBSTRINGP")] = [](Call& c) {
        // Argument 3 is the last position, included in the result, so it is turned into a count: 2
        // and 4 on "abcdef" give 4 - 2 + 1 = 3 characters, "bcd".
        c.result.SetAsString(copyOf(c.text(1), c.integer(2), c.integer(3) - c.integer(2) + 1));
    };
    t[QStringLiteral("$SUBSTR_SEPAR")] = subStrSepar;
    t[QStringLiteral("$REMOVE_SYMBOLS")] = [](Call& c) { replaceSymbols(c, true); };
    t[QStringLiteral("$REPLACE_SYMBOLS")] = [](Call& c) { replaceSymbols(c, false); };
    t[QStringLiteral("$CONCATENATE")] = [](Call& c) {
        QString joined;
        for (int n = 1; n <= kMaxArgs; ++n)
            if (c.present(n))
                joined += c.text(n);
        c.result.SetAsString(joined);
    };
    t[QStringLiteral("$UPPERCASE")] = [](Call& c) { c.result.SetAsString(c.text(1).toUpper()); };
    t[QStringLiteral("$LOWERCASE")] = [](Call& c) { c.result.SetAsString(c.text(1).toLower()); };
}

void addLogicFunctions(FunctionTable& t) {
    t[QStringLiteral("$AND")] = [](Call& c) {
        bool any = false;
        for (int n = 1; n <= kMaxArgs; ++n) {
            // Absent arguments are skipped; read as 0 they would make the result false.
            if (!c.present(n))
                continue;
            if (isZero(c.real(n))) {
                c.result.SetAsInt(0);
                return;
            }
            // Without this mark a call with no arguments at all would come out as true.
            any = true;
        }
        c.result.SetAsInt(any ? 1 : 0);
    };
    t[QStringLiteral("$OR")] = [](Call& c) {
        for (int n = 1; n <= kMaxArgs; ++n)
            if (c.present(n) && !isZero(c.real(n))) {
                c.result.SetAsInt(1);
                return;
            }
        c.result.SetAsInt(0);
    };
    t[QStringLiteral("$IF")] = [](Call& c) {
        // An absent condition gives NULL; it is not treated as false, though real(1) would read it
        // as 0.
        if (!c.present(1) || (!c.present(2) && !c.present(3))) {
            c.result.SetNull();
            return;
        }
        // The chosen branch alone decides the result: with condition 0 and no argument 3 it is
        // NULL, even when argument 2 has a value. A chosen number is given as text.
        const int chosen = isZero(c.real(1)) ? 3 : 2;
        const QString text = c.text(chosen);
        if (!c.present(chosen) || text.isEmpty())
            c.result.SetNull();
        else
            c.result.SetAsString(text);
    };
    t[QStringLiteral("$COALESCE")] = [](Call& c) {
        // A text of spaces only is passed over like an absent argument, but "0" counts as a value.
        // The winner is given trimmed.
        for (int n = 1; n <= kMaxArgs; ++n)
            if (c.present(n) && !c.trimmed(n).isEmpty()) {
                c.result.SetAsString(c.trimmed(n));
                return;
            }
        c.result.SetNull();
    };
    t[QStringLiteral("$FIRSTDETAIL")] = [](Call& c) { walkDetail(c, true); };
    t[QStringLiteral("$NEXTDETAIL")] = [](Call& c) { walkDetail(c, false); };
    t[QStringLiteral("$DETAILVALUE")] = [](Call& c) {
        VarData value;
        // When the host has no value, c.result stays as it was on entry and is not set to NULL
        // here.
        if (c.host.DetailValue(c.trimmed(1), value))
            c.result.Assign(value);
    };
}

} // namespace zq::autopost::functions_detail
