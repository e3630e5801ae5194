#pragma once

#include "payroll/registers_ui/fmpalgakoodilist.h"

class QCheckBox;
class QLineEdit;

namespace zq::payroll {

class TdmTooPalkFirma;

// "Töötasude liigid": the company's pay types with their general kind under
// the pay law, searched by the code's beginning and a part of the name;
// a caller may narrow the list with an extra condition before the search.
class TfmTooTasuLiigid : public TfmPalgaKoodiList {
    Q_OBJECT
public:
    TfmTooTasuLiigid(zq::ui::TWindowServices& services, TdmTooPalkFirma& palk, QWidget* owner,
                     zq::db::Transaction* trans, bool browse, int mode);

    // "TTLPS.SISALDUB_PUHKUSES=1", or a pay-type code: the pay types that
    // name it as their vacation-pay, compensation or sick-benefit type.
    QString LisaTingimus;
    // Of the chosen row, beside its code and name.
    int ResultSisaldubPuhkuses = 0;
    QString ResultPSeadKood;

    void BuildSelectSQL(QStringList& statementLines) override;
    void BindSearchParams(zq::db::QueryDataSet& query) override;
    void AfterQueryOpen() override;
    void SetResult() override;
    zq::ui::TFormClass GetEditFormClass() override;
};

// "Töötasu liik": one pay type.
class TfmTooTasuLiik : public TfmPalgaRegistriVorm {
    Q_OBJECT
public:
    TfmTooTasuLiik(zq::db::DataSet& ds, QWidget* owner);

private:
    QLineEdit* edKood = nullptr;
    QLineEdit* edNimi = nullptr;
    QLineEdit* edPSeadKood = nullptr;
    QLineEdit* edTsdKood = nullptr;
    QLineEdit* edPuhkuseTasuliik = nullptr;
    QLineEdit* edPuhkusekompTasuliik = nullptr;
    QLineEdit* edHaigushyvTasuliik = nullptr;
    QCheckBox* cbPotentsiaalne = nullptr;
};

} // namespace zq::payroll
