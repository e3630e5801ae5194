// What differs between the programs that carry the module: what each reads
// when a company opens, the fixed-asset list's edit rules, and finding or
// creating the partner an imported row names.
#include "core/db/dataset.h"
#include "core/db/field.h"
#include "core/db/query.h"
#include "core/db/transaction.h"
#include "core/util/error.h"
#include "core/util/text_tools.h"
#include "core/util/translation.h"
#include "ledger/ladumaindata/ladumaindata.h"
#include "ledger/maindata/zqmaindata.h"
#include "ledger/partners/partnerdata.h"

namespace zq::ledger {

using zq::ledger::TZQProgram;
using zq::util::_;
using zq::util::EZQError;

// --- opening a company -----------------------------------------------------------

void TdmLaduMainData::AfterFirmaOpened() {
    switch (m_dm.Program()) {
    case TZQProgram::Warehouse:
        // The main window's full refresh reads everything (RefreshBaseData).
        return;
    case TZQProgram::Finance:
        // The reload is called outright because FindKMInfo reads the table just when
        // m_kmInfoLoaded is false; with the flag still set, rates of a company opened earlier
        // would go on being answered.
        ReloadKMInfo();
        m_partners.AfterFinanceFirmaOpened();
        return;
    case TZQProgram::Payroll:
    case TZQProgram::FixedAssets:
        // Without the company's rates in the cache a rate look-up would miss
        // and fall back to the central rates; nothing else is read here.
        ReloadKMInfo();
        return;
    }
}

// --- the fixed-asset list -----------------------------------------------------

void TdmLaduMainData::quOtsiPohiVaraModBeforeEdit(zq::db::DataSet& ds) {
    if (m_dm.Program() != TZQProgram::Warehouse)
        zq::db::abortAction();
    // A dataset without the column, or a row where it is null, may be edited; once ARVEL_ALATES
    // has a value the edit is refused with a message.
    const zq::db::Field* arvel = ds.findField(QStringLiteral("ARVEL_ALATES"));
    if (arvel && !arvel->isNull())
        throw EZQError(_("Ei saa siitkaudu muuta, kasutage põhivara moodulit"));
}

void TdmLaduMainData::quOtsiPohiVaraModBeforeInsert(zq::db::DataSet&) {
    if (m_dm.Program() != TZQProgram::Warehouse)
        zq::db::abortAction();
}

// --- partners of imported data ----------------------------------------------------

namespace {

// Keeps empty texts out of the new partner's row: they are stored as NULL.
QVariant textOrNull(const QString& text) {
    return text.isEmpty() ? QVariant() : QVariant(text);
}

// The first partner the statement finds, 0 when none.
int firstPartner(zq::db::Transaction& tr, const QString& sql, const QVariantMap& params) {
    // Which partner comes first is up to the ORDER BY of the statement given. The callers read 0
    // as "go on to the next search".
    zq::db::Query q(tr, sql);
    for (auto it = params.begin(); it != params.end(); ++it)
        q.setParam(it.key(), it.value());
    q.open();
    const int id = q.next() ? q.value(0).toInt() : 0;
    q.close();
    return id;
}

} // namespace

// Searches by external id, registry number, VAT number and name, in that order, and stops at the
// first hit; a new partner is inserted when all four fail. Nothing is committed here: the caller
// ends tr, and must roll it back when this throws.
int TdmLaduMainData::FindOrCreatePartner(const QString& nimi, const QString& regNr, bool* created,
                                         bool uniqueName, zq::db::Transaction& tr, int hankija, int klient,
                                         const QString& ePost, const QString& aadr, const QString& extPartId,
                                         const QString& kmRegNr, int isikuTyyp, const QString& riigiKood) {
    // Cleared first, so that an early return or an exception cannot leave an old true behind.
    if (created)
        *created = false;
    // Every whitespace character of the name becomes a plain blank.
    QString name = nimi;
    for (QChar& c : name)
        if (zq::util::isWhitespaceChar(c) || c.isSpace())
            c = QLatin1Char(' ');
    // A name made of blanks alone ends up empty here, which skips the name search and the insert
    // below.
    name = name.trimmed();
    const QString riik = riigiKood.trimmed();
    // An empty country is accepted; a code without a name in GetRiigiNimi stops the import before
    // a partner is searched or written.
    if (!riik.isEmpty() && m_dm.GetRiigiNimi(riik, 0).isEmpty())
        throw EZQError(_("Tundmatu riigikood ") + u'\'' + riik + u'\'');
    tr.ensureStarted();

    int partId = 0;
    bool byExtId = false;
    // The external id is matched without regard to country or TYYP_KOOD, unlike the searches that
    // follow.
    if (!extPartId.isEmpty()) {
        partId = firstPartner(tr, QStringLiteral("SELECT PART_ID FROM PARTNER WHERE EXT_PART_ID = :EXT"),
                              {{QStringLiteral("EXT"), extPartId}});
        byExtId = partId > 0;
    }
    // A partner without a country matches as well. For "EE", partner 7 with no country and partner
    // 9 in "EE" both qualify and 7 is taken; for an empty country 9 does not qualify. The text
    // ends in ORDER BY, so nothing can be added after it.
    const QString sameCountry =
        QStringLiteral(" AND (RIIGI_KOOD = :RIIK OR COALESCE(RIIGI_KOOD, '') = '') ORDER BY PART_ID");
    if (!partId && !regNr.isEmpty())
        partId = firstPartner(
            tr,
            QStringLiteral("SELECT PART_ID FROM PARTNER WHERE TYYP_KOOD = 1 AND REGNR = :NR") + sameCountry,
            {{QStringLiteral("NR"), regNr}, {QStringLiteral("RIIK"), riik}});
    if (!partId && !kmRegNr.isEmpty())
        partId = firstPartner(
            tr,
            QStringLiteral("SELECT PART_ID FROM PARTNER WHERE TYYP_KOOD = 1 AND KMREGNR = :NR") + sameCountry,
            {{QStringLiteral("NR"), kmRegNr}, {QStringLiteral("RIIK"), riik}});
    if (!partId && !name.isEmpty()) {
        zq::db::Query q(tr, QStringLiteral("SELECT PART_ID FROM PARTNER WHERE TYYP_KOOD = 1 AND "
                                           "FIRNIMICOMPARE(FULL_NAME, :NIMI) = 1 ORDER BY PART_ID"));
        q.setParam(QStringLiteral("NIMI"), name);
        q.open();
        // If partners 4 and 9 bear the name, the answer is 4; with uniqueName set, partId goes
        // back to 0 and a new partner is made below.
        if (q.next()) {
            partId = q.value(0).toInt();
            // With a unique name asked for, two partners of that name are no
            // match at all.
            if (uniqueName && q.next() && q.value(0).toInt() != partId)
                partId = 0;
        }
        q.close();
    }
    if (partId > 0) {
        // A partner found by number or name is given the external id, so the next import that
        // carries it hits the first search.
        if (!byExtId && !extPartId.isEmpty()) {
            zq::db::Query u(tr, QStringLiteral("UPDATE PARTNER SET EXT_PART_ID = :EXT WHERE PART_ID = :ID"));
            u.setParam(QStringLiteral("EXT"), extPartId);
            u.setParam(QStringLiteral("ID"), partId);
            u.execute();
        }
        return partId;
    }
    if (name.isEmpty())
        return 0;

    QString eesnimi, perenimi;
    if (isikuTyyp == 1)
        zq::util::SplitNameAtLastSpace(name, eesnimi, perenimi);
    // Both parts must be there, or EESNIMI and PERENIMI both stay NULL; NIMI holds the whole name
    // either way.
    const bool splitName = isikuTyyp == 1 && !eesnimi.isEmpty() && !perenimi.isEmpty();
    zq::db::Query ins(
        tr, QStringLiteral(
                "INSERT INTO PARTNER (PART_ID, NIMI, TYYP_KOOD, ISIKU_TYYP, REGNR, ISIKUKOOD, RIIGI_KOOD, "
                "KMREGNR, EXT_PART_ID, AADR, E_POST, KLIENT, HANKIJA, EESNIMI, PERENIMI) VALUES "
                "(GEN_ID(PART_ID_GEN, 1), :NIMI, 1, :ISIKU_TYYP, :REGNR, :ISIKUKOOD, :RIIGI_KOOD, "
                ":KMREGNR, :EXT_PART_ID, :AADR, :E_POST, :KLIENT, :HANKIJA, :EESNIMI, :PERENIMI) "
                "RETURNING PART_ID"));
    ins.setParam(QStringLiteral("NIMI"), name);
    ins.setParam(QStringLiteral("ISIKU_TYYP"), isikuTyyp);
    ins.setParam(QStringLiteral("REGNR"), textOrNull(regNr));
    // For a person (isikuTyyp 1) the same number is stored both as REGNR and as ISIKUKOOD.
    ins.setParam(QStringLiteral("ISIKUKOOD"), isikuTyyp == 1 ? textOrNull(regNr) : QVariant());
    ins.setParam(QStringLiteral("RIIGI_KOOD"), textOrNull(riik));
    ins.setParam(QStringLiteral("KMREGNR"), textOrNull(kmRegNr));
    ins.setParam(QStringLiteral("EXT_PART_ID"), textOrNull(extPartId));
    ins.setParam(QStringLiteral("AADR"), textOrNull(aadr));
    ins.setParam(QStringLiteral("E_POST"), textOrNull(ePost));
    // A flag of -1 leaves the column at its default.
    ins.setParam(QStringLiteral("KLIENT"), klient > 0 ? 1 : 0);
    ins.setParam(QStringLiteral("HANKIJA"), hankija > 0 ? 1 : 0);
    ins.setParam(QStringLiteral("EESNIMI"), splitName ? QVariant(eesnimi) : QVariant());
    ins.setParam(QStringLiteral("PERENIMI"), splitName ? QVariant(perenimi) : QVariant());
    ins.execute();
    // RETURNING hands back the key GEN_ID made inside the INSERT; the sub-account link below needs
    // it.
    partId = ins.value(0).toInt();

    // The partner's own sub-account under the account of partner
    // sub-accounts, in the same transaction: a failed import leaves none.
    QString konto;
    m_dm.GetKontoAllkontoGrupiJargi(1, tr, konto);
    // An empty account means the company has none set for this group, and the partner is left
    // without a sub-account.
    if (!konto.isEmpty()) {
        int allkontoNr = -1;
        const int tulemus = m_dm.LisaAllkonto(allkontoNr, konto, tr, name.left(100));
        // The partner row is already written in tr when one of these errors is thrown, so it goes
        // away just when the caller rolls back.
        if (tulemus == -1)
            throw EZQError(_("Tundmatu konto"));
        if (tulemus == 2)
            throw EZQError(_("Korduv allkonto väärtus"));
        if (tulemus != 0)
            throw EZQError(_("Tundmatu viga allkonto lisamisel"));
        zq::db::Query link(
            tr, QStringLiteral("EXECUTE PROCEDURE LISA_PARANDA_PART_AK_SEOS(:PART_ID, 1, :ALLKONTO_NR)"));
        link.setParam(QStringLiteral("PART_ID"), partId);
        link.setParam(QStringLiteral("ALLKONTO_NR"), allkontoNr);
        link.execute();
    }
    if (created)
        *created = true;
    return partId;
}

// Made on the first call for the company database open at that time and then reused; the object
// stays the owner of what the reference points to.
zq::db::Transaction& TdmLaduMainData::trPartImport() {
    if (!m_trPartImport)
        m_trPartImport = std::make_unique<zq::db::Transaction>(m_dm.GetFirmaBaas());
    return *m_trPartImport;
}

} // namespace zq::ledger
