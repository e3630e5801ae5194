#pragma once

#include "warehouse/orders/arvevaljund.h"
#include "warehouse/orders/dokrunaken.h"

#include <QString>

#include <memory>

namespace zq::ledger {
class TdmZQMainData;
}
namespace zq::lookup {
class TdmOtsija;
}
namespace zq::posting {
class TDokDescSets;
}
namespace zq::ledger {
class TdmLaduMainData;
}

namespace zq::orders {

// What the batch runs of the open-order windows share: the modules each
// document's engine is made with, the output of the documents confirmed at
// once, and the tally their summary reports (documents made, the numbers of
// the first and the last confirmed at once, what the output did). The
// documents, the questions and the order of the batch are each run's own.
class TOrderRun {
public:
    // aken: the window that answers the run's questions and shows the
    // documents it does not confirm.
    TOrderRun(zq::ledger::TdmZQMainData& dm, zq::lookup::TdmOtsija& otsija, zq::posting::TDokDescSets& sets,
              TDokRunAken& aken);
    TOrderRun(const TOrderRun&) = delete;
    TOrderRun& operator=(const TOrderRun&) = delete;

    // The program's warehouse main data, handed to every document's engine:
    // the posting functions read the items' account classes through it.
    void SetLaduMainData(zq::ledger::TdmLaduMainData* ladu) { m_ladu = ladu; }
    // The output of the confirmed documents; without one nothing but the
    // confirmation is done.
    void setValjund(std::unique_ptr<TArveValjund> valjund);

    bool Running() const { return m_running; }
    int Made() const { return m_made; }
    bool Stopped() const { return m_stopped; }

protected:
    ~TOrderRun();

    // A new batch counts from nothing.
    void resetTally();
    // A document the run confirmed itself, by its number.
    void countConfirmed(const QString& nr);
    // The output of a document confirmed at once, counted; a cancelled
    // password prompt stops the batch.
    void outputConfirmed(int headId, int partId, const QString& partNimi, const TArveValjundSeaded& seaded);

    zq::ledger::TdmZQMainData& m_dm;
    zq::lookup::TdmOtsija& m_otsija;
    zq::ledger::TdmLaduMainData* m_ladu = nullptr;
    zq::posting::TDokDescSets& m_sets;
    TDokRunAken& m_aken;
    std::unique_ptr<TArveValjund> m_valjund;
    bool m_running = false, m_stopped = false;
    int m_made = 0;
    TValjundKokku m_output;
    QString m_firstNr, m_lastNr;
};

} // namespace zq::orders
