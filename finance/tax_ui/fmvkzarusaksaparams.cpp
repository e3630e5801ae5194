/*
 * Asks for the month and year of an export, proposing the same month throughout a program run. The
 * constructor sets the proposal, OK checks that both values are present, and the getters read the
 * choice straight from the controls, also after the dialog has closed.
 */
#include "finance/tax_ui/fmvkzarusaksaparams.h"

#include "core/util/translation.h"
#include "core/util/user_dialogs.h"
#include "finance/tax_ui/report_period.h"
#include "ui/framework/dialog_buttons.h"
#include "ui/framework/slot_guard.h"

#include <QComboBox>
#include <QDate>
#include <QFormLayout>
#include <QPushButton>
#include <QSpinBox>

using zq::util::_;

namespace zq::tax {

namespace {

// The month before the first opening of the program run: later openings
// start from the same month, also across a month's end.
QDate vkzProposedMonth() {
    // The lambda runs on the first call only, and later calls return the stored date. A first
    // opening on 31 March gives the last day of February; an opening on 1 April in the same run
    // still proposes February, where a fresh calculation would give March.
    static const QDate month = [] {
        const QDate today = QDate::currentDate();
        return today.addDays(-today.day());
    }();
    return month;
}

} // namespace

TfmVKZAruSaksaParams::TfmVKZAruSaksaParams(QWidget* owner)
    : QDialog(owner) {
    setObjectName(QStringLiteral("fmVKZAruSaksaParams"));
    setWindowTitle(_("Ekspordi parameetrid"));
    auto* form = new QFormLayout(this);
    cbKuu = makeMonthCombo(this);
    edAasta = makeYearSpin(this);
    form->addRow(_("Kuu"), cbKuu);
    form->addRow(_("Aasta"), edAasta);
    const zq::ui::OkCancelRow buttons = zq::ui::makeOkCancelRow(this, _("&Loobu"), _("&Ok"));
    btOk = buttons.ok;
    btCancel = buttons.cancel;
    form->addRow(buttons.layout);
    const QDate month = vkzProposedMonth();
    SetKuu(month.month());
    SetAasta(month.year());
    zq::ui::connectGuarded(btOk, &QPushButton::clicked, this, &TfmVKZAruSaksaParams::btOkClick);
    connect(btCancel, &QPushButton::clicked, this, &QDialog::reject);
}

int TfmVKZAruSaksaParams::GetAasta() const {
    return edAasta->value();
}

void TfmVKZAruSaksaParams::SetAasta(int aasta) {
    edAasta->setValue(aasta);
}

int TfmVKZAruSaksaParams::GetKuu() const {
    return monthOf(*cbKuu);
}

// A month set here lasts only as long as this dialog object; the next one starts from the stored
// proposal again.
void TfmVKZAruSaksaParams::SetKuu(int kuu) {
    selectMonth(*cbKuu, kuu);
}

void TfmVKZAruSaksaParams::btOkClick() {
    if (GetAasta() == 0 || GetKuu() == 0) {
        zq::util::getUserDialogs().Error(_("Periood väärtustamata"));
        return;
    }
    accept();
}

} // namespace zq::tax
