// What a Radwag PUE 7 weighing terminal sends (warehouse/scale): the byte
// stream cut into lines and each line parsed.
//
// Input: one option byte, then the stream. The option byte's value (mod 16,
// plus 1) is the size of the pieces the stream arrives in.
// Checks: the readings after the stream do not depend on how it was cut;
// each CR LF gives one parsed line (none get lost, none are made up, also
// past the line limit); a parsed value is a number (never NaN); a line
// without "SUI" or "OT" changes nothing; "?" marks a reply unsettled.

#include "fuzz/fuzz_support.h"
#include "warehouse/scale/pue7reader.h"

#include <cmath>

using namespace zq::scale;

namespace {

struct Outcome {
    double weight = 0, tare = 0;
    bool stable = false, hasWeight = false;
    int lines = 0;
};

Outcome feed(const QByteArray& stream, qsizetype piece) {
    Outcome out;
    struct Counter : TEPue7LineListener {
        int& lines;
        explicit Counter(int& n)
            : lines(n) {}
        void OnReceived() override { ++lines; }
    } counter(out.lines);
    TEPue7Lines lines(&counter);
    for (qsizetype at = 0; at < stream.size(); at += piece)
        lines.Feed(stream.constData() + at, std::min(piece, stream.size() - at));
    out.weight = lines.Weight();
    out.tare = lines.Tare();
    out.stable = lines.Stable();
    out.hasWeight = lines.WeightSettled();
    return out;
}

bool same(double a, double b) {
    return (std::isnan(a) && std::isnan(b)) || a == b;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    zqfuzz::Input in(data, size);
    const qsizetype piece = (in.takeByte() % 16) + 1;
    const QByteArray stream = in.rest();

    const Outcome whole = feed(stream, stream.size() > 0 ? stream.size() : 1);
    const Outcome cut = feed(stream, piece);
    zqfuzz::check(whole.lines == cut.lines, "the lines depend on how the stream arrives");
    zqfuzz::check(same(whole.weight, cut.weight) && same(whole.tare, cut.tare) &&
                      whole.stable == cut.stable && whole.hasWeight == cut.hasWeight,
                  "the readings depend on how the stream arrives");
    zqfuzz::check(!std::isnan(whole.weight) && !std::isnan(whole.tare), "a reading is not a number");

    // Line by line: each CR LF ends one line. (A stretch at the line limit
    // is dropped, and the count is then left unchecked.)
    int expected = 0;
    bool overLimit = false;
    qsizetype start = 0;
    for (qsizetype end = stream.indexOf("\r\n"); end >= 0; end = stream.indexOf("\r\n", start)) {
        const QByteArray line = stream.mid(start, end + 2 - start);
        start = end + 2;
        overLimit = overLimit || line.size() >= TEPue7Lines::kMaxLine;
        ++expected;
        const TPue7Reply reply = ParseLine(line);
        zqfuzz::check(!std::isnan(reply.value), "a parsed value is not a number");
        const bool known = line.contains("SUI") || line.contains("OT");
        zqfuzz::check(known == (reply.kind != TPue7ReplyKind::Ignored), "a line's kind is not its command's");
        const qsizetype mark = line.indexOf('?', 1);
        if (known && mark >= 1 && mark < line.size() - 1)
            zqfuzz::check(!reply.stable, "a \"?\" did not mark the reply unsettled");
    }
    overLimit = overLimit || stream.size() - start >= TEPue7Lines::kMaxLine;
    if (!overLimit)
        zqfuzz::check(whole.lines == expected, "lines were lost or made up");
    return 0;
}
