#pragma once

#include "ui/framework/fmlisttransbaas.h"
#include "ui/framework/fmsimpleeditbaas.h"

class QCheckBox;
class QLineEdit;
class QTableView;
class QToolButton;

namespace zq::maindata {
class TdmMainData;
}

namespace zq::registers {

// "Oma firma pangakontod": the company's own bank accounts. It builds no
// statement: the caller opens the main data module's account dataset and
// binds it (openFirPangaKontod does both). Inactive accounts come after the
// active ones and are drawn struck through.
class TfmFirPangaKontod : public zq::ui::TfmListTransBaas {
    Q_OBJECT
public:
    explicit TfmFirPangaKontod(zq::ui::TWindowServices& services, QWidget* owner = nullptr);

    // The chosen account's numbers and bank, besides the key (PKONTO_ID).
    QString ResPKontoNr, ResPangaNimi, ResPKontoNrImp, ResIban, ResIbanImp;
    zq::maindata::TdmMainData* MainData = nullptr;

    void SetResult() override;
    zq::ui::TFormClass GetEditFormClass() override;
    void InitEditForm(QDialog* form) override;
};

// "Pangakonto": one own bank account with its ledger links. Typing the BBAN
// of an Estonian bank fills the IBAN and typing an Estonian IBAN fills the
// BBAN (the dataset's field rules); "..." beside the bank chooses a bank,
// "..." beside the type a bank-account type.
class TfmFirPangaKonto : public zq::ui::TfmSimpleEditBaas {
    Q_OBJECT
public:
    TfmFirPangaKonto(zq::ui::TWindowServices& services, QWidget* owner, zq::db::DataSet* dataSet);
    // The link dataset, the main data module and the list's mode.
    void setup(zq::db::DataSet* links, zq::maindata::TdmMainData* mainData, int mode);

    void btPankClick();
    void btPkLiikClick();
    // A new link is made only for a saved account: the account is posted first.
    void btLisaSeosClick();
    void btKustutaSeosClick();
    void btSalvestaSeosClick();

private:
    zq::ui::TWindowServices& m_services;
    zq::maindata::TdmMainData* m_dm = nullptr;
    int m_mode = 0;
    QLineEdit* edPKontoId = nullptr;
    QLineEdit* edPangaNimi = nullptr;
    QToolButton* btPank = nullptr;
    QLineEdit* edPKontoNr = nullptr;
    QLineEdit* edIban = nullptr;
    QLineEdit* edPKontoNrImp = nullptr;
    QLineEdit* edPkLiik = nullptr;
    QToolButton* btPkLiik = nullptr;
    QLineEdit* edValKood = nullptr;
    QCheckBox* cbTrykiArvel = nullptr;
    QCheckBox* cbKoikValuutad = nullptr;
    QCheckBox* cbPohikonto = nullptr;
    QCheckBox* cbLubatudLepingul = nullptr;
    QCheckBox* cbAktiivne = nullptr;
    QTableView* gridAllkontod = nullptr;
    // The links' navigator: add, delete and save a link.
    QToolButton* btLisaSeos = nullptr;
    QToolButton* btKustutaSeos = nullptr;
    QToolButton* btSalvestaSeos = nullptr;
    zq::db::DataSource* dsAllkontod = nullptr;
};

// Builds the list and binds it to the main data module's own accounts and
// their base-data transaction, opening the accounts when they are closed.
void openFirPangaKontod(TfmFirPangaKontod& list, zq::maindata::TdmMainData& dm);

// Opens the own bank accounts for maintenance from the menu in the mode the
// caller decided, or (below 0) the mode of administratorOrOwnEmployeeMode.
void showFirPangaKontod(zq::ui::TWindowServices& services, zq::maindata::TdmMainData& dm, int mode = -1);

} // namespace zq::registers
