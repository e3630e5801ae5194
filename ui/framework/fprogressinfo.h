#pragma once

#include <QWidget>

class QLabel;
class QProgressBar;
class QPushButton;

namespace zq::ui {

// The progress window of a long run over many items, always on top, with a
// stop button when stopping is allowed. The run calls Step once per item
// and stops when it answers 0. The window frees itself when it closes, so
// the caller keeps it in a QPointer.
class TfProgressInfo : public QWidget {
    Q_OBJECT
public:
    TfProgressInfo(QWidget* owner, const QString& caption, int total, bool closeWhenDone, bool canStop);

    bool CloseWhenDone = false;
    int Total = 0;
    int Count = 0;
    bool Stopped = false;
    bool Done = false;

    // Shows "n/Total" and the bar at n of Total in percent, and lets the
    // window repaint and the stop button be pressed.
    void ShowProgress(int n);
    // One item done: Count when the run goes on (at Total the run is
    // finished), 0 when the user stopped it.
    int Step();
    // The run is done: the window closes, or its button reads "Sulge".
    void Finish();
    // Asks whether to stop a run that is going on; otherwise closes.
    void bStopClick();

protected:
    void showEvent(QShowEvent* event) override;

private:
    QLabel* lblProgressNum = nullptr;
    QProgressBar* ProgressBar1 = nullptr;
    QPushButton* bStop = nullptr;
};

} // namespace zq::ui
