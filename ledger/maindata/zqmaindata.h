#pragma once

#include "core/maindata/maindata.h"
#include "core/util/dyn_mas.h"
#include "core/util/speed_dyn_mas.h"
#include "ledger/maindata/firlink.h"
#include "ledger/maindata/zqmaindata_lookup.h"
#include "ledger/maindata/zqmaindata_preferences.h"

#include <QDateTime>
#include <QList>
#include <QStringList>

#include <memory>

namespace zq::db {
class DataSet;
class Query;
class Transaction;
} // namespace zq::db

namespace zq::ledger {

// Which program the module serves; the programs differ in the roles their
// login tries and the user columns it keeps.
enum class TZQProgram { Finance, Warehouse, Payroll, FixedAssets };

// A currency of the currency cache.
struct TValInfo {
    QString Nimi;    // trimmed
    QString ValKood; // as asked
    zq::Decimal YmardusTapsus;
};

// A document type of the document-type cache.
class DokTyypData {
public:
    virtual ~DokTyypData() = default;
    // Fills both fields from the dataset's current row; without a dataset
    // nothing changes.
    virtual void Load(zq::db::DataSet* ds);
    QString DokTyypKood;
    int TEKITAB_TASU = 0;
};

// A row of the central PROBLEEMI_KONTOD (problem-debt settings of a chart).
struct TProbleemiKontoInfo {
    QString ALGNE_KONTO, PROBLEEMI_KONTO, LISASTR, NIMI;
    int SUUND = 0;
    QString VIIVISE_TULUKONTO, VIIVISE_NOUDEKONTO, VIIVISE_TASAKAALUKONTO, VIIVISE_TK_SELGITUS,
        VIIVISE_NK_SELGITUS, VIIVISE_TKK_SELGITUS, SISSENOUDEKULU_TULUKONTO, SISSENOUDEKULU_NOUDEKONTO,
        SISSENOUDEKULU_TASAKAALUKONTO, SISSENOUDEKULU_TK_SELGITUS, SISSENOUDEKULU_NK_SELGITUS,
        SISSENOUDEKULU_TKK_SELGITUS;
    // The field searched by FindProbleemiKonto: 0 ALGNE_KONTO, 1
    // PROBLEEMI_KONTO, 2-4 the penalty accounts, 5-7 the collection-cost
    // accounts, 8 NIMI, 9 LISASTR, 10-12 the penalty texts, 13-15 the
    // collection-cost texts; any other index has an empty key.
    QString Key(int keyField) const;
};

struct MyUserName {
    QString KasKood;
    QString Nimi;
};

// The finance main data module that every program creates once, before the
// login dialog: the login under a database role, the company's plug-in
// binding around the company open and close, and the caches and settings
// getters that documents and reports ask many times.
class TdmZQMainData : public zq::maindata::TdmMainData {
    Q_OBJECT
public:
    explicit TdmZQMainData(QObject* owner = nullptr, TZQProgram program = TZQProgram::Finance);
    ~TdmZQMainData() override;

    // --- base operations ------------------------------------------------
    bool IsRiikSepa(const QString& riigiKood) override;
    bool IsRiikIban(const QString& riigiKood) override;
    QString GetRiikIsoKood3(const QString& riigiKood) override;
    void OpenKeskbaasAndmed() override;
    void OpenFirma(const QString& firKood, const QString& userName, const QString& password,
                   const QString& roleName, int flag1 = 0, int flag2 = 0) override;
    void CloseFirma() override;
    // Connects as the user's own database user under the first role of
    // LoginRoles that can read the user's row. 0 ok, 2 refused user or
    // password, 3 no database set, 1 nothing connected; any other failure
    // of the last role raises.
    zq::maindata::LoginResult Login(const QString& userName, const QString& password,
                                    const QString& third) override;
    zq::Decimal GetYmardusTapsus(const QString& valKood) override;
    QString NormalizeDateText(const QString& text) override;
    void SetFieldInputText(zq::db::Field& field, const QString& text) override;

    // Makes the company list hold only the open company.
    void OpenAktiivneFirma();

    TZQProgram Program() const { return m_program; }
    bool IsAccountantRoleLogin() const { return m_accountantRole; }
    bool IsTechnicalRoleLogin() const { return m_technicalRole; }
    int LubatudFirmasid() const { return m_lubatudFirmasid; }

    // --- plug-in binding ------------------------------------------------
    // Exists only while a company is open.
    FirLink* GetFirLink() const { return m_firLink.get(); }
    // Where the plug-in libraries are taken from: the program folder.
    QString PluginDir;
    // The database look-up of partner data the binding falls back on.
    TFirLinkFallback* FirLinkFallback = nullptr;

    // --- installed services ---------------------------------------------
    // Not owned; null: typed text is stored as typed and countries are read
    // by the module's own look-up.
    void SetLookupBroker(TZQLookupBroker* broker) { m_lookupBroker = broker; }
    // Null restores the ini file's preferences.
    void SetPreferences(std::shared_ptr<TZQPreferences> preferences);
    const TZQPreferences& Preferences() const { return *m_preferences; }

    // --- currencies -----------------------------------------------------
    TValInfo* GetValInfo(const QString& valKood);
    QString GetValuutaNimi(const QString& valKood);

