// Answers of the e-invoice operators as their clients read them
// (posting/echannels_operators): the REST operator's JSON records and
// lists (te_jsonmap, billberryrecords) and its "Link" headers
// (LinkContinuation); the e-invoice centre's SOAP replies with their
// faults, error codes and attachments (dmeakerp).
//
// Input: a selector byte (even: the REST operator, odd: the centre), then
// for the REST operator a flag byte (a list of invoices or one
// organization) and the text, for the centre a status byte (odd: success)
// and the reply body.
// Checks: only EZQError; a record or list that reads writes a text that
// reads back to the same values; a continuation comes only from a header
// with a "?" before its first ">"; a centre attachment is never longer
// than the reply it came in.

#include "fuzz/fuzz_support.h"
#include "posting/echannels_operators/billberryrecords.h"
#include "posting/echannels_operators/dmbillberry.h"
#include "posting/echannels_operators/dmeakerp.h"

using namespace zq::echannels;

namespace {

void invoices(const QString& text) {
    TbbInvoiceList list(QString(), true);
    try {
        list.DeserialiseText(text);
    } catch (const zq::util::EZQError&) {
        return;
    }
    QStringList lines;
    list.SerialiseRoot(lines);
    TbbInvoiceList back(QString(), true);
    back.DeserialiseLines(lines);
    zqfuzz::check(back.Count() == list.Count(), "a written list reads back with another count", text);
    for (int i = 0; i < list.Count(); ++i) {
        const TbbInvoiceListItem& a = list.Item(i);
        const TbbInvoiceListItem& b = back.Item(i);
        zqfuzz::check(a.id == b.id && a.pdfSize == b.pdfSize && a.senderName == b.senderName &&
                          a.receivedAt == b.receivedAt && a.dueDate == b.dueDate,
                      "a written invoice reads back with other values", text);
    }
}

void organization(const QString& text) {
    TbbOrganizationListItem org;
    try {
        org.DeserialiseText(text);
    } catch (const zq::util::EZQError&) {
        return;
    }
    QStringList lines;
    org.SerialiseRoot(lines);
    TbbOrganizationListItem back;
    back.DeserialiseLines(lines);
    zqfuzz::check(back.receivingEnabled == org.receivingEnabled &&
                      back.sendingEnabled == org.sendingEnabled && back.registryCode == org.registryCode &&
                      back.deletedAt == org.deletedAt,
                  "a written organization reads back with other values", text);
}

void restAnswer(zqfuzz::Input& input) {
    const bool list = input.takeFlag();
    const QString text = QString::fromUtf8(input.rest());
    if (list)
        invoices(text);
    else
        organization(text);
    const QString next = LinkContinuation(text);
    if (!next.isEmpty()) {
        const qsizetype q = text.indexOf(u'?');
        zqfuzz::check(q >= 0 && q < text.indexOf(u'>'), "a continuation without a query before '>'", text);
    }
}

void centreReply(zqfuzz::Input& input) {
    const int status = input.takeFlag() ? 200 : 500;
    const QByteArray body = input.rest();
    try {
        const TEakErpReply reply = ReadEakErpReply(body, status, QStringLiteral("HTTP/1.1 500 Error"));
        zqfuzz::check(!reply.response.isNull(), "a reply read without its response", QString::fromUtf8(body));
        QByteArray bytes;
        QString name;
        if (ReadEakErpAttachment(reply.response, bytes, name))
            zqfuzz::check(bytes.size() <= body.size(), "an attachment longer than the reply",
                          QString::fromUtf8(body.left(200)));
        CheckEakErpErrorCode(reply.response, "Response");
    } catch (const zq::util::EZQError&) {
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    zqfuzz::Input input(data, size);
    if (input.takeFlag())
        centreReply(input);
    else
        restAnswer(input);
    return 0;
}
