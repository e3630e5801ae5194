#pragma once

#include <QString>

#include <functional>

class QWidget;

namespace zq::ui {

// A window closing with unsaved data asks question (titled title): Yes
// saves, No discards, Cancel keeps the window open. Gives whether it may
// close.
bool askSaveBeforeClose(const QString& question, const QString& title, const std::function<void()>& save,
                        const std::function<void()>& discard);

// The window closes: its MDI frame when it sits in one, else itself.
void closeWindowOrFrame(QWidget& window);

} // namespace zq::ui
