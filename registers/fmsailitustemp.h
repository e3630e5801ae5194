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

// "Säilitustemperatuur": the storage temperature ranges by description, a
// part of the description narrowing them.
class TfmSailitusTempList : public zq::ui::TfmListTransBaas {
    Q_OBJECT
public:
    TfmSailitusTempList(zq::ui::TWindowServices& services, QWidget* owner = nullptr,
                        zq::db::Transaction* trans = nullptr, bool browse = false, int mode = 0);
    ~TfmSailitusTempList() override;

    void BuildSelectSQL(QStringList& statementLines) override;
    void SetResult() override;
    void RegisterSaveControls() override;
    zq::ui::TFormClass GetEditFormClass() override;
    void searchName(const QString& text);

private:
    QLineEdit* edNimi = nullptr;
    std::unique_ptr<zq::db::QueryDataSet> m_quSailitusTemp;
};

// "Säilitustemperatuur": the description and the two limits of one range.
class TfmSailitusTempEdit : public zq::ui::TfmDataEditForm {
    Q_OBJECT
public:
    TfmSailitusTempEdit(QWidget* owner, zq::db::DataSet* dataSet);
    void SaveData() override;

private:
    zq::db::DataControls m_controls;
};

void showSailitusTemp(zq::ui::TWindowServices& services, int mode);

} // namespace zq::registers
