/*
 * Converts loosely typed QVariant values and exposes the font and frame settings as named
 * properties. The converters return nullopt for values they cannot use, and the table setters turn
 * that into false without touching the target. Reading, writing and listing all go through the two
 * tables, so a new property needs just one entry there.
 */
#include "ui/report/props.h"

namespace zq::report::props {

std::optional<QColor> toColor(const QVariant& v) {
    if (v.userType() == QMetaType::QColor)
        return v.value<QColor>();
    if (v.userType() == QMetaType::QString) {
        QColor c = QColor::fromString(v.toString());
        if (c.isValid())
            return c;
        // Text that names no colour ends here and is not tried as a number.
        return std::nullopt;
    }
    bool ok = false;
    const uint rgb = v.toUInt(&ok);
    // Read as 0xRRGGBB with the alpha ignored: 16711680 is 0xFF0000, an opaque red.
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
    // Other text falls through to here too, so "4" works like the number 4.
    const int a = v.toInt(&ok);
    if (!ok)
        return std::nullopt;
    // Qt flags with the missing half filled in: 4 (AlignHCenter) gains AlignTop, 128
    // (AlignVCenter) gains AlignLeft, and 0 becomes left and top.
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
        // Text is stricter than numbers: "2" is refused, while the number 2 counts as true below.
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
    // Numeric text converts as well, so "2.5" gives 2.5.
    const double d = v.toDouble(&ok);
    if (ok)
        return d;
    return std::nullopt;
}

namespace {

// Names match without regard to case, and the order here is the order of fontPropertyNames. The
// lambdas must stay without captures, because Property holds plain function pointers.
const Property<QFont> kFontProperties[] = {
    {"Font", [](const QFont& f) { return QVariant(f); },
     [](QFont& f, const QVariant& v) {
         if (v.userType() != QMetaType::QFont)
             return false;
         f = v.value<QFont>();
         return true;
     }},
    {"FontName", [](const QFont& f) { return QVariant(f.family()); },
     [](QFont& f, const QVariant& v) {
         // Takes whatever the value gives as text and never refuses.
         f.setFamily(v.toString());
         return true;
     }},
    {"FontSize", [](const QFont& f) { return QVariant(f.pointSizeF()); },
     [](QFont& f, const QVariant& v) {
         // Qt requires a point size above zero, so 0 is refused and the font keeps its size.
         return withNumber(v, NumberRange::Positive, [&](double d) { f.setPointSizeF(d); });
     }},
    {"FontBold", [](const QFont& f) { return QVariant(f.bold()); },
     [](QFont& f, const QVariant& v) { return withBool(v, [&](bool b) { f.setBold(b); }); }},
    {"FontItalic", [](const QFont& f) { return QVariant(f.italic()); },
     [](QFont& f, const QVariant& v) { return withBool(v, [&](bool b) { f.setItalic(b); }); }},
    {"FontUnderline", [](const QFont& f) { return QVariant(f.underline()); },
     [](QFont& f, const QVariant& v) { return withBool(v, [&](bool b) { f.setUnderline(b); }); }},
};

const Property<FrameLines> kFrameProperties[] = {
    {"FrameTop", [](const FrameLines& fr) { return QVariant(fr.top); },
     [](FrameLines& fr, const QVariant& v) { return withBool(v, [&](bool b) { fr.top = b; }); }},
    {"FrameBottom", [](const FrameLines& fr) { return QVariant(fr.bottom); },
     [](FrameLines& fr, const QVariant& v) { return withBool(v, [&](bool b) { fr.bottom = b; }); }},
    {"FrameLeft", [](const FrameLines& fr) { return QVariant(fr.left); },
     [](FrameLines& fr, const QVariant& v) { return withBool(v, [&](bool b) { fr.left = b; }); }},
    {"FrameRight", [](const FrameLines& fr) { return QVariant(fr.right); },
     [](FrameLines& fr, const QVariant& v) { return withBool(v, [&](bool b) { fr.right = b; }); }},
    {"FrameWidth", [](const FrameLines& fr) { return QVariant(fr.width); },
     [](FrameLines& fr, const QVariant& v) {
         // Unlike a font size, a width of 0 is accepted.
         return withNumber(v, NumberRange::NotNegative, [&](double d) { fr.width = d; });
     }},
    {"FrameColor", [](const FrameLines& fr) { return QVariant(fr.color); },
     [](FrameLines& fr, const QVariant& v) { return withColor(v, [&](const QColor& c) { fr.color = c; }); }},
};

} // namespace

bool isFontProperty(const QString& n) {
    return findProperty(kFontProperties, n) != nullptr;
}

QVariant fontProperty(const QFont& f, const QString& n) {
    const Property<QFont>* p = findProperty(kFontProperties, n);
    // An unknown name gives an invalid QVariant.
    return p ? p->get(f) : QVariant();
}

bool applyFontProperty(QFont& f, const QString& n, const QVariant& v) {
    // setByTable returns nullopt for an unknown name, which becomes false here, the same as a
    // refused value. isFontProperty tells the two apart.
    return setByTable(kFontProperties, f, n, v).value_or(false);
}

bool isFrameProperty(const QString& n) {
    return findProperty(kFrameProperties, n) != nullptr;
}

QVariant frameProperty(const FrameLines& fr, const QString& n) {
    const Property<FrameLines>* p = findProperty(kFrameProperties, n);
    return p ? p->get(fr) : QVariant();
}

bool applyFrameProperty(FrameLines& fr, const QString& n, const QVariant& v) {
    // An unknown name and an unsuitable value both give false, as with fonts.
    return setByTable(kFrameProperties, fr, n, v).value_or(false);
}

QStringList fontPropertyNames() {
    return listedNames(kFontProperties);
}

QStringList framePropertyNames() {
    return listedNames(kFrameProperties);
}

} // namespace zq::report::props
