/*
 * Supplies the data for printing payroll orders: one main dataset with an order per row and four
 * linked ones for its pay rows, deductions, taxes and totals. The constructor sets up the main
 * dataset and then the linked ones, which take their order from the PALGAORDERI_HEAD_ID parameter.
 * paisSelect and paisOrder give the text of the main statement, so the field behind that parameter
 * has to stay in its column list.
 */
#include "payroll/orders/palgaordprinterdata.h"

#include "core/db/querydataset.h"

namespace zq::payroll {

// Only the main data and the parent are passed on; which orders are printed is not decided here.
TfmPalgaOrdPrinterData::TfmPalgaOrdPrinterData(zq::maindata::TdmMainData& mainData, QObject* parent)
    : TfmPalkBaasPrinterData(mainData, parent) {
    // Called from this constructor, where virtual calls already reach this class's paisSelect and
    // paisOrder; from the base class's constructor they would not. It stands before the linked
    // datasets, which depend on the main one.
    definePais();
    // The left join keeps a pay row whose pay type is missing from TOOTASU_LIIGID_SISE; it prints
    // with the code and an empty name. Sorting by the row id gives the same sequence at each
    // printing.
    m_read = &addLinked(
        QStringLiteral("DOKUMENDI_READ"),
        QStringLiteral(
            "SELECT R.PALGAORDERI_READ_ID, R.TOOTASU_LIIGID_KOOD, L.TOOTASU_LIIGID_NIMI, "
            "R.TOOTASU_LIIK_ALUS, R.SUM_VAL, R.PALGA_AK_NR, R.SUM_PALGA_AK_VAL, R.PALGA_AK_VAL_KOOD, "
            "R.MAKSUVABA_TULU_R FROM PALGAORDERI_READ R "
            "LEFT JOIN TOOTASU_LIIGID_SISE L ON L.TOOTASU_LIIGID_KOOD = R.TOOTASU_LIIGID_KOOD "
            "WHERE R.PALGAORDERI_HEAD_ID = :PALGAORDERI_HEAD_ID ORDER BY R.PALGAORDERI_READ_ID"));
    // Sorted by the id of the order's own deduction row, not by KINNIPIDAMISED_ID.
    m_kinnipidamised = &addLinked(
        QStringLiteral("KINNIPIDAMISED"),
        QStringLiteral("SELECT PO_KINNIPIDAMISE_ID, KINNIPIDAMISED_ID, SELGITUS, SUM_VAL "
                       "FROM PALGAORDERI_KINNIPIDAMISED WHERE PALGAORDERI_HEAD_ID = :PALGAORDERI_HEAD_ID "
                       "ORDER BY PO_KINNIPIDAMISE_ID"));
    // Sorted by the tax code, so the taxes stand in the same sequence on all orders.
    m_maksud = &addLinked(QStringLiteral("MAKSUD"),
                          QStringLiteral("SELECT ML_KOOD, SUM_VAL, ALUS_SUM_VAL, SOODUST_SUM_VAL "
                                         "FROM PALGAORDERI_MAKSUD WHERE PALGAORDERI_HEAD_ID = "
                                         ":PALGAORDERI_HEAD_ID ORDER BY ML_KOOD"));
    // Reads the order's head a second time, so that the totals form a dataset of their own with
    // one row per order. The amounts also stand in paisSelect; a total added to one place does not
    // appear in the other by itself.
    m_kokku = &addLinked(QStringLiteral("KOKKU"),
                         QStringLiteral("SELECT VAL_KOOD, TASUD_KOKKU, MAKSUVABA_TULU, KINNIPEETUD_MAKSUD, "
                                        "KINNIPIDAMISED_KOKKU, VALJA_MAKSTA FROM PALGAORDERI_HEAD "
                                        "WHERE PALGAORDERI_HEAD_ID = :PALGAORDERI_HEAD_ID"));
}

// Deletes nothing itself: the four pointers are addresses of datasets that addLinked returned by
// reference.
TfmPalgaOrdPrinterData::~TfmPalgaOrdPrinterData() = default;

// Names just the columns of the order's head; isikuJaPerioodigaSelect builds the statement around
// them and brings in the person and the period. A head field needed in a printout has to be added
// to this list.
QString TfmPalgaOrdPrinterData::paisSelect() const {
    return isikuJaPerioodigaSelect(QStringLiteral("PALGAORDERI_HEAD"), {"PALGAORDERI_HEAD_ID",
                                                                        "PALGAORDERI_NR",
                                                                        "I_K_ID",
                                                                        "P_PER_ID",
                                                                        "DOK_KUUP",
                                                                        "MAKSTA_KUUP",
                                                                        "MAKSE_KUUP",
                                                                        "MAKSE_SEISUND",
                                                                        "MAKSE_YLEK_SULAS",
                                                                        "VAL_KOOD",
                                                                        "TASUD_KOKKU",
                                                                        "MAKSUVABA_TULU",
                                                                        "KINNIPEETUD_MAKSUD",
                                                                        "KINNIPIDAMISED_KOKKU",
                                                                        "VALJA_MAKSTA",
                                                                        "VM_DOK_NIMI",
                                                                        "VM_DOK_NR",
                                                                        "VM_DOK_KUUP",
                                                                        "VERSIOON",
                                                                        "STATE",
                                                                        "MADE",
                                                                        "MADE_BY",
                                                                        "KINNITATUD",
                                                                        "KINNITAJA"});
}

// The text begins with a blank because it continues a statement. The columns carry the table's
// name, which keeps them unambiguous beside the joined tables. Orders of one payment date follow
// each other by number.
QString TfmPalgaOrdPrinterData::paisOrder() const {
    return QStringLiteral(" ORDER BY PALGAORDERI_HEAD.MAKSE_KUUP, PALGAORDERI_HEAD.PALGAORDERI_NR");
}

} // namespace zq::payroll
