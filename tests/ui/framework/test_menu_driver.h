#pragma once

// Real mouse and key events on a window's menu bar and its pop-up menus,
// for the tests that drive the document windows' menus offscreen.

#include <QAction>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QMenu>
#include <QMenuBar>
#include <QTest>

#include <gtest/gtest.h>

namespace zq::menutest {

inline bool waitVisible(QWidget* w, int ms = 2000) {
    QElapsedTimer timer;
    timer.start();
    while (!w->isVisible() && timer.elapsed() < ms)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    return w->isVisible();
}

// Opens the bar's menu with a click and clicks down the path: a submenu
// entry opens its menu, the last entry is chosen.
inline void clickPath(QMenuBar* bar, QMenu* menu, const QList<QAction*>& path) {
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(menu->menuAction()).center());
    ASSERT_TRUE(waitVisible(menu)) << menu->title().toStdString();
    QMenu* current = menu;
    for (QAction* a : path) {
        ASSERT_TRUE(a->isVisible()) << a->text().toStdString();
        const QPoint at = current->actionGeometry(a).center();
        QTest::mouseMove(current, at);
        QTest::mouseClick(current, Qt::LeftButton, {}, at);
        if (QMenu* sub = a->menu()) {
            ASSERT_TRUE(waitVisible(sub)) << sub->title().toStdString();
            current = sub;
        }
    }
}

// Opens the bar's menu with a click, then walks with the arrow keys: down
// to each entry of the path, right into a submenu, Return on the last.
inline void keyPath(QMenuBar* bar, QMenu* menu, const QList<QAction*>& path) {
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(menu->menuAction()).center());
    ASSERT_TRUE(waitVisible(menu));
    QMenu* current = menu;
    for (QAction* a : path) {
        int steps = 0;
        while (current->activeAction() != a && ++steps < 30)
            QTest::keyClick(current, Qt::Key_Down);
        ASSERT_EQ(current->activeAction(), a) << a->text().toStdString();
        if (QMenu* sub = a->menu()) {
            QTest::keyClick(current, Qt::Key_Right);
            ASSERT_TRUE(waitVisible(sub));
            current = sub;
        } else {
            QTest::keyClick(current, Qt::Key_Return);
        }
    }
}

} // namespace zq::menutest