    // --- countries ------------------------------------------------------
    // By code (exact) or, with an empty code, by any of the four names.
    TRiikInfo* GetRiikInfo(const QString& riigiKood, const QString& riigiNimi = {});
    // keel 1: the English name when it is filled.
    QString GetRiigiNimi(const QString& riigiKood, int keel = 0);
    QString FindRiigiKood(const QString& riigiNimi);
    bool IsRiikEL(const QString& riigiKood, const QDateTime& date);
    QString GetKmRegNrRiik(const QString& kmRegNr);

    // --- document types -------------------------------------------------
    DokTyypData* GetDokTyypData(const QString& dokTyypKood);
    int GetDokTyypTekitabTasu(const QString& dokTyypKood);

    // --- problem accounts -----------------------------------------------
    void LoadProbleemiKontod();
    // suund -1 admits every record, another value only records of that SUUND.
    TProbleemiKontoInfo* FindProbleemiKonto(const QString& konto, int keyField, int suund);

    // --- users and constants --------------------------------------------
    QString GetKasutajaNimi(const QString& kasKood);
    double GetMaksuKonst(const QString& kood, bool* found, const QString& valKood, const QDate& date);

    // --- sub-ledger in-order-until dates (nothing without the sub-ledger) --
    void OpenReskKorras();
    void CloseReskKorras();
    QDateTime GetReskKorrasKuni(int resOpt);
    QDateTime GetOstuReskKorrasKuni() { return GetReskKorrasKuni(1); }
    QDateTime GetMyygiReskKorrasKuni() { return GetReskKorrasKuni(2); }
    void SetReskKorrasKuni(int resOpt, const QDateTime& date);

    // --- accounts -------------------------------------------------------
    QString GetKontoNimi(const QString& kontoNr);
    QString GetKontoNimi(const QString& kontoNr, zq::db::Transaction& tr);
    QString GetAllkontoNimi(const QString& kontoNr, int allkontoNr, zq::db::Transaction& tr);

    // --- preferences ----------------------------------------------------
    bool IsAadrJupitamineKohustuslik() const { return m_preferences->AadrJupitamineKohustuslik(); }
    bool IsAadrJupitaKohe() const { return m_preferences->AadrAnalyysiJupitaKohe(); }
    bool IsAadrJupitaKoheEE() const {
        return m_preferences->AadrAnalyysiJupitaKoheEE() || m_preferences->AadrAnalyysiJupitaKohe();
    }

    // --- warehouse program ----------------------------------------------
    // Appends the trimmed IBAN_IMP of each of the company's bank accounts.
    void GetImpIbanList(QStringList& list);
    void RunPuhastaDok();

    // Sizes of the caches (for the tests and the log).
    int ValCacheCount() const { return m_valCache ? m_valCache->Count() : 0; }
    int RiikCacheCount() const { return m_riikCache ? m_riikCache->Count() : 0; }
    bool HasDokTyypCache() const { return m_dokTyypCache != nullptr; }
    int DokTyypCacheCount() const { return m_dokTyypCache ? m_dokTyypCache->Count() : 0; }
    int UserNameCount() const { return m_userNames ? int(m_userNames->size()) : 0; }

private:
    using TStatement = std::unique_ptr<zq::db::Query>;
    zq::db::Query& Statement(TStatement& slot, zq::db::Transaction& tr, const QString& sql);
    zq::db::Transaction& KeskLugemine();
    zq::db::Transaction& FirmaLugemine();
    void ResetCentralStatements();
    void ResetFirmaStatements();
    QByteArray PublisherKey() const;
    zq::maindata::LoginResult LoginUnderRoles(std::unique_ptr<zq::db::Query>& loginQuery);
    void ReadUserRow(zq::db::Query& q);
    void FreeCaches();

    TZQProgram m_program;
    // The caches, in the order the module keeps them.
    std::unique_ptr<zq::util::TIdDyn_mas<TValInfo*, QString>> m_valCache;
    std::unique_ptr<zq::util::TIdDyn_mas<TRiikInfo*, QString>> m_riikCache;
    std::unique_ptr<zq::util::TSpeedDynMas<DokTyypData*, QString>> m_dokTyypCache;
    bool m_accountantRole = false;
    bool m_technicalRole = false;
    int m_lubatudFirmasid = 0;
    std::unique_ptr<FirLink> m_firLink;
    std::unique_ptr<zq::util::TIdDyn_mas<TProbleemiKontoInfo*, QString>> m_probleemiKontod;
    std::unique_ptr<std::vector<std::unique_ptr<MyUserName>>> m_userNames;
    MyUserName* m_lastUserName = nullptr;

    TZQLookupBroker* m_lookupBroker = nullptr;
    std::shared_ptr<TZQPreferences> m_preferences;

    // Read-only transactions of the getters and the statements prepared once
    // on them (central ones live with the login, company ones with the company).
    std::unique_ptr<zq::db::Transaction> m_trKesk, m_trFirma, m_trResk;
    QDateTime m_reskKorrasKuni[2];
    TStatement m_quValuuta, m_quKasutajaNimi, m_quMaksuKonst;
    TStatement m_quDokTyyp, m_quKontoNimi, m_quAllkontoNimi, m_quResk1, m_quResk2;
};

} // namespace zq::ledger
