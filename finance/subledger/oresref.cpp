/*
 * Adds a level of references, grouped by KANDE_READ.ARVE_ID, between the balance rows of a
 * subledger and its entry rows. BuildSql prepares the statement and its parameters, which later
 * reads reuse, so it has to run before data are opened. A change of the balance row reads the
 * references for it, looks up an explanation for each and makes the first one current. Choosing
 * another reference reads the entries again, with the reference passed in through the parameters
 * set before opening.
 */
#include "finance/subledger/oresref.h"

#include "core/db/query.h"
#include "core/db/transaction.h"
#include "core/util/error.h"
#include "finance/subledger/reskfilters.h"
#include "ledger/maindata/zqmaindata.h"

namespace zq::subledger {

namespace {

// Null stays apart from zero: a SUM over nothing but nulls gives no amount, which is not the same
// as 0.00.
std::optional<zq::Decimal> optDecimal(const QVariant& v) {
    if (v.isNull())
        return std::nullopt;
    return zq::Decimal::fromVariant(v);
}

std::optional<int> optInt(const QVariant& v) {
    if (v.isNull())
        return std::nullopt;
    return v.toInt();
}

} // namespace

// --- the reference level ---------------------------------------------------------

// The sales texts; the purchases exchange the two sides.
void ORefLevel::BuildSql(int suund) {
    // r is the side that raises the debt and p the side that pays it. With suund 1, debit 100 and
    // credit 30 give TASUDA 100, TASUTUD 30 and VOLG 70; for another suund the same rows give VOLG
    // -70.
    const QString r = suund == 1 ? QStringLiteral("D_SUM_VAL") : QStringLiteral("K_SUM_VAL");
    const QString p = suund == 1 ? QStringLiteral("K_SUM_VAL") : QStringLiteral("D_SUM_VAL");
    const TdmOMResBaas& m = m_owner;
    m_sql.clear();
    m_params.clear();
    // Read takes the columns by position, so their order is fixed. The optional P_LEPING_ID must
    // stay last, and ORDER BY 1 means MIN_KUUP.
    m_sql << QStringLiteral("SELECT DISTINCT MIN(KANDE_READ.KANDE_KUUP) AS MIN_KUUP,  SUM(KANDE_READ.") + p +
                 QStringLiteral(") AS TASUTUD, SUM(KANDE_READ.") + r + QStringLiteral(") AS TASUDA, ")
          << QStringLiteral("COALESCE(SUM(KANDE_READ.") + r +
                 QStringLiteral("), 0) - COALESCE(SUM(KANDE_READ.") + p +
                 QStringLiteral("), 0) AS VOLG, KANDE_READ.ARVE_ID AS P_REF_ID") +
                 (m.LepingEraldi ? QStringLiteral(", KANDE_READ.LEPING_ID AS P_LEPING_ID") : QString())
          << QStringLiteral("FROM KANDE_READ") << QStringLiteral("WHERE KANDE_READ.STATE = 0");
    const QString lopp = m.KuupLopp.trimmed();
    // Choice 2 limits by RES_KUUP, the others by KANDE_KUUP; calcFields makes the same split for
    // its look-up, and the two must agree.
    if (!lopp.isEmpty())
        m_sql << (m.Valik == 2 ? QStringLiteral("AND KANDE_READ.RES_KUUP <= :KUUP_LOPP")
                               : QStringLiteral("AND KANDE_READ.KANDE_KUUP <= :KUUP_LOPP"));
    m_sql << QStringLiteral("AND KANDE_READ.KONTO_NR = :P_KONTO_NR")
          << QStringLiteral("AND KANDE_READ.ALLKONTO_NR = :P_ALLKONTO_NR")
          << QStringLiteral("AND KANDE_READ.VAL_KOOD = :P_VAL_KOOD");
    // ArveAlg 100 with ArveLopp 200 takes 100 to 200, both ends included; ArveAlg 100 alone takes
    // just 100. Without ArveAlg this condition is not added.
    if (!m.ArveAlg.trimmed().isEmpty()) {
        if (!m.ArveLopp.trimmed().isEmpty()) {
            m_sql << QStringLiteral("AND KANDE_READ.ARVE_ID BETWEEN :ARVE_ALG AND :ARVE_LOPP");
            m_params.insert(QStringLiteral("ARVE_LOPP"), IntegerBound(m.ArveLopp));
        } else {
            m_sql << QStringLiteral("AND KANDE_READ.ARVE_ID = :ARVE_ALG");
        }
        m_params.insert(QStringLiteral("ARVE_ALG"), IntegerBound(m.ArveAlg));
    }
    const QString arve = subledger::ArveFilter(m.ArveFilter, QStringLiteral("KANDE_READ.ARVE_ID"));
    if (!arve.isEmpty())
        m_sql << QStringLiteral("AND ") + arve;
    m_sql << (m.LepingEraldi ? QStringLiteral("GROUP BY ARVE_ID, LEPING_ID")
                             : QStringLiteral("GROUP BY ARVE_ID"));
    // The cast to two decimals keeps remainders below a cent from counting as debt: 0.004 becomes
    // 0.00 and fails both tests that use it.
    const QString b = QStringLiteral("CAST(COALESCE(SUM(") + r + QStringLiteral("), 0)-COALESCE(SUM(") + p +
                      QStringLiteral("), 0) AS NUMERIC(18,2))");
    // Choice 0 also lists settled references, such as 100 against 100. Choice 2 keeps only a
    // positive debt, and the default keeps overpayments as well.
    switch (m.Valik) {
    case 0:
        m_sql << QStringLiteral("HAVING ((SUM(") + r + QStringLiteral(") IS NOT NULL) OR (SUM(") + p +
                     QStringLiteral(") IS NOT NULL))");
        break;
    case 2:
        m_sql << QStringLiteral("HAVING ") + b + QStringLiteral(" > 0");
        break;
    default:
        m_sql << QStringLiteral("HAVING ") + b + QStringLiteral(" <> 0");
        break;
    }
    m_sql << QStringLiteral("ORDER BY 1");
    // Remembers whether the built text has the sixth column, so Read goes by the statement and not
    // by a setting changed since.
    m_lepingVisible = m.LepingEraldi;
}

void ORefLevel::Clear() {
    m_rows.clear();
    m_index = -1;
}

// The pointer leads into m_rows and is good only until the next Clear or Read.
const OResRefRida* ORefLevel::Current() const {
    return m_index >= 0 && m_index < int(m_rows.size()) ? &m_rows[size_t(m_index)] : nullptr;
}

void ORefLevel::Read(int suund) {
    Clear();
    const OMResPaisRida* p = m_owner.CurrentPais();
    if (!p)
        return;
    zq::db::Query q(m_owner.trAruTrans(), m_sql.join(QLatin1Char('\n')));
    for (auto it = m_params.cbegin(); it != m_params.cend(); ++it)
        q.setParam(it.key(), it.value());
    // The parameter is in the text only if an end date was given when the statement was built.
    if (q.hasParam(QStringLiteral("KUUP_LOPP")))
        q.setParam(QStringLiteral("KUUP_LOPP"), m_owner.kuupLoppValue());
    q.setParam(QStringLiteral("P_KONTO_NR"), p->P_KONTO_NR);
    q.setParam(QStringLiteral("P_ALLKONTO_NR"), p->P_ALLKONTO_NR ? QVariant(*p->P_ALLKONTO_NR) : QVariant());
    q.setParam(QStringLiteral("P_VAL_KOOD"), p->P_VAL_KOOD.isEmpty() ? QVariant() : QVariant(p->P_VAL_KOOD));
    q.open();
    while (q.next()) {
        OResRefRida r;
        r.MIN_KUUP = q.value(0).toDate();
        r.TASUTUD = optDecimal(q.value(1));
        r.TASUDA = optDecimal(q.value(2));
        r.VOLG = optDecimal(q.value(3));
        r.P_REF_ID = optInt(q.value(4));
        if (m_lepingVisible)
            r.P_LEPING_ID = optInt(q.value(5));
        m_rows.push_back(std::move(r));
    }
    q.close();
    // The look-ups run after all rows are fetched and the main query is closed, since each of them
    // runs a query of its own.
    for (OResRefRida& r : m_rows)
        calcFields(r, suund);
    if (!m_rows.empty())
        m_index = 0;
}

// The explanation, dates and days of a reference. A failing look-up never
// stops the listing: its text stands in the explanation.
void ORefLevel::calcFields(OResRefRida& r, int suund) {
    // p is used without a check, because Read returns early when there is no balance row.
    const OMResPaisRida* p = m_owner.CurrentPais();
    const QDate d = m_owner.asOfDateValue();
    const bool hasLopp = !m_owner.KuupLopp.trimmed().isEmpty();
    QDate due;
    try {
        if (!m_quSelgitusDK)
            m_quSelgitusDK = std::make_unique<zq::db::Query>(
                m_owner.trAruTrans(),
                QStringLiteral(
                    "SELECT KANDE_SELGITUS, DOK_KUUP, MAKSE_KUUP, RES_KUUP FROM LEIA_SELGITUS_DK(:P_KONTO_NR "
                    ", :P_AK_NR , :P_ARVE_ID, :P_VAL_KOOD, :P_D1_K2, :P_KANDE_KUUP_KUNI, "
                    ":P_RES_KUUP_KUNI, :P_VOLASALDO)"));
        zq::db::Query& q = *m_quSelgitusDK;
        // The query object is kept between reads, so it is given the ledger's present transaction
        // each time.
        q.setTransaction(m_owner.trAruTrans());
        q.setParam(QStringLiteral("P_KONTO_NR"), p->P_KONTO_NR);
        q.setParam(QStringLiteral("P_AK_NR"), p->P_ALLKONTO_NR ? QVariant(*p->P_ALLKONTO_NR) : QVariant());
        q.setParam(QStringLiteral("P_ARVE_ID"), r.P_REF_ID ? QVariant(*r.P_REF_ID) : QVariant());
        q.setParam(QStringLiteral("P_VAL_KOOD"),
                   p->P_VAL_KOOD.isEmpty() ? QVariant() : QVariant(p->P_VAL_KOOD));
        q.setParam(QStringLiteral("P_D1_K2"), suund == 1 ? 1 : 2);
        q.setParam(QStringLiteral("P_VOLASALDO"), r.VOLG ? r.VOLG->toVariant() : QVariant());
        q.setParam(QStringLiteral("P_RES_KUUP_KUNI"),
                   hasLopp && m_owner.Valik == 2 ? QVariant(d) : QVariant());
        q.setParam(QStringLiteral("P_KANDE_KUUP_KUNI"),
                   hasLopp && m_owner.Valik != 2 ? QVariant(d) : QVariant());
        q.open();
        int count = 0;
        while (q.next()) {
            // Only a single match gives its text and dates. With several, the first row's values
            // are replaced by "Mitu arvet" and empty dates, so no invoice stands for the others.
            if (++count == 1) {
                r.SELGITUS = q.value(0).toString();
                r.DOK_KUUP = q.value(1).toDate();
                r.MAKSE_KUUP = q.value(2).toDate();
                due = q.value(3).toDate();
            }
        }
        q.close();
        if (count == 0) {
            r.SELGITUS.clear();
        } else if (count > 1) {
            r.SELGITUS = QStringLiteral("Mitu arvet");
            r.DOK_KUUP = QDate();
            r.MAKSE_KUUP = QDate();
            due = QDate();
        }
    } catch (const std::exception&) {
        if (m_quSelgitusDK && m_quSelgitusDK->isOpen())
            m_quSelgitusDK->close();
        r.SELGITUS = QStringLiteral("Viga! Konto: ") + p->P_KONTO_NR + QStringLiteral("  Allkonto: ") +
                     (p->P_ALLKONTO_NR ? QString::number(*p->P_ALLKONTO_NR) : QString()) +
                     QStringLiteral("  ArveID: ") + (r.P_REF_ID ? QString::number(*r.P_REF_ID) : QString()) +
                     QStringLiteral(" Valuuta: ") + p->P_VAL_KOOD;
        due = QDate();
    }
    // The days run from the as-of date to the due date, so overdue is negative: 10 March against
    // due date 5 March gives -5. Without a due date or a positive debt PAEVI is not set.
    if (due.isValid() && r.VOLG && r.VOLG->rescaled(4) > zq::Decimal())
        r.PAEVI = int(d.daysTo(due));
}

void RefReadParams(const TdmOMResBaas& m, const OResRefRida* ref, QVariantMap& params) {
    // An overpaid reference is read with choice 0: Valik 2 with VOLG -30 gives VOLA_VALIK 0, while
    // VOLG 30 or no VOLG leaves it at 2.
    int valik = 0;
    if (m.Valik == 1 || m.Valik == 2)
        valik = ref && ref->VOLG && ref->VOLG->isNegative() ? 0 : m.Valik;
    params.insert(QStringLiteral("VOLA_VALIK"), valik);
    params.insert(QStringLiteral("P_REF_ID"),
                  m.RefEraldi && ref && ref->P_REF_ID ? QVariant(*ref->P_REF_ID) : QVariant());
    params.insert(QStringLiteral("P_LEPING_ID"),
                  m.LepingEraldi && ref && ref->P_LEPING_ID ? QVariant(*ref->P_LEPING_ID) : QVariant());
}

// --- the ledgers by reference ----------------------------------------------------------

template <class Ledger>
TdmResRefLevels<Ledger>::TdmResRefLevels(zq::ledger::TdmZQMainData& dm,
                                         std::unique_ptr<TResKandeNaitaja> kandeNaitaja)
    : Ledger(dm, std::move(kandeNaitaja))
    , m_ref(*this) {}

template <class Ledger> TdmResRefLevels<Ledger>::~TdmResRefLevels() = default;

template <class Ledger> void TdmResRefLevels<Ledger>::BuildSql() {
    Ledger::BuildSql();
    m_ref.BuildSql(this->GetSuund());
}

template <class Ledger> bool TdmResRefLevels<Ledger>::OpenData(bool keepPosition) {
    // Positions are noted before Clear drops them. They are row numbers, not keys, so an old
    // position is restored only if the new list is long enough.
    const int refPos = this->IsOpen() ? m_ref.Index() : -1;
    const int readPos = this->IsOpen() ? this->ReadIndex() : -1;
    m_ref.Clear();
    if (!Ledger::OpenData(keepPosition))
        return false;
    if (keepPosition && refPos >= 0 && refPos < int(m_ref.Rows().size()) && refPos != m_ref.Index()) {
        // SetRefIndex reads the entries again, so the entry position can be set only after it.
        SetRefIndex(refPos);
        if (readPos >= 0 && readPos < int(this->Read().size()))
            this->SetReadIndex(readPos);
    }
    return true;
}

template <class Ledger> void TdmResRefLevels<Ledger>::CloseData() {
    m_ref.Clear();
    Ledger::CloseData();
}

template <class Ledger> bool TdmResRefLevels<Ledger>::FirstGroup() {
    if (m_ref.Rows().empty())
        return false;
    SetRefIndex(0);
    return true;
}

// FirstGroup and then NextGroup until false walks all references, reading the entries at each
// step. At the end the last reference stays current.
template <class Ledger> bool TdmResRefLevels<Ledger>::NextGroup() {
    const int next = m_ref.Index() + 1;
    if (next >= int(m_ref.Rows().size()))
        return false;
    SetRefIndex(next);
    return true;
}

template <class Ledger> void TdmResRefLevels<Ledger>::SetRefIndex(int index) {
    if (index < 0 || index >= int(m_ref.Rows().size()))
        return;
    m_ref.SetIndex(index);
    this->readRows();
}

template <class Ledger> void TdmResRefLevels<Ledger>::quAruReadBeforeOpen(QVariantMap& params) {
    // The null goes in first, so the parameter exists while the ledger fills its own.
    // RefReadParams comes last, and its values replace earlier ones of the same name.
    params.insert(QStringLiteral("P_LEPING_ID"), QVariant());
    Ledger::quAruReadBeforeOpen(params);
    RefReadParams(*this, m_ref.Current(), params);
}

template <class Ledger> void TdmResRefLevels<Ledger>::dsAruPaisDataChange() {
    // The entries are cleared first, so a balance row without references does not keep showing
    // those of the previous one.
    this->clearRows();
    m_ref.Read(this->GetSuund());
    if (m_ref.Current())
        this->readRows();
}

// The template bodies stand in this source file, so each ledger used with them has to be
// instantiated here.
template class TdmResRefLevels<TdmOMResBaas>;
template class TdmResRefLevels<TdmMyyRes>;

// --- sales by reference ----------------------------------------------------------------

int TdmMyResRef::GetArveId() {
    const OResRefRida* r = m_ref.Current();
    // 0 stands both for no current reference and for a row whose ARVE_ID is null.
    return r && r->P_REF_ID ? *r->P_REF_ID : 0;
}

} // namespace zq::subledger
