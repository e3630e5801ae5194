// "$ALLK_PVV" and "$ARVE_PVV": a bank-statement row's payer, known only by
// the name and the reference number the bank delivered, turned into the
// sub-account and the reference the payment settles. The engine answers
// the look-ups, the questions and the pickers; here only the order of the
// steps and the typing of the result.

#include "ledger/autopost/postingfunctions_impl.h"

using zq::util::VarData;

namespace zq::autopost {

std::optional<PostingFunctionHost::PvvViide> PostingFunctionHost::FindPvvViide(const QString&) {
    return std::nullopt;
}

int PostingFunctionHost::MatchPvvAllkonto(const QString&, const QString&) {
    return 0;
}

QString PostingFunctionHost::PickPvvArve(const PvvArveRequest&) {
    return QString();
}

namespace functions_detail {
namespace {

// The steps both functions share: the known reference number ends the call
// with its reference; otherwise the learnt or chosen sub-account (0: none).
struct PvvStart {
    QString viitenumber;
    std::optional<PostingFunctionHost::PvvViide> known;
    int allkontoNr = 0;
};

std::optional<PvvStart> pvvStart(Call& c) {
    c.result.SetNull();
    const QString maksja = c.trimmed(1);
    if (maksja.isEmpty())
        return std::nullopt;
    PvvStart start;
    start.viitenumber = c.trimmed(2);
    if (!start.viitenumber.isEmpty()) {
        start.known = c.host.FindPvvViide(start.viitenumber);
        if (start.known)
            return start;
    }
    start.allkontoNr = c.host.MatchPvvAllkonto(maksja, c.trimmed(3));
    return start;
}

void allkPvv(Call& c) {
    const std::optional<PvvStart> start = pvvStart(c);
    if (!start)
        return;
    const int nr = start->known ? start->known->allkontoNr : start->allkontoNr;
    if (nr > 0)
        c.result.SetAsInt(nr);
}

void arvePvv(Call& c) {
    const std::optional<PvvStart> start = pvvStart(c);
    if (!start)
        return;
    if (start->known) {
        c.result.SetAsInt(start->known->arveId);
        return;
    }
    if (start->allkontoNr <= 0)
        return;
    PostingFunctionHost::PvvArveRequest request;
    request.allkontoNr = start->allkontoNr;
    request.viitenumber = start->viitenumber;
    request.kontoNr = c.trimmed(3);
    const qint64 kind = c.integer(4);
    request.listKind = kind == 2 || kind == 3 ? int(kind) : 1;
    request.selgitus = c.trimmed(5);
    const QString arveId = c.host.PickPvvArve(request);
    if (!arveId.isEmpty())
        c.result.SetAsString(arveId);
}

} // namespace

void addPvvFunctions(FunctionTable& table) {
    table.insert(QStringLiteral("$ALLK_PVV"), allkPvv);
    table.insert(QStringLiteral("$ARVE_PVV"), arvePvv);
}

} // namespace functions_detail
} // namespace zq::autopost
