// Stored names of an item's web-shop document files (ITEM_INFO_FILES.
// FILE_NAME) on their way to a path in the company's documents folder
// (ledger/ladumaindata): whatever a row holds, the path stays inside.
//
// Input: the stored name as UTF-8.
// Checks: the part inside the folder is never empty, is relative (no root,
// no drive), uses "/" only, has no empty, "." or ".." element, and is
// stable (taking it again changes nothing).

#include "fuzz/fuzz_support.h"
#include "ledger/ladumaindata/ladumaindata.h"

using zq::ledger::TdmLaduMainData;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QString stored = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    const QString inside = TdmLaduMainData::ArtWShopDocInsideName(stored);
    zqfuzz::check(!inside.isEmpty(), "the name inside the folder is empty", stored);
    zqfuzz::check(!inside.startsWith(u'/') && !inside.contains(u'\\') && !inside.contains(u':'),
                  "the name inside the folder is a root, a drive or has a backslash", stored);
    for (const QString& part : inside.split(u'/')) {
        const QString t = part.trimmed();
        zqfuzz::check(!t.isEmpty() && t != QLatin1String(".") && t != QLatin1String(".."),
                      "the name inside the folder has an empty or dot element", stored);
    }
    zqfuzz::check(TdmLaduMainData::ArtWShopDocInsideName(inside) == inside,
                  "taking the inside name again changes it", stored);
    return 0;
}
