// The main window's consolidated invoices ("Koondarvete koostamine" under
// "Dokumendid") and deals (the menu "Tehingud": "Otsi" and "Uus" with one
// item per deal type).

#include "core/db/querydataset.h"
#include "core/net/smtp.h"
#include "core/util/error.h"
#include "core/util/translation.h"
#include "ledger/ladumaindata/ladumaindata.h"
#include "ledger/maindata/zqmaindata.h"
#include "posting/docdesc/dokdescsets.h"
#include "posting/einvoice/earvesaatmine.h"
#include "posting/einvoice/earveseaded.h"
#include "posting/print/ldokfailinimi.h"
#include "posting/print/ldokprint.h"
#include "shell/common/main_client_area.h"
#include "ui/framework/fmlihtvalikulist.h"
#include "ui/framework/print_or_preview.h"
#include "ui/framework/slot_guard.h"
#include "ui/report/printing.h"
#include "warehouse/deals/myygitehingud.h"
#include "warehouse/deals_ui/fmkoondarvetekoostamine.h"
#include "warehouse/deals_ui/fmmyygitehingud.h"
#include "warehouse/deals_ui/fmuustehing.h"
#include "warehouse/maindata/otsijaladu.h"
#include "warehouse/orders/arvevaljund.h"
#include "warehouse/shell/fmmainladu.h"
#include "warehouse/shell/laodokument_commands.h"
#include "warehouse/shell/retsept_commands.h"
#include "warehouse/stockdocs/dmldokdesktop.h"
#include "warehouse/stockdocs_ui/fmldokmdi.h"

#include <QAction>
#include <QFileDialog>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QTimer>

namespace zq::warehouse {

using zq::util::_;

namespace {

// Tells the deals window that a document it asked for was closed; a child
// of the document window's guard, so it goes with it.
class DealDocCloseListener : public QObject, public zq::stockdocs::TLDokCloseListener {
public:
    // The owner becomes the QObject parent, which covers the case where no close notice ever
    // comes: the listener is then deleted with its owner.
    DealDocCloseListener(QObject& owner, std::function<void(int)> closed)
        : QObject(&owner)
        , m_closed(std::move(closed)) {}
    void LDokWindowClosed(int closedHeadId) override {
        // Deletion is only scheduled here and happens once control is back in the event loop, so
        // m_closed is still valid on the next line. Scheduling it first also means that an
        // exception from the callback does not keep the listener alive.
        deleteLater();
        m_closed(closedHeadId);
    }

private:
    std::function<void(int)> m_closed;
};

} // namespace

// What the consolidated-invoice and deals windows ask of the main window.
class MainLaduDealsHost : public QObject, public zq::deals::TKoondArveHost, public zq::deals::TTehingudHost {
public:
    // No parent is set here. Whoever creates a host must give it to its window with setParent or
    // delete it; both window commands below do so. The window keeps using the host by reference,
    // so the two have to end together.
    explicit MainLaduDealsHost(TfmMainLadu& main)
        : m_main(main) {}

    zq::stockdocs::TDokDescSets* DokTypes() override { return m_main.DokTypes(); }

    zq::stockdocs::TfmLDokMDI* ShowLDok(std::unique_ptr<zq::stockdocs::TdmLDokDesktop> engine) override {
        // The description is looked up before the engine is moved, since the lookup needs the
        // engine. If there is none, the exception leaves the engine in the parameter, which
        // deletes it.
        zq::stockdocs::LDokFullDesc* desc = m_main.m_laodokumendid->engineDesc(*engine);
        if (!desc)
            throw zq::util::EZQError(_("Laodokumendi akent ei saa avada"));
        // The cast gives null when the window that was opened is of another class, so callers have
        // to test the result.
        return qobject_cast<zq::stockdocs::TfmLDokMDI*>(
            m_main.m_laodokumendid->showLDokWindow(std::move(engine), *desc));
    }

    void OpenLDok(int headId) override { m_main.m_laodokumendid->OpenLDok(headId, 0); }

    std::unique_ptr<zq::orders::TArveValjund> MakeValjund() override {
        // The login object belongs to the host, so the same one is handed over each time for as
        // long as the host's window exists.
        return m_main.makeArveValjund(m_login);
    }

    int EArveSaatmisViis(QString& caption) override {
        // Without main data the answer is 0 and the caption is left as the caller passed it.
        if (!m_main.m_services.mainData)
            return 0;
        return zq::einvoice::GetEArveSaatmisViis(*m_main.m_services.mainData, caption, false,
                                                 m_main.m_eInvoiceChannels);
    }

