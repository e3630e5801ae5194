// A company plug-in for the tests: it answers from fixed rules and counts
// the calls it gets in the test's own counters, whose address the test puts
// into ZQ_TEST_FIRLINK_COUNTERS (so they outlive the plug-in's unload).

#include "ledger/maindata/firlink_plugin.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>

#define ZQ_EXPORT extern "C" __attribute__((visibility("default")))

namespace {

struct Counters {
    std::int32_t startups = 0;
    std::int32_t cleanups = 0;
    std::int32_t finds = 0;
    std::int32_t lastKind = 0;
    std::int32_t cleanupContext = 0;
};

Counters& counters() {
    static Counters none;
    const char* address = std::getenv("ZQ_TEST_FIRLINK_COUNTERS");
    if (!address || !*address)
        return none;
    return *reinterpret_cast<Counters*>(std::strtoull(address, nullptr, 10));
}

} // namespace

ZQ_EXPORT std::int32_t Startup(std::int32_t* context1, std::int32_t* context2, std::int32_t flag) {
    ++counters().startups;
    *context1 = 4711;
    *context2 = flag;
    return 1;
}

ZQ_EXPORT void Cleanup(std::int32_t* context1, std::int32_t*) {
    ++counters().cleanups;
    counters().cleanupContext = *context1;
}

// Kinds 1 and 2 are known; kind 2 wants the stored mapping.
ZQ_EXPORT std::int32_t KontrolliAruTyyp(std::int32_t kind, std::int32_t* callerValue, std::int32_t* result,
                                        std::int32_t context1, std::int32_t) {
    if (callerValue)
        *callerValue = context1;
    *result = kind == 2 ? 1 : 0;
    return kind == 1 || kind == 2 ? 0x101 : 0x100; // only the lowest byte counts
}

#ifndef ZQ_TEST_FIRLINK_NO_FIND
namespace {

void putSlot(char16_t* record, int slotLength, int slot, const std::u16string& text) {
    char16_t* begin = record + slot * slotLength;
    const size_t n = std::min<size_t>(text.size(), size_t(slotLength));
    std::memcpy(begin, text.data(), n * sizeof(char16_t));
    if (n < size_t(slotLength))
        begin[n] = u'\0';
}

std::u16string Number(std::int32_t n) {
    std::u16string s;
    for (char c : std::to_string(n))
        s += char16_t(c);
    return s;
}

} // namespace

// Sub-account numbers above 0 are partners "P<number>" named after the
// sub-account; the import code "PIKK" gives a code of exactly 50 characters.
ZQ_EXPORT std::int32_t FindFirData(const char16_t* importCode, std::int32_t allkontoNr,
                                   const char16_t* allkontoNimi, char16_t* record, std::int32_t slotLength,
                                   std::int32_t, std::int32_t lastKind, std::int32_t context1, std::int32_t) {
    ++counters().finds;
    counters().lastKind = lastKind;
    if (allkontoNr <= 0 || context1 != 4711)
        return 0x100;
    const std::u16string code(importCode);
    putSlot(record, slotLength, 0, code == u"PIKK" ? std::u16string(50, u'K') : u"P" + Number(allkontoNr));
    putSlot(record, slotLength, 1, std::u16string(allkontoNimi) + u" AS");
    putSlot(record, slotLength, 2, u"Pikk 1, Tallinn");
    putSlot(record, slotLength, 10, u"Mari 5550101, Jüri 5550102");
    return 1;
}
#endif
