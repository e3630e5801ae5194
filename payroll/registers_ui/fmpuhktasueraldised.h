#pragma once

#include "payroll/registers_ui/fmpalgaregistrilist.h"

#include <memory>

class QCheckBox;
class QLabel;
class QPushButton;
class QTableView;

namespace zq::db {
class DataSetModel;
class DataSource;
class THDBNavigator;
class TEditBtn;
} // namespace zq::db

namespace zq::payroll {

class TdmPuhkTasuEraldisKonteering;
namespace dokseaded {
class TPalgaDokSeaded;
}

// "Puhkusetasu eraldised": the vacation-pay provisions per person and payroll
// period with their rows per base pay type below, filtered by a person (or
// class), a payroll period, dates and whether they need posting.
// "Konteeri" posts the listed provisions (or the current one) into journal
// entries; the window keeps the person values of the posting for its life.
class TfmPuhkTasuEraldised : public TfmPalgaRegistriList {
    Q_OBJECT
public:
    TfmPuhkTasuEraldised(zq::ui::TWindowServices& services, TdmTooPalkFirma& palk,
                         dokseaded::TPalgaDokSeaded& dokSeaded, QWidget* owner = nullptr);
    ~TfmPuhkTasuEraldised() override;

    zq::db::DataSetState GetMasterState() override;
    void UpdateButtons(zq::db::DataSetState state) override;
    bool ApplyFilter() override;
    bool OpenDocument(bool) override { return false; }
    void Refresh() override;

    void SetupGridColumns();
    void btKonteeriClick();
    // The posting of the listed provisions (all) or of the current one,
    // again for those posted before when asked; the number posted.
    int KonteeriEraldised(bool koik, bool uuesti);

private:
    void buildRowsPanel();

    QCheckBox* cbAinultKonteerimata = nullptr;
    zq::db::TEditBtn* edPalgaPerFilt = nullptr;
    QPushButton* btKonteeri = nullptr;
    QLabel* lblRead = nullptr;
    zq::db::THDBNavigator* dbnavRead = nullptr;
    QTableView* dbgRead = nullptr;
    zq::db::DataSource* dsRead = nullptr;
    zq::db::DataSetModel* m_readModel = nullptr;
    TdmTooPalkFirma& m_palk;
    std::unique_ptr<TdmPuhkTasuEraldisKonteering> m_konteering;
    bool m_filterRakendatud = false;
};

} // namespace zq::payroll
