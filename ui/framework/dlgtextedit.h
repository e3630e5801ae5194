#pragma once

#include <QDialog>

class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QWidget;

namespace zq::ui {

// A larger box for a long one-line text (a description, a formula).
class TdlgTextEdit : public QDialog {
    Q_OBJECT
public:
    explicit TdlgTextEdit(QWidget* parent = nullptr);

    // Enter in the memo starts a line only with wantReturns (else it is the
    // OK button's); Tab is typed only with wantTabs (else it moves on).
    void setWants(bool wantReturns, bool wantTabs);
    // The memo's text.
    QString text() const;
    void setText(const QString& text);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPlainTextEdit* memText = nullptr;
    QWidget* panButtons = nullptr;
    QPushButton* btOk = nullptr;
    QPushButton* btCancel = nullptr;

    bool m_wantReturns = true;
};

// Edits text in a TdlgTextEdit titled caption. After OK the text takes the
// memo's text (lines and tabs joined by blanks as editedTextResult says) and
// the answer is true; any other outcome leaves text unchanged.
bool EditTextDialog(QString& text, const QString& caption, bool wantReturns, bool wantTabs,
                    QWidget* parent = nullptr);

// EditTextDialog on an edit's text. After OK an edit bound to a field writes
// the text into the field as typing would (the dataset goes into edit); any
// other edit takes the text. The edit gets the focus. False when not
// confirmed. A field's refusal passes on as its exception.
bool EditTextInDialog(QLineEdit* edit, const QString& caption, bool wantReturns, bool wantTabs);

} // namespace zq::ui
