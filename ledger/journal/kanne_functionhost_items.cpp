// The posting-language functions' questions about items, price lists,
// terms and the workstation's defaults, answered by the journal-entry
// module from its record caches and the company database (every value a
// bound parameter, in the module's transaction).

#include "core/db/decimal.h"
#include "core/db/query.h"
#include "core/db/transaction.h"
#include "core/maindata/maindata_ini.h"
#include "core/util/inifile.h"
#include "ledger/journal/kanne.h"
#include "ledger/journal/kanne_caches.h"
#include "ledger/journal/kanne_konteeri.h"
#include "ledger/journal/kanne_lookups.h"
#include "ledger/ladumaindata/ladumaindata.h"
#include "ledger/maindata/zqmaindata.h"

using zq::db::Query;
using zq::db::TransactionScope;

namespace zq::journal {

namespace {

// Answers come by three routes: plain forwards to the look-ups object, reads of cached records,
// and direct SQL. The SQL methods share one order: open a TransactionScope on the module's
// transaction, bind and read, close any query they opened, then commit the scope before returning.
// Methods returning an optional leave it empty when the record is not found, while the others fall
// back to 0 or an empty string. GetArtAttributes mixes the first two routes, and
// GetArtKontKlassKonto goes on from the look-ups to the warehouse main data.
QDate dateValue(const QVariant& v) {
    return v.isNull() ? QDate() : v.toDate();
}

} // namespace

QString TKanneFunctionHost::GetArtNimiPartnerile(const QString& artId, int partId) {
    return m_kanne.Lookups().GetArtNimiPartnerile(artId, partId);
}

std::optional<int> TKanneFunctionHost::GetArtLisakuluOpt(const QString& artId) {
    // The cache gives a null pointer for an item it cannot find. The empty optional keeps that
    // case apart from a known item whose stored value is 0.
    if (const ArtData* art = m_kanne.Caches().GetArtData(artId))
        return art->LISAKULU_OPT;
    return std::nullopt;
}

std::optional<int> TKanneFunctionHost::GetArtLisakuluPool(const QString& artId) {
    if (const ArtData* art = m_kanne.Caches().GetArtData(artId))
        return art->LISAKULU_POOL;
    return std::nullopt;
}

// The item's rate from its dated VAT rows (the engine's look-ups keep what
// they found on the item's record).
int TKanneFunctionHost::GetArtKMId(const QString& artId, const QString& riik, const QDate& date) {
    return m_kanne.Lookups().GetArtKMId(artId, riik, 0, 0, date);
}

QString TKanneFunctionHost::GetOmaRiigiKood(int omaLaduId) {
    return m_kanne.Lookups().GetOmaRiigiKood(omaLaduId);
}

std::optional<double> TKanneFunctionHost::ArtMyygiHind(const MyygiHindArgs& a) {
    TransactionScope scope(m_kanne.trKanne());
    // The price comes from a selectable database procedure, so no price rule is applied here. The
    // placeholders must stand in the order of the procedure's own inputs, whereas the setParam
    // calls below go by name and may stand in any order.
    Query q(m_kanne.trKanne(),
            QStringLiteral("SELECT HIND FROM ART_MYYGI_HIND(:ART_ID, :PART_ID, :VAL_KOOD, :KUUP, :KOGUS, "
                           ":MAKSE_T_ID, :TARNE_T_ID, :LEPING_ID, :HK_ID)"));
    q.setParam(QStringLiteral("ART_ID"), a.artId);
    q.setParam(QStringLiteral("PART_ID"), a.partId);
    q.setParam(QStringLiteral("VAL_KOOD"), a.valKood);
    q.setParam(QStringLiteral("KUUP"), a.date);
    q.setParam(QStringLiteral("KOGUS"), a.kogus);
    q.setParam(QStringLiteral("MAKSE_T_ID"), a.makseTId);
    q.setParam(QStringLiteral("TARNE_T_ID"), a.tarneTId);
    q.setParam(QStringLiteral("LEPING_ID"), a.lepingId);
    q.setParam(QStringLiteral("HK_ID"), a.hkId);
    q.open();
    // Stays empty when the procedure returns no row. A row whose price cannot be read as a decimal
    // still gives a value, that of a default Decimal.
    std::optional<double> hind;
    if (q.next())
        hind = zq::Decimal::fromVariant(q.value(0)).value_or(zq::Decimal()).toDouble();
    q.close();
    scope.commit();
    return hind;
}

int TKanneFunctionHost::GetDefHkId(int partId, int lepingId, const QDate& date) {
    return m_kanne.Lookups().GetDefHkId(partId, lepingId, date);
}

std::optional<zq::autopost::PostingFunctionHost::DefaultPriceList>
TKanneFunctionHost::FirstDefaultPriceList(const QDate& date) {
    TransactionScope scope(m_kanne.trKanne());
    // The IIF only sorts and does not filter: a default list in force on the date gets 0, one that
    // has ended or not yet begun gets 1, so an out-of-force list is still returned when nothing
    // better exists. Within each group the latest end date wins, and a list without an end counts
    // as ending today. The LEFT JOIN finds the list that names this one as its replacement and
    // keeps lists that have no such predecessor.
    Query q(
        m_kanne.trKanne(),
        QStringLiteral(
            "SELECT FIRST 1 HK1.HK_ID, HK1.ASENDUS_HK_ID, HK1.ASENDUS_HK_ALATES, HK2.HK_ID AS EELM_HK_ID, "
            "HK2.ASENDUS_HK_ALATES AS EELM_ASENDUS_HK_ALATES FROM HK_PAIS HK1 "
            "LEFT JOIN HK_PAIS HK2 ON HK2.ASENDUS_HK_ID = HK1.HK_ID WHERE HK1.KASUTA_VAIKIMISI = 1 "
            "ORDER BY IIF((HK1.HK_KASUTUSEL_ALATES IS NULL OR HK1.HK_KASUTUSEL_ALATES <= :KUUP) AND "
            "(HK1.HK_KASUTUSEL_KUNI IS NULL OR HK1.HK_KASUTUSEL_KUNI >= :KUUP), 0, 1), "
            "COALESCE(HK1.HK_KASUTUSEL_KUNI, CURRENT_DATE) DESC"));
    q.setParam(QStringLiteral("KUUP"), date);
    q.open();
    // Empty only when no price list at all is marked as default; a list outside its period still
    // fills it.
    std::optional<DefaultPriceList> list;
    if (q.next()) {
        DefaultPriceList row;
        row.hkId = q.value(0).toInt();
        // Null columns turn into 0 for ids and a null QDate for dates. A list with neither a
        // replacement nor a predecessor therefore has 0 in asendusHkId and eelmHkId, and callers
        // must test for that before using the dates.
        row.asendusHkId = q.value(1).toInt();
        row.asendusAlates = dateValue(q.value(2));
        row.eelmHkId = q.value(3).toInt();
        row.eelmAsendusAlates = dateValue(q.value(4));
        list = row;
    }
    q.close();
    scope.commit();
    return list;
}

std::optional<QString> TKanneFunctionHost::GetHkValKood(qint64 hkId) {
    TransactionScope scope(m_kanne.trKanne());
    Query q(m_kanne.trKanne(), QStringLiteral("SELECT VAL_KOOD FROM HK_PAIS WHERE HK_ID = :HK_ID"));
    q.setParam(QStringLiteral("HK_ID"), hkId);
    q.open();
    // An unknown price list leaves this empty, while a list stored without a currency gives an
    // empty string.
    std::optional<QString> valKood;
    if (q.next())
        valKood = q.value(0).toString();
    q.close();
    scope.commit();
    return valKood;
}

QString TKanneFunctionHost::WorkstationPreference(const QString& key) {
    // The file name is asked for, and a reader built, on each call; nothing is kept here between
    // calls. An empty result can mean no file name, no such key or an empty value, and the caller
    // cannot tell these apart.
    const QString file = m_kanne.dmZQMainData().GetFirmaIniFileName();
    if (file.isEmpty())
        return QString();
    return zq::util::TUTF8IniFile(file).ReadString(QStringLiteral("PREFERENCES"), key, QString());
}

std::optional<zq::autopost::PostingFunctionHost::TermIds> TKanneFunctionHost::GetLepingTerms(int lepingId) {
    // Zero and negative ids mean no contract here and never reach the cache.
    if (lepingId <= 0)
        return std::nullopt;
    const LepingData* leping = m_kanne.Caches().GetLepingData(lepingId);
    if (!leping)
        return std::nullopt;
    // Filled by position, TARNE_T_ID before MAKSE_T_ID. Both are ids, so swapping them could
    // compile without complaint and give wrong terms.
    return TermIds{leping->TARNE_T_ID, leping->MAKSE_T_ID};
}

std::optional<zq::autopost::PostingFunctionHost::PartnerTerms>
TKanneFunctionHost::GetPartnerTerms(int partId) {
    const PartnerData* p = m_kanne.Caches().GetPartnerData(partId);
    if (!p)
        return std::nullopt;
    // Two pairs and a payer, again by position: first the DEF_ terms, then the DEF_O_ terms, each
    // with TARNE_T_ID before MAKSE_T_ID. MAKSJA_PART_ID is handed over as stored, without putting
    // the partner itself in its place.
    return PartnerTerms{{p->DEF_TARNE_T_ID, p->DEF_MAKSE_T_ID},
                        {p->DEF_O_TARNE_T_ID, p->DEF_O_MAKSE_T_ID},
                        p->MAKSJA_PART_ID};
}

int TKanneFunctionHost::GetDefaultTarneTId() {
    TransactionScope scope(m_kanne.trKanne());
    const QVariant id = zq::db::selectValue(
        m_kanne.trKanne(),
        QStringLiteral("SELECT TARNE_T_ID AS TULEMUS FROM TARNE_T WHERE KASUTA_VAIKIMISI = 1"));
    scope.commit();
    // A null variant converts to 0, so 0 is the answer for no default.
    return id.toInt();
}

// The first payment term marked as the company's default.
int TKanneFunctionHost::GetDefaultMakseTId() {
    TransactionScope scope(m_kanne.trKanne());
    // The ordering makes the choice repeatable when several terms carry the mark: of ids 4 and 7,
    // 4 is returned each time.
    const QVariant id = zq::db::selectValue(
        m_kanne.trKanne(),
        QStringLiteral(
            "SELECT FIRST 1 MAKSE_T_ID FROM MAKSE_T WHERE KASUTA_VAIKIMISI = 1 ORDER BY MAKSE_T_ID"));
    scope.commit();
    return id.toInt();
}

// --- item attributes ---------------------------------------------------------

std::optional<zq::autopost::PostingFunctionHost::ArtAttributes>
TKanneFunctionHost::GetArtAttributes(const QString& artId) {
    // Checked before the look-ups below, so an unknown item gives an empty optional and not a set
    // of default attributes.
    const ArtData* art = m_kanne.Caches().GetArtData(artId);
    if (!art)
        return std::nullopt;
    TKanneLookups& l = m_kanne.Lookups();
    ArtAttributes a;
    // These five values are asked from the look-ups, not copied from the record, so they match
    // what the look-ups answer elsewhere for the same item.
    a.netoKaal = l.GetArtNetoKaal(artId);
    a.bruttoKaal = l.GetArtBrutoKaal(artId);
    a.ladustatud = l.IsArtLadustatud(artId);
    a.arvestusMeetod = l.GetArtArvestusMeetod(artId);
    a.onAktsiisikaup = l.IsArtAktsiisikaup(artId);
    // From here on the fields are copied straight from the cached record. The pointer was taken
    // before the look-up calls, so those calls must leave the record in place.
    a.partiiKohustuslik = art->PARTII_KOHUSTUSLIK;
    a.sailivusaeg = art->ART_SAILIVUSAEG;
    a.projektId = art->PROJEKT_ID;
    a.lepingId = art->LEPING_ID;
    a.partId = art->PART_ID;
    a.paritoluRiik = art->RIIGI_KOOD_P;
    a.paritoluPiirkond = art->PARITOLU_PIIRKOND;
    a.objKl = art->OBJKL_KOOD;
    a.objKl2 = art->OBJKL_KOOD_2;
    a.objKl3 = art->OBJKL_KOOD_3;
    a.tegevusala = art->TEGEVUSALA_KOOD;
    a.emtak = art->EMTAK_KOOD;
    return a;
}

int TKanneFunctionHost::GetArtKontKlass(const QString& artId) {
    return m_kanne.Lookups().GetArtKontKlass(artId);
}

int TKanneFunctionHost::GetArtKmsEriOnDate(const QString& artId, const QDate& date) {
    return m_kanne.Lookups().GetArtKmsEri(artId, date);
}

// The accounts of the item's class come from the warehouse main data, which
// keeps the classes of the company's chart; an engine without it knows none.
QString TKanneFunctionHost::GetArtKontKlassKonto(const QString& artId, const QString& column) {
    zq::ledger::TdmLaduMainData* ladu = m_kanne.Lookups().LaduMainData();
    if (!ladu)
        return QString();
    const int klass = m_kanne.Lookups().GetArtKontKlass(artId);
    // An item without an account class has no class accounts, so the getters are never called with
    // 0 or a negative class.
    if (klass <= 0)
        return QString();
    using Getter = QString (zq::ledger::TdmLaduMainData::*)(int);
    // Maps a column name to the member function that reads it, and is built once, on the first
    // call. Names must match exactly, including case. A new account column needs an entry here,
    // since an unlisted one is answered with an empty string.
    static const QHash<QString, Getter> getters = {
        {QStringLiteral("KULU_KONTO"), &zq::ledger::TdmLaduMainData::GetArtKuluKonto},
        {QStringLiteral("LAO_KONTO"), &zq::ledger::TdmLaduMainData::GetArtLaoKonto},
        {QStringLiteral("TULU_KONTO"), &zq::ledger::TdmLaduMainData::GetArtTuluKonto},
        {QStringLiteral("TULU_KONTO_EKSP"), &zq::ledger::TdmLaduMainData::GetArtTuluKontoEksp},
        {QStringLiteral("TULU_KONTO_EL"), &zq::ledger::TdmLaduMainData::GetArtTuluKontoEL},
        {QStringLiteral("TULU_KONTO_EIKMKR"), &zq::ledger::TdmLaduMainData::GetArtTuluKontoEiKmkr},
    };
    // QHash gives a null member pointer for an unlisted name, hence the test before the call. For
    // example, LAO_KONTO with class 5 ends in GetArtLaoKonto(5).
    const Getter getter = getters.value(column);
    return getter ? (ladu->*getter)(klass) : QString();
}

} // namespace zq::journal
