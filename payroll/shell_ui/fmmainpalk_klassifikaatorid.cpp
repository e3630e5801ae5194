// The commands that open the payroll classifier lists and the corrections
// list.

#include "core/db/querydataset.h"
#include "core/maindata/maindata.h"
#include "ledger/maindata/zqmaindata.h"
#include "payroll/calc/toopalkfirma.h"
#include "payroll/registers_ui/fmtlpeatumliigid.h"
#include "payroll/registers_ui/fmtootasuliigid.h"
#include "payroll/registers_ui/fmvtpkorr.h"
#include "payroll/shell_ui/fmmainpalk.h"
#include "payroll/shell_ui/fmmainpalk_lists.h"
#include "shell/common/main_client_area.h"
#include "ui/framework/fmlisttransbaas.h"

#include <QMdiSubWindow>

namespace zq::payroll {

void TfmMainPalk::Ttasuliigid1Click() {
    avaPalgaList<TfmTooTasuLiigid>(*this);
}

void TfmMainPalk::Tlepingupeatumiseliigid1Click() {
    avaPalgaList<TfmTLPeatumLiigid>(*this);
}

// The central termination kinds are only looked at, on the main data
// module's own transaction of those classifiers.
void TfmMainPalk::T1Click() {
    zq::ledger::TdmZQMainData* dm = m_services.mainData;
    zq::ui::TWindowServices* windows = m_services.windows;
    if (!dm || !windows || !m_services.tooPalkFirma)
        return;
    zq::db::Transaction* tr = dm->classifiers().quTLLopetamLiigid().transaction();
    const zq::ui::TListTransFormClass windowClass = [windows, dm,
                                                     tr](QWidget* owner) -> zq::ui::TfmListTransBaas* {
        return new TfmTLLopetamLiigid(*windows, *dm, owner, tr, true, 0);
    };
    zq::ui::ShowListTransForm(windowClass, tr, true, nullptr, true, true, 1);
}

void TfmMainPalk::Vljateenitudpuhkustekorrektsioonid1Click() {
    TdmTooPalkFirma* palk = m_services.tooPalkFirma;
    if (!palk || !m_services.windows)
        return;
    for (QMdiSubWindow* sub : ClientArea()->subWindowList())
        if (auto* list = qobject_cast<TfmVtpKorr*>(sub->widget())) {
            ShowChild(list);
            return;
        }
    ShowChild(new TfmVtpKorr(*m_services.windows, *palk));
}

} // namespace zq::payroll
