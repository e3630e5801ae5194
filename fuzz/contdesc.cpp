// Posting-description streams (ledger/autopost/contdesc*): the bytes of the
// KONT_SISU column of KONTEERINGUD in the central and company databases, of
// its history and of ".zqc" files.
//
// Input: the stream itself.
// Checks: only the description errors leave the reader; a foreign or newer
// format changes nothing (the newer one only LoadedVersion); a read
// description writes a stream that reads back to the same content and
// writes again to the same size.

#include "ledger/autopost/contdesc.h"
#include "core/util/error.h"
#include "fuzz/fuzz_support.h"
#include "ledger/autopost/contdesc_io.h"

#include <QBuffer>

#include <memory>

using namespace zq::autopost;

namespace {

// A description that a failed load must leave as it was.
std::unique_ptr<ContDesc> filled() {
    auto desc = std::make_unique<ContDesc>();
    desc->Name = QStringLiteral("Enne");
    desc->Created = QDateTime(QDate(2020, 2, 2), QTime(2, 2));
    ContVarGroup& group = *desc->Groups.Get(desc->NewGroup());
    group.NewVariable();
    group.NewRow(-1);
    desc->Header.TehingIdVar = QStringLiteral("T");
    return desc;
}

QByteArray saved(ContDesc& desc) {
    QByteArray bytes;
    QBuffer out(&bytes);
    out.open(QIODevice::WriteOnly);
    desc.SaveToStream(out);
    return bytes;
}

void load(ContDesc& desc, QByteArray bytes) {
    QBuffer in(&bytes);
    in.open(QIODevice::ReadOnly);
    desc.LoadFromStream(in);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray stream(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const std::unique_ptr<ContDesc> before = filled();
    std::unique_ptr<ContDesc> desc = filled();
    try {
        load(*desc, stream);
    } catch (const EContDescWrongFormat&) {
        zqfuzz::check(desc->sameContent(*before) && desc->LoadedVersion == before->LoadedVersion,
                      "a foreign stream changed the description");
        return 0;
    } catch (const EContDescNewerFormat& e) {
        zqfuzz::check(desc->sameContent(*before) && desc->LoadedVersion == e.version(),
                      "a newer stream changed more than the loaded version");
        return 0;
    } catch (const EContDescDamaged& e) {
        zqfuzz::check(e.message().startsWith(QStringLiteral("Konteeringukirjeldus")),
                      "a damage message does not name the description", e.message());
        return 0;
    }

    // What was read writes and reads back. The first write may normalise
    // (an invalid stored time becomes 30.12.1899), so compare the second
    // generation with the first.
    const QByteArray first = saved(*desc);
    ContDesc again;
    load(again, first);
    const QByteArray second = saved(again);
    ContDesc third;
    load(third, second);
    zqfuzz::check(third.sameContent(again), "a written description reads back different");
    zqfuzz::check(first.size() == second.size(), "a description rewrites to a different size");
    zqfuzz::check(again.Groups.Count() == desc->Groups.Count(), "groups were lost on the way");
    return 0;
}
