#pragma once

#include "core/db/decimal.h"
#include "core/db/querydataset.h"
#include "core/db/transaction.h"
#include "ledger/maindata/reskwriter.h"

#include <QDate>
#include <QObject>
#include <QString>

#include <functional>
#include <memory>

namespace zq::db {
class Database;
}
namespace zq::util {
class UserDialogs;
}
namespace zq::autopost {
class ContInpVar;
}

namespace zq::subledger {

// Which lists a refresh re-opens (a bit set).
enum ResListFlag : int {
    ResDebts = 1,
    ResPayments = 2,
    ResSplits = 4,
    ResPartners = 8,
    ResAllLists = 15,
};

// Kinds of debt and payment rows (RES_OPT).
enum class ResOpt : int {
    MeieVolg = 1,        // our debt (purchase invoice)
    VolgMeile = 2,       // debt to us (sales invoice)
    MeieTasumine = 3,    // our payment to a supplier
    LaekumineMeile = 4,  // receipt from a customer
    OstuEttemOotus = 5,  // expected prepayment, purchase side
    MyygiEttemOotus = 6, // expected prepayment, sales side
};

using zq::ledger::VastasResOpt;
// Debt kinds live in RES_VOLAD, every other kind in RES_LAEK.
bool IsVolaResOpt(int resOpt);
// 1, 3 and 5 are the purchase side.
bool IsOstuPool(int side);

// The stored filter of the lists.
struct ResFilter {
    bool onlyOpenDebts = false;
    bool onlyDueDebts = false;
    bool onlyFreePayments = false;
    int partnerIdFilter = 0;
    QString codeFilter;
    QString nameFilter;
    int payerId = 0;
    bool onlyWithDebt = false;
    bool onlyWithPrepayment = false;
    int debtId = 0;
    int paymentId = 0;
    QString currencyFilter;
};

// The statement texts of the lists, from the side, filter and current ids
// (only ids and the fixed kinds go into the text; every outside value is a
// parameter).
QString ResVoladSql(int side, const ResFilter& f, bool partnerListOpen);
QString ResLaekSql(int side, const ResFilter& f, bool partnerListOpen);
QString ResJagunemisedSql(int iKumb, int debtId, int paymentId);

class TdmReskontraKanne;

// The program's one-partner window of the sub-ledger, which a write asked to
// show its result opens on the module.
class TReskontraKanneAken {
public:
    virtual void ShowReskontraKanneYhele(TdmReskontraKanne& dm) = 0;

protected:
    ~TReskontraKanneAken() = default;
};

// A debt or payment row as the row dialogs show and change it.
struct ResRowValues {
    int id = 0; // RES_V_ID or RES_LAEK_ID; 0 for a new row
    int resOpt = 0;
    QDate dokKuup;
    QDate resKuup; // empty: the document date
    zq::Decimal summa;
    zq::Decimal dokKokkuSumma; // 0: the amount
    QString valKood;
    QString dokTegNimi;
    QString dokTegNr;
    QString kliendiViide;
    QString selgitus;
    int lepingId = 0;
    zq::Decimal kaetud;           // covered or used, kept by the database (shown only)
    bool tulemuspalgaAlus = true; // payments
};

// The amounts proposed for a split of the current debt and payment: as much
// as both can take, valued in the national currency at the payment date.
struct ResSplitProposal {
    zq::Decimal cover; // in the debt's currency
    zq::Decimal taken; // in the payment's currency
    double debtRate = 0;
    double paymentRate = 0;
    bool ok = false; // false: a rate is missing or a list is empty; both amounts 0
};

// The rate of a currency to the national currency on a date (0: none).
using ResRateSource = std::function<double(const QString& valKood, const QDate& date)>;

// The sub-ledger entry window the module keeps in step (it refreshes its
// frame after the lists were re-opened and takes a new partner).
class ReskontraWindow {
public:
    virtual ~ReskontraWindow() = default;
    virtual void RefreshFrame() = 0;
    virtual void PartnerChanged() = 0;
};

// The debts, payments and splits of one partner (or of the current row of
// a partner list) of one side of the warehouse sub-ledger. One transaction
// of its own (read committed, no wait); every write commits retaining so the
// open lists stay valid. The database keeps the covered, open, used and
// free amounts from the splits; this module only writes rows and splits.
class TdmReskontraKanne : public QObject, public zq::ledger::ReskWriter {
    Q_OBJECT
public:
    // aken: where a write asked to show its result opens; none: nowhere.
    TdmReskontraKanne(zq::db::Database& db, zq::util::UserDialogs& dialogs, QObject* owner = nullptr,
                      TReskontraKanneAken* aken = nullptr);
    ~TdmReskontraKanne() override;

    // Holders share one module; the last Release frees it.
    int AddRef();
    int Release();
    int UseCount() const { return m_useCount; }

    void SetVolaPool(int side) { m_side = side; }
    int VolaPool() const { return m_side; }
    bool OstuPool() const { return IsOstuPool(m_side); }

    virtual void RefreshLists(int flags);
    virtual void RefreshListsFiltered(int flags, bool onlyOpenDebts, bool onlyDueDebts,
                                      bool onlyFreePayments);
    virtual void OpenLists(int flags, bool onlyOpenDebts, bool onlyDueDebts, bool onlyFreePayments,
                           int partnerIdFilter, const QString& codeFilter, const QString& nameFilter,
                           int payerId, bool onlyWithDebt, bool onlyWithPrepayment, int debtId, int paymentId,
                           const QString& currencyFilter, bool allPartners);
    virtual bool FirstInGroup(const QString& groupName);
    virtual bool NextInGroup(const QString& groupName);
    virtual double GetVarFloat(const QString& name, bool& found);
    virtual bool GetContVar(zq::autopost::ContInpVar& var);
    virtual bool FindContVar(zq::autopost::ContInpVar& var);
    virtual zq::db::DataSet* GetGroupDataSet(const QString& name, QString* fieldName = nullptr);

