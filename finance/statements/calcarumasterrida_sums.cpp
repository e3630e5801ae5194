/*
 * Builds, runs and reads the query that fills a line's ledger tokens. NeedsLedgerSums tells
 * whether the line needs the query at all; FetchSums then has BuildSumsSql compose the text and
 * its filter parameters, binds the dates itself and reads the rows. An ungrouped line takes one
 * row straight into its own values, while a grouped line gets a detail row per group, which
 * applyGrouping filters by sign and adds up into the line. TCalcContainer looks the column aliases
 * up by name, so both sides must change together. Change tokens are derived last, from the
 * finished balances.
 */
#include "core/db/query.h"
#include "core/util/error.h"
#include "core/util/filter_sql.h"
#include "core/util/translation.h"
#include "finance/statements/aru_codes.h"
#include "finance/statements/calcaruanne.h"
#include "finance/statements/calcarumasterrida.h"
#include "finance/statements/calcarurida.h"
#include "finance/statements/kujuarucache.h"
#include "finance/statements/sqlbinding.h"
#include "ledger/maindata/zqmaindata.h"

using zq::util::_;
using zq::util::EZQError;

// The journal sums of a statement line: one SELECT over KANDE_READ per
// line, whatever tokens its formulas use.

namespace zq::statements {

namespace {

// Filter numbers count from 1, so filter 7 is stored in Filter[6].
constexpr int kTextFilter = 7;
constexpr int kLepingFilter = 4;
constexpr int kProjektFilter = 5;
constexpr int kObjektFilter = 18;

bool usesToken(const QString& formula, int k) {
    // This is a substring test, so a token name lying inside a longer one matches as well. Such a
    // match can make the query fetch more than needed, but not less.
    return formula.contains(calcTokenName(k));
}

// The six change tokens are computed, never added from detail rows.
bool isChangeToken(int k) {
    return k == ctMuutBPK || k == ctMuutTPK || k == ctVPMuutBPK || k == ctVPMuutTPK || k == ctMuutVal ||
           k == ctVPMuutVal;
}

// One set of result columns: the opening or closing sums of the period or of the comparison
// period. The suffix ends up in the aliases that the Fetch methods of TCalcContainer ask for.
struct Block {
    const char* suffix;
    const char* bound;    // the IS_TRANS_BEFORE bound, or null for the plain amount
    const char* rateDate; // the balance-day rate date
};

QString amountExpr(const QString& column, const char* bound) {
    // An opening passes its own first day as the bound and a close passes the day after its last,
    // so the bound day itself is meant to stay out of the sum.
    if (!bound)
        return column;
    return QStringLiteral("IS_TRANS_BEFORE(") + column + QStringLiteral(", KANDE_KUUP, ") +
           QLatin1String(bound) + u')';
}

void throwBadSign() {
    throw EZQError(_("Ootamatu iEelmiselt väärtus"));
}

// Closes the caller's query when an exception leaves FetchSums halfway. On the normal path the
// query is already closed by then, which is why isOpen is asked first.
struct QueryCloser {
    zq::db::Query& query;
    ~QueryCloser() {
        if (query.isOpen())
            query.close();
    }
};

} // namespace

bool TCalcAruMasterRida::NeedsLedgerSums() const {
    if (OnVeerutiitel)
        return false;
    // Only calculated formulas count here. A token name in any other kind of text does not call
    // for a query.
    bool anyToken = false;
    for (const QString& f : Sum) {
        if (!isCalculatedFormula(f))
            continue;
        for (int k = 1; k <= kCalcTokenCount && !anyToken; ++k)
            anyToken = usesToken(f, k);
        if (anyToken)
            break;
    }
    if (!anyToken)
        return false;
    // A line with tokens still needs at least one filled filter besides kHideFilter. Blank text
    // counts as empty, and the ranges of the run play no part in the decision.
    for (int i = 1; i <= kFilterCount; ++i)
        if (i != kHideFilter && !Filter[static_cast<size_t>(i - 1)].trimmed().isEmpty())
            return true;
    return false;
}

TCalcAruMasterRida::AmountKinds TCalcAruMasterRida::fetchedKinds() const {
    AmountKinds kinds;
    // Detail rows show balances whatever the formulas say, so a grouped line fetches BPK and TPK
    // at once, and Val when the run asks for currency columns. Formulas can add kinds to these but
    // not take them away.
    const bool grouped = GrAlus != Grouping::EiGrupeeri;
    kinds.bpk = kinds.tpk = grouped;
    kinds.val = grouped && m_calc->params().detValuutaVeerud;
    for (const QString& f : Sum) {
        if (kinds.bpk && kinds.tpk && kinds.val)
            break;
        if (!isCalculatedFormula(f))
            continue;
        for (int k = 1; k <= kCalcTokenCount; ++k) {
            if (!usesToken(f, k))
                continue;
            const QString name = calcTokenName(k);
            kinds.val = kinds.val || name.contains(QStringLiteral("Val"));
            kinds.bpk = kinds.bpk || name.contains(QStringLiteral("BPK"));
            kinds.tpk = kinds.tpk || name.contains(QStringLiteral("TPK"));
        }
    }
    return kinds;
}

bool TCalcAruMasterRida::writesComparisonClose(const SumsPeriods& periods) const {
    if (!periods.vordlus)
        return false;
    const TExtKujuAruCache* cache = m_calc->runningCache();
    // The comparison close can be left out when it equals the period opening, as with a comparison
    // ending on 31 December and a period starting on 1 January. FetchVPLS then reads the _PAS
    // columns instead.
    const bool adjacent =
        periods.vLopp.isValid() && periods.algus.isValid() && periods.vLopp == periods.algus.addDays(-1);
    // The two blocks convert at different rate dates, _PAS at PER_LOPP and _VPLS at VPER_LOPP, so
    // equal entries are not enough: the rates must be known to agree. Without a cache, or before
    // its currency check, the block is written.
    const bool sameRates = cache && cache->currencyCheckDone && !cache->ratesDiffer;
    const bool notAfter = periods.vLopp <= periods.lopp;
    return !(adjacent && sameRates && notAfter);
}

// An ungrouped line whose formulas use no token would get an empty SELECT list; NeedsLedgerSums
// answers false for that case, so it has to be asked first.
SumsSql TCalcAruMasterRida::BuildSumsSql(const SumsPeriods& periods, const SumsRanges& ranges) const {
    SumsSql sql;
    const AmountKinds kinds = fetchedKinds();
    // The WHERE clause reaches to the later of the two closes. If the period ends on 31 March and
    // the comparison on 30 June, entries from April to June are read too, and _PLS needs its own
    // bound to keep them out. Otherwise _PLS can add up the plain column.
    const bool compAfter = periods.vordlus && periods.vLopp > periods.lopp;
    std::vector<Block> blocks;
    blocks.push_back({"_PLS", compAfter ? ":PER_LOPP_1" : nullptr, ":PER_LOPP"});
    blocks.push_back({"_PAS", ":PER_ALGUS", ":PER_LOPP"});
    if (periods.vordlus) {
        if (writesComparisonClose(periods))
            blocks.push_back({"_VPLS", ":VPER_LOPP_1", ":VPER_LOPP"});
        blocks.push_back({"_VPAS", ":VPER_ALGUS", ":VPER_LOPP"});
    }
    const QString target = QStringLiteral(":ESITUS_VAL");
    // Parameter keys carry no colon, since FetchSums compares them with paramNames().
    sql.params.insert(QStringLiteral("ESITUS_VAL"), ranges.esitusValuuta.trimmed());
    QStringList blockTexts;
    for (const Block& b : blocks) {
        const QString suffix = QLatin1String(b.suffix);
        QStringList items;
        // Writes one converted sum under an alias such as D_SUM_BPK_PLS. The side, kind and suffix
        // must come in this order for columnName to find the column.
        const auto presentation = [&](const char* side, const QString& rateDate, const char* kind) {
            const QString amount = amountExpr(QLatin1String(side) + QStringLiteral("_SUM"), b.bound);
            items << zq::ledger::TdmZQMainData::EsitusSumSql(rateDate, QStringLiteral("PVAL_KOOD"), target,
                                                             amount, false) +
                         QStringLiteral(" AS ") + QLatin1String(side) + QStringLiteral("_SUM_") +
                         QLatin1String(kind) + suffix;
        };
        // BPK converts the whole sum at the block's balance day, while TPK below converts each
        // entry at its own date, KANDE_KUUP.
        if (kinds.bpk) {
            presentation("D", QLatin1String(b.rateDate), "BPK");
            presentation("K", QLatin1String(b.rateDate), "BPK");
        }
        if (kinds.tpk) {
            presentation("D", QStringLiteral("KANDE_KUUP"), "TPK");
            presentation("K", QStringLiteral("KANDE_KUUP"), "TPK");
        }
        // Val amounts are added up without conversion, and here the kind comes after the block, as
        // in D_SUM_PLS_VAL.
        if (kinds.val) {
            for (const char* side : {"D", "K"})
                items << QStringLiteral("SUM(") +
                             amountExpr(QLatin1String(side) + QStringLiteral("_SUM_VAL"), b.bound) +
                             QStringLiteral(") AS ") + QLatin1String(side) + QStringLiteral("_SUM") + suffix +
                             QStringLiteral("_VAL");
        }
        if (!items.isEmpty())
            blockTexts << items.join(QStringLiteral(", "));
    }
    sql.lines << QStringLiteral("SELECT");
    for (int i = 0; i < blockTexts.size(); ++i)
        sql.lines << blockTexts[i] + (i + 1 < blockTexts.size() ? QStringLiteral(",") : QString());
    // ReadGroupField expects these names: two separate columns for account with subaccount,
    // GROUP_FIELD for a single column. The leading comma is sound because a grouped line has BPK
    // and TPK columns before it.
    const QStringList groupColumns = groupingColumns(GrAlus);
    if (GrAlus == Grouping::KontoAllkonto)
        sql.lines << QStringLiteral(",KONTO_NR, ALLKONTO_NR");
    else if (!groupColumns.isEmpty())
        sql.lines << QStringLiteral(",") + groupColumns.first() + QStringLiteral(" AS GROUP_FIELD");
    sql.lines << QStringLiteral("FROM KANDE_READ") << QStringLiteral("WHERE STATE = 0")
              << QStringLiteral("AND KANDE_KUUP <= ") +
                     (compAfter ? QStringLiteral(":VPER_LOPP") : QStringLiteral(":PER_LOPP"));
    appendFilters(sql, ranges);
    appendRanges(sql, ranges);
    if (!groupColumns.isEmpty())
        sql.lines << QStringLiteral("GROUP BY ") + groupColumns.join(QStringLiteral(", "));
    return sql;
}

void TCalcAruMasterRida::appendFilters(SumsSql& sql, const SumsRanges& ranges) const {
    int counter = 0;
    for (int number = 1; number <= kFilterCount; ++number) {
        const QString text = Filter[static_cast<size_t>(number - 1)].trimmed();
        if (number == kHideFilter || text.isEmpty())
            continue;
        // For these the run asks for entries where the field is not set. appendRanges writes the
        // IS NULL condition, and the line's own filter on the field has to give way to it.
        if ((number == kLepingFilter && ranges.ainultMaaramataLeping) ||
            (number == kProjektFilter && ranges.ainultMaaramataProjekt) ||
            (number == kObjektFilter && ranges.ainultMaaramataObjekt))
            continue;
        const FilterInfo& info = filterInfo(number);
        const QString column = QLatin1String(info.ledgerColumn);
        if (number == kTextFilter) {
            // The text is taken untrimmed, so blanks around the search words reach
            // sqlLiteralValue; trimming served just to find out whether the filter is empty. The
            // cast is as wide as the value, five characters giving VARCHAR(5), and qMax prevents
            // VARCHAR(0), which SQL does not accept.
            const QString value = sqlLiteralValue(Filter[static_cast<size_t>(number - 1)]);
            sql.params.insert(QStringLiteral("TEKST"), value);
            sql.lines << QStringLiteral("AND (REA_SELGITUS CONTAINING CAST(:TEKST AS VARCHAR(") +
                             QString::number(qMax<qsizetype>(1, value.size())) + QStringLiteral(")))");
            continue;
        }
        const QString condition = info.numeric
                                      ? zq::util::FilterExprToSql(text, column, false, zq::util::fvkInteger)
                                      : zq::util::FilterExprToSql(text, column, true, zq::util::fvkText);
        // The parentheses keep an OR inside the filter from breaking up the AND chain. The filter
        // number in the prefix, F4_ or F18_ for instance, separates the parameters of different
        // filters.
        sql.lines << QStringLiteral("AND (") +
                         bindSqlLiterals(condition, QStringLiteral("F%1_").arg(number), counter, sql.params) +
                         QStringLiteral(")");
    }
}

void TCalcAruMasterRida::appendRanges(SumsSql& sql, const SumsRanges& ranges) const {
    // One counter serves the three ranges, and their prefixes RL, RP and RO differ from the F
    // prefixes of appendFilters, since both methods fill the same sql.params.
    int counter = 0;
    const auto range = [&](bool onlyUnset, const char* column, const QString& from, const QString& to,
                           bool quote, const char* prefix) {
        const QString field = QLatin1String(column);
        if (onlyUnset) {
            sql.lines << QStringLiteral("AND ") + field + QStringLiteral(" IS NULL");
            return;
        }
        QString andPrefix = QStringLiteral("AND");
        const QString condition =
            zq::util::MakeRangeCondition(field, from.trimmed(), to.trimmed(), quote, andPrefix, false);
        if (!condition.isEmpty())
            sql.lines << bindSqlLiterals(condition, QLatin1String(prefix), counter, sql.params);
    };
    // The two ID columns are compared as numbers and OBJKL_KOOD as quoted text.
    range(ranges.ainultMaaramataLeping, "LEPING_ID", ranges.lepingAlates, ranges.lepingKuni, false, "RL");
    range(ranges.ainultMaaramataProjekt, "PROJEKT_ID", ranges.projektAlates, ranges.projektKuni, false, "RP");
    range(ranges.ainultMaaramataObjekt, "OBJKL_KOOD", ranges.objektAlates, ranges.objektKuni, true, "RO");
}

void SetDateParam(zq::db::Query& query, const QString& name, const QDate& date) {
    // Names the query lacks are skipped, so FetchSums can offer every date although the VPER ones
    // are missing without a comparison. An invalid date is bound as null; addDays on an invalid
    // date stays invalid, so the day-after parameters follow the same rule.
    if (query.paramNames().contains(name))
        query.setParam(name, date.isValid() ? QVariant(date) : QVariant());
}

void TCalcAruMasterRida::ReadGroupKey(zq::db::Query& query, TCalcAruRida& row) const {
    // The basis has to be set first, because ReadGroupField picks the columns and the key type by
    // it.
    row.values.groupingBasis = static_cast<int>(GrAlus);
    row.values.ReadGroupField(query);
}

void TCalcAruMasterRida::FetchSums(zq::db::Query& query, const SumsPeriods& periods, const SumsRanges& ranges,
                                   int rateDay) {
    // Zero or a negative value keeps the line's present rate day.
    if (rateDay > 0)
        ReaKursiPaev = static_cast<RateDay>(rateDay);
    const SumsSql sql = BuildSumsSql(periods, ranges);
    QueryCloser closer{query};
    query.setSql(sql.text());
    query.prepare();
    // Some parameters may not occur in the text: ESITUS_VAL is absent when an ungrouped line uses
    // Val tokens alone, because no sum is converted then.
    const QStringList names = query.paramNames();
    for (auto it = sql.params.cbegin(); it != sql.params.cend(); ++it)
        if (names.contains(it.key()))
            query.setParam(it.key(), it.value());
    SetDateParam(query, QStringLiteral("PER_ALGUS"), periods.algus);
    SetDateParam(query, QStringLiteral("PER_LOPP"), periods.lopp);
    SetDateParam(query, QStringLiteral("PER_LOPP_1"), periods.lopp.addDays(1));
    SetDateParam(query, QStringLiteral("VPER_ALGUS"), periods.vAlgus);
    SetDateParam(query, QStringLiteral("VPER_LOPP"), periods.vLopp);
    SetDateParam(query, QStringLiteral("VPER_LOPP_1"), periods.vLopp.addDays(1));
    query.open();
    const bool grouped = GrAlus != Grouping::EiGrupeeri;
    // The opening is read before the close in both pairs, as fetchBlock subtracts the opening
    // tokens already stored in the same container.
    const auto readRow = [&](TCalcContainer& store) {
        store.FetchPAS(query);
        store.FetchPLS(query);
        if (periods.vordlus) {
            store.FetchVPAS(query);
            store.FetchVPLS(query);
        }
    };
    while (query.next()) {
        // An aggregate SELECT without GROUP BY gives one row even when no entry matches; its sums
        // are then null and read as 0.
        if (!grouped) {
            readRow(values);
            break;
        }
        auto* row = static_cast<TCalcAruRida*>(NewDetailRow());
        // Rounding must be set before the row is read, since fetchBlock rounds the amounts as they
        // come in.
        row->values.SetRounding(values.GetRounding());
        row->values.displayFormat = values.displayFormat;
        readRow(row->values);
        ReadGroupKey(query, *row);
        Insert(row);
    }
    query.close();
    if (grouped)
        applyGrouping();
    // The line's changes come from its balances, so this has to follow applyGrouping.
    values.CalcChanges();
}

void TCalcAruMasterRida::applyGrouping() {
    for (int i = 0; i < Count();) {
        TCalcAruRida* row = detailRow(i);
        // The row's change tokens are not calculated yet at this point, so the sign test rests on
        // what was fetched.
        if (!KeepsGroupRow(*this, *row)) {
            // Removing a row moves the next one to index i, so i stays where it is. The row is
            // taken off the list before it is deleted.
            Remove(row);
            delete row;
            continue;
        }
        row->values.CalcChanges();
        // Changes are left out because they do not add up under a sign filter. With Positiivsed,
        // rows going from 100 to 150 and from -40 to 30 give the line an opening of 100, a close
        // of 180 and a change of 80, while the row changes of 50 and 70 would make 120.
        for (int k = 1; k <= kCalcTokenCount; ++k)
            if (!isChangeToken(k))
                values.setToken(k, AddBySign(*this, values.token(k), row->values.token(k)));
        ++i;
    }
}

bool KeepsGroupRow(const TCalcAruMasterRida& line, const TCalcAruRida& row) {
    switch (line.iEelmiselt) {
    case SignFilter::Koik:
        return true;
    case SignFilter::Positiivsed:
    case SignFilter::Negatiivsed:
        // One matching value among tokens 1 to 18 keeps the whole row, so a row holding both 50
        // and -20 passes either filter. Zero has no sign, and a row of zeros is dropped by both.
        for (int k = 1; k <= 18; ++k) {
            const double v = row.values.token(k);
            if (line.iEelmiselt == SignFilter::Positiivsed ? v > 0 : v < 0)
                return true;
        }
        return false;
    }
    throwBadSign();
    return false;
}

// The sign is judged for each token by itself: a kept row can add its close to the line and still
// have its opening ignored.
double AddBySign(const TCalcAruMasterRida& line, double lineValue, double detailValue) {
    switch (line.iEelmiselt) {
    case SignFilter::Koik:
        return lineValue + detailValue;
    case SignFilter::Positiivsed:
        return detailValue > 0 ? lineValue + detailValue : lineValue;
    case SignFilter::Negatiivsed:
        return detailValue < 0 ? lineValue + detailValue : lineValue;
    }
    throwBadSign();
    return lineValue;
}

} // namespace zq::statements
