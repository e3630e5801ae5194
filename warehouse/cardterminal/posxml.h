#pragma once

#include "core/util/error.h"
#include "core/util/xml_loader.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>
#include <utility>

namespace zq::cardterminal {

// The protocol version every message we send carries.
inline constexpr const char* kPosXmlVersion = "7.2.0";

// One outgoing message: the message element and its simple children in the
// order they are written. Serialised as a UTF-8 document with the root
// "PosXML" version="7.2.0".
class TPosXMLDocument {
public:
    explicit TPosXMLDocument(QString messageName)
        : m_messageName(std::move(messageName)) {}

    const QString& messageName() const { return m_messageName; }
    const QList<std::pair<QString, QString>>& values() const { return m_values; }
    void append(const QString& name, const QString& text) { m_values.append({name, text}); }
    void append(const QString& name, qint64 value) { m_values.append({name, QString::number(value)}); }

    // The serialised document, declaration first.
    QByteArray toUtf8() const;

private:
    QString m_messageName;
    QList<std::pair<QString, QString>> m_values;
};

// One received, parsed document.
class TPosXMLResponse {
public:
    explicit TPosXMLResponse(std::shared_ptr<util::XmlDocument> doc)
        : m_doc(std::move(doc)) {}
    virtual ~TPosXMLResponse();

    util::XmlElement GetMessageNode() const;
    QString GetName() const;
    // The text of the message element's child `name`, or of that child's
    // child `inner` when inner is not empty; empty for anything missing.
    QString GetValue(const QString& name, const QString& inner = {}) const;
    // -1 for a missing or empty "ReturnCode"; a text that is no integer
    // throws util::EZQError.
    int GetReturnCode() const;
    QString GetReason() const { return GetValue(QStringLiteral("Reason")); }
    // The whole document as UTF-8 XML text: what is stored with a payment.
    QString GetXmlText() const;

    // An integer value, `fallback` when missing or not an integer.
    int intValue(const QString& name, const QString& inner, int fallback) const;

private:
    std::shared_ptr<util::XmlDocument> m_doc;
};

// Made for messages named "TransactionResponse"; nothing of its own.
class TPosXMLTransactionResponse : public TPosXMLResponse {
public:
    using TPosXMLResponse::TPosXMLResponse;
};

// The message layer of the card terminal: builds requests, turns received
// bodies into responses. The carrier (TCP) implements Send.
class TPosXML {
public:
    using TraceEvent = std::function<void(const QString&)>;
    using ResponseEvent = std::function<void(TPosXML*, std::unique_ptr<TPosXMLResponse>)>;

    TPosXML() = default;
    TPosXML(const TPosXML&) = delete;
    TPosXML& operator=(const TPosXML&) = delete;
    virtual ~TPosXML();

    QString Address;
    TraceEvent OnTrace;
    bool TraceEnabled = false;
    ResponseEvent OnResponse;

    // Sends one serialised document.
    virtual void Send(const QByteArray& document) = 0;
    virtual void Disconnect() {}
    virtual void Trace(const QString& text);

    static TPosXMLDocument NewDocument(const QString& operation, bool answer);
    static TPosXMLDocument BuildTransaction(qint64 amountCents, const QString& currency,
                                            const QString& transactionId, int printReceipt,
                                            int returnReceipts, const QString& lastFour,
                                            int goodsAuthorisation);
    static TPosXMLDocument BuildReverseTransaction(qint64 amountCents, const QString& currency,
                                                   const QString& transactionId, const QString& stan,
                                                   int printReceipt, int returnReceipts,
                                                   const QString& lastFour, bool signatureReversal);
    static TPosXMLDocument BuildRefundTransaction(qint64 refundCents, const QString& currency,
                                                  const QString& transactionId, const QString& stan,
                                                  qint64 origAmountCents, const QString& origCardAction,
                                                  const QString& origDate, int printReceipt,
                                                  int returnReceipts, const QString& lastFour);
    static TPosXMLDocument BuildReadCard(qint64 amountCents, const QString& currency);
    static TPosXMLDocument BuildReadIDCard();
    static TPosXMLDocument BuildGetTerminalStatus();
    static TPosXMLDocument BuildGetParameters();
    static TPosXMLDocument BuildCancelAllOperations();
    static TPosXMLDocument BuildParameterRequest(const QString& operation, const QStringList& lines);
    static TPosXMLDocument BuildVoiceTransactionResponse(int returnCode, const QString& authorizationNo);
    static TPosXMLDocument BuildFallbackTransactionResponse(int returnCode, const QString& lastFour);

    void SendTransaction(qint64 amountCents, const QString& currency, const QString& transactionId,
                         int printReceipt, int returnReceipts, const QString& lastFour,
                         int goodsAuthorisation);
    void SendReverseTransaction(qint64 amountCents, const QString& currency, const QString& transactionId,
                                const QString& stan, int printReceipt, int returnReceipts,
                                const QString& lastFour, bool signatureReversal);
    void SendRefundTransaction(qint64 refundCents, const QString& currency, const QString& transactionId,
                               const QString& stan, qint64 origAmountCents, const QString& origCardAction,
                               const QString& origDate, int printReceipt, int returnReceipts,
                               const QString& lastFour);
    void SendReadCard(qint64 amountCents, const QString& currency);
    void SendReadIDCard();
    void SendGetTerminalStatus();
    void SendGetParameters();
    void SendCancelAllOperations();
    void SendParameterRequest(const QString& operation, const QStringList& lines);
    void SendVoiceTransactionResponse(int returnCode, const QString& authorizationNo);
    void SendFallbackTransactionResponse(int returnCode, const QString& lastFour);

    void SendDocument(const TPosXMLDocument& document);
    // One received body, or none when the connection ended without answer.
    void ReceiveStream(const std::optional<QByteArray>& body);
    // None for an empty body; a parse error is traced and gives none.
    std::shared_ptr<util::XmlDocument> LoadDocument(const QByteArray& body);
    static std::unique_ptr<TPosXMLResponse> MakeResponse(std::shared_ptr<util::XmlDocument> doc);
    // A response text stored with a payment, read back; none for an empty or
    // unreadable text.
    static std::unique_ptr<TPosXMLResponse> ParseResponseText(const QString& text);
};

// "DD.MM.YYYY HH:MM:SS" as the terminal writes it (milliseconds 0). A part
// that is no number throws EZQError.
QDateTime readPosXmlDateTime(const QString& text);

} // namespace zq::cardterminal
