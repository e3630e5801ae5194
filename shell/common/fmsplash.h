#pragma once

#include "core/maindata/updater.h"

#include <QWidget>

class QLabel;
class QProgressBar;

namespace zq::shell {

// The borderless window with a progress bar that an update shows while it
// replaces a program file: the program's name and what is being done.
class TfmSplash : public QWidget, public zq::maindata::UpdateSplash {
    Q_OBJECT
public:
    TfmSplash(QWidget* owner, const QString& programName, const QString& action);
    ~TfmSplash() override;

    // Moves the bar and lets the window repaint during a long copy; the same
    // position again does nothing.
    void SetProgress(int position) override;
    int position() const;

private:
    QLabel* lblProgramName = nullptr;
    QLabel* lblAction = nullptr;
    QProgressBar* ProgressBar1 = nullptr;
};

// Makes every update of this program show its progress in a TfmSplash.
void installUpdateSplash();

} // namespace zq::shell
