// Login, company choice, the idle step with the pending link and the
// automatic choice of the one company, and command mode of the fixed-assets
// main window.

#include "assets/shell_ui/fmmainpv.h"
#include "core/maindata/demo_setup.h"
#include "core/util/error.h"
#include "core/util/translation.h"
#include "core/util/user_dialogs.h"
#include "finance/banking/linkchannel.h"
#include "ledger/maindata/zqmaindata.h"
#include "shell/common/cmdhandler.h"
#include "shell/common/fmeelistused.h"
#include "shell/common/fmvalifirma.h"
#include "shell/common/program_login.h"
#include "ui/attachments/fmmenetlusringid.h"
#include "ui/framework/dmtsdata.h"
#include "ui/framework/slot_guard.h"

#include <QApplication>

using namespace zq::util;
using namespace zq::maindata;
using namespace zq::shell;
using namespace zq::finance;

namespace zq::assets {

// --- login ---------------------------------------------------------------------

bool TfmMainPV::Login(TCMDComandHandler* handler) {
    // Mode and handler are stored before anything can fail, so they are set even when the login
    // does not succeed.
    IsCommandMode = handler && handler->IsBackground;
    CmdHandler = handler;
    if (!m_services.mainData)
        return false;
    const bool ok = loginForProgram(handler, *m_services.mainData, m_services.loginDialog, OotelLink);
    if (ok)
        setPanelText(0, loggedInUserText(*m_services.mainData));
    return ok;
}

// --- links ------------------------------------------------------------------------

bool TfmMainPV::isKnownLink(const QString& link) {
    const TParsedLink parsed = ParseLink(link);
    return !parsed.program.isEmpty() && !parsed.part2.isEmpty() && !parsed.part3.isEmpty();
}

void TfmMainPV::LinkReceived(const QString& program, const QString& company, const QString& link) {
    // Only the last received link waits for the idle step.
    OotelLink = link;
    LingiSaatjaProgramm = program;
    LingiSaatjaFirma = company;
}

void TfmMainPV::AppIdle() {
    // Modal dialogs run their own loops; the idle step waits for them.
    if (m_inIdle || QApplication::activeModalWidget())
        return;
    // Running a link or choosing a company can open dialogs whose event loops reach this method
    // again; the flag makes such nested calls return at once.
    m_inIdle = true;
    zq::ui::runGuarded([this] { runIdleStep(); },
                       [this](const QString& shown) {
                           // A failure in command mode must still produce a result and end the
                           // run, or the run would be left without an answer. Outside command mode
                           // this callback adds nothing.
                           if (IsCommandMode && CmdHandler) {
                               const QString text = shownFailureText(shown);
                               CmdHandler->LogError(text);
                               CmdHandler->SetResult(-5, text);
                               endCommandRun();
                           }
                       });
    m_inIdle = false;
}

// A pending link comes before the automatic company choice and rules it out for later steps by
// setting FirmaValitud. Before login the link stays in OotelLink, and a later idle step picks it
// up.
void TfmMainPV::runIdleStep() {
    zq::ledger::TdmZQMainData* dm = m_services.mainData;
    const bool central = dm && dm->isLoggedIn();
    if (!OotelLink.isEmpty()) {
        FirmaValitud = true;
        if (central)
            runPendingLink();
        return;
    }
    if (!IsCommandMode && !FirmaValitud && central && dm->lubatudFirmasid() == 1 && !dm->isFirmaOpen()) {
        // Set before the attempt, so a cancelled or failed opening is not tried again at every
        // idle step.
        FirmaValitud = true;
        OpenFirma(QString(), true);
    }
}

void TfmMainPV::runPendingLink() {
    const QString link = OotelLink;
    // Taken out before it is run: a link that fails is not repeated at the next step, and one that
    // arrives meanwhile is kept for its own turn.
    OotelLink.clear();
    const TParsedLink parsed = ParseLink(link);
    // A link names a program, a company and an object; anything less never
    // reaches the company choice, where an empty code would take the user's
    // single company.
    if (parsed.program.isEmpty() || parsed.part2.isEmpty() || parsed.part3.isEmpty()) {
        if (IsCommandMode) {
            CmdHandler->SetResult(-6, QStringLiteral("Unknown command"));
            endCommandRun();
        }
        return;
    }
    TMessageSenderMrlTs* channel = m_services.channel;
    bool open = true;
    // A company is opened only when the channel has none. If the channel holds "B" and the link
    // names "A", the company is not switched: sameCompany becomes false, which gives -3 in command
    // mode and otherwise no message.
    if (!channel || channel->CompanyCode.isEmpty())
        open = OpenFirma(parsed.part2, true);
    const bool sameCompany = open && channel && channel->CompanyCode == parsed.part2;
    QStringList params;
    SplitLinkParams(parsed.params, params);
    if (IsCommandMode) {
        if (!sameCompany) {
            CmdHandler->SetResult(-3, QStringLiteral("Cannot open company database"));
        } else {
            // The program's own errors become the command's result here, and the run then ends
            // below; other exceptions pass up to the guarded call in AppIdle.
            try {
                if (!RunCommand(parsed.part3, params))
                    CmdHandler->SetResult(-6, QStringLiteral("Unknown command"));
            } catch (const EZQError& e) {
                CmdHandler->SetResult(-5, e.message());
            }
        }
        endCommandRun();
        return;
    }
    // Links open nothing in this program: their text is shown.
    if (!sameCompany)
        return;
    // For object X with the parameters A and B the message reads "TS: Message: X?A", then B on a
    // line of its own.
    QString text;
    for (const QString& line : params)
        text += line + QStringLiteral("\r\n");
    getUserDialogs().Info(QStringLiteral("TS: Message: ") + parsed.part3 + u'?' + text);
}

// Command mode knows the test command only.
bool TfmMainPV::RunCommand(const QString& command, const QStringList& params) {
    if (command == QLatin1String("TEST_RETURN_VALUE") && IsCommandMode && CmdHandler) {
        runTestReturnValue(*CmdHandler, params);
        return true;
    }
    // The caller turns false into the "Unknown command" result.
    return false;
}

// --- company -----------------------------------------------------------------------

bool TfmMainPV::OpenFirma(const QString& firKood, bool valiUksi) {
    zq::ledger::TdmZQMainData* dm = m_services.mainData;
    if (!dm || !dm->isLoggedIn())
        return false;
    {
        TfmValiFirma chooser(*dm, this);
        if (chooser.ChooseFirma(firKood, valiUksi, !IsCommandMode)) {
            TMyHourGlassSQL hourGlass;
            // Kept before the company opens, because showCompanyState reads Lugeja to decide on
            // the asset menu.
            Lugeja = chooser.Lugeja;
            Kliendihaldur = chooser.KliendiHaldur;
            // A positive value refuses access: the error is shown and the company is not opened.
            if (Kliendihaldur > 0)
                getUserDialogs().Error(_("JUURDEPÄÄS KEELATUD:") + u' ' + _("kasutajaõigused puuduvad"));
            else
                dm->OpenFirma(chooser.FirKood, dm->Kasutaja().UserName, dm->Kasutaja().Password,
                              chooser.RoleName, 0, 0);
        }
    }
    if (!dm->isFirmaOpen())
        return false;
    TMyHourGlassSQL hourGlass;
    if (OnFirmaAvatud)
        OnFirmaAvatud();
    showCompanyState();
    return true;
}

// Needs main data with an open company, which OpenFirma has checked before calling it.
void TfmMainPV::showCompanyState() {
    zq::ledger::TdmZQMainData& dm = *m_services.mainData;
    setPanelText(1, dm.GetFirKoguNimi());
    // Code "001" with the name "Mets" gives "001-Mets :: " followed by the original title.
    setMainCaption(*this, dm.GetFirKood().trimmed() + u'-' + dm.GetFirKoguNimi() + QStringLiteral(" :: ") +
                              AlgneTiitel);
    showMenu(TPvMenu::FirManu);
    // A reader changes no asset; the registers open read-only.
    if (QAction* top = topMenuAction(QStringLiteral("miPohivarad")))
        top->setEnabled(Lugeja == 0);
    if (m_services.channel)
        m_services.channel->SetFirma(dm.GetFirKood().trimmed());
    if (m_services.preferences)
        m_services.preferences->LoadFirmaSeaded();
    if (QAction* ts = topMenuAction(QStringLiteral("miTeabesysteem")))
        ts->setVisible(ts->isVisible() && m_services.tsData && m_services.tsData->IsInUse());
}

// The order matters: a child window the user keeps open stops the change before anything is
// closed, and OnFirmaSulgemas runs while the company is still open. Cancelling the choice at the
// end leaves the window in its no-company state.
void TfmMainPV::Valifirma1Click() {
    if (!CloseAllChildren())
        return;
    // Its store lives on the company that closes.
    m_fmMenetlusRingid.reset();
    if (OnFirmaSulgemas)
        OnFirmaSulgemas();
    if (m_services.mainData)
        m_services.mainData->CloseFirma();
    if (m_services.channel)
        m_services.channel->SetFirma(QString());
    showNoCompanyState();
    OpenFirma(QString(), false);
}

} // namespace zq::assets
