#pragma once

#include "payroll/calc_ui/kuupaeva_valija.h"
#include "payroll/orders/palgaorderituletus.h"

#include <QDialog>

#include <functional>

class QLineEdit;
class QPushButton;

namespace zq::db {
class TEditBtn;
}

namespace zq::payroll {

// "Koosta palgaorderid": the document, payment and planned payment dates of
// the orders about to be made. OK checks them and leaves them in Params().
class TdlgPalgaOrdGenParams : public QDialog {
    Q_OBJECT
public:
    // kalender: the main window's calendar for an edit (none: the buttons
    // do nothing); dateSeparators: the user's date separators.
    TdlgPalgaOrdGenParams(QWidget* owner, const TPalgaOrdGenParams& algne, const QString& dateSeparators,
                          TKuupaevaValija* kalender = nullptr);

    const TPalgaOrdGenParams& Params() const { return m_params; }
    void btOkClick();

private:
    zq::db::TEditBtn* kuupaevaEdit(const char* name, const QDate& d);

    zq::db::TEditBtn* edDOK_KUUP = nullptr;
    zq::db::TEditBtn* edMAKSE_KUUP = nullptr;
    zq::db::TEditBtn* edMAKSTA_KUUP = nullptr;
    QPushButton* btOk = nullptr;
    QPushButton* btCancel = nullptr;
    TPalgaOrdGenParams m_params;
    QString m_eraldajad;
    TKuupaevaValija* m_kalender;
};

} // namespace zq::payroll
