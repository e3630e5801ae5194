#pragma once

#include "ui/framework/fmmdilistbaas.h"

#include <functional>

class QComboBox;
class QLabel;
class QPushButton;
class QTableView;

namespace zq::db {
class DataSetModel;
class DataSource;
class TEditBtn;
class THDBNavigator;
} // namespace zq::db

namespace zq::payroll {

class TdmTooPalkFirma;

// "Töövõimetuslehed": the certificates of incapacity for work, typed in the
// grid with their release periods below, filtered by a person (or a person
// class) and by the days the release periods cover. The filter belongs to
// the module's dataset, so a list opened again shows it and is filtered by
// it. "Arvuta hüvitis" computes the employer's sick benefit of the current
// certificate onto an extra card.
class TfmHaigusLehed : public zq::ui::TfmMDIListBaas {
    Q_OBJECT
public:
    TfmHaigusLehed(zq::ui::TWindowServices& services, TdmTooPalkFirma& palk, QWidget* owner = nullptr);
    ~TfmHaigusLehed() override;

    QComboBox* cbIsikKlassTyypFilt = nullptr;
    zq::db::TEditBtn* edIsikKlassifFilt = nullptr;
    zq::db::TEditBtn* edKuupA = nullptr;
    zq::db::TEditBtn* edKuupL = nullptr;
    QPushButton* btArvutaHaigusHyvit = nullptr;
    QLabel* lblRead = nullptr;
    zq::db::THDBNavigator* dbnavRead = nullptr;
    QTableView* dbgRead = nullptr;
    zq::db::DataSource* dsHLRead = nullptr;

    // The payment dialog the benefit command shows (the module's own way of
    // asking when not set). Installed by the main window.
    std::function<bool(const QString& tekst)> MaksmineDialog;

    zq::db::DataSetState GetMasterState() override;
    void UpdateButtons(zq::db::DataSetState state) override;
    bool ApplyFilter() override;
    // On the card number column opens the benefit's card; the other rows
    // and columns are changed in the grid.
    bool OpenDocument(bool isNew) override;
    void Refresh() override;

    bool KlassiFilter() const;
    void SetupGridColumns();
    void DBGrid1EditButtonClick();
    void cbIsikKlassTyypFiltChange();
    void btArvutaHaigusHyvitClick();

private:
    void buildReleasePanel();
    void restoreFilter();
    void pickDate(zq::db::TEditBtn* edit);
    TdmTooPalkFirma& m_palk;
    zq::db::DataSetModel* m_readModel = nullptr;
};

} // namespace zq::payroll
