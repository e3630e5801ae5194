#pragma once

#include <QDate>
#include <QObject>
#include <QString>
#include <QStringList>

#include <memory>

namespace zq::db {
class DataSet;
class MemDataSet;
class Transaction;
} // namespace zq::db

namespace zq::warehouse {

// What the unpaid-invoices report is asked for: the debt side (2 customers,
// 1 suppliers), the due-date bounds (none: every open invoice), the typed
// partner filters and the manager summary.
struct TResAruParams {
    int side = 2;
    QDate start, end;
    QString partIdFilter, partKoodFilter;
    bool byManager = false;
};

// Both dates empty: the report of every open invoice, with the overdue
// columns.
bool resAruOverdueColumns(const TResAruParams& p);
// Kroon amounts are shown in euros when the report reaches 2011.
bool resAruConversion(const TResAruParams& p, const QDate& today);
// The report's statement. The partner-ID filter is read as whole numbers
// and the code filter as quoted texts, so typed text never becomes SQL; a
// filter the criteria cannot read raises their error. collate is the
// company database's collation clause (may be empty).
QString resAruSql(const TResAruParams& p, const QString& collate, const QDate& today);
// The free amount of a partner's receipts of the side in a currency
// (:PART_ID, :RES_OPT, :VAL_KOOD).
QString resAruEttemaksSql(const TResAruParams& p, const QDate& today);
// The window's caption and parameter lines.
QString resAruCaption(const TResAruParams& p);
QStringList resAruParamLines(const TResAruParams& p, const QDateTime& now);

// The report's two summaries, per partner and currency and per manager and
// currency, built in one pass over the report's rows (in their order:
// manager, partner, currency, due date) with one prepayment query per
// partner row.
class TResAruKokkuvote : public QObject {
    Q_OBJECT
public:
    explicit TResAruKokkuvote(QObject* owner = nullptr);
    ~TResAruKokkuvote() override;

    zq::db::MemDataSet& tamAruPaisPartner() { return *m_partner; }
    zq::db::MemDataSet& tamAruPaisAgent() { return *m_agent; }

    // Reads every row of the open report dataset (DOK_SUMMA, KATTEKS_SUMMA,
    // RES_KUUP, the partner and, by manager, AGENT_ID and AGENT_NIMI) and
    // rebuilds both tables; the prepayments read in the transaction.
    void Build(zq::db::DataSet& quAruanne, zq::db::Transaction& tr, const TResAruParams& p,
               const QDate& today);

private:
    std::unique_ptr<zq::db::MemDataSet> m_partner, m_agent;
};

} // namespace zq::warehouse
