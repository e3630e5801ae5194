/*
 * Asks for the bank file format of a payment export and whether the exported rows are marked as
 * being paid, on top of the document settings of the base dialog. The constructor builds the
 * controls and shows the present settings, the click handlers keep dependent controls enabled or
 * disabled, and btOkClick checks the input and writes it back. Results go straight into the
 * caller's variables by reference.
 */
#include "payroll/orders_ui/dlgmaksekorrexpsetup.h"

#include "core/util/translation.h"
#include "core/util/user_dialogs.h"
#include "posting/payments/makseformaadid.h"
#include "ui/framework/slot_guard.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

using zq::util::_;

namespace zq::payroll {

// setMakseToos and formaat must outlive the dialog. The value formaat comes in with is not used:
// the first format is preselected.
TdlgMakseKorrExpSetup::TdlgMakseKorrExpSetup(QWidget* owner, TVmDokSeaded& seaded, bool& setMakseToos,
                                             int& formaat, int omaPangaKood,
                                             zq::maindata::TdmBaasMainData& dm)
    : TdlgVmDokBaas(owner, seaded, dm)
    , m_setMakseToos(setMakseToos)
    , m_formaat(formaat)
    , m_omaPangaKood(omaPangaKood) {
    setObjectName(QStringLiteral("dlgMakseKorrExpSetup"));
    setWindowTitle(_("Maksekorralduste eksport"));
    auto* ylemine = new QWidget(this);
    cbFormaadiValik = new QGroupBox(_("Maksefaili formaat"), ylemine);
    cbFormaadiValik->setObjectName(QStringLiteral("cbFormaadiValik"));
    auto* formaadid = new QVBoxLayout(cbFormaadiValik);
    QStringList nimed;
    // A button's place in formaadiNupud is the format's place in this list. btOkClick turns it
    // back into a format with the same bank code, so neither the order nor the code may differ
    // between the two.
    zq::payments::GetMakseFailiFormaadid(&nimed, omaPangaKood);
    for (const QString& nimi : nimed) {
        auto* b = new QRadioButton(nimi, cbFormaadiValik);
        formaadid->addWidget(b);
        formaadiNupud << b;
    }
    // The list of formats may be empty, and first() needs an element.
    if (!formaadiNupud.isEmpty())
        formaadiNupud.first()->setChecked(true);
    cbSetMakseToos = new QCheckBox(_("Märgi eksporditud read \"Makse töös\""), ylemine);
    cbSetMakseToos->setObjectName(QStringLiteral("cbSetMakseToos"));
    auto* ylemineLayout = new QVBoxLayout(ylemine);
    ylemineLayout->setContentsMargins(0, 0, 0, 0);
    ylemineLayout->addWidget(cbFormaadiValik);
    ylemineLayout->addWidget(cbSetMakseToos);
    looJuhtnupud(ylemine);
    for (QCheckBox* c : {cbSetMakseToos, cbSetVmDokAttr})
        zq::ui::connectGuarded(c, &QCheckBox::toggled, this, &TdlgMakseKorrExpSetup::cbSetMakseToosClick);
    zq::ui::connectGuarded(btOk, &QPushButton::clicked, this, &TdlgMakseKorrExpSetup::btOkClick);
    cbSetMakseToos->setChecked(setMakseToos);
    naitaSeaded();
    // Called directly because toggled is emitted on a change alone: a box that starts and stays
    // unticked would leave the dependent controls as they were built.
    cbSetMakseToosClick();
}

// The document part needs both ticks. Unticking the first box disables the second but keeps its
// tick, so ticking the first again brings the part back.
void TdlgMakseKorrExpSetup::cbSetMakseToosClick() {
    cbSetVmDokAttr->setEnabled(cbSetMakseToos->isChecked());
    lubaDokumendiOsa(cbSetMakseToos->isChecked() && cbSetVmDokAttr->isChecked());
}

// A selected but disabled radio button still leaves the number field and its label disabled.
void TdlgMakseKorrExpSetup::rbVmDokNrGenClick() {
    const bool luba = rbVmDokNrGen->isChecked() && rbVmDokNrGen->isEnabled();
    edVmDokNrGen->setEnabled(luba);
    lblVmDokNrGen->setEnabled(luba);
}

void TdlgMakseKorrExpSetup::btOkClick() {
    int positsioon = -1;
    for (int i = 0; i < formaadiNupud.size(); ++i)
        if (formaadiNupud[i]->isChecked())
            positsioon = i;
    // No selected button gives 0, which the check below refuses. The caller's variable is written
    // even then, so its value counts only after the dialog was accepted.
    m_formaat = positsioon < 0 ? 0 : zq::payments::GetMakseFailiFormaat(positsioon, m_omaPangaKood);
    if (m_formaat <= 0) {
        zq::util::getUserDialogs().Warning(_("Maksefaili formaat valimata"));
        return;
    }
    m_setMakseToos = cbSetMakseToos->isChecked();
    // The date and name are written only if the numbers were accepted; a false from either keeps
    // the dialog open.
    if (kirjutaNumbrid() && kirjutaKuupJaNimi())
        accept();
}

} // namespace zq::payroll
