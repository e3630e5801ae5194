#pragma once

#include "finance/subledger_ui/fmomreskontra.h"

namespace zq::subledger {

// The ledger window by invoice reference: between the partners and the
// rows it lists the current partner's invoice references with what was
// asked, paid and is open, the due date and the days left to it; the rows
// below are those of the current reference. It shows the problem-debt and
// interest commands that act on its by-reference module.
class TfmOMResRef : public TfmOMReskontra {
    Q_OBJECT
public:
    explicit TfmOMResRef(zq::ui::TWindowServices& services, QWidget* owner = nullptr,
                         TdmOMResBaas* data = nullptr, zq::statements::TKanneOpener* kanne = nullptr);
    ~TfmOMResRef() override;

    void SetData(TdmOMResBaas* data) override;
    void RegisterSaveControls() override;
    bool AddExportData(zq::ui::TdmBaasTxtExport& module) override;
    zq::ui::TfmBaasQReport* CreateReport() override;

protected:
    bool ShowsProblemCommands() const override;
    void fillDetailLevels() override;

private:
    QTableView* DBGrid1 = nullptr;
    QSplitter* referenceSplitter = nullptr;

    void buildReferenceGrid();
    void refScrolled();
    void showLepingColumn();

    zq::db::DataSetModel* m_refModel = nullptr;
};

} // namespace zq::subledger
