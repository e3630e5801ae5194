// The schedule and working-time commands of a payroll period.

#include "core/db/querydataset.h"
#include "core/db/transaction.h"
#include "core/util/translation.h"
#include "core/util/user_dialogs.h"
#include "payroll/calc/otsijapalk.h"
#include "payroll/calc/toopalkfirma.h"
#include "payroll/calc_ui/dlgpperarvutparams.h"
#include "payroll/shell_ui/fmmainpalk.h"

using namespace zq::util;

namespace zq::payroll {

namespace {
// An open list dataset shows what the command wrote.
void reopen(zq::db::QueryDataSet& ds) {
    // A list that is closed stays closed, so no query runs for a list nobody has open.
    if (ds.isActive()) {
        ds.close();
        ds.open();
    }
}
} // namespace

// Commands share the PerioodiParams member, so the choices below are set again at each call and
// nothing another command left in them carries over. The fields not named here keep their last
// values. True means the dialog was accepted, and only then should a caller go on to compute.
bool TfmMainPalk::kysiPerioodiParams() {
    TdmTooPalkFirma* palk = m_services.tooPalkFirma;
    TdmOtsijaPalk* otsija = m_services.otsijaPalk;
    if (!palk || !otsija)
        return false;
    PerioodiParams.NaitaKinnitamata = true;
    PerioodiParams.NaitaKinnitatud = false;
    PerioodiParams.PerioodKohustuslik = true;
    PerioodiParams.PerFiltrina = false;
    PerioodiParams.FikseeritudValik = -1;
    return kysiPerioodiDialoog(PerioodiParams);
}

// The period and the persons in one dialog; its pick button offers the
// main window's period list.
bool TfmMainPalk::kysiPerioodiDialoog(TPalgaPerArvutParams& params) {
    TdmTooPalkFirma* palk = m_services.tooPalkFirma;
    TdmOtsijaPalk* otsija = m_services.otsijaPalk;
    if (!palk || !otsija)
        return false;
    TdlgPPerArvutParams dlg(
        this, params, *otsija, palk->GetTransaction(),
        [this](const QString& otsing, bool avatud, bool kinnitatud) -> std::optional<TValitudPalgaPeriood> {
            // An empty id means no period was picked and becomes nullopt. Otherwise the text id is
            // turned into a number, "17" into 17, and the other fields are passed on as they are.
            const TValitudPeriood per = ValiPalgaPeriood(otsing, avatud, kinnitatud);
            if (per.id.isEmpty())
                return std::nullopt;
            return TValitudPalgaPeriood{per.id.toInt(), per.nimi, per.algus, per.lopp, per.kinnitatud};
        });
    return dlg.exec() == QDialog::Accepted;
}

void TfmMainPalk::Genereeriperiooditgraafikud1Click() {
    TdmTooPalkFirma* palk = m_services.tooPalkFirma;
    if (!palk || !kysiPerioodiParams())
        return;
    TMyHourGlassSQL hourGlass;
    // The schedule list is reloaded only when the generation reports success; otherwise it stays
    // as it was.
    if (palk->genereeriJaKinnitaTooGraafikud(PerioodiParams))
        reopen(palk->quTooGraafik());
}

// Asks twice before writing: first the warning that existing actual working times will be deleted,
// then the period and persons.
void TfmMainPalk::mnuKopeeriTooAjadGraafikustClick() {
    TdmTooPalkFirma* palk = m_services.tooPalkFirma;
    if (!palk)
        return;
    const QString crlf = QStringLiteral("\r\n");
    DialogQuestion q;
    q.buttons = DialogButtons::YesNo;
    // No is the default answer, so a hasty Enter does not start the deletion.
    q.defaultAnswer = DialogAnswer::No;
    q.caption = _("Kinnita");
    q.icon = MessageKind::Question;
    q.text = _("Kopeerime isikute töögraafikud tegelikuks tööajaks?") + crlf + _("NB!") + u' ' +
             _("Olemasolevad tegelikud tööajad kustutatakse!") + crlf +
             _("Toimingut ei tehta isikutele, kellel märgitud tööaja käsitsisisestus.");
    // Anything but Yes ends the command here, and the short-circuit keeps the period dialog from
    // opening at all.
    if (getUserDialogs().Ask(q) != DialogAnswer::Yes || !kysiPerioodiParams())
        return;
    TMyHourGlassSQL hourGlass;
    palk->KopeeriGraafikTooajaks(PerioodiParams, palk->GetTransaction());
    // Must follow the copying, or an open working-time list would go on showing the deleted rows.
    reopen(palk->quTooAeg());
}

} // namespace zq::payroll
