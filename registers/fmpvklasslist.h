#pragma once

#include "core/db/ui/datacontrols.h"
#include "registers/fmklasslistbaas.h"

#include <QDialog>

class QLineEdit;
class QPushButton;

namespace zq::registers {

// "Põhivara klassifikaatorid": the fixed-asset classes. The code edit finds
// the code typed exactly, the name edit a part of the name.
class TfmPVKlassListBaas : public TfmKlassListBaas {
    Q_OBJECT
public:
    TfmPVKlassListBaas(zq::ui::TWindowServices& services, zq::ledger::TdmZQMainData& dm, bool firma,
                       QWidget* owner, zq::db::Transaction* trans, bool browse, int mode);

protected:
    CodeMatch codeMatch() const override { return CodeMatch::AsTyped; }
    std::unique_ptr<TfmKlassListBaas> createGeneralList() override;
};

// The company's fixed-asset classes; a name is changed in TfmPVKlass.
class TfmPVKlassListFirma : public TfmPVKlassListBaas {
    Q_OBJECT
public:
    TfmPVKlassListFirma(zq::ui::TWindowServices& services, zq::ledger::TdmZQMainData& dm,
                        QWidget* owner = nullptr, zq::db::Transaction* trans = nullptr, bool browse = false,
                        int mode = 0);
    zq::ui::TFormClass GetEditFormClass() override;
};

// "Vali lisamiseks põhivara klassifikaator": the general classes of a chart.
class TfmPVKlassListYld : public TfmPVKlassListBaas {
    Q_OBJECT
public:
    TfmPVKlassListYld(zq::ui::TWindowServices& services, zq::ledger::TdmZQMainData& dm,
                      QWidget* owner = nullptr, zq::db::Transaction* trans = nullptr, bool browse = false,
                      int mode = 1);
};

// "Põhivara klassifikaator": the name of a company class; the code stays.
class TfmPVKlass : public QDialog {
    Q_OBJECT
public:
    TfmPVKlass(QWidget* owner, zq::db::DataSource* source);

    void accept() override;

private:
    QLineEdit* edKood = nullptr;
    QLineEdit* edNimi = nullptr;
    QPushButton* btOk = nullptr;
    QPushButton* btCancel = nullptr;

    zq::db::DataControls m_controls;
};

// Opens the company's fixed-asset classes from the menu.
void showPVKlassid(zq::ui::TWindowServices& services, zq::ledger::TdmZQMainData& dm);

} // namespace zq::registers
