#pragma once

#include "payroll/registers_ui/fmpalgaregistrilist.h"

namespace zq::payroll {

class TdmTooPalkFirma;

// "Tööajad": the persons' worked intervals, typed in the grid and filtered
// by a person (or a person class) and a date span. The plainest member of
// the payroll lists with this filter bar.
class TfmTooAjad : public TfmPalgaRegistriList {
    Q_OBJECT
public:
    TfmTooAjad(zq::ui::TWindowServices& services, TdmTooPalkFirma& palk, QWidget* owner = nullptr);
    ~TfmTooAjad() override;

    bool ApplyFilter() override;
    bool OpenDocument(bool isNew) override;
    void Refresh() override;

    void SetupGridColumns();

private:
    TdmTooPalkFirma& m_palk;
};

} // namespace zq::payroll
