/*
 * Reads and writes a whole statement description as one binary stream: magic, version, header
 * fields, then the lines. Loading checks the opening, then runs readHeader and LoadLines, with
 * Versioon deciding which header fields are present. Saving writes the same fields in the same
 * order, in the newest layout. A load that fails after the opening empties the description rather
 * than leaving it half read.
 */
#include "finance/statements/aruanne.h"

#include "core/util/stream_str.h"
#include "core/util/stream_values.h"
#include "core/util/translation.h"
#include "finance/statements/aruanne_io.h"

#include <QtEndian>

using namespace zq::util;

namespace zq::statements {

namespace {

// A stored day count as a validity date: 0, and a count that is no date at
// all, are "not set".
QDate readValidity(QIODevice& stream) {
    const double days = readDouble(stream);
    if (days == 0.0)
        return {};
    return daysToDateTime(days).date();
}

void writeValidity(QIODevice& stream, const QDate& date) {
    writeDouble(stream, dateToDays(date));
}

// A sequential stream cannot seek, so it is read from where it stands.
void rewind(QIODevice& stream) {
    if (!stream.isSequential() && !stream.seek(0))
        throw EZQError(_("Andmevoo lugemise viga"), stream.errorString());
}

} // namespace

TAruRida* TAruanne::NewRida() {
    return new TAruMasterRida(this);
}

bool TAruanne::IsLineContainer() const {
    return false;
}

qint32 TAruanne::GetVersion() const {
    return Versioon;
}

qint32 TAruanne::GetCurrentVersion() const {
    return kAruVersion;
}

void TAruanne::LoadFromStream(QIODevice& stream) {
    rewind(stream);
    const QByteArray opening = stream.read(kAruOpeningBytes);
    if (opening.size() < kAruOpeningBytes)
        throw EAruFormat();
    Versioon = qFromLittleEndian<qint32>(opening.constData() + kAruMagicBytes);
    if (opening.left(kAruMagicBytes) != aruMagic())
        throw EAruFormat();
    // From here on a failure names only a name read from this stream.
    AruNimi.clear();
    try {
        // Tested inside the try block so that an oversized stream is reported as damage too;
        // AruNimi is still empty then, so the message names no description.
        if (!stream.isSequential() && stream.size() > kMaxAruBytes)
            throw EAruDamaged(_("liiga suur (%1 baiti)").arg(stream.size()),
                              QStringLiteral("at most %1 bytes").arg(kMaxAruBytes));
        readHeader(stream);
        LoadLines(stream);
    } catch (const EZQError& e) {
        // Kept before "Viga" replaces it, since the error must carry the name that was read.
        const QString name = AruNimi;
        AruNimi = QStringLiteral("Viga");
        AruTiitel = QStringLiteral("Viga");
        Clear();
        // An error that is already EAruDamaged keeps its places; another EZQError is wrapped
        // without any.
        const auto* damaged = dynamic_cast<const EAruDamaged*>(&e);
        throw(damaged ? *damaged : EAruDamaged(e.message(), e.detail())).naming(name);
    }
}

void TAruanne::readHeader(QIODevice& stream) {
    QString name;
    readAt(_("päis, väli AruNimi"), [&] { name = ReadStreamStr(stream); });
    AruNimi = name;
    readAt(_("päis, väli AruTiitel"), [&] { AruTiitel = ReadStreamStr(stream); });
    readAt(_("päis, väli KursiPaev"), [&] {
        // A missing field gets a fixed default, so reloading into a used object leaves no old
        // value. A version 6 stream, for example, holds the rate day but neither validity dates
        // nor DetRidadeExpSummad.
        KursiPaev = Versioon >= 6 ? static_cast<RateDay>(readInt32FromStream(stream)) : RateDay::Bilansipaev;
    });
    readAt(_("päis, väli KehtivAlates"),
           [&] { KehtivAlates = Versioon >= 7 ? readValidity(stream) : QDate(); });
    readAt(_("päis, väli KehtivKuni"), [&] { KehtivKuni = Versioon >= 7 ? readValidity(stream) : QDate(); });
    readAt(_("päis, väli DetRidadeExpSummad"),
           [&] { DetRidadeExpSummad = Versioon >= 9 ? ReadStreamStr(stream) : QString(); });
}

void TAruanne::SaveToStream(QIODevice& stream) {
    if (!stream.isSequential() && !stream.seek(0))
        throw EZQError(_("Andmevoo kirjutamise viga"), stream.errorString());
    WriteBytes(stream, aruMagic());
    // Writes the newest version, not Versioon, which keeps the number last read.
    writeInt32ToStream(stream, kAruVersion);
    WriteStrToStream(stream, AruNimi);
    WriteStrToStream(stream, AruTiitel);
    writeInt32ToStream(stream, static_cast<qint32>(KursiPaev));
    writeValidity(stream, KehtivAlates);
    writeValidity(stream, KehtivKuni);
    WriteStrToStream(stream, DetRidadeExpSummad);
    SaveLines(stream);
}

// Renamed references cannot be told from ones that already pointed to newNr, so swapping two lines
// needs a free number in between.
void TAruanne::RenumberRowRefs(qint32 oldNr, qint32 newNr) {
    if (oldNr == newNr || oldNr == 0)
        return;
    for (int i = 0; i < Count(); ++i)
        Peek(i)->RenumberRefs(oldNr, newNr);
}

} // namespace zq::statements
