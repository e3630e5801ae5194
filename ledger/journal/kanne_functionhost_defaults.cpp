// The posting-language functions' questions about a document's defaults:
// the company's activity codes, the user's cash desk and sales agent,
// consignment warehouses, the agents and delivery routes of partners and
// their locations, and payment terms. Answered by the journal-entry module
// from its record caches, the main data modules and the company database
// (every value a bound parameter, in the module's transaction).

#include "core/db/decimal.h"
#include "core/db/query.h"
#include "core/db/transaction.h"
#include "ledger/journal/kanne.h"
#include "ledger/journal/kanne_caches.h"
#include "ledger/journal/kanne_konteeri.h"
#include "ledger/journal/kanne_lookups.h"
#include "ledger/ladumaindata/ladumaindata.h"
#include "ledger/maindata/zqmaindata.h"

using zq::db::Query;
using zq::db::TransactionScope;

namespace zq::journal {

namespace {

using PartnerPlace = zq::autopost::PostingFunctionHost::PartnerPlace;

} // namespace

QString TKanneFunctionHost::GetDefTegevusalaKood() {
    return m_kanne.dmZQMainData().GetDefTegevusalaKood();
}

QString TKanneFunctionHost::GetDefEmtakKood() {
    return m_kanne.dmZQMainData().GetDefEmtakKood();
}

std::optional<int> TKanneFunctionHost::GetKasutajaKassaId() {
    TransactionScope scope(m_kanne.trKanne());
    Query q(m_kanne.trKanne(),
            QStringLiteral("SELECT FIRST 1 KASSA_ID FROM OMA_KASSAD WHERE KAS_KOOD = :KAS_KOOD"));
    q.setParam(QStringLiteral("KAS_KOOD"), m_kanne.dmZQMainData().GetKasKood().trimmed());
    q.open();
    std::optional<int> kassa;
    if (q.next())
        kassa = q.value(0).toInt();
    q.close();
    scope.commit();
    return kassa;
}

// A warehouse of the location comes before one of the whole partner: the
// rows without a location sort last.
int TKanneFunctionHost::GetRealisLaduId(int partId, int partKohtId) {
    TransactionScope scope(m_kanne.trKanne());
    const QString sql =
        partKohtId > 0
            ? QStringLiteral("SELECT FIRST 1 LADU_ID FROM OMA_LADU WHERE REALIS_PART_ID = :PART_ID "
                             "AND (REALIS_PART_KOHT_ID IS NULL OR REALIS_PART_KOHT_ID = :PART_KOHT_ID) "
                             "ORDER BY REALIS_PART_KOHT_ID DESC NULLS LAST, LADU_ID")
            : QStringLiteral("SELECT FIRST 1 LADU_ID FROM OMA_LADU WHERE REALIS_PART_ID = :PART_ID "
                             "AND REALIS_PART_KOHT_ID IS NULL ORDER BY LADU_ID");
    Query q(m_kanne.trKanne(), sql);
    q.setParam(QStringLiteral("PART_ID"), partId);
    if (partKohtId > 0)
        q.setParam(QStringLiteral("PART_KOHT_ID"), partKohtId);
    q.open();
    const int id = q.next() ? q.value(0).toInt() : 0;
    q.close();
    scope.commit();
    return id;
}

std::optional<zq::autopost::PostingFunctionHost::RealisOwner>
TKanneFunctionHost::GetOmaLaduRealis(int omaLaduId) {
    TransactionScope scope(m_kanne.trKanne());
    Query q(m_kanne.trKanne(), QStringLiteral("SELECT REALIS_PART_ID, REALIS_PART_KOHT_ID FROM OMA_LADU "
                                              "WHERE LADU_ID = :LADU_ID"));
    q.setParam(QStringLiteral("LADU_ID"), omaLaduId);
    q.open();
    std::optional<RealisOwner> owner;
    if (q.next())
        owner = RealisOwner{q.value(0).toInt(), q.value(1).toInt()};
    q.close();
    scope.commit();
    return owner;
}

// The agent partner (kind 2) whose system user name is the login name.
int TKanneFunctionHost::GetKasutajaAgentId() {
    const QString user = m_kanne.dmZQMainData().Kasutaja().UserName.trimmed();
    if (user.isEmpty())
        return 0;
    TransactionScope scope(m_kanne.trKanne());
    const QVariant id = zq::db::selectValue(
        m_kanne.trKanne(),
        QStringLiteral(
            "SELECT FIRST 1 PART_ID FROM PARTN_AGENDID WHERE UPPER(SYSNIMI) = :SYSNIMI ORDER BY PART_ID"),
        {{QStringLiteral("SYSNIMI"), user.toUpper()}});
    scope.commit();
    return id.toInt();
}

std::optional<PartnerPlace> TKanneFunctionHost::GetPartnerPlace(int partId) {
    const PartnerData* p = m_kanne.Caches().GetPartnerData(partId);
    if (!p)
        return std::nullopt;
    return PartnerPlace{p->AGENT_ID, p->GEO_PIIRKOND_KOOD, p->LOG_RING_KOOD};
}

std::optional<PartnerPlace> TKanneFunctionHost::GetPartKohtPlace(int partKohtId) {
    const PartKohtData* k = m_kanne.Caches().GetPartKohtData(partKohtId, 0);
    if (!k)
        return std::nullopt;
    return PartnerPlace{k->AGENT_ID, k->GEO_PIIRKOND_KOOD, k->LOG_RING_KOOD};
}

// From the warehouse main data's list of payment terms when the engine has
// it (read once when it was not), else from the company database.
std::optional<zq::autopost::PostingFunctionHost::PaymentTerm>
TKanneFunctionHost::GetPaymentTerm(int makseTId) {
    if (zq::ledger::TdmLaduMainData* ladu = m_kanne.Lookups().LaduMainData()) {
        if (!ladu->hasMakTInfo())
            ladu->ReloadMakTInfo();
        const auto* info = ladu->FindMakTInfo(makseTId);
        if (!info)
            return std::nullopt;
        return PaymentTerm{info->ETTEMAKSU_PROTSENT.toDouble(), info->MAKSE_VIIS, info->PANK_ID, info->AEG};
    }
    TransactionScope scope(m_kanne.trKanne());
    Query q(m_kanne.trKanne(),
            QStringLiteral("SELECT ETTEMAKSU_PROTSENT, MAKSE_VIIS, PANK_ID, AEG FROM MAKSE_T "
                           "WHERE MAKSE_T_ID = :MAKSE_T_ID"));
    q.setParam(QStringLiteral("MAKSE_T_ID"), makseTId);
    q.open();
    std::optional<PaymentTerm> term;
    if (q.next())
        term = PaymentTerm{zq::Decimal::fromVariant(q.value(0)).value_or(zq::Decimal()).toDouble(),
                           q.value(1).toInt(), q.value(2).toInt(), q.value(3).toInt()};
    q.close();
    scope.commit();
    return term;
}

} // namespace zq::journal
