#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

#include <memory>

namespace zq::db {
class Database;
class QueryDataSet;
class Transaction;
} // namespace zq::db

namespace zq::ledger {

// How a mapping rule matches an invoice row's text (E_ARVE_IMP_VASTED.REA_SELGITUS_OPT).
enum class TReaSelgitusOpt { Sisaldab = 0, Algab = 1, Vordub = 2, RegEkspr = 3 };

// The words shown for the stored numbers, in number order.
const QStringList& reaSelgitusOptWords();
// The word of a stored number; empty for none.
QString reaSelgitusOptText(const QVariant& stored);
// The stored number of a word (any letter case), null for an empty text;
// another word raises EZQError naming it.
QVariant reaSelgitusOptValue(const QString& word);

// The expense-account mapping rules of received e-invoices: the query
// quEArveImpVasted over E_ARVE_IMP_VASTED with the partner's full name, on a
// transaction of its own. Each posted or deleted row is committed at once; a
// rule that names nothing to match, or no expense account, is refused with
// the cause before anything is written.
class TdmEArveImpVasted : public QObject {
    Q_OBJECT
public:
    explicit TdmEArveImpVasted(zq::db::Database& database, QObject* owner = nullptr);
    ~TdmEArveImpVasted() override;

    zq::db::QueryDataSet& quEArveImpVasted() { return *m_query; }
    zq::db::Transaction& trEArveImp() { return *m_transaction; }

private:
    void setUpFields();
    void checkRule();

    std::unique_ptr<zq::db::Transaction> m_transaction;
    zq::db::QueryDataSet* m_query = nullptr;
};

} // namespace zq::ledger
