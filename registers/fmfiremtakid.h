#pragma once

#include "registers/fmfirtegevusalad.h"

class QPushButton;

namespace zq::registers {

// "EMTAKid": the company's codes of the classification of economic
// activities. "Lisa kesk&baasist" chooses a code in the central tree and
// adds it, or renames the company's row of that code.
class TfmFirEMTAKID : public TfmKoodNimiVaikimisiList {
    Q_OBJECT
public:
    TfmFirEMTAKID(zq::ui::TWindowServices& services, zq::ledger::TdmZQMainData& dm, QWidget* owner = nullptr,
                  zq::db::Transaction* trans = nullptr, bool browse = false, int mode = 0);

    zq::ui::TFormClass GetEditFormClass() override;
    // The button's action; also what a test presses.
    void LisaKeskbaasistClick();

private:
    QPushButton* btLisaKeskbaasist = nullptr;
};

// "EMTAK": one company EMTAK code.
class TfmFirEMTAK : public TfmKoodNimiVaikimisiEdit {
    Q_OBJECT
public:
    TfmFirEMTAK(QWidget* owner, zq::db::DataSet* dataSet);
};

} // namespace zq::registers
