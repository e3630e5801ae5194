// Screen-form description streams (ui/framework/formdesc*): the bytes of the
// VORM_SISU column and of ".eff" files.
//
// Input: one byte choosing the description class, then the stream.
// Checks: a failed load leaves the description as it was; a loaded one saves
// a stream that loads and saves to the same bytes again.

#include "ui/framework/formdesc.h"
#include "core/util/error.h"
#include "fuzz/fuzz_support.h"
#include "ui/framework/formdesc_ldok.h"

#include <QBuffer>
#include <QDate>

#include <memory>

using namespace zq::util;
using namespace zq::ui;

namespace {

std::unique_ptr<TDocFormDesc> makeDescription(uint8_t kind) {
    switch (kind % 4) {
    case 0:
        return std::make_unique<TDocFormDesc>();
    case 1:
        return std::make_unique<TDocFormDescGrids>();
    case 2: {
        auto desc = std::make_unique<RDokForm>();
        RDokForm::FillDefaults(*desc);
        return desc;
    }
    default: {
        auto desc = std::make_unique<LDokForm>();
        LDokForm::FillDefaultLayout(*desc, 1);
        return desc;
    }
    }
}

QByteArray saved(TDocFormDesc& desc) {
    QByteArray bytes;
    QBuffer out(&bytes);
    out.open(QIODevice::WriteOnly);
    desc.SaveToStream(out);
    return bytes;
}

void load(TDocFormDesc& desc, QByteArray bytes) {
    QBuffer in(&bytes);
    in.open(QIODevice::ReadOnly);
    desc.LoadFromStream(in);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    zqfuzz::Input input(data, size);
    const uint8_t kind = input.takeByte();
    const QByteArray stream = input.rest();

    // Saving stamps today's date: streams saved on two days differ.
    const QDate day = QDate::currentDate();
    std::unique_ptr<TDocFormDesc> desc = makeDescription(kind);
    const QByteArray before = saved(*desc);
    try {
        load(*desc, stream);
    } catch (const EFormDescNewerFormat&) {
        return 0; // takes over caption, name and version by design
    } catch (const EZQError&) {
        const QByteArray after = saved(*desc);
        zqfuzz::check(after == before || QDate::currentDate() != day,
                      "a failed load changed the description");
        return 0;
    }

    const QByteArray first = saved(*desc);
    std::unique_ptr<TDocFormDesc> again = makeDescription(kind);
    try {
        load(*again, first);
    } catch (const EZQError& e) {
        zqfuzz::fail("a saved description does not load", e.message());
    }
    const QByteArray second = saved(*again);
    zqfuzz::check(second == first || QDate::currentDate() != day,
                  "a saved description does not save to the same bytes");
    return 0;
}
