#pragma once

#include "core/db/database.h"
#include "core/db/transaction.h"
#include "core/maindata/baasmaindata.h"
#include "core/maindata/banks.h"
#include "core/maindata/calendar.h"
#include "core/maindata/classifiers.h"
#include "core/maindata/company_lists.h"
#include "core/maindata/currency.h"
#include "core/maindata/descriptions.h"
#include "core/maindata/firma_copies.h"
#include "core/maindata/firmad.h"
#include "core/maindata/ldok_saldo_arvutus.h"
#include "core/maindata/maindata_host.h"
#include "core/maindata/maindata_ini.h"
#include "core/maindata/module_id.h"
#include "core/maindata/period_locks.h"
#include "core/maindata/schema_open.h"
#include "core/maindata/settings.h"
#include "core/maindata/tax_lists.h"
#include "core/maindata/tehliik_links.h"
#include "core/util/error.h"
#include "core/util/listeners.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QTime>

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace zq::db {
class DataSet;
class Field;
class MemDataSet;
class Query;
class QueryDataSet;
class DataSource;
class SchemaRunner;
} // namespace zq::db

namespace zq::maindata {

// The database-name encoder of the redirector client, (path, "MainServer")
// -> the name to connect with. The program's start-up makes it (the
// redirector subsystem) and hands it to the modules that connect; without
// one, names pass unchanged.
using TDbNameEncoder = std::function<QString(const QString& dbPath, const QString& mainServer)>;

// The logged-in user. Passwords are held in memory only and never logged.
struct TKasutajaInfo {
    QString UserName; // upper-cased login name
    QString Password;
    QString Server, Database, Charset, DataDir; // from zqini.ini
    QString LoginRole;                          // the role the login connected under
    QString EESNIMI, PERENIMI, KAS_KOOD, TEL, E_POST, FAX, ISIKUKOOD;
    QString SMTP_SERVER;
    bool SMTP_AUTH = false;
    QString SmtpPassword;
    bool FULL_ACC = false, OMA_TOOTAJA = false, IS_ADMIN = false, IS_SCHEDULED_TASK = false;
    int CHECK_ID_CARD = 0;
    int LUBATUD_FIRMASID = 0;
};

// The open company's row of FIRMAD as read when it was opened (texts as stored).
struct TFirmaInfo {
    QString FIR_KOOD, PREFIKS, NIMI, OMVORM, MARGE, FIR_KOGUNIMI, AADR, POSTAADR, KONTORIAADR, EPOST, WWW,
        TELEFON, FAX, JUHT_NIMI, JUHT_PERE, ALLA_NIMI, ALLA_PERE, RAAMV_NIMI, RAAMV_PERE, RIIGI_KOOD,
        REGUL_RIIGI_KOOD, REGNR, KMREGNR, CN8, MAKSU_VIITENR_YLDINE, HALDUR, FILE_NAME, FIR_KEEL_3_ID;
    // the one-stop-shop's non-union and import scheme numbers
    QString VOES_NR, IOSS_NR;
    QString EVREGNR, FIR_GLN, FIR_TELEMA_ID;
    // the capital: its kind and the holdings' nominal values (registered and not)
    QString KAPITALI_LIIK_NIMI, OSAKUD_NIMIVAARTUSED, OSAKUD_NIMIVAARTUSED_REGTA;
    // numbers of shares and holdings (0 when not given) and the shares' nominal values
    int AKTSIAD_ARV = 0, AKTSIAD_ARV_REGTA = 0, OSAKUD_ARV = 0, OSAKUD_ARV_REGTA = 0;
    zq::Decimal AKTSIAD_VAARTUS, AKTSIAD_VAARTUS_REGTA;
    int MAKAEG = 0;    // the payment term in days
    QString KPLAAN_ID; // trimmed
    QDate KMREG_KUUP, KMREG_KUSTUT_KUUP, KONTOKL_KOHUST_RANGE_ALATES, OSS_ERIKORD_ALATES, OSS_ERIKORD_KUNI,
        IOSS_ERIKORD_ALATES, IOSS_ERIKORD_KUNI, BAAS_LUKUSTATUD, LEPING_PEATATUD;
    int VIITE_NR_PIKKUS = 0;
    int PV_AMORDI_PER = -1;
};

// Everything worked out when a company opens; all false while none is open.
struct TFirmaFlags {
    bool KasutaResk = false, KasutaLadu = false, KasutaPalk = false, KasutaPohivara = false;
    bool KasutaJuht = false, KasutaLiisingut = false, KasutaZivozev = false, KasutaTeistKeelt = false;
    bool MakseTEttemTehing = false, OtsekorrLubatud = false, PdfEmailLubatud = false,
         PuhastaDokLubatud = false;
    bool KasutabArvelSaldosid = false, J2OnTeenindav = false, UsesPVKlass = false, StateAccounting = false;
    bool UseIsik = false, KasutaPvkKandel = false, KasutaTP = false, KasutaTT = false, KasutaA = false,
         KasutaR = false;
    bool HasLepingIse = false, HasWShopTables = false, HasWebSessions = false, UsesWebShop = false;
    bool HasWebAccounts = false, InvApiKasutusel = false, HasLdrTeenus = false,
         HasUniqueJoonKoodIndex = false;
    bool HasKassaaparaadid = false, HasVkzSaKontoMap = false, ContactsArePartners = false;
    bool Lugeja = false;
    // On only for the companies of the configured code lists.
    bool LaiendatudKliendiandmed = false, SaadaMcdsKaudu = false, EsindajaVaade = false;
    QString WshopApiKey, InvApiKey; // trimmed
    int UseIsikValue = 0;
    int RiigiJurKood = 0;
};

// The main data module of the database core: the central and company
// connections with their transactions, the logged-in user, the open company
// and its flags, and the shared field handlers. The rest of what the
// programs read from the two databases lives in parts it owns and hands out
// by accessor (settings, period locks, currency, calendar, classifiers, tax
// lists, banks, the company list, descriptions, the company's small
// registers, the balance-calculation definitions, copies into the company);
// their datasets run on the module's transactions. What it asks of the
// program comes as a TMainDataHost (maindata_host.h), null when the program
// offers none of it.
class TdmMainData : public TdmBaasMainData {
    Q_OBJECT
public:
    explicit TdmMainData(QObject* owner = nullptr, TMainDataHost* host = nullptr);
    ~TdmMainData() override;

