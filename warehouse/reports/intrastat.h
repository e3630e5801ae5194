#pragma once

#include <QDate>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <memory>
#include <optional>

namespace zq::db {
class DataSet;
class MemDataSet;
} // namespace zq::db

namespace zq::warehouse {

// What the Intrastat report (and its variant of every dispatch and arrival)
// is asked for. Suund: 0 both directions, 1 dispatches, 2 arrivals.
struct TIntrastatParams {
    QDate PerAlgus, PerLopp;
    int Suund = 0;
    bool TehLiikMaaratud = false;
    QString EsitusValuuta;
    bool KoikLiikumised = false;
    int PartnerId = 0;
};

// The grouped report statement: a UNION ALL of the partner and the
// own-warehouse branch of each direction. The company country, the
// presentation currency, the dates and the partner are parameters
// (intrastatSqlParams), never text in the statement. Each branch reads its
// document rows in a derived table and groups by the derived columns, so
// the grouping values are written once.
QString intrastatReportSql(const TIntrastatParams& p);
// The document rows behind one report row: the row's values as :VAL_KOOD,
// :ISTAT_TEH_LIIK_KOOD ... :SIHT_RIIK, :VOOG, beside intrastatSqlParams.
QString intrastatDetailSql(const TIntrastatParams& p);
// The values of the statements' own parameters; cc is the company country.
QVariantMap intrastatSqlParams(const TIntrastatParams& p, const QString& cc);
// Names of the detail statement's parameters taken from the report row.
const QStringList& intrastatDetailRowParams();

QString intrastatCaption(const TIntrastatParams& p);
QStringList intrastatParamLines(const TIntrastatParams& p);

// The registers the report rows are named and filtered from (the main data
// modules' look-ups). The base knows none: a name it does not give leaves
// the row's name column empty, and no country is an EU member.
class TIntrastatLookups {
public:
    virtual ~TIntrastatLookups() = default;
    virtual std::optional<QString> tehLiikNimi(const QString& /*kood*/) const { return std::nullopt; }
    virtual std::optional<QString> incotermNimi(const QString& /*kood*/) const { return std::nullopt; }
    virtual std::optional<QString> transpLiikNimi(int /*id*/) const { return std::nullopt; }
    virtual bool isEu(const QString& /*riik*/, const QDate& /*date*/) const { return false; }
};

// The report's two tables: one header per direction and own country, and
// the report rows, of which only the current header's are seen while the
// filter is active.
class TIntrastatTables : public QObject {
    Q_OBJECT
public:
    explicit TIntrastatTables(QObject* owner = nullptr);
    ~TIntrastatTables() override;

    zq::db::MemDataSet& tamAruPais() { return *m_pais; }
    zq::db::MemDataSet& tamAruanne() { return *m_aruanne; }
    bool FiltrAktiivne = false;

    // Reads every row of the open grouped query once. The Intrastat variant
    // keeps only rows whose both countries are EU members at the end date
    // (today without one).
    void Build(zq::db::DataSet& quAruanne, const TIntrastatParams& p, const TIntrastatLookups& lookups,
               const QDate& today);
    // Shows the current header's rows, from the first.
    void applyHeader();

private:
    std::unique_ptr<zq::db::MemDataSet> m_pais, m_aruanne;
};

} // namespace zq::warehouse
