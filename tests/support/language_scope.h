#pragma once

// The Estonian language file the programs load, loaded while a scope lives:
// keys given as labels read as their captions; without it the keys show.

#include "core/util/language.h"

#include <QString>

namespace zq::test {

class EstonianLanguageScope {
public:
    // on false: no language file, the keys themselves.
    explicit EstonianLanguageScope(bool on = true) {
        if (on)
            zq::util::TtlkLanguageDispatcher::Instance().SetLanguageFile(
                QStringLiteral(ZQ_TEST_SOURCE_DIR "/ui/framework/lang/zt5_eesti.lng"));
    }
    ~EstonianLanguageScope() { zq::util::TtlkLanguageDispatcher::Instance().SetLanguageFile(QString()); }
    EstonianLanguageScope(const EstonianLanguageScope&) = delete;
    EstonianLanguageScope& operator=(const EstonianLanguageScope&) = delete;
};

} // namespace zq::test
