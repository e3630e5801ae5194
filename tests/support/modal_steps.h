#pragma once

// The whenModal steps of tests/support/modal_dialogs.h are timers of the
// application under one object name; dropping them needs only QtCore, so the
// test main of every widget test can call it without the Qt Test library.

#include <QCoreApplication>
#include <QLatin1String>
#include <QTimer>

namespace zq::test {

// The object name of whenModal's polling timers.
inline constexpr const char* kWhenModalTimer = "zqWhenModalStep";

// Drops the whenModal steps still waiting for a dialog. The test main calls
// it at the end of every test: a step that no dialog took (a test checking
// that none opens) would else answer the next test's dialog and use the
// finished test's locals.
inline void dropPendingModalSteps() {
    const auto timers = QCoreApplication::instance()->findChildren<QTimer*>(QLatin1String(kWhenModalTimer),
                                                                            Qt::FindDirectChildrenOnly);
    for (QTimer* timer : timers)
        delete timer;
}

} // namespace zq::test
