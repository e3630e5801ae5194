// The scripts' checksum cache (core/db/schema): a small text file in the
// user's template cache folder that any earlier run, an older program or a
// hand may have left.
//
// Input: the file's bytes.
// Checks: every entry read has a checksum of 40 hex digits and a path
// without a line end; the entries written back as the cache writes them
// read back the same.

#include "core/db/schema.h"
#include "fuzz/fuzz_support.h"

using namespace zq::db;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const std::vector<ScriptChecksumEntry> entries = parseScriptChecksumCache(bytes);
    QByteArray written;
    for (const ScriptChecksumEntry& e : entries) {
        zqfuzz::check(e.checksum.size() == 40, "an entry's checksum is not of 40 digits", e.checksum);
        zqfuzz::check(!e.path.contains(u'\n'), "an entry's path holds a line end", e.path);
        written += scriptChecksumCacheLine(e);
    }
    zqfuzz::check(parseScriptChecksumCache(written) == entries, "the entries written back read differently",
                  QString::fromUtf8(written));
    return 0;
}
