/*
 * Builds the stock-document windows and connects them both ways: the main window reaches them
 * through plain widget pointers, and they reach the program's commands through a nested host
 * object. A new window first needs the service bundle of the open company, which is kept and
 * shared until the company's document types change. The window then takes over its engine and,
 * when a card terminal is present, gets the payment buttons. Calls on an existing window start
 * with a checked cast, so widgets of another kind are passed over.
 */
#include "warehouse/shell/varuna_ldok_windows.h"

#include "core/db/querydataset.h"
#include "core/util/error.h"
#include "core/util/translation.h"
#include "core/util/user_dialogs.h"
#include "ledger/ladumaindata/ladumaindata.h"
#include "ledger/maindata/zqmaindata.h"
#include "posting/docdesc/dokdescsets.h"
#include "registers/fmldoksaldoarvutlist.h"
#include "registers/fmotsihaigeddok.h"
#include "shell/common/eelistused_seaded.h"
#include "shell/common/role_settings.h"
#include "ui/framework/fmlihtvalikulist.h"
#include "ui/framework/window_services.h"
#include "warehouse/cardterminal_ui/ladukaarditerminal.h"
#include "warehouse/cardterminal_ui/ldokkaardimaksja.h"
#include "warehouse/shell/fmmainladu.h"
#include "warehouse/shell/kassadokument_commands.h"
#include "warehouse/shell/labels_commands.h"
#include "warehouse/shell/laodokument_commands.h"
#include "warehouse/shell/main_ladu_window.h"
#include "warehouse/shell/retsept_commands.h"
#include "warehouse/stockdocs/dmldokdesktop.h"
#include "warehouse/stockdocs_ui/fmldokmdi.h"

namespace zq::warehouse {

using zq::stockdocs::TfmLDokMDI;

zq::scale::TAutoScaleSettings kaaluSeaded(const zq::shell::TEelistusedSeaded& seaded) {
    zq::scale::TAutoScaleSettings s;
    s.kasutusel = seaded.IsKaalKasutusel();
    s.scaleType = seaded.Value(QStringLiteral("ScaleType"));
    s.scalePort = seaded.Value(QStringLiteral("ScalePort"));
    s.scaleTimeout = zq::scale::TAutoScaleSettings::timeoutFrom(seaded.Value(QStringLiteral("ScaleTimeout")));
    return s;
}

// The settings are built afresh at each call and returned by value, so a changed preference counts
// from the next call on. Without a preferences window the result is a default-made settings
// object.
zq::scale::TAutoScaleSettings TVarunaLDokWindows::KaaluSeaded() const {
    const zq::shell::TfmEelistused* preferences = m_hosts.main.preferences();
    return preferences ? kaaluSeaded(preferences->Seaded()) : zq::scale::TAutoScaleSettings{};
}

// Being nested, the host may use the private parts of its maker, and it keeps only a reference to
// it. Most calls are handed straight to the command objects.
class TVarunaLDokWindows::Host final : public zq::stockdocs::TLDokWindowHost {
public:
    explicit Host(TVarunaLDokWindows& windows)
        : m_windows(windows) {}
    // The command object returns a general window pointer; the cast gives null when no document
    // window came back, so callers have to test the result.
    TfmLDokMDI* OpenLDok(int headId) override { return qobject_cast<TfmLDokMDI*>(ldok().OpenLDok(headId)); }
    int PickLDok() override { return m_windows.PickLDok(); }
    bool InsertRetsept(zq::stockdocs::TdmLDokDesktop& engine, const QString& artId, bool tootmine,
                       double kogus) override {
        return m_windows.m_hosts.retsept.InsertRetsept(engine, artId, tootmine, kogus);
    }
    void BuildDokTypeMenu(QMenu& menu, int dokKlass, const QString& baseKood, int baseKlass, int baseTellOpt,
                          bool reverse, const std::function<void(int)>& make) override {
        ldok().BuildDokTypeMenu(menu, dokKlass, baseKood, baseKlass, baseTellOpt, reverse, make);
    }
    void NewLDok(int typeIndex, TfmLDokMDI* base, bool counter, bool copy, bool processStep,
                 const QString& telSeisNimi, int partId, int partKohtId) override {
        ldok().NewLDok(typeIndex, base, counter, copy, processStep, telSeisNimi, partId, partKohtId);
    }
    // The base is an engine here and not a window, so its baseTellOpt has to come from the caller.
    void NewLDokFrom(int typeIndex, zq::stockdocs::TdmLDokDesktop& base, int baseTellOpt, bool counter,
                     const QString& telSeisNimi) override {
        ldok().NewLDokFrom(typeIndex, &base, baseTellOpt, counter, false, true, telSeisNimi, 0, 0);
    }
    void NewRDokFromDok(int typeIndex, TfmLDokMDI* base, bool counter) override {
        m_windows.m_hosts.kassadokumendid.NewRDok(typeIndex, base, counter);
    }
    void OpenRDok(int headId) override { m_windows.m_hosts.kassadokumendid.OpenRDok(headId); }
    TfmLDokMDI* OpenLDokVersion(int headId, int versioon) override {
        return qobject_cast<TfmLDokMDI*>(ldok().OpenLDok(headId, versioon));
    }
    // The key kind says that readId is to be matched as a ReadId; another kind would look for the
    // row by a different number.
    TfmLDokMDI* OpenLDokAtRow(int headId, int readId) override {
        return qobject_cast<TfmLDokMDI*>(
            ldok().OpenLDokAtRow(headId, readId, shell::TLaodokumentCommands::LDokRowKey::ReadId));
    }
    void ShowArtLaojaagid(const QString& artId, zq::db::Transaction& tr, int laduId) override {
        ldok().ShowArtLaojaagid(artId, tr, laduId);
    }
    // True says only that the job was handed over, since no outcome is taken from the label
    // commands.
    bool StartArtPrnJob(int headId, const QString& title, zq::db::DataSet& rows) override {
        m_windows.m_hosts.labels.StartArtPrnJob(headId, title, rows);
        return true;
    }

private:
    shell::TLaodokumentCommands& ldok() { return m_windows.m_hosts.laodokumendid; }

