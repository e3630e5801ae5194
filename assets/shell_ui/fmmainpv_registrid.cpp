// The register lists of the fixed-assets main window: modal, browsing,
// read-only for a reader.

#include "assets/data/dmpohivarad.h"
#include "assets/registers_ui/fmamordipohimlist.h"
#include "assets/registers_ui/fmpvresursiyhikud.h"
#include "assets/shell_ui/fmmainpv.h"
#include "core/util/error.h"
#include "core/util/translation.h"
#include "ledger/maindata/zqmaindata.h"
#include "registers/autopost_ui/fmfirperlukust.h"
#include "registers/fmpohivaragrupid.h"
#include "registers/register_list.h"
#include "ui/attachments/fmmenetlusringid.h"

using namespace zq::util;

namespace zq::assets {

namespace {

// Any nonzero value means a reader, not just 1.
int listMode(int lugeja) {
    return lugeja != 0 ? zq::registers::kModeReadOnly : zq::registers::kModeEditable;
}

} // namespace

// The list works in the base data transaction, so a company has to be open. It lives on the stack
// and is gone once exec returns.
void TfmMainPV::AmordiPohimotted1Click() {
    if (!m_services.mainData || !m_services.windows || !m_services.mainData->isFirmaOpen())
        return;
    TfmAmordiPohimList list(*m_services.windows, *m_services.mainData, this,
                            &m_services.mainData->trBaasAndmed(), true, listMode(Lugeja));
    list.AfterConstruction();
    list.exec();
}

void TfmMainPV::PohivaraGrupid1Click() {
    if (!m_services.mainData || !m_services.windows || !m_services.mainData->isFirmaOpen())
        return;
    zq::registers::TfmPohivaraGrupid list(*m_services.windows, *m_services.mainData, this,
                                          &m_services.mainData->trBaasAndmed(), listMode(Lugeja));
    // BrowseMode is set before AfterConstruction and the query is run before exec, so the window
    // comes up in browsing mode with its rows already read.
    list.BrowseMode = true;
    list.AfterConstruction();
    list.RunQuery(false);
    list.exec();
}

// No isFirmaOpen check is needed here: the program makes the pohiVarad module when a company is
// opened and clears the pointer before it is closed, so a set pointer stands for an open company.
void TfmMainPV::PvResursiYhikud1Click() {
    if (!m_services.pohiVarad || !m_services.windows)
        return;
    TfmPvResursiYhikud list(*m_services.windows, *m_services.pohiVarad, this,
                            &m_services.pohiVarad->trPohiVarad(), true, listMode(Lugeja));
    list.AfterConstruction();
    list.exec();
}

void TfmMainPV::MenetlusRingid1Click() {
    if (!m_services.mainData || !m_services.mainData->isFirmaOpen())
        return;
    // Unlike the stack-made lists above, this window is made on the first call, kept in the member
    // and shown again by later calls.
    if (!m_fmMenetlusRingid)
        m_fmMenetlusRingid = std::make_unique<zq::ui::TfmMenetlusRingid>(*m_services.mainData, this,
                                                                         Lugeja != 0 ? 1 : 0, true);
    m_fmMenetlusRingid->exec();
}

// The fixed-assets program edits its own row only; a reader may not.
void TfmMainPV::mnuPerioodideLukustamineClick() {
    if (!m_services.mainData || !m_services.mainData->isFirmaOpen())
        return;
    // companyShown already disables the menu action for a reader; this check holds for calls that
    // come another way, and it answers with an error instead of returning silently.
    if (Lugeja != 0)
        throw EZQError(_("Kasutajaõigused puuduvad!"));
    zq::autopost::ShowFirPerLukust(*m_services.mainData, 3, this);
}

} // namespace zq::assets
