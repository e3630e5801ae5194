/*
 * Maps the answer to the save question to a callback and a may-close result, and picks the widget
 * to close.
 */
#include "ui/framework/window_close.h"

#include "core/util/user_dialogs.h"

#include <QMdiSubWindow>
#include <QWidget>

namespace zq::ui {

bool askSaveBeforeClose(const QString& question, const QString& title, const std::function<void()>& save,
                        const std::function<void()>& discard) {
    switch (zq::util::getUserDialogs().askYesNoCancel(question, title)) {
    case zq::util::DialogAnswer::Yes:
        save();
        return true;
    case zq::util::DialogAnswer::No:
        discard();
        return true;
    // Any answer but Yes or No runs neither callback.
    default:
        return false;
    }
}

void closeWindowOrFrame(QWidget& window) {
    // Only the direct parent counts; a widget nested deeper closes itself.
    if (auto* frame = qobject_cast<QMdiSubWindow*>(window.parentWidget()))
        frame->close();
    else
        window.close();
}

} // namespace zq::ui
