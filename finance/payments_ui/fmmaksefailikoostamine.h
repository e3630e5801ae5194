#pragma once

#include "posting/payments/dmmaksefailikoostamine.h"
#include "ui/framework/fmmdibaas.h"

#include <QDateTime>

#include <memory>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;

namespace zq::db {
class DataSetModel;
class TEditBtn;
} // namespace zq::db

namespace zq::ledger {
class TdmZQMainData;
}

namespace zq::payments {

// "Maksefaili koostamine" of the debts report's "(vana)" item: payables
// dragged in from the payables report become payments in memory, which
// "Salvesta" writes into payment files. Nothing is stored in the database;
// closing the window forgets the payments. Every opening is a new window.
class TfmMakseFailiKoostamine : public zq::ui::TfmMDIBaas,
                                private TdmMakseFailiKoostamine::TasudaKokkuKuulaja {
    Q_OBJECT
public:
    TfmMakseFailiKoostamine(zq::ui::TWindowServices& services, zq::ledger::TdmZQMainData& mainData,
                            QWidget* owner = nullptr);
    ~TfmMakseFailiKoostamine() override;

    TdmMakseFailiKoostamine& moodul() { return *m_dm; }

    void SetLepingudEraldi(bool on);
    void SetViitenumbridEraldi(bool on);
    bool GetViitenumbridEraldi() const;
    // A drop from a grid of a payables report; false when the source is not one.
    bool grPartneridDragDrop(QObject* source);

    QString GetIniFileName() override;
    void RegisterSaveControls() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void build();
    void taidaOmaKontod();
    void dblcbOmaPangaKontoClick();
    void btMakseKorrGenClick();
    void NaitaTasudaKokku();
    void TasudaKokkuMuutus() override { NaitaTasudaKokku(); }
    void loeValikud();
    QDateTime paevAlates(const QString& text) const;
    void valiVaartuspaev(int row, int column);

    zq::ledger::TdmZQMainData& m_main;
    std::unique_ptr<TdmMakseFailiKoostamine> m_dm;
    QString m_algPealkiri;
    zq::db::DataSetModel *m_partneridModel = nullptr, *m_arvedModel = nullptr;
    QTableView *grPartnerid = nullptr, *grArved = nullptr;
    QComboBox *dblcbOmaPangaKonto = nullptr, *cbFormaadiValik = nullptr;
    zq::db::TEditBtn* edMakseVaartusPaev = nullptr;
    QPushButton* btMakseKorrGen = nullptr;
    QLabel* lblTasudaKokku = nullptr;
    QCheckBox *cbMakseKuupVaartusPaevaks = nullptr, *cbMakseVaartusPaevadEraldi = nullptr,
              *cbArvedEraldi = nullptr, *cbViiteNrEraldi = nullptr;
};

} // namespace zq::payments
