#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

namespace zq::shell {

// The login dialog base: user name, password and an administrator password
// that no program shows.
class TfPassword : public QDialog {
    Q_OBJECT
public:
    explicit TfPassword(QWidget* parent = nullptr);

    // What the user typed into the name and the password.
    QString userName() const;
    QString password() const;

public Q_SLOTS:
    // Closes with OK only when both the name and the password are filled
    // (after trimming); otherwise the dialog stays without a message.
    void BitBtn1Click();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

    QLabel* lblAdminParool = nullptr;
    QLineEdit* edAdminParool = nullptr;

private:
    QLineEdit* edNimi = nullptr;
    QLineEdit* edPassword = nullptr;
    QPushButton* okButton = nullptr;
    QPushButton* cancelButton = nullptr;
};

// The suite's login dialog: caption "Login: " and the application's title,
// without the administrator password.
class TfZQPasword : public TfPassword {
    Q_OBJECT
public:
    explicit TfZQPasword(QWidget* parent = nullptr);
};

} // namespace zq::shell
