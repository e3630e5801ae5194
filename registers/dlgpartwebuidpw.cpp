#include "registers/dlgpartwebuidpw.h"

#include "core/db/dataset.h"
#include "core/db/datasource.h"
#include "core/db/field.h"
#include "core/util/user_dialogs.h"
#include "ledger/partners/partnerdata.h"
#include "ledger/partners/webpwhash.h"
#include "ui/framework/slot_guard.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace zq::util;

namespace zq::registers {

TdlgPartWebUidPw::TdlgPartWebUidPw(zq::partners::TdmPartnerData& partners, QWidget* owner,
                                   zq::db::DataSet& partner)
    : QDialog(owner)
    , m_partners(partners)
    , m_partner(partner)
    , m_dsPartner(std::make_unique<zq::db::DataSource>(&partner)) {
    setObjectName(QStringLiteral("dlgPartWebUidPw"));
    setWindowTitle(QStringLiteral("Veebilehe kasutajatunnus"));
    buildLayout();
    m_controls.bind(dbedWEB_UID, m_dsPartner.get(), QStringLiteral("WEB_UID")).setReadOnly(true);
    m_controls.bind(dbedWEB_PW, m_dsPartner.get(), QStringLiteral("WEB_PW")).setReadOnly(true);
    lblUusParool1->setText(lblUusParool1->text() + QStringLiteral(" (vähemalt ") +
                           QString::number(MinPasswordLength) + QStringLiteral(" sümbolit)"));
}

TdlgPartWebUidPw::~TdlgPartWebUidPw() = default;

void TdlgPartWebUidPw::buildLayout() {
    auto* root = new QVBoxLayout(this);
    panKasutajatunnus = new QFrame(this);
    panKasutajatunnus->setObjectName(QStringLiteral("panKasutajatunnus"));
    auto* top = new QGridLayout(panKasutajatunnus);
    lblWEB_UID = new QLabel(QStringLiteral("Kasutajatunnus"), panKasutajatunnus);
    lblWEB_UID->setObjectName(QStringLiteral("lblWEB_UID"));
    dbedWEB_UID = new QLineEdit(panKasutajatunnus);
    dbedWEB_UID->setObjectName(QStringLiteral("dbedWEB_UID"));
    btGenereeriWebUid = new QPushButton(QStringLiteral("Genereeri"), panKasutajatunnus);
    btGenereeriWebUid->setObjectName(QStringLiteral("btGenereeriWebUid"));
    btGenereeriWebUid->setToolTip(QStringLiteral("Genereeri kasutajatunnus"));
    btDelWebUid = new QPushButton(QStringLiteral("Kustuta"), panKasutajatunnus);
    btDelWebUid->setObjectName(QStringLiteral("btDelWebUid"));
    btDelWebUid->setToolTip(QStringLiteral("Kustuta kasutajatunnus"));
    lblWEB_PW = new QLabel(QStringLiteral("Parool"), panKasutajatunnus);
    lblWEB_PW->setObjectName(QStringLiteral("lblWEB_PW"));
    dbedWEB_PW = new QLineEdit(panKasutajatunnus);
    dbedWEB_PW->setObjectName(QStringLiteral("dbedWEB_PW"));
    dbedWEB_PW->setEchoMode(QLineEdit::Password);
    btMuudaParooli = new QPushButton(QStringLiteral("Muuda"), panKasutajatunnus);
    btMuudaParooli->setObjectName(QStringLiteral("btMuudaParooli"));
    btMuudaParooli->setToolTip(QStringLiteral("Muuda parooli"));
    btKustutaParool = new QPushButton(QStringLiteral("Kustuta"), panKasutajatunnus);
    btKustutaParool->setObjectName(QStringLiteral("btKustutaParool"));
    btKustutaParool->setToolTip(QStringLiteral("Kustuta parool"));
    top->addWidget(lblWEB_UID, 0, 0);
    top->addWidget(dbedWEB_UID, 0, 1);
    top->addWidget(btGenereeriWebUid, 0, 2);
    top->addWidget(btDelWebUid, 0, 3);
    top->addWidget(lblWEB_PW, 1, 0);
    top->addWidget(dbedWEB_PW, 1, 1);
    top->addWidget(btMuudaParooli, 1, 2);
    top->addWidget(btKustutaParool, 1, 3);
    root->addWidget(panKasutajatunnus);

    panUusParool = new QFrame(this);
    panUusParool->setObjectName(QStringLiteral("panUusParool"));
    auto* mid = new QGridLayout(panUusParool);
    lblUusParool1 = new QLabel(QStringLiteral("Uus parool"), panUusParool);
    lblUusParool1->setObjectName(QStringLiteral("lblUusParool1"));
    edUusParool1 = new QLineEdit(panUusParool);
    edUusParool1->setObjectName(QStringLiteral("edUusParool1"));
    edUusParool1->setEchoMode(QLineEdit::Password);
    lblUusParool2 = new QLabel(QStringLiteral("Korda parooli"), panUusParool);
    lblUusParool2->setObjectName(QStringLiteral("lblUusParool2"));
    edUusParool2 = new QLineEdit(panUusParool);
    edUusParool2->setObjectName(QStringLiteral("edUusParool2"));
    edUusParool2->setEchoMode(QLineEdit::Password);
    btSalvestaUusParool = new QPushButton(QStringLiteral("Salvesta"), panUusParool);
    btSalvestaUusParool->setObjectName(QStringLiteral("btSalvestaUusParool"));
    btSalvestaUusParool->setToolTip(QStringLiteral("Salvesta uus parool"));
    btCancelUusParool = new QPushButton(QStringLiteral("Loobu"), panUusParool);
    btCancelUusParool->setObjectName(QStringLiteral("btCancelUusParool"));
    btCancelUusParool->setToolTip(QStringLiteral("Loobu parooli muutmisest"));
    mid->addWidget(lblUusParool1, 0, 0);
    mid->addWidget(edUusParool1, 0, 1);
    mid->addWidget(btSalvestaUusParool, 0, 2);
    mid->addWidget(lblUusParool2, 1, 0);
    mid->addWidget(edUusParool2, 1, 1);
    mid->addWidget(btCancelUusParool, 1, 2);
    root->addWidget(panUusParool);

    auto* bottom = new QHBoxLayout;
    bottom->addStretch();
    btClose = new QPushButton(QStringLiteral("Sulge"), this);
    btClose->setObjectName(QStringLiteral("btClose"));
    bottom->addWidget(btClose);
    root->addLayout(bottom);

    zq::ui::connectGuarded(btGenereeriWebUid, &QPushButton::clicked, this,
                           &TdlgPartWebUidPw::btGenereeriWebUidClick);
    zq::ui::connectGuarded(btDelWebUid, &QPushButton::clicked, this, &TdlgPartWebUidPw::btDelWebUidClick);
    zq::ui::connectGuarded(btKustutaParool, &QPushButton::clicked, this,
                           &TdlgPartWebUidPw::btKustutaParoolClick);
    zq::ui::connectGuarded(btMuudaParooli, &QPushButton::clicked, this,
                           &TdlgPartWebUidPw::btMuudaParooliClick);
    zq::ui::connectGuarded(edUusParool1, &QLineEdit::textChanged, this,
                           &TdlgPartWebUidPw::edUusParool1Change);
    zq::ui::connectGuarded(edUusParool2, &QLineEdit::textChanged, this,
                           &TdlgPartWebUidPw::edUusParool1Change);
    zq::ui::connectGuarded(btSalvestaUusParool, &QPushButton::clicked, this,
                           &TdlgPartWebUidPw::btSalvestaUusParoolClick);
    zq::ui::connectGuarded(btCancelUusParool, &QPushButton::clicked, this,
                           &TdlgPartWebUidPw::btCancelUusParoolClick);
    connect(btClose, &QPushButton::clicked, this, &QDialog::accept);
}

void TdlgPartWebUidPw::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    SetPasswordMode(false);
}

