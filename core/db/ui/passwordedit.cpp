/*
 * Masks the typed text and asks input methods neither to predict nor store it.
 */
#include "core/db/ui/passwordedit.h"

namespace zq::db {

TPasswordEdit::TPasswordEdit(QWidget* parent)
    : QLineEdit(parent) {
    setEchoMode(QLineEdit::Password);
    setInputMethodHints(Qt::ImhHiddenText | Qt::ImhSensitiveData | Qt::ImhNoPredictiveText);
}

} // namespace zq::db