    // The invoice's e-invoice through the company's channel, as its own
    // window would send it.
    int SaadaEArve(int headId, int mode) override {
        // The three modules are dereferenced from here on, so their absence ends in a message
        // before any sending object is built.
        if (!m_main.m_dokTypes || !m_main.m_ladu || !m_main.m_services.mainData)
            throw zq::util::EZQError(_("Lao andmemoodul puudub: e-arvet ei saa koostada"));
        zq::ledger::TdmZQMainData& dm = *m_main.m_services.mainData;
        // These helpers live on the stack for this one call. The file name settings are declared
        // before the print object that is built with them, so they are also destroyed after it.
        zq::printdata::TLDokFailiNimeSeaded fileNames(dm);
        zq::printdata::TLDokPrint print({dm, *m_main.m_dokTypes, fileNames});
        TfmMainLadu& main = m_main;
        zq::einvoice::EInvoiceSendServices services{
            dm, *m_main.m_ladu, print, [&main](zq::db::DataSet& accounts) {
                // The account chooser answers 0 when there are no window services to show a list
                // with, and also when the user cancels.
                if (!main.m_windowServices)
                    return 0;
                zq::ui::TfmLihtValikuList list(*main.m_windowServices, &main, &accounts,
                                               _("E-arvele oma eelispangakonto (põhikonto) valik"),
                                               QStringLiteral("PKONTO_ID"), QStringLiteral("KONTO_NR"),
                                               QString(), false, QStringLiteral("EArveOmaPangakonto"));
                // The key arrives as text and is trimmed before conversion: " 12 " gives 12. Text
                // that is not a number gives 0, the same answer as a cancelled choice.
                return list.exec() == QDialog::Accepted ? list.ResultKey.trimmed().toInt() : 0;
            }};
        services.channels = m_main.m_eInvoiceChannels;
        services.useRelay = dm.Preferences().CheckedPreference(QStringLiteral("UseEArveldajaOrvAPI"), false);
        QString fileName;
        // The mode is cast to the enum without a range test, so callers must pass a valid value.
        // The file name filled in by the call is dropped on return.
        return zq::einvoice::SaadaEArveDokument(services, headId, zq::einvoice::EInvoiceSendMode(mode),
                                                fileName);
    }

