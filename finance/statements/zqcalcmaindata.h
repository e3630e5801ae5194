#pragma once

#include "finance/statements/calcaruanne.h"

namespace zq::ledger {
class TdmZQMainData;
}

namespace zq::statements {

// The statement formulas' figures from the finance main data module: tax
// constants, the capitalisation limit, the norm hours and the country names.
class ZQCalcMainData : public CalcMainData {
public:
    explicit ZQCalcMainData(zq::ledger::TdmZQMainData& mainData)
        : m_mainData(mainData) {}

    double GetMaksuKonstant(const QString& code, bool& found, const QString& valuuta,
                            const QDate& date) override;
    double GetPvArveleAlampiirSumma(const QString& valuuta, const QDate& date) override;
    double GetNormTunnid(const QDate& from, const QDate& to) override;
    QString GetRiigiNimi(const QString& riigiKood) override;

private:
    zq::ledger::TdmZQMainData& m_mainData;
};

} // namespace zq::statements
