#pragma once

#include "payroll/calc/palgakaardi_aken.h"
#include "payroll/calc_ui/fmpalgadokaken.h"
#include "payroll/calc_ui/palgaarvestkaardi_seosed.h"

#include <QDate>

#include <memory>
#include <utility>
#include <vector>

class QAction;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QTableWidget;

namespace zq::payroll {

class TdmPalgaArvestKaart;
class TdmPalgaArvestKaartDok;
class TdmTooPalkFirma;
namespace dokseaded {
class TPalgaDokSeaded;
}

// The document window of one calculation card on the payroll documents'
// window: the head, the rows, the totals over the orders that pay the card and
// the attached documents; it confirms and unconfirms the card, prints it by
// the card's transaction type and takes dropped files as attachments. A
// confirmed card shows state 15: only unconfirming, output and deriving a
// payroll order are open then.
class TfmPalgaArvestKaart : public TfmPalgaDokAken, private TPalgaKaardiAken {
    Q_OBJECT
public:
    TfmPalgaArvestKaart(zq::ui::TWindowServices& services, TdmTooPalkFirma& palk,
                        dokseaded::TPalgaDokSeaded& dokSeaded, TPalgaArvestKaardiSeosed* seosed,
                        bool uusKaart, int versioon, int palgaAkHeadId, QWidget* owner = nullptr);
    ~TfmPalgaArvestKaart() override;

    TdmPalgaArvestKaart& Kaart() const;
    int PalgaAkHeadId() const;
    // Whether the window shows the card, also after it moved to a new version.
    bool IsKaart(int palgaAkHeadId) const;
    // Reads the card again and shows it.
    void Uuenda() { RefreshData(); }

    // --- the versioned-document base ------------------------------------------
    void CreateDataModule() override;
    bool LoadDocument(bool isNew) override;
    // The given-up edits leave the window with the saved version they came from.
    bool CancelEdit() override;
    void UpdateButtons() override;
    void RefreshData() override;
    QString GetDokTyyp() override { return QStringLiteral("PALGA_AK"); }
    QString GetTehLiik() override;
    void FillTSParams(QStringList& list) override;

    // --- handlers ------------------------------------------------------------
    void btValiPalgaPerClick();
    void btAvaIsikuKaartClick();
    // The broker's picker for a head field (I_K_ID, OBJKL_KOOD, OBJKL_KOOD_2,
    // OBJKL_KOOD_3, PROJEKT_ID, LEPING_ID) of a new or edited card.
    void DBEdit2BtnClick(const QString& field);
    // The picker for the current cell of the rows grid; a base pay type
    // needs the row's pay type first.
    void ReadDBGridEditButtonClick();
    void DBEditBtn1BtnClick();
    void mnuLisaRidaClick();
    void mnuKustutaRidaClick();
    void mnuKoostaPalgaOrderClick();
    void SeotudPalgaOrdGridDblClick();
    void PageControl1Change() override;
    void btAjaluguClick() override;
    void btLisaAttdClick();
    void btKustutaAttdDokClick();
    void btAvaAttdClick();
    // The dropped files that the attachment store takes become the card's
    // attachments; the refused ones are named and skipped.
    void tdtDropManusDropFiles(const QStringList& files);

protected:
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    int dokumendiId() const override;
    void postitaPaisEnneSalvestust() override;
    void kinnita(bool kinnitatud) override;
    std::unique_ptr<TfmPalkBaasPrinterData> trykiAndmed() const override;
    void failiNimi(const zq::db::DataSet& pais, const QString& laiend, QString& nimi) override;
    // What the card asks while its head is posted: the person's pay day from
    // the payroll module, the other card opened through the main window.
    QDate makseKuupaev(int iKId, const QDate& viiteKuup) override;
    void avaTeineKaart(int palgaAkHeadId) override;

    TdmPalgaArvestKaartDok& dok() const;
    void buildHead() override;
    void buildPages() override;
    void buildMenu() override;
    void naitaPais() override;
    void naitaRead() override;
    void naitaRida(int i);
    void naitaKoond();
    void naitaManused();
    void uuendaPealkiri();
    void loePais() override;
    void reaMuutus(int row, int column) override;
    void teataMuutusest() override;
    QString valiVali(const QString& field, const QString& text, const QString& kontekst, QString* nimi);

    TPalgaArvestKaardiSeosed* m_seosed = nullptr;
    int m_palgaAkHeadId = 0;

    QLineEdit* edPalgaAkNr = nullptr;
    QLineEdit* edIsik = nullptr;
    QPushButton* btAvaIsikuKaart = nullptr;
    QLabel* lblPerAlgus = nullptr;
    QLabel* lblPerLopp = nullptr;
    QLineEdit* edPerAlgusEri = nullptr;
    QLineEdit* edPerLoppEri = nullptr;
    QPushButton* btValiPalgaPer = nullptr;
    QCheckBox* cbKordub = nullptr;
    QCheckBox* cbLisakaart = nullptr;
    QLineEdit* edMakstaKuup = nullptr;
    QPushButton* btMakstaKuup = nullptr;
    // The look-up buttons of the head fields, by field name.
    std::vector<std::pair<QString, QPushButton*>> m_valikNupud;
    QAction* actReaValik = nullptr;
    QLineEdit* edObkl = nullptr;
    QLineEdit* edObkl2 = nullptr;
    QLineEdit* edObkl3 = nullptr;
    QLineEdit* edProjekt = nullptr;
    QLineEdit* edLeping = nullptr;
    QTableWidget* KoondDBGrid = nullptr;
    QTableWidget* SeotudPalgaOrdGrid = nullptr;
    QTableWidget* ManusedGrid = nullptr;
    QPushButton* btLisaAttd = nullptr;
    QPushButton* btKustutaAttdDok = nullptr;
    QPushButton* btAvaAttd = nullptr;
    QAction* mnuLisaRida = nullptr;
    QAction* mnuKustutaRida = nullptr;
    QAction* mnuKoostaPalgaOrder = nullptr;
};

} // namespace zq::payroll
