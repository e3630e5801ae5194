// The main window's entry windows: each a journal desktop module with its
// entry window, and the copy buffer of entry rows.
#include "finance/shell/fmmain.h"

#include "finance/desktop/dmkannedesktop.h"
#include "finance/desktop_ui/fmpaevakurss.h"
#include "finance/desktop_ui/kanne_windows.h"
#include "finance/shell/main_client_area.h"
#include "ledger/maindata/zqmaindata.h"
#include "ui/framework/window_services.h"
#include "ui/lookup/otsija.h"

#include "core/maindata/maindata_ini.h"
#include "core/util/inifile.h"

namespace zq::finance {

namespace {
// The preferences window keeps its switches in section "PREFERENCES" of the
// program's ini file under the names of its controls.
// Both switches read here are checked by default.
bool preference(const QString& key) {
    const QString text =
        zq::util::TUTF8IniFile(zq::maindata::GetMainIniFileName())
            .ReadString(QString::fromLatin1(zq::maindata::kPreferencesSection), key, QStringLiteral("true"))
            .trimmed();
    return text.compare(QStringLiteral("true"), Qt::CaseInsensitive) == 0 || text.toInt() != 0;
}
} // namespace

TKanneWindows& TfmMain::KanneWindows() {
    if (!m_kanneWindows) {
        if (!m_services.mainData || !m_services.windows)
            throw zq::util::EZQError(QStringLiteral("Firma ei ole avatud"));
        auto windows = std::make_shared<TKanneWindows>(*m_clientArea, *m_services.windows,
                                                       *m_services.mainData, KoopiaHeadId);
        zq::ui::TWindowServices* services = m_services.windows;
        zq::ledger::TdmZQMainData* dm = m_services.mainData;
        windows->MakeModule = [this, services, dm]() -> std::unique_ptr<zq::journal::TdmKanne> {
            auto* broker = dynamic_cast<zq::lookup::TdmOtsija*>(services->dmOtsija);
            if (!broker)
                throw zq::util::EZQError(QStringLiteral("Otsingumoodul puudub: firma ei ole avatud"));
            auto module = std::make_unique<TdmKanneDesktop>(*dm, *broker);
            module->PaevaKurssDialog = paevaKurssDialogFactory(this);
            return module;
        };
        windows->Lugeja = [this] { return Lugeja; };
        windows->Kliendihaldur = [this] { return Kliendihaldur; };
        windows->SetPanelText = [this](int panel, const QString& text) { setPanelText(panel, text); };
        windows->PreferenceSource = [dm] {
            TKanneWindowPreferences p;
            p.BalanceOnWrongSide = dm->Preferences().TasakaalValesti();
            p.SelgitusLopust = dm->Preferences().SelgitusLopust();
            p.AllkontoAlatiPartner = preference(QStringLiteral("cbAlatiKandePartner"));
            return p;
        };
        windows->EmptyWhenPasted = [] { return preference(QStringLiteral("cbEmptyWhenPasted")); };
        m_kanneWindows = std::move(windows);
    }
    return *m_kanneWindows;
}

void TfmMain::ShowKanne(int headId, int version) {
    KanneWindows().ShowKanne(headId, version);
}

void TfmMain::Uus1Click() {
    KanneWindows().NewKanne();
}

} // namespace zq::finance
