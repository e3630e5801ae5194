/*
 * Turns a row of the sums query into token values and hands them out rounded or as text. An
 * opening block stores its debit and credit sums, and the closing block of the same period
 * subtracts them to get the turnovers. FetchPAS therefore goes before FetchPLS, FetchVPAS before
 * FetchVPLS, and CalcChanges after them. Tokens are read by negative index, which leaves the
 * positive ones free for the Sum columns of the master container.
 */
#include "finance/statements/calccontainer.h"

#include "core/db/decimal.h"
#include "core/db/displayformat.h"
#include "core/db/query.h"
#include "core/util/error.h"
#include "core/util/rounding.h"
#include "core/util/translation.h"
#include "finance/statements/aru_codes.h"

using zq::util::_;
using zq::util::EZQError;

namespace zq::statements {

namespace {

const char* const kDisplayNames[18] = {
    "AlgsaldoBPK",   "MuutBPK",   "LõppsaldoBPK",   "AlgsaldoTPK",   "MuutTPK",   "LõppsaldoTPK",
    "VPAlgSaldoBPK", "VPMuutBPK", "VPLõppSaldoBPK", "VPAlgSaldoTPK", "VPMuutTPK", "VPLõppSaldoTPK",
    "AlgsaldoVal",   "MuutVal",   "LõppsaldoVal",   "VPAlgSaldoVal", "VPMuutVal", "VPLõppSaldoVal",
};

double readAmount(zq::db::Query& query, const QString& column) {
    // The query writes only the amount kinds a line needs while fetchBlock asks for each of them,
    // so a missing column is an ordinary case.
    const int i = query.fieldIndex(column);
    if (i < 0 || query.isNull(i))
        return 0.0;
    const QVariant v = query.value(i);
    if (const auto d = zq::Decimal::fromVariant(v))
        return d->toDouble();
    return v.toDouble();
}

bool hasColumn(zq::db::Query& query, const QString& column) {
    return query.fieldIndex(column) >= 0;
}

// The three amount kinds of a block: the column name of a side and the
// token numbers of (debit, credit, balance) in the opening blocks.
struct KindColumns {
    const char* prefix; // between D_SUM/K_SUM and the block: "_BPK", "_TPK" or ""
    const char* suffix; // after the block: "" or "_VAL"
};
// The order BPK, TPK, Val must match the order of the token rows in the Fetch methods, which are
// paired with it by position. The names must match the aliases of BuildSumsSql.
constexpr KindColumns kKinds[3] = {{"_BPK", ""}, {"_TPK", ""}, {"", "_VAL"}};

QString columnName(char side, int kind, const QString& block) {
    return QLatin1Char(side) + QStringLiteral("_SUM") + QLatin1String(kKinds[kind].prefix) + block +
           QLatin1String(kKinds[kind].suffix);
}

} // namespace

QString calcTokenName(int k) {
    if (k < 1 || k > kCalcTokenCount)
        return {};
    // Token k is found by its offset from kFirstLedgerToken, so CalcToken and the texts behind
    // AruTokenText have to keep the same order.
    return AruTokenText(kFirstLedgerToken + k - 1);
}

QString calcTokenDisplayName(int k) {
    if (k >= 1 && k <= 18)
        return QString::fromUtf8(kDisplayNames[k - 1]);
    return calcTokenName(k);
}

int CalcSumIndex(const QString& name) {
    for (int k = 1; k <= kCalcTokenCount; ++k)
        if (name == calcTokenName(k))
            return -k;
    // The whole text must match, so "Sum01" and "Sum16" end in the error below.
    for (int c = 1; c <= 15; ++c)
        if (name == QStringLiteral("Sum") + QString::number(c))
            return c;
    throw EZQError(_("Tundmatu summa: ") + name);
}

// --- TCalcContainer -------------------------------------------------------

void TCalcContainer::fetchBlock(zq::db::Query& query, const QString& block, const BlockTokens& tokens) {
    for (int kind = 0; kind < 3; ++kind) {
        // Both sides are rounded before any subtraction, so balance and turnovers agree with the
        // debit and credit figures. An opening of 100 and 30 gives a balance of 70; a close of 250
        // and 90 gives 160 with turnovers of 150 and 60, and 70 + 150 - 60 is 160 again.
        const double d = rounded(readAmount(query, columnName('D', kind, block)));
        const double k = rounded(readAmount(query, columnName('K', kind, block)));
        const KindTokens& t = tokens[static_cast<size_t>(kind)];
        setToken(t.balance, d - k);
        // Token numbers start at 1, which makes 0 free to mark an opening block.
        if (t.openingDebit == 0) {
            setToken(t.debit, d);
            setToken(t.credit, k);
        } else {
            // A closing block: the turnover is the closing sum less the opening one.
            setToken(t.debit, d - token(t.openingDebit));
            setToken(t.credit, k - token(t.openingCredit));
        }
    }
}

void TCalcContainer::FetchPAS(zq::db::Query& query) {
    fetchBlock(query, QStringLiteral("_PAS"),
               {{{ctDEnneBPK, ctKEnneBPK, ctAlgsaldoBPK, 0, 0},
                 {ctDEnneTPK, ctKEnneTPK, ctAlgsaldoTPK, 0, 0},
                 {ctDEnneVal, ctKEnneVal, ctAlgsaldoVal, 0, 0}}});
}

void TCalcContainer::FetchPLS(zq::db::Query& query) {
    fetchBlock(query, QStringLiteral("_PLS"),
               {{{ctDPerBPK, ctKPerBPK, ctLoppsaldoBPK, ctDEnneBPK, ctKEnneBPK},
                 {ctDPerTPK, ctKPerTPK, ctLoppsaldoTPK, ctDEnneTPK, ctKEnneTPK},
                 {ctDPerVal, ctKPerVal, ctLoppsaldoVal, ctDEnneVal, ctKEnneVal}}});
}

void TCalcContainer::FetchVPAS(zq::db::Query& query) {
    fetchBlock(query, QStringLiteral("_VPAS"),
               {{{ctDEnneVPBPK, ctKEnneVPBPK, ctVPAlgSaldoBPK, 0, 0},
                 {ctDEnneVPTPK, ctKEnneVPTPK, ctVPAlgSaldoTPK, 0, 0},
                 {ctDEnneVPVal, ctKEnneVPVal, ctVPAlgSaldoVal, 0, 0}}});
}

void TCalcContainer::FetchVPLS(zq::db::Query& query) {
    // Debit columns are enough to detect the block, because BuildSumsSql writes debit and credit
    // together for each kind it selects.
    bool anyVpls = false;
    for (int kind = 0; kind < 3 && !anyVpls; ++kind)
        anyVpls = hasColumn(query, columnName('D', kind, QStringLiteral("_VPLS")));
    // Without the block the comparison close equals the period opening.
    fetchBlock(query, anyVpls ? QStringLiteral("_VPLS") : QStringLiteral("_PAS"),
               {{{ctDVPerBPK, ctKVPerBPK, ctVPLoppSaldoBPK, ctDEnneVPBPK, ctKEnneVPBPK},
                 {ctDVPerTPK, ctKVPerTPK, ctVPLoppSaldoTPK, ctDEnneVPTPK, ctKEnneVPTPK},
                 {ctDVPerVal, ctKVPerVal, ctVPLoppSaldoVal, ctDEnneVPVal, ctKEnneVPVal}}});
}

void TCalcContainer::ReadGroupField(zq::db::Query& query) {
    const auto text = [&](const QString& column, QString& out) {
        // A missing column leaves the key as it was, whereas a null clears it. In the integer
        // version below, a null key becomes 0.
        const int i = query.fieldIndex(column);
        if (i >= 0)
            out = query.isNull(i) ? QString() : query.value(i).toString();
    };
    const auto integer = [&](const QString& column, qint32& out) {
        const int i = query.fieldIndex(column);
        if (i >= 0)
            out = query.isNull(i) ? 0 : query.value(i).toInt();
    };
    // The branch order matters: 2 to 5 and 7 also lie within 1 to 19, so they must be caught
    // before the general text case. Basis 0 reads nothing.
    if (groupingBasis >= 2 && groupingBasis <= 5)
        integer(QStringLiteral("GROUP_FIELD"), intKey);
    else if (groupingBasis == 7) {
        integer(QStringLiteral("ALLKONTO_NR"), intKey);
        text(QStringLiteral("KONTO_NR"), textKey);
    } else if (groupingBasis >= 1 && groupingBasis <= 19)
        text(QStringLiteral("GROUP_FIELD"), textKey);
}

void TCalcContainer::CalcChanges() {
    const int pairs[6][3] = {
        {ctMuutBPK, ctLoppsaldoBPK, ctAlgsaldoBPK},       {ctMuutTPK, ctLoppsaldoTPK, ctAlgsaldoTPK},
        {ctMuutVal, ctLoppsaldoVal, ctAlgsaldoVal},       {ctVPMuutBPK, ctVPLoppSaldoBPK, ctVPAlgSaldoBPK},
        {ctVPMuutTPK, ctVPLoppSaldoTPK, ctVPAlgSaldoTPK}, {ctVPMuutVal, ctVPLoppSaldoVal, ctVPAlgSaldoVal},
    };
    // A change is close less opening: 160 - 70 gives 90. Calling this again is harmless as long as
    // the balances stay the same.
    for (const auto& p : pairs)
        setToken(p[0], token(p[1]) - token(p[2]));
}

double TCalcContainer::rounded(double v) const {
    switch (m_rounding) {
    case 0:
        return zq::util::RoundCent(v);
    case 1:
        return zq::util::Round1(v);
    case 2:
        return zq::util::Round1000(v);
    // Any other mode leaves the value unrounded.
    default:
        return v;
    }
}

double TCalcContainer::GetValue(int index) const {
    // Stored values may be differences or sums of doubles, so they are rounded once more on the
    // way out.
    if (index >= -kCalcTokenCount && index <= -1)
        return rounded(token(-index));
    throw EZQError(_("Tundmatu summa indeks: ") + QString::number(index));
}

double TCalcContainer::GetValueByName(const QString& name) const {
    const int index = CalcSumIndex(name);
    // A positive index means a Sum column, which a detail row does not have; "Sum3" therefore
    // fails here like an unknown name.
    if (index > 0)
        throw EZQError(_("Tundmatu summa: ") + name);
    return GetValue(index);
}

QString TCalcContainer::formatValue(double v) const {
    // The format affects the text alone: any value but 0 hides the decimals, and the number behind
    // it stays the same.
    return zq::db::formatNumber(displayFormat == 0 ? QStringLiteral("#,##0.00") : QStringLiteral("#,##0"), v);
}

QString TCalcContainer::GetText(int index) const {
    return formatValue(GetValue(index));
}

QString TCalcContainer::GetTextByName(const QString& name) const {
    return formatValue(GetValueByName(name));
}

// --- TCalcMasterContainer -------------------------------------------------

double TCalcMasterContainer::GetValue(int index) const {
    // Indexes outside 1 to 15 go to the base class, which takes -1 to -42 and throws for the rest,
    // 0 and 16 included.
    if (index >= 1 && index <= 15)
        return rounded(sum(index));
    return TCalcContainer::GetValue(index);
}

double TCalcMasterContainer::GetValueByName(const QString& name) const {
    const int index = CalcSumIndex(name);
    if (index > 0)
        return rounded(index);
    return TCalcContainer::GetValue(index);
}

} // namespace zq::statements
