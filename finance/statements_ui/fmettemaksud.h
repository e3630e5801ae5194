#pragma once

#include "ui/framework/fmbaasqreport.h"
#include "ui/framework/fmmdibaas.h"

#include <memory>
#include <vector>

class QTableView;

namespace zq::db {
class DataSetModel;
}
namespace zq::report {
class DataSetSource;
}

namespace zq::statements {

class TdmEttemaksud;
class TKanneOpener;

// The prepayments' print: one band per group (account, sub-account,
// amounts, currency, reference) and, when asked, its rows below it.
class TfmEttemaksudRep : public zq::ui::TfmBaasQReport {
    Q_OBJECT
public:
    explicit TfmEttemaksudRep(zq::ui::TWindowServices& services, QObject* owner = nullptr);
    ~TfmEttemaksudRep() override;

    void SeoAndmed(TdmEttemaksud* data);
    void SeaDetailid(bool on);
    // Only the window's current group: the groups are not walked.
    void AinultValitud();
    void SeaLeheVahetus(bool on);
    bool NaitaNullised = false;

    zq::report::ReportSubDetail* SubDet = nullptr;

private:
    void buildBands();

    std::unique_ptr<zq::report::DataSetSource> m_heads;
    std::unique_ptr<zq::report::DataSetSource> m_rows;
    zq::report::ColumnLayout m_headLayout;
    zq::report::ColumnLayout m_rowLayout;
    bool m_details = false;
};

// The prepayments window: the groups above, the rows of the current group
// below; F3 or a double click on a row opens its entry.
class TfmEttemaksud : public zq::ui::TfmMDIBaas {
    Q_OBJECT
public:
    // kanne (not owned, may be null) outlives the window; the window owns the
    // data module.
    TfmEttemaksud(zq::ui::TWindowServices& services, QWidget* owner = nullptr, TKanneOpener* kanne = nullptr);
    ~TfmEttemaksud() override;

    void SeoAndmed(std::unique_ptr<TdmEttemaksud> module);
    TdmEttemaksud* dataModule() const { return m_data.get(); }

    void RefreshData() override;
    void AvaKanne();
    bool AddExportData(zq::ui::TdmBaasTxtExport& module) override;
    zq::ui::TfmBaasQReport* CreateReport() override;

protected:
    void FormClose() override;

private:
    // The row grid on the row dataset the module chose for the group.
    void followRows();

    QTableView* grHead = nullptr;
    QTableView* grRead = nullptr;
    zq::db::DataSetModel* m_headModel = nullptr;
    zq::db::DataSetModel* m_readModel = nullptr;
    TKanneOpener* m_kanne;
    std::unique_ptr<TdmEttemaksud> m_data;
};

} // namespace zq::statements
