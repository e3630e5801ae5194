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

// The sub-ledger balances: one line per account and sub-account of the
// period (opening balance, turnover, period and closing balance) and the
// journal rows of the current line, read from the company database's report
// procedures in one read transaction of the module's own. The opener sets the
// selection on the header query; the lower queries take it from there and
// the current account and sub-account when they open.
class TdmReskontra : public TdmLedgerLevels {
    Q_OBJECT
public:
    explicit TdmReskontra(zq::db::Database& company, QObject* owner = nullptr);
    ~TdmReskontra() override;

    // The header query's parameters, in the procedure's order.
    static const QStringList& paisParamNames();
    // Those of the row, totals and currency queries: the single account and
    // sub-account (P_KONTO, P_AK) in place of the ranges, no hiding of empty
    // lines.
    static const QStringList& readParamNames();

    zq::db::QueryDataSet* quResPais = nullptr;
    zq::db::QueryDataSet* quResRead = nullptr;
    zq::db::QueryDataSet* quKoondReskontrale = nullptr;
    zq::db::DataSource* dsResPais = nullptr;
    zq::db::DataSource* dsResRead = nullptr;

    // Set by the summary print while it walks the header: the rows do not
    // follow the header meanwhile.
    bool Trykkimisel = false;
    // The state-accounting filter caption the window writes and the prints read.
    QString RRmtpFiltTekst;

    // The summary print's switch; turning it off reads the rows of the
    // current line again.
    void setTrykkimisel(bool on);

protected:
    // The handlers the currency variant replaces: there the rows follow the
    // currency level, not the header.
    virtual void quResPaisBeforeOpen();
    virtual void quResPaisAfterClose();
    virtual void dsResPaisDataChange();
    virtual void quResReadBeforeOpen();
    // The header's selection and the current line's P_KONTO and P_AK into a
    // query of one sub-account.
    void copyParams(zq::db::QueryDataSet& target);
    bool headerFollows() const;

private:
    static void labelReadFields(zq::db::QueryDataSet& query);
};

// The sub-ledger balances by currency: between the header and the rows one
// line per transaction currency of the current sub-account, in the
// presentation currency and in that currency. The rows follow the current
// currency line; the opener leaves P_VAL_KOOD unset. The currency level keeps
// following the header while the summary print runs (it prints it).
class TdmReskontraVal : public TdmReskontra {
    Q_OBJECT
public:
    explicit TdmReskontraVal(zq::db::Database& company, QObject* owner = nullptr);
    ~TdmReskontraVal() override;

    zq::db::QueryDataSet* quResVal = nullptr;
    zq::db::DataSource* dsResVal = nullptr;

protected:
    void quResPaisBeforeOpen() override;
    void quResPaisAfterClose() override;
    void dsResPaisDataChange() override;
    void quResReadBeforeOpen() override;

private:
    void dsResValDataChange();
    void quResValBeforeOpen();
};

} // namespace zq::statements
