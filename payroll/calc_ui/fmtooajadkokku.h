#pragma once

#include <QPointer>
#include <QWidget>

class QLabel;
class QTableView;

namespace zq::db {
class DataSetModel;
}

namespace zq::payroll {

class TdmTooPalkFirma;

// "Tööajad kokku": the working-time totals of the persons, one row per
// person and period, in hours: planned, worked, evening, night, holiday,
// rest-day time and overtime, over the payroll module's totals dataset.
// The main window keeps one; showing it for a period narrows it to that
// period's rows.
class TfmTooAjadKokku : public QWidget {
    Q_OBJECT
public:
    explicit TfmTooAjadKokku(TdmTooPalkFirma& palk, QWidget* owner = nullptr);
    ~TfmTooAjadKokku() override;

    // The rows of the period (0: every period), named in the caption line.
    void NaitaPerioodi(int pPerId, const QString& perNimi);

    // The shown columns, in order.
    static const QStringList& Veerud();

private:
    zq::db::DataSetModel* Model = nullptr;
    QLabel* lblPeriood = nullptr;
    QTableView* DBGrid1 = nullptr;

    void naitaVeerud();
    // The company may close under an open window.
    QPointer<TdmTooPalkFirma> m_palk;
};

} // namespace zq::payroll
