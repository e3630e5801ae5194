#pragma once

#include "payroll/registers_ui/fmpalgakoodilist.h"

class QLineEdit;
class QPushButton;

namespace zq::payroll {

class TdmTooPalkFirma;

// "Palgamäärad": the company's payroll constants, one row per code and date
// from which a value applies, searched by the code's beginning and a part of
// the description; chosen by code. "Kehtesta &uus" continues the current
// row's constant with a new value from a date the user gives, the code then
// fixed.
class TfmPalgaKonstandid : public TfmPalgaKoodiList {
    Q_OBJECT
public:
    TfmPalgaKonstandid(zq::ui::TWindowServices& services, TdmTooPalkFirma& palk, QWidget* owner,
                       zq::db::Transaction* trans, bool browse, int mode);

    // On while the edit window of a new value is open.
    bool UusVaartus = false;

    void BuildSelectSQL(QStringList& statementLines) override;
    void AfterQueryOpen() override;
    void AfterInsert() override;
    void SetupEditButtons() override;
    zq::ui::TFormClass GetEditFormClass() override;
    void InitEditForm(QDialog* form) override;
    void btKehtestaUusClick();

private:
    QPushButton* btKehtestaUus = nullptr;

    TdmTooPalkFirma& m_palk;
};

// "Palgamäär": one row of the constants.
class TfmPalgaKonstant : public TfmPalgaRegistriVorm {
    Q_OBJECT
public:
    TfmPalgaKonstant(zq::db::DataSet& ds, QWidget* owner);

    // The code is fixed for a new value of an existing constant.
    void setKoodLukus(bool lukus);

private:
    QLineEdit* edKood = nullptr;
    QLineEdit* edNimi = nullptr;
    QLineEdit* edKehtivAlates = nullptr;
    QLineEdit* edVaartus = nullptr;
    QLineEdit* edValuuta = nullptr;
};

} // namespace zq::payroll
