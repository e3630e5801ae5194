/*
 * Moves literal values out of SQL text into parameters and reads single stored literals back as
 * plain text. bindSqlLiterals walks the condition once from left to right, replacing quoted texts
 * and numbers and copying everything else unchanged. The caller's counter and map are shared
 * between calls, so several conditions of one statement can be bound in turn without their names
 * colliding.
 */
#include "finance/statements/sqlbinding.h"

#include "core/db/decimal.h"

namespace zq::statements {

namespace {

// A digit right after one of these characters belongs to a name, so the 1 in KONTO1 is copied and
// not bound.
bool isIdentifierChar(QChar c) {
    return c.isLetterOrNumber() || c == u'_' || c == u'$';
}

} // namespace

QString bindSqlLiterals(const QString& condition, const QString& prefix, int& counter, QVariantMap& params) {
    QString out;
    out.reserve(condition.size() + 32);
    const qsizetype n = condition.size();
    qsizetype i = 0;
    while (i < n) {
        const QChar c = condition.at(i);
        // Quotes are tested before numbers, so digits inside a text stay part of that text.
        if (c == u'\'') {
            QString value;
            ++i;
            while (i < n) {
                if (condition.at(i) == u'\'') {
                    // A doubled quote is one quote of the value and does not end it: 'it''s' is
                    // bound as it's.
                    if (i + 1 < n && condition.at(i + 1) == u'\'') {
                        value += u'\'';
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                value += condition.at(i++);
            }
            const QString name = prefix + QString::number(++counter);
            params.insert(name, value);
            // The length is that of the value, but at least 1, because VARCHAR(0) is not a valid
            // type.
            out += QStringLiteral("CAST(:") + name + QStringLiteral(" AS VARCHAR(") +
                   QString::number(qMax<qsizetype>(1, value.size())) + QStringLiteral("))");
            continue;
        }
        const bool startsNumber =
            (c.isDigit() || (c == u'-' && i + 1 < n && condition.at(i + 1).isDigit())) &&
            (i == 0 || !isIdentifierChar(condition.at(i - 1)));
        // The builders write no arithmetic: a minus is a sign unless it is
        // glued to a name or a closing bracket.
        const QChar before = i > 0 ? condition.at(i - 1) : QChar();
        // In "= -5" the value bound is -5. In "A-5" the minus is copied as an operator, and the
        // next pass binds 5.
        if (startsNumber && !(c == u'-' && (isIdentifierChar(before) || before == u')'))) {
            qsizetype j = i + 1;
            while (j < n && (condition.at(j).isDigit() || condition.at(j) == u'.'))
                ++j;
            const QString number = condition.mid(i, j - i);
            const QString name = prefix + QString::number(++counter);
            const qsizetype point = number.indexOf(u'.');
            if (point < 0) {
                params.insert(name, number.toLongLong());
                out += QStringLiteral("CAST(:") + name + QStringLiteral(" AS BIGINT)");
            } else {
                // The scale is the number of digits after the point: 12.50 has five characters
                // with the point at index 2, so 5 - 2 - 1 gives NUMERIC(18,2).
                const auto scale = number.size() - point - 1;
                params.insert(name, QVariant::fromValue(zq::Decimal::fromString(number)));
                out += QStringLiteral("CAST(:") + name + QStringLiteral(" AS NUMERIC(18,") +
                       QString::number(scale) + QStringLiteral("))");
            }
            i = j;
            continue;
        }
        out += c;
        ++i;
    }
    return out;
}

QString sqlLiteralValue(const QString& text) {
    const QString t = text.trimmed();
    // The length test keeps a single quote character from counting as both the opening and the
    // closing one. Text that is not a literal is returned as it came, outer spaces included.
    if (t.size() < 2 || !t.startsWith(u'\'') || !t.endsWith(u'\''))
        return text;
    const QString inner = t.mid(1, t.size() - 2);
    // A lone quote inside means this is no single literal.
    for (qsizetype i = 0; i < inner.size(); ++i) {
        if (inner.at(i) != u'\'')
            continue;
        if (i + 1 < inner.size() && inner.at(i + 1) == u'\'') {
            ++i;
            continue;
        }
        // For example 'a' or 'b' starts and ends with a quote but is an expression, so it is
        // returned whole.
        return text;
    }
    return QString(inner).replace(QStringLiteral("''"), QStringLiteral("'"));
}

} // namespace zq::statements
