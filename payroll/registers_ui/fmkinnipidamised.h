#pragma once

#include "payroll/registers_ui/fmpalgakoodilist.h"
#include "payroll/registers_ui/fmpalgaregistrilist.h"

namespace zq::payroll {

class TdmTooPalkFirma;

// "Kinnipidamiste kirjeldused": the standing deductions from the persons'
// pay, filtered by a person (or a person class) and by the days their
// validity covers. Lisa and Muuda open the deduction's own window.
class TfmKinniPidamised : public TfmPalgaRegistriList {
    Q_OBJECT
public:
    TfmKinniPidamised(zq::ui::TWindowServices& services, TdmTooPalkFirma& palk, QWidget* owner = nullptr);
    ~TfmKinniPidamised() override;

    bool ApplyFilter() override;
    bool OpenDocument(bool isNew) override;
    void Refresh() override;

    void SetupGridColumns();

private:
    TdmTooPalkFirma& m_palk;
};

// "Kinnipidamise kirjeldus": one deduction. A deduction has one recipient
// at most: the module's field rules clear the partner when a person is
// set and the other way round.
class TfmKinniPidamine : public TfmPalgaRegistriVorm {
    Q_OBJECT
public:
    TfmKinniPidamine(QWidget* owner, bool insert, zq::db::DataSet& ds);
};

} // namespace zq::payroll
