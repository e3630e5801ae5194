#include "shell/common/program_run.h"

#include "core/maindata/demo_setup.h"
#include "core/util/error.h"
#include "core/util/translation.h"
#include "core/util/user_dialogs.h"
#include "shell/common/app_title.h"
#include "shell/common/cmdhandler.h"
#include "shell/common/termination_signals.h"
#include "ui/framework/cached_scrollbar_style.h"
#include "ui/framework/program_locale.h"
#include "ui/framework/qt_standard_texts.h"
#include "ui/framework/qt_user_dialogs.h"
#include "ui/framework/window_placement.h"

#include <QGuiApplication>

#include <memory>

#include <cstring>

using namespace zq::util;
using namespace zq::maindata;

namespace zq::shell {

int runProgramSteps(TCMDComandHandler& handler, bool installDialogs,
                    const std::function<int(TCMDComandHandler&)>& steps) {
    const bool cmd = handler.IsBackground;
    // Qt's own dialogs (buttons, file and print dialogs) speak Estonian too.
    const zq::ui::TQtStandardTextsScope standardTexts;
    // What Qt formats by itself (file dialogs, date edits) reads Estonian.
    const zq::ui::TProgramLocaleScope locale;
    // Scroll bars painted again as they were are copied, not drawn anew.
    const zq::ui::TCachedScrollBarStyleScope scrollBars;
    // Every dialog the program shows opens within the work area, whatever it is built on.
    const zq::ui::TDialogPlacementScope dialogPlacement;
    HeadlessUserDialogs headless;
    std::unique_ptr<zq::ui::QtUserDialogs> windowed;
    std::unique_ptr<UserDialogsScope> dialogs;
    if (cmd) {
        dialogs = std::make_unique<UserDialogsScope>(headless);
    } else if (installDialogs) {
        windowed = std::make_unique<zq::ui::QtUserDialogs>();
        dialogs = std::make_unique<UserDialogsScope>(*windowed);
    }
    QString failure;
    try {
        return steps(handler);
    } catch (const EZQError& e) {
        failure = e.message();
    } catch (const std::exception& e) {
        failure = QString::fromLocal8Bit(e.what());
    } catch (...) {
    }
    failure = shownFailureText(failure);
    if (cmd) {
        handler.LogError(failure);
        handler.SetResult(-5, failure);
        return -5;
    }
    getUserDialogs().ShowMessage(MessageKind::Error, failure, _("Viga"));
    return 1;
}

TProgramStart::TProgramStart(QStringList arguments, QString programFile, QString title)
    : m_arguments(std::move(arguments))
    , m_programFile(std::move(programFile))
    , m_title(std::move(title)) {}

TProgramStart::~TProgramStart() = default;

int TProgramStart::Run() {
    setApplicationTitle(m_title);
    // Message boxes without a caption of their own are titled with Qt's
    // display name, which otherwise falls back to the program file's name
    // ("kontiva2"); the user knows the program by its title. The main
    // window's captions end with the title, so the platform appends nothing
    // to them.
    QGuiApplication::setApplicationDisplayName(m_title);
    TCMDComandHandler handler(m_arguments, m_programFile);
    // A shutdown's SIGTERM ends the program as "Välju" does; an unattended
    // caller reads that the command did not finish.
    const TTerminationWatch termination([&handler](int signal) {
        if (!handler.IsBackground)
            return;
        handler.EndedBySignal = true;
        const QString text =
            _("Programm lõpetati signaaliga %1").arg(QString::fromLatin1(sigabbrev_np(signal)));
        handler.SetResult(-5, text);
    });
    return runProgramSteps(handler, InstallDialogs, [this](TCMDComandHandler& h) { return runSteps(h); });
}

std::optional<QString> programDisplayRefusal(const QString& programTitle, const QString& exeName,
                                             const QString& exampleLink, const QStringList& arguments,
                                             const QProcessEnvironment& env) {
    if (arguments.contains(QStringLiteral("-BACKGROUND")))
        return std::nullopt;
    const QString platform = env.value(QStringLiteral("QT_QPA_PLATFORM"));
    const bool headlessPlatform =
        platform.startsWith(QLatin1String("offscreen")) || platform.startsWith(QLatin1String("minimal"));
    const bool display = !env.value(QStringLiteral("DISPLAY")).isEmpty() ||
                         !env.value(QStringLiteral("WAYLAND_DISPLAY")).isEmpty();
    if (!headlessPlatform && (display || !platform.isEmpty()))
        return std::nullopt;
    return QStringLiteral(
               "%1 vajab ekraani: %2.\n"
               "Without a display the program runs only in command mode, for example:\n"
               "  %3 -BACKGROUND -U:DEMO -C:%4\n"
               "  (the password from -P: or, better, from the ZQ_PASSWORD variable; the result is the exit "
               "code\n"
               "  and a line in %3_commandhandler.log)\n"
               "To see the windows on a machine without a screen, use a virtual display: xvfb-run ./run.sh "
               "%3\n")
        .arg(programTitle,
             headlessPlatform
                 ? QStringLiteral("QT_QPA_PLATFORM=%1 näitab aknaid mitte kellelegi").arg(platform)
                 : QStringLiteral("DISPLAY ja WAYLAND_DISPLAY puuduvad"),
             exeName, exampleLink);
}

void chooseHeadlessPlatformForCommandMode(const QStringList& arguments) {
    if (arguments.contains(QStringLiteral("-BACKGROUND")) && qEnvironmentVariableIsEmpty("DISPLAY") &&
        qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
}

} // namespace zq::shell
