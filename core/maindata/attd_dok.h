#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <memory>
#include <optional>
class QIODevice;

namespace zq::db {
class DataSource;
class QueryDataSet;
class Transaction;
} // namespace zq::db

namespace zq::maindata {

class TdmMainData;
class TAttdFileOpener;
class TAttdTempFolder;

// The objects a document can be linked to, one link table each.
enum class TAttdLinkKind { Kanne, LDok, Leping, Projekt, Pohivara, PvAkt, PalgaAk };

// A decision of a round member on a document (ATTD_DOKUMENT_TUTVU.KINNITATUD).
enum class TAttdOtsus { Kinnita = 1, LykkaTagasi = -1, VotaTagasi = 0 };

// What the documents list searches by.
struct TAttdListFilter {
    QString nameText;      // part of DOCUMENT_NAME or DESCRIPTION
    bool unlinked = false; // only documents without a link of unlinkedKind
    TAttdLinkKind unlinkedKind = TAttdLinkKind::Kanne;
    bool onlyToReadOrConfirm = false; // the user's marks ask for reading or a decision
};

// The attachment store: documents with their files, their links to the
// objects of the programs, every user's read mark and the approval rounds.
//
// It runs on its own transaction on the open company's database, or on the
// caller's (a document window that links to its own unsaved object): every
// operation commits-retaining its own transaction, and leaves a caller's
// one for the caller to end. Operations that add several rows run under a
// savepoint, so a failure takes back only what the operation did.
//
// Files go in and out of the database in chunks (core/db/blob.h): no
// dataset holds a file's content, and no operation more than one chunk.
//
// Read marks and decisions are kept under the name the company database
// knows the user by (the login name): the database's rules compare with it.
class TdmAttdDok : public QObject {
    Q_OBJECT
public:
    // open: open the documents; newDok: start a new document (the id is not
    // used); docId: the document opened, 0 for all (the list).
    TdmAttdDok(TdmMainData& mainData, QObject* owner, bool open, bool newDok, int docId,
               zq::db::Transaction* transaction = nullptr);
    ~TdmAttdDok() override;

    TdmMainData& MainData() const { return m_dm; }
    zq::db::Transaction& Transaction() const { return *m_tr; }
    bool OwnsTransaction() const { return m_ownTr != nullptr; }
    // The user name of the read marks and decisions.
    QString Kasutaja() const;

    // --- datasets ------------------------------------------------------
    zq::db::QueryDataSet* quAttdDok = nullptr;        // documents (parameter P_ATTD_DOCUMENT_ID, 0 all)
    zq::db::DataSource* dsAttcDok = nullptr;          // master of the details below
    zq::db::QueryDataSet* quAttDokFile = nullptr;     // the files, without content (ATTD_SIZE instead)
    zq::db::QueryDataSet* quAttdDokTutvu = nullptr;   // read marks and round members
    zq::db::QueryDataSet* quAttdDokDok = nullptr;     // stock-document links
    zq::db::QueryDataSet* quAttdDokKontiva = nullptr; // contract, project and entry links
    zq::db::QueryDataSet* quAttdDokPV = nullptr;      // asset and asset-act links
    zq::db::QueryDataSet* quAttdPvAkt = nullptr;      // asset-act links
    zq::db::QueryDataSet* quAttdPalgaAk = nullptr;    // payroll-card links
    zq::db::QueryDataSet* quMenetlusRingid = nullptr; // approval-round templates
    zq::db::DataSource* dsMenetlusRingid = nullptr;
    zq::db::QueryDataSet* quMenetlejad = nullptr; // their members

    // Saves what the datasets posted: commits-retaining the store's own
    // transaction (a caller's one is left to the caller).
    void saveChanges() { commitOwn(); }
    // The current document's id; 0 when there is none (or it is not saved).
    int currentDocId() const;
    // Opens the documents of the list's search (the list's condition from
    // ListCondition) at the row of keepId when it is still there.
    void openList(const TAttdListFilter& filter, int keepId = 0);
    // The condition of "documents without such a link", over ATTD_DOCUMENT.
    static QString GetUnlinkedFilterSql(TAttdLinkKind kind);
    // Opens one document.
    void OpenDocument(int docId);

