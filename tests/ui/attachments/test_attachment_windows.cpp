/*
 * Drives the attachment windows the way a user would, with synthetic drags, clicks and typed text,
 * on the demo database that the fixture opens before each test. Results are checked on two sides:
 * in the widgets and datasets of the window, and with separate SELECT statements run as owner, so
 * a window that merely looks right still fails. Questions and warnings land in the scripted
 * dialogs, and files to be opened land in the recording opener, so nothing waits for a person or
 * starts a desktop program. Windows are built in two steps, constructor then AfterConstruction(),
 * except the approval rounds window, which is used straight after its constructor.
 */
#include "core/db/querydataset.h"
#include "core/util/scripted_user_dialogs.h"
#include "tests/support/child_widget.h"
#include "tests/support/grid_headers.h"
#include "tests/support/maindata_fixture.h"
#include "tests/support/window_services.h"
#include "tests/ui/attachments/recording_opener.h"
#include "ui/attachments/attd_desktop.h"
#include "ui/attachments/fmmanusdok.h"
#include "ui/attachments/fmmanusdoklist.h"
#include "ui/attachments/fmmenetlusringid.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMimeData>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QUrl>

#include <functional>
#include <memory>
#include <vector>

using namespace zq::test;

using namespace zq::maindata;
using namespace zq::util;
using namespace zq::ui;

namespace {

class AttachmentWindowsTest : public MainDataTest {
protected:
    // The private runtime folder must be in the environment before a window is built, so that what
    // is resolved through XDG_RUNTIME_DIR lands in a temporary folder instead of the user's
    // session. The old value is read first because the next line overwrites it.
    void SetUp() override {
        MainDataTest::SetUp();
        m_savedRuntime = qgetenv("XDG_RUNTIME_DIR");
        qputenv("XDG_RUNTIME_DIR", runtime.path().toUtf8());
        openDemo();
        // Windows given set.services reach the data module through this pointer, while the others
        // take *dm directly; both routes lead to the same module.
        set.services.dmMainData = dm.get();
    }
    // Runs after the windows local to a test body are gone, so they still see the private runtime
    // folder while they clean up after themselves.
    void TearDown() override {
        qputenv("XDG_RUNTIME_DIR", m_savedRuntime);
        MainDataTest::TearDown();
    }
    // Gives back the full path of the new file, ready for drop(). The local QFile closes on
    // return, which flushes the data before a window reads it. The open is checked with EXPECT
    // because the fatal ASSERT form needs a function returning void.
    QString writeFile(const QString& name, const QByteArray& data) {
        QFile f(files.file(name));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(data);
        return f.fileName();
    }
    // Files dragged from the desktop and dropped on the widget; whether the
    // drag was taken.
    static bool drop(QWidget* target, const QStringList& paths) {
        // The events keep just a pointer to this object, so it has to outlive both of them.
        QMimeData mime;
        QList<QUrl> urls;
        for (const QString& p : paths)
            urls << QUrl::fromLocalFile(p);
        mime.setUrls(urls);
        QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(target, &enter);
        // A refused enter ends the drag with no drop sent, as a desktop would do it. False can
        // therefore mean a refusal at either stage.
        if (!enter.isAccepted())
            return false;
        // sendEvent() delivers synchronously: when it returns, the window's drop handler has run
        // and the caller can check the database at once.
        QDropEvent dropped(QPointF(5, 5), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(target, &dropped);
        return dropped.isAccepted();
    }
    // Counts in the database itself, so the filter or a stale dataset of a list cannot affect the
    // number.
    int documents() {
        return selectAsOwner(sysFirma, QStringLiteral("SELECT COUNT(*) FROM ATTD_DOCUMENT")).toInt();
    }

    // Members are destroyed in reverse order, so dialogsScope ends before the dialogs object it
    // refers to, and the temporary folders outlive both. The opener is handed to windows by
    // reference and must outlive them, which holds because the tests destroy their windows inside
    // the test body.
    TempFolder files, runtime;
    WindowServicesSet set;
    ScriptedUserDialogs dialogs;
    UserDialogsScope dialogsScope{dialogs};
    RecordingOpener opener;

private:
    QByteArray m_savedRuntime;
};

TEST_F(AttachmentWindowsTest, TheListShowsTheDocumentsAndTakesDroppedFiles) {
    auto window = std::make_unique<TfmManusDokListMDI>(set.services, nullptr, 0, 0, nullptr);
    TfmManusDokListMDI& list = *window;
    list.setFileOpener(opener);
    list.AfterConstruction();
    list.show();
    list.RunQuery(true);
    // The invoice, the receipt and the forklift's two documents.
    EXPECT_EQ(list.GetDataSet()->recordCount(), 4);
    EXPECT_TRUE(child<QAction>(list, QStringLiteral("mnuLisa"))->isEnabled());

    // A text drag is not taken; a drag of files is.
    QMimeData text;
    text.setText(QStringLiteral("pole fail"));
    QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &text, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&list, &enter);
    EXPECT_FALSE(enter.isAccepted());

