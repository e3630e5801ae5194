/*
 * Collects the person, end date, basis and payment date for ending an employment and hands them
 * back through the caller's TTooLepLopetamParams. The person and basis edits are read-only and
 * keep the key in the tool tip and the name as text; pick fills both from the lookup broker.
 * Choosing a person also reloads the end date and basis through the payroll module. The record is
 * written in btOkClick, after the whole input has passed its checks.
 */
#include "payroll/calc_ui/dlgtooleplopetam.h"

#include "core/db/ui/editbtn.h"
#include "core/util/format_settings.h"
#include "core/util/translation.h"
#include "core/util/user_dialogs.h"
#include "ledger/maindata/dates.h"
#include "payroll/calc/toopalkfirma.h"
#include "ui/framework/dialog_buttons.h"
#include "ui/framework/lookup_request.h"
#include "ui/framework/slot_guard.h"

#include <QFormLayout>
#include <QPushButton>

namespace zq::payroll {

using zq::util::_;

namespace {

// An invalid date becomes empty text, which btOkClick treats as a date not entered.
QString kuupTekst(const QDate& d) {
    return d.isValid() ? d.toString(zq::util::getFormatSettings().shortDateFormat) : QString();
}

} // namespace

// The record and the payroll module are held by reference and the two pickers as plain pointers,
// so they must outlive the dialog.
TdlgTooLepLopetam::TdlgTooLepLopetam(QWidget* owner, TTooLepLopetamParams& params, TdmTooPalkFirma& palk,
                                     zq::ui::KindLookup* otsija, TKuupaevaValija* valiKuupaev)
    : QDialog(owner)
    , m_params(params)
    , m_palk(palk)
    , m_otsija(otsija)
    , m_valiKuupaev(valiKuupaev) {
    setObjectName(QStringLiteral("dlgTooLepLopetam"));
    setWindowTitle(_("Töölepingu lõpetamine"));
    edLepLopetamKuup = dateEdit(params.LopetamKuup);
    edLepLopetamKuup->setObjectName(QStringLiteral("edLepLopetamKuup"));
    edIsik = new zq::db::TEditBtn(this);
    edIsik->setObjectName(QStringLiteral("edIsik"));
    edIsik->setReadOnly(true);
    // Id 0 means that no person is set. A person without a name is shown by number, so id 17
    // appears as "17" and the edit does not look empty.
    if (params.IsikId != 0) {
        edIsik->setToolTip(QString::number(params.IsikId));
        edIsik->setText(params.IsikuNimi.isEmpty() ? QString::number(params.IsikId) : params.IsikuNimi);
    }
    edIsik->setEnabled(params.IsikValitav);
    edLepLopetamAlus = new zq::db::TEditBtn(this);
    edLepLopetamAlus->setObjectName(QStringLiteral("edLepLopetamAlus"));
    edLepLopetamAlus->setReadOnly(true);
    // The basis is identified by a code rather than a number, so an empty string is what marks it
    // as unset.
    if (!params.AlusKood.isEmpty()) {
        edLepLopetamAlus->setToolTip(params.AlusKood);
        edLepLopetamAlus->setText(params.AlusNimi.isEmpty() ? params.AlusKood : params.AlusNimi);
    }
    edLepLopetamAlus->setEnabled(params.AlusValitav);
    edTasuMakseKuup = dateEdit(params.MakseKuup);
    edTasuMakseKuup->setObjectName(QStringLiteral("edTasuMakseKuup"));
    auto* form = new QFormLayout;
    form->addRow(_("Lepingu lõpetam.kuup"), edLepLopetamKuup);
    form->addRow(_("Isik:"), edIsik);
    form->addRow(_("Lepingu lõpetamise alus"), edLepLopetamAlus);
    form->addRow(_("Lõpparve maksekuup (eeldatav):"), edTasuMakseKuup);
    const zq::ui::OkCancelRow buttons =
        zq::ui::placeFormWithOkCancel(this, form, _("&Jäta"), [this] { btOkClick(); });
    btOk = buttons.ok;
    btCancel = buttons.cancel;

    zq::ui::connectGuarded(edIsik, &zq::db::TEditBtn::btnClick, this, &TdlgTooLepLopetam::edIsikBtnClick);
    zq::ui::connectGuarded(edLepLopetamAlus, &zq::db::TEditBtn::btnClick, this,
                           &TdlgTooLepLopetam::edLepLopetamAlusBtnClick);
    // Each handler captures its own edit pointer by value, because the loop variable is gone by
    // the time a button is clicked.
    for (zq::db::TEditBtn* e : {edLepLopetamKuup, edTasuMakseKuup})
        zq::ui::connectGuarded(e, &zq::db::TEditBtn::btnClick, this, [this, e] {
            if (m_valiKuupaev)
                m_valiKuupaev->valiKuupaev(*e);
        });
}

zq::db::TEditBtn* TdlgTooLepLopetam::dateEdit(const QDate& date) {
    auto* e = new zq::db::TEditBtn(this);
    e->setText(kuupTekst(date));
    return e;
}

// Shared by both picks. Returns the chosen key, or an empty string when there is no broker or
// nothing was chosen; in those cases the edit is left alone.
QString TdlgTooLepLopetam::pick(zq::db::TEditBtn* edit, int kind) {
    if (!m_otsija)
        return {};
    zq::ui::LookupRequest request;
    request.kind = kind;
    request.transaction = &m_palk.GetTransaction();
    // A person lookup passes the present id as context. The basis key is a code that need not be a
    // number, so it passes 0 and sets keyIsCode instead.
    request.contextId = kind == kIsikOtsing ? edit->toolTip().toInt() : 0;
    request.keyIsCode = kind == kLopetamiseAlusOtsing;
    const QString key = m_otsija->LookupByKind(request);
    if (key.isEmpty())
        return {};
    edit->setToolTip(key);
    edit->setText(request.name.isEmpty() ? key : request.name);
    return key;
}

void TdlgTooLepLopetam::edIsikBtnClick() {
    const QString key = pick(edIsik, kIsikOtsing);
    if (key.isEmpty())
        return;
    // Date and basis are replaced even when the card has none: values left from the previously
    // chosen person would otherwise be saved for the new one.
    const TToosuhteLopp lopp = m_palk.LoeToosuhteLopp(key.toInt(), m_palk.GetTransaction());
    edLepLopetamKuup->setText(kuupTekst(lopp.lopp));
    edLepLopetamAlus->setToolTip(lopp.liikKood);
    edLepLopetamAlus->setText(lopp.liikNimi.isEmpty() ? lopp.liikKood : lopp.liikNimi);
}

void TdlgTooLepLopetam::edLepLopetamAlusBtnClick() {
    pick(edLepLopetamAlus, kLopetamiseAlusOtsing);
}

// Checks the fields one by one and stops at the first problem. The record is assigned only after
// the last check, so a refused OK changes nothing in it.
void TdlgTooLepLopetam::btOkClick() {
    zq::util::UserDialogs& dialogs = zq::util::getUserDialogs();
    const auto viga = [&dialogs](const char* text) { dialogs.Warning(_(QString::fromUtf8(text))); };
    const QString separaatorid = QStringLiteral("./-");
    // The id comes from the tool tip, as the text is only a name. An empty tool tip converts to 0
    // and counts as no person.
    const int iKId = edIsik->toolTip().trimmed().toInt();
    if (iKId == 0)
        return viga("Isik on kohustuslik!");
    if (edLepLopetamKuup->text().trimmed().isEmpty())
        return viga("Lepingu lõpetamise kuupäev on kohustuslik!");
    // Both dates are read into locals first: a valid end date followed by a bad payment date must
    // not leave the record half updated.
    QDate lopetam, makse;
    if (!zq::ledger::ReadDateEdit(lopetam, *edLepLopetamKuup, separaatorid))
        return;
    if (edTasuMakseKuup->text().trimmed().isEmpty())
        return viga("Maksekuupäev on kohustuslik!");
    if (!zq::ledger::ReadDateEdit(makse, *edTasuMakseKuup, separaatorid))
        return;
    // The code in the tool tip is checked rather than the visible text, since the code is what
    // gets stored in AlusKood.
    if (edLepLopetamAlus->toolTip().trimmed().isEmpty())
        return viga("Lepingu lõpetamise alus on kohustuslik!");
    m_params.IsikId = iKId;
    m_params.IsikuNimi = edIsik->text();
    m_params.LopetamKuup = lopetam;
    m_params.MakseKuup = makse;
    m_params.AlusKood = edLepLopetamAlus->toolTip().trimmed();
    m_params.AlusNimi = edLepLopetamAlus->text();
    accept();
}

} // namespace zq::payroll