    TVarunaLDokWindows& m_windows;
};

// The values fill the struct by position, so their order must stay that of its members.
TLDokWindowsHosts ldokWindowsHosts(TfmMainLadu& main) {
    return {main.WindowPort(), main.LaodokumentCommands(), main.KassadokumentCommands(),
            main.RetseptCommands(), main.LabelCommands()};
}

TVarunaLDokWindows::TVarunaLDokWindows(zq::ui::TWindowServices& services,
                                       zq::ledger::TdmZQMainData& dmZQMainData,
                                       zq::lookup::TdmOtsija& dmOtsija,
                                       ledger::doklog::TdmDokKirjad& dokKirjad,
                                       const TLDokWindowsHosts& hosts)
    : m_services(services)
    , m_dmZQMainData(dmZQMainData)
    , m_dmOtsija(dmOtsija)
    , m_dokKirjad(dokKirjad)
    , m_hosts(hosts)
    , m_host(std::make_unique<Host>(*this)) {}

// Defined here because Host and the service bundle are only forward declared in the header, and
// unique_ptr needs the complete types to delete them.
TVarunaLDokWindows::~TVarunaLDokWindows() = default;

// The address of the document types serves as the cache key: the same address returns the same
// bundle, another one replaces it. A reference from an earlier call is therefore valid only until
// the types change. The channel registry is copied in when the bundle is made, so it has to be set
// before the first window.
zq::stockdocs::TLDokWindowServices& TVarunaLDokWindows::servicesForCompany() {
    zq::posting::TDokDescSets* sets = m_hosts.main.dokTypes();
    if (!sets)
        throw zq::util::EZQError(zq::util::_("Firma pole avatud: laodokumenti ei saa avada"));
    if (!m_windowServices || m_madeFor != sets) {
        m_windowServices.reset(
            new zq::stockdocs::TLDokWindowServices{m_services, m_dmZQMainData, m_dmOtsija, *sets});
        m_windowServices->dmLaduMainData = m_services.dmLaduMainData;
        m_windowServices->dmDokKirjad = &m_dokKirjad;
        m_windowServices->eInvoiceChannels = m_eInvoiceChannels;
        m_windowServices->telema = m_hosts.main.telemaBinding();
        m_windowServices->host = m_host.get();
        m_windowServices->printGate = &m_printGate;
        m_windowServices->adminRoleName =
            zq::shell::readRoleSettings(m_dmZQMainData.GetMainIniFileName()).adminRole;
        // The scale interface is inherited privately, so this conversion is possible only inside
        // the class.
        m_windowServices->kaal = this;
        // Recorded last: if a step above throws, the next call builds the bundle again and doesn't
        // return a half-filled one.
        m_madeFor = sets;
    }
    return *m_windowServices;
}

QWidget* TVarunaLDokWindows::CreateLDokWindow(std::unique_ptr<zq::stockdocs::TdmLDokDesktop> engine,
                                              zq::posting::LDokFullDesc& desc) {
    auto* window = new TfmLDokMDI(servicesForCompany(), nullptr,
                                  std::shared_ptr<zq::stockdocs::TdmLDokDesktop>(std::move(engine)), desc);
    // Checked once per window, at its making: a terminal switched on later adds no buttons to
    // windows already open. The warehouse data module is needed too, because the buttons look up
    // payment methods in it.
    if (m_kaardiTerminal && m_kaardiTerminal->IsKaardiTerminalOlemas() && m_services.dmLaduMainData) {
        // The lambda below copies this pointer, so the data module must outlive the lambda.
        const zq::ledger::TdmLaduMainData* ladu = m_services.dmLaduMainData;
        zq::cardterminal::installKaardiMakseButton(
            *window, m_kaardiTerminal->Terminal(),
            [ladu](int makseTId) { return ladu->GetMakseViis(makseTId); }, &m_kaardiTerminal->Printer());
    }
    return window;
}

int TVarunaLDokWindows::PickLDok() {
    const std::optional<shell::TLaodokumentCommands::TChosenLDok> chosen =
        m_hosts.laodokumendid.ChooseLDok(false);
    return chosen ? chosen->headId : 0;
}

void TVarunaLDokWindows::ShowLDokSaldoArvutus(int mode) {
    // Local references let the lambda capture the services and the data module themselves and not
    // this object.
    zq::ui::TWindowServices& services = m_services;
    zq::ledger::TdmZQMainData& dm = m_dmZQMainData;
    zq::ui::ShowListTransForm(
        [&services, &dm, mode](QWidget* owner) -> zq::ui::TfmListTransBaas* {
            return new zq::registers::TfmLDokSaldoArvutList(services, dm, owner, &dm.trBaasAndmed(), true,
                                                            mode);
        },
        &dm.trBaasAndmed(), true, nullptr, true, true, mode);
}

int TVarunaLDokWindows::FindProblemDok(int problemId, int mode, QString& dokTyyp, QString& tehLiik) {
    zq::registers::THaigeDokResult result;
    const int id = zq::registers::FindProblemDok(m_services, m_hosts.main.dialogOwner(),
                                                 m_dmZQMainData.trBaasAndmed(), mode, problemId, result);
    // Both texts are overwritten whatever id comes back, so a caller must not count on their
    // earlier content.
    dokTyyp = result.dokTyyp;
    tehLiik = result.tehLiik;
    return id;
}

// A null widget or one of another kind gives null.
zq::stockdocs::TdmLDokDesktop* TVarunaLDokWindows::DesktopOf(QWidget* window) const {
    auto* w = qobject_cast<TfmLDokMDI*>(window);
    return w ? w->Desktop() : nullptr;
}

// 0 also stands for a widget that is no stock-document window.
int TVarunaLDokWindows::TellOptOf(QWidget* window) const {
    auto* w = qobject_cast<TfmLDokMDI*>(window);
    return w ? w->FormDesc().tellOpt : 0;
}

void TVarunaLDokWindows::UpdateControls(QWidget* window) {
    if (auto* w = qobject_cast<TfmLDokMDI*>(window))
        w->UpdateControls();
}

void TVarunaLDokWindows::ShowCurrentRow(QWidget* window) {
    if (auto* w = qobject_cast<TfmLDokMDI*>(window))
        w->ShowCurrentRow();
}

} // namespace zq::warehouse
