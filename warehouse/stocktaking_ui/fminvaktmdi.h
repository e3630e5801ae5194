#pragma once

#include "ui/framework/fmmdibaas.h"
#include "warehouse/stocktaking_ui/invaknad.h"

#include <memory>

class QCheckBox;
class QGridLayout;
class QGroupBox;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;
class QVBoxLayout;

namespace zq::stocktaking {

class InvReadModel;
class TdmInvAktData;
struct InvReaFilter;

// "Inventuuri lugemisakt": one act in its window, the head above its rows.
// The rows can be searched by item code and name and by missing or wrong
// quantities and prices, counted by hand (the counted quantity and the
// batch columns take typing), added, removed and restored; the act can be
// cancelled and its count sheet printed. A confirmed or cancelled act is
// shown read-only, and a cancelled one is not printed.
class TfmInvAktMDI : public zq::ui::TfmMDIBaas {
    Q_OBJECT
public:
    TfmInvAktMDI(TInvAknadServices& services, int invPaisId, QWidget* owner = nullptr);
    ~TfmInvAktMDI() override;

    int GetAktId() const;
    TdmInvAktData& dmInvAktData() const { return *m_akt; }
    void PostRowEdit();

    // --- the kinds' operations -------------------------------------------
    // Enabling by the act's state and the window caption.
    virtual void UpdateState();
    // "Eemalda" or "Taasta" for the current row.
    virtual void UpdateRemoveButton();
    // Whether the act may be cancelled; with ask a refusal is explained.
    virtual bool CancelAct(bool ask);
    // Whether the current live row may be removed.
    virtual bool CanDeleteRow(bool ask);
    virtual void MakeStockActs() {}
    virtual void ShowStockDocs() {}
    // The rows searched by the filter controls.
    virtual void ApplyFilter();
    // The controls set to the arguments, then searched; the base takes the
    // code, the name and its three boxes, the second kind the rest.
    virtual void SetFilter(const QString& kood, const QString& nimi, bool kogusPuudub, bool hindPuudub,
                           bool kogusVale, int naitaMode, const QString& kolblikKuni,
                           const QString& suhtelineSailivus, bool hindVale);
    virtual void SetShowMode(int mode) { (void)mode; }

    // The count sheet after its print setup; none when the setup was
    // cancelled or the act is cancelled.
    zq::ui::TfmBaasQReport* CreateReport() override;
    bool CanPrint() override;
    // The head read again, then the filter applied again.
    void RefreshData() override;
    // The "Algtingimused:" line of the head's initial item conditions.
    QString AlgTingimused() const;

    // --- handlers ----------------------------------------------------------
    void btOtsiClick();
    void btLisaArtikkelClick();
    void btKustutaArtikkelClick();
    void btTyhistaClick();
    void btTrykiClick();
    void btKinnitaTeeLaoDokClick() { MakeStockActs(); }
    void btNaitaLaoDokClick() { ShowStockDocs(); }

protected:
    QLabel *lbLadu = nullptr, *lbKuupaev = nullptr, *lbValuuta = nullptr, *lbNimi = nullptr,
           *lbSeisund = nullptr, *lbKinnitAeg = nullptr, *lbKoostatud = nullptr, *lbKoostaja = nullptr;
    QLineEdit* edAlgTingimused = nullptr;
    QGroupBox* gbOtsi = nullptr;
    QLineEdit *edArtKood = nullptr, *edArtNimi = nullptr;
    QCheckBox *cbKogusPuudub = nullptr, *cbHindPuudub = nullptr, *cbKogusVale = nullptr;
    QPushButton *btOtsi = nullptr, *btLisaArtikkel = nullptr, *btKustutaArtikkel = nullptr,
                *btTryki = nullptr, *btKinnita = nullptr, *btTyhista = nullptr, *btNaitaLaoDok = nullptr;
    QTableView* ReadDBGrid = nullptr;

    TInvAknadServices& m_services;
    // The head grid, the filter row and the row of buttons under the grid,
    // for the kinds' own controls.
    QGridLayout* HeadGrid = nullptr;
    QHBoxLayout* FilterRow = nullptr;
    QHBoxLayout* ButtonRow = nullptr;
    // "VIGA: " and the message of a failed step.
    void naitaViga(const std::exception& e);
    // KINNITATUD of the head, empty as 0.
    int seis() const;
    // The base filter controls as filter arguments.
    InvReaFilter baasFilter() const;
    // Connects Enter in an edit or a check box to the search.
    void otsiEnteriga(QWidget* control);
    bool eventFilter(QObject* watched, QEvent* event) override;
    void FormClose() override;
    InvReadModel& model() const { return *m_model; }

private:
    void buildLayout();
    void buildHead(QVBoxLayout* main);
    void buildFilter(QVBoxLayout* main);
    void buildButtons(QVBoxLayout* main);

    std::unique_ptr<TdmInvAktData> m_akt;
    InvReadModel* m_model = nullptr;
};

// The window of a first-kind act: "&Kinnita ja tee laokanded" confirms it
// into its surplus and shortage documents, "&Näita laokandeid" opens them.
class TfmInvAktMDIEsimene : public TfmInvAktMDI {
    Q_OBJECT
public:
    TfmInvAktMDIEsimene(TInvAknadServices& services, int invPaisId, QWidget* owner = nullptr);

    void UpdateState() override;
    void MakeStockActs() override;
    void ShowStockDocs() override;

private:
    QLabel *lbPuudu = nullptr, *lbYle = nullptr;
};

} // namespace zq::stocktaking
