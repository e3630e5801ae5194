#pragma once

#include "registers/partner_sublist.h"
#include "ui/framework/fmdataeditform.h"

#include <memory>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;

namespace zq::db {
class DataControls;
}
namespace zq::partners {
class TdmPartnerData;
}

namespace zq::registers {

// "Partneri kontaktisikud": the contact links of one partner, or of one
// location when the opener made the location list the master of the
// contacts.
class TfmPartneriKontaktidList : public TfmPartnerSubList {
    Q_OBJECT
public:
    TfmPartneriKontaktidList(zq::ui::TWindowServices& services, QWidget* owner);
    TfmPartneriKontaktidList(zq::ui::TWindowServices& services, QWidget* owner, int partnerId, int mode,
                             bool browse, zq::db::Transaction* trans);
    ~TfmPartneriKontaktidList() override;

    int PartnerId = 0;

    void BuildSelectSQL(QStringList& lines) override;
    void SetResult() override;
    void RegisterSaveControls() override;
    QString GetSaveSection() override { return {}; }
    zq::ui::TFormClass GetEditFormClass() override;
    void InitEditForm(QDialog* form) override;
    void AddRecord() override;

    // The name a chooser opens the list with; the cursor goes to it.
    void searchName(const QString& text);

protected:
    void showEvent(QShowEvent* event) override;

private:
    QLabel* lblPartner = nullptr;
    QLineEdit* edNimi = nullptr;
    QPushButton* btAvaIsikPartnerina = nullptr;

    void build(int partnerId);
    bool masterIsLocation() const;
};

// "Partneri kontaktisik": the edit form of one contact link.
class TfmPartneriKontaktisik : public zq::ui::TfmDataEditForm {
    Q_OBJECT
public:
    TfmPartneriKontaktisik(QWidget* owner, zq::partners::TdmPartnerData& partners, zq::db::DataSet* dataSet);
    ~TfmPartneriKontaktisik() override;

    // The dependent controls follow their check boxes.
    void UpdateEnabled();

    // The location is the list's master and cannot be changed here.
    void lockLocation();

private:
    QLineEdit* dbedISIK_NIMI = nullptr;
    QPushButton* btIsik = nullptr;
    QLineEdit* edAMET = nullptr;
    QCheckBox* cbON_ESINDUSOIGUS = nullptr;
    QComboBox* dblcESINDUSE_ALUS = nullptr;
    QLineEdit* edESINDUSE_ALUS_MUU = nullptr;
    QLineEdit* edESINDUS_ALATES = nullptr;
    QLineEdit* edESINDUS_KUNI = nullptr;
    QLineEdit* dbedPART_KOHT_NIMI = nullptr;
    QPushButton* btPartKoht = nullptr;
    QLineEdit* edTEL = nullptr;
    QLineEdit* edTEL2 = nullptr;
    QLineEdit* edE_POST = nullptr;
    QCheckBox* cbON_TELL_OIGUS = nullptr;
    QCheckBox* cbON_TEGELIK_KASUSAAJA = nullptr;
    QLineEdit* edKASUSAAJA_PROTS = nullptr;
    QLineEdit* edKASUSAAJA_ALATES = nullptr;
    QLineEdit* edKASUSAAJA_KUNI = nullptr;
    QCheckBox* cbIS_SHAREHOLDER = nullptr;
    QLineEdit* edOSALUSE_PROTS = nullptr;
    QLineEdit* edOSANIK_ALATES = nullptr;
    QLineEdit* edOSANIK_KUNI = nullptr;
    QPlainTextEdit* mmKOMMENT = nullptr;
    QComboBox* cbREPRESENTATIVE_LEVEL = nullptr;
    QComboBox* cbKONTROLLI_TEOSTAM_VIIS = nullptr;
    QLineEdit* edVALID_FROM = nullptr;
    QLineEdit* edVALID_TO = nullptr;

    zq::partners::TdmPartnerData& m_partners;
    std::unique_ptr<zq::db::DataControls> m_controls;
};

} // namespace zq::registers
