// The cash documents of "Dokumendid" › "Kassadokument": the "Uus" menu by the
// company's cash types, new documents, opening a version by its id (the
// window that shows it already, or a new one) and the one cash-document
// search.
#include "warehouse/shell/kassadokument_commands.h"

#include "core/db/querydataset.h"
#include "core/util/error.h"
#include "core/util/translation.h"
#include "core/util/user_dialogs.h"
#include "ledger/maindata/zqmaindata.h"
#include "posting/docdesc/dokdescsets.h"
#include "shell/common/main_client_area.h"
#include "ui/framework/print_or_preview.h"
#include "ui/report/printing.h"
#include "warehouse/maindata/otsijaladu.h"
#include "warehouse/sales/dmrdokdesktop.h"
#include "warehouse/sales/rdokderive.h"
#include "warehouse/sales/rdoksearch.h"
#include "warehouse/sales_ui/fmotsirdoklist.h"
#include "warehouse/sales_ui/fmrdokmdi.h"
#include "warehouse/shell/doc_type_menu.h"
#include "warehouse/shell/laodokument_commands.h"
#include "warehouse/shell/ldok_window_opener.h"
#include "warehouse/shell/main_ladu_window.h"
#include "warehouse/stockdocs/dmldokdesktop.h"

#include <QMdiSubWindow>
#include <QMenu>

#include <optional>

using namespace zq::util;
using zq::posting::RDokFullDesc;
using zq::sales::TfmOtsiRDokList;
using zq::sales::TfmRDokMDI;

