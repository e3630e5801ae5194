/*
 * Turns the codes found in outside e-documents into the program's own records: partners, their
 * places, warehouses, items, documents, rows, operation types and VAT rates. Each search takes its
 * statement from PrepareSql, binds its values, reads the first row only and closes the cursor.
 * SetDatabase has to come first, since PrepareSql throws without a database. Statements are kept
 * between calls and moved to another transaction when the caller passes one. No match is no error:
 * the answer is 0, an empty text or false.
 */
#include "warehouse/edoc/dmedocimpotsija.h"

#include "core/db/database.h"
#include "core/db/query.h"
#include "core/db/transaction.h"
#include "core/util/error.h"

namespace zq::edoc {

using zq::db::Query;
using zq::db::Transaction;

namespace {

// The codes are alternatives, and one match is enough. OtsiPartner reads the columns by position,
// so their order here must stay in step with it.
const char* const kOtsiPartner =
    "SELECT PART_ID, EDI_TELL_HIND_EELISTA, EDI_TELL_HIND_KONTROLLI, EDI_TARNESKEEM, MAKSJA_PART_ID, "
    "EDI_TELL_ART_NIMI_EELISTA FROM PARTNER WHERE REGNR = :regnr OR PART_GLN = :gln OR EXT_PART_ID = :ext_id "
    "OR PART_ID = :OUR_ID";
// The brackets hold the alternatives together: without them a place of another partner could match
// by its own id or code.
const char* const kOtsiPartneriKoht =
    "SELECT PART_KOHT_ID FROM PARTNER_KOHT WHERE PART_ID = :part_id AND (PART_KOHT_GLN = :gln OR "
    "EXT_PART_KOHT_ID = :ext_id OR PART_KOHT_ID = :OUR_ID)";
const char* const kOtsiOmaLadu =
    "SELECT LADU_ID FROM OMA_LADU WHERE REGNR = :regnr OR OMA_LADU_GLN = :gln OR EXT_OMA_LADU_ID = :ext_id "
    "OR LADU_ID = :OUR_ID";
const char* const kOtsiArtikkel =
    "SELECT ART_ID, YHIK FROM ARTIKKEL WHERE ART_ID = :art_id OR JOON_KOOD = :joon_kood";
// The LEFT JOIN keeps a supplier's code usable when the item's own record is not found; the unit
// is NULL then.
const char* const kOtsiHankijaArt =
    "SELECT AH.ART_ID, A.YHIK FROM ART_HANKIJAD AH LEFT JOIN ARTIKKEL A ON A.ART_ID = AH.ART_ID "
    "WHERE AH.PART_ID = :PART_ID AND (AH.PART_ART_ID = :PART_ART_ID OR AH.PART_ART_EAN = :PART_ART_EAN)";
// Only documents in state 0 or 4 are candidates.
const char* const kOtsiHeadID =
    "SELECT L_DOK_HEAD_ID, TEHING_ID FROM L_DOK_HEAD WHERE TEH_LIIK_KOOD = :tehliik AND DOK_TEG_NR = :dokNr "
    "AND STATE IN (0, 4)";
// The order's row number goes before the document's own: with 3 and 7 the answer is 3, with NULL
// and 7 it is 7.
const char* const kOtsiReaNr =
    "SELECT COALESCE(TELL_REA_NUM, L_DOK_REA_NUM), KOGUS, HIND_VAL FROM L_DOK_READ "
    "WHERE ART_ID = :artID AND L_DOK_HEAD_ID = :LDokHeadID";
const char* const kOtsiTellTehLiik =
    "SELECT DOK_TYYP_KOOD, TEH_LIIK_KOOD FROM TEH_LIIK WHERE TELL_OPT = :TELL_OPT AND AKTIIVNE = 1";
// The country is fixed to EE, so an equal rate of another country is not picked.
const char* const kOtsiKmMaar =
    "SELECT KM_ID FROM KM_MAARAD WHERE KM_LIIK = :KM_LIIK AND MAAR = :MAAR AND RIIGI_KOOD = 'EE'";

// A present text as itself, an empty one as NULL.
QVariant textParam(const QString& text) {
    // In SQL a comparison with NULL is never true, so a code the document lacks matches nothing.
    // Bound as an empty string it could match records whose own code is empty.
    return text.isEmpty() ? QVariant() : QVariant(text);
}

// The own number of a record: a positive integer, else NULL.
QVariant ownIdParam(const QString& text) {
    // "42" and " 42 " give 42; "0", "-5" and "A17" give NULL and so match no record.
    bool ok = false;
    const int id = text.trimmed().toInt(&ok);
    return ok && id > 0 ? QVariant(id) : QVariant();
}

// The codes an outside document names a partner, a place or a warehouse by:
// its GLN, the sender's own id for it and, when the sender knows it, ours.
void bindPartyCodes(Query& q, const QString& gln, const QString& extId, const QString& ownId) {
    // The statement must have all three of these parameters; what else it has, such as regnr or
    // part_id, the caller binds.
    q.setParam(QStringLiteral("gln"), textParam(gln));
    q.setParam(QStringLiteral("ext_id"), textParam(extId));
    q.setParam(QStringLiteral("OUR_ID"), ownIdParam(ownId));
}

// NULL reads as 0, the same value the searches return for nothing found.
int intValue(Query& q, int index) {
    return q.isNull(index) ? 0 : q.value(index).toInt();
}

// NULL or a value that is no number reads as zero.
zq::Decimal decValue(Query& q, int index) {
    return zq::Decimal::fromVariant(q.value(index)).value_or(zq::Decimal());
}

} // namespace

TdmEDocImpOtsija::TdmEDocImpOtsija(QObject* owner)
    : QObject(owner) {
    setObjectName(QStringLiteral("dmEDocImpOtsija"));
}

// The body runs before any member is destroyed, so the own transaction is still alive here
// whatever the order of the members.
TdmEDocImpOtsija::~TdmEDocImpOtsija() {
    // Statements go before the transaction they point at.
    for (auto* q : {&m_IBSQLOtsiPartner, &m_IBSQLOtsiPartneriKoht, &m_IBSQLOtsiOmaLadu, &m_IBSQLOtsiArtikkel,
                    &m_IBSQLOtsiHankijaArt, &m_IBSQLOtsiHeadID, &m_sqlOtsiReaNr, &m_sqlOtsiTellTehLiik,
                    &m_sqlOtsiKmMaar})
        q->reset();
}

// A transaction given here stays the caller's and must outlive the searches made on it. Without
// one the object opens its own, read-only and read committed, so searches see what others commit
// meanwhile.
void TdmEDocImpOtsija::SetDatabase(zq::db::Database& db, Transaction* tr) {
    m_db = &db;
    m_tr = tr;
    if (!tr) {
        m_ownTr = std::make_unique<Transaction>(db, zq::db::TransactionOptions::readCommittedReadOnly());
        m_tr = m_ownTr.get();
    }
}

// The statement is created at its first use and reused after that. A transaction passed with the
// call goes before the one from SetDatabase, for that call only.
Query& TdmEDocImpOtsija::PrepareSql(std::unique_ptr<Query>& query, const char* sql, Transaction* tr) {
    if (!m_db)
        throw zq::util::EZQError(QStringLiteral("E-dokumendi otsingud ei ole andmebaasiga seotud"));
    Transaction& use = tr ? *tr : *m_tr;
    if (!query)
        query = std::make_unique<Query>(use, QString::fromLatin1(sql));
    else if (!query->runsOn(use))
        query->setTransaction(use);
    // Values of the previous search must not leak into this one, so each caller binds its
    // parameters anew.
    query->clearParams();
    return *query;
}

// On true the query stays open on its first row, and the caller reads it and closes it; on false
// it is closed already.
bool TdmEDocImpOtsija::firstRow(Query& query) {
    query.open();
    if (query.next())
        return true;
    query.close();
    return false;
}

// For searches that need only the id: the first column is read before the close, and 0 means no
// match.
int TdmEDocImpOtsija::firstId(Query& query) {
    if (!firstRow(query))
        return 0;
    const int id = intValue(query, 0);
    query.close();
    return id;
}

// On a miss the flags are reset to their defaults, so a caller that reuses the structure does not
// keep the previous partner's.
int TdmEDocImpOtsija::OtsiPartner(const QString& regNr, const QString& gln, const QString& extId,
                                  const QString& ownId, PartnerFlags* flags, Transaction* tr) {
    Query& q = PrepareSql(m_IBSQLOtsiPartner, kOtsiPartner, tr);
    q.setParam(QStringLiteral("regnr"), textParam(regNr));
    bindPartyCodes(q, gln, extId, ownId);
    if (!firstRow(q)) {
        if (flags)
            *flags = {};
        return 0;
    }
    const int id = intValue(q, 0);
    if (flags) {
        flags->hindEelista = intValue(q, 1);
        flags->hindKontrolli = intValue(q, 2);
        flags->tarneskeem = intValue(q, 3);
        flags->maksjaPartId = intValue(q, 4);
        flags->artNimiEelista = intValue(q, 5);
    }
    q.close();
    return id;
}

int TdmEDocImpOtsija::OtsiPartneriKoht(int partId, const QString& /*regNr*/, const QString& gln,
                                       const QString& extId, const QString& ownId, Transaction* tr) {
    Query& q = PrepareSql(m_IBSQLOtsiPartneriKoht, kOtsiPartneriKoht, tr);
    // Partner 0 is bound as NULL, which makes the whole condition fail: without a known partner no
    // place is found.
    q.setParam(QStringLiteral("part_id"), partId != 0 ? QVariant(QString::number(partId)) : QVariant());
    bindPartyCodes(q, gln, extId, ownId);
    return firstId(q);
}

// Works like OtsiPartner, but over our own warehouses and with the id as the only result.
int TdmEDocImpOtsija::OtsiOmaLadu(const QString& regNr, const QString& gln, const QString& extId,
                                  const QString& ownId, Transaction* tr) {
    Query& q = PrepareSql(m_IBSQLOtsiOmaLadu, kOtsiOmaLadu, tr);
    q.setParam(QStringLiteral("regnr"), textParam(regNr));
    bindPartyCodes(q, gln, extId, ownId);
    return firstId(q);
}

// The partner id chooses the table. With 0 the codes are ours and the item register is searched by
// artId or barcode; otherwise the partner's supplier codes are searched by partArtId or barcode.
// The yhik of the caller is left untouched when nothing is found.
QString TdmEDocImpOtsija::OtsiArtikkel(const QString& artId, const QString& partArtId, const QString& barcode,
                                       int partId, QString* yhik, Transaction* tr) {
    Query* q = nullptr;
    if (partId == 0) {
        // With neither code present there is nothing to search by, and the answer is empty without
        // a query.
        if (artId.isEmpty() && barcode.isEmpty())
            return {};
        q = &PrepareSql(m_IBSQLOtsiArtikkel, kOtsiArtikkel, tr);
        q->setParam(QStringLiteral("art_id"), textParam(artId));
        q->setParam(QStringLiteral("joon_kood"), textParam(barcode));
    } else {
        if (partArtId.isEmpty() && barcode.isEmpty())
            return {};
        q = &PrepareSql(m_IBSQLOtsiHankijaArt, kOtsiHankijaArt, tr);
        q->setParam(QStringLiteral("PART_ID"), partId);
        q->setParam(QStringLiteral("PART_ART_ID"), textParam(partArtId));
        q->setParam(QStringLiteral("PART_ART_EAN"), textParam(barcode));
    }
    if (!firstRow(*q))
        return {};
    const QString id = q->value(0).toString();
    if (yhik)
        *yhik = q->isNull(1) ? QString() : q->value(1).toString();
    q->close();
    return id;
}

// Both the operation type and the sender's document number must match. The tehingId is written
// only on a match, so the caller should look at the result first.
int TdmEDocImpOtsija::OtsiHeadID(const QString& tehLiikKood, const QString& dokTegNr, int* tehingId,
                                 Transaction* tr) {
    if (tehLiikKood.isEmpty() || dokTegNr.isEmpty())
        return 0;
    Query& q = PrepareSql(m_IBSQLOtsiHeadID, kOtsiHeadID, tr);
    q.setParam(QStringLiteral("tehliik"), tehLiikKood);
    q.setParam(QStringLiteral("dokNr"), dokTegNr);
    if (!firstRow(q))
        return 0;
    const int id = intValue(q, 0);
    if (tehingId)
        *tehingId = intValue(q, 1);
    q.close();
    return id;
}

// Finds the row of an item within one document. The quantity and price are optional and keep their
// earlier values when the answer is 0.
int TdmEDocImpOtsija::OtsiReaNr(int headId, const QString& artId, zq::Decimal* kogus, zq::Decimal* hind,
                                Transaction* tr) {
    if (headId == 0 || artId.isEmpty())
        return 0;
    Query& q = PrepareSql(m_sqlOtsiReaNr, kOtsiReaNr, tr);
    q.setParam(QStringLiteral("artID"), artId);
    q.setParam(QStringLiteral("LDokHeadID"), headId);
    if (!firstRow(q))
        return 0;
    const int reaNr = intValue(q, 0);
    if (kogus)
        *kogus = decValue(q, 1);
    if (hind)
        *hind = decValue(q, 2);
    q.close();
    return reaNr;
}

bool TdmEDocImpOtsija::OtsiTellTehLiik(int tellOpt, QString& dokTyypKood, QString& tehLiikKood,
                                       Transaction* tr) {
    if (tellOpt == 0)
        return false;
    Query& q = PrepareSql(m_sqlOtsiTellTehLiik, kOtsiTellTehLiik, tr);
    q.setParam(QStringLiteral("TELL_OPT"), tellOpt);
    if (!firstRow(q))
        return false;
    // Both codes are trimmed, so blanks that pad them in the database do not spoil later
    // comparisons. On false the caller's strings are unchanged.
    dokTyypKood = q.value(0).toString().trimmed();
    tehLiikKood = q.value(1).toString().trimmed();
    q.close();
    return true;
}

// Kind and percentage must both match, so an exempt rate and a taxable rate of 0 stay apart when
// their kinds differ.
int TdmEDocImpOtsija::OtsiKmMaar(int kmLiik, const zq::Decimal& maar, Transaction* tr) {
    Query& q = PrepareSql(m_sqlOtsiKmMaar, kOtsiKmMaar, tr);
    q.setParam(QStringLiteral("KM_LIIK"), kmLiik);
    q.setParam(QStringLiteral("MAAR"), maar.toVariant());
    return firstId(q);
}

} // namespace zq::edoc
