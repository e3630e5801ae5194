/*
 * Opens and closes the company database and keeps the open company's record, flags and document
 * folder. OpenFirma reads the company's rows from the central database, attaches the company's own
 * database, brings its schema up to date, makes its transactions and detects its optional tables;
 * only then does m_firmaOpen become true. CloseFirma undoes this in reverse and also cleans up
 * after a failed opening. The getters test m_firmaOpen, so a company that is only partly opened
 * answers as none. The rest builds web search addresses from a dataset row or typed text.
 */
#include "core/maindata/maindata.h"
#include "core/maindata/query_values.h"
#include "core/maindata/schema_open.h"

#include "core/db/dataset.h"
#include "core/db/dberror.h"
#include "core/db/optional_value.h"
#include "core/db/query.h"
#include "core/db/transaction_scope.h"
#include "core/util/inifile.h"
#include "core/util/translation.h"
#include "core/util/user_dialogs.h"

#include <QDir>
#include <QSet>
#include <QUrl>

using namespace zq::util;

namespace zq::maindata {

using namespace zq::maindata::detail;

namespace {

// The text columns of a company row, in the order of the record. The rows
// LoadFirmaAndmed gets may lack the last ones; the open-company row has all.
struct FirmaTextColumn {
    // A pointer to member lets one loop fill every listed field, whichever record it is given.
    QString TFirmaInfo::*member;
    // Must name the column that belongs to the member beside it; a mixed pair still compiles and
    // fills the wrong field.
    const char* column;
};
// Both readFirmaRow and LoadFirmaAndmed walk this table, so a text column added here is read by
// both. Columns that need trimming or another type are read separately.
const FirmaTextColumn kFirmaTextColumns[] = {
    {&TFirmaInfo::FIR_KOOD, "FIR_KOOD"},
    {&TFirmaInfo::PREFIKS, "PREFIKS"},
    {&TFirmaInfo::NIMI, "NIMI"},
    {&TFirmaInfo::OMVORM, "OMVORM"},
    {&TFirmaInfo::MARGE, "MARGE"},
    {&TFirmaInfo::FIR_KOGUNIMI, "FIR_KOGUNIMI"},
    {&TFirmaInfo::AADR, "AADR"},
    {&TFirmaInfo::POSTAADR, "POSTAADR"},
    {&TFirmaInfo::KONTORIAADR, "KONTORIAADR"},
    {&TFirmaInfo::EPOST, "EPOST"},
    {&TFirmaInfo::WWW, "WWW"},
    {&TFirmaInfo::TELEFON, "TELEFON"},
    {&TFirmaInfo::FAX, "FAX"},
    {&TFirmaInfo::JUHT_NIMI, "JUHT_NIMI"},
    {&TFirmaInfo::JUHT_PERE, "JUHT_PERE"},
    {&TFirmaInfo::ALLA_NIMI, "ALLA_NIMI"},
    {&TFirmaInfo::ALLA_PERE, "ALLA_PERE"},
    {&TFirmaInfo::RAAMV_NIMI, "RAAMV_NIMI"},
    {&TFirmaInfo::RAAMV_PERE, "RAAMV_PERE"},
    {&TFirmaInfo::RIIGI_KOOD, "RIIGI_KOOD"},
    {&TFirmaInfo::REGUL_RIIGI_KOOD, "REGUL_RIIGI_KOOD"},
    {&TFirmaInfo::REGNR, "REGNR"},
    {&TFirmaInfo::KMREGNR, "KMREGNR"},
    {&TFirmaInfo::CN8, "CN8"},
    {&TFirmaInfo::MAKSU_VIITENR_YLDINE, "MAKSU_VIITENR_YLDINE"},
    {&TFirmaInfo::HALDUR, "HALDUR"},
    {&TFirmaInfo::FILE_NAME, "FILE_NAME"},
    {&TFirmaInfo::FIR_KEEL_3_ID, "FIR_KEEL_3_ID"},
    {&TFirmaInfo::VOES_NR, "VOES_NR"},
    {&TFirmaInfo::IOSS_NR, "IOSS_NR"},
    {&TFirmaInfo::EVREGNR, "EVREGNR"},
    {&TFirmaInfo::FIR_GLN, "FIR_GLN"},
    {&TFirmaInfo::FIR_TELEMA_ID, "FIR_TELEMA_ID"},
    {&TFirmaInfo::KAPITALI_LIIK_NIMI, "KAPITALI_LIIK_NIMI"},
    {&TFirmaInfo::OSAKUD_NIMIVAARTUSED, "OSAKUD_NIMIVAARTUSED"},
    {&TFirmaInfo::OSAKUD_NIMIVAARTUSED_REGTA, "OSAKUD_NIMIVAARTUSED_REGTA"},
};

// The number columns of a company row: counts of shares and holdings, the
// payment term, and the shares' nominal values.
struct FirmaIntColumn {
    int TFirmaInfo::*member;
    const char* column;
};
const FirmaIntColumn kFirmaIntColumns[] = {
    {&TFirmaInfo::AKTSIAD_ARV, "AKTSIAD_ARV"}, {&TFirmaInfo::AKTSIAD_ARV_REGTA, "AKTSIAD_ARV_REGTA"},
    {&TFirmaInfo::OSAKUD_ARV, "OSAKUD_ARV"},   {&TFirmaInfo::OSAKUD_ARV_REGTA, "OSAKUD_ARV_REGTA"},
    {&TFirmaInfo::MAKAEG, "MAKAEG"},
};
struct FirmaDecimalColumn {
    zq::Decimal TFirmaInfo::*member;
    const char* column;
};
// Kept apart from the whole numbers so that the values stay exact decimals and never pass through
// an int.
const FirmaDecimalColumn kFirmaDecimalColumns[] = {
    {&TFirmaInfo::AKTSIAD_VAARTUS, "AKTSIAD_VAARTUS"},
    {&TFirmaInfo::AKTSIAD_VAARTUS_REGTA, "AKTSIAD_VAARTUS_REGTA"},
};

// Null and a value that cannot be read as a decimal both give 0.
zq::Decimal decimalOf(const QVariant& v) {
    return v.isNull() ? zq::Decimal() : zq::Decimal::fromVariant(v).value_or(zq::Decimal());
}

} // namespace

void TdmMainData::createFirmaTransactions() {
    using zq::db::Transaction;
    zq::db::TransactionOptions build;
    // Only the build transaction gets its own lock timeout; the other three use the default
    // options.
    build.lockTimeout = 5;
    m_trBuild = std::make_unique<Transaction>(dbFirma, build);
    m_trBaasAndmed = std::make_unique<Transaction>(dbFirma);
    m_trFirmaDok = std::make_unique<Transaction>(dbFirma);
    m_trSetupParams = std::make_unique<Transaction>(dbFirma);
    // Comes last because binding copies the raw pointers of the four transactions just made.
    bindFirmaDatasets();
}

// Returns the record, flags, role and locks to their defaults, so nothing of one company is
// carried over to the next. It touches neither datasets nor the connection; CloseFirma releases
// those first.
void TdmMainData::resetFirmaState() {
    m_firmaOpen = false;
    m_firma = TFirmaInfo();
    m_flags = TFirmaFlags();
    m_roleName.clear();
    m_openedUserCode.clear();
    m_periodLocks.clear();
    m_firmaCollate.clear();
}

void TdmMainData::CloseFirma() {
    // The attached test covers an opening that failed after the attach but before m_firmaOpen was
    // set. Listeners then get firmaClosing and firmaClosed without an earlier firmaOpened. With
    // nothing open at all, the state is cleared without signals.
    const bool wasOpen = m_firmaOpen || dbFirma.isAttached();
    if (wasOpen)
        Q_EMIT firmaClosing();
    // The order matters from here on: datasets let go of their transactions, the transactions are
    // destroyed, and only then is the database they ran on detached.
    unbindFirmaDatasets();
    for (auto* tr : {&m_trBuild, &m_trBaasAndmed, &m_trFirmaDok, &m_trSetupParams})
        tr->reset();
    dbFirma.detach();
    // Runs before firmaClosed, so its listeners already find no open company, whereas listeners of
    // firmaClosing can still read the old one.
    resetFirmaState();
    if (wasOpen)
        Q_EMIT firmaClosed();
}

namespace {

// The central list of the companies registered with the MCDS service, by
// registry code; an installation from before the list has none registered.
bool isMcdsRegistered(zq::db::Transaction& tr, const QString& regnr) {
    // The system table is asked first because a query that names a missing table fails as a whole
    // instead of giving 0. An empty registry code is answered without any query.
    if (regnr.isEmpty() || zq::db::selectValue(tr, QStringLiteral("SELECT COUNT(*) FROM RDB$RELATIONS "
                                                                  "WHERE RDB$RELATION_NAME = 'MCDS_FIRMAD'"))
                                   .toInt() == 0)
        return false;
    return zq::db::selectValue(tr, QStringLiteral("SELECT COUNT(*) FROM MCDS_FIRMAD WHERE REGNR = :REGNR"),
                               {{QStringLiteral("REGNR"), regnr}})
               .toInt() > 0;
}

} // namespace

// The company code is bound as a parameter everywhere; the user must have an
// access row for it (KASUTAJA_FIRMAD_VIEW), and the role comes from that row,
// so that a reader always works under the read-only role.
void TdmMainData::OpenFirma(const QString& firKood, const QString& userName, const QString& password,
                            const QString& roleName, int, int) {
    // The previous company is closed before the new code is even checked, so a failed call leaves
    // no company open.
    CloseFirma();
    // Has to follow CloseFirma, which replaces m_firma with a default record. The value stands
    // until readFirmaRow puts the stored one in its place.
    m_firma.PV_AMORDI_PER = -1;
    const QString code = firKood.trimmed();
    // A malformed code, a missing access row and a missing company row all give this same message.
    if (!isValidFirKood(code) || !dbMainData.isAttached())
        throw EZQError(_("Tundmatu firma kood"));
    QString fileName, role;
    int lugeja = 0;
    bool mcdsRegistered = false;
    {
        // The block ends this read-only transaction and its queries before the company database is
        // attached.
        zq::db::Transaction tr(dbMainData, zq::db::TransactionOptions::readCommittedReadOnly());
        zq::db::Query q(
            tr, QStringLiteral("SELECT FIR_KOOD, ROLE_NAME, LUGEJA, FILE_NAME FROM KASUTAJA_FIRMAD_VIEW "
                               "WHERE FIR_KOOD = :FIR_KOOD"));
        q.setParam(QStringLiteral("FIR_KOOD"), code);
        q.open();
        if (!q.next())
            throw EZQError(_("Tundmatu firma kood"));
        role = textValue(q, "ROLE_NAME").trimmed();
        lugeja = intValue(q, "LUGEJA");
        fileName = textValue(q, "FILE_NAME").trimmed();
        zq::db::Query f(tr, QStringLiteral("SELECT * FROM FIRMAD WHERE FIR_KOOD = :FIR_KOOD"));
        f.setParam(QStringLiteral("FIR_KOOD"), code);
        f.open();
        if (!f.next())
            throw EZQError(_("Tundmatu firma kood"));
        // Must precede the next two calls: readFirmaFlags needs KPLAAN_ID and isMcdsRegistered
        // needs REGNR, and both take them from m_firma.
        readFirmaRow(f);
        readFirmaFlags(f);
        mcdsRegistered = isMcdsRegistered(tr, m_firma.REGNR.trimmed());
    }
    // The caller's role counts only when the access row names none.
    if (role.isEmpty())
        role = roleName.trimmed();
    zq::db::ConnectionParams p;
    p.database = makeDbConnectionName(m_ini.mainServer, joinDbPath(m_ini.dataDir, fileName));
    // Name and password are chosen together: with a blank userName both come from the logged-in
    // user and the password argument is ignored. A given name is upper-cased.
    p.user = userName.trimmed().isEmpty() ? m_kasutaja.UserName : userName.trimmed().toUpper();
    p.password = userName.trimmed().isEmpty() ? m_kasutaja.Password : password;
    p.role = role;
    if (!m_ini.mainCS.isEmpty())
        p.charset = m_ini.mainCS;
    // From the attach on, a failure leaves things half open. The handler lets CloseFirma release
    // whatever was made and then passes the same error on to the caller.
    try {
        dbFirma = zq::db::Database::attach(p);
        // A named object because ensureSchemaUpToDate takes its address; it has to live until that
        // call returns.
        TSchemaReattach attachment(dbFirma, p, &dbMainData);
        // Comes before the company's transactions are made, so none of them is open on the
        // database during an upgrade, and the table detection below sees the upgraded schema.
        ensureSchemaUpToDate(dbFirma,
                             {&schemaRunner(QStringLiteral("company")), upgradeParams(p), &attachment,
                              QStringLiteral("Firma %1 andmebaas").arg(code), &m_upgradeBackups});
        m_firmaCollate = detectCollate(dbFirma);
        createFirmaTransactions();
        // Needs m_trBuild from the step above, and the API keys that readFirmaFlags has already
        // put into the flags.
        detectFirmaTables();
    } catch (...) {
        CloseFirma();
        throw;
    }
    m_roleName = role;
    m_openedUserCode = m_kasutaja.KAS_KOOD;
    m_flags.Lugeja = lugeja > 0;
    // A user with OMA_TOOTAJA set gets this permission whatever the company's row says; for others
    // the value from readFirmaFlags stands.
    m_flags.PdfEmailLubatud = m_kasutaja.OMA_TOOTAJA || m_flags.PdfEmailLubatud;
    // Must be set before the next line: until then GetFirmaRegulRiigiKood ignores the company's
    // own country and answers with the home country.
    m_firmaOpen = true;
    m_flags.RiigiJurKood = RiigiJurKood(GetFirmaRegulRiigiKood());
    // A list may name a company by company code or by registry code. Blank entries are skipped,
    // because otherwise one would match every company that has no registry code.
    auto listed = [this](const QStringList& codes) {
        for (const QString& c : codes)
            if (!c.trimmed().isEmpty() &&
                (c.trimmed() == m_firma.FIR_KOOD.trimmed() || c.trimmed() == m_firma.REGNR.trimmed()))
                return true;
        return false;
    };
    // Being listed is not enough here: the company database must also have the LEPING_ISE table,
    // which detectFirmaTables has looked up.
    m_flags.LaiendatudKliendiandmed = m_flags.HasLepingIse && listed(LaiendatudKliendiandmedKoodid);
    m_flags.SaadaMcdsKaudu = mcdsRegistered || listed(SaadaMcdsKauduKoodid);
    m_flags.EsindajaVaade = listed(EsindajaVaadeKoodid);
    // Locks and balance definitions are loaded before the signal, so that listeners of firmaOpened
    // find them in place.
    m_periodLocks.LoadModuleLocks();
    m_saldoArvutus->loadFirmaDefinitions();
    Q_EMIT firmaOpened();
}

void TdmMainData::readFirmaRow(zq::db::Query& f) {
    TFirmaInfo& r = m_firma;
    // Fills every listed member from the row; the columns with a special type or trimming follow
    // one by one after the loops.
    for (const FirmaTextColumn& c : kFirmaTextColumns)
        r.*c.member = textValue(f, c.column);
    for (const FirmaIntColumn& c : kFirmaIntColumns)
        r.*c.member = intValue(f, c.column);
    for (const FirmaDecimalColumn& c : kFirmaDecimalColumns)
        r.*c.member = decimalOf(zq::db::optionalValue(f, QString::fromLatin1(c.column)));
    // Trimmed because readFirmaFlags tests it for emptiness and binds it as a lookup key.
    r.KPLAAN_ID = textValue(f, "KPLAAN_ID").trimmed();
    r.KMREG_KUUP = dateValue(f, "KMREG_KUUP");
    r.KMREG_KUSTUT_KUUP = dateValue(f, "KMREG_KUSTUT_KUUP");
    r.KONTOKL_KOHUST_RANGE_ALATES = dateValue(f, "KONTOKL_KOHUST_RANGE_ALATES");
    r.OSS_ERIKORD_ALATES = dateValue(f, "OSS_ERIKORD_ALATES");
    r.OSS_ERIKORD_KUNI = dateValue(f, "OSS_ERIKORD_KUNI");
    r.IOSS_ERIKORD_ALATES = dateValue(f, "IOSS_ERIKORD_ALATES");
    r.IOSS_ERIKORD_KUNI = dateValue(f, "IOSS_ERIKORD_KUNI");
    r.BAAS_LUKUSTATUD = dateValue(f, "BAAS_LUKUSTATUD");
    r.LEPING_PEATATUD = dateValue(f, "LEPING_PEATATUD");
    r.VIITE_NR_PIKKUS = intValue(f, "VIITE_NR_PIKKUS");
    r.PV_AMORDI_PER = intValue(f, "PV_AMORDI_PER");
}

void TdmMainData::readFirmaFlags(zq::db::Query& f) {
    TFirmaFlags& x = m_flags;
    // These columns count as on only above zero; 0 and negative numbers are off.
    x.KasutaResk = intValue(f, "KASUTA_RESK") > 0;
    x.KasutaLadu = intValue(f, "KASUTA_LADU") > 0;
    x.KasutaPalk = intValue(f, "KASUTA_PALK") > 0;
    x.KasutaPohivara = intValue(f, "KASUTA_POHIVARA") > 0;
    x.KasutaJuht = intValue(f, "KASUTA_JUHT") > 0;
    x.KasutaLiisingut = intValue(f, "KASUTA_LIISINGUT") > 0;
    x.KasutaZivozev = intValue(f, "KASUTA_ZIVOZEV") > 0;
    x.KasutaTeistKeelt = intValue(f, "KASUTA_TEIST_KEELT") > 0;
    x.MakseTEttemTehing = intValue(f, "MAKSE_T_ETTEM_TEHING") > 0;
    x.OtsekorrLubatud = intValue(f, "OTSEKORR_LUBATUD") > 0;
    x.PdfEmailLubatud = intValue(f, "PDF_EMAIL_LUBATUD") > 0;
    x.PuhastaDokLubatud = intValue(f, "PUHASTA_DOK_LUBATUD") > 0;
    x.KasutabArvelSaldosid = intValue(f, "KASUTAB_ARVEL_SALDOSID") > 0;
    x.J2OnTeenindav = intValue(f, "J2_ON_TEENINDAV") > 0;
    // The number is kept beside the flag because the flag loses which positive value was stored: 2
    // gives UseIsikValue 2 and UseIsik true.
    x.UseIsikValue = intValue(f, "USE_ISIK");
    x.UseIsik = x.UseIsikValue > 0;
    x.KasutaPvkKandel = intValue(f, "KASUTA_PVK_KANDEL") > 0;
    x.KasutaTP = intValue(f, "KASUTA_TP") > 0;
    x.KasutaTT = intValue(f, "KASUTA_TT") > 0;
    x.KasutaA = intValue(f, "KASUTA_A") > 0;
    x.KasutaR = intValue(f, "KASUTA_R") > 0;
    // Trimmed so that a key of blanks counts as no key when detectFirmaTables tests it.
    x.WshopApiKey = textValue(f, "WSHOP_APIKEY").trimmed();
    x.InvApiKey = textValue(f, "INV_APIKEY").trimmed();
    // The finance program keeps fixed-asset classes for every company.
    x.UsesPVKlass = true;
    x.StateAccounting = false;
    // Without a chart of accounts or a central default transaction the lookup is skipped and
    // StateAccounting stays false.
    if (!m_firma.KPLAAN_ID.isEmpty() && m_trDefault) {
        // m_trDefault may already be in use by a caller; the scope commits only a transaction it
        // started itself.
        zq::db::TransactionScope scope(*m_trDefault);
        const QVariant r = zq::db::selectValue(
            *m_trDefault, QStringLiteral("SELECT KPLAAN_LIIK_R FROM KPLAAN_TYYP WHERE KPLAAN_ID = :K"),
            {{QStringLiteral("K"), m_firma.KPLAAN_ID}});
        scope.commit();
        // A chart without a row in KPLAAN_TYYP gives no valid value and so counts as not state
        // accounting, as does any value other than 1.
        x.StateAccounting = r.isValid() && r.toInt() == 1;
    }
}

void TdmMainData::detectFirmaTables() {
    zq::db::TransactionScope scope(Tr(m_trBuild));
    TFirmaFlags& x = m_flags;
    // The optional tables by one statement (the company opens at every start).
    QSet<QString> present;
    {
        // Firebird pads system names with blanks, so without TRIM the names put into the set would
        // not equal the ones looked up below.
        zq::db::Query q(
            Tr(m_trBuild),
            QStringLiteral("SELECT TRIM(RDB$RELATION_NAME) FROM RDB$RELATIONS WHERE RDB$RELATION_NAME "
                           "IN ('LEPING_ISE', 'W_ORDER_HEAD', 'WEB_SESSIONS', 'INV_RESULT', "
                           "'LDR_TEENUS', 'KASSAAPARAADID', 'VKZ_SA_KONTO_MAP')"));
        q.open();
        while (q.next())
            present.insert(q.value(0).toString());
    }
    x.HasLepingIse = present.contains(QStringLiteral("LEPING_ISE"));
    x.HasWShopTables = present.contains(QStringLiteral("W_ORDER_HEAD"));
    x.HasWebSessions = present.contains(QStringLiteral("WEB_SESSIONS"));
    // Both the key and the table are required: a company with a key but no W_ORDER_HEAD does not
    // use the web shop. HasWebAccounts builds on this result, so it must come after it.
    x.UsesWebShop = !x.WshopApiKey.isEmpty() && x.HasWShopTables;
    x.HasWebAccounts = x.UsesWebShop && x.HasWebSessions;
    x.InvApiKasutusel = !x.InvApiKey.isEmpty() && present.contains(QStringLiteral("INV_RESULT"));
    x.HasLdrTeenus = present.contains(QStringLiteral("LDR_TEENUS"));
    x.HasKassaaparaadid = present.contains(QStringLiteral("KASSAAPARAADID"));
    x.HasVkzSaKontoMap = present.contains(QStringLiteral("VKZ_SA_KONTO_MAP"));
    const QVariant unq = zq::db::selectValue(
        *m_trBuild,
        QStringLiteral("SELECT COUNT(*) FROM RDB$INDICES WHERE RDB$INDEX_NAME = 'UNQ_ARTIKKEL_JOON_KOOD' "
                       "AND RDB$UNIQUE_FLAG = 1"));
    // An index of this name that is not unique leaves the count at 0, and so the flag off.
    x.HasUniqueJoonKoodIndex = unq.toInt() >= 1;
    // Where the foreign key of PART_KONT.ISIK_ID points: to PARTNER, to no
    // named table or nowhere means contact persons are partner records.
    const QVariant target = zq::db::selectValue(
        *m_trBuild,
        QStringLiteral(
            "SELECT FIRST 1 TRIM(RC2.RDB$RELATION_NAME) FROM RDB$RELATION_CONSTRAINTS RC "
            "JOIN RDB$INDEX_SEGMENTS S ON S.RDB$INDEX_NAME = RC.RDB$INDEX_NAME "
            "JOIN RDB$REF_CONSTRAINTS RF ON RF.RDB$CONSTRAINT_NAME = RC.RDB$CONSTRAINT_NAME "
            "LEFT JOIN RDB$RELATION_CONSTRAINTS RC2 ON RC2.RDB$CONSTRAINT_NAME = RF.RDB$CONST_NAME_UQ "
            "WHERE RC.RDB$RELATION_NAME = 'PART_KONT' AND RC.RDB$CONSTRAINT_TYPE = 'FOREIGN KEY' "
            "AND TRIM(S.RDB$FIELD_NAME) = 'ISIK_ID'"));
    const QString t = target.toString().trimmed();
    x.ContactsArePartners = t.isEmpty() || t == QStringLiteral("PARTNER");
    scope.commit();
}

// m_firma is filled while the company is still being opened, so m_firmaOpen is tested and not
// whether the code is empty.
QString TdmMainData::GetFirKood() {
    return m_firmaOpen ? m_firma.FIR_KOOD : QString();
}
QString TdmMainData::GetFirKoguNimi() {
    return m_firmaOpen ? m_firma.FIR_KOGUNIMI : QString();
}
QString TdmMainData::GetFirRegNr() {
    return m_firmaOpen ? m_firma.REGNR : QString();
}
bool TdmMainData::HasLepingIse() {
    return m_firmaOpen && m_flags.HasLepingIse;
}
bool TdmMainData::KasutaResk() {
    return m_firmaOpen && m_flags.KasutaResk;
}

// The home country stands in both when no company is open and when the company's own country is
// blank.
QString TdmMainData::GetFirRiigiKood() {
    const QString c = m_firmaOpen ? m_firma.RIIGI_KOOD.trimmed() : QString();
    return c.isEmpty() ? GetKoduRiigiKood() : c;
}

QString TdmMainData::GetFirmaRegulRiigiKood() const {
    const QString c = m_firmaOpen ? m_firma.REGUL_RIIGI_KOOD.trimmed() : QString();
    return c.isEmpty() ? GetKoduRiigiKood() : c;
}

// Blank or EE gives 0, FI gives 1 and any other country gives -1. Case and outer spaces do not
// matter, so " fi " also gives 1.
int TdmMainData::RiigiJurKood(const QString& riigiKood) {
    const QString c = riigiKood.trimmed().toUpper();
    if (c.isEmpty() || c == QStringLiteral("EE"))
        return 0;
    return c == QStringLiteral("FI") ? 1 : -1;
}

// Refreshes the record in memory from a company row. A column the dataset lacks keeps its present
// value instead of being blanked, and the dates are not touched.
void TdmMainData::LoadFirmaAndmed(zq::db::DataSet& ds) {
    TFirmaInfo& r = m_firma;
    for (const FirmaTextColumn& c : kFirmaTextColumns)
        if (ds.findField(QString::fromLatin1(c.column)))
            r.*c.member = zq::db::optionalText(ds, c.column);
    for (const FirmaIntColumn& c : kFirmaIntColumns)
        if (ds.findField(QString::fromLatin1(c.column)))
            r.*c.member = zq::db::optionalValue(ds, c.column).toInt();
    for (const FirmaDecimalColumn& c : kFirmaDecimalColumns)
        if (ds.findField(QString::fromLatin1(c.column)))
            r.*c.member = decimalOf(zq::db::optionalValue(ds, c.column));
    if (ds.findField(QStringLiteral("KPLAAN_ID")))
        r.KPLAAN_ID = zq::db::optionalText(ds, "KPLAAN_ID").trimmed();
    // Derived from REGUL_RIIGI_KOOD, which the loop above may just have changed.
    m_flags.RiigiJurKood = RiigiJurKood(GetFirmaRegulRiigiKood());
}

// The company's own ini file is asked first. Only if it names no folder, and the user has
// OMA_TOOTAJA set, is the folder built from the general root folder and the company code.
QString TdmMainData::GetFirmaDokKataloog(bool raise) {
    QString folder;
    if (m_firmaOpen) {
        const QString firmaIni = GetFirmaIniFileName();
        if (!firmaIni.isEmpty())
            folder = TUTF8IniFile(firmaIni)
                         .ReadString(QString::fromLatin1(kPreferencesSection),
                                     QStringLiteral("Firmadok_kataloog"), {})
                         .trimmed();
        if (folder.isEmpty() && m_kasutaja.OMA_TOOTAJA) {
            const QString root = TUTF8IniFile(GetIniFileName())
                                     .ReadString(QString::fromLatin1(kPreferencesSection),
                                                 QStringLiteral("Firmadok_juurkataloog"), {})
                                     .trimmed();
            if (!root.isEmpty())
                folder = joinDbPath(root, m_firma.FIR_KOOD.trimmed());
        }
    }
    // With no company open the folder is empty too, so that case ends in the same error or the
    // same empty answer.
    if (folder.isEmpty() && raise)
        throw EZQError(_("Firmadokumentide kataloog määramata!"));
    return folder;
}

// False means that no folder is set or that the user answered No, and path is then empty. Cancel
// goes to abortAction, and a folder that cannot be made raises an error.
bool TdmMainData::GetFirmaDokPath(const QString& subFolder, int kind, QString& path, const QString& caption,
                                  bool ask, bool create) {
    path.clear();
    const QString root = GetFirmaDokKataloog(false);
    if (root.isEmpty())
        return false;
    const QString target = subFolder.isEmpty() ? root : joinDbPath(root, subFolder);
    // With create false the folder is not checked at all, so the path given back may not exist
    // yet.
    if (create && !QDir(target).exists()) {
        if (ask) {
            DialogQuestion question;
            // Kind 0 also offers No, which lets the caller carry on without a folder; the other
            // kinds offer only OK or Cancel.
            question.buttons = kind == 0 ? DialogButtons::YesNoCancel : DialogButtons::OkCancel;
            question.text = _("Ei leia sihtkataloogi '%s'. Kas soovite selle luua?")
                                .replace(QStringLiteral("%s"), target);
            question.caption = caption.isEmpty() ? _("Kinnita") : caption;
            const DialogAnswer answer = getUserDialogs().Ask(question);
            if (answer == DialogAnswer::Cancel)
                zq::db::abortAction();
            if (answer == DialogAnswer::No)
                return false;
        }
        if (!QDir().mkpath(target))
            throw EZQError(_("Kataloogi ei saa luua: ") + target);
    }
    // Set only once the folder has passed every step, so a caller never gets a path that was
    // declined.
    path = target;
    return true;
}

// --- web searches -----------------------------------------------------------

QString TdmMainData::searchUrl(const QString& address, const QString& text) {
    QString t = text.trimmed();
    // Decoded before the encoding, or the letters of the entity would end up in the search: "A &
    // B" has to become "A%20%26%20B" whether or not it came escaped.
    t.replace(QStringLiteral("&amp;"), QStringLiteral("&"));
    const QString encoded = QString::fromLatin1(QUrl::toPercentEncoding(t)); // "&" becomes %26
    // An address with %s gets the text at that place; otherwise the text is added at the end.
    if (address.contains(QStringLiteral("%s")))
        return QString(address).replace(QStringLiteral("%s"), encoded);
    return address + encoded;
}

namespace {

// The current row wins over the typed text, but only while the dataset is browsing; during an edit
// or without a dataset the typed text is used. A row without a registry code falls back to its
// name even when byRegNr is set.
QString searchText(zq::db::DataSet* ds, const QString& text, bool byRegNr) {
    if (!ds || ds->state() != zq::db::DataSetState::Browse)
        return text.trimmed();
    auto value = [ds](const char* name) { return zq::db::optionalText(*ds, name).trimmed(); };
    if (byRegNr && !value("REGNR").isEmpty())
        return value("REGNR");
    // The first name that is not blank is taken, so the order here is the order of preference.
    // Columns missing from the dataset are passed over like blank ones.
    for (const char* name : {"FULL_NAME", "FIR_KOGUNIMI", "NIMI"})
        if (!value(name).isEmpty())
            return value(name);
    return {};
}

} // namespace

QString TdmMainData::OpenFirmaInfoOtsing(zq::db::DataSet* ds, const QString& text, bool byRegNr) {
    const QString t = searchText(ds, text, byRegNr);
    // An empty result tells the caller that nothing was opened, for want of a search text or of a
    // configured address.
    if (t.isEmpty() || FirmaInfoOtsingUrl.isEmpty())
        return {};
    const QString url = searchUrl(FirmaInfoOtsingUrl, t);
    if (m_host)
        m_host->OpenUrl(url);
    // The address is given back even when there is no host to open it.
    return url;
}

// Takes the same steps as OpenFirmaInfoOtsing with another address, so a change to how the text is
// chosen belongs in searchText, where it reaches both.
QString TdmMainData::OpenKrediidiInfo(zq::db::DataSet* ds, const QString& text, bool byRegNr) {
    const QString t = searchText(ds, text, byRegNr);
    if (t.isEmpty() || KrediidiInfoUrl.isEmpty())
        return {};
    const QString url = searchUrl(KrediidiInfoUrl, t);
    if (m_host)
        m_host->OpenUrl(url);
    return url;
}

} // namespace zq::maindata
