// Drops onto the drop targets, driven with the drag events the desktop sends
// (enter, move, drop, leave) to offscreen widgets.

#include "core/db/datasetmodel.h"
#include "core/db/field.h"
#include "core/db/memdataset.h"
#include "core/util/error.h"
#include "core/util/scripted_user_dialogs.h"
#include "ui/framework/dbgridtextdroptarget.h"
#include "ui/framework/textdroptarget.h"

#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QDragEnterEvent>
#include <QDragLeaveEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QFile>
#include <QFileInfo>
#include <QHeaderView>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QTableView>
#include <QTemporaryDir>
#include <QUrl>

#include <gtest/gtest.h>

#include <memory>
#include <optional>

using namespace zq::ui;
using namespace zq::util;
using zq::db::DataSetModel;
using zq::db::Field;
using zq::db::FieldType;
using zq::db::MemDataSet;

namespace {

// What the drag source allows. The target picks one of these actions or refuses with IgnoreAction.
constexpr Qt::DropActions kOffered = Qt::CopyAction | Qt::MoveAction;

// What one drag does at the target: whether each event was taken.
struct DragAnswers {
    // All false at first, so a drag refused on entering also reads as not moved and not dropped.
    bool entered = false;
    bool moved = false;
    bool dropped = false;
};

// sendEvent() returns after the target has handled the event, so the answer can be read at once. A
// target can refuse in two ways, by ignoring the event or by setting IgnoreAction, and either
// counts as a refusal.
bool sendEnter(QWidget* w, QPoint pos, const QMimeData* data, Qt::KeyboardModifiers keys = {}) {
    QDragEnterEvent e(pos, kOffered, data, Qt::LeftButton, keys);
    QApplication::sendEvent(w, &e);
    return e.isAccepted() && e.dropAction() != Qt::IgnoreAction;
}

// Each move is a new event, so an earlier answer does not carry over to this one.
bool sendMove(QWidget* w, QPoint pos, const QMimeData* data, Qt::KeyboardModifiers keys = {}) {
    QDragMoveEvent e(pos, kOffered, data, Qt::LeftButton, keys);
    QApplication::sendEvent(w, &e);
    return e.isAccepted() && e.dropAction() != Qt::IgnoreAction;
}

// Just the accepted flag is read here: it tells whether the drop was taken, whichever action was
// used.
bool sendDrop(QWidget* w, QPoint pos, const QMimeData* data, Qt::KeyboardModifiers keys = {}) {
    QDropEvent e(QPointF(pos), kOffered, data, Qt::LeftButton, keys);
    QApplication::sendEvent(w, &e);
    return e.isAccepted();
}

// A leave event carries neither a position nor data, so there is no answer to return.
void sendLeave(QWidget* w) {
    QDragLeaveEvent e;
    QApplication::sendEvent(w, &e);
}

// Enter, one move and the drop at the same point, as a short drag makes
// them; the drop comes only when the enter was taken, as on the desktop.
DragAnswers dragAndDrop(QWidget* w, QPoint pos, const QMimeData* data, Qt::KeyboardModifiers keys = {}) {
    DragAnswers a;
    a.entered = sendEnter(w, pos, data, keys);
    if (!a.entered)
        return a;
    a.moved = sendMove(w, pos, data, keys);
    a.dropped = sendDrop(w, pos, data, keys);
    return a;
}

// The events keep a bare pointer to this data. The caller has to hold the returned object until
// the last event of the drag has been sent.
std::unique_ptr<QMimeData> textData(const QString& text) {
    auto data = std::make_unique<QMimeData>();
    data->setText(text);
    return data;
}

// fromLocalFile() makes file URLs and escapes what needs it, such as the blank in "c d.png"; the
// tests then expect the plain paths back.
std::unique_ptr<QMimeData> fileData(const QStringList& paths) {
    auto data = std::make_unique<QMimeData>();
    QList<QUrl> urls;
    for (const QString& p : paths)
        urls << QUrl::fromLocalFile(p);
    data->setUrls(urls);
    return data;
}

// A message dragged out of a mail client: its bytes and the name it offers.
std::unique_ptr<QMimeData> mailData(const QString& format, const QByteArray& bytes, const QString& name) {
    auto data = std::make_unique<QMimeData>();
    // The message travels as raw bytes under its MIME type, with no file on disk behind it.
    data->setData(format, bytes);
    // A null name means that the source offers none, and the entry is left out altogether. An
    // empty but non-null name would still be written.
    if (!name.isNull())
        data->setData(QStringLiteral("application/x-kde-suggestedfilename"), name.toUtf8());
    return data;
}

// The lists grow by one entry for each drop, so their sizes show how often a handler ran. The
// sender, point and shift are those of the latest text drop.
struct DropRecord {
    int enters = 0;
    int leaves = 0;
    QStringList texts;
    QList<QStringList> fileDrops;
    QList<bool> virtualFlags;
    QWidget* sender = nullptr;
    QPoint point;
    TDropShift shift;
};

// The fixture is the target's receiver: it records what the target tells,
// answers a drag as dragOverAnswer says (none: the target's default), fails a
// drop when failDrop, takes files once takeFiles has run, and reads a mail
// file's bytes when readMail.
class DropTargets : public ::testing::Test, public TTextDropReceiver {
protected:
    void OnDragEnter(QWidget*, QPoint, TDropShift) override { ++rec.enters; }
    void OnDragLeave(QWidget*) override { ++rec.leaves; }
    // With no answer set, a keeps the value the target passed in, so the target's own default
    // decides.
    void OnDragOver(QWidget* sender, QPoint, TDropShift, bool& a) override {
        if (!dragOverAnswer)
            return;
        EXPECT_EQ(sender, &panel);
        a = *dragOverAnswer;
    }
    // Throws before anything is recorded, so a failed drop leaves the record as it was.
    void OnDrop(QWidget* sender, QPoint point, TDropShift shift, const QString& text) override {
        if (failDrop)
            throw EZQError(QStringLiteral("Seda teksti ei saa siia lisada"));
        rec.sender = sender;
        rec.point = point;
        rec.shift = shift;
        rec.texts << text;
    }
    // The target asks this to learn whether files can be handed over; when it is false they are
    // treated as text or refused.
    bool TakesFiles() const override { return filesTaken; }
    void OnDropFiles(TTextDropTarget* sender, QWidget* t, QPoint, TDropShift, const QStringList& f,
                     bool isVirtual) override {
        if (readMail) {
            readMailFile(sender, t, f, isVirtual);
            return;
        }
        // While the handler runs, the target's own list must match the argument. After the drop it
        // is empty again.
        EXPECT_EQ(sender->FileNames(), f);
        rec.fileDrops << f;
        rec.virtualFlags << isVirtual;
    }
    // What a mail file's drop gives: the target control, the bytes, no file
    // past the last, and two saved copies.
    void readMailFile(TTextDropTarget* sender, QWidget* t, const QStringList& f, bool isVirtual) {
        // The checks run inside the drop, since the content of a mail file can be read only until
        // the handler returns.
        EXPECT_EQ(t, &panel);
        EXPECT_TRUE(isVirtual);
        rec.fileDrops << f;
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        EXPECT_TRUE(sender->GetFileContent(0, buffer));
        EXPECT_EQ(buffer.data(), mailBytes);
        // An index past the files is no file, and no message.
        EXPECT_FALSE(sender->GetFileContent(int(f.size()), buffer));
        // The same file is saved twice on purpose: the second save must find a free name instead
        // of overwriting the first.
        saved << sender->SaveFileContent(0) << sender->SaveFileContent(0);
    }

