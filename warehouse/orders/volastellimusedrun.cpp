/*
 * Turns open sales order lines into delivery documents, one per partner row. Load reads the lines,
 * groups them by partner and fills the order rows and the stock per article; StartGeneration then
 * enters the loop in makeNextArve, which checks stock, settles the date, creates the head, fills
 * the rows and either posts the document or gives it to a window. In the second case the loop
 * returns, and DocWindowClosed enters it again. Quantities put on the document in progress are
 * tallied beside the stock, and ApplyArvelKasutatud has to settle that tally before the next
 * document begins.
 */
#include "warehouse/orders/volastellimusedrun.h"

#include "core/db/field.h"
#include "core/db/query.h"
#include "core/db/querydataset.h"
#include "core/db/transaction.h"
#include "core/db/transaction_scope.h"
#include "core/util/error.h"
#include "ledger/maindata/zqmaindata.h"
#include "posting/docdesc/dokdescsets.h"
#include "warehouse/stockdocs/dmldokdesktop.h"

#include <algorithm>

namespace zq::orders {

using zq::stockdocs::TdmLDokDesktop;

namespace {

// The partner must always match; location and order count only when the filter keeps them apart.
// With both options off, lines of different orders and locations share one partner row.
bool samePartnerRow(const OpenOrderLine& a, const OpenOrderLine& b, const OpenOrderFilter& f) {
    return a.partId == b.partId && (!f.locationsApartOn() || a.partKohtId == b.partKohtId) &&
           (!f.ordersApartOn() || a.lDokHeadId == b.lDokHeadId);
}

} // namespace

// Lines of one partner need not be adjacent: each is matched against the groups made so far, which
// keep the order in which they were first met. Partners 7, 9, 7 give two groups, 7 with two items
// and 9 with one. A group is created together with its first line, so head() has an item to
// return.
std::vector<OpenOrderPartner> groupByPartner(const std::vector<OpenOrderLine>& lines,
                                             const OpenOrderFilter& f) {
    std::vector<OpenOrderPartner> partners;
    for (const OpenOrderLine& l : lines) {
        auto it = std::find_if(partners.begin(), partners.end(),
                               [&](const OpenOrderPartner& p) { return samePartnerRow(p.head(), l, f); });
        if (it == partners.end())
            partners.push_back(OpenOrderPartner{{l}});
        else
            it->items.push_back(l);
    }
    return partners;
}

// The read transaction is kept by reference and has to outlive the run.
TVolasTellimusedRun::TVolasTellimusedRun(zq::ledger::TdmZQMainData& dm, zq::lookup::TdmOtsija& otsija,
                                         zq::posting::TDokDescSets& sets, zq::db::Transaction& readTr,
                                         TDokRunAken& aken)
    : TOrderRun(dm, otsija, sets, aken)
    , m_readTr(readTr) {}

// Defined here, where the engine class is complete; the header only declares it, and unique_ptr
// needs the full type to delete it.
TVolasTellimusedRun::~TVolasTellimusedRun() = default;

void TVolasTellimusedRun::Load(const Params& params) {
    // One read, in the caller's transaction or one of its own.
    zq::db::TransactionScope scope(m_readTr);
    // A new search may name another type: its documents get a new engine.
    m_engine.reset();
    m_params = params;
    // These two filter fields are set here whatever the caller passed, since the grouping below
    // relies on sales lines that belong to a partner.
    m_params.filter.suund = TellSuund::Myyk;
    m_params.filter.groupByItem = false;
    zq::db::Query q(m_readTr, QStringLiteral("SELECT DOK_TYYP_KOOD FROM TEH_LIIK WHERE TEH_LIIK_KOOD = :KOOD "
                                             "AND AKTIIVNE = 1 AND TELL_OPT IN (2, 5, 23)"));
    q.setParam(QStringLiteral("KOOD"), m_params.tehLiikKood.trimmed());
    q.open();
    // Stops before the partner rows are replaced when the code names no active transaction type
    // with an accepted TELL_OPT.
    if (!q.next())
        throw zq::util::EZQError(QStringLiteral("Müügitarne tehinguliik määramata"));
    m_dokTyypKood = q.value(0).toString().trimmed();
    q.close();
    // Windows open on the company's types keep theirs: the types are read
    // again only when the delivery type is not among them yet.
    if (!m_sets.findStock(m_dokTyypKood, m_params.tehLiikKood.trimmed()))
        m_sets.LoadDokTypes(true);

    // m_partners, m_rows and the items inside them are parallel: m_rows[p][i] belongs to
    // m_partners[p].items[i]. Reordering or removing entries in one without the other would put
    // order rows under the wrong article.
    m_partners = groupByPartner(TOpenOrderQueries::readSummary(m_readTr, m_params.filter), m_params.filter);
    m_rows.clear();
    m_stock.clear();
    // The order rows of every line in one read, then shared out by partner.
    std::vector<OpenOrderLine> lines;
    for (const OpenOrderPartner& p : m_partners)
        lines.insert(lines.end(), p.items.begin(), p.items.end());
    std::vector<std::vector<OpenOrderRow>> rows =
        TOpenOrderQueries::readOrderRowsOfAll(m_readTr, m_params.filter, lines);
    // Walks the result in the same order in which the lines were gathered, so it relies on one
    // entry per line. Partner rows with two items and one item take entries 0 and 1, then entry 2.
    size_t next = 0;
    for (const OpenOrderPartner& p : m_partners) {
        std::vector<std::vector<OpenOrderRow>> perItem;
        for (const OpenOrderLine& l : p.items) {
            perItem.push_back(std::move(rows[next++]));
            // emplace leaves an existing entry alone, so an article wanted by several partners has
            // one shared stock figure and is not counted again for each of them.
            m_stock.emplace(l.artId, Stock{l.laojaak, zq::Decimal()});
        }
        m_rows.push_back(std::move(perItem));
    }
    scope.commit();
}

// The free stock is what is left after the rows already put on the current document. With 10 in
// stock, 7 used and 5 wanted the answer is 3. When negative stock is allowed the wanted quantity
// comes back whole; an article without a stock entry gives zero. The result can be below zero if
// the stock is, so callers test for a positive quantity.
zq::Decimal TVolasTellimusedRun::GetTarnitavKogus(const QString& artId, const zq::Decimal& volg) const {
    if (m_params.miinusesseOk)
        return volg;
    const auto it = m_stock.find(artId);
    if (it == m_stock.end())
        return zq::Decimal();
    const zq::Decimal vaba = it->second.laojaak - it->second.arvelKasutatud;
    return std::min(volg, vaba);
}

// The argument must be an element of m_partners itself, because its index is worked out from its
// address; a copy would give a meaningless index. With partial delivery one deliverable order row
// is enough. Without it, a single line that wants more than its stock rejects the whole partner
// row.
bool TVolasTellimusedRun::CheckLaojaagid(const OpenOrderPartner& p) const {
    if (m_params.miinusesseOk)
        return true;
    const size_t index = size_t(&p - m_partners.data());
    if (m_params.ositiTarneOk) {
        for (size_t i = 0; i < p.items.size(); ++i)
            for (const OpenOrderRow& r : m_rows[index][i])
                if (GetTarnitavKogus(p.items[i].artId, r.volg) > zq::Decimal())
                    return true;
        return false;
    }
    for (const OpenOrderLine& l : p.items)
        if (l.volg() > l.laojaak)
            return false;
    return true;
}

// Called after each posted row, so that the next row of the same article sees less free stock.
// With 10 in stock and two rows wanting 6 each, the first gets 6 and the second 4.
void TVolasTellimusedRun::AddArvelKasutatud(const QString& artId, const zq::Decimal& kogus) {
    m_stock[artId].arvelKasutatud += kogus;
}

// Ends the tally of one document. With 10 in stock and 6 used, a confirmed document leaves 4, an
// abandoned one leaves 10; the tally returns to zero either way. Without that reset, quantities of
// an abandoned document would go on reducing what later partners can get.
void TVolasTellimusedRun::ApplyArvelKasutatud(bool confirmed) {
    for (auto& [art, s] : m_stock) {
        if (s.arvelKasutatud > zq::Decimal() && confirmed)
            s.laojaak -= s.arvelKasutatud;
        s.arvelKasutatud = zq::Decimal();
    }
}

// Refuses to start while a run is going on, and does nothing at all, not even a final report, when
// Load found no partners. It returns when the run is over or when a document waits in its window.
void TVolasTellimusedRun::StartGeneration(bool allPartners, int current, const std::vector<int>& selection) {
    if (m_running)
        throw zq::util::EZQError(QStringLiteral("Arvete koostamine on juba käimas!"));
    if (m_partners.empty())
        return;
    // Only a run that is not for all partners is refused up front for lack of stock; a full run
    // skips such rows one by one. The index is clamped into the list, which is known to be
    // non-empty by now, as std::clamp requires.
    if (!allPartners &&
        !CheckLaojaagid(m_partners[size_t(std::clamp<int>(selection.empty() ? current : selection.front(), 0,
                                                          int(m_partners.size()) - 1))]))
        throw zq::util::EZQError(QStringLiteral("Ei leidnud laojäägiga artikleid"));
    m_all = allPartners;
    m_selection = selection;
    m_selCounter = 0;
    // With a selection this value is a placeholder: makeNextArve takes the first index from the
    // selection before using it.
    m_current = selection.empty() ? (allPartners ? 0 : current) : 0;
    resetTally();
    m_madeIds.clear();
    m_running = true;
    m_finished = m_stopped = false;
    makeNextArve(true);
}

// The flag first keeps the starting index set by StartGeneration; each later pass, and each return
// from a window, moves on by one row. A selection is walked through its own counter instead.
void TVolasTellimusedRun::makeNextArve(bool first) {
    // Confirming at once walks the partner rows in a loop; a document shown
    // for confirmation ends the loop until its window closes.
    while (m_running) {
        if (!m_finished && !m_stopped) {
            if (!m_selection.empty()) {
                if (m_selCounter == m_selection.size())
                    m_finished = true;
                else
                    m_current = m_selection[m_selCounter++];
            } else if (!first) {
                ++m_current;
            }
            // With three partner rows the index runs 0, 1, 2, and 3 ends the run. A selected index
            // beyond the list ends it too, together with whatever follows in the selection.
            if (m_current >= int(m_partners.size()))
                m_finished = true;
        }
        first = false;
        if (m_finished || m_stopped) {
            finishGeneration();
            return;
        }
        const OpenOrderPartner& p = m_partners[size_t(m_current)];
        bool goAhead = CheckLaojaagid(p);
        // Set anew for each partner row, so a date agreed for one customer does not carry over to
        // the next.
        m_dokKuup = m_params.arveKuupaev;
        const OpenOrderLine& h = p.head();
        // The question is asked only when the requested date binds, is today or later, and differs
        // from the document date. Yes takes the customer's date for this document, No keeps the
        // common one, and Cancel skips the partner row without stopping the run.
        if (goAhead && h.tarnetahtaegTapne > 0 && h.tarnetahtaeg.isValid() &&
            h.tarnetahtaeg >= QDate::currentDate() && h.tarnetahtaeg != m_dokKuup) {
            switch (m_aken.RunAskTarneKuupaev(h.tarnetahtaeg, m_dokKuup)) {
            case TarneKuupaevAnswer::Yes:
                m_dokKuup = h.tarnetahtaeg;
                break;
            case TarneKuupaevAnswer::Cancel:
                goAhead = false;
                break;
            case TarneKuupaevAnswer::No:
                break;
            }
        }
        // Placed before the skip below, so that a run for a single partner row also ends when that
        // row is skipped; the next pass then reports the result.
        if (!m_all)
            m_finished = true;
        if (!goAhead)
            continue;
        bool waits = false;
        try {
            // Documents confirmed at once share one engine and its prepared
            // statements; one shown for confirmation goes to its window.
            std::unique_ptr<TdmLDokDesktop> shown;
            // The conditional picks which pointer receives the new engine: the shared one, made
            // once and reused, or a local one made for each document to be shown.
            if (!m_params.kinnitaKohe || !m_engine)
                (m_params.kinnitaKohe ? m_engine : shown) = newEngine();
            TdmLDokDesktop* engine = m_params.kinnitaKohe ? m_engine.get() : shown.get();
            bool handedOver = false;
            try {
                createArveDok(*engine, p);
                fillRows(*engine, p);
                // A document that lacks what its form makes mandatory is
                // shown for confirmation with the list instead.
                QStringList missing;
                bool kinnita = m_params.kinnitaKohe;
                if (kinnita && !engine->CheckKohustuslikud(missing)) {
                    kinnita = false;
                    // Only ownership moves here, so the raw engine pointer stays valid. The shared
                    // pointer is left empty, which makes the next document build a new engine.
                    shown = std::move(m_engine);
                }
                if (kinnita) {
                    const int rc = engine->PostDok();
                    // A refused posting is thrown so that it takes the same path as other
                    // failures: the edit is cancelled and the window is asked whether to go on.
                    if (rc != 0)
                        throw zq::util::EZQError(engine->ResultMessage(rc));
                    // Settled directly after posting. If the output further down fails, the
                    // handler's ApplyArvelKasutatud(false) finds an empty tally and cannot give
                    // back stock that a confirmed document has taken.
                    ApplyArvelKasutatud(true);
                    countConfirmed(engine->quLDokHead().value(QStringLiteral("DOK_NR")).toString());
                    // The id is taken while the document is still open; the output after CloseDok
                    // works from this stored copy.
                    m_madeIds.push_back(engine->GetOpenHeadId());
                    engine->CloseDok();
                    outputConfirmed(m_madeIds.back(), p.head().partId, p.head().partNimi, m_params.valjund);
                } else {
                    waits = true;
                    // Set before the call, because the window may already have taken or destroyed
                    // the engine when the call throws, and the handler must not touch it through
                    // the raw pointer.
                    handedOver = true;
                    // The window has the document now; one it did not take
                    // is gone.
                    m_aken.RunShowForConfirm(shown, missing);
                    shown.reset();
                }
            } catch (...) {
                // An engine handed over to be shown is its window's (or gone
                // with a window that failed).
                if (!handedOver && engine->Editing() && engine->GetOpenHeadId() > 0)
                    engine->CancelEdit();
                // The next document starts from a fresh engine.
                m_engine.reset();
                throw;
            }
        } catch (const std::exception& e) {
            // Frees the quantities that the failed document had reserved, so later partner rows
            // can use them.
            ApplyArvelKasutatud(false);
            const QString message = dynamic_cast<const zq::util::EZQError*>(&e)
                                        ? static_cast<const zq::util::EZQError&>(e).message()
                                        : QString::fromUtf8(e.what());
            if (!m_aken.RunError(message))
                m_stopped = true;
            // A window that could not be shown will not report its closing, so the loop has to go
            // on by itself instead of returning to wait.
            waits = false;
        }
        if (waits)
            return;
    }
}

// A positive value counts the document and takes its quantities from stock; other values release
// them. Only zero leads to the question about stopping, and only while the run is not already
// marked finished. A call outside a run is ignored.
void TVolasTellimusedRun::DocWindowClosed(int saved) {
    if (!m_running)
        return;
    if (saved > 0)
        ++m_made;
    ApplyArvelKasutatud(saved > 0);
    if (!m_finished && saved == 0 && m_aken.RunAskStop())
        m_stopped = true;
    makeNextArve(false);
}

std::unique_ptr<TdmLDokDesktop> TVolasTellimusedRun::newEngine() {
    zq::posting::LDokFullDesc* desc = m_sets.findStock(m_dokTyypKood, m_params.tehLiikKood.trimmed());
    if (!desc)
        throw zq::util::EZQError(QStringLiteral("Müügitarne tehinguliik määramata"));
    auto engine = std::make_unique<TdmLDokDesktop>(m_dm, m_otsija);
    engine->SetLaduMainData(m_ladu);
    engine->SelectTehLiik(*desc);
    return engine;
}

// The head is posted before fillRows, which reads the currency from it. If setting a field fails,
// the new document is cancelled here and the error passed on.
void TVolasTellimusedRun::createArveDok(TdmLDokDesktop& engine, const OpenOrderPartner& p) {
    const int id = engine.CreateDok(0, QString());
    if (id <= 0)
        throw zq::util::EZQError(QStringLiteral("Viga laodokumendi moodustamisel (%1)").arg(id));
    try {
        const OpenOrderLine& h = p.head();
        zq::db::QueryDataSet& head = engine.quLDokHead();
        if (!head.isEditing())
            head.edit();
        head.setValue(QStringLiteral("DOK_KUUP"), m_dokKuup);
        // The second date is only overwritten where the new document already has one; an empty one
        // stays empty.
        if (!head.fieldByName(QStringLiteral("DOK_KUUP_2")).isNull())
            head.setValue(QStringLiteral("DOK_KUUP_2"), m_dokKuup);
        head.setValue(QStringLiteral("PART_ID"), h.partId);
        // With locations merged, the items may belong to several locations, so the location of the
        // first one is not written to the head.
        if (m_params.filter.locationsApartOn() && h.partKohtId > 0)
            head.setValue(QStringLiteral("PART_KOHT_ID"), h.partKohtId);
        if (!h.selgitus.isEmpty())
            head.setValue(QStringLiteral("SELGITUS"), h.selgitus);
        if (!h.kirjeldus1.isEmpty())
            head.setValue(QStringLiteral("L_DOK_KIRJELDUS1"), h.kirjeldus1);
        if (!h.viitenumber.isEmpty())
            head.setValue(QStringLiteral("VIITENUMBER"), h.viitenumber);
        if (h.isikId > 0)
            head.setValue(QStringLiteral("ISIK_ID"), h.isikId);
        if (m_params.filter.laduId > 0)
            head.setValue(QStringLiteral("LAHTE_LADU"), m_params.filter.laduId);
        head.post();
    } catch (...) {
        engine.CancelEdit();
        throw;
    }
}

// Writes the rows order by order, and by item within an order. Without orders apart, the orders
// are listed in the sequence in which a deliverable row first names them.
void TVolasTellimusedRun::fillRows(TdmLDokDesktop& engine, const OpenOrderPartner& p) {
    const size_t index = size_t(&p - m_partners.data());
    std::vector<int> orders;
    if (m_params.filter.ordersApartOn()) {
        orders.push_back(p.head().lDokHeadId);
    } else {
        for (size_t i = 0; i < p.items.size(); ++i)
            for (const OpenOrderRow& r : m_rows[index][i])
                if (GetTarnitavKogus(p.items[i].artId, r.volg) > zq::Decimal() &&
                    std::find(orders.begin(), orders.end(), r.lDokHeadId) == orders.end())
                    orders.push_back(r.lDokHeadId);
    }
    zq::db::QueryDataSet& head = engine.quLDokHead();
    zq::db::QueryDataSet& rows = engine.quLDokRead();
    // A type whose rows show the second quantity takes the delivery there.
    zq::posting::LDokFullDesc* desc = m_sets.findStock(m_dokTyypKood, m_params.tehLiikKood.trimmed());
    const QString kogusField =
        desc && desc->screenForm().IsGridFieldUsed(QStringLiteral("KOGUS_2"), QStringLiteral("L_DOK_READ"))
            ? QStringLiteral("KOGUS_2")
            : QStringLiteral("KOGUS");
    const QString headVal = head.value(QStringLiteral("VAL_KOOD")).toString().trimmed();
    for (const int order : orders) {
        for (size_t i = 0; i < p.items.size(); ++i) {
            const OpenOrderLine& item = p.items[i];
            for (const OpenOrderRow& r : m_rows[index][i]) {
                if (r.lDokHeadId != order)
                    continue;
                // Worked out again for each row, since rows added above may have used up the
                // stock; an order collected earlier can therefore end up with fewer rows or none.
                const zq::Decimal q = GetTarnitavKogus(item.artId, r.volg);
                if (!(q > zq::Decimal()))
                    continue;
                // The first row actually delivered links the head to its order; later rows find
                // the field filled and leave it.
                if (m_params.filter.ordersApartOn() &&
                    head.fieldByName(QStringLiteral("ALUSDOK_ID")).isNull()) {
                    head.edit();
                    head.setValue(QStringLiteral("ALUSDOK_ID"), order);
                    head.setValue(QStringLiteral("ALUSDOK_KLASS"), 2);
                    head.post();
                }
                // The price is converted only if it is non-zero and its currency is given and
                // differs from the head's. A price of 10 at a rate of 1.5 becomes 15; without a
                // positive rate the row gets a zero price.
                zq::Decimal hind = r.hindVal;
                if (!hind.isZero() && !r.valKood.isEmpty() && r.valKood != headVal) {
                    const zq::Decimal kurss = engine.journal().GetKurss(r.valKood, headVal, m_dokKuup);
                    hind = kurss > zq::Decimal() ? (hind * kurss).divided(zq::Decimal::fromInt(1), 4)
                                                 : zq::Decimal();
                }
                rows.append();
                rows.setValue(QStringLiteral("ART_ID"), item.artId);
                rows.setValue(QStringLiteral("LISASTR"), r.lisastr);
                rows.fieldByName(kogusField).setAsDecimal(q.divided(zq::Decimal::fromInt(1), 4));
                rows.fieldByName(QStringLiteral("HIND_VAL")).setAsDecimal(hind);
                rows.setValue(QStringLiteral("SOODUSTUS"), r.reaSoodustus);
                rows.setValue(QStringLiteral("TELL_REA_NUM"), r.lDokReaNum);
                rows.post();
                AddArvelKasutatud(item.artId, q);
            }
        }
    }
}

// The running flag is cleared before the window is told, so StartGeneration is accepted again from
// that call on. Permission to go below stock lasts for one run and has to come with a new Load.
void TVolasTellimusedRun::finishGeneration() {
    if (!m_running)
        return;
    m_running = false;
    m_params.miinusesseOk = false;
    m_aken.RunFinished(Summary());
}

// With three documents numbered 101 to 103 the text gives the count 3 and then 101...103; without
// a last number only the first is named. When nothing was made, the number and output lines are
// left out, but an interrupted run is still reported.
QString TVolasTellimusedRun::Summary() const {
    QString s = QStringLiteral("Koostatud arveid: %1").arg(m_made);
    if (m_made > 0 && !m_firstNr.isEmpty()) {
        s += QStringLiteral("\r\nArved nr: ") + m_firstNr;
        if (!m_lastNr.isEmpty())
            s += QStringLiteral("...") + m_lastNr;
    }
    if (m_made > 0)
        s += m_output.summaryLines();
    if (m_stopped)
        s += QStringLiteral("\r\n\r\nProtsess katkestatud!");
    return s;
}

} // namespace zq::orders
