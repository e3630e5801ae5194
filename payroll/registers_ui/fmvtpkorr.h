#pragma once

#include "ui/framework/fmmdilistbaas.h"

namespace zq::db {
class TEditBtn;
}

namespace zq::ui {
class TfrmKuupAlgLopp;
}

namespace zq::payroll {

class TdmTooPalkFirma;

// "Väljateenitud puhkuste korrektsioonid": dated corrections of a person's
// earned vacation days, typed in the grid and filtered by a person (ids or
// a part of the name) and a date range. The filter belongs to the module's
// dataset, so the list opened again shows it.
class TfmVtpKorr : public zq::ui::TfmMDIListBaas {
    Q_OBJECT
public:
    TfmVtpKorr(zq::ui::TWindowServices& services, TdmTooPalkFirma& palk, QWidget* owner = nullptr);
    ~TfmVtpKorr() override;

    bool ApplyFilter() override;
    bool OpenDocument(bool isNew) override;
    void Refresh() override;
    void SeadistaVeerud();
    void DBGrid1EditButtonClick();
    void edIsikFiltChange();

private:
    zq::db::TEditBtn* edIsikFilt = nullptr;
    zq::ui::TfrmKuupAlgLopp* frmKuupAlgLopp1 = nullptr;

    void restoreFilter();
    TdmTooPalkFirma& m_palk;
};

} // namespace zq::payroll
