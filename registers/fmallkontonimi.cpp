#include "registers/fmallkontonimi.h"

#include "core/util/translation.h"
#include "core/util/user_dialogs.h"
#include "ui/framework/slot_guard.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using zq::util::_;

namespace zq::registers {

TfmAllkontoNimi::TfmAllkontoNimi(QWidget* owner)
    : QDialog(owner) {
    setObjectName(QStringLiteral("fmAllkontoNimi"));
    setWindowTitle(_("Allkonto nimi"));
    auto* outer = new QVBoxLayout(this);
    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel(_("Nimi:"), this));
    edNimi = new QLineEdit(this);
    edNimi->setObjectName(QStringLiteral("edNimi"));
    edNimi->setMinimumWidth(300);
    row->addWidget(edNimi, 1);
    outer->addLayout(row);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    btOk = new QPushButton(_("OK"), this);
    btOk->setObjectName(QStringLiteral("btOk"));
    btOk->setDefault(true);
    btCancel = new QPushButton(_("Loobu"), this);
    btCancel->setObjectName(QStringLiteral("btCancel"));
    buttons->addWidget(btOk);
    buttons->addWidget(btCancel);
    outer->addLayout(buttons);
    zq::ui::connectGuarded(btOk, &QPushButton::clicked, this, &TfmAllkontoNimi::btOkClick);
    connect(btCancel, &QPushButton::clicked, this, &QDialog::reject);
    if (owner)
        move(owner->geometry().center() - rect().center());
}

void TfmAllkontoNimi::btOkClick() {
    if (edNimi->text().trimmed().isEmpty()) {
        zq::util::getUserDialogs().ShowMessage(
            zq::util::MessageKind::Error,
            EmptyNameMessage.isEmpty() ? _("Allkontol peab olema nimi!") : EmptyNameMessage, _("Viga"));
        return;
    }
    accept();
}

QString TfmAllkontoNimi::nimi() const {
    return edNimi->text();
}

void TfmAllkontoNimi::setNimi(const QString& nimi) {
    edNimi->setText(nimi);
}

} // namespace zq::registers
