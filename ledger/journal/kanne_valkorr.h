#pragma once

// Currency revaluation: the exchange differences of the foreign-currency
// balances booked into one open entry of the journal module that owns the
// run, and the log line (KORR_LOG) every run leaves.

#include "core/db/decimal.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <map>
#include <memory>

namespace zq::db {
class Transaction;
}

namespace zq::journal {
class TdmKanne;
}

namespace zq::journal::valkorr {

// Result codes of a currency revaluation run (TKanneValKorr::MakeValKorrKanne).
enum class ValKorrResult {
    Korras = 0,                 // an entry was made and is open
    KontolPoleKorrKontosid = 1, // the account given has no revaluation row
    KorrKontodMaaramata = 2,    // the chart has no revaluation rows
    KorrKontodPuuduvad = 3,     // a gain or loss account is missing from the chart
    KurssPuudub = 4,            // a currency has no rate at the rate date
    PoleVajalik = 5,            // nothing needed correcting
};

// The revaluation of one journal module: the entry it makes is the module's
// open entry, written in the module's trKanne; the revaluation list is read
// in a transaction of its own on the central database.
class TKanneValKorr {
public:
    explicit TKanneValKorr(TdmKanne& kanne);
    ~TKanneValKorr();
    TKanneValKorr(const TKanneValKorr&) = delete;
    TKanneValKorr& operator=(const TKanneValKorr&) = delete;

    // The exchange differences of the foreign-currency balances on the
    // accounts of the chart's revaluation list, booked into one new open
    // entry (origin 2, "Val.korr") against the gain and loss accounts. The
    // texts as typed (empty filters: all); messages is cleared and names
    // every missing account or rate once. Every run leaves a KORR_LOG line.
    // A locked period raises before anything is written; other failures
    // cancel the partial entry, log the code reached and pass the error on.
    int MakeValKorrKanne(const QString& kursiKuup, const QString& lopuKuup, QStringList& messages,
                         const QString& valKood, const QString& allKontoNr, const QString& kontoNr);
    // Ends a run that failed: the code's text logged, the entry made (if any)
    // cancelled with commit, both transactions committed.
    void FinishValKorr(bool kanneTehtud, int code);
    // The texts of the run's result codes (ValKorrResult).
    static QString ValKorrResultText(int code);
    // The run's log line that waits for the user's decision on its entry; 0
    // when none is open.
    int KorrLogId() const { return m_korrLogId; }
    // The user's decision on the revaluation entry into the open log line,
    // which is then closed; nothing without one.
    void CloseKorrLog(const QString& kirjeldus);
    // A rate through the run's memo while a run is going: every row of its
    // entry is dated the rate date, so each rate is read once. Outside a run
    // read answers. Only a rate that was there is kept.
    zq::Decimal RunRate(const QString& fromVal, const QString& toVal, const QDate& date,
                        const std::function<zq::Decimal()>& read);

private:
    // The revaluation log line (KORR_LOG): written in trKanne.
    void writeKorrLog(const QString& kirjeldus, const QVariant& tehtudKanne = {});
    int runValKorr(const QDate& kursiKuup, const QDate& lopuKuup, const QString& pohiVal,
                   QStringList& messages, const QString& valKood, const QVariant& allKontoNr,
                   const QString& kontoNr, bool& kanneTehtud, const QString& kursiKuupText);
    void startValKorrKanne(const QDate& kursiKuup, const QString& valKood, const QVariant& allKontoNr,
                           const QString& kontoNr, bool& kanneTehtud);
    void appendValKorrRows(const QString& kontoNr, const QString& valKood, const QVariant& allKontoNr,
                           const QString& vastKonto, const QString& pohiVal, const zq::Decimal& vahe);

    TdmKanne& m_kanne;
    // The revaluation list's reader on the central database.
    std::unique_ptr<zq::db::Transaction> m_trValKorr;
    int m_korrLogId = 0;
    // While a run goes, the rates it has read (from|to|date).
    std::map<QString, zq::Decimal>* m_runRates = nullptr;
};

} // namespace zq::journal::valkorr
