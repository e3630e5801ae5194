#include "ledger/maindata/zqmaindata.h"

#include "core/db/datasource.h"
#include "core/db/dberror.h"
#include "core/db/query.h"
#include "core/db/querydataset.h"
#include "core/db/transaction.h"
#include "core/maindata/updater_package.h"
#include "core/util/inifile.h"
#include "core/util/translation.h"
#include "ledger/maindata/dates.h"

using namespace zq::util;
using namespace zq::maindata;

namespace zq::ledger {

namespace {

// The server's refusal of the user name or password.
constexpr std::intptr_t kIscLogin = 335544472;
constexpr std::intptr_t kIscNoPriv = 335544352; // no permission for an object

const QString kRoleAccountant = QStringLiteral("ACCOUNTANT");
const QString kRoleTechnical = QStringLiteral("SISSELOGIJA");

} // namespace

TdmZQMainData::TdmZQMainData(QObject* owner, TZQProgram program, zq::maindata::TMainDataHost* host,
                             TAllkontoPartnerPicker* partnerPicker)
    : TdmMainData(owner, host)
    , m_program(program)
    , m_partnerPicker(partnerPicker)
    , m_preferences(std::make_shared<TZQIniPreferences>()) {
    AdminRoleName = kRoleAccountant;
    // The roles are tried in this order; only the warehouse program has the
    // technical role. The reader's read-only role comes last in every
    // program: a user who also has a writing role logs in under that one,
    // and the reader role sets neither role flag.
    LoginRoles = {QStringLiteral("REZUZO"), kRoleAccountant};
    if (program == TZQProgram::Warehouse)
        LoginRoles << kRoleTechnical;
    LoginRoles << ReaderRoleName;
    PluginDir = GetProgramDir();
    m_dbFallback = std::make_unique<TDbFallback>(*this);
    FirLinkFallback = m_dbFallback.get();
    m_baseDataSetCount = m_dataSets.size();
    createRegisterDatasets();
    createChartCopyDatasets();
    createLedgerReadDatasets();
    createSmallStatementDatasets();
    createImportEditStatements();
    adjustBaseDatasets();
}

TdmZQMainData::~TdmZQMainData() {
    // The base unbinds the company datasets when it closes; ours go first,
    // so they leave its list before they are freed.
    try {
        CloseFirma();
    } catch (...) {
    }
    m_dataSets.remove(m_baseDataSetCount, m_dataSets.size() - m_baseDataSetCount);
    m_firLink.reset();
    freeCaches();
    CloseReskKorras();
    resetFirmaStatements();
    resetCentralStatements();
}

void TdmZQMainData::freeCaches() {
    m_valCache.reset();
    m_riikCache.reset();
    m_dokTyypCache.reset();
    m_probleemiKontod.reset();
    m_lastUserName = nullptr;
    m_userNames.reset();
}

void TdmZQMainData::setPreferences(std::shared_ptr<TZQPreferences> preferences) {
    m_preferences = preferences ? std::move(preferences) : std::make_shared<TZQIniPreferences>();
}

// --- statements ---------------------------------------------------------------

zq::db::Query& TdmZQMainData::Statement(TStatement& slot, zq::db::Transaction& tr, const QString& sql) {
    if (!slot)
        slot = std::make_unique<zq::db::Query>(tr, sql);
    else
        slot->close();
    tr.ensureStarted();
    return *slot;
}

// Read-only, read committed: such a transaction may stay open for the
// module's life without holding back the server's garbage collection.
zq::db::Transaction& TdmZQMainData::keskLugemine() {
    if (!m_trKesk) {
        if (!dbMainData.isAttached())
            throw EZQError(_("Andmebaasiühendus puudub"));
        m_trKesk = std::make_unique<zq::db::Transaction>(dbMainData,
                                                         zq::db::TransactionOptions::readCommittedReadOnly());
    }
    return *m_trKesk;
}

zq::db::Transaction& TdmZQMainData::firmaLugemine() {
    if (!m_trFirma) {
        if (!isFirmaOpen() || !dbFirma.isAttached())
            throw EZQError(_("Andmebaasiühendus puudub"));
        m_trFirma = std::make_unique<zq::db::Transaction>(
            dbFirma, zq::db::TransactionOptions::readCommittedReadOnly());
    }
    return *m_trFirma;
}

void TdmZQMainData::resetCentralStatements() {
    for (TStatement* s : {&m_sqValInfo, &m_quKasutajaNimi, &m_quMaksuKonst})
        s->reset();
    m_trKesk.reset();
    if (m_quValiKonto) {
        m_quValiKonto->close();
        m_quValiKonto->setTransaction(nullptr);
    }
    m_trValiKonto.reset();
}

void TdmZQMainData::resetFirmaStatements() {
    for (TStatement* s : {&m_quDokTyyp, &m_quKontoNimi, &m_quAllkontoNimi, &m_quResk1, &m_quResk2,
                          &m_sqLisaArve, &m_sqLisaIsik, &m_sqLisaLeping, &m_sqLisaProjekt,
                          &m_spSalvestaValuuta, &m_quDefTegevusala, &m_quDefEmtak})
        s->reset();
    m_trFirma.reset();
    m_trResk.reset();
    resetSubAccountTransactions();
}

void TdmZQMainData::resetSubAccountTransactions() {
    m_sqlGenViiteNr.reset();
    m_trAKNumber.reset();
    m_trKustutaAllkonto.reset();
    m_trNameLookup.reset();
}

// --- login --------------------------------------------------------------------

// Everything of an earlier login is cleared first, so that no flag or user
// column survives a refused or failed attempt.
LoginResult TdmZQMainData::Login(const QString& userName, const QString& password, const QString& /*third*/) {
    CloseFirma();
    resetCentralStatements();
    disconnectKeskbaas();
    m_accountantRole = m_technicalRole = false;
    m_lubatudFirmasid = 0;
    if (!startLogin(userName, password))
        return LoginResult::DatabasePathNotSet;
    std::unique_ptr<zq::db::Query> q;
    const LoginResult refused = loginUnderRoles(q);
    if (refused != LoginResult::Ok)
        return refused;
    if (!dbMainData.isAttached() || !q)
        return LoginResult::TechnicalError;
    if (!q->next()) {
        q.reset();
        disconnectKeskbaas();
        m_accountantRole = m_technicalRole = false;
        m_kasutaja.LoginRole.clear();
        return LoginResult::UnknownUser;
    }
    try {
        readUserRow(*q);
        q.reset();
        trLogin().rollback();
        currency().LoadEsitusValuutad();
    } catch (...) {
        // Also under the technical role: a user row that cannot be read is
        // no login.
        q.reset();
        const QString name = m_kasutaja.UserName;
        m_kasutaja = TKasutajaInfo();
        m_kasutaja.UserName = name;
        m_accountantRole = m_technicalRole = false;
        m_lubatudFirmasid = 0;
        disconnectKeskbaas();
        throw;
    }
    return LoginResult::Ok;
}

// Connects under each role in turn until the login view opens. Answers 2
// for the server's refusal of the name or password (no further role is
// tried); the failure of the last role raises.
LoginResult TdmZQMainData::loginUnderRoles(std::unique_ptr<zq::db::Query>& loginQuery) {
    bool onlyNoRights = true;
    for (int i = 0; i < LoginRoles.size(); ++i) {
        const QString role = LoginRoles[i];
        try {
            connectKeskbaas(m_kasutaja.UserName, m_kasutaja.Password, role);
            loginQuery = std::make_unique<zq::db::Query>(trLogin(),
                                                         QStringLiteral("SELECT * FROM KASUTAJA_LOGIN_VIEW"));
            loginQuery->open();
            m_accountantRole = role == kRoleAccountant;
            m_technicalRole = role == kRoleTechnical;
            m_kasutaja.LoginRole = role;
            return LoginResult::Ok;
        } catch (const zq::db::DbError& e) {
            loginQuery.reset();
            disconnectKeskbaas();
            if (e.hasCode(kIscLogin))
                return LoginResult::UnknownUser;
            onlyNoRights = onlyNoRights && e.hasCode(kIscNoPriv);
            if (i + 1 == LoginRoles.size()) {
                // A name that none of the roles lets read the login view is
                // not a user of this installation (embedded Firebird takes any
                // name): "tundmatu kasutaja", not a failure that ends the program.
                if (onlyNoRights)
                    return LoginResult::UnknownUser;
                throw;
            }
        } catch (...) {
            loginQuery.reset();
            disconnectKeskbaas();
            if (i + 1 == LoginRoles.size())
                throw;
        }
    }
    return LoginResult::Ok;
}

void TdmZQMainData::readUserRow(zq::db::Query& q) {
    readLoginRow(q);
    if (m_program == TZQProgram::FixedAssets) {
        // The fixed-assets program keeps neither the mail password nor the
        // scheduling, ID-card and personal-code columns.
        m_kasutaja.SmtpPassword.clear();
        m_kasutaja.IS_SCHEDULED_TASK = false;
        m_kasutaja.CHECK_ID_CARD = 0;
        m_kasutaja.ISIKUKOOD.clear();
    }
    m_lubatudFirmasid = m_kasutaja.LUBATUD_FIRMASID;
}

// --- company ------------------------------------------------------------------

void TdmZQMainData::OpenKeskbaasAndmed() {
    TdmMainData::OpenKeskbaasAndmed();
    firmad().quFirmad().locate(QStringLiteral("FIR_KOOD"), GetFirKood());
}

QByteArray TdmZQMainData::publisherKey() const {
    return readUpdateSettings(TUTF8IniFile(GetIniFileName()), GetProgramDir()).publicKeyPem;
}

void TdmZQMainData::OpenFirma(const QString& firKood, const QString& userName, const QString& password,
                              const QString& roleName, int flag1, int flag2) {
    m_firLink.reset();
    TdmMainData::OpenFirma(firKood, userName, password, roleName, flag1, flag2);
    if (isFirmaOpen())
        bindEntryTransactions();
    if (isFirmaOpen())
        m_firLink = std::make_unique<FirLink>(FirLinkFallback, GetFirKood(),
                                              FirLink::LibraryPath(PluginDir, GetFirKood()), publisherKey());
}

void TdmZQMainData::CloseFirma() {
    if (classifiers().quArtKontKlassid().isActive())
        classifiers().quArtKontKlassid().close();
    CloseReskKorras();
    resetEntryTransactions();
    resetFirmaStatements();
    TdmMainData::CloseFirma();
    m_firLink.reset();
    m_dokTyypCache.reset();
}

// The company code stays a bound parameter of the active-company statement.
void TdmZQMainData::OpenAktiivneFirma() {
    firmad().quFirmad().close();
    firmad().quFirmad().setSql(firmad().quAktiivneFirma().sql());
    firmad().quFirmad().setParam(QStringLiteral("FIR_KOOD"), GetFirKood());
    OpenKeskbaasAndmed();
}

// --- base operations ------------------------------------------------------------

QString TdmZQMainData::NormalizeDateText(const QString& text) {
    return normalizeDateTextWithSeparators(text.trimmed(), m_preferences->DateSeparators());
}

void TdmZQMainData::SetFieldInputText(zq::db::Field& field, const QString& text) {
    if (m_lookupBroker)
        m_lookupBroker->CheckFieldText(field, text, nullptr);
    else
        TdmMainData::SetFieldInputText(field, text);
}

} // namespace zq::ledger
