// The posting-language functions' questions about partners, contracts,
// references, sub-accounts, banks and balances, answered by the
// journal-entry module. Whatever they add (references, sub-accounts,
// partners, reference numbers of partners) is written in the engine's
// transaction: during a posting run that transaction is the entry's, so a
// posting that fails leaves none of it behind. Every value is a bound
// parameter.

#include "core/db/decimal.h"
#include "core/db/query.h"
#include "core/db/transaction.h"
#include "core/db/transaction_scope.h"
#include "core/util/error.h"
#include "core/util/translation.h"
#include "ledger/journal/kanne.h"
#include "ledger/journal/kanne_caches.h"
#include "ledger/journal/kanne_konteeri.h"
#include "ledger/journal/kanne_lookups.h"
#include "ledger/ladumaindata/ladumaindata.h"
#include "ledger/maindata/zqmaindata.h"

using zq::db::Query;
using zq::db::TransactionScope;
using zq::util::_;

namespace zq::journal {

namespace {

// Read-only questions go mostly to the look-ups and the record caches, while searches that may add
// rows go through the main data modules or the broker, with the module's transaction handed along
// so that new rows belong to it. The broker and the warehouse main data can be absent: most
// methods then answer that nothing was found, but FindOrCreatePartner raises. FindAddExtArve and
// LeiaLisaAllkonto fall back on the account of the current row, read through GetRowKontoNr.
// SetRefLookup works the other way round and leaves state on the module.
QString objKl(const QString& k1, const QString& k2, const QString& k3, int which) {
    return (which == 2 ? k2 : which == 3 ? k3 : k1).trimmed();
}

} // namespace

bool TKanneFunctionHost::HasLeasingModule() {
    return m_kanne.dmZQMainData().Flags().HasLepingIse;
}

// --- partners, person cards and agents ---------------------------------------------

int TKanneFunctionHost::GetPartnerByKood(const QString& kood, bool byExtId) {
    // An engine may run without a broker; the answer is then 0, the same as for a code that
    // matches nobody.
    TKanneBroker* broker = m_kanne.Broker();
    if (!broker)
        return 0;
    TransactionScope scope(m_kanne.trKanne());
    const int id = broker->FindPartnerByKood(kood, m_kanne.trKanne(), byExtId);
    scope.commit();
    return id;
}

double TKanneFunctionHost::GetPartnerSoodustus(int partId, int lepingId, const QDate& date) {
    // The look-up works in decimals, and exactness ends here because the host interface returns a
    // double.
    return m_kanne.Lookups().GetPartnerSoodustus(partId, lepingId, date).toDouble();
}

int TKanneFunctionHost::GetPartnerSeotus(int partId, const QDate& date) {
    return m_kanne.Lookups().GetPartnerSeotus(partId, date);
}

int TKanneFunctionHost::FindOrCreatePartner(const PartnerImport& data) {
    zq::ledger::TdmLaduMainData* ladu = m_kanne.Lookups().LaduMainData();
    // Raises where other methods would return 0, so that a posting does not carry on with a
    // partner id of 0. This happens before the scope is opened.
    if (!ladu)
        throw zq::util::EZQError(_("Partneri leidmine või lisamine ei ole selles programmis saadaval"));
    // Copied field by field between two separate structs. A field added to PartnerImport is
    // silently lost unless it is copied here too.
    zq::ledger::TdmLaduMainData::TPartnerImportData d;
    d.nimi = data.nimi;
    d.regNr = data.regNr;
    d.riigiKood = data.riigiKood;
    d.isikuTyyp = data.isikuTyyp;
    d.kmRegNr = data.kmRegNr;
    d.extId = data.extId;
    d.aadress = data.aadress;
    d.ePost = data.ePost;
    d.klient = data.klient;
    d.hankija = data.hankija;
    TransactionScope scope(m_kanne.trKanne());
    const int id = ladu->FindOrCreatePartner(d, m_kanne.trKanne());
    scope.commit();
    return id;
}

QString TKanneFunctionHost::GetIsikuKObjKl(int iKId, int which) {
    const IsikuKaartData* k = m_kanne.Caches().GetIsikuKaartData(iKId);
    // A which of 2 or 3 picks the second or third code, and any other value, 0 included, picks the
    // first. The result is trimmed, and an unknown card gives an empty string.
    return k ? objKl(k->OBJKL_KOOD, k->OBJKL_KOOD_2, k->OBJKL_KOOD_3, which) : QString();
}

QString TKanneFunctionHost::GetAgentObjKl(int agentId, int which) {
    const AgentData* a = m_kanne.Caches().GetAgentData(agentId);
    return a ? objKl(a->OBJKL_KOOD, a->OBJKL_KOOD_2, a->OBJKL_KOOD_3, which) : QString();
}

int TKanneFunctionHost::GetAgentAllkonto(int agentId) {
    const AgentData* a = m_kanne.Caches().GetAgentData(agentId);
    // An unknown agent and an agent without a sub-account both give 0.
    return a ? a->ALLKONTO_NR : 0;
}

// --- contracts ---------------------------------------------------------------------

QString TKanneFunctionHost::GetLepGraafVal(int lepingId) {
    return m_kanne.Lookups().GetLepGraafVal(lepingId);
}

QString TKanneFunctionHost::GetLepArveVal(int lepingId) {
    return m_kanne.Lookups().GetLepArveVal(lepingId);
}

int TKanneFunctionHost::GetLepOnTarbijakrediit(int lepingId) {
    return m_kanne.Lookups().GetLepOnTarbijakrediit(lepingId);
}

int TKanneFunctionHost::GetLepOnKrediidiliin(int lepingId) {
    return m_kanne.Lookups().GetLepOnKrediidiliin(lepingId);
}

int TKanneFunctionHost::GetLepProjektId(int lepingId) {
    return m_kanne.Lookups().GetLepProjektId(lepingId);
}

int TKanneFunctionHost::FindLepingByViide(const QString& viide, const QDate& date) {
    return m_kanne.Lookups().FindLepingByViide(viide, date);
}

QString TKanneFunctionHost::GetLepingViitenumber(int lepingId) {
    if (lepingId <= 0)
        return {};
    // The leasing flag decides the source: with it the number is asked from the look-ups, without
    // it the cached contract's own VIITE_NR is returned.
    if (HasLeasingModule())
        return m_kanne.Lookups().GetLepViiteNr(lepingId);
    const LepingData* leping = m_kanne.Caches().GetLepingData(lepingId);
    return leping ? leping->VIITE_NR : QString();
}

// --- references and reference numbers ----------------------------------------------

int TKanneFunctionHost::GetPartnerByAllkonto(int allkontoNr) {
    return m_kanne.Lookups().GetPartnerByAllkonto(allkontoNr);
}

// The reference's name is the document number, as the sub-ledger names
// references it makes ("<sub-account>-<number>").
int TKanneFunctionHost::FindAddViide(ViitePool pool, const QString& viide, int allkontoNr,
                                     const QString& nimi, int partId, bool add) {
    zq::ledger::TdmZQMainData& dm = m_kanne.dmZQMainData();
    TransactionScope scope(m_kanne.trKanne());
    // Both functions take the same arguments, so the pool alone decides which set of references is
    // searched and, when add is set, extended.
    const int id = pool == ViitePool::Ostu
                       ? dm.FindAddOstuViide(viide, allkontoNr, add, {}, m_kanne.trKanne(), nimi, partId)
                       : dm.FindAddViide(viide, allkontoNr, add, {}, m_kanne.trKanne(), nimi, partId);
    scope.commit();
    return id;
}

int TKanneFunctionHost::FindAddOmViide(const QString& ostuViide, const QString& kliendiViide, int allkontoNr,
                                       const QString& nimi, int partId, bool add) {
    TransactionScope scope(m_kanne.trKanne());
    // The argument order differs from FindAddViide: here the sub-account comes last, after the
    // partner. Both are ints, so a mix-up would compile.
    const int id = m_kanne.dmZQMainData().FindArveViide(ostuViide, kliendiViide, add, {}, m_kanne.trKanne(),
                                                        nimi, partId, allkontoNr);
    scope.commit();
    return id;
}

// An existing reference of the external id is taken as it is; otherwise the
// partner's sub-account in the row's account (made when the partner has
// none) carries a new one.
int TKanneFunctionHost::FindAddExtArve(const ExtArve& a) {
    zq::db::Transaction& tr = m_kanne.trKanne();
    TransactionScope scope(tr);
    // No match converts to 0, which the test below takes as leave to make a new reference.
    int id =
        zq::db::selectValue(tr, QStringLiteral("SELECT FIRST 1 ARVE_ID FROM ARVE WHERE EXT_ARVE_ID = :E"),
                            {{QStringLiteral("E"), a.extId}})
            .toInt();
    // Without a partner there is no sub-account to hang a reference on, so nothing is made and 0
    // is returned.
    if (id <= 0 && a.partId > 0) {
        TKanneLookups& lookups = m_kanne.Lookups();
        const QString konto = GetRowKontoNr();
        int allkonto = lookups.GetPartnerAllkonto(a.partId, konto);
        // Without a broker the number stays at 0 or below, the insert is skipped and the caller
        // gets 0.
        if (allkonto <= 0 && m_kanne.Broker())
            allkonto = m_kanne.Broker()->LisaAllkonto(a.partId, konto, tr);
        if (allkonto > 0) {
            // A given name wins. Otherwise sub-account 1205 and document number 88 give the name
            // 1205-88.
            const QString nimi =
                !a.nimi.isEmpty() ? a.nimi : QString::number(allkonto) + QLatin1Char('-') + a.dokNr;
            // Drawn before the insert so that the id can be returned without reading the row back.
            // Generators stand outside transactions, so a posting that is rolled back leaves a gap
            // in the ids.
            id = int(zq::db::generatorValue(tr, QStringLiteral("ARVE_ID_GEN")));
            Query ins(tr,
                      QStringLiteral("INSERT INTO ARVE (ARVE_ID, NIMI, ALLKONTO_NR, AKG_ID, KLIENDI_VIIDE, "
                                     "PART_ID, EXT_ARVE_ID) VALUES (:ARVE_ID, :NIMI, :ALLKONTO_NR, 1, "
                                     ":VIIDE, :PART_ID, :EXT)"));
            ins.setParam(QStringLiteral("ARVE_ID"), id);
            ins.setParam(QStringLiteral("NIMI"), nimi);
            ins.setParam(QStringLiteral("ALLKONTO_NR"), allkonto);
            // An empty reference number is stored as null, not as an empty string.
            ins.setParam(QStringLiteral("VIIDE"), a.viide.isEmpty() ? QVariant() : QVariant(a.viide));
            ins.setParam(QStringLiteral("PART_ID"), a.partId);
            // Storing the external id is what lets the next call with the same id find this row in
            // the first query instead of adding another.
            ins.setParam(QStringLiteral("EXT"), a.extId);
            ins.execute();
        }
    }
    scope.commit();
    return std::max(id, 0);
}

QString TKanneFunctionHost::NewViitenumber() {
    return m_kanne.dmZQMainData().NewViitenumber();
}

QString TKanneFunctionHost::GetPartnerViitenumber(int partId) {
    return m_kanne.Lookups().GetPartnerViitenumber(partId);
}

// --- sub-accounts by name ------------------------------------------------------------

// Mode 0 takes the first match and makes the sub-account when none matches;
// mode 1 takes a match only when every match is the same number, and like
// the higher modes lets the user pick when there is none.
int TKanneFunctionHost::LeiaLisaAllkonto(const QString& nimi, const QString& kontoNr, int mode) {
    zq::ledger::TdmZQMainData& dm = m_kanne.dmZQMainData();
    zq::db::Transaction& tr = m_kanne.trKanne();
    // Only the fallback from the current row is trimmed; an account given by the caller is used as
    // passed.
    const QString konto = kontoNr.isEmpty() ? GetRowKontoNr().trimmed() : kontoNr;
    TransactionScope scope(tr);
    // The result steers the search: 0 means the account is searched by itself, -1 that it was not
    // found, and any other value is a group whose accounts are searched together.
    int group = dm.GetKontoAkg(konto, tr);
    // An account missing here may be copied in from the shared database, with the message asking
    // about it. The group has to be read again afterwards, because the first answer was given
    // before the account existed. An empty account number skips the offer.
    if (group == -1 && !konto.isEmpty() &&
        dm.CopyKontoFromKeskbaas(konto, tr,
                                 _("Ei leia kontot nr '%1'.").arg(konto) + QLatin1Char(' ') +
                                     _("Proovime lisada üldbaasist?"),
                                 false, true))
        group = dm.GetKontoAkg(konto, tr);
    int allkonto = 0;
    // Modes of 2 and above skip the search, so the number is still 0 when the picking branch below
    // is reached.
    if (mode == 0 || mode == 1) {
        // DISTINCT matters for mode 1: if sub-account 310 exists under two accounts of one group,
        // it comes back as a single row and is not taken for an ambiguous name.
        Query q(tr, group == 0
                        ? QStringLiteral("SELECT DISTINCT ALLKONTO_NR FROM ALLKONTOD WHERE KONTO_NR = :K "
                                         "AND FIRNIMICOMPARE(ALLKONTO_NIMI, :NIMI) = 1")
                        : QStringLiteral("SELECT DISTINCT ALLKONTOD.ALLKONTO_NR FROM ALLKONTOD JOIN "
                                         "KONTOPLAAN ON KONTOPLAAN.KONTO_NR = ALLKONTOD.KONTO_NR WHERE "
                                         "KONTOPLAAN.AKG_ID = :K AND FIRNIMICOMPARE(ALLKONTO_NIMI, "
                                         ":NIMI) = 1"));
        // The same placeholder holds an account number in one statement and a group id in the
        // other, so this test must stay in step with the one that chose the SQL.
        q.setParam(QStringLiteral("K"), group == 0 ? QVariant(konto) : QVariant(group));
        q.setParam(QStringLiteral("NIMI"), nimi);
        q.open();
        if (q.next()) {
            allkonto = q.value(0).toInt();
            // The second row is fetched in mode 1 only. Matches 310 and 325 set -1, which neither
            // branch below acts on, since both ask for exactly 0.
            if (mode == 1 && q.next() && q.value(0).toInt() != allkonto)
                allkonto = -1; // ambiguous: no answer, and nothing is made or picked
        }
        q.close();
    }
    if (allkonto == 0 && mode == 0) {
        // The call fills in allkonto itself and reports failure by a nonzero result, after which
        // whatever it left there is dropped.
        if (dm.LisaAllkonto(allkonto, konto, tr, nimi) != 0)
            allkonto = 0;
    } else if (allkonto == 0 && mode >= 1) {
        // The pick comes back as text; blank or non-numeric text converts to 0, which is returned
        // as no choice.
        if (TKanneBroker* broker = m_kanne.Broker())
            allkonto = broker->PickAllkonto(nimi, tr, konto).trimmed().toInt();
    }
    scope.commit();
    // Turns the ambiguous -1 into 0, so callers see one value for every outcome without a
    // sub-account.
    return std::max(allkonto, 0);
}

// --- banks ---------------------------------------------------------------------------

std::optional<int> TKanneFunctionHost::GetPankPartnerityypiAk(int pankId) {
    TKanneBroker* broker = m_kanne.Broker();
    if (!broker)
        return std::nullopt;
    TransactionScope scope(m_kanne.trKanne());
    int akNr = 0;
    // Only the one output is wanted, and null is passed for the other two. The returned flag
    // decides, so a bank that is found with the value 0 still gives 0 and not an empty optional.
    const bool found =
        broker->GetPangaAndmed(QString::number(pankId), m_kanne.trKanne(), nullptr, &akNr, nullptr);
    scope.commit();
    return found ? std::optional<int>(akNr) : std::nullopt;
}

int TKanneFunctionHost::FindPankByBIC(const QString& bic) {
    TKanneBroker* broker = m_kanne.Broker();
    if (!broker)
        return 0;
    TransactionScope scope(m_kanne.trKanne());
    const int id = broker->FindPankByBIC(bic, m_kanne.trKanne());
    scope.commit();
    return id;
}

// --- balances of references ------------------------------------------------------

int TKanneFunctionHost::FindViideInTrans(const QString& viide) {
    return m_kanne.Lookups().FindAddViideInTrans(viide);
}

int TKanneFunctionHost::GetViiteAllkonto(const QString& viide) {
    return m_kanne.Lookups().GetViiteAllkonto(viide);
}

// Confirmed rows up to the entry date, and every row of the entry being
// built whatever its state and date (its rows count before it is saved).
zq::autopost::PostingFunctionHost::ViiteSummad TKanneFunctionHost::ViiteKontoSummad(const QString& kontoNr,
                                                                                    int allkontoNr,
                                                                                    int arveId,
                                                                                    const QString& valKood) {
    // Debit and credit are summed separately and not netted: 100 in debit from an earlier
    // confirmed entry and 40 in credit in the entry being built give 100 and 40. Only rows in the
    // one currency count, and COALESCE gives 0 when no row matches.
    QString sql = QStringLiteral("SELECT COALESCE(SUM(R.D_SUM_VAL), 0), COALESCE(SUM(R.K_SUM_VAL), 0) "
                                 "FROM KANDE_READ R JOIN KANDE_HEAD H ON H.HEAD_ID = R.HEAD_ID "
                                 "WHERE R.KONTO_NR = :KONTO_NR AND (R.STATE = 0 OR R.HEAD_ID = :HEAD_ID) "
                                 "AND R.VAL_KOOD = :VAL_KOOD AND (H.KANDE_KUUP <= :KANDE_KUUP OR "
                                 "R.HEAD_ID = :HEAD_ID)");
    // An id of 0 or less means no restriction, so the sum then covers every sub-account or
    // reference. The same tests guard the setParam calls below and must stay identical, or a
    // placeholder and its value part ways.
    if (allkontoNr > 0)
        sql += QStringLiteral(" AND R.ALLKONTO_NR = :ALLKONTO_NR");
    if (arveId > 0)
        sql += QStringLiteral(" AND R.ARVE_ID = :ARVE_ID");
    // One date serves both as the cut-off for other entries and as the day for which the base
    // currency is asked when none is given.
    const QDate kuup = GetDateOrToday(QDate());
    zq::db::Transaction& tr = m_kanne.trKanne();
    TransactionScope scope(tr);
    Query q(tr, sql);
    q.setParam(QStringLiteral("KONTO_NR"), kontoNr);
    q.setParam(QStringLiteral("HEAD_ID"), m_kanne.HeadId());
    q.setParam(QStringLiteral("VAL_KOOD"), valKood.isEmpty() ? GetPohiVal(kuup) : valKood);
    q.setParam(QStringLiteral("KANDE_KUUP"), kuup);
    if (allkontoNr > 0)
        q.setParam(QStringLiteral("ALLKONTO_NR"), allkontoNr);
    if (arveId > 0)
        q.setParam(QStringLiteral("ARVE_ID"), arveId);
    q.open();
    ViiteSummad sums;
    if (q.next()) {
        sums.deebet = zq::Decimal::fromVariant(q.value(0)).value_or(zq::Decimal()).toDouble();
        sums.kreedit = zq::Decimal::fromVariant(q.value(1)).value_or(zq::Decimal()).toDouble();
    }
    q.close();
    scope.commit();
    return sums;
}

void TKanneFunctionHost::SetRefLookup(const RefLookup& state) {
    // The sum is overwritten on every call, the other three only when given. A state with sum 250
    // and reference 12 alone leaves the account and sub-account of an earlier call standing on the
    // module.
    m_kanne.RefLookupSum = state.sum;
    if (state.kontoNr)
        m_kanne.RefLookupKontoNr = *state.kontoNr;
    if (state.allkontoNr)
        m_kanne.RefLookupAllkontoNr = *state.allkontoNr;
    if (state.arveId)
        m_kanne.RefLookupArveId = *state.arveId;
}

// --- accounts ------------------------------------------------------------------------

QString TKanneFunctionHost::GetRowKontoNr() {
    // Also the default account for FindAddExtArve and LeiaLisaAllkonto, so their results depend on
    // which row is being posted.
    return m_kanne.GetRowKontoNr();
}

QString TKanneFunctionHost::GetKontoDefRvk(const QString& kontoNr, bool deebet) {
    const KontoAndmedBuff* k = m_kanne.Caches().GetKontoAndmed(kontoNr);
    // The side picks the field, with no fallback to the other side when it is empty; an unknown
    // account gives an empty string as well.
    return k ? (deebet ? k->DEF_RVK_ID_D : k->DEF_RVK_ID_K) : QString();
}

QString TKanneFunctionHost::GetProbleemiKontoField(const QString& kontoNr, int keyField, int kind,
                                                   int suund) {
    // The search uses keyField and suund, while kind only chooses which key of the found record is
    // returned. An account can thus be looked up by one key and answered with another.
    const zq::ledger::TProbleemiKontoInfo* p =
        m_kanne.dmZQMainData().FindProbleemiKonto(kontoNr, keyField, suund);
    return p ? p->Key(kind) : QString();
}

} // namespace zq::journal