    // The files are really created, one of them with a blank in its name, so the paths dropped
    // later exist. A failed ASSERT here keeps the test body from running.
    void SetUp() override {
        panel.resize(300, 200);
        panel.show();
        target.SetDropTarget(&panel);
        for (const char* name : {"a.pdf", "b.txt", "c d.png"}) {
            QFile f(dir.filePath(QString::fromLatin1(name)));
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write("x");
            files << f.fileName();
        }
    }
    // Files on, and a handler that takes them.
    void takeFiles(bool text) {
        // Three settings work together: whether text is taken, whether files are, and what
        // TakesFiles() answers. Without the last one dropped files arrive as text.
        target.AcceptText = text;
        target.SetAcceptFiles(true);
        filesTaken = true;
    }

    ScriptedUserDialogs dialogs;
    UserDialogsScope scope{dialogs};
    QTemporaryDir dir;
    QStringList files;
    QWidget panel;
    // Declared after panel, so it is destroyed first and can let go of a control that still
    // exists. The receiver base is already built when this is passed here.
    TTextDropTarget target{this};
    DropRecord rec;
    // Three states: unset leaves the target's default, true allows the drop, false refuses it.
    std::optional<bool> dragOverAnswer;
    bool failDrop = false;
    bool filesTaken = false;
    bool readMail = false;
    // The bytes readMailFile() expects; a test sets them before the drop.
    QByteArray mailBytes;
    QStringList saved;
};

TEST_F(DropTargets, DroppedTextReachesOnDropWithTheTargetThePointAndTheKeys) {
    const auto data = textData(QStringLiteral("Tere, õun"));
    const DragAnswers a = dragAndDrop(&panel, QPoint(10, 20), data.get(), Qt::ControlModifier);
    EXPECT_TRUE(a.entered && a.moved && a.dropped);
    EXPECT_EQ(rec.enters, 1);
    EXPECT_EQ(rec.texts, QStringList{QStringLiteral("Tere, õun")});
    EXPECT_EQ(rec.sender, &panel);
    // The handler gets screen coordinates, while the event carried a point inside the panel.
    EXPECT_EQ(rec.point, panel.mapToGlobal(QPoint(10, 20)));
    // The key held and the mouse button both reach the handler, so it can tell a drop with Ctrl
    // from a plain one.
    EXPECT_EQ(rec.shift.keys, Qt::ControlModifier);
    EXPECT_EQ(rec.shift.buttons, Qt::LeftButton);
    EXPECT_TRUE(target.Registered());
    EXPECT_TRUE(panel.acceptDrops());
}

TEST_F(DropTargets, FilesFromTheFileManagerComeOnceAsLocalPaths) {
    takeFiles(false);
    const auto data = fileData(files);
    const DragAnswers a = dragAndDrop(&panel, QPoint(5, 5), data.get());
    EXPECT_TRUE(a.dropped);
    // Fatal, because front() on an empty list is not allowed. The size of 1 also shows that the
    // three files came in a single call.
    ASSERT_EQ(rec.fileDrops.size(), 1);
    EXPECT_EQ(rec.fileDrops.front(), files);
    // False: these files exist on disk, in contrast to a mail file, whose bytes come with the
    // drag.
    EXPECT_EQ(rec.virtualFlags, QList<bool>{false});
    EXPECT_TRUE(rec.texts.isEmpty());
    EXPECT_TRUE(target.FileNames().isEmpty()); // only during the drop
}

TEST_F(DropTargets, FilesWithoutAFileHandlerArriveAsTheirPathsOnLines) {
    target.SetAcceptFiles(true); // no OnDropFiles: the paths are text
    const auto data = fileData(files);
    EXPECT_TRUE(dragAndDrop(&panel, QPoint(5, 5), data.get()).dropped);
    // The paths are joined by CR LF with none after the last: three files give two separators.
    EXPECT_EQ(rec.texts, QStringList{files.join(QStringLiteral("\r\n"))});
}

TEST_F(DropTargets, AFilesOnlyTargetRefusesTextAndAWebLinkIsNeverAFile) {
    takeFiles(false);
    const auto text = textData(QStringLiteral("pelgalt tekst"));
    const DragAnswers a = dragAndDrop(&panel, QPoint(5, 5), text.get());
    EXPECT_FALSE(a.entered);
    // The helper stops after a refused enter, so this drop is sent directly to show that the
    // target checks the data again by itself.
    EXPECT_FALSE(sendDrop(&panel, QPoint(5, 5), text.get())); // a drop that comes anyway
    auto link = std::make_unique<QMimeData>();
    // The link travels in the same URL list as files do, but it is no local path, so the target
    // has to look at each URL's kind and not just at the format.
    link->setUrls({QUrl(QStringLiteral("https://example.com/arve?id=5"))});
    EXPECT_FALSE(dragAndDrop(&panel, QPoint(5, 5), link.get()).entered);
    // A refused drag does not reach the receiver, not even as an enter.
    EXPECT_EQ(rec.enters, 0);
    EXPECT_TRUE(rec.fileDrops.isEmpty());
    EXPECT_TRUE(rec.texts.isEmpty());

    // With text on the same link arrives as its text.
    target.AcceptText = true;
    EXPECT_TRUE(dragAndDrop(&panel, QPoint(5, 5), link.get()).dropped);
    // No text was set on the data, just the URL, so the text handed over is made from the URL.
    EXPECT_EQ(rec.texts, QStringList{QStringLiteral("https://example.com/arve?id=5")});
    EXPECT_TRUE(rec.fileDrops.isEmpty());
}

// The refusal holds for one move and not for the whole drag: it is taken at (1,1), refused at
// (2,2) and taken again at (3,3).
TEST_F(DropTargets, ARefusalInDragOverShowsNoDropAndLeavingRaisesOnDragLeave) {
    dragOverAnswer = false;
    const auto data = textData(QStringLiteral("x"));
    EXPECT_TRUE(sendEnter(&panel, QPoint(1, 1), data.get()));
    EXPECT_FALSE(sendMove(&panel, QPoint(2, 2), data.get()));
    dragOverAnswer = true;
    EXPECT_TRUE(sendMove(&panel, QPoint(3, 3), data.get()));
    sendLeave(&panel);
    // Leaving is reported once, and no text has been delivered, because the drag ended without a
    // drop.
    EXPECT_EQ(rec.leaves, 1);
    EXPECT_TRUE(rec.texts.isEmpty());
}

// The handler's exception must be caught inside the target, since Qt does not support exceptions
// passing through its event delivery. The user sees the message and the drop counts as not taken.
TEST_F(DropTargets, AFailingHandlerIsShownAndTheDropEnds) {
    failDrop = true;
    const auto data = textData(QStringLiteral("x"));
    EXPECT_FALSE(dragAndDrop(&panel, QPoint(1, 1), data.get()).dropped);
    EXPECT_EQ(dialogs.Messages(), QStringList{QStringLiteral("Seda teksti ei saa siia lisada")});
}

// Walks the target through four bindings: the panel, a memo, none, and a control destroyed while
// bound. After each one the control left behind must no longer deliver drops.
TEST_F(DropTargets, RebindingReleasesTheOldControlAndAGoneControlUnbinds) {
    QPlainTextEdit memo;
    memo.show();
    // Remembered because a memo's viewport has a setting of its own; releasing the memo must bring
    // back this value rather than simply false.
    const bool memoAccepted = memo.viewport()->acceptDrops();
    target.SetDropTarget(&memo);
    EXPECT_EQ(target.TargetControl(), &memo);
    EXPECT_FALSE(panel.acceptDrops());
    const auto data = textData(QStringLiteral("mälu"));
    // A memo takes drags on its viewport.
    EXPECT_TRUE(dragAndDrop(memo.viewport(), QPoint(4, 4), data.get()).dropped);
    EXPECT_EQ(rec.texts, QStringList{QStringLiteral("mälu")});
    // The sender is the memo itself, although the events went to its viewport.
    EXPECT_EQ(rec.sender, &memo);
    EXPECT_TRUE(memo.toPlainText().isEmpty()); // the target took it, not the memo

    target.SetDropTarget(nullptr);
    EXPECT_FALSE(target.Registered());
    EXPECT_EQ(memo.viewport()->acceptDrops(), memoAccepted);
    // Emptied first, so that a text found afterwards can only come from the panel, which was
    // released when the memo was bound.
    rec.texts.clear();
    dragAndDrop(&panel, QPoint(4, 4), data.get());
    EXPECT_TRUE(rec.texts.isEmpty());

    auto gone = std::make_unique<QWidget>();
    target.SetDropTarget(gone.get());
    // Destroys the control without telling the target, which has to notice by itself and drop its
    // pointer.
    gone.reset();
    EXPECT_EQ(target.TargetControl(), nullptr);
    EXPECT_FALSE(target.Registered());
    // Losing its control must not spoil the target: it can be bound again and takes drops as
    // before.
    target.SetDropTarget(&panel);
    EXPECT_TRUE(dragAndDrop(&panel, QPoint(4, 4), data.get()).dropped);
}

// A file dragged out of a mail client is saved under a plain safe name in the
// target's own folder, whatever name the source gives it.
struct MailCase {
    // The MIME type also matters for the name: a message/rfc822 without a name is saved as
    // kiri.eml.
    const char* format;
    const char* offeredName; // nullptr: none offered
    const char* savedName;
};

class MailDrops : public DropTargets, public ::testing::WithParamInterface<MailCase> {};

// Checks in one drop the name reported, the name on disk, the bytes, and the folder both copies
// went to.
TEST_P(MailDrops, AreSavedUnderASafeNameInTheTargetsFolder) {
    const MailCase c = GetParam();
    takeFiles(true);
    // The body is longer than 65536 bytes, so a copy cut off at a 64 KiB buffer would show in the
    // comparison.
    const QByteArray bytes = QByteArray("Subject: arve\r\n\r\n") + QByteArray(70000, 'm');
    // Handed to the fixture, whose handler compares the content it reads during the drop with
    // these bytes.
    mailBytes = bytes;
    readMail = true;
    const auto data = mailData(QString::fromLatin1(c.format), bytes,
                               c.offeredName ? QString::fromUtf8(c.offeredName) : QString());
    EXPECT_TRUE(dragAndDrop(&panel, QPoint(3, 3), data.get()).dropped);
    ASSERT_EQ(rec.fileDrops.size(), 1);
    EXPECT_EQ(rec.fileDrops.front(), QStringList{QString::fromUtf8(c.savedName)});
    ASSERT_EQ(saved.size(), 2);
    const QFileInfo first(saved.at(0));
    EXPECT_EQ(first.fileName(), QString::fromUtf8(c.savedName));
    EXPECT_EQ(QFileInfo(saved.at(1)).absolutePath(), first.absolutePath()); // the same folder, a free name
    EXPECT_NE(saved.at(1), saved.at(0));
    // The first copy is read after both saves, so this also shows that the second one did not
    // overwrite it.
    QFile f(saved.at(0));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), bytes);
    EXPECT_TRUE(dialogs.Messages().isEmpty());
    // The folder is the target's own in the user's private one, and both
    // files lie directly in it.
    EXPECT_EQ(QFileInfo(first.absolutePath()).absolutePath(),
              QFileInfo(zq::maindata::TAttdTempFolder::privateRoot()).absoluteFilePath());
    // Hidden files are listed too, so a temporary file left over from saving would raise the count
    // above 2.
    EXPECT_EQ(QDir(first.absolutePath()).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot).size(),
              2);
}

