#include "finance/shell/fmmain.h"
#include "finance/shell/main_menu_typical_entries.h"

#include "core/ipc/linkchannel.h"
#include "core/maindata/demo_setup.h"
#include "core/util/translation.h"
#include "core/util/user_dialogs.h"
#include "finance/banking/zt5com.h"
#include "finance/desktop_ui/fmautoreflist.h"
#include "ledger/maindata/zqmaindata.h"
#include "shell/common/cmdhandler.h"
#include "ui/framework/slot_guard.h"

#include <QApplication>

using namespace zq::util;
using namespace zq::ledger;
using namespace zq::maindata;
using namespace zq::shell;
using namespace zq::ipc;

namespace zq::finance {

QList<TfmMain::TLinkCommand>& TfmMain::linkCommands() {
    static QList<TLinkCommand> commands;
    return commands;
}

bool TfmMain::isKnownLink(const QString& link) {
    QList<TLinkCommandSpec> specs;
    for (const TLinkCommand& c : linkCommands()) {
        TLinkCommandSpec spec;
        spec.object = c.object;
        for (auto it = c.paramTypes.cbegin(); it != c.paramTypes.cend(); ++it)
            spec.params.insert(it.key(), TLinkParamType(it.value()));
        spec.anyTextParams = c.anyTextParams;
        specs << spec;
    }
    return IsLinkAcceptable(link, specs);
}

void TfmMain::TehingudMuutunud() {
    // A type marked for typical entries (or no longer marked) shows at once.
    if (!Lugeja && mainData() && mainData()->isFirmaOpen())
        BuildTyypLausendMenu(*this);
    Q_EMIT templateEntriesChanged();
}

void TfmMain::AppIdle() {
    // The open-items list shows the total of what the user selected.
    if (auto* autoRef = qobject_cast<TfmAutoRefList*>(QApplication::activeModalWidget()))
        zq::ui::runGuarded([autoRef] { autoRef->UpdateSelectedSum(); });
    // The step runs from the timer and the hub.
    runMainIdleStep(
        m_inIdle, CmdMode, CmdHandler, [this] { runIdleStep(); }, [this] { Terminate(); });
}

void TfmMain::runIdleStep() {
    startFromIdleStep(
        m_services.mainData, !PendingCommand.isEmpty(), CmdMode, AutoChoiceDone,
        [this] { runPendingCommand(); }, [this] { OpenFirma(QString(), true, true); });
}

namespace {
// A link names a program, a company and an object, each non-empty. Anything
// less must not reach the company choice: an empty company code would take
// the user's single company, and the command would then run in a company the
// caller never named.
bool linkParses(const TParsedLink& link) {
    return !link.program.isEmpty() && !link.part2.isEmpty() && !link.part3.isEmpty();
}
} // namespace

void TfmMain::runPendingCommand() {
    const QString link = PendingCommand;
    PendingCommand.clear();
    const TParsedLink parsed = ParseLink(link);
    if (!linkParses(parsed)) {
        // Opens nothing and runs an empty object: "Unknown command" in
        // command mode, nothing at all in interactive mode.
        RunCommand(QString(), {});
        return;
    }
    bool failed = false;
    const QString current = m_services.channel ? m_services.channel->CompanyCode : QString();
    if (current.isEmpty()) {
        failed = !OpenFirma(parsed.part2, true, true);
        if (failed && m_services.hub)
            m_services.hub->RegisterPending();
    }
    const QString now = m_services.channel ? m_services.channel->CompanyCode : QString();
    if (!failed && now == parsed.part2) {
        QStringList params;
        SplitLinkParams(parsed.params, params);
        RunCommand(parsed.part3, params);
    } else if (CmdMode) {
        if (CmdHandler)
            CmdHandler->SetResult(-3, QStringLiteral("Cannot open company database"));
        Terminate();
    }
}

void TfmMain::runCommandMode(const QString& object, const QStringList& params) {
    if (object == QLatin1String("TEST_RETURN_VALUE")) {
        // The finance program takes the value as it stands: no date tags.
        runTestReturnValue(*CmdHandler, params, {QStringLiteral("Test Done"), false});
        return;
    }
    CmdHandler->SetResult(-6, QStringLiteral("Unknown command"));
}

void TfmMain::RunCommand(const QString& object, const QStringList& params) {
    if (CmdMode) {
        try {
            runCommandMode(object, params);
        } catch (const EZQError& e) {
            CmdHandler->SetResult(-5, e.message());
        } catch (...) {
            CmdHandler->SetResult(-5, QStringLiteral("unknown error"));
        }
        Terminate();
        return;
    }
    for (const TLinkCommand& c : linkCommands()) {
        if (c.object != object)
            continue;
        if (c.bringToFront)
            BringToFront();
        if (c.run)
            c.run(*this, params);
        return;
    }
    if (!object.isEmpty() && PendingSenderProgram != QLatin1String("ZT5COM")) {
        QString text;
        for (const QString& line : params)
            text += line + QStringLiteral("\r\n");
        getUserDialogs().ShowMessage(MessageKind::Information,
                                     QStringLiteral("TS: Message: ") + object + u'?' + text, QString());
    }
}

void TfmMain::OnLinkMessage(const QString& senderProgram, const QString& senderCompany, const QString& link) {
    PendingCommand = link;
    PendingSenderProgram = senderProgram;
    PendingSenderCompany = senderCompany;
    if (m_services.hub && senderProgram == m_services.hub->HubProgramName &&
        m_services.hub->PendingRegistration.isEmpty())
        m_services.hub->PendingRegistration = ParseLink(link).part3;
}

void TfmMain::BringToFront() {
    if (isMinimized())
        showNormal();
    raise();
    activateWindow();
}

} // namespace zq::finance
