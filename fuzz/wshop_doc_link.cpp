// Stored web links of an item's documents (ITEM_INFO_FILES.FILE_NAME of a
// "veebilink" row) before they go to the desktop (ledger/ladumaindata):
// whatever a row holds, only a web page is ever opened.
//
// Input: the stored link as UTF-8.
// Checks: an openable link parses as an http or https URL with a host,
// names no local file, share or other protocol, and the decision is stable
// for the same text with blanks around it.

#include "fuzz/fuzz_support.h"
#include "ledger/ladumaindata/ladumaindata.h"

#include <QUrl>

using zq::ledger::TdmLaduMainData;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QString stored = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    const bool openable = TdmLaduMainData::IsOpenableWebLink(stored);
    if (openable) {
        const QUrl url(stored.trimmed(), QUrl::StrictMode);
        const QString scheme = url.scheme().toLower();
        zqfuzz::check(scheme == QLatin1String("http") || scheme == QLatin1String("https"),
                      "a link of another protocol is opened", stored);
        zqfuzz::check(!url.host().isEmpty() && !url.isLocalFile(), "a link without a web host is opened",
                      stored);
    }
    zqfuzz::check(TdmLaduMainData::IsOpenableWebLink(QStringLiteral(" ") + stored + QStringLiteral(" ")) ==
                      openable,
                  "blanks around the link change the decision", stored);
    return 0;
}
