#pragma once

// Mouse gestures for the window tests, sent as real events the way the
// desktop delivers them.

#include <QHeaderView>
#include <QPoint>
#include <QTableView>
#include <QTest>
#include <QWidget>

namespace zq::test {

// A double click as the system delivers it: press, release, double click, release.
inline void doubleClick(QWidget* widget, const QPoint& pos) {
    QTest::mousePress(widget, Qt::LeftButton, {}, pos);
    QTest::mouseRelease(widget, Qt::LeftButton, {}, pos);
    QTest::mouseDClick(widget, Qt::LeftButton, {}, pos);
    QTest::mouseRelease(widget, Qt::LeftButton, {}, pos);
}

// A click in the middle of a column's title.
inline void clickTitle(QTableView* grid, int column) {
    QHeaderView* h = grid->horizontalHeader();
    const QPoint p(h->sectionViewportPosition(column) + h->sectionSize(column) / 2, h->height() / 2);
    QTest::mousePress(h->viewport(), Qt::LeftButton, {}, p);
    QTest::mouseRelease(h->viewport(), Qt::LeftButton, {}, p);
}

} // namespace zq::test
