#pragma once

#include "ui/framework/reportprinterdialog.h"
#include "ui/printdata/fmbaasprinterdata.h"

#include <memory>
#include <vector>

namespace zq::db {
class DataSource;
class MemDataSet;
} // namespace zq::db
namespace zq::report {
class DataSetSource;
class Report;
} // namespace zq::report

namespace zq::tax {

// What a designed local sales-tax declaration (print-form class 19) prints:
// the report's period and time of making (ARU_PARAM, under the source
// dsDOKUMENDI_PAIS) and the administrators' lines (DOKUMENDI_PAIS, under
// dsDOKUMENDI_READ), besides the company, user and author of the base. The
// window fills both tables; the forms come from the central database.
class TfmMyygiMaksuDeklarPrnData : public zq::printdata::TfmBaasPrinterData {
    Q_OBJECT
public:
    static constexpr int kDokKlass = 19;

    explicit TfmMyygiMaksuDeklarPrnData(zq::maindata::TdmMainData& mainData, QObject* parent = nullptr);
    ~TfmMyygiMaksuDeklarPrnData() override;

    zq::db::MemDataSet& ARU_PARAM() { return *m_aruParam; }
    zq::db::MemDataSet& DOKUMENDI_PAIS() { return *m_dokumendiPais; }
    zq::db::QueryDataSet& quTrykiVormKesk() { return *m_vormKesk; }

    zq::ui::TReportPrinterDialog ReportPrinterDialog1;

    bool OpenData(int id = 0) override;
    void CloseData() override;
    // The memory tables' sources besides the base's datasets.
    void bindReport(zq::report::Report& report) override;
    QString masterSourceName() const override { return QStringLiteral("dsDOKUMENDI_READ"); }

    bool HasForm();
    // The first class-19 form bound to the module's datasets and tables.
    std::unique_ptr<zq::report::Report> LoadForm();
    // 1 prints, 2 previews, 3 writes the PDF file; errors are raised.
    void Run(int kind, const QString& fileName);

private:
    std::unique_ptr<zq::db::MemDataSet> m_aruParamTable;
    std::unique_ptr<zq::db::MemDataSet> m_paisTable;
    std::vector<std::unique_ptr<zq::report::DataSetSource>> m_tableSources;
    zq::db::MemDataSet* m_aruParam = nullptr;
    zq::db::MemDataSet* m_dokumendiPais = nullptr;
    zq::db::QueryDataSet* m_vormKesk = nullptr;
};

} // namespace zq::tax
