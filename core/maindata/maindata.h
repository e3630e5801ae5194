#pragma once

#include "core/db/database.h"
#include "core/db/transaction.h"
#include "core/maindata/baasmaindata.h"
#include "core/maindata/maindata_host.h"
#include "core/maindata/maindata_ini.h"
#include "core/maindata/module_id.h"
#include "core/maindata/schema_open.h"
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
// connections, the logged-in user, the open company and its settings, period
// locks, currencies, the calendar and the shared field handlers. What it asks
// of the program comes as a TMainDataHost (maindata_host.h), null when the
// program offers none of it.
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
    bool GetSetupParamStr(const QString& name, QString& value, const QString& def = {});
    QString GetSetupParamStr(const QString& name, const QString& def = {});
    int GetSetupParamInt(const QString& name, int def);
    bool GetSetupParamNum(const QString& name, double& value, double def);
    bool GetSetupParamDate(const QString& name, QDate& value, const QDate& def = {});
    void SetSetupParamStr(const QString& name, const QString& value, const QString& comment = {});
    void SetSetupParamInt(const QString& name, int value, const QString& comment = {});
    void SetSetupParamDate(const QString& name, const QDate& value);
    QString GetYldParamStr(const QString& name, const QString& kplaanId, const QString& def);
    QString GetYldParamStr(const QString& name, const QString& kplaanId);
    QString GetYldParamStr(const QString& name);
    std::optional<QByteArray> GetYldParamBlob(const QString& name);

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
    // Reloads the cached lock dates; false (and every check refuses) when
    // they could not be read.
    bool LoadModuleLocks();
    // Reads the lock date now; a failed read raises.
    QDate GetModuleLockDate(ModuleId module);
    QDate GetPeriodLockDate(ModuleId module) { return GetModuleLockDate(module); }
    bool IsPeriodOpen(ModuleId module, bool showMessage, const QDate& date);
    void CheckPeriodOpen(ModuleId module, const QDate& date);
    void CheckFinPeriodOpen(const QDate& date1, const QDate& date2 = {});
    bool CanChangeModuleLock(ModuleId module, bool showMessage, const QDate& date);
    bool CanChangePeriodLock(ModuleId module, bool showMessage, const QDate& date) {
        return CanChangeModuleLock(module, showMessage, date);
    }
    bool ArePayrollPeriodsConfirmed(const QDate& date);
    bool SetPeriodLock(ModuleId module, const QString& reason, const QDate& date);
    bool AfterModuleLockChanged(ModuleId module, const QDate& date);

    // --- currency -------------------------------------------------------
    static QString GetBaasValuuta(const QDate& date = {});
    static QString GetAsendusVal(const QString& valKood, const QDate& date);
    static QString GetKehtivValuuta(const QString& valKood, const QDate& date) {
        return GetAsendusVal(valKood, date);
    }
    static bool IsValuutaKehtiv(const QString& valKood, const QDate& date);
    static zq::Decimal GetEekEurKordaja(const QString& valKood, const QDate& date);
    static zq::Decimal GetEsitusYmardus(const QString& valKood);
    static zq::Decimal GetValuutaYmardusSamm(const QString& valKood) { return GetEsitusYmardus(valKood); }
    // The rate of fromVal in toVal at the date (rates of the company code).
    zq::Decimal GetValuutaKurss(const QString& firKood, const QString& fromVal, const QString& toVal,
                                const QDate& date);
    void LoadEsitusValuutad();
    zq::db::MemDataSet& tamEsitusValuutaLU() { return *m_tamEsitusValuutaLU; }
    zq::db::DataSource& dsEsitusValuutaLU() { return *m_dsEsitusValuutaLU; }
    QDate GetKursiKuupaev(const QDate& date, const QString& valKood);
    int KontrolliKurssi(const zq::Decimal& kurss, const QDate& date, const QString& valKood);
    void SalvestaKurss(const zq::Decimal& kurssK, const zq::Decimal& kurssJ, const QDate& date,
                       const QString& valKood);

    // --- country, calendar, working time ---------------------------------
    static QString GetKoduRiigiKood() { return QStringLiteral("EE"); }
    static bool IsRiigiKoodText(const QString& text);
    static bool IsNadalavahetus(const QDate& date);
    bool IsPyha(double* shorteningHours, const QDateTime& dateTime);
    int GetPyhad(QList<QDate>& dates, const QDate& from, const QDate& to);
    int GetPyhadPerioodis(QList<QDate>& dates, const QDate& end, const QDate& start) {
        return GetPyhad(dates, start, end);
    }
    int getPyhaPaevadeArv(const QDate& end, const QDate& start);
    double GetNormTunnid(const QDate& end, const QDate& start);
    static QTime GetOhtuAjaAlgus(int jurKood);
    static QTime GetOoAjaAlgus(int jurKood);
    static QTime GetOoAjaLopp(int jurKood);
    QString GetIncotermNimi(const QString& kood, bool secondLanguage);
    QString GetIncotermKoht(const QString& kood);
    QString GetTranspLiikNimi(int id);
    QString GetIstatTehLiikNimi(const QString& kood);
    QString GetCnMootyhik(const QString& knYhikKood);
    QString GetSeotuseLiikNimi(int id);
    QString GetSeotuseLiigiNimi(int id) { return GetSeotuseLiikNimi(id); }
    static QString GetDokStateNimi(int state);
    static QString GetKarvl2020apByArgs(const QString& unused, bool f1, bool f2, bool f3);
    static QString GetKarvl2020apByDokTyyp(const QString& dokTyyp);

    // --- field handlers and texts ---------------------------------------
    void OnBoolJahEiGetText(zq::db::Field& field, QString& text, bool displayText);
    void MyBoolFieldSetText(zq::db::Field& field, const QString& text);
    void OnDateFieldSetText(zq::db::Field& field, const QString& text);
    void OnNumericFieldSetText(zq::db::Field& field, const QString& text);
    void OnSetInputTextCheck(zq::db::Field& field, const QString& text);
    void TaiendavTmvMinLiikGetText(zq::db::Field& field, QString& text, bool displayText);
    void TaiendavTmvMinLiikSetText(zq::db::Field& field, const QString& text);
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

    // After the company's bank accounts change (open, post, delete) every
    // module registered here (one that keeps a list of the accounts of its
    // own) is told while its registration lives.
    using TFirPangaKontoKuulajaReg = zq::util::TListeners<TFirPangaKontoKuulaja>::Registration;
    [[nodiscard]] TFirPangaKontoKuulajaReg addFirPangaKontoKuulaja(TFirPangaKontoKuulaja* kuulaja) {
        return m_pangaKontoKuulajad.add(kuulaja);
    }

    // --- datasets of the central database (bound while connected) -------
    // Windows bind to these; the module creates them once and owns them.
    zq::db::QueryDataSet& quFirmad() { return *m_quFirmad; }
    zq::db::QueryDataSet& quAktiivneFirma() { return *m_quAktiivneFirma; }
    zq::db::QueryDataSet& quKPlaanTyyp() { return *m_quKPlaanTyyp; }
    zq::db::QueryDataSet& quFirKontIsik() { return *m_quFirKontIsik; }
    zq::db::QueryDataSet& quFirMaksuLiigid() { return *m_quFirMaksuLiigid; }
    zq::db::QueryDataSet& quFirMajAastad() { return *m_quFirMajAastad; }
    zq::db::QueryDataSet& quFirPvArveleAlamp() { return *m_quFirPvArveleAlamp; }
    zq::db::QueryDataSet& quFirJuhtAjalugu() { return *m_quFirJuhtAjalugu; }
    zq::db::QueryDataSet& quFirKontrolorAjalugu() { return *m_quFirKontrolorAjalugu; }
    zq::db::QueryDataSet& quFirVolitused() { return *m_quFirVolitused; }
    zq::db::QueryDataSet& quProbleemiKontod() { return *m_quProbleemiKontod; }
    zq::db::QueryDataSet& quSeotudKontod() { return *m_quSeotudKontod; }
    zq::db::QueryDataSet& quArtKontKlassid() { return *m_quArtKontKlassid; }
    zq::db::QueryDataSet& quEmtakid() { return *m_quEmtakid; }
    zq::db::QueryDataSet& quYldRiigid() { return *m_quYldRiigid; }
    zq::db::QueryDataSet& quTorTootamLiigid() { return *m_quTorTootamLiigid; }
    zq::db::QueryDataSet& quIntraStatTehLiik() { return *m_quIntraStatTehLiik; }
    zq::db::QueryDataSet& quIncoterms() { return *m_quIncoterms; }
    zq::db::QueryDataSet& quTranspordiLiigid() { return *m_quTranspordiLiigid; }
    zq::db::QueryDataSet& quArtKnYhikud() { return *m_quArtKnYhikud; }
    zq::db::QueryDataSet& quSeotuseLiigid() { return *m_quSeotuseLiigid; }
    zq::db::QueryDataSet& quYhinguVormYld() { return *m_quYhinguVormYld; }
    zq::db::QueryDataSet& quPKontoLiigidYld() { return *m_quPKontoLiigidYld; }
    zq::db::QueryDataSet& dsYldOmaKapitKl() { return *m_dsYldOmaKapitKl; }
    zq::db::QueryDataSet& dsPVKlassYld() { return *m_dsPVKlassYld; }
    zq::db::QueryDataSet& quYldEkrVorm() { return *m_quYldEkrVorm; }
    // The general print forms (TRYKIVORMID of the central database).
    zq::db::QueryDataSet& quYldTrykiVorm() { return *m_quYldTrykiVorm; }
    // The general warehouse and cash report descriptions (L_ARU of the
    // central database), writable for the description editors.
    zq::db::QueryDataSet& quYldLAru() { return *m_quYldLAru; }
    zq::db::QueryDataSet& quYldKonteering() { return *m_quYldKonteering; }
    zq::db::QueryDataSet& quImpDll() { return *m_quImpDll; }
    zq::db::QueryDataSet& quTsdAruTyyp() { return *m_quTsdAruTyyp; }
    zq::db::QueryDataSet& quTsdMain() { return *m_quTsdMain; }
    zq::db::QueryDataSet& quTsdMainDet() { return *m_quTsdMainDet; }
    zq::db::QueryDataSet& quTsdLisa1() { return *m_quTsdLisa1; }
    zq::db::QueryDataSet& quKmdAruTyyp() { return *m_quKmdAruTyyp; }
    zq::db::QueryDataSet& quMaksuTeateGr() { return *m_quMaksuTeateGr; }
    zq::db::QueryDataSet& quMaksuLiigiGr() { return *m_quMaksuLiigiGr; }
    zq::db::QueryDataSet& quMaksuLiigid() { return *m_quMaksuLiigid; }
    zq::db::QueryDataSet& quMaksuLiigiArvut() { return *m_quMaksuLiigiArvut; }
    zq::db::QueryDataSet& quMaksuEttemArvut() { return *m_quMaksuEttemArvut; }
    zq::db::QueryDataSet& quMaksuKonst() { return *m_quMaksuKonst; }
    zq::db::QueryDataSet& quIsikuDokLiigid() { return *m_quIsikuDokLiigid; }
    zq::db::QueryDataSet& quHaridusTasemed() { return *m_quHaridusTasemed; }
    zq::db::QueryDataSet& quTLLopetamLiigid() { return *m_quTLLopetamLiigid; }
    zq::db::QueryDataSet& quCN8Yld() { return *m_quCN8Yld; }
    zq::db::QueryDataSet& quLDokSaldoArvutYld() { return *m_quLDokSaldoArvutYld; }
    zq::db::QueryDataSet& quSelDefKMMaar() { return *m_quSelDefKMMaar; }
    zq::db::QueryDataSet& quAmetiAsut1() { return *m_quAmetiAsut1; }
    zq::db::QueryDataSet& quAmetiAsut2() { return *m_quAmetiAsut2; }
    zq::db::QueryDataSet& quAmetiAsut3() { return *m_quAmetiAsut3; }
    zq::db::DataSource& dsFirmad() { return *m_dsFirmad; }
    zq::db::DataSource& dsAmetiAsut1LU() { return *m_dsAmetiAsut1LU; }
    zq::db::DataSource& dsAmetiAsut2LU() { return *m_dsAmetiAsut2LU; }
    zq::db::DataSource& dsAmetiAsut3LU() { return *m_dsAmetiAsut3LU; }
    zq::db::DataSource& dsPKontoLiigidYld() { return *m_dsPKontoLiigidYld; }
    zq::db::DataSource& dsYldEkrVorm() { return *m_dsYldEkrVorm; }
    zq::db::DataSource& dsYldTrykiVorm() { return *m_dsYldTrykiVorm; }
    zq::db::DataSource& dsYldLAru() { return *m_dsYldLAru; }
    zq::db::DataSource& dsYldKonteering() { return *m_dsYldKonteering; }
    zq::db::DataSource& dsTsdAruTyyp() { return *m_dsTsdAruTyyp; }
    zq::db::DataSource& dsTsdMain() { return *m_dsTsdMain; }
    zq::db::DataSource& dsMaksuTeateGr() { return *m_dsMaksuTeateGr; }
    zq::db::DataSource& dsMaksuLiigid() { return *m_dsMaksuLiigid; }
    // --- datasets of the company database (bound while a company is open)
    zq::db::QueryDataSet& quPangad() { return *m_quPangad; }
    zq::db::QueryDataSet& quFirPangaKontod() { return *m_quFirPangaKontod; }
    zq::db::QueryDataSet& quFirPkAllkontod() { return *m_quFirPkAllkontod; }
    zq::db::QueryDataSet& quSetupParams() { return *m_quSetupParams; }
    zq::db::QueryDataSet& dsOmaKapitKl() { return *m_dsOmaKapitKl; }
    zq::db::QueryDataSet& quFirEkrVorm() { return *m_quFirEkrVorm; }
    // The company's own print forms (TRYKIVORMID of the company database).
    zq::db::QueryDataSet& quFirTrykiVorm() { return *m_quFirTrykiVorm; }
    // The company's own report descriptions (L_ARU of the company database).
    zq::db::QueryDataSet& quFirLAru() { return *m_quFirLAru; }
    zq::db::QueryDataSet& quFirmaKonteering() { return *m_quFirmaKonteering; }
    zq::db::QueryDataSet& quMyygiMaksud() { return *m_quMyygiMaksud; }
    zq::db::QueryDataSet& quMMHaldurid() { return *m_quMMHaldurid; }
    zq::db::QueryDataSet& quLDokSaldoArvut() { return *m_quLDokSaldoArvut; }
    zq::db::QueryDataSet& quLDokSaldoArvutLU() { return *m_quLDokSaldoArvutLU; }
    zq::db::QueryDataSet& quPKontoLiigidFirma() { return *m_quPKontoLiigidFirma; }
    zq::db::QueryDataSet& quPohivaraGr() { return *m_quPohivaraGr; }
    zq::db::QueryDataSet& quAmordiPohim() { return *m_quAmordiPohim; }
    zq::db::DataSource& dsFirPangaKontod() { return *m_dsFirPangaKontod; }
    zq::db::DataSource& dsPangad() { return *m_dsPangad; }
    zq::db::DataSource& dsFirEkrVorm() { return *m_dsFirEkrVorm; }
    zq::db::DataSource& dsFirTrykiVorm() { return *m_dsFirTrykiVorm; }
    zq::db::DataSource& dsFirLAru() { return *m_dsFirLAru; }
    zq::db::DataSource& dsFirmaKonteering() { return *m_dsFirmaKonteering; }
    zq::db::DataSource& dsLDokSaldoArvut() { return *m_dsLDokSaldoArvut; }
    // The company's balance-calculation definitions, read at open (read-only).
    zq::db::MemDataSet& tamLDokSaldoArvutus() { return *m_tamLDokSaldoArvutus; }
    void quLDokSaldoArvutLDSA_D_KGetText(zq::db::Field& field, QString& text, bool displayText);

    // Commits (rolls back) the company-list transaction; without retaining
    // also closes the company list and its companions and clears the mark.
    void CommitFirmad(bool retaining);
    void RollbackFirmad(bool retaining);
    bool firmadPosted() const { return m_firmadPosted; }
    // Shows only rows of the country in the three tax lists ("" shows all).
    void SetMaksuRiigiFilter(const QString& riigiKood);
    void SetMaksuRiik(const QString& riigiKood) { SetMaksuRiigiFilter(riigiKood); }
    bool lDokSaldoArvutYldMuutunud() const { return m_lDokSaldoArvutYldMuutunud; }
    void SetLDokSaldoArvutYldMuutunud(bool changed = true) { m_lDokSaldoArvutYldMuutunud = changed; }

    // Banks and own bank accounts.
    void CheckPKontoLiikBeforePost(zq::db::DataSet& ds);
    void quFirPangaKontodPKONTO_NRSetText(zq::db::Field& field, const QString& text);
    void quFirPangaKontodIBANSetText(zq::db::Field& field, const QString& text);
    void quFirPangaKontodBeforePost(zq::db::DataSet& ds);
    void quPangadBeforePost(zq::db::DataSet& ds);

    // Copies from the central database into the open company (in tr, uncommitted).
    bool CopyRahavooKlassidToFirma(const QString& rvkId, zq::db::Transaction& tr, const QString& kontoNr,
                                   const QString& question);
    void CopyLubatudRvkToFirma(const QString& kontoNr, zq::db::Transaction& tr, bool flag,
                               const QString& kplaanId, zq::db::Transaction* centralTr, bool deleteFirst);
    void CopyVatSubregionsToFirma(zq::db::Transaction& tr, zq::db::DataSet& ds, bool allRows);
    void CopyVatClassesToFirma(zq::db::Transaction& tr, zq::db::DataSet& ds, bool allRows);
    void CopyKmMaaradToFirma(zq::db::Transaction& tr, zq::db::DataSet& ds, bool allRows) {
        CopyVatClassesToFirma(tr, ds, allRows);
    }
    // Transaction types linked to a description (kind 1 posting, 2 screen
    // form, 3 print form; store 1 central, 2 company). -1: answered No or an
    // unknown kind.
    int FindLinkedTehLiigid(int kind, int id, const QString& skipCode, const QString& question,
                            const QString& heading, zq::db::Transaction& tr, int store = 1);
    bool AskRelinkTehLiigid(int kind, int oldId, zq::db::Transaction& tr, int newId, const QString& name);
    void RelinkTehLiigid(int kind, int oldId, const QString& skipCode, zq::db::Transaction& tr, int newId);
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
    void openFirmaDatasets();
    void createFirmadDatasets();
    void createChartDatasets();
    void createClassifierDatasets();
    void labelClassifierLists();
    void createDescriptionDatasets();
    void createTsdDatasets();
    void createTaxDatasets();
    void createPersonDatasets();
    void createFirmaDatasets();
    void createBankDatasets();
    void createOwnAccountDatasets();
    void createLDokSaldoDatasets();
    void fillFromMaster(zq::db::DataSet& ds);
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
    QHash<QString, QString> loadNameMap(const QString& sql);
    void showLockMessage(const QDate& lockDate);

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
    std::array<QDate, 4> m_moduleLocks{};
    bool m_locksValid = false;
    QString m_locksError;
    QHash<QString, QString> m_kasutajaNimed;
    // The backups the upgrades of this program's databases made while it
    // runs: a failing company upgrade names the central database's with its
    // own, since both go back together.
    std::vector<UpgradeBackup> m_upgradeBackups;
    QHash<QString, QHash<QString, QString>> m_nameCaches;
    QList<std::pair<zq::db::QueryDataSet*, int>> m_dataSets;
    bool m_firmadPosted = false;
    bool m_lDokSaldoArvutYldMuutunud = false;
    QString m_maksuRiik;
    std::map<QString, std::shared_ptr<const zq::db::SchemaRunner>> m_schemaRunners;

