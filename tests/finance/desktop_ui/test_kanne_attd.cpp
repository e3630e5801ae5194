// Entries started from attached documents: the new entry links the document
// once, the document's files open from the program instance's own folder
// under their base names (a stored name with "..\" stays inside), another
// instance's opened files are kept when one goes, and the entry-side list's
// "Kanne puudub" lists the documents no entry links to.
#include "tests/finance/desktop_ui/kanne_window_fixture.h"
#include "tests/support/child_widget.h"
#include "tests/support/modal_dialogs.h"
#include "tests/ui/attachments/recording_opener.h"

#include "core/maindata/attd_dok.h"
#include "finance/desktop_ui/kanne_attd_actions.h"
#include "ui/attachments/fmmanusdokkanne.h"
#include "ui/attachments/fmmanusdoklist.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace zq::finance;
using namespace zq::posting;
using zq::test::child;
using zq::test::RecordingOpener;

namespace {

// The source files live in m_dir, which is removed with the fixture, so they are there for the
// whole test.
class KanneAttd : public zq::test::KanneWindowTest {
protected:
    // A document of the files (name, content) as the store makes one from
    // dropped files; the stored names are set afterwards as given.
    int document(const std::vector<std::pair<QString, QByteArray>>& files) {
        zq::maindata::TdmAttdDok store(zq(), nullptr, false, false, 0);
        // 0 means that no document exists yet: the first file creates it and the others are added
        // to it. An empty list of files therefore returns 0.
        int doc = 0;
        for (const auto& [name, content] : files) {
            // The counter runs over the whole test, so a second document starts at f2.pdf and no
            // file is overwritten. The wanted name cannot be used on disk, since some tests ask
            // for names with folders in them.
            const QString path = m_dir.filePath(QStringLiteral("f%1.pdf").arg(++m_made));
            QFile f(path);
            EXPECT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(content);
            // Closed before the store takes the file, so that the written content is no longer in
            // the buffer.
            f.close();
            if (doc == 0) {
                doc = store.AddNewAttdDocumentWithFile(path);
                // AddFileToAttdDocument gets no document id, so the new document has to be opened
                // before a second file can be added.
                store.OpenDocument(doc);
            } else {
                store.AddFileToAttdDocument(path);
            }
            // Written straight to the table, so a name such as "..\..\kuri.pdf" arrives there
            // unchanged. Only the file's name is replaced; the document keeps the name of its
            // first file on disk, which is why tests expect f1.pdf as DOCUMENT_NAME.
            zq::test::execAsOwner(sysFirma,
                                  {QStringLiteral("UPDATE ATTD_DOCUMENT_FILE SET ATTD_NAME = :N WHERE "
                                                  "ATTD_DOCUMENT_ID = :D AND ATTD_NAME = :OLD")},
                                  {{QStringLiteral("N"), name},
                                   {QStringLiteral("D"), doc},
                                   {QStringLiteral("OLD"), QFileInfo(path).fileName()}});
        }
        store.saveChanges();
        return doc;
    }
    int count(const QString& sql) { return value(sql).toInt(); }

    QTemporaryDir m_dir;
    int m_made = 0;
};

TEST_F(KanneAttd, StartingAnEntryLinksTheDocumentOnce) {
    const int doc = document({{QStringLiteral("arve.pdf"), "sisu"}});
    RecordingOpener opener;
    TKanneAttdActions actions(*windows, zq(), &opener);
    // The second argument tells whether the document's files are opened as well; with false the
    // opener must stay unused, as checked at the end.
    actions.startDocument(doc, false);
    TfmKanne* w = onlyWindow();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->GetState(), 5) << "the new entry stays open for editing";
    const int headId = w->Kanne()->HeadId();
    zq::db::QueryDataSet& links = w->Kanne()->quAttdKanne();
    ASSERT_EQ(links.recordCount(), 1);
    EXPECT_EQ(links.value(QStringLiteral("ATTD_DOCUMENT_ID")).toInt(), doc);
    // The document's own name, not the file's, which was changed to arve.pdf.
    EXPECT_EQ(links.value(QStringLiteral("DOCUMENT_NAME")).toString(), QStringLiteral("f1.pdf"));
    // Counted in the table as well, because the window's dataset could also hold a link that was
    // never stored.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM ATTD_KANNE WHERE HEAD_ID = %1").arg(headId)), 1)
        << "the link is stored whatever becomes of the entry";
    EXPECT_TRUE(opener.opened.isEmpty());
}

