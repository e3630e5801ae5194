// The main window's stored stock and cash reports: "Lao aruanded" and
// "Kassa aruanded" under "Aruanded", and the commands "LAOARUANNE" and
// "KASSAARUANNE".

#include "core/util/error.h"
#include "core/util/translation.h"
#include "ledger/maindata/zqmaindata.h"
#include "ledger/maindata/zqmaindata_preferences.h"
#include "warehouse/reports_ui/larurun.h"
#include "warehouse/shell/aruanded_commands.h"
#include "warehouse/shell/fmmainladu.h"
#include "warehouse/shell/main_ladu_window.h"

#include <QMenu>

namespace zq::warehouse {

using zq::util::_;

// What a run of a stored report asks of the main window: the report memory
// of the preferences and ini files of the main data module, the dialogs
// (tests answer them), the child windows and the documents of the result
// rows.
class MainLaduAruHost final : public QObject, public zq::reports::TLAruRunHost {
public:
    // runLAruanne creates this host on the first run and keeps the pointer for later runs. The
    // main window is its QObject parent and deletes it, so no caller should delete it or hold it
    // beyond the window's life.
    explicit MainLaduAruHost(TfmMainLadu& main)
        : QObject(&main)
        , m_main(main) {}

    // The answer comes from the main data module at the moment of the call, so a preference
    // changed between two runs counts in the next one without a new host.
    bool ReportPreference(const QString& box) const override {
        return dm().Preferences().ReportPreference(box);
    }
    QString MainIniFileName() const override { return dm().GetMainIniFileName(); }
    QString FirmaIniFileName() const override { return dm().GetFirmaIniFileName(); }
    int ExecDialog(QDialog& dialog) override { return dialog.exec(); }
    void ShowWindow(QWidget* window) override { m_main.ShowMDIChild(window); }
    // Lao goes to the stock document window; every other family value, Kassa among them, takes the
    // second branch. A new family would therefore open as an RDok unless it gets a branch of its
    // own.
    void OpenDocument(zq::reports::AruTyyp family, int id) override {
        if (family == zq::reports::AruTyyp::Lao)
            m_main.OpenReportLDok(id);
        else
            m_main.OpenReportRDok(id);
    }
    // The program gives no item-class defaults nor group names to its
    // reports: the plain key column and empty names.
    std::optional<std::pair<int, int>> ItemClassDefaults() override { return std::nullopt; }
    QString CountryName(const QString&) override { return {}; }
    QString CnUnit(const QString&) override { return {}; }

private:
    // Dereferences the main data pointer without a test of its own. runLAruanne throws before it
    // creates or hands out the host when there is no main data, and a call from any other place
    // needs the same check first.
    const zq::ledger::TdmZQMainData& dm() const { return *m_main.m_services.mainData; }
    TfmMainLadu& m_main;
};

void TfmMainLadu::addAruandedCommands(QMenu* aruanded) {
    addCommand(aruanded, _("Lao aruanded"), "Laoaruanded1", &TfmMainLadu::Laoaruanded1Click);
    addCommand(aruanded, _("Kassa aruanded"), "Kassaaruanded1", &TfmMainLadu::Kassaaruanded1Click);
}

void TfmMainLadu::addLaoFixAruCommands(QMenu* aruanded) {
    using shell::TAruandedCommands;
    // The command object is dereferenced while the menu is built, so m_aruanded must exist before
    // this method runs. The same holds for addKassastPuuduCommand.
    shell::addMenuCommand(aruanded, _("Artiklite laojääk alla min.koguse"), "mnuArtMinKogusAru", this,
                          *m_aruanded, &TAruandedCommands::mnuArtMinKogusAruClick);
    shell::addMenuCommand(aruanded, _("Pakendiliikide kogused perioodil"), "mnuPakKogusAru", this,
                          *m_aruanded, &TAruandedCommands::mnuPakKogusAruClick);
    shell::addMenuCommand(aruanded, _("Müügiarvete koond (üldkulud)"), "mnuYldKuludeAruanne", this,
                          *m_aruanded, &TAruandedCommands::mnuYldKuludeAruanneClick);
    shell::addMenuCommand(aruanded, _("Tänaste müükide pakkeleht"), "mnuMyygiPakkeLehed", this, *m_aruanded,
                          &TAruandedCommands::mnuMyygiPakkeLehedClick);
}

void TfmMainLadu::addKassastPuuduCommand(QMenu* menu) {
    shell::addMenuCommand(menu, _("Hinnakirjadest puuduvad artiklid"), "mnuArtKassastPuudu", this,
                          *m_aruanded, &shell::TAruandedCommands::mnuArtKassastPuuduClick);
}

// The menu route has no parameter list and passes null, and the bool result is dropped here.
// Callers with parameters use RunLaoAruanne directly.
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

// Both families share this path: the open company is checked, the context is filled from the main
// data module, and RunLAruanne does the run. The type argument is the one difference between the
// two callers.
bool TfmMainLadu::runLAruanne(zq::reports::AruTyyp type, const QStringList* params) {
    zq::ledger::TdmZQMainData* dm = m_services.mainData;
    // The tests run left to right, so isFirmaOpen is not called on a null pointer. Everything
    // below, the host's dm() included, relies on this check.
    if (!m_windowServices || !dm || !dm->isFirmaOpen())
        throw zq::util::EZQError(_("Firma pole avatud: aruannet ei saa käivitada"));
    zq::reports::TLAruRunContext c;
    c.services = m_windowServices;
    // Both databases go in as addresses of objects that the main data module hands out, so the
    // context must not be used after that module is gone.
    c.central = &dm->GetKeskbaas();
    c.company = &dm->GetFirmaBaas();
    c.paramSetUser = {dm->GetFirKood(), QString(), dm->IsAdmin()};
    c.owner = this;
    c.dateSeparators = dm->Preferences().DateSeparators();
    c.unattended = IsCommandMode;
    // Created once and reused. Without the test each run would add another child object to the
    // main window, and these would pile up until it closes.
    if (!m_aruHost)
        m_aruHost = new MainLaduAruHost(*this);
    c.host = m_aruHost;
    return zq::reports::RunLAruanne(c, type, params);
}

} // namespace zq::warehouse
