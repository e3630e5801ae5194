/*
 * Keeps the list of link commands that TfmMain::linkCommands() hands out by reference, with one
 * entry per object, and adds the entry for "KANNE" itself. A report command goes through the plain
 * registration first and then has a flag set on the entry it finds again by its object.
 */
#include "finance/shell/link_commands.h"

#include "core/util/translation.h"
#include "core/util/user_dialogs.h"
#include "finance/desktop_ui/kanne_windows.h"
#include "finance/shell/fmmain.h"

namespace zq::finance {

using zq::util::_;

bool RegisterLinkCommand(const QString& object, std::function<void(TfmMain&, const QStringList& params)> run,
                         TLinkParamTypes params, bool bringToFront) {
    TfmMain::TLinkCommand command;
    command.object = object;
    command.bringToFront = bringToFront;
    command.run = std::move(run);
    for (auto it = params.cbegin(); it != params.cend(); ++it)
        command.paramTypes.insert(it.key(), int(it.value()));
    QList<TfmMain::TLinkCommand>& commands = TfmMain::linkCommands();
    for (TfmMain::TLinkCommand& c : commands)
        if (c.object == object) {
            // The new command takes the old one's place, so RegisteredLinkObjects() keeps the
            // order of first registration.
            c = std::move(command);
            return true;
        }
    commands.append(std::move(command));
    return true;
}

bool RegisterReportLinkCommand(const QString& object,
                               std::function<void(TfmMain&, const QStringList* params)> launch) {
    RegisterLinkCommand(object, [launch = std::move(launch)](TfmMain& main, const QStringList& params) {
        launch(main, &params);
    });
    // The flag is set on the finished entry; registering the object again through
    // RegisterLinkCommand alone would replace the entry and the flag with it.
    for (TfmMain::TLinkCommand& c : TfmMain::linkCommands())
        if (c.object == object)
            c.anyTextParams = true;
    return true;
}

QStringList RegisteredLinkObjects() {
    QStringList objects;
    for (const TfmMain::TLinkCommand& c : TfmMain::linkCommands())
        objects << c.object;
    return objects;
}

namespace {

// "KANNE": the entry by its number; the program comes to the front only
// when the entry is found.
void openKanneLink(TfmMain& main, const QStringList& params) {
    bool ok = false;
    int nr = 0;
    for (const QString& line : params)
        if (line.startsWith(QLatin1String("KANDE_NR=")))
            nr = line.mid(9).toInt(&ok);
    // A missing number and one that does not convert both leave ok false; "KANDE_NR=125" is cut
    // after its first 9 characters and gives 125.
    if (!ok || nr <= 0)
        return;
    if (!main.KanneWindows().OpenKanneByNr(nr)) {
        zq::util::getUserDialogs().ShowMessage(zq::util::MessageKind::Error,
                                               _("Viga: ei leia kannet nr %1").arg(nr), QString());
        return;
    }
    main.BringToFront();
}

// bringToFront is off because openKanneLink brings the program forward itself.
[[maybe_unused]] const bool kanneLink =
    RegisterLinkCommand(QStringLiteral("KANNE"), &openKanneLink,
                        {{QStringLiteral("KANDE_NR"), zq::ipc::TLinkParamType::Integer}}, false);

} // namespace

} // namespace zq::finance
