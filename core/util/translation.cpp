#include "core/util/translation.h"

#include "core/util/language.h"

QString _(const QString& text) {
    return TtlkLanguageDispatcher::Instance().TranslateMessage(text);
}
