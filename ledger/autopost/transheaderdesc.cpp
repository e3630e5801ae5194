/*
 * Empties an entry header description and moves it to and from a stream as a bare run of texts and
 * 32-bit integers. Nothing in the stream names a field, so SaveToStream and LoadFromStream must
 * keep the same fields, types and order. A mismatch makes every later field read the wrong bytes.
 */
#include "ledger/autopost/transheaderdesc.h"

#include "core/util/stream_str.h"

using namespace zq::util;

namespace zq::autopost {

void TransHeaderDesc::Clear() {
    KandeKuupVar.clear();
    DokKuupVar.clear();
    MakseKuupVar.clear();
    KandeSelgitus.clear();
    ProjektVar.clear();
    ProjektiKasutus = 0;
    DefProjekt.clear();
    ValVar.clear();
    ValKasutus = 0;
    DefVal.clear();
    DokTegNrVar.clear();
    DokTegNimiVar.clear();
    PartNimiVar.clear();
    PartNimiKasutus = 0;
    TehingIdVar.clear();
}

void TransHeaderDesc::SaveToStream(QIODevice& stream) const {
    WriteStrToStream(stream, KandeKuupVar);
    WriteStrToStream(stream, DokKuupVar);
    WriteStrToStream(stream, MakseKuupVar);
    WriteStrToStream(stream, KandeSelgitus);
    WriteStrToStream(stream, ProjektVar);
    writeInt32ToStream(stream, ProjektiKasutus);
    WriteStrToStream(stream, DefProjekt);
    WriteStrToStream(stream, ValVar);
    writeInt32ToStream(stream, ValKasutus);
    WriteStrToStream(stream, DefVal);
    WriteStrToStream(stream, DokTegNrVar);
    WriteStrToStream(stream, DokTegNimiVar);
    WriteStrToStream(stream, PartNimiVar);
    writeInt32ToStream(stream, PartNimiKasutus);
    // A new field belongs at the end behind a version test like this one, so that older layouts
    // stay readable.
    if (WriteVersion >= 3)
        WriteStrToStream(stream, TehingIdVar);
}

void TransHeaderDesc::LoadFromStream(QIODevice& stream) {
    KandeKuupVar = ReadStreamStr(stream);
    DokKuupVar = ReadStreamStr(stream);
    MakseKuupVar = ReadStreamStr(stream);
    KandeSelgitus = ReadStreamStr(stream);
    ProjektVar = ReadStreamStr(stream);
    ProjektiKasutus = readInt32FromStream(stream);
    DefProjekt = ReadStreamStr(stream);
    ValVar = ReadStreamStr(stream);
    ValKasutus = readInt32FromStream(stream);
    DefVal = ReadStreamStr(stream);
    DokTegNrVar = ReadStreamStr(stream);
    DokTegNimiVar = ReadStreamStr(stream);
    PartNimiVar = ReadStreamStr(stream);
    PartNimiKasutus = readInt32FromStream(stream);
    // With ReadVersion 2 the record ends at PartNimiKasutus; reading on would consume data that
    // belongs to whatever follows it.
    if (ReadVersion >= 3)
        TehingIdVar = ReadStreamStr(stream);
}

} // namespace zq::autopost
