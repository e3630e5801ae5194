#pragma once

#include <QDate>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <memory>

namespace zq::db {
class DataSet;
class MemDataSet;
} // namespace zq::db

namespace zq::warehouse {

// What an item's movement history is asked for. OmaLadu is the warehouse id
// as typed (empty: all warehouses); PartiiValik 0 all rows, 1 rows with a
// batch, 2 the batch Partii (with the expiry when given), 3 rows without a
// batch.
struct TArtAjaluguParams {
    QDate KuupAlates, KuupKuni;
    QString ArtId;
    QString OmaLadu;
    int PartiiValik = 0;
    QString Partii;
    QDate PartiiKolblikKuni;
    QString EsitusValuuta;
};

// The movements: the incoming and the outgoing rows of the item as one
// union, by date, row number, head, direction, type and number. Every value
// is a parameter (artAjaluguSqlParams); the warehouse one only as a whole
// number.
QString artAjaluguReportSql(const TArtAjaluguParams& p);
// The balance before the start date per warehouse, in and out grouped
// apart; empty without a start date.
QString artAjaluguAlgSaldoSql(const TArtAjaluguParams& p);
// The item's batches with the balance at the end (today without one) and at
// the date bound as :DOK_KUUP.
QString artAjaluguPartiiOtsijaSql(const TArtAjaluguParams& p);
// The statements' values; a warehouse text that is no whole number raises
// the conversion message. today stands in for a missing end date.
QVariantMap artAjaluguSqlParams(const TArtAjaluguParams& p, const QDate& today);

QStringList artAjaluguParamLines(const TArtAjaluguParams& p);
QString artAjaluguCaption(const QString& designed, const TArtAjaluguParams& p);

// The history's result table: the opening row when a start date is given,
// then every movement with the running quantity and cost after it. The
// query is read once; the grid, print and export work on the table.
class TArtAjaluguTable : public QObject {
    Q_OBJECT
public:
    explicit TArtAjaluguTable(QObject* owner = nullptr);
    ~TArtAjaluguTable() override;

    zq::db::MemDataSet& tamAruanne() { return *m_table; }

    // algSaldo: the open opening-balance query, or null without a start
    // date. Running sums are exact; the table holds them as reals.
    void Build(zq::db::DataSet& quAruanne, zq::db::DataSet* algSaldo, const TArtAjaluguParams& p);

    // Whether some row had a batch code, a production date, an expiry.
    bool HasPartii = false, HasTootmAeg = false, HasKolblik = false;

private:
    void fill(zq::db::DataSet& quAruanne, zq::db::DataSet* algSaldo, const TArtAjaluguParams& p);
    std::unique_ptr<zq::db::MemDataSet> m_table;
};

} // namespace zq::warehouse
