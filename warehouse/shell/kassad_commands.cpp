// The commands on cash handling and the sales staff: "Oma kassad" and
// "Agendid" under "Baasandmed", the tills' settings under "Kaupluste kassad"
// (shown when the company keeps tills), "Ülesanded" under "Tööprotsess" and
// the birthdays report under "Aruanded".

#include "warehouse/shell/kassad_commands.h"

#include "core/db/querydataset.h"
#include "core/util/error.h"
#include "core/util/translation.h"
#include "core/util/user_dialogs.h"
#include "ledger/ladumaindata/ladumaindata.h"
#include "ledger/maindata/zqmaindata.h"
#include "ledger/partners/partnerdata.h"
#include "shell/common/fmeelistused.h"
#include "shell/common/main_client_area.h"
#include "ui/framework/window_services.h"
#include "warehouse/reports_ui/fmagentaruparams.h"
#include "warehouse/reports_ui/fmsynnipaevadaru.h"
#include "warehouse/sales/agendid.h"
#include "warehouse/sales/kassaaparaadid.h"
#include "warehouse/sales/todolistladu.h"
#include "warehouse/sales_ui/fmagendid.h"
#include "warehouse/sales_ui/fmkassaaparaadid.h"
#include "warehouse/sales_ui/fmomakassad.h"
#include "warehouse/sales_ui/fmtodolistladu.h"
#include "warehouse/shell/aruanded_commands.h"
#include "warehouse/shell/main_ladu_window.h"

#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>

