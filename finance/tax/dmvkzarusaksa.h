#pragma once

#include "core/util/http.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

namespace zq::db {
class DataSet;
class Field;
class QueryDataSet;
class Transaction;
} // namespace zq::db

namespace zq::ledger {
class TdmZQMainData;
}

namespace zq::ui {
class THDataTxtExport;
}

namespace zq::util {
class FtpSession;
}

namespace zq::tax {

// Where the files of a run go (VKZ_SA_PARAMS.TARGET_TYPE; empty counts as 0).
enum class TVkzTarget { Local = 0, Ftp = 1, FtpAndLocal = 2 };

// The export settings as a run reads them: every text trimmed, the FTP
// server and user only for an FTP target.
struct TVkzSettings {
    QString CLIENT_ID;
    QString DEFAULT_OBJKL_KOOD;
    QString RE_KONTOD;
    QString RE_KONTOD_NEG;
    QString PA_KONTOD;
    QString HR_KONTOD;
    QString PRO_OMA_ART_GRUPID;
    TVkzTarget TARGET_TYPE = TVkzTarget::Local;
    QString FTP_HOST;
    QString FTP_USERNAME;
};

// The monthly export to a group's reporting system: fourteen ";"-separated
// UTF-8 files (the chart of accounts, products, customers, employees,
// partner and country mappings and the facts of one calendar month in euro)
// written into a numbered folder under the company documents folder,
// uploaded to the group's FTP server, or both, with one summary line per
// file in a "SUM_" log file beside them.
//
// Safe forms of the run: a ";", CR or LF inside a cell becomes a blank, so
// that no value can add a column or a line; item groups are criteria of
// whole numbers and an empty own-production list excludes nothing; account
// criteria go through the criteria converter; the client ID must be a plain
// file-name part. The FTP password is asked once per run, lives only in this
// run's session and is wiped with it (see zq::util::FtpSession for the TLS
// rules). A failure stops the run at its file; the files and log lines
// written before it stay.
class TdmVKZAruSaksa;

// The windows of a run, lent while it lasts (TVKZAknadScope). With none lent
// no period is chosen and a company without a documents folder gets none.
class TVKZAknad {
public:
    virtual ~TVKZAknad() = default;
    // The period dialog: true with the chosen year and month on OK.
    virtual bool PeriodDialog(int& aasta, int& kuu) = 0;
    // The folder browser for a company without a documents folder: true
    // with the chosen folder.
    virtual bool FolderChooser(const QString& caption, QString& folder) = 0;
};

class TdmVKZAruSaksa {
public:
    using Clock = std::function<QDateTime()>;

    // now: the clock of the summary lines (empty: the system's).
    explicit TdmVKZAruSaksa(zq::ledger::TdmZQMainData& mainData, Clock now = {});
    ~TdmVKZAruSaksa();
    TdmVKZAruSaksa(const TdmVKZAruSaksa&) = delete;
    TdmVKZAruSaksa& operator=(const TdmVKZAruSaksa&) = delete;

    // --- what the program fills in ----------------------------------------
    // Whom the upload trusts (the system's store when empty).
    zq::util::HttpTrust FtpTrust;

    // --- the run ----------------------------------------------------------
    int Aasta = 0;
    int Kuu = 0;
    QDate PerAlgus() const { return m_perAlgus; }
    QDate PerLopp() const { return m_perLopp; }

    // Shows the period dialog; on OK stores the year and month.
    bool AskPeriod();
    // Reads the settings, checks them and works out the folders; raises on
    // missing settings before any folder or file is made.
    void LoadSettings();
    void RunExport();
    // Writes one fact file from the query to the targets; the data rows.
    int ExportDataSet(zq::db::QueryDataSet& query, const QString& fileName);
    void LogFileSummary(const QString& fileName, int rowCount);
    void WriteLogLine(const QString& path, const QString& line, bool append);
    void PrepareFtp(bool connect);
    void CloseFtp();

    QString EurSumSql(const QString& amount, const QString& valColumn) const;
    // Append the row restrictions of the period; the joiner is written first
    // and becomes "AND " afterwards.
    void AddActivePartnerCondition(const QString& column, QStringList& sql, QString& joiner) const;
    void AddSoldItemCondition(const QString& column, QStringList& sql, QString& joiner) const;

    void ExportKontenrahmenAttribute();
    void ExportKontenrahmenHierarchie();
    void ExportProdukteAttribute();
    void ExportProdukteHierarchie();
    void ExportKundenAttribute();
    void ExportEmployeeAttribute();
    void ExportMappingIC();
    void ExportMappingSC();
    void ExportSalesFacts();
    void ExportAccountingFacts();
    void ExportReceivablesFacts();
    void ExportPayablesFacts();
    void ExportHRFacts();
    void ExportProvisionsFacts();

