#pragma once

#include "core/util/dyn_mas.h"

#include <QDate>
#include <QString>

namespace zq::db {
class DataSet;
}

namespace zq::posting {

// What a row's line in the accrual dialog tells back: whether the user left
// it marked as a source amount. The dialog's frame implements it; the list
// only reads it, so the computation needs no widgets.
class IKandeSummaFrame {
public:
    virtual ~IKandeSummaFrame() = default;
    virtual bool IsSourceMarked() const = 0;
};

// One row of the entry being accrued: its amounts as read, the marks, and
// what the period run has given it so far.
class clKandeSumma {
public:
    // Reads the dataset's current row.
    explicit clKandeSumma(zq::db::DataSet& rows);
    clKandeSumma() = default;

    IKandeSummaFrame* frame = nullptr; // not owned
    double D_SUM_VAL = 0;
    double K_SUM_VAL = 0;
    QString VAL_KOOD;
    QString KONTO_NR;
    int ALLKONTO_NR = 0;
    int PROJEKT_ID = 0;
    int LEPING_ID = 0;
    // Base-currency amount: the debit when it is not zero, else the credit,
    // sign kept.
    double Amount = 0;
    bool SourceMark = false;
    bool BalancingMark = false;
    double PeriodDebit = 0;
    double PeriodCredit = 0;
    double AccruedDebit = 0;
    double AccruedCredit = 0;

    // Links the row to its dialog line.
    void ShowInFrame(IKandeSummaFrame* target) { frame = target; }
};

// The rows of one entry spread over the months or days of a period. Built
// from the entry's rows, prepared after the dialog, started once and
// advanced period by period; after each successful step it holds the
// period's date and every row's debit and credit for it. Every row's periods
// add up to its amounts exactly (the last period takes the remainder) and
// every period balances (one unmarked row, the balancing row, takes the
// difference of the rounded amounts of the others).
class vKandeSummad : public zq::util::TDyn_mas<clKandeSumma*> {
public:
    // Throws "Ajatamiskandeid saab teha ainult põhivaluutas" when a row is in
    // another currency; the dataset's row and controls are restored in every
    // case. At least one row is read, also from an empty dataset.
    vKandeSummad(zq::db::DataSet& rows, bool preselect, const QString& baseCurrency);
    // For callers that already hold the rows (the list takes them over).
    explicit vKandeSummad(std::vector<clKandeSumma*> rows, bool preselect, const QString& baseCurrency);

    // Source marks from the frames (rows without a frame keep theirs), the
    // period state cleared, the balancing row chosen. Throws "Ei leidnud
    // tasakaalustamiseks sobivat summat" when every row is a source.
    void PrepareSums();
    // 1 when no row's frame is marked, 2 when all are, else 0.
    int CheckSourceMarks() const;
    // False (nothing computed) when the end is not after the start.
    bool Start(const QDate& startDate, const QDate& endDate, int algorithm);
    // False once the last period was computed.
    bool Next();

    QDate CurrentDate() const { return m_currentDate; }
    QDate NextDate() const { return m_nextDate; }
    bool IsLastPeriod() const { return m_lastPeriod; }
    int TotalDays() const { return m_totalDays; }
    int PeriodDays() const { return m_periodDays; }
    double Share() const { return m_share; }
    double PeriodTotalDebit() const { return m_periodTotalD; }
    double PeriodTotalCredit() const { return m_periodTotalK; }
    clKandeSumma* BalancingRow() const { return m_balancingRow; }

private:
    void checkAndPreselect(bool preselect, const QString& baseCurrency);
    void StepPeriod();
    void ComputePeriodSums();

    double m_periodTotalD = 0;
    double m_periodTotalK = 0;
    clKandeSumma* m_balancingRow = nullptr;
    double m_share = 0;
    QDate m_currentDate;
    QDate m_nextDate;
    QDate m_startDate;
    QDate m_endDate;
    int m_totalDays = 0;
    int m_periodDays = 0;
    bool m_lastPeriod = false;
    bool m_started = false;
    int m_algorithm = 0;
    quint16 m_startDay = 0;
};

} // namespace zq::posting