namespace zq::warehouse::shell {

using zq::util::_;

namespace {

// Goes by the object name and not the title, because titles are translated. Null when the bar has
// no such menu, which callers must check.
QMenu* kassadTopMenu(QMenuBar* bar, const char* objectName) {
    for (QAction* a : bar->actions())
        if (a->menu() && a->menu()->objectName() == QLatin1String(objectName))
            return a->menu();
    return nullptr;
}

// Same search as kassadTopMenu, but gives the menu's action on the bar, which is what
// QMenuBar::insertMenu needs as its "before" position.
QAction* kassadTopMenuAction(QMenuBar* bar, const char* objectName) {
    for (QAction* a : bar->actions())
        if (a->menu() && a->menu()->objectName() == QLatin1String(objectName))
            return a;
    return nullptr;
}

} // namespace

void TKauplusteKassadCommands::addKauplusteKassadCommands(QMenuBar* bar, TAruandedCommands& reports) {
    // Looked up once and used for both new menus below. Were it null, Qt would append them at the
    // end of the bar instead.
    QAction* aknad = kassadTopMenuAction(bar, "miAknad");
    // A bar without this menu simply gets no such items; the rest of the commands are still added.
    if (QMenu* baasandmed = kassadTopMenu(bar, "miBaasandmed")) {
        addMenuCommand(baasandmed, _("Oma kassad"), "Omakassad1", m_main.dialogOwner(), *this,
                       &TKauplusteKassadCommands::Omakassad1Click);
        addMenuCommand(baasandmed, _("Agendid"), "Agendid1", m_main.dialogOwner(), *this,
                       &TKauplusteKassadCommands::Agendid1Click);
    }
    if (QMenu* aruanded = kassadTopMenu(bar, "miAruanded"))
        addMenuCommand(aruanded, _("Partnerite ja kontaktisikute sünnipäevad"), "Klientidesnnipevad1",
                       m_main.dialogOwner(), *this, &TKauplusteKassadCommands::Klientidesnnipevad1Click);

    auto* too = new QMenu(_("Tööprotsess"), bar);
    too->setObjectName(QStringLiteral("miTooprotsess"));
    // Both new menus go in directly before the same action, so the order of the two insertMenu
    // calls is the order on the bar: "Tööprotsess", "Kaupluste kassad", "Aknad".
    bar->insertMenu(aknad, too);
    // Any reader mode other than 0 greys out the whole menu. The mode is read here once, so a
    // later change of it does not reach the menu by itself.
    too->setEnabled(m_main.readerMode() == 0);
    addMenuCommand(too, _("Ülesanded"), "mnuTodoList", m_main.dialogOwner(), *this,
                   &TKauplusteKassadCommands::mnuTodoListClick);

    auto* kassad = new QMenu(_("Kaupluste kassad"), bar);
    kassad->setObjectName(QStringLiteral("miKauplusteKassad"));
    // The action is kept because the menu's place on the bar is hidden or shown through it further
    // down.
    QAction* kassadItem = bar->insertMenu(aknad, kassad);
    addMenuCommand(kassad, _("Aparaatide seaded"), "Aparaatideseaded1", m_main.dialogOwner(), *this,
                   &TKauplusteKassadCommands::Aparaatideseaded1Click);
    addMenuCommand(kassad, _("Tee kassamüükidest laodokumendid"), "Teekassamkidestlaodokumendid1",
                   m_main.dialogOwner(), *this,
                   &TKauplusteKassadCommands::Teekassamkidestlaodokumendid1Click);
    reports.addKassastPuuduCommand(kassad);
    // Shown only for a company that keeps shop tills.
    zq::ledger::TdmZQMainData* dm = m_main.mainData();
    // Without main data or an open company the flags are not read and the menu stays hidden. This
    // too is worked out only when the commands are added.
    kassadItem->setVisible(dm && dm->isFirmaOpen() && dm->Flags().HasKassaaparaadid);
    kassad->setEnabled(m_main.readerMode() == 0);
}

// Deleting the window clears the QPointer, so a second call does nothing and the next "Ülesanded"
// makes a new window. A list the user has already closed and destroyed is null here as well.
void TKauplusteKassadCommands::releaseTodoList() {
    if (m_todoList)
        delete m_todoList.data();
}

void TKauplusteKassadCommands::Omakassad1Click() {
    if (!m_main.windowServices() || !m_main.ladu())
        throw zq::util::EZQError(_("Firma pole avatud"));
    zq::sales::TfmOmaKassadList list(*m_main.windowServices(), *m_main.ladu(), m_main.dialogOwner(),
                                     &m_main.ladu()->MainData().trBaasAndmed(), true, m_main.readerMode());
    // Runs as a separate step once the object is fully constructed, and before the list is shown.
    // The list lives on the stack, so it is gone when the modal exec returns.
    list.AfterConstruction();
    list.exec();
}

void TKauplusteKassadCommands::Agendid1Click() {
    if (!m_main.windowServices() || !m_main.ladu())
        throw zq::util::EZQError(_("Firma pole avatud"));
    // The list gets the main data's own base-data transaction, both as its working transaction and
    // as the last argument, so it starts none here.
    zq::db::Transaction& tr = m_main.ladu()->MainData().trBaasAndmed();
    zq::sales::TfmAgendidList list(*m_main.windowServices(), tr, m_main.dialogOwner(), m_main.readerMode(),
                                   true, &tr);
    list.AfterConstruction();
    list.exec();
}

void TKauplusteKassadCommands::Aparaatideseaded1Click() {
    if (!m_main.mainData() || !m_main.mainData()->isFirmaOpen())
        throw zq::util::EZQError(_("Firma pole avatud"));
    // Lives on the stack for the length of the call; the settings window must not keep a reference
    // to it afterwards.
    zq::sales::TdmKassaAparaadid tills(*m_main.mainData());
    zq::sales::RunKassaAparaadid(tills, m_main.dialogOwner(),
                                 zq::sales::TKassaAparaadidPickers{m_main.ladu(), m_main.otsija()});
}

void TKauplusteKassadCommands::Teekassamkidestlaodokumendid1Click() {
    if (!m_main.mainData() || !m_main.mainData()->isFirmaOpen())
        throw zq::util::EZQError(_("Firma pole avatud"));
    // Declared outside the block so that the counts outlive the hourglass, which ends with the
    // block and is not left showing over the message box.
    zq::sales::KassaMyykideDokumendid made;
    {
        zq::util::TMyHourGlassSQL cursor;
        made = zq::sales::TeeKassatehinguteDokumendid(m_main.mainData()->GetFirmaBaas());
    }
    // The documents are new: the clerk finds them in the sales documents'
    // list and confirms each.
    zq::util::getUserDialogs().ShowMessage(
        zq::util::MessageKind::Information,
        made.dokumente == 0
            ? _("Laodokumendiks tegemata kassamüüke pole.")
            : _("Kassamüükidest tehti %1 uut müügidokumenti (%2 müügirida). Kinnita need müügidokumentide "
                "nimekirjas.")
                  .arg(made.dokumente)
                  .arg(made.myyke),
        _("Kaupluste kassad"));
}

// Loads the user's agent and prepares the list's data on every click, also when the window is
// already open, and only then decides between raising it and making a new one. The order matters:
// a new window must find both in place.
void TKauplusteKassadCommands::mnuTodoListClick() {
    if (!m_main.windowServices() || !m_main.ladu())
        throw zq::util::EZQError(_("Firma pole avatud"));
    zq::util::TMyHourGlassSQL cursor;
    // The new tasks' agent is the signed-in user's own.
    m_main.ladu()->Partners().LoadKasutajaAgent(false);
    m_main.createTodoListData();
    // The pointer is null when no list was made or the last one was destroyed; then nothing is
    // brought forward and a new window follows.
    if (m_main.bringMDIChildForward(m_todoList))
        return;
    QWidget* window = m_main.createTodoList();
    // Remembered in a QPointer, which does not own the window but turns null when it is destroyed.
    m_todoList = window;
    m_main.showMDIChild(window);
}

void TKauplusteKassadCommands::Klientidesnnipevad1Click() {
    if (!m_main.windowServices() || !m_main.ladu())
        throw zq::util::EZQError(_("Firma pole avatud"));
    zq::db::Transaction& tr = m_main.ladu()->MainData().trBaasAndmed();
    m_main.ladu()->Partners().LoadKasutajaAgent(false);
    // The parameter window gets only raw pointers to this data set and to the host below. Both are
    // declared before it, so they are destroyed after it; keep that order.
    std::unique_ptr<zq::db::QueryDataSet> agents = zq::sales::makeAgendidValikDataSet(tr);
    // The user's ini file of the preferences, the main data's date
    // completion and calendar.
    zq::reports::TMainDataAgentAruParamsHost host(
        m_main.preferences() ? m_main.preferences()->GetUserIniFileName() : QString(), m_main.mainData());
    zq::reports::TAgentAruParamsServices s;
    s.agents = agents.get();
    s.host = &host;
    zq::reports::TfmAgentPerioodAruParams params(m_main.dialogOwner(), QStringLiteral("SYNNIPAEVAD_ARU"),
                                                 true, m_main.ladu()->Partners().KasutajaAgentId, s);
    // Cancelling leaves before the report window is made, so there is nothing to clean up.
    if (params.exec() != QDialog::Accepted)
        return;
    auto* window = m_main.createSynnipaevadAru();
    bool ok = false;
    // Key "12" gives ok true and agent 12. An empty or non-numeric key gives ok false and 0, and
    // the report window then keeps its own default agent, just as when all agents are chosen.
    const int agent = params.AgentKey().toInt(&ok);
    if (!params.KoikAgendid() && ok && agent > 0) {
        window->AgentId = agent;
        window->AgentNimi = params.AgentName();
    }
    // The period and the agent have to be set before AfterConstruction and RunReport, which run
    // with them.
    window->Kuup1 = params.Kuup1;
    window->Kuup2 = params.Kuup2;
    // The report runs before the window is shown. If either step throws, the window is deleted
    // here and the error passed on, so no empty report window is left behind.
    try {
        window->AfterConstruction();
        window->RunReport();
    } catch (...) {
        delete window;
        throw;
    }
    m_main.showMDIChild(window);
}

} // namespace zq::warehouse::shell
