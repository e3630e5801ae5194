// What a card terminal sends (warehouse/cardterminal): the byte stream cut
// into HTTP frames and each body read as a PosXML answer.
//
// Input: one option byte, then the stream. Option bit 0 set: the stream
// arrives in chunks split at the byte 0x00; otherwise at once.
// Checks: the bodies cut from chunked arrivals equal those cut at once
// (for streams with one kind of header end; the chunks stop where a frame
// announces more than the limit, as the connection closes there); a kept
// rest is never longer than what arrived, and no body is over the limit; reading an answer throws only
// EZQError (and only from the return code); a stored answer's text reads
// back with the same name and values.

#include "fuzz/fuzz_support.h"
#include "warehouse/cardterminal/posxml.h"
#include "warehouse/cardterminal/posxmlframes.h"

using namespace zq::cardterminal;

namespace {

void readAnswer(const QByteArray& body) {
    const auto response = TPosXML::ParseResponseText(QString::fromUtf8(body));
    if (!response)
        return;
    const QString name = response->GetName();
    const QString stan = response->GetValue(QStringLiteral("TransactionData"), QStringLiteral("Stan"));
    try {
        (void)response->GetReturnCode();
    } catch (const zq::util::EZQError&) {
    }
    (void)response->intValue(QStringLiteral("Card"), QStringLiteral("CardSource"), -1);
    const auto again = TPosXML::ParseResponseText(response->GetXmlText());
    zqfuzz::check(again != nullptr, "a stored answer does not read back", QString::fromUtf8(body.left(200)));
    zqfuzz::check(again->GetName() == name, "a stored answer changes its name", name);
    zqfuzz::check(again->GetValue(QStringLiteral("TransactionData"), QStringLiteral("Stan")) == stan,
                  "a stored answer changes its STAN", stan);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    zqfuzz::Input in(data, size);
    const bool chunked = in.takeFlag();
    const QByteArray stream = in.rest();

    QByteArray whole = stream;
    whole.replace('\0', QByteArray());
    QByteArray onceBuffer = whole;
    const TPosXMLCut once = cutPosXmlFrames(onceBuffer);

    QList<QByteArray> bodies;
    QByteArray buffer;
    bool unexpected = false;
    for (const QByteArray& chunk : chunked ? stream.split('\0') : QList<QByteArray>{whole}) {
        buffer += chunk;
        const TPosXMLCut cut = cutPosXmlFrames(buffer);
        bodies += cut.bodies;
        unexpected = unexpected || cut.hadUnexpected;
        zqfuzz::check(buffer.size() <= whole.size(), "the kept rest grew beyond the stream");
        if (cut.tooLarge > 0) {
            zqfuzz::check(buffer.isEmpty(), "an oversize frame was kept");
            break;
        }
    }
    // A header ending in a bare "\n\n" before a "\r\n\r\n" may end at
    // either, depending on what has arrived; the comparison leaves such
    // streams out.
    const bool mixedEnds = QByteArray(whole).replace("\r\n\r\n", "").contains("\n\n");
    if (!unexpected && !once.hadUnexpected && !mixedEnds)
        zqfuzz::check(bodies == once.bodies, "chunked arrivals cut other bodies than the whole stream",
                      QString::fromLatin1(whole.left(200).toHex()));
    for (const QByteArray& body : once.bodies) {
        zqfuzz::check(body.size() <= kMaxPosXmlFrameBytes, "a body over the frame limit was taken");
        readAnswer(body);
    }
    return 0;
}
