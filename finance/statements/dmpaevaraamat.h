#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <memory>

namespace zq::db {
class Database;
class DataSource;
class QueryDataSet;
class Transaction;
} // namespace zq::db

namespace zq::statements {

// The day book's data: the entry heads of the conditions from the company
// database's day-book procedure, their count, and the rows and totals of the
// current head in one presentation currency. One transaction of its own.
class TdmPaevaraamat : public QObject {
    Q_OBJECT
public:
    explicit TdmPaevaraamat(zq::db::Database& company, QObject* owner = nullptr);
    ~TdmPaevaraamat() override;

    // The day-book procedure's parameters, in its order.
    static const QStringList& paramNames();

    std::unique_ptr<zq::db::Transaction> trAruTrans;
    zq::db::QueryDataSet* quPaevaraamat = nullptr;
    zq::db::DataSource* dsPaevaRaamat = nullptr;
    zq::db::QueryDataSet* quPaevaRead = nullptr;
    zq::db::QueryDataSet* quKokku = nullptr;
    zq::db::QueryDataSet* quKandeid = nullptr;
    zq::db::DataSource* dsKandeid = nullptr;
    // The state-accounting caption the window builds and the print shows.
    QString RRmtpFilt;

    // The presentation currency of the rows and totals; the statements take
    // it as a bound value, so one module serves one currency at a time.
    void SetEsitusValuuta(const QString& code);
    const QString& esitusValuuta() const { return m_esitusVal; }

    void setParam(const QString& name, const QVariant& value);
    QVariant param(const QString& name) const;

    // Ends the last reading, its heads closed first, so that the next open
    // starts a fresh read transaction that sees what others committed since.
    void StartReading();
    // The window is done: the heads close and the read transaction ends.
    void EndReading();

private:
    QString m_esitusVal;
};

} // namespace zq::statements
