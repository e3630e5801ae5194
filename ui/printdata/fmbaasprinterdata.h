#pragma once

#include "core/db/datasource.h"
#include "core/db/querydataset.h"
#include "core/db/transaction.h"
#include "core/db/transaction_scope.h"

#include <QObject>
#include <QString>

#include <memory>
#include <optional>
#include <vector>

namespace zq::maindata {
class TdmMainData;
}
namespace zq::report {
class DataSetSource;
class Report;
} // namespace zq::report

namespace zq::printdata {

// The base of every print-data module: the datasets a print form prints,
// by their component names, which stored forms refer to. This base gives
// every form the own company (OMA_FIRMA), the logged-in user
// (AKTIIVNE_KASUTAJA) and the author of the printed document
// (DOKUMENDI_KOOSTAJA, by the MADE_BY of the master a descendant gives it).
// It reads through two read-only transactions of its own, one on the
// central and one on the company database; they stay started between the
// documents of a run and end with RollbackTransactions (or CloseData).
//
// Construction registers the report function SUMMA_S0NADEGA and opens
// nothing. A run is OpenData, print or preview of a form bound with
// bindReport, then Done.
class TfmBaasPrinterData : public QObject {
    Q_OBJECT
public:
    explicit TfmBaasPrinterData(zq::maindata::TdmMainData& mainData, QObject* parent = nullptr);
    ~TfmBaasPrinterData() override;

    zq::maindata::TdmMainData& mainData() const { return m_main; }
    zq::db::Transaction& trKesk() { return *m_trKesk; }
    zq::db::Transaction& trFirma() { return *m_trFirma; }

    zq::db::QueryDataSet& OMA_FIRMA() { return *m_omaFirma; }
    zq::db::QueryDataSet& AKTIIVNE_KASUTAJA() { return *m_aktiivneKasutaja; }
    zq::db::QueryDataSet& DOKUMENDI_KOOSTAJA() { return *m_dokumendiKoostaja; }
    zq::db::DataSource& dsOMA_FIRMA() { return *m_dsOmaFirma; }
    zq::db::DataSource& dsAKTIIVNE_KASUTAJA() { return *m_dsAktiivneKasutaja; }
    zq::db::DataSource& dsDOKUMENDI_KOOSTAJA() { return *m_dsDokumendiKoostaja; }

    // Opens the datasets for the document Id; overrides open their own
    // first and end with their parent's. A failure closes the base
    // datasets and goes on to the caller.
    virtual bool OpenData(int id);
    // A form was loaded for this module: the preview's settings.
    virtual void AfterReportLoaded(zq::report::Report& report);
    virtual void CloseData();
    // Printing ended.
    virtual void Done();

    // The print's reading on both transactions, from here until
    // RollbackTransactions (or the module's end); a transaction already
    // open stays its opener's.
    void StartTransactions();
    void RollbackTransactions();

    // Gives the report every dataset of the module as a source under its
    // component name; a report without a source of its own walks
    // masterSourceName(). The sources live as long as the module. A module
    // whose tables are not datasets of the base adds their sources first, so
    // that the designer offers them too.
    virtual void bindReport(zq::report::Report& report);
    // The source of a dataset by its component name, or nullptr.
    zq::report::DataSetSource* source(const QString& name) const;
    // The component names of the module's datasets, in the order made.
    QStringList dataSetNames() const;
    // A dataset of the module by its component name, or nullptr.
    zq::db::QueryDataSet* findDataSet(const QString& name) const;
    // The dataset a form's detail band walks; empty: the form prints once.
    virtual QString masterSourceName() const { return {}; }

protected:
    // A dataset of the module: named for the forms, given a report source.
    zq::db::QueryDataSet& addDataSet(const QString& name, zq::db::Transaction& tr, const QString& sql);

private:
    zq::maindata::TdmMainData& m_main;
    std::unique_ptr<zq::db::Transaction> m_trKesk;
    std::unique_ptr<zq::db::Transaction> m_trFirma;
    // The reading StartTransactions began, ended with the module at the
    // latest; declared after the transactions, which outlive it.
    std::optional<zq::db::TransactionScope> m_readKesk;
    std::optional<zq::db::TransactionScope> m_readFirma;
    std::vector<std::unique_ptr<zq::db::QueryDataSet>> m_dataSets;
    std::vector<std::unique_ptr<zq::report::DataSetSource>> m_sources;
    zq::db::QueryDataSet* m_omaFirma = nullptr;
    zq::db::QueryDataSet* m_aktiivneKasutaja = nullptr;
    zq::db::QueryDataSet* m_dokumendiKoostaja = nullptr;
    zq::db::DataSource* m_dsOmaFirma = nullptr;
    zq::db::DataSource* m_dsAktiivneKasutaja = nullptr;
    zq::db::DataSource* m_dsDokumendiKoostaja = nullptr;
};

} // namespace zq::printdata
