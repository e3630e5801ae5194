#pragma once

#include "payroll/orders/palgaorderituletus.h"
#include "ui/framework/fmmdibaas.h"

#include <functional>
#include <memory>

class QAction;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace zq::payroll {

class TdmTooPalkFirma;

// What the derivation window asks of the program's other windows; an
// empty function is a window the program does not have.
struct TTuletusAknad {
    std::function<void(int palgaorderiHeadId)> avaPalgaOrder;
    std::function<void()> uuendaPalgaOrderid;
    std::function<void(int iKId, int versioon)> avaIsikuKaart;
    std::function<void(int palgaAkHeadId)> avaPalgaArvestKaart;
    std::function<void(int palgaAkHeadId)> uuendaPalgaArvestKaart;
    // The pick of an unconfirmed period, the current one preselected; its
    // id (0: none chosen) and name.
    std::function<std::pair<int, QString>(int praegune)> valiPalgaPeriood;
    std::function<bool(QLineEdit&)> valiKuupaev;
};

// "Palgaorderite koostamine": the unpaid amounts of confirmed calculation
// cards with the amount to pay now per row, person or currency, turned
// into payroll orders, or added to one order. What it lists and makes
// lives in TPalgaOrderiteTuletus.
class TfmTuletaPalgaOrderid : public zq::ui::TfmMDIBaas {
    Q_OBJECT
public:
    TfmTuletaPalgaOrderid(zq::ui::TWindowServices& services, TdmTooPalkFirma& palk, TTuletusAknad aknad,
                          int iKId = 0, const QString& isikuNimi = {}, const QString& valKood = {},
                          int sihtOrderId = 0, int sihtOrderNr = 0, QWidget* owner = nullptr);
    ~TfmTuletaPalgaOrderid() override;

    TPalgaOrderiteTuletus& Tuletus() { return *m_tuletus; }
    int IsikId() const { return m_tuletus->IsikId; }
    QString ValKood() const { return m_tuletus->ValKood; }
    int SihtOrderNr() const { return m_sihtOrderNr; }

    void LaeVaheTabel();
    void RefreshData() override { LaeVaheTabel(); }
    bool CanPrint() override { return false; }
    void btGoClick();
    void btCancelClick();
    void mnuPalgaPerioodiFilterClick();

private:
    void naita();
    void maksameMuudetud(int row, int column);
    void reaMuutus();

    std::unique_ptr<TPalgaOrderiteTuletus> m_tuletus;
    TdmTooPalkFirma& m_palk;
    TTuletusAknad m_aknad;
    QString m_pealkiri;
    QString m_isikuNimi;
    QString m_perNimi;
    int m_sihtOrderNr = 0;
    bool m_laeb = false;
    QTableWidget* DBGrid1 = nullptr;
    QPushButton* btGo = nullptr;
    QPushButton* btCancel = nullptr;
    QPushButton* btAvaIsikuKaart = nullptr;
    QPushButton* btAvaPalgaAk = nullptr;
    QAction* mnuPalgaPerioodiFilter = nullptr;
};

} // namespace zq::payroll
