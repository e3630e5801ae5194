#pragma once

#include "finance/statements/kujuarucache.h"

#include <QDate>
#include <QString>

#include <memory>
#include <vector>

namespace zq::db {
class MemDataSet;
class Transaction;
} // namespace zq::db

namespace zq::ledger {
class TdmZQMainData;
}

namespace zq::tax {

// The sales-revenue annex of the annual report (kind "XBRL_LISA_32"): the
// credit-minus-debit turnover of the sales accounts in a period and an
// optional comparison period, in the presentation currency and rounded to
// the chosen precision, broken down into four tables: EU countries,
// countries outside the EU, activities and EMTAK codes. Which accounts feed
// which tables comes from the general parameters "XBRL_LISA_32_MYYK_EL_SISE",
// "_MYYK_EL_VALJA" and "_MYYK_TAKL" of the company's chart of accounts. Each
// table keeps its ten largest rows and folds the rest into one row with an
// empty code; the first three also fold every row below a tenth of the
// largest. The statements' value cache and the automation hub read six of
// the totals by name.
class TdmMyygiTuluAru : public zq::statements::TdmCachedAruBaas {
public:
    TdmMyygiTuluAru(zq::statements::KujuAruCacheHost& host, zq::ledger::TdmZQMainData& mainData);
    ~TdmMyygiTuluAru() override;

    QDate PerAlgus;
    QDate PerLopp;
    bool VordlusPeriood = false;
    QDate VPAlgus;
    QDate VPLopp;
    // 0 cents, 1 whole units, 2 thousands.
    int YmardTapsus = 0;
    double Myyk_EL_Sise_AP_Kokku = 0;
    double Myyk_EL_Sise_VP_Kokku = 0;
    double Myyk_EL_Valja_AP_Kokku = 0;
    double Myyk_EL_Valja_VP_Kokku = 0;
    double Myyk_Takl_AP_Kokku = 0;
    double Myyk_Takl_VP_Kokku = 0;
    double Myyk_EMTAK_AP_Kokku = 0;
    double Myyk_EMTAK_VP_Kokku = 0;
    QString EsitusValuuta;

    // Registers in the running value cache, computes, and stays there on
    // success. A failure leaves the cache (the caller still owns the module)
    // and propagates.
    void Compute();
    // Rebuilds the four tables and the totals from the fields above. A
    // required account setting that is empty raises "Parameeter <name>
    // väärtustamata" before any statement runs.
    void ComputeTables();
    double GetValue(const QString& name, bool& found) override;

    QString GetYldParam(const QString& name, bool required);
    // "0.01", "1.0", "1000"; empty for another precision.
    QString GetYmardTapsusText() const;
    // "#,##0" for whole units and thousands, else "#,##0.00".
    QString GetDisplayFormat() const;
    double RoundSumma(double value) const;

    // The statement of the country tables with the account condition, and
    // of the activity and EMTAK tables; both bind PER_ALGUS, PER_LOPP,
    // ESITUS_VAL, FIR_RIIK, DEF_TEGEVUSALA and DEF_EMTAK.
    QString CountrySql(const QString& accountCondition) const;
    QString ActivitySql(const QString& accountCondition) const;
    // " AND (" + the setting's accounts as integers on KONTO_NR + ")".
    static QString AccountCondition(const QString& accounts);

    zq::db::MemDataSet& Myyk_EL_Sise() { return *m_elSise; }
    zq::db::MemDataSet& Myyk_EL_Valja() { return *m_elValja; }
    zq::db::MemDataSet& Myyk_Takl() { return *m_takl; }
    zq::db::MemDataSet& Myyk_EMTAK() { return *m_emtak; }
    zq::db::Transaction& trAruanne() { return *m_trAruanne; }

private:
    struct Rows;
    void defineTables();
    void runCountryQuery(const QString& sql, bool comparison, bool euTable, Rows& rows);
    void runActivityQuery(const QString& sql, bool comparison, Rows& takl, Rows& emtak);
    void fillTable(zq::db::MemDataSet& table, Rows& rows, bool shareRule);

    zq::ledger::TdmZQMainData& m_dm;
    std::unique_ptr<zq::db::Transaction> m_trAruanne;
    std::unique_ptr<zq::db::MemDataSet> m_elSise;
    std::unique_ptr<zq::db::MemDataSet> m_elValja;
    std::unique_ptr<zq::db::MemDataSet> m_takl;
    std::unique_ptr<zq::db::MemDataSet> m_emtak;
};

// The kind and the names of its account settings.
inline const QString kXbrlLisa32 = QStringLiteral("XBRL_LISA_32");

// Folds the small rows of a table ordered by its first amount, largest
// first: rows from the 11th on, and with the share rule every row strictly
// below a tenth of the first row's amount, become one row with an empty key
// holding their sums, at the place of the first of them. Answers whether
// anything was folded.
struct TMyygiRida {
    QString kood;
    QString nimi;
    double ap = 0;
    double vp = 0;
};
bool CollapseSmallRows(std::vector<TMyygiRida>& rows, bool shareRule);

} // namespace zq::tax
