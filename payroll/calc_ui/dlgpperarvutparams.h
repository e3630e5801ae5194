#pragma once

#include "payroll/calc_ui/dlgparvutparams.h"

#include <QDate>

#include <functional>
#include <optional>

namespace zq::payroll {

// A payroll period as the main window's period pick hands it back.
struct TValitudPalgaPeriood {
    int id = 0;
    QString nimi;
    QDate algus, lopp;
    bool kinnitatud = false;
};

// The main window's period pick: the starting text, whether open and whether
// confirmed periods are offered; nothing when the user chose none.
using TPalgaPerioodiValik =
    std::function<std::optional<TValitudPalgaPeriood>(const QString& otsing, bool avatud, bool kinnitatud)>;

// The parameters of work over one payroll period: the person choice of the
// base dialog and, above it, the period. With PerFiltrina the period edit
// takes a typed filter (a number, a range ...); otherwise it shows the
// chosen period's name and is only picked. "Kõik perioodid" is there when
// no period is required.
class TdlgPPerArvutParams : public TdlgPArvutParams {
    Q_OBJECT
public:
    TdlgPPerArvutParams(QWidget* owner, TPalgaPerArvutParams& params, zq::ui::KindLookup& otsija,
                        zq::db::Transaction& transaction, TPalgaPerioodiValik valiPeriood);

    void edPalgaPerFiltBtnClick();
    // Takes a chosen period as the pick button does (also the tests' way to
    // answer the dialog without the pick list).
    void ValiPeriood(const TValitudPalgaPeriood& per);
    void btKoikPerioodidClick();
    bool SalvestaValikud() override;

private:
    zq::db::TEditBtn* edPalgaPerFilt = nullptr;
    QPushButton* btKoikPerioodid = nullptr;
    TPalgaPerioodiValik m_valiPeriood;
};

} // namespace zq::payroll
