/*
 * Turns calls into PosXML messages and received bytes back into response objects. On the way out,
 * a Send method calls its Build twin, the document is serialised and SendDocument passes the bytes
 * to the carrier's Send. On the way in, ReceiveStream parses the body, MakeResponse wraps it and
 * OnResponse gets the result, which is null when there was no readable answer. Nothing here
 * remembers which request an answer belongs to; the receiver goes by the message name. Optional
 * fields are left out by value: empty text, zero or a negative number, depending on the field.
 */
#include "warehouse/cardterminal/posxml.h"

#include <QXmlStreamWriter>

#include <libxml/tree.h>

namespace zq::cardterminal {

// Writes the values in the order they were appended, so the order of calls in a Build method is
// the order on the wire. The writer escapes special characters in the texts.
QByteArray TPosXMLDocument::toUtf8() const {
    QByteArray out;
    QXmlStreamWriter w(&out);
    w.writeStartDocument(QStringLiteral("1.0"));
    w.writeStartElement(QStringLiteral("PosXML"));
    w.writeAttribute(QStringLiteral("version"), QString::fromLatin1(kPosXmlVersion));
    w.writeStartElement(m_messageName);
    for (const auto& [name, text] : m_values)
        w.writeTextElement(name, text);
    w.writeEndElement();
    w.writeEndElement();
    w.writeEndDocument();
    // QXmlStreamWriter writes UTF-8 without naming it; the declaration says it.
    out.replace("<?xml version=\"1.0\"?>", "<?xml version=\"1.0\" encoding=\"UTF-8\"?>");
    return out;
}

TPosXMLResponse::~TPosXMLResponse() = default;

// The message is the root's first child element, whatever its name; the root's own name is not
// checked. Without a document the result is a null element, which GetName and GetValue turn into
// an empty text.
util::XmlElement TPosXMLResponse::GetMessageNode() const {
    if (!m_doc || m_doc->isNull())
        return {};
    return m_doc->root().firstChildElement();
}

QString TPosXMLResponse::GetName() const {
    const util::XmlElement node = GetMessageNode();
    // The local name has no namespace prefix, so callers can compare it with plain names such as
    // "TransactionResponse".
    return node.isNull() ? QString() : node.localName();
}

// Goes one or two levels down and takes the first match at each. A missing element and an empty
// one look the same to the caller.
QString TPosXMLResponse::GetValue(const QString& name, const QString& inner) const {
    const util::XmlElement node = GetMessageNode();
    if (node.isNull())
        return {};
    util::XmlElement element = node.firstChildElement(name);
    if (element.isNull())
        return {};
    if (!inner.isEmpty()) {
        element = element.firstChildElement(inner);
        if (element.isNull())
            return {};
    }
    return element.text();
}

// Strict, because callers choose between success and failure by it. " 0 " is read as 0, but a text
// of spaces only is not empty and throws.
int TPosXMLResponse::GetReturnCode() const {
    const QString text = GetValue(QStringLiteral("ReturnCode"));
    if (text.isEmpty())
        return -1;
    bool ok = false;
    const int code = text.trimmed().toInt(&ok);
    if (!ok)
        throw util::EZQError(
            QStringLiteral("Kaarditerminali vastuse ReturnCode \"%1\" ei ole täisarv").arg(text));
    return code;
}

// The lenient counterpart of GetReturnCode: "12a", an empty text or a number too large for int
// gives the fallback. Choose a fallback that cannot be mistaken for a real value.
int TPosXMLResponse::intValue(const QString& name, const QString& inner, int fallback) const {
    bool ok = false;
    const int value = GetValue(name, inner).trimmed().toInt(&ok);
    return ok ? value : fallback;
}

QString TPosXMLResponse::GetXmlText() const {
    if (!m_doc || m_doc->isNull())
        return {};
    xmlChar* mem = nullptr;
    int size = 0;
    // libxml2 allocates the buffer and the caller must release it with xmlFree. The text is copied
    // into the QString first, so freeing it afterwards does no harm.
    xmlDocDumpMemoryEnc(m_doc->nativeDocument(), &mem, &size, "UTF-8");
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(mem), size);
    xmlFree(mem);
    return text;
}

TPosXML::~TPosXML() = default;

// Without a listener the text is dropped. TraceEnabled is not consulted in this base version.
void TPosXML::Trace(const QString& text) {
    if (OnTrace)
        OnTrace(text);
}

