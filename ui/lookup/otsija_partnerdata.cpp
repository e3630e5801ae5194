/*
 * Reads a partner's or an agent's data into plain structs and can write a partner's name and code
 * into dataset fields. Each of the two statements is created on first use, kept in the object and
 * moved to the transaction of the current call. The caller's transaction is started if idle but
 * not ended here. Results are read by column position, so the select lists and the reading code
 * must be changed together. Output is cleared before the read, so a missing record leaves empty
 * values.
 */
#include "ui/lookup/otsija.h"

#include "core/db/dataset.h"
#include "core/db/field.h"
#include "core/db/query.h"
#include "core/db/querydataset.h"
#include "core/db/transaction.h"

namespace zq::lookup {

// The partner and agent data a document takes when it gets a partner: one
// prepared single-row read per record, reused across calls.

namespace {

// Columns 0 and 1 are read by GetPartnerAndmed and the rest, from 2 on, by readAndmed in exactly
// this order. The HK2 join looks backwards, for rows replaced by the partner's default: with
// DEF_HK_ID 5 and a row 3 whose ASENDUS_HK_ID is 5, EELM_HK_ID is 3. Several such rows would
// repeat the partner; the final ordering makes the lowest id come first, and only the first row is
// read.
const char* const kPartKoodNimi =
    "select P.FULL_NAME, P.KOOD, P.KASUTA_TEIST_KEELT, P.RIIGI_KOOD, P.PART_G_KOOD, P.PART_SUB_KOOD, "
    "P.DEF_SOODUSTUS, P.DEF_HK_ID, P.DEF_TARNE_T_ID, P.DEF_MAKSE_T_ID, P.AGENT_ID, P.KMREGNR, P.KMREG_KUUP, "
    "P.KMREG_KUSTUT_KUUP, P.TEL, P.AADR, P.JAEKLIENT, P.ISIKU_TYYP, HK1.ASENDUS_HK_ID, "
    "HK1.ASENDUS_HK_ALATES, "
    "HK2.HK_ID AS EELM_HK_ID, HK2.ASENDUS_HK_ALATES AS EELM_ASENDUS_HK_ALATES, P.KM_VABASTUS_TOEND, "
    "P.KRED_LIM, "
    "P.DEF_O_TARNE_T_ID, P.DEF_O_MAKSE_T_ID, P.EDI_CHANNEL, P.EDI_TARNESKEEM, "
    "GEO_PIIRKOND.GEO_PIIRKOND_KOOD, "
    "GEO_PIIRKOND.GEO_PIIRKOND_NIMI, GEO_PIIRKOND.LOG_RING_KOOD, P.MAKSJA_PART_ID, P.DEF_O_TEHING_T_ID, "
    "P.DEF_M_TEHING_T_ID, P.KLIENT, P.HANKIJA, "
    // The VAT sub-region of a parsed address: the first of the country whose
    // postal-code pattern ("*" any run), county and city each are unset or
    // match.
    "case when P.AADR_PARSED_OK = 1 then (select first 1 S.VAT_SUBREGION_ID from VAT_SUBREGIONS S "
    "where S.RIIGI_KOOD = P.RIIGI_KOOD "
    "and (S.VAT_SUBREGION_POSTALCODE is null or P.AADR_POSTALCODE like replace(S.VAT_SUBREGION_POSTALCODE, "
    "'*', '%')) "
    "and (S.VAT_SUBREGION_COUNTY is null or upper(S.VAT_SUBREGION_COUNTY) = upper(P.AADR_COUNTY)) "
    "and (S.VAT_SUBREGION_CITY is null or upper(S.VAT_SUBREGION_CITY) = upper(P.AADR_CITY)) "
    "order by S.VAT_SUBREGION_ID) end as AADR_VAT_SUBREGION_ID, "
    "P.AADR_PARSED_OK, P.AADR_CITY, P.AADR_COUNTY, P.AADR_POSTALCODE "
    "from PARTNER P left join HK_PAIS HK1 on HK1.HK_ID = P.DEF_HK_ID "
    "left join HK_PAIS HK2 on HK2.ASENDUS_HK_ID = HK1.HK_ID "
    "left join GEO_PIIRKOND on GEO_PIIRKOND.GEO_PIIRKOND_KOOD = P.GEO_PIIRKOND_KOOD "
    "where P.PART_ID = :PART_ID order by HK2.HK_ID";

// The STATE condition stands in the join and not in WHERE, so an agent without a matching card is
// still found, with the card's columns null.
const char* const kAgentAndmed =
    "SELECT PARTN_AGENDID.NIMI, PARTN_AGENDID.KOOD, PARTN_AGENDID.I_K_ID, ISIKU_KAARDID.OBJKL_KOOD, "
    "ISIKU_AK_SEOS.ALLKONTO_NR, ISIKU_KAARDID.OBJKL_KOOD_2, ISIKU_KAARDID.OBJKL_KOOD_3 FROM PARTN_AGENDID "
    "LEFT JOIN ISIKU_KAARDID ON ISIKU_KAARDID.I_K_ID=PARTN_AGENDID.I_K_ID AND ISIKU_KAARDID.STATE IN (0,4) "
    "LEFT JOIN ISIKU_AK_SEOS ON ISIKU_AK_SEOS.I_K_ID = ISIKU_KAARDID.I_K_ID WHERE PARTN_AGENDID.PART_ID = "
    ":PART_ID";

// The SQL text is used only when the query is created, so a given slot must always be passed the
// same statement.
zq::db::Query& prepared(std::unique_ptr<zq::db::Query>& q, zq::db::Transaction& tr, const char* sql) {
    if (!q) {
        q = std::make_unique<zq::db::Query>(tr, QString::fromLatin1(sql));
        return *q;
    }
    // A query left open is closed before it may be moved to another transaction.
    if (q->isOpen())
        q->close();
    if (!q->runsOn(tr))
        q->setTransaction(tr);
    return *q;
}

// The query is closed on every path, also when reading fails.
struct CloseAfter {
    zq::db::Query& q;
    ~CloseAfter() {
        if (q.isOpen())
            q.close();
    }
};

// Null and 0 become the same here, so an unset id reads as 0.
int intOf(const QVariant& v) {
    return v.isNull() ? 0 : v.toInt();
}
QString textOf(const QVariant& v) {
    return v.isNull() ? QString() : v.toString().trimmed();
}
QDate dateOf(const QVariant& v) {
    return v.isNull() ? QDate() : v.toDate();
}
// A null or unconvertible value gives zero; where that differs from "not set", the caller has to
// test for null itself, as with the credit limit.
zq::Decimal decimalOf(const QVariant& v) {
    return zq::Decimal::fromVariant(v).value_or(zq::Decimal());
}

void readAndmed(zq::db::Query& q, TdmOtsija::TPartnerAndmed& a) {
    int c = 2;
    // Each call moves on one column, so the assignments below may not be reordered, skipped or
    // doubled without the same change in the select list. The count starts at 2, after the name
    // and code.
    const auto next = [&q, &c] { return q.value(c++); };
    a.kasutaTeistKeelt = intOf(next());
    a.riigiKood = textOf(next());
    a.partGKood = textOf(next());
    a.partSubKood = textOf(next());
    a.defSoodustus = decimalOf(next());
    a.defHkId = intOf(next());
    a.defTarneTId = intOf(next());
    a.defMakseTId = intOf(next());
    a.agentId = intOf(next());
    a.kmRegNr = textOf(next());
    a.kmRegKuup = dateOf(next());
    a.kmRegKustutKuup = dateOf(next());
    a.tel = textOf(next());
    a.aadr = textOf(next());
    a.jaeklient = intOf(next()) > 0;
    a.isikuTyyp = intOf(next());
    a.asendusHkId = intOf(next());
    a.asendusHkAlates = dateOf(next());
    a.eelmHkId = intOf(next());
    a.eelmAsendusHkAlates = dateOf(next());
    a.kmVabastusToend = intOf(next());
    // Fetched once into a variable because it is used twice; a second next() would read
    // DEF_O_TARNE_T_ID instead. The flag tells a limit of zero from no limit entered.
    const QVariant kredLim = next();
    a.kredLimOlemas = !kredLim.isNull();
    a.kredLim = decimalOf(kredLim);
    a.defOTarneTId = intOf(next());
    a.defOMakseTId = intOf(next());
    a.ediChannel = intOf(next());
    a.ediTarneskeem = intOf(next());
    a.geoPiirkondKood = textOf(next());
    a.geoPiirkondNimi = textOf(next());
    a.logRingKood = textOf(next());
    a.maksjaPartId = intOf(next());
    a.defOTehingTId = intOf(next());
    a.defMTehingTId = intOf(next());
    a.klient = intOf(next());
    a.hankija = intOf(next());
    // Becomes 0 both when the address is not parsed and when no sub-region matches.
    a.aadrVatSubregionId = intOf(next());
    a.aadrParsedOk = intOf(next()) > 0;
    a.aadrCity = textOf(next());
    a.aadrCounty = textOf(next());
    a.aadrPostalcode = textOf(next());
}

} // namespace

// Returns false if there is no such partner, with name, code and the optional struct emptied.
// Passing a null andmed reads only the name and code.
bool TdmOtsija::GetPartnerAndmed(int partId, QString& nimi, QString& kood, zq::db::Transaction& tr,
                                 TPartnerAndmed* andmed) {
    nimi.clear();
    kood.clear();
    if (andmed)
        *andmed = TPartnerAndmed();
    tr.ensureStarted();
    zq::db::Query& q = prepared(m_quPartKoodNimi, tr, kPartKoodNimi);
    // Declared before the parameters are set, so the shared query is closed on an early return or
    // an exception as well.
    CloseAfter closing{q};
    q.setParam(QStringLiteral("PART_ID"), partId);
    q.open();
    if (!q.next())
        return false;
    nimi = textOf(q.value(0));
    kood = textOf(q.value(1));
    if (andmed)
        readAndmed(q, *andmed);
    return true;
}

void TdmOtsija::SetPartnerNimiKood(zq::db::Field& partIdField, zq::db::Field& nimiField,
                                   zq::db::Field& koodField) {
    QString nimi, kood;
    auto* owner = qobject_cast<zq::db::QueryDataSet*>(partIdField.dataSet());
    // The tests run left to right and each protects the next: the id is read only if not null, and
    // the transaction is used only if the dataset is a query dataset that has one. If any fails,
    // both fields are cleared rather than left with the previous partner's data.
    const bool found = !partIdField.isNull() && owner && owner->transaction() &&
                       GetPartnerAndmed(partIdField.asInteger(), nimi, kood, *owner->transaction());
    if (!found) {
        nimiField.clear();
        koodField.clear();
        return;
    }
    nimiField.setAsString(nimi);
    koodField.setAsString(kood);
}

bool TdmOtsija::GetAgentAndmed(int agentId, zq::db::Transaction& tr, TAgentAndmed& andmed) {
    andmed = TAgentAndmed();
    tr.ensureStarted();
    zq::db::Query& q = prepared(m_quAgentAndmed, tr, kAgentAndmed);
    CloseAfter closing{q};
    // The agent's id is matched against PART_ID of the agent table, not against the partner table.
    q.setParam(QStringLiteral("PART_ID"), agentId);
    q.open();
    if (!q.next())
        return false;
    // Name and code keep their blanks as stored, while the codes read through textOf below are
    // trimmed.
    andmed.nimi = q.isNull(0) ? QString() : q.value(0).toString();
    andmed.kood = q.isNull(1) ? QString() : q.value(1).toString();
    // An agent without a card gets 0 for the numbers and empty strings for the codes, and the
    // result is still true.
    andmed.iKId = intOf(q.value(2));
    andmed.objklKood = textOf(q.value(3));
    andmed.allkontoNr = intOf(q.value(4));
    andmed.objklKood2 = textOf(q.value(5));
    andmed.objklKood3 = textOf(q.value(6));
    return true;
}

} // namespace zq::lookup
