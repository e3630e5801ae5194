/*
 * Small string helpers that keep no mutable state between calls, so they can be used in any order.
 * The whitespace routines share one character test, and widening its set changes both the removing
 * and the trimming. The e-mail and address routines build their results through the same joining
 * helper, which puts a separator only between non-empty parts. Most return a new text, while the
 * in-place replacement and the name and address splitters write through their arguments.
 */
#include "core/util/text_tools.h"

#include <QRandomGenerator>

#include "core/util/error.h"

#include <QStringList>

namespace zq::util {

bool isWhitespaceChar(QChar c) {
    const char16_t u = c.unicode();
    return u == 32 || u == 160 || u == 9 || u == 13 || u == 10;
}

bool IsAllDigits(const QString& text) {
    for (const QChar c : text)
        if (c < u'0' || c > u'9')
            return false;
    return true;
}

bool isDigitsOnly(const QString& text) {
    if (text.isEmpty())
        return false;
    for (const QChar c : text)
        if (!c.isDigit())
            return false;
    return true;
}

QString AppendWithSeparator(const QString& text, const QString& addition, const QString& separator) {
    if (addition.isEmpty())
        return text;
    if (text.isEmpty())
        return addition;
    return text + separator + addition;
}

QString PadToWidth(const QString& text, int width, bool padLeft, const QString& errorMessage) {
    if (text.size() > width && !errorMessage.isEmpty())
        throw EZQError(errorMessage);
    const QString padded = padLeft ? text.rightJustified(width, u' ') : text.leftJustified(width, u' ');
    // Justifying never shortens a text, so this cut enforces the width: "abcdef" at width 4 gives
    // "abcd". The floor at 0 matters because left() returns the whole string for a negative count.
    return padded.left(std::max(0, width));
}

QString RemoveWhitespace(const QString& text) {
    QString out;
    out.reserve(text.size());
    for (const QChar c : text)
        if (!isWhitespaceChar(c))
            out.append(c);
    return out;
}

QString TrimWhitespaceEx(const QString& text, bool collapse, bool trimRight, bool trimLeft) {
    qsizetype from = 0;
    qsizetype to = text.size();
    while (trimLeft && from < to && isWhitespaceChar(text.at(from)))
        ++from;
    // Comparing with the already advanced start keeps an all-blank text from crossing over; it
    // ends as an empty range.
    while (trimRight && to > from && isWhitespaceChar(text.at(to - 1)))
        --to;
    if (!collapse)
        return text.mid(from, to - from);
    QString out;
    out.reserve(to - from);
    for (qsizetype i = from; i < to; ++i) {
        const QChar c = text.at(i);
        if (!isWhitespaceChar(c)) {
            out.append(c);
            continue;
        }
        out.append(c == u' ' ? c : QChar(u' '));
        // Skips the rest of the run, so it leaves just the one blank added above. An end that was
        // not trimmed is collapsed the same way.
        while (i + 1 < to && isWhitespaceChar(text.at(i + 1)))
            ++i;
    }
    return out;
}

void SplitNameAtLastSpace(const QString& fullName, QString& firstNames, QString& surname) {
    // Both searches give -1 when nothing is found, so the maximum is the later separator of either
    // kind.
    const qsizetype at = std::max(fullName.lastIndexOf(u' '), fullName.lastIndexOf(QChar(160)));
    if (at <= 0) {
        firstNames = fullName;
        surname.clear();
        return;
    }
    firstNames = fullName.left(at);
    // The full name is read again after firstNames has been written, so the two arguments must be
    // different strings.
    surname = fullName.mid(at + 1);
}

QString NormalizeEmailList(const QString& list) {
    QString result;
    QString upper;
    QString item;
    // Closes the current item. Two separators in a row, as in "; ", reach it with an empty item,
    // which adds nothing.
    auto flush = [&] {
        if (item.isEmpty())
            return;
        const QString u = item.toUpper();
        if (!upper.contains(u)) {
            result = AppendWithSeparator(result, item, QStringLiteral(", "));
            upper = result.toUpper();
        }
        item.clear();
    };
    for (const QChar c : list) {
        if (c == u';' || c == u',' || c == u' ')
            flush();
        else
            item.append(c);
    }
    // The last item has no separator after it and would be lost without this call.
    flush();
    return result;
}

void ReplaceAll(QString& text, const QString& search, const QString& replacement, bool ignoreCase) {
    const Qt::CaseSensitivity cs = ignoreCase ? Qt::CaseInsensitive : Qt::CaseSensitive;
    if (search.isEmpty() || search.compare(replacement, cs) == 0)
        return;
    qsizetype from = 0;
    for (;;) {
        const qsizetype at = text.indexOf(search, from, cs);
        if (at < 0)
            return;
        text.replace(at, search.size(), replacement);
        // Continues behind the inserted text. Replacing "a" by "aa" would otherwise find its own
        // output again and never end.
        from = at + replacement.size();
    }
}

QString SplitAddressText(const QString& address, QString* city, QString* county, QString* postalCode) {
    for (QString* out : {city, county, postalCode})
        if (out)
            out->clear();
    // Empty items at the end are dropped first, because the positions below are counted from the
    // end.
    QStringList items = address.split(u',');
    while (!items.isEmpty() && items.back().trimmed().isEmpty())
        items.removeLast();
    const qsizetype n = items.size();
    qsizetype postal = -1;
    // Runs from the back, so a five-digit item nearer the end wins over an earlier one.
    for (qsizetype i = n - 1; i >= 0 && postal < 0; --i) {
        const QString t = items.at(i).trimmed();
        if (t.size() == 5 && IsAllDigits(t))
            postal = i;
    }
    qsizetype countyAt = -1;
    qsizetype cityAt = -1;
    // County and city are taken by position. In "Pikk 1, Tallinn, Harjumaa, 10115" n is 4 and the
    // postal code is at 3, so the county is at 2 and the city at 1. With the postal code at 2 and
    // the county last, the city steps over it to 1. Item 0 is never taken as city or county, so
    // "Pikk 1, Harjumaa" gives a county and no city.
    if ((postal < 0 && n >= 2) || n >= 3) {
        countyAt = postal == n - 1 ? n - 2 : n - 1;
        cityAt = countyAt - 1;
        if (cityAt == postal)
            --cityAt;
        if (cityAt <= 0)
            cityAt = -1;
        if (countyAt <= 0)
            countyAt = -1;
    }
    // Reached with at most one item and no postal code; the address goes back as given, untrimmed.
    if (postal < 0 && countyAt < 0)
        return address;
    QString street;
    for (qsizetype i = 0; i < n; ++i) {
        const QString t = items.at(i).trimmed();
        if (i == postal || i == countyAt || i == cityAt || t.isEmpty())
            continue;
        // Items without a role stay in the street in their order, so extra leading parts are kept.
        street = AppendWithSeparator(street, t, QStringLiteral(", "));
    }
    if (postal >= 0 && postalCode)
        *postalCode = items.at(postal).trimmed();
    if (countyAt >= 0 && county)
        *county = items.at(countyAt).trimmed();
    if (cityAt >= 0 && city)
        *city = items.at(cityAt).trimmed();
    return street;
}

int CodePageToCharset(int codePage) {
    switch (codePage) {
    case 874:
        return 222;
    case 932:
        return 128;
    case 936:
        return 134;
    case 949:
        return 129;
    case 950:
        return 136;
    case 1250:
        return 238;
    case 1251:
        return 204;
    case 1252:
        // 0 is a real result here, so callers can't use it to detect an unlisted page.
        return 0;
    case 1253:
        return 161;
    case 1254:
        return 162;
    case 1255:
        return 177;
    case 1256:
        return 178;
    case 1257:
        return 186;
    case 1258:
        return 163;
    case 1361:
        return 130;
    default:
        return 1;
    }
}

QString RandomString(int length, bool lettersOnly) {
    static const QString letters = QStringLiteral("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ");
    static const QString all = letters + QStringLiteral("0123456789");
    const QString& pool = lettersOnly ? letters : all;
    QString out;
    out.reserve(qMax(length, 0));
    // bounded() excludes its upper limit, so the index stays inside the pool. A zero or negative
    // length skips the loop and gives "".
    for (int i = 0; i < length; ++i)
        out.append(pool[QRandomGenerator::global()->bounded(static_cast<int>(pool.size()))]);
    return out;
}

} // namespace zq::util
