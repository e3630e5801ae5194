#pragma once

#include "ui/framework/fmmdilistbaas.h"

class QLabel;

namespace zq::db {
class DataSetModel;
class DataSource;
class THDBNavigator;
} // namespace zq::db

namespace zq::payroll {

class TdmTooPalkFirma;

// "Haigushüvitise vabatahtlik osa": the company's and the persons' voluntary
// sick-benefit coefficients. The upper grid holds the settings (scheme,
// person or the whole company, validity, basis), the lower one the
// coefficient to pay for each day range of the setting's scheme. Save and
// cancel follow an edit of either grid.
class TfmHHyvitKoefitsiendid : public zq::ui::TfmMDIListBaas {
    Q_OBJECT
public:
    static constexpr int kIsikOtsing = 48;

    TfmHHyvitKoefitsiendid(zq::ui::TWindowServices& services, TdmTooPalkFirma& palk, int lugeja,
                           QWidget* owner = nullptr);
    ~TfmHHyvitKoefitsiendid() override;

    zq::db::DataSetState GetMasterState() override;
    bool ApplyFilter() override { return false; }
    void Refresh() override;
    // The person of the current setting picked through the lookup broker.
    void DBGrid1EditButtonClick();
    // The day range of the current coefficient row picked among the ranges
    // of the setting's scheme.
    void ReadDBGridEditButtonClick();

private:
    zq::db::DataSource* dsHHyvitKoef = nullptr;
    QLabel* lblRead = nullptr;
    zq::db::THDBNavigator* dbnavRead = nullptr;
    QTableView* ReadDBGrid = nullptr;

    void seaVeerud();
    TdmTooPalkFirma& m_palk;
    zq::db::DataSetModel* m_readModel = nullptr;
};

} // namespace zq::payroll
