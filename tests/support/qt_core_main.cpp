/*
 * Runs the GoogleTest tests while a QCoreApplication lives, its environment set before
 * construction.
 */
#include <QCoreApplication>
#include <gtest/gtest.h>

#include "tests/support/test_env.h"

using namespace zq::test;

int main(int argc, char** argv) {
    zqSetTestEnvironment();
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
