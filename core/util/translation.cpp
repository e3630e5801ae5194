#include "core/util/translation.h"

#include "core/util/language.h"

namespace zq::util {

QString _(const QString& text) {
    return TtlkLanguageDispatcher::Instance().TranslateMessage(text);
}

} // namespace zq::util
