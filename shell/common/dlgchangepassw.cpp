/*
 * Collects the old password and a new one typed twice, and closes with OK only when the new one
 * passes the rules. The OK button and Enter in the last field both end in bOKClick, which hands
 * the texts to checkNewPassword; that function touches no widget and returns what to show and
 * where to put the focus. On success the passwords go into strings the caller passed by reference,
 * so those must outlive the dialog.
 */
#include "shell/common/dlgchangepassw.h"

#include "core/util/translation.h"
#include "core/util/user_dialogs.h"

#include <QApplication>
#include <QEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <QWindowStateChangeEvent>

using namespace zq::util;

namespace zq::shell {

// The first broken rule ends the check, so the user gets one message at a time: length, repeat,
// characters outside ASCII, then letters with digits. With minLength 8, "abc" is refused for its
// length even when the repeat differs too.
TPasswordCheck checkNewPassword(const QString& password, const QString& repeat, int minLength,
                                bool lettersAndDigits) {
    TPasswordCheck check;
    if (password.size() < minLength) {
        check.silent = password.isEmpty();
        if (!check.silent)
            check.message = _("Parooli minimaalne pikkus on ") + QString::number(minLength) + _(" sümbolit");
        return check;
    }
    if (repeat != password) {
        check.message = _("Parool ja kordusparool erinevad!");
        check.focusRepeat = true;
        return check;
    }
    bool hasLetter = false, hasDigit = false, special = false;
    for (const QChar c : password) {
        if (c >= u'0' && c <= u'9') {
            hasDigit = true;
        } else {
            // Any character other than 0 to 9 counts as a letter for the last rule, so "1234-" has
            // both kinds. Codes above 127 also set special, which is tested first.
            hasLetter = true;
            if (c.unicode() > 127)
                special = true;
        }
    }
    if (special) {
        check.message = _("Täpitähed ja erisümbolid ei ole paroolis lubatud");
        return check;
    }
    if (lettersAndDigits && (!hasLetter || !hasDigit)) {
        check.message = _("Parool peab sisaldama nii tähti kui ka numbreid");
        return check;
    }
    check.accepted = true;
    return check;
}

TdlgChangePassw::TdlgChangePassw(QWidget* owner, bool lettersAndDigits, int minLength, QString& newPassword,
                                 QString& oldPassword, const QString& userId)
    : QDialog(owner)
    , m_lettersAndDigits(lettersAndDigits)
    , m_minLength(minLength)
    , m_newPassword(newPassword)
    , m_oldPassword(oldPassword)
    , m_userId(userId) {
    setObjectName(QStringLiteral("dlgChangePassw"));
    setWindowTitle(_("Kasutaja parooli muutmine"));
    setFont(QApplication::font());
    auto makeEdit = [this](const char* name, bool masked) {
        auto* ed = new QLineEdit(this);
        ed->setObjectName(QString::fromLatin1(name));
        if (masked)
            ed->setEchoMode(QLineEdit::Password);
        // The filter sits on the edits alone, so keys pressed on the buttons do not pass through
        // eventFilter.
        ed->installEventFilter(this);
        return ed;
    };
    edKasTunnus = makeEdit("edKasTunnus", false);
    edKasTunnus->setReadOnly(true);
    edKasTunnus->setFocusPolicy(Qt::NoFocus);
    edVanaParool = makeEdit("edVanaParool", true);
    edUusParool1 = makeEdit("edUusParool1", true);
    edUusParool2 = makeEdit("edUusParool2", true);
    bOK = new QPushButton(_("&OK"), this);
    bOK->setObjectName(QStringLiteral("bOK"));
    // Buttons in a QDialog are auto-default unless told otherwise, and Enter could then press one
    // of them; the walk through the fields is left to eventFilter.
    bOK->setAutoDefault(false);
    bCancel = new QPushButton(_("&Cancel"), this);
    bCancel->setObjectName(QStringLiteral("bCancel"));
    bCancel->setAutoDefault(false);

    auto* form = new QFormLayout;
    form->addRow(_("Kasutajatunnus:"), edKasTunnus);
    form->addRow(_("Praegune parool:"), edVanaParool);
    form->addRow(_("Uus parool:"), edUusParool1);
    form->addRow(_("Korda parooli:"), edUusParool2);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(bOK);
    buttons->addWidget(bCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(buttons);
    setTabOrder(edVanaParool, edUusParool1);
    setTabOrder(edUusParool1, edUusParool2);
    setTabOrder(edUusParool2, bOK);
    setTabOrder(bOK, bCancel);
    edVanaParool->setFocus();

    connect(bOK, &QPushButton::clicked, this, &TdlgChangePassw::bOKClick);
    connect(bCancel, &QPushButton::clicked, this, &QDialog::reject);
}

void TdlgChangePassw::bOKClick() {
    const QString password = edUusParool1->text();
    const TPasswordCheck check =
        checkNewPassword(password, edUusParool2->text(), m_minLength, m_lettersAndDigits);
    if (!check.accepted) {
        // A silent refusal carries no message, so the dialog just stays open without a box.
        if (!check.message.isEmpty())
            getUserDialogs().ShowMessage(MessageKind::Error, check.message, _("Viga"));
        if (check.focusRepeat)
            edUusParool2->setFocus();
        return;
    }
    // The old password is handed over as typed; none of the rules above looks at it.
    m_oldPassword = edVanaParool->text();
    m_newPassword = password;
    accept();
}

// Enter walks old -> new -> repeat -> OK; the Enter character never
// reaches the edits.
bool TdlgChangePassw::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress)
        return QDialog::eventFilter(watched, event);
    auto* key = static_cast<QKeyEvent*>(event);
    // Qt reports the main Enter key as Key_Return and the keypad one as Key_Enter, so both are
    // tested.
    if (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter)
        return QDialog::eventFilter(watched, event);
    if (watched == edVanaParool)
        edUusParool1->setFocus();
    else if (watched == edUusParool1)
        edUusParool2->setFocus();
    else if (watched == edUusParool2)
        bOKClick();
    return true;
}

void TdlgChangePassw::showEvent(QShowEvent* event) {
    // Filled from the dialog's own copy of the user id each time the dialog is shown.
    edKasTunnus->setText(m_userId);
    edVanaParool->setFocus();
    QDialog::showEvent(event);
}

// Minimising the dialog minimises the whole program.
void TdlgChangePassw::changeEvent(QEvent* event) {
    // This event also comes when the window is restored or maximised, hence the test of the new
    // state. Without a parent only the dialog itself is minimised.
    if (event->type() == QEvent::WindowStateChange && (windowState() & Qt::WindowMinimized)) {
        if (QWidget* top = parentWidget() ? parentWidget()->window() : nullptr)
            top->showMinimized();
    }
    QDialog::changeEvent(event);
}

} // namespace zq::shell
