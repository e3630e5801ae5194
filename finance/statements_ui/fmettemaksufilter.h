#pragma once

#include "finance/statements_ui/fmbaasfil.h"

class QCheckBox;
class QGroupBox;
class QRadioButton;

namespace zq::statements {

struct EttemaksuSeaded;

// The prepayments' conditions: the period, one account, a sub-account range,
// the currency in upper case, "Arved eraldi" and the side of the balance.
class TfmEttemaksuFilter : public TfmBaasFilAkVal {
    Q_OBJECT
public:
    TfmEttemaksuFilter(zq::ui::TWindowServices& services, QWidget* owner,
                       const TReportParamMemory* memory = nullptr);

    bool HasEsitusValuuta() override;
    // 0 "Deebetis", 1 "Kreeditis", -1 no choice.
    int kusSaldo() const;
    bool arvedEraldi() const;
    // The dialog's values as the report's settings; the dates as typed.
    void fill(EttemaksuSeaded& settings) const;

protected:
    void InitParamList() override;

private:
    QCheckBox* cbArvedEraldi = nullptr;
    QGroupBox* rgSaldo = nullptr;
    QRadioButton* rbDeebetis = nullptr;
    QRadioButton* rbKreeditis = nullptr;
};

} // namespace zq::statements
