/*
 * Builds a separate window filled by a single message list, which starts empty.
 */
#include "ui/framework/fmerrwarn.h"

#include <QListWidget>
#include <QVBoxLayout>

namespace zq::ui {

// Qt::Window makes it a top-level window even with an owner, which still deletes it.
TfmErrWarn::TfmErrWarn(QWidget* owner)
    : QWidget(owner, Qt::Window | Qt::WindowStaysOnTopHint) {
    setObjectName(QStringLiteral("fmErrWarn"));
    setWindowTitle(QStringLiteral("Vead ja hoiatused"));
    resize(520, 260);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    lbTeated = new QListWidget(this);
    lbTeated->setObjectName(QStringLiteral("lbTeated"));
    layout->addWidget(lbTeated);
}

} // namespace zq::ui