    // Two files are dropped and one is taken, so the count rises by one, yet the drop as a whole
    // still counts as accepted. The refused name carries .PDF in the middle and .exe at the end,
    // which shows that an inner extension does not get a file through.
    const int before = documents();
    ASSERT_TRUE(drop(&list, {writeFile(QStringLiteral("Arve 9.pdf"), "%PDF-1.4 arve"),
                             writeFile(QStringLiteral("pahavara.PDF.exe"), "MZ")}));
    EXPECT_EQ(documents(), before + 1);
    // A single dialog names the refused file; the accepted one passes silently.
    ASSERT_EQ(dialogs.Recorded().size(), 1);
    EXPECT_TRUE(dialogs.Recorded().front().text.contains(QStringLiteral("pahavara.PDF.exe")));
    // The list has refreshed itself without another RunQuery(): 4 rows plus the new one make 5,
    // and the current row is the new document.
    EXPECT_EQ(list.GetDataSet()->recordCount(), 5);
    EXPECT_EQ(list.GetDataSet()->value(QStringLiteral("DOCUMENT_NAME")).toString(),
              QStringLiteral("Arve 9.pdf"));

    // The document-detail panel is a drop target too.
    ASSERT_TRUE(drop(child<QWidget>(list, QStringLiteral("panDetail")),
                     {writeFile(QStringLiteral("pilt.png"), "\x89PNG")}));
    EXPECT_EQ(documents(), before + 2);

