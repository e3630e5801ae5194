// The statements of the received e-invoices list.
#include "posting/einvoice_imp_ui/earveimplistdata.h"

#include "core/db/query.h"
#include "core/db/transaction.h"
#include "posting/einvoice_imp/dmearveimp.h"

namespace zq::einvoice_imp {

namespace {

// The table keeps its own name as alias: the filter's conditions name it.
const QString kListSelect = QStringLiteral(
    "SELECT E_ARVE_IMP.E_ARVE_IMP_ID, E_ARVE_IMP.INVOICE_ID, E_ARVE_IMP.DOCUMENT_NAME, "
    "E_ARVE_IMP.INVOICE_DATE, E_ARVE_IMP.INVOICE_NUMBER, E_ARVE_IMP.INVOICE_TYPE, E_ARVE_IMP.SELLER_NAME, "
    "E_ARVE_IMP.SELLER_REGNUMBER, E_ARVE_IMP.INVOICE_CONTENT_TEXT, E_ARVE_IMP.TOTAL_SUM, "
    "E_ARVE_IMP.VAL_KOOD, "
    "E_ARVE_IMP.TEE_DOK_KANNE, KH2.KANDE_NR, LH2.DOK_NR AS L_DOK_NR, E_ARVE_IMP.IMPORTED, "
    "E_ARVE_IMP.SRC_TYPE_ID, E_ARVE_IMP.IMP_SESS_ID, E_ARVE_IMP.E_ARVE_ATTACH_FILENAME, "
    "E_ARVE_IMP.KANDE_HEAD_ID, KH2.STATE AS KANDE_STATE, E_ARVE_IMP.L_DOK_HEAD_ID, LH2.STATE AS L_DOK_STATE "
    "FROM E_ARVE_IMP "
    "JOIN IMP_SESS S ON S.IMP_SESS_ID = E_ARVE_IMP.IMP_SESS_ID "
    "LEFT JOIN KANDE_HEAD KH1 ON KH1.HEAD_ID = E_ARVE_IMP.KANDE_HEAD_ID "
    "LEFT JOIN KANDE_HEAD KH2 ON KH2.KANDE_NR = KH1.KANDE_NR AND KH2.STATE IN (0, 2, 5) "
    "LEFT JOIN L_DOK_HEAD LH1 ON LH1.L_DOK_HEAD_ID = E_ARVE_IMP.L_DOK_HEAD_ID "
    "LEFT JOIN L_DOK_HEAD LH2 ON LH2.DOK_NR = LH1.DOK_NR AND LH2.DOK_TYYP_KOOD = LH1.DOK_TYYP_KOOD "
    "AND LH2.STATE IN (0, 2, 5) ");

} // namespace

TEArveImpListData::TEArveImpListData(TdmEArveImp& imp)
    : m_imp(imp) {}

TEArveImpListData::~TEArveImpListData() = default;

// Builds the list on first use and gives the same object afterwards, without opening it. The
// select goes from the linked version (KH1, LH1) by document number to the version in state 0, 2
// or 5 (KH2, LH2), since the id stored with the invoice may be that of an older version.
zq::db::QueryDataSet& TEArveImpListData::quEArveImpList() {
    if (!m_list) {
        m_list = std::make_unique<zq::db::QueryDataSet>(
            m_imp.trImport(),
            kListSelect + QStringLiteral("ORDER BY E_ARVE_IMP.INVOICE_DATE, E_ARVE_IMP.SELLER_NAME, "
                                         "E_ARVE_IMP.INVOICE_NUMBER"));
        m_list->setObjectName(QStringLiteral("quEArveImpList"));
        // A single row is read again with the same select, so it keeps the joined numbers and
        // states, and just the key condition differs.
        zq::db::UpdateSql u;
        u.refreshSql = kListSelect + QStringLiteral("WHERE E_ARVE_IMP.E_ARVE_IMP_ID = :E_ARVE_IMP_ID");
        // Only the need of making a document is changed in the list.
        u.modifySql = QStringLiteral(
            "UPDATE E_ARVE_IMP SET TEE_DOK_KANNE = :TEE_DOK_KANNE WHERE E_ARVE_IMP_ID = :OLD_E_ARVE_IMP_ID");
        m_list->setUpdateSql(u);
    }
    return *m_list;
}

// A list that was never opened counts as having no rows.
int TEArveImpListData::CurrentId() {
    zq::db::QueryDataSet& l = quEArveImpList();
    return l.isActive() && !l.isEmpty() ? l.value(QStringLiteral("E_ARVE_IMP_ID")).toInt() : 0;
}

// The XML is not among the list's columns, so it is read here for one invoice at a time and
// scrolling does not load the texts.
QString TEArveImpListData::CurrentInvoiceXml() {
    const int id = CurrentId();
    if (id <= 0)
        return {};
    zq::db::Query q(m_imp.trImport(),
                    QStringLiteral("SELECT E_ARVE_XML FROM E_ARVE_IMP WHERE E_ARVE_IMP_ID = :ID"));
    q.setParam(QStringLiteral("ID"), id);
    q.open();
    return q.next() && !q.isNull(0) ? q.value(0).toString() : QString();
}

void TEArveImpListData::CommitMarks() {
    zq::db::Transaction& tr = m_imp.trImport();
    // The retaining commit stores the changes but keeps the transaction going, so the open list
    // can still be used.
    if (tr.isActive())
        tr.commitRetaining();
}

// The condition names KH2 and LH2 and so works only inside the list's own select. Both halves must
// hold: one valid, fresh document is enough to make the invoice done. COALESCE turns a missing
// version into -1, which differs from 0 and so counts as not valid. An entry in state 0 made at
// 10:00 is out of date if the invoice was imported again at 11:00, and the first half holds again.
QString TEArveImpListData::NotDoneCondition() {
    return QStringLiteral(
        "(E_ARVE_IMP.KANDE_HEAD_ID IS NULL OR COALESCE(KH2.STATE, -1)<>0 OR KH2.MADE<IMPORTED) "
        "AND (E_ARVE_IMP.L_DOK_HEAD_ID IS NULL OR COALESCE(LH2.STATE, -1)<>0 OR "
        "LH2.MADE<IMPORTED)");
}

} // namespace zq::einvoice_imp
