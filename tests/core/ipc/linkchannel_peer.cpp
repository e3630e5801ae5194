// Another process on the link channel for its tests: sends one link and
// tells by its exit code whether an instance took it.
#include "core/ipc/linkchannel.h"

#include <QCoreApplication>

using namespace zq::ipc;

// linkchannel_peer PROGRAM COMPANY LINK: 0 taken, 1 not taken, 2 usage.
int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    if (args.size() != 4)
        return 2;
    return TMessageSenderMrlTs::sendLinkTo(args[1], args[2], QStringLiteral("PEERCO"), args[3]) ? 0 : 1;
}
