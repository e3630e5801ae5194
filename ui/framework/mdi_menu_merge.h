#pragma once

class QAction;
class QMdiArea;

namespace zq::ui {

// Marks a top item of a main window's menu bar as the place that the menu of
// the active child window takes over. The item itself is an empty, disabled
// placeholder; it is shown again when no child window with a menu is active.
void MarkMenuMergePlace(QAction* top);

// Makes the menu bar of the active child window of the area appear in its
// main window's menu bar in place of the marked placeholder, the child's own
// bar then hidden, as long as that child stays the area's current window.
// A main window without a placeholder leaves its children their own bars.
void MergeChildMenus(QMdiArea& area);

} // namespace zq::ui
