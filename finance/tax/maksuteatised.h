#pragma once

#include "core/db/decimal.h"

#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <functional>
#include <memory>
#include <optional>

namespace zq::db {
class MemDataSet;
class Transaction;
} // namespace zq::db

namespace zq::ledger {
class TdmZQMainData;
}

namespace zq::tax {

// How the late-payment interest is shown: not at all, at the end of the tax
// period, or as at the interest date.
enum class MtIntressiValik { EiNaita = 0, PerioodiLopp = 1, IntressiKuup = 2 };

// Which amount of a journal row an account list sums.
enum class MtSummaLiik { DK = 0, D = 1, K = 2, KD = 3, MinusD = 4, MinusK = 5 };

// The parameters of one tax notice, as the parameter dialog gives them.
struct TMaksuTeatisParams {
    int Kuu = 0;
    int Aasta = 0;
    bool KoikLiigid = false;
    QString MkTeateGrKood;
    QString TeateNimi;
    QString TeateNimi2;
    QString TeenusArtId;
    QString TeenusArtNimi;
    QDate MaksuSaldoKuup; // null: none
    MtIntressiValik IntressiValik = MtIntressiValik::EiNaita;
    QDate IntressiKuup;
    QString RiigiKood;
    QString EsitusValuuta;
    bool EttemKontoJaak = false;
    QDate EttemKontoJaagiKuup; // null: the tax balance date
    QDateTime KoostamAeg;

    QDate PerAlgus() const { return QDate(Aasta, Kuu, 1); }
    QDate PerLopp() const { return PerAlgus().addMonths(1).addDays(-1); }
    // "03/2021"; the year alone without a month.
    QString PeriodText() const;
    // The interest date as printed: the interest date for "as at the interest
    // date" when set, the tax balance date for "end of the period", else none.
    QDate PrintedIntressiKuup() const;
};

// The tax notice of one month: for every tax-kind group of the notice kind
// the tax of the month, the balances at the month's end, what was paid
// after it, the prepayment account's balance and what is left to pay, summed
// per tax kind, per group and per payee from the company's journal through
// the account lists of the central tax classifiers. One statement is built
// from the classifiers (its values bound, the stored account lists made into
// quoted conditions) and re-run on a refresh.
class TdmMaksuTeatised {
public:
    explicit TdmMaksuTeatised(zq::ledger::TdmZQMainData& mainData);
    ~TdmMaksuTeatised();
    TdmMaksuTeatised(const TdmMaksuTeatised&) = delete;
    TdmMaksuTeatised& operator=(const TdmMaksuTeatised&) = delete;

    TMaksuTeatisParams Params;

    zq::db::MemDataSet& tamAruPais() { return *m_pais; }
    zq::db::MemDataSet& tamAruRead() { return *m_read; }
    zq::db::MemDataSet& tamKokku() { return *m_kokku; }
    zq::db::MemDataSet& MAKSUKOGUJA_PANGAKONTOD() { return *m_kontod; }

    // Builds the statement from the classifiers and fills the group and
    // tax-kind rows; false ("Aruande arvutus kirjeldamata") when no tax kind
    // contributes: the tables then stay empty.
    bool BuildTaxNoticeSQL(QStringList& sql);
    // Runs the built statement and sums its rows (the first run and every
    // refresh: the sums are zeroed first).
    void OpenReport();
    // BuildTaxNoticeSQL and OpenReport; false when nothing contributes.
    bool RunReport();
    const QStringList& reportSql() const { return m_sql; }
    const QVariantMap& reportParams() const { return m_params; }

    // One summed amount: "CAST(0.0 AS NUMERIC(18,4))" for a blank list, else
    // the subquery over KANDE_READ; its values are added to params.
    QString SumSubquerySQL(const QString& kontod, int summaLiik, const QString& fromParam,
                           const QString& toParam, const QString& mmKood, QVariantMap& params);

    // The deadline of a group's MAKSUAEG text: that day of the month after
    // the notice month (the month's last day when it has fewer days), moved
    // past weekends and holidays. Null for an empty text; nullopt when the
    // day is not a positive number (the date is left as it was).
    std::optional<QDate> MaksuAegKuup(const QString& maksuaeg);

    bool Building = false;
    // On when two group rows share one payee: the payee grid is shown.
    bool NaitaKokkuRead = false;
    // The prepayment balances were computed for this report.
    bool EttemKontoJaakOn = false;
    // While set only that collector's accounts pass the account table.
    QString KogujaFilter;
    void setKogujaFilter(const QString& nimi);

    // The parameter lines of the report and its caption.
    QStringList ParamLines() const;
    QString Caption() const;
    // "Mt-" + company + "-" + [kind "-"] + yyyy[mm] + ["-" yyyymmdd] + ext.
    QString GetDefaultFileName(const QString& extension) const;
    static QString GetExportFileName() { return QStringLiteral("Maksuteated"); }

    // The company database's read transaction of the report.
    zq::db::Transaction& trAruanne() { return *m_tr; }
    zq::ledger::TdmZQMainData& mainData() { return m_dm; }

private:
    void createTables();
    void calcAmounts(zq::db::MemDataSet& t, bool withRemainders);
    void addCollectorAccounts(const QVariantMap& group);
    void sumRows();
    void zeroSums();
    void buildPayees(const QHash<QString, zq::Decimal>& ettem);
    QHash<QString, zq::Decimal> readPrepayments();

    zq::ledger::TdmZQMainData& m_dm;
    std::unique_ptr<zq::db::Transaction> m_tr;
    std::unique_ptr<zq::db::MemDataSet> m_pais;
    std::unique_ptr<zq::db::MemDataSet> m_read;
    std::unique_ptr<zq::db::MemDataSet> m_kokku;
    std::unique_ptr<zq::db::MemDataSet> m_kontod;
    QStringList m_sql;
    QVariantMap m_params;
    QStringList m_ettemSql;
    QVariantMap m_ettemParams;
    bool m_hasSaldo = false;
    bool m_hasIntr = false;
    int m_seq = 0;
};

} // namespace zq::tax

namespace zq::tax {

// The parameter dialog's texts and choices as the user left them.
struct TMaksuTeatAruParValues {
    bool koikLiigid = false;
    QString mkTeateGrKood;
    int kuu = 0; // 0: the blank entry
    QString aasta;
    QString maksuSaldoKuup;
    int intressiValik = 0;
    QString intressiKuup;
    QString riigiKood;
    bool ettemKontoJaak = false;
    QString ettemKontoJaagiKuup;
    QString esitusValuuta;
};

// The checked parameters, or the message that refuses them. normalizeDate
// completes a typed date (the main data module's date normaliser).
struct TMaksuTeatAruParResult {
    std::optional<TMaksuTeatisParams> params;
    QString error;
};
TMaksuTeatAruParResult
MaksuTeatisParamsFromDialog(const TMaksuTeatAruParValues& v,
                            const std::function<QString(const QString&)>& normalizeDate);

} // namespace zq::tax
