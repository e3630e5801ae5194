/*
 * Builds pieces of SQL conditions from typed filter expressions, dates and value ranges. A typed
 * expression goes through CriteriaConverter, which splits it into alternatives, turns each value
 * into a literal of the asked kind and joins the parts, or raises all the errors found at once.
 * The date functions share DateToSqlLiteral and leave out a bound whose date is invalid. Values
 * are quoted or rewritten as checked literals, but column names are pasted in as given, so they
 * must come from the program and not from typed text. An empty result means that there is no
 * condition.
 */
#include "core/util/filter_sql.h"

#include "core/util/error.h"
#include "core/util/text_parse.h"
#include "core/util/translation.h"

#include <QRegularExpression>
#include <QStringList>

#include <cmath>
#include <optional>

namespace zq::util {

namespace {

// The pattern is anchored, so the whole text must be a number: "5", "5." and ".5" match, while "."
// and "1e3" do not.
const QRegularExpression& numberLiteralRe() {
    static const QRegularExpression re(
        QRegularExpression::anchoredPattern(QStringLiteral("[+-]?(\\d+\\.?\\d*|\\.\\d+)")));
    return re;
}

const QRegularExpression& integerLiteralRe() {
    static const QRegularExpression re(QRegularExpression::anchoredPattern(QStringLiteral("[+-]?\\d+")));
    return re;
}

bool isNumberLiteral(const QString& s) {
    return numberLiteralRe().match(s).hasMatch();
}

// A number literal (isNumberLiteral) in a form Firebird reads. Firebird
// reads an exact number's digits as one 64-bit integer (leading zeros of the
// whole number left out) with the point giving the scale, and refuses the
// literal when they do not fit: "99999999999999999999" and
// "1.0000000000000000000" fail the whole statement. A literal of at most 18
// digits stays as typed; a longer one is written without its leading zeros
// and trailing zeros after the point; when even that is too long (or needs
// a scale over 18, the most a NUMERIC has), there is no exact literal for
// the value and nullopt is returned.
std::optional<QString> firebirdNumber(const QString& literal) {
    // Counts digits only, without sign and point. Any 18-digit integer is below the 64-bit limit
    // of 9223372036854775807, so such literals need no further check.
    qsizetype digits = 0;
    for (QChar c : literal)
        digits += c.isDigit() ? 1 : 0;
    if (digits <= 18)
        return literal;
    const bool negative = literal.startsWith(u'-');
    const QString magnitude = literal.startsWith(u'-') || literal.startsWith(u'+') ? literal.mid(1) : literal;
    const qsizetype point = magnitude.indexOf(u'.');
    QString whole = point < 0 ? magnitude : magnitude.left(point);
    QString fraction = point < 0 ? QString() : magnitude.mid(point + 1);
    // Zeros are cut only where they carry no value: at the front of the whole part and at the end
    // of the fraction. "-000000000000000000001.50" has 23 digits and becomes whole "1", fraction
    // "5", mantissa "15" and in the end "-1.5".
    while (whole.startsWith(u'0'))
        whole.remove(0, 1);
    while (fraction.endsWith(u'0'))
        fraction.chop(1);
    QString mantissa = whole + fraction;
    // A value below one still has the leading zeros of its fraction here: ".0005" leaves the
    // mantissa "5", and only those digits count against the 64-bit limit.
    while (mantissa.startsWith(u'0'))
        mantissa.remove(0, 1);
    static const QString kInt64Max = QStringLiteral("9223372036854775807");
    // With equal lengths and no leading zeros, comparing the texts gives the same order as
    // comparing the numbers, so nothing has to be converted and nothing can overflow.
    if (fraction.size() > 18 || mantissa.size() > kInt64Max.size() ||
        (mantissa.size() == kInt64Max.size() && mantissa > kInt64Max))
        return std::nullopt;
    QString out = whole.isEmpty() ? QStringLiteral("0") : whole;
    if (!fraction.isEmpty())
        out += u'.' + fraction;
    // An empty mantissa means the value is zero, which is written without a sign.
    return negative && !mantissa.isEmpty() ? u'-' + out : out;
}

// A whole number that fits in 64 bits, written back in plain decimal.
std::optional<QString> integerLiteral(const QString& s) {
    // The pattern comes first because toLongLong alone would also take surrounding blanks. The
    // number is then written anew, so "+007" becomes "7".
    if (!integerLiteralRe().match(s).hasMatch())
        return std::nullopt;
    bool ok = false;
    const qint64 v = s.toLongLong(&ok);
    if (!ok)
        return std::nullopt;
    return QString::number(v);
}

// A real as a number literal with a decimal point. Plain typed decimals keep
// their digits (amounts stay exact); other accepted forms (exponents,
// apostrophes, thousand separators) go through the double.
// A value with no exact literal in Firebird (firebirdNumber) is refused.
std::optional<QString> realLiteral(const QString& s) {
    QString plain = s;
    plain.replace(u',', u'.');
    // Tried before the double so that a typed decimal is never rounded: "+1,50" becomes "1.50".
    // The route below goes through FloatToSqlText and keeps at most eight decimals.
    if (isNumberLiteral(plain))
        return firebirdNumber(plain.startsWith(u'+') ? plain.mid(1) : plain);
    if (!IsFloatText(s))
        return std::nullopt;
    const double value = TextToFloat(s);
    if (!std::isfinite(value))
        return std::nullopt;
    return firebirdNumber(FloatToSqlText(value));
}

QString removeWhiteSpace(const QString& text) {
    QString out;
    out.reserve(text.size());
    for (QChar c : text)
        if (!c.isSpace())
            out.append(c);
    return out;
}

// Converts one expression. The lists of errors, alternatives and exclusions are filled along the
// way and never cleared, so each conversion needs a new object. A value method that returns
// nullopt has already recorded its error, and its callers just leave the part out.
class CriteriaConverter {
public:
    CriteriaConverter(const QString& column, bool quote, int kind, bool keepBlanks)
        : m_column(column)
        , m_quote(quote)
        , m_kind(kind)
        , m_keepBlanks(keepBlanks) {}

