// The consolidated invoices ("Koondarvete koostamine" under "Dokumendid")
// and the deals (the menu "Tehingud": "Otsi" and "Uus" with one item per
// deal type).
#include "warehouse/shell/tehingud_commands.h"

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
#include "warehouse/shell/arve_valjund.h"
#include "warehouse/shell/laodokument_commands.h"
#include "warehouse/shell/main_ladu_window.h"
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

namespace zq::warehouse::shell {

using zq::util::_;

// What the consolidated-invoice and deals windows ask back; a child of its
// window.
class TTehingudCommands::Host : public QObject,
                                public zq::deals::TKoondArveHost,
                                public zq::deals::TTehingudHost {
public:
    // Created without a parent, because the window that will own it needs the host in its own
    // constructor. Whoever creates a host must give it to the window with setParent afterwards.
    explicit Host(TTehingudCommands& commands)
        : m_commands(commands)
        , m_main(commands.m_main) {}

    zq::posting::TDokDescSets* DokTypes() override { return m_main.dokTypes(); }

    zq::stockdocs::TfmLDokMDI* ShowLDok(std::unique_ptr<zq::stockdocs::TdmLDokDesktop> engine) override {
        // The description is looked up while the engine is still held here, since the call below
        // moves it away. If there is none, the exception destroys the engine along with the
        // parameter.
        zq::posting::LDokFullDesc* desc = m_commands.m_laodokumendid.engineDesc(*engine);
        if (!desc)
            throw zq::util::EZQError(_("Laodokumendi akent ei saa avada"));
        return qobject_cast<zq::stockdocs::TfmLDokMDI*>(
            m_commands.m_laodokumendid.showLDokWindow(std::move(engine), *desc));
    }

    void OpenLDok(int headId) override { m_commands.m_laodokumendid.OpenLDok(headId, 0); }

    std::unique_ptr<zq::orders::TArveValjund> MakeValjund() override {
        return makeArveValjund(m_main, m_login);
    }

    // Without main data the answer is 0 and the caption is left as the caller passed it.
    int EArveSaatmisViis(QString& caption) override {
        if (!m_main.mainData())
            return 0;
        return zq::einvoice::GetEArveSaatmisViis(*m_main.mainData(), caption, false,
                                                 m_main.eInvoiceChannels());
    }

    // The invoice's e-invoice through the company's channel, as its own
    // window would send it.
    int SaadaEArve(int headId, int mode) override {
        // All three are dereferenced below, so a missing one ends the sending here with a message.
        if (!m_main.dokTypes() || !m_main.ladu() || !m_main.mainData())
            throw zq::util::EZQError(_("Lao andmemoodul puudub: e-arvet ei saa koostada"));
        zq::ledger::TdmZQMainData& dm = *m_main.mainData();
        zq::posting::print::TLDokFailiNimeSeaded fileNames(dm);
        // The file names, the print object and the services built on them are locals of this call.
        // They are declared in order of dependence, so each is destroyed before what it was built
        // from.
        zq::posting::print::TLDokPrint print({dm, *m_main.dokTypes(), fileNames});
        TMainLaduWindow& main = m_main;
        zq::einvoice::EInvoiceSendServices services{
            dm, *m_main.ladu(), print, [&main](zq::db::DataSet& accounts) {
                // Asks for the company's own bank account. 0 stands for no choice: no window
                // services, a cancelled list, or a key that is not a number. A chosen key "12 "
                // gives 12, an empty one gives 0.
                if (!main.windowServices())
                    return 0;
                zq::ui::TfmLihtValikuList list(*main.windowServices(), main.dialogOwner(), &accounts,
                                               _("E-arvele oma eelispangakonto (põhikonto) valik"),
                                               QStringLiteral("PKONTO_ID"), QStringLiteral("KONTO_NR"),
                                               QString(), false, QStringLiteral("EArveOmaPangakonto"));
                return list.exec() == QDialog::Accepted ? list.ResultKey.trimmed().toInt() : 0;
            }};
        services.channels = m_main.eInvoiceChannels();
        services.useRelay = dm.Preferences().CheckedPreference(QStringLiteral("UseEArveldajaOrvAPI"), false);
        QString fileName;
        // The mode is converted without a range check, so the caller must pass a valid
        // EInvoiceSendMode value. The file name is filled in for the call only and is not used
        // afterwards.
        return zq::einvoice::SaadaEArveDokument(services, headId, zq::einvoice::EInvoiceSendMode(mode),
                                                fileName);
    }

    // Goes past NewTehingClick and its check of the company, so it relies on the deals module
    // already being there; without the module NewTehing does nothing.
    void NewTehing(int tehingTId) override { m_commands.NewTehing(tehingTId); }
    void ShowTehingLDok(std::unique_ptr<zq::stockdocs::TdmLDokDesktop> engine) override {
        m_commands.ShowTehingLDok(std::move(engine));
    }
    void OpenLDokAtRow(int headId, int reaNum) override {
        m_commands.m_laodokumendid.OpenLDokAtRow(headId, reaNum,
                                                 shell::TLaodokumentCommands::LDokRowKey::ReaNum);
    }
    // Null when no window was opened or it is of another class, so the caller has to test the
    // result before adding rows.
    zq::stockdocs::TdmLDokDesktop* OpenLDokForAdding(int headId) override {
        auto* window =
            qobject_cast<zq::stockdocs::TfmLDokMDI*>(m_commands.m_laodokumendid.OpenLDok(headId, 0));
        return window ? window->Desktop() : nullptr;
    }
    void InsertRetsept(zq::stockdocs::TdmLDokDesktop& engine, const QString& artId, double kogus) override {
        m_commands.m_retsept.InsertRetsept(engine, artId, true, kogus);
    }

private:
    // Plain references: the commands object and the main window have to outlive every window that
    // owns a host.
    TTehingudCommands& m_commands;
    TMainLaduWindow& m_main;
    // Kept in the host, so the same login object is passed to makeArveValjund each time this
    // window asks for an output.
    zq::net::SmtpLogin m_login;
};

TTehingudCommands::TTehingudCommands(TMainLaduWindow& main, TLaodokumentCommands& laodokumendid,
                                     TRetseptCommands& retsept)
    : m_main(main)
    , m_laodokumendid(laodokumendid)
    , m_retsept(retsept) {}

// Defined here, where the deals module's full type is known, as the unique_ptr that holds it needs
// that type to delete it.
TTehingudCommands::~TTehingudCommands() = default;

void TTehingudCommands::addDealsCommands(QMenuBar* bar, QMenu* dokumendid) {
    addMenuCommand(dokumendid, _("Koondarvete koostamine"), "mnuKoondarveteKoostamine", m_main.dialogOwner(),
                   *this, &TTehingudCommands::mnuKoondarveteKoostamineClick);
    // "Tehingud" is there while the company runs its deals as transaction
    // processes: "Otsi" and "Uus" come before the terms.
    QMenu* tehingud = bar->findChild<QMenu*>(QStringLiteral("miTehingud"));
    if (!tehingud)
        return;
    // Read before anything is added, so it is the first of the entries that were already there, or
    // null for an empty menu.
    QAction* first = tehingud->actions().value(0);
    QAction* otsi = addMenuCommand(tehingud, _("Otsi"), "mnuTehingud", m_main.dialogOwner(), *this,
                                   &TTehingudCommands::mnuTehingudClick);
    otsi->setEnabled(m_main.readerMode() == 0);
    auto* uus = new QMenu(_("Uus"), tehingud);
    uus->setObjectName(QStringLiteral("mnuTehingUus"));
    uus->setEnabled(m_main.readerMode() == 0);
    // addMenuCommand puts "Otsi" at the end, so it is taken out and put back in front;
    // removeAction does not delete it. Both inserts go before the same entry, so their order is
    // the order shown: a menu of A, B becomes "Otsi", "Uus", A, B. In an empty menu "Otsi" is
    // already first and "Uus" just follows it.
    if (first) {
        tehingud->removeAction(otsi);
        tehingud->insertAction(first, otsi);
        tehingud->insertMenu(first, uus);
    } else {
        tehingud->addMenu(uus);
    }
    if (ledger::TdmLaduMainData* ladu = m_main.ladu())
        BuildTehingUusMenu(uus, ladu->quTehingT(), QStringLiteral("TEHING_T_ID"), QStringLiteral("NIMI"));
}

void TTehingudCommands::BuildTehingUusMenu(QMenu* parent, zq::db::DataSet& ds, const QString& idField,
                                           const QString& nameField) {
    // Clearing first lets the menu be built again without doubling its entries.
    parent->clear();
    // The data set belongs to the caller and may be in use elsewhere, so it is closed again only
    // if it was opened here. One that was already open stays open, but its cursor ends up past the
    // last row.
    const bool wasOpen = ds.isActive();
    if (!wasOpen)
        ds.open();
    for (ds.first(); !ds.eof(); ds.next()) {
        // The id is copied into the handler, because the data set has moved on by the time the
        // entry is chosen. It also makes the object name unique per deal type: id 7 gives
        // mnuTehingUus7.
        const int id = ds.value(idField).toInt();
        QAction* a = parent->addAction(_("Uus ") + ds.value(nameField).toString().trimmed());
        a->setObjectName(QStringLiteral("mnuTehingUus%1").arg(id));
        zq::ui::connectGuarded(a, &QAction::triggered, m_main.dialogOwner(),
                               [this, id] { NewTehingClick(id); });
    }
    if (!wasOpen)
        ds.close();
}

void TTehingudCommands::mnuKoondarveteKoostamineClick() {
    // One such window at a time: if it is already open it is brought forward and nothing new is
    // made.
    if (m_main.bringMDIChildForward(m_koondArved))
        return;
    zq::ui::TWindowServices* windows = m_main.windowServices();
    zq::ledger::TdmZQMainData* dm = m_main.mainData();
    if (!windows || !dm || !m_main.otsija() || !dm->isFirmaOpen())
        throw zq::util::EZQError(_("Firma pole avatud: koondarvete koostamist ei saa avada"));
    zq::deals::TKoondArveServices s;
    s.dm = dm;
    s.otsija = m_main.otsija();
    s.ladu = m_main.ladu();
    // The window's constructor takes the host by reference, so the host has to exist first and has
    // no owner until setParent. If the constructor throws, the catch block is what frees it.
    // Afterwards Qt deletes it as a child, after the window's own destructor body has run, so the
    // window can still use it while closing.
    auto* host = new Host(*this);
    std::unique_ptr<zq::deals::TfmKoondArveteKoostamine> window;
    try {
        window = std::make_unique<zq::deals::TfmKoondArveteKoostamine>(*windows, s, *host, nullptr);
    } catch (...) {
        delete host;
        throw;
    }
    host->setParent(window.get());
    // Remembered before release(), which leaves the unique_ptr empty.
    m_koondArved = window.get();
    m_main.showMDIChild(window.release());
}

// The deals' module, made for the company when first needed; it goes with
// the deals window.
zq::deals::TdmMyygiTehingud& TTehingudCommands::myygiTehingud() {
    // Dereferences the main data, the lookup module and the document types without checking them,
    // so companyOpen must have returned true first. An existing module is returned as it is.
    if (!dmMyygiTehingud) {
        dmMyygiTehingud = std::make_unique<zq::deals::TdmMyygiTehingud>(*m_main.mainData(), *m_main.otsija(),
                                                                        *m_main.dokTypes());
        dmMyygiTehingud->SetLaduMainData(m_main.ladu());
    }
    return *dmMyygiTehingud;
}

// The window services are required only for opening the deals window; the command for a new deal
// passes false and can start without them.
bool TTehingudCommands::companyOpen(bool withWindows) const {
    zq::ledger::TdmZQMainData* dm = m_main.mainData();
    return (!withWindows || m_main.windowServices()) && dm && m_main.otsija() && m_main.ladu() &&
           m_main.dokTypes() && dm->isFirmaOpen();
}

void TTehingudCommands::mnuTehingudClick() {
    if (!companyOpen(true))
        throw zq::util::EZQError(_("Firma pole avatud: tehinguid ei saa avada"));
    // The module is made before the window, which works on it by reference, and so must also
    // outlive the window.
    zq::deals::TdmMyygiTehingud& dm = myygiTehingud();
    if (!m_fmMyygiTehingud) {
        ledger::TdmLaduMainData& ladu = *m_main.ladu();
        auto* host = new Host(*this);
        auto* window = new zq::deals::TfmMyygiTehingud(*m_main.windowServices(), dm, *m_main.otsija(), ladu,
                                                       *host, nullptr);
        host->setParent(window);
        m_fmMyygiTehingud = window;
        // The module goes with its window, once the window's models have let
        // go of its lists.
        QObject* context = m_main.dialogOwner();
        // The destroyed signal comes while the window's children still exist, so the reset waits
        // for the next turn of the event loop. By then the user may have opened the deals window
        // again on the same module; m_fmMyygiTehingud is then set and the module is kept.
        QObject::connect(window, &QObject::destroyed, context, [this, context] {
            QTimer::singleShot(0, context, [this] {
                if (!m_fmMyygiTehingud)
                    dmMyygiTehingud.reset();
            });
        });
        ladu.RefreshBaseData(false);
        m_main.showMDIChild(window);
        return;
    }
    m_main.bringMDIChildForward(m_fmMyygiTehingud);
}

void TTehingudCommands::NewTehingClick(int tehingTId) {
    if (!companyOpen(false))
        throw zq::util::EZQError(_("Firma pole avatud: tehinguid ei saa avada"));
    // Called only to make sure the module exists, since NewTehing returns silently without it. If
    // no deals window is open, the module made here stays for later commands, until a deals window
    // is opened and closed.
    myygiTehingud();
    NewTehing(tehingTId);
}

// Asks for the partner and deal type, records the deal and then opens its first document.
// Cancelling the dialog leaves everything unchanged.
void TTehingudCommands::NewTehing(int tehingTId) {
    TdmOtsijaLadu* otsija = m_main.otsija();
    ledger::TdmLaduMainData* ladu = m_main.ladu();
    if (!dmMyygiTehingud || !otsija || !ladu)
        return;
    zq::deals::TfmUusTehing dialog(*otsija, *ladu, dmMyygiTehingud->transaction(), m_main.dialogOwner(),
                                   tehingTId);
    if (dialog.exec() != QDialog::Accepted)
        return;
    // The list may still be closed when the command came from the menu without a deals window, so
    // it is opened before the deal is added to it.
    if (!dmMyygiTehingud->qTehingud().isActive())
        dmMyygiTehingud->RefreshTehingud(true);
    // The type is taken from the dialog and not from tehingTId, which only sets what the dialog
    // starts with.
    dmMyygiTehingud->AddTehing(dialog.PartId, dialog.TehingTId, dialog.PartKohtId);
    std::unique_ptr<zq::stockdocs::TdmLDokDesktop> engine = dmMyygiTehingud->MakeNextDok(
        dialog.TehLiik, {}, QString(), -1, dialog.PartId, dialog.PartKohtId, 0, false, true);
    // No engine means there is no document to show; the deal added above remains.
    if (engine)
        ShowTehingLDok(std::move(engine));
}

void TTehingudCommands::ShowTehingLDok(std::unique_ptr<zq::stockdocs::TdmLDokDesktop> engine) {
    zq::posting::LDokFullDesc* desc = m_laodokumendid.engineDesc(*engine);
    if (!desc) {
        // No window will take the engine over, so a document it holds open for editing is
        // cancelled before the exception destroys the engine.
        if (engine->GetOpenHeadId() > 0 && engine->Editing())
            engine->CancelEdit();
        throw zq::util::EZQError(_("Laodokumendi akent ei saa avada"));
    }
    auto* window =
        qobject_cast<zq::stockdocs::TfmLDokMDI*>(m_laodokumendid.showLDokWindow(std::move(engine), *desc));
    if (!window)
        return;
    auto* deals = qobject_cast<zq::deals::TfmMyygiTehingud*>(m_fmMyygiTehingud.data());
    // Without a deals window there is nobody to notify, and the document window simply stays open.
    if (!deals)
        return;
    // Set before listening starts, because the callback passes the closing on only while this flag
    // is still set.
    deals->WaitingForDok = true;
    // The callback can run after the deals window is gone; the QPointer is then null and the
    // notice is dropped.
    QPointer<zq::deals::TfmMyygiTehingud> target(deals);
    // The deals window is told that the document it asked for was closed.
    // The notice is queued from the document window's destructor, so the
    // listener is the deals window's child: one of the closing window's
    // would be deleted with it before the notice arrives.
    zq::stockdocs::TLDokOneCloseListener::Listen(*window, *deals, [target](int headId) {
        if (target && target->WaitingForDok)
            zq::ui::runGuarded([&] { target->OnDokClosed(headId); });
    });
}

} // namespace zq::warehouse::shell
