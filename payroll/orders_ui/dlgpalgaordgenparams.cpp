/*
 * Asks for the three dates of the pay orders to be made and checks them against each other. Each
 * edit is filled from the caller's starting values and can open the shared calendar. OK reads the
 * edits into a fresh set of parameters, and that set replaces the stored one only after the last
 * check, so a refused OK leaves Params() as it was.
 */
#include "payroll/orders_ui/dlgpalgaordgenparams.h"

#include "core/db/ui/editbtn.h"
#include "core/util/format_settings.h"
#include "core/util/translation.h"
#include "core/util/user_dialogs.h"
#include "ledger/maindata/dates.h"
#include "ui/framework/dialog_buttons.h"
#include "ui/framework/slot_guard.h"

#include <QFormLayout>
#include <QPushButton>

namespace zq::payroll {

using zq::util::_;

TdlgPalgaOrdGenParams::TdlgPalgaOrdGenParams(QWidget* owner, const TPalgaOrdGenParams& algne,
                                             const QString& dateSeparators, TKuupaevaValija* kalender)
    : QDialog(owner)
    , m_params(algne)
    , m_eraldajad(dateSeparators)
    , m_kalender(kalender) {
    setObjectName(QStringLiteral("dlgPalgaOrdGenParams"));
    setWindowTitle(_("Koosta palgaorderid"));
    edDOK_KUUP = kuupaevaEdit("edDOK_KUUP", algne.dokKuup);
    edMAKSE_KUUP = kuupaevaEdit("edMAKSE_KUUP", algne.makseKuup);
    edMAKSTA_KUUP = kuupaevaEdit("edMAKSTA_KUUP", algne.makstaKuup);
    auto* form = new QFormLayout;
    form->addRow(_("Dokumendi kuupäev:"), edDOK_KUUP);
    form->addRow(_("Maksekuupäev:"), edMAKSE_KUUP);
    form->addRow(_("Maksta kuupäeval (plaaniline):"), edMAKSTA_KUUP);
    // OK is tied to btOkClick and not straight to accept(), so the dialog closes as accepted only
    // after the checks.
    const zq::ui::OkCancelRow buttons =
        zq::ui::placeFormWithOkCancel(this, form, _("&Jäta"), [this] { btOkClick(); });
    btOk = buttons.ok;
    btCancel = buttons.cancel;
}

// Makes one date edit with its calendar button. An invalid date leaves the edit blank, which OK
// takes as "not given" for the planned date but refuses for the other two.
zq::db::TEditBtn* TdlgPalgaOrdGenParams::kuupaevaEdit(const char* name, const QDate& d) {
    auto* e = new zq::db::TEditBtn(this);
    e->setObjectName(QString::fromLatin1(name));
    if (d.isValid())
        e->setText(d.toString(zq::util::getFormatSettings().shortDateFormat));
    // The lambda captures the edit itself, so one handler serves the three edits and each button
    // fills its own.
    zq::ui::connectGuarded(e, &zq::db::TEditBtn::btnClick, this, [this, e] {
        if (m_kalender)
            m_kalender->valiKuupaev(*e);
    });
    return e;
}

void TdlgPalgaOrdGenParams::btOkClick() {
    zq::util::UserDialogs& dialogs = zq::util::getUserDialogs();
    if (edDOK_KUUP->text().trimmed().isEmpty()) {
        dialogs.Error(_("Dokumendi kuupäev on kohustuslik!"));
        return;
    }
    if (edMAKSE_KUUP->text().trimmed().isEmpty()) {
        dialogs.Error(_("Maksekuupäev on kohustuslik!"));
        return;
    }
    // Dates are collected in a local copy; writing to m_params directly would leave half-checked
    // values behind when a later check returns.
    TPalgaOrdGenParams p;
    if (!zq::ledger::ReadDateEdit(p.dokKuup, *edDOK_KUUP, m_eraldajad) ||
        !zq::ledger::ReadDateEdit(p.makseKuup, *edMAKSE_KUUP, m_eraldajad))
        return;
    // The planned date is optional: a blank edit skips the parsing, but a filled one must be
    // readable.
    if (!edMAKSTA_KUUP->text().trimmed().isEmpty() &&
        !zq::ledger::ReadDateEdit(p.makstaKuup, *edMAKSTA_KUUP, m_eraldajad))
        return;
    // Equal dates pass: a document of 5 March may be paid on 5 March, but not on 4 March.
    if (p.dokKuup > p.makseKuup) {
        dialogs.Error(_("Maksekuupäev ei saa olla väiksem dokumendi kuupäevast!"));
        return;
    }
    // Refuses a pair that crosses from 2010 or earlier into 2011 or later: a document of
    // 31.12.2010 paid on 05.01.2011 stops here, while 03.01.2011 with 05.01.2011 passes. Later
    // year ends aren't restricted.
    if (p.dokKuup.year() <= 2010 && p.makseKuup.year() >= 2011) {
        dialogs.Error(_("Maksekuupäev aastas 2011 nõuab et ka dokumendi kuupäev oleks aastas 2011!"));
        return;
    }
    // The planned date is compared with the payment date only, not with the document date, and a
    // missing one is skipped.
    if (p.makstaKuup.isValid() && p.makstaKuup > p.makseKuup) {
        dialogs.Error(_("Plaaniline maksekuupäev ei saa olla tegelikust maksekuupäevast suurem!"));
        return;
    }
    m_params = p;
    accept();
}

} // namespace zq::payroll
