// The calculation runs of the main window: the cards of a person filter or
// of one person for an unconfirmed period, and the card windows the run
// opens and refreshes.

#include "core/util/user_dialogs.h"
#include "payroll/calc/otsijapalk.h"
#include "payroll/calc/palgaarvestkaart.h"
#include "payroll/calc/toopalkfirma.h"
#include "payroll/calc_ui/dlgpperarvutparams.h"
#include "payroll/calc_ui/fmpalgaarvestkaart.h"
#include "payroll/calc_ui/fmtooajadkokku.h"
#include "payroll/shell_ui/fmmainpalk.h"
#include "payroll/shell_ui/fmmainpalk_palgaorderid.h"
#include "shell/common/main_client_area.h"

#include <QMdiSubWindow>

namespace zq::payroll {

// Asks each calculation card window in the client area whether it shows the card; windows of other
// types fail the cast and are passed over.
TfmPalgaArvestKaart* TfmMainPalk::leiaPalgaArvestKaart(int palgaAkHeadId) const {
    for (QMdiSubWindow* s : ClientArea()->subWindowList())
        if (auto* fm = qobject_cast<TfmPalgaArvestKaart*>(s->widget()))
            if (fm->IsKaart(palgaAkHeadId))
                return fm;
    return nullptr;
}

void TfmMainPalk::AvaPalgaArvestKaart(int palgaAkHeadId) {
    // An id of 0 or less names no card, and the services tested here are the ones dereferenced
    // when a new window is made.
    if (palgaAkHeadId <= 0 || !m_services.mainData || !m_services.windows || !m_services.tooPalkFirma ||
        !m_services.palgaDokSeaded)
        return;
    if (TfmPalgaArvestKaart* fm = leiaPalgaArvestKaart(palgaAkHeadId)) {
        // An open card is read again before it comes forward, so the user does not see figures
        // from before a run.
        fm->Uuenda();
        ShowChild(fm);
        return;
    }
    ShowChild(new TfmPalgaArvestKaart(*m_services.windows, *m_services.tooPalkFirma,
                                      *m_services.palgaDokSeaded, this, false, 0, palgaAkHeadId));
}

// The card's current period is not used to preselect anything. Confirmed and unconfirmed periods
// are both offered, and a cancelled pick has an empty id, which toInt() turns into period 0.
TKaardiPeriood TfmMainPalk::valiKaardiPeriood(int /*pPerId*/) {
    const TValitudPeriood per = ValiPalgaPeriood(QString(), true, true);
    return TKaardiPeriood{per.id.toInt(), per.nimi, per.algus, per.lopp, per.kinnitatud};
}

void TfmMainPalk::avaIsikuKaardiVersioon(int iKId, int kaardiVersioon) {
    if (!m_dokumendiAknad || !m_dokumendiAknad->avab(QStringLiteral("ISIKU_KAART")) ||
        !m_services.tooPalkFirma)
        return;
    // The card's own version; the newest when the card names none.
    const int versioon =
        kaardiVersioon > 0
            ? kaardiVersioon
            : m_dokumendiAknad->isikuKaardiVersioon(iKId, m_services.tooPalkFirma->GetTransaction());
    // Still 0 when the person has no card at all, and then nothing opens.
    if (versioon > 0)
        m_dokumendiAknad->isikuKaart(iKId, versioon);
}

void TfmMainPalk::tuletaPalgaOrderid(int iKId, const QString& nimi) {
    AvaTuletaPalgaOrderid(*this, iKId, nimi);
}

void TfmMainPalk::avaSeotudPalgaOrder(int palgaorderiHeadId) {
    if (m_dokumendiAknad && m_dokumendiAknad->avab(QStringLiteral("PALGAORDER")))
        m_dokumendiAknad->palgaOrder(palgaorderiHeadId, 0);
}

// Only refreshes: a card without an open window stays closed, unlike in AvaPalgaArvestKaart().
void TfmMainPalk::UuendaPalgaArvestKaart(int palgaAkHeadId) {
    if (TfmPalgaArvestKaart* fm = leiaPalgaArvestKaart(palgaAkHeadId))
        fm->Uuenda();
}

// Common body of both card commands: it limits the dialog, asks for period and persons, then runs
// the package check and the calculation.
void TfmMainPalk::arvutaKaardid(bool yksIsik) {
    TdmTooPalkFirma* palk = m_services.tooPalkFirma;
    TdmOtsijaPalk* otsija = m_services.otsijaPalk;
    if (Lugeja == 1 || !palk || !otsija)
        return;
    // A reference to the window's own parameters, so the choices stay for later commands; the
    // import, for one, is handed PPerId from here.
    TPalgaPerArvutParams& p = PerioodiParams;
    p.NaitaKinnitamata = true;
    p.NaitaKinnitatud = false;
    p.PerioodKohustuslik = true;
    p.PerFiltrina = false;
    p.FikseeritudValik = yksIsik ? int(TIsikuValik::Isik) : -1;
    if (yksIsik)
        p.IsikuValik = int(TIsikuValik::Isik);
    if (!kysiPerioodiDialoog(p))
        return;
    // The dialog can be accepted with no person chosen; a run for one person then ends before
    // anything is computed.
    if (yksIsik && p.IsikId == 0)
        return;
    // Lends this window to the payroll module until the function returns, so that the run can open
    // and refresh cards through avaKaart() and uuendaKaart().
    const TTooPalkFirmaLaen<TPalgaKaardiAknad> kaardiAknad(*palk, *this);
    zq::util::TMyHourGlassSQL hourGlass;
    // The order matters: the cards are calculated only when the package check passes. A failed
    // check or a completed calculation ends here; only a calculation that returns false goes on to
    // the totals.
    if (!palk->KontrolliPalgapaketid(p) || palk->ArvutaPerioodiKaardid(p))
        return;
    // Stopped at the working-time question: the totals are where the user
    // goes on.
    AvaTooAjadKokku(p.PPerId, p.PerNimi);
}

void TfmMainPalk::Arvutaperioodiarvestuskaardid1Click() {
    arvutaKaardid(false);
}

void TfmMainPalk::Arvutaisikuleperioodikaart1Click() {
    arvutaKaardid(true);
}

} // namespace zq::payroll