// The suffix tells who is asking: "ReadCard" with false becomes "ReadCardRequest",
// "VoiceTransaction" with true becomes "VoiceTransactionResponse".
TPosXMLDocument TPosXML::NewDocument(const QString& operation, bool answer) {
    return TPosXMLDocument(operation + (answer ? QStringLiteral("Response") : QStringLiteral("Request")));
}

namespace {

// Leaves the element out altogether instead of writing an empty one.
void appendIfNotEmpty(TPosXMLDocument& doc, const char* name, const QString& text) {
    if (!text.isEmpty())
        doc.append(QString::fromLatin1(name), text);
}
// Zero means "not given" here; a negative value would be written.
void appendIfNotZero(TPosXMLDocument& doc, const char* name, qint64 value) {
    if (value != 0)
        doc.append(QString::fromLatin1(name), value);
}
// For fields where 0 is a real value: 0 is written, and a caller passes -1 to leave the field out.
void appendIfNotNegative(TPosXMLDocument& doc, const char* name, qint64 value) {
    if (value >= 0)
        doc.append(QString::fromLatin1(name), value);
}

} // namespace

// Amount and currency are written even when zero or empty; the rest only when given. With
// printReceipt 0 and goodsAuthorisation -1, the message has PrintReceipt 0 and no
// GoodsAuthorisation.
TPosXMLDocument TPosXML::BuildTransaction(qint64 amountCents, const QString& currency,
                                          const QString& transactionId, int printReceipt, int returnReceipts,
                                          const QString& lastFour, int goodsAuthorisation) {
    TPosXMLDocument doc = NewDocument(QStringLiteral("Transaction"), false);
    doc.append(QStringLiteral("Amount"), amountCents);
    doc.append(QStringLiteral("CurrencyName"), currency);
    appendIfNotNegative(doc, "GoodsAuthorisation", goodsAuthorisation);
    appendIfNotEmpty(doc, "LastFourDigits", lastFour);
    appendIfNotNegative(doc, "PrintReceipt", printReceipt);
    appendIfNotNegative(doc, "ReturnReceipts", returnReceipts);
    appendIfNotEmpty(doc, "TransactionID", transactionId);
    return doc;
}

// The payment to reverse can be named by TransactionID, by STAN or by both; an empty one is left
// out. A zero amount omits ReverseAmount.
TPosXMLDocument TPosXML::BuildReverseTransaction(qint64 amountCents, const QString& currency,
                                                 const QString& transactionId, const QString& stan,
                                                 int printReceipt, int returnReceipts,
                                                 const QString& lastFour, bool signatureReversal) {
    TPosXMLDocument doc = NewDocument(QStringLiteral("ReverseTransaction"), false);
    appendIfNotZero(doc, "ReverseAmount", amountCents);
    doc.append(QStringLiteral("CurrencyName"), currency);
    appendIfNotEmpty(doc, "LastFourDigits", lastFour);
    appendIfNotEmpty(doc, "TransactionID", transactionId);
    appendIfNotEmpty(doc, "TransactionSTAN", stan);
    // The element's presence is the flag and its text stays empty, so for false it must be
    // missing, not written as 0.
    if (signatureReversal)
        doc.append(QStringLiteral("SignatureReversal"), QString());
    appendIfNotNegative(doc, "PrintReceipt", printReceipt);
    appendIfNotNegative(doc, "ReturnReceipts", returnReceipts);
    return doc;
}

// Carries two amounts in cents: what is given back now, and the amount of the original payment.
// Either is left out when zero, as are empty details of the original.
TPosXMLDocument TPosXML::BuildRefundTransaction(qint64 refundCents, const QString& currency,
                                                const QString& transactionId, const QString& stan,
                                                qint64 origAmountCents, const QString& origCardAction,
                                                const QString& origDate, int printReceipt, int returnReceipts,
                                                const QString& lastFour) {
    TPosXMLDocument doc = NewDocument(QStringLiteral("RefundTransaction"), false);
    appendIfNotZero(doc, "RefundAmount", refundCents);
    doc.append(QStringLiteral("CurrencyName"), currency);
    appendIfNotEmpty(doc, "TransactionID", transactionId);
    appendIfNotEmpty(doc, "TransactionSTAN", stan);
    appendIfNotNegative(doc, "PrintReceipt", printReceipt);
    appendIfNotNegative(doc, "ReturnReceipts", returnReceipts);
    appendIfNotEmpty(doc, "LastFourDigits", lastFour);
    appendIfNotZero(doc, "OrigAmount", origAmountCents);
    appendIfNotEmpty(doc, "OrigCardAction", origCardAction);
    appendIfNotEmpty(doc, "OrigDate", origDate);
    return doc;
}

