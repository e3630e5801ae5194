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

// The account part (BBAN) of each country of the ISO 13616 IBAN registry, as
// the registry's format gives it: runs of a count and a kind, "n" digits,
// "a" capital letters, "c" digits or capital letters. The IBAN is the
// country, two check digits and this part, so its length follows. A country
// that is not listed has no IBAN; one that joins the registry or changes its
// format is one row here.
struct IbanCountry {
    char code[3];
    const char* bban;
};

constexpr IbanCountry kIbanCountries[] = {
    {"AD", "8n12c"},    {"AE", "19n"},      {"AL", "8n16c"},    {"AT", "16n"},     {"AZ", "4a20c"},
    {"BA", "16n"},      {"BE", "12n"},      {"BG", "4a6n8c"},   {"BH", "4a14c"},   {"BI", "23n"},
    {"BR", "23n1a1c"},  {"BY", "4c4n16c"},  {"CH", "5n12c"},    {"CR", "18n"},     {"CY", "8n16c"},
    {"CZ", "20n"},      {"DE", "18n"},      {"DJ", "23n"},      {"DK", "14n"},     {"DO", "4c20n"},
    {"EE", "16n"},      {"EG", "25n"},      {"ES", "20n"},      {"FI", "14n"},     {"FK", "2a12n"},
    {"FO", "14n"},      {"FR", "10n11c2n"}, {"GB", "4a14n"},    {"GE", "2a16n"},   {"GI", "4a15c"},
    {"GL", "14n"},      {"GR", "7n16c"},    {"GT", "4c20c"},    {"HN", "4a20n"},   {"HR", "17n"},
    {"HU", "24n"},      {"IE", "4a14n"},    {"IL", "19n"},      {"IQ", "4a15n"},   {"IS", "22n"},
    {"IT", "1a10n12c"}, {"JO", "4a4n18c"},  {"KW", "4a22c"},    {"KZ", "3n13c"},   {"LB", "4n20c"},
    {"LC", "4a24c"},    {"LI", "5n12c"},    {"LT", "16n"},      {"LU", "3n13c"},   {"LV", "4a13c"},
    {"LY", "21n"},      {"MC", "10n11c2n"}, {"MD", "20c"},      {"ME", "18n"},     {"MK", "3n10c2n"},
    {"MN", "16n"},      {"MR", "23n"},      {"MT", "4a5n18c"},  {"MU", "4a19n3a"}, {"NI", "4a20n"},
    {"NL", "4a10n"},    {"NO", "11n"},      {"OM", "3n16c"},    {"PK", "4a16c"},   {"PL", "24n"},
    {"PS", "4a21c"},    {"PT", "21n"},      {"QA", "4a21c"},    {"RO", "4a16c"},   {"RS", "18n"},
    {"RU", "14n15c"},   {"SA", "2n18c"},    {"SC", "4a20n3a"},  {"SD", "14n"},     {"SE", "20n"},
    {"SI", "15n"},      {"SK", "20n"},      {"SM", "1a10n12c"}, {"SO", "19n"},     {"ST", "21n"},
    {"SV", "4a20n"},    {"TL", "19n"},      {"TN", "20n"},      {"TR", "6n16c"},   {"UA", "6n19c"},
    {"VA", "18n"},      {"VG", "4a16n"},    {"XK", "16n"},      {"YE", "4a4n18c"},
};

const IbanCountry* ibanCountry(QStringView iban) {
    for (const IbanCountry& c : kIbanCountries)
        if (iban[0] == QLatin1Char(c.code[0]) && iban[1] == QLatin1Char(c.code[1]))
            return &c;
    return nullptr;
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

// Whether the account part has the country's format: each run of the format
// ("16n", "4a", "12c") matched by as many characters of its kind, nothing left.
bool matchesBbanFormat(QStringView bban, const char* format) {
    qsizetype pos = 0;
    for (const char* f = format; *f != '\0';) {
        int count = 0;
        while (*f >= '0' && *f <= '9')
            count = count * 10 + (*f++ - '0');
        const char kind = *f++;
        for (int i = 0; i < count; ++i, ++pos) {
            if (pos >= bban.size())
                return false;
            const QChar c = bban[pos];
            const bool fits = kind == 'n'   ? IsDigit(c)
                              : kind == 'a' ? isCapital(c)
                                            : IsDigit(c) || isCapital(c);
            if (!fits)
                return false;
        }
    }
    return pos == bban.size();
}

const EeBank* findBank(const QString& digits) {
    const int code = digits.left(2).toInt();
    for (const EeBank& b : kEeBanks)
        if (b.code == code && digits.size() >= b.minDigits && digits.size() <= b.maxDigits)
            return &b;
    return nullptr;
}

} // namespace

QString NormalizeIban(const QString& text) {
    QString out;
    out.reserve(text.size());
    for (QChar c : text)
        if (!c.isSpace())
            out.append(c.toUpper());
    return out;
}

bool IsValidIban(const QString& text) {
    const QString s = NormalizeIban(text);
    if (s.size() < 5 || !IsDigit(s[2]) || !IsDigit(s[3]))
        return false;
    const IbanCountry* country = ibanCountry(s);
    if (country == nullptr || !matchesBbanFormat(QStringView(s).mid(4), country->bban))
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
    const QString s = NormalizeIban(iban);
    if (!s.startsWith(QStringLiteral("EE")))
        return {};
    for (QChar c : QStringView(s).mid(4))
        if (!IsDigit(c))
            return {};
    QString number = s.mid(6);
    while (number.startsWith(u'0'))
        number.remove(0, 1);
    // The IBAN's bank code is the domestic number's own first two digits: an
    // IBAN whose code names another bank has no domestic number, and reading
    // one out of it would name an account of that other bank.
    if (number.size() < 2 || QStringView(s).mid(4, 2) != QStringView(number).left(2))
        return {};
    return number;
}

} // namespace zq::util
