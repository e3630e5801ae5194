// The running totals of an entry (kanne_sums.h tells how they follow the
// rows).

#include "ledger/journal/kanne_sums.h"

#include "core/db/field.h"
#include "core/db/query.h"
#include "core/db/querydataset.h"
#include "ledger/journal/kanne.h"
#include "ledger/journal/kanne_rowwalk.h"

#include <vector>

using namespace zq::db;

namespace zq::journal::sums {

namespace {

Decimal decimalValue(const QVariant& v) {
    return Decimal::fromVariant(v).value_or(Decimal());
}

} // namespace

TKanneSums::TKanneSums(TdmKanne& kanne)
    : m_kanne(kanne) {}

TKanneSums::~TKanneSums() = default;

// Between two counts the running totals follow each saved and deleted row.
void TKanneSums::CalcSums() {
    DataSet& rows = m_kanne.quKandeRead();
    if (!rows.isActive())
        return;
    m_sumD = m_sumK = m_valVahe = m_rahaKontoSum = m_rvkSum = Decimal();
    m_severalCurrencies = false;
    m_currencyPending = false;
    m_cashPending = false;
    const int state = m_kanne.GetState();
    const bool editable = editableState(state);
    QString firstVal;
    int count = 0;
    if (!rows.isEditing() && countStoredRows(editable, count)) {
        // Counted by the database, every row of the entry without reading one.
    } else {
        // A pending row edit that the walk posts is counted by the walk.
        const bool wasCounting = m_inCalcSums;
        m_inCalcSums = true;
        struct Restore {
            bool& flag;
            bool saved;
            ~Restore() { flag = saved; }
        } restore{m_inCalcSums, wasCounting};
        TKanneRowWalk walk(rows);
        bool first = true;
        for (rows.first(); !rows.eof(); rows.next()) {
            ++count;
            if (!m_severalCurrencies) {
                const QString val = rows.value(QStringLiteral("VAL_KOOD")).toString().trimmed();
                if (first)
                    firstVal = val;
                else if (val != firstVal)
                    m_severalCurrencies = true;
                m_valVahe += rows.fieldByName(QStringLiteral("D_SUM_VAL")).asDecimal() -
                             rows.fieldByName(QStringLiteral("K_SUM_VAL")).asDecimal();
                first = false;
            }
            const Decimal d = rows.fieldByName(QStringLiteral("D_SUM")).asDecimal();
            const Decimal k = rows.fieldByName(QStringLiteral("K_SUM")).asDecimal();
            m_sumD += d;
            m_sumK += k;
            if (editable) {
                if (rows.value(QStringLiteral("RVK_ID")).toString().trimmed().isEmpty()) {
                    const QString konto = rows.value(QStringLiteral("KONTO_NR")).toString().trimmed();
                    if (!konto.isEmpty() && m_kanne.GetKontoOnRahaKonto(konto))
                        m_rahaKontoSum += d - k;
                } else {
                    m_rvkSum += d - k;
                }
            }
        }
    }
    m_sumsFollowRows = true;
    m_sumsRowCount = count;
    m_sumsState = state;
    m_sumsFirstVal = firstVal;
    if (m_severalCurrencies)
        m_valVahe = Decimal();
    m_vahe = m_sumD - m_sumK;
    if (m_view)
        m_view->SumsChanged(m_kanne);
    CalcCurrentRowDiff();
}

void TKanneSums::CalcCurrentRowDiff() {
    DataSet& rows = m_kanne.quKandeRead();
    if (!rows.isActive() || rows.state() == DataSetState::Insert || rows.fetchedCount() == 0) {
        m_curRowVahe = Decimal();
        m_vaheIlmaCurRow = m_vahe;
        return;
    }
    m_curRowVahe = rows.fieldByName(QStringLiteral("D_SUM")).asDecimal() -
                   rows.fieldByName(QStringLiteral("K_SUM")).asDecimal();
    m_vaheIlmaCurRow = m_vahe - m_curRowVahe;
}

// The current row as the totals count it; atEditStart: the values it had
// when its edit began (the values the totals hold for a saved row).
TKanneSums::RowSums TKanneSums::currentRowSums(bool atEditStart) {
    DataSet& rows = m_kanne.quKandeRead();
    auto value = [&rows, atEditStart](const QString& name) {
        const Field& f = rows.fieldByName(name);
        return atEditStart ? f.oldValue() : f.value();
    };
    RowSums s;
    s.counted = true;
    s.d = decimalValue(value(QStringLiteral("D_SUM")));
    s.k = decimalValue(value(QStringLiteral("K_SUM")));
    s.valD = decimalValue(value(QStringLiteral("D_SUM_VAL")));
    s.valK = decimalValue(value(QStringLiteral("K_SUM_VAL")));
    s.val = value(QStringLiteral("VAL_KOOD")).toString().trimmed();
    if (editableState(m_sumsState)) {
        if (value(QStringLiteral("RVK_ID")).toString().trimmed().isEmpty()) {
            const QString konto = value(QStringLiteral("KONTO_NR")).toString().trimmed();
            if (!konto.isEmpty() && m_kanne.GetKontoOnRahaKonto(konto))
                s.raha = s.d - s.k;
        } else {
            s.rvk = s.d - s.k;
        }
    }
    return s;
}

void TKanneSums::addRowSums(const RowSums& row, int sign) {
    if (!row.counted)
        return;
    const Decimal factor(sign, 0);
    m_sumD += factor * row.d;
    m_sumK += factor * row.k;
    m_valVahe += factor * (row.valD - row.valK);
    m_rahaKontoSum += factor * row.raha;
    m_rvkSum += factor * row.rvk;
    m_sumsRowCount += sign;
}

// Only while every row has one currency does one row's difference keep the
// entry-currency difference exact; the first row's currency is then the
// currency of all of them.
void TKanneSums::followRowChange(const RowSums& before, const RowSums& after) {
    if (!m_sumsFollowRows || m_inCalcSums)
        return;
    // While the currencies are yet to be counted, the count will find the
    // change among the stored rows.
    const bool sameCurrency =
        m_currencyPending ||
        (!m_severalCurrencies && (!before.counted || !after.counted || before.val == after.val) &&
         (!after.counted || m_sumsRowCount - int(before.counted) == 0 || after.val == m_sumsFirstVal));
    if (!sameCurrency || m_kanne.GetState() != m_sumsState) {
        m_sumsFollowRows = false;
        return;
    }
    addRowSums(before, -1);
    addRowSums(after, 1);
    if (!m_currencyPending && after.counted && m_sumsRowCount == 1)
        m_sumsFirstVal = after.val;
    m_vahe = m_sumD - m_sumK;
}

std::pair<Decimal, Decimal> TKanneSums::ShownSums() {
    std::pair<Decimal, Decimal> sums{m_sumD, m_sumK};
    DataSet& rows = m_kanne.quKandeRead();
    if (!rows.isActive() || !rows.isEditing() || m_inCalcSums || m_kanne.GetState() != m_sumsState)
        return sums;
    const RowSums now = currentRowSums(false);
    sums.first += now.d;
    sums.second += now.k;
    if (rows.state() == DataSetState::Edit) {
        // The totals hold the row as it was saved.
        const RowSums saved = currentRowSums(true);
        sums.first -= saved.d;
        sums.second -= saved.k;
    }
    return sums;
}

void TKanneSums::CalcSumsAfterRowChange() {
    if (!m_sumsFollowRows || m_kanne.GetState() != m_sumsState || !m_kanne.quKandeRead().isActive()) {
        CalcSums();
        return;
    }
    m_vahe = m_sumD - m_sumK;
    if (m_view)
        m_view->SumsChanged(m_kanne);
    CalcCurrentRowDiff();
}

// A saved row moves the totals as soon as its values are stored: at its
// return to browsing, which the rows' data source and so the entry window
// hear after this module, or at the latest after the post. A post that
// fails and is cancelled moves nothing.
void TKanneSums::FollowSavedRow() {
    if (!m_rowSavePending || m_kanne.quKandeRead().state() != DataSetState::Browse)
        return;
    m_rowSavePending = false;
    followRowChange(m_rowBefore, currentRowSums(false));
}

// The full count of rows that are all stored (none being edited): one
// aggregate of the entry's rows in the entry transaction, the same totals as
// a walk over them, without reading a row or sorting them. The entry window
// shows the amounts in the base currency only: the entry-currency difference
// and the currencies (countStoredCurrencies) are counted when first asked,
// and so are the cash accounts' part and the rows with a cash-flow class,
// which need the rows grouped by account, a sort of every row
// (countStoredCashRows).
// false: the rows are not the entry's stored rows, count them by walking.
bool TKanneSums::countStoredRows(bool editable, int& count) {
    DataSet& rows = m_kanne.quKandeRead();
    const QVariant headId = m_kanne.quKandeRead().param(QStringLiteral("HEAD_ID"));
    if (!rows.isActive() || headId.isNull() || headId.toInt() != m_kanne.HeadId() || m_kanne.HeadId() <= 0)
        return false;
    // Rows that are all read already (a small entry, one fetch) are walked:
    // no statement more for every document a batch posts.
    if (!m_kanne.quKandeRead().canFetchMore())
        return false;
    if (!m_quRowSums) {
        m_quRowSums = std::make_unique<Query>(
            m_kanne.trKanne(),
            QStringLiteral(
                "SELECT COUNT(*), SUM(R.D_SUM), SUM(R.K_SUM) FROM KANDE_READ R WHERE R.HEAD_ID = :HEAD_ID"));
        m_quRowSums->setKeepPrepared(true); // every large entry's opening asks it
    }
    Query& q = *m_quRowSums;
    q.close();
    q.setParam(QStringLiteral("HEAD_ID"), m_kanne.HeadId());
    q.open();
    try {
        if (q.next()) {
            count = q.value(0).toInt();
            m_sumD = decimalValue(q.value(1));
            m_sumK = decimalValue(q.value(2));
        }
    } catch (...) {
        q.close();
        throw;
    }
    q.close();
    m_currencyPending = true;
    m_cashPending = editable;
    m_pendingHeadId = m_kanne.HeadId();
    return true;
}

// The statement of a count left until asked (pending), opened on the entry
// it is pending for. When another entry is open now, its totals are counted
// first, which leaves the part pending again for it when it is large; none
// when that count gave the part already. The part stays pending when the
// statement cannot be opened.
Query* TKanneSums::openPendingCount(bool& pending, std::unique_ptr<Query>& statement, const QString& sql) {
    if (m_pendingHeadId != m_kanne.HeadId()) {
        CalcSums();
        if (!pending)
            return nullptr;
    }
    if (!statement)
        statement = std::make_unique<Query>(m_kanne.trKanne(), sql);
    statement->close();
    statement->setParam(QStringLiteral("HEAD_ID"), m_pendingHeadId);
    statement->open();
    pending = false;
    return statement.get();
}

// The currencies of the stored rows, left by the count of a large entry
// until asked: their entry-currency difference, and whether they have more
// than one currency, told apart by their least and greatest code (and
// whether a row has none), in the entry transaction. Every row saved since
// the count is in it, so it replaces what the following of those rows added.
void TKanneSums::countStoredCurrencies() {
    Query* opened = openPendingCount(
        m_currencyPending, m_quCurrencySums,
        QStringLiteral("SELECT COUNT(*), SUM(R.D_SUM_VAL), SUM(R.K_SUM_VAL), MIN(R.VAL_KOOD), "
                       "MAX(R.VAL_KOOD), COUNT(R.VAL_KOOD) FROM KANDE_READ R "
                       "WHERE R.HEAD_ID = :HEAD_ID"));
    if (!opened)
        return;
    Query& q = *opened;
    QString least, greatest;
    bool noCode = false;
    Decimal valD, valK;
    try {
        if (q.next()) {
            valD = decimalValue(q.value(1));
            valK = decimalValue(q.value(2));
            // Trailing blanks compare equal in the database and are cut
            // here; the walk trims the codes alike.
            least = q.value(3).toString().trimmed();
            greatest = q.value(4).toString().trimmed();
            noCode = q.value(5).toInt() < q.value(0).toInt();
        }
    } catch (...) {
        q.close();
        m_currencyPending = true;
        throw;
    }
    q.close();
    // A row without a code counts as an empty one, as the walk reads it.
    const bool several = least != greatest || (noCode && !greatest.isEmpty());
    m_severalCurrencies = several;
    m_valVahe = several ? Decimal() : valD - valK;
    m_sumsFirstVal = several ? least : greatest;
}

Decimal TKanneSums::ValVahe() {
    if (m_currencyPending)
        countStoredCurrencies();
    return m_valVahe;
}

bool TKanneSums::SeveralCurrencies() {
    if (m_currencyPending)
        countStoredCurrencies();
    return m_severalCurrencies;
}

Decimal TKanneSums::RahaKontodeSumma() {
    if (m_cashPending)
        countStoredCashRows();
    return m_rahaKontoSum;
}

Decimal TKanneSums::RahavooKlassideSumma() {
    if (m_cashPending)
        countStoredCashRows();
    return m_rvkSum;
}

// The two parts of the stored rows only the cash-flow check asks for, left
// by the count of a large entry until asked: the cash accounts' sum of the
// rows without a cash-flow class and the sum of the rows with one, from the
// entry's rows grouped by account in the entry transaction, each account
// told by the account cache. Every row saved since the count is in it, so
// it replaces what the following of those rows added.
void TKanneSums::countStoredCashRows() {
    Query* opened =
        openPendingCount(m_cashPending, m_quCashSums,
                         QStringLiteral("SELECT R.KONTO_NR, SUM(IIF(R.RVK_ID <> '', 0, R.D_SUM)), "
                                        "SUM(IIF(R.RVK_ID <> '', 0, R.K_SUM)), "
                                        "SUM(IIF(R.RVK_ID <> '', R.D_SUM, 0)), "
                                        "SUM(IIF(R.RVK_ID <> '', R.K_SUM, 0)) FROM KANDE_READ R "
                                        "WHERE R.HEAD_ID = :HEAD_ID GROUP BY R.KONTO_NR"));
    if (!opened)
        return;
    Query& q = *opened;
    struct Group {
        QString konto;
        Decimal d, k, rvk;
    };
    std::vector<Group> groups;
    try {
        while (q.next())
            groups.push_back({q.value(0).toString().trimmed(), decimalValue(q.value(1)),
                              decimalValue(q.value(2)), decimalValue(q.value(3)) - decimalValue(q.value(4))});
    } catch (...) {
        q.close();
        m_cashPending = true;
        throw;
    }
    q.close();
    Decimal raha, rvk;
    for (const Group& g : groups) {
        if (!g.konto.isEmpty() && m_kanne.GetKontoOnRahaKonto(g.konto))
            raha += g.d - g.k;
        rvk += g.rvk;
    }
    m_rahaKontoSum = raha;
    m_rvkSum = rvk;
}

void TKanneSums::InstallRules() {
    DataSet& rows = m_kanne.quKandeRead();
    auto chain = [](DataSet::Handler& slot, DataSet::Handler added) {
        slot = [previous = std::move(slot), added = std::move(added)](DataSet& ds) {
            if (previous)
                previous(ds);
            added(ds);
        };
    };
    chain(rows.beforePost, [this](DataSet& ds) {
        // A posting run counts its rows itself and the post counts them all.
        if (m_kanne.IsPosting) {
            m_sumsFollowRows = false;
            return;
        }
        m_rowBefore = ds.state() == DataSetState::Insert ? RowSums{} : currentRowSums(true);
        m_rowSavePending = true;
    });
    chain(rows.afterPost, [this](DataSet&) { FollowSavedRow(); });
    chain(rows.beforeCancel, [this](DataSet&) { m_rowSavePending = false; });
    chain(rows.beforeDelete, [this](DataSet& ds) {
        m_rowBefore = ds.state() == DataSetState::Insert ? RowSums{} : currentRowSums(true);
    });
    chain(rows.afterDelete, [this](DataSet&) { followRowChange(m_rowBefore, RowSums{}); });
    // Rows opened or closed are counted afresh.
    chain(rows.afterOpen, [this](DataSet&) { m_sumsFollowRows = false; });
    chain(rows.afterClose, [this](DataSet&) { m_sumsFollowRows = false; });
}

} // namespace zq::journal::sums

namespace zq::journal {

TKanneSumsViewScope::TKanneSumsViewScope(TdmKanne& kanne, TKanneSumsView& view)
    : m_kanne(kanne)
    , m_previous(kanne.Sums().m_view) {
    kanne.Sums().m_view = &view;
}

TKanneSumsViewScope::~TKanneSumsViewScope() {
    m_kanne.Sums().m_view = m_previous;
}

} // namespace zq::journal
