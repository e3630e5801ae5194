#pragma once

#include <QByteArray>

namespace zq::test {

// Gives the test process the folders the build knows, unless the caller's
// environment names them already.
inline void zqSetTestEnvironment() {
    if (qgetenv("ZQ_SOURCE_DIR").isEmpty())
        qputenv("ZQ_SOURCE_DIR", ZQ_TEST_SOURCE_DIR);
    if (qgetenv("FIREBIRD_LOCK").isEmpty())
        qputenv("FIREBIRD_LOCK", ZQ_TEST_FIREBIRD_LOCK);
}

} // namespace zq::test
