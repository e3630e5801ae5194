#pragma once

#include "payroll/orders/palgamaksmised.h"
#include "payroll/orders/palgaorderi_uuendus.h"
#include "ui/framework/fmmdibaas.h"

#include <array>
#include <functional>
#include <memory>
#include <vector>

class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QPushButton;
class QTableWidget;

namespace zq::db {
class MemDataSet;
}

namespace zq::payroll {

class TdmTooPalkFirma;

// The windows the pay-out opens through the main window. After "&Kinnita"
// an open window of a stored order reloads (uuendaPalgaOrder), and the
// orders list re-runs.
class TMaksmisteAknad : public TPalgaOrderiUuendus {
public:
    virtual ~TMaksmisteAknad() = default;
    virtual void avaPalgaOrder(int palgaorderiHeadId) = 0;
    virtual void avaIsikuKaart(int iKId, int versioon) = 0;
    virtual void uuendaPalgaOrderid() = 0;
};

// The pay-out of payroll orders: the unpaid orders split by currency, by
// bank or cash and by the own account paying them, their payment states
// marked row by row, by bank/cash group or by summary row, the bank's
// payment file of one summary row, and the changes stored in the orders
// with "&Kinnita". What it shows and changes lives in TPalgaMaksmised.
class TfmTuletaMaksmised : public zq::ui::TfmMDIBaas {
    Q_OBJECT
public:
    TfmTuletaMaksmised(zq::ui::TWindowServices& services, zq::ledger::TdmZQMainData& dm,
                       TdmTooPalkFirma& palk, std::unique_ptr<TMaksmisteAknad> aknad = {},
                       QWidget* owner = nullptr);
    ~TfmTuletaMaksmised() override;

    TPalgaMaksmised& Maksmised() { return *m_maksmised; }

    void LaeMaksed();
    bool FormCloseQuery() override;
    void RefreshData() override;
    bool CanPrint() override { return false; }
    // The payments, the bank/cash groups and the currencies, as shown.
    bool AddExportData(zq::ui::TdmBaasTxtExport& module) override;

    // The settings of the pay-out documents, by payment way, and whether a
    // written payment file's rows are marked in work.
    TVmDokSeaded PankSeaded;
    TVmDokSeaded KassaSeaded;
    bool SetMakseToos = true;
    // Mirrors cbReadFiltPankKassa: the payments of the current bank/cash
    // group only.
    bool PankKassaKaupa = true;

    // The payment rows the grid shows, as indices into Maksmised().Read().
    const std::vector<size_t>& NaidatudRead() const { return m_naidatud; }
    // The summary rows the summary grid shows.
    const std::vector<TOmaPKontoSumRida>& Kokkuvote() const { return m_kokku; }

    void btSetMakstudClick(int seisund);
    void btPankKasSetMaksmataClick(int seisund);
    void btKokkuSetMaksmataClick(int seisund);
    void seaRuhmaSeisund(const std::vector<size_t>& read, bool sularaha,
                         const std::array<const QPushButton*, 3>& nupud, int seisund);
    void btExpMakseKorrClick();
    void OmaPKontoSumGridEditButtonClick();
    void btKinnitaClick();
    void btOtsiClick();
    void cbReadFiltPankKassaClick();
    // The current payment row's person card and order.
    void btAvaIsikClick();
    void btAvaPalgaOrdClick();

private:
    // The payment-date filter.
    QFrame* panFilter = nullptr;
    QComboBox* cbMakseKuupTingFilt = nullptr;
    QComboBox* dblcMakseKuupFilt = nullptr;
    QPushButton* btOtsi = nullptr;
    // The currencies and bank/cash groups above the payments.
    QFrame* panYlemine = nullptr;
    QTableWidget* ValuutadDBGrid = nullptr;
    QTableWidget* PankKassaDBGrid = nullptr;
    QPushButton* btPankKasMaksmata = nullptr;
    QPushButton* btPankKasMakseToos = nullptr;
    QPushButton* btPankKasMakstud = nullptr;
    QCheckBox* cbReadFiltPankKassa = nullptr;
    QTableWidget* MaksedDBGrid = nullptr;
    QPushButton* btMaksmata = nullptr;
    QPushButton* btMakseToos = nullptr;
    QPushButton* btMakstud = nullptr;
    QPushButton* btAvaIsik = nullptr;
    QPushButton* btAvaPalgaOrd = nullptr;
    QTableWidget* OmaPKontoSumGrid = nullptr;
    QPushButton* btKokkuMaksmata = nullptr;
    QPushButton* btKokkuMakseToos = nullptr;
    QPushButton* btKokkuMakstud = nullptr;
    // The own account of every payment of a transfer summary row.
    QPushButton* btOmaPKontoSum = nullptr;
    QPushButton* btExpMakseKorr = nullptr;
    QPushButton* btKinnita = nullptr;
    QPushButton* btCancel = nullptr;

    QMetaObject::Connection m_fookuseMuutus;
    void looPaneelid();
    QPushButton* looNupp(const QString& caption, const char* name, const QString& hint);
    void laeMakseKuupaevad();
    void naitaValuutad();
    void naitaPankKassa();
    void naitaRead();
    void ArvutaKokkuvote();
    void NaitaPangaVeerud(bool naita);
    // Without the group filter: the rows of the group or summary row whose
    // grid has the focus are drawn on green.
    void margiValitud();
    void SeaReaNupud();
    void seaKokkuNupud();
    void tootleKontoValik(size_t rida, int pkontoId);
    // The settings of a payment way: cash or bank.
    TVmDokSeaded& seaded(bool sularaha) { return sularaha ? KassaSeaded : PankSeaded; }
    bool kysiVmDok(const QPushButton* nupp, TVmDokSeaded& s);
    int praeguneRida() const;
    const TPankKassaRida* praeguneGrupp() const;
    const TOmaPKontoSumRida* praeguneKokku() const;
    void naitaTeade(const QString& teade);
    bool KontrolliMuudatusi(bool sulgemine);
    // The export's copies of the three grids, refilled with them.
    void uuendaEksport();

    // The main window's side (null: none, whose buttons do nothing).
    std::unique_ptr<TMaksmisteAknad> m_aknad;
    std::unique_ptr<TPalgaMaksmised> m_maksmised;
    zq::ledger::TdmZQMainData& m_dm;
    std::vector<size_t> m_grupid;   // PankKassaDBGrid rows: indices into PankKassa()
    std::vector<size_t> m_naidatud; // MaksedDBGrid rows: indices into Read()
    std::vector<TOmaPKontoSumRida> m_kokku;
    std::vector<QDate> m_kuupaevad; // dblcMakseKuupFilt after "(kõik)"
    QDate m_filtKuup;
    int m_filtTing = 1; // 0 "=", 1 "<="
    bool m_laadimine = false;
    std::unique_ptr<zq::db::MemDataSet> m_eksportMaksed, m_eksportPankKassa, m_eksportValuutad;
};

} // namespace zq::payroll
