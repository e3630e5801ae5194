#include "finance/tax_ui/kmd_command.h"

#include "core/util/translation.h"
#include "core/util/user_dialogs.h"
#include "finance/tax/kmdinf.h"
#include "finance/tax_ui/fmkmd_inf.h"
#include "finance/tax_ui/fmvdarupar.h"
#include "ledger/maindata/zqmaindata.h"

#include <QCheckBox>
#include <QMdiArea>
#include <QMdiSubWindow>

namespace zq::tax {

using zq::util::_;

TfmKMD_INF* RunKmdCommand(zq::ui::TWindowServices& services, zq::ledger::TdmZQMainData& dm, QWidget* owner,
                          QMdiArea* area, std::function<void(int headId)> showKanne) {
    if (!dm.isFirmaOpen())
        return nullptr;
    // The EU sales list's dialog, borrowed: its preview box becomes the
    // annex threshold switch and the presentation currency keeps its default.
    TfmVDAruPar par(dm, owner);
    par.setWindowTitle(_("KMD"));
    const QString valuuta = par.GetEsitusValuuta();
    par.cbNaita->setText(_("INF: alates ") + TdmKmdInf::GetInfThreshold().toString() + QStringLiteral(" ") +
                         valuuta);
    par.panEsitusValuuta->hide();
    if (par.exec() != QDialog::Accepted)
        return nullptr;
    zq::util::TMyHourGlassSQL wait;
    auto* window = new TfmKMD_INF(services, dm, area ? nullptr : owner);
    window->AruAasta = par.GetAasta();
    window->AruKuu = par.GetKuu();
    window->InfPiirSees = par.NaitaEelvaadet();
    window->EsitusValuuta = valuuta;
    window->data().AruAasta = window->AruAasta;
    window->data().AruKuu = window->AruKuu;
    window->AruTyyp = window->data().LeiaAruTyyp();
    window->ShowKanneByNr = [window, showKanne = std::move(showKanne)](int kandeNr) {
        if (const int headId = window->data().leiaHeadId(kandeNr); headId > 0 && showKanne)
            showKanne(headId);
    };
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->RunReport();
    if (area) {
        QMdiSubWindow* frame = area->addSubWindow(window);
        frame->setAttribute(Qt::WA_DeleteOnClose);
        frame->show();
    }
    window->AfterConstruction();
    window->show();
    return window;
}

} // namespace zq::tax
