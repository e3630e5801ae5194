// The posting-language functions that give a document its defaults: the
// company's activity codes, the user's cash desk, consignment warehouses,
// sales agents, the delivery route and the properties of a payment term.

#include "core/util/text_parse.h"
#include "ledger/autopost/postingfunctions_impl.h"

namespace zq::autopost {

// Registers the posting-language functions for defaults and implements their handlers. A handler
// reads its numbered arguments from the Call, asks the host for the data and writes c.result. The
// host methods defined here give neutral answers: empty text, 0 or no value. The handlers turn
// those into a fallback source, NULL, an empty text or a fixed number, depending on the function.
// Ids that are not above 0 count as missing, and most lookups by id skip the host for them.
QString PostingFunctionHost::GetDefTegevusalaKood() {
    return QString();
}

QString PostingFunctionHost::GetDefEmtakKood() {
    return QString();
}

// No value, rather than 0, is what sends defKassa on to the workstation preference; a returned 0
// would be given out as the cash desk.
std::optional<int> PostingFunctionHost::GetKasutajaKassaId() {
    return std::nullopt;
}

int PostingFunctionHost::GetRealisLaduId(int, int) {
    return 0;
}

std::optional<PostingFunctionHost::RealisOwner> PostingFunctionHost::GetOmaLaduRealis(int) {
    return std::nullopt;
}

int PostingFunctionHost::GetKasutajaAgentId() {
    return 0;
}

std::optional<PostingFunctionHost::PartnerPlace> PostingFunctionHost::GetPartnerPlace(int) {
    return std::nullopt;
}

std::optional<PostingFunctionHost::PartnerPlace> PostingFunctionHost::GetPartKohtPlace(int) {
    return std::nullopt;
}

std::optional<PostingFunctionHost::PaymentTerm> PostingFunctionHost::GetPaymentTerm(int) {
    return std::nullopt;
}

} // namespace zq::autopost