namespace zq::warehouse::shell {

// Answers the calls of both the cash windows and the search list by passing them to the commands
// object. One instance serves both, so a document found in the search opens by the same path as
// one opened elsewhere.
class TKassadokumentCommands::Host final : public zq::sales::TRDokWindowHost,
                                           public zq::sales::TOtsiRDokHost {
public:
    explicit Host(TKassadokumentCommands& commands)
        : m_commands(commands) {}

    void OpenRDok(int id) override { m_commands.OpenRDok(id); }
    void OpenLDok(int id) override { m_commands.m_laodokumendid.OpenLDok(id); }
    void PrintCopy(zq::report::Report& report) override { zq::report::PrintReport(report); }
    // Here the transaction type comes before the document type, while CreateRDokWindowFor takes
    // them the other way round. All are plain strings, so the compiler will not notice a swap.
    QWidget* OpenRDokWindow(int id, int versioon, const QString& tehLiik, const QString& dokTyyp) override {
        return m_commands.OpenRDokWindow(id, versioon, tehLiik, dokTyyp);
    }
    // The list reads its preference itself.
    std::optional<bool> KeepSearches() override { return std::nullopt; }

    // Without a printer a print offers the preview, as every print of the
    // program does.
    zq::ui::TPrintOrPreviewGate printGate;

private:
    // A plain reference to the owner; the host is a member of the commands object and cannot
    // outlive it.
    TKassadokumentCommands& m_commands;
};

// The host gets *this while the object is still being built, which works because its constructor
// only stores the reference.
TKassadokumentCommands::TKassadokumentCommands(TMainLaduWindow& main, TLaodokumentCommands& laodokumendid)
    : m_main(main)
    , m_laodokumendid(laodokumendid)
    , m_host(std::make_unique<Host>(*this)) {}

// Defined here and not in the header, because the unique_ptr members need the complete types, Host
// among them, to delete them.
TKassadokumentCommands::~TKassadokumentCommands() = default;

void TKassadokumentCommands::addKassadokumentCommands(QMenu* dokumendid) {
    QMenu* kassadokument = dokumendid->addMenu(_("Kassadokument"));
    kassadokument->setObjectName(QStringLiteral("miKassadokument"));
    // Left empty here; fillNewRDokMenu puts the types in once the company's document types are
    // known.
    m_newRDokMenu = kassadokument->addMenu(_("Uus"));
    m_newRDokMenu->setObjectName(QStringLiteral("NewRDokMenu"));
    addMenuCommand(kassadokument, _("Ava"), "Ava1", m_main.dialogOwner(), *this,
                   &TKassadokumentCommands::Ava1Click);
}

// The search list goes first because it was built on m_otsiRDokServices, and that in turn was
// filled from m_rdokServices. Deleting the list clears its QPointer, so a repeated call does
// nothing.
void TKassadokumentCommands::releaseRDok() {
    if (m_rdokSearch)
        delete m_rdokSearch.data();
    m_otsiRDokServices.reset();
    m_rdokServices.reset();
}

// Checks the open company's objects on every call, also when the services already exist, and
// throws if one is missing. Callers may therefore use dokTypes() without a null check after it.
zq::sales::TRDokWindowServices& TKassadokumentCommands::rdokServices() {
    zq::ui::TWindowServices* windows = m_main.windowServices();
    zq::ledger::TdmZQMainData* dm = m_main.mainData();
    TdmOtsijaLadu* otsija = m_main.otsija();
    if (!windows || !dm || !otsija || !m_main.dokTypes())
        throw EZQError(_("Firma pole avatud: kassadokumenti ei saa avada"));
    if (!m_rdokServices) {
        // Binds references to the current company's objects, so the struct must not outlive them;
        // releaseRDok drops it and the next call builds a new one.
        m_rdokServices.reset(new zq::sales::TRDokWindowServices{*windows, *dm, *otsija});
        m_rdokServices->host = m_host.get();
        m_rdokServices->printGate = &m_host->printGate;
    }
    return *m_rdokServices;
}

// Does nothing without a menu or document types. Each item carries an index into cashSet() that
// NewRDok uses later, so the menu has to be filled again when the set changes.
void TKassadokumentCommands::fillNewRDokMenu() {
    zq::posting::TDokDescSets* types = m_main.dokTypes();
    if (!m_newRDokMenu || !types)
        return;
    fillDocTypeMenu(*m_newRDokMenu, types->cashSet(), m_main.dialogOwner(), [this](int i) { NewRDok(i); });
}

// Without a base the window class makes the document itself. With one, the document is created
// first, then filled from the base, then given a window, and any failure on the way undoes it.
void TKassadokumentCommands::NewRDok(int typeIndex, QWidget* baseWindow, bool counter) {
    // Comes first, since it throws when no company is open and the next line dereferences
    // dokTypes().
    zq::sales::TRDokWindowServices& services = rdokServices();
    RDokFullDesc& desc = m_main.dokTypes()->cashSet().at(typeIndex);
    TLDokWindowOpener* opener = m_main.ldokOpener();
    // Null when no window was given, there is no opener, or the opener finds no stock document
    // behind the window. All three cases lead to a plain new document.
    zq::stockdocs::TdmLDokDesktop* base = baseWindow && opener ? opener->DesktopOf(baseWindow) : nullptr;
    if (!base) {
        if (TfmRDokMDI* window = TfmRDokMDI::NewDocument(services, desc))
            m_main.showMDIChild(window);
        return;
    }
    TMyHourGlass cursor;
    desc.screenForm();
    // Shared ownership: the window made below receives the same engine, which also stays at hand
    // here for the cancelling.
    auto engine = std::make_shared<zq::sales::TdmRDokDesktop>(services.dmZQMainData, services.dmOtsija);
    engine->SelectTehLiik(desc);
    // The new document is created in the same DOK_PEREKOND_ID as the base document. This stands
    // before the try block because until it succeeds there is nothing to cancel.
    const int id = engine->CreateDok(base->quLDokHead().value(QStringLiteral("DOK_PEREKOND_ID")).toInt());
    if (id <= 0)
        throw EZQError(_("Uut dokumenti ei saanud luua"));
    // Declared outside the try block so that the handler can tell whether a window was already
    // made.
    TfmRDokMDI* window = nullptr;
    try {
        zq::sales::DeriveRDok(*engine, desc.form.get(), *base, counter);
        window = new TfmRDokMDI(services, nullptr, engine, desc);
        window->UpdateButtons();
        m_main.showMDIChild(window);
    } catch (...) {
        // No half document: the new cash document goes, and its window.
        try {
            // A failure while cancelling is swallowed so that the rethrow below still carries the
            // first error.
            engine->CancelEdit();
        } catch (const std::exception&) {
            // The first failure is the one the user is told.
        }
        if (window) {
            QWidget* frame = window->parentWidget();
            // Once shown, the window sits in an MDI frame, and deleting the frame deletes the
            // window with it. If the failure came before that, there is no frame and the window
            // itself is deleted.
            delete (qobject_cast<QMdiSubWindow*>(frame) ? frame : static_cast<QWidget*>(window));
        }
        throw;
    }
}

// Version 0 matches any version: with 15 and 0 the first window of document 15 is returned, with
// 15 and 2 only one that shows version 2. Null when none matches.
QWidget* TKassadokumentCommands::FindRDokWindow(int headId, int versioon, bool bringToFront) {
    zq::shell::TMainClientArea& area = m_main.clientArea();
    for (QMdiSubWindow* sub : area.subWindowList()) {
        auto* window = qobject_cast<TfmRDokMDI*>(sub->widget());
        if (!window || window->GetDokId() != headId)
            continue;
        if (versioon != 0 && window->GetVersioon() != versioon)
            continue;
        if (bringToFront) {
            raiseSubWindow(*sub);
        }
        return window;
    }
    return nullptr;
}

QWidget* TKassadokumentCommands::CreateRDokWindowFor(int headId, int versioon, const QString& dokTyypKood,
                                                     const QString& tehLiikKood) {
    // In reader mode the answer is null even for a document whose window is open, so callers must
    // expect null without an error.
    if (m_main.readerMode())
        return nullptr;
    TMyHourGlass cursor;
    if (QWidget* open = FindRDokWindow(headId, versioon, true))
        return open;
    zq::sales::TRDokWindowServices& services = rdokServices();
    // The codes are trimmed because the lookup is by key and padding around a code would make it
    // miss. A type outside the company's cash set is an error, not a null.
    RDokFullDesc* desc = m_main.dokTypes()->cashSet().Find({dokTyypKood.trimmed(), tehLiikKood.trimmed(), 1});
    if (!desc)
        throw EZQError(QStringLiteral("Dokumendi tüübi %1 tehinguliik %2 pole firma kassadokumentide hulgas: "
                                      "dokumenti ei saa avada")
                           .arg(dokTyypKood.trimmed(), tehLiikKood.trimmed()));
    TfmRDokMDI* window = TfmRDokMDI::OpenDocument(services, *desc, headId);
    if (window)
        m_main.showMDIChild(window);
    return window;
}

// With a version of 0 or less the database supplies the version along with the types, so
// OpenRDok(40) may go on as document 40, version 3. With a given version an open window is found
// without a query, and the types are read only if a new window is needed.
QWidget* TKassadokumentCommands::OpenRDok(int headId, int versioon) {
    zq::ledger::TdmZQMainData* dm = m_main.mainData();
    if (!dm || !dm->isFirmaOpen())
        return nullptr;
    TMyHourGlassSQL cursor;
    QString dokTyyp, tehLiik;
    bool known = false;
    zq::db::Database& db = dm->GetFirmaBaas();
    if (versioon <= 0) {
        if (!zq::sales::GetRDokTyyp(db, headId, dokTyyp, &versioon, tehLiik))
            return nullptr;
        // Notes that the types are already read, which spares the second query below.
        known = true;
    }
    if (QWidget* open = FindRDokWindow(headId, versioon, true))
        return open;
    if (!known && !zq::sales::GetRDokTyyp(db, headId, dokTyyp, nullptr, tehLiik))
        return nullptr;
    return CreateRDokWindowFor(headId, versioon, dokTyyp, tehLiik);
}

// Only changes the order of the two codes to the one CreateRDokWindowFor expects.
QWidget* TKassadokumentCommands::OpenRDokWindow(int headId, int versioon, const QString& tehLiikKood,
                                                const QString& dokTyypKood) {
    return CreateRDokWindowFor(headId, versioon, dokTyypKood, tehLiikKood);
}

QWidget* TKassadokumentCommands::OpenDokByClass(int id, int dokKlass) {
    if (dokKlass == 1)
        return OpenRDok(id);
    if (dokKlass == 2)
        return m_laodokumendid.OpenLDok(id);
    return nullptr;
}

// Null before the first "Ava" and after the list has been closed or released.
zq::sales::TfmOtsiRDokList* TKassadokumentCommands::RDokSearchWindow() const {
    return m_rdokSearch.data();
}

void TKassadokumentCommands::Ava1Click() {
    if (!m_rdokSearch) {
        zq::sales::TRDokWindowServices& services = rdokServices();
        // Reached only when no list exists, so replacing the old struct leaves no list pointing at
        // it. The list keeps using this one, which is why it is a member.
        m_otsiRDokServices.reset(new zq::sales::TOtsiRDokServices{services.window, services.dmZQMainData,
                                                                  services.dmOtsija, *m_main.dokTypes()});
        m_otsiRDokServices->host = m_host.get();
        auto* list = new TfmOtsiRDokList(*m_otsiRDokServices, m_main.dialogOwner());
        // Closing the list destroys it and the QPointer turns null, so the next "Ava" builds a new
        // one. While it stays open, the same list is only raised.
        list->setAttribute(Qt::WA_DeleteOnClose);
        list->AfterConstruction();
        m_rdokSearch = list;
    }
    m_rdokSearch->show();
    m_rdokSearch->raise();
    m_rdokSearch->activateWindow();
}

} // namespace zq::warehouse::shell
