#pragma once

#include "payroll/registers_ui/fmpalgaregistrilist.h"

class QCheckBox;

namespace zq::payroll {

class TdmTooPalkFirma;

// "Tegelikud puhkused": the vacations the persons really took, typed in the
// grid and filtered by a person (or a class) and the days; on request with
// each vacation's days inside the filter's days.
class TfmTegelikudPuhkused : public TfmPalgaRegistriList {
    Q_OBJECT
public:
    TfmTegelikudPuhkused(zq::ui::TWindowServices& services, TdmTooPalkFirma& palk, QWidget* owner = nullptr);
    ~TfmTegelikudPuhkused() override;

    bool ApplyFilter() override;
    bool OpenDocument(bool isNew) override;
    void Refresh() override;

    void SetupGridColumns();

private:
    QCheckBox* cbNaitaPuhkusepaevi = nullptr;
    TdmTooPalkFirma& m_palk;
};

} // namespace zq::payroll
