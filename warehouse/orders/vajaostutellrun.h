#pragma once

#include "warehouse/orders/orderrun.h"

#include <QDate>
#include <QStringList>

#include <memory>
#include <vector>

namespace zq::stockdocs {
class TdmLDokDesktop;
}

namespace zq::orders {

class TVajaOstuTell;

// The purchase orders of the need proposal: one new document of the
// purchase-order type per supplier, a row per item with a positive order
// quantity. Each order is confirmed at once (and given its output) or
// handed over to be shown for confirmation. An order that fails is
// abandoned whole; the ones made before it stay. No widgets: the window
// answers the questions (TDokRunAken); an order it shows waits for
// DokumentSuletud.
class TVajaOstuTellRun : public TOrderRun {
public:
    struct Params {
        QDate tellimuseKuup;
        QString tehLiikKood;
        bool kinnitaKohe = true;
        TArveValjundSeaded valjund;
    };

    TVajaOstuTellRun(zq::ledger::TdmZQMainData& dm, zq::lookup::TdmOtsija& otsija,
                     zq::posting::TDokDescSets& sets, const TVajaOstuTell& ettepanek, TDokRunAken& aken);
    ~TVajaOstuTellRun();

    // The suppliers of the proposal as listed, from the current one
    // (current: its index) or all of them.
    void AlustaTellimusi(bool koigile, int current, const Params& params);
    // The shown order's window closed with that document id (positive when
    // a document remains).
    void DokumentSuletud(int tulemus);

    QString Summary() const;

private:
    void JargmineTellimus(bool first);
    void LopetaTellimused();
    std::unique_ptr<zq::stockdocs::TdmLDokDesktop> LooTellimus(int partId);
    void teeTellimus(int partId, const QString& partNimi);

    const TVajaOstuTell& m_ettepanek;
    Params m_params;
    // The suppliers of the batch and the one being made.
    std::vector<int> m_partnerid;
    size_t m_current = 0;
    bool m_end = false, m_koigile = false;
    bool m_waits = false;
};

} // namespace zq::orders