    // Which splits the split list shows: 1 the current debt's, 2 the current
    // payment's, 0 or 3 both. Re-opens the split list when it changes.
    void SelectKumb(int kumb);
    int iKumb() const { return m_kumb; }

    // Makes (or, with editCurrent, changes the current) split of the current
    // debt and payment; every check runs before anything is written.
    void SaveJagunemine(const QString& explanation, bool editCurrent, zq::Decimal cover, zq::Decimal taken,
                        double coverRate, double takenRate);
    // The split amounts proposed for the current debt and payment.
    ResSplitProposal ProposeJagunemine();
    void SetRateSource(ResRateSource rates) { m_rates = std::move(rates); }

    // The current debt or payment row, or a new one of the side's kind for
    // the current partner ("Partner määramata" without one).
    ResRowValues CurrentVolg();
    ResRowValues CurrentLaekumine();
    ResRowValues NewVolg();
    ResRowValues NewLaekumine();
    // Writes a debt or payment row entered by hand and shows it current. A
    // row with splits keeps its amount: the splits decide what is open.
    void SaveVolg(const ResRowValues& row);
    void SaveLaekumine(const ResRowValues& row);
    // Whether the current debt or payment has splits (its amount is fixed).
    bool HasSplits(bool debt);

    // Deletes the current split after the user's Yes.
    void DeleteJagunemine();
    // Deletes the current debt or payment row; the database takes its splits.
    void DeleteVolg();
    void DeleteLaekumine();

    // The document's one row: kept when nothing that identifies it changed,
    // else replaced; removed (and none written) for a cash, card or bank-link
    // term, a zero amount, no partner or a kind 5/6 without an expectation.
    bool KannaReskontrasse(zq::ledger::TReskDataStruct& data, bool show) override;
    // The same write left uncommitted in the module's transaction, for a
    // caller that commits it together with its own writes there; a failure
    // still rolls it back.
    bool KannaReskontrasseHeld(zq::ledger::TReskDataStruct& data);
    // The same write in the caller's transaction, neither committed nor
    // rolled back here: the row is kept or lost with what the caller wrote.
    bool KannaReskontrasseIn(zq::db::Transaction& tr, zq::ledger::TReskDataStruct& data) override;
    void DeleteAlusdokRows(int resOpt, int alusdokLiik, int alusdokId) override;
    // MAKSE_VIIS of the payment term; -1 when there is no such term.
    int MakseViis(int makseTingimusId);

    // The current partner.
    int PartnerId() const { return m_partId; }
    QString PartnerKood() const { return m_partKood; }
    QString PartnerNimi() const { return m_partNimi; }
    int MaksjaPartnerId() const { return m_maksjaPartId; }
    void SetPartner(int partId, const QString& kood, const QString& nimi, int payerId = 0);
    const ResFilter& Filter() const { return m_filter; }

    void SetWindow(ReskontraWindow* window);
    ReskontraWindow* Window() const { return m_window; }
    void SetAfterRefresh(std::function<void()> callback) { m_afterRefresh = std::move(callback); }
    bool Busy() const { return m_busy; }

    zq::db::Transaction& trReskontraKanne() { return m_tr; }
    zq::db::Database& database() const { return m_db; }
    zq::util::UserDialogs& dialogs() const { return m_dialogs; }
    zq::db::QueryDataSet& quResVolad() { return *m_volad; }
    zq::db::QueryDataSet& quResLaekumised() { return *m_laek; }
    zq::db::QueryDataSet& quResjagunemised() { return *m_jag; }
    zq::db::QueryDataSet& quFirmad() { return *m_firmad; }

Q_SIGNALS:
    void listsRefreshed();

private:
    void setUpDatasets();
    void openPartners(bool allPartners);
    void reopen(zq::db::QueryDataSet& ds, const QString& sql);
    void debtMoved();
    void paymentMoved();
    void splitMoved();
    int currentId(zq::db::QueryDataSet& ds, const char* field);
    void refreshKeepingRows(int debtId, int paymentId);
    int makseViis(zq::db::Transaction& tr, int makseTingimusId);
    // Steps that find, drop and write the document's row, in tr.
    bool fileRow(zq::db::Transaction& tr, zq::ledger::TReskDataStruct& d);
    void writeRow(zq::db::Transaction& tr, zq::ledger::TReskDataStruct& d, int payer, int keptId);

    zq::db::Database& m_db;
    zq::util::UserDialogs& m_dialogs;
    zq::db::Transaction m_tr;
    // A write whose commit is its caller's (KannaReskontrasseHeld).
    bool m_commitHeld = false;
    std::unique_ptr<zq::db::QueryDataSet> m_volad;
    std::unique_ptr<zq::db::QueryDataSet> m_laek;
    std::unique_ptr<zq::db::QueryDataSet> m_jag;
    std::unique_ptr<zq::db::QueryDataSet> m_firmad;
    int m_useCount = 0;
    int m_side = 0;
    int m_kumb = 0;
    int m_partId = 0;
    QString m_partKood;
    QString m_partNimi;
    int m_maksjaPartId = 0;
    ResFilter m_filter;
    ReskontraWindow* m_window = nullptr;
    TReskontraKanneAken* m_aken;
    std::function<void()> m_afterRefresh;
    ResRateSource m_rates;
    bool m_busy = false;
    bool m_locating = false;
};

} // namespace zq::subledger
