/*
 * Reads, writes and empties one versioned template record. Two tables of member pointers hold the
 * stream order, and clearing, saving and loading walk the same tables, so the order is kept in one
 * place; ViiteOtsing, the one number among the fields, is handled by hand between them. Moving a
 * table entry changes the record format, so a new text belongs at the end with a new version.
 */
#include "ledger/autopost/trowdesc.h"

#include "core/util/stream_str.h"
#include "core/util/translation.h"
#include "ledger/autopost/contdesc_io.h"

#include <array>

using namespace zq::util;

namespace zq::autopost {

namespace {

struct TextField {
    QString TRowDesc::*member;
    // The text is in the stream when the record's version is at least this.
    qint32 version;
};

// The ten texts before ViiteOtsing, all of the first version.
const std::array<QString TRowDesc::*, 10> kLeadTexts = {
    &TRowDesc::UseCond,    &TRowDesc::RepeatCond, &TRowDesc::ReaNimi, &TRowDesc::ReaString,
    &TRowDesc::Konto,      &TRowDesc::Allkonto,   &TRowDesc::ValVar,  &TRowDesc::LepingVar,
    &TRowDesc::ProjektVar, &TRowDesc::ViideVar,
};

// The texts after ViiteOtsing, in stream order, with the record version that
// brought each.
const std::array<TextField, 27> kTrailTexts = {{
    {&TRowDesc::DSumma, 1},
    {&TRowDesc::KSumma, 1},
    {&TRowDesc::RVKlass, 2},
    {&TRowDesc::KMMaar, 3},
    {&TRowDesc::Riik, 3},
    {&TRowDesc::RRmtpAllikas, 3},
    {&TRowDesc::RRmtpRvKood, 3},
    {&TRowDesc::RRmtpTegAla, 3},
    {&TRowDesc::RRmtpTehPart, 3},
    {&TRowDesc::PVKlass, 4},
    {&TRowDesc::OmaKapitaliKlass, 5},
    {&TRowDesc::ObjKlass, 5},
    {&TRowDesc::FirTegevusAla, 5},
    {&TRowDesc::FirEMTAK, 5},
    {&TRowDesc::MyygiMaksuLiik, 6},
    {&TRowDesc::TehingId, 7},
    {&TRowDesc::ObjKlass2, 8},
    {&TRowDesc::ObjKlass3, 8},
    {&TRowDesc::DimFunction, 8},
    {&TRowDesc::CN8, 8},
    {&TRowDesc::ArtId, 8},
    {&TRowDesc::IStatTehLiik, 8},
    {&TRowDesc::KARVL2020AP, 8},
    {&TRowDesc::TEENOV2020AP, 8},
    {&TRowDesc::DKogus, 8},
    {&TRowDesc::KKogus, 8},
    {&TRowDesc::OmaRiik, 9},
}};

} // namespace

TRowDesc::TRowDesc() {
    Clear();
}

void TRowDesc::Clear() {
    for (QString TRowDesc::*field : kLeadTexts)
        (this->*field).clear();
    ViiteOtsing = static_cast<qint32>(TViiteOtsing::None);
    for (const TextField& field : kTrailTexts)
        (this->*field.member).clear();
}

void TRowDesc::SaveToStream(QIODevice& stream) const {
    // Clamped to 1..kRowVersion: a WriteVersion of 0 is written as version 1, one above
    // kRowVersion as kRowVersion.
    const qint32 version = WriteVersion < 1 ? 1 : (WriteVersion > kRowVersion ? kRowVersion : WriteVersion);
    if (version >= 2) {
        WriteStrToStream(stream, versionTag());
        writeInt32ToStream(stream, version);
    }
    for (QString TRowDesc::*field : kLeadTexts)
        WriteStrToStream(stream, this->*field);
    writeInt32ToStream(stream, ViiteOtsing);
    // A WriteVersion of 8 leaves out just OmaRiik, while version 1 stops after DSumma and KSumma.
    for (const TextField& field : kTrailTexts)
        if (field.version <= version)
            WriteStrToStream(stream, this->*field.member);
}

void TRowDesc::LoadFromStream(QIODevice& stream) {
    // UseCond is handed over here because the untagged format has it where later ones have the
    // tag; the loop below therefore starts at 1.
    ReadVersion = readRecordTag(stream, kRowVersion, _("Rea"), UseCond);
    const qint32 version = effectiveRecordVersion(ReadVersion);
    for (size_t i = 1; i < kLeadTexts.size(); ++i)
        this->*kLeadTexts[i] = ReadStreamStr(stream);
    ViiteOtsing = readInt32FromStream(stream);
    for (const TextField& field : kTrailTexts) {
        // A version 4 record fills the texts up to PVKlass and empties the rest, so an object
        // loaded twice keeps nothing of the first record.
        if (field.version <= version)
            this->*field.member = ReadStreamStr(stream);
        else
            (this->*field.member).clear();
    }
}

} // namespace zq::autopost
