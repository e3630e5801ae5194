#pragma once

#include "ui/framework/export_job.h"
#include "ui/framework/export_list.h"
#include "ui/framework/hdatatxtexport.h"

#include <QObject>
#include <QPointer>
#include <QString>

class QTableView;
class QWidget;

namespace zq::ui {

class TfmBaasTxtExportSetup;
class TfmTxtExportSetup;

// The export command of list, document and report windows. A window binds
// itself (BindForm), registers the datasets or grids whose records can be
// exported (up to ten groups; the order gives the levels, the first is the
// deepest), and runs Execute: the setup dialog lets the user choose groups
// and columns, a subclass writes the result. A grid is a QTableView over a
// DataSetModel; the window is the QWidget the grids live in.
//
//   TdmTxtExport& m = *services.getTxtExport(true);   // the program's module
//   m.SetDefaultFolder(folder);
//   if (m.BindForm(this)) { m.AddGrid(DBGrid1, caption, true, true, false, true); ... }
//   m.Execute();
class TdmBaasTxtExport : public QObject {
    Q_OBJECT
public:
    explicit TdmBaasTxtExport(QObject* parent = nullptr);
    ~TdmBaasTxtExport() override;

    // A missing dataset is ignored, and so is anything beyond ten groups.
    void AddDataSet(zq::db::DataSet* dataSet, const QString& caption, bool selectable, bool selected,
                    bool allColumns);
    // Registers the grid's dataset; a grid without a dataset is ignored.
    void AddGrid(QTableView* grid, const QString& caption, bool selectable, bool selected, bool allColumns,
                 bool visibleOnly);
    void AddColumn(zq::db::DataSet* dataSet, const QString& fieldName, const QString& title);
    // False when this window (with this caption) is bound already and its
    // list is kept; otherwise the list is reset, the window remembered, and
    // the caller registers its datasets.
    bool BindForm(QWidget* form);
    // Shows the setup dialog and exports.
    void Execute();

    virtual TfmBaasTxtExportSetup* CreateSetupDialog();
    virtual void DoExport();
    virtual void BeforeSetupDialog() {}
    virtual void AfterSetupDialog(bool /*confirmed*/) {}
    virtual void ResetList();

    QWidget* boundForm() const { return m_form; }
    const TxtExportEntries& Entries() const { return m_job.entries(); }
    TfmBaasTxtExportSetup* setupDialog() const;
    const QString& DefaultFolder() const { return m_job.defaultFolder(); }
    // The file name the run proposes in the default folder; empty: none.
    void SetDefaultFileName(const QString& name) { m_job.setDefaultFileName(name); }
    const QString& DefaultFileName() const { return m_job.defaultFileName(); }
    void SetDefaultFolder(const QString& folder) { m_job.setDefaultFolder(folder); }
    bool ResetAfterExport() const { return m_job.resetAfterExport(); }
    void SetResetAfterExport(bool on) { m_job.setResetAfterExport(on); }
    // A master record without detail records still gives a line.
    bool EmptyDetail() const { return m_job.emptyDetail(); }
    void SetEmptyDetail(bool on) { m_job.setEmptyDetail(on); }
    // What the run exports, without the window and the dialogs.
    const zq::ui::TxtExportJob& Job() const { return m_job; }
    // For the print variant.
    QString ReportTitle;
    QString ReportSubTitle;

    // The columns of a grid in the order it shows them.
    static QList<TxtExportGridColumn> GridColumns(const TxtExportEntry& entry);
    // The grid the export takes on its own when nothing is registered.
    static QTableView* chooseGrid(QWidget* form);

protected:
    // The deepest and the top checked level of the dialog.
    std::pair<int, int> CheckedLevels() const;

private:
    bool buildListFromForm();
    void fillDialog();

    zq::ui::TxtExportJob m_job;
    QPointer<QWidget> m_form;
    QString m_formCaption;
    QPointer<TfmBaasTxtExportSetup> m_dialog;
};

// The file and clipboard export through HDataTxtExport1, with the
// hierarchical form in which master lines precede their detail lines.
class TdmTxtExport : public TdmBaasTxtExport {
    Q_OBJECT
public:
    explicit TdmTxtExport(QObject* parent = nullptr);
    ~TdmTxtExport() override;

    TfmBaasTxtExportSetup* CreateSetupDialog() override;
    void DoExport() override;
    void ResetList() override;
    // The setup dialog once the first export made it.
    TfmTxtExportSetup* fmTxtExportSetup() const;
    // The separators dialog on the shared settings; true on OK.
    bool EditSeparators();
    void HDataTxtExport1WriteColText(THDataTxtExport& sender, const QString& sDataSetName,
                                     zq::db::Field* AField, const QString& sColumnTitle, QString& sText);

    // Mapping lines name fields by field name instead of display name.
    bool FieldNameMode = false;
    THDataTxtExport* HDataTxtExport1 = nullptr;
};

} // namespace zq::ui
