// Work schedules: schedule descriptions laid over the calendar, either
// writing each person's shifts and pauses for a period or counting the time
// they plan inside a window (the norm of days without shifts of their own).

#include "core/db/decimal.h"
#include "core/db/query.h"
#include "core/db/transaction.h"
#include "core/util/error.h"
#include "core/util/translation.h"
#include "core/util/user_dialogs.h"
#include "ledger/maindata/zqmaindata.h"
#include "payroll/calc/tooaja_jaotus.h"
#include "payroll/calc/toopalkfirma.h"

#include <algorithm>
#include <map>
#include <vector>

namespace zq::payroll {

using zq::util::_;

namespace {

// One day of a description while it is laid over the calendar.
struct GraafPaevBuf {
    // Position in the cycle, counted from 1: day 1 falls on the first day of the cycle.
    int paev = 0;
    // False when the row lacks a start or an end time. Such a day gives no shift but still counts
    // towards the length of the cycle.
    bool tooPaev = false;
    double algus = 0; // time of day
    // A value not above algus means that the shift ends on the following day.
    double lopp = 0;
    int reaId = 0;
};

// Times of day as fractions of a day, without a date; which calendar day they fall on is decided
// for each shift.
struct TPaus {
    double algus = 0;
    double lopp = 0;
};

// Both ends are Julian day numbers and belong to the suspension.
struct TPeatumine {
    qint64 algus = 0;
    qint64 lopp = 0; // 0: open-ended
    int id = 0;
};

// A null time reads as 0.0, that is midnight, so callers that must tell a missing time from
// midnight have to test for null themselves.
double ajaOsa(zq::db::Query& q, int i) {
    return q.isNull(i) ? 0.0 : paevaOsaks(q.value(i).toTime());
}

// The statement (its head before FROM) over the person's shifts that begin
// from algus's day up to lopp's, or without end when lopp is not given, run.
zq::db::Query graafikudVahemikus(zq::db::Transaction& tr, const QString& pea, int iKId, const QDate& algus,
                                 const QDate& lopp) {
    // The range goes by the start of a shift alone: a night shift that begins on lopp is included,
    // one that began the evening before algus is not.
    QString sql = pea + QStringLiteral(" FROM TOOGRAAFIK WHERE I_K_ID = :I_K_ID AND TG_ALGUS >= :A");
    if (lopp.isValid())
        sql += QStringLiteral(" AND TG_ALGUS < :L");
    zq::db::Query q(tr, sql);
    q.setParam(QStringLiteral("I_K_ID"), iKId);
    q.setParam(QStringLiteral("A"), QDateTime(algus, QTime(0, 0)));
    // The upper bound is the midnight after lopp and is exclusive, so with lopp 31 March a shift
    // starting that day at 22:00 still matches.
    if (lopp.isValid())
        q.setParam(QStringLiteral("L"), QDateTime(lopp.addDays(1), QTime(0, 0)));
    q.execute();
    return q;
}

} // namespace

// Adds to pyhad the holidays of the firm's country from algus to lopp, both included, keyed by
// Julian day. The value is the number of hours by which the working day before the holiday is
// shortened.
void TdmTooPalkFirma::loePyhad(TPyhad& pyhad, const QDate& algus, const QDate& lopp,
                               zq::db::Transaction& tr) {
    const TPalgaLause lq = lause(tr, QStringLiteral("SELECT KUUPAEV, EELN_TOOP_LYHEM_H FROM PYHAD WHERE "
                                                    "RIIGI_KOOD = :R AND KUUPAEV BETWEEN :A AND :L"));
    zq::db::Query& q = *lq;
    q.setParam(QStringLiteral("R"), MainData().GetFirmaRegulRiigiKood());
    q.setParam(QStringLiteral("A"), algus);
    q.setParam(QStringLiteral("L"), lopp);
    q.open();
    while (q.next()) {
        // A holiday without a shortening is stored with 0.0, so that it still has its entry.
        const auto h = zq::Decimal::fromVariant(q.value(1));
        pyhad.paevad[q.value(0).toDate().toJulianDay()] = h ? h->toDouble() : 0.0;
    }
}

double TdmTooPalkFirma::KattuvAeg(double aknaAlgus, double aknaLopp, double algus, double lopp) {
    const bool algusSees = algus >= aknaAlgus && algus <= aknaLopp;
    const bool loppSees = lopp >= aknaAlgus && lopp <= aknaLopp;
    if (!algusSees && !loppSees)
        return 0;
    return std::min(aknaLopp, lopp) - std::max(aknaAlgus, algus);
}

// Takes the next number of a database generator. An identifier cannot be bound as a parameter, so
// the name becomes part of the SQL text and anything but a plain identifier is refused first.
// Generators stand outside transaction control, so a number drawn is not given back by a rollback.
qint64 TdmTooPalkFirma::UusGeneraatoriVaartus(const QString& generaator) {
    if (!zq::db::isPlainIdentifier(generaator))
        throw zq::util::EZQError(QStringLiteral("'%1' ei ole sobiv generaatori nimi").arg(generaator));
    zq::db::Query q(*m_trTooPalkFirma,
                    QStringLiteral("SELECT GEN_ID(%1, 1) FROM RDB$DATABASE").arg(generaator));
    q.execute();
    return q.value(0).toLongLong();
}

// Repeats the days of a description as a cycle over the calendar, counted from ankur. Kirjuta
// inserts a shift and its pauses for each working day from algus to lopp; otherwise the working
// time inside the window, less pauses, is added to *kogus in days. The sum is not reset here, so a
// caller can gather several descriptions in one variable. A description that is not found or has
// no days changes nothing.
void TdmTooPalkFirma::GenereeriKirjeldusest(int iKId, int tgKirjeldusId, const QDateTime& algus,
                                            const QDateTime& lopp, const QDateTime& ankur,
                                            zq::db::Transaction& tr, TGenereerimiseViis viis, double* kogus,
                                            double aknaAlgus, double aknaLopp) {
    const bool kirjuta = viis == TGenereerimiseViis::Kirjuta;
    zq::db::Query kirjeldus(tr,
                            QStringLiteral("SELECT TG_KIRJELDUS_ID, TG_KIRJELDUS_NIMI, TG_RIIGIPYHAD_VABAD, "
                                           "TG_KIRJELDUSE_LIIK FROM TOOGRAAFIKU_KIRJELDUS "
                                           "WHERE TG_KIRJELDUS_ID = :ID"));
    kirjeldus.setParam(QStringLiteral("ID"), tgKirjeldusId);
    kirjeldus.open();
    if (!kirjeldus.next())
        return;
    const bool pyhadVabad = !kirjeldus.isNull(2) && kirjeldus.value(2).toInt() > 0;
    // With kind 1 the day numbers are tied to weekdays: 1 is a Monday and 8 the Monday of the
    // second week. Otherwise the cycle runs freely from its anchor.
    const bool nadalapaevad = !kirjeldus.isNull(3) && kirjeldus.value(3).toInt() == 1;
    kirjeldus.close();

    std::vector<GraafPaevBuf> paevad;
    paevad.reserve(100);
    {
        zq::db::Query read(tr,
                           QStringLiteral("SELECT TGK_REA_ID, TG_KIRJELDUSE_READ_PAEVAD, TOO_ALGUS, TOO_LOPP "
                                          "FROM TG_KIRJELDUSE_READ WHERE TG_KIRJELDUS_ID = :ID "
                                          "ORDER BY TGK_REA_ID"));
        read.setParam(QStringLiteral("ID"), tgKirjeldusId);
        read.open();
        while (read.next()) {
            const bool too = !read.isNull(2) && !read.isNull(3);
            // One row can name several days; each becomes an entry of its own with the same times
            // and the same reaId, through which the pauses are found.
            for (int n : tgPaevaNumbrid(read.value(1).toString()))
                paevad.push_back({n, too, too ? ajaOsa(read, 2) : 0.0, too ? ajaOsa(read, 3) : 0.0,
                                  read.value(0).toInt()});
        }
    }
    // The code below takes the last entry and the first one without asking, so the list must not
    // be empty.
    if (paevad.empty())
        return;
    // The walk stops at the first date past the end, which is right only with the days ascending.
    // The stable sort keeps entries of the same day in row order.
    std::stable_sort(paevad.begin(), paevad.end(),
                     [](const GraafPaevBuf& a, const GraafPaevBuf& b) { return a.paev < b.paev; });
    const int korgeim = paevad.back().paev;
    // A weekday cycle is rounded up to whole weeks so that each round begins on a Monday: highest
    // day 5 gives (5 + 6) / 7 * 7 = 7, and 8 gives 14. A free cycle is as long as its highest day
    // number, so free days at its end must be listed in the description.
    const qint64 tsykkel = nadalapaevad ? ((korgeim + 6) / 7) * 7 : korgeim;

    const qint64 algusPaev = paevNr(paevadeks(algus));
    const qint64 loppPaev = paevNr(paevadeks(lopp));
    const qint64 ankurPaev = paevNr(paevadeks(ankur));
    qint64 tsykliAlgus = std::min(algusPaev, ankurPaev);
    // When counting may start before the anchor, the cycle is stepped back in whole lengths so
    // that its phase still agrees with the anchor. Anchor day 100, length 7 and start day 90 give
    // 93, then 86.
    if (!kirjuta && ankurPaev > algusPaev) {
        tsykliAlgus = ankurPaev - tsykkel;
        while (tsykliAlgus > algusPaev)
            tsykliAlgus -= tsykkel;
    }
    // Moves the start back to the Monday of its week; from a Wednesday, day 3, that is two days.
    // Dates this brings in before the range are dropped in the walk.
    if (nadalapaevad)
        tsykliAlgus -= paevKuupaevaks(tsykliAlgus).dayOfWeek() - 1;

    TPyhad pyhad;
    // The range reaches one day past the end because the shift of the last day is shortened when
    // the next day is a holiday.
    if (pyhadVabad)
        loePyhad(pyhad, paevKuupaevaks(std::min(tsykliAlgus, algusPaev - 1)), paevKuupaevaks(loppPaev + 1),
                 tr);

    std::vector<TPeatumine> peatumised;
    std::unique_ptr<zq::db::Query> lisaVahetus, lisaPaus;
    // Suspensions and the two insert statements are needed only for writing. The inserts are
    // created once and executed again with new parameters for each shift and pause.
    if (kirjuta) {
        zq::db::Query p(
            tr, QStringLiteral("SELECT TL_PEAT_ALGUS, TL_PEAT_LOPP, TL_PEATUMINE_ID FROM TL_PEATUMISED "
                               "WHERE I_K_ID = :I_K_ID AND TL_PEAT_ALGUS <= :L AND "
                               "(TL_PEAT_LOPP IS NULL OR TL_PEAT_LOPP >= :A) ORDER BY TL_PEATUMINE_ID"));
        p.setParam(QStringLiteral("I_K_ID"), iKId);
        p.setParam(QStringLiteral("A"), paevKuupaevaks(algusPaev));
        p.setParam(QStringLiteral("L"), paevKuupaevaks(loppPaev));
        p.open();
        while (p.next())
            peatumised.push_back({p.value(0).toDate().toJulianDay(),
                                  p.isNull(1) ? 0 : p.value(1).toDate().toJulianDay(), p.value(2).toInt()});
        lisaVahetus = std::make_unique<zq::db::Query>(
            tr, QStringLiteral(
                    "INSERT INTO TOOGRAAFIK (I_K_ID, TG_ALGUS, TG_LOPP, TOOGRAFFIK_ID, TL_PEATUMISE_ID) "
                    "VALUES (:I_K_ID, :TG_ALGUS, :TG_LOPP, :TOOGRAFFIK_ID, :TL_PEATUMISE_ID)"));
        lisaPaus = std::make_unique<zq::db::Query>(
            tr, QStringLiteral("INSERT INTO TOOGRAAFIKU_PAUSID (TG_P_ALGUS, TG_P_LOPP, TOOGRAFFIK_ID) "
                               "VALUES (:TG_P_ALGUS, :TG_P_LOPP, :TOOGRAFFIK_ID)"));
    }
    zq::db::Query pausid(tr, QStringLiteral("SELECT TGK_PAUS_ID, PAUSI_NIMI, PAUSI_ALGUS, PAUSI_LOPP FROM "
                                            "TG_KIRJELDUSE_PAUSID WHERE TGK_REA_ID = :TGK_REA_ID "
                                            "ORDER BY PAUSI_ALGUS, TGK_PAUS_ID"));
    // Row whose pauses are held in reaPausid, 0 before the first load. Consecutive days from the
    // same row then need no new query.
    int pausideRida = 0;
    std::vector<TPaus> reaPausid;

    qint64 k = 0;
    std::size_t i = 0;
    for (;;) {
        const GraafPaevBuf& item = paevad[i];
        // With tsykliAlgus 100, length 7, item.paev 3 and k 2 the date is 100 + 3 - 1 + 14 = 116.
        const qint64 paev = tsykliAlgus + item.paev - 1 + k * tsykkel;
        if (paev > loppPaev)
            break;
        // Counting also takes the day before the range, since a night shift begun then can reach
        // into the window, but not a day before the anchor. Writing takes no such day, as its
        // shift starts outside the range.
        bool voetud =
            item.tooPaev && (paev >= algusPaev || (!kirjuta && paev == algusPaev - 1 && paev >= ankurPaev));
        // The day on which the shift begins decides: a shift starting on a holiday is left out,
        // one starting on its eve and running into it stays.
        if (voetud && pyhadVabad && pyhad.on(paev))
            voetud = false;
        if (voetud) {
            // An end equal to the start also counts as the next day, so 08:00 to 08:00 lasts 24
            // hours. A shift from 22:00 to 06:00 ends at paev + 1.25.
            const bool ylePoolooAja = item.lopp <= item.algus;
            // The shortening is looked up under the next day, because it is stored with the
            // holiday and applies to its eve. With 3 hours a shift ending at 17:00 ends at 14:00.
            const double lyhendus = pyhadVabad ? pyhad.lyhendus(paev + 1) : 0.0;
            const double algusAeg = static_cast<double>(paev) + item.algus;
            const double loppAeg =
                static_cast<double>(paev) + (ylePoolooAja ? 1 : 0) + item.lopp - lyhendus / 24.0;
            qint64 vahetuseId = 0;
            if (kirjuta) {
                int peatumiseId = 0;
                // The list is ordered by id, so where suspensions overlap the one with the lowest
                // id is linked.
                for (const TPeatumine& p : peatumised)
                    if (p.algus <= paev && (p.lopp == 0 || p.lopp >= paev)) {
                        peatumiseId = p.id;
                        break;
                    }
                // The id is drawn before the insert because the pauses written below must refer to
                // it.
                vahetuseId = UusGeneraatoriVaartus(QStringLiteral("GEN_TOOGRAAFIK_ID"));
                lisaVahetus->setParam(QStringLiteral("I_K_ID"), iKId);
                lisaVahetus->setParam(QStringLiteral("TG_ALGUS"), ajaks(algusAeg));
                lisaVahetus->setParam(QStringLiteral("TG_LOPP"), ajaks(loppAeg));
                lisaVahetus->setParam(QStringLiteral("TOOGRAFFIK_ID"), vahetuseId);
                lisaVahetus->setParam(QStringLiteral("TL_PEATUMISE_ID"),
                                      peatumiseId > 0 ? QVariant(peatumiseId) : QVariant());
                lisaVahetus->execute();
            } else if (kogus) {
                *kogus += KattuvAeg(aknaAlgus, aknaLopp, algusAeg, loppAeg);
            }
            if (pausideRida != item.reaId) {
                pausideRida = item.reaId;
                reaPausid.clear();
                pausid.setParam(QStringLiteral("TGK_REA_ID"), item.reaId);
                pausid.open();
                while (pausid.next())
                    reaPausid.push_back({ajaOsa(pausid, 2), ajaOsa(pausid, 3)});
                pausid.close();
            }
            for (const TPaus& p : reaPausid) {
                // In a shift over midnight a pause that begins earlier in the day than the shift
                // belongs to the next day. For 22:00 to 06:00 a pause at 02:00 moves on by a day,
                // one at 23:00 does not.
                const bool parastKeskood = ylePoolooAja && p.algus < item.algus;
                const double pAlgus = static_cast<double>(paev) + (parastKeskood ? 1 : 0) + p.algus;
                // A pause may cross midnight itself: 23:45 to 00:15 starts on the shift's day and
                // only its end moves to the next.
                const double pLopp =
                    static_cast<double>(paev) + ((parastKeskood || p.algus > p.lopp) ? 1 : 0) + p.lopp;
                if (kirjuta) {
                    lisaPaus->setParam(QStringLiteral("TG_P_ALGUS"), ajaks(pAlgus));
                    lisaPaus->setParam(QStringLiteral("TG_P_LOPP"), ajaks(pLopp));
                    lisaPaus->setParam(QStringLiteral("TOOGRAFFIK_ID"), vahetuseId);
                    lisaPaus->execute();
                } else if (kogus) {
                    *kogus -= KattuvAeg(aknaAlgus, aknaLopp, pAlgus, pLopp);
                }
            }
        }
        // After the last entry the walk goes on with the first one of the next round; the only way
        // out is the date check at the top.
        if (++i == paevad.size()) {
            i = 0;
            ++k;
        }
    }
}

// Sums the planned time inside the window over the assignments valid between algus and lopp, by
// laying each one out in counting mode. The result is in days, so 8 hours are 0.333. Without any
// assignment it returns false and leaves norm as it was. A null tr means the object's own
// transaction.
bool TdmTooPalkFirma::ArvutaNormKirjeldustest(int iKId, double& norm, const QDate& algus, const QDate& lopp,
                                              const QDateTime& aknaAlgus, const QDateTime& aknaLopp,
                                              zq::db::Transaction* tr) {
    zq::db::Transaction& t = tr ? *tr : *m_trTooPalkFirma;
    struct TMaaramine {
        int kirjeldus;
        QDateTime alates;
        QDateTime kuni;
    };
    std::vector<TMaaramine> maaramised;
    {
        zq::db::Query q(
            t, QStringLiteral("SELECT TG_KIRJELDUS_ID, KEHTIV_ALATES, KEHTIV_KUNI FROM ISIKU_TOOGRAAFIKUD "
                              "WHERE I_K_ID = :I_K_ID AND CAST(KEHTIV_ALATES AS DATE) <= :L AND "
                              "(KEHTIV_KUNI IS NULL OR CAST(KEHTIV_KUNI AS DATE) >= :A) "
                              "ORDER BY KEHTIV_ALATES"));
        q.setParam(QStringLiteral("I_K_ID"), iKId);
        q.setParam(QStringLiteral("A"), algus);
        q.setParam(QStringLiteral("L"), lopp);
        q.open();
        while (q.next())
            maaramised.push_back({q.value(0).toInt(), q.value(1).toDateTime(),
                                  q.isNull(2) ? QDateTime() : q.value(2).toDateTime()});
    }
    if (maaramised.empty())
        return false;
    const double aken0 = paevadeks(aknaAlgus);
    const qint64 aknaLopuPaev = paevNr(paevadeks(aknaLopp));
    // The window closes at the midnight after its last day, so that day counts in full whatever
    // time aknaLopp carries. The window's start keeps its time of day.
    const double aken1 = static_cast<double>(aknaLopuPaev + 1);
    // Noon of the last day; as the end of a layout only its day matters.
    const QDateTime aknaLopuOhtu = ajaks(static_cast<double>(aknaLopuPaev) + 0.5);

    double summa = 0;
    qint64 viimane = 0;
    int viimaneKirjeldus = 0;
    QDateTime viimaneAnkur;
    bool esimene = true;
    for (const TMaaramine& m : maaramised) {
        QDateTime from = m.alates;
        // If even the earliest assignment begins after the window does, its pattern is extended
        // back to the window's first day. Later assignments keep their own start.
        if (esimene && paevadeks(from) > aken0)
            from = QDateTime(aknaAlgus.date(), QTime(0, 0));
        esimene = false;
        QDateTime to = m.kuni;
        if (!to.isValid() || paevNr(paevadeks(to)) > aknaLopuPaev)
            to = aknaLopuOhtu;
        // An assignment older than the window is laid out from the window's start, while m.alates
        // is still passed as the anchor and keeps the cycle in phase.
        const QDateTime layFrom = paevNr(paevadeks(from)) < paevNr(aken0) ? aknaAlgus : from;
        GenereeriKirjeldusest(iKId, m.kirjeldus, layFrom, to, m.alates, t, TGenereerimiseViis::Loenda, &summa,
                              aken0, aken1);
        const qint64 toPaev = paevNr(paevadeks(to));
        // Remembers the assignment that reaches furthest, which need not be the one that started
        // last.
        if (toPaev > viimane) {
            viimane = toPaev;
            viimaneKirjeldus = m.kirjeldus;
            viimaneAnkur = m.alates;
        }
    }
    // When no assignment lasts to lopp, the furthest-reaching one is continued with its own
    // anchor. If it ended on 20 March and lopp is 31 March, its pattern goes on from 21 March to
    // the window's end.
    if (viimane < lopp.toJulianDay())
        GenereeriKirjeldusest(iKId, viimaneKirjeldus, QDateTime(paevKuupaevaks(viimane + 1), QTime(0, 0)),
                              aknaLopuOhtu, viimaneAnkur, t, TGenereerimiseViis::Loenda, &summa, aken0,
                              aken1);
    norm = summa;
    return true;
}

// With an invalid lopp this deletes all shifts of the person from algus on.
void TdmTooPalkFirma::KustutaTooGraafikud(int iKId, zq::db::Transaction& tr, const QDate& algus,
                                          const QDate& lopp) {
    graafikudVahemikus(tr, QStringLiteral("DELETE"), iKId, algus, lopp);
}

// Uses the same range as the deletion, so the user is warned about exactly the shifts that would
// be removed. COUNT gives one row even when nothing matches.
bool TdmTooPalkFirma::OnTooGraafikuid(int iKId, zq::db::Transaction& tr, const QDate& algus,
                                      const QDate& lopp) {
    zq::db::Query q = graafikudVahemikus(tr, QStringLiteral("SELECT COUNT(*)"), iKId, algus, lopp);
    return q.value(0).toInt() > 0;
}

// Shifts of a confirmed payroll period keep their link whatever happens to
// the suspension.
static const char* const kPoleLukus =
    " AND NOT EXISTS (SELECT 1 FROM PALGA_PERIOODID L WHERE L.P_PER_LOPETATUD > 0 AND "
    "L.P_PER_ALGUS <= CAST(TOOGRAAFIK.TG_LOPP AS DATE) AND L.P_PER_LOPP >= CAST(TOOGRAAFIK.TG_ALGUS AS "
    "DATE))";

// Links the shifts that begin between algus and lopp to the suspension, after undoing its earlier
// links. An invalid lopp means a suspension without end.
void TdmTooPalkFirma::SeoGraafikPeatumisega(int peatumiseId, int iKId, const QDate& algus, const QDate& lopp,
                                            zq::db::Transaction& tr) {
    {
        // The old links go first so that a changed suspension releases shifts it no longer covers:
        // cut from 5-20 March to 5-10 March, it lets go of those from the 11th on. The appended
        // condition names TOOGRAAFIK itself, so the table must stay without an alias in both
        // updates.
        zq::db::Query q(tr, QStringLiteral("UPDATE TOOGRAAFIK SET TL_PEATUMISE_ID = NULL "
                                           "WHERE TL_PEATUMISE_ID = :ID") +
                                QString::fromLatin1(kPoleLukus));
        q.setParam(QStringLiteral("ID"), peatumiseId);
        q.execute();
    }
    // Only shifts without a link are taken, so those held by another suspension stay with it.
    QString sql = QStringLiteral("UPDATE TOOGRAAFIK SET TL_PEATUMISE_ID = :ID WHERE I_K_ID = :I_K_ID AND "
                                 "TG_ALGUS >= :A AND TL_PEATUMISE_ID IS NULL") +
                  QString::fromLatin1(kPoleLukus);
    if (lopp.isValid())
        sql += QStringLiteral(" AND TG_ALGUS < :L");
    zq::db::Query q(tr, sql);
    q.setParam(QStringLiteral("ID"), peatumiseId);
    q.setParam(QStringLiteral("I_K_ID"), iKId);
    q.setParam(QStringLiteral("A"), QDateTime(algus, QTime(0, 0)));
    if (lopp.isValid())
        q.setParam(QStringLiteral("L"), QDateTime(lopp.addDays(1), QTime(0, 0)));
    q.execute();
}

} // namespace zq::payroll
