#pragma once

#include "core/db/querydataset.h"

#include <QString>

#include <memory>

namespace zq::einvoice_imp {

class TdmEArveImp;

// The register of received e-invoices as the window lists it: the rows of
// import sessions that still exist, each with the current version of its
// journal entry (KH2) and of its stock document (LH2), so that a deleted
// or re-made document shows as such. The list outlives the window (the
// program keeps it beside the import module), so that the filter last
// applied to it comes back when the window is opened again.
class TEArveImpListData {
public:
    explicit TEArveImpListData(TdmEArveImp& imp);
    ~TEArveImpListData();
    TEArveImpListData(const TEArveImpListData&) = delete;
    TEArveImpListData& operator=(const TEArveImpListData&) = delete;

    TdmEArveImp& imp() { return m_imp; }
    zq::db::QueryDataSet& quEArveImpList();

    // The current row's E_ARVE_IMP_ID, 0 without rows.
    int CurrentId();
    // The current row's Invoice element as it was received; empty without
    // a row or a stored text.
    QString CurrentInvoiceXml();
    // What need marking posted goes to the database at once.
    void CommitMarks();

    // The condition of an invoice not yet made into an entry or a stock
    // document: without a valid current version made after the import.
    static QString NotDoneCondition();

private:
    TdmEArveImp& m_imp;
    std::unique_ptr<zq::db::QueryDataSet> m_list;
};

} // namespace zq::einvoice_imp