    void NewTehing(int tehingTId) override { m_main.NewTehing(tehingTId); }
    void ShowTehingLDok(std::unique_ptr<zq::stockdocs::TdmLDokDesktop> engine) override {
        m_main.ShowTehingLDok(std::move(engine));
    }
    void OpenLDokAtRow(int headId, int reaNum) override {
        // ReaNum tells OpenLDokAtRow how to read the number passed: as a row number, not as
        // another kind of row key.
        m_main.m_laodokumendid->OpenLDokAtRow(headId, reaNum,
                                              shell::TLaodokumentCommands::LDokRowKey::ReaNum);
    }
    zq::stockdocs::TdmLDokDesktop* OpenLDokForAdding(int headId) override {
        // A document that does not open, or opens in another kind of window, gives null. The
        // returned engine belongs to the window, so the pointer must not be kept after that window
        // closes.
        auto* window = qobject_cast<zq::stockdocs::TfmLDokMDI*>(m_main.m_laodokumendid->OpenLDok(headId, 0));
        return window ? window->Desktop() : nullptr;
    }
    void InsertRetsept(zq::stockdocs::TdmLDokDesktop& engine, const QString& artId, double kogus) override {
        m_main.RetseptCommands().InsertRetsept(engine, artId, true, kogus);
    }

private:
    TfmMainLadu& m_main;
    zq::net::SmtpLogin m_login;
};

// Runs after addRegisterCommands, which creates "Tehingud". The item for consolidated invoices is
// added first and does not depend on that menu.
void TfmMainLadu::addDealsCommands(QMenuBar* bar, QMenu* dokumendid) {
    addCommand(dokumendid, _("Koondarvete koostamine"), "mnuKoondarveteKoostamine",
               &TfmMainLadu::mnuKoondarveteKoostamineClick);
    // "Tehingud" is there while the company runs its deals as transaction
    // processes: "Otsi" and "Uus" come before the terms.
    QMenu* tehingud = bar->findChild<QMenu*>(QStringLiteral("miTehingud"));
    if (!tehingud)
        return;
    // value(0) gives null for an empty menu instead of failing. The action is taken before "Otsi"
    // is added, otherwise "Otsi" itself could be the first one.
    QAction* first = tehingud->actions().value(0);
    QAction* otsi = addCommand(tehingud, _("Otsi"), "mnuTehingud", &TfmMainLadu::mnuTehingudClick);
    // Any ReaderMode other than 0 leaves "Otsi" and "Uus" visible but disabled. This is fixed when
    // the menu is built.
    otsi->setEnabled(ReaderMode == 0);
    auto* uus = new QMenu(_("Uus"), tehingud);
    uus->setObjectName(QStringLiteral("mnuTehingUus"));
    uus->setEnabled(ReaderMode == 0);
    if (first) {
        // addCommand has put "Otsi" at the end, so it is taken out and inserted again. Starting
        // with Tehingutingimused, the menu goes to Tehingutingimused, Otsi, then Otsi,
        // Tehingutingimused, and with the next call to Otsi, Uus, Tehingutingimused.
        tehingud->removeAction(otsi);
        tehingud->insertAction(first, otsi);
        tehingud->insertMenu(first, uus);
    } else {
        tehingud->addMenu(uus);
    }
    // Without the stock data module "Uus" stays in the menu with no items under it.
    if (m_ladu)
        BuildTehingUusMenu(uus, m_ladu->quTehingT(), QStringLiteral("TEHING_T_ID"), QStringLiteral("NIMI"));
}

void TfmMainLadu::BuildTehingUusMenu(QMenu* parent, zq::db::DataSet& ds, const QString& idField,
                                     const QString& nameField) {
    // Clearing first lets the menu be built again without doubled items.
    parent->clear();
    // A dataset that was closed is closed again at the end, and one in use elsewhere stays open.
    // Its cursor is not put back: after the loop it stands past the last row.
    const bool wasOpen = ds.isActive();
    if (!wasOpen)
        ds.open();
    for (ds.first(); !ds.eof(); ds.next()) {
        const int id = ds.value(idField).toInt();
        QAction* a = parent->addAction(_("Uus ") + ds.value(nameField).toString().trimmed());
        // Type 3 gets the object name "mnuTehingUus3", so the names stay distinct as long as the
        // ids do.
        a->setObjectName(QStringLiteral("mnuTehingUus%1").arg(id));
        // The id is captured by value, because by the time of the click the dataset has moved on
        // and may be closed.
        zq::ui::connectGuarded(a, &QAction::triggered, this, [this, id] { NewTehingClick(id); });
    }
    if (!wasOpen)
        ds.close();
}

void TfmMainLadu::mnuKoondarveteKoostamineClick() {
    // One window at a time: if it is already open it is brought forward and no new services or
    // host are made.
    if (BringMDIChildForward(m_koondArved))
        return;
    if (!m_windowServices || !m_services.mainData || !m_otsija || !m_services.mainData->isFirmaOpen())
        throw zq::util::EZQError(_("Firma pole avatud: koondarvete koostamist ei saa avada"));
    zq::deals::TKoondArveServices s;
    s.dm = m_services.mainData;
    s.otsija = m_otsija;
    s.ladu = m_ladu;
    // The window's constructor needs the host, so the host is made first and has no owner for a
    // moment. The catch block deletes it if the constructor throws; once setParent has run, the
    // window deletes it.
    auto* host = new MainLaduDealsHost(*this);
    std::unique_ptr<zq::deals::TfmKoondArveteKoostamine> window;
    try {
        window = std::make_unique<zq::deals::TfmKoondArveteKoostamine>(*m_windowServices, s, *host, nullptr);
    } catch (...) {
        delete host;
        throw;
    }
    host->setParent(window.get());
    // The pointer is stored before release, and it is what the first line of this method uses to
    // find the open window.
    m_koondArved = window.get();
    ShowMDIChild(window.release());
}

void TfmMainLadu::mnuTehingudClick() {
    if (!m_windowServices || !m_services.mainData || !m_otsija || !m_ladu || !m_dokTypes ||
        !m_services.mainData->isFirmaOpen())
        throw zq::util::EZQError(_("Firma pole avatud: tehinguid ei saa avada"));
    // The deals module may already exist, since NewTehingClick creates it without a window. It is
    // then reused, so the window and the new deal command work on the same lists and transaction.
    if (!dmMyygiTehingud) {
        dmMyygiTehingud =
            std::make_unique<zq::deals::TdmMyygiTehingud>(*m_services.mainData, *m_otsija, *m_dokTypes);
        dmMyygiTehingud->SetLaduMainData(m_ladu);
    }
    if (!m_fmMyygiTehingud) {
        auto* host = new MainLaduDealsHost(*this);
        auto* window = new zq::deals::TfmMyygiTehingud(*m_windowServices, *dmMyygiTehingud, *m_otsija,
                                                       *m_ladu, *host, nullptr);
        host->setParent(window);
        m_fmMyygiTehingud = window;
        // The module goes with its window, once the window's models have let
        // go of its lists.
        connect(window, &QObject::destroyed, this, [this] {
            // The zero timer delays the check until the event loop runs again, after the window's
            // destruction is finished. If a new deals window has been opened by then, it uses the
            // same module and the reset is skipped.
            QTimer::singleShot(0, this, [this] {
                if (!m_fmMyygiTehingud)
                    dmMyygiTehingud.reset();
            });
        });
        // The base data is refreshed before a newly created window is shown. Bringing an open
        // window forward skips this.
        m_ladu->RefreshBaseData(false);
        ShowMDIChild(window);
        return;
    }
    BringMDIChildForward(m_fmMyygiTehingud);
}

void TfmMainLadu::NewTehingClick(int tehingTId) {
    if (!m_services.mainData || !m_otsija || !m_ladu || !m_dokTypes || !m_services.mainData->isFirmaOpen())
        throw zq::util::EZQError(_("Firma pole avatud: tehinguid ei saa avada"));
    // NewTehing returns silently when the module is absent, so it has to be created here for a
    // deal started from the menu without the deals window.
    if (!dmMyygiTehingud) {
        dmMyygiTehingud =
            std::make_unique<zq::deals::TdmMyygiTehingud>(*m_services.mainData, *m_otsija, *m_dokTypes);
        dmMyygiTehingud->SetLaduMainData(m_ladu);
    }
    NewTehing(tehingTId);
}

void TfmMainLadu::NewTehing(int tehingTId) {
    if (!dmMyygiTehingud || !m_otsija || !m_ladu)
        return;
    // The dialog works in the deals module's transaction. The type from the menu is passed in, but
    // the code below uses the type the dialog holds when it is accepted.
    zq::deals::TfmUusTehing dialog(*m_otsija, *m_ladu, dmMyygiTehingud->transaction(), this, tehingTId);
    if (dialog.exec() != QDialog::Accepted)
        return;
    // Without an open deals window the list may not have been loaded yet, so it is refreshed
    // before the new deal is added to it.
    if (!dmMyygiTehingud->qTehingud().isActive())
        dmMyygiTehingud->RefreshTehingud(true);
    dmMyygiTehingud->AddTehing(dialog.PartId, dialog.TehingTId, dialog.PartKohtId);
    // The deal is already added at this point. If no next document comes back, the deal stays and
    // the method ends without opening a document window.
    std::unique_ptr<zq::stockdocs::TdmLDokDesktop> engine = dmMyygiTehingud->MakeNextDok(
        dialog.TehLiik, {}, QString(), -1, dialog.PartId, dialog.PartKohtId, 0, false, true);
    if (engine)
        ShowTehingLDok(std::move(engine));
}

void TfmMainLadu::ShowTehingLDok(std::unique_ptr<zq::stockdocs::TdmLDokDesktop> engine) {
    zq::stockdocs::LDokFullDesc* desc = m_laodokumendid->engineDesc(*engine);
    if (!desc) {
        // An engine still editing a head with an id above 0 has that edit cancelled before the
        // exception destroys it. With id 0 or no edit under way this step is skipped.
        if (engine->GetOpenHeadId() > 0 && engine->Editing())
            engine->CancelEdit();
        throw zq::util::EZQError(_("Laodokumendi akent ei saa avada"));
    }
    auto* window =
        qobject_cast<zq::stockdocs::TfmLDokMDI*>(m_laodokumendid->showLDokWindow(std::move(engine), *desc));
    if (!window)
        return;
    // The stored window may be gone, for example when the deal was started from the menu. The cast
    // then gives null and the document opens without a deals window waiting for it.
    auto* deals = qobject_cast<zq::deals::TfmMyygiTehingud*>(m_fmMyygiTehingud.data());
    if (deals)
        deals->WaitingForDok = true;
    // The document can stay open longer than the deals window, so the callback holds a QPointer,
    // which turns null when that window is deleted. A plain pointer would dangle.
    QPointer<zq::deals::TfmMyygiTehingud> target(deals);
    auto* listener = new DealDocCloseListener(*window, [target](int headId) {
        // OnDokClosed is called if the deals window still exists and is still waiting. If the flag
        // has been cleared meanwhile, the close notice is ignored.
        if (target && target->WaitingForDok)
            zq::ui::runGuarded([&] { target->OnDokClosed(headId); });
    });
    window->SetCloseListener(listener, listener);
}

} // namespace zq::warehouse