// The stored names try a parent folder with backslashes, one with slashes, and a full path with a
// drive letter.
TEST_F(KanneAttd, TheFilesOpenUnderTheirBaseNamesInsideTheInstancesFolder) {
    const int doc = document({{QStringLiteral("..\\..\\kuri.pdf"), "esimene"},
                              {QStringLiteral("../../../tmp/teine.pdf"), "teine"},
                              {QStringLiteral("C:\\Windows\\kolmas.pdf"), "kolmas"}});
    RecordingOpener opener;
    TKanneAttdActions actions(*windows, zq(), &opener);
    actions.startDocument(doc, true);
    ASSERT_EQ(opener.opened.size(), 3);
    // Both sides are compared as canonical paths: this resolves symbolic links to the temporary
    // folder, and a path with ".." in it is compared by where it really leads.
    const QString instanceFolder = QDir(actions.TempFolder().Path()).canonicalPath();
    QStringList names;
    for (const QString& path : opener.opened) {
        const QFileInfo info(path);
        EXPECT_EQ(QDir(info.absolutePath()).canonicalPath(), instanceFolder) << path.toStdString();
        EXPECT_TRUE(info.exists());
        EXPECT_FALSE(QFile::permissions(path) & QFileDevice::WriteOwner) << "opened files are read-only";
        names << info.fileName();
    }
    // On some platforms a backslash or a colon is an ordinary character in a file name, so the
    // folder check alone would accept "..\..\kuri.pdf" as one long name.
    for (const QString& name : names)
        EXPECT_FALSE(name.contains(u'\\') || name.contains(u'/') || name.contains(u':'))
            << name.toStdString();
    // The files open in the order they were added, so the first path must hold the first file's
    // content.
    QFile first(opener.opened.first());
    ASSERT_TRUE(first.open(QIODevice::ReadOnly));
    EXPECT_EQ(first.readAll(), QByteArray("esimene"));
}

TEST_F(KanneAttd, AnotherInstancesOpenedFilesAreKept) {
    const int doc = document({{QStringLiteral("leping.pdf"), "sisu"}});
    RecordingOpener openerA, openerB;
    // Held by pointer so that it can be destroyed while b is still alive. The openers are declared
    // earlier and outlive both, so the recorded paths can still be read afterwards.
    auto a = std::make_unique<TKanneAttdActions>(*windows, zq(), &openerA);
    TKanneAttdActions b(*windows, zq(), &openerB);
    a->startDocument(doc, true);
    b.startDocument(doc, true);
    ASSERT_EQ(openerA.opened.size(), 1);
    ASSERT_EQ(openerB.opened.size(), 1);
    // Same document and same file name, so the paths can differ only by the folder.
    EXPECT_NE(openerA.opened.first(), openerB.opened.first());
    a.reset();
    EXPECT_FALSE(QFile::exists(openerA.opened.first())) << "an instance removes what it opened";
    EXPECT_TRUE(QFile::exists(openerB.opened.first())) << "and leaves the other's";
}

