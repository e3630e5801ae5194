#pragma once

#include "core/db/ui/datacontrols.h"
#include "ui/framework/fmdataeditform.h"

class QLineEdit;

namespace zq::ui {
class KindLookup;
}
namespace zq::ledger::pricelists {
class TdmHinnakirjad;
}

namespace zq::registers {

// "Arvutuse rea kirjeldus": one calculation rule of a price list, its
// filters (five of them with a picker that adds its value to the list at
// the caret), its formula and coefficient. A rule whose filters cannot be
// read is not saved: the message is shown and the rule stays in edit.
class TfmHKKirRid : public zq::ui::TfmDataEditForm {
    Q_OBJECT
public:
    // The filters' pickers ask the program's lookup broker (none: they
    // find nothing).
    TfmHKKirRid(zq::ui::KindLookup* broker, zq::ledger::pricelists::TdmHinnakirjad& hinnakirjad,
                QWidget* owner, zq::db::DataSet* dataSet);
    void SaveData() override;

    void btOtsiArtKoodClick();
    void btOtsiBaasArtikkelClick();
    void btOtsiArtGruppClick();
    void btOtsiArtAlamgruppClick();
    void Button1Click();

private:
    // Picks a value of the kind and puts it into the filter edit.
    void pickInto(QLineEdit* edit, int kind, bool baseItems);

    zq::ui::KindLookup* m_broker;
    zq::ledger::pricelists::TdmHinnakirjad& m_hinnakirjad;
    zq::db::DataControls m_controls;
    QLineEdit* edArtKood = nullptr;
    QLineEdit* edBaasArt = nullptr;
    QLineEdit* edGrupp = nullptr;
    QLineEdit* edAlamgrupp = nullptr;
    QLineEdit* edTarnija = nullptr;
};

} // namespace zq::registers
