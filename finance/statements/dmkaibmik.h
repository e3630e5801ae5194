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

// The trial balance's data: the account rows of the period, the journal rows
// of the current account and that account's totals, all read from the
// company database's report procedures in one transaction of the module's
// own. The opener sets the parameters on the account query; the two other
// queries take theirs from it and the current account when they open.
class TdmKaibmik : public QObject {
    Q_OBJECT
public:
    explicit TdmKaibmik(zq::db::Database& company, QObject* owner = nullptr);
    ~TdmKaibmik() override;

    // The account query's parameters, in the procedure's order.
    static const QStringList& paisParamNames();
    // Those of the entry-row and totals queries: no account range, no
    // hiding of empty accounts, the single account P_KONTO third.
    static const QStringList& readParamNames();

    std::unique_ptr<zq::db::Transaction> trAruTrans;
    zq::db::QueryDataSet* quKaibmikPais = nullptr;
    zq::db::QueryDataSet* quKaibmikRead = nullptr;
    zq::db::QueryDataSet* quKoondKaibmikule = nullptr;
    zq::db::DataSource* dsKaibmikPais = nullptr;
    zq::db::DataSource* dsKaibmikRead = nullptr;
    // The state-accounting filter caption the window writes and the prints read.
    QString RRmtpFilt;

    // A filter value of the account query; null does not restrict.
    void setParam(const QString& name, const QVariant& value);
    QVariant param(const QString& name) const;
    bool isCurrency() const { return m_currency; }
    // Folds the monthly turnover the postings left into one row per account,
    // month and currency; every account query runs it first.
    void CompactTurnover();

protected:
    // The currency variant derives from this module.
    bool m_currency = false;

private:
    void quKaibmikPaisBeforeOpen();
    void quKaibmikPaisAfterClose();
    void dsKaibmikPaisDataChange();
    void copyParams(zq::db::QueryDataSet& target);
    static void labelReadFields(zq::db::QueryDataSet& query);
    static void formatAmounts(zq::db::QueryDataSet& query, const QString& format);
};

} // namespace zq::statements
