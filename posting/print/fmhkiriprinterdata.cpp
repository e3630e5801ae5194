/*
 * Loads what a price list or a run of item labels prints: one head row, the item rows and the
 * print forms to choose from. The job and document ids are set first; OpenData then stores the
 * price-list id and opens the head and both form lists, and OpenRead fetches the rows for those
 * same ids. Forms come from two databases, central and company, while head and rows come from the
 * company's alone. The data sets made here are read-only.
 */
#include "posting/print/fmhkiriprinterdata.h"

#include "core/db/field.h"
#include "core/maindata/maindata.h"

namespace zq::posting::print {

namespace {

// One row made from the one-row system table, so that a price list, a job,
// a document or none of them gives a head; an id other than 0 must find its
// row.
const char* const kPaisSql =
    "SELECT COALESCE(H.HK_ID, 0) AS HK_ID, H.NIMI, H.VAL_KOOD, H.ARVUTATUD, H.KASUTA_VAIKIMISI, "
    "H.ASENDUS_HK_ID, H.ASENDUS_HK_ALATES, H.VAIKIMISI_SOODUS, H.HK_KASUTUSEL_ALATES, H.HK_KASUTUSEL_KUNI, "
    "COALESCE(J.ART_PRN_JOB_ID, 0) AS ART_PRN_JOB_ID, J.ART_PRN_JOB_TITLE, "
    "COALESCE(D.L_DOK_HEAD_ID, 0) AS L_DOK_HEAD_ID "
    "FROM RDB$DATABASE "
    "LEFT JOIN HK_PAIS H ON H.HK_ID = :HK_ID "
    "LEFT JOIN ART_PRN_JOB J ON J.ART_PRN_JOB_ID = :ART_PRN_JOB_ID "
    "LEFT JOIN L_DOK_HEAD D ON D.L_DOK_HEAD_ID = :L_DOK_HEAD_ID "
    "WHERE (:HK_ID = 0 OR H.HK_ID IS NOT NULL) AND (:ART_PRN_JOB_ID = 0 OR J.ART_PRN_JOB_ID IS NOT NULL) "
    "AND (:L_DOK_HEAD_ID = 0 OR D.L_DOK_HEAD_ID IS NOT NULL)";

// Every item with its price-list row, job row and document row; REPEATER
// gives the label numbers 1..n, a job or document keeps only its items'
// repetitions, and a price list only its items (each once unless a fixed
// count repeats them; the outer join keeps an item REPEATER gives no row).
// The sales price is the item's in the national currency today; VAT is the
// company's country's. HIND is the list's price with a list, else the
// sales price.
const char* const kReadSql =
    "SELECT X.*, "
    "CAST(X.HK_HIND * (1 + COALESCE(X.KM_MAAR, 0) / 100) AS NUMERIC(18,2)) AS HK_HIND_KM, "
    "CAST(X.MYYGI_HIND * (1 + COALESCE(X.KM_MAAR, 0) / 100) AS NUMERIC(18,2)) AS MYYGI_HIND_KM, "
    "CASE WHEN :HK_ID > 0 THEN X.HK_HIND ELSE X.MYYGI_HIND END AS HIND, "
    "CAST(CASE WHEN :HK_ID > 0 THEN X.HK_HIND ELSE X.MYYGI_HIND END * (1 + COALESCE(X.KM_MAAR, 0) / 100) "
    "AS NUMERIC(18,2)) AS HIND_KM "
    "FROM (SELECT A.ART_ID, HR.HKR_ID, HR.HIND AS HK_HIND, A.NIMI, A.YHIK, A.JOON_KOOD, A.KIRJELDUS, A.CN8, "
    "A.YHIKU_BRUTOKAAL, A.YHIKU_NETOKAAL, A.ART_G_ID, G.NIMI AS GRUPP, G.KIRJELDUS AS GRUPP_KIRJELDUS, "
    "A.ART_SUB_ID, S.NIMI AS ALAMGRUPP, S.KIRJELDUS AS ALAMGRUPP_KIRJELDUS, A.NIMI_2, A.YHIK_2, A.NIMI_3, "
    "A.YHIK_3, A.ART_TOOTJA_BRAND, A.TRYKI_KIRJELDUS, "
    "CASE WHEN A.TRYKI_KIRJELDUS = 1 THEN A.KIRJELDUS END AS KIRJELDUS_TINGIMUSLIK, "
    "A.RIIGI_KOOD_P AS ART_RIIGI_KOOD_P, A.LADUSTATUD, A.ART_LISAVEERG1, "
    "(SELECT FIRST 1 K.MAAR FROM GET_ART_KM_MAAR(A.ART_ID, :VAIKIMISI_RIIK, CURRENT_DATE) K) AS KM_MAAR, "
    "(SELECT FIRST 1 M.HIND FROM ART_MYYGI_HIND(A.ART_ID, 0, :VAIKIMISI_VALUUTA, CURRENT_DATE, 0, 0, 0, 0, "
    "0) M) AS MYYGI_HIND, "
    "J.ART_PRN_JOB_ITEMS_ID, J.PRINT_QTY, D.REA_NR, D.KOGUS AS L_DOK_KOGUS, R.RESULT AS REPEAT_COUNTER "
    "FROM ARTIKKEL A "
    "LEFT JOIN ART_GRUPP G ON G.ART_G_ID = A.ART_G_ID "
    "LEFT JOIN ART_ALAMGRUPP S ON S.ART_SUB_ID = A.ART_SUB_ID "
    "LEFT JOIN HK_RIDA HR ON HR.ART_ID = A.ART_ID AND HR.HK_ID = :HK_ID "
    "LEFT JOIN ART_PRN_JOB_ITEMS J ON J.ART_ID = A.ART_ID AND J.ART_PRN_JOB_ID = :ART_PRN_JOB_ID "
    "LEFT JOIN L_DOK_READ D ON D.ART_ID = A.ART_ID AND D.L_DOK_HEAD_ID = :L_DOK_HEAD_ID "
    "LEFT JOIN REPEATER(CAST(COALESCE(J.PRINT_QTY, :FIX_QTY, D.KOGUS) AS INTEGER)) R ON 1 = 1 "
    "WHERE (:HK_ID = 0 OR (HR.HKR_ID IS NOT NULL AND (:PEIDA_NULLID = 0 OR HR.HIND IS NOT NULL))) "
    "AND (:ART_PRN_JOB_ID = 0 OR (J.ART_PRN_JOB_ITEMS_ID IS NOT NULL AND R.RESULT > 0)) "
    "AND (:L_DOK_HEAD_ID = 0 OR (D.L_DOK_READ_ID IS NOT NULL AND R.RESULT > 0))) X "
    "ORDER BY X.ART_PRN_JOB_ITEMS_ID, X.REA_NR, X.GRUPP, X.ALAMGRUPP, X.NIMI, X.REPEAT_COUNTER";

// Opening a list leaves it on its first row, so this order also decides which form
// GetTrykiVormStream returns before anyone moves in the list; VORM_ID settles equal names.
const char* const kVormSql =
    "SELECT DOK_KLASS, VORM_ID, VORM_NIMI, VORM_SISU FROM TRYKIVORMID WHERE DOK_KLASS = :DOK_KLASS "
    "ORDER BY VORM_NIMI, VORM_ID";

// A list that is not open counts as empty, so the counting and choosing below also work before
// openTrykiVormid has run.
int countRows(zq::db::QueryDataSet& q) {
    return q.isActive() ? q.recordCount() : 0;
}

} // namespace

TfmVormiValikPrinterData::TfmVormiValikPrinterData(zq::maindata::TdmMainData& mainData, int dokKlass,
                                                   QObject* parent)
    : printdata::TfmBaasPrinterData(mainData, parent)
    , DokKlass(dokKlass) {
    // Both lists run the same select, one in the central transaction and one in the company's;
    // they stay closed until openTrykiVormid.
    m_vormKesk = &addDataSet(QStringLiteral("quTrykiVormKesk"), trKesk(), QString::fromLatin1(kVormSql));
    m_vormFirma = &addDataSet(QStringLiteral("quTrykiVormFirma"), trFirma(), QString::fromLatin1(kVormSql));
    for (zq::db::QueryDataSet* q : {m_vormKesk, m_vormFirma})
        q->setReadOnly(true);
}

void TfmVormiValikPrinterData::openTrykiVormid() {
    for (zq::db::QueryDataSet* q : {m_vormKesk, m_vormFirma}) {
        // Closed first because DokKlass is a public field: a changed class takes effect only when
        // the select runs again with the new parameter.
        q->close();
        q->setParam(QStringLiteral("DOK_KLASS"), DokKlass);
        q->open();
    }
}

void TfmVormiValikPrinterData::CloseData() {
    for (zq::db::QueryDataSet* q : {m_vormKesk, m_vormFirma})
        q->close();
    printdata::TfmBaasPrinterData::CloseData();
}

int TfmVormiValikPrinterData::CountTrykiVormid(int* kesk, int* firma) {
    const int k = countRows(*m_vormKesk);
    const int f = countRows(*m_vormFirma);
    if (kesk)
        *kesk = k;
    if (firma)
        *firma = f;
    return k + f;
}

// With preferKesk set, 0 central and 2 company forms, the last branch still picks the company's.
// The stream is that of the list's current row, so a caller chooses a form by moving in
// quTrykiVormKesk or quTrykiVormFirma first.
std::optional<QByteArray> TfmVormiValikPrinterData::GetTrykiVormStream(bool preferKesk) {
    zq::db::QueryDataSet* from = nullptr;
    if (!preferKesk && countRows(*m_vormFirma) > 0)
        from = m_vormFirma;
    else if (countRows(*m_vormKesk) > 0)
        from = m_vormKesk;
    else if (countRows(*m_vormFirma) > 0)
        from = m_vormFirma;
    if (!from)
        return std::nullopt;
    return from->fieldByName(QStringLiteral("VORM_SISU")).asBytes();
}

TfmHKiriPrinterData::TfmHKiriPrinterData(zq::maindata::TdmMainData& mainData, QObject* parent)
    : TfmHKiriPrinterData(mainData, kHinnakiriFormClass, parent) {}

// Descendants pass their own form class here; it affects which forms are listed, not the head or
// the rows.
TfmHKiriPrinterData::TfmHKiriPrinterData(zq::maindata::TdmMainData& mainData, int dokKlass, QObject* parent)
    : TfmVormiValikPrinterData(mainData, dokKlass, parent) {
    m_pais = &addDataSet(QStringLiteral("DOKUMENDI_PAIS"), trFirma(), QString::fromLatin1(kPaisSql));
    m_read = &addDataSet(QStringLiteral("DOKUMENDI_READ"), trFirma(), QString::fromLatin1(kReadSql));
    for (zq::db::QueryDataSet* q : {m_pais, m_read})
        q->setReadOnly(true);
}

TfmHKiriPrinterData::~TfmHKiriPrinterData() = default;

bool TfmHKiriPrinterData::OpenData(int hkId) {
    HkId = hkId;
    StartTransactions();
    m_pais->close();
    // Ids below 0 are bound as 0, which the selects read as none given. All three at 0 still give
    // one head row.
    m_pais->setParam(QStringLiteral("HK_ID"), qMax(0, HkId));
    m_pais->setParam(QStringLiteral("ART_PRN_JOB_ID"), qMax(0, ArtPrnJobId));
    m_pais->setParam(QStringLiteral("L_DOK_HEAD_ID"), qMax(0, LDokHeadId));
    m_pais->open();
    // An id of 7 with no such row fails the WHERE of kPaisSql, so the head is empty and neither
    // the forms nor the base class are opened.
    if (m_pais->isEmpty()) {
        m_pais->close();
        return false;
    }
    openTrykiVormid();
    // The base class gets a single id: a job wins over a document and a document over a price
    // list, so job 5 with document 9 passes 5.
    return printdata::TfmBaasPrinterData::OpenData(ArtPrnJobId > 0  ? ArtPrnJobId
                                                   : LDokHeadId > 0 ? LDokHeadId
                                                                    : HkId);
}

// Reads the ids and options as they stand at the call, so a changed FixQty or PeidaNullid needs
// another OpenRead but no new OpenData.
void TfmHKiriPrinterData::OpenRead() {
    m_read->close();
    m_read->setParam(QStringLiteral("HK_ID"), qMax(0, HkId));
    m_read->setParam(QStringLiteral("ART_PRN_JOB_ID"), qMax(0, ArtPrnJobId));
    m_read->setParam(QStringLiteral("L_DOK_HEAD_ID"), qMax(0, LDokHeadId));
    m_read->setParam(QStringLiteral("PEIDA_NULLID"), PeidaNullid ? 1 : 0);
    // A null lets COALESCE go on to the document's KOGUS. PRINT_QTY stands before FIX_QTY there:
    // FixQty 2 gives 2 labels for a document row with KOGUS 6, while a job row with PRINT_QTY 5
    // keeps 5.
    m_read->setParam(QStringLiteral("FIX_QTY"), FixQty >= 1 ? QVariant(FixQty) : QVariant());
    m_read->setParam(QStringLiteral("VAIKIMISI_RIIK"), mainData().GetFirRiigiKood());
    m_read->setParam(QStringLiteral("VAIKIMISI_VALUUTA"), zq::maindata::TCurrency::GetBaasValuuta());
    m_read->open();
}

void TfmHKiriPrinterData::CloseData() {
    for (zq::db::QueryDataSet* q : {m_read, m_pais})
        q->close();
    TfmVormiValikPrinterData::CloseData();
}

} // namespace zq::posting::print
