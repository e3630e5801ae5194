#include "warehouse/cardterminal_ui/fdlgkaardimakse.h"

#include "ui/framework/slot_guard.h"

#include <QEventLoop>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>

namespace zq::cardterminal {

namespace {

// Modal results of the dialog, as QDialog codes.
enum Code { CodeCancel = 0, CodeOk = 1, CodeYes = 10, CodeRetry = 11 };

int codeOf(TKaardiMakseTulemus r) {
    switch (r) {
    case TKaardiMakseTulemus::Ok:
        return CodeOk;
    case TKaardiMakseTulemus::Yes:
        return CodeYes;
    case TKaardiMakseTulemus::Retry:
        return CodeRetry;
    default:
        return CodeCancel;
    }
}

TKaardiMakseTulemus resultOf(int code) {
    switch (code) {
    case CodeOk:
        return TKaardiMakseTulemus::Ok;
    case CodeYes:
        return TKaardiMakseTulemus::Yes;
    case CodeRetry:
        return TKaardiMakseTulemus::Retry;
    default:
        return TKaardiMakseTulemus::Cancel;
    }
}

} // namespace

TfdlgKaardiMakse::TfdlgKaardiMakse(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
    setObjectName(QStringLiteral("fdlgKaardiMakse"));
    setWindowTitle(QStringLiteral("Kaardimakse"));
    setFixedSize(349, 175);
    QFont f(QStringLiteral("Tahoma"));
    f.setPixelSize(16);
    setFont(f);

    memInfo = new QPlainTextEdit(this);
    memInfo->setObjectName(QStringLiteral("memInfo"));
    memInfo->setGeometry(14, 18, 319, 107);
    memInfo->setReadOnly(true);
    memInfo->setFocusPolicy(Qt::NoFocus);

    btRetry = new QPushButton(QStringLiteral("Proovi uuesti [F11]"), this);
    btRetry->setObjectName(QStringLiteral("btRetry"));
    btRetry->setGeometry(14, 138, 155, 25);
    btRetry->setEnabled(false);
    btRetry->setAutoDefault(false);

    btCancelClose = new QPushButton(QStringLiteral("Katkesta [Esc]"), this);
    btCancelClose->setObjectName(QStringLiteral("btCancelClose"));
    btCancelClose->setGeometry(182, 138, 123, 25);
    btCancelClose->setEnabled(false);
    btCancelClose->setAutoDefault(false);

    ui::connectGuarded(btCancelClose, &QPushButton::clicked, this, [this] { btCancelCloseClick(); });
    ui::connectGuarded(btRetry, &QPushButton::clicked, this, [this] { btRetryClick(); });
}

void TfdlgKaardiMakse::btCancelCloseClick() {
    if (btCancelClose->isEnabled())
        done(CodeCancel);
}

void TfdlgKaardiMakse::btRetryClick() {
    if (btRetry->isEnabled())
        done(CodeRetry);
}

void TfdlgKaardiMakse::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_F11 &&
        (event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier)) == 0) {
        btRetryClick();
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

// Esc and the window's close count only while cancelling is allowed.
void TfdlgKaardiMakse::reject() {
    btCancelCloseClick();
}

void TfdlgKaardiMakse::addLine(const QString& line) {
    memInfo->appendPlainText(line);
}
QString TfdlgKaardiMakse::memoText() const {
    return memInfo->toPlainText();
}
void TfdlgKaardiMakse::setMemoText(const QString& text) {
    memInfo->setPlainText(text);
}
void TfdlgKaardiMakse::setCaption(const QString& caption) {
    setWindowTitle(caption);
}
void TfdlgKaardiMakse::setCancelEnabled(bool enabled) {
    btCancelClose->setEnabled(enabled);
}
void TfdlgKaardiMakse::setRetryEnabled(bool enabled) {
    btRetry->setEnabled(enabled);
}

TKaardiMakseTulemus TfdlgKaardiMakse::showModal() {
    return resultOf(exec());
}

void TfdlgKaardiMakse::closeWith(TKaardiMakseTulemus result) {
    if (isVisible())
        done(codeOf(result));
    else
        setResult(codeOf(result));
}

void TfdlgKaardiMakse::showNotice(int ms) {
    show();
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
    hide();
}

TKaardiTerminal::DialogFactory kaardiMakseDialogFactory(QWidget* parent) {
    return [parent] { return std::make_unique<TfdlgKaardiMakse>(parent); };
}

} // namespace zq::cardterminal
