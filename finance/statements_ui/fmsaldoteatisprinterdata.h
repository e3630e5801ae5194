#pragma once

#include "ui/framework/reportprinterdialog.h"
#include "ui/printdata/fmbaasprinterdata.h"

#include <memory>
#include <vector>

class QPrinter;

namespace zq::db {
class MemDataSet;
}
namespace zq::report {
class DataSetSource;
class Report;
} // namespace zq::report

namespace zq::statements {

// What a designed balance-confirmation form (class 15) prints: the chosen
// partners (PARTNERID) with their partner record (PARTNER), each one's
// balances on our side (MEIE_VOLG) and theirs (NENDE_VOLG), the own
// company's auditor (OMA_FIR_AUDIITOR) and the two dates (ARU_PARAM),
// besides the company, user and author of the base. The window fills the
// memory tables; the debt tables show the rows of the current partner.
class TfmSaldoTeatisPrinterData : public zq::printdata::TfmBaasPrinterData {
    Q_OBJECT
public:
    static constexpr int kDokKlass = 15;

    explicit TfmSaldoTeatisPrinterData(zq::maindata::TdmMainData& mainData, QObject* parent = nullptr);
    ~TfmSaldoTeatisPrinterData() override;

    zq::db::MemDataSet& PARTNERID() { return *m_partnerid; }
    zq::db::MemDataSet& MEIE_VOLG() { return *m_meieVolg; }
    zq::db::MemDataSet& NENDE_VOLG() { return *m_nendeVolg; }
    zq::db::MemDataSet& ARU_PARAM() { return *m_aruParam; }
    zq::db::QueryDataSet& PARTNER() { return *m_partner; }
    zq::db::QueryDataSet& OMA_FIR_AUDIITOR() { return *m_audiitor; }
    zq::db::QueryDataSet& quTrykiVormKesk() { return *m_vormKesk; }
    zq::db::QueryDataSet& quTrykiVormFirma() { return *m_vormFirma; }

    // The chosen form: its id and whether it is the company's own.
    int VormId = 0;
    bool VormOma = false;
    // The printer kind 1 prints on ("Printer" of the setup dialog).
    zq::ui::TReportPrinterDialog ReportPrinterDialog1;

    bool OpenData(int id = 0) override;
    void CloseData() override;
    int CountForms();
    // The remembered form, checked against the lists: an own form id of a
    // company without own forms is dropped; without an id the company's
    // forms when it has any, else the central ones, from their first row.
    void ChooseDefaultForm(int& formId, bool& isOwn, QString& name);
    // 1 prints, 2 previews, 3 writes the PDF file; errors are raised.
    void Run(int kind, const QString& fileName);

    // The memory tables re-filtered on the current partner.
    void PARTNERIDAfterScroll();
    QString masterSourceName() const override { return QStringLiteral("PARTNERID"); }

    // The form bound to the module's datasets and memory tables.
    std::unique_ptr<zq::report::Report> LoadForm();

private:
    zq::db::MemDataSet* memTable(const QString& name);
    void setupDebtTable(zq::db::MemDataSet& t, bool meie);

    std::vector<std::unique_ptr<zq::db::MemDataSet>> m_tables;
    std::vector<std::unique_ptr<zq::report::DataSetSource>> m_tableSources;
    std::unique_ptr<zq::db::DataSource> m_dsPartnerid;
    zq::db::MemDataSet* m_partnerid = nullptr;
    zq::db::MemDataSet* m_meieVolg = nullptr;
    zq::db::MemDataSet* m_nendeVolg = nullptr;
    zq::db::MemDataSet* m_aruParam = nullptr;
    zq::db::QueryDataSet* m_partner = nullptr;
    zq::db::QueryDataSet* m_audiitor = nullptr;
    zq::db::QueryDataSet* m_vormKesk = nullptr;
    zq::db::QueryDataSet* m_vormFirma = nullptr;
};

} // namespace zq::statements
