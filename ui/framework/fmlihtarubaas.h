#pragma once

#include "ui/framework/mysqldatasetfilter.h"

#include "ui/framework/fmmdibaas.h"

#include <QDate>

#include <memory>

class QFrame;
class QKeyEvent;
class QListWidget;
class QSplitter;
class QTableView;

namespace zq::db {
class DataSet;
class DataSetModel;
class DataSource;
class Field;
class QueryDataSet;
class Transaction;
} // namespace zq::db

namespace zq::ui {

class TdmLihtAruanne;
class TfmSimpleDynQReport;

// Keeps the grid's column titles whole: a column narrower than its title
// widens to it whenever the columns are made anew, since a right-aligned
// title would otherwise lose its first letters. A column the user narrows
// afterwards shows its title cut at the end, marked.
void keepHeaderCaptionsWhole(QTableView& grid);

// A report window that is one query shown in a grid: the report's parameter
// lines above, the rows below. The grid sorts by column title where the
// descendant allows it, searches by typing, and prints or previews as a
// generated table whose header repeats the parameter lines. A descendant
// writes the statement and its parameters; this base runs, prints, exports
// and sorts.
//
// The report query runs on a read-only read-committed transaction of its own
// on the company database, when the window is given one.
class TfmLihtAruBaas : public TfmMDIBaas {
    Q_OBJECT
public:
    explicit TfmLihtAruBaas(TWindowServices& services, QWidget* owner = nullptr);
    ~TfmLihtAruBaas() override;

    QString ReportTitle;
    bool SkipTitleClick = false;
    // The designed statement and the title-click sort of the window's
    // datasets: the program's states from the services, else the window's
    // own.
    TMySQLDataSetFilters& dataSetFilters();

private:
    std::unique_ptr<TMySQLDataSetFilters> m_ownFilters;
    // The report's reading; made on the company database when the services
    // name a main data module with an open company.
    std::unique_ptr<TdmLihtAruanne> m_reading;

public:
    // --- virtual operations ----------------------------------------------
    virtual bool PrintsAsTable();
    virtual zq::db::DataSet* GetReportQuery();
    virtual void BuildReportSQL(QStringList& statementLines);
    virtual void SetReportParams();
    virtual bool CanSortBy(QTableView* grid, zq::db::Field* field);
    virtual bool IsUnionReport(QTableView* grid, zq::db::Field* field);
    virtual void RunReport();

    TfmBaasQReport* CreateReport() override;
    void Print(int count) override;
    void Preview() override;
    QString GetDokTyyp() override;
    QString GetTehLiik() override;
    bool AskCopiesOnPrint() override;
    bool AddExportData(TdmBaasTxtExport& module) override;
    void RefreshData() override;

    // --- non-virtual operations --------------------------------------------
    QString GetReportTitle() const;
    // The parameter lines joined with " & ".
    QString paramsText() const;
    // The generated table of the text-print module; null when the module
    // refuses the window's data or the setup is cancelled.
    std::unique_ptr<TfmSimpleDynQReport> BuildTableReport();
    void PrintAsTable(bool preview);
    // The date-range condition of a column for a descendant's statement.
    static QString RangeCondition(const QString& column, bool notNullWhenEmpty, const QDate& from,
                                  const QDate& to);

    // --- handlers ------------------------------------------------------------
    void DBGrid1TitleClick(int column);
    bool DBGrid1KeyDown(QKeyEvent* key);
    bool DBGrid1KeyPress(QKeyEvent* key);
    void DBGrid1MouseDown() { SkipTitleClick = false; }
    void DBGrid1ColumnMoved() { SkipTitleClick = true; }

protected:
    zq::db::DataSource* dsAruanne = nullptr;

    // --- layout --------------------------------------------------------
    QListWidget* lbAruParams = nullptr;
    QSplitter* Splitter1 = nullptr;
    QFrame* Panel1 = nullptr;
    QTableView* DBGrid1 = nullptr;
    zq::db::QueryDataSet* quAruanne = nullptr;

    void FormClose() override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    // The report's reading: begun before the report query opens again, and
    // ended by a descendant that copies the rows it read into its own.
    void BeginReading();
    void EndReading();

private:
    void buildLayout();
    void sortBy(QTableView* grid, zq::db::Field* field, int column, bool fromTitle);
    zq::db::DataSetModel* m_model = nullptr;
};

} // namespace zq::ui
