#pragma once

#include "core/db/ui/datacontrols.h"
#include "ui/framework/fmdataeditform.h"
#include "ui/framework/fmlisttransbaas.h"

#include <memory>

class QLabel;
class QLineEdit;
class QTabWidget;

namespace zq::db {
class QueryDataSet;
}
namespace zq::ledger {
class TdmLaduMainData;
}

namespace zq::registers {

class TArtVarScopePage;
class TSharedDataSetKeeper;
struct TArtikkelPageModules;

// "Artiklite grupid": the item groups of the warehouse module, a name in the
// first or second language narrowing them; "&Allgrupid" shows the current
// group's subgroups.
class TfmArtGrupList : public zq::ui::TfmListTransBaas {
    Q_OBJECT
public:
    TfmArtGrupList(zq::ui::TWindowServices& services, QWidget* owner = nullptr,
                   zq::db::Transaction* trans = nullptr, bool browse = false, int mode = 0);
    ~TfmArtGrupList() override;

    void BuildSelectSQL(QStringList& statementLines) override;
    void SetResult() override;
    void RegisterSaveControls() override;
    void AfterQueryOpen() override;
    zq::ui::TFormClass GetEditFormClass() override;
    void BitBtn1Click();
    void searchName(const QString& text);

private:
    zq::ledger::TdmLaduMainData& m_ladu;
    std::unique_ptr<TSharedDataSetKeeper> m_keeper;
    QLineEdit* edNimi = nullptr;
    QPushButton* BitBtn1 = nullptr;
};

// "Artiklite alamgrupid": with GroupFilter 0 the subgroups of the group list's
// current group (its name on top), above 0 of that group, below 0 of all.
class TfmArtAllGrupList : public zq::ui::TfmListTransBaas {
    Q_OBJECT
public:
    TfmArtAllGrupList(zq::ui::TWindowServices& services, QWidget* owner = nullptr,
                      zq::db::Transaction* trans = nullptr, bool browse = false, int mode = 0,
                      int groupFilter = 0);
    ~TfmArtAllGrupList() override;

    int GroupFilter = 0;
    // The chosen subgroup's group.
    QString ResultGrupp;

    void BuildSelectSQL(QStringList& statementLines) override;
    void SetResult() override;
    void RegisterSaveControls() override;
    void AfterQueryOpen() override;
    void InitEditForm(QDialog* form) override;
    zq::ui::TFormClass GetEditFormClass() override;
    void searchName(const QString& text);

private:
    zq::ledger::TdmLaduMainData& m_ladu;
    std::unique_ptr<TSharedDataSetKeeper> m_keeper;
    QLineEdit* edNimi = nullptr;
    QFrame* panPohigrupp = nullptr;
    QLabel* lbPohigrupp = nullptr;
};

// "Artikligrupp": the names in three languages, the code with its two
// proposals and the descriptions. kind 1 is a group, 2 a subgroup.
class TfmArtGrupp : public zq::ui::TfmDataEditForm {
    Q_OBJECT
public:
    // With the item pages' modules the window has the page "Artiklite
    // lisaomadused" (none: no such page).
    TfmArtGrupp(zq::ledger::TdmLaduMainData& ladu, QWidget* owner, zq::db::DataSet* dataSet,
                const TArtikkelPageModules* pages = nullptr);
    void SaveData() override;
    void btGenereeriClick();
    void btMaxPlus1Click();

protected:
    TfmArtGrupp(zq::ledger::TdmLaduMainData& ladu, QWidget* owner, zq::db::DataSet* dataSet, int kind,
                int mainGroupArg, const QString& codeField, const TArtikkelPageModules* pages);
    void showEvent(QShowEvent* event) override;

private:
    void build(const TArtikkelPageModules* pageModules);
    void propose(int method, int mainGroup);
    zq::ledger::TdmLaduMainData& m_ladu;
    const int m_kind;
    const int m_mainGroupArg;
    const QString m_codeField;
    zq::db::DataControls m_controls;
    TArtVarScopePage* m_artVarPage = nullptr;
    QTabWidget* m_pages = nullptr;
};

// "Artikli alamgrupp": the group window on the subgroup's row.
class TfmArtAllGrupp : public TfmArtGrupp {
    Q_OBJECT
public:
    TfmArtAllGrupp(zq::ledger::TdmLaduMainData& ladu, QWidget* owner, zq::db::DataSet* dataSet,
                   const TArtikkelPageModules* pages = nullptr);
};

// "Artikli lisagrupid 2" and "3": the extra groupings, code and name.
class TfmArtLisaGrupList : public zq::ui::TfmListTransBaas {
    Q_OBJECT
public:
    TfmArtLisaGrupList(int grouping, zq::ui::TWindowServices& services, QWidget* owner,
                       zq::db::Transaction* trans, bool browse, int mode);
    ~TfmArtLisaGrupList() override;

    void BuildSelectSQL(QStringList& statementLines) override;
    void SetResult() override;
    void RegisterSaveControls() override;
    zq::ui::TFormClass GetEditFormClass() override;
    void searchTyped(const QString& text, bool asCode);

private:
    const int m_grouping;
    QLineEdit* edKood = nullptr;
    QLineEdit* edNimi = nullptr;
    std::unique_ptr<zq::db::QueryDataSet> m_quArtGrupp;
};

class TfmArtGrup2List : public TfmArtLisaGrupList {
    Q_OBJECT
public:
    TfmArtGrup2List(zq::ui::TWindowServices& services, QWidget* owner = nullptr,
                    zq::db::Transaction* trans = nullptr, bool browse = false, int mode = 0)
        : TfmArtLisaGrupList(2, services, owner, trans, browse, mode) {}
};

class TfmArtGrup3List : public TfmArtLisaGrupList {
    Q_OBJECT
public:
    TfmArtGrup3List(zq::ui::TWindowServices& services, QWidget* owner = nullptr,
                    zq::db::Transaction* trans = nullptr, bool browse = false, int mode = 0)
        : TfmArtLisaGrupList(3, services, owner, trans, browse, mode) {}
};

// "Artikli lisagrupp 2" / "3": code, name and the name in the second language.
class TfmArtLisaGrupEdit : public zq::ui::TfmDataEditForm {
    Q_OBJECT
public:
    TfmArtLisaGrupEdit(int grouping, QWidget* owner, zq::db::DataSet* dataSet);
    void SaveData() override;

private:
    zq::db::DataControls m_controls;
};

// Opens the registers for maintenance from the menu.
void showArtGrupid(zq::ui::TWindowServices& services, int mode);
void showArtLisaGrupid(zq::ui::TWindowServices& services, int grouping, int mode);

} // namespace zq::registers
