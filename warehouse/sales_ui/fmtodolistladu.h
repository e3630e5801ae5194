#pragma once

#include "core/db/ui/datacontrols.h"
#include "ui/framework/fmdataeditform.h"
#include "ui/framework/fmmdilistbaas.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace zq::db {
class TEditBtn;
}

namespace zq::sales {

class TfdmTodoListLadu;
struct TTodoFilter;

// "Ülesanded": the tasks filtered by partner, agent, date criteria and the
// done marks, sorted by a clicked column; tasks are opened in their own
// form, never edited in the grid. Opening it as a user with an agent and no
// saved agent filter shows that agent's tasks.
class TfmTodoListLadu : public zq::ui::TfmMDIListBaas {
    Q_OBJECT
public:
    TfmTodoListLadu(zq::ui::TWindowServices& services, TfdmTodoListLadu& todo, QWidget* owner = nullptr);
    ~TfmTodoListLadu() override;

    void RegisterSaveControls() override;
    bool ConfirmDelete() override;
    bool ApplyFilter() override;
    bool OpenDocument(bool isNew) override;
    // The title click is this list's own: it reruns the query sorted by the
    // clicked column instead of sorting the rows read.
    bool CanSortBy(QTableView*, zq::db::Field*) override { return false; }
    QString GetSaveSection() override { return QStringLiteral("TODOLIST_LADU"); }

    TTodoFilter CurrentFilter() const;
    void btPuhastaClick();
    void SortByTitle(int column);
    void cbShowCommentClick();

protected:
    void FormCreate() override;

private:
    TfdmTodoListLadu& m_todo;
    zq::db::TEditBtn* edPartner = nullptr;
    zq::db::TEditBtn* edAgent = nullptr;
    QLineEdit* edKuupFilt = nullptr;
    QLineEdit* edSortHidden = nullptr;
    QCheckBox* cbNaitaTegemata = nullptr;
    QCheckBox* cbNaitaTehtud = nullptr;
    QCheckBox* cbShowComment = nullptr;
    QPushButton* btPuhasta = nullptr;
    QPlainTextEdit* mmKomment = nullptr;
    zq::db::DataControls m_commentControls;
};

// "Ülesanne": one task.
class TfmTodoEditLadu : public zq::ui::TfmDataEditForm {
    Q_OBJECT
public:
    TfmTodoEditLadu(QWidget* owner, bool insert, TfdmTodoListLadu& todo);

    void SaveData() override;
    // The picker of the field behind the button's edit, with an empty text.
    void DBEdit4BtnClick(const QString& fieldName);

private:
    TfdmTodoListLadu& m_todo;
    zq::db::DataControls m_controls;
};

} // namespace zq::sales
