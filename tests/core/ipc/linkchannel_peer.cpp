// Another process on the link channel for its tests. With arguments it sends
// one link and tells by its exit code whether an instance took it. Without
// arguments it is a program another program starts: copied into a program
// folder as ov2pank, zqliising or kontiva2 it listens under the identity its
// file name carries and records the links it takes, one line each:
// "pid|own file name|sender program|sender company|link".
//   ZQ_PEER_RECORD  the file the lines are appended to
//   ZQ_PEER_TRUST   the full path of the executable whose links it takes
//   ZQ_PEER_LINKS   links to take before it ends (default 1)
//   ZQ_PEER_LIFE_MS how long it runs at most (default 10000)
//   ZQ_PEER_DEAF    set: it runs its time without ever listening
#include "core/ipc/linkchannel.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QTimer>

#include <thread>

#include <unistd.h>

using namespace zq::ipc;

namespace {

int receive() {
    const int life = qEnvironmentVariableIntValue("ZQ_PEER_LIFE_MS") > 0
                         ? qEnvironmentVariableIntValue("ZQ_PEER_LIFE_MS")
                         : 10000;
    if (qEnvironmentVariableIsSet("ZQ_PEER_DEAF")) {
        std::this_thread::sleep_for(std::chrono::milliseconds(life));
        return 0;
    }
    const int wanted =
        qEnvironmentVariableIntValue("ZQ_PEER_LINKS") > 0 ? qEnvironmentVariableIntValue("ZQ_PEER_LINKS") : 1;
    const QString record = qEnvironmentVariable("ZQ_PEER_RECORD");
    TMessageSenderMrlTs channel;
    channel.TrustedPrograms.clear();
    channel.TrustedExecutables = {qEnvironmentVariable("ZQ_PEER_TRUST")};
    // What the suite's targets take: a contract, an entry, by number.
    const QList<TLinkCommandSpec> commands{
        {QStringLiteral("LEPING"), {{QStringLiteral("LEPING_ID"), TLinkParamType::Integer}}, false},
        {QStringLiteral("KANNE"), {{QStringLiteral("KANDE_NR"), TLinkParamType::Integer}}, false},
    };
    // Takes the commands' links and records each in the record file.
    struct Recorder final : TLinkReceiver {
        Recorder(const QList<TLinkCommandSpec>& specs, const QString& file, int count)
            : commands(specs)
            , record(file)
            , wanted(count) {}
        bool AcceptLink(const QString& link) override { return IsLinkAcceptable(link, commands); }
        void OnLinkReceived(const QString& program, const QString& company, const QString& link) override {
            QFile file(record);
            if (file.open(QIODevice::Append | QIODevice::Text))
                file.write(QStringLiteral("%1|%2|%3|%4|%5\n")
                               .arg(QString::number(::getpid()),
                                    QFileInfo(QCoreApplication::applicationFilePath()).fileName(), program,
                                    company, link)
                               .toUtf8());
            // The answer goes out before the program ends.
            if (++taken >= wanted)
                QTimer::singleShot(200, qApp, &QCoreApplication::quit);
        }
        const QList<TLinkCommandSpec>& commands;
        const QString& record;
        const int wanted;
        int taken = 0;
    } recorder(commands, record, wanted);
    channel.SetReceiver(&recorder);
    if (!channel.IsListening())
        return 3;
    QTimer::singleShot(life, qApp, &QCoreApplication::quit);
    return QCoreApplication::exec();
}

} // namespace

// linkchannel_peer PROGRAM COMPANY LINK: 0 taken, 1 not taken, 2 usage.
int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    if (args.size() == 1)
        return receive();
    if (args.size() != 4)
        return 2;
    return TMessageSenderMrlTs::sendLinkTo(args[1], args[2], QStringLiteral("PEERCO"), args[3]) ? 0 : 1;
}
