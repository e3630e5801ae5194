// The JSON helpers (core/util/json): answers of the web services and stored
// JSON settings, read into a TEJsonWrapper tree.
//
// Input: one mode byte, then UTF-8 text: a document to parse (whole or as
// lines), or a text to quote.
// Checks: only EZQError comes out; every member is found again by its quoted
// name; a quoted text parses back to the same text.

#include "core/util/json.h"
#include "core/util/error.h"
#include "fuzz/fuzz_support.h"

#include <vector>

using namespace zq::util;

namespace {

void visit(const TEJsonNode& node) {
    (void)JsonNodeToText(node);
    try {
        (void)JsonNodeAsInt(node);
    } catch (const EZQError&) {
    }
    try {
        (void)JsonNodeAsBool(node);
    } catch (const EZQError&) {
    }
}

void walk(const TEJsonNode* top) {
    std::vector<const TEJsonNode*> pending{top};
    while (!pending.empty()) {
        const TEJsonNode* node = pending.back();
        pending.pop_back();
        visit(*node);
        for (const TEJsonNode* child = node->FirstChild; child; child = child->NextSibling) {
            pending.push_back(child);
            if (node->Kind != TEJsonKind::Object)
                continue;
            const QString path = JsonQuoteString(child->Name);
            const TEJsonNode* found = TEJsonWrapper::FindPath(node, path);
            zqfuzz::check(found && found->Name.compare(child->Name, Qt::CaseInsensitive) == 0,
                          "a member is not found by its quoted name", child->Name);
            try {
                (void)TEJsonWrapper::GetStrDef(node, path, {});
                (void)TEJsonWrapper::GetIntDef(node, path, 0);
                (void)TEJsonWrapper::GetBoolDef(node, path, false);
            } catch (const EZQError&) {
            }
        }
    }
}

void quoteRoundTrip(const QString& text) {
    TEJsonWrapper json;
    const QString doc = u'{' + JsonStringPair(QString(), QStringLiteral("a"), text, false) + u'}';
    try {
        json.ParseText(doc);
    } catch (const EZQError& e) {
        zqfuzz::fail("a quoted text does not parse", doc + u'\n' + e.message());
    }
    zqfuzz::check(json.GetStr(QStringLiteral("a")) == text, "a quoted text does not parse back", doc);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    zqfuzz::Input input(data, size);
    const uint8_t mode = input.takeByte() % 3;
    const QString text = QString::fromUtf8(input.rest());
    if (mode == 2) {
        quoteRoundTrip(text);
        return 0;
    }
    TEJsonWrapper json;
    try {
        if (mode == 0)
            json.ParseText(text);
        else
            json.ParseStrings(text.split(u'\n'));
    } catch (const EZQError&) {
        zqfuzz::check(json.Top() == nullptr, "a failed parse left a tree");
        return 0;
    }
    zqfuzz::check(json.Top() != nullptr, "a parsed document has no top node");
    walk(json.Top());
    // Dotted paths taken from the text itself.
    for (const QString& path : text.split(u' ', Qt::SkipEmptyParts).mid(0, 8)) {
        try {
            (void)json.GetStrDef(path, {});
        } catch (const EZQError&) {
        }
    }
    return 0;
}
