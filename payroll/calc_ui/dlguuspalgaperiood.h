#pragma once

#include "payroll/calc_ui/kuupaeva_valija.h"

#include <QDate>
#include <QDialog>

class QPushButton;

namespace zq::db {
class TEditBtn;
}

namespace zq::payroll {

class TdmTooPalkFirma;

// "Uus palgaperiood": the start and end of a new payroll period, each with
// a calendar button. OK keeps the dialog open until both are dates and the
// start is not after the end; then PerAlgus and PerLopp hold them.
class TdlgUusPalgaPeriood : public QDialog {
    Q_OBJECT
public:
    // valiKuupaev: the main window's calendar pick (none: the calendar
    // buttons do nothing).
    TdlgUusPalgaPeriood(const TdmTooPalkFirma& tooPalkFirma, QWidget* owner, const QDate& algus,
                        const QDate& lopp, TKuupaevaValija* valiKuupaev = nullptr);

    QDate PerAlgus;
    QDate PerLopp;

    void btOkClick();

private:
    zq::db::TEditBtn* edPPerAlgus = nullptr;
    zq::db::TEditBtn* edPPerLopp = nullptr;
    QPushButton* btOk = nullptr;
    QPushButton* btCancel = nullptr;

    const TdmTooPalkFirma& m_palk;
    TKuupaevaValija* m_valiKuupaev;
};

} // namespace zq::payroll
