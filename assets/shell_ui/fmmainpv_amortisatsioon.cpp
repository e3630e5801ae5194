// "Arvuta amortisatsioon" of the fixed-assets main window: the run's
// parameters, the open windows closed first, the run with its progress and
// the warnings and errors of each asset shown after it.

#include "assets/data/dmpohivarad.h"
#include "assets/data/pvaktkanne.h"
#include "assets/data/pvamordiarvutus.h"
#include "assets/shell_ui/dlgamordiarvutparams.h"
#include "assets/shell_ui/fmmainpv.h"
#include "core/util/translation.h"
#include "core/util/user_dialogs.h"
#include "ledger/maindata/zqmaindata.h"
#include "ui/lookup/otsija.h"

#include <QLineEdit>

using zq::util::_;

namespace zq::assets {

void TfmMainPV::ArvutaAmortisatsioon() {
    if (!m_services.pohiVarad || !m_services.mainData)
        return;
    TdmPohiVarad& pv = *m_services.pohiVarad;
    zq::util::UserDialogs& dialogs = zq::util::getUserDialogs();
    // The journal bridge lives for the run: its statements serve every act.
    TPvAktKanne kanne(*m_services.mainData);
    TPvAmordiArvutus run(pv, &kanne);
    const int per = run.AmordiPeriood();
    if (per != int(TAmordiPeriood::Kuu) && per != int(TAmordiPeriood::Paev)) {
        dialogs.Warning(_("Tundmatu amortisatsiooniperiood"));
        return;
    }
    TAmordiArvutParams params = AmordiArvutParams;
    {
        TdlgAmordiArvutParams dlg(this, params, *m_services.mainData, m_services.otsija, pv.trPvKompArvut(),
                                  [this](QLineEdit& edit) { return PickDate(edit); });
        if (dlg.exec() != QDialog::Accepted)
            return;
    }
    params.kuniKuup = run.ArvutusKuni(params.kuniKuup);
    AmordiArvutParams = params;
    // The cards, acts and lists would show figures the run changes.
    if (!CloseAllChildren())
        return;
    QString messages;
    run.ArvutaMenust(params, messages);
    if (!messages.isEmpty())
        dialogs.Warning(_("Hoiatused ja vead:\r\n") + messages);
}

} // namespace zq::assets
