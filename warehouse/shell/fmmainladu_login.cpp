/*
 * Logs the user in, opens a company, runs the commands that arrive as links and watches over a
 * required ID card. Login fixes IsCommandMode and CmdHandler, and these decide later whether a
 * failure is shown to the user or becomes a result code. From then on the idle step leads either
 * to the waiting link's command or to the company choice, and both go through OpenFirma. The
 * company code kept in the channel is what a link is checked against, so OpenFirma sets it last
 * and Valifirma1Click clears it.
 */
#include "warehouse/shell/aruanded_commands.h"
#include "warehouse/shell/fmmainladu.h"
#include "warehouse/shell/labels_commands.h"

#include "core/ipc/linkchannel.h"
#include "core/maindata/demo_setup.h"
#include "core/maindata/maindata_ini.h"
#include "core/util/error.h"
#include "core/util/translation.h"
#include "core/util/user_dialogs.h"
#include "ledger/ladumaindata/ladumaindata.h"
#include "ledger/maindata/zqmaindata.h"
#include "posting/docdesc/dokdescsets.h"
#include "shell/common/app_title.h"
#include "shell/common/cmdhandler.h"
#include "shell/common/fmeelistused.h"
#include "shell/common/fmvalifirma.h"
#include "shell/common/fzqpasword.h"
#include "shell/common/program_login.h"
#include "shell/common/role_settings.h"
#include "ui/framework/slot_guard.h"

#include <QApplication>

using namespace zq::util;
using namespace zq::ledger;
using namespace zq::maindata;
using namespace zq::shell;
using namespace zq::ipc;

