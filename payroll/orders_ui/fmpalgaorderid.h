#pragma once

#include "payroll/calc_ui/fmpalgadoklist.h"
#include "payroll/orders/palgaorderi_uuendus.h"

#include <functional>
#include <memory>

class QCheckBox;
class QComboBox;

namespace zq::db {
class TEditBtn;
}
namespace zq::ui {
class TfrmKuupAlgLopp;
}

namespace zq::payroll {

class TdmTooPalkFirma;
class TPalgaOrderid;

// What the orders list asks of the main window: an order's window opened,
// and an open order window reloaded after its order was posted again
// (uuendaPalgaOrder).
class TPalgaOrderideAknad : public TPalgaOrderiUuendus {
public:
    virtual ~TPalgaOrderideAknad() = default;
    virtual void avaPalgaOrder(int palgaorderiHeadId, int versioon) = 0;
};

// "Palgaorderid": the payroll orders filtered by a person or a person-card
// class, the period, the payment dates, the payment state, validity and pay
// types; an order opens in its own window. The listed orders are printed,
// saved as PDF files, sent as PDF to their persons by e-mail and posted
// again. The filter belongs to the module's dataset, so a list opened
// again shows the filter last applied.
class TfmPalgaOrderid : public TfmPalgaDokList {
    Q_OBJECT
public:
    TfmPalgaOrderid(zq::ui::TWindowServices& services, TdmTooPalkFirma& palk,
                    dokseaded::TPalgaDokSeaded& dokSeaded, epost::TPalgaEpost& epost,
                    std::unique_ptr<TPalgaOrderideAknad> aknad, QWidget* owner = nullptr);
    ~TfmPalgaOrderid() override;

    enum class TValjund { Tryki = 1, Pdf = 3 };

    bool ApplyFilter() override;
    bool OpenDocument(bool isNew) override;
    // Moves to the order when it is listed after a re-run.
    void Uuenda(int palgaorderiHeadId);

    int ValjastaOrderid(TValjund valjund, bool koik, bool epost, int koopiaid);

    void mnuKonteeriClick();

private:
    zq::ui::TfrmKuupAlgLopp* frmKuupAlgLopp1 = nullptr;
    QComboBox* cbMakseSeisundFilt = nullptr;
    zq::db::TEditBtn* edKinnipidamineFilt = nullptr;
    QPushButton* btTryki = nullptr;
    QPushButton* btTrykiKoik = nullptr;
    QAction* mnuKonteeri = nullptr;

    void buildControls();
    void restoreFilter();
    void setupColumns() override;

    // The main window's side (null: none, nothing opens or reloads).
    std::unique_ptr<TPalgaOrderideAknad> m_aknad;
    std::unique_ptr<TPalgaOrderid> m_orderid;
};

} // namespace zq::payroll
