#pragma once

#include "core/db/ui/datacontrols.h"
#include "ui/framework/fmdataeditform.h"
#include "ui/framework/fmlisttransbaas.h"

class QLineEdit;

namespace zq::assets {

class TdmPohiVarad;

// "Põhivara ressursi ühikud": the resource units of the fixed-assets module
// (its dataset, on its transaction), searched by the exact code and a part
// of the name; choosing one hands back its code and name.
class TfmPvResursiYhikud : public zq::ui::TfmListTransBaas {
    Q_OBJECT
public:
    TfmPvResursiYhikud(zq::ui::TWindowServices& services, TdmPohiVarad& pohiVarad, QWidget* owner = nullptr,
                       zq::db::Transaction* trans = nullptr, bool browse = false, int mode = 0);
    ~TfmPvResursiYhikud() override;

    void BuildSelectSQL(QStringList& statementLines) override;
    void BindSearchParams(zq::db::QueryDataSet& query) override;
    void SetResult() override;
    void RegisterSaveControls() override;
    zq::ui::TFormClass GetEditFormClass() override;

    // The code and name filters, which the broker's search fills and focuses.
    QLineEdit* searchCodeEdit() const { return edKood; }
    QLineEdit* searchNameEdit() const { return edNimi; }

private:
    QLineEdit* edKood = nullptr;
    QLineEdit* edNimi = nullptr;

    TdmPohiVarad& m_pohiVarad;
};

// "Põhivara ressursi ühik": one unit.
class TfmPvResursiYhikEdit : public zq::ui::TfmDataEditForm {
    Q_OBJECT
public:
    TfmPvResursiYhikEdit(zq::db::DataSet& ds, QWidget* owner);

    void SaveData() override;

private:
    QLineEdit* edKood = nullptr;
    QLineEdit* edNimi = nullptr;

    zq::db::DataControls m_controls;
};

} // namespace zq::assets
