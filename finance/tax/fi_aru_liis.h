#pragma once

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

namespace zq::db {
class DataSet;
class MemDataSet;
class QueryDataSet;
class Transaction;
} // namespace zq::db

namespace zq::ledger {
class TdmZQMainData;
}

namespace zq::statements {
class KujuAruCacheHost;
}

namespace zq::tax {

class TdmFI_Aru_Yld;

// The amount kinds of a contract's journal rows: debit minus credit, debits,
// credits, credit minus debit.
enum class FiSummaLiik { DK = 0, D = 1, K = 2, KD = 3 };

// The settings' amount-kind texts: collection costs count credits for any
// text but the four known ones, write-offs credit minus debit for any text
// but "D-K", "D" and "K".
FiSummaLiik FiSissenoudmisSuund(const QString& text);
FiSummaLiik FiMahakandmiseSuund(const QString& text);

// The statistics a consumer-credit provider reports to the financial
// supervisor for one period: the balance sheet and the income statement from
// the supervisor's definitions over the company's statements, and four
// tables of its consumer-credit contracts (new credit, balances with overdue
// amounts, consumers, written-off claims), each saved as the supervisor's
// report file. The window holding it sets the run's values, then calls
// Calculate; the contract queries are composed on the first calculation and
// kept for refreshes.
class TFI_Aru_LiisData {
public:
    TFI_Aru_LiisData(zq::ledger::TdmZQMainData& mainData, zq::statements::KujuAruCacheHost& cache,
                     TdmFI_Aru_Yld& definitions);
    ~TFI_Aru_LiisData();
    TFI_Aru_LiisData(const TFI_Aru_LiisData&) = delete;
    TFI_Aru_LiisData& operator=(const TFI_Aru_LiisData&) = delete;

    QDate AlgusKuup, LoppKuup;
    bool VordlusPeriood = false;
    QDate VordlusAlgus, VordlusLopp;
    int YmardTapsus = 0;
    QString EsitusValuuta;
    bool ArvutaBilanss = true;
    bool ArvutaKasumiaruanne = true;
    bool ArvutaMuud = true;
    // One contract only when above 0.
    int LepingId = 0;
    QString AruandesubjektiKood;

    // The layout from 2019: the period starts after 2018.
    bool UusVorm() const { return AlgusKuup.year() > 2018; }
    // Write-offs carry the transaction columns from October 2020.
    bool MahakandmiseTehing() const;
    bool SqlKoostatud() const { return m_sqlKoostatud; }

    // Commits the read transaction, empties the statements, composes the
    // contract queries once and opens them (with ArvutaMuud), then fills the
    // statements (with either of their boxes).
    void Calculate();
    void BuildSql();
    void CalcStatements();

    // The subquery of a contract's amount over its journal rows: kind, a
    // from-date expression (empty: everything up to the end), the partner's
    // sub-account matched, rows due later than days before the end only
    // (days < 0: all), every sum read as 0 when empty, the cash-flow class
    // and account criteria (stored search criteria, each value quoted), and
    // the end-date expression. The presentation currency is the parameter
    // ESITUS_VAL.
    static QString LepinguSummaSql(FiSummaLiik kind, const QString& fromDate, bool subAccount, int days,
                                   bool zero, const QString& classExpr, const QString& accountExpr,
                                   const QString& endDate);

    zq::db::MemDataSet& tamBilanss() { return *m_tamBilanss; }
    zq::db::MemDataSet& tamKasumiAruanne() { return *m_tamKasumiAruanne; }
    zq::db::QueryDataSet& quLepKaibed() { return *m_quLepKaibed; }
    zq::db::QueryDataSet& quLepJaagid() { return *m_quLepJaagid; }
    zq::db::QueryDataSet& quLepTarbijad() { return *m_quLepTarbijad; }
    zq::db::QueryDataSet& quLepMahakNouded() { return *m_quLepMahakNouded; }

    // The report codes of the run in the order they are written.
    std::vector<int> Koodid() const;
    // The file name of a report code (without folder).
    QString FailiNimi(int code) const;
    // The document of one report code, the time given as its date.
    QByteArray XmlDokument(int code, const QDateTime& now);
    // Writes one file into the folder (an existing one is replaced) and
    // answers its full name.
    QString BuildXml(int code, const QString& folder);
    // "Salvesta XML": reads the reporting entity code (none: the message,
    // nothing written), asks the folder "FI-aruanded" of the company's
    // documents and writes every file of the run; answers the folder, or
    // empty when nothing was written. Files written before a failure stay.
    QString SalvestaXML();

private:
    zq::db::DataSet* allikas(int code);
    void taidaDefinitsioonist(zq::db::MemDataSet& table, const QString& code);

    zq::ledger::TdmZQMainData& m_dm;
    zq::statements::KujuAruCacheHost& m_cache;
    TdmFI_Aru_Yld& m_definitions;
    std::unique_ptr<zq::db::Transaction> m_trAruanne;
    std::unique_ptr<zq::db::MemDataSet> m_tamBilanss, m_tamKasumiAruanne;
    std::unique_ptr<zq::db::QueryDataSet> m_quLepKaibed, m_quLepJaagid, m_quLepTarbijad, m_quLepMahakNouded;
    bool m_sqlKoostatud = false;
};

} // namespace zq::tax
