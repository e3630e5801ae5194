/*
 * Goes through a prepared report page by page and gives one line of text per fault, so an empty
 * list means none was found. For each page the texts that show something are gathered first, and
 * the edge, size, overlap and rule checks all work on that list.
 */
#pragma once

// Faults of a rendered page that a reader sees: two texts whose boxes
// overlap, a text wider or taller than its box (so cut or running out of
// it), a text past the paper's edge, a rule drawn through a text. Texts
// are measured as the engine lays them out.

#include "ui/report/page.h"
#include "ui/report/prepared.h"
#include "ui/report/textmeasure.h"

#include <QString>
#include <QStringList>

#include <algorithm>
#include <cmath>

namespace zq::test {

inline QStringList pageLayoutFaults(const zq::report::Page& page, const zq::report::FontTable& fonts,
                                    int totalPages = -1) {
    using zq::report::PageItem;
    constexpr double tol = 0.05; // millimetres
    zq::report::TextMeasurer measure(fonts);
    QStringList faults;
    auto where = [&](const PageItem& it) {
        return QStringLiteral("\"%1\" at %2,%3 %4x%5 mm on page %6")
            .arg(it.resolvedText(totalPages))
            .arg(it.rect.left(), 0, 'f', 1)
            .arg(it.rect.top(), 0, 'f', 1)
            .arg(it.rect.width(), 0, 'f', 1)
            .arg(it.rect.height(), 0, 'f', 1)
            .arg(page.number);
    };
    // Blank texts are left out, since nothing of them can be seen to collide. The pointers lead
    // into page.items, which must stay unchanged meanwhile.
    std::vector<const PageItem*> texts;
    for (const PageItem& it : page.items)
        if (it.kind == PageItem::Text && !it.resolvedText(totalPages).trimmed().isEmpty())
            texts.push_back(&it);
    const QRectF paper(QPointF(0, 0), page.size);
    for (const PageItem* it : texts) {
        const QString text = it->resolvedText(totalPages);
        // A page without a size has no edge to check against.
        if (!page.size.isEmpty() && !paper.adjusted(-tol, -tol, tol, tol).contains(it->rect))
            faults << QStringLiteral("past the paper's edge: ") + where(*it);
        if (measure.textWidth(it->font, text) > it->rect.width() + tol)
            faults << QStringLiteral("wider than its box: ") + where(*it);
        // Lines are counted by their breaks alone: "a\nb" at a line height of 4 mm needs 8 mm, so
        // a box of 7.9 mm is reported.
        if (measure.lineHeight(it->font) * double(text.count(u'\n') + 1) > it->rect.height() + tol)
            faults << QStringLiteral("taller than its box: ") + where(*it);
    }
    for (size_t i = 0; i < texts.size(); ++i)
        for (size_t j = i + 1; j < texts.size(); ++j) {
            // Boxes that lie apart give an empty rectangle. Both sides must exceed tol, so stacked
            // boxes sharing 0.03 mm pass.
            const QRectF common = texts[i]->rect.intersected(texts[j]->rect);
            if (common.width() > tol && common.height() > tol)
                faults << QStringLiteral("overlap: ") + where(*texts[i]) + QStringLiteral(" and ") +
                              where(*texts[j]);
        }
    for (const PageItem& line : page.items) {
        if (line.kind != PageItem::Line)
            continue;
        // A line drawn leftwards or upwards has a negative width or height; the comparisons below
        // need left before right and top before bottom.
        const QRectF span = QRectF(line.rect.topLeft(), line.rect.bottomRight()).normalized();
        for (const PageItem* t : texts) {
            const QRectF r = t->rect;
            const bool horizontal = span.height() < tol;
            // The rule must run inside the box by more than tol: with a box from 10 to 15 mm, one
            // at 12 is reported, one at 10.04 counts as its border.
            const bool crosses = horizontal
                                     ? span.top() > r.top() + tol && span.top() < r.bottom() - tol &&
                                           span.left() < r.right() - tol && span.right() > r.left() + tol
                                     : span.left() > r.left() + tol && span.left() < r.right() - tol &&
                                           span.top() < r.bottom() - tol && span.bottom() > r.top() + tol;
            if (crosses)
                faults << QStringLiteral("rule through ") + where(*t);
        }
    }
    return faults;
}

inline QStringList reportLayoutFaults(const zq::report::PreparedReport& pages) {
    QStringList faults;
    for (int i = 0; i < pages.pageCount(); ++i)
        faults << pageLayoutFaults(*pages.page(i), pages.fonts(), pages.totalPages());
    return faults;
}

} // namespace zq::test
