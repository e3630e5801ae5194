/*
 * Runs TdmAttdDok against the demo company: documents with their files, links to other objects,
 * read marks and approval rounds. A test changes data through a store and then checks it twice
 * over, through the store's own datasets and through ownerValue, which reads outside the store's
 * transaction and so sees committed rows only. Messages and questions go to scripted dialogs, and
 * opened files go to a recording opener instead of the desktop. Tests that need an entry, contract
 * or project insert it as the owner first, because links to those must point at existing rows.
 */
#include "core/db/dberror.h"
#include "core/db/querydataset.h"
#include "core/maindata/attd_dok.h"
#include "core/maindata/attd_files.h"
#include "core/util/scripted_user_dialogs.h"
#include "tests/support/maindata_fixture.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>

using namespace zq::test;

using namespace zq::maindata;
using namespace zq::util;

namespace {

// Takes the place of the desktop: it notes the path and the bytes of a file and reports the result
// set in answer. Entry n of contents belongs to entry n of opened.
class RecordingOpener : public TAttdFileOpener {
public:
    bool OpenFile(const QString& path) override {
        opened << path;
        // The bytes are read during the call because the copy is deleted with its temporary
        // folder, and a later read would find nothing.
        contents << [&] {
            QFile f(path);
            f.open(QIODevice::ReadOnly);
            return f.readAll();
        }();
        return answer;
    }
    QStringList opened;
    QList<QByteArray> contents;
    bool answer = true;
};

// The demo company is open in each test, and XDG_RUNTIME_DIR points into a folder of the fixture,
// so copies made for opening land where the test can check them.
class AttdStoreTest : public MainDataTest {
protected:
    void SetUp() override {
        MainDataTest::SetUp();
        m_savedRuntime = qgetenv("XDG_RUNTIME_DIR");
        // Set before the company is opened and before a test makes its TAttdTempFolder, whose
        // files are expected below this path.
        qputenv("XDG_RUNTIME_DIR", runtime.path().toUtf8());
        openDemo();
    }
    void TearDown() override {
        qputenv("XDG_RUNTIME_DIR", m_savedRuntime);
        MainDataTest::TearDown();
    }
    // The file is closed, and so flushed, when f goes out of scope at the return; the caller gets
    // a path whose bytes are complete on disk. The check is an EXPECT because an ASSERT cannot be
    // used in a function that returns a value.
    QString writeFile(const QString& name, const QByteArray& data) {
        const QString path = files.file(name);
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(data);
        return path;
    }
    // Reads a stored file back through SaveFileContent into memory. A failed read fails the test
    // and returns whatever was written up to then.
    QByteArray content(TdmAttdDok& store, int fileId) {
        QBuffer out;
        out.open(QIODevice::WriteOnly);
        EXPECT_TRUE(store.SaveFileContent(fileId, out).has_value());
        return out.data();
    }
    // Reads one value as the database owner. What a store has written but not committed does not
    // show here, which lets the tests tell a commit from a pending change.
    QVariant ownerValue(const QString& sql, const QVariantMap& params = {}) {
        return selectAsOwner(sysFirma, sql, params);
    }