    const TVkzSettings& Settings() const { return m_settings; }
    QString BaseFolder() const { return m_baseFolder; }
    QString RunFolder() const { return m_runFolder; }
    QString LogFolder() const { return m_logFolder; }
    // "_<year>_<mm>_<client>_"
    QString FileInfix() const;
    // prefix + infix + name part: "KON_2010_08_C123_KontenrahmenAttribute.txt".
    QString FileName(const QString& prefix, const QString& namePart) const;

    // The receivables and payables buckets of the due date for the period
    // starting at start: {from, to} pairs, newest first.
    static QList<std::pair<QDate, QDate>> ReceivableBuckets(const QDate& start, const QDate& end);
    static QList<std::pair<QDate, QDate>> PayableBuckets(const QDate& start, const QDate& end);

    // --- the setup window's datasets -------------------------------------
    // Opens quKontoMap (every account with its mapping) and quParams (a new
    // row when there is none).
    void OpenSetup();
    // Posts pending edits and closes both.
    void CloseSetup();
    zq::db::QueryDataSet& quKontoMap() { return *m_quKontoMap; }
    zq::db::QueryDataSet& quParams() { return *m_quParams; }
    zq::db::Transaction& trFirTrans() { return *m_trFirTrans; }

    // --- the fact datasets (built by the writers) --------------------------
    zq::db::QueryDataSet& quReceivablesFactsExp() { return *m_quReceivablesFactsExp; }

    // The cell handler of the text export: ";", CR and LF become blanks.
    static QString CleanCellText(const QString& text);

private:
    friend class TVKZAknadScope;
    TVKZAknad* m_aknad = nullptr; // lent; not owned
    Clock m_now;
    void createExportDataSets();
    void createSetupDataSets();
    void setPeriod();
    void prepareFolders();
    void OnObjklGetText(zq::db::Field& field, QString& text, bool displayText);
    void quReceivablesFactsExpCalcFields(zq::db::DataSet& ds);
    void quPayablesFactsExpCalcFields(zq::db::DataSet& ds);
    void quKontoMapBeforeDelete(zq::db::DataSet& ds);
    void SaveChangesAfterPost(zq::db::DataSet& ds);
    QString accountCondition(const QString& criteria, const QString& column) const;
    QString dateLiteral(const QDate& d) const;
    bool targetsLocal() const;
    bool targetsFtp() const;
    void exportAndLog(zq::db::QueryDataSet& query, const QString& prefix, const QString& namePart);
    bool checkAccounts(const QString& criteria, const QString& message);

    zq::ledger::TdmZQMainData& m_dm;
    std::unique_ptr<zq::db::Transaction> m_trFirTrans;
    std::unique_ptr<zq::db::Transaction> m_trYldTrans;
    std::unique_ptr<zq::ui::THDataTxtExport> m_export;
    std::unique_ptr<zq::util::FtpSession> m_ftp;
    bool m_askPassword = true;
    TVkzSettings m_settings;
    QDate m_perAlgus, m_perLopp;
    QString m_baseFolder, m_runFolder, m_logFolder;

    std::unique_ptr<zq::db::QueryDataSet> m_quKontoMapExp, m_quKontoHierarhiaExp, m_quArtiklidExp,
        m_quMitteOmaArtExp, m_quKliendidExp, m_quTootajadExp, m_quMappingICExp, m_quRiigidExp,
        m_quSalesFactsExp, m_quAccountingFactsExp, m_quReceivablesFactsExp, m_quPayablesFactsExp,
        m_quHRFactsExp, m_quProvisionFactsExp;
    std::unique_ptr<zq::db::QueryDataSet> m_quKontoMap, m_quParams;
};

// Lends the module the run's windows while the scope lasts, the ones lent
// before coming back at its end.
class TVKZAknadScope {
public:
    TVKZAknadScope(TdmVKZAruSaksa& moodul, TVKZAknad& aknad)
        : m_moodul(moodul)
        , m_before(moodul.m_aknad) {
        moodul.m_aknad = &aknad;
    }
    ~TVKZAknadScope() { m_moodul.m_aknad = m_before; }
    TVKZAknadScope(const TVKZAknadScope&) = delete;
    TVKZAknadScope& operator=(const TVKZAknadScope&) = delete;

private:
    TdmVKZAruSaksa& m_moodul;
    TVKZAknad* m_before;
};

} // namespace zq::tax
