// The item card's documents and pictures over the demo company: what is
// opened at once, after a question or not at all, where a stored file is
// written, "Lisa mitu", the base item's rows, and the document window's
// file, purpose and property.
#include "core/db/ui/hdbnavigator.h"
#include "core/maindata/attd_files.h"
#include "core/util/inifile.h"
#include "registers/artikkel_page_dokumendid.h"
#include "registers/artiklid_search.h"
#include "registers/fmartwshopdoc.h"
#include "tests/registers/test_artikkel_page_fixture.h"
#include "tests/support/child_widget.h"
#include "ui/framework/slot_guard.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QToolButton>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace zq::test {
namespace {

using namespace zq::registers;
using zq::util::DialogAnswer;

// The program's side of the card a page test gives: the workstation's
// document window, counted.
class TDocumentHooks : public TArtikkelCardHooks {
public:
    // The stock overrides do nothing and open no window: the id is -1, the stock edit reports
    // false and its Decimal stays untouched. Only EditDocument leaves something a test can check.
    void ShowArtLaojaagid(const QString&, zq::db::Transaction*, int) override {}
    int DefaultLaduId() override { return -1; }
    bool ArtLaduKogusedOpen() override { return false; }
    bool EditArtLaduKogused(const QString&, const QString&, const QString&, zq::Decimal&) override {
        return false;
    }
    QString DefaultLadu() override { return defaultLadu; }
    // Counts the call and returns true without touching the dataset, so a test can tell the
    // window's request apart from an edit begun by the page itself.
    bool EditDocument(bool) override {
        ++edits;
        return true;
    }

    QString defaultLadu;
    int edits = 0;
};

// The file dialogs answered by the test: what a test sets, empty (Cancel)
// for the rest.
class TScriptedFileDialogs : public TArtDocFileDialogs {
public:
    // An unset std::function converts to false, so a dialog the test has not scripted answers with
    // an empty string; calling it unset would throw std::bad_function_call.
    QString chooseFile(QWidget* owner, const QString& folder, const QString& fileName) override {
        return file ? file(owner, folder, fileName) : QString();
    }
    QStringList chooseFiles(QWidget* owner, const QString& folder) override {
        return files ? files(owner, folder) : QStringList();
    }
    QString chooseSaveFile(QWidget* owner, const QString& path) override {
        return saveFile ? saveFile(owner, path) : QString();
    }

    // The tests assign lambdas that capture their locals by reference, so those locals must live
    // until the last click. They may be assigned after the page was built, because they are looked
    // up at each call.
    std::function<QString(QWidget*, const QString&, const QString&)> file;
    std::function<QStringList(QWidget*, const QString&)> files;
    std::function<QString(QWidget*, const QString&)> saveFile;
};

// Takes the desktop's place, so no program starts. The path is recorded before works is looked at,
// which means a refused open is listed in opened as well.
class RecordingOpener : public zq::maindata::TAttdFileOpener {
public:
    bool OpenFile(const QString& path) override {
        opened << path;
        return works;
    }
    QStringList opened;
    bool works = true;
};

// Creates or overwrites a file, missing parent folders included. The assertions return from this
// helper only, not from the calling test, but the failure is still recorded against the test.
void writeFile(const QString& path, const QByteArray& bytes, const QDateTime& time = {}) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
    f.flush(); // before the time: a later flush would set it again
    if (time.isValid()) {
        // setFileTime needs the file open, so it has to run before f goes out of scope.
        ASSERT_TRUE(f.setFileTime(time, QFileDevice::FileModificationTime));
    }
}

