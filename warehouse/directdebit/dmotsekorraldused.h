#pragma once

#include "warehouse/directdebit/okpangad.h"

#include <QDate>
#include <QString>

#include <array>
#include <functional>
#include <memory>
#include <optional>

namespace zq::db {
class Database;
class DataSet;
class QueryDataSet;
class Transaction;
} // namespace zq::db
namespace zq::maindata {
class TdmMainData;
}
namespace zq::einvoice {
struct EInvoiceSendServices;
}
namespace zq::ui {
struct THDATATXTEXPORTPARAM;
}

namespace zq::directdebit {

class TdmOtseKorraldused;

// What the user chose per bank in the contract import dialog.
enum class TOkLepTegevus { LoeFailist = 0, SisestaKasitsi = 1, EiOleYhtegi = 2, EiTee = 3 };

// The confirmed contract import dialog, indexed by bank id (index 0 unused).
struct TOkLepImpValik {
    QString lahteKataloog; // with a trailing separator
    std::array<TOkLepTegevus, OkPankMax + 1> tegevus{};
    std::array<QString, OkPankMax + 1> failiNimi;
};

// The confirmed claims export parameters.
struct TOkExpValik {
    QDate alates, kuni;
    bool eelvaade = false;
    QString arveNrFilter;
    int tegevus = -1; // 0 bank files, 1 e-invoice XML files, 2 send
};

// The windows the module shows; the program fills them with its dialogs,
// tests with their own.
class TOtseKorrAknad {
public:
    virtual ~TOtseKorrAknad() = default;
    // The contract import dialog over the module's contract list; the
    // choices when confirmed, none when cancelled.
    virtual std::optional<TOkLepImpValik> LepinguteImport(TdmOtseKorraldused& module,
                                                          const QString& kataloog) = 0;
    // The claims export parameters for the company's sending mode and caption.
    virtual std::optional<TOkExpValik> EkspordiParameetrid(const QString& saatmiseNimi, int saatmisViis,
                                                           const QString& kataloog) = 0;
    // The simple list over the dataset; true when closed with OK.
    virtual bool NaitaNimekirja(zq::db::DataSet& ds, const QString& caption, const QString& saveSection,
                                bool okLubatud) = 0;
    // The folder dialog; empty when cancelled.
    virtual QString ValiKataloog(const QString& caption) = 0;
};

// The direct-debit module: the banks' contract lists (OK_LEPINGUD), their
// replacement from the banks' contract files, the list of who holds a
// contract, and the export of a period's claims as bank files, e-invoice
// files or sent e-invoices. All contract reading and writing runs in the
// module's own transaction trOkArved: a contract import and the hand edits
// of its dialog are committed together at its end or not at all.
class TdmOtseKorraldused {
public:
    // What the module asks of the program besides its windows.
    class Teenused {
    public:
        virtual ~Teenused() = default;
        // The e-invoice sending of the claims (actions 1 and 2), asked for
        // the open company at each use; null: those actions refuse.
        virtual zq::einvoice::EInvoiceSendServices* eInvoice() = 0;
        // The computer's date (the currency changeover looks at it).
        virtual QDate today() { return QDate::currentDate(); }
    };
    struct Services {
        zq::maindata::TdmMainData& mainData;
        TOtseKorrAknad& aknad;
        // None: no e-invoices are sent, the computer's date.
        Teenused* teenused = nullptr;
    };
    explicit TdmOtseKorraldused(Services services);
    ~TdmOtseKorraldused();
    TdmOtseKorraldused(const TdmOtseKorraldused&) = delete;
    TdmOtseKorraldused& operator=(const TdmOtseKorraldused&) = delete;

    void SetDatabase(zq::db::Database& db);

    // --- contracts --------------------------------------------------------
    bool ImportContractsDialog(const QString& folder, zq::db::Database& db);
    // Replaces one bank's contracts from its file (none: deletes them all);
    // the number inserted.
    int ImportContracts(int bankId, const QString& fileName, bool none);
    void DeleteBankContracts(int bankId);
    void InsertContract(int bankId, const QString& viitenumber);
    void OpenBankContracts(int bankId);
    // The navigator's refresh: the list is read again and what was edited
    // in it so far is stored.
    void RefreshContracts();
    // The editable list of every bank's contracts, filtered to the current
    // bank (null before SetDatabase).
    zq::db::QueryDataSet* quLepingudEdit() const { return m_lepingud.get(); }
    int currentBank() const { return m_bank; }
    void ShowContractHolders(zq::db::Database& db, bool hasLepingIse);

    // --- claims -----------------------------------------------------------
    void ExportClaimsDialog(const QString& folder, zq::db::Database& db);
    void ExportClaims(QString folder, bool preview, const QString& numberFilter, int action,
                      const QDate& from, const QDate& to);
    bool ExportBankFile(int bankId, zq::db::DataSet& claims, const QString& fileName);
    bool RunTxtExport(zq::db::DataSet& claims, const QString& fileName, const QStringList& columns,
                      const zq::ui::THDATATXTEXPORTPARAM& params);
    // The folder made ready (chosen, created); false when there is none.
    bool CheckExportFolder(QString& folder);
    // The claims query of the last run (null before one).
    zq::db::QueryDataSet* quOkArved() const { return m_arved.get(); }

    // The text without the layouts' separators and quotes.
    static QString AnnaPuhasTekst(const QString& text);

private:
    zq::db::Transaction& tr();
    void makeContractList();
    QString claimsSql(int action, const QString& numberFilter) const;
    void prepareClaimFields();
    QString checkClaims(int action);
    void exportBankFiles(const QString& folder, const QDate& from, const QDate& to);
    void exportEInvoiceFiles(const QString& folder, const QDate& from, const QDate& to);
    void sendEInvoices();

    Services m_s;
    zq::db::Database* m_db = nullptr;
    std::unique_ptr<zq::db::Transaction> m_tr;
    std::unique_ptr<zq::db::QueryDataSet> m_lepingud;
    std::unique_ptr<zq::db::QueryDataSet> m_arved;
    int m_bank = 1;
    // The run's state: the claims filter's bank (0: all), the period and
    // the company's sending mode with its caption.
    int m_filterBank = 0;
    QDate m_alates, m_kuni;
    int m_saatmisViis = 0;
    QString m_saatmiseNimi;
};

} // namespace zq::directdebit
