#pragma once

#include "core/db/decimal.h"

#include <QDate>
#include <QObject>
#include <QString>
#include <QStringList>

#include <memory>

namespace zq::db {
class MemDataSet;
class Query;
class QueryDataSet;
class Transaction;
} // namespace zq::db
namespace zq::ledger {
class TdmZQMainData;
}
namespace zq::stockdocs {
class TdmLDokDesktop;
}

namespace zq::warehouse {

class TMkLDokEngines;
class TdmOtsijaLadu;
class TdmLResMeeldetuletused;

// The five parameters of a generation run, as the parameter dialog keeps
// them for as long as the program runs.
struct TMkGenParams {
    QDate kuup;
    int paevi = 0;
    zq::Decimal saldoLavi;
    int arveidLavi = 0;
    zq::Decimal arveSaldoLavi;
};
// The typed texts read into the parameters, in the dialog's order; the
// first refusal raises its message ("Viga"). Amounts may carry blanks as
// thousand separators and "," or "." as the decimal point.
TMkGenParams checkMkGenParams(const QString& kuup, const QString& paevi, const QString& saldoLavi,
                              const QString& arveidLavi, const QString& arveSaldoLavi, const QDate& today);

// How the generation's preview closed: "Koost&a" writes the current row,
// "&Koosta kõik" every row of the filtered list, anything else nothing.
enum class TMkGenValik { Loobu, Koosta, KoostaKoik };

// The generation's preview window over quOtsiLResProbl with the kinds of
// its filter box ("(näita kõik)" first): what to write, or Loobu.
class TMkGenPreview {
public:
    virtual ~TMkGenPreview() = default;
    virtual TMkGenValik ShowPreview(TdmLResMeeldetuletused& gen, const QStringList& kinds) = 0;
};

// The search of problem debts and the writing of reminder letters of the
// warehouse program: the debtors as of a date, the user's exclusions for one
// run, the fee invoices and the letters the database procedure writes. Only
// the warehouse program makes one (its fee invoices are stock documents);
// every dataset runs in the reminder transaction trLResMk.
class TdmLResMeeldetuletused : public QObject {
    Q_OBJECT
public:
    // otsija reads the kinds' fee-invoice settings; engines make the fee
    // invoices (null: a kind that bills one stops the run); preview is the
    // window over the debtors found (null: every run is cancelled there).
    TdmLResMeeldetuletused(zq::ledger::TdmZQMainData& dm, TdmOtsijaLadu& otsija, TMkLDokEngines* engines,
                           TMkGenPreview* preview, QObject* owner = nullptr);
    ~TdmLResMeeldetuletused() override;

    zq::db::Transaction& trLResMk();
    // One row per debtor and currency of the last generation (filtered by
    // the kind filter); open only while a generation runs.
    zq::db::QueryDataSet& quOtsiLResProbl() { return *m_quOtsiLResProbl; }
    zq::db::MemDataSet& tamOtsiLResProblOff() { return *m_tamOff; }
    // The fee invoice's or a base document's print data.
    zq::db::QueryDataSet& quLDokDataForPrint() { return *m_quLDokDataForPrint; }

    // The kind the preview shows (empty: every kind); refilters the list.
    void SetKindFilter(const QString& kind);
    const QString& KindFilter() const { return m_kindFilter; }

    // Lists the debtors as of the date, lets the preview choose and writes
    // one letter for each chosen debtor that is not excluded and has a kind,
    // with a fee invoice when its kind bills one. paevi > 0 leaves out
    // debtors with a letter made fewer days ago; arveidLavi > 0 keeps only
    // debtors with that many overdue invoices of at least arveSaldoLavi
    // open; partId > 0 only that partner; saldoLavi leaves out debtors with
    // less overdue debt. The count of letters written, -1 when nothing was
    // found or the preview was cancelled; resMkHeadId the letter when
    // exactly one was written, else 0. Every letter is committed as soon as
    // it is written; an error stops the run, is shown, and keeps those.
    int GenerateMeeldetuletused(int paevi, int arveidLavi, int* resMkHeadId, int partId,
                                const zq::Decimal& arveSaldoLavi, const zq::Decimal& saldoLavi,
                                const QDate& kuup);

    // The current debtor is excluded: by the user in this run, else by a
    // debt state that sends no reminders.
    bool IsMkValistatud();
    // Excludes the current debtor (or takes it in) for this run.
    void SetMkValistatud(bool valistatud);

    // A confirmed fee invoice of the transaction type for the partner dated
    // today with one row of the fee item: its head id. Refused (a period
    // lock, a missing price account) it raises with the engine's reason and
    // leaves no document behind.
    int CreateMkKuludok(const QString& tehLiikKood, int partId, const QString& tekstArvel2,
                        const QString& tekstArvel, const QString& artId, const QString& valKood);
    // The print data of a stock document, nullptr when there is none.
    zq::db::QueryDataSet* OpenLDokForPrint(int lDokHeadId);
    // The date from which the contract of the company the partner code
    // names is suspended, in a company serving others; null otherwise.
    QDate GetPartLepingPeatatud(const QString& partKood);

private:
    void createDatasets();
    void openProbl(int paevi, int arveidLavi, int partId, const zq::Decimal& arveSaldoLavi,
                   const zq::Decimal& saldoLavi, const QDate& kuup);
    QStringList kindChoices();
    int writeLetters(TMkGenValik valik, const QDate& kuup, int* resMkHeadId);
    void calcProbl();
    int findOff();

    zq::ledger::TdmZQMainData& m_dm;
    TdmOtsijaLadu& m_otsija;
    TMkLDokEngines* m_engines;
    TMkGenPreview* m_preview;
    std::unique_ptr<zq::db::Transaction> m_trLResMk;
    std::unique_ptr<zq::db::QueryDataSet> m_quOtsiLResProbl;
    std::unique_ptr<zq::db::MemDataSet> m_tamOff;
    std::unique_ptr<zq::db::QueryDataSet> m_quLDokDataForPrint;
    std::unique_ptr<zq::db::Query> m_quLepingPeatatud;
    QString m_kindFilter;
    QVariant m_val1, m_val2;
};

} // namespace zq::warehouse
