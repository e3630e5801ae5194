/*
 * Recognises Alt+O and ties it to a widget by a handler that returns true just for that key.
 */
#include "registers/lookup_list_key.h"

#include "ui/framework/fquicksearch.h"
#include "ui/framework/slot_guard.h"

#include <QKeyEvent>

namespace zq::registers {

bool isLookupListKey(const QKeyEvent* key) {
    // Alt is tested as a bit, so Alt+Shift+O counts too.
    return (key->modifiers() & Qt::AltModifier) && key->key() == Qt::Key_O;
}

void onLookupListKey(QWidget* box, std::function<void()> open) {
    zq::ui::onKeyPress(box, [open = std::move(open)](QKeyEvent* key) {
        if (!isLookupListKey(key))
            return false;
        zq::ui::runGuarded(open);
        return true;
    });
}

} // namespace zq::registers
