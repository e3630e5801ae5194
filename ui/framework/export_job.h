#pragma once

#include "ui/framework/export_list.h"

#include <QString>

#include <utility>

namespace zq::ui {

class THDataTxtExport;

// What one text export works on, apart from the window it came from and the
// dialogs it shows: the registered groups, the folder the file dialog opens
// in, the run's flags, and the rules that decide what can be exported. The
// export module fills it from a window's grids and shows its choice in the
// setup dialog; everything here is plain data and datasets.
class TxtExportJob {
public:
    TxtExportEntries& entries() { return m_entries; }
    const TxtExportEntries& entries() const { return m_entries; }

    // The groups of a chosen grid: its dataset is registered by the caller,
    // then the dataset's masters up the chain (each once, a loop ends it)
    // until the table is full.
    void addMasterChain(const zq::db::DataSet& detail);
    // Whether there is something to export; warns the user when not. A list
    // whose deepest dataset is closed but another is open goes on, and
    // resetAfter is set, because the next run must build it again.
    bool check(bool& resetAfter) const;
    // The deepest and the top level of the chosen groups, from the lists the
    // setup dialog returned; without them all levels.
    std::pair<int, int> checkedLevels(const TxtExportSetupLists* chosen) const;
    // Forgets the groups; the dialog's lists are built again next time.
    void reset();

    // The dialog's lists no longer match the groups.
    bool listChanged() const { return m_listChanged; }
    void setListChanged(bool changed) { m_listChanged = changed; }
    const QString& defaultFolder() const { return m_defaultFolder; }
    void setDefaultFolder(const QString& folder) { m_defaultFolder = folder; }
    // The file name (without folder) the window proposes; empty: none.
    const QString& defaultFileName() const { return m_defaultFileName; }
    void setDefaultFileName(const QString& name) { m_defaultFileName = name; }
    bool resetAfterExport() const { return m_resetAfterExport; }
    void setResetAfterExport(bool on) { m_resetAfterExport = on; }
    // A master record without detail records still gives a line.
    bool emptyDetail() const { return m_emptyDetail; }
    void setEmptyDetail(bool on) { m_emptyDetail = on; }

private:
    TxtExportEntries m_entries;
    bool m_listChanged = true;
    QString m_defaultFolder;
    QString m_defaultFileName;
    bool m_resetAfterExport = false;
    bool m_emptyDetail = false;
};

// The file export component as the export module writes with it: decimal
// comma, dots in dates, colons in times, and the separators the user chose
// in this run (tab and no quotes until then). The caller's column-text
// handler passes each text through applyTxtExportSeparators.
void setUpTxtFileExporter(THDataTxtExport& exporter);
// Takes the separators the user chose; quoted values keep the line breaks
// of memo fields.
void applyChosenTxtSeparators(THDataTxtExport& exporter);
// Ends a pending session and forgets the datasets and mappings.
void resetTxtFileExporter(THDataTxtExport& exporter);

} // namespace zq::ui
