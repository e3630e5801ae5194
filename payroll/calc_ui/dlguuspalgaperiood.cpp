#include "payroll/calc_ui/dlguuspalgaperiood.h"

#include "core/db/ui/editbtn.h"
#include "core/util/format_settings.h"
#include "core/util/translation.h"
#include "payroll/calc/toopalkfirma.h"
#include "ui/framework/slot_guard.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

using zq::util::_;

namespace zq::payroll {

namespace {
QString dateText(const QDate& d) {
    return d.isValid() ? d.toString(zq::util::getFormatSettings().shortDateFormat) : QString();
}
} // namespace

TdlgUusPalgaPeriood::TdlgUusPalgaPeriood(const TdmTooPalkFirma& tooPalkFirma, QWidget* owner,
                                         const QDate& algus, const QDate& lopp, TKuupaevaValija* valiKuupaev)
    : QDialog(owner)
    , m_palk(tooPalkFirma)
    , m_valiKuupaev(valiKuupaev) {
    setObjectName(QStringLiteral("dlgUusPalgaPeriood"));
    setWindowTitle(_("Uus palgaperiood"));
    auto* form = new QFormLayout;
    edPPerAlgus = new zq::db::TEditBtn(this);
    edPPerAlgus->setObjectName(QStringLiteral("edPPerAlgus"));
    edPPerLopp = new zq::db::TEditBtn(this);
    edPPerLopp->setObjectName(QStringLiteral("edPPerLopp"));
    form->addRow(_("Perioodi algus"), edPPerAlgus);
    form->addRow(_("Perioodi lõpp"), edPPerLopp);
    edPPerAlgus->setText(dateText(algus));
    edPPerLopp->setText(dateText(lopp));
    for (zq::db::TEditBtn* edit : {edPPerAlgus, edPPerLopp})
        zq::ui::connectGuarded(edit, &zq::db::TEditBtn::btnClick, this, [this, edit] {
            if (m_valiKuupaev)
                m_valiKuupaev->valiKuupaev(*edit);
        });

    btOk = new QPushButton(_("&OK"), this);
    btOk->setObjectName(QStringLiteral("btOk"));
    btOk->setDefault(true);
    btCancel = new QPushButton(_("&Jäta"), this);
    btCancel->setObjectName(QStringLiteral("btCancel"));
    zq::ui::connectGuarded(btOk, &QPushButton::clicked, this, &TdlgUusPalgaPeriood::btOkClick);
    connect(btCancel, &QPushButton::clicked, this, &QDialog::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btOk);
    buttons->addWidget(btCancel);
    auto* root = new QVBoxLayout(this);
    root->addLayout(form);
    root->addLayout(buttons);
}

// A refusal is shown by the guard of the button and the dialog stays open.
void TdlgUusPalgaPeriood::btOkClick() {
    QDate algus, lopp;
    m_palk.LoeUuePerioodiKuupaevad(edPPerAlgus->text(), edPPerLopp->text(), algus, lopp);
    PerAlgus = algus;
    PerLopp = lopp;
    accept();
}

} // namespace zq::payroll
