#include "warehouse/stockdocs/ldokrowsio.h"

#include "core/db/dataset.h"
#include "core/db/field.h"
#include "core/util/translation.h"
#include "core/util/user_dialogs.h"
#include "ui/framework/ehtextfileimp.h"

namespace zq::stockdocs {

using zq::util::_;

namespace {

const QString kItemField = QStringLiteral("ART_ID");
const QString kIntrastatKind = QStringLiteral("ISTAT_TEH_LIIK_KOOD");

// The reader is the window's and lives on: it is closed however the import
// ends, so the next import opens its source afresh.
class ReaderClose {
public:
    explicit ReaderClose(zq::ui::TEHTextFileImp& reader)
        : m_reader(reader) {}
    ~ReaderClose() {
        try {
            m_reader.SetIsActive(false);
        } catch (...) {
        }
    }
    ReaderClose(const ReaderClose&) = delete;
    ReaderClose& operator=(const ReaderClose&) = delete;

private:
    zq::ui::TEHTextFileImp& m_reader;
};

// The typed path: the field's text setter when it has one (the grid's way),
// else the text as a plain value.
void writeTyped(zq::db::Field& field, const QString& text) {
    if (field.onSetText)
        field.onSetText(field, text);
    else
        field.setAsString(text);
}

} // namespace

TLDokImportTargets LDokImportTargets(const QList<TLDokGridColumn>& columns) {
    TLDokImportTargets t;
    for (const TLDokGridColumn& c : columns) {
        if (c.readOnly || !c.visible || c.fieldName.isEmpty() ||
            c.fieldName.compare(kIntrastatKind, Qt::CaseInsensitive) == 0)
            continue;
        if (t.itemIndex < 0 && c.fieldName.compare(kItemField, Qt::CaseInsensitive) == 0)
            t.itemIndex = int(t.titles.size());
        t.titles << c.title;
        t.fieldNames << c.fieldName;
    }
    return t;
}

QString LDokImportSource(const QStringList& mapped, int i) {
    if (i < 0 || i >= mapped.size())
        return {};
    const QString& line = mapped.at(i);
    const qsizetype eq = line.indexOf(QLatin1Char('='));
    return eq < 0 ? QString() : line.mid(eq + 1).trimmed();
}

QString LDokUnmappedItemWarning(const TLDokImportTargets& targets, const QStringList& mapped) {
    if (targets.itemIndex < 0 || !LDokImportSource(mapped, targets.itemIndex).isEmpty())
        return {};
    return _("Hoiatus:") + QLatin1Char(' ') +
           _("Veerule '%s' vastavus määramata !").replace(QStringLiteral("%s"), targets.itemTitle()) +
           QLatin1Char('\n') + _("Kas ikka soovite selliste andmetega jätkata?");
}

TLDokImportResult ImportLDokRows(zq::ui::TEHTextFileImp& reader, zq::db::DataSet& rows,
                                 const TLDokImportTargets& targets, const QStringList& mapped,
                                 const QString& caption) {
    ReaderClose closeAtEnd(reader);
    zq::util::TCursorScope wait(zq::util::CursorShape::HourGlass);
    TLDokImportResult result;
    // The mapped targets once: field and source column by position.
    struct Mapped {
        int target;
        QString source;
    };
    // The item target stays in the plan unmapped too: a row without an item
    // asks whether to go on, however it came to have none.
    QList<Mapped> plan;
    for (int i = 0; i < targets.fieldNames.size(); ++i) {
        const QString source = LDokImportSource(mapped, i);
        if ((!source.isEmpty() || i == targets.itemIndex) && !targets.fieldNames.at(i).isEmpty())
            plan.append({i, source});
    }
    for (bool more = reader.FirstRow(true); more; more = reader.NextRow()) {
        rows.append();
        for (const Mapped& m : plan) {
            zq::db::Field& field = rows.fieldByName(targets.fieldNames.at(m.target));
            const QString text = m.source.isEmpty() ? QString() : reader.GetColTextByName(m.source).trimmed();
            // A value the new row has already (a default) is not typed again:
            // typing it would start the field's rules a second time.
            if (!text.isEmpty() && text != field.displayText())
                writeTyped(field, text);
            if (m.target == targets.itemIndex && field.displayText().trimmed().isEmpty()) {
                wait.Set(zq::util::CursorShape::Default);
                const bool goOn = zq::util::getUserDialogs().askOkCancel(
                    _("Ei saanud veerule '%s' väärtust !")
                            .replace(QStringLiteral("%s"), targets.itemTitle()) +
                        QLatin1Char('\n') + _("Kas ikka soovite selliste andmetega jätkata?"),
                    caption, zq::util::DialogAnswer::Ok, zq::util::MessageKind::Warning);
                wait.Set(zq::util::CursorShape::HourGlass);
                if (!goOn) {
                    result.stopped = true;
                    return result;
                }
            }
        }
        rows.post();
        ++result.posted;
    }
    return result;
}

QList<TLDokExportColumn> LDokExportColumns(const QList<TLDokGridColumn>& columns,
                                           const QStringList& printDataFields, int tellOpt) {
    QList<TLDokExportColumn> out;
    for (const TLDokGridColumn& c : columns)
        if (c.visible && !c.fieldName.isEmpty() && printDataFields.contains(c.fieldName, Qt::CaseInsensitive))
            out.append({c.fieldName, c.title});
    if (tellOpt == 3) {
        out.append({QStringLiteral("PART_ART_ID"), QStringLiteral("PartArtKood")});
        out.append({QStringLiteral("PART_ART_EAN"), QStringLiteral("PartArtEAN")});
    }
    out.append({QStringLiteral("JOON_KOOD"), QStringLiteral("ArtEAN")});
    return out;
}

} // namespace zq::stockdocs
