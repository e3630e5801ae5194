// The stock-document search of "Dokumendid" › "Laodokument" › "Ava", the
// choice of a stock document through the same list, and the deletion of a
// stock document by its id.

#include "core/db/querydataset.h"
#include "core/net/smtp.h"
#include "core/util/error.h"
#include "core/util/translation.h"
#include "core/util/user_dialogs.h"
#include "ledger/ladumaindata/ladumaindata.h"
#include "ledger/maindata/zqmaindata.h"
#include "posting/docdesc/dokdescsets.h"
#include "shell/common/main_client_area.h"
#include "warehouse/maindata/otsijaladu.h"
#include "warehouse/orders/arvevaljund.h"
#include "warehouse/sales_ui/fmotsildoklist.h"
#include "warehouse/shell/arve_valjund.h"
#include "warehouse/shell/laodokument_commands.h"
#include "warehouse/shell/ldok_window_opener.h"
#include "warehouse/shell/main_ladu_window.h"
#include "warehouse/stockdocs/dmldokdesktop.h"

#include <QMdiSubWindow>

using namespace zq::util;
using zq::sales::TfmOtsiLDokList;
using zq::stockdocs::TdmLDokDesktop;

namespace zq::warehouse::shell {

namespace {

// The MDI area wraps its children in a QMdiSubWindow, so the parent's type tells an embedded list
// from one in a window of its own.
bool searchInMdiArea(const QWidget* list) {
    return qobject_cast<QMdiSubWindow*>(list->parentWidget()) != nullptr;
}

} // namespace

// What the stock-document search asks back. A password typed at the mail
// prompt serves the rest of the program run.
class TLaodokumentCommands::SearchHost final : public zq::sales::TOtsiLDokHost {
public:
    explicit SearchHost(TLaodokumentCommands& commands)
        : m_commands(commands) {}

