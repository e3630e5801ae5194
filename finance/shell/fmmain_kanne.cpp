// The main window's entry windows: each a journal desktop module with its
// entry window, and the copy buffer of entry rows.
#include "finance/shell/fmmain.h"

#include "finance/desktop_ui/fmpaevakurss.h"
#include "finance/desktop_ui/kanne_attd_actions.h"
#include "finance/desktop_ui/kanne_windows.h"
#include "finance/shell/main_client_area.h"
#include "ledger/maindata/zqmaindata.h"
#include "posting/desktop/dmkannedesktop.h"
#include "ui/framework/window_services.h"
#include "ui/lookup/otsija.h"

#include "core/maindata/maindata_ini.h"
#include "core/util/inifile.h"

namespace zq::finance {

namespace {
// The preferences window keeps its switches in section "PREFERENCES" of the
// program's ini file under the names of its controls.
// The entry windows' switches are checked by default, the entry search's not.
bool preference(const QString& key, bool checkedByDefault = true) {
    const QString text = zq::util::TUTF8IniFile(zq::maindata::GetMainIniFileName())
                             .ReadString(QString::fromLatin1(zq::maindata::kPreferencesSection), key,
                                         checkedByDefault ? QStringLiteral("true") : QStringLiteral("false"))
                             .trimmed();
    return text.compare(QStringLiteral("true"), Qt::CaseInsensitive) == 0 || text.toInt() != 0;
}
// What the entry windows' keeper asks of the finance main window.
class FinanceKanneWindowsOwner : public TKanneWindowsOwner, private TKanneAttdProgram {
public:
    FinanceKanneWindowsOwner(TfmMain& main, zq::ui::TWindowServices& services, zq::ledger::TdmZQMainData& dm)
        : m_main(main)
        , m_services(services)
        , m_dm(dm) {}

    std::unique_ptr<zq::journal::TdmKanne> MakeKanneModule() override {
        auto* broker = dynamic_cast<zq::lookup::TdmOtsija*>(m_services.dmOtsija);
        if (!broker)
            throw zq::util::EZQError(QStringLiteral("Otsingumoodul puudub: firma ei ole avatud"));
        auto module = std::make_unique<posting::TdmKanneDesktop>(m_dm, *broker);
        module->PaevaKurssDialog = paevaKurssDialogFactory(&m_main);
        return module;
    }
    int Lugeja() const override { return m_main.Lugeja; }
    int Kliendihaldur() const override { return m_main.Kliendihaldur; }
    void SetPanelText(int panel, const QString& text) override { m_main.setPanelText(panel, text); }
    TKanneWindowPreferences KanneWindowPreferences() const override {
        TKanneWindowPreferences p;
        p.BalanceOnWrongSide = m_dm.Preferences().TasakaalValesti();
        p.SelgitusLopust = m_dm.Preferences().SelgitusLopust();
        p.AllkontoAlatiPartner = preference(QStringLiteral("cbAlatiKandePartner"));
        p.AjatamineIgaPaev = preference(QStringLiteral("cbAjatamineIgaPaev"));
        return p;
    }
    bool EmptyWhenPasted() const override { return preference(QStringLiteral("cbEmptyWhenPasted")); }
    TKanneAttdProgram* AttdProgram() override { return this; }

private:
    // A document of the attachments list that came from a received e-invoice
    // is posted by the invoice's own run.
    void ProcessEArve(int eArveImpId, bool) override { m_main.KonteeriEArve(eArveImpId); }

    TfmMain& m_main;
    zq::ui::TWindowServices& m_services;
    zq::ledger::TdmZQMainData& m_dm;
};

struct FinanceKanneWindows {
    FinanceKanneWindows(TfmMain& main, QMdiArea& area, zq::ui::TWindowServices& services,
                        zq::ledger::TdmZQMainData& dm, int& koopiaHeadId)
        : owner(main, services, dm)
        , windows(area, services, dm, koopiaHeadId, &owner) {}
    FinanceKanneWindowsOwner owner;
    TKanneWindows windows;
};

} // namespace

TKanneWindows& TfmMain::KanneWindows() {
    if (!m_kanneWindows) {
        if (!m_services.mainData || !m_services.windows)
            throw zq::util::EZQError(QStringLiteral("Firma ei ole avatud"));
        // The keeper and what it asks of this window live and go together.
        auto both = std::make_shared<FinanceKanneWindows>(*this, *m_clientArea, *m_services.windows,
                                                          *m_services.mainData, KoopiaHeadId);
        m_kanneWindows = std::shared_ptr<TKanneWindows>(both, &both->windows);
    }
    return *m_kanneWindows;
}

void TfmMain::ShowKanne(int headId, int version) {
    KanneWindows().ShowKanne(headId, version);
}

void TfmMain::Uus1Click() {
    KanneWindows().NewKanne();
}

void TfmMain::Ava1Click() {
    TOtsiKanneKind kind;
    kind.AsMDI = preference(QStringLiteral("cbAvaKanneAsMDI"), false);
    kind.OnTop = !kind.AsMDI && preference(QStringLiteral("cbAvaKanneOnTop"), false);
    KanneWindows().Ava1Click(OtsiKanneForm, kind);
}

void TfmMain::mnuManusDokAvaClick() {
    KanneWindows().ShowManusDokList(ManusDokForm);
}

} // namespace zq::finance