namespace zq::autopost::functions_detail {

namespace {

// The cash desk assigned to the user, else the workstation's default cash
// desk; a preference that is no number is refused as the field would.
void defKassa(Call& c) {
    if (const std::optional<int> kassa = c.host.GetKasutajaKassaId()) {
        c.result.SetAsInt(*kassa);
        return;
    }
    c.result.SetAsInt(
        zq::util::TextToInt(c.host.WorkstationPreference(QStringLiteral("edDefKassa")).trimmed()));
}

// Without argument 1 the result is NULL and the host is not asked. Argument 2 may be left out and
// then reads as 0. A host answer of 0 also ends as NULL.
void realisLadu(Call& c) {
    if (!c.present(1)) {
        c.result.SetNull();
        return;
    }
    setIdOrNull(c, c.host.GetRealisLaduId(int(c.integer(1)), int(c.integer(2))));
}

// The flag picks which id of the same owner record is given. An unknown owner and an owner whose
// chosen id is 0 both end as NULL.
void realisOwner(Call& c, bool location) {
    const qint64 laduId = c.integer(1);
    std::optional<PostingFunctionHost::RealisOwner> owner;
    if (laduId > 0)
        owner = c.host.GetOmaLaduRealis(int(laduId));
    setIdOrNull(c, owner ? (location ? owner->partKohtId : owner->partId) : 0);
}

// The 0 for a missing partner or agent has two uses: agentTkPartDef takes it as the sign to try
// the next source, and setIdOrNull turns it into NULL.
int partnerAgent(Call& c, qint64 partId) {
    if (partId <= 0)
        return 0;
    const auto place = c.host.GetPartnerPlace(int(partId));
    return place ? place->agentId : 0;
}

int locationAgent(Call& c, qint64 partKohtId) {
    if (partKohtId <= 0)
        return 0;
    const auto place = c.host.GetPartKohtPlace(int(partKohtId));
    return place ? place->agentId : 0;
}

// The location's agent, else the partner's, else the user's own.
void agentTkPartDef(Call& c) {
    // The arguments are tried in reverse order, location (2) before partner (1). With a location
    // whose agent is 0 and a partner whose agent is 12, the result is 12 and the user's agent is
    // not asked for.
    int agent = locationAgent(c, c.integer(2));
    if (agent <= 0)
        agent = partnerAgent(c, c.integer(1));
    if (agent <= 0)
        agent = c.host.GetKasutajaAgentId();
    setIdOrNull(c, agent);
}

// The location's delivery route; a location without a route and without an
// area (or no location) takes the partner's.
void defLogistikaRing(Call& c) {
    const qint64 partKohtId = c.integer(2);
    if (partKohtId > 0)
        if (const auto koht = c.host.GetPartKohtPlace(int(partKohtId)))
            if (!koht->logRingKood.isEmpty() || !koht->geoPiirkondKood.isEmpty()) {
                // The route can be empty here: a location with an area but no route gives the
                // empty text, and the partner's route is not used.
                c.result.SetAsString(koht->logRingKood);
                return;
            }
    const qint64 partId = c.integer(1);
    std::optional<PostingFunctionHost::PartnerPlace> partner;
    if (partId > 0)
        partner = c.host.GetPartnerPlace(int(partId));
    // No partner gives an empty text, not NULL as the id functions do.
    c.result.SetAsString(partner ? partner->logRingKood : QString());
}

// An id of 0 or less and a term the host does not find look the same to the callers, each of which
// chooses its own substitute value.
std::optional<PostingFunctionHost::PaymentTerm> paymentTerm(Call& c) {
    const qint64 id = c.integer(1);
    if (id <= 0)
        return std::nullopt;
    return c.host.GetPaymentTerm(int(id));
}

void makseTEttemProts(Call& c) {
    // A zero or absent id gives the integer 0, while an unknown term gives the real 0.0, so the
    // two cases differ in the type of the result.
    if (c.integer(1) == 0) {
        c.result.SetAsInt(0);
        return;
    }
    const auto term = paymentTerm(c);
    c.result.SetAsDouble(term ? term->ettemaksuProtsent : 0.0);
}

} // namespace

void addDefaultFunctions(FunctionTable& table) {
    // QHash::insert replaces an entry with the same key, so a name registered twice keeps the
    // later handler.
    table.insert(QStringLiteral("$DEF_TEGEVUSALA"),
                 [](Call& c) { c.result.SetAsString(c.host.GetDefTegevusalaKood()); });
    table.insert(QStringLiteral("$DEF_EMTAK"),
                 [](Call& c) { c.result.SetAsString(c.host.GetDefEmtakKood()); });
    table.insert(QStringLiteral("$DEF_KASSA"), defKassa);
    table.insert(QStringLiteral("$REALIS_LADU"), realisLadu);
    table.insert(QStringLiteral("$REALIS_PART_ID"), [](Call& c) { realisOwner(c, false); });
    table.insert(QStringLiteral("$REALIS_PART_KOHT_ID"), [](Call& c) { realisOwner(c, true); });
    table.insert(QStringLiteral("$AGENT_DEF"), [](Call& c) { setIdOrNull(c, c.host.GetKasutajaAgentId()); });
    table.insert(QStringLiteral("$AGENT_PART"),
                 [](Call& c) { setIdOrNull(c, partnerAgent(c, c.integer(1))); });
    // The location is argument 1 here, but argument 2 in $AGENT_TK_PART_DEF and
    // $DEF_LOGISTIKA_RING.
    table.insert(QStringLiteral("$AGENT_TEGEVUSKOHT"),
                 [](Call& c) { setIdOrNull(c, locationAgent(c, c.integer(1))); });
    table.insert(QStringLiteral("$AGENT_TK_PART_DEF"), agentTkPartDef);
    table.insert(QStringLiteral("$DEF_LOGISTIKA_RING"), defLogistikaRing);
    table.insert(QStringLiteral("$MAKSE_T_ETTEM_PROTS"), makseTEttemProts);
    table.insert(QStringLiteral("$MAKSE_VIIS"), [](Call& c) {
        const auto term = paymentTerm(c);
        // A missing term gives -1, which keeps it apart from a term whose makseViis is 0.
        c.result.SetAsInt(term ? term->makseViis : -1);
    });
    table.insert(QStringLiteral("$MAKSE_T_PANK_ID"), [](Call& c) {
        const auto term = paymentTerm(c);
        setIdOrNull(c, term ? term->pankId : 0);
    });
    table.insert(QStringLiteral("$MAKSE_T_PAEVI"), [](Call& c) {
        const auto term = paymentTerm(c);
        // Here a missing term cannot be told from one whose paevi is 0.
        c.result.SetAsInt(term ? term->paevi : 0);
    });
}

} // namespace zq::autopost::functions_detail
