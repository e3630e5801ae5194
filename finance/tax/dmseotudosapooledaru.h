#pragma once

#include "core/db/decimal.h"
#include "finance/statements/kujuarucache.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <memory>

namespace zq::db {
class DataSet;
class MemDataSet;
class Query;
class QueryDataSet;
class Transaction;
} // namespace zq::db

namespace zq::ledger {
class TdmZQMainData;
}

namespace zq::tax {

inline const QString kXbrlLisa43 = QStringLiteral("XBRL_LISA_43");

// The annual report's related parties ("XBRL_LISA_43"): the parent company
// (relation kind 4) and the consolidation group (kind 7) valid at the end of
// the report period in quEmaKontsern, and per relation kind and partner the
// receivables and liabilities at both period ends and the turnovers of both
// periods (Partnerid), totalled per kind (Saldod). Every total is served by
// the name of its field, "_" and the relation kind (AP_TULUD_3) to the
// statements' value cache and the automation hub.
//
// Balances are converted at the rate of their period's end, turnovers at the
// rate of each row's date. Partners are found through their sub-accounts of
// group 1; income and expense rows, which carry none, through the entry's one
// partner sub-account or else the entry's partner name.
class TdmSeotudOsaPooledAru : public zq::statements::TdmCachedAruBaas {
public:
    TdmSeotudOsaPooledAru(zq::ledger::TdmZQMainData& mainData, zq::statements::KujuAruCacheHost& host);
    ~TdmSeotudOsaPooledAru() override;

    bool Arvutamisel = false;
    bool SaldodArvutatud = false;
    QDate PerAlgus;
    QDate PerLopp;
    bool VordlusPeriood = false;
    QDate VPAlgus;
    QDate VPLopp;
    int YmardTapsus = 0;
    QString EsitusValuuta;

    // Registers with the value cache, opens the parent/group list, computes
    // the balance tables unless the module waits for a first request (a run
    // without a window while no cache runs), and stays registered.
    void Compute();
    void OpenEmaKontsern(bool computeNow);
    void ComputeSaldod();
    double GetValue(const QString& variable, bool& found) override;
    // A Saldod amount field, "_" and a relation kind above 0.
    bool ParseSaldoValueName(const QString& name, int& seotuseLiik, QString& fieldName) const;

    QString GetYldParam(const QString& name, bool required);
    QString GetYmardTapsusText() const;
    QString GetDisplayFormat() const;
    zq::Decimal RoundSumma(const zq::Decimal& value) const;

    // The statement builders; dates and the currency are bound parameters.
    // Amount types: 0 debit minus credit, 1 debit, 2 credit, 3 credit minus
    // debit; rate kind 1 the period end, else each row's date.
    QString EsitusSummaSql(int summaTyyp, int kursiLiik, const QString& alias) const;
    QString BuildBalanceSql(const QString& kontod) const;
    QString BuildTurnoverSql(const QString& kontod, int summaTyyp) const;
    QString BuildHeadPartnerSql(const QString& kontod, int summaTyyp) const;

    // Hub requests: notFound is set when the name is not served.
    double DMEsindajaWrap1GetFieldAsDouble(const QString& name, bool& notFound);
    QString DMEsindajaWrap1GetFieldAsString(const QString& name, bool& notFound);
    void DMEsindajaWrap1LeiaDataSet(const QString& dataSetName);
    // The hub's release notice: a module computed without a window
    // (releaseWithHub) frees itself; true when it did.
    bool DMEsindajaWrap1Vabasta();

    zq::db::QueryDataSet& quEmaKontsern() { return *m_quEmaKontsern; }
    zq::db::MemDataSet& Saldod() { return *m_saldod; }
    zq::db::MemDataSet& Partnerid() { return *m_partnerid; }
    zq::db::Transaction& trAruanne() { return *m_trAruanne; }
    zq::ledger::TdmZQMainData& mainData() { return m_dm; }

    // The twenty amount fields, in their order in both tables.
    static const QStringList& SummaFields();

private:
    void createTables();
    void addAmountFields(zq::db::MemDataSet& table);
    // Runs the statement with the period and adds its rows to Partnerid:
    // positive amounts to the first field, negative ones (negated) to the
    // second when one is given.
    void AddQueryToPartnerid(const QString& sql, const QDate& algus, const QDate& lopp, const QString& first,
                             const QString& second);
    void addTurnover(const QString& kontod, int summaTyyp, const QString& field, bool headPartner);
    QString emaKontsernText(int seotuseLiik, const QString& field);
    // One row's amount in the presentation currency at its own date, unrounded.
    static QString rowAmountSql(int summaTyyp, const QString& alias);

    zq::ledger::TdmZQMainData& m_dm;
    std::unique_ptr<zq::db::Transaction> m_trAruanne;
    std::unique_ptr<zq::db::QueryDataSet> m_quEmaKontsern;
    std::unique_ptr<zq::db::MemDataSet> m_saldod;
    std::unique_ptr<zq::db::MemDataSet> m_partnerid;
};

} // namespace zq::tax
