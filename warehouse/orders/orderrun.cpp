/*
 * Keeps the tally of a batch run and passes documents confirmed at once to the optional output;
 * the tally holds the count, the first and last numbers and the output results.
 */
#include "warehouse/orders/orderrun.h"

namespace zq::orders {

TOrderRun::TOrderRun(zq::ledger::TdmZQMainData& dm, zq::lookup::TdmOtsija& otsija,
                     zq::posting::TDokDescSets& sets, TDokRunAken& aken)
    : m_dm(dm)
    , m_otsija(otsija)
    , m_sets(sets)
    , m_aken(aken) {}

TOrderRun::~TOrderRun() = default;

void TOrderRun::setValjund(std::unique_ptr<TArveValjund> valjund) {
    m_valjund = std::move(valjund);
}

void TOrderRun::resetTally() {
    m_made = 0;
    m_output = {};
    m_firstNr.clear();
    m_lastNr.clear();
}

void TOrderRun::countConfirmed(const QString& nr) {
    // The first number stays and later ones overwrite the last: A1, A2, A3 leave A1 and A3, while
    // a single document leaves the last number empty.
    ++m_made;
    (m_firstNr.isEmpty() ? m_firstNr : m_lastNr) = nr;
}

void TOrderRun::outputConfirmed(int headId, int partId, const QString& partNimi,
                                const TArveValjundSeaded& seaded) {
    if (!m_valjund)
        return;
    const TArveValjund::Tulemus t = m_valjund->Valjasta(headId, partId, partNimi, seaded);
    // A mail error is reported and still tallied; only a true result of add() stops the batch.
    if (!t.mailError.isEmpty())
        m_aken.RunOutputError(t.mailError);
    if (m_output.add(t))
        m_stopped = true;
}

} // namespace zq::orders
