/*
 * Computes one month's VAT return data from the journal: sales and purchase totals per partner,
 * the entry lines behind them, and the rows of the return's main part. AruAasta, AruKuu and
 * AruTyyp must be set before Arvuta, which first loads the rates into Maarad and the account
 * ranges into Kontod, because the statements are composed from both. The summary statement embeds
 * the same two line statements that are later run on their own, so totals and lines follow one set
 * of rules. Column names carry a suffix per rate, and the reading code rebuilds those names with
 * the same helper. KontrolliPartnerid and the two presence tests work on the rows the last Arvuta
 * left behind.
 */
#include "finance/tax/kmdinf.h"

#include "core/db/query.h"
#include "core/db/transaction.h"
#include "core/db/transaction_scope.h"
#include "core/util/error.h"
#include "core/util/translation.h"
#include "core/util/user_dialogs.h"
#include "finance/statements/kujuarucache.h"
#include "ledger/maindata/zqmaindata.h"
#include "ui/framework/xml_values.h"

#include <algorithm>
#include <functional>
#include <tuple>

namespace zq::tax {

using zq::util::_;

namespace {

// Account numbers are text: every range compares text, so 38 lies between
// 310 and 3809999 and 3811 does not. Only checked account numbers go into
// the statement text, so a stored range can never change its meaning.
QString kontoNrLiteral(const QString& konto) {
    // Digits alone cannot end the quoted literal, so no escaping is needed below. LeiaKontod also
    // calls this function just for the exception, to refuse a stored range before it is taken into
    // use.
    if (!kmdOnKontoNr(konto))
        throw zq::util::EZQError(
            _("Käibedeklaratsiooni kontode tabelis on vigane konto \"%1\": kontonumber koosneb ainult "
              "numbritest.")
                .arg(konto));
    return u'\'' + konto + u'\'';
}

} // namespace

// Builds a condition on the given column for the ranges of the listed roles. Ranges become BETWEEN
// terms and single accounts share one IN list: 310 to 3809999 plus 422 on KR.KONTO_NR gives
// (KR.KONTO_NR BETWEEN '310' AND '3809999' OR KR.KONTO_NR IN ('422')). The outer parentheses
// matter, since callers append the text after AND.
QString kmdKontoTingimus(const QString& column, const std::vector<KmdKontoVahemik>& kontod,
                         std::initializer_list<KmdKontoRoll> rollid) {
    QStringList parts;
    QStringList list;
    for (const KmdKontoVahemik& v : kontod) {
        if (std::find(rollid.begin(), rollid.end(), v.roll) == rollid.end())
            continue;
        // Equal ends mark a single account, the form in which kmdStandardKontod stores its lone
        // accounts.
        if (v.alg == v.lopp)
            list << kontoNrLiteral(v.alg);
        else
            parts << column + QStringLiteral(" BETWEEN ") + kontoNrLiteral(v.alg) + QStringLiteral(" AND ") +
                         kontoNrLiteral(v.lopp);
    }
    if (!list.isEmpty())
        parts << column + QStringLiteral(" IN (") + list.join(u',') + u')';
    // Roles without accounts must still give a valid condition. This one matches no row, so a sum
    // over it stays empty and a NOT EXISTS over it holds.
    if (parts.isEmpty())
        return QStringLiteral("(1 = 0)");
    return u'(' + parts.join(QStringLiteral(" OR ")) + u')';
}

namespace {

// The one sub-account an entry uses on the accounts (none when it uses
// none or several).
QString yksAllkonto(const QString& accounts) {
    // The text refers to G.HEAD_ID, so it fits only in a select over the grouped rows aliased G,
    // and the accounts condition must be written on RA. It looks at the whole entry, not just the
    // rows that were grouped. With two different sub-accounts the CASE has no matching branch and
    // yields null.
    return QStringLiteral("(SELECT CASE WHEN COUNT(DISTINCT RA.ALLKONTO_NR) = 1 THEN MIN(RA.ALLKONTO_NR) END "
                          "FROM KANDE_READ RA WHERE RA.HEAD_ID = G.HEAD_ID AND RA.STATE = 0 AND "
                          "RA.ALLKONTO_NR IS NOT NULL AND ") +
           accounts + u')';
}

// The sub-account group of the accounts that sub-account was posted on: a
// sub-account number means something only within its group (the buyers and
// the suppliers are numbered apart), so the receivable or payable account
// says whose number it is. None when the accounts belong to several groups.
QString yksGrupp(const QString& accounts) {
    // Pass the same accounts condition as to yksAllkonto, otherwise the number and its group could
    // come from different rows.
    return QStringLiteral("(SELECT CASE WHEN COUNT(DISTINCT KP.AKG_ID) = 1 THEN MIN(KP.AKG_ID) END "
                          "FROM KANDE_READ RA JOIN KONTOPLAAN KP ON KP.KONTO_NR = RA.KONTO_NR WHERE "
                          "RA.HEAD_ID = G.HEAD_ID AND RA.STATE = 0 AND RA.ALLKONTO_NR IS NOT NULL AND ") +
           accounts + u')';
}

// The partner of a line: through its sub-account in the group of the
// account it was posted on, else by the name on the entry head.
QString partnerVeerg() {
    // Works on the columns of the select aliased M. The name is tried only when the line has no
    // sub-account: a sub-account without a partner link leaves PART_ID null even if the name on
    // the head would match. MIN and FIRST 1 keep each subquery to one value when several partners
    // qualify, taking the lowest PART_ID.
    return QStringLiteral(
        "CASE WHEN M.ALLKONTO_NR IS NOT NULL THEN (SELECT MIN(PAV.PART_ID) FROM PART_AK_VAST PAV WHERE "
        "PAV.ALLKONTO_NR = M.ALLKONTO_NR AND PAV.AKG_ID = M.AKG_ID) ELSE (SELECT FIRST 1 PN.PART_ID FROM "
        "PARTNER PN WHERE PN.TYYP_KOOD = 1 AND (UPPER(PN.NIMI) = UPPER(M.KANDE_PART_NIMI) OR "
        "UPPER(PN.FULL_NAME) = UPPER(M.KANDE_PART_NIMI)) ORDER BY PN.PART_ID) END AS PART_ID");
}

// The head columns as the innermost select names them. kKandeGrupp repeats them by their result
// names and readHead reads them, so a column added here has to be added in both of those places
// too.
const QString kPeaVeerud = QStringLiteral(
    "KH.KANDE_NR, KH.DOK_KUUP, KH.DOK_TYYP, KH.DOK_TEG_NR, KH.DOK_TEG_NIMI, KH.PART_NIMI AS KANDE_PART_NIMI, "
    "KH.KANDE_SELGITUS");
// Serves as select list and as GROUP BY list in both line statements, which keeps the two lists
// equal as SQL demands. It is also what makes one line per entry.
const QString kKandeGrupp = QStringLiteral(
    "E.KANDE_NR, E.DOK_KUUP, E.DOK_TYYP, E.DOK_TEG_NR, E.DOK_TEG_NIMI, E.ALLKONTO_NR, E.AKG_ID, "
    "E.KANDE_PART_NIMI, E.KANDE_SELGITUS");

// A value that yields no decimal counts as zero. The purchase totals depend on it: their CASE has
// no ELSE, so an invoice line has a null credit total and a credit line a null invoice total.
zq::Decimal dec(zq::db::Query& q, const QString& name) {
    return zq::Decimal::fromVariant(q.value(name)).value_or(zq::Decimal());
}

zq::Decimal dec(zq::db::Query& q, const char* name) {
    return dec(q, QLatin1String(name));
}

// The amounts of a line at each rate, from the columns <arved><rate> and
// <kreedit><rate> (and <erisus><rate> when given).
std::vector<KmdMaaraSumma> readMaarad(zq::db::Query& q, const std::vector<zq::Decimal>& maarad,
                                      const char* arved, const char* kreedit, const char* erisus = nullptr) {
    // The result keeps the order of the rates given, so element i belongs to rate i of Maarad. The
    // rate itself is not stored in the element.
    std::vector<KmdMaaraSumma> result;
    for (const zq::Decimal& maar : maarad) {
        // Must be the helper that named the columns when the statement was composed; a suffix
        // formed differently would ask for a column the statement does not have.
        const QString suffix = kmdMaaraVeerg(maar);
        KmdMaaraSumma s;
        s.arved = dec(q, QLatin1String(arved) + suffix);
        s.kreedit = dec(q, QLatin1String(kreedit) + suffix);
        // Only the sales lines have a counter per rate; the other callers leave the prefix out and
        // the field keeps its initial value.
        if (erisus)
            s.erisus = q.value(QLatin1String(erisus) + suffix).toInt();
        result.push_back(s);
    }
    return result;
}

// Keeps null apart from 0. For PART_ID and ALLKONTO_NR the difference decides which partner row a
// line belongs to, see sameKey.
std::optional<int> optInt(zq::db::Query& q, const char* name) {
    const QVariant v = q.value(QLatin1String(name));
    if (v.isNull())
        return std::nullopt;
    return v.toInt();
}

int toInt(zq::db::Query& q, const char* name) {
    return q.value(QLatin1String(name)).toInt();
}

// Null reads as an empty text, and blanks around the value are dropped, so a padded role code
// still matches in kmdKontoRoll and an invoice number of blanks counts as missing.
QString text(zq::db::Query& q, const char* name) {
    return q.value(QLatin1String(name)).toString().trimmed();
}

// Sales and purchase lines share these fields, hence the template. The columns are those of
// kKandeGrupp plus the PART_ID that partnerVeerg adds.
template <typename Rida> void readHead(zq::db::Query& q, Rida& r) {
    r.KANDE_NR = toInt(q, "KANDE_NR");
    r.DOK_KUUP = q.value(QStringLiteral("DOK_KUUP")).toDate();
    r.DOK_TYYP = text(q, "DOK_TYYP");
    r.DOK_TEG_NR = text(q, "DOK_TEG_NR");
    r.DOK_TEG_NIMI = text(q, "DOK_TEG_NIMI");
    r.ALLKONTO_NR = optInt(q, "ALLKONTO_NR");
    r.AKG_ID = optInt(q, "AKG_ID");
    r.KANDE_PART_NIMI = text(q, "KANDE_PART_NIMI");
    r.KANDE_SELGITUS = text(q, "KANDE_SELGITUS");
    r.PART_ID = optInt(q, "PART_ID");
}

// Both days are included, since the statements compare with BETWEEN. The summary holds each
// parameter twice, once in the sales branch and once in the purchase branch.
void bindPeriod(zq::db::Query& q, const QDate& algus, const QDate& lopp) {
    q.setParam(QStringLiteral("ALGUS"), algus);
    q.setParam(QStringLiteral("LOPP"), lopp);
}

// KontrolliPartnerid treats a stored 0 like a missing identifier.
bool nullOrZero(const std::optional<int>& v) {
    return !v || *v == 0;
}

// The stored codes of the account roles.
const std::pair<KmdKontoRoll, const char*> kRolliKoodid[] = {
    {KmdKontoRoll::Myygitulu, "MYYGITULU"},
    {KmdKontoRoll::EriMyyk, "ERIMYYK"},
    {KmdKontoRoll::DeebetArvestamata, "DEEBETITA"},
    {KmdKontoRoll::Nouded, "NOUDED"},
    {KmdKontoRoll::SisendKm, "SISENDKM"},
    {KmdKontoRoll::SisendKmErisus, "SISENDKM_ERI"},
    {KmdKontoRoll::Volad, "VOLAD"},
    {KmdKontoRoll::Kokku, "KOKKU"},
    {KmdKontoRoll::LisaKm, "LISAKM"},
    {KmdKontoRoll::OstuErisus, "OSTU_ERI"},
};

} // namespace

// The comparison is exact, case included. An unknown code gives no role, which LeiaKontod turns
// into an error instead of silently leaving an account out of the sums.
std::optional<KmdKontoRoll> kmdKontoRoll(const QString& kood) {
    for (const auto& [r, k] : kRolliKoodid)
        if (kood == QLatin1String(k))
            return r;
    return std::nullopt;
}

// The account ranges used when the table has none for the report type. They are built on the first
// call and shared afterwards, so callers get a reference to constant data and copy it if they need
// their own.
const std::vector<KmdKontoVahemik>& kmdStandardKontod() {
    static const std::vector<KmdKontoVahemik> kontod = [] {
        using R = KmdKontoRoll;
        // Roles overlap on purpose of the sums: 21166 is both input VAT and its special subset,
        // which the purchase statement counts separately, and 4101 to 419952 belongs to sales
        // while its debits are left out. An account removed from one role therefore stays in force
        // under the other.
        const struct {
            R roll;
            std::initializer_list<std::pair<const char*, const char*>> vahemikud;
            std::initializer_list<const char*> kontod;
        } tabel[] = {
            {R::Myygitulu,
             {{"310", "3809999"},
              {"382", "399999"},
              {"4101", "419952"},
              {"231", "2399"},
              {"437", "437399"},
              {"279", "2794"},
              {"281", "2846"},
              {"421", "42134"}},
             {"422", "425", "2113", "248", "2784"}},
            {R::EriMyyk, {}, {"3811", "3812", "3813", "3814", "3815", "3816"}},
            {R::DeebetArvestamata, {{"4101", "419952"}}, {}},
            {R::Nouded,
             {{"231", "2399"}, {"279", "2794"}, {"281", "2846"}},
             {"171", "1710", "1711", "2113", "248", "2784"}},
            {R::SisendKm,
             {},
             {"21161", "21162", "211621", "21164", "211641", "21166", "211661", "211623", "2116231", "211624",
              "2116241"}},
            {R::SisendKmErisus, {}, {"21166", "211661", "211624", "2116241"}},
            {R::Volad,
             {},
             {"221", "2211", "267", "2673", "2742", "27420", "225", "2251", "2256", "226", "2261"}},
            {R::Kokku,
             {},
             {"221", "2211", "133", "1333", "111", "267", "2673", "2742", "27420", "225", "2251", "2256",
              "226", "2261"}},
            {R::LisaKm, {}, {"21163", "211631"}},
            {R::OstuErisus, {}, {"5041", "5042", "5043", "5044", "5045", "5046"}},
        };
        std::vector<KmdKontoVahemik> result;
        // Ranges come before single accounts within a role. The order has no effect on the
        // amounts, as the terms are joined with OR.
        for (const auto& t : tabel) {
            for (const auto& [alg, lopp] : t.vahemikud)
                result.push_back({t.roll, QLatin1String(alg), QLatin1String(lopp)});
            for (const char* konto : t.kontod)
                result.push_back({t.roll, QLatin1String(konto), QLatin1String(konto)});
        }
        return result;
    }();
    return kontod;
}

// Accepts 1 to 10 characters from 0 to 9. The explicit bounds matter: QChar::isDigit would also
// accept digits of other scripts. An empty text, a blank or a sign fails.
bool kmdOnKontoNr(const QString& konto) {
    if (konto.isEmpty() || konto.size() > 10)
        return false;
    return std::all_of(konto.begin(), konto.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

// A missing number, blanks and "0" all count as no registration number, so " 0 " gives false. Only
// the exact text "0" is treated this way after trimming; "00" would pass.
bool KmdPartnerRida::onRegNr() const {
    if (!REGNR)
        return false;
    const QString t = REGNR->trimmed();
    return !t.isEmpty() && t != QStringLiteral("0");
}

// Repeats in memory the grouping key of BuildReportSQL. A row with a partner takes lines by
// partner alone, whatever their sub-account; a row without one takes only lines that have no
// partner and the same sub-account. Two missing sub-accounts compare equal, so lines with neither
// belong to the row with neither.
bool KmdPartnerRida::sameKey(const std::optional<int>& partId, const std::optional<int>& allkonto) const {
    if (PART_ID)
        return partId == PART_ID;
    return !partId && allkonto == ALLKONTO_NR;
}

// The VAT of the line's invoices over all rates; zero when there are no rates.
zq::Decimal KmdOstuRida::arvedKm() const {
    zq::Decimal sum;
    for (const KmdMaaraSumma& m : maarad)
        sum += m.arved;
    return sum;
}

// The credit counterpart of arvedKm. The statement computes these amounts as negative debits minus
// positive credits, so the sum is zero or negative.
zq::Decimal KmdOstuRida::kreeditKm() const {
    zq::Decimal sum;
    for (const KmdMaaraSumma& m : maarad)
        sum += m.kreedit;
    return sum;
}

QString kmdMaaraTekst(const zq::Decimal& maar) {
    return zq::ui::DecimalToXmlStr(maar, 2, false);
}

// A dot cannot stand in a plain SQL column name, so a rate text such as 9.5 becomes 9_5.
// Statements and reading code both go through here.
QString kmdMaaraVeerg(const zq::Decimal& maar) {
    return kmdMaaraTekst(maar).replace(u'.', u'_');
}

// A type outside the known ones is shown as its number rather than hidden or refused.
QString kmdIsikuTyypText(int tyyp) {
    switch (tyyp) {
    case -1:
        return _("MÄÄRAMATA");
    case 0:
        return _("Juriidiline isik");
    case 1:
        return _("Füüsiline isik");
    case 2:
        return _("FIE");
    default:
        return QString::number(tyyp);
    }
}

// The dialogs pointer may be null: KontrolliPartnerid then asks through the general user dialogs,
// which offer only yes and no.
TdmKmdInf::TdmKmdInf(zq::ledger::TdmZQMainData& mainData, zq::statements::KujuAruCacheHost& cache,
                     KmdDialogs* dialogs)
    : m_dm(mainData)
    , m_cache(cache)
    , m_dialogs(dialogs) {}

TdmKmdInf::~TdmKmdInf() = default;

// A fixed amount. BuildReportSQL compares with InfPiir and does not call this function.
zq::Decimal TdmKmdInf::GetInfThreshold() {
    return zq::Decimal::fromInt(1000);
}

// AruAasta and AruKuu must name a real month; otherwise QDate is invalid and so is perLopp, which
// is derived from this day.
QDate TdmKmdInf::perAlgus() const {
    return QDate(AruAasta, AruKuu, 1);
}

// Going to the next month's first day and one day back gives the right end for months of any
// length: February 2024 goes to 1 March and back to 29 February.
QDate TdmKmdInf::perLopp() const {
    return perAlgus().addMonths(1).addDays(-1);
}

// Finds the report type in force and stores it in AruTyyp, by which LeiaKontod and TaidaPohiOsa
// pick their rows. An empty start or end date leaves that side open, and if several types qualify
// the lowest identifier wins. Without a match it answers 0 and leaves nimi untouched; nimi may be
// null.
int TdmKmdInf::LeiaAruTyyp(QString* nimi) {
    zq::db::Transaction tr(m_dm.dbMainData, zq::db::TransactionOptions::readCommittedReadOnly());
    zq::db::TransactionScope scope(tr);
    zq::db::Query q(
        tr, QStringLiteral("SELECT KMD_ARU_TYYP_ID, KMD_ARU_NIMI FROM KMD_ARU_TYYP WHERE "
                           "(KASUTUSEL_ALATES IS NULL OR KASUTUSEL_ALATES <= :L) AND "
                           "(KASUTUSEL_KUNI IS NULL OR KASUTUSEL_KUNI >= :L) ORDER BY KMD_ARU_TYYP_ID"));
    // The period's last day decides, so a type that takes effect within the month applies to the
    // whole month.
    q.setParam(QStringLiteral("L"), perLopp());
    q.open();
    // Reset first, so that the type of a previously chosen period does not survive a search
    // without result.
    AruTyyp = 0;
    if (q.next()) {
        AruTyyp = toInt(q, "KMD_ARU_TYYP_ID");
        if (nimi)
            *nimi = text(q, "KMD_ARU_NIMI");
    }
    q.close();
    scope.commit();
    return AruTyyp;
}

namespace {

// A rate as a number literal of the statements.
QString maarLiteral(const zq::Decimal& maar) {
    return maar.toString();
}

// One column per rate: the name with the rate's suffix and the text made
// from the rate's literal.
QStringList perMaar(const std::vector<zq::Decimal>& maarad,
                    const std::function<QString(const QString& literal, const QString& suffix)>& column) {
    QStringList columns;
    for (const zq::Decimal& maar : maarad)
        columns << column(maarLiteral(maar), kmdMaaraVeerg(maar));
    return columns;
}

// A column list that may be empty, preceded by a comma when it is not.
QString andColumns(const QStringList& columns) {
    // Without rates in Maarad the per-rate lists are empty, and a comma left behind would break
    // the statement.
    return columns.isEmpty() ? QString() : QStringLiteral(", ") + columns.join(QStringLiteral(", "));
}

// The rows of a group count at a rate when its code is of the ordinary kind
// at that rate; a code's name is never looked at.
const QString kAruandlik = QStringLiteral("E.LIIK = 0 AND E.MAAR > 0");

// The summary's amount columns: (name, sum in the sales branch, sum in the
// purchase branch); a branch without the amount gives 0.
struct SummaryColumn {
    // An empty sales or purchases text means that branch has no such amount. Each column built
    // below has just one of the two filled.
    QString name, sales, purchases;
};

// Lists the fixed totals, then one column per rate for each of the four amounts. Names starting
// with M belong to sales and those starting with O to purchases. Both branches and the outer sums
// walk this one list, so their columns line up.
std::vector<SummaryColumn> summaryColumns(const std::vector<zq::Decimal>& maarad) {
    std::vector<SummaryColumn> veerud{
        {QStringLiteral("MARVED_SUM"), QStringLiteral("ARVED_SUM"), {}},
        {QStringLiteral("MKREEDIT_SUM"), QStringLiteral("KREEDIT_SUM"), {}},
        {QStringLiteral("OARVED_KOKKU_KMGA"), {}, QStringLiteral("ARVED_KOKKU_KMGA")},
        {QStringLiteral("OKREEDIT_KOKKU_KMGA"), {}, QStringLiteral("KREEDIT_KOKKU_KMGA")}};
    for (const auto& [summary, detail, sales] :
         {std::tuple{"MARVED_SUM_KM_MAKSUST_", "ARVED_SUM_KM_MAKSUST_", true},
          std::tuple{"MKREEDIT_SUM_MAKSUST_", "KREEDIT_SUM_MAKSUST_", true},
          std::tuple{"OARVED_KM_SUM_", "ARVED_KM_SUM_", false},
          std::tuple{"OKREEDIT_KM_SUM_", "KREEDIT_KM_SUM_", false}})
        for (const zq::Decimal& maar : maarad) {
            // With suffix S the sales detail ARVED_SUM_KM_MAKSUST_S feeds the summary column
            // MARVED_SUM_KM_MAKSUST_S, the name Arvuta reads.
            const QString suffix = kmdMaaraVeerg(maar);
            const QString column = QLatin1String(detail) + suffix;
            veerud.push_back(
                {QLatin1String(summary) + suffix, sales ? column : QString(), sales ? QString() : column});
        }
    return veerud;
}

} // namespace

// Loads the distinct positive rates of the ordinary kind, highest first. This order becomes the
// index into every line's maarad. No date is considered, so a rate unused in the period still has
// its columns, with zero amounts.
void TdmKmdInf::LeiaMaarad() {
    Maarad.clear();
    zq::db::Transaction tr(m_dm.dbFirma, zq::db::TransactionOptions::readCommittedReadOnly());
    zq::db::TransactionScope scope(tr);
    zq::db::Query q(tr, QStringLiteral("SELECT DISTINCT MAAR FROM KM_MAARAD WHERE RIIGI_KOOD = 'EE' AND "
                                       "KM_LIIK = 0 AND MAAR > 0 ORDER BY MAAR DESC"));
    q.open();
    while (q.next())
        Maarad.push_back(dec(q, "MAAR"));
    q.close();
    scope.commit();
}

// Loads the account ranges of the report type in AruTyyp. The built-in set replaces the table only
// when the table has no row at all for the type: once one row is stored, a role without rows
// matches no account.
void TdmKmdInf::LeiaKontod() {
    // Collected apart from Kontod, so that an unknown role or a bad number throws while the former
    // ranges are still in place.
    std::vector<KmdKontoVahemik> kontod;
    {
        zq::db::Transaction tr(m_dm.dbFirma, zq::db::TransactionOptions::readCommittedReadOnly());
        zq::db::TransactionScope scope(tr);
        zq::db::Query q(tr, QStringLiteral("SELECT ROLL, KONTO_ALG, KONTO_LOPP FROM KMD_INF_KONTOD WHERE "
                                           "KMD_ARU_TYYP_ID = :TYYP ORDER BY KMD_INF_KONTOD_ID"));
        q.setParam(QStringLiteral("TYYP"), AruTyyp);
        q.open();
        while (q.next()) {
            const QString kood = text(q, "ROLL");
            const std::optional<KmdKontoRoll> roll = kmdKontoRoll(kood);
            if (!roll)
                throw zq::util::EZQError(
                    _("Käibedeklaratsiooni kontode tabelis on tundmatu roll \"%1\".").arg(kood));
            // As stored: a blank around a number is no account number either.
            kontod.push_back({*roll, q.value(QStringLiteral("KONTO_ALG")).toString(),
                              q.value(QStringLiteral("KONTO_LOPP")).toString()});
        }
        q.close();
        scope.commit();
    }
    if (kontod.empty()) {
        Kontod = kmdStandardKontod();
        return;
    }
    // The literals are thrown away; the calls are made for their check, so a bad number is
    // reported here and not halfway through composing a statement.
    for (const KmdKontoVahemik& v : kontod) {
        kontoNrLiteral(v.alg);
        kontoNrLiteral(v.lopp);
    }
    Kontod = std::move(kontod);
}

// Composes the sales lines, one per entry. Innermost, G nets journal rows per entry, VAT code and
// special-sale flag; E adds the head, the sub-account and the rate; M sums this per entry; the
// outer select finds the partner. The net is credit minus debit, and its sign picks the column:
// credit 500 and debit 100 under one code give 400 in ARVED_SUM, a debit of 300 alone gives -300
// in KREEDIT_SUM. The split comes after netting, so a correction under the same code reduces the
// invoice.
QString TdmKmdInf::myygidSql() const {
    // True for rows on the special-sale accounts; it both flags the groups and, further down,
    // decides which groups of an entry are kept.
    const QString eri = kmdKontoTingimus(QStringLiteral("KR.KONTO_NR"), Kontod, {KmdKontoRoll::EriMyyk});
    // Used in the select list and again in GROUP BY, where the text has to be the same.
    const QString ryhm = QStringLiteral("CASE WHEN ") + eri + QStringLiteral(" THEN 1 ELSE 0 END");
    // Amounts per rate leave out special-sale groups (ERI = 1), while ARVED_SUM takes them in. The
    // line's total can therefore exceed the sum of its rate columns.
    QStringList rateColumns = perMaar(Maarad, [](const QString& maar, const QString& suffix) {
        return QStringLiteral(
                   "SUM(CASE WHEN E.ERI = 0 AND E.LIIK = 0 AND E.MAAR = %1 THEN E.ARVED_SUM ELSE 0 END) AS "
                   "ARVED_SUM_KM_MAKSUST_%2")
            .arg(maar, suffix);
    });
    // The same split for credits; these amounts are zero or negative.
    rateColumns << perMaar(Maarad, [](const QString& maar, const QString& suffix) {
        return QStringLiteral(
                   "SUM(CASE WHEN E.ERI = 0 AND E.LIIK = 0 AND E.MAAR = %1 THEN E.KREEDIT_SUM ELSE 0 "
                   "END) AS KREEDIT_SUM_MAKSUST_%2")
            .arg(maar, suffix);
    });
    // Counts the special-sale groups at each rate, since ERI is 1 for such a group and 0
    // otherwise. The ones whose code is of another kind or has no positive rate go to
    // ERISUS_2_MUUD instead.
    rateColumns << perMaar(Maarad, [](const QString& maar, const QString& suffix) {
        return QStringLiteral(
                   "SUM(CASE WHEN E.LIIK = 0 AND E.MAAR = %1 THEN E.ERI ELSE 0 END) AS ERISUS_2_%2")
            .arg(maar, suffix);
    });
    // If an entry has any row on a special-sale account, only its special groups stay; its
    // ordinary ones are dropped. HAVING keeps an entry only when ordinary codes with a positive
    // rate leave an amount, but the totals then cover all its codes: 100 at a positive rate and 50
    // at rate 0 give ARVED_SUM 150, 100 in the rate's column and ERISUS_3 = 1. Debits on the
    // DeebetArvestamata accounts are not subtracted, so a debit of 30 on 4101 leaves the amount as
    // it is.
    return QStringLiteral("SELECT M.*, ") + partnerVeerg() + QStringLiteral(" FROM (SELECT ") + kKandeGrupp +
           QStringLiteral(", SUM(E.ARVED_SUM) AS ARVED_SUM, SUM(E.KREEDIT_SUM) AS KREEDIT_SUM") +
           andColumns(rateColumns) + QStringLiteral(", SUM(CASE WHEN ") + kAruandlik +
           QStringLiteral(" THEN 0 ELSE E.ERI END) AS ERISUS_2_MUUD, "
                          "SUM(CASE WHEN E.MAAR = 0 THEN 1 ELSE 0 END) AS ERISUS_3 FROM (SELECT ") +
           kPeaVeerud + QStringLiteral(", ") +
           yksAllkonto(kmdKontoTingimus(QStringLiteral("RA.KONTO_NR"), Kontod, {KmdKontoRoll::Nouded})) +
           QStringLiteral(" AS ALLKONTO_NR, ") +
           yksGrupp(kmdKontoTingimus(QStringLiteral("RA.KONTO_NR"), Kontod, {KmdKontoRoll::Nouded})) +
           QStringLiteral(
               " AS AKG_ID, G.ERI, KM.MAAR, KM.KM_LIIK AS LIIK, CASE WHEN G.SUMMA >= 0 THEN G.SUMMA "
               "ELSE 0 "
               "END AS ARVED_SUM, CASE WHEN G.SUMMA < 0 THEN G.SUMMA ELSE 0 END AS KREEDIT_SUM FROM (SELECT "
               "KR.HEAD_ID, KR.KM_KOOD, ") +
           // A row of one side leaves the other empty: an empty side adds
           // nothing, and a group of credits alone is a sale, not a null.
           ryhm + QStringLiteral(" AS ERI, COALESCE(SUM(KR.K_SUM), 0) - COALESCE(SUM(CASE WHEN ") +
           kmdKontoTingimus(QStringLiteral("KR.KONTO_NR"), Kontod, {KmdKontoRoll::DeebetArvestamata}) +
           QStringLiteral(
               " THEN 0 ELSE KR.D_SUM END), 0) AS SUMMA FROM KANDE_READ KR WHERE KR.KANDE_KUUP BETWEEN "
               ":ALGUS AND :LOPP AND KR.STATE = 0 AND KR.KM_KOOD IS NOT NULL AND ") +
           kmdKontoTingimus(QStringLiteral("KR.KONTO_NR"), Kontod,
                            {KmdKontoRoll::Myygitulu, KmdKontoRoll::EriMyyk}) +
           QStringLiteral(" GROUP BY KR.HEAD_ID, KR.KM_KOOD, ") + ryhm +
           QStringLiteral(") G JOIN KANDE_HEAD KH ON KH.HEAD_ID = G.HEAD_ID JOIN KM_MAARAD KM ON KM.KOOD = "
                          "G.KM_KOOD AND KM.RIIGI_KOOD = 'EE' WHERE G.ERI = 1 OR NOT EXISTS (SELECT 1 FROM "
                          "KANDE_READ RE WHERE RE.HEAD_ID = G.HEAD_ID AND RE.STATE = 0 AND ") +
           kmdKontoTingimus(QStringLiteral("RE.KONTO_NR"), Kontod, {KmdKontoRoll::EriMyyk}) +
           QStringLiteral(")) E GROUP BY ") + kKandeGrupp + QStringLiteral(" HAVING SUM(CASE WHEN ") +
           kAruandlik + QStringLiteral(" THEN E.ARVED_SUM ELSE 0 END) <> 0 OR SUM(CASE WHEN ") + kAruandlik +
           QStringLiteral(" THEN E.KREEDIT_SUM ELSE 0 END) <> 0) M");
}

// Composes the purchase lines, one per entry. The entry is found through its input VAT rows, but
// its total comes from the Kokku accounts over the whole entry. A payable credited with 122 and
// VAT debited with 22 give ARVED_KOKKU_KMGA 122 and 22 in the rate's column; the net of 100 is
// worked out later.
QString TdmKmdInf::ostudSql() const {
    // Credit minus debit of the whole entry on the given accounts. Each use has its own alias, and
    // the accounts condition must name the column through that same alias. Without matching rows
    // the balance is 0, not null.
    const auto saldo = [](const char* alias, const QString& accounts) -> QString {
        return QStringLiteral(
                   "(SELECT COALESCE(SUM(%1.K_SUM), 0) - COALESCE(SUM(%1.D_SUM), 0) FROM KANDE_READ %1 "
                   "WHERE %1.HEAD_ID = G.HEAD_ID AND %1.STATE = 0 AND ")
                   .arg(QLatin1String(alias)) +
               accounts + u')';
    };
    // A negative posting changes sides: KM_ARVE is positive debits minus negative credits, so a
    // debit of 22 with a credit of -5 gives 27.
    QStringList vatColumns = perMaar(Maarad, [](const QString& maar, const QString& suffix) {
        return QStringLiteral(
                   "SUM(CASE WHEN E.LIIK = 0 AND E.MAAR = %1 THEN E.KM_ARVE ELSE 0 END) AS ARVED_KM_SUM_%2")
            .arg(maar, suffix);
    });
    // Credits the other way round: negative debits minus positive credits, so a credit of 22 gives
    // -22.
    vatColumns << perMaar(Maarad, [](const QString& maar, const QString& suffix) {
        return QStringLiteral("SUM(CASE WHEN E.LIIK = 0 AND E.MAAR = %1 THEN E.KM_KREEDIT ELSE 0 END) AS "
                              "KREEDIT_KM_SUM_%2")
            .arg(maar, suffix);
    });
    // The extra VAT joins the total only if the entry has a row with country EE on an OstuErisus
    // account; MAX is needed because the count repeats on each VAT code's row.
    const QString lisa = QStringLiteral("CASE WHEN MAX(E.ERISUS_2) > 0 THEN E.LISA_KM ELSE 0 END");
    // An entry with two VAT codes has two rows in E, each with the same whole total. Grouping by
    // KOKKU and LISA_KM counts that total once while the VAT is summed over the codes. The sign of
    // KOKKU alone decides between invoice and credit, before the extra VAT is added, and an entry
    // whose total is 0 is left out.
    return QStringLiteral("SELECT M.*, ") + partnerVeerg() + QStringLiteral(" FROM (SELECT ") + kKandeGrupp +
           QStringLiteral(", CASE WHEN E.KOKKU > 0 THEN E.KOKKU + ") + lisa +
           QStringLiteral(" END AS ARVED_KOKKU_KMGA, CASE WHEN E.KOKKU < 0 THEN E.KOKKU + ") + lisa +
           QStringLiteral(" END AS KREEDIT_KOKKU_KMGA") + andColumns(vatColumns) +
           QStringLiteral(", MAX(E.ERISUS_1) AS ERISUS_1, MAX(E.ERISUS_2) AS ERISUS_2 FROM (SELECT ") +
           kPeaVeerud + QStringLiteral(", ") +
           yksAllkonto(kmdKontoTingimus(QStringLiteral("RA.KONTO_NR"), Kontod, {KmdKontoRoll::Volad})) +
           QStringLiteral(" AS ALLKONTO_NR, ") +
           yksGrupp(kmdKontoTingimus(QStringLiteral("RA.KONTO_NR"), Kontod, {KmdKontoRoll::Volad})) +
           QStringLiteral(" AS AKG_ID, ") +
           saldo("RT", kmdKontoTingimus(QStringLiteral("RT.KONTO_NR"), Kontod, {KmdKontoRoll::Kokku})) +
           QStringLiteral(" AS KOKKU, ") +
           saldo("RL", kmdKontoTingimus(QStringLiteral("RL.KONTO_NR"), Kontod, {KmdKontoRoll::LisaKm})) +
           QStringLiteral(" AS LISA_KM, (SELECT COUNT(*) FROM KANDE_READ RS WHERE RS.HEAD_ID = G.HEAD_ID AND "
                          "RS.STATE = 0 AND RS.RIIGI_KOOD = 'EE' AND ") +
           kmdKontoTingimus(QStringLiteral("RS.KONTO_NR"), Kontod, {KmdKontoRoll::OstuErisus}) +
           QStringLiteral(
               ") AS ERISUS_2, G.KM_ARVE, G.KM_KREEDIT, G.ERISUS_1, KM.MAAR, KM.KM_LIIK AS LIIK FROM (SELECT "
               "KR.HEAD_ID, KR.KM_KOOD, "
               "SUM(CASE WHEN KR.D_SUM > 0 THEN KR.D_SUM ELSE 0 END) - SUM(CASE WHEN KR.K_SUM < 0 THEN "
               "KR.K_SUM "
               "ELSE 0 END) AS KM_ARVE, SUM(CASE WHEN KR.D_SUM < 0 THEN KR.D_SUM ELSE 0 END) - SUM(CASE WHEN "
               "KR.K_SUM > 0 THEN KR.K_SUM ELSE 0 END) AS KM_KREEDIT, SUM(CASE WHEN ") +
           kmdKontoTingimus(QStringLiteral("KR.KONTO_NR"), Kontod, {KmdKontoRoll::SisendKmErisus}) +
           QStringLiteral(
               " THEN 1 ELSE 0 END) AS ERISUS_1 FROM KANDE_READ KR WHERE KR.KANDE_KUUP BETWEEN :ALGUS "
               "AND :LOPP AND KR.STATE = 0 AND KR.D_SUM IS NOT NULL AND KR.KM_KOOD IS NOT NULL AND ") +
           kmdKontoTingimus(QStringLiteral("KR.KONTO_NR"), Kontod, {KmdKontoRoll::SisendKm}) +
           QStringLiteral(
               " GROUP BY KR.HEAD_ID, KR.KM_KOOD) G JOIN KANDE_HEAD KH ON KH.HEAD_ID = G.HEAD_ID JOIN "
               "KM_MAARAD KM ON KM.KOOD = G.KM_KOOD AND KM.RIIGI_KOOD = 'EE') E WHERE E.KOKKU <> 0 "
               "GROUP BY ") +
           kKandeGrupp + QStringLiteral(", E.KOKKU, E.LISA_KM) M");
}

// Composes the summary: one branch per side groups its lines by partner, and the outer select
// folds the two rows of a partner into one. LeiaMaarad and LeiaKontod must have run, and the
// period parameters remain to be bound.
QString TdmKmdInf::BuildReportSQL() const {
    const std::vector<SummaryColumn> veerud = summaryColumns(Maarad);
    QString myygiTingimus, ostuTingimus;
    // The limit is tested within each branch, not on the merged row. With a limit of 1000, sales
    // of 600 and purchases of 1200 leave a partner whose sales columns are 0. Invoices and credits
    // are tested separately, reaching the limit exactly is enough, and either one lets the side
    // through with both amounts.
    if (InfPiirSees) {
        const QString t = InfPiir.toString();
        myygiTingimus = QStringLiteral("HAVING SUM(ARVED_SUM)>=") + t +
                        QStringLiteral(" or SUM(KREEDIT_SUM)<=-") + t + u' ';
        // Purchase totals include VAT, so the VAT of every rate is taken off before comparing:
        // 1220 with 220 VAT counts as 1000. Credits are negative throughout: -1220 less -220 gives
        // -1000. If a partner has only one kind, the other sum is null and its comparison does not
        // hold.
        QString arved = QStringLiteral("SUM(ARVED_KOKKU_KMGA)");
        QString kreedit = QStringLiteral("SUM(KREEDIT_KOKKU_KMGA)");
        for (const zq::Decimal& maar : Maarad) {
            arved += QStringLiteral(" - COALESCE(SUM(ARVED_KM_SUM_%1), 0)").arg(kmdMaaraVeerg(maar));
            kreedit += QStringLiteral(" - COALESCE(SUM(KREEDIT_KM_SUM_%1), 0)").arg(kmdMaaraVeerg(maar));
        }
        ostuTingimus = QStringLiteral("HAVING ") + arved + QStringLiteral(">=") + t + QStringLiteral(" or ") +
                       kreedit + QStringLiteral("<=-") + t + u' ';
    }
    // Stands in for an amount the branch lacks; the cast gives the placeholder a decimal type, as
    // UNION ALL pairs it with a sum of amounts.
    const QString null4 = QStringLiteral("CAST(0 AS NUMERIC(18,4))");
    // The sub-account takes part in the key only when the partner is unknown, so a partner posted
    // on several sub-accounts still gets one row. KmdPartnerRida::sameKey follows the same rule
    // and has to change with it.
    const QString key = QStringLiteral("CASE WHEN %1.PART_ID IS NULL THEN %1.ALLKONTO_NR END");
    const auto branch = [&](const QString& alias, bool sales, const QString& lines,
                            const QString& having) -> QString {
        QStringList columns;
        // UNION ALL matches columns by position, so both branches must emit the whole list in the
        // same order.
        for (const SummaryColumn& v : veerud) {
            const QString& detail = sales ? v.sales : v.purchases;
            columns << (detail.isEmpty() ? null4 : QStringLiteral("SUM(%1.%2)").arg(alias, detail)) +
                           QStringLiteral(" AS ") + v.name;
        }
        return QStringLiteral("SELECT %1.PART_ID, ").arg(alias) + key.arg(alias) +
               QStringLiteral(" AS ALLKONTO_NR, MIN(CASE WHEN %1.PART_ID IS NULL THEN %1.AKG_ID END) AS "
                              "AKG_ID, ")
                   .arg(alias) +
               columns.join(QStringLiteral(", ")) + QStringLiteral(" FROM (") + lines + QStringLiteral(") ") +
               alias + QStringLiteral(" GROUP BY ") + alias + QStringLiteral(".PART_ID, ") + key.arg(alias) +
               u' ' + having;
    };
    // Missing amounts are zeros rather than nulls, so adding the sales row and the purchase row
    // keeps both sides intact.
    QStringList sums;
    for (const SummaryColumn& v : veerud)
        sums << QStringLiteral("SUM(U.%1) AS %1").arg(v.name);
    // A row without partner is named after its sub-account in the group its
    // lines were posted in.
    return QStringLiteral(
               "SELECT V.*, CASE WHEN V.PART_ID IS NULL AND V.ALLKONTO_NR IS NOT NULL THEN (SELECT FIRST 1 "
               "AK.ALLKONTO_NIMI FROM ALLKONTOD AK JOIN KONTOPLAAN KP ON KP.KONTO_NR = AK.KONTO_NR AND "
               "KP.AKG_ID = V.AKG_ID WHERE AK.ALLKONTO_NR = V.ALLKONTO_NR) END AS ALLKONTO_NIMI FROM (SELECT "
               "U.PART_ID, U.ALLKONTO_NR, MIN(U.AKG_ID) AS AKG_ID, P.FULL_NAME AS PART_NIMI, P.REGNR, "
               "P.ISIKU_TYYP, ") +
           sums.join(QStringLiteral(", ")) + QStringLiteral(" FROM (") +
           branch(QStringLiteral("S"), true, myygidSql(), myygiTingimus) + QStringLiteral(" UNION ALL ") +
           branch(QStringLiteral("O"), false, ostudSql(), ostuTingimus) +
           QStringLiteral(
               ") U LEFT JOIN PARTNER P ON P.PART_ID = U.PART_ID GROUP BY U.PART_ID, U.ALLKONTO_NR, "
               "P.FULL_NAME, P.REGNR, P.ISIKU_TYYP) V");
}

// Recalculates everything for the period. The results are emptied first, so an exception on the
// way cannot leave a former period's rows to be taken for this one's.
void TdmKmdInf::Arvuta() {
    quAruanne.clear();
    quMyygid.clear();
    quOstud.clear();
    tamPohiOsa.clear();
    // Rates and accounts come before the statements, whose text and column names are made from
    // them.
    LeiaMaarad();
    LeiaKontod();
    zq::db::Transaction tr(m_dm.dbFirma, zq::db::TransactionOptions::readCommittedReadOnly());
    zq::db::TransactionScope scope(tr);
    {
        // The block ends the query's life before the transaction is committed below; the two
        // further queries do the same.
        zq::db::Query q(tr, BuildReportSQL());
        bindPeriod(q, perAlgus(), perLopp());
        q.open();
        while (q.next()) {
            KmdPartnerRida r;
            r.PART_ID = optInt(q, "PART_ID");
            r.ALLKONTO_NR = optInt(q, "ALLKONTO_NR");
            r.PART_NIMI = text(q, "PART_NIMI");
            r.ALLKONTO_NIMI = text(q, "ALLKONTO_NIMI");
            // A null number is kept apart from an empty one in REGNR, though onRegNr answers false
            // for both.
            const QVariant regnr = q.value(QStringLiteral("REGNR"));
            if (!regnr.isNull())
                r.REGNR = regnr.toString();
            r.ISIKU_TYYP = toInt(q, "ISIKU_TYYP");
            r.MARVED_SUM = dec(q, "MARVED_SUM");
            r.MKREEDIT_SUM = dec(q, "MKREEDIT_SUM");
            r.OARVED_KOKKU_KMGA = dec(q, "OARVED_KOKKU_KMGA");
            r.OKREEDIT_KOKKU_KMGA = dec(q, "OKREEDIT_KOKKU_KMGA");
            r.myygiMaarad = readMaarad(q, Maarad, "MARVED_SUM_KM_MAKSUST_", "MKREEDIT_SUM_MAKSUST_");
            r.ostuMaarad = readMaarad(q, Maarad, "OARVED_KM_SUM_", "OKREEDIT_KM_SUM_");
            quAruanne.push_back(std::move(r));
        }
    }
    {
        // The limit in InfPiir does not apply to the lines: those of partners missing from the
        // summary are here as well.
        zq::db::Query q(tr, myygidSql() + QStringLiteral(" ORDER BY M.DOK_KUUP, M.KANDE_NR"));
        bindPeriod(q, perAlgus(), perLopp());
        q.open();
        while (q.next()) {
            KmdMyygiRida r;
            readHead(q, r);
            r.ARVED_SUM = dec(q, "ARVED_SUM");
            r.KREEDIT_SUM = dec(q, "KREEDIT_SUM");
            // Only here is the counter prefix passed, because the sales statement alone has
            // ERISUS_2_ columns per rate.
            r.maarad = readMaarad(q, Maarad, "ARVED_SUM_KM_MAKSUST_", "KREEDIT_SUM_MAKSUST_", "ERISUS_2_");
            r.ERISUS_2_MUUD = toInt(q, "ERISUS_2_MUUD");
            r.ERISUS_3 = toInt(q, "ERISUS_3");
            quMyygid.push_back(std::move(r));
        }
    }
    {
        // In a purchase row ERISUS_2 is one number for the entry, unlike the counters per rate of
        // a sales row.
        zq::db::Query q(tr, ostudSql() + QStringLiteral(" ORDER BY M.DOK_KUUP, M.KANDE_NR"));
        bindPeriod(q, perAlgus(), perLopp());
        q.open();
        while (q.next()) {
            KmdOstuRida r;
            readHead(q, r);
            r.ARVED_KOKKU_KMGA = dec(q, "ARVED_KOKKU_KMGA");
            r.KREEDIT_KOKKU_KMGA = dec(q, "KREEDIT_KOKKU_KMGA");
            r.maarad = readMaarad(q, Maarad, "ARVED_KM_SUM_", "KREEDIT_KM_SUM_");
            r.ERISUS_1 = toInt(q, "ERISUS_1");
            r.ERISUS_2 = toInt(q, "ERISUS_2");
            quOstud.push_back(std::move(r));
        }
    }
    scope.commit();
    // Runs after the commit, as it reads dbMainData in a transaction of its own. If it throws, the
    // partner rows and lines already read stay filled.
    TaidaPohiOsa();
}

// Fills the main part: each row of the report type has a formula, which the statement cache
// evaluates for the period. It depends on AruTyyp and the period but not on the partner rows.
void TdmKmdInf::TaidaPohiOsa() {
    tamPohiOsa.clear();
    struct Kirjeldus {
        QString symbol, formula, selgitus;
    };
    // The descriptions are read completely and the transaction is closed before any formula is
    // evaluated.
    std::vector<Kirjeldus> read;
    {
        zq::db::Transaction tr(m_dm.dbMainData, zq::db::TransactionOptions::readCommittedReadOnly());
        zq::db::TransactionScope scope(tr);
        zq::db::Query q(tr,
                        QStringLiteral("SELECT M.ROW_SYMBOL, M.FORMULA_STRING, M.SELGITUS FROM KMD_MAIN M "
                                       "JOIN KMD_ARU_TYYP T ON T.KMD_ARU_TYYP_ID = M.KMD_ARU_TYYP_ID WHERE "
                                       "M.KMD_ARU_TYYP_ID = :ID"));
        q.setParam(QStringLiteral("ID"), AruTyyp);
        q.open();
        while (q.next())
            read.push_back({text(q, "ROW_SYMBOL"), text(q, "FORMULA_STRING"),
                            q.value(QStringLiteral("SELGITUS")).toString()});
        q.close();
        scope.commit();
    }
    // Leaves before the cache is started, so there is nothing to end.
    if (read.empty())
        return;
    const QString format = QStringLiteral("dd.MM.yyyy");
    m_cache.AlustaKujuAruCache({QStringLiteral("edPerAlg=") + perAlgus().toString(format),
                                QStringLiteral("edPerLopp=") + perLopp().toString(format)});
    // Ends the cache on every way out, also when a formula throws. It is declared after the start,
    // so a start that fails is not followed by an end.
    struct EndCache {
        zq::statements::KujuAruCacheHost& host;
        ~EndCache() { host.LopetaKujuAruCache(); }
    } endCache{m_cache};
    for (const Kirjeldus& k : read) {
        KmdPohiRida r;
        r.ROW_SYMBOL = k.symbol;
        r.SELGITUS = k.selgitus;
        bool found = false;
        // SUMMA is assigned only when the cache reports a value. The row is added either way, with
        // its symbol and explanation.
        const double value = m_cache.GetKujuAruCacheValue(k.formula, &found);
        if (found)
            r.SUMMA = value;
        tamPohiOsa.push_back(std::move(r));
    }
}

// Answers the entry number of the partner's first line without an invoice number, sales before
// purchases, each in date order. No value means that all of the partner's lines have one.
std::optional<int> TdmKmdInf::ilmaArveNumbrita(const KmdPartnerRida& partner) const {
    for (const KmdMyygiRida& r : quMyygid)
        if (partner.omab(r) && r.DOK_TEG_NR.trimmed().isEmpty())
            return r.KANDE_NR;
    for (const KmdOstuRida& r : quOstud)
        if (partner.omab(r) && r.DOK_TEG_NR.trimmed().isEmpty())
            return r.KANDE_NR;
    return std::nullopt;
}

// Checks the annex partners of the last calculation and answers whether to go on. The first error
// shown or a refusal ends the check with false, so later partners are not looked at. Skipping a
// partner here only means consent: no row is removed from quAruanne.
bool TdmKmdInf::KontrolliPartnerid() {
    zq::util::UserDialogs& ui = zq::util::getUserDialogs();
    bool koigile = false;
    for (const KmdPartnerRida& r : quAruanne) {
        if (!r.IsAnnexPartner())
            continue;
        // The row gathers lines with neither partner nor sub-account, so there is nobody to name
        // in a message.
        if (nullOrZero(r.PART_ID) && nullOrZero(r.ALLKONTO_NR)) {
            ui.Error(_("Partner puudub"));
            return false;
        }
        if (r.ISIKU_TYYP == static_cast<int>(KmdIsikuTyyp::Maaramata)) {
            ui.Error(_("Partneri isikutüüp määramata"));
            return false;
        }
        if (r.onRegNr()) {
            // The partner's lines go into the annex, each under its invoice
            // number: the tax board refuses a line without one.
            if (const std::optional<int> kanne = ilmaArveNumbrita(r)) {
                ui.Error(_("Partneri \"%1\" kandel nr %2 puudub arve number: maksuamet ei võta ilma arve "
                           "numbrita rida vastu")
                             .arg(r.naidatavNimi())
                             .arg(*kanne));
                return false;
            }
            continue;
        }
        if (r.naidatavNimi().trimmed().isEmpty()) {
            ui.Error(_("Partneril peab olema kas nimi või reg.nr"));
            return false;
        }
        // After a yes to all no further question is asked, but the checks above still run for the
        // remaining partners and can still stop the run.
        if (koigile)
            continue;
        const QString question = _("Partneril puudub reg.nr! Jätame partneri vahele ja jätkame?");
        // Stays empty when there is no dialog object or it gives no answer; the plain yes/no
        // question is then asked instead, which cannot yield a yes to all.
        std::optional<KmdJatkamine> asked;
        if (m_dialogs)
            asked = m_dialogs->askSkipPartner(r.naidatavNimi() + u'\n' + question);
        KmdJatkamine answer = KmdJatkamine::Ei;
        if (asked)
            answer = *asked;
        else
            answer = ui.Ask({zq::util::DialogButtons::YesNo, question, QString(),
                             zq::util::MessageKind::Warning}) == zq::util::DialogAnswer::Yes
                         ? KmdJatkamine::Jah
                         : KmdJatkamine::Ei;
        // Anything but a yes counts as a refusal, including closing the fallback question without
        // choosing Yes.
        if (answer == KmdJatkamine::Ei)
            return false;
        // Remembered for this call only; the next check asks again.
        koigile = answer == KmdJatkamine::JahKoigile;
    }
    return true;
}

// Needs both a sales line and at least one annex partner in the summary. The two are tested
// independently: the line is not matched to that partner.
bool TdmKmdInf::myygidOlemas() const {
    return !quMyygid.empty() && std::any_of(quAruanne.begin(), quAruanne.end(),
                                            [](const KmdPartnerRida& r) { return r.IsAnnexPartner(); });
}

// The same test for purchases; the partner condition is identical, only the lines differ.
bool TdmKmdInf::ostudOlemas() const {
    return !quOstud.empty() && std::any_of(quAruanne.begin(), quAruanne.end(),
                                           [](const KmdPartnerRida& r) { return r.IsAnnexPartner(); });
}

} // namespace zq::tax
