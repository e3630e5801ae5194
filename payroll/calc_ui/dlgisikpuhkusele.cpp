/*
 * Collects the details of a vacation, starting from the caller's record and writing back to it
 * only after every check has passed. The person and the vacation kind are chosen by lookup, and
 * their keys live in the tool tips of the edits, where btOkClick reads them. TaidaKuupaevad runs
 * at opening and from several signals, and proposes the calculation and payment dates from the
 * first vacation day. Unreadable input is passed over quietly while filling and stops the dialog
 * only on OK.
 */
#include "payroll/calc_ui/dlgisikpuhkusele.h"

#include "core/db/ui/editbtn.h"
#include "core/util/error.h"
#include "core/util/format_settings.h"
#include "core/util/translation.h"
#include "core/util/user_dialogs.h"
#include "ledger/maindata/dates.h"
#include "payroll/calc/toopalkfirma.h"
#include "ui/framework/dialog_buttons.h"
#include "ui/framework/lookup_request.h"
#include "ui/framework/slot_guard.h"

#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>

namespace zq::payroll {

using zq::util::_;

TdlgIsikPuhkusele::TdlgIsikPuhkusele(QWidget* owner, TIsikPuhkuseleParams& params, TdmTooPalkFirma& palk,
                                     zq::ui::KindLookup* otsija)
    : QDialog(owner)
    , m_params(params)
    , m_palk(palk)
    , m_otsija(otsija) {
    setObjectName(QStringLiteral("dlgIsikPuhkusele"));
    setWindowTitle(_("Isik puhkusele"));
    auto* form = new QFormLayout;
    edIsik = new zq::db::TEditBtn(this);
    edIsik->setObjectName(QStringLiteral("edIsik"));
    edIsik->setReadOnly(true);
    // The tool tip is the stored key, not a mere hint. For id 0 it is left empty, which btOkClick
    // reads as 0 and refuses.
    edIsik->setToolTip(params.iKId ? QString::number(params.iKId) : QString());
    // A known id without a name is shown as its number: id 57 with an empty name gives "57".
    edIsik->setText(params.isikuNimi.isEmpty() && params.iKId ? QString::number(params.iKId)
                                                              : params.isikuNimi);
    // Locking only disables the field; its key is still checked and copied back on OK.
    edIsik->setEnabled(params.isikMuudetav);
    edPuhkuseLiik = new zq::db::TEditBtn(this);
    edPuhkuseLiik->setObjectName(QStringLiteral("edPuhkuseLiik"));
    edPuhkuseLiik->setReadOnly(true);
    edPuhkuseLiik->setToolTip(params.puhkuseLiikKood);
    edPuhkuseLiik->setText(params.puhkuseLiikNimi.isEmpty() ? params.puhkuseLiikKood
                                                            : params.puhkuseLiikNimi);
    edPuhkuseLiik->setEnabled(params.liikMuudetav);
    edPerAlgus = dateEdit(params.algus);
    edPerAlgus->setObjectName(QStringLiteral("edPerAlgus"));
    edPerLopp = dateEdit(params.lopp);
    edPerLopp->setObjectName(QStringLiteral("edPerLopp"));
    edTasuMakseKuup = dateEdit(params.makseKuup);
    edTasuMakseKuup->setObjectName(QStringLiteral("edTasuMakseKuup"));
    edPuhkTasuArvutKuup = dateEdit(params.arvutusKuup);
    edPuhkTasuArvutKuup->setObjectName(QStringLiteral("edPuhkTasuArvutKuup"));
    edAlus = new QLineEdit(params.alus, this);
    edAlus->setObjectName(QStringLiteral("edAlus"));
    edSelgitus = new QLineEdit(params.selgitus, this);
    edSelgitus->setObjectName(QStringLiteral("edSelgitus"));
    form->addRow(_("Isik:"), edIsik);
    form->addRow(_("Puhkuseliik:"), edPuhkuseLiik);
    form->addRow(_("Alates kuup:"), edPerAlgus);
    form->addRow(_("Kuni kuup:"), edPerLopp);
    form->addRow(_("Puhkusetasu maksekuup (eeldatav):"), edTasuMakseKuup);
    form->addRow(_("Arvutuste kuupäev:"), edPuhkTasuArvutKuup);
    form->addRow(_("Alus:"), edAlus);
    form->addRow(_("Selgitus:"), edSelgitus);
    const zq::ui::OkCancelRow buttons =
        zq::ui::placeFormWithOkCancel(this, form, _("&Jäta"), [this] { btOkClick(); });
    btOk = buttons.ok;
    btCancel = buttons.cancel;

    zq::ui::connectGuarded(edIsik, &zq::db::TEditBtn::btnClick, this,
                           [this] { edIsikBtnClick(edIsik, kIsikOtsing); });
    zq::ui::connectGuarded(edPuhkuseLiik, &zq::db::TEditBtn::btnClick, this,
                           [this] { edIsikBtnClick(edPuhkuseLiik, kPuhkuseLiikOtsing); });
    // The signal for finished editing is used here so that a half-typed start date does not yield
    // dates the user never meant.
    zq::ui::connectGuarded(edPerAlgus, &QLineEdit::editingFinished, this, &TdlgIsikPuhkusele::TaidaKuupaevad);
    // Clearing one of these two dates brings its default back at once. The text set by
    // TaidaKuupaevad fires this signal again, but it is no longer empty, so the chain ends there.
    for (zq::db::TEditBtn* e : {edTasuMakseKuup, edPuhkTasuArvutKuup})
        zq::ui::connectGuarded(e, &QLineEdit::textChanged, this, [this](const QString& text) {
            if (text.trimmed().isEmpty())
                TaidaKuupaevad();
        });
    for (zq::db::TEditBtn* e : {edPerAlgus, edPerLopp, edTasuMakseKuup, edPuhkTasuArvutKuup})
        zq::ui::connectGuarded(e, &zq::db::TEditBtn::btnClick, this, &TdlgIsikPuhkusele::TaidaKuupaevad);
    // A start date handed in by the caller gets its two dependent dates before the dialog is
    // shown.
    TaidaKuupaevad();
}

// An invalid date leaves the field empty, which TaidaKuupaevad takes as "to be filled" and
// btOkClick as "missing".
zq::db::TEditBtn* TdlgIsikPuhkusele::dateEdit(const QDate& date) {
    auto* e = new zq::db::TEditBtn(this);
    if (date.isValid())
        e->setText(date.toString(zq::util::getFormatSettings().shortDateFormat));
    return e;
}

void TdlgIsikPuhkusele::edIsikBtnClick(zq::db::TEditBtn* edit, int kind) {
    if (!m_otsija)
        return;
    zq::ui::LookupRequest request;
    request.kind = kind;
    request.transaction = &m_palk.GetTransaction();
    // The present key goes along as a number. A kind code that is not numeric, such as "AB",
    // becomes 0 here.
    request.contextId = edit->toolTip().toInt();
    request.keyIsCode = kind == kPuhkuseLiikOtsing;
    const QString key = m_otsija->LookupByKind(request);
    // An empty key means nothing was chosen, and the earlier choice stays.
    if (key.isEmpty())
        return;
    // Key and text must change together: the tool tip is what gets saved as the key, the text is
    // what the user sees and what goes back as the name. The lookup returns the name in the
    // request; if it has none, the key is shown.
    edit->setToolTip(key);
    edit->setText(request.name.isEmpty() ? key : request.name);
}

void TdlgIsikPuhkusele::TaidaKuupaevad() {
    const QString algusTekst = edPerAlgus->text().trimmed();
    // There is nothing to do without a start date, or when both dependent dates are already there;
    // the text is then not even parsed.
    if (algusTekst.isEmpty() ||
        (!edTasuMakseKuup->text().trimmed().isEmpty() && !edPuhkTasuArvutKuup->text().trimmed().isEmpty()))
        return;
    QDate algus;
    try {
        algus = m_palk.LoeKuupaev(m_palk.NormaliseeriKuupaev(algusTekst));
    } catch (const zq::util::EZQError&) {
        return; // an unreadable date is reported when the dialog is confirmed
    }
    if (!algus.isValid())
        return;
    const QString vaike =
        m_palk.PuhkusetasuVaikeKuupaev(algus).toString(zq::util::getFormatSettings().shortDateFormat);
    // Both dates get the same default, but only where empty: a payment date typed by the user
    // stays while an empty calculation date beside it is filled.
    for (zq::db::TEditBtn* e : {edTasuMakseKuup, edPuhkTasuArvutKuup})
        if (e->text().trimmed().isEmpty())
            e->setText(vaike);
}

// On false the callers stop without a message of their own.
bool TdlgIsikPuhkusele::loeKuupaev(zq::db::TEditBtn* edit, QDate& date) {
    return zq::ledger::ReadDateEdit(date, *edit, QStringLiteral("./-"));
}

// The checks run one after another and the first that fails ends the handler with the dialog still
// open. Since m_params is touched only at the end, a refused OK followed by Cancel leaves the
// caller's record as it was.
void TdlgIsikPuhkusele::btOkClick() {
    zq::util::UserDialogs& dialogs = zq::util::getUserDialogs();
    // The lambda returns nothing, which is why the checks can warn and leave in one "return
    // viga(...)".
    const auto viga = [&dialogs](const char* text) { dialogs.Warning(_(QString::fromUtf8(text))); };
    // An empty or non-numeric tool tip gives 0, the same as no person.
    const int iKId = edIsik->toolTip().trimmed().toInt();
    if (iKId == 0)
        return viga("Isik on kohustuslik!");
    if (edPerAlgus->text().trimmed().isEmpty())
        return viga("Perioodi alguskuupäev on kohustuslik!");
    if (edPerLopp->text().trimmed().isEmpty())
        return viga("Perioodi lõpukuupäev on kohustuslik!");
    QDate algus, lopp, arvutus, makse;
    if (!loeKuupaev(edPerAlgus, algus) || !loeKuupaev(edPerLopp, lopp))
        return;
    // Equal dates pass, so a vacation of a single day is allowed.
    if (algus > lopp)
        return viga("Perioodi alguskuupäev ei saa olla lõpukuupäevast suurem!");
    if (edPuhkTasuArvutKuup->text().trimmed().isEmpty())
        return viga("Arvutamise kuupäev on kohustuslik!");
    if (!loeKuupaev(edPuhkTasuArvutKuup, arvutus))
        return;
    // Today passes without a question; a later day needs the user's consent, with Cancel as the
    // preset answer.
    if (arvutus > QDate::currentDate() &&
        !dialogs.askOkCancel(_("Tänasest suurem arvutamise kuupäev! Kas olete kindel?"), _("Hoiatus"),
                             zq::util::DialogAnswer::Cancel, zq::util::MessageKind::Warning))
        return;
    if (edTasuMakseKuup->text().trimmed().isEmpty())
        return viga("Maksekuupäev on kohustuslik!");
    if (!loeKuupaev(edTasuMakseKuup, makse))
        return;
    if (edPuhkuseLiik->toolTip().trimmed().isEmpty())
        return viga("Puhkuseliik on kohustuslik!");
    // From here on nothing can refuse the input, so the record is filled as a whole.
    m_params.iKId = iKId;
    m_params.isikuNimi = edIsik->text();
    m_params.algus = algus;
    m_params.lopp = lopp;
    m_params.arvutusKuup = arvutus;
    m_params.makseKuup = makse;
    m_params.puhkuseLiikKood = edPuhkuseLiik->toolTip().trimmed();
    m_params.puhkuseLiikNimi = edPuhkuseLiik->text();
    m_params.alus = edAlus->text().trimmed();
    m_params.selgitus = edSelgitus->text().trimmed();
    accept();
}

} // namespace zq::payroll
