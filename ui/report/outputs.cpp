/*
 * Turns laid-out report pages into PDF, HTML or plain text and writes them to a device. Each
 * output is driven in the same order: begin() takes the title and resets state, addPage() runs
 * once per page in print order, and end() completes the document. Every addPage() finishes with
 * pageDone(), reached only if no write error was thrown before it. Page geometry arrives in
 * millimetres; PDF scales it to device pixels, HTML passes it on as CSS mm, and text rounds it to
 * a character grid. Failed writes are thrown as EZQError.
 */
#include "ui/report/outputs.h"

#include "core/util/error.h"
#include "core/util/translation.h"
#include "ui/report/pagepainter.h"
#include "ui/report/textmeasure.h"

#include <QBuffer>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

#include <cmath>

using namespace zq::util;

namespace zq::report {

ReportOutput::~ReportOutput() = default;

// --- PDF ---------------------------------------------------------------------

PdfOutput::PdfOutput(QIODevice* device, ReportPageListener* listener)
    : ReportOutput(listener)
    , m_device(device) {}
// Defined here, where QPdfWriter, QPainter and PagePainter are complete types, which deleting them
// through unique_ptr requires.
PdfOutput::~PdfOutput() = default;

// Writes nothing yet: the writer is created by the first addPage(), so that end() can tell a
// report without pages from one that has them.
void PdfOutput::begin(const OutputInfo& info) {
    m_title = info.title;
    m_expected = info.expectedPages;
    m_pages = 0;
    // Dropping the page painter forces the next addPage() to build one, whatever font table id is
    // still remembered.
    m_pagePainter.reset();
}

namespace {
// QPageSize is given in portrait form and the orientation turns it, so a landscape page must be
// transposed first: 297 x 210 becomes 210 x 297 plus Landscape, which is 297 x 210 again.
// ExactMatch keeps the given size instead of snapping to a similar standard one, and the zero
// margins put the origin at the paper's corner.
QPageLayout layoutFor(const Page& page) {
    const bool landscape = page.orientation == Orientation::Landscape;
    const QSizeF portrait = landscape ? page.size.transposed() : page.size;
    return QPageLayout(QPageSize(portrait, QPageSize::Millimeter, QString(), QPageSize::ExactMatch),
                       landscape ? QPageLayout::Landscape : QPageLayout::Portrait, QMarginsF(0, 0, 0, 0),
                       QPageLayout::Millimeter);
}
} // namespace

void PdfOutput::addPage(const Page& page, const FontTable& fonts, int totalPages) {
    if (!m_writer) {
        m_writer = std::make_unique<QPdfWriter>(m_device);
        m_writer->setResolution(int(TextMeasurer::Dpi));
        m_writer->setTitle(m_title);
        m_writer->setCreator(QStringLiteral("zq"));
        // The layout must be set before the painter begins, because begin() opens the first page
        // with it.
        m_writer->setPageLayout(layoutFor(page));
        m_painter = std::make_unique<QPainter>();
        if (!m_painter->begin(m_writer.get()))
            throw EZQError(_("PDF-faili ei saa kirjutada"));
    } else {
        // A new layout takes effect from the next page, so it is set before newPage(); this lets
        // one document mix sizes and orientations.
        m_writer->setPageLayout(layoutFor(page));
        if (!m_writer->newPage())
            throw EZQError(_("PDF-faili ei saa kirjutada"));
    }
    // A page painter is bound to one font table, so it is kept between pages and rebuilt only when
    // the table's id changes.
    if (!m_pagePainter || m_fontsId != fonts.id()) {
        m_pagePainter = std::make_unique<PagePainter>(fonts);
        m_pagePainter->setSkipWhiteFills(true);
        m_fontsId = fonts.id();
    }
    m_pagePainter->paint(*m_painter, page, TextMeasurer::mmToPx(1.0), QPointF(), totalPages);
    ++m_pages;
    pageDone(m_pages);
}

// Builds the file by hand for a report without pages, since starting a QPdfWriter would already
// create one.
QByteArray PdfOutput::emptyDocument(const QString& title) {
    // A document whose page tree has no kids: valid PDF, no pages.
    QByteArray t;
    // The title goes into a PDF literal string, where parentheses delimit and a backslash escapes,
    // so these are dropped along with everything outside printable ASCII: "Müük (1)" becomes "Mk
    // 1".
    for (QChar c : title)
        if (c.unicode() >= 32 && c.unicode() < 127 && c != u'(' && c != u')' && c != u'\\')
            t += char(c.unicode());
    // The order matters: entry i becomes object i + 1, and the references "2 0 R", "1 0 R" and "3
    // 0 R" rely on that.
    const QByteArray objs[] = {
        "<< /Type /Catalog /Pages 2 0 R >>",
        "<< /Type /Pages /Kids [] /Count 0 >>",
        "<< /Title (" + t + ") /Creator (zq) >>",
    };
    QByteArray out = "%PDF-1.4\n";
    QList<qsizetype> offsets;
    for (int i = 0; i < 3; ++i) {
        // The cross-reference table needs each object's byte position, taken before the object is
        // appended; the first is 9, the length of the header line.
        offsets << out.size();
        out += QByteArray::number(i + 1) + " 0 obj\n" + objs[i] + "\nendobj\n";
    }
    const qsizetype xref = out.size();
    // Four entries: the mandatory free entry 0 and the three objects. Each entry must be exactly
    // 20 bytes, hence the ten-digit padding and the space before the newline.
    out += "xref\n0 4\n0000000000 65535 f \n";
    for (qsizetype o : offsets)
        out += QByteArray::number(o).rightJustified(10, '0') + " 00000 n \n";
    out += "trailer\n<< /Size 4 /Root 1 0 R /Info 3 0 R >>\nstartxref\n" + QByteArray::number(xref) +
           "\n%%EOF\n";
    return out;
}

void PdfOutput::end() {
    if (m_painter) {
        if (!m_painter->end())
            throw EZQError(_("PDF-faili ei saa kirjutada"));
        // The painter draws on the writer, so it has to go first.
        m_painter.reset();
        m_writer.reset();
        m_pagePainter.reset();
        return;
    }
    const QByteArray empty = emptyDocument(m_title);
    if (m_device->write(empty) != empty.size())
        throw EZQError(_("PDF-faili ei saa kirjutada"), m_device->errorString());
}

// --- HTML --------------------------------------------------------------------

namespace {
// QString::number ignores the locale and writes a decimal point, as CSS requires: 12.5 gives
// "12.50mm".
QString mm(double v) {
    return QString::number(v, 'f', 2) + QStringLiteral("mm");
}
// HexRgb leaves out the alpha channel, so callers must handle full transparency themselves.
QString css(QRgb c) {
    return QColor::fromRgba(c).name(QColor::HexRgb);
}

// The requested font family comes first and the one actually used for layout second, as the
// browser's fallback.
QString textStyle(const PageItem& it, const FontTable& fonts) {
    const QFont& f = fonts.font(it.font);
    QString s =
        QStringLiteral("left:%1;top:%2;width:%3;height:%4;font-family:'%5','%6';font-size:%7pt;color:%8")
            .arg(mm(it.rect.left()), mm(it.rect.top()), mm(it.rect.width()), mm(it.rect.height()),
                 fonts.requestedFamily(it.font), f.family())
            .arg(f.pointSizeF())
            .arg(css(it.color));
    if (f.bold())
        s += QStringLiteral(";font-weight:bold");
    if (f.italic())
        s += QStringLiteral(";font-style:italic");
    if (f.underline())
        s += QStringLiteral(";text-decoration:underline");
    if (it.alignment & Qt::AlignRight)
        s += QStringLiteral(";text-align:right");
    else if (it.alignment & Qt::AlignHCenter)
        s += QStringLiteral(";text-align:center");
    return s;
}

// Draws the line as one border of a box with no thickness of its own, along the longer extent: 0 x
// 40 mm gives a left border 40 mm high. Normalizing first removes the negative sizes of lines
// drawn leftwards or upwards.
QString lineHtml(const PageItem& it) {
    const QRectF r = it.rect.normalized();
    const bool vertical = r.width() < r.height();
    return QStringLiteral(
               "<div class=\"s\" style=\"left:%1;top:%2;width:%3;height:%4;border-%5:%6 solid %7\"></div>\n")
        .arg(mm(r.left()), mm(r.top()), vertical ? QStringLiteral("0") : mm(r.width()),
             vertical ? mm(r.height()) : QStringLiteral("0"),
             vertical ? QStringLiteral("left") : QStringLiteral("top"), mm(it.penWidth), css(it.color));
}

QString imageHtml(const PageItem& it, const QImage& img) {
    QByteArray png;
    QBuffer buf(&png);
    buf.open(QIODevice::WriteOnly);
    img.save(&buf, "PNG");
    return QStringLiteral("<img class=\"s\" style=\"left:%1;top:%2;width:%3;height:%4\" "
                          "src=\"data:image/png;base64,%5\">\n")
        .arg(mm(it.rect.left()), mm(it.rect.top()), mm(it.rect.width()), mm(it.rect.height()),
             QString::fromLatin1(png.toBase64()));
}
} // namespace

void HtmlOutput::write(const QString& s) {
    // The count is compared in UTF-8 bytes, which can exceed the number of characters.
    const QByteArray b = s.toUtf8();
    if (m_device->write(b) != b.size())
        throw EZQError(_("Faili ei saa kirjutada"), m_device->errorString());
}

void HtmlOutput::begin(const OutputInfo& info) {
    m_expected = info.expectedPages;
    // The page is position:relative so that the absolute coordinates of .t and .s items count from
    // its own corner; white-space:pre keeps runs of spaces.
    write(QStringLiteral("<!DOCTYPE html>\n<html>\n<head>\n<meta charset=\"utf-8\">\n<title>") +
          info.title.toHtmlEscaped() +
          QStringLiteral("</title>\n<style>\n"
                         "body{background:#808080;margin:0}\n"
                         ".page{position:relative;background:#fff;margin:4mm auto;overflow:hidden}\n"
                         ".t{position:absolute;white-space:pre;overflow:hidden;line-height:1.15}\n"
                         ".s{position:absolute;box-sizing:border-box}\n"
                         "</style>\n</head>\n<body>\n"));
}

void HtmlOutput::addPage(const Page& page, const FontTable& fonts, int totalPages) {
    QString out = QStringLiteral("<div class=\"page\" id=\"page%1\" style=\"width:%2;height:%3\">\n")
                      .arg(page.number)
                      .arg(mm(page.size.width()), mm(page.size.height()));
    // Item order is stacking order: later elements cover earlier ones.
    for (const PageItem& it : page.items) {
        switch (it.kind) {
        case PageItem::Text:
            out += QStringLiteral("<div class=\"t\" style=\"") + textStyle(it, fonts) +
                   QStringLiteral("\">") + it.resolvedText(totalPages).toHtmlEscaped() +
                   QStringLiteral("</div>\n");
            break;
        case PageItem::Line:
            out += lineHtml(it);
            break;
        case PageItem::Rect:
        case PageItem::Ellipse:
            // A zero pen width leaves out the border and a fully transparent fill leaves out the
            // background.
            out +=
                QStringLiteral("<div class=\"s\" style=\"left:%1;top:%2;width:%3;height:%4;%5%6%7\"></div>\n")
                    .arg(mm(it.rect.left()), mm(it.rect.top()), mm(it.rect.width()), mm(it.rect.height()),
                         it.penWidth > 0
                             ? QStringLiteral("border:%1 solid %2;").arg(mm(it.penWidth), css(it.color))
                             : QString(),
                         qAlpha(it.fill) ? QStringLiteral("background:%1;").arg(css(it.fill)) : QString(),
                         it.kind == PageItem::Ellipse ? QStringLiteral("border-radius:50%") : QString());
            break;
        case PageItem::Image:
            out += imageHtml(it, page.images.at(size_t(it.image)));
            break;
        case PageItem::RichText:
            out +=
                QStringLiteral(
                    "<div class=\"s\" style=\"left:%1;top:%2;width:%3;height:%4;overflow:hidden\">")
                    .arg(mm(it.rect.left()), mm(it.rect.top()), mm(it.rect.width()), mm(it.rect.height())) +
                it.text + QStringLiteral("</div>\n");
            break;
        }
    }
    out += QStringLiteral("</div>\n");
    write(out);
    pageDone(page.number);
}

void HtmlOutput::end() {
    write(QStringLiteral("</body>\n</html>\n"));
}

// --- plain text --------------------------------------------------------------

void TextOutput::begin(const OutputInfo& info) {
    m_expected = info.expectedPages;
    m_pages = 0;
}

// Places the page's texts on a grid of characters; other item kinds are skipped. Rows are rounded
// up, so with a line height of 4 mm a 297 mm page has 75, and a text at 299 mm is clamped to the
// last one, row 74.
QStringList TextOutput::pageLines(const Page& page, int totalPages) const {
    const int rows = qMax(1, int(std::ceil(page.size.height() / m_lineHeight)));
    std::vector<QString> grid(static_cast<size_t>(rows));
    for (const PageItem& it : page.items) {
        if (it.kind != PageItem::Text)
            continue;
        const QString text = it.resolvedText(totalPages);
        const int row = qBound(0, int(std::lround(it.rect.top() / m_lineHeight)), rows - 1);
        const int width = qMax(1, int(std::lround(it.rect.width() / m_charWidth)));
        // Cutting to the item's width keeps the alignment shift below from going negative: "123"
        // in a width of 10 moves 7 columns when right-aligned and 3 when centred.
        const QString shown = text.left(width);
        int col = int(std::lround(it.rect.left() / m_charWidth));
        if (it.alignment & Qt::AlignRight)
            col += width - int(shown.size());
        else if (it.alignment & Qt::AlignHCenter)
            col += (width - int(shown.size())) / 2;
        col = qMax(0, col);
        QString& line = grid[size_t(row)];
        // The line is padded first so that the replaced range exists; where texts overlap, the
        // later item wins.
        if (line.size() < col + shown.size())
            line = line.leftJustified(col + shown.size(), u' ');
        line.replace(col, shown.size(), shown);
    }
    QStringList out;
    for (QString& l : grid) {
        while (l.endsWith(u' '))
            l.chop(1);
        out << l;
    }
    // Only blank rows at the bottom are dropped; those between texts stay, to keep the vertical
    // spacing.
    while (!out.isEmpty() && out.last().isEmpty())
        out.removeLast();
    return out;
}

void TextOutput::addPage(const Page& page, const FontTable&, int totalPages) {
    QString out;
    // The form feed separates pages, so none precedes the first or follows the last.
    if (m_pages > 0)
        out += u'\f';
    out += pageLines(page, totalPages).join(u'\n') + u'\n';
    const QByteArray b = out.toUtf8();
    if (m_device->write(b) != b.size())
        throw EZQError(_("Faili ei saa kirjutada"), m_device->errorString());
    ++m_pages;
    pageDone(m_pages);
}

// Nothing to finish, as addPage() writes each page out whole.
void TextOutput::end() {}

} // namespace zq::report
