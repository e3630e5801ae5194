#pragma once

#include "core/db/ui/datacontrols.h"
#include "ui/framework/fmdataeditform.h"
#include "ui/framework/fmlisttransbaas.h"

#include <memory>

class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QLabel;

namespace zq::db {
class TEditBtn;
}
namespace zq::ledger {
class TdmZQMainData;
}
namespace zq::lookup {
class TdmOtsija;
}
namespace zq::ui {
class KindLookup;
}

namespace zq::registers {

// What a letter type's print-form buttons need of the program: the report
// designer on a form (place 1 central, 2 company; form id). None: the
// button "Muuda" does nothing.
class TLResMkLiikHooks {
public:
    virtual ~TLResMkLiikHooks() = default;
    virtual void editForm(int place, int formId) = 0;
};

// "Meenutuskirja liigid": the reminder letter types, searched by the exact
// code or by a part of a name in any of the three languages.
class TfmLResMkLiigid : public zq::ui::TfmListTransBaas {
    Q_OBJECT
public:
    TfmLResMkLiigid(zq::ui::TWindowServices& services, zq::ledger::TdmZQMainData& dm, QWidget* owner,
                    zq::db::Transaction* trans, bool browse, int mode, TLResMkLiikHooks* hooks = nullptr);
    ~TfmLResMkLiigid() override;

    void BuildSelectSQL(QStringList& statementLines) override;
    void SetResult() override;
    void RegisterSaveControls() override;
    zq::ui::TFormClass GetEditFormClass() override;
    // A picker's typed text: the code first, then the name.
    void searchTyped(const QString& text, bool asCode);

    QString ResultTehLiik, ResultArtId;

private:
    zq::ui::TWindowServices& m_services;
    zq::ledger::TdmZQMainData& m_dm;
    TLResMkLiikHooks* m_hooks;
    std::unique_ptr<zq::db::QueryDataSet> m_query;
    QLineEdit* edKood = nullptr;
    QLineEdit* edNimi = nullptr;
};

// "Meenutuskirja liik": codes of the fee invoice, the debt state and the
// count of invoices, and per language its name, print form and texts; an
// e-mail text takes data fields from the tag menu.
class TfmLResMkLiik : public zq::ui::TfmDataEditForm {
    Q_OBJECT
public:
    // The code fields' look-ups ask the program's lookup broker (none: they
    // find nothing).
    TfmLResMkLiik(zq::ui::KindLookup* broker, zq::ledger::TdmZQMainData& dm, QWidget* owner,
                  zq::db::DataSet* dataSet, TLResMkLiikHooks* hooks);
    void SaveData() override;

    void BuildTagMenu();
    // Lines "NAME=hint" (or "NAME") as the group's items.
    void AddTagGroup(const QString& caption, const QStringList& lines);
    // The tag menu of the page (1, 2, 3) under its button.
    void OpenTagMenu(int page);
    void DoAddTagFromMenu(QAction* item);
    void btValiTrykivormClick(int page);
    void btKorvaldaTrykivormClick(int page);
    void btEditTrVormClick(int page);
    QMenu* TagMenu() const { return m_tagMenu; }

private:
    void showForm(int page);
    QString idField(int page) const;
    QString omaField(int page) const;

    zq::ui::KindLookup* m_broker;
    zq::ledger::TdmZQMainData& m_dm;
    TLResMkLiikHooks* m_hooks;
    zq::db::DataControls m_controls;
    QMenu* m_tagMenu = nullptr;
    int m_tagPage = 1;
    QPlainTextEdit* m_memos[3] = {};
    QLabel* m_formLabels[3] = {};
};

// "Võla seisundid": the partners' debt states, by the exact code or a part
// of the name.
class TfmVolaSeisundid : public zq::ui::TfmListTransBaas {
    Q_OBJECT
public:
    TfmVolaSeisundid(zq::ui::TWindowServices& services, zq::ledger::TdmZQMainData& dm, QWidget* owner,
                     zq::db::Transaction* trans, bool browse, int mode);
    ~TfmVolaSeisundid() override;

    void BuildSelectSQL(QStringList& statementLines) override;
    void SetResult() override;
    void RegisterSaveControls() override;
    zq::ui::TFormClass GetEditFormClass() override;
    void searchTyped(const QString& text, bool asCode);

private:
    zq::ledger::TdmZQMainData& m_dm;
    std::unique_ptr<zq::db::QueryDataSet> m_query;
    QLineEdit* edKood = nullptr;
    QLineEdit* edNimi = nullptr;
};

// "Võla seisund": code, name, whether the partner receives reminder letters
// and whether its payment defaults are published, and an explanation.
class TfmVolaSeisundEdit : public zq::ui::TfmDataEditForm {
    Q_OBJECT
public:
    TfmVolaSeisundEdit(QWidget* owner, zq::db::DataSet* dataSet);
    void SaveData() override;

private:
    zq::db::DataControls m_controls;
};

// The modes from a menu: the letter types read-only for a reader of the
// company; the debt states also for everybody but the administrator user.
int lResMkLiigidMode(const zq::ledger::TdmZQMainData& dm);
int volaSeisundidMode(const zq::ledger::TdmZQMainData& dm);

void showLResMkLiigid(zq::ui::TWindowServices& services, zq::ledger::TdmZQMainData& dm,
                      TLResMkLiikHooks* hooks = nullptr);
void showVolaSeisundid(zq::ui::TWindowServices& services, zq::ledger::TdmZQMainData& dm);

// The pickers of the letter types ("ChooseResMkLiik", the warehouse's kind
// 70) and the debt states ("PickVolaSeisund", kind 71).
void installLResMkPickers(zq::lookup::TdmOtsija& broker, zq::ui::TWindowServices& services);

} // namespace zq::registers
