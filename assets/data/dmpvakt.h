#pragma once

#include "assets/data/pv_akti_liik.h"
#include "core/db/decimal.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QVariantMap>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace zq::db {
class Query;
class Transaction;
} // namespace zq::db

namespace zq::assets {

class TdmPohiVarad;
class TPvAktKanne;
struct TPvGrupiAndmed;

enum class TPvAktState { Closed = -1, Saved = 0, Deleted = 2, Editing = 3, New = 5 };

// What deleting a row of an act does, for the question a window asks first.
enum class TPvReaKustutus {
    Keeld,   // refused: the acquisition row of an existing component
    Margi,   // a row saved before this edit is marked deleted, and kept
    Taasta,  // a row marked deleted gets its validity back
    Eemalda, // a row added since is removed
};

// The head of an act with, on a new acquisition act, the asset it creates.
struct TPvAktHead {
    int id = -1;
    QDate dokKuup;
    PvAktiLiik liik = PvAktiLiik::Arvele;
    int pvId = 0; // 0: none yet
    QString selgitus;
    QString tehLiikKood;
    QString apKood;
    QString resursiYhik;
    int hindamiseMeetod = 0;
    QString pvkKood;
    QString pvalKood;
    bool koguPohivara = false; // PV_ARVELE_MAHA
    QDateTime deleted;
    int kandeHeadId = 0;
    // The new asset of an acquisition act.
    QString pvNimi;
    QString pvNimi2;
    QString pvKirjeldus;
    QString pvGrKood;
    bool valineVara = false;
    QDate esmaneArvelAlates; // the asset's first acquisition; invalid: the act's date
    QString joonKood;
    int projektId = 0; // 0: none
    int lepingId = 0;  // 0: none
};

// One row: the component and the figures the act's kind stores, by column
// name (SOETUSMAKSUMUS, JAAKVAARTUS, AMORT, ... as zq::Decimal). The
// component's name is what a new acquisition row creates it with.
struct TPvAktRida {
    int id = 0;
    int pvKompId = 0; // 0: a new component of an acquisition act
    QString pvkNimi;
    QString pvkNimi2;
    QDate amortAlates;
    QDateTime deleted;
    QVariantMap values;
    // A revaluation row's current values of its component without this act
    // (and its depreciation so far as AMORT and AMORT_RESURSIS).
    QVariantMap current;
    int projektId = 0; // 0: none
    int lepingId = 0;  // 0: none
    // The sub-account a new component is created with (0: none yet).
    int allkontoNumber = 0;
};

// The interactive choice of a new component's sub-account, asked for each
// new acquisition row without one before the save writes (0: the component
// stays without one).
class TPvAllkontoValija {
public:
    virtual int valiAllkonto(const TPvAktRida& row) = 0;

protected:
    ~TPvAllkontoValija() = default;
};

// One fixed-asset act in its own transaction: opened, made new, edited,
// saved with its rows (an acquisition act also creates its asset and the
// components of its new rows), marked deleted and restored. A save writes
// everything or nothing: on a failure the database is left as it was and
// the act stays as typed, still unsaved.
class TdmPvAkt {
public:
    // Without a chooser new components stay without a sub-account.
    explicit TdmPvAkt(TdmPohiVarad& pohiVarad, TPvAllkontoValija* allkontoValija = nullptr);
    virtual ~TdmPvAkt();
    TdmPvAkt(const TdmPvAkt&) = delete;
    TdmPvAkt& operator=(const TdmPvAkt&) = delete;

    // The amount columns a row of the kind stores.
    static const QStringList& writtenColumns(PvAktiLiik liik);

    void New(PvAktiLiik liik, int pvId = 0);
    void Open(int aktId);
    void Edit();
    // Saves and returns the act id.
    int Save();
    void Cancel();
    void Delete();
    void Restore();
    // A row saved before is marked, never removed; a new one is removed.
    void SetRowDeleted(int index, bool deleted);
    // What deleting the row would do (a saved row is marked, never removed).
    TPvReaKustutus RowDeletion(int index) const;
    // The question a window asks before RowDeletion's change, empty for a
    // refusal; the refusal's message.
    static QString RowDeletionQuestion(TPvReaKustutus kustutus);
    static QString RowDeletionRefusal();
    // Why the row cannot be edited now (a row marked deleted), empty when it
    // can.
    QString RowEditRefusal(int index) const;

    // A new row as the act's kind starts it: on an acquisition act the first
    // row takes the asset's names and every row the group's useful life.
    TPvAktRida& NewRow();
    // A typed amount of a row (nullopt: emptied). On an acquisition act the
    // residual value follows the cost less the depreciation before the
    // acquisition (AMORT), and the residual resource follows the total
    // resource less its depreciation.
    void SetRowValue(int index, const QString& column, const std::optional<zq::Decimal>& value);
    // The typing of a row's amount is finished: on an acquisition act an
    // empty expected residual value is set, once, from the group's
    // percentage of the cost entered.
    void RowValueEntered(int index, const QString& column);
    // The group of a new asset's acquisition act: its principle and
    // valuation method become the act's.
    void SetGrupp(const QString& grupiKood);

