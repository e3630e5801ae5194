// The stock-document search of the main window ("Dokumendid" /
// "Laodokument" / "Ava"), the choice of a stock document through the same
// list, and the deletion of a stock document by its id.

#include "core/db/querydataset.h"
#include "core/net/smtp.h"
#include "core/util/error.h"
#include "core/util/translation.h"
#include "core/util/user_dialogs.h"
#include "ledger/ladumaindata/ladumaindata.h"
#include "ledger/maindata/zqmaindata.h"
#include "posting/docdesc/dokdescsets.h"
#include "posting/print/ldokprint.h"
#include "shell/common/main_client_area.h"
#include "ui/framework/print_or_preview.h"
#include "ui/report/printing.h"
#include "warehouse/maindata/otsijaladu.h"
#include "warehouse/orders/arvevaljund.h"
#include "warehouse/sales_ui/fmotsildoklist.h"
#include "warehouse/shell/fmmainladu.h"
#include "warehouse/shell/ldok_window_opener.h"
#include "warehouse/stockdocs/dmldokdesktop.h"

#include <QFileDialog>
#include <QMdiSubWindow>

using namespace zq::util;
using zq::sales::TfmOtsiLDokList;
using zq::stockdocs::TdmLDokDesktop;

namespace zq::warehouse {

namespace {

// A list shown through ShowMDIChild has a QMdiSubWindow frame as its parent, while the
// free-standing one has the main window, so the parent's type alone tells the two kinds apart.
bool inMdiArea(const QWidget* list) {
    return qobject_cast<QMdiSubWindow*>(list->parentWidget()) != nullptr;
}

} // namespace

// What the stock-document search asks of the main window. A password
// typed at the mail prompt serves the rest of the program run.
class MainLaduLDokSearchHost final : public QObject, public zq::sales::TOtsiLDokHost {
public:
    // Being a child of the main window, the host lives as long as that window. releaseLDokSearch
    // drops only the services, so m_login outlasts a rebuild of them.
    explicit MainLaduLDokSearchHost(TfmMainLadu& main)
        : QObject(&main)
        , m_main(main) {}

