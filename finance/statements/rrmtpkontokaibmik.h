#pragma once

#include "core/db/decimal.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <optional>

namespace zq::statements {

// The conditions of the state-accounting account turnover: a trial balance
// split by the four state-accounting codes of the rows. A null date, a 0
// number and an empty text set no limit; "NULL" in the VAT code, the country
// or the fixed-asset class start asks for rows without one.
struct TRRmtpKontoKaibmikParams {
    QDate P_KUUP_ALG;
    QDate P_KUUP_LOPP;
    QString P_KONTO_ALG, P_KONTO_LOPP;
    int P_AK_ALG = 0, P_AK_LOPP = 0;
    int P_PROJEKT_ALG = 0, P_PROJEKT_LOPP = 0;
    bool P_PROJ_NULL = false;
    int P_LEP_ALG = 0, P_LEP_LOPP = 0;
    bool P_LEP_NULL = false;
    QString P_VAL_KOOD;
    QString P_KM_KOOD;
    QString P_RIIGI_KOOD;
    QString P_PVK_ALG, P_PVK_LOPP;
    QString R_TEH_PART_KOOD, R_TEGEVUSALA_KOOD, R_ALLIKAS_KOOD, R_RAHAVOO_KOOD;
    QString EsitusValuuta;
};

// The report's statement with its values: every date, code and number the
// user gave is a named parameter, none stands in the text.
struct TRRmtpKontoKaibmikSql {
    QString text;
    QVariantMap params;
};

// The period the statement covers: no start is 1 January 1700; no end is the
// start when one was given (a single day), else 31 December 2099.
struct TRRmtpPeriod {
    QDate alg, lopp;
};
TRRmtpPeriod RRmtpKontoKaibmikPeriod(const TRRmtpKontoKaibmikParams& p);

// One row per account and combination of the four codes: the debit and
// credit turnover before the period (D_ALG, K_ALG) and up to its end
// (D_LOPP, K_LOPP), in the presentation currency at the end date.
TRRmtpKontoKaibmikSql BuildRRmtpKontoKaibmikSql(const TRRmtpKontoKaibmikParams& p);

// The parameter lines shown above the report, in their order.
QStringList RRmtpKontoKaibmikParamLines(const TRRmtpKontoKaibmikParams& p);

// A pair of amounts shown on one side only: the debit cell carries a net of
// 0 or more, the credit cell the negated net below 0; the other stays empty.
struct TRRmtpPool {
    std::optional<zq::Decimal> deebet, kreedit;
};
TRRmtpPool RRmtpSaldoPool(const zq::Decimal& deebet, const zq::Decimal& kreedit);
// The net turnover of the period: (D_LOPP - D_ALG) - (K_LOPP - K_ALG).
TRRmtpPool RRmtpPerioodiKaive(const zq::Decimal& dAlg, const zq::Decimal& kAlg, const zq::Decimal& dLopp,
                              const zq::Decimal& kLopp);

} // namespace zq::statements
