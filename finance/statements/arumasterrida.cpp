/*
 * Reads, writes, copies and renumbers one stored line. The record has no field markers, so
 * LoadFromStream and SaveToStream must handle the fields in exactly the same order, and a new
 * field has to be added to both and to CopyFrom. The version that tells how many formulas and
 * filters a record holds comes from the owning container.
 */
#include "finance/statements/arumasterrida.h"

#include "core/util/stream_str.h"
#include "core/util/stream_values.h"
#include "core/util/text_tools.h"
#include "core/util/translation.h"

using namespace zq::util;

namespace zq::statements {

namespace {

// The field a line record is being read at, for the damage message.
struct FieldPlace {
    // The pointer is kept, not the text, so at() is to be given string literals.
    const char* name = "";
    int number = 0; // 1-based for the formulas and filters, else 0

    void at(const char* n, int k = 0) {
        name = n;
        number = k;
    }
    QString text() const {
        const QString field = QString::fromLatin1(name) + (number > 0 ? QString::number(number) : QString());
        return _("väli %1").arg(field);
    }
};

template <typename E> E readCode(QIODevice& stream) {
    return static_cast<E>(readInt32FromStream(stream));
}

// The enumerator's number goes into the record, so renumbering an enum changes the meaning of
// lines already stored.
template <typename E> void writeCode(QIODevice& stream, E value) {
    writeInt32ToStream(stream, static_cast<qint32>(value));
}

} // namespace

TAruMasterRida::TAruMasterRida(TAruMaster* owner)
    : TAruRida(owner) {}

void TAruMasterRida::LoadFromStream(QIODevice& stream) {
    const qint32 version = GetVersion();
    FieldPlace place;
    // place is set before every read, so a failure can name the field it happened at, such as
    // "Sum" with 3 for the third formula. LoadLines adds the line number.
    try {
        place.at("ReaNr");
        ReaNr = readInt32FromStream(stream);
        place.at("iEelmiselt");
        iEelmiselt = readCode<SignFilter>(stream);
        place.at("VabaArv");
        VabaArv = readInt32FromStream(stream);
        place.at("GrAlus");
        GrAlus = readCode<Grouping>(stream);
        place.at("TeineDD");
        TeineDD = readCode<DrillDown>(stream);
        place.at("MuudaMark");
        MuudaMark = readFlag(stream);
        place.at("Naita");
        Naita = readFlag(stream);
        place.at("NaitaNullid");
        NaitaNullid = readFlag(stream);
        place.at("OnVeerutiitel");
        OnVeerutiitel = readFlag(stream);
        place.at("Bold");
        Bold = readFlag(stream);
        place.at("Italic");
        Italic = readFlag(stream);
        place.at("Koef");
        Koef = readDouble(stream);
        place.at("ReaString");
        ReaString = ReadStreamStr(stream);
        // A version that stores fewer formulas has the rest emptied, not left alone. If
        // storedSumCount gave 10, Sum 11 to 15 would become empty without reading a byte. The
        // filters below follow the same rule.
        const int sums = storedSumCount(version);
        for (int k = 0; k < kSumCount; ++k) {
            place.at("Sum", k + 1);
            Sum[static_cast<size_t>(k)] = k < sums ? ReadStreamStr(stream) : QString();
        }
        const int filters = storedFilterCount(version);
        for (int k = 0; k < kFilterCount; ++k) {
            place.at("Filter", k + 1);
            Filter[static_cast<size_t>(k)] = k < filters ? ReadStreamStr(stream) : QString();
        }
        place.at("ReaKursiPaev");
        ReaKursiPaev = hasRateDay(version) ? readCode<RateDay>(stream) : RateDay::Puudub;
    } catch (const EZQError& e) {
        throw EAruDamaged(e.message(), e.detail()).within(place.text());
    }
}

// All formulas, all filters and the rate day are written whatever GetVersion says. The record can
// therefore be read back only under a version that has the full counts and a rate day.
void TAruMasterRida::SaveToStream(QIODevice& stream) {
    writeInt32ToStream(stream, ReaNr);
    writeCode(stream, iEelmiselt);
    writeInt32ToStream(stream, VabaArv);
    writeCode(stream, GrAlus);
    writeCode(stream, TeineDD);
    // All six are bool, so the compiler would not notice a changed order; it must match the reads
    // in LoadFromStream.
    for (bool flag : {MuudaMark, Naita, NaitaNullid, OnVeerutiitel, Bold, Italic})
        writeFlag(stream, flag);
    writeDouble(stream, Koef);
    WriteStrToStream(stream, ReaString);
    for (const QString& formula : Sum)
        WriteStrToStream(stream, formula);
    for (const QString& filter : Filter)
        WriteStrToStream(stream, filter);
    writeCode(stream, ReaKursiPaev);
}

QString TAruMasterRida::GetListText() const {
    return QString::number(ReaNr) + u'\t' + ReaString;
}

void TAruMasterRida::RenumberRefs(qint32 oldNr, qint32 newNr) {
    // 0 is the number of a line not yet numbered, as CopyFrom leaves it, so there are no
    // references to move.
    if (oldNr == newNr || oldNr == 0)
        return;
    const QString from = lineRefPrefix(oldNr);
    const QString to = lineRefPrefix(newNr);
    // Going from 5 to 8 turns "R5:Sum3" into "R8:Sum3"; the filters are left as they are. Order
    // matters when several lines move: 5 to 6 followed by 6 to 7 would carry the first references
    // on to 7.
    for (QString& formula : Sum)
        ReplaceAll(formula, from, to, false);
}

TAruRida* TAruMasterRida::NewRida() {
    return new TAruRida(this);
}

bool TAruMasterRida::IsLineContainer() const {
    return true;
}

qint32 TAruMasterRida::GetVersion() const {
    return Owner() ? Owner()->GetVersion() : kAruVersion;
}

qint32 TAruMasterRida::GetCurrentVersion() const {
    return GetVersion();
}

void TAruMasterRida::CopyFrom(const TAruMasterRida& source) {
    // The copy starts unnumbered so that it does not share a number with its source, which
    // references go by.
    ReaNr = 0;
    iEelmiselt = source.iEelmiselt;
    VabaArv = source.VabaArv;
    GrAlus = source.GrAlus;
    TeineDD = source.TeineDD;
    ReaKursiPaev = source.ReaKursiPaev;
    MuudaMark = source.MuudaMark;
    Naita = source.Naita;
    NaitaNullid = source.NaitaNullid;
    OnVeerutiitel = source.OnVeerutiitel;
    Bold = source.Bold;
    Italic = source.Italic;
    Koef = source.Koef;
    ReaString = source.ReaString;
    Sum = source.Sum;
    Filter = source.Filter;
}

QString TAruMasterRida::GetSumFormula(int k) const {
    return k >= 1 && k <= kSumCount ? Sum[static_cast<size_t>(k - 1)] : QString();
}

} // namespace zq::statements
