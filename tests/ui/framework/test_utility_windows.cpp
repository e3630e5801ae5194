// The posting-need dialog and the small utility windows, offscreen, with
// real clicks and keys; the modal ones while they run.

#include "core/db/datasource.h"
#include "core/db/field.h"
#include "core/db/memdataset.h"
#include "core/util/scripted_user_dialogs.h"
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

template <class D> D* as(QWidget* w) {
    auto* d = qobject_cast<D*>(w);
    EXPECT_NE(d, nullptr);
    return d;
}

void click(QAbstractButton* button) {
    QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
}

// Lets windows that closed themselves go.
void flushDeletes() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// --- the posting-need dialog ---

TEST(PvvSetVajaKont, ChoicesArePreselectedAndTheCaptionsKeepTheirDefault) {
    int rows = 2, need = 1;
    TfmPvvSetVajaKont dlg(nullptr, rows, need, QString());
    EXPECT_EQ(dlg.windowTitle(), QStringLiteral("Märgi konteerimise vajadus"));
    EXPECT_EQ(dlg.rgrValik1->title(), QStringLiteral("&Kirjed"));
    EXPECT_EQ(dlg.rgrValik2->title(), QStringLiteral("&Märgi konteerimise &vajadus"));
    ASSERT_NE(dlg.rgrValik1Items->checkedButton(), nullptr);
    EXPECT_EQ(dlg.rgrValik1Items->checkedButton()->text(), QStringLiteral("Kõik nähtavad"));
    EXPECT_EQ(dlg.rgrValik2Items->checkedButton()->text(), QStringLiteral("On vaja"));
    EXPECT_EQ(dlg.btOk->text(), QStringLiteral("&Ok"));
    EXPECT_EQ(dlg.btCancel->text(), QStringLiteral("&Loobu"));

    int none = 0, outside = 3;
    TfmPvvSetVajaKont named(nullptr, none, outside, QStringLiteral("dokumendi loomise"));
    EXPECT_EQ(named.windowTitle(), QStringLiteral("Märgi dokumendi loomise vajadus"));
    EXPECT_EQ(named.rgrValik2->title(), QStringLiteral("Märgi dokumendi loomise &vajadus"));
    EXPECT_EQ(named.rgrValik1Items->checkedButton(), nullptr);
    EXPECT_EQ(named.rgrValik2Items->checkedButton(), nullptr);
}

TEST(PvvSetVajaKont, OkWithOnlyTheRowsAnsweredStaysOpenUntilTheNeedIsAnswered) {
    int rows = 0, need = 0;
    bool stayedOpen = false;
    whenModal([&](QWidget* w) {
        auto* dlg = as<TfmPvvSetVajaKont>(w);
        click(dlg->btOk); // nothing answered: nothing happens
        EXPECT_EQ(rows, 0);
        click(dlg->rgrValik1Items->button(0));
        click(dlg->btOk);
        stayedOpen = dlg->isVisible();
        EXPECT_EQ(rows, 1);
        EXPECT_EQ(need, 0);
        click(dlg->rgrValik2Items->button(1));
        click(dlg->btOk);
    });
    EXPECT_TRUE(AskPvvSetVajaKont(nullptr, rows, need));
    EXPECT_TRUE(stayedOpen);
    EXPECT_EQ(rows, 1);
    EXPECT_EQ(need, 2);
}

TEST(PvvSetVajaKont, CancelLeavesTheChoices) {
    int rows = 1, need = 2;
    whenModal([&](QWidget* w) {
        auto* dlg = as<TfmPvvSetVajaKont>(w);
        click(dlg->rgrValik1Items->button(1));
        click(dlg->rgrValik2Items->button(0));
        click(dlg->btCancel);
    });
    EXPECT_FALSE(AskPvvSetVajaKont(nullptr, rows, need, QStringLiteral("konteerimise")));
    EXPECT_EQ(rows, 1);
    EXPECT_EQ(need, 2);
}

// --- the progress window ---

class ProgressInfo : public ::testing::Test {
protected:
    ScriptedUserDialogs dialogs;
    UserDialogsScope scope{dialogs};
    QWidget main;
};

