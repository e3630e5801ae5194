#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <initializer_list>

class QAction;
class QLabel;
class QMainWindow;
class QMdiArea;
class QMdiSubWindow;
class QMenuBar;

namespace zq::ledger {
class TdmZQMainData;
}

namespace zq::shell {

class TCMDComandHandler;
class TfmEelistused;

// What the programs' main windows share: their status-bar panels, finding
// menu commands by caption, the caption itself, arranging and closing the MDI
// children and taking the preferences.

// A caption without its accelerator marks.
QString plainCaption(QString caption);

struct TStatusPanel {
    int minimumWidth;
    int stretch;
};

// The labels of the main window's status bar, "StatusBar1Panel0" on; a panel
// outside the range reads empty and ignores text.
class TMainStatusPanels {
public:
    void create(QMainWindow& window, std::initializer_list<TStatusPanel> panels);
    QString text(int panel) const;
    void setText(int panel, const QString& text);

private:
    QList<QLabel*> m_labels;
};

// The command whose caption (accelerator marks aside) is the given one: the
// top-level entries and their menus' own commands, or with allLevels the
// submenus' commands too, in menu order.
QAction* findMenuActionByCaption(const QMenuBar& bar, const QString& caption, bool allLevels = false);

// The captions of the visible top-level entries, plain or as they are.
QStringList visibleTopMenuCaptions(const QMenuBar& bar, bool plain = true);

// The window's caption, which is the program's title too.
void setMainCaption(QMainWindow& window, const QString& caption);

// How a child already in the area comes forward when it is shown again.
enum class ShownMdiChild { AsLeft, FittedIntoClient };
// Shows form in the area: a child already there comes forward (restored
// when minimised, fitted into the client area when asked), any other form
// becomes a new child that is deleted with its window, maximised when the
// active child is.
void showMdiChild(QMdiArea& area, QWidget* form, ShownMdiChild shown);
// form as a new child of the area, deleted with its window and shown
// maximised when the active child is; its frame back.
QMdiSubWindow* addMdiChild(QMdiArea& area, QWidget* form);
// Asks each child to close, the last opened first; a child may refuse.
void closeMdiChildren(QMdiArea& area);
// Side by side across the area, or one above the other, each at full size.
void arrangeMdiChildrenSideBySide(QMdiArea& area);
void arrangeMdiChildrenAbove(QMdiArea& area);
// One over the other, each a title bar lower and to the right of the one
// before, all of one size that keeps every window inside the area (the
// steps start again from the corner when they would take too much of it).
void cascadeMdiChildren(QMdiArea& area);

// Shows the preferences; true when they were accepted with a changed
// background, which the window then paints again.
bool takePreferences(TfmEelistused* preferences);

void bringMainWindowToFront(QMainWindow& window);

// One idle step of a main window's timer. It waits while a step runs (inIdle),
// a modal dialog runs its own loop or a termination signal waits to be read
// (a command started now would outrun the program's end) or, in command
// mode, has been read (the loop that runs the step is ending). A failure of the step is shown; an
// unattended run (a handler in command mode) logs it, ends with it as the
// result -5 through endRun, and the next step comes otherwise.
void runMainIdleStep(bool& inIdle, bool commandMode, TCMDComandHandler* handler,
                     const std::function<void()>& step, const std::function<void()>& endRun);

// What an idle step starts once the user is logged in: a pending link first
// (runLink; from then on the automatic choice never comes), else, outside
// command mode and once only (choiceStarted), the one company the user may
// open, when none is open (openSingleCompany).
void startFromIdleStep(const zq::ledger::TdmZQMainData* dm, bool linkPending, bool commandMode,
                       bool& choiceStarted, const std::function<void()>& runLink,
                       const std::function<void()>& openSingleCompany);

} // namespace zq::shell
