#pragma once

#include "ui/framework/list_select.h"
#include "ui/framework/savecomplist.h"
#include "ui/framework/window_services.h"

#include <QDialog>
#include <QPointer>
#include <QString>

#include <functional>
#include <initializer_list>
#include <memory>

class QFrame;
class QPushButton;
class QTableView;
class QTimer;
namespace zq::util {
class TtlkLanguage;
}

namespace zq::db {
struct SearchSelect;
class DataSet;
class DataSetModel;
class DataSource;
} // namespace zq::db

namespace zq::ui {

class TdmBaasTxtExport;

// The preference "Salvesta otsingute parameetrid igale firmale eraldi" as
// the preferences window stores it: key "cbOtsingFirmadEraldi" of section
// "PREFERENCES" of the program-wide ini file, "true" (the default) or
// "false". The program's start-up hands the reader to the windows through
// their services set (TMainIniWindowProgram).
bool readPerCompanySearchValues(const QString& programIniFile);
// Grid columns whose width a window's layout sets: the width is the layout's
// (96 pixels per inch), given to the column at once at the grid's
// resolution, and the window scales it to its screen again after
// construction; columns without one are left to the grid.
void setGridLayoutColumnWidth(QTableView* grid, int column, int width);
// Forgets the layout widths set: the widths are kept by column position, so
// a window whose columns move lays them out anew from here.
void clearGridLayoutColumnWidths(QTableView* grid);
inline int scaledColumnWidth(int width, int pixelsPerInch) {
    return width * pixelsPerInch / 96;
}
void scaleGridLayoutColumns(QTableView* grid, int pixelsPerInch);

// The base of every list and selection window: a search panel above a grid
// over a dataset, the keyboard protocol (Enter searches or chooses, page and
// arrow keys move), the title-click sort state, the saved search values and
// the text export and print of the grid. The chosen row is handed back in
// ResultKey and ResultName after the modal result OK.
//
// Virtual hooks that the C++ constructor cannot reach yet (registering the
// search controls, loading their values, the create handler) run in
// AfterConstruction, once the subclass's constructor has finished: the
// opener calls it (ShowListTransForm does), and the first show runs it when
// nobody did.
class TfmListBaas : public QDialog {
    Q_OBJECT
public:
    // The window keeps the program's services (they outlive it).
    explicit TfmListBaas(TWindowServices& services, QWidget* owner = nullptr);
    ~TfmListBaas() override;

    // Loads the saved values, runs the create handler and scales the grid's
    // layout column widths to the screen.
    void AfterConstruction();
    // The layout widths of DBGrid1 scaled; kept for every new column set of
    // the grid's model (a search that opens the dataset again).
    void scaleGridColumns(int pixelsPerInch);

    zq::util::TtlkLanguage* tlkLanguage1 = nullptr;

    // --- fields --------------------------------------------------------
    std::unique_ptr<TSaveCompList> SaveList;
    bool ResultsCurrent = false;
    bool Navigated = false;
    QString SortedField;
    QString SortOrder;
    bool SkipTitleClick = false;
    QString ResultKey;
    QString ResultName;
    TfmListBaas* MasterList = nullptr;

    // --- virtual operations ----------------------------------------------
    virtual void SetResult();
    virtual void DoSearch();
    virtual void AcceptChoice();
    virtual void RegisterSaveControls();
    virtual void ClearSearch();
    virtual QString GetSaveSection();
    virtual QString GetSaveFileName();
    virtual void SortByField(const QString& fieldName);
    virtual QString GetSortPrefix(const QString& prefix, const QString& fieldName);
    virtual QString GetSortColumn(const QString& prefix, const QString& fieldName);
    virtual bool SortReRuns();
    virtual bool AddExportData(TdmBaasTxtExport& module);
    virtual bool CanExport();
    virtual bool CanPrint();
    virtual void LinkedFormChanged(QObject* sender, int event);

    // --- non-virtual operations --------------------------------------------
    void AddSaveControl(QObject* control, const QString& key, const QString& defaultValue);
    void MarkSearchChanged(QObject* sender = nullptr);
    void SaveSearchValues();
    void LoadSearchValues();
    zq::db::DataSet* GetDataSet() const;
    // The rows the list shows, given by its opener.
    void SetDataSet(zq::db::DataSet* dataSet);
    // Controls added to the search panel, in this order: right after
    // `after`, or without it after the controls added so far, before the
    // stretch that keeps the search buttons at the right.
    void addSearchControls(std::initializer_list<QWidget*> controls, QWidget* after = nullptr);
    // The caption of the OK button.
    void setOkCaption(const QString& caption);
    zq::db::DataSetModel* GridModel() const { return m_model; }
    void SearchDone();
    void SetNavigated(bool value);
    QString BuildOrderBy(const QString& prefix);
    void ExportGrid();
    void PrintGrid(bool preview);

    // --- handlers ------------------------------------------------------------
    void btOkClick();
    virtual void btCancelClick();
    void btOtsiClick() { DoSearch(); }
    void btPuhastaClick() { ClearSearch(); }
    void btEkspordiClick() { ExportGrid(); }
    void btPrintClick() { PrintGrid(true); }
    void Timer1Timer() { SetNavigated(true); }
    void DBGrid1ColumnMoved() { SkipTitleClick = true; }
    void DBGrid1MouseDown() { SkipTitleClick = false; }
    void DBGrid1TitleClick(int column);
    // The window's key preview: true when the key was handled.
    virtual bool FormShortCut(int key, Qt::KeyboardModifiers modifiers);
    virtual void DBGrid1DblClick() {}

    // Esc presses the cancel button.
    void reject() override;

protected:
    // The grid's data source; the grid's model follows its dataset.
    zq::db::DataSource* DataSource1 = nullptr;

    // --- layout --------------------------------------------------------
    QFrame* Panel1 = nullptr;
    QPushButton* btOtsi = nullptr;
    QPushButton* btPuhasta = nullptr;
    QFrame* Panel2 = nullptr;
    QPushButton* btOk = nullptr;
    QPushButton* btCancel = nullptr;
    QPushButton* btEkspordi = nullptr;
    QPushButton* btPrint = nullptr;
    QTableView* DBGrid1 = nullptr;
    QTimer* Timer1 = nullptr;

    // The window's create handler; runs once, after the saved values were loaded.
    virtual void FormCreate() {}
    // Runs after RegisterSaveControls, before the saved values are loaded:
    // what a constructor was given that needs the subclass's dataset.
    virtual void applyConstructorArgs() {}
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    // Ends a modal run with the result, or closes an MDI child window.
    void closeWithResult(int result);
    bool isMDIChild() const;
    TWindowServices& Services() const { return m_services; }

private:
    void buildLayout();
    void connectButtons();
    void connectGrid();
    void syncGridToDataSet();
    void moveInGrid(int distance);

    TWindowServices& m_services;
    zq::db::DataSetModel* m_model = nullptr;
    bool m_constructed = false;
    bool m_syncing = false;
    int m_pixelsPerInch = 0; // 0 until the widths were scaled
};

// Sets the parameters of the search statement on the list's query dataset
// and gives the statement's lines for the list's BuildSelectSQL: the list
// sets the text next, which keeps the parameters set.
QStringList boundSearchLines(TfmListBaas& list, const zq::db::SearchSelect& select);

} // namespace zq::ui
