#pragma once

#include <QMetaType>
#include <QString>
#include <QVariant>

#include <compare>
#include <cstdint>
#include <optional>

namespace zq {

// An exact decimal number: a 64-bit integer mantissa and a scale of 0..18
// decimal places, the same representation Firebird uses for NUMERIC and
// DECIMAL columns. Money never passes through double on its way to or from the
// database. Every operation that would overflow 64 bits throws EZQError rather
// than wrapping, and rescaling to fewer places rounds half away from zero.
class Decimal {
public:
    static constexpr int MaxScale = 18;

    constexpr Decimal() = default;
    constexpr Decimal(std::int64_t mantissa, int scale)
        : m_value(mantissa)
        , m_scale(scale) {}
    static Decimal fromInt(std::int64_t v) { return Decimal(v, 0); }

    // Reads "123", "-0,50", "1.2345", "+7". Thousands separators and blanks
    // are not accepted here; the text parsers of the user interface strip
    // them first. Empty or malformed text gives nullopt.
    static std::optional<Decimal> parse(QStringView text);
    // Like parse(), but throws EZQError with a message naming the text.
    static Decimal fromString(QStringView text);
    // The nearest decimal with the given number of places; the double is
    // first read as its shortest 15-digit decimal form, so 1.005 becomes
    // 1.01 at two places and not 1.00.
    static Decimal fromDouble(double v, int scale);

    std::int64_t mantissa() const { return m_value; }
    int scale() const { return m_scale; }
    bool isZero() const { return m_value == 0; }
    bool isNegative() const { return m_value < 0; }

    Decimal rescaled(int scale) const;
    // The given number of places, half to even, exactly on the decimal: at
    // two places 12.345 -> 12.34, 12.355 -> 12.36, 12.3451 -> 12.35; fewer
    // places are padded.
    Decimal roundedHalfEven(int places) const;
    Decimal centsHalfEven() const { return roundedHalfEven(2); }
    double toDouble() const;
    // Plain text with '.' and exactly scale() places: "-12.3400".
    QString toString() const;
    // Text with the given decimal separator and trailing zeros kept.
    QString toString(QChar decimalSeparator) const;

    Decimal operator-() const;
    Decimal operator+(const Decimal& o) const;
    Decimal operator-(const Decimal& o) const;
    // The product keeps the sum of the scales, capped at MaxScale (rounded).
    Decimal operator*(const Decimal& o) const;
    // The quotient with the given number of places, rounded half away from
    // zero. A zero divisor or a quotient beyond 64 bits throws EZQError.
    Decimal divided(const Decimal& divisor, int scale) const;
    Decimal& operator+=(const Decimal& o) { return *this = *this + o; }
    Decimal& operator-=(const Decimal& o) { return *this = *this - o; }

    // Values compare by amount: 1.50 == 1.5.
    bool operator==(const Decimal& o) const { return (*this <=> o) == 0; }
    std::strong_ordering operator<=>(const Decimal& o) const;

    QVariant toVariant() const { return QVariant::fromValue(*this); }
    // A QVariant holding a Decimal, an integer, a double or a text.
    static std::optional<Decimal> fromVariant(const QVariant& v, int scaleForDouble = 4);

private:
    std::int64_t m_value = 0;
    int m_scale = 0;
};

} // namespace zq

Q_DECLARE_METATYPE(zq::Decimal)
