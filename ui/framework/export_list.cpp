#include "ui/framework/export_list.h"

#include "core/db/field.h"
#include "core/util/format_settings.h"
#include "core/util/translation.h"
#include "ui/framework/hdatatxtexport.h"

using namespace zq::util;

namespace zq::ui {

using zq::db::DataSet;
using zq::db::Field;
using zq::db::FieldType;

namespace {

TTxtExportSeparators g_separators;
bool g_separatorsInitialized = false;

bool isNumberField(FieldType type) {
    return type == FieldType::Float || type == FieldType::Double || type == FieldType::Numeric;
}

bool isDateTimeField(FieldType type) {
    return type == FieldType::Date || type == FieldType::Time || type == FieldType::Timestamp;
}

void applyNumberSeparators(QString& text, const TTxtExportSeparators& seps) {
    const FormatSettings& fs = getFormatSettings();
    const bool thousandsUsed = !seps.ThousandSepUsed.isNull();
    if (!thousandsUsed && text.size() > 3) {
        text.remove(fs.thousandSeparator);
        text.remove(u' ');
    }
    const bool replaceThousands = thousandsUsed && !seps.ThousandSep.isNull();
    if (!replaceThousands && seps.DecimalSep.isNull())
        return;
    // One pass, so that a new thousands separator equal to the system's
    // decimal separator is not taken for a decimal separator afterwards.
    for (QChar& c : text) {
        if (replaceThousands && (c == fs.thousandSeparator || c == u' '))
            c = seps.ThousandSep;
        else if (!seps.DecimalSep.isNull() && c == fs.decimalSeparator)
            c = seps.DecimalSep;
    }
}

} // namespace

TTxtExportSeparators& txtExportSeparators() {
    return g_separators;
}

bool initTxtExportSeparators(QChar fieldSep, QChar stringSep) {
    if (g_separatorsInitialized)
        return false;
    g_separators = TTxtExportSeparators{};
    g_separators.FieldSep = fieldSep;
    g_separators.StringSep = stringSep;
    g_separatorsInitialized = true;
    return true;
}

void applyTxtExportSeparators(const Field* field, QString& text, const TTxtExportSeparators& seps) {
    if (!field)
        return;
    if (isNumberField(field->dataType())) {
        applyNumberSeparators(text, seps);
        return;
    }
    if (!isDateTimeField(field->dataType()) || (seps.DateSep.isNull() && seps.TimeSep.isNull()))
        return;
    const FormatSettings& fs = getFormatSettings();
    for (QChar& c : text) {
        if (!seps.DateSep.isNull() && c == fs.dateSeparator)
            c = seps.DateSep;
        else if (!seps.TimeSep.isNull() && c == fs.timeSeparator)
            c = seps.TimeSep;
    }
}

// --- the dialog's lists ----------------------------------------------------------

void TxtExportSetupLists::ClearColumns() {
    groups.clear();
    lines.clear();
}

void TxtExportSetupLists::AddGroupItem(const QString& caption, int level, bool enabled, bool checked) {
    TxtExportColumnLine heading;
    heading.caption = caption;
    lines.append(heading);
    groups.append(TxtExportGroupItem{caption, level, enabled, checked});
}

void TxtExportSetupLists::AddColumnItem(const QString& caption, const QString& fieldName, bool checked,
                                        int level, const QString& displayName) {
    TxtExportColumnLine line;
    line.caption = caption;
    line.info = TExpColumnInfo{caption, fieldName, displayName, level, checked};
    line.checked = checked;
    lines.append(line);
}

void TxtExportSetupLists::applyGroupRule() {
    int minLevel = -1;
    int maxLevel = -1;
    for (const TxtExportGroupItem& g : groups) {
        if (g.level < 0)
            continue;
        if (g.checked && (minLevel < 0 || g.level < minLevel))
            minLevel = g.level;
        maxLevel = std::max(maxLevel, g.level);
    }
    if (minLevel < 0)
        minLevel = int(groups.size());
    for (TxtExportColumnLine& line : lines) {
        if (line.info && line.info->Level < maxLevel)
            line.enabled = line.info->Level >= minLevel;
    }
}

bool TxtExportSetupLists::hasChosenColumn() const {
    for (const TxtExportColumnLine& line : lines) {
        if (line.info && line.enabled && line.checked)
            return true;
    }
    return false;
}

void TxtExportSetupLists::groupCommand(int line, int tag) {
    if (line < 0 || line >= lines.size())
        return;
    if (lines[line].isHeading() && line < lines.size() - 1)
        ++line;
    if (lines[line].isHeading())
        return;
    const int level = lines[line].info->Level;
    for (TxtExportColumnLine& l : lines) {
        if (!l.info || l.info->Level != level)
            continue;
        if (tag == 1)
            l.checked = true;
        else if (tag == 2)
            l.checked = false;
        else if (tag == 3)
            l.checked = !l.checked;
    }
}

bool TxtExportSetupLists::canMoveColumn(int from, int to) const {
    if (from < 0 || to < 0 || from >= lines.size() || to >= lines.size() || from == to)
        return false;
    const TxtExportColumnLine& a = lines[from];
    const TxtExportColumnLine& b = lines[to];
    return a.info && b.info && a.info->Level == b.info->Level;
}

bool TxtExportSetupLists::MoveColumn(int from, int to) {
    if (!canMoveColumn(from, to))
        return false;
    lines.move(from, to);
    return true;
}

std::pair<int, int> TxtExportSetupLists::CheckedLevelRange(int entryCount) const {
    int a = -1;
    int e = -1;
    for (const TxtExportGroupItem& g : groups) {
        if (!g.checked)
            continue;
        a = a < 0 ? g.level : std::min(a, g.level);
        e = std::max(e, g.level);
    }
    if (a < 0)
        return {std::max(entryCount - 1, 0), 0};
    return {a, e};
}

// --- registered groups -----------------------------------------------------------

bool TxtExportEntries::AddDataSet(DataSet* dataSet, const QString& caption, bool selectable, bool selected,
                                  bool allColumns) {
    return AddGrid(nullptr, dataSet, caption, selectable, selected, allColumns, false);
}

bool TxtExportEntries::AddGrid(QObject* grid, DataSet* dataSet, const QString& caption, bool selectable,
                               bool selected, bool allColumns, bool visibleOnly) {
    if (!dataSet || m_entries.size() >= MaxEntries)
        return false;
    TxtExportEntry e;
    e.dataSet = dataSet;
    e.grid = grid;
    e.visibleOnly = grid && visibleOnly;
    e.selectable = selectable;
    e.selected = selected;
    e.allColumns = allColumns;
    e.caption = caption;
    m_entries.append(e);
    return true;
}

bool TxtExportEntries::AddColumn(DataSet* dataSet, const QString& fieldName, const QString& title) {
    if (!dataSet)
        return false;
    int index = indexOf(dataSet);
    if (index < 0) {
        if (!AddDataSet(dataSet, QString(), true, true, false))
            return false;
        index = count() - 1;
    }
    QString t = title;
    if (const Field* f = dataSet->findField(fieldName); f && f->displayLabel() != f->fieldName())
        t = f->displayLabel();
    if (t.isEmpty())
        t = fieldName;
    QStringList& list = m_entries[index].columnList;
    const QString line = fieldName + u'=' + t;
    for (QString& existing : list) {
        if (existing.section(u'=', 0, 0) == fieldName) {
            existing = line;
            return true;
        }
    }
    list.append(line);
    return true;
}

int TxtExportEntries::indexOf(const DataSet* dataSet) const {
    for (int i = 0; i < count(); ++i) {
        if (m_entries[i].dataSet == dataSet)
            return i;
    }
    return -1;
}

int TxtExportEntries::primaryIndex() const {
    for (int i = 0; i < count(); ++i) {
        if (m_entries[i].selected)
            return i;
    }
    return 0;
}

// --- building the lists and the mappings -----------------------------------------

namespace {

void addEntryColumns(const TxtExportEntry& entry, int level, bool checked,
                     const TxtExportGridColumnsReader& gridColumns, TxtExportSetupLists& lists) {
    if (entry.grid && gridColumns) {
        for (const TxtExportGridColumn& c : gridColumns(entry)) {
            if (!c.field || (entry.visibleOnly && !c.visible))
                continue;
            lists.AddColumnItem(c.caption, c.field->fieldName(), checked, level, c.field->displayLabel());
        }
        return;
    }
    if (!entry.columnList.isEmpty()) {
        for (const QString& line : entry.columnList) {
            const QString fieldName = line.section(u'=', 0, 0);
            const QString title = line.section(u'=', 1);
            // The export finds fields by their display names: a field the
            // dataset has is named by its own, whatever the title says.
            const Field* f = entry.dataSet ? entry.dataSet->findField(fieldName) : nullptr;
            lists.AddColumnItem(zq::util::_(title), fieldName, checked, level, f ? f->displayLabel() : title);
        }
        return;
    }
    if (!entry.dataSet)
        return;
    for (const Field* f : entry.dataSet->fieldList()) {
        if (f->isVisible())
            lists.AddColumnItem(zq::util::_(f->displayLabel()), f->fieldName(), checked, level,
                                f->displayLabel());
    }
}

} // namespace

void buildTxtExportSetupLists(const TxtExportEntries& entries, const TxtExportGridColumnsReader& gridColumns,
                              TxtExportSetupLists& lists) {
    lists.ClearColumns();
    const int primary = entries.primaryIndex();
    for (int i = entries.count() - 1; i >= 0; --i) {
        const TxtExportEntry& e = entries.at(i);
        QString caption = e.caption;
        if (caption.isEmpty() && e.dataSet)
            caption = e.dataSet->objectName();
        lists.AddGroupItem(caption, i, e.selectable, e.selected && e.selectable);
        addEntryColumns(e, i, i == primary || e.allColumns, gridColumns, lists);
    }
    lists.applyGroupRule();
}

QStringList buildTxtExportMappings(const TxtExportSetupLists& lists, const TxtExportEntries& entries, int a,
                                   bool fieldNameMode, bool groupLineBreaks) {
    QStringList mappings;
    int lastLevel = -1;
    for (const TxtExportColumnLine& line : lists.lines) {
        if (!line.info || !line.checked || line.info->Level < a)
            continue;
        const TExpColumnInfo& info = *line.info;
        if (groupLineBreaks && lastLevel >= 0 && info.Level != lastLevel)
            mappings.append(THDataTxtExport::sMapGroupSeparator);
        lastLevel = info.Level;
        const QString value = fieldNameMode ? info.FieldName : info.DisplayName;
        QString prefix;
        if (info.Level > a) {
            const DataSet* ds =
                info.Level < entries.count() ? entries.at(info.Level).dataSet.data() : nullptr;
            prefix = (ds ? ds->objectName() : QString()) + THDataTxtExport::sMapDataSetNameSep;
        } else if (value.contains(THDataTxtExport::sMapDataSetNameSep)) {
            // An empty dataset name keeps an "@" inside the name from being
            // read as the dataset separator.
            prefix = THDataTxtExport::sMapDataSetNameSep;
        }
        mappings.append(info.Caption + u'=' + prefix + value);
    }
    return mappings;
}

// --- the export ------------------------------------------------------------------

namespace {

// The levels above the deepest as the digits of an odometer: the level just
// above the deepest turns fastest, and when it runs out the next level up
// moves on (the lower levels follow it through their master links).
void runLevels(THDataTxtExport& exporter, const QList<DataSet*>& levels, int a, int e, bool emptyDetail) {
    DataSet* top = levels[e];
    top->first();
    if (!top->isEmpty()) {
        for (int i = e - 1; i > a; --i)
            levels[i]->first();
    }
    while (!top->eof()) {
        int k = a + 1;
        if (!levels[k]->eof()) {
            exporter.Execute(true, emptyDetail);
            levels[k]->next();
        }
        while (levels[k]->eof() && k < e) {
            ++k;
            levels[k]->next();
        }
    }
}

} // namespace

void RunTxtExport(THDataTxtExport& exporter, const TxtExportEntries& entries,
                  const TxtExportSetupLists& lists, const TxtExportDestination& destination,
                  bool fieldNameMode, bool emptyDetail) {
    const auto [a, e] = lists.CheckedLevelRange(entries.count());
    if (a >= entries.count())
        return;
    QList<DataSet*> levels;
    for (int i = 0; i < entries.count(); ++i)
        levels.append(entries.at(i).dataSet.data());
    exporter.RemoveAllLinkedDataSets();
    exporter.SetDataSet(levels[a]);
    for (int i = a + 1; i < levels.size(); ++i)
        exporter.AddLinkedDataSet(levels[i]);
    if (destination.copyToClipBoard) {
        exporter.SetToClipBoard(true);
    } else {
        exporter.SetToClipBoard(false);
        exporter.DestFileName = destination.fileName;
        exporter.ExportMethod =
            destination.addToFileEnd ? THDataTxtExportMethod::hteAppend : THDataTxtExportMethod::hteOverWrite;
    }
    exporter.SetMappings(
        buildTxtExportMappings(lists, entries, a, fieldNameMode, destination.groupLineBreaks));
    if (e <= a) {
        exporter.Execute(true, emptyDetail);
        return;
    }
    for (int i = a; i <= e; ++i) {
        if (!levels[i])
            return;
    }
    exporter.StartSession();
    runLevels(exporter, levels, a, e, emptyDetail);
    exporter.EndSession(true);
}

} // namespace zq::ui
