#pragma once

#include "finance/statements/ledgerlevels.h"

#include <QString>
#include <QStringList>
#include <QVariant>

namespace zq::db {
class Database;
class DataSource;
class QueryDataSet;
} // namespace zq::db

namespace zq::statements {

// The trial balance's data: the account rows of the period, the journal rows
// of the current account and that account's totals, all read from the
// company database's report procedures in one read-only snapshot
// transaction of the module's own: a reading is one state of the books,
// whatever others commit meanwhile, until the next reading or the window's
// end. The opener sets the parameters on the account query; the two other
// queries take theirs from it and the current account when they open.
class TdmKaibmik : public TdmLedgerLevels {
    Q_OBJECT
public:
    explicit TdmKaibmik(zq::db::Database& company, QObject* owner = nullptr);
    ~TdmKaibmik() override;

    // The account query's parameters, in the procedure's order.
    static const QStringList& paisParamNames();
    // Those of the entry-row and totals queries: no account range, no
    // hiding of empty accounts, the single account P_KONTO third.
    static const QStringList& readParamNames();

    zq::db::QueryDataSet* quKaibmikPais = nullptr;
    zq::db::QueryDataSet* quKaibmikRead = nullptr;
    zq::db::QueryDataSet* quKoondKaibmikule = nullptr;
    zq::db::DataSource* dsKaibmikPais = nullptr;
    zq::db::DataSource* dsKaibmikRead = nullptr;
    // The state-accounting filter caption the window writes and the prints read.
    QString RRmtpFilt;

    // Folds the monthly turnover the postings left into one row per account,
    // month and currency; every account query runs it first.
    void CompactTurnover();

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
    // The entry rows open on the opening balance of the level's current row
    // (the account, or its currency).
    void setOpening(zq::db::QueryDataSet& level);

private:
    static QString readSql();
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
