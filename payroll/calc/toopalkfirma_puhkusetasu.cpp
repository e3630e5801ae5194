// Sending a person on vacation: the vacation pay split over the base pay
// types on an extra card of the period the vacation starts in, and the
// actual vacation recorded after it.
#include "payroll/calc/toopalkfirma.h"

#include "core/db/displayformat.h"
#include "core/db/memdataset.h"
#include "core/db/query.h"
#include "core/db/querydataset.h"
#include "core/db/transaction.h"
#include "core/util/error.h"
#include "core/util/rounding.h"
#include "core/util/translation.h"
#include "core/util/user_dialogs.h"
#include "payroll/calc/palgaarvestkaart.h"
#include "payroll/calc/palgaarvestkaart_uus.h"

namespace zq::payroll {

using zq::util::_;
using zq::util::getUserDialogs;

namespace {

// An invalid date gives an empty text, so a suspension without an end prints nothing after its
// dots.
QString kuupText(const QDate& d) {
    return d.isValid() ? d.toString(QStringLiteral("dd.MM.yyyy")) : QString();
}

// Fills the first %s with a and, if another one remains, that one with b. The 2 is the length of
// the marker itself. Callers pass a text that holds at least one %s, and b can be left out when
// there is just one.
QString fillS(QString text, const QString& a, const QString& b = {}) {
    text.replace(text.indexOf(QStringLiteral("%s")), 2, a);
    if (text.contains(QStringLiteral("%s")))
        text.replace(text.indexOf(QStringLiteral("%s")), 2, b);
    return text;
}

} // namespace

// Returns true when no unconfirmed card stands in the way. Otherwise the outcome depends on tekst:
// with a pointer the list is handed back and the result is false without a dialog, and with null
// the user is asked and a Yes gives true. Note that the end date comes before the start date in
// the parameters.
bool TdmTooPalkFirma::KontrolliKinnitamataKaarte(int iKId, zq::db::Transaction& tr, QString* tekst,
                                                 const QDate& lopp, const QDate& algus) {
    // A card's own special dates win over those of its period. The two date conditions together
    // test for overlap, so a card that merely touches the interval counts. Grouping by currency
    // gives one row per card and currency, and HAVING drops those whose vacation-relevant amounts
    // cancel out, such as 100 and -100.
    zq::db::Query q(
        tr, QStringLiteral("SELECT H.PALGA_AK_NR, COALESCE(H.P_PER_ALGUS_ERI, P.P_PER_ALGUS) AS "
                           "P_PER_ALGUS_USE, COALESCE(H.P_PER_LOPP_ERI, P.P_PER_LOPP) AS P_PER_LOPP_USE, "
                           "K.VAL_KOOD, SUM(K.ARVESTATUD_VAL) FROM PALGA_AK_KOOND K "
                           "JOIN PALGA_AK_HEAD H ON H.PALGA_AK_HEAD_ID = K.PALGA_AK_HEAD_ID "
                           "LEFT JOIN PALGA_PERIOODID P ON P.P_PER_ID = H.P_PER_ID "
                           "LEFT JOIN TOOTASU_LIIGID_SISE S ON S.TOOTASU_LIIGID_KOOD = K.TOOTASU_LIIGID_KOOD "
                           "LEFT JOIN TOOTASU_LIIGID_PSEAD PS ON "
                           "PS.TOOTASU_LIIGID_PSEAD_KOOD = S.TOOTASU_LIIGID_PSEAD_KOOD "
                           "WHERE H.STATE IN (0, 3, 5) AND H.KINNITATUD IS NULL AND H.I_K_ID = :I_K_ID "
                           "AND COALESCE(H.P_PER_ALGUS_ERI, P.P_PER_ALGUS) <= :LOPP "
                           "AND COALESCE(H.P_PER_LOPP_ERI, P.P_PER_LOPP) >= :ALGUS "
                           "AND PS.SISALDUB_PUHKUSES > 0 GROUP BY 1, 2, 3, 4 "
                           "HAVING SUM(K.ARVESTATUD_VAL) <> 0"));
    q.setParam(QStringLiteral("I_K_ID"), iKId);
    q.setParam(QStringLiteral("LOPP"), lopp);
    q.setParam(QStringLiteral("ALGUS"), algus);
    q.open();
    QString read;
    while (q.next())
        read += QStringLiteral("\r\n* ") + _("Palga ak.nr:") + u' ' + q.value(0).toString() +
                QStringLiteral(", ") + _("Periood:") + u' ' + kuupText(q.value(1).toDate()) + u'-' +
                kuupText(q.value(2).toDate()) + QStringLiteral(", ") + _("Summa:") + u' ' +
                zq::db::formatNumber(QStringLiteral("#,##0.00"),
                                     zq::Decimal::fromVariant(q.value(4)).value_or(zq::Decimal())) +
                u' ' + q.value(3).toString().trimmed();
    if (read.isEmpty())
        return true;
    const QString text =
        _("Isikul on osad varasemad puhkusetasu arvutust mõjutavad palgaarvestuskaardid kinnitamata:") + read;
    // The text is assigned, not appended, and it is left untouched when nothing was found.
    if (tekst) {
        *tekst = text;
        return false;
    }
    zq::util::DialogQuestion dq;
    dq.text = text + QStringLiteral("\r\n\r\n") + _("Kas ikka soovite jätkata?");
    dq.caption = _("Hoiatus");
    dq.buttons = zq::util::DialogButtons::YesNo;
    dq.icon = zq::util::MessageKind::Warning;
    return getUserDialogs().Ask(dq) == zq::util::DialogAnswer::Yes;
}

// Tells whether a suspension of the employment overlaps the dates from algus to lopp, both
// included. A suspension with no end date counts as still running. With tekst given, a line for
// each overlapping row is appended to what the string already holds, so the caller starts with an
// empty one.
bool TdmTooPalkFirma::LeiaKattuvadPeatumised(int iKId, zq::db::Transaction& tr, QString* tekst,
                                             const QDate& lopp, const QDate& algus) {
    zq::db::Query q(
        tr, QStringLiteral("SELECT TL_PEAT_ALGUS, TL_PEAT_LOPP, TL_PEAT_LIIK_KOOD, TL_PEAT_KOMMENT "
                           "FROM TL_PEATUMISED WHERE I_K_ID = :I_K_ID AND TL_PEAT_ALGUS <= :LOPP AND "
                           "(TL_PEAT_LOPP IS NULL OR TL_PEAT_LOPP >= :ALGUS) ORDER BY TL_PEAT_ALGUS"));
    q.setParam(QStringLiteral("I_K_ID"), iKId);
    q.setParam(QStringLiteral("LOPP"), lopp);
    q.setParam(QStringLiteral("ALGUS"), algus);
    q.open();
    bool leitud = false;
    while (q.next()) {
        if (q.value(0).toDate().isValid())
            leitud = true;
        // Without a text to fill, the first hit settles the answer and the remaining rows need not
        // be read.
        if (!tekst) {
            if (leitud)
                break;
            continue;
        }
        *tekst += QStringLiteral("\r\n* ") + kuupText(q.value(0).toDate()) + QStringLiteral("...") +
                  kuupText(q.value(1).toDate()) + QStringLiteral(", ") + q.value(2).toString().trimmed() +
                  QStringLiteral(", ") + q.value(3).toString().trimmed();
    }
    return leitud;
}

// The vacation-pay card of a paid vacation; its number, 0 when refused
// (shown) and -1 when nothing may be saved at all.
int TdmTooPalkFirma::looPuhkusetasuKaart(TIsikPuhkuseleParams& params, zq::db::Transaction& tr) {
    zq::util::UserDialogs& dialogs = getUserDialogs();
    zq::db::MemDataSet& alus = tamPTAlusTasud();
    // This check of all base rows comes before the card is created, so a missing vacation pay type
    // stops the work while there is nothing to undo. Rows that don't count towards vacation pay
    // may lack the type.
    for (alus.first(); !alus.eof(); alus.next()) {
        if (alus.value(QStringLiteral("PUHKUSE_TASULIIK")).toString().trimmed().isEmpty() &&
            alus.value(QStringLiteral("SISALDUB_PUHKUSES")).toInt() >= 1) {
            dialogs.Error(fillS(_("Puhkusetasu tasuliik väärtustamata (alustasuliik '%s')!"),
                                alus.value(QStringLiteral("TOOTASU_LIIGID_KOOD")).toString().trimmed()));
            return -1;
        }
    }
    // The period is looked up by the first day of the vacation, so a vacation running over a
    // month's end still gets one card in the period where it starts.
    const TLeitudPalgaperiood per = LeiaPalgaperiood(params.algus, tr);
    if (per.id == 0) {
        dialogs.Error(fillS(_("Ei leia sobivat palgaperioodi kuupäevale %s!"), kuupText(params.algus)));
        return -1;
    }
    if (per.lopetatud) {
        dialogs.Error(fillS(_("Palgaperiood %s on kinnitatud!"), PerioodiNimi(per.algus, per.lopp)));
        return -1;
    }
    std::unique_ptr<TdmPalgaArvestKaart> kaart = LooPalgaArvestKaart(
        params.iKId, per.id, per.algus, per.lopp, params.algus, params.lopp, params.makseKuup, 0, 1);
    if (!kaart)
        return -1;
    try {
        // Zero base days would mean dividing by zero. The user is warned and the rows are still
        // added with the amount 0, which leaves the card ready for the amounts to be entered by
        // hand.
        if (params.aluspaevi == 0)
            dialogs.Warning(_("Ei oska leida puhkuse päevatasu, kuna aluspäevade arv on null!") +
                            QStringLiteral("\r\n") + _("Puhkusetasu summad tuleb arvutada käsitsi."));
        const QString selgitus = QString(params.selgitus + u' ' + params.alus).trimmed();
        bool lisatud = false;
        for (alus.first(); !alus.eof(); alus.next()) {
            if (alus.value(QStringLiteral("SISALDUB_PUHKUSES")).toInt() <= 0)
                continue;
            // Each base type gets its share by days: a base sum of 6000 over 180 base days and a
            // vacation of 14 days give 6000 * 14 / 180 = 466.67. Rounding is done row by row, so
            // the card's total is a sum of rounded parts. Multiplying the double first keeps the
            // division in floating point.
            const double summa =
                params.aluspaevi == 0
                    ? 0.0
                    : zq::util::RoundBank(alus.value(QStringLiteral("P_SUMMA_PVAL")).toDouble() *
                                          params.paevi / params.aluspaevi);
            lisaAlusRida(*kaart, alus, "PUHKUSE_TASULIIK", params.valuuta, selgitus,
                         zq::Decimal::fromDouble(summa, 2));
            lisatud = true;
        }
        // lisatud tells the saving step whether the loop above put a row on the card.
        salvestaUusKaart(*kaart, lisatud);
    } catch (const zq::util::EZQError&) {
        // The unfinished card is cancelled before the error goes on to the caller, which still has
        // to handle it.
        kaart->Cancel();
        throw;
    }
    // The card's ownership passes on here, so kaart must not be used after this line.
    return suleUusKaart(std::move(kaart), m_kaardiAknad);
}

// Records the vacation in a fixed order: suspensions are checked first, then a paid vacation gets
// its card, and the vacation row comes last because it stores the card's number. Overlapping
// suspensions or a negative result from looPuhkusetasuKaart end the work before a vacation row is
// added.
void TdmTooPalkFirma::ArvutaPuhkusetasu(TIsikPuhkuseleParams& params, zq::db::Transaction& tr) {
    QString peatumised;
    if (LeiaKattuvadPeatumised(params.iKId, tr, &peatumised, params.lopp, params.algus)) {
        getUserDialogs().Error(fillS(_("Isikul on perioodiga %s...%s kattuvaid töölepingu peatumisi:"),
                                     kuupText(params.algus), kuupText(params.lopp)) +
                               QStringLiteral("\r\n") + peatumised);
        return;
    }
    // Cleared first so that a number left from earlier use of params is not linked to an unpaid
    // vacation.
    params.palgaAkNr = 0;
    if (params.tasustatud) {
        const int nr = looPuhkusetasuKaart(params, tr);
        // Only a negative number stops here. With 0 the vacation is still recorded, just without a
        // card number.
        if (nr < 0)
            return;
        params.palgaAkNr = nr;
    }
    zq::db::QueryDataSet& ds = quTegelikPuhkus();
    if (!ds.isActive())
        ds.open();
    const QVariant isikId = zq::db::selectValue(tr,
                                                QStringLiteral("SELECT ISIK_ID FROM ISIKUTE_POHI "
                                                               "WHERE I_K_ID = :I_K_ID"),
                                                {{QStringLiteral("I_K_ID"), params.iKId}});
    ds.append();
    ds.setValue(QStringLiteral("ISIK_ID"), isikId);
    ds.setValue(QStringLiteral("I_K_ID"), params.iKId);
    ds.setValue(QStringLiteral("PUHKUSE_LIIK_KOOD"), params.puhkuseLiikKood);
    ds.setValue(QStringLiteral("TP_ALGUS"), params.algus);
    ds.setValue(QStringLiteral("TP_LOPP"), params.lopp);
    // Empty texts are not written, so these fields keep the state that append gave them.
    if (!params.alus.isEmpty())
        ds.setValue(QStringLiteral("T_P_ALUS"), params.alus);
    if (!params.selgitus.isEmpty())
        ds.setValue(QStringLiteral("T_P_KOMMENT"), params.selgitus);
    if (params.palgaAkNr > 0)
        ds.setValue(QStringLiteral("PALGA_AK_NR"), params.palgaAkNr);
    ds.post();
}

// Steps back from the start until two working days are counted, skipping Saturdays, Sundays and
// holidays. For a vacation starting on a Monday with no holidays near, Friday is the first and
// Thursday the second, so Thursday is returned. An invalid start gives an invalid date.
QDate TdmTooPalkFirma::PuhkusetasuVaikeKuupaev(const QDate& algus) {
    if (!algus.isValid())
        return {};
    TPyhad pyhad;
    // Holidays are loaded for the 30 days before the start, which is the stretch the loop below
    // can check against.
    loePyhad(pyhad, algus.addDays(-30), algus, GetTransaction());
    QDate d = algus;
    for (int loetud = 0; loetud < 2;) {
        d = d.addDays(-1);
        if (d.dayOfWeek() < 6 && !pyhad.on(d.toJulianDay()))
            ++loetud;
    }
    return d;
}

// Fills in the calculated fields of params, shows them in one question and records the vacation
// after a Yes. The fields are set before the question, so they stay changed even when the answer
// is No and the result is false.
bool TdmTooPalkFirma::SaadaIsikPuhkusele(TIsikPuhkuseleParams& params) {
    zq::db::Transaction& tr = GetTransaction();
    {
        zq::db::Query q(tr, QStringLiteral("SELECT ON_TASUSTATUD, ON_KORRALINE FROM PUHKUSE_LIIGID "
                                           "WHERE PUHKUSE_LIIK_KOOD = :K"));
        q.setParam(QStringLiteral("K"), params.puhkuseLiikKood);
        q.open();
        // When the vacation type has no row, both flags keep the values the caller gave.
        if (q.next()) {
            params.tasustatud = q.value(0).toInt() > 0;
            params.korraline = q.value(1).toInt() > 0;
        }
    }
    params.paevi = PaevadeArv(params.lopp, params.algus) - MittePuhkusePaevi(params.algus, params.lopp, tr);
    const auto kuup = [](const QDate& d) { return d.toString(QStringLiteral("dd.MM.yyyy")); };
    QString tekst = params.isikuNimi + QStringLiteral(", ") + kuup(params.algus) + QStringLiteral(" - ") +
                    kuup(params.lopp) + QStringLiteral("\r\n");
    if (params.tasustatud) {
        // The six months before the calculation date's month, from the day
        // before their first.
        const QDate kuuAlgus(params.arvutusKuup.year(), params.arvutusKuup.month(), 1);
        QString nb;
        // For a calculation date in July the interval ends on 30 June and starts on 31 December.
        // Passing nb keeps the check from opening its own dialog; its list is added to the
        // question further down.
        const bool kinnitatud = KontrolliKinnitamataKaarte(params.iKId, tr, &nb, kuuAlgus.addDays(-1),
                                                           kuuAlgus.addMonths(-6).addDays(-1));
        QString vead;
        zq::Decimal pt;
        // This call supplies both the base days that looPuhkusetasuKaart divides by and the daily
        // pay used below, so it has to succeed before the user is asked.
        if (!ArvutaPuhkuseSeis(params.iKId, tr, false, false, true, nullptr, nullptr, &params.aluspaevi,
                               &vead, nullptr, &pt, params.arvutusKuup)) {
            getUserDialogs().Error(_("Puhkusetasu arvutusel tekkisid vead:") + u' ' + vead);
            return false;
        }
        params.paevaTasu = pt;
        params.valuuta = GetBaasValuuta(params.arvutusKuup);
        // This is the amount for the question, 14 days at 33.33 giving 466.62. The card's rows
        // don't use it: looPuhkusetasuKaart works them out from the base sums.
        params.puhkuseTasu = zq::Decimal::fromDouble(zq::util::RoundBank(params.paevi * pt.toDouble()), 2);
        tekst += _("Puhkusetasu") + u'=' + zq::db::plainNumberText(params.puhkuseTasu) +
                 QStringLiteral(" (") + _("päevatasu") + u'=' + zq::db::plainNumberText(pt) +
                 QStringLiteral(", ") + _("päevi") + u'=' + QString::number(params.paevi) + u')';
        if (!kinnitatud)
            tekst += QStringLiteral("\r\n\r\n") + _("NB!") + u' ' + nb + QStringLiteral("\r\n");
    } else {
        tekst += _("Palgata puhkus");
    }
    const QString kysimus = tekst + QStringLiteral("\r\n") + _("Jätkame ?");
    if (!getUserDialogs().askYesNo(kysimus, _("Isiku puhkusele saatmine")))
        return false;
    ArvutaPuhkusetasu(params, tr);
    return true;
}

} // namespace zq::payroll
