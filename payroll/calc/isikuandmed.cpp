// The person attributes and income-tax rates that payroll formulas name,
// read from the person card tables into the caller's TIsikuKaardiData.

#include "payroll/calc/isikuandmed.h"
#include "core/db/decimal.h"
#include "core/db/query.h"
#include "core/db/transaction.h"
#include "core/maindata/maindata.h"
#include "core/util/error.h"
#include "core/util/filter_sql.h"
#include "core/util/translation.h"

#include <algorithm>

namespace zq::payroll::isikuandmed {

using zq::util::_;

namespace {

// Null and unconvertible values both become 0, so callers cannot tell a missing rate from a stored
// zero. The value passes through Decimal with a scale of 6 before it becomes a double.
double arv(zq::db::Query& q, int i) {
    if (q.isNull(i))
        return 0;
    const auto d = zq::Decimal::fromVariant(q.value(i), 6);
    return d ? d->toDouble() : 0.0;
}
int tais(zq::db::Query& q, int i) {
    return q.isNull(i) ? 0 : q.value(i).toInt();
}
// A null column becomes an invalid QDate, which the date tests below read as "not given".
QDate kuup(zq::db::Query& q, int i) {
    return q.isNull(i) ? QDate() : q.value(i).toDate();
}
// Trimmed so that padding from the database does not disturb the empty test and the country
// comparison made on these texts.
QString tekst(zq::db::Query& q, int i) {
    return q.isNull(i) ? QString() : q.value(i).toString().trimmed();
}
// Inclusive, and false when either date is missing: without a start date nothing counts as begun.
bool enneVoiSama(const QDate& a, const QDate& b) {
    return a.isValid() && b.isValid() && a <= b;
}

} // namespace

// Keeps references to the main data and the transaction, so both must outlive this object. What is
// read about a person is held in the caller's TIsikuKaardiData.
TIsikuAndmed::TIsikuAndmed(zq::maindata::TdmMainData& mainData, zq::db::Transaction& tr)
    : m_dm(mainData)
    , m_tr(tr) {}

// Code 0 makes the three tax-step getters, GetIsikuTmMaar, GetIsikuTmPiir and GetTmPiiriAlgus,
// return before they query anything.
bool TIsikuAndmed::eestis() const {
    return zq::maindata::TdmMainData::RiigiJurKood(m_dm.GetFirmaRegulRiigiKood()) == 0;
}

// One TIsikuKaardiData caches several separately loaded parts for a single person. A different id
// drops them all, so this must run before any "loaded" flag is tested; otherwise the previous
// person's values would be returned.
void TIsikuAndmed::kasIsik(int iKId, TIsikuKaardiData& data) {
    if (data.IKId != iKId) {
        data.reset();
        ClearIsikuTmMaarad(data);
    }
}

// Reads the newest card version, whatever date the caller asks about, and does so once per person.
// Values that depend on a date come from LoeKehtivadIsikuAndmed instead.
void TIsikuAndmed::LoeIsikuKaardiAndmed(int iKId, TIsikuKaardiData& data) {
    kasIsik(iKId, data);
    if (data.KaardiAndmedLoetud)
        return;
    zq::db::Query q(
        m_tr,
        QStringLiteral("SELECT FIRST 1 KOG_PENS_ALATES, KOG_PENS_ERI_1, KOG_PENS_KUNI, PENSIONAR_ALATES, "
                       "OBJKL_KOOD, PROJEKT_ID, LEPING_ID, KOG_PENS_ERI_2, KOG_PENS_ERI_3, SYNNIAEG, "
                       "OBJKL_KOOD_2, OBJKL_KOOD_3 FROM ISIKU_KAARDID WHERE I_K_ID = :I_K_ID "
                       "ORDER BY VERSIOON DESC"));
    q.setParam(QStringLiteral("I_K_ID"), iKId);
    q.open();
    // Without a card the flag and the id stay unset, so the next call queries again.
    if (!q.next())
        return;
    // The column numbers follow the SELECT list, where the second and third object codes stand at
    // the end as 10 and 11. A column added in the middle would shift every number after it.
    data.KogPensAlates = kuup(q, 0);
    data.KogPensEri1 = tais(q, 1);
    data.KogPensKuni = kuup(q, 2);
    data.PensionarAlates = kuup(q, 3);
    data.ObjklKood = tekst(q, 4);
    data.ProjektId = tais(q, 5);
    data.LepingId = tais(q, 6);
    data.KogPensEri2 = tais(q, 7);
    data.KogPensEri3 = tais(q, 8);
    data.Synniaeg = kuup(q, 9);
    data.ObjklKood2 = tekst(q, 10);
    data.ObjklKood3 = tekst(q, 11);
    // The id is stored together with the flag; without it the next kasIsik would see another
    // person and throw the loaded data away.
    data.IKId = iKId;
    data.KaardiAndmedLoetud = true;
}

// Takes the highest version already in force on the date. If version 1 applies from 1 January and
// version 2 from 1 June, 15 March gives version 1, while LoeIsikuKaardiAndmed would read version
// 2.
void TIsikuAndmed::LoeKehtivadIsikuAndmed(int iKId, TIsikuKaardiData& data, const QDate& date) {
    zq::db::Query q(
        m_tr, QStringLiteral("SELECT FIRST 1 ISIKU_SEOS_LIIK, ON_RESIDENT, TOOKOHT_RIIGIS, JUHATUSE_LIIGE, "
                             "NOUKOGU_LIIGE, OSALUSE_MAAR, OSALISE_TOOAJA_MAAR, A1_E101_TOEND_RIIGI_KOOD "
                             "FROM ISIKU_KAARDID WHERE ISIKU_KAARDID.I_K_ID = :I_K_ID "
                             "AND MUUDAT_JOUST_ALATES <= :KUUP ORDER BY VERSIOON DESC"));
    q.setParam(QStringLiteral("I_K_ID"), iKId);
    q.setParam(QStringLiteral("KUUP"), date);
    q.open();
    if (!q.next()) {
        data.IsikuSeosLiik = data.OnResident = data.TookohtRiigis = data.JuhatuseLiige = data.NoukoguLiige =
            0;
        data.OsaluseMaar = data.OsaliseTooajaMaar = 0;
        data.A1E101RiigiKood.clear();
        // Person id 0 is accepted without a card and gets zeros and an empty country code; any
        // other id without a card in force is an error.
        if (iKId != 0) {
            // The in-force date stays as it was, so the next lookup tries again.
            QString text = _("Ei leia kehtivat isikukaarti: ID %s, kuupäev %s");
            // The placeholders are filled one after the other: once the id has replaced the first,
            // the second search finds the one for the date. A translation must therefore keep
            // both, with the id first.
            text.replace(text.indexOf(QStringLiteral("%s")), 2, QString::number(iKId));
            text.replace(text.indexOf(QStringLiteral("%s")), 2, date.toString(QStringLiteral("dd.MM.yyyy")));
            throw zq::util::EZQError(text);
        }
        return;
    }
    data.IsikuSeosLiik = tais(q, 0);
    data.OnResident = tais(q, 1);
    data.TookohtRiigis = tais(q, 2);
    data.JuhatuseLiige = tais(q, 3);
    data.NoukoguLiige = tais(q, 4);
    data.OsaluseMaar = arv(q, 5);
    data.OsaliseTooajaMaar = arv(q, 6);
    // A null or zero employer rate on a card counts as 1. Person id 0 without a card does not get
    // this far and keeps 0.
    if (data.OsaliseTooajaMaar == 0)
        data.OsaliseTooajaMaar = 1;
    data.A1E101RiigiKood = tekst(q, 7);
    data.KehtivKuup = date;
    data.KehtivadLoetud = true;
}

// Holds the values of one date at a time. Repeated questions about the same date cost no query,
// but a caller that alternates between two dates reads the card each time.
void TIsikuAndmed::kehtivadKuupaeval(int iKId, TIsikuKaardiData& data, const QDate& date) {
    kasIsik(iKId, data);
    if (!data.KehtivadLoetud || data.KehtivKuup != date) {
        LoeKehtivadIsikuAndmed(iKId, data, date);
        data.IKId = iKId;
    }
}

// Picks the latest set of rates that starts on or before the date. The old values are cleared
// first, so nothing from an earlier date remains when no set is found.
void TIsikuAndmed::LoeIsikuTmMaarad(int iKId, TIsikuKaardiData& data, const QDate& date) {
    ClearIsikuTmMaarad(data);
    zq::db::Query q(
        m_tr,
        QStringLiteral("SELECT FIRST 1 TM_MAAR_1, TM_PIIR_1, TM_MAAR_2, TM_PIIR_2, TM_MAAR_3, TM_PIIR_3, "
                       "TM_MAAR_4, TM_PIIR_4, ALATES_KUUP, TM_PIIR_PER_LIIK FROM ISIKU_TM_MAARAD "
                       "WHERE I_K_ID = :I_K_ID AND ALATES_KUUP <= :KUUP ORDER BY ALATES_KUUP DESC"));
    q.setParam(QStringLiteral("I_K_ID"), iKId);
    q.setParam(QStringLiteral("KUUP"), date);
    q.open();
    if (q.next()) {
        data.TmMaaradLeitud = true;
        for (int i = 0; i < 4; ++i) {
            // Rates and limits alternate in the SELECT, so step i sits in columns 2i and 2i + 1.
            // For i = 2 these are columns 4 and 5, TM_MAAR_3 and TM_PIIR_3.
            data.TmMaar[i] = arv(q, 2 * i);
            data.TmPiir[i] = arv(q, 2 * i + 1);
        }
        data.TmMaaradAlates = kuup(q, 8);
        data.TmPiirPerLiik = tais(q, 9);
    }
    // Recorded even when no row was found, so a person without rates is not queried again for the
    // same date. TmMaaradLeitud keeps the two outcomes apart.
    data.TmMaaradKuup = date;
    data.TmMaaradLoetud = true;
}

void TIsikuAndmed::tmMaaradKuupaeval(int iKId, TIsikuKaardiData& data, const QDate& date) {
    kasIsik(iKId, data);
    if (!data.TmMaaradLoetud || data.TmMaaradKuup != date) {
        LoeIsikuTmMaarad(iKId, data, date);
        data.IKId = iKId;
    }
}

// The start day counts and the end day does not: with KogPensKuni on 1 July the pension holds on
// 30 June but no longer on 1 July. A missing end date leaves it open, a missing start date means
// it does not hold.
bool TIsikuAndmed::KogumPensionKehtib(const TIsikuKaardiData& data, const QDate& date) {
    return enneVoiSama(data.KogPensAlates, date) && (!data.KogPensKuni.isValid() || date < data.KogPensKuni);
}

int TIsikuAndmed::IsikulKogumPension(int iKId, TIsikuKaardiData& data, const QDate& date) {
    LoeIsikuKaardiAndmed(iKId, data);
    return KogumPensionKehtib(data, date) ? 1 : 0;
}

// The stored value is given only while the pension holds on the date, and 0 otherwise. The
// 2014_2017 and 2020 variants below work alike on KogPensEri2 and KogPensEri3.
int TIsikuAndmed::IsikulKogumPensAvald2010(int iKId, TIsikuKaardiData& data, const QDate& date) {
    LoeIsikuKaardiAndmed(iKId, data);
    return KogumPensionKehtib(data, date) ? data.KogPensEri1 : 0;
}

int TIsikuAndmed::IsikulKogumPensAvald2014_2017(int iKId, TIsikuKaardiData& data, const QDate& date) {
    LoeIsikuKaardiAndmed(iKId, data);
    return KogumPensionKehtib(data, date) ? data.KogPensEri2 : 0;
}

int TIsikuAndmed::IsikulKogumPensAvald2020(int iKId, TIsikuKaardiData& data, const QDate& date) {
    LoeIsikuKaardiAndmed(iKId, data);
    return KogumPensionKehtib(data, date) ? data.KogPensEri3 : 0;
}

// Only a start date is tested, so the status lasts from that day on.
int TIsikuAndmed::IsikOnPensionar(int iKId, TIsikuKaardiData& data, const QDate& date) {
    LoeIsikuKaardiAndmed(iKId, data);
    return enneVoiSama(data.PensionarAlates, date) ? 1 : 0;
}

int TIsikuAndmed::GetIsikuVanus(int iKId, TIsikuKaardiData& data, const QDate& date) {
    LoeIsikuKaardiAndmed(iKId, data);
    const QDate& s = data.Synniaeg;
    // A missing birth date or an invalid date gives 0 and no error.
    if (!s.isValid() || !date.isValid())
        return 0;
    int paev = s.day();
    // A 29 February birthday is reached on 28 February in a common year.
    if (s.month() == 2 && paev == 29 && date.month() == 2 && date.day() == 28 && date.daysInMonth() == 28)
        paev = 28;
    const bool reached = s.month() < date.month() || (s.month() == date.month() && date.day() >= paev);
    return date.year() - s.year() + (reached ? 1 : 0);
}

// Gives the share of the period's days, from 0 to the whole, on which a pension row applies and
// the person is employed. The result is cached for exactly this pair of dates.
double TIsikuAndmed::GetToovoimetusPensOsa(int iKId, TIsikuKaardiData& data, const QDate& algus,
                                           const QDate& lopp) {
    kasIsik(iKId, data);
    if (data.ToovoimetusArvutatud && data.ToovoimetusAlgus == algus && data.ToovoimetusLopp == lopp)
        return data.ToovoimetusPensOsa;
    data.IKId = iKId;
    data.ToovoimetusAlgus = algus;
    data.ToovoimetusLopp = lopp;
    data.ToovoimetusPensOsa = 0;
    data.ToovoimetusArvutatud = true;
    // An invalid or reversed period gives 0, and this also keeps the divisor at the end at 1 or
    // more.
    if (!algus.isValid() || !lopp.isValid() || lopp < algus)
        return 0;
    // The inner SELECT limits the card to its newest version before the join, so each pension row
    // comes back once and not once per card version. Every row repeats the same employment dates.
    zq::db::Query q(
        m_tr,
        QStringLiteral("SELECT TOOSUHE_ALATES, TOOSUHTE_LOPP, ALATES_KUUP, KUNI_KUUP FROM (SELECT FIRST 1 "
                       "I_K_ID, TOOSUHE_ALATES, TOOSUHTE_LOPP FROM ISIKU_KAARDID WHERE I_K_ID = :I_K_ID "
                       "ORDER BY VERSIOON DESC) I0 JOIN ISIK_TOOVOIMETUS_PENS ON "
                       "ISIK_TOOVOIMETUS_PENS.I_K_ID = I0.I_K_ID AND ") +
            zq::util::IntervalOverlapSql(QStringLiteral("ALATES_KUUP"), QStringLiteral("KUNI_KUUP"), true,
                                         false, lopp, algus));
    q.setParam(QStringLiteral("I_K_ID"), iKId);
    q.open();
    QDate tooAlgus, tooLopp;
    bool tooLoetud = false;
    qint64 paevi = 0;
    while (q.next()) {
        // The employment dates are taken from the first row that has a start. Without a start date
        // the end date is not read either, and employment does not limit the count.
        if (!tooLoetud && !q.isNull(0)) {
            tooAlgus = kuup(q, 0);
            tooLopp = kuup(q, 1);
            tooLoetud = true;
        }
        // Each pension row is cut to the period and to the employment. For a period of 1 to 30
        // June, a pension from 10 June without an end and work from 15 June, 15 to 30 June
        // remains: 16 days, so the share is 16 / 30, about 0.53.
        QDate from = std::max(kuup(q, 2), algus);
        if (tooAlgus.isValid() && from < tooAlgus)
            from = tooAlgus;
        // A null end means the pension continues, so the period's last day is used. A given end
        // day is itself counted.
        QDate to = q.isNull(3) ? lopp : std::min(kuup(q, 3), lopp);
        if (tooLopp.isValid() && tooLopp < to)
            to = tooLopp;
        // A row with nothing left after the cuts has its end before its start and adds no days.
        if (to >= from)
            paevi += from.daysTo(to) + 1;
    }
    if (paevi > 0)
        data.ToovoimetusPensOsa = static_cast<double>(paevi) / static_cast<double>(algus.daysTo(lopp) + 1);
    return data.ToovoimetusPensOsa;
}

// This getter and the ones after it, to GetIsikuA1E101RiigiKood, first make sure the card in force
// on the date is loaded, so they throw when a person with a nonzero id has none.
int TIsikuAndmed::GetIsikSeosLiik(int iKId, TIsikuKaardiData& data, const QDate& date) {
    kehtivadKuupaeval(iKId, data, date);
    return data.IsikuSeosLiik;
}
int TIsikuAndmed::IsikOnResident(int iKId, TIsikuKaardiData& data, const QDate& date) {
    kehtivadKuupaeval(iKId, data, date);
    return data.OnResident;
}
int TIsikuAndmed::IsikOnTookohtRiigis(int iKId, TIsikuKaardiData& data, const QDate& date) {
    kehtivadKuupaeval(iKId, data, date);
    return data.TookohtRiigis;
}
int TIsikuAndmed::IsikOnJuhatuseLiige(int iKId, TIsikuKaardiData& data, const QDate& date) {
    kehtivadKuupaeval(iKId, data, date);
    return data.JuhatuseLiige;
}
int TIsikuAndmed::IsikOnNoukoguLiige(int iKId, TIsikuKaardiData& data, const QDate& date) {
    kehtivadKuupaeval(iKId, data, date);
    return data.NoukoguLiige;
}
double TIsikuAndmed::GetIsikuOsaluseMaar(int iKId, TIsikuKaardiData& data, const QDate& date) {
    kehtivadKuupaeval(iKId, data, date);
    return data.OsaluseMaar;
}
double TIsikuAndmed::GetIsikuTooajaMaar(int iKId, TIsikuKaardiData& data, const QDate& date) {
    kehtivadKuupaeval(iKId, data, date);
    return data.OsaliseTooajaMaar;
}
QString TIsikuAndmed::GetIsikuA1E101RiigiKood(int iKId, TIsikuKaardiData& data, const QDate& date) {
    kehtivadKuupaeval(iKId, data, date);
    return data.A1E101RiigiKood;
}
// Without a certificate country the answer is 0. With the company in EE, "ee" also gives 0 because
// case is ignored, and "FI" gives 1.
int TIsikuAndmed::IsikuA1E101Valisriigist(int iKId, TIsikuKaardiData& data, const QDate& date) {
    const QString riik = GetIsikuA1E101RiigiKood(iKId, data, date);
    return !riik.isEmpty() && riik.compare(m_dm.GetFirmaRegulRiigiKood(), Qt::CaseInsensitive) != 0 ? 1 : 0;
}

namespace {
// 1 to 4 from the text after the variable's prefix; 0 when it is no such
// number.
int tmNumber(const QString& nr) {
    // The text must be a number as a whole: " 3" gives 3, while "5", "1A" and an empty text give
    // 0. The callers depend on this range when they index the four-element arrays.
    bool ok = false;
    const int n = nr.trimmed().toInt(&ok);
    return ok && n >= 1 && n <= 4 ? n : 0;
}
} // namespace

// Found stays false when eestis() holds or the number is not 1 to 4, and the variable then counts
// as unknown. A person without stored rates still counts as found, with the rate 0.
double TIsikuAndmed::GetIsikuTmMaar(int iKId, TIsikuKaardiData& data, const QString& nr, const QDate& date,
                                    bool& leitud) {
    const int n = tmNumber(nr);
    leitud = false;
    if (eestis() || n == 0)
        return 0;
    tmMaaradKuupaeval(iKId, data, date);
    leitud = true;
    return data.TmMaar[n - 1];
}

// Follows the same rules as GetIsikuTmMaar but reads the limits; both share one cached set for the
// date.
double TIsikuAndmed::GetIsikuTmPiir(int iKId, TIsikuKaardiData& data, const QString& nr, const QDate& date,
                                    bool& leitud) {
    const int n = tmNumber(nr);
    leitud = false;
    if (eestis() || n == 0)
        return 0;
    tmMaaradKuupaeval(iKId, data, date);
    leitud = true;
    return data.TmPiir[n - 1];
}

// Unlike the rate and limit getters, this throws when the person has no rates for the date, since
// there is no start to give.
QDate TIsikuAndmed::GetTmPiiriAlgus(int iKId, TIsikuKaardiData& data, const QDate& date) {
    if (eestis())
        return {};
    tmMaaradKuupaeval(iKId, data, date);
    if (!data.TmMaaradLeitud)
        throw zq::util::EZQError(QStringLiteral("Isiku tulumaksuastmed kirjeldamata"));
    // Kind 0 counts from the start of the rate set, and kind 1 from the first of the date's month,
    // so 17 May gives 1 May. Other kinds return an invalid date, which the caller has to expect.
    switch (data.TmPiirPerLiik) {
    case 0:
        return data.TmMaaradAlates;
    case 1:
        return QDate(date.year(), date.month(), 1);
    default:
        return {};
    }
}

QString TIsikuAndmed::GetIsikuObjklKood(int iKId, TIsikuKaardiData& data) {
    LoeIsikuKaardiAndmed(iKId, data);
    return data.ObjklKood;
}
QString TIsikuAndmed::GetIsikuObjklKood2(int iKId, TIsikuKaardiData& data) {
    LoeIsikuKaardiAndmed(iKId, data);
    return data.ObjklKood2;
}
QString TIsikuAndmed::GetIsikuObjklKood3(int iKId, TIsikuKaardiData& data) {
    LoeIsikuKaardiAndmed(iKId, data);
    return data.ObjklKood3;
}
// Ids below 1, including a null column read as 0, become an empty text, so "no project" does not
// appear as "0". GetIsikuLepingId does the same.
QString TIsikuAndmed::GetIsikuProjektId(int iKId, TIsikuKaardiData& data) {
    LoeIsikuKaardiAndmed(iKId, data);
    return data.ProjektId < 1 ? QString() : QString::number(data.ProjektId);
}
QString TIsikuAndmed::GetIsikuLepingId(int iKId, TIsikuKaardiData& data) {
    LoeIsikuKaardiAndmed(iKId, data);
    return data.LepingId < 1 ? QString() : QString::number(data.LepingId);
}

// Resolves a numeric variable by its name. The incapacity pair uses perAlgus and perLopp,
// ISIKU_TOOAJA_MAAR uses startDate, and the rest use date where they need one. An exception from a
// getter passes through to the caller.
bool TIsikuAndmed::GetIsikuMuutuja(const QString& name, int iKId, TIsikuKaardiData& data, const QDate& date,
                                   const QDate& startDate, const QDate& perAlgus, const QDate& perLopp,
                                   double& value) {
    static const QString tmMaar = QStringLiteral("ISIKU_TM_MAAR_");
    static const QString tmPiir = QStringLiteral("ISIKU_TM_PIIR_");
    // Starts as true because a matched name normally has a value; only the rate and limit getters
    // and the final else turn it to false.
    bool leitud = true;
    if (name == QLatin1String("ISIKUL_KOGUM_PENSION"))
        value = IsikulKogumPension(iKId, data, date);
    else if (name == QLatin1String("ISIKUL_KOGUM_PENS_AVALD_2010"))
        value = IsikulKogumPensAvald2010(iKId, data, date);
    else if (name == QLatin1String("ISIKUL_KOGUM_PENS_AVALD_2014_2017"))
        value = IsikulKogumPensAvald2014_2017(iKId, data, date);
    else if (name == QLatin1String("ISIKUL_KOGUM_PENS_AVALD_2020"))
        value = IsikulKogumPensAvald2020(iKId, data, date);
    else if (name == QLatin1String("ISIK_ON_PENSIONAR"))
        value = IsikOnPensionar(iKId, data, date);
    else if (name == QLatin1String("ISIK_ON_TOOVOIMETUSPENSIONAR"))
        value = GetToovoimetusPensOsa(iKId, data, perAlgus, perLopp) > 0 ? 1 : 0;
    else if (name == QLatin1String("ISIKU_TOOVOIMET_PENS_P_PER_PROP"))
        value = GetToovoimetusPensOsa(iKId, data, perAlgus, perLopp);
    else if (name == QLatin1String("ISIK_SEOS_LIIK"))
        value = GetIsikSeosLiik(iKId, data, date);
    else if (name == QLatin1String("ISIK_ON_RESIDENT"))
        value = IsikOnResident(iKId, data, date);
    else if (name == QLatin1String("ISIK_ON_TOOKOHT_RIIGIS"))
        value = IsikOnTookohtRiigis(iKId, data, date);
    else if (name == QLatin1String("ISIK_ON_JUHATUSE_LIIGE"))
        value = IsikOnJuhatuseLiige(iKId, data, date);
    else if (name == QLatin1String("ISIK_ON_NOUKOGU_LIIGE"))
        value = IsikOnNoukoguLiige(iKId, data, date);
    else if (name == QLatin1String("ISIKU_OSALUSE_MAAR"))
        value = GetIsikuOsaluseMaar(iKId, data, date);
    else if (name == QLatin1String("ISIKU_VANUS_A"))
        value = GetIsikuVanus(iKId, data, date);
    else if (name == QLatin1String("ISIKU_TOOAJA_MAAR"))
        value = GetIsikuTooajaMaar(iKId, data, startDate);
    else if (name == QLatin1String("ISIKU_A1_E101_TOEND_VALISRIIGIST"))
        value = IsikuA1E101Valisriigist(iKId, data, date);
    else if (name.startsWith(tmMaar))
        value = GetIsikuTmMaar(iKId, data, name.mid(tmMaar.size()), date, leitud);
    else if (name.startsWith(tmPiir))
        value = GetIsikuTmPiir(iKId, data, name.mid(tmPiir.size()), date, leitud);
    else
        leitud = false;
    // On false the value is not to be used: an unknown name leaves it untouched, while a refused
    // rate or limit sets it to 0.
    return leitud;
}

// The counterpart for text variables. Only the certificate's country depends on the date; the
// others come from the newest card. An unknown name returns false and leaves the value as it was.
bool TIsikuAndmed::GetIsikuTekstMuutuja(const QString& name, int iKId, TIsikuKaardiData& data,
                                        const QDate& date, QString& value) {
    if (name == QLatin1String("ISIKU_OBJKL_KOOD"))
        value = GetIsikuObjklKood(iKId, data);
    else if (name == QLatin1String("ISIKU_OBJKL_KOOD_2"))
        value = GetIsikuObjklKood2(iKId, data);
    else if (name == QLatin1String("ISIKU_OBJKL_KOOD_3"))
        value = GetIsikuObjklKood3(iKId, data);
    else if (name == QLatin1String("ISIKU_PROJEKT_ID"))
        value = GetIsikuProjektId(iKId, data);
    else if (name == QLatin1String("ISIKU_LEPING_ID"))
        value = GetIsikuLepingId(iKId, data);
    else if (name == QLatin1String("ISIKU_A1_E101_TOEND_RIIGI_KOOD"))
        value = GetIsikuA1E101RiigiKood(iKId, data, date);
    else
        return false;
    return true;
}

} // namespace zq::payroll::isikuandmed
