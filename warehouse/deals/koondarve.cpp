/*
 * Gathers uninvoiced delivery notes into groups and makes one consolidated invoice per group.
 * BuildQueries opens two linked lists, groups and the current group's notes, and their cursors
 * drive the run. StartGeneration sets the run's state and enters MakeNextArve, which calls makeOne
 * for each group; that creates the head, copies the notes' rows and either confirms the invoice or
 * hands it to a window. In the second case the loop stops and DocWindowClosed resumes it. Both
 * ways end in FinishGeneration, which refreshes the lists and reports the summary.
 */
#include "warehouse/deals/koondarve.h"

#include "core/db/datasource.h"
#include "core/db/field.h"
#include "core/db/query.h"
#include "core/db/querydataset.h"
#include "core/db/transaction.h"
#include "core/util/error.h"
#include "core/util/filter_sql.h"
#include "core/util/text_parse.h"
#include "ledger/ladumaindata/ladumaindata.h"
#include "ledger/maindata/zqmaindata.h"
#include "ledger/partners/partnerdata.h"
#include "posting/docdesc/dokdescsets.h"
#include "warehouse/orders/arvevaljund.h"
#include "warehouse/orders/dokrunaken.h"
#include "warehouse/stockdocs/dmldokdesktop.h"

#include <algorithm>

