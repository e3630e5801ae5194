#pragma once

#include "payroll/calc/lopparve.h"
#include "payroll/calc_ui/kuupaeva_valija.h"

#include <QDialog>

class QLineEdit;
class QPushButton;

namespace zq::db {
class TEditBtn;
}
namespace zq::ui {
class KindLookup;
}

namespace zq::payroll {

class TdmTooPalkFirma;

// "Töölepingu lõpetamine": whose employment ends, on which day, on which
// basis, and when the final settlement is expected to be paid; written into
// the caller's record on OK.
class TdlgTooLepLopetam : public QDialog {
    Q_OBJECT
public:
    static constexpr int kIsikOtsing = 48;
    static constexpr int kLopetamiseAlusOtsing = 24;

    // The picks run through the lookup broker (none: the buttons do
    // nothing) in the payroll module's transaction; the calendar buttons
    // through the main window's date pick (none: they do nothing).
    TdlgTooLepLopetam(QWidget* owner, TTooLepLopetamParams& params, TdmTooPalkFirma& palk,
                      zq::ui::KindLookup* otsija, TKuupaevaValija* valiKuupaev = nullptr);

    // A chosen person brings the employment end and basis recorded on the
    // person's card (empty when none).
    void edIsikBtnClick();
    void edLepLopetamAlusBtnClick();
    void btOkClick();

private:
    zq::db::TEditBtn* edLepLopetamKuup = nullptr;
    // The chosen key in the tool tip, its name as the text.
    zq::db::TEditBtn* edIsik = nullptr;
    zq::db::TEditBtn* edLepLopetamAlus = nullptr;
    zq::db::TEditBtn* edTasuMakseKuup = nullptr;
    QPushButton* btOk = nullptr;
    QPushButton* btCancel = nullptr;

    zq::db::TEditBtn* dateEdit(const QDate& date);
    QString pick(zq::db::TEditBtn* edit, int kind);

    TTooLepLopetamParams& m_params;
    TdmTooPalkFirma& m_palk;
    zq::ui::KindLookup* m_otsija;
    TKuupaevaValija* m_valiKuupaev;
};

} // namespace zq::payroll
