// Generating the work schedules of a period for the persons of a filter,
// from the schedule descriptions assigned to them.

#include "core/db/query.h"
#include "core/db/retaining_scope.h"
#include "core/db/transaction.h"
#include "core/util/translation.h"
#include "core/util/user_dialogs.h"
#include "payroll/calc/palgaisikufilter.h"
#include "payroll/calc/tooaja_jaotus.h"
#include "payroll/calc/toopalkfirma.h"

#include <vector>

namespace zq::payroll {

using zq::util::_;

namespace {

// Replaces the shifts of a period with new ones derived from the schedule descriptions assigned to
// the persons a filter selects. The two entry points above the main routine only build the filter
// condition and settle the transaction; the main routine reads all assignments into memory, asks
// the user, and then deletes and writes person by person. One record stands for one assignment, so
// a person with two assignments comes twice and a person with none comes once with kirjeldus 0.
// False means that the user declined, which can happen only before the first write.
struct TGenRida {
    int iKId = 0;
    QString nimi;
    int kirjeldus = 0; // 0: no assignment
    QDateTime alates;
    QDateTime kuni;
    QDate tooAlgus;
    QDate tooLopp;
    int seosLiik = 0;
};

// Binds the values that belong to the filter's SQL text. The statement already uses GEN_ALGUS and
// GEN_LOPP for the period, so a filter must not bring parameters of those names.
void seoParams(zq::db::Query& q, const QVariantMap& params) {
    for (auto it = params.cbegin(); it != params.cend(); ++it)
        q.setParam(it.key(), it.value());
}

} // namespace

// The filter is requested with a leading " AND " because its text is appended straight after the
// WHERE conditions of the reading query. Committing is left to the caller.
bool TdmTooPalkFirma::GenereeriTooGraafikud(const TPalgaPerArvutParams& params, zq::db::Transaction& tr) {
    return GenereeriTooGraafikudTingimusega(
        params.PerAlgus, params.PerLopp,
        isikufilter::TPalgaIsikuFilter::GetIsikuFilterSQL(params, QStringLiteral("ISIKUTE_POHI"),
                                                          QStringLiteral(" AND ")),
        tr);
}

// Runs the generation in a scope of its own and commits it when it succeeds. A refusal leaves
// through keepPending instead of commit; no shift has been deleted or inserted by then.
bool TdmTooPalkFirma::genereeriJaKinnitaTooGraafikud(const TPalgaPerArvutParams& params) {
    zq::db::RetainingScope genereerimine(GetTransaction());
    if (!GenereeriTooGraafikud(params, genereerimine.transaction())) {
        genereerimine.keepPending();
        return false;
    }
    genereerimine.commit();
    return true;
}

bool TdmTooPalkFirma::GenereeriTooGraafikudTingimusega(const QDate& algus, const QDate& lopp,
                                                       const TSqlTingimus& filter, zq::db::Transaction& tr) {
    std::vector<TGenRida> read;
    {
        // The test of the assignment's validity stands in the ON part, not in WHERE, so that a
        // person whose assignments all miss the period still gives a row, with nulls in the G
        // columns. For March, an assignment that ended on 28 February yields such a row. The order
        // by person is needed by the deletion below.
        zq::db::Query q(
            tr, QStringLiteral(
                    "SELECT ISIKUTE_POHI.I_K_ID, ISIKU_KAARDID.ISIK_KOGUNIMI, ISIKUTE_POHI.I_K_VERSIOON, "
                    "G.TG_KIRJELDUS_ID, G.KEHTIV_ALATES, G.KEHTIV_KUNI, ISIKU_KAARDID.TOOSUHE_ALATES, "
                    "ISIKU_KAARDID.TOOSUHTE_LOPP, ISIKU_KAARDID.ISIKU_SEOS_LIIK FROM ISIKUTE_POHI "
                    "JOIN ISIKU_KAARDID ON ISIKU_KAARDID.I_K_ID = ISIKUTE_POHI.I_K_ID AND "
                    "ISIKU_KAARDID.VERSIOON = ISIKUTE_POHI.I_K_VERSIOON") +
                    QStringLiteral(" LEFT JOIN ISIKU_TOOGRAAFIKUD G ON G.I_K_ID = ISIKUTE_POHI.I_K_ID AND "
                                   "CAST(G.KEHTIV_ALATES AS DATE) <= :GEN_LOPP AND (G.KEHTIV_KUNI IS NULL OR "
                                   "CAST(G.KEHTIV_KUNI AS DATE) >= :GEN_ALGUS) "
                                   "WHERE ISIKU_KAARDID.TOOSUHE_ALATES <= :GEN_LOPP AND "
                                   "(ISIKU_KAARDID.TOOSUHTE_LOPP IS NULL OR "
                                   "ISIKU_KAARDID.TOOSUHTE_LOPP >= :GEN_ALGUS)") +
                    filter.sql + QStringLiteral(" ORDER BY ISIKUTE_POHI.I_K_ID, G.KEHTIV_ALATES"));
        q.setParam(QStringLiteral("GEN_ALGUS"), algus);
        q.setParam(QStringLiteral("GEN_LOPP"), lopp);
        seoParams(q, filter.params);
        q.open();
        while (q.next()) {
            TGenRida r;
            r.iKId = q.value(0).toInt();
            r.nimi = q.value(1).toString().trimmed();
            r.kirjeldus = q.isNull(3) ? 0 : q.value(3).toInt();
            r.alates = q.isNull(4) ? QDateTime() : q.value(4).toDateTime();
            r.kuni = q.isNull(5) ? QDateTime() : q.value(5).toDateTime();
            r.tooAlgus = q.isNull(6) ? QDate() : q.value(6).toDate();
            r.tooLopp = q.isNull(7) ? QDate() : q.value(7).toDate();
            r.seosLiik = q.isNull(8) ? 0 : q.value(8).toInt();
            read.push_back(r);
        }
    }

    // Nothing is written before both questions are answered.
    QString maaramata;
    int loetud = 0;
    bool olemas = false;
    for (const TGenRida& r : read) {
        if (r.kirjeldus == 0) {
            // Persons without a description are named in the question only when seosLiik is 0; the
            // others are passed over silently. In both cases the writing loop skips them.
            if (r.seosLiik == 0) {
                // Four persons go on a line: the break comes before the fifth, the ninth and so
                // on, when loetud is 4, 8, ...
                maaramata += (loetud > 0 && loetud % 4 == 0 ? QStringLiteral("\n") : QStringLiteral("  ")) +
                             QString::number(r.iKId) + QStringLiteral(": ") + r.nimi;
                ++loetud;
            }
        } else if (!olemas) {
            // One person with existing shifts is enough for the warning, so no more counts are
            // queried after the first hit.
            olemas = OnTooGraafikuid(r.iKId, tr, algus, lopp);
        }
    }
    zq::util::UserDialogs& dialogs = zq::util::getUserDialogs();
    if (!maaramata.isEmpty() &&
        !dialogs.askOkCancel(_("Isikutel töögraafiku liigid määramata:") + QStringLiteral("\n") + maaramata +
                                 QStringLiteral("\n\n") + _("Jätame need isikud vahele?"),
                             _("Hoiatus"), zq::util::DialogAnswer::Ok, zq::util::MessageKind::Warning))
        return false;
    if (olemas &&
        !dialogs.askOkCancel(_("Vastavate isikute olemasolevad töögraafikud kustutatakse!") +
                                 QStringLiteral(" ") + _("Jätkame?"),
                             _("Hoiatus"), zq::util::DialogAnswer::Ok, zq::util::MessageKind::Warning))
        return false;

    int eelmine = 0;
    for (const TGenRida& r : read) {
        if (r.kirjeldus == 0)
            continue;
        // The old shifts are deleted once per person, at the first assignment. Deleting again at
        // the second would remove the shifts just written from the first. This works because the
        // rows of a person are adjacent. The whole period is cleared, even where the new range
        // turns out shorter.
        if (r.iKId != eelmine) {
            KustutaTooGraafikud(r.iKId, tr, algus, lopp);
            eelmine = r.iKId;
        }
        // The start is the latest of the assignment's start, the period's start and the start of
        // employment. With a period from 1 March, an assignment from 15 January and employment
        // from 10 March, it is 10 March 00:00.
        QDateTime genAlgus = r.alates.date() < algus ? QDateTime(algus, QTime(0, 0)) : r.alates;
        if (r.tooAlgus.isValid() && r.tooAlgus > genAlgus.date())
            genAlgus = QDateTime(r.tooAlgus, QTime(0, 0));
        // Only the day of the end counts in the walk over the calendar.
        QDateTime genLopp =
            r.kuni.isValid() && r.kuni.date() <= lopp ? r.kuni : QDateTime(lopp, QTime(23, 59, 59));
        if (r.tooLopp.isValid() && r.tooLopp < genLopp.date())
            genLopp = QDateTime(r.tooLopp, QTime(23, 59, 59));
        // The limits can cross, for example when employment begins after the assignment has ended;
        // then there is nothing to lay out.
        if (genLopp.date() < genAlgus.date())
            continue;
        // The unclipped r.alates goes along as the anchor, so that a cycle begun before the period
        // keeps its rhythm instead of restarting on the period's first day.
        GenereeriKirjeldusest(r.iKId, r.kirjeldus, genAlgus, genLopp, r.alates, tr,
                              TGenereerimiseViis::Kirjuta);
    }
    return true;
}

} // namespace zq::payroll
