#pragma once

#include "ui/framework/fmlihtarubaas.h"

#include <memory>

class QSplitter;
class QTableView;

namespace zq::db {
class DataSetModel;
}
namespace zq::statements {
class TKujuAruSession;
}

namespace zq::tax {

class TdmSeotudOsaPooledAru;

// The related-parties annex: the parent company and group on top, the
// totals per relation kind in the middle and the partners of the kind chosen
// there at the bottom. The window owns its module from SetAruanne on and
// frees it when it closes; it keeps the statement session the module reads
// through.
class TfmSeotudOsaPooledAru : public zq::ui::TfmLihtAruBaas {
    Q_OBJECT
public:
    TfmSeotudOsaPooledAru(zq::ui::TWindowServices& services, const QString& aruKind, const QString& caption,
                          QWidget* owner = nullptr);
    ~TfmSeotudOsaPooledAru() override;

    void SetAruanne(std::unique_ptr<TdmSeotudOsaPooledAru> aruanne);
    void SetReportParams() override;
    void RunReport() override;
    void RefreshData() override;
    zq::db::DataSet* GetReportQuery() override;
    // From the totals or the partner grid: the partners, then the totals;
    // else the parent/group list. The list is assembled again each time.
    bool AddExportData(zq::ui::TdmBaasTxtExport& module) override;

    TdmSeotudOsaPooledAru* aruanne() const { return m_aruanne.get(); }
    void keepSession(std::shared_ptr<zq::statements::TKujuAruSession> session) {
        m_session = std::move(session);
    }

protected:
    void FormClose() override;

private:
    QTableView* addGrid(const char* name, zq::db::DataSetModel*& model);

    QSplitter* splTabelid = nullptr;
    QTableView* DBGrid2 = nullptr;
    QTableView* DBGrid3 = nullptr;
    zq::db::DataSource* dsSaldod = nullptr;
    zq::db::DataSource* dsPartnerid = nullptr;
    zq::db::DataSetModel* m_saldodModel = nullptr;
    zq::db::DataSetModel* m_partneridModel = nullptr;
    std::shared_ptr<zq::statements::TKujuAruSession> m_session;
    std::unique_ptr<TdmSeotudOsaPooledAru> m_aruanne;
};

} // namespace zq::tax
