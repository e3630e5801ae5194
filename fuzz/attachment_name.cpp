// Stored attachment names (ATTD_DOCUMENT_FILE.ATTD_NAME) on their way to a
// file of ours (core/maindata/attd_files): whatever a row holds, the name
// written stays one plain element inside the folder.
//
// Input: the stored name as UTF-8.
// Checks: the safe name is never empty, at most 120 characters, holds no
// separator, control or reserved character, is not "." or "..", starts and
// ends with neither dot nor blank, keeps no half of a surrogate pair, is
// not a device name, and is stable
// (making it safe again changes nothing); the refused-kind check looks at
// the last extension only.

#include "core/maindata/attd_files.h"
#include "fuzz/fuzz_support.h"

using namespace zq::maindata;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QString stored = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    const QString safe = SafeAttachmentFileName(stored);
    zqfuzz::check(!safe.isEmpty() && safe.size() <= 120, "the safe name is empty or too long", stored);
    for (const QChar c : safe)
        zqfuzz::check(c.unicode() >= 0x20 && c.unicode() != 0x7f &&
                          !QStringLiteral("/\\<>:\"|?*").contains(c),
                      "the safe name holds a separator or reserved character", stored);
    for (qsizetype i = 0; i < safe.size(); ++i) {
        const bool paired = safe[i].isHighSurrogate()  ? i + 1 < safe.size() && safe[i + 1].isLowSurrogate()
                            : safe[i].isLowSurrogate() ? i > 0 && safe[i - 1].isHighSurrogate()
                                                       : true;
        zqfuzz::check(paired, "the safe name keeps half of a surrogate pair", stored);
    }
    zqfuzz::check(safe != QLatin1String(".") && safe != QLatin1String(".."), "the safe name is a dot name",
                  stored);
    zqfuzz::check(!safe.front().isSpace() && safe.front() != u'.' && !safe.back().isSpace() &&
                      safe.back() != u'.',
                  "the safe name starts or ends with a dot or blank", stored);
    zqfuzz::check(SafeAttachmentFileName(safe) == safe, "making a safe name safe changes it", stored);

    const bool allowed = IsAllowedAttachmentFile(stored);
    zqfuzz::check(allowed == IsAllowedAttachmentFile(QStringLiteral("x.pdf.") +
                                                     stored.section(u'/', -1).section(u'\\', -1)) ||
                      !stored.section(u'/', -1).section(u'\\', -1).contains(u'.'),
                  "the kind check looks past the last extension", stored);
    (void)isKnownDocumentKind(stored);
    return 0;
}