    // --- TdmBaasMainData ------------------------------------------------
    bool IsRiikSepa(const QString& riigiKood) override;
    bool IsRiikIban(const QString& riigiKood) override;
    QString GetRiikIsoKood3(const QString& riigiKood) override;
    bool AskInputValue(const QString& caption, const QString& prompt, QString& value) override;
    void OpenKeskbaasAndmed() override;
    void OpenFirma(const QString& firKood, const QString& userName, const QString& password,
                   const QString& roleName, int flag1 = 0, int flag2 = 0) override;
    void CloseFirma() override;
    LoginResult Login(const QString& userName, const QString& password, const QString& third) override;
    zq::Decimal GetYmardusTapsus(const QString& valKood) override;
    QString NormalizeDateText(const QString& text) override;
    void SetFieldInputText(zq::db::Field& field, const QString& text) override;
    QString GetFirKood() override;
    QString GetFirKoguNimi() override;
    QString GetFirRegNr() override;
    bool HasLepingIse() override;
    bool KasutaResk() override;
    zq::Decimal GetValuutaKurss(const QString& fromVal, const QString& toVal, const QDate& date) override;
    QString GetFirRiigiKood() override;
    bool GetFirmaDokPath(const QString& subFolder, int kind, QString& path, const QString& caption = {},
                         bool ask = true, bool create = true) override;
    bool GetSetupParamInt(const QString& name, int& value, int def) override;
    bool IsPyha(double* shorteningHours, const QDate& date) override;