namespace zq::deals {

using zq::stockdocs::TdmLDokDesktop;

namespace {

// A note stays out when an invoice of its consolidating type was derived
// from it (valid or being edited).
const char* const kBasisRule =
    "and not exists (select L_DOK_HEAD_ID from L_DOK_HEAD lh2 where lh2.TEH_LIIK_KOOD=TL.KOONDAB_TEH_LIIK "
    "and lh2.STATE in (0, 5) and lh2.ALUSDOK_ID=LH1.L_DOK_HEAD_ID and lh2.ALUSDOK_KLASS = 2)";

// EZQError carries its text as a QString; the what() of other exceptions is read as UTF-8.
QString errorText(const std::exception& e) {
    if (const auto* z = dynamic_cast<const zq::util::EZQError*>(&e))
        return z->message();
    return QString::fromUtf8(e.what());
}

} // namespace

// Both statements must pick the same notes, or DOK_ARV would disagree with the list below it. They
// therefore share the state test, the basis rule and the date line, and both must keep the aliases
// LH1 and TL that the rule names.
TKoondArveSql BuildKoondArveSql(const TKoondArveFilter& f, zq::ledger::TdmZQMainData& dm) {
    TKoondArveSql out;
    const bool apart = f.tarnekohadEraldi;
    QStringList g;
    g << QStringLiteral("SELECT LH1.PART_ID, PARTNER.FULL_NAME AS PART_NIMI,");
    // These columns exist just when locations are kept apart, so currentGroup may read
    // PART_KOHT_ID in that case alone.
    if (apart)
        g << QStringLiteral(
            "COALESCE(LH1.PART_KOHT_ID,0) AS PART_KOHT_ID, PARTNER_KOHT.NIMI AS PART_KOHT_NIMI,");
    g << QStringLiteral(
             "LH1.VAL_KOOD, LH1.PVAL_KOOD, TL.KOONDAB_TEH_LIIK, KTL.TEH_LIIK_NIMI AS KOONDAB_TEH_NIMI,")
      << QStringLiteral("COUNT(LH1.L_DOK_HEAD_ID) AS DOK_ARV")
      << QStringLiteral(
             "FROM L_DOK_HEAD LH1 JOIN TEH_LIIK TL ON TL.TEH_LIIK_KOOD=LH1.TEH_LIIK_KOOD AND "
             "TL.KOONDAB_TEH_LIIK IS NOT NULL LEFT join TEH_LIIK KTL ON "
             "KTL.TEH_LIIK_KOOD=TL.KOONDAB_TEH_LIIK left JOIN PARTNER ON PARTNER.PART_ID=LH1.PART_ID");
    if (apart)
        g << QStringLiteral("LEFT JOIN PARTNER_KOHT ON PARTNER_KOHT.PART_ID=LH1.PART_ID AND "
                            "PARTNER_KOHT.PART_KOHT_ID=LH1.PART_KOHT_ID");
    g << QStringLiteral("WHERE LH1.STATE=0 AND LH1.KOONDAV_DOK IS NULL") << QString::fromLatin1(kBasisRule);
    // The partner ids are whole numbers only: typed text never reaches the
    // statement as anything else.
    const QString partner = f.partner.trimmed();
    if (partner.isEmpty())
        g << QStringLiteral("and LH1.PART_ID is not null");
    else
        g << QStringLiteral("and (") +
                 zq::util::FilterExprToSql(partner, QStringLiteral("LH1.PART_ID"), zq::util::fvkInteger) +
                 QStringLiteral(")");
    // Empty text leaves dateBound invalid and dateLine empty, so neither statement has the
    // parameter. Otherwise the bound is inclusive: notes dated on that day are taken.
    const QString date = dm.NormalizeDateText(f.kuupaev.trimmed()).trimmed();
    QString dateLine;
    if (!date.isEmpty()) {
        out.dateBound = zq::util::ParseDateText(date);
        dateLine = QStringLiteral("and LH1.DOK_KUUP<=:DOK_KUUP_KUNI");
        g << dateLine;
    }
    // Each selected column that is not the count has to be grouped, so a column added to the
    // select list above belongs here too.
    g << QStringLiteral("GROUP BY LH1.PART_ID, PARTNER.FULL_NAME, ") +
             (apart ? QStringLiteral("LH1.PART_KOHT_ID, PARTNER_KOHT.NIMI,") : QString()) +
             QStringLiteral(" LH1.VAL_KOOD, LH1.PVAL_KOOD, TL.KOONDAB_TEH_LIIK, KTL.TEH_LIIK_NIMI");
    out.groups = g.join(QLatin1Char('\n'));

    QStringList d;
    // No partner filter is needed here, since :PART_ID comes from a group that already passed it.
    // The parameters other than the date bear the names of the group columns, which is how the
    // master link matches them.
    d << QStringLiteral("select LH1.DOK_KUUP, LH1.DOK_NR, LH1.DOK_SEERIA, LH1.DOK_TYYP_KOOD, LH1.LAHTE_LADU, "
                        "LH1.PART_ID, LH1.L_DOK_HEAD_ID, LH1.SELGITUS, LH1.SIHT_LADU, LH1.KOIK_KOKKU_VAL, "
                        "LH1.TEH_LIIK_KOOD, TL.TEH_LIIK_NIMI, LH1.VAL_KOOD, LH1.PVAL_KOOD, LH1.DOK_TEG_NR, "
                        "LH1.VERSIOON, LH1.STATE, LH1.KOONDAV_DOK, LH1.DOK_TEG_NIMI, PARTNER.ARVE_EPOSTIGA, "
                        "PARTNER.ARVE_EPOST, PARTNER.E_POST AS PART_EPOST, PARTNER.ARVE_EARVEGA")
      << QStringLiteral(
             "from L_DOK_HEAD LH1 left join PARTNER ON PARTNER.PART_ID=LH1.PART_ID JOIN TEH_LIIK TL ON "
             "TL.TEH_LIIK_KOOD=LH1.TEH_LIIK_KOOD")
      << QStringLiteral("WHERE LH1.STATE=0 AND LH1.KOONDAV_DOK IS NULL AND LH1.PART_ID=:PART_ID");
    // A note without a location shows 0 in its group, so NULL must become 0 here too; a plain
    // comparison with NULL would never match and the group would list no notes.
    if (apart)
        d << QStringLiteral("AND COALESCE(LH1.PART_KOHT_ID, 0) = :PART_KOHT_ID");
    d << QStringLiteral("AND LH1.VAL_KOOD=:VAL_KOOD AND LH1.PVAL_KOOD=:PVAL_KOOD AND "
                        "TL.KOONDAB_TEH_LIIK=:KOONDAB_TEH_LIIK");
    if (!dateLine.isEmpty())
        d << dateLine;
    d << QString::fromLatin1(kBasisRule) << QStringLiteral("ORDER BY LH1.DOK_KUUP, LH1.DOK_NR");
    out.documents = d.join(QLatin1Char('\n'));
    return out;
}

TKoondArveteKoostamine::TKoondArveteKoostamine(zq::ledger::TdmZQMainData& dm, zq::lookup::TdmOtsija& otsija,
                                               zq::posting::TDokDescSets& sets, zq::orders::TDokRunAken& aken)
    : m_dm(dm)
    , m_otsija(otsija)
    , m_sets(sets)
    , m_aken(aken)
    , m_tr(std::make_unique<zq::db::Transaction>(dm.GetFirmaBaas(),
                                                 zq::db::TransactionOptions::readCommittedReadOnly()))
    , m_quPartnerid(std::make_unique<zq::db::QueryDataSet>())
    , m_quDokumendid(std::make_unique<zq::db::QueryDataSet>()) {
    m_quPartnerid->setTransaction(m_tr.get());
    m_quDokumendid->setTransaction(m_tr.get());
    m_dsPartnerid = std::make_unique<zq::db::DataSource>(m_quPartnerid.get());
    m_quDokumendid->setMasterSource(m_dsPartnerid.get());
    // The notes follow the groups through these two hooks: opening the groups opens them, and they
    // are closed before their master is. Code that reopens the groups need not touch the notes.
    m_quPartnerid->afterOpen = [this](zq::db::DataSet&) { m_quDokumendid->open(); };
    m_quPartnerid->beforeClose = [this](zq::db::DataSet&) { m_quDokumendid->close(); };
}

// The detail goes first, then its master, and the transaction is ended last, when no query is
// using it.
TKoondArveteKoostamine::~TKoondArveteKoostamine() {
    m_quDokumendid->close();
    m_quPartnerid->close();
    if (m_tr->isActive())
        m_tr->commit();
}

void TKoondArveteKoostamine::BuildQueries(const TKoondArveFilter& filter) {
    m_tarnekohadEraldi = filter.tarnekohadEraldi;
    // Closed before the statements are built: a bad filter raises on the next line and must not
    // leave the former search on show.
    m_quPartnerid->close();
    const TKoondArveSql sql = BuildKoondArveSql(filter, m_dm);
    m_quPartnerid->setSql(sql.groups);
    m_quDokumendid->setSql(sql.documents);
    // The parameters can be set once the SQL that names them is in place, and both must have their
    // value before open(), which opens the notes as well.
    if (sql.dateBound.isValid()) {
        m_quPartnerid->setParam(QStringLiteral("DOK_KUUP_KUNI"), sql.dateBound);
        m_quDokumendid->setParam(QStringLiteral("DOK_KUUP_KUNI"), sql.dateBound);
    }
    m_quPartnerid->open();
}

void TKoondArveteKoostamine::RefreshData() {
    if (!m_quPartnerid->isActive())
        return;
    m_quPartnerid->close();
    m_quPartnerid->open();
}

TKoondArveteKoostamine::Group TKoondArveteKoostamine::currentGroup() const {
    const zq::db::QueryDataSet& q = *m_quPartnerid;
    Group g;
    g.partId = q.value(QStringLiteral("PART_ID")).toInt();
    g.partNimi = q.value(QStringLiteral("PART_NIMI")).toString().trimmed();
    // Otherwise partKohtId stays 0, which CreateKoondArve takes as "no location".
    if (m_tarnekohadEraldi)
        g.partKohtId = q.value(QStringLiteral("PART_KOHT_ID")).toInt();
    g.valKood = q.value(QStringLiteral("VAL_KOOD")).toString().trimmed();
    g.pvalKood = q.value(QStringLiteral("PVAL_KOOD")).toString().trimmed();
    g.koondabTehLiik = q.value(QStringLiteral("KOONDAB_TEH_LIIK")).toString().trimmed();
    return g;
}

TKoondArveteKoostamine::SourceDoc TKoondArveteKoostamine::currentDoc() const {
    const zq::db::QueryDataSet& q = *m_quDokumendid;
    SourceDoc d;
    d.headId = q.value(QStringLiteral("L_DOK_HEAD_ID")).toInt();
    d.arveEpostiga = q.value(QStringLiteral("ARVE_EPOSTIGA")).toInt();
    d.arveEarvega = q.value(QStringLiteral("ARVE_EARVEGA")).toInt();
    d.arveEpost = q.value(QStringLiteral("ARVE_EPOST")).toString().trimmed();
    d.partEpost = q.value(QStringLiteral("PART_EPOST")).toString().trimmed();
    return d;
}

// When invoices are confirmed at once, the whole run, RunFinished included, can be over before
// this returns true. If one goes to a window, the call returns with the run still going.
bool TKoondArveteKoostamine::StartGeneration(bool allGroups, bool allDocuments,
                                             const TKoondArveParams& params, bool selective,
                                             const Selection& selection) {
    if (m_running)
        return false;
    if (!m_quDokumendid->isActive() || m_quDokumendid->isEmpty() ||
        m_quDokumendid->fieldByName(QStringLiteral("L_DOK_HEAD_ID")).isNull())
        return false;
    if (selective && selection.empty())
        return false;
    m_running = true;
    m_allGroups = allGroups;
    // All groups implies all documents, and all documents overrules a selection: allGroups with a
    // selection of two notes still invoices every listed note. An empty selection has been refused
    // above in any case.
    m_allDocuments = allGroups || allDocuments;
    m_selective = selective && !m_allDocuments;
    m_selection = selection;
    m_params = params;
    m_made = m_printed = m_savedPdf = m_mailed = m_sentEArve = 0;
    m_firstNr.clear();
    m_lastNr.clear();
    m_finished = m_aborted = false;
    // A run over one note or a selection moves no cursor: it works on the group and note that are
    // current.
    if (m_allGroups)
        m_quPartnerid->first();
    else if (m_allDocuments)
        m_quDokumendid->first();
    MakeNextArve();
    return true;
}

void TKoondArveteKoostamine::MakeNextArve() {
    // Confirming at once goes from group to group here; an invoice handed to
    // its window ends the loop until DocWindowClosed.
    while (m_running) {
        if (m_allGroups && m_quPartnerid->eof())
            m_finished = true;
        if (m_finished || m_aborted) {
            FinishGeneration();
            return;
        }
        // Read while the group is still current, since the cursor moves on below; FinishGeneration
        // uses it to choose what to refresh.
        m_groupHadOne = m_quPartnerid->value(QStringLiteral("DOK_ARV")).toInt() == 1;
        bool handedOver = false;
        try {
            handedOver = makeOne();
        } catch (const std::exception& e) {
            // A failed invoice does not end the run unless the user declines to go on. Even then
            // the cursor steps on below, and the next pass of the loop finishes the run.
            if (!m_aken.RunError(errorText(e)))
                m_aborted = true;
        }
        // The step to the next group comes before the return for a window, so DocWindowClosed can
        // simply call MakeNextArve again. With three groups the fourth pass finds eof and
        // finishes.
        if (m_allGroups)
            m_quPartnerid->next();
        else
            m_finished = true;
        if (handedOver)
            return;
    }
}

bool TKoondArveteKoostamine::makeOne() {
    const Group g = currentGroup();
    const QDate kuup = m_params.arveKuupaev.date();
    // A currency no longer valid on the invoice date (the kroon from 2011)
    // becomes the one that replaced it, its amounts converted.
    QString val = g.valKood, pval = g.pvalKood;
    // The factors stay 1 for currencies still valid. In the blocks below the factor has to be
    // fetched before the code is replaced, as it is looked up by the old one.
    zq::Decimal k = zq::Decimal::fromInt(1), pk = zq::Decimal::fromInt(1);
    if (!zq::maindata::TCurrency::IsValuutaKehtiv(val, kuup)) {
        k = zq::maindata::TCurrency::GetEekEurKordaja(val, kuup);
        val = zq::maindata::TCurrency::GetKehtivValuuta(val, kuup);
    }
    if (!zq::maindata::TCurrency::IsValuutaKehtiv(pval, kuup)) {
        pk = zq::maindata::TCurrency::GetEekEurKordaja(pval, kuup);
        pval = zq::maindata::TCurrency::GetKehtivValuuta(pval, kuup);
    }
    std::unique_ptr<TdmLDokDesktop> engine =
        CreateKoondArve(g.koondabTehLiik, kuup, g.partId, g.partKohtId, val, pval);
    // Taken before the loop below runs the notes to eof; output() decides on the e-invoice by this
    // note's partner fields.
    const SourceDoc src = currentDoc();
    try {
        // Three ways to fill the invoice: the chosen ids in their order, the current note alone,
        // or the notes from the cursor to the end. The first two also end the run, since they
        // concern one invoice.
        if (m_selective) {
            for (const int id : m_selection)
                engine->KoondaRead(id, k, pk);
            m_finished = true;
        } else {
            while (!m_quDokumendid->eof()) {
                engine->KoondaRead(currentDoc().headId, k, pk);
                if (!m_allDocuments) {
                    m_finished = true;
                    break;
                }
                m_quDokumendid->next();
            }
        }
        RecalcArveRows(*engine);
        QStringList missing;
        // Without confirming at once the check is skipped and missing stays empty. An invoice that
        // lacks required data is not an error: it goes to a window with the list of what is
        // missing.
        const bool confirm = m_params.kinnitaKohe && engine->CheckKohustuslikud(missing);
        if (confirm) {
            // The number was given when the head was made; the confirm keeps
            // it. The confirm's own commit closes the invoice, so one commit
            // writes it whole.
            const int headId = engine->GetOpenHeadId();
            const QString nr = engine->quLDokHead().value(QStringLiteral("DOK_NR")).toString();
            const int rc = engine->PostDok(zq::stockdocs::LDokAfterPost::Close);
            if (rc != 0)
                throw zq::util::EZQError(engine->ResultMessage(rc));
            ++m_made;
            (m_firstNr.isEmpty() ? m_firstNr : m_lastNr) = nr;
            // Moved away before the output: should that throw, engine is null and the catch below
            // does not try to cancel an invoice already confirmed. The kept engine also serves the
            // next group.
            m_engine = std::move(engine);
            output(headId, g, src);
            return false;
        }
        // The callee takes the engine once its window shows it; a window that
        // failed leaves it here to be abandoned.
        m_aken.RunShowForConfirm(engine, missing);
        if (engine)
            throw zq::util::EZQError(QStringLiteral("Laodokumendi akent ei saa avada"));
        return true;
    } catch (...) {
        // Reached with a live engine when the invoice was neither confirmed nor taken by a window.
        // Its edit is cancelled and the error goes on to MakeNextArve, which asks the user.
        if (engine && engine->GetOpenHeadId() > 0 && engine->Editing())
            engine->CancelEdit();
        throw;
    }
}

std::unique_ptr<TdmLDokDesktop>
TKoondArveteKoostamine::CreateKoondArve(const QString& tehLiik, const QDate& kuup, int partId, int partKohtId,
                                        const QString& valKood, const QString& pvalKood) {
    std::unique_ptr<TdmLDokDesktop> engine;
    // Moving it out leaves m_engine null, so after a failure the next invoice starts with a new
    // engine. makeOne puts it back once the confirm succeeded.
    if (m_params.kinnitaKohe && m_engine) {
        engine = std::move(m_engine);
    } else {
        engine = std::make_unique<TdmLDokDesktop>(m_dm, m_otsija);
        engine->SetLaduMainData(m_ladu);
        engine->SetDokDescSets(&m_sets);
    }
    // A reused engine keeps its type while the groups share it; it is set again just when the
    // consolidating type changes.
    if (engine->GetTehLiikKood().trimmed() != tehLiik.trimmed())
        engine->SetDokTyyp(tehLiik.trimmed());
    // Confirmed at once, the head is written by the confirm's own commit:
    // a failure before it leaves nothing behind.
    const int id = engine->CreateDok(0, QString(),
                                     m_params.kinnitaKohe ? zq::stockdocs::LDokCreate::WithConfirm
                                                          : zq::stockdocs::LDokCreate::Commit);
    if (id <= 0)
        throw zq::util::EZQError(
            QStringLiteral("Viga laodokumendi moodustamisel (%1)").arg(tehLiik.trimmed()));
    // From here a document is open in the engine, so a failure in filling the head must cancel the
    // edit before the engine is dropped.
    try {
        zq::db::QueryDataSet& head = engine->quLDokHead();
        if (!head.isEditing())
            head.edit();
        head.setValue(QStringLiteral("DOK_KUUP"), kuup);
        head.setValue(QStringLiteral("PART_ID"), partId);
        // An id of 0 stands for no location and is not written to the head.
        if (m_tarnekohadEraldi && partKohtId > 0)
            head.setValue(QStringLiteral("PART_KOHT_ID"), partKohtId);
        head.setValue(QStringLiteral("VAL_KOOD"), valKood);
        head.setValue(QStringLiteral("PVAL_KOOD"), pvalKood);
        // The invoice is the signed-in user's sale when the user is an agent.
        if (const int agent = m_ladu ? m_ladu->Partners().KasutajaAgentId : 0; agent > 0)
            head.setValue(QStringLiteral("AGENT_ID"), agent);
        head.post();
    } catch (...) {
        if (engine->GetOpenHeadId() > 0 && engine->Editing())
            engine->CancelEdit();
        throw;
    }
    return engine;
}

// The rows are read anew so the totals include those KoondaRead has just copied. An invoice that
// got no rows is not recalculated.
void TKoondArveteKoostamine::RecalcArveRows(TdmLDokDesktop& engine) {
    zq::db::QueryDataSet& rows = engine.quLDokRead();
    rows.close();
    rows.open();
    if (!rows.isEmpty())
        engine.RecalcRows();
}

// Runs after the invoice is confirmed, so trouble in sending is reported and does not undo it. The
// e-invoice is tried independently of the other output, and goes out just for a partner marked for
// it.
void TKoondArveteKoostamine::output(int headId, const Group& g, const SourceDoc& src) {
    if (m_valjund && m_params.lisaTegevus > 0) {
        zq::orders::TArveValjundSeaded s;
        s.tegevus = zq::orders::TLisaTegevus(m_params.lisaTegevus);
        s.eksemplare = m_params.eksemplare;
        s.kataloog = m_params.kataloog;
        const zq::orders::TArveValjund::Tulemus t = m_valjund->Valjasta(headId, g.partId, g.partNimi, s);
        if (!t.mailError.isEmpty())
            m_aken.RunOutputError(QStringLiteral("VIGA arve saatmisel e-postiga: ") + t.mailError);
        // Counts invoices, not sheets: three copies of one invoice add 1.
        m_printed += t.trykitud ? 1 : 0;
        m_savedPdf += t.pdf ? 1 : 0;
        m_mailed += t.saadetud ? 1 : 0;
        // The cancel takes effect at the next pass of the run; this invoice may still go out as an
        // e-invoice.
        if (t.katkestatud)
            m_aborted = true;
    }
    if (m_params.eArveMode > 0 && src.arveEarvega > 0) {
        try {
            if (m_aken.RunSaadaEArve(headId, m_params.eArveMode) > 0)
                ++m_sentEArve;
        } catch (const std::exception& e) {
            m_aken.RunOutputError(QStringLiteral("VIGA e-arve saatmisel: ") + errorText(e));
        }
    }
}

// Resumes a run that waits for its document window; a window closed when no run is going is
// ignored. A saved invoice counts as made, but its number is not recorded, so the summary names no
// number for it.
void TKoondArveteKoostamine::DocWindowClosed(int headId) {
    if (!m_running)
        return;
    if (headId > 0)
        ++m_made;
    if (m_finished) {
        FinishGeneration();
        return;
    }
    // The user is asked just when the window closed without saving and the run has more to do;
    // after a saved invoice it goes on unasked.
    if (headId == 0 && m_aken.RunAskStop()) {
        m_aborted = true;
        FinishGeneration();
        return;
    }
    MakeNextArve();
}

void TKoondArveteKoostamine::FinishGeneration() {
    if (!m_running)
        return;
    // The notes of confirmed invoices leave the lists.
    if (m_allGroups || m_allDocuments || m_groupHadOne || !m_quDokumendid->isActive()) {
        RefreshData();
    } else {
        m_quDokumendid->close();
        m_quDokumendid->open();
    }
    // Cleared before RunFinished, so a new run can be started from that call. The kept engine is
    // released with the run.
    m_running = false;
    m_engine.reset();
    m_aken.RunFinished(Summary());
}

// Three confirmed invoices give "101...103", a single one just its number. Outputs with a zero
// count are left out, and a run that made nothing shows the first line and, if stopped, the last.
QString TKoondArveteKoostamine::Summary() const {
    QString s = QStringLiteral("Koostatud arveid: %1").arg(m_made);
    if (m_made > 0) {
        if (!m_firstNr.isEmpty()) {
            s += QStringLiteral("\r\nArved nr: ") + m_firstNr;
            if (!m_lastNr.isEmpty())
                s += QStringLiteral("...") + m_lastNr;
        }
        const std::pair<const char*, int> counts[] = {{"\r\nTrükitud: ", m_printed},
                                                      {"\r\nSalvestatud PDF-failina: ", m_savedPdf},
                                                      {"\r\nSaadetud e-postiga: ", m_mailed},
                                                      {"\r\nSaadetud e-arvena: ", m_sentEArve}};
        for (const auto& [text, n] : counts)
            if (n > 0)
                s += QString::fromUtf8(text) + QString::number(n);
    }
    if (m_aborted)
        s += QStringLiteral("\r\n\r\nProtsess katkestatud!");
    return s;
}

// Takes ownership and releases the former one. With null, printing, PDF and mail are skipped,
// while e-invoices are still sent.
void TKoondArveteKoostamine::setValjund(std::unique_ptr<zq::orders::TArveValjund> valjund) {
    m_valjund = std::move(valjund);
}

} // namespace zq::deals