    // Its file opens through the desktop from the window's own folder, which
    // goes with the window.
    list.btAvaFailClick();
    ASSERT_EQ(opener.opened.size(), 1);
    // A copy of the path is kept because it is needed again after the window has been destroyed.
    const QString opened = opener.opened.front();
    EXPECT_EQ(QFileInfo(opened).fileName(), QStringLiteral("pilt.png"));
    EXPECT_TRUE(QFileInfo::exists(opened));
    list.close();
    // The file is looked for after the window object is destroyed, not merely closed, since its
    // folder lives as long as the window.
    window.reset();
    EXPECT_FALSE(QFileInfo::exists(opened));
}

// The events are built by hand here because drop() offers file URLs, while this drag carries the
// message bytes and a suggested name.
TEST_F(AttachmentWindowsTest, AMessageDraggedOutOfAMailClientBecomesADocument) {
    auto window = std::make_unique<TfmManusDokListMDI>(set.services, nullptr, 0, 0, nullptr);
    TfmManusDokListMDI& list = *window;
    list.AfterConstruction();
    list.show();
    list.RunQuery(true);
    const int before = documents();
    // The message exists only in the drag; the name it offers is not a path of ours.
    QMimeData mail;
    const QByteArray message("From: a@b.ee\r\nSubject: Arve 10\r\n\r\nArve on lisatud.\r\n");
    mail.setData(QStringLiteral("message/rfc822"), message);
    // The leading ../../ would climb out of the target folder if the name were used as a path. The
    // checks below expect it cut down to "Arve 10.eml", both as the document name and as the
    // stored file name.
    mail.setData(QStringLiteral("application/x-kde-suggestedfilename"), "../../Arve 10.eml");
    QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &mail, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(child<QWidget>(list, QStringLiteral("panDetail")), &enter);
    ASSERT_TRUE(enter.isAccepted());
    QDropEvent dropped(QPointF(5, 5), Qt::CopyAction, &mail, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(child<QWidget>(list, QStringLiteral("panDetail")), &dropped);
    EXPECT_TRUE(dropped.isAccepted());
    EXPECT_EQ(documents(), before + 1);
    EXPECT_EQ(list.GetDataSet()->value(QStringLiteral("DOCUMENT_NAME")).toString(),
              QStringLiteral("Arve 10.eml"));
    EXPECT_EQ(
        selectAsOwner(sysFirma, QStringLiteral("SELECT COUNT(*) FROM ATTD_DOCUMENT_FILE WHERE ATTD_NAME = "
                                               "'Arve 10.eml'"))
            .toInt(),
        1);
    EXPECT_TRUE(dialogs.Recorded().isEmpty());
    // Nothing was written outside the window's folders of the private runtime folder.
    EXPECT_FALSE(QFileInfo::exists(QDir(runtime.path()).filePath(QStringLiteral("Arve 10.eml"))));
    EXPECT_FALSE(QFileInfo::exists(QDir(files.path()).filePath(QStringLiteral("Arve 10.eml"))));
}

TEST_F(AttachmentWindowsTest, AChildListOpensItsDocumentsAsChildren) {
    QMdiArea area;
    auto* list = new TfmManusDokListMDI(set.services, nullptr, 0, 0, nullptr);
    // The sub-window becomes the list's parent and the area on the stack deletes them all, hence
    // the plain new without a delete. The list must be inside the area before EditRecord(),
    // because the document window is expected to open as a sub-window too.
    area.addSubWindow(list);
    list->AfterConstruction();
    area.show();
    list->RunQuery(true);
    ASSERT_TRUE(list->GetDataSet()->locate(QStringLiteral("ATTD_DOCUMENT_ID"), 2));
    list->EditRecord();
    ASSERT_TRUE(list->DocumentWindow);
    // The cast gives null for any other kind of parent, so a document opened as a free-standing
    // window fails here.
    EXPECT_TRUE(qobject_cast<QMdiSubWindow*>(list->DocumentWindow->parentWidget()));
    EXPECT_EQ(child<QLineEdit>(list->DocumentWindow, QStringLiteral("edNimi"))->text(),
              QStringLiteral("Kviitung.png"));
    // Opening it marked the document read.
    EXPECT_EQ(selectAsOwner(sysFirma, QStringLiteral("SELECT VAJAB_TUTVUMIST FROM ATTD_DOKUMENT_TUTVU WHERE "
                                                     "ATTD_DOCUMENT_ID = 2 AND KASUTAJA = 'DEMO'"))
                  .toInt(),
              0);
}

TEST_F(AttachmentWindowsTest, AsAChooserItGivesTheChosenDocument) {
    TfmManusDokListKanne list(set.services, nullptr, 1, nullptr);
    list.AfterConstruction();
    EXPECT_FALSE(child<QAction>(list, QStringLiteral("mnuLisa"))->isEnabled()); // picking: edit menus off
    EXPECT_EQ(child<QCheckBox>(list, QStringLiteral("CbKannePuudub"))->text(),
              QStringLiteral("Kanne puudub"));
    list.RunQuery(true);
    EXPECT_EQ(child<zq::db::DataSource>(list, QStringLiteral("dsAttdDokDok"))->dataSet(),
              list.Store().quAttdDokKontiva);
    // The row is found by name and the result is checked by key, so ResultKey "2" proves that the
    // key comes from the chosen row.
    ASSERT_TRUE(list.GetDataSet()->locate(QStringLiteral("DOCUMENT_NAME"), QStringLiteral("Kviitung.png")));
    list.SetNavigated(true); // the user moved to the row
    list.AcceptChoice();
    EXPECT_EQ(list.result(), QDialog::Accepted);
    EXPECT_EQ(list.ResultKey, QStringLiteral("2"));
    EXPECT_EQ(list.ResultName, QStringLiteral("Kviitung.png"));

    // "Kanne puudub" leaves out a document an entry links to.
    zq::test::execAsOwner(
        sysFirma, {QStringLiteral("INSERT INTO KANDE_HEAD (HEAD_ID, KANDE_NR, STATE) VALUES (77, 7, 5)")});
    // Links entry 77 to document 2; the entry row is inserted first so that the link has something
    // to point to. With the box ticked and the query run again, the 4 demo documents shrink to 3.
    list.Store().AddKanneLink(77, 2);
    child<QCheckBox>(list, QStringLiteral("CbKannePuudub"))->setChecked(true);
    list.RunQuery(true);
    // The invoice and the forklift's two documents, which no entry links to.
    EXPECT_EQ(list.GetDataSet()->recordCount(), 3);
    EXPECT_FALSE(list.GetDataSet()->locate(QStringLiteral("ATTD_DOCUMENT_ID"), 2));
}

TEST_F(AttachmentWindowsTest, TheApprovalButtonsFollowTheUsersTurn) {
    TfmManusDokList list(set.services, nullptr, true, 0, nullptr);
    list.AfterConstruction();
    list.RunQuery(true);
    ASSERT_TRUE(list.GetDataSet()->locate(QStringLiteral("ATTD_DOCUMENT_ID"), 2));
    // The handler is called directly after each locate, so that the button state checked next
    // belongs to the row just selected.
    list.dsAttcDokDataChange();
    EXPECT_FALSE(child<QPushButton>(list, QStringLiteral("btKinnita"))->isEnabled()); // no round
    ASSERT_TRUE(list.GetDataSet()->locate(QStringLiteral("ATTD_DOCUMENT_ID"), 1));
    list.dsAttcDokDataChange();
    ASSERT_TRUE(
        child<QPushButton>(list, QStringLiteral("btKinnita"))->isEnabled()); // DEMO approves the demo invoice
    // click() does nothing on a disabled button, which is why the enabled check above is an
    // ASSERT. The approval is then read back from the database as well as from the button's
    // caption.
    child<QPushButton>(list, QStringLiteral("btKinnita"))->click();
    EXPECT_EQ(selectAsOwner(sysFirma,
                            QStringLiteral("SELECT KINNITATUD FROM ATTD_DOCUMENT WHERE ATTD_DOCUMENT_ID = 1"))
                  .toInt(),
              1);
    EXPECT_EQ(child<QPushButton>(list, QStringLiteral("btKinnita"))->text(), QStringLiteral("Kinnitatud"));
}

TEST_F(AttachmentWindowsTest, TheDocumentWindowTakesDroppedFilesAndOpensThem) {
    auto* window = new TfmManusDok(*dm, nullptr, 0, false, 2);
    window->setFileOpener(opener);
    window->AfterConstruction();
    window->show();
    EXPECT_EQ(child<QLineEdit>(window, QStringLiteral("edNimi"))->text(), QStringLiteral("Kviitung.png"));
    ASSERT_TRUE(drop(window, {writeFile(QStringLiteral("lisa.txt"), "lisa"),
                              writeFile(QStringLiteral("x.bat"), "@echo")}));
    // The document already had one file; lisa.txt makes it 2, and x.bat is refused with a dialog.
    EXPECT_EQ(
        selectAsOwner(sysFirma,
                      QStringLiteral("SELECT COUNT(*) FROM ATTD_DOCUMENT_FILE WHERE ATTD_DOCUMENT_ID = 2"))
            .toInt(),
        2);
    ASSERT_EQ(dialogs.Recorded().size(), 1);
    EXPECT_TRUE(dialogs.Recorded().front().text.contains(QStringLiteral("x.bat")));
    // Rows count from 0, so index 1 is the file just added. Selecting it shows that the button
    // opens the current row and not simply the first file.
    child<QTableView>(window, QStringLiteral("DBGridFailid"))
        ->setCurrentIndex(child<QTableView>(window, QStringLiteral("DBGridFailid"))->model()->index(1, 0));
    window->btAvaFailClick();
    ASSERT_EQ(opener.opened.size(), 1);
    EXPECT_EQ(QFileInfo(opener.opened.front()).fileName(), QStringLiteral("lisa.txt"));
    delete window;
    EXPECT_FALSE(QFileInfo::exists(opener.opened.front()));

    // A new document: the name is typed, a dropped file saves it first.
    auto* fresh = new TfmManusDok(*dm, nullptr, 0, true, 0);
    fresh->AfterConstruction();
    fresh->show();
    QTest::keyClicks(child<QLineEdit>(fresh, QStringLiteral("edNimi")), QStringLiteral("Uus leping"));
    // Taken after typing the name, so the rise of one comes from the drop itself. The joined query
    // below then ties leping.pdf to the typed name: the file went into this new document and did
    // not become a document of its own.
    const int before = documents();
    ASSERT_TRUE(drop(fresh, {writeFile(QStringLiteral("leping.pdf"), "%PDF")}));
    EXPECT_EQ(documents(), before + 1);
    EXPECT_EQ(selectAsOwner(sysFirma, QStringLiteral(
                                          "SELECT COUNT(*) FROM ATTD_DOCUMENT D JOIN ATTD_DOCUMENT_FILE F ON "
                                          "F.ATTD_DOCUMENT_ID = D.ATTD_DOCUMENT_ID WHERE D.DOCUMENT_NAME = "
                                          "'Uus leping' AND F.ATTD_NAME = 'leping.pdf'"))
                  .toInt(),
              1);
    delete fresh;
}

// The attachment windows' grids show captions, no bare column name and no
// key: the documents list with its files, a document's files and the
// approval rounds.
TEST_F(AttachmentWindowsTest, EveryAttachmentGridShowsCaptionsOnly) {
    // Holds a factory instead of a finished window, so that a window is built when its turn comes
    // in the loop.
    struct Case {
        const char* name;
        std::function<QWidget*()> open;
    };
    // Owns the windows through QWidget, whose virtual destructor makes that sound for the derived
    // types, and keeps them alive until the test ends.
    std::vector<std::unique_ptr<QWidget>> windows;
    const Case cases[] = {
        {"documents list",
         [&] {
             auto* list = new TfmManusDokListMDI(set.services, nullptr, 0, 0, nullptr);
             list->AfterConstruction();
             list->RunQuery(true);
             return list;
         }},
        {"document",
         [&] {
             auto* document = new TfmManusDok(*dm, nullptr, 0, false, 2);
             document->AfterConstruction();
             return document;
         }},
        {"approval rounds", [&] { return new TfmMenetlusRingid(*dm, nullptr, 0, true); }},
    };
    for (const Case& c : cases) {
        windows.emplace_back(c.open());
        windows.back()->show();
        // The problems are joined into one text compared with an empty string, so a failure prints
        // them along with the case name. EXPECT lets the remaining windows be checked after a
        // failure.
        EXPECT_EQ(gridHeaderProblems(windows.back().get()).join(u'\n').toStdString(), "") << c.name;
    }
}

TEST_F(AttachmentWindowsTest, RoundTemplatesAreEditedUnlessForReading) {
    TfmMenetlusRingid rounds(*dm, nullptr, 0, true);
    EXPECT_EQ(child<QTableView>(rounds, QStringLiteral("gridRingid"))->model()->rowCount(), 1);
    child<QLineEdit>(rounds, QStringLiteral("edRingiNimi"))->setText(QStringLiteral("Lepingud"));
    child<QPushButton>(rounds, QStringLiteral("btLisaRing"))->click();
    EXPECT_EQ(child<QTableView>(rounds, QStringLiteral("gridRingid"))->model()->rowCount(), 2);
    // The new ring is selected first, because the member added below goes to the current ring.
    child<QTableView>(rounds, QStringLiteral("gridRingid"))
        ->setCurrentIndex(child<QTableView>(rounds, QStringLiteral("gridRingid"))->model()->index(1, 0));
    child<QLineEdit>(rounds, QStringLiteral("edKasutaja"))->setText(QStringLiteral("demo"));
    child<QComboBox>(rounds, QStringLiteral("cbRoll"))->setCurrentIndex(1);
    child<QPushButton>(rounds, QStringLiteral("btLisaMenetleja"))->click();
    // Reads back user, order and kind as one text: "demo" was stored in capitals, the first member
    // got order 1, and combo index 1 was stored as 2, giving DEMO:1:2.
    EXPECT_EQ(
        selectAsOwner(sysFirma,
                      QStringLiteral("SELECT KASUTAJA || ':' || JARJEKORD_NE || ':' || KINNITUSE_LIIK FROM "
                                     "MENETLEJAD M JOIN MENETLUS_RING R ON R.MENETLUS_RING_ID = "
                                     "M.MENETLUS_RING_ID WHERE R.MENETLUS_RING_NIMI = 'Lepingud'"))
            .toString(),
        QStringLiteral("DEMO:1:2"));
    child<QPushButton>(rounds, QStringLiteral("btOk"))->click();
    EXPECT_EQ(rounds.ResultName, QStringLiteral("Lepingud"));

    // With 1 in place of 0 as the third argument the window is for reading: both add buttons are
    // off, but the list still shows 2 rings, including the one added through the first window.
    TfmMenetlusRingid reader(*dm, nullptr, 1, true);
    EXPECT_FALSE(child<QPushButton>(reader, QStringLiteral("btLisaRing"))->isEnabled());
    EXPECT_FALSE(child<QPushButton>(reader, QStringLiteral("btLisaMenetleja"))->isEnabled());
    EXPECT_EQ(child<QTableView>(reader, QStringLiteral("gridRingid"))->model()->rowCount(), 2);
}

} // namespace
