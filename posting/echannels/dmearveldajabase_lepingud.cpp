/*
 * Chooses the operator channel of a company and keeps its contract rows in the central database.
 * FindReceiverChannel answers for receiving and GetCompanyChannel for sending; both read the
 * contract states of kinds 4, 5 and 6 through GetContractState and rank them in a States value.
 * CreateContract and TerminateContract ask the active channel first and change the row once it has
 * agreed, and those rows steer the next choice. LoadProviderCodes has to run before the provider
 * codes are compared, as an account with an empty code is left out.
 */
#include "posting/echannels/dmearveldajabase.h"

#include "core/db/query.h"
#include "core/db/transaction_scope.h"
#include "core/util/error.h"

#include <array>

// The registry's choice of a company's channel and its contracts with the
// operator accounts.
namespace zq::echannels {

using State = TEArveContractState;

namespace {

// A contract state per kind 4, 5, 6 (None for an operator not asked).
struct States {
    std::array<State, 3> s{State::None, State::None, State::None};
    // The kind has to be 4, 5 or 6: it becomes index 0 to 2 without a check.
    State& of(int kind) { return s[size_t(kind - 4)]; }
    // The first kind of 4, 5, 6 in that state, 0 when none.
    int first(State wanted) const {
        // The lowest kind wins a tie, so the state service goes before the REST accounts. With
        // {OlderReceiving, NewReceiving, NewReceiving} a search for NewReceiving stops at i = 1
        // and gives 5.
        for (int i = 0; i < 3; ++i)
            if (s[size_t(i)] == wanted)
                return 4 + i;
        return 0;
    }
};

// Seven days, compared with whole hours by a strict less-than: 167 h 59 min counts as 167 and is
// still new, 168 h 0 min is old.
constexpr qint64 kNewContractHours = 168;

} // namespace

// Both codes are cleared first, so they are empty when no row is found. FindReceiverChannel and
// SendInvoice go by the codes and not by the answer.
bool TdmEArveldajaBase::GetReceiverProviders(const QString& registryCode, QString& realProvider,
                                             QString& destinationProvider) {
    realProvider.clear();
    destinationProvider.clear();
    zq::db::Transaction& tr = trFinMain();
    zq::db::TransactionScope scope(tr);
    zq::db::Query q(tr, QStringLiteral("SELECT DESTINATION_PROVIDER_CODE, REAL_PROVIDER_CODE FROM "
                                       "E_ARVE_VASTUVOTJAD WHERE REGISTRY_CODE = :REGISTRY_CODE"));
    q.setParam(QStringLiteral("REGISTRY_CODE"), registryCode.trimmed());
    q.open();
    const bool found = q.next();
    if (found) {
        destinationProvider = q.value(0).toString().trimmed();
        realProvider = q.value(1).toString().trimmed();
    }
    q.close();
    scope.rollback();
    return found;
}

// Gives two answers: the return value tells that a running client row with receiving enabled
// exists, receivesHere that this row names billberry as the receiving operator. A row naming
// another operator gives true with receivesHere false.
bool TdmEArveldajaBase::IsBillberryReceiver(const QString& registryCode, bool& receivesHere, int kind,
                                            const QString& providerCode) {
    receivesHere = false;
    // Kinds 5 and 6 both become operator type 5; the provider code in the query tells the two
    // accounts apart.
    const int operatorType = GetOperatorTypeId(kind < 0 ? ActiveKind : kind);
    const QString provider = providerOf(providerCode);
    zq::db::Transaction& tr = trFinMain();
    zq::db::TransactionScope scope(tr);
    // Only a client whose contract still runs receives here; one whose
    // contract ended is no receiver of this operator any more.
    zq::db::Query q(tr, QStringLiteral("SELECT RECEIVING_OPERATOR FROM E_ARVE_ALAMKLIENDID "
                                       "WHERE OPERATOR_TYPE_ID = :OPERATOR_TYPE_ID AND REGISTRY_CODE = "
                                       ":REGISTRY_CODE AND OUR_PROVIDER_CODE = :OUR_PROVIDER_CODE "
                                       "AND RECEIVING_ENABLED > 0 AND CONTRACT_TERMINATED IS NULL"));
    q.setParam(QStringLiteral("OPERATOR_TYPE_ID"), operatorType);
    q.setParam(QStringLiteral("REGISTRY_CODE"), registryCode);
    q.setParam(QStringLiteral("OUR_PROVIDER_CODE"), provider);
    q.open();
    const bool found = q.next();
    if (found)
        receivesHere = q.value(0).toString() == QLatin1String("billberry");
    q.close();
    scope.rollback();
    return found;
}

// The out values are filled as far as the row goes: sendingOnly with a found row, createdAt for a
// running contract, terminatedAt for an ended one. The others keep what the caller put in them.
TEArveContractState TdmEArveldajaBase::GetContractState(const QString& registryCode, bool& sendingOnly,
                                                        QDateTime& createdAt, QDateTime& terminatedAt,
                                                        int kind, const QString& providerCode) {
    const int operatorType = GetOperatorTypeId(kind < 0 ? ActiveKind : kind);
    const QString provider = providerOf(providerCode);
    zq::db::Transaction& tr = trFinMain();
    zq::db::TransactionScope scope(tr);
    zq::db::Query q(tr, QStringLiteral("SELECT ONLY_SEND_EINVOICE, CONTRACT_CREATED, CONTRACT_TERMINATED "
                                       "FROM E_ARVE_LEPINGUD WHERE REGISTRY_CODE = :REGISTRY_CODE AND "
                                       "OPERATOR_TYPE_ID = :OPERATOR_TYPE_ID AND OUR_PROVIDER_CODE = "
                                       ":OUR_PROVIDER_CODE"));
    q.setParam(QStringLiteral("REGISTRY_CODE"), registryCode);
    q.setParam(QStringLiteral("OPERATOR_TYPE_ID"), operatorType);
    q.setParam(QStringLiteral("OUR_PROVIDER_CODE"), provider);
    q.open();
    State state = State::None;
    if (q.next()) {
        sendingOnly = !q.isNull(0) && q.value(0).toInt() == 1;
        // An end time outranks the rest: an ended sending contract gives Terminated, not
        // SendingOnly.
        if (!q.isNull(2)) {
            terminatedAt = q.value(2).toDateTime();
            state = State::Terminated;
        } else {
            createdAt = q.isNull(1) ? QDateTime() : q.value(1).toDateTime();
            // A missing creation time counts as 0 hours and so as new. The absolute value makes a
            // time 2 hours ahead of this computer's clock count as 2 hours old.
            const qint64 hours =
                createdAt.isValid() ? std::abs(createdAt.secsTo(QDateTime::currentDateTime())) / 3600 : 0;
            state = sendingOnly                 ? State::SendingOnly
                    : hours < kNewContractHours ? State::NewReceiving
                                                : State::OlderReceiving;
        }
    }
    q.close();
    scope.commit();
    return state;
}

// The first hit ends the search: the receiver table, the REST operator's clients, then the
// contract states. An answer from the contract states leaves ourClient false.
int TdmEArveldajaBase::FindReceiverChannel(const QString& registryCode, bool& ourClient, bool acceptOld) {
    ourClient = false;
    LoadProviderCodes();
    const QString code = NormRegCode(registryCode);
    // Without this test the empty code of a receiver missing from the table would equal an empty
    // state code and pass for our client.
    if (!StateProviderCode.isEmpty()) {
        QString real, destination;
        GetReceiverProviders(code, real, destination);
        if (real == StateProviderCode) {
            ourClient = true;
            return 4;
        }
    }
    bool here = false;
    // A client of the REST operator is active there when the operator names
    // itself as the client's receiving operator.
    if (!BillberryProviderCode.isEmpty() && IsBillberryReceiver(code, here, 5, BillberryProviderCode)) {
        ourClient = here;
        return 5;
    }
    // Kind 5 serves the second account too, since 6 would give the same operator type;
    // BillberryProviderCode2 picks its rows and the answer is 6.
    if (!BillberryProviderCode2.isEmpty() && IsBillberryReceiver(code, here, 5, BillberryProviderCode2)) {
        ourClient = here;
        return 6;
    }
    States st;
    for (int kind = 4; kind <= 6; ++kind) {
        const QString& provider =
            kind == 4 ? StateProviderCode : (kind == 5 ? BillberryProviderCode : BillberryProviderCode2);
        // An empty code has to be skipped: GetContractState would take it as the active channel's
        // and report that account's contract under this kind.
        if (provider.isEmpty())
            continue;
        bool sendingOnly = false;
        QDateTime created, terminated;
        st.of(kind) = GetContractState(code, sendingOnly, created, terminated, kind, provider);
    }
    if (const int kind = st.first(State::NewReceiving))
        return kind;
    if (!acceptOld)
        return 0;
    if (const int kind = st.first(State::OlderReceiving))
        return kind;
    // Sending contracts on both sides show no preference, so the default channel decides. With
    // kind 6 alone in SendingOnly the next line gives 6.
    if (st.of(4) == State::SendingOnly && (st.of(5) == State::SendingOnly || st.of(6) == State::SendingOnly))
        return GetDefaultChannel();
    return st.first(State::SendingOnly);
}

int TdmEArveldajaBase::GetCompanyChannel(const QString& registryCode, bool select, bool acceptAnother) {
    LoadProviderCodes();
    const QString code = NormRegCode(registryCode);
    int result = 0;
    // Contracts are read just when the state service and a REST account are both configured;
    // otherwise there is nothing to choose between and the default channel is taken.
    if (!StateProviderCode.isEmpty() &&
        (!BillberryProviderCode.isEmpty() || !BillberryProviderCode2.isEmpty())) {
        bool ourClient = false;
        // A 4 that rests on a contract alone comes with ourClient false and does not settle the
        // sending channel; the state mailbox does.
        if (FindReceiverChannel(code, ourClient, false) == 4 && ourClient) {
            result = 4;
        } else {
            States st;
            bool sendingOnly = false;
            QDateTime created, terminated;
            st.of(4) = GetContractState(code, sendingOnly, created, terminated, 4, StateProviderCode);
            if (st.of(4) == State::SendingOnly)
                result = 4;
            // A sending-only contract found earlier ends the asking, so the later states in st may
            // be unread by then.
            if (!result && !BillberryProviderCode.isEmpty()) {
                st.of(5) = GetContractState(code, sendingOnly, created, terminated, 5, BillberryProviderCode);
                if (st.of(5) == State::SendingOnly)
                    result = 5;
            }
            if (!result && !BillberryProviderCode2.isEmpty()) {
                st.of(6) =
                    GetContractState(code, sendingOnly, created, terminated, 6, BillberryProviderCode2);
                if (st.of(6) == State::SendingOnly)
                    result = 6;
            }
            // With result still 0 each configured account has been asked, so st is complete here.
            // Kind 4 OlderReceiving with kind 5 NewReceiving gives 5, although 4 comes first in
            // order.
            if (!result)
                result = st.first(State::NewReceiving);
            if (!result)
                result = st.first(State::OlderReceiving);
        }
    }
    if (!result)
        result = GetDefaultChannel();
    if (result > 0 && select) {
        SelectChannel(result);
        // A failed selection leaves the former channel active, so the active kind is compared with
        // the wanted one and not just tested for presence.
        if (!Channel || (ActiveKind != result && !acceptAnother))
            result = 0;
    }
    return result;
}

// The contract row of the company with the active operator account, as the
// operator has just accepted it.
void TdmEArveldajaBase::keepContract(const QString& registryCode, bool receiving, bool active) {
    zq::db::Transaction& tr = trFinMain();
    zq::db::TransactionScope scope(tr);
    // MATCHING keeps one row per company, operator type and provider code. A renewed contract
    // overwrites it: the NULL clears an earlier end and the new creation time restarts the 168
    // hours.
    zq::db::Query q(tr,
                    QStringLiteral("UPDATE OR INSERT INTO E_ARVE_LEPINGUD (REGISTRY_CODE, OPERATOR_TYPE_ID, "
                                   "OUR_PROVIDER_CODE, ONLY_SEND_EINVOICE, CONTRACT_CREATED, "
                                   "CONTRACT_TERMINATED, STAATUS) VALUES (:REGISTRY_CODE, "
                                   ":OPERATOR_TYPE_ID, :OUR_PROVIDER_CODE, :ONLY_SEND_EINVOICE, "
                                   ":CONTRACT_CREATED, NULL, :STAATUS) MATCHING (REGISTRY_CODE, "
                                   "OPERATOR_TYPE_ID, OUR_PROVIDER_CODE)"));
    q.setParam(QStringLiteral("REGISTRY_CODE"), registryCode);
    q.setParam(QStringLiteral("OPERATOR_TYPE_ID"), GetOperatorTypeId(ActiveKind));
    q.setParam(QStringLiteral("OUR_PROVIDER_CODE"), GetOurProviderCode());
    q.setParam(QStringLiteral("ONLY_SEND_EINVOICE"), receiving ? 0 : 1);
    q.setParam(QStringLiteral("CONTRACT_CREATED"), QDateTime::currentDateTime());
    // 0 marks a receiving contract that the operator has not made active yet; a sending-only one
    // gets 1 whatever active says.
    q.setParam(QStringLiteral("STAATUS"), !receiving || active ? 1 : 0);
    q.execute();
    scope.commit();
}

bool TdmEArveldajaBase::CreateContract(const QString& registryCode, bool sending, bool receiving,
                                       bool& active) {
    active = false;
    if (!Channel)
        throw zq::util::EZQError(QStringLiteral("Unexpected GetOurProviderCode call"));
    if (!Channel->CreateContract(registryCode, sending, receiving, active))
        return false;
    // Stored after the operator's consent, so a refusal leaves the former row as it was. The row
    // takes its sending-only mark from receiving; sending goes to the operator alone.
    keepContract(registryCode, receiving, active);
    return true;
}

bool TdmEArveldajaBase::TerminateContract(const QString& registryCode) {
    if (!Channel)
        throw zq::util::EZQError(QStringLiteral("Unexpected GetOurProviderCode call"));
    if (!Channel->TerminateContract(registryCode))
        return false;
    zq::db::Transaction& tr = trFinMain();
    zq::db::TransactionScope scope(tr);
    // The row is kept with its end time, which GetContractState then reports as Terminated. When
    // no row matches, nothing changes and the answer is still true.
    zq::db::Query q(tr, QStringLiteral("UPDATE E_ARVE_LEPINGUD SET CONTRACT_TERMINATED = :NOW WHERE "
                                       "REGISTRY_CODE = :REGISTRY_CODE AND OPERATOR_TYPE_ID = "
                                       ":OPERATOR_TYPE_ID AND OUR_PROVIDER_CODE = :OUR_PROVIDER_CODE"));
    q.setParam(QStringLiteral("NOW"), QDateTime::currentDateTime());
    q.setParam(QStringLiteral("REGISTRY_CODE"), registryCode);
    q.setParam(QStringLiteral("OPERATOR_TYPE_ID"), GetOperatorTypeId(ActiveKind));
    q.setParam(QStringLiteral("OUR_PROVIDER_CODE"), GetOurProviderCode());
    q.execute();
    scope.commit();
    return true;
}

} // namespace zq::echannels
