// Statement-description streams (finance/statements/aruanne*): the bytes of
// ".zqa" files and of the ARU_BIN column of ARU_TIITEL and its history in
// the central and company databases.
//
// Input: the stream itself.
// Checks: only the two description errors leave the reader; a foreign
// stream changes nothing but the version once the opening was read; a
// damaged one leaves the name and title "Viga" and no lines; a read
// description writes a stream that reads back and writes again to the same
// bytes; the dependency search and renumbering run on what was read.

#include "finance/statements/aruanne.h"
#include "finance/statements/aruanne_io.h"
#include "fuzz/fuzz_support.h"

#include <QBuffer>
#include <QtEndian>

#include <algorithm>
#include <limits>
#include <memory>

using namespace zq::statements;

namespace {

// A description that a refused load must leave as it was.
std::unique_ptr<TAruanne> filled() {
    auto aru = std::make_unique<TAruanne>();
    aru->AruNimi = QStringLiteral("Enne");
    aru->AruTiitel = QStringLiteral("Enne tiitel");
    aru->Versioon = 5;
    auto* line = static_cast<TAruMasterRida*>(aru->NewRida());
    line->ReaNr = 3;
    line->Sum[0] = QStringLiteral("R3:Sum2");
    aru->Insert(line);
    return aru;
}

QByteArray saved(TAruanne& aru) {
    QByteArray bytes;
    QBuffer out(&bytes);
    out.open(QIODevice::WriteOnly);
    aru.SaveToStream(out);
    return bytes;
}

void load(TAruanne& aru, QByteArray bytes) {
    QBuffer in(&bytes);
    in.open(QIODevice::ReadOnly);
    aru.LoadFromStream(in);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray stream(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    std::unique_ptr<TAruanne> aru = filled();
    const QByteArray before = saved(*aru);
    try {
        load(*aru, stream);
    } catch (const EAruFormat&) {
        const qint32 version = stream.size() < kAruOpeningBytes
                                   ? 5
                                   : qFromLittleEndian<qint32>(stream.constData() + kAruMagicBytes);
        zqfuzz::check(saved(*aru) == before && aru->Versioon == version,
                      "a foreign stream changed more than the version");
        return 0;
    } catch (const EAruDamaged& e) {
        zqfuzz::check(aru->AruNimi == QStringLiteral("Viga") && aru->AruTiitel == QStringLiteral("Viga") &&
                          aru->Count() == 0,
                      "a damaged stream left content behind");
        zqfuzz::check(e.message().startsWith(QStringLiteral("Aruandekirjeldus")),
                      "a damage message does not name the description", e.message());
        return 0;
    }

    // The first write may normalise (a flag byte becomes 0 or 1, a day count
    // that is no date becomes 0, a Windows-1257 text becomes UTF-8), so the
    // second generation is compared with the first.
    const QByteArray first = saved(*aru);
    TAruanne again;
    load(again, first);
    zqfuzz::check(again.GetVersion() == kAruVersion, "a written description is not of the newest version");
    zqfuzz::check(again.Count() == aru->Count(), "lines were lost on the way");
    zqfuzz::check(saved(again) == first, "a written description rewrites to other bytes");

    for (int i = 0; i < std::min(again.Count(), 3); ++i) {
        TAruMasterRida* line = again.lineAt(i);
        QStringList dependants;
        const bool none = again.ListDependentLines(line, &dependants);
        zqfuzz::check(none == dependants.isEmpty(), "the dependants answer and list disagree");
        // A stored number may be the largest there is: move it down then.
        const qint32 moved =
            line->ReaNr < std::numeric_limits<qint32>::max() ? line->ReaNr + 1 : line->ReaNr - 1;
        again.RenumberRowRefs(line->ReaNr, moved);
    }
    return 0;
}
