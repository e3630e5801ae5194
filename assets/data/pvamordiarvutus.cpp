/*
 * Works out which dates a fixed-asset component has to be depreciated over and does the database
 * work around that computation. ValmistaArvutus loads facts that hold for a whole run, and the
 * resource-use and fiscal-year lookups answer from them, so it has to come first. A component's
 * stored dates become a range, and many ranges can be read ahead into one snapshot that later
 * lookups use before they turn to the database. On the writing side old depreciation rows are
 * marked deleted, an act is found or started for a date, the computed-until date is moved, and
 * acts left without amounts are removed at the end. The statements on the company's data share the
 * module's one transaction, and a counted hold keeps the run lock across nested operations.
 */
#include "assets/data/pvamordiarvutus.h"
#include "assets/data/pvamordi_kuupaevad.h"

#include "assets/data/dmpohivarad.h"
#include "assets/data/dmpvakt.h"
#include "assets/data/dmpvamordicalc.h"
#include "assets/data/pvaktkanne.h"
#include "core/db/decimal.h"
#include "core/db/query.h"
#include "core/db/transaction.h"
#include "core/maindata/maindata.h"
#include "core/maindata/run_lock.h"
#include "core/util/error.h"
#include "core/util/exception_report.h"
#include "core/util/translation.h"
#include "core/util/user_dialogs.h"

#include <algorithm>
#include <unordered_map>