    // --- connections ----------------------------------------------------
    zq::db::Database dbMainData;
    zq::db::ConnectionParams dbMainDataParams; // the parameter list of the last connect
    zq::db::Database dbFirma;
    zq::db::Database& GetKeskbaas() { return dbMainData; }
    zq::db::Database& GetFirmaBaas() { return dbFirma; }
    // The transactions are the module's own. For running a query of one's
    // own only: the central database's transaction for short reads (run it
    // under a zq::db::TransactionScope), the one of the tax lists, and the
    // company's working transaction (reads, and copies into the company).
    // Each raises when its database is not connected.
    zq::db::Transaction& trDefault() { return Tr(m_trDefault); }
    zq::db::Transaction& trMaksustamine() { return Tr(m_trMaksustamine); }
    zq::db::Transaction& trBuild() { return Tr(m_trBuild); }
    // Saves what was edited in the countries and the tax lists.
    void commitMaksustamine() { Tr(m_trMaksustamine).commit(); }
    // Saves what was edited in the company's banks and own bank accounts.
    void commitBaasAndmed() { Tr(m_trBaasAndmed).commit(); }
    // The company's working transaction of the registers (read committed,
    // wait); the finance module's company datasets run on it.
    zq::db::Transaction& trBaasAndmed() { return Tr(m_trBaasAndmed); }

    // --- ini and names --------------------------------------------------
    QString GetIniFileName() const { return zq::maindata::GetMainIniFileName(); }
    QString GetMainIniFileName() const { return zq::maindata::GetMainIniFileName(); }
    QString GetFirmaIniFileName() const;
    // The path as the connections use it: through the encoder when
    // EncodedDbNames > 0, else unchanged. Login, OpenFirma and the password
    // change connect through it.
    QString GetEncodedDbName(const QString& dbPath) const;
    void setDbNameEncoder(TDbNameEncoder encoder) { m_dbNameEncoder = std::move(encoder); }
    // server + ":" + the encoded path, or the path alone for embedded use.
    QString makeDbConnectionName(const QString& server, const QString& dbPath) const;

    // --- login and user -------------------------------------------------
    static QString GetLoginResultText(LoginResult code);
    // Roles tried by Login, in order (default: REZUZO, ACCOUNTANT, then
    // ReaderRoleName).
    QStringList LoginRoles;
    // The central database's read-only role of a company's reader: tried
    // last, so that a user granted only this role can read and not write.
    static inline const QString ReaderRoleName = QStringLiteral("LUGEJA");
    QString AdminRoleName = QStringLiteral("REZUZO");
    QString ReducedMenuRoleName = QStringLiteral("MURAKASUTAJAKE");
    // The installation's role that keeps only the items' pictures and
    // documents (the items list's picture mode, the item card's pages);
    // empty: no such role.
    QString PictureRoleName;
    // The administrator user code of the installation (a setting; empty: none).
    QString AdminUserCode;
    int MinPasswordLength = 5;
    bool PasswordNeedsLettersAndDigits = true;
    QString JahText, EiText; // translated "Jah" / "Ei"
    const TKasutajaInfo& Kasutaja() const { return m_kasutaja; }
    // Why the last Login answered 1 (the database's message and detail), for
    // the log; empty after any other answer.
    const QString& lastLoginError() const { return m_lastLoginError; }
    QString GetKasKood() const { return m_kasutaja.KAS_KOOD; }
    bool IsAdmin() const { return m_kasutaja.IS_ADMIN; }
    bool isLoggedIn() const { return dbMainData.isAttached(); }
    QString GetKasutajaNimi(const QString& kasKood);
    static QString UnscrambleLoginText(const QString& scrambled, const QString& key);
    // Changes the user's password on every server of SERVERS; reports the
    // outcome itself. True when changed everywhere.
    bool ChangeUserPassword(const QString& oldPassword, const QString& newPassword);

