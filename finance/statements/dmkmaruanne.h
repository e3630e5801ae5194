#pragma once

#include "finance/statements/riiginimed.h"

#include "core/db/decimal.h"

#include <QDate>
#include <QObject>
#include <QString>
#include <QVariantMap>

#include <functional>
#include <memory>

namespace zq::db {
class Database;
class DataSet;
class DataSource;
class QueryDataSet;
class Transaction;
} // namespace zq::db

namespace zq::statements {

// The breakdown reports' type identifiers (the report codes of the menu).
namespace kmaru {
inline constexpr const char* KM_ARUANNE = "KM_ARUANNE";
inline constexpr const char* LEPINGU_ARUANNE = "LEPINGU_ARUANNE";
inline constexpr const char* PROJEKTI_ARUANNE = "PROJEKTI_ARUANNE";
inline constexpr const char* PV_KLASS_ARUANNE = "PV_KLASS_ARUANNE";
inline constexpr const char* RIIKIDE_ARUANNE = "RIIKIDE_ARUANNE";
inline constexpr const char* OMAKAPIT_KL_ARUANNE = "OMAKAPIT_KL_ARUANNE";
inline constexpr const char* OBJ_KL_ARUANNE = "OBJ_KL_ARUANNE";
inline constexpr const char* TEG_ALA_KL_ARUANNE = "TEG_ALA_KL_ARUANNE";
inline constexpr const char* EMTAK_KL_ARUANNE = "EMTAK_KL_ARUANNE";
inline constexpr const char* MMKL_ARUANNE = "MMKL_ARUANNE";
inline constexpr const char* RAHAVOOG = "RAHAVOOG";
} // namespace kmaru

// The breakdown report: the entry rows of a period grouped by the values of
// one of their dimensions (VAT code, contract, project ...), each value with
// its opening balance, turnover and closing balance in the presentation
// currency, optionally split by account and by currency, and the entry rows
// of the selected line with a running balance after an opening row. The
// four statements are built from the parameters once, on the first Open;
// every text value the user typed is a bound parameter.
class TdmKMAruanne : public QObject {
    Q_OBJECT
public:
    // Without country names the country report shows the codes.
    TdmKMAruanne(zq::db::Database& company, const QString& title, const QString& reportType,
                 std::unique_ptr<TRiigiNimed> riigiNimed = {}, QObject* owner = nullptr);
    ~TdmKMAruanne() override;

    // --- parameters (set by the launcher before Open) ----------------------
    QString ReportType;
    QString Title;
    QString DimColumn;
    QString DimLabel;
    bool ShowAccounts = false;
    bool ShowCurrencies = false;
    QDate DateFrom, DateTo;
    QString AccountFrom, AccountTo;
    int SubAccountFrom = 0, SubAccountTo = 0;
    int ProjectFrom = 0, ProjectTo = 0;
    int OnlyNoProject = 0;
    int ContractFrom = 0, ContractTo = 0;
    int OnlyNoContract = 0;
    QString CurrencyCode;
    QString VatCode;
    QString CountryCode;
    QString AssetClassFrom, AssetClassTo;
    QString EquityClassFrom, EquityClassTo;
    QString ObjectClassFrom, ObjectClassTo;
    QString ActivityClassFrom, ActivityClassTo;
    QString EmtakFrom, EmtakTo;
    QString SalesTaxClassFrom, SalesTaxClassTo;
    QString CashFlowFrom, CashFlowTo;
    QString RTehPartKood, RTegevusalaKood, RAllikasKood, RRahavooKood;
    QString PresentationCurrency;
    bool HideZeroRows = false;
    // The company keeps state-accounting codes: only then do the four codes
    // filter.
    bool UsesRRmtp = false;

    // --- results --------------------------------------------------------
    bool SqlBuilt = false;
    zq::Decimal OpeningPlus, OpeningMinus, PeriodPlus, PeriodMinus, ClosingPlus, ClosingMinus, DebitTotal,
        CreditTotal;
    QString RRmtpCaption;
    QString KlassCaption;

    std::unique_ptr<zq::db::Transaction> trAruTrans;
    zq::db::QueryDataSet* quAruPais = nullptr;
    zq::db::QueryDataSet* quKontod = nullptr;
    zq::db::QueryDataSet* quValuutad = nullptr;
    zq::db::QueryDataSet* quKandeRead = nullptr;
    zq::db::DataSource* dsAruPais = nullptr;
    zq::db::DataSource* dsKontod = nullptr;
    zq::db::DataSource* dsValuutad = nullptr;

    // Opens the report; false (and the head closed) when it has no line and
    // keepEmpty is not set.
    bool Open(bool keepEmpty);
    // Reads the data again through the same statements, back on the lines
    // the user was on.
    void Refresh();
    void CalcTotals();

    // The built statements and the values bound to them, for whoever runs
    // the same statements bare (the benchmark).
    QString headSql() const { return m_headSql; }
    QString accountSql() const { return m_accountSql; }
    QString currencySql() const { return m_currencySql; }
    QString rowsSql() const { return m_rowsSql; }
    const QVariantMap& boundValues() const { return m_binds; }

private:
    std::unique_ptr<TRiigiNimed> m_riigiNimed;
    void BuildSql();
    void bindAll(zq::db::QueryDataSet& query);
    void quAruPaisCalcFields(zq::db::DataSet& ds);
    static void moveTo(zq::db::QueryDataSet& query, int recNo);

    int m_recPais = 0, m_recKontod = 0, m_recValuutad = 0, m_recRead = 0;
    QString m_headSql, m_accountSql, m_currencySql, m_rowsSql;
    QVariantMap m_binds;
};

} // namespace zq::statements
