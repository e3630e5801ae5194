#pragma once

class QMdiArea;
class QObject;
class QWidget;

namespace zq::ui {

// The first size and place of a window that opens without a saved
// placement: the size of its content (its layout's size hint with every
// grid showing all its columns and rows, or the size it was made with when
// that is larger), never below what its layout needs, and never larger than
// the main window's work area: an MDI child within the client area, a
// dialog centred over its owner (the main window, the screen when there is
// none) within the client area of the program's main window, or within the
// screen when there is none. A window whose layout needs more than that room
// gets its content (or the part named by SetScrollPart) into a scroll area,
// so that it opens within the room and its buttons stay in reach.
// It acts once per window, on the first show; a window whose saved
// placement was restored keeps it, and a maximised or minimised one is
// left alone.
void PlaceNewWindow(QWidget* form);

// The part of the window that scrolls when the window cannot be laid out
// within its room (an edit card's fields, not its button row).
void SetScrollPart(QWidget* form, QWidget* part);

// Makes every child window of the area get its first size and place from
// PlaceNewWindow when it is first shown, whoever added it: the one place
// where a new MDI child is sized and moved into the client area. And a
// child window's own keys win over its main window's menu bar: a mnemonic
// pressed in a child goes to the focused control first, and the menu opens
// only when no control there takes it.
void WatchMdiChildren(QMdiArea& area);

// Gives every top-level dialog of the program its first size and place from
// PlaceNewWindow when it is first shown, for as long as it lives (a
// program's run): a dialog built on no framework base gets the same bound as
// those that are, its content scrolling where the room cannot hold it. The
// dialog's own handling of its first show (where a framework base fills it
// and places itself) runs first, so the placement sees the whole content.
class TDialogPlacementScope {
public:
    TDialogPlacementScope();
    ~TDialogPlacementScope();
    TDialogPlacementScope(const TDialogPlacementScope&) = delete;
    TDialogPlacementScope& operator=(const TDialogPlacementScope&) = delete;

private:
    QObject* m_watcher = nullptr;
};

// Records that the window got its saved placement back, so that
// PlaceNewWindow leaves it where it is.
void MarkPlacementRestored(QWidget* form);

} // namespace zq::ui