// Amount and currency are both optional here, unlike in BuildTransaction, so a card can be read
// before a sum is known.
TPosXMLDocument TPosXML::BuildReadCard(qint64 amountCents, const QString& currency) {
    TPosXMLDocument doc = NewDocument(QStringLiteral("ReadCard"), false);
    appendIfNotZero(doc, "Amount", amountCents);
    appendIfNotEmpty(doc, "CurrencyName", currency);
    return doc;
}

// This request and the three after it consist of the message element alone, without children.
TPosXMLDocument TPosXML::BuildReadIDCard() {
    return NewDocument(QStringLiteral("ReadIDCard"), false);
}
TPosXMLDocument TPosXML::BuildGetTerminalStatus() {
    return NewDocument(QStringLiteral("GetTerminalStatus"), false);
}
TPosXMLDocument TPosXML::BuildGetParameters() {
    return NewDocument(QStringLiteral("GetParameters"), false);
}
TPosXMLDocument TPosXML::BuildCancelAllOperations() {
    return NewDocument(QStringLiteral("CancelAllOperations"), false);
}

// Each line is "name=value", and the name becomes an XML element name as it stands, without
// trimming, so it must be a valid one.
TPosXMLDocument TPosXML::BuildParameterRequest(const QString& operation, const QStringList& lines) {
    TPosXMLDocument doc = NewDocument(operation, false);
    for (const QString& line : lines) {
        // Only the first equals sign splits, so "A=b=c" gives A with the text "b=c". A line
        // without one becomes an empty element.
        const qsizetype eq = line.indexOf(u'=');
        if (eq < 0)
            doc.append(line, QString());
        else
            doc.append(line.left(eq), line.mid(eq + 1));
    }
    return doc;
}

// Answers a question the terminal asked, hence the Response name on a message we send. ReturnCode
// is written even when it is 0, as handleVoice passes it.
TPosXMLDocument TPosXML::BuildVoiceTransactionResponse(int returnCode, const QString& authorizationNo) {
    TPosXMLDocument doc = NewDocument(QStringLiteral("VoiceTransaction"), true);
    appendIfNotEmpty(doc, "AuthorizationNo", authorizationNo);
    doc.append(QStringLiteral("ReturnCode"), returnCode);
    return doc;
}

// The same pattern for the last four digits: an empty text leaves out LastFourDigits but still
// sends the ReturnCode.
TPosXMLDocument TPosXML::BuildFallbackTransactionResponse(int returnCode, const QString& lastFour) {
    TPosXMLDocument doc = NewDocument(QStringLiteral("FallbackTransaction"), true);
    appendIfNotEmpty(doc, "LastFourDigits", lastFour);
    doc.append(QStringLiteral("ReturnCode"), returnCode);
    return doc;
}

// Like the other Send methods it returns nothing; the terminal's answer comes later through
// ReceiveStream and OnResponse.
void TPosXML::SendTransaction(qint64 amountCents, const QString& currency, const QString& transactionId,
                              int printReceipt, int returnReceipts, const QString& lastFour,
                              int goodsAuthorisation) {
    SendDocument(BuildTransaction(amountCents, currency, transactionId, printReceipt, returnReceipts,
                                  lastFour, goodsAuthorisation));
}
// Here and in the other payment messages printReceipt comes before returnReceipts. Both are plain
// int, so the compiler will not notice them swapped.
void TPosXML::SendReverseTransaction(qint64 amountCents, const QString& currency,
                                     const QString& transactionId, const QString& stan, int printReceipt,
                                     int returnReceipts, const QString& lastFour, bool signatureReversal) {
    SendDocument(BuildReverseTransaction(amountCents, currency, transactionId, stan, printReceipt,
                                         returnReceipts, lastFour, signatureReversal));
}
void TPosXML::SendRefundTransaction(qint64 refundCents, const QString& currency, const QString& transactionId,
                                    const QString& stan, qint64 origAmountCents,
                                    const QString& origCardAction, const QString& origDate, int printReceipt,
                                    int returnReceipts, const QString& lastFour) {
    SendDocument(BuildRefundTransaction(refundCents, currency, transactionId, stan, origAmountCents,
                                        origCardAction, origDate, printReceipt, returnReceipts, lastFour));
}
void TPosXML::SendReadCard(qint64 amountCents, const QString& currency) {
    SendDocument(BuildReadCard(amountCents, currency));
}
void TPosXML::SendReadIDCard() {
    SendDocument(BuildReadIDCard());
}
void TPosXML::SendGetTerminalStatus() {
    SendDocument(BuildGetTerminalStatus());
}
void TPosXML::SendGetParameters() {
    SendDocument(BuildGetParameters());
}
void TPosXML::SendCancelAllOperations() {
    SendDocument(BuildCancelAllOperations());
}
void TPosXML::SendParameterRequest(const QString& operation, const QStringList& lines) {
    SendDocument(BuildParameterRequest(operation, lines));
}
void TPosXML::SendVoiceTransactionResponse(int returnCode, const QString& authorizationNo) {
    SendDocument(BuildVoiceTransactionResponse(returnCode, authorizationNo));
}
void TPosXML::SendFallbackTransactionResponse(int returnCode, const QString& lastFour) {
    SendDocument(BuildFallbackTransactionResponse(returnCode, lastFour));
}

