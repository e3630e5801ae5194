#pragma once

#include <QObject>
#include <QString>

#include <memory>

namespace zq::db {
class DataSource;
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

// One reminder letter: its head with the partner, type, totals and fee
// invoice, its rows and its action log, in a transaction of its own. The
// letters are written by the database; here they are read, logged and
// deleted.
class TdmLResProblMemo : public QObject {
    Q_OBJECT
public:
    // engines make the fee invoice's engine (null: none is deleted here).
    TdmLResProblMemo(zq::ledger::TdmZQMainData& dm, TdmOtsijaLadu* otsija, TMkLDokEngines* engines = nullptr,
                     QObject* owner = nullptr);
    ~TdmLResProblMemo() override;

    zq::db::Transaction& trTrans() { return *m_trTrans; }
    zq::db::QueryDataSet& quResMkHead() { return *m_quResMkHead; }
    zq::db::QueryDataSet& quResMkRead() { return *m_quResMkRead; }
    zq::db::QueryDataSet& quResMkLog() { return *m_quResMkLog; }
    zq::db::DataSource& dsResMkHead() { return *m_dsResMkHead; }

    // Opens the letter (an unknown id gives an empty head); the rows follow.
    void OpenLetter(int letterId);
    void SaveLetter();
    void CancelLetter();
    // Deletes the letter. With its fee invoice, the invoice goes first
    // through the stock-document engine; when the engine refuses it the
    // letter stays and the call raises with the engine's reason.
    void DeleteLetter(bool withKuluarve = false);
    int GetLetterId() const;
    // The newest version of the letter's fee invoice (and its state), 0
    // when the letter has none or it no longer exists.
    int FindKuluarve(int* state = nullptr);
    // Deletes the stock document through the engine (its journal entry with
    // it); raises with the reason when the engine refuses.
    void DeleteKuluarve(int headId);

    // The version of a stock document the user chooses from its history,
    // in the letter's transaction: the given head itself, without a
    // question, when it is the newest; 0 when the choice is cancelled. The
    // chosen version number in versioon. Without a broker, the head itself.
    int ChooseLDokVersion(int headId, int& versioon);

    // Writes one row of the letter's action log and commits it: 1 e-mail, 2
    // e-mail preview, 3 printed, 4 preview, 5 saved to a file; the
    // explanation is cut to 500 characters, empty is null.
    void AddLog(int toiming, const QString& selgitus);

    bool IsNew = false, IsChanged = false;

private:
    zq::ledger::TdmZQMainData& m_dm;
    TdmOtsijaLadu* m_otsija;
    TMkLDokEngines* m_engines;
    std::unique_ptr<zq::db::Transaction> m_trTrans;
    std::unique_ptr<zq::db::QueryDataSet> m_quResMkHead, m_quResMkRead, m_quResMkLog;
    std::unique_ptr<zq::db::DataSource> m_dsResMkHead;
};

// Writes a letter's log row on the transaction (started when it is not);
// nothing is committed here.
void insertResMkLog(zq::db::Transaction& tr, int letterId, int toiming, const QString& selgitus);

} // namespace zq::warehouse
