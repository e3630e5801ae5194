#include "payroll/shell_ui/fmmainpalk_seaded.h"

#include "ledger/maindata/zqmaindata.h"
#include "payroll/calc/otsijapalk.h"
#include "payroll/calc/toopalkfirma.h"
#include "payroll/calc_ui/dlgpalksetupparams.h"
#include "payroll/shell_ui/fmmainpalk.h"
#include "payroll/shell_ui/fmmainpalk_susteem.h"

namespace zq::payroll {

void PalkSetupParams1Click(TfmMainPalk& main) {
    TdmTooPalkFirma* palk = main.services().tooPalkFirma;
    TdmOtsijaPalk* otsija = main.services().otsijaPalk;
    dokseaded::TPalgaDokSeaded* dokSeaded = main.services().palgaDokSeaded;
    if (!palk || !otsija || !dokSeaded)
        return;
    // The database grants the settings' writes to the same role; the
    // dialog only keeps others from typing what would be refused.
    const bool readOnly = !PalkSusteemiOigused(main).seadedMuudetavad;
    TdlgPalkSetupParams dlg(&main, readOnly, *palk, *dokSeaded, *otsija, palk->GetTransaction());
    dlg.exec();
}

} // namespace zq::payroll
