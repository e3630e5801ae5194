/*
 * Stores a group of variables and entry rows in a stream, reads it back, and lists, extends and
 * compares its contents. Saving and loading must keep one order: name, variables, rows. Loading
 * goes through loadRecords, which builds each record apart and hands it to the list once it has
 * been read completely. New items get their key from freshItemName before they join the list.
 */
#include "ledger/autopost/contvargroup.h"

#include "core/util/stream_str.h"
#include "core/util/translation.h"
#include "ledger/autopost/contdesc_io.h"

#include <memory>

using namespace zq::util;

namespace zq::autopost {

namespace {

// Reads a count and that many records into list (emptied first). A record
// that fails leaves the ones before it in the list; the error names the
// record by its position and, when it got that far, its key.
template <typename Elem, typename List>
void loadRecords(QIODevice& stream, List& list, qint64 minBytes, const QString& countWhat,
                 const QString& recordWhat) {
    list.Clear();
    const qint32 count = readInt32FromStream(stream);
    // The count comes from the stream, so it is checked before the loop allocates records for it.
    checkRecordCount(stream, count, minBytes, countWhat);
    for (qint32 i = 0; i < count; ++i) {
        auto elem = std::make_unique<Elem>();
        try {
            elem->LoadFromStream(stream);
        } catch (const EZQError&) {
            const QString key = elem->GetKey();
            const QString place = key.isEmpty()
                                      ? QStringLiteral("%1 %2").arg(recordWhat).arg(i + 1)
                                      : QStringLiteral("%1 %2 \"%3\"").arg(recordWhat).arg(i + 1).arg(key);
            // The bare throw rethrows the error being handled, now inside readWithin, which has
            // been given the place. For i = 1 and a key KUUP already read, place is recordWhat
            // followed by 2 "KUUP"; without a key it ends at the number.
            readWithin(place, [] { throw; });
        }
        list.Add(elem.get());
        // elem lets go only after Add has returned, so a record is still freed here if Add throws.
        elem.release();
    }
}

template <typename List> bool sameRecords(const List& a, const List& b) {
    if (a.Count() != b.Count())
        return false;
    // One index serves both lists, which is why the counts must match first.
    for (int i = 0; i < a.Count(); ++i)
        if (!a.Get(i)->sameContent(*b.Get(i)))
            return false;
    return true;
}

} // namespace

void ContVarGroup::SaveToStream(QIODevice& stream) const {
    WriteStrToStream(stream, Name);
    Variables.SaveToStream(stream);
    Rows.SaveToStream(stream);
}

// The old rows are emptied only when their own turn comes, so an error among the variables leaves
// the new name and the variables read so far beside the old rows.
void ContVarGroup::LoadFromStream(QIODevice& stream) {
    Name = ReadStreamStr(stream);
    loadRecords<ContVariableDesc>(stream, Variables, kMinVariableBytes, _("muutujate"), _("muutuja"));
    loadRecords<TRowDesc>(stream, Rows, kMinRowBytes, _("ridade"), _("rida"));
}

void ContVarGroup::Clear() {
    Name.clear();
    Variables.Clear();
    Rows.Clear();
}

void ContVarGroup::ListVariables(QStringList& list, const QString& separator) const {
    list.clear();
    for (int i = 0; i < Variables.Count(); ++i)
        list.append(Variables.Get(i)->VarName + separator + Variables.Get(i)->VarLabel);
}

void ContVarGroup::ListVariableNames(QStringList& list, qint32 dataType) const {
    list.clear();
    for (int i = 0; i < Variables.Count(); ++i)
        if (dataType == 0 || Variables.Get(i)->DataType == dataType)
            list.append(Variables.Get(i)->VarName);
}

void ContVarGroup::ListRowNames(QStringList& list) const {
    list.clear();
    for (int i = 0; i < Rows.Count(); ++i)
        list.append(Rows.Get(i)->ReaNimi);
}

int ContVarGroup::NewVariable() {
    auto variable = std::make_unique<ContVariableDesc>();
    // With UUS_MUUTUJA1 and UUS_MUUTUJA3 taken, the new key is UUS_MUUTUJA2.
    variable->VarName = freshItemName(Variables, QStringLiteral("UUS_MUUTUJA"));
    variable->VarLabel = variable->VarName;
    return Variables.Add(variable.release());
}

int ContVarGroup::NewRow(int position) {
    auto row = std::make_unique<TRowDesc>();
    row->ReaNimi = freshItemName(Rows, QStringLiteral("UUS_RIDA"));
    return Rows.Insert(row.release(), position);
}

bool ContVarGroup::sameContent(const ContVarGroup& other) const {
    return Name == other.Name && sameRecords(Variables, other.Variables) && sameRecords(Rows, other.Rows);
}

} // namespace zq::autopost
