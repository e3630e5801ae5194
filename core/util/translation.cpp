/*
 * Passes each text straight to the language dispatcher and caches nothing here.
 */
#include "core/util/translation.h"

#include "core/util/language.h"

namespace zq::util {

QString _(const QString& text) {
    return TtlkLanguageDispatcher::Instance().translateMessage(text);
}

} // namespace zq::util
