#pragma once

#include "core/util/error.h"

#include <string>

namespace zq::test {

// The message of the EZQError that f raises, "<no error>" when it raises none.
template <typename F> std::string ErrorOf(F&& f) {
    try {
        f();
    } catch (const zq::util::EZQError& e) {
        return e.message().toStdString();
    }
    return "<no error>";
}

} // namespace zq::test
