#pragma once

#include <memory>

#include "ui/framework/mysqldatasetfilter.h"

#include "core/db/dataset.h"
#include "ui/framework/fmmdibaas.h"

class QFrame;
class QKeyEvent;
class QLineEdit;
class QPushButton;
class QTableView;

namespace zq::db {
class DataSetModel;
class DataSource;
class THDBNavigator;
} // namespace zq::db

namespace zq::ui {

// A child window of the main window with a filterable list of records: a
// filter panel above the grid, buttons to add, change, delete, save and
// cancel rows in place, title-click sorting, and the list's print and
// export as a table. Descendants give the dataset, the filter edits and,
// where a row stands for a document, the opening of that document.
//
// The master dataset opens in the create step (AfterConstruction), once the
// descendant has bound it.
class TfmMDIListBaas : public TfmMDIBaas {
    Q_OBJECT
public:
    explicit TfmMDIListBaas(TWindowServices& services, QWidget* owner = nullptr);
    ~TfmMDIListBaas() override;

    bool SkipTitleClick = false;
    // The designed statement and the title-click sort of the window's
    // datasets: the program's states from the services, else the window's
    // own.
    TMySQLDataSetFilters& dataSetFilters();

private:
    std::unique_ptr<TMySQLDataSetFilters> m_ownFilters;

public:
    zq::db::DataSet* MasterDataSet() const;
    zq::db::DataSetModel* GridModel() const { return m_model; }

    // --- virtual operations ----------------------------------------------
    virtual void OpenData();
    virtual bool ConfirmDelete();
    virtual zq::db::DataSetState GetMasterState();
    virtual void UpdateButtons(zq::db::DataSetState state);
    virtual bool CanSortBy(QTableView* grid, zq::db::Field* field);
    virtual bool SortByColumnNumber(QTableView* grid, zq::db::Field* field);
    // A descendant rebuilds the master query's condition from its filter
    // edits and answers true when it did.
    virtual bool ApplyFilter();
    // A descendant opens the current row's document (or a new one) in its
    // own window and answers true.
    virtual bool OpenDocument(bool isNew);
    virtual void Refresh();

    TfmBaasQReport* CreateReport() override;
    bool AddExportData(TdmBaasTxtExport& module) override;
    bool PdfAllowed() override;
    void Print(int count) override;
    void Preview() override;
    void RefreshData() override { Refresh(); }
    bool FormCloseQuery() override;

    // --- pending edits ---------------------------------------------------
    bool hasPendingEdits() const;
    void savePending();
    void cancelPending();

    // --- handlers ------------------------------------------------------------
    void btOtsiClick() { Refresh(); }
    void btLisaClick();
    void btMuudaClick();
    void btKustutaClick();
    void btSalvestaClick() { savePending(); }
    void btCancelClick() { cancelPending(); }
    void DBGrid1DblClick();
    void mnuAvaDokumentClick() { OpenDocument(false); }
    bool DBGrid1KeyDown(QKeyEvent* key);
    void DBGrid1TitleClick(int column);
    void DBGrid1MouseDown() { SkipTitleClick = false; }
    void DBGrid1ColumnMoved() { SkipTitleClick = true; }
    void MasterDataSourceStateChange() { UpdateButtons(GetMasterState()); }
    // For the descendants' filter edits: Enter without modifiers applies the filter.
    bool UpdateFilterOnKeyDown(QKeyEvent* key);
    // For the descendants' filter edits with a look-up button: the broker
    // finds a record of the kind the edit's "tag" property names, from the
    // edit's text; a chosen key goes into the edit, its name into the hint.
    void DoFilterSelection(QLineEdit* edit);

protected:
    zq::db::DataSource* MasterDataSource = nullptr;

    // On MasterDataSource: first, prior, next, last.
    zq::db::THDBNavigator* dbnavMaster = nullptr;

    // --- layout --------------------------------------------------------
    QFrame* panFilter = nullptr;
    QPushButton* btOtsi = nullptr;
    QTableView* DBGrid1 = nullptr;
    QFrame* panButtons = nullptr;
    QPushButton* btLisa = nullptr;
    QPushButton* btKustuta = nullptr;
    QPushButton* btMuuda = nullptr;
    QPushButton* btSalvesta = nullptr;
    QPushButton* btCancel = nullptr;
    QAction* msepAvaDokBefore = nullptr;
    QAction* mnuAvaDokument = nullptr;

    void FormCreate() override;
    void FormClose() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildLayout();
    void syncGrid();
    // The datasets of the window's data sources, the master first.
    QList<zq::db::DataSet*> windowDataSets() const;

    zq::db::DataSetModel* m_model = nullptr;
    bool m_syncing = false;
};

// The statement text of a dataset that has one (a query dataset), else empty.
QString dataSetStatementText(const zq::db::DataSet* dataSet);

} // namespace zq::ui
