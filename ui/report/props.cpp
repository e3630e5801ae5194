#include "ui/report/props.h"

namespace zq::report::props {

std::optional<QColor> toColor(const QVariant& v) {
    if (v.userType() == QMetaType::QColor)
        return v.value<QColor>();
    if (v.userType() == QMetaType::QString) {
        QColor c = QColor::fromString(v.toString());
        if (c.isValid())
            return c;
        return std::nullopt;
    }
    bool ok = false;
    const uint rgb = v.toUInt(&ok);
    if (ok)
        return QColor::fromRgb(rgb);
    return std::nullopt;
}

std::optional<Qt::Alignment> toAlignment(const QVariant& v) {
    if (v.userType() == QMetaType::QString) {
        const QString s = v.toString();
        if (is(s, "Left") || is(s, "taLeftJustify"))
            return Qt::AlignLeft | Qt::AlignTop;
        if (is(s, "Right") || is(s, "taRightJustify"))
            return Qt::AlignRight | Qt::AlignTop;
        if (is(s, "Center") || is(s, "taCenter"))
            return Qt::AlignHCenter | Qt::AlignTop;
    }
    bool ok = false;
    const int a = v.toInt(&ok);
    if (!ok)
        return std::nullopt;
    Qt::Alignment al = Qt::Alignment(a);
    if (!(al & Qt::AlignVertical_Mask))
        al |= Qt::AlignTop;
    if (!(al & Qt::AlignHorizontal_Mask))
        al |= Qt::AlignLeft;
    return al;
}

std::optional<bool> toBool(const QVariant& v) {
    if (v.userType() == QMetaType::Bool)
        return v.toBool();
    if (v.userType() == QMetaType::QString) {
        const QString s = v.toString();
        if (is(s, "true") || s == QLatin1String("1"))
            return true;
        if (is(s, "false") || s == QLatin1String("0"))
            return false;
        return std::nullopt;
    }
    bool ok = false;
    const int i = v.toInt(&ok);
    if (ok)
        return i != 0;
    return std::nullopt;
}

std::optional<double> toNumber(const QVariant& v) {
    bool ok = false;
    const double d = v.toDouble(&ok);
    if (ok)
        return d;
    return std::nullopt;
}

bool isFontProperty(const QString& n) {
    return is(n, "Font") || is(n, "FontName") || is(n, "FontSize") || is(n, "FontBold") ||
           is(n, "FontItalic") || is(n, "FontUnderline");
}

QVariant fontProperty(const QFont& f, const QString& n) {
    if (is(n, "Font"))
        return f;
    if (is(n, "FontName"))
        return f.family();
    if (is(n, "FontSize"))
        return f.pointSizeF();
    if (is(n, "FontBold"))
        return f.bold();
    if (is(n, "FontItalic"))
        return f.italic();
    if (is(n, "FontUnderline"))
        return f.underline();
    return {};
}

bool applyFontProperty(QFont& f, const QString& n, const QVariant& v) {
    if (is(n, "Font")) {
        if (v.userType() != QMetaType::QFont)
            return false;
        f = v.value<QFont>();
        return true;
    }
    if (is(n, "FontName")) {
        f.setFamily(v.toString());
        return true;
    }
    if (is(n, "FontSize")) {
        auto d = toNumber(v);
        if (!d || *d <= 0)
            return false;
        f.setPointSizeF(*d);
        return true;
    }
    auto b = toBool(v);
    if (!b)
        return false;
    if (is(n, "FontBold"))
        f.setBold(*b);
    else if (is(n, "FontItalic"))
        f.setItalic(*b);
    else if (is(n, "FontUnderline"))
        f.setUnderline(*b);
    else
        return false;
    return true;
}

bool isFrameProperty(const QString& n) {
    return is(n, "FrameTop") || is(n, "FrameBottom") || is(n, "FrameLeft") || is(n, "FrameRight") ||
           is(n, "FrameWidth") || is(n, "FrameColor");
}

QVariant frameProperty(const FrameLines& fr, const QString& n) {
    if (is(n, "FrameTop"))
        return fr.top;
    if (is(n, "FrameBottom"))
        return fr.bottom;
    if (is(n, "FrameLeft"))
        return fr.left;
    if (is(n, "FrameRight"))
        return fr.right;
    if (is(n, "FrameWidth"))
        return fr.width;
    if (is(n, "FrameColor"))
        return fr.color;
    return {};
}

bool applyFrameProperty(FrameLines& fr, const QString& n, const QVariant& v) {
    if (is(n, "FrameWidth")) {
        auto d = toNumber(v);
        if (!d || *d < 0)
            return false;
        fr.width = *d;
        return true;
    }
    if (is(n, "FrameColor")) {
        auto c = toColor(v);
        if (!c)
            return false;
        fr.color = *c;
        return true;
    }
    auto b = toBool(v);
    if (!b)
        return false;
    if (is(n, "FrameTop"))
        fr.top = *b;
    else if (is(n, "FrameBottom"))
        fr.bottom = *b;
    else if (is(n, "FrameLeft"))
        fr.left = *b;
    else if (is(n, "FrameRight"))
        fr.right = *b;
    else
        return false;
    return true;
}

QStringList fontPropertyNames() {
    return {QStringLiteral("Font"),     QStringLiteral("FontName"),   QStringLiteral("FontSize"),
            QStringLiteral("FontBold"), QStringLiteral("FontItalic"), QStringLiteral("FontUnderline")};
}

QStringList framePropertyNames() {
    return {QStringLiteral("FrameTop"),   QStringLiteral("FrameBottom"), QStringLiteral("FrameLeft"),
            QStringLiteral("FrameRight"), QStringLiteral("FrameWidth"),  QStringLiteral("FrameColor")};
}

} // namespace zq::report::props
