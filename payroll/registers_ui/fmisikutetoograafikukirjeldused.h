#pragma once

#include "payroll/registers_ui/fmpalgaregistrilist.h"

namespace zq::payroll {

class TdmTooPalkFirma;

// "Isikute töögraafiku kirjeldused": which schedule description a person
// works by from when to when, typed in the grid and filtered by a person (or
// a class), a description and the days the assignment covers.
class TfmIsikuteTooGraafikuKirjeldused : public TfmPalgaRegistriList {
    Q_OBJECT
public:
    TfmIsikuteTooGraafikuKirjeldused(zq::ui::TWindowServices& services, TdmTooPalkFirma& palk,
                                     QWidget* owner = nullptr);
    ~TfmIsikuteTooGraafikuKirjeldused() override;

    bool ApplyFilter() override;
    bool OpenDocument(bool isNew) override;
    void Refresh() override;

    void SetupGridColumns();

private:
    zq::db::TEditBtn* edTooGraafikuLiikFilt = nullptr;
    TdmTooPalkFirma& m_palk;
};

} // namespace zq::payroll
