#pragma once

#include "core/db/decimal.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <optional>

namespace zq::statements {

// The conditions of the countries report by sub-account.
struct TRiikideAruAllkParams {
    QDate perAlg, perLopp;
    QString esitusVal;
    // 0 "0,01", 1 "1,00", 2 "1 000".
    int tapsus = 0;
    // Search criteria on the account number (";", "..", comparisons).
    QString kontod;
    QString lepAlg, lepLopp;
    bool lepNull = false;
    QString projAlg, projLopp;
    bool projNull = false;
    QString objklAlg, objklLopp;
    bool objklNull = false;
};

// The report's statement with every value bound: the partners' balances by
// country and sub-account, at the start and at the end of the period, in
// the presentation currency at the rate of the period end. Only posted rows
// on accounts of the partners' sub-account group (1) count, on sub-accounts
// mapped to a partner in that group, so a sub-account number mapped in
// another group too never counts twice. The account criteria are checked
// numbers; a contract or project bound that is not a whole number raises
// "Sobimatu väärtus täisarvule: <value>".
struct TRiikideAruAllkSql {
    QString sql;
    QVariantMap params;
};
TRiikideAruAllkSql RiikideAruAllkSql(const TRiikideAruAllkParams& p);
// The accounts of the criteria outside the partners' group, which the
// report leaves out.
QString IgnoredAccountsSql(const QString& kontod);

// "0.01", "1.0", "1000"; empty for an unknown precision.
QString GetTapsusText(int tapsus);
// Half away from zero to the precision; an unknown precision keeps x.
double RoundValue(int tapsus, double x);

// One sub-account's line: the opening (APA) and closing (APL) balance split
// into the debit side (VARAD) and the magnitude of the credit side
// (KOHUSTUSED); the side not taken stays empty.
struct TRiigiAllkRida {
    QString riigiKood;
    int allkontoNr = 0;
    QString partNimi;
    std::optional<double> varadApa, varadApl, kohustusedApa, kohustusedApl;
};
// A country's line: the sums of its sub-accounts (an empty value counts 0).
struct TRiigiRida {
    QString riigiKood;
    double varadApa = 0, varadApl = 0, kohustusedApa = 0, kohustusedApl = 0;
};
TRiigiAllkRida SplitBalances(int tapsus, const QString& riigiKood, int allkontoNr, const QString& partNimi,
                             double saldoApa, double saldoApl);
// The countries of the lines in their first appearance's order.
QList<TRiigiRida> SumByCountry(const QList<TRiigiAllkRida>& rows);

} // namespace zq::statements
