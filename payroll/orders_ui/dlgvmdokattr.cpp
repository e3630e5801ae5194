/*
 * Builds and runs the controls for pay-out document settings: numbering, date and name. The base
 * dialog keeps a reference to the caller's settings, shows them in the controls and writes them
 * back in two steps, numbers first, then date and name. A derived dialog must create the controls
 * before showing the settings, and connects OK and the main check box itself. Enabling works on
 * two levels: the check box governs the whole part, and the radio buttons govern the number and
 * date edits inside it.
 */
#include "payroll/orders_ui/dlgvmdokattr.h"

#include "core/maindata/baasmaindata.h"
#include "core/util/error.h"
#include "core/util/format_settings.h"
#include "core/util/text_parse.h"
#include "core/util/translation.h"
#include "core/util/user_dialogs.h"
#include "ui/framework/slot_guard.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

using zq::util::_;
using zq::util::EZQError;

namespace zq::payroll {

// Settings and data module are held by reference, so both must outlive the dialog.
TdlgVmDokBaas::TdlgVmDokBaas(QWidget* owner, TVmDokSeaded& seaded, zq::maindata::TdmBaasMainData& dm)
    : QDialog(owner)
    , m_seaded(seaded)
    , m_dm(dm) {
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
}

// Creates the dialog's layout itself, so it is to be called once and before naitaSeaded or
// lubaDokumendiOsa, which use the controls without testing for null. OK and cbSetVmDokAttr are
// left unconnected for the derived class.
void TdlgVmDokBaas::looJuhtnupud(QWidget* extra) {
    cbSetVmDokAttr = new QCheckBox(_("Väljamaksedokumentide atribuudid"), this);
    cbSetVmDokAttr->setObjectName(QStringLiteral("cbSetVmDokAttr"));

    grVmDokNr = new QGroupBox(_("Väljamaksedokumendi nr"), this);
    grVmDokNr->setObjectName(QStringLiteral("grVmDokNr"));
    // Radio buttons exclude each other within one parent, so the separate group boxes let a number
    // choice and a date choice stand side by side.
    rbVmDokNrPalgaOrd = new QRadioButton(_("Palgaorderi nr"), grVmDokNr);
    rbVmDokNrPalgaOrd->setObjectName(QStringLiteral("rbVmDokNrPalgaOrd"));
    rbVmDokNrGen = new QRadioButton(_("Nummerda"), grVmDokNr);
    rbVmDokNrGen->setObjectName(QStringLiteral("rbVmDokNrGen"));
    lblVmDokNrGen = new QLabel(_("Alates nr:"), grVmDokNr);
    lblVmDokNrGen->setObjectName(QStringLiteral("lblVmDokNrGen"));
    edVmDokNrGen = new QLineEdit(grVmDokNr);
    edVmDokNrGen->setObjectName(QStringLiteral("edVmDokNrGen"));
    auto* nrLayout = new QGridLayout(grVmDokNr);
    nrLayout->addWidget(rbVmDokNrPalgaOrd, 0, 0, 1, 2);
    nrLayout->addWidget(rbVmDokNrGen, 1, 0, 1, 2);
    nrLayout->addWidget(lblVmDokNrGen, 2, 0);
    nrLayout->addWidget(edVmDokNrGen, 2, 1);

    grVmDokKuup = new QGroupBox(_("Väljamaksmise kuupäev"), this);
    grVmDokKuup->setObjectName(QStringLiteral("grVmDokKuup"));
    rbVmDokKpPalgaOrd = new QRadioButton(_("Palgaorderi maksekuupäev"), grVmDokKuup);
    rbVmDokKpNow = new QRadioButton(_("Tänane kuupäev"), grVmDokKuup);
    rbVmDokKpNow->setObjectName(QStringLiteral("rbVmDokKpNow"));
    rbVmDokKpMan = new QRadioButton(_("Siseta"), grVmDokKuup);
    rbVmDokKpMan->setObjectName(QStringLiteral("rbVmDokKpMan"));
    lblVmDokKpMan = new QLabel(_("Kuupäev:"), grVmDokKuup);
    edVmDokKpMan = new QLineEdit(grVmDokKuup);
    edVmDokKpMan->setObjectName(QStringLiteral("edVmDokKpMan"));
    auto* kpLayout = new QGridLayout(grVmDokKuup);
    kpLayout->addWidget(rbVmDokKpPalgaOrd, 0, 0, 1, 2);
    kpLayout->addWidget(rbVmDokKpNow, 1, 0, 1, 2);
    kpLayout->addWidget(rbVmDokKpMan, 2, 0, 1, 2);
    kpLayout->addWidget(lblVmDokKpMan, 3, 0);
    kpLayout->addWidget(edVmDokKpMan, 3, 1);

    lblVM_DOK_NIMI = new QLabel(_("Väljamaksedok nimi (palgaorderile):"), this);
    edVM_DOK_NIMI = new QLineEdit(this);
    edVM_DOK_NIMI->setObjectName(QStringLiteral("edVM_DOK_NIMI"));

    btOk = new QPushButton(_("&OK"), this);
    btOk->setObjectName(QStringLiteral("btOk"));
    btOk->setDefault(true);
    btCancel = new QPushButton(_("&Jäta"), this);
    btCancel->setObjectName(QStringLiteral("btCancel"));
    auto* nupud = new QHBoxLayout;
    nupud->addStretch();
    nupud->addWidget(btOk);
    nupud->addWidget(btCancel);

    auto* outer = new QVBoxLayout(this);
    if (extra)
        outer->addWidget(extra);
    outer->addWidget(cbSetVmDokAttr);
    auto* grupid = new QHBoxLayout;
    grupid->addWidget(grVmDokNr);
    grupid->addWidget(grVmDokKuup);
    outer->addLayout(grupid);
    outer->addWidget(lblVM_DOK_NIMI);
    outer->addWidget(edVM_DOK_NIMI);
    outer->addLayout(nupud);

    // A change of choice toggles two buttons, so the handler runs twice. That does no harm, as it
    // sets the state from isChecked() and not from the signal. The lambda also makes the call
    // virtual, so an override in a derived dialog is reached.
    for (QRadioButton* b : {rbVmDokNrPalgaOrd, rbVmDokNrGen})
        zq::ui::connectGuarded(b, &QRadioButton::toggled, this, [this] { rbVmDokNrGenClick(); });
    for (QRadioButton* b : {rbVmDokKpPalgaOrd, rbVmDokKpNow, rbVmDokKpMan})
        zq::ui::connectGuarded(b, &QRadioButton::toggled, this, [this] { rbVmDokKpManClick(); });
    connect(btCancel, &QPushButton::clicked, this, &QDialog::reject);
}

void TdlgVmDokBaas::naitaSeaded() {
    cbSetVmDokAttr->setChecked(m_seaded.setVmDokAttr);
    rbVmDokNrGen->setChecked(m_seaded.vmDokNrGen);
    rbVmDokNrPalgaOrd->setChecked(!m_seaded.vmDokNrGen);
    // A start number below 1 means "none" and shows as blank.
    edVmDokNrGen->setText(m_seaded.vmDokNrAlates > 0 ? QString::number(m_seaded.vmDokNrAlates) : QString());
    // The date choice is stored as 0 for the pay order's payment date, 1 for today and 2 for a
    // typed date; kirjutaKuupJaNimi writes the same codes, so the two must be changed together.
    rbVmDokKpPalgaOrd->setChecked(m_seaded.vmDokKpViis == 0);
    rbVmDokKpNow->setChecked(m_seaded.vmDokKpViis == 1);
    rbVmDokKpMan->setChecked(m_seaded.vmDokKpViis == 2);
    // A stored date is shown only while the typed-date choice is in force.
    if (m_seaded.vmDokKpViis == 2 && m_seaded.vmDokKp.isValid())
        edVmDokKpMan->setText(m_seaded.vmDokKp.toString(zq::util::getFormatSettings().shortDateFormat));
    edVM_DOK_NIMI->setText(m_seaded.vmDokNimi);
}

void TdlgVmDokBaas::lubaDokumendiOsa(bool luba) {
    // The number and date edits and their labels are missing here on purpose: they depend on the
    // radio buttons as well. The name edit and its label are listed singly because they lie
    // outside the group boxes.
    for (QWidget* w : std::initializer_list<QWidget*>{grVmDokNr, rbVmDokNrPalgaOrd, rbVmDokNrGen, grVmDokKuup,
                                                      rbVmDokKpPalgaOrd, rbVmDokKpNow, rbVmDokKpMan,
                                                      edVM_DOK_NIMI, lblVM_DOK_NIMI})
        w->setEnabled(luba);
    // Sets the dependent edits anew from the radio buttons. With the group box disabled they stay
    // disabled whatever is set here, since Qt doesn't let a child be enabled under a disabled
    // parent.
    rbVmDokNrGenClick();
    rbVmDokKpManClick();
}

void TdlgVmDokBaas::rbVmDokNrGenClick() {
    const bool luba = rbVmDokNrGen->isChecked();
    edVmDokNrGen->setEnabled(luba);
    lblVmDokNrGen->setEnabled(luba);
}

void TdlgVmDokBaas::rbVmDokKpManClick() {
    const bool luba = rbVmDokKpMan->isChecked();
    edVmDokKpMan->setEnabled(luba);
    lblVmDokKpMan->setEnabled(luba);
}

// Stores before it checks, so the check box, the choice and the number are already in the caller's
// settings when false is returned.
bool TdlgVmDokBaas::kirjutaNumbrid() {
    m_seaded.setVmDokAttr = cbSetVmDokAttr->isChecked();
    m_seaded.vmDokNrGen = rbVmDokNrGen->isChecked();
    bool ok = false;
    const int nr = edVmDokNrGen->text().trimmed().toInt(&ok);
    // Blank or unreadable text becomes 0. That is accepted with the pay order's own number chosen,
    // but refused with numbering on, which needs a start of at least 1.
    m_seaded.vmDokNrAlates = ok ? nr : 0;
    if (m_seaded.vmDokNrAlates < 1 && m_seaded.vmDokNrGen) {
        zq::util::getUserDialogs().Warning(_("Vm.dok numeratsiooni algus on vajalik"));
        return false;
    }
    return true;
}

// With none of the three buttons chosen, the stored choice stays as it was.
bool TdlgVmDokBaas::kirjutaKuupJaNimi() {
    if (rbVmDokKpPalgaOrd->isChecked())
        m_seaded.vmDokKpViis = 0;
    else if (rbVmDokKpNow->isChecked())
        m_seaded.vmDokKpViis = 1;
    else if (rbVmDokKpMan->isChecked())
        m_seaded.vmDokKpViis = 2;
    // The date is needed and read only for the typed choice; for the other two the stored vmDokKp
    // is left alone.
    if (m_seaded.vmDokKpViis == 2) {
        const QString tekst = edVmDokKpMan->text().trimmed();
        if (tekst.isEmpty()) {
            zq::util::getUserDialogs().Warning(_("Vm.dok kuupäev on vajalik"));
            return false;
        }
        const auto kp = zq::util::TryParseDateText(m_dm.NormalizeDateText(tekst));
        // An unreadable date throws, while a blank one warns and returns false. In both cases the
        // name below isn't written, though the date choice already is.
        if (!kp)
            throw EZQError(QStringLiteral("'%1' ").arg(edVmDokKpMan->text()) + _("ei ole sobiv kuupäev"));
        m_seaded.vmDokKp = *kp;
    }
    m_seaded.vmDokNimi = edVM_DOK_NIMI->text();
    return true;
}

TdlgVmDokAttr::TdlgVmDokAttr(QWidget* owner, const QString& caption, TVmDokSeaded& seaded,
                             zq::maindata::TdmBaasMainData& dm)
    : TdlgVmDokBaas(owner, seaded, dm) {
    setObjectName(QStringLiteral("dlgVmDokAttr"));
    setWindowTitle(caption.isEmpty() ? _("Väljamaksedokument") : caption);
    // The order matters: the controls must exist before they are connected and filled.
    looJuhtnupud(nullptr);
    zq::ui::connectGuarded(cbSetVmDokAttr, &QCheckBox::toggled, this, &TdlgVmDokAttr::cbSetVmDokAttrClick);
    zq::ui::connectGuarded(btOk, &QPushButton::clicked, this, &TdlgVmDokAttr::btOkClick);
    naitaSeaded();
    // Called directly because toggled fires only on a change: a new check box is unchecked, so a
    // stored "off" sends no signal and the document part would stay enabled.
    cbSetVmDokAttrClick();
}

void TdlgVmDokAttr::cbSetVmDokAttrClick() {
    lubaDokumendiOsa(cbSetVmDokAttr->isChecked());
}

void TdlgVmDokAttr::btOkClick() {
    // The numbers come first, and a refusal there skips the date and name, so the user gets one
    // message at a time.
    if (kirjutaNumbrid() && kirjutaKuupJaNimi())
        accept();
}

} // namespace zq::payroll
