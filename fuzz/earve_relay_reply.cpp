// Replies of the e-invoice relay read into their status and text
// (readRelayReply, posting/einvoice/earverelay).
//
// Input: the bytes of a reply body.
// Checks: nothing is raised; an accepted status comes only from a JSON
// object whose "E_ARVE_STAATUS" is a number; a body that is no JSON object
// is the text as it came.

#include "fuzz/fuzz_support.h"
#include "posting/einvoice/earverelay.h"

#include <QJsonDocument>
#include <QJsonObject>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    zqfuzz::Input input(data, size);
    const QByteArray bytes = input.rest();
    const zq::einvoice::RelayReply r = zq::einvoice::readRelayReply(bytes);
    const QString shown = QString::fromUtf8(bytes.left(200));
    QJsonParseError error{};
    const QJsonDocument doc = QJsonDocument::fromJson(bytes, &error);
    const bool object = error.error == QJsonParseError::NoError && doc.isObject();
    if (!object) {
        zqfuzz::check(r.status == -5, "a status from a reply that is no JSON object", shown);
        zqfuzz::check(r.text == QString::fromUtf8(bytes), "the text is not the whole reply", shown);
    }
    if (r.status > 0)
        zqfuzz::check(object && doc.object().value(QStringLiteral("E_ARVE_STAATUS")).isDouble(),
                      "accepted without a numeric status", shown);
    return 0;
}