// The typed Send methods all pass through here, which makes it the one place where a document
// becomes bytes.
void TPosXML::SendDocument(const TPosXMLDocument& document) {
    Send(document.toUtf8());
}

// OnResponse is called even when there is no usable answer, with a null response. HandleResponse
// relies on that to enable the dialog's buttons again; without the call the user would keep
// waiting.
void TPosXML::ReceiveStream(const std::optional<QByteArray>& body) {
    std::shared_ptr<util::XmlDocument> doc = body ? LoadDocument(*body) : nullptr;
    if (OnResponse)
        OnResponse(this, MakeResponse(std::move(doc)));
}

// A body that cannot be parsed is traced with its detail and then treated like no answer. Only
// EXmlLoadError is caught; other exceptions pass through.
std::shared_ptr<util::XmlDocument> TPosXML::LoadDocument(const QByteArray& body) {
    if (body.isEmpty())
        return nullptr;
    try {
        return std::make_shared<util::XmlDocument>(util::loadXmlDocument(body));
    } catch (const util::EXmlLoadError& e) {
        Trace(e.message() + (e.detail().isEmpty() ? QString() : QStringLiteral(" ") + e.detail()));
        return nullptr;
    }
}

std::unique_ptr<TPosXMLResponse> TPosXML::MakeResponse(std::shared_ptr<util::XmlDocument> doc) {
    if (!doc || doc->isNull())
        return nullptr;
    // The document is shared, not moved, because it is needed again if the name calls for the
    // derived type. The first wrapper is then discarded and the second takes over the same
    // document.
    auto response = std::make_unique<TPosXMLResponse>(doc);
    if (response->GetName() == QLatin1String("TransactionResponse"))
        return std::make_unique<TPosXMLTransactionResponse>(std::move(doc));
    return response;
}

// Being static, it has no connection to trace to, so a parse error just gives null. Converting to
// UTF-8 matches the encoding that GetXmlText writes into the stored text.
std::unique_ptr<TPosXMLResponse> TPosXML::ParseResponseText(const QString& text) {
    if (text.isEmpty())
        return nullptr;
    try {
        return MakeResponse(std::make_shared<util::XmlDocument>(util::loadXmlDocument(text.toUtf8())));
    } catch (const util::EXmlLoadError&) {
        return nullptr;
    }
}

// Reads numbers at fixed positions, so every part needs its leading zero. The separators between
// them are not compared.
QDateTime readPosXmlDateTime(const QString& text) {
    auto part = [&](int from, int len) {
        bool ok = false;
        // Positions are counted from 1 and mid from 0, hence the subtraction. For a time part
        // 14:07:09, positions 12, 15 and 18 give 14, 7 and 9.
        const int v = text.mid(from - 1, len).toInt(&ok);
        if (!ok)
            throw util::EZQError(
                QStringLiteral("Kaarditerminali kuupäev \"%1\" ei ole kujul PP.KK.AAAA HH:MM:SS").arg(text));
        return v;
    };
    const QDate date(part(7, 4), part(4, 2), part(1, 2));
    const QTime time(part(12, 2), part(15, 2), part(18, 2));
    // Catches parts that are numbers but make no real moment, such as day 31 in month 2 or hour
    // 24.
    if (!date.isValid() || !time.isValid())
        throw util::EZQError(
            QStringLiteral("Kaarditerminali kuupäev \"%1\" ei ole kujul PP.KK.AAAA HH:MM:SS").arg(text));
    // No time zone is given, so the value is taken as local time of this computer.
    return QDateTime(date, time);
}

} // namespace zq::cardterminal