    // --- documents and files -------------------------------------------
    // A new document named after the file (ORIGIN 0) with the file as its
    // one row: the new id, or 0 when the file kind is refused or the file
    // cannot be read (shown as the file name, ": " and the cause; nothing
    // of the document stays).
    int AddNewAttdDocumentWithFile(const QString& fileName);
    // The file as another row of the current document (a new document when
    // there is none); a refused kind is skipped and a file that cannot be
    // read takes back only its row. The document's id.
    int AddFileToAttdDocument(const QString& fileName);
    // Streams the file into the content of the file row; false (after
    // showing the file name, ": " and the cause) when it cannot be read.
    bool LoadFileContent(int fileId, const QString& fileName);
    // A new content for a file row from a file: name, MIME type and bytes.
    bool replaceFileContent(int fileId, const QString& fileName);
    // Streams a file row's content into sink; its size, nullopt without the row.
    std::optional<qint64> SaveFileContent(int fileId, QIODevice& sink);
    // Writes the file to the window's folder (read-only, a safe free name),
    // marks the document read and opens it with the desktop's handler; kinds
    // that are not plain documents only after the user agreed. The path
    // written, empty when the user declined.
    QString OpenFile(int fileId, TAttdTempFolder& folder, TAttdFileOpener& opener);
    // Every file of the open document, from the first, as OpenFile; a file
    // that fails stops with its error, and those opened stay open.
    void OpenAllFiles(TAttdTempFolder& folder, TAttdFileOpener& opener);
    void deleteFile(int fileId);
    void deleteDocument(int docId);
    // The file row's stored name; empty without the row.
    QString FileName(int fileId);

    // --- links -----------------------------------------------------------
    // Each links the document (0 or less: the current one) to the object,
    // once (linking again adds nothing), re-opens the links and gives the id.
    int addLink(TAttdLinkKind kind, int objectId, int docId);
    // Removes the link of the object (0: the current row of the kind's
    // dataset), re-opens the links and gives the document id.
    int deleteLink(TAttdLinkKind kind, int objectId, int docId = 0);
    int AddKanneLink(int headId, int docId) { return addLink(TAttdLinkKind::Kanne, headId, docId); }
    int AddLDokLink(int lDokHeadId, int docId) { return addLink(TAttdLinkKind::LDok, lDokHeadId, docId); }
    int LinkToPalgaAk(int palgaAkHeadId, int docId) {
        return addLink(TAttdLinkKind::PalgaAk, palgaAkHeadId, docId);
    }
    int DeletePalgaAkLink(int palgaAkHeadId) { return deleteLink(TAttdLinkKind::PalgaAk, palgaAkHeadId); }
    int AddPohivaraLink(int pvId, int docId) { return addLink(TAttdLinkKind::Pohivara, pvId, docId); }
    int AddPvAktLink(int pvAktHeadId, int docId) { return addLink(TAttdLinkKind::PvAkt, pvAktHeadId, docId); }
    int DeletePvAktLink(int pvAktHeadId) { return deleteLink(TAttdLinkKind::PvAkt, pvAktHeadId); }
    // The object ids of the document's links of a kind.
    QList<int> linkedObjects(TAttdLinkKind kind, int docId);

    // --- read marks and approval -------------------------------------------
    // The user has read the document (a mark is made when there is none).
    void MarkManusTutvunud(int docId);
    // The user's mark asks for reading again; nothing without a mark.
    void MarkManusLugemata(int docId);
    // Another user is asked to read the document.
    void askToRead(int docId, const QString& kasutaja);
    // Sends the document through the round's members.
    void alustaMenetlus(int docId, int menetlusRingId);
    // The user's own decision; the database refuses it out of turn or for a
    // user who is not a member.
    void otsusta(int docId, TAttdOtsus otsus, const QString& komment = {});
    // Whether it is the user's turn to decide on the document now.
    bool canOtsustada(int docId);
    // The document's state: KINNITADA and KINNITATUD.
    std::pair<int, int> kinnitusSeis(int docId);

    // --- round templates ----------------------------------------------------
    void openMenetlusRingid();
    // The largest order number of the current round's members plus 1.
    int GetNextMenetlejaJrk();

    // The link kind's table (ATTD_KANNE ...).
    static QString linkTable(TAttdLinkKind kind);

private:
    void createDatasets();
    void createDocumentDatasets();
    void createLinkDatasets();
    void createRoundDatasets();
    zq::db::QueryDataSet* newDataSet(const QString& sql, zq::db::DataSource* master);
    void commitOwn();
    int insertDocument(const QString& fileName);
    int insertFileRow(int docId, const QString& fileName);
    bool streamFile(int fileId, const QString& fileName, bool report);
    void reopenLinks(TAttdLinkKind kind);
    void requeryDocuments(int keepId);
    zq::db::QueryDataSet* linkDataSet(TAttdLinkKind kind) const;
    int resolveDoc(int docId) const;
    bool tableExists(const QString& table);

    TdmMainData& m_dm;
    std::unique_ptr<zq::db::Transaction> m_ownTr;
    zq::db::Transaction* m_tr = nullptr;
};

// Dropped files as attachments of one object: each allowed file a new
// document linked to it, or with oneForAll every allowed file in the first
// one's document; a file that cannot be read is shown and not counted. The
// number of files stored; committed at the end.
int AddFilesAsAttachments(TdmMainData& mainData, TAttdLinkKind kind, int objectId, const QStringList& files,
                          bool oneForAll);

} // namespace zq::maindata
