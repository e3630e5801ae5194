#pragma once

#include "core/db/ui/datacontrols.h"
#include "ui/framework/fmdataeditform.h"

#include <QVariant>

namespace zq::registers {

// "Artikli hinna muutmine": one price of a list typed by hand, without or
// with VAT. OK with the price it had when the dialog opened closes as
// Cancel, so that an unchanged price is never marked manual.
class TfmHinnaKirKasitsiMuut : public zq::ui::TfmDataEditForm {
    Q_OBJECT
public:
    TfmHinnaKirKasitsiMuut(QWidget* owner, zq::db::DataSet* dataSet);
    void SaveData() override;
    void okClick();

protected:
    void FormCreate() override;

private:
    zq::db::DataControls m_controls;
    QVariant m_oldHind;
};

} // namespace zq::registers
