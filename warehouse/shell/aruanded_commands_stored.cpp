// The stored stock and cash reports of the menu "Aruanded" ("Lao aruanded",
// "Kassa aruanded"), which the commands "LAOARUANNE" and "KASSAARUANNE" run
// too, and the menu items of the fixed reports (aruanded_commands.cpp).

#include "warehouse/shell/aruanded_commands.h"

#include "core/util/error.h"
#include "core/util/translation.h"
#include "ledger/maindata/zqmaindata.h"
#include "ledger/maindata/zqmaindata_preferences.h"
#include "warehouse/reports_ui/larurun.h"
#include "warehouse/shell/main_ladu_window.h"

#include <QMenu>

namespace zq::warehouse::shell {

using zq::util::_;

// What a run of a stored report asks of the main window: the report memory
// of the preferences and ini files of the main data module, the dialogs
// (tests answer them), the child windows and the documents of the result
// rows.
class TAruandedCommands::AruHost final : public zq::reports::TLAruRunHost {
public:
    explicit AruHost(TMainLaduWindow& main)
        : m_main(main) {}

    bool ReportPreference(const QString& box) const override {
        return dm().Preferences().ReportPreference(box);
    }
    QString MainIniFileName() const override { return dm().GetMainIniFileName(); }
    QString FirmaIniFileName() const override { return dm().GetFirmaIniFileName(); }
    int ExecDialog(QDialog& dialog) override { return dialog.exec(); }
    void ShowWindow(QWidget* window) override { m_main.showMDIChild(window); }
    void OpenDocument(zq::reports::AruTyyp family, int id) override {
        if (family == zq::reports::AruTyyp::Lao)
            m_main.openLDok(id, 0);
        else
            m_main.openRDok(id);
    }
    // The program gives no item-class defaults nor group names to its
    // reports: the plain key column and empty names.
    std::optional<std::pair<int, int>> ItemClassDefaults() override { return std::nullopt; }
    QString CountryName(const QString&) override { return {}; }
    QString CnUnit(const QString&) override { return {}; }

private:
    const zq::ledger::TdmZQMainData& dm() const { return *m_main.mainData(); }
    TMainLaduWindow& m_main;
};

namespace {

struct FixedReportItem {
    const char* caption;
    const char* name;
    void (TAruandedCommands::*command)();
};

// The fixed reports at the end of "Aruanded", in the menu's order.
const FixedReportItem kLaoFixAruItems[] = {
    {"Artiklite laojääk alla min.koguse", "mnuArtMinKogusAru", &TAruandedCommands::mnuArtMinKogusAruClick},
    {"Pakendiliikide kogused perioodil", "mnuPakKogusAru", &TAruandedCommands::mnuPakKogusAruClick},
    {"Müügiarvete koond (üldkulud)", "mnuYldKuludeAruanne", &TAruandedCommands::mnuYldKuludeAruanneClick},
    {"Tänaste müükide pakkeleht", "mnuMyygiPakkeLehed", &TAruandedCommands::mnuMyygiPakkeLehedClick},
};

} // namespace

TAruandedCommands::TAruandedCommands(TMainLaduWindow& main)
    : m_main(main) {}

TAruandedCommands::~TAruandedCommands() = default;

void TAruandedCommands::addAruandedCommands(QMenu* aruanded) {
    addMenuCommand(aruanded, _("Lao aruanded"), "Laoaruanded1", m_main.dialogOwner(), *this,
                   &TAruandedCommands::Laoaruanded1Click);
    addMenuCommand(aruanded, _("Kassa aruanded"), "Kassaaruanded1", m_main.dialogOwner(), *this,
                   &TAruandedCommands::Kassaaruanded1Click);
}

void TAruandedCommands::addLaoFixAruCommands(QMenu* aruanded) {
    for (const FixedReportItem& item : kLaoFixAruItems)
        addMenuCommand(aruanded, _(item.caption), item.name, m_main.dialogOwner(), *this, item.command);
}

void TAruandedCommands::addKassastPuuduCommand(QMenu* menu) {
    addMenuCommand(menu, _("Hinnakirjadest puuduvad artiklid"), "mnuArtKassastPuudu", m_main.dialogOwner(),
                   *this, &TAruandedCommands::mnuArtKassastPuuduClick);
}

void TAruandedCommands::Laoaruanded1Click() {
    RunLaoAruanne(nullptr);
}

void TAruandedCommands::Kassaaruanded1Click() {
    RunKassaAruanne(nullptr);
}

bool TAruandedCommands::RunLaoAruanne(const QStringList* params) {
    return runLAruanne(zq::reports::AruTyyp::Lao, params);
}

bool TAruandedCommands::RunKassaAruanne(const QStringList* params) {
    return runLAruanne(zq::reports::AruTyyp::Kassa, params);
}

bool TAruandedCommands::runLAruanne(zq::reports::AruTyyp type, const QStringList* params) {
    zq::ledger::TdmZQMainData* dm = m_main.mainData();
    if (!m_main.windowServices() || !dm || !dm->isFirmaOpen())
        throw zq::util::EZQError(_("Firma pole avatud: aruannet ei saa käivitada"));
    zq::reports::TLAruRunContext c;
    c.services = m_main.windowServices();
    c.central = &dm->GetKeskbaas();
    c.company = &dm->GetFirmaBaas();
    c.paramSetUser = {dm->GetFirKood(), QString(), dm->IsAdmin()};
    c.owner = m_main.dialogOwner();
    c.dateSeparators = dm->Preferences().DateSeparators();
    c.unattended = m_main.isCommandMode();
    if (!m_aruHost)
        m_aruHost = std::make_unique<AruHost>(m_main);
    c.host = m_aruHost.get();
    return zq::reports::RunLAruanne(c, type, params);
}

} // namespace zq::warehouse::shell
