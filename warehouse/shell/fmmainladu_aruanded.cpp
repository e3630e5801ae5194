// The main window's stored stock and cash reports: "Lao aruanded" and
// "Kassa aruanded" under "Aruanded", and the commands "LAOARUANNE" and
// "KASSAARUANNE".

#include "core/util/error.h"
#include "core/util/translation.h"
#include "ledger/maindata/zqmaindata.h"
#include "ledger/maindata/zqmaindata_preferences.h"
#include "warehouse/reports_ui/larurun.h"
#include "warehouse/shell/fmmainladu.h"

#include <QMenu>

namespace zq::warehouse {

using zq::util::_;

void TfmMainLadu::addAruandedCommands(QMenu* aruanded) {
    addCommand(aruanded, _("Lao aruanded"), "Laoaruanded1", &TfmMainLadu::Laoaruanded1Click);
    addCommand(aruanded, _("Kassa aruanded"), "Kassaaruanded1", &TfmMainLadu::Kassaaruanded1Click);
}

void TfmMainLadu::Laoaruanded1Click() {
    RunLaoAruanne(nullptr);
}

void TfmMainLadu::Kassaaruanded1Click() {
    RunKassaAruanne(nullptr);
}

bool TfmMainLadu::RunLaoAruanne(const QStringList* params) {
    return runLAruanne(zq::reports::AruTyyp::Lao, params);
}

bool TfmMainLadu::RunKassaAruanne(const QStringList* params) {
    return runLAruanne(zq::reports::AruTyyp::Kassa, params);
}

QWidget* TfmMainLadu::OpenReportLDok(int id) {
    return OpenLDok(id);
}

QWidget* TfmMainLadu::OpenReportRDok(int id) {
    return OpenRDok(id);
}

bool TfmMainLadu::runLAruanne(zq::reports::AruTyyp type, const QStringList* params) {
    zq::ledger::TdmZQMainData* dm = m_services.mainData;
    if (!m_windowServices || !dm || !dm->isFirmaOpen())
        throw zq::util::EZQError(_("Firma pole avatud: aruannet ei saa käivitada"));
    zq::reports::TLAruRunContext c;
    c.services = m_windowServices;
    c.central = &dm->GetKeskbaas();
    c.company = &dm->GetFirmaBaas();
    c.paramSetUser = {dm->GetFirKood(), QString(), dm->IsAdmin()};
    c.owner = this;
    const zq::ledger::TZQPreferences* prefs = &dm->Preferences();
    c.reportPreference = [prefs](const QString& box) { return prefs->ReportPreference(box); };
    c.dateSeparators = prefs->DateSeparators();
    c.mainIniFileName = [dm] { return dm->GetMainIniFileName(); };
    c.firmaIniFileName = [dm] { return dm->GetFirmaIniFileName(); };
    c.unattended = IsCommandMode;
    c.execDialog = ReportDialogRunner;
    c.showWindow = [this](QWidget* w) { ShowMDIChild(w); };
    if (type == zq::reports::AruTyyp::Lao)
        c.documentOpener = [this](int id) { OpenReportLDok(id); };
    else
        c.documentOpener = [this](int id) { OpenReportRDok(id); };
    return zq::reports::RunLAruanne(c, type, params);
}

} // namespace zq::warehouse
