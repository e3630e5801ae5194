/*
 * Holds one sum column and moves it to and from the description stream. Read must take the fields
 * in exactly the order in which Write puts them, since nothing in the stream names them.
 */
#include "warehouse/reports/arusumdef.h"

#include "core/util/stream_str.h"
#include "core/util/stream_values.h"
#include "warehouse/reports/arustream.h"

using namespace zq::util;

namespace zq::reports {

AruSumDef::AruSumDef() {
    Clear();
}

AruSumDef::AruSumDef(int index) {
    Clear();
    Index = index;
    Name = QStringLiteral("SUM") + QString::number(index);
}

void AruSumDef::Clear() {
    ReadVersion = -1;
    Version = kAruStreamVersion;
    Name.clear();
    Index = -1;
    Formula.clear();
    Title.clear();
    HideZero = false;
    Total = true;
    Reserved1.clear();
    Reserved2.clear();
    ReservedBlock = QByteArray(kReservedBlockBytes, '\0');
}

void AruSumDef::Write(QIODevice& stream) const {
    // Version decides the form here, not ReadVersion, so a record read without a tag is written
    // back with one unless Version is lowered.
    writeRecordPrefix(stream, Version);
    WriteStrToStream(stream, Formula);
    WriteStrToStream(stream, Title);
    writeFlag(stream, HideZero);
    WriteStrToStream(stream, Reserved1);
    WriteStrToStream(stream, Reserved2);
    writeReservedBlock(stream, ReservedBlock);
    writeInt32ToStream(stream, Index);
    writeFlag(stream, Total);
}

void AruSumDef::Read(QIODevice& stream) {
    // After Clear, a record without a tag leaves ReadVersion at -1.
    Formula = readRecordFirstText(stream, ReadVersion);
    Title = ReadStreamStr(stream);
    HideZero = readFlag(stream);
    Reserved1 = ReadStreamStr(stream);
    Reserved2 = ReadStreamStr(stream);
    ReservedBlock = readReservedBlock(stream);
    Index = readInt32FromStream(stream);
    Total = readFlag(stream);
    // Name is not stored, so it is rebuilt from the index: 4 gives SUM4.
    Name = QStringLiteral("SUM") + QString::number(Index);
}

} // namespace zq::reports
