/*
 * Handles the paying out of payroll orders: it loads those not yet paid, lets the caller change
 * their payment data in memory, and saves the changed ones. LaeMaksed fills the rows with a copy
 * of their original values and derives the bank and currency groups. The setters then edit rows by
 * index, and nothing reaches the database until Kinnita compares each row with its originals and
 * stores the differing ones through TdmPalgaOrder. After a successful save the rows are loaded
 * anew, so row indexes and account pointers obtained earlier must not be kept across a load.
 */
#include "payroll/orders/palgamaksmised.h"

#include "core/db/query.h"
#include "core/db/transaction.h"
#include "core/db/transaction_scope.h"
#include "core/util/error.h"
#include "core/util/translation.h"
#include "ledger/maindata/zqmaindata.h"
#include "payroll/orders/palgaorder.h"

#include <algorithm>

using zq::util::_;
using zq::util::EZQError;

namespace zq::payroll {

namespace {

// The orders' joins: the person's current card, the salary account valid at
// the payment date and its bank.
constexpr const char* kLiited =
    " FROM PALGAORDERI_HEAD LEFT JOIN ISIKUTE_POHI ON ISIKUTE_POHI.I_K_ID = PALGAORDERI_HEAD.I_K_ID"
    " LEFT JOIN ISIKU_KAARDID ON ISIKU_KAARDID.I_K_ID = ISIKUTE_POHI.I_K_ID"
    " AND ISIKU_KAARDID.VERSIOON = ISIKUTE_POHI.I_K_VERSIOON";
// Both ends of the validity are inclusive and an empty end means still valid: with one account
// until 31 March and the next from 1 April, a payment on 31 March uses the first. Salary accounts
// of a person must not overlap in time, or the order comes back once per account. Left joins keep
// orders with no account at all.
constexpr const char* kPangaLiited =
    " LEFT OUTER JOIN ISIKU_PANGAKONTO ON ISIKU_PANGAKONTO.I_K_ID = PALGAORDERI_HEAD.I_K_ID"
    " AND ISIKU_PANGAKONTO.I_PK_ON_PALGAKONTO = 1"
    " AND ISIKU_PANGAKONTO.I_PK_ALATES_KUUP <= PALGAORDERI_HEAD.MAKSE_KUUP"
    " AND (ISIKU_PANGAKONTO.I_PK_KUNI_KUUP IS NULL OR ISIKU_PANGAKONTO.I_PK_KUNI_KUUP >= "
    "PALGAORDERI_HEAD.MAKSE_KUUP)"
    " LEFT OUTER JOIN PANGAD ON PANGAD.PANK_ID = ISIKU_PANGAKONTO.PANK_ID";
// Both readers bind the limit to 1, so unpaid (0) and in-progress (1) orders are loaded and paid
// ones (2) are not.
constexpr const char* kTingimus =
    " WHERE PALGAORDERI_HEAD.STATE = 0 AND PALGAORDERI_HEAD.MAKSE_SEISUND <= :MAX_MAKSE_SEISUND";

// NULL becomes an empty text here and 0 in arv below, so the rows need no separate null marks. For
// ids, 0 therefore means none.
QString tekst(const QVariant& v) {
    return v.isNull() ? QString() : v.toString();
}
int arv(const QVariant& v) {
    return v.isNull() ? 0 : v.toInt();
}

} // namespace

// The document number and name are compared trimmed, and their originals were stored trimmed, so
// added outer spaces don't count as a change. A field that the user can edit and Kinnita should
// save has to be compared here.
bool TMakseRida::onMuudetud() const {
    return makseSeisund != makseSeisundAlg || pkontoId != pkontoIdAlg || vmDokNr.trimmed() != vmDokNrAlg ||
           vmDokNimi.trimmed() != vmDokNimiAlg || vmDokKuup != vmDokKuupAlg;
}

// uuendus may be null; it is told about saved orders only when given.
TPalgaMaksmised::TPalgaMaksmised(zq::ledger::TdmZQMainData& dm, TdmTooPalkFirma& palk,
                                 TPalgaOrderiUuendus* uuendus)
    : m_dm(dm)
    , m_palk(palk)
    , m_uuendus(uuendus) {}

TPalgaMaksmised::~TPalgaMaksmised() = default;

// The text names :FILT_KUUP only for a valid date, so the caller must bind that parameter under
// the same test. With ainultPaev the date must match exactly, otherwise earlier payment dates are
// included too.
QString TPalgaMaksmised::tingimus(const QDate& filtKuup, bool ainultPaev) const {
    QString sql = QString::fromLatin1(kTingimus);
    if (filtKuup.isValid())
        sql += ainultPaev ? QStringLiteral(" AND PALGAORDERI_HEAD.MAKSE_KUUP = :FILT_KUUP")
                          : QStringLiteral(" AND PALGAORDERI_HEAD.MAKSE_KUUP <= :FILT_KUUP");
    return sql;
}

std::vector<QDate> TPalgaMaksmised::LaeMakseKuupaevad() {
    zq::db::Transaction tr(m_dm.GetFirmaBaas(), zq::db::TransactionOptions::readCommittedNoWait());
    zq::db::TransactionScope scope(tr);
    zq::db::Query q(tr, QStringLiteral("SELECT DISTINCT PALGAORDERI_HEAD.MAKSE_KUUP") +
                            QLatin1String(kLiited) + QLatin1String(kTingimus));
    q.setParam(QStringLiteral("MAX_MAKSE_SEISUND"), 1);
    std::vector<QDate> kuupaevad;
    for (q.open(); q.next();)
        if (!q.isNull(0))
            kuupaevad.push_back(q.value(0).toDate());
    q.close();
    scope.commit();
    // The date filtered by stays in the list even when its last order has just been paid and the
    // query no longer returns it; otherwise the current choice would vanish. It is added at the
    // end, so the sort must come after.
    if (m_filtKuup.isValid() && std::find(kuupaevad.begin(), kuupaevad.end(), m_filtKuup) == kuupaevad.end())
        kuupaevad.push_back(m_filtKuup);
    std::sort(kuupaevad.begin(), kuupaevad.end());
    return kuupaevad;
}

void TPalgaMaksmised::laeKontod() {
    m_kontod = LoeOmadPangaKontod(m_dm);
}

// Reads in a short read-only transaction of its own, so it can be called without a TPalgaMaksmised
// object.
std::vector<TOmaPangaKonto> LoeOmadPangaKontod(zq::ledger::TdmZQMainData& dm) {
    std::vector<TOmaPangaKonto> kontod;
    zq::db::Transaction tr(dm.GetFirmaBaas(), zq::db::TransactionOptions::readCommittedReadOnly());
    zq::db::TransactionScope scope(tr);
    zq::db::Query q(
        tr, QStringLiteral("SELECT K.PKONTO_ID, K.PKONTO_NR, K.IBAN, P.PANGA_KOOD, P.BIC, P.PANGA_NIMI "
                           "FROM PANGAKONTOD K JOIN PANGAD P ON P.PANK_ID = K.PANK_ID "
                           "ORDER BY K.PKONTO_ID"));
    for (q.open(); q.next();) {
        TOmaPangaKonto k;
        k.pkontoId = q.value(0).toInt();
        k.pkontoNr = tekst(q.value(1)).trimmed();
        k.iban = tekst(q.value(2)).trimmed();
        k.pangaKood = tekst(q.value(3)).trimmed();
        k.bic = tekst(q.value(4)).trimmed();
        // The label is the account number, or the IBAN when there is no number, followed by the
        // bank's name, as in "1234, Bank".
        k.pkontoNimi =
            (k.pkontoNr.isEmpty() ? k.iban : k.pkontoNr) + QStringLiteral(", ") + tekst(q.value(5)).trimmed();
        kontod.push_back(k);
    }
    q.close();
    scope.commit();
    return kontod;
}

// Id 0 means no account chosen and never matches. The pointer leads into m_kontod and ends with
// the next laeKontod, which LaeMaksed calls.
const TOmaPangaKonto* TPalgaMaksmised::OmaKonto(int pkontoId) const {
    for (const TOmaPangaKonto& k : m_kontod)
        if (pkontoId != 0 && k.pkontoId == pkontoId)
            return &k;
    return nullptr;
}

// Throws away unsaved edits along with the old rows. The filter is remembered so that Kinnita can
// repeat the same load, and the payment file's name is cleared because it belonged to the
// discarded choices.
void TPalgaMaksmised::LaeMaksed(const QDate& filtKuup, bool ainultPaev) {
    m_filtKuup = filtKuup;
    m_ainultPaev = ainultPaev;
    m_makseFailiNimi.clear();
    m_read.clear();
    laeKontod();
    zq::db::Transaction tr(m_dm.GetFirmaBaas(), zq::db::TransactionOptions::readCommittedNoWait());
    zq::db::TransactionScope scope(tr);
    // The fields are read below by position, so the select list and the value indexes must change
    // together. The 11 in ORDER BY is also a position: it means PALK_YLEK_SULAS, where the order's
    // own payment way wins over the card's, and 0 is used when neither is set. koostaGrupid
    // depends on this sort order.
    zq::db::Query q(
        tr, QStringLiteral(
                "SELECT PALGAORDERI_HEAD.VAL_KOOD, PALGAORDERI_HEAD.MAKSE_KUUP, "
                "PALGAORDERI_HEAD.PALGAORDERI_HEAD_ID, PALGAORDERI_HEAD.VERSIOON, "
                "PALGAORDERI_HEAD.VALJA_MAKSTA, PALGAORDERI_HEAD.PALGAORDERI_NR, PALGAORDERI_HEAD.I_K_ID, "
                "ISIKUTE_POHI.ISIK_KOGUNIMI, ISIKUTE_POHI.I_K_VERSIOON, ISIKU_KAARDID.ISIKUKOOD, "
                "COALESCE(PALGAORDERI_HEAD.MAKSE_YLEK_SULAS, ISIKU_KAARDID.PALK_YLEK_SULAS, 0) AS "
                "PALK_YLEK_SULAS, ISIKU_PANGAKONTO.PANK_ID, PANGAD.PANGA_NIMI, PANGAD.PANGA_KOOD, "
                "PANGAD.RIIGI_KOOD, PANGAD.BIC, ISIKU_PANGAKONTO.I_PK_PKONTO_NR, "
                "ISIKU_PANGAKONTO.I_PK_IBAN, ISIKU_PANGAKONTO.I_PK_OMANIK_ERI, "
                "PALGAORDERI_HEAD.MAKSE_SEISUND, PALGAORDERI_HEAD.OMA_PKONTO_ID, "
                "PALGAORDERI_HEAD.VM_DOK_NIMI, PALGAORDERI_HEAD.VM_DOK_NR, PALGAORDERI_HEAD.VM_DOK_KUUP") +
                QLatin1String(kLiited) + QLatin1String(kPangaLiited) + tingimus(filtKuup, ainultPaev) +
                QStringLiteral(" ORDER BY PALGAORDERI_HEAD.VAL_KOOD, 11, ISIKU_PANGAKONTO.PANK_ID, "
                               "ISIKU_PANGAKONTO.I_PK_PKONTO_NR, PALGAORDERI_HEAD.MAKSE_KUUP"));
    q.setParam(QStringLiteral("MAX_MAKSE_SEISUND"), 1);
    if (filtKuup.isValid())
        q.setParam(QStringLiteral("FILT_KUUP"), filtKuup);
    // The order rows' texts: the card row's explanation, else the pay type.
    zq::db::Query selgitus(
        tr, QStringLiteral(
                "SELECT DISTINCT COALESCE(NULLIF(TRIM(PALGA_AK_READ.SELGITUS), ''), "
                "TTLS.TOOTASU_LIIGID_NIMI) FROM PALGAORDERI_READ POR "
                "LEFT JOIN TOOTASU_LIIGID_SISE TTLS ON TTLS.TOOTASU_LIIGID_KOOD = POR.TOOTASU_LIIGID_KOOD "
                "LEFT OUTER JOIN PALGA_AK_HEAD ON PALGA_AK_HEAD.PALGA_AK_NR = POR.PALGA_AK_NR "
                "AND PALGA_AK_HEAD.STATE IN (0, 4) "
                "LEFT OUTER JOIN PALGA_AK_READ ON PALGA_AK_READ.PALGA_AK_HEAD_ID = "
                "PALGA_AK_HEAD.PALGA_AK_HEAD_ID AND PALGA_AK_READ.TOOTASU_LIIGID_KOOD = "
                "POR.TOOTASU_LIIGID_KOOD AND PALGA_AK_READ.VAL_KOOD = :VAL_KOOD "
                "WHERE POR.PALGAORDERI_HEAD_ID = :PALGAORDERI_HEAD_ID"));
    for (q.open(); q.next();) {
        TMakseRida r;
        r.valKood = tekst(q.value(0)).trimmed();
        r.makseKuup = q.value(1).toDate();
        r.palgaorderiHeadId = arv(q.value(2));
        r.palgaorderiVersioon = arv(q.value(3));
        // A missing or unreadable amount counts as 0.00, and all amounts get two decimals before
        // they are added up.
        r.valjaMaksta = zq::Decimal::fromVariant(q.value(4)).value_or(zq::Decimal(0, 2)).rescaled(2);
        r.palgaorderiNr = arv(q.value(5));
        r.iKId = arv(q.value(6));
        r.isikKoguNimi = tekst(q.value(7));
        r.iKVersioon = arv(q.value(8));
        r.isikukood = tekst(q.value(9));
        r.palkYlekSulas = arv(q.value(10));
        r.pankId = arv(q.value(11));
        r.pangaNimi = tekst(q.value(12));
        r.pangaKood = tekst(q.value(13));
        r.pangaRiigiKood = tekst(q.value(14));
        r.pangaBic = tekst(q.value(15));
        r.iPkPkontoNr = tekst(q.value(16));
        r.iPkIban = tekst(q.value(17));
        r.iPkOmanikEri = tekst(q.value(18));
        r.makseSeisund = arv(q.value(19));
        r.pkontoId = arv(q.value(20));
        r.vmDokNimi = tekst(q.value(21));
        r.vmDokNr = tekst(q.value(22));
        if (!q.isNull(23))
            r.vmDokKuup = q.value(23).toDate();
        // One query object serves all orders: it gets new parameters, is run again and is closed
        // before the next row. The currency limits the card rows to those in the order's own
        // currency.
        selgitus.setParam(QStringLiteral("VAL_KOOD"), r.valKood);
        selgitus.setParam(QStringLiteral("PALGAORDERI_HEAD_ID"), r.palgaorderiHeadId);
        QStringList tekstid;
        for (selgitus.open(); selgitus.next();) {
            // Empty texts are dropped so that the joined explanation has no stray commas; two
            // texts become "Põhipalk, Lisatasu".
            const QString t = tekst(selgitus.value(0)).trimmed();
            if (!t.isEmpty())
                tekstid << t;
        }
        selgitus.close();
        r.selgitus = tekstid.join(QStringLiteral(", "));
        // Taken after all fields are read, as the baseline for onMuudetud. The texts are trimmed
        // here because that comparison trims the current value only.
        r.makseSeisundAlg = r.makseSeisund;
        r.pkontoIdAlg = r.pkontoId;
        r.vmDokNrAlg = r.vmDokNr.trimmed();
        r.vmDokNimiAlg = r.vmDokNimi.trimmed();
        r.vmDokKuupAlg = r.vmDokKuup;
        m_read.push_back(std::move(r));
    }
    q.close();
    scope.commit();
    // Works on the loaded rows alone, so the transaction can be finished before it.
    koostaGrupid();
}

// The rows come ordered by currency, payment way and bank, so each run of
// equal keys is one bank/cash group and each run of one currency one
// currency row.
void TPalgaMaksmised::koostaGrupid() {
    m_pankKassa.clear();
    m_valuutad.clear();
    for (const TMakseRida& r : m_read) {
        // A new group starts as soon as currency, bank or payment way differs from the last one.
        // EUR rows of 100.00 and 50.00 for bank 3 and 20.00 for bank 5, all by transfer, give
        // groups of 150.00 and 20.00 and one currency row of 170.00. Unsorted rows would split a
        // bank into several groups.
        if (m_pankKassa.empty() || m_pankKassa.back().valKood != r.valKood ||
            m_pankKassa.back().pankId != r.pankId || m_pankKassa.back().palkYlekSulas != r.palkYlekSulas) {
            TPankKassaRida g;
            g.valKood = r.valKood;
            g.palkYlekSulas = r.palkYlekSulas;
            g.pankId = r.pankId;
            m_pankKassa.push_back(g);
        }
        TPankKassaRida& g = m_pankKassa.back();
        // Written again for each row of the group, which does no harm because the rows share the
        // same bank id.
        g.pangaNimi = r.pangaNimi;
        g.pangaRiigiKood = r.pangaRiigiKood;
        g.pangaBic = r.pangaBic;
        g.valjaMaksta = g.valjaMaksta + r.valjaMaksta;
        if (m_valuutad.empty() || m_valuutad.back().valKood != r.valKood) {
            TValuutaRida v;
            v.valKood = r.valKood;
            m_valuutad.push_back(v);
        }
        TValuutaRida& v = m_valuutad.back();
        v.valjaMaksta = v.valjaMaksta + r.valjaMaksta;
        // Each amount goes into exactly one of the two parts, so cash and transfer add up to the
        // currency's total.
        if (r.onSularaha())
            v.sumSulas = v.sumSulas + r.valjaMaksta;
        else
            v.sumYlekandega = v.sumYlekandega + r.valjaMaksta;
    }
}

// A nonzero payment way needs no account of ours; a transfer needs an id found in the loaded
// accounts.
bool TPalgaMaksmised::KohtTeada(int palkYlekSulas, int pkontoId) const {
    return palkYlekSulas != 0 || OmaKonto(pkontoId) != nullptr;
}

// Worked out afresh from the rows at each call, so it shows unsaved changes of state and account.
// The rows aren't sorted by our account, hence the search for a matching line instead of the run
// comparison used in koostaGrupid.
std::vector<TOmaPKontoSumRida> TPalgaMaksmised::ArvutaKokkuvote() const {
    std::vector<TOmaPKontoSumRida> kokku;
    for (const TMakseRida& r : m_read) {
        auto it = std::find_if(kokku.begin(), kokku.end(), [&r](const TOmaPKontoSumRida& k) {
            return k.valKood == r.valKood && k.palkYlekSulas == r.palkYlekSulas && k.pkontoId == r.pkontoId;
        });
        if (it == kokku.end()) {
            TOmaPKontoSumRida k;
            k.valKood = r.valKood;
            k.palkYlekSulas = r.palkYlekSulas;
            k.pkontoId = r.pkontoId;
            const TOmaPangaKonto* oma = OmaKonto(r.pkontoId);
            // An id that isn't among the loaded accounts gets the same label as no account at all.
            k.meieKoht = r.onSularaha() ? _("Sularahas")
                         : oma          ? oma->pkontoNimi
                                        : _("(meie pangakonto määramata)");
            kokku.push_back(k);
            // push_back may move the vector's contents and invalidate the old iterator, so it is
            // set again to the new last line.
            it = kokku.end() - 1;
        }
        // The amount lands in one of three sums by state: 0 unpaid, 1 in progress, 2 paid. Other
        // states add nothing.
        if (r.makseSeisund == 0)
            it->maksmata = it->maksmata + r.valjaMaksta;
        else if (r.makseSeisund == 1)
            it->makseToos = it->makseToos + r.valjaMaksta;
        else if (r.makseSeisund == 2)
            it->makstud = it->makstud + r.valjaMaksta;
    }
    // Higher payment way values come first. The sort is stable, so lines with the same value keep
    // the order in which their rows were loaded.
    std::stable_sort(kokku.begin(), kokku.end(), [](const TOmaPKontoSumRida& a, const TOmaPKontoSumRida& b) {
        return a.palkYlekSulas > b.palkYlekSulas;
    });
    return kokku;
}

// Gives indexes into the loaded rows, in the form the setters take. They hold until the next
// LaeMaksed.
std::vector<size_t> TPalgaMaksmised::GrupiRead(const TPankKassaRida& grupp) const {
    std::vector<size_t> read;
    for (size_t i = 0; i < m_read.size(); ++i)
        if (m_read[i].valKood == grupp.valKood && m_read[i].palkYlekSulas == grupp.palkYlekSulas &&
            m_read[i].pankId == grupp.pankId)
            read.push_back(i);
    return read;
}

// Matches by our account as it stands now, so after SeaOmaPKonto a row belongs to another summary
// line and the old line finds it no more.
std::vector<size_t> TPalgaMaksmised::KokkuReaRead(const TOmaPKontoSumRida& kokku) const {
    std::vector<size_t> read;
    for (size_t i = 0; i < m_read.size(); ++i)
        if (m_read[i].valKood == kokku.valKood && m_read[i].palkYlekSulas == kokku.palkYlekSulas &&
            m_read[i].pkontoId == kokku.pkontoId)
            read.push_back(i);
    return read;
}

// The result has two meanings: in checking mode it tells whether there was nothing to complain
// about, otherwise whether any row changed. Of three transfers with one lacking the person's
// account, the other two are still set, so the result is true although teade holds a message.
bool TPalgaMaksmised::SeaSeisund(const std::vector<size_t>& read, int seisund, bool ainultKontroll,
                                 QString* teade) {
    bool isikuKonto = true;
    bool omaKonto = true;
    bool muutus = false;
    for (const size_t i : read) {
        TMakseRida& r = m_read.at(i);
        // Rows already in the wanted state are passed over before the checks, so a missing account
        // on them causes no message.
        if (r.makseSeisund == seisund)
            continue;
        // Accounts matter only for a transfer moving to a state above 0. Cash rows, and any row
        // going back to unpaid, are not checked.
        if (!r.onSularaha() && seisund > 0) {
            const bool isikOk = !r.naidatavKonto().trimmed().isEmpty();
            const bool omaOk = OmaKonto(r.pkontoId) != nullptr;
            // Both flags gather over all rows, so each kind of problem is reported once however
            // many rows have it.
            isikuKonto = isikuKonto && isikOk;
            omaKonto = omaKonto && omaOk;
            if (!isikOk || !omaOk)
                continue;
        }
        if (!ainultKontroll) {
            r.makseSeisund = seisund;
            muutus = true;
        }
    }
    QStringList teated;
    if (!isikuKonto)
        teated << _("Osadel isikutel on pangakontod määramata!");
    if (!omaKonto)
        teated << _("Osadel maksetel on meie pangakonto määramata!");
    // teade may be null. When given it is overwritten in either mode, with an empty text if no
    // problem was found.
    if (teade)
        *teade = teated.join(QStringLiteral("\r\n"));
    return ainultKontroll ? teated.isEmpty() : muutus;
}

// With ainultSeisund given, rows in another state are left untouched. Returns true when the row
// was written to.
bool TPalgaMaksmised::SeaVmDokAttr(size_t rida, TVmDokSeaded& seaded, std::optional<int> ainultSeisund) {
    TMakseRida& r = m_read.at(rida);
    if (ainultSeisund && r.makseSeisund != *ainultSeisund)
        return false;
    // Mode 0 takes the row's own payment date, 2 the date in the settings, and any other value
    // today's date.
    const QDate kuup = seaded.vmDokKpViis == 0   ? r.makseKuup
                       : seaded.vmDokKpViis == 2 ? seaded.vmDokKp
                                                 : QDate::currentDate();
    // An existing document number is never replaced: such a row keeps its number and name, and
    // only its date can change further down.
    if (r.vmDokNr.trimmed().isEmpty()) {
        int nr = r.palgaorderiNr;
        // The counter in the caller's settings is advanced, so numbering goes on from call to
        // call: starting at 100, two rows without a number get 100 and 101. Rows that already have
        // one use up nothing. Without the counter the order's own number is used.
        if (seaded.vmDokNrGen && seaded.vmDokNrAlates > 0)
            nr = seaded.vmDokNrAlates++;
        QString nimi = seaded.vmDokNimi.trimmed();
        if (nimi.isEmpty())
            nimi = r.onSularaha() ? QStringLiteral("Kvo") : QStringLiteral("Mk");
        r.vmDokNr = QString::number(nr);
        r.vmDokNimi = nimi;
        r.vmDokKuup = kuup;
        return true;
    }
    if (r.vmDokKuup != kuup) {
        r.vmDokKuup = kuup;
        return true;
    }
    return false;
}

// The account id isn't checked here; SeaSeisund looks it up before it lets a transfer leave the
// unpaid state. Returns whether at least one row really changed.
bool TPalgaMaksmised::SeaOmaPKonto(const std::vector<size_t>& read, int pkontoId) {
    bool muutus = false;
    for (const size_t i : read) {
        TMakseRida& r = m_read.at(i);
        if (r.pkontoId != pkontoId) {
            r.pkontoId = pkontoId;
            muutus = true;
        }
    }
    return muutus;
}

bool TPalgaMaksmised::OnMuudatusi() const {
    return std::any_of(m_read.begin(), m_read.end(), [](const TMakseRida& r) { return r.onMuudetud(); });
}

// An empty answer means there is nothing unsaved and no question to ask. Once a payment file has
// been made, the text warns about it, and its ending depends on whether the window is closing or
// the changes are being cancelled.
QString TPalgaMaksmised::KinnitamataKysimus(bool sulgemine) const {
    if (!OnMuudatusi())
        return {};
    if (m_makseFailiNimi.isEmpty())
        return _("Muudatused on kinnitamata! Tühistame?");
    return _("Väljamaksmiseks valitud orderite kohta koostati maksekorralduste fail!") +
           QStringLiteral("\n\r") +
           (sulgemine ? _("Kas soovid sulgeda vormi ilma kinnitamata?")
                      : _("Kas soovid muudatused tühistada?"));
}

// Opens the order afresh and carries the row's values over to it, so the saving follows the order
// module's own path. Each order gets its own object and is committed alone.
bool TPalgaMaksmised::KinnitaOrder(const TMakseRida& r) {
    TdmPalgaOrder order(m_palk);
    order.PalgaorderiHeadId = r.palgaorderiHeadId;
    try {
        order.Open();
        // The result tells whether the order itself was changed, and it is what Kinnita counts;
        // Save runs in either case.
        const bool muutus =
            order.SetMakseSeisund(static_cast<TMakseSeisund>(r.makseSeisund), r.onSularaha(), true,
                                  r.vmDokKuup, r.vmDokNimi.trimmed(), r.vmDokNr.trimmed(), r.pkontoId);
        order.Save();
        if (order.trTrans().isActive())
            order.trTrans().commit();
        return muutus;
    } catch (...) {
        // The opened order is cancelled before the error goes on to Kinnita, so a failed order
        // isn't left open.
        order.Cancel();
        throw;
    }
}

// Returns the number of orders saved. An EZQError is added to vead, when given, and the loop goes
// on, so one failing order doesn't hold back the rest. Other exceptions end the loop, while orders
// committed before them stay saved.
int TPalgaMaksmised::Kinnita(QStringList* vead) {
    int salvestatud = 0;
    for (const TMakseRida& r : m_read) {
        if (r.palgaorderiHeadId == 0 || !r.onMuudetud())
            continue;
        try {
            if (KinnitaOrder(r)) {
                ++salvestatud;
                // Comes after KinnitaOrder has returned, so the listener hears only about orders
                // that were saved without an error.
                if (m_uuendus)
                    m_uuendus->uuendaPalgaOrder(r.palgaorderiHeadId);
            }
        } catch (const EZQError& e) {
            if (vead)
                *vead << e.message();
        }
    }
    // Must wait until the loop ends, because loading replaces the rows being walked through.
    // Orders now paid drop out of the list, as the load stops at state 1. If nothing was saved,
    // the rows and their edits stay as they are.
    if (salvestatud > 0)
        LaeMaksed(m_filtKuup, m_ainultPaev);
    return salvestatud;
}

} // namespace zq::payroll
