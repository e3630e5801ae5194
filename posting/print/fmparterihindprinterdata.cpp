/*
 * Opens one partner and the special prices valid for it on a chosen date, ready for the print
 * forms of one form class. The constructor registers two read-only queries, and OpenData fills
 * their parameters, opens the partner first and goes on to the prices and forms only when the
 * partner exists. The two queries are not linked to each other: both get the same partner id by
 * hand. KehtivusKuup is read when the prices are opened, so it must be set before OpenData.
 */
#include "posting/print/fmparterihindprinterdata.h"

#include "core/db/field.h"
#include "core/maindata/maindata.h"
#include "core/util/translation.h"

using zq::util::_;

namespace zq::posting::print {

namespace {

// Selects by the primary id, so an empty result tells OpenData that there is no such partner.
const char* const kPartnerSql =
    "SELECT P.PART_ID, P.AADR, P.E_POST, P.EVREGNR, P.FAX, P.JUHT_NIMI, P.JUHT_PERE, P.KMREGNR, P.KOOD, "
    "P.NIMI, P.OMVORM, P.POSTAADR, P.RAAMV_NIMI, P.RAAMV_PERE, P.REGNR, P.TEL, P.TEL2, P.KASUTA_TEIST_KEELT, "
    "P.PREFIKS, P.MARGE, P.WWW, P.FULL_NAME, P.DEF_SOODUSTUS FROM PARTNER P WHERE P.PART_ID = :PART_ID";

// The prices valid on :KEHTIVUS_KUUP by group, subgroup and item name; a
// price without delivery terms holds for all of them (:KOIK). The item's
// supplier is its main one of ART_HANKIJAD.
const char* const kEriHinnadSql =
    "SELECT E.PA_AR_ER_ID, E.ART_ID, E.HIND, E.SOODUSTUS, E.VAL_KOOD AS VALUUTA, E.KEHTIV_ALATES, "
    "E.KEHTIV_KUNI, E.MAX_MAKSE_PAEVI, E.MIN_KOGUS, A.NIMI, A.YHIK, A.JOON_KOOD, A.KIRJELDUS, A.NIMI_2, "
    "A.YHIK_2, A.TRYKI_KIRJELDUS, CASE WHEN A.TRYKI_KIRJELDUS = 1 THEN A.KIRJELDUS END AS "
    "KIRJELDUS_TINGIMUSLIK, A.RIIGI_KOOD_P AS ART_RIIGI_KOOD_P, K.MAAR AS KM_MAAR, "
    "CAST(E.HIND * (1 + COALESCE(K.MAAR, 0) / 100.0000) AS NUMERIC(18,4)) AS HIND_KM, "
    "A.ART_G_ID, G.NIMI AS GRUPP, G.KIRJELDUS AS GRUPP_KIRJELDUS, A.ART_SUB_ID, S.NIMI AS ALAMGRUPP, "
    "S.KIRJELDUS AS ALAMGRUPP_KIRJELDUS, "
    "(SELECT FIRST 1 P.FULL_NAME FROM ART_HANKIJAD AH JOIN PARTNER P ON P.PART_ID = AH.PART_ID "
    "WHERE AH.ART_ID = A.ART_ID ORDER BY AH.POHIHANKIJA DESC, P.PART_ID) AS HANKIJA, "
    "CAST(COALESCE((SELECT LIST(TT.NIMI, ASCII_CHAR(10)) FROM PART_ART_ERIH_TARNE_T T "
    "JOIN TARNE_T TT ON TT.TARNE_T_ID = T.TARNE_T_ID WHERE T.PA_AR_ER_ID = E.PA_AR_ER_ID), "
    "CAST(:KOIK AS VARCHAR(20))) AS VARCHAR(300)) AS TARNE_TINGIMUSED "
    "FROM PART_ART_ERIHIND E JOIN ARTIKKEL A ON A.ART_ID = E.ART_ID "
    "LEFT JOIN ART_GRUPP G ON G.ART_G_ID = A.ART_G_ID "
    "LEFT JOIN ART_ALAMGRUPP S ON S.ART_SUB_ID = A.ART_SUB_ID "
    "LEFT JOIN GET_ART_KM_MAAR(E.ART_ID, :VAIKIMISI_RIIK, CURRENT_DATE) K ON 1 = 1 "
    "WHERE E.PART_ID = :PART_ID AND (E.KEHTIV_ALATES IS NULL OR E.KEHTIV_ALATES <= :KEHTIVUS_KUUP) "
    "AND (E.KEHTIV_KUNI IS NULL OR E.KEHTIV_KUNI >= :KEHTIVUS_KUUP) "
    "ORDER BY G.NIMI, S.NIMI, A.NIMI, E.PA_AR_ER_ID";

} // namespace

TfmPartEriHindPrinterData::TfmPartEriHindPrinterData(zq::maindata::TdmMainData& mainData, QObject* parent)
    : TfmVormiValikPrinterData(mainData, kEriHinnadFormClass, parent) {
    m_partner = &addDataSet(QStringLiteral("PARTNER"), trFirma(), QString::fromLatin1(kPartnerSql));
    // Groups, subgroups and the VAT rate are left-joined, so a price stays in the list when its
    // item lacks them. HIND_KM counts a missing rate as 0: a price of 50 with a rate of 20 gives
    // 60.0000, without a rate 50.0000.
    m_eriHinnad = &addDataSet(QStringLiteral("ERI_HINNAD"), trFirma(), QString::fromLatin1(kEriHinnadSql));
    for (zq::db::QueryDataSet* q : {m_partner, m_eriHinnad})
        q->setReadOnly(true);
}

TfmPartEriHindPrinterData::~TfmPartEriHindPrinterData() = default;

bool TfmPartEriHindPrinterData::OpenData(int partId) {
    StartTransactions();
    // Closed first so that the query runs again with the new id when the same object is used for
    // another partner.
    m_partner->close();
    m_partner->setParam(QStringLiteral("PART_ID"), partId);
    m_partner->open();
    if (m_partner->isEmpty()) {
        m_partner->close();
        return false;
    }
    m_eriHinnad->close();
    m_eriHinnad->setParam(QStringLiteral("PART_ID"), partId);
    // An invalid date falls back to today. The same value is compared with both ends of a price's
    // validity, and both ends are inclusive: a price with KEHTIV_KUNI on this date is still
    // listed.
    m_eriHinnad->setParam(QStringLiteral("KEHTIVUS_KUUP"),
                          KehtivusKuup.isValid() ? KehtivusKuup : QDate::currentDate());
    m_eriHinnad->setParam(QStringLiteral("VAIKIMISI_RIIK"), mainData().GetFirRiigiKood().trimmed());
    // Translated at each opening and passed as a parameter, so the text follows the program's
    // language. The select casts it to VARCHAR(20), which a translation has to fit.
    m_eriHinnad->setParam(QStringLiteral("KOIK"), _("(kõik)"));
    m_eriHinnad->open();
    openTrykiVormid();
    // Names TfmBaasPrinterData directly instead of the immediate base class, so the forms have to
    // be opened by the call before it.
    return printdata::TfmBaasPrinterData::OpenData(partId);
}

void TfmPartEriHindPrinterData::CloseData() {
    for (zq::db::QueryDataSet* q : {m_eriHinnad, m_partner})
        q->close();
    // Closing does go through the immediate base class, after this class's own datasets.
    TfmVormiValikPrinterData::CloseData();
}

} // namespace zq::posting::print