// The last part of the offered path is kept, with both slash and backslash as separators, and a
// colon becomes an underscore: "a/b:c" gives "b:c" and then "b_c". When nothing usable is left, as
// with "..", the name is manus.
INSTANTIATE_TEST_SUITE_P(
    Names, MailDrops,
    ::testing::Values(MailCase{"message/rfc822", "../../x", "x"}, MailCase{"message/rfc822", "a/b:c", "b_c"},
                      MailCase{"message/rfc822", nullptr, "kiri.eml"},
                      MailCase{"application/octet-stream", "..\\..\\Arve nr 5.pdf", "Arve nr 5.pdf"},
                      MailCase{"application/octet-stream", "..", "manus"},
                      MailCase{"application/vnd.ms-outlook", "/etc/passwd", "passwd"}));

// Covers the life of a saved file: it exists as long as the target that saved it and is removed
// along with that target's folder.
TEST_F(DropTargets, MailFilesGoWithTheTargetAndNeedAFileHandler) {
    const auto data =
        mailData(QStringLiteral("message/rfc822"), "Subject: x\r\n\r\nsisu", QStringLiteral("kiri.eml"));
    // Without a file handler a mail file is no drop for a files-only target.
    filesTaken = false;
    target.AcceptText = false;
    target.SetAcceptFiles(true);
    // The target accepts files and no text, yet its receiver takes no files, so nothing is left
    // that could be done with the drag.
    EXPECT_FALSE(sendEnter(&panel, QPoint(1, 1), data.get()));

    // A receiver that saves the first file.
    struct Saver final : TTextDropReceiver {
        QString path;
        bool TakesFiles() const override { return true; }
        void OnDropFiles(TTextDropTarget* sender, QWidget*, QPoint, TDropShift, const QStringList&,
                         bool) override {
            // Saved inside the handler, because the same call after the drop returns an empty
            // path. The path itself outlives the target, so it can be checked once the target is
            // gone.
            path = sender->SaveFileContent(0);
        }
    } saver;
    const QString& path = saver.path;
    {
        // The block ends this target's life before the last two checks. The fixture's target is
        // still bound to the same panel but refuses mail files here, so the path proves that this
        // one took the drop.
        TTextDropTarget own(&saver);
        own.SetAcceptFiles(true);
        own.SetDropTarget(&panel);
        EXPECT_TRUE(dragAndDrop(&panel, QPoint(1, 1), data.get()).dropped);
        ASSERT_FALSE(path.isEmpty());
        EXPECT_TRUE(QFileInfo::exists(path));
        // Neither the group nor others may read the folder, as the saved mail can be private.
        EXPECT_EQ(QFileInfo(QFileInfo(path).absolutePath()).permissions() &
                      (QFileDevice::ReadOther | QFileDevice::ReadGroup),
                  QFileDevice::Permissions());
        // Outside a drop there is nothing to read.
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        EXPECT_FALSE(own.GetFileContent(0, buffer));
        EXPECT_TRUE(own.SaveFileContent(0).isEmpty());
    }
    EXPECT_FALSE(QFileInfo::exists(path));
    EXPECT_FALSE(QFileInfo::exists(QFileInfo(path).absolutePath()));
}

