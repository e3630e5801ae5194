/*
 * Logs a user in, through the dialog or with the credentials of a background command, and turns
 * the outcome into the handler's result codes. One loginForProgram wraps the database module and
 * the dialog in a callable; the other runs that callable and judges its TLoginRun, so the
 * decisions do not depend on how the attempts are made. After a successful background login the
 * command is left in pendingCommand for the caller to run. runTestReturnValue stands apart: it
 * answers a command with a number taken from its own parameters.
 */
#include "shell/common/program_login.h"

#include "core/maindata/demo_setup.h"
#include "core/maindata/maindata.h"
#include "core/util/error.h"
#include "core/util/exception_report.h"
#include "core/util/tags.h"
#include "core/util/translation.h"
#include "core/util/user_dialogs.h"
#include "ledger/maindata/dates.h"
#include "shell/common/cmdhandler.h"
#include "shell/common/fzqpasword.h"

#include <QLineEdit>

using namespace zq::util;
using namespace zq::maindata;

namespace zq::shell {

TLoginRun runLoginAttempts(TdmMainData& dm, TfZQPasword* dialog, bool interactive, const QString& user,
                           const QString& password) {
    TLoginRun run;
    // Ten tries bound the dialog loop; without the dialog, stop is set from the start and the
    // first refusal ends it.
    for (int attempt = 0; attempt < 10; ++attempt) {
        QString name = user, pw = password;
        if (interactive) {
            // Cancelling keeps what the last attempt left in run, so an error followed by a cancel
            // still counts as failedWithError.
            if (!dialog || dialog->exec() != QDialog::Accepted)
                break;
            name = dialog->userName();
            pw = dialog->password();
        }
        const LoginResult rc = dm.Login(name, pw, QString());
        if (rc == LoginResult::Ok) {
            run.ok = true;
            run.failedWithError = false;
            return run;
        }
        bool stop = !interactive;
        QString text;
        if (rc == LoginResult::TechnicalError || rc == LoginResult::UnknownUser ||
            rc == LoginResult::DatabasePathNotSet) {
            text = TdmMainData::GetLoginResultText(rc);
            if (rc == LoginResult::TechnicalError)
                text = withDatabaseOpenFailureCause(text, dm.lastLoginError());
        } else {
            // A result outside the three named ones ends the loop even when a user could try
            // again.
            text = _("Tundmatu logi viga, süsteem peatatakse");
            stop = true;
        }
        if (!text.isEmpty()) {
            run.failedWithError = true;
            if (interactive)
                getUserDialogs().ShowMessage(MessageKind::Error, quotedSettingValue(text, kShownFailureLimit),
                                             _("Viga"));
            else
                run.errorText = text;
        }
        if (stop)
            break;
    }
    return run;
}

QString loggedInUserText(const TdmMainData& dm) {
    return dm.Kasutaja().EESNIMI + u' ' + dm.Kasutaja().PERENIMI;
}

bool loginForProgram(TCMDComandHandler* handler, TdmMainData& dm, TfZQPasword* dialog,
                     QString& pendingCommand, bool* failedWithError) {
    return loginForProgram(
        handler,
        [&dm, dialog](bool interactive, const QString& user, const QString& password) {
            return runLoginAttempts(dm, dialog, interactive, user, password);
        },
        pendingCommand, failedWithError);
}

bool loginForProgram(TCMDComandHandler* handler, const TLoginAttempts& attempts, QString& pendingCommand,
                     bool* failedWithError) {
    const bool cmd = handler && handler->IsBackground;
    QString user, password;
    if (cmd) {
        handler->LogStart();
        user = handler->User;
        password = handler->Password;
    }
    TLoginRun run;
    try {
        run = attempts(!cmd, user, password);
    } catch (const EZQError& e) {
        // With a user present the exception goes on to the caller; a background run has to end
        // with a result, so there it becomes errorText.
        if (!cmd)
            throw;
        run.errorText =
            withDatabaseOpenFailureCause(e.message().isEmpty() ? unexpectedErrorText() : e.message());
    } catch (const std::exception& e) {
        if (!cmd)
            throw;
        run.errorText = QString::fromLocal8Bit(e.what());
    }
    // A dialog cancelled at the first try gives false here, which lets the caller tell a cancel
    // from an error.
    if (failedWithError)
        *failedWithError = !run.ok && (run.failedWithError || !run.errorText.isEmpty());
    // An interactive login ends here and leaves pendingCommand as it was.
    if (!cmd)
        return run.ok;
    if (!run.ok) {
        // A refused user is "Bad login" alone; a failure with a cause gets its line.
        if (!run.errorText.isEmpty() &&
            run.errorText != TdmMainData::GetLoginResultText(LoginResult::UnknownUser))
            handler->LogError(quotedSettingValue(run.errorText, kShownFailureLimit));
        handler->SetResult(-2, QStringLiteral("Bad login"));
        return false;
    }
    if (handler->Command.trimmed().isEmpty()) {
        handler->SetResult(-1, QStringLiteral("Missing command parameter"));
        return false;
    }
    pendingCommand = handler->Command;
    return true;
}

namespace {
QString evalDateTag(const QString& tag, bool& evaluated, void*) {
    zq::ledger::TRelativeDate rel;
    zq::ledger::ParseRelativeDate(rel, tag);
    // A text without a known keyword reports evaluated as false and yields no replacement.
    evaluated = rel.Keyword != zq::ledger::rdkNone;
    return evaluated ? zq::ledger::RelativeDateText(rel, true) : QString();
}
} // namespace

void runTestReturnValue(TCMDComandHandler& handler, const QStringList& params,
                        const TTestReturnValueStyle& style) {
    QString value;
    bool found = false;
    const QString prefix = QStringLiteral("RETURN_VALUE=");
    for (const QString& line : params) {
        // Tags are expanded before the prefix is compared, so the test and the value both see the
        // finished text.
        const QString expanded =
            style.expandDateTags
                ? ExpandTagTemplate(line, &evalDateTag, nullptr, QStringLiteral("<#"), QStringLiteral("#>"))
                : line;
        if (!expanded.startsWith(prefix))
            continue;
        // Which of two values the caller meant nobody can tell: the command
        // is refused rather than answered with one of them.
        if (found)
            throw EZQError(QStringLiteral("RETURN_VALUE on antud mitu korda"));
        // A flag of its own, because the value may be empty: "RETURN_VALUE=" followed by
        // "RETURN_VALUE=5" is still refused as given twice.
        found = true;
        value = expanded.mid(prefix.size());
    }
    // A missing parameter and an empty value both end as -7, while a value of blanks gets past
    // this test and fails the number conversion below.
    if (value.isEmpty()) {
        handler.SetResult(-7, QStringLiteral("Missing param RETURN_VALUE"));
        return;
    }
    bool ok = false;
    const int code = value.trimmed().toInt(&ok);
    if (!ok)
        throw EZQError(QStringLiteral("'%1' ei ole sobiv täisarv").arg(value));
    // The caller sees only the low byte of the exit code: a value that would
    // read as one of the negative answers is refused.
    if (code < 0 || code > kMaxReturnValue)
        throw EZQError(QStringLiteral("RETURN_VALUE %1 ei mahu väljumiskoodi: lubatud on 0 kuni %2")
                           .arg(code)
                           .arg(kMaxReturnValue));
    handler.SetResult(code, style.successText);
}

} // namespace zq::shell
