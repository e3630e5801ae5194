#pragma once

#include "payroll/calc/haigushyvitise_maksmine.h"
#include "payroll/registers_ui/fmpalgaregistrilist.h"

class QLabel;
class QPushButton;
class QTableView;

namespace zq::db {
class DataSetModel;
class DataSource;
class THDBNavigator;
} // namespace zq::db

namespace zq::payroll {

class TdmTooPalkFirma;

// "Töövõimetuslehed": the certificates of incapacity for work, typed in the
// grid with their release periods below, filtered by a person (or a person
// class) and by the days the release periods cover. "Arvuta hüvitis" computes the employer's sick benefit of
// the current certificate onto an extra card.
class TfmHaigusLehed : public TfmPalgaRegistriList {
    Q_OBJECT
public:
    // maksmine: the payment dialog the benefit command shows; null: the
    // module's own way of asking.
    TfmHaigusLehed(zq::ui::TWindowServices& services, TdmTooPalkFirma& palk, QWidget* owner = nullptr,
                   THaigusHyvitiseMaksmine* maksmine = nullptr);
    ~TfmHaigusLehed() override;

    zq::db::DataSetState GetMasterState() override;
    void UpdateButtons(zq::db::DataSetState state) override;
    bool ApplyFilter() override;
    // On the card number column opens the benefit's card; the other rows
    // and columns are changed in the grid.
    bool OpenDocument(bool isNew) override;
    void Refresh() override;

    void SetupGridColumns();
    void btArvutaHaigusHyvitClick();

private:
    QPushButton* btArvutaHaigusHyvit = nullptr;
    QLabel* lblRead = nullptr;
    zq::db::THDBNavigator* dbnavRead = nullptr;
    QTableView* dbgRead = nullptr;

    void buildReleasePanel();
    zq::db::DataSource* dsHLRead = nullptr;
    TdmTooPalkFirma& m_palk;
    THaigusHyvitiseMaksmine* m_maksmine;
    zq::db::DataSetModel* m_readModel = nullptr;
};

} // namespace zq::payroll
