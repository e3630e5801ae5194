#include "finance/statements_ui/ledger_print_columns.h"

#include "ui/report/columnlayout.h"

namespace zq::statements {

using namespace zq::report;
using zq::ui::TReportColumn;

std::vector<TReportColumn> entryColumns(const char* typeField, const char* explanationField) {
    return {
        {"KANDE_KUUP", "Kuupäev", widestDate()},
        {"KANDE_NR", "Nr.", widestInteger(7), true},
        {typeField, "Dok. tüüp.", codeSample(10), false, true, codeSample(4)},
        {"DOK_TEG_NR", "-nr.", codeSample(25), false, true, codeSample(9)},
        {explanationField, "Selgitus", codeSample(100), false, true},
    };
}

TReportColumn amountColumn(const char* field, const char* caption) {
    return {field, caption, widestAmount(9), true};
}

TReportColumn subAccountColumn(const char* field) {
    return {field, "Allkonto", widestInteger(7), true};
}

std::vector<TReportColumn> debitCreditBalance() {
    return {amountColumn("D_SUM", "Deebet"), amountColumn("K_SUM", "Kreedit"), amountColumn("SALDO", "Saldo")};
}

std::vector<TReportColumn> joined(std::initializer_list<std::vector<TReportColumn>> parts) {
    std::vector<TReportColumn> out;
    for (const auto& part : parts)
        out.insert(out.end(), part.begin(), part.end());
    return out;
}

std::vector<TReportColumn> turnoverColumns() {
    return {amountColumn("ALGSALDO", "Algsaldo"), amountColumn("D_SUM", "Deebetkäive"),
            amountColumn("K_SUM", "Kreeditkäive"), amountColumn("PER_SALDO", "Perioodi saldo"),
            amountColumn("LOPPSALDO", "Lõppsaldo")};
}

} // namespace zq::statements
