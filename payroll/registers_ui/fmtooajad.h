#pragma once

#include "ui/framework/fmmdilistbaas.h"

class QComboBox;

namespace zq::db {
class TEditBtn;
}

namespace zq::payroll {

class TdmTooPalkFirma;

// "Tööajad": the persons' worked intervals, typed in the grid and filtered
// by a person (or a person class) and a date span. The filter belongs to
// the module's dataset, so a list opened again shows it and is filtered by
// it. The plainest member of the payroll lists with this filter bar.
class TfmTooAjad : public zq::ui::TfmMDIListBaas {
    Q_OBJECT
public:
    TfmTooAjad(zq::ui::TWindowServices& services, TdmTooPalkFirma& palk, QWidget* owner = nullptr);
    ~TfmTooAjad() override;

    QComboBox* cbIsikKlassTyypFilt = nullptr;
    zq::db::TEditBtn* edIsikKlassifFilt = nullptr;
    zq::db::TEditBtn* edKuupA = nullptr;
    zq::db::TEditBtn* edKuupL = nullptr;

    bool ApplyFilter() override;
    bool OpenDocument(bool isNew) override;
    void Refresh() override;

    // Whether the person/class edit holds a class.
    bool KlassiFilter() const;
    void SetupGridColumns();
    void DBGrid1EditButtonClick();
    void cbIsikKlassTyypFiltChange();

private:
    void restoreFilter();
    void pickDate(zq::db::TEditBtn* edit);
    TdmTooPalkFirma& m_palk;
};

} // namespace zq::payroll