// --- the grid target ---

// The fixture is the grid target's receiver: it records the fields of the
// moves (while watchMoves) and of the drop.
class GridDrops : public ::testing::Test, public TDBGridTextDropReceiver {
protected:
    // Leaves the bool alone, so each move keeps the target's default answer.
    void OnDragOver(QWidget* sender, QPoint, TDropShift, Field* field, bool&) override {
        // Switched off when the target sits on another control, where the sender check below would
        // not hold.
        if (!watchMoves)
            return;
        EXPECT_EQ(sender, &grid);
        overFields << field;
    }
    void OnDrop(QWidget*, QPoint, TDropShift, Field* field, const QString& dropped) override {
        dropField = field;
        dropText = dropped;
    }

    void SetUp() override {
        data.addField(QStringLiteral("NR"), FieldType::Integer);
        data.addField(QStringLiteral("NIMI"), FieldType::VarChar, 20);
        data.addField(QStringLiteral("SUMMA"), FieldType::Integer);
        data.open();
        // NR equals the row index, counted from 0, so a record can be recognised by its value: row
        // 5 holds 5, "rida 5" and 50.
        for (int i = 0; i < 30; ++i) {
            data.append();
            data.setValue(QStringLiteral("NR"), i);
            data.setValue(QStringLiteral("NIMI"), QStringLiteral("rida %1").arg(i));
            data.setValue(QStringLiteral("SUMMA"), i * 10);
            data.post();
        }
        // Appending leaves the dataset on the last record; the tests start from the first.
        data.first();
        model.setDataSet(&data);
        grid.setModel(&model);
        grid.resize(400, 200);
        grid.show();
        target.SetDropTarget(&grid);
    }
    // In viewport coordinates, which is also where the events for cells are sent.
    QPoint cellPoint(int row, int column) const { return grid.visualRect(model.index(row, column)).center(); }
    // The middle of a column's title, measured in the header's viewport and not in the grid's.
    QPoint titlePoint(int column) const {
        QHeaderView* h = grid.horizontalHeader();
        return QPoint(h->sectionViewportPosition(column) + h->sectionSize(column) / 2, h->height() / 2);
    }

