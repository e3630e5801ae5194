#pragma once

// The running totals of the journal module's open entry: after a full count
// (CalcSums) every saved, changed and deleted row moves the totals by its
// own difference, so that a change of one row in a large entry costs one
// row, not a walk over all. What the totals cannot follow exactly by one row
// (several currencies, a row's currency changing, another state) makes the
// next change count again.

#include "core/db/decimal.h"

#include <QString>

#include <memory>
#include <utility>

namespace zq::db {
class Query;
}

namespace zq::journal {
class TdmKanne;
class TKanneSumsView;
class TKanneSumsViewScope;
} // namespace zq::journal

namespace zq::journal::sums {

class TKanneSums {
public:
    explicit TKanneSums(TdmKanne& kanne);
    ~TKanneSums();
    TKanneSums(const TKanneSums&) = delete;
    TKanneSums& operator=(const TKanneSums&) = delete;

    // Totals (recomputed by CalcSums): debit, credit, their difference, the
    // entry-currency difference (0 with several currencies), the cash-account
    // and cash-flow-class sums (states 3 and 5), the current row's difference
    // and the difference without it.
    zq::Decimal SumDeebet() const { return m_sumD; }
    zq::Decimal SumKreedit() const { return m_sumK; }
    zq::Decimal Vahe() const { return m_vahe; }
    // The entry-currency difference and the cash accounts' and cash-flow
    // classes' sums of a large entry are counted when first asked (a row
    // added and balanced, a reference picked, the entry posted), not at its
    // opening.
    zq::Decimal ValVahe();
    zq::Decimal RahaKontodeSumma();
    zq::Decimal RahavooKlassideSumma();
    // The debit and credit totals of every row shown: the totals above with
    // a row being edited or added (a new row's prefilled balancing amount
    // included) counted at the values it has now.
    std::pair<zq::Decimal, zq::Decimal> ShownSums();
    zq::Decimal CurrentRowVahe() const { return m_curRowVahe; }
    zq::Decimal VaheIlmaCurrentRow() const { return m_vaheIlmaCurRow; }
    bool SeveralCurrencies();

    // The full count: every row of the open rows; the view of the totals is
    // told.
    void CalcSums();
    void CalcCurrentRowDiff();
    // After a row was posted or deleted: the totals already follow every
    // saved and deleted row, so this only tells the listeners; totals that
    // cannot follow a change are recounted.
    void CalcSumsAfterRowChange();

    // The rules on the entry's rows by which the totals follow each saved
    // and deleted row; installed once, with the rows' other rules.
    void InstallRules();
    // The rows changed their state: a saved row back in browsing moves the
    // totals. The module tells this before the rows' data source, so that
    // the windows on the source hear of a row the totals followed already.
    void FollowSavedRow();

private:
    friend class zq::journal::TKanneSumsViewScope;

    // What one row adds to the totals.
    struct RowSums {
        zq::Decimal d, k, valD, valK, raha, rvk;
        QString val;
        bool counted = false; // a saved row that the totals include
    };
    RowSums currentRowSums(bool atEditStart);
    void addRowSums(const RowSums& row, int sign);
    void followRowChange(const RowSums& before, const RowSums& after);
    bool countStoredRows(bool editable, int& count);
    zq::db::Query* openPendingCount(bool& pending, std::unique_ptr<zq::db::Query>& statement,
                                    const QString& sql);
    void countStoredCurrencies();
    void countStoredCashRows();

    TdmKanne& m_kanne;
    zq::Decimal m_sumD, m_sumK, m_vahe, m_valVahe, m_rahaKontoSum, m_rvkSum, m_curRowVahe, m_vaheIlmaCurRow;
    bool m_severalCurrencies = false;
    std::unique_ptr<zq::db::Query> m_quRowSums, m_quCurrencySums, m_quCashSums;
    // The stored rows' currencies and cash-account sum of the entry counted
    // last are yet to be counted (the entry's id); each count replaces what
    // the following of rows added to its totals until then.
    bool m_currencyPending = false;
    bool m_cashPending = false;
    int m_pendingHeadId = 0;
    // The totals hold every saved row of the open rows (a full count ran and
    // each change since was added); false: the next change recounts.
    bool m_sumsFollowRows = false;
    int m_sumsRowCount = 0;
    int m_sumsState = -1;
    QString m_sumsFirstVal;
    RowSums m_rowBefore; // the row being saved or deleted, as the totals hold it
    bool m_inCalcSums = false;
    bool m_rowSavePending = false;
    // The window told after every recomputation of the totals (its scope
    // sets it); none: nobody is told.
    TKanneSumsView* m_view = nullptr;
};

} // namespace zq::journal::sums
