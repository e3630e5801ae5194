#pragma once

#include "ui/framework/fmdataeditform.h"
#include "ui/framework/fmlisttransbaas.h"

#include <memory>

class QLineEdit;

namespace zq::db {
class DataControls;
}
namespace zq::partners {
class TdmPartnerData;
}

namespace zq::registers {

// "Partnerite grupid": the partner groups, searched by the exact code or by
// a name in either language.
class TfmPartGrupList : public zq::ui::TfmListTransBaas {
    Q_OBJECT
public:
    TfmPartGrupList(zq::ui::TWindowServices& services, QWidget* owner);
    TfmPartGrupList(zq::ui::TWindowServices& services, QWidget* owner, int mode, zq::db::Transaction* trans);
    ~TfmPartGrupList() override;

    void BuildSelectSQL(QStringList& lines) override;
    void SetResult() override;
    void RegisterSaveControls() override;
    QString GetSaveSection() override { return {}; }
    zq::ui::TFormClass GetEditFormClass() override;
    void btAllgrupidClick();

    // Opens the chooser on a typed text: a code first; when that finds
    // nothing, the text searches the names.
    void searchTyped(const QString& text);

private:
    QLineEdit* edKood = nullptr;
    QLineEdit* edNimi = nullptr;
    QPushButton* btAllgrupid = nullptr;

    void build();
    zq::partners::TdmPartnerData& m_partners;
};

// "Partnerite alamgrupid": the subgroups of the current group, of a group
// given by its code, or of every group (all-groups mode, with the group
// column; the choice then also gives the group's code).
class TfmPartAlamGrupList : public zq::ui::TfmListTransBaas {
    Q_OBJECT
public:
    TfmPartAlamGrupList(zq::ui::TWindowServices& services, QWidget* owner);
    TfmPartAlamGrupList(zq::ui::TWindowServices& services, QWidget* owner, int mode,
                        zq::db::Transaction* trans);
    ~TfmPartAlamGrupList() override;

    bool KoikGrupid = false;
    QString GrupiKood;

    void BuildSelectSQL(QStringList& lines) override;
    void SetResult() override;
    void RegisterSaveControls() override;
    QString GetSaveSection() override { return {}; }
    zq::ui::TFormClass GetEditFormClass() override;
    void InitEditForm(QDialog* form) override;
    void AfterQueryOpen() override;

    // Opens the chooser on a typed text: a code first; when that finds
    // nothing, the text searches the names.
    void searchTyped(const QString& text);

private:
    QLineEdit* edKood = nullptr;
    QLineEdit* edNimi = nullptr;

    void build();
    zq::partners::TdmPartnerData& m_partners;
};

// "Partneri grupp" and "Partneri alamgrupp": code, name and the name in the
// second language (the subgroup also shows its group).
class TfmPartGrupEdit : public zq::ui::TfmDataEditForm {
    Q_OBJECT
public:
    TfmPartGrupEdit(QWidget* owner, zq::db::DataSet* dataSet, bool subgroup);
    ~TfmPartGrupEdit() override;

private:
    QLineEdit* edGrupp = nullptr;
    QLineEdit* edKood = nullptr;
    QLineEdit* edNimi = nullptr;
    QLineEdit* edNimi2 = nullptr;

    std::unique_ptr<zq::db::DataControls> m_controls;
};

} // namespace zq::registers
