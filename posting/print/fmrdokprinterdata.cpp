/*
 * Loads one cash document and the rows it refers to for printing. The constructor builds the
 * queries and ties the linked ones to the document through a shared data source, so OpenData sets
 * only the document's id. The document is opened first, and nothing linked is opened when it isn't
 * found.
 */
#include "posting/print/fmrdokprinterdata.h"

namespace zq::posting::print {

TfmRDokPrinterData::TfmRDokPrinterData(zq::maindata::TdmMainData& mainData, QObject* parent)
    : printdata::TfmBaasPrinterData(mainData, parent) {
    // PART_ID, SIHT_KASSA, LAHTE_KASSA and VAL_KOOD must stay in this select, because the linked
    // queries take their parameters from these columns.
    m_dokument = &addDataSet(
        QStringLiteral("DOKUMENT"), trFirma(),
        QStringLiteral("SELECT DOK_KUUP, DOK_NR, DOK_SEERIA, LAHTE_KASSA, MADE, MADE_BY, PART_ID, SELGITUS, "
                       "SIHT_KASSA, SULARAHA, SUMMA, VAL_KOOD, VIITENUMBER, MAKSUSTAMIS_KUUP "
                       "FROM R_DOK WHERE R_DOK_HEAD_ID = :R_DOK_HEAD_ID"));
    m_dsDokument = new zq::db::DataSource(m_dokument, this);
    // Each linked set takes its parameter from the document's column of the
    // same name.
    m_partner = &addDataSet(
        QStringLiteral("PARTNER"), trFirma(),
        QStringLiteral(
            "SELECT AADR, E_POST, EVREGNR, FAX, JUHT_NIMI, JUHT_PERE, KMREGNR, KOOD, NIMI, OMVORM, "
            "POSTAADR, RAAMV_NIMI, RAAMV_PERE, REGNR, TEL, TEL2, PREFIKS, MARGE, WWW, "
            "KASUTA_TEIST_KEELT, FULL_NAME FROM PARTNER WHERE PART_ID = :PART_ID"));
    // The parameter is named after the document's column, not after KASSA_ID: a document with
    // SIHT_KASSA 3 reads the cash box whose KASSA_ID is 3.
    m_sihtKassa =
        &addDataSet(QStringLiteral("SIHT_KASSA"), trFirma(),
                    QStringLiteral("SELECT KASSA_NIMI FROM OMA_KASSAD WHERE KASSA_ID = :SIHT_KASSA"));
    m_lahteKassa =
        &addDataSet(QStringLiteral("LAHTE_KASSA"), trFirma(),
                    QStringLiteral("SELECT KASSA_NIMI FROM OMA_KASSAD WHERE KASSA_ID = :LAHTE_KASSA"));
    m_valuuta = &addDataSet(QStringLiteral("VALUUTA"), trFirma(),
                            QStringLiteral("SELECT NIMI FROM VALUUTAD WHERE VAL_KOOD = :VAL_KOOD"));
    for (zq::db::QueryDataSet* linked : {m_partner, m_sihtKassa, m_lahteKassa, m_valuuta})
        linked->setMasterSource(m_dsDokument);
    DOKUMENDI_KOOSTAJA().setMasterSource(m_dsDokument);
}

TfmRDokPrinterData::~TfmRDokPrinterData() = default;

bool TfmRDokPrinterData::OpenData(int id) {
    StartTransactions();
    // Closed before the id changes, so that the next open reads the new document.
    m_dokument->close();
    m_dokument->setParam(QStringLiteral("R_DOK_HEAD_ID"), id);
    m_dokument->open();
    if (m_dokument->isEmpty()) {
        m_dokument->close();
        return false;
    }
    // A set still open from an earlier call is left alone, as it is bound to the document through
    // m_dsDokument.
    for (zq::db::QueryDataSet* linked : {m_partner, m_sihtKassa, m_lahteKassa, m_valuuta})
        if (!linked->isActive())
            linked->open();
    return printdata::TfmBaasPrinterData::OpenData(id);
}

} // namespace zq::posting::print
