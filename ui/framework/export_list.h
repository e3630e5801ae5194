#pragma once

#include "core/db/dataset.h"

#include <QChar>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <utility>

// The rules of the list export without any window: the registered groups,
// the lists the setup dialog shows and returns, the mapping lines built from
// the user's choice, the separator rule of the written values and the walk
// over master and detail levels.

namespace zq::ui {

class THDataTxtExport;

// The separators the user chose for the written values and the file, shared
// by every export of the program run. A null character means "not set".
struct TTxtExportSeparators {
    QChar DecimalSep;
    QChar ThousandSepUsed; // null: thousands separators are removed
    QChar ThousandSep;     // set: replaces the thousands separators
    QChar DateSep;
    QChar TimeSep;
    QChar FieldSep = QLatin1Char('\t');
    QChar StringSep; // the text quote; null: none
};

// The program's one record (not saved between runs).
TTxtExportSeparators& txtExportSeparators();
// The first export module sets the record up from its component's
// separators; later calls leave it as the user has edited it. True when
// this call did the set-up.
bool initTxtExportSeparators(QChar fieldSep, QChar stringSep);

// Rewrites a value the export is about to write by the separator settings:
// numbers lose or change their thousands and decimal separators, dates and
// times change theirs. Other fields and values without a field stay as they are.
void applyTxtExportSeparators(const zq::db::Field* field, QString& text, const TTxtExportSeparators& seps);

// One column offered in the setup dialog.
struct TExpColumnInfo {
    QString Caption; // shown, and written as the column title
    QString FieldName;
    QString DisplayName;
    int Level = 0; // the group's level
    bool InitiallyChecked = false;
};

// A group line of the dialog: one registered dataset.
struct TxtExportGroupItem {
    QString caption;
    int level = 0;
    bool enabled = true;
    bool checked = false;
};

// A line of the dialog's column list: a group heading (no column) or a column.
struct TxtExportColumnLine {
    QString caption;
    std::optional<TExpColumnInfo> info;
    bool checked = false;
    bool enabled = true;
    bool isHeading() const { return !info.has_value(); }
};

// What the setup dialog shows and hands back: the groups and the column
// lines in their current order. The dialog's controls are views of it.
struct TxtExportSetupLists {
    QList<TxtExportGroupItem> groups;
    QList<TxtExportColumnLine> lines;

    void ClearColumns();
    // A heading line in the column list and a line in the group list.
    void AddGroupItem(const QString& caption, int level, bool enabled, bool checked);
    void AddColumnItem(const QString& caption, const QString& fieldName, bool checked, int level,
                       const QString& displayName);
    // Columns deeper than the deepest checked group cannot be chosen; the
    // top level's columns are left as they are.
    void applyGroupRule();
    // At least one enabled, checked column.
    bool hasChosenColumn() const;
    // The popup commands over the group of a line: 1 check all, 2 uncheck
    // all, 3 invert. On a heading the group below it is meant.
    void groupCommand(int line, int tag);
    // Columns move only within their group.
    bool canMoveColumn(int from, int to) const;
    bool MoveColumn(int from, int to);
    // The deepest (a) and the top (e) checked level; with no group checked
    // the last entry's level and 0.
    std::pair<int, int> CheckedLevelRange(int entryCount) const;
};

// Where the file export writes, as the setup dialog returns it.
struct TxtExportDestination {
    QString fileName;
    bool addToFileEnd = false;
    bool copyToClipBoard = false;
    bool groupLineBreaks = false; // one line per level
};

// One registered dataset (a group); its index is its level, 0 the deepest.
struct TxtExportEntry {
    QPointer<zq::db::DataSet> dataSet;
    QPointer<QObject> grid; // the grid it came from, or none
    bool visibleOnly = false;
    bool selectable = false;
    bool selected = false;
    bool allColumns = false;
    QString caption;        // empty: the dataset's name is shown
    QStringList columnList; // "FIELD=Title" lines
};

// A column of a grid as the grid shows it.
struct TxtExportGridColumn {
    QString caption;
    zq::db::Field* field = nullptr;
    bool visible = true;
};
using TxtExportGridColumnsReader = std::function<QList<TxtExportGridColumn>(const TxtExportEntry&)>;

// The table of registered groups (at most MaxEntries).
class TxtExportEntries {
public:
    static constexpr int MaxEntries = 10;

    // False (and nothing added) for a missing dataset or a full table.
    bool AddDataSet(zq::db::DataSet* dataSet, const QString& caption, bool selectable, bool selected,
                    bool allColumns);
    bool AddGrid(QObject* grid, zq::db::DataSet* dataSet, const QString& caption, bool selectable,
                 bool selected, bool allColumns, bool visibleOnly);
    // Adds "FIELD=Title" to the dataset's entry (registering the dataset when
    // it has none); the field's own label wins over the title, an empty title
    // becomes the field name.
    bool AddColumn(zq::db::DataSet* dataSet, const QString& fieldName, const QString& title);
    void Reset() { m_entries.clear(); }

    int count() const { return int(m_entries.size()); }
    bool isEmpty() const { return m_entries.isEmpty(); }
    const TxtExportEntry& at(int index) const { return m_entries.at(index); }
    int indexOf(const zq::db::DataSet* dataSet) const;
    // The first entry with the selected flag, 0 when none has it.
    int primaryIndex() const;

private:
    QList<TxtExportEntry> m_entries;
};

// Fills the dialog's lists from the registered groups, top level first.
void buildTxtExportSetupLists(const TxtExportEntries& entries, const TxtExportGridColumnsReader& gridColumns,
                              TxtExportSetupLists& lists);

// The mapping lines of the chosen columns of level a and above, in the
// dialog's order; "@@" where the level changes when groupLineBreaks is set.
QStringList buildTxtExportMappings(const TxtExportSetupLists& lists, const TxtExportEntries& entries, int a,
                                   bool fieldNameMode, bool groupLineBreaks);

// Sets the component up from the choice and writes: one Execute when a
// single level is checked, else one Execute per record of the level above
// the deepest, walking the master levels like an odometer.
void RunTxtExport(THDataTxtExport& exporter, const TxtExportEntries& entries,
                  const TxtExportSetupLists& lists, const TxtExportDestination& destination,
                  bool fieldNameMode, bool emptyDetail);

} // namespace zq::ui
