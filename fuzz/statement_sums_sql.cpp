// The sums query of a statement line (finance/statements/
// calcarumasterrida_sums): the stored filter texts of a description and the
// run's contract, project and object ranges become one SELECT over
// KANDE_READ.
//
// Input: a filter number byte and an options byte (sign-free grouping code,
// comparison, the three "only unset" flags), then the filter text, a NUL,
// the contract from value, a NUL, the object-class to value.
// Checks: only EZQError comes out; the statement text holds no quote at all
// (every value is a parameter), every parameter it names has a value or is
// one of the run's dates, and the filter's own text never stands in it.

#include "core/util/error.h"
#include "finance/statements/calcaruanne.h"
#include "fuzz/fuzz_support.h"

#include <QRegularExpression>

using namespace zq::statements;

namespace {

const QStringList kDates{QStringLiteral("PER_ALGUS"),  QStringLiteral("PER_LOPP"),
                         QStringLiteral("PER_LOPP_1"), QStringLiteral("VPER_ALGUS"),
                         QStringLiteral("VPER_LOPP"),  QStringLiteral("VPER_LOPP_1")};

void checkSql(const SumsSql& sql, const QString& filter) {
    const QString text = sql.text();
    zqfuzz::check(!text.contains(u'\''), "a quote in the sums query", filter + u'\n' + text);
    static const QRegularExpression param(QStringLiteral(":([A-Z0-9_]+)"));
    for (auto it = param.globalMatch(text); it.hasNext();) {
        const QString name = it.next().captured(1);
        zqfuzz::check(sql.params.contains(name) || kDates.contains(name), "a parameter without a value",
                      filter + u'\n' + text);
    }
    const QString trimmed = filter.trimmed();
    if (trimmed.size() >= 12 && !trimmed.contains(u';') && !trimmed.contains(QStringLiteral("..")))
        zqfuzz::check(!text.contains(trimmed), "the filter text in the sums query", filter + u'\n' + text);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    zqfuzz::Input input(data, size);
    int number = 1 + input.takeByte() % kFilterCount;
    if (number == kHideFilter)
        number = 1;
    const uint8_t options = input.takeByte();
    const QString filter = QString::fromUtf8(input.takeUntil('\0'));
    const QString contract = QString::fromUtf8(input.takeUntil('\0'));
    const QString object = QString::fromUtf8(input.rest());

    TCalcAruanne calc;
    auto* line = static_cast<TCalcAruMasterRida*>(calc.NewRida());
    calc.Insert(line);
    line->Sum[0] = QStringLiteral("LoppsaldoBPK+DPerVal+VPAlgSaldoTPK");
    line->Filter[static_cast<size_t>(number - 1)] = filter;
    line->GrAlus = static_cast<Grouping>((options >> 3) % kGroupingCount);

    SumsPeriods periods{QDate(2026, 1, 1), QDate(2026, 12, 31), QDate(2025, 1, 1), QDate(2025, 12, 31),
                        (options & 1) != 0};
    SumsRanges ranges;
    ranges.lepingAlates = contract;
    ranges.ainultMaaramataLeping = (options & 2) != 0;
    ranges.objektKuni = object;
    ranges.ainultMaaramataObjekt = (options & 4) != 0;
    ranges.esitusValuuta = QStringLiteral("EUR");
    try {
        checkSql(line->BuildSumsSql(periods, ranges), filter);
    } catch (const zq::util::EZQError&) {
        // Refused filter texts and ranges: the expected answer to bad input.
    }
    return 0;
}
