// The cash documents of the main window: the "Uus" menu by the company's
// cash types, new documents, opening a version by its id (the window that
// shows it already, or a new one) and the one cash-document search.
#include "core/db/querydataset.h"
#include "core/util/error.h"
#include "core/util/translation.h"
#include "core/util/user_dialogs.h"
#include "ledger/maindata/zqmaindata.h"
#include "posting/docdesc/dokdescsets.h"
#include "shell/common/main_client_area.h"
#include "ui/framework/print_or_preview.h"
#include "ui/framework/slot_guard.h"
#include "ui/report/printing.h"
#include "warehouse/maindata/otsijaladu.h"
#include "warehouse/sales/dmrdokdesktop.h"
#include "warehouse/sales/rdokderive.h"
#include "warehouse/sales/rdoksearch.h"
#include "warehouse/sales_ui/fmotsirdoklist.h"
#include "warehouse/sales_ui/fmrdokmdi.h"
#include "warehouse/shell/doc_type_menu.h"
#include "warehouse/shell/fmmainladu.h"
#include "warehouse/shell/ldok_window_opener.h"
#include "warehouse/stockdocs/dmldokdesktop.h"

#include <QMdiSubWindow>
#include <QMenu>

#include <optional>

using namespace zq::util;
using zq::sales::TfmOtsiRDokList;
using zq::sales::TfmRDokMDI;
using zq::stockdocs::RDokFullDesc;

