// The commands that open the payroll register lists.

#include "payroll/shell_ui/fmmainpalk_registrid.h"

#include "payroll/calc/toopalkfirma.h"
#include "payroll/registers_ui/fmisikutetoograafikukirjeldused.h"
#include "payroll/registers_ui/fmpalgakonstandid.h"
#include "payroll/registers_ui/fmpalgapaketid.h"
#include "payroll/registers_ui/fmpuhkusegraafikud.h"
#include "payroll/registers_ui/fmpuhkuseliik.h"
#include "payroll/registers_ui/fmtegelikudpuhkused.h"
#include "payroll/registers_ui/fmtehtudtood.h"
#include "payroll/registers_ui/fmtlpeatumised.h"
#include "payroll/registers_ui/fmtooajad.h"
#include "payroll/registers_ui/fmtoograafikud.h"
#include "payroll/registers_ui/fmtoograafikukirjeldused.h"
#include "payroll/registers_ui/fmtooteyhikud.h"
#include "payroll/registers_ui/fmtooyhikud.h"
#include "payroll/shell_ui/fmmainpalk.h"
#include "payroll/shell_ui/fmmainpalk_lists.h"
#include "registers/persons/isikukaardid.h"
#include "shell/common/main_client_area.h"
#include "ui/framework/fmlisttransbaas.h"

#include <QMdiSubWindow>

namespace zq::payroll {

void TfmMainPalk::Thikud1Click() {
    avaPalgaList<TfmTooYhikud>(*this);
}

void TfmMainPalk::Tootehikud1Click() {
    avaPalgaList<TfmTooteYhikud>(*this);
}

void TfmMainPalk::palgakonstandid1Click() {
    avaPalgaList<TfmPalgaKonstandid>(*this);
}

// One working-time list in the main window: made when there is none, else
// the one there brought forward.
void TfmMainPalk::mnuTooAjad1Click() {
    TdmTooPalkFirma* palk = m_services.tooPalkFirma;
    if (!palk || !m_services.windows)
        return;
    for (QMdiSubWindow* sub : ClientArea()->subWindowList())
        if (auto* list = qobject_cast<TfmTooAjad*>(sub->widget())) {
            ShowChild(list);
            return;
        }
    ShowChild(new TfmTooAjad(*m_services.windows, *palk));
}

namespace {

// The one register list T of the open company in the main window.
template <class T> void avaRegistriList(TfmMainPalk& main) {
    TdmTooPalkFirma* palk = main.services().tooPalkFirma;
    zq::ui::TWindowServices* windows = main.services().windows;
    if (!palk || !windows)
        return;
    for (QMdiSubWindow* sub : main.ClientArea()->subWindowList())
        if (auto* list = qobject_cast<T*>(sub->widget())) {
            main.ShowChild(list);
            return;
        }
    main.ShowChild(new T(*windows, *palk));
}

} // namespace

void IsikuteTooGraafikuKirjeld1Click(TfmMainPalk& main) {
    avaRegistriList<TfmIsikuteTooGraafikuKirjeldused>(main);
}

void Tegelikudpuhkused1Click(TfmMainPalk& main) {
    avaRegistriList<TfmTegelikudPuhkused>(main);
}

void TooGraafikud1Click(TfmMainPalk& main) {
    avaRegistriList<TfmTooGraafikud>(main);
}

void Tlepingupeatumised1Click(TfmMainPalk& main) {
    TdmTooPalkFirma* palk = main.services().tooPalkFirma;
    zq::ui::TWindowServices* windows = main.services().windows;
    if (!palk || !windows)
        return;
    for (QMdiSubWindow* sub : main.ClientArea()->subWindowList())
        if (auto* list = qobject_cast<TfmTLPeatumised*>(sub->widget())) {
            main.ShowChild(list);
            return;
        }
    persons::TdmIsikuKaardid* kaardid = main.services().isikuKaardid;
    main.ShowChild(
        new TfmTLPeatumised(*windows, *palk, [kaardid](zq::db::DataSet& ds, const QString& caption) {
            if (!kaardid)
                return QString();
            return kaardid->KoostaTorPeatumiseKanne(ds, caption);
        }));
}

void pUHKUSEGRAAFIKUD1Click(TfmMainPalk& main) {
    TdmTooPalkFirma* palk = main.services().tooPalkFirma;
    zq::ui::TWindowServices* windows = main.services().windows;
    if (!palk || !windows)
        return;
    for (QMdiSubWindow* sub : main.ClientArea()->subWindowList())
        if (auto* list = qobject_cast<TfmPuhkuseGraafikud*>(sub->widget())) {
            main.ShowChild(list);
            return;
        }
    main.ShowChild(new TfmPuhkuseGraafikud(
        *windows, *palk, [&main](TIsikPuhkuseleParams& params) { main.SaadaPuhkusele(params); }));
}

void Tehtudtooted1Click(TfmMainPalk& main) {
    avaRegistriList<TfmTehtudTooted>(main);
}

void mnuTehtudTooYhikudClick(TfmMainPalk& main) {
    avaRegistriList<TfmTehtudTooYhikud>(main);
}

void Palgapaketid1Click(TfmMainPalk& main) {
    avaPalgaList<TfmPalgaPaketid>(main);
}

void TooGraafikuKirjeldused1Click(TfmMainPalk& main) {
    avaPalgaList<TfmTooGraafikuKirjeldused>(main);
}

void Puhkuseliigid1Click(TfmMainPalk& main) {
    avaPalgaList<TfmPuhkuseLiigid>(main);
}

} // namespace zq::payroll
