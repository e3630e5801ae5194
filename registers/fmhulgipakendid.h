#pragma once

#include "core/db/ui/datacontrols.h"
#include "ui/framework/fmdataeditform.h"
#include "ui/framework/fmlisttransbaas.h"

#include <memory>

class QLineEdit;

namespace zq::db {
class QueryDataSet;
}

namespace zq::registers {

// "Hulgipakendid": the bulk package kinds, the code equal to and the name
// containing the typed texts.
class TfmHulgiPakendid : public zq::ui::TfmListTransBaas {
    Q_OBJECT
public:
    TfmHulgiPakendid(zq::ui::TWindowServices& services, QWidget* owner = nullptr,
                     zq::db::Transaction* trans = nullptr, bool browse = false, int mode = 0);
    ~TfmHulgiPakendid() override;

    void BuildSelectSQL(QStringList& statementLines) override;
    void SetResult() override;
    void RegisterSaveControls() override;
    zq::ui::TFormClass GetEditFormClass() override;
    void searchTyped(const QString& text, bool asCode);

private:
    QLineEdit* edKood = nullptr;
    QLineEdit* edNimi = nullptr;
    std::unique_ptr<zq::db::QueryDataSet> m_quHulgiPakend;
};

// "Hulgipakend": the code and the name of one package kind.
class TfmHulgiPakendEdit : public zq::ui::TfmDataEditForm {
    Q_OBJECT
public:
    TfmHulgiPakendEdit(QWidget* owner, zq::db::DataSet* dataSet);
    void SaveData() override;

private:
    zq::db::DataControls m_controls;
};

void showHulgiPakendid(zq::ui::TWindowServices& services, int mode);

} // namespace zq::registers
