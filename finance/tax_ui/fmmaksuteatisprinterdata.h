#pragma once

#include "ui/framework/reportprinterdialog.h"
#include "ui/printdata/fmbaasprinterdata.h"

#include <memory>
#include <vector>

namespace zq::db {
class MemDataSet;
}
namespace zq::report {
class DataSetSource;
class Report;
} // namespace zq::report

namespace zq::tax {

// What a designed tax-notice form (class 9) prints: the notice's header
// (DOKUMENDI_PAIS), its lines (DOKUMENDI_READ) with the tax kinds of the
// current line (DOKUMENDI_REA_DETAILID), the payees (DOK_KOKKU_READ) and the
// collectors' bank accounts, besides the company, user and author of the
// base. The report window fills the tables.
class TfmMaksuTeatisPrinterData : public zq::printdata::TfmBaasPrinterData {
    Q_OBJECT
public:
    static constexpr int kDokKlass = 9;

    explicit TfmMaksuTeatisPrinterData(zq::maindata::TdmMainData& mainData, QObject* parent = nullptr);
    ~TfmMaksuTeatisPrinterData() override;

    zq::db::MemDataSet& DOKUMENDI_PAIS() { return *m_pais; }
    zq::db::MemDataSet& DOKUMENDI_READ() { return *m_read; }
    zq::db::MemDataSet& DOKUMENDI_REA_DETAILID() { return *m_detailid; }
    zq::db::MemDataSet& DOK_KOKKU_READ() { return *m_kokku; }
    zq::db::MemDataSet& MAKSUKOGUJA_PANGAKONTOD() { return *m_kontod; }
    zq::db::QueryDataSet& quTrykiVormKesk() { return *m_vormKesk; }

    zq::ui::TReportPrinterDialog ReportPrinterDialog1;

    bool OpenData(int id = 0) override;
    void CloseData() override;
    // The memory tables' sources besides the base's datasets.
    void bindReport(zq::report::Report& report) override;
    QString masterSourceName() const override { return QStringLiteral("DOKUMENDI_READ"); }

    void DOKUMENDI_PAISNewRecord();
    void DOKUMENDI_READAfterScroll();

    // The class-9 form with the lowest id bound to the tables.
    std::unique_ptr<zq::report::Report> LoadForm();
    // 1 prints, 2 previews, 3 writes the PDF file; errors are raised.
    void Run(int kind, const QString& fileName);

private:
    zq::db::MemDataSet* memTable(const QString& name);

    std::vector<std::unique_ptr<zq::db::MemDataSet>> m_tables;
    std::vector<std::unique_ptr<zq::report::DataSetSource>> m_tableSources;
    zq::db::MemDataSet* m_pais = nullptr;
    zq::db::MemDataSet* m_read = nullptr;
    zq::db::MemDataSet* m_detailid = nullptr;
    zq::db::MemDataSet* m_kokku = nullptr;
    zq::db::MemDataSet* m_kontod = nullptr;
    zq::db::QueryDataSet* m_vormKesk = nullptr;
};

} // namespace zq::tax