    // The operation code comes before the document type here, but CreateLDokWindowFor takes the
    // type first. Both are plain strings, so the compiler would not notice a mix-up.
    QWidget* OpenLDokWindow(int id, int versioon, const QString& tehLiik, const QString& dokTyyp) override {
        return m_main.CreateLDokWindowFor(id, versioon, dokTyyp, tehLiik);
    }
    void SearchListClosed(QWidget* list) override {
        // ChooseLDok builds a second list over the same host. A report about that one must not
        // make the main window forget the search list it still holds.
        if (m_main.m_ldokSearch.data() == list)
            m_main.m_ldokSearch = nullptr;
    }
    std::unique_ptr<zq::orders::TArveValjund> MakeValjund() {
        if (!m_main.m_dokTypes || !m_main.m_dokKirjad)
            return nullptr;
        // The reference is made so that the callback below captures the main window itself and not
        // this host; it stays valid after this method returns.
        TfmMainLadu& main = m_main;
        return std::make_unique<zq::orders::TArveValjund>(
            *m_main.m_dokKirjad, *m_main.m_dokTypes, m_login, zq::net::SmtpOptions{},
            [&main](zq::printdata::LDokPrintServices& p) {
                p.printCopy = &zq::report::PrintReport;
                p.readyToPrint = &zq::ui::ReadyToPrint;
                p.chooseFolder = [&main](const QString& caption, const QString& start, QString& chosen) {
                    // A cancelled folder dialog gives an empty string. The callback then answers
                    // false, although chosen has already been overwritten.
                    chosen = QFileDialog::getExistingDirectory(&main, caption, start);
                    return !chosen.isEmpty();
                };
            });
    }

private:
    TfmMainLadu& m_main;
    zq::net::SmtpLogin m_login;
};

// The check runs at every call, also when the services exist already, so callers may use m_ladu
// and m_dokTypes after it without asking again. It throws instead of returning null.
zq::sales::TOtsiLDokServices& TfmMainLadu::ldokSearchServices() {
    if (!m_windowServices || !m_services.mainData || !m_otsija || !m_dokTypes || !m_ladu || !m_dokKirjad)
        throw EZQError(_("Firma pole avatud: laodokumente ei saa otsida"));
    if (!m_otsiLDokServices) {
        if (!m_ldokSearchHost)
            m_ldokSearchHost = new MainLaduLDokSearchHost(*this);
        // The base goes first because the services below are built over it; releaseLDokSearch
        // takes them down in the reverse order.
        m_otsiLDokBase.reset(new zq::sales::TOtsiRDokServices{*m_windowServices, *m_services.mainData,
                                                              *m_otsija, *m_dokTypes});
        m_otsiLDokServices.reset(new zq::sales::TOtsiLDokServices{*m_otsiLDokBase, *m_ladu, *m_dokKirjad,
                                                                  *m_otsija, m_ldokSearchHost});
        MainLaduLDokSearchHost* host = m_ldokSearchHost;
        // The factory asks the host at the time of use. MakeValjund therefore sees the document
        // types of that moment and gives null if they have gone since.
        m_otsiLDokServices->makeValjund = [host] { return host->MakeValjund(); };
        m_otsiLDokServices->eInvoiceChannels = m_eInvoiceChannels;
    }
    return *m_otsiLDokServices;
}

// The list goes before the services it was built with. This has to run before the objects behind
// those services are replaced, for instance at a change of company.
void TfmMainLadu::releaseLDokSearch() {
    if (m_ldokSearch) {
        QWidget* list = m_ldokSearch.data();
        // Cleared before the delete, so that a SearchListClosed call during the destruction finds
        // nothing left to match.
        m_ldokSearch = nullptr;
        // Deleting the frame deletes the list inside it. Deleting only the list would leave an
        // empty frame in the client area.
        if (auto* sub = qobject_cast<QMdiSubWindow*>(list->parentWidget()))
            delete sub;
        else
            delete list;
    }
    m_otsiLDokServices.reset();
    m_otsiLDokBase.reset();
}

zq::sales::TfmOtsiLDokList* TfmMainLadu::LDokSearchWindow() const {
    return m_ldokSearch.data();
}

// Without main data the answer is false. With no list open, Ava3Click then goes on to
// ldokSearchServices, which raises the message the user can understand.
bool TfmMainLadu::ldokSearchPreference(const char* key) const {
    return m_services.mainData &&
           m_services.mainData->Preferences().CheckedPreference(QLatin1String(key), false);
}

void TfmMainLadu::Ava3Click() {
    const bool asMdi = ldokSearchPreference("cbAvaLDokAsMDI");
    // The MDI preference wins: with both boxes ticked asMdi is true and onTop false, so an open
    // MDI list is compared against "not on top" and is kept.
    const bool onTop = !asMdi && ldokSearchPreference("cbAvaLDokOnTop");
    // A list of another kind than the preferences now want goes first; one
    // of the same kind is shown again with its last search.
    if (m_ldokSearch && (inMdiArea(m_ldokSearch) != asMdi || m_ldokSearch->StaysOnTop() != onTop))
        releaseLDokSearchWindow();
    if (!m_ldokSearch) {
        zq::sales::TOtsiLDokServices& services = ldokSearchServices();
        TfmOtsiLDokList* list = nullptr;
        if (asMdi) {
            // No parent is given, since ShowMDIChild puts the list into a frame of its own. The
            // free-standing list below belongs to the main window.
            list = new zq::sales::TfmOtsiLDokListMDI(services, nullptr, ReaderMode, &m_ladu->trOtsiLDok());
        } else {
            // The flag sits in services that ChooseLDok uses too. It is set for this one
            // construction and put back, so that the choice list does not inherit it.
            services.base.OnTop = onTop;
            list = new TfmOtsiLDokList(services, this, false, ReaderMode, &m_ladu->trOtsiLDok());
            services.base.OnTop = false;
            list->setWindowFlag(Qt::Window, true);
        }
        // Closing destroys the list, so the next click after a close builds a new one; the last
        // search survives only while the list exists.
        list->setAttribute(Qt::WA_DeleteOnClose);
        list->AfterConstruction();
        m_ldokSearch = list;
        if (asMdi) {
            ShowMDIChild(list);
            return;
        }
    }
    if (inMdiArea(m_ldokSearch)) {
        if (auto* sub = qobject_cast<QMdiSubWindow*>(m_ldokSearch->parentWidget())) {
            // A minimized frame would stay an icon after show() and activation alone, so it is
            // restored first.
            if (sub->isMinimized())
                sub->showNormal();
            sub->show();
            m_clientArea->setActiveSubWindow(sub);
        }
        return;
    }
    m_ldokSearch->show();
    m_ldokSearch->raise();
    m_ldokSearch->activateWindow();
}

// Needs an open list, because the pointer is used unchecked. Unlike releaseLDokSearch it keeps the
// services, and Ava3Click builds the list of the other kind over them at once.
void TfmMainLadu::releaseLDokSearchWindow() {
    QWidget* list = m_ldokSearch.data();
    m_ldokSearch = nullptr;
    if (auto* sub = qobject_cast<QMdiSubWindow*>(list->parentWidget()))
        delete sub;
    else
        delete list;
}

// Runs the list as a modal dialog on the stack and copies the results out before it is destroyed.
// Nothing is returned on cancel, nor when the dialog was accepted without a row, that is with
// ResultId 0.
std::optional<TfmMainLadu::TChosenLDok> TfmMainLadu::ChooseLDok(bool lisakuluRezhiim) {
    zq::sales::TOtsiLDokServices& services = ldokSearchServices();
    TfmOtsiLDokList list(services, this, lisakuluRezhiim, lisakuluRezhiim ? 1 : 0, false,
                         &m_ladu->trOtsiLDok());
    list.AfterConstruction();
    // The search window's rows belong to the same transaction: it shows
    // them again after the choice.
    const bool chosen = list.exec() == QDialog::Accepted && list.ResultId > 0;
    // Comes before the return for a cancelled choice, so the open search gives up its rows
    // whatever the user decided.
    if (m_ldokSearch)
        m_ldokSearch->quOtsiRDok().close();
    if (!chosen)
        return std::nullopt;
    return TChosenLDok{list.ResultId, list.ResultVersioon, list.ResultDokTyyp, list.ResultTehLiik};
}

QWidget* TfmMainLadu::ChooseAndOpenLDok() {
    const std::optional<TChosenLDok> chosen = ChooseLDok(false);
    if (!chosen)
        return nullptr;
    return CreateLDokWindowFor(chosen->headId, chosen->versioon, chosen->dokTyypKood, chosen->tehLiikKood);
}

// A document opened in a window is deleted through its window's engine; any
// other through an engine of its own. The period lock is checked first when
// asked, and a lock that cannot be read or a document that is not there
// refuses: nothing is deleted unchecked.
bool TfmMainLadu::DeleteLDok(int headId, bool checkPeriodLock) {
    // The result false means that nothing was deleted: a non-positive id, an id without a known
    // type, or a refusal by the engine that was already shown. Other failures, the period lock
    // among them, reach the caller as exceptions.
    if (headId <= 0)
        return false;
    TMyHourGlassSQL cursor;
    QWidget* window = FindLDokWindow(headId, 0, false);
    std::unique_ptr<TdmLDokDesktop> own;
    TdmLDokDesktop* engine = window && m_ldokOpener ? m_ldokOpener->DesktopOf(window) : nullptr;
    if (!engine) {
        // A window whose engine cannot be had is left alone. With the pointer cleared, closeWindow
        // does nothing on the way through an own engine.
        window = nullptr;
        QString dokTyyp, tehLiik;
        if (!m_otsija || !m_otsija->GetLDokTyyp(headId, dokTyyp, tehLiik))
            return false;
        zq::stockdocs::LDokFullDesc* desc = m_dokTypes ? m_dokTypes->findStock(dokTyyp, tehLiik) : nullptr;
        if (!desc)
            throw EZQError(
                QStringLiteral("Dokumendi tüübi %1 tehinguliik %2 pole firma laodokumentide hulgas: "
                               "dokumenti ei saa kustutada")
                    .arg(dokTyyp, tehLiik));
        // The engine needs its base data and the document types before SelectTehLiik, and the
        // chosen type before OpenDok. A non-zero code from OpenDok stops the deletion with the
        // engine's own text.
        own = std::make_unique<TdmLDokDesktop>(*m_services.mainData, *m_otsija);
        own->SetLaduMainData(m_ladu);
        own->SetDokDescSets(m_dokTypes.get());
        own->SelectTehLiik(*desc);
        const int rc = own->OpenDok(headId);
        if (rc != 0)
            throw EZQError(own->GetResultText(rc));
        engine = own.get();
    }
    const auto closeWindow = [&] {
        if (!window)
            return;
        // The frame is closed where there is one, so that no empty frame stays behind in the
        // client area.
        if (auto* sub = qobject_cast<QMdiSubWindow*>(window->parentWidget()))
            sub->close();
        else
            window->close();
    };
    // DeleteDok takes no id and works on what the engine has open. If a window for document 12 had
    // no document or another one open by now, going on would delete the wrong one or none.
    if (engine->GetOpenHeadId() != headId) {
        closeWindow();
        throw EZQError(_("Dokumenti ei leitud: seda ei saa kustutada"));
    }
    if (checkPeriodLock) {
        try {
            // Any exception, whether the period is locked or the lock could not be read, closes
            // the window and goes on to the caller, so DeleteDok is not reached.
            engine->CheckDocPeriodLock();
        } catch (...) {
            closeWindow();
            throw;
        }
    }
    const int rc = engine->DeleteDok();
    // Here the window stays open, in contrast to the refusals above: the document still exists and
    // the user can go on with it.
    if (rc != 0) {
        getUserDialogs().ShowMessage(MessageKind::Warning, engine->GetResultText(rc), QString());
        return false;
    }
    // Only now, since the engine used above may belong to this window.
    closeWindow();
    return true;
}

} // namespace zq::warehouse