// Three documents cover the filter: one linked to entries, one linked only to a contract, one
// without links. The first of them is then used for the document window.
TEST_F(KanneAttd, TheEntrySideListAndDocumentWindow) {
    const int linked = document({{QStringLiteral("kanne.pdf"), "a"}});
    const int contract = document({{QStringLiteral("leping.pdf"), "b"}});
    const int none = document({{QStringLiteral("uksik.pdf"), "c"}});
    // This id belongs to a posted entry, and its link is the one the document window shows below.
    // The entry in state 2, the state that deleting leaves behind, is 9077.
    const int deleted = postedEntry();
    zq::test::execAsOwner(
        sysFirma,
        {QStringLiteral("INSERT INTO KANDE_HEAD (HEAD_ID, KANDE_NR, STATE) VALUES (9077, 9077, 2)")});
    {
        // The store lives only in this block, so it is gone before the list and the window read
        // the links.
        zq::maindata::TdmAttdDok store(zq(), nullptr, false, false, 0);
        store.AddKanneLink(deleted, linked);
        store.AddKanneLink(9077, linked);
        store.addLink(zq::maindata::TAttdLinkKind::Leping, 1, contract);
    }
    RecordingOpener opener;
    TKanneAttdActions actions(*windows, zq(), &opener);
    QPointer<QWidget> form;
    auto* list = qobject_cast<zq::ui::TfmManusDokListKanneMDI*>(windows->ShowManusDokList(form));
    ASSERT_NE(list, nullptr);
    // The same form pointer is passed again, and the call must come back with the list already
    // open.
    EXPECT_EQ(windows->ShowManusDokList(form), list) << "one instance";
    EXPECT_TRUE(child<QAction>(list, QStringLiteral("mnuLisa"))->isEnabled());
    EXPECT_TRUE(child<QAction>(list, QStringLiteral("mnuMuuda"))->isEnabled());
    child<QCheckBox>(list, QStringLiteral("CbKannePuudub"))->setChecked(true);
    // The query is run after the box is ticked, so the condition is part of it.
    list->RunQuery(true);
    zq::db::DataSet* docs = list->GetDataSet();
    EXPECT_FALSE(docs->locate(QStringLiteral("ATTD_DOCUMENT_ID"), linked));
    EXPECT_TRUE(docs->locate(QStringLiteral("ATTD_DOCUMENT_ID"), contract)) << "a contract link is no entry";
    // Finding this one also shows that the list has rows, without which the missing linked
    // document would prove nothing.
    EXPECT_TRUE(docs->locate(QStringLiteral("ATTD_DOCUMENT_ID"), none));

    zq::ui::TfmManusDokKanne window(zq(), nullptr, 0, false, linked, &actions);
    EXPECT_EQ(child<QPushButton>(&window, QStringLiteral("btUus"))->text(), QStringLiteral("Algata kanne"));
    EXPECT_EQ(child<QPushButton>(&window, QStringLiteral("btAlgataDokAvaFiled"))->text(),
              QStringLiteral("Algata kanne + ava failid"));
    EXPECT_EQ(child<QPushButton>(&window, QStringLiteral("btLisaLDok"))->text(), QStringLiteral("Seo kanne"));
    zq::db::QueryDataSet& links = *window.Store().quAttdDokKontiva;
    // The document has two stored links, to the posted entry and to 9077.
    EXPECT_EQ(links.recordCount(), 1) << "the deleted entry's link is not shown";
    EXPECT_EQ(links.value(QStringLiteral("HEAD_ID")).toInt(), deleted);
    child<QPushButton>(&window, QStringLiteral("btUus"))->click();
    // No entry window was open before the click, so the one found here is the entry that the
    // button started.
    ASSERT_EQ(windows->Windows().size(), 1);
    EXPECT_EQ(
        windows->Windows().first()->Kanne()->quAttdKanne().value(QStringLiteral("ATTD_DOCUMENT_ID")).toInt(),
        linked);
}

