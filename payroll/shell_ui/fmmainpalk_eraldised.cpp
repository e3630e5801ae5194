// The vacation-pay provisions commands: computing a period's provisions and
// opening their list.

#include "payroll/shell_ui/fmmainpalk_eraldised.h"

#include "core/db/querydataset.h"
#include "core/util/user_dialogs.h"
#include "payroll/calc/toopalkfirma.h"
#include "payroll/registers_ui/fmpuhktasueraldised.h"
#include "payroll/shell_ui/fmmainpalk.h"
#include "shell/common/main_client_area.h"
#include "ui/framework/fmtekstivaataja.h"

#include <QMdiSubWindow>

namespace zq::payroll {

namespace {

// Finds the list by its type alone. Both commands below use it, one to refresh the open list and
// the other to avoid making a second.
TfmPuhkTasuEraldised* leiaEraldised(TfmMainPalk& main) {
    for (QMdiSubWindow* sub : main.ClientArea()->subWindowList())
        if (auto* list = qobject_cast<TfmPuhkTasuEraldised*>(sub->widget()))
            return list;
    return nullptr;
}

// The text viewer for a provisions run's error list.
class TEraldisteVigadeVaatur final : public TTekstiNaitaja {
public:
    void naitaTeksti(const QString& tekst) override { zq::ui::ShowTextViewer(tekst, false, true); }
};

} // namespace

void TfmMainPalk::Arvutaperioodipuhkusetasueraldised1Click() {
    TdmTooPalkFirma* palk = m_services.tooPalkFirma;
    // Fills PerioodiParams, which the run below reads, so it has to come first; a cancelled choice
    // ends the command.
    if (!palk || !kysiPerioodiParams())
        return;
    // The run's error list goes to the text viewer while the run lasts.
    TEraldisteVigadeVaatur vaatur;
    // Declared after the viewer and so destroyed before it: the module's loan ends while the
    // viewer still exists.
    const TTooPalkFirmaLaen<TTekstiNaitaja> laen(*palk, vaatur);
    bool arvutatud = false;
    {
        // The inner block takes the hourglass away as soon as the computation ends, before any
        // list is refreshed.
        zq::util::TMyHourGlassSQL hourGlass;
        arvutatud = palk->Eraldised().ArvutaPuhkusetasuEraldised(PerioodiParams);
    }
    if (!arvutatud)
        return;
    // An open list reads the new provisions at once. Without one the module's dataset is closed,
    // so it does not keep rows read before the run.
    if (TfmPuhkTasuEraldised* list = leiaEraldised(*this))
        list->Refresh();
    else
        palk->quPuhkTasuErald().close();
}

void Puhkusetasueraldised1Click(TfmMainPalk& main) {
    TdmTooPalkFirma* palk = main.services().tooPalkFirma;
    zq::ui::TWindowServices* windows = main.services().windows;
    dokseaded::TPalgaDokSeaded* dokSeaded = main.services().palgaDokSeaded;
    if (!palk || !dokSeaded || !windows)
        return;
    if (TfmPuhkTasuEraldised* list = leiaEraldised(main)) {
        main.ShowChild(list);
        return;
    }
    main.ShowChild(new TfmPuhkTasuEraldised(*windows, *palk, *dokSeaded));
}

} // namespace zq::payroll
