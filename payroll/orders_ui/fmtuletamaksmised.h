#pragma once

#include "payroll/orders/palgamaksmised.h"
#include "ui/framework/fmmdibaas.h"

#include <QPointer>

#include <memory>

class QPushButton;
class QTableWidget;

namespace zq::payroll {

class TdmTooPalkFirma;

// The pay-out of payroll orders: the unpaid orders with their payment
// states, marked row by row, and the changes stored in the orders with
// "&Kinnita". What it shows and changes lives in TPalgaMaksmised.
class TfmTuletaMaksmised : public zq::ui::TfmMDIBaas {
    Q_OBJECT
public:
    TfmTuletaMaksmised(zq::ui::TWindowServices& services, zq::ledger::TdmZQMainData& dm,
                       TdmTooPalkFirma& palk, QWidget* owner = nullptr);
    ~TfmTuletaMaksmised() override;

    TPalgaMaksmised& Maksmised() { return *m_maksmised; }

    QTableWidget* MaksedDBGrid = nullptr;
    QPushButton* btMaksmata = nullptr;
    QPushButton* btMakseToos = nullptr;
    QPushButton* btMakstud = nullptr;
    QPushButton* btKinnita = nullptr;
    QPushButton* btCancel = nullptr;

    void LaeMaksed();
    bool FormCloseQuery() override;
    void RefreshData() override;

    // The settings of the pay-out documents, by payment way.
    TVmDokSeaded PankSeaded;
    TVmDokSeaded KassaSeaded;

private:
    void btSetMakstudClick(int seisund);
    void btKinnitaClick();
    void naitaRead();
    void seaNupud();
    bool kontrolliMuudatusi(bool sulgemine);

    std::unique_ptr<TPalgaMaksmised> m_maksmised;
};

} // namespace zq::payroll
