#pragma once

#include "posting/print/vormitrykk.h"
#include "ui/framework/fmlihtarubaas.h"
#include "warehouse/reports/intrastat.h"

#include <QPointer>

#include <functional>
#include <memory>

class QLabel;
class QTableView;

namespace zq::db {
class DataSetModel;
class QueryDataSet;
} // namespace zq::db

namespace zq::ui {
class TReportPrinterDialog;
}

namespace zq::warehouse {

class TfmIStatPrinterData;
class TfmIStatPrintSetup;

// What the Intrastat window asks of the program: whether a country is an EU
// member on a date (the Intrastat variant keeps only the rows of two member
// countries) and opening a stock document at a row (head id, row id). None:
// no country is a member and no document opens.
class TIntrastatAruHost {
public:
    virtual ~TIntrastatAruHost() = default;
    virtual bool IsEuRiik(const QString& riik, const QDate& date) = 0;
    virtual void OpenLDokAtRow(int headId, int readId) = 0;
};

// The Intrastat report (and the variant of every dispatch and arrival):
// headers per direction and own country, the report rows of the current
// header and the document rows behind the current report row. The grouped
// query is read once into the two tables and closed; the detail follows the
// current row.
class TfmIntrastatAru : public zq::ui::TfmLihtAruBaas, private zq::posting::print::TVormiTrykk {
    Q_OBJECT
public:
    explicit TfmIntrastatAru(zq::ui::TWindowServices& services, TIntrastatAruHost* host = nullptr,
                             QWidget* owner = nullptr);
    ~TfmIntrastatAru() override;

    // Set by the caller before the report runs.
    TIntrastatParams Params;
    // The company country; the main data module's when empty.
    QString FirRiigiKood;
    // Runs the print setup; tests answer it. Null: the dialog's own exec.
    std::function<bool(TfmIStatPrintSetup&)> ExecPrintSetup;

    void BuildReportSQL(QStringList& statementLines) override;
    void SetReportParams() override;
    void RunReport() override;
    void RefreshData() override;
    bool CanSortBy(QTableView* grid, zq::db::Field* field) override;
    bool AddExportData(zq::ui::TdmBaasTxtExport& module) override;
    // Through a designed form of class 16, not the table print: 1 print,
    // 2 preview, 3 a PDF file.
    void Print(int count) override;
    void Preview() override;
    bool ExportPDF(const QString& fileName, bool forMail) override;
    bool PrintWithForm(int option, const QString& fileName);
    // The filled print data after the setup, or null (no forms, cancelled).
    std::unique_ptr<TfmIStatPrinterData> CreatePrintData(int option);

    TIntrastatTables& tables() { return *m_tables; }
    zq::db::QueryDataSet& quDetLiikumised() { return *m_detail; }

    void dgrDetLiikumisedDblClick();

private:
    void tamAruanneAfterScroll();
    void openDetail();
    QString companyCountry() const;
    // The print data's printing (on the printer the setup chose) and
    // preview.
    void PrintReport(zq::report::Report& report) override;
    void PreviewReport(zq::report::Report& report) override;

    TIntrastatAruHost* m_host;
    // The printer settings of the print being made; they go with its print data.
    QPointer<zq::ui::TReportPrinterDialog> m_printer;

    std::unique_ptr<TIntrastatTables> m_tables;
    std::unique_ptr<zq::db::QueryDataSet> m_detail;
    QTableView* DBGrid2 = nullptr;
    QTableView* dgrDetLiikumised = nullptr;
    QLabel* panAruReadPais = nullptr;
    QLabel* panDetLiikumisedPais = nullptr;
    zq::db::DataSetModel* m_paisModel = nullptr;
    zq::db::DataSetModel* m_rowsModel = nullptr;
    zq::db::DataSetModel* m_detailModel = nullptr;
    QString m_detailSql;
    bool m_loading = false;
};

} // namespace zq::warehouse
