#pragma once

#include "ui/framework/fmmdibaas.h"

#include <memory>

class QAction;
class QListWidget;
class QSplitter;
class QTabWidget;
class QTableView;

namespace zq::db {
class DataSetModel;
}
namespace zq::ledger {
class TdmZQMainData;
}
namespace zq::statements {
class TKujuAruSession;
}

namespace zq::tax {

class TdmFI_Aru_Yld;
class TFI_Aru_LiisData;

// "FI aruanded": the supervisory statistics of one period on tabs (the
// balance sheet, the income statement and the four consumer-credit tables)
// with "Salvesta XML", which writes them as the supervisor's report files.
// The launcher sets the run's values on data(), then calls Calculate.
class TfmFI_Aru_Liis : public zq::ui::TfmMDIBaas {
    Q_OBJECT
public:
    TfmFI_Aru_Liis(zq::ui::TWindowServices& services, zq::ledger::TdmZQMainData& mainData,
                   QWidget* owner = nullptr);
    ~TfmFI_Aru_Liis() override;

    TFI_Aru_LiisData& data() { return *m_data; }

    void Calculate();
    void RefreshData() override;
    void RegisterSaveControls() override;
    void SalvestaXML1Click();

private:
    void ShowParams();
    void bind();

    std::shared_ptr<zq::statements::TKujuAruSession> m_session;
    std::unique_ptr<TdmFI_Aru_Yld> m_definitions;
    std::unique_ptr<TFI_Aru_LiisData> m_data;
    QListWidget* lbAruParams = nullptr;
    QSplitter* reportSplitter = nullptr;
    QTabWidget* pcAruanded = nullptr;
    std::vector<QTableView*> m_grids;
    std::vector<zq::db::DataSetModel*> m_models;
    QAction* SalvestaXML1 = nullptr;
};

} // namespace zq::tax
