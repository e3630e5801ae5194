// The operations of the attachment store: documents and files, links, read
// marks and approval.

#include "core/db/blob.h"
#include "core/db/query.h"
#include "core/db/querydataset.h"
#include "core/db/savepoint_scope.h"
#include "core/db/transaction.h"
#include "core/maindata/attd_dok.h"
#include "core/maindata/attd_files.h"
#include "core/maindata/maindata.h"
#include "core/util/error.h"
#include "core/util/file_writer.h"
#include "core/util/user_dialogs.h"

#include <QFile>
#include <QFileInfo>
#include <QList>

#include <cerrno>

using namespace zq::util;

namespace zq::maindata {

namespace {

// SQL identifiers of one link table. They are put into the statement text with arg(), because a
// table or column name cannot be bound as a parameter; the ids themselves are bound.
struct LinkColumns {
    QString table, keyColumn, docColumn, ownerColumn, generator;
};

// Builds the names by rule where the tables follow one: a table X gets the key column X_ID and the
// generator GEN_X_ID. The document and owner columns follow no such rule and are chosen by kind.
LinkColumns linkColumns(TAttdLinkKind kind) {
    const QString table = TdmAttdDok::linkTable(kind);
    LinkColumns c;
    c.table = table;
    c.keyColumn = table + QStringLiteral("_ID");
    // The PalgaAk table spells this column with a K; the shared spelling would name a column that
    // is not the one used for it.
    c.docColumn = kind == TAttdLinkKind::PalgaAk ? QStringLiteral("ATTD_DOKUMENT_ID")
                                                 : QStringLiteral("ATTD_DOCUMENT_ID");
    // There is no default branch: a kind added without a case here keeps an empty ownerColumn, and
    // the SQL built from it is malformed.
    switch (kind) {
    case TAttdLinkKind::Kanne:
        c.ownerColumn = QStringLiteral("HEAD_ID");
        break;
    case TAttdLinkKind::LDok:
        c.ownerColumn = QStringLiteral("L_DOK_HEAD_ID");
        break;
    case TAttdLinkKind::Leping:
        c.ownerColumn = QStringLiteral("LEPING_ID");
        break;
    case TAttdLinkKind::Projekt:
        c.ownerColumn = QStringLiteral("PROJEKT_ID");
        break;
    case TAttdLinkKind::Pohivara:
        c.ownerColumn = QStringLiteral("PV_ID");
        break;
    case TAttdLinkKind::PvAkt:
        c.ownerColumn = QStringLiteral("PV_AKT_HEAD_ID");
        break;
    case TAttdLinkKind::PalgaAk:
        c.ownerColumn = QStringLiteral("PALGA_AK_HEAD_ID");
        break;
    }
    c.generator = QStringLiteral("GEN_") + c.keyColumn;
    return c;
}

// Addresses the content column of one file row. Writing (streamFile) and reading (SaveFileContent)
// both go through it, so they always mean the same cell.
zq::db::BlobCell contentCell(int fileId) {
    return {QStringLiteral("ATTD_DOCUMENT_FILE"), QStringLiteral("ATTD_CONTENT"),
            QStringLiteral("ATTD_DOCUMENT_FILE_ID"), fileId};
}

// Runs one statement with each map entry bound by name. It commits nothing: the public operations
// call commitOwn once their whole change is done.
void exec(zq::db::Transaction& tr, const QString& sql, const QVariantMap& params = {}) {
    zq::db::Query q(tr, sql);
    for (auto it = params.cbegin(); it != params.cend(); ++it)
        q.setParam(it.key(), it.value());
    q.execute();
}

// Parameter names shared by the link, read mark and approval statements: kD binds the document id,
// kK the user.
const QString kD = QStringLiteral("D");
const QString kK = QStringLiteral("K");

} // namespace

// Commits only a transaction held in m_ownTr. Without one the changes stay pending in m_tr, and
// whoever controls that transaction decides about them. The retaining commit keeps the transaction
// context going, so work can continue in it.
void TdmAttdDok::commitOwn() {
    if (m_ownTr && m_ownTr->isActive())
        m_ownTr->commitRetaining();
}

// Gives 0 for "no document": the data set is closed, it is empty (eof and bof together), or its
// row is still being inserted and so is not yet stored for files or links to refer to.
int TdmAttdDok::currentDocId() const {
    if (!quAttdDok->isActive() || quAttdDok->state() == zq::db::DataSetState::Insert ||
        (quAttdDok->eof() && quAttdDok->bof()))
        return 0;
    return quAttdDok->value(QStringLiteral("ATTD_DOCUMENT_ID")).toInt();
}

// A positive id wins, anything else means the current row of quAttdDok. The result can still be 0
// when there is no such row; addLink turns that into an error.
int TdmAttdDok::resolveDoc(int docId) const {
    return docId > 0 ? docId : currentDocId();
}

// The condition looks at one link kind only, so a document linked through another kind still
// passes. It refers to ATTD_DOCUMENT by its full name, so the outer query must not give that table
// an alias. The caller adds the joining AND.
QString TdmAttdDok::GetUnlinkedFilterSql(TAttdLinkKind kind) {
    const LinkColumns c = linkColumns(kind);
    return QStringLiteral(" NOT EXISTS (SELECT %1 FROM %2 WHERE %2.%3 = ATTD_DOCUMENT.ATTD_DOCUMENT_ID) ")
        .arg(c.keyColumn, c.table, c.docColumn);
}

// Rewrites the SQL of quAttdDok itself, so the filter stays in force for later calls of
// requeryDocuments and OpenDocument until the next openList.
void TdmAttdDok::openList(const TAttdListFilter& filter, int keepId) {
    QString sql;
    QStringList where;
    // The brackets matter: the conditions are joined with AND, which binds tighter than the OR
    // between name and description.
    if (!filter.nameText.trimmed().isEmpty())
        where << QStringLiteral(
            "(ATTD_DOCUMENT.DOCUMENT_NAME CONTAINING :NIMI OR ATTD_DOCUMENT.DESCRIPTION CONTAINING :NIMI)");
    if (filter.unlinked)
        where << GetUnlinkedFilterSql(filter.unlinkedKind);
    if (filter.onlyToReadOrConfirm)
        where << QStringLiteral(
            "EXISTS (SELECT 1 FROM ATTD_DOKUMENT_TUTVU T WHERE T.ATTD_DOCUMENT_ID = "
            "ATTD_DOCUMENT.ATTD_DOCUMENT_ID AND T.KASUTAJA = :KASUTAJA AND (T.VAJAB_TUTVUMIST > 0 "
            "OR T.KINNITUSE_LIIK > 0 AND T.KINNITUS_JARJEKORD IS NOT NULL))");
    QString base = quAttdDok->sql();
    // The current SQL may already hold the conditions and ORDER BY of an earlier call. Everything
    // after this marker is dropped, so filters replace each other instead of piling up. sizeof
    // counts the closing zero, hence the - 1: the marker has 28 characters, so one found at 200
    // keeps the first 228.
    const qsizetype cut = base.indexOf(QStringLiteral(" OR :P_ATTD_DOCUMENT_ID = 0)"));
    if (cut > 0)
        base = base.left(cut + int(sizeof(" OR :P_ATTD_DOCUMENT_ID = 0)")) - 1);
    sql = base;
    for (const QString& w : std::as_const(where))
        sql += QStringLiteral(" AND ") + w;
    sql += QStringLiteral(" ORDER BY ATTD_DOCUMENT.ATTD_DOCUMENT_ID DESC");
    quAttdDok->close();
    quAttdDok->setSql(sql);
    quAttdDok->setParam(QStringLiteral("KASUTAJA"), Kasutaja());
    // With 0 the ":P_ATTD_DOCUMENT_ID = 0" branch is true for every row, which makes this a list;
    // requeryDocuments later recognises list mode by the same 0.
    quAttdDok->setParam(QStringLiteral("P_ATTD_DOCUMENT_ID"), 0);
    // NIMI is in the statement only when the name condition was added above, so it is bound only
    // if the data set knows it.
    if (quAttdDok->paramNames().contains(QStringLiteral("NIMI")))
        quAttdDok->setParam(QStringLiteral("NIMI"), filter.nameText.trimmed());
    quAttdDok->open();
    if (keepId > 0)
        quAttdDok->locate(QStringLiteral("ATTD_DOCUMENT_ID"), keepId);
}

// An id that is not positive is turned into -1 and not passed on, because 0 would select the whole
// list instead of no document.
void TdmAttdDok::OpenDocument(int docId) {
    quAttdDok->close();
    quAttdDok->setParam(QStringLiteral("P_ATTD_DOCUMENT_ID"), docId > 0 ? docId : -1);
    quAttdDok->open();
}

// Reloads quAttdDok after a change and returns to the row keepId. A closed data set stays closed.
void TdmAttdDok::requeryDocuments(int keepId) {
    if (!quAttdDok->isActive())
        return;
    // List mode (0) keeps its parameter. Single-document mode follows keepId: after adding
    // document 57 it shows 57, and after a deletion, called with 0, it gets -1 and shows none.
    if (quAttdDok->param(QStringLiteral("P_ATTD_DOCUMENT_ID")).toInt() != 0)
        quAttdDok->setParam(QStringLiteral("P_ATTD_DOCUMENT_ID"), keepId > 0 ? keepId : -1);
    quAttdDok->close();
    quAttdDok->open();
    if (keepId > 0)
        quAttdDok->locate(QStringLiteral("ATTD_DOCUMENT_ID"), keepId);
}

// Takes the id from the generator before inserting, so that the file row can refer to it without
// reading the document back. The name is the last path element, cut to 100 characters. Committing
// is left to the caller.
int TdmAttdDok::insertDocument(const QString& fileName) {
    const int id = int(zq::db::generatorValue(*m_tr, QStringLiteral("GEN_ATTD_DOCUMENT_ID")));
    exec(*m_tr,
         QStringLiteral(
             "INSERT INTO ATTD_DOCUMENT (ATTD_DOCUMENT_ID, DOCUMENT_NAME, ORIGIN) VALUES (:ID, :NIMI, 0)"),
         {{QStringLiteral("ID"), id}, {QStringLiteral("NIMI"), QFileInfo(fileName).fileName().left(100)}});
    return id;
}

// Creates the file row without its content. streamFile then writes the content into the row with
// the returned id, so this has to come first, inside the same savepoint.
int TdmAttdDok::insertFileRow(int docId, const QString& fileName) {
    const int id = int(zq::db::generatorValue(*m_tr, QStringLiteral("GEN_ATTD_DOCUMENT_FILE_ID")));
    // Stays empty when nobody is logged in or the user has no name, and is then stored as NULL
    // rather than as an empty text.
    QString madeByName;
    if (m_dm.isLoggedIn())
        madeByName = m_dm.GetKasutajaNimi(m_dm.GetKasKood()).left(100);
    exec(*m_tr,
         QStringLiteral(
             "INSERT INTO ATTD_DOCUMENT_FILE (ATTD_DOCUMENT_FILE_ID, ATTD_DOCUMENT_ID, ATTD_NAME, ATTD_MIME, "
             "MADE_BY_NAME) VALUES (:ID, :DOC, :NIMI, :MIME, :NAME)"),
         {{QStringLiteral("ID"), id},
          {QStringLiteral("DOC"), docId},
          {QStringLiteral("NIMI"), QFileInfo(fileName).fileName().left(250)},
          {QStringLiteral("MIME"), attachmentMimeType(fileName).left(100)},
          {QStringLiteral("NAME"), madeByName.isEmpty() ? QVariant() : QVariant(madeByName)}});
    return id;
}

// Copies a local file into the content of an existing row. False means the file could not be
// opened or read, and the caller has to undo its own row changes; a database failure leaves as an
// exception. The dialog appears only when report is set.
bool TdmAttdDok::streamFile(int fileId, const QString& fileName, bool report) {
    QFile file(fileName);
    QString cause;
    if (!file.open(QIODevice::ReadOnly)) {
        cause = file.errorString();
    } else {
        try {
            zq::db::writeBlobCell(*m_tr, contentCell(fileId), file);
            return true;
        } catch (const EZQError& e) {
            // The same exception type can come from either side of the copy. The state of the
            // QFile tells them apart: without a file error it was the database.
            if (file.error() == QFileDevice::NoError)
                throw; // the database failed, not the file
            cause = file.errorString();
        }
    }
    if (report)
        getUserDialogs().Error(QFileInfo(fileName).fileName() + QStringLiteral(": ") + cause);
    return false;
}

bool TdmAttdDok::LoadFileContent(int fileId, const QString& fileName) {
    return streamFile(fileId, fileName, true);
}

// Returns the new document id, or 0 when the kind of file is refused or the file cannot be read.
int TdmAttdDok::AddNewAttdDocumentWithFile(const QString& fileName) {
    if (!IsAllowedAttachmentFile(fileName))
        return 0;
    int id = 0;
    {
        // Document, file row and content stand or fall together: an unreadable file leaves no
        // document without content. Only these rows are undone, so earlier work in m_tr survives.
        zq::db::SavepointScope sp(*m_tr);
        id = insertDocument(fileName);
        const int fileId = insertFileRow(id, fileName);
        if (!streamFile(fileId, fileName, true)) {
            sp.rollback();
            return 0;
        }
        sp.release();
    }
    // The commit comes after the savepoint is released, and the reload after the commit, so the
    // list can be positioned on the new document.
    commitOwn();
    requeryDocuments(id);
    return id;
}

// Returns the document the file was meant for, also when the file was refused or could not be
// read, so the result does not tell whether a file was stored. Without a current document a new
// one is made.
int TdmAttdDok::AddFileToAttdDocument(const QString& fileName) {
    // A file refers to a stored document: one still being entered is saved first.
    if (quAttdDok->isEditing())
        quAttdDok->post();
    const int docId = currentDocId();
    if (docId <= 0)
        return AddNewAttdDocumentWithFile(fileName);
    if (!IsAllowedAttachmentFile(fileName))
        return docId;
    {
        zq::db::SavepointScope sp(*m_tr);
        const int fileId = insertFileRow(docId, fileName);
        if (!streamFile(fileId, fileName, true))
            sp.rollback();
        else
            sp.release();
    }
    commitOwn();
    if (quAttDokFile->isActive())
        quAttDokFile->requery();
    return docId;
}

// Keeps the row and its id, and with them the tie to the document; name, MIME type and content
// change.
bool TdmAttdDok::replaceFileContent(int fileId, const QString& fileName) {
    {
        // The new name is written before the content. If the file then cannot be read, the
        // rollback brings the old name back, so it never stands beside content it does not belong
        // to.
        zq::db::SavepointScope sp(*m_tr);
        exec(*m_tr,
             QStringLiteral("UPDATE ATTD_DOCUMENT_FILE SET ATTD_NAME = :NIMI, ATTD_MIME = :MIME "
                            "WHERE ATTD_DOCUMENT_FILE_ID = :ID"),
             {{QStringLiteral("ID"), fileId},
              {QStringLiteral("NIMI"), QFileInfo(fileName).fileName().left(250)},
              {QStringLiteral("MIME"), attachmentMimeType(fileName).left(100)}});
        if (!streamFile(fileId, fileName, true)) {
            sp.rollback();
            return false;
        }
        sp.release();
    }
    commitOwn();
    if (quAttDokFile->isActive())
        quAttDokFile->requery();
    return true;
}

std::optional<qint64> TdmAttdDok::SaveFileContent(int fileId, QIODevice& sink) {
    return zq::db::readBlobCell(*m_tr, contentCell(fileId), sink);
}

QString TdmAttdDok::FileName(int fileId) {
    return zq::db::selectValue(
               *m_tr,
               QStringLiteral("SELECT ATTD_NAME FROM ATTD_DOCUMENT_FILE WHERE ATTD_DOCUMENT_FILE_ID = :ID"),
               {{QStringLiteral("ID"), fileId}})
        .toString();
}

// Opens the files of the current quAttDokFile rows one after another. A file the user declines is
// passed over, while an exception from OpenFile ends the run.
void TdmAttdDok::OpenAllFiles(TAttdTempFolder& folder, TAttdFileOpener& opener) {
    QList<int> files;
    zq::db::QueryDataSet& rows = *quAttDokFile;
    if (!rows.isActive())
        rows.open();
    // The ids are collected first, because OpenFile asks questions, writes read marks and may
    // commit; the second loop does not depend on the cursor of the data set.
    for (rows.first(); !rows.eof(); rows.next())
        files << rows.value(QStringLiteral("ATTD_DOCUMENT_FILE_ID")).toInt();
    for (const int fileId : files)
        OpenFile(fileId, folder, opener);
}

// Writes a stored file to the temporary folder, marks its document as read and hands the path to
// the opener. Returns an empty string when the user declines; the other failures raise EZQError.
QString TdmAttdDok::OpenFile(int fileId, TAttdTempFolder& folder, TAttdFileOpener& opener) {
    const QVariant docId = zq::db::selectValue(
        *m_tr,
        QStringLiteral("SELECT ATTD_DOCUMENT_ID FROM ATTD_DOCUMENT_FILE WHERE ATTD_DOCUMENT_FILE_ID = :ID"),
        {{QStringLiteral("ID"), fileId}});
    if (docId.isNull())
        throw EZQError(QStringLiteral("Manuse faili ei leitud"));
    const QString name = FileName(fileId);
    // Asked before anything is written, with No as the default answer, so declining leaves neither
    // a file nor a read mark.
    if (!isKnownDocumentKind(name) &&
        !getUserDialogs().askYesNo(
            QStringLiteral("Fail '%1' ei ole tavaline dokument ega pilt ja võib käivitada programmi.\n"
                           "Kas avada see ikkagi?")
                .arg(name),
            {}, DialogAnswer::No))
        return {};
    const QString path = folder.pathFor(name);
    // The opener gets the whole content or no file at all.
    AtomicFileWriter out(path, AtomicFileWriter::Start::Empty, AtomicFileWriter::Access::OwnerOnly);
    // Remembered before the content arrives, so Clear also removes the file when a later step
    // throws.
    folder.Remember(path);
    SaveFileContent(fileId, out);
    // pathFor only looked for a free name. If a file has taken it since, the commit refuses to
    // replace that file.
    if (!out.commitIfAbsent())
        throw EZQError(QStringLiteral("Faili '%1' ei saa kirjutada: %2").arg(path, systemErrorText(EEXIST)));
    // Edits to this copy are not carried back to the store, so it is made read-only.
    // TAttdTempFolder::Clear restores the write permission before deleting.
    QFile::setPermissions(path, QFileDevice::ReadOwner);
    MarkManusTutvunud(docId.toInt());
    if (!opener.OpenFile(path))
        throw EZQError(
            QStringLiteral("Faili '%1' ei saa avada: töölaual puudub selle faili avaja").arg(name));
    return path;
}

void TdmAttdDok::deleteFile(int fileId) {
    exec(*m_tr, QStringLiteral("DELETE FROM ATTD_DOCUMENT_FILE WHERE ATTD_DOCUMENT_FILE_ID = :ID"),
         {{QStringLiteral("ID"), fileId}});
    commitOwn();
    if (quAttDokFile->isActive())
        quAttDokFile->requery();
}

void TdmAttdDok::deleteDocument(int docId) {
    exec(*m_tr, QStringLiteral("DELETE FROM ATTD_DOCUMENT WHERE ATTD_DOCUMENT_ID = :ID"),
         {{QStringLiteral("ID"), docId}});
    commitOwn();
    // With 0 there is no row to return to: a list is just reloaded, a single-document view becomes
    // empty.
    requeryDocuments(0);
}

// Kanne, Leping and Projekt have no data set of their own here and share quAttdDokKontiva.
zq::db::QueryDataSet* TdmAttdDok::linkDataSet(TAttdLinkKind kind) const {
    switch (kind) {
    case TAttdLinkKind::LDok:
        return quAttdDokDok;
    case TAttdLinkKind::PvAkt:
        return quAttdPvAkt;
    case TAttdLinkKind::PalgaAk:
        return quAttdPalgaAk;
    case TAttdLinkKind::Pohivara:
        return quAttdDokPV;
    default:
        return quAttdDokKontiva;
    }
}

// quAttdDokKontiva and quAttdDokPV are reloaded after a change of any kind, besides the data set
// of that kind. Closed ones stay closed.
void TdmAttdDok::reopenLinks(TAttdLinkKind kind) {
    for (zq::db::QueryDataSet* ds : {linkDataSet(kind), quAttdDokKontiva, quAttdDokPV})
        if (ds->isActive())
            ds->requery();
}

// Links a document to an object and returns the document id. Linking the same pair again changes
// nothing.
int TdmAttdDok::addLink(TAttdLinkKind kind, int objectId, int docId) {
    const int doc = resolveDoc(docId);
    if (doc <= 0)
        throw EZQError(QStringLiteral("Manus on valimata"));
    const LinkColumns c = linkColumns(kind);
    // RDB$DATABASE has exactly one row, so the SELECT yields one new link or none. With document
    // 12 already linked to object 7, NOT EXISTS is false and no row is inserted.
    exec(*m_tr,
         QStringLiteral("INSERT INTO %1 (%2, %3, %4) SELECT GEN_ID(%5, 1), :D, :O FROM RDB$DATABASE "
                        "WHERE NOT EXISTS (SELECT 1 FROM %1 WHERE %3 = :D AND %4 = :O)")
             .arg(c.table, c.keyColumn, c.docColumn, c.ownerColumn, c.generator),
         {{kD, doc}, {QStringLiteral("O"), objectId}});
    commitOwn();
    reopenLinks(kind);
    return doc;
}

// An objectId that is not positive means the owner in the current row of the link data set; when
// that is closed or empty, nothing is deleted.
int TdmAttdDok::deleteLink(TAttdLinkKind kind, int objectId, int docId) {
    const int doc = resolveDoc(docId);
    const LinkColumns c = linkColumns(kind);
    int owner = objectId;
    if (owner <= 0) {
        zq::db::QueryDataSet* ds = linkDataSet(kind);
        // The two shared data sets give the owner as HEAD_ID whatever the table calls it. For
        // Leping the id is read from HEAD_ID, but the DELETE below compares it with LEPING_ID.
        const QString column =
            ds == quAttdDokKontiva || ds == quAttdDokPV ? QStringLiteral("HEAD_ID") : c.ownerColumn;
        if (!ds->isActive() || ds->isEmpty())
            return doc;
        owner = ds->value(column).toInt();
    }
    exec(*m_tr,
         QStringLiteral("DELETE FROM %1 WHERE %2 = :D AND %3 = :O").arg(c.table, c.docColumn, c.ownerColumn),
         {{kD, doc}, {QStringLiteral("O"), owner}});
    commitOwn();
    reopenLinks(kind);
    return doc;
}

// Gives the owner ids in ascending order; the list is empty when the document has no link of this
// kind.
QList<int> TdmAttdDok::linkedObjects(TAttdLinkKind kind, int docId) {
    const LinkColumns c = linkColumns(kind);
    zq::db::Query q(*m_tr, QStringLiteral("SELECT %1 FROM %2 WHERE %3 = :D ORDER BY %1")
                               .arg(c.ownerColumn, c.table, c.docColumn));
    q.setParam(kD, resolveDoc(docId));
    q.open();
    QList<int> ids;
    while (q.next())
        ids.append(q.value(0).toInt());
    return ids;
}

// MATCHING finds the row of this document and user, so a repeated call updates it instead of
// adding a second. The columns not listed, such as those of the approval, keep their values.
void TdmAttdDok::MarkManusTutvunud(int docId) {
    if (docId <= 0)
        return;
    exec(*m_tr,
         QStringLiteral(
             "UPDATE OR INSERT INTO ATTD_DOKUMENT_TUTVU (ATTD_DOCUMENT_ID, KASUTAJA, VAJAB_TUTVUMIST, "
             "TUTVUM_AEG) VALUES (:D, :K, 0, CURRENT_TIMESTAMP) MATCHING (ATTD_DOCUMENT_ID, KASUTAJA)"),
         {{kD, docId}, {kK, Kasutaja()}});
    commitOwn();
}

// Only updates: a user without a row for this document does not get one. TUTVUM_AEG keeps the time
// of the earlier reading.
void TdmAttdDok::MarkManusLugemata(int docId) {
    if (docId <= 0)
        return;
    exec(*m_tr,
         QStringLiteral("UPDATE ATTD_DOKUMENT_TUTVU SET VAJAB_TUTVUMIST = 1 WHERE ATTD_DOCUMENT_ID = :D AND "
                        "KASUTAJA = :K"),
         {{kD, docId}, {kK, Kasutaja()}});
    commitOwn();
}

// Creates the row if needed, and so can ask a user who has had nothing to do with the document.
// The name is trimmed and put in capitals before matching, so " mari" and "MARI" reach the same
// row.
void TdmAttdDok::askToRead(int docId, const QString& kasutaja) {
    exec(*m_tr,
         QStringLiteral(
             "UPDATE OR INSERT INTO ATTD_DOKUMENT_TUTVU (ATTD_DOCUMENT_ID, KASUTAJA, VAJAB_TUTVUMIST) "
             "VALUES (:D, UPPER(TRIM(:K)), 1) MATCHING (ATTD_DOCUMENT_ID, KASUTAJA)"),
         {{kD, docId}, {kK, kasutaja}});
    commitOwn();
}

// The procedure does the work in the database; the reload afterwards picks up what it changed in
// the document row.
void TdmAttdDok::alustaMenetlus(int docId, int menetlusRingId) {
    exec(*m_tr, QStringLiteral("EXECUTE PROCEDURE ATTD_ALUSTA_MENETLUS(:D, :R)"),
         {{kD, resolveDoc(docId)}, {QStringLiteral("R"), menetlusRingId}});
    commitOwn();
    requeryDocuments(resolveDoc(docId));
}

void TdmAttdDok::otsusta(int docId, TAttdOtsus otsus, const QString& komment) {
    // Resolved once, before the procedure and the reload, so both use the same document even if
    // the current row moves.
    const int doc = resolveDoc(docId);
    exec(*m_tr, QStringLiteral("EXECUTE PROCEDURE ATTD_OTSUSTA(:D, :O, :C)"),
         {{kD, doc},
          {QStringLiteral("O"), otsus == TAttdOtsus::VotaTagasi ? QVariant() : QVariant(int(otsus))},
          {QStringLiteral("C"), komment.isEmpty() ? QVariant() : QVariant(komment.left(500))}});
    commitOwn();
    requeryDocuments(doc);
}

// True when the user is an approver of a document with KINNITADA = 1 and no other approver with a
// lower order number is still open. With A at 1 and B at 2, B may decide only once A's KINNITATUD
// is 1; COALESCE makes an undecided NULL count as open. Approvers with equal numbers do not wait
// for each other.
bool TdmAttdDok::canOtsustada(int docId) {
    return zq::db::selectValue(
               *m_tr,
               QStringLiteral(
                   "SELECT COUNT(*) FROM ATTD_DOKUMENT_TUTVU T JOIN ATTD_DOCUMENT D ON D.ATTD_DOCUMENT_ID = "
                   "T.ATTD_DOCUMENT_ID WHERE T.ATTD_DOCUMENT_ID = :D AND T.KASUTAJA = :K AND "
                   "T.KINNITUSE_LIIK > 0 "
                   "AND D.KINNITADA = 1 AND NOT EXISTS (SELECT 1 FROM ATTD_DOKUMENT_TUTVU P WHERE "
                   "P.ATTD_DOCUMENT_ID = T.ATTD_DOCUMENT_ID AND P.KINNITUSE_LIIK > 0 AND P.KASUTAJA <> "
                   "T.KASUTAJA "
                   "AND P.KINNITUS_JARJEKORD < T.KINNITUS_JARJEKORD AND COALESCE(P.KINNITATUD, 0) <> 1)"),
               {{kD, resolveDoc(docId)}, {kK, Kasutaja()}})
               .toInt() > 0;
}

// Gives KINNITADA and KINNITATUD. A missing document and NULL columns both come out as 0, so the
// caller cannot tell them apart.
std::pair<int, int> TdmAttdDok::kinnitusSeis(int docId) {
    zq::db::Query q(
        *m_tr, QStringLiteral("SELECT KINNITADA, KINNITATUD FROM ATTD_DOCUMENT WHERE ATTD_DOCUMENT_ID = :D"));
    q.setParam(kD, resolveDoc(docId));
    q.open();
    if (!q.next())
        return {0, 0};
    return {q.value(0).toInt(), q.value(1).toInt()};
}

// Data sets that are already open are left alone, so calling this again does not lose their
// current rows.
void TdmAttdDok::openMenetlusRingid() {
    if (!quMenetlusRingid->isActive())
        quMenetlusRingid->open();
    if (!quMenetlejad->isActive())
        quMenetlejad->open();
}

// One more than the highest number in the current ring: 1, 2, 5 gives 6, since gaps are not
// filled, and an empty ring gives 1. Rows not yet posted are not counted.
int TdmAttdDok::GetNextMenetlejaJrk() {
    const QVariant ring = quMenetlusRingid->value(QStringLiteral("MENETLUS_RING_ID"));
    return zq::db::selectValue(*m_tr,
                               QStringLiteral("SELECT COALESCE(MAX(JARJEKORD_NE), 0) FROM MENETLEJAD "
                                              "WHERE MENETLUS_RING_ID = :R"),
                               {{QStringLiteral("R"), ring}})
               .toInt() +
           1;
}

} // namespace zq::maindata
