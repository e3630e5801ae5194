#pragma once

#include "payroll/calc_ui/kuupaeva_valija.h"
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

// What the derivation window asks of the program's other windows, the
// calendar of its dialog's date edits among them; a call for a window the
// program does not have does nothing (chooses nothing).
class TTuletusAknad : public TKuupaevaValija {
public:
    virtual ~TTuletusAknad() = default;
    virtual void avaPalgaOrder(int palgaorderiHeadId) = 0;
    // The orders list re-runs after orders were made.
    virtual void uuendaPalgaOrderid() = 0;
    virtual void avaIsikuKaart(int iKId, int versioon) = 0;
    virtual void avaPalgaArvestKaart(int palgaAkHeadId) = 0;
    virtual void uuendaPalgaArvestKaart(int palgaAkHeadId) = 0;
    // The pick of an unconfirmed period, the current one preselected; its
    // id (0: none chosen) and name.
    virtual std::pair<int, QString> valiPalgaPeriood(int praegune) = 0;
};

// "Palgaorderite koostamine": the unpaid amounts of confirmed calculation
// cards with the amount to pay now per row, person or currency, turned
// into payroll orders, or added to one order. What it lists and makes
// lives in TPalgaOrderiteTuletus.
class TfmTuletaPalgaOrderid : public zq::ui::TfmMDIBaas {
    Q_OBJECT
public:
    // aknad: the program's other windows (null: none, whose commands do
    // nothing).
    TfmTuletaPalgaOrderid(zq::ui::TWindowServices& services, TdmTooPalkFirma& palk,
                          std::unique_ptr<TTuletusAknad> aknad, int iKId = 0, const QString& isikuNimi = {},
                          const QString& valKood = {}, int sihtOrderId = 0, int sihtOrderNr = 0,
                          QWidget* owner = nullptr);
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
    std::unique_ptr<TTuletusAknad> m_aknad;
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
