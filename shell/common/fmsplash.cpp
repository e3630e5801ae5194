#include "shell/common/fmsplash.h"

#include "core/util/translation.h"

#include <QCoreApplication>
#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QProgressBar>
#include <QScreen>
#include <QVBoxLayout>

namespace zq::shell {

TfmSplash::TfmSplash(QWidget* owner, const QString& programName, const QString& action)
    : QWidget(owner, Qt::SplashScreen | Qt::FramelessWindowHint) {
    setObjectName(QStringLiteral("fmSplash"));
    auto* outer = new QVBoxLayout(this);
    auto* panel = new QFrame(this);
    panel->setFrameShape(QFrame::Panel);
    auto* layout = new QVBoxLayout(panel);
    lblProgramName = new QLabel(programName, panel);
    lblProgramName->setObjectName(QStringLiteral("lblProgramName"));
    QFont f = lblProgramName->font();
    f.setPointSize(10);
    lblProgramName->setFont(f);
    lblAction = new QLabel(action, panel);
    lblAction->setObjectName(QStringLiteral("lblAction"));
    f.setPointSize(8);
    f.setItalic(true);
    lblAction->setFont(f);
    ProgressBar1 = new QProgressBar(panel);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    ProgressBar1->setRange(0, 100);
    ProgressBar1->setValue(0);
    ProgressBar1->setTextVisible(false);
    layout->addWidget(lblProgramName);
    layout->addWidget(lblAction);
    layout->addWidget(ProgressBar1);
    outer->addWidget(panel);
    resize(360, 110);
}

TfmSplash::~TfmSplash() = default;

void TfmSplash::SetProgress(int position) {
    if (position == ProgressBar1->value())
        return;
    ProgressBar1->setValue(position);
    QCoreApplication::processEvents();
}

int TfmSplash::position() const {
    return ProgressBar1->value();
}

void installUpdateSplash() {
    zq::maindata::setUpdateSplashMaker(
        [](const QString& programName, const QString& action) -> std::unique_ptr<zq::maindata::UpdateSplash> {
            auto splash = std::make_unique<TfmSplash>(nullptr, programName, action);
            if (const QScreen* screen = QGuiApplication::primaryScreen())
                splash->move(screen->availableGeometry().center() - splash->rect().center());
            splash->show();
            // Painted before the copy starts.
            QCoreApplication::processEvents();
            return splash;
        });
}

} // namespace zq::shell
