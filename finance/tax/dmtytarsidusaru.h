#pragma once

#include "core/db/decimal.h"
#include "finance/statements/kujuarucache.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <memory>

namespace zq::db {
class MemDataSet;
class Query;
class Transaction;
} // namespace zq::db

namespace zq::ledger {
class TdmZQMainData;
}

namespace zq::tax {

inline const QString kXbrlLisa8 = QStringLiteral("XBRL_LISA_8");
inline const QString kXbrlLisa9 = QStringLiteral("XBRL_LISA_9");

// The annual report's holdings in subsidiaries ("XBRL_LISA_8") or in
// associates ("XBRL_LISA_9"): one row of Aruanne per related partner of
// relation kind 1 or 2 with its registry data, its shares at the ends of the
// two periods and the movement of the investment's book value on the
// partner's sub-account, summed on the server in the presentation currency.
// The accounts of each movement column are the general parameters
// kind + "_" + column (required) and kind + "_" + column + "_PVK" (optional
// fixed-asset class codes).
class TdmTytarSidusAru : public zq::statements::TdmCachedAruBaas {
public:
    TdmTytarSidusAru(zq::ledger::TdmZQMainData& mainData, zq::statements::KujuAruCacheHost& host,
                     const QString& aruKind);
    ~TdmTytarSidusAru() override;

    int SeotuseLiik = 0;
    QDate PerAlgus;
    QDate PerLopp;
    bool VordlusPeriood = false;
    QDate VPAlgus;
    QDate VPLopp;
    int YmardTapsus = 0;
    QString EsitusValuuta;

    // Registers with the value cache, fills the table and stays registered.
    // A failure leaves the cache (which frees a module it holds) and passes on.
    void Compute();
    // The annex serves no named values.
    double GetValue(const QString& variable, bool& found) override;

    QString GetYldParam(const QString& name, bool required);
    QString GetYmardTapsusText() const;
    QString GetDisplayFormat() const;
    zq::Decimal RoundSumma(const zq::Decimal& value) const;

    // The six-part union of the sub-account's amounts; its parameters are
    // bound by bindSaldoParams.
    QStringList BuildSaldoSql(int allkonto);
    void bindSaldoParams(zq::db::Query& query, int allkonto) const;

    // The hub's real-value request: always "not found".
    double DMEsindajaWrap1GetFieldAsDouble(const QString& name, bool& notFound);
    // The hub's release notice: a module computed without a window
    // (releaseWithHub) frees itself; true when it did.
    bool DMEsindajaWrap1Vabasta();

    zq::db::MemDataSet& Aruanne() { return *m_aruanne; }
    zq::db::Transaction& trAruanne() { return *m_trAruanne; }
    zq::ledger::TdmZQMainData& mainData() { return m_dm; }

    // The amount columns in the order they are computed.
    static const QStringList& SaldoColumns();

private:
    void createTable();
    void ComputeRows();
    void FillRowSaldod();
    void AddSaldoSelect(QStringList& sql, const QString& name);
    void AruanneBeforePost();
    void AruanneCalcFields();

    zq::ledger::TdmZQMainData& m_dm;
    std::unique_ptr<zq::db::Transaction> m_trAruanne;
    std::unique_ptr<zq::db::MemDataSet> m_aruanne;
    // Prepared once for as long as the parameters give the same text.
    std::unique_ptr<zq::db::Query> m_quPartnSaldod;
};

} // namespace zq::tax