    // The order of data, model, grid and target matters: each uses the one before it and is
    // destroyed ahead of it.
    MemDataSet data;
    DataSetModel model;
    QTableView grid;
    TDBGridTextDropTarget target{this};
    bool watchMoves = true;
    QList<Field*> overFields;
    Field* dropField = nullptr;
    QString dropText;
    std::unique_ptr<QMimeData> text = textData(QStringLiteral("lohistatud"));
};

TEST_F(GridDrops, TheRecordAndColumnUnderTheMouseBecomeCurrentAndTheDropGetsItsField) {
    ASSERT_TRUE(sendEnter(grid.viewport(), cellPoint(3, 2), text.get()));
    EXPECT_TRUE(sendMove(grid.viewport(), cellPoint(3, 2), text.get()));
    // The dataset itself moves to the record under the mouse, not just the highlight in the grid.
    EXPECT_EQ(data.currentRow(), 3);
    EXPECT_EQ(grid.currentIndex().column(), 2);
    // One entry after an enter and one move: entering does not count as a move.
    ASSERT_EQ(overFields.size(), 1);
    EXPECT_EQ(overFields.front(), &data.fieldByName(QStringLiteral("SUMMA")));
    // Dropped on another cell with no move in between, so the drop has to make row 5 and column 1
    // current itself before it picks the field.
    EXPECT_TRUE(sendDrop(grid.viewport(), cellPoint(5, 1), text.get()));
    EXPECT_EQ(data.currentRow(), 5);
    EXPECT_EQ(dropField, &data.fieldByName(QStringLiteral("NIMI")));
    EXPECT_EQ(dropText, QStringLiteral("lohistatud"));
    EXPECT_EQ(data.fieldByName(QStringLiteral("NR")).value().toInt(), 5);
}

