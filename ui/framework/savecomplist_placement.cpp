/*
 * Stores a window's maximized flag and bounds in the main ini file, puts them back later, and
 * keeps MDI children inside their main window. Pixels are divided by the primary screen's scale on
 * saving and multiplied by it on loading, so both directions have to use placementScale. The
 * helpers in the anonymous namespace do the file work and may throw; the public functions around
 * them turn away a null form and drop the exception. The main-window pair only supplies a section
 * name built from the running program.
 */
#include "core/maindata/maindata_ini.h"
#include "core/util/inifile.h"
#include "ui/framework/savecomplist.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScreen>
#include <QWidget>

#include <algorithm>

using namespace zq::util;

namespace zq::ui {

namespace {

const QString kMaximized = QStringLiteral("Maximized");
const QString kLeft = QStringLiteral("Left");
const QString kTop = QStringLiteral("Top");
const QString kWidth = QStringLiteral("Width");
const QString kHeight = QStringLiteral("Height");

// Pixels per 96-dpi unit: 120 dpi gives 1.25. Without a screen, or with a dpi that is not
// positive, the result is 1.0, so callers can divide by it.
double placementScale() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    const double dpi = screen ? screen->logicalDotsPerInch() : 96.0;
    return dpi > 0 ? dpi / 96.0 : 1.0;
}

// internalWinId reads the handle without creating one; winId would force a native window into
// being just to answer the question.
bool windowExists(const QWidget* form) {
    return form->internalWinId() != 0 || form->testAttribute(Qt::WA_WState_Created);
}

void writeBounds(TCustomUtf8IniFile& ini, const QString& section, const QRect& r, double f) {
    ini.WriteInteger(section, kLeft, int(r.left() / f));
    ini.WriteInteger(section, kTop, int(r.top() / f));
    ini.WriteInteger(section, kWidth, int(r.width() / f));
    ini.WriteInteger(section, kHeight, int(r.height() / f));
}

void savePlacement(QWidget* form, const QString& section) {
    TUTF8IniFile ini(zq::maindata::GetMainIniFileName());
    const double f = placementScale();
    const Qt::WindowStates state = form->windowState();
    ini.WriteString(section, kMaximized,
                    state & Qt::WindowMaximized ? QStringLiteral("1") : QStringLiteral("0"));
    // The current size of a minimized or maximized window is not the one it returns to, so
    // normalGeometry is stored for it. If such a window was not created yet, only the flag is
    // written and bounds already in the section stay.
    if (!(state & (Qt::WindowMinimized | Qt::WindowMaximized)))
        writeBounds(ini, section, QRect(form->pos(), form->size()), f);
    else if (windowExists(form))
        writeBounds(ini, section, form->normalGeometry(), f);
}

void restorePlacement(QWidget* form, const QString& section) {
    const TUTF8IniFile ini(zq::maindata::GetMainIniFileName());
    const QString maximized = ini.ReadString(section, kMaximized, QString());
    if (maximized.isEmpty())
        return;
    const double f = placementScale();
    // Starting from the current bounds lets a missing value keep what the window has now. At scale
    // 1.25 a stored Left of 100 and Width of 400 become 125 and 500.
    QRect r(form->pos(), form->size());
    const int left = ini.ReadInteger(section, kLeft, -1);
    const int top = ini.ReadInteger(section, kTop, -1);
    const int width = ini.ReadInteger(section, kWidth, 0);
    const int height = ini.ReadInteger(section, kHeight, 0);
    if (left != -1)
        r.moveLeft(int(left * f));
    if (top != -1)
        r.moveTop(int(top * f));
    if (width > 0)
        r.setWidth(int(width * f));
    if (height > 0)
        r.setHeight(int(height * f));
    // The state is cleared first so that move and resize act on a normal window. Maximizing comes
    // last, so these bounds are the ones the window falls back to when it leaves that state.
    form->setWindowState(form->windowState() & ~(Qt::WindowMinimized | Qt::WindowMaximized));
    const QScreen* screen = QGuiApplication::primaryScreen();
    const QRect desk = screen ? screen->virtualGeometry() : r;
    // The far edges are tested as well as the corner, against all screens together. A place that
    // fails, say on a screen since unplugged, is passed over, yet the maximized flag below still
    // applies.
    const bool onDesktop = r.left() >= desk.left() && r.left() < desk.left() + desk.width() &&
                           r.top() >= desk.top() && r.top() < desk.top() + desk.height() &&
                           r.left() + r.width() < desk.left() + desk.width() &&
                           r.top() + r.height() < desk.top() + desk.height();
    if (onDesktop) {
        form->move(r.topLeft());
        form->resize(r.size());
    }
    if (maximized == QLatin1String("1"))
        form->setWindowState(form->windowState() | Qt::WindowMaximized);
}

} // namespace

void SaveWindowPlacement(QWidget* form, const QString& section) {
    if (!form)
        return;
    try {
        savePlacement(form, section);
    } catch (...) {
        // A placement that cannot be written is simply not kept.
    }
}

void RestoreWindowPlacement(QWidget* form, const QString& section) {
    if (!form)
        return;
    try {
        restorePlacement(form, section);
    } catch (...) {
        // A placement that cannot be read leaves the window where it is.
    }
}

QString MainWindowPosSection() {
    QString program;
    if (QCoreApplication::instance())
        program = QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName();
    return QStringLiteral("MainWindow_") + program;
}

void SaveMainWindowPos(QWidget* form) {
    SaveWindowPlacement(form, MainWindowPosSection());
}

void RestoreMainWindowPos(QWidget* form) {
    RestoreWindowPlacement(form, MainWindowPosSection());
}

void FitMDIChildIntoClient(QWidget* form, bool forced) {
    if (!form)
        return;
    auto* sub = qobject_cast<QMdiSubWindow*>(form);
    if (!sub)
        sub = qobject_cast<QMdiSubWindow*>(form->parentWidget());
    QMdiArea* area = sub ? sub->mdiArea() : nullptr;
    if (!area || sub->isMaximized())
        return;
    const QRect client = area->viewport()->rect();
    const QRect bounds = sub->geometry();
    const int m = int(placementScale() * 60);
    const int clientRight = client.left() + client.width();
    const int clientBottom = client.top() + client.height();
    int needW = bounds.width();
    int needH = bounds.height();
    // With m = 60 and a client 800 wide, a 300 wide window at left 600 shows 200 >= 120, so only
    // its corner must fit and it stays. At left 750 it shows 50, the full width counts and it
    // moves to 500.
    if (!forced && clientRight - bounds.left() >= 2 * m && clientBottom - bounds.top() >= m) {
        needW = 2 * m;
        needH = m;
    }
    int left = bounds.left() + needW > clientRight ? clientRight - needW : bounds.left();
    // Done after the right-hand correction so that it has the last word. It also brings in a
    // window that starts left of the area, forced or not; top works the same way.
    left = std::max(left, client.left());
    int top = bounds.top() + needH > clientBottom ? clientBottom - needH : bounds.top();
    top = std::max(top, client.top());
    if (left != bounds.left() || top != bounds.top())
        sub->move(left, top);
}

} // namespace zq::ui
