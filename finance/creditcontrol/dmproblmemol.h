#pragma once

#include "core/db/decimal.h"

#include <QDate>
#include <QObject>
#include <QString>

#include <memory>

namespace zq::db {
class DataSet;
class DataSource;
class Query;
class QueryDataSet;
class Transaction;
} // namespace zq::db

namespace zq::ledger {
class TdmZQMainData;
}

namespace zq::creditcontrol {

// What a memo is generated from: the collection problem, its partner and
// sub-account, the memo's date and the texts the client manager wrote. The
// caller owns it.
struct TProblMemoGenData {
    int LAEK_PROB_ID = 0;
    int PART_ID = 0;
    int ALLKONTO_NR = 0;
    QString PART_NIMI;
    QString KONTO_NR;
    QDate KUUPAEV;
    int AGENT_ID = 0;
    QString AGENT_NIMI;
    QString KOMMENTAARID;
    QString TEGEVUSKAVA;
};

// A problem-credit memo: a dated picture of one collection problem of a
// customer with loan or lease contracts. The head is the master of the
// obligations (one per contract with a debt or a loan remainder), the unpaid
// invoices and the last receipts; an obligation is the master of its
// securities and sureties. Memos are made only by generation from the
// journal and the contract register; afterwards only their texts change.
//
// Everything runs in the module's own transaction: nothing is committed
// until SaveMemo, and CancelMemo (or a failed generation the caller cancels)
// leaves nothing stored. The account lists come from the company's setup
// parameters; a list of plain numbers becomes an integer IN list, anything
// else goes through the search-criteria converter with quoted values, so a
// stored parameter can never change a statement around it. The memo's
// date, partner and currency are bound parameters.
class TdmProblMemoL : public QObject {
    Q_OBJECT
public:
    explicit TdmProblMemoL(zq::ledger::TdmZQMainData& mainData, QObject* owner = nullptr);
    // With isNew a new empty head is inserted (NewMemo without data);
    // otherwise the stored memo opens.
    TdmProblMemoL(zq::ledger::TdmZQMainData& mainData, QObject* owner, bool isNew, int memoId);
    ~TdmProblMemoL() override;

    zq::ledger::TdmZQMainData& MainData() const { return m_dm; }
    zq::db::Transaction& trMemo() { return *m_trMemo; }

    zq::db::QueryDataSet& quProblMemoHead() { return *m_quHead; }
    zq::db::QueryDataSet& quProblMemoKohust() { return *m_quKohust; }
    zq::db::QueryDataSet& quProblMemoTagatised() { return *m_quTagatised; }
    zq::db::QueryDataSet& quProblMemoKaendused() { return *m_quKaendused; }
    zq::db::QueryDataSet& quProblMemoArved() { return *m_quArved; }
    zq::db::QueryDataSet& quViimasedLaekumised() { return *m_quLaekumised; }
    zq::db::QueryDataSet& quKokku() { return *m_quKokku; }
    zq::db::QueryDataSet& quPartnKaendab() { return *m_quPartnKaendab; }
    zq::db::DataSource& dsProblMemoHead() { return *m_dsHead; }
    zq::db::DataSource& dsProblMemoKohust() { return *m_dsKohust; }

    // The program-wide presentation setting: amounts converted at today's
    // rate (on) or at each entry's date (off).
    bool EsitusTanaseKursiga = true;

    void OpenMemo(int memoId);
    // A new head (new mark set); with data the memo is generated into it
    // and, with saveNow, saved.
    void NewMemo(const TProblMemoGenData* data, bool saveNow);
    void GenerateMemo(const TProblMemoGenData& data);
    void SaveMemo();
    void CancelMemo();
    void DeleteMemo();
    int GetMemoId() const;
    bool IsNewMemo() const { return m_isNew; }
    bool IsChanged() const { return m_changed; }

    // The condition on KANDE_READ.KONTO_NR of an account-list parameter,
    // joined with the prefix condition. A missing or empty parameter is
    // "Parameeter '<name>' määramata": raised with raise, else shown and
    // answered false.
    bool BuildKontoFilter(const QString& paramName, const QString& prefix, bool raise, QString& condition);
    // The days since the due date of the oldest of the newest debits that
    // make up the amount (0 when they do not reach it), counted to today.
    int CalcVolaPaevad(int lepingId, const QString& condition, const zq::Decimal& amount, const QDate& date);
    // Spreads the amount over the newest unpaid entries as invoice rows; a
    // rest above 0.005 becomes the row of earlier debts.
    void FillVolasArved(int lepingId, const QString& lepinguNr, const zq::Decimal& amount, const QDate& date,
                        const QString& condition);

    // --- published handlers -------------------------------------------------
    void quProblMemoHeadAfterOpen(zq::db::DataSet& ds);
    void quProblMemoHeadBeforeClose(zq::db::DataSet& ds);
    void quProblMemoKohustAfterOpen(zq::db::DataSet& ds);
    void quProblMemoKohustBeforeClose(zq::db::DataSet& ds);
    void PostMasterBeforeInsert(zq::db::DataSet& ds);
    void quProblMemoHeadAfterPost(zq::db::DataSet& ds);

private:
    void createDataSets();
    void closeAll();
    QString contractsSql(bool twoLevels, const QString& l, const QString& d1, const QString& d2) const;
    void addObligation(zq::db::Query& contract, bool twoLevels, const QString& invoiceCond1,
                       const QString& d1, const QString& d2, const QDate& date);
    void addSecurities(int lepingId, int versioon, int state);
    void addSureties(int lepingId, int versioon);
    void addReceipts(const QString& condition, const QDate& date);
    QString debitSql() const;
    QString creditSql() const;
    QString balanceSql() const;
    QString convertedSql(const QString& valColumn, const QString& amountColumn) const;
    QString contractCondition(int lepingId) const;
    QString memoVal() const;
    int allkontoNr() const;

    zq::ledger::TdmZQMainData& m_dm;
    std::unique_ptr<zq::db::Transaction> m_trMemo;
    std::unique_ptr<zq::db::QueryDataSet> m_quHead, m_quKohust, m_quTagatised, m_quKaendused, m_quArved,
        m_quLaekumised, m_quKokku, m_quPartnKaendab;
    std::unique_ptr<zq::db::DataSource> m_dsHead, m_dsKohust;
    std::unique_ptr<zq::db::Query> m_quVolaPaevad;
    bool m_isNew = false;
    bool m_changed = false;
    bool m_generating = false;
};

} // namespace zq::creditcontrol
