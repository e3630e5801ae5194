#include "shell/common/fzqpasword.h"

#include "core/util/translation.h"
#include "shell/common/app_title.h"

#include <QApplication>
#include <QFontMetrics>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionTitleBar>
#include <QVBoxLayout>

using namespace zq::util;

#include <algorithm>

namespace zq::shell {

TfPassword::TfPassword(QWidget* parent)
    : QDialog(parent) {
    setObjectName(QStringLiteral("fPassword"));
    setWindowTitle(_("Parool"));
    edNimi = new QLineEdit(this);
    edNimi->setObjectName(QStringLiteral("edNimi"));
    edPassword = new QLineEdit(this);
    edPassword->setObjectName(QStringLiteral("edPassword"));
    edPassword->setEchoMode(QLineEdit::Password);
    edAdminParool = new QLineEdit(this);
    edAdminParool->setObjectName(QStringLiteral("edAdminParool"));
    edAdminParool->setEchoMode(QLineEdit::Password);
    lblAdminParool = new QLabel(_("Admin parool:"), this);
    okButton = new QPushButton(_("OK"), this);
    okButton->setObjectName(QStringLiteral("BitBtn1"));
    okButton->setAutoDefault(false);
    cancelButton = new QPushButton(_("Cancel"), this);
    cancelButton->setObjectName(QStringLiteral("BitBtn2"));
    cancelButton->setAutoDefault(false);

    auto* form = new QFormLayout;
    form->addRow(_("Nimi:"), edNimi);
    form->addRow(_("Parool:"), edPassword);
    form->addRow(lblAdminParool, edAdminParool);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(okButton);
    buttons->addWidget(cancelButton);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(buttons);
    setTabOrder(edNimi, edPassword);
    setTabOrder(edPassword, okButton);
    setTabOrder(okButton, cancelButton);
    setTabOrder(cancelButton, edAdminParool);

    connect(okButton, &QPushButton::clicked, this, &TfPassword::BitBtn1Click);
    connect(cancelButton, &QPushButton::clicked, this, &QDialog::reject);
    for (QLineEdit* ed : {edNimi, edPassword, edAdminParool})
        ed->installEventFilter(this);
}

QString TfPassword::userName() const {
    return edNimi->text();
}

QString TfPassword::password() const {
    return edPassword->text();
}

void TfPassword::BitBtn1Click() {
    if (!edNimi->text().trimmed().isEmpty() && !edPassword->text().trimmed().isEmpty())
        accept();
}

// Enter walks name -> password -> (administrator password) -> OK; the Enter
// character itself never reaches the edits.
bool TfPassword::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress)
        return QDialog::eventFilter(watched, event);
    auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter)
        return QDialog::eventFilter(watched, event);
    const bool plain = (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
    if (plain) {
        if (watched == edNimi)
            edPassword->setFocus();
        else if (watched == edPassword && !edAdminParool->isHidden())
            edAdminParool->setFocus();
        else
            BitBtn1Click();
    }
    return true;
}

TfZQPasword::TfZQPasword(QWidget* parent)
    : TfPassword(parent) {
    setObjectName(QStringLiteral("fZQPasword"));
    setWindowTitle(_("Login") + QStringLiteral(": ") + getApplicationTitle());
    lblAdminParool->hide();
    edAdminParool->hide();
    // Wide enough for its whole title beside the title bar's buttons.
    QStyleOptionTitleBar bar;
    bar.initFrom(this);
    const int buttons = 3 * style()->pixelMetric(QStyle::PM_TitleBarHeight, &bar, this);
    const QFont titleFont = QApplication::font("QMdiSubWindowTitleBar");
    const int title = QFontMetrics(titleFont).horizontalAdvance(windowTitle()) + buttons +
                      4 * style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, this);
    setMinimumWidth(std::max(minimumSizeHint().width(), title));
}

} // namespace zq::shell
