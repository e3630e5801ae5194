#pragma once

#include "core/db/ui/datacontrols.h"
#include "ui/framework/fmdataeditform.h"
#include "ui/framework/fmlisttransbaas.h"

class QCheckBox;
class QLineEdit;
class QMenu;
class QPushButton;

namespace zq::lookup {
class TdmOtsija;
}
namespace zq::maindata {
class TdmMainData;
}

namespace zq::assets {

// "Amordipõhimõtted": the depreciation principles (the main data module's
// dataset, in its build transaction), searched by the exact code and a part
// of the name. Choosing one hands back its code, name and, as the extra
// result, RES_KULU_SISEST as text.
class TfmAmordiPohimList : public zq::ui::TfmListTransBaas {
    Q_OBJECT
public:
    TfmAmordiPohimList(zq::ui::TWindowServices& services, zq::maindata::TdmMainData& dm,
                       QWidget* owner = nullptr, zq::db::Transaction* trans = nullptr, bool browse = false,
                       int mode = 0);

    QString ResultExtra;

    void BuildSelectSQL(QStringList& statementLines) override;
    void BindSearchParams(zq::db::QueryDataSet& query) override;
    void AfterQueryOpen() override;
    void SetResult() override;
    void RegisterSaveControls() override;
    zq::ui::TFormClass GetEditFormClass() override;

    // The code and name filters, which the broker's search fills and focuses.
    QLineEdit* searchCodeEdit() const { return edKood; }
    QLineEdit* searchNameEdit() const { return edNimi; }

private:
    QLineEdit* edKood = nullptr;
    QLineEdit* edNimi = nullptr;

    zq::maindata::TdmMainData& m_dm;
};

// "Amordipõhimote": one principle. The formula edit takes one line; the
// "..." button offers the variables the depreciation calculation supplies.
class TfmAmordiPohimote : public zq::ui::TfmDataEditForm {
    Q_OBJECT
public:
    // broker may be null: the transaction-type button is then disabled.
    TfmAmordiPohimote(QWidget* owner, zq::db::DataSet* dataSet, zq::lookup::TdmOtsija* broker,
                      zq::db::Transaction* trans);

    // The variables of the formula menu in menu order (a separator after
    // the twelfth).
    static QStringList valemiMuutujad();

    void edAMORT_TEH_LIIKBtnClick();
    void btValemiOsaValikClick();
    // The item's caption without its accelerator marks replaces the formula's
    // selection, or is inserted at the caret.
    void mnuAMORDI_MAARClick(const QString& caption);
    void SaveData() override;

private:
    QLineEdit* edAP_KOOD = nullptr;
    QLineEdit* edAP_NIMI = nullptr;
    QLineEdit* edAMORT_TEH_LIIK = nullptr;
    QPushButton* btAMORT_TEH_LIIK = nullptr;
    QLineEdit* edAP_VALEM = nullptr;
    QPushButton* btValemiOsaValik = nullptr;
    QCheckBox* cbRES_KULU_SISEST = nullptr;
    QMenu* pmValemiOsad = nullptr;

    zq::lookup::TdmOtsija* m_broker;
    zq::db::Transaction* m_trans;
    zq::db::DataControls m_controls;
};

} // namespace zq::assets
