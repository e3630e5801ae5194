/*
 * Asks for the first and last day of a new payroll period. The constructor shows the suggested
 * dates as text, and btOkClick has the payroll module turn the edited text back into dates. The
 * results are left in PerAlgus and PerLopp for the caller to read after the dialog is accepted.
 */
#include "payroll/calc_ui/dlguuspalgaperiood.h"

#include "core/db/ui/editbtn.h"
#include "core/util/format_settings.h"
#include "core/util/translation.h"
#include "payroll/calc/toopalkfirma.h"
#include "ui/framework/dialog_buttons.h"
#include "ui/framework/slot_guard.h"

#include <QFormLayout>
#include <QPushButton>

using zq::util::_;

namespace zq::payroll {

namespace {
// An invalid date gives an empty edit instead of a placeholder.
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
    // The edit pointer is captured by value, so each calendar button fills its own edit after the
    // loop has ended.
    for (zq::db::TEditBtn* edit : {edPPerAlgus, edPPerLopp})
        zq::ui::connectGuarded(edit, &zq::db::TEditBtn::btnClick, this, [this, edit] {
            if (m_valiKuupaev)
                m_valiKuupaev->valiKuupaev(*edit);
        });

    const zq::ui::OkCancelRow buttons =
        zq::ui::placeFormWithOkCancel(this, form, _("&Jäta"), [this] { btOkClick(); });
    btOk = buttons.ok;
    btCancel = buttons.cancel;
}

// A refusal is shown by the guard of the button and the dialog stays open.
void TdlgUusPalgaPeriood::btOkClick() {
    // Locals take the parsed dates, so a refusal, which skips the lines below, leaves PerAlgus and
    // PerLopp as they were.
    QDate algus, lopp;
    m_palk.LoeUuePerioodiKuupaevad(edPPerAlgus->text(), edPPerLopp->text(), algus, lopp);
    PerAlgus = algus;
    PerLopp = lopp;
    accept();
}

} // namespace zq::payroll