TEST_F(GridDrops, HoveringTheTitlesScrollsUpOneRecordPerMove) {
    // Record numbers start at 1 and rows at 0, so record 21 is row 20.
    data.setRecNo(21);
    grid.setCurrentIndex(model.index(20, 1));
    grid.scrollTo(model.index(20, 1), QAbstractItemView::PositionAtTop);
    // Makes sure that row 20 is the topmost visible one; otherwise the first move would not have
    // to scroll.
    ASSERT_EQ(grid.rowAt(0), 20);
    QWidget* titles = grid.horizontalHeader()->viewport();
    ASSERT_TRUE(sendEnter(titles, titlePoint(0), text.get()));
    // Each move over the titles steps back one record: from 20 to 19, 18 and 17, although the
    // mouse stays where it is.
    for (int expected : {19, 18, 17}) {
        sendMove(titles, titlePoint(0), text.get());
        EXPECT_EQ(data.currentRow(), expected);
        EXPECT_EQ(grid.rowAt(0), expected); // the grid scrolled with it
        // The column follows the title under the mouse, so it goes from 1 to 0 at the first move
        // and stays there.
        EXPECT_EQ(grid.currentIndex().column(), 0);
    }
    // Over the titles there is no field.
    EXPECT_EQ(overFields, QList<Field*>(3, nullptr));
}