private:
    TMainDataHost* m_host;
    zq::util::TListeners<TFirPangaKontoKuulaja> m_pangaKontoKuulajad;
    // Central transactions (exist while the central database is connected).
    std::unique_ptr<zq::db::Transaction> m_trDefault, m_trKasutajad, m_trMaksustamine, m_trYldDok,
        m_trIsikuKlassif, m_trFirmad, m_trLogin, m_trTsd, m_trIsikuDok;
    // Company transactions (exist while a company is open).
    std::unique_ptr<zq::db::Transaction> m_trBuild, m_trBaasAndmed, m_trFirmaDok, m_trSetupParams;
    // The datasets and their sources, created by the constructor and owned
    // here (sources after their datasets, so they go first).
    std::unique_ptr<zq::db::MemDataSet> m_tamEsitusValuutaLU;
    std::unique_ptr<zq::db::QueryDataSet> m_quFirmad;
    std::unique_ptr<zq::db::QueryDataSet> m_quAktiivneFirma;
    std::unique_ptr<zq::db::QueryDataSet> m_quKPlaanTyyp;
    std::unique_ptr<zq::db::QueryDataSet> m_quFirKontIsik;
    std::unique_ptr<zq::db::QueryDataSet> m_quFirMaksuLiigid;
    std::unique_ptr<zq::db::QueryDataSet> m_quFirMajAastad;
    std::unique_ptr<zq::db::QueryDataSet> m_quFirPvArveleAlamp;
    std::unique_ptr<zq::db::QueryDataSet> m_quFirJuhtAjalugu;
    std::unique_ptr<zq::db::QueryDataSet> m_quFirKontrolorAjalugu;
    std::unique_ptr<zq::db::QueryDataSet> m_quFirVolitused;
    std::unique_ptr<zq::db::QueryDataSet> m_quProbleemiKontod;
    std::unique_ptr<zq::db::QueryDataSet> m_quSeotudKontod;
    std::unique_ptr<zq::db::QueryDataSet> m_quArtKontKlassid;
    std::unique_ptr<zq::db::QueryDataSet> m_quEmtakid;
    std::unique_ptr<zq::db::QueryDataSet> m_quYldRiigid;
    std::unique_ptr<zq::db::QueryDataSet> m_quTorTootamLiigid;
    std::unique_ptr<zq::db::QueryDataSet> m_quIntraStatTehLiik;
    std::unique_ptr<zq::db::QueryDataSet> m_quIncoterms;
    std::unique_ptr<zq::db::QueryDataSet> m_quTranspordiLiigid;
    std::unique_ptr<zq::db::QueryDataSet> m_quArtKnYhikud;
    std::unique_ptr<zq::db::QueryDataSet> m_quSeotuseLiigid;
    std::unique_ptr<zq::db::QueryDataSet> m_quYhinguVormYld;
    std::unique_ptr<zq::db::QueryDataSet> m_quPKontoLiigidYld;
    std::unique_ptr<zq::db::QueryDataSet> m_dsYldOmaKapitKl;
    std::unique_ptr<zq::db::QueryDataSet> m_dsPVKlassYld;
    std::unique_ptr<zq::db::QueryDataSet> m_quYldEkrVorm;
    std::unique_ptr<zq::db::QueryDataSet> m_quYldTrykiVorm;
    std::unique_ptr<zq::db::QueryDataSet> m_quYldLAru;
    std::unique_ptr<zq::db::QueryDataSet> m_quYldKonteering;
    std::unique_ptr<zq::db::QueryDataSet> m_quImpDll;
    std::unique_ptr<zq::db::QueryDataSet> m_quTsdAruTyyp;
    std::unique_ptr<zq::db::QueryDataSet> m_quTsdMain;
    std::unique_ptr<zq::db::QueryDataSet> m_quTsdMainDet;
    std::unique_ptr<zq::db::QueryDataSet> m_quTsdLisa1;
    std::unique_ptr<zq::db::QueryDataSet> m_quKmdAruTyyp;
    std::unique_ptr<zq::db::QueryDataSet> m_quMaksuTeateGr;
    std::unique_ptr<zq::db::QueryDataSet> m_quMaksuLiigiGr;
    std::unique_ptr<zq::db::QueryDataSet> m_quMaksuLiigid;
    std::unique_ptr<zq::db::QueryDataSet> m_quMaksuLiigiArvut;
    std::unique_ptr<zq::db::QueryDataSet> m_quMaksuEttemArvut;
    std::unique_ptr<zq::db::QueryDataSet> m_quMaksuKonst;
    std::unique_ptr<zq::db::QueryDataSet> m_quIsikuDokLiigid;
    std::unique_ptr<zq::db::QueryDataSet> m_quHaridusTasemed;
    std::unique_ptr<zq::db::QueryDataSet> m_quTLLopetamLiigid;
    std::unique_ptr<zq::db::QueryDataSet> m_quCN8Yld;
    std::unique_ptr<zq::db::QueryDataSet> m_quLDokSaldoArvutYld;
    std::unique_ptr<zq::db::QueryDataSet> m_quSelDefKMMaar;
    std::unique_ptr<zq::db::QueryDataSet> m_quAmetiAsut1;
    std::unique_ptr<zq::db::QueryDataSet> m_quAmetiAsut2;
    std::unique_ptr<zq::db::QueryDataSet> m_quAmetiAsut3;
    std::unique_ptr<zq::db::QueryDataSet> m_quPangad;
    std::unique_ptr<zq::db::QueryDataSet> m_quFirPangaKontod;
    std::unique_ptr<zq::db::QueryDataSet> m_quFirPkAllkontod;
    std::unique_ptr<zq::db::QueryDataSet> m_quSetupParams;
    std::unique_ptr<zq::db::QueryDataSet> m_dsOmaKapitKl;
    std::unique_ptr<zq::db::QueryDataSet> m_quFirEkrVorm;
    std::unique_ptr<zq::db::QueryDataSet> m_quFirTrykiVorm;
    std::unique_ptr<zq::db::QueryDataSet> m_quFirLAru;
    std::unique_ptr<zq::db::QueryDataSet> m_quFirmaKonteering;
    std::unique_ptr<zq::db::QueryDataSet> m_quMyygiMaksud;
    std::unique_ptr<zq::db::QueryDataSet> m_quMMHaldurid;
    std::unique_ptr<zq::db::QueryDataSet> m_quLDokSaldoArvut;
    std::unique_ptr<zq::db::QueryDataSet> m_quLDokSaldoArvutLU;
    std::unique_ptr<zq::db::QueryDataSet> m_quPKontoLiigidFirma;
    std::unique_ptr<zq::db::QueryDataSet> m_quPohivaraGr;
    std::unique_ptr<zq::db::QueryDataSet> m_quAmordiPohim;
    std::unique_ptr<zq::db::MemDataSet> m_tamLDokSaldoArvutus;
    std::unique_ptr<zq::db::DataSource> m_dsEsitusValuutaLU;
    std::unique_ptr<zq::db::DataSource> m_dsFirmad;
    std::unique_ptr<zq::db::DataSource> m_dsAmetiAsut1LU;
    std::unique_ptr<zq::db::DataSource> m_dsAmetiAsut2LU;
    std::unique_ptr<zq::db::DataSource> m_dsAmetiAsut3LU;
    std::unique_ptr<zq::db::DataSource> m_dsPKontoLiigidYld;
    std::unique_ptr<zq::db::DataSource> m_dsYldEkrVorm;
    std::unique_ptr<zq::db::DataSource> m_dsYldTrykiVorm;
    std::unique_ptr<zq::db::DataSource> m_dsYldLAru;
    std::unique_ptr<zq::db::DataSource> m_dsYldKonteering;
    std::unique_ptr<zq::db::DataSource> m_dsTsdAruTyyp;
    std::unique_ptr<zq::db::DataSource> m_dsTsdMain;
    std::unique_ptr<zq::db::DataSource> m_dsMaksuTeateGr;
    std::unique_ptr<zq::db::DataSource> m_dsMaksuLiigid;
    std::unique_ptr<zq::db::DataSource> m_dsFirPangaKontod;
    std::unique_ptr<zq::db::DataSource> m_dsPangad;
    std::unique_ptr<zq::db::DataSource> m_dsFirEkrVorm;
    std::unique_ptr<zq::db::DataSource> m_dsFirTrykiVorm;
    std::unique_ptr<zq::db::DataSource> m_dsFirLAru;
    std::unique_ptr<zq::db::DataSource> m_dsFirmaKonteering;
    std::unique_ptr<zq::db::DataSource> m_dsLDokSaldoArvut;
};

} // namespace zq::maindata
