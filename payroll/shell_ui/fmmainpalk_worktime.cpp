// The schedule and working-time commands of a payroll period.

#include "core/db/querydataset.h"
#include "core/db/transaction.h"
#include "core/util/translation.h"
#include "core/util/user_dialogs.h"
#include "payroll/calc/otsijapalk.h"
#include "payroll/calc/toopalkfirma.h"
#include "payroll/calc_ui/dlgparvutparams.h"
#include "payroll/shell_ui/fmmainpalk.h"

using namespace zq::util;

namespace zq::payroll {

namespace {
// An open list dataset shows what the command wrote.
void reopen(zq::db::QueryDataSet& ds) {
    if (ds.isActive()) {
        ds.close();
        ds.open();
    }
}
} // namespace

bool TfmMainPalk::kysiPerioodiParams() {
    TdmTooPalkFirma* palk = m_services.tooPalkFirma;
    TdmOtsijaPalk* otsija = m_services.otsijaPalk;
    if (!palk || !otsija)
        return false;
    PerioodiParams.NaitaKinnitamata = true;
    PerioodiParams.NaitaKinnitatud = false;
    PerioodiParams.FikseeritudValik = -1;
    const TValitudPeriood per = ValiPalgaPeriood(QString(), true, false);
    if (per.id.isEmpty())
        return false;
    PerioodiParams.PPerId = per.id.toInt();
    PerioodiParams.PerNimi = per.nimi;
    PerioodiParams.PerAlgus = per.algus;
    PerioodiParams.PerLopp = per.lopp;
    PerioodiParams.PerKinnitatud = per.kinnitatud;
    TdlgPArvutParams dlg(this, PerioodiParams, *otsija, palk->GetTransaction());
    return dlg.exec() == QDialog::Accepted;
}

void TfmMainPalk::Genereeriperiooditgraafikud1Click() {
    TdmTooPalkFirma* palk = m_services.tooPalkFirma;
    if (!palk || !kysiPerioodiParams())
        return;
    TMyHourGlassSQL hourGlass;
    if (palk->genereeriJaKinnitaTooGraafikud(PerioodiParams))
        reopen(palk->quTooGraafik());
}

void TfmMainPalk::mnuKopeeriTooAjadGraafikustClick() {
    TdmTooPalkFirma* palk = m_services.tooPalkFirma;
    if (!palk)
        return;
    const QString crlf = QStringLiteral("\r\n");
    DialogQuestion q;
    q.buttons = DialogButtons::YesNo;
    q.defaultAnswer = DialogAnswer::No;
    q.caption = _("Kinnita");
    q.icon = MessageKind::Question;
    q.text = _("Kopeerime isikute töögraafikud tegelikuks tööajaks?") + crlf + _("NB!") + u' ' +
             _("Olemasolevad tegelikud tööajad kustutatakse!") + crlf +
             _("Toimingut ei tehta isikutele, kellel märgitud tööaja käsitsisisestus.");
    if (getUserDialogs().Ask(q) != DialogAnswer::Yes || !kysiPerioodiParams())
        return;
    TMyHourGlassSQL hourGlass;
    palk->KopeeriGraafikTooajaks(PerioodiParams, palk->GetTransaction());
    reopen(palk->quTooAeg());
}

} // namespace zq::payroll