TEST_F(GridDrops, TheRowHeadersMoveTheColumnLeftAndBelowTheRowsScrollsDown) {
    grid.setCurrentIndex(model.index(0, 2));
    QHeaderView* rows = grid.verticalHeader();
    // Halfway down the header of row 2, in the coordinates of the row header's viewport.
    const QPoint rowHeader(rows->width() / 2, rows->sectionViewportPosition(2) + rows->sectionSize(2) / 2);
    ASSERT_TRUE(sendEnter(rows->viewport(), rowHeader, text.get()));
    sendMove(rows->viewport(), rowHeader, text.get());
    // The row under the mouse becomes current while the column goes one to the left, from 2 to 1.
    EXPECT_EQ(data.currentRow(), 2);
    EXPECT_EQ(grid.currentIndex().column(), 1);

    // A grid with three rows has room below them.
    while (data.fetchedCount() > 3) {
        // Deletes from the end until the rows 0 to 2 are left, which is too few to fill the grid's
        // height.
        data.last();
        data.deleteRecord();
    }
    data.setRecNo(2);
    grid.setCurrentIndex(model.index(1, 1));
    // In the middle of column 2 and 3 pixels above the bottom edge, where no row is drawn. The
    // next line confirms this: rowAt() is negative there.
    const QPoint below(grid.visualRect(model.index(0, 2)).center().x(), grid.viewport()->height() - 3);
    ASSERT_LT(grid.rowAt(below.y()), 0);
    // The drag goes from the row headers into the rows.
    sendLeave(rows->viewport());
    ASSERT_TRUE(sendEnter(grid.viewport(), below, text.get()));
    sendMove(grid.viewport(), below, text.get());
    // Record 2 is row 1, so one move below the rows goes to row 2, and the column is taken from
    // the mouse's horizontal position.
    EXPECT_EQ(data.currentRow(), 2);
    EXPECT_EQ(grid.currentIndex().column(), 2);
    // Row 2 is the last, so another move must stop there and not run past the end or add a record.
    sendMove(grid.viewport(), below, text.get()); // already at the last
    EXPECT_EQ(data.currentRow(), 2);
    EXPECT_EQ(overFields.back(), nullptr);
}

TEST_F(GridDrops, OnAnyOtherControlTheFieldIsNoneAndNothingMoves) {
    QWidget panel;
    panel.show();
    // Moves the target from the grid to a plain widget, which has neither records nor columns to
    // follow.
    target.SetDropTarget(&panel);
    watchMoves = false;
    data.setRecNo(4);
    EXPECT_TRUE(dragAndDrop(&panel, QPoint(2, 2), text.get()).dropped);
    // Null is also the start value, so the text checked next is what proves that the handler ran.
    EXPECT_EQ(dropField, nullptr);
    EXPECT_EQ(dropText, QStringLiteral("lohistatud"));
    // Record 4 is row 3, and it is still current after the drop.
    EXPECT_EQ(data.currentRow(), 3);
}

} // namespace
