#pragma once

#include "payroll/orders_ui/dlgvmdokattr.h"

#include <QList>

namespace zq::payroll {

// "Maksekorralduste eksport": the payment file's format among those the own
// bank takes (the default first and chosen), whether the written rows are
// marked in work, and the pay-out document settings, which matter only then.
class TdlgMakseKorrExpSetup : public TdlgVmDokBaas {
    Q_OBJECT
public:
    TdlgMakseKorrExpSetup(QWidget* owner, TVmDokSeaded& seaded, bool& setMakseToos, int& formaat,
                          int omaPangaKood, zq::maindata::TdmBaasMainData& dm);

    QList<QRadioButton*> formaadiNupud;

    void btOkClick();
    void cbSetMakseToosClick();
    void rbVmDokNrGenClick() override;

private:
    QCheckBox* cbSetMakseToos = nullptr;
    // The radio group "Maksefaili formaat", one button per format in list
    // order.
    QGroupBox* cbFormaadiValik = nullptr;

    bool& m_setMakseToos;
    int& m_formaat;
    int m_omaPangaKood;
};

} // namespace zq::payroll
