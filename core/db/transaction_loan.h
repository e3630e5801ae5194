#pragma once

#include <QPointer>

namespace zq::db {

class QueryDataSet;
class Transaction;

// A dataset of a long-lived module lent to another transaction for one use:
// a picker that reads in its caller's transaction, an edit card that saves
// with its list. The dataset keeps pointing at the transaction it was given,
// and that transaction may belong to a window that closes and frees it; a
// later open on it would run on freed memory. The loan moves the dataset to
// the lent transaction and, when the loan ends, closes it and gives it back
// to the transaction it had before, so the dataset never outlives the use
// on someone else's transaction. The dataset may be freed first; then the
// loan has nothing to give back. Loans on one dataset end in reverse order
// of their making.
class TransactionLoan {
public:
    // How the dataset comes back: closed (the next user opens it afresh), or
    // open again when it was open when lent (a pick list others show).
    enum class ReturnAs { Closed, AsItWas };

    TransactionLoan() = default;
    // Lends the dataset: it is closed and moved when it is on another
    // transaction, and nothing is lent (or given back) when it is already
    // on this one.
    TransactionLoan(QueryDataSet& dataSet, Transaction* lent, ReturnAs returnAs = ReturnAs::Closed);
    ~TransactionLoan();
    TransactionLoan(TransactionLoan&& other) noexcept;
    TransactionLoan& operator=(TransactionLoan&& other) noexcept;
    TransactionLoan(const TransactionLoan&) = delete;
    TransactionLoan& operator=(const TransactionLoan&) = delete;

    // Ends the loan now: the dataset closed and back on its own transaction.
    void giveBack();
    // Whether this loan has the dataset out.
    bool lends(const QueryDataSet& dataSet) const;

private:
    QPointer<QueryDataSet> m_dataSet;
    Transaction* m_home = nullptr;
    bool m_reopen = false;
};

} // namespace zq::db
