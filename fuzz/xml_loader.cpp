// The XML loader (core/util/xml_loader): service replies and documents from
// outside, read into a tree.
//
// Input: the bytes of a document.
// Checks: only EXmlLoadError comes out; a document that loads has a root
// element and no DTD; walking every element and its text ends.

#include "core/util/xml_loader.h"
#include "fuzz/fuzz_support.h"

#include <libxml/tree.h>

#include <vector>

using namespace zq::util;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    zqfuzz::Input input(data, size);
    const QByteArray bytes = input.rest();
    XmlDocument doc;
    try {
        doc = loadXmlDocument(bytes);
    } catch (const EXmlLoadError&) {
        return 0;
    }
    const XmlElement root = doc.root();
    zqfuzz::check(!root.isNull(), "a loaded document has no root element",
                  QString::fromUtf8(bytes.left(200)));
    zqfuzz::check(doc.nativeDocument()->intSubset == nullptr && doc.nativeDocument()->extSubset == nullptr,
                  "a loaded document carries a DTD", QString::fromUtf8(bytes.left(200)));
    std::vector<XmlElement> pending{root};
    while (!pending.empty()) {
        const XmlElement e = pending.back();
        pending.pop_back();
        (void)e.localName();
        (void)e.namespaceUri();
        (void)e.text();
        (void)e.attribute(QStringLiteral("id"));
        (void)e.firstChildElement(QStringLiteral("place"));
        for (const XmlElement& child : e.childElements())
            pending.push_back(child);
    }
    return 0;
}