    TempFolder files, runtime;
    ScriptedUserDialogs dialogs;
    // Declared after dialogs, so it is destroyed before the object it refers to.
    UserDialogsScope dialogsScope{dialogs};

private:
    QByteArray m_savedRuntime;
};

TEST_F(AttdStoreTest, TheDemoCompanyHasTwoDocumentsAndOneRound) {
    TdmAttdDok store(*dm, nullptr, true, false, 0);
    store.openList({});
    // Besides the two, the forklift's warranty letter and its appraisal.
    EXPECT_EQ(store.quAttdDok->recordCount(), 4);
    // Moves the list to this document; the file and mark datasets opened below show the rows of
    // the current document.
    ASSERT_TRUE(
        store.quAttdDok->locate(QStringLiteral("DOCUMENT_NAME"), QStringLiteral("Arve 2024-001.pdf")));
    // The second number counts the approvals given. It is 0 of 1 here, and in
    // ReadMarksAndRoundMembers an approval turns the same pair into 1 and 1.
    EXPECT_EQ(store.kinnitusSeis(1), std::make_pair(1, 0));
    EXPECT_TRUE(store.canOtsustada(1));
    store.quAttDokFile->open();
    ASSERT_EQ(store.quAttDokFile->recordCount(), 1);
    EXPECT_EQ(store.quAttDokFile->value(QStringLiteral("ATTD_MIME")).toString(),
              QStringLiteral("application/pdf"));
    EXPECT_TRUE(content(store, 1).startsWith("%PDF-1.4"));
    EXPECT_TRUE(content(store, 2).startsWith("\x89PNG\r\n"));
    store.quAttdDokTutvu->open();
    ASSERT_EQ(store.quAttdDokTutvu->recordCount(), 1);
    // The field holds a number and displays a word: Kinnitaja stands for the 2 that
    // ReadMarksAndRoundMembers reads back after typing it.
    EXPECT_EQ(store.quAttdDokTutvu->findField(QStringLiteral("KINNITUSE_LIIK"))->displayText(),
              QStringLiteral("Kinnitaja"));

    // DEMO must read both, and only for DEMO.
    store.openList({QString(), false, TAttdLinkKind::Kanne, true});
    EXPECT_EQ(store.quAttdDok->recordCount(), 2);
    // Marking does not by itself change the open list, so the list is opened again before
    // counting. Document 2 drops out, leaving one of the two.
    store.MarkManusTutvunud(2);
    store.openList({QString(), false, TAttdLinkKind::Kanne, true});
    EXPECT_EQ(store.quAttdDok->recordCount(), 1); // the round's document still waits for a decision
}

TEST_F(AttdStoreTest, FilesAreAddedOpenedReplacedAndDeleted) {
    TdmAttdDok store(*dm, nullptr, true, false, 0);
    // 9 bytes of header and 200000 of filler, 200009 in all, so a file cut short or stored in part
    // shows up both in ATTD_SIZE and in the comparison of the bytes.
    const QByteArray pdf = QByteArray("%PDF-1.4\n") + QByteArray(200000, 'p');
    const int doc = store.AddNewAttdDocumentWithFile(writeFile(QStringLiteral("Arve 77.pdf"), pdf));
    // Ids 1 and 2 belong to demo documents, so a new one must come out higher.
    ASSERT_GT(doc, 2);
    EXPECT_EQ(store.currentDocId(), doc);
    EXPECT_EQ(store.quAttdDok->value(QStringLiteral("DOCUMENT_NAME")).toString(),
              QStringLiteral("Arve 77.pdf"));
    EXPECT_EQ(store.quAttdDok->value(QStringLiteral("ORIGIN")).toInt(), 0);
    EXPECT_EQ(store.quAttdDok->value(QStringLiteral("MADE_BY")).toString(), QStringLiteral("DEMO"));
    // Committed: another connection sees it.
    EXPECT_EQ(
        ownerValue(QStringLiteral("SELECT COUNT(*) FROM ATTD_DOCUMENT_FILE WHERE ATTD_DOCUMENT_ID = :D"),
                   {{QStringLiteral("D"), doc}})
            .toInt(),
        1);

    // A second file, and a refused one that is skipped.
    EXPECT_EQ(store.AddFileToAttdDocument(writeFile(QStringLiteral("lisa.txt"), "lisainfo")), doc);
    // The last ending decides, so the .PDF in the middle does not help. The document's id comes
    // back here just as for a stored file, which is why the row count below has to show that the
    // file was skipped.
    EXPECT_EQ(store.AddFileToAttdDocument(writeFile(QStringLiteral("viirus.PDF.exe"), "MZ")), doc);
    store.quAttDokFile->open();
    ASSERT_EQ(store.quAttDokFile->recordCount(), 2);
    // The rows come in the order the files were added: the PDF first, the text file after it.
    store.quAttDokFile->first();
    const int pdfId = store.quAttDokFile->value(QStringLiteral("ATTD_DOCUMENT_FILE_ID")).toInt();
    EXPECT_EQ(store.quAttDokFile->value(QStringLiteral("ATTD_SIZE")).toLongLong(), pdf.size());
    EXPECT_EQ(store.quAttDokFile->value(QStringLiteral("MADE_BY_NAME")).toString(),
              QStringLiteral("Mari Maasikas"));
    EXPECT_EQ(store.quAttDokFile->value(QStringLiteral("ATTD_MIME")).toString(),
              QStringLiteral("application/pdf"));
    store.quAttDokFile->next();
    const int txtId = store.quAttDokFile->value(QStringLiteral("ATTD_DOCUMENT_FILE_ID")).toInt();
    EXPECT_EQ(content(store, pdfId), pdf);

    // Opening writes a read-only copy in the window's folder, marks the
    // document read and hands the path to the desktop.
    RecordingOpener opener;
    QString path;
    {
        // The folder lives in this inner block so that its destructor has run before the check
        // after the block; path is declared outside to outlive it.
        TAttdTempFolder tempFolder;
        path = store.OpenFile(pdfId, tempFolder, opener);
        ASSERT_EQ(opener.opened, QStringList{path});
        EXPECT_EQ(opener.contents.value(0), pdf);
        EXPECT_EQ(QFileInfo(path).fileName(), QStringLiteral("Arve 77.pdf"));
        // The mask keeps the write bits alone, so 0 means that nobody may write the copy, the
        // owner included. A user therefore cannot edit the copy in the belief that the stored file
        // changes.
        EXPECT_EQ(QFileInfo(path).permissions() &
                      (QFileDevice::WriteOwner | QFileDevice::WriteGroup | QFileDevice::WriteOther),
                  0);
        // The copy may hold company papers, so other accounts on the machine must not be able to
        // read it.
        EXPECT_EQ(QFileInfo(path).permissions() & (QFileDevice::ReadGroup | QFileDevice::ReadOther), 0);
        EXPECT_TRUE(path.startsWith(runtime.path()));
        // Opening again in the same window takes a free name.
        EXPECT_EQ(QFileInfo(store.OpenFile(pdfId, tempFolder, opener)).fileName(),
                  QStringLiteral("Arve 77(1).pdf"));
        // Opening a file has cleared DEMO's need to read the document, and the owner sees it, so
        // the mark was committed as well.
        EXPECT_EQ(ownerValue(QStringLiteral(
                                 "SELECT VAJAB_TUTVUMIST FROM ATTD_DOKUMENT_TUTVU WHERE ATTD_DOCUMENT_ID = "
                                 ":D AND KASUTAJA = 'DEMO'"),
                             {{QStringLiteral("D"), doc}})
                      .toInt(),
                  0);
    }
    EXPECT_FALSE(QFileInfo::exists(path)); // gone with the window

    // Replacing gives the row the new file's name, kind and bytes.
    const QByteArray png = QByteArray("\x89PNG\r\n\x1a\n", 8) + QByteArray(5000, 'i');
    // The row keeps its id while name and bytes change: txtId was lisa.txt and is skaneering.png
    // from here on, so references to the row stay valid.
    ASSERT_TRUE(store.replaceFileContent(txtId, writeFile(QStringLiteral("skaneering.png"), png)));
    EXPECT_EQ(content(store, txtId), png);
    EXPECT_EQ(store.FileName(txtId), QStringLiteral("skaneering.png"));

    store.deleteFile(txtId);
    // The open dataset shows the deletion without being opened again: two rows have become one.
    EXPECT_EQ(store.quAttDokFile->recordCount(), 1);
    // The PDF is still attached at this point, so the count of 0 below shows that deleting a
    // document takes its remaining files along.
    store.deleteDocument(doc);
    EXPECT_EQ(
        ownerValue(QStringLiteral("SELECT COUNT(*) FROM ATTD_DOCUMENT_FILE WHERE ATTD_DOCUMENT_ID = :D"),
                   {{QStringLiteral("D"), doc}})
            .toInt(),
        0);
    // The refused .exe is covered too: skipping it raised no message.
    EXPECT_TRUE(dialogs.Recorded().isEmpty());
}

// Two kinds of failure are kept apart: a refused ending is passed over in silence, while an
// unreadable file is reported with its name in front. Both give 0 when no document came about.
TEST_F(AttdStoreTest, RefusedOrUnreadableFilesLeaveNothingBehind) {
    TdmAttdDok store(*dm, nullptr, true, false, 0);
    const int before = ownerValue(QStringLiteral("SELECT COUNT(*) FROM ATTD_DOCUMENT")).toInt();
    EXPECT_EQ(store.AddNewAttdDocumentWithFile(writeFile(QStringLiteral("arve.pdf.exe"), "MZ")), 0);
    EXPECT_TRUE(dialogs.Recorded().isEmpty()); // refusing shows nothing
    EXPECT_EQ(store.AddNewAttdDocumentWithFile(files.file(QStringLiteral("puudub.pdf"))), 0);
    ASSERT_EQ(dialogs.Recorded().size(), 1);
    EXPECT_TRUE(dialogs.Recorded().front().text.startsWith(QStringLiteral("puudub.pdf: ")))
        << dialogs.Recorded().front().text.toStdString();
    // The unreadable file was meant for a new document, so a document row without files would show
    // here as one too many.
    EXPECT_EQ(ownerValue(QStringLiteral("SELECT COUNT(*) FROM ATTD_DOCUMENT")).toInt(), before);

    // A failed read of a further file takes back only that file.
    const int doc = store.AddNewAttdDocumentWithFile(writeFile(QStringLiteral("a.pdf"), "%PDF"));
    ASSERT_GT(doc, 0);
    // The returned id is that of the document, not a sign of success: the missing file was not
    // stored, and the count of 1 is the earlier a.pdf.
    EXPECT_EQ(store.AddFileToAttdDocument(files.file(QStringLiteral("kadunud.pdf"))), doc);
    EXPECT_EQ(
        ownerValue(QStringLiteral("SELECT COUNT(*) FROM ATTD_DOCUMENT_FILE WHERE ATTD_DOCUMENT_ID = :D"),
                   {{QStringLiteral("D"), doc}})
            .toInt(),
        1);
}

// The name is written straight into the table as the owner, because adding a file takes the name
// from disk and could not produce these. OpenFile must then cope with whatever the row holds.
TEST_F(AttdStoreTest, AHostileStoredNameIsWrittenInsideTheFolderOnly) {
    TdmAttdDok store(*dm, nullptr, true, false, 0);
    const int doc = store.AddNewAttdDocumentWithFile(writeFile(QStringLiteral("arve.pdf"), "%PDF-1.4 ohutu"));
    // The document has a single file, so selecting one value is enough to get its id.
    const int fileId = ownerValue(QStringLiteral("SELECT ATTD_DOCUMENT_FILE_ID FROM ATTD_DOCUMENT_FILE WHERE "
                                                 "ATTD_DOCUMENT_ID = :D"),
                                  {{QStringLiteral("D"), doc}})
                           .toInt();
    RecordingOpener opener;
    TAttdTempFolder tempFolder;
    // A path climbing upwards, an absolute path, one with backslashes, and a device name that
    // Windows reserves. For the climbing path, just a file name inside tempFolder may remain.
    for (const char* stored :
         {"../../../../tmp/zq-hostile.pdf", "/etc/zq-hostile.pdf", "..\\..\\zq-hostile.pdf", "CON.pdf"}) {
        execAsOwner(
            sysFirma,
            {QStringLiteral("UPDATE ATTD_DOCUMENT_FILE SET ATTD_NAME = :N WHERE ATTD_DOCUMENT_FILE_ID = :F")},
            {{QStringLiteral("N"), QString::fromUtf8(stored)}, {QStringLiteral("F"), fileId}});
        const QString path = store.OpenFile(fileId, tempFolder, opener);
        // Comparing the whole parent path also catches a copy placed in a subfolder, which a check
        // of the beginning alone would let through.
        EXPECT_EQ(QFileInfo(path).absolutePath(), tempFolder.Path()) << stored;
        EXPECT_FALSE(QFileInfo(path).fileName().contains(QLatin1String(".."))) << stored;
    }
    EXPECT_FALSE(QFileInfo::exists(QStringLiteral("/tmp/zq-hostile.pdf")));

    // A kind that could run a program opens only when the user agrees.
    execAsOwner(sysFirma,
                {QStringLiteral("UPDATE ATTD_DOCUMENT_FILE SET ATTD_NAME = 'kasuta.desktop' WHERE "
                                "ATTD_DOCUMENT_FILE_ID = :F")},
                {{QStringLiteral("F"), fileId}});
    // The loop above has already opened files with this opener, so the check compares with the
    // number so far instead of 0.
    const int openedBefore = int(opener.opened.size());
    // The scripted reply is tied to a question that contains the file name. On No the store
    // returns an empty path and does not call the opener; on Yes the same file opens.
    dialogs.Answer(DialogAnswer::No, QStringLiteral("kasuta.desktop"));
    EXPECT_EQ(store.OpenFile(fileId, tempFolder, opener), QString());
    EXPECT_EQ(opener.opened.size(), openedBefore);
    dialogs.Answer(DialogAnswer::Yes, QStringLiteral("kasuta.desktop"));
    EXPECT_FALSE(store.OpenFile(fileId, tempFolder, opener).isEmpty());
}

TEST_F(AttdStoreTest, LinksAreAddedOnceListedAndRemoved) {
    // The entry of the link, a deleted entry, the contract, the project and
    // the stock document.
    execAsOwner(
        sysFirma,
        {QStringLiteral("INSERT INTO KANDE_HEAD (HEAD_ID, KANDE_NR, STATE, DOK_NR, DOK_TYYP) "
                        "VALUES (501, 17, 5, 4711, 'ARVE')"),
         QStringLiteral("INSERT INTO KANDE_HEAD (HEAD_ID, KANDE_NR, STATE) VALUES (508, 18, 2)"),
         QStringLiteral("INSERT INTO LEPING (LEPING_ID, NIMI) VALUES (503, 'Rendileping')"),
         QStringLiteral("INSERT INTO PROJEKT (PROJEKT_ID, NIMI) VALUES (504, 'Kolimine')"),
         QStringLiteral("INSERT INTO L_DOK_HEAD (L_DOK_HEAD_ID, DOK_NR, DOK_TYYP_KOOD, VERSIOON, STATE) "
                        "VALUES (502, 1, 'SL', 1, 5)")});
    TdmAttdDok store(*dm, nullptr, true, false, 0);
    const int doc = store.AddNewAttdDocumentWithFile(writeFile(QStringLiteral("leping.pdf"), "%PDF"));
    // The object ids differ between the kinds, so a link written to the wrong table or column
    // cannot pass by chance. Rows are inserted above for 501 to 504 and none for 505 to 507.
    const struct {
        TAttdLinkKind kind;
        int object;
    } cases[] = {{TAttdLinkKind::Kanne, 501},   {TAttdLinkKind::LDok, 502},     {TAttdLinkKind::Leping, 503},
                 {TAttdLinkKind::Projekt, 504}, {TAttdLinkKind::Pohivara, 505}, {TAttdLinkKind::PvAkt, 506},
                 {TAttdLinkKind::PalgaAk, 507}};
    for (const auto& c : cases) {
        SCOPED_TRACE(TdmAttdDok::linkTable(c.kind).toStdString());
        EXPECT_EQ(store.addLink(c.kind, c.object, 0), doc); // 0: the current document
        // Adding the same link a second time returns the document as before and makes no second
        // row: the list below still has one object.
        EXPECT_EQ(store.addLink(c.kind, c.object, doc), doc);
        EXPECT_EQ(store.linkedObjects(c.kind, doc), QList<int>{c.object});
    }
    // The deleted entry, whose link is not shown.
    store.AddKanneLink(508, doc);
    // This dataset gathers links of several kinds, told apart by SEOSE_TYYP, which is why the test
    // looks rows up by that text before reading their values.
    store.quAttdDokKontiva->open();
    EXPECT_EQ(store.quAttdDokKontiva->recordCount(), 3);
    EXPECT_TRUE(store.quAttdDokKontiva->locate(QStringLiteral("SEOSE_TYYP"), QStringLiteral("Leping")));
    ASSERT_TRUE(store.quAttdDokKontiva->locate(QStringLiteral("SEOSE_TYYP"), QStringLiteral("Kanne")));
    EXPECT_EQ(store.quAttdDokKontiva->value(QStringLiteral("HEAD_ID")).toInt(), 501);
    EXPECT_EQ(store.quAttdDokKontiva->value(QStringLiteral("DOK_NR")).toString(), QStringLiteral("4711"));
    // For an entry, DOK_NIMI carries the entry's own number, KANDE_NR 17, while DOK_NR carries the
    // document number 4711 and TEH_LIIK_KOOD the DOK_TYYP, trimmed before comparing because it may
    // come padded.
    EXPECT_EQ(store.quAttdDokKontiva->value(QStringLiteral("DOK_NIMI")).toString(), QStringLiteral("17"));
    EXPECT_EQ(store.quAttdDokKontiva->value(QStringLiteral("TEH_LIIK_KOOD")).toString().trimmed(),
              QStringLiteral("ARVE"));
    store.quAttdDokPV->open();
    // Both kinds of fixed asset link come in one dataset: 505 and 506.
    EXPECT_EQ(store.quAttdDokPV->recordCount(), 2);
    store.quAttdPalgaAk->open();
    EXPECT_EQ(store.quAttdPalgaAk->value(QStringLiteral("PALGA_AK_HEAD_ID")).toInt(), 507);

    // With 0 the object is taken from the current row of quAttdPalgaAk, here 507, so that dataset
    // has to be open and on the right row.
    EXPECT_EQ(store.DeletePalgaAkLink(0), doc); // the current row
    EXPECT_TRUE(store.linkedObjects(TAttdLinkKind::PalgaAk, doc).isEmpty());
    EXPECT_EQ(store.DeletePvAktLink(506), doc);
    EXPECT_TRUE(store.linkedObjects(TAttdLinkKind::PvAkt, doc).isEmpty());

    // "Kanne puudub": documents no entry links to.
    store.openList({QString(), true, TAttdLinkKind::Kanne, false});
    EXPECT_FALSE(store.quAttdDok->locate(QStringLiteral("ATTD_DOCUMENT_ID"), doc));
    // The search text matches leping.pdf although the case differs, and with the second value
    // false again the document is listed in spite of its entry links.
    store.openList({QStringLiteral("LEPING"), false, TAttdLinkKind::Kanne, false});
    EXPECT_EQ(store.quAttdDok->recordCount(), 1);

    // Removing the document removes its links.
    store.deleteDocument(doc);
    // Two rows must have gone from this table, those of entries 501 and 508; the hidden link to
    // the deleted entry is removed as well.
    EXPECT_EQ(ownerValue(QStringLiteral("SELECT COUNT(*) FROM ATTD_KANNE WHERE ATTD_DOCUMENT_ID = :D"),
                         {{QStringLiteral("D"), doc}})
                  .toInt(),
              0);
}

// Dropped files: each allowed one a document of its own linked to the
// object, or all of them in the first one's document; a refused kind is
// skipped and not counted, and nothing is stored without an object.
TEST_F(AttdStoreTest, DroppedFilesBecomeDocumentsOfTheirObject) {
    const QString kaart = writeFile(QStringLiteral("kaart.pdf"), "%PDF-a");
    const QString lisa = writeFile(QStringLiteral("lisa.pdf"), "%PDF-b");
    const QString refused = writeFile(QStringLiteral("viirus.pdf.exe"), "MZ");
    const QString documents = QStringLiteral("SELECT COUNT(*) FROM ATTD_DOCUMENT");
    const int before = ownerValue(documents).toInt();
    // Object 0 stands for an object not yet saved. Nothing could be linked to it, so the call
    // stops before storing and the number of documents stays the same.
    EXPECT_EQ(AddFilesAsAttachments(*dm, TAttdLinkKind::PalgaAk, 0, {kaart}, false), 0);
    EXPECT_EQ(ownerValue(documents).toInt(), before);

    // Three files, one refused: the result is 2. With false each stored file has its own document
    // and link, so both counts rise by two.
    EXPECT_EQ(AddFilesAsAttachments(*dm, TAttdLinkKind::PalgaAk, 507, {kaart, refused, lisa}, false), 2);
    EXPECT_EQ(ownerValue(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE PALGA_AK_HEAD_ID = 507")
                             .arg(TdmAttdDok::linkTable(TAttdLinkKind::PalgaAk)))
                  .toInt(),
              2);
    EXPECT_EQ(ownerValue(documents).toInt(), before + 2);

    // With true the result still counts files, again 2, but there is one document with one link
    // and two file rows. The total therefore ends at before + 3 and not before + 4.
    EXPECT_EQ(AddFilesAsAttachments(*dm, TAttdLinkKind::PvAkt, 506, {kaart, refused, lisa}, true), 2);
    const QString pvAkt = TdmAttdDok::linkTable(TAttdLinkKind::PvAkt);
    EXPECT_EQ(
        ownerValue(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE PV_AKT_HEAD_ID = 506").arg(pvAkt)).toInt(),
        1);
    EXPECT_EQ(
        ownerValue(QStringLiteral("SELECT COUNT(*) FROM ATTD_DOCUMENT_FILE F JOIN %1 L ON "
                                  "L.ATTD_DOCUMENT_ID = F.ATTD_DOCUMENT_ID WHERE L.PV_AKT_HEAD_ID = 506")
                       .arg(pvAkt))
            .toInt(),
        2);
    EXPECT_EQ(ownerValue(documents).toInt(), before + 3);
}

// An entry, contract or project removed takes its links with it; the
// document stays. A link to an object that does not exist is refused.
TEST_F(AttdStoreTest, ARemovedOwnerTakesItsLinksAndTheDocumentStays) {
    execAsOwner(sysFirma,
                {QStringLiteral("INSERT INTO KANDE_HEAD (HEAD_ID, KANDE_NR, STATE) VALUES (601, 21, 5)"),
                 QStringLiteral("INSERT INTO LEPING (LEPING_ID, NIMI) VALUES (602, 'Rendileping')"),
                 QStringLiteral("INSERT INTO PROJEKT (PROJEKT_ID, NIMI) VALUES (603, 'Kolimine')")});
    TdmAttdDok store(*dm, nullptr, true, false, 0);
    const int doc = store.AddNewAttdDocumentWithFile(writeFile(QStringLiteral("arve.pdf"), "%PDF"));
    const struct {
        TAttdLinkKind kind;
        int object;
        const char* owner;
    } cases[] = {{TAttdLinkKind::Kanne, 601, "DELETE FROM KANDE_HEAD WHERE HEAD_ID = 601"},
                 {TAttdLinkKind::Leping, 602, "DELETE FROM LEPING WHERE LEPING_ID = 602"},
                 {TAttdLinkKind::Projekt, 603, "DELETE FROM PROJEKT WHERE PROJEKT_ID = 603"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(TdmAttdDok::linkTable(c.kind).toStdString());
        EXPECT_EQ(store.addLink(c.kind, c.object, doc), doc);
        // Ids 701, 702 and 703 do not exist, so the database refuses the link. The good link must
        // survive the error, which the next line checks through the same store.
        EXPECT_THROW(store.addLink(c.kind, c.object + 100, doc), zq::db::DbError);
        EXPECT_EQ(store.linkedObjects(c.kind, doc), QList<int>{c.object});
    }
    // A second loop, so that the document has its links of all three kinds before the first owner
    // is deleted.
    for (const auto& c : cases) {
        SCOPED_TRACE(TdmAttdDok::linkTable(c.kind).toStdString());
        execAsOwner(sysFirma, {QString::fromLatin1(c.owner)});
        EXPECT_EQ(ownerValue(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE ATTD_DOCUMENT_ID = :D")
                                 .arg(TdmAttdDok::linkTable(c.kind)),
                             {{QStringLiteral("D"), doc}})
                      .toInt(),
                  0);
    }
    EXPECT_EQ(ownerValue(QStringLiteral("SELECT COUNT(*) FROM ATTD_DOCUMENT WHERE ATTD_DOCUMENT_ID = :D"),
                         {{QStringLiteral("D"), doc}})
                  .toInt(),
              1);
}

// A store given a transaction works inside it and leaves ending it to the caller. The new id is
// already usable here, yet the owner counts 0 rows, so nothing was committed, and the rollback
// throws the document away.
TEST_F(AttdStoreTest, AStoreOnTheCallersTransactionLeavesItOpen) {
    zq::db::Transaction callers(dm->dbFirma);
    TdmAttdDok store(*dm, nullptr, true, false, 0, &callers);
    const int doc = store.AddNewAttdDocumentWithFile(writeFile(QStringLiteral("mustand.pdf"), "%PDF"));
    ASSERT_GT(doc, 0);
    EXPECT_TRUE(callers.isActive());
    EXPECT_EQ(ownerValue(QStringLiteral("SELECT COUNT(*) FROM ATTD_DOCUMENT WHERE ATTD_DOCUMENT_ID = :D"),
                         {{QStringLiteral("D"), doc}})
                  .toInt(),
              0);
    callers.rollback();
}

TEST_F(AttdStoreTest, ReadMarksAndRoundMembers) {
    TdmAttdDok store(*dm, nullptr, true, false, 0);
    store.MarkManusTutvunud(0); // an unsaved document gets no mark
    store.MarkManusLugemata(1); // DEMO has a mark on 1 ...
    const int doc = store.AddNewAttdDocumentWithFile(writeFile(QStringLiteral("uus.pdf"), "%PDF"));
    store.MarkManusLugemata(doc); // ... but none on the new one: none is made
    // Taking the read mark back changes an existing row and does not insert one, so a document the
    // user never had a mark on stays without.
    EXPECT_EQ(
        ownerValue(QStringLiteral("SELECT COUNT(*) FROM ATTD_DOKUMENT_TUTVU WHERE ATTD_DOCUMENT_ID = :D"),
                   {{QStringLiteral("D"), doc}})
            .toInt(),
        0);
    store.openMenetlusRingid();
    // The round is left unposted on purpose, to show that appending a member posts it: the member
    // row needs the round's key.
    store.quMenetlusRingid->append();
    store.quMenetlusRingid->setValue(QStringLiteral("MENETLUS_RING_NIMI"), QStringLiteral("Uus ring"));
    store.quMenetlejad->append(); // saves the round first
    EXPECT_EQ(store.quMenetlejad->value(QStringLiteral("JARJEKORD_NE")).toInt(), 1);
    // Typed in lower case; canOtsustada below still recognises DEMO as the member.
    store.quMenetlejad->setValue(QStringLiteral("KASUTAJA"), QStringLiteral("demo"));
    zq::db::Field* liik = store.quMenetlejad->findField(QStringLiteral("KINNITUSE_LIIK"));
    // Typing into this field works through its list of words. A text that is not on the list
    // leaves the value as it was, here null, while the exact word gives 2.
    liik->setText(QStringLiteral("kinnitaja")); // not the exact text: unchanged
    EXPECT_TRUE(liik->isNull());
    liik->setText(QStringLiteral("Kinnitaja"));
    EXPECT_EQ(liik->value().toInt(), 2);
    store.quMenetlejad->post();
    // Appended just to read the proposed order number, 2 after the posted 1, and then cancelled,
    // so the round keeps a single member.
    store.quMenetlejad->append();
    EXPECT_EQ(store.quMenetlejad->value(QStringLiteral("JARJEKORD_NE")).toInt(), 2);
    store.quMenetlejad->cancel();
    store.quMenetlusRingid->post();
    // Committing with retaining keeps the datasets open, so the round's id can be read from the
    // current row right after.
    store.Transaction().commitRetaining();
    const int ring = store.quMenetlusRingid->value(QStringLiteral("MENETLUS_RING_ID")).toInt();

    store.alustaMenetlus(doc, ring);
    EXPECT_EQ(store.kinnitusSeis(doc), std::make_pair(1, 0));
    ASSERT_TRUE(store.canOtsustada(doc));
    // The one member's approval completes the round: 1 and 0 becomes 1 and 1.
    store.otsusta(doc, TAttdOtsus::Kinnita, QStringLiteral("Korras"));
    EXPECT_EQ(store.kinnitusSeis(doc), std::make_pair(1, 1));
}

} // namespace
