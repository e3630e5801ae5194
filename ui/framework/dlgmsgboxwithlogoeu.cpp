/*
 * Shows a message under a drawn flag logo, in a dialog whose height follows the text. The logo is
 * painted in code, so no image resource is needed. The constructor lays out the logo, a separator,
 * the text and one button, then measures the wrapped text to fix the size; ShowMessageWithLogo
 * runs it modally.
 */
#include "ui/framework/dlgmsgboxwithlogoeu.h"

#include <QApplication>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

#include <cmath>

namespace zq::ui {

namespace {

constexpr int kWidth = 360;
constexpr int kContentHeight = 90;
constexpr int kContentBorder = 8;

// Traces ten points round the centre, alternating between the outer and the inner radius, which
// gives a five-pointed star. Even steps are tips, odd steps the notches between them.
QPainterPath star(QPointF centre, double outer) {
    QPainterPath path;
    // This ratio makes the edges of a regular five-pointed star run straight from tip to tip; an
    // outer radius of 6 gives an inner one of about 2.29.
    const double inner = outer * 0.382;
    for (int i = 0; i < 10; ++i) {
        const double r = i % 2 == 0 ? outer : inner;
        // The first point lies straight up, since y grows downwards, and each step turns by 36
        // degrees.
        const double angle = -M_PI / 2 + i * M_PI / 5;
        const QPointF p(centre.x() + r * std::cos(angle), centre.y() + r * std::sin(angle));
        if (i == 0)
            path.moveTo(p);
        else
            path.lineTo(p);
    }
    path.closeSubpath();
    return path;
}

} // namespace

QPixmap TdlgMsgBoxWithLogoEU::logo() {
    QPixmap pixmap(150, 100);
    pixmap.fill(QColor(0x00, 0x33, 0x99));
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0xFF, 0xCC, 0x00));
    const QPointF centre(75, 50);
    for (int i = 0; i < 12; ++i) {
        // Stars stand 30 degrees apart, clockwise from the top: i = 0 is centred at (75, 17) and i
        // = 3 at (108, 50). Only the centre moves, so every star keeps one tip pointing up.
        const double angle = i * M_PI / 6;
        painter.drawPath(star(centre + QPointF(33 * std::sin(angle), -33 * std::cos(angle)), 6));
    }
    return pixmap;
}

TdlgMsgBoxWithLogoEU::TdlgMsgBoxWithLogoEU(QWidget* owner, const QString& text, const QString& caption)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint) {
    setObjectName(QStringLiteral("dlgMsgBoxWithLogoEU"));
    setWindowTitle(caption.isEmpty() ? QGuiApplication::applicationDisplayName() : caption);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setPixmap(logo());
    Image1->setAlignment(Qt::AlignCenter);
    Image1->setFixedHeight(Image1->pixmap().height() + 8);
    layout->addWidget(Image1);
    auto* separator = new QFrame(this);
    separator->setFrameShape(QFrame::HLine);
    layout->addWidget(separator);
    panContent = new QFrame(this);
    panContent->setObjectName(QStringLiteral("panContent"));
    auto* content = new QVBoxLayout(panContent);
    content->setContentsMargins(kContentBorder, kContentBorder, kContentBorder, kContentBorder);
    lblText = new QLabel(text, panContent);
    lblText->setObjectName(QStringLiteral("lblText"));
    lblText->setWordWrap(true);
    lblText->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    content->addWidget(lblText, 1);
    layout->addWidget(panContent, 1);
    auto* bottom = new QHBoxLayout;
    bottom->setContentsMargins(8, 4, 8, 8);
    bottom->addStretch(1);
    Button1 = new QPushButton(QStringLiteral("OK"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setDefault(true);
    bottom->addWidget(Button1);
    bottom->addStretch(1);
    layout->addLayout(bottom);
    connect(Button1, &QPushButton::clicked, this, &QDialog::accept);

    // The content panel's own height at first; a taller text grows the
    // dialog by the difference, up to the work area.
    const int base = sizeHint().height() - content->sizeHint().height() + kContentHeight;
    // The label wraps inside the borders, so it is measured at 360 - 16 = 344 pixels. A text 100
    // pixels high needs 116 with its borders, which makes the dialog 116 - 90 = 26 pixels taller
    // than base.
    const int textHeight = lblText->heightForWidth(kWidth - 2 * kContentBorder) + 2 * kContentBorder;
    int height = base + std::max(0, textHeight - kContentHeight);
    // Without a screen the height is not limited.
    if (QScreen* screen = owner ? owner->screen() : QGuiApplication::primaryScreen())
        height = std::min(height, screen->availableGeometry().height());
    resize(kWidth, height);
}

void ShowMessageWithLogo(const QString& text, const QString& caption, QWidget* owner) {
    // The constructor does not look for a parent itself, so the active window is chosen here.
    TdlgMsgBoxWithLogoEU dlg(owner ? owner : QApplication::activeWindow(), text, caption);
    dlg.exec();
}

} // namespace zq::ui
