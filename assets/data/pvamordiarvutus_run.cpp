// The component loop and the run over the chosen components.

#include "assets/data/dmpohivarad.h"
#include "assets/data/dmpvamordicalc.h"
#include "assets/data/pvaktkanne.h"
#include "assets/data/pvamordi_kuupaevad.h"
#include "assets/data/pvamordiarvutus.h"
#include "core/db/query.h"
#include "core/db/transaction.h"
#include "core/db/transaction_scope.h"
#include "core/maindata/maindata.h"
#include "core/util/error.h"
#include "core/util/exception_report.h"
#include "core/util/translation.h"
#include "core/util/user_dialogs.h"

#include <utility>

namespace zq::assets {

using amordi::monthEnd;
using amordi::monthStart;
using amordi::shortDate;
using zq::util::_;

namespace {

// The messages of one call go to the caller's list while it runs.
class MessagesScope {
public:
    MessagesScope(QString*& slot, QString* list)
        : m_slot(slot)
        , m_saved(slot) {
        slot = list;
    }
    ~MessagesScope() { m_slot = m_saved; }

private:
    QString*& m_slot;
    QString* m_saved;
};

// The dates of the loop: the step inside its period, the period's split
// dates (acquisition and revaluation acts) and the fiscal-year end in it.
struct Steps {
    QDate stepStart, stepEnd, periodStart, periodEnd, fiscalEnd;
    std::vector<QDate> splits;

