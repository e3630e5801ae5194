#pragma once

#include "tests/support/error_of.h"

#include <QString>

namespace zq::test {

// The message of the EZQError that f raises as text, "<no error>" without one.
template <typename F> QString errorOf(F&& f) {
    return QString::fromStdString(ErrorOf(std::forward<F>(f)));
}

} // namespace zq::test