QByteArray readFile(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Points the demo company's documents folder at a directory under the fixture's own folder and
// supplies the opener that pages and forms are built with. As a member, opener outlives the pages,
// which are locals of the test body.
class ArtikkelDokumendidTest : public ArtikkelPageTest {
protected:
    void SetUp() override {
        ArtikkelPageTest::SetUp();
        docs = QDir::cleanPath(folder.file(QStringLiteral("dokumendid")));
        QDir().mkpath(docs);
        // Set before a test builds its page or form; both later hand this folder to the file
        // dialogs as the place to start.
        zq::util::TUTF8IniFile(zq().GetFirmaIniFileName())
            .WriteString(QStringLiteral("PREFERENCES"), QStringLiteral("Firmadok_kataloog"), docs);
    }
    // A row of the item posted as the user's window would.
    void addRow(int type, const QString& name, const QByteArray& content = {}, const QDateTime& time = {}) {
        // After post the new row stays current, and that is the row the open button acts on, so a
        // test can add a row and click at once.
        zq::db::QueryDataSet& ds = ladu->quArtWShopDoc();
        ds.append();
        ds.setValue(QStringLiteral("FILE_TYPE"), type);
        ds.setValue(QStringLiteral("FILE_NAME"), name);
        // isNull, not isEmpty: the default argument leaves FILE_BIN unset, while an empty but
        // non-null array would still be stored.
        if (!content.isNull())
            ds.setValue(QStringLiteral("FILE_BIN"), content);
        if (time.isValid())
            ds.setValue(QStringLiteral("FILE_TIMESTAMP"), time);
        ds.post();
    }
    QString docs;
    RecordingOpener opener;
};

// One page serves every case. Each adds a row, sets up what already lies on disk, clicks the open
// button and compares what reached the desktop, what the save dialog was offered, what message
// appeared and whether the prepared answer was used up.
TEST_F(ArtikkelDokumendidTest, OnlyDocumentsAndWebPagesOpenAtOnceAndFilesAreWrittenIntoTheChosenFolder) {
    openItem("MARKER");
    TScriptedFileDialogs fileDialogs;
    TArtikkelDokumendidPage page(artikkelPageModulesOf(set.services), *ladu, opener, nullptr, &fileDialogs);
    page.pageShown();
    const QDateTime stamp(QDate(2026, 3, 4), QTime(10, 20, 30));
    const QString out = QDir::cleanPath(folder.file(QStringLiteral("valitud")));
    QDir().mkpath(out);
    QStringList saveAsked;
    QString saveAnswer;
    fileDialogs.saveFile = [&](QWidget*, const QString& path) {
        saveAsked << path;
        return saveAnswer;
    };
    // What lies at the expected path before the click: nothing, a file with the row's own time, or
    // one dated 60 seconds later.
    enum class Existing { None, SameTime, OtherTime };
    struct Case {
        const char* what;
        int type;
        QString name;
        Existing existing;
        QString saveTo;       // the save dialog's answer
        const char* question; // the question expected (answered by answer)
        DialogAnswer answer;
        bool opens;
        QString opened; // the path the desktop gets
        bool saveAsked;
        const char* shown; // part of the message shown
    };
    // The file's time decides whether the save dialog comes. In "picture changed since" the row
    // says 10:20:30 and the file 10:21:30, so the dialog is offered docs/pilt.png and the copy
    // gets 10:20:30 again; with equal times the existing file is opened without asking. A .cmd
    // file is asked about even though its time matches.
    const Case cases[] = {
        {"web page",
         1,
         QStringLiteral("https://pood.example/juhend?id=1"),
         Existing::None,
         {},
         nullptr,
         DialogAnswer::Yes,
         true,
         QStringLiteral("https://pood.example/juhend?id=1"),
         false,
         nullptr},
        {"local file as a link",
         1,
         QStringLiteral("file:///etc/passwd"),
         Existing::None,
         {},
         nullptr,
         DialogAnswer::Yes,
         false,
         {},
         false,
         "Avada saab ainult http- või https-aadresse"},
        {"share as a link",
         1,
         QStringLiteral("\\\\server\\share\\run.exe"),
         Existing::None,
         {},
         nullptr,
         DialogAnswer::Yes,
         false,
         {},
         false,
         "Avada saab ainult http- või https-aadresse"},
        {"script as a link",
         1,
         QStringLiteral("javascript:alert(1)"),
         Existing::None,
         {},
         nullptr,
         DialogAnswer::Yes,
         false,
         {},
         false,
         "Avada saab ainult http- või https-aadresse"},
        {"picture not written yet", 0, QStringLiteral("pilt.png"), Existing::None, docs + "/pilt.png",
         nullptr, DialogAnswer::Yes, true, docs + "/pilt.png", true, nullptr},
        {"picture written with its time",
         0,
         QStringLiteral("pilt.png"),
         Existing::SameTime,
         {},
         nullptr,
         DialogAnswer::Yes,
         true,
         docs + "/pilt.png",
         false,
         nullptr},
        {"picture changed since", 0, QStringLiteral("pilt.png"), Existing::OtherTime, docs + "/pilt.png",
         nullptr, DialogAnswer::Yes, true, docs + "/pilt.png", true, nullptr},
        {"save cancelled",
         0,
         QStringLiteral("pilt.png"),
         Existing::None,
         {},
         nullptr,
         DialogAnswer::Yes,
         false,
         {},
         true,
         nullptr},
        {"command file refused",
         0,
         QStringLiteral("skript.cmd"),
         Existing::SameTime,
         {},
         "käivitada",
         DialogAnswer::No,
         false,
         {},
         false,
         nullptr},
        {"command file agreed",
         0,
         QStringLiteral("skript.cmd"),
         Existing::SameTime,
         {},
         "käivitada",
         DialogAnswer::Yes,
         true,
         docs + "/skript.cmd",
         false,
         nullptr},
        // A stored name that climbs out is taken by its last element inside
        // the documents folder; a chosen name that climbs lands inside the
        // chosen folder.
        {"stored name climbing out", 0, QStringLiteral("..\\..\\x.png"), Existing::None,
         out + QStringLiteral("/..\\x.png"), nullptr, DialogAnswer::Yes, true, out + "/x.png", true, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        addRow(c.type, c.name, QByteArrayLiteral("sisu"), stamp);
        // Backslashes become slashes first, because outside Windows QFileInfo does not split on
        // them: ..\..\x.png turns into ../../x.png, whose file name x.png gives docs/x.png. The
        // inner QString is a copy, as replace changes the string in place. A link is expected
        // unchanged.
        const QString expectedPath =
            c.type == 0 ? docs + u'/' + QFileInfo(QString(c.name).replace(u'\\', u'/')).fileName() : c.name;
        // Leftovers of the previous case would otherwise decide whether the dialog comes.
        QFile::remove(expectedPath);
        if (c.existing != Existing::None)
            writeFile(expectedPath, QByteArrayLiteral("sisu"),
                      c.existing == Existing::SameTime ? stamp : stamp.addSecs(60));
        // The climbing case is offered docs/x.png but ends in out/x.png, so its target needs its
        // own cleanup.
        QFile::remove(out + "/x.png");
        // An answer is queued only where a question is due; the pendingAnswers check at the end of
        // the loop then fails if the question never came.
        if (c.question)
            dialogs.Answer(c.answer, QString::fromUtf8(c.question));
        saveAsked.clear();
        saveAnswer = c.saveTo;
        opener.opened.clear();
        const qsizetype before = dialogs.Messages().size();
        zq::ui::runGuarded([&] { page.bOpenArtWShopDocClick(); });
        EXPECT_EQ(opener.opened, c.opens ? QStringList{c.opened} : QStringList());
        EXPECT_EQ(saveAsked, c.saveAsked ? QStringList{expectedPath} : QStringList());
        // Empty when the click showed nothing. The two command cases expect that too, so an
        // answered question does not count as a message.
        const QString shown = dialogs.Messages().mid(before).join(u'|');
        if (c.shown)
            EXPECT_THAT(shown.toStdString(), ::testing::HasSubstr(c.shown));
        else
            EXPECT_EQ(shown, QString());
        if (c.opens && c.type == 0) {
            // The written copy carries the stored content and time.
            EXPECT_EQ(readFile(c.opened), QByteArrayLiteral("sisu"));
            EXPECT_EQ(QFileInfo(c.opened).lastModified().toMSecsSinceEpoch(), stamp.toMSecsSinceEpoch());
        }
        EXPECT_EQ(dialogs.pendingAnswers(), 0);
    }
    // Nothing was written beside the chosen folder.
    EXPECT_FALSE(QFileInfo::exists(folder.file(QStringLiteral("x.png"))));
    // Where a backslash is an ordinary character in names, a name taken as it stands would create
    // a file called ..\x.png inside the chosen folder; the line above covers the systems where it
    // is a separator.
    EXPECT_FALSE(QFileInfo::exists(out + QStringLiteral("/..\\x.png")));

    // A desktop that cannot open the file: the card's message.
    opener.works = false;
    addRow(1, QStringLiteral("https://pood.example/b"));
    zq::ui::runGuarded([&] { page.bOpenArtWShopDocClick(); });
    EXPECT_EQ(dialogs.Messages().last(),
              QStringLiteral("Viga: ei saa dokumenti 'https://pood.example/b' avada !"));
}

// Lets the button add three files of which b.png is already a row, then reads back one row per
// name.
TEST_F(ArtikkelDokumendidTest, AddingSeveralFilesSkipsTheListedOnes) {
    openItem("MARKER");
    TScriptedFileDialogs fileDialogs;
    TArtikkelDokumendidPage page(artikkelPageModulesOf(set.services), *ladu, opener, nullptr, &fileDialogs);
    page.pageShown();
    const QString src = folder.file(QStringLiteral("allikas"));
    const QDateTime stamp(QDate(2025, 12, 1), QTime(8, 0, 0));
    writeFile(src + "/a.pdf", QByteArrayLiteral("%PDF-a"), stamp);
    writeFile(src + "/b.png", QByteArrayLiteral("png-b"), stamp.addSecs(5));
    writeFile(src + "/c.txt", QByteArrayLiteral("tekst c"), stamp.addSecs(9));
    // The stored "vana" differs from the file's "png-b", so a row that was overwritten, and not
    // skipped, would show.
    addRow(0, QStringLiteral("b.png"), QByteArrayLiteral("vana"));
    fileDialogs.files = [&](QWidget*, const QString& start) {
        EXPECT_EQ(QDir::cleanPath(start), docs);
        return QStringList{src + "/a.pdf", src + "/b.png", src + "/c.txt"};
    };
    child<QPushButton>(page, QStringLiteral("btArtWShopDocLisaMitu"))->click();
    const struct {
        const char* name;
        const char* content;
        // Seconds after stamp, so 9 for c.txt means 08:00:09. -1 marks the row that was there
        // before, of which only the content and the count are checked.
        int secs;
        const char* mime;
    } expected[] = {{"a.pdf", "%PDF-a", 0, "application/pdf"},
                    {"b.png", "vana", -1, nullptr},
                    {"c.txt", "tekst c", 9, "text/plain"}};
    for (const auto& e : expected) {
        SCOPED_TRACE(e.name);
        zq::db::Query q(
            ladu->trBaasAndmed(),
            QStringLiteral("SELECT FILE_BIN, FILE_TIMESTAMP, MIME_TYPE, FILE_TYPE FROM ITEM_INFO_FILES "
                           "WHERE ART_ID = 'MARKER' AND FILE_NAME = :N"));
        q.setParam(QStringLiteral("N"), QString::fromLatin1(e.name));
        q.open();
        ASSERT_TRUE(q.next());
        EXPECT_EQ(q.value(0).toByteArray(), QByteArray(e.content));
        if (e.secs >= 0) {
            EXPECT_EQ(q.value(1).toDateTime().toMSecsSinceEpoch(), stamp.addSecs(e.secs).toMSecsSinceEpoch());
            EXPECT_EQ(q.value(2).toString(), QString::fromLatin1(e.mime));
            EXPECT_EQ(q.value(3).toInt(), 0);
        }
        EXPECT_FALSE(q.next()); // one row each
    }
}

TEST_F(ArtikkelDokumendidTest, TheBaseItemsRowsComeFirstInItalicsAndStayUnchanged) {
    // The link to the base item and both rows have to exist before openItem refreshes the data and
    // opens the item.
    execAsOwner(
        sysFirma,
        {QStringLiteral("UPDATE ARTIKKEL SET BAAS_ART_ID = 'RAAMAT' WHERE ART_ID = 'MARKER'"),
         QStringLiteral("INSERT INTO ITEM_INFO_FILES (ITEM_INFO_FILES_ID, ART_ID, FILE_NAME, FILE_TYPE) "
                        "VALUES (-2, 'RAAMAT', 'https://pood.example/baas', 1)"),
         QStringLiteral("INSERT INTO ITEM_INFO_FILES (ITEM_INFO_FILES_ID, ART_ID, FILE_NAME, FILE_TYPE) "
                        "VALUES (-1, 'MARKER', 'https://pood.example/oma', 1)")});
    openItem("MARKER");
    TDocumentHooks hooks;
    TArtikkelDokumendidPage page(artikkelPageModulesOf(set.services), *ladu, opener, &hooks);
    page.pageShown();
    zq::db::QueryDataSet& ds = ladu->quArtWShopDoc();
    EXPECT_EQ(rows(ds, "ART_ID"), (QStringList{QStringLiteral("RAAMAT"), QStringLiteral("MARKER")}));
    QList<bool> italic;
    for (int row = 0; row < 2; ++row) {
        // A fresh plain font per row, so italics can only come from the page and do not carry over
        // from the row before.
        QFont font;
        page.ArtVarValuesGridDrawColumnCell(row, font);
        italic << font.italic();
    }
    EXPECT_EQ(italic, (QList<bool>{true, false}));
    ds.first();
    EXPECT_EQ(message([&] { ds.edit(); }), QStringLiteral("Baasartikli omadus: ei saa siin muuta"));
    EXPECT_EQ(message([&] { ds.deleteRecord(); }), QStringLiteral("Baasartikli omadus: ei saa siin muuta"));
    // "Lisa" and "Muuda" open the document window instead of the
    // navigator's own actions.
    child<zq::db::THDBNavigator>(page, QStringLiteral("dbnArtWShopDoc"))
        ->btnClick(zq::db::TNavigateBtn::nbEdit);
    child<zq::db::THDBNavigator>(page, QStringLiteral("dbnArtWShopDoc"))
        ->btnClick(zq::db::TNavigateBtn::nbInsert);
    // The cursor is still on the base item's row, where edit() itself is refused, yet both buttons
    // reach the window.
    EXPECT_EQ(hooks.edits, 2);
    EXPECT_EQ(ds.state(), zq::db::DataSetState::Browse);
}

TEST_F(ArtikkelDokumendidTest, TheDocumentWindowTakesAFileAPurposeAndAChoiceProperty) {
    execAsOwner(
        sysFirma,
        {QStringLiteral("INSERT INTO SETUP_PARAMS (PARAM_NAME, PARAM_STR_VALUE) "
                        "VALUES ('WSHOP_ART_FILE_PURPOSES', 'PILT; JUHEND;')"),
         QStringLiteral("INSERT INTO ART_VAR_TYYBID (ART_VAR_TYYP_ID, ART_VAR_TYYP_NIMI, ART_VAR_TYPE) "
                        "VALUES (951, 'Värv', 3)"),
         QStringLiteral("INSERT INTO ART_VAR_TYYBID (ART_VAR_TYYP_ID, ART_VAR_TYYP_NIMI, ART_VAR_TYPE) "
                        "VALUES (952, 'Pikkus', 1)")});
    openItem("MARKER");
    ladu->quArtWShopDoc().open();
    // The upper-case extension stays in the stored name and still has to give image/png.
    const QString src = folder.file(QStringLiteral("allikas/foto.PNG"));
    const QDateTime stamp(QDate(2025, 6, 7), QTime(9, 10, 11));
    writeFile(src, QByteArrayLiteral("\x89PNG"), stamp);
    TScriptedFileDialogs files;
    QString startFolder;
    files.file = [&](QWidget*, const QString& start, const QString&) {
        startFolder = start;
        return src;
    };
    TfmArtWShopDoc form(*ladu, opener, nullptr, true, &files);
    form.AfterConstruction();
    zq::db::QueryDataSet& ds = ladu->quArtWShopDoc();
    ASSERT_EQ(ds.state(), zq::db::DataSetState::Insert);
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Artikli dokument veebipoes"));
    // A web-shop company (the demo) chooses the kind itself: none is preset.
    EXPECT_TRUE(ds.fieldByName(QStringLiteral("FILE_TYPE")).isNull());
    auto* purposes = child<QComboBox>(form, QStringLiteral("cbFILE_PURPOSE"));
    QStringList offered;
    for (int i = 0; i < purposes->count(); ++i)
        offered << purposes->itemText(i);
    // The setting 'PILT; JUHEND;' is split at semicolons; the space before JUHEND and the empty
    // part after the last semicolon do not show up in the list.
    EXPECT_EQ(offered, (QStringList{QStringLiteral("PILT"), QStringLiteral("JUHEND")}));

    // "..." turns the link into a picture file: its bare name, type, time
    // and content.
    child<QToolButton>(form, QStringLiteral("btSelectFileName"))->click();
    EXPECT_EQ(QDir::cleanPath(startFolder), docs);
    EXPECT_EQ(ds.value(QStringLiteral("FILE_TYPE")).toInt(), 0);
    EXPECT_EQ(text(ds, "FILE_NAME"), QStringLiteral("foto.PNG"));
    EXPECT_EQ(text(ds, "MIME_TYPE"), QStringLiteral("image/png"));
    EXPECT_EQ(ds.value(QStringLiteral("FILE_BIN")).toByteArray(), QByteArrayLiteral("\x89PNG"));
    EXPECT_EQ(ds.value(QStringLiteral("FILE_TIMESTAMP")).toDateTime().toMSecsSinceEpoch(),
              stamp.toMSecsSinceEpoch());

    // The picture's property: a choice property is taken quietly and
    // clears the chosen value; another kind is kept with the warning.
    ds.setValue(QStringLiteral("ART_VAR_VAR_ID"), 5);
    // Type 951 has ART_VAR_TYPE 3, 952 has 1. The 5 set just before only needs to be non-null, so
    // that its clearing can be seen.
    ds.setValue(QStringLiteral("ART_VAR_TYYP_ID"), 951);
    EXPECT_TRUE(ds.value(QStringLiteral("ART_VAR_VAR_ID")).isNull());
    EXPECT_EQ(dialogs.Messages(), QStringList());
    ds.setValue(QStringLiteral("ART_VAR_TYYP_ID"), 952);
    EXPECT_EQ(dialogs.Messages(),
              QStringList{QStringLiteral("Hoiatus: Andmetüüp 'Arv' ei ole siin toetatud")});
    EXPECT_EQ(ds.value(QStringLiteral("ART_VAR_TYYP_ID")).toInt(), 952);

    purposes->setCurrentIndex(0);
    // setCurrentIndex does not emit activated, which Qt keeps for the user's own choice, so the
    // signal is raised by hand.
    Q_EMIT purposes->activated(0); // the user's choice from the list
    form.SaveData();
    // In SQL || gives NULL when one part is NULL, so a match also proves that all four columns
    // were stored.
    EXPECT_EQ(mine(QStringLiteral("SELECT FILE_NAME || ':' || FILE_PURPOSE || ':' || "
                                  "FILE_TYPE || ':' || MIME_TYPE "
                                  "FROM ITEM_INFO_FILES WHERE ART_ID = 'MARKER'"))
                  .toString(),
              QStringLiteral("foto.PNG:PILT:0:image/png"));

    // "X" drops the stored content.
    child<QToolButton>(form, QStringLiteral("btClearFILE_BIN"))->click();
    EXPECT_TRUE(ds.value(QStringLiteral("FILE_BIN")).isNull());
    // Clearing works on the saved row and opens it for editing; the cancel below drops that change
    // before form and fixture go.
    EXPECT_EQ(ds.state(), zq::db::DataSetState::Edit);
    ds.cancel();
}

} // namespace
} // namespace zq::test
