/*
 * Gives main windows their status panels, menu lookup, MDI child layout and timer-driven idle
 * work. The layout functions set a child's geometry first and then let FitMDIChildIntoClient
 * correct it. Apart from the label list in TMainStatusPanels, state stays with the caller: inIdle
 * and choiceStarted come in by reference and must outlive the single timer tick, because the
 * guards depend on what an earlier call left in them.
 */
#include "shell/common/main_window_parts.h"

#include "core/maindata/demo_setup.h"
#include "ledger/maindata/zqmaindata.h"
#include "shell/common/app_title.h"
#include "shell/common/cmdhandler.h"
#include "shell/common/fmeelistused.h"
#include "shell/common/termination_signals.h"

#include "ui/framework/savecomplist.h"
#include "ui/framework/slot_guard.h"

#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <QStyle>
#include <QStyleOptionTitleBar>

#include <algorithm>
#include <functional>

namespace zq::shell {

QString plainCaption(QString caption) {
    return caption.remove(u'&');
}

void TMainStatusPanels::create(QMainWindow& window, std::initializer_list<TStatusPanel> panels) {
    for (const TStatusPanel& panel : panels) {
        auto* label = new QLabel(&window);
        // The number is the list's size before the label is appended, so it equals the index that
        // text and setText take.
        label->setObjectName(QStringLiteral("StatusBar1Panel%1").arg(m_labels.size()));
        label->setMinimumWidth(panel.minimumWidth);
        window.statusBar()->addWidget(label, panel.stretch);
        m_labels << label;
    }
    window.statusBar()->setObjectName(QStringLiteral("StatusBar1"));
}

QString TMainStatusPanels::text(int panel) const {
    return panel >= 0 && panel < m_labels.size() ? m_labels[panel]->text() : QString();
}

void TMainStatusPanels::setText(int panel, const QString& text) {
    if (panel >= 0 && panel < m_labels.size())
        m_labels[panel]->setText(text);
}

QAction* findMenuActionByCaption(const QMenuBar& bar, const QString& caption, bool allLevels) {
    const QString wanted = plainCaption(caption);
    // A std::function, because the lambda has to call itself. The first call passes true, so the
    // top-level menus are searched in every case; the inner calls pass allLevels, so with false
    // the search stops at the menus' own commands. An entry's own caption is compared before its
    // menu is entered, and the first match wins.
    std::function<QAction*(const QList<QAction*>&, bool)> find = [&](const QList<QAction*>& actions,
                                                                     bool deeper) -> QAction* {
        for (QAction* a : actions) {
            if (plainCaption(a->text()) == wanted)
                return a;
            if (deeper && a->menu())
                if (QAction* inner = find(a->menu()->actions(), allLevels))
                    return inner;
        }
        return nullptr;
    };
    return find(bar.actions(), true);
}

QStringList visibleTopMenuCaptions(const QMenuBar& bar, bool plain) {
    QStringList out;
    for (QAction* top : bar.actions())
        if (top->isVisible())
            out << (plain ? plainCaption(top->text()) : top->text());
    return out;
}

void setMainCaption(QMainWindow& window, const QString& caption) {
    window.setWindowTitle(caption);
    setApplicationTitle(caption);
}

void showMdiChild(QMdiArea& area, QWidget* form, ShownMdiChild shown) {
    for (QMdiSubWindow* sub : area.subWindowList())
        if (sub->widget() == form) {
            // Restoring comes before fitting, so that the fit works on a normal window and not on
            // a minimised one.
            if (sub->isMinimized())
                sub->showNormal();
            if (shown == ShownMdiChild::FittedIntoClient)
                zq::ui::FitMDIChildIntoClient(sub, true);
            sub->show();
            area.setActiveSubWindow(sub);
            return;
        }
    addMdiChild(area, form);
}

QMdiSubWindow* addMdiChild(QMdiArea& area, QWidget* form) {
    // Read before the new child is added, so that it names the child that was active until now.
    QMdiSubWindow* active = area.activeSubWindow();
    QMdiSubWindow* sub = area.addSubWindow(form);
    sub->setAttribute(Qt::WA_DeleteOnClose);
    // A maximised active child gives a maximised new one; the first size and
    // place of a normal one come from the client area's watch when it shows.
    if (active && active->isMaximized())
        sub->showMaximized();
    else
        sub->show();
    return sub;
}

void closeMdiChildren(QMdiArea& area) {
    // The list is a copy in creation order, so children that leave the area while closing do not
    // disturb the loop.
    const QList<QMdiSubWindow*> children = area.subWindowList();
    for (auto it = children.crbegin(); it != children.crend(); ++it)
        (*it)->close();
}

namespace {
void arrangeMdiChildren(QMdiArea& area, bool sideBySide) {
    const QList<QMdiSubWindow*> children = area.subWindowList();
    if (children.isEmpty())
        return;
    const QRect rect = area.viewport()->rect();
    const int n = int(children.size());
    for (int i = 0; i < n; ++i) {
        children[i]->showNormal();
        // Whole-number division: three children in a width of 1000 get 333 each at x 0, 333 and
        // 666, and one pixel stays free at the right.
        if (sideBySide)
            children[i]->setGeometry(i * (rect.width() / n), 0, rect.width() / n, rect.height());
        else
            children[i]->setGeometry(0, i * (rect.height() / n), rect.width(), rect.height() / n);
        // A window that cannot be made that small still stays inside: the
        // main window keeps its size.
        zq::ui::FitMDIChildIntoClient(children[i], true);
    }
}
} // namespace

void cascadeMdiChildren(QMdiArea& area) {
    // Stacking order puts the topmost child last. Raising the children in this order keeps their
    // stacking, and the last one becomes active again.
    QList<QMdiSubWindow*> children = area.subWindowList(QMdiArea::StackingOrder);
    children.removeIf([](const QMdiSubWindow* w) { return w->isHidden() || w->isMinimized(); });
    if (children.isEmpty())
        return;
    const QRect rect = area.viewport()->rect();
    QStyleOptionTitleBar title;
    title.initFrom(children.first());
    const int step = std::max(
        children.first()->style()->pixelMetric(QStyle::PM_TitleBarHeight, &title, children.first()), 8);
    // At most a third of the area goes to the steps.
    const int steps = std::max(1, std::min(rect.width(), rect.height()) / 3 / step + 1);
    // The size leaves room for the offsets in use. In a 900x600 area with a step of 30, steps is
    // 600 / 3 / 30 + 1 = 7; ten children then get 720x420 (6 * 30 less each way), and the eighth
    // starts at offset 0 again.
    const int shown = std::min(int(children.size()), steps);
    const QSize size(std::max(rect.width() - (shown - 1) * step, 1),
                     std::max(rect.height() - (shown - 1) * step, 1));
    for (int i = 0; i < int(children.size()); ++i) {
        QMdiSubWindow* w = children[i];
        w->showNormal();
        const int offset = (i % steps) * step;
        w->setGeometry(QRect(rect.topLeft() + QPoint(offset, offset), size));
        // A window that cannot be made that small still stays inside.
        zq::ui::FitMDIChildIntoClient(w, true);
        w->raise();
    }
    if (QMdiSubWindow* top = children.last())
        area.setActiveSubWindow(top);
}

void arrangeMdiChildrenSideBySide(QMdiArea& area) {
    arrangeMdiChildren(area, true);
}

void arrangeMdiChildrenAbove(QMdiArea& area) {
    arrangeMdiChildren(area, false);
}

bool takePreferences(TfmEelistused* preferences) {
    if (!preferences || preferences->exec() != QDialog::Accepted || !preferences->TaustMuudetud)
        return false;
    // Cleared once reported, so the same change is not announced again the next time the
    // preferences are accepted.
    preferences->TaustMuudetud = false;
    return true;
}

void bringMainWindowToFront(QMainWindow& window) {
    if (window.isMinimized())
        window.showNormal();
    window.raise();
    window.activateWindow();
}

void runMainIdleStep(bool& inIdle, bool commandMode, TCMDComandHandler* handler,
                     const std::function<void()>& step, const std::function<void()>& endRun) {
    if (inIdle || QApplication::activeModalWidget() || terminationSignalPending() ||
        (commandMode && handler && handler->EndedBySignal))
        return;
    // Set before the step runs: a step with its own event loop lets the timer fire again, and the
    // nested call must turn back at the guard above.
    inIdle = true;
    zq::ui::runGuarded(step, [&](const QString& shown) {
        if (commandMode && handler) {
            const QString text = zq::maindata::shownFailureText(shown);
            handler->LogError(text);
            // The result is set before endRun, so it is in place when the run ends.
            handler->SetResult(-5, text);
            endRun();
        }
    });
    inIdle = false;
}

void startFromIdleStep(const zq::ledger::TdmZQMainData* dm, bool linkPending, bool commandMode,
                       bool& choiceStarted, const std::function<void()>& runLink,
                       const std::function<void()>& openSingleCompany) {
    const bool central = dm && dm->isLoggedIn();
    if (linkPending) {
        // Set even before login, so a waiting link rules out the automatic choice from the first
        // tick, while runLink waits for a later call that finds the user logged in. linkPending
        // comes by value and is not cleared here.
        choiceStarted = true;
        if (central)
            runLink();
        return;
    }
    if (!commandMode && !choiceStarted && central && dm->lubatudFirmasid() == 1 && !dm->isFirmaOpen()) {
        // Set before the call, so that a tick during openSingleCompany, or a failure in it, does
        // not start the choice a second time.
        choiceStarted = true;
        openSingleCompany();
    }
}

} // namespace zq::shell
