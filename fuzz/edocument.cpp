// The reader of received e-documents (warehouse/edoc/edoksisend): the
// parsing stage that reads a document's XML text without the database.
//
// Input: the bytes of a document.
// Checks: only EZQError comes out (EXmlLoadError among them); a read
// document has a type the reader knows, a desorder carries nothing beyond
// its type, lines keep their order with a label each; an attachment never
// holds more than its stated size; the quoting of message texts gives the
// text back.

#include "core/util/error.h"
#include "fuzz/fuzz_support.h"
#include "warehouse/edoc/edoksisend.h"

using namespace zq::edoc;

namespace {

// The text inside the quotes with the doubled quotes undone.
QString unquoted(const QString& quoted) {
    QString inner = quoted.mid(1, quoted.size() - 2);
    inner.replace(QStringLiteral("''"), QStringLiteral("'"));
    return inner;
}

void checkQuoting(const QString& text) {
    const QString q = EDokQuoted(text);
    zqfuzz::check(q.startsWith(u'\'') && q.endsWith(u'\'') && q.size() >= 2, "a quoted text lost its quotes",
                  q);
    zqfuzz::check(unquoted(q) == text, "a quoted text does not read back", q);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    zqfuzz::Input input(data, size);
    const QByteArray bytes = input.rest();
    TEDokSisend s;
    try {
        s = ParseEDokSisend(bytes);
    } catch (const zq::util::EZQError&) {
        return 0;
    }
    zqfuzz::check(s.type != EDokTyyp::Unknown, "a document of no known type was read", s.typeText);
    zqfuzz::check(s.typeText == s.typeText.toLower(), "the type text is not lower-cased", s.typeText);
    zqfuzz::check(!s.kreedit || s.type == EDokTyyp::Invoice || s.type == EDokTyyp::Order,
                  "only invoices and orders are credit documents", s.typeText);
    if (s.type == EDokTyyp::Desorder)
        zqfuzz::check(s.read.empty() && s.viited.empty() && s.documentNum.isEmpty(),
                      "a desorder was read beyond its type");
    int previous = 0;
    for (const TEDokRida& r : s.read) {
        zqfuzz::check(r.position > previous, "lines are out of order", r.label);
        zqfuzz::check(!r.label.isEmpty(), "a line has no label");
        zqfuzz::check(s.type == EDokTyyp::Order || (r.parimEnneMin.isNull() && r.parimEnneMax.isNull()),
                      "best-before dates outside an order", r.label);
        previous = r.position;
        checkQuoting(r.description);
    }
    for (const TEDokManus& m : s.manused) {
        zqfuzz::check(m.declaredSize < 0 || m.bytes.size() <= m.declaredSize,
                      "an attachment holds more than its size says", m.fileName);
        zqfuzz::check(m.incomplete == (m.declaredSize > m.bytes.size()),
                      "an attachment's completeness is wrong", m.fileName);
    }
    checkQuoting(s.partner.name);
    TEDokPool empty;
    zqfuzz::check(!IsOmaTarnePool(empty, s.buyer), "a delivery party without codes counts as one of its own");
    return 0;
}
