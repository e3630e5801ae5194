#include "finance/tax_ui/fmvdarupar.h"

#include "core/db/field.h"
#include "core/db/memdataset.h"
#include "core/maindata/maindata.h"
#include "core/util/translation.h"
#include "core/util/user_dialogs.h"
#include "ledger/maindata/zqmaindata.h"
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
    cbKuu = new QComboBox(this);
    cbKuu->setObjectName(QStringLiteral("cbKuu"));
    cbKuu->addItem(QString());
    for (int k = 1; k <= 12; ++k)
        cbKuu->addItem(QString::number(k));
    edAasta = new QSpinBox(this);
    edAasta->setObjectName(QStringLiteral("edAasta"));
    edAasta->setRange(0, 9999);
    edAasta->setGroupSeparatorShown(false);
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

    auto* buttons = new QHBoxLayout;
    btOk = new QPushButton(_("&Ok"), this);
    btOk->setObjectName(QStringLiteral("btOk"));
    btOk->setDefault(true);
    btCancel = new QPushButton(_("&Loobu"), this);
    btCancel->setObjectName(QStringLiteral("btCancel"));
    buttons->addStretch(1);
    buttons->addWidget(btOk);
    buttons->addWidget(btCancel);
    form->addRow(buttons);

    // The presentation currencies: code, with the name beside it in the list.
    zq::db::MemDataSet& val = mainData.tamEsitusValuutaLU();
    if (!val.isActive())
        val.open();
    for (val.first(); !val.eof(); val.next()) {
        const QString code = val.fieldByName(QStringLiteral("VAL_KOOD")).asString().trimmed();
        const zq::db::Field* nimi = val.findField(QStringLiteral("NIMI"));
        cbEsitusValuuta->addItem(nimi ? code + QStringLiteral(" ") + nimi->asString().trimmed() : code, code);
    }

    const QDate today = QDate::currentDate();
    const QDate eelmine = today.addDays(-today.day());
    SetKuu(eelmine.month());
    SetAasta(eelmine.year());
    SetEsitusValuuta(zq::maindata::TdmMainData::GetBaasValuuta(eelmine));

    zq::ui::connectGuarded(btOk, &QPushButton::clicked, this, &TfmVDAruPar::btOkClick);
    connect(btCancel, &QPushButton::clicked, this, &QDialog::reject);
}

int TfmVDAruPar::GetKuu() const {
    return cbKuu->currentIndex() < 0 ? 0 : cbKuu->currentIndex();
}

void TfmVDAruPar::SetKuu(int kuu) {
    cbKuu->setCurrentIndex(kuu >= 0 && kuu <= 12 ? kuu : 0);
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

void TfmVDAruPar::SetEsitusValuuta(const QString& code) {
    const QString wanted = code.trimmed();
    int i = cbEsitusValuuta->findData(wanted);
    if (i < 0 && !wanted.isEmpty()) {
        cbEsitusValuuta->addItem(wanted, wanted);
        i = cbEsitusValuuta->count() - 1;
    }
    cbEsitusValuuta->setCurrentIndex(i);
}

void TfmVDAruPar::btOkClick() {
    if (GetKuu() == 0 || GetAasta() == 0) {
        zq::util::getUserDialogs().Error(_("Periood väärtustamata"));
        return;
    }
    m_naita = cbNaita->isChecked();
    accept();
}

} // namespace zq::tax