TEST_F(ProgressInfo, FiveStepsShowTheirCountAndBarAndTheButtonClosesAtTheEnd) {
    main.show();
    QPointer<TfProgressInfo> w =
        new TfProgressInfo(&main, QStringLiteral("Kassadokumentide konteerimine"), 5, false, true);
    w->show();
    EXPECT_TRUE(w->windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_EQ(w->lblProgressNum->text(), QStringLiteral("0/5"));
    EXPECT_EQ(w->bStop->text(), QStringLiteral("Katkesta"));
    for (int i = 1; i <= 5; ++i) {
        EXPECT_EQ(w->Step(), i);
        EXPECT_EQ(w->lblProgressNum->text(), QStringLiteral("%1/5").arg(i));
        EXPECT_EQ(w->ProgressBar1->value(), i * 20);
    }
    EXPECT_TRUE(w->Done);
    EXPECT_EQ(w->bStop->text(), QStringLiteral("Sulge"));
    EXPECT_TRUE(w->isVisible());
    // The button of a finished run closes without a question.
    click(w->bStop);
    flushDeletes();
    EXPECT_TRUE(w.isNull());
    EXPECT_TRUE(dialogs.Recorded().isEmpty());
}

TEST_F(ProgressInfo, YesToTheStopQuestionMakesTheNextStepZeroAndNoGoesOn) {
    QPointer<TfProgressInfo> w = new TfProgressInfo(&main, QStringLiteral("Import"), 10, true, true);
    w->show();
    EXPECT_EQ(w->Step(), 1);
    dialogs.Answer(DialogAnswer::No, QStringLiteral("Kas soovite protsessi katkestada ?"));
    click(w->bStop);
    EXPECT_FALSE(w->Stopped);
    EXPECT_EQ(w->Step(), 2);
    dialogs.Answer(DialogAnswer::Yes);
    click(w->bStop);
    EXPECT_TRUE(w->Stopped);
    EXPECT_EQ(w->bStop->text(), QStringLiteral("Sulge"));
    EXPECT_EQ(dialogs.Recorded().front().caption, QStringLiteral("Import"));
    EXPECT_EQ(w->Step(), 0);
    flushDeletes(); // closing when done, it closed with the stop
    EXPECT_TRUE(w.isNull());
    EXPECT_EQ(dialogs.Problems(), QStringList());
}

TEST_F(ProgressInfo, WithoutStoppingThereIsNoButtonUntilTheRunIsDone) {
    QPointer<TfProgressInfo> w = new TfProgressInfo(&main, QStringLiteral("Arvutus"), 2, false, false);
    w->show();
    EXPECT_FALSE(w->bStop->isVisible());
    w->Step();
    EXPECT_EQ(w->Step(), 2);
    EXPECT_TRUE(w->bStop->isVisible());
    EXPECT_TRUE(w->bStop->isEnabled());
    click(w->bStop);
    flushDeletes();
    EXPECT_TRUE(w.isNull());

    QPointer<TfProgressInfo> empty = new TfProgressInfo(&main, QStringLiteral("Tühi"), 0, false, true);
    EXPECT_EQ(empty->lblProgressNum->text(), QStringLiteral("0/0"));
    EXPECT_EQ(empty->ProgressBar1->value(), 0);
    delete empty;
}

// --- the text viewer ---

TEST(TextViewer, AModalViewerShowsTheTextAndSavesItToTheChosenFile) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("teated.txt"));
    QPointer<TfmTekstiVaataja> seen;
    whenModal([&](QWidget* w) {
        auto* viewer = as<TfmTekstiVaataja>(w);
        seen = viewer;
        EXPECT_EQ(viewer->windowTitle(), QStringLiteral("Teated"));
        EXPECT_EQ(viewer->Memo1->toPlainText(), QStringLiteral("rida üks\nrida kaks"));
        EXPECT_TRUE(viewer->Memo1->isReadOnly());
        EXPECT_EQ(viewer->Memo1->lineWrapMode(), QPlainTextEdit::NoWrap);
        EXPECT_TRUE(viewer->btSalvestaFaili->isEnabled());
        whenModal(
            [&](QWidget* d) {
                auto* files = as<QFileDialog>(d);
                EXPECT_EQ(files->windowTitle(), QStringLiteral("Salvestame faili"));
                auto* edit = files->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
                ASSERT_NE(edit, nullptr);
                edit->setText(path);
                QTest::keyClick(edit, Qt::Key_Return);
            },
            viewer);
        click(viewer->btSalvestaFaili);
        click(viewer->btClose);
    });
    ShowListInViewer({QStringLiteral("rida üks"), QStringLiteral("rida kaks")}, QStringLiteral("Teated"),
                     false, true);
    EXPECT_TRUE(seen.isNull()); // freed by the function
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(f.readAll()), QStringLiteral("rida üks\nrida kaks\n"));
}

TEST(TextViewer, AnEditableTextReplacesTheLinesAndSavingCanBeOff) {
    QApplication::setApplicationDisplayName(QStringLiteral("Kontiva2"));
    whenModal([&](QWidget* w) {
        auto* viewer = as<TfmTekstiVaataja>(w);
        EXPECT_EQ(viewer->windowTitle(), QStringLiteral("Kontiva2"));
        EXPECT_FALSE(viewer->Memo1->isReadOnly());
        EXPECT_FALSE(viewer->btSalvestaFaili->isEnabled());
        EXPECT_EQ(viewer->Memo1->toPlainText(), QStringLiteral("tekst"));
        QTest::keyClick(viewer->btClose, Qt::Key_Escape);
    });
    ShowTextViewer(QStringLiteral("tekst"), true, false);
    const QStringList lines{QStringLiteral("ei näidata")};
    const QString text = QStringLiteral("asendab");
    whenModal([&](QWidget* w) {
        EXPECT_EQ(as<TfmTekstiVaataja>(w)->Memo1->toPlainText(), QStringLiteral("asendab"));
        click(as<TfmTekstiVaataja>(w)->btClose);
    });
    EXPECT_EQ(ShowTextViewerEx(&lines, QString(), false, false, &text, true), nullptr);
}

