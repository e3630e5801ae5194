/*
 * Shows how far a long run has come and lets the user stop it, all on the thread that does the
 * work. ShowProgress pumps the event queue, so a click on the button is handled inside Step. A
 * confirmed click merely sets Stopped; Step reads the flag after the pumping and answers 0. At
 * Total, Step calls Finish instead, which closes the window or leaves it with a close button.
 */
#include "ui/framework/fprogressinfo.h"

#include "core/util/user_dialogs.h"
#include "ui/framework/slot_guard.h"

#include <QCoreApplication>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace zq::ui {

TfProgressInfo::TfProgressInfo(QWidget* owner, const QString& caption, int total, bool closeWhenDone,
                               bool canStop)
    : QWidget(owner, Qt::Tool | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
    , CloseWhenDone(closeWhenDone)
    , Total(total) {
    setObjectName(QStringLiteral("fProgressInfo"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(caption);
    resize(320, canStop ? 110 : 70);
    auto* layout = new QVBoxLayout(this);
    lblProgressNum = new QLabel(this);
    lblProgressNum->setObjectName(QStringLiteral("lblProgressNum"));
    lblProgressNum->setAlignment(Qt::AlignCenter);
    layout->addWidget(lblProgressNum);
    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    ProgressBar1->setRange(0, 100);
    ProgressBar1->setTextVisible(false);
    layout->addWidget(ProgressBar1);
    bStop = new QPushButton(QStringLiteral("Katkesta"), this);
    bStop->setObjectName(QStringLiteral("bStop"));
    bStop->setEnabled(canStop);
    bStop->setVisible(canStop);
    layout->addWidget(bStop, 0, Qt::AlignHCenter);
    connectGuarded(bStop, &QPushButton::clicked, this, &TfProgressInfo::bStopClick);
    ShowProgress(0);
}

void TfProgressInfo::showEvent(QShowEvent* event) {
    // Centred on the main window.
    if (QWidget* main = parentWidget() ? parentWidget()->window() : nullptr)
        move(main->geometry().center() - rect().center());
    QWidget::showEvent(event);
}

void TfProgressInfo::ShowProgress(int n) {
    // A run without items shows its count and an empty bar.
    lblProgressNum->setText(QString::number(n) + QLatin1Char('/') + QString::number(Total));
    // The product is formed in 64 bits because n * 100 overflows an int from about 21.5 million.
    // One of 3 gives 33, and steps beyond Total stay at 100.
    ProgressBar1->setValue(Total >= 1 ? std::clamp(int(qint64(n) * 100 / Total), 0, 100) : 0);
    QCoreApplication::processEvents();
}

int TfProgressInfo::Step() {
    ++Count;
    ShowProgress(Count);
    // Tested before Stopped, so a stop confirmed during the last item still counts as a finished
    // run and Count is returned. Closing merely schedules the deletion, so Count can still be read
    // after Finish.
    if (Count >= Total) {
        Finish();
        return Count;
    }
    if (Stopped) {
        if (CloseWhenDone)
            close();
        return 0;
    }
    return Count;
}

void TfProgressInfo::Finish() {
    Done = true;
    if (CloseWhenDone) {
        close();
        return;
    }
    // The window stays: its button closes it, also in a run that could not be stopped.
    bStop->setText(QStringLiteral("Sulge"));
    bStop->setEnabled(true);
    bStop->setVisible(true);
}

void TfProgressInfo::bStopClick() {
    // Once the run is stopped or done the same button skips the question and closes the window.
    if (!Stopped && !Done && bStop->isEnabled()) {
        if (!zq::util::getUserDialogs().askYesNo(QStringLiteral("Kas soovite protsessi katkestada ?"),
                                                 windowTitle()))
            return;
        Stopped = true;
        bStop->setText(QStringLiteral("Sulge"));
        return;
    }
    close();
}

} // namespace zq::ui