TEST_F(KanneAttd, TheDemoPurchaseInvoiceHasTheParkingReceiptAttached) {
    windows->ShowKanne(1002, 0);
    TfmKanne* w = onlyWindow();
    ASSERT_NE(w, nullptr);
    zq::db::QueryDataSet& links = w->Kanne()->quAttdKanne();
    // Reopened with the head id set here, so the rows come from a fresh read for entry 1002 and
    // not from what the window had loaded.
    links.close();
    links.setParam(QStringLiteral("HEAD_ID"), 1002);
    links.open();
    ASSERT_EQ(links.recordCount(), 1);
    const int doc = links.value(QStringLiteral("ATTD_DOCUMENT_ID")).toInt();
    EXPECT_EQ(links.value(QStringLiteral("DOCUMENT_NAME")).toString(), QStringLiteral("Kviitung.png"));
    // Built without the actions argument, unlike the window in the test before; the last check
    // depends on that.
    zq::ui::TfmManusDokKanne window(zq(), nullptr, 1, false, doc);
    zq::db::QueryDataSet& kontiva = *window.Store().quAttdDokKontiva;
    ASSERT_EQ(kontiva.recordCount(), 1);
    EXPECT_EQ(kontiva.value(QStringLiteral("SEOSE_TYYP")).toString(), QStringLiteral("Kanne"));
    EXPECT_EQ(kontiva.value(QStringLiteral("DOK_NIMI")).toString().trimmed(), QStringLiteral("2"));
    // The window is never shown, so isVisible() would be false for any button. isVisibleTo() asks
    // whether the button would appear if the window did.
    EXPECT_FALSE(child<QPushButton>(&window, QStringLiteral("btUus"))->isVisibleTo(&window))
        << "without the program's actions nothing is started";
}

