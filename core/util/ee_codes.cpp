#include "core/util/ee_codes.h"

#include <QDate>

namespace zq::util {

namespace {

bool allDigits(QStringView text) {
    for (const QChar c : text)
        if (c < u'0' || c > u'9')
            return false;
    return !text.isEmpty();
}

int digit(QChar c) {
    return c.unicode() - u'0';
}

// The check digit of the personal code and the registry code over all of
// `body`; the weights repeat 1 ... 9.
int modulo11CheckDigit(QStringView body) {
    for (const int start : {1, 3}) {
        int sum = 0;
        for (qsizetype i = 0; i < body.size(); ++i)
            sum += ((start - 1 + i) % 9 + 1) * digit(body[i]);
        if (sum % 11 != 10)
            return sum % 11;
    }
    return 0;
}

} // namespace

bool IsValidEeVatNumber(const QString& text) {
    if (text.size() != 11 || !text.startsWith(QLatin1String("EE")) || !allDigits(QStringView(text).mid(2)))
        return false;
    static constexpr int kWeights[] = {3, 7, 1, 3, 7, 1, 3, 7, 1};
    int sum = 0;
    for (int i = 0; i < 9; ++i)
        sum += kWeights[i] * digit(text[2 + i]);
    return sum % 10 == 0;
}

bool IsValidEeRegistryCode(const QString& text) {
    if (text.size() != 8 || !allDigits(text) || !QStringLiteral("1789").contains(text[0]))
        return false;
    return modulo11CheckDigit(QStringView(text).left(7)) == digit(text[7]);
}

bool IsValidIsikukood(const QString& text) {
    if (text.size() != 11 || !allDigits(text))
        return false;
    const int century = digit(text[0]);
    if (century < 1 || century > 6)
        return false;
    const int year = 1800 + (century - 1) / 2 * 100 + text.mid(1, 2).toInt();
    if (!QDate(year, text.mid(3, 2).toInt(), text.mid(5, 2).toInt()).isValid())
        return false;
    return modulo11CheckDigit(QStringView(text).left(10)) == digit(text[10]);
}

bool IsValidViitenumber(const QString& text) {
    if (text.size() < 2 || text.size() > 20 || !allDigits(text))
        return false;
    static constexpr int kWeights[] = {7, 3, 1};
    int sum = 0;
    for (qsizetype i = text.size() - 2, w = 0; i >= 0; --i, ++w)
        sum += kWeights[w % 3] * digit(text[i]);
    return (10 - sum % 10) % 10 == digit(text.back());
}

} // namespace zq::util
