// The rules of the open-items list that need no window: its statement, the
// match of a payment explanation, the selection by amount and the running
// total of the selected items.
#include "posting/desktop/autoref_rules.h"

#include "core/util/rounding.h"

namespace zq::posting {

namespace {

const char* const kColumns =
    "ARVE_ID, ARVE_NIMI, SELGITUS, DOK_SUMMA, DOK_VOLG, VAL_KOOD, DOK_TEG_NR, RES_KUUP, KM_KOOD, "
    "KONTO_NR_OUT, LEPING_ID, PROJEKT_ID, RIIGI_KOOD, OBJKL_KOOD, OBJKL_KOOD_2, OBJKL_KOOD_3, "
    "DIM_FUNCTION_CODE, TEGEVUSALA_KOOD, EMTAK_KOOD, HEAD_ID";
// Has the same columns in the same order as kColumns, with DOK_TYYP added at the end. MAX(HEAD_ID)
// must stay in place 20, because the grouped ORDER BY names it by position. A column added here
// without an aggregate must also go into the GROUP BY.
const char* const kGroupedColumns =
    "ARVE_ID, ARVE_NIMI, MAX(SELGITUS) AS SELGITUS, SUM(DOK_SUMMA) AS DOK_SUMMA, SUM(DOK_VOLG) AS DOK_VOLG, "
    "VAL_KOOD, DOK_TEG_NR, RES_KUUP, KM_KOOD, KONTO_NR_OUT, LEPING_ID, PROJEKT_ID, RIIGI_KOOD, OBJKL_KOOD, "
    "OBJKL_KOOD_2, OBJKL_KOOD_3, DIM_FUNCTION_CODE, TEGEVUSALA_KOOD, EMTAK_KOOD, MAX(HEAD_ID) AS HEAD_ID, "
    "DOK_TYYP";

// Only ASCII digits and the capitals A to Z count, so lower-case letters, punctuation and accented
// capitals leave a number free.
bool isBarrier(QChar c) {
    return (c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'Z');
}

// Rounds to cents with halves going to the even cent: 0.125 becomes 0.12 and 0.375 becomes 0.38.
zq::Decimal roundBank(const zq::Decimal& v) {
    return zq::Decimal::fromDouble(zq::util::RoundBank(v.toDouble()), 2);
}

} // namespace

QString autoRefProcedureName(int kind, bool kontodEraldi, bool hasLepingIse) {
    QString name;
    if (kind == int(AutoRefKind::Kreedit))
        name = QStringLiteral("D_VOLG_REF");
    else if (kind == int(AutoRefKind::Deebet))
        name = QStringLiteral("K_VOLG_REF");
    else
        return {};
    // The per-account variant wins when both flags are set: kind 1 then gives D_VOLG_REF4, not
    // D_VOLG_REF2.
    if (kontodEraldi)
        name += u'4';
    else if (hasLepingIse)
        name += u'2';
    return name;
}

QStringList autoRefSelectSql(int kind, bool kontodEraldi, bool hasLepingIse) {
    const QString procedure = autoRefProcedureName(kind, kontodEraldi, hasLepingIse);
    if (procedure.isEmpty())
        return {};
    // The grouped form needs the columns of the "2" and "4" variants.
    const bool grouped = hasLepingIse || kontodEraldi;
    QStringList lines;
    lines << QStringLiteral("SELECT %1 FROM").arg(QString::fromLatin1(grouped ? kGroupedColumns : kColumns));
    lines << procedure;
    lines << QStringLiteral("(:KONTO_NR, :ALLKONTO_NR, :VAL_KOOD, :HEAD_ID, :REA_ID, 1)");
    if (grouped) {
        // HAVING drops a reference whose items cancel out, for example 100 and -100 in both sums,
        // but keeps it if either sum is left over.
        lines << QStringLiteral(
            "GROUP BY VOLA_KATMISE_PRIORITEET, VOLA_KATMISE_EELIS_JRK, ARVE_ID, ARVE_NIMI, KONTO_NR_OUT, "
            "RES_KUUP, DOK_TYYP, DOK_TEG_NR, KM_KOOD, LEPING_ID, PROJEKT_ID, RIIGI_KOOD, VAL_KOOD, "
            "TEGEVUSALA_KOOD, EMTAK_KOOD, OBJKL_KOOD, OBJKL_KOOD_2, OBJKL_KOOD_3, DIM_FUNCTION_CODE "
            "HAVING SUM(DOK_SUMMA)<>0 OR SUM(DOK_VOLG)<>0");
        // Column 20 is the largest HEAD_ID of the reference.
        lines << QStringLiteral(
            "ORDER BY VOLA_KATMISE_PRIORITEET DESC, RES_KUUP, VOLA_KATMISE_EELIS_JRK DESC, "
            "LEPING_ID, ARVE_NIMI, KONTO_NR_OUT, 20");
    } else {
        lines << QStringLiteral("ORDER BY RES_KUUP, LEPING_ID, ARVE_NIMI, KONTO_NR_OUT, HEAD_ID");
    }
    return lines;
}

bool explanationNamesDocument(const QString& explanation, const QString& dokTegNr) {
    const QString nr = dokTegNr.trimmed();
    if (nr.isEmpty())
        return false;
    // Only the first occurrence is examined. For the number 123, "arve123" matches, while "A123"
    // and "1234" do not.
    const qsizetype at = explanation.indexOf(nr);
    if (at < 0)
        return false;
    if (at > 0 && isBarrier(explanation.at(at - 1)))
        return false;
    const qsizetype end = at + nr.size();
    return end >= explanation.size() || !isBarrier(explanation.at(end));
}

std::vector<int> coverAmount(const std::vector<TAutoRefAmount>& items, const zq::Decimal& sought) {
    std::vector<int> taken;
    if (sought.isZero())
        return taken;
    // Turns the signs round for a negative amount, so both passes can work towards a positive
    // target: -50 is sought as 50, and an item of -20 counts as 20.
    const zq::Decimal s = zq::Decimal::fromInt(sought.isNegative() ? -1 : 1);
    zq::Decimal t = sought * s;
    zq::Decimal a;
    // Only the sign of this running sum is used afterwards, not the place where the loop stopped.
    // If the sum never covers the target and ends at zero or below, nothing is taken.
    for (const TAutoRefAmount& item : items) {
        a = a + item.volg * item.factor * s;
        if (a >= t)
            break;
    }
    if (!(a > zq::Decimal()))
        return taken;
    // With 30, -10 and 50 against 40, the missing amount goes 40, 10, 20, 0: the last item counts
    // for only 20, and the result is 0, 1, 2. If the items run out first, all of them are
    // returned.
    for (int i = 0; i < int(items.size()); ++i) {
        zq::Decimal v = items[size_t(i)].volg * s * items[size_t(i)].factor;
        if (v > t)
            v = t;
        t = t - v;
        taken.push_back(i);
        if (t.isZero())
            break;
    }
    return taken;
}

TSelectedSum selectedDebtSum(const std::vector<TSelectedDebt>& debts, const QString& requestedVal,
                             const QString& targetVal, const TAutoRefRate& rate) {
    TSelectedSum result;
    QString t = requestedVal;
    bool switched = false;
    // Equal currencies need no rate. A missing rate counts as 1 so the adding can go on, but known
    // turns false and the sum must not be taken as exact.
    const auto factor = [&](const QString& from, const QString& to) {
        if (from.compare(to, Qt::CaseInsensitive) == 0)
            return zq::Decimal::fromInt(1);
        const std::optional<zq::Decimal> f = rate ? rate(from, to) : std::nullopt;
        if (!f) {
            result.known = false;
            return zq::Decimal::fromInt(1);
        }
        return *f;
    };
    for (const TSelectedDebt& d : debts) {
        if (t.isEmpty()) {
            t = d.valKood;
        } else if (!switched && d.valKood != t) {
            // The total so far is converted once, and later debts are converted one by one. With
            // target EUR, 100 EUR and then 50 USD at 0.9 give 100 + 45 = 145 EUR.
            result.sum = roundBank(result.sum * factor(t, targetVal));
            t = targetVal;
            switched = true;
        }
        result.sum = result.sum + roundBank(d.volg * factor(d.valKood, t));
    }
    // With no debts the sum is zero and the currency is the requested one, which may be empty.
    result.valKood = t;
    return result;
}

} // namespace zq::posting
