#pragma once

class QWidget;

namespace zq::ui {

// The first size and place of a window that opens without a saved
// placement: the size of its content (its layout's size hint with every
// grid showing all its columns and rows, or the size it was made with when
// that is larger), never below what its layout needs, and inside its main
// window: an MDI child within the client area, a dialog centred over the
// main window (over the screen when there is none) and within the screen.
// It acts once per window, on the first show; a window whose saved
// placement was restored keeps it, and a maximised or minimised one is
// left alone.
void PlaceNewWindow(QWidget* form);

// Records that the window got its saved placement back, so that
// PlaceNewWindow leaves it where it is.
void MarkPlacementRestored(QWidget* form);

} // namespace zq::ui
