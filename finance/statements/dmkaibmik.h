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
    // A fresh read transaction for the next reading, so that it sees what
    // others committed since the last; the account and entry rows of the
    // last reading are closed first.
    void StartReading();
    // The window is done: the rows close and the read transaction ends.
    void EndReading();

protected:
    // The handlers the currency variant replaces: the entry rows follow the
    // currency rows there, not the account.
    virtual void quKaibmikPaisBeforeOpen();
    virtual void quKaibmikPaisAfterClose();
    virtual void dsKaibmikPaisDataChange();
    virtual void quKaibmikReadBeforeOpen();
    // The opener's parameters of the account query and P_KONTO of the
    // current account into a query of one account.
    void copyParams(zq::db::QueryDataSet& target);
    static void formatAmounts(zq::db::QueryDataSet& query, const QString& format);

    // The currency variant derives from this module.
    bool m_currency = false;

private:
    static void labelReadFields(zq::db::QueryDataSet& query);
};

// The trial balance by currency: between the accounts and the entry rows,
// one row per transaction currency of the current account (the balances
// and turnover in the presentation currency and in that currency). The
// entry rows follow the current currency row: an account without currency
// rows shows none. The opener leaves P_VAL_KOOD unset.
class TdmKaibmikVal : public TdmKaibmik {
    Q_OBJECT
public:
    explicit TdmKaibmikVal(zq::db::Database& company, QObject* owner = nullptr);
    ~TdmKaibmikVal() override;

    zq::db::QueryDataSet* quKaibmikVal = nullptr;
    zq::db::DataSource* dsKaibmikVal = nullptr;

protected:
    void quKaibmikPaisBeforeOpen() override;
    void quKaibmikPaisAfterClose() override;
    void dsKaibmikPaisDataChange() override;
    void quKaibmikReadBeforeOpen() override;

private:
    void dsKaibmikValDataChange();
};

} // namespace zq::statements