namespace zq::warehouse {

// --- login -------------------------------------------------------------------

bool TfmMainLadu::Login(TCMDComandHandler* handler) {
    // True only with a handler that runs in the background. Code that has tested IsCommandMode may
    // therefore use CmdHandler without a null check.
    IsCommandMode = handler && handler->IsBackground;
    CmdHandler = handler;
    if (!m_services.mainData)
        return false;
    return loginForProgram(
        handler,
        [this](bool interactive, const QString& user, const QString& password) {
            return loginAttempts(interactive, user, password);
        },
        PendingLink);
}

TLoginRun TfmMainLadu::loginAttempts(bool interactive, const QString& userName, const QString& password) {
    TdmZQMainData& dm = *m_services.mainData;
    const TLoginRun run = runLoginAttempts(dm, m_services.loginDialog, interactive, userName, password);
    // A failed run leaves the status panel as it was; the caller gets the run unchanged either
    // way.
    if (run.ok)
        setPanelText(0, loggedInUserText(dm));
    return run;
}

// --- idle step and links ---------------------------------------------------

void TfmMainLadu::AppIdle() {
    runMainIdleStep(
        m_inIdle, IsCommandMode, CmdHandler, [this] { runIdleStep(); }, [this] { endCommandRun(); });
}

void TfmMainLadu::runIdleStep() {
    startFromIdleStep(
        m_services.mainData, !PendingLink.isEmpty(), IsCommandMode, CompanyChoiceStarted,
        [this] { runPendingCommand(); }, [this] { OpenFirma(QString(), true); });
}

void TfmMainLadu::OnLinkMessage(const QString& program, const QString& company, const QString& link) {
    // Only the last received link runs.
    PendingLink = link;
    PendingProgram = program;
    PendingCompany = company;
}

namespace {
// A link names a program, a company and a command, each non-empty. Anything
// less must not reach the company choice: an empty company code would take
// the user's single company, and the command would run in a company the
// caller never named.
bool linkParses(const TParsedLink& link) {
    return !link.program.isEmpty() && !link.part2.isEmpty() && !link.part3.isEmpty();
}
} // namespace

void TfmMainLadu::runPendingCommand() {
    const QString link = PendingLink;
    // Taken out before anything runs. Opening a company can show dialogs, and an idle step during
    // them would otherwise start the same link again; a link arriving meanwhile is kept for the
    // next step.
    PendingLink.clear();
    const TParsedLink parsed = ParseLink(link);
    // The two flags lead to the result codes at the end: ok false gives -3, ok true with known
    // false gives -6.
    bool ok = linkParses(parsed);
    bool known = true;
    if (ok) {
        const QString open = m_services.channel ? m_services.channel->CompanyCode : QString();
        // A company is opened only when none is open; an open one is not switched. With "A1" open
        // and a link for "B2" the comparison below fails and the command is not run.
        if (open.isEmpty())
            ok = OpenFirma(parsed.part2, true);
        const QString now = m_services.channel ? m_services.channel->CompanyCode : QString();
        ok = ok && now == parsed.part2;
    } else {
        // A malformed link counts as an unknown command and not as a failed opening, so a command
        // run reports -6 for it.
        ok = true;
        known = false;
    }
    if (ok && known) {
        QStringList params;
        SplitLinkParams(parsed.params, params);
        if (!IsCommandMode) {
            // Raised on: the guard of the idle step shows it.
            RunCommand(parsed.part3, params);
            return;
        }
        try {
            // If the command throws, known keeps its true value, so the -5 set in the handlers is
            // not overwritten by -6 below.
            known = RunCommand(parsed.part3, params);
        } catch (const EZQError& e) {
            CmdHandler->SetResult(-5, e.message());
        } catch (...) {
            CmdHandler->SetResult(-5, QStringLiteral("unknown error"));
        }
    }
    if (!IsCommandMode)
        return;
    if (!ok)
        CmdHandler->SetResult(-3, QStringLiteral("Cannot open company database"));
    else if (!known)
        CmdHandler->SetResult(-6, QStringLiteral("Unknown command"));
    // Reached in command mode after success and failure alike, and after the result is set, so the
    // run does not stay waiting for input nobody will give.
    endCommandRun();
}

// --- commands -----------------------------------------------------------------

// The report commands join as their windows come; until then they are
// unknown commands.
bool TfmMainLadu::RunCommand(const QString& command, const QStringList& params) {
    // Answers only a background run; typed as a link for an interactive program it falls through
    // to the unknown-command message.
    if (command == QLatin1String("TEST_RETURN_VALUE") && IsCommandMode && CmdHandler) {
        runTestReturnValue(*CmdHandler, params);
        return true;
    }
    if (command == QLatin1String("LAOARUANNE") || command == QLatin1String("KASSAARUANNE")) {
        BringToFront();
        if (command == QLatin1String("LAOARUANNE"))
            m_aruanded->RunLaoAruanne(&params);
        else
            m_aruanded->RunKassaAruanne(&params);
        return true;
    }
    if (command == QLatin1String("LDOK")) {
        runLDok(params);
        return true;
    }
    // The text shows each parameter on its own line: command X with a and b reads "X?a", then "b".
    // A background run gets no dialog, only the false that becomes -6.
    if (!IsCommandMode) {
        QString text;
        for (const QString& line : params)
            text += line + QStringLiteral("\r\n");
        getUserDialogs().ShowMessage(MessageKind::Information,
                                     QStringLiteral("TS: Message: ") + command + u'?' + text, QString());
    }
    return false;
}

// --- company -------------------------------------------------------------------

bool TfmMainLadu::OpenFirma(const QString& firKood, bool force) {
    // The answer tells whether a company is open at the end, not whether this choice succeeded. A
    // cancelled choice with a company still open goes on and sets up captions, menus and types for
    // that company again.
    TdmZQMainData* dm = m_services.mainData;
    if (!dm || !dm->isLoggedIn())
        return false;
    const bool interactive = !IsCommandMode;
    {
        TfmValiFirma chooser(*dm, this);
        if (chooser.ChooseFirma(firKood, force, interactive)) {
            // The required card belongs to the chosen company. The tick count starts from 0 so
            // that the new card gets the full grace time; with an empty code the timer's own
            // handler stops it.
            IdCardCode = chooser.GetRequiredIdCode();
            IdCardTicks = 0;
            if (!IdCardCode.isEmpty())
                IDCardCheckTimer.start();
            TMyHourGlassSQL hourGlass;
            ReaderMode = chooser.Lugeja;
            IsCustomerManager = chooser.KliendiHaldur;
            zq::shell::openCompanyOrLog(CmdHandler, IsCommandMode, [&] {
                dm->OpenFirma(chooser.FirKood, dm->Kasutaja().UserName, dm->Kasutaja().Password,
                              chooser.RoleName, 0, 0);
            });
        }
    }
    if (!dm->isFirmaOpen())
        return false;
    m_labels->companyOpened();
    TMyHourGlassSQL hourGlass;
    setPanelText(1, dm->GetFirKoguNimi());
    setCaption(dm->GetFirKood().trimmed() + u'-' + dm->GetFirKoguNimi() + QStringLiteral(" :: ") + BaseTitle);
    // A reduced role turns the two modes apart: with 0 chosen, ReaderMode becomes 1 and
    // ItemListReaderMode 0. Any other role has the chosen value in both. This has to be settled
    // before SetMainMenu, as menu code such as addOtsekorrCommands reads ReaderMode.
    ItemListReaderMode = ReaderMode;
    IsReducedMenuRole = dm->RoleName() == readRoleSettings(GetMainIniFileName()).reducedMenuRole;
    if (IsReducedMenuRole) {
        ReaderMode = 1;
        ItemListReaderMode = 0;
    }
    SetMainMenu();
    // The document types and the cached base data of the company; the
    // reduced menu has no document menus, so a failure there is no reason
    // to refuse the company.
    try {
        RebuildDokTypes(false);
        if (m_ladu)
            m_ladu->RefreshBaseData(true);
    } catch (...) {
        if (!IsReducedMenuRole)
            throw;
    }
    if (m_services.preferences)
        m_services.preferences->LoadFirmaSeaded();
    // Comes last, so an exception above leaves the code unset and no link takes a half-opened
    // company for a ready one.
    if (m_services.channel)
        m_services.channel->SetFirma(dm->GetFirKood().trimmed());
    return true;
}

void TfmMainLadu::Valifirma1Click() {
    // One window refusing to close cancels the whole change while the old company is still intact.
    // The windows go first because they work on the types and the database closed below.
    if (!CloseAllChildren())
        return;
    m_dokTypes.reset();
    if (m_services.mainData)
        m_services.mainData->CloseFirma();
    // With the code emptied, a link arriving now opens the company it names instead of being
    // compared with the closed one.
    if (m_services.channel)
        m_services.channel->SetFirma(QString());
    IdCardCode.clear();
    IDCardCheckTimer.stop();
    showNoCompanyState();
    OpenFirma(QString(), false);
}

// --- the ID card ------------------------------------------------------------------

void TfmMainLadu::IDCardCheckTimerTimer() {
    if (IdCardCode.isEmpty()) {
        IDCardCheckTimer.stop();
        return;
    }
    QString error;
    // Without a check function the card counts as absent.
    bool present = m_cardCheck && m_cardCheck(IdCardCode, error);
    ++IdCardTicks;
    // The first two ticks only count, whatever the check said. The third acts on its own result,
    // so a card pulled out and put back between the rounds goes unnoticed.
    if (IdCardTicks <= 2)
        return;
    // The dialog below runs an event loop of its own; a running timer would enter this method
    // again and stack up dialogs.
    IDCardCheckTimer.stop();
    while (!present) {
        DialogQuestion q;
        q.buttons = DialogButtons::OkCancel;
        q.caption = getApplicationTitle();
        q.icon = MessageKind::Warning;
        q.defaultAnswer = DialogAnswer::Ok;
        q.text = _("Ei leidnud ID-kaarti.\r\n Sisestage ID-kaart kaardilugejasse ja vajutage OK\r\n\r\n "
                   "Programmist väljumiseks sulgege käesolev dialoog või vajutage Cancel\r\n\r\n");
        if (getUserDialogs().Ask(q) != DialogAnswer::Ok) {
            // The card is a presence hint: its absence ends the work through
            // the normal closing of the windows, so that nothing is lost
            // unasked. A window that refuses to close keeps the block coming.
            if (CloseAllChildren()) {
                closeWithoutQuestion();
                return;
            }
            // Some window stayed open, so the work goes on for another round: the count returns to
            // 0 and the question comes again at the third tick.
            break;
        }
        present = m_cardCheck && m_cardCheck(IdCardCode, error);
    }
    IdCardTicks = 0;
    IDCardCheckTimer.start();
}

} // namespace zq::warehouse
