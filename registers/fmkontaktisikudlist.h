#pragma once

#include "registers/partner_sublist.h"
#include "ui/framework/fmdataeditform.h"

#include <memory>

class QComboBox;
class QLineEdit;
class QPlainTextEdit;

namespace zq::db {
class DataControls;
}
namespace zq::partners {
class TdmPartnerData;
}

namespace zq::registers {

// "Kontaktisikud": the company's person register, searched by name (either
// order of the names) or e-mail, or by the exact personal code.
class TfmKontaktisikudList : public TfmPartnerSubList {
    Q_OBJECT
public:
    TfmKontaktisikudList(zq::ui::TWindowServices& services, QWidget* owner);
    TfmKontaktisikudList(zq::ui::TWindowServices& services, QWidget* owner, zq::db::Transaction* trans,
                         bool browse, int mode);
    ~TfmKontaktisikudList() override;

    void BuildSelectSQL(QStringList& lines) override;
    void SetResult() override;
    void RegisterSaveControls() override;
    QString GetSaveSection() override { return {}; }
    zq::ui::TFormClass GetEditFormClass() override;

private:
    void build();
    QLineEdit* edNimi = nullptr;
    QLineEdit* edIsikuKood = nullptr;
    QPushButton* btSeotudPartnerid = nullptr;
};

// "Isiku andmed": one person of the register.
class TfmIsikuAndmedL : public zq::ui::TfmDataEditForm {
    Q_OBJECT
public:
    TfmIsikuAndmedL(QWidget* owner, zq::ui::TWindowServices& services, zq::db::DataSet* dataSet);
    ~TfmIsikuAndmedL() override;

    void btSeotudPartneridClick();

private:
    zq::ui::TWindowServices& m_services;
    zq::partners::TdmPartnerData& m_partners;
    std::unique_ptr<zq::db::DataControls> m_controls;
    QLineEdit* edEESNIMI = nullptr;
    QLineEdit* edPERENIMI = nullptr;
    QLineEdit* edAADRESS = nullptr;
    QLineEdit* edTEL = nullptr;
    QLineEdit* edTEL2 = nullptr;
    QLineEdit* edE_POST = nullptr;
    QLineEdit* edFAX = nullptr;
    QPlainTextEdit* mmKOMMENT = nullptr;
    QLineEdit* edISIKUKOOD = nullptr;
    QLineEdit* edSYNNI_PAEV = nullptr;
    QLineEdit* edSYNNI_KUU = nullptr;
    QLineEdit* edSYNNI_AASTA = nullptr;
    QLineEdit* edDOK_NR = nullptr;
    QLineEdit* edDOK_VALJASTATUD = nullptr;
    QLineEdit* edRIIGI_KOOD = nullptr;
    QPushButton* btRiik = nullptr;
    QComboBox* cbKASUTA_TEIST_KEELT = nullptr;
    QLineEdit* edAGENT_NIMI = nullptr;
    QPushButton* btAgent = nullptr;
    QPushButton* btSeotudPartnerid = nullptr;
};

// The partners whose contact the person is, shown for viewing
// ("Isikuga seotud partnerid"); nothing is taken back.
void ShowIsikuPartnerid(zq::ui::TWindowServices& services, QWidget* owner, const QVariant& isikId);

} // namespace zq::registers
