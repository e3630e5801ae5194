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
template <typename E, std::size_t N> QString nameOf(const std::pair<E, const char*> (&table)[N], E value) {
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

// One named property of a T: how it reads, and how a value is written
// (false when the value does not suit; no setter: read only). An alias is
// found by its name but left out of the property list.
// "DataSet" of the elements that read a source: its name, the source
// itself looked up again when the element prints.
template <typename T> QVariant dataSetOf(const T& e) {
    return e.dataSource() ? e.dataSource()->name() : e.dataSetName();
}

template <typename T> bool setDataSetOf(T& e, const QVariant& v) {
    e.setDataSetName(v.toString());
    e.setDataSource(nullptr);
    return true;
}

template <typename T> QVariant dataFieldOf(const T& e) {
    return e.dataField();
}

template <typename T> bool setDataFieldOf(T& e, const QVariant& v) {
    e.setDataField(v.toString());
    return true;
}

template <typename T> struct Property {
    const char* name;
    QVariant (*get)(const T&);
    bool (*set)(T&, const QVariant&);
    bool listed = true;
};

template <typename T, std::size_t N>
const Property<T>* findProperty(const Property<T> (&table)[N], const QString& name) {
    for (const Property<T>& p : table)
        if (is(name, p.name))
            return &p;
    return nullptr;
}

template <typename T, std::size_t N> QStringList listedNames(const Property<T> (&table)[N]) {
    QStringList names;
    for (const Property<T>& p : table)
        if (p.listed)
            names << QString::fromLatin1(p.name);
    return names;
}

// Writes name through the table; false for a name it lacks or a read-only one.
template <typename T, std::size_t N>
std::optional<bool> setByTable(const Property<T> (&table)[N], T& target, const QString& name,
                               const QVariant& value) {
    const Property<T>* p = findProperty(table, name);
    if (!p)
        return std::nullopt;
    return p->set && p->set(target, value);
}

// The property() and setProperty() of a kind with a table of its own: the
// table's entry for the name, else what the base class answers.
template <typename T, std::size_t N, typename Base>
QVariant readOwnOrBase(const Property<T> (&table)[N], const T& target, const QString& name, Base&& base) {
    const Property<T>* p = findProperty(table, name);
    return p ? p->get(target) : base();
}

template <typename T, std::size_t N, typename Base>
bool writeOwnOrBase(const Property<T> (&table)[N], T& target, const QString& name, const QVariant& value,
                    Base&& base) {
    const std::optional<bool> done = setByTable(table, target, name, value);
    return done ? *done : base();
}

// Defines Kind::property(), setProperty() and propertyNames() of a kind
// with a table of its own: the table's entries first, then what Base
// answers. Used in namespace zq::report.
#define ZQ_REPORT_OWN_PROPERTIES(Kind, Base, table)                                                          \
    QVariant Kind::property(const QString& n) const {                                                        \
        return props::readOwnOrBase(table, *this, n, [&] { return Base::property(n); });                     \
    }                                                                                                        \
    bool Kind::setProperty(const QString& n, const QVariant& v) {                                            \
        return props::writeOwnOrBase(table, *this, n, v, [&] { return Base::setProperty(n, v); });           \
    }                                                                                                        \
    QStringList Kind::propertyNames() const {                                                                \
        return Base::propertyNames() << props::listedNames(table);                                           \
    }

// The conversions of the setters: apply gets the converted value; false
// when the value does not convert or is out of range.
enum class NumberRange { Any, NotNegative, Positive };

template <typename Apply> bool withNumber(const QVariant& v, NumberRange range, Apply&& apply) {
    const auto d = toNumber(v);
    if (!d || (range == NumberRange::NotNegative && *d < 0) || (range == NumberRange::Positive && *d <= 0))
        return false;
    apply(*d);
    return true;
}

template <typename Apply> bool withBool(const QVariant& v, Apply&& apply) {
    const auto b = toBool(v);
    if (!b)
        return false;
    apply(*b);
    return true;
}

template <typename Apply> bool withColor(const QVariant& v, Apply&& apply) {
    const auto c = toColor(v);
    if (!c)
        return false;
    apply(*c);
    return true;
}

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
