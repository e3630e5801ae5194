#pragma once

#include "ui/framework/fmlihtarubaas.h"
#include "warehouse/subledger_letters/resaru.h"

#include <memory>

class QTableView;

namespace zq::db {
class DataSetModel;
}
namespace zq::subledger {
class TReskontraDokOpener;
}

namespace zq::warehouse {

// The unpaid invoices of customers or suppliers: the manager summary (by
// manager only), the partner summary and the invoices of the partner chosen
// there. The statement and the summaries are the report module's.
class TfmResMaksmataArvedAru : public zq::ui::TfmLihtAruBaas {
    Q_OBJECT
public:
    // opener opens a row's source document (null: nothing opens).
    explicit TfmResMaksmataArvedAru(zq::ui::TWindowServices& services,
                                    zq::subledger::TReskontraDokOpener* opener = nullptr,
                                    QWidget* owner = nullptr);
    ~TfmResMaksmataArvedAru() override;

    // Set by the caller before the report runs.
    TResAruParams Params;
    zq::subledger::TReskontraDokOpener* dokOpener() const { return m_opener; }

    void BuildReportSQL(QStringList& statementLines) override;
    void SetReportParams() override;
    void RunReport() override;
    bool AddExportData(zq::ui::TdmBaasTxtExport& module) override;
    TResAruKokkuvote& summaries() { return *m_sums; }

    void DBGrid1DblClick();

private:
    void quAruanneAfterOpen();
    void followPartner();
    void followAgent();

    zq::subledger::TReskontraDokOpener* m_opener;
    std::unique_ptr<TResAruKokkuvote> m_sums;
    QTableView* AgentDBGrid = nullptr;
    QTableView* PartnerDBGrid = nullptr;
    zq::db::DataSetModel* m_agentModel = nullptr;
    zq::db::DataSetModel* m_partnerModel = nullptr;
    bool m_building = true;
};

} // namespace zq::warehouse
