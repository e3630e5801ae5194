// Designable-report description streams (warehouse/reports/aruanne*): the
// ARU_BIN column of L_ARU in the central and company databases and ".laf"
// files, read as a warehouse and as a cash-register description.
//
// Input: the stream itself.
// Checks: only EZQError leaves the reader; a read description writes a
// stream that reads back and writes again to the same bytes, with the same
// group count; the statement of every group either builds or refuses with
// EZQError (a stored group kind outside its table).

#include "core/util/error.h"
#include "fuzz/fuzz_support.h"
#include "warehouse/reports/aruanne.h"

#include <QBuffer>

#include <memory>

using namespace zq::reports;

namespace {

template <typename A> QByteArray saved(A& aru) {
    QByteArray bytes;
    QBuffer out(&bytes);
    out.open(QIODevice::WriteOnly);
    aru.WriteToStream(out, QDate(2026, 1, 1));
    return bytes;
}

template <typename A> bool load(A& aru, QByteArray bytes) {
    QBuffer in(&bytes);
    in.open(QIODevice::ReadOnly);
    try {
        aru.ReadFromStream(in);
    } catch (const zq::util::EZQError&) {
        return false;
    }
    return true;
}

template <typename A> void exercise(const QByteArray& stream) {
    auto aru = std::make_unique<A>();
    if (!load(*aru, stream))
        return;
    // The first write may normalise (flags to 0 or 1, Windows-1257 texts to
    // UTF-8, a legacy layout to version 3): the second generation must equal
    // the first.
    const QByteArray first = saved(*aru);
    auto again = std::make_unique<A>();
    zqfuzz::check(load(*again, first), "a written description does not read back");
    zqfuzz::check(again->GroupCount() == aru->GroupCount(), "groups were lost on the way");
    zqfuzz::check(saved(*again) == first, "a written description rewrites to other bytes");
    again->CollectFormulaNames();
    for (int i = 0; i < again->GroupCount() && i < 10; ++i) {
        QStringList sql;
        try {
            again->BuildGroupSQL(i, sql, QStringLiteral("01.01.2021"), QStringLiteral("31.12.2021"), nullptr,
                                 again->FirstStoreLevel(i));
        } catch (const zq::util::EZQError&) {
            continue;
        }
        zqfuzz::check(sql.isEmpty() || sql.first().startsWith(QStringLiteral("SELECT ")),
                      "a statement does not start with SELECT");
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray stream(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    exercise<LaoAruanne>(stream);
    exercise<KassaAruanne>(stream);
    return 0;
}
