/*
 * Signs the user in, opens and switches companies, and keeps the window's panels, caption and
 * menus in step with the open company. Login hands the attempts to a shared routine that calls
 * back into loginAttempts. OpenFirma needs a logged-in main data module, lets the chooser pick,
 * opens the company and finishes in showCompanyState. Valifirma1Click runs the reverse path first,
 * down to showNoCompanyState, and then calls OpenFirma again. CmdMode, set in Login, decides later
 * whether dialogs may appear.
 */
#include "finance/shell/fmmain.h"

#include "core/ipc/linkchannel.h"
#include "core/maindata/demo_setup.h"
#include "core/util/translation.h"
#include "core/util/user_dialogs.h"
#include "finance/banking/zt5com.h"
#include "finance/shell/main_menu_imports.h"
#include "finance/shell/main_menu_typical_entries.h"
#include "ledger/maindata/zqmaindata.h"
#include "registers/persons/isikukaardid.h"
#include "shell/common/cmdhandler.h"
#include "shell/common/fmeelistused.h"
#include "shell/common/fmvalifirma.h"
#include "shell/common/fzqpasword.h"
#include "shell/common/program_login.h"

using namespace zq::util;
using namespace zq::ledger;
using namespace zq::maindata;
using namespace zq::shell;
using namespace zq::ipc;

namespace zq::finance {

bool TfmMain::Login(TCMDComandHandler& handler) {
    CmdMode = handler.IsBackground;
    // Only the address is kept, and reportOpenError writes through it later, so the handler must
    // outlive company opening in command mode.
    CmdHandler = &handler;
    LoginFailedWithError = false;
    return loginForProgram(
        &handler,
        [this](bool interactive, const QString& user, const QString& password) {
            return loginAttempts(interactive, user, password);
        },
        PendingCommand, &LoginFailedWithError);
}

TLoginRun TfmMain::loginAttempts(bool dialogAllowed, const QString& userName, const QString& password) {
    TdmZQMainData& dm = *m_services.mainData;
    const TLoginRun run = runLoginAttempts(dm, m_services.loginDialog, dialogAllowed, userName, password);
    // A failed login still registers with the hub, as pending; a successful one only fills the
    // user panel here.
    if (run.ok)
        setPanelText(0, loggedInUserText(dm));
    else if (m_services.hub)
        m_services.hub->RegisterPending();
    return run;
}

void TfmMain::showNoCompanyState() {
    showMenuSet(TMainMenuSet::AlgMenu);
    setPanelText(1, _("firma pole aktiivne"));
    setPanelText(2, QString());
    SetCaption(ProgrammiPealkiri);
}

void TfmMain::Valifirma1Click() {
    if (IsImportOrPostingRunning(true))
        return;
    // The hub is asked before any window closes, so its refusal leaves the windows as they were.
    // Nothing below may run while a child window is still open.
    if ((m_services.hub && !m_services.hub->CanExit(true)) || !CloseAllChildren())
        return;
    m_fmMenetlusRingid.reset(); // its store lives on the company that closes
    m_isikuKaardid.reset();
    releaseEArveImp();
    m_services.mainData->CloseFirma();
    if (m_services.channel) {
        m_services.channel->SetFirma(QString());
        if (m_services.hub) {
            m_services.hub->Register(m_services.channel->ProgramName);
            m_services.hub->SetFirma(m_services.channel->CompanyCode);
        }
    }
    showNoCompanyState();
    OpenFirma(QString(), false, true);
}

void TfmMain::reportOpenError(const QString& message) {
    const QString text = shownFailureText(message);
    // Command mode never shows a message box, which would wait for an answer; the text goes to the
    // handler's log instead.
    if (CmdMode) {
        if (CmdHandler)
            CmdHandler->LogError(text);
    } else {
        getUserDialogs().ShowMessage(MessageKind::Error, text, _("Viga"));
    }
}

// The central database stays connected for the whole login here, so the
// connect-and-disconnect-again step of a chooser without a login is not
// needed: without a login no company can be chosen.
bool TfmMain::OpenFirma(const QString& firKood, bool takeSingle, bool dialogAllowed) {
    if (CmdMode)
        dialogAllowed = false;
    TdmZQMainData* dm = m_services.mainData;
    if (!dm || !dm->isLoggedIn())
        return false;
    {
        TfmValiFirma chooser(*dm, this);
        if (chooser.ChooseFirma(firKood, takeSingle, dialogAllowed)) {
            TMyHourGlass hourGlass;
            Lugeja = chooser.Lugeja;
            Kliendihaldur = chooser.KliendiHaldur;
            // A client manager number above zero forces reader mode whatever the chooser said:
            // Lugeja 0 with Kliendihaldur 5 becomes Lugeja 1, so showCompanyState skips the import
            // and typical-entry menus and shows LugejaMenyy.
            if (Kliendihaldur > 0)
                Lugeja = 1;
            Roll2 = chooser.RoleId.trimmed() == QLatin1String("2");
            try {
                dm->OpenFirma(chooser.FirKood, dm->Kasutaja().UserName, dm->Kasutaja().Password,
                              chooser.RoleName, 0, 0);
            } catch (const EZQError& e) {
                reportOpenError(e.message());
            }
        }
    }
    // The outcome rests on the company's state, not on the chooser's answer: with nothing open, a
    // cancelled choice and an error caught above both return false here.
    if (!dm->isFirmaOpen())
        return false;
    TMyHourGlass hourGlass;
    showCompanyState();
    return true;
}

void TfmMain::showCompanyState() {
    TdmZQMainData& dm = *m_services.mainData;
    setPanelText(1, dm.GetFirKoguNimi());
    // Code "AB" padded with blanks and name "Firma" give "AB-Firma :: " followed by the program
    // title.
    SetCaption(dm.GetFirKood().trimmed() + u'-' + dm.GetFirKoguNimi() + QStringLiteral(" :: ") +
               ProgrammiPealkiri);
    if (!Lugeja) {
        BuildImportMenu(*this);
        BuildTyypLausendMenu(*this);
    }
    if (m_preferences)
        m_preferences->LoadFirmaSeaded();
    showMenuSet(Lugeja ? TMainMenuSet::LugejaMenyy : TMainMenuSet::FirManu);
    applyMenuRules();
    if (m_services.channel) {
        m_services.channel->SetFirma(dm.GetFirKood().trimmed());
        // The channel takes the new code first, because the hub is given the channel's
        // CompanyCode, not the data module's.
        if (m_services.hub) {
            m_services.hub->Register(m_services.channel->ProgramName);
            m_services.hub->SetFirma(m_services.channel->CompanyCode);
        }
    }
}

} // namespace zq::finance
