/*
 * Passes each request of the statement formulas straight to the ledger's main data object, which
 * is held by reference and must outlive this adapter.
 */
#include "finance/statements/zqcalcmaindata.h"

#include "ledger/maindata/zqmaindata.h"

namespace zq::statements {

double ZQCalcMainData::GetMaksuKonstant(const QString& code, bool& found, const QString& valuuta,
                                        const QDate& date) {
    return m_mainData.GetMaksuKonst(code, &found, valuuta, date);
}

double ZQCalcMainData::GetPvArveleAlampiirSumma(const QString& valuuta, const QDate& date) {
    return m_mainData.GetAssetThresholdSum(valuuta, date).toDouble();
}

double ZQCalcMainData::GetNormTunnid(const QDate& from, const QDate& to) {
    // The calendar call takes to before from, the reverse of this method's own order.
    return m_mainData.calendar().GetNormTunnid(to, from);
}

QString ZQCalcMainData::GetRiigiNimi(const QString& riigiKood) {
    return m_mainData.GetRiigiNimi(riigiKood);
}

} // namespace zq::statements
