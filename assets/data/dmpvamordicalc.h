#pragma once

#include <QDate>
#include <QString>

#include <memory>
#include <vector>

namespace zq::db {
class Query;
}

namespace zq::assets {

class TPvAmordiArvutus;
class TdmPvAkt;

// The depreciation of one component over one call, period step by period
// step: the principle's formula evaluated over the component's sums at the
// step end, limited by the residual and expected residual values, written
// into the depreciation act of the step (write) or only added up (the
// forecast of the reports).
class TdmPvAmordiCalc {
public:
    // amortKuniDate: the last day whose stored depreciation counts (invalid
    // when writing).
    TdmPvAmordiCalc(TPvAmordiArvutus& owner, const QDate& amortKuniDate, const QString& currency, bool write,
                    int componentId, int assetId);
    ~TdmPvAmordiCalc();
    TdmPvAmordiCalc(const TdmPvAmordiCalc&) = delete;
    TdmPvAmordiCalc& operator=(const TdmPvAmordiCalc&) = delete;

    // false when writing and no depreciation act can be had.
    bool AlustaPeriood(const QDate& stepEnd, const QDate& stepStart);
    bool GetResKuluSisest();
    // The money amount of the step.
    double ArvutaAmort(int componentId, bool resourceBased, double& outUnitsActual, double& outUnitsLimited,
                       double periodUnits, const QDate& offBooksDate, const QDate& componentStart,
                       const QDate& periodEnd, const QDate& periodStart, const QDate& stepEnd,
                       const QDate& stepStart);
    void KirjutaRida(int componentId, int projektId, int lepingId, double unitsActual, double unitsLimited,
                     double amount);
    void LopetaPeriood();
    bool PeriodOpen() const { return m_periodOpen; }
    // The dates of the component's acquisition and revaluation acts inside
    // the range computed. A computation that writes nothing reads the sums
    // again only when one of them falls in the step: otherwise nothing the
    // sums count has changed since the step before.
    void SetMuutused(const std::vector<QDate>* dates) { m_muutused = dates; }

    // The results the reports read.
    QDate LastPositiveDate() const { return m_lastPositive; }
    double ResidualAfter() const { return m_residualAfter; }
    double AccumBefore() const { return m_accumBefore; }
    double MoneyTotal() const { return m_totalMoney; }

private:
    struct Sums;
    // The asset's formula and resource flag at the date, cached by date.
    void readPrinciple(const QDate& date);
    QString formula(const QDate& stepEnd);
    void openSums(const QDate& stepEnd, const QDate& amortKuni);
    double ArvutaValem(const QString& formula);
    double variable(const QString& name, bool& found);

    TPvAmordiArvutus& m_owner;
    QDate m_amortKuni;
    QString m_currency;
    bool m_write;
    int m_componentId;
    int m_assetId;

    QDate m_stepStart, m_stepEnd, m_periodStart, m_periodEnd;
    double m_paeviArvutuses = 0, m_paeviAmordiPer = 0, m_paeviAastas = 0, m_resursiKogusPer = 0;

    std::unique_ptr<TdmPvAkt> m_akt;
    bool m_periodOpen = false;

    QString m_formula;
    QDate m_formulaDate;
    int m_resKuluSisest = -1;
    QDate m_resDate;

    std::unique_ptr<Sums> m_sums;
    bool m_sumsRead = false;
    const std::vector<QDate>* m_muutused = nullptr;
    QDate m_sumsEnd, m_sumsAmortKuni; // what the sums held were read for
    bool m_firstSums = true;
    // The call's money total; what was computed and is not stored yet.
    double m_totalMoney = 0;
    double m_pendingMoney = 0, m_pendingUnits = 0, m_pendingUnitsActual = 0;
    double m_deductMoney = 0, m_deductUnits = 0;
    double m_lastJaak = 0, m_lastJaakRes = 0;
    bool m_haveLast = false;

    double m_accumBefore = 0;
    double m_residualAfter = 0;
    QDate m_lastPositive;
};

} // namespace zq::assets
