// Replies of the funded-pension register read into its record
// (LoeKogumPensVastus, registers/persons/kogumpens).
//
// Input: the bytes of a reply.
// Checks: only EZQError comes out (the loader's errors and unreadable
// dates); a usable answer has no error text, an answer that is not usable
// has one; only a joined person has a start date, and an end only with a
// start; the text of the record is never empty.

#include "core/util/error.h"
#include "fuzz/fuzz_support.h"
#include "registers/persons/kogumpens.h"

using namespace zq::persons;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    zqfuzz::Input input(data, size);
    const QByteArray bytes = input.rest();
    TIKPInfo info;
    info.IsikuKood = QStringLiteral("38002290005");
    try {
        LoeKogumPensVastus(bytes, info);
    } catch (const zq::util::EZQError&) {
        return 0;
    }
    const QString shown = QString::fromUtf8(bytes.left(200));
    zqfuzz::check(info.Kehtiv == info.Viga.isEmpty(), "validity and error text disagree", shown);
    zqfuzz::check(info.Liitunud || !info.AlgusKuup.isValid(), "a start date without joining", shown);
    zqfuzz::check(!info.Liitunud || info.AlgusKuup.isValid(), "joined without a start date", shown);
    zqfuzz::check(!info.OnLopp || (info.Liitunud && info.LoppKuup.isValid()), "an end without a start",
                  shown);
    zqfuzz::check(!KogumPensInfoTekst(info).isEmpty(), "an empty text", shown);
    return 0;
}