    // The type codes arrive as tehLiik, dokTyyp and are passed on as dokTyyp, tehLiik. Both are
    // QStrings, so a mix-up here would compile and look up the wrong type.
    QWidget* OpenLDokWindow(int id, int versioon, const QString& tehLiik, const QString& dokTyyp) override {
        return m_commands.CreateLDokWindowFor(id, versioon, dokTyyp, tehLiik);
    }
    // Only the remembered list is forgotten; the modal list of ChooseLDok is not kept in
    // m_ldokSearch, so its closing leaves an open search alone.
    void SearchListClosed(QWidget* list) override {
        if (m_commands.m_ldokSearch.data() == list)
            m_commands.m_ldokSearch = nullptr;
    }
    std::unique_ptr<zq::orders::TArveValjund> MakeValjund() override {
        return makeArveValjund(m_commands.m_main, m_login);
    }

private:
    TLaodokumentCommands& m_commands;
    zq::net::SmtpLogin m_login;
};

TLaodokumentCommands::TLaodokumentCommands(TMainLaduWindow& main)
    : m_main(main) {}

// Defined here, where SearchHost and the service types are complete; the header only declares
// them, and unique_ptr needs the full type to delete.
TLaodokumentCommands::~TLaodokumentCommands() = default;

// Checks the company's objects on each call but builds the services once and keeps them until
// releaseLDokSearch. They are built from this company's objects, so they must be released before
// another company's search. The exception also protects the callers, which use m_main.ladu()
// afterwards without a check.
zq::sales::TOtsiLDokServices& TLaodokumentCommands::ldokSearchServices() {
    zq::ui::TWindowServices* windows = m_main.windowServices();
    zq::ledger::TdmZQMainData* dm = m_main.mainData();
    TdmOtsijaLadu* otsija = m_main.otsija();
    zq::posting::TDokDescSets* types = m_main.dokTypes();
    ledger::TdmLaduMainData* ladu = m_main.ladu();
    ledger::doklog::TdmDokKirjad* dokKirjad = m_main.dokKirjad();
    if (!windows || !dm || !otsija || !types || !ladu || !dokKirjad)
        throw EZQError(_("Firma pole avatud: laodokumente ei saa otsida"));
    if (!m_otsiLDokServices) {
        if (!m_searchHost)
            m_searchHost = std::make_unique<SearchHost>(*this);
        m_otsiLDokBase.reset(new zq::sales::TOtsiRDokServices{*windows, *dm, *otsija, *types});
        m_otsiLDokServices.reset(new zq::sales::TOtsiLDokServices{*m_otsiLDokBase, *ladu, *dokKirjad, *otsija,
                                                                  m_searchHost.get()});
        m_otsiLDokServices->eInvoiceChannels = m_main.eInvoiceChannels();
    }
    return *m_otsiLDokServices;
}

void TLaodokumentCommands::releaseLDokSearch() {
    // Order matters: the list was constructed on the services, so it goes first, then the
    // services, then the base they were built from. m_searchHost stays.
    if (m_ldokSearch)
        releaseLDokSearchWindow();
    m_otsiLDokServices.reset();
    m_otsiLDokBase.reset();
}

zq::sales::TfmOtsiLDokList* TLaodokumentCommands::LDokSearchWindow() const {
    return m_ldokSearch.data();
}

bool TLaodokumentCommands::ldokSearchPreference(const char* key) const {
    zq::ledger::TdmZQMainData* dm = m_main.mainData();
    return dm && dm->Preferences().CheckedPreference(QLatin1String(key), false);
}

void TLaodokumentCommands::Ava3Click() {
    const bool asMdi = ldokSearchPreference("cbAvaLDokAsMDI");
    // The on-top preference counts only for a separate window. With both preferences checked,
    // asMdi is true and onTop false, so an embedded list that does not stay on top is kept.
    const bool onTop = !asMdi && ldokSearchPreference("cbAvaLDokOnTop");
    // A list of another kind than the preferences now want goes first; one
    // of the same kind is shown again with its last search.
    if (m_ldokSearch && (searchInMdiArea(m_ldokSearch) != asMdi || m_ldokSearch->StaysOnTop() != onTop))
        releaseLDokSearchWindow();
    if (!m_ldokSearch) {
        zq::sales::TOtsiLDokServices& services = ldokSearchServices();
        const int readerMode = m_main.readerMode();
        zq::db::Transaction* tr = &m_main.ladu()->trOtsiLDok();
        TfmOtsiLDokList* list = nullptr;
        if (asMdi) {
            list = new zq::sales::TfmOtsiLDokListMDI(services, nullptr, readerMode, tr);
        } else {
            // OnTop is set only while this list is constructed and then cleared, since ChooseLDok
            // builds its modal list from the same services.
            services.base.OnTop = onTop;
            list = new TfmOtsiLDokList(services, m_main.dialogOwner(), false, readerMode, tr);
            services.base.OnTop = false;
            list->setWindowFlag(Qt::Window, true);
        }
        // Closing the list deletes it, and the QPointer then reads null, so the next click builds
        // a new one.
        list->setAttribute(Qt::WA_DeleteOnClose);
        list->AfterConstruction();
        m_ldokSearch = list;
        if (asMdi) {
            m_main.showMDIChild(list);
            return;
        }
    }
    if (searchInMdiArea(m_ldokSearch)) {
        if (auto* sub = qobject_cast<QMdiSubWindow*>(m_ldokSearch->parentWidget())) {
            raiseSubWindow(*sub);
        }
        return;
    }
    m_ldokSearch->show();
    m_ldokSearch->raise();
    m_ldokSearch->activateWindow();
}

// Callers must have checked that a list exists, as it is dereferenced here without a test. The
// member is cleared before the deletion, so a SearchListClosed call made meanwhile finds nothing
// to match. Deleting the subwindow takes the list inside with it.
void TLaodokumentCommands::releaseLDokSearchWindow() {
    QWidget* list = m_ldokSearch.data();
    m_ldokSearch = nullptr;
    if (auto* sub = qobject_cast<QMdiSubWindow*>(list->parentWidget()))
        delete sub;
    else
        delete list;
}

std::optional<TLaodokumentCommands::TChosenLDok> TLaodokumentCommands::ChooseLDok(bool lisakuluRezhiim) {
    zq::sales::TOtsiLDokServices& services = ldokSearchServices();
    TfmOtsiLDokList list(services, m_main.dialogOwner(), lisakuluRezhiim, lisakuluRezhiim ? 1 : 0, false,
                         &m_main.ladu()->trOtsiLDok());
    list.AfterConstruction();
    // The search window's rows belong to the same transaction: it shows
    // them again after the choice.
    const bool chosen = list.exec() == QDialog::Accepted && list.ResultId > 0;
    // Done after a cancelled choice as well, since the modal list has used the shared transaction
    // either way.
    if (m_ldokSearch)
        m_ldokSearch->quOtsiRDok().close();
    if (!chosen)
        return std::nullopt;
    return TChosenLDok{list.ResultId, list.ResultVersioon, list.ResultDokTyyp, list.ResultTehLiik};
}

QWidget* TLaodokumentCommands::ChooseAndOpenLDok() {
    const std::optional<TChosenLDok> chosen = ChooseLDok(false);
    if (!chosen)
        return nullptr;
    return CreateLDokWindowFor(chosen->headId, chosen->versioon, chosen->dokTyypKood, chosen->tehLiikKood);
}

// A document opened in a window is deleted through its window's engine; any
// other through an engine of its own. The period lock is checked first when
// asked, and a lock that cannot be read or a document that is not there
// refuses: nothing is deleted unchecked.
bool TLaodokumentCommands::DeleteLDok(int headId, bool checkPeriodLock) {
    if (headId <= 0)
        return false;
    TMyHourGlassSQL cursor;
    // Version 0 matches any version, and the window is not raised, since a successful deletion
    // closes it.
    QWidget* window = FindLDokWindow(headId, 0, false);
    std::unique_ptr<TdmLDokDesktop> own;
    TLDokWindowOpener* opener = m_main.ldokOpener();
    TdmLDokDesktop* engine = window && opener ? opener->DesktopOf(window) : nullptr;
    if (!engine) {
        window = nullptr;
        QString dokTyyp, tehLiik;
        TdmOtsijaLadu* otsija = m_main.otsija();
        // An id that GetLDokTyyp does not know answers false without a message, while a type
        // missing from the company's set raises an error below.
        if (!otsija || !otsija->GetLDokTyyp(headId, dokTyyp, tehLiik))
            return false;
        zq::posting::TDokDescSets* types = m_main.dokTypes();
        zq::posting::LDokFullDesc* desc = types ? types->findStock(dokTyyp, tehLiik) : nullptr;
        if (!desc)
            throw EZQError(
                QStringLiteral("Dokumendi tüübi %1 tehinguliik %2 pole firma laodokumentide hulgas: "
                               "dokumenti ei saa kustutada")
                    .arg(dokTyyp, tehLiik));
        // Set up much as in NewLDokEngine, but without a screen form, as no window will show this
        // engine. own keeps it alive until the method returns.
        own = std::make_unique<TdmLDokDesktop>(*m_main.mainData(), *otsija);
        own->SetLaduMainData(m_main.ladu());
        own->SetDokDescSets(types);
        own->SelectTehLiik(*desc);
        const int rc = own->OpenDok(headId);
        if (rc != 0)
            throw EZQError(own->GetResultText(rc));
        engine = own.get();
    }
    // Does nothing when the document was opened through own, because window is null then.
    const auto closeWindow = [&] {
        if (!window)
            return;
        if (auto* sub = qobject_cast<QMdiSubWindow*>(window->parentWidget()))
            sub->close();
        else
            window->close();
    };
    // DeleteDok takes no id and works on what the engine holds, so the open head is compared with
    // the requested one first.
    if (engine->GetOpenHeadId() != headId) {
        closeWindow();
        throw EZQError(_("Dokumenti ei leitud: seda ei saa kustutada"));
    }
    if (checkPeriodLock) {
        try {
            engine->CheckDocPeriodLock();
        } catch (...) {
            closeWindow();
            throw;
        }
    }
    const int rc = engine->DeleteDok();
    // A refusal leaves the window open with the document, unlike the failures above, which close
    // it.
    if (rc != 0) {
        getUserDialogs().ShowMessage(MessageKind::Warning, engine->GetResultText(rc), QString());
        return false;
    }
    // Closed last, because the window holds the engine that DeleteDok was just called on; engine
    // must not be used after this.
    closeWindow();
    return true;
}

} // namespace zq::warehouse::shell
