// Login, company choice, the idle step with the pending link and the
// automatic choice of the one company, and command mode of a program's main
// window.

#include "core/ipc/linkchannel.h"
#include "core/maindata/demo_setup.h"
#include "core/util/error.h"
#include "core/util/translation.h"
#include "core/util/user_dialogs.h"
#include "ledger/maindata/zqmaindata.h"
#include "shell/common/cmdhandler.h"
#include "shell/common/fmeelistused.h"
#include "shell/common/fmvalifirma.h"
#include "shell/common/program_login.h"
#include "shell/common/program_main_window.h"
#include "ui/framework/dmtsdata.h"
#include "ui/framework/slot_guard.h"

#include <QApplication>

using namespace zq::util;
using namespace zq::maindata;
using namespace zq::ipc;

namespace zq::shell {

// --- login ---------------------------------------------------------------------

bool TProgramMainWindow::Login(TCMDComandHandler* handler) {
    // IsCommandMode implies a non-null CmdHandler, which runPendingLink relies on. The reverse
    // does not hold: a handler may be present while its IsBackground is false.
    IsCommandMode = handler && handler->IsBackground;
    CmdHandler = handler;
    TMainWindowServices& services = mainServices();
    if (!services.mainData)
        return false;
    // A command to run lands in OotelLink and so takes the same way through the idle step as a
    // received link.
    const bool ok = loginForProgram(handler, *services.mainData, services.loginDialog, OotelLink);
    if (ok)
        setPanelText(0, loggedInUserText(*services.mainData));
    return ok;
}

// --- links ------------------------------------------------------------------------

bool TProgramMainWindow::acceptsLink(const QString& link) const {
    return namesObject(link);
}

bool TProgramMainWindow::namesObject(const QString& link) {
    const TParsedLink parsed = ParseLink(link);
    return !parsed.program.isEmpty() && !parsed.part2.isEmpty() && !parsed.part3.isEmpty();
}

void TProgramMainWindow::LinkReceived(const QString& program, const QString& company, const QString& link) {
    // Only the last received link waits for the idle step.
    OotelLink = link;
    LingiSaatjaProgramm = program;
    LingiSaatjaFirma = company;
}

void TProgramMainWindow::AppIdle() {
    // The timer also ticks while a dialog opened by an idle step runs its own event loop, so a
    // call can come before the previous step has ended; m_inIdle is handed on for that case.
    runMainIdleStep(
        m_inIdle, IsCommandMode, CmdHandler, [this] { runIdleStep(); }, [this] { endCommandRun(); });
}

void TProgramMainWindow::runIdleStep() {
    startFromIdleStep(
        mainServices().mainData, !OotelLink.isEmpty(), IsCommandMode, FirmaValitud,
        [this] { runPendingLink(); }, [this] { OpenFirma(QString(), true); });
}

void TProgramMainWindow::runPendingLink() {
    // Taken and cleared before any work: opening a company or showing a dialog can run the event
    // loop, and a link received meanwhile must not be wiped, nor this one run twice.
    const QString link = OotelLink;
    OotelLink.clear();
    const TParsedLink parsed = ParseLink(link);
    // A link names a program, a company and an object; anything less never
    // reaches the company choice, where an empty code would take the user's
    // single company.
    if (parsed.program.isEmpty() || parsed.part2.isEmpty() || parsed.part3.isEmpty()) {
        // Without ending here, the unattended run would stay in the event loop with its command
        // already used up.
        if (IsCommandMode) {
            CmdHandler->SetResult(-6, QStringLiteral("Unknown command"));
            endCommandRun();
        }
        return;
    }
    TMessageSenderMrlTs* channel = mainServices().channel;
    bool open = true;
    // An open company is not switched. With 12 open and a link for 34, OpenFirma is skipped, the
    // comparison below gives false, and the link is dropped, or answered with -3 in command mode.
    if (!channel || channel->CompanyCode.isEmpty())
        open = OpenFirma(parsed.part2, true);
    // OpenFirma tells that a company is open, not which one, so the code is compared too. Without
    // a channel this is false.
    const bool sameCompany = open && channel && channel->CompanyCode == parsed.part2;
    QStringList params;
    SplitLinkParams(parsed.params, params);
    if (IsCommandMode) {
        if (!sameCompany) {
            CmdHandler->SetResult(-3, QStringLiteral("Cannot open company database"));
        } else {
            try {
                // False means the name is unknown. A known command sets its own result, such as -7
                // for a missing RETURN_VALUE, and returns true, so -6 does not overwrite it.
                if (!RunCommand(parsed.part3, params))
                    CmdHandler->SetResult(-6, QStringLiteral("Unknown command"));
            } catch (const EZQError& e) {
                CmdHandler->SetResult(-5, e.message());
            }
        }
        endCommandRun();
        return;
    }
    if (sameCompany)
        openLinkObject(parsed.part3, params);
}

void TProgramMainWindow::openLinkObject(const QString& object, const QStringList& params) {
    showLinkText(object, params);
}

void TProgramMainWindow::showLinkText(const QString& object, const QStringList& params) {
    QString text;
    for (const QString& line : params)
        text += line + QStringLiteral("\r\n");
    getUserDialogs().Info(QStringLiteral("TS: Message: ") + object + u'?' + text);
}

// Command mode knows the test command only; what a link opens needs windows
// and is not run unattended.
bool TProgramMainWindow::RunCommand(const QString& command, const QStringList& params) {
    if (command == QLatin1String("TEST_RETURN_VALUE") && IsCommandMode && CmdHandler) {
        runTestReturnValue(*CmdHandler, params);
        return true;
    }
    return false;
}

// --- company -----------------------------------------------------------------------

bool TProgramMainWindow::refusesCompany(const TfmValiFirma&) const {
    return false;
}

// The result is whether a company is open at the end; a cancel, a refusal and a failed opening all
// run on to the isFirmaOpen check. Call it with no company open: an earlier one would pass that
// check and be announced to the modules again.
bool TProgramMainWindow::OpenFirma(const QString& firKood, bool valiUksi) {
    zq::ledger::TdmZQMainData* dm = mainServices().mainData;
    if (!dm || !dm->isLoggedIn())
        return false;
    {
        TfmValiFirma chooser(*dm, this);
        if (chooser.ChooseFirma(firKood, valiUksi, !IsCommandMode)) {
            TMyHourGlassSQL hourGlass;
            Lugeja = chooser.Lugeja;
            Kliendihaldur = chooser.KliendiHaldur;
            if (Kliendihaldur > 0 || refusesCompany(chooser)) {
                const QString refusal = _("JUURDEPÄÄS KEELATUD:") + u' ' + _("kasutajaõigused puuduvad");
                // Command mode answers with its fixed -3 text; the log line
                // tells the administrator why.
                if (IsCommandMode && CmdHandler)
                    CmdHandler->LogError(refusal);
                else
                    getUserDialogs().Error(refusal);
            } else {
                openCompanyOrLog(CmdHandler, IsCommandMode, [&] {
                    dm->OpenFirma(chooser.FirKood, dm->Kasutaja().UserName, dm->Kasutaja().Password,
                                  chooser.RoleName, 0, 0);
                });
            }
        }
    }
    if (!dm->isFirmaOpen())
        return false;
    TMyHourGlassSQL hourGlass;
    // The modules are told first, so that the menu and companyShown can count on them.
    if (m_companyModules)
        m_companyModules->companyOpened();
    showCompanyState();
    return true;
}

void TProgramMainWindow::showCompanyState() {
    TMainWindowServices& services = mainServices();
    zq::ledger::TdmZQMainData& dm = *services.mainData;
    setPanelText(1, dm.GetFirKoguNimi());
    setMainCaption(*this, dm.GetFirKood().trimmed() + u'-' + dm.GetFirKoguNimi() + QStringLiteral(" :: ") +
                              AlgneTiitel);
    // The menu comes before the locks and the visibility below: a new bar brings new actions, and
    // changes made to the old ones would be lost.
    showMainMenu(true);
    // A reader changes nothing; the registers open read-only.
    for (const QString& key : m_readerLockedTops)
        if (QAction* top = topMenuAction(key))
            top->setEnabled(Lugeja == 0);
    // Trimmed, because runPendingLink compares this code exactly with the one in a link.
    if (services.channel)
        services.channel->SetFirma(dm.GetFirKood().trimmed());
    if (services.preferences)
        services.preferences->LoadFirmaSeaded();
    // A top hidden for lack of commands stays hidden: this condition can hide the item but not
    // reveal it.
    if (QAction* ts = topMenuAction(QStringLiteral("miTeabesysteem")))
        ts->setVisible(ts->isVisible() && services.tsData && services.tsData->IsInUse());
    companyShown();
}

// The order matters: first the children, then the program's own hook and the modules, and last the
// database they work on. A child that stays open stops the change before the company is touched.
// If the choice at the end is cancelled, the window stays in the no-company state.
void TProgramMainWindow::Valifirma1Click() {
    if (!CloseAllChildren())
        return;
    companyClosing();
    if (m_companyModules)
        m_companyModules->companyClosing();
    TMainWindowServices& services = mainServices();
    if (services.mainData)
        services.mainData->CloseFirma();
    if (services.channel)
        services.channel->SetFirma(QString());
    showNoCompanyState();
    OpenFirma(QString(), false);
}

} // namespace zq::shell
