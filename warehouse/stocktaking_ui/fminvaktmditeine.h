#pragma once

#include "warehouse/stocktaking/dminvaktdata.h"
#include "warehouse/stocktaking_ui/fminvaktmdi.h"

class QAction;
class QButtonGroup;
class QMenu;
class QRadioButton;

namespace zq::stocktaking {

enum class InvSoetusAlus;

// The window of a second-kind act: rows are confirmed one by one and only
// confirmed rows become stock documents, made as often as needed ("Tee
// laoa&ktid") and deleted by the pair ("Kustuta laoaktid"); unit costs are
// typed or set in bulk; counting goes in rounds (the first count, recounts
// of marked rows, the end), with counts from hand-held scanners moved in;
// "Valmis" finishes the act and the administrator user alone puts a
// finished act back to work.
class TfmInvAktMDITeine : public TfmInvAktMDI, private TInvStaatuseVaade {
    Q_OBJECT
public:
    TfmInvAktMDITeine(TInvAknadServices& services, int invPaisId, QWidget* owner = nullptr);

    void UpdateState() override;
    void UpdateRemoveButton() override;
    bool CancelAct(bool ask) override;
    bool CanDeleteRow(bool ask) override;
    void MakeStockActs() override;
    void ShowStockDocs() override;
    void ApplyFilter() override;
    void SetFilter(const QString& kood, const QString& nimi, bool kogusPuudub, bool hindPuudub,
                   bool kogusVale, int naitaMode, const QString& kolblikKuni,
                   const QString& suhtelineSailivus, bool hindVale) override;
    void SetShowMode(int mode) override;

    // Row operations on the current row; with ask a refusal is explained.
    bool KinnitaRida(bool ask);
    bool TyhistaRida(bool ask);
    bool ArvutaRidaYle(bool ask);
    void MaaraRidadeleSoetus(InvSoetusAlus alus);
    bool KysiSailivusKoefitsiendid();

    // --- handlers ----------------------------------------------------------
    void btKinnitaRidaClick() { KinnitaRida(true); }
    void btTyhistaRidaClick() { TyhistaRida(true); }
    void btArvutaRidaYleClick() { ArvutaRidaYle(true); }
    void btArvutaKoikReadYleClick();
    void btKinnitaKoikReadClick();
    void btKustutaLaoDokClick();
    void btAktValmisClick();
    void mnuMaaraRidadeleArvutatudSoetusClick();
    void mnuMaaraRidadeleViimaneOstuSoetusClick();
    void mnuRidadeleViimaneSoetusSuhtSailivusKoefClick();
    void mnuKinnitusMahaKoikReadClick();
    void mnuNullArvutKogusToNullLoetKogusClick();
    void mnuAktKinnitatusMahaClick();
    void mnuApiAlustaLugemistClick();
    void mnuApiAlustakorduslugemistClick();
    void mnuKordusesseKikkoguseerinevusegaread1Click();
    void mnuKordusesseAktiivneridaClick();
    void mnuKordusMahaKikreadClick();
    void mnuKordusMahaAktiivneridaClick();
    void mnuApiLoetlevahetabeliskanneridClick();
    void mnuApiKannakogusedvahetabelistinvridadeleClick();
    void mnuApiLopetaLugemineClick();
    void btKasiSkanneridClick();
    void ReadDBGridMouseUp(const QPoint& pos);

    // The document menu's own items and the two pop-up menus.

private:
    // After its stock acts the module shows the rows acted (SetShowMode).
    void NaitaStaatus(InvReaStaatus staatus) override { SetShowMode(int(staatus)); }
    std::unique_ptr<TInvStaatuseVaadeScope> m_staatuseVaade;
    QLabel *lbLugemine = nullptr, *lbInvState = nullptr;
    QCheckBox *cbHindVale = nullptr, *cbKordus = nullptr;
    QGroupBox* rgNaita = nullptr;
    QButtonGroup* naitaGroup = nullptr;
    QLineEdit *edKolblikKuni = nullptr, *edSuhtSailivus = nullptr;
    QPushButton *btKinnitaRida = nullptr, *btTyhistaRida = nullptr, *btArvutaRidaYle = nullptr,
                *btArvutaKoikReadYle = nullptr, *btKinnitaKoikRead = nullptr, *btKustutaLaoDok = nullptr,
                *btAktValmis = nullptr, *btKasiSkannerid = nullptr, *btDokMenu = nullptr;
    QGroupBox* gbKokku = nullptr;
    QLabel *lbArvutatudKokku = nullptr, *lbHinnatudKokku = nullptr;
    QMenu *mnuAktiRead = nullptr, *mnuMaaraSoetus = nullptr, *mnuKordusesse = nullptr,
          *mnuKordusMaha = nullptr;
    QAction *mnuSepKordus = nullptr, *mnuKinnitusMahaKoikRead = nullptr, *mnuNullArvutKogus = nullptr,
            *mnuMaaraArvutatud = nullptr, *mnuMaaraViimane = nullptr, *mnuMaaraKoef = nullptr,
            *mnuKordusesseKoik = nullptr, *mnuKordusesseAktiivne = nullptr, *mnuKordusMahaKoik = nullptr,
            *mnuKordusMahaAktiivne = nullptr, *mnuAktKinnitatusMaha = nullptr, *mnuApiKanna = nullptr,
            *mnuApiLoetle = nullptr, *mnuApiAlustakorduslugemist = nullptr, *mnuApiLopetaLugemine = nullptr,
            *mnuApiAlustaLugemist = nullptr, *mnuApiTyhjendaVahetabel = nullptr;
    QMenu* pmKasiSkannerid = nullptr;
    QAction *pmApiKanna = nullptr, *pmApiLoetle = nullptr, *pmApiLopetaLugemine = nullptr;
    QMenu* pmAktiRead = nullptr;

    void buildControls();
    void buildMenus();
    QAction* menuItem(QMenu* menu, const QString& caption, const char* name,
                      void (TfmInvAktMDITeine::*slot)());
    // The filter emptied but for the show mode (and "hind puudub"), then
    // searched: how the window's actions show the rows they concern.
    void naitaAinult(int mode, bool hindPuudub = false);
    int naitaMode() const;
    void updateKokku();
    bool hasRows() const;
    // An OK/Cancel question with the question icon and the window caption.
    bool kysi(const QString& text);
};

} // namespace zq::stocktaking
