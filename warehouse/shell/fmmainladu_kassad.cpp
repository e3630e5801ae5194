// The main window's commands on cash handling and the sales staff: "Oma
// kassad" and "Agendid" under "Baasandmed", the tills' settings under
// "Kaupluste kassad" (shown when the company keeps tills), "Ülesanded"
// under "Tööprotsess" and the birthdays report under "Aruanded".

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
#include "warehouse/shell/fmmainladu.h"

#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>

namespace zq::warehouse {

using zq::util::_;

namespace {

// Searches only the bar's top-level menus, and by object name, so a translated title makes no
// difference. The result is null when nothing matches, and addKauplusteKassadCommands then leaves
// out the commands meant for that menu.
QMenu* findMenu(QMenuBar* bar, const char* objectName) {
    for (QAction* a : bar->actions())
        if (a->menu() && a->menu()->objectName() == QLatin1String(objectName))
            return a->menu();
    return nullptr;
}

// Makes the same search as findMenu but returns the action that carries the menu, because
// QMenuBar::insertMenu takes an action as the position to insert before.
QAction* menuAction(QMenuBar* bar, const char* objectName) {
    for (QAction* a : bar->actions())
        if (a->menu() && a->menu()->objectName() == QLatin1String(objectName))
            return a;
    return nullptr;
}

} // namespace

void TfmMainLadu::addKauplusteKassadCommands(QMenuBar* bar) {
    // If there is no "miAknad" menu this is null, and insertMenu then appends, so the two menus
    // made below end up last on the bar.
    QAction* aknad = menuAction(bar, "miAknad");
    if (QMenu* baasandmed = findMenu(bar, "miBaasandmed")) {
        addCommand(baasandmed, _("Oma kassad"), "Omakassad1", &TfmMainLadu::Omakassad1Click);
        addCommand(baasandmed, _("Agendid"), "Agendid1", &TfmMainLadu::Agendid1Click);
    }
    if (QMenu* aruanded = findMenu(bar, "miAruanded"))
        addCommand(aruanded, _("Partnerite ja kontaktisikute sünnipäevad"), "Klientidesnnipevad1",
                   &TfmMainLadu::Klientidesnnipevad1Click);

    // Both new menus are inserted before the same action, so the order of the two insertMenu calls
    // is their order on the bar: "Tööprotsess" first, then "Kaupluste kassad".
    auto* too = new QMenu(_("Tööprotsess"), bar);
    too->setObjectName(QStringLiteral("miTooprotsess"));
    bar->insertMenu(aknad, too);
    // A ReaderMode other than 0 disables the whole menu, so its command needs no check of its own
    // here.
    too->setEnabled(ReaderMode == 0);
    addCommand(too, _("Ülesanded"), "mnuTodoList", &TfmMainLadu::mnuTodoListClick);

    auto* kassad = new QMenu(_("Kaupluste kassad"), bar);
    kassad->setObjectName(QStringLiteral("miKauplusteKassad"));
    // The action is kept because the entry on the bar is shown or hidden through it, not through
    // the QMenu itself.
    QAction* kassadItem = bar->insertMenu(aknad, kassad);
    addCommand(kassad, _("Aparaatide seaded"), "Aparaatideseaded1", &TfmMainLadu::Aparaatideseaded1Click);
    addCommand(kassad, _("Tee kassamüükidest laodokumendid"), "Teekassamkidestlaodokumendid1",
               &TfmMainLadu::Teekassamkidestlaodokumendid1Click);
    addKassastPuuduCommand(kassad);
    // Shown only for a company that keeps shop tills.
    kassadItem->setVisible(m_services.mainData && m_services.mainData->isFirmaOpen() &&
                           m_services.mainData->Flags().HasKassaaparaadid);
    // Enabling is separate from showing: for a company with tills and ReaderMode 1, the entry is
    // visible but disabled.
    kassad->setEnabled(ReaderMode == 0);
}

// The window is deleted before m_todoData is reset, the same order ReleaseCompany keeps: the list
// goes before its module. With no window open only the reset runs, which does nothing on an empty
// pointer.
void TfmMainLadu::releaseKassad() {
    if (m_todoList)
        delete m_todoList.data();
    m_todoData.reset();
}

// Made at the first call and then kept, so what one caller changes through the reference is what
// the next caller finds. The reference stays good only as long as m_agentAruPrintOptions holds the
// same object.
zq::reports::TAgentAruPrintOptions& TfmMainLadu::agentAruPrintOptions() {
    if (!m_agentAruPrintOptions)
        m_agentAruPrintOptions = std::make_shared<zq::reports::TAgentAruPrintOptions>();
    return *m_agentAruPrintOptions;
}

void TfmMainLadu::Omakassad1Click() {
    if (!m_windowServices || !m_ladu)
        throw zq::util::EZQError(_("Firma pole avatud"));
    // The list lives on the stack and runs modally, so it is gone when the command returns. It
    // works in the base data transaction of m_ladu, which is why the check above asks for m_ladu
    // too.
    zq::sales::TfmOmaKassadList list(*m_windowServices, *m_ladu, this, &m_ladu->MainData().trBaasAndmed(),
                                     true, ReaderMode);
    list.AfterConstruction();
    list.exec();
}

void TfmMainLadu::Agendid1Click() {
    if (!m_windowServices || !m_ladu)
        throw zq::util::EZQError(_("Firma pole avatud"));
    zq::db::Transaction& tr = m_ladu->MainData().trBaasAndmed();
    // The list is given the base data transaction twice, by reference and as a pointer, and both
    // name the same object.
    zq::sales::TfmAgendidList list(*m_windowServices, tr, this, ReaderMode, true, &tr);
    list.AfterConstruction();
    list.exec();
}

void TfmMainLadu::Aparaatideseaded1Click() {
    // This command works from the main data, so it asks for an open company there, while the two
    // lists above ask for m_ladu and the window services.
    if (!m_services.mainData || !m_services.mainData->isFirmaOpen())
        throw zq::util::EZQError(_("Firma pole avatud"));
    zq::sales::TdmKassaAparaadid tills(*m_services.mainData);
    zq::sales::RunKassaAparaadid(tills, this, zq::sales::TKassaAparaadidPickers{m_ladu, m_otsija});
}

void TfmMainLadu::Teekassamkidestlaodokumendid1Click() {
    if (!m_services.mainData || !m_services.mainData->isFirmaOpen())
        throw zq::util::EZQError(_("Firma pole avatud"));
    // Declared outside the block so that the counts outlive the wait cursor, which ends with the
    // block before the message opens. With 3 documents and 12 sales rows the text gets 3 for %1
    // and 12 for %2; with 0 documents the other text is shown. If the call throws, the cursor
    // object is still destroyed and no message appears.
    zq::sales::KassaMyykideDokumendid made;
    {
        zq::util::TMyHourGlassSQL cursor;
        made = zq::sales::TeeKassatehinguteDokumendid(m_services.mainData->GetFirmaBaas());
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

void TfmMainLadu::mnuTodoListClick() {
    if (!m_windowServices || !m_ladu)
        throw zq::util::EZQError(_("Firma pole avatud"));
    zq::util::TMyHourGlassSQL cursor;
    // The new tasks' agent is the signed-in user's own.
    m_ladu->Partners().LoadKasutajaAgent(false);
    // Runs even when the list window is already open, since it stands before the check for that
    // window.
    CreateTodoListData();
    // There is at most one to-do window: a second command brings the remembered one forward and
    // stops here.
    if (BringMDIChildForward(m_todoList))
        return;
    auto* window = CreateTodoList();
    // Remembered so that the next command finds this window and releaseKassad can delete it.
    m_todoList = window;
    ShowMDIChild(window);
}

void TfmMainLadu::Klientidesnnipevad1Click() {
    if (!m_windowServices || !m_ladu)
        throw zq::util::EZQError(_("Firma pole avatud"));
    zq::db::Transaction& tr = m_ladu->MainData().trBaasAndmed();
    // Must come before the parameter dialog is made, which receives KasutajaAgentId as a
    // constructor argument.
    m_ladu->Partners().LoadKasutajaAgent(false);
    // The services hold only a raw pointer to this data set. It is declared before the dialog and
    // is therefore destroyed after it.
    std::unique_ptr<zq::db::QueryDataSet> agents = zq::sales::makeAgendidValikDataSet(tr);
    zq::reports::TAgentAruParamsServices s;
    s.agents = agents.get();
    zq::shell::TfmEelistused* prefs = m_services.preferences;
    if (prefs)
        s.userIniFile = [prefs] { return prefs->GetUserIniFileName(); };
    zq::ledger::TdmZQMainData* dm = m_services.mainData;
    // Without main data the typed date is passed back unchanged.
    s.normalizeDate = [dm](const QString& t) { return dm ? dm->NormalizeDateText(t) : t; };
    zq::reports::TfmAgentPerioodAruParams params(this, QStringLiteral("SYNNIPAEVAD_ARU"), true,
                                                 m_ladu->Partners().KasutajaAgentId, s);
    if (params.exec() != QDialog::Accepted)
        return;
    auto* window = CreateSynnipaevadAru();
    // The agent filter is set only when "all agents" is not chosen and the key is a positive whole
    // number. Key "17" sets AgentId to 17; an empty key makes toInt fail and give 0, so the window
    // keeps the agent values it was created with.
    bool ok = false;
    const int agent = params.AgentKey().toInt(&ok);
    if (!params.KoikAgendid() && ok && agent > 0) {
        window->AgentId = agent;
        window->AgentNimi = params.AgentName();
    }
    window->Kuup1 = params.Kuup1;
    window->Kuup2 = params.Kuup2;
    // The report runs before the window is handed to ShowMDIChild, so nothing else would delete it
    // if a step throws. It is deleted here and the error is passed on, leaving no half-made window
    // behind.
    try {
        window->AfterConstruction();
        window->RunReport();
    } catch (...) {
        delete window;
        throw;
    }
    ShowMDIChild(window);
}

} // namespace zq::warehouse
