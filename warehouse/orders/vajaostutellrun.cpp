/*
 * Makes purchase orders from the proposal, one per supplier, for every listed supplier or just the
 * current one. AlustaTellimusi notes the supplier ids and enters the loop in JargmineTellimus,
 * where teeTellimus builds each order and either confirms it or hands it to the window. A
 * handed-over order suspends the loop, with m_waits set, until DokumentSuletud resumes or ends the
 * batch.
 */
#include "warehouse/orders/vajaostutellrun.h"

#include "core/db/field.h"
#include "core/db/querydataset.h"
#include "core/util/error.h"
#include "posting/docdesc/dokdescsets.h"
#include "warehouse/orders/vajaostutell.h"
#include "warehouse/stockdocs/dmldokdesktop.h"

#include <algorithm>

namespace zq::orders {

using zq::stockdocs::TdmLDokDesktop;

TVajaOstuTellRun::TVajaOstuTellRun(zq::ledger::TdmZQMainData& dm, zq::lookup::TdmOtsija& otsija,
                                   zq::posting::TDokDescSets& sets, const TVajaOstuTell& ettepanek,
                                   TDokRunAken& aken)
    : TOrderRun(dm, otsija, sets, aken)
    , m_ettepanek(ettepanek) {}

TVajaOstuTellRun::~TVajaOstuTellRun() = default;

void TVajaOstuTellRun::AlustaTellimusi(bool koigile, int current, const Params& params) {
    if (m_running)
        throw zq::util::EZQError(QStringLiteral("Tellimuste koostamine on juba käimas!"));
    // Ids are copied rather than the pointers Partnerid() returns, which would dangle if the
    // proposal were loaded again while an order waits in its window.
    m_partnerid.clear();
    for (const VajaPartner* p : m_ettepanek.Partnerid())
        m_partnerid.push_back(p->partId);
    if (m_partnerid.empty())
        return;
    m_params = params;
    m_koigile = koigile;
    // An index outside the list is moved to its nearest end. The empty list has to be turned away
    // first, since clamp needs an upper bound of at least 0.
    m_current = koigile ? 0 : size_t(std::clamp<int>(current, 0, int(m_partnerid.size()) - 1));
    resetTally();
    m_end = m_stopped = m_waits = false;
    m_running = true;
    JargmineTellimus(true);
}

void TVajaOstuTellRun::JargmineTellimus(bool first) {
    // Orders confirmed at once follow one another in this loop; an order
    // shown for confirmation ends it until its window closes.
    while (m_running) {
        if (!m_end && !m_stopped) {
            if (!first)
                ++m_current;
            if (m_current >= m_partnerid.size())
                m_end = true;
        }
        first = false;
        if (m_end || m_stopped) {
            LopetaTellimused();
            return;
        }
        const int partId = m_partnerid[m_current];
        // A run for one supplier is marked as ended before its order is made, so the next pass, or
        // the closing of the window, finishes the batch.
        if (!m_koigile)
            m_end = true;
        if (!m_ettepanek.OnTellitavaidArtikleid(partId))
            continue;
        QString partNimi;
        for (const VajaPartner* p : m_ettepanek.Partnerid())
            if (p->partId == partId)
                partNimi = p->partNimi;
        try {
            teeTellimus(partId, partNimi);
        } catch (const zq::util::EZQError& e) {
            // When the window answers true the batch goes on with the next supplier; false ends it
            // on the next pass.
            if (!m_aken.RunError(e.message()))
                m_stopped = true;
            m_waits = false;
        } catch (const std::exception& e) {
            if (!m_aken.RunError(QString::fromUtf8(e.what())))
                m_stopped = true;
            m_waits = false;
        }
        if (m_waits)
            return;
    }
}

// Returns an order that is filled in but not yet confirmed, still open in its engine.
std::unique_ptr<TdmLDokDesktop> TVajaOstuTellRun::LooTellimus(int partId) {
    auto engine = std::make_unique<TdmLDokDesktop>(m_dm, m_otsija);
    engine->SetLaduMainData(m_ladu);
    engine->SetDokDescSets(&m_sets);
    engine->NewDok(m_params.tehLiikKood, QString());
    try {
        zq::db::QueryDataSet& head = engine->quLDokHead();
        if (!head.isEditing())
            head.edit();
        head.setValue(QStringLiteral("DOK_KUUP"), m_params.tellimuseKuup);
        // Id 0 gathers the items without a main supplier, so no partner is written to that order.
        if (partId > 0)
            head.setValue(QStringLiteral("PART_ID"), partId);
        head.post();
        zq::db::QueryDataSet& rows = engine->quLDokRead();
        for (const VajaArtikkel* a : m_ettepanek.Artiklid(partId)) {
            // Unless the proposal is limited to items to order, Artiklid also returns items with
            // no order quantity.
            if (!(a->tellKogus > zq::Decimal()))
                continue;
            rows.append();
            rows.setValue(QStringLiteral("ART_ID"), a->artId);
            rows.setValue(QStringLiteral("LISASTR"), a->artNimi);
            rows.setValue(QStringLiteral("YHIK"), a->yhik);
            rows.fieldByName(QStringLiteral("KOGUS"))
                .setAsDecimal(a->tellKogus.divided(zq::Decimal::fromInt(1), 4));
            rows.post();
        }
    } catch (...) {
        // A half-filled order is cancelled before the error goes on to the caller.
        if (engine->GetOpenHeadId() > 0)
            engine->CancelEdit();
        throw;
    }
    return engine;
}

void TVajaOstuTellRun::teeTellimus(int partId, const QString& partNimi) {
    std::unique_ptr<TdmLDokDesktop> engine = LooTellimus(partId);
    bool handedOver = false;
    try {
        QStringList missing;
        // When confirming at once is off, the check is not run and the window gets an empty list
        // of missing fields.
        const bool kinnita = m_params.kinnitaKohe && engine->CheckKohustuslikud(missing);
        if (!kinnita) {
            handedOver = true;
            // Set before the window is shown, because DokumentSuletud ignores a call while nothing
            // waits; a window that closes within the call is then still handled.
            m_waits = true;
            // The window has the order now; one it did not take is gone.
            m_aken.RunShowForConfirm(engine, missing);
            engine.reset();
            return;
        }
        const int rc = engine->PostDok();
        if (rc != 0)
            throw zq::util::EZQError(engine->ResultMessage(rc));
        // The number and the head id are read while the document is still open; the output needs
        // the id after it is closed.
        countConfirmed(engine->quLDokHead().value(QStringLiteral("DOK_NR")).toString());
        const int headId = engine->GetOpenHeadId();
        engine->CloseDok();
        // With the engine gone, an error in the output below cannot reach CancelEdit, and the
        // confirmed order stays counted.
        engine.reset();
        outputConfirmed(headId, partId, partNimi, m_params.valjund);
    } catch (...) {
        // An engine handed to its window is the window's; any other order
        // that failed is abandoned whole.
        if (!handedOver && engine && engine->Editing() && engine->GetOpenHeadId() > 0)
            engine->CancelEdit();
        m_waits = false;
        throw;
    }
}

void TVajaOstuTellRun::DokumentSuletud(int tulemus) {
    if (!m_running || !m_waits)
        return;
    m_waits = false;
    // An order confirmed in its window raises the count but leaves no number in the tally.
    if (tulemus > 0)
        ++m_made;
    if (m_end) {
        LopetaTellimused();
        return;
    }
    // Only a result of exactly 0 brings up the question; a negative one goes straight on to the
    // next supplier.
    if (tulemus == 0 && m_aken.RunAskStop()) {
        m_stopped = true;
        LopetaTellimused();
        return;
    }
    JargmineTellimus(false);
}

void TVajaOstuTellRun::LopetaTellimused() {
    if (!m_running)
        return;
    // Cleared before the callback, so the window may start a new batch from RunFinished.
    m_running = false;
    m_aken.RunFinished(Summary());
}

QString TVajaOstuTellRun::Summary() const {
    QString s = QStringLiteral("Koostatud tellimusi: %1").arg(m_made);
    if (m_made > 0) {
        if (!m_firstNr.isEmpty()) {
            s += QStringLiteral("\r\nDok nr: ") + m_firstNr;
            // The count alone does not prove a range: one order confirmed at once and one in its
            // window make two, but only the first number is known.
            if (m_made > 1 && !m_lastNr.isEmpty())
                s += QStringLiteral("...") + m_lastNr;
        }
        s += m_output.summaryLines();
        if (m_stopped)
            s += QStringLiteral("\r\n\r\nProtsess katkestatud!");
    }
    return s;
}

} // namespace zq::orders
