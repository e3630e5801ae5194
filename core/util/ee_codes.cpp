/*
 * Checks, completes and decodes Estonian identifiers by digit arithmetic on the text. The
 * validators first test length and characters, because the helpers index digits and subtract '0'
 * without testing. Two check digit schemes serve them: a modulo-11 one shared by registry and
 * personal codes, and a weighted sum from the right completed to a multiple of ten, shared by
 * payment references and GTINs. The functions keep no state and can be called in any order.
 */
#include "core/util/ee_codes.h"

#include "core/util/error.h"
#include "core/util/text_parse.h"
#include "core/util/translation.h"

#include <QDate>

namespace zq::util {

namespace {

bool allDigits(QStringView text) {
    for (const QChar c : text)
        if (c < u'0' || c > u'9')
            return false;
    // An empty text is not a number, although the loop finds nothing wrong with it.
    return !text.isEmpty();
}

int digit(QChar c) {
    return c.unicode() - u'0';
}

// The check digit of the personal code and the registry code over all of
// `body`; the weights repeat 1 ... 9.
int modulo11CheckDigit(QStringView body) {
    // The second pass runs only when the first leaves 10, which is no single digit. Body 1100001
    // sums to 1 + 2 + 7 = 10, so weights from 3 give 3 + 4 + 9 = 16 and the check digit 5.
    for (const int start : {1, 3}) {
        int sum = 0;
        for (qsizetype i = 0; i < body.size(); ++i)
            sum += ((start - 1 + i) % 9 + 1) * digit(body[i]);
        if (sum % 11 != 10)
            return sum % 11;
    }
    return 0;
}

// The weighted sum of the digits, the weights taken from the rightmost
// digit leftwards and repeating.
template <size_t N> int weightedSumFromRight(QStringView digits, const int (&weights)[N]) {
    int sum = 0;
    for (qsizetype i = digits.size() - 1, w = 0; i >= 0; --i, ++w)
        sum += weights[size_t(w) % N] * digit(digits[i]);
    return sum;
}

// The digit that brings the sum up to the next multiple of ten.
int tenComplement(int sum) {
    // Adding 9 before the remainder keeps the result within 0 to 9: sum 23 gives 7, and sum 20
    // gives 0, not 10.
    return 9 - (sum + 9) % 10;
}

constexpr int kViiteWeights[] = {7, 3, 1};
constexpr int kGtinWeights[] = {3, 1};

// The birth date of a personal code: the first digit gives the century
// (1, 2: 1800; 3, 4: 1900; 5, 6: 2000; 7, 8: 2100), then YYMMDD.
QDate isikukoodBirthDate(QStringView code) {
    const int century = digit(code[0]);
    // The integer division pairs the first digits: 3 and 4 both give 1, hence 1900.
    const int year = 1800 + (century - 1) / 2 * 100 + code.mid(1, 2).toInt();
    return QDate(year, code.mid(3, 2).toInt(), code.mid(5, 2).toInt());
}

} // namespace

QString NormalizeVatNumber(const QString& text) {
    const QString t = text.trimmed();
    if (t.size() < 2 || !t.left(2).startsWith(QLatin1String("EE"), Qt::CaseInsensitive))
        return t;
    return QStringLiteral("EE") + t.mid(2).trimmed();
}

bool IsValidEeVatNumber(const QString& typed) {
    const QString text = NormalizeVatNumber(typed);
    if (text.size() != 11 || !text.startsWith(QLatin1String("EE")) || !allDigits(QStringView(text).mid(2)))
        return false;
    static constexpr int kWeights[] = {3, 7, 1, 3, 7, 1, 3, 7, 1};
    int sum = 0;
    // For 100931558 the sum is 3 + 27 + 21 + 1 + 15 + 35 + 8 = 110, so the number passes.
    for (int i = 0; i < 9; ++i)
        sum += kWeights[i] * digit(text[2 + i]);
    return sum % 10 == 0;
}

bool IsValidEeRegistryCode(const QString& typed) {
    const QString text = typed.trimmed();
    if (text.size() != 8 || !allDigits(text) || !QStringLiteral("1789").contains(text[0]))
        return false;
    return modulo11CheckDigit(QStringView(text).left(7)) == digit(text[7]);
}

bool IsValidIsikukood(const QString& text) {
    if (text.size() != 11 || !allDigits(text))
        return false;
    const int century = digit(text[0]);
    // Narrower than the birth date helper and DecodeIsikukood, which know the digits 7 and 8 too.
    if (century < 1 || century > 6)
        return false;
    if (!isikukoodBirthDate(text).isValid())
        return false;
    return modulo11CheckDigit(QStringView(text).left(10)) == digit(text[10]);
}

bool IsValidViitenumber(const QString& text) {
    if (text.size() < 2 || text.size() > 20 || !allDigits(text))
        return false;
    // For 123 the body 12 gives 2 * 7 + 1 * 3 = 17, and the complement 3 matches the last digit.
    return tenComplement(weightedSumFromRight(QStringView(text).chopped(1), kViiteWeights)) ==
           digit(text.back());
}

int DecodeIsikukood(const QString& code, int& year, int& month, int& day, const QString& countryCode) {
    if (code.isEmpty() || countryCode != QLatin1String("EE"))
        return 0;
    if (code.size() != 11)
        return -1;
    // The places of the date are converted as integers, as typed.
    const int century = TextToInt(code.left(1));
    if (century < 3 || century > 8)
        return -1;
    const int y = 1800 + (century - 1) / 2 * 100 + TextToInt(code.mid(1, 2));
    const int m = TextToInt(code.mid(3, 2));
    const int d = TextToInt(code.mid(5, 2));
    const QDate date(y, m, d);
    if (!date.isValid() || date > QDate::currentDate())
        return -1;
    // The outputs are written only after every test has passed, so a result of 0 or -1 leaves the
    // caller's values alone.
    year = y;
    month = m;
    day = d;
    return 1;
}

QString AppendViiteKontrollnumber(const QString& text, bool dropLeadingZeros) {
    QString digits;
    for (const QChar c : text) {
        if (c < u'0' || c > u'9')
            continue;
        // Zeros are dropped only while nothing has been kept: "007-20" becomes 720, its last zero
        // staying.
        if (dropLeadingZeros && digits.isEmpty() && c == u'0')
            continue;
        digits.append(c);
    }
    // At most 19 digits may remain, so that the check digit brings the number to the 20 that
    // IsValidViitenumber accepts.
    if (digits.isEmpty() || digits.size() >= 20)
        return {};
    return digits + QChar(u'0' + tenComplement(weightedSumFromRight(digits, kViiteWeights)));
}

QString AppendGtinCheckDigit(const QString& digits) {
    const QString text = digits.trimmed();
    if (text.isEmpty())
        return {};
    if (!allDigits(text))
        throw EZQError(_("Sobimatu väärtus täisarvule:") + u' ' + text);
    // For 12 the sum is 2 * 3 + 1 * 1 = 7, so the result is 123.
    return text + QChar(u'0' + tenComplement(weightedSumFromRight(text, kGtinWeights)));
}

} // namespace zq::util
