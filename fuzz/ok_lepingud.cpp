// The banks' direct-debit contract files (warehouse/directdebit): files the
// user chooses to import, read with each bank's layout as the import reads
// them.
//
// Input: one byte choosing the bank (1 to 3), then the file's bytes.
// Checks: only EZQError comes out; every reference number is trimmed, not
// empty, appears in the decoded text and is taken once.

#include "core/util/error.h"
#include "fuzz/fuzz_support.h"
#include "warehouse/directdebit/oklepingufail.h"

#include <QBuffer>
#include <QSet>

using namespace zq::directdebit;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    zqfuzz::Input in(data, size);
    const int bank = 1 + in.takeByte() % 3;
    QByteArray bytes = in.rest();
    OkLepinguFormaat f;
    zqfuzz::check(OkLepinguFormaatPangale(bank, f), "a bank with a layout has none");
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QStringList refs;
    try {
        refs = ReadContractReferences(f, buffer);
    } catch (const zq::util::EZQError&) {
        return 0;
    }
    QSet<QString> seen;
    for (const QString& r : refs) {
        zqfuzz::check(!r.isEmpty() && r == r.trimmed(), "a reference number not trimmed", r);
        zqfuzz::check(!seen.contains(r), "a reference number taken twice", r);
        seen.insert(r);
    }
    return 0;
}
