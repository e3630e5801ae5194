#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <initializer_list>
#include <memory>
#include <span>
#include <utility>
#include <vector>

namespace zq::db {
class Database;
class QueryDataSet;
class Transaction;
} // namespace zq::db

namespace zq::statements {

// What the ledger reports that read the company's report procedures level by
// level (a header of balance lines, optionally the current line's
// currencies, and the journal rows under them) have in common.
namespace levels {

using FieldLabel = std::pair<const char*, const char*>;

// "SELECT columns FROM procedure(:P1, :P2, ...)".
QString callSql(const QString& columns, const QString& procedure, const QStringList& params);
// The header procedures' selection, in their order: period, account and
// sub-account ranges, the dimension filters, the presentation currency and
// the hiding of empty lines.
const QStringList& headerParamNames();
// The selection every journal report's procedure begins with: the period,
// the account, sub-account, project and contract ranges, the currency, the
// rows without a contract or project, the VAT code, the country and the
// asset class range.
const QStringList& selectionParamNames();
// The state-accounting filters that follow the dimension filters.
const QStringList& stateAccountingParamNames();
// The numeric fields shown in the format.
void formatAmounts(zq::db::QueryDataSet& query, const QString& format);
// Each named field gets its label; an empty label hides it.
void setLabels(zq::db::QueryDataSet& query, std::span<const FieldLabel> labels);
// The current row's text, trimmed; null on no row, a null or a blank.
QVariant currentTrimmed(zq::db::QueryDataSet& query, const char* field);

// The currency level's statement over the procedure and its labels, amounts
// and alignment once it opens.
QString currencyColumns();
void setUpCurrencyFields(zq::db::QueryDataSet& query);

} // namespace levels

// The levels' read transaction of the module's own and the header query the
// opener fills: a fresh reading sees what others committed since the last.
class TdmLedgerLevels : public QObject {
    Q_OBJECT
public:
    ~TdmLedgerLevels() override;

    std::unique_ptr<zq::db::Transaction> trAruTrans;

    // A selection value of the header query; null does not restrict.
    void setParam(const QString& name, const QVariant& value);
    QVariant param(const QString& name) const;
    bool isCurrency() const { return m_currency; }
    // Ends the last reading, its open levels closed first, so that the next
    // open starts a fresh read transaction.
    void StartReading();
    // The window is done: the levels close and the read transaction ends.
    void EndReading();

protected:
    TdmLedgerLevels(zq::db::Database& company, QObject* owner);
    // The levels from the top down; they close bottom up. The first is the
    // header.
    void setLevels(std::initializer_list<zq::db::QueryDataSet*> levels);
    // Called by the derived destructors while their handlers still exist.
    void closeLevels();

    bool m_currency = false;

private:
    std::vector<zq::db::QueryDataSet*> m_levels;
};

} // namespace zq::statements
