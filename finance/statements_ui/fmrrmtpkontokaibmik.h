#pragma once

#include "finance/statements/rrmtpkontokaibmik.h"
#include "finance/statements_ui/fmpeafil.h"
#include "ui/framework/fmlihtarubaas.h"

#include <QStringList>

#include <memory>

namespace zq::db {
class Database;
class Transaction;
} // namespace zq::db

namespace zq::statements {

struct TReportRunContext;

// The conditions of the state-accounting account turnover: the
// general-ledger filter without a required account range.
class TfmRRmtpKontoKaibmikFil : public TfmPeaFil {
    Q_OBJECT
public:
    TfmRRmtpKontoKaibmikFil(zq::ui::TWindowServices& services, QWidget* owner,
                            const TReportParamMemory* memory = nullptr);

    bool IsKontoRequired() override;

    // The conditions as the report takes them: empty dates and numbers set
    // no limit, a ticked only-unset box becomes "NULL". A date or number
    // that does not convert raises EZQError.
    TRRmtpKontoKaibmikParams reportParams() const;
};

// "Riigi raamatupidamise kontokäibmik": per account and combination of the
// four state-accounting codes the opening balance, the period's turnover
// and the closing balance, each shown on its debit or credit side.
class TfmRRmtpKontoKaibmik : public zq::ui::TfmLihtAruBaas {
    Q_OBJECT
public:
    // The report reads the company database on a read-only transaction of
    // its own.
    TfmRRmtpKontoKaibmik(zq::ui::TWindowServices& services, zq::db::Database& company,
                         QWidget* owner = nullptr);
    ~TfmRRmtpKontoKaibmik() override;

    // Set by the opener before the first run.
    TRRmtpKontoKaibmikParams Params;
    QString EsitusValuuta;
    bool SqlTehtud = false;

    void BuildReportSQL(QStringList& statementLines) override;
    void SetReportParams() override;

    void quAruanneCalcFields();
    void quAruanneD_ALGGetText(zq::db::Field& field, QString& text);
    void quAruanneD_LOPPGetText(zq::db::Field& field, QString& text);

private:
    void setupFields();
    std::unique_ptr<zq::db::Transaction> m_tr;
    TRRmtpKontoKaibmikSql m_sql;
};

// The menu command: the filter under "RRMTP_KONTOKAIBMIK" with its values
// from the link's list or the stored ones, then the report window run and
// shown. Null when the user cancelled.
TfmRRmtpKontoKaibmik* RunRRmtpKontoKaibmik(TReportRunContext& context, const QStringList* params = nullptr);

} // namespace zq::statements
