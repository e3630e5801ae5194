#pragma once

#include "registers/fmklasslistbaas.h"

namespace zq::registers {

// "Omakapitali klassifikaatorid": the equity classes. The code edit finds
// the codes that begin with it in any case (and puts the cursor on the code
// itself), the name edit a part of the name.
class TfmOmaKapitKlassListBaas : public TfmKlassListBaas {
    Q_OBJECT
public:
    TfmOmaKapitKlassListBaas(zq::ui::TWindowServices& services, zq::ledger::TdmZQMainData& dm, bool firma,
                             QWidget* owner, zq::db::Transaction* trans, bool browse, int mode);
    void AfterQueryOpen() override;

protected:
    CodeMatch codeMatch() const override { return CodeMatch::Prefix; }
    std::unique_ptr<TfmKlassListBaas> createGeneralList() override;
};

// The company's equity classes; a name is changed in the code-and-name dialog.
class TfmOmaKapitKlassListFirma : public TfmOmaKapitKlassListBaas {
    Q_OBJECT
public:
    TfmOmaKapitKlassListFirma(zq::ui::TWindowServices& services, zq::ledger::TdmZQMainData& dm,
                              QWidget* owner = nullptr, zq::db::Transaction* trans = nullptr,
                              bool browse = false, int mode = 0);
    zq::ui::TFormClass GetEditFormClass() override;
};

// "Vali lisamiseks omakapitali klassifikaator": the general classes of a chart.
class TfmOmaKapitKlassListYld : public TfmOmaKapitKlassListBaas {
    Q_OBJECT
public:
    TfmOmaKapitKlassListYld(zq::ui::TWindowServices& services, zq::ledger::TdmZQMainData& dm,
                            QWidget* owner = nullptr, zq::db::Transaction* trans = nullptr,
                            bool browse = false, int mode = 1);
};

// Opens the company's equity classes from the menu.
void showOmaKapitKlassid(zq::ui::TWindowServices& services, zq::ledger::TdmZQMainData& dm);

} // namespace zq::registers
