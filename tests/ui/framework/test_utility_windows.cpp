// The posting-need dialog and the small utility windows, offscreen, with
// real clicks and keys; the modal ones while they run.

#include "core/db/datasource.h"
#include "core/db/field.h"
#include "core/db/memdataset.h"
#include "core/util/scripted_user_dialogs.h"
#include "tests/support/child_widget.h"
#include "tests/support/modal_dialogs.h"
#include "ui/framework/dlgmsgboxwithlogoeu.h"
#include "ui/framework/fmdokumendimenyygrupp.h"
#include "ui/framework/fmerrwarn.h"
#include "ui/framework/fmpvvsetvajakont.h"
#include "ui/framework/fmtekstivaataja.h"
#include "ui/framework/fprogressinfo.h"

#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QFile>
#include <QFileDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

using namespace zq::ui;
using namespace zq::util;
using zq::test::whenModal;

namespace {

// Casts to the window class a test expects; qobject_cast gives null for any other class. The check
// is EXPECT and not ASSERT because gtest's ASSERT macros need a function that returns void, so a
// mismatch is recorded as a failure and the null is still returned.
template <class D> D* as(QWidget* w) {
    auto* d = qobject_cast<D*>(w);
    EXPECT_NE(d, nullptr);
    return d;
}

// The point is in the button's own coordinates, so its centre is hit wherever the window stands.
// The press and release go through normal event handling, so whatever the click triggers, even a
// nested modal dialog, has run to its end when this returns.
void click(QAbstractButton* button) {
    QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
}

// Lets windows that closed themselves go.
void flushDeletes() {
    // deleteLater() only posts a DeferredDelete event, and a test body does not return to an event
    // loop that would handle it. Sending those events by hand, with a null receiver for all
    // objects, is what makes the QPointer checks after a close meaningful.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// --- the posting-need dialog ---

TEST(PvvSetVajaKont, ChoicesArePreselectedAndTheCaptionsKeepTheirDefault) {
    // Choices are 1-based: 2 checks the second radio button of the rows, 1 the first of the need,
    // and 0 stands for no answer.
    int rows = 2, need = 1;
    TfmPvvSetVajaKont dlg(nullptr, rows, need, QString());
    EXPECT_EQ(dlg.windowTitle(), QStringLiteral("Märgi konteerimise vajadus"));
    EXPECT_EQ(zq::test::child<QGroupBox>(dlg, QStringLiteral("rgrValik1"))->title(),
              QStringLiteral("&Kirjed"));
    EXPECT_EQ(zq::test::child<QGroupBox>(dlg, QStringLiteral("rgrValik2"))->title(),
              QStringLiteral("&Märgi konteerimise &vajadus"));
    // ASSERT, because the next check dereferences the checked button.
    ASSERT_NE(zq::test::child<QButtonGroup>(dlg, QStringLiteral("rgrValik1Items"))->checkedButton(), nullptr);
    EXPECT_EQ(zq::test::child<QButtonGroup>(dlg, QStringLiteral("rgrValik1Items"))->checkedButton()->text(),
              QStringLiteral("Kõik nähtavad"));
    EXPECT_EQ(zq::test::child<QButtonGroup>(dlg, QStringLiteral("rgrValik2Items"))->checkedButton()->text(),
              QStringLiteral("On vaja"));
    EXPECT_EQ(zq::test::child<QPushButton>(dlg, QStringLiteral("btOk"))->text(), QStringLiteral("&Ok"));
    EXPECT_EQ(zq::test::child<QPushButton>(dlg, QStringLiteral("btCancel"))->text(),
              QStringLiteral("&Loobu"));

    // Neither 0 nor the out-of-range 3 checks a button. The text argument takes the place of the
    // default "konteerimise" between "Märgi" and "vajadus", in the window title and in the second
    // group's caption.
    int none = 0, outside = 3;
    TfmPvvSetVajaKont named(nullptr, none, outside, QStringLiteral("dokumendi loomise"));
    EXPECT_EQ(named.windowTitle(), QStringLiteral("Märgi dokumendi loomise vajadus"));
    EXPECT_EQ(zq::test::child<QGroupBox>(named, QStringLiteral("rgrValik2"))->title(),
              QStringLiteral("Märgi dokumendi loomise &vajadus"));
    EXPECT_EQ(zq::test::child<QButtonGroup>(named, QStringLiteral("rgrValik1Items"))->checkedButton(),
              nullptr);
    EXPECT_EQ(zq::test::child<QButtonGroup>(named, QStringLiteral("rgrValik2Items"))->checkedButton(),
              nullptr);
}

TEST(PvvSetVajaKont, OkWithOnlyTheRowsAnsweredStaysOpenUntilTheNeedIsAnswered) {
    // The dialog writes its answers straight into these two variables, so the handler below can
    // watch them change while the dialog is still open.
    int rows = 0, need = 0;
    bool stayedOpen = false;
    // Has to be registered before AskPvvSetVajaKont(), which blocks until the dialog ends; the
    // handler runs inside that call.
    whenModal([&](QWidget* w) {
        auto* dlg = as<TfmPvvSetVajaKont>(w);
        click(
            zq::test::child<QPushButton>(*dlg, QStringLiteral("btOk"))); // nothing answered: nothing happens
        EXPECT_EQ(rows, 0);
        // Button ids start at 0 and answers at 1, so button 0 gives rows == 1, and button 1 of the
        // need group further down gives need == 2.
        click(zq::test::child<QButtonGroup>(*dlg, QStringLiteral("rgrValik1Items"))->button(0));
        click(zq::test::child<QPushButton>(*dlg, QStringLiteral("btOk")));
        stayedOpen = dlg->isVisible();
        // The first Ok already stores the rows answer, although the dialog stays open for the
        // missing need.
        EXPECT_EQ(rows, 1);
        EXPECT_EQ(need, 0);
        click(zq::test::child<QButtonGroup>(*dlg, QStringLiteral("rgrValik2Items"))->button(1));
        click(zq::test::child<QPushButton>(*dlg, QStringLiteral("btOk")));
    });
    EXPECT_TRUE(AskPvvSetVajaKont(nullptr, rows, need));
    EXPECT_TRUE(stayedOpen);
    EXPECT_EQ(rows, 1);
    EXPECT_EQ(need, 2);
}

TEST(PvvSetVajaKont, CancelLeavesTheChoices) {
    // The clicks below pick the opposite pair, which Ok would store as rows 2 and need 1. Finding
    // 1 and 2 afterwards therefore proves that a click on a choice alone writes nothing back.
    int rows = 1, need = 2;
    whenModal([&](QWidget* w) {
        auto* dlg = as<TfmPvvSetVajaKont>(w);
        click(zq::test::child<QButtonGroup>(*dlg, QStringLiteral("rgrValik1Items"))->button(1));
        click(zq::test::child<QButtonGroup>(*dlg, QStringLiteral("rgrValik2Items"))->button(0));
        click(zq::test::child<QPushButton>(*dlg, QStringLiteral("btCancel")));
    });
    EXPECT_FALSE(AskPvvSetVajaKont(nullptr, rows, need, QStringLiteral("konteerimise")));
    EXPECT_EQ(rows, 1);
    EXPECT_EQ(need, 2);
}

// --- the progress window ---

class ProgressInfo : public ::testing::Test {
protected:
    // Must be declared before scope, which is built from it. Members are destroyed in reverse
    // order, so main goes first, with any child window a test left behind, and the scripted
    // dialogs go last.
    ScriptedUserDialogs dialogs;
    UserDialogsScope scope{dialogs};
    QWidget main;
};

TEST_F(ProgressInfo, FiveStepsShowTheirCountAndBarAndTheButtonClosesAtTheEnd) {
    main.show();
    // The last two flags are "close when done" and "can be stopped": here the window stays open
    // after step 5 and has a stop button from the start. The QPointer turns null once the window
    // is really deleted.
    QPointer<TfProgressInfo> w =
        new TfProgressInfo(&main, QStringLiteral("Kassadokumentide konteerimine"), 5, false, true);
    w->show();
    EXPECT_TRUE(w->windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_EQ(zq::test::child<QLabel>(*w, QStringLiteral("lblProgressNum"))->text(), QStringLiteral("0/5"));
    EXPECT_EQ(zq::test::child<QPushButton>(*w, QStringLiteral("bStop"))->text(), QStringLiteral("Katkesta"));
    for (int i = 1; i <= 5; ++i) {
        EXPECT_EQ(w->Step(), i);
        EXPECT_EQ(zq::test::child<QLabel>(*w, QStringLiteral("lblProgressNum"))->text(),
                  QStringLiteral("%1/5").arg(i));
        // The bar counts in percent: step 3 of 5 gives 3 * 20 = 60.
        EXPECT_EQ(zq::test::child<QProgressBar>(*w, QStringLiteral("ProgressBar1"))->value(), i * 20);
    }
    EXPECT_TRUE(w->Done);
    EXPECT_EQ(zq::test::child<QPushButton>(*w, QStringLiteral("bStop"))->text(), QStringLiteral("Sulge"));
    EXPECT_TRUE(w->isVisible());
    // The button of a finished run closes without a question.
    click(zq::test::child<QPushButton>(*w, QStringLiteral("bStop")));
    flushDeletes();
    EXPECT_TRUE(w.isNull());
    EXPECT_TRUE(dialogs.Recorded().isEmpty());
}

TEST_F(ProgressInfo, YesToTheStopQuestionMakesTheNextStepZeroAndNoGoesOn) {
    QPointer<TfProgressInfo> w = new TfProgressInfo(&main, QStringLiteral("Import"), 10, true, true);
    w->show();
    EXPECT_EQ(w->Step(), 1);
    // The answer is queued before the click, since the question is asked and answered within that
    // click. After No the count simply goes on, from 1 to 2.
    dialogs.Answer(DialogAnswer::No, QStringLiteral("Kas soovite protsessi katkestada ?"));
    click(zq::test::child<QPushButton>(*w, QStringLiteral("bStop")));
    EXPECT_FALSE(w->Stopped);
    EXPECT_EQ(w->Step(), 2);
    dialogs.Answer(DialogAnswer::Yes);
    click(zq::test::child<QPushButton>(*w, QStringLiteral("bStop")));
    EXPECT_TRUE(w->Stopped);
    EXPECT_EQ(zq::test::child<QPushButton>(*w, QStringLiteral("bStop"))->text(), QStringLiteral("Sulge"));
    EXPECT_EQ(dialogs.Recorded().front().caption, QStringLiteral("Import"));
    // A stopped run answers 0, which no real step returns as they count from 1, so a working loop
    // can take it as its signal to end. The call has to come before flushDeletes(): the window is
    // closed by now, but the object lives until its deferred delete is handled.
    EXPECT_EQ(w->Step(), 0);
    flushDeletes(); // closing when done, it closed with the stop
    EXPECT_TRUE(w.isNull());
    EXPECT_EQ(dialogs.Problems(), QStringList());
}

TEST_F(ProgressInfo, WithoutStoppingThereIsNoButtonUntilTheRunIsDone) {
    QPointer<TfProgressInfo> w = new TfProgressInfo(&main, QStringLiteral("Arvutus"), 2, false, false);
    w->show();
    // A child of a window that is not shown is never visible, so this check says something only
    // after show().
    EXPECT_FALSE(zq::test::child<QPushButton>(*w, QStringLiteral("bStop"))->isVisible());
    w->Step();
    EXPECT_EQ(w->Step(), 2);
    EXPECT_TRUE(zq::test::child<QPushButton>(*w, QStringLiteral("bStop"))->isVisible());
    EXPECT_TRUE(zq::test::child<QPushButton>(*w, QStringLiteral("bStop"))->isEnabled());
    click(zq::test::child<QPushButton>(*w, QStringLiteral("bStop")));
    flushDeletes();
    EXPECT_TRUE(w.isNull());

    // No steps at all is a valid run: the percentage has nothing to divide by, and the bar stays
    // at 0. This window is neither shown nor closed, so it is deleted directly.
    QPointer<TfProgressInfo> empty = new TfProgressInfo(&main, QStringLiteral("Tühi"), 0, false, true);
    EXPECT_EQ(zq::test::child<QLabel>(*empty, QStringLiteral("lblProgressNum"))->text(),
              QStringLiteral("0/0"));
    EXPECT_EQ(zq::test::child<QProgressBar>(*empty, QStringLiteral("ProgressBar1"))->value(), 0);
    delete empty;
}

// --- the text viewer ---

TEST(TextViewer, AModalViewerShowsTheTextAndSavesItToTheChosenFile) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("teated.txt"));
    // Outlives the viewer, so that after the call it can tell whether the viewer was destroyed.
    QPointer<TfmTekstiVaataja> seen;
    whenModal([&](QWidget* w) {
        auto* viewer = as<TfmTekstiVaataja>(w);
        seen = viewer;
        EXPECT_EQ(viewer->windowTitle(), QStringLiteral("Teated"));
        EXPECT_EQ(zq::test::child<QPlainTextEdit>(*viewer, QStringLiteral("Memo1"))->toPlainText(),
                  QStringLiteral("rida üks\nrida kaks"));
        EXPECT_TRUE(zq::test::child<QPlainTextEdit>(*viewer, QStringLiteral("Memo1"))->isReadOnly());
        EXPECT_EQ(zq::test::child<QPlainTextEdit>(*viewer, QStringLiteral("Memo1"))->lineWrapMode(),
                  QPlainTextEdit::NoWrap);
        EXPECT_TRUE(zq::test::child<QPushButton>(*viewer, QStringLiteral("btSalvestaFaili"))->isEnabled());
        // Registered ahead of the click on the save button, because that click does not return
        // until the file dialog has closed. Only then does the click on btClose end the viewer.
        whenModal(
            [&](QWidget* d) {
                auto* files = as<QFileDialog>(d);
                EXPECT_EQ(files->windowTitle(), QStringLiteral("Salvestame faili"));
                // This is the object name inside Qt's own file dialog; a native platform dialog
                // has no such child widget.
                auto* edit = files->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
                ASSERT_NE(edit, nullptr);
                edit->setText(path);
                QTest::keyClick(edit, Qt::Key_Return);
            },
            viewer);
        click(zq::test::child<QPushButton>(*viewer, QStringLiteral("btSalvestaFaili")));
        click(zq::test::child<QPushButton>(*viewer, QStringLiteral("btClose")));
    });
    // The flags are "editable" and "can save", in that order: false and true give the read-only
    // text and the enabled save button checked above.
    ShowListInViewer({QStringLiteral("rida üks"), QStringLiteral("rida kaks")}, QStringLiteral("Teated"),
                     false, true);
    EXPECT_TRUE(seen.isNull()); // freed by the function
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The saved file ends its last line with a newline, which the shown text does not have. It is
    // opened without QIODevice::Text, so line ends are compared byte for byte.
    EXPECT_EQ(QString::fromUtf8(f.readAll()), QStringLiteral("rida üks\nrida kaks\n"));
}

TEST(TextViewer, AnEditableTextReplacesTheLinesAndSavingCanBeOff) {
    // A viewer given no title falls back on this name. The setting belongs to the whole process
    // and outlasts the test, so a test that depends on the name sets its own.
    QApplication::setApplicationDisplayName(QStringLiteral("Kontiva2"));
    whenModal([&](QWidget* w) {
        auto* viewer = as<TfmTekstiVaataja>(w);
        EXPECT_EQ(viewer->windowTitle(), QStringLiteral("Kontiva2"));
        EXPECT_FALSE(zq::test::child<QPlainTextEdit>(*viewer, QStringLiteral("Memo1"))->isReadOnly());
        EXPECT_FALSE(zq::test::child<QPushButton>(*viewer, QStringLiteral("btSalvestaFaili"))->isEnabled());
        EXPECT_EQ(zq::test::child<QPlainTextEdit>(*viewer, QStringLiteral("Memo1"))->toPlainText(),
                  QStringLiteral("tekst"));
        // A push button that is not held down ignores Escape, so the key passes up to the viewer
        // and closes it.
        QTest::keyClick(zq::test::child<QPushButton>(*viewer, QStringLiteral("btClose")), Qt::Key_Escape);
    });
    ShowTextViewer(QStringLiteral("tekst"), true, false);
    // Both a list and a text are handed over below; the text wins and the list is not shown.
    const QStringList lines{QStringLiteral("ei näidata")};
    const QString text = QStringLiteral("asendab");
    whenModal([&](QWidget* w) {
        EXPECT_EQ(
            zq::test::child<QPlainTextEdit>(*as<TfmTekstiVaataja>(w), QStringLiteral("Memo1"))->toPlainText(),
            QStringLiteral("asendab"));
        click(zq::test::child<QPushButton>(*as<TfmTekstiVaataja>(w), QStringLiteral("btClose")));
    });
    // A modal call returns only after the viewer has closed, and so gives null instead of a
    // pointer to it.
    EXPECT_EQ(ShowTextViewerEx(&lines, QString(), false, false, &text, true), nullptr);
}

TEST(TextViewer, AChildViewerFreesItselfWhenClosed) {
    QMainWindow main;
    auto* area = new QMdiArea(&main);
    main.setCentralWidget(area);
    main.show();
    const QString text = QStringLiteral("logi");
    // Not modal and with an area given, the call returns at once with a live viewer, wrapped in a
    // subwindow of that area.
    QPointer<TfmTekstiVaataja> viewer =
        ShowTextViewerEx(nullptr, QStringLiteral("Logi"), false, false, &text, false, area);
    ASSERT_FALSE(viewer.isNull());
    // ASSERT, because front() of an empty list is undefined.
    ASSERT_EQ(area->subWindowList().size(), 1);
    EXPECT_EQ(area->subWindowList().front()->widget(), viewer.data());
    click(zq::test::child<QPushButton>(*viewer, QStringLiteral("btClose")));
    flushDeletes();
    EXPECT_TRUE(viewer.isNull());
    // The subwindow has to go together with its content, or an empty frame would stay in the area.
    EXPECT_TRUE(area->subWindowList().isEmpty());
}

// --- errors and warnings, the logo message, the menu group title ---

TEST(ErrWarn, IsATopmostListOfLines) {
    TfmErrWarn w;
    zq::test::child<QListWidget>(w, QStringLiteral("lbTeated"))
        ->addItem(QStringLiteral("Rida 3: konto puudub"));
    w.show();
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Vead ja hoiatused"));
    EXPECT_TRUE(w.windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_EQ(zq::test::child<QListWidget>(w, QStringLiteral("lbTeated"))->count(), 1);
    // Both rectangles are in the window's coordinates, so they are equal only if the list fills it
    // without margins. The layout must have run, hence the show() above.
    EXPECT_EQ(zq::test::child<QListWidget>(w, QStringLiteral("lbTeated"))->geometry(), w.rect());
}

TEST(MsgBoxWithLogo, ALongTextGrowsTheDialogUpToTheWorkArea) {
    // None of the three boxes is shown, so their heights must already be settled when the
    // constructor returns.
    TdlgMsgBoxWithLogoEU shortBox(nullptr, QStringLiteral("Saadetud."), QStringLiteral("Teenus"));
    EXPECT_EQ(shortBox.windowTitle(), QStringLiteral("Teenus"));
    EXPECT_FALSE(zq::test::child<QLabel>(shortBox, QStringLiteral("Image1"))->pixmap().isNull());
    EXPECT_TRUE(zq::test::child<QLabel>(shortBox, QStringLiteral("lblText"))->wordWrap());
    const QString sentence = QStringLiteral("Dokument saadeti Euroopa Liidu toetatud teenuse kaudu. ");
    // The sentence has 55 characters: 12 repeats make 660, which need more height than the short
    // text yet stay within the work area, while 400 make 22000 and stop exactly at its height.
    TdlgMsgBoxWithLogoEU longBox(nullptr, sentence.repeated(12), QString());
    EXPECT_GT(longBox.height(), shortBox.height());
    const int workArea = QGuiApplication::primaryScreen()->availableGeometry().height();
    EXPECT_LE(longBox.height(), workArea);
    TdlgMsgBoxWithLogoEU hugeBox(nullptr, sentence.repeated(400), QString());
    EXPECT_EQ(hugeBox.height(), workArea);
}

TEST(MsgBoxWithLogo, ShowsModallyWithTheApplicationsTitleUntilOk) {
    QApplication::setApplicationDisplayName(QStringLiteral("Varuna"));
    // Filled while the dialog is open and compared once the call has returned.
    QString caption, text;
    whenModal([&](QWidget* w) {
        auto* dlg = as<TdlgMsgBoxWithLogoEU>(w);
        caption = dlg->windowTitle();
        text = zq::test::child<QLabel>(*dlg, QStringLiteral("lblText"))->text();
        click(zq::test::child<QPushButton>(*dlg, QStringLiteral("Button1")));
    });
    ShowMessageWithLogo(QStringLiteral("Dokument on saadetud"), QString());
    EXPECT_EQ(caption, QStringLiteral("Varuna"));
    EXPECT_EQ(text, QStringLiteral("Dokument on saadetud"));
}

TEST(DokumendiMenyygrupp, OkWritesTheTypedTitleIntoTheCallersRecord) {
    // The data source points to this dataset and the dialog to the source, so they are declared in
    // that order and destroyed in reverse.
    zq::db::MemDataSet groups;
    groups.addField(QStringLiteral("DOK_MENYYGRUPP_TIITEL"), zq::db::FieldType::VarChar, 40);
    groups.open();
    groups.append();
    groups.setValue(QStringLiteral("DOK_MENYYGRUPP_TIITEL"), QStringLiteral("Müük"));
    groups.post();
    zq::db::DataSource source(&groups);
    TfmDokumendiMenyygrupp dlg(nullptr, &source);
    EXPECT_EQ(dlg.windowTitle(), QStringLiteral("Menüügrupi nimi"));
    EXPECT_EQ(zq::test::child<QLineEdit>(dlg, QStringLiteral("DBEdit1"))->text(), QStringLiteral("Müük"));
    // The caller frames the change: it puts the record into edit state before the dialog runs and
    // posts it afterwards. The dialog only writes the field in between.
    groups.edit();
    whenModal([&](QWidget* w) {
        auto* d = as<TfmDokumendiMenyygrupp>(w);
        zq::test::child<QLineEdit>(*d, QStringLiteral("DBEdit1"))->setFocus();
        // Without the selection the typed text would be added to "Müük" instead of replacing it.
        zq::test::child<QLineEdit>(*d, QStringLiteral("DBEdit1"))->selectAll();
        QTest::keyClicks(zq::test::child<QLineEdit>(*d, QStringLiteral("DBEdit1")),
                         QStringLiteral("Ostud ja kulud"));
        click(zq::test::child<QPushButton>(*d, QStringLiteral("btOk")));
    });
    EXPECT_EQ(dlg.exec(), QDialog::Accepted);
    groups.post();
    // Read from the dataset, not from the edit, so it proves that the text reached the record.
    EXPECT_EQ(groups.fieldByName(QStringLiteral("DOK_MENYYGRUPP_TIITEL")).value().toString(),
              QStringLiteral("Ostud ja kulud"));
}

} // namespace
