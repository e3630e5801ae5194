/*
 * Builds the datasets of the attachment store on one transaction and turns dropped files into
 * documents linked to an object. The constructor chooses the transaction, creates the document,
 * link and round datasets in that order, sets the document query's parameters and only then opens
 * it. Files, read marks and links hang on dsAttcDok and so follow the current document, while
 * round members follow the current round through dsMenetlusRingid. The afterOpen handlers put
 * captions, visibility and the texts of coded values on the fields once a dataset is open.
 * AddFilesAsAttachments works through a short-lived store with its own transaction and saves it
 * before returning.
 */
#include "core/maindata/attd_dok.h"

#include "core/db/blob.h"
#include "core/db/datasetmodel.h"
#include "core/db/datasource.h"
#include "core/db/field.h"
#include "core/db/query.h"
#include "core/db/querydataset.h"
#include "core/db/transaction.h"
#include "core/maindata/attd_files.h"
#include "core/maindata/maindata.h"
#include "core/util/error.h"
#include "core/util/user_dialogs.h"

#include <QFile>
#include <QFileInfo>

using namespace zq::util;

namespace zq::maindata {

namespace {

// Table and column names of one link kind: the link row's own id, the column pointing at the
// document and the column pointing at the linked object. The pointers refer to string literals, so
// a copy of the struct stays valid for the whole run.
struct LinkTableInfo {
    const char* table;
    const char* keyColumn;
    const char* docColumn;
    const char* ownerColumn;
};

// The switch has no default branch, so a new link kind needs its own case here; without one its
// use ends in the error below.
LinkTableInfo linkInfo(TAttdLinkKind kind) {
    switch (kind) {
    case TAttdLinkKind::Kanne:
        return {"ATTD_KANNE", "ATTD_KANNE_ID", "ATTD_DOCUMENT_ID", "HEAD_ID"};
    case TAttdLinkKind::LDok:
        return {"ATTD_L_DOK", "ATTD_L_DOK_ID", "ATTD_DOCUMENT_ID", "L_DOK_HEAD_ID"};
    case TAttdLinkKind::Leping:
        return {"ATTD_LEPING", "ATTD_LEPING_ID", "ATTD_DOCUMENT_ID", "LEPING_ID"};
    case TAttdLinkKind::Projekt:
        return {"ATTD_PROJEKT", "ATTD_PROJEKT_ID", "ATTD_DOCUMENT_ID", "PROJEKT_ID"};
    case TAttdLinkKind::Pohivara:
        return {"ATTD_POHIVARA", "ATTD_POHIVARA_ID", "ATTD_DOCUMENT_ID", "PV_ID"};
    case TAttdLinkKind::PvAkt:
        return {"ATTD_PV_AKT", "ATTD_PV_AKT_ID", "ATTD_DOCUMENT_ID", "PV_AKT_HEAD_ID"};
    case TAttdLinkKind::PalgaAk:
        // This table spells its document column ATTD_DOKUMENT_ID, unlike the other kinds. SQL
        // built for a link kind has to take the column from docColumn instead of assuming
        // ATTD_DOCUMENT_ID.
        return {"ATTD_PALGA_AK_HEAD", "ATTD_PALGA_AK_HEAD_ID", "ATTD_DOKUMENT_ID", "PALGA_AK_HEAD_ID"};
    }
    // Reached when the value matches none of the cases, for example an integer cast to the enum.
    // Throwing keeps an empty table name from getting into SQL.
    throw EZQError(QStringLiteral("Tundmatu seose liik"));
}

// Reads the bytes as Latin-1, so it suits the plain ASCII table and column names used here.
// Captions with letters such as õ or ü go through QStringLiteral, because their UTF-8 bytes would
// come out garbled.
QString L(const char* s) {
    return QString::fromLatin1(s);
}

// The two counts concern the user's own rows in ATTD_DOKUMENT_TUTVU. No row gives 0 and 0; a row
// with VAJAB_TUTVUMIST = 1 gives KASUTAJA_TUTVUNUD 0 and KASUTAJA_PEAB_TUTVUMA 1; a row with 0 or
// null there gives 1 and 1. The id condition lets every document through when the parameter is 0,
// otherwise just the one with that id.
const QString kDocumentColumns = QStringLiteral(
    "SELECT ATTD_DOCUMENT.ATTD_DOCUMENT_ID, ATTD_DOCUMENT.DOCUMENT_NAME, ATTD_DOCUMENT.DESCRIPTION, "
    "ATTD_DOCUMENT.MADE, ATTD_DOCUMENT.MADE_BY, ATTD_DOCUMENT.LAST_MODIFIED, ATTD_DOCUMENT.LAST_MOD_BY, "
    "ATTD_DOCUMENT.READ_ON, ATTD_DOCUMENT.ORIGIN, ATTD_DOCUMENT.E_ARVE_IMP_ID, "
    "ATTD_DOCUMENT.ATTD_DOC_TYPE_ID, "
    "ATTD_DOCUMENT.MENETLUS_RING_ID, ATTD_DOCUMENT.KINNITADA, ATTD_DOCUMENT.KINNITATUD, "
    "(SELECT COUNT(*) FROM ATTD_DOKUMENT_TUTVU T WHERE T.ATTD_DOCUMENT_ID = ATTD_DOCUMENT.ATTD_DOCUMENT_ID "
    "AND T.KASUTAJA = :KASUTAJA AND COALESCE(T.VAJAB_TUTVUMIST, 0) = 0) AS KASUTAJA_TUTVUNUD, "
    "(SELECT COUNT(*) FROM ATTD_DOKUMENT_TUTVU T WHERE T.ATTD_DOCUMENT_ID = ATTD_DOCUMENT.ATTD_DOCUMENT_ID "
    "AND T.KASUTAJA = :KASUTAJA) AS KASUTAJA_PEAB_TUTVUMA "
    "FROM ATTD_DOCUMENT WHERE (ATTD_DOCUMENT.ATTD_DOCUMENT_ID = :P_ATTD_DOCUMENT_ID OR :P_ATTD_DOCUMENT_ID = "
    "0)");

// A column the dataset does not have is passed over silently, so one handler can serve queries
// whose column lists differ.
void labelField(zq::db::DataSet& ds, const char* name, const QString& label, bool visible = true) {
    if (zq::db::Field* f = ds.findField(L(name))) {
        f->setDisplayLabel(label);
        f->setVisible(visible);
    }
}

} // namespace

// A caller's transaction is only borrowed and must outlive this object. With neither open nor
// newDok the datasets are built and their parameters set, but no document is read.
TdmAttdDok::TdmAttdDok(TdmMainData& mainData, QObject* owner, bool open, bool newDok, int docId,
                       zq::db::Transaction* transaction)
    : QObject(owner)
    , m_dm(mainData) {
    if (transaction) {
        m_tr = transaction;
    } else {
        // The owning pointer frees this transaction with the object; m_tr is the plain pointer
        // used everywhere, whichever side owns the transaction.
        m_ownTr = std::make_unique<zq::db::Transaction>(m_dm.dbFirma);
        m_tr = m_ownTr.get();
    }
    createDatasets();
    quAttdDok->setParam(QStringLiteral("KASUTAJA"), Kasutaja());
    // A new document asks for id -1, which matches no stored document, so the dataset opens empty
    // and docId is ignored. Otherwise 0 lists all documents and, say, 25 reads document 25 alone.
    quAttdDok->setParam(QStringLiteral("P_ATTD_DOCUMENT_ID"), newDok ? -1 : docId);
    // Opening comes after both parameters are set, since the query uses them. A new document needs
    // the open dataset too, because append adds its row to it.
    if (open || newDok)
        quAttdDok->open();
    if (newDok)
        quAttdDok->append();
}

TdmAttdDok::~TdmAttdDok() {
    // Datasets go before the transaction they run on.
    const auto children = findChildren<zq::db::QueryDataSet*>(Qt::FindDirectChildrenOnly);
    // The datasets are children of this object and are deleted by the QObject base, which happens
    // after the member m_ownTr has been destroyed. Closing them here ends their use of the
    // transaction while it still exists.
    for (zq::db::QueryDataSet* ds : children)
        ds->close();
}

// The login name trimmed and in upper case, so " mari " becomes "MARI". The member statements
// store KASUTAJA through UPPER(TRIM()), and the SQL compares names exactly, so both sides must
// keep this form.
QString TdmAttdDok::Kasutaja() const {
    return m_dm.dbFirma.params().user.trimmed().toUpper();
}

QString TdmAttdDok::linkTable(TAttdLinkKind kind) {
    return L(linkInfo(kind).table);
}

// Looks the name up in Firebird's system catalogue, which keeps unquoted names in upper case; a
// lower-case argument would therefore find nothing. Views are listed in the same catalogue and
// count as well.
bool TdmAttdDok::tableExists(const QString& table) {
    return zq::db::selectValue(
               *m_tr, QStringLiteral("SELECT COUNT(*) FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = :N"),
               {{QStringLiteral("N"), table}})
               .toInt() > 0;
}

// The dataset gets this object as its parent, which the destructor relies on to find it. With a
// master, the SQL parameter carries the name of the master's column, such as :ATTD_DOCUMENT_ID,
// and the rows belong to the master's current row.
zq::db::QueryDataSet* TdmAttdDok::newDataSet(const QString& sql, zq::db::DataSource* master) {
    auto* ds = new zq::db::QueryDataSet(*m_tr, sql, this);
    if (master)
        ds->setMasterSource(master);
    return ds;
}

// The document datasets come first because they create dsAttcDok, which the link datasets take as
// their master. In another order they would receive a null master and be left without one.
void TdmAttdDok::createDatasets() {
    createDocumentDatasets();
    createLinkDatasets();
    createRoundDatasets();
}

// The document, its files and who has seen or decided on it.
void TdmAttdDok::createDocumentDatasets() {
    quAttdDok = newDataSet(kDocumentColumns, nullptr);
    quAttdDok->setGeneratorField(
        {QStringLiteral("ATTD_DOCUMENT_ID"), QStringLiteral("GEN_ATTD_DOCUMENT_ID")});
    // The last three statements are insert, update and delete; the first slot stays empty.
    // KINNITADA and KINNITATUD are not written by the insert or the update, so posting the
    // document row cannot set a decision. RETURNING names the columns that the database fills
    // itself, such as MADE and MADE_BY.
    quAttdDok->setUpdateSql(
        {{},
         QStringLiteral(
             "INSERT INTO ATTD_DOCUMENT (ATTD_DOCUMENT_ID, DOCUMENT_NAME, DESCRIPTION, READ_ON, ORIGIN) "
             "VALUES (:ATTD_DOCUMENT_ID, :DOCUMENT_NAME, :DESCRIPTION, :READ_ON, :ORIGIN) "
             "RETURNING MADE, MADE_BY, KINNITADA, KINNITATUD"),
         QStringLiteral(
             "UPDATE ATTD_DOCUMENT SET DOCUMENT_NAME = :DOCUMENT_NAME, DESCRIPTION = :DESCRIPTION, "
             "READ_ON = :READ_ON, ORIGIN = :ORIGIN WHERE ATTD_DOCUMENT_ID = :OLD_ATTD_DOCUMENT_ID "
             "RETURNING LAST_MODIFIED, LAST_MOD_BY, KINNITATUD"),
         QStringLiteral("DELETE FROM ATTD_DOCUMENT WHERE ATTD_DOCUMENT_ID = :OLD_ATTD_DOCUMENT_ID")});
    // Only ORIGIN of these starting values is sent by the insert. The two approval values serve
    // the row while it is being entered, and the insert returns the stored ones.
    quAttdDok->onNewRecord = [](zq::db::DataSet& ds) {
        ds.setValue(QStringLiteral("ORIGIN"), 0);
        ds.setValue(QStringLiteral("KINNITADA"), 0);
        ds.setValue(QStringLiteral("KINNITATUD"), 0);
    };
    quAttdDok->afterOpen = [](zq::db::DataSet& ds) {
        labelField(ds, "ATTD_DOCUMENT_ID", QStringLiteral("Manus ID"));
        labelField(ds, "DOCUMENT_NAME", QStringLiteral("Nimi"));
        labelField(ds, "DESCRIPTION", QStringLiteral("Kirjeldus"));
        // The hidden columns stay in the dataset for code to read; their caption is simply the
        // column name.
        for (const char* hidden : {"MADE", "MADE_BY", "LAST_MODIFIED", "LAST_MOD_BY", "READ_ON", "ORIGIN",
                                   "E_ARVE_IMP_ID", "ATTD_DOC_TYPE_ID", "MENETLUS_RING_ID", "KINNITADA",
                                   "KASUTAJA_TUTVUNUD", "KASUTAJA_PEAB_TUTVUMA"})
            labelField(ds, hidden, L(hidden), false);
        labelField(ds, "KINNITATUD", QStringLiteral("Kinnitatud"));
        if (zq::db::Field* f = ds.findField(QStringLiteral("KINNITATUD")))
            f->onGetText = [](zq::db::Field& fld, QString& text, bool display) {
                // Only the shown text is replaced. Text asked for editing, and a null value, keep
                // what the field supplied.
                if (!display || fld.isNull())
                    return;
                const int v = fld.value().toInt();
                // 1 and -1 get a word and anything else is blank, so an undecided document with 0
                // shows an empty cell instead of a number.
                text = v == 1    ? QStringLiteral("Kinnitatud")
                       : v == -1 ? QStringLiteral("Tagasi lükatud")
                                 : QString();
            };
    };
    dsAttcDok = new zq::db::DataSource(quAttdDok, this);

    // OCTET_LENGTH gives the size in bytes, so the list can show it without fetching the content
    // column. Adding ATTD_CONTENT to this query would load every file of the document into memory.
    quAttDokFile = newDataSet(
        QStringLiteral(
            "SELECT F.ATTD_DOCUMENT_FILE_ID, F.ATTD_DOCUMENT_ID, F.ATTD_MIME, F.ATTD_NAME, F.MADE, "
            "F.MADE_BY, F.MADE_BY_NAME, OCTET_LENGTH(F.ATTD_CONTENT) AS ATTD_SIZE "
            "FROM ATTD_DOCUMENT_FILE F WHERE F.ATTD_DOCUMENT_ID = :ATTD_DOCUMENT_ID "
            "ORDER BY F.ATTD_DOCUMENT_FILE_ID"),
        dsAttcDok);
    // The insert slot is empty as well, since file rows are not added through this dataset. The
    // update changes only the name and the MIME type and leaves the content alone.
    quAttDokFile->setUpdateSql(
        {{},
         {},
         QStringLiteral("UPDATE ATTD_DOCUMENT_FILE SET ATTD_NAME = :ATTD_NAME, ATTD_MIME = :ATTD_MIME "
                        "WHERE ATTD_DOCUMENT_FILE_ID = :OLD_ATTD_DOCUMENT_FILE_ID"),
         QStringLiteral(
             "DELETE FROM ATTD_DOCUMENT_FILE WHERE ATTD_DOCUMENT_FILE_ID = :OLD_ATTD_DOCUMENT_FILE_ID")});
    quAttDokFile->afterOpen = [](zq::db::DataSet& ds) {
        labelField(ds, "ATTD_DOCUMENT_FILE_ID", QStringLiteral("Faili ID"), false);
        labelField(ds, "ATTD_DOCUMENT_ID", QStringLiteral("Dok ID"), false);
        labelField(ds, "ATTD_MIME", QStringLiteral("Mime"), false);
        labelField(ds, "ATTD_NAME", QStringLiteral("Name"));
        labelField(ds, "MADE", QStringLiteral("Lisatud"));
        labelField(ds, "MADE_BY", QStringLiteral("Lisaja"), false);
        labelField(ds, "MADE_BY_NAME", QStringLiteral("Lisaja"));
        labelField(ds, "ATTD_SIZE", QStringLiteral("Suurus"));
    };

    // Rows with an order number come first and those without one follow by user name: orders 2,
    // null and 1 are listed as 1, 2, null.
    quAttdDokTutvu = newDataSet(
        QStringLiteral("SELECT T.ATTD_DOCUMENT_ID, T.KASUTAJA, T.KINNITUSE_LIIK, T.KINNITATUD, T.KOMMENT, "
                       "T.TUTVUM_AEG, T.VAJAB_TUTVUMIST, T.KINNITUS_JARJEKORD FROM ATTD_DOKUMENT_TUTVU T "
                       "WHERE T.ATTD_DOCUMENT_ID = :ATTD_DOCUMENT_ID "
                       "ORDER BY T.KINNITUS_JARJEKORD NULLS LAST, T.KASUTAJA"),
        dsAttcDok);
    quAttdDokTutvu->setReadOnly(true);
    quAttdDokTutvu->afterOpen = [](zq::db::DataSet& ds) {
        labelField(ds, "ATTD_DOCUMENT_ID", QStringLiteral("Manus ID"), false);
        labelField(ds, "KASUTAJA", QStringLiteral("Kasutaja"));
        labelField(ds, "KINNITUSE_LIIK", QStringLiteral("Roll"));
        labelField(ds, "KINNITATUD", QStringLiteral("Otsus"));
        labelField(ds, "KOMMENT", QStringLiteral("Kommentaar"));
        labelField(ds, "TUTVUM_AEG", QStringLiteral("Aeg"));
        labelField(ds, "VAJAB_TUTVUMIST", QStringLiteral("Vajab tutvumist"), false);
        labelField(ds, "KINNITUS_JARJEKORD", QStringLiteral("Järjekord"), false);
        if (zq::db::Field* f = ds.findField(QStringLiteral("KINNITUSE_LIIK")))
            f->onGetText = [](zq::db::Field& fld, QString& text, bool display) {
                if (fld.isNull())
                    return;
                const int v = fld.value().toInt();
                // For editing the text is the bare number, for display the role's word: 2 gives
                // "2" or "Kinnitaja". A number without a role shows as blank.
                text = !display ? QString::number(v)
                       : v == 1 ? QStringLiteral("Kooskõlastaja")
                       : v == 2 ? QStringLiteral("Kinnitaja")
                                : QString();
            };
        if (zq::db::Field* f = ds.findField(QStringLiteral("KINNITATUD")))
            f->onGetText = [](zq::db::Field& fld, QString& text, bool display) {
                if (!display || fld.isNull())
                    return;
                text = fld.value().toInt() == 1 ? QStringLiteral("Kinnitatud")
                                                : QStringLiteral("Tagasi lükatud");
            };
    };
}

// The objects the document is attached to, one list per kind of object.
void TdmAttdDok::createLinkDatasets() {
    // The objects' own columns join in once their tables exist; until then
    // the links show the object's id.
    const bool kanded = tableExists(QStringLiteral("KANDE_HEAD"));
    const bool lDokid = tableExists(QStringLiteral("L_DOK_HEAD"));
    // This becomes the last branch of the union below, so its columns must match the first branch
    // in number, order and type; its own aliases have no effect. With KANDE_HEAD present, the
    // inner join leaves out links whose entry is gone or has STATE 2. Without that table every
    // link is listed, with the entry's id as DOK_NR.
    const QString kanneRows =
        kanded
            ? QStringLiteral(
                  "SELECT CAST('Kanne' AS VARCHAR(20)) AS SEOSE_TYYP, A.HEAD_ID, CAST(K.DOK_NR AS "
                  "VARCHAR(30)) "
                  "AS DOK_NR, K.DOK_KUUP, CAST(K.KANDE_NR AS VARCHAR(100)) AS DOK_NIMI, "
                  "CAST(K.DOK_TYYP AS VARCHAR(20)) AS TEH_LIIK_KOOD, CAST(K.DOK_TEG_NIMI AS VARCHAR(100)) AS "
                  "TEH_LIIK_NIMI, A.ATTD_DOCUMENT_ID, A.ATTD_KANNE_ID AS LINK_ID FROM ATTD_KANNE A "
                  "JOIN KANDE_HEAD K ON K.HEAD_ID = A.HEAD_ID AND K.STATE <> 2 "
                  "WHERE A.ATTD_DOCUMENT_ID = :ATTD_DOCUMENT_ID")
            : QStringLiteral(
                  "SELECT CAST('Kanne' AS VARCHAR(20)), A.HEAD_ID, CAST(A.HEAD_ID AS VARCHAR(30)), "
                  "CAST(NULL AS DATE), CAST(NULL AS VARCHAR(100)), CAST(NULL AS VARCHAR(20)), "
                  "CAST(NULL AS VARCHAR(100)), A.ATTD_DOCUMENT_ID, A.ATTD_KANNE_ID FROM ATTD_KANNE A "
                  "WHERE A.ATTD_DOCUMENT_ID = :ATTD_DOCUMENT_ID");
    // The first branch names the columns and casts its nulls, giving them a type for the branches
    // that follow. Contract 17 appears as SEOSE_TYYP "Leping", HEAD_ID 17 and DOK_NR "17", with
    // date and name null. HEAD_ID and LINK_ID come from different tables in each branch, so
    // neither identifies a row without SEOSE_TYYP.
    quAttdDokKontiva = newDataSet(
        QStringLiteral(
            "SELECT CAST('Leping' AS VARCHAR(20)) AS SEOSE_TYYP, A.LEPING_ID AS HEAD_ID, "
            "CAST(A.LEPING_ID AS VARCHAR(30)) AS DOK_NR, CAST(NULL AS DATE) AS DOK_KUUP, "
            "CAST(NULL AS VARCHAR(100)) AS DOK_NIMI, CAST(NULL AS VARCHAR(20)) AS TEH_LIIK_KOOD, "
            "CAST(NULL AS VARCHAR(100)) AS TEH_LIIK_NIMI, A.ATTD_DOCUMENT_ID, A.ATTD_LEPING_ID AS "
            "LINK_ID FROM ATTD_LEPING A WHERE A.ATTD_DOCUMENT_ID = :ATTD_DOCUMENT_ID "
            "UNION ALL SELECT 'Projekt', A.PROJEKT_ID, CAST(A.PROJEKT_ID AS VARCHAR(30)), NULL, NULL, "
            "NULL, NULL, A.ATTD_DOCUMENT_ID, A.ATTD_PROJEKT_ID FROM ATTD_PROJEKT A "
            "WHERE A.ATTD_DOCUMENT_ID = :ATTD_DOCUMENT_ID UNION ALL ") +
            kanneRows,
        dsAttcDok);
    quAttdDokKontiva->setReadOnly(true);
    quAttdDokKontiva->afterOpen = [](zq::db::DataSet& ds) {
        labelField(ds, "SEOSE_TYYP", QStringLiteral("Seose tüüp"));
        labelField(ds, "HEAD_ID", QStringLiteral("HEAD_ID"), false);
        labelField(ds, "DOK_NR", QStringLiteral("Dokumendi nr"));
        labelField(ds, "DOK_KUUP", QStringLiteral("Kuupäev"));
        labelField(ds, "DOK_NIMI", QStringLiteral("Nimi/ Kande nr"));
        labelField(ds, "TEH_LIIK_KOOD", QStringLiteral("Dok tüüp"));
        labelField(ds, "TEH_LIIK_NIMI", QStringLiteral("Dok teg nimi"));
        labelField(ds, "ATTD_DOCUMENT_ID", QStringLiteral("Manus ID"), false);
        labelField(ds, "LINK_ID", QStringLiteral("LINK_ID"), false);
    };

    // The left join keeps a link in the list when its L_DOK_HEAD row is missing; the joined
    // columns are then null. Without the table at all, the query returns just the three id
    // columns.
    quAttdDokDok = newDataSet(
        lDokid
            ? QStringLiteral(
                  "SELECT A.ATTD_L_DOK_ID, A.ATTD_DOCUMENT_ID, A.L_DOK_HEAD_ID, H.DOK_NR, H.DOK_KUUP, "
                  "H.TEH_LIIK_KOOD, H.DOK_TEG_NR, H.SELGITUS FROM ATTD_L_DOK A "
                  "LEFT JOIN L_DOK_HEAD H ON H.L_DOK_HEAD_ID = A.L_DOK_HEAD_ID "
                  "WHERE A.ATTD_DOCUMENT_ID = :ATTD_DOCUMENT_ID ORDER BY A.ATTD_L_DOK_ID")
            : QStringLiteral("SELECT A.ATTD_L_DOK_ID, A.ATTD_DOCUMENT_ID, A.L_DOK_HEAD_ID FROM ATTD_L_DOK A "
                             "WHERE A.ATTD_DOCUMENT_ID = :ATTD_DOCUMENT_ID ORDER BY A.ATTD_L_DOK_ID"),
        dsAttcDok);
    quAttdDokDok->setReadOnly(true);
    zq::db::setDisplayLabelsOnOpen(*quAttdDokDok, {{"DOK_NR", "Dokumendi nr"},
                                                   {"DOK_KUUP", "Kuupäev"},
                                                   {"TEH_LIIK_KOOD", "Teh. liik"},
                                                   {"DOK_TEG_NR", "Tegelik nr"},
                                                   {"SELGITUS", "Selgitus"}});

    // Links stay listed when their asset or act is gone, so they can still
    // be removed.
    quAttdDokPV = newDataSet(
        QStringLiteral(
            "SELECT CAST('Põhivara akt' AS VARCHAR(20)) AS SEOSE_TYYP, A.PV_AKT_HEAD_ID AS HEAD_ID, "
            "A.ATTD_DOCUMENT_ID, A.ATTD_PV_AKT_ID AS LINK_ID, H.PV_ID, P.PV_NIMI, P.PV_KIRJELDUS, "
            "P.JOON_KOOD, "
            "P.SEERIANUMBER, P.TOOTMISKUUP, P.MARK, P.MUDEL, H.PV_AKTI_LIIK FROM ATTD_PV_AKT A "
            "LEFT JOIN PV_AKT_HEAD H ON H.PV_AKT_HEAD_ID = A.PV_AKT_HEAD_ID "
            "LEFT JOIN POHIVARA P ON P.PV_ID = H.PV_ID "
            "WHERE A.ATTD_DOCUMENT_ID = :ATTD_DOCUMENT_ID UNION ALL "
            "SELECT 'Põhivara', A.PV_ID, A.ATTD_DOCUMENT_ID, A.ATTD_POHIVARA_ID, A.PV_ID, P.PV_NIMI, "
            "P.PV_KIRJELDUS, P.JOON_KOOD, P.SEERIANUMBER, P.TOOTMISKUUP, P.MARK, P.MUDEL, "
            "CAST(NULL AS INTEGER) FROM ATTD_POHIVARA A LEFT JOIN POHIVARA P ON P.PV_ID = A.PV_ID "
            "WHERE A.ATTD_DOCUMENT_ID = :ATTD_DOCUMENT_ID"),
        dsAttcDok);
    // In an act's row HEAD_ID is the act and PV_ID the asset it concerns; in an asset's row both
    // are the asset's id and PV_AKTI_LIIK is null. LINK_ID likewise belongs to ATTD_PV_AKT or
    // ATTD_POHIVARA depending on SEOSE_TYYP.
    quAttdDokPV->setReadOnly(true);
    zq::db::setDisplayLabelsOnOpen(*quAttdDokPV, {{"SEOSE_TYYP", "Seose tüüp"},
                                                  {"PV_ID", "Põhivara ID"},
                                                  {"PV_NIMI", "Põhivara nimi"},
                                                  {"PV_KIRJELDUS", "Kirjeldus"},
                                                  {"JOON_KOOD", "Joonkood"},
                                                  {"SEERIANUMBER", "Seerianumber"},
                                                  {"TOOTMISKUUP", "Tootmiskuupäev"},
                                                  {"MARK", "Mark"},
                                                  {"MUDEL", "Mudel"},
                                                  {"PV_AKTI_LIIK", "Akti liik"}});
    // Covers the act links alone, with more of the act's and the asset's columns than the combined
    // list above. Both joins are left joins, so an act that no longer exists still gives a row.
    quAttdPvAkt = newDataSet(
        QStringLiteral("SELECT A.PV_AKT_HEAD_ID, H.DOK_KUUP, H.MADE, A.ATTD_DOCUMENT_ID, H.SELGITUS, "
                       "H.TEH_LIIK_KOOD, P.PV_NIMI, H.PV_ID, H.PV_AKTI_LIIK, P.PV_GR_KOOD, "
                       "P.PV_KIRJELDUS, P.LEPING_ID, P.PROJEKT_ID, A.ATTD_PV_AKT_ID "
                       "FROM ATTD_PV_AKT A LEFT JOIN PV_AKT_HEAD H ON H.PV_AKT_HEAD_ID = A.PV_AKT_HEAD_ID "
                       "LEFT JOIN POHIVARA P ON P.PV_ID = H.PV_ID "
                       "WHERE A.ATTD_DOCUMENT_ID = :ATTD_DOCUMENT_ID ORDER BY H.DOK_KUUP, "
                       "A.PV_AKT_HEAD_ID"),
        dsAttcDok);
    quAttdPvAkt->setReadOnly(true);
    // The period dates come from the card when it has its own and from the period row otherwise:
    // P_PER_ALGUS_ERI of 10 March wins over a period start of 1 March, and a null there gives 1
    // March. Start and end are chosen separately. The parameter keeps the master's column name
    // although this table's column is ATTD_DOKUMENT_ID.
    quAttdPalgaAk = newDataSet(
        QStringLiteral("SELECT A.ATTD_PALGA_AK_HEAD_ID, A.PALGA_AK_HEAD_ID, A.ATTD_DOKUMENT_ID, "
                       "H.PALGA_AK_NR, H.VERSIOON, IP.ISIK_KOGUNIMI, COALESCE(H.P_PER_ALGUS_ERI, "
                       "P.P_PER_ALGUS) AS P_PER_ALGUS_USE, COALESCE(H.P_PER_LOPP_ERI, P.P_PER_LOPP) "
                       "AS P_PER_LOPP_USE FROM ATTD_PALGA_AK_HEAD A LEFT JOIN PALGA_AK_HEAD H ON "
                       "H.PALGA_AK_HEAD_ID = A.PALGA_AK_HEAD_ID LEFT JOIN PALGA_PERIOODID P ON "
                       "P.P_PER_ID = H.P_PER_ID LEFT JOIN ISIKUTE_POHI IP ON IP.I_K_ID = H.I_K_ID "
                       "WHERE A.ATTD_DOKUMENT_ID = :ATTD_DOCUMENT_ID ORDER BY H.PALGA_AK_NR, "
                       "H.VERSIOON"),
        dsAttcDok);
    quAttdPalgaAk->setReadOnly(true);
}

// The round templates and their members.
void TdmAttdDok::createRoundDatasets() {
    quMenetlusRingid =
        newDataSet(QStringLiteral("SELECT MENETLUS_RING_ID, MENETLUS_RING_NIMI FROM MENETLUS_RING "
                                  "ORDER BY MENETLUS_RING_NIMI"),
                   nullptr);
    quMenetlusRingid->setGeneratorField(
        {QStringLiteral("MENETLUS_RING_ID"), QStringLiteral("GEN_MENETLUS_RING_ID")});
    quMenetlusRingid->setUpdateSql(
        {{},
         QStringLiteral("INSERT INTO MENETLUS_RING (MENETLUS_RING_ID, MENETLUS_RING_NIMI) "
                        "VALUES (:MENETLUS_RING_ID, :MENETLUS_RING_NIMI)"),
         QStringLiteral("UPDATE MENETLUS_RING SET MENETLUS_RING_NIMI = :MENETLUS_RING_NIMI "
                        "WHERE MENETLUS_RING_ID = :OLD_MENETLUS_RING_ID"),
         QStringLiteral("DELETE FROM MENETLUS_RING WHERE MENETLUS_RING_ID = :OLD_MENETLUS_RING_ID")});
    quMenetlusRingid->afterOpen = [](zq::db::DataSet& ds) {
        labelField(ds, "MENETLUS_RING_ID", QStringLiteral("Menetlusringi ID"));
        labelField(ds, "MENETLUS_RING_NIMI", QStringLiteral("Nimi"));
    };
    // Must exist before quMenetlejad is created, which takes it as its master.
    dsMenetlusRingid = new zq::db::DataSource(quMenetlusRingid, this);
    // Members are ordered by role first and by order number within the role, so a role 1 member
    // with number 5 stands before a role 2 member with number 1.
    quMenetlejad = newDataSet(
        QStringLiteral(
            "SELECT M.MENETLEJAD_ID, M.KASUTAJA, M.JARJEKORD_NE, M.KINNITUSE_LIIK, M.MENETLUS_RING_ID, "
            "R.MENETLUS_RING_NIMI FROM MENETLEJAD M JOIN MENETLUS_RING R ON R.MENETLUS_RING_ID = "
            "M.MENETLUS_RING_ID WHERE M.MENETLUS_RING_ID = :MENETLUS_RING_ID "
            "ORDER BY M.KINNITUSE_LIIK, M.JARJEKORD_NE"),
        dsMenetlusRingid);
    quMenetlejad->setGeneratorField({QStringLiteral("MENETLEJAD_ID"), QStringLiteral("GEN_MENETLEJAD_ID")});
    // Names are stored trimmed and in upper case, the form Kasutaja() returns. The update leaves
    // MENETLUS_RING_ID out, so an edited member stays in its round.
    quMenetlejad->setUpdateSql(
        {{},
         QStringLiteral("INSERT INTO MENETLEJAD (MENETLEJAD_ID, KASUTAJA, JARJEKORD_NE, KINNITUSE_LIIK, "
                        "MENETLUS_RING_ID) VALUES (:MENETLEJAD_ID, UPPER(TRIM(:KASUTAJA)), :JARJEKORD_NE, "
                        ":KINNITUSE_LIIK, :MENETLUS_RING_ID)"),
         QStringLiteral(
             "UPDATE MENETLEJAD SET KASUTAJA = UPPER(TRIM(:KASUTAJA)), JARJEKORD_NE = :JARJEKORD_NE, "
             "KINNITUSE_LIIK = :KINNITUSE_LIIK WHERE MENETLEJAD_ID = :OLD_MENETLEJAD_ID"),
         QStringLiteral("DELETE FROM MENETLEJAD WHERE MENETLEJAD_ID = :OLD_MENETLEJAD_ID")});
    // A member refers to a stored round: a round still being entered is saved first.
    quMenetlejad->beforeInsert = [this](zq::db::DataSet&) {
        // Only a round in the Insert state is still unstored. One being edited already has its row
        // and is not posted here.
        if (quMenetlusRingid->state() == zq::db::DataSetState::Insert) {
            quMenetlusRingid->post();
            // Posting ends the entry of the round, so it is put back into editing and the user can
            // go on changing its name while adding members.
            quMenetlusRingid->edit();
        }
    };
    quMenetlejad->onNewRecord = [this](zq::db::DataSet& ds) {
        // The round's id is copied from the current round, which beforeInsert has already stored
        // if it was new.
        ds.setValue(QStringLiteral("MENETLUS_RING_ID"),
                    quMenetlusRingid->value(QStringLiteral("MENETLUS_RING_ID")));
        // The proposed number follows the largest one in the round: members 1, 2 and 5 lead to 6,
        // and gaps are not filled.
        ds.setValue(QStringLiteral("JARJEKORD_NE"), GetNextMenetlejaJrk());
    };
    quMenetlejad->afterOpen = [](zq::db::DataSet& ds) {
        labelField(ds, "MENETLEJAD_ID", QStringLiteral("MENETLEJAD_ID"), false);
        labelField(ds, "KASUTAJA", QStringLiteral("Kasutaja"));
        labelField(ds, "JARJEKORD_NE", QStringLiteral("Järjekorra nr"), false);
        labelField(ds, "KINNITUSE_LIIK", QStringLiteral("Roll"));
        labelField(ds, "MENETLUS_RING_ID", QStringLiteral("MENETLUS_RING_ID"), false);
        labelField(ds, "MENETLUS_RING_NIMI", QStringLiteral("MENETLUS_RING_NIMI"), false);
        zq::db::Field* f = ds.findField(QStringLiteral("KINNITUSE_LIIK"));
        if (!f)
            return;
        // No default role is given to a new member, so one must be chosen before the row can be
        // saved.
        f->setRequired(true);
        f->onGetText = [](zq::db::Field& fld, QString& text, bool display) {
            if (fld.isNull())
                return;
            const int v = fld.value().toInt();
            text = !display ? QString::number(v)
                   : v == 1 ? QStringLiteral("Kooskõlastaja")
                   : v == 2 ? QStringLiteral("Kinnitaja")
                            : QString();
        };
        // Exact texts only: anything else leaves the role as it was.
        f->onSetText = [](zq::db::Field& fld, const QString& text) {
            // Accepts both forms that onGetText produces, the editing number and the displayed
            // word, so either can be written back unchanged. The comparison is exact: "kinnitaja"
            // or "2 " changes nothing. The word with õ is compared as QStringLiteral because
            // QLatin1String would misread its UTF-8 bytes.
            if (text == QLatin1String("1") || text == QStringLiteral("Kooskõlastaja"))
                fld.setValue(1);
            else if (text == QLatin1String("2") || text == QLatin1String("Kinnitaja"))
                fld.setValue(2);
        };
    };
}

// With three files of which the second is a refused kind, oneForAll gives one linked document
// holding two files; without it there are two documents, each linked to the object. The result is
// 2 both times.
int AddFilesAsAttachments(TdmMainData& mainData, TAttdLinkKind kind, int objectId, const QStringList& files,
                          bool oneForAll) {
    // An object that has not been saved has no id to link to, so nothing is stored for it.
    if (objectId <= 0 || files.isEmpty())
        return 0;
    // The documents' list is not opened: nothing here reads it, and each new
    // document would read it all again.
    TdmAttdDok store(mainData, nullptr, false, false, 0);
    // Id of the document stored last; 0 means that no file has been stored yet. With oneForAll it
    // stays at the first document, since the later files take the branch that does not change it.
    int document = 0;
    int added = 0;
    for (const QString& file : files) {
        // Refused kinds are dropped here without a message and do not count.
        if (!IsAllowedAttachmentFile(file))
            continue;
        // Starts only after a document exists. If the first file could not be read, the next one
        // takes its place and creates the document. No link is added in this branch, because the
        // document was linked when it was made.
        if (oneForAll && document > 0) {
            if (store.AddFileToAttdDocument(file) == document)
                ++added;
            continue;
        }
        // A file that cannot be read gives 0 and is left out, while the loop goes on with the
        // rest.
        const int made = store.AddNewAttdDocumentWithFile(file);
        if (made <= 0)
            continue;
        // The link is made in the same store, and so in the same transaction, as the document it
        // refers to.
        store.addLink(kind, objectId, made);
        // The further files of the one document go into it.
        if (oneForAll)
            store.OpenDocument(made);
        // Set in both modes, but read only with oneForAll, where it sends the following files to
        // the branch above.
        document = made;
        ++added;
    }
    // The store was built without a caller's transaction, so this commits its own, and it has to
    // happen before the store goes out of scope.
    store.saveChanges();
    return added;
}

} // namespace zq::maindata
