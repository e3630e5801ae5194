#pragma once

#include "warehouse/orders/arvevaljund.h"

#include <QDate>
#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

namespace zq::ledger {
class TdmZQMainData;
}
namespace zq::lookup {
class TdmOtsija;
}
namespace zq::stockdocs {
class TdmLDokDesktop;
class TDokDescSets;
} // namespace zq::stockdocs
namespace zq::warehouse {
class TdmLaduMainData;
}

namespace zq::orders {

class TVajaOstuTell;

// The purchase orders of the need proposal: one new document of the
// purchase-order type per supplier, a row per item with a positive order
// quantity. Each order is confirmed at once (and given its output) or
// handed over to be shown for confirmation. An order that fails is
// abandoned whole; the ones made before it stay. No widgets: the window
// answers the questions through the callbacks.
class TVajaOstuTellRun {
public:
    struct Params {
        QDate tellimuseKuup;
        QString tehLiikKood;
        bool kinnitaKohe = true;
        TArveValjundSeaded valjund;
    };

    TVajaOstuTellRun(zq::ledger::TdmZQMainData& dm, zq::lookup::TdmOtsija& otsija,
                     zq::stockdocs::TDokDescSets& sets, const TVajaOstuTell& ettepanek);
    ~TVajaOstuTellRun();
    void SetLaduMainData(zq::warehouse::TdmLaduMainData* ladu) { m_ladu = ladu; }
    void setValjund(std::unique_ptr<TArveValjund> valjund);

    // The suppliers of the proposal as listed, from the current one
    // (current: its index) or all of them.
    void AlustaTellimusi(bool koigile, int current, const Params& params);
    // The shown order's window closed with that document id (positive when
    // a document remains).
    void DokumentSuletud(int tulemus);
    bool Running() const { return m_running; }

    // A failure of one order: true skips it and goes on.
    std::function<bool(const QString& message)> OnError;
    // An order to be confirmed by the user; the batch waits for
    // DokumentSuletud. missing: the mandatory entries it lacks.
    std::function<void(std::unique_ptr<zq::stockdocs::TdmLDokDesktop> engine, const QStringList& missing)>
        NaitaTellimust;
    // A shown order closed with nothing kept: true stops the batch.
    std::function<bool()> OnAskStop;
    // The batch ended; the summary.
    std::function<void(const QString& summary)> OnFinished;

    int Made() const { return m_made; }
    bool Stopped() const { return m_stopped; }
    QString Summary() const;

private:
    void JargmineTellimus(bool first);
    void LopetaTellimused();
    std::unique_ptr<zq::stockdocs::TdmLDokDesktop> LooTellimus(int partId);
    void teeTellimus(int partId, const QString& partNimi);

    zq::ledger::TdmZQMainData& m_dm;
    zq::lookup::TdmOtsija& m_otsija;
    zq::warehouse::TdmLaduMainData* m_ladu = nullptr;
    zq::stockdocs::TDokDescSets& m_sets;
    const TVajaOstuTell& m_ettepanek;
    Params m_params;
    std::unique_ptr<TArveValjund> m_valjund;
    // The suppliers of the batch and the one being made.
    std::vector<int> m_partnerid;
    size_t m_current = 0;
    bool m_running = false, m_end = false, m_stopped = false, m_koigile = false;
    bool m_waits = false;
    int m_made = 0;
    TValjundKokku m_output;
    QString m_firstNr, m_lastNr;
};

} // namespace zq::orders
