/*
 * Runs three linked lists on one transaction: the deals, the documents of the current deal and the
 * rows of the current document. The constructor links them by data sources and open and close
 * handlers, so opening or closing the deals carries the other two along. Search criteria, sort
 * columns and document flags are kept in members, because a query is rebuilt and its parameters
 * filled again whenever the sorting changes. Searching, sorting and refreshing the deals lead to
 * openTehingud, apart from a plain refresh of an open list, which requeries. Writes go to TEHING
 * alone and are committed as they are posted.
 */
#include "warehouse/deals/myygitehingud.h"

#include "core/db/datasource.h"
#include "core/db/field.h"
#include "core/db/query.h"
#include "core/db/querydataset.h"
#include "core/db/transaction.h"
#include "ledger/maindata/zqmaindata.h"

namespace zq::deals {

namespace {

// A deal's documents are its heads in state 0, 3 or 5; the newest is the
// highest head id among them.
const char* const kTehingudSelect =
    "SELECT X.*, PK.NIMI AS PART_KOHT_NIMI FROM (SELECT T.TEHING_ID, T.PART_ID, P.FULL_NAME AS PART_NIMI, "
    "T.TEHING_LOPETATUD, T.SEISUND,\n"
    " COALESCE(T.PART_KOHT_ID, (SELECT FIRST 1 H.PART_KOHT_ID FROM L_DOK_HEAD H WHERE H.TEHING_ID = "
    "T.TEHING_ID\n"
    "   AND H.STATE IN (0, 3, 5))) AS PART_KOHT_ID,\n"
    " (SELECT FIRST 1 H.MAKSE_T_ID FROM L_DOK_HEAD H WHERE H.TEHING_ID = T.TEHING_ID AND H.STATE IN (0, 3, "
    "5))\n"
    "   AS MAKSE_T_ID,\n"
    " T.TEHING_T_ID,\n"
    " COALESCE((SELECT FIRST 1 H.DOK_TEG_NR FROM L_DOK_HEAD H JOIN TEH_LIIK TL ON TL.TEH_LIIK_KOOD = "
    "H.TEH_LIIK_KOOD\n"
    "   WHERE H.TEHING_ID = T.TEHING_ID AND H.STATE IN (0, 3, 5) AND TL.TELL_OPT IN (1, 3)),\n"
    "  (SELECT FIRST 1 H.ALUS_TELL_TEG_NR FROM L_DOK_HEAD H WHERE H.TEHING_ID = T.TEHING_ID AND H.STATE IN "
    "(0, 3, 5)\n"
    "   AND H.ALUS_TELL_TEG_NR IS NOT NULL ORDER BY H.L_DOK_HEAD_ID DESC), T.ALUS_TELL_TEG_NR) AS "
    "ALUS_TELL_TEG_NR,\n"
    " D.STARTED, D.TARNETAHTAEG, D.ALGUS, D.LOPP, D.MIN_KOHT,\n"
    " (SELECT FIRST 1 H.LOG_RING_KOOD FROM L_DOK_HEAD H WHERE H.TEHING_ID = T.TEHING_ID AND H.STATE IN (0, "
    "3, 5)\n"
    "   AND H.LOG_RING_KOOD IS NOT NULL ORDER BY H.L_DOK_HEAD_ID DESC) AS LOG_RING_KOOD,\n"
    " (SELECT FIRST 1 H.TEH_LIIK_KOOD FROM L_DOK_HEAD H WHERE H.TEHING_ID = T.TEHING_ID AND H.STATE IN (0, "
    "3, 5)\n"
    "   ORDER BY H.L_DOK_HEAD_ID DESC) AS LAST_DOC_MADE,\n"
    " (SELECT FIRST 1 H.TEL_SEIS_NIMI FROM L_DOK_HEAD H WHERE H.TEHING_ID = T.TEHING_ID AND H.STATE IN (0, "
    "3, 5)\n"
    "   AND H.TEL_SEIS_NIMI IS NOT NULL ORDER BY H.L_DOK_HEAD_ID DESC) AS V_DOK_SEISUND\n"
    " FROM TEHING T\n"
    " JOIN (SELECT H.TEHING_ID, MIN(H.DOK_KUUP) AS STARTED, MAX(H.TARNETAHTAEG) AS TARNETAHTAEG,\n"
    "   COALESCE(MIN(H.TARNETAHTAEG), MIN(H.DOK_KUUP)) AS ALGUS, COALESCE(MAX(H.TARNETAHTAEG), "
    "MAX(H.DOK_KUUP)) AS LOPP,\n"
    "   MIN(H.PART_KOHT_ID) AS MIN_KOHT\n"
    "   FROM L_DOK_HEAD H WHERE H.TEHING_ID IS NOT NULL AND H.STATE IN (0, 3, 5) GROUP BY H.TEHING_ID) D\n"
    "   ON D.TEHING_ID = T.TEHING_ID\n"
    " LEFT JOIN PARTNER P ON P.PART_ID = T.PART_ID) X\n"
    "LEFT JOIN PARTNER_KOHT PK ON PK.PART_ID = X.PART_ID AND PK.PART_KOHT_ID = X.PART_KOHT_ID\n"
    "LEFT JOIN TEHING_T TT ON TT.TEHING_T_ID = X.TEHING_T_ID\n"
    "WHERE UPPER(X.PART_NIMI) STARTING WITH UPPER(CAST(:NIMI AS VARCHAR(250)))\n"
    " AND (CAST(:TEHING_ID_S AS VARCHAR(12)) = '' OR CAST(X.TEHING_ID AS VARCHAR(12)) STARTING WITH "
    ":TEHING_ID_S)\n"
    " AND COALESCE(X.TEHING_LOPETATUD, 0) <= CAST(:NAITA_LOPETATUD AS INTEGER)\n"
    " AND (CAST(:FILTER_OPT AS INTEGER) = 0 OR EXISTS (SELECT 1 FROM TEHING_T_READ S WHERE S.TEHING_T_ID = "
    "X.TEHING_T_ID\n"
    "   AND NOT EXISTS (SELECT 1 FROM L_DOK_HEAD H WHERE H.TEHING_ID = X.TEHING_ID AND H.STATE IN (0, 3, 5)\n"
    "   AND H.TEH_LIIK_KOOD = S.LUBATUD_TEH_LIIK)))\n"
    " AND (CAST(:TRANSACTION_DIR AS INTEGER) = 0 OR (:TRANSACTION_DIR = 1 AND TT.OST = 1)\n"
    "   OR (:TRANSACTION_DIR = 2 AND TT.MYYK = 1) OR (:TRANSACTION_DIR = 3 AND EXISTS (SELECT 1 FROM "
    "L_DOK_HEAD H\n"
    "   WHERE H.TEHING_ID = X.TEHING_ID AND H.STATE IN (0, 3, 5) AND H.TEH_LIIK_KOOD = 'TTM.1')))\n"
    " AND (CAST(:TARNETAHTAEG_MIN_USE AS INTEGER) = 1 OR X.ALGUS >= CAST(:TARNETAHTAEG_MIN AS DATE))\n"
    " AND (CAST(:TARNETAHTAEG_MAX_USE AS INTEGER) = 1 OR X.LOPP <= CAST(:TARNETAHTAEG_MAX AS DATE))\n"
    " AND (CAST(:PART_KOHT_ID AS INTEGER) = 0 OR X.MIN_KOHT = :PART_KOHT_ID)\n"
    " AND (CAST(:SEISUND AS VARCHAR(25)) = '' OR X.V_DOK_SEISUND = :SEISUND)\n"
    " AND (CAST(:SIS_TYYP AS VARCHAR(10)) = '' OR EXISTS (SELECT 1 FROM L_DOK_HEAD H WHERE H.TEHING_ID = "
    "X.TEHING_ID\n"
    "   AND H.TEH_LIIK_KOOD = :SIS_TYYP AND (CAST(:SIS_SEISUND AS VARCHAR(25)) = '' OR H.TEL_SEIS_NIMI = "
    ":SIS_SEISUND)))\n"
    " AND (CAST(:DOK_NR AS INTEGER) = -1 OR EXISTS (SELECT 1 FROM L_DOK_HEAD H WHERE H.TEHING_ID = "
    "X.TEHING_ID\n"
    "   AND H.STATE IN (0, 3, 5) AND H.DOK_NR = :DOK_NR))\n"
    " AND (CAST(:DOK_TEG_NR AS VARCHAR(25)) = '' OR EXISTS (SELECT 1 FROM L_DOK_HEAD H WHERE H.TEHING_ID = "
    "X.TEHING_ID\n"
    "   AND H.STATE IN (0, 3, 5) AND H.DOK_TEG_NR = :DOK_TEG_NR))\n"
    " AND (CAST(:LOG_RING_KOOD AS VARCHAR(20)) = '' OR EXISTS (SELECT 1 FROM L_DOK_HEAD H\n"
    "   WHERE H.TEHING_ID = X.TEHING_ID AND H.STATE IN (0, 3, 5) AND H.LOG_RING_KOOD = :LOG_RING_KOOD))\n"
    "ORDER BY ";

// Documents of one deal, with :TEHING_ID coming from the deal list. Among the states let in, 3 and
// 5 show as 'Pooleli' and 0 as 'Kinnitatud'. A flag of 1 hides nothing: OSTUARVETEGA 0 drops types
// containing 'OAR', POOLELIF 0 leaves states 3 and 5. The two sums are read from different columns
// for RES_OPT 2 and 6 and are NULL otherwise. VASTU_DOK comes from the lowest numbered step with
// the document's type. The text ends without ORDER BY, which BuildDokumendidSql adds.
const char* const kDokHeadSelect =
    "SELECT H.L_DOK_HEAD_ID, H.DOK_NR, H.DOK_TEG_NR, H.DOK_KUUP, H.TEL_SEIS_NIMI, H.DOK_TYYP_KOOD, "
    "H.MAKSETAHTAEG,\n"
    " H.TARNETAHTAEG, H.STATE, IIF(H.STATE IN (3, 5), 'Pooleli', 'Kinnitatud') AS SEISUND2, H.KOIK_KOKKU,\n"
    " H.MAKSE_T_ID, MT.NIMI AS MAKSE_T_NIMI, H.LAHTE_LADU, H.SIHT_LADU, H.VAL_KOOD, H.PART_ID, "
    "H.PART_KOHT_ID,\n"
    " H.VIITENUMBER, H.LOG_RING_KOOD, H.TEH_LIIK_KOOD, TL.TEH_LIIK_NIMI, TL.TELL_OPT, H.ALUS_TELL_TEG_NR,\n"
    " H.MUUDAB_LADU, H.KAUBA_ALUSED, H.KAUBA_KASTID, H.KAUBA_KASTID_2, H.DOK_TEG_NIMI, H.SELGITUS,\n"
    " H.L_DOK_KIRJELDUS1, H.L_DOK_KIRJELDUS2, H.L_DOK_KIRJELDUS3, H.AGENT_ID, H.ISIK_ID, H.PV_ID,\n"
    " H.STORAGE_WAREHOUSE_ID, H.STORAGE_ADDRESS_ID, LK.LAOKOHT_KOOD AS STORAGE_ADDRESS,\n"
    " CASE RV.RES_OPT WHEN 2 THEN COALESCE(RV.KAETUD, 0) WHEN 6 THEN COALESCE(RV.ETTEM_OOTUS_KAETUD, 0) END\n"
    "   AS KAETUD_SUMMA,\n"
    " CASE RV.RES_OPT WHEN 2 THEN COALESCE(RV.DOK_SUMMA, 0) WHEN 6 THEN COALESCE(RV.ETTEM_OOTUS_SUMMA, 0) "
    "END\n"
    "   AS KATMIST_VAJAV_SUMMA,\n"
    " (SELECT MAX(G.MADE) FROM L_DOK_LOG G WHERE G.L_DOK_HEAD_ID = H.L_DOK_HEAD_ID AND COALESCE(G.STAATUS, "
    "0) >= 0\n"
    "   AND G.TOIMING IN (1, 2, 7, 8)) AS LAST_SENT,\n"
    " T.TEHING_T_ID, (SELECT FIRST 1 S.VASTU_DOK FROM TEHING_T_READ S WHERE S.TEHING_T_ID = T.TEHING_T_ID\n"
    "   AND S.LUBATUD_TEH_LIIK = H.TEH_LIIK_KOOD ORDER BY S.TEHING_T_REA_NUM) AS VASTU_DOK\n"
    "FROM L_DOK_HEAD H JOIN TEHING T ON T.TEHING_ID = H.TEHING_ID\n"
    "LEFT JOIN TEH_LIIK TL ON TL.TEH_LIIK_KOOD = H.TEH_LIIK_KOOD\n"
    "LEFT JOIN MAKSE_T MT ON MT.MAKSE_T_ID = H.MAKSE_T_ID\n"
    "LEFT JOIN LAOKOHAD LK ON LK.LAOKOHT_ID = H.STORAGE_ADDRESS_ID\n"
    "LEFT JOIN RES_VOLAD RV ON RV.ALUSDOK_ID = H.L_DOK_HEAD_ID AND RV.ALUSDOK_LIIK = 2\n"
    "WHERE H.TEHING_ID = :TEHING_ID AND H.STATE IN (0, 3, 5)\n"
    " AND (CAST(:OSTUARVETEGA AS INTEGER) = 1 OR H.DOK_TYYP_KOOD NOT CONTAINING 'OAR')\n"
    " AND (CAST(:POOLELIF AS INTEGER) = 1 OR H.STATE IN (3, 5))\n";

// The rows of a document with each item's stock over all warehouses and
// its value in euros.
const char* const kDokReadSelect =
    "SELECT R.ART_ID, R.LISASTR, R.HIND_VAL, R.KOGUS, R.KOGUS_2, J.LAOJAAK, A.YHIK, IIF(COALESCE(J.LAOJAAK, "
    "0) <> 0,\n"
    " CAST(J.LAOJAAK_SUMMA / J.LAOJAAK AS NUMERIC(18,4)), NULL) AS SOETUSHIND, R.PARITOLU_PIIRKOND, "
    "R.LISASTR2, CAST(NULL AS VARCHAR(3)) AS VAL_KOOD, KM.MAAR, R.L_DOK_READ_ID, R.REA_NR AS L_DOK_REA_NUM,\n"
    " R.TELL_REA_NUM, R.KOKKU_VAL, R.SOODUSTUS, R.KOKKU_SOOD_VAL, A.NIMI AS ART_NIMI, R.PARTII_TOOTM_AEG,\n"
    " R.KOLBLIK_KUNI, R.PARTII_EAN, R.PARTII_LISAINFO, R.SN_NUM, R.LAHTE_LADU, R.SIHT_LADU, J.LAOJAAK_SUMMA, "
    "R.NOTE,\n"
    " R.SERIAL_NUMBER, R.ADDITIONAL_CODE\n"
    "FROM L_DOK_READ R LEFT JOIN ARTIKKEL A ON A.ART_ID = R.ART_ID LEFT JOIN KM_MAARAD KM ON KM.KM_ID = "
    "R.KM_ID\n"
    "LEFT JOIN (SELECT Q.ART_ID,\n"
    "   SUM(IIF(Q.SIHT_LADU IS NOT NULL, Q.KOGUS, 0)) - SUM(IIF(Q.LAHTE_LADU IS NOT NULL, Q.KOGUS, 0)) AS "
    "LAOJAAK,\n"
    "   CAST(SUM(IIF(Q.SIHT_LADU IS NOT NULL, Q.KOGUS * ESITUS_SUM4(Q.DOK_KUUP, QH.PVAL_KOOD, 'EUR', "
    "Q.SOETUS_SISSE), 0))\n"
    "   - SUM(IIF(Q.LAHTE_LADU IS NOT NULL, Q.KOGUS * ESITUS_SUM4(Q.DOK_KUUP, QH.PVAL_KOOD, 'EUR', "
    "Q.SOETUS_VALJA), 0))\n"
    "   AS NUMERIC(18,4)) AS LAOJAAK_SUMMA\n"
    "   FROM L_DOK_READ Q JOIN L_DOK_HEAD QH ON QH.L_DOK_HEAD_ID = Q.L_DOK_HEAD_ID\n"
    "   WHERE Q.STATE IN (0, 3, 5) AND Q.MUUDAB_LADU = 1\n"
    "   AND Q.ART_ID IN (SELECT R2.ART_ID FROM L_DOK_READ R2 WHERE R2.L_DOK_HEAD_ID = :L_DOK_HEAD_ID)\n"
    "   GROUP BY Q.ART_ID) J ON J.ART_ID = R.ART_ID\n"
    "WHERE R.L_DOK_HEAD_ID = :L_DOK_HEAD_ID ORDER BY R.REA_NR";

// The sort direction of a click on a column: a new column sorts
// descending; the same column ascending while the switch is set.
QString sortDirection(const QString& column, const QString& last, bool asc) {
    if (column != last)
        return QStringLiteral(" DESC");
    return asc ? QStringLiteral(" ASC") : QStringLiteral(" DESC");
}

} // namespace

// The transaction is made in the initialiser list because the datasets built in the body refer to
// it. Being read committed, it sees what others have committed when a list is read again; with no
// wait, a locked row gives an error at once instead of blocking the user.
TdmMyygiTehingud::TdmMyygiTehingud(zq::ledger::TdmZQMainData& dm, zq::lookup::TdmOtsija& otsija,
                                   zq::posting::TDokDescSets& sets)
    : m_dm(dm)
    , m_otsija(otsija)
    , m_sets(sets)
    , m_tr(std::make_unique<zq::db::Transaction>(dm.GetFirmaBaas(),
                                                 zq::db::TransactionOptions::readCommittedNoWait())) {
    // The sort members already have their header defaults here, so the first text ends in ORDER BY
    // X.TEHING_ID DESC and the highest deal id comes first.
    m_qTehingud = std::make_unique<zq::db::QueryDataSet>(*m_tr, tehingudSql());
    zq::db::UpdateSql upd;
    upd.insertSql = QStringLiteral(
        "INSERT INTO TEHING (TEHING_ID, PART_ID, PART_KOHT_ID, SEISUND, TEHING_LOPETATUD, TEHING_T_ID, "
        "ALUS_TELL_TEG_NR) VALUES (:TEHING_ID, :PART_ID, :PART_KOHT_ID, :SEISUND, :TEHING_LOPETATUD, "
        ":TEHING_T_ID, :ALUS_TELL_TEG_NR)");
    // The select joins tables and computes columns, so the statements that write are given by hand
    // and touch TEHING's own columns alone. PART_KOHT_ID and ALUS_TELL_TEG_NR are computed in the
    // select, partly from the documents, so posting an edit stores the values the list shows.
    upd.modifySql = QStringLiteral(
        "UPDATE TEHING SET PART_ID = :PART_ID, PART_KOHT_ID = :PART_KOHT_ID, SEISUND = :SEISUND, "
        "TEHING_LOPETATUD = :TEHING_LOPETATUD, TEHING_T_ID = :TEHING_T_ID, ALUS_TELL_TEG_NR = "
        ":ALUS_TELL_TEG_NR "
        "WHERE TEHING_ID = :OLD_TEHING_ID");
    upd.deleteSql = QStringLiteral("DELETE FROM TEHING WHERE TEHING_ID = :OLD_TEHING_ID");
    m_qTehingud->setUpdateSql(upd);
    // The key of an appended deal comes from this generator, which is why AddTehing sets no
    // TEHING_ID.
    m_qTehingud->setGeneratorField({QStringLiteral("TEHING_ID"), QStringLiteral("GEN_TEHING_ID")});
    // Every write of a deal is kept at once; the lists stay open.
    m_qTehingud->afterPost = [this](zq::db::DataSet&) { m_tr->commitRetaining(); };
    m_qTehingud->afterDelete = [this](zq::db::DataSet&) { m_tr->commitRetaining(); };
    // A deal marked finished in this list goes out of it unless finished
    // ones are shown.
    m_qTehingud->onFilterRecord = [this](zq::db::DataSet& ds, bool& accept) {
        // An empty mark reads as 0 and keeps the deal, in line with the COALESCE in the query. The
        // criteria are read at each call, so they must be stored before the list is opened.
        accept = m_criteria.showFinished || ds.value(QStringLiteral("TEHING_LOPETATUD")).toInt() == 0;
    };
    m_qTehingud->setFiltered(true);
    m_dsTehingud = std::make_unique<zq::db::DataSource>(m_qTehingud.get());

    m_qDokHead = std::make_unique<zq::db::QueryDataSet>(*m_tr, BuildDokumendidSql());
    m_qDokHead->setReadOnly(true);
    // The document query's :TEHING_ID is not set by hand anywhere; it follows the current deal
    // through this link. The rows get :L_DOK_HEAD_ID from the current document in the same way.
    m_qDokHead->setMasterSource(m_dsTehingud.get());
    // Both flags start at 1, matching the defaults of m_ostuarvetega and m_pooleli. SetDokFilter
    // and SortDokumendid must keep parameters and members equal.
    m_qDokHead->setParam(QStringLiteral("OSTUARVETEGA"), 1);
    m_qDokHead->setParam(QStringLiteral("POOLELIF"), 1);
    m_dsDokHead = std::make_unique<zq::db::DataSource>(m_qDokHead.get());

    m_qDokRead = std::make_unique<zq::db::QueryDataSet>(*m_tr, QString::fromLatin1(kDokReadSelect));
    m_qDokRead->setReadOnly(true);
    m_qDokRead->setMasterSource(m_dsDokHead.get());

    // Opening the deals opens their documents, and those their rows.
    m_qTehingud->afterOpen = [this](zq::db::DataSet&) { m_qDokHead->open(); };
    // Details close before their master, so no list of documents or rows stays open for a deal
    // that is gone.
    m_qTehingud->beforeClose = [this](zq::db::DataSet&) { m_qDokHead->close(); };
    m_qDokHead->afterOpen = [this](zq::db::DataSet&) { m_qDokRead->open(); };
    m_qDokHead->beforeClose = [this](zq::db::DataSet&) { m_qDokRead->close(); };

    // The document types offered for procurement. The list stays closed until FindHankijad first
    // needs it.
    m_qGetHankeDokLiik = std::make_unique<zq::db::QueryDataSet>(
        *m_tr,
        QStringLiteral("SELECT TEH_LIIK_KOOD, TEH_LIIK_NIMI, TELL_OPT FROM TEH_LIIK WHERE AKTIIVNE = 1 AND "
                       "(TELL_OPT IN (3, 21) OR TEH_LIIK_KOOD IN ('T.LADU', 'STL_TELL2')) ORDER BY "
                       "TEH_LIIK_KOOD"));
    m_qGetHankeDokLiik->setReadOnly(true);
    m_dsHankeDokLiik = std::make_unique<zq::db::DataSource>(m_qGetHankeDokLiik.get());
    // Made without a text, because its SQL depends on how many items are chosen; FindHankijad sets
    // it. The transaction therefore has to be given separately.
    m_qGetPooleliTarned = std::make_unique<zq::db::QueryDataSet>();
    m_qGetPooleliTarned->setTransaction(m_tr.get());
    m_qGetPooleliTarned->setReadOnly(true);

    // This comes last: the search opens the deals, and the afterOpen handlers set above then open
    // the documents and rows.
    SearchTehingud(TTehingCriteria{});
}

// Closes the lists from the rows up to the deals before the transaction ends beneath them. Deals
// posted or deleted through the list are already committed, so the rollback drops just what else
// is still pending.
TdmMyygiTehingud::~TdmMyygiTehingud() {
    m_qGetPooleliTarned->close();
    m_qGetHankeDokLiik->close();
    m_qDokRead->close();
    m_qDokHead->close();
    m_qTehingud->close();
    // A retaining commit leaves the transaction active, so it usually still has to be ended here.
    if (m_tr->isActive())
        m_tr->rollback();
}

// A sort column cannot be a parameter, so it is joined into the text: SEISUND with " DESC" gives
// ORDER BY X.SEISUND DESC. The name must be a column the inner select X yields; PART_KOHT_NIMI is
// joined outside X and does not qualify.
QString TdmMyygiTehingud::tehingudSql() const {
    return QString::fromLatin1(kTehingudSelect) + QStringLiteral("X.") + m_tehSort + m_tehDir;
}

// Until a column has been chosen there is no ORDER BY, and the server decides the order of the
// documents. The column name stands without a table prefix, so computed columns such as SEISUND2
// can be sorted by too.
QString TdmMyygiTehingud::BuildDokumendidSql() const {
    QString sql = QString::fromUtf8(kDokHeadSelect);
    if (!m_dokSort.isEmpty())
        sql += QStringLiteral("ORDER BY ") + m_dokSort + m_dokDir;
    return sql;
}

// Fills the parameters from m_criteria and opens the deals. Callers close the list first, and
// after a new SQL text this is what brings the search back.
void TdmMyygiTehingud::openTehingud() {
    const TTehingCriteria& c = m_criteria;
    zq::db::QueryDataSet& q = *m_qTehingud;
    q.setParam(QStringLiteral("NIMI"), c.name.trimmed());
    // The id is matched as a prefix: 12 finds deals 12, 120 and 1234. Id 0 stands for no filter.
    q.setParam(QStringLiteral("TEHING_ID_S"), c.tehingId == 0 ? QString() : QString::number(c.tehingId));
    q.setParam(QStringLiteral("NAITA_LOPETATUD"), c.showFinished ? 1 : 0);
    q.setParam(QStringLiteral("FILTER_OPT"), c.filterOpt);
    q.setParam(QStringLiteral("TRANSACTION_DIR"), c.direction);
    // The USE flags work in reverse: 1 switches the date test off, and the 1900 date then just
    // fills the parameter. ALGUS and LOPP are the deal's earliest and latest delivery dates, or
    // document dates where it has none, so the whole span must fit. A deal with deliveries on the
    // 5th and the 20th is left out by an upper limit of the 15th.
    q.setParam(QStringLiteral("TARNETAHTAEG_MIN_USE"), c.deliveryFrom.isValid() ? 0 : 1);
    q.setParam(QStringLiteral("TARNETAHTAEG_MIN"),
               c.deliveryFrom.isValid() ? c.deliveryFrom : QDate(1900, 1, 1));
    q.setParam(QStringLiteral("TARNETAHTAEG_MAX_USE"), c.deliveryTo.isValid() ? 0 : 1);
    q.setParam(QStringLiteral("TARNETAHTAEG_MAX"), c.deliveryTo.isValid() ? c.deliveryTo : QDate(1900, 1, 1));
    // Compared with MIN_KOHT, the smallest PART_KOHT_ID among the deal's documents, not with the
    // deal's own column; 0 switches the test off.
    q.setParam(QStringLiteral("PART_KOHT_ID"), c.partKohtId);
    // The texts are cut to the lengths of the casts in the query, because a longer value would not
    // fit its parameter. SIS_SEISUND has an effect only together with SIS_TYYP: both must hold for
    // the same document.
    q.setParam(QStringLiteral("SEISUND"), c.stateName.trimmed().left(25));
    q.setParam(QStringLiteral("SIS_TYYP"), c.containsType.trimmed().left(10));
    q.setParam(QStringLiteral("SIS_SEISUND"), c.containsState.trimmed().left(25));
    // The query knows -1 as "any number", so a 0 from the caller is turned into it.
    q.setParam(QStringLiteral("DOK_NR"), c.dokNr == 0 ? -1 : c.dokNr);
    q.setParam(QStringLiteral("DOK_TEG_NR"), c.dokTegNr.trimmed().left(25));
    q.setParam(QStringLiteral("LOG_RING_KOOD"), c.logRingKood.trimmed().left(20));
    q.open();
}

void TdmMyygiTehingud::SearchTehingud(const TTehingCriteria& criteria) {
    // Stored before the list opens, since both openTehingud and the record filter read m_criteria.
    m_criteria = criteria;
    m_qTehingud->close();
    openTehingud();
}

// The flags are kept in members as well as in the query, so that SortDokumendid can set them again
// after it replaces the text.
void TdmMyygiTehingud::SetDokFilter(bool withPurchaseInvoices, bool withConfirmed) {
    m_ostuarvetega = withPurchaseInvoices;
    m_pooleli = withConfirmed;
    m_qDokHead->close();
    m_qDokHead->setParam(QStringLiteral("OSTUARVETEGA"), withPurchaseInvoices ? 1 : 0);
    m_qDokHead->setParam(QStringLiteral("POOLELIF"), withConfirmed ? 1 : 0);
    // With the deals closed there is no current deal to show documents for; they open with the new
    // flags when the deals do.
    if (m_qTehingud->isActive())
        m_qDokHead->open();
}

void TdmMyygiTehingud::SortTehingud(const QString& fieldName) {
    const QString column = fieldName.isEmpty() ? QStringLiteral("TEHING_ID") : fieldName;
    // Worked out while m_tehSort still holds the previous column; once that is overwritten, a new
    // column could not be told from a repeated one. From the start, a call with TEHING_ID gives
    // ASC and the next one DESC.
    m_tehDir = sortDirection(column, m_tehSort, m_tehAsc);
    m_qTehingud->close();
    m_tehSort = column;
    m_qTehingud->setSql(tehingudSql());
    openTehingud();
    m_tehAsc = !m_tehAsc;
}

// A new column starts descending, and each repeat turns the order: DOK_KUUP gives DESC, then ASC,
// then DESC. m_dokAsc holds the direction of the next repeat, not the current one, and
// RefreshTehingud relies on that.
void TdmMyygiTehingud::SortDokumendid(const QString& fieldName) {
    if (fieldName != m_dokSort) {
        m_dokDir = QStringLiteral(" DESC");
        m_dokAsc = true;
    } else {
        m_dokDir = m_dokAsc ? QStringLiteral(" ASC") : QStringLiteral(" DESC");
        m_dokAsc = !m_dokAsc;
    }
    m_dokSort = fieldName;
    // A list that was closed stays closed and gets the new order when it is next opened.
    const bool open = m_qDokHead->isActive();
    m_qDokHead->close();
    m_qDokHead->setSql(BuildDokumendidSql());
    m_qDokHead->setParam(QStringLiteral("OSTUARVETEGA"), m_ostuarvetega ? 1 : 0);
    m_qDokHead->setParam(QStringLiteral("POOLELIF"), m_pooleli ? 1 : 0);
    if (open)
        m_qDokHead->open();
}

// Rereads the three lists. The current ids are taken before anything closes, because the values
// cannot be read afterwards, and ids still name the same records in a freshly read list.
void TdmMyygiTehingud::RefreshTehingud(bool keepPosition) {
    const QVariant headId =
        m_qDokHead->isActive() ? m_qDokHead->value(QStringLiteral("L_DOK_HEAD_ID")) : QVariant();
    const QVariant readId =
        m_qDokRead->isActive() ? m_qDokRead->value(QStringLiteral("L_DOK_READ_ID")) : QVariant();
    const QVariant tehingId =
        m_qTehingud->isActive() ? m_qTehingud->value(QStringLiteral("TEHING_ID")) : QVariant();
    m_qDokRead->close();
    m_qDokHead->close();
    // A closed deal list is opened here even when no position is to be kept, since there is
    // nothing to requery.
    if (keepPosition || !m_qTehingud->isActive()) {
        m_qTehingud->close();
        openTehingud();
        if (!tehingId.isNull())
            m_qTehingud->locate(QStringLiteral("TEHING_ID"), tehingId);
    } else {
        m_qTehingud->requery();
    }
    m_qDokHead->open();
    // Found from the top down, deal, then document, then row, because each list holds just what
    // belongs to the current record above it. Without a position to keep, m_dokAsc being false
    // means the documents are ascending or unsorted, and the last one becomes current.
    if (keepPosition && !headId.isNull())
        m_qDokHead->locate(QStringLiteral("L_DOK_HEAD_ID"), headId);
    else if (!m_dokAsc && m_qDokHead->isActive())
        m_qDokHead->last();
    if (keepPosition && !readId.isNull())
        m_qDokRead->locate(QStringLiteral("L_DOK_READ_ID"), readId);
}

// The deal query joins deals to their documents, so a deal without one is in the list merely as
// the appended row and does not come back on reopening until it has a document. Its STARTED stays
// empty, by which MakeNextDok knows the first document.
void TdmMyygiTehingud::AddTehing(int partId, int tehingTId, int partKohtId) {
    if (!m_qTehingud->isActive())
        openTehingud();
    zq::db::QueryDataSet& q = *m_qTehingud;
    q.append();
    q.setValue(QStringLiteral("PART_ID"), partId);
    // Stored as NULL, not 0, so that the COALESCE in the deal query can fall back on the
    // PART_KOHT_ID of a document.
    q.setValue(QStringLiteral("PART_KOHT_ID"), partKohtId == 0 ? QVariant() : QVariant(partKohtId));
    q.setValue(QStringLiteral("SEISUND"), QStringLiteral("1"));
    q.setValue(QStringLiteral("TEHING_LOPETATUD"), 0);
    q.setValue(QStringLiteral("TEHING_T_ID"), tehingTId);
    // Posting runs afterPost, which commits the new deal at once.
    q.post();
}

// Writes the first document's DOK_NR to the deal, where the deal query uses it as the last choice
// for ALUS_TELL_TEG_NR. It takes the current document, so the lists must already show the new one.
// When a list is closed or empty the flag stays set and a later call can still do the work.
void TdmMyygiTehingud::StoreAlusTellNr() {
    if (!m_firstDoc || !m_qTehingud->isActive() || m_qTehingud->isEmpty() || !m_qDokHead->isActive() ||
        m_qDokHead->isEmpty())
        return;
    m_qTehingud->edit();
    m_qTehingud->setValue(QStringLiteral("ALUS_TELL_TEG_NR"),
                          m_qDokHead->value(QStringLiteral("DOK_NR")).toString());
    m_qTehingud->post();
    // Cleared so that a later call does not overwrite the number with that of another document.
    m_firstDoc = false;
}

} // namespace zq::deals
