#pragma once

#include <QDialog>
#include <QPointer>

class QPlainTextEdit;
class QPushButton;
class QWidget;

namespace zq::db {
class Field;
}

namespace zq::ui {

// Edits the value of one text or memo field of a dataset. Read-only (OK
// disabled, memo read-only) when asked or when the field's dataset cannot be
// changed. OK writes only a changed text (applyMemoText); a write the dataset
// refuses is shown and the dialog stays open. Esc without modifiers cancels.
class TdlgDbMemoEdit : public QDialog {
    Q_OBJECT
public:
    TdlgDbMemoEdit(QWidget* owner, zq::db::Field* field, const QString& caption, bool readOnly);

    // Shows the dialog modally; true after OK.
    static bool editField(QWidget* owner, zq::db::Field* field, const QString& caption, bool readOnly);

    zq::db::Field* Field = nullptr; // not owned

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* Panel2 = nullptr;
    QPushButton* OkButton = nullptr;
    QPushButton* CancelButton = nullptr;
    QPlainTextEdit* Memo1 = nullptr;

    void OkButtonClick();
};

} // namespace zq::ui
