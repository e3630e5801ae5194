/*
 * Lets the user pick a month, a year and whether a partner threshold applies. Both buttons go
 * straight to accept and reject without a check, because the controls cannot hold a month or year
 * out of range. The getters read the controls directly, so they also answer after the dialog has
 * closed.
 */
#include "finance/tax_ui/fmkmdinfpar.h"

#include "core/util/translation.h"
#include "finance/tax/kmdinf.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QSpinBox>

namespace zq::tax {

using zq::util::_;

TfmKmdInfPar::TfmKmdInfPar(const QString& esitusValuuta, QWidget* owner)
    : QDialog(owner) {
    setObjectName(QStringLiteral("fmKmdInfPar"));
    setWindowTitle(_("KMD"));
    auto* form = new QFormLayout(this);
    cbKuu = new QComboBox(this);
    cbKuu->setObjectName(QStringLiteral("cbKuu"));
    // Items go in as 1 to 12 in order, so the index is the month minus one; GetKuu and the
    // preselection below count on that.
    for (int k = 1; k <= 12; ++k)
        cbKuu->addItem(QString::number(k));
    edAasta = new QSpinBox(this);
    edAasta->setObjectName(QStringLiteral("edAasta"));
    edAasta->setRange(2000, 9999);
    edAasta->setGroupSeparatorShown(false);
    // Month and year come from one shifted date, so the year turns with it: in January 2024 this
    // gives 12 and 2023.
    const QDate previous = QDate::currentDate().addMonths(-1);
    cbKuu->setCurrentIndex(previous.month() - 1);
    edAasta->setValue(previous.year());
    cbNaita = new QCheckBox(
        _("INF: alates ") + TdmKmdInf::GetInfThreshold().toString() + u' ' + esitusValuuta, this);
    cbNaita->setObjectName(QStringLiteral("cbNaita"));
    cbNaita->setChecked(true);
    form->addRow(_("Kuu"), cbKuu);
    form->addRow(_("Aasta"), edAasta);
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
    connect(btOk, &QPushButton::clicked, this, &QDialog::accept);
    connect(btCancel, &QPushButton::clicked, this, &QDialog::reject);
}

int TfmKmdInfPar::GetKuu() const {
    return cbKuu->currentIndex() + 1;
}

int TfmKmdInfPar::GetAasta() const {
    return edAasta->value();
}

bool TfmKmdInfPar::InfPiirSees() const {
    return cbNaita->isChecked();
}

} // namespace zq::tax
