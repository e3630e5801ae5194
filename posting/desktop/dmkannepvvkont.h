#pragma once

#include "posting/desktop/dmkannedesktop.h"

#include <memory>

namespace zq::db {
class QueryDataSet;
}

namespace zq::posting {

// The journal desktop that posts staged bank statement rows (PVV_READ): the
// mass posting run walks the staging view's rows, and for each one the row's
// columns are the description's input variables, the outgoing payment orders
// the row pays are the item group "MAKSED_EXP" (one pass per breakdown row),
// and the posted entry is written back to the row, which confirms those
// payment orders as paid.
class TdmKannePvvKont : public TdmKanneDesktop {
    Q_OBJECT
public:
    // aknad: the program's windows of its mass posting (TdmKanneDesktop).
    TdmKannePvvKont(zq::ledger::TdmZQMainData& dmZQMainData, zq::lookup::TdmOtsija& dmOtsija,
                    QObject* owner = nullptr, TKanneDesktopAknad* aknad = nullptr);
    ~TdmKannePvvKont() override;

    bool FirstInGroup(zq::autopost::ContVarGroup& group) override;
    bool NextInGroup(zq::autopost::ContVarGroup& group) override;
    void GetContVar(zq::autopost::ContInpVar& var) override;
    void SetSourceKanne(int headId, int kandeNr) override;
    int LoadSourceRecord() override;

    // The payment-order breakdown rows of the current source row; closed
    // when the row pays none.
    zq::db::QueryDataSet& quMaksedExpDet() { return *m_quMaksedExpDet; }
    // Opens quMaksedExpDet for the current source row (closed first).
    void OpenMaksedExp();

    // The row's end-to-end id (trimmed) and pay-out document number (0 when
    // DOK_NR is no positive number); false when the source lacks either
    // column or the row names no payment order.
    bool SourcePaymentOrder(QString& endToEndId, int& vmDokNr) const;

private:
    std::unique_ptr<zq::db::QueryDataSet> m_quMaksedExpDet;
};

} // namespace zq::posting