namespace zq::warehouse {

// What the cash-document windows and the cash-document search ask of the
// main window.
class MainLaduRDokHost final : public QObject,
                               public zq::sales::TRDokWindowHost,
                               public zq::sales::TOtsiRDokHost {
public:
    // A child of the main window, made once and kept when releaseRDok drops the services. The
    // address of printGate handed to the services therefore stays valid.
    explicit MainLaduRDokHost(TfmMainLadu& main)
        : QObject(&main)
        , m_main(main) {}

    void OpenRDok(int id) override { m_main.OpenRDok(id); }
    void OpenLDok(int id) override { m_main.OpenLDok(id); }
    void PrintCopy(zq::report::Report& report) override { zq::report::PrintReport(report); }
    QWidget* OpenRDokWindow(int id, int versioon, const QString& tehLiik, const QString& dokTyyp) override {
        return m_main.OpenRDokWindow(id, versioon, tehLiik, dokTyyp);
    }
    // The list reads its preference itself.
    std::optional<bool> KeepSearches() override { return std::nullopt; }

    // Without a printer a print offers the preview, as every print of the
    // program does.
    zq::ui::TPrintOrPreviewGate printGate;

private:
    TfmMainLadu& m_main;
};

void TfmMainLadu::releaseRDok() {
    // The search list uses both service objects and goes first; the services of the search were
    // made from the window services and go before them.
    if (m_rdokSearch)
        delete m_rdokSearch.data();
    m_otsiRDokServices.reset();
    m_rdokServices.reset();
}

zq::sales::TRDokWindowServices& TfmMainLadu::rdokServices() {
    // Checked at every call, so callers may use m_dokTypes afterwards without a test. It throws
    // and does not return null.
    if (!m_windowServices || !m_services.mainData || !m_otsija || !m_dokTypes)
        throw EZQError(_("Firma pole avatud: kassadokumenti ei saa avada"));
    if (!m_rdokServices) {
        m_rdokServices.reset(
            new zq::sales::TRDokWindowServices{*m_windowServices, *m_services.mainData, *m_otsija});
        if (!m_rdokHost)
            m_rdokHost = new MainLaduRDokHost(*this);
        m_rdokServices->host = m_rdokHost;
        m_rdokServices->printGate = &m_rdokHost->printGate;
    }
    return *m_rdokServices;
}

void TfmMainLadu::buildRDokTypeMenu() {
    if (!m_newRDokMenu || !m_dokTypes)
        return;
    // The number handed to NewRDok is a position in cashSet(), so the menu has to be filled again
    // whenever the set of types changes.
    fillDocTypeMenu(*m_newRDokMenu, m_dokTypes->cashSet(), this, [this](int i) { NewRDok(i); });
}

void TfmMainLadu::NewRDok(int typeIndex, QWidget* baseWindow, bool counter) {
    // Has to come before the next line, since it is what makes sure that m_dokTypes exists.
    zq::sales::TRDokWindowServices& services = rdokServices();
    RDokFullDesc& desc = m_dokTypes->cashSet().at(typeIndex);
    zq::stockdocs::TdmLDokDesktop* base =
        baseWindow && m_ldokOpener ? m_ldokOpener->DesktopOf(baseWindow) : nullptr;
    // Without a base window, or with one that has no stock-document engine, an empty document is
    // made. A null from NewDocument means that there is nothing to show.
    if (!base) {
        if (TfmRDokMDI* window = TfmRDokMDI::NewDocument(services, desc))
            ShowMDIChild(window);
        return;
    }
    TMyHourGlass cursor;
    desc.screenForm();
    auto engine = std::make_shared<zq::sales::TdmRDokDesktop>(services.dmZQMainData, services.dmOtsija);
    engine->SelectTehLiik(desc);
    // The new document takes over the DOK_PEREKOND_ID of the base document, which ties the two
    // together; a null field is passed on as 0.
    const int id = engine->CreateDok(base->quLDokHead().value(QStringLiteral("DOK_PEREKOND_ID")).toInt());
    // Thrown outside the try block, because no document exists yet that would have to be
    // cancelled.
    if (id <= 0)
        throw EZQError(_("Uut dokumenti ei saanud luua"));
    TfmRDokMDI* window = nullptr;
    try {
        // The document is filled from the base before its window is made, so the window starts
        // with the derived data. Showing it is inside the try as well: a failure there also takes
        // the document back.
        zq::sales::DeriveRDok(*engine, desc.form.get(), *base, counter);
        window = new TfmRDokMDI(services, nullptr, engine, desc);
        window->UpdateButtons();
        ShowMDIChild(window);
    } catch (...) {
        // No half document: the new cash document goes, and its window.
        try {
            engine->CancelEdit();
        } catch (const std::exception&) {
            // The first failure is the one the user is told.
        }
        if (window) {
            // The failure may come before the window exists, before it has a frame or after. If
            // ShowMDIChild already framed it, the frame is deleted and takes the window along;
            // otherwise the window itself goes.
            QWidget* frame = window->parentWidget();
            delete (qobject_cast<QMdiSubWindow*>(frame) ? frame : static_cast<QWidget*>(window));
        }
        throw;
    }
}

// Version 0 matches any version. With version 3 of document 12 open, a search for 12 and 0 finds
// it, one for 12 and 2 does not.
QWidget* TfmMainLadu::FindRDokWindow(int headId, int versioon, bool bringToFront) {
    for (QMdiSubWindow* sub : m_clientArea->subWindowList()) {
        // Frames holding other kinds of windows give null here and are passed over.
        auto* window = qobject_cast<TfmRDokMDI*>(sub->widget());
        if (!window || window->GetDokId() != headId)
            continue;
        if (versioon != 0 && window->GetVersioon() != versioon)
            continue;
        if (bringToFront) {
            if (sub->isMinimized())
                sub->showNormal();
            sub->show();
            m_clientArea->setActiveSubWindow(sub);
        }
        return window;
    }
    return nullptr;
}

QWidget* TfmMainLadu::CreateRDokWindowFor(int headId, int versioon, const QString& dokTyypKood,
                                          const QString& tehLiikKood) {
    // A reader gets no document window from here, and callers have to take null as an ordinary
    // answer.
    if (ReaderMode)
        return nullptr;
    TMyHourGlass cursor;
    // A version already on the screen is brought forward, so the same document is not edited in
    // two windows with separate engines.
    if (QWidget* open = FindRDokWindow(headId, versioon, true))
        return open;
    zq::sales::TRDokWindowServices& services = rdokServices();
    // The codes are trimmed because blanks around them would make the lookup miss a type that the
    // company has.
    RDokFullDesc* desc = m_dokTypes->cashSet().Find({dokTyypKood.trimmed(), tehLiikKood.trimmed(), 1});
    if (!desc)
        throw EZQError(QStringLiteral("Dokumendi tüübi %1 tehinguliik %2 pole firma kassadokumentide hulgas: "
                                      "dokumenti ei saa avada")
                           .arg(dokTyypKood.trimmed(), tehLiikKood.trimmed()));
    TfmRDokMDI* window = TfmRDokMDI::OpenDocument(services, *desc, headId);
    if (window)
        ShowMDIChild(window);
    return window;
}

QWidget* TfmMainLadu::OpenRDok(int headId, int versioon) {
    if (!m_services.mainData || !m_services.mainData->isFirmaOpen())
        return nullptr;
    TMyHourGlassSQL cursor;
    QString dokTyyp, tehLiik;
    bool known = false;
    zq::db::Database& db = m_services.mainData->GetFirmaBaas();
    // Without a version the lookup fills in the version and the type codes together. OpenRDok(12,
    // 0) may thus become version 3, and the window search below asks for exactly that one.
    if (versioon <= 0) {
        if (!zq::sales::GetRDokTyyp(db, headId, dokTyyp, &versioon, tehLiik))
            return nullptr;
        known = true;
    }
    // Stands before the second lookup, so a given version that is already open costs no query.
    if (QWidget* open = FindRDokWindow(headId, versioon, true))
        return open;
    // Null is passed for the version, so the one the caller asked for is not overwritten.
    if (!known && !zq::sales::GetRDokTyyp(db, headId, dokTyyp, nullptr, tehLiik))
        return nullptr;
    return CreateRDokWindowFor(headId, versioon, dokTyyp, tehLiik);
}

QWidget* TfmMainLadu::OpenRDokWindow(int headId, int versioon, const QString& tehLiikKood,
                                     const QString& dokTyypKood) {
    // The two codes change places: this method takes the operation first, CreateRDokWindowFor the
    // document type.
    return CreateRDokWindowFor(headId, versioon, dokTyypKood, tehLiikKood);
}

QWidget* TfmMainLadu::OpenDokByClass(int id, int dokKlass) {
    // Class 1 stands for the cash documents and 2 for the stock documents; any other class opens
    // nothing and gives null.
    if (dokKlass == 1)
        return OpenRDok(id);
    if (dokKlass == 2)
        return OpenLDok(id);
    return nullptr;
}

zq::sales::TfmOtsiRDokList* TfmMainLadu::RDokSearchWindow() const {
    return m_rdokSearch.data();
}

void TfmMainLadu::Ava1Click() {
    if (!m_rdokSearch) {
        // Besides checking the company this call creates m_rdokHost, which the search services
        // take below, so it cannot be moved after them.
        zq::sales::TRDokWindowServices& services = rdokServices();
        // Replaced only while no list exists, so no open list loses the services it works with.
        m_otsiRDokServices.reset(new zq::sales::TOtsiRDokServices{services.window, services.dmZQMainData,
                                                                  services.dmOtsija, *m_dokTypes});
        m_otsiRDokServices->host = m_rdokHost;
        auto* list = new TfmOtsiRDokList(*m_otsiRDokServices, this);
        // Closing destroys the list, and the next click builds a new one; until then a click shows
        // the same list again.
        list->setAttribute(Qt::WA_DeleteOnClose);
        list->AfterConstruction();
        // Remembered only once AfterConstruction has succeeded, so a list that failed to set up is
        // not shown at the next click.
        m_rdokSearch = list;
    }
    m_rdokSearch->show();
    m_rdokSearch->raise();
    m_rdokSearch->activateWindow();
}

} // namespace zq::warehouse