TEST(TextViewer, AChildViewerFreesItselfWhenClosed) {
    QMainWindow main;
    auto* area = new QMdiArea(&main);
    main.setCentralWidget(area);
    main.show();
    const QString text = QStringLiteral("logi");
    QPointer<TfmTekstiVaataja> viewer =
        ShowTextViewerEx(nullptr, QStringLiteral("Logi"), false, false, &text, false, area);
    ASSERT_FALSE(viewer.isNull());
    ASSERT_EQ(area->subWindowList().size(), 1);
    EXPECT_EQ(area->subWindowList().front()->widget(), viewer.data());
    click(viewer->btClose);
    flushDeletes();
    EXPECT_TRUE(viewer.isNull());
    EXPECT_TRUE(area->subWindowList().isEmpty());
}

// --- errors and warnings, the logo message, the menu group title ---

TEST(ErrWarn, IsATopmostListOfLines) {
    TfmErrWarn w;
    w.lbTeated->addItem(QStringLiteral("Rida 3: konto puudub"));
    w.show();
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Vead ja hoiatused"));
    EXPECT_TRUE(w.windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_EQ(w.lbTeated->count(), 1);
    EXPECT_EQ(w.lbTeated->geometry(), w.rect());
}

TEST(MsgBoxWithLogo, ALongTextGrowsTheDialogUpToTheWorkArea) {
    TdlgMsgBoxWithLogoEU shortBox(nullptr, QStringLiteral("Saadetud."), QStringLiteral("Teenus"));
    EXPECT_EQ(shortBox.windowTitle(), QStringLiteral("Teenus"));
    EXPECT_FALSE(shortBox.Image1->pixmap().isNull());
    EXPECT_TRUE(shortBox.lblText->wordWrap());
    const QString sentence = QStringLiteral("Dokument saadeti Euroopa Liidu toetatud teenuse kaudu. ");
    TdlgMsgBoxWithLogoEU longBox(nullptr, sentence.repeated(12), QString());
    EXPECT_GT(longBox.height(), shortBox.height());
    const int workArea = QGuiApplication::primaryScreen()->availableGeometry().height();
    EXPECT_LE(longBox.height(), workArea);
    TdlgMsgBoxWithLogoEU hugeBox(nullptr, sentence.repeated(400), QString());
    EXPECT_EQ(hugeBox.height(), workArea);
}

TEST(MsgBoxWithLogo, ShowsModallyWithTheApplicationsTitleUntilOk) {
    QApplication::setApplicationDisplayName(QStringLiteral("Varuna"));
    QString caption, text;
    whenModal([&](QWidget* w) {
        auto* dlg = as<TdlgMsgBoxWithLogoEU>(w);
        caption = dlg->windowTitle();
        text = dlg->lblText->text();
        click(dlg->Button1);
    });
    ShowMessageWithLogo(QStringLiteral("Dokument on saadetud"), QString());
    EXPECT_EQ(caption, QStringLiteral("Varuna"));
    EXPECT_EQ(text, QStringLiteral("Dokument on saadetud"));
}

TEST(DokumendiMenyygrupp, OkWritesTheTypedTitleIntoTheCallersRecord) {
    zq::db::MemDataSet groups;
    groups.addField(QStringLiteral("DOK_MENYYGRUPP_TIITEL"), zq::db::FieldType::VarChar, 40);
    groups.open();
    groups.append();
    groups.setValue(QStringLiteral("DOK_MENYYGRUPP_TIITEL"), QStringLiteral("Müük"));
    groups.post();
    zq::db::DataSource source(&groups);
    TfmDokumendiMenyygrupp dlg(nullptr, &source);
    EXPECT_EQ(dlg.windowTitle(), QStringLiteral("Menüügrupi nimi"));
    EXPECT_EQ(dlg.DBEdit1->text(), QStringLiteral("Müük"));
    groups.edit();
    whenModal([&](QWidget* w) {
        auto* d = as<TfmDokumendiMenyygrupp>(w);
        d->DBEdit1->setFocus();
        d->DBEdit1->selectAll();
        QTest::keyClicks(d->DBEdit1, QStringLiteral("Ostud ja kulud"));
        click(d->btOk);
    });
    EXPECT_EQ(dlg.exec(), QDialog::Accepted);
    groups.post();
    EXPECT_EQ(groups.fieldByName(QStringLiteral("DOK_MENYYGRUPP_TIITEL")).value().toString(),
              QStringLiteral("Ostud ja kulud"));
}

} // namespace
