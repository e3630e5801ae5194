#pragma once

#include <QDialog>
#include <QString>

class QLineEdit;
class QPushButton;

namespace zq::shell {

// The password-change dialog "Kasutaja parooli muutmine". It only collects
// and checks the old and the new password; the main data module changes it
// on the database servers. The two out-texts belong to the caller and are
// set only when the dialog closes with OK.
class TdlgChangePassw : public QDialog {
    Q_OBJECT
public:
    TdlgChangePassw(QWidget* owner, bool lettersAndDigits, int minLength, QString& newPassword,
                    QString& oldPassword, const QString& userId);

    // The rules of a new password, in their order; stays open with the
    // message of the first rule the text breaks.
    void bOKClick();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    QLineEdit* edKasTunnus = nullptr;
    QLineEdit* edVanaParool = nullptr;
    QLineEdit* edUusParool1 = nullptr;
    QLineEdit* edUusParool2 = nullptr;
    QPushButton* bOK = nullptr;
    QPushButton* bCancel = nullptr;

    bool m_lettersAndDigits;
    int m_minLength;
    QString& m_newPassword;
    QString& m_oldPassword;
    QString m_userId;
};

// The check of a new password against its repeat and the rules. An empty
// password is refused without a message (silent).
struct TPasswordCheck {
    bool accepted = false;
    bool silent = false;      // refused without a message
    bool focusRepeat = false; // the repeat differs: the focus goes there
    QString message;
};
TPasswordCheck checkNewPassword(const QString& password, const QString& repeat, int minLength,
                                bool lettersAndDigits);

} // namespace zq::shell
