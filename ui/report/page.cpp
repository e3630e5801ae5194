/*
 * Turns fonts into small indices, gives pages a binary stream form and lists pages and fonts as
 * plain text. Layout adds fonts to a FontTable and stores the returned index in each text item, so
 * a page can be read only together with the table it was laid out against. A page count unknown at
 * layout time stays in the text as a marker and is put in when the text is drawn or listed. The
 * two stream operators of a type must agree field by field.
 */
#include "ui/report/page.h"

#include <QAtomicInteger>
#include <QFontDatabase>
#include <QStringList>

namespace zq::report {

namespace {
// The counter is read before the addition, so the first table gets 0 + 1 = 1 and 0 can stand for
// "no table yet". Relaxed order is enough because only the uniqueness of the number matters.
quint64 nextTableId() {
    static QAtomicInteger<quint64> last{0};
    return last.fetchAndAddRelaxed(1) + 1;
}
} // namespace

FontTable::FontTable()
    : m_id(nextTableId()) {}

// The indices carry over, so items laid out against the other table find the same fonts here. The
// id does not, because the next font added to each table may get the same index in both.
FontTable::FontTable(const FontTable& other)
    : m_id(nextTableId())
    , m_fonts(other.m_fonts)
    , m_requested(other.m_requested)
    , m_index(other.m_index) {}

FontTable& FontTable::operator=(const FontTable& other) {
    // New contents make indices remembered under the old id wrong, hence the new id. Assigning a
    // table to itself changes nothing and keeps the id.
    if (this != &other) {
        m_id = nextTableId();
        m_fonts = other.m_fonts;
        m_requested = other.m_requested;
        m_index = other.m_index;
    }
    return *this;
}

// The key is taken from the font as requested, before the fall-back and the style changes, so a
// repeated request finds its entry. Two different missing families get two entries, both drawn in
// the fall-back family but each with its own requested name.
int FontTable::add(const QFont& font) {
    const QString key = font.key();
    auto it = m_index.constFind(key);
    if (it != m_index.constEnd())
        return *it;
    QFont resolved = font;
    if (!QFontDatabase::hasFamily(font.family()))
        resolved.setFamily(fallbackFamily());
    // Layout and drawing must agree on widths at every resolution: no
    // hinting. No ligatures either, so that "fi" stays two letters for
    // whoever searches or copies the PDF's text (and plain Latin text skips
    // the shaper, which is faster).
    resolved.setHintingPreference(QFont::PreferNoHinting);
    resolved.setStyleStrategy(
        QFont::StyleStrategy(QFont::PreferOutline | QFont::ForceOutline | QFont::PreferNoShaping));
    // The two vectors grow in step and share the index: with two fonts present the new one gets
    // index 2. Adding only appends, so indices given out earlier keep their meaning.
    m_fonts.push_back(resolved);
    m_requested.push_back(font.family());
    const int index = int(m_fonts.size()) - 1;
    m_index.insert(key, index);
    return index;
}

QString PageItem::resolvedText(int totalPages) const {
    if (!hasFlag(DeferredTotal))
        return text;
    // Works on a copy, so the same item can be resolved again with another count. A text of "1 / "
    // and the marker gives "1 / 12" for 12 pages and "1 / ?" for -1.
    QString out = text;
    out.replace(QChar(TotalMarker), totalPages < 0 ? QStringLiteral("?") : QString::number(totalPages));
    return out;
}

QStringList Page::texts(int totalPages) const {
    QStringList out;
    for (const PageItem& item : items)
        if (item.kind == PageItem::Text)
            out << item.resolvedText(totalPages);
    return out;
}

QDataStream& operator<<(QDataStream& s, const PageItem& item) {
    // Order and widths here are the stream format; a change needs the same change in operator>>
    // below.
    s << quint8(item.kind) << item.flags << item.font << item.alignment << item.rect << item.color
      << item.fill << item.penWidth << item.text << qint32(item.image);
    return s;
}

QDataStream& operator>>(QDataStream& s, PageItem& item) {
    quint8 kind = 0;
    qint32 image = -1;
    s >> kind >> item.flags >> item.font >> item.alignment >> item.rect >> item.color >> item.fill >>
        item.penWidth >> item.text >> image;
    item.kind = PageItem::Kind(kind);
    item.image = image;
    return s;
}

QDataStream& operator<<(QDataStream& s, const Page& page) {
    // Each list is preceded by its length, which lets the reader size the vector before filling
    // it. Images must keep their order, since items refer to them by index.
    s << qint32(page.number) << page.size << quint8(page.orientation) << quint32(page.items.size());
    for (const PageItem& item : page.items)
        s << item;
    s << quint32(page.images.size());
    for (const QImage& img : page.images)
        s << img;
    return s;
}

QDataStream& operator>>(QDataStream& s, Page& page) {
    qint32 number = 0;
    quint8 orientation = 0;
    quint32 count = 0;
    s >> number >> page.size >> orientation >> count;
    page.number = number;
    page.orientation = Orientation(orientation);
    page.items.resize(count);
    for (PageItem& item : page.items)
        s >> item;
    s >> count;
    page.images.resize(count);
    for (QImage& img : page.images)
        s >> img;
    return s;
}

namespace {

QString mm(double v) {
    return QString::number(v, 'f', 1);
}

// Horizontal letter first, then vertical, then wrapping: right, centred vertically and wrapped
// gives "Rmw". Top alignment has no letter, so left and top is just "L".
QString alignText(quint32 a) {
    QString h = (a & Qt::AlignRight)     ? QStringLiteral("R")
                : (a & Qt::AlignHCenter) ? QStringLiteral("C")
                                         : QStringLiteral("L");
    if (a & Qt::AlignVCenter)
        h += QLatin1Char('m');
    else if (a & Qt::AlignBottom)
        h += QLatin1Char('b');
    if (a & Qt::TextWordWrap)
        h += QLatin1Char('w');
    return h;
}

QString colorText(QRgb c) {
    return QColor::fromRgba(c).name(QColor::HexArgb);
}

} // namespace

QString dumpPage(const Page& page, int totalPages) {
    QStringList lines;
    lines << QStringLiteral("page %1 %2x%3 %4")
                 .arg(page.number)
                 .arg(mm(page.size.width()), mm(page.size.height()),
                      page.orientation == Orientation::Landscape ? QStringLiteral("landscape")
                                                                 : QStringLiteral("portrait"));
    for (const PageItem& it : page.items) {
        const QRectF& r = it.rect;
        const QString geo = mm(r.x()) + u' ' + mm(r.y()) + u' ' + mm(r.width()) + u' ' + mm(r.height());
        switch (it.kind) {
        case PageItem::Text:
            // The report's own text goes in with the last arg() call, which replaces its
            // placeholders in one pass, so a "%1" inside the text is printed as it stands.
            lines << QStringLiteral("T %1 f%2 %3%4 |%5|")
                         .arg(geo)
                         .arg(it.font)
                         .arg(alignText(it.alignment),
                              it.hasFlag(PageItem::Clip) ? QStringLiteral(" clip") : QString(),
                              it.resolvedText(totalPages));
            break;
        case PageItem::Line:
            lines << QStringLiteral("L %1 w%2").arg(geo, mm(it.penWidth));
            break;
        case PageItem::Rect:
        case PageItem::Ellipse:
            // A fill with alpha 0 is listed as "none" whatever its colour bits, as the painter
            // draws none either.
            lines << QStringLiteral("%1 %2 w%3 fill %4")
                         .arg(it.kind == PageItem::Rect ? QStringLiteral("R") : QStringLiteral("E"), geo,
                              mm(it.penWidth), qAlpha(it.fill) ? colorText(it.fill) : QStringLiteral("none"));
            break;
        case PageItem::Image:
            // The size after the position is the picture's own in pixels, not millimetres.
            lines << QStringLiteral("I %1 %2x%3")
                         .arg(geo)
                         .arg(page.images.at(size_t(it.image)).width())
                         .arg(page.images.at(size_t(it.image)).height());
            break;
        case PageItem::RichText:
            lines << QStringLiteral("H %1 |%2|").arg(geo, it.text);
            break;
        }
    }
    return lines.join(u'\n') + u'\n';
}

// Lists the requested family rather than the resolved one, so the listing does not depend on which
// fonts the machine has.
QString dumpFonts(const FontTable& fonts) {
    QStringList lines;
    for (int i = 0; i < fonts.size(); ++i) {
        const QFont& f = fonts.font(i);
        lines << QStringLiteral("f%1 %2 %3pt%4%5")
                     .arg(i)
                     .arg(fonts.requestedFamily(i))
                     .arg(f.pointSizeF())
                     .arg(f.bold() ? QStringLiteral(" bold") : QString(),
                          f.italic() ? QStringLiteral(" italic") : QString());
    }
    return lines.join(u'\n') + u'\n';
}

} // namespace zq::report
