#pragma once

#include "payroll/calc/puhkuseseis.h"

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

// "Isik puhkusele": who goes on vacation, of which kind, on which days, and
// the dates of the vacation pay's calculation and expected payment, written
// into the caller's record on OK.
class TdlgIsikPuhkusele : public QDialog {
    Q_OBJECT
public:
    static constexpr int kIsikOtsing = 48;
    static constexpr int kPuhkuseLiikOtsing = 43;

    // The picks run through the lookup broker (none: the buttons do
    // nothing) in the payroll module's transaction.
    TdlgIsikPuhkusele(QWidget* owner, TIsikPuhkuseleParams& params, TdmTooPalkFirma& palk,
                      zq::ui::KindLookup* otsija);

    void edIsikBtnClick(zq::db::TEditBtn* edit, int kind);
    // Fills an empty payment or calculation date with the second working
    // day before the first vacation day.
    void TaidaKuupaevad();
    void btOkClick();

private:
    zq::db::TEditBtn* edPerAlgus = nullptr;
    zq::db::TEditBtn* edPerLopp = nullptr;
    zq::db::TEditBtn* edTasuMakseKuup = nullptr;
    zq::db::TEditBtn* edPuhkTasuArvutKuup = nullptr;
    // The chosen key in the tool tip, its name as the text.
    zq::db::TEditBtn* edIsik = nullptr;
    zq::db::TEditBtn* edPuhkuseLiik = nullptr;
    QLineEdit* edAlus = nullptr;
    QLineEdit* edSelgitus = nullptr;
    QPushButton* btOk = nullptr;
    QPushButton* btCancel = nullptr;

    zq::db::TEditBtn* dateEdit(const QDate& date);
    bool loeKuupaev(zq::db::TEditBtn* edit, QDate& date);

    TIsikPuhkuseleParams& m_params;
    TdmTooPalkFirma& m_palk;
    zq::ui::KindLookup* m_otsija;
};

} // namespace zq::payroll
