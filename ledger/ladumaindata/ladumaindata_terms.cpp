// The payment terms kept in memory for the documents that ask for them row
// by row, and the refresh that reads the base data and the company
// parameters again only when the database's change counters say they
// changed.
#include "core/db/dataset.h"
#include "core/db/field.h"
#include "core/db/query.h"
#include "core/db/querydataset.h"
#include "core/db/transaction.h"
#include "core/db/transaction_scope.h"
#include "core/util/error.h"
#include "core/util/translation.h"
#include "ledger/ladumaindata/ladumaindata.h"
#include "ledger/maindata/zqmaindata.h"
#include "ledger/partners/partnerdata.h"

namespace zq::ledger {

namespace {

QString trimmedText(const QVariant& v) {
    return v.isNull() ? QString() : v.toString().trimmed();
}

// NULL and a value that cannot be converted both give zero, so sums and comparisons need no
// separate check.
zq::Decimal decimalOf(const QVariant& v) {
    return zq::Decimal::fromVariant(v).value_or(zq::Decimal());
}

} // namespace

// Builds the new list aside and swaps it in at the end, so an error while reading leaves the old
// terms usable. The swap ends all pointers FindMakTInfo gave out before.
void TdmLaduMainData::ReloadMakTInfo() {
    std::vector<TMakTInfo> list;
    zq::db::Transaction& tr = trBaasAndmed();
    zq::db::TransactionScope scope(tr);
    zq::db::Query q(tr, QStringLiteral("SELECT MAKSE_T_ID, NIMI, AEG, VIIVIS, ALE_ETTE, TRYKI_DOKUMENDIL, "
                                       "KASUTA_VAIKIMISI, ETTEMAKSU_PROTSENT, MAKSE_VIIS, PANK_ID, "
                                       "ESIMENE_TEH_LIIK FROM MAKSE_T ORDER BY AEG, MAKSE_T_ID"));
    q.open();
    while (q.next()) {
        TMakTInfo info;
        info.MAKSE_T_ID = q.value(0).toInt();
        info.NIMI = trimmedText(q.value(1));
        info.AEG = q.value(2).toInt();
        info.VIIVIS = decimalOf(q.value(3));
        info.ALE_ETTE = decimalOf(q.value(4));
        info.TRYKI_DOKUMENDIL = trimmedText(q.value(5));
        info.KASUTA_VAIKIMISI = q.value(6).toInt();
        info.ETTEMAKSU_PROTSENT = decimalOf(q.value(7));
        info.MAKSE_VIIS = q.value(8).toInt();
        info.PANK_ID = q.value(9).toInt();
        info.ESIMENE_TEH_LIIK = trimmedText(q.value(10));
        list.push_back(std::move(info));
    }
    q.close();
    scope.commit();
    m_makTInfoList = std::move(list);
}

// Never loads the list itself: before the first ReloadMakTInfo every id is unknown. The pointer
// leads into the kept list and should be used at once.
const TdmLaduMainData::TMakTInfo* TdmLaduMainData::FindMakTInfo(int makseTId) const {
    if (!m_makTInfoList)
        return nullptr;
    for (const TMakTInfo& info : *m_makTInfoList)
        if (info.MAKSE_T_ID == makseTId)
            return &info;
    return nullptr;
}

int TdmLaduMainData::GetMakseTAeg(int makseTId) const {
    const TMakTInfo* info = FindMakTInfo(makseTId);
    // 0 also stands for an unknown term, so it cannot be told from a term of 0.
    return info ? info->AEG : 0;
}

zq::Decimal TdmLaduMainData::GetMakseTEttemaksuProtsent(int makseTId) const {
    const TMakTInfo* info = FindMakTInfo(makseTId);
    return info ? info->ETTEMAKSU_PROTSENT : zq::Decimal();
}

int TdmLaduMainData::GetMakseViis(int makseTId) const {
    const TMakTInfo* info = FindMakTInfo(makseTId);
    // An unknown term gives -1 here, because 0 is what a found term with an empty MAKSE_VIIS
    // gives.
    return info ? info->MAKSE_VIIS : -1;
}

int TdmLaduMainData::GetMakseTPankId(int makseTId) const {
    const TMakTInfo* info = FindMakTInfo(makseTId);
    return info ? info->PANK_ID : 0;
}

int TdmLaduMainData::GetDefaultMakseTId() const {
    if (!m_makTInfoList)
        return 0;
    // The list is sorted by AEG, then id, so of several terms marked as default the one with the
    // smallest AEG wins.
    for (const TMakTInfo& info : *m_makTInfoList)
        if (info.KASUTA_VAIKIMISI == 1)
            return info.MAKSE_T_ID;
    return 0;
}

void TdmLaduMainData::LoadArtikkelDefaults() {
    // The last arguments, 1 and 0, are the values used when the company has not set the parameter.
    ArtLadustatudDefault = m_dm.settings().GetSetupParamInt(QStringLiteral("ARTIKKEL_LADUSTATUD_DEFAULT"), 1);
    ArtAktsiisikaupDefault =
        m_dm.settings().GetSetupParamInt(QStringLiteral("ARTIKKEL_ON_AKTSIISIKAUP_DEFAULT"), 0);
}

// Generator values are taken outside the caller's transaction: they are
// never given back, so two users never get the same code.
qint64 TdmLaduMainData::GetEANGenerator(bool advance) {
    zq::db::Database& db = m_dm.GetFirmaBaas();
    qint64 exists = 0;
    // The generator's presence is checked first, since a statement naming a missing generator
    // fails. Reading then answers 0, while drawing a number raises an error, as there is no code
    // to give.
    zq::maindata::TdmMainData::ExecSqlStatement(
        QStringLiteral("SELECT COUNT(*) FROM RDB$GENERATORS WHERE RDB$GENERATOR_NAME = 'GEN_ARTIKKEL_EAN'"),
        db, &exists);
    if (exists == 0) {
        if (advance)
            throw zq::util::EZQError(zq::util::_("Artiklite EAN-koodi generaatorit ei ole"));
        return 0;
    }
    qint64 value = 0;
    // GEN_ID with step 0 only reads, with 1 it draws the next value: at 41 the two give 41 and 42.
    zq::maindata::TdmMainData::ExecSqlStatement(QStringLiteral("SELECT GEN_ID(GEN_ARTIKKEL_EAN, ") +
                                                    (advance ? u'1' : u'0') +
                                                    QStringLiteral(") FROM RDB$DATABASE"),
                                                db, &value);
    return value;
}

// The counters are generators, read without advancing them: outside every
// transaction, so a change committed by another user shows at once.
void TdmLaduMainData::RefreshBaseData(bool full) {
    // -1 is a value that counters rising from 0 do not hold, so both comparisons below find a
    // difference and everything is read again.
    if (full) {
        BaseDataGen = -1;
        SetupParamsVer = -1;
    }
    qint64 baseData = 0;
    qint64 setupParams = 0;
    {
        // The block ends this scope before the reloads start, as they open scopes of their own on
        // the same transaction.
        zq::db::Transaction& tr = trBaasAndmed();
        zq::db::TransactionScope scope(tr);
        zq::db::Query quVerSQL(tr, QStringLiteral("SELECT GEN_ID(BASEDATA_GEN, 0) AS VAL, "
                                                  "GEN_ID(SETUP_PARAMS_CHANGE_VER, 0) AS SETUP_PARAMS_VAL "
                                                  "FROM RDB$DATABASE"));
        quVerSQL.open();
        if (quVerSQL.next()) {
            baseData = quVerSQL.value(0).toLongLong();
            setupParams = quVerSQL.value(1).toLongLong();
        }
        quVerSQL.close();
        scope.commit();
    }
    // Compared for difference only: going from 12 to 15 means one reload, not three.
    if (baseData != BaseDataGen) {
        ReloadKMInfo();
        if (m_baseDataLists)
            m_baseDataLists->ReopenBaseDataLists();
        // A failing reload leaves the counter where it was, so the next
        // refresh reads again.
        ReloadMakTInfo();
        BaseDataGen = baseData;
    }
    // Follows the same rule: the version is noted only after both loads succeeded.
    if (setupParams != SetupParamsVer) {
        LoadArtikkelDefaults();
        m_partners.LoadPartEmtakKohustuslik();
        SetupParamsVer = setupParams;
    }
    // Runs on every refresh, whatever the counters say; full is passed on.
    m_partners.LoadKasutajaAgent(full);
    if (full && m_dm.UsesWebShop())
        ItemVariantFilterShown = !m_dm.HasLepingIse();
    // The generator is asked only when the first two conditions hold. A value of 0, from a missing
    // generator or one never used, leaves the flag off.
    if (full)
        EANGeneratorInUse = m_dm.HasUniqueJoonKoodIndex() && !m_dm.HasLepingIse() && GetEANGenerator() > 0;
}

} // namespace zq::ledger
