// Recorded working time copied from the schedules, and a person's
// working-time summary: norm, planned and worked time, overtime and the
// worked time by holiday, rest day and time of day.

#include "core/db/dataset.h"
#include "core/db/decimal.h"
#include "core/db/query.h"
#include "core/db/querydataset.h"
#include "core/db/retaining_scope.h"
#include "core/db/transaction.h"
#include "core/util/format_settings.h"
#include "core/util/rounding.h"
#include "core/util/translation.h"
#include "payroll/calc/palgaisikufilter.h"
#include "payroll/calc/tooaja_jaotus.h"
#include "payroll/calc/toopalkfirma.h"

#include <algorithm>
#include <set>
#include <vector>

namespace zq::payroll {

using zq::util::_;

namespace {

// The filter's SQL and its parameters travel together, so a query that includes the filter text
// must also be bound through here.
void seoParams(zq::db::Query& q, const QVariantMap& params) {
    for (auto it = params.cbegin(); it != params.cend(); ++it)
        q.setParam(it.key(), it.value());
}

// Reads a date and time column as a number of days, with the time of day as the fraction: 06:00
// adds 0.25.
double aeg(zq::db::Query& q, int i) {
    return paevadeks(q.value(i).toDateTime());
}

} // namespace

// The filter is built with a leading AND because it is appended to a WHERE clause that already has
// conditions.
void TdmTooPalkFirma::KopeeriGraafikTooajaks(const TPalgaPerArvutParams& params, zq::db::Transaction& tr) {
    KopeeriGraafikTooajaksTingimusega(params.PerAlgus, params.PerLopp,
                                      isikufilter::TPalgaIsikuFilter::GetIsikuFilterSQL(
                                          params, QStringLiteral("TOOGRAAFIK"), QStringLiteral(" AND ")),
                                      tr);
}

void TdmTooPalkFirma::KopeeriGraafikTooajaksTingimusega(const QDate& algus, const QDate& lopp,
                                                        const TSqlTingimus& filter, zq::db::Transaction& tr) {
    // The persons' time is replaced all together or not at all.
    zq::db::RetainingScope kopeerimine(tr);
    // Shared by the query that picks the persons and the one that reads their shifts, so both see
    // the same dates, the same filter and the same exclusion of time entered by hand. The reading
    // query adds further conditions of its own.
    const QString from =
        QStringLiteral(" FROM TOOGRAAFIK JOIN ISIKUTE_POHI ON ISIKUTE_POHI.I_K_ID = TOOGRAAFIK.I_K_ID "
                       "JOIN ISIKU_KAARDID ON ISIKU_KAARDID.I_K_ID = ISIKUTE_POHI.I_K_ID AND "
                       "ISIKU_KAARDID.VERSIOON = ISIKUTE_POHI.I_K_VERSIOON ") +
        QStringLiteral(" WHERE TOOGRAAFIK.TG_ALGUS >= :KOP_ALGUS AND TOOGRAAFIK.TG_ALGUS < :KOP_LOPP AND "
                       "COALESCE(ISIKU_KAARDID.TOOAEG_KASITSI, 0) = 0") +
        filter.sql;
    // The interval is half-open, from midnight of the first day up to midnight after the last. A
    // shift starting at 22:00 on the last day therefore belongs to it as a whole, even though it
    // ends on the next day.
    const QDateTime a(algus, QTime(0, 0));
    const QDateTime l(lopp.addDays(1), QTime(0, 0));
    const auto bind = [&](zq::db::Query& q) {
        q.setParam(QStringLiteral("KOP_ALGUS"), a);
        q.setParam(QStringLiteral("KOP_LOPP"), l);
        seoParams(q, filter.params);
    };
    // The persons are collected completely before the first delete. Someone with no schedule in
    // the interval is not in the list and keeps the recorded time.
    std::vector<int> isikud;
    {
        zq::db::Query q(tr, QStringLiteral("SELECT DISTINCT TOOGRAAFIK.I_K_ID") + from);
        bind(q);
        q.open();
        while (q.next())
            isikud.push_back(q.value(0).toInt());
    }
    {
        // Persons whose time is entered by hand never reach this list.
        zq::db::Query del(tr, QStringLiteral("DELETE FROM TOOAEG WHERE I_K_ID = :I_K_ID AND TA_ALGUS >= :A "
                                             "AND TA_ALGUS < :L"));
        for (int id : isikud) {
            del.setParam(QStringLiteral("I_K_ID"), id);
            del.setParam(QStringLiteral("A"), a);
            del.setParam(QStringLiteral("L"), l);
            del.execute();
        }
    }
    // Shifts outside the employment and shifts tied to a suspension are left out here but not from
    // the list of persons above. Such a person's old recorded time is thus removed without new
    // time for those shifts. The day added to the employment's end keeps its last day included.
    zq::db::Query read(
        tr, QStringLiteral("SELECT TOOGRAAFIK.TOOGRAFFIK_ID, TOOGRAAFIK.I_K_ID, TOOGRAAFIK.TG_ALGUS, "
                           "TOOGRAAFIK.TG_LOPP") +
                from +
                QStringLiteral(" AND TOOGRAAFIK.TG_ALGUS >= ISIKU_KAARDID.TOOSUHE_ALATES AND "
                               "(ISIKU_KAARDID.TOOSUHTE_LOPP IS NULL OR TOOGRAAFIK.TG_ALGUS < "
                               "DATEADD(1 DAY TO ISIKU_KAARDID.TOOSUHTE_LOPP)) AND "
                               "TOOGRAAFIK.TL_PEATUMISE_ID IS NULL "
                               "ORDER BY TOOGRAAFIK.TG_ALGUS, TOOGRAAFIK.I_K_ID"));
    bind(read);
    // The pauses must come in order of time, because the loop below moves through the shift in one
    // direction.
    zq::db::Query pausid(tr, QStringLiteral("SELECT TG_P_ALGUS, TG_P_LOPP FROM TOOGRAAFIKU_PAUSID "
                                            "WHERE TOOGRAFFIK_ID = :TOOGRAFFIK_ID ORDER BY TG_P_ALGUS"));
    zq::db::Query lisa(tr, QStringLiteral("INSERT INTO TOOAEG (I_K_ID, TA_ALGUS, TA_LOPP) "
                                          "VALUES (:I_K_ID, :TA_ALGUS, :TA_LOPP)"));
    const auto insert = [&](int id, const QVariant& taAlgus, const QVariant& taLopp) {
        lisa.setParam(QStringLiteral("I_K_ID"), id);
        lisa.setParam(QStringLiteral("TA_ALGUS"), taAlgus);
        lisa.setParam(QStringLiteral("TA_LOPP"), taLopp);
        lisa.execute();
    };
    read.open();
    while (read.next()) {
        const int id = read.value(1).toInt();
        // kursor marks where the next piece of working time begins, at first the start of the
        // shift.
        QDateTime kursor = read.value(2).toDateTime();
        const QDateTime loppAeg = read.value(3).toDateTime();
        pausid.setParam(QStringLiteral("TOOGRAFFIK_ID"), read.value(0));
        pausid.open();
        while (pausid.next()) {
            const QDateTime pAlgus = pausid.value(0).toDateTime();
            // Working time is written up to the pause and goes on from the pause's end. A shift
            // from 08:00 to 17:00 with a pause from 12:00 to 13:00 gives the rows 08:00-12:00 and,
            // after the loop, 13:00-17:00.
            if (kursor < pAlgus) {
                insert(id, kursor, pAlgus);
                kursor = pausid.value(1).toDateTime();
            }
        }
        // The same query is opened again for the next shift with another id, so it is closed
        // first.
        pausid.close();
        // Adds the rest of the shift, or the whole shift when it has no pauses. A pause that lasts
        // to the shift's end leaves nothing to add.
        if (kursor < loppAeg)
            insert(id, kursor, loppAeg);
    }
    read.close();
    kopeerimine.commit();
}

// Passes the values of the other overload out one by one, in days and not in hours. The balance
// carried over is queried only when the caller gives a pointer for it.
void TdmTooPalkFirma::ArvutaTooajaKokkuvote(int iKId, double& norm, const QDate& perAlgus,
                                            const QDate& perLopp, const QDate& vahemikuAlgus,
                                            const QDate& vahemikuLopp, double& planeeritud, double& tootatud,
                                            double& yletunnid, double& pyhad, double& puhkepaevad, double& oo,
                                            double& ohtu, double& paev, double* ylekantud) {
    const TTooajaKokkuvote k =
        ArvutaTooajaKokkuvote(iKId, perAlgus, perLopp, vahemikuAlgus, vahemikuLopp, ylekantud != nullptr);
    norm = k.norm;
    planeeritud = k.planeeritud;
    tootatud = k.tootatud;
    yletunnid = k.yletunnid;
    pyhad = k.pyhad;
    puhkepaevad = k.puhkepaevad;
    oo = k.oo;
    ohtu = k.ohtu;
    paev = k.paev;
    if (ylekantud)
        *ylekantud = k.ylekantud;
}

// Works out the summary in days, which callers multiply by 24 for hours. Schedules, pauses and
// recorded time are counted between the clipped dates, while the norm also covers the period's
// days outside them.
TdmTooPalkFirma::TTooajaKokkuvote TdmTooPalkFirma::ArvutaTooajaKokkuvote(int iKId, const QDate& perAlgus,
                                                                         const QDate& perLopp,
                                                                         const QDate& vahemikuAlgus,
                                                                         const QDate& vahemikuLopp,
                                                                         bool ylekantud) {
    TTooajaKokkuvote k;
    zq::db::Transaction& tr = *m_trTooPalkFirma;
    // The interval is held inside the period, and an invalid bound means the period's own. For a
    // person employed from the 11th in a period from the 1st to the 30th, algus is the 11th.
    const QDate algus = !vahemikuAlgus.isValid() || vahemikuAlgus < perAlgus ? perAlgus : vahemikuAlgus;
    const QDate lopp = !vahemikuLopp.isValid() || vahemikuLopp > perLopp ? perLopp : vahemikuLopp;
    const double a = paevadeks(algus);
    const qint64 loppPaev = lopp.toJulianDay();
    const double l = static_cast<double>(loppPaev + 1);
    // Cuts a piece to the interval, since the queries below also return pieces that only start or
    // only end in it. A shift from 22:00 to 06:00 starting on the last day counts for 2 hours, and
    // one that started the evening before the first day counts for 6.
    const auto loika = [&](double& from, double& to) {
        if (from < a)
            from = a;
        if (paevNr(to) > loppPaev)
            to = l;
    };

    // The days of the period outside the interval take the norm of the
    // person's schedule descriptions.
    double n = 0;
    // With employment from the 11th this covers the 1st to the 10th. When the calculation from the
    // descriptions fails, nothing is added and the summary continues.
    if (perAlgus < algus &&
        ArvutaNormKirjeldustest(iKId, n, perAlgus, perLopp, QDateTime(perAlgus, QTime(0, 0)),
                                QDateTime(algus.addDays(-1), QTime(0, 0)), &tr))
        k.norm += n;
    // Reset so that the second part starts from zero and the first is not carried into it.
    n = 0;
    if (lopp < perLopp &&
        ArvutaNormKirjeldustest(iKId, n, perAlgus, perLopp, QDateTime(lopp.addDays(1), QTime(0, 0)),
                                QDateTime(perLopp, QTime(0, 0)), &tr))
        k.norm += n;

    const auto bind = [&](zq::db::Query& q) {
        q.setParam(QStringLiteral("I_K_ID"), iKId);
        q.setParam(QStringLiteral("A"), algus);
        q.setParam(QStringLiteral("L"), lopp);
    };
    // The days that count as scheduled when worked time is sorted below. A shift's starting day
    // counts even under a suspension, but its ending day only without one. The day after a
    // suspended night shift is therefore not a scheduled day through that shift alone.
    std::set<qint64> graafikuPaevad;
    {
        zq::db::Query q(
            tr, QStringLiteral("SELECT CAST(TG_ALGUS AS DATE) FROM TOOGRAAFIK WHERE I_K_ID = :I_K_ID AND "
                               "CAST(TG_ALGUS AS DATE) BETWEEN :A AND :L UNION "
                               "SELECT CAST(TG_LOPP AS DATE) FROM TOOGRAAFIK WHERE I_K_ID = :I_K_ID AND "
                               "TL_PEATUMISE_ID IS NULL AND CAST(TG_LOPP AS DATE) BETWEEN :A AND :L"));
        bind(q);
        q.open();
        while (q.next())
            graafikuPaevad.insert(q.value(0).toDate().toJulianDay());
    }
    {
        zq::db::Query q(
            tr, QStringLiteral("SELECT TG_ALGUS, TG_LOPP, TL_PEATUMISE_ID FROM TOOGRAAFIK "
                               "WHERE I_K_ID = :I_K_ID AND (CAST(TG_ALGUS AS DATE) BETWEEN :A AND :L OR "
                               "CAST(TG_LOPP AS DATE) BETWEEN :A AND :L)"));
        bind(q);
        q.open();
        while (q.next()) {
            double from = aeg(q, 0), to = aeg(q, 1);
            loika(from, to);
            // The norm takes in suspended shifts, the planned time does not. An 8-hour shift
            // during a suspension raises the norm by 8/24 and leaves the planned time as it was.
            k.norm += to - from;
            if (q.isNull(2))
                k.planeeritud += to - from;
        }
    }
    {
        zq::db::Query q(
            tr, QStringLiteral("SELECT P.TG_P_ALGUS, P.TG_P_LOPP, G.TL_PEATUMISE_ID FROM "
                               "TOOGRAAFIKU_PAUSID P JOIN TOOGRAAFIK G ON G.TOOGRAFFIK_ID = "
                               "P.TOOGRAFFIK_ID WHERE G.I_K_ID = :I_K_ID AND (CAST(P.TG_P_ALGUS AS DATE) "
                               "BETWEEN :A AND :L OR CAST(P.TG_P_LOPP AS DATE) BETWEEN :A AND :L)"));
        bind(q);
        q.open();
        while (q.next()) {
            double from = aeg(q, 0), to = aeg(q, 1);
            loika(from, to);
            // The shifts were added above with their pauses inside, so the pauses are taken off
            // here under the same suspension rule. A shift from 08:00 to 17:00 with an hour's
            // pause comes to 9 - 1 = 8 hours. Pauses are selected by their own dates and cut to
            // the interval like the shifts.
            k.norm -= to - from;
            if (q.isNull(2))
                k.planeeritud -= to - from;
        }
    }

    TPyhad pyhaPaevad;
    // Has to be loaded for the whole interval before the loop below asks about its days.
    loePyhad(pyhaPaevad, algus, lopp, tr);
    const int jurKood = JurKood();
    {
        zq::db::Query q(tr,
                        QStringLiteral("SELECT TA_ALGUS, TA_LOPP FROM TOOAEG WHERE I_K_ID = :I_K_ID AND "
                                       "TA_LOPP IS NOT NULL AND (CAST(TA_ALGUS AS DATE) BETWEEN :A AND :L OR "
                                       "CAST(TA_LOPP AS DATE) BETWEEN :A AND :L)"));
        bind(q);
        q.open();
        while (q.next()) {
            double from = aeg(q, 0), to = aeg(q, 1);
            loika(from, to);
            // Without this a record ending before its start would lower the worked total.
            if (to <= from)
                continue;
            k.tootatud += to - from;
            // Each calendar day of the piece is classified by itself.
            double kursor = from;
            while (kursor < to) {
                const qint64 paevNumber = paevNr(kursor);
                // The time of day as a fraction of the day. Work from 18:00 to 06:00 makes two
                // parts, 0.75 to 1 on the first day and 0 to 0.25 on the second. If the end lies
                // on a later day, the part runs to midnight, which is 1.0.
                const double osaAlgus = kursor - static_cast<double>(paevNumber);
                const double osaLopp = paevNr(to) == paevNumber ? to - static_cast<double>(paevNumber) : 1.0;
                // The order of the tests matters: a holiday takes the time even when the day is
                // scheduled, and that time is not split into night, day and evening. Only
                // scheduled days that are not holidays are split, and time on the remaining days
                // goes whole to the rest days.
                if (pyhaPaevad.on(paevNumber)) {
                    k.pyhad += osaLopp - osaAlgus;
                } else if (graafikuPaevad.count(paevNumber)) {
                    const TPaevaJaotus j = jaotaPaevaOsa(osaAlgus, osaLopp, jurKood);
                    k.oo += j.oo;
                    k.paev += j.paev;
                    k.ohtu += j.ohtu;
                } else {
                    k.puhkepaevad += osaLopp - osaAlgus;
                }
                // Moves to the next midnight, so the loop ends once the day holding the piece's
                // end is done.
                kursor = static_cast<double>(paevNumber + 1);
            }
        }
    }
    // The balance is the overtime of earlier periods less what was paid and what was cancelled.
    // The table holds hours, hence the division by 24 to match the other values. With no earlier
    // rows the sum is null and the balance is 0.
    if (ylekantud) {
        zq::db::Query q(
            tr, QStringLiteral("SELECT SUM(TA_YLE_TUNDE - TA_YLE_TUNDE_TASUDA - TA_YLE_T_TYHIST) FROM "
                               "TOOAEG_KOKKU WHERE I_K_ID = :I_K_ID AND P_PER_LOPP < :A"));
        q.setParam(QStringLiteral("I_K_ID"), iKId);
        q.setParam(QStringLiteral("A"), algus);
        q.execute();
        const auto sum = q.isNull(0) ? std::nullopt : zq::Decimal::fromVariant(q.value(0));
        k.ylekantud = sum ? sum->toDouble() / 24.0 : 0.0;
    }
    // Overtime is measured against the planned time, not the norm, so suspended shifts don't
    // reduce it. It is negative when less was worked than planned.
    k.yletunnid = k.tootatud - k.planeeritud;
    return k;
}

// Expects hours, unlike the summary's own values, so the caller converts first. The row is written
// by a stored procedure that is called through a SELECT, and the id it returns is the result.
int TdmTooPalkFirma::SalvestaTooajaKokkuvote(int iKId, int pPerId, double norm, double planeeritud,
                                             double tootatud, double yletunnid, double pyhad,
                                             double puhkepaevad, double oo, double ohtu, double paev,
                                             double yletunnidTasuda) {
    zq::db::Query q(
        *m_trTooPalkFirma,
        QStringLiteral("SELECT TOOAEG_KOKKU_ID FROM TOOAEG_KOKKU_INS_UPD(:I_K_ID, :P_PER_ID, "
                       ":TG_NORM_TUNDE, :TG_KOKKU_TUNDE, :TA_KOKKU_TUNDE, :TA_YLE_TUNDE, :TA_PYHAD_TUNDE, "
                       ":TA_PUHKEP_TUNDE, :TA_OO_TUNDE, :TA_OHTU_TUNDE, :TA_PAEV_TUNDE, "
                       ":TA_YLE_TUNDE_TASUDA)"));
    q.setParam(QStringLiteral("I_K_ID"), iKId);
    q.setParam(QStringLiteral("P_PER_ID"), pPerId);
    q.setParam(QStringLiteral("TG_NORM_TUNDE"), norm);
    q.setParam(QStringLiteral("TG_KOKKU_TUNDE"), planeeritud);
    q.setParam(QStringLiteral("TA_KOKKU_TUNDE"), tootatud);
    q.setParam(QStringLiteral("TA_YLE_TUNDE"), yletunnid);
    q.setParam(QStringLiteral("TA_PYHAD_TUNDE"), pyhad);
    q.setParam(QStringLiteral("TA_PUHKEP_TUNDE"), puhkepaevad);
    q.setParam(QStringLiteral("TA_OO_TUNDE"), oo);
    q.setParam(QStringLiteral("TA_OHTU_TUNDE"), ohtu);
    q.setParam(QStringLiteral("TA_PAEV_TUNDE"), paev);
    q.setParam(QStringLiteral("TA_YLE_TUNDE_TASUDA"), yletunnidTasuda);
    q.execute();
    const int id = q.value(0).toInt();
    q.close();
    return id;
}

int TdmTooPalkFirma::SalvestaIsikuTooajaKokkuvote(int iKId, const TPalgaPerArvutParams& params) {
    // The employment of the current card bounds the interval; the norm of
    // the period's other days comes from the descriptions.
    QDate alates, lopp;
    {
        // Takes the highest version among the cards in these two states. When there is none, both
        // dates stay invalid and the summary covers the whole period; a missing end of employment
        // likewise means the period's end.
        zq::db::Query q(*m_trTooPalkFirma,
                        QStringLiteral("SELECT FIRST 1 TOOSUHE_ALATES, TOOSUHTE_LOPP FROM ISIKU_KAARDID "
                                       "WHERE I_K_ID = :I_K_ID AND STATE IN (0, 4) ORDER BY VERSIOON DESC"));
        q.setParam(QStringLiteral("I_K_ID"), iKId);
        q.execute();
        if (!q.eof()) {
            alates = q.value(0).toDate();
            lopp = q.value(1).toDate();
        }
        q.close();
    }
    const TTooajaKokkuvote k = ArvutaTooajaKokkuvote(iKId, params.PerAlgus, params.PerLopp, alates, lopp);
    const double h = 24.0;
    const double yle = k.yletunnid * h;
    // The overtime is stored with its sign, but the part to be paid never goes below zero. With
    // 150 hours worked and 160 planned, -10 and 0 are saved.
    return SalvestaTooajaKokkuvote(iKId, params.PPerId, k.norm * h, k.planeeritud * h, k.tootatud * h, yle,
                                   k.pyhad * h, k.puhkepaevad * h, k.oo * h, k.ohtu * h, k.paev * h,
                                   yle > 0 ? yle : 0.0);
}

void TdmTooPalkFirma::NaitaTooAegKokkuPerioodi(int pPerId) {
    zq::db::QueryDataSet& ds = quTooAegKokku();
    // The period's id is captured by value because the dataset keeps the filter after this method
    // has returned.
    ds.onFilterRecord = [pPerId](zq::db::DataSet& d, bool& accept) {
        accept = d.value(QStringLiteral("P_PER_ID")).toInt() == pPerId;
    };
    // An id of 0 or less turns the filter off, and rows of all periods are shown.
    ds.setFiltered(pPerId > 0);
    if (!ds.isActive())
        ds.open();
    // A dataset that was already open still has rows chosen for the earlier period, so the new
    // filter is applied to it explicitly.
    ds.refilter();
    ds.first();
}

// Builds the summary as lines of text for one interval. The same dates serve as period and
// interval, so the norm in k comes wholly from the schedule, and the norm from the descriptions is
// calculated apart to stand beside it.
QString TdmTooPalkFirma::IsikuTooaegKokkuTekst(int iKId, const QString& nimi, const QDate& algus,
                                               const QDate& lopp) {
    const TTooajaKokkuvote k = ArvutaTooajaKokkuvote(iKId, algus, lopp, algus, lopp, true);
    double kirjeldustest = 0;
    const bool normOk = ArvutaNormKirjeldustest(iKId, kirjeldustest, algus, lopp,
                                                QDateTime(algus, QTime(0, 0)), QDateTime(lopp, QTime(0, 0)));
    const QString format = zq::util::getFormatSettings().shortDateFormat;
    const QChar sep = zq::util::getFormatSettings().decimalSeparator;
    const auto tunde = [sep](double paevi) -> QString {
        // Turns days into rounded hours without trailing zeros: 0.3125 becomes 7.5, shown with the
        // user's decimal separator.
        QString t = QString::number(zq::util::RoundBank(paevi * 24.0), 'g', 15);
        return t.replace(u'.', sep);
    };
    const auto rida = [](const QString& silt, const QString& vaartus) -> QString {
        return silt + u' ' + vaartus;
    };
    QStringList read;
    read << _("Isik") + QStringLiteral(" ID=") + QString::number(iKId) + u' ' + nimi;
    read << rida(_("Periood:"), algus.toString(format) + QStringLiteral("...") + lopp.toString(format));
    // A failed calculation from the descriptions is shown as a text in place of the number, so it
    // can't be mistaken for a norm of 0.
    read << rida(_("Normtööaeg graafikust:"), tunde(k.norm) + QStringLiteral(", ") + _("graafikuliikidest:") +
                                                  u' ' +
                                                  (normOk ? tunde(kirjeldustest) : _("ei õnnestunud")));
    read << rida(_("Planeeritud tööaeg:"), tunde(k.planeeritud));
    read << rida(_("Teg.tööaeg:"), tunde(k.tootatud));
    // These two pieces are not translated.
    QString yle = _("Ületunnid") + u' ';
    // The opening balance appears only when it is not zero, while the period's overtime is always
    // printed, also when negative.
    if (k.ylekantud != 0)
        yle += QStringLiteral(": algsaldo: ") + tunde(k.ylekantud) + u' ';
    read << yle + QStringLiteral("perioodil: ") + tunde(k.yletunnid);
    read << rida(_("Riigipühade aeg:"), tunde(k.pyhad));
    read << rida(_("Puhkepäevade aeg:"), tunde(k.puhkepaevad));
    read << rida(_("Öine aeg:"), tunde(k.oo));
    read << rida(_("Õhtune aeg:"), tunde(k.ohtu));
    read << rida(_("Päevane aeg:"), tunde(k.paev));
    return read.join(QStringLiteral("\r\n"));
}

} // namespace zq::payroll
