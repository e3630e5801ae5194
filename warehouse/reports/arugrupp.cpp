/*
 * Implements what the groups of both report types share: the stream form, the look-up of group
 * kinds, the calculated sum fields and the grid columns. A derived class supplies the kind table
 * and its own leading stream items through virtual methods. CreateSumFields and SetupGridColumns
 * both stop at GetLastSumIndex and name fields with the sum's GetName, so columns and fields
 * match. CreateSumFields has to run first if the sum fields are to take alignment, width and label
 * from their columns.
 */
#include "warehouse/reports/arugrupp.h"

#include "core/db/dataset.h"
#include "core/util/stream_str.h"
#include "core/util/stream_values.h"
#include "warehouse/reports/arustream.h"

using namespace zq::util;

namespace zq::reports {

AruGrupp::AruGrupp() {
    clearGroup();
}

AruGrupp::AruGrupp(int sumCount)
    : AruBaas(sumCount) {
    clearGroup();
}

// Kept apart from the virtual Clear because a constructor would not reach a derived override. The
// kind goes back to row 0 of the table.
void AruGrupp::clearGroup() {
    ShowCode = true;
    ShowName = true;
    CodeTitle = QStringLiteral("Kood");
    NameTitle = QStringLiteral("Nimi");
    ExtraField1.clear();
    ExtraTitle1.clear();
    ExtraField2.clear();
    ExtraTitle2.clear();
    SortBy.clear();
    HideZeroRows = true;
    SingleTransactions = false;
    ShowMode = 1;
    FirstCount = 0;
    DocsAsPrevious = true;
    GroupKind = 0;
    NewPage = false;
    SumFieldCount = -1;
}

void AruGrupp::Clear() {
    clearGroup();
    AruBaas::Clear();
}

// The order is leading items, two flags, version prefix, group part, base record. The base record
// writes a prefix of its own, so the stream of a group holds the version twice.
void AruGrupp::Write(QIODevice& stream) const {
    WriteLeading(stream);
    writeFlag(stream, ShowCode);
    writeFlag(stream, ShowName);
    writeRecordPrefix(stream, Version);
    // Up to version 2 the record has neither the int32 after each title nor the extra columns, so
    // a lower Version drops the extra columns from the stream.
    const bool v3 = Version > 2;
    WriteStrToStream(stream, CodeTitle);
    if (v3)
        writeInt32ToStream(stream, 0);
    WriteStrToStream(stream, NameTitle);
    if (v3)
        writeInt32ToStream(stream, 0);
    WriteStrToStream(stream, SortBy);
    writeFlag(stream, HideZeroRows);
    writeFlag(stream, SingleTransactions);
    writeInt32ToStream(stream, ShowMode);
    writeInt32ToStream(stream, FirstCount);
    writeFlag(stream, DocsAsPrevious);
    writeInt32ToStream(stream, GroupKind);
    writeFlag(stream, NewPage);
    if (v3) {
        // Only filled slots are written, without a gap: with ExtraField1 empty and ExtraField2 set
        // the count is 1, and Read puts that entry into ExtraField1.
        QList<QPair<QString, QString>> extras;
        if (!ExtraField1.isEmpty())
            extras.append({ExtraField1, ExtraTitle1});
        if (!ExtraField2.isEmpty())
            extras.append({ExtraField2, ExtraTitle2});
        writeInt32ToStream(stream, qint32(extras.size()));
        for (const auto& [field, title] : extras) {
            WriteStrToStream(stream, field);
            WriteStrToStream(stream, title);
            writeInt32ToStream(stream, 0);
        }
    }
    AruBaas::Write(stream);
}

void AruGrupp::Read(QIODevice& stream) {
    // The leading items and the two flags stand before the version prefix, so their layout cannot
    // depend on the version.
    ReadLeading(stream);
    ShowCode = readFlag(stream);
    ShowName = readFlag(stream);
    CodeTitle = readRecordFirstText(stream, ReadVersion);
    // Can be tested only after CodeTitle has been read, since that call fills ReadVersion.
    const bool v3 = ReadVersion > 2;
    if (v3)
        readInt32FromStream(stream);
    NameTitle = ReadStreamStr(stream);
    if (v3)
        readInt32FromStream(stream);
    SortBy = ReadStreamStr(stream);
    HideZeroRows = readFlag(stream);
    SingleTransactions = readFlag(stream);
    ShowMode = readInt32FromStream(stream);
    FirstCount = readInt32FromStream(stream);
    DocsAsPrevious = readFlag(stream);
    GroupKind = readInt32FromStream(stream);
    NewPage = readFlag(stream);
    if (v3) {
        const qint32 count = readInt32FromStream(stream);
        // Each extra column holds two texts and an int32: 12 bytes at least.
        checkStreamCount(stream, count, 12);
        // Entries after the second are still read, though not kept, so that the base record starts
        // at the right byte. A slot without an entry keeps the value it had before.
        for (qint32 i = 0; i < count; ++i) {
            const QString field = ReadStreamStr(stream);
            const QString title = ReadStreamStr(stream);
            readInt32FromStream(stream);
            if (i == 0) {
                ExtraField1 = field;
                ExtraTitle1 = title;
            } else if (i == 1) {
                ExtraField2 = field;
                ExtraTitle2 = title;
            }
        }
    }
    AruBaas::Read(stream);
}

const GroupKindDef& AruGrupp::GetGroupKindDef(int kind) const {
    const GroupKindTable& table = GetGroupKinds();
    // GroupKind comes from the stream unchecked, so the range test below covers the group's own
    // kind as well as the argument.
    const int k = kind == -1 ? GroupKind : kind;
    if (k < 0 || k >= int(table.size()))
        throw EZQError(QStringLiteral("Out of bounds"),
                       QStringLiteral("group kind %1 of %2").arg(k).arg(table.size()));
    return table[size_t(k)];
}

void AruGrupp::ListGroupKindCaptions(QStringList& captions) const {
    captions.clear();
    for (const GroupKindDef& row : GetGroupKinds())
        captions << row.Caption;
}

// The position found can serve as GroupKind. A row with an alias is not found by its table name,
// and the comparison is case-sensitive.
int AruGrupp::FindGroupKindByTable(const QString& aliasOrTable) const {
    const GroupKindTable& table = GetGroupKinds();
    for (size_t i = 0; i < table.size(); ++i) {
        const QString alias = table[i].GroupAlias.isEmpty() ? table[i].GroupTable : table[i].GroupAlias;
        if (alias == aliasOrTable)
            return int(i);
    }
    return -1;
}

bool AruGrupp::KeyWithoutNullSubstitute(int) const {
    return false;
}

// Blank formulas before the last filled one still count: with "A", "", "B", "" the result is 2, so
// sums 0 to 2 get a field and a column.
int AruGrupp::GetLastSumIndex() const {
    for (int i = Sums.Count() - 1; i >= 0; --i)
        if (!Sums.Get(i)->Formula.trimmed().isEmpty())
            return i;
    return -1;
}

void AruGrupp::CreateSumFields(zq::db::DataSet& query) {
    for (zq::db::Field* f : query.fieldList())
        query.removeField(f);
    const int last = GetLastSumIndex();
    for (int i = 0; i <= last; ++i) {
        // The value keeps four decimals while the display format shows two.
        zq::db::Field& f = query.addField(Sums.Get(i)->GetName(), zq::db::FieldType::Numeric, 18,
                                          zq::db::FieldKind::Calculated);
        f.setScale(4);
        f.setDisplayFormat(QStringLiteral("#,##0.00"));
    }
    // This is a position and not a count: three fields give 2, no field gives -1.
    SumFieldCount = last;
}

void AruGrupp::AddGridColumn(QList<AruGridColumn>& columns, zq::db::DataSet* data, const QString& title,
                             const QString& fieldName, int width, Qt::Alignment alignment,
                             bool toField) const {
    // The column is added even when there is no dataset or it lacks the field; only the field
    // settings below are skipped.
    columns.append({fieldName, title, width, alignment});
    if (!toField || !data)
        return;
    if (zq::db::Field* f = data->findField(fieldName)) {
        f->setAlignment(alignment);
        // Whole-number division: a column width of 50 gives 8, 240 gives 40 and 100 gives 16.
        f->setDisplayWidth(width / 6);
        f->setDisplayLabel(title);
    }
}

// Does nothing by default; a derived class overrides it to place columns right after the name.
void AruGrupp::AddExtraGridColumns(QList<AruGridColumn>&, zq::db::DataSet*) const {}

void AruGrupp::SetupGridColumns(QList<AruGridColumn>& columns, zq::db::DataSet* data) const {
    columns.clear();
    if (ShowCode)
        AddGridColumn(columns, data, CodeTitle, QStringLiteral("KOOD"), 50, Qt::AlignLeft, true);
    if (ShowName) {
        AddGridColumn(columns, data, NameTitle, QStringLiteral("NIMI"), 240, Qt::AlignLeft, true);
        AddExtraGridColumns(columns, data);
    }
    for (const auto& [field, title] :
         {std::pair{ExtraField1, ExtraTitle1}, std::pair{ExtraField2, ExtraTitle2}}) {
        if (field.isEmpty())
            continue;
        // Only the part after the first dot names the dataset field: "PARTNER.KOOD" becomes
        // "KOOD", which also serves as the title when none is set.
        const int dot = field.indexOf(QLatin1Char('.'));
        const QString name = dot < 0 ? field : field.mid(dot + 1);
        AddGridColumn(columns, data, title.isEmpty() ? name : title, name, 50, Qt::AlignLeft, true);
    }
    for (int i = 0; i <= GetLastSumIndex(); ++i)
        AddGridColumn(columns, data, Sums.Get(i)->Title, Sums.Get(i)->GetName(), 100, Qt::AlignRight, true);
}

} // namespace zq::reports
