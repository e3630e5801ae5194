// Link-channel frames (core/ipc/linkchannel): the bytes another
// process writes into this program's channel socket.
//
// Input: the bytes a peer writes. The target runs a real channel and
// writes them through a local socket from this process, which the channel
// trusts, so accepted links go all the way to the receiver.
// Checks: the channel answers every complete frame (one byte, or closing
// the connection for an oversized one), delivers only links its filter
// took, and keeps listening.

#include "core/ipc/linkchannel.h"
#include "fuzz/fuzz_support.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLocalSocket>
#include <QtEndian>

#include <memory>
#include <unistd.h>

using namespace zq::ipc;

namespace {

// The channel's frame: a big-endian payload length, then the payload; a
// length over 64 KiB is refused at once.
constexpr quint32 kMaxFrame = 64 * 1024;

const QList<TLinkCommandSpec>& commands() {
    static const QList<TLinkCommandSpec> specs{
        {QStringLiteral("KANNE"), {{QStringLiteral("KANDE_NR"), TLinkParamType::Integer}}, false},
        {QStringLiteral("PAEVARAAMAT"), {}, true},
    };
    return specs;
}

// The receiving channel and what it took: the program's filter over the
// commands above, and the links delivered.
struct Channel final : TLinkReceiver {
    std::unique_ptr<TMessageSenderMrlTs> receiver;
    QStringList delivered;
    int acceptedByFilter = 0;

    bool AcceptLink(const QString& link) override {
        const bool ok = IsLinkAcceptable(link, commands());
        acceptedByFilter += ok ? 1 : 0;
        return ok;
    }
    void OnLinkReceived(const QString&, const QString& company, const QString& link) override {
        QStringList params;
        SplitLinkParams(ParseLink(link).params, params);
        zqfuzz::check(IsLinkAcceptable(link, commands()), "a link the filter refused was delivered", link);
        zqfuzz::check(!company.contains(u'/') && !company.contains(u'.'), "an unsafe sender company",
                      company);
        delivered << link;
    }
};

Channel* channel = nullptr;

bool frameIsComplete(const QByteArray& bytes) {
    if (bytes.size() < 4)
        return false;
    const quint32 size = qFromBigEndian<quint32>(bytes.constData());
    return size > kMaxFrame || quint64(bytes.size()) >= 4 + quint64(size);
}

void settle() {
    for (int i = 0; i < 4; ++i) {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    zqfuzz::startCoreApplication(argc, argv);
    channel = new Channel;
    // A program name of its own per process, so parallel runs do not meet.
    channel->receiver = std::make_unique<TMessageSenderMrlTs>(
        QStringLiteral("/fuzz/ZQFUZZ%1").arg(QCoreApplication::applicationPid()));
    zqfuzz::check(channel->receiver->IsListening(), "the channel does not listen");
    // Trusted by its full path, as the channel trusts executables.
    channel->receiver->TrustedExecutables << QCoreApplication::applicationFilePath();
    channel->receiver->SetReceiver(channel);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const int deliveredBefore = int(channel->delivered.size());
    const int acceptedBefore = channel->acceptedByFilter;

    QLocalSocket peer;
    peer.connectToServer(TMessageSenderMrlTs::socketPathFor(channel->receiver->ServerName()));
    zqfuzz::check(peer.waitForConnected(1000), "the channel takes no connection");
    peer.write(bytes);
    peer.waitForBytesWritten(1000);

    if (frameIsComplete(bytes)) {
        QElapsedTimer timer;
        timer.start();
        while (peer.bytesAvailable() == 0 && peer.state() == QLocalSocket::ConnectedState) {
            zqfuzz::check(timer.elapsed() < 5000, "a complete frame got no answer");
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
            peer.waitForReadyRead(0);
        }
    }
    peer.disconnectFromServer();
    settle();

    zqfuzz::check(channel->delivered.size() - deliveredBefore <= channel->acceptedByFilter - acceptedBefore,
                  "more links delivered than the filter took");
    zqfuzz::check(channel->receiver->IsListening(), "the channel stopped listening");
    return 0;
}
