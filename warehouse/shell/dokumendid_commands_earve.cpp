// "Dokumendid" › "E-arvete vastuvõtmine": the received e-invoices window
// with its import module, made for the open company at the first use, and
// the acceptance of one received e-invoice into a stock document.
#include "core/util/translation.h"
#include "core/util/user_dialogs.h"
#include "ledger/maindata/zqmaindata.h"
#include "posting/docdesc/dokdescsets.h"
#include "posting/echannels/dmearveldajabase.h"
#include "posting/einvoice_imp/dmearveimp.h"
#include "posting/einvoice_imp/earveimp_lookups.h"
#include "posting/einvoice_imp_ui/earveimplistdata.h"
#include "ui/attachments/attd_desktop.h"
#include "ui/framework/window_services.h"
#include "warehouse/earve_laodok_ui/fmearveimplistladu.h"
#include "warehouse/maindata/otsijaladu.h"
#include "warehouse/shell/dokumendid_commands.h"
#include "warehouse/shell/main_ladu_window.h"
#include "warehouse/stockdocs/dmldokdesktop.h"

#include <QMenu>

namespace zq::warehouse::shell {

using zq::util::_;

// The import's side of the warehouse program: its channels; it posts no
// journal entries.
class LaduEArveImpProgram final : public zq::einvoice_imp::TEArveImpProgram {
public:
    explicit LaduEArveImpProgram(zq::echannels::TdmEArveldajaBase* channels)
        : m_channels(channels) {}
    zq::echannels::TdmEArveldajaBase* channelRegistry() override { return m_channels; }
    std::unique_ptr<zq::posting::TdmKanneDesktop> newJournalDesktop() override { return nullptr; }

private:
    zq::echannels::TdmEArveldajaBase* m_channels;
};

// The import module of the open company (`dmEArveImp`) with the program's
// side of it and its seller look-ups, and the register list that outlives
// its window.
struct MainLaduEArveImp {
    MainLaduEArveImp(zq::maindata::TdmMainData& dm, zq::einvoice_imp::TEArveImpServices services,
                     zq::echannels::TdmEArveldajaBase* channels, zq::ui::KindLookup* lookup)
        : program(channels)
        , sellerLookups(zq::einvoice_imp::MakeSellerLookups(lookup))
        , imp(dm, std::move(services).withSides(&program, sellerLookups.get()))
        , list(imp) {}
    LaduEArveImpProgram program;
    std::unique_ptr<zq::einvoice_imp::TEArveSellerLookups> sellerLookups;
    zq::einvoice_imp::TdmEArveImp imp;
    zq::einvoice_imp::TEArveImpListData list;
};

void TDokumendidCommands::addEArveImportCommand(QMenu* dokumendid) {
    addMenuCommand(dokumendid, _("E-arvete vastuvõtmine"), "mnuEArveImport", m_main.dialogOwner(), *this,
                   &TDokumendidCommands::mnuEArveImportClick);
}

void TDokumendidCommands::mnuEArveImportClick() {
    zq::ledger::TdmZQMainData* dm = m_main.mainData();
    zq::ui::TWindowServices* windowServices = m_main.windowServices();
    if (!windowServices || !dm || !dm->isFirmaOpen() || !m_main.ladu())
        return;
    if (!m_eArveImpList) {
        zq::util::TMyHourGlassSQL hourGlass;
        if (!m_eArveImp) {
            zq::einvoice_imp::TEArveImpServices s;
            s.partners = windowServices->dmPartnerData;
            m_eArveImp = std::make_shared<MainLaduEArveImp>(
                *dm, std::move(s), dynamic_cast<zq::echannels::TdmEArveldajaBase*>(m_main.eInvoiceChannels()),
                windowServices->dmOtsija);
        }
        // What the window asks of the main window; it goes with the window.
        class Host final : public QObject, public zq::warehouse::TEArveImpListLaduHost {
        public:
            explicit Host(TMainLaduWindow& main)
                : m_main(main) {}
            bool OpenFile(const QString& path) override {
                return zq::ui::TAttdDesktopOpener::Instance().OpenFile(path);
            }
            std::unique_ptr<zq::stockdocs::TdmLDokDesktop> NewEngine() override {
                return newLDokEngine(m_main);
            }
            zq::ui::TfmMDIBaas*
            NewLDokWindow(std::unique_ptr<zq::stockdocs::TdmLDokDesktop> engine) override {
                return showNewLDokWindow(m_main, std::move(engine));
            }
            int HeadIdOf(QObject* window) override {
                return m_main.ldokHeadIdOf(qobject_cast<QWidget*>(window));
            }
            void OpenLDok(int headId) override { m_main.openLDok(headId, 0); }
            // The entry opens in the finance program for the same company.
            void OpenKanneInFinance(int kandeNr) override { m_main.openKanneInFinance(kandeNr); }

        private:
            TMainLaduWindow& m_main;
        };
        auto* host = new Host(m_main);
        auto* list =
            new zq::warehouse::TfmEArveImpListLadu(*windowServices, m_eArveImp->list, *host, *m_main.ladu());
        host->setParent(list);
        list->AfterConstruction();
        m_eArveImpList = list;
    }
    m_main.showMDIChild(m_eArveImpList);
}

void TDokumendidCommands::AcceptEArve(int eArveImpId, bool openFiles) {
    mnuEArveImportClick();
    auto* list = qobject_cast<zq::warehouse::TfmEArveImpListLadu*>(m_eArveImpList.data());
    if (!list)
        return;
    // The invoice may lie outside the window's dates or channel.
    list->ClearFilters(true);
    zq::db::DataSet* rows = list->MasterDataSet();
    if (!rows || !rows->locate(QStringLiteral("E_ARVE_IMP_ID"), eArveImpId))
        throw zq::util::EZQError(_("E-arvet ei leitud vastuvõetud e-arvete hulgast"));
    list->OpenDocument(true);
    if (openFiles)
        list->OpenAttachment();
}

void TDokumendidCommands::releaseEArveImp() {
    delete m_eArveImpList.data();
    m_eArveImp.reset();
}

} // namespace zq::warehouse::shell
