#pragma once

#include "ui/framework/fmmdibaas.h"
#include "warehouse/stocktaking_ui/invaknad.h"

#include <memory>

class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;

namespace zq::db {
class DataSetModel;
}

namespace zq::stocktaking {

class TdmInvAktData;

// "Inventuuri lugemisakt": one act in its window, the head above its rows.
// The rows can be filtered by item code and name, counted by hand (the
// counted quantity and the batch columns take typing), removed and
// restored; the act can be cancelled. A confirmed or cancelled act is shown
// read-only.
class TfmInvAktMDI : public zq::ui::TfmMDIBaas {
    Q_OBJECT
public:
    TfmInvAktMDI(TInvAknadServices& services, int invPaisId, QWidget* owner = nullptr);
    ~TfmInvAktMDI() override;

    int GetAktId() const;
    TdmInvAktData& dmInvAktData() const { return *m_akt; }
    // Enabling by the act's state and the window caption.
    virtual void UpdateState();
    void PostRowEdit();

    void btFiltreeriClick();
    void btKustutaArtikkelClick();
    void btTyhistaClick();

    QLabel *lbLadu = nullptr, *lbKuupaev = nullptr, *lbValuuta = nullptr, *lbNimi = nullptr,
           *lbSeisund = nullptr;
    QLineEdit *edArtKood = nullptr, *edArtNimi = nullptr;
    QPushButton *btFiltreeri = nullptr, *btKustutaArtikkel = nullptr, *btKinnita = nullptr,
                *btTyhista = nullptr;
    QTableView* ReadDBGrid = nullptr;

protected:
    TInvAknadServices& m_services;
    // The row of buttons under the grid, for the kinds' own buttons.
    QHBoxLayout* ButtonRow = nullptr;
    // "VIGA: " and the message of a failed step.
    void naitaViga(const std::exception& e);

private:
    void buildLayout();
    void updateRemoveButton();
    int seis() const;

    std::unique_ptr<TdmInvAktData> m_akt;
    zq::db::DataSetModel* m_model = nullptr;
};

// The window of a first-kind act: "&Kinnita ja tee laokanded" confirms it
// into its surplus and shortage documents.
class TfmInvAktMDIEsimene : public TfmInvAktMDI {
    Q_OBJECT
public:
    TfmInvAktMDIEsimene(TInvAknadServices& services, int invPaisId, QWidget* owner = nullptr);

    void UpdateState() override;
    void MakeStockActs();

    QLabel *lbPuudu = nullptr, *lbYle = nullptr;
};

// The window of a second-kind act as far as its stock acts and its end:
// "Tee laoa&ktid" makes the write-off and write-on documents of the
// confirmed rows, "Kustuta laoaktid" deletes those of the current row,
// "Valmis" marks the act finished, and "Akt uuesti muutmisele" puts a
// finished act back to work for the administrator user only.
class TfmInvAktMDITeine : public TfmInvAktMDI {
    Q_OBJECT
public:
    TfmInvAktMDITeine(TInvAknadServices& services, int invPaisId, QWidget* owner = nullptr);

    void UpdateState() override;
    void MakeStockActs();
    void btKustutaLaoDokClick();
    void btAktValmisClick();
    void mnuAktKinnitatusMahaClick();

    QPushButton *btKustutaLaoDok = nullptr, *btAktValmis = nullptr, *btUuestiMuutmisele = nullptr;
};

} // namespace zq::stocktaking
