#pragma once

#include "payroll/registers_ui/fmpalgakoodilist.h"

class QLineEdit;

namespace zq::payroll {

class TdmTooPalkFirma;

// "Tooteühikud": the product units, each a quantity of one work unit,
// searched by the code's beginning and a part of the name; chosen by code.
class TfmTooteYhikud : public TfmPalgaKoodiList {
    Q_OBJECT
public:
    TfmTooteYhikud(zq::ui::TWindowServices& services, TdmTooPalkFirma& palk, QWidget* owner,
                   zq::db::Transaction* trans, bool browse, int mode);

    void BuildSelectSQL(QStringList& statementLines) override;
    void AfterQueryOpen() override;
    zq::ui::TFormClass GetEditFormClass() override;
};

// "Tooteühik": one product unit.
class TfmTooteYhik : public TfmPalgaRegistriVorm {
    Q_OBJECT
public:
    TfmTooteYhik(zq::db::DataSet& ds, QWidget* owner);

private:
    QLineEdit* edKood = nullptr;
    QLineEdit* edNimi = nullptr;
    QLineEdit* edLyhend = nullptr;
    QLineEdit* edTooYhik = nullptr;
    QLineEdit* edKogus = nullptr;
};

} // namespace zq::payroll
