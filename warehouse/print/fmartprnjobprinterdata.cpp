/*
 * Supplies the data for printing item labels, for a print job, a stock document, or neither.
 * OpenData reads the one-row head and the print forms stored in the central and the company
 * database, while OpenRead separately fetches the label rows, one row per label to print. Both
 * take their ids from the object's fields, so those must be set before the calls. The form methods
 * work on the two form data sets and so have something to give only between OpenData and
 * CloseData.
 */
#include "warehouse/print/fmartprnjobprinterdata.h"

#include "core/db/field.h"
#include "core/maindata/maindata.h"

namespace zq::printdata {

namespace {

// One row made from the one-row system table, so that a job, a document or
// neither gives a head; an id other than 0 must find its row.
const char* const kPaisSql =
    "SELECT COALESCE(H.HK_ID, 0) AS HK_ID, H.NIMI, H.VAL_KOOD, "
    "COALESCE(J.ART_PRN_JOB_ID, 0) AS ART_PRN_JOB_ID, J.ART_PRN_JOB_TITLE, "
    "COALESCE(D.L_DOK_HEAD_ID, 0) AS L_DOK_HEAD_ID "
    "FROM RDB$DATABASE "
    "LEFT JOIN HK_PAIS H ON H.HK_ID = :HK_ID "
    "LEFT JOIN ART_PRN_JOB J ON J.ART_PRN_JOB_ID = :ART_PRN_JOB_ID "
    "LEFT JOIN L_DOK_HEAD D ON D.L_DOK_HEAD_ID = :L_DOK_HEAD_ID "
    "WHERE (:HK_ID = 0 OR H.HK_ID IS NOT NULL) AND (:ART_PRN_JOB_ID = 0 OR J.ART_PRN_JOB_ID IS NOT NULL) "
    "AND (:L_DOK_HEAD_ID = 0 OR D.L_DOK_HEAD_ID IS NOT NULL)";

// Every item with its job row and document row; REPEATER gives the label
// numbers 1..n, and a job or document keeps only its items' repetitions.
// Prices are the item's sales price in the national currency today, with
// the VAT of the company's country.
const char* const kReadSql =
    "SELECT X.*, X.MYYGI_HIND AS HIND, "
    "CAST(X.MYYGI_HIND * (1 + COALESCE(X.KM_MAAR, 0) / 100) AS NUMERIC(18,2)) AS MYYGI_HIND_KM, "
    "CAST(X.MYYGI_HIND * (1 + COALESCE(X.KM_MAAR, 0) / 100) AS NUMERIC(18,2)) AS HIND_KM "
    "FROM (SELECT A.ART_ID, A.NIMI, A.YHIK, A.JOON_KOOD, A.LADUSTATUD, A.ART_G_ID, G.NIMI AS GRUPP, "
    "(SELECT FIRST 1 K.MAAR FROM GET_ART_KM_MAAR(A.ART_ID, :VAIKIMISI_RIIK, CURRENT_DATE) K) AS KM_MAAR, "
    "(SELECT FIRST 1 M.HIND FROM ART_MYYGI_HIND(A.ART_ID, 0, :VAIKIMISI_VALUUTA, CURRENT_DATE, 0, 0, 0, 0, "
    "0) M) AS MYYGI_HIND, "
    "J.ART_PRN_JOB_ITEMS_ID, J.PRINT_QTY, D.REA_NR, D.KOGUS AS L_DOK_KOGUS, R.RESULT AS REPEAT_COUNTER "
    "FROM ARTIKKEL A "
    "LEFT JOIN ART_GRUPP G ON G.ART_G_ID = A.ART_G_ID "
    "LEFT JOIN ART_PRN_JOB_ITEMS J ON J.ART_ID = A.ART_ID AND J.ART_PRN_JOB_ID = :ART_PRN_JOB_ID "
    "LEFT JOIN L_DOK_READ D ON D.ART_ID = A.ART_ID AND D.L_DOK_HEAD_ID = :L_DOK_HEAD_ID "
    "LEFT JOIN REPEATER(CAST(COALESCE(J.PRINT_QTY, :FIX_QTY, D.KOGUS) AS INTEGER)) R ON 1 = 1 "
    "WHERE (:ART_PRN_JOB_ID = 0 OR (J.ART_PRN_JOB_ITEMS_ID IS NOT NULL AND R.RESULT > 0)) "
    "AND (:L_DOK_HEAD_ID = 0 OR (D.L_DOK_READ_ID IS NOT NULL AND R.RESULT > 0))) X "
    "ORDER BY X.ART_PRN_JOB_ITEMS_ID, X.REA_NR, X.GRUPP, X.NIMI, X.REPEAT_COUNTER";

// Run unchanged against both databases. The id after the name keeps the order stable when two
// forms share a name, which matters because GetTrykiVormStream reads whichever row is current.
const char* const kVormSql =
    "SELECT DOK_KLASS, VORM_ID, VORM_NIMI, VORM_SISU FROM TRYKIVORMID WHERE DOK_KLASS = :DOK_KLASS "
    "ORDER BY VORM_NIMI, VORM_ID";

// A closed data set counts as having no rows, so the form methods can be called before OpenData or
// after CloseData.
int countRows(zq::db::QueryDataSet& q) {
    return q.isActive() ? q.recordCount() : 0;
}

} // namespace

TfmArtPrnJobPrinterData::TfmArtPrnJobPrinterData(zq::maindata::TdmMainData& mainData, QObject* parent)
    : TfmBaasPrinterData(mainData, parent) {
    // Print forms address the rows by these names: the label form's DOKUMENDI_READ.HIND_KM, for
    // one, depends on the name given here.
    m_pais = &addDataSet(QStringLiteral("DOKUMENDI_PAIS"), trFirma(), QString::fromLatin1(kPaisSql));
    m_read = &addDataSet(QStringLiteral("DOKUMENDI_READ"), trFirma(), QString::fromLatin1(kReadSql));
    m_vormKesk = &addDataSet(QStringLiteral("quTrykiVormKesk"), trKesk(), QString::fromLatin1(kVormSql));
    m_vormFirma = &addDataSet(QStringLiteral("quTrykiVormFirma"), trFirma(), QString::fromLatin1(kVormSql));
    for (zq::db::QueryDataSet* q : {m_pais, m_read, m_vormKesk, m_vormFirma})
        q->setReadOnly(true);
}

TfmArtPrnJobPrinterData::~TfmArtPrnJobPrinterData() = default;

// Returns false when an id above 0 has no row in its table.
bool TfmArtPrnJobPrinterData::OpenData(int hkId) {
    HkId = hkId;
    StartTransactions();
    m_pais->close();
    // 0 stands for "not chosen" in the queries, and a negative id is turned into it. With all
    // three at 0 the head is still one row, with zero ids.
    m_pais->setParam(QStringLiteral("HK_ID"), qMax(0, HkId));
    m_pais->setParam(QStringLiteral("ART_PRN_JOB_ID"), qMax(0, ArtPrnJobId));
    m_pais->setParam(QStringLiteral("L_DOK_HEAD_ID"), qMax(0, LDokHeadId));
    m_pais->open();
    if (m_pais->isEmpty()) {
        m_pais->close();
        return false;
    }
    for (zq::db::QueryDataSet* q : {m_vormKesk, m_vormFirma}) {
        q->close();
        q->setParam(QStringLiteral("DOK_KLASS"), DokKlass);
        q->open();
    }
    // A job takes precedence over a document when both ids are set.
    return TfmBaasPrinterData::OpenData(ArtPrnJobId > 0 ? ArtPrnJobId : LDokHeadId);
}

void TfmArtPrnJobPrinterData::OpenRead() {
    m_read->close();
    m_read->setParam(QStringLiteral("ART_PRN_JOB_ID"), qMax(0, ArtPrnJobId));
    m_read->setParam(QStringLiteral("L_DOK_HEAD_ID"), qMax(0, LDokHeadId));
    // An unset quantity must go in as null, not 0, or COALESCE would stop at it and never reach
    // the document's quantity. The job's own PRINT_QTY comes first: with PRINT_QTY 3 and FixQty 2
    // an item gets 3 labels; without a job, a document quantity of 5 gives 2 labels, or 5 when
    // FixQty is 0.
    m_read->setParam(QStringLiteral("FIX_QTY"), FixQty >= 1 ? QVariant(FixQty) : QVariant());
    m_read->setParam(QStringLiteral("VAIKIMISI_RIIK"), mainData().GetFirRiigiKood());
    m_read->setParam(QStringLiteral("VAIKIMISI_VALUUTA"), zq::maindata::TdmMainData::GetBaasValuuta());
    m_read->open();
}

void TfmArtPrnJobPrinterData::CloseData() {
    for (zq::db::QueryDataSet* q : {m_read, m_pais, m_vormKesk, m_vormFirma})
        q->close();
    TfmBaasPrinterData::CloseData();
}

// Either pointer may be null when only the sum is wanted.
int TfmArtPrnJobPrinterData::CountTrykiVormid(int* kesk, int* firma) {
    const int k = countRows(*m_vormKesk);
    const int f = countRows(*m_vormFirma);
    if (kesk)
        *kesk = k;
    if (firma)
        *firma = f;
    return k + f;
}

// The preference only sets which database is tried first: with no company forms and two central
// ones, the central form is returned even when preferKesk is false. No value means that neither
// has a form.
std::optional<QByteArray> TfmArtPrnJobPrinterData::GetTrykiVormStream(bool preferKesk) {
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

} // namespace zq::printdata
