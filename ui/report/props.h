#pragma once

#include "ui/report/elements.h"

#include <QColor>
#include <QFont>
#include <QString>
#include <QVariant>

#include <optional>

// Shared pieces of the property surfaces of elements, bands and reports.
namespace zq::report::props {

inline bool is(const QString& a, const char* b) {
    return a.compare(QLatin1String(b), Qt::CaseInsensitive) == 0;
}

// Name tables of enumerations as pairs {value, "Name"}: the name of a value,
// and the value of a name (compared without case).
template <typename E, std::size_t N>
QString nameOf(const std::pair<E, const char*> (&table)[N], E value) {
    for (const auto& [v, n] : table)
        if (v == value)
            return QString::fromLatin1(n);
    return {};
}

template <typename E, std::size_t N>
std::optional<E> valueOf(const std::pair<E, const char*> (&table)[N], const QString& name) {
    for (const auto& [v, n] : table)
        if (is(name, n))
            return v;
    return std::nullopt;
}

std::optional<QColor> toColor(const QVariant& v);
std::optional<Qt::Alignment> toAlignment(const QVariant& v);
std::optional<bool> toBool(const QVariant& v);
std::optional<double> toNumber(const QVariant& v);

// "Font", "FontName", "FontSize", "FontBold", "FontItalic", "FontUnderline".
bool isFontProperty(const QString& name);
QVariant fontProperty(const QFont& font, const QString& name);
// Changes font by the property; false when the value does not suit.
bool applyFontProperty(QFont& font, const QString& name, const QVariant& value);

// "FrameTop", "FrameBottom", "FrameLeft", "FrameRight", "FrameWidth", "FrameColor".
bool isFrameProperty(const QString& name);
QVariant frameProperty(const FrameLines& frame, const QString& name);
bool applyFrameProperty(FrameLines& frame, const QString& name, const QVariant& value);

QStringList fontPropertyNames();
QStringList framePropertyNames();

} // namespace zq::report::props
