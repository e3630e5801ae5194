#pragma once

#include <QDialog>

class QListWidget;
class QPushButton;

namespace zq::ui {

// Chooses several items of a check list. The caller fills CheckListBox1
// (texts and ticks), may allow an empty choice and reads the ticks after OK.
// It has no translation component and always uses the desktop font.
class TdlgValiMitu : public QDialog {
    Q_OBJECT
public:
    explicit TdlgValiMitu(QWidget* owner = nullptr);

    bool AllowNone = false;

    // Adds an item with a check box.
    void addItem(const QString& text, bool checked);
    bool isChecked(int index) const;
    // OK closes only when something is ticked or an empty choice is allowed.
    void btOkClick();

protected:
    void showEvent(QShowEvent* event) override;

private:
    QListWidget* CheckListBox1 = nullptr;
    QPushButton* btOk = nullptr;
    QPushButton* btCancel = nullptr;
};

} // namespace zq::ui
