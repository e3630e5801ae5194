#pragma once

#include <QString>
#include <QStringList>

// The coded values of a statement description and the token vocabulary of
// its formulas.

namespace zq::statements {

// Exchange-rate day of the presentation currency (description and line; a
// line's Puudub takes the description's setting).
enum class RateDay : qint32 {
    Puudub = 0,
    Bilansipaev = 1,
    Tehingupaev = 2,
};

// Which values a line adds up (`iEelmiselt`); the calculation refuses others.
enum class SignFilter : qint32 {
    Koik = 0,
    Positiivsed = 1,
    Negatiivsed = 2,
};

// Grouping basis of a line's detail rows (`GrAlus`).
enum class Grouping : qint32 {
    EiGrupeeri = 0,
    Konto = 1,
    Allkonto = 2,
    Isik = 3,
    Leping = 4,
    Projekt = 5,
    Valuuta = 6,
    KontoAllkonto = 7,
    Rahavoog = 8,
    KmKood = 9,
    Riik = 10,
    PohivaraKl = 11,
    TehingupartnerRrmtp = 12,
    TegevusalaRrmtp = 13,
    AllikasRrmtp = 14,
    RahavookoodRrmtp = 15,
    OmakapitaliKl = 16,
    ObjektiKl = 17,
    TegevusalaKl = 18,
    EmtakKl = 19,
};
inline constexpr int kGroupingCount = 20;

// Second drill-down report of a line (`TeineDD`).
enum class DrillDown : qint32 {
    Puudub = 0,
    Kaibeandmik = 1,
    Paevaraamat = 2,
    Pearaamat = 3,
    Reskontra = 4,
    Ostureskontra = 5,
    Myygireskontra = 6,
};
inline constexpr int kDrillDownCount = 7;

// One of the 20 filter texts of a line (1-based number): the designer's
// label, the ledger column it selects by (empty for the hide condition) and
// the stream version that first stored it.
struct FilterInfo {
    int number;
    const char* label;
    const char* ledgerColumn;
    bool numeric;
    int sinceVersion;
};
// Numbers outside 1..20 raise EZQError.
const FilterInfo& filterInfo(int number);

// The designer's text of a grouping basis and its ledger columns; a code
// outside the table gives an empty text and no columns.
QString groupingText(Grouping code);
QStringList groupingColumns(Grouping code);
// The designer's text of a second drill-down; empty outside the table.
QString drillDownText(DrillDown code);

// The token codes of the formula vocabulary.
inline constexpr int kFirstLedgerToken = 16;
inline constexpr int kLastLedgerToken = 57;
inline constexpr int kLastToken = 69;

// The token text of a code: 1..15 "Sum1".."Sum15", 16..57 the ledger value
// names, 58..69 the period tags and the company figures. Any other code
// fails with "Tundmatu TAG".
QString AruTokenText(int code);

// "R" + the line number + ":", the prefix by which formulas refer to a line.
QString lineRefPrefix(qint32 reaNr);

} // namespace zq::statements

namespace zq::statements {

// A formula the calculation evaluates: not empty after trimming blanks and
// not a text cell (which begins with an apostrophe).
bool isCalculatedFormula(const QString& formula);

} // namespace zq::statements
