#include <QGuiApplication>
#include <gtest/gtest.h>

#include "tests/support/test_env.h"

using namespace zq::test;

// For tests of code that paints or measures text but has no widgets: a GUI
// application object on the offscreen platform unless one is chosen.
int main(int argc, char** argv) {
    zqSetTestEnvironment();
    qputenv("QT_QPA_PLATFORM",
            qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QGuiApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
