#include "core/maindata/manus_datastore.h"

#include "core/db/datasource.h"
#include "core/db/query.h"
#include "core/db/querydataset.h"
#include "core/db/transaction.h"
#include "core/db/transaction_scope.h"

namespace zq::maindata {

namespace {

QString quoted(const QString& text) {
    return u'\'' + QString(text).replace(u'\'', QStringLiteral("''")) + u'\'';
}

} // namespace

TdmManusDataStore::TdmManusDataStore(QObject* owner, zq::db::Transaction& tr, zq::db::Database&)
    : QObject(owner)
    , m_tr(tr) {
    using zq::db::QueryDataSet;
    ATTD_DOCUMENT = new QueryDataSet(
        tr,
        QStringLiteral(
            "SELECT ATTD_DOCUMENT_ID, DOCUMENT_NAME, DESCRIPTION, ORIGIN, ATTD_DOC_TYPES.ATTD_DOC_TYPE_CODE "
            "FROM ATTD_DOCUMENT LEFT JOIN ATTD_DOC_TYPES ON ATTD_DOC_TYPES.ATTD_DOC_TYPE_ID = "
            "ATTD_DOCUMENT.ATTD_DOC_TYPE_ID WHERE ATTD_DOCUMENT_ID = :ATTD_DOCUMENT_ID OR "
            "CAST(:ATTD_DOCUMENT_ID AS INTEGER) = -1"),
        this);
    ATTD_DOCUMENT->setObjectName(QStringLiteral("ATTD_DOCUMENT"));
    dsATTD_DOCUMENT = new zq::db::DataSource(ATTD_DOCUMENT, this);
    ATTD_DOCUMENT_FILE = new QueryDataSet(
        tr,
        QStringLiteral(
            "SELECT ATTD_DOCUMENT_FILE_ID, ATTD_DOCUMENT_ID, ATTD_MIME, ATTD_NAME FROM ATTD_DOCUMENT_FILE "
            "WHERE ATTD_DOCUMENT_ID = :ATTD_DOCUMENT_ID ORDER BY ATTD_DOCUMENT_FILE_ID"),
        this);
    ATTD_DOCUMENT_FILE->setObjectName(QStringLiteral("ATTD_DOCUMENT_FILE"));
    ATTD_DOCUMENT_FILE->setMasterSource(dsATTD_DOCUMENT);
    ATTD_TAOTLUS = new QueryDataSet(
        tr,
        QStringLiteral(
            "SELECT ATTD_TAOTLUS_ID, ATTD_DOCUMENT_ID, L_TAOTLUS_ID, ATTD_TAOTLUS_ROLL_ID FROM ATTD_TAOTLUS "
            "WHERE ATTD_DOCUMENT_ID = :ATTD_DOCUMENT_ID AND (L_TAOTLUS_ID = :L_TAOTLUS_ID OR "
            "CAST(:L_TAOTLUS_ID AS INTEGER) = -1) ORDER BY ATTD_TAOTLUS_ID"),
        this);
    ATTD_TAOTLUS->setObjectName(QStringLiteral("ATTD_TAOTLUS"));
    ATTD_TAOTLUS->setMasterSource(dsATTD_DOCUMENT);
    ATTD_TAOTLUS->setParam(QStringLiteral("L_TAOTLUS_ID"), -1);
    quGenNextID = std::make_unique<zq::db::Query>(
        tr, QStringLiteral("SELECT GEN_ID(L_DOK_READ_ID, 1)  FROM RDB$DATABASE;"));
    sql_UniversalUtil = std::make_unique<zq::db::Query>(tr);
    sql_InsATT_FILE = std::make_unique<zq::db::Query>(
        tr, QStringLiteral(
                "INSERT INTO ATTD_DOCUMENT_FILE (ATTD_DOCUMENT_FILE_ID, ATTD_DOCUMENT_ID, ATTD_MIME, "
                "ATTD_NAME, ATTD_CONTENT) VALUES (:ATTD_DOCUMENT_FILE_ID, :ATTD_DOCUMENT_ID, :ATTD_MIME, "
                ":ATTD_NAME, :ATTD_CONTENT)"));
    sql_UpdATT_FILE = std::make_unique<zq::db::Query>(
        tr, QStringLiteral(
                "UPDATE ATTD_DOCUMENT_FILE SET ATTD_DOCUMENT_FILE_ID = :ATTD_DOCUMENT_FILE_ID, "
                "ATTD_DOCUMENT_ID = :ATTD_DOCUMENT_ID, ATTD_MIME = :ATTD_MIME, ATTD_NAME = :ATTD_NAME, "
                "ATTD_CONTENT = :ATTD_CONTENT WHERE ATTD_DOCUMENT_FILE_ID = :ATTD_DOCUMENT_FILE_ID"));

    ATTD_DOCUMENT_COLUMNS = QStringLiteral("ATTD_DOCUMENT_ID;DOCUMENT_NAME;DESCRIPTION;ORIGIN;ATTD_DOC_TYPE_"
                                           "ID;PART_ID;SUMMA;ATTD_DOC_TYPE_CODE");
    ATTD_DOCUMENT_FILE_COLUMNS = QStringLiteral("ATTD_DOCUMENT_FILE_ID;ATTD_DOCUMENT_ID;ATTD_MIME;ATTD_NAME");
    ATTD_TAOTLUS_COLUMNS =
        QStringLiteral("ATTD_TAOTLUS_ID;L_TAOTLUS_ID;ATTD_DOCUMENT_ID;ATTD_TAOTLUS_ROLL_ID");
    ATTD_KANNE_COLUMNS = QStringLiteral("ATTD_KANNE_ID;ATTD_DOCUMENT_ID;HEAD_ID");
    ATTD_LEPING_COLUMNS = QStringLiteral("ATTD_LEPING_ID;ATTD_DOCUMENT_ID;LEPING_ID");
    ATTD_L_DOK_COLUMNS = QStringLiteral("ATTD_L_DOK_ID;ATTD_DOCUMENT_ID;L_DOK_HEAD_ID");
    // This table's document column is spelled with K.
    ATTD_PALGA_AK_HEAD_COLUMNS = QStringLiteral("ATTD_PALGA_AK_HEAD_ID;ATTD_DOKUMENT_ID;PALGA_AK_HEAD_ID");
    ATTD_POHIVARA_COLUMNS = QStringLiteral("ATTD_POHIVARA_ID;ATTD_DOCUMENT_ID;PV_ID");
    ATTD_PROJEKT_COLUMNS = QStringLiteral("ATTD_PROJEKT_ID;ATTD_DOCUMENT_ID;PROJEKT_ID");
    ATTD_PV_AKT_COLUMNS = QStringLiteral("ATTD_PV_AKT_ID;ATTD_DOCUMENT_ID;PV_AKT_HEAD_ID");
}

TdmManusDataStore::~TdmManusDataStore() {
    // The details go before their master.
    delete ATTD_TAOTLUS;
    delete ATTD_DOCUMENT_FILE;
    delete dsATTD_DOCUMENT;
    delete ATTD_DOCUMENT;
}

QString TdmManusDataStore::GetVisibilityCondition() const {
    if (VisibilityRestriction <= 0)
        return {};
    // The condition is text the callers add to their statements, so the
    // name goes in as a quoted literal with its quotes doubled.
    const QString user = quoted(VisibilityUser);
    return QStringLiteral("EXISTS (SELECT 1 FROM ATTD_DOKUMENT_TUTVU T WHERE T.ATTD_DOCUMENT_ID = "
                          "A.ATTD_DOCUMENT_ID AND T.KASUTAJA = ") +
           user +
           QStringLiteral(
               " AND (T.VAJAB_TUTVUMIST > 0 OR (T.KINNITUSE_LIIK > 0 AND T.KINNITUS_JARJEKORD IS NOT "
               "NULL))) OR A.MADE_BY = ") +
           user +
           QStringLiteral(" OR (A.PART_ID IS NOT NULL AND EXISTS (SELECT 1 FROM PARTNER P JOIN PARTNER AG ON "
                          "AG.PART_ID = P.AGENT_ID WHERE P.PART_ID = A.PART_ID AND AG.TYYP_KOOD = 2 AND "
                          "AG.SYSNIMI = ") +
           user + QStringLiteral("))");
}

QList<TManusFail> TdmManusDataStore::DocumentFiles(int docId) {
    return files(docId, -1, false);
}

QList<TManusFail> TdmManusDataStore::ReadFiles(int docId, qint64 fileId) {
    return files(docId, fileId, true);
}

QList<TManusFail> TdmManusDataStore::files(int docId, qint64 fileId, bool content) {
    QList<TManusFail> out;
    QVariant eArve;
    zq::db::inTransaction(m_tr, [&] {
        zq::db::Query q(
            m_tr, QStringLiteral("SELECT ATTD_DOCUMENT_FILE_ID, ATTD_MIME, ATTD_NAME") +
                      (content ? QStringLiteral(", ATTD_CONTENT") : QString()) +
                      QStringLiteral(" FROM ATTD_DOCUMENT_FILE WHERE ATTD_DOCUMENT_ID = :DOC AND "
                                     "(ATTD_DOCUMENT_FILE_ID = :FILE_ID OR CAST(:FILE_ID AS BIGINT) = -1) "
                                     "ORDER BY ATTD_DOCUMENT_FILE_ID"));
        q.setParam(QStringLiteral("DOC"), docId);
        q.setParam(QStringLiteral("FILE_ID"), fileId);
        q.open();
        while (q.next())
            out.push_back({q.value(0).toLongLong(), docId, q.value(1).toString(), q.value(2).toString(),
                           content ? q.value(3).toByteArray() : QByteArray()});
        zq::db::Query d(
            m_tr, QStringLiteral("SELECT E_ARVE_IMP_ID FROM ATTD_DOCUMENT WHERE ATTD_DOCUMENT_ID = :DOC"));
        d.setParam(QStringLiteral("DOC"), docId);
        d.open();
        if (d.next())
            eArve = d.value(0);
    });
    if (eArve.isNull() || !m_eArveTr)
        return out;
    const qint64 imp = eArve.toLongLong();
    zq::db::inTransaction(*m_eArveTr, [&] {
        zq::db::Query q(*m_eArveTr,
                        QStringLiteral("SELECT E_ARVE_ATTACH_FILENAME, E_ARVE_ATTACH_BIN IS NOT NULL") +
                            (content ? QStringLiteral(", E_ARVE_ATTACH_BIN, E_ARVE_XML") : QString()) +
                            QStringLiteral(" FROM E_ARVE_IMP WHERE E_ARVE_IMP_ID = :IMP"));
        q.setParam(QStringLiteral("IMP"), imp);
        q.open();
        if (!q.next())
            return;
        if (q.value(1).toBool() && (fileId == -1 || fileId == imp))
            out.push_back({imp, docId, QString(), q.value(0).toString(),
                           content ? q.value(2).toByteArray() : QByteArray()});
        const qint64 xmlId = content ? -imp : imp;
        if (fileId == -1 || fileId == xmlId)
            out.push_back({xmlId, docId, QString(), QString::number(imp) + QStringLiteral(".xml"),
                           content ? q.value(3).toString().toUtf8() : QByteArray()});
    });
    return out;
}

} // namespace zq::maindata