    QString Convert(const QString& text) {
        // Without keepBlanks all white space goes before parsing, so "> = 5" reads as ">=5" and "1
        // 000" as "1000". With it, only the ends are trimmed here and Prep trims each piece later.
        QString s = m_keepBlanks ? text.trimmed() : removeWhiteSpace(text);
        if (s.isEmpty())
            return {};
        // A range sign of one character lets Range split on it, and a typed "^" means the same as
        // "..". Single dots, as in "1.5" or a date, are left alone.
        s.replace(QStringLiteral(".."), QStringLiteral("^"));
        for (const QString& alt : s.split(u';'))
            Alternative(alt);
        // Checked only after every alternative has been read, so that the user sees all the
        // mistakes in one message and a partly understood filter never becomes SQL.
        if (!m_errors.isEmpty())
            throw EZQError(m_errors.join(u'\n'));
        return Join();
    }

private:
    QString Prep(const QString& s) const { return m_keepBlanks ? s.trimmed() : s; }

    void Alternative(const QString& raw) {
        const QString alt = Prep(raw);
        // Empty pieces are skipped, so "1;;2" and "1;2;" mean the same as "1;2", and a text of
        // semicolons only gives no condition.
        if (alt.isEmpty())
            return;
        // Must come before the list of operators, where "<" would match first and leave ">5" as
        // the value.
        if (alt.startsWith(QStringLiteral("<>"))) {
            if (std::optional<QString> v = operandValue(alt.mid(2)))
                m_excluded.append(*v);
            return;
        }
        // The two-character signs stand first for the same reason: with "<" ahead of "<=", the
        // text "<=5" would be cut into "<" and "=5".
        static const QString kOps[] = {QStringLiteral("<="), QStringLiteral(">="), QStringLiteral("<"),
                                       QStringLiteral(">"), QStringLiteral("=")};
        for (const QString& op : kOps) {
            if (alt.startsWith(op)) {
                if (std::optional<QString> v = operandValue(alt.mid(op.size())))
                    m_alternatives.append(m_column + u' ' + op + *v);
                return;
            }
        }
        if (alt.contains(u'^')) {
            Range(alt);
            return;
        }
        if (std::optional<QString> v = Value(alt))
            m_alternatives.append(m_column + QStringLiteral(" = ") + *v);
    }

    // The value after a comparison sign: a range there is misplaced.
    std::optional<QString> operandValue(const QString& rest) {
        if (rest.contains(u'^')) {
            Malformed();
            return std::nullopt;
        }
        return Value(rest);
    }