    // --- company --------------------------------------------------------
    bool isFirmaOpen() const { return m_firmaOpen; }
    const TFirmaInfo& Firma() const { return m_firma; }
    const TFirmaFlags& Flags() const { return m_flags; }
    QString KPLAAN_ID() const { return m_firma.KPLAAN_ID; }
    QString RoleName() const { return m_roleName; }
    QString openedUserCode() const { return m_openedUserCode; }
    QString GetFirmaCN8() const { return m_firma.CN8; }
    QString GetFirmaRegulRiigiKood() const;
    bool StateAccounting() const { return m_flags.StateAccounting; }
    bool UsesRRmtp() const { return m_flags.StateAccounting; }
    bool RiigiRmtp() const { return m_flags.StateAccounting; }
    bool UsesWebShop() const { return m_flags.UsesWebShop; }
    bool IsWShopInUse() const { return m_flags.UsesWebShop; }
    bool UsesPVKlass() const { return m_flags.UsesPVKlass; }
    bool MakseTEttemTehing() const { return m_flags.MakseTEttemTehing; }
    bool OtsekorrLubatud() const { return m_flags.OtsekorrLubatud; }
    bool PdfEmailLubatud() const { return m_flags.PdfEmailLubatud; }
    bool ContactsArePartners() const { return m_flags.ContactsArePartners; }
    bool HasWebSessions() const { return m_flags.HasWebSessions; }
    bool InvApiKasutusel() const { return m_flags.InvApiKasutusel; }
    bool HasUniqueJoonKoodIndex() const { return m_flags.HasUniqueJoonKoodIndex; }
    bool KasutabArvelSaldosid() const { return m_flags.KasutabArvelSaldosid; }
    // Copies the descriptive columns of the dataset's current row.
    void LoadFirmaAndmed(zq::db::DataSet& ds);
    // The company documents folder; "" when not configured (raises
    // "Firmadokumentide kataloog määramata!" when asked to).
    QString GetFirmaDokKataloog(bool raise);
    static int RiigiJurKood(const QString& riigiKood);

    // Installation settings: registry codes or company codes of the companies
    // that get extended customer data (with the contract-properties table
    // only), e-invoices "Saada MCDS kaudu" and the representative view.
    QStringList LaiendatudKliendiandmedKoodid, SaadaMcdsKauduKoodid, EsindajaVaadeKoodid;

    // Web searches in the browser: the addresses are settings ("%s" takes the
    // search text); the host's OpenUrl opens them (without a host nothing is
    // opened).
    QString FirmaInfoOtsingUrl, KrediidiInfoUrl;
    // The text searched for: in browse state the row's REGNR (when asked and
    // set), else FULL_NAME, FIR_KOGUNIMI or NIMI; otherwise the given text.
    // Empty: nothing is opened. Returns the address opened.
    QString OpenFirmaInfoOtsing(zq::db::DataSet* ds, const QString& text, bool byRegNr);
    QString OpenKrediidiInfo(zq::db::DataSet* ds, const QString& text, bool byRegNr);
    static QString searchUrl(const QString& address, const QString& text);

    // --- settings tables ------------------------------------------------
    // The company's SETUP_PARAMS and the central YLD_PARAMS.
    TSettings& settings() { return *m_settings; }

    // --- generic helpers ------------------------------------------------
    // Runs one statement in tr (left uncommitted) or in a transaction of its
    // own that it commits. firstColumn gets the first column of the first
    // row (0 when none). True when a row was affected or returned.
    static bool ExecSqlStatement(const QString& sql, zq::db::Database& db, qint64* firstColumn = nullptr,
                                 zq::db::Transaction* tr = nullptr, const QVariantMap& params = {});
    // The collation clause generated SQL puts after a text column of the
    // database before CONTAINING / STARTING WITH.
    QString GetDbCollate(const zq::db::Database& db) const;
    QString GetDbCollate(const zq::db::DataSet& ds) const;
    QString GetDbCollate(const zq::db::Query& q) const;
    void CountDokRead(int& seeKuu, int& eelmKuu, int& varem);
    bool RecalcStockBalance(int omaLaduId, const QDate& date);

