// Replies of an SMTP server read by the client (SmtpReplyReader, core/net).
//
// Input: the first byte picks the chunk size, the rest is what the server
// sends.
// Checks: only EZQError comes out; a reply has a code of 200 to 599 and at
// least one line; no reply holds more lines than the reader allows.
#include "core/net/smtp_reply.h"
#include "core/util/error.h"
#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0)
        return 0;
    const size_t chunk = size_t(data[0] % 64) + 1;
    zq::net::SmtpReplyReader reader;
    try {
        for (size_t at = 1; at < size; at += chunk) {
            reader.add(
                QByteArray(reinterpret_cast<const char*>(data + at), qsizetype(std::min(chunk, size - at))));
            while (const auto reply = reader.next())
                zqfuzz::check(!reply->lines.isEmpty() && reply->code >= 200 && reply->code <= 599 &&
                                  reply->lines.size() <= zq::net::SmtpReplyReader::kMaxLines,
                              "a reply out of bounds", reply->text());
        }
    } catch (const zq::util::EZQError&) {
    }
    return 0;
}