    void Range(const QString& alt) {
        const QStringList parts = alt.split(u'^');
        // Exactly two ends are allowed, so "1..2..3" is malformed. An open range such as "5.."
        // passes here, but its empty end is refused by Value; ">=5" is the way to write it.
        if (parts.size() != 2) {
            Malformed();
            return;
        }
        // Both ends are converted before either is tested, so that two bad ends give two messages.
        // The ends are not put in order: "9..1" becomes BETWEEN 9 AND 1, which matches nothing.
        const std::optional<QString> lo = Value(parts[0]);
        const std::optional<QString> hi = Value(parts[1]);
        if (lo && hi)
            m_alternatives.append(m_column + QStringLiteral(" BETWEEN ") + *lo + QStringLiteral(" AND ") +
                                  *hi);
    }

    std::optional<QString> Value(const QString& raw) {
        const QString v = Prep(raw);
        if (v.isEmpty()) {
            Malformed();
            return std::nullopt;
        }
        // Number kinds follow m_quote, while dates, times and text are quoted whatever it says,
        // since they are no valid SQL without quotes.
        switch (m_kind) {
        case fvkInteger:
            return Number(v, integerLiteral(v), "täisarvu formaat");
        case fvkReal:
            return Number(v, realLiteral(v), "reaalarvu formaat");
        case fvkDate:
            if (std::optional<QDate> d = TryParseDateText(v))
                return sqlQuoteText(DateToSqlText(*d));
            return BadValue(v, "kuupäeva formaat");
        case fvkTime:
            if (std::optional<QTime> t = tryParseTimeText(v))
                return sqlQuoteText(t->toString(QStringLiteral("hh:mm:ss")));
            return BadValue(v, "kellaaja formaat");
        case fvkDateTime:
            if (std::optional<QDateTime> dt = tryParseDateTimeText(v))
                return sqlQuoteText(DateToSqlText(dt->date()) + u' ' +
                                    dt->time().toString(QStringLiteral("hh:mm:ss")));
            return BadValue(v, "kuupäeva/kellaaja formaat");
        case fvkText:
            return sqlQuoteText(v);
        default:
            // No kind check; but an unquoted value must be a number literal.
            if (m_quote)
                return sqlQuoteText(v);
            if (isNumberLiteral(v)) {
                if (std::optional<QString> number = firebirdNumber(v))
                    return number;
            }
            Malformed();
            return std::nullopt;
        }
    }

    std::optional<QString> Number(const QString& typed, const std::optional<QString>& literal,
                                  const char* format) {
        if (!literal)
            return BadValue(typed, format);
        return m_quote ? sqlQuoteText(*literal) : *literal;
    }

    std::optional<QString> BadValue(const QString& value, const char* format) {
        m_errors.append(_("VIGA:") + u' ' + FormatMessage(_("'%s' ei ole sobiv %s"), {value, _(format)}));
        return std::nullopt;
    }

    // This message names no value, so repeating it would tell nothing new; it is listed once
    // however many parts are malformed.
    void Malformed() {
        const QString line = _("vigane avaldis");
        if (!m_errors.contains(line))
            m_errors.append(line);
    }

    // Alternatives are joined by OR, but exclusions must all hold: "<>3 OR <>4" would be true for
    // every number. "1..5;8;<>3" on column c gives "(c BETWEEN 1 AND 5 OR c = 8) AND c <> 3".
    // Alternatives alone come without outer parentheses, so a caller that adds further AND
    // conditions has to wrap the result.
    QString Join() const {
        const QString rest = m_alternatives.join(QStringLiteral(" OR "));
        QString excl;
        if (m_excluded.size() == 1)
            excl = m_column + QStringLiteral(" <> ") + m_excluded.front();
        else if (m_excluded.size() > 1)
            excl = m_column + QStringLiteral(" NOT IN (") + m_excluded.join(u',') + u')';
        if (excl.isEmpty())
            return rest;
        if (rest.isEmpty())
            return excl;
        return u'(' + rest + QStringLiteral(") AND ") + excl;
    }

