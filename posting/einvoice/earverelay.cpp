/*
 * Sends an e-invoice to a relay service as one JSON POST and turns the relay's JSON answer into
 * plain success or an exception. The settings reader supplies the address and key, the sender
 * checks both before it builds anything, and the reply parser reduces whatever came back to a
 * status and a text. Nothing is kept between calls, so a caller learns of failure only through
 * what is thrown.
 */
#include "posting/einvoice/earverelay.h"

#include "core/maindata/maindata.h"
#include "core/util/error.h"
#include "core/util/http.h"

#include <QBuffer>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>
#include <QUrl>

namespace zq::einvoice {

using zq::util::EZQError;

namespace {

// A JSON string literal of the text, in UTF-8.
QByteArray jsonString(const QString& text) {
    QString out = QStringLiteral("\"");
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (u == u'"' || u == u'\\')
            out += u'\\';
        if (u < 0x20)
            out += QStringLiteral("\\u%1").arg(int(u), 4, 16, QLatin1Char('0'));
        else
            out += c;
    }
    return (out + u'"').toUtf8();
}

} // namespace

RelayReply readRelayReply(const QByteArray& body) {
    RelayReply r;
    QJsonParseError error{};
    const QJsonDocument doc = QJsonDocument::fromJson(body, &error);
    // A body that is not a JSON object, such as an HTML error page, is kept whole as the text, so
    // the user still sees what came back.
    if (error.error != QJsonParseError::NoError || !doc.isObject()) {
        r.text = QString::fromUtf8(body);
        return r;
    }
    const QJsonObject o = doc.object();
    const QJsonValue status = o.value(QStringLiteral("E_ARVE_STAATUS"));
    if (status.isDouble()) {
        // toInt gives 0 for a number that is not whole, so 1.5 ends up as 0, which
        // sendThroughRelay counts as a failure.
        r.status = status.toInt();
    } else if (!status.isNull() && !status.isUndefined()) {
        r.text = QString::fromUtf8(body);
        return r;
    }
    const QJsonValue text = o.value(QStringLiteral("E_ARVE_STAATUS_TEXT"));
    if (text.isString())
        r.text = text.toString();
    else if (!text.isNull() && !text.isUndefined())
        r.text = QString::fromUtf8(body);
    return r;
}

EInvoiceRelay relaySettings(zq::maindata::TdmMainData& mainData) {
    EInvoiceRelay r;
    r.url = mainData.settings().GetYldParamStr(QStringLiteral("E_ARVELDAJA_ORV_API_URL")).trimmed();
    r.key = mainData.settings().GetSetupParamStr(QStringLiteral("E_ARVELDAJA_ORV_API_KEY")).trimmed();
    // The setup parameter wins; the flag's key is used only when that parameter is empty or blank
    // after trimming.
    if (r.key.isEmpty())
        r.key = mainData.Flags().InvApiKey;
    return r;
}

QByteArray relayRequestBody(int documentId, const QByteArray& xml, const QByteArray& pdf,
                            const QString& pdfName) {
    QByteArray body = "{\r\n";
    body += "\"L_DOK_HEAD_ID\": " + QByteArray::number(documentId) + ",\r\n";
    // Base64 has no quotes, backslashes or control characters, so it can stand between quotes
    // unescaped; the file name can't and goes through jsonString.
    body += "\"E_ARVE_XML_SAADA\": \"" + xml.toBase64() + "\",\r\n";
    body += "\"E_ARVE_PDF_SAADA\": \"" + pdf.toBase64() + "\",\r\n";
    body += "\"ARVE_PDF_FAILINIMI\": " + jsonString(pdfName) + "\r\n";
    body += "}";
    return body;
}

void sendThroughRelay(const EInvoiceRelay& relay, const IXMLE_Invoice& document, const QByteArray& pdf,
                      const QString& pdfName, int documentId) {
    if (relay.key.isEmpty())
        throw EZQError(QStringLiteral("API kasutamise õigused puuduvad"));
    // The key goes in the address: never over a connection in the clear.
    if (!zq::util::isSecureServiceAddress(relay.url))
        throw EZQError(QStringLiteral("E-arvete vahendusteenuse aadress peab algama \"https://\": ") +
                       relay.url);
    QByteArray bodyBytes = relayRequestBody(documentId, document->OwnerDocument()->SaveToXml(), pdf, pdfName);
    // The buffer works on bodyBytes itself rather than a copy, so the array must outlive the post.
    QBuffer body(&bodyBytes);
    body.open(QIODevice::ReadOnly);
    QByteArray replyBytes;
    QBuffer reply(&replyBytes);
    reply.open(QIODevice::WriteOnly);
    const QString address =
        relay.url + QStringLiteral("?api_key=") + QString::fromLatin1(QUrl::toPercentEncoding(relay.key));
    try {
        // The relay answers with a status and a short text.
        constexpr qint64 kRelayReplyLimit = 1024 * 1024;
        zq::util::HttpPostStream(address, body, QStringLiteral("application/json; charset=UTF-8"), reply,
                                 kRelayReplyLimit, zq::util::HttpTrust{relay.caFile});
    } catch (const zq::util::EHttpStatusError& e) {
        // The relay's status line says nothing the body does not.
        replyBytes = e.body();
    }
    const RelayReply r = readRelayReply(replyBytes);
    // Only a positive status is success; 0 and negative ones throw with the relay's text, and -2
    // also adds advice to try again later.
    if (r.status > 0)
        return;
    QString message = QStringLiteral("E-arve saatmine ei õnnestunud") + QStringLiteral(": ") + r.text;
    if (r.status == -2)
        message += QStringLiteral("\r\n\r\nProovige hiljem uuesti");
    throw EZQError(message);
}

} // namespace zq::einvoice
