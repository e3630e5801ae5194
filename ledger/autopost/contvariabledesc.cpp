/*
 * Writes and reads the record of one variable as bare fields in a fixed order, so SaveToStream and
 * LoadFromStream must change together. A version 1 record starts directly with VarName; from
 * version 2 on, a tag and the version number come first, and DefaultValue and Hidden come last.
 */
#include "ledger/autopost/contvariabledesc.h"

#include "core/util/stream_str.h"
#include "core/util/translation.h"
#include "ledger/autopost/contdesc_io.h"

using namespace zq::util;

namespace zq::autopost {

ContVariableDesc::ContVariableDesc() {
    // Inside a constructor the virtual call runs this class's Clear, even when a derived object is
    // being built.
    Clear();
}

void ContVariableDesc::Clear() {
    VarName.clear();
    VarLabel.clear();
    DataType = 0;
    Required = false;
    BaseDate.clear();
    LookupSource = 0;
    LookupForced = false;
    AkOtsinguKonto = -1;
    CheckExpression.clear();
    CheckFailedMess.clear();
    WarnExpression.clear();
    WarnMess.clear();
    DefaultValue.clear();
    Hidden = false;
}

void ContVariableDesc::SaveToStream(QIODevice& stream) const {
    // Keeps the version within 1 to kVariableVersion: a WriteVersion of 0 or -3 is written as
    // version 1, which drops DefaultValue and Hidden.
    const qint32 version =
        WriteVersion < 1 ? 1 : (WriteVersion > kVariableVersion ? kVariableVersion : WriteVersion);
    if (version >= 2) {
        WriteStrToStream(stream, versionTag());
        writeInt32ToStream(stream, version);
    }
    WriteStrToStream(stream, VarName);
    WriteStrToStream(stream, VarLabel);
    writeInt32ToStream(stream, DataType);
    writeFlag(stream, Required);
    WriteStrToStream(stream, BaseDate);
    writeInt32ToStream(stream, LookupSource);
    writeFlag(stream, LookupForced);
    writeInt32ToStream(stream, AkOtsinguKonto);
    WriteStrToStream(stream, CheckExpression);
    WriteStrToStream(stream, CheckFailedMess);
    WriteStrToStream(stream, WarnExpression);
    WriteStrToStream(stream, WarnMess);
    if (version >= 2) {
        WriteStrToStream(stream, DefaultValue);
        writeFlag(stream, Hidden);
    }
}

void ContVariableDesc::LoadFromStream(QIODevice& stream) {
    // VarName is filled here, because the first string of an untagged record is the name itself
    // and not the tag.
    ReadVersion = readRecordTag(stream, kVariableVersion, _("Muutuja"), VarName);
    const qint32 version = effectiveRecordVersion(ReadVersion);
    VarLabel = ReadStreamStr(stream);
    DataType = readInt32FromStream(stream);
    Required = readFlag(stream);
    BaseDate = ReadStreamStr(stream);
    LookupSource = readInt32FromStream(stream);
    LookupForced = readFlag(stream);
    AkOtsinguKonto = readInt32FromStream(stream);
    CheckExpression = ReadStreamStr(stream);
    CheckFailedMess = ReadStreamStr(stream);
    WarnExpression = ReadStreamStr(stream);
    WarnMess = ReadStreamStr(stream);
    if (version >= 2) {
        DefaultValue = ReadStreamStr(stream);
        Hidden = readFlag(stream);
    } else {
        // The object may still hold values from an earlier load, so fields the record lacks are
        // reset.
        DefaultValue.clear();
        Hidden = false;
    }
}

} // namespace zq::autopost
