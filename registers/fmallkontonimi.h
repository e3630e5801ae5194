#pragma once

#include <QDialog>

class QLineEdit;
class QPushButton;

namespace zq::registers {

// The name dialog ("Allkonto nimi") of a new or renamed sub-account, and of
// a new project: OK only with a name that is not blank.
class TfmAllkontoNimi : public QDialog {
    Q_OBJECT
public:
    explicit TfmAllkontoNimi(QWidget* owner);

    // Shown for a blank name; empty: "Allkontol peab olema nimi!".
    QString EmptyNameMessage;

    void btOkClick();

    QString nimi() const;
    void setNimi(const QString& nimi);

private:
    QLineEdit* edNimi = nullptr;
    QPushButton* btOk = nullptr;
    QPushButton* btCancel = nullptr;
};

} // namespace zq::registers
