/*
 * Answers read-only questions about partners, contracts, countries, VAT registrations and names
 * for journal entries, and in one case gives a partner a new reference number. Most lookups try
 * the records held by TKanneCaches first and go to the company's main data or to SQL only when
 * these give no answer. The SQL runs in the caches' transaction, inside a TransactionScope that is
 * committed once the result has been read. Questions that depend on a date turn a missing one into
 * a default day before comparing. Two answers are remembered between calls: the last partner
 * relation in this object, and the last discount in the partner's cached record. Nothing found is
 * reported as an empty text, 0 or a zero Decimal, except for the person type, which uses -2.
 */
#include "ledger/journal/kanne_lookups.h"

#include "core/db/query.h"
#include "core/db/transaction.h"
#include "core/db/transaction_scope.h"
#include "ledger/journal/kanne_caches.h"
#include "ledger/maindata/zqmaindata.h"

namespace zq::journal {

using zq::db::Query;
using zq::db::TransactionScope;

namespace {

// A registration that started at from (0 = always) and ended at until
// (0 = open, the until day itself excluded).
bool openAt(const QDate& from, const QDate& until, const QDate& date) {
    // With until on 1 May, 30 April is still inside and 1 May is not. Two missing dates count as
    // open on any day.
    return (!from.isValid() || date >= from) && (!until.isValid() || date < until);
}

} // namespace

TKanneLookups::TKanneLookups(TKanneCaches& caches, zq::ledger::TdmZQMainData& dm, DateOrToday dateOrToday,
                             TKanneBroker* broker)
    : m_caches(caches)
    , m_dm(dm)
    , m_dateOrToday(std::move(dateOrToday))
    , m_broker(broker) {}

TKanneLookups::~TKanneLookups() = default;

// Because the transaction is shared with the caches, queries here also see changes made in it that
// are not committed yet.
zq::db::Transaction& TKanneLookups::tr() const {
    return m_caches.transaction();
}

// Looks in Firebird's system catalogue, where unquoted names are stored in upper case, so the name
// must be passed in upper case. The lookups use it for tables that not every database has, and
// each call runs the query again.
bool TKanneLookups::hasTable(const QString& table) {
    TransactionScope scope(tr());
    const bool found = !zq::db::selectValue(tr(),
                                            QStringLiteral("SELECT 1 FROM RDB$RELATIONS WHERE "
                                                           "RDB$RELATION_NAME = :T"),
                                            {{QStringLiteral("T"), table}})
                            .isNull();
    scope.commit();
    return found;
}

// --- countries and VAT registrations -------------------------------------------

QString TKanneLookups::GetOmaRiigiKood(int omaLaduId) {
    // A warehouse that is unknown or has no country code falls through to the company's country.
    if (const OmaLaduData* ladu = m_caches.GetOmaLaduData(omaLaduId))
        if (!ladu->RIIGI_KOOD.isEmpty())
            return ladu->RIIGI_KOOD;
    return m_dm.GetFirRiigiKood().trimmed();
}

// The location's country comes before the partner's own, because goods or services may go to a
// place in another country than the partner's seat.
QString TKanneLookups::GetPartnerRiigiKood(int partId, int partKohtId) {
    if (const PartKohtData* koht = m_caches.GetPartKohtData(partKohtId, partId))
        if (!koht->RIIGI_KOOD.isEmpty())
            return koht->RIIGI_KOOD;
    QString riik;
    if (const PartnerData* p = m_caches.GetPartnerData(partId))
        riik = p->RIIGI_KOOD;
    // A partner with no country on record counts as domestic and gets the company's country.
    // Without a partner the answer stays empty, so the two cases remain distinct.
    if (riik.isEmpty() && partId > 0)
        riik = GetOmaRiigiKood(0);
    return riik;
}

// A warehouse with a VAT number of its own answers with it alone, also when
// it is not valid at the date; otherwise the company's registration counts.
QString TKanneLookups::GetOmaKmkr(int omaLaduId, const QDate& date) {
    const QDate d = dateOf(date);
    if (const OmaLaduData* ladu = m_caches.GetOmaLaduData(omaLaduId))
        if (!ladu->KmReg.KMREGNR.isEmpty())
            return ladu->KmReg.validAt(d);
    const zq::maindata::TFirmaInfo& f = m_dm.Firma();
    const QString nr = f.KMREGNR.trimmed();
    // A number without a start date counts as not registered, unlike in openAt, where a missing
    // start means always. Registered from 1 March and deleted on 1 June, the number is given from
    // 1 March to 31 May.
    if (nr.isEmpty() || !f.KMREG_KUUP.isValid() || d < f.KMREG_KUUP)
        return {};
    if (f.KMREG_KUSTUT_KUUP.isValid() && d >= f.KMREG_KUSTUT_KUUP)
        return {};
    return nr;
}

// A location's own VAT number decides alone: one that ended does not fall
// back to the partner's.
QString TKanneLookups::GetPartnerKmkr(int partId, int partKohtId, const QDate& date) {
    const QDate d = dateOf(date);
    if (const PartKohtData* koht = m_caches.GetPartKohtData(partKohtId, partId))
        if (!koht->KmReg.KMREGNR.isEmpty())
            return koht->KmReg.validAt(d);
    // Reached only when the location is unknown or has no VAT number of its own.
    if (const PartnerData* p = m_caches.GetPartnerData(partId))
        return p->KmReg.validAt(d);
    return {};
}

int TKanneLookups::IsOmaOss(const QDate& date) {
    const auto& f = m_dm.Firma();
    // The start date is tested separately because openAt takes a missing one as always open, and a
    // company that never joined the scheme would then count as a member. With a start on 1 July
    // and no end, 30 June gives 0 and 1 July gives 1.
    return f.OSS_ERIKORD_ALATES.isValid() && openAt(f.OSS_ERIKORD_ALATES, f.OSS_ERIKORD_KUNI, dateOf(date))
               ? 1
               : 0;
}

int TKanneLookups::IsOmaIoss(const QDate& date) {
    const auto& f = m_dm.Firma();
    // Follows the same rule as IsOmaOss: without a start date the scheme is not in use.
    return f.IOSS_ERIKORD_ALATES.isValid() && openAt(f.IOSS_ERIKORD_ALATES, f.IOSS_ERIKORD_KUNI, dateOf(date))
               ? 1
               : 0;
}

// --- partners ----------------------------------------------------------------

int TKanneLookups::GetPartnerSeotus(int partId, const QDate& date) {
    if (partId == 0)
        return 0;
    const QDate d = dateOf(date);
    // Only the last question is remembered, which helps when the same partner and date are asked
    // for repeatedly. A 0 is remembered like any other answer, and the stored one is replaced only
    // when another partner or date is asked for.
    if (partId == m_seotusPartId && d == m_seotusKuup)
        return m_seotusVastus;
    int vastus = 0;
    // A database without this table has no relations to report, and querying it would fail, so the
    // answer is 0.
    if (hasTable(QStringLiteral("PART_SEOTUS"))) {
        TransactionScope scope(tr());
        // The last day counts here: a relation with SEOTUD_KUNI on 31 May still holds on that day,
        // whereas openAt leaves the end day out.
        vastus = zq::db::selectValue(
                     tr(),
                     QStringLiteral("SELECT FIRST 1 SEOTUSELIIK_ID FROM PART_SEOTUS WHERE PART_ID = :P "
                                    "AND (SEOTUD_ALATES IS NULL OR SEOTUD_ALATES <= :D) AND "
                                    "(SEOTUD_KUNI IS NULL OR SEOTUD_KUNI >= :D)"),
                     {{QStringLiteral("P"), partId}, {QStringLiteral("D"), d}})
                     .toInt();
        scope.commit();
    }
    m_seotusPartId = partId;
    m_seotusKuup = d;
    m_seotusVastus = vastus;
    return vastus;
}

// Without a contract and for today the partner's default discount answers;
// a contract discount is kept in the partner record for its contract and date.
// The partner's discount valid on the date: with a contract, the contract's
// row before the general one; without, the general rows only; none: 0.
zq::Decimal TKanneLookups::partLepSoodustus(int partId, int lepingId, const QDate& date) {
    TransactionScope scope(tr());
    // Descending order with NULLS LAST puts the contract's row ahead of the general one, and FIRST
    // 1 takes it. With a general discount of 5 and one of 8 for contract 12, contract 12 gets 8
    // and contract 13 gets 5.
    Query q(tr(), lepingId > 0
                      ? QStringLiteral("SELECT FIRST 1 SOODUSTUS FROM PART_LEP_SOODUST WHERE PART_ID = :P "
                                       "AND (KEHTIV_ALATES IS NULL OR KEHTIV_ALATES <= :D) AND "
                                       "(KEHTIV_KUNI IS NULL OR KEHTIV_KUNI >= :D) AND (LEPING_ID IS NULL "
                                       "OR LEPING_ID = :L) ORDER BY LEPING_ID DESC NULLS LAST")
                      : QStringLiteral("SELECT FIRST 1 SOODUSTUS FROM PART_LEP_SOODUST WHERE PART_ID = :P "
                                       "AND (KEHTIV_ALATES IS NULL OR KEHTIV_ALATES <= :D) AND "
                                       "(KEHTIV_KUNI IS NULL OR KEHTIV_KUNI >= :D) AND LEPING_ID IS NULL"));
    q.setParam(QStringLiteral("P"), partId);
    // The date goes into the query as it is, so the caller must pass a valid one;
    // GetPartnerSoodustus has replaced a missing date by then.
    q.setParam(QStringLiteral("D"), date);
    // The parameter L exists only in the SQL text for a contract, so it is set under the same
    // condition that chose that text.
    if (lepingId > 0)
        q.setParam(QStringLiteral("L"), lepingId);
    q.open();
    const zq::Decimal value =
        q.next() ? zq::Decimal::fromVariant(q.value(0)).value_or(zq::Decimal()) : zq::Decimal();
    q.close();
    scope.commit();
    return value;
}

zq::Decimal TKanneLookups::GetPartnerSoodustus(int partId, int lepingId, const QDate& date) {
    // The pointer is not const because the result is written back into the cached record further
    // down.
    PartnerData* p = m_caches.GetPartnerData(partId);
    if (!p)
        return {};
    const QDate d = date.isValid() ? date : QDate::currentDate();
    if (lepingId == 0 && d == QDate::currentDate())
        return p->DEF_SOODUSTUS;
    // Each partner record holds one remembered discount with its contract and date. Both must
    // match: after asking for contract 12, a question about contract 13 runs the query and
    // replaces the stored value.
    if (p->SoodustusLepingId == lepingId && p->SoodustusKuup == d)
        return p->SoodustusValue;
    const zq::Decimal value = partLepSoodustus(partId, lepingId, d);
    // The contract, date and value belong together and must be written together, otherwise a later
    // call would return a discount for the wrong question.
    p->SoodustusLepingId = lepingId;
    p->SoodustusKuup = d;
    p->SoodustusValue = value;
    return value;
}

int TKanneLookups::GetDefHkId(int partId, int lepingId, const QDate& date) {
    const QDate d = dateOf(date);
    // A contract decides only if it has a value in force on the date. A 0 from it falls through to
    // the partner's default, whose answer is final even when it is 0.
    if (lepingId > 0)
        if (const LepingData* l = m_caches.GetLepingData(lepingId))
            if (const int hk = l->HK.kehtivAt(d))
                return hk;
    if (partId > 0)
        if (const PartnerData* p = m_caches.GetPartnerData(partId))
            return p->DefHK.kehtivAt(d);
    return 0;
}

int TKanneLookups::GetPartnerByAllkonto(int allkontoNr) {
    if (allkontoNr < 1)
        return 0;
    // The search goes from memory to the database: sub-accounts of cached partners, then cached
    // sub-accounts, then the table. A miss in a cache proves nothing, since it only means that the
    // record isn't there, so the next step follows.
    if (auto* partnerid = m_caches.partnerCache())
        for (int i = 0; i < partnerid->Count(); ++i) {
            PartnerData* p = partnerid->GetData(i);
            for (int j = 0; j < p->KontoAllkontod->Count(); ++j)
                if (p->KontoAllkontod->GetData(j)->ALLKONTO_NR == allkontoNr)
                    return p->Id;
        }
    if (auto* allkontod = m_caches.allkontoCache())
        for (int i = 0; i < allkontod->Count(); ++i) {
            const AllkontoInfoBuff* a = allkontod->GetData(i);
            // A cached sub-account without a partner does not end the search; the table may still
            // name one.
            if (a->Key.ALLKONTO_NR == allkontoNr && a->PART_ID > 0)
                return a->PART_ID;
        }
    TransactionScope scope(tr());
    const int partId = zq::db::selectValue(tr(),
                                           QStringLiteral("SELECT FIRST 1 PART_ID FROM PART_AK_VAST WHERE "
                                                          "ALLKONTO_NR = :A AND AKG_ID = 1"),
                                           {{QStringLiteral("A"), allkontoNr}})
                           .toInt();
    scope.commit();
    return partId;
}

int TKanneLookups::GetPartnerIsikuTyyp(int partId) {
    // -2 stands both for no partner and for one that the cache can't supply, so callers must not
    // read it as a stored person type.
    if (partId <= 0)
        return -2;
    const PartnerData* p = m_caches.GetPartnerData(partId);
    return p ? p->ISIKU_TYYP : -2;
}

zq::Decimal TKanneLookups::GetMyygimaksuMaar(const QString& mmKood) {
    const QString kood = mmKood.trimmed();
    // The rates of the cached warehouses are tried first and save a query. The first warehouse
    // with the code answers, so warehouses sharing a code are expected to share its rate.
    if (auto* laod = m_caches.omaLaduCache())
        for (int i = 0; i < laod->Count(); ++i)
            if (laod->GetData(i)->MM_KOOD == kood)
                return laod->GetData(i)->MM_MAAR;
    TransactionScope scope(tr());
    const QVariant v =
        zq::db::selectValue(tr(), QStringLiteral("SELECT MAAR FROM MYYGIMAKSUD WHERE MM_KOOD = :K"),
                            {{QStringLiteral("K"), kood}});
    scope.commit();
    // A missing code and a NULL rate both end up as zero.
    return zq::Decimal::fromVariant(v).value_or(zq::Decimal());
}

// --- contracts and references --------------------------------------------------

// The contract in force at the date among those with the reference: one
// started without an end, or one ending on or after the date. Otherwise the
// first one that has no start or ended before (the latest start first).
// Companies without the versioned contract table keep the reference and the
// dates in the contract itself.
int TKanneLookups::FindLepingByViide(const QString& viide, const QDate& date) {
    const QString ref = viide.trimmed();
    if (ref.isEmpty())
        return 0;
    const QDate d = dateOf(date);
    // Both texts must return id, start and end in this order, because the loop reads them by
    // position and ORDER BY refers to them by number. When TYHIST_KUUP is NULL, the end comes from
    // INC_YEARMONTH with GRAAFIKU_PUNKTE - 1, which is 11 for 12 points.
    const QString sql =
        hasTable(QStringLiteral("LEPING_ISE"))
            ? QStringLiteral(
                  "SELECT L.LEPING_ID, L.JOUST_KUUP, COALESCE(L.TYHIST_KUUP, (SELECT I.DATE_OUT FROM "
                  "INC_YEARMONTH(L.ESIMENE, 0, L.GRAAFIKU_PUNKTE - 1) I)) AS LOPP FROM LEPING_ISE L "
                  "WHERE L.VIITE_NR = :V AND L.STATE IN (0, 4) ORDER BY 2 DESC, 3 DESC, 1 DESC")
            : QStringLiteral("SELECT L.LEPING_ID, L.ALGUS, L.LOPP FROM LEPING L WHERE L.VIITENUMBER = :V "
                             "ORDER BY 2 DESC, 3 DESC, 1 DESC");
    TransactionScope scope(tr());
    Query q(tr(), sql);
    q.setParam(QStringLiteral("V"), ref);
    q.open();
    // Take 10 May, one contract from 1 April to 30 April and an older one from 1 January without
    // an end. The April contract comes first and is kept as the fallback; the January one is in
    // force and is returned. Without it the April contract would be the answer.
    int fallback = 0;
    int found = 0;
    while (q.next()) {
        const int id = q.value(0).toInt();
        const QDate start = q.value(1).toDate();
        const QDate end = q.value(2).toDate();
        if (start.isValid() && (!end.isValid() || end >= d)) {
            found = id;
            break;
        }
        // Only the first contract that fails the test is kept, which by the sort order is the one
        // with the latest start.
        if (fallback == 0)
            fallback = id;
    }
    q.close();
    scope.commit();
    return found ? found : fallback;
}

int TKanneLookups::GetLepProjektId(int lepingId) {
    // The id is checked first, so a call without a contract costs no query at all, not even the
    // one in hasTable.
    if (lepingId <= 0 || !hasTable(QStringLiteral("LEP_PROJEKT")))
        return 0;
    TransactionScope scope(tr());
    const int id = zq::db::selectValue(tr(),
                                       QStringLiteral("SELECT FIRST 1 PROJEKT_ID FROM LEP_PROJEKT WHERE "
                                                      "LEPING_ID = :L AND STATE IN (0, 4)"),
                                       {{QStringLiteral("L"), lepingId}})
                       .toInt();
    scope.commit();
    return id;
}

// This and the next four getters read one cached record per contract. When there is none, the
// texts come back empty and the flags as 0.
QString TKanneLookups::GetLepGraafVal(int lepingId) {
    const LepValBuf* v = m_caches.GetLepValBuf(lepingId);
    return v ? v->GRAAF_VAL : QString();
}
QString TKanneLookups::GetLepArveVal(int lepingId) {
    const LepValBuf* v = m_caches.GetLepValBuf(lepingId);
    return v ? v->ARV_VAL : QString();
}
QString TKanneLookups::GetLepViiteNr(int lepingId) {
    const LepValBuf* v = m_caches.GetLepValBuf(lepingId);
    return v ? v->VIITE_NR : QString();
}
// A 0 can mean that the flag is not set or that no record was found for the contract.
int TKanneLookups::GetLepOnTarbijakrediit(int lepingId) {
    const LepValBuf* v = m_caches.GetLepValBuf(lepingId);
    return v ? v->ON_TARBIJAKREDIIT : 0;
}
int TKanneLookups::GetLepOnKrediidiliin(int lepingId) {
    const LepValBuf* v = m_caches.GetLepValBuf(lepingId);
    return v ? v->ON_KREDIIDILIIN : 0;
}

// A partner without a reference number gets a new one, stored with the
// partner and registered as the partner's customer reference.
QString TKanneLookups::GetPartnerViitenumber(int partId) {
    if (partId == 0)
        return {};
    // One scope covers reading, storing and registering, so the partner's new number and its
    // registration belong to the same transaction.
    TransactionScope scope(tr());
    QString nr =
        zq::db::selectValue(tr(), QStringLiteral("SELECT VIITENUMBER FROM PARTNER WHERE PART_ID = :P"),
                            {{QStringLiteral("P"), partId}})
            .toString()
            .trimmed();
    // The stored text was trimmed above, so a number consisting only of blanks counts as missing
    // and is replaced.
    if (nr.isEmpty()) {
        nr = m_dm.NewViitenumber();
        // If no new number could be had, nothing is written and the caller gets an empty text.
        if (!nr.isEmpty()) {
            Query upd(tr(), QStringLiteral("UPDATE PARTNER SET VIITENUMBER = :V WHERE PART_ID = :P"));
            upd.setParam(QStringLiteral("V"), nr);
            upd.setParam(QStringLiteral("P"), partId);
            upd.execute();
            m_dm.FindAddViide(nr, 0, true, {}, tr(), {}, partId);
        }
    }
    scope.commit();
    return nr;
}

// Opens no TransactionScope itself but hands the shared transaction on, so the commit is left to
// the surrounding work. The final 0 stands where GetPartnerViitenumber passes the partner, so no
// partner is named.
int TKanneLookups::FindAddViideInTrans(const QString& viide) {
    return m_dm.FindAddViide(viide, 0, true, {}, tr(), {}, 0);
}

int TKanneLookups::GetViiteAllkonto(const QString& viide) {
    // An empty reference is turned away before the query, because it would match invoices whose
    // reference is stored as an empty text.
    const QString ref = viide.trimmed();
    if (ref.isEmpty())
        return 0;
    TransactionScope scope(tr());
    const int nr =
        zq::db::selectValue(tr(),
                            QStringLiteral("SELECT FIRST 1 ALLKONTO_NR FROM ARVE WHERE KLIENDI_VIIDE = :V "
                                           "AND AKG_ID = 1"),
                            {{QStringLiteral("V"), ref}})
            .toInt();
    scope.commit();
    return nr;
}

// --- names for display ----------------------------------------------------------

QString TKanneLookups::GetRiikNimi(const QString& riigiKood, bool rowDefault) {
    QString kood = riigiKood.trimmed();
    // The current row's country is used only when the caller allows it with rowDefault. The code
    // is trimmed before the test, so one made of blanks also falls back to the row.
    if (kood.isEmpty() && rowDefault)
        kood = m_caches.rowDisplayText(QStringLiteral("RIIGI_KOOD")).trimmed();
    return kood.isEmpty() ? QString() : m_dm.GetRiigiNimi(kood);
}

QString TKanneLookups::GetValuutaNimi() {
    // Without a currency code in the current row the name is empty and the main data is not asked.
    const QString kood = m_caches.rowDisplayText(QStringLiteral("VAL_KOOD")).trimmed();
    return kood.isEmpty() ? QString() : m_dm.GetValuutaNimi(kood);
}

QString TKanneLookups::GetKMKoodNimi(const QString& kmKood) {
    // A code passed in comes before the current row's. The test is made before trimming, so a code
    // of blanks does not fall back to the row but gives an empty text.
    const QString kood =
        kmKood.isEmpty() ? m_caches.rowDisplayText(QStringLiteral("KM_KOOD")).trimmed() : kmKood.trimmed();
    if (kood.isEmpty())
        return {};
    TransactionScope scope(tr());
    Query q(tr(), QStringLiteral("SELECT RIIGI_KOOD, KM_NIMI FROM KM_MAARAD WHERE KOOD = :K"));
    q.setParam(QStringLiteral("K"), kood);
    q.open();
    QString text;
    if (q.next()) {
        const QString nimi = q.value(1).toString().trimmed();
        // The country code is put in front of the name: EE with the name Standard gives "EE:
        // Standard". A rate without a name gives an empty text, not a bare country code.
        if (!nimi.isEmpty())
            text = q.value(0).toString().trimmed() + QStringLiteral(": ") + nimi;
    }
    q.close();
    scope.commit();
    return text;
}

} // namespace zq::journal
