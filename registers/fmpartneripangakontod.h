#pragma once

#include "registers/partner_sublist.h"
#include "ui/framework/fmdataeditform.h"

#include <memory>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;

namespace zq::db {
class DataControls;
}
namespace zq::partners {
class TdmPartnerData;
}

namespace zq::registers {

// "Partneri pangakontod": the bank accounts of the current partner (from the
// partner windows) or of one partner given by id (the account picker), with
// the two foreign-payment settings of the partner beside them. The results
// are the account id, its number (the IBAN, else the domestic number), the
// bank's id and name.
class TfmPartneriPangaKontod : public TfmPartnerSubList {
    Q_OBJECT
public:
    TfmPartneriPangaKontod(zq::ui::TWindowServices& services, QWidget* owner);
    TfmPartneriPangaKontod(zq::ui::TWindowServices& services, QWidget* owner, int partnerId, int mode,
                           bool browse, zq::db::Transaction* trans);
    ~TfmPartneriPangaKontod() override;

    int PartnerId = 0;
    QString ResultKontoNr, ResultPankId, ResultPankNimi;

    void BuildSelectSQL(QStringList& lines) override;
    void SetResult() override;
    void AcceptChoice() override;
    void CancelChoice() override;
    zq::ui::TFormClass GetEditFormClass() override;
    void AddRecord() override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    QLabel* _lblPartNimi = nullptr;
    QLabel* lblMAKSEBILANSI_KOOD = nullptr;
    QLabel* lblMAKSE_PANGAKULUD = nullptr;
    QLineEdit* dbedMAKSEBILANSI_KOOD = nullptr;
    QComboBox* dbcbMAKSE_PANGAKULUD = nullptr;

    void build(int partnerId);
    std::unique_ptr<zq::db::DataControls> m_controls;
};

// "Partneri pangakonto": the edit form of one account.
class TfmPartneriPangaKonto : public zq::ui::TfmDataEditForm {
    Q_OBJECT
public:
    TfmPartneriPangaKonto(QWidget* owner, zq::ui::TWindowServices& services,
                          zq::partners::TdmPartnerData& partners, zq::db::DataSet* dataSet);
    ~TfmPartneriPangaKonto() override;

    // "Pangakonto liik": the kind from the central kind list.
    void chooseKind();

private:
    QLineEdit* edPK_LIIK_NIMI = nullptr;
    QPushButton* btLiik = nullptr;
    QLineEdit* edPKONTO_NR = nullptr;
    QLineEdit* edIBAN = nullptr;
    QLineEdit* edPANGA_NIMI = nullptr;
    QPushButton* btPank = nullptr;
    QLineEdit* edPKONTO_NR_IMP = nullptr;
    QLineEdit* edPKONTO_OMANIK_ERI = nullptr;
    QCheckBox* cbPOHIKONTO = nullptr;
    QCheckBox* cbPKONTO_AKTIIVNE = nullptr;

    zq::ui::TWindowServices& m_services;
    zq::partners::TdmPartnerData& m_partners;
    std::unique_ptr<zq::db::DataControls> m_controls;
};

} // namespace zq::registers
