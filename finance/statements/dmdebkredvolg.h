#pragma once

#include "core/db/decimal.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include <array>
#include <optional>

namespace zq::db {
class Database;
class Transaction;
} // namespace zq::db

namespace zq::finance {

// Receivables (1) or payables (2): the side of the report, passed to the
// open-item procedures as VOLAPOOL.
enum class DebKredMode { Receivables = 1, Payables = 2 };

// The choices of the debts report's parameter dialog as the report reads
// them (the dialog's saved keys in brackets).
struct DebKredVolgParams {
    QString paramSetName;
    int allkontoNr = 0;           // ALLKONTO; 0 = all
    int lepingId = 0;             // LEPING; 0 = all
    bool arvedEraldi = true;      // ARVED_ERALDI
    bool lepingudEraldi = false;  // LEPINGUD_ERALDI, forced by a contract or grouping 2
    bool kontodEraldi = false;    // KONTOD_ERALDI
    bool kandereadEraldi = false; // KANDEREAD_ERALDI
    int grupeeri = 1;             // GRUPEERI: 0 none, 1 sub-account, 2 sub-account + contract
    int naitaSaldod = 0;          // NAITA_SALDOD, 0 whenever grouping is 0
    QString kontod;               // KONTOD, trimmed
    QDate lopuKuupaev;            // LOPUKUUPAEV; null = today
    QString murdepaevad;          // MURDEPAEVAD, trimmed
};

// What the dialog's controls hold when OK is pressed.
struct DebKredVolgDialogValues {
    QString allkonto;
    QString leping;
    bool seoArveId = true;
    bool kandereadEraldi = false;
    bool seoLepingId = false;
    bool kontodEraldi = false;
    int grupeeri = 1;
    int naitaSaldod = 0;
    QString kontod;
    QString kuupaev;
    QString murdepaevad;
};

// The dialog's OK rules: numbers of empty edits are 0, a text that is no
// whole number throws EZQError, a contract or grouping 2 keeps contracts
// apart, grouping 0 shows every balance. nullopt when the date does not
// convert (the message has been shown through UserDialogs).
std::optional<DebKredVolgParams> DebKredVolgParamsFromDialog(const QString& paramSetName,
                                                             const DebKredVolgDialogValues& values,
                                                             const QString& dateSeparators);

// The values as the dialog stores them, one "KEY=value" line each.
QStringList DebKredVolgParamLines(const DebKredVolgDialogValues& values);

// Logs a confirmed run in ARU_REG (the values bound, stored as typed) in its
// own committed transaction. A failure is only logged: a report never stops
// because its run could not be recorded. Answers whether the row was written.
bool WriteAruReg(zq::db::Database& db, const QString& paramSetName, const QStringList& lines);

// ----- ageing -----

// The nine ageing fields in their fixed order.
enum AgeingField {
    kVolgTulevik = 0,
    kVolgVanus1 = 1,
    kVolgVanus7 = 7,
    kVolgVanusVanem = 8,
    kAgeingFieldCount = 9
};

struct AgeingColumn {
    bool visible = false;
    int lowerBound = 0; // days past the due date; negative = not yet due
    QString caption;
};

struct AgeingLayout {
    std::array<AgeingColumn, kAgeingFieldCount> columns;
    // The field that takes an amount whose due date is daysPast days ago
    // (negative: still to come); nullopt when no visible field does.
    std::optional<int> bucketFor(int daysPast) const;
    bool any() const;
};

// Field names "VOLG_TULEVIK", "VOLG_VANUS_1".."VOLG_VANUS_7", "VOLG_VANUS_VANEM".
QString AgeingFieldName(int field);

// The columns of a break-day text ("-3,0,7,21"; "," or ";"). Empty text: no
// columns. A part that is no whole number throws EZQError.
AgeingLayout SeaMurdepaevad(const QString& text);

// ----- the report's rows and sums -----

struct DebtRow {
    int allkontoNr = 0;
    int partId = 0;
    QString partNimi;
    QString dokTyyp;
    QString dokTegNr;
    QDate dokKuup;
    QDate resKuup;
    Decimal dokSumma;
    Decimal dokVolg;
    QString valKood;
    QString selgitus;
    QString kontoNr;
    std::optional<int> arveId;
    QString arveNimi;
    std::optional<int> lepingId;
    int kandeHeadId = 0;
    int kandeNr = 0;
    QString viitenumber;
    QString partPangakonto;
    std::optional<Decimal> maksedExpSum; // payables only
    std::optional<int> paevi;            // days to the due date; negative = overdue
    Decimal veelMaksta() const { return dokVolg - maksedExpSum.value_or(Decimal()); }
};

struct DebtSums {
    Decimal saldo, ettemaks, volg, volgYleAja;
    std::array<Decimal, kAgeingFieldCount> ageing{};
};

struct DebtHead {
    int allkontoNr = 0;
    int partId = 0;
    QString partNimi;
    QString partPangakonto;
    QString valKood;
    std::optional<int> pLepingId;
    DebtSums sums;
    std::optional<Decimal> maksedExpSumP; // the partner's orders in payment
    std::optional<Decimal> maksedExpSum;  // the head's rows in payment
    bool maksedExpSumPOk = false;
    Decimal veelMaksta() const { return sums.saldo - maksedExpSumP.value_or(Decimal()); }
};

struct DebtTotal {
    QString valKood;
    DebtSums sums;
};

struct DebtsReport {
    QList<DebtRow> rows;
    QList<DebtHead> heads; // empty without grouping
    QList<DebtTotal> totals;
};

// Days from the report date to the row's due date (the document date when
// it has none); none for a row without dates or without a positive debt.
std::optional<int> DaysToDue(const DebtRow& row, const QDate& reportDate);

// Heads (with grouping) and per-currency totals of the rows, the ageing
// buckets filled by the layout. The rows keep their order; each row's
// days to due are set from the report date.
DebtsReport TaidaAruanne(QList<DebtRow> rows, const AgeingLayout& layout, int grupeeri, bool payables,
                         const QDate& reportDate);

// The head filter of NAITA_SALDOD on a balance rounded to 0.001.
bool HeadPassesBalanceFilter(int naitaSaldod, const Decimal& saldo);
// Whether a row belongs under the head.
bool RowBelongsToHead(const DebtRow& row, const DebtHead& head, int grupeeri);

// ----- reading the database -----

// The report's statement. listId is the account list (0: none, the side's
// accounts). Values are parameters: ALLKONTO_NR, VAL_KOOD, VOLAPOOL,
// P_SEO_ARVE_ID, P_SEO_LEPING_ID, P_KANDEREAD_ERALDI, P_LEPINGU_FILTER,
// P_LEPING_ID, P_SID (with a list), P_KUUP (with a date or accounts apart).
QString BuildReportSQL(const DebKredVolgParams& params, DebKredMode mode, int listId);

// The parameter lines that head the printed report.
QStringList ReportParamLines(const DebKredVolgParams& params, const QDate& reportDate);

// Reads the report in the report transaction (which it starts when needed and
// which keeps the account list until it ends). An account condition that
// cannot be read throws EZQError before anything is read.
class TdmDebKredVolg {
public:
    TdmDebKredVolg(zq::db::Transaction& trAruanne, DebKredMode mode, DebKredVolgParams params);

    DebKredMode mode() const { return m_mode; }
    const DebKredVolgParams& params() const { return m_params; }
    QDate reportDate() const;
    int listId() const { return m_listId; }
    // Writes the account list (once) and builds the statement.
    void BuildReportSQL();
    const QString& sql() const { return m_sql; }
    // Runs the statement: the open items, grouped per document.
    QList<DebtRow> ReadRows();
    // The sum in payment orders of one row, or of a partner and currency.
    std::optional<Decimal> ArveMaksedExpSum(const DebtRow& row);
    std::optional<Decimal> PartMaksedExpSum(int partId, const QString& valKood);

private:
    zq::db::Transaction& m_tr;
    DebKredMode m_mode;
    DebKredVolgParams m_params;
    int m_listId = 0;
    QString m_sql;
};

} // namespace zq::finance
