/*
 * Asks for a month, a year, a presentation currency and one yes/no choice, proposing the previous
 * month and the base currency valid at its end. The constructor fills the controls, and the
 * getters read them live, even after the dialog has closed. The check box is the exception: its
 * state is copied when OK succeeds, so a cancelled dialog leaves the earlier answer in force.
 */
#include "finance/tax_ui/fmvdarupar.h"

#include "core/db/field.h"
#include "core/db/memdataset.h"
#include "core/maindata/maindata.h"
#include "core/util/translation.h"
#include "core/util/user_dialogs.h"
#include "finance/tax_ui/report_period.h"
#include "ledger/maindata/zqmaindata.h"
#include "ui/framework/dialog_buttons.h"
#include "ui/framework/slot_guard.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QSpinBox>

using zq::util::_;

namespace zq::tax {

TfmVDAruPar::TfmVDAruPar(zq::ledger::TdmZQMainData& mainData, QWidget* owner)
    : QDialog(owner) {
    setObjectName(QStringLiteral("fmVDAruPar"));
    setWindowTitle(_("VD"));
    auto* form = new QFormLayout(this);
    cbKuu = makeMonthCombo(this);
    edAasta = makeYearSpin(this);
    form->addRow(_("Kuu"), cbKuu);
    form->addRow(_("Aasta"), edAasta);

    panEsitusValuuta = new QWidget(this);
    panEsitusValuuta->setObjectName(QStringLiteral("panEsitusValuuta"));
    auto* valuuta = new QFormLayout(panEsitusValuuta);
    valuuta->setContentsMargins(0, 0, 0, 0);
    cbEsitusValuuta = new QComboBox(panEsitusValuuta);
    cbEsitusValuuta->setObjectName(QStringLiteral("cbEsitusValuuta"));
    cbEsitusValuuta->view()->setMinimumWidth(180);
    valuuta->addRow(_("Esitusval:"), cbEsitusValuuta);
    form->addRow(panEsitusValuuta);

    cbNaita = new QCheckBox(_("Näita eelvaadet"), this);
    cbNaita->setObjectName(QStringLiteral("cbNaita"));
    cbNaita->setChecked(true);
    form->addRow(cbNaita);

    const zq::ui::OkCancelRow buttons = zq::ui::makeOkCancelRow(this, _("&Loobu"), _("&Ok"));
    btOk = buttons.ok;
    btCancel = buttons.cancel;
    form->addRow(buttons.layout);

    // The presentation currencies: code, with the name beside it in the list.
    zq::db::MemDataSet& val = mainData.currency().tamEsitusValuutaLU();
    // The currency dataset belongs to the main data, so it is opened only when nobody has done so
    // yet, and it stays open afterwards. The loop below moves its cursor to the end.
    if (!val.isActive())
        val.open();
    for (val.first(); !val.eof(); val.next()) {
        const QString code = val.fieldByName(QStringLiteral("VAL_KOOD")).asString().trimmed();
        // The name field is optional. With it an item reads like "EUR Euro", without it just
        // "EUR"; the item data is the trimmed code either way, and that is what the getter and the
        // search use.
        const zq::db::Field* nimi = val.findField(QStringLiteral("NIMI"));
        cbEsitusValuuta->addItem(nimi ? code + QStringLiteral(" ") + nimi->asString().trimmed() : code, code);
    }

    const QDate today = QDate::currentDate();
    // Subtracting the day of the month lands on the last day of the previous month: 15 March minus
    // 15 days is the end of February. 10 January gives 31 December, so the year steps back as
    // well.
    const QDate eelmine = today.addDays(-today.day());
    SetKuu(eelmine.month());
    SetAasta(eelmine.year());
    SetEsitusValuuta(zq::maindata::TCurrency::GetBaasValuuta(eelmine));

    zq::ui::connectGuarded(btOk, &QPushButton::clicked, this, &TfmVDAruPar::btOkClick);
    connect(btCancel, &QPushButton::clicked, this, &QDialog::reject);
}

int TfmVDAruPar::GetKuu() const {
    return monthOf(*cbKuu);
}

void TfmVDAruPar::SetKuu(int kuu) {
    selectMonth(*cbKuu, kuu);
}

int TfmVDAruPar::GetAasta() const {
    return edAasta->value();
}

void TfmVDAruPar::SetAasta(int aasta) {
    edAasta->setValue(aasta);
}

QString TfmVDAruPar::GetEsitusValuuta() const {
    return cbEsitusValuuta->currentData().toString();
}

// A code missing from the list is appended without a name, so a currency the dataset lacks can
// still be selected. An empty code that matches no item clears the selection, and GetEsitusValuuta
// then returns an empty string.
void TfmVDAruPar::SetEsitusValuuta(const QString& code) {
    const QString wanted = code.trimmed();
    int i = cbEsitusValuuta->findData(wanted);
    if (i < 0 && !wanted.isEmpty()) {
        cbEsitusValuuta->addItem(wanted, wanted);
        i = cbEsitusValuuta->count() - 1;
    }
    cbEsitusValuuta->setCurrentIndex(i);
}

// A month of 0 means none is chosen. The error returns before accept, so the dialog stays open
// with its values and m_naita keeps the last confirmed state.
void TfmVDAruPar::btOkClick() {
    if (GetKuu() == 0 || GetAasta() == 0) {
        zq::util::getUserDialogs().Error(_("Periood väärtustamata"));
        return;
    }
    m_naita = cbNaita->isChecked();
    accept();
}

void TfmVDAruPar::SetNaitaCaption(const QString& caption) {
    cbNaita->setText(caption);
}

void TfmVDAruPar::HideEsitusValuuta() {
    panEsitusValuuta->hide();
}

} // namespace zq::tax
