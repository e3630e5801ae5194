#pragma once

#include <QString>

namespace zq::util {

// Every caption and message passes through _(): it looks the Estonian text up
// in the current language file and returns the text unchanged when it has no
// translation. Line breaks in the text are looked up as "~~".
QString _(const QString& text);
inline QString _(const char* text) {
    return _(QString::fromUtf8(text));
}

} // namespace zq::util