    // The step ends the day before the next split date after its start, or
    // at the fiscal-year end inside it.
    void cut() {
        for (const QDate& d : splits)
            if (d > stepStart && d.addDays(-1) < stepEnd) {
                stepEnd = d.addDays(-1);
                break;
            }
        if (fiscalEnd.isValid() && fiscalEnd >= stepStart && fiscalEnd < stepEnd)
            stepEnd = fiscalEnd;
    }
};

} // namespace

int TPvAmordiArvutus::ArvutaKomponendiAmort(int assetId, int componentId, TAmordiTulemus* out,
                                            const QString& currency, bool write, QString* messages,
                                            const QDate& offBooksDate, const QDate& componentStart,
                                            const QDate& computeUntil, const QDate& computeFrom) {
    if (!computeFrom.isValid() || !computeUntil.isValid() || computeUntil < computeFrom)
        return 0;
    MessagesScope scope(m_messages, messages);
    const bool byDay = AmordiPeriood() == int(TAmordiPeriood::Paev);
    const bool needRes = m_mixedOrNone || m_allResourceBased;
    Steps s;
    // The split dates of the whole range, read once: each step takes the
    // first one inside it.
    s.splits = AvaKomponendiMuutused(assetId, componentId, computeFrom.addDays(1), computeUntil);
    std::vector<TResursiKulu> res;
    auto openMonth = [&] {
        s.periodStart = monthStart(s.stepStart);
        s.periodEnd = monthEnd(s.stepStart);
        s.stepEnd = std::min(s.periodEnd, computeUntil);
        s.fiscalEnd = m_fiscalInsideMonth ? LeiaMajAastaLopp(s.stepStart, s.stepEnd) : QDate();
        s.cut();
        if (needRes)
            res = AvaResursiKulu(assetId, s.periodStart, s.periodEnd);
    };
    tr().ensureStarted();
    s.stepStart = computeFrom;
    if (byDay)
        s.periodStart = s.periodEnd = s.stepEnd = computeFrom;
    else
        openMonth();

    TdmPvAmordiCalc calc(*this, write ? QDate() : computeFrom.addDays(-1), currency, write, componentId,
                         assetId);
    calc.SetMuutused(&s.splits);
    if (write)
        KustutaAmordiRead(componentId, computeFrom, true);
    QDate lastComputed;
    while (s.stepEnd <= computeUntil) {
        // The next period's sums are read in another transaction: the acts
        // this component saved before are committed first.
        if (write && m_kanne && lastComputed.isValid())
            m_kanne->CommitGroup();
        if (!calc.PeriodOpen() && !calc.AlustaPeriood(s.stepEnd, s.stepStart))
            break;
        const bool resourceBased = calc.GetResKuluSisest();
        if (resourceBased && byDay)
            res = AvaResursiKulu(assetId, s.stepEnd, s.stepEnd);
        if (resourceBased && res.empty())
            addWarning(_("Ressursiühikud sisestamata ") + shortDate(s.periodStart) + u'-' +
                       shortDate(s.periodEnd));
        size_t resIx = 0;
        do {
            const TResursiKulu use = resourceBased && resIx < res.size() ? res[resIx] : TResursiKulu{};
            double amount = 0, unitsActual = 0, unitsLimited = 0;
            try {
                amount += calc.ArvutaAmort(componentId, resourceBased, unitsActual, unitsLimited, use.kogus,
                                           offBooksDate, componentStart, s.periodEnd, s.periodStart,
                                           s.stepEnd, s.stepStart);
            } catch (...) {
                // The step keeps what it had; the row is still written.
                zq::util::reportCurrentException();
            }
            calc.KirjutaRida(componentId, use.projektId, use.lepingId, unitsActual, unitsLimited, amount);
            ++resIx;
        } while (resourceBased && resIx < res.size());
        calc.LopetaPeriood();
        lastComputed = s.stepEnd;

        s.stepStart = s.stepEnd.addDays(1);
        if (byDay || s.stepStart > computeUntil) {
            s.periodStart = s.periodEnd = s.stepEnd = s.stepStart;
            continue;
        }
        if (s.stepStart > s.periodEnd) {
            openMonth();
        } else {
            s.stepEnd = std::min(s.periodEnd, computeUntil);
            s.cut();
        }
    }
    if (write && lastComputed.isValid())
        SetArvutatudKuni(componentId, lastComputed, m_commitEachComponent);
    if (out) {
        out->lastPositiveDate = calc.LastPositiveDate();
        out->residualAfter = calc.ResidualAfter();
        out->accumBefore = calc.AccumBefore();
        out->moneyTotal = calc.MoneyTotal();
    }
    return 1;
}

std::vector<TKomponentArvutusse> TPvAmordiArvutus::readComponents(TAmordiValik kind, const QString& key,
                                                                  const QDate& endDate) {
    // The readings' sub-select needs the resource-use table.
    const bool hasReadings =
        zq::db::selectValue(tr(),
                            QStringLiteral("select count(*) from RDB$RELATIONS where RDB$RELATION_NAME = "
                                           "'PV_RESURSI_KASUTUS'"))
            .toInt() > 0;
    QString sql = QStringLiteral(
        "select PV_KOMP_ID, POHIVARA_KOMPONENT.PV_ID, PVK_NIMI, PV_NIMI, PVKS.SOETUSM_KUUP, PVKS.ARVEL_KUNI, "
        "POHIVARA_KOMPONENT.ARVUTATUD_KUNI, POHIVARA_KOMPONENT.AMORT_ALATES, (SELECT MIN(DOK_KUUP) FROM "
        "PV_AKT_HEAD JOIN PV_AKT_READ ON PV_AKT_HEAD.PV_AKT_HEAD_ID=PV_AKT_READ.PV_AKT_HEAD_ID WHERE "
        "PV_AKT_READ.PV_KOMP_ID = POHIVARA_KOMPONENT.PV_KOMP_ID AND DOK_KUUP <= "
        "COALESCE(POHIVARA_KOMPONENT.ARVUTATUD_KUNI, PVKS.SOETUSM_KUUP) and COALESCE(PV_AKT_HEAD.DELETED, "
        "PV_AKT_HEAD.LAST_MOD, PV_AKT_HEAD.MADE)>POHIVARA_KOMPONENT.ARVUTAM_AEG) AS VIIMATI_MUUDETUD_MIN, %1 "
        "AS "
        "VIIMATI_MUUDETUD_PVRK_MIN, VIIMATI_MUUDETUD_TEMP, POHIVARA.VALINE_VARA from POHIVARA_KOMPONENT LEFT "
        "JOIN PV_KOMP_SUMMAD(PV_KOMP_ID, :ARVUTA_KUNI, 0, NULL) PVKS ON 1=1 LEFT JOIN POHIVARA ON "
        "POHIVARA.PV_ID = POHIVARA_KOMPONENT.PV_ID where PVKS.SOETUSM_KUUP <= :ARVUTA_KUNI%2 order by "
        "POHIVARA_KOMPONENT.PV_ID, POHIVARA_KOMPONENT.PV_KOMP_ID");
    const QString readings =
        hasReadings ? QStringLiteral("(SELECT MIN(PV_RK_KUUP) FROM PV_RESURSI_KASUTUS WHERE "
                                     "PV_RESURSI_KASUTUS.PV_ID=POHIVARA_KOMPONENT.PV_ID AND PV_RK_KUUP <= "
                                     "COALESCE(POHIVARA_KOMPONENT.ARVUTATUD_KUNI, PVKS.SOETUSM_KUUP) AND "
                                     "COALESCE(PV_RESURSI_KASUTUS.DELETED, "
                                     "PV_RESURSI_KASUTUS.MADE)>POHIVARA_KOMPONENT.ARVUTAM_AEG)")
                    : QStringLiteral("CAST(NULL AS DATE)");
    QString where;
    QVariant keyValue;
    if (int(kind) > 0 && !key.trimmed().isEmpty()) {
        // The key is a parameter: no typed text reaches the statement.
        switch (kind) {
        case TAmordiValik::Pohivara:
            where = QStringLiteral(" and POHIVARA.PV_ID = :VOTI");
            keyValue = key.trimmed().toInt();
            break;
        case TAmordiValik::PvGrupp:
            where = QStringLiteral(" and POHIVARA.PV_GR_KOOD = :VOTI");
            keyValue = key.trimmed();
            break;
        case TAmordiValik::Komponent:
            where = QStringLiteral(" and POHIVARA_KOMPONENT.PV_KOMP_ID = :VOTI");
            keyValue = key.trimmed().toInt();
            break;
        default:
            break;
        }
    }
    zq::db::Query q(tr(), sql.arg(readings, where));
    q.setParam(QStringLiteral("ARVUTA_KUNI"), endDate);
    if (!where.isEmpty())
        q.setParam(QStringLiteral("VOTI"), keyValue);
    q.open();
    std::vector<TKomponentArvutusse> rows;
    while (q.next()) {
        TKomponentArvutusse r;
        r.pvKompId = q.value(0).toInt();
        r.pvId = q.value(1).toInt();
        r.pvkNimi = q.value(2).toString();
        r.pvNimi = q.value(3).toString();
        r.soetusmKuup = q.value(4).toDate();
        r.arvelKuni = q.value(5).toDate();
        r.arvutatudKuni = q.value(6).toDate();
        r.amortAlates = q.value(7).toDate();
        r.viimatiMuudetudMin = q.value(8).toDate();
        r.viimatiMuudetudPvrkMin = q.value(9).toDate();
        r.viimatiMuudetudTemp = q.value(10).toDate();
        r.valineVara = q.value(11).toInt() == 1;
        rows.push_back(std::move(r));
    }
    return rows;
}

bool TPvAmordiArvutus::ArvutaAmortisatsioon(bool recalcAll, TAmordiValik kind, bool fromAct,
                                            QString& messages, const QString& key, const QDate& endDate) {
    // One depreciation run of the company at a time: two would both find a
    // component not computed and each write its acts.
    const RunHold hold(*this);
    zq::util::TMyHourGlass hourGlass;
    tr().ensureStarted();
    // The look-ups of the acts read in one transaction for the whole run
    // rather than one each.
    zq::db::TransactionScope lookups(m_pv.trPohiVarad());
    const std::vector<TKomponentArvutusse> rows = readComponents(kind, key, endDate);
    zq::util::UserDialogs& dialogs = zq::util::getUserDialogs();
    dialogs.ProgressStart(_("Arvutan amortisatsiooni"), int(rows.size()));
    bool computed = false, prepared = false;
    // The computed-until dates are committed a hundred components at a time
    // (a run cut off computes the rest again from their acts).
    m_commitEachComponent = false;
    int sinceCommit = 0;
    struct Restore {
        bool& flag;
        ~Restore() { flag = true; }
    } restore{m_commitEachComponent};
    // The acts are committed in the same groups, each act whole or not at
    // all by its savepoint; their group is committed before the dates that
    // say they are computed. A run cut off keeps the acts saved so far.
    struct ActGroup {
        TPvAktKanne* bridge;
        explicit ActGroup(TPvAktKanne* k)
            : bridge(k) {
            if (bridge)
                bridge->BeginGroup();
        }
        void commit() {
            if (bridge)
                bridge->CommitGroup();
        }
        // The run's end: an entry that cannot be committed stops the run.
        void end() {
            TPvAktKanne* b = std::exchange(bridge, nullptr);
            if (b)
                b->EndGroup();
        }
        // A run that is stopped already is told by its own error; ending
        // the group then fails at most beside it, in the log.
        ~ActGroup() {
            if (!bridge)
                return;
            try {
                bridge->EndGroup();
            } catch (const std::exception& e) {
                qWarning("The depreciation acts' group was not ended: %s", e.what());
            } catch (...) {
                qWarning("The depreciation acts' group was not ended");
            }
        }
    } actGroup(m_kanne);
    int assetId = -1;
    QString assetName, assetMessages;
    auto flush = [&] {
        if (!assetMessages.isEmpty())
            messages += QStringLiteral("\r\n%1: %2:").arg(assetId).arg(assetName) + assetMessages;
        assetMessages.clear();
    };
    try {
        for (const TKomponentArvutusse& row : rows) {
            if (row.pvId != assetId) {
                flush();
                assetId = row.pvId;
                assetName = row.pvNimi;
            } else {
                // The asset's act of a date may hold this component's row:
                // the next component finds and changes it committed.
                actGroup.commit();
            }
            dialogs.progressStep(1);
            TArvutusVahemik range;
            if (!GetArvutusVahemik(row, recalcAll, fromAct, endDate, range))
                continue;
            if (!prepared) {
                ValmistaArvutus();
                prepared = true;
            }
            try {
                m_pv.mainData().periodLocks().CheckPeriodOpen(zq::maindata::ModuleId::FixedAssets,
                                                              range.computeFrom);
                // The acts are posted as they are written: a period the books
                // closed is refused before any act of it is marked deleted.
                if (m_kanne)
                    m_pv.mainData().periodLocks().CheckFinPeriodOpen(range.computeFrom, QDate());
                if (ArvutaKomponendiAmort(row.pvId, row.pvKompId, nullptr, QString(), true, &assetMessages,
                                          range.offBooksDate, range.componentStart, range.computeUntil,
                                          range.computeFrom) != 0)
                    computed = true;
                if (++sinceCommit >= 100) {
                    actGroup.commit();
                    tr().commitRetaining();
                    sinceCommit = 0;
                }
            } catch (const zq::util::EZQError& e) {
                const QString line =
                    QStringLiteral("\r\n%1: %2: ").arg(row.pvId).arg(row.pvNimi) + _("Viga: ") + e.message();
                if (!messages.contains(line))
                    messages += line;
            }
        }
        flush();
        actGroup.end();
        if (tr().isActive())
            tr().commitRetaining();
        lookups.commit();
    } catch (...) {
        dialogs.ProgressFinish();
        // What the run wrote and did not commit is given up, so that no
        // later commit stores half of a failed run: the acts committed so
        // far stay, and a run repeated finds them by their dates and
        // computes them again in place.
        try {
            if (tr().isActive())
                tr().rollbackRetaining();
        } catch (const std::exception& e) {
            qWarning("The failed depreciation run's changes were not undone: %s", e.what());
        }
        throw;
    }
    dialogs.ProgressFinish();
    return computed;
}

} // namespace zq::assets
