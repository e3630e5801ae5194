#pragma once

#include "payroll/calc_ui/fmpalgadokaken.h"
#include "payroll/orders_ui/palgaorderi_seosed.h"

#include <QDate>

#include <optional>
#include <utility>

class QAction;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QTableWidget;
class QWidget;

namespace zq::payroll {

class TdmPalgaOrder;
class TdmPalgaOrderDok;
class TdmTooPalkFirma;
namespace dokseaded {
class TPalgaDokSeaded;
}

// The document window of one payroll order on the payroll documents'
// window: its head, pay rows, deductions, taxes and declaration breakdowns with the
// totals. It confirms and unconfirms the order, recomputes it, adds card
// amounts through the derivation, shows its versions, opens the person's
// and a row's calculation card, and prints it by the orders' transaction
// type. A confirmed order shows state 15: only unconfirming and output are
// open then.
class TfmPalgaOrder : public TfmPalgaDokAken {
    Q_OBJECT
public:
    // palgaorderiHeadId -1 with uus: a new empty order.
    TfmPalgaOrder(zq::ui::TWindowServices& services, TdmTooPalkFirma& palk,
                  dokseaded::TPalgaDokSeaded& dokSeaded, TPalgaOrderiSeosed* seosed, int palgaorderiHeadId,
                  int versioon, bool uus, QWidget* owner = nullptr);
    ~TfmPalgaOrder() override;

    TdmPalgaOrder& Order() const;
    int PalgaorderiHeadId() const;
    // Whether the window shows the order, also as the version it replaced.
    bool IsOrder(int palgaorderiHeadId) const;
    void Uuenda() { RefreshData(); }

    // --- the versioned-document base ------------------------------------------
    void CreateDataModule() override;
    bool LoadDocument(bool isNew) override;
    void UpdateButtons() override;
    void RefreshData() override;
    QString GetDokTyyp() override { return QStringLiteral("PALGAORDER"); }
    QString GetTehLiik() override;
    void RegisterSaveControls() override;
    void FillTSParams(QStringList& list) override;

    // --- handlers ------------------------------------------------------------
    void mnuArvutaYleClick();
    void mnuLisaPalgaAkSummadClick();
    void btAjaluguClick() override;
    void btAvaIsikuKaartClick();
    void mnuAvaPalgaAKClick();
    void ReadDBGridDblClick(int row, int column);
    // The look-up of a row's cell (pay type, its name, base pay type,
    // dimensions, project, contract); a base pay type needs the pay type
    // first. Only in edit.
    void ReadDBGridEditButtonClick(int row, int column);
    // The deductions grid: a double click on the deduction in edit picks
    // another of the person's standing deductions ("Kinnipidamise valik").
    // The recipient columns pick a person or a partner through the broker.
    void KinnipidamDBGridEditButtonClick(int row, int column);
    // The taxes grid in edit: another tax kind for a computed tax row.
    void MaksudDBGridEditButtonClick(int row, int column);
    void DBEdit2BtnClick();
    void DBEditBtn1BtnClick();
    void MasterDataSourceDataChange();
    void PageControl1Change() override;
    void mnuNaitaRidadeMaksudDetClick();

private:
    int dokumendiId() const override;
    void naitaPais() override;
    void naitaRead() override;
    void loePais() override;
    void postitaPaisEnneSalvestust() override;
    void kinnita(bool kinnitatud) override;
    void teataMuutusest() override;
    std::unique_ptr<TfmPalkBaasPrinterData> trykiAndmed() const override;
    void failiNimi(const zq::db::DataSet& pais, const QString& laiend, QString& nimi) override;

    TdmPalgaOrderDok& dok() const;
    // A computed table's value as its grid shows it.
    static QString tekst(const QVariant& v);
    void buildHead() override;
    void buildPages() override;
    void buildMenu() override;
    void naitaRida(int i);
    void naitaTabel(QTableWidget* grid, const QString& tabel, const QStringList& veerud,
                    const QString& votmeVeerg = {});
    void kinnipidamiseMuutus(int row, int column);
    void uuendaPealkiri();
    void uuendaVeerud();
    void postitaPais();
    void reaMuutus(int row, int column) override;
    // Ctrl+Del in the rows grid: the current row after the question.
    void kustutaRida();
    // The deduction row's recipient: a person or a partner, 0 for none.
    void saaja(int rida, int iKId, int partId);
    // The lookup broker's pick for a grid column of its field table: the
    // chosen key (the name in nimi), none when cancelled or the column has
    // no look-up.
    std::optional<QString> valiVeerule(const QString& veerg, const QString& otsitav, QString* nimi = nullptr);

    TPalgaOrderiSeosed* m_seosed = nullptr;
    int m_palgaorderiHeadId = -1;
    bool m_uus = false;
    bool m_naitaRidadeMaksud = false;

    QLabel* lblVersioon = nullptr;
    QLineEdit* edPalgaOrderiNr = nullptr;
    QLineEdit* edIsik = nullptr;
    QPushButton* DBEdit2 = nullptr;
    QPushButton* btAvaIsikuKaart = nullptr;
    QLineEdit* edPalgaPeriood = nullptr;
    QPushButton* DBEditBtn1 = nullptr;
    QLineEdit* edDokKuup = nullptr;
    QLineEdit* edMakseKuup = nullptr;
    QLineEdit* edMakstaKuup = nullptr;
    QComboBox* dblcMakseSeisund = nullptr;
    QComboBox* cbMakseviis = nullptr;
    QComboBox* dblcOmaPangaKonto = nullptr;
    QLineEdit* edVmDokNimi = nullptr;
    QLineEdit* edVmDokNr = nullptr;
    QLineEdit* edVmDokKuup = nullptr;
    QList<QWidget*> m_valjamakseValjad;
    QLabel* lblKokku = nullptr;
    QWidget* panReaMaksud = nullptr;
    QTableWidget* ReaMaksudDBGrid = nullptr;
    QTableWidget* KinnipidamDBGrid = nullptr;
    QTableWidget* MaksudDBGrid = nullptr;
    QTableWidget* TasudTsdDBGrid = nullptr;
    QTableWidget* MaksudTsdDBGrid = nullptr;
    QAction* mnuNaitaRidadeMaksudDet = nullptr;
    QAction* mnuAvaPalgaAK = nullptr;
    QAction* mnuLisaPalgaAkSummad = nullptr;
    QAction* mnuArvutaYle = nullptr;
};

} // namespace zq::payroll
