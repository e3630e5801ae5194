// "Kanded" › "Impordid" › "E-arvete vastuvõtmine": the received e-invoices
// window of the finance program with its import module, made for the open
// company at the first use, and the mapping rules it opens.
#include "core/util/error.h"
#include "core/util/translation.h"
#include "core/util/user_dialogs.h"
#include "finance/desktop_ui/fmkanne.h"
#include "finance/desktop_ui/fmpaevakurss.h"
#include "finance/desktop_ui/kanne_attd_actions.h"
#include "finance/desktop_ui/kanne_windows.h"
#include "finance/shell/fmmain.h"
#include "finance/shell/main_menu_imports.h"
#include "ledger/maindata/earveimpvasted.h"
#include "ledger/maindata/zqmaindata.h"
#include "posting/desktop/dmkannedesktop.h"
#include "posting/echannels/dmearveldajabase.h"
#include "posting/einvoice_imp/dmearveimp.h"
#include "posting/einvoice_imp/earveimp_lookups.h"
#include "posting/einvoice_imp_ui/earveimplistdata.h"
#include "posting/einvoice_imp_ui/fmearveimplist.h"
#include "registers/fmearveimpvasted.h"
#include "shell/common/main_window_parts.h"
#include "ui/attachments/attd_desktop.h"
#include "ui/framework/window_services.h"
#include "ui/lookup/otsija.h"

#include <QApplication>
#include <QMdiSubWindow>

