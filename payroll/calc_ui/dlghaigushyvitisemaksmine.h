#pragma once

#include "core/db/decimal.h"

#include <QDialog>

class QCheckBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTableView;

namespace zq::db {
class DataSetModel;
class Field;
} // namespace zq::db

namespace zq::payroll {

class TdmTooPalkFirma;

// "Isiku haigushüvitis": what the sick-benefit computation found (the
// certificate, its chain, the day pay, warnings) and its benefit rows, whose
// day-pay coefficients the user may raise before the card is made. The rows
// are the payroll module's tamHHyvitRead; the total follows every change of
// a row's amount at once, before the row is posted.
class TdlgHaigusHyvitiseMaksmine : public QDialog {
    Q_OBJECT
public:
    // With a place for the save-coefficients flag the check box is shown and
    // starts from it; without, it is hidden.
    TdlgHaigusHyvitiseMaksmine(QWidget* owner, TdmTooPalkFirma& palk, bool* salvestaKoefd = nullptr);

    void setJutt(const QString& tekst);
    // A pending row edit is posted first (a coefficient below the scheme's
    // is refused there and the dialog stays open).
    void btOkClick();
    void NaitaSummaKokku();

private:
    QPlainTextEdit* memJutt = nullptr;
    QCheckBox* cbSalvestaHHyvitKoefd = nullptr;
    QTableView* dbcgrHHyvitRead = nullptr;
    QLineEdit* edSummaKokku = nullptr;
    QPushButton* btOk = nullptr;
    QPushButton* btCancel = nullptr;

    void dsHHyvitReadDataChange(zq::db::Field* field);

    TdmTooPalkFirma& m_palk;
    bool* m_salvestaKoefd;
    zq::db::DataSetModel* m_model = nullptr;
    zq::Decimal m_naidatudKokku;
};

} // namespace zq::payroll
