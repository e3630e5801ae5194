/*
 * Keeps the record that the report head and the groups share: texts, a reserved block and the list
 * of sums, with their stream form. Write and Read go through the same items in the same order, so
 * a change to one needs the same change in the other. The sum helpers work on the list as it
 * stands and store nothing but UsedNames.
 */
#include "warehouse/reports/arubaas.h"

#include "core/util/stream_str.h"
#include "core/util/stream_values.h"
#include "warehouse/reports/arustream.h"

#include <QRegularExpression>

using namespace zq::util;

namespace zq::reports {

namespace {
AruSumList::KeyFunc sumKey() {
    return [](AruSumDef* s) { return s->GetName(); };
}
} // namespace

AruBaas::AruBaas()
    : Sums(sumKey()) {
    clearBase();
}

AruBaas::AruBaas(int sumCount)
    : Sums(sumKey()) {
    clearBase();
    for (int i = 0; i < sumCount; ++i)
        Sums.Add(new AruSumDef(i));
}

// Not virtual, so the constructors can use it. It leaves Sums untouched, and a cleared record is
// written with the current stream version.
void AruBaas::clearBase() {
    ReadVersion = -1;
    Version = kAruStreamVersion;
    Title.clear();
    Name.clear();
    DokTypes.clear();
    TehLiigid.clear();
    Reserved1.clear();
    Reserved2.clear();
    ReservedBlock = QByteArray(kReservedBlockBytes, '\0');
    UsedNames.clear();
    Values.clear();
}

void AruBaas::Clear() {
    clearBase();
}

void AruBaas::Write(QIODevice& stream) const {
    writeRecordPrefix(stream, Version);
    WriteStrToStream(stream, Title);
    WriteStrToStream(stream, Name);
    WriteStrToStream(stream, DokTypes);
    WriteStrToStream(stream, TehLiigid);
    WriteStrToStream(stream, Reserved1);
    WriteStrToStream(stream, Reserved2);
    writeReservedBlock(stream, ReservedBlock);
    Sums.SaveToStream(stream);
}

void AruBaas::Read(QIODevice& stream) {
    // Sets ReadVersion along with the title, as the version prefix and the first text are read in
    // one step.
    Title = readRecordFirstText(stream, ReadVersion);
    Name = ReadStreamStr(stream);
    DokTypes = ReadStreamStr(stream);
    TehLiigid = ReadStreamStr(stream);
    Reserved1 = ReadStreamStr(stream);
    Reserved2 = ReadStreamStr(stream);
    ReservedBlock = readReservedBlock(stream);
    Sums.LoadFromStream(stream);
}

void AruBaas::ListSumNames(QStringList& names, bool emptyFirst) const {
    if (emptyFirst)
        names.clear();
    for (int i = 0; i < Sums.Count(); ++i)
        names << Sums.Get(i)->GetName();
}

int AruBaas::GetMaxSumIndex() const {
    int best = -1;
    for (int i = 0; i < Sums.Count(); ++i)
        best = std::max(best, int(Sums.Get(i)->GetIndex()));
    return best;
}

void AruBaas::CollectFormulaNames() {
    // The colon is not a separator, so a joined name stays whole, while numbers count as parts
    // too: "Ladu:Kogus*2 + ladu:kogus" gives LADU:KOGUS and 2.
    static const QRegularExpression separators(QStringLiteral("[';.*+/\\-()<>#=! \\t\\n\\r]"));
    UsedNames.clear();
    for (int i = 0; i < Sums.Count(); ++i) {
        const QStringList parts = Sums.Get(i)->Formula.trimmed().split(separators, Qt::SkipEmptyParts);
        for (const QString& part : parts) {
            const QString name = part.toUpper();
            if (!UsedNames.contains(name))
                UsedNames << name;
        }
    }
}

} // namespace zq::reports