    // --- period locks, per module ----------------------------------------
    // The open company's lock dates and their checks.
    TPeriodLocks& periodLocks() { return m_periodLocks; }

    // --- currency -------------------------------------------------------
    TCurrency& currency() { return *m_currency; }
    // The rate of fromVal in toVal at the date (rates of the company code).
    zq::Decimal GetValuutaKurss(const QString& firKood, const QString& fromVal, const QString& toVal,
                                const QDate& date);

    // --- country, calendar, document states ------------------------------
    static QString GetKoduRiigiKood() { return QStringLiteral("EE"); }
    static bool IsRiigiKoodText(const QString& text);
    // The company's holidays and working time.
    TCalendar& calendar() { return m_calendar; }
    static QString GetDokStateNimi(int state);
    static QString GetKarvl2020apByArgs(const QString& unused, bool f1, bool f2, bool f3);
    static QString GetKarvl2020apByDokTyyp(const QString& dokTyyp);

    // --- field handlers and texts ---------------------------------------
    void OnBoolJahEiGetText(zq::db::Field& field, QString& text, bool displayText);
    void MyBoolFieldSetText(zq::db::Field& field, const QString& text);
    void OnDateFieldSetText(zq::db::Field& field, const QString& text);
    void OnNumericFieldSetText(zq::db::Field& field, const QString& text);
    void OnSetInputTextCheck(zq::db::Field& field, const QString& text);
    void FixFMTBCDBeforePost(zq::db::DataSet& ds);
    void PostMasterBeforeDetailChange(zq::db::DataSet& detail);
    static QString NormalizeNumberText(const QString& text);
    static double EvalNumberText(const QString& text);
    // Attaches the handlers to a field.
    void bindBoolJahEi(zq::db::Field& field);
    void bindDateField(zq::db::Field& field);
    void bindNumericField(zq::db::Field& field);

    // The host's calendar dialog; without a host nothing is chosen.
    bool ShowCalendar(QDate& date);
    // Completes the text as a date, shows the calendar from it (today when it
    // is no date) and writes the chosen date back as a short date.
    bool selectDateForText(QString& text);
    // Date and date-time fields only: on a choice the dataset edits.
    bool SelectDateForField(zq::db::Field& field);

    // --- the parts it owns, made once; windows bind to their datasets ----
    // The company's banks and own bank accounts.
    TBanks& banks() { return *m_banks; }
    // The company's small registers (sales taxes, fixed-asset groups, ...).
    TCompanyLists& companyLists() { return *m_companyLists; }
    // The stock documents' balance-calculation definitions.
    TLDokSaldoArvutus& saldoArvutus() { return *m_saldoArvutus; }
    // The screen, print, report and posting descriptions of both databases.
    TDescriptions& descriptions() { return *m_descriptions; }
    // The list of companies and its companions.
    TFirmad& firmad() { return *m_firmad; }
    // The central database's classifiers and their names by code.
    TClassifiers& classifiers() { return *m_classifiers; }
    // The tax return definitions and the tax kinds.
    TTaxLists& taxLists() { return *m_taxLists; }

