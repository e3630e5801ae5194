/*
 * Works out one component's depreciation a step at a time by evaluating a formula text over its
 * stored sums. AlustaPeriood sets the step dates that GetResKuluSisest relies on, ArvutaAmort
 * gives the limited amount, KirjutaRida books it and LopetaPeriood stores the act. Amounts booked
 * but not yet in the stored sums are carried in running totals, so a later step sees them; a
 * writing run clears these when a period closes, while a forecast carries them on.
 */
#include "assets/data/dmpvamordicalc.h"

#include "assets/data/dmpvakt.h"
#include "assets/data/pvamordi_kuupaevad.h"
#include "assets/data/pvamordiarvutus.h"
#include "core/db/decimal.h"
#include "core/db/query.h"
#include "core/util/evaluator.h"
#include "core/util/translation.h"

#include <algorithm>
#include <array>

namespace zq::assets {

using zq::util::_;

namespace {

// The columns of the sums the formula sees, in the order of the statement.
enum SumCol {
    JAAKVAARTUS,
    JAAKVAARTUS_RESURSIS,
    TURUVAARTUS,
    SOETUSMAKSUMUS,
    AMORT_SOETUSEKS,
    AMORT_SOETUS_RESURSS,
    ARV_AMORT_RAHA,
    ARV_AMORT_RESURSS,
    ARV_AMORT_RESURSS_TEG,
    KOGURESURSS,
    EELDATAV_JAAK_VAARTUS,
    AMORDI_MAAR,
    KASULIK_ELUIGA,
    SumColCount
};

// The name at index i must belong to enumerator i, because variable() finds a formula's name here
// and uses its index to pick the stored sum.
const std::array<QString, SumColCount> kSumNames = {
    QStringLiteral("JAAKVAARTUS"),           QStringLiteral("JAAKVAARTUS_RESURSIS"),
    QStringLiteral("TURUVAARTUS"),           QStringLiteral("SOETUSMAKSUMUS"),
    QStringLiteral("AMORT_SOETUSEKS"),       QStringLiteral("AMORT_SOETUS_RESURSS"),
    QStringLiteral("ARV_AMORT_RAHA"),        QStringLiteral("ARV_AMORT_RESURSS"),
    QStringLiteral("ARV_AMORT_RESURSS_TEG"), QStringLiteral("KOGURESURSS"),
    QStringLiteral("EELDATAV_JAAK_VAARTUS"), QStringLiteral("AMORDI_MAAR"),
    QStringLiteral("KASULIK_ELUIGA")};

double toDouble(const QVariant& v) {
    if (v.isNull())
        return 0;
    if (const auto d = zq::Decimal::fromVariant(v))
        return d->toDouble();
    return v.toDouble();
}

zq::Decimal money(double v) {
    return zq::Decimal::fromDouble(v, 4);
}

} // namespace

struct TdmPvAmordiCalc::Sums {
    std::array<double, SumColCount> stored{};
};

TdmPvAmordiCalc::TdmPvAmordiCalc(TPvAmordiArvutus& owner, const QDate& amortKuniDate, const QString& currency,
                                 bool write, int componentId, int assetId)
    : m_owner(owner)
    , m_amortKuni(amortKuniDate)
    , m_currency(currency)
    , m_write(write)
    , m_componentId(componentId)
    , m_assetId(assetId)
    , m_sums(std::make_unique<Sums>()) {}

// Defined here because the header only declares Sums and TdmPvAkt, and unique_ptr needs the full
// types to delete them.
TdmPvAmordiCalc::~TdmPvAmordiCalc() = default;

// When writing, the act's currency replaces the one given, so the sums for the step are asked for
// in the currency of the act. On failure the step dates are already set, but m_periodOpen is left
// as it was.
bool TdmPvAmordiCalc::AlustaPeriood(const QDate& stepEnd, const QDate& stepStart) {
    m_stepEnd = stepEnd;
    m_stepStart = stepStart;
    if (m_write) {
        m_akt = m_owner.LeiaAmordiAkt(m_assetId, m_componentId, stepEnd);
        if (!m_akt)
            return false;
        m_currency = m_akt->head().pvalKood;
    }
    m_periodOpen = true;
    return true;
}

// Three outcomes are kept apart: the flag as stored, 0 when it is null, and -1 when no row is
// found. Both dates are stamped at once, so asking for the flag and then for the formula of the
// same step costs one query, unless the formula is empty.
void TdmPvAmordiCalc::readPrinciple(const QDate& date) {
    zq::db::Query& q = m_owner.principleQuery();
    q.close();
    q.setParam(QStringLiteral("PV_ID"), m_assetId);
    q.setParam(QStringLiteral("KUUP"), date);
    q.open();
    if (q.next()) {
        m_resKuluSisest = q.isNull(0) ? 0 : q.value(0).toInt();
        m_formula = q.value(1).toString();
    } else {
        m_resKuluSisest = -1;
        m_formula.clear();
    }
    q.close();
    m_formulaDate = date;
    m_resDate = date;
}

bool TdmPvAmordiCalc::GetResKuluSisest() {
    if (!m_owner.MixedOrNone())
        return m_owner.AllResourceBased();
    if (m_resDate != m_stepEnd || !m_resDate.isValid())
        readPrinciple(m_stepEnd);
    // No principle found counts as resource-based.
    return m_resKuluSisest != 0;
}

QString TdmPvAmordiCalc::formula(const QDate& stepEnd) {
    if (!m_owner.CommonFormula().isEmpty())
        return m_owner.CommonFormula();
    if (m_formulaDate != stepEnd || m_formula.isEmpty())
        readPrinciple(stepEnd);
    return m_formula;
}

void TdmPvAmordiCalc::openSums(const QDate& stepEnd, const QDate& amortKuni) {
    // Reuse needs a forecast, the same depreciation limit and no change date after the last read
    // up to this step end. With sums held for 31 January and a step to 28 February, a change on 15
    // February forces a new read, while one on 31 January is already counted. Until the step end
    // passes m_amortKuni the limit moves with it, so the sums are read for each new step end.
    if (!m_write && m_muutused && m_sumsRead && amortKuni == m_sumsAmortKuni && stepEnd >= m_sumsEnd &&
        std::none_of(m_muutused->begin(), m_muutused->end(),
                     [&](const QDate& d) { return d > m_sumsEnd && d <= stepEnd; })) {
        m_sumsEnd = stepEnd;
        return;
    }
    m_sumsEnd = stepEnd;
    m_sumsAmortKuni = amortKuni;
    Sums& s = *m_sums;
    static_assert(std::tuple_size_v<TKomponendiSummad> == SumColCount);
    // Writing reads what this run saved: only a computation that writes
    // nothing may take the sums read ahead.
    if (m_write || !m_owner.EtteloetudSummad(m_componentId, stepEnd, amortKuni, m_currency, s.stored)) {
        zq::db::Query& q = m_owner.sumsQuery();
        q.close();
        q.setParam(QStringLiteral("PV_KOMP_ID"), m_componentId);
        q.setParam(QStringLiteral("ARVUT_KUUP"), stepEnd);
        q.setParam(QStringLiteral("PVAL_KOOD"), m_currency.isEmpty() ? QVariant() : QVariant(m_currency));
        q.setParam(QStringLiteral("AMORT_KUNI_KUUP"), amortKuni);
        q.open();
        // No row leaves the sums at 0, not at the figures of the step before.
        if (q.next())
            for (int i = 0; i < SumColCount; ++i)
                s.stored[size_t(i)] = toDouble(q.value(i));
        else
            s.stored.fill(0);
        q.close();
    }
    // Only the first read gives the accumulated depreciation from before the call; later ones may
    // include what the call itself wrote.
    if (m_firstSums) {
        m_accumBefore = s.stored[ARV_AMORT_RAHA];
        m_firstSums = false;
    }
    // A stored residual that moved already holds what this call deducted.
    if (m_haveLast && s.stored[JAAKVAARTUS] != m_lastJaak)
        m_deductMoney = 0;
    // With a last residual of 1000 and 100 deducted, a new read of 900 clears the deduction, or
    // the 100 would be taken off twice; a new read of 1000 keeps it and leaves 900 to depreciate.
    // Money and units are judged separately.
    if (m_haveLast && s.stored[JAAKVAARTUS_RESURSIS] != m_lastJaakRes)
        m_deductUnits = 0;
    m_lastJaak = s.stored[JAAKVAARTUS];
    m_lastJaakRes = s.stored[JAAKVAARTUS_RESURSIS];
    m_haveLast = true;
    m_sumsRead = true;
}

double TdmPvAmordiCalc::variable(const QString& name, bool& found) {
    found = true;
    if (name == QLatin1String("PAEVI_ARVUTUSES"))
        return m_paeviArvutuses;
    if (name == QLatin1String("PAEVI_AMORDI_PER"))
        return m_paeviAmordiPer;
    if (name == QLatin1String("PAEVI_AASTAS"))
        return m_paeviAastas;
    if (name == QLatin1String("RESURSI_KOGUS_PER"))
        return m_resursiKogusPer;
    const Sums& s = *m_sums;
    for (int i = 0; i < SumColCount; ++i) {
        if (name != kSumNames[size_t(i)])
            continue;
        // Residuals are lowered and accumulated sums raised by what is not stored yet: a stored
        // residual of 1000 and accumulated 200 with 50 booked since then read as 950 and 250.
        switch (i) {
        case JAAKVAARTUS:
            return s.stored[JAAKVAARTUS] - m_deductMoney;
        case JAAKVAARTUS_RESURSIS:
            return s.stored[JAAKVAARTUS_RESURSIS] - m_deductUnits;
        case ARV_AMORT_RAHA:
            return s.stored[ARV_AMORT_RAHA] + m_pendingMoney;
        case ARV_AMORT_RESURSS:
            return s.stored[ARV_AMORT_RESURSS] + m_pendingUnits;
        case ARV_AMORT_RESURSS_TEG:
            return s.stored[ARV_AMORT_RESURSS_TEG] + m_pendingUnitsActual;
        default:
            return s.stored[size_t(i)];
        }
    }
    // The rest are the depreciation act's head fields.
    if (m_akt) {
        const TPvAktHead& h = m_akt->head();
        if (name == QLatin1String("PV_AKT_HEAD_ID"))
            return h.id > 0 ? h.id : 0;
        if (name == QLatin1String("PV_ID"))
            return h.pvId;
        if (name == QLatin1String("PV_AKTI_LIIK"))
            return int(h.liik);
        if (name == QLatin1String("KANDE_HEAD_ID"))
            return h.kandeHeadId;
        if (name == QLatin1String("HINDAMISE_MEETOD"))
            return h.hindamiseMeetod;
    }
    found = false;
    return 0;
}

// An error caught here ends in 0 for the step; division by zero gives a warning, the rest show the
// message with the formula text.
double TdmPvAmordiCalc::ArvutaValem(const QString& text) {
    // Only the evaluator's own functions: user functions, truth-value names
    // and dollar calls are not known here (the base class finds no
    // truth-value name and answers no value for a dollar call).
    class StepNames final : public zq::util::EvalCallbacks {
    public:
        explicit StepNames(TdmPvAmordiCalc& calc)
            : EvalCallbacks(Variable | BoolVariable | Dollar)
            , m_calc(calc) {}
        double variable(const QString& name, bool& found) const override {
            return m_calc.variable(name, found);
        }

    private:
        TdmPvAmordiCalc& m_calc;
    } callbacks(*this);
    try {
        return zq::util::EvalExpression(text, callbacks);
    } catch (const zq::util::TEvalExpError& e) {
        if (e.code() == zq::util::TEvalExpError::DivideByZero) {
            // The step stays 0, but the user is told, so that a missing
            // figure does not pass as no depreciation.
            m_owner.addWarning(_("Jagamine nulliga amortisatsiooni valemis, %1-%2 arvutati 0")
                                   .arg(amordi::shortDate(m_stepStart), amordi::shortDate(m_stepEnd)));
            return 0;
        }
        m_owner.showError(_("Viga valemi arvutamisel:\r\n") + e.message() + _("\r\n\r\nValem:\r\n") + text);
    } catch (const zq::util::EZQError& e) {
        m_owner.showError(_("Viga valemi arvutamisel:\r\n") + e.message() + _("\r\n\r\nValem:\r\n") + text);
    } catch (const std::exception& e) {
        m_owner.showError(_("Viga valemi arvutamisel:\r\n") + QString::fromUtf8(e.what()) +
                          _("\r\n\r\nValem:\r\n") + text);
    }
    return 0;
}

double TdmPvAmordiCalc::ArvutaAmort(int /*componentId*/, bool resourceBased, double& outUnitsActual,
                                    double& outUnitsLimited, double periodUnits, const QDate& offBooksDate,
                                    const QDate& componentStart, const QDate& periodEnd,
                                    const QDate& periodStart, const QDate& stepEnd, const QDate& stepStart) {
    m_stepStart = stepStart;
    m_stepEnd = stepEnd;
    m_periodStart = periodStart;
    m_periodEnd = periodEnd;
    const QDate amortKuni = m_amortKuni.isValid() && m_amortKuni < stepEnd ? m_amortKuni : stepEnd;
    const QString text = formula(stepEnd);
    m_paeviArvutuses = double(stepStart.daysTo(stepEnd) + 1);
    m_paeviAastas = double(QDate(stepEnd.year(), 1, 1).daysInYear());
    m_paeviAmordiPer = double(periodStart.daysTo(periodEnd) + 1);

    double daysOnBooks = m_paeviAmordiPer;
    if (componentStart.isValid() && componentStart > periodStart)
        daysOnBooks -= double(periodStart.daysTo(componentStart));
    // The off-books day itself still counts. In a period of 1 to 31 January a start on the 11th
    // takes off 10 days and leaving on the 20th takes off 11, which leaves 10; with 100 units for
    // the period a 5-day step gets 50.
    if (offBooksDate.isValid() && offBooksDate < periodEnd)
        daysOnBooks -= double(offBooksDate.daysTo(periodEnd));
    // No day on the books: no share of the period's use.
    m_resursiKogusPer = daysOnBooks > 0 ? m_paeviArvutuses * periodUnits / daysOnBooks : 0;
    outUnitsActual = m_resursiKogusPer;

    // Must come before the limits and the formula, as both use the sums and this call may clear
    // the deductions.
    openSums(stepEnd, amortKuni);
    // Only the limited figure is cut: with 100 units remaining and 120 due, the formula sees 100
    // while outUnitsActual keeps 120.
    if (resourceBased && m_resursiKogusPer != 0) {
        const double remaining = m_sums->stored[JAAKVAARTUS_RESURSIS] - m_deductUnits;
        if (m_resursiKogusPer > remaining)
            m_resursiKogusPer = remaining;
    }
    outUnitsLimited = m_resursiKogusPer;

    double value = text.trimmed().isEmpty() ? 0 : ArvutaValem(text);
    const double residual = m_sums->stored[JAAKVAARTUS] - m_deductMoney;
    const double expected = m_sums->stored[EELDATAV_JAAK_VAARTUS];
    // The step may not take the residual below the expected one: residual 1000, expected 950 and a
    // formula result of 80 give 50. A residual already under the expected value makes this
    // negative, and the next test turns it into 0.
    if (residual - value < expected)
        value = residual - expected;
    if (value < 0)
        value = 0;
    m_residualAfter = residual - value;
    if (value > 0)
        m_lastPositive = stepEnd;
    return value;
}

// Deductions and pending sums grow together but are kept separately, because openSums can clear a
// deduction alone once the stored residual has moved. It works without an act too, which is how
// the forecast adds up.
void TdmPvAmordiCalc::KirjutaRida(int componentId, int projektId, int lepingId, double unitsActual,
                                  double unitsLimited, double amount) {
    // The act stores 4 places; what the next step sees is what is stored.
    const zq::Decimal a = money(amount), ul = money(unitsLimited), ua = money(unitsActual);
    if (m_akt)
        m_akt->SetAmortRow(componentId, projektId, lepingId, ua, ul, a);
    m_totalMoney += a.toDouble();
    m_pendingMoney += a.toDouble();
    m_pendingUnits += ul.toDouble();
    m_pendingUnitsActual += ua.toDouble();
    m_deductMoney += a.toDouble();
    m_deductUnits += ul.toDouble();
}

void TdmPvAmordiCalc::LopetaPeriood() {
    // Without writing there is nothing to store, so the totals stay and the next step still sees
    // them.
    if (m_write && m_akt) {
        if (m_akt->HasAmortAmounts()) {
            m_akt->Save();
        } else if (m_akt->GetState() == TPvAktState::New) {
            m_akt->Cancel();
        } else {
            // An act left without amounts keeps its entry until the run
            // removes both; an entry without rows cannot be posted.
            m_akt->SetKanne(nullptr);
            m_akt->Save();
        }
        m_akt.reset();
        // What this period wrote is stored now: the sums hold it.
        m_pendingMoney = m_pendingUnits = m_pendingUnitsActual = 0;
        m_deductMoney = m_deductUnits = 0;
        m_haveLast = false;
    }
    m_periodOpen = false;
}

} // namespace zq::assets
