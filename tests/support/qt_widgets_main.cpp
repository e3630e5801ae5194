/*
 * Runs the widget tests under one QApplication, with the environment set before it is built and a
 * listener that clears leftover modal steps after each test.
 */
#include <QApplication>
#include <gtest/gtest.h>

#include "tests/support/modal_steps.h"
#include "tests/support/test_env.h"

using namespace zq::test;

namespace {

// Every test ends with no modal-dialog step of its own still waiting.
class DropModalSteps : public ::testing::EmptyTestEventListener {
    void OnTestEnd(const ::testing::TestInfo&) override { dropPendingModalSteps(); }
};

} // namespace

int main(int argc, char** argv) {
    zqSetTestEnvironment();
    // QApplication picks its platform plugin while it is constructed, so this comes first; a
    // platform already set is kept.
    qputenv("QT_QPA_PLATFORM",
            qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new DropModalSteps);
    return RUN_ALL_TESTS();
}
