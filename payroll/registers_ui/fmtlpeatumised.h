#pragma once

#include "payroll/registers_ui/fmpalgakoodilist.h"
#include "payroll/registers_ui/fmpalgaregistrilist.h"

#include <functional>

class QCheckBox;
class QPushButton;

namespace zq::payroll {

class TdmTooPalkFirma;

// Writes the employment-register entry of a suspension row (the row, the
// form's caption); the file name, empty when the user declined.
using TTorPeatumiseKanne = std::function<QString(zq::db::DataSet& ds, const QString& caption)>;

// "Töölepingu peatumised": the contract suspensions, typed ones and those
// written for vacations and sick-leave periods, filtered by a person and
// the days. Lisa, Muuda and a double click go through the edit form.
class TfmTLPeatumised : public TfmPalgaRegistriList {
    Q_OBJECT
public:
    TfmTLPeatumised(zq::ui::TWindowServices& services, TdmTooPalkFirma& palk, TTorPeatumiseKanne torKanne,
                    QWidget* owner = nullptr);
    ~TfmTLPeatumised() override;

    bool ApplyFilter() override;
    bool OpenDocument(bool isNew) override;
    void Refresh() override;

    void SetupGridColumns();

private:
    TTorPeatumiseKanne m_torKanne;
    TdmTooPalkFirma& m_palk;
};

// "Töölepingu peatumine": one suspension. The register check box is open
// exactly when the kind has a register code; ticking it is allowed on a
// suspension whose other changes its source row refuses.
class TfmTLPeatumineEdit : public TfmPalgaRegistriVorm {
    Q_OBJECT
public:
    TfmTLPeatumineEdit(QWidget* owner, bool insert, TdmTooPalkFirma& palk, TfmTLPeatumised& list,
                       TTorPeatumiseKanne torKanne);

    void MainDataSourceDataChange();
    void cbTL_P_TOR_KANNE_OKClick();
    void btTorKandeExpClick();

private:
    QCheckBox* cbTL_P_TOR_KANNE_OK = nullptr;
    QPushButton* btTorKandeExp = nullptr;
    TdmTooPalkFirma& m_palk;
    TTorPeatumiseKanne m_torKanne;
};

} // namespace zq::payroll