namespace zq::finance {

using zq::util::_;

// The look-up buttons of the mapping rules through the program's broker
// (outside an anonymous namespace, as the holder below keeps one).
class FinanceBrokerRuleLookup : public zq::registers::TEArveImpVastedLookup {
public:
    explicit FinanceBrokerRuleLookup(zq::ui::TWindowServices& services)
        : m_services(services) {}
    bool LookupField(zq::db::Field& field) override {
        auto* broker = dynamic_cast<zq::lookup::TdmOtsija*>(m_services.dmOtsija);
        return broker && broker->LookupForField(&field, QString(), true, nullptr);
    }

private:
    zq::ui::TWindowServices& m_services;
};

// The import's side of the program: its channels, and the journal desktops of
// a run on the open company, whose entries shown go into the program's entry
// windows.
class FinanceEArveImpProgram final : public zq::einvoice_imp::TEArveImpProgram {
public:
    FinanceEArveImpProgram(TfmMain& main, zq::ledger::TdmZQMainData& dm,
                           zq::echannels::TdmEArveldajaBase* channels)
        : m_main(main)
        , m_dm(dm)
        , m_channels(channels) {}
    zq::echannels::TdmEArveldajaBase* channelRegistry() override { return m_channels; }
    std::unique_ptr<posting::TdmKanneDesktop> newJournalDesktop() override {
        auto desktop = std::make_unique<posting::TdmKanneDesktop>(m_dm, MenuBroker(m_main), nullptr, nullptr,
                                                                  &m_main.KanneWindows().DesktopAknad());
        desktop->PaevaKurssDialog = paevaKurssDialogFactory(&m_main);
        return desktop;
    }

private:
    TfmMain& m_main;
    zq::ledger::TdmZQMainData& m_dm;
    zq::echannels::TdmEArveldajaBase* m_channels;
};

// The open company's import module (`dmEArveImp`) with the program's side of
// it and its seller look-ups, the register list that outlives its window, and
// the mapping rules' module.
struct FinanceEArveImp {
    FinanceEArveImp(TfmMain& main, zq::ledger::TdmZQMainData& dm,
                    zq::einvoice_imp::TEArveImpServices services, zq::echannels::TdmEArveldajaBase* channels,
                    zq::ui::TWindowServices& windows)
        : program(main, dm, channels)
        , sellerLookups(zq::einvoice_imp::MakeSellerLookups(windows.dmOtsija))
        , imp(dm, std::move(services).withSides(&program, sellerLookups.get()))
        , list(imp)
        , vasted(dm.GetFirmaBaas())
        , lookup(windows) {}
    FinanceEArveImpProgram program;
    std::unique_ptr<zq::einvoice_imp::TEArveSellerLookups> sellerLookups;
    zq::einvoice_imp::TdmEArveImp imp;
    zq::einvoice_imp::TEArveImpListData list;
    zq::ledger::TdmEArveImpVasted vasted;
    FinanceBrokerRuleLookup lookup;
    QPointer<zq::registers::TfmEArveImpVasted> vastedWindow;
};

void TfmMain::setEInvoiceChannels(zq::einvoice::EInvoiceChannels* channels) {
    if (channels != m_eInvoiceChannels)
        releaseEArveImp();
    m_eInvoiceChannels = channels;
}

void TfmMain::showMdiChild(QWidget* form) {
    zq::shell::showMdiChild(*m_clientArea, form, zq::shell::ShownMdiChild::AsLeft);
}

FinanceEArveImp* TfmMain::ensureEArveImp() {
    zq::ledger::TdmZQMainData* dm = m_services.mainData;
    zq::ui::TWindowServices* windows = m_services.windows;
    if (!windows || !dm || !dm->isFirmaOpen() || Lugeja == 1)
        return nullptr;
    if (!m_eArveImp) {
        zq::einvoice_imp::TEArveImpServices s;
        s.financeProgram = true;
        s.partners = windows->dmPartnerData;
        s.otsija = &MenuBroker(*this);
        m_eArveImp = std::make_shared<FinanceEArveImp>(
            *this, *dm, std::move(s), dynamic_cast<zq::echannels::TdmEArveldajaBase*>(m_eInvoiceChannels),
            *windows);
    }
    return m_eArveImp.get();
}

void TfmMain::KonteeriEArve(int eArveImpId) {
    FinanceEArveImp* imp = ensureEArveImp();
    if (!imp)
        throw zq::util::EZQError(_("E-arveid saab konteerida ainult avatud firmas ja mitte lugeja õigustes"));
    zq::util::TMyHourGlassSQL hourGlass;
    imp->imp.KonteeriEArve(imp->list.quEArveImpList(), eArveImpId, this);
}

void TfmMain::mnuEArveteImportClick() {
    zq::ui::TWindowServices* windows = m_services.windows;
    if (!m_eArveImpList) {
        zq::util::TMyHourGlassSQL hourGlass;
        if (!ensureEArveImp())
            return;
        // What the window asks of the main window; it goes with the window.
        class Host final : public QObject, public zq::einvoice_imp::TEArveImpListHost {
        public:
            explicit Host(TfmMain& main)
                : m_main(main) {}
            bool OpenFile(const QString& path) override {
                return zq::ui::TAttdDesktopOpener::Instance().OpenFile(path);
            }
            void ShowKanne(int headId) override { m_main.ShowKanne(headId, 0); }
            void ShowImportRules() override { m_main.showEArveImpVasted(); }
            QWidget* EntryWindowOf(posting::TdmKanneDesktop& desktop) override {
                // In the client area, or on its own when the user keeps entries so.
                QList<TfmKanne*> found = m_main.findChildren<TfmKanne*>();
                for (QWidget* top : QApplication::topLevelWidgets())
                    if (auto* w = qobject_cast<TfmKanne*>(top))
                        found << w;
                for (TfmKanne* w : found)
                    if (w->Kanne() == &desktop)
                        return w;
                return nullptr;
            }

        private:
            TfmMain& m_main;
        };
        auto* host = new Host(*this);
        auto* list = new zq::einvoice_imp::TfmEArveImpList(*windows, m_eArveImp->list, *host, nullptr);
        host->setParent(list);
        list->AfterConstruction();
        m_eArveImpList = list;
    }
    showMdiChild(m_eArveImpList);
}

void TfmMain::showEArveImpVasted() {
    if (!m_eArveImp || !m_services.windows)
        return;
    FinanceEArveImp& imp = *m_eArveImp;
    zq::ui::TWindowServices& windows = *m_services.windows;
    zq::registers::showEArveImpVasted(imp.vastedWindow, [this, &imp, &windows] {
        auto* w = new zq::registers::TfmEArveImpVasted(windows, imp.vasted, &imp.lookup);
        w->AfterConstruction();
        showMdiChild(w);
        return w;
    });
}

void TfmMain::releaseEArveImp() {
    // A child window goes with its frame in the client area.
    auto drop = [](QWidget* w) {
        if (auto* frame = w ? qobject_cast<QMdiSubWindow*>(w->parentWidget()) : nullptr)
            delete frame;
        else
            delete w;
    };
    if (m_eArveImp)
        drop(m_eArveImp->vastedWindow.data());
    drop(m_eArveImpList.data());
    m_eArveImp.reset();
}

} // namespace zq::finance
