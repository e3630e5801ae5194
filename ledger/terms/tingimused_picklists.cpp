// The pick lists of the payment and delivery terms and of the price lists,
// which the warehouse module's refresh reopens when the base data changed,
// and the delivery term's facts read from its pick list.
#include "core/db/querydataset.h"
#include "ledger/ladumaindata/ladumaindata.h"
#include "ledger/terms/tingimused.h"

namespace zq::ledger::terms {

using zq::db::QueryDataSet;

void TdmTingimused::createPickListDatasets() {
    newDataSet(m_quluMakseTingimus, QStringLiteral("SELECT MAKSE_T_ID, NIMI, AEG FROM MAKSE_T ORDER BY AEG"));
    newDataSet(
        m_quluTarneTingimus,
        QStringLiteral("SELECT TARNE_T_ID, NIMI, INCOTERM_KOOD, INCOTERM_KOHT, TRANSP_LIIK_ID, MTAMVV, "
                       "KSEOM, KPKKMS, KAUGMYYK FROM TARNE_T ORDER BY NIMI"));
    newDataSet(m_quluHinnakiri, QStringLiteral("SELECT HK_ID, NIMI FROM HK_PAIS ORDER BY NIMI"));
    // Lent last, when all three lists exist, because ReopenBaseDataLists dereferences each of them
    // without a check. The destructor takes the module back.
    m_ladu.LendBaseDataLists(*this);
}

void TdmTingimused::ReopenBaseDataLists() {
    m_ladu.ReopenDataSet(*m_quluMakseTingimus);
    m_ladu.ReopenDataSet(*m_quluTarneTingimus);
    m_ladu.ReopenDataSet(*m_quluHinnakiri);
}

// A successful search moves the list's current row, so a control bound to the same list follows
// it.
bool TdmTingimused::LocateTarneT(int tarneTId) {
    if (tarneTId == 0)
        return false;
    QueryDataSet& ds = *m_quluTarneTingimus;
    if (!ds.isActive())
        return false;
    // Several getters asked about the same term in turn search only once: the first positions the
    // list, the others stop here. The emptiness test comes first because an empty list has no
    // current row to compare.
    if (!ds.isEmpty() && ds.value(QStringLiteral("TARNE_T_ID")).toInt() == tarneTId)
        return true;
    return ds.locate(QStringLiteral("TARNE_T_ID"), tarneTId);
}

// An unknown term and a blank column both give an empty text, so a caller cannot tell them apart
// by the result. Trimming also makes a column of mere spaces empty.
QString TdmTingimused::tarneTText(int tarneTId, const char* column) {
    return LocateTarneT(tarneTId)
               ? m_quluTarneTingimus->value(QString::fromLatin1(column)).toString().trimmed()
               : QString();
}

// A null column reads as 0, the same answer as for a term the list does not hold.
int TdmTingimused::tarneTFlag(int tarneTId, const char* column) {
    return LocateTarneT(tarneTId) ? m_quluTarneTingimus->value(QString::fromLatin1(column)).toInt() : 0;
}

QString TdmTingimused::GetTarneTIncoterm(int tarneTId) {
    return tarneTText(tarneTId, "INCOTERM_KOOD");
}

QString TdmTingimused::GetTarneTIncotermKoht(int tarneTId) {
    return tarneTText(tarneTId, "INCOTERM_KOHT");
}

QString TdmTingimused::GetTarneTTranspLiik(int tarneTId) {
    return tarneTText(tarneTId, "TRANSP_LIIK_ID");
}

// Null, 0 and an unknown term all come out false.
bool TdmTingimused::IsTarneTMTAMVV(int tarneTId) {
    return tarneTFlag(tarneTId, "MTAMVV") > 0;
}

bool TdmTingimused::IsTarneTKSEOM(int tarneTId) {
    return tarneTFlag(tarneTId, "KSEOM") > 0;
}

bool TdmTingimused::IsTarneTKPKKMS(int tarneTId) {
    return tarneTFlag(tarneTId, "KPKKMS") > 0;
}

// 0 is also the code of "(ei ole kaugmüük)", so an unknown term reads as no distance sale.
int TdmTingimused::GetTarneTKaugmyyk(int tarneTId) {
    return tarneTFlag(tarneTId, "KAUGMYYK");
}

} // namespace zq::ledger::terms
