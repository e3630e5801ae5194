#include "core/txprinter/txescape.h"

#include "core/util/cp1257.h"
#include "core/util/error.h"

#include <array>

namespace zq::txprinter {

namespace {

// IBM775 (Baltic DOS), bytes 0x80..0xFF.
constexpr std::array<char16_t, 128> kIbm775High = {
    0x0106, 0x00FC, 0x00E9, 0x0101, 0x00E4, 0x0123, 0x00E5, 0x0107, 0x0142, 0x0113, 0x0156, 0x0157, 0x012B,
    0x0179, 0x00C4, 0x00C5, 0x00C9, 0x00E6, 0x00C6, 0x014D, 0x00F6, 0x0122, 0x00A2, 0x015A, 0x015B, 0x00D6,
    0x00DC, 0x00F8, 0x00A3, 0x00D8, 0x00D7, 0x00A4, 0x0100, 0x012A, 0x00F3, 0x017B, 0x017C, 0x017A, 0x201D,
    0x00A6, 0x00A9, 0x00AE, 0x00AC, 0x00BD, 0x00BC, 0x0141, 0x00AB, 0x00BB, 0x2591, 0x2592, 0x2593, 0x2502,
    0x2524, 0x0104, 0x010C, 0x0118, 0x0116, 0x2563, 0x2551, 0x2557, 0x255D, 0x012E, 0x0160, 0x2510, 0x2514,
    0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x0172, 0x016A, 0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550,
    0x256C, 0x017D, 0x0105, 0x010D, 0x0119, 0x0117, 0x012F, 0x0161, 0x0173, 0x016B, 0x017E, 0x2518, 0x250C,
    0x2588, 0x2584, 0x258C, 0x2590, 0x2580, 0x00D3, 0x00DF, 0x014C, 0x0143, 0x00F5, 0x00D5, 0x00B5, 0x0144,
    0x0136, 0x0137, 0x013B, 0x013C, 0x0146, 0x0112, 0x0145, 0x2019, 0x00AD, 0x00B1, 0x201C, 0x00BE, 0x00B6,
    0x00A7, 0x00F7, 0x201E, 0x00B0, 0x2219, 0x00B7, 0x00B9, 0x00B3, 0x00B2, 0x25A0, 0x00A0,
};

// The OEM byte of every ANSI byte, built once.
std::array<char, 256> makeAnsiToOem() {
    std::array<char, 256> table{};
    for (int b = 0; b < 128; ++b)
        table[size_t(b)] = char(b);
    for (int b = 128; b < 256; ++b) {
        const char byte = char(b);
        const QString ch = util::decodeCp1257(QByteArrayView(&byte, 1));
        char oem = '?';
        for (size_t i = 0; i < kIbm775High.size() && !ch.isEmpty(); ++i)
            if (kIbm775High[i] == ch.at(0).unicode()) {
                oem = char(0x80 + i);
                break;
            }
        table[size_t(b)] = oem;
    }
    return table;
}

util::EZQError badEscape(const QString& text, const QString& number) {
    return util::EZQError(
        QStringLiteral("Vigane juhtkoodide tekst \"%1\": \"%2\" ei ole märgikood 0 kuni 255")
            .arg(text, number));
}

} // namespace

QString Escape(const QByteArray& sData) {
    QString out;
    out.reserve(sData.size() * 4);
    for (const char c : sData)
        out += QLatin1Char('#') + QString::number(uchar(c));
    return out;
}

QByteArray Unescape(const QString& sText) {
    QByteArray bytes;
    QString number;
    const auto flush = [&] {
        if (number.isEmpty())
            return;
        bool ok = false;
        const uint code = number.toUInt(&ok, 10);
        // toUInt takes a leading "+" and blanks; the notation has neither.
        bool digitsOnly = true;
        for (const QChar c : number)
            digitsOnly = digitsOnly && c >= QLatin1Char('0') && c <= QLatin1Char('9');
        // The notation is of bytes, as Escape writes them: a larger number
        // would reach the printer as some other byte.
        if (!ok || !digitsOnly || code > 0xFF)
            throw badEscape(sText, number);
        bytes += char(code);
        number.clear();
    };
    for (const QChar c : sText) {
        if (c == QLatin1Char('#'))
            flush();
        else
            number += c;
    }
    flush();
    return bytes;
}

QByteArray toAnsi(const QString& text) {
    return util::encodeCp1257(text);
}

void ansiToOem(QByteArray& data) {
    static const std::array<char, 256> table = makeAnsiToOem();
    for (char& c : data)
        c = table[uchar(c)];
}

} // namespace zq::txprinter
