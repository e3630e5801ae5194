/*
 * Runs the attachment windows for assets and their acts against the demo company's database, with
 * the open calls, the file opener and the user dialogs replaced by recording or scripted objects.
 * SetUp adds the documents and links, openList brings a list window onto one document, and
 * chooseLink picks the link row that the next click works on. The tests then call the windows'
 * click handlers or send drop events, and compare the recorded calls, the dialog messages and the
 * table rows counted directly in the database. The windows are given pointers to members of the
 * fixture, so they are created inside the tests and go before it does.
 */
#include "core/db/datasetmodel.h"
#include "core/db/querydataset.h"
#include "core/util/scripted_user_dialogs.h"
#include "tests/support/child_widget.h"
#include "tests/support/maindata_fixture.h"
#include "tests/support/window_services.h"
#include "tests/ui/attachments/recording_opener.h"
#include "ui/attachments/fmmanusdokpv.h"

#include <QAction>
#include <QApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QMimeData>
#include <QPushButton>
#include <QTableView>
#include <QUrl>

#include <gtest/gtest.h>

using namespace zq::test;
using namespace zq::maindata;
using namespace zq::util;
using namespace zq::ui;

namespace {

// Cards and acts are recorded in separate lists, so the order within a list can be checked but not
// whether a card was opened before an act.
class RecordingPvActions : public TPvAttdActions {
public:
    void openPohivaraKaart(int pvId) override { cards << pvId; }
    void openPvAkt(int akt, int liik) override { acts << std::pair{akt, liik}; }
    QList<int> cards;
    QList<std::pair<int, int>> acts;
};

// Document 950 of the demo company is linked to asset 1 and to its
// revaluation act 960; document 951 only to the act.
class PvAttachmentWindowsTest : public MainDataTest {
protected:
    // Act 960 and the two documents are inserted before the links that refer to them. The link id
    // 9950 occurs twice without a clash because the asset links and the act links are in different
    // tables. The act's PV_AKTI_LIIK of 2 is the number the tests later expect as the second
    // argument of openPvAkt.
    void SetUp() override {
        MainDataTest::SetUp();
        m_savedRuntime = qgetenv("XDG_RUNTIME_DIR");
        qputenv("XDG_RUNTIME_DIR", runtime.path().toUtf8());
        openDemo();
        set.services.dmMainData = dm.get();
        execAsOwner(
            sysFirma,
            {QStringLiteral(
                 "INSERT INTO PV_AKT_HEAD (PV_AKT_HEAD_ID, DOK_KUUP, PV_AKTI_LIIK, PV_ID, "
                 "TEH_LIIK_KOOD, SELGITUS) VALUES (960, '2026-03-01', 2, 1, 'YH', 'Ümberhindlus')"),
             QStringLiteral("INSERT INTO ATTD_DOCUMENT (ATTD_DOCUMENT_ID, DOCUMENT_NAME) VALUES (950, "
                            "'Hindamisakt')"),
             QStringLiteral("INSERT INTO ATTD_DOCUMENT (ATTD_DOCUMENT_ID, DOCUMENT_NAME) VALUES (951, "
                            "'Turuhinnang')"),
             QStringLiteral("INSERT INTO ATTD_POHIVARA (ATTD_POHIVARA_ID, ATTD_DOCUMENT_ID, PV_ID) VALUES "
                            "(9950, 950, 1)"),
             QStringLiteral("INSERT INTO ATTD_PV_AKT (ATTD_PV_AKT_ID, ATTD_DOCUMENT_ID, PV_AKT_HEAD_ID) "
                            "VALUES (9950, 950, 960)"),
             QStringLiteral("INSERT INTO ATTD_PV_AKT (ATTD_PV_AKT_ID, ATTD_DOCUMENT_ID, PV_AKT_HEAD_ID) "
                            "VALUES (9951, 951, 960)")});
    }
    void TearDown() override {
        // Undoes the process-wide change made in SetUp, so later tests do not get the path of this
        // test's temporary folder.
        qputenv("XDG_RUNTIME_DIR", m_savedRuntime);
        MainDataTest::TearDown();
    }
    // The dataset is queried before the document is located, and the located row decides which
    // links the window shows. Returns void because ASSERT_TRUE needs it; a failure leaves this
    // helper while the calling test goes on.
    template <typename List> void openList(List& list, int docId) {
        list.setFileOpener(opener);
        list.AfterConstruction();
        list.show();
        list.RunQuery(true);
        ASSERT_TRUE(list.GetDataSet()->locate(QStringLiteral("ATTD_DOCUMENT_ID"), docId));
    }
    // Puts the links grid on the row whose field has the value.
    static void chooseLink(QTableView* grid, const QString& field, const QVariant& value) {
        // Works on the model's own roles: the field name finds the column and the stored value
        // finds the row. The values must be equal as a whole, so "Põhivara" does not stop at a row
        // holding "Põhivara akt".
        QAbstractItemModel* m = grid->model();
        for (int column = 0; column < m->columnCount(); ++column)
            if (m->headerData(column, Qt::Horizontal, zq::db::DataSetModel::FieldNameRole).toString() ==
                field)
                for (int row = 0; row < m->rowCount(); ++row)
                    if (m->index(row, column).data(zq::db::DataSetModel::ValueRole) == value) {
                        grid->setCurrentIndex(m->index(row, column));
                        return;
                    }
        ADD_FAILURE() << "no link row with " << field.toStdString();
    }
    // Returns the full path of the new file. The file is closed, and its data flushed, when f goes
    // out of scope, so the content is complete on disk before the caller can drop it.
    QString writeFile(const QString& name, const QByteArray& data) {
        QFile f(files.file(name));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(data);
        return f.fileName();
    }
    // Plays a drag of local files onto target and tells whether the drop was accepted. Both events
    // are sent synchronously, so the mime data may live on the stack.
    static bool drop(QWidget* target, const QStringList& paths) {
        QMimeData mime;
        QList<QUrl> urls;
        for (const QString& p : paths)
            urls << QUrl::fromLocalFile(p);
        mime.setUrls(urls);
        QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(target, &enter);
        // Qt delivers a drop to a widget that accepted the drag entering it, so a refused entry
        // ends the attempt here with false and no drop event is sent.
        if (!enter.isAccepted())
            return false;
        QDropEvent dropped(QPointF(5, 5), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(target, &dropped);
        return dropped.isAccepted();
    }
    int count(const QString& sql) { return selectAsOwner(sysFirma, sql).toInt(); }

    // Two folders, so that the files written as the source of a drop stay apart from what is put
    // into the runtime folder.
    TempFolder files, runtime;
    WindowServicesSet set;
    ScriptedUserDialogs dialogs;
    // Declared after dialogs so that it is destroyed before the object it refers to.
    UserDialogsScope dialogsScope{dialogs};
    RecordingOpener opener;
    RecordingPvActions actions;

private:
    QByteArray m_savedRuntime;
};

// A document linked to an asset and to one of its acts shows two link rows;
// "Ava" opens the act's window of its kind, or the asset's card, and marks
// the document read.
TEST_F(PvAttachmentWindowsTest, AssetListOpensTheLinkedAssetsAndActs) {
    TfmManusDokListPv list(set.services, nullptr, 0, nullptr, &actions);
    openList(list, 950);
    auto* links = child<QTableView>(list, QStringLiteral("DBGrid3"));
    // One row comes from ATTD_POHIVARA and one from ATTD_PV_AKT: the grid joins both kinds of
    // link, and SEOSE_TYYP tells them apart.
    ASSERT_EQ(links->model()->rowCount(), 2);
    EXPECT_FALSE(child<QPushButton>(list, QStringLiteral("btUus"))->isVisible());
    EXPECT_FALSE(child<QPushButton>(list, QStringLiteral("btAlgataDokAvaFiled"))->isVisible());

    chooseLink(links, QStringLiteral("SEOSE_TYYP"), QStringLiteral("Põhivara akt"));
    list.btManusDokDetDokAvaClick();
    chooseLink(links, QStringLiteral("SEOSE_TYYP"), QStringLiteral("Põhivara"));
    list.btManusDokDetDokAvaClick();
    // One call in each list shows that the row's kind picks the action: the act row gives act 960
    // of kind 2, the asset row gives card 1, and neither click triggers both.
    EXPECT_EQ(actions.acts, (QList<std::pair<int, int>>{{960, 2}}));
    EXPECT_EQ(actions.cards, QList<int>{1});
    // Two links were opened, yet one row is expected, so the second opening must not add another
    // mark for the same user. A null VAJAB_TUTVUMIST counts as 0 here.
    EXPECT_EQ(
        count(QStringLiteral("SELECT COUNT(*) FROM ATTD_DOKUMENT_TUTVU WHERE ATTD_DOCUMENT_ID = 950 AND "
                             "KASUTAJA = 'DEMO' AND COALESCE(VAJAB_TUTVUMIST, 0) = 0")),
        1);

    // The document opens in the program's document window, over the same links.
    list.EditRecord();
    auto* window = qobject_cast<TfmManusDokPv*>(list.DocumentWindow.data());
    ASSERT_TRUE(window);
    auto* windowLinks = child<QTableView>(window, QStringLiteral("DBGridLingid"));
    ASSERT_EQ(windowLinks->model()->rowCount(), 2);
    EXPECT_FALSE(child<QPushButton>(window, QStringLiteral("btLisaLDok"))->isEnabled());
    EXPECT_EQ(child<QPushButton>(window, QStringLiteral("btKustutaLDok"))->text(), QStringLiteral("Eemalda"));
    chooseLink(windowLinks, QStringLiteral("SEOSE_TYYP"), QStringLiteral("Põhivara akt"));
    window->btAvaManusDokDokClick();
    // The recorder is not cleared between the steps: one act came from the list above and the
    // second comes from this window, so the size shows that a new call was made and back() shows
    // which.
    EXPECT_EQ(actions.acts.size(), 2);
    EXPECT_EQ(actions.acts.back(), (std::pair{960, 2}));
    window->close();
}

// The act list shows only the act links; removing one keeps the document and
// its asset link, and the act no longer lists the document.
TEST_F(PvAttachmentWindowsTest, ActListOpensAndUnlinksActs) {
    TfmManusDokListPvAkt list(set.services, nullptr, 0, nullptr, &actions);
    openList(list, 950);
    auto* links = child<QTableView>(list, QStringLiteral("DBGrid3"));
    // Document 950 also has an asset link, which this list must leave out. With one row left, the
    // open and unlink steps below need no chooseLink.
    ASSERT_EQ(links->model()->rowCount(), 1);
    bool headed = false;
    for (QLabel* label : list.findChildren<QLabel*>())
        headed |= label->text() == QStringLiteral("Manusega seotud põhivara aktid");
    EXPECT_TRUE(headed);
    list.btManusDokDetDokAvaClick();
    EXPECT_EQ(actions.acts, (QList<std::pair<int, int>>{{960, 2}}));

    // Pressed through the button instead of the handler: click() does nothing on a disabled
    // button, so this also proves that the button is enabled and connected.
    child<QPushButton>(list, QStringLiteral("btKustutaLDok"))->click();
    EXPECT_EQ(links->model()->rowCount(), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM ATTD_PV_AKT WHERE ATTD_DOCUMENT_ID = 950")), 0);
    // Document 951 is linked to the same act 960. Its link must stay, so a removal that went by
    // act and ignored the document would be noticed here.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM ATTD_PV_AKT WHERE ATTD_DOCUMENT_ID = 951")), 1);
    // The asset link of document 950 is in another table and has to outlive the removal of the act
    // link.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM ATTD_POHIVARA WHERE ATTD_DOCUMENT_ID = 950")), 1);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM ATTD_DOCUMENT WHERE ATTD_DOCUMENT_ID = 950")), 1);

    // The act-side document window opens acts too and removes their links.
    ASSERT_TRUE(list.GetDataSet()->locate(QStringLiteral("ATTD_DOCUMENT_ID"), 951));
    list.EditRecord();
    auto* window = qobject_cast<TfmManusDokPvAk*>(list.DocumentWindow.data());
    ASSERT_TRUE(window);
    EXPECT_EQ(child<QPushButton>(window, QStringLiteral("btLisaLDok"))->text(), QStringLiteral("Seo"));
    window->btAvaManusDokDokClick();
    EXPECT_EQ(actions.acts.size(), 2);
    // Scripted before the click, because the handler asks its question while it runs and the link
    // is expected to be gone as soon as it returns.
    dialogs.Answer(DialogAnswer::Yes, QStringLiteral("eemaldada"));
    window->btKustutaLDokClick();
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM ATTD_PV_AKT WHERE ATTD_DOCUMENT_ID = 951")), 0);
    EXPECT_EQ(dialogs.Problems(), QStringList());
    window->close();
}

// Three files dropped on the child lists: each allowed one becomes a
// document; a program file is refused and named.
TEST_F(PvAttachmentWindowsTest, ChildListsTakeDroppedFiles) {
    // The documents are counted after SetUp has added its two, and the checks below compare with
    // this number, so they do not depend on how many the demo company has.
    const int before = count(QStringLiteral("SELECT COUNT(*) FROM ATTD_DOCUMENT"));
    TfmManusDokListPvAktMDI acts(set.services, nullptr, 0, 960, nullptr, &actions);
    openList(acts, 950);
    EXPECT_TRUE(child<QAction>(acts, QStringLiteral("mnuLisa"))->isEnabled());
    EXPECT_TRUE(child<QAction>(acts, QStringLiteral("mnuMuuda"))->isEnabled());
    EXPECT_EQ(acts.Key, 960);
    // The drop as a whole is accepted although one of its three files is refused. The short
    // contents are mere stubs; in the second one the escape \x89 ends before the P, which is not a
    // hex digit.
    ASSERT_TRUE(drop(&acts, {writeFile(QStringLiteral("akt.pdf"), "%PDF-1.4"),
                             writeFile(QStringLiteral("foto.png"), "\x89PNG"),
                             writeFile(QStringLiteral("viirus.exe"), "MZ")}));
    // akt.pdf and foto.png add two documents, while viirus.exe adds none and accounts for the
    // single message.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM ATTD_DOCUMENT")), before + 2);
    ASSERT_EQ(dialogs.Messages().size(), 1);
    EXPECT_TRUE(dialogs.Messages().front().contains(QStringLiteral("viirus.exe")));

    TfmManusDokListPvMDI assets(set.services, nullptr, 0, nullptr, &actions);
    openList(assets, 950);
    ASSERT_TRUE(drop(&assets, {writeFile(QStringLiteral("kaart.txt"), "tekst"),
                               writeFile(QStringLiteral("leping.pdf"), "%PDF"),
                               writeFile(QStringLiteral("plaan.xml"), "<a/>")}));
    // Two documents from the first drop and three from this one make five; none of these three
    // files is refused.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM ATTD_DOCUMENT")), before + 5);
}

// A stored file opens from the window's own folder under its base name; a
// kind that may run a program opens only when the user agrees.
TEST_F(PvAttachmentWindowsTest, StoredFilesOpenSafely) {
    // The first name carries folder parts to show that they are dropped, and the second has an
    // ending that makes the window ask before opening.
    execAsOwner(
        sysFirma,
        {QStringLiteral("INSERT INTO ATTD_DOCUMENT_FILE (ATTD_DOCUMENT_FILE_ID, ATTD_DOCUMENT_ID, ATTD_NAME, "
                        "ATTD_CONTENT) VALUES (9960, 950, '../../hinnang.pdf', '%PDF')"),
         QStringLiteral("INSERT INTO ATTD_DOCUMENT_FILE (ATTD_DOCUMENT_FILE_ID, ATTD_DOCUMENT_ID, ATTD_NAME, "
                        "ATTD_CONTENT) VALUES (9961, 951, 'paigalda.sh', 'rm -rf')")});
    TfmManusDokListPv list(set.services, nullptr, 0, nullptr, &actions);
    openList(list, 950);
    list.btAvaFailClick();
    ASSERT_EQ(opener.opened.size(), 1);
    // The stored '../../hinnang.pdf' must come out as hinnang.pdf, and the next check wants its
    // path to begin with the window's own folder. No answer was scripted for it, so this kind has
    // to open without a question.
    EXPECT_EQ(QFileInfo(opener.opened.front()).fileName(), QStringLiteral("hinnang.pdf"));
    EXPECT_TRUE(opener.opened.front().startsWith(list.TempFolder().Path()));

    ASSERT_TRUE(list.GetDataSet()->locate(QStringLiteral("ATTD_DOCUMENT_ID"), 951));
    // Refusal is tried first: the count stays at 1 after No and rises to 2 after Yes. An answer is
    // scripted ahead of each click, so agreement is asked for again every time and not remembered
    // from an earlier one.
    dialogs.Answer(DialogAnswer::No, QStringLiteral("paigalda.sh"));
    list.btAvaFailClick();
    EXPECT_EQ(opener.opened.size(), 1);
    dialogs.Answer(DialogAnswer::Yes, QStringLiteral("paigalda.sh"));
    list.btAvaFailClick();
    EXPECT_EQ(opener.opened.size(), 2);
    EXPECT_EQ(dialogs.Problems(), QStringList());
}

} // namespace