// The entry window's own list of its documents, on the demo purchase invoice
// and its parking receipt: the one name column, opening the document,
// linking a chosen one (once), removing a link (the document stays), and
// dropped files (only kinds the store takes, named without their folder).
TEST_F(KanneAttd, TheEntryWindowListsOpensLinksAndUnlinksItsDocuments) {
    const int chosen = document({{QStringLiteral("leping.pdf"), "sisu"}});
    windows->ShowKanne(1002, 0);
    TfmKanne* w = onlyWindow();
    ASSERT_NE(w, nullptr);
    auto* grid = child<QTableView>(w, QStringLiteral("DBGrid2"));
    EXPECT_TRUE(child<QWidget>(w, QStringLiteral("panManusDok"))->isVisible());
    // Reads the names from the grid's model at each call and skips hidden columns, so it gives
    // what the user would see at that moment.
    auto shownNames = [grid] {
        QStringList names;
        QAbstractItemModel* m = grid->model();
        for (int c = 0; c < m->columnCount(); ++c)
            if (!grid->isColumnHidden(c))
                for (int r = 0; r < m->rowCount(); ++r)
                    names << m->data(m->index(r, c)).toString();
        return names;
    };
    ASSERT_EQ(grid->model()->columnCount(), 1);
    EXPECT_EQ(grid->model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Manus nimi"));
    EXPECT_EQ(shownNames(), QStringList{QStringLiteral("Kviitung.png")});
    // Counts the stored links, to be compared with the names the grid shows.
    auto links = [this] {
        return count(QStringLiteral("SELECT COUNT(*) FROM ATTD_KANNE WHERE HEAD_ID = 1002"));
    };

    // "Ava": the document's window, the document read by the user.
    zq::test::execAsOwner(sysFirma,
                          {QStringLiteral("DELETE FROM ATTD_DOKUMENT_TUTVU WHERE ATTD_DOCUMENT_ID = 2")});
    child<QPushButton>(w, QStringLiteral("btAvaAttd"))->click();
    // The cast gives null if nothing was opened or if it is another kind of window, and the next
    // line stops the test then.
    auto* docWindow = qobject_cast<zq::ui::TfmManusDokKanne*>(w->ManusDokWindow.data());
    ASSERT_NE(docWindow, nullptr);
    EXPECT_EQ(child<QLineEdit>(docWindow, QStringLiteral("edNimi"))->text(), QStringLiteral("Kviitung.png"));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM ATTD_DOKUMENT_TUTVU WHERE ATTD_DOCUMENT_ID = 2 AND "
                                   "VAJAB_TUTVUMIST = 0")),
              1);
    EXPECT_TRUE(qobject_cast<QMdiSubWindow*>(docWindow->parentWidget())) << "beside the entry";
    // The document window sits in a sub-window frame. Deleting the frame takes the window with it,
    // while deleting only the window would leave an empty frame behind.
    QWidget* frame = docWindow->parentWidget();
    delete (frame ? frame : docWindow);

    // "Lisa": the document chosen in the entry-side list, twice.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        // Set up before the click, because the click does not return until the modal list is
        // closed. It is needed again in each round.
        zq::test::whenModal([chosen](QWidget* modal) {
            auto* list = qobject_cast<zq::ui::TfmManusDokListKanne*>(modal);
            ASSERT_NE(list, nullptr);
            list->RunQuery(true);
            ASSERT_TRUE(list->GetDataSet()->locate(QStringLiteral("ATTD_DOCUMENT_ID"), chosen));
            list->SetNavigated(true);
            list->AcceptChoice();
        });
        child<QPushButton>(w, QStringLiteral("BitBtn1"))->click();
        // The receipt and the chosen document make 2 after the first round, and the second round
        // must leave it at that.
        EXPECT_EQ(links(), 2) << "a document is linked once";
        EXPECT_EQ(shownNames(), (QStringList{QStringLiteral("Kviitung.png"), QStringLiteral("f1.pdf")}));
    }
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM ATTD_DOKUMENT_TUTVU WHERE ATTD_DOCUMENT_ID = %1 AND "
                                   "VAJAB_TUTVUMIST = 0")
                        .arg(chosen)),
              1);

    // "Eemalda": the current link goes, the document stays.
    grid->setCurrentIndex(grid->model()->index(1, 0));
    child<QPushButton>(w, QStringLiteral("btKustutaAttdDok"))->click();
    EXPECT_EQ(links(), 1);
    EXPECT_EQ(
        count(QStringLiteral("SELECT COUNT(*) FROM ATTD_DOCUMENT WHERE ATTD_DOCUMENT_ID = %1").arg(chosen)),
        1);

    // Dropped files.
    const struct {
        const char* path;
        bool linked;
    } drops[] = {
        {"arve 12.pdf", true},
        {"alam/kaust/skanneering.png", true},
        {"viirus.exe", false},
        {"skript.bat", false},
    };
    // Starts with the receipt, the one link left after the removal. Accepted files follow in the
    // order of the drop, under their names without "alam/kaust".
    QStringList files, expected{QStringLiteral("Kviitung.png")};
    for (const auto& d : drops) {
        const QString path = m_dir.filePath(QString::fromUtf8(d.path));
        // Opening a file for writing does not create missing folders.
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("x");
        f.close();
        files << path;
        if (d.linked)
            expected << QFileInfo(path).fileName();
    }
    // Taken just before the drop, since the demo data and the steps above have already left
    // documents and perhaps dialogs.
    const int documentsBefore = count(QStringLiteral("SELECT COUNT(*) FROM ATTD_DOCUMENT"));
    const qsizetype shownBefore = dialogs.Recorded().size();
    w->DropManusFiles(files);
    EXPECT_EQ(shownNames(), expected);
    // The receipt plus the two accepted files.
    EXPECT_EQ(links(), 3);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM ATTD_DOCUMENT")), documentsBefore + 2);
    EXPECT_EQ(dialogs.Recorded().size(), shownBefore) << "refused kinds are skipped without a word";
}

// A reader may open a linked document but neither link nor remove one.
TEST_F(KanneAttd, AReaderOnlyOpensTheEntrysDocuments) {
    // Opened before the role changes, because a reader asking for this entry would get no window
    // at all.
    windows->ShowKanne(1002, 0);
    TfmKanne* w = onlyWindow();
    ASSERT_NE(w, nullptr);
    lugeja = 1; // the role as the main window gives it from now on
    // The buttons follow the new role only once they are updated.
    w->UpdateButtons();
    EXPECT_FALSE(child<QPushButton>(w, QStringLiteral("BitBtn1"))->isEnabled());
    EXPECT_FALSE(child<QPushButton>(w, QStringLiteral("btKustutaAttdDok"))->isEnabled());
    EXPECT_TRUE(child<QPushButton>(w, QStringLiteral("btAvaAttd"))->isEnabled());
    w->DropManusFiles({m_dir.filePath(QStringLiteral("x.pdf"))});
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM ATTD_KANNE WHERE HEAD_ID = 1002")), 1);
}

} // namespace
