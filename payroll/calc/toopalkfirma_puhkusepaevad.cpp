// A person's vacation days at an accrual end: taken, earned, planned and
// the regular days left to plan or to compensate.
#include "payroll/calc/toopalkfirma.h"

#include "core/db/query.h"
#include "core/db/transaction.h"
#include "core/util/rounding.h"
#include "core/util/translation.h"

#include <cmath>
#include <vector>

namespace zq::payroll {

using zq::util::_;

namespace {

QString kuupText(const QDate& d) {
    return d.toString(QStringLiteral("dd.MM.yyyy"));
}
QDate later(const QDate& a, const QDate& b) {
    return a > b ? a : b;
}
QDate earlier(const QDate& a, const QDate& b) {
    return a < b ? a : b;
}

// A stretch of days with both ends belonging to it. The id ties a suspension to the vacation that
// caused it; a database null there reads as 0.
struct TVahemik {
    QDate algus;
    QDate lopp; // null: open
    int id = 0;
};

// The person's suspensions whose kind passes the condition on the kind
// table L, with the vacation each one was made by.
std::vector<TVahemik> loePeatumised(TdmTooPalkFirma& dm, zq::db::Transaction& tr, int iKId,
                                    const QString& liigiTingimus) {
    // The condition is joined on as SQL text, so it has to be a literal from the code, as in both
    // calls here; only the person goes in as a parameter.
    const TPalgaLause lq = dm.lause(
        tr, QStringLiteral("SELECT P.TL_PEAT_ALGUS, P.TL_PEAT_LOPP, P.TEGELIK_PUHKUS_ID "
                           "FROM TL_PEATUMISED P JOIN TL_PEATUMISE_LIIGID L ON "
                           "L.TL_PEAT_LIIK_KOOD = P.TL_PEAT_LIIK_KOOD WHERE P.I_K_ID = :I_K_ID AND ") +
                liigiTingimus);
    zq::db::Query& q = *lq;
    q.setParam(QStringLiteral("I_K_ID"), iKId);
    q.open();
    std::vector<TVahemik> out;
    while (q.next())
        out.push_back({q.value(0).toDate(), q.value(1).toDate(), q.value(2).toInt()});
    return out;
}

// Days of the range inside the suspensions.
int peatumisPaevi(const std::vector<TVahemik>& peatumised, const QDate& algus, const QDate& lopp) {
    int n = 0;
    for (const TVahemik& p : peatumised) {
        // An open suspension is cut at the end of the asked range, so it counts to the last day
        // asked about and no further.
        const QDate pLopp = p.lopp.isValid() ? p.lopp : lopp;
        // Only the overlap of the two ranges is added. Suspensions are taken one by one, so a day
        // lying in two of them is counted twice.
        if (p.algus <= lopp && pLopp >= algus)
            n += PaevadeArv(earlier(lopp, pLopp), later(algus, p.algus));
    }
    return n;
}

struct TPohipuhkuseRida {
    QDate alates;
    QDate kuni; // null: until further rows
    int paevi = 0;
};

} // namespace

// Counts the 29ths of February between the two dates, both included. The yearly divisor 365 grows
// by this number, so a full year earns the same with 365 or 366 days. A null date gives 0.
int TdmTooPalkFirma::VeebruariLisapaevi(const QDate& lopp, const QDate& algus) {
    if (!lopp.isValid() || !algus.isValid())
        return 0;
    // A start after February has missed that year's leap day. From 01.03.2023 to 28.02.2024, first
    // is 2024 and last is 2023, so the loop doesn't run; with the end at 29.02.2024 last becomes
    // 2024 and the result is 1.
    const int first = algus.month() <= 2 ? algus.year() : algus.year() + 1;
    const bool endBefore29 = lopp.month() == 1 || (lopp.month() == 2 && lopp.day() < 29);
    const int last = endBefore29 ? lopp.year() - 1 : lopp.year();
    int n = 0;
    for (int y = first; y <= last; ++y)
        if (QDate::isLeapYear(y))
            ++n;
    return n;
}

// Counts the days of the range that don't use up vacation: the holidays read by loePyhad and,
// where JurKood() is 1, the Sundays too. A holiday on a Sunday counts once, because one test
// covers both. A null date or a reversed range gives 0.
int TdmTooPalkFirma::MittePuhkusePaevi(const QDate& algus, const QDate& lopp, zq::db::Transaction& tr) {
    if (!algus.isValid() || !lopp.isValid() || lopp < algus)
        return 0;
    TPyhad pyhad;
    loePyhad(pyhad, algus, lopp, tr);
    const bool soome = JurKood() == 1;
    int n = 0;
    for (QDate d = algus; d <= lopp; d = d.addDays(1))
        if (pyhad.on(d.toJulianDay()) || (soome && d.dayOfWeek() == 7))
            ++n;
    return n;
}

namespace {

// Gives the vacation days used in a range, with the holidays left out, so that interruptions are
// measured in the same way as the vacations they are taken from.
struct TVotmisLoendur {
    TdmTooPalkFirma& dm;
    zq::db::Transaction& tr;
    int paevi(const QDate& algus, const QDate& lopp) {
        return PaevadeArv(lopp, algus) - dm.MittePuhkusePaevi(algus, lopp, tr);
    }
};

// Adds up the vacation actually taken from S to E into the four totals of r. An open vacation runs
// to E, and one that began before S counts from S.
void loeVotetud(TdmTooPalkFirma& dm, zq::db::Transaction& tr, int iKId, const QDate& S, const QDate& E,
                TPuhkusePaevad& r) {
    TVotmisLoendur cnt{dm, tr};
    const std::vector<TVahemik> katkestused =
        loePeatumised(dm, tr, iKId, QStringLiteral("L.PEATAB_PUHKUSE > 0"));
    const TPalgaLause lq =
        dm.lause(tr, QStringLiteral("SELECT T.TEG_PUHKUS_ID, T.TP_ALGUS, T.TP_LOPP, L.ON_KORRALINE, "
                                    "L.ON_TASUSTATUD FROM TEGELIK_PUHKUS T LEFT JOIN PUHKUSE_LIIGID L ON "
                                    "L.PUHKUSE_LIIK_KOOD = T.PUHKUSE_LIIK_KOOD "
                                    "WHERE T.I_K_ID = :I_K_ID AND T.TP_ALGUS <= :E"));
    zq::db::Query& q = *lq;
    q.setParam(QStringLiteral("I_K_ID"), iKId);
    q.setParam(QStringLiteral("E"), E);
    q.open();
    while (q.next()) {
        const int id = q.value(0).toInt();
        const QDate lopp = q.value(2).toDate();
        const QDate B = later(q.value(1).toDate(), S);
        QDate C = (!lopp.isValid() || lopp > E) ? E : lopp;
        // A vacation over before S gets a null end, which relies on PaevadeArv returning nothing
        // positive for it, so that the row is skipped below.
        if (lopp.isValid() && lopp < S)
            C = QDate();
        int n = PaevadeArv(C, B);
        if (n > 0)
            n -= dm.MittePuhkusePaevi(B, C, tr);
        if (n <= 0)
            continue;
        for (const TVahemik& p : katkestused) {
            // A suspension made by this same vacation must be passed over, otherwise the vacation
            // would cancel its own days.
            if (p.id == id || p.algus > C || (p.lopp.isValid() && p.lopp < B))
                continue;
            // Holidays in the overlap have already left n, so they must not be subtracted again. A
            // vacation of 14 days with one holiday has n = 13; a suspension over 4 of its days,
            // the holiday among them, takes off 3 and leaves 10.
            n -= cnt.paevi(later(B, p.algus), p.lopp.isValid() ? earlier(C, p.lopp) : C);
        }
        const bool korraline = q.value(3).toInt() > 0;
        const bool tasustatud = q.value(4).toInt() > 0;
        // A vacation whose kind is missing from the kind table reads as neither regular nor paid
        // and goes into TTP alone.
        r.TTP += n;
        if (korraline) {
            r.TTKP += n;
            if (tasustatud)
                r.KMKP += n;
        }
        if (tasustatud)
            r.KMP += n;
    }
}

std::vector<TPohipuhkuseRida> loePohipuhkus(TdmTooPalkFirma& dm, zq::db::Transaction& tr, int iKId,
                                            const QDate& E) {
    // A row lasts until the day before the next later start. That next start is searched without
    // the limit E, so an end may lie after E and the caller has to cut it. The order by date is
    // needed by the segment walk.
    const TPalgaLause lq = dm.lause(
        tr, QStringLiteral("SELECT P.IPP_ALATES_KUUP, P.POHIPUHKUS_PAEVI, (SELECT MIN(N.IPP_ALATES_KUUP) "
                           "FROM ISIKU_POHIPUHKUS N WHERE N.I_K_ID = P.I_K_ID AND "
                           "N.IPP_ALATES_KUUP > P.IPP_ALATES_KUUP) FROM ISIKU_POHIPUHKUS P "
                           "WHERE P.I_K_ID = :I_K_ID AND P.IPP_ALATES_KUUP <= :E "
                           "ORDER BY P.IPP_ALATES_KUUP"));
    zq::db::Query& q = *lq;
    q.setParam(QStringLiteral("I_K_ID"), iKId);
    q.setParam(QStringLiteral("E"), E);
    q.open();
    std::vector<TPohipuhkuseRida> out;
    while (q.next()) {
        const QDate jargmine = q.value(2).toDate();
        out.push_back(
            {q.value(0).toDate(), jargmine.isValid() ? jargmine.addDays(-1) : QDate(), q.value(1).toInt()});
    }
    return out;
}

QString paevaTekst(int paevi) {
    return _("%d päeva").replace(QStringLiteral("%d"), QString::number(paevi));
}

// The earned days to the day; the weighted length and the accrual days of
// varying lengths for the month-based count.
double teenitudPaevaTapsusega(const std::vector<TPohipuhkuseRida>& read,
                              const std::vector<TVahemik>& mitteKogub, const QDate& S, const QDate& E,
                              TPuhkusePaevad& r, double& kaalutud, double& kogupaevi, bool& erinevad) {
    double teenitud = 0;
    erinevad = false;
    for (const TPohipuhkuseRida& rida : read)
        erinevad = erinevad || rida.paevi != read.front().paevi;
    // With one length throughout, a single formula is enough, and kaalutud and kogupaevi stay
    // untouched. For 28 days a year, 182 accrual days without a leap day earn 182 * 28 / 365 =
    // 13.96.
    if (!erinevad) {
        r.pohipuhkus = read.empty() ? 0 : read.front().paevi;
        r.pohipuhkuseTekst = paevaTekst(r.pohipuhkus);
        if (r.pohipuhkus > 0) {
            const int A = PaevadeArv(E, S) - peatumisPaevi(mitteKogub, S, E);
            teenitud = double(A) * r.pohipuhkus / (365 + TdmTooPalkFirma::VeebruariLisapaevi(E, S));
        }
        return teenitud;
    }
    QDate D = S;
    QDate F;
    // Each stretch is divided by its own year length. With 28 days to 30.06.2023 and 35 from
    // 01.07.2023, the year gives 181 * 28 / 365 + 184 * 35 / 365 = 31.53. The sums kaalutud =
    // 11508 and kogupaevi = 365 yield the same average length for the month-based count.
    const auto segment = [&](const QDate& from, const QDate& to, int L) {
        if (to < from)
            return;
        const int A = PaevadeArv(to, from) - peatumisPaevi(mitteKogub, from, to);
        teenitud += double(L) * A / (365 + TdmTooPalkFirma::VeebruariLisapaevi(to, from));
        kogupaevi += A;
        kaalutud += double(L) * A;
        r.pohipuhkuseTekst +=
            QStringLiteral("\r\n") +
            _("alates %s").replace(QStringLiteral("%s"), kuupText(from) + u'-' + kuupText(to)) + u' ' +
            paevaTekst(L);
    };
    // D is the first day not yet counted. Rows that ended before S are skipped, and days between S
    // and the first row's start are earned at that row's length.
    for (const TPohipuhkuseRida& rida : read) {
        F = rida.kuni.isValid() ? earlier(rida.kuni, E) : E;
        if (F >= D) {
            segment(D, F, rida.paevi);
            D = F.addDays(1);
        }
    }
    if (F.isValid() && F < E)
        segment(D, E, read.back().paevi);
    // The length reported as a single number is the one in force at E.
    r.pohipuhkus = read.back().paevi;
    return teenitud;
}

// Turns the period into whole accrual months. Each calendar month gives the share of its days not
// suspended, and the remainder is rounded up from about half a month.
int aluskuud(const std::vector<TVahemik>& mitteKogub, const QDate& S, const QDate& E) {
    double murd = 0, poolSumma = 0;
    int osaKuid = 0;
    for (QDate P = S; P.isValid() && P <= E;) {
        const QDate kuuLopp(P.year(), P.month(), P.daysInMonth());
        const QDate lopp = earlier(kuuLopp, E);
        const int d = PaevadeArv(lopp, P) - peatumisPaevi(mitteKogub, P, lopp);
        const int kuuPaevi = P.daysInMonth();
        // A month suspended throughout adds neither a share nor a threshold.
        if (d > 0) {
            murd += double(d) / kuuPaevi;
            if (d < kuuPaevi) {
                poolSumma += 15.0 / kuuPaevi;
                ++osaKuid;
            }
        }
        P = kuuLopp.addDays(1);
    }
    int kuud = static_cast<int>(std::floor(murd));
    const double jaak = murd - kuud;
    // The threshold is the average of 15 days' share over the partial months. From 16.01.2023 to
    // 31.03.2023 the sum is 16/31 + 2 = 2.516, and 0.516 reaches 15/31 = 0.484, so the result is
    // 3; a start on 18.01 leaves 14/31 = 0.452 and gives 2.
    if (murd > 0 && jaak > 0 && osaKuid > 0 && jaak >= poolSumma / osaKuid)
        ++kuud;
    return kuud;
}

} // namespace

TPuhkusePaevad TdmTooPalkFirma::ArvutaPuhkusePaevad(int iKId, zq::db::Transaction& tr, const QDate& S,
                                                    const QDate& E, const zq::Decimal& saadaPaevi) {
    TPuhkusePaevad r;
    loeVotetud(*this, tr, iKId, S, E, r);
    const std::vector<TPohipuhkuseRida> read = loePohipuhkus(*this, tr, iKId, E);
    const std::vector<TVahemik> mitteKogub =
        loePeatumised(*this, tr, iKId, QStringLiteral("L.KOGUB_PUHKUST = 0"));
    double kaalutud = 0, kogupaevi = 0;
    bool erinevad = false;
    const double teenitud = teenitudPaevaTapsusega(read, mitteKogub, S, E, r, kaalutud, kogupaevi, erinevad);
    // A row that sets the length to 0 counts as determined; only a person without rows up to E is
    // reported.
    r.pohipuhkusMaaramata = read.empty() && r.pohipuhkus == 0;
    r.aluskuud = aluskuud(mitteKogub, S, E);
    double kuudeJargi = 0;
    if (r.aluskuud > 0) {
        if (!erinevad)
            kuudeJargi = r.aluskuud * r.pohipuhkus / 12.0;
        else if (kogupaevi >= 1)
            kuudeJargi = r.aluskuud * (kaalutud / kogupaevi) / 12.0;
    }
    {
        const TPalgaLause lq =
            lause(tr, QStringLiteral("SELECT SUM(VTP_KORR_PAEVI) FROM VTP_KORR WHERE I_K_ID = :I_K_ID AND "
                                     "VTP_KORR_KUUP <= :E"));
        zq::db::Query& q = *lq;
        q.setParam(QStringLiteral("I_K_ID"), iKId);
        q.setParam(QStringLiteral("E"), E);
        q.execute();
        // The sum is null when the person has no corrections, which has to read as zero.
        r.VTP_Korr = zq::Decimal::fromVariant(q.value(0)).value_or(zq::Decimal(0, 2));
    }
    const double lisa = saadaPaevi.toDouble() + r.VTP_Korr.toDouble();
    // The opening days and corrections are added before the rounding, so their fractions count
    // together with the earned ones.
    r.vtpPaevaTapsusega = static_cast<int>(zq::util::Round1(teenitud + lisa));
    r.VTP = static_cast<int>(zq::util::Round1(kuudeJargi + lisa));
    const TPalgaLause lq =
        lause(tr, QStringLiteral("SELECT G.P_G_ALGUS, G.P_G_LOPP, L.ON_KORRALINE FROM PUHKUSE_GRAAFIK G "
                                 "LEFT JOIN PUHKUSE_LIIGID L ON L.PUHKUSE_LIIK_KOOD = G.PUHKUSE_LIIK_KOOD "
                                 "WHERE G.I_K_ID = :I_K_ID"));
    zq::db::Query& q = *lq;
    q.setParam(QStringLiteral("I_K_ID"), iKId);
    q.open();
    while (q.next()) {
        const QDate lopp = q.value(1).toDate();
        // A null end sorts before any valid date, so a plan entry without an end is skipped too.
        if (lopp <= E)
            continue;
        // Days up to E belong to the vacations taken, so a plan reaching over E counts from the
        // next day and no day is in both totals.
        const QDate st = q.value(0).toDate() > E ? q.value(0).toDate() : E.addDays(1);
        const int n = PaevadeArv(lopp, st) - MittePuhkusePaevi(st, lopp, tr);
        r.PPP += n;
        if (q.value(2).toInt() > 0)
            r.PPK += n;
    }
    // Planning looks at the days taken, compensation at the days paid. With VTP = 28, TTKP = 14,
    // KMKP = 10 and PPK = 7, VVP is 7 and VMK is 18. Both may go negative when more was taken or
    // paid than earned.
    r.VVP = r.VTP - r.TTKP - r.PPK;
    r.VMK = r.VTP - r.KMKP;
    return r;
}

} // namespace zq::payroll
