// Payroll periods: the list and its filter, the first and last period, new
// periods, confirming and withdrawing with the payroll lock date, and the
// rules that keep absence dates out of confirmed periods.
//
// Every read here raises when it fails: a period whose state cannot be read
// is never taken for an open one.

#include "core/db/dataset.h"
#include "core/db/dataset_hooks.h"
#include "core/db/datasetmodel.h"
#include "core/db/field.h"
#include "core/db/query.h"
#include "core/db/querydataset.h"
#include "core/db/retaining_scope.h"
#include "core/db/transaction.h"
#include "core/maindata/module_id.h"
#include "core/util/error.h"
#include "core/util/format_settings.h"
#include "core/util/translation.h"
#include "core/util/user_dialogs.h"
#include "ledger/maindata/zqmaindata.h"
#include "payroll/calc/toopalkfirma.h"

namespace zq::payroll {

using zq::maindata::ModuleId;
using zq::util::_;
using zq::util::getUserDialogs;

namespace {

// Follows the user's short date format; an invalid date gives empty text.
QString dateText(const QDate& d) {
    return d.isValid() ? d.toString(zq::util::getFormatSettings().shortDateFormat) : QString();
}

QString kinnitamiseTiitel() {
    return _("Perioodi kinnitamine");
}

} // namespace

// Attaches the filter and the shown texts to the period list. The labels and the name's text
// handler are set again after each open.
void TdmTooPalkFirma::wirePeriodEvents() {
    zq::db::QueryDataSet& per = quPalgaPerioodid();
    per.onFilterRecord = [this](zq::db::DataSet& ds, bool& accept) {
        quPalgaPerioodidFilterRecord(ds, accept);
    };
    // The lists show a period by its dates.
    zq::db::chainAfterOpen(per, [](zq::db::DataSet& ds) {
        zq::db::setDisplayLabels(ds, {{"P_PER_NIMI", "Periood"},
                                      {"P_PER_ALGUS", "Algus"},
                                      {"P_PER_LOPP", "Lõpp"},
                                      {"P_PER_LOPETATUD", "Kinnitatud"},
                                      {"KINNITAJA", "Kinnitaja"},
                                      {"KINNITATUD_AEG", "Kinnitatud (aeg)"},
                                      {"MADE", "Loodud"},
                                      {"MADE_BY", "Looja"}});
        // The name is built from the row's dates each time it is shown, and the stored P_PER_NIMI
        // is not used. The handler holds the dataset by reference and so reads whichever row is
        // current at that moment.
        if (zq::db::Field* f = ds.findField(QStringLiteral("P_PER_NIMI")))
            f->onGetText = [&ds](zq::db::Field&, QString& text, bool) {
                text = PerioodiNimi(ds.value(QStringLiteral("P_PER_ALGUS")).toDate(),
                                    ds.value(QStringLiteral("P_PER_LOPP")).toDate());
            };
    });
}

// With both switches on or both off, every period is shown. With just one on, only the periods in
// that state pass, so turning both off does not empty the list.
void TdmTooPalkFirma::quPalgaPerioodidFilterRecord(zq::db::DataSet& ds, bool& accept) const {
    if (PerFiltKinnitamata == PerFiltKinnitatud) {
        accept = true;
        return;
    }
    const bool kinnitatud = ds.value(QStringLiteral("P_PER_LOPETATUD")).toInt() == 1;
    accept = (PerFiltKinnitamata && !kinnitatud) || (PerFiltKinnitatud && kinnitatud);
}

// The result is cut to 30 characters. With a dd.MM.yyyy format "01.01.2024-31.01.2024" takes 21,
// so only a longer date format is affected.
QString TdmTooPalkFirma::PerioodiNimi(const QDate& algus, const QDate& lopp) {
    return QString(dateText(algus) + u'-' + dateText(lopp)).left(30);
}

// Returns the id of the first or the last period by start date and fills in its dates. With no
// periods it returns 0 and sets both dates invalid. Ordering by id as well makes the choice
// definite when two periods start on the same day.
int TdmTooPalkFirma::GetPeriood(QDate& algus, QDate& lopp, bool esimene) {
    zq::db::Transaction& tr = GetTransaction();
    zq::db::Query q(tr, esimene ? QStringLiteral("SELECT FIRST 1 P_PER_ID, P_PER_ALGUS, P_PER_LOPP FROM "
                                                 "PALGA_PERIOODID ORDER BY P_PER_ALGUS, P_PER_ID")
                                : QStringLiteral("SELECT FIRST 1 P_PER_ID, P_PER_ALGUS, P_PER_LOPP FROM "
                                                 "PALGA_PERIOODID ORDER BY P_PER_ALGUS DESC, P_PER_ID DESC"));
    q.open();
    if (!q.next()) {
        algus = lopp = QDate();
        return 0;
    }
    algus = q.value(1).toDate();
    lopp = q.value(2).toDate();
    return q.value(0).toInt();
}

// An invalid date means that there is no period yet, so callers must test it before calculating
// with it.
QDate TdmTooPalkFirma::GetEsimesePerioodiAlgus() {
    QDate algus, lopp;
    return GetEsimenePeriood(algus, lopp) ? algus : QDate();
}

// Proposes the period after the last one. It starts the next day and keeps a monthly rhythm: after
// 31.01.2024 it runs 01.02 to 29.02.2024, and after 14.01.2024 it runs 15.01 to 14.02.2024. With
// no earlier period both dates are left invalid.
void TdmTooPalkFirma::PakuUusPeriood(const QDate& viimaneLopp, QDate& algus, QDate& lopp) {
    if (!viimaneLopp.isValid()) {
        algus = lopp = QDate();
        return;
    }
    algus = viimaneLopp.addDays(1);
    const QDate kuuLopp(algus.year(), algus.month(), algus.daysInMonth());
    // The end is the month's last day moved on by the start's day number less one. For a start on
    // 15.01 that is 31.01 plus 14 days, 14.02; for a start on the 1st nothing is added.
    lopp = kuuLopp.addDays(algus.day() - 1);
}

void TdmTooPalkFirma::LoeUuePerioodiKuupaevad(const QString& algusTekst, const QString& loppTekst,
                                              QDate& algus, QDate& lopp) const {
    // The output dates are written only after all checks have passed, so an error leaves the
    // caller's values as they were. Equal dates are accepted and give a period of one day.
    if (algusTekst.trimmed().isEmpty())
        throw zq::util::EZQError(_("Perioodi alguskuupäev on kohustuslik!"));
    if (loppTekst.trimmed().isEmpty())
        throw zq::util::EZQError(_("Perioodi lõpukuupäev on kohustuslik!"));
    const QDate a = LoeKuupaev(algusTekst);
    const QDate l = LoeKuupaev(loppTekst);
    if (a > l)
        throw zq::util::EZQError(_("Perioodi alguskuupäev ei saa olla lõpukuupäevast suurem!"));
    algus = a;
    lopp = l;
}

// Returns the new period's id, 0 when the payroll lock does not allow the start date, or -1 when
// the dates overlap an existing period. Callers must tell these apart, and a test for non-zero
// would take an overlap for success.
int TdmTooPalkFirma::UusPalgaPeriood(int alusPerId, const QDate& algus, const QDate& lopp) {
    if (!MainData().periodLocks().IsPeriodOpen(ModuleId::Payroll, true, algus))
        return 0;
    zq::db::Transaction& tr = GetTransaction();
    zq::db::RetainingScope uus(tr);
    int uusId = 0;
    {
        // The query lives in its own block so that it is gone before the commit below. An error
        // thrown inside leaves the method without reaching that commit.
        zq::db::Query q(tr,
                        QStringLiteral("SELECT UUS_P_PER_ID FROM UUS_PALGA_PER(:P_PER_ALGUS, :P_PER_LOPP, "
                                       ":ALUS_P_PER_ID)"));
        q.setParam(QStringLiteral("P_PER_ALGUS"), algus);
        q.setParam(QStringLiteral("P_PER_LOPP"), lopp);
        // An id of 0 or less means that there is no base period and is passed as NULL.
        q.setParam(QStringLiteral("ALUS_P_PER_ID"), alusPerId > 0 ? QVariant(alusPerId) : QVariant());
        q.open();
        if (!q.next())
            throw zq::util::EZQError(_("Uut palgaperioodi ei loodud"));
        uusId = q.value(0).toInt();
    }
    if (uusId == -1) {
        // The scope is committed before the dialog opens, so it does not wait for the user to
        // answer.
        uus.commit();
        getUserDialogs().Error(_("VIGA:") + u' ' + _("Kattumine olemasoleva palgaperioodiga!"));
        return -1;
    }
    uus.commit();
    // The open list does not hold the new row. Closing it makes the next open, such as the one in
    // locatePeriood, read it from the database.
    quPalgaPerioodid().close();
    return uusId;
}

// Counts the period's unconfirmed cards and, if asked, how many of them are empty, meaning without
// any row in PALGA_AK_KOOND. With 5 cards of which 3 have such rows, it returns 5 and sets
// tyhjadKaardid to 2.
int TdmTooPalkFirma::LoeKinnitamataKaardid(int perId, int* tyhjadKaardid, const TSqlTingimus& lisaTingimus) {
    zq::db::Transaction& tr = GetTransaction();
    QString from = QStringLiteral("FROM PALGA_AK_HEAD ");
    // The person tables are joined only when an extra condition may refer to them. Matching the
    // card version keeps a person with several versions from having each pay card counted more
    // than once.
    if (!lisaTingimus.isEmpty())
        from += QStringLiteral("LEFT JOIN ISIKUTE_POHI ON ISIKUTE_POHI.I_K_ID = PALGA_AK_HEAD.I_K_ID "
                               "LEFT JOIN ISIKU_KAARDID ON ISIKU_KAARDID.I_K_ID = ISIKUTE_POHI.I_K_ID "
                               "AND ISIKU_KAARDID.VERSIOON = ISIKUTE_POHI.I_K_VERSIOON ");
    // The extra condition is put in brackets; an OR inside it would otherwise escape the period
    // and state conditions.
    const QString where =
        QStringLiteral("WHERE PALGA_AK_HEAD.P_PER_ID = :P_PER_ID AND PALGA_AK_HEAD.STATE IN "
                       "(0, 3, 5) AND PALGA_AK_HEAD.KINNITATUD IS NULL") +
        (lisaTingimus.isEmpty() ? QString() : QStringLiteral(" AND (") + lisaTingimus.sql + u')');
    // EXISTS is used instead of a join so that a card with many rows in PALGA_AK_KOOND still
    // counts as one.
    zq::db::Query q(tr,
                    QStringLiteral("SELECT COUNT(*), SUM(CASE WHEN EXISTS (SELECT 1 FROM PALGA_AK_KOOND K "
                                   "WHERE K.PALGA_AK_HEAD_ID = PALGA_AK_HEAD.PALGA_AK_HEAD_ID) THEN 1 ELSE "
                                   "0 END) ") +
                        from + where);
    q.setParam(QStringLiteral("P_PER_ID"), perId);
    for (auto it = lisaTingimus.params.cbegin(); it != lisaTingimus.params.cend(); ++it)
        q.setParam(it.key(), it.value());
    q.open();
    // A count without grouping gives one row even when nothing matches, so the result of next()
    // needs no test.
    q.next();
    const int koik = q.value(0).toInt();
    // SUM over no rows is NULL, not 0, and is therefore tested before it is read.
    if (tyhjadKaardid)
        *tyhjadKaardid = koik - (q.isNull(1) ? 0 : q.value(1).toInt());
    return koik;
}

// Counts the unconfirmed orders whose payment date lies between the two dates, both included. The
// end date comes before the start date in the parameter list, and the compiler would not notice a
// swap.
int TdmTooPalkFirma::LoeKinnitamataOrderid(const TSqlTingimus& lisaTingimus, const QDate& lopp,
                                           const QDate& algus) {
    zq::db::Transaction& tr = GetTransaction();
    QString sql = QStringLiteral("SELECT COUNT(*) FROM PALGAORDERI_HEAD ");
    if (!lisaTingimus.isEmpty())
        sql += QStringLiteral("LEFT JOIN ISIKUTE_POHI ON ISIKUTE_POHI.I_K_ID = PALGAORDERI_HEAD.I_K_ID "
                              "LEFT JOIN ISIKU_KAARDID ON ISIKU_KAARDID.I_K_ID = ISIKUTE_POHI.I_K_ID "
                              "AND ISIKU_KAARDID.VERSIOON = ISIKUTE_POHI.I_K_VERSIOON ");
    sql += QStringLiteral("WHERE PALGAORDERI_HEAD.STATE = 0 AND PALGAORDERI_HEAD.KINNITATUD IS NULL AND ");
    // For a single day the statement has no LOPP parameter, so the setting of parameters further
    // down must use the same test.
    sql += algus == lopp ? QStringLiteral("PALGAORDERI_HEAD.MAKSE_KUUP = :ALGUS")
                         : QStringLiteral("PALGAORDERI_HEAD.MAKSE_KUUP BETWEEN :ALGUS AND :LOPP");
    if (!lisaTingimus.isEmpty())
        sql += QStringLiteral(" AND (") + lisaTingimus.sql + u')';
    zq::db::Query q(tr, sql);
    q.setParam(QStringLiteral("ALGUS"), algus);
    if (algus != lopp)
        q.setParam(QStringLiteral("LOPP"), lopp);
    for (auto it = lisaTingimus.params.cbegin(); it != lisaTingimus.params.cend(); ++it)
        q.setParam(it.key(), it.value());
    q.open();
    q.next();
    return q.value(0).toInt();
}

// Makes the period the current row of the list, opening the list if needed, and returns false when
// it is not found. The callers read the row's dates straight afterwards.
bool TdmTooPalkFirma::locatePeriood(int perId) {
    zq::db::QueryDataSet& per = quPalgaPerioodid();
    if (!per.isActive())
        per.open();
    // An empty list has no row to compare, yet its missing id could read as 0 and match a perId of
    // 0; hence the test for emptiness.
    if (per.value(QStringLiteral("P_PER_ID")).toInt() == perId && !per.isEmpty())
        return true;
    return per.locate(QStringLiteral("P_PER_ID"), perId);
}

// The confirmation columns are granted to nobody: the procedure changes them.
void TdmTooPalkFirma::salvestaKinnitus(int perId, bool kinnita) {
    zq::db::Transaction& tr = GetTransaction();
    // The commit is reached only if the procedure succeeds, and an error leaves before the list is
    // touched.
    zq::db::RetainingScope kinnitus(tr);
    zq::db::Query q(tr, QStringLiteral("EXECUTE PROCEDURE PALGA_PER_KINNITA :P_PER_ID, :KINNITA"));
    q.setParam(QStringLiteral("P_PER_ID"), perId);
    q.setParam(QStringLiteral("KINNITA"), kinnita ? 1 : 0);
    q.execute();
    kinnitus.commit();
    // The row's refresh statement leaves the confirmation out: read the
    // list again.
    zq::db::QueryDataSet& per = quPalgaPerioodid();
    per.close();
    per.open();
    // Reopening loses the position, so the cursor is put back on the period just changed.
    per.locate(QStringLiteral("P_PER_ID"), perId);
}

// Confirms a period or withdraws its confirmation, and returns true only once the change is saved.
// Confirming saves first and then moves the payroll lock forward. Withdrawing moves the lock back
// first and then saves, so a lock that cannot be moved leaves the period confirmed.
bool TdmTooPalkFirma::KinnitaPalgaPeriood(int perId, bool kinnita) {
    zq::util::UserDialogs& dialogs = getUserDialogs();
    if (kinnita) {
        int tyhjad = 0;
        const int kaarte = LoeKinnitamataKaardid(perId, &tyhjad);
        // One unconfirmed card with content is enough to refuse: 5 unconfirmed with 2 empty stops
        // here. If all 5 are empty the user is asked below, and with none the check passes
        // silently.
        if (kaarte > 0 && tyhjad < kaarte) {
            dialogs.Warning(_("Viga:") + u' ' + _("osad perioodi palga arvestuskaardid on kinnitamata!"),
                            kinnitamiseTiitel());
            return false;
        }
        if (kaarte > 0) {
            zq::util::DialogQuestion q;
            q.buttons = zq::util::DialogButtons::OkCancel;
            q.icon = zq::util::MessageKind::Warning;
            // Cancel is the default, so accepting the dialog without reading it does not confirm
            // the period.
            q.defaultAnswer = zq::util::DialogAnswer::Cancel;
            q.caption = kinnitamiseTiitel();
            q.text = _("Hoiatus:") + u' ' + _("osad tühjad perioodi palga arvestuskaardid on kinnitamata!") +
                     QStringLiteral("\r\n") + _("Kas ikka soovite jätkata?");
            if (dialogs.Ask(q) != zq::util::DialogAnswer::Ok)
                return false;
        }
    }
    // The dates below are taken from the list's current row, which must therefore be this period.
    if (!locatePeriood(perId))
        return false;
    zq::db::QueryDataSet& per = quPalgaPerioodid();
    // The dates are copied now because salvestaKinnitus closes and reopens the list.
    const QDate algus = per.value(QStringLiteral("P_PER_ALGUS")).toDate();
    const QDate lopp = per.value(QStringLiteral("P_PER_LOPP")).toDate();
    zq::ledger::TdmZQMainData& dm = MainData();
    if (kinnita) {
        // Unlike empty cards, unconfirmed orders leave no choice to continue. This test comes
        // after the question about cards because it needs the period's dates.
        if (LoeKinnitamataOrderid({}, lopp, algus) > 0) {
            dialogs.Warning(_("Viga:") + u' ' +
                                _("osad perioodi sisse jääva maksetähtajaga palgaorderid on kinnitamata!"),
                            kinnitamiseTiitel());
            return false;
        }
        salvestaKinnitus(perId, true);
        // The lock moves to the period's last day only if that change is allowed. The confirmation
        // is already saved and stands either way, which is why true is returned.
        if (dm.periodLocks().CanChangePeriodLock(ModuleId::Payroll, false, lopp))
            dm.periodLocks().SetPeriodLock(ModuleId::Payroll, QString(), lopp);
        return true;
    }
    // The result is not looked at, so a closed finance period can stop the withdrawal only by an
    // exception, before anything has changed.
    dm.periodLocks().CheckPeriodOpen(ModuleId::Finance, algus);
    // To open the period, the lock must end on the day before it starts: for a period from
    // 01.03.2024 that is 29.02.2024.
    const QDate eelmine = algus.addDays(-1);
    const bool voib = dm.periodLocks().CanChangePeriodLock(ModuleId::Payroll, false, eelmine);
    // If the payroll lock does not cover the period's start, no reason is asked for and only the
    // confirmation is withdrawn. If it does and the user may not move it, the method gives up.
    if (!dm.periodLocks().IsPeriodOpen(ModuleId::Payroll, !voib, algus)) {
        if (!voib)
            return false;
        QString pohjendus;
        // The question is repeated until the reason holds more than spaces. Cancelling leaves both
        // the lock and the confirmation unchanged.
        do {
            zq::util::InputRequest request;
            request.caption = _("Perioodi kinnitatuse mahavõtmine");
            request.prompt = _("Kirjutage põhjendus:");
            if (!dialogs.inputQuery(request, pohjendus))
                return false;
        } while (pohjendus.trimmed().isEmpty());
        // The confirmation is withdrawn only after the lock has moved; a refusal here ends the
        // method with the period still confirmed.
        if (!dm.periodLocks().SetPeriodLock(ModuleId::Payroll, pohjendus.trimmed(), eelmine))
            return false;
    }
    salvestaKinnitus(perId, false);
    return true;
}

// Tells whether a range of dates touches any confirmed period. Two ranges overlap when each starts
// no later than the other ends: 20.01 to 05.02 touches a confirmed January, since 01.01 is not
// after 05.02 and 31.01 is not before 20.01.
bool TdmTooPalkFirma::OnLukustatudPerioodis(const QDate& algus, const QDate& lopp) {
    zq::db::Transaction& tr = GetTransaction();
    // A range without an end is given one 50000 days on, about 136 years, so every confirmed
    // period ending on or after the start counts as touched.
    const QDate loppUse = lopp.isValid() ? lopp : algus.addDays(50000);
    const QVariant n = zq::db::selectValue(
        tr,
        QStringLiteral(
            "SELECT COUNT(*) FROM PALGA_PERIOODID WHERE P_PER_LOPETATUD > 0 AND P_PER_ALGUS <= :LOPP "
            "AND P_PER_LOPP >= :ALGUS"),
        {{QStringLiteral("ALGUS"), algus}, {QStringLiteral("LOPP"), loppUse}});
    return n.toInt() > 0;
}

// Returns whether the date lies in a confirmed period, and on request whether a period was found
// and whether the date is its first or last day. The results asked for are always written. An
// invalid date or one outside all periods gives false for everything, so "not confirmed" does not
// mean that a period exists.
bool TdmTooPalkFirma::GetKuupaevaPeriood(const QDate& date, bool* leitud, bool* esimenePaev,
                                         bool* viimanePaev) {
    bool found = false, first = false, last = false, kinnitatud = false;
    if (date.isValid()) {
        zq::db::Transaction& tr = GetTransaction();
        zq::db::Query q(tr, QStringLiteral("SELECT FIRST 1 P_PER_ALGUS, P_PER_LOPP, P_PER_LOPETATUD FROM "
                                           "PALGA_PERIOODID WHERE :KUUP BETWEEN P_PER_ALGUS AND P_PER_LOPP "
                                           "ORDER BY P_PER_ALGUS"));
        q.setParam(QStringLiteral("KUUP"), date);
        q.open();
        if (q.next()) {
            found = true;
            first = q.value(0).toDate() == date;
            last = q.value(1).toDate() == date;
            kinnitatud = q.value(2).toInt() > 0;
        }
    }
    if (leitud)
        *leitud = found;
    if (esimenePaev)
        *esimenePaev = first;
    if (viimanePaev)
        *viimanePaev = last;
    return kinnitatud;
}

// A date may cross the border of a confirmed period only where that
// period's own days stay covered as before.
bool TdmTooPalkFirma::VoibAlgusKuupMuuta(const QDate& uus, const QDate& vana) {
    // An unchanged date passes even inside a confirmed period, so leaving the field without a
    // change is not refused. Two empty dates count as equal too.
    if (uus == vana)
        return true;
    bool uusEsimene = false, vanaEsimene = false;
    const bool uusLukus = GetKuupaevaPeriood(uus, nullptr, &uusEsimene);
    const bool vanaLukus = GetKuupaevaPeriood(vana, nullptr, &vanaEsimene);
    // When both dates lie in confirmed periods the move is refused, even within one period,
    // because the days between them would gain or lose the absence.
    if (uusLukus && vanaLukus)
        return false;
    // The new start may be only the first day of the confirmed period, reached from an earlier
    // date or from none. With January confirmed, 20.12 may become 01.01, since January stays
    // covered in full; 02.01 is refused because it would uncover 01.01.
    if (uusLukus)
        return uusEsimene && (!vana.isValid() || uus > vana);
    if (!vanaLukus)
        return true;
    // The old start lies in a confirmed period and may move only if it is that period's first day,
    // and only to an earlier date or to none: 01.01 may become 20.12, while 10.01 may not.
    return vanaEsimene && (!uus.isValid() || uus < vana);
}

// The same rule seen from the other end. An empty date is treated differently here, because an
// absence without an end runs on through later days.
bool TdmTooPalkFirma::VoibLopuKuupMuuta(const QDate& uus, const QDate& vana) {
    if (uus == vana)
        return true;
    bool uusViimane = false, vanaViimane = false;
    const bool uusLukus = GetKuupaevaPeriood(uus, nullptr, nullptr, &uusViimane);
    const bool vanaLukus = GetKuupaevaPeriood(vana, nullptr, nullptr, &vanaViimane);
    if (uusLukus && vanaLukus)
        return false;
    // The new end may be only the period's last day, reached by shortening: with January
    // confirmed, 10.02 may become 31.01 but not 30.01. An absence that had no end cannot be closed
    // inside a confirmed period.
    if (uusLukus)
        return uusViimane && vana.isValid() && uus < vana;
    if (!vanaLukus)
        return true;
    // An end on the period's last day may only move later: 31.01 may become 10.02. Clearing it is
    // refused, although clearing a start in the matching case is allowed.
    return vanaViimane && uus.isValid() && uus > vana;
}

} // namespace zq::payroll
