#include "core/db/transaction_loan.h"

#include "core/db/querydataset.h"

namespace zq::db {

TransactionLoan::TransactionLoan(QueryDataSet& dataSet, Transaction* lent, ReturnAs returnAs) {
    if (dataSet.transaction() == lent)
        return;
    const bool wasOpen = dataSet.isActive();
    Transaction* home = dataSet.transaction();
    dataSet.setTransaction(lent);
    m_dataSet = &dataSet;
    m_home = home;
    m_reopen = returnAs == ReturnAs::AsItWas && wasOpen;
}

TransactionLoan::~TransactionLoan() {
    giveBack();
}

TransactionLoan::TransactionLoan(TransactionLoan&& other) noexcept
    : m_dataSet(other.m_dataSet)
    , m_home(other.m_home)
    , m_reopen(other.m_reopen) {
    other.m_dataSet.clear();
    other.m_home = nullptr;
}

TransactionLoan& TransactionLoan::operator=(TransactionLoan&& other) noexcept {
    if (this != &other) {
        giveBack();
        m_dataSet = other.m_dataSet;
        m_home = other.m_home;
        m_reopen = other.m_reopen;
        other.m_dataSet.clear();
        other.m_home = nullptr;
    }
    return *this;
}

bool TransactionLoan::lends(const QueryDataSet& dataSet) const {
    return m_dataSet.data() == &dataSet;
}

void TransactionLoan::giveBack() {
    QueryDataSet* ds = m_dataSet.data();
    m_dataSet.clear();
    if (!ds)
        return;
    // A close handler that refuses cannot keep the dataset on a transaction
    // that may go next: the rows are dropped without it.
    try {
        ds->close();
    } catch (...) {
        DataSet::Handler before = ds->beforeClose;
        ds->beforeClose = nullptr;
        try {
            ds->close();
        } catch (...) {
        }
        ds->beforeClose = before;
    }
    if (ds->isActive())
        return;
    ds->setTransaction(m_home);
    if (!m_reopen || !m_home)
        return;
    // Given back as it was lent; a list that cannot be read now is read by
    // its next user.
    try {
        ds->open();
    } catch (...) {
    }
}

} // namespace zq::db