namespace zq::assets {

using amordi::monthEnd;
using amordi::monthStart;
using zq::util::_;
using zq::util::EZQError;

namespace {

// The sums' columns; the read-ahead reads the same ones after the id.
#define ZQ_PV_SUMS_COLUMNS(a)                                                                                \
    a "JAAKVAARTUS, " a "JAAKVAARTUS_RESURSIS, " a "TURUVAARTUS, " a "SOETUSMAKSUMUS, " a                    \
      "AMORT_SOETUSEKS, " a "AMORT_SOETUS_RESURSS, " a "ARV_AMORT_RAHA, " a "ARV_AMORT_RESURSS, " a          \
      "ARV_AMORT_RESURSS_TEG, " a "KOGURESURSS, " a "EELDATAV_JAAK_VAARTUS, " a "AMORDI_MAAR, " a            \
      "KASULIK_ELUIGA "

// The 13 columns stand in the order of TKomponendiSummad and are read by position, so a column
// added or moved in the macro changes the meaning of the array's indexes as well.
const QString kSumsSql =
    QStringLiteral("select " ZQ_PV_SUMS_COLUMNS("") "from PV_KOMP_SUMMAD(:PV_KOMP_ID, "
                                                    ":ARVUT_KUUP, NULL, :PVAL_KOOD, :AMORT_KUNI_KUUP)");

// The same sums of every component in an id range.
const QString kSumsAheadSql = QStringLiteral("select PVK.PV_KOMP_ID, " ZQ_PV_SUMS_COLUMNS(
    "S.") "from POHIVARA_KOMPONENT PVK left join "
          "PV_KOMP_SUMMAD(PVK.PV_KOMP_ID, :ARVUT_KUUP, NULL, :PVAL_KOOD, :AMORT_KUNI_KUUP) S on 1 = 1 where "
          "PVK.PV_KOMP_ID between :ALGUS_ID and :LOPP_ID");
#undef ZQ_PV_SUMS_COLUMNS

// The acquisition and revaluation acts of a date range with the components
// they have rows for (none for an act without rows).
const QString kChangesAheadSql = QStringLiteral(
    "select H.PV_ID, H.DOK_KUUP, case when H.AP_KOOD is null then 0 else 1 end, R.PV_KOMP_ID from "
    "PV_AKT_HEAD H left join PV_AKT_READ R on R.PV_AKT_HEAD_ID = H.PV_AKT_HEAD_ID and R.DELETED is null "
    "where H.DELETED is null and H.PV_AKTI_LIIK in (1, 2) and H.DOK_KUUP between :ALGUS and :LOPP");

// Null counts as 0, which is also what a component without a sums row gets from the left join of
// the read-ahead. A value that Decimal can read goes through it; the rest fall back to the
// variant's own conversion.
double sumValue(const QVariant& v) {
    if (v.isNull())
        return 0;
    if (const auto d = zq::Decimal::fromVariant(v))
        return d->toDouble();
    return v.toDouble();
}

// The asset's own principle code goes before its group's. The join is an inner one, so an asset
// with neither code, or with an unknown one, gives no row at all.
const QString kPrincipleSql = QStringLiteral(
    "select PVS.RES_KULU_SISEST, AMORDI_POHIMOTE.AP_VALEM from PV_SUMMAD(:PV_ID, :KUUP, 0, 0, NULL) PVS, "
    "AMORDI_POHIMOTE where AMORDI_POHIMOTE.AP_KOOD = COALESCE(PVS.AP_KOOD, PVS.AP_KOOD_GR)");

} // namespace

// What LoeEtte read, valid for one currency. In sums a missing key means that the step was not
// read ahead, while a key that is there without the component means that the component's figures
// are 0; EtteloetudSummad relies on this difference.
struct TPvAmordiArvutus::TEttelugemine {
    QString currency;
    struct Key {
        QDate stepEnd, amortKuni;
        bool operator==(const Key& o) const { return stepEnd == o.stepEnd && amortKuni == o.amortKuni; }
    };
    struct KeyHash {
        size_t operator()(const Key& k) const {
            // Both dates go into the hash as day numbers, the first one multiplied so that
            // neighbouring date pairs spread out. Two keys with an equal hash are still told apart
            // by operator==.
            return std::hash<qint64>()(k.stepEnd.toJulianDay() * 1000003 + k.amortKuni.toJulianDay());
        }
    };
    // Per step end and depreciation date, the sums of each component.
    std::unordered_map<Key, QHash<int, TKomponendiSummad>, KeyHash> sums;
    // The changes' range and, per asset, its acts' dates: the component
    // (0: the act has a principle, it counts for every component) of each.
    QDate changesFrom, changesTo;
    // Dates are kept as they were read, unsorted and with repeats; AvaKomponendiMuutused puts them
    // in order for its answer.
    QHash<int, std::vector<std::pair<QDate, int>>> changes;
};

TPvAmordiArvutus::TPvAmordiArvutus(TdmPohiVarad& pohiVarad, TPvAktKanne* kanne)
    : m_pv(pohiVarad)
    , m_kanne(kanne) {}

TPvAmordiArvutus::~TPvAmordiArvutus() = default;

// Only the outermost hold takes the lock. ArvutaMenust holds it and then calls
// KustutaTyhjadAmordiAktid, which makes its own hold: the count goes 1, 2, 1, 0 and the lock is
// taken and released once.
TPvAmordiArvutus::RunHold::RunHold(TPvAmordiArvutus& run)
    : m_run(run) {
    if (m_run.m_runHolds == 0)
        m_run.m_runLock = std::make_unique<zq::maindata::RunLock>(m_run.m_pv.mainData().GetFirmaBaas(),
                                                                  zq::maindata::RunLock::depreciationKey(),
                                                                  _("Amortisatsiooni"));
    // Counted only after the lock is there. If taking it throws, the destructor of this hold does
    // not run, so a count raised earlier would stay up and the next hold would go on without a
    // lock.
    ++m_run.m_runHolds;
}

TPvAmordiArvutus::RunHold::~RunHold() {
    if (--m_run.m_runHolds == 0)
        m_run.m_runLock.reset();
}

// The transaction belongs to the module, not to this object, so a commit made here also commits
// what others have written on it.
zq::db::Transaction& TPvAmordiArvutus::tr() const {
    return m_pv.trPvKompArvut();
}

int TPvAmordiArvutus::AmordiPeriood() const {
    return m_pv.mainData().Firma().PV_AMORDI_PER;
}

// The text is used only when the slot is still empty; later calls return the statement already
// made and ignore sql. Each slot therefore has to go with one fixed text, and values that change
// go in as parameters.
zq::db::Query& TPvAmordiArvutus::query(std::unique_ptr<zq::db::Query>& slot, const QString& sql) {
    if (!slot)
        slot = std::make_unique<zq::db::Query>(tr(), sql);
    return *slot;
}

zq::db::Query& TPvAmordiArvutus::sumsQuery() {
    return query(m_quSums, kSumsSql);
}
zq::db::Query& TPvAmordiArvutus::principleQuery() {
    return query(m_quPrinciple, kPrincipleSql);
}

// Without a message target the warning is dropped. The line is looked for in the messages gathered
// so far, so a warning repeated in each period of a component appears once.
void TPvAmordiArvutus::addWarning(const QString& text) {
    if (!m_messages)
        return;
    const QString line = QStringLiteral("\r\n * ") + text;
    if (!m_messages->contains(line))
        *m_messages += line;
}

void TPvAmordiArvutus::showError(const QString& text) {
    zq::util::getUserDialogs().ShowMessage(zq::util::MessageKind::Error, text, _("Viga"));
}

// Reads the principles, the presence of resource readings and the fiscal-year ends once, so that
// the component loop need not ask for them again. A second call starts the formula, the flags and
// the year ends afresh.
void TPvAmordiArvutus::ValmistaArvutus() {
    tr().ensureStarted();
    zq::db::Query p(tr(), QStringLiteral("select distinct AP_VALEM, COALESCE(RES_KULU_SISEST, 0) from "
                                         "AMORDI_POHIMOTE"));
    p.open();
    m_commonFormula.clear();
    bool first = true, same = true;
    int withRes = 0, withoutRes = 0;
    // The rows are distinct pairs of formula and resource flag, so one formula can come twice,
    // once with each flag. It still counts as common, as only the formula texts are compared.
    while (p.next()) {
        const QString f = p.value(0).toString();
        if (first)
            m_commonFormula = f;
        else if (f != m_commonFormula)
            same = false;
        first = false;
        (p.value(1).toInt() == 1 ? withRes : withoutRes)++;
    }
    // An empty common formula tells the caller that the principles differ and that the formula has
    // to be found per asset.
    if (!same)
        m_commonFormula.clear();
    m_allResourceBased = withRes > 0 && withoutRes == 0;
    // Worked cases: flags {1} give all resource based; {0} give neither flag; {0, 1} give mixed;
    // no principles at all also give mixed, because both counts are 0.
    m_mixedOrNone = !(withRes == 0 && withoutRes > 0) && !m_allResourceBased;
    m_pv.LoeMooduliAlgus();
    // The readings table need not exist in every database. RDB$RELATIONS is Firebird's own list of
    // tables, and asking it first keeps AvaResursiKulu from preparing a statement on a table that
    // is not there.
    m_hasReadings = zq::db::selectValue(tr(), QStringLiteral("select count(*) from RDB$RELATIONS where "
                                                             "RDB$RELATION_NAME = 'PV_RESURSI_KASUTUS'"))
                        .toInt() > 0;

    // The company's fiscal years live in the central database.
    zq::maindata::TdmMainData& dm = m_pv.mainData();
    m_fiscalEnds.clear();
    zq::db::Transaction central(dm.GetKeskbaas(), zq::db::TransactionOptions::readCommittedReadOnly());
    zq::db::Query f(central, QStringLiteral("select MA_LOPP from MAJ_AASTAD where FIR_KOOD = :FIR_KOOD and "
                                            "MA_LOPP between :PER_ALGUS and :PER_LOPP order by MA_LOPP"));
    f.setParam(QStringLiteral("FIR_KOOD"), dm.GetFirKood());
    // Without a valid module start the year 100 serves as an open lower bound, so that no fiscal
    // year is left out.
    f.setParam(QStringLiteral("PER_ALGUS"),
               m_pv.MooduliAlgus().isValid() ? m_pv.MooduliAlgus() : QDate(100, 1, 1));
    f.setParam(QStringLiteral("PER_LOPP"), QDate(9999, 12, 31));
    f.open();
    m_fiscalInsideMonth = false;
    while (f.next()) {
        const QDate d = f.value(0).toDate();
        m_fiscalEnds.push_back(d);
        // A year ending on 30.06 falls on a month end and leaves the flag alone; one ending on
        // 15.06 sets it, since a monthly period then has to be cut inside the month.
        if (d != monthEnd(d))
            m_fiscalInsideMonth = true;
    }
    f.close();
}

// By month 10.02.2024 becomes 29.02.2024. By day, and for an invalid date, the date comes back
// unchanged.
QDate TPvAmordiArvutus::ArvutusKuni(const QDate& date) const {
    return AmordiPeriood() == int(TAmordiPeriood::Kuu) && date.isValid() ? monthEnd(date) : date;
}

// The settings are checked before the lock is taken, so a refused call leaves nothing held. The
// hold then covers the computation, the removal of empty acts and the final commit, and is
// released only when the method is left, after the commit.
bool TPvAmordiArvutus::ArvutaMenust(const TAmordiArvutParams& params, QString& messages) {
    const int per = AmordiPeriood();
    if (per != int(TAmordiPeriood::Kuu) && per != int(TAmordiPeriood::Paev))
        throw EZQError(_("Tundmatu amortisatsiooniperiood"));
    if (!params.kuniKuup.isValid())
        throw EZQError(_("Kuupäev on kohustuslik!"));
    const RunHold hold(*this);
    m_pv.LoeMooduliAlgus();
    const bool computed = ArvutaAmortisatsioon(params.arvutaKoikYle, params.valik, false, messages,
                                               params.voti, ArvutusKuni(params.kuniKuup));
    // Acts are cleaned up only when something was computed; otherwise this run has emptied none.
    if (computed)
        KustutaTyhjadAmordiAktid(true, &messages);
    if (tr().isActive())
        tr().commit();
    return computed;
}

// The ends were read in ascending order, so the first match is the earliest in the range, both
// bounds included. An invalid date means that no year ends there.
QDate TPvAmordiArvutus::LeiaMajAastaLopp(const QDate& from, const QDate& to) {
    for (const QDate& d : m_fiscalEnds)
        if (d >= from && d <= to)
            return d;
    return {};
}

// Gives the range still to be computed, or false when there is none. The start, until and
// off-books dates are filled in even for an asset that is refused as valineVara, but computeFrom
// is then left invalid.
bool TPvAmordiArvutus::GetArvutusVahemik(const TKomponentArvutusse& row, bool recalcAll, bool fromAct,
                                         const QDate& untilDate, TArvutusVahemik& out) const {
    const bool byDay = AmordiPeriood() == int(TAmordiPeriood::Paev);
    out = {};
    out.computeUntil = untilDate;
    // Depreciation starts on the later of the acquisition date and amortAlates. An invalid QDate
    // sorts before every valid one, so amortAlates also serves when the acquisition date is
    // missing.
    out.componentStart = row.soetusmKuup;
    if (row.amortAlates.isValid() && row.amortAlates > out.componentStart)
        out.componentStart = row.amortAlates;
    out.offBooksDate = row.arvelKuni;
    if (row.valineVara)
        return false;
    QDate changed;
    // The earliest of the three change dates decides how far back to go. In a full recalculation
    // they do not matter, as it begins at the component's start anyway.
    if (!recalcAll)
        for (const QDate& d : {row.viimatiMuudetudMin, row.viimatiMuudetudPvrkMin, row.viimatiMuudetudTemp})
            if (d.isValid() && (!changed.isValid() || d < changed))
                changed = d;
    if (recalcAll || !row.arvutatudKuni.isValid()) {
        out.computeFrom = out.componentStart;
    } else {
        // Say the component is computed until 31.05.2024. A change on 14.03.2024 takes the start
        // back to 01.03.2024 by month or to 14.03.2024 by day, never before the component's start.
        // Without a change, or with one after 31.05, the run goes on from 01.06.2024.
        if (changed.isValid() && changed <= row.arvutatudKuni) {
            out.computeFrom = byDay ? changed : monthStart(changed);
            if (out.computeFrom < out.componentStart)
                out.computeFrom = out.componentStart;
        } else {
            out.computeFrom = row.arvutatudKuni.addDays(1);
        }
        // An act may ask for a date that is already computed. With the start at 01.06.2024 and the
        // act's date 30.04.2024 the range would be empty, so it is moved back to 01.04.2024 by
        // month, or to the one day 30.04.2024 by day.
        if (fromAct && out.computeUntil < out.computeFrom)
            out.computeFrom = byDay ? out.computeUntil : monthStart(out.computeUntil);
    }
    // Cut last, so that the shift above still sees the date asked for. A component that left the
    // books before computeFrom ends up with an empty range and false.
    if (out.offBooksDate.isValid() && out.offBooksDate < out.computeUntil)
        out.computeUntil = out.offBooksDate;
    // A component computed until 30.06 and asked for 30.06 would start on 01.07, so it gives
    // false: nothing is left to do.
    return out.computeFrom.isValid() && out.computeUntil.isValid() && out.computeUntil >= out.computeFrom;
}

// Use is the end reading less the start reading, summed by project and contract. With end readings
// 100 and then 160, both without a start, the first counts 0, since it falls back on its own end,
// and the second 60. A missing project or contract comes back as 0. Until ValmistaArvutus has
// found the readings table the result is empty.
std::vector<TResursiKulu> TPvAmordiArvutus::AvaResursiKulu(int assetId, const QDate& from, const QDate& to) {
    if (!m_hasReadings)
        return {};
    // A reading without its start takes the asset's previous end reading.
    zq::db::Query& q = query(
        m_quRes, QStringLiteral(
                     "select R.PROJEKT_ID, R.LEPING_ID, sum(R.PV_RK_LOPPSEIS - COALESCE(R.PV_RK_ALGSEIS, "
                     "(select first 1 P.PV_RK_LOPPSEIS from PV_RESURSI_KASUTUS P where P.PV_ID = R.PV_ID and "
                     "P.DELETED is null and (P.PV_RK_KUUP < R.PV_RK_KUUP or (P.PV_RK_KUUP = R.PV_RK_KUUP and "
                     "P.PV_RK_ID < R.PV_RK_ID)) order by P.PV_RK_KUUP desc, P.PV_RK_ID desc), "
                     "R.PV_RK_LOPPSEIS)) as PV_RK_KOGUS from PV_RESURSI_KASUTUS R where R.PV_ID = :PV_ID and "
                     "R.DELETED is null and R.PV_RK_KUUP between :ALGUS and :LOPP group by R.PROJEKT_ID, "
                     "R.LEPING_ID order by R.PROJEKT_ID, R.LEPING_ID"));
    q.close();
    q.setParam(QStringLiteral("PV_ID"), assetId);
    q.setParam(QStringLiteral("ALGUS"), from);
    q.setParam(QStringLiteral("LOPP"), to);
    q.open();
    std::vector<TResursiKulu> out;
    while (q.next()) {
        TResursiKulu r;
        r.projektId = q.value(0).toInt();
        r.lepingId = q.value(1).toInt();
        const auto d = zq::Decimal::fromVariant(q.value(2));
        r.kogus = d ? d->toDouble() : q.value(2).toDouble();
        out.push_back(r);
    }
    q.close();
    return out;
}

// The writing methods leave the snapshot as it is, so a caller that goes on to change acts or rows
// has to drop it here; otherwise the lookups keep answering with the earlier figures.
void TPvAmordiArvutus::UnustaEttelugemine() {
    m_ette.reset();
}

// Groups the components by the dates of their first step, reads each dense group's sums in one go
// and then the change dates over the widest range. The snapshot is put in place only when
// complete, so a statement that throws leaves none rather than half of one.
void TPvAmordiArvutus::LoeEtte(const std::vector<std::pair<TKomponentArvutusse, TArvutusVahemik>>& rows,
                               const QString& currency) {
    m_ette.reset();
    if (rows.empty())
        return;
    auto ette = std::make_unique<TEttelugemine>();
    ette->currency = currency;
    const bool byDay = AmordiPeriood() == int(TAmordiPeriood::Paev);
    // The components of each first step, as the computation reads its sums.
    struct Group {
        std::vector<int> ids;
        int lo = 0, hi = 0;
    };
    std::unordered_map<TEttelugemine::Key, Group, TEttelugemine::KeyHash> groups;
    for (const auto& [row, range] : rows) {
        if (!range.computeFrom.isValid() || !range.computeUntil.isValid())
            continue;
        // The key has to equal the dates the computation later asks with, or the lookup misses. By
        // month a range from 10.03.2024 to 31.12.2024 gives the step end 31.03.2024 with
        // depreciation counted to 09.03.2024; by day the step end is 10.03.2024 itself.
        const QDate stepEnd =
            byDay ? range.computeFrom : std::min(monthEnd(range.computeFrom), range.computeUntil);
        const QDate before = range.computeFrom.addDays(-1);
        // The smaller date differs from the day before the start only when computeUntil lies still
        // earlier, which a range accepted by GetArvutusVahemik does not have.
        Group& g = groups[{stepEnd, std::min(before, stepEnd)}];
        if (g.ids.empty())
            g.lo = g.hi = row.pvKompId;
        g.lo = std::min(g.lo, row.pvKompId);
        g.hi = std::max(g.hi, row.pvKompId);
        g.ids.push_back(row.pvKompId);
        // Starts a day after computeFrom: a change on the first day needs no cut, as the period
        // begins there anyway.
        if (!ette->changesFrom.isValid() || range.computeFrom.addDays(1) < ette->changesFrom)
            ette->changesFrom = range.computeFrom.addDays(1);
        if (!ette->changesTo.isValid() || range.computeUntil > ette->changesTo)
            ette->changesTo = range.computeUntil;
    }
    tr().ensureStarted();
    zq::db::Query sums(tr(), kSumsAheadSql);
    // Ids 10, 11, 12 and 15 span 6 numbers, and 4 * 2 is not below 6, so they are read together.
    // Ids 10, 11, 12 and 20 span 11, and 8 is below 11, so that group is skipped and gets no key
    // in sums.
    for (const auto& [key, g] : groups) {
        // Read together only where most components of the id range are
        // asked for; the rest are read one by one as before.
        if (qint64(g.ids.size()) * 2 < qint64(g.hi) - g.lo + 1)
            continue;
        // Making the entry before reading marks the group as read even if no row comes back.
        // Components inside the id range that nobody asked for are stored too.
        QHash<int, TKomponendiSummad>& got = ette->sums[key];
        got.reserve(qsizetype(g.ids.size()));
        sums.close();
        sums.setParam(QStringLiteral("ARVUT_KUUP"), key.stepEnd);
        sums.setParam(QStringLiteral("PVAL_KOOD"), currency.isEmpty() ? QVariant() : QVariant(currency));
        sums.setParam(QStringLiteral("AMORT_KUNI_KUUP"), key.amortKuni);
        sums.setParam(QStringLiteral("ALGUS_ID"), g.lo);
        sums.setParam(QStringLiteral("LOPP_ID"), g.hi);
        sums.open();
        while (sums.next()) {
            TKomponendiSummad& s = got[sums.value(0).toInt()];
            for (size_t i = 0; i < s.size(); ++i)
                s[i] = sumValue(sums.value(int(i) + 1));
        }
        sums.close();
    }
    // When each range is a single day, the start lies after the end: a range of 05.03 only gives
    // 06.03 to 05.03. The dates are then cleared, which sends AvaKomponendiMuutused to the
    // database.
    if (ette->changesFrom.isValid() && ette->changesTo.isValid() && ette->changesFrom <= ette->changesTo) {
        zq::db::Query q(tr(), kChangesAheadSql);
        q.setParam(QStringLiteral("ALGUS"), ette->changesFrom);
        q.setParam(QStringLiteral("LOPP"), ette->changesTo);
        q.open();
        while (q.next()) {
            // An act with a principle is stored as component 0. One without a principle and
            // without rows also yields 0, from the null component id, so the flag is checked again
            // below to leave it out.
            const int component = q.value(2).toInt() == 1 ? 0 : q.value(3).toInt();
            if (component != 0 || q.value(2).toInt() == 1)
                ette->changes[q.value(0).toInt()].push_back({q.value(1).toDate(), component});
        }
        q.close();
    } else {
        ette->changesFrom = ette->changesTo = QDate();
    }
    m_ette = std::move(ette);
}

// When the answer is false, out is untouched and the sums have to be read by the statement. The
// currency is compared as text, so it has to be given just as it was to LoeEtte.
bool TPvAmordiArvutus::EtteloetudSummad(int componentId, const QDate& stepEnd, const QDate& amortKuni,
                                        const QString& currency, TKomponendiSummad& out) const {
    if (!m_ette || m_ette->currency != currency)
        return false;
    const auto group = m_ette->sums.find({stepEnd, amortKuni});
    if (group == m_ette->sums.end())
        return false;
    const auto it = group->second.constFind(componentId);
    // Not in the result: the component has no sums row, all figures 0.
    out = it == group->second.constEnd() ? TKomponendiSummad{} : *it;
    return true;
}

// The snapshot answers only if the whole range asked for lies inside the one read ahead; a range
// that sticks out by a day goes to the database. Inside it, an asset that is not listed simply has
// no changes.
std::vector<QDate> TPvAmordiArvutus::AvaKomponendiMuutused(int assetId, int componentId, const QDate& from,
                                                           const QDate& to) {
    if (m_ette && m_ette->changesFrom.isValid() && from >= m_ette->changesFrom && to <= m_ette->changesTo) {
        std::vector<QDate> out;
        const auto it = m_ette->changes.constFind(assetId);
        if (it != m_ette->changes.constEnd())
            for (const auto& [d, component] : *it)
                if (d >= from && d <= to && (component == 0 || component == componentId))
                    out.push_back(d);
        // Several acts on one day, or an act with a principle and several rows, repeat a date.
        // Sorting and removing repeats gives the same answer as the distinct and order by of the
        // statement below, so a period is cut once per date.
        std::sort(out.begin(), out.end());
        out.erase(std::unique(out.begin(), out.end()), out.end());
        return out;
    }
    zq::db::Query& q =
        query(m_quMuutused,
              QStringLiteral(
                  "select distinct H.DOK_KUUP from PV_AKT_HEAD H where H.PV_ID = :PV_ID and H.DELETED is "
                  "null and H.PV_AKTI_LIIK in (1, 2) and H.DOK_KUUP between :ALGUS and :LOPP and "
                  "(H.AP_KOOD is not null or exists (select 1 from PV_AKT_READ R where R.PV_AKT_HEAD_ID = "
                  "H.PV_AKT_HEAD_ID and R.PV_KOMP_ID = :PV_KOMP_ID and R.DELETED is null)) order by "
                  "H.DOK_KUUP"));
    q.close();
    q.setParam(QStringLiteral("PV_ID"), assetId);
    q.setParam(QStringLiteral("PV_KOMP_ID"), componentId);
    q.setParam(QStringLiteral("ALGUS"), from);
    q.setParam(QStringLiteral("LOPP"), to);
    q.open();
    std::vector<QDate> out;
    while (q.next())
        out.push_back(q.value(0).toDate());
    q.close();
    return out;
}

// Marks the component's rows deleted in depreciation acts dated fromDate or later. The heads stay,
// possibly with no live row; KustutaTyhjadAmordiAktid is what removes those.
void TPvAmordiArvutus::KustutaAmordiRead(int componentId, const QDate& fromDate, bool commit) {
    zq::db::Query& q =
        query(m_quKustutaRead,
              QStringLiteral(
                  "update PV_AKT_READ set DELETED = 'NOW' where PV_KOMP_ID = :PV_KOMP_ID and DELETED is "
                  "null and PV_AKT_HEAD_ID in (select PV_AKT_HEAD_ID from PV_AKT_HEAD where PV_AKTI_LIIK = 4 "
                  "and DOK_KUUP >= :DOK_KUUP)"));
    tr().ensureStarted();
    q.setParam(QStringLiteral("PV_KOMP_ID"), componentId);
    q.setParam(QStringLiteral("DOK_KUUP"), fromDate);
    q.execute();
    // Nothing marked: nothing to commit.
    if (commit && q.rowsAffected() > 0)
        tr().commitRetaining();
}

// The next run goes on from the day after this date. VIIMATI_MUUDETUD_TEMP is cleared in the same
// update, so the date and the change it has taken in cannot get out of step.
void TPvAmordiArvutus::SetArvutatudKuni(int componentId, const QDate& date, bool commit) {
    zq::db::Query& q = query(
        m_quArvutatud, QStringLiteral("update POHIVARA_KOMPONENT set ARVUTATUD_KUNI = :ARVUTATUD_KUNI, "
                                      "ARVUTAM_AEG = 'NOW', VIIMATI_MUUDETUD_TEMP=NULL where PV_KOMP_ID = "
                                      ":PV_KOMP_ID"));
    tr().ensureStarted();
    q.setParam(QStringLiteral("ARVUTATUD_KUNI"), date);
    q.setParam(QStringLiteral("PV_KOMP_ID"), componentId);
    q.execute();
    if (commit)
        tr().commitRetaining();
}

// Gives the asset's depreciation act of the date, ready for editing but not saved; the caller adds
// the rows and saves. The type comes from the asset, else its group, else its principle. If none
// has one, the user sees an error and the result is null, so it has to be checked.
std::unique_ptr<TdmPvAkt> TPvAmordiArvutus::LeiaAmordiAkt(int assetId, int componentId, const QDate& date) {
    // The statement of TdmPohiVarad::GetAmordiTehLiik, prepared once per run.
    zq::db::Query& t = query(
        m_quTehLiik,
        QStringLiteral("select coalesce(POHIVARA.AMORT_TEH_LIIK, POHIVARA_GRUPP.AMORT_TEH_LIIK, "
                       "AMORDI_POHIMOTE.AMORT_TEH_LIIK) from POHIVARA left join POHIVARA_GRUPP on "
                       "POHIVARA_GRUPP.PV_GR_KOOD=POHIVARA.PV_GR_KOOD LEFT JOIN PV_SUMMAD(POHIVARA.PV_ID, "
                       ":KUUP, NULL, 0, NULL) PVS ON 1=1 LEFT JOIN AMORDI_POHIMOTE ON "
                       "AMORDI_POHIMOTE.AP_KOOD=COALESCE(PVS.AP_KOOD, PVS.AP_KOOD_GR) where POHIVARA.PV_ID = "
                       ":PV_ID"));
    tr().ensureStarted();
    t.close();
    t.setParam(QStringLiteral("KUUP"), date.isValid() ? QVariant(date) : QVariant());
    t.setParam(QStringLiteral("PV_ID"), assetId);
    t.open();
    const QString type = t.next() ? t.value(0).toString().trimmed() : QString();
    t.close();
    if (type.isEmpty()) {
        showError(_("Ei leia amortisatsiooni tehinguliiki"));
        return nullptr;
    }
    zq::db::Query& q =
        query(m_quLeiaAkt,
              QStringLiteral(
                  "select PV_AKT_HEAD.PV_AKT_HEAD_ID, count(PV_AKT_READ_ID) as PV_KOMP_RIDU from "
                  "PV_AKT_HEAD LEFT OUTER JOIN PV_AKT_READ ON "
                  "PV_AKT_READ.PV_AKT_HEAD_ID=PV_AKT_HEAD.PV_AKT_HEAD_ID and PV_AKT_READ.PV_KOMP_ID = "
                  ":PV_KOMP_ID where PV_AKT_HEAD.PV_ID = :PV_ID and PV_AKT_HEAD.DOK_KUUP = :DOK_KUUP and "
                  "PV_AKT_HEAD.DELETED IS NULL and PV_AKT_HEAD.PV_AKTI_LIIK = :PV_AKTI_LIIK group by "
                  "PV_AKT_HEAD.PV_AKT_HEAD_ID"));
    tr().ensureStarted();
    q.close();
    q.setParam(QStringLiteral("PV_KOMP_ID"), componentId);
    q.setParam(QStringLiteral("PV_ID"), assetId);
    q.setParam(QStringLiteral("DOK_KUUP"), date);
    q.setParam(QStringLiteral("PV_AKTI_LIIK"), int(PvAktiLiik::Amort));
    q.open();
    const int found = q.next() ? q.value(0).toInt() : 0;
    q.close();
    // The asset code of a type is looked up on first need and kept for the life of this object,
    // because many acts share a few types.
    auto pvkKood = [this, &type] {
        auto it = m_pvkKoodid.find(type);
        if (it == m_pvkKoodid.end())
            it = m_pvkKoodid.insert(type, m_pv.GetTehLiikPvkKood(type));
        return *it;
    };
    auto akt = std::make_unique<TdmPvAkt>(m_pv);
    akt->SetKanne(m_kanne);
    // The component loop drops the act once it is saved.
    akt->SetReloadAfterSave(false);
    if (found > 0) {
        akt->Open(found);
        TPvAktHead& h = akt->head();
        // An act already there is brought to the current type, but an explanation it has is kept;
        // only a blank one is filled. Both branches leave the act in edit state.
        if (h.tehLiikKood.trimmed() != type || h.selgitus.trimmed().isEmpty()) {
            akt->Edit();
            if (h.tehLiikKood.trimmed() != type) {
                h.tehLiikKood = type;
                h.pvkKood = pvkKood();
            }
            if (h.selgitus.trimmed().isEmpty())
                h.selgitus = _("Arvutatud amort");
        } else {
            akt->Edit();
        }
    } else {
        akt->New(PvAktiLiik::Amort, assetId);
        TPvAktHead& h = akt->head();
        h.dokKuup = date;
        h.tehLiikKood = type;
        h.pvkKood = pvkKood();
        h.selgitus = _("Arvutatud amort");
        h.pvalKood = zq::maindata::TCurrency::GetBaasValuuta(date);
    }
    return akt;
}

// An act counts as empty when no live row has an amount other than 0, so rows with only zeros or
// nulls do not save it. Calling it inside a run is fine, as the hold nests.
void TPvAmordiArvutus::KustutaTyhjadAmordiAktid(bool commit, QString* messages) {
    const RunHold hold(*this);
    tr().ensureStarted();
    // The acts are gathered first and the query is gone before the loop starts, so no cursor is
    // open on PV_AKT_HEAD while its rows are deleted.
    std::vector<std::pair<int, int>> acts;
    {
        zq::db::Query q(
            tr(),
            QStringLiteral("select PV_AKT_HEAD_ID, KANDE_HEAD_ID from PV_AKT_HEAD where PV_AKTI_LIIK=4 and "
                           "0=(select count(*) from PV_AKT_READ where PV_AKT_READ.PV_AKT_HEAD_ID = "
                           "PV_AKT_HEAD.PV_AKT_HEAD_ID and PV_AKT_READ.DELETED IS NULL and "
                           "(PV_AKT_READ.AMORT<>0 or PV_AKT_READ.AMORT_RESURSIS<>0 or "
                           "PV_AKT_READ.AMORT_RESURSIS_TEG<>0))"));
        q.open();
        while (q.next())
            acts.emplace_back(q.value(0).toInt(), q.value(1).toInt());
    }
    // The versions of an entry share KANDE_NR, and the act may point at an older one. The newest
    // with STATE 0 is the one to delete; if there is none, the act goes without touching the
    // journal.
    zq::db::Query valid(tr(),
                        QStringLiteral("select first 1 V.HEAD_ID from KANDE_HEAD H join KANDE_HEAD V on "
                                       "V.KANDE_NR = H.KANDE_NR and V.STATE = 0 where H.HEAD_ID = "
                                       ":HEAD_ID order by V.HEAD_ID desc"));
    zq::db::Query del(tr(), QStringLiteral("SELECT DELETE_RESULT FROM KUSTUTA_KANNE(:HEAD_ID)"));
    zq::db::Query delAkt(tr(),
                         QStringLiteral("delete from PV_AKT_HEAD where PV_AKT_HEAD_ID = :PV_AKT_HEAD_ID"));
    for (const auto& [aktId, kandeId] : acts) {
        if (kandeId > 0) {
            valid.close();
            valid.setParam(QStringLiteral("HEAD_ID"), kandeId);
            valid.open();
            const int headId = valid.next() ? valid.value(0).toInt() : 0;
            valid.close();
            if (headId > 0) {
                // The procedure's body runs as its row is fetched.
                del.close();
                del.setParam(QStringLiteral("HEAD_ID"), headId);
                del.open();
                // No row counts as a refusal, like any result other than 0, so the act is kept
                // when the procedure gives no answer.
                const int result = del.next() ? del.value(0).toInt() : -5;
                del.close();
                // The act stays with the entry it is the ground of.
                if (result != 0) {
                    if (messages)
                        *messages += QStringLiteral("\r\n") + _("Amortisatsiooniakti %1 kannet ei saanud "
                                                                "kustutada (%2)")
                                                                  .arg(aktId)
                                                                  .arg(result);
                    continue;
                }
            }
        }
        // Reached only when the entry is deleted or there was none, so no valid entry loses its
        // act. The head is really deleted here, not just marked like the rows.
        delAkt.setParam(QStringLiteral("PV_AKT_HEAD_ID"), aktId);
        delAkt.execute();
    }
    // Without commit the deletions stay open in the shared transaction, and the caller decides
    // whether they last.
    if (commit)
        tr().commitRetaining();
}

} // namespace zq::assets
