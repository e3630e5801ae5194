#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <memory>

namespace zq::db {
class Database;
class QueryDataSet;
class Transaction;
} // namespace zq::db

namespace zq::statements {

// The general ledger's data: the ledger rows of the conditions from the
// company database's ledger procedure (each account's opening balance, its
// entry rows with the running balance and its totals) and the number of
// entries and entry rows they cover, read in one transaction of its own so
// that the rows and the counts agree.
class TdmPearaamat : public QObject {
    Q_OBJECT
public:
    explicit TdmPearaamat(zq::db::Database& company, QObject* owner = nullptr);
    ~TdmPearaamat() override;

    // The ledger procedure's parameters, in its order.
    static const QStringList& paramNames();

    // Row types of quPearaamat's REA_TYYP.
    enum RowType { Algsaldo = 0, KandeRida = 1, Kokku = 2 };

    std::unique_ptr<zq::db::Transaction> trAruTrans;
    zq::db::QueryDataSet* quPearaamat = nullptr;
    zq::db::QueryDataSet* quKandeidRidu = nullptr;
    // The state-accounting caption the window builds and the print shows.
    QString RRmtpFilt;

    void setParam(const QString& name, const QVariant& value);
    QVariant param(const QString& name) const;

    // Closes the rows and commits the reading when active, so that the next
    // opening starts a fresh one that sees what others committed since.
    void StartReading();
    // The window is done: the rows close and the reading is committed.
    void EndReading();
};

} // namespace zq::statements
