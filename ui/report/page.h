#pragma once

#include "ui/report/units.h"

#include <QColor>
#include <QDataStream>
#include <QFont>
#include <QHash>
#include <QImage>
#include <QRectF>
#include <QString>

#include <vector>

namespace zq::report {

// The fonts of a rendered report. Items name their font by index, so a
// page of a thousand texts keeps one copy of each font.
class FontTable {
public:
    FontTable();
    // A copy is a table of its own: it may grow apart from the original.
    FontTable(const FontTable& other);
    FontTable& operator=(const FontTable& other);

    // Tells this table from every other one of the process, also from one
    // that lived before at the same address (elements remember their font's
    // index per table).
    quint64 id() const { return m_id; }
    // The index of the font, adding it when new. A family the system does
    // not have falls back to DejaVu Sans, which carries every Estonian
    // letter and is embedded into PDF files like any other font.
    int add(const QFont& font);
    const QFont& font(int index) const { return m_fonts.at(size_t(index)); }
    // The family the layout asked for (before the fall-back).
    const QString& requestedFamily(int index) const { return m_requested.at(size_t(index)); }
    int size() const { return int(m_fonts.size()); }

    static QString fallbackFamily() { return QStringLiteral("DejaVu Sans"); }

private:
    quint64 m_id;
    std::vector<QFont> m_fonts;
    std::vector<QString> m_requested;
    QHash<QString, int> m_index;
};

// One drawing primitive of a page. Positions are millimetres from the top
// left corner of the paper.
struct PageItem {
    enum Kind : quint8 { Text, Line, Rect, Ellipse, Image, RichText };
    enum Flag : quint8 {
        Clip = 0x1,          // text is cut at its rectangle
        DeferredTotal = 0x2, // text holds TotalMarker where the page count goes
    };
    // Stands in a text for the page count while it is not yet known.
    static constexpr char16_t TotalMarker = u'\x1';

    Kind kind = Text;
    quint8 flags = 0;
    quint16 font = 0;        // Text: index in the FontTable
    quint32 alignment = 0;   // Text: Qt::Alignment | Qt::TextWordWrap
    QRectF rect;             // Line: from topLeft to bottomRight
    QRgb color = 0xff000000; // text colour, pen colour
    QRgb fill = 0;           // Rect/Ellipse: brush (alpha 0: none)
    float penWidth = 0.2f;   // millimetres; 0: no outline
    QString text;            // Text: the text; RichText: HTML
    int image = -1;          // Image: index in Page::images

    bool hasFlag(Flag f) const { return flags & f; }
    // The text with the page count put in.
    QString resolvedText(int totalPages) const;
};

// A rendered page: what the preview shows and every output draws.
struct Page {
    int number = 0; // 1-based
    QSizeF size;    // paper in millimetres, as it lies
    Orientation orientation = Orientation::Portrait;
    std::vector<PageItem> items;
    std::vector<QImage> images;

    // Text lines in drawing order, for tests and the text export.
    QStringList texts(int totalPages = -1) const;
};

QDataStream& operator<<(QDataStream& s, const PageItem& item);
QDataStream& operator>>(QDataStream& s, PageItem& item);
QDataStream& operator<<(QDataStream& s, const Page& page);
QDataStream& operator>>(QDataStream& s, Page& page);

// A readable listing of a page, one item per line with positions rounded to
// 0.1 mm ("T 10.0 20.0 50.0 4.2 f1 L |Konto:|"), and of the fonts. Golden
// files of the tests hold these listings.
QString dumpPage(const Page& page, int totalPages = -1);
QString dumpFonts(const FontTable& fonts);

} // namespace zq::report
