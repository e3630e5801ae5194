#pragma once

#include "warehouse/cardterminal/kaarditerminal.h"

#include <QDialog>

class QPlainTextEdit;
class QPushButton;

namespace zq::cardterminal {

// The modal dialog a card flow waits in: the running log of the operation,
// "Katkesta [Esc]" and "Proovi uuesti [F11]", enabled when the terminal's
// answer leaves the cashier a choice.
class TfdlgKaardiMakse : public QDialog, public IKaardiMakseDialog {
    Q_OBJECT
public:
    explicit TfdlgKaardiMakse(QWidget* parent = nullptr);

    void addLine(const QString& line) override;
    QString memoText() const override;
    void setMemoText(const QString& text) override;
    void setCaption(const QString& caption) override;
    void setCancelEnabled(bool enabled) override;
    void setRetryEnabled(bool enabled) override;
    TKaardiMakseTulemus showModal() override;
    void closeWith(TKaardiMakseTulemus result) override;
    void showNotice(int ms) override;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void reject() override;

private:
    QPlainTextEdit* memInfo = nullptr;
    QPushButton* btCancelClose = nullptr;
    QPushButton* btRetry = nullptr;

    void btCancelCloseClick();
    void btRetryClick();
};

// The dialogs the terminal client makes, parented to the main window.
TKaardiTerminal::DialogFactory kaardiMakseDialogFactory(QWidget* parent);

} // namespace zq::cardterminal
