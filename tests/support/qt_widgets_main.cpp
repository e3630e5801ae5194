#include <QApplication>
#include <gtest/gtest.h>

#include "tests/support/test_env.h"

using namespace zq::test;

int main(int argc, char** argv) {
    zqSetTestEnvironment();
    qputenv("QT_QPA_PLATFORM",
            qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
