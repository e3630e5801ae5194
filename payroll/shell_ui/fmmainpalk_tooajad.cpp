// The working-time totals commands of the main window: the totals of a
// period's persons computed and shown, the totals window, one person's
// working time over a date range, and the products of a period turned
// into work units.

#include "core/db/ui/editbtn.h"
#include "core/util/format_settings.h"
#include "core/util/translation.h"
#include "core/util/user_dialogs.h"
#include "payroll/calc/toopalkfirma.h"
#include "payroll/calc_ui/fmtooajadkokku.h"
#include "payroll/shell_ui/fmmainpalk.h"
#include "registers/persons/isikukaardid.h"
#include "registers/persons_ui/fmisikukaardidlist.h"
#include "ui/framework/fmbaaskuupvahe.h"

#include <QPushButton>

using namespace zq::util;

namespace zq::payroll {

// The totals window is made at the first call and kept in m_fmTooAjadKokku; later calls give the
// same window another period. Returns null when the payroll data object is missing, so a caller
// using the result must check it.
TfmTooAjadKokku* TfmMainPalk::AvaTooAjadKokku(int pPerId, const QString& perNimi) {
    TdmTooPalkFirma* palk = m_services.tooPalkFirma;
    if (!palk)
        return nullptr;
    if (!m_fmTooAjadKokku)
        m_fmTooAjadKokku = new TfmTooAjadKokku(*palk);
    // The period is set before the window is brought up, so it does not appear with the previous
    // one.
    m_fmTooAjadKokku->NaitaPerioodi(pPerId, perNimi);
    ShowChild(m_fmTooAjadKokku);
    return m_fmTooAjadKokku;
}

// Passes no period, so the default arguments of the declaration apply.
void TfmMainPalk::mnuTooAjadKokkuClick() {
    AvaTooAjadKokku();
}

void TfmMainPalk::mnuArvutataTooAjadKokkuClick() {
    TdmTooPalkFirma* palk = m_services.tooPalkFirma;
    // The dialog fills PerioodiParams, which the rest of the method reads. Cancelling it ends the
    // command before anything is computed.
    if (!palk || !kysiPerioodiParams())
        return;
    QString isikud;
    bool listitud = false;
    {
        // The inner block ends the hourglass before the message below waits for the user.
        TMyHourGlassSQL hourGlass;
        listitud = palk->KontrolliTooajad(PerioodiParams, isikud, false, true, false);
    }
    // The check has put the persons concerned into isikud, which is appended to the message. The
    // message does not stop the command: the totals are shown either way.
    if (listitud)
        getUserDialogs().Info(_("Järgmiseks on vaja kontrollida / kinnitada isikute tööajad:") + isikud,
                              windowTitle());
    // The totals just computed are what the user asked to see.
    AvaTooAjadKokku(PerioodiParams.PPerId, PerioodiParams.PerNimi);
}

void TfmMainPalk::Kannaperiooditootedthikuteks1Click() {
    TdmTooPalkFirma* palk = m_services.tooPalkFirma;
    if (!palk || !kysiPerioodiParams())
        return;
    TMyHourGlassSQL hourGlass;
    palk->ArvutaPerioodiTooYhikud(PerioodiParams);
}

// Runs in three steps, each in its own block so that its dialog or hourglass is gone before the
// next: the date range, the person, then the text.
void TfmMainPalk::Isikutaegkokku1Click() {
    TdmTooPalkFirma* palk = m_services.tooPalkFirma;
    persons::TdmIsikuKaardid* kaardid = m_services.isikuKaardid;
    if (!palk || !kaardid || !m_services.windows)
        return;
    {
        zq::ui::TfmBaasKuupVahe range(this);
        // The range of the last run is offered again. Before the first run the dates are invalid
        // and the dialog keeps its own.
        if (TooaegKokkuAlgus.isValid())
            range.SetAlgusKuupaev(TooaegKokkuAlgus);
        if (TooaegKokkuLopp.isValid())
            range.SetLopuKuupaev(TooaegKokkuLopp);
        range.ShowCancel(true);
        if (range.exec() != QDialog::Accepted)
            return;
        // Stored before the person is chosen, so cancelling the person list still keeps the new
        // range for next time. Cancelling the range dialog leaves the old dates.
        TooaegKokkuAlgus = range.GetAlgusKuupaev();
        TooaegKokkuLopp = range.GetLopuKuupaev();
    }
    QString key, nimi;
    {
        persons::TfmIsikuKaardidList list(*m_services.windows, this, *kaardid, Lugeja, false,
                                          &kaardid->trIsikuKaardid());
        list.AfterConstruction();
        // The search runs before the list is shown, so it opens already searched.
        list.DoSearch();
        if (list.exec() != QDialog::Accepted)
            return;
        // Copied out here because the list is destroyed at the end of the block.
        key = list.ResultKey.trimmed();
        nimi = list.ResultName;
    }
    // Without this check an empty key would go on as person 0, which is what toInt gives for it.
    if (key.isEmpty())
        return;
    QString tekst;
    {
        TMyHourGlassSQL hourGlass;
        tekst = palk->IsikuTooaegKokkuTekst(key.toInt(), nimi, TooaegKokkuAlgus, TooaegKokkuLopp);
    }
    getUserDialogs().Info(tekst, windowTitle());
}

} // namespace zq::payroll
