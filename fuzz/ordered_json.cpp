// The order-keeping JSON view of the register clients
// (registers/ordered_json): replies of the gazetteer and the business
// register, read by member position.
//
// Input: the bytes of a reply.
// Checks: a text Qt refuses gives nothing, one it takes gives a value; every
// object has as many distinct member names as Qt's object has keys, each
// array as many elements as Qt's array, and strings are Qt's strings, with
// the byte-order mark at the start that Qt's text of an unescaped string
// leaves out.

#include "registers/ordered_json.h"
#include "fuzz/fuzz_support.h"

#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

using namespace zq::registers;

namespace {

void compare(const OrderedJson& mine, const QJsonValue& qt, int depth) {
    if (depth > 200)
        return;
    if (qt.isObject()) {
        zqfuzz::check(mine.isObject(), "an object read as something else");
        QHash<QString, int> names;
        for (const auto& member : mine.members)
            ++names[member.first];
        zqfuzz::check(names.size() == qt.toObject().size(), "member names differ from Qt's");
        // Of a name given twice Qt keeps one value; only single names compare.
        for (const auto& [name, value] : mine.members)
            if (names.value(name) == 1)
                compare(value, qt.toObject().value(name), depth + 1);
    } else if (qt.isArray()) {
        zqfuzz::check(mine.isArray(), "an array read as something else");
        const QJsonArray a = qt.toArray();
        zqfuzz::check(mine.elements.size() == a.size(), "array length differs from Qt's");
        for (qsizetype i = 0; i < a.size(); ++i)
            compare(mine.elements[i], a.at(i), depth + 1);
    } else if (qt.isString()) {
        // Qt keeps a string without escapes as its UTF-8 bytes and drops a
        // byte-order mark at their start when it gives the text; the mark is
        // still part of the string (a name with it is another name).
        const QString text = qt.toString();
        zqfuzz::check(mine.kind == OrderedJson::Kind::String &&
                          (mine.text() == text || mine.text() == QChar(0xFEFF) + text),
                      "a string differs from Qt's", mine.text());
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    zqfuzz::Input input(data, size);
    const QByteArray bytes = input.rest();
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(bytes, &error);
    const std::optional<OrderedJson> mine = parseOrderedJson(bytes);
    zqfuzz::check(mine.has_value() == (error.error == QJsonParseError::NoError), "accepts what Qt does not");
    if (!mine)
        return 0;
    if (doc.isObject())
        compare(*mine, doc.object(), 0);
    else if (doc.isArray())
        compare(*mine, doc.array(), 0);
    return 0;
}
