#pragma once

// A main window of the programs' first size (808 x 582) with its parts that
// take room from the client area: a one-line menu bar, the client area with
// the program's child-window watch, and a status bar of two panels. Windows
// opened in it get their first size and place as the programs give them.

#include "ui/framework/window_placement.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QScrollArea>
#include <QStatusBar>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTableView>
#include <QTest>

#include <initializer_list>
#include <memory>
#include <string>

namespace zq::test {

class FirstSizeMainWindow {
public:
    FirstSizeMainWindow() {
        m_window = std::make_unique<QMainWindow>();
        m_window->setObjectName(QStringLiteral("firstSizeMainWindow"));
        for (const char* caption : {"&Süsteem", "&Baasandmed", "&Dokumendid", "&Aruanded", "&Aknad"})
            m_window->menuBar()->addMenu(QString::fromUtf8(caption))->addAction(QStringLiteral("-"));
        m_area = new QMdiArea(m_window.get());
        m_window->setCentralWidget(m_area);
        for (int width : {150, 250}) {
            auto* panel = new QLabel(QStringLiteral("DEMO"), m_window.get());
            panel->setMinimumWidth(width);
            m_window->statusBar()->addWidget(panel);
        }
        zq::ui::WatchMdiChildren(*m_area);
        m_window->resize(808, 582);
        m_window->show();
        m_window->activateWindow();
        (void)QTest::qWaitForWindowActive(m_window.get());
    }
    ~FirstSizeMainWindow() { closeAll(); }
    FirstSizeMainWindow(const FirstSizeMainWindow&) = delete;
    FirstSizeMainWindow& operator=(const FirstSizeMainWindow&) = delete;

    QMainWindow& window() { return *m_window; }
    // Deletes the child windows (before the modules they show go).
    void closeAll() {
        for (QMdiSubWindow* sub : m_area->subWindowList())
            delete sub;
    }
    QMdiArea& area() { return *m_area; }

    // The window as a new child, shown as the programs show one, with its
    // first size given once the event loop has turned.
    QMdiSubWindow* open(QWidget* form) {
        QMdiSubWindow* sub = m_area->addSubWindow(form);
        sub->setAttribute(Qt::WA_DeleteOnClose);
        sub->show();
        m_area->setActiveSubWindow(sub);
        QTest::qWait(30);
        QApplication::processEvents();
        return sub;
    }

    // The same for the window's parts of the names given, each part (or its
    // want, when the window has none of the name) among them.
    std::string cutOff(const QWidget& window, std::initializer_list<const char*> parts) const {
        QStringList cut;
        for (const char* name : parts) {
            const QWidget* part = window.findChild<QWidget*>(QString::fromLatin1(name));
            const std::string seen = part ? cutOff(window, *part) : std::string("no ") + name;
            if (!seen.empty())
                cut << QString::fromStdString(seen);
        }
        return cut.join(QStringLiteral("; ")).toStdString();
    }
    // Why the window, opened as a child, does not fit the client area: its
    // frame beyond the area or its content put into a scroll area; empty
    // when it fits.
    std::string misfit(const QWidget& form) const {
        const auto* frame = qobject_cast<const QMdiSubWindow*>(form.parentWidget());
        if (!frame)
            return "not a child window";
        QStringList why;
        if (!m_area->viewport()->rect().contains(frame->geometry()))
            why << QStringLiteral("beyond the client area");
        if (form.findChild<QScrollArea*>(QStringLiteral("zqContentScrollArea")))
            why << QStringLiteral("the content scrolls");
        return why.join(QStringLiteral("; ")).toStdString();
    }

    // The widget's rectangle in the client area's viewport.
    QRect inClient(const QWidget& w) const {
        return QRect(w.mapTo(m_area->viewport(), QPoint(0, 0)), w.size());
    }
    // The part of the widget the user sees: its rectangle cut by every
    // ancestor up to the client area (a scroll area's viewport among them).
    QRect seen(const QWidget& w) const {
        QRect r = inClient(w);
        for (const QWidget* p = w.parentWidget(); p && p != m_area->viewport(); p = p->parentWidget())
            r = r.intersected(inClient(*p));
        return r.intersected(m_area->viewport()->rect());
    }
    // Whether the whole of the widget is in sight.
    bool wholeInSight(const QWidget& w) const { return seen(w) == inClient(w); }
    // The shown widgets of the panel (the window itself among them) that
    // the user does not see whole: each by its name and how much of its
    // width and height is seen; empty when all are whole in sight.
    std::string cutOff(const QWidget& window, const QWidget& panel) const {
        QStringList cut;
        QList<const QWidget*> widgets{&panel};
        for (const QWidget* c : panel.findChildren<QWidget*>())
            widgets << c;
        for (const QWidget* c : widgets)
            if ((c == &window || c->isVisibleTo(&window)) && !c->isWindow() && !wholeInSight(*c))
                cut << c->objectName() + u' ' + QString::number(seen(*c).width()) + u'/' +
                           QString::number(c->width()) + u' ' + QString::number(seen(*c).height()) + u'/' +
                           QString::number(c->height());
        return cut.join(QStringLiteral("; ")).toStdString();
    }

    // The number of whole rows of the grid's height (as many as its rows
    // would be, whether it holds them or not).
    static int rowsShown(const QTableView& grid) {
        const int row = grid.verticalHeader()->defaultSectionSize();
        return row > 0 ? grid.viewport()->height() / row : 0;
    }

    // Whether the edit's text fits the room its frame leaves for text.
    static bool textFits(const QLineEdit& edit) {
        QStyleOptionFrame option;
        option.initFrom(&edit);
        option.rect = edit.contentsRect();
        option.lineWidth =
            edit.hasFrame() ? edit.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, &edit) : 0;
        const QRect text = edit.style()->subElementRect(QStyle::SE_LineEditContents, &option, &edit);
        const QMargins margins = edit.textMargins();
        const int room = text.width() - margins.left() - margins.right() - 4;
        return edit.fontMetrics().horizontalAdvance(edit.text()) <= room;
    }

private:
    std::unique_ptr<QMainWindow> m_window;
    QMdiArea* m_area = nullptr;
};

} // namespace zq::test
