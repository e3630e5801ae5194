/*
 * Logs a user in to the central database and keeps the connection, the transactions and the user
 * record that the rest of the main data module works with. Login reads the ini through startLogin,
 * then tries the roles in turn: connectKeskbaas attaches, brings the schema up to date and creates
 * the transactions, and readLoginRow fills m_kasutaja. disconnectKeskbaas undoes all that in
 * reverse and drops the cached names; it runs before each new connection and after each failed
 * one. The smaller methods look up names, build connection strings and pick the collation.
 */
#include "core/maindata/maindata.h"

#include "core/maindata/classifiers.h"
#include "core/maindata/demo_setup.h"
#include "core/maindata/query_values.h"
#include "core/maindata/schema_open.h"

#include "core/db/datasource.h"
#include "core/db/dberror.h"
#include "core/db/memdataset.h"
#include "core/db/query.h"
#include "core/db/querydataset.h"
#include "core/db/schema_upgrade.h"
#include "core/db/transaction_scope.h"
#include "core/util/code_names.h"
#include "core/util/inifile.h"
#include "core/util/translation.h"
#include "core/util/user_dialogs.h"

#include <QDir>

using namespace zq::util;

namespace zq::maindata {

using namespace zq::maindata::detail;

namespace {

// Firebird's refusal of the user name or password, and a missing right.
constexpr std::intptr_t kIscLogin = 335544472;
constexpr std::intptr_t kIscNoPriv = 335544352;

} // namespace

// A host that does not override this has no calendar to show: the date is left as it was.
bool TMainDataHost::ShowCalendar(QDate&) {
    return false;
}

void TMainDataHost::OpenUrl(const QString&) {}

QString TMainDataHost::AllkontoLiikNimi(int group) {
    return allkontoGrupiNimi(group);
}

// A group without a name is shown by its number, so group 7 then reads "7" and not as a blank.
QString allkontoGrupiNimi(int group) {
    const QString name = GetAllkontoLiikNimi(group);
    return name.isEmpty() ? QString::number(group) : name;
}

TdmMainData::TdmMainData(QObject* owner, TMainDataHost* host)
    : TdmBaasMainData(owner)
    , m_host(host) {
    // Login tries the roles in this order and stops at the first that works, so a user who holds
    // several gets the administrator's before the others.
    LoginRoles = {AdminRoleName, QStringLiteral("ACCOUNTANT"), ReaderRoleName};
    JahText = _("Jah");
    EiText = _("Ei");
    CreateDatasets();
}

TdmMainData::~TdmMainData() {
    // A destructor that lets an exception out ends the program, so a failure while closing is
    // dropped here.
    try {
        CloseFirma();
        disconnectKeskbaas();
    } catch (...) {
    }
}

zq::db::Transaction& TdmMainData::Tr(const std::unique_ptr<zq::db::Transaction>& tr) {
    return requireTransaction(tr.get());
}

QString TdmMainData::GetFirmaIniFileName() const {
    // The qualified name calls the free function; unqualified, it would find this method instead.
    return m_firmaOpen ? zq::maindata::GetFirmaIniFileName(m_firma.FIR_KOOD) : QString();
}

QString TdmMainData::GetEncodedDbName(const QString& dbPath) const {
    const TMainIniSettings ini = readMainIniSettings(GetIniFileName());
    // The path is encoded only when the ini asks for it and an encoder has been set; otherwise it
    // goes out plain.
    if (ini.encodedDbNames > 0 && m_dbNameEncoder)
        return m_dbNameEncoder(dbPath, ini.mainServer);
    return dbPath;
}

QString TdmMainData::makeDbConnectionName(const QString& server, const QString& dbPath) const {
    const QString path = GetEncodedDbName(dbPath);
    // "srv" and "/data/a.fdb" give "srv:/data/a.fdb"; without a server the bare path opens the
    // file through the embedded engine.
    return server.isEmpty() ? path : server + u':' + path;
}

QString TdmMainData::GetLoginResultText(LoginResult code) {
    switch (code) {
    case LoginResult::Ok:
        return QStringLiteral("OK");
    case LoginResult::TechnicalError:
        return _("tehniline viga, server ei tööta, puudub ühendus");
    case LoginResult::UnknownUser:
        return _("tundmatu kasutaja");
    case LoginResult::DatabasePathNotSet:
        return _("andmebaasi tee määramata");
    }
    // Reached by a number outside the enum; the caller then gets an empty text.
    return {};
}

const zq::db::SchemaRunner& TdmMainData::schemaRunner(const QString& kind) {
    // The reference is to the map's own slot, so a runner is opened once per kind and kept. If
    // opening throws, the slot stays empty and the next call tries again.
    auto& runner = m_schemaRunners[kind];
    if (!runner)
        runner = std::make_shared<const zq::db::SchemaRunner>(openSchemaRunner(kind));
    return *runner;
}

void TdmMainData::createCentralTransactions() {
    using zq::db::Transaction;
    m_trDefault = std::make_unique<Transaction>(dbMainData);
    m_trKasutajad = std::make_unique<Transaction>(dbMainData);
    m_trMaksustamine = std::make_unique<Transaction>(dbMainData);
    m_trYldDok = std::make_unique<Transaction>(dbMainData);
    m_trIsikuKlassif = std::make_unique<Transaction>(dbMainData);
    m_trFirmad = std::make_unique<Transaction>(dbMainData);
    m_trLogin = std::make_unique<Transaction>(dbMainData);
    // The datasets are bound last, when the transactions they run in exist.
    bindCentralDatasets();
}

// The order is datasets, transactions, connection, as each depends on the next. Login also calls
// this before anything is attached, so it must work with nothing open. The names go too, since
// another database may hold different ones.
void TdmMainData::disconnectKeskbaas() {
    unbindCentralDatasets();
    for (auto* tr : {&m_trDefault, &m_trKasutajad, &m_trMaksustamine, &m_trYldDok, &m_trIsikuKlassif,
                     &m_trFirmad, &m_trLogin})
        tr->reset();
    dbMainData.detach();
    m_centralCollate.clear();
    m_kasutajaNimed.clear();
    m_classifiers->clearNames();
}

void TdmMainData::connectKeskbaas(const QString& userName, const QString& password, const QString& role) {
    disconnectKeskbaas();
    QString path = m_ini.mainDatabase;
    QString dataFolder; // empty for a server
    if (m_ini.mainServer.isEmpty()) {
        // With data folder "/home/a/data" the path "z.fdb" becomes "/home/a/data/z.fdb". Without a
        // data folder the path is kept, and the file's own folder serves as dataFolder.
        if (QDir::isRelativePath(path) && !m_ini.dataDir.isEmpty())
            path = joinDbPath(m_ini.dataDir, path);
        dataFolder = m_ini.dataDir.isEmpty() ? QFileInfo(path).absolutePath() : m_ini.dataDir;
        zq::db::prepareEmbeddedEnvironment(dataFolder);
    }
    // Cleared first, so that no charset of an earlier connection stays when the ini names none.
    dbMainDataParams = {};
    dbMainDataParams.database = makeDbConnectionName(m_ini.mainServer, path);
    dbMainDataParams.user = userName;
    dbMainDataParams.password = password;
    dbMainDataParams.role = role;
    if (!m_ini.mainCS.isEmpty())
        dbMainDataParams.charset = m_ini.mainCS;
    try {
        dbMainData = zq::db::Database::attach(dbMainDataParams);
    } catch (const zq::db::DbError& e) {
        // The embedded engine lets one program at a time have a file open,
        // and a program that upgrades a company database keeps the central
        // one open as well: whoever logs in meanwhile is kept out by the
        // central file's lock, and is told why (the central file's own
        // upgrade is told so by the attach).
        if (!dataFolder.isEmpty() && zq::db::schemaUpgradeRunningIn(dataFolder))
            throw EZQError(zq::db::schemaUpgradeBusyText(), e.firebirdText());
        throw;
    }
    try {
        TSchemaReattach attachment(dbMainData, dbMainDataParams, &dbMainData);
        const bool upgraded = ensureSchemaUpToDate(
            dbMainData, {&schemaRunner(QStringLiteral("central")), upgradeParams(dbMainDataParams),
                         &attachment, QStringLiteral("Keskandmebaas"), &m_upgradeBackups});
        // A demo company the upgrade's rows added gets its database now.
        if (upgraded && dbMainData.isEmbedded())
            makeDemoCompaniesAddedByUpgrade(dbMainDataParams.database, m_ini.dataDir);
    } catch (...) {
        // A database whose upgrade failed is not left attached, so nobody works on an unfinished
        // schema.
        dbMainData.detach();
        throw;
    }
    m_centralCollate = detectCollate(dbMainData);
    createCentralTransactions();
}

bool TdmMainData::startLogin(const QString& userName, const QString& password) {
    m_kasutaja = TKasutajaInfo();
    m_lastLoginError.clear();
    m_kasutaja.UserName = userName.trimmed().toUpper();
    m_kasutaja.Password = password;
    m_ini = readMainIniSettings(GetIniFileName());
    // An empty ini value leaves the present code or role name in force; it does not clear it.
    if (!m_ini.adminUserCode.isEmpty())
        AdminUserCode = m_ini.adminUserCode;
    if (!m_ini.pictureRoleName.isEmpty())
        PictureRoleName = m_ini.pictureRoleName;
    m_kasutaja.Server = m_ini.mainServer;
    m_kasutaja.Database = m_ini.mainDatabase;
    m_kasutaja.Charset = m_ini.mainCS;
    m_kasutaja.DataDir = m_ini.dataDir;
    return !m_ini.mainDatabase.isEmpty();
}

// The user record is cleared first, so that nothing of an earlier attempt
// survives a failed one. The third text (a database administrator's
// password in older versions) is neither kept nor used.
LoginResult TdmMainData::Login(const QString& userName, const QString& password, const QString& /*third*/) {
    CloseFirma();
    disconnectKeskbaas();
    if (!startLogin(userName, password))
        return LoginResult::DatabasePathNotSet;
    // Stays true only while each refusal is a missing right. If all three roles fail that way the
    // answer is UnknownUser; a single failure of another kind among them makes it TechnicalError,
    // with the last error's text kept.
    bool onlyNoRights = true;
    for (int i = 0; i < LoginRoles.size(); ++i) {
        const QString& role = LoginRoles[i];
        try {
            connectKeskbaas(m_kasutaja.UserName, password, role);
            zq::db::Query q(*m_trLogin, QStringLiteral("SELECT * FROM KASUTAJA_LOGIN_VIEW"));
            q.open();
            // The account and role are good, but the view shows no row for him, so he is not a
            // user of the programs; other roles are not tried.
            if (!q.next()) {
                q.close();
                m_trLogin->rollback();
                disconnectKeskbaas();
                return LoginResult::UnknownUser;
            }
            m_kasutaja.LoginRole = role;
            readLoginRow(q);
            q.close();
            // The transaction only read, so there is nothing to commit.
            m_trLogin->rollback();
            m_currency->LoadEsitusValuutad();
            return LoginResult::Ok;
        } catch (const zq::db::DbError& e) {
            disconnectKeskbaas();
            // A wrong name or password would be refused under the other roles too, so the loop
            // ends here.
            if (e.hasCode(kIscLogin))
                return LoginResult::UnknownUser;
            onlyNoRights = onlyNoRights && e.hasCode(kIscNoPriv);
            // A server that is down or a database that cannot be opened is a
            // technical failure, whatever role is tried next.
            if (e.isConnectionLost() || i + 1 == LoginRoles.size()) {
                // Known to the server but to none of the roles: not a user here.
                if (onlyNoRights && !e.isConnectionLost())
                    return LoginResult::UnknownUser;
                m_lastLoginError = e.message() + u'\n' + e.detail();
                return LoginResult::TechnicalError;
            }
        }
    }
    // Reached only when LoginRoles is empty, as the last role returns from inside the loop. The
    // connection was closed above, so the answer is then TechnicalError.
    return dbMainData.isAttached() ? LoginResult::Ok : LoginResult::TechnicalError;
}

void TdmMainData::readLoginRow(zq::db::Query& q) {
    m_kasutaja.EESNIMI = textValue(q, "EESNIMI");
    m_kasutaja.PERENIMI = textValue(q, "PERENIMI");
    m_kasutaja.KAS_KOOD = textValue(q, "KAS_KOOD");
    m_kasutaja.TEL = textValue(q, "TEL");
    m_kasutaja.E_POST = textValue(q, "E_POST");
    m_kasutaja.SMTP_SERVER = textValue(q, "SMTP_SERVER");
    m_kasutaja.SMTP_AUTH = intValue(q, "SMTP_AUTH") >= 1;
    // E_POST is the key here and must have been read by now; moved above that line, this would
    // decode with an empty key.
    m_kasutaja.SmtpPassword = UnscrambleLoginText(textValue(q, "SMTP_AUTH_PW_HASH"), m_kasutaja.E_POST);
    m_kasutaja.FAX = textValue(q, "FAX");
    m_kasutaja.FULL_ACC = intValue(q, "FULL_ACC") != 0;
    m_kasutaja.OMA_TOOTAJA = intValue(q, "OMA_TOOTAJA") != 0;
    m_kasutaja.IS_ADMIN = intValue(q, "IS_ADMIN") != 0;
    m_kasutaja.IS_SCHEDULED_TASK = intValue(q, "IS_SCHEDULED_TASK") >= 1;
    m_kasutaja.CHECK_ID_CARD = intValue(q, "CHECK_ID_CARD");
    m_kasutaja.ISIKUKOOD = textValue(q, "ISIKUKOOD");
    m_kasutaja.LUBATUD_FIRMASID = intValue(q, "LUBATUD_FIRMASID");
}

// The stored form: the hexadecimal bytes of the UTF-8 text, each XOR-ed with
// the key's UTF-8 bytes in turn. Reversible by anyone who knows the key (the
// user's e-mail address); kept for rows filled by outside tools only.
QString TdmMainData::UnscrambleLoginText(const QString& scrambled, const QString& key) {
    const QString hex = scrambled.trimmed();
    if (hex.isEmpty() || hex.size() % 2 != 0)
        return {};
    // fromHex skips characters that are not hexadecimal, which would shift the bytes against the
    // key, so such a text gives an empty result instead.
    for (QChar c : hex)
        if (!c.isDigit() && !(c.toLower() >= u'a' && c.toLower() <= u'f'))
            return {};
    const QByteArray bytes = QByteArray::fromHex(hex.toLatin1());
    const QByteArray k = key.trimmed().toUtf8();
    QByteArray out = bytes;
    // The hex text "0304" with key "ab" gives 03 xor 61 = 62 and 04 xor 62 = 66, that is "bf". The
    // key starts again when it is shorter than the text; an empty key leaves the bytes as they
    // are.
    if (!k.isEmpty())
        for (int i = 0; i < out.size(); ++i)
            out[i] = char(out[i] ^ k[i % k.size()]);
    return QString::fromUtf8(out);
}

QString TdmMainData::GetKasutajaNimi(const QString& kasKood) {
    const QString code = kasKood.trimmed();
    if (code.isEmpty() || !m_trDefault)
        return {};
    auto it = m_kasutajaNimed.constFind(code);
    if (it != m_kasutajaNimed.cend())
        return *it;
    zq::db::TransactionScope scope(*m_trDefault);
    const QVariant v = zq::db::selectValue(
        *m_trDefault, QStringLiteral("SELECT KASUTAJA_NIMI FROM KASUTAJA_NIMED_VIEW WHERE KAS_KOOD = :K"),
        {{QStringLiteral("K"), code}});
    scope.commit();
    const QString name = v.isNull() ? QString() : v.toString();
    // A code without a name is cached as an empty text too, so it is not queried again;
    // disconnectKeskbaas empties the cache.
    m_kasutajaNimed.insert(code, name);
    return name;
}

bool TdmMainData::AskInputValue(const QString& caption, const QString& prompt, QString& value) {
    return MyInputQuery(caption, prompt, value);
}

QString TdmMainData::detectCollate(zq::db::Database& db) {
    // The connection's charset decides, not the database's. DE_DE comes with Firebird for
    // ISO8859_1, but ET_EE_CI has to be defined in the database, so it is looked up first; without
    // it the result is empty and no clause is used.
    const QString cs = db.params().charset.trimmed().toUpper();
    if (cs == QStringLiteral("ISO8859_1"))
        return QStringLiteral("COLLATE DE_DE");
    if (cs != QStringLiteral("UTF8"))
        return {};
    zq::db::Transaction tr(db, zq::db::TransactionOptions::readCommittedReadOnly());
    const QVariant v = zq::db::selectValue(
        tr, QStringLiteral("SELECT 1 FROM RDB$COLLATIONS WHERE RDB$COLLATION_NAME = 'ET_EE_CI'"));
    return v.isValid() ? QStringLiteral("COLLATE ET_EE_CI") : QString();
}

} // namespace zq::maindata
