/*
 * Lays out two rows of a right-aligned title and a left-aligned content label in a small tool
 * window. All sizes are fixed, so the window keeps its shape while a run changes the texts.
 */
#include "ui/framework/fmkakslabelit.h"

#include <QGridLayout>
#include <QLabel>

namespace zq::ui {

namespace {

// The width does not follow the text, so a content line wider than its 320 pixels is cut off.
QLabel* fixedLabel(QWidget* parent, const char* name, Qt::Alignment alignment, int width) {
    auto* label = new QLabel(parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setAlignment(alignment | Qt::AlignVCenter);
    // The height comes from the font: a 16 pixel font gives a 20 pixel label.
    label->setFixedSize(width, label->fontMetrics().height() + 4);
    return label;
}

} // namespace

TfmKaksLabelit::TfmKaksLabelit(QWidget* owner)
    : QWidget(owner, Qt::Tool | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                         Qt::MSWindowsFixedSizeDialogHint) {
    setObjectName(QStringLiteral("fmKaksLabelit"));
    auto* grid = new QGridLayout(this);
    lbTitle1 = fixedLabel(this, "lbTitle1", Qt::AlignRight, 90);
    lbTitle2 = fixedLabel(this, "lbTitle2", Qt::AlignRight, 90);
    lbContent1 = fixedLabel(this, "lbContent1", Qt::AlignLeft, 320);
    lbContent2 = fixedLabel(this, "lbContent2", Qt::AlignLeft, 320);
    grid->addWidget(lbTitle1, 0, 0);
    grid->addWidget(lbContent1, 0, 1);
    grid->addWidget(lbTitle2, 1, 0);
    grid->addWidget(lbContent2, 1, 1);
    // Ties the window to the layout's size, so it cannot be resized.
    grid->setSizeConstraint(QLayout::SetFixedSize);
}

// Without an owner, or while the main window is hidden, there is nothing to centre on and the
// position is left alone.
void TfmKaksLabelit::showEvent(QShowEvent* event) {
    // Centred on the main window.
    if (QWidget* main = parentWidget() ? parentWidget()->window() : nullptr; main && main->isVisible())
        move(main->frameGeometry().center() - rect().center());
    QWidget::showEvent(event);
}

} // namespace zq::ui