    // Copies from the central database into the open company.
    TFirmaCopies& firmaCopies() { return m_firmaCopies; }
    // The account of the sub-account group range with the most sub-accounts.
    QString GetKontoAllkontoGrupiJargi(int firstGroup, zq::db::Transaction& tr, QString& kontoNr,
                                       int lastGroup = 0, bool raise = false);
    QString GetAkgKonto(int firstGroup, zq::db::Transaction& tr, QString& kontoNr, int lastGroup = 0) {
        return GetKontoAllkontoGrupiJargi(firstGroup, tr, kontoNr, lastGroup, false);
    }
    // The display name of a sub-account group is the host's AllkontoLiikNimi
    // (without a host allkontoGrupiNimi: its fixed name, else its number).

Q_SIGNALS:
    void firmaOpened();
    // Before the company's transactions go: datasets of other modules on
    // them are closed and taken off here.
    void firmaClosing();
    void firmaClosed();

protected:
    void CreateDatasets();
    void bindCentralDatasets();
    void unbindCentralDatasets();
    void bindFirmaDatasets();
    void unbindFirmaDatasets();
    void createFirmaDatasets();
    zq::db::QueryDataSet* NewDataSet(std::unique_ptr<zq::db::QueryDataSet>& member, int transaction,
                                     const QString& sql);
    // Connects the central database for the login; throws DbError.
    virtual void connectKeskbaas(const QString& userName, const QString& password, const QString& role);
    void disconnectKeskbaas();
    // The start every login shares: the user record and the last error
    // cleared, the name, password and central-database settings filled in
    // from the ini file. False when the ini file names no central database.
    bool startLogin(const QString& userName, const QString& password);
    // The login's own transaction (for the login views).
    zq::db::Transaction& trLogin() { return Tr(m_trLogin); }
    // Raises when the transaction does not exist (no connection).
    static zq::db::Transaction& Tr(const std::unique_ptr<zq::db::Transaction>& tr);
    // The transaction of a slot (TrSlot); null while it does not exist.
    zq::db::Transaction* slotTransaction(int slot) const;
    void createCentralTransactions();
    void createFirmaTransactions();
    // The scripts a database kind ("central", "company") must have applied,
    // read once per module (see openSchemaRunner).
    const zq::db::SchemaRunner& schemaRunner(const QString& kind);
    void readLoginRow(zq::db::Query& q);
    void readFirmaRow(zq::db::Query& q);
    void readFirmaFlags(zq::db::Query& q);
    void detectFirmaTables();
    void resetFirmaState();
    QString detectCollate(zq::db::Database& db);

    TKasutajaInfo m_kasutaja;
    QString m_lastLoginError;
    TMainIniSettings m_ini;
    TDbNameEncoder m_dbNameEncoder;
    TFirmaInfo m_firma;
    TFirmaFlags m_flags;
    bool m_firmaOpen = false;
    QString m_roleName;
    QString m_openedUserCode;
    QString m_centralCollate, m_firmaCollate;
    TPeriodLocks m_periodLocks{*this};
    QHash<QString, QString> m_kasutajaNimed;
    // The backups the upgrades of this program's databases made while it
    // runs: a failing company upgrade names the central database's with its
    // own, since both go back together.
    std::vector<UpgradeBackup> m_upgradeBackups;
    QList<std::pair<zq::db::QueryDataSet*, int>> m_dataSets;
    std::map<QString, std::shared_ptr<const zq::db::SchemaRunner>> m_schemaRunners;

private:
    TMainDataHost* m_host;
    // Central transactions (exist while the central database is connected).
    std::unique_ptr<zq::db::Transaction> m_trDefault, m_trKasutajad, m_trMaksustamine, m_trYldDok,
        m_trIsikuKlassif, m_trFirmad, m_trLogin, m_trTsd, m_trIsikuDok;
    // Company transactions (exist while a company is open).
    std::unique_ptr<zq::db::Transaction> m_trBuild, m_trBaasAndmed, m_trFirmaDok, m_trSetupParams;
    std::unique_ptr<TCurrency> m_currency = std::make_unique<TCurrency>(*this);
    std::unique_ptr<TFirmad> m_firmad;
    std::unique_ptr<TSettings> m_settings;
    TCalendar m_calendar{*this};
    TFirmaCopies m_firmaCopies{*this};
    std::unique_ptr<TDescriptions> m_descriptions;
    std::unique_ptr<TLDokSaldoArvutus> m_saldoArvutus;
    std::unique_ptr<TCompanyLists> m_companyLists;
    std::unique_ptr<TClassifiers> m_classifiers;
    std::unique_ptr<TTaxLists> m_taxLists;
    std::unique_ptr<TBanks> m_banks;
    // The datasets and their sources, created by the constructor and owned
    // here (sources after their datasets, so they go first).
};

} // namespace zq::maindata