    // Why a window may not save the act now, empty when it may: an
    // acquisition or depreciation act without rows, a new asset without a
    // group, a date before the fixed-assets module was taken into use, a
    // write-off of the whole set while some of its components stay on the
    // books.
    QString SaveRefusal() const;
    // The depreciation row of (component, project, contract): reused when
    // present (a deleted one is revived), else appended.
    void SetAmortRow(int pvKompId, int projektId, int lepingId, const zq::Decimal& unitsActual,
                     const zq::Decimal& unitsLimited, const zq::Decimal& amount);
    // Whether a valid row carries a depreciation amount.
    bool HasAmortAmounts() const;

    // The journal bridge: with it a save posts the act when its transaction
    // type asks for it (in the same transaction, so the act and its entry
    // are written together or not at all) and a deletion deletes its entry.
    void SetKanne(TPvAktKanne* kanne) { m_kanne = kanne; }
    TPvAktKanne* Kanne() const { return m_kanne; }
    // Writes the head and rows (and an acquisition's asset and components)
    // into the transaction; the caller commits.
    void writeAll(zq::db::Transaction& tr);
    // Re-reads the act after a save the journal bridge committed; with
    // reload off (a caller that drops the act after saving it, as the
    // depreciation run does) the act only becomes saved.
    void afterSave(int aktId);
    void SetReloadAfterSave(bool reload) { m_reloadAfterSave = reload; }

    TPvAktState GetState() const;
    int AktId() const { return m_head.id; }
    TPvAktHead& head() { return m_head; }
    const TPvAktHead& head() const { return m_head; }
    std::vector<TPvAktRida>& rows() { return m_rows; }
    TPvAktRida& addRow();

    // How a new component gets its sub-account. Interactive (the act
    // windows, the default) keeps what its row was given. Not interactive
    // (the import): the fixed number when one is set, else the row's, else
    // a new sub-account named after the component on the account of
    // sub-account group 10. An external asset's components get none.
    void SetInteractive(bool on) { m_interactive = on; }
    bool Interactive() const { return m_interactive; }
    void SetFixedAllkonto(int allkontoNr) { m_fixedAllkonto = allkontoNr; }
    int FixedAllkonto() const { return m_fixedAllkonto; }
    // A new sub-account of the name under the account (empty: that of
    // sub-account group 10, found once per module; when there is none the
    // error is shown and the answer is 0), written in the transaction.
    int NewFixedAssetAllkonto(zq::db::Transaction& tr, const QString& name, QString account = {});

protected:
    // A kind's own work after the act was read and before it is checked and
    // written.
    virtual void afterLoad() {}
    virtual void beforeSave() {}
    TdmPohiVarad& pohiVarad() const { return m_pohiVarad; }
    zq::db::Transaction& trTrans() const { return *m_trTrans; }

private:
    void check() const;
    // The group defaults of the head's group, read when the group changed.
    const TPvGrupiAndmed& grupp() const;
    void load(int aktId);
    void insertAsset(zq::db::Transaction& tr);
    void insertComponent(zq::db::Transaction& tr, TPvAktRida& row);
    void AssignAllkonto(zq::db::Transaction& tr, TPvAktRida& row);
    void writeHead(zq::db::Transaction& tr);
    void writeRow(zq::db::Transaction& tr, TPvAktRida& row);
    void setDeleted(bool deleted);
    // The statement of the text on the transaction: the journal bridge's
    // prepared one when it runs on the bridge's transaction, else the act's
    // own prepared one on its transaction (kept for the module's life, so
    // that an act module saving many acts in turn prepares each text once),
    // else one for this call.
    zq::db::Query& statement(zq::db::Transaction& tr, const QString& sql,
                             std::unique_ptr<zq::db::Query>& own);
    // The generator's next value through a statement prepared as above.
    int nextId(zq::db::Transaction& tr, const QString& generator);

    TdmPohiVarad& m_pohiVarad;
    std::unique_ptr<zq::db::Transaction> m_trTrans;
    TPvAktHead m_head;
    std::vector<TPvAktRida> m_rows;
    TPvAktState m_state = TPvAktState::Closed;
    TPvAktKanne* m_kanne = nullptr;
    bool m_reloadAfterSave = true;
    bool m_interactive = true;
    // Not asked for an external asset.
    TPvAllkontoValija* m_allkontoValija;
    int m_fixedAllkonto = 0;
    QString m_allkontoKonto; // the account of sub-account group 10, once found
    mutable std::unique_ptr<TPvGrupiAndmed> m_grupp;
    // The statements prepared on m_trTrans, by text; freed before it.
    std::map<QString, std::unique_ptr<zq::db::Query>> m_prepared;
};

} // namespace zq::assets