    QString m_column;
    bool m_quote;
    int m_kind;
    bool m_keepBlanks;
    QStringList m_errors;
    QStringList m_alternatives;
    QStringList m_excluded;
};

// One bound of an overlap test. A NULL in the column counts as an open end and meets any bound;
// neverNull leaves that test out. The parentheses keep the OR together when the halves are joined
// by AND.
QString overlapHalf(const QString& column, bool neverNull, const char* op, const QDate& date) {
    const QString cmp = column + u' ' + QLatin1String(op) + u' ' + DateToSqlLiteral(date);
    if (neverNull)
        return cmp;
    return u'(' + column + QStringLiteral(" IS NULL OR ") + cmp + u')';
}

} // namespace

QString FilterExprToSql(const QString& text, const QString& column, bool quote, int kind, bool keepBlanks) {
    return CriteriaConverter(column, quote, kind, keepBlanks).Convert(text);
}

void FilterExprToSql(QString& result, const QString& text, const QString& column, bool quote, int kind,
                     bool keepBlanks) {
    // Assigned only after the conversion has succeeded, so result keeps its old value when
    // EZQError is raised.
    result = FilterExprToSql(text, column, quote, kind, keepBlanks);
}

QString FilterExprToSql(const QString& text, const QString& column, int kind) {
    return FilterExprToSql(text, column, false, kind, false);
}

// Looks at characters only, not at their order: ">=<" passes, and so does empty text. A decimal
// point, a comma or a minus sign makes it false; "1..5" passes because the double dot is replaced
// first.
bool IsNumericFilterExpr(const QString& text) {
    QString s = text;
    s.replace(QStringLiteral(".."), QStringLiteral("^"));
    for (QChar c : s)
        if (!(c >= u'0' && c <= u'9') && !QStringLiteral(" >=<;^").contains(c))
            return false;
    return true;
}

bool HasFilterOperators(const QString& text) {
    for (QChar c : QStringLiteral("><=;^"))
        if (text.contains(c))
            return true;
    return text.contains(QStringLiteral(".."));
}

// Doubling the apostrophes keeps the value inside its quotes: d'Or becomes 'd''Or'.
QString sqlQuoteText(const QString& text) {
    QString doubled = text;
    doubled.replace(u'\'', QStringLiteral("''"));
    return u'\'' + doubled + u'\'';
}

// An invalid date gives empty text without quotes, which would break a comparison, so the callers
// here test isValid() first.
QString DateToSqlLiteral(const QDate& date) {
    if (!date.isValid())
        return {};
    return u'\'' + DateToSqlText(date) + u'\'';
}

QString DateToSqlText(const QDate& date, bool keepEmpty) {
    if (!date.isValid())
        return keepEmpty ? QStringLiteral("31.12.1899") : QString();
    // Firebird reads a date with dots as day, month, year, so this order does not depend on the
    // user's locale.
    return date.toString(QStringLiteral("dd.MM.yyyy"));
}

QString StrDateToSqlText(const QString& text) {
    if (text.isEmpty())
        return {};
    return DateToSqlText(ParseDateText(text));
}

QString FloatToSqlText(double value) {
    if (!std::isfinite(value))
        throw EZQError(_("Sobimatu väärtus float arvule:") + u' ' + QString::number(value));
    // Fixed notation with eight decimals, never an exponent. The zeros are cut before the point,
    // so cutting stops there: 100 goes from "100.00000000" over "100." to "100".
    QString s = QString::number(value, 'f', 8);
    while (s.endsWith(u'0'))
        s.chop(1);
    if (s.endsWith(u'.'))
        s.chop(1);
    // A tiny negative value such as -0.000000001 rounds to "-0.00000000" and arrives here as "-0".
    if (s == QStringLiteral("-0"))
        s = QStringLiteral("0");
    return s;
}

// Both bounds are inclusive, and one valid date gives a one-sided condition. The dates are not
// swapped: a start after the end gives a BETWEEN that matches nothing.
QString DateRangeToSql(const QString& column, bool notNullWhenEmpty, const QDate& start, const QDate& end) {
    const bool hasStart = start.isValid();
    const bool hasEnd = end.isValid();
    if (hasStart && hasEnd) {
        if (start == end)
            return column + u'=' + DateToSqlLiteral(start);
        return column + QStringLiteral(" BETWEEN ") + DateToSqlLiteral(start) + QStringLiteral(" AND ") +
               DateToSqlLiteral(end);
    }
    if (hasStart)
        return column + QStringLiteral(">=") + DateToSqlLiteral(start);
    if (hasEnd)
        return column + QStringLiteral("<=") + DateToSqlLiteral(end);
    return notNullWhenEmpty ? column + QStringLiteral(" IS NOT NULL") : QString();
}

QString DateRangeToSql(const QString& column, const QDate& start, const QDate& end) {
    return DateRangeToSql(column, false, start, end);
}

// Two spans overlap when each starts no later than the other ends, so the end column is compared
// with from and the start column with to. A row from 15.02 to 10.03 meets the range 01.03 to
// 31.03, because 10.03 >= 01.03 and 15.02 <= 31.03. An invalid from or to drops its half; without
// both the result is empty.
QString DateSpanOverlapToSql(const QString& startColumn, const QString& endColumn, bool startNeverNull,
                             bool endNeverNull, const QDate& from, const QDate& to) {
    QStringList halves;
    if (from.isValid())
        halves.append(overlapHalf(endColumn, endNeverNull, ">=", from));
    if (to.isValid())
        halves.append(overlapHalf(startColumn, startNeverNull, "<=", to));
    const QString cond = halves.join(QStringLiteral(" AND "));
    if (halves.size() == 2 && !startNeverNull && !endNeverNull)
        return u'(' + cond + u')';
    return cond;
}

QString ValidityOverlapSql(const QString& startColumn, const QString& endColumn, bool startNeverNull,
                           bool endNeverNull, const QDate& from, const QDate& to) {
    return DateSpanOverlapToSql(startColumn, endColumn, startNeverNull, endNeverNull, from, to);
}

// Takes the end of the range before its start, the other way round than ValidityOverlapSql. Both
// are QDate, so the compiler does not notice swapped arguments.
QString IntervalOverlapSql(const QString& startColumn, const QString& endColumn, bool startNeverNull,
                           bool endNeverNull, const QDate& rangeEnd, const QDate& rangeStart) {
    return DateSpanOverlapToSql(startColumn, endColumn, startNeverNull, endNeverNull, rangeStart, rangeEnd);
}

// Returns the condition with prefix in front, and setAnd then turns prefix into " AND " for the
// next call, so conditions can be chained. With prefix "WHERE", field nr and the values 3 and 7
// the result is "WHERE (nr >= 3 AND nr <= 7)". When both values are blank the result is empty and
// prefix stays, so the next condition still gets it.
QString MakeRangeCondition(const QString& field, const QString& from, const QString& to, bool quote,
                           QString& prefix, bool setAnd) {
    auto value = [quote](const QString& v) {
        if (quote)
            return sqlQuoteText(v);
        // Unquoted text goes into the SQL only as a rewritten 64-bit integer; anything else raises
        // EZQError before prefix is changed.
        if (std::optional<QString> n = integerLiteral(v.trimmed()))
            return *n;
        throw EZQError(_("Sobimatu väärtus täisarvule:") + u' ' + v);
    };
    const bool hasFrom = !from.trimmed().isEmpty();
    const bool hasTo = !to.trimmed().isEmpty();
    QString cond;
    if (hasFrom && hasTo)
        cond = u'(' + field + QStringLiteral(" >= ") + value(from) + QStringLiteral(" AND ") + field +
               QStringLiteral(" <= ") + value(to) + u')';
    else if (hasFrom)
        cond = u'(' + field + QStringLiteral(" = ") + value(from) + u')';
    else if (hasTo)
        cond = u'(' + field + QStringLiteral(" <= ") + value(to) + u')';
    else
        return {};
    const QString result = prefix + u' ' + cond;
    if (setAnd)
        prefix = QStringLiteral(" AND ");
    return result;
}

// The same pairs stand in GetTellOptDeliverySql and, together with the base number, in
// GetTellOptChainSql; a change here has to be made in all three.
bool IsTellOptDelivery(int baseOpt, int newOpt) {
    return (baseOpt == 1 && (newOpt == 2 || newOpt == 5)) || (baseOpt == 3 && (newOpt == 4 || newOpt == 6));
}

// Answers for one direct step only: 7 follows 5 and 8 follows 7, but 8 is not a follower of 5.
bool IsTellOptFollower(int baseOpt, int newOpt) {
    switch (baseOpt) {
    case 5:
        return newOpt == 7 || newOpt == 19 || newOpt == 22;
    case 6:
        return newOpt == 11 || newOpt == 20;
    case 7:
        return newOpt == 8;
    case 9:
    case 17:
        return newOpt == 10;
    case 11:
        return newOpt == 12;
    case 13:
    case 18:
        return newOpt == 14;
    default:
        return false;
    }
}

// The text starts with a blank so that it can be put right after a column name. Numbers other than
// 1 and 3 give empty text, which the caller must not take for a condition.
QString GetTellOptDeliverySql(int opt) {
    if (opt == 1)
        return QStringLiteral(" IN(2,5)");
    if (opt == 3)
        return QStringLiteral(" IN(4,6)");
    return {};
}

// Unlike the delivery list this one includes opt itself; 0 covers the groups of both 1 and 3.
QString GetTellOptChainSql(int opt) {
    switch (opt) {
    case 0:
        return QStringLiteral(" IN(1,2,3,4,5,6)");
    case 1:
        return QStringLiteral(" IN(1,2,5)");
    case 3:
        return QStringLiteral(" IN(3,4,6)");
    default:
        return {};
    }
}

} // namespace zq::util
