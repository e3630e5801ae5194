#include "warehouse/shell/varuna_ldok_windows.h"

#include "core/db/querydataset.h"
#include "core/util/error.h"
#include "core/util/translation.h"
#include "core/util/user_dialogs.h"
#include "ledger/ladumaindata/ladumaindata.h"
#include "ledger/maindata/zqmaindata.h"
#include "registers/fmldoksaldoarvutlist.h"
#include "registers/fmotsihaigeddok.h"
#include "shell/common/eelistused_seaded.h"
#include "ui/framework/fmlihtvalikulist.h"
#include "ui/framework/window_services.h"
#include "warehouse/cardterminal_ui/ladukaarditerminal.h"
#include "warehouse/cardterminal_ui/ldokkaardimaksja.h"
#include "warehouse/shell/fmmainladu.h"
#include "warehouse/stockdocs/dmldokdesktop.h"
#include "warehouse/stockdocs/dokdescsets.h"
#include "warehouse/stockdocs_ui/fmldokmdi.h"
#include "warehouse/stockdocs_ui/ldokvalik.h"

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

class TVarunaLDokWindows::Host final : public zq::stockdocs::TLDokWindowHost {
public:
    explicit Host(TVarunaLDokWindows& windows)
        : m_windows(windows) {}
    TfmLDokMDI* OpenLDok(int headId) override {
        return qobject_cast<TfmLDokMDI*>(m_windows.m_main.OpenLDok(headId));
    }
    int PickLDok() override { return m_windows.PickLDok(); }
    bool InsertRetsept(zq::stockdocs::TdmLDokDesktop& engine, const QString& artId, bool tootmine,
                       double kogus) override {
        return m_windows.m_main.InsertRetsept(engine, artId, tootmine, kogus);
    }
    bool StartArtPrnJob(int headId, const QString& title, zq::db::DataSet& rows) override {
        m_windows.m_main.StartArtPrnJob(headId, title, rows);
        return true;
    }

private:
    TVarunaLDokWindows& m_windows;
};

TVarunaLDokWindows::TVarunaLDokWindows(zq::ui::TWindowServices& services,
                                       zq::ledger::TdmZQMainData& dmZQMainData,
                                       zq::lookup::TdmOtsija& dmOtsija, TfmMainLadu& mainWindow)
    : m_services(services)
    , m_dmZQMainData(dmZQMainData)
    , m_dmOtsija(dmOtsija)
    , m_main(mainWindow)
    , m_host(std::make_unique<Host>(*this)) {}

TVarunaLDokWindows::~TVarunaLDokWindows() = default;

zq::stockdocs::TLDokWindowServices& TVarunaLDokWindows::servicesForCompany() {
    zq::stockdocs::TDokDescSets* sets = m_main.DokTypes();
    if (!sets)
        throw zq::util::EZQError(zq::util::_("Firma pole avatud: laodokumenti ei saa avada"));
    if (!m_windowServices || m_madeFor != sets) {
        m_windowServices.reset(
            new zq::stockdocs::TLDokWindowServices{m_services, m_dmZQMainData, m_dmOtsija, *sets});
        m_windowServices->dmLaduMainData = m_services.dmLaduMainData;
        m_windowServices->eInvoiceChannels = m_eInvoiceChannels;
        m_windowServices->host = m_host.get();
        m_windowServices->printGate = &m_printGate;
        m_windowServices->kaaluSeaded = m_kaaluSeaded;
        m_madeFor = sets;
    }
    return *m_windowServices;
}

QWidget* TVarunaLDokWindows::CreateLDokWindow(std::unique_ptr<zq::stockdocs::TdmLDokDesktop> engine,
                                              zq::stockdocs::LDokFullDesc& desc) {
    auto* window = new TfmLDokMDI(servicesForCompany(), nullptr,
                                  std::shared_ptr<zq::stockdocs::TdmLDokDesktop>(std::move(engine)), desc);
    if (m_kaardiTerminal && m_kaardiTerminal->IsKaardiTerminalOlemas() && m_services.dmLaduMainData) {
        const zq::warehouse::TdmLaduMainData* ladu = m_services.dmLaduMainData;
        zq::cardterminal::installKaardiMakseButton(
            *window, m_kaardiTerminal->Terminal(),
            [ladu](int makseTId) { return ladu->GetMakseViis(makseTId); }, &m_kaardiTerminal->Printer());
    }
    return window;
}

int TVarunaLDokWindows::PickLDok() {
    using zq::util::_;
    QString text;
    if (!zq::util::getUserDialogs().inputQuery(
            {_("Laodokumendi valik"), _("Dokumendi tüüp, number või partner:")}, text))
        return 0;
    zq::stockdocs::TLDokValik valik(m_dmZQMainData.trBaasAndmed());
    zq::db::QueryDataSet& found = valik.Search(text);
    const int count = found.recordCount();
    if (count == 0) {
        zq::util::getUserDialogs().ShowMessage(zq::util::MessageKind::Information,
                                               _("Ei leia laodokumenti \"%1\"").arg(text.trimmed()),
                                               _("Laodokumendi valik"));
        return 0;
    }
    found.first();
    if (count == 1)
        return found.fieldByName(QStringLiteral("L_DOK_HEAD_ID")).asInteger();
    zq::ui::TfmLihtValikuList list(m_services, &m_main, &found, _("Laodokumendid"),
                                   QStringLiteral("L_DOK_HEAD_ID"), QStringLiteral("DOK_NR"), QString(),
                                   false, QStringLiteral("LDokValik"));
    if (list.exec() != QDialog::Accepted)
        return 0;
    return list.ResultKey.trimmed().toInt();
}

void TVarunaLDokWindows::ShowLDokSaldoArvutus(int mode) {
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
    const int id = zq::registers::FindProblemDok(m_services, &m_main, m_dmZQMainData.trBaasAndmed(), mode,
                                                 problemId, result);
    dokTyyp = result.dokTyyp;
    tehLiik = result.tehLiik;
    return id;
}

zq::stockdocs::TdmLDokDesktop* TVarunaLDokWindows::DesktopOf(QWidget* window) const {
    auto* w = qobject_cast<TfmLDokMDI*>(window);
    return w ? w->Desktop() : nullptr;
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
