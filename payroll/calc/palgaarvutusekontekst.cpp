// The inputs and statements that the cards of one computation share.

#include "payroll/calc/palgaarvutusekontekst.h"

#include "core/db/query.h"
#include "core/db/transaction.h"
#include "core/util/text_parse.h"
#include "ledger/maindata/zqmaindata.h"
#include "payroll/calc/palgadok_vaartused.h"
#include "payroll/calc/palgadokbaas.h"

#include <algorithm>
#include <tuple>

namespace zq::payroll {

namespace {

using dokvaartus::asNumber;

// Whether the formula names the average-pay base as one of its words.
bool kasutabKeskmist(const QString& valem) {
    // The formula is cut at operators, brackets and blanks and compared word by word, so a longer
    // name that merely contains this one does not count.
    QStringList osad;
    zq::util::SplitToStrings(valem.trimmed(), osad, QStringLiteral(";*+/-()<>#=!?:&| \t\n"), true, 1);
    return osad.contains(QLatin1String("PER_KESKM_TASU_ALUSTASUD_KOKKU"));
}

// The value in force at the date: the last one that took effect by then.
std::optional<double> kehtivVaartus(const std::map<QString, std::vector<std::pair<QDate, double>>>& m,
                                    const QString& nimi, const QDate& kuupaev) {
    // An unknown name or an invalid date gives no value, which callers can tell from a value of 0.
    auto it = m.find(nimi);
    if (it == m.end() || !kuupaev.isValid())
        return std::nullopt;
    const auto& read = it->second;
    // The list must be in ascending date order, as sorteeri leaves it. The search finds the first
    // entry later than the date, and the one before it is in force. With entries from 1 January
    // and 1 March, 28 February gives the January value and 1 March already the March one.
    auto ub = std::upper_bound(read.begin(), read.end(), kuupaev,
                               [](const QDate& d, const std::pair<QDate, double>& r) { return d < r.first; });
    // The date lies before the first entry, so nothing is in force yet.
    if (ub == read.begin())
        return std::nullopt;
    return std::prev(ub)->second;
}

// The sort is stable, so entries with the same date keep the order they were read in, and
// kehtivVaartus takes the last of them.
void sorteeri(std::map<QString, std::vector<std::pair<QDate, double>>>& m) {
    for (auto& [nimi, read] : m)
        std::stable_sort(read.begin(), read.end(),
                         [](const std::pair<QDate, double>& a, const std::pair<QDate, double>& b) {
                             return a.first < b.first;
                         });
}

// Returns a reference to one of its arguments, so callers copy the result. An invalid QDate
// compares below every valid one; an open end must therefore be handled before the call, or it
// would win as the minimum.
const QDate& minDate(const QDate& a, const QDate& b) {
    return b < a ? b : a;
}

const QDate& maxDate(const QDate& a, const QDate& b) {
    return a < b ? b : a;
}

} // namespace

// One version of a person's card. A false laetud in atribuudid marks a version that may not supply
// attributes; it is still kept, because maksePaevEri counts it.
struct TPalgaArvutuseKontekst::Versioon {
    int versioon = 0;
    QDate joustAlates;
    TIsikuAtribuudid atribuudid;
    int maksePaevEri = 0;
};

// One record of work units done. The quantity stands outside the group as an optional decimal, so
// a null stays apart from zero; the group's own kogus is filled in tooyhikuGrupid.
struct TPalgaArvutuseKontekst::Yhikud {
    TTooyhikuGrupp grupp;
    std::optional<zq::Decimal> kogus;
};

// Nothing is read here: each table is loaded when first asked for and then kept. A person id of 0
// makes the loaders take everybody, so that many cards can share one read.
TPalgaArvutuseKontekst::TPalgaArvutuseKontekst(zq::ledger::TdmZQMainData& dm, zq::db::Transaction& tr,
                                               int pPerId, int iKId)
    : m_dm(dm)
    , m_tr(tr)
    , m_pPerId(pPerId)
    , m_iKId(iKId) {}

// Defined here because the nested types Versioon and Yhikud are complete only in this file.
TPalgaArvutuseKontekst::~TPalgaArvutuseKontekst() = default;

// Tells whether the inputs held here serve a card: the period must be the same, and the person too
// unless everybody was loaded. A context of period 7 with person 0 serves person 12 in period 7,
// but not in period 8.
bool TPalgaArvutuseKontekst::katab(int iKId, int pPerId) const {
    return pPerId == m_pPerId && (m_iKId == 0 || m_iKId == iKId);
}

// A card opened again before it was saved or undone keeps what it wrote so
// far; only what follows can be undone.
void TPalgaArvutuseKontekst::kaartAlgab() {
    // Release is called only while the transaction is active, since a savepoint does not outlive
    // its transaction.
    if (m_kaart && m_tr.isActive())
        m_kaart->release();
    m_kaart.reset();
    m_kaart.emplace(m_tr);
}

// A commit writes every page the cards changed; shared by many cards, each
// page is written once for all of them.
void TPalgaArvutuseKontekst::kaartSalvestatud() {
    if (m_kaart) {
        // Releasing gives up the chance to undo this card alone; its changes stay in the
        // transaction until the commit.
        m_kaart->release();
        m_kaart.reset();
    }
    // With m_kaarteKorraga at 3, the first two cards return here and the third commits all three
    // and restarts the count. Cards below the limit are still uncommitted on return.
    if (++m_kaarteKinnitamata < m_kaarteKorraga)
        return;
    m_kaarteKinnitamata = 0;
    m_tr.commitRetaining();
}

// Undoes only the card in progress. Cards saved earlier but not yet committed stay, and so does
// their count. Without a started card the call does nothing.
void TPalgaArvutuseKontekst::kaartTagasi() {
    if (!m_kaart)
        return;
    m_kaart->rollback();
    m_kaart.reset();
}

// Keeps one statement per SQL text and returns the same object each time. A caller must therefore
// finish with its result before the same text is asked for again. The objects are held by pointer,
// so references stay valid as the map grows.
zq::db::Query& TPalgaArvutuseKontekst::lause(const QString& sql) {
    auto it = m_laused.find(sql);
    if (it == m_laused.end())
        it = m_laused.emplace(sql, std::make_unique<zq::db::Query>(m_tr, sql)).first;
    return *it->second;
}

// Each formula text is compiled once and then reused by the cards that share it.
const zq::util::EvalProgram& TPalgaArvutuseKontekst::avaldis(const QString& tekst) {
    auto it = m_avaldised.constFind(tekst);
    if (it == m_avaldised.constEnd())
        it = m_avaldised.insert(tekst, zq::util::EvalProgram::compileExpression(tekst));
    return *it;
}

// Conditions have a cache of their own, because the same text is compiled differently as a
// condition and as an expression.
const zq::util::EvalProgram& TPalgaArvutuseKontekst::tingimus(const QString& tekst) {
    auto it = m_tingimused.constFind(tekst);
    if (it == m_tingimused.constEnd())
        it = m_tingimused.insert(tekst, zq::util::EvalProgram::compileCondition(tekst));
    return *it;
}

// --- constants and tax rates ---------------------------------------------------

void TPalgaArvutuseKontekst::loeKonstandid() {
    // Entries without a start date are left out, since kehtivVaartus could not place them in time.
    zq::db::Query q(m_tr, QStringLiteral("SELECT KONST_SYSNIMI, KEHTIV_ALATES, VAARTUS FROM PALGA_KONST "
                                         "WHERE KEHTIV_ALATES IS NOT NULL"));
    q.open();
    while (q.next())
        m_konstandid[q.value(0).toString().trimmed()].emplace_back(q.value(1).toDate(), asNumber(q.value(2)));
    sorteeri(m_konstandid);
    // A flag, not the emptiness of the map, marks the load, so an empty table is not queried again
    // on each request.
    m_konstandidLoetud = true;
}

// Gives no value when the constant is unknown or not yet in force at the date, so the caller
// decides what that means.
std::optional<double> TPalgaArvutuseKontekst::palgamaar(const QString& sysNimi, const QDate& kuupaev) {
    if (!m_konstandidLoetud)
        loeKonstandid();
    return kehtivVaartus(m_konstandid, sysNimi, kuupaev);
}

void TPalgaArvutuseKontekst::loeMaksumaarad() {
    // The main data module's tax transaction on the central database.
    zq::db::Transaction& tr = m_dm.trMaksustamine();
    zq::db::Query q(tr,
                    QStringLiteral("SELECT MAKSU_KONST_KOOD, KEHTIV_ALATES, VAARTUS FROM MAKSU_KONSTANDID "
                                   "WHERE KEHTIV_ALATES IS NOT NULL"));
    q.open();
    while (q.next())
        m_maksumaarad[q.value(0).toString().trimmed()].emplace_back(q.value(1).toDate(),
                                                                    asNumber(q.value(2)));
    sorteeri(m_maksumaarad);
    m_maksumaaradLoetud = true;
}

std::optional<double> TPalgaArvutuseKontekst::maksumaar(const QString& kood, const QDate& kuupaev) {
    if (!m_maksumaaradLoetud)
        loeMaksumaarad();
    return kehtivVaartus(m_maksumaarad, kood, kuupaev);
}

// --- packages and formulas -----------------------------------------------------

void TPalgaArvutuseKontekst::loePaketid() {
    const QVariantMap isik{{QStringLiteral("I"), m_iKId}};
    {
        // A person id of 0 switches the filter off and loads everybody's packages. The block ends
        // this query before the next one starts.
        zq::db::Query q(m_tr, QStringLiteral("SELECT I_K_ID, PALGA_PAKETID_ID, KEHTIB_ALATES, KEHTIB_KUNI, "
                                             "ISIKU_PALGA_ASTE FROM ISIKU_PALGAPAKETT WHERE "
                                             "KEHTIB_ALATES IS NOT NULL AND (:I = 0 OR I_K_ID = :I)"));
        q.setParam(QStringLiteral("I"), m_iKId);
        q.open();
        while (q.next()) {
            Pakett p;
            p.paketId = q.value(1).toInt();
            p.alates = q.value(2).toDate();
            p.kuni = q.value(3).toDate();
            // A null step leaves the default of Pakett in place.
            if (!q.isNull(4))
                p.aste = q.value(4).toInt();
            m_isikuPaketid[q.value(0).toInt()].push_back(p);
        }
    }
    // For one person only the formulas of packages assigned to that person are read, whatever the
    // assignment dates; valemid applies the dates later.
    zq::db::Query q(m_tr,
                    QStringLiteral("SELECT V.PALGA_VALEMID_ID, V.PALGA_PAKETID_ID, V.KEHTIV_ALATES, "
                                   "V.KEHTIV_KUNI, V.PALGA_VALEMID_NIMI, V.VALEM, V.TOOTASU_LIIGID_KOOD, "
                                   "V.VAL_KOOD, V.SOBIVAD_TOOYHIKUD, V.SELGITUS_AK_REAL, "
                                   "V.VALEMI_RAKEND_TING, V.KOGUSE_VALEM, V.TOOYHIKUD_AK_REALE FROM "
                                   "PALGA_VALEMID V WHERE :I = 0 OR V.PALGA_PAKETID_ID IN (SELECT "
                                   "P.PALGA_PAKETID_ID FROM ISIKU_PALGAPAKETT P WHERE P.I_K_ID = :I) "
                                   "ORDER BY V.PALGA_VALEMID_ID"));
    q.setParam(QStringLiteral("I"), m_iKId);
    q.open();
    while (q.next()) {
        TPalgaValem v;
        v.id = q.value(0).toInt();
        v.paketId = q.value(1).toInt();
        v.kehtivAlates = q.value(2).toDate();
        v.kehtivKuni = q.value(3).toDate();
        v.nimi = q.value(4).toString();
        v.valem = q.value(5).toString().trimmed();
        v.tasuLiik = q.value(6).toString().trimmed();
        v.valKood = q.value(7).toString().trimmed();
        v.yhikud = q.value(8).toString().trimmed();
        // Only a null explanation falls back to the formula's name; one stored as empty text stays
        // empty.
        v.selgitus = q.value(9).isNull() ? v.nimi : q.value(9).toString();
        v.tingimus = q.value(10).toString().trimmed();
        v.koguseValem = q.value(11).toString().trimmed();
        v.yhikudReale = q.value(12).toInt() > 0;
        // Worked out once at load, so the text is not split again for each card.
        v.kasutabKeskmist = kasutabKeskmist(v.valem);
        m_paketiValemid[v.paketId].push_back(std::move(v));
    }
    m_paketidLoetud = true;
}

// Collects the formulas that apply to a person between algus and lopp, both days included. A
// formula must be in force during the part of the interval its package covers, not merely during
// the interval. The result points into m_paketiValemid, so those lists must not change after
// loading.
std::vector<TKaardiValem> TPalgaArvutuseKontekst::valemid(int iKId, const QDate& algus, const QDate& lopp) {
    if (!m_paketidLoetud)
        loePaketid();
    std::vector<std::pair<QDate, TKaardiValem>> leitud;
    auto paketid = m_isikuPaketid.find(iKId);
    if (paketid == m_isikuPaketid.end())
        return {};
    for (const Pakett& p : paketid->second) {
        // A package is skipped when it starts after the interval or ends before it. An invalid end
        // date means it has no end.
        if (!(p.alates <= lopp) || (p.kuni.isValid() && p.kuni < algus))
            continue;
        auto valemid = m_paketiValemid.find(p.paketId);
        if (valemid == m_paketiValemid.end())
            continue;
        // The part of the interval the package covers.
        const QDate katabKuni = p.kuni.isValid() ? minDate(lopp, p.kuni) : lopp;
        // For a card of 1 to 31 March and a package from 10 March with no end, the covered part is
        // 10 to 31 March. A formula that ends on 9 March is dropped, one that ends on 10 March is
        // kept.
        const QDate katabAlates = maxDate(algus, p.alates);
        for (const TPalgaValem& v : valemid->second) {
            if (v.kehtivAlates.isValid() && katabKuni < v.kehtivAlates)
                continue;
            if (v.kehtivKuni.isValid() && v.kehtivKuni < katabAlates)
                continue;
            leitud.push_back({p.alates, {&v, p.aste}});
        }
    }
    // Packages come in order of their start date, and formulas of equal start by id, so the order
    // does not depend on how the rows were read. Two packages that start on the same day have
    // their formulas mixed by id.
    std::stable_sort(leitud.begin(), leitud.end(), [](const auto& a, const auto& b) {
        if (a.first != b.first)
            return a.first < b.first;
        return a.second.valem->id < b.second.valem->id;
    });
    std::vector<TKaardiValem> out;
    out.reserve(leitud.size());
    for (const auto& l : leitud)
        out.push_back(l.second);
    return out;
}

// --- person attributes ---------------------------------------------------------

void TPalgaArvutuseKontekst::loeAtribuudid() {
    // A version takes effect on its change date or, without one, on the start of employment.
    zq::db::Query q(
        m_tr, QStringLiteral("SELECT I_K_ID, VERSIOON, COALESCE(MUUDAT_JOUST_ALATES, "
                             "TOOSUHE_ALATES), SYNNIAEG, KOG_PENS_ALATES, KOG_PENS_KUNI, "
                             "KOG_PENS_ERI_1, KOG_PENS_ERI_2, KOG_PENS_ERI_3, PENSIONAR_ALATES, "
                             "ISIKU_SEOS_LIIK, ON_RESIDENT, TOOKOHT_RIIGIS, JUHATUSE_LIIGE, "
                             "NOUKOGU_LIIGE, TOOVOIMETUSPENSIONAR, OSALUSE_MAAR, "
                             "OSALISE_TOOAJA_MAAR, MAKSE_PAEV_ERI, STATE, KOG_PENS_MAAR FROM ISIKU_KAARDID "
                             "WHERE :I = 0 OR I_K_ID = :I"));
    q.setParam(QStringLiteral("I"), m_iKId);
    q.open();
    while (q.next()) {
        Versioon v;
        const int iKId = q.value(0).toInt();
        v.versioon = q.value(1).toInt();
        v.joustAlates = q.value(2).toDate();
        TIsikuAtribuudid& a = v.atribuudid;
        a.iKId = iKId;
        a.laetud = true;
        a.synniaeg = q.value(3).toDate();
        a.kogPensAlates = q.value(4).toDate();
        a.kogPensKuni = q.value(5).toDate();
        for (int i = 0; i < 3; ++i)
            a.kogPensEri[i] = q.value(6 + i).toInt();
        a.pensionarAlates = q.value(9).toDate();
        a.seosLiik = q.value(10).toInt();
        a.resident = q.value(11).toInt();
        a.tookohtRiigis = q.value(12).toInt();
        a.juhatuseLiige = q.value(13).toInt();
        a.noukoguLiige = q.value(14).toInt();
        a.toovoimetuspensionar = q.value(15).toInt();
        a.osaluseMaar = asNumber(q.value(16));
        a.tooajaMaar = asNumber(q.value(17));
        v.maksePaevEri = q.value(18).toInt();
        // A null rate keeps the default of the attribute, so it is not mistaken for a rate of 0.
        if (!q.value(20).isNull())
            a.kogPensMaar = asNumber(q.value(20));
        // Every version counts for the pay day, only valid and corrected
        // ones for the attributes.
        const int state = q.value(19).toInt();
        if (state != 0 && state != 1 && state != 4)
            v.atribuudid.laetud = false;
        m_versioonid[iKId].push_back(std::move(v));
    }
    // Newest version first: atribuudid stops at the first match and maksePaevEri takes the front
    // element, so both depend on this order.
    for (auto& [iKId, versioonid] : m_versioonid)
        std::stable_sort(versioonid.begin(), versioonid.end(),
                         [](const Versioon& a, const Versioon& b) { return a.versioon > b.versioon; });
    m_atribuudidLoetud = true;
}

// Picks the newest usable version in effect at the date, or the newest usable one when none is.
// With version 3 from 1 May, 2 from 1 February and 1 from 1 January, 15 March gives version 2, and
// a date in the December before gives version 3. On false, out is left untouched.
bool TPalgaArvutuseKontekst::atribuudid(int iKId, const QDate& kuupaev, TIsikuAtribuudid& out) {
    if (!m_atribuudidLoetud)
        loeAtribuudid();
    auto it = m_versioonid.find(iKId);
    if (it == m_versioonid.end())
        return false;
    const Versioon* valitud = nullptr;
    for (const Versioon& v : it->second) {
        if (!v.atribuudid.laetud)
            continue;
        if (v.joustAlates.isValid() && kuupaev.isValid() && v.joustAlates <= kuupaev) {
            valitud = &v;
            break;
        }
        // The first usable version is the newest one; it is held as the fallback while the search
        // goes on.
        if (!valitud)
            valitud = &v;
    }
    if (!valitud)
        return false;
    out = valitud->atribuudid;
    // Stamped with the date asked for, not with the date the version took effect.
    out.kuupaev = kuupaev;
    return true;
}

// Takes the newest version whatever its state or date, unlike atribuudid. A person without
// versions gives 0.
int TPalgaArvutuseKontekst::maksePaevEri(int iKId) {
    if (!m_atribuudidLoetud)
        loeAtribuudid();
    auto it = m_versioonid.find(iKId);
    if (it == m_versioonid.end() || it->second.empty())
        return 0;
    return it->second.front().maksePaevEri;
}

// --- working time and work units -----------------------------------------------

void TPalgaArvutuseKontekst::loeTooaegKokku() {
    zq::db::Query q(m_tr, QStringLiteral("SELECT IP.I_K_ID, TAK.* FROM TOOAEG_KOKKU TAK JOIN ISIKUTE_POHI IP "
                                         "ON IP.ISIK_ID = TAK.ISIK_ID WHERE TAK.P_PER_ID = :P AND (:I = 0 OR "
                                         "IP.I_K_ID = :I)"));
    q.setParam(QStringLiteral("P"), m_pPerId);
    q.setParam(QStringLiteral("I"), m_iKId);
    q.open();
    const int n = q.fieldCount();
    // Column 0 is the person's id and the table's own columns follow, so query column i is stored
    // at place i - 1. Names are kept in upper case.
    for (int i = 1; i < n; ++i)
        m_tooaegVeerud.insert(q.fieldInfo(i).alias.toUpper(), i - 1);
    while (q.next()) {
        const int iKId = q.value(0).toInt();
        // Only the first row read for a person counts; later ones are passed over, not summed.
        if (m_tooaeg.count(iKId))
            continue;
        std::vector<double> rida(size_t(n - 1), 0.0);
        for (int i = 1; i < n; ++i) {
            const QVariant v = q.value(i);
            // A null, or a value that does not convert to a number, counts as 0.
            rida[size_t(i - 1)] =
                v.isNull() ? 0 : zq::Decimal::fromVariant(v).value_or(zq::Decimal()).toDouble();
        }
        m_tooaeg.emplace(iKId, std::move(rida));
    }
    m_tooaegLoetud = true;
}

// False means that there is no such column, and vaartus is then untouched. A known column gives
// true even for a person without a row, with the value 0. The name must come in upper case, since
// it is not converted here.
bool TPalgaArvutuseKontekst::tooaegKokku(int iKId, const QString& veerg, double& vaartus) {
    if (!m_tooaegLoetud)
        loeTooaegKokku();
    auto col = m_tooaegVeerud.constFind(veerg);
    if (col == m_tooaegVeerud.constEnd())
        return false;
    auto it = m_tooaeg.find(iKId);
    vaartus = it == m_tooaeg.end() ? 0 : it->second[size_t(*col)];
    return true;
}

void TPalgaArvutuseKontekst::loeTooyhikud() {
    zq::db::Query q(m_tr, QStringLiteral("SELECT IP.I_K_ID, T.TOO_YHIK_KOOD, T.TTY_KOGUS, T.PROJEKT_ID, "
                                         "T.LEPING_ID, T.OBJKL_KOOD, T.OBJKL_KOOD_2, T.OBJKL_KOOD_3 FROM "
                                         "TEHTUD_TOOYHIKUID T JOIN ISIKUTE_POHI IP ON IP.ISIK_ID = T.ISIK_ID "
                                         "WHERE T.P_PER_ID = :P AND (:I = 0 OR IP.I_K_ID = :I)"));
    q.setParam(QStringLiteral("P"), m_pPerId);
    q.setParam(QStringLiteral("I"), m_iKId);
    q.open();
    while (q.next()) {
        Yhikud y;
        y.grupp.yhik = q.value(1).toString().trimmed();
        // A null quantity stays unset, so it adds nothing to the sum later.
        if (!q.isNull(2))
            y.kogus = zq::Decimal::fromVariant(q.value(2));
        y.grupp.projektId = q.value(3).toInt();
        y.grupp.lepingId = q.value(4).toInt();
        y.grupp.objKl = q.value(5).toString();
        y.grupp.objKl2 = q.value(6).toString();
        y.grupp.objKl3 = q.value(7).toString();
        m_yhikud[q.value(0).toInt()].push_back(std::move(y));
    }
    m_yhikudLoetud = true;
}

// Sums a person's work units of the listed codes by project, contract and object classes, and also
// by unit when yhikReale is set.
std::vector<TTooyhikuGrupp> TPalgaArvutuseKontekst::tooyhikuGrupid(int iKId, const QString& koodid,
                                                                   bool yhikReale) {
    // Blanks, empty parts and repeated codes are dropped: "T1; T2;;T1" gives T1 and T2.
    QStringList codes;
    for (const QString& c : koodid.split(u';', Qt::SkipEmptyParts)) {
        const QString t = c.trimmed();
        if (!t.isEmpty() && !codes.contains(t))
            codes << t;
    }
    // Without codes there is nothing to group, and the table is not loaded for it.
    if (codes.isEmpty())
        return {};
    if (!m_yhikudLoetud)
        loeTooyhikud();
    auto isik = m_yhikud.find(iKId);
    if (isik == m_yhikud.end())
        return {};
    using Voti = std::tuple<QString, int, int, QString, QString, QString>;
    std::map<Voti, std::pair<TTooyhikuGrupp, std::optional<zq::Decimal>>> grupid;
    for (const Yhikud& y : isik->second) {
        if (!codes.contains(y.grupp.yhik))
            continue;
        const TTooyhikuGrupp& g = y.grupp;
        // The unit enters the key only when yhikReale is set. With 3 of T1 and 2 of T2 on the same
        // project, contract and classes, true gives two groups of 3 and 2, false one group of 5.
        const Voti voti{yhikReale ? g.yhik : QString(), g.projektId, g.lepingId, g.objKl, g.objKl2, g.objKl3};
        auto [it, uus] = grupid.try_emplace(voti);
        if (uus) {
            it->second.first = g;
            // A merged group may hold several units, so it must not carry the code of the first
            // one.
            if (!yhikReale)
                it->second.first.yhik.clear();
        }
        // The sum runs in decimals and turns into a double only at the end, so no binary rounding
        // builds up between records. A group with nothing but null quantities ends as 0.
        if (y.kogus)
            it->second.second = it->second.second.value_or(zq::Decimal()) + *y.kogus;
    }
    std::vector<TTooyhikuGrupp> out;
    out.reserve(grupid.size());
    // The map hands the groups out in key order, so the result does not depend on the order of the
    // records.
    for (auto& [voti, g] : grupid) {
        g.first.kogus = g.second ? g.second->toDouble() : 0;
        out.push_back(std::move(g.first));
    }
    return out;
}

// Finds the base pay kind that names tasuLiik as its vacation, vacation compensation or sick pay
// kind. An empty string means that none does, nullopt that several do and the choice is open. If A
// and B both name P, P gives nullopt.
std::optional<QString> TPalgaArvutuseKontekst::alusTasuLiik(const QString& tasuLiik) {
    if (!m_alusedLoetud) {
        zq::db::Query q(m_tr,
                        QStringLiteral("SELECT TOOTASU_LIIGID_KOOD, PUHKUSE_TASULIIK, PUHKUSEKOMP_TASULIIK, "
                                       "HAIGUSHYV_TASULIIK FROM TOOTASU_LIIGID_SISE"));
        q.open();
        while (q.next()) {
            const QString kood = q.value(0).toString().trimmed();
            // A base that names the same kind in two of its fields is entered once; otherwise it
            // would look like two bases and make the answer ambiguous.
            QStringList nimetatud;
            for (int i = 1; i <= 3; ++i) {
                const QString t = q.value(i).toString().trimmed();
                if (!t.isEmpty() && !nimetatud.contains(t))
                    nimetatud << t;
            }
            for (const QString& t : nimetatud)
                m_alused[t] << kood;
        }
        m_alusedLoetud = true;
    }
    auto it = m_alused.find(tasuLiik);
    if (it == m_alused.end())
        return QString();
    if (it->second.size() > 1)
        return std::nullopt;
    return it->second.first();
}

// Looks for one finished period that shares a day with the range from :A to :L. For 15 March to 10
// April, a finished March matches: it starts by 10 April and ends no earlier than 15 March.
const QString& lopetatudPerioodSql() {
    static const QString sql =
        QStringLiteral("SELECT FIRST 1 1 FROM PALGA_PERIOODID WHERE P_PER_LOPETATUD > 0 "
                       "AND P_PER_ALGUS <= :L AND P_PER_LOPP >= :A");
    return sql;
}

// The statement must be made from lopetatudPerioodSql, whose two parameters are set here. It is
// closed after the one row, so it can be run again for other dates.
bool onLopetatudPeriood(zq::db::Query& q, const QDate& algus, const QDate& lopp) {
    q.setParam(QStringLiteral("A"), algus);
    q.setParam(QStringLiteral("L"), lopp);
    q.open();
    const bool on = q.next();
    q.close();
    return on;
}

// Each range is asked from the database once, and the answer is kept as long as this context
// lives. A period finished in the meantime does not change an answer already held.
bool TPalgaArvutuseKontekst::perioodLopetatud(const QDate& algus, const QDate& lopp) {
    const std::pair<qint64, qint64> vahemik{algus.toJulianDay(), lopp.toJulianDay()};
    auto it = m_lopetatud.find(vahemik);
    if (it == m_lopetatud.end()) {
        it =
            m_lopetatud.emplace(vahemik, onLopetatudPeriood(lause(lopetatudPerioodSql()), algus, lopp)).first;
    }
    return it->second;
}

} // namespace zq::payroll
