#include "core/util/iban.h"

namespace zq::util {

namespace {

// Estonian banks by the two-digit code that starts their domestic account
// numbers (and stands after the check digits of their IBANs), with the
// lengths their domestic numbers have. From the banks' published account
// formats; a bank that is added or changes its numbering is one row here.
struct EeBank {
    int code;
    int minDigits;
    int maxDigits;
    const char* name;
};

constexpr EeBank kEeBanks[] = {
    {10, 11, 14, "SEB Pank"},
    {16, 10, 14, "Eesti Pank"},
    {17, 10, 14, "Luminor Bank (former Nordea)"},
    {22, 11, 12, "Swedbank"},
    {33, 10, 12, "Danske Bank"},
    {42, 10, 14, "Coop Pank"},
    {75, 10, 14, "Bigbank"},
    {77, 10, 12, "LHV Pank"},
    {83, 10, 14, "Svenska Handelsbanken"},
    {96, 10, 14, "Luminor Bank (former DNB)"},
};

// Lengths of the IBANs of the countries in the ISO 13616 IBAN registry,
// by country code. A country that is not listed keeps the general rules
// only (its length is not known here); a country that joins the registry or
// changes its length is one row here.
struct IbanCountry {
    char code[3];
    int length;
};

constexpr IbanCountry kIbanCountries[] = {
    {"AD", 24}, {"AE", 23}, {"AL", 28}, {"AT", 20}, {"AZ", 28}, {"BA", 20}, {"BE", 16}, {"BG", 22},
    {"BH", 22}, {"BR", 29}, {"BY", 28}, {"CH", 21}, {"CR", 22}, {"CY", 28}, {"CZ", 24}, {"DE", 22},
    {"DJ", 27}, {"DK", 18}, {"DO", 28}, {"EE", 20}, {"EG", 29}, {"ES", 24}, {"FI", 18}, {"FK", 18},
    {"FO", 18}, {"FR", 27}, {"GB", 22}, {"GE", 22}, {"GI", 23}, {"GL", 18}, {"GR", 27}, {"GT", 28},
    {"HR", 21}, {"HU", 28}, {"IE", 22}, {"IL", 23}, {"IQ", 23}, {"IS", 26}, {"IT", 27}, {"JO", 30},
    {"KW", 30}, {"KZ", 20}, {"LB", 28}, {"LC", 32}, {"LI", 21}, {"LT", 20}, {"LU", 20}, {"LV", 21},
    {"LY", 25}, {"MC", 27}, {"MD", 24}, {"ME", 22}, {"MK", 19}, {"MN", 20}, {"MR", 27}, {"MT", 31},
    {"MU", 30}, {"NL", 18}, {"NO", 15}, {"PK", 24}, {"PL", 28}, {"PS", 29}, {"PT", 25}, {"QA", 29},
    {"RO", 24}, {"RS", 22}, {"RU", 33}, {"SA", 24}, {"SC", 31}, {"SD", 18}, {"SE", 24}, {"SI", 19},
    {"SK", 24}, {"SM", 27}, {"SO", 23}, {"ST", 25}, {"SV", 28}, {"TL", 23}, {"TN", 24}, {"TR", 26},
    {"UA", 29}, {"VA", 22}, {"VG", 24}, {"XK", 20},
};

// The registered length for the country the IBAN starts with, 0 when the
// country is not in the table.
int registeredIbanLength(const QString& iban) {
    for (const IbanCountry& c : kIbanCountries)
        if (iban[0] == QLatin1Char(c.code[0]) && iban[1] == QLatin1Char(c.code[1]))
            return c.length;
    return 0;
}

QString WithoutBlanks(const QString& text) {
    QString out;
    out.reserve(text.size());
    for (QChar c : text)
        if (c != u' ')
            out.append(c);
    return out;
}

bool IsDigit(QChar c) {
    return c >= u'0' && c <= u'9';
}
bool isCapital(QChar c) {
    return c >= u'A' && c <= u'Z';
}

// The remainder mod 97 of the number the characters spell, letters as 10..35.
int mod97(const QString& s) {
    int rem = 0;
    for (QChar c : s) {
        const int v = IsDigit(c) ? c.unicode() - u'0' : c.unicode() - u'A' + 10;
        rem = v >= 10 ? (rem * 100 + v) % 97 : (rem * 10 + v) % 97;
    }
    return rem;
}

// The 7-3-1 check digit over all the digits given.
int checkDigit731(QStringView digits) {
    static constexpr int kWeights[] = {7, 3, 1};
    int sum = 0;
    int w = 0;
    for (qsizetype i = digits.size() - 1; i >= 0; --i, w = (w + 1) % 3)
        sum += (digits[i].unicode() - u'0') * kWeights[w];
    return (10 - sum % 10) % 10;
}

const EeBank* findBank(const QString& digits) {
    const int code = digits.left(2).toInt();
    for (const EeBank& b : kEeBanks)
        if (b.code == code && digits.size() >= b.minDigits && digits.size() <= b.maxDigits)
            return &b;
    return nullptr;
}

} // namespace

bool IsValidIban(const QString& text) {
    const QString s = WithoutBlanks(text);
    if (s.size() <= 4 || s.size() > 68)
        return false;
    for (QChar c : s)
        if (!IsDigit(c) && !isCapital(c))
            return false;
    if (!isCapital(s[0]) || !isCapital(s[1]) || !IsDigit(s[2]) || !IsDigit(s[3]))
        return false;
    const int registered = registeredIbanLength(s);
    if (registered != 0 && s.size() != registered)
        return false;
    return mod97(s.mid(4) + s.left(4)) == 1;
}

bool IsValidBban(const QString& text, bool withBankCode) {
    for (QChar c : text)
        if (!IsDigit(c) && c != u' ')
            return false;
    const QString digits = WithoutBlanks(text);
    if (digits.size() < 4 || digits.size() > 14)
        return false;
    if (checkDigit731(QStringView(digits).chopped(1)) != digits.back().unicode() - u'0')
        return false;
    return !withBankCode || findBank(digits) != nullptr;
}

QString BbanToIban(const QString& bban) {
    if (!IsValidBban(bban, true))
        return {};
    const QString digits = WithoutBlanks(bban);
    const QString body = digits.left(2) + digits.rightJustified(14, u'0');
    const int check = 98 - mod97(body + QStringLiteral("EE00"));
    return QStringLiteral("EE") + QString::number(check).rightJustified(2, u'0') + body;
}

QString IbanToBban(const QString& iban) {
    if (!IsValidIban(iban))
        return {};
    const QString s = WithoutBlanks(iban);
    if (!s.startsWith(QStringLiteral("EE")))
        return {};
    for (QChar c : QStringView(s).mid(4))
        if (!IsDigit(c))
            return {};
    QString number = s.mid(6);
    while (number.startsWith(u'0'))
        number.remove(0, 1);
    return number;
}

} // namespace zq::util