void TdlgPartWebUidPw::SetPasswordMode(bool on) {
    m_passwordMode = on;
    for (QWidget* w : {static_cast<QWidget*>(lblUusParool1), static_cast<QWidget*>(lblUusParool2),
                       static_cast<QWidget*>(edUusParool1), static_cast<QWidget*>(edUusParool2),
                       static_cast<QWidget*>(btCancelUusParool)})
        w->setEnabled(on);
    for (QWidget* w : {static_cast<QWidget*>(lblWEB_UID), static_cast<QWidget*>(dbedWEB_UID),
                       static_cast<QWidget*>(btGenereeriWebUid), static_cast<QWidget*>(btDelWebUid),
                       static_cast<QWidget*>(lblWEB_PW), static_cast<QWidget*>(dbedWEB_PW),
                       static_cast<QWidget*>(btMuudaParooli), static_cast<QWidget*>(btKustutaParool)})
        w->setEnabled(!on);
    edUusParool1->clear();
    edUusParool2->clear();
    btSalvestaUusParool->setEnabled(false);
    (on ? static_cast<QWidget*>(edUusParool1) : static_cast<QWidget*>(dbedWEB_UID))->setFocus();
}

void TdlgPartWebUidPw::editRow() {
    if (!m_partner.isEditing())
        m_partner.edit();
}

void TdlgPartWebUidPw::btGenereeriWebUidClick() {
    m_partners.MakeWebUid(m_partner);
}

void TdlgPartWebUidPw::btDelWebUidClick() {
    zq::db::Field& uid = m_partner.fieldByName(QStringLiteral("WEB_UID"));
    if (!uid.asString().isEmpty()) {
        editRow();
        uid.clear();
    }
    btKustutaParoolClick();
}

void TdlgPartWebUidPw::btKustutaParoolClick() {
    zq::db::Field& pw = m_partner.fieldByName(QStringLiteral("WEB_PW"));
    if (!pw.asString().isEmpty()) {
        editRow();
        pw.clear();
    }
}

void TdlgPartWebUidPw::btMuudaParooliClick() {
    if (m_partner.fieldByName(QStringLiteral("WEB_UID")).asString().isEmpty()) {
        getUserDialogs().ShowMessage(MessageKind::Information,
                                     QStringLiteral("Määra kõigepealt kasutajatunnus"),
                                     QStringLiteral("Teade"));
        return;
    }
    SetPasswordMode(true);
}

void TdlgPartWebUidPw::edUusParool1Change() {
    btSalvestaUusParool->setEnabled(!edUusParool1->text().isEmpty() && !edUusParool2->text().isEmpty());
}

void TdlgPartWebUidPw::btSalvestaUusParoolClick() {
    const QString password = edUusParool1->text();
    if (password.isEmpty())
        return;
    const QString refusal =
        zq::partners::CheckNewWebPassword(password, edUusParool2->text(), MinPasswordLength);
    if (!refusal.isEmpty()) {
        getUserDialogs().ShowMessage(MessageKind::Error, refusal, QStringLiteral("Viga"));
        return;
    }
    editRow();
    const QString uid = m_partner.fieldByName(QStringLiteral("WEB_UID")).asString();
    m_partner.fieldByName(QStringLiteral("WEB_PW")).setAsString(m_partners.MakeWebPwHash(uid, password));
    SetPasswordMode(false);
}

void TdlgPartWebUidPw::btCancelUusParoolClick() {
    SetPasswordMode(false);
}

} // namespace zq::registers
