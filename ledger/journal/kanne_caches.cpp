/*
 * Turns the current row of a query into the records the journal keeps in its caches. TRecordRow
 * does the reading: it finds a column by name and converts it, giving an empty, zero or invalid
 * value when the column is missing or null. Each record's Load copies its columns through those
 * readers, so the row must be in place before Load is called. Two small records, THinnakiri and
 * TKmRegistreering, then answer from the loaded dates which price list or registration number
 * holds on a given day, without going back to the database.
 */
#include "ledger/journal/kanne_caches.h"

#include "core/db/query.h"
#include "core/db/transaction.h"
#include "core/db/transaction_scope.h"

namespace zq::journal {

namespace {

// The one limit goes into both numeric arguments of the cache, so a call without arguments passes
// 100 and 100.
template <typename R, typename K> std::unique_ptr<TKanneCache<R, K>> newCache(int limit = 100) {
    return std::make_unique<TKanneCache<R, K>>(limit, limit, true);
}

// Drops the plain space character only, inside the text as well as at its ends: "10, 20 ,30"
// becomes "10,20,30". Tabs and other white space stay.
QString withoutBlanks(const QString& text) {
    QString out;
    out.reserve(text.size());
    for (QChar c : text)
        if (c != QLatin1Char(' '))
            out += c;
    return out;
}

} // namespace

// --- TRecordRow --------------------------------------------------------------

QVariant TRecordRow::value(const QString& column) const {
    // A negative index means the query has no such column. That gives a null value instead of an
    // error, so one Load can serve queries with different column sets, but a misspelt name also
    // passes silently as empty or 0.
    const int i = m_q.fieldIndex(column);
    return i < 0 ? QVariant() : m_q.value(i);
}
// Tells a column the query lacks from one that is present but null; the value readers treat both
// alike.
bool TRecordRow::has(const QString& column) const {
    return m_q.fieldIndex(column) >= 0;
}
// Also true for a column that is not in the query.
bool TRecordRow::isNull(const QString& column) const {
    return value(column).isNull();
}
// Outer white space is trimmed, so padded codes compare equal to unpadded ones; null gives an
// empty string.
QString TRecordRow::text(const QString& column) const {
    return value(column).toString().trimmed();
}
// Null and missing both become 0, so a caller that must tell them from a stored 0 has to use
// isNull.
int TRecordRow::integer(const QString& column) const {
    const QVariant v = value(column);
    if (v.isNull())
        return 0;
    // Numeric columns may arrive as decimals, so that reading is tried first. The cast cuts toward
    // zero: 2.9 gives 2 and -2.9 gives -2. Only values that are no decimal fall through to toInt,
    // which gives 0 for unreadable text.
    if (auto d = zq::Decimal::fromVariant(v))
        return int(d->toDouble());
    return v.toInt();
}
// A timestamp loses its time of day. Null gives an invalid QDate, which validAt reads as an open
// bound and kehtivAt as a switch that never happens.
QDate TRecordRow::date(const QString& column) const {
    const QVariant v = value(column);
    if (v.typeId() == QMetaType::QDateTime)
        return v.toDateTime().date();
    return v.toDate();
}
// Null or unreadable input gives a default Decimal, so the difference between empty and a stored
// value is lost here.
zq::Decimal TRecordRow::decimal(const QString& column) const {
    return zq::Decimal::fromVariant(value(column)).value_or(zq::Decimal());
}

// --- records -----------------------------------------------------------------

int THinnakiri::kehtivAt(const QDate& date) const {
    // Without a price list of its own the record answers 0, even if a successor or predecessor is
    // filled in.
    if (HK_ID <= 0)
        return 0;
    // The successor holds from its start day inclusive and is tested before the predecessor. With
    // list 5, successor 8 from 1 July and predecessor 3 replaced on 1 January, 30 June gives 5, 1
    // July gives 8 and the 31 December before gives 3. It looks one step each way and follows no
    // longer chain.
    if (ASENDUS_HK_ID > 0 && ASENDUS_HK_ALATES.isValid() && date >= ASENDUS_HK_ALATES)
        return ASENDUS_HK_ID;
    // The switch day itself already belongs to this list, hence the strict comparison. Qt orders
    // an invalid date before valid ones, so asking with one gives the predecessor when there is
    // one.
    if (EELM_HK_ID > 0 && EELM_ASENDUS_HK_ALATES.isValid() && date < EELM_ASENDUS_HK_ALATES)
        return EELM_HK_ID;
    return HK_ID;
}

// The number holds from the registration day inclusive to the deletion day exclusive: registered 1
// March and deleted 1 September, it is returned from 1 March to 31 August. A missing date leaves
// that side open, and an empty result means no valid number on that day.
QString TKmRegistreering::validAt(const QDate& date) const {
    if (KMREGNR.isEmpty())
        return {};
    if (KMREG_KUUP.isValid() && date < KMREG_KUUP)
        return {};
    if (KMREG_KUSTUT_KUUP.isValid() && date >= KMREG_KUSTUT_KUUP)
        return {};
    return KMREGNR;
}

// Overwrites every field it handles, so a record can be loaded again without keeping values of the
// earlier account.
void KontoAndmedBuff::Load(const TRecordRow& r, bool stateAccounting) {
    KONTO_NR = r.text(QStringLiteral("KONTO_NR"));
    KONTO_NIMI = r.text(QStringLiteral("KONTO_NIMI"));
    AKG_ID = r.integer(QStringLiteral("AKG_ID"));
    ON_RAHA_KONTO = r.integer(QStringLiteral("ON_RAHA_KONTO")) != 0;
    ON_CN8_KONTO = r.integer(QStringLiteral("ON_CN8_KONTO")) != 0;
    DEF_RVK_ID_D = r.text(QStringLiteral("DEF_RVK_ID_D"));
    DEF_RVK_ID_K = r.text(QStringLiteral("DEF_RVK_ID_K"));
    // text() trims only the ends; the blanks around the separators inside the list have to go too.
    LUBATUD_RVK_D_LIST = withoutBlanks(r.text(QStringLiteral("LUBATUD_RVK_D_LIST")));
    LUBATUD_RVK_K_LIST = withoutBlanks(r.text(QStringLiteral("LUBATUD_RVK_K_LIST")));
    KASUTUSEL_ALATES = r.date(QStringLiteral("KASUTUSEL_ALATES"));
    KASUTUSEL_KUNI = r.date(QStringLiteral("KASUTUSEL_KUNI"));
    ISIK_K = r.integer(QStringLiteral("ISIK_K"));
    LEPING_K = r.integer(QStringLiteral("LEPING_K"));
    ARVE_K = r.integer(QStringLiteral("ARVE_K"));
    PROJEKT_K = r.integer(QStringLiteral("PROJEKT_K"));
    AK_K = r.integer(QStringLiteral("AK_K"));
    KM_KOOD_K = r.integer(QStringLiteral("KM_KOOD_K"));
    RIIGI_KOOD_K = r.integer(QStringLiteral("RIIGI_KOOD_K"));
    PVK_KOOD_K = r.integer(QStringLiteral("PVK_KOOD_K"));
    OMAKAPIT_K = r.integer(QStringLiteral("OMAKAPIT_K"));
    OBJKL_K = r.integer(QStringLiteral("OBJKL_K"));
    TEGEVUSALA_K = r.integer(QStringLiteral("TEGEVUSALA_K"));
    EMTAK_K = r.integer(QStringLiteral("EMTAK_K"));
    // These four columns are read only under state accounting. Otherwise they are set to 0
    // explicitly, so a reused record carries nothing over from an earlier load.
    if (stateAccounting) {
        R_TEH_PART_K = r.integer(QStringLiteral("R_TEH_PART_K"));
        R_ALLIKAS_K = r.integer(QStringLiteral("R_ALLIKAS_K"));
        R_TEGEVUSALA_K = r.integer(QStringLiteral("R_TEGEVUSALA_K"));
        R_RAHAVOOG_K = r.integer(QStringLiteral("R_RAHAVOOG_K"));
    } else {
        R_TEH_PART_K = R_ALLIKAS_K = R_TEGEVUSALA_K = R_RAHAVOOG_K = 0;
    }
}

// The account number and sub-account number together fill the key; the rest describes that pair.
void AllkontoInfoBuff::Load(const TRecordRow& r) {
    Key.KONTO_NR = r.text(QStringLiteral("KONTO_NR"));
    Key.ALLKONTO_NR = r.integer(QStringLiteral("ALLKONTO_NR"));
    ALLKONTO_NIMI = r.text(QStringLiteral("ALLKONTO_NIMI"));
    // Not each query selects the country and partner. When a column is absent the field keeps its
    // present value, where a plain read would reset it to empty or 0; a column that is present but
    // null does reset it.
    if (r.has(QStringLiteral("RIIGI_KOOD")))
        RIIGI_KOOD = r.text(QStringLiteral("RIIGI_KOOD"));
    if (r.has(QStringLiteral("PART_ID")))
        PART_ID = r.integer(QStringLiteral("PART_ID"));
}

void LepingData::Load(const TRecordRow& r) {
    Id = r.integer(QStringLiteral("LEPING_ID"));
    Nimi = r.text(QStringLiteral("NIMI"));
    VIITE_NR = r.text(QStringLiteral("VIITE_NR"));
    TARNE_T_ID = r.integer(QStringLiteral("TARNE_T_ID"));
    MAKSE_T_ID = r.integer(QStringLiteral("MAKSE_T_ID"));
    ARVE_YLEMPIIR = r.decimal(QStringLiteral("ARVE_YLEMPIIR"));
    // The five fields work together in kehtivAt, so they must come from the same row. Null switch
    // dates load as invalid and leave HK_ID in force.
    HK.HK_ID = r.integer(QStringLiteral("HK_ID"));
    HK.ASENDUS_HK_ID = r.integer(QStringLiteral("ASENDUS_HK_ID"));
    HK.ASENDUS_HK_ALATES = r.date(QStringLiteral("ASENDUS_HK_ALATES"));
    HK.EELM_HK_ID = r.integer(QStringLiteral("EELM_HK_ID"));
    HK.EELM_ASENDUS_HK_ALATES = r.date(QStringLiteral("EELM_ASENDUS_HK_ALATES"));
    PART_ID = r.integer(QStringLiteral("PART_ID"));
}

void ProjektData::Load(const TRecordRow& r) {
    Id = r.integer(QStringLiteral("PROJEKT_ID"));
    Nimi = r.text(QStringLiteral("NIMI"));
}

void ArveData::Load(const TRecordRow& r) {
    Id = r.integer(QStringLiteral("ARVE_ID"));
    Nimi = r.text(QStringLiteral("NIMI"));
    KLIENDI_VIIDE = r.text(QStringLiteral("KLIENDI_VIIDE"));
    OSTU_VIIDE = r.text(QStringLiteral("OSTU_VIIDE"));
}

namespace {
// Shared by the records made of just a code and a name; only the column names differ. They are
// read as Latin-1, so plain ASCII literals are expected.
void loadCodeName(StrStrData& rec, const TRecordRow& r, const char* code, const char* name) {
    rec.Kood = r.text(QLatin1String(code));
    rec.Nimi = r.text(QLatin1String(name));
}
} // namespace

void RVKalssData::Load(const TRecordRow& r) {
    loadCodeName(*this, r, "RVK_ID", "NIMI");
}
void PVKlassData::Load(const TRecordRow& r) {
    loadCodeName(*this, r, "PVK_KOOD", "PVK_NIMI");
}
void OmaKapitaliKlassData::Load(const TRecordRow& r) {
    loadCodeName(*this, r, "OMAKAPIT_KOOD", "OMAKAPIT_NIMI");
}
void ObjKlassData::Load(const TRecordRow& r) {
    loadCodeName(*this, r, "OBJKL_KOOD", "OBJKL_NIMI");
}
void FirTegevusAlaData::Load(const TRecordRow& r) {
    loadCodeName(*this, r, "TEGEVUSALA_KOOD", "TEGEVUSALA_NIMI");
}
void FirEMTAKData::Load(const TRecordRow& r) {
    loadCodeName(*this, r, "EMTAK_KOOD", "EMTAK_NIMI");
}
void MyygiMaksuData::Load(const TRecordRow& r) {
    loadCodeName(*this, r, "MM_KOOD", "MM_NIMI");
}
void RRmtpAllikaData::Load(const TRecordRow& r) {
    loadCodeName(*this, r, "R_ALLIKAS_KOOD", "NIMI");
}
void RRmtpRvKoodData::Load(const TRecordRow& r) {
    loadCodeName(*this, r, "R_RAHAVOO_KOOD", "NIMI");
}
void RRmtpTegAlaData::Load(const TRecordRow& r) {
    loadCodeName(*this, r, "R_TEGEVUSALA_KOOD", "NIMI");
}
// Beyond code and name it takes a registration number and a validity range, whose columns are
// named differently from the fields. A null end of the range becomes an invalid date.
void RmtpTehPartData::Load(const TRecordRow& r) {
    loadCodeName(*this, r, "R_TEH_PART_KOOD", "NIMI");
    R_TEH_PART_REGNR = r.text(QStringLiteral("R_TEH_PART_REGNR"));
    R_TEH_PART_ALATES = r.date(QStringLiteral("KEHTIV_ALATES"));
    R_TEH_PART_KUNI = r.date(QStringLiteral("KEHTIV_KUNI"));
}

// Each partner gets its own cache, keyed by text, when the record is built. Load does not touch
// it, so loading the same object again leaves earlier entries in place.
PartnerData::PartnerData()
    : KontoAllkontod(newCache<PartKontoAllkData, QString>()) {}

void PartnerData::Load(const TRecordRow& r) {
    Id = r.integer(QStringLiteral("PART_ID"));
    Nimi = r.text(QStringLiteral("FULL_NAME"));
    KOOD = r.text(QStringLiteral("KOOD"));
    KASUTA_TEIST_KEELT = r.integer(QStringLiteral("KASUTA_TEIST_KEELT"));
    RIIGI_KOOD = r.text(QStringLiteral("RIIGI_KOOD"));
    // The braces fill the record by position: number, registration day, deletion day. Swapping the
    // dates would still compile but would turn the range in validAt around.
    KmReg = {r.text(QStringLiteral("KMREGNR")), r.date(QStringLiteral("KMREG_KUUP")),
             r.date(QStringLiteral("KMREG_KUSTUT_KUUP"))};
    KM_VABASTUS_TOEND = r.integer(QStringLiteral("KM_VABASTUS_TOEND"));
    PART_G_KOOD = r.text(QStringLiteral("PART_G_KOOD"));
    PART_SUB_KOOD = r.text(QStringLiteral("PART_SUB_KOOD"));
    DEF_SOODUSTUS = r.decimal(QStringLiteral("DEF_SOODUSTUS"));
    DEF_TARNE_T_ID = r.integer(QStringLiteral("DEF_TARNE_T_ID"));
    DEF_MAKSE_T_ID = r.integer(QStringLiteral("DEF_MAKSE_T_ID"));
    DEF_O_TARNE_T_ID = r.integer(QStringLiteral("DEF_O_TARNE_T_ID"));
    DEF_O_MAKSE_T_ID = r.integer(QStringLiteral("DEF_O_MAKSE_T_ID"));
    // Only the list id has the DEF_ prefix in the query; the successor and predecessor columns
    // carry the same names as for a contract.
    DefHK.HK_ID = r.integer(QStringLiteral("DEF_HK_ID"));
    DefHK.ASENDUS_HK_ID = r.integer(QStringLiteral("ASENDUS_HK_ID"));
    DefHK.ASENDUS_HK_ALATES = r.date(QStringLiteral("ASENDUS_HK_ALATES"));
    DefHK.EELM_HK_ID = r.integer(QStringLiteral("EELM_HK_ID"));
    DefHK.EELM_ASENDUS_HK_ALATES = r.date(QStringLiteral("EELM_ASENDUS_HK_ALATES"));
    AGENT_ID = r.integer(QStringLiteral("AGENT_ID"));
    // Only a positive value counts, so -1 gives false here, unlike flags that test for non-zero.
    JAEKLIENT = r.integer(QStringLiteral("JAEKLIENT")) > 0;
    GEO_PIIRKOND_KOOD = r.text(QStringLiteral("GEO_PIIRKOND_KOOD"));
    GEO_PIIRKOND_NIMI = r.text(QStringLiteral("GEO_PIIRKOND_NIMI"));
    LOG_RING_KOOD = r.text(QStringLiteral("LOG_RING_KOOD"));
    ISIKU_TYYP = r.integer(QStringLiteral("ISIKU_TYYP"));
    AADR = r.text(QStringLiteral("AADR"));
    TEL = r.text(QStringLiteral("TEL"));
    // Keeps a limit of 0 apart from no limit entered: a stored 0 sets the flag, while null or a
    // missing column clears it. KRED_LIM alone can't show this, so the flag has to be read first.
    KredLimSet = r.has(QStringLiteral("KRED_LIM")) && !r.isNull(QStringLiteral("KRED_LIM"));
    KRED_LIM = r.decimal(QStringLiteral("KRED_LIM"));
    EDI_CHANNEL = r.integer(QStringLiteral("EDI_CHANNEL"));
    EDI_TARNESKEEM = r.integer(QStringLiteral("EDI_TARNESKEEM"));
    MAKSJA_PART_ID = r.integer(QStringLiteral("MAKSJA_PART_ID"));
    AADR_VAT_SUBREGION_ID = r.integer(QStringLiteral("AADR_VAT_SUBREGION_ID"));
}

// The location carries its own country and VAT registration beside those of its partner, which
// PART_ID points to.
void PartKohtData::Load(const TRecordRow& r) {
    Id = r.integer(QStringLiteral("PART_KOHT_ID"));
    Nimi = r.text(QStringLiteral("NIMI"));
    PART_ID = r.integer(QStringLiteral("PART_ID"));
    RIIGI_KOOD = r.text(QStringLiteral("RIIGI_KOOD"));
    KmReg = {r.text(QStringLiteral("KMREGNR")), r.date(QStringLiteral("KMREG_KUUP")),
             r.date(QStringLiteral("KMREG_KUSTUT_KUUP"))};
    TOLLITSOONIS = r.integer(QStringLiteral("TOLLITSOONIS"));
    ON_AKTSIISILADU = r.integer(QStringLiteral("ON_AKTSIISILADU"));
    AGENT_ID = r.integer(QStringLiteral("AGENT_ID"));
    GEO_PIIRKOND_KOOD = r.text(QStringLiteral("GEO_PIIRKOND_KOOD"));
    GEO_PIIRKOND_NIMI = r.text(QStringLiteral("GEO_PIIRKOND_NIMI"));
    LOG_RING_KOOD = r.text(QStringLiteral("LOG_RING_KOOD"));
    AADR = r.text(QStringLiteral("AADR"));
    TEL = r.text(QStringLiteral("TEL"));
    VAT_SUBREGION_ID = r.integer(QStringLiteral("VAT_SUBREGION_ID"));
}

// Name and address come from LADU_NIMI and AADRESS, not from the NIMI and AADR columns used for a
// partner's location.
void OmaLaduData::Load(const TRecordRow& r) {
    Id = r.integer(QStringLiteral("LADU_ID"));
    Nimi = r.text(QStringLiteral("LADU_NIMI"));
    TEL = r.text(QStringLiteral("TEL"));
    AADR = r.text(QStringLiteral("AADRESS"));
    RIIGI_KOOD = r.text(QStringLiteral("RIIGI_KOOD"));
    KmReg = {r.text(QStringLiteral("KMREGNR")), r.date(QStringLiteral("KMREG_KUUP")),
             r.date(QStringLiteral("KMREG_KUSTUT_KUUP"))};
    TOLLITSOONIS = r.integer(QStringLiteral("TOLLITSOONIS"));
    ON_AKTSIISILADU = r.integer(QStringLiteral("ON_AKTSIISILADU"));
    ON_NOUDMISENI_LADU = r.integer(QStringLiteral("ON_NOUDMISENI_LADU"));
    MM_KOOD = r.text(QStringLiteral("MM_KOOD"));
    MM_ALATES_KUUP = r.date(QStringLiteral("MM_ALATES_KUUP"));
    MM_KUNI_KUUP = r.date(QStringLiteral("MM_KUNI_KUUP"));
    MM_MAAR = r.decimal(QStringLiteral("MM_MAAR"));
    // The three person-type marks become booleans by a non-zero test, so null counts as not set.
    // TOLLITSOONIS and the two fields after it keep their number instead.
    MM_ISIKUTYYP_JUR = r.integer(QStringLiteral("MM_ISIKUTYYP_JUR")) != 0;
    MM_ISIKUTYYP_FIE = r.integer(QStringLiteral("MM_ISIKUTYYP_FIE")) != 0;
    MM_ISIKUTYYP_TARBIJA = r.integer(QStringLiteral("MM_ISIKUTYYP_TARBIJA")) != 0;
}

// The agent is identified by PART_ID, while I_K_ID is the column that IsikuKaartData takes as its
// own Id. It is 0 when the row has none.
void AgentData::Load(const TRecordRow& r) {
    Id = r.integer(QStringLiteral("PART_ID"));
    Nimi = r.text(QStringLiteral("NIMI"));
    KOOD = r.text(QStringLiteral("KOOD"));
    I_K_ID = r.integer(QStringLiteral("I_K_ID"));
    OBJKL_KOOD = r.text(QStringLiteral("OBJKL_KOOD"));
    OBJKL_KOOD_2 = r.text(QStringLiteral("OBJKL_KOOD_2"));
    OBJKL_KOOD_3 = r.text(QStringLiteral("OBJKL_KOOD_3"));
    ALLKONTO_NR = r.integer(QStringLiteral("ALLKONTO_NR"));
}

void IsikuKaartData::Load(const TRecordRow& r) {
    Id = r.integer(QStringLiteral("I_K_ID"));
    Nimi = r.text(QStringLiteral("ISIK_KOGUNIMI"));
    ALLKONTO_NR = r.integer(QStringLiteral("ALLKONTO_NR"));
    OBJKL_KOOD = r.text(QStringLiteral("OBJKL_KOOD"));
    OBJKL_KOOD_2 = r.text(QStringLiteral("OBJKL_KOOD_2"));
    OBJKL_KOOD_3 = r.text(QStringLiteral("OBJKL_KOOD_3"));
}

void KontaktIsikData::Load(const TRecordRow& r) {
    Id = r.integer(QStringLiteral("ISIK_ID"));
    Nimi = r.text(QStringLiteral("NIMI"));
}

// Both containers exist, empty, as soon as the record is built, and Load fills neither of them.
// The batch cache is keyed by text, the VAT-rate array by an integer.
ArtData::ArtData()
    : Partiid(newCache<ArtPartiiData, QString>())
    , KmMaarad(std::make_unique<zq::util::TIdDyn_mas<ArtKmMaarRiikData*, int>>(true)) {}

void ArtData::Load(const TRecordRow& r) {
    // The item is identified by text, so it goes into Kood untouched by any number conversion and
    // codes such as "007" keep their zeros.
    Kood = r.text(QStringLiteral("ART_ID"));
    Nimi = r.text(QStringLiteral("NIMI"));
    NIMI_2 = r.text(QStringLiteral("NIMI_2"));
    NIMI_3 = r.text(QStringLiteral("NIMI_3"));
    YHIKU_NETOKAAL = r.decimal(QStringLiteral("YHIKU_NETOKAAL"));
    YHIKU_BRUTOKAAL = r.decimal(QStringLiteral("YHIKU_BRUTOKAAL"));
    // Exactly 1 is needed for true; 2 or -1 gives false. The four mandatory and choice flags
    // further down follow the same rule, while fields such as LISAKULU_OPT keep the raw number.
    LADUSTATUD = r.integer(QStringLiteral("LADUSTATUD")) == 1;
    LISAKULU_KONTO = r.text(QStringLiteral("LISAKULU_KONTO"));
    KULU_KONTO = r.text(QStringLiteral("KULU_KONTO"));
    LISAKULU_OPT = r.integer(QStringLiteral("LISAKULU_OPT"));
    LISAKULU_POOL = r.integer(QStringLiteral("LISAKULU_POOL"));
    ART_KONT_KLASS_ID = r.integer(QStringLiteral("ART_KONT_KLASS_ID"));
    ARVESTUS_MEETOD = r.integer(QStringLiteral("ARVESTUS_MEETOD"));
    PARTII_KOHUSTUSLIK = r.integer(QStringLiteral("PARTII_KOHUSTUSLIK")) == 1;
    VALI_ALATI_PARTII = r.integer(QStringLiteral("VALI_ALATI_PARTII")) == 1;
    SERIAL_NUMBER_MANDATORY = r.integer(QStringLiteral("SERIAL_NUMBER_MANDATORY")) == 1;
    ADDITIONAL_CODE_MANDATORY = r.integer(QStringLiteral("ADDITIONAL_CODE_MANDATORY")) == 1;
    ADDITIONAL_CODE_NAME = r.text(QStringLiteral("ADDITIONAL_CODE_NAME"));
    VIIMANE_KOLBLIK_KUNI = r.date(QStringLiteral("VIIMANE_KOLBLIK_KUNI"));
    // The base price is meant together with the currency code read next; null gives a default
    // Decimal, not a mark that the price is missing.
    BAASHIND = r.decimal(QStringLiteral("BAASHIND"));
    VAL_KOOD = r.text(QStringLiteral("VAL_KOOD"));
    RIIGI_KOOD_P = r.text(QStringLiteral("RIIGI_KOOD_P"));
    JOON_KOOD = r.text(QStringLiteral("JOON_KOOD"));
    ART_G_ID = r.integer(QStringLiteral("ART_G_ID"));
    ART_G_NIMI = r.text(QStringLiteral("ART_G_NIMI"));
    ART_SUB_ID = r.integer(QStringLiteral("ART_SUB_ID"));
    ART_SUB_NIMI = r.text(QStringLiteral("ART_SUB_NIMI"));
    ART_G_ID_2 = r.integer(QStringLiteral("ART_G_ID_2"));
    ART_G_NIMI_2 = r.text(QStringLiteral("ART_G_NIMI_2"));
    ART_G_ID_3 = r.integer(QStringLiteral("ART_G_ID_3"));
    ART_G_NIMI_3 = r.text(QStringLiteral("ART_G_NIMI_3"));
    PARITOLU_PIIRKOND = r.text(QStringLiteral("PARITOLU_PIIRKOND"));
    ART_KMS_ERI = r.integer(QStringLiteral("ART_KMS_ERI"));
    ON_AKTSIISIKAUP = r.integer(QStringLiteral("ON_AKTSIISIKAUP"));
    ART_SAILIVUSAEG = r.integer(QStringLiteral("ART_SAILIVUSAEG"));
    TEGEVUSALA_KOOD = r.text(QStringLiteral("TEGEVUSALA_KOOD"));
    EMTAK_KOOD = r.text(QStringLiteral("EMTAK_KOOD"));
    OBJKL_KOOD = r.text(QStringLiteral("OBJKL_KOOD"));
    OBJKL_KOOD_2 = r.text(QStringLiteral("OBJKL_KOOD_2"));
    OBJKL_KOOD_3 = r.text(QStringLiteral("OBJKL_KOOD_3"));
    // Partner, project and contract ids are 0 when the item has none set.
    PART_ID = r.integer(QStringLiteral("PART_ID"));
    PROJEKT_ID = r.integer(QStringLiteral("PROJEKT_ID"));
    LEPING_ID = r.integer(QStringLiteral("LEPING_ID"));
    ART_MM_VABAST_ARV = r.integer(QStringLiteral("ART_MM_VABAST_ARV"));
    VABAST1_MM_KOOD = r.text(QStringLiteral("VABAST1_MM_KOOD"));
}

} // namespace zq::journal
