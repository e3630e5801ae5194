#pragma once

#include <QDate>
#include <QHash>
#include <QString>
#include <QVariantMap>

#include <memory>
#include <vector>

namespace zq::db {
class Query;
class Transaction;
} // namespace zq::db
namespace zq::ledger {
class TdmZQMainData;
}
namespace zq::journal {
class TdmKanne;
}
namespace zq::autopost {
class ContInpVar;
class ContVarGroup;
} // namespace zq::autopost

namespace zq::assets {

class TdmPvAkt;

// What a transaction type says about posting (TEH_LIIK).
struct TTehLiikFlags {
    bool found = false;
    int kontId = 0;
    int kontOma = 0;
    int konteeriKohe = 0;
};

// The bridge between a fixed-asset act and the journal: the act's posting
// groups and variables are handed to the journal-entry module, which turns
// them by the act's transaction type into an entry of origin 71; the entry's
// id is kept on the act. One journal module serves every posting of the
// bridge's life, so its statements and loaded descriptions are made once
// per run of many acts.
class TPvAktKanne {
public:
    static constexpr int kParitolu = 71;

    explicit TPvAktKanne(zq::ledger::TdmZQMainData& zqMainData);
    ~TPvAktKanne();
    TPvAktKanne(const TPvAktKanne&) = delete;
    TPvAktKanne& operator=(const TPvAktKanne&) = delete;

    // Posts a saved act: a new version of its valid entry (same KANDE_NR),
    // else a new entry. true when the entry was written. With errorText the
    // messages go there (without prefix) instead of being shown.
    bool KonteeriAkt(TdmPvAkt& akt, QString* errorText = nullptr);
    // Whether a save of the act posts it: the type has a description and the
    // act has an entry already or the type posts at once.
    bool PostsOnSave(const TdmPvAkt& akt);
    // Writes the act and posts it in one transaction, or neither; raises
    // the posting's error.
    void SaveWithEntry(TdmPvAkt& akt);

    // A run of many acts commits them in groups: from BeginGroup on,
    // SaveWithEntry writes and posts each act under a savepoint of its own
    // and commits nothing, so an act that fails takes back only its own
    // head, rows and entry and the acts before it stay. CommitGroup commits
    // the acts saved since the last commit (none: nothing happens); EndGroup
    // commits them and ends the group. Other transactions see a saved act
    // only after its group's commit.
    void BeginGroup();
    void CommitGroup();
    void EndGroup();
    bool InGroup() const { return m_group; }
    int PendingActs() const { return m_pending; }
    // Deletes the newest valid version of the act's entry; true when there
    // was nothing to delete or the deletion succeeded.
    bool KustutaKanne(TdmPvAkt& akt);

    TTehLiikFlags GetTehLiikFlags(const QString& tehLiikKood);

    // The act's posting variable of the name as a number, as a formula asks
    // for names it does not know itself; with headOnly only head fields
    // answer.
    double GetNumVar(TdmPvAkt& akt, const QString& name, bool& found, bool headOnly);

    zq::ledger::TdmZQMainData& zqMainData() const { return m_zq; }
    // The statement of the text prepared once on the bridge's transaction
    // (the journal's), for the acts it writes; none for another transaction.
    zq::db::Query* prepared(zq::db::Transaction& tr, const QString& sql);

private:
    struct Vars {
        QVariantMap head;
        std::vector<QVariantMap> rows;
        size_t current = 0;
    };
    // A revaluation's or write-off's rows also carry their component's
    // figures without the act as <column>_A; a value a revaluation leaves
    // unchanged is the current one.
    void currentValues(int aktId, int liik, Vars& vars);
    zq::journal::TdmKanne& kanne();
    // The valid version of the entry that headId belongs to: its HEAD_ID
    // (0: none), the dates for the period check.
    struct EntryVersion {
        int headId = 0;
        QDate dokKuup, kandeKuup;
    };
    EntryVersion findValidEntry(int kandeHeadId);
    void readVars(TdmPvAkt& akt, Vars& vars);
    // A depreciation act's rows post whole cents: AMORT becomes the row's
    // own amount rounded half away from zero to the cent.
    void postedAmounts(Vars& vars);
    // The act's head and rows as the posting description reads them.
    class ActVarSource;
    bool setVariable(Vars& vars, zq::autopost::ContInpVar& var);
    // Runs the posting of an act whose head and rows are already written in
    // the journal's transaction; the new entry id.
    int postWritten(TdmPvAkt& akt, Vars& vars);
    void storeKandeHeadId(TdmPvAkt& akt, int headId);
    void saveInGroup(TdmPvAkt& akt);

    zq::ledger::TdmZQMainData& m_zq;
    std::unique_ptr<zq::journal::TdmKanne> m_kanne;
    // The flags of the types read during the bridge's life (one run).
    QHash<QString, TTehLiikFlags> m_flags;
    // The type whose description the journal module holds.
    QString m_loadedTehLiik;
    // The bridge's statements, prepared once in the journal's transaction.
    zq::db::Query& statement(std::unique_ptr<zq::db::Query>& slot, const QString& sql);
    std::unique_ptr<zq::db::Query> m_quValid, m_quHead, m_quRows, m_quStore, m_quAttach, m_quCurrent;
    QHash<QString, std::shared_ptr<zq::db::Query>> m_prepared;
    bool m_group = false;
    int m_pending = 0;
};

} // namespace zq::assets
