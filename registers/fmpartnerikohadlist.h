#pragma once

#include "registers/partner_sublist.h"
#include "ui/framework/fmdataeditform.h"

#include <memory>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QTabWidget;
class QTableView;

namespace zq::db {
class DataControls;
}
namespace zq::partners {
class TdmPartnerData;
}

namespace zq::registers {

// "Partneri tegevuskohad": the locations of the partner current in the
// warehouse main data module; a location is deleted here with a replacement
// that takes over what refers to it.
class TfmPartneriKohadList : public TfmPartnerSubList {
    Q_OBJECT
public:
    TfmPartneriKohadList(zq::ui::TWindowServices& services, QWidget* owner);
    TfmPartneriKohadList(zq::ui::TWindowServices& services, QWidget* owner, zq::db::Transaction* trans,
                         bool browse, int mode);
    ~TfmPartneriKohadList() override;

    // The address dialog of the edit form's address buttons, when it is not
    // the program's (TWindowServices); without any the buttons are disabled.
    zq::ui::TAddressDialog* AddressDialog = nullptr;

    void BuildSelectSQL(QStringList& lines) override;
    void SetResult() override;
    void RegisterSaveControls() override;
    QString GetSaveSection() override { return {}; }
    zq::ui::TFormClass GetEditFormClass() override;
    void SetupEditButtons() override;
    int DeleteRecord() override;
    // A saved location drops out of the open journal-entry modules' caches,
    // so that a document opened later reads its new address.
    int EditRecord() override;
    void btPartneriKontaktidClick();

    // The name a chooser opens the list with; the cursor goes to it.
    void searchName(const QString& text);
    // The partner the list is for, above the search.
    void setPartnerCaption(const QString& text);

protected:
    // The search condition's first word: "and" after a partner condition.
    virtual bool HasPartnerCondition() const { return true; }
    virtual void AppendPartnerCondition(QStringList& lines);
    void showEvent(QShowEvent* event) override;

    QLabel* lblPartnerNimi = nullptr;

private:
    QLineEdit* edNimi = nullptr;
    QPushButton* btPartneriKontaktid = nullptr;

    void build();
};

// The same list for one partner given by id, or every location when none is
// given (the location picker); it also hands back the chosen row's partner.
class TfmPartneriKohadListID : public TfmPartneriKohadList {
    Q_OBJECT
public:
    TfmPartneriKohadListID(zq::ui::TWindowServices& services, QWidget* owner, const QString& partnerNimi,
                           int partnerId, int mode, bool browse, zq::db::Transaction* trans);
    ~TfmPartneriKohadListID() override;

    int PartnerId = 0;
    QString ResultPartId;

    void SetResult() override;
    void InitEditForm(QDialog* form) override;

protected:
    bool HasPartnerCondition() const override { return PartnerId > 0; }
    void AppendPartnerCondition(QStringList& lines) override;
};

// "Partnerite tegevuskohad": every ordinary partner with its locations (a
// partner without locations once), each column the location's value or else
// the partner's; for choosing a location without knowing the partner first.
// It is read-only and hands back the location and its partner.
class TfmPartneriKohadListAll : public TfmPartnerSubList {
    Q_OBJECT
public:
    TfmPartneriKohadListAll(zq::ui::TWindowServices& services, QWidget* owner);
    TfmPartneriKohadListAll(zq::ui::TWindowServices& services, QWidget* owner, const QString& partnerNimi,
                            int partnerId, int mode, bool browse, zq::db::Transaction* trans);
    ~TfmPartneriKohadListAll() override;

    QString ResultPartId;

    void BuildSelectSQL(QStringList& lines) override;
    void SetResult() override;
    void RegisterSaveControls() override;
    QString GetSaveSection() override { return {}; }
    void SetupEditButtons() override;
    void btPartneriKontaktidClick();

private:
    QLineEdit* edNimi = nullptr;
    QPushButton* btPartneriKontaktid = nullptr;

    void build();
};

// "Partneri tegevuskoht": the edit form of one location.
class TfmPartneriKoht : public zq::ui::TfmDataEditForm {
    Q_OBJECT
public:
    TfmPartneriKoht(QWidget* owner, zq::ui::TWindowServices& services, zq::db::DataSet* dataSet, int mode);
    ~TfmPartneriKoht() override;

    // Set by the opener; the address buttons work only with it.
    void SetAddressDialog(zq::ui::TAddressDialog* dialog);
    // "Komment" and "Täiendavad kontaktid" (the location's additional
    // contacts, with their own insert, delete, save and cancel buttons).

private:
    QLineEdit* edNIMI = nullptr;
    QLineEdit* edAADR = nullptr;
    QLineEdit* edPOSTAADR = nullptr;
    QPushButton* btAadr = nullptr;
    QPushButton* btPostAadr = nullptr;
    QComboBox* dblcAgent = nullptr;
    QLineEdit* edKMREGNR = nullptr;
    QLineEdit* edKMREG_KUUP = nullptr;
    QLineEdit* edKMREG_KUSTUT_KUUP = nullptr;
    QLineEdit* edRIIGI_KOOD = nullptr;
    QPushButton* btRiik = nullptr;
    QLineEdit* edGEO_PIIRKOND_KOOD = nullptr;
    QPushButton* btGeoPiirkond = nullptr;
    QLineEdit* edEXT_PART_KOHT_ID = nullptr;
    QLineEdit* edPART_KOHT_GLN = nullptr;
    QLabel* lblID = nullptr;
    QLineEdit* edAKTSIISINUMBER = nullptr;
    QCheckBox* cbON_AKTSIISILADU = nullptr;
    QWidget* rgTOLLITSOONIS = nullptr;
    QLineEdit* edTEL = nullptr;
    QLineEdit* edTEL2 = nullptr;
    QLineEdit* edE_POST = nullptr;
    QLineEdit* edFAX = nullptr;
    QLineEdit* edJUHT_NIMI = nullptr;
    QLineEdit* edJUHT_PERE = nullptr;
    QLineEdit* edRAAMV_NIMI = nullptr;
    QLineEdit* edRAAMV_PERE = nullptr;
    QPlainTextEdit* mmKOMMENT = nullptr;
    QPushButton* btPartneriKontaktid = nullptr;
    QTabWidget* pgDetailid = nullptr;
    QTableView* dgrLisakontaktid = nullptr;
    QPushButton* btLisakontaktLisa = nullptr;
    QPushButton* btLisakontaktKustuta = nullptr;
    QPushButton* btLisakontaktSalvesta = nullptr;
    QPushButton* btLisakontaktTyhista = nullptr;

    void showLisakontaktid();
    void editAddress(const char* fieldName);
    zq::ui::TWindowServices& m_services;
    zq::partners::TdmPartnerData& m_partners;
    zq::ui::TAddressDialog* m_addressDialog = nullptr;
    int m_mode = 0;
    std::unique_ptr<zq::db::DataControls> m_controls;
};

} // namespace zq::registers
