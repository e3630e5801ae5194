/*
 * Asks in a small modal dialog for one of two reasons for changing a card. The click handler
 * writes the choice through a reference given to the constructor, and the static entry point turns
 * that number into the enum for its caller.
 */
#include "registers/persons_ui/fmisikukaardimuutmpohjus.h"

#include "core/util/translation.h"
#include "ui/framework/slot_guard.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace zq::persons {

using zq::util::_;

// pohjus is kept by reference and written on OK, so it must outlive the dialog.
TfmIsikuKaardiMuutmPohjus::TfmIsikuKaardiMuutmPohjus(QWidget* owner, int& pohjus)
    : QDialog(owner)
    , m_pohjus(pohjus) {
    setObjectName(QStringLiteral("fmIsikuKaardiMuutmPohjus"));
    setWindowTitle(_("Isikukaart"));
    // Kysi creates the dialog on the stack, where deletion on close would free memory it does not
    // own.
    setAttribute(Qt::WA_DeleteOnClose, false);
    auto* layout = new QVBoxLayout(this);
    auto* group = new QGroupBox(_("Andmete muutmise vajaduse põhjendus"), this);
    group->setObjectName(QStringLiteral("rgPohjus"));
    auto* groupLayout = new QVBoxLayout(group);
    rgPohjus = new QButtonGroup(this);
    const char* names[] = {"rbTaiendused", "rbVeaparandus"};
    const QString captions[] = {_("Andmete &muutumine / täiendamine"), _("&Veaparandus")};
    for (int i = 0; i < 2; ++i) {
        auto* rb = new QRadioButton(captions[i], group);
        rb->setObjectName(QString::fromLatin1(names[i]));
        // The ids are 0 and 1, which leaves -1, the button group's answer for no choice, distinct.
        rgPohjus->addButton(rb, i);
        groupLayout->addWidget(rb);
    }
    layout->addWidget(group);
    auto* buttons = new QHBoxLayout;
    auto* btOk = new QPushButton(_("&Ok"), this);
    btOk->setObjectName(QStringLiteral("btOk"));
    auto* btLoobu = new QPushButton(_("&Loobu"), this);
    btLoobu->setObjectName(QStringLiteral("btLoobu"));
    buttons->addStretch(1);
    buttons->addWidget(btOk);
    buttons->addWidget(btLoobu);
    layout->addLayout(buttons);
    zq::ui::connectGuarded(btOk, &QPushButton::clicked, this, &TfmIsikuKaardiMuutmPohjus::btOkClick);
    connect(btLoobu, &QPushButton::clicked, this, &QDialog::reject);
}

void TfmIsikuKaardiMuutmPohjus::btOkClick() {
    const int chosen = rgPohjus->checkedId();
    if (chosen < 0)
        return;
    // Button 0 becomes reason 1 and button 1 reason 2.
    m_pohjus = chosen + 1;
    accept();
}

bool TfmIsikuKaardiMuutmPohjus::Kysi(QWidget* owner, TMuudatusePohjus& reason) {
    int pohjus = 0;
    TfmIsikuKaardiMuutmPohjus dialog(owner, pohjus);
    // On cancel the caller's reason stays untouched.
    if (dialog.exec() != QDialog::Accepted)
        return false;
    reason = TMuudatusePohjus(pohjus);
    return true;
}

} // namespace zq::persons
