#pragma once

#include <QDate>
#include <QObject>
#include <QString>

#include <memory>

namespace zq::db {
class Database;
class DataSource;
class QueryDataSet;
class Transaction;
} // namespace zq::db

namespace zq::statements {

// Which side of the account the listed balances lie on.
enum class EttemaksuPool { Deebetis = 0, Kreeditis = 1 };

// The report's settings, under the filter's saved-parameter keys. Dates are
// the texts as the main data module normalised them; empty means no limit.
struct EttemaksuSeaded {
    QString ALGUSKUUPAEV;
    QString LOPUKUUPAEV;
    QString KONTO_ALG;
    QString ALLKONTO_ALG;
    QString ALLKONTO_LOPP;
    QString VALUUTA;
    // 0 debit side; 1 and no choice (-1) the credit side.
    int KUS_SALDO = -1;
    bool ARVED_ERALDI = false;

    EttemaksuPool pool() const { return KUS_SALDO == 0 ? EttemaksuPool::Deebetis : EttemaksuPool::Kreeditis; }
};

// Prepayments: the sub-accounts (and, asked for, invoice references) of one
// account whose balance lies on the chosen side, and the journal rows of the
// current group. Every filter value is a bound parameter; the balances run
// over all entries up to the end date, the start date limits the rows only.
class TdmEttemaksud : public QObject {
    Q_OBJECT
public:
    explicit TdmEttemaksud(zq::db::Database& company, QObject* owner = nullptr);
    ~TdmEttemaksud() override;

    EttemaksuSeaded seaded;

    // Builds the group and row statements from the settings; an end or start
    // date that is no date raises the conversion error.
    void KoostaSQL();
    // The statements' texts, for the report's link parameters and tests.
    QString headSql() const;

    std::unique_ptr<zq::db::Transaction> trAruTrans;
    zq::db::QueryDataSet* quHead = nullptr;
    zq::db::QueryDataSet* quRead = nullptr;
    zq::db::QueryDataSet* quReadNull = nullptr;
    zq::db::DataSource* dsHead = nullptr;
    zq::db::DataSource* dsRead = nullptr;

    // Closes the rows and groups, ends the reading and starts a fresh one
    // (so that it sees what others committed), opens the groups.
    void Uuenda();
    // Both row levels and the groups closed.
    void Sulge();

private:
    void dsHeadDataChange();
    void bindFilters(zq::db::QueryDataSet& q, bool withStart) const;

    QDate m_start;
    QDate m_end;
};

} // namespace zq::statements
